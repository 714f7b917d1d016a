// The slider options dialog: the theme's slide transition, zoom effect and interval between
// slides, for the caller to store after OK (StoreInto).
#pragma once

#include "fzvCustomForm.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TZvTheme;

class TZvDialogSliderOptions : public TZvCustomForm {
  Q_OBJECT
public:
  // Filled from theme, else from the open site's theme when there is one.
  explicit TZvDialogSliderOptions(QWidget* AOwner = nullptr, const TZvTheme* theme = nullptr);

  // Selects the values: transition ("" slide, "fade"), zoom effect, interval in milliseconds.
  void LoadValues(const QString& transition, const QString& zoom, int intervalMs);
  // The zoom caption and list are usable with the slide transition only.
  void rbtSlideTransClick();
  // After OK: the selected interval times 1000, the selected zoom effect, the transition.
  void StoreInto(TZvTheme& theme) const;
  // The values chosen: "" or "fade"; the zoom effect (none while no entry is selected);
  // the interval in milliseconds (-1 while none is selected).
  QString Transition() const;
  QString ZoomEffect() const;
  int IntervalMs() const;

  QRadioButton* rbtSlideTrans;
  QRadioButton* rbtFadeTrans;
  QLabel* lblSliderZoomEffect;
  QComboBox* cbxSliderZoomEffect;
  QComboBox* cbxSliderInterval;
  QPushButton* btnOK;
  QPushButton* btnCancel;
};
