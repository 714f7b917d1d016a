// What a build reads of its topics again and again while nothing can change them: each
// topic's under-construction flag (the menu, the list of pages, the sitemaps, the links of
// each page), the topic of a uid (every link, the cookie notice's page, the parents), the
// topics of a group (each page of a group's navigation and calendar), what the main menu reads
// of each topic and whether any topic is a booking or uses the blog (the service files). While
// a memo is alive, the flags of the site's topics in one language and the topics by uid are
// read once and answered from memory, also on the build's page threads; another site, another
// language or a flag set meanwhile reads the topics themselves as always.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <vector>

class TZvSite;
class TZvTopic;
class TZvTopicProps;

class TZvTopicsMemo {
public:
  // Reads the flags of every topic of site in the site's current language, and the uids.
  explicit TZvTopicsMemo(TZvSite& site);
  // The memo alive before this one answers again.
  ~TZvTopicsMemo();
  TZvTopicsMemo(const TZvTopicsMemo&) = delete;
  TZvTopicsMemo& operator=(const TZvTopicsMemo&) = delete;
  // Reads the flags again for the site's current language (after a change of language) unless
  // the memo answers for it already. No other thread may be reading flags meanwhile.
  void Refresh();

  // The first topic of site in the list's order whose uid is uid (nullptr: none), when a memo
  // answers for site and uid names one topic at most; false when the caller must look itself.
  static bool TopicOfUid(const TZvSite* site, const QString& uid, TZvTopic*& topic);
  // The topics of site whose parent uid is parentUid, in the list's order, when a memo answers
  // for site (read at the first question); false when the caller must look itself.
  static bool ChildrenOf(const TZvSite* site, const QString& parentUid, QList<TZvTopic*>& children);
  // The flag of topic in site's current language when a memo answers for it; false when the
  // caller must read it.
  static bool UnderConstruction(const TZvSite* site, const TZvTopicProps* topic, bool& flag);
  // What the main menu reads of each topic, in the list's order: read with the flags.
  struct TMenuFacts {
    bool UnderConstruction = false, HideMenuButton = false;
    QString ParentUid;
  };
  // The menu's facts of site's topics in the site's current language when a memo answers for
  // it (the list the memo read); null when the caller must read them.
  static const std::vector<TMenuFacts>* MenuFacts(const TZvSite* site);
  // Of each of site's topics, in the list's order, whether robots are kept off its pages
  // (TZvTopicProps::GetMETADisableRobots, the same in every language) when a memo answers for
  // site (the list the memo read); null when the caller must read them.
  static const std::vector<char>* RobotsOff(const TZvSite* site);
  // Whether a topic of site is a booking, or uses the blog (the site's switch included), when
  // a memo answers for site (read with the flags); false when the caller must look itself.
  enum class TFact { Booking, Blog };
  static bool AnyTopic(const TZvSite* site, TFact fact, bool& any);
  // A flag was set: no memo answers any more.
  static void Drop();

  struct TTable;

private:
  TZvSite& FSite;
  std::unique_ptr<TTable> FTable;
  const TTable* FPrevious;
};
