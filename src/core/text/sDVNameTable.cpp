/*
 * Stores names in a power-of-two array of slots, where a name goes to the first free slot from its
 * hash's start onwards, wrapping at the end. Lookups walk the same way and stop at a free slot, so
 * growing has to place every name anew.
 */
#include "sDVNameTable.h"

#include <cstring>

quint64 TDVNameTable::Hash(QByteArrayView name) {
  // The size is mixed in because the tail below is padded with zeros: "a" and "a" plus a zero byte
  // would otherwise hash alike.
  quint64 h = 0x9E3779B97F4A7C15ull ^ quint64(name.size());
  const char* p = name.data();
  size_t n = size_t(name.size());
  for (; n >= 8; p += 8, n -= 8) {
    quint64 v;
    std::memcpy(&v, p, 8);
    h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  quint64 v = 0;
  if (n) std::memcpy(&v, p, n);
  h = (h ^ v) * 0x94D049BB133111EBull;
  return h ^ (h >> 29);
}

namespace {

// The slot a hash starts at, and the tag kept of it.
size_t StartOf(quint64 hash, size_t mask) { return size_t(hash) & mask; }
// Taken from the top bits, while the start slot uses the low ones, so names that share a start
// mostly differ here.
quint16 TagOf(quint64 hash) { return quint16(hash >> 48); }

} // namespace

void TDVNameTable::Reserve(size_t count) {
  // At least twice as many slots as names: 8 names fit 16 slots, a ninth makes it 32. The free
  // slots end the probing loops.
  size_t size = 16;
  while (size < count * 2) size *= 2;
  if (size <= FSlots.size()) return;
  std::vector<TSlot> old(size);
  old.swap(FSlots);
  for (const TSlot& slot : old)
    if (slot.Name) Place(slot, Hash(QByteArrayView(slot.Name, slot.Size)));
}

void TDVNameTable::Place(const TSlot& slot, quint64 hash) {
  const size_t mask = FSlots.size() - 1;
  size_t at = StartOf(hash, mask);
  while (FSlots[at].Name) at = (at + 1) & mask;
  FSlots[at] = slot;
}

void TDVNameTable::Insert(QByteArrayView name, quint32 value) {
  if (name.size() > 0xFFFF) return;
  Reserve(FCount + 1);
  const quint64 hash = Hash(name);
  TSlot slot;
  // A null pointer marks a free slot, so an empty name without data gets a real address.
  slot.Name = name.data() ? name.data() : "";
  slot.Size = quint16(name.size());
  slot.Tag = TagOf(hash);
  slot.Value = value;
  Place(slot, hash);
  ++FCount;
}

qint64 TDVNameTable::Find(QByteArrayView name) const {
  if (FSlots.empty() || name.size() > 0xFFFF) return -1;
  const quint64 hash = Hash(name);
  const quint16 tag = TagOf(hash), size = quint16(name.size());
  const size_t mask = FSlots.size() - 1;
  for (size_t at = StartOf(hash, mask); FSlots[at].Name; at = (at + 1) & mask) {
    const TSlot& slot = FSlots[at];
    if (slot.Tag == tag && slot.Size == size && (size == 0 || std::memcmp(slot.Name, name.data(), size) == 0))
      return slot.Value;
  }
  return -1;
}
