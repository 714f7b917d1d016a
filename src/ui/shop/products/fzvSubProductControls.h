// Small pieces the product dialogs share: the colour swatch of a value, the list entry of a
// value (its shown name, offsets and swatch), labels with a buddy, and the number key filters.
#pragma once

#include <QtCore/QString>
#include <QtGui/QIcon>

#include <initializer_list>

class QLabel;
class QLineEdit;
class QWidget;
class TXMLTag;
class TZvSite;

namespace ZvSubProductControls {

// The role of a list entry holding its value's colour ("#rrggbb", empty when none).
constexpr int kColorRole = 0x0100 + 7;
// A small swatch of the colour in a 1-pixel black frame.
QIcon SwatchIcon(const QString& hex);
// The text and colour a value is listed with: its name in the edited language (read with
// name), the colour split off, then its offsets.
struct TZvValueEntry {
  QString Text;
  QString Color;
};
TZvValueEntry ValueEntry(const TZvSite* site, const TXMLTag* value, const QString& name);
// A label with its object name, caption (translated with the form) and buddy.
QLabel* BuddyLabel(QWidget* parent, const char* name, const char* caption, QWidget* buddy);
// Puts the widgets into the tab chain in the order given.
void TabChain(std::initializer_list<QWidget*> widgets);
// Key filters: prices, weights and quantities ("." once, no sign); offsets ("-" once too);
// picture numbers (digits, "," and backspace).
void FilterUnsignedNumber(QLineEdit* edit);
void FilterOffset(QLineEdit* edit);
void FilterPictureNumbers(QLineEdit* edit);

} // namespace ZvSubProductControls
