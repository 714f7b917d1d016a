// src/app: start-up, program settings, the log, the hook registrations, and the main window with
// its open site (opening, saving, undo, closing, the caption, the per-site lock and the launch
// token of a second instance, the recent sites, the site languages, the interface language switch,
// the import of sites of former versions). Its files in src/app/mainform: the off-screen browser
// (PDF printing, page snapshots, the home page thumbnails of a save), the preview build with its
// redirect page "_preview.html", the publication badge and automatic publication timer, the
// toolbar's PDF and WebP indicators, the keyboard shortcuts (an application event filter; keys of
// the embedded browsers arrive posted) and the small commands (help F1, support Ctrl+F1, the
// maker's pages, the news feed, the clipboard forward to the paragraph editor, the colour scheme
// following the desktop's settings portal, licence printing, debug tools).
//
// The main window: the step toolbar at its left edge, the seven work frames of which it shows
// one at a time, and the one open site, which it opens, saves, reverts and closes. It is the
// site model's host (IZvSiteHost).
#pragma once

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QMainWindow>

#include <functional>
#include <memory>

#include "uzvCodeEditors.h"
#include "uzvSiteServices.h"
#include "uzvStepToolbar.h"

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPalette;
class QPrinter;
class QPushButton;
class QStackedWidget;
class QThread;
class QsciLexerHTML;
class QsciScintilla;
class TDVLabel;
class TZvCustomMainForm;
class TZvOffscreenBrowser;
class TZvSite;
class TZvSiteList;
class TZvSiteLock;
class TZvSiteMRU;
class TXMLTag;

class TZvMainForm : public QMainWindow, public IZvSiteHost {
  Q_OBJECT
public:
  explicit TZvMainForm(QWidget* parent = nullptr);
  ~TZvMainForm() override;
  // Shown, the window first fits its screen (ZvFitToScreen).
  void setVisible(bool visible) override;

  // The event log, usable from any thread and before the window exists.
  static void LogEvent(const QString& text);
  static void ResetLog();

  // --- work frames and steps ---
  void CreateWorkFrames();
  TZvCustomMainForm* GetActiveFrame() const;
  TZvCustomMainForm* FramePtrFromFrameID(int FrameID) const;
  int TabIndexFromFrameID(int FrameID) const;
  void GotoFrame(int FrameID, int Tag);
  void ResetSkipActivates() override;
  void NextStep();
  void PrevStep();
  void EnabledStepButtons(bool bStart, bool bTheme, bool bTopics, bool bSettings, bool bEnd);
  void EnableBuildButtons(bool bBuild, bool bSettings, bool bHelp);
  void UpdateStepHighlight();
  void btnStepClick(QObject* Sender);
  void btnBuildClick();

  // Shop shortcuts: the shop frame on one of its pages.
  void SettingsBizCartConfig() { GotoFrame(30, 2); }
  void SettingsBizOrderForm() { GotoFrame(30, 4); }
  void SettingsBizPayments() { GotoFrame(30, 5); }
  void SettingsBizOrderConfig() { GotoFrame(30, 7); }
  void SettingsBizShipments() { GotoFrame(30, 8); }
  void SettingsBizTaxes() { GotoFrame(30, 10); }
  void SettingsBizRebates() { GotoFrame(30, 12); }
  // The shop's selling countries, its countries with states and its store's place, chosen in
  // the country picker and written on OK; true on OK.
  bool SettingsBizCountries();
  // The stock update from an order e-mail, shown modally; true when it ended with Finish.
  bool SettingsBizUpdateStockManually();

