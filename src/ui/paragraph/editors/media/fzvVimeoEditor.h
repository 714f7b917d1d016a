// The Vimeo editor: the video's link (turned into the player's address; a text that is not a
// Vimeo address clears the stored video), the player's width and height, full screen, start
// and loop.
#pragma once

#include "uzvObjectEditor.h"

class QLineEdit;
class QToolButton;
class TDVHtmlLabel;

class TZvVimeoEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvVimeoEditor(const TZvObjectEditorContext& context);
  ~TZvVimeoEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::Vimeo; }
  void Build(QWidget* body) override;
  void Load() override;
  // A Vimeo object has no list of entries.
  bool EditEntry(int) override { return false; }

 private:
  void LinkChanged();
  void SizeChanged();

  QWidget* FPage = nullptr;
  TDVHtmlLabel* FHint = nullptr;
  QLineEdit* FLink = nullptr;
  QToolButton* FAdd = nullptr;
  QComboBox* FWidth = nullptr;
  QComboBox* FHeight = nullptr;
  QCheckBox* FFullScreen = nullptr;
  QCheckBox* FAutoStart = nullptr;
  QCheckBox* FLoop = nullptr;
};
