// The XML store's nodes: attributes, the tree, node memory, paths and typed values.
#include "sDVXML.h"
#include "sDVXMLShared.h"

#include <QtCore/QDateTime>

#include <atomic>
#include <mutex>
#include <new>
#include <unordered_map>

using namespace dvxml;

// --- THash ----------------------------------------------------------------------------------

QString THash::GetValue(const QString& Key) const {
  for (const THashElement& e : FArr)
    if (SameKey(e.Key, Key)) return e.Value;
  // SetValue stores no empty values, so an empty result stands for an absent key rather than for a
  // key set to nothing.
  return QString();
}

void THash::SetValue(const QString& Key, const QString& Value) {
  for (qsizetype i = 0; i < FArr.size(); ++i) {
    if (SameKey(FArr[i].Key, Key)) {
      if (Value.isEmpty())
        FArr.removeAt(i);
      else
        FArr[i].Value = Value;
      // Leaving at once keeps the removal above correct, because the list has shifted and the
      // loop's index no longer fits it.
      return;
    }
  }
  // Reached only when the key is new, so removing an absent key, or setting an empty one, changes
  // nothing.
  if (!Key.isEmpty() && !Value.isEmpty()) FArr.append({Key, Value});
}

QStringList THash::Keys() const {
  QStringList out;
  out.reserve(FArr.size());
  for (const THashElement& e : FArr) out.append(e.Key);
  return out;
}

// Gives the values, in the same order as Keys: entry i of both lists belongs to the same pair.
QStringList THash::Attr() const {
  QStringList out;
  out.reserve(FArr.size());
  for (const THashElement& e : FArr) out.append(e.Value);
  return out;
}

// --- TXMLTag: structure ---------------------------------------------------------------------

// First child of each name (ASCII letters folded), keyed by the folded name's hash.
struct TXMLTag::NameIndex {
  // Different names can share a hash, hence a multimap. The nodes belong to the tree, not to the
  // table.
  std::unordered_multimap<size_t, TXMLTag*> Map;

  // The hash must be FoldedHash of the same name. The names are still compared, since a hash may
  // collide.
  TXMLTag* Find(QStringView name, size_t hash) const {
    auto range = Map.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it)
      if (SameNameAscii(it->second->FName, name)) return it->second;
    return nullptr;
  }
  // Children must be added in document order. Of "item" and a later "Item" only the first is
  // entered, so the table gives the same node as a scan of the children.
  void Add(TXMLTag* child) {
    const size_t h = FoldedHash(child->FName);
    if (!Find(child->FName, h)) Map.emplace(h, child);
  }
};

// --- node memory ----------------------------------------------------------------------------

// Every node is preceded by the block it lies in, or none for a node allocated on its own.
// A block counts its living nodes, plus one while a reader still fills it; the last to go
// frees it. Nodes moved to another tree keep their block alive.
struct TXMLTag::TBlock {
  std::atomic<qsizetype> Refs{1};
  // Next to End is the unused room. Next only moves forward: the room of a deleted node is not
  // handed out again while the block lives.
  char* Next = nullptr;
  char* End = nullptr;
};

namespace {
constexpr std::size_t kBlockBytes = 32 * 1024;
// Before a node allocated on its own: room that keeps the allocator's alignment.
constexpr std::size_t kOwnHeader = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
static_assert(kOwnHeader >= sizeof(void*));
constexpr std::size_t kSlotAlign = alignof(void*);
// Rounds up to a multiple: 13 to 8 gives (13 + 7) / 8 * 8 = 16, while 16 stays 16.
constexpr std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }
} // namespace

// The block pointer fills the last bytes of the header, right before the node. With a 16-byte
// header and 8-byte pointers it lies at base + 8 and the node at base + 16. Null marks a node with
// an allocation of its own.
void* TXMLTag::operator new(std::size_t ASize) {
  char* base = static_cast<char*>(::operator new(ASize + kOwnHeader));
  *reinterpret_cast<TBlock**>(base + kOwnHeader - sizeof(TBlock*)) = nullptr;
  return base + kOwnHeader;
}

void TXMLTag::operator delete(void* APtr) noexcept {
  if (!APtr) return;
  // Both kinds of node have this pointer directly before them, so deletion needs no other sign of
  // how the memory was obtained.
  TBlock* block = *reinterpret_cast<TBlock**>(static_cast<char*>(APtr) - sizeof(TBlock*));
  if (block)
    ReleaseBlock(block);
  else
    ::operator delete(static_cast<char*>(APtr) - kOwnHeader);
}

