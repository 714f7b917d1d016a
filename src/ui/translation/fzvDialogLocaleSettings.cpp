/*
 * Shows a site's message texts in tables, one tab for each group, where they can be edited,
 * reloaded, translated, mailed or saved. A key's index is shared by FDefaultStrings, FStoredTexts
 * and the data of its row, which ties a cell to its key and to the text first loaded for it. The
 * constructor builds the rows, then loads the texts; afterwards a label turns red when its value
 * differs from FStoredTexts. Edits, reloads and translations change only the tables, and
 * btnOKClick() writes them to the site's file. A translation run disables the controls and keeps
 * its state in FTranslator, FProgress and the FRun counters.
 */
#include "fzvDialogLocaleSettings.h"

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <arpa/inet.h>

#include "fzvDialogBuildProgress.h"
#include "fzvDialogSME.h"
#include "fzvDialogTranslateMode.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVMAPI.h"
#include "sDVSysInfo.h"
#include "sDVTranslate.h"
#include "sDVTranslator.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvNamedWidget.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvSiteMessageFiles.h"
#include "uzvSiteMessageKeys.h"

namespace {

const QString kLocaleSection = QStringLiteral("DlgLocalize");
// Both cells of a row carry the index of their key in FDefaultStrings under this role.
constexpr int kKeyIndexRole = Qt::UserRole + 1;
// Must stay the position of the shop page in the constructor's page table and in PageList().
constexpr int kShopPage = 1;

// The settings key of each list's description column width, in page order.
const char* const kColWidthKeys[TZvDialogLocaleSettings::kPageCount] = {
    "GeneralColWidth", "ShopColWidth", "SEColWidth", "IServColWidth", "ErrorsColWidth", "CustomerAccountsColWidth"};

// The label of a key's row in the interface language.
QString RowLabel(const QString& key) {
  if (key == QLatin1String("Before label")) return ZvTr("Before");
  if (key == QLatin1String("After label")) return ZvTr("After");
  if (key == QLatin1String("Error")) return ZvTr("Error");
  // "Error 404" becomes the translated word "Error" followed by 404, so the numbered keys need no
  // translation of their own. When no number follows, the whole key is translated.
  if (key.startsWith(QLatin1String("Error "))) {
    bool number = false;
    key.mid(6).toInt(&number);
    if (number) return ZvTr("Error") + u' ' + key.mid(6);
  }
  return ZvTr(key);
}

// Only the first "%s" is replaced, and by plain insertion, so a "%" inside the value has no
// effect. A text without "%s" comes back unchanged.
QString FillFirst(const QString& text, const QString& value) {
  QString s = text;
  const qsizetype at = s.indexOf(QLatin1String("%s"));
  if (at >= 0) s.replace(at, 2, value);
  return s;
}

// A label that acts as a link: reachable with Tab, opened with Enter or a click.
QLabel* LinkLabel(QWidget* parent, const char* name) {
  auto* label = Named(new QLabel(parent), name);
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  label->setFocusPolicy(Qt::StrongFocus);
  return label;
}

// Whether text is an IPv4 or IPv6 address as written.
bool IsIPLiteral(const QString& text) {
  const QByteArray a = text.toLatin1();
  // Sixteen bytes are the size of an IPv6 address, the longer of the two forms. Only the success
  // of the parsing counts; the bytes themselves are dropped.
  unsigned char address[16];
  return !a.isEmpty() &&
         (::inet_pton(AF_INET, a.constData(), address) == 1 || ::inet_pton(AF_INET6, a.constData(), address) == 1);
}

// The label needs some href to emit linkActivated, but the handlers ignore its value. Escaping
// keeps a "<" or "&" in a translated text or language name from being read as markup.
void SetLinkText(QLabel* label, const QString& text) {
  label->setText(QStringLiteral("<a href=\"#\">") + text.toHtmlEscaped() + QStringLiteral("</a>"));
}

} // namespace

