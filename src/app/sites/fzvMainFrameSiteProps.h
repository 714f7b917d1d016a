// src/app/sites: the site list frame (recent and former-version sites, open, import, delete), this
// site overview frame (side menu, site pages, news badge, the general page of the open site, the
// backup page with its several-sites tab, the restore page, the portable page) and its versioning
// page (enable, disable, add, switch, rename and delete versions, the git log).
//
// The site overview frame (frame 20): a side menu beside the site pages (general page,
// backup, restore, portable copy, versioning), the template gallery page of a new site, the
// news badge of the maker's blog, and the links to the maker's pages and products. The
// general page sums the open site up and edits a few of its values.
//
// The backup page (fzvSitePropsBackup.cpp, with the several-sites tab in
// fzvSitePropsMultiBackup.cpp), the restore page (fzvSitePropsRestore.cpp) and the portable
// page (fzvSitePropsPortable.cpp) are built by the frame; the template gallery page and the
// new-site creation live in src/app/gallery. The versioning page is made by the function
// given to SetVersioningPageFactory; registering the frame gives it the window's versioning
// page when no other function is set.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtCore/QThread>

#include <functional>
#include <memory>

#include "fzvCustomForm.h"
#include "uzvWorkFrameViews.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QListWidget;
class QStandardItemModel;
class QTreeView;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TDVLabel;
class TZvGalleryView;
class QUrl;
class TZvMainForm;
class TZvMainFrameSiteProps;
class TZvSite;

// Makes the content of the versioning page inside tab (the page is empty without one).
using TZvVersioningPageFactory = std::function<QWidget*(TZvMainFrameSiteProps* frame, QWidget* tab)>;
void SetVersioningPageFactory(TZvVersioningPageFactory factory);
bool HasVersioningPageFactory();

class TZvMainFrameSiteProps : public TZvCustomMainForm, public IZvSiteOverviewFrameView {
  Q_OBJECT
public:
  // main: the main window whose site and operations the frame uses (null in a test of the
  // frame alone).
  TZvMainFrameSiteProps(TZvMainForm* main, QWidget* owner);
  ~TZvMainFrameSiteProps() override;

  // --- TZvCustomMainForm ---
  void OnActivate(bool bActivate, int Tag) override;
  int OnContextHelp() override;
  void ShowSidePanel(bool bShow) override;
  bool IsSidePanelVisible() override;

  // --- IZvSiteOverviewFrameView ---
  bool IsSiteInfosActivated() const override;
  void ActivateSiteInfos() override;
  void OnBeforeClose() override;
  QString GetGitActiveVersion() const override;
  void ListGitVersions() override;

  // --- the frame ---
  void RefreshSiteSizeLabel();
  void RefreshArchiveFolder();
  // The side-menu selection of the page named after Sender ("dvlBackup": "tabBackup").
  void OnSubmenuClick(QObject* Sender);
  void tabWebsiteSummaryChange();
  void dvlNewSiteClick(QObject* Sender);
  void dvlToOpenSite();
  void dvlSaveChangesClick();
  void btnBackClick();
  // The news badge: the cached count of unread news, checked again after an hour. The check
  // runs on a thread of its own (FInternetAvailable, then FGetUnreadBlogNews; like
  // FSetBlogNewsAsViewed, they must not use the window): the frame shows at once with the
  // cached count, and the badge follows the check's answer when it comes.
  void RefreshNewsBadge();
  // True while a check of the news runs.
  bool NewsCheckRunning() const { return bool(FNewsCheck); }
  void ShowNewsCount(int count);
  void dvlZarvoBlogClick();
  void dvlWhatsAppChannelClick();
  void dvlYoutubeChannelClick();
  void dvlAffiliateProgramClick();
  void dvlQuiplyClick(QObject* Sender);
  void dvlClausiaAIClick();
  void lblNewClausiaClick();
  // A browser's close event: frees the window parent of the preview (0) or gallery (1)
  // browser.
  void WMBrowserClosed(int which);

