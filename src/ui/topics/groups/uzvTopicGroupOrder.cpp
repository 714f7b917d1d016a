/*
 * Both operations work on the site's own topic list: a move swaps two entries, while a sort builds
 * a complete new sequence and hands it to Reorder in one call. The callers refresh the widgets and
 * mark the site modified after a true result.
 */
#include "uzvTopicGroupOrder.h"

#include <QtCore/QList>

#include <algorithm>

#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

QString DuplicateNameBase(const QString& name) {
  // Stopping at one character keeps the index valid and makes an all-digit name such as 2024 come
  // back whole.
  qsizetype n = name.size();
  while (n > 1 && (name[n - 1] == u' ' || (name[n - 1] >= u'0' && name[n - 1] <= u'9'))) --n;
  return n > 1 ? name.left(n) : name;
}

bool MoveGroupMember(TZvSite& site, TZvTopic& topic, bool bUp) {
  TZvTopicList* list = site.TopicList();
  const QString group = topic.GetParentTopicUID();
  if (!list || group.isEmpty()) return false;
  const int at = list->GetTopicIndex(&topic);
  if (at < 0) return false;
  const int step = bUp ? -1 : 1;
  // Topics outside the group are stepped over: in G, A, X, B, moving B up skips X and gives G, B,
  // X, A.
  for (int i = at + step; i >= 0 && i < list->Count(); i += step)
    if (list->Topic(i)->GetParentTopicUID() == group) {
      list->Exchange(at, i);
      return true;
    }
  return false;
}

bool SortGroupMembersByDate(TZvSite& site, TZvTopic& group, bool bAscending) {
  TZvTopicList* list = site.TopicList();
  if (!list || group.GetType() != QLatin1String("group")) return false;
  const QString uid = group.GetTopicUID();
  struct TEntry {
    QString Key;
    TZvTopic* Topic;
  };
  QList<TEntry> members;
  QList<TZvTopic*> others;
  for (TZvTopic* t : *list) {
    if (t != &group && t->GetParentTopicUID() == uid)
      members << TEntry{t->GetDate().remove(u'-'), t};
    else
      others << t;
  }
  if (members.size() < 2) return false;
  // The sort is stable and the comparison strict, so members with equal dates keep their list
  // order in both directions.
  std::stable_sort(members.begin(), members.end(), [bAscending](const TEntry& a, const TEntry& b) {
    const int c = QString::compare(a.Key, b.Key, Qt::CaseSensitive);
    return bAscending ? c < 0 : c > 0;
  });
  // The group itself is among the others, so its index is found there.
  qsizetype at = others.indexOf(&group) + 1;
  for (const TEntry& e : members) others.insert(at++, e.Topic);
  return list->Reorder(others);
}
