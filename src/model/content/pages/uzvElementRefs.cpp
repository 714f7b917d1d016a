#include "uzvElementRefs.h"

#include <QtCore/QRandomGenerator>

#include <mutex>

#include "sDVXML.h"

namespace {

// Held while numbers are handed out or looked up: pages may be made on several threads.
std::mutex& RefsLock() {
  static std::mutex lock;
  return lock;
}

// Whether tag is root or one of its descendants; compares addresses only, so a removed
// element is never touched.
bool IsBelow(const TXMLTag* root, const TXMLTag* tag) {
  if (!root) return false;
  std::vector<const TXMLTag*> stack{root};
  while (!stack.empty()) {
    const TXMLTag* t = stack.back();
    stack.pop_back();
    if (t == tag) return true;
    for (const TXMLTag* c : t->Children()) stack.push_back(c);
  }
  return false;
}
} // namespace

// Numbers start at a random place, so that the numbers of one opening of a site mean
// nothing in another.
TZvElementRefs::TZvElementRefs() : FNext(1000000 + QRandomGenerator::global()->bounded(1000000000)) {}

QString TZvElementRefs::RefOf(const TXMLTag* tag) {
  if (!tag) return QStringLiteral("0");
  const std::lock_guard hold(RefsLock());
  auto it = FIds.constFind(tag);
  if (it != FIds.constEnd()) return QString::number(*it);
  const qint64 id = FNext++;
  FIds.insert(tag, id);
  FTags.insert(id, tag);
  return QString::number(id);
}

TXMLTag* TZvElementRefs::Resolve(const QString& ref, const TXMLTag* root) const {
  bool ok = false;
  const qint64 id = ref.trimmed().toLongLong(&ok);
  if (!ok) return nullptr;
  const TXMLTag* tag;
  {
    const std::lock_guard hold(RefsLock());
    tag = FTags.value(id, nullptr);
    // An element removed since, or another one made later at the same place, answers none.
    if (!tag || FIds.value(tag, -1) != id) return nullptr;
  }
  if (!IsBelow(root, tag)) return nullptr;
  return const_cast<TXMLTag*>(tag);
}

void TZvElementRefs::Clear() {
  const std::lock_guard hold(RefsLock());
  FIds.clear();
  FTags.clear();
}