  // --- the general page (fzvMainFrameSitePropsGeneral.cpp) ---
  void FillGeneralPage();
  void FillOptimizationAdvice();
  // The number of optimisation advice for the open site.
  int CountOptimizationAdvice() const;
  void edtSiteNameChange();
  void mmoMETAChange();
  void cbxMetaGeneratorChange();
  void mmoRemindersChange();
  void chkComplyToGDPRClick();
  void imgGDPRHelpClick();
  void dvlMetaGeneratorClick();
  void sbtBrowseIcoClick(QObject* Sender);
  void sbtClearIcoClick(QObject* Sender);
  void dvlSiteURLClick();
  void dvlSiteTopicCountClick();
  void dvlSiteLastPublicationClick(QObject* Sender);
  void dvlSiteLastBackupClick();
  // "%d topic" or "%d topics" with the count.
  static QString TopicCountText(int count);

  // --- the backup page (fzvSitePropsBackup.cpp) ---
  void tabBackupShow();
  void cbxArchiveNameChange();
  // False when the typed character is one that backup names cannot hold (it is swallowed).
  bool cbxArchiveNameKeyPress(QChar key);
  void edtArchivePasswordChange();
  void chkHideArchivePasswordClick();
  void mmoArchiveCommentChange();
  void sbtBrowseBackupFolderClick();
  void sbtDoBackupClick();
  void btnBackupEndClick();
  void OnZFBackupProgress(double percent, bool& cancel);
  // Fills the backup page's controls from the site (while FUpdating is set).
  void FillBackupPage();
  // The backup folder the page shows, with "/" at its end; empty when not set.
  QString ShownBackupFolder() const;
  // The WebP question before a backup; false when the user does not go on.
  bool AskWebPConversion();
  // What a restore into the open site says about its output folders ("Preview", "Publish"),
  // which it deletes with the site's data.
  QString OutputFoldersNotice();
  // The folder dialog, opened in the folder given when it exists, else in the documents folder.
  QString BrowseFolder(const QString& caption, const QString& startFolder);
  // The nine characters a backup name cannot hold.
  static const QString& ForbiddenBackupChars();

  // --- several sites (fzvSitePropsMultiBackup.cpp) ---
  struct TZvBackupSiteRow {
    QString folder, title, name, password, comment;
  };
  void pgcBackupTypeChange();
  void btnBackupAllClick();
  // The grid's rows and their check states (in grid order).
  QList<TZvBackupSiteRow> BackupSiteRows() const;
  // An edited cell of the grid (column 1 name, 2 password, 3 comment).
  void vstSitesNewText(int row, int column, const QString& text);
  void vstSitesColumnChecked(bool checked);
  static QString MakeBackupName(const QString& fullFileName);

  // --- the restore page (fzvSitePropsRestore.cpp) ---
  void tabRestoreShow();
  void FillArchivesList();
  void lvwArchivesClick();
  void dvlDeleteArchiveClick();
  void btnDoRestoreClick(QObject* Sender);
  void btnRestoreEndClick();
  void dvlLocalRestoreClick();
  bool StartRestore(const QString& FileName, bool bCreateSiteMode, bool bRestoreInCurrentSite,
                    bool bRestoreInActiveGitVersion);
  bool RestoreBackup(const QString& FileName, bool bCreateSiteMode, bool bRestoreInCurrentSite,
                     bool bRestoreInActiveGitVersion, bool bAskConfirmation);
  void OnZFRestoreProgress(double percent, bool& cancel);
  void OnZFOnPasswordEvent(const QString& FileName, QString& NewPassword, bool& SkipFile);

  // --- the portable page (fzvSitePropsPortable.cpp) ---
  void btnBrowseUSBClick();
  void rbtUSBSendClick();
  void btnUSBStartClick();