TZvDialogLocaleSettings::TZvDialogLocaleSettings(QWidget* AOwner, LCID LocaleLCID, int ATabIndex)
    : TZvCustomForm(AOwner) {
  TDVWaitCursor wait;
  setObjectName(QStringLiteral("ZvDialogLocaleSettings"));
  setWindowTitle(ZvTrNoop("Locale Messages"));

  auto* root = new QVBoxLayout(this);
  lblTitle = Named(new QLabel(ZvTrNoop("'%s' messages translation"), this), "lblTitle");
  QFont bold = lblTitle->font();
  bold.setBold(true);
  lblTitle->setFont(bold);
  root->addWidget(lblTitle);
  lblComment =
      Named(new QLabel(ZvTrNoop("Check or modify the predefined texts used by Zarvo when generating your site"), this),
            "lblComment");
  lblComment->setWordWrap(true);
  root->addWidget(lblComment);

  tabSections = Named(new QTabWidget(this), "tabSections");
  // Holds the addresses of the members, so that one loop can create the pages and store them. The
  // order sets the page numbers, which PageList(), kColWidthKeys and the message groups must
  // follow.
  struct TPage {
    QWidget** page;
    const char* pageName;
    const char* caption;
    QTableWidget** list;
    const char* listName;
  } pages[kPageCount] = {
      {&tabStdMsg, "tabStdMsg", ZvTrNoop("General messages"), &vleGeneral, "vleGeneral"},
      {&tabShopMsg, "tabShopMsg", ZvTrNoop("Shopping cart management"), &vleShop, "vleShop"},
      {&tabSE, "tabSE", ZvTrNoop("Search engine"), &vleSE, "vleSE"},
      {&tabIServMsg, "tabIServMsg", ZvTrNoop("i-Services"), &vleIServ, "vleIServ"},
      {&tabErrors, "tabErrors", ZvTrNoop("Error"), &vleErrors, "vleErrors"},
      {&tabCustomerAccounts, "tabCustomerAccounts", ZvTrNoop("Customer accounts"), &vleCustomerAccounts,
       "vleCustomerAccounts"},
  };
  for (const TPage& p : pages) {
    *p.page = Named(new QWidget(tabSections), p.pageName);
    auto* layout = new QVBoxLayout(*p.page);
    QTableWidget* list = Named(new QTableWidget(0, 2, *p.page), p.listName);
    list->setHorizontalHeaderLabels({ZvTr("Message description"), ZvTr("Message translation")});
    list->horizontalHeader()->setStretchLastSection(true);
    list->horizontalHeader()->setSectionsMovable(false);
    list->verticalHeader()->hide();
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    list->setWordWrap(false);
    list->setTextElideMode(Qt::ElideRight);
    // Tab then moves on to the next control instead of walking through the cells.
    list->setTabKeyNavigation(false);
    layout->addWidget(list);
    *p.list = list;
    tabSections->addTab(*p.page, QString::fromUtf8(p.caption));
    connect(list, &QTableWidget::itemChanged, this,
            [this, list](QTableWidgetItem* item) { ListItemChanged(list, item); });
  }
  root->addWidget(tabSections, 1);

  dvlResetDefaults = LinkLabel(this, "dvlResetDefaults");
  dvlSendUsYourTranslation = LinkLabel(this, "dvlSendUsYourTranslation");
  root->addWidget(dvlResetDefaults);
  root->addWidget(dvlSendUsYourTranslation);
  connect(dvlResetDefaults, &QLabel::linkActivated, this, [this] { dvlResetDefaultsClick(); });
  connect(dvlSendUsYourTranslation, &QLabel::linkActivated, this, [this] { dvlSendUsYourTranslationClick(); });

  auto* buttons = new QHBoxLayout;
  btnAutoTranslate = Named(new QPushButton(ZvTrNoop("Automatic translation..."), this), "btnAutoTranslate");
  // An auto-default button would become the default one while it has the focus; without that,
  // Enter keeps meaning OK.
  btnAutoTranslate->setAutoDefault(false);
  buttons->addWidget(btnAutoTranslate);
  buttons->addStretch();
  btnOK = Named(new QPushButton(ZvTrNoop("OK"), this), "btnOK");
  btnOK->setDefault(true);
  btnCancel = Named(new QPushButton(ZvTrNoop("Cancel"), this), "btnCancel");
  btnCancel->setAutoDefault(false);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  root->addLayout(buttons);
  connect(btnAutoTranslate, &QPushButton::clicked, this, [this] { btnAutoTranslateClick(); });
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &TZvDialogLocaleSettings::reject);

  setTabOrder(tabSections, vleGeneral);
  setTabOrder(dvlResetDefaults, dvlSendUsYourTranslation);
  setTabOrder(dvlSendUsYourTranslation, btnAutoTranslate);
  setTabOrder(btnAutoTranslate, btnOK);
  setTabOrder(btnOK, btnCancel);

  FormCreated();

  // The site's public address and the user's address only matter to Google's service.
  TZvSite* site = AppServices().CurrentSite();
  const QString service = ReadIniString(MakerOptionsFile(), QStringLiteral("Translator"), QStringLiteral("Service"),
                                        QStringLiteral("no"), 200);
  // With another service, or without a site, FReferer and FUserIP stay empty. ExamineAnswer()
  // later treats an empty FReferer as a site that still has to be published.
  if (site && service == QLatin1String("google")) {
    FReferer = site->GetAbsoluteURL();
    // Sent only as an address: anything else the lookup gave stays out of the request.
    const QString ip = site->GetUserIP().trimmed();
    if (IsIPLiteral(ip)) FUserIP = ip;
  }

  // 760 by 560 pixels fit a 1366 x 768 screen; a stored placement replaces them.
  resize(760, 560);
  TDVIniFile& ini = SettingsIni();
  if (ini.ValueExists(kLocaleSection, QStringLiteral("FormWidth"))) LoadFormPlacement(this, &ini, kLocaleSection);
  const int remembered = ini.ReadInteger(kLocaleSection, QStringLiteral("ActivePage"), 0);
  // A stored number outside the pages moves to the nearest one: with six pages, 9 becomes 5 and -3
  // becomes 0.
  int page = qBound(0, remembered, kPageCount - 1);
  for (int i = 0; i < kPageCount; ++i) {
    QTableWidget* list = PageList(i);
    list->setColumnWidth(0, ini.ReadInteger(kLocaleSection, QString::fromLatin1(kColWidthKeys[i]), 300));
  }

  FLocaleLCID = LocaleLCID;
  // Until this turns true at the end of the constructor, ListItemChanged() leaves the label
  // colours alone.
  FLoaded = false;

  // The shop's texts are loaded and saved also while its page is hidden.
  const bool cart = site && site->IsCartUsed();
  tabSections->setTabVisible(kShopPage, cart);

  // The rows must exist before LoadLocaleMessages() runs, since it goes by the row count of each
  // table and would load nothing into empty ones.
  BuildLists();

  // At most one of the two links shows: reloading when a default file exists for the language,
  // sending when there is none and a support address is set.
  const bool hasDefaults = QFileInfo::exists(GetDefaultSiteMessagesFile(FLocaleLCID, false));
  dvlResetDefaults->setVisible(hasDefaults);
  dvlSendUsYourTranslation->setVisible(!hasDefaults && !SupportMailAddress().isEmpty());

  LoadLocaleMessages(FLocaleLCID);

  const QString languageName = GetNativeLanguageName(FLocaleLCID);
  const QString resetText = ZvTr("Click here to reload Zarvo default messages for language ''%s''...");
  const QString sendText = ZvTr(
      "Zarvo has no default translations for '%s'. Click here to send us your translations "
      "and allow us to include them in the next release !");
  if (!languageName.isEmpty()) {
    FSLanguage = CapitalizeText(languageName);
    lblTitle->setText(FillFirst(lblTitle->text(), FSLanguage));
    SetLinkText(dvlResetDefaults, FillFirst(resetText, FSLanguage));
    SetLinkText(dvlSendUsYourTranslation, FillFirst(sendText, FSLanguage));
  } else {
    SetLinkText(dvlResetDefaults, resetText);
    SetLinkText(dvlSendUsYourTranslation, sendText);
  }

  // A valid ATabIndex wins over the remembered page; a value outside the pages, such as -1, leaves
  // the remembered one in place.
  if (ATabIndex >= 0 && ATabIndex < kPageCount) page = ATabIndex;
  // A hidden shop page is never the one shown.
  if (!tabSections->isTabVisible(page)) page = 0;
  tabSections->setCurrentIndex(page);
  FLoaded = true;
}

