// The main window's small commands: the colour scheme, the code editors
// and their menu, the maker's news feed and pages, help and support, the licence printing, the
// debug page, and the news page that the site overview frame shows.
#include "uzvQsci.h"
#include "fzvMainForm.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QStringConverter>
#include <QtCore/QTextStream>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusMetaType>
#include <QtDBus/QDBusVariant>
#include <QtGui/QClipboard>
#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtGui/QTextDocument>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <atomic>
#include <memory>

#include "fzvCustomForm.h"
#include "fzvDataModule.h"
#include "fzvDialogSME.h"
#include "fzvDialogClausiaDocs.h"
#include "fzvDialogLocaleSettings.h"
#include "fzvDialogSupport.h"
#include "fzvMainFrameSiteProps.h"
#include "sDVGettext.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVSysInfo.h"
#include "uzvAppServices.h"
#include "uzvBackgroundWait.h"
#include "uzvCodeEditor.h"
#include "uzvDirectories.h"
#include "uzvFolders.h"
#include "uzvServiceLinks.h"
#include "uzvViewerLaunch.h"
#include "uzvSite.h"
#include "uzvWorkFrameViews.h"
#include "uzvFrameIds.h"
#include "uzvModelControls.h"
#include "uzvUpdateCheck.h"

namespace {

// Backs the main window's small commands. InitCommands has to run first: it fills the replaceable
// function members such as FOpenUrl and FShowMessage, makes the lexer and the menu that the code
// editors share, and builds the news page. Page clicks then reach handlers that work out an
// address, often from the maker's options with a built-in default, and pass it through OpenWebPage
// to FOpenUrl. A scheme change on the desktop runs from the settings portal through
// WMSettingChange to UpdateDarkColorMode. ConnectFrameCommands lends the blog feed check to the
// start frame, and FillNewsTexts writes the captions of the page that BuildNewsPage created.
QString Lang() { return GetUILangCode().toLower(); }
// The upper-case code goes into option names such as BlogRSSFR or FR-url; site paths and
// comparisons use the lower-case one from Lang().
QString LANG() { return GetUILangCode().toUpper(); }


// CSS font-family values. WebFontListText copies them in this order, one to a line, and reads them
// as Latin-1, so a name with other characters would need another conversion there.
const char* const kFontStacks[] = {"'Arial','Helvetica',sans-serif",
                                   "'Arial Black','Gadget',sans-serif",
                                   "'Bookman Old Style',serif",
                                   "'Comic Sans MS',cursive",
                                   "'Courier',monospace",
                                   "'Courier New',Courier,monospace",
                                   "'Garamond',serif",
                                   "'Georgia',serif",
                                   "'Impact','Charcoal',sans-serif",
                                   "'Lucida Console','Monaco',monospace",
                                   "'Lucida Sans Unicode','Lucida Grande',sans-serif",
                                   "'MS Sans Serif','Geneva',sans-serif",
                                   "'MS Serif','New York',sans-serif",
                                   "'Palatino Linotype','Book Antiqua',Palatino,serif",
                                   "'Symbol',sans-serif",
                                   "'Tahoma','Geneva',sans-serif",
                                   "'Times New Roman','Times',serif",
                                   "'Trebuchet MS','Helvetica',sans-serif",
                                   "'Verdana','Geneva',sans-serif",
                                   "'Webdings',sans-serif",
                                   "'Wingdings','Zapf Dingbats',sans-serif"};

// The desktop's colour scheme from the settings portal: 1 prefers dark, 2 prefers light,
// 0 no preference; -1 when the portal does not answer.
int PortalColorScheme() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // Without a session bus the answer is -1, like a silent portal, and the probe falls back on the
  // palette.
  if (!bus.isConnected()) return -1;
  // A plain call with a short time-out: no introspection, no long wait for a missing portal.
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
  call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
  const QDBusMessage reply = bus.call(call, QDBus::Block, 500);
  // An error reply, such as a time-out or an unknown service, is not a ReplyMessage and also gives
  // -1.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return -1;
  QVariant v = reply.arguments().first();
  // Read answers a variant inside a variant.
  while (v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>()) v = v.value<QDBusVariant>().variant();
  bool ok = false;
  // A value that is no number must not pass for 0, which means no preference, so ok decides
  // between the value and -1.
  const int scheme = v.toInt(&ok);
  return ok ? scheme : -1;
}

} // namespace

QPalette DarkPalette() {
  QPalette p;
  const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xe6, 0xe6, 0xe6);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window);
  p.setColor(QPalette::ToolTipBase, window);
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, Qt::red);
  p.setColor(QPalette::Light, QColor(0x45, 0x45, 0x45));
  p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Link, QColor(0x99, 0xeb, 0xff));
  // setColor without a group sets the role for every group, so the greyed text of disabled
  // controls has to be set after the general colours or they would overwrite it.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
  return p;
}

