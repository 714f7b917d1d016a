// The load and save menus of the expert theme page and the developers' style commands: the
// page turns each into a command of TZvThemePackageCommands, filling its dialog seams with
// the platform's file dialogs, folder picker and the theme chooser.
#include "fzvThemeExpertPage.h"

#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvThemeElementTreeWidget.h"

namespace {

// One chooser serves the whole program: it is shared by all expert pages and stays empty until
// SetThemeChooser runs.
TZvThemeChooser gChooser;

} // namespace

void SetThemeChooser(TZvThemeChooser chooser) { gChooser = std::move(chooser); }
bool HasThemeChooser() { return bool(gChooser); }
TZvThemeChoice ChooseTheme(QWidget* owner, bool choiceRequired) {
  // Calling an empty std::function throws, so the unfilled case is answered with a
  // default-constructed choice instead.
  return gChooser ? gChooser(owner, choiceRequired) : TZvThemeChoice();
}

// The tool buttons and the Advanced page with its layout must exist before this runs, because they
// are used here without a null check.
void TZvThemeExpertPage::BuildThemeMenus() {
  popLoadTheme = new QMenu(this);
  popLoadTheme->setObjectName(QStringLiteral("popLoadTheme"));
  mnuLoadWebTheme = popLoadTheme->addAction(ZvTr("Load a Web Theme"));
  mnuLoadWebTheme->setObjectName(QStringLiteral("mnuLoadWebTheme"));
  mnuLoadLocalTheme = popLoadTheme->addAction(ZvTr("Load a Local Theme"));
  mnuLoadLocalTheme->setObjectName(QStringLiteral("mnuLoadLocalTheme"));
  popLoadTheme->addSeparator();
  mnuImportTheme = popLoadTheme->addAction(ZvTr("Import"));
  mnuImportTheme->setObjectName(QStringLiteral("mnuImportTheme"));
  popSaveTheme = new QMenu(this);
  popSaveTheme->setObjectName(QStringLiteral("popSaveTheme"));
  mnuSaveLocalTheme = popSaveTheme->addAction(ZvTr("Save as Local Theme"));
  mnuSaveLocalTheme->setObjectName(QStringLiteral("mnuSaveLocalTheme"));
  popSaveTheme->addSeparator();
  mnuExportTheme = popSaveTheme->addAction(ZvTr("Export"));
  mnuExportTheme->setObjectName(QStringLiteral("mnuExportTheme"));

  // The lambdas copy the action pointer, since the loop variable is gone when the signal arrives.
  // Passing the action on as the sender lets one method serve several commands by comparing
  // pointers.
  for (QAction* a : {mnuLoadWebTheme, mnuLoadLocalTheme, mnuImportTheme})
    connect(a, &QAction::triggered, this, [this, a] { btnLoadWebThemeClick(a); });
  for (QAction* a : {mnuSaveLocalTheme, mnuExportTheme})
    connect(a, &QAction::triggered, this, [this, a] { btnSaveThemeAsClick(a); });
  for (QToolButton* b : {btnLoadWebTheme, btnLoadLocalTheme}) {
    b->setEnabled(true);
    connect(b, &QToolButton::clicked, this, [this, b] { btnLoadWebThemeClick(b); });
  }
  btnSaveThemeAs->setEnabled(true);
  connect(btnSaveThemeAs, &QToolButton::clicked, this, [this] { btnSaveThemeAsClick(btnSaveThemeAs); });

  // Developers only: the buttons exist on the Advanced page but stay hidden.
  QWidget* advanced = Page(TZvThemePage::Advanced);
  sbtExportStyle = new QToolButton(advanced);
  sbtExportStyle->setObjectName(QStringLiteral("sbtExportStyle"));
  sbtExportStyle->setToolTip(QStringLiteral("Export Style (DEBUG)"));
  sbtExportStyle->setText(QStringLiteral("Export Style"));
  sbtImportStyle = new QToolButton(advanced);
  sbtImportStyle->setObjectName(QStringLiteral("sbtImportStyle"));
  sbtImportStyle->setToolTip(QStringLiteral("Import Style (DEBUG)"));
  sbtImportStyle->setText(QStringLiteral("Import Style"));
  for (QToolButton* b : {sbtExportStyle, sbtImportStyle}) {
    advanced->layout()->addWidget(b);
    b->hide();
  }
  connect(sbtExportStyle, &QToolButton::clicked, this, [this] { actExportStyleExecute(); });
  connect(sbtImportStyle, &QToolButton::clicked, this, [this] { actImportStyleExecute(); });

  // The platform's dialogs.
  FOpenFile = [this](const QString& caption, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(this, caption, folder, filter);
  };
  FSaveFile = [this](const QString& caption, const QString& folder, const QString& filter) {
    return QFileDialog::getSaveFileName(this, caption, folder, filter);
  };
  // Qt's folder dialog takes a start folder but no root that confines it, so root is dropped and
  // only start is used.
  FPickFolder = [this](const QString& caption, const QString& root, const QString& start) {
    (void)root;
    return QFileDialog::getExistingDirectory(this, caption, start);
  };
  FChooseTheme = [this] { return ChooseTheme(this, false); };
}

