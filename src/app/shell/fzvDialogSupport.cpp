/*
 * Shows a two-page support window: a search of the online help first, then a form whose text,
 * system details and recent log lines are posted to a support script. The constructor builds both
 * pages and the replaceable functions, then FormCreate fills them from settings and language, and
 * ShowWizardPage switches between them. FHasSearch joins the pages: Next opens the form once a
 * search or a help link has set it. Sending gathers the widgets' text on the window's thread,
 * posts it in the background and reads the reply afterwards. However the window closes, FormClose
 * saves the user's address once.
 */
#include "fzvDialogSupport.h"
#include "sDVUtils.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QStorageInfo>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <memory>

#include "fzvDialogSME.h"
#include "sDVCypher.h"
#include "sDVEmailAddress.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVSysInfo.h"
#include "uzvAppServices.h"
#include "uzvBackgroundWait.h"
#include "uzvDirectories.h"
#include "uzvEventLog.h"
#include "uzvFolders.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"

namespace {

// The settings section for the recent searches, the user's address and the forum name. SupportCert
// reads its two optional values here too.
const QString kSupport = QStringLiteral("Support");

// The lower-case code is for page addresses, picture names and comparisons such as "fr".
QString Lang() { return GetUILangCode().toLower(); }
// The upper-case code builds option keys such as "FR-url" and goes into the subject line, so the
// two forms can't be swapped.
QString LANG() { return GetUILangCode().toUpper(); }


// The results browser keeps the help search pages; everything else opens in the user's
// browser.
class TSupportPage : public QWebEnginePage {
public:
  TSupportPage(QObject* parent, std::function<void(const QString&)> openUrl) : QWebEnginePage(parent), FOpen(std::move(openUrl)) {}

protected:
  // Frames inside a page load freely, since just the main frame is filtered. A main-frame address
  // must contain both "/_search" and ".html?zvtheme=no" to stay here, so SearchUrl has to keep
  // producing both parts or the results would leave the window.
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    const QString u = url.toString();
    if (!isMainFrame || (u.contains(QLatin1String("/_search")) && u.contains(QLatin1String(".html?zvtheme=no")))) return true;
    // The address handed to the browser is cut at the first double quote, which drops the quote
    // and whatever follows it.
    const qsizetype quote = u.indexOf(u'"');
    if (FOpen) FOpen(quote >= 0 ? u.left(quote) : u);
    return false;
  }
  // The engine asks for a page before it tells the address, so a short-lived page is returned just
  // to learn it. It is a child of this page, so it is destroyed with it even if no navigation ever
  // comes.
  QWebEnginePage* createWindow(WebWindowType) override {
    // The pop-up never opens: its first address goes to the user's browser.
    auto* popup = new TPopupPage(this, FOpen);
    return popup;
  }

private:
  class TPopupPage : public QWebEnginePage {
  public:
    TPopupPage(QObject* parent, std::function<void(const QString&)> openUrl) : QWebEnginePage(parent), FOpen(std::move(openUrl)) {}

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
      // deleteLater waits for the event loop, so another request may arrive before the page is
      // gone. FDone keeps that second request from opening a second browser tab.
      if (FOpen && !FDone) FOpen(url.toString());
      FDone = true;
      deleteLater();
      return false;
    }

  private:
    std::function<void(const QString&)> FOpen;
    bool FDone = false;
  };
  std::function<void(const QString&)> FOpen;
};

// Push buttons in a dialog are auto-default unless told otherwise, which lets Enter press
// whichever has the focus. Turning that off leaves the choice to ShowWizardPage, which sets the
// default button for the page on view.
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

QString FormatSize(qint64 size) {
  return FormatByteSize(size, QStringLiteral("bytes"), QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("GB"));
}

// Reads the MemTotal line, which counts in units of 1024 bytes: "MemTotal: 2048 kB" gives 2097152.
// Returns 0 when the file can't be opened or has no such line, and the report then shows a RAM
// size of zero.
qint64 TotalMemory() {
  QFile f(QStringLiteral("/proc/meminfo"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QString text = QString::fromLatin1(f.readAll());
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("MemTotal:\\s*(\\d+)\\s*kB")).match(text);
  return m.hasMatch() ? m.captured(1).toLongLong() * 1024 : 0;
}

} // namespace

// Returns a reference, so a caller can assign a function that gets each new window at the end of
// its constructor. Being a local static, the hook exists from its first use, whatever the order in
// which other globals are set up.
std::function<void(TZvDialogSupport*)>& TZvDialogSupport::CreatedHook() {
  static std::function<void(TZvDialogSupport*)> hook;
  return hook;
}

