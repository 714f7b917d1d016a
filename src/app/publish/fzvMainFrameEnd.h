// src/app/publish: this frame (side menu, pages and cards, host information panel) and what follows
// a publication. Its sub-folders hold .cpp files only: notify/ the contacts notification page
// (tabZarvoMail: the contact list with its import, export and copy for Quiply, the sending
// parameters and export dialogs, the e-mail through the mail program or SMTP; the contact lines in
// src/publish/uzvContactLines.h, the SMTP sender in src/core/system/sDVSmtp.h); optimizer/ the
// dead-link page (the external links with the topic holding each, checked on a worker through
// src/publish/uzvDeadLinkCheck.h) and the advice page (a line's advice, its topic list with the
// language picker, its action, the picture optimisation with its log); quiply/ the Quiply page (the
// list's subscribe address, the subscribe-form options, the end card's promotion panel) and the
// product promotion dialog.
//
// The publish frame (frame 50), the last step of the main window: a side menu beside the
// pages of publication, export, performance options, site optimizer and contact notification.
// The frame holds no site data: every activation after a change of the site refills it from
// the current site.
//
// The host information panel of the publish page (its refresh and the hosting wizard) is in
// fzvMainFrameEndHost.cpp, the publish options with the steps after a publication in
// fzvMainFrameEndOptions.cpp, the export page in fzvMainFrameEndExport.cpp, the performance
// page in fzvMainFrameEndPerformance.cpp, the QR code of the site address in
// fzvMainFrameEndQRCode.cpp, the site optimizer's list of checks in fzvMainFrameEndOptimizer.cpp,
// its dead-link and advice pages in optimizer/.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QPointer>

#include <functional>
#include <memory>

#include "fzvCustomForm.h"
#include "uzvDeadLinkCheck.h"
#include "uzvMainFormFrameCommands.h"
#include "uzvWorkFrameViews.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QProgressDialog;
class TDVColorBox;
class QRadioButton;
class QScrollArea;
class QTimer;
class TZvTransferRun;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class TDVHtmlLabel;
class TDVLabel;
class TZvMainForm;
class TZvSite;

class TZvMainFrameEnd : public TZvCustomMainForm, public IZvPublishFrameCommands, public IZvPublishFrameView {
  Q_OBJECT
public:
  // main: the main window whose site, publication state and frames the frame uses (null in
  // a test of the frame alone).
  TZvMainFrameEnd(TZvMainForm* main, QWidget* owner);
  // Waits for a domain check still running on its worker.
  ~TZvMainFrameEnd() override;

  // --- TZvCustomMainForm ---
  void OnActivate(bool bActivate, int Tag) override;
  int OnContextHelp() override;
  void ShowSidePanel(bool bShow) override;
  bool IsSidePanelVisible() override;

  // --- IZvPublishFrameCommands ---
  void dvlHostConfigurationClick() override { dvlHostConfigurationClick(this); }
  void ShowPublishPage() override;
  void RefreshSiteSizeLabel() override;
  void UncheckAutoPublish() override;

  // --- IZvPublishFrameView ---
  void SetBackupFilename(const QString& fileName) override;
  void UncheckUseWebP() override;

