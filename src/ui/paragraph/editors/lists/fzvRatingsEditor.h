// The rating editor: the ratings of a rating object, added and edited through the card dialog
// (a rating dialog then; the pictures enter the site's media library), deleted and moved in
// the panel's list; shown as a list or a slider (interval, buttons, centred), the font,
// width, star size, colours and maximum, the quotes, the style, and the frame, alignment and
// width of the pictures (a list shows them at a fixed width).
#pragma once

#include "uzvObjectEditor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TDVColorBox;

class TZvRatingsEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvRatingsEditor(const TZvObjectEditorContext& context);
  ~TZvRatingsEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::Ratings; }
  void Build(QWidget* body) override;
  void Load() override;
  bool EditEntry(int index) override;

 private:
  void Connect();
  void AddRating();
  // The slider's controls show with a slider; a list shows its pictures at a fixed width.
  void DisplayChanged();
  void AlignChanged();
  void PictureWidthChanged();
  void WriteText(QComboBox* box, const char* key);
  void WriteValue(QComboBox* box, const char* key);
  void WriteIndex(QComboBox* box, const char* key, int offset);
  void WriteString(const char* key, const QString& value);

  QWidget* FPage = nullptr;
  QComboBox* FDisplay = nullptr;
  QLabel* FSpeedLabel = nullptr;
  QComboBox* FSpeed = nullptr;
  QCheckBox* FIndicators = nullptr;
  QComboBox* FFontSize = nullptr;
  QComboBox* FWidth = nullptr;
  QComboBox* FSize = nullptr;
  QComboBox* FMax = nullptr;
  QComboBox* FQuote = nullptr;
  QComboBox* FStyle = nullptr;
  QComboBox* FFrame = nullptr;
  QComboBox* FAlign = nullptr;
  QComboBox* FPictureWidth = nullptr;
  TDVColorBox* FStars = nullptr;
  TDVColorBox* FEmptyStars = nullptr;
  QCheckBox* FCentered = nullptr;
};