  // --- the template gallery page (src/app/gallery/fzvSitePropsGallery.cpp) ---
  void LoadTemplateGallery(const QString& Category, const QString& LangCode, const QString& SortKey);
  void cbxTplFilterChange();
  void FramePageControlChange();
  void sbtSortSLClick();
  // The device buttons (no sender: the computer width).
  void sbtSmartphoneViewClick(QObject* Sender);
  void pnlCrmResize();
  void backToSitesTplList();
  void dvlCancelClick();
  void sbVideoH5BrowseClick();
  // The gallery's template message waiting (handled from the event loop).
  void WMCrmJsDialog();
  // The mouse's back (1) and forward (2) buttons.
  void WMAppCommand(int command);
  // Browser events: navigations (true: the browser goes on), script dialogs (true: handled,
  // no dialog), load end, pop-ups and console messages.
  bool crmSitesTplBeforeBrowse(const QUrl& url, bool isMainFrame);
  bool crmSitesTplJsdialog(const QUrl& origin, int kind, const QString& text);
  void crmSitesTplLoadEnd();
  void crmSitesTplConsoleMessage(const QString& message);
  bool crmTplPreviewBeforeBrowse(const QUrl& url, bool isMainFrame);
  bool crmTplPreviewJsdialog(const QUrl& origin, int kind, const QString& text);
  void crmTplPreviewBeforePopup(const QUrl& target);
  // The gallery's last template message not yet handled, and the flag that swallows the
  // gallery's next dialog (one of each for the whole program).
  static QString& PendingGalleryMessage();
  static bool& SwallowNextGalleryDialog();

  // --- new-site creation (src/app/gallery/fzvSitePropsNewSite.cpp) ---
  void edtNewSiteDirnameChange();
  void btnBrowseSiteFolderClick();
  void dvlStartMyWebsiteClick(QObject* Sender);
  void btnCreateNewSiteClick();
  void OnLoadTplWorkBegin(qint64 max);
  void OnLoadTplWork(qint64 count);
  void OnLoadTplWorkEnd();

  TZvMainForm* FMainForm;
  bool FUpdating = false;
  // True while a backup of several sites runs.
  bool FMultiBackupRunning = false;
  bool FStartBlankTheme = false;
  bool FCrmCreated = false;
  QToolButton* FSelectedMenuLabel = nullptr;

  QStackedWidget* FramePageControl;
  QWidget* tabSiteInfos;
  QWidget* tabChooseTemplate;
  QWidget* tabStartNewSite;
  QWidget* pnlSidebar;
  QFrame* shpST;
  QWidget* pnlContent;
  QLabel* lblMainTitle;
  QTabWidget* tabWebsiteSummary;
  QWidget* tabGeneral;
  QWidget* tabBackup;
  QWidget* tabRestore;
  QWidget* tabUSB;
  QWidget* tabGIT;
  // The main window's news page, shown here (null in a frame without the main window).
  QWidget* tabUpdate = nullptr;
  // The content of the versioning page (null until a factory made one), and what it answers
  // the frame: the active version and the refill of its version list (the factory sets them).
  QWidget* FVersioningPage = nullptr;
  std::function<QString()> FGitActiveVersion;
  std::function<void()> FListGitVersions;

  QToolButton* dvlGeneral;
  QToolButton* dvlNewSite;
  QToolButton* dvlOpenSite;
  QToolButton* dvlBackup;
  QToolButton* dvlRestore;
  QToolButton* dvlGit;
  QToolButton* dvlUSB;
  QToolButton* dvlUpdate;
  QToolButton* dvlZarvoBlog;
  QLabel* imgZarvoBlogAlert;
  QLabel* dvlZarvoBlogAlert;
  QToolButton* dvlAffiliateProgram;
  QToolButton* dvlWhatsAppChannel;
  QToolButton* dvlYoutubeChannel;
  QToolButton* dvlClausiaAI;
  TDVLabel* lblNewClausia;
  QToolButton* dvlQuiply;
  QToolButton* dvlProduct2;
  QToolButton* dvlProduct3;

