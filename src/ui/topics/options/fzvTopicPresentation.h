// How a group, an album and a catalogue present what they list, on the topic options panel
// of the topics frame: the group index (layout, columns, pictures, what each entry shows, the
// "more" link and paging), the album's picture options and portfolio grid, and the
// catalogue's layout, prices and item navigation. Owned by the frame; its controls sit in the
// panel's sections and write into the frame's current topic.
#pragma once

#include <QtCore/QObject>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QWidget;
class IZvTopicsPartHost;
class TZvTopic;

class TZvTopicPresentation : public QObject {
  Q_OBJECT
 public:
  explicit TZvTopicPresentation(IZvTopicsPartHost& host);

  // Fills the group, album and catalogue sections of the options panel and connects them.
  void Build(QWidget* groupSection, QWidget* albumSection, QWidget* catalogueSection);
  // Shows the topic's values (the frame's FUpdating set meanwhile).
  void Load(TZvTopic* t);
  // The group picture sizes' list.
  void FillOptionLists();
  // Shows the current topic's catalogue switches (nothing is written while they are set).
  void LoadSwitches();
  // The products-per-page list of a catalogue for its column count; the stored count is
  // shown by its nearest entry and is not written.
  void FillCatalogCellPerPage();

  // --- the group index ---
  void cbxGroupLayoutChange();
  void spinGroupLayoutClick(bool up);
  void cbxGroupColumnsChange();
  void cbxGroupPicSizeChange();
  void cbxGroupImgMaxHeightChange();
  void chkShowGroupDatesClick();
  void chkShowGroupAuthorsClick();
  void chkShowGroupKeywordsClick();
  void cbxGroupKeywordColorChange();
  void chkShowGroupReadingTimeClick();
  void chkGroupBtnMoreClick();
  void cbxGroupLinkStyleChange();
  void chkGroupFadeTextClick();
  void chkGroupTextBlackClick();
  void chkGroupCenteredClick();
  void chkShowPerPageClick();
  void cbxShowPerPageChange();
  void cbxShowMoreStyleChange();
  // --- the album ---
  void chkHideImgTitleTextClick();
  void chkOpenFullSizeImagesClick();
  void chkPortfolioGridClick();
  void cbxPortfolioMaxColsChange();
  // --- the catalogue ---
  void cbxCatalogLayoutChange();
  void spinCatalogLayoutClick(bool up);
  void chkPriceClick();
  void chkCatalogNoNavbarClick();
  void chkThumbOnlyCatalogsClick();
  void chkIndexImgLargeClick();
  void chkCartClick();
  void cbxAlbumColumnsChange();
  void cbxAlbumCellPerPageChange();
  // The group's link text and the "show more" button's text, stored by their OK buttons;
  // the link's alignment.
  void PngSpeedButton2Click();
  void SpeedButton1Click();
  void chkGroupLinkRightClick();

 private:
  void BuildGroupIndex(QWidget* section);
  void BuildGroupLinks(QWidget* g);
  void BuildAlbum(QWidget* section);
  void BuildCatalogue(QWidget* section);
  void ConnectHandlers();
  void LoadGroupIndex(TZvTopic* t);

  // The group index.
  QComboBox* cbxGroupLayout;
  QSpinBox* spinGroupLayout;
  QComboBox* cbxGroupColumns;
  QComboBox* cbxGroupPicSize;
  QComboBox* cbxGroupImgMaxHeight;
  QCheckBox* chkShowGroupDates;
  QCheckBox* chkShowGroupAuthors;
  QCheckBox* chkShowGroupKeywords;
  QComboBox* cbxGroupKeywordColor;
  QCheckBox* chkShowGroupReadingTime;
  QCheckBox* chkGroupBtnMore;
  QGroupBox* gbxGroupLink;
  QComboBox* cbxGroupLinkStyle;
  QCheckBox* chkGroupLinkRight;
  QLineEdit* edtGroupLinkText;
  QToolButton* PngSpeedButton2;
  QCheckBox* chkGroupFadeText;
  QCheckBox* chkGroupTextBlack;
  QCheckBox* chkGroupCentered;
  QCheckBox* chkShowPerPage;
  QLabel* lblNewShowPerPage;
  QGroupBox* gbxShowPerPage;
  QComboBox* cbxShowPerPage;
  QComboBox* cbxShowMoreStyle;
  QLineEdit* edtShowMoreText;
  QToolButton* SpeedButton1;
  QLabel* Label142;
  QLabel* Label143;
  // The help of the entries' author and date: its icon and its link.
  QToolButton* imgHelpGroup;
  QLabel* HTMLabel3;
  // The album.
  QCheckBox* chkHideImgTitleText;
  QCheckBox* chkOpenFullSizeImages;
  QCheckBox* chkPortfolioGrid;
  QWidget* pnlPortfolioGrid;
  QComboBox* cbxPortfolioSpacing;
  QComboBox* cbxPortfolioMaxWidth;
  QComboBox* cbxPortfolioMaxCols;
  // The catalogue.
  QComboBox* cbxCatalogLayout;
  QSpinBox* spinCatalogLayout;
  QCheckBox* chkPrice;
  QCheckBox* chkCart;
  QCheckBox* chkIndexImgLarge;
  QComboBox* cbxCatalogColumns;
  QComboBox* cbxCatalogCellPerPage;
  QCheckBox* chkCatalogNoNavbar;
  QCheckBox* chkThumbOnlyCatalogs;
  // Whether the button-style lists show flat buttons (-1 before their first fill).
  int FButtonPicturesFlat = -1;

  IZvTopicsPartHost& H;
};