// Fusion in the dark or light palette of the colour scheme; none with StyleManager below 1.
void SetVisualStyle() {
  if (SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("StyleManager"), 1) < 1) return;
  // The application takes ownership of the style in setStyle, so it is not deleted here and can
  // still be asked for its standard palette below.
  QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
  if (!fusion) return;
  QApplication::setStyle(fusion);
  QApplication::setPalette(IsDarkMode() ? DarkPalette() : fusion->standardPalette());
}

// Gives the dark mode code its way to ask the desktop. The probe runs at each question, not once
// here, so it follows later changes.
void InstallDesktopColorSchemeProbe() {
  SetSystemDarkModeProbe([] {
    const int scheme = PortalColorScheme();
    // Any answer from the portal settles it: 1 is dark, while 0 and 2 both count as light.
    if (scheme >= 0) return scheme == 1;
    // Without a portal the palette decides: a window darker than its text means dark. With window
    // 0x2b and text 0xe6 the lightness is 43 against 230, so the result is true.
    const QPalette p = QApplication::palette();
    return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
  });
}

// The function members set here are what the handlers call, so a replacement has to be assigned
// after this call or it is overwritten.
void TZvMainForm::InitCommands() {
  FOpenUrl = OpenWebAddressWatched;
  FShowMessage = [](const QString& text) { zvMessageDlg(text, mtInformation, mbOK); };
  FBeep = [] {
    QApplication::beep();
  };
  FShowSupportDialog = [](QWidget* owner, const QStringList& files, int issueType, const QString& text) {
    ShowSupportDialog(owner, files, issueType, text);
  };
  FShowClausiaDocs = [] { ShowClausiaDocsDialog(); };
  FShowLocaleSettings = [this](QObject* owner, int lcid, int tabIndex) {
    // An owner that is null or not a widget gives a null cast, and the main window becomes the
    // dialog's parent instead.
    auto* parent = qobject_cast<QWidget*>(owner);
    TZvDialogLocaleSettings dlg(parent ? parent : this, LCID(lcid), tabIndex);
    return dlg.exec() == mrOk;
  };
  // Created before any memo is replaced, since replaceMemoBySynEdit hands this one lexer and
  // popSynEdit to each editor it makes.
  SynHTMLSyn = new QsciLexerHTML(this);
  SynHTMLSyn->setObjectName(QStringLiteral("SynHTMLSyn"));
  // The code editors' menu: opened and run through the window's two handlers.
  popSynEdit = CreateCodeEditorMenu(this, [this](const QString& itemName) { popSynMemoClick(itemName); });
  connect(pnlToolbar->btnSupport, &QToolButton::clicked, this, [this] { btnSupportClick(); });
  connect(pnlToolbar->btnGit, &QToolButton::clicked, this, [this] { btnGitClick(); });
  // Context help takes the same path as the help button, so both open the page of the active
  // frame.
  FContextHelp = [this] {
    btnHelpClick();
  };
  // The news page with the licence agreement.
  BuildNewsPage();
  FollowDesktopColorScheme();
}

// The cast is null when the start frame is missing or of another type, and then nothing is
// connected. The frame therefore has to exist before this call.
void TZvMainForm::ConnectFrameCommands() {
  if (auto* overview = dynamic_cast<TZvMainFrameSiteProps*>(FramePtrFromFrameID(zfStart))) {
    // The number is a flag, 0 or 1, and not a count of unread posts.
    overview->FGetUnreadBlogNews = [] {
      return GetUnreadBlogNews() ? 1 : 0;
    };
    overview->FSetBlogNewsAsViewed = [] {
      SetBlogNewsAsViewed();
    };
  }
}

