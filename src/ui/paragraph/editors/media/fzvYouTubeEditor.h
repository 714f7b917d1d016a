// The YouTube editor: the video's link (only the service's own addresses count; a Shorts link
// turns the player upright), the player's width and height, and whether related videos show.
#pragma once

#include "uzvObjectEditor.h"

class QLineEdit;
class QToolButton;

class TZvYouTubeEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvYouTubeEditor(const TZvObjectEditorContext& context);
  ~TZvYouTubeEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::YouTube; }
  void Build(QWidget* body) override;
  void Load() override;
  // A YouTube object has no list of entries.
  bool EditEntry(int) override { return false; }

 private:
  void LinkChanged();
  void SizeChanged();

  QWidget* FPage = nullptr;
  QLineEdit* FLink = nullptr;
  QToolButton* FAdd = nullptr;
  QComboBox* FWidth = nullptr;
  QComboBox* FHeight = nullptr;
  QCheckBox* FShowRelated = nullptr;
  QCheckBox* FFullScreen = nullptr;
};
