#include "uzvTopicsMemo.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <atomic>
#include <mutex>
#include <vector>

#include "uzvPageThreads.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

struct TZvTopicsMemo::TTable {
  const TZvSite* Site = nullptr;
  QString LangExt;
  QHash<const TZvTopicProps*, bool> Flags;
  // The first topic of each uid, and the uids of several topics.
  QHash<QString, TZvTopic*> ByUid;
  QSet<QString> SharedUids;
  // The topics by parent uid, read at the first question (from any thread).
  mutable std::once_flag ChildrenRead;
  mutable QHash<QString, QList<TZvTopic*>> Children;
};

namespace {

std::atomic<const TZvTopicsMemo::TTable*>& ActiveTopicsTable() {
  static std::atomic<const TZvTopicsMemo::TTable*> table{nullptr};
  return table;
}

} // namespace

TZvTopicsMemo::TZvTopicsMemo(TZvSite& site) : FSite(site), FPrevious(ActiveTopicsTable().load()) { Refresh(); }

TZvTopicsMemo::~TZvTopicsMemo() {
  const TTable* mine = FTable.get();
  // A memo dropped by a setter stays dropped.
  ActiveTopicsTable().compare_exchange_strong(mine, FPrevious);
}

void TZvTopicsMemo::Refresh() {
  // Still answering for this language: nothing to read again.
  if (FTable && FTable->LangExt == FSite.FML_LangISO639Ext && ActiveTopicsTable().load() == FTable.get()) return;
  auto table = std::make_unique<TTable>();
  table->Site = &FSite;
  table->LangExt = FSite.FML_LangISO639Ext;
  // Read with no memo answering, so each value comes from its topic.
  ActiveTopicsTable().store(nullptr);
  if (FSite.TopicList()) {
    const QList<TZvTopic*>& topics = FSite.TopicList()->Topics();
    table->Flags.reserve(topics.size());
    table->ByUid.reserve(topics.size());
    // The flags and uids of a large site are read on several threads (they only read the
    // topics).
    std::vector<char> flags(size_t(topics.size()), 0);
    std::vector<QString> uids(size_t(topics.size()));
    ReadSiteInParts(flags.size(), kSiteTopicsPerPart, [&](size_t from, size_t to, size_t) {
      for (size_t i = from; i < to; ++i) {
        flags[i] = topics[qsizetype(i)]->GetUnderConstruction();
        uids[i] = topics[qsizetype(i)]->GetTopicUID();
      }
    });
    for (qsizetype i = 0; i < topics.size(); ++i) {
      TZvTopic* topic = topics[i];
      table->Flags.insert(static_cast<const TZvTopicProps*>(topic), flags[size_t(i)] != 0);
      // One look-up a topic: the first topic of a uid keeps its place.
      TZvTopic*& first = table->ByUid[uids[size_t(i)]];
      if (first) table->SharedUids.insert(uids[size_t(i)]);
      else first = topic;
    }
  }
  FTable = std::move(table);
  ActiveTopicsTable().store(FTable.get());
}

bool TZvTopicsMemo::ChildrenOf(const TZvSite* site, const QString& parentUid, QList<TZvTopic*>& children) {
  const TTable* memo = ActiveTopicsTable().load(std::memory_order_acquire);
  if (!memo || !site || memo->Site != site || !site->TopicList()) return false;
  std::call_once(memo->ChildrenRead, [memo, site] {
    for (TZvTopic* topic : site->TopicList()->Topics()) memo->Children[topic->GetParentTopicUID()].append(topic);
  });
  children = memo->Children.value(parentUid);
  return true;
}

bool TZvTopicsMemo::UnderConstruction(const TZvSite* site, const TZvTopicProps* topic, bool& flag) {
  const TTable* memo = ActiveTopicsTable().load(std::memory_order_acquire);
  if (!memo || !site || memo->Site != site || memo->LangExt != site->FML_LangISO639Ext) return false;
  const auto it = memo->Flags.constFind(topic);
  if (it == memo->Flags.constEnd()) return false;
  flag = *it;
  return true;
}

void TZvTopicsMemo::Drop() { ActiveTopicsTable().store(nullptr); }

bool TZvTopicsMemo::TopicOfUid(const TZvSite* site, const QString& uid, TZvTopic*& topic) {
  const TTable* memo = ActiveTopicsTable().load(std::memory_order_acquire);
  if (!memo || !site || memo->Site != site || memo->SharedUids.contains(uid)) return false;
  topic = memo->ByUid.value(uid, nullptr);
  return true;
}