// The slot takes no parameters, so the namespace, key and value of the signal are dropped. A
// change of any portal setting therefore ends in WMSettingChange, which asks for the scheme anew.
// The connection is made by name, so renaming the slot breaks it without a compile error.
void TZvMainForm::FollowDesktopColorScheme() {
  // Changes of the desktop's scheme come from the settings portal.
  QDBusConnection::sessionBus().connect(
      QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"), this, SLOT(WMSettingChange()));
}

void TZvMainForm::WMSettingChange() {
  // The portal also reports settings that have nothing to do with colours; the costly restyling
  // runs only when the update call returns true.
  if (UpdateDarkModeFromSystem()) UpdateDarkColorMode();
}

void TZvMainForm::UpdateDarkColorMode() {
  // The style: Fusion in the dark or light palette; the icons white in dark mode, #333333
  // otherwise; then the window and its frames are coloured again.
  SetVisualStyle();
  if (DataModule1) DataModule1->DataModuleCreate();
  // The frames come last, when the new style and palette are already in place for them to be
  // coloured with.
  for (TZvCustomMainForm* f : FFrames) f->ApplySkin(f, false);
}

// --- code editors ---

QsciScintilla* TZvMainForm::replaceMemoBySynEdit(QObject* AOwner, QPlainTextEdit* memo) {
  // The menu and the lexer are shared by all editors. The callback runs popSynEditPopup with the
  // editor concerned, so the one menu is brought up to date for that editor.
  return ReplaceMemoByCodeEditor(AOwner, memo, popSynEdit, SynHTMLSyn,
                                 [this](QsciScintilla* editor) { popSynEditPopup(editor); });
}

// Wraps the editor in plain functions, so the caller can read, write and watch the text without
// using the editor's class. When no editor results, the link comes back with nothing set.
TZvCodeEditorLink TZvMainForm::codeEditorLink(QObject* AOwner, QPlainTextEdit* memo) {
  TZvCodeEditorLink link;
  // The functions below keep copies of this guarded pointer. Once the editor is destroyed it turns
  // null: Text then gives an empty string and SetText does nothing.
  QPointer<QsciScintilla> editor = replaceMemoBySynEdit(AOwner, memo);
  if (!editor) return link;
  link.Editor = editor;
  link.Text = [editor]() -> QString {
    return editor ? editor->text() : QString();
  };
  link.SetText = [editor](const QString& text) {
    if (editor) editor->setText(text);
  };
  link.OnChange = [editor](const std::function<void()>& onChange) {
    // The editor is also the context object, so the connection ends with it.
    if (editor) QObject::connect(editor, &QsciScintilla::textChanged, editor, onChange);
  };
  return link;
}

void TZvMainForm::popSynEditPopup(QsciScintilla* editor) { UpdateCodeEditorMenu(popSynEdit, editor); }

// The menu item brings only its name; the editor it applies to is looked up from the shared menu,
// which popSynEditPopup was given together with that editor.
void TZvMainForm::popSynMemoClick(const QString& itemName) { RunCodeEditorCommand(itemName, CodeEditorOfMenu(popSynEdit)); }

// True only when the user says yes and the language settings dialog then ends with OK. A no, a
// missing site, a missing dialog function and a cancelled dialog all give false.
bool TZvMainForm::AskForCustomizedText(QObject* AOwner, const QString& textname, int tabIndex) {
  // The text's name opens the sentence, so it has to be a caption the user can recognise.
  const QString text =
      textname + ZvTr(" is one of the predefined texts that can be customized from the \"Options > Language\" step.") +
      QStringLiteral("\n\r") +
      ZvTr("Do you want to open the local message editor to customize this predefined text now?");
  if (zvMessageDlg(text, mtConfirmation, TZvMsgButtons(mbYes | mbNo)) != mrYes) return false;
  TZvSite* site = CurrentSite();
  if (!site || !FShowLocaleSettings) return false;
  return FShowLocaleSettings(AOwner, int(site->GetSiteLCID()), tabIndex);
}

// --- news feed ---

QString TZvMainForm::BlogFeedUrl() {
  // An address in the maker's options wins over the built-in ones; for an Italian interface the
  // option is BlogRSSIT.
  const QString url = MakerOption(kGeneralSection, QStringLiteral("BlogRSS") + LANG());
  if (!url.isEmpty()) return url;
  const QString lang = Lang();
  // The French feed lies at the root of the site, without a language folder.
  if (lang == QLatin1String("fr")) return MakerSiteBase() + QStringLiteral("/blog/rss.xml");
  static const QStringList own = {QStringLiteral("en"), QStringLiteral("it"), QStringLiteral("es"), QStringLiteral("de"),
                                  QStringLiteral("pt")};
  // For the languages listed the code is the folder, so "it" gives /it/blog/rss.xml. Any other,
  // such as "nl", falls through to the English feed.
  if (own.contains(lang)) return MakerSiteBase() + u'/' + lang + QStringLiteral("/blog/rss.xml");
  return MakerSiteBase() + QStringLiteral("/en/blog/rss.xml");
}

// Finds the ID by plain text search, without an XML parser. An empty result stands for no item, no
// guid or a cut-off feed, and the callers take it as no news.
QString TZvMainForm::FirstFeedItemID(const QString& feed) {
  const qsizetype item = feed.indexOf(QLatin1String("<item"));
  if (item < 0) return {};
  // The search starts at the item, so nothing in the channel's own header can match.
  const qsizetype guid = feed.indexOf(QLatin1String("<guid"), item);
  if (guid < 0) return {};
  // The end of the opening tag is searched for separately because the tag may carry attributes, as
  // in <guid isPermaLink="false">.
  const qsizetype gt = feed.indexOf(u'>', guid);
  const qsizetype end = gt < 0 ? -1 : feed.indexOf(QLatin1String("</guid>"), gt);
  if (gt < 0 || end < 0 || gt >= end) return {};
  // In "<guid>42</guid>" gt is 5 and end is 8, so two characters from position 6 are taken: "42".
  // Trimming keeps line breaks around the ID from making it look new.
  return feed.mid(gt + 1, end - gt - 1).trimmed();
}

// Downloads the feed at each call and keeps nothing, so the caller waits for the network every
// time.
QString TZvMainForm::GetLatestBlogPostID() {
  const QString url = BlogFeedUrl();
  if (!IsInternetAvailable(3000, false)) return {};
  return FirstFeedItemID(HttpGetText(url, 10000));
}

bool TZvMainForm::GetUnreadBlogNews() {
  if (!IsInternetAvailable(3000, false)) return false;
  const QString id = GetLatestBlogPostID();
  // The IDs are compared for difference, not for age: any newest ID other than the stored one
  // counts as unread. Before the first viewing the stored value is empty, so any post is news,
  // while a failed download gives an empty ID and no news.
  return !id.isEmpty() &&
         id != SettingsIni().ReadString(kGeneralSection, QStringLiteral("BlogLatestPostViewed"), QString());
}

void TZvMainForm::SetBlogNewsAsViewed() {
  const QString id = GetLatestBlogPostID();
  // Without an ID the stored one stays; writing an empty one would make the last viewed post
  // unread again. The post count below is cleared in either case.
  if (!id.isEmpty()) SettingsIni().WriteString(kGeneralSection, QStringLiteral("BlogLatestPostViewed"), id);
  SettingsIni().WriteInteger(QStringLiteral("Updates"), QStringLiteral("BlogPostCount"), 0);
}

// --- help, support and the maker's pages ---

void TZvMainForm::OpenLink(int n) { OpenWebPage(GetOnlineURL(n)); }

// The pages opened by the commands here pass through this one call, so replacing FOpenUrl
// redirects them all.
void TZvMainForm::OpenWebPage(const QString& url) { OpenAddressOrTell(FOpenUrl, url); }

void TZvMainForm::btnSupportClick() {
  if (FShowSupportDialog) FShowSupportDialog(this, {}, 5, QString());
}

void TZvMainForm::btnHelpClick() {
  TZvCustomMainForm* f = GetActiveFrame();
  // The frame names its help page by number. No active frame, or a number of 0 or less, leads to
  // page 6, the one DVLabel8Click also uses for English and French.
  const int n = f ? f->OnContextHelp() : 0;
  OpenLink(n > 0 ? n : 6);
}

bool TZvMainForm::ApplicationEventsHelp(int context) {
  // The help context is used directly as the page number, without the fallback that btnHelpClick
  // has.
  OpenLink(context);
  return false;
}

void TZvMainForm::htmVerAnchorClick() { OpenLink(12); }

void TZvMainForm::htmVerClick(bool ctrlHeld) {
  // A plain click does nothing here; the link inside the label reports through htmVerAnchorClick.
  if (ctrlHeld && FShowMessage) FShowMessage(GetWindowsVersionText());
}

void TZvMainForm::DVLabel1Click() {
  // The forum opens only where the maker's options switch it on for the language, for French with
  // FR-activated above 0. A missing or non-numeric value counts as 0 and ends in a beep.
  if (MakerOption(QStringLiteral("Forum"), LANG() + QStringLiteral("-activated"), QStringLiteral("0"))
          .toInt() > 0) {
    OpenWebPage(MakerOption(QStringLiteral("Forum"), LANG() + QStringLiteral("-url")));
  } else if (FBeep) {
    FBeep();
  }
}

void TZvMainForm::DVLabel6Click() {
  OpenWebPage(MakerLanguageOption(QStringLiteral("Blog"), MakerSiteBase() + QStringLiteral("/en/blog/")));
}

void TZvMainForm::DVLabel7Click() {
  // Three sources in turn: the maker's option for the language, the MakerVideoChannel setting,
  // then the built-in address.
  const QString url = MakerLanguageOption(QStringLiteral("YouTubeChannel"),
                                          SettingsIni().ReadString(kGeneralSection, QStringLiteral("MakerVideoChannel"),
                                                                   QStringLiteral("https://www.youtube.com/@zarvo")));
  OpenWebPage(url);
}

void TZvMainForm::DVLabel8Click() {
  const QString lang = Lang();
  // Only these two languages go through the numbered link; the others get the English help page
  // directly.
  if (lang == QLatin1String("en") || lang == QLatin1String("fr")) return OpenLink(6);
  OpenWebPage(MakerSiteBase() + QStringLiteral("/en/onlinehelp.html"));
}

void TZvMainForm::dvlAffiliateHelpClick(const QString& hint) {
  // The hint is the link's tool tip, where BuildNewsPage put the affiliate address. It is empty
  // when there is no usable address.
  if (!hint.isEmpty()) OpenWebPage(hint);
}

void TZvMainForm::dvlLastestUpdatesZarvoClick() {
  // The updates pages are addressed in French or English only, so every other language gets the
  // English one.
  const QString lang = Lang() == QLatin1String("fr") ? QStringLiteral("fr") : QStringLiteral("en");
  // Whether this version's page is there: asked off the window's thread, the window goes on
  // meanwhile, and Stop ends the wait without opening anything.
  auto found = std::make_shared<std::atomic<bool>>(false);
  // The English page is the one probed, even when the French one will be opened: it stands for
  // both languages.
  const QString probe = MakerSiteBase() + QStringLiteral("/en/zarvo-v14-updates.html");
  // The task holds its own share of the flag, so the flag outlives this function if the wait is
  // stopped while the download still runs. It is atomic because the task writes it on another
  // thread. An empty answer counts as page not found.
  if (!ZvRunWithoutBlocking(this, ZvTr("Connecting..."), [found, probe] { *found = !HttpGetText(probe).isEmpty(); }))
    return;
  const QString page =
      found->load() ? QStringLiteral("/zarvo-v14-updates.html") : QStringLiteral("/zarvo-updates.html");
  OpenWebPage(MakerSiteBase() + u'/' + lang + page);
}

void TZvMainForm::dvlNewFeaturesZarvoClick(int Tag) {
  // A link without a Tag property reads as 0 and stands for the current version, 14.
  const int n = Tag == 0 ? 14 : Tag;
  // Only the host of the home page is kept; its scheme and path are dropped. A French interface
  // and Tag 13 give a path that starts with /fr/ and ends in version13-new-features.html.
  OpenWebPage(QStringLiteral("https://") + QUrl(MakerHomePage()).host() + u'/' + Lang() + QStringLiteral("/zarvo-version") +
              QString::number(n) + QStringLiteral("-new-features.html"));
}

void TZvMainForm::dvlClausiaClick() {
  // With a site open the command belongs to the documents dialog, and the web page is not opened
  // even if no dialog function is set.
  if (CurrentSite()) {
    if (FShowClausiaDocs) FShowClausiaDocs();
    return;
  }
  OpenWebPage(SettingsIni().ReadString(kGeneralSection, QStringLiteral("Clausia"), ZvClausiaHomePage()));
}

void TZvMainForm::btnGitClick() { GotoFrame(zfStart, zpGit); }

// --- licence printing ---

void TZvMainForm::PrintTextLines(const QStringList& lines, QPrinter& printer) {
  // A plain text document: one printer line per memo line, pages as they fill.
  QPainter painter;
  // If the printer cannot be started nothing is printed, and the caller is not told.
  if (!painter.begin(&printer)) return;
  QFont font(QStringLiteral("Sans Serif"), 10);
  painter.setFont(font);
  // Measured for the printer, not the screen: at the printer's higher resolution the screen's line
  // height would put the lines on top of each other.
  const QFontMetrics fm(painter.font(), &printer);
  const QRect page = painter.viewport();
  const int lineHeight = fm.lineSpacing();
  // drawText takes the baseline, so the first line starts one ascent below the top; at 0 its
  // letters would lie above the page.
  int y = fm.ascent();
  for (const QString& line : lines) {
    // The part below the baseline has to fit as well. With ascent 80, descent 20, line spacing 100
    // and page height 1000, the tenth baseline is 980 and just fits; the next, 1080, starts a new
    // page at 80.
    if (y + fm.descent() > page.height()) {
      printer.newPage();
      y = fm.ascent();
    }
    painter.drawText(0, y, line);
    y += lineHeight;
  }
  painter.end();
}

void TZvMainForm::btnPrintClick() {
  // The memo exists only after BuildNewsPage.
  if (!mmoEULA) return;
  QPrinter printer;
  // An optional hook to set up the printer before the painter begins on it; without it the default
  // printer settings apply.
  if (FSetupPrinter) FSetupPrinter(printer);
  PrintTextLines(mmoEULA->toPlainText().split(u'\n'), printer);
}

// --- debug page ---

void TZvMainForm::btnResetSMEDataClick() {
  TDVWaitCursor wait;
  ResetRememberedAnswers();
}

void TZvMainForm::btnTestWineClick() {
  if (FShowMessage) FShowMessage(IsWine() ? QStringLiteral("Running Wine !") : QStringLiteral("Wine not detected"));
}

// Builds the list as lines ending in CR LF: a line with a single space, the built-in stacks, then
// one line for each family in the catalogue, such as *'Roboto',cursive. The count covers the
// catalogue's families and not the built-in stacks.
QString TZvMainForm::WebFontListText(const QString& catalogue, int& count) {
  QString list = QStringLiteral(" \r\n");
  for (const char* stack : kFontStacks) list += QString::fromLatin1(stack) + QStringLiteral("\r\n");
  count = 0;
  // The match is exact, including the space after the colon, so a catalogue written without that
  // space yields no families.
  const QString marker = QStringLiteral("\"family\": \"");
  for (qsizetype p = catalogue.indexOf(marker); p >= 0; p = catalogue.indexOf(marker, p)) {
    p += marker.size();
    const qsizetype end = catalogue.indexOf(u'"', p);
    // A name without its closing quote means the text was cut off; the lines gathered so far are
    // kept.
    if (end < 0) break;
    list += QStringLiteral("*'") + catalogue.mid(p, end - p) + QStringLiteral("',cursive\r\n");
    ++count;
    // The next search starts at the closing quote, so the name itself is not scanned again.
    p = end;
  }
  return list;
}

void TZvMainForm::btnGetGGFontListClick() {
  TDVWaitCursor wait;
  QUrl url(SettingsIni().ReadString(QStringLiteral("Services"), QStringLiteral("WebFontsCatalogue"),
                                    QStringLiteral("https://www.googleapis.com/webfonts/v1/webfonts")));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("key"), SettingsIni().ReadString(QStringLiteral("Services"), QStringLiteral("WebFontsKey"),
                                                                     QStringLiteral("Bq3TfM9xLwP0-nKd7RvYc2GhJs5UeZ8aWoXi4Lk")));
  // setQuery replaces any query that the address from the settings already had.
  url.setQuery(query);
  int count = 0;
  // An empty answer still puts the built-in stacks on the clipboard and reports 0 families. The
  // count is filled in here, so the message has to come after.
  QApplication::clipboard()->setText(WebFontListText(HttpGetText(url.toString(), 30000), count));
  if (FShowMessage)
    FShowMessage(QStringLiteral("DEBUG : %1 familles de polices.\r\nCollez la liste dans le fichier des polices web du "
                                "programme et comparez-la avec la liste actuelle.")
                     .arg(count));
}

