#include "uzvElementRefs.h"

#include <QtCore/QList>
#include <QtCore/QRandomGenerator>

#include <mutex>

#include "sDVXML.h"

namespace {

// Held while numbers are handed out, looked up or withdrawn: pages may be made, and elements
// deleted, on several threads.
std::mutex& RefsLock() {
  static std::mutex lock;
  return lock;
}

// Every registry alive, so that a deleted element's number is withdrawn from the one that
// handed it out (under RefsLock).
QList<TZvElementRefs*>& Registries() {
  static QList<TZvElementRefs*> registries;
  return registries;
}

} // namespace

void TZvElementRefs::ElementDeleted(const TXMLTag* tag) {
  const std::lock_guard hold(RefsLock());
  for (TZvElementRefs* r : Registries()) {
    const auto it = r->FIds.constFind(tag);
    if (it == r->FIds.constEnd()) continue;
    r->FTags.remove(*it);
    r->FIds.erase(it);
  }
}

// Numbers start at a random place, so that the numbers of one opening of a site mean
// nothing in another.
TZvElementRefs::TZvElementRefs() : FNext(1000000 + QRandomGenerator::global()->bounded(1000000000)) {
  TXMLTag::SetDeletionHook(&TZvElementRefs::ElementDeleted);
  const std::lock_guard hold(RefsLock());
  Registries().append(this);
}

TZvElementRefs::~TZvElementRefs() {
  const std::lock_guard hold(RefsLock());
  Registries().removeOne(this);
}

QString TZvElementRefs::RefOf(const TXMLTag* tag) {
  if (!tag) return QStringLiteral("0");
  const std::lock_guard hold(RefsLock());
  auto it = FIds.constFind(tag);
  if (it != FIds.constEnd()) return QString::number(*it);
  const qint64 id = FNext++;
  FIds.insert(tag, id);
  FTags.insert(id, tag);
  // Its deletion withdraws the number (ElementDeleted).
  const_cast<TXMLTag*>(tag)->MarkWatched();
  return QString::number(id);
}

TXMLTag* TZvElementRefs::Resolve(const QString& ref, const TXMLTag* root) const {
  bool ok = false;
  const qint64 id = ref.trimmed().toLongLong(&ok);
  if (!ok || !root) return nullptr;
  const std::lock_guard hold(RefsLock());
  // A number handed out here stands for a live element: a deleted one's was withdrawn.
  const TXMLTag* tag = FTags.value(id, nullptr);
  if (!tag) return nullptr;
  // Still in the document: its parents lead up to root (an element taken out of it, or
  // moved into another document, answers none). As deep as the element, not as large as the
  // document.
  if (!root->TagExists(tag)) return nullptr;
  return const_cast<TXMLTag*>(tag);
}

void TZvElementRefs::Clear() {
  const std::lock_guard hold(RefsLock());
  FIds.clear();
  FTags.clear();
}