  // --- the open site ---
  TZvSite* CurrentSite() const;
  bool OpenSite(const QString& SiteFileName, bool CreateIfNotExists, bool bOpenAfterRestore, bool bIsUndo);
  bool CloseSite(bool bIsUndo);
  void SaveSite(bool bSkipSnapshot);
  void OnSiteModified(TZvSite* Sender);
  void UpdateCaption();
  void btnSaveClick() { SaveSite(false); }
  void btnUndoClick();
  // The window's close question: false keeps it open.
  bool FormCloseQuery();
  // Whether the site's last backup was made more than 2 days before now (false for a site
  // never backed up: it has no last backup).
  static bool LastBackupIsOld(const TXMLTag& siteRoot, const QDateTime& now);
  // The warning itself (program setting General/CheckOldBackup): Yes shows the backup page
  // and keeps the window open (false); No or no warning lets it close (true).
  bool WarnOldBackup();

  // --- recent sites and languages ---
  // The recent sites, most recent first, one per line (CR LF).
  QString GetMRU() const;
  void AddToMRU(const QString& path);
  void RemoveFromMRU(const QString& path);
  QString GetLastOpenSite() const;
  // Whether a site holds no content yet: without a file name the open site (always for the
  // default site made at this start), with one that site's file, read without opening it.
  bool IsSiteEmpty(const QString& SiteFileName = QString()) const;
  // Refills the site languages of the open site ("name=code" items), keeping the selection.
  void FillLangList();
  // The selected site language becomes the language being edited.
  void cbxLangsChange(QObject* Sender);
  int GetLangIndex(const QString& lang) const;
  // Stores the interface language; with bRealTime the window and its frames switch to it.
  void SetLanguage(const QString& langCode, bool bRealTime);
  // Gives the open site the default theme, or with AskUserToSelectNewTheme the theme the user
  // picks in the theme chooser (the default one when the blank theme is chosen or the pick is
  // refused or cannot be loaded); true when a theme was loaded.
  bool GetDefaultSiteTheme(bool AskUserToSelectNewTheme);

  // --- locks and launch tokens ---
  bool LockSite(const QString& SiteFN);
  void UnlockSite();
  static bool IsSiteLocked(const QString& SiteFN);
  // The command line that opens SiteFN in another instance, as one text, and as the
  // argument list a process is started with.
  static QString BuildParamStr(const QString& SiteFN);
  static QStringList BuildParamList(const QString& SiteFN);
  // Whether the arguments (without the program) are such a command line.
  static bool CheckParamStr(const QStringList& args);
  static QString LaunchToken(const QString& SiteFN);

  // --- off-screen browser, preview build, publication badge, shortcuts ---
  // (fzvMainFormPdf.cpp) The off-screen browser: PDF prints and page snapshots, among them
  // the home page's pictures a save asks for (TZvOffscreenBrowser).
  TZvOffscreenBrowser& Offscreen() const { return *FOffscreen; }
  // Prints the page URLFilename (a file name or an address) into PDFFilename; returns at
  // once. The end comes as WMPdfPrintDone.
  void PrintToPDF(const QString& PDFFilename, const QString& URLFilename);
  // Home page pictures a save asked for and not yet taken are taken now (before the site
  // closes or an archive of it is made).
  void TakeDueHomePictures();
  // Whether a save is running (its re-entry guard).
  static bool SaveRunning();
  void ShowPdfProgressAnimation(bool bOn, const QString& AHint);
  void ShowWebPProgressAnimation(bool bOn);
  void RefreshSiteSizeLabel();
  // (fzvMainFormPreview.cpp) Builds the site in "preview" mode; true when the build ran to
  // its end. With bOpenInBrowser the result opens in the user's browser.
  bool PreviewSite(bool bOpenInBrowser);
  // The publication badge: 0 hidden, 1 running, 2 success, 3 error; AMsg empty gives the
  // state's default hint.
  void ShowPubStatus(int AAlert, const QString& AMsg);
  void imgPubstatusClick(QObject* Sender);
  void btnPublishTimerTimer();
  // (fzvMainFormShortcuts.cpp) The shortcut table. Modifiers as the keyboard holds them;
  // Qt::GroupSwitchModifier stands for AltGr.
  void ApplicationEventsShortCut(int Key, Qt::KeyboardModifiers Modifiers, bool& Handled);
  // A key forwarded by an embedded browser (posted from its focus proxy).
  void WMBrowserKey(int Key, Qt::KeyboardModifiers Modifiers);
  // Ctrl+T: the next window size, centred on the screen.
  void NextWindowSize();

