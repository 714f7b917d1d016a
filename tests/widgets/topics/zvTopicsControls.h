// The controls the parts of the topics frame keep to themselves, found by their object names
// as a user's tools would: those of the topic options panel (its sections, switches and the
// presentation of groups, albums and catalogues) under the panel, and the rows of a numbered
// set of controls. Exactly one control of that name and type, or the test fails.
#pragma once

#include <QtCore/QByteArray>
#include <QtWidgets/QWidget>

#include "zvFrameControls.h"

namespace zvtest {

// A control of the topic options panel of frame (a TZvMainFrameTopics).
template <class T>
T* OptionCtl(const QObject& frame, const char* name) {
  const QWidget* panel = Ctl<QWidget>(frame, "pnlTopicOptions");
  return panel ? Ctl<T>(*panel, name) : nullptr;
}

// The control of a row of a numbered set under root, rows counted from 0: row 0 of
// "chkPercent" is "chkPercent1".
template <class T>
T* RowCtl(const QObject& root, const char* name, int row) {
  const QByteArray numbered = QByteArray(name) + QByteArray::number(row + 1);
  return Ctl<T>(root, numbered.constData());
}

} // namespace zvtest
