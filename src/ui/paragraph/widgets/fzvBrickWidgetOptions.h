// The widget options of the paragraph editor: ratings, percentages, plans and the link
// list's button. Owned by the panel
// (TZvFrameBrick::WidgetOptions()), it holds the controls it adds to those object pages.
#pragma once

#include <QtCore/QObject>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QWidget;
class TZvDialogEditCard;
class TZvBoundParagraph;
class TZvFrameBrick;

class TZvBrickWidgetOptions : public QObject {
 public:
  // The controls are made by the frame's construction (Build...), once its pages exist.
  explicit TZvBrickWidgetOptions(TZvFrameBrick& frame);
  ~TZvBrickWidgetOptions() override;

  void BuildWidgetOptions();
  void ConnectWidgetOptions();
  // Load's part: the options of the object shown.
  void LoadWidgetOptions();
  void cbxRatingDisplayChange();
  void cbxRatingSliderSpeedChange();
  void chkRatingSliderIndicatorsClick();
  void cbxRatingsFontSizeChange();
  void cbxRatingsWidthChange();
  void cbxRatingsSizeChange();
  void cbxRatingsMaxChange();
  void cbxRatingsQuoteChange();
  void cbxRatingsStyleChange();
  void cbxRatingsImgFrameChange();
  void cbxRatingsAlignChange();
  void cbxRatingImgWidthChange();
  // Ratings through the card dialog (a rating dialog then); pictures go into the media library.
  void btnRatingsAddValClick();
  void btnRatingsEditValClick();
  void btnRatingsDelValClick();
  void btnRatingsMoveUpClick();
  void btnRatingsMoveDownClick();
  void SelectRatingsVal(int AIndex);
  std::function<bool(TZvDialogEditCard&)> FRunCardDialog;
  void cbxPlanPriceWidthChange();
  void cbxPlanPriceFontSizeChange();
  void cbxPlanPriceAlignChange();
  void cbxPlanPriceTemplateChange();
  void chkPlanPriceDarkTextClick();
  void cbxParaLinkListButtonTypeChange();
  QComboBox* cbxRatingDisplay = nullptr;
  QLabel* lblRatingSliderSpeed = nullptr;
  QComboBox* cbxRatingSliderSpeed = nullptr;
  QCheckBox* chkRatingSliderIndicators = nullptr;
  QComboBox* cbxRatingsFontSize = nullptr;
  QComboBox* cbxRatingsWidth = nullptr;
  QComboBox* cbxRatingsSize = nullptr;
  QComboBox* cbxRatingsMax = nullptr;
  QComboBox* cbxRatingsQuote = nullptr;
  QComboBox* cbxRatingsStyle = nullptr;
  QComboBox* cbxRatingsImgFrame = nullptr;
  QComboBox* cbxRatingsAlign = nullptr;
  QComboBox* cbxRatingImgWidth = nullptr;
  QComboBox* cbxPlanPriceWidth = nullptr;
  QComboBox* cbxPlanPriceFontSize = nullptr;
  QComboBox* cbxPlanPriceAlign = nullptr;
  QCheckBox* chkPlanPriceDarkText = nullptr;

 private:
  // Build's steps, page by page: ratings,
  void BuildRatingOptions();
  // percentages and plans.
  void BuildPercentPlanOptions();

  // The panel: its bound paragraph and topic, its pages, its refresh of the preview.
  TZvFrameBrick& FFrame;
  // The panel's bound paragraph.
  TZvBoundParagraph& FBound;
};