  // --- what the frame asks of the outside: the program's own dialogs and services unless set ---
  // Opening an address (false when nothing showed it), the legal-documents dialog, the beep.
  void SetShellOpen(std::function<bool(const QString&)> open) { FShellOpen = std::move(open); }
  void SetShowClausiaDocs(std::function<void()> show) { FShowClausiaDocs = std::move(show); }
  void SetBeep(std::function<void()> beep) { FBeep = std::move(beep); }
  // The Internet check, opening a file with its program (false when none opened it), the
  // support wizard (issue type, text).
  void SetInternetAvailable(std::function<bool()> check) { FInternetAvailable = std::move(check); }
  void SetOpenFile(std::function<bool(const QString&)> open) { FOpenFile = std::move(open); }
  void SetShowSupport(std::function<void(int, const QString&)> show) { FShowSupport = std::move(show); }
  // The folder picker (caption, start folder; empty when cancelled) and the download of the
  // services' data before the archive.
  void SetBrowseFolder(std::function<QString(const QString&, const QString&)> browse) {
    FBrowseFolder = std::move(browse);
  }
  void SetBackupServicesData(std::function<bool(TZvSite&)> backup) { FBackupServicesData = std::move(backup); }
  // The save dialog of the QR code (caption, folder, filter; empty when cancelled).
  void SetSaveFileDialog(std::function<QString(const QString&, const QString&, const QString&)> save) {
    FSaveFileDialog = std::move(save);
  }
  // The connectivity test and the time-out of the domain check.
  void SetDomainInternetCheck(std::function<bool()> check) { FDomainInternetCheck = std::move(check); }
  void SetDomainCheckTimeout(int ms) { FDomainTimeoutMs = ms; }
  // The dead-link check's time-outs, domains and requests.
  const TZvDeadLinkCheckOptions& DeadLinkOptions() const { return FDeadLinkOptions; }
  void SetDeadLinkOptions(TZvDeadLinkCheckOptions options) { FDeadLinkOptions = std::move(options); }
  // The language picker of the advice page (languages one a line, the topic's name; the
  // chosen code, empty when cancelled).
  void SetPickLanguage(std::function<QString(const QString& languages, const QString& topicName)> pick) {
    FPickLanguage = std::move(pick);
  }
  // The program's message box (message kind, HTML text).
  void SetShowHtmlMessage(std::function<void(int, const QString&)> show) { FShowHtmlMessage = std::move(show); }
  // The file-open dialog of the contact import (caption, filter; empty when cancelled).
  void SetOpenTextFile(std::function<QString(const QString&, const QString&)> open) { FOpenTextFile = std::move(open); }
  // Shows a modal dialog (the product dialog, the subscribe options).
  void SetExecDialog(std::function<int(QDialog*)> exec) { FExecDialog = std::move(exec); }

  // --- what the frame shows of its state ---
  // The side-menu button marked as selected.
  QToolButton* SelectedMenuButton() const { return FSelectedMenuLabel; }
  // Whether the frame is filling its controls (their handlers do nothing then).
  bool IsUpdating() const { return FUpdating; }
  // Whether the running or last publication was stopped by the user.
  bool IsPublicationStopped() const { return FAborted; }
  // The captions of the optimizer's lines in display order.
  QList<TDVLabel*> OptimLineCaptions() const;
  // The progress windows of the Internet and domain-check waits while they are shown.
  const QPointer<QProgressDialog>& InternetWaitDialog() const { return FInternetWaitDialog; }
  const QPointer<QProgressDialog>& DomainWaitDialog() const { return FDomainWaitDialog; }

  // --- the frame ---
  // The side-menu switch: the page named after Sender ("dvlNotify": "tabNotify").
  void OnSubMenuClick(QObject* Sender);
  // False, with the system's beep, while a publication runs.
  bool tabPublishMainChanging();
  void tabPublishMainChange();
  // Whether the site has a web host (a host name, or for a host set up by hand a server).
  bool IsHostConfigured() const;
  // The optimizer's action button: a topic of its list, or the frame and tag that its Tag
  // names (frame * 1000 + tag).
  void btnGotoStepClick();
  // A link of the optimizer's texts; handled is set for the legal-documents action.
  void HandleLegalLinkClick(const QString& link, bool& handled);
  void dvlSiteURLClick();

  // --- the host information panel (fzvMainFrameEndHost.cpp) ---
  // Refills the panel from the site; true when a host is defined.
  bool RefreshHostPanel();
  // Opens the hosting wizard; with no sender on its PHP test page.
  void dvlHostConfigurationClick(QObject* Sender);
  void lblHost2ConfigureAnchorClick(const QString& link);
  // The server part and the folder part of a transfer server value ("\" counts as "/"):
  // without a slash the whole value and "/"; else the parts around the first slash.
  static void SplitFtpServer(const QString& value, QString& server, QString& folder);
  // Whether a host name stands for a host set up by hand, whose server names it.
  static bool IsCustomHostName(const QString& hostName);

  // Opens an address through FShellOpen; when nothing shows it, says so with the address and
  // offers to copy it.
  void OpenAddress(const QString& address);
  // Opens a local file through FOpenFile, in the same way.
  void OpenLocalFile(const QString& file);