  // The backup page.
  QStackedWidget* CardPanelBackup;
  QWidget* cpnlBackupStatus;
  QWidget* cpnlBackupEnd;
  QLabel* lblStatusTitleBk;
  QLabel* lblBackupStatusDetails;
  QPushButton* btnBackupEnd;
  QPushButton* sbtBrowseBackupFolder;
  QTabWidget* pgcBackupType;
  QWidget* tabCurrentSite;
  QWidget* tabMultipleSites;
  QComboBox* cbxArchiveName;
  QLabel* lblBackupComment;
  QPlainTextEdit* mmoArchiveComment;
  QLineEdit* edtArchivePassword;
  QCheckBox* chkHideArchivePassword;
  QCheckBox* chkExcludeGitFromBackup;
  QLabel* lblTotalProgressBk;
  QProgressBar* pgbTotalBk;
  QPushButton* sbtDoBackup;
  // Several sites: the grid (title, backup name, password, comment; the folder in the
  // first column's user data), its model and the run's controls.
  QTreeView* vstSites;
  QStandardItemModel* FSitesModel;
  QCheckBox* chkSitesHeader;
  QCheckBox* chkOverwriteBackups;
  QLabel* lblEditCellHint;
  QPushButton* btnBackupAll;
  QLabel* lblTotalProgressBkpAll;
  QProgressBar* pgbCurrentBackup;

  // The restore page.
  QLabel* dvlChangeBackupPath;
  QLabel* lblArchivesLocation;
  QRadioButton* rbtRestoreInNewSite;
  QRadioButton* rbtRestoreInSameSite;
  QRadioButton* rbtRestoreInActiveGitVersion;
  QTreeWidget* lvwArchives;
  QLabel* lblComment;
  QWidget* Panel5;
  QLabel* lblTotalProgress;
  QProgressBar* pgbTotal;
  QPushButton* sbtDeleteArchive;
  QPushButton* sbtBrowseBackupFile;
  QPushButton* sbtDoRestore;
  QWidget* pnlRestoreEnd;
  QLabel* lblStatusTitle;
  QLabel* lblStatusDetails;
  QPushButton* btnRestoreEnd;

  // The portable page.
  QLineEdit* edtUSBPath;
  QPushButton* btnBrowseUSB;
  QRadioButton* rbtUSBSend;
  QRadioButton* rbtUSBGet;
  QLabel* lblUSBSelectWS;
  QListWidget* lbxUSBSiteList;
  QPushButton* btnUSBStart;

  // The general page.
  QWidget* pnlSiteInfo;
  QLabel* lblSiteLastModification;
  TDVLabel* dvlSiteURL;
  QLabel* lblSiteSize;
  TDVLabel* dvlSiteLastBackup;
  TDVLabel* dvlSiteLastPublication;
  TDVLabel* dvlSiteTopicCount;
  TDVLabel* DVLabel2;
  QLabel* imgSitePreview;
  QLabel* imgIco;
  QToolButton* sbtBrowseIco;
  QToolButton* sbtClearIco;
  QLabel* imgPinW8;
  QToolButton* sbtBrowsePinW8;
  QToolButton* sbtClearPinW8;
  QLineEdit* edtSiteName;
  QLineEdit* edtAuthor;
  QComboBox* cbxRating;
  QComboBox* cbxMetaGenerator;
  TDVLabel* dvlMetaGenerator;
  QPlainTextEdit* mmoReminders;
  QCheckBox* chkComplyToGDPR;
  TDVLabel* imgGDPRHelp;
  QPushButton* btnClausiaDocs;
  TDVLabel* lblNewClausia2;

  // The template gallery page.
  QLabel* lblStartWebsiteTitle;
  QToolButton* sbtSortSL;
  QWidget* pnlCrm;
  QWidget* pnlViewport;
  QToolButton* sbtSmartphoneView;
  QToolButton* sbtiPadView;
  QToolButton* sbtComputerView;
  QCheckBox* chkSeeAllThemes;
  QStackedWidget* CardPanelHint;
  QWidget* cpnlTplIntro;
  QWidget* cpnlTplInfo;
  QWidget* cpnlVideoTplInfo;
  TDVLabel* DVLabel18;
  TDVLabel* DVLabel1;
  QPushButton* dvlStartMyWebSite;
  QPushButton* dvlStartBlankTheme;
  TDVLabel* dvlBackToSitesTplList;
  QPushButton* dvlCancel;
  QProgressBar* pgbDownloadTemplate;
  QLineEdit* edtNewSiteDirname;
  QLineEdit* edtNewSiteRootPath;
  QPushButton* btnBrowseSiteFolder;
  // The never-shown options of a new site.
  QComboBox* cbxNewSiteLocales;
  QComboBox* cbxNewSiteCountry;
  QCheckBox* chkNewSiteComplyToGDPR;
  QCheckBox* chkNewTopicContact;
  QPlainTextEdit* mmoOrganizationContact;
  QLineEdit* edtNewSiteEmail;
  // The gallery's browsers (made at the first load, when FUseGalleryBrowsers), and the last
  // addresses each was told to load.
  TZvGalleryView* crmSitesTpl = nullptr;
  TZvGalleryView* crmTplPreview = nullptr;
  bool FUseGalleryBrowsers = true;
  QString FGalleryAddress;
  QString FPreviewAddress;

