// The site menu: one entry per top-level topic in list order, drop-down lists of menu groups
// (one level of sub-groups), entries that jump to paragraphs, and mega-menu drop-downs.
//
// The entries are the same for every page of a pass and language; only the active marks
// differ. The menu is therefore built once per pass, language and editing state with a
// mark slot where an entry or a drop-down may be active, and each page fills the slots.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class TZvPageContext;
class IZvPageTheme;
class TZvSite;
class TZvTopic;

class TZvMainMenu {
public:
  // The menu of the context's page; empty when the site has fewer than two entries.
  QString Build(TZvPageContext& ctx, IZvPageTheme& theme);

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
  void Prepare(TZvSite& site, IZvPageTheme& theme);
  static bool SlotActive(const TSlot& slot, const TPageFacts& page);

  QString FKey;
  int FBaseCount = 0, FParagraphCount = 0;
  QString FText;
  QList<TSlot> FSlots;
};
