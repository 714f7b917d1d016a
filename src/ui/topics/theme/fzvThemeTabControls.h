// The controls the topics frame adds to the theme pages for the site-wide look options of
// their element tabs (thumbnails, date, side bar, search box, cart, login, social buttons,
// buttons, fat footer, tabs, picture), the opacity and animation of the selected element, the
// slide lists and the "More..." links. The pages themselves are the theme editor's; the
// handlers are TZvThemeTabs' (fzvThemeTabs.h).
#pragma once

#include <QtCore/QObject>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QToolButton;
class QWidget;
class TDVLabel;

class TZvThemeTabControls : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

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