void* TXMLTag::operator new(std::size_t ASize, TBlock*& ACurrent) {
  static_assert(alignof(TXMLTag) <= alignof(void*));
  // With 8-byte pointers a node of 100 bytes needs 8 + 104 = 112, which keeps the next slot
  // aligned too.
  const std::size_t need = sizeof(TBlock*) + RoundUp(ASize, kSlotAlign);
  if (!ACurrent || std::size_t(ACurrent->End - ACurrent->Next) < need) {
    const std::size_t first = RoundUp(sizeof(TBlock), kSlotAlign);
    // A node too large for the usual size gets a block that just holds it.
    const std::size_t bytes = std::max(kBlockBytes, first + need);
    char* raw = static_cast<char*>(::operator new(bytes));
    auto* block = new (raw) TBlock;
    block->Next = raw + first;
    block->End = raw + bytes;
    // Gives up the reader's own count on the full block, which frees it now if its nodes are
    // already gone. This comes after the new allocation, so if that throws, ACurrent still holds a
    // valid block.
    if (ACurrent) ReleaseBlock(ACurrent);
    ACurrent = block;
  }
  char* at = ACurrent->Next;
  ACurrent->Next += need;
  // Relaxed order is enough, as the reader's own count keeps the block alive here. ReleaseBlock
  // does the ordering.
  ACurrent->Refs.fetch_add(1, std::memory_order_relaxed);
  *reinterpret_cast<TBlock**>(at) = ACurrent;
  return at + sizeof(TBlock*);
}

// The language calls this form only when a constructor throws after the block allocation; it takes
// back the count just added.
void TXMLTag::operator delete(void* APtr, TBlock*&) noexcept { operator delete(APtr); }

