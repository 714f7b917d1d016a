/*
 * Manages a site's own robots.txt and .htaccess texts and its custom error pages. Both texts are
 * files in the site's data folder, and the card panels choose their buttons by whether the file
 * exists on disk, not by a stored flag, so UpdateFileCards has to follow a change of the files.
 * The file methods serve both cases through an htaccess flag, and ForFile derives the .htaccess
 * wording from the robots.txt messages. The error pages are a check list stored as one string
 * beside an on/off switch. Fill loads everything with FBusy raised, and the handlers then write
 * each change to the site at once.
 */
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogHtmlHead.h"
#include "uzvSiteSettingsBase.h"
#include "fzvDialogLocaleSettings.h"
#include "fzvSettingsSecurityPages.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVLocale.h"
#include "sDVXML.h"
#include "uzvAdviceTexts.h"
#include "uzvAppServices.h"
#include "uzvHtAccess.h"
#include "uzvSecurityLogic.h"
#include "uzvSite.h"

namespace {

void ReportWriteFailure(const QString& file) {
  AppServices().MessageBox(ZvTr("The file \"%1\" could not be written: %2").arg(file, ZvTr("the folder may be read-only or full")),
                           TZvMsgKind::Error, mbOK, mbOK);
}

void ReportReadFailure(const QString& file) {
  AppServices().MessageBox(ZvTr("The file could not be read.") + u'\n' + file, TZvMsgKind::Error, mbOK, mbOK);
}

const QString kErrorPages = QStringLiteral("error_pages");
// Also the text ForFile searches for, so it has to match the spelling used in the translated
// messages.
const QString kRobots = QStringLiteral("robots.txt");
const QString kHtaccess = QStringLiteral(".htaccess");

QPushButton* RobotsButton(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

// LinkLabelKeys makes Space and Enter emit the same clicked signal as the mouse, so the page
// connects each link only once.
TDVLabel* RobotsLinkLabel(QWidget* parent, const char* name, const char* caption) {
  auto* l = new TDVLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setText(QString::fromUtf8(caption));
  l->SetHyperLink(true);
  LinkLabelKeys(l);
  return l;
}

TDVHtmlLabel* HtmlLabel(QWidget* parent, const char* name) {
  auto* l = new TDVHtmlLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setWordWrap(true);
  return l;
}

// The text with its first "robots.txt" naming .htaccess instead, for the .htaccess twin.
QString ForFile(QString text, bool htaccess) {
  if (!htaccess) return text;
  // For example, "Add your own robots.txt file" becomes "Add your own .htaccess file". Later
  // occurrences stay, and a text without the name comes back unchanged.
  const qsizetype at = text.indexOf(kRobots);
  if (at >= 0) text.replace(at, kRobots.size(), kHtaccess);
  return text;
}

QString ErrorMessage(const TZvSite& site, const QString& code) { return site._LC(QStringLiteral("Error ") + code); }

// One card panel: the "no file" card with its two buttons, the "has file" card with its two.
QStackedWidget* CardPanel(QWidget* parent, const char* name, QPushButton* add, QPushButton* create, QPushButton* edit,
                          QPushButton* remove) {
  auto* cards = new QStackedWidget(parent);
  cards->setObjectName(QString::fromLatin1(name));
  auto* none = new QWidget(cards);
  auto* noneRow = new QHBoxLayout(none);
  noneRow->setContentsMargins(0, 0, 0, 0);
  noneRow->addWidget(add);
  noneRow->addWidget(new QLabel(ZvTrNoop("or"), none));
  noneRow->addWidget(create);
  noneRow->addStretch(1);
  auto* has = new QWidget(cards);
  auto* hasRow = new QHBoxLayout(has);
  hasRow->setContentsMargins(0, 0, 0, 0);
  hasRow->addWidget(edit);
  hasRow->addWidget(remove);
  hasRow->addStretch(1);
  for (QPushButton* b : {add, create}) b->setParent(none);
  for (QPushButton* b : {edit, remove}) b->setParent(has);
  // The order fixes the indexes that UpdateFileCards uses: 0 is the card without a file, 1 the
  // card for an existing file.
  cards->addWidget(none);
  cards->addWidget(has);
  // Keeps the panel from growing taller than its size hint, so that spare height goes to the error
  // list, which is added with a stretch.
  cards->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  return cards;
}

} // namespace

// Builds the three sections and connects the signals at the end, so that filling the error table
// does not reach lvwHttpErrorsItemChecked. Which rows are ticked and which cards show is decided
// later, in Fill.
TZvSettingsRobotsPage::TZvSettingsRobotsPage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host)
    : TZvSettingsPage(parent, updating, host) {
  setObjectName(QStringLiteral("tabRobotsHtaccess"));
  auto* page = new QVBoxLayout(this);

  // robots.txt
  page->addWidget(Heading("lblRobots", QStringLiteral("Robots.txt")));
  htmIntroRobots = HtmlLabel(this, "htmIntroRobots");
  page->addWidget(htmIntroRobots);
  chkRobotsAuto = new QCheckBox(ZvTrNoop("Automatically add the non-public pages and the internal scripts of your site to "
                                         "the robots.txt file (recommended)"),
                                this);
  chkRobotsAuto->setObjectName(QStringLiteral("chkRobotsAuto"));
  page->addWidget(chkRobotsAuto);
  chkAllowAIbots = new QCheckBox(ZvTrNoop("Allow AI robots (ChatGPT, Claude, Meta, Amazon, Perplexity, ...)"), this);
  chkAllowAIbots->setObjectName(QStringLiteral("chkAllowAIbots"));
  page->addWidget(chkAllowAIbots);
  // Translated here and not just marked, because ForFile has to swap the file name inside the
  // finished translation for the .htaccess buttons.
  const QString addCaption = ZvTr("Add your own robots.txt file");
  const QString createCaption = ZvTr("Create a robots.txt by yourself");
  const QString quotedRobots = u'"' + kRobots + u'"';
  const QString quotedHtaccess = u'"' + kHtaccess + u'"';
  btnRobotsAddFile = RobotsButton(this, "btnRobotsAddFile", addCaption);
  btnRobotsCreateNew = RobotsButton(this, "btnRobotsCreateNew", createCaption);
  btnRobotsEdit = RobotsButton(this, "btnRobotsEdit", ZvTr("Edit") + u' ' + quotedRobots);
  btnRobotsDelete = RobotsButton(this, "btnRobotsDelete", ZvTr("Delete") + u' ' + quotedRobots);
  CardPanelRobots = CardPanel(this, "CardPanelRobots", btnRobotsAddFile, btnRobotsCreateNew, btnRobotsEdit, btnRobotsDelete);
  page->addWidget(CardPanelRobots);

  // .htaccess
  page->addWidget(Heading("lblHtaccess", kHtaccess));
  htmIntroHtaccess = HtmlLabel(this, "htmIntroHtaccess");
  page->addWidget(htmIntroHtaccess);
  btnHtaccessAddFile = RobotsButton(this, "btnHtaccessAddFile", ForFile(addCaption, true));
  btnHtaccessCreateNew = RobotsButton(this, "btnHtaccessCreateNew", ForFile(createCaption, true));
  btnHtaccessEdit = RobotsButton(this, "btnHtaccessEdit", ZvTr("Edit") + u' ' + quotedHtaccess);
  btnHtaccessDelete = RobotsButton(this, "btnHtaccessDelete", ZvTr("Delete") + u' ' + quotedHtaccess);
  CardPanelHtaccess =
      CardPanel(this, "CardPanelHtaccess", btnHtaccessAddFile, btnHtaccessCreateNew, btnHtaccessEdit, btnHtaccessDelete);
  page->addWidget(CardPanelHtaccess);

  // Custom error pages.
  page->addWidget(Heading("lblErrors", ZvTrNoop("Custom error pages")));
  htmIntroErrors = HtmlLabel(this, "htmIntroErrors");
  page->addWidget(htmIntroErrors);
  chkUseErrorPages = new QCheckBox(ZvTrNoop("Activate the custom error pages on your website"), this);
  chkUseErrorPages->setObjectName(QStringLiteral("chkUseErrorPages"));
  page->addWidget(chkUseErrorPages);
  pnlErrorPages = new QWidget(this);
  pnlErrorPages->setObjectName(QStringLiteral("pnlErrorPages"));
  auto* errors = new QVBoxLayout(pnlErrorPages);
  errors->setContentsMargins(0, 0, 0, 0);
  lvwHttpErrors = new QTreeWidget(pnlErrorPages);
  lvwHttpErrors->setObjectName(QStringLiteral("lvwHttpErrors"));
  lvwHttpErrors->setRootIsDecorated(false);
  lvwHttpErrors->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvwHttpErrors->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvwHttpErrors->setAlternatingRowColors(true);
  lvwHttpErrors->setHeaderLabels({ZvTrNoop("Error code"), ZvTrNoop("Error description"), ZvTrNoop("Page content")});
  lvwHttpErrors->setMinimumHeight(220);
  // One row for each entry of HttpErrorTable. Column 0 holds the code as plain digits, which
  // StoreErrorList turns back into a number and ErrorMessage uses to look up the text. Column 2
  // starts as a blank and is filled by ShowPageContent.
  for (int i = 0; i < HttpErrorCount; ++i) {
    const TZvHttpError& e = HttpErrorTable()[i];
    auto* item = new QTreeWidgetItem(lvwHttpErrors, {QString::number(e.Code), QString::fromLatin1(e.Description), QStringLiteral(" ")});
    // setFlags replaces the whole set, so the flag that lets a click change the check box has to
    // be named again.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
  }
  lvwHttpErrors->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  lvwHttpErrors->header()->setStretchLastSection(true);
  errors->addWidget(lvwHttpErrors);
  dvlHttpErrorsSelectAll = RobotsLinkLabel(pnlErrorPages, "dvlHttpErrorsSelectAll", ZvTrNoop("Select all"));
  dvlHttpErrorsUnselectAll = RobotsLinkLabel(pnlErrorPages, "dvlHttpErrorsUnselectAll", ZvTrNoop("Unselect all"));
  DVLabel19 = RobotsLinkLabel(pnlErrorPages, "DVLabel19", ZvTrNoop("Modify"));
  auto* links = new QHBoxLayout;
  links->addWidget(dvlHttpErrorsSelectAll);
  links->addWidget(dvlHttpErrorsUnselectAll);
  links->addStretch(1);
  links->addWidget(DVLabel19);
  errors->addLayout(links);
  page->addWidget(pnlErrorPages, 1);

  // getOpenFileName returns an empty string on a cancel, which AddFile takes as "nothing chosen".
  FChooseFile = [](QWidget* owner, const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(owner, title, QString(), filter);
  };
  // text goes in and out and is written only after OK. kind is one of the dialog's THHType values
  // and selects its caption and explanation.
  FRunTextEditor = [this](QWidget* owner, int kind, QString& text) {
    TzvDialogHtmlHead dlg(owner, kind, text, FHost.ReplaceMemoByCodeEditor);
    if (dlg.exec() != QDialog::Accepted) return false;
    text = dlg.FHeadLines;
    return true;
  };

  connect(chkRobotsAuto, &QCheckBox::toggled, this, [this] { chkRobotsAutoClick(); });
  connect(chkAllowAIbots, &QCheckBox::toggled, this, [this] { chkAllowAIbotsClick(); });
  connect(chkUseErrorPages, &QCheckBox::toggled, this, [this] { chkUseErrorPagesClick(); });
  connect(btnRobotsAddFile, &QPushButton::clicked, this, [this] { AddFile(false); });
  connect(btnHtaccessAddFile, &QPushButton::clicked, this, [this] { AddFile(true); });
  connect(btnRobotsCreateNew, &QPushButton::clicked, this, [this] { CreateFile(false); });
  connect(btnHtaccessCreateNew, &QPushButton::clicked, this, [this] { CreateFile(true); });
  connect(btnRobotsEdit, &QPushButton::clicked, this, [this] { EditFile(false); });
  connect(btnHtaccessEdit, &QPushButton::clicked, this, [this] { EditFile(true); });
  connect(btnRobotsDelete, &QPushButton::clicked, this, [this] { DeleteFile(false); });
  connect(btnHtaccessDelete, &QPushButton::clicked, this, [this] { DeleteFile(true); });
  // itemChanged also fires when ShowPageContent writes column 2. Only column 0, which carries the
  // check box, stands for a choice by the user.
  connect(lvwHttpErrors, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    if (column == 0) lvwHttpErrorsItemChecked(item);
  });
  connect(lvwHttpErrors, &QTreeWidget::itemDoubleClicked, this, [this] { lvwHttpErrorsDblClick(); });
  connect(DVLabel19, &TDVLabel::clicked, this, [this] { lvwHttpErrorsDblClick(); });
  connect(dvlHttpErrorsSelectAll, &TDVLabel::clicked, this, [this] { SelectAllErrors(true); });
  connect(dvlHttpErrorsUnselectAll, &TDVLabel::clicked, this, [this] { SelectAllErrors(false); });
}

