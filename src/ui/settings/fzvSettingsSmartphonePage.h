// The settings page of the site's behaviour on phones and narrow screens: status-bar colours,
// automatic phone-number links, background videos, paragraph animations, and the widths below
// which parallax, full-height effects and floating objects are left out or visitors are asked
// to turn their phone.
#pragma once

#include "fzvSettingsPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TDVColorBox;

class TZvSettingsSmartphonePage : public TZvSettingsPage {
  Q_OBJECT
public:
  TZvSettingsSmartphonePage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host);

  // The three parts the frame fills at their places in its pass: the status-bar colours, the
  // phone-number option, and the small-screen options.
  void FillStatusBarColors(const TZvSite& site);
  void FillPhoneDetection(const TZvSite& site);
  void FillSmallScreens(const TZvSite& site);

  void cbxSafariNavbarColorChange();
  void dvcBrowserNavbarColorChange();
  void chkNoPhoneDetectionClick();
  void chkNoBkgVideoOnSmarphonesClick();
  void chkNoMobileParagEffectClick();
  void chkNoMobileParallaxClick();
  void chkNoMobileFullVHClick();
  void chkLowResMobileAnimClick();
  void chkNoMobileFloatObjectClick();
  void cbxMinWidthParallaxChange();
  void cbxMinWidthFullVHChange();
  void cbxNoMobileFloatWidthChange();
  void edtLowResMobileChange();

  QLabel* lblSafariNavbarColor;
  QComboBox* cbxSafariNavbarColor;
  QLabel* lblBrowserNavbarColor;
  TDVColorBox* dvcBrowserNavbarColor;
  QLabel* DVLabel32;
  QLabel* dvlSiteMobileNav;
  QCheckBox* chkNoPhoneDetection;
  QCheckBox* chkNoBkgVideoOnSmarphones;
  QCheckBox* chkNoMobileParagEffect;
  QCheckBox* chkNoMobileParallax;
  QWidget* pnlNoMobileParallax;
  QComboBox* cbxMinWidthParallax;
  QCheckBox* chkNoMobileFullVH;
  QWidget* pnlNoMobileFullVH;
  QComboBox* cbxMinWidthFullVH;
  QCheckBox* chkLowResMobileAnim;
  QWidget* pnlLowResMobile;
  QLineEdit* edtLowResMobile;
  QCheckBox* chkNoMobileFloatObject;
  QWidget* pnlNoMobileFloatObject;
  QComboBox* cbxNoMobileFloatWidth;

private:
  // The panel of a width option: a caption, the control and "px".
  QWidget* WidthPanel(const char* name, const char* caption, QWidget* control);
  static void FillWidthList(QComboBox* list, const QString& stored, int fallback);
};
