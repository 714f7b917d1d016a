// The percentage editor: the bars of a percentage object, added and edited through the input
// dialog on its value page (label per language, value, colour), deleted and moved in the
// panel's list; the width, font size, alignment and colour of the bars, whether their text
// is black and their ends rounded.
#pragma once

#include "uzvObjectEditor.h"

class QCheckBox;
class QComboBox;
class TDVColorBox;

class TZvPercentBarsEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvPercentBarsEditor(const TZvObjectEditorContext& context);
  ~TZvPercentBarsEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::PercentBars; }
  void Build(QWidget* body) override;
  void Load() override;
  bool EditEntry(int index) override;

 private:
  void Connect();
  void AddBar();
  void WidthChanged();
  void FontSizeChanged();
  void AlignChanged();
  void ColourChanged();

  QWidget* FPage = nullptr;
  QComboBox* FWidth = nullptr;
  QComboBox* FFontSize = nullptr;
  QComboBox* FAlign = nullptr;
  TDVColorBox* FColour = nullptr;
  QCheckBox* FDarkText = nullptr;
  QCheckBox* FRounded = nullptr;
};
