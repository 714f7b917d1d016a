// Helpers for windows and controls: window placement in a settings file, enabling control
// trees, sizing check boxes to their captions, progress bars, swapping list rows and
// checking number edits, the OK and Cancel row of dialogs.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <initializer_list>

class QAbstractItemView;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;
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
void SetControlsEnabled(QWidget* control, const QList<QWidget*>& exceptions, bool enabled, bool treatExceptedChildren);

// Width := caption width in the control's font + 20 pixels at 96 dpi, scaled to the screen.
void AutoSizeCheckBox(QCheckBox* box);
// A row of widgets, left-aligned, appended to a column.
void AddWidgetRow(QVBoxLayout* column, std::initializer_list<QWidget*> widgets);
// A list entry "caption=value": the caption shown, the whole entry kept as its data; at -1
// appends it.
void AddCaptionValueEntry(QComboBox* box, const QString& caption, const QString& value, int at = -1);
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

// A flat side-menu entry of a work frame: caption beside its icon of the program's icon set.
QToolButton* SideMenuButton(QWidget* parent, const char* name, const char* caption, const char* icon);
// A tool button of a panel's toolbar or page: auto-raised, its hint as tool tip and accessible
// name, its icon of the program's icon set (none for an empty icon name).
QToolButton* PanelToolButton(QWidget* parent, const char* name, const char* hint, const char* icon);
// The thin line between two groups of side-menu entries.
QFrame* SideMenuSeparator(QWidget* parent);

// The two panels of a work frame page with a side menu: "pnlSidebar" (220 pixels wide, holding
// the entry layout and the hidden selection marker "shpST") beside "pnlContent", which takes the
// rest of host's width.
struct TZvSideMenuPanels {
  QWidget* Sidebar;
  QVBoxLayout* Entries;
  QFrame* Marker;
  QWidget* Content;
};
TZvSideMenuPanels MakeSideMenuPanels(QWidget* host);
// Puts the marker behind the entry, across the whole width of the side menu.
void PlaceSideMenuMarker(QFrame* marker, const QWidget* entry);

// Runs open when Enter or Return is pressed (without Ctrl, Alt or Shift) while view has the
// focus, as a double-click on its current row does; the key then goes no further (not to the
// window's default button). Nothing while no row is current.
void OnEnterKey(QAbstractItemView* view, std::function<void()> open);

// The OK and Cancel buttons of a dialog ("btnOK", the default, and "btnCancel"), at the right
// of a row added to root. Cancel rejects; OK accepts, or runs onOK instead when it is given.
void AddOkCancelButtons(QDialog* dialog, QBoxLayout* root, QPushButton*& ok, QPushButton*& cancel,
                        std::function<void()> onOK = {});
