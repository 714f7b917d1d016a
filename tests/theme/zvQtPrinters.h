// Readable test failures for Qt texts and lists.
#pragma once

#include <QtCore/QString>

#include "zvTestSupport.h"
#include <QtCore/QStringList>

#include <ostream>

inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '{';
  for (qsizetype i = 0; i < l.size(); ++i) *os << (i ? ", " : "") << '"' << l[i].toStdString() << '"';
  *os << '}';
}