  // The window parents of the gallery's two browsers (made by the gallery page).
  QPointer<QWidget> crwSitesTpl;
  QPointer<QWidget> crwTplPreview;
  // The time a browser gets to close, in milliseconds.
  int FBrowserCloseWaitMs = 5000;

  // Outside actions, replaceable by tests: opening an address, the open-file dialog (empty
  // when cancelled), the Internet check, the count of unread news and its "viewed" mark, and
  // the legal-documents dialog.
  std::function<bool(const QString&)> FShellOpen;
  std::function<QString(const QString& title, const QString& filter)> FGetOpenFileName;
  std::function<bool()> FInternetAvailable;
  std::function<int()> FGetUnreadBlogNews;
  std::function<void()> FSetBlogNewsAsViewed;
  std::function<void()> FShowClausiaDocs;
  // The system's beep (tests count it).
  std::function<void()> FBeep;
  // The message boxes of the backup, restore and portable pages (text, kind TZvMsgDlgType,
  // buttons) -> modal result; the folder dialog (caption, the folder it opens in) -> folder,
  // empty when cancelled; the input box (caption, prompt) -> text, empty when cancelled; the new-site name and
  // folder dialog -> false when cancelled.
  std::function<int(const QString& text, int kind, int buttons)> FMessageDlg;
  std::function<QString(const QString& caption, const QString& startFolder)> FBrowseFolder;
  std::function<QString(const QString& caption, const QString& prompt)> FInputBox;
  std::function<bool(QString& name, QString& folder)> FAskNewSiteFolder;
  // The program file the portable copy sends (the running program's by default).
  std::function<QString()> FProgramFile;
  // Downloads the services' data into the site folder before a backup.
  std::function<void(TZvSite& site)> FBackupServicesData;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TNewsCheck;
  std::shared_ptr<TNewsCheck> FNewsCheck;
  // The threads of the news checks and "viewed" marks still running.
  QList<QPointer<QThread>> FNewsThreads;
  void NewsCheckEnded(const std::shared_ptr<TNewsCheck>& check);
  // Starts a thread of the news; it goes once ended.
  void StartNewsThread(QThread* thread);
  void BuildSideMenu();
  void BuildPages();
  void BuildGeneralPage();
  void BuildBackupPage();
  void BuildMultiBackupTab();
  void BuildRestorePage();
  void BuildPortablePage();
  void BuildGalleryPage();
  void BuildNewSiteOptionsPage();
  void EnsureGalleryBrowsers();
  void LoadPreview(const QUrl& url);
  void ShowListState();
  void ShowTemplateChosen(const QString& descriptor);
  void ShowGalleryRefusal();
  void FillNewSiteLocales();
  void ApplyNewSiteDefaults(const QString& siteName, const QString& templateName);
  int Ask(const QString& text, int kind, int buttons);
  void ConnectGeneralPage();
  void PlaceSelectionShape();
  void PlaceNewsBadge();
  void TagDispatch(int Tag);
  void OpenMakerLink(const QString& key, const QString& def);
  // Loads a picture file into a label; false when it cannot be read (the label keeps its
  // picture).
  static bool LoadPictureInto(QLabel* label, const QString& fileName);
  static bool HoldsPicture(const QLabel* label);
};

// Makes the frame for the main window's frame registry.
void RegisterSitePropsFrame();
