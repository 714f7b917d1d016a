// Typing into a widget as a keyboard does: key presses and releases go to the widget, so an
// edit reports them as the user's edits.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>

namespace zvtest {

inline void PressKey(QWidget* widget, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(widget, &release);
}

inline void TypeText(QWidget* widget, const QString& text) {
  for (const QChar ch : text) PressKey(widget, ch.isLetterOrNumber() || ch == u' ' ? ch.toUpper().unicode() : 0, QString(ch));
}

} // namespace zvtest
