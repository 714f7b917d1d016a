// The live colour shift of the quick theme page: slider moves are shown in the preview once
// the sliders have rested for a moment, without storing anything; Apply stores the shift.
#pragma once

#include <QtCore/QTimer>

#include <functional>

class TZvTheme;

class TZvColorShiftPreview {
public:
  explicit TZvColorShiftPreview(TZvTheme& theme, int delayMs = 300);
  TZvColorShiftPreview(const TZvColorShiftPreview&) = delete;
  TZvColorShiftPreview& operator=(const TZvColorShiftPreview&) = delete;

  // A slider moved: restarts the timer; when it runs out the preview shows this shift of the
  // stored colours.
  void Change(int dH, int dS, int dL);
  // Stores the shift in the theme (the page then sets its sliders back to zero); false when a
  // colour of the theme could not be read and nothing was stored.
  bool Apply(int dH, int dS, int dL);
  // Shows the stored colours again.
  void Reset();
  bool Pending() const { return FTimer.isActive(); }
  // Run after the timer has shown a shift in the preview.
  std::function<void()> OnShown;

private:
  TZvTheme& FTheme;
  QTimer FTimer;
  int FH = 0, FS = 0, FL = 0;
};