// The .htaccess rules are kept under the name htaccess.txt, although the page calls them
// .htaccess. The name is simply appended, so DirData() has to end with a separator.
QString TZvSettingsRobotsPage::SiteFileName(const TZvSite& site, bool htaccess) {
  return site.DirData() + (htaccess ? QStringLiteral("htaccess.txt") : kRobots);
}

// Loads the site's values and the three introductions. With FBusy raised the handlers store
// nothing, so the state that depends on a check box is set explicitly here.
void TZvSettingsRobotsPage::Fill(const TZvSite& site) {
  htmIntroRobots->SetMarkup(GetAdviceMsg(site, 0, true, true));
  htmIntroHtaccess->SetMarkup(GetAdviceMsg(site, 1, true, true));
  htmIntroErrors->SetMarkup(GetAdviceMsg(site, 2, true, true));
  QScopedValueRollback busy(FBusy, true);
  chkUseErrorPages->setChecked(site.GetUseErrorPages());
  // Called by hand because setChecked emits toggled only when the state really changes. If the box
  // already matched the site, the panel below would keep its old enabled state. While FBusy is
  // raised the call adjusts the panel and stores nothing.
  chkUseErrorPagesClick();
  chkRobotsAuto->setChecked(site.GetRobotsAuto());
  chkAllowAIbots->setEnabled(chkRobotsAuto->isChecked());
  // The site stores the opposite of the caption: bots disabled means the box is unticked.
  chkAllowAIbots->setChecked(!site.GetDisableAIbots());
  const QString list = site.SettingsArea(kSiteGeneral)->ReadString(kErrorPages, QString());
  lvwHttpErrors->setUpdatesEnabled(false);
  for (int i = 0; i < lvwHttpErrors->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = lvwHttpErrors->topLevelItem(i);
    item->setCheckState(0, IsHttpErrorHandled(site, item->text(0), list) ? Qt::Checked : Qt::Unchecked);
  }
  // lvwHttpErrorsItemChecked ignores the ticks set above, so the third column is brought up to
  // date separately.
  RefreshPageContents(site);
  lvwHttpErrors->setUpdatesEnabled(true);
  UpdateFileCards();
}

