#include "uzvTopicsMemo.h"

#include <QtCore/QHash>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "sDVNameTable.h"
#include "uzvPageThreads.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

struct TZvTopicsMemo::TTable {
  const TZvSite* Site = nullptr;
  QString LangExt;
  QHash<const TZvTopicProps*, bool> Flags;
  // The topics and their uids in the list's order, and their places sorted by the uids'
  // hashes (then by place): a small table that is sorted faster than a hash table is filled.
  std::vector<QString> Uids;
  std::vector<TZvTopic*> Topics;
  struct TUid {
    quint64 Hash;
    quint32 Place;
    bool operator<(const TUid& other) const { return Hash != other.Hash ? Hash < other.Hash : Place < other.Place; }
  };
  std::vector<TUid> ByUid;
  bool AnyBooking = false, AnyBlog = false;
  std::vector<TZvTopicsMemo::TMenuFacts> Menu;
  std::vector<char> RobotsOff;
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
    const size_t count = size_t(topics.size());
    table->Flags.reserve(topics.size());
    table->Topics.assign(topics.cbegin(), topics.cend());
    table->ByUid.resize(count);
    // The flags and uids of a large site are read on several threads (they only read the
    // topics).
    std::vector<char> booking(count, 0), blog(count, 0);
    table->Menu.resize(count);
    table->RobotsOff.assign(count, 0);
    const TZvTopic* cookieMore = FSite.GetCookieConsentMoreTopic();
    const bool siteDisables = FSite.GetDisableRobots();
    std::vector<QString>& uids = table->Uids;
    uids.resize(count);
    ReadSiteInParts(count, kSiteTopicsPerPart, [&](size_t from, size_t to, size_t) {
      for (size_t i = from; i < to; ++i) {
        TZvTopic* topic = topics[qsizetype(i)];
        TMenuFacts& menu = table->Menu[i];
        menu.UnderConstruction = topic->GetUnderConstruction();
        menu.HideMenuButton = topic->GetHideMenuButton();
        menu.ParentUid = topic->GetParentTopicUID();
        table->RobotsOff[i] = topic->GetMETADisableRobots(cookieMore, siteDisables);
        booking[i] = topic->GetType() == QLatin1String("booking");
        blog[i] = topic->GetUseISBlog();
        uids[i] = topics[qsizetype(i)]->GetTopicUID();
        table->ByUid[i] = {TDVNameTable::Hash(Utf16Bytes(uids[i])), quint32(i)};
      }
    });
    for (size_t i = 0; i < count; ++i)
      table->Flags.insert(static_cast<const TZvTopicProps*>(topics[qsizetype(i)]), table->Menu[i].UnderConstruction);
    table->AnyBooking = std::find(booking.cbegin(), booking.cend(), 1) != booking.cend();
    table->AnyBlog = std::find(blog.cbegin(), blog.cend(), 1) != blog.cend();
    std::sort(table->ByUid.begin(), table->ByUid.end());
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

namespace {

// The memo when it answers for site and read the site's list as it stands.
const TZvTopicsMemo::TTable* MemoOfList(const TZvSite* site) {
  const TZvTopicsMemo::TTable* memo = ActiveTopicsTable().load(std::memory_order_acquire);
  if (!memo || !site || memo->Site != site || !site->TopicList()) return nullptr;
  const QList<TZvTopic*>& topics = site->TopicList()->Topics();
  if (size_t(topics.size()) != memo->Topics.size() || !std::equal(topics.cbegin(), topics.cend(), memo->Topics.cbegin()))
    return nullptr;
  return memo;
}

} // namespace

const std::vector<TZvTopicsMemo::TMenuFacts>* TZvTopicsMemo::MenuFacts(const TZvSite* site) {
  const TTable* memo = MemoOfList(site);
  return memo && memo->LangExt == site->FML_LangISO639Ext ? &memo->Menu : nullptr;
}

const std::vector<char>* TZvTopicsMemo::RobotsOff(const TZvSite* site) {
  const TTable* memo = MemoOfList(site);
  return memo ? &memo->RobotsOff : nullptr;
}

bool TZvTopicsMemo::AnyTopic(const TZvSite* site, TFact fact, bool& any) {
  const TTable* memo = ActiveTopicsTable().load(std::memory_order_acquire);
  if (!memo || !site || memo->Site != site) return false;
  any = fact == TFact::Booking ? memo->AnyBooking : memo->AnyBlog;
  return true;
}

void TZvTopicsMemo::Drop() { ActiveTopicsTable().store(nullptr); }

bool TZvTopicsMemo::TopicOfUid(const TZvSite* site, const QString& uid, TZvTopic*& topic) {
  const TTable* memo = ActiveTopicsTable().load(std::memory_order_acquire);
  if (!memo || !site || memo->Site != site) return false;
  // The first topic of the uid; none when another one has it too (the caller looks).
  const quint64 hash = TDVNameTable::Hash(Utf16Bytes(uid));
  topic = nullptr;
  for (auto it = std::lower_bound(memo->ByUid.cbegin(), memo->ByUid.cend(), TTable::TUid{hash, 0});
       it != memo->ByUid.cend() && it->Hash == hash; ++it) {
    if (memo->Uids[it->Place] != uid) continue;
    if (topic) return false;
    topic = memo->Topics[it->Place];
  }
  return true;
}
