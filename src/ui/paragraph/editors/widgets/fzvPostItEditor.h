// The note editor: the pin (shown or not, its colour from the note style sheet), the
// background colour, width, font size and inclination of the note, its title, message and
// author (kept per language) and whether its text is black.
#pragma once

#include "uzvObjectEditor.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class TDVColorBox;

class TZvPostItEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvPostItEditor(const TZvObjectEditorContext& context);
  ~TZvPostItEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::PostIt; }
  void Build(QWidget* body) override;
  void Load() override;
  // A note has no list.
  bool EditEntry(int) override { return false; }

 private:
  void Connect();
  void WriteText(QComboBox* box, const char* key);
  // The per-language texts: title, author, message.
  void WriteLocText(const char* key, const QString& text);
  void PinColourChanged();
  void ColourChanged();

  QWidget* FPage = nullptr;
  QComboBox* FPinColour = nullptr;
  TDVColorBox* FColour = nullptr;
  QComboBox* FWidth = nullptr;
  QComboBox* FFontSize = nullptr;
  QComboBox* FRotate = nullptr;
  QPlainTextEdit* FMessage = nullptr;
  QLineEdit* FTitle = nullptr;
  QLineEdit* FAuthor = nullptr;
  QCheckBox* FDarkText = nullptr;
  QCheckBox* FPin = nullptr;
};