// Looks at the disk on every call, so files added or removed outside the program are noticed too.
// The site comes from Site() and not from the caller; without one both panels show card 0, which
// offers to add or create a file.
void TZvSettingsRobotsPage::UpdateFileCards() {
  const TZvSite* site = Site();
  CardPanelRobots->setCurrentIndex(site && QFile::exists(SiteFileName(*site, false)) ? 1 : 0);
  CardPanelHtaccess->setCurrentIndex(site && QFile::exists(SiteFileName(*site, true)) ? 1 : 0);
}

// The dependent box is updated before the Quiet() test, so that it follows during loading as well.
// Only the storing is skipped then.
void TZvSettingsRobotsPage::chkRobotsAutoClick() {
  chkAllowAIbots->setEnabled(chkRobotsAuto->isChecked());
  if (Quiet()) return;
  if (TZvSite* site = Site()) site->SetRobotsAuto(chkRobotsAuto->isChecked());
}

void TZvSettingsRobotsPage::chkAllowAIbotsClick() {
  if (Quiet()) return;
  // Ticked means allowed, so the value is inverted on its way to the site, matching the inversion
  // in Fill.
  if (TZvSite* site = Site()) site->SetDisableAIbots(!chkAllowAIbots->isChecked());
}

// As in chkRobotsAutoClick, the panel follows the box even while Quiet() holds. Fill depends on
// this when it calls the method directly.
void TZvSettingsRobotsPage::chkUseErrorPagesClick() {
  pnlErrorPages->setEnabled(chkUseErrorPages->isChecked());
  if (Quiet()) return;
  if (TZvSite* site = Site()) site->SetUseErrorPages(chkUseErrorPages->isChecked());
}

