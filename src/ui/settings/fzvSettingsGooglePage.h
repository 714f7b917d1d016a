// The settings page of the site's Google services: the analytics tracking codes with IP
// anonymisation, how the site proves its ownership to the search console (a meta tag, an HTML
// file or a DNS record), the map API key, and two instructions to the search robot.
#pragma once

#include <functional>

#include "fzvSettingsPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDVHtmlLabel;

class TZvSettingsGooglePage : public TZvSettingsPage {
  Q_OBJECT
public:
  TZvSettingsGooglePage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host);

  // Codes, IP anonymisation, robot options, API key and verification method.
  void Fill(const TZvSite& site);
  // Shows the verification value of the method chosen, or the button that asks for it.
  void UpdateVerificationAndFiles();

  void edtGoogleAnalyticsCodeChange(QLineEdit* Sender);
  void chkGoogleIPAnonymClick();
  void btnGoogleAnymizationHelpClick();
  void cbxGoogleDiagMethodChange();
  void btnGoogleChangeMethodClick();
  void edtGoogleAPIKeyChange();
  void btnGoogleAPIKeyHelpClick();
  void chkGooglebotNoImageIndexClick();
  void chkGooglebotNoTranslateClick();

  TDVHtmlLabel* HTMLabel4;
  TDVHtmlLabel* HTMLabel6;
  QLineEdit* edtGoogleUACode;
  QLineEdit* edtGoogleAnalyticsCode;
  QToolButton* btnGoogleAnymizationHelp;
  QCheckBox* chkGoogleIPAnonym;
  QLabel* Label20;
  TDVHtmlLabel* HTMLabel5;
  QComboBox* cbxGoogleDiagMethod;
  QLabel* lblGoogleDiag;
  QLineEdit* edtGoogleDiag;
  QPushButton* btnGoogleChangeMethod;
  QPushButton* btnGoogleChangeMethod2;
  TDVHtmlLabel* HTMLabel10;
  QLineEdit* edtGoogleAPIKey;
  QToolButton* btnGoogleAPIKeyHelp;
  QCheckBox* chkGooglebotNoImageIndex;
  QCheckBox* chkGooglebotNoTranslate;

  // Asks for the verification value of a method (1 or 2), value holding the stored one; false
  // when cancelled. By default the verification dialog, shown modally. Tests replace it.
  std::function<bool(int method, QString& value)> FEditVerification;

Q_SIGNALS:
  // An analytics code changed: the search page's event box follows.
  void AnalyticsCodesChanged();
  // Picture indexing was allowed or prevented: the sitemap page's picture options follow.
  void ImageIndexingChanged();

private:
  QCheckBox* Check(const char* name, const char* caption);
  QToolButton* LinkButton(const char* name);
};