// The widgets can still be read here, because QWidget deletes its children only after this body
// has run. The layout is stored however the window was closed, on Cancel too.
TZvDialogLocaleSettings::~TZvDialogLocaleSettings() {
  TDVIniFile& ini = SettingsIni();
  SaveFormPlacement(this, &ini, kLocaleSection);
  ini.WriteInteger(kLocaleSection, QStringLiteral("ActivePage"), tabSections->currentIndex());
  for (int i = 0; i < kPageCount; ++i)
    ini.WriteInteger(kLocaleSection, QString::fromLatin1(kColWidthKeys[i]), PageList(i)->columnWidth(0));
}

// Gives null for a number outside the pages, which btnAutoTranslateClick() checks for.
QTableWidget* TZvDialogLocaleSettings::PageList(int page) const {
  switch (page) {
  case 0: return vleGeneral;
  case 1: return vleShop;
  case 2: return vleSE;
  case 3: return vleIServ;
  case 4: return vleErrors;
  case 5: return vleCustomerAccounts;
  default: return nullptr;
  }
}

// A group is a run of consecutive keys that starts at First and is Count long. With First 40, row
// 3 of that page holds key 43.
void TZvDialogLocaleSettings::BuildLists() {
  FDefaultStrings = SiteMessageKeys();
  const auto& groups = SiteMessageGroups();
  for (int page = 0; page < kPageCount; ++page) {
    QTableWidget* list = PageList(page);
    const TZvSiteMessageGroup& g = groups[size_t(page)];
    // Filling the cells would otherwise call ListItemChanged() for rows that are only half built.
    QSignalBlocker block(list);
    list->setRowCount(g.Count);
    for (int row = 0; row < g.Count; ++row) {
      const int k = g.First + row;
      auto* label = new QTableWidgetItem(RowLabel(FDefaultStrings.at(k)));
      // Leaving out the editable flag is what keeps the description column read-only.
      label->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      label->setData(kKeyIndexRole, k);
      label->setToolTip(label->text());
      list->setItem(row, 0, label);
      auto* value = new QTableWidgetItem;
      value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
      value->setData(kKeyIndexRole, k);
      list->setItem(row, 1, value);
    }
  }
}