  // --- the publication run (fzvMainFrameEndPublish.cpp) ---
  // The three buttons of the options card (Sender tells them apart), F8 and the publication
  // timer (no sender: unattended, nothing is asked). While a publication runs they do nothing.
  void btnDirectPublishClick(bool bPublishAll) override;
  void btnPublishClick() override { btnPublishClick(nullptr); }
  bool IsSupportAfterPublicationShown() const override;
  void dvlSupportClick() override;
  void btnDirectPublishClick(QObject* Sender);
  void btnPublishClick(QObject* Sender);
  // The build, the transfer and its outcome; false when the build was cancelled or the erase
  // not confirmed.
  bool PublishSite(QObject* Sender);
  void btnStopPublishClick();
  void timElapsedTimer();
  void btnPublishEndClick();
  // "Retry" on the end card after a failed publication: the same run again (the button that
  // started it; "Publish changes" for an unattended one), without the question whether to
  // check the host first.
  void btnPublishRetryClick();
  void dvlViewFTPLogClick();
  // Creation: the publication controls of the options, transfer and end cards.
  void BuildPublishCards();
  // Runs FInternetAvailable on a thread of its own: the window goes on painting and its
  // timers run; after a moment a progress window offers Stop. False when the user stopped
  // waiting; online: the check's answer otherwise.
  bool CheckInternetWithoutBlocking(bool& online);

  // --- the publish options and the steps after a publication (fzvMainFrameEndOptions.cpp) ---
  void BuildPublishOptions(QWidget* parent, QVBoxLayout* layout);
  // "Publish changes" only for a site published before and while no automatic publication
  // waits; the enabled one of the two publish buttons is the default.
  void UpdatePublishButtons();
  void UpdatePublishOptions();
  // The end of every activation: the options from the site, their enabled states.
  void ReloadPublishOptions();
  void chkBackupAfterPublishClick();
  void chkPlaySoundAfterPublishClick();
  void chkShutdownAfterPublishClick(QCheckBox* Sender);
  void chkAutoPublishClick();
  void cbxPublishHourChange();
  void chkStopPublishOnWarningsClick();
  void cbxMaxOptimAcceptedChange();
  void dvlChangeBackupPathClick();
  // The backup archive after a successful transfer; the error text, empty on success.
  // Sender: the button of the run; bSkipISBackup: the services' data were just restored.
  QString DoBackupAfterPublish(QObject* Sender, bool bSkipISBackup);
  void OnZFAfterPublishBackupProgress(double percent);
  // After a successful publication: the real-time stock status and the requests to the
  // site's own scripts, whose answers are only logged.
  void AfterPublicationRequests();
  // After a successful run: the beeps and the power-off that the options ask for.
  void AfterPublicationSoundAndPowerOff();
  // Keeps the run's values (uzvPublicationRecord.h): in the record beside the site file when
  // the site holds nothing else unsaved; else the site is saved with them (whole, or only its
  // document), as the user's changes made meanwhile must not be left behind.
  void KeepRunValues(bool bWholeSave);

  // --- the export page (fzvMainFrameEndExport.cpp) ---
  void BuildExportPage();
  // From site.general.export.
  void FillExportPage();
  void rbtExportPreviewVersionClick();
  void rbtExportPublishVersionClick() { rbtExportPreviewVersionClick(); }
  void btnBrowseExportPathClick();
  void btnDoExportClick();

  // --- the performance page (fzvMainFrameEndPerformance.cpp) ---
  void BuildPerformancePage();
  // The options from the site, then the badge (activation).
  void FillPerformancePage();
  void chkUseWebPClick();
  void chkFullWebPClick();
  void chkUseProgressiveJPEGClick();
  void cbxJPEGQualityChange();
  void rbtLazyloadNoneClick();
  void chkUsePreloadClick();
  void chkUseDisplaySwapClick();
  // The side menu's badge: hidden once pictures and fonts both have an option on.
  void ShowHidePerformanceAlert();
  // The free name of the safety archive in folder ("Backup-Before-WebP_<site>.zva", then
  // "(2)", ...); empty when the folder does not exist.
  QString MakeFullWebPBackupName(const QString& folder) const;
  // Writes the site archive; the error text, empty on success.
  QString BackupBeforeFullWebP(const QString& file);

  // --- the QR code of the site address (fzvMainFrameEndQRCode.cpp) ---
  void BuildQRCodePanel();
  // Colour and heading from the site, then the picture (host-panel refresh).
  void FillQRCodePanel();
  // The cached picture of the address and colour shown: TempDir() + "qrcode_" + MD5 of the
  // address + RRGGBB + ".png".
  QString SiteQRCodeFile() const;
  // Shows that picture, rendering it when its file is missing.
  void MakeSiteQRCode();
  // Deletes the picture and renders it again (Ctrl-click on the address or a picture).
  void RemakeSiteQRCode();
  void OnQRCodePropsChange(QObject* Sender);
  void sbtQRCodeCopyClick();
  void sbtQRCodeSaveClick();
  void sbtQRCodePrintClick();

