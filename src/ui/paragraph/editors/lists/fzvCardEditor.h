// The card editor: the cards of a card object, added and edited through the card dialog (their
// pictures enter the site's media library), copied, deleted and moved in the panel's list; the
// size, font, alignment, picture style, text and shadow of the cards, the text overlay and its
// animation, the background, and the horizontal strip the cards may scroll in (visible cards,
// speed, width, height, background). A background behind the paragraph stops the strip.
#pragma once

#include "uzvObjectEditor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TDVColorBox;
class TZvDialogEditCard;

class TZvCardEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvCardEditor(const TZvObjectEditorContext& context);
  ~TZvCardEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::VCard; }
  void Build(QWidget* body) override;
  void Load() override;
  bool EditEntry(int index) override;

 private:
  void Connect();
  void AddCard();
  // The key and the shown value of a list, written at once.
  void WriteValue(QComboBox* box, const char* key);
  void WriteAlign();
  void OverlayChanged();
  // The strip: possible only without a background behind the paragraph.
  void ScrollChanged();
  void VisibleCardsChanged();
  void DurationChanged();
  void WriteColour(const char* key, const QString& value);

  QWidget* FPage = nullptr;
  QComboBox* FStyle = nullptr;
  QCheckBox* FOverlay = nullptr;
  TDVColorBox* FBackground = nullptr;
  QComboBox* FWidth = nullptr;
  QComboBox* FFontSize = nullptr;
  QComboBox* FAlign = nullptr;
  QCheckBox* FDarkText = nullptr;
  QCheckBox* FShadow = nullptr;
  QLabel* FOverlayFxLabel = nullptr;
  QComboBox* FOverlayFx = nullptr;
  QCheckBox* FScroll = nullptr;
  QWidget* FScrollGroup = nullptr;
  QComboBox* FVisibleCards = nullptr;
  QComboBox* FDuration = nullptr;
  QComboBox* FStripWidth = nullptr;
  QComboBox* FStripHeight = nullptr;
  TDVColorBox* FStripBackground = nullptr;
};
