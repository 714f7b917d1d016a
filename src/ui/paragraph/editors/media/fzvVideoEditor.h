// The HTML5 video editor: the player's size and switches (controls, start, loop, preload), the
// video's sources in three formats (a file enters the site's media library, a web address is
// kept; a new source drops the poster taken from the former one), a file chosen in the file
// dialog, and the poster picture.
#pragma once

#include "uzvObjectEditor.h"

class QLineEdit;
class QToolButton;
class TDVHtmlLabel;

class TZvVideoEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvVideoEditor(const TZvObjectEditorContext& context);
  ~TZvVideoEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::Video; }
  void Build(QWidget* body) override;
  void Load() override;
  // The object has no list: the edit of the video (the paragraph menu's) is the choice of a
  // file for the source of its format; false when none was chosen.
  bool EditEntry(int index) override;

 private:
  void PlayerChanged();
  void SourceChanged(QLineEdit* edit);
  void BrowsePoster();
  static void ShowFormats();

  QWidget* FPage = nullptr;
  QComboBox* FWidth = nullptr;
  QComboBox* FHeight = nullptr;
  QCheckBox* FControls = nullptr;
  QCheckBox* FAutoplay = nullptr;
  QCheckBox* FLoop = nullptr;
  QCheckBox* FPreload = nullptr;
  QLineEdit* FMp4 = nullptr;
  QLineEdit* FWebM = nullptr;
  QLineEdit* FOgv = nullptr;
  QToolButton* FBrowse = nullptr;
  QToolButton* FPoster = nullptr;
  TDVHtmlLabel* FInfo = nullptr;
};
