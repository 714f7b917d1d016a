// The colour box: a small drop-down that shows the chosen colour as a swatch and opens the
// colour dialog instead of a list. It gives its colour as a value and as three CSS texts.
#pragma once

#include <QtWidgets/QComboBox>

#include <functional>

#include "sDVColorText.h"

class TDVColorDialog;

class TDVColorBox : public QComboBox {
  Q_OBJECT
public:
  explicit TDVColorBox(QWidget* parent = nullptr);

  TColorValue Selected() const { return FSelected; }
  // Stores the colour, refreshes the three texts, repaints and signals OnChange.
  void SetSelected(TColorValue color);
  // 0xAARRGGBB: the alpha (kept only with ShowAlpha) and the colour at once.
  void SetSelectedA(quint32 color32);
  QString SelectedHTML() const { return FTexts.Html; }
  QString SelectedRGB() const { return FTexts.Rgb; }
  QString SelectedHSL() const { return FTexts.Hsl; }
  int Alpha() const { return FAlpha; }

  bool ShowAutomatic() const { return FShowAutomatic; }
  void SetShowAutomatic(bool value) { FShowAutomatic = value; update(); }
  bool ShowAlpha() const { return FShowAlpha; }
  void SetShowAlpha(bool value) { FShowAlpha = value; update(); }
  bool CheckAssociated() const { return FCheckAssociated; }
  void SetCheckAssociated(bool value);
  TColorValue AssociatedColor() const { return FAssociatedColor; }
  void SetAssociatedColor(TColorValue value);
  // Whether the brightness warning shows (CheckAssociated and too close to AssociatedColor).
  bool BrightnessWarning() const;

  // Sets what is called with the dialog when the box opens it, so the owner can adjust it.
  void SetOnTranslateColorDialog(std::function<void(TDVColorDialog*)> hook) {
    FOnTranslateColorDialog = std::move(hook);
  }
  bool HasTranslateColorDialog() const { return bool(FOnTranslateColorDialog); }

  // Opens the colour dialog below the box; OK takes its alpha and colour.
  void ShowColorDialog();
  void showPopup() override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
  void OnChange();

protected:
  void paintEvent(QPaintEvent*) override;

private:
  TColorValue FSelected = 0xFFFFFF;
  int FAlpha = 255;
  TDVColorTexts FTexts;
  bool FShowAutomatic = false;
  bool FShowAlpha = false;
  bool FCheckAssociated = false;
  TColorValue FAssociatedColor = 0;
  std::function<void(TDVColorDialog*)> FOnTranslateColorDialog;
};
