// The controls the media editors share: the rows of a page below what its body holds, editable
// size lists, tool buttons, captions, a line of controls, the red mark of a refused text and
// the entry of a list showing a stored text.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QPalette>

#include <initializer_list>

class QComboBox;
class QFormLayout;
class QLabel;
class QToolButton;
class QWidget;

namespace zvmedia {

// A form below what the page's body holds (a column is made when the body has none).
QFormLayout* Rows(QWidget* body);
QComboBox* List(QWidget* parent, const char* name, const QStringList& entries, bool editable);
QToolButton* Tool(QWidget* parent, const char* name, const char* hint, const char* icon);
QLabel* Caption(QWidget* parent, const char* text, QWidget* buddy);
// The controls side by side; an edit takes the room left.
QWidget* Line(QWidget* parent, std::initializer_list<QWidget*> widgets);
// The role's colour red, or back to the application's.
void SetRed(QWidget* w, bool red, QPalette::ColorRole role);
// The entry showing text; an editable list without one shows the text itself.
void SelectEntry(QComboBox* box, const QString& text);
// The widths and heights a video player offers.
QStringList PlayerWidths();
QStringList PlayerHeights();

} // namespace zvmedia