  // --- the site optimizer (fzvMainFrameEndOptimizer.cpp) ---
  void BuildOptimizerPage();
  // Shows the first pages; with bRebuild runs every check again. The badge shows exactly
  // when its picture does.
  void BuildOptimizerList(bool bRebuild);
  // One line of the list; bClear (the first line) empties the list first.
  void AddOptimAdvice(const QString& Caption, bool bSatisfied, bool bOrange, int Code, const QString& Details,
                      bool bClear);
  // Re-evaluates line 12 or 17 (and the domain line 18 once its check ends); a negative
  // state is computed by the line's rule.
  void RefreshOptimState(int Code, int State);
  // 0 not verified, 1 passed and recent enough, 2 failed; LastResult: the last check's result.
  int GetDeadLinkCheckState(bool& LastResult) const;
  // 1 while the certificate is further away than the warning, 2 when near or past, without
  // HTTPS 3 (2 with a shop cart).
  int GetSSLCheckState() const;
  // The age of the last passed dead-link check; empty when it did not pass.
  QString GetDeadLinkCheckAge() const;
  void chkOptimIgnoreNotPublishedTopicsClick();
  void chkOptimIgnoreNotSEOtopicsClick();
  void chkOptimIgnoreWarningsClick();
  void cbxOptRemindFreqChange(QComboBox* Sender);
  // The domain's findings, checked now (blocks until the requests end).
  QString CheckSiteDomain(const QString& domain);
  // Waits for a running domain check and shows its result; the publication's limit test
  // counts the line only then. The window goes on painting and its timers run meanwhile;
  // after a moment a progress window offers Stop. False when the user stopped waiting: the
  // check goes on behind and the line stays not verified until it ends.
  bool WaitForDomainCheck();

  // One entry per line in display order: its caption.
  struct TOptimLine {
    TDVLabel* Caption;
  };
  struct TDomainCheckRun;

  // --- the optimizer's dead-link and advice pages (optimizer/fzvMainFrameEndDeadLinks.cpp,
  // optimizer/fzvMainFrameEndAdvice.cpp) ---
  void BuildDeadLinksPage();
  // Opens the dead-link page on the external-link list text (the caption's hint after its
  // first "<br>").
  void ShowDeadLinksPage(const QString& linksText);
  // Rebuilds the rows of the external-link list text.
  void FillExternalLinks(const QString& text);
  // Starts the check on its worker and returns; the rows change as the answers arrive.
  void btnStartDeadLinkCheckClick();
  void lvwExternalLinksDblClick(QTreeWidgetItem* item, int column);
  void btnOTDeadLinkBackClick();
  void DeadLinkRowChecked(int row, const TZvLinkVerdict& verdict);
  void DeadLinkCheckEnded(int dead, bool stoppedEarly);
  // While the check runs: its buttons, the side menu and the main window's step and build
  // buttons are disabled.
  void EnableDeadLinkCheckControls(bool enable);
  // Whether the dead-link check runs.
  bool IsDeadLinkCheckRunning() const;
  // Selects a site language in the main window when it has it.
  void SelectSiteLanguage(const QString& code);
  // Opens a topic in the topics frame (frame 40, tag 60 + its index); false without it.
  bool OpenOptimizerTopic(const QString& uid);
  void BuildAdvicePage();
  // The click on the caption of an advice line (Sender: the caption).
  void OnMoreOptimization(QObject* Sender);
  // The header of the topic list of an advice code (2 to 5, 16); empty for the others.
  static QString GetOptimTopicsListHeader(int code);
  void tabOptTopicsWarningsShow();
  void lbxOptTopicsWarningsDblClick();
  void btnOptTopicsWarningsBackClick();
  // Asks, then optimises the theme's and the library's pictures into the log; true when it ran.
  bool btnOptimizePicSizeClick();
  // The action button's picture optimisation: the window disabled and the log shown meanwhile,
  // then the list rebuilt and the summary shown.
  void RunPictureOptimization();

