// src/ui/settings/security: the head code and security page (tabHTML), the robots, .htaccess and
// error pages page (tabRobotsHtaccess), the head-code and text file editor (TzvDialogHtmlHead), the
// captcha dialog's code (its header is in src/ui/settings/services); the rules without widgets in
// uzvSecurityLogic.h (head-code cleaning, the site's own text files, the error list).
//
// Two pages of the settings frame: "Security & HTML settings" (head code of every page, site
// fields, watermarks, indexing, right-click block, e-mail encryption, the captcha of forms,
// HTTPS with the certificate's expiry date, PHP sessions and the Apache security rules) and
// "Specific rules & Custom error pages" (the site's own robots.txt and .htaccess rules in
// its data folder, the automatic robots rules, and the custom error pages).
#pragma once

#include "fzvSettingsPage.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TDVHtmlLabel;
class TDVLabel;

// Makes a link label reachable with Tab and clicked with Space or Enter.
void LinkLabelKeys(TDVLabel* label);

class TZvSettingsHtmlPage : public TZvSettingsPage {
  Q_OBJECT
public:
  TZvSettingsHtmlPage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host);

  // Right-click block, captcha, indexing, PHP session, HTTPS, Apache rules, e-mail encryption.
  void Fill(const TZvSite& site);

  void chkDisableRobotsClick();
  void chkDisableRightClickClick();
  void chkEncryptEmailInFormsClick();
  void chkEnableCaptchaClick();
  // The captcha dialog; fromCheckBox: opened by ticking the captcha box, which a Cancel unticks.
  void btnCaptchaConfigClick(bool fromCheckBox = false);
  void chkUseSSLClick();
  void dtpSSLExpDateChange();
  void sbtCheckSSLExpDateClick();
  void chkApacheServerClick();
  void chkUsePhpSessionStartClick();
  void btnHtmlHeadClick();
  void PngSpeedButton1Click();
  void sbtWatermarkPicsClick();

  // Opens the captcha dialog and answers whether it closed with OK; tests replace it.
  std::function<bool(QWidget* parent)> FRunCaptchaDialog;
  // Opens the head-code editor; tests replace it (true on OK, with the text and the design
  // switch as edited).
  std::function<bool(QWidget* parent, QString& headLines, bool& useInDesign)> FRunHeadDialog;

  QLabel* Label7;
  QPushButton* PngSpeedButton1;
  QLabel* HTMLabel11;
  QPushButton* sbtWatermarkPics;
  QLabel* dvlWatermarks;
  QLabel* DVLabel33;
  QCheckBox* chkDisableRobots;
  QCheckBox* chkDisableRightClick;
  QCheckBox* chkEncryptEmailInForms;
  QCheckBox* chkEnableCaptcha;
  TDVLabel* dvlCaptchaConfig;
  QCheckBox* chkUseSSL;
  QDateEdit* dtpSSLExpDate;
  QPushButton* sbtCheckSSLExpDate;
  QWidget* imgSSLHelp;
  QPushButton* btnHtmlHead;
  QCheckBox* chkUsePhpSessionStart;
  QCheckBox* chkApacheServer;
  QLabel* lblNewApache;

Q_SIGNALS:
  // Search-engine indexing was switched: the sitemap options follow.
  void IndexingChanged();

private:
  void ShowSSLControls(bool checked);
  void ShowSSLDate(const QDateTime& date);
  bool FBusy = false;
  bool Quiet() const { return FUpdating || FBusy; }
};

class TZvSettingsRobotsPage : public TZvSettingsPage {
  Q_OBJECT
public:
  TZvSettingsRobotsPage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host);

  // Error pages switch and rows, robots options, the cards of the two files.
  void Fill(const TZvSite& site);
  // Shows for each file the card of its existence.
  void UpdateFileCards();

  void chkRobotsAutoClick();
  void chkAllowAIbotsClick();
  void chkUseErrorPagesClick();
  // The four file buttons serve robots.txt (htaccess false) and .htaccess (htaccess true).
  void AddFile(bool htaccess);
  void CreateFile(bool htaccess);
  void EditFile(bool htaccess);
  void DeleteFile(bool htaccess);
  void lvwHttpErrorsItemChecked(QTreeWidgetItem* item);
  void lvwHttpErrorsDblClick();
  void SelectAllErrors(bool checked);

  // The file of one of the two texts in the site's data folder.
  static QString SiteFileName(const TZvSite& site, bool htaccess);

  // Asks for a file to add; tests replace it (empty: cancelled).
  std::function<QString(QWidget* parent, const QString& title, const QString& filter)> FChooseFile;
  // Opens the text editor on a text; tests replace it (true on OK, text as edited).
  std::function<bool(QWidget* parent, int kind, QString& text)> FRunTextEditor;

  TDVHtmlLabel* htmIntroRobots;
  QCheckBox* chkRobotsAuto;
  QCheckBox* chkAllowAIbots;
  QStackedWidget* CardPanelRobots;
  QPushButton* btnRobotsAddFile;
  QPushButton* btnRobotsCreateNew;
  QPushButton* btnRobotsEdit;
  QPushButton* btnRobotsDelete;
  TDVHtmlLabel* htmIntroHtaccess;
  QStackedWidget* CardPanelHtaccess;
  QPushButton* btnHtaccessAddFile;
  QPushButton* btnHtaccessCreateNew;
  QPushButton* btnHtaccessEdit;
  QPushButton* btnHtaccessDelete;
  TDVHtmlLabel* htmIntroErrors;
  QCheckBox* chkUseErrorPages;
  QWidget* pnlErrorPages;
  QTreeWidget* lvwHttpErrors;
  TDVLabel* dvlHttpErrorsSelectAll;
  TDVLabel* dvlHttpErrorsUnselectAll;
  TDVLabel* DVLabel19;

private:
  // The "Page content" column: the error message of a checked row, a blank for the others.
  void ShowPageContent(const TZvSite& site, QTreeWidgetItem* item);
  void RefreshPageContents(const TZvSite& site);
  void StoreErrorList();
  bool FBusy = false;
  bool Quiet() const { return FUpdating || FBusy; }
};
