// A table of names to numbers for large sets of short names.
#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QStringView>

#include <vector>

// Names (a large folder's, a site's topic uids: by the thousand) to numbers: open addressing
// over a plain hash of the name's bytes, the same in every run (Qt's string hashes are seeded
// and slower), in slots of 16 bytes. Names up to 65,535 bytes; the table points into them:
// whoever adds them keeps them alive.
class TDVNameTable {
public:
  explicit TDVNameTable(size_t count = 0) { Reserve(count); }
  // Makes room for count names in all.
  void Reserve(size_t count);
  // Adds a name the table does not hold yet (a longer name is left out).
  void Insert(QByteArrayView name, quint32 value);
  // The number of a name; -1 when the table does not hold it.
  qint64 Find(QByteArrayView name) const;
  size_t Size() const { return FCount; }
  // The hash the table files a name by (the same in every run).
  static quint64 Hash(QByteArrayView name);

private:
  struct TSlot {
    // Null for a free slot.
    const char* Name = nullptr;
    quint32 Value = 0;
    // The name's size, and 16 bits of its hash.
    quint16 Size = 0, Tag = 0;
  };
  static_assert(sizeof(TSlot) == 16);
  void Place(const TSlot& slot, quint64 hash);
  std::vector<TSlot> FSlots;
  size_t FCount = 0;
};

// A text's UTF-16 bytes, for a table of texts.
inline QByteArrayView Utf16Bytes(QStringView text) {
  return QByteArrayView(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
}