  // --- the optimizer's report file and the sitemap submission after a publication
  // (optimizer/fzvMainFrameEndReport.cpp, fzvMainFrameEndPublish.cpp) ---
  // Asks for a folder, writes the advice lines into "Zarvo-seo-report.txt" there and opens it.
  void btnSaveOptReportClick();
  // The dead-link part of the report, from the dead rows of the dead-link page.
  QString GetDeadLinksReport() const;
  // Both buttons of the sitemap panel (Sender tells the engines apart).
  void btnSubmitToBingClick(QObject* Sender);
  // Shows the sitemap panel when one of the engines has a notification address; its controls
  // enabled when the site makes a sitemap.
  void ShowSubmitSitemapPanel();

  // --- contacts notification: the contact list, the sending parameters and the notification
  // e-mail (notify/fzvMainFrameEndContacts.cpp, notify/fzvMainFrameEndNotify.cpp) ---
  void BuildNotifyPage();
  // The notification tab shown: the contact list and the composer from the site.
  void FillNotifyPage();
  // The rows from the site's contact store, sorted by name; the total shown from two rows on.
  void LoadContactList();
  void lvwContactsSelectItem();
  void dvlAddContactClick();
  void dvlEditContactClick();
  void dvlDeleteContactClick();
  void dvlDeleteAllContactsClick();
  void dvlImportContactClick();
  void dvlExportContactClick();
  void btnExportContactsToQuiplyClick();
  // The contact lines in list order (see uzvContactLines.h); with toClipboard a text that is
  // not empty goes to the clipboard.
  QString GetContactsText(bool emailsOnly, bool toClipboard);
  // Writes the contact lines into the file (UTF-8); false for an empty list or a failed write.
  bool ExportContactsToFile(const QString& fileName, bool emailsOnly);
  // Adds the new contacts of a text file to the list and the store; the number added.
  int ImportContactsFromFile(const QString& fileName);
  bool ContactExists(const QString& email) const;
  // Shows the sending parameters; the sender's "Tag" property becomes 1 after OK, else 0.
  void btnNotifyParamsClick(QObject* Sender);
  void btnNotifyClick();

  // --- Quiply page: the e-mailing service's page of the notification tab and the end card's
  // promotion panel (quiply/fzvMainFrameEndQuiply.cpp) ---
  void BuildQuiplyPage();
  // edtQuiplyURL and sbtDeleteQuiplyUrl from the site (activation).
  void FillQuiplyPage();
  // Stores a subscribe address of the service pasted from the clipboard.
  void sbtPasteQuiplyURLClick();
  void sbtDeleteQuiplyUrlClick();
  // The mailing list's options without their service choice and e-mail pages.
  void btnSubscribeFormClick();
  // The product dialog, once the site has a catalogue and was published.
  void btnMailPromoteProductsClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // --- the frame's state ---
  TZvMainForm* FMainForm;
  bool FUpdating = false;
  QDateTime FStartTime;
  bool FAborted = false;
  QToolButton* FSelectedMenuLabel = nullptr;
  // Outside actions: opening an address (false when nothing showed it), the legal-documents
  // dialog and the system's beep.
  std::function<bool(const QString&)> FShellOpen;
  std::function<void()> FShowClausiaDocs;
  std::function<void()> FBeep;

  // --- the publication run (fzvMainFrameEndPublish.cpp) ---
  // The transfer of the running publication (stopped by btnStopPublishClick).
  std::shared_ptr<TZvTransferRun> FTransferRun;
  bool FTransferRunning = false;
  // The button that started the last run (null: the publication timer), and whether the
  // present run was started by "Retry".
  QObject* FLastPublishSender = nullptr;
  bool FRetrying = false;
  // Set from outside: the Internet check, opening a file with its program (false when
  // none opened it), the support wizard (issue type, text).
  std::function<bool()> FInternetAvailable;
  std::function<bool(const QString&)> FOpenFile;
  // The progress window of that wait while it is shown .
  QPointer<QProgressDialog> FInternetWaitDialog;
  std::function<void(int, const QString&)> FShowSupport;

  // --- the publish options and the steps after a publication (fzvMainFrameEndOptions.cpp) ---
  // Set from outside: the folder picker (caption, start folder; empty when cancelled)
  // and the download of the services' data before the archive.
  std::function<QString(const QString&, const QString&)> FBrowseFolder;
  std::function<bool(TZvSite&)> FBackupServicesData;

  // --- the QR code of the site address (fzvMainFrameEndQRCode.cpp) ---
  // Set from outside: the save dialog (caption, folder, filter; empty when cancelled).
  std::function<QString(const QString&, const QString&, const QString&)> FSaveFileDialog;