// The reverse of the numbering in BuildLists(): with First 40 and Count 10, index 43 is row 3 of
// that page, while index 50 is already outside it. An index that lies in no group gives null.
QTableWidgetItem* TZvDialogLocaleSettings::ValueItem(int keyIndex) const {
  const auto& groups = SiteMessageGroups();
  for (int page = 0; page < kPageCount; ++page) {
    const TZvSiteMessageGroup& g = groups[size_t(page)];
    if (keyIndex >= g.First && keyIndex < g.First + g.Count) return PageList(page)->item(keyIndex - g.First, 1);
  }
  return nullptr;
}

QString TZvDialogLocaleSettings::MessageText(int keyIndex) const {
  const QTableWidgetItem* item = ValueItem(keyIndex);
  return item ? item->text() : QString();
}

// Reads the state back from the label's colour, so the red here must stay the one
// UpdateLabelColor() sets. An unmarked label has no valid brush and counts as unchanged.
bool TZvDialogLocaleSettings::IsMarkedChanged(int keyIndex) const {
  const QTableWidgetItem* item = ValueItem(keyIndex);
  if (!item) return false;
  const QTableWidgetItem* label = item->tableWidget()->item(item->row(), 0);
  if (!label) return false;
  const QVariant brush = label->data(Qt::ForegroundRole);
  return brush.isValid() && brush.value<QBrush>().color() == QColor(255, 0, 0);
}

void TZvDialogLocaleSettings::SetText(QTableWidget* list, int row, const QString& text) {
  if (QTableWidgetItem* value = list->item(row, 1)) value->setText(OneLineMessage(text));
  // Needed as a direct call because the loading methods block the table's signals, and
  // ListItemChanged() does not run then.
  UpdateLabelColor(list, row);
}

// The counter k runs on from page to page, so it matches the First + row of BuildLists() only as
// long as the groups follow one another from index 0, in page order, without gaps. Without a site,
// L also stands in for the main language.
void TZvDialogLocaleSettings::LoadLocaleMessages(LCID L) {
  TZvSite* site = AppServices().CurrentSite();
  const LCID main = site ? site->GetSiteLCID() : L;
  FStoredTexts.clear();
  int k = 0;
  for (int page = 0; page < kPageCount; ++page) {
    QTableWidget* list = PageList(page);
    QSignalBlocker block(list);
    for (int row = 0; row < list->rowCount(); ++row, ++k) {
      const QString text = OneLineMessage(GetLCSiteMessage(L, main, FDefaultStrings.value(k)));
      // Appended before SetText(), whose colour check compares the cell with this entry. The two
      // are then equal and a freshly loaded row is not marked.
      FStoredTexts.append(text);
      list->item(row, 0)->setData(kKeyIndexRole, k);
      list->item(row, 1)->setData(kKeyIndexRole, k);
      SetText(list, row, text);
    }
  }
}

