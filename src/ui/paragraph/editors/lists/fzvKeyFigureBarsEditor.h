// The key-figure editor: the figures of a key-figure object, added and edited through the
// input dialog on its value page (label per language, value, unit, colour and, with the icon
// design, an icon), deleted and moved in the panel's list; the design, font size, width,
// colours, letter case and counting duration of the figures.
#pragma once

#include "uzvObjectEditor.h"

class QCheckBox;
class QComboBox;
class TDVColorBox;
class TZvDialogInput;

class TZvKeyFigureBarsEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvKeyFigureBarsEditor(const TZvObjectEditorContext& context);
  ~TZvKeyFigureBarsEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::KeyFigureBars; }
  void Build(QWidget* body) override;
  void Load() override;
  bool EditEntry(int index) override;

 private:
  void Connect();
  void AddFigure();
  // Only the icon design lets a figure keep an icon.
  bool IconDesign() const;
  void WriteValue(const char* key, const QString& value);

  QWidget* FPage = nullptr;
  TDVColorBox* FColour = nullptr;
  TDVColorBox* FBackground = nullptr;
  QComboBox* FDesign = nullptr;
  QComboBox* FFontSize = nullptr;
  QComboBox* FWidth = nullptr;
  QCheckBox* FUppercase = nullptr;
  QComboBox* FDuration = nullptr;
};