  // --- the site optimizer (fzvMainFrameEndOptimizer.cpp) ---
  // The progress window of that wait while it is shown .
  QPointer<QProgressDialog> FDomainWaitDialog;
  // How long the wait shows nothing before its progress window comes (milliseconds).
  int FDomainWaitQuietMs = 400;
  QList<TOptimLine> FchkIServices;
  int FOptimLineCount = 0;
  int FOptimIssueCount = 0;
  // The domain check's findings by domain, kept until a Ctrl-click rebuild; the domain whose
  // check runs on a worker, empty when none.
  QHash<QString, QString> FDomainFindings;
  QString FDomainChecking;
  std::shared_ptr<TDomainCheckRun> FDomainRun;
  // Set from outside: the connectivity test and the time-out of the domain check.
  std::function<bool()> FDomainInternetCheck;
  int FDomainTimeoutMs;

  // --- the optimizer's dead-link and advice pages (optimizer/fzvMainFrameEndDeadLinks.cpp,
  // optimizer/fzvMainFrameEndAdvice.cpp) ---
  TZvDeadLinkCheck* FDeadLinkCheck = nullptr;
  int FDeadLinkCount = 0;
  // Set from outside: the check's time-outs, domains and requests, and the language picker
  // (languages one a line, the topic's name; the chosen code, empty when cancelled).
  TZvDeadLinkCheckOptions FDeadLinkOptions;
  std::function<QString(const QString& languages, const QString& topicName)> FPickLanguage;

  // --- the optimizer's report file and the sitemap submission after a publication
  // (optimizer/fzvMainFrameEndReport.cpp, fzvMainFrameEndPublish.cpp) ---
  // Set from outside: the program's message box (message kind, HTML text).
  std::function<void(int, const QString&)> FShowHtmlMessage;

  // --- contacts notification: the contact list, the sending parameters and the notification
  // e-mail (notify/fzvMainFrameEndContacts.cpp, notify/fzvMainFrameEndNotify.cpp) ---
  // Set from outside: the file-open dialog of the import (caption, filter; empty when
  // cancelled).
  std::function<QString(const QString&, const QString&)> FOpenTextFile;

  // --- Quiply page: the e-mailing service's page of the notification tab and the end card's
  // promotion panel (quiply/fzvMainFrameEndQuiply.cpp) ---
  // Set from outside: shows a modal dialog (the product dialog, the subscribe options).
  std::function<int(QDialog*)> FExecDialog;

  // --- the side menu, the pages, the publish page's cards and the host information panel ---
  QWidget* pnlSidebar;
  QWidget* shpST;
  QWidget* pnlContent;
  QLabel* lblMainTitle;
  QToolButton* dvlPublish;
  QToolButton* dvlHost;
  QToolButton* dvlLocalCopy;
  QToolButton* dvlPerformances;
  QToolButton* dvlOptimizationTools;
  QToolButton* dvlNotify;
  QToolButton* dvlExportAsTemplate;
  QLabel* imgPerformanceAlert;
  QLabel* dvlPerformanceAlert;
  QLabel* imgOptimToolAlert;
  QLabel* dvlOptimToolAlert;
  QStackedWidget* tabPublishMain;
  QWidget* tabPublish;
  QWidget* tabLocalCopy;
  QWidget* tabExportAsTemplate;
  QWidget* tabNotify;
  QWidget* tabOptimizationTools;
  QWidget* tabPerformances;
  QStackedWidget* CardPanelPublish;
  QWidget* cpnlPublishHost;
  QWidget* cpnlPublishDetails;
  QWidget* cpnlPublishEnd;
  QWidget* cpnlPublishNoHost;
  // The host information panel.
  QWidget* Panel4;
  QLabel* lblHost;
  TDVHtmlLabel* dvlHostConfiguration;
  QLabel* lblFTPHost;
  QLabel* lblFTPUsername;
  QLabel* lblFTPRemoteDir;
  QLabel* lblFTPMode;
  TDVLabel* dvlSiteURL;
  QLabel* lblSiteLastPublication;
  QLabel* lblSiteSize;
  QLabel* dvlHostConf;
  TDVHtmlLabel* dvlIServStatus;
  TDVHtmlLabel* dvlEmailSender;
  QLabel* lblQRCode;
  QWidget* pnlQRCode;
  // The no-host card.
  TDVHtmlLabel* lblHost2Configure;
  QPushButton* btnFirstHostConfig;
  // The notification page.
  QTabWidget* pgcNewsletters;
  QWidget* tabQuiply;
  QWidget* tabZarvoMail;
  QLineEdit* edtQuiplyURL;
  // The optimizer's advice page: its topic list and action button.
  QListWidget* lbxOptTopicsWarnings;
  QPushButton* btnGotoStep;

