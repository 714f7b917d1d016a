#include "sDVNameTable.h"

#include <cstring>

quint64 TDVNameTable::Hash(QByteArrayView name) {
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

void TDVNameTable::Reserve(size_t count) {
  size_t size = 16;
  while (size < count * 2) size *= 2;
  if (size <= FSlots.size()) return;
  std::vector<TSlot> old(size);
  old.swap(FSlots);
  for (const TSlot& slot : old)
    if (slot.Used) Place(slot);
}

void TDVNameTable::Place(const TSlot& slot) {
  const size_t mask = FSlots.size() - 1;
  size_t at = size_t(slot.Hash) & mask;
  while (FSlots[at].Used) at = (at + 1) & mask;
  FSlots[at] = slot;
}

void TDVNameTable::Insert(QByteArrayView name, quint32 value) {
  Reserve(FCount + 1);
  TSlot slot;
  slot.Name = name.data();
  slot.Size = quint32(name.size());
  slot.Hash = Hash(name);
  slot.Value = value;
  slot.Used = true;
  Place(slot);
  ++FCount;
}

size_t TDVNameTable::SlotOf(QByteArrayView name, quint64 hash) const {
  const size_t mask = FSlots.size() - 1;
  size_t at = size_t(hash) & mask;
  for (; FSlots[at].Used; at = (at + 1) & mask) {
    const TSlot& slot = FSlots[at];
    if (slot.Hash == hash && slot.Size == quint32(name.size()) &&
        (slot.Size == 0 || std::memcmp(slot.Name, name.data(), slot.Size) == 0))
      break;
  }
  return at;
}

qint64 TDVNameTable::Add(QByteArrayView name, quint32 value) {
  Reserve(FCount + 1);
  const quint64 hash = Hash(name);
  TSlot& slot = FSlots[SlotOf(name, hash)];
  if (slot.Used) return slot.Value;
  slot.Name = name.data();
  slot.Size = quint32(name.size());
  slot.Hash = hash;
  slot.Value = value;
  slot.Used = true;
  ++FCount;
  return -1;
}

qint64 TDVNameTable::Find(QByteArrayView name) const {
  if (FSlots.empty()) return -1;
  const TSlot& slot = FSlots[SlotOf(name, Hash(name))];
  return slot.Used ? qint64(slot.Value) : -1;
}