// FStoredTexts is left as it was, so the rows where the file differs from the texts loaded at the
// start turn red. Nothing is written until OK.
void TZvDialogLocaleSettings::LoadMessagesFromFile(const QString& F) {
  int k = 0;
  for (int page = 0; page < kPageCount; ++page) {
    QTableWidget* list = PageList(page);
    QSignalBlocker block(list);
    for (int row = 0; row < list->rowCount(); ++row, ++k)
      SetText(list, row, ReadLCMessageFile(F, FDefaultStrings.value(k)));
  }
}

// The texts come in key order, page after page, and include those of a hidden shop page.
// WriteSiteMessagesFile() receives them without their keys, so the order must not change.
QStringList TZvDialogLocaleSettings::CurrentTexts() const {
  QStringList texts;
  for (int page = 0; page < kPageCount; ++page) {
    const QTableWidget* list = PageList(page);
    for (int row = 0; row < list->rowCount(); ++row) texts.append(list->item(row, 1)->text());
  }
  return texts;
}

bool TZvDialogLocaleSettings::SaveMessagesToFile(const QString& F) const {
  return WriteSiteMessagesFile(F, CurrentTexts());
}

void TZvDialogLocaleSettings::UpdateLabelColor(QTableWidget* list, int row) {
  QTableWidgetItem* label = list->item(row, 0);
  const QTableWidgetItem* value = list->item(row, 1);
  if (!label || !value) return;
  const int k = label->data(kKeyIndexRole).toInt();
  // An index that has no stored text yet counts as unchanged. The comparison is exact, so typing
  // the loaded text again removes the mark.
  const bool changed = k < FStoredTexts.size() && value->text() != FStoredTexts.at(k);
  // An invalid value takes the brush away instead of setting black, so the palette's colour
  // applies again. Changing the label may emit itemChanged for column 0, which ListItemChanged()
  // ignores, so the two do not call each other in a loop.
  if (changed)
    label->setForeground(QColor(255, 0, 0));
  else
    label->setData(Qt::ForegroundRole, QVariant());
}

void TZvDialogLocaleSettings::ListItemChanged(QTableWidget* list, QTableWidgetItem* item) {
  if (!item || item->column() != 1) return;
  // The file holds one line per text: a typed or pasted line break becomes a blank.
  const QString oneLine = OneLineMessage(item->text());
  if (oneLine != item->text()) {
    // Without the blocker, setText() would emit itemChanged and enter this method a second time.
    QSignalBlocker block(list);
    item->setText(oneLine);
  }
  if (FLoaded) UpdateLabelColor(list, item->row());
}

void TZvDialogLocaleSettings::btnOKClick() {
  TZvSite* site = AppServices().CurrentSite();
  const QString target = GetSiteUserMessagesFile(FLocaleLCID);
  // Without a site or a target file the click does nothing, and the window stays open.
  if (!site || target.isEmpty()) return;
  // Runs before the write, while the file still has its earlier content.
  site->GCSnapshotFile(target);
  // After a failed write the window stays open with the edits still in the tables, and the site is
  // neither marked as modified nor told to reload its texts.
  if (!SaveMessagesToFile(target)) {
    zvMessageDlg(ZvTr("The texts could not be saved to this file:") + u'\n' + QDir::toNativeSeparators(target) + u'\n' +
                     ZvTr("Check that the site's folder can be written to, then try again."),
                 mtError, mbOK);
    return;
  }
  site->SetModified(true);
  site->FML_LoadLCFiles();
  site->CartFilesDirty();
  done(mrOk);
}

// ---------------------------------------------------------------- automatic translation

QString TZvDialogLocaleSettings::MainText(int keyIndex) const {
  TZvSite* site = AppServices().CurrentSite();
  const LCID main = site ? site->GetSiteLCID() : FLocaleLCID;
  return GetLCSiteMessage(main, main, FDefaultStrings.value(keyIndex));
}

