// The chart editor: the chart's type, width and height, its drawing switches (those its type
// does not use are hidden) and its data, edited in the chart data dialog. Every change is
// written below the object's element at once and refreshes the object in the preview.
#pragma once

#include "uzvObjectEditor.h"

class QCheckBox;
class QComboBox;
class QToolButton;

class TZvChartEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvChartEditor(const TZvObjectEditorContext& context);
  ~TZvChartEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::Chart; }
  void Build(QWidget* body) override;
  void Load() override;
  // Edits the chart's data (the index names no entry: a chart has one data set).
  bool EditEntry(int index) override;

 private:
  void TypeChanged();
  void SizeChanged(QComboBox* box, const char* key, const char* def);
  void SwitchChanged(int n);
  // Shows the switches the chart type uses.
  void ShowTypeSwitches();

  QComboBox* FType = nullptr;
  QComboBox* FWidth = nullptr;
  QComboBox* FHeight = nullptr;
  // In the order of the switch table (fzvChartEditor.cpp).
  QCheckBox* FSwitches[9] = {};
  QToolButton* FData = nullptr;
};
