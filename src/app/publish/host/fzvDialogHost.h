// src/app/publish/host: this hosting wizard (its factory, steps, presets and checks) with its step
// 4 sending accounts and the SMTP account dialog.
//
// The hosting wizard ("Host Configuration"): the web host of the current site in five steps
// (host, login, publishing folder, site address, summary) and an error page. Next on step 2
// logs in and lists the login folder, Next on step 3 lists the publishing folder, both
// through the transfer tool; Finish writes site.host and the user's host memory file.
//
// The pages and Finish are in fzvDialogHost.cpp, the page contents in fzvDialogHostPages.cpp,
// the login and folder checks with the error page in fzvDialogHostChecks.cpp, the sending
// accounts of step 4 in fzvDialogHostEmailAccounts.cpp, the PHP capability test of step 4 in
// fzvDialogHostPhpTest.cpp; the logic without window is in uzvHostChecks.h,
// uzvEmailAccountEntries.h and uzvHostPhpTest.h.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QProgressDialog>

#include <functional>

#include "fzvCustomForm.h"
#include "uzvHostChecks.h"
#include "uzvHostWizard.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class TDVHtmlLabel;
class TDVLabel;
class TZvDialogEmailAccount;
class TZvSite;
struct TZvSessionCheckStatus;

class TZvDialogHost : public TZvCustomForm, public IZvHostWizard {
  Q_OBJECT
 public:
  // The wizard on the current site (AppServices().CurrentSite(), which must be open).
  explicit TZvDialogHost(QWidget* owner = nullptr);

  // --- IZvHostWizard ---
  // Presses Next up to three times on a site with a host, stopping where Next is hidden.
  void GoToPHPTestStep() override;
  bool Execute() override;

  // --- the shell ---
  void LoadFromSite();
  void PageControlChange();
  void btnNextClick();
  void btnPrevClick();
  QString BuildSummary() const;
  // Finish; true when everything was written and the result is OK.
  bool btnOKClick();
  void btnHelpClick();
  void dvlSupportClick();
  void btnSSLHelpClick();
  void chkHidePasswordClick();
  void rbtHostClick();
  void OnIdOrPasswordChange();

  // --- provider presets (fzvDialogHostPresets.cpp) ---
  void FillProviderList();
  void cbxWebHostChange();
  void LoadPreset();
  void ExpandRemoteSite();
  bool PresetUsesWebspaceName() const;
  // The provider's protocol, links and hints; with webspaceName the web-space name too.
  void UpdateProviderDisplay(bool webspaceName);
  void edtWebspaceNameChange();
  void btnHostAccountClick();
  void btnUpdateHostsClick();

  // --- connection and folder checks ---
  QString GetSchemePrefix() const;
  void edtFTPServerChange();
  void SplitServerFolder(bool clearFolder);
  QString GetServerWithFolder(bool dropPort) const;
  // The address of the checks: scheme, login, password and the server without folder.
  QString TransferAddressOfChecks() const;
  bool CheckLogin(int returnPage);
  bool CheckRemoteFolder(int returnPage);
  void ShowDetectionResult();
  void rbtRemoteClick();
  void dvlViewServerResponseClick();
  void dvlCausesAndSolutionsClick();
  void btnErrBackClick();
  // Step 4's rules on the site address; false (with the message) keeps the wizard there.
  bool CheckSiteAddressStep();

  // --- sending accounts of step 4 (fzvDialogHostEmailAccounts.cpp) ---
  // Fills the account choice with the site's default selected and updates the buttons,
  // without writing the default.
  void FillEmailAccounts();
  // The choice or the site address changed: the buttons follow, and unless
  // FUpdatingEmailAccount the chosen account becomes the site's default at once.
  void cbxEmailAccountChange();
  // The account controls after the site address or the host changed; the default stays.
  void RefreshEmailAccounts();
  // The add and the edit button.
  void btnEditEmailAccountClick(QPushButton* sender);
  void btnDeleteEmailAccountClick();
  void edtRemoteSiteChange();

  // --- the PHP capability test of step 4 (fzvDialogHostPhpTest.cpp) ---
  void btnPHPTestClick();
  void btnTestErrRetryClick();
  // Both mail radios: the question decides, whichever was clicked.
  void rbtNoMailReceivedClick(QRadioButton* sender);
  void UpdateTestPanelTexts();
  void ShowTestStartPanel(bool panel);
  // The rules for leaving step 4 by the PHP status; false keeps the wizard there (or sent it
  // back to step 1).
  bool CheckPHPTestStep();
  // Shows or hides the heading, status and test pages of step 4.
  void SetPHPTestAreaVisible(bool visible);
  bool PHPTestAreaVisible() const;
  // The status panel's markup.
  void SetIServStatusText(const QString& markup);

