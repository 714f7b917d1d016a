#include "uzvTopicList.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <vector>

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVThreads.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvPageThreads.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicsMemo.h"

// --- the list ---

TZvTopicList::TZvTopicList(TZvSite* ParentSite) : FParentSite(ParentSite) {
  if (!FParentSite || !FParentSite->XMLData()) return;
  FParentSite->FItemUidsMet.clear();
  // A copy of the children: loading a topic rebuilds its element, not the list of topics.
  const TXMLTags elements = FParentSite->XMLData()->FindTag(QStringLiteral("site.topics"), true)->Children();
  // Most topics hold one item: the set of item uids met is sized for them at once.
  FParentSite->FItemUidsMet.reserve(elements.size());
  FTopics.reserve(elements.size());
  try {
    if (!LoadApart(elements))
      for (TXMLTag* element : elements) FTopics.append(new TZvTopic(FParentSite, element, false));
  } catch (...) {
    // The topics made so far go with the list; the document is not used any more.
    qDeleteAll(FTopics);
    FTopics.clear();
    throw;
  }
  QList<QPair<int, TZvTopic*>> order;
  order.reserve(FTopics.size());
  for (TZvTopic* t : FTopics) order.append({t->TopicIndex(), t});
  // Topics with the same index keep their order in the document.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (int i = 0; i < order.size(); ++i) FTopics[i] = order.at(i).second;
  // Loading a topic may look topics up (and upgrading may give a topic its uid): an index made
  // from the part of the list loaded so far is dropped.
  UidsChanged();
}

bool TZvTopicList::LoadApart(const QList<TXMLTag*>& elements) {
  const size_t count = size_t(elements.size());
  if (PartsFor(count, kSiteTopicsPerPart) < 2) return false;
  // Only when every topic loads from its own element alone: an older layout is upgraded with
  // the site's settings (and may ask a question), in the topics' order.
  std::atomic<bool> alone{true};
  RunInParts(count, kSiteTopicsPerPart, [&](size_t from, size_t to, size_t) {
    for (size_t i = from; i < to && alone.load(std::memory_order_relaxed); ++i)
      if (!TZvTopic::LoadsAlone(elements[qsizetype(i)])) alone.store(false);
  });
  if (!alone.load()) return false;
  FTopics.resize(qsizetype(count), nullptr);
  std::vector<std::exception_ptr> errors(PartsFor(count, kSiteTopicsPerPart));
  RunInParts(count, kSiteTopicsPerPart, [&](size_t from, size_t to, size_t part) {
    try {
      for (size_t i = from; i < to; ++i)
        FTopics[qsizetype(i)] = new TZvTopic(FParentSite, elements[qsizetype(i)], TZvTopic::TAcrossSiteLater{});
    } catch (...) {
      errors[part] = std::current_exception();
    }
  });
  FTopics.removeAll(nullptr);
  for (const std::exception_ptr& error : errors)
    if (error) std::rethrow_exception(error);
  // What reads across the site, in the topics' order as when they are loaded one by one.
  for (TZvTopic* topic : std::as_const(FTopics)) topic->CheckAcrossSite();
  return true;
}

TZvTopicList::~TZvTopicList() { Clear(); }

void TZvTopicList::Add(TZvTopic* ATopic) {
  if (!ATopic) return;
  FTopics.append(ATopic);
  UidsChanged();
}

void TZvTopicList::Delete(int index) {
  TZvTopic* topic = FTopics.takeAt(index);
  UidsChanged();
  delete topic;
}

void TZvTopicList::Clear() {
  const QList<TZvTopic*> topics = FTopics;
  FTopics.clear();
  UidsChanged();
  qDeleteAll(topics);
}

void TZvTopicList::Exchange(int Index1, int Index2) {
  FTopics.swapItemsAt(Index1, Index2);
  UidsChanged();
  RebuildIndex();
}

bool TZvTopicList::UidsShared() const {
  TopicOfUid(QString());
  const std::lock_guard<std::mutex> lock(FUidIndexLock);
  return FUidIndexShared;
}

void TZvTopicList::UidsChanged() {
  ++FChanges;
  const std::lock_guard<std::mutex> lock(FUidIndexLock);
  FUidIndexValid = false;
  FUidIndex.clear();
}

