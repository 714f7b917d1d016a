// Helpers for windows and controls: window placement in a settings file, enabling control
// trees, sizing check boxes to their captions, progress bars, swapping list rows and
// checking number edits.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QTreeWidget;
class QWidget;
class TDVIniFile;

// Writes the window's normal bounds (FormLeft, FormTop, FormWidth, FormHeight: those it
// returns to from maximised or minimised) and FormState ("wsNormal", "wsMinimized",
// "wsMaximized") into the section. Nothing without a settings file.
void SaveFormPlacement(QWidget* form, TDVIniFile* ini, const QString& section);
// Restores the bounds (the current ones as defaults) and the state ("wsMaximized" by default;
// another text leaves the state as it is).
void LoadFormPlacement(QWidget* form, TDVIniFile* ini, const QString& section);

// Sets the enabled state of control and, recursively, of every control inside it. A control
// in exceptions keeps its own state; a direct child of control that is an exception is
// skipped with all it contains unless treatExceptedChildren is set (deeper exceptions still
// have their content treated).
void SetControlsEnabled(QWidget* control, const QList<QWidget*>& exceptions, bool enabled,
                        bool treatExceptedChildren);

// Width := caption width in the control's font + 20 pixels at 96 dpi, scaled to the screen.
void AutoSizeCheckBox(QCheckBox* box);
void AutoSizeRadioButton(QRadioButton* button);

// Shows the position at once; StepProgressBar advances by one.
void SetProgressBarPosition(QProgressBar* bar, int position);
void StepProgressBar(QProgressBar* bar);

// Swaps two top-level rows with all their columns and data. With followSelection a selected
// row keeps its selection as it moves; otherwise the selected position stays.
void ListViewExchangeItems(QTreeWidget* list, int index1, int index2, bool followSelection);

// Puts the default into the edit when its text is empty or not a number in the user's locale
// ("." accepted as decimal point). A valid text is left exactly as typed.
void CheckFloatEdit(QLineEdit* edit, const QString& defaultText);