// Updates the row's message and then stores the whole list. The text change inside ShowPageContent
// does not lead back here, because it happens with FBusy raised.
void TZvSettingsRobotsPage::lvwHttpErrorsItemChecked(QTreeWidgetItem* item) {
  if (Quiet() || !item) return;
  TZvSite* site = Site();
  if (!site) return;
  ShowPageContent(*site, item);
  StoreErrorList();
}

// Rebuilds the stored list from all the check boxes instead of adding or removing a single code,
// so it gives the right result after any change of ticks. The codes are collected in the order of
// the rows.
void TZvSettingsRobotsPage::StoreErrorList() {
  TZvSite* site = Site();
  if (!site) return;
  QList<int> codes;
  for (int i = 0; i < lvwHttpErrors->topLevelItemCount(); ++i)
    if (lvwHttpErrors->topLevelItem(i)->checkState(0) == Qt::Checked) codes << lvwHttpErrors->topLevelItem(i)->text(0).toInt();
  site->SettingsArea(kSiteGeneral)->WriteString(kErrorPages, HttpErrorListText(codes));
  // An empty list would mean every code: with no row checked the error pages go off instead.
  if (codes.isEmpty()) {
    // FBusy keeps the toggled handler from storing the switch, so the panel and the site are set
    // directly in the next lines.
    QScopedValueRollback busy(FBusy, true);
    chkUseErrorPages->setChecked(false);
    pnlErrorPages->setEnabled(false);
    site->SetUseErrorPages(false);
  }
  site->SetModified(true);
}

