// The steps every widget option handler of the paragraph editor shares: whether it may write,
// the write of a list's text, and the ending (topic modified, object generated again).
#pragma once

#include <QtWidgets/QComboBox>

#include <array>

#include "fzvFrameBrick.h"
#include "sDVXML.h"
#include "uzvTopic.h"

namespace zvwidgetoptions {

// A paragraph is bound and not being loaded; with a list, an entry of it is selected.
inline bool Writable(const TZvFrameBrick& p, const QComboBox* box = nullptr) {
  return !p.Binding().Updating() && p.Binding().BrickVal() && p.Binding().Topic() && (!box || box->currentIndex() >= 0);
}

inline void Written(TZvFrameBrick& p) { p.Binding().Changed(TZvPreviewScope::Object); }

// The selected entry's text.
inline void WriteText(TZvFrameBrick& p, QComboBox* box, const char* key) {
  if (!Writable(p, box)) return;
  p.Binding().BrickVal()->WriteString(QString::fromLatin1(key), box->currentText());
  Written(p);
}

// The text of an editable list as it stands, also when it matches no entry.
inline void WriteEditText(TZvFrameBrick& p, QComboBox* box, const char* key) {
  if (!Writable(p)) return;
  p.Binding().BrickVal()->WriteString(QString::fromLatin1(key), box->currentText());
  Written(p);
}

// Entry 0, 1 or 2 of an alignment list: the value, or none to remove the key.
inline void WriteAlign(TZvFrameBrick& p, QComboBox* box, const char* key, const std::array<const char*, 3>& values) {
  if (!Writable(p, box)) return;
  const char* value = values[size_t(box->currentIndex())];
  if (value)
    p.Binding().BrickVal()->WriteString(QString::fromLatin1(key), QString::fromLatin1(value));
  else
    p.Binding().BrickVal()->DeleteTag(QString::fromLatin1(key));
  Written(p);
}

} // namespace zvwidgetoptions
