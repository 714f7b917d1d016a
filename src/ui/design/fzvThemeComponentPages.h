// The controls of the expert theme page's component and site-wide pages: date badges,
// folding icon, on/off buttons, tabs, menu (collapse width, button style, mega menu), search
// box, logo texts, small footer, predefined button styles and the display property. They
// write the theme's html.ini, its style store or the site settings, and the preview is then
// reloaded (requests of one event turn give one reload).
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

#include "uzvCoalescedCall.h"

class QButtonGroup;
class TZvSite;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TDVColorBox;
class TZvThemeExpertPage;

// The logo texts of the edited language and the slogan's "Hide on phones" flag, with their
// defaults (also without a site).
struct TZvLogoTexts {
  QString Left, Right, Slogan;
  bool HideLogoOnPhones = false, HideSloganOnPhones = true;
};
TZvLogoTexts ReadLogoTexts(TZvSite* site);
// Writes the three texts of the edited language into the current site and marks it modified.
void WriteLogoTexts(const QString& left, const QString& right, const QString& slogan);
void WriteHideSloganOnPhones(TZvSite& site, bool hide);
// Shows a logo text (0 left, 1 right, 2 slogan) in the preview.
void ShowLogoText(int which, const QString& text);

class TZvThemeComponentPages : public QObject {
  Q_OBJECT
public:
  // Builds the controls into the pages of the expert page.
  explicit TZvThemeComponentPages(TZvThemeExpertPage& page);
  // Places the frame's list of predefined button styles on the Buttons page.
  void AdoptButtonStyles(QListWidget* btnStyles);

  // Fills every control from the current theme and site; the change handlers write nothing
  // meanwhile.
  void Load();
  // The preview reload (the frame's); the pages ask for it through a coalesced call.
  std::function<void()>& ReloadTarget() { return FReload.Target; }
  // Asks for a reload of the preview; the property pages ask through it too.
  void Reload() { FReload.Request(); }
  // Run after "Undo All Theme Changes" reverted the theme (the frame refreshes its pages).
  void OnThemeReverted(std::function<void()> run) { FThemeReverted = std::move(run); }

  // --- handlers ---
  void dvcHDateBdChange();
  void dvcHDateBgChange();
  void dvcHDateFgChange();
  void cbxFoldUnfoldSymbolChange();
  void dvcFoldUnfoldColorChange();
  void cbxFoldUnfoldSizeChange();
  void dvcBtnOnOffActivatedChange();
  void dvcBtnOnOffDeactivatedChange();
  void dvcTabClrChange(TDVColorBox* box);
  void dvcMegaMenuTxtChange();
  void dvcMegaMenuBkgChange();
  void dvcMegaMenuHoverTxtChange();
  void dvcMegaMenuHoverBkgChange();
  void dvcSearchBtnClrChange();
  void cbxMenuCollapseWidthChange();
  void cbxDropdownMenuStyleChange();
  void cbxMegaMenuColWidthChange();
  void cbxMegaMenuIntroWidthChange();
  void cbxMegaMenuSpacingChange();
  void cbxDisplayChange();
  // The expert logo controls: the three texts and the two "Hide on phones" boxes.
  void edtLogoChange(QObject* sender);
  void edtSearchPHChange();
  void onSFooterChange();
  void btnApplyBtnStylesClick();
  void btnThemeUndoClick();
  // Each button style drawn as its picture, the flat variant for flat buttons.
  void ShowButtonStylePictures(bool flat);

  // Date badges.
  TDVColorBox* dvcHDateBd;
  TDVColorBox* dvcHDateBg;
  TDVColorBox* dvcHDateFg;
  // Folding.
  QComboBox* cbxFoldUnfoldSymbol;
  TDVColorBox* dvcFoldUnfoldColor;
  QComboBox* cbxFoldUnfoldSize;
  // On/off buttons.
  TDVColorBox* dvcBtnOnOffActivated;
  TDVColorBox* dvcBtnOnOffDeactivated;
  // Tabs.
  TDVColorBox* dvcTabBorderClr;
  TDVColorBox* dvcTabActiveTxtClr;
  TDVColorBox* dvcTabActiveBkgClr;
  TDVColorBox* dvcTabHoverTxtClr;
  TDVColorBox* dvcTabHoverBkgClr;
  // Menu.
  QComboBox* cbxMenuCollapseWidth;
  QComboBox* cbxDropdownMenuStyle;
  QComboBox* cbxMegaMenuColWidth;
  QComboBox* cbxMegaMenuIntroWidth;
  QComboBox* cbxMegaMenuSpacing;
  TDVColorBox* dvcMegaMenuTxt;
  TDVColorBox* dvcMegaMenuBkg;
  TDVColorBox* dvcMegaMenuHoverTxt;
  TDVColorBox* dvcMegaMenuHoverBkg;
  // Search box.
  QLineEdit* edtSearchPH;
  TDVColorBox* dvcSearchBtnClr;
  // Logo.
  QLineEdit* edtLogoLT;
  QLineEdit* edtLogoRT;
  QLineEdit* edtLogoSlogan;
  QCheckBox* chkHideLogoOnPhones;
  QCheckBox* chkHideSloganOnPhones;
  // Small footer: none, one, two or three sections.
  QRadioButton* rbtSFooter[4];
  // Buttons.
  QListWidget* lbxBtnStyles = nullptr;
  QPushButton* btnApplyBtnStyles;
  // Advanced.
  QComboBox* cbxDisplay;

private:
  std::function<void()> FThemeReverted;

  void BuildDatePage();
  void BuildFoldPage();
  void BuildOnOffPage();
  void BuildTabsPage();
  void BuildMenuPage();
  void BuildSearchPage();
  void BuildLogoPage();
  void BuildFooterPage();
  void BuildButtonsPage();
  void BuildDisplay();
  void LoadComponents();
  void LoadSiteValues();
  // A colour box of the pages, connected to its handler.
  TDVColorBox* ColorBox(QWidget* parent, const char* name, bool automatic, void (TZvThemeComponentPages::*handler)());
  bool Updating() const;

  TZvThemeExpertPage& FPage;
  TZvCoalescedCall FReload;
};