TZvTopic* TZvTopicList::TopicOfUid(const QString& uid) const {
  const std::lock_guard<std::mutex> lock(FUidIndexLock);
  if (!FUidIndexValid) {
    FUidIndex.clear();
    FUidIndex.reserve(FTopics.size());
    // The first topic of a uid wins, as a walk of the list finds it: the list is read from
    // its end.
    for (auto it = FTopics.crbegin(); it != FTopics.crend(); ++it) FUidIndex.insert((*it)->GetTopicUID(), *it);
    FUidIndexShared = FUidIndex.size() != FTopics.size();
    FUidIndexValid = true;
  }
  return FUidIndex.value(uid, nullptr);
}

bool TZvTopicList::Reorder(const QList<TZvTopic*>& order) {
  if (order.size() != FTopics.size()) return false;
  const QSet<TZvTopic*> current(FTopics.cbegin(), FTopics.cend());
  const QSet<TZvTopic*> wanted(order.cbegin(), order.cend());
  if (current != wanted || wanted.size() != order.size()) return false;
  FTopics = order;
  UidsChanged();
  RebuildIndex();
  return true;
}

void TZvTopicList::RebuildIndex() {
  for (int i = 0; i < FTopics.size(); ++i) FTopics.at(i)->SetTopicIndex(i);
  if (FTopics.isEmpty()) return;
  if (std::all_of(FTopics.cbegin(), FTopics.cend(), [](const TZvTopic* t) { return t->GetUnderConstruction(); }))
    FTopics.first()->SetUnderConstruction(false);
}

int TZvTopicList::GetTopicIndex(const TZvTopic* ATopic) const {
  return int(FTopics.indexOf(const_cast<TZvTopic*>(ATopic)));
}

TZvTopic* TZvTopicList::GetTopicByUID(const QString& ATopicUID) const {
  const bool preview = FParentSite && FParentSite->FGP_Preview;
  TZvTopic* known = nullptr;
  if (TZvTopicsMemo::TopicOfUid(FParentSite, ATopicUID, known))
    return known && (preview || !known->GetUnderConstruction()) ? known : nullptr;
  known = TopicOfUid(ATopicUID);
  if (!known || preview || !known->GetUnderConstruction()) return known;
  if (!UidsShared()) return nullptr;
  // A later topic of the same uid may be reachable: only then is the list walked.
  bool past = false;
  for (TZvTopic* t : FTopics) {
    past = past || t == known;
    if (past && t != known && t->GetTopicUID() == ATopicUID && !t->GetUnderConstruction()) return t;
  }
  return nullptr;
}

TZvTopic* TZvTopicList::GetTopicByName(const QString& ATopicName) const {
  const bool preview = FParentSite && FParentSite->FGP_Preview;
  for (TZvTopic* t : FTopics) {
    if (!preview && t->GetUnderConstruction()) continue;
    // The plain text of a name ending in a closing tag ends with a blank: it does not count.
    if (TrimText(HtmlToText(t->GetTopicName())).compare(ATopicName, Qt::CaseInsensitive) == 0) return t;
  }
  return nullptr;
}

bool TZvTopicList::HasTT(const QString& TT) const {
  return std::any_of(FTopics.cbegin(), FTopics.cend(), [&](const TZvTopic* t) { return t->GetType() == TT; });
}

void TZvTopicList::GetVisibleTopics(QList<TZvTopic*>& slVisibles) const {
  slVisibles.clear();
  for (TZvTopic* t : FTopics)
    if (!t->GetNoMenuButton()) slVisibles.append(t);
}

void TZvTopicList::FillListCtrl(QList<QPair<QString, TZvTopic*>>& AListCtrl) const {
  AListCtrl.clear();
  AListCtrl.reserve(FTopics.size() + 1);
  AListCtrl.append({ZvTr("Add a new topic"), nullptr});
  for (TZvTopic* t : FTopics) {
    const QString type = t->GetType();
    if (type == QLatin1String("external") || type == QLatin1String("megamenu")) continue;
    AListCtrl.append({t->GetTopicName(), t});
  }
}

// --- the site's part ---

const TZvSite& TZvSiteTopics::Site() const { return static_cast<const TZvSite&>(*this); }

QString TZvSiteTopics::GetDefaultRibbonColor() const {
  const QString colours =
      Site().XMLData() ? Site().XMLData()->ReadString(QStringLiteral("site.general.ribbon.colors")) : QString();
  if (colours.isEmpty()) return QStringLiteral("#AFEE5B");
  return colours.right(7);
}