  TZvSite* FSite = nullptr;
  QString FHostsCustomFileName;
  QString FHost, FPort, FRemoteSite, FHostSite, FLogin;
  bool FPassiveFTP = true;
  bool FHostAlreadydefined = false;
  QString FFTPRemotePwd, FFTPRemoteHint, FFTPRemoteWarning;
  bool FUpdating = false;
  bool FUpdatingAutoComplete = false;
  // While set, a change of the account choice does not write the site's default account.
  bool FUpdatingEmailAccount = false;
  TIServStatusFlags FIServStatus = issNeverActivated;
  int nbPHPTests = 0;
  bool FHostPresetSSL = false;
  int FHostPresetFTPMode = 0;
  bool FAutoCompleteWebspaceName = false;
  // The page Back on the error page returns to.
  int FErrorReturnPage = 0;
  // The host key the user accepted during this wizard, stored with the host on Finish.
  QString FAcceptedHostKey;
  // The server response of the last failed check (CR LF line breaks, no password).
  QString FServerResponse;
  // The PHP test: the verification code of the last test and the texts prepared at creation.
  QString FMailCheckCode;
  QString MSG_NOPHPMAIL, MSG_NOPHPMAIL2, MSG_PHPMAIL_KO, MSG_PHPMAIL_OK, MSG_NO_ISERV, MSG_NOACTIVE_ISERV,
      MSG_RUNTEST, MSG_NOACTIVE_ISERV_CONFIRM, MSG_UNDEF_ISERV, MSG_NOEMAILTITLE;
  // The verification code's number from 0 to bound - 1; replaceable by tests.
  std::function<int(int bound)> FRandomCode;

  // Header, pages and buttons.
  QLabel* imgStep;
  QLabel* lblStepTitle;
  QLabel* lblStepHelp;
  QStackedWidget* pgcMain;
  QWidget* tabHost;
  QWidget* tabLogin;
  QWidget* tabRemoteDir;
  QWidget* tabWebURL;
  QWidget* tabFullFTP;
  QWidget* tabError;
  QLabel* lblStatus;
  TDVLabel* dvlUrl1;
  TDVLabel* dvlUrl2;
  QPushButton* btnHelp;
  QPushButton* btnPrev;
  QPushButton* btnNext;
  QPushButton* btnCancel;
  QPushButton* btnOK;

  // Step 1.
  QRadioButton* rbtHostPreset;
  QComboBox* cbxWebHost;
  TDVLabel* dvlUpdateHosts;
  QLabel* imgIServ;
  QLabel* lblIServ;
  QRadioButton* rbtHostManual;
  QRadioButton* rbtHostDovran;
  QLineEdit* edtFTPServer;
  QLabel* lblFTPServerExample;
  QRadioButton* rbtFTP;
  QRadioButton* rbtFTPS;
  QRadioButton* rbtSFTP;
  // Step 2.
  QLabel* lblID;
  QLineEdit* edtID;
  QLineEdit* edtPassword;
  QCheckBox* chkHidePassword;
  QCheckBox* chkEncodePassword;
  QLabel* lblExpandedID;
  QLabel* dvlWebspaceName;
  QLineEdit* edtWebspaceName;
  QWidget* pnlSupport;
  QLabel* lblSupport;
  QPushButton* btnHostAccount;
  // Step 3.
  QRadioButton* rbtRemoteDefault;
  TDVHtmlLabel* lblRemoteDetected;
  QRadioButton* rbtRemoteManual;
  QComboBox* cbxRemoteDir;
  QPlainTextEdit* mmoXFiles;
  // Step 4.
  QComboBox* cbxSSL;
  QLineEdit* edtRemoteSite;
  TDVLabel* dvlSSLHelp;
  QLabel* lblPHPTest;
  QWidget* pnlEmailAccount;
  QComboBox* cbxEmailAccount;
  QPushButton* btnAddEmailAccount;
  QPushButton* btnEditEmailAccount;
  QPushButton* btnDeleteEmailAccount;
  QWidget* pnlPHPTest;
  TDVHtmlLabel* dvlIServStatus;
  QStackedWidget* pgcIservCap;
  QWidget* tabStartTest;
  QWidget* tabCheckMail;
  QWidget* tabOK;
  QWidget* tabKO;
  TDVHtmlLabel* dvlStartTestInfo;
  TDVHtmlLabel* dvlTestEmail;
  QLineEdit* edtEMail;
  QPushButton* btnPHPTest;
  QLabel* lblRun;
  QWidget* pnlStartTest;
  TDVHtmlLabel* dvlCheckMail;
  QRadioButton* rbtNoMailReceived;
  QRadioButton* rbtMailReceived;
  TDVHtmlLabel* dvlOK;
  TDVHtmlLabel* dvlError;
  QPushButton* btnTestErrRetry;
  // Step 5.
  QLabel* lblSettingsTitle;
  TDVHtmlLabel* dvlResume;
  QPlainTextEdit* mmoPhpInfo;
  // Error page.
  QTabWidget* pgcError;
  QWidget* tabErrReport;
  QWidget* tabCausesAndSolutions;
  QWidget* tabServerResponse;
  QLabel* lblErrTitle;
  TDVLabel* dvlPublishHelp;
  TDVLabel* dvlCausesAndSolutions;
  TDVLabel* dvlViewServerResponse;
  TDVLabel* dvlSupport;
  QLabel* lblCauses;
  TDVLabel* dvlHostAccount;
  QPushButton* btnErrBack;
  QPlainTextEdit* mmoFTPReport;
  // Values carried between the pages.
  QLineEdit* edtHost;
  QLineEdit* edtLogin;
  QCheckBox* chkPassiveFTP;