  // The redirect page that opens the preview with the shop's scripts loaded.
  static QString PreviewRedirectPage(const QString& page, bool bCartUsed);
  // The default hint of a badge state (1 to 3).
  static QString PubStatusHint(int AAlert);
  QWidget* imgPdfExport = nullptr;
  QWidget* imgPubstatusRunning = nullptr;
  QWidget* imgPubstatusSuccess = nullptr;
  QWidget* imgPubstatusError = nullptr;
  class QTimer* btnPublishTimer = nullptr;
  // The program that opens pages: "chromium" or "google-chrome" when xdg-settings names one
  // of them as the default browser, else empty (the desktop opens files). Found at first use.
  QString FDefaultWindowsWebBrowser;
  bool FDefaultBrowserKnown = false;
  // Opens a file or folder in the desktop's program, or starts program with args when
  // program is given; false when nothing could be started. Tests replace it.
  std::function<bool(const QString& file, const QString& program, const QStringList& args)> FShellOpen;
  // Renders the home page of the site in its current mode and gives the file written (the
  // page renderer registers it at start-up); without it the home page's pictures are skipped.
  std::function<QString(TZvSite& site)> FRenderHomePage;
  // The hour of the local time (0 to 23) the publication timer compares; tests replace it.
  std::function<int()> FCurrentHour;
  // Context help (F1), given by the main window's commands.
  std::function<void()> FContextHelp;

  // --- commands, code editors, news, support ---
  // (fzvMainFormCommands.cpp) The colour scheme: the palette and the icon colour follow
  // IsDarkMode, then the window is coloured again.
  void UpdateDarkColorMode();
  // A code editor in the memo's place, with the HTML highlighting and the menu popSynEdit.
  QsciScintilla* replaceMemoBySynEdit(QObject* AOwner, QPlainTextEdit* memo);
  // The same, reached through its text: what the dialogs get from SetCodeEditorFactory.
  TZvCodeEditorLink codeEditorLink(QObject* AOwner, QPlainTextEdit* memo);
  void popSynEditPopup(QsciScintilla* editor);
  void popSynMemoClick(const QString& itemName);
  // Offers to open the editor of the site's interface texts on page tabIndex; true when that
  // editor was closed with OK.
  bool AskForCustomizedText(QObject* AOwner, const QString& textname, int tabIndex);
  // The news feed: the id of its newest item (empty when it cannot be read), whether that
  // item is unread, and marking it as read. They use no window: the site overview runs them
  // off the window's thread.
  static QString GetLatestBlogPostID();
  static bool GetUnreadBlogNews();
  static void SetBlogNewsAsViewed();
  // The address of the news feed for the interface language.
  static QString BlogFeedUrl();
  // The id of the first item of a feed: the trimmed text of its first guid element.
  static QString FirstFeedItemID(const QString& feed);
  // Help, support and the maker's pages.
  void btnSupportClick();
  void btnHelpClick();
  bool ApplicationEventsHelp(int context);
  void htmVerAnchorClick();
  void htmVerClick(bool ctrlHeld);
  void DVLabel1Click();
  void DVLabel6Click();
  void DVLabel7Click();
  void DVLabel8Click();
  void dvlAffiliateHelpClick(const QString& hint);
  void dvlLastestUpdatesZarvoClick();
  void dvlNewFeaturesZarvoClick(int Tag);
  void dvlClausiaClick();
  void btnGitClick();
  // Prints the lines of the licence agreement, one printer line per line.
  void btnPrintClick();
  static void PrintTextLines(const QStringList& lines, QPrinter& printer);
  // The debug page.
  void btnResetSMEDataClick();
  void btnTestWineClick();
  void btnGetGGFontListClick();
  // The font list text of the web-fonts catalogue answer (the fixed stacks, then a line per
  // family) and the number of families.
  static QString WebFontListText(const QString& catalogue, int& count);