// --- the news page: the version label, the maker's links, the affiliate and legal-documents
// links and the licence agreement with its Print button ---

namespace {

// The versions whose new features the links open, the newest first.
constexpr int kNewFeatureVersions[] = {14, 13, 12, 11, 10, 9, 8, 7, 6};
// Their links' names.
const char* const kNewFeatureNames[] = {
    "dvlNewFeaturesZarvo",       "dvlNewFeaturesZarvoPrevious", "dvlNewFeaturesZarvoOlder",
    "dvlNewFeaturesZarvoOlder2", "dvlNewFeaturesZarvoOlder3",   "dvlNewFeaturesZarvoOlder4",
    "dvlNewFeaturesZarvoOlder5", "dvlNewFeaturesZarvoOlder6",   "dvlNewFeaturesZarvoOlder7"};

QLabel* Heading(QWidget* parent, const char* name, const char* caption) {
  auto* l = new QLabel(QString::fromUtf8(caption), parent);
  l->setObjectName(QString::fromLatin1(name));
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// Replaces the first "%d" of text by n.
QString FillFirst(QString text, int n) {
  const qsizetype at = text.indexOf(QLatin1String("%d"));
  if (at >= 0) text.replace(at, 2, QString::number(n));
  return text;
}

// A click on the version label, with the keyboard's modifiers of that click.
class TVersionClick : public QObject {
 public:
  // The label's linkActivated signal tells which link was used but not which keys were held, hence
  // this filter. The label is its parent and deletes it.
  TVersionClick(QObject* parent, std::function<void(bool)> onClick) : QObject(parent), FOnClick(std::move(onClick)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      const auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() == Qt::LeftButton) FOnClick(e->modifiers().testFlag(Qt::ControlModifier));
    }
    // The base class returns false, so the label still receives the release and its change log
    // link keeps working.
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(bool)> FOnClick;
};

} // namespace