  // --- the publication run (fzvMainFrameEndPublish.cpp) ---
  QTimer* timElapsed;
  // The options card's actions and the backup option's controls.
  QLabel* dvlActions;
  QPushButton* btnDirectPublish;
  QPushButton* sbtPublishAll;
  QPushButton* sbtEraseWebsite;
  QCheckBox* chkBackupAfterPublish;
  QComboBox* cbxBackupFilename;
  QLabel* lblBackupPath;
  // The transfer card.
  QStackedWidget* CardPanelPubProgress;
  QWidget* cpnlPubProgress;
  QWidget* cpnlPubStop;
  QLabel* lblPublishTotal;
  QProgressBar* pgbPublishTotal;
  QPushButton* btnStopPublish;
  QProgressBar* imgSCPWait;
  QFrame* Bevel1;
  QPlainTextEdit* mmoFTPLog;
  QLabel* lblInformations;
  // The end card.
  QLabel* lblPublishEndTitle;
  QLabel* lblPublishEndDetails;
  QWidget* pnlBrowse;
  TDVLabel* dvlBrowse;
  QLabel* dvlBrowseHint;
  TDVLabel* dvlSupport;
  TDVLabel* dvlPublishOnlineGuide;
  TDVLabel* dvlViewFTPLog;
  QGroupBox* gbxErrorAdvices;
  QLabel* lblAdvice1;
  TDVLabel* dvlUrl1;
  QLabel* lblAdvice2;
  TDVLabel* dvlUrl2;
  QPushButton* btnPublishEnd;
  QPushButton* btnPublishRetry;

  // --- the publish options and the steps after a publication (fzvMainFrameEndOptions.cpp) ---
  QWidget* pnlAutoBackupOptions;
  QLabel* lblBackupFilename;
  QRadioButton* rbtBackupOverwrited;
  QRadioButton* rbtBackupAdded;
  TDVLabel* dvlChangeBackupPath;
  QCheckBox* chkPlaySoundAfterPublish;
  QCheckBox* chkShutdownAfterPublish;
  QCheckBox* chkShutdownAfterPublish2;
  QCheckBox* chkAutoPublish;
  QComboBox* cbxPublishHour;
  QLabel* lblPublishHour;
  QCheckBox* chkStopPublishOnWarnings;
  QComboBox* cbxMaxOptimAccepted;

  // --- the export page (fzvMainFrameEndExport.cpp) ---
  QToolButton* btnBrowseExportPath;
  QRadioButton* rbtExportPublishVersion;
  QRadioButton* rbtExportPreviewVersion;
  QPushButton* btnDoExport;

  // --- the performance page (fzvMainFrameEndPerformance.cpp) ---
  QLabel* DVLabel7;
  QLabel* DVLabel11;
  QRadioButton* rbtLazyloadNone;
  QRadioButton* rbtLazyLoadNative;
  QRadioButton* rbtLazyLoadScript;
  QCheckBox* chkUseWebP;
  QCheckBox* chkFullWebP;
  QCheckBox* chkUseProgressiveJPEG;
  QWidget* fpJpeg;
  QComboBox* cbxJPEGQuality;
  QCheckBox* chkUsePreload;
  QCheckBox* chkUseDisplaySwap;

  // --- the QR code of the site address (fzvMainFrameEndQRCode.cpp) ---
  TDVLabel* imgQRCode;
  TDVLabel* imgQRCode2;
  QProgressBar* imgWaitQRCode;
  QLabel* DVLabel14;
  TDVColorBox* lcbQRCode;
  QLineEdit* edtQRCodeLbl;
  QToolButton* sbtQRCodeCopy;
  QToolButton* sbtQRCodeSave;
  QToolButton* sbtQRCodePrint;

