// The advertising page of the settings frame: ads inserted into the page content by the
// program's ad service, Google AdSense or another provider's scripts per ad format, the top
// banner shown above every page, and the Facebook Pixel id.
#pragma once

#include "fzvSettingsPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

class TZvSettingsAdsPage : public TZvSettingsPage {
  Q_OBJECT
public:
  TZvSettingsAdsPage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host);

  void Fill(const TZvSite& site);

  void chkAdsClick();
  void rbtProviderClick(QRadioButton* Sender);
  void chkCanCloseAdsClick();
  void AdOptionChange();
  void cbxAOTFormatChange();
  void mmoAOTScriptChange();
  void chkUseTopBannerClick();
  void edtFacebookPixelIDChange();

  QCheckBox* chkAds;
  QRadioButton* rbtATW;
  QRadioButton* rbtADS;
  QRadioButton* rbtAOT;
  QStackedWidget* pgcAdConfiguration;
  QWidget* tabATW;
  QComboBox* cbxATWType;
  QCheckBox* chkATWPreviewAds;
  QComboBox* cbxATWPos;
  QWidget* tabADS;
  QLineEdit* edtAdsID;
  QComboBox* cbxAdsType;
  QComboBox* cbxAdsPos;
  QWidget* tabAOT;
  QComboBox* cbxAOTFormat;
  QPlainTextEdit* mmoAOTScript;
  QComboBox* cbxAOTPos;
  QCheckBox* chkCanCloseAds;
  QTabWidget* pgcAds;
  QWidget* tabTopBanner;
  QCheckBox* chkUseTopBanner;
  QPlainTextEdit* mmoTopBannerText;
  QComboBox* cbxTopBannerStyle;
  QComboBox* cbxTopBannerTextSize;
  QCheckBox* chkTopBannerShadow;
  QCheckBox* chkTopBannerCanClose;
  QCheckBox* chkTopBannerHideDesign;
  QWidget* tabFacebookPixel;
  QLineEdit* edtFacebookPixelID;

Q_SIGNALS:
  // The stored pixel id changed (the search page's pixel event box follows it).
  void PixelIdChanged();

private:
  void UpdateAdControls();
  void UpdateTopBannerControls();
  bool Quiet() const { return FUpdating || FBusy; }
  bool FBusy = false;
  QString FScriptFormat; // the format whose script the editor shows
  QWidget* FAdsPanel;    // the ad controls, enabled with chkAds
};