// Returns the affiliate page with its language marks filled in, or an empty string, which hides
// the affiliate panel.
QString TZvMainForm::AffiliateAddress() {
  QString url = MakerOption(kGeneralSection, QStringLiteral("AffiliateHelp"),
                            SettingsIni().ReadString(kGeneralSection, QStringLiteral("MakerAffiliatePage"),
                                                     MakerSiteBase() + QStringLiteral("/XX/affiliate-program.html")));
  // Only an https address is accepted, in upper or lower case; an http one or an empty option
  // gives no link.
  if (!url.left(8).toLower().startsWith(QLatin1String("https://"))) return {};
  const QString lang = GetUILangCode().toLower();
  // The search is case-sensitive and the two marks differ: XX becomes fr or en, while xx becomes
  // the interface language itself. For Italian, /XX/ turns into /en/ and /xx/ into /it/.
  qsizetype at = url.indexOf(QLatin1String("XX"));
  if (at >= 0) url.replace(at, 2, lang == QLatin1String("fr") ? QStringLiteral("fr") : QStringLiteral("en"));
  at = url.indexOf(QLatin1String("xx"));
  if (at >= 0) url.replace(at, 2, lang);
  return url;
}

QString TZvMainForm::ShownNewVersion(const QString& newVersion) {
  if (!newVersion.startsWith(QLatin1String("14.0."))) return newVersion;
  const QString third = newVersion.section(u'.', 2, 2);
  return QStringLiteral("14.") + third.rightJustified(2, u'0');
}

