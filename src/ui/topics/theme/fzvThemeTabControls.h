// The controls the topics frame adds to the theme pages for the site-wide look options of
// their element tabs (thumbnails, date, side bar, search box, cart, login, social buttons,
// buttons, fat footer, tabs, picture), the opacity and animation of the selected element, the
// slide lists and the "More..." links. The pages themselves are the theme editor's; the
// handlers are the frame's (fzvMainFrameTopicsThemeTabs.cpp, fzvMainFrameTopicsSlides.cpp).
#pragma once

#include <QtCore/QObject>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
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
  // The quick page's links to the expert page.
  TDVLabel* dvlMoreShareboxQ;
  TDVLabel* dvlMoreSliderQ;
};
