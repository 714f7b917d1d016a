// The topic list: the topic objects of the open site in site order, the order of its pages
// and menu. It is built when the site's data is read, from the "topic" elements below
// "site.topics", ordered by their stored index (general.index); it owns the topics.
// After construction and after every RebuildIndex the topic at position i has index i.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <mutex>

class TXMLTag;
class TZvSite;
class TZvTopic;

class TZvTopicList {
public:
  // Creates a topic for every child of "site.topics" (created when missing), each upgrading
  // and checking its element, and orders them by their stored index.
  explicit TZvTopicList(TZvSite* ParentSite);
  // Frees every topic (so "site.topics" is emptied).
  ~TZvTopicList();
  TZvTopicList(const TZvTopicList&) = delete;
  TZvTopicList& operator=(const TZvTopicList&) = delete;

  int Count() const { return int(FTopics.size()); }
  TZvTopic* Topic(int index) const { return FTopics.at(index); }
  TZvTopic* operator[](int index) const { return FTopics.at(index); }
  const QList<TZvTopic*>& Topics() const { return FTopics; }
  QList<TZvTopic*>::const_iterator begin() const { return FTopics.cbegin(); }
  QList<TZvTopic*>::const_iterator end() const { return FTopics.cend(); }

  // Appends a topic; the list owns it from now on.
  void Add(TZvTopic* ATopic);
  // Frees the topic at the place (its element leaves the document) and drops its entry.
  void Delete(int index);
  // Frees every topic, which empties "site.topics"; a caller that only wants to drop the
  // list must not call it.
  void Clear();
  // Puts the topics in that order when it holds exactly the listed topics (false, and
  // nothing changed, otherwise) and renumbers.
  bool Reorder(const QList<TZvTopic*>& order);
  // Swaps two entries and renumbers.
  void Exchange(int Index1, int Index2);
  // Gives every topic its place as index; when every topic is under construction, the first
  // is switched back on so the site keeps a reachable page.
  void RebuildIndex();

  // Place of the topic, -1 when it is not in the list.
  int GetTopicIndex(const TZvTopic* ATopic) const;
  // The first topic with exactly that uid; topics under construction count only while the
  // site generates its preview.
  TZvTopic* GetTopicByUID(const QString& ATopicUID) const;
  // The first topic in the list's order with exactly that uid, whatever its state; nullptr
  // when none has it. Answered from an index of the uids that every change of the list
  // (adding, deleting, moving, reordering, emptying) makes again at the next question; a
  // topic's uid is given before the topic enters the list and never changes after. Safe on
  // the build's page threads.
  TZvTopic* TopicOfUid(const QString& uid) const;
  // A number that every change of the list's topics or of their order makes different.
  quint64 Changes() const { return FChanges; }
  // The first topic whose name as plain text equals ATopicName without regard to case, with
  // the same rule for topics under construction.
  TZvTopic* GetTopicByName(const QString& ATopicName) const;
  // True when a topic's type is exactly TT.
  bool HasTT(const QString& TT) const;
  // The topics that have a menu button, in order.
  void GetVisibleTopics(QList<TZvTopic*>& slVisibles) const;
  // What a topic chooser shows: "Add a new topic" (no topic) first, then the name of every
  // topic except external links and mega-menus, in order.
  void FillListCtrl(QList<QPair<QString, TZvTopic*>>& AListCtrl) const;

private:
  // Loads a large site's topics on several threads when each loads from its own element
  // alone; false (nothing made) otherwise.
  bool LoadApart(const QList<TXMLTag*>& elements);

  // The list changed: the uid index is made again at the next question.
  void UidsChanged();
  // Two topics of the list have the same uid (a damaged site).
  bool UidsShared() const;

  TZvSite* FParentSite = nullptr;
  QList<TZvTopic*> FTopics;
  quint64 FChanges = 0;
  mutable std::mutex FUidIndexLock;
  mutable QHash<QString, TZvTopic*> FUidIndex;
  mutable bool FUidIndexValid = false, FUidIndexShared = false;
};

// The site's part: what opening and checking topics keeps per site.
class TZvSiteTopics {
public:
  // Item uids met while the topics of the site were created; an item whose uid was already
  // met gets a new one. Emptied when the topic list is built.
  QSet<QString> FItemUidsMet;

  // The colour new paragraphs get for their picture ribbon: the last colour of the site's
  // ribbon colour list ("#AFEE5B" when the list is empty).
  QString GetDefaultRibbonColor() const;

private:
  const TZvSite& Site() const;
};