// Creates the page hidden, with captions still in their source wording; FillNewsTexts replaces
// those that carry a version or depend on the language. The page's visibility choices are made
// here, once, from the version known at this moment.
void TZvMainForm::BuildNewsPage() {
  tabUpdate = new QWidget(this);
  tabUpdate->setObjectName(QStringLiteral("tabUpdate"));
  tabUpdate->hide();
  auto* columns = new QHBoxLayout(tabUpdate);

  // The version and the links.
  auto* links = new QVBoxLayout;
  links->setSpacing(6);
  columns->addLayout(links, 2);
  htmVer = new QLabel(tabUpdate);
  htmVer->setObjectName(QStringLiteral("htmVer"));
  htmVer->setTextFormat(Qt::RichText);
  htmVer->setTextInteractionFlags(Qt::TextBrowserInteraction);
  htmVer->setFocusPolicy(Qt::StrongFocus);
  connect(htmVer, &QLabel::linkActivated, this, [this] { htmVerAnchorClick(); });
  // The filter reports each left click with its Ctrl state; htmVerClick decides whether it
  // matters.
  htmVer->installEventFilter(new TVersionClick(htmVer, [this](bool ctrl) { htmVerClick(ctrl); }));
  links->addWidget(htmVer);

  links->addSpacing(8);
  links->addWidget(Heading(tabUpdate, "lblInformation", ZvTrNoop("Information")));
  DVLabel6 = NewLinkLabel(tabUpdate, "DVLabel6", ZvTrNoop("Zarvo's blog"));
  DVLabel1 = NewLinkLabel(tabUpdate, "DVLabel1", ZvTrNoop("Zarvo's forum"));
  DVLabel7 = NewLinkLabel(tabUpdate, "DVLabel7", ZvTrNoop("Zarvo's video tutorials"));
  DVLabel8 = NewLinkLabel(tabUpdate, "DVLabel8", ZvTrNoop("Zarvo's online help"));
  connect(DVLabel6, &TDVLabel::clicked, this, [this] { DVLabel6Click(); });
  connect(DVLabel1, &TDVLabel::clicked, this, [this] { DVLabel1Click(); });
  connect(DVLabel7, &TDVLabel::clicked, this, [this] { DVLabel7Click(); });
  connect(DVLabel8, &TDVLabel::clicked, this, [this] { DVLabel8Click(); });
  for (QWidget* w : {DVLabel6, DVLabel1, DVLabel7, DVLabel8}) links->addWidget(w);

  links->addSpacing(8);
  auto* updates = new QHBoxLayout;
  dvlLastestUpdatesZarvo = NewLinkLabel(tabUpdate, "dvlLastestUpdatesZarvo", ZvTrNoop("Latest updates of Zarvo %d"));
  btnDownloadUpdate = new QPushButton(ZvTrNoop("Download the Free update %s"), tabUpdate);
  btnDownloadUpdate->setObjectName(QStringLiteral("btnDownloadUpdate"));
  connect(dvlLastestUpdatesZarvo, &TDVLabel::clicked, this, [this] { dvlLastestUpdatesZarvoClick(); });
  connect(btnDownloadUpdate, &QPushButton::clicked, this, [this] { dvlLastestUpdatesZarvoClick(); });
  updates->addWidget(dvlLastestUpdatesZarvo);
  updates->addSpacing(60);
  updates->addWidget(btnDownloadUpdate);
  updates->addStretch(1);
  links->addLayout(updates);
  // The versions and the names are parallel arrays, so a new version needs an entry at the same
  // place in both.
  for (size_t i = 0; i < std::size(kNewFeatureVersions); ++i) {
    TDVLabel* l =
        NewLinkLabel(tabUpdate, kNewFeatureNames[i], ZvTrNoop("New features of Zarvo %d compared to Zarvo %d"));
    // The Tag is the link's only record of its version: the click handler and FillNewsTexts both
    // read it back.
    l->setProperty("Tag", kNewFeatureVersions[i]);
    connect(l, &TDVLabel::clicked, this, [this, l] { dvlNewFeaturesZarvoClick(l->property("Tag").toInt()); });
    FNewFeatureLinks << l;
    links->addWidget(l);
  }

  links->addSpacing(8);
  pnlAffiliate = new QWidget(tabUpdate);
  pnlAffiliate->setObjectName(QStringLiteral("pnlAffiliate"));
  auto* affiliate = new QHBoxLayout(pnlAffiliate);
  affiliate->setContentsMargins(0, 0, 0, 0);
  dvlAffiliateHelp = NewLinkLabel(pnlAffiliate, "dvlAffiliateHelp", ZvTrNoop("Join the \"Affiliate program\""));
  connect(dvlAffiliateHelp, &TDVLabel::clicked, this, [this] { dvlAffiliateHelpClick(dvlAffiliateHelp->toolTip()); });
  affiliate->addWidget(dvlAffiliateHelp);
  affiliate->addStretch(1);
  links->addWidget(pnlAffiliate);
  // The affiliate address is the link's hint; the site overview's affiliate entry reads it.
  const QString affiliateUrl = AffiliateAddress();
  dvlAffiliateHelp->setToolTip(affiliateUrl);
  // An empty address hides the whole row, so the link cannot be clicked without a page to open.
  pnlAffiliate->setVisible(!affiliateUrl.isEmpty());

  auto* clausia = new QHBoxLayout;
  dvlClausia = NewLinkLabel(tabUpdate, "dvlClausia", ZvTrNoop("ClausiaAI to get all your website's legal documents"));
  connect(dvlClausia, &TDVLabel::clicked, this, [this] { dvlClausiaClick(); });
  // Its "New !" mark opens the service's information page (the site overview frame's command).
  auto* newClausia = NewLinkLabel(tabUpdate, "lblNewClausia", ZvTrNoop("New !"));
  newClausia->setToolTip(ZvTrNoop("More information"));
  lblNewClausia = newClausia;
  clausia->addWidget(dvlClausia);
  clausia->addSpacing(16);
  clausia->addWidget(lblNewClausia);
  clausia->addStretch(1);
  links->addLayout(clausia);
  links->addStretch(1);

  // The licence agreement.
  auto* licence = new QVBoxLayout;
  columns->addLayout(licence, 3);
  licence->addWidget(Heading(tabUpdate, "lblLicence", ZvTrNoop("Licence agreement")));
  mmoEULA = new QPlainTextEdit(tabUpdate);
  mmoEULA->setObjectName(QStringLiteral("mmoEULA"));
  mmoEULA->setReadOnly(true);
  // The agreement's own line breaks: a narrow column scrolls sideways.
  mmoEULA->setLineWrapMode(QPlainTextEdit::NoWrap);
  // setReadOnly sets the interaction flags too, so this line has to follow it. It adds selecting
  // by keyboard to selecting by mouse.
  mmoEULA->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  licence->addWidget(mmoEULA, 1);
  auto* print = new QHBoxLayout;
  btnPrint = new QPushButton(ZvTrNoop("Print"), tabUpdate);
  btnPrint->setObjectName(QStringLiteral("btnPrint"));
  connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
  print->addStretch(1);
  print->addWidget(btnPrint);
  licence->addLayout(print);
  // The agreement of the interface language, else the English one; beside the program, else
  // in its data folder.
  bool found = false;
  // For a German interface the order is eula-de.txt, then eula-en.txt beside the program, then the
  // same two in the data folder. An English copy beside the program therefore wins over a German
  // one in the data folder. Both folder names have to end with a separator, as the file name is
  // simply appended.
  for (const QString& dir : {AppDir(), ProgramDataDir()}) {
    for (const QString& lang : {GetUILangCode().toLower(), QStringLiteral("en")}) {
      QFile f(dir + QStringLiteral("eula-") + lang + QStringLiteral(".txt"));
      // Testing found first keeps the later files from being opened, so the first readable one
      // stays.
      if (!found && f.open(QIODevice::ReadOnly)) {
        mmoEULA->setPlainText(QString::fromUtf8(f.readAll()));
        found = true;
      }
    }
  }
  if (!found) mmoEULA->setPlainText(ZvTr("**** ERROR : EULA not found. Check your installation. ***"));
  // The error text is not an agreement, so it cannot be printed.
  btnPrint->setEnabled(found);

  // The latest updates' link and the download button follow the version found by the update
  // check.
  const QString newVersion = NewVersion();
  if (newVersion.left(6) == QLatin1String("14.0.0")) {
    dvlLastestUpdatesZarvo->hide();
    btnDownloadUpdate->hide();
  } else {
    btnDownloadUpdate->setVisible(!newVersion.isEmpty());
  }
  ShowNewFeatureHint(lblNewClausia, -100, 0);
}

