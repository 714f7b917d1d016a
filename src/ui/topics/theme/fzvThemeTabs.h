// The theme tabs of the topics frame: the site-wide look options it adds to the element pages
// of the expert and quick theme pages (thumbnails, date, side bar, search box, cart, login,
// social buttons, buttons, fat footer, tabs, picture), the opacity and animation of the
// selected element, the slides and options of the slider, and the social links. The controls
// are this class's own, placed on the theme editor's pages; the frame owns this class and
// builds it with the pages.
#pragma once

#include <QtCore/QObject>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QToolButton;
class QWidget;
class TDVLabel;
struct TZvShareState;
class TZvDialogSliderOptions;
class IZvTopicsPartHost;

class TZvThemeTabs : public QObject {
  Q_OBJECT
 public:
  explicit TZvThemeTabs(IZvTopicsPartHost& host);

  // Adds the controls to the pages of the frame's theme pages and connects them.
  void BuildThemeTabs();
  // Fills the tabs' controls from the current theme, site and selected element (the frame's
  // FUpdating set meanwhile).
  void LoadThemeTabs();
  // The option lists the tabs offer (grey scales, button styles, gradients, animations).
  void FillOptionLists();
  // The topics the slider's slides may open, from the site's topic list.
  void FillSliderTopics();
  // A smartphone size of a font was opened on a theme page: the note of what it is for.
  void SmartphoneSizeOpened();

  // --- element options (fzvThemeTabs.cpp) ---
  void cbxGalleryIdxFrmChange();
  void cbxGalleryIdxSizeChange();
  void cbxMaxPhotoHChange();
  void cbxHDateTypeChange();
  void cbxHDateSizeChange();
  void chkHDateFlatClick();
  void cbxSbPosChange();
  void cbxSbWidthChange();
  void chxSbFullHClick();
  void chkUseSearchBtnClick();
  void cbxSearchBtnSizeChange();
  void chkSearchBtnShadowClick();
  void chkUseSEBoxClick();
  void cbxSearchStyleChange();
  void cbxCartCOIconChange();
  void cbxCartCOStyleChange();
  void cbxLoginIconChange();
  void cbxSLSetChange();
  void chkFlatButtonsClick();
  void onFFSecChange();
  void chkTabCenteredClick();
  void cbxOpacityChange();
  // The key rule of the opacity box: true when the key was handled (swallowed or replaced).
  bool cbxOpacityKeyPress(QKeyEvent* key);
  void OnAnimationChange();
  void chkImgNoZoomBorderClick();
  // Sender dvlMoreShareboxQ or dvlMoreSliderQ.
  void dvlMoreShareboxQClick(QObject* Sender);
  void dvlRSSMoreClick();

  // --- slides and slider options (fzvThemeTabsSlides.cpp) ---
  // Sender btnAddSlideQ adds to the quick page's list, any other to the expert page's.
  void btnAddSlideClick(QObject* Sender);
  void btnLinkSlideImgClick();
  void btnUnlinkSlideImgClick();
  void UpdateSlideEnablers();
  void FillSlideLists();
  // Sender: the expert delete or add button, or none from the page's loading (selects item 0
  // and leaves FUpdating as the caller set it).
  void lbxSlidesClick(QObject* Sender);
  void lbxSlidesQClick();
  // Sender: lbxSlides or lbxSlidesQ.
  void lbxSlidesDblClick(QObject* Sender);
  void imgSlideUpClick();
  void imgSlideDownClick();
  // Sender btnDelSlideQ / btnChangeSlidePicQ works on the quick page's list, any other on the expert one.
  void btnDelSlideClick(QObject* Sender);
  void btnChangeSlidePicClick(QObject* Sender);
  void edtSlideTitleChange();
  void mmoSlideTextChange();
  void cbxSliderTopicsChange();
  void chkSliderShowCaptionsClick();
  void chkSliderHideCaptionsOnPhonesClick();
  void chkSliderHideOnPhonesClick();
  void chkSliderShowIndicatorsClick();
  void chkSliderShowNewButtonsClick();
  void chkSliderCenterCaptionsClick();
  void chkSliderHomePageOnly2Click();
  void btnSliderAnimationClick();
  void btnSliderHelpClick();
  void LoadSliderOptions();
  // The picture chosen for a new slide (title, filter); tests replace it.
  std::function<QString(const QString&, const QString&)>& OpenSlidePicture() { return FOpenSlidePicture; }
  // The link editor of a slide picture: true for OK with the link in html; tests replace it.
  std::function<bool(QString& html)>& EditSlideLink() { return FEditSlideLink; }
  // The slider options dialog: true on OK (tests answer here).
  std::function<bool(TZvDialogSliderOptions& dialog)>& RunSliderOptions() { return FRunSliderOptions; }

