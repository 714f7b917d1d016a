// What the picture editor and the picture's style share: their named controls, the entries of
// their "caption=value" lists, the pictures of the bound paragraph read without writing, and the
// thumbnail of a picture file.
#pragma once

#include <QtCore/QString>
#include <QtGui/QIcon>

class QCheckBox;
class QComboBox;
class QToolButton;
class QWidget;
class TDVColorBox;
class TXMLTag;
class TZvTopic;

namespace zvpicture {

QToolButton* Button(QWidget* parent, const char* name, const char* hint, const char* icon);
QComboBox* List(QWidget* parent, const char* name);
QCheckBox* Check(QWidget* parent, const char* name, const char* caption);
TDVColorBox* ColourBox(QWidget* parent, const char* name);

// The value of the chosen "caption=value" entry; empty when none is chosen.
QString ChosenValue(const QComboBox* box);
// Chooses the entry of a value (none when no entry has it).
void Position(QComboBox* box, const QString& value);

// The model's picture readers make an empty picture list where there is none; the editor
// reads without writing, so that loading a paragraph leaves it as it was.
int PicCount(TZvTopic* topic, TXMLTag* bv);
QString PicUid(TZvTopic* topic, TXMLTag* bv, int n);
// The file's extension in lower case.
QString FileKind(const QString& file);
// A thumbnail of a picture file, of the size of the badge icons.
QIcon Thumbnail(const QString& file, qreal dpr);
constexpr int kBadgeIcon = 32;

} // namespace zvpicture
