// src/ui/settings/navigation: this site navigation page (tabSiteNavigation: menu editor and
// introduction page launchers, footer jumps, paragraph link button, scroll bars, aside menu) and
// the back-to-top button dialog (TZvDialogGoTopButton).
//
// The site navigation page of the settings frame ("tabSiteNavigation"): the menu editor, the
// introduction page, the jumps to the footers of the theme editor, the back-to-top button,
// the paragraph link button, custom scroll bars and the aside menu.
#pragma once

#include "fzvSettingsPage.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class TDVColorBox;
class TDVHtmlLabel;
class TDVLabel;
class QLabel;

class TZvSettingsNavigationPage : public TZvSettingsPage {
  Q_OBJECT
public:
  TZvSettingsNavigationPage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host);

  // The aside menu, then the scroll bars, the paragraph link button and the introduction
  // page's button.
  void Fill(const TZvSite& site);

  // The stored aside-menu positions of the "Position" list, in list order.
  static const QStringList& AsideMenuPositions();
  // The item of the "Position" list that shows a stored position: 0 for "20%", 2 for "80%",
  // 1 for any other text.
  static int AsideMenuPositionIndex(const QString& stored);

  void btnEditMenuClick();
  void btnSitePageIntroClick();
  void btnGotoFatFooterClick();
  void btnGotoSmallFooterClick();
  void btnBackToTopBtnClick();
  void chkShowParagLinkBtnClick();
  void rbtOpenParagLinkClick(QRadioButton* Sender);
  void chkUseCustomScrollbarsClick();
  void dvcScrollbarBkgColorChange();
  void dvcScrollbarThumbColorChange();
  void cbxScrollbarWidthChange();
  void chkAsideMenuUsedClick();
  void cbxAsideMenuPosChange();
  void cbxAsideMenuBtnWidthChange();
  void chkAsideMenuAnimBtnClick();
  void chkAsideMenuFullscreenClick();
  void dvcAsideMenuColorChange(TDVColorBox* Sender);
  void btnAsideMenuLinksClick();

  QLabel* lblSiteMenu;
  QPushButton* btnEditMenu;
  QLabel* dvlSitePageIntroTitle;
  TDVHtmlLabel* htmSitePageIntroLabel;
  QPushButton* btnSitePageIntro;
  QLabel* Label18;
  QPushButton* btnGotoFatFooter;
  QPushButton* btnGotoSmallFooter;
  QLabel* DVLabel24;
  QPushButton* btnBackToTopBtn;
  QCheckBox* chkShowParagLinkBtn;
  QWidget* pnlParagLinkBtn;
  QRadioButton* rbtOpenParagLink;
  QRadioButton* rbtCopyParagLink;
  QCheckBox* chkUseCustomScrollbars;
  QWidget* pnlScrollbarsOptions;
  TDVColorBox* dvcScrollbarBkgColor;
  TDVColorBox* dvcScrollbarThumbColor;
  QComboBox* cbxScrollbarWidth;
  QCheckBox* chkAsideMenuUsed;
  QWidget* pnlAsideMenuOptions;
  QComboBox* cbxAsideMenuPos;
  QComboBox* cbxAsideMenuBtnWidth;
  QCheckBox* chkAsideMenuAnimBtn;
  QCheckBox* chkAsideMenuFullscreen;
  TDVColorBox* dvcAsideMenuBkgClr;
  TDVColorBox* dvcAsideMenuLinkClr;
  TDVColorBox* dvcAsideMenuHoverLinkClr;
  QPushButton* btnAsideMenuLinks;

private:
  // True while this page changes its own controls: their handlers write nothing.
  bool FBusy = false;
  bool Quiet() const { return FUpdating || FBusy; }
};
