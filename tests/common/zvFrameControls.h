// The controls a frame keeps to itself, found by their object names as a user's tools would:
// exactly one child of that name and type, or the test fails.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <gtest/gtest.h>

namespace zvtest {

template <class T>
T* Ctl(const QObject& root, const char* name) {
  const QList<T*> found = root.findChildren<T*>(QString::fromLatin1(name));
  if (found.size() != 1) {
    ADD_FAILURE() << found.size() << " controls named " << name;
    return found.isEmpty() ? nullptr : found.first();
  }
  return found.first();
}

} // namespace zvtest
