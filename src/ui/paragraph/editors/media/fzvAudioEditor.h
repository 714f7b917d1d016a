// The HTML5 audio editor: start, loop and preload, the music's sources in two formats (a file
// enters the site's media library, a web address is kept) and a file chosen in the file dialog.
#pragma once

#include "uzvObjectEditor.h"

class QLineEdit;
class QToolButton;
class TDVHtmlLabel;

class TZvAudioEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvAudioEditor(const TZvObjectEditorContext& context);
  ~TZvAudioEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::Audio; }
  void Build(QWidget* body) override;
  void Load() override;
  // The object has no list: the edit of the music (the paragraph menu's) is the choice of a
  // file for the source of its format; false when none was chosen.
  bool EditEntry(int index) override;

 private:
  void SwitchChanged();
  void SourceChanged(QLineEdit* edit);
  static void ShowFormats();

  QWidget* FPage = nullptr;
  QCheckBox* FAutoplay = nullptr;
  QCheckBox* FLoop = nullptr;
  QCheckBox* FPreload = nullptr;
  QLineEdit* FMp3 = nullptr;
  QLineEdit* FOgg = nullptr;
  QToolButton* FBrowse = nullptr;
  TDVHtmlLabel* FInfo = nullptr;
};