// Sets each caption afresh from its source text, never from what the label shows, so it can be
// called again after a change of language. Before the page is built it does nothing.
void TZvMainForm::FillNewsTexts() {
  if (!tabUpdate) return;
  // The label shows rich text, so the version and the translated words are escaped before they go
  // into the markup.
  htmVer->setText(QStringLiteral("Zarvo %1 &ndash; <a href=\"changelog\">%2</a>")
                      .arg(ZvVersionString().toHtmlEscaped(), ZvTr("change log").toHtmlEscaped()));
  // Without an English or French interface, the link captions lose their "'s".
  const QString lang = GetUILangCode().toLower();
  const std::pair<TDVLabel*, const char*> captions[] = {{DVLabel6, "Zarvo's blog"},
                                                        {DVLabel1, "Zarvo's forum"},
                                                        {DVLabel7, "Zarvo's video tutorials"},
                                                        {DVLabel8, "Zarvo's online help"}};
  for (const auto& [label, caption] : captions) {
    QString text = ZvTr(caption);
    if (lang != QLatin1String("fr") && lang != QLatin1String("en")) {
      // Only the first "'s" is removed. It matters where a translation is missing or has kept the
      // English form; a caption without one stays as it is.
      const qsizetype at = text.indexOf(QLatin1String("'s"));
      if (at >= 0) text.remove(at, 2);
    }
    label->setText(text);
  }
  dvlLastestUpdatesZarvo->setText(
      QString(ZvTr("Latest updates of Zarvo %d")).replace(QLatin1String("%d"), QStringLiteral("14")));
  const QString shown = ShownNewVersion(NewVersion());
  btnDownloadUpdate->setText(QString(ZvTr("Download the Free update %s")).replace(QLatin1String("%s"), shown));
  for (TDVLabel* l : std::as_const(FNewFeatureLinks)) {
    const int version = l->property("Tag").toInt();
    // The inner call fills the first %d, which leaves the second as the first one for the outer
    // call. Tag 14 thus reads as 14 compared to 13. A translation that swaps the two numbers would
    // show them reversed.
    l->setText(FillFirst(FillFirst(ZvTr("New features of Zarvo %d compared to Zarvo %d"), version), version - 1));
  }
  // The quotes are part of the text that is looked up for translation, so they are removed only
  // after it.
  dvlAffiliateHelp->setText(ZvTr("Join the \"Affiliate program\"").remove(u'"'));
}
