// The table editor: the table dialog (its cells, caption and legend), the numbers of columns
// and rows, and the switches of the headers, border, zebra stripes and responsive layout.
// Every change is written below the paragraph at once and refreshes the object in the preview.
#pragma once

#include "uzvObjectEditor.h"

class QCheckBox;
class QSpinBox;
class QToolButton;

class TZvTableEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvTableEditor(const TZvObjectEditorContext& context);
  ~TZvTableEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::Table; }
  void Build(QWidget* body) override;
  void Load() override;
  // Edits the table in the table dialog, within the sizes the page allows (the index names no
  // entry: a table is edited whole).
  bool EditEntry(int index) override;

 private:
  void SwitchChanged(int n);
  // Both sizes are written, whichever changed.
  void SizeChanged();

  QToolButton* FEdit = nullptr;
  QSpinBox* FCols = nullptr;
  QSpinBox* FRows = nullptr;
  // In the order of the switch table (fzvTableEditor.cpp).
  QCheckBox* FSwitches[5] = {};
};