  QMenu* popSynEdit = nullptr;
  QsciLexerHTML* SynHTMLSyn = nullptr;

  // The news page: the version label with its change-log link, the
  // maker's information links (blog, forum, video tutorials, online help, latest updates and
  // the new features of the last versions), the affiliate and legal-documents links and the
  // licence agreement with its Print button. It is built with the window, which owns its
  // commands; the site overview frame shows it as its "News and links" page.
  QWidget* tabUpdate = nullptr;
  QLabel* htmVer = nullptr;
  TDVLabel* DVLabel1 = nullptr; // forum
  TDVLabel* DVLabel6 = nullptr; // blog
  TDVLabel* DVLabel7 = nullptr; // video tutorials
  TDVLabel* DVLabel8 = nullptr; // online help
  TDVLabel* dvlLastestUpdatesZarvo = nullptr;
  QPushButton* btnDownloadUpdate = nullptr;
  // The new-features links, the newest version first; each one's "Tag" property is the
  // version whose page it opens.
  QList<TDVLabel*> FNewFeatureLinks;
  QWidget* pnlAffiliate = nullptr;
  TDVLabel* dvlAffiliateHelp = nullptr; // its tool tip holds the address
  TDVLabel* dvlClausia = nullptr;
  TDVLabel* lblNewClausia = nullptr;
  // The licence agreement text ("eula-" + language + ".txt" of the program folder).
  QPlainTextEdit* mmoEULA = nullptr;
  QPushButton* btnPrint = nullptr;
  // The affiliate programme's address of the maker's options file for the interface language;
  // empty unless it is an https address.
  static QString AffiliateAddress();
  // The version a download button names for a newer version ("14.0.5.123" shows "14.05").
  static QString ShownNewVersion(const QString& newVersion);
  // The texts of the news page made from the interface language and the versions.
  void FillNewsTexts();
  // Opens a web address in the user's browser; false when it could not. Tests replace it.
  std::function<bool(const QString& url)> FOpenUrl;
  // A simple message; tests replace it.
  std::function<void(const QString& text)> FShowMessage;
  // The error beep; tests replace it.
  std::function<void()> FBeep;
  // The printer of the licence text is set up here before printing (tests print to PDF).
  std::function<void(QPrinter& printer)> FSetupPrinter;
  // The support wizard (owner, extra files, issue type, text); tests replace it.
  std::function<void(QWidget* owner, const QStringList& files, int issueType, const QString& text)> FShowSupportDialog;
  // The editor of the site's interface texts (owner, locale id, page) -> true on OK; tests replace it.
  std::function<bool(QObject* owner, int lcid, int tabIndex)> FShowLocaleSettings;
  // The legal-documents dialog; tests replace it.
  std::function<void()> FShowClausiaDocs;

  // --- IZvSiteHost ---
  void ShowStartupBlockedMessage() override;
  bool Publishing() const override { return FPublishing; }
  QString UILangCode() const override;
  bool DarkColorScheme() const override;
  QString ButtonHighlightColor() const override;

  // The product title that ends the caption.
  static QString ProductTitle();
  // A site's root folder (ending with "/") as the caption shows it, without the last "/":
  // below the home folder as "~/...", elsewhere in full.
  static QString CaptionFolder(const QString& root, const QString& home = QDir::homePath());

  TZvStepToolbar* pnlToolbar;
  QStackedWidget* PageControlMain;
  QFrame* Shape1;
  QWidget* imgWebPConvert;

