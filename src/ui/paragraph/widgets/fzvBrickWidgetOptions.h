// The widget options of the paragraph editor: the price plans' presentation. Owned by the panel
// (TZvFrameBrick::WidgetOptions()), it holds the controls it adds to those object pages.
#pragma once

#include <QtCore/QObject>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QWidget;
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
  void cbxPlanPriceWidthChange();
  void cbxPlanPriceFontSizeChange();
  void cbxPlanPriceAlignChange();
  void cbxPlanPriceTemplateChange();
  void chkPlanPriceDarkTextClick();
  QComboBox* cbxPlanPriceWidth = nullptr;
  QComboBox* cbxPlanPriceFontSize = nullptr;
  QComboBox* cbxPlanPriceAlign = nullptr;
  QCheckBox* chkPlanPriceDarkText = nullptr;

 private:
  // The panel: its bound paragraph and topic, its pages, its refresh of the preview.
  TZvFrameBrick& FFrame;
  // The panel's bound paragraph.
  TZvBoundParagraph& FBound;
};