  // Outside actions, replaceable by tests: opening an address in the user's browser and
  // opening the support wizard's request form with a text.
  std::function<bool(const QString&)> FShellOpen;
  std::function<void(const QString&)> FOpenSupport;
  // Shows the account dialog modally and gives its result; replaceable by tests.
  std::function<int(TZvDialogEmailAccount&)> FShowEmailAccountDialog;
  // The progress window of a network wait (the host's key, the host list) while it is shown:
  // those run off the window's thread, and the progress window offers Stop after a moment.
  QPointer<QProgressDialog> FWaitDialog;

 private:
  void FormCreate();
  void BuildPages();
  QWidget* BuildHostPage();
  QWidget* BuildLoginPage();
  QWidget* BuildRemoteDirPage();
  QWidget* BuildWebUrlPage();
  QWidget* BuildPhpTestPages(QWidget* page);
  QWidget* BuildSummaryPage();
  QWidget* BuildErrorPage();
  void ConnectHandlers();
  // The provider chosen in the list, empty when none.
  QString SelectedProvider() const;
  // The memory and presets name: the translated "<Customize>" for a custom host, else the provider.
  QString PresetName() const;
  void SelectDefaultProvider();
  // The line beside the list: what the provider declares of PHP; sets the PHP status.
  void ShowProviderIServ(const QString& provider);
  void dvlUrlClick(TDVLabel* link);
  class QStyledItemDelegate* FProviderDelegate = nullptr;
  // The countries list of the interface language.
  QString FCountries;
  void GoToPage(QWidget* page);
  void SetStatusText(const QString& text);
  void UpdateLoginNext();
  void SetBoldChoice(QRadioButton* chosen, std::initializer_list<QRadioButton*> group);
  // The server and login from the templates and the identifier.
  void ExpandHostAndLogin();
  // Fills the error page: title, causes, server response and whether the host account link shows.
  void SetErrorReport(const QString& title, const QString& causes, const QString& response, bool accountLink);
  // Empties the server response and lists the folder (the login folder when empty) on the
  // host while the dialog waits.
  TZvSessionCheckStatus RunCheckSession(const QString& folder);
  // Shows the host's key once and asks to accept it; false with the error page filled otherwise.
  bool AcceptHostKey();
  // The selected protocol: 0 FTP, 1 FTPS, 2 SFTP.
  int ServerMode() const;
  // The name of the selected protocol: "FTP", "FTPS" or "SFTP".
  QString ProtocolName() const;
  // The user-name label: the provider's name, or the protocol of a custom host.
  void UpdateUsernameLabel();
  TZvHostEntry EntryFromControls() const;
  // Runs lftp commands in the publishing folder with the login, protocol and key of the
  // connection checks; the tool's output and errors are added to log.
  void RunTestTransfer(const QString& commands, QStringList& log);
  void PreparePHPTestMessages();
  // Whether the chosen preset declares the host's mail function supported.
  bool PresetDeclaresPhpMail() const;
  // The mail radios without their handlers.
  void ClearMailRadios();
};

// Fills HostWizardFactory with this wizard.
void RegisterHostWizard();