// The dialog itself stays enabled, so Escape and the close box still reach reject(), which looks
// at FTranslating to decide what they do.
void TZvDialogLocaleSettings::SetTranslating(bool on) {
  FTranslating = on;
  for (QWidget* w : std::initializer_list<QWidget*>{tabSections, dvlResetDefaults, dvlSendUsYourTranslation,
                                                    btnAutoTranslate, btnOK, btnCancel})
    w->setEnabled(!on);
}

QString TZvDialogLocaleSettings::TranslateText(const QString& text) {
  if (!FTranslator) return QString();
  // The request blocks until the service answers or its time-out: it runs on a thread of its
  // own while this window's events (the progress window's Stop among them) go on.
  QString result;
  IDVTranslator* translator = FTranslator.get();
  const QString source = FSourceLang, target = FTargetLang;
  // The texts are captured by value, but result by reference and the translator as a bare pointer.
  // Both must outlive the thread, so this method waits for it and FTranslator is reset only after
  // the run.
  std::unique_ptr<QThread> worker(QThread::create(
      [&result, translator, text, source, target] { result = translator->Translate(text, source, target); }));
  QEventLoop loop;
  // Connected before the start so that the signal cannot be missed. The loop belongs to this
  // thread, so the quit is queued, and even a request that ends before exec() still ends the loop.
  connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
  worker->start();
  loop.exec();
  // The finished signal comes slightly before the thread has really ended. Waiting makes result
  // complete and lets the QThread be destroyed, which must not happen while it runs.
  worker->wait();
  return result;
}

// Sorts an answer into three cases: Store puts it in the row, Keep leaves the row as it is, and
// Stop ends the whole run after a message. Services report failures as texts with a marker in
// front, so the markers are tested before anything can be stored.
TZvDialogLocaleSettings::TAnswer TZvDialogLocaleSettings::ExamineAnswer(const QString& result) {
  if (result.startsWith(kGoogleFailureMarker)) {
    // With a referer, a refusal concerns this text only: it is counted, the run goes on, and
    // btnAutoTranslateClick() reports the total once at the end. Without one, the run stops.
    if (!FReferer.isEmpty()) {
      ++FRunRefused;
      return TAnswer::Keep;
    }
    zvMessageDlg(ZvTr("In order to be used the Google Translation service now requires your website to be published "
                      "and identified. Please go the Zarvo \"Publish\" step to publish your website now before to "
                      "come back and use the automatic translation function."),
                 mtInformation, mbOK);
    return TAnswer::Stop;
  }
  if (result.startsWith(kBingFailureMarker)) {
    zvMessageDlg(FillFirst(ZvTr("The Microsoft Bing Translator has returned this error : %s"),
                           result.mid(kBingFailureMarker.size())),
                 mtError, mbOK);
    return TAnswer::Stop;
  }
  if (result.startsWith(kMyMemoryFailureMarker)) {
    zvMessageDlg(FillFirst(ZvTr("The MyMemory Translator has returned this error : %s"),
                           result.mid(kMyMemoryFailureMarker.size())),
                 mtError, mbOK);
    return TAnswer::Stop;
  }
  // An empty answer never wipes out a text that is already there.
  return result.isEmpty() ? TAnswer::Keep : TAnswer::Store;
}