// Runs without FBusy on purpose of effect: each row whose state really changes fires itemChanged
// and passes through lvwHttpErrorsItemChecked, which updates its message and stores the list. Rows
// already in the wanted state fire nothing. When the last ticked row is cleared, StoreErrorList
// finds no codes and switches the error pages off.
void TZvSettingsRobotsPage::SelectAllErrors(bool checked) {
  for (int i = 0; i < lvwHttpErrors->topLevelItemCount(); ++i)
    lvwHttpErrors->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

// A ticked row shows the site's message for its code, any other row a single blank. setText fires
// itemChanged, and FBusy stops that signal from storing the list again.
void TZvSettingsRobotsPage::ShowPageContent(const TZvSite& site, QTreeWidgetItem* item) {
  QScopedValueRollback busy(FBusy, true);
  item->setText(2, item->checkState(0) == Qt::Checked ? ErrorMessage(site, item->text(0)) : QStringLiteral(" "));
}

void TZvSettingsRobotsPage::RefreshPageContents(const TZvSite& site) {
  for (int i = 0; i < lvwHttpErrors->topLevelItemCount(); ++i) ShowPageContent(site, lvwHttpErrors->topLevelItem(i));
}

void TZvSettingsRobotsPage::lvwHttpErrorsDblClick() {
  TZvSite* site = Site();
  if (!site) return;
  // An FML_LCID of 0 counts as not set, and the site's general locale is used instead.
  const LCID lcid = site->FML_LCID ? site->FML_LCID : site->GetSiteLCID();
  TZvDialogLocaleSettings dlg(this, lcid, 4);
  // The messages come from the site's _LC lookup, so after OK the rows are read again; a cancel
  // leaves them as shown.
  if (dlg.exec() == QDialog::Accepted) RefreshPageContents(*site);
}

// Copies the text of a chosen file into the site's data folder. The path of the chosen file is not
// kept, so the site works from its own copy afterwards.
void TZvSettingsRobotsPage::AddFile(bool htaccess) {
  TZvSite* site = Site();
  if (!site) return;
  const QString title = ForFile(ZvTr("Browse for a robots.txt text file"), htaccess);
  // The translated filters have the form "caption|pattern", of which the Qt dialog needs only the
  // caption with its pattern in brackets. "Files (*.*)|*.*" becomes "Files (*)", which also takes
  // names without a dot, and "Text files (*.txt)|*.txt" becomes "Text files (*.txt)".
  const QString filter = htaccess ? ZvTr("Files (*.*)|*.*").section(u'|', 0, 0).replace(QLatin1String("*.*"), QLatin1String("*"))
                                  : ZvTr("Text files (*.txt)|*.txt").section(u'|', 0, 0);
  const QString chosen = FChooseFile ? FChooseFile(this, title, filter) : QString();
  // A cancel, or a missing FChooseFile, does not mark the site as modified. The cards are still
  // refreshed, since the files may have changed while the dialog was open.
  if (chosen.isEmpty()) {
    UpdateFileCards();
    return;
  }
  if (QFile::exists(chosen)) {
    // The two failures arrive differently: reading throws EDVFileError and is reported with the
    // chosen file, writing returns false and is reported with the site's own file.
    try {
      const QString text = ReadSiteTextFile(chosen);
      if (WriteSiteTextFile(SiteFileName(*site, htaccess), text))
        AppServices().MessageBox(ForFile(ZvTr("Your robots.txt file has been added. You may now use the \"Edit\" button to "
                                              "modify it or the \"Delete\" button to remove it."),
                                         htaccess),
                                 TZvMsgKind::Information, mbOK, mbOK);
      else
        ReportWriteFailure(SiteFileName(*site, htaccess));
    } catch (const EDVFileError&) {
      ReportReadFailure(chosen);
    }
  }
  site->SetModified(true);
  UpdateFileCards();
}

// Opens the editor with an empty text and writes the site's file only after OK. The button sits on
// the card for "no file", so there is normally nothing to overwrite.
void TZvSettingsRobotsPage::CreateFile(bool htaccess) {
  TZvSite* site = Site();
  if (!site || !FRunTextEditor) return;
  QString text;
  if (!FRunTextEditor(this, htaccess ? TzvDialogHtmlHead::hhHtaccess : TzvDialogHtmlHead::hhRobots, text)) return;
  if (!WriteSiteTextFile(SiteFileName(*site, htaccess), text))
    ReportWriteFailure(SiteFileName(*site, htaccess));
  site->SetModified(true);
  UpdateFileCards();
}

void TZvSettingsRobotsPage::EditFile(bool htaccess) {
  TZvSite* site = Site();
  if (!site || !FRunTextEditor) return;
  const QString file = SiteFileName(*site, htaccess);
  // The file may have been removed since the cards were last updated, in which case there is
  // nothing to edit.
  if (!QFile::exists(file)) return;
  QString text;
  try {
    text = ReadSiteTextFile(file);
  } catch (const EDVFileError&) {
    // A file that cannot be read is left as it is.
    ReportReadFailure(file);
    // Going on would open the editor empty, and OK would then write that empty text over the file.
    return;
  }
  if (!FRunTextEditor(this, htaccess ? TzvDialogHtmlHead::hhHtaccess : TzvDialogHtmlHead::hhRobots, text)) return;
  if (!WriteSiteTextFile(file, text))
    ReportWriteFailure(file);
  UpdateFileCards();
  site->SetModified(true);
}

void TZvSettingsRobotsPage::DeleteFile(bool htaccess) {
  TZvSite* site = Site();
  if (!site) return;
  // No is the default button, so pressing Enter straight away keeps the file. No and Cancel have
  // the same effect.
  const int answer =
      AppServices().MessageBox(ForFile(ZvTr("Do you confirm the action to delete your robots.txt file?"), htaccess),
                               TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbNo);
  if (answer != mbYes) return;
  const QString file = SiteFileName(*site, htaccess);
  if (!QFile::remove(file)) {
    // Already gone (deleted outside the program): the cards catch up; else the user is told.
    UpdateFileCards();
    if (QFileInfo::exists(file))
      AppServices().MessageBox(ZvTr("The file \"%1\" could not be deleted.").arg(file), TZvMsgKind::Error, mbOK, mbOK);
    return;
  }
  // The cards change before the message opens, so the page behind it already offers to add or
  // create a file.
  UpdateFileCards();
  AppServices().MessageBox(
      ForFile(ZvTr("Your robots.txt file has been deleted and will no longer be used for your website."), htaccess),
      TZvMsgKind::Information, mbOK, mbOK);
  site->SetModified(true);
}
