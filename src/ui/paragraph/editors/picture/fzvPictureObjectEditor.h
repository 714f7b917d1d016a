// The picture editor: putting pictures into a picture paragraph (browsed, picked from the
// media library with Ctrl, pasted, edited, restored, cleared), the picture shown and its place
// among the paragraph's pictures, the presentation of several pictures, the texts of the
// picture shown, and its thumbnail. The picture's style is a part of its own (TZvPictureStyle).
// Album pictures have the picture page without the style, the order and the presentation.
#pragma once

#include <memory>

#include "uzvObjectEditor.h"

class QLabel;
class QLineEdit;
class QPainter;
class QRect;
class QToolButton;
class TZvPictureBox;
class TZvPictureStyle;

class TZvPictureObjectEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvPictureObjectEditor(const TZvObjectEditorContext& context);
  ~TZvPictureObjectEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::Picture; }
  void Build(QWidget* body) override;
  // Shows the first picture of the bound paragraph, the preview turned to it; the page hides
  // unless the topic is an album or the picture object is used.
  void Load() override;
  // Browses for the picture that takes the place of picture index (-1: the one shown); false
  // when none was put in.
  bool EditEntry(int index) override;
  // Puts the picture object in and, when the paragraph has no picture yet, browses for one; a
  // cancel puts the paragraph back as it was, its former object and all.
  TZvObjectChoice Choose(TXMLTag* bv) override;
  // Shows picture n (from 0) of the bound paragraph. Outside albums the number is clamped to
  // the pictures there are and, with movePreview, the preview's multi-picture object turns to
  // it. The grid presentations are offered in catalogues only.
  void ShowPicture(int n, bool movePreview);
  // The number of the picture shown.
  int ShownPicture() const;

 Q_SIGNALS:
  // The last picture was cleared: the paragraph is to hold no object any more.
  void LastPictureCleared();
  // The watermark button: the site's watermark settings are to be edited.
  void WatermarkRequested();

 private:
  void FillLists();
  void Connect();
  bool Bound() const;
  // Puts a picture (a file, or a media uid with isMuid) into the paragraph: appended and shown
  // with add, else in place of the picture shown.
  void SetPicture(const QString& fileOrMuid, bool add, bool isMuid);
  // The same for several: appended, or the first in place of the picture shown and the others
  // appended; the last one is shown.
  void SetPictures(const QStringList& list, bool add, bool isMuid);
  // The file dialog, or with Ctrl held the media library's picker; true when pictures went in.
  bool Browse(bool add);
  void Paste();
  void EditPicture();
  void PreviewPicture();
  void ClearPicture();
  void RestorePicture();
  // The previous (-1) or next (1) picture; with Ctrl the picture shown moves that way.
  void Step(int delta);
  void PresentationChanged();
  void PropagatePresentation();
  void AltChanged();
  void TitleChanged();
  void EnableForPresentation();
  void PaintThumbnail(QPainter& painter, const QRect& rect);

  std::unique_ptr<TZvPictureStyle> FStyle;
  QWidget* FPage = nullptr;
  QToolButton* FBrowse = nullptr;
  QToolButton* FAddPictures = nullptr;
  QToolButton* FPaste = nullptr;
  QToolButton* FEdit = nullptr;
  QToolButton* FRestore = nullptr;
  QToolButton* FClear = nullptr;
  QToolButton* FWatermark = nullptr;
  TZvPictureBox* FThumbnail = nullptr;
  // The number of the picture the thumbnail shows.
  int FShownPicture = 0;
  QWidget* FNavigation = nullptr;
  QToolButton* FPrevious = nullptr;
  QComboBox* FNumber = nullptr;
  QToolButton* FNext = nullptr;
  QComboBox* FPresentation = nullptr;
  QToolButton* FPropagate = nullptr;
  QLabel* FNewPresentation = nullptr;
  QLineEdit* FAlt = nullptr;
  QLineEdit* FTitle = nullptr;
};