void TZvDialogLocaleSettings::btnAutoTranslateClick() {
  if (FTranslating) return;
  QTableWidget* list = PageList(tabSections->currentIndex());
  if (!list) return;
  const int row = list->currentRow();
  // A cell of the translation column must be current, even for a run over the whole set of texts.
  // With no current cell, row and column are -1 and the click does nothing.
  if (list->currentColumn() < 1 || row < 0 || row >= list->rowCount()) return;

  const QString serviceName = ReadTranslatorServiceName(MakerOptionsFile());
  if (serviceName == QLatin1String("no")) {
    SMEMessageDlg(mtInformation,
                  ZvTr("The translation service providers (Microsoft, Google...) are not currently available. Please "
                       "retry later or contact the support service for more information.<br><br>We are sorry for the "
                       "inconvenience."));
    return;
  }
  const TDVTranslatorService service = TranslatorServiceFromName(serviceName);
  // No application id is built in: without one of the user's the service is not asked.
  if (service == TDVTranslatorService::Bing && TranslatorBingAppID().isEmpty()) {
    zvMessageDlg(ZvTr("The Microsoft Bing Translator needs an application id: set \"BingAppID\" in the "
                      "[Translator] section of the program settings, then try again."),
                 mtError, mbOK);
    return;
  }

  TZvDialogTranslateMode mode(this);
  // TranslateList() knows only the empty-or-untranslated and the all-texts choices, so this third
  // one is not offered.
  mode.rbtEmptyAndFuzzyTextOnly->hide();
  // Offers the main-language text of the current row, found through the key index stored on its
  // label.
  mode.mmoUText->setPlainText(MainText(list->item(row, 0)->data(kKeyIndexRole).toInt()));
  // Ctrl translates the selected text without asking.
  if (!AppServices().KeyboardModifiers().testFlag(Qt::ControlModifier) && mode.exec() != mrOk) return;

  TZvSite* site = AppServices().CurrentSite();
  FSourceLang = site ? site->GetSiteISO639Code() : QString();
  FTargetLang = LanguageCodeFromLCID(FLocaleLCID, QStringLiteral("en"));
  if (FSourceLang.isEmpty()) FSourceLang = FTargetLang;
  TDVTranslatorCall call;
  call.Referer = FReferer;
  call.UserIP = FUserIP;
  FTranslator = CreateTranslator(service, call);
  FRunRefused = 0;

  // Sends the text as it stands in the box, including what the user changed there, and puts the
  // answer in the row picked before. No progress window exists in this branch.
  if (mode.rbtSelText->isChecked()) {
    TDVWaitCursor wait;
    SetTranslating(true);
    const QString result = TranslateText(mode.mmoUText->toPlainText());
    SetTranslating(false);
    if (ExamineAnswer(result) == TAnswer::Store) SetText(list, row, result);
  } else {
    SetTranslating(true);
    TDVWaitCursor wait;
    auto* progress = new TZvDialogBuildProgress(this);
    FProgress = progress;
    FRunTotal = 0;
    // Rows of a hidden shop page count as well, since they are translated with the rest.
    for (int page = 0; page < kPageCount; ++page) FRunTotal += PageList(page)->rowCount();
    // FRunKey is the key index of the row in hand and runs on across the tables, so it must start
    // at 0 together with the first page. FRunPosition only drives the progress display.
    FRunKey = 0;
    FRunPosition = 0;
    progress->pgbMain->setRange(0, FRunTotal);
    progress->pgbMain->setValue(0);
    progress->setWindowTitle(ZvTr("Automatic Translation"));
    progress->imgStep->hide();
    progress->imgTranslation->show();
    progress->btnCancel->setText(ZvTr("Stop"));
    progress->lblDescription->setText(
        ZvTr("Please wait while Zarvo is translating your texts. This may take several "
             "minutes depending on the content of your website."));
    progress->show();
    const bool onlyUntranslated = mode.rbtEmptyTextOnly->isChecked(), all = mode.rbtAllTexts->isChecked();
    // A false result means a service error that would meet the other pages too. After a cancel
    // TranslateList() returns true, and the calls for the remaining pages return at once.
    for (int page = 0; page < kPageCount; ++page)
      if (!TranslateList(PageList(page), onlyUntranslated, all)) break;
    // Cleared before the deletion, so that reject() cannot reach a progress window that is gone.
    FProgress = nullptr;
    delete progress;
    SetTranslating(false);
  }
  FTranslator.reset();
  if (FRunRefused > 0)
    zvMessageDlg(
        QString::asprintf(
            ZvTr("%d texts were left untranslated: the Google Translation service refused them.").toUtf8().constData(),
            FRunRefused),
        mtInformation, mbOK);
}