  // --- the site optimizer (fzvMainFrameEndOptimizer.cpp) ---
  QWidget* pnlOptimIntro;
  TDVHtmlLabel* lblOptimIntro;
  QLabel* lblOptSiteOptimized;
  QStackedWidget* pgcOTtests;
  QWidget* tabOTMainTests;
  QWidget* tabOTDeadLinks;
  QStackedWidget* pgcOptimTools;
  QWidget* tabOTSummary;
  QWidget* tabOptTopicsWarnings;
  QCheckBox* chkOptimIgnoreNotPublishedTopics;
  QCheckBox* chkOptimIgnoreNotSEOtopics;
  QCheckBox* chkOptimIgnoreWarnings;
  QLabel* dvlSiteOptim;
  QScrollArea* sbxOptimList;

  // --- the optimizer's dead-link and advice pages (optimizer/fzvMainFrameEndDeadLinks.cpp,
  // optimizer/fzvMainFrameEndAdvice.cpp) ---
  QLabel* lblDeadLinksTitle;
  TDVHtmlLabel* htmlOptDeadLinkIntro;
  QPushButton* btnStartDeadLinkCheck;
  QLabel* lblDeadLinkCheckStatus;
  QProgressBar* imgOptDeadlinkWait;
  QProgressBar* pgbOptLinkScan;
  QLabel* imgOptOK;
  QLabel* imgOptKO;
  QPushButton* btnOTDeadLinkBack;
  QTreeWidget* lvwExternalLinks;
  TDVHtmlLabel* lblOptTopicsWarningsIntro;
  QPushButton* btnOptTopicsWarningsBack;
  QPlainTextEdit* mmoOptimLog;

  // --- the optimizer's report file and the sitemap submission after a publication
  // (optimizer/fzvMainFrameEndReport.cpp, fzvMainFrameEndPublish.cpp) ---
  QPushButton* btnSaveOptReport;
  QWidget* pnlSubmitSitemap;
  QLabel* Label5;
  QPushButton* btnSubmitToGoogle;
  QPushButton* btnSubmitToBing;

  // --- contacts notification: the contact list, the sending parameters and the notification
  // e-mail (notify/fzvMainFrameEndContacts.cpp, notify/fzvMainFrameEndNotify.cpp) ---
  QTreeWidget* lvwContacts;
  QToolButton* sbtAddContact;
  QToolButton* sbtImportContact;
  QToolButton* sbtEditContact;
  QToolButton* sbtDeleteContact;
  QToolButton* sbtExportContact;
  QPushButton* dvlDeleteAllContacts;
  QLabel* lblTotalContacts;
  QPlainTextEdit* mmoClipBoard;
  QPushButton* btnExportContactsToQuiply;
  QLabel* lblNotifyIntro;
  QLineEdit* edtNotifyTitle;
  QPlainTextEdit* mmoNotifyContent;
  QCheckBox* chkUseBCC;
  QPushButton* btnNotify;
  QPushButton* btnNotifyParams;

  // --- Quiply page: the e-mailing service's page of the notification tab and the end card's
  // promotion panel (quiply/fzvMainFrameEndQuiply.cpp) ---
  QWidget* pnlQuiply;
  QToolButton* sbtPasteQuiplyURL;
  QToolButton* sbtDeleteQuiplyUrl;
  QPushButton* btnSubscribeForm;
  QPushButton* btnMailPromoteProducts;
  // The row of the page's buttons (a horizontal box layout); the contact export button goes
  // after the first.
  QWidget* pnlQuiplyButtons;
  QWidget* pnlQuiplyPromoteProductsAfterPublish;
  QToolButton* dvlQuiply;
  QPushButton* btnMailPromoteProducts2;

  void BuildSideMenu();
  void BuildPages();
  void BuildHostCard();
  void BuildNoHostCard();
  // Places the marker beside the selected side-menu button.
  void PlaceSelectionShape();
  void PlaceAlertBadges();
  // The optimizer's badge: its text from the issue count, its Tag the count.
  void ShowOptimBadgeCount();
  // The domain line's details: the kept findings, else starts the check on a worker and
  // gives pending true.
  QString DomainLineDetails(const QString& domain, bool& pending);
  void DomainCheckEnded(const std::shared_ptr<TDomainCheckRun>& run);
  // The caption of a page, translated.
  QString PageCaption(QWidget* page) const;
  // Opens link number n of the maker's link table.
  void OpenOnlineLink(int n);
  // The host name with its modify link, in label markup.
  static QString HostWithModifyLink(const QString& hostName);
};

// Registers "TZvMainFrameEnd": the frame made over the main window.
void RegisterPublishFrame();
