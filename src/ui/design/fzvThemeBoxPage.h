// The Box page of the expert theme page: margins, paddings, border widths, style and colour,
// corner radius and box shadow of the selected element, with the border and shadow presets
// and the all-sides track bars (position -1 means unset). Every change is written at once.
#pragma once

#include <QtCore/QObject>

class QComboBox;
class QLineEdit;
class QSlider;
class TDVColorBox;
class TZvThemeExpertPage;

class TZvThemeBoxPage : public QObject {
  Q_OBJECT
public:
  explicit TZvThemeBoxPage(TZvThemeExpertPage& page);
  // Fills the controls from the selected element (the track bars keep their position).
  void Load();

  // --- handlers ---
  void OnMarginChange(QLineEdit* edit);
  void OnPaddingChange(QLineEdit* edit);
  void tbMarginWChange();
  void tbPaddingWChange();
  void tbBorderWChange();
  void tbRadiusChange();
  // typed: a width edit changed (an empty style then becomes "solid"); false when run by code.
  void edtBorderTRBLChange(bool typed);
  void cbxBorderSChange();
  void dvcBorderCChange();
  void cbxBorderPresetClick();
  void edtRadiusChange();
  void OnBoxShadowChange();
  void cbxBSPresetClick();

  QLineEdit *edtMarginT, *edtMarginR, *edtMarginB, *edtMarginL;
  QSlider* tbMarginW;
  QLineEdit *edtPaddingT, *edtPaddingR, *edtPaddingB, *edtPaddingL;
  QSlider* tbPaddingW;
  QLineEdit *edtBorderT, *edtBorderR, *edtBorderB, *edtBorderL;
  QSlider* tbBorderW;
  QComboBox* cbxBorderS;
  TDVColorBox* dvcBorderC;
  QComboBox* cbxBorderPreset;
  QLineEdit *edtRadiusTL, *edtRadiusTR, *edtRadiusBR, *edtRadiusBL;
  QSlider* tbRadius;
  QLineEdit *edtBSdx, *edtBSdy, *edtBSblur, *edtBSspread;
  TDVColorBox* dvcBScol;
  QComboBox* cbxBSStyle;
  QComboBox* cbxBSPreset;

private:
  bool Updating() const;
  void Write(const QString& prop, const QString& value);
  // Puts the track bar's position into each enabled edit (empties them at -1).
  void FillSides(const QSlider* bar, std::initializer_list<QLineEdit*> edits);
  bool Usable(const QWidget* w) const;

  TZvThemeExpertPage& FPage;
};