// Returns false only when ExamineAnswer() asks to stop; a cancelled run gives true, like a
// finished one. Rows already translated keep their new texts in both cases.
bool TZvDialogLocaleSettings::TranslateList(QTableWidget* list, bool onlyUntranslated, bool all) {
  if (!FProgress || FProgress->FHasCancelled) return true;
  for (int row = 0; row < list->rowCount(); ++row, ++FRunKey) {
    // The label counts from 1: at FRunPosition 0 with 120 texts it reads "Translating text 1 on
    // 120", and the bar then moves to 1. Skipped rows advance both as well.
    FProgress->lblProgress->setText(
        QString::asprintf(ZvTr("Translating text %d on %d").toUtf8().constData(), FRunPosition + 1, FRunTotal));
    FProgress->pgbMain->setValue(++FRunPosition);
    // Lets a click on Stop arrive between two rows, also when rows are skipped and TranslateText()
    // runs no event loop. The flag is tested right after it.
    QApplication::processEvents();
    if (FProgress->FHasCancelled) return true;
    // The main-language text is translated, never the row's own value.
    const QString source = MainText(FRunKey);
    const QString current = list->item(row, 1)->text();
    // With the main text "Cart", a row that is empty or still reads "Cart" is sent, while "Panier"
    // is skipped. The main text is first brought to one line, because the cells hold it in that
    // form.
    if (!all && !(onlyUntranslated && (current.isEmpty() || current == OneLineMessage(source)))) continue;
    // A Stop pressed during this call does not cut the request short: its answer is still handled,
    // and the flag is seen at the next row.
    const QString result = TranslateText(source);
    switch (ExamineAnswer(result)) {
    case TAnswer::Stop: return false;
    case TAnswer::Keep: break;
    case TAnswer::Store: SetText(list, row, result); break;
    }
  }
  return true;
}

void TZvDialogLocaleSettings::dvlResetDefaultsClick() {
  const QString file = GetDefaultSiteMessagesFile(FLocaleLCID, false);
  // Looked up again at the click, since the link's visibility was settled when the window opened
  // and the file may have gone since.
  if (QFileInfo::exists(file)) {
    const QString question = ZvTr("Reload Zarvo default messages for language \"%s\"?");
    // The texts go into the tables only, so Cancel in the main window still drops them. No and
    // Cancel in this question have the same effect.
    if (zvMessageDlg(FillFirst(question, FSLanguage), mtWarning, TZvMsgButtons(mbYes | mbNo | mbCancel)) == mrYes)
      LoadMessagesFromFile(file);
    return;
  }
  zvMessageDlg(FillFirst(ZvTr("Zarvo cannot locate the default translation file for language \"%s\"."), FSLanguage) +
                   QStringLiteral("\n\n") +
                   ZvTr("Please translate the messages yourself or visit our web site to see if an update is "
                        "available for this language."),
               mtInformation, mbOK);
}

QString TZvDialogLocaleSettings::SupportMailAddress() {
  QString address = MakerOption(QStringLiteral("General"), OnlineLinkKey(5)).trimmed();
  // Removes the seven characters of "mailto:", in any case of letters. A value without "@" counts
  // as no address, and the constructor then hides the sending link.
  if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) address = address.mid(7);
  return address.contains(u'@') ? address : QString();
}

void TZvDialogLocaleSettings::dvlSendUsYourTranslationClick() {
  const QString address = SupportMailAddress();
  if (address.isEmpty()) return;
  const QString fileName = QFileInfo(GetSiteUserMessagesFile(FLocaleLCID)).fileName();
  if (fileName.isEmpty()) return;
  const QString temp = GetTempFolder() + fileName;
  // Writes the texts as they now stand in the tables, including edits not yet saved, to a
  // temporary file named like the site's own. The site's file is not touched.
  SaveMessagesToFile(temp);
  if (QFileInfo::exists(temp)) {
    TDVMAPIMail mail(this);
    mail.Subject = FSLanguage.toUpper();
    TFileVersionInfo info;
    ReadFileVersionInfo(info, QCoreApplication::applicationFilePath());
    mail.Body = fileName + QStringLiteral(" - Zarvo ") + info.FileVersion;
    mail.Attachments = {temp};
    mail.Recipients = {address};
    // Holding Ctrl while the link is opened sets this option for the mail.
    mail.EditDialog = AppServices().KeyboardModifiers().testFlag(Qt::ControlModifier);
    mail.Send();
  }
  // Reached on both paths, so the copy is removed even when no mail could be made from it.
  DeleteFileIfExists(temp);
}

void TZvDialogLocaleSettings::reject() {
  // While a translation runs, Escape and the close box stop it instead.
  if (FTranslating) {
    // FProgress is null while a single text is translated. Escape and the close box then do
    // nothing, and the window stays until the answer has come.
    if (FProgress) FProgress->btnCancelClick();
    return;
  }
  done(mrCancel);
}
