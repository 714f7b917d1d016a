// A control made with its objectName, by which tests and the skin find it.
#pragma once

#include <QtCore/QString>

template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}
