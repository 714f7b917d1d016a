// The countdown editor: the date and time of the coming event and its label, the style (text
// only or circles, whose colours a text-only counter keeps), the size, the units shown with
// their colours, and what happens when the time is reached (a redirect, counting on past zero,
// or hiding with a text). Every change writes all the countdown's keys again.
#pragma once

#include <array>

#include "uzvObjectEditor.h"

class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimeEdit;
class TDVColorBox;

class TZvCountdownEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvCountdownEditor(const TZvObjectEditorContext& context);
  ~TZvCountdownEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::Countdown; }
  void Build(QWidget* body) override;
  void Load() override;
  // A countdown has no list of entries.
  bool EditEntry(int) override { return false; }

 private:
  void Changed();
  // The colours that depend on the style and the units shown, and the end mode's edit.
  void UpdateEnablers();

  QWidget* FPage = nullptr;
  QDateTimeEdit* FDate = nullptr;
  QTimeEdit* FTime = nullptr;
  QLineEdit* FStartLabel = nullptr;
  QComboBox* FStyle = nullptr;
  QComboBox* FWidth = nullptr;
  QComboBox* FHeight = nullptr;
  QLabel* FBackgroundLabel = nullptr;
  TDVColorBox* FBackground = nullptr;
  // Days, hours, minutes, seconds.
  std::array<QCheckBox*, 4> FUnits{};
  std::array<TDVColorBox*, 4> FUnitColors{};
  QRadioButton* FRedirect = nullptr;
  QRadioButton* FCountPastZero = nullptr;
  QRadioButton* FHideAtZero = nullptr;
  QLabel* FEndCaption = nullptr;
  QLineEdit* FRedirectAddress = nullptr;
  QLineEdit* FEndLabel = nullptr;
};
