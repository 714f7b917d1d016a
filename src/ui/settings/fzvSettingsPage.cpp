/*
 * Gives the settings pages their common base: access to the open site, the small widgets they
 * repeat, and two free helpers for value lists and for rewriting the shop scripts. Widgets made
 * here take their object name from the caller, who also places them in a layout.
 */
#include "fzvSettingsPage.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include "fzvDataModule.h"
#include "sDVGettext.h"
#include "sDVFiles.h"
#include "uzvAppServices.h"
#include "uzvCartFiles.h"

// The flag and the host are kept as references, so both must outlive the page, which sees their
// changes at once.
TZvSettingsPage::TZvSettingsPage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host)
    : QWidget(parent), FUpdating(updating), FHost(host) {}

TZvSite* TZvSettingsPage::Site() { return AppServices().CurrentSite(); }

QToolButton* TZvSettingsPage::HelpButton(const char* name, int link) {
  auto* b = new QToolButton(this);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(ZvTrNoop("Help"));
  b->setAutoRaise(true);
  if (DataModule1) b->setIcon(DataModule1->Icon(QStringLiteral("help-circle-outline"), 16));
  b->setProperty("HelpLink", link);
  connect(b, &QToolButton::clicked, this, [this, link] {
    if (FHost.OpenHelpLink) FHost.OpenHelpLink(link);
  });
  return b;
}

QLabel* TZvSettingsPage::Heading(const char* name, const QString& text) {
  auto* l = new QLabel(text, this);
  l->setObjectName(QString::fromLatin1(name));
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

QPushButton* TZvSettingsPage::FlatButton(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setFlat(true);
  b->setStyleSheet(QStringLiteral("text-align: left"));
  return b;
}

void SelectItemByValue(QComboBox* list, const QString& value) {
  // The equals sign makes the whole value count: "12" is sought as "=12", which ends "x=12" but
  // not "x=112".
  const QString suffix = u'=' + value;
  for (int i = 0; i < list->count(); ++i)
    if (list->itemData(i).toString().endsWith(suffix)) {
      list->setCurrentIndex(i);
      return;
    }
  // Without a match findText gives -1, which clears the selection.
  list->setCurrentIndex(list->findText(value, Qt::MatchExactly));
}

void GenerateCartFilesReported(TZvSite& site) {
  // Only EDVFileError is handled here; other exceptions pass on to the caller.
  try {
    GenerateCartFiles(site);
  } catch (const EDVFileError& e) {
    AppServices().Log(QStringLiteral("GenerateCartFiles: ") + e.Message());
    AppServices().MessageBox(e.Message(), TZvMsgKind::Error, mbOK, mbOK);
  }
}
