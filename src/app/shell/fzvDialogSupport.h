// The support wizard: step 1 searches the maker's online help (results in an embedded
// browser) and offers the forum, the videos and the messenger channel; step 2 sends a request
// to the maker's support script with a description of the system, the end of the event log
// and the host's PHP report.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>

#include "fzvCustomForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWebEngineView;
class TDVHtmlLabel;
class TDVHttpAbort;
class TDVLabel;

class TZvDialogSupport : public TZvCustomForm {
  Q_OBJECT
public:
  explicit TZvDialogSupport(QWidget* owner = nullptr);
  ~TZvDialogSupport() override;

  void btnNextClick();
  void btnPreviousClick();
  void btnQuerySearchClick();
  void btnOpenForumResultsClick();
  void btnSendClick();
  void htmInstallHlpAnchorClick(const QString& target);
  void dvlOnlineHelpClick();
  void PngSpeedButton1Click();
  void btnWAClick();
  void dvlAffiliateLinkClick();
  // 0 the search page, 1 the request form.
  void ShowWizardPage(int page);

  // The request's parts.
  QString SubjectLine() const;
  QString BodyText() const;
  QString FormBody() const;
  // The address the help search loads for a query.
  static QString SearchUrl(const QString& query);
  // The address of the support script ([General] SupportScriptUrl of the settings).
  static QString SupportScriptUrl();
  // The cert value of a sender address (trimmed, lower case).
  static QString SupportCert(const QString& from);
  // The last lines of the event log, each line holding a control character replaced.
  static QStringList LogTail(const QString& logText, int count);

  bool FHasSearch = false;
  bool FUseForum = false;
  QString FForumUrl;
  QString FAffiliateUrl;
  bool FCrmCreated = false;
  QStringList FAdditionalAttachment;

  QStackedWidget* pgcSupport;
  QWidget* tabSearchEngine;
  QLabel* Label3;
  QComboBox* cbxSearchQuery;
  QPushButton* btnQuerySearch;
  QPushButton* btnOpenForumResults;
  QWidget* crwPreview;
  QPointer<QWebEngineView> crmPreview;
  QLabel* pnlHideBrowser;
  TDVHtmlLabel* htmInstallHlp;
  QPushButton* PngSpeedButton1;
  QPushButton* btnWA;
  QLabel* imgWAQRCode;
  QLabel* lblWAScanMe;
  QWidget* tabSupportForm;
  QLabel* Label1;
  QLineEdit* edtUserEmail;
  QLineEdit* edtUserEmailConfirm;
  QWidget* pnlUserForumInfo;
  QLineEdit* edtUserForumId;
  TDVHtmlLabel* dvlForumSubscribeInfo;
  QWidget* pnlAffiliate;
  QRadioButton* rbtAlreadyAffiliate;
  QRadioButton* rbtNotAffiliate;
  TDVLabel* dvlAffiliateLink;
  QWidget* pnlMsgContent;
  QLineEdit* edtSubject;
  QPlainTextEdit* mmoIssueDetails;
  QLabel* lblEnglishSupportOnly;
  QComboBox* cbxIssueType;
  TDVLabel* dvlOnlineHelp;
  TDVLabel* DVLabel1;
  QPushButton* btnPrevious;
  QPushButton* btnNext;
  QPushButton* btnSend;
  QPushButton* btnCancel;

  // The support script's reply to a request, or why none came.
  struct TPostReply {
    QString Text;
    QString Error;
  };
  // Outside actions, replaceable by tests: opening an address in the user's browser, loading
  // the results page, sending the request (address, form body, its abort -> the reply; run
  // off the window's thread, so it touches nothing but what it is given), the beep.
  std::function<void(const QString& url)> FOpenUrl;
  std::function<void(const QString& url)> FLoadResults;
  std::function<TPostReply(const QString& url, const QByteArray& body, TDVHttpAbort* abort)> FPost;
  std::function<void()> FBeep;

  // Called at the end of every wizard's construction (tests replace the actions here).
  static std::function<void(TZvDialogSupport*)>& CreatedHook();

protected:
  void closeEvent(QCloseEvent* event) override;
  void done(int r) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FormCreate();
  void FormClose();
  void LoadResults(const QString& url);
  bool Refuse(const QString& text);
  bool FClosed = false;
};

// Opens the wizard modally: issue type 0 to 6, the text added under the placeholder of the
// details; type 4 opens on the request form.
void ShowSupportDialog(QWidget* owner, const QStringList& extraFiles, int issueType, const QString& text);
// The system description sent with a request, one item per line.
QString GetSupportSystemInfo();