  // --- social links (fzvThemeTabsSharebox.cpp) ---
  void LoadShareboxControls();
  // Sender: the control that changed.
  void chkSLChange(QObject* Sender);
  void chkSLChangeQ(QObject* Sender);
  void chkSLCustFirstClick();
  void chkSLRSSQClick(QObject* Sender);
  void lbxSLCustListClick();
  void UpdateSLCustom();
  void imgSLCustAddClick();
  void imgSLCustDelClick();
  void imgSLCustMoveUpClick();
  void imgSLCustMoveDownClick();
  void edtSLCustNameChange();
  void edtSLCustURLChange();
  void btnSLBrowseCustImageClick();
  void imgSLCustomHelpClick();
  // Clears box (without handlers) when the theme has no "zv-share-<name>.png"; with
  // showMessage leads the user to the button sets first. True when the box was cleared.
  bool ShareIconExists(const QString& name, QCheckBox* box, bool showMessage);
  // The icons the button-set list shows for a set: those of the networks ticked on the
  // "Preset" page (the networks' boxes, e-mail and RSS).
  QStringList SharePresetIcons(const QString& set) const;
  // The picture file chosen for a custom link, empty when cancelled (tests answer here).
  std::function<QString()>& OpenSharePicture() { return FOpenSharePicture; }

 private:
  void BuildSlideControls();
  void BuildExpertSlideControls();
  void BuildQuickSlideControls();
  void ConnectSlideControls();
  void BuildShareboxControls();
  void BuildExpertShareControls();
  void BuildQuickShareControls();
  void ConnectShareControls();
  void BuildPageElementOptions();
  void BuildWidgetOptions();
  void BuildSelectedElementOptions();
  void ConnectElementOptions();
  // A handler writes nothing while the frame or the expert page fills the controls.
  bool Filling() const;
  // The expert page's networks as its boxes and edits show them, and the preview's share box
  // regenerated from them.
  TZvShareState ExpertShareState() const;
  void RefreshFromExpert() const;

  IZvTopicsPartHost& H;
  std::function<QString(const QString&, const QString&)> FOpenSlidePicture;
  std::function<bool(QString& html)> FEditSlideLink;
  std::function<bool(TZvDialogSliderOptions& dialog)> FRunSliderOptions;
  std::function<QString()> FOpenSharePicture;
  QComboBox* cbxSliderTopics = nullptr;
  // Option lists of the theme pages: the grey scales and gradients (kept hidden) and the
  // button styles of the buttons page.
  QComboBox* cbxGrayscale = nullptr;
  QComboBox* cbxGradientPreset = nullptr;
  QListWidget* lbxBtnStyles = nullptr;