// Builds a command object for a single run and returns what that run reports. False therefore
// means either that no site or open theme was there, or that the command itself returned false.
bool TZvThemeExpertPage::WithCommands(const std::function<bool(TZvThemePackageCommands&)>& run) {
  TZvTheme* theme = GetCurrentTheme();
  TZvSite* site = AppServices().CurrentSite();
  if (!theme || !site || !theme->IsOpen()) return false;
  TZvThemePackageCommands commands(*site, *theme);
  // The dialog functions are copied at every call, so one replaced after construction takes effect
  // with the next command.
  commands.FOpenFile = FOpenFile;
  commands.FSaveFile = FSaveFile;
  commands.FPickFolder = FPickFolder;
  commands.FChooseTheme = FChooseTheme;
  // The tree is rebuilt before the outside callback runs, so the callback already finds the nodes
  // and pages of the loaded theme.
  commands.FThemeLoaded = [this] {
    RefreshThemeTree();
    if (FThemeLoaded) FThemeLoaded();
  };
  return run(commands);
}

void TZvThemeExpertPage::btnLoadWebThemeClick(QObject* sender) {
  if (sender == btnLoadWebTheme) {
    // The point (0, height) is the button's lower left corner: a button 24 pixels high at screen
    // position (100, 50) opens its menu at (100, 74). The action picked there comes back into this
    // method as a new sender and takes one of the branches below.
    popLoadTheme->popup(btnLoadWebTheme->mapToGlobal(QPoint(0, btnLoadWebTheme->height())));
    return;
  }
  if (sender == mnuImportTheme) {
    WithCommands([](TZvThemePackageCommands& c) { return c.ImportPackage(); });
  } else if (sender == mnuLoadLocalTheme || sender == btnLoadLocalTheme) {
    WithCommands([](TZvThemePackageCommands& c) { return c.LoadLocalTheme(); });
  } else {
    WithCommands([](TZvThemePackageCommands& c) { return c.LoadWebOrBlankTheme(); });
  }
}

void TZvThemeExpertPage::btnSaveThemeAsClick(QObject* sender) {
  if (sender == btnSaveThemeAs) {
    popSaveTheme->popup(btnSaveThemeAs->mapToGlobal(QPoint(0, btnSaveThemeAs->height())));
    return;
  }
  if (sender == mnuExportTheme) WithCommands([](TZvThemePackageCommands& c) { return c.ExportPackage(); });
  else WithCommands([](TZvThemePackageCommands& c) { return c.SaveLocalTheme(); });
}

void TZvThemeExpertPage::actExportStyleExecute() {
  const QTreeWidgetItem* item = tvElements->currentItem();
  if (!item) return;
  // The element index is read before the command starts and captured by value, so the command does
  // not depend on the tree item.
  const int elmidx = TZvThemeElementTreeWidget::ElementIdx(item);
  WithCommands([elmidx](TZvThemePackageCommands& c) { return c.ExportStyle(elmidx); });
}

void TZvThemeExpertPage::actImportStyleExecute() {
  const QTreeWidgetItem* item = tvElements->currentItem();
  if (!item) return;
  const int elmidx = TZvThemeElementTreeWidget::ElementIdx(item);
  // The pages still show the style from before the import, so a successful import runs the
  // selection code again for the same node. After a false result the controls are left as they
  // are.
  if (WithCommands([elmidx](TZvThemePackageCommands& c) { return c.ImportStyle(elmidx); })) tvElementsChange();
}
