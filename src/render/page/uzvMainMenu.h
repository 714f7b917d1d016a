// The site menu: one entry per top-level topic in list order, drop-down lists of menu groups
// (one level of sub-groups), entries that jump to paragraphs, and mega-menu drop-downs.
//
// The entries are the same for every page of a pass and language; only the active marks
// differ. The menu is therefore built once per pass, language and editing state with a
// mark slot where an entry or a drop-down may be active, and each page fills the slots.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <vector>

class TZvPageContext;
class IZvPageTheme;
class TZvSite;
class TZvTopic;

class TZvTopicList;

// What the menu reads of every topic (whether it is under construction or has no menu button,
// and its parent's uid), kept from one design page to the next over the pass caches that each
// edit starts afresh. After an edit only the topics that told of their change are read again
// (TZvToldChanges); any other change of the site, another topic list, language or current
// site reads every topic. Main thread only.
class TZvMenuTopicFacts {
 public:
  struct TFacts {
    bool UnderConstruction = false, HideMenuButton = false;
    QString ParentUid;
  };
  // The facts of site's topics, in the list's order.
  const std::vector<TFacts>& For(TZvSite& site);

 private:
  struct TKey {
    const TZvSite* Site = nullptr;
    const TZvTopicList* List = nullptr;
    quint64 ListChanges = 0;
    int Topics = 0;
    QString Lang;
    const TZvSite* Current = nullptr;
    QString CurrentLang;
    int CurrentTopics = 0;
    bool Pdf = false;
    bool operator==(const TKey&) const = default;
  };
  TKey FKey;
  bool FValid = false;
  quint64 FChange = 0;
  std::vector<TFacts> FFacts;
  // Each topic's place in FFacts.
  QHash<const TZvTopic*, int> FPlace;
};

class TZvMainMenu {
public:
 // The menu of the context's page; empty when the site has fewer than two entries. The facts
 // store, when given, answers for the topics (the design pages' one).
 QString Build(TZvPageContext& ctx, IZvPageTheme& theme, TZvMenuTopicFacts* store = nullptr);

private:
  struct TSlot {
    bool dropdown = false;
    // The topic of an entry; the topic that opened a drop-down.
    TZvTopic* topic = nullptr;
    // Of a drop-down: its group name and the opening topic's full group text.
    QString group, fullGroup;
    // Of an entry: whether its topic is a group, and the topic's uid (its members' parent uid).
    bool isGroup = false;
    QString groupUid;
  };
  // What decides the active marks of one page, read once for all its slots.
  struct TPageFacts {
    TZvTopic* page = nullptr;
    QString group, parentUid;
  };
  void Prepare(TZvSite& site, IZvPageTheme& theme, TZvMenuTopicFacts* store);
  static bool SlotActive(const TSlot& slot, const TPageFacts& page);

  QString FKey;
  int FBaseCount = 0, FParagraphCount = 0;
  QString FText;
  QList<TSlot> FSlots;
};