  // The controls the tabs add to the pages of the expert and quick theme pages.
  // Thumbnails.
  QComboBox* cbxGalleryIdxFrm;
  QComboBox* cbxGalleryIdxSize;
  QComboBox* cbxMaxPhotoH;
  // Date.
  QComboBox* cbxHDateType;
  QComboBox* cbxHDateSize;
  QCheckBox* chkHDateFlat;
  // Side bar.
  QComboBox* cbxSbPos;
  QComboBox* cbxSbWidth;
  QCheckBox* chxSbFullH;
  // Search box.
  QCheckBox* chkUseSearchBtn;
  QWidget* pnlSearchBtn;
  QComboBox* cbxSearchBtnSize;
  QCheckBox* chkSearchBtnShadow;
  QCheckBox* chkUseSEBox;
  QComboBox* cbxSearchStyle;
  // Cart buttons.
  QComboBox* cbxCartCOIcon;
  QComboBox* cbxCartCOStyle;
  // Login.
  QComboBox* cbxLoginIcon;
  // Social buttons.
  QComboBox* cbxSLSet;
  QComboBox* cbxSLSetSize;
  TDVLabel* dvlRSSMore;
  // Buttons.
  QCheckBox* chkFlatButtons;
  // Fat footer.
  QComboBox* cbxFFNSec;
  std::array<QLabel*, 6> lblFFSecW;
  std::array<QSlider*, 6> tbFFSecW;
  // Tabs.
  QCheckBox* chkTabCentered;
  // Picture.
  QCheckBox* chkImgNoZoomBorder;
  // The selected element: opacity and animation.
  QComboBox* cbxOpacity;
  QComboBox* cbxAnimEffect;
  QLineEdit* edtAnimDur;
  QComboBox* cbxAnimFunc;
  QLineEdit* edtAnimDelay;
  QComboBox* cbxAnimFillMode;
  // Slides: the expert page's list and buttons, and the quick page's.
  QListWidget* lbxSlides;
  QPushButton* btnAddSlide;
  QPushButton* btnLinkSlideImg;
  QPushButton* btnUnlinkSlideImg;
  QListWidget* lbxSlidesQ;
  QPushButton* btnAddSlideQ;
  // The expert page's slide edits, order and options (fzvThemeTabsSlides.cpp).
  QLineEdit* edtSlideTitle;
  QPlainTextEdit* mmoSlideText;
  QToolButton* imgSlideUp;
  QToolButton* imgSlideDown;
  QPushButton* btnDelSlide;
  QPushButton* btnChangeSlidePic;
  QPushButton* btnDelSlideQ;
  QPushButton* btnChangeSlidePicQ;
  QCheckBox* chkSliderShowCaptions;
  QCheckBox* chkSliderHideCaptionsOnPhones;
  QCheckBox* chkSliderCenterCaptions;
  QCheckBox* chkSliderHideOnPhones;
  QCheckBox* chkSliderShowIndicators;
  QCheckBox* chkSliderShowNewButtons;
  QRadioButton* rbtSliderHomePageOnly;
  QRadioButton* rbtSliderTopic;
  QRadioButton* rbtSliderAllTopics;
  QPushButton* btnSliderAnimation;
  QPushButton* btnSliderHelp;
  // Social links (fzvThemeTabsSharebox.cpp): the networks in the order of
  // ShareNetworks() with their account edits, on the expert page and, for Facebook and
  // Twitter, on the quick page; RSS; the custom links.
  std::array<QCheckBox*, 7> chkSL{};
  std::array<QLineEdit*, 7> edtSL;
  QComboBox* cbxSLAnim;
  QCheckBox* chkSLRSS = nullptr;
  QCheckBox* chkSLFacebookQ;
  QLineEdit* edtSLFacebookQ;
  QCheckBox* chkSLTwitterQ;
  QLineEdit* edtSLTwitterQ;
  QCheckBox* chkSLRSSQ;
  QCheckBox* chkSLCustFirst;
  QListWidget* lbxSLCustList;
  QGroupBox* gbxSLCustProps;
  QLineEdit* edtSLCustName;
  QLineEdit* edtSLCustURL;
  QToolButton* imgSLCustomPic;
  QToolButton* imgSLCustAdd;
  QToolButton* imgSLCustDel;
  QToolButton* imgSLCustMoveUp;
  QToolButton* imgSLCustMoveDown;
  QToolButton* imgSLCustomHelp;
  // The quick page's links to the expert page.
  TDVLabel* dvlMoreShareboxQ;
  TDVLabel* dvlMoreSliderQ;
};

// Swaps two neighbouring items of a list without its signals; the selection follows the
// item that was selected.
void SwapListItems(QListWidget* list, int a, int b);