  bool FPublishing = false;
  bool FShowPublishResults = false;
  bool FNoSound = false;
  bool FNewDefaultSite = false;
  QString FNewSiteRootPath;
  QString FNewSiteName;
  bool FCrmClose = true;
  TZvStepLayout FStepLayout;
  // The time closing waits for the browsers to let go, in milliseconds.
  int FCloseWaitMs = 5000;
  // Set when a site is closed during a WebP conversion; the conversion stops at its next check.
  bool FWebPStopRequested = false;
  // The home page pictures of a save (the off-screen browser's task); called with the
  // bSkipSnapshot argument at the end of the save. It queues the pictures when they are due
  // and returns at once.
  std::function<void(bool)> FTakeSnapshot;
  // The refresh of the maker's links file and AI prompts started with the window, while it runs.
  QPointer<QThread> FLinksRefresh;
  // Asks the browsers to let go when the window closes; they call done when they have.
  std::function<void(std::function<void()> done)> FCloseBrowsers;
  std::unique_ptr<TZvSiteList> FSiteList;
  std::unique_ptr<TZvSiteMRU> FSiteMRU;

public Q_SLOTS:
  // The desktop's settings changed (the portal's SettingChanged signal): with the automatic
  // scheme, a changed choice colours the window again.
  void WMSettingChange();

Q_SIGNALS:
  // Queued to the window at the end of every opening: 1 after an undo, else 0.
  void SiteOpened(int WParam);

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void WMSiteOpened(int WParam);
  void FormResize();
  void CreateWorkFrame(const QString& className, const QString& title, const QString& comment, int FrameID,
                       bool AllowPrev, bool AllowNext, bool ShowToolbar);
  void StartLinksRefresh();
  QString StartupSiteFile(const QStringList& args);
  bool TopicsShowTheme() const;
  bool TopicsEditorActive() const;
  // The road of a site of a former version: imports or converts it and gives the name of the
  // site file to open, or empty when the opening stops there.
  QString OpenFormerSite(const QString& F, bool bOpenAfterRestore, QString& N);
  void RefreshStartFrame();

  // (off-screen browser, preview build, publication badge, shortcuts)
  void WMPdfPrintDone(bool written, const QString& pdfFile);
  // Opens a file in the user's browser (the desktop's handler when the Chrome-family browser
  // does not start); false when nothing could be started.
  bool OpenInBrowser(const QString& file, bool bChromeFlags);
  // Says that no browser showed the preview's pages and where they are, and offers to copy
  // the folder's path.
  static void ReportNotOpened(const QString& folder);
  QString DefaultWebBrowser();
  void InstallShortcutFilter();
  void InitPubStatus();
  void InitOffscreenServices();

  // (commands, code editors, news, support)
  void InitCommands();
  void BuildNewsPage();
  // The site overview frame's news badge reads the news feed through the window.
  void ConnectFrameCommands();
  void FollowDesktopColorScheme();
  void OpenLink(int n);
  // Opens a web address with FOpenUrl; when nothing showed it, offers to copy it.
  void OpenWebPage(const QString& url);

  QList<TZvCustomMainForm*> FFrames;
  std::unique_ptr<TZvOffscreenBrowser> FOffscreen;
  // The default site made at this start (empty when the start opened an existing site).
  QString FDefaultSiteFile;
  int FActiveTab = -1;
  std::unique_ptr<TZvSiteLock> FCurrentSiteMutex;
  // The open site; the site model's current site points to it.
  std::unique_ptr<TZvSite> FOwnedSite;
};

// The program's style: Fusion in the dark or light palette of the colour scheme; none with
// [General] StyleManager below 1.
QPalette DarkPalette();
void SetVisualStyle();
// The system's colour scheme is read from the desktop's settings portal (color-scheme), else
// from the palette.
void InstallDesktopColorSchemeProbe();

// The window's constructor reads the command line of the process; tests set it here.
void SetMainFormArguments(const QStringList& args);

// Takes the obsolete BNP payment templates of a shop templates folder out of use: when
// "pm.bnp-fr.xml" is there, it and "pm.bnp-en.xml" are renamed to "._xml" (a file that cannot
// be renamed is deleted). Nothing else in the folder is touched.
void RetireObsoletePaymentTemplates(const QString& shopDir);