TZvDialogSupport::TZvDialogSupport(QWidget* owner) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("ZvDialogSupport"));
  setWindowTitle(ZvTrNoop("Support"));
  // 971 by 716 pixels at 144 pixels per inch.
  resize(647, 477);
  auto* root = new QVBoxLayout(this);
  pgcSupport = new QStackedWidget(this);
  pgcSupport->setObjectName(QStringLiteral("pgcSupport"));
  root->addWidget(pgcSupport, 1);

  // Step 1: the help search.
  tabSearchEngine = new QWidget;
  tabSearchEngine->setObjectName(QStringLiteral("tabSearchEngine"));
  auto* s = new QVBoxLayout(tabSearchEngine);
  Label3 = new QLabel(ZvTrNoop("1/2 - Search the online help"), tabSearchEngine);
  Label3->setObjectName(QStringLiteral("Label3"));
  // The same enlarged bold font is given to Label1 further down, so both step captions match.
  QFont big = Label3->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.3);
  Label3->setFont(big);
  s->addWidget(Label3);
  auto* queryRow = new QHBoxLayout;
  cbxSearchQuery = new QComboBox(tabSearchEngine);
  cbxSearchQuery->setObjectName(QStringLiteral("cbxSearchQuery"));
  cbxSearchQuery->setEditable(true);
  cbxSearchQuery->setMaxVisibleItems(20);
  // Enter must not add items by itself, because btnQuerySearchClick manages the list: it trims the
  // text, looks for duplicates, puts the newest entry on top and keeps at most 20.
  cbxSearchQuery->setInsertPolicy(QComboBox::NoInsert);
  cbxSearchQuery->setToolTip(ZvTrNoop("Search..."));
  btnQuerySearch = Button(tabSearchEngine, "btnQuerySearch", ZvTrNoop("Search"));
  btnOpenForumResults = Button(tabSearchEngine, "btnOpenForumResults", ZvTrNoop("Search forum"));
  queryRow->addWidget(cbxSearchQuery, 1);
  queryRow->addWidget(btnQuerySearch);
  queryRow->addWidget(btnOpenForumResults);
  s->addLayout(queryRow);
  // An empty frame for the results. LoadResults adds the web view to its layout at the first
  // search; until then it holds just the waiting text, which is hidden.
  crwPreview = new QWidget(tabSearchEngine);
  crwPreview->setObjectName(QStringLiteral("crwPreview"));
  auto* crwLayout = new QVBoxLayout(crwPreview);
  crwLayout->setContentsMargins(0, 0, 0, 0);
  pnlHideBrowser = new QLabel(ZvTrNoop("Search in progress, please wait..."), crwPreview);
  pnlHideBrowser->setObjectName(QStringLiteral("pnlHideBrowser"));
  pnlHideBrowser->setAlignment(Qt::AlignCenter);
  pnlHideBrowser->hide();
  crwLayout->addWidget(pnlHideBrowser);
  s->addWidget(crwPreview, 1);
  htmInstallHlp = new TDVHtmlLabel(tabSearchEngine);
  htmInstallHlp->setObjectName(QStringLiteral("htmInstallHlp"));
  htmInstallHlp->SetMarkup(ZvTr("Frequently asked questions: <a:install>installing Zarvo</a>, <a:host_advice>choosing a web "
                                "host</a>, <a:publish_issue>problems while publishing</a>"));
  s->addWidget(htmInstallHlp);
  auto* mediaRow = new QHBoxLayout;
  PngSpeedButton1 = Button(tabSearchEngine, "PngSpeedButton1", ZvTrNoop("Video tutorials on Zarvo's YouTube Channel"));
  btnWA = Button(tabSearchEngine, "btnWA", ZvTrNoop("Follow Zarvo on WhatsApp"));
  imgWAQRCode = new QLabel(tabSearchEngine);
  imgWAQRCode->setObjectName(QStringLiteral("imgWAQRCode"));
  imgWAQRCode->setFixedSize(93, 93);
  imgWAQRCode->setScaledContents(true);
  imgWAQRCode->setCursor(Qt::PointingHandCursor);
  lblWAScanMe = new QLabel(ZvTrNoop("Scan me with your phone!"), tabSearchEngine);
  lblWAScanMe->setObjectName(QStringLiteral("lblWAScanMe"));
  mediaRow->addWidget(PngSpeedButton1);
  mediaRow->addWidget(btnWA);
  mediaRow->addStretch();
  mediaRow->addWidget(lblWAScanMe);
  mediaRow->addWidget(imgWAQRCode);
  s->addLayout(mediaRow);
  pgcSupport->addWidget(tabSearchEngine);

  // Step 2: the request form.
  tabSupportForm = new QWidget;
  tabSupportForm->setObjectName(QStringLiteral("tabSupportForm"));
  auto* f = new QVBoxLayout(tabSupportForm);
  Label1 = new QLabel(ZvTrNoop("2/2 - Support form"), tabSupportForm);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(big);
  f->addWidget(Label1);
  auto* grid = new QGridLayout;
  auto* lblEmail = new QLabel(ZvTrNoop("Your email"), tabSupportForm);
  lblEmail->setObjectName(QStringLiteral("lblUserEmail"));
  edtUserEmail = new QLineEdit(tabSupportForm);
  edtUserEmail->setObjectName(QStringLiteral("edtUserEmail"));
  auto* lblConfirm = new QLabel(ZvTrNoop("Confirm your email"), tabSupportForm);
  lblConfirm->setObjectName(QStringLiteral("lblUserEmailConfirm"));
  edtUserEmailConfirm = new QLineEdit(tabSupportForm);
  edtUserEmailConfirm->setObjectName(QStringLiteral("edtUserEmailConfirm"));
  edtUserEmailConfirm->setToolTip(ZvTrNoop("Confirm your email"));
  grid->addWidget(lblEmail, 0, 0);
  grid->addWidget(edtUserEmail, 1, 0);
  grid->addWidget(lblConfirm, 0, 1);
  grid->addWidget(edtUserEmailConfirm, 1, 1);
  f->addLayout(grid);
  pnlUserForumInfo = new QWidget(tabSupportForm);
  pnlUserForumInfo->setObjectName(QStringLiteral("pnlUserForumInfo"));
  auto* forum = new QHBoxLayout(pnlUserForumInfo);
  forum->setContentsMargins(0, 0, 0, 0);
  edtUserForumId = new QLineEdit(pnlUserForumInfo);
  edtUserForumId->setObjectName(QStringLiteral("edtUserForumId"));
  edtUserForumId->setMaxLength(30);
  dvlForumSubscribeInfo = new TDVHtmlLabel(pnlUserForumInfo);
  dvlForumSubscribeInfo->setObjectName(QStringLiteral("dvlForumSubscribeInfo"));
  // FORUM_URL is a placeholder that FormCreate swaps for the real address. It looks for the whole
  // string "FORUM_URL/index.php?action=register", so a translation has to keep it unchanged.
  // Without a forum the panel is hidden and the placeholder is never seen.
  dvlForumSubscribeInfo->SetMarkup(
      ZvTr("Your user name on the <a:FORUM_URL/index.php?action=register>forum</a> (optional)"));
  forum->addWidget(dvlForumSubscribeInfo);
  forum->addWidget(edtUserForumId, 1);
  f->addWidget(pnlUserForumInfo);
  pnlAffiliate = new QWidget(tabSupportForm);
  pnlAffiliate->setObjectName(QStringLiteral("pnlAffiliate"));
  auto* aff = new QHBoxLayout(pnlAffiliate);
  aff->setContentsMargins(0, 0, 0, 0);
  auto* lblAffiliate = new QLabel(ZvTrNoop("Are you a Zarvo affiliate?"), pnlAffiliate);
  lblAffiliate->setObjectName(QStringLiteral("lblAffiliate"));
  // The two buttons exclude each other because they share a parent. Neither starts checked, which
  // lets btnSendClick tell "not answered" from "No".
  rbtAlreadyAffiliate = new QRadioButton(ZvTrNoop("Yes"), pnlAffiliate);
  rbtAlreadyAffiliate->setObjectName(QStringLiteral("rbtAlreadyAffiliate"));
  rbtNotAffiliate = new QRadioButton(ZvTrNoop("No"), pnlAffiliate);
  rbtNotAffiliate->setObjectName(QStringLiteral("rbtNotAffiliate"));
  dvlAffiliateLink = NewLinkLabel(pnlAffiliate, "dvlAffiliateLink", ZvTrNoop("Join the \"Affiliate program\""));
  aff->addWidget(lblAffiliate);
  aff->addWidget(rbtAlreadyAffiliate);
  aff->addSpacing(8);
  aff->addWidget(rbtNotAffiliate);
  aff->addSpacing(8);
  aff->addWidget(dvlAffiliateLink);
  aff->addStretch();
  f->addWidget(pnlAffiliate);
  pnlMsgContent = new QWidget(tabSupportForm);
  pnlMsgContent->setObjectName(QStringLiteral("pnlMsgContent"));
  auto* msg = new QVBoxLayout(pnlMsgContent);
  msg->setContentsMargins(0, 0, 0, 0);
  auto* lblSubject = new QLabel(ZvTrNoop("Subject of your request"), pnlMsgContent);
  lblSubject->setObjectName(QStringLiteral("lblSubject"));
  edtSubject = new QLineEdit(pnlMsgContent);
  edtSubject->setObjectName(QStringLiteral("edtSubject"));
  edtSubject->setMaxLength(80);
  auto* lblDetails = new QLabel(ZvTrNoop("Details (when, where, how does the problem occurs)"), pnlMsgContent);
  lblDetails->setObjectName(QStringLiteral("lblIssueDetails"));
  lblEnglishSupportOnly = new QLabel(
      ZvTrNoop("All answers from our technical support will be in ENGLISH only. In order to assist you thank to write your "
               "message in ENGLISH."),
      pnlMsgContent);
  lblEnglishSupportOnly->setObjectName(QStringLiteral("lblEnglishSupportOnly"));
  lblEnglishSupportOnly->setWordWrap(true);
  lblEnglishSupportOnly->hide();
  mmoIssueDetails = new QPlainTextEdit(pnlMsgContent);
  mmoIssueDetails->setObjectName(QStringLiteral("mmoIssueDetails"));
  // At most 2000 characters.
  connect(mmoIssueDetails, &QPlainTextEdit::textChanged, this, [this] {
    const QString t = mmoIssueDetails->toPlainText();
    if (t.size() <= 2000) return;
    const QSignalBlocker block(mmoIssueDetails);
    mmoIssueDetails->setPlainText(t.left(2000));
    mmoIssueDetails->moveCursor(QTextCursor::End);
  });
  msg->addWidget(lblSubject);
  msg->addWidget(edtSubject);
  msg->addWidget(lblDetails);
  msg->addWidget(lblEnglishSupportOnly);
  msg->addWidget(mmoIssueDetails, 1);
  f->addWidget(pnlMsgContent, 1);
  DVLabel1 = NewLinkLabel(tabSupportForm, "DVLabel1", ZvTrNoop("Open online help in your browser"));
  f->addWidget(DVLabel1);
  // The list stays hidden and is set by ShowSupportDialog. Its seven entries have indexes 0 to 6,
  // the range used there for clamping, and index 4 is the publishing problem that skips the search
  // page. Adding or moving entries means changing that function too.
  cbxIssueType = new QComboBox(tabSupportForm);
  cbxIssueType->setObjectName(QStringLiteral("cbxIssueType"));
  for (const char* t : {ZvTrNoop("An unexpected error"), ZvTrNoop("A problem with the theme"), ZvTrNoop("A problem with topics"),
                        ZvTrNoop("A problem with backup / restore"), ZvTrNoop("A problem while publishing your site"),
                        ZvTrNoop("Some requirements for next releases"), ZvTrNoop("Other...")})
    cbxIssueType->addItem(ZvTr(t));
  cbxIssueType->hide();
  pgcSupport->addWidget(tabSupportForm);

  auto* buttons = new QHBoxLayout;
  dvlOnlineHelp = NewLinkLabel(this, "dvlOnlineHelp", ZvTrNoop("Open online help in your browser"));
  btnPrevious = Button(this, "btnPrevious", ZvTrNoop("< Back"));
  btnNext = Button(this, "btnNext", ZvTrNoop("Next >"));
  btnSend = Button(this, "btnSend", ZvTrNoop("Send"));
  btnCancel = Button(this, "btnCancel", ZvTrNoop("Cancel"));
  // Beside the buttons on the search page; the form has its own link (DVLabel1).
  buttons->addWidget(dvlOnlineHelp);
  buttons->addStretch();
  for (QPushButton* b : {btnPrevious, btnNext, btnSend, btnCancel}) buttons->addWidget(b);
  root->addLayout(buttons);
  btnPrevious->hide();
  btnSend->hide();

  // Opening addresses, loading results, posting and beeping go through function members, which
  // code holding the window, such as the CreatedHook function, can replace. Callers test them
  // first, so an empty one is skipped.
  FOpenUrl = [](const QString& url) { ShellOpenWebAddress(url); };
  FLoadResults = [this](const QString& url) { LoadResults(url); };
  // This runs on a background thread, so it captures nothing from the window and must not touch
  // widgets. A network failure is returned in Error, and the script's answer in Text.
  FPost = [](const QString& url, const QByteArray& body, TDVHttpAbort* abort) {
    TPostReply reply;
    reply.Text = HttpPostForm(url, body, 30000, &reply.Error, abort);
    return reply;
  };
  FBeep = [] { QApplication::beep(); };

  connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
  connect(btnPrevious, &QPushButton::clicked, this, [this] { btnPreviousClick(); });
  connect(btnQuerySearch, &QPushButton::clicked, this, [this] { btnQuerySearchClick(); });
  connect(btnOpenForumResults, &QPushButton::clicked, this, [this] { btnOpenForumResultsClick(); });
  connect(btnSend, &QPushButton::clicked, this, [this] { btnSendClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(htmInstallHlp, &QLabel::linkActivated, this, [this](const QString& target) { htmInstallHlpAnchorClick(target); });
  connect(dvlOnlineHelp, &TDVLabel::clicked, this, [this] { dvlOnlineHelpClick(); });
  connect(DVLabel1, &TDVLabel::clicked, this, [this] { dvlOnlineHelpClick(); });
  connect(PngSpeedButton1, &QPushButton::clicked, this, [this] { PngSpeedButton1Click(); });
  connect(btnWA, &QPushButton::clicked, this, [this] { btnWAClick(); });
  connect(dvlAffiliateLink, &TDVLabel::clicked, this, [this] { dvlAffiliateLinkClick(); });
  // A plain QLabel has no clicked signal, so clicks on the picture are caught in eventFilter.
  imgWAQRCode->installEventFilter(this);
  FormCreated();
  // FormCreate edits captions that the widgets already hold, so it has to run after they are
  // built. The hook comes last and sees the window filled in.
  FormCreate();
  if (CreatedHook()) CreatedHook()(this);
}

TZvDialogSupport::~TZvDialogSupport() = default;

void TZvDialogSupport::FormCreate() {
  FCrmCreated = false;
  // The step word ("Step " in English) in front of the two step captions.
  const QString step = ZvTr("Step 1/5 - Host selection");
  const qsizetype one = step.indexOf(u'1');
  const QString word = one >= 0 ? step.left(one) : QString();
  Label3->setText(word + Label3->text());
  Label1->setText(word + Label1->text());
  // The affiliate question, only with an https address.
  const QString lang = Lang();
  // The address is looked up in three stages: the maker's option, then the settings file, then a
  // page below the maker's site.
  FAffiliateUrl = MakerOption(kGeneralSection, QStringLiteral("AffiliateHelp"),
                              SettingsIni().ReadString(kGeneralSection, QStringLiteral("MakerAffiliatePage"),
                                                       MakerSiteBase() + QStringLiteral("/XX/affiliate-program.html")));
  if (!FAffiliateUrl.left(8).toLower().startsWith(QLatin1String("https://"))) FAffiliateUrl.clear();
  else
    FAffiliateUrl.replace(QLatin1String("XX"), lang == QLatin1String("fr") ? QStringLiteral("fr") : QStringLiteral("en"))
        .replace(QLatin1String("xx"), lang);
  pnlAffiliate->setVisible(!FAffiliateUrl.isEmpty());
  dvlAffiliateLink->setText(dvlAffiliateLink->text().remove(u'"'));
  // The forum of the interface language.
  FForumUrl = MakerOption(QStringLiteral("Forum"), LANG() + QStringLiteral("-url"));
  // The forum needs both a positive number in the option and an address. Text that isn't a number
  // converts to 0 and so turns the forum off.
  FUseForum = MakerOption(QStringLiteral("Forum"), LANG() + QStringLiteral("-activated"), QStringLiteral("0")).toInt() > 0 &&
              !FForumUrl.isEmpty();
  if (FUseForum) {
    // Works on a copy without trailing slashes, so "forum/" gives "forum/index.php" and not
    // "forum//index.php". FForumUrl keeps its own ending, to which btnOpenForumResultsClick
    // appends the query.
    QString forum = FForumUrl;
    while (forum.endsWith(u'/') || forum.endsWith(u'\\')) forum.chop(1);
    dvlForumSubscribeInfo->SetMarkup(
        dvlForumSubscribeInfo->Markup().replace(QLatin1String("FORUM_URL/index.php?action=register"),
                                                forum + QStringLiteral("/index.php?action=register")));
    edtUserForumId->setText(SettingsIni().ReadString(kSupport, QStringLiteral("UserForumId"), QString()));
  } else {
    btnOpenForumResults->hide();
    pnlUserForumInfo->hide();
  }
  FHasSearch = false;
  // The bound of 20 is the same as the cap in btnQuerySearchClick, which writes these keys. Empty
  // entries are skipped, so gaps in the stored numbers do no harm.
  for (int n = 0; n < 20; ++n) {
    const QString q = SettingsIni().ReadString(kSupport, QStringLiteral("MRS_%1").arg(n), QString());
    if (!q.isEmpty()) cbxSearchQuery->addItem(q);
  }
  // Adding the first item to an empty combo box selects it, so the selection and the text are
  // cleared to start with an empty query.
  cbxSearchQuery->setCurrentIndex(-1);
  cbxSearchQuery->setEditText(QString());
  // The confirmation field stays empty on purpose of the check in btnSendClick: a remembered
  // address still has to be typed once more before sending.
  edtUserEmail->setText(SettingsIni().ReadString(kSupport, QStringLiteral("UserEMail"), QString()));
  if (lang != QLatin1String("en") && lang != QLatin1String("fr")) {
    lblEnglishSupportOnly->setStyleSheet(QStringLiteral("color: red;"));
    lblEnglishSupportOnly->show();
  }
  const QPixmap qr(UIDir() + QStringLiteral("images/wa-qrcode-") +
                   (lang == QLatin1String("fr") ? QStringLiteral("fr") : QStringLiteral("en")) + QStringLiteral(".png"));
  // A missing or unreadable picture gives a null pixmap. The label is then left blank but still
  // reacts to clicks.
  if (!qr.isNull()) imgWAQRCode->setPixmap(qr);
  // The text stands to the left of the picture, so the exclamation mark becomes an arrow towards
  // it: "Scan me with your phone!" turns into "Scan me with your phone →". The inverted mark that
  // opens a Spanish sentence is removed.
  lblWAScanMe->setText(lblWAScanMe->text().remove(QStringLiteral("¡")).replace(u'!', QStringLiteral(" →")));
  ShowWizardPage(0);
}

// Page 0 is the search and any other number is the form. The stacked widget, the visible buttons
// and the default button change together here, so code that switches pages should call this and
// not the stack directly.
void TZvDialogSupport::ShowWizardPage(int page) {
  if (page == 0) {
    pgcSupport->setCurrentWidget(tabSearchEngine);
    btnNext->show();
    btnPrevious->hide();
    btnSend->hide();
    // Enter in the query field now starts the search.
    btnQuerySearch->setDefault(true);
    dvlOnlineHelp->show();
    cbxSearchQuery->setFocus();
  } else {
    pgcSupport->setCurrentWidget(tabSupportForm);
    dvlOnlineHelp->hide();
    btnNext->hide();
    btnPrevious->show();
    btnSend->show();
    // The default moves to Send, so that Enter in a one-line field of the form doesn't run a
    // search on the hidden page.
    btnQuerySearch->setDefault(false);
    btnSend->setDefault(true);
  }
}

// FHasSearch is set by a help search, a forum search, a question link or the online help link. The
// video and messenger buttons don't set it, so using just those still brings up the message.
void TZvDialogSupport::btnNextClick() {
  if (pgcSupport->currentWidget() != tabSearchEngine) return ShowWizardPage(0);
  if (FHasSearch) return ShowWizardPage(1);
  if (FBeep) FBeep();
  zvMessageDlg(ZvTr("Please proceed to at least one search before to go to the next step."), mtInformation, mbOK);
}

void TZvDialogSupport::btnPreviousClick() { ShowWizardPage(0); }

QString TZvDialogSupport::SearchUrl(const QString& query) {
  QString q = query;
  // The percent sign is replaced before the apostrophe is turned into %27; the other way round,
  // the new percent sign would itself become a plus. For example, don't "save" becomes
  // don%27t++save+.
  for (QChar c : {u'"', u' ', u'%', u'&', u'?'}) q.replace(c, u'+');
  q.replace(u'\'', QStringLiteral("%27"));
  return GetOnlineURL(2) + QStringLiteral("/_search.html?zvtheme=no&req=") + q;
}

void TZvDialogSupport::btnQuerySearchClick() {
  TDVWaitCursor wait;
  const QString query = cbxSearchQuery->currentText().trimmed();
  if (query.isEmpty()) {
    if (FBeep) FBeep();
    cbxSearchQuery->setFocus();
    return;
  }
  // MatchFixedString ignores case by default, so "Backup" and "backup" count as the same query.
  const int at = cbxSearchQuery->findText(query, Qt::MatchFixedString);
  if (at < 0) {
    cbxSearchQuery->insertItem(0, query);
    while (cbxSearchQuery->count() > 20) cbxSearchQuery->removeItem(cbxSearchQuery->count() - 1);
    // Inserting at the top shifts the other entries, so the whole list is written again under its
    // new numbers and not just the new query.
    for (int i = 0; i < cbxSearchQuery->count(); ++i)
      SettingsIni().WriteString(kSupport, QStringLiteral("MRS_%1").arg(i), cbxSearchQuery->itemText(i));
    cbxSearchQuery->setCurrentIndex(0);
  } else if (at > 0) {
    // A known query moves to the top with its stored spelling: typing "backup" when "Backup" is
    // fourth puts "Backup" first and shows it in the field, while the search itself uses the text
    // as typed. At index 0 there is nothing to move.
    const QString item = cbxSearchQuery->itemText(at);
    cbxSearchQuery->removeItem(at);
    cbxSearchQuery->insertItem(0, item);
    cbxSearchQuery->setCurrentIndex(0);
  }
  // The waiting text takes the place of the old results until loadFinished hides it again.
  pnlHideBrowser->show();
  if (crmPreview) crmPreview->hide();
  if (FLoadResults) FLoadResults(SearchUrl(query));
  // Starting a search is enough to unlock the form; whether the page loads or finds anything isn't
  // looked at.
  FHasSearch = true;
}

// The view is created at the first search and reused afterwards, so a window closed without a
// search never starts one. Other methods must therefore test crmPreview before using it.
void TZvDialogSupport::LoadResults(const QString& url) {
  if (!crmPreview) {
    crmPreview = new QWebEngineView(crwPreview);
    crmPreview->setObjectName(QStringLiteral("crmPreview"));
    // The page is a child of the view and is destroyed with it. The function reads FOpenUrl when a
    // link is followed, not now, so a later replacement is respected.
    crmPreview->setPage(new TSupportPage(crmPreview, [this](const QString& u) {
      if (FOpenUrl) FOpenUrl(u);
    }));
    crmPreview->setContextMenuPolicy(Qt::NoContextMenu);
    crmPreview->hide();
    crwPreview->layout()->addWidget(crmPreview);
    // The waiting text goes away on success and failure alike. After a failed load the view stays
    // hidden and the area is empty.
    connect(crmPreview, &QWebEngineView::loadFinished, this, [this](bool ok) {
      pnlHideBrowser->hide();
      if (crmPreview) crmPreview->setVisible(ok);
    });
    FCrmCreated = true;
  }
  crmPreview->load(QUrl(url));
}

void TZvDialogSupport::btnOpenForumResultsClick() {
  const QString query = cbxSearchQuery->currentText().trimmed();
  // Just the first word is passed on: "theme colours" searches for "theme". An empty field gives
  // an empty word and still opens the forum.
  const QString word = query.section(u' ', 0, 0);
  if (FOpenUrl) FOpenUrl(FForumUrl + QStringLiteral("?q=") + word);
  FHasSearch = true;
}

void TZvDialogSupport::htmInstallHlpAnchorClick(const QString& target) {
  // An unknown target falls back to 6, the same page number that dvlOnlineHelpClick opens.
  int n = 6;
  if (target == QLatin1String("install")) n = 8;
  else if (target == QLatin1String("host_advice")) n = 7;
  else if (target == QLatin1String("publish_issue")) n = 21;
  if (FOpenUrl) FOpenUrl(GetOnlineURL(n));
  FHasSearch = true;
}

void TZvDialogSupport::dvlOnlineHelpClick() {
  if (FOpenUrl) FOpenUrl(GetOnlineURL(6));
  FHasSearch = true;
}

void TZvDialogSupport::PngSpeedButton1Click() {
  const QString url = MakerLanguageOption(QStringLiteral("YouTubeChannel"),
                                          SettingsIni().ReadString(kGeneralSection, QStringLiteral("MakerVideoChannel"),
                                                                   QStringLiteral("https://www.youtube.com/@zarvo")));
  if (FOpenUrl) FOpenUrl(url);
}

void TZvDialogSupport::btnWAClick() {
  const QString url = MakerLanguageOption(
      QStringLiteral("ZarvoWhatsAppHelp"),
      SettingsIni().ReadString(kGeneralSection, QStringLiteral("MakerMessengerPage"),
                               MakerSiteBase() + QStringLiteral("/en/zarvo-whatsapp-channel.html")));
  if (FOpenUrl) FOpenUrl(url);
}

void TZvDialogSupport::dvlAffiliateLinkClick() {
  if (!FAffiliateUrl.isEmpty() && FOpenUrl) FOpenUrl(FAffiliateUrl);
}

QString TZvDialogSupport::SupportScriptUrl() {
  return SettingsIni().ReadString(kGeneralSection, QStringLiteral("SupportScriptUrl"),
                                  MakerSiteBase() + QStringLiteral("/scripts/zarvo/zvsupport.php"));
}

// The value depends on the exact spelling of the address, so FormBody passes in the same trimmed,
// lower-case text that it sends as "from". The two outer parts come from settings, with built-in
// values as fallback.
QString TZvDialogSupport::SupportCert(const QString& from) {
  const QString salt1 = SettingsIni().ReadString(kSupport, QStringLiteral("CertSalt1"), QStringLiteral("wopaHUmxqirNbvcYLtk"));
  const QString salt2 = SettingsIni().ReadString(kSupport, QStringLiteral("CertSalt2"), QStringLiteral("MKWPGyonutBHVXJmiqob"));
  return MD5Hex(salt1 + from + salt2);
}

// Returns at most count lines from the end of the log. With 12 lines and a final line break, the
// split gives 13 pieces; the empty last one is dropped and, for a count of 10, the list starts at
// index 2. An empty text gives an empty list.
QStringList TZvDialogSupport::LogTail(const QString& logText, int count) {
  QString text = logText;
  text.replace(kCrLf, QStringLiteral("\n"));
  QStringList lines = text.split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  lines = lines.mid(std::max<qsizetype>(0, lines.size() - count));
  for (QString& line : lines) {
    for (QChar c : line)
      if ((c.unicode() < 32 && c != u'\n' && c != u'\r') || c.unicode() == 127) {
        // One control character replaces the whole line, and a tab counts as one. The break is
        // needed: the loop walks through the old string, which this assignment has just replaced.
        line = QStringLiteral("[STRING WITH INVALID CHARS]");
        break;
      }
  }
  return lines;
}

// Gives, for instance, "ZARVO FR.1.2 (Wine) (portable) - My subject". The version is read from the
// program file, and ZvVersionString steps in when that file carries none.
QString TZvDialogSupport::SubjectLine() const {
  TFileVersionInfo info;
  ReadFileVersionInfo(info, QCoreApplication::applicationFilePath());
  const QString version = info.FileVersion.isEmpty() ? ZvVersionString() : info.FileVersion;
  return QStringLiteral("ZARVO ") + LANG() + u'.' + version + (IsWine() ? QStringLiteral(" (Wine)") : QString()) +
         (IsPortable() ? QStringLiteral(" (portable)") : QString()) + QStringLiteral(" - ") + edtSubject->text().trimmed();
}

// Joins the user's text, the system details, the forum and affiliate answers, the log tail and the
// site's PHP information, with "--" lines between the parts. It reads widgets, so it has to run on
// the window's thread.
QString TZvDialogSupport::BodyText() const {
  QString body = kCrLf;
  body += QStringLiteral("--") + kCrLf;
  QString details = mmoIssueDetails->toPlainText();
  QStringList lines = details.split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (const QString& line : lines) body += line + kCrLf;
  body += kCrLf;
  body += QStringLiteral("--") + kCrLf + GetSupportSystemInfo() + kCrLf;
  body += QStringLiteral("FORUMID=") + edtUserForumId->text() + kCrLf;
  if (!FAffiliateUrl.isEmpty())
    body += QStringLiteral("Affiliate=") +
            (rbtAlreadyAffiliate->isChecked() ? QStringLiteral("1") : QStringLiteral("0")) + kCrLf;
  body += QStringLiteral("--") + kCrLf;
  QString log;
  QFile logFile(EventLogFileName());
  // A log that can't be opened leaves the text empty, and the message goes out without log lines.
  if (logFile.open(QIODevice::ReadOnly)) log = QString::fromUtf8(logFile.readAll());
  for (const QString& line : LogTail(log, 10)) body += line + kCrLf;
  // Without an open site, or with an empty or missing phpinfo.log, this part and its separator are
  // left out.
  if (const TZvSite* site = AppServices().CurrentSite()) {
    QFile php(site->DirData() + QStringLiteral("phpinfo.log"));
    if (php.open(QIODevice::ReadOnly)) {
      const QString text = QString::fromUtf8(php.readAll());
      if (!text.isEmpty()) body += QStringLiteral("--") + kCrLf + text + kCrLf;
    }
  }
  // The parts were joined with CR LF and the files may contain more; removing the CRs at the end
  // leaves a single LF as line break throughout.
  body.remove(u'\r');
  return body;
}

// Subject and body hold free text, so they are encoded; otherwise an "&" typed by the user would
// end the field early. The cert is plain hexadecimal and needs no encoding.
QString TZvDialogSupport::FormBody() const {
  const QString from = edtUserEmail->text().trimmed().toLower();
  return QStringLiteral("u=1&from=") + UrlEncodeUTF8(from) + QStringLiteral("&subject=") + UrlEncodeUTF8(SubjectLine()) +
         QStringLiteral("&body=") + UrlEncodeUTF8(BodyText()) + QStringLiteral("&cert=") + SupportCert(from);
}

// The result is the same in each case; btnSendClick casts it away so that it can show the message
// and leave in one statement.
bool TZvDialogSupport::Refuse(const QString& text) {
  if (FBeep) FBeep();
  zvMessageDlg(text, mtInformation, mbOK);
  return false;
}

void TZvDialogSupport::btnSendClick() {
  const QString from = edtUserEmail->text().trimmed();
  if (!IsValidEmailAddress(from)) return (void)Refuse(ZvTr("Please enter a valid email address"));
  // The fields are compared exactly as typed, so a difference in case or a trailing space in one
  // of them is refused, although the address itself was checked after trimming.
  if (edtUserEmail->text() != edtUserEmailConfirm->text())
    return (void)Refuse(ZvTr("The confirmation field of your email is incorrect, please VERIFY your email address"));
  if (!FAffiliateUrl.isEmpty() && !rbtAlreadyAffiliate->isChecked() && !rbtNotAffiliate->isChecked()) {
    // Builds the message from two existing translations: the prompt loses its colon, and the
    // question follows in quotes on a new line.
    QString prompt = ZvTr("Please enter a valid value for:");
    prompt.remove(u':');
    return (void)Refuse(prompt.trimmed() + QStringLiteral("\n\"") + ZvTr("Are you a Zarvo affiliate?") + u'"');
  }
  if (edtSubject->text().trimmed().isEmpty()) return (void)Refuse(ZvTr("Please enter the subject of your request"));
  const QString details = mmoIssueDetails->toPlainText().trimmed();
  if (details.isEmpty())
    return (void)Refuse(ZvTr("Please, enter a detailed description of your issue or suggestion before sending your request."));
  // ShowSupportDialog puts this marker above a preset text. Both places must use the same source
  // string, so that they get the same translation and an untouched marker is recognised in any
  // language.
  if (details.contains(ZvTr("[Describe your issue here]")))
    return (void)Refuse(ZvTr("Please, in order for us to better help you, replace the text \"[Describe your issue here]\" with "
                             "a detailed description of your issue (where and how it occurs...)."));
  // Sent off the window's thread: the window goes on, and after a moment a progress window
  // offers Stop, which ends the exchange and leaves the form as it is for another try.
  auto abort = std::make_shared<TDVHttpAbort>();
  auto reply = std::make_shared<TPostReply>();
  const auto post = FPost;
  const QString url = SupportScriptUrl();
  const QByteArray body = FormBody().toLatin1();
  if (!ZvRunWithoutBlocking(this, ZvTr("Sending the message..."), [post, url, body, abort, reply] {
        try {
          if (post) *reply = post(url, body, abort.get());
        } catch (...) {
          // An exception must not leave the background work. Any text but "OK" counts as a
          // failure, so "KO" leads to the error message below, which quotes it since Error is
          // empty.
          reply->Text = QStringLiteral("KO");
        }
      })) {
    // The reply isn't read on this path, because the work may still be writing to it. Returning
    // without accept keeps the window and its text.
    abort->Abort();
    AppServices().Log(QStringLiteral("The support message's wait was stopped by the user"));
    return;
  }
  // The answer must be exactly "OK"; even an added line break makes it a failure.
  if (reply->Text == QLatin1String("OK")) {
    if (FBeep) FBeep();
    zvMessageDlg(ZvTr("Your message has been sent successfully."), mtInformation, mbOK);
  } else {
    if (FBeep) FBeep();
    // The sentence ends in "available at " because the maker's home page is appended when the
    // message is shown.
    QString text = ZvTr("For unexplained reasons, Zarvo hasn't been able to send your message to our customer service. Please "
                        "check if your computer is connected to the Internet and check if your firewall allows Zarvo to "
                        "access to the Internet. If the problem persists, use the online contact form available at ");
    text.replace(QLatin1String("http:"), QLatin1String("https:"));
    // What went wrong: the exchange's failure, else what the script answered instead of "OK".
    QString why;
    if (!reply->Error.isEmpty())
      why = ZvTr("Network error") + QStringLiteral(" : ") + reply->Error;
    else
      why = ZvTr("The support server answered:") + QStringLiteral(" \"") + reply->Text.left(300) + u'"';
    AppServices().Log(QStringLiteral("The support message was not sent: ") + why);
    zvMessageDlg(text + MakerHomePage() + QStringLiteral("\n\n") + why, mtError, mbOK);
  }
  // Reached after success and failure alike: the window closes through done, which saves the
  // address.
  accept();
}

// Both closeEvent and done call this, and closing a dialog by its frame normally leads to both, so
// FClosed lets just the first call write. It runs after Cancel as well as after sending.
void TZvDialogSupport::FormClose() {
  if (FClosed) return;
  FClosed = true;
  SettingsIni().WriteString(kSupport, QStringLiteral("UserEMail"), edtUserEmail->text());
  // When the forum isn't in use the field was never filled, and writing it would erase the name
  // stored while using another language.
  if (FUseForum) SettingsIni().WriteString(kSupport, QStringLiteral("UserForumId"), edtUserForumId->text().trimmed());
}

void TZvDialogSupport::closeEvent(QCloseEvent* event) {
  FormClose();
  TZvCustomForm::closeEvent(event);
}

// The event is passed on after the click is handled, so the label still gets its normal treatment.
bool TZvDialogSupport::eventFilter(QObject* watched, QEvent* event) {
  // The QR picture is a second messenger button.
  if (watched == imgWAQRCode && event->type() == QEvent::MouseButtonRelease) btnWAClick();
  return TZvCustomForm::eventFilter(watched, event);
}

// accept and reject both end here, which makes it the common place for saving and for stopping a
// page that is still loading.
void TZvDialogSupport::done(int r) {
  FormClose();
  // The results browser goes with the window.
  if (crmPreview) crmPreview->stop();
  TZvCustomForm::done(r);
}

// Runs the window modally and returns when it closes. A publishing problem (type 4) goes straight
// to the form with Back hidden, so that case skips the search requirement; other types start at
// the search.
void ShowSupportDialog(QWidget* owner, const QStringList& extraFiles, int issueType, const QString& text) {
  TZvDialogSupport dlg(owner);
  // Numbers outside the list are pulled to its ends: -1 becomes 0 and 9 becomes 6.
  dlg.cbxIssueType->setCurrentIndex(std::clamp(issueType, 0, 6));
  if (!text.isEmpty()) dlg.mmoIssueDetails->setPlainText(ZvTr("[Describe your issue here]") + QStringLiteral("\n\n") + text);
  dlg.FAdditionalAttachment = extraFiles;
  if (issueType == 4) {
    dlg.ShowWizardPage(1);
    dlg.btnPrevious->hide();
  } else {
    dlg.ShowWizardPage(0);
  }
  dlg.exec();
}

// Builds the text block that BodyText inserts. The first lines describe the computer; the site
// lines after "--" are added when a site is open.
QString GetSupportSystemInfo() {
  QStringList lines;
  QString locale = QLocale::system().name();
  // Norwegian is reported under its newer code, so "no_NO" becomes "nb_NO".
  if (locale.startsWith(QLatin1String("no"))) locale.replace(0, 2, QStringLiteral("nb"));
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no screen the size is an invalid QSize, which prints as -1x-1 with a depth of 0.
  const QSize size = screen ? screen->size() : QSize();
  lines << (IsWine() ? QStringLiteral("Wine/") : QString()) + GetWindowsVersionText() + QStringLiteral(" (") + locale +
               QStringLiteral(", ") + QString::number(size.width()) + u'x' + QString::number(size.height()) + u':' +
               QString::number(screen ? screen->depth() : 0) + u')';
  // The free space of the home folder's drive stands for that of drive C.
  const QStorageInfo home(QDir::homePath());
  lines << GetProcessorName() + QStringLiteral(" (RAM=") + FormatSize(TotalMemory()) + QStringLiteral(" / C=") +
               FormatSize(home.bytesAvailable()) + u')';
  // The program that opens .htm files stands for the user's browser.
  TFileVersionInfo browser;
  GetAssociatedProgramInfo(browser, QStringLiteral(".htm"));
  lines << QFileInfo(browser.Filename).fileName() + QStringLiteral(" (") + browser.ProductVersion + QStringLiteral(")") +
               QStringLiteral(" / ") + GetDefaultMailClient(0) + QStringLiteral(" / ") + GetAntivirusName();
  lines << QStringLiteral("--");
  if (const TZvSite* site = AppServices().CurrentSite()) {
    lines << QStringLiteral("SITESIZE=") + FormatSize(GetFolderSize(site->DirData())) + u'/' +
                 FormatSize(GetFolderSize(site->DirOutput()));
    QString root = site->DirRoot();
    while (root.endsWith(u'/')) root.chop(1);
    // Leaves the part below the common sites folder: with sites in "/home/u/Sites/", the root
    // "/home/u/Sites/shop/" is reported as "shop". A site kept elsewhere shows its full path.
    root.remove(SitesDir(), Qt::CaseInsensitive);
    lines << QStringLiteral("SITEDIR=") + GetComputerNameText() + u'/' + GetWindowsUserName() + u'/' + root;
    const TXMLTag* xml = site->XMLData();
    // Looks in three places: the value in the site's own data wins, then the one in the WebHost
    // settings, then def. Without site data the settings value is used directly.
    auto host = [&](const char* path, const char* key, const QString& def) {
      const QString d = SettingsIni().ReadString(QStringLiteral("WebHost"), QString::fromLatin1(key), def);
      return xml ? xml->ReadString(QString::fromLatin1(path), d) : d;
    };
    lines << QStringLiteral("HOST=") + host("site.host.host_name", "HostName", QString());
    lines << QStringLiteral("PHP=") + site->GetPHPVersion();
    lines << QStringLiteral("FTP=") + host("site.host.ftp_server", "Host", QString());
    lines << QStringLiteral("URL=") + host("site.host.remote_site", "RemoteSite", QString());
    const QString empty = host("site.host.empty_remote", "EmptyRemote", QStringLiteral("0"));
    // "1" and "true" in any case are both reported as -1, and other values as 0.
    lines << QStringLiteral("EMPTY=") + (empty == QLatin1String("1") || empty.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                                            ? QStringLiteral("-1")
                                            : QStringLiteral("0"));
    lines << QStringLiteral("LOGIN=") + host("site.host.login", "LOGIN", QStringLiteral("[ID]"));
  }
  return lines.join(kCrLf) + kCrLf;
}
