/*
 * Reads and sets the current item of a combo box or list widget through a value text. Both kinds
 * of widget are first flattened into parallel lists of entries and captions, on which the lookups
 * then work. An item with data becomes "caption=value", one without stays plain text. Other
 * widgets read as an empty string and ignore a selection.
 */
#include "uzvListValues.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>

namespace {

// The entries of a list as "caption=value" for pair items and the text for plain ones, and
// the captions shown.
struct TListEntries {
  QStringList Entries;
  QStringList Captions;
  int Current = -1;
};

// Valid but empty data still adds "=", so an entry differs from its caption exactly when the item
// has data.
QString EntryOf(const QString& text, const QVariant& data) {
  return data.isValid() ? text + u'=' + data.toString() : text;
}

bool ReadEntries(const QWidget* list, TListEntries& out) {
  if (const auto* combo = qobject_cast<const QComboBox*>(list)) {
    for (int i = 0; i < combo->count(); ++i) {
      out.Entries << EntryOf(combo->itemText(i), combo->itemData(i));
      out.Captions << combo->itemText(i);
    }
    out.Current = combo->currentIndex();
    return true;
  }
  if (const auto* lbx = qobject_cast<const QListWidget*>(list)) {
    for (int i = 0; i < lbx->count(); ++i) {
      out.Entries << EntryOf(lbx->item(i)->text(), lbx->item(i)->data(Qt::UserRole));
      out.Captions << lbx->item(i)->text();
    }
    out.Current = lbx->currentItem() ? lbx->currentRow() : -1;
    return true;
  }
  return false;
}

} // namespace

// Cuts at the last "=", the caption at the first: "a=b=c" gives value "c" and caption "a".
QString ListEntryValue(const QString& entry) {
  const qsizetype eq = entry.lastIndexOf(u'=');
  return eq < 0 ? entry : entry.mid(eq + 1);
}

QString ListEntryCaption(const QString& entry) {
  const qsizetype eq = entry.indexOf(u'=');
  return eq < 0 ? entry : entry.left(eq);
}

QString ListSelectedValue(const QStringList& entries, int index, bool pairList) {
  if (index < 0 || index >= entries.size()) return QString();
  return pairList ? ListEntryValue(entries[index]) : entries[index];
}

// Pairs match by their ending, the first one winning; failing that, the whole entry must equal the
// value. Returns -1 when nothing matches.
int FindListEntry(const QStringList& entries, const QString& value, bool pairList) {
  if (pairList) {
    const QString tail = u'=' + value;
    for (int i = 0; i < entries.size(); ++i)
      if (entries[i].endsWith(tail)) return i;
  }
  return int(entries.indexOf(value));
}

QString GetListValue(const QWidget* list) {
  TListEntries l;
  if (!ReadEntries(list, l) || l.Current < 0) return QString();
  // A plain item of a list holding pairs still gives its whole text.
  const bool pair = l.Entries[l.Current] != l.Captions[l.Current];
  return ListSelectedValue(l.Entries, l.Current, pair);
}

void SelectListValue(QWidget* list, const QString& text) {
  TListEntries l;
  if (!ReadEntries(list, l)) return;
  int found = -1;
  // Pairs by their value first; then any item by the text it shows.
  const QString tail = u'=' + text;
  // Plain items are skipped here, so a plain text that happens to end in "=value" is not taken for
  // a pair.
  for (int i = 0; i < l.Entries.size() && found < 0; ++i)
    if (l.Entries[i] != l.Captions[i] && l.Entries[i].endsWith(tail)) found = i;
  if (found < 0) found = FindListEntry(l.Captions, text, false);
  if (auto* combo = qobject_cast<QComboBox*>(list)) {
    // Without a match this is -1, which leaves the combo box with no current item.
    combo->setCurrentIndex(found);
  } else if (auto* lbx = qobject_cast<QListWidget*>(list)) {
    lbx->setCurrentRow(found);
    if (found < 0) lbx->setCurrentItem(nullptr);
  }
}