void TXMLTag::ReleaseBlock(TBlock* ABlock) noexcept {
  // fetch_sub returns the count before the subtraction, so 1 means this was the last user. The
  // acquire-release order lets the freeing thread see what others did to the block before letting
  // go.
  if (ABlock->Refs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  ABlock->~TBlock();
  ::operator delete(static_cast<void*>(ABlock));
}

// --- TXMLTag --------------------------------------------------------------------------------

TXMLTag::TXMLTag(TXMLTag* AParent) : FParent(AParent) {}

namespace {
std::atomic<TXMLTag::TDeletionHook> gDeletionHook{nullptr};
} // namespace

void TXMLTag::SetDeletionHook(TDeletionHook AHook) { gDeletionHook.store(AHook); }

TXMLTag::~TXMLTag() {
  // The hook runs first, while name, text and children are still there. A node deleted along with
  // its parent has already lost its parent link by then; one deleted directly still has it.
  if (FWatched)
    if (const TDeletionHook hook = gDeletionHook.load()) hook(this);
  TXMLTags children;
  children.swap(FChildren);
  DropIndex();
  for (qsizetype i = children.size() - 1; i >= 0; --i) {
    // Without a parent the child's destructor skips DetachChild, so no list is searched for each
    // child.
    children[i]->FParent = nullptr;
    delete children[i];
  }
  if (FParent) FParent->DetachChild(this);
}

void TXMLTag::Clear() {
  TXMLTags children;
  children.swap(FChildren);
  DropIndex();
  // The recorded text places describe the children being deleted, so they go with them.
  FMixed.reset();
  for (qsizetype i = children.size() - 1; i >= 0; --i) {
    children[i]->FParent = nullptr;
    delete children[i];
  }
  FAttributes.Clear();
  FText.clear();
}

void TXMLTag::DropIndex() const {
  // The published pointer is withdrawn before its table is freed. FindChild uses that pointer
  // without the lock, so no other thread may be looking up names while the tree changes.
  FIndexReady.store(nullptr, std::memory_order_release);
  FIndex.reset();
}

// Only lists the child; the caller sets its FParent.
void TXMLTag::AppendChild(TXMLTag* AChild) {
  FChildren.append(AChild);
  // A new last child cannot displace an earlier one of the same name, so the table is extended
  // instead of rebuilt.
  if (FIndex) FIndex->Add(AChild);
  // The full length places the child after all the text: with "abcde" read, it is recorded at 5.
  if (FMixed) FMixed->At.append(FMixed->Text.size());
}

void TXMLTag::DetachChild(TXMLTag* AChild) {
  // Trying the last place first spares the search when children are deleted from the back.
  if (!FChildren.isEmpty() && FChildren.last() == AChild) {
    RemoveChildAt(FChildren.size() - 1);
  } else {
    const qsizetype at = FChildren.indexOf(AChild);
    // A node constructed with a parent but never listed among its children ends here.
    if (at < 0) return;
    RemoveChildAt(at);
  }
}

void TXMLTag::RemoveChildAt(qsizetype AIndex) {
  FChildren.removeAt(AIndex);
  // At runs parallel to FChildren, so both lose the same place.
  if (FMixed && AIndex < FMixed->At.size()) FMixed->At.removeAt(AIndex);
  DropIndex();
}

void TXMLTag::SetName(const QString& AName) {
  FName = AName;
  // The parent's table holds this node under the old name's hash.
  if (FParent) FParent->DropIndex();
}

// ANewParent must not be this node or lie below it. Within the same parent the node moves to the
// end: a, b, c becomes b, c, a for a.
void TXMLTag::SetParent(TXMLTag* ANewParent) {
  if (!FParent || !ANewParent) return;
  const qsizetype at = FParent->FChildren.indexOf(this);
  if (at < 0) return;
  FParent->RemoveChildAt(at);
  FParent = ANewParent;
  ANewParent->AppendChild(this);
}

TXMLTag* TXMLTag::AddChild(const QString& AName, const QString& AText) {
  auto* child = new TXMLTag(this);
  // The name must be set before AppendChild, which may enter it in the parent's table.
  child->FName = AName;
  child->FText = AText;
  AppendChild(child);
  return child;
}

void TXMLTag::DeleteTag(const QString& APath) {
  // FindTag takes an empty path as the node itself, which would then be deleted.
  if (APath.isEmpty()) return;
  delete FindTag(APath, false);
}

bool TXMLTag::ExchangeTags(TXMLTag* ATag1, TXMLTag* ATag2) {
  const qsizetype a = FChildren.indexOf(ATag1);
  const qsizetype b = FChildren.indexOf(ATag2);
  if (a < 0 || b < 0 || a == b) return false;
  FChildren.swapItemsAt(a, b);
  // The swap may change which of several children with one name comes first. The mixed-text
  // lengths stay, as they belong to places and not to nodes.
  DropIndex();
  return true;
}

// --- TXMLTag: paths and lookups -------------------------------------------------------------

TXMLTag* TXMLTag::FindChild(QStringView ASegment) const {
  // Few children are scanned directly; both ways return the first match in document order.
  if (FChildren.size() < kIndexThreshold) {
    for (TXMLTag* c : FChildren)
      if (SameNameAscii(c->FName, ASegment)) return c;
    return nullptr;
  }
  // Readers on several threads may ask at once: the first one builds the table.
  NameIndex* index = FIndexReady.load(std::memory_order_acquire);
  if (!index) {
    static std::mutex lock;
    const std::lock_guard hold(lock);
    // Another thread may have built the table while this one waited. The mutex already gives the
    // ordering, so a relaxed load will do.
    index = FIndexReady.load(std::memory_order_relaxed);
    if (!index) {
      auto built = std::make_unique<NameIndex>();
      built->Map.reserve(size_t(FChildren.size()));
      for (TXMLTag* c : FChildren) built->Add(c);
      FIndex = std::move(built);
      index = FIndex.get();
      // Published only when complete; pairs with the acquire load above, so a reader that sees the
      // pointer sees the filled table.
      FIndexReady.store(index, std::memory_order_release);
    }
  }
  return index->Find(ASegment, FoldedHash(ASegment));
}

TXMLTag* TXMLTag::FindTag(const QString& APath, bool CreateIfNotExists) {
  if (APath.isEmpty()) return this;
  QStringView path(APath);
  if (path.endsWith(u'.')) path.chop(1);
  TXMLTag* current = this;
  const char16_t* chars = path.utf16();
  const qsizetype size = path.size();
  qsizetype start = 0;
  for (;;) {
    // Paths are short: a plain search for the dot beats a general one.
    qsizetype dot = start;
    while (dot < size && chars[dot] != u'.') ++dot;
    // -1 marks the last segment: "a.b" gives "a" with dot 1, then "b" with dot -1, which ends the
    // loop.
    if (dot == size) dot = -1;
    const QStringView segment = dot < 0 ? path.mid(start) : path.mid(start, dot - start);
    TXMLTag* found = current->FindChild(segment);
    if (!found) {
      if (!CreateIfNotExists) return nullptr;
      // Nodes reached further down have a parent, so this can only strike at the first segment,
      // before anything has been created.
      if (!current->FParent && current->FChildren.size() == 1)
        throw EXMLError(QStringLiteral("INTERNAL ERROR : FindTag tries to add a second root tag : ") +
                        APath);
      found = current->AddChild(segment.toString());
    }
    current = found;
    if (dot < 0) return current;
    start = dot + 1;
  }
}

const TXMLTag* TXMLTag::FindTag(const QString& APath) const {
  return const_cast<TXMLTag*>(this)->FindTag(APath, false);
}

TXMLTags TXMLTag::FindTags(const QString& ATag) const {
  TXMLTags out;
  for (TXMLTag* c : FChildren)
    if (c->FName == ATag) out.append(c);
  return out;
}

TXMLTag* TXMLTag::FindAttrTag(const QString& ATag, const QString& AAttr,
                              const QString& AValue) const {
  for (qsizetype i = FChildren.size() - 1; i >= 0; --i) {
    TXMLTag* c = FChildren[i];
    if (c->FName == ATag && c->GetAttr(AAttr) == AValue) return c;
  }
  return nullptr;
}

TXMLTags TXMLTag::FindAttrTags(const QString& ATag, const QString& AAttr, const QString& AValue,
                               bool bAddEmptyAttr) const {
  TXMLTags out;
  for (TXMLTag* c : FChildren) {
    if (c->FName != ATag) continue;
    const QString v = c->GetAttr(AAttr);
    if (v == AValue || (bAddEmptyAttr && v.isEmpty())) out.append(c);
  }
  return out;
}

TXMLTags TXMLTag::FindValTags(const QString& ATag, const QString& AValTag,
                              const QString& AValue) const {
  TXMLTags out;
  for (TXMLTag* c : FChildren) {
    if (c->FName != ATag) continue;
    // The cast picks the const overload, which creates nothing. With an empty AValTag the child's
    // own text is compared.
    const TXMLTag* v = static_cast<const TXMLTag*>(c)->FindTag(AValTag);
    if (v && v->FText == AValue) out.append(c);
  }
  return out;
}

int TXMLTag::GetTagIndex(const TXMLTag* ATag) const {
  return int(FChildren.indexOf(const_cast<TXMLTag*>(ATag)));
}

int TXMLTag::GetSiblingIndex(const TXMLTag* ATag) const {
  if (!ATag || ATag->FParent != this) return -1;
  int count = 0;
  for (const TXMLTag* c : FChildren) {
    // Tested before counting, so ATag itself is left out: in a, b, a the second a gives 1.
    if (c == ATag) return count;
    if (c->FName == ATag->FName) ++count;
  }
  return -1;
}

bool TXMLTag::TagExists(const TXMLTag* ATag) const {
  // Climbs from ATag to the root, so the cost depends on depth, not on the size of the subtree.
  // Null gives false.
  for (const TXMLTag* t = ATag; t; t = t->FParent)
    if (t == this) return true;
  return false;
}

bool TXMLTag::TagNameExists(const QString& AName) const {
  // The reader asks this to tell whether a closing tag belongs to an element still open further
  // up.
  for (const TXMLTag* t = this; t; t = t->FParent)
    if (t->FName.compare(AName, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// --- TXMLTag: typed values ------------------------------------------------------------------

int TXMLTag::AsInteger() const { return TextToInt(FText); }
void TXMLTag::SetAsInteger(int AValue) { FText = QString::number(AValue); }
double TXMLTag::AsFloat() const { return TextToFloat(FText); }
void TXMLTag::SetAsFloat(double AValue) { FText = FloatText(AValue); }
void TXMLTag::SetAsBoolean(bool AValue) { FText = AValue ? QStringLiteral("1") : QStringLiteral("0"); }
int TXMLTag::AsColor() const { return TextToColor(FText); }
void TXMLTag::SetAsColor(int AValue) { FText = ColorText(AValue); }

QDateTime TXMLTag::NullDateTime() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

QDateTime TXMLTag::AsDateTime() const {
  static const char16_t* const kParts[] = {u"year", u"month", u"day", u"hour", u"minute", u"second"};
  // A missing child keeps the null date's part: with only year = 2024 the result is 2024-12-30
  // 00:00:00.
  quint16 parts[6] = {1899, 12, 30, 0, 0, 0};
  for (int i = 0; i < 6; ++i)
    if (const TXMLTag* t = FindChild(QStringView(kParts[i]))) parts[i] = quint16(t->AsInteger());
  const QDate date(parts[0], parts[1], parts[2]);
  // Checked before the QTime is built. A stored -1 has become 65535 in the unsigned parts and
  // fails here, as do hour 24 and second 60.
  if (parts[0] < 1 || parts[0] > 9999 || !date.isValid() || parts[3] > 23 || parts[4] > 59 ||
      parts[5] > 59)
    return NullDateTime();
  return QDateTime(date, QTime(parts[3], parts[4], parts[5]));
}

// An invalid value is written as the null date, so old parts are overwritten. Fractions of a
// second are not kept. The node needs a parent: on an empty parentless one, "year" becomes the
// only child and "month" raises EXMLError.
void TXMLTag::SetAsDateTime(const QDateTime& AValue) {
  const QDateTime v = AValue.isValid() ? AValue : NullDateTime();
  const QDate date = v.date();
  const QTime time = v.time();
  FindTag(QStringLiteral("year"), true)->SetAsInteger(date.year());
  FindTag(QStringLiteral("month"), true)->SetAsInteger(date.month());
  FindTag(QStringLiteral("day"), true)->SetAsInteger(date.day());
  FindTag(QStringLiteral("hour"), true)->SetAsInteger(time.hour());
  FindTag(QStringLiteral("minute"), true)->SetAsInteger(time.minute());
  FindTag(QStringLiteral("second"), true)->SetAsInteger(time.second());
}

QString TXMLTag::ReadString(const QString& APath, const QString& ADefault) const {
  const TXMLTag* t = FindTag(APath);
  // Goes through ReadableText, the counterpart of StoredText in WriteString; AsString returns the
  // stored form instead.
  return t ? ReadableText(t->FText) : ADefault;
}

int TXMLTag::ReadInteger(const QString& APath, int ADefault) const {
  const TXMLTag* t = FindTag(APath);
  return t ? t->AsInteger() : ADefault;
}

double TXMLTag::ReadFloat(const QString& APath, double ADefault) const {
  const TXMLTag* t = FindTag(APath);
  return t ? t->AsFloat() : ADefault;
}

bool TXMLTag::ReadBool(const QString& APath, bool ADefault) const {
  const TXMLTag* t = FindTag(APath);
  // An existing node with any text but "1" reads as false, even when the default is true.
  return t ? t->AsBoolean() : ADefault;
}

int TXMLTag::ReadColor(const QString& APath, int ADefault) const {
  const TXMLTag* t = FindTag(APath);
  return t && !t->FText.isEmpty() ? t->AsColor() : ADefault;
}

QDateTime TXMLTag::ReadDateTime(const QString& APath, const QDateTime& ADefault) const {
  const TXMLTag* t = FindTag(APath);
  return t ? t->AsDateTime() : ADefault;
}

void TXMLTag::WriteString(const QString& APath, const QString& AValue) {
  // Only the text is replaced; attributes and children of an existing node stay.
  FindTag(APath, true)->FText = StoredText(AValue);
}
void TXMLTag::WriteInteger(const QString& APath, int AValue) {
  FindTag(APath, true)->SetAsInteger(AValue);
}
void TXMLTag::WriteFloat(const QString& APath, double AValue) {
  FindTag(APath, true)->SetAsFloat(AValue);
}
void TXMLTag::WriteBool(const QString& APath, bool AValue) {
  FindTag(APath, true)->SetAsBoolean(AValue);
}
void TXMLTag::WriteColor(const QString& APath, int AValue) {
  FindTag(APath, true)->SetAsColor(AValue);
}
void TXMLTag::WriteDateTime(const QString& APath, const QDateTime& AValue) {
  FindTag(APath, true)->SetAsDateTime(AValue);
}
