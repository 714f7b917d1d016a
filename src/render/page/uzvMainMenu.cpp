/*
 * Builds the site's main menu in two steps, so that the topics need not be gone through for each
 * page. Prepare renders the whole menu once, with numbered slots where an active mark may go;
 * Build calls it when its key changes and then fills the slots for the page at hand. The prepared
 * text, the slot list and the entry counts are shared by both and belong together.
 * TZvMenuTopicFacts can supply the facts about the topics and re-reads only the changed ones where
 * possible.
 */
#include "uzvMainMenu.h"

#include <QtCore/QSet>

#include <vector>

#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvDesignMarkup.h"
#include "uzvFormTargets.h"
#include "uzvInternalRefs.h"
#include "uzvMegaMenu.h"
#include "uzvPageContext.h"
#include "uzvPageNames.h"
#include "uzvPageThreads.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvTopicsMemo.h"

namespace {

// A mark slot in the prepared menu: a private-use character, the slot's number, another.
constexpr char16_t kSlotOpen = 0xE000;
constexpr char16_t kSlotClose = 0xE001;

// The number is an index into FSlots: slot 12 becomes the opening character, "12" and the closing
// character, and Build reads it back with toInt.
QString SlotToken(int n) { return QChar(kSlotOpen) + QString::number(n) + QChar(kSlotClose); }

// An HTML comment that marks where a dropdown's next entry goes. Each insertion puts it back
// behind the new entry, so entries keep the topic order; Prepare removes the marks at the end.
QString Placeholder(const QString& name) { return QStringLiteral("<!--") + name + QStringLiteral("-->"); }

QString TopicLink(TZvSite& site, TZvTopic* topic) {
  return RemoveIndexFilename(site, GetPageFN(site, TZvTopicRef::Of(topic), TZvItemRef::None()));
}

// Closes the href attribute and the opening tag of a link; in design editing a Ctrl-click
// opens the site-menu editor at the entry.
QString EditHook(bool editing, int index) {
  // Both results begin with the quote that ends the href, so the caller must leave that attribute
  // open.
  if (!editing) return QStringLiteral("\">");
  return QStringLiteral("\" onclick=\"javascript:if(window.event.ctrlKey){appmsg('edit_menu:") + QString::number(index) +
         QStringLiteral("');return false;}\">");
}

QString EscapedPP(TZvSite& site, const QString& text) {
  // Escaping comes first, so what Html2PPHtml produces is not escaped again. Empty text stays
  // empty, which the callers test for.
  QString s = HtmlEscapeLines(text, QStringLiteral("<br>"));
  if (!s.isEmpty()) Html2PPHtml(site, s);
  return s;
}

// Both branches leave the dc-row div open for the links; the closing tags at the end finish it and
// the dropdown. The entry has no slot, so it is never marked active.
QString MegaMenuEntry(TZvSite& site, TZvTopic& topic, IZvPageTheme& theme) {
  TXMLTag* data = topic.XMLData();
  QString intro;
  if (data->ReadBool(QStringLiteral("megamenu.intro.used"), false)) {
    const QString header = EscapedPP(site, site.ReadLocString(data, QStringLiteral("megamenu.intro.header"), QString()));
    if (!header.isEmpty()) intro = QStringLiteral("<div class=\"dc-header\">") + header + QStringLiteral("</div>");
    QString title = EscapedPP(site, site.ReadLocString(data, QStringLiteral("megamenu.intro.title"), QString()));
    if (!title.isEmpty()) title = QStringLiteral("<p>") + title + QStringLiteral("</p>");
    intro += QStringLiteral("<div class=\"dc-row\"><div class=\"dc-column info\">") + title;
    const QString picuid = data->ReadString(QStringLiteral("megamenu.intro.picuid"));
    if (!picuid.isEmpty()) {
      // The unit has to go before toInt can read the number: "300px" becomes 300.
      QString width = theme.GetMegaMenuIntroWidth();
      ReplaceFirst(width, QStringLiteral("px"), QString());
      const QString path = site.MediaLib() ? site.MediaLib()->GetMediaRelPath(picuid, width.toInt(), false) : QString();
      intro += QStringLiteral("<img src=\"") + path + QStringLiteral("\">");
    }
    const QString text = EscapedPP(site, site.ReadLocString(data, QStringLiteral("megamenu.intro.text"), QString()));
    if (!text.isEmpty()) intro += QStringLiteral("<span>") + text + QStringLiteral("</span>");
    intro += QStringLiteral("</div>");
  } else {
    intro = QStringLiteral("<div class=\"dc-row\">");
  }
  return QStringLiteral("<ul class=\"nav dc-btn\"><li class=\"dropdown dc-btn\">"
                        "<a href=\"#\" class=\"dropdown-toggle\" data-toggle=\"dropdown\">") +
         HtmlEscapeLines(topic.GetTopicName(), QStringLiteral("<br>")) +
         QStringLiteral("&nbsp;<small>&#9660;</small></a><div class=\"dropdown-content\">") + intro +
         GenerateMegaMenuLinks(&site, topic) + QStringLiteral("</div></div></li></ul>");
}

} // namespace

namespace {

TZvMenuTopicFacts::TFacts ReadMenuFacts(const TZvTopic& t) {
  return {t.GetUnderConstruction(), t.GetHideMenuButton(), t.GetParentTopicUID()};
}

} // namespace

// Returns one entry for each topic, in list order. The reference points into this object, and a
// later call may rewrite its contents.
const std::vector<TZvMenuTopicFacts::TFacts>& TZvMenuTopicFacts::For(TZvSite& site) {
  const TZvTopicList* list = site.TopicList();
  const TZvSite* current = AppServices().CurrentSite();
  // A difference in any of these values forces a full read. A null list counts as 0 topics, so the
  // loops below do not touch it.
  TKey key{&site,
           list,
           list ? list->Changes() : 0,
           list ? list->Count() : 0,
           site.FML_LangISO639Ext,
           current,
           current ? current->FML_LangISO639Ext : QString(),
           current && current->TopicList() ? current->TopicList()->Count() : 0,
           PdfExportActive};
  QSet<const TZvTopic*> told;
  // If the key still fits and the site can tell which topics changed, just those are read again:
  // two changed topics out of 500 cost two reads.
  if (FValid && key == FKey && site.FToldChanges.Between(FChange, site.FModifiedCount, told)) {
    bool known = true;
    // A topic without a place must lead to the full read, since FPlace.value would give 0 for it
    // and the first topic's facts would be overwritten.
    for (const TZvTopic* t : std::as_const(told)) known = known && FPlace.contains(t);
    if (known) {
      for (const TZvTopic* t : std::as_const(told)) FFacts[size_t(FPlace.value(t))] = ReadMenuFacts(*t);
      FChange = site.FModifiedCount;
      return FFacts;
    }
  }
  const int count = key.Topics;
  // Sized before the read in parts, so each part writes to its own elements without a lock. FPlace
  // is filled afterwards in a plain loop, because a hash cannot take inserts from several threads
  // at once.
  FFacts.assign(size_t(count), TFacts());
  FPlace.clear();
  FPlace.reserve(count);
  ReadSiteInParts(FFacts.size(), kSiteTopicsPerPart, [&](size_t from, size_t to, size_t) {
    for (size_t i = from; i < to; ++i) FFacts[i] = ReadMenuFacts(*(*list)[int(i)]);
  });
  for (int i = 0; i < count; ++i) FPlace.insert((*list)[i], i);
  FKey = key;
  FChange = site.FModifiedCount;
  FValid = true;
  return FFacts;
}

void TZvMainMenu::Prepare(TZvSite& site, IZvPageTheme& theme, TZvMenuTopicFacts* store) {
  const bool design = site.FGP_Design;
  const bool editing = IsEditingDesignPass(site);
  FBaseCount = FParagraphCount = 0;
  FSlots.clear();
  TZvTopicList* list = site.TopicList();
  const int count = list ? list->Count() : 0;
  // What every topic's entry depends on: from a build's memo, the design pages' store, or read
  // here (a large site's on several threads).
  struct TFacts {
    bool Left = false;
    QString ParentUid;
  };
  std::vector<TFacts> facts(static_cast<size_t>(count));
  const auto take = [&](const auto& read) {
    for (size_t i = 0; i < facts.size(); ++i) {
      // Design pages keep topics under construction; a hidden menu button leaves a topic out
      // everywhere.
      facts[i].Left = (!design && read[i].UnderConstruction) || read[i].HideMenuButton;
      facts[i].ParentUid = read[i].ParentUid;
    }
  };
  if (const std::vector<TZvTopicsMemo::TMenuFacts>* memo = TZvTopicsMemo::MenuFacts(&site)) {
    take(*memo);
  } else if (store && list) {
    take(store->For(site));
  } else {
    ReadSiteInParts(facts.size(), kSiteTopicsPerPart, [&](size_t from, size_t to, size_t) {
      for (size_t i = from; i < to; ++i) {
        const TZvTopic* t = (*list)[int(i)];
        facts[i].Left = (!design && t->GetUnderConstruction()) || t->GetHideMenuButton();
        facts[i].ParentUid = t->GetParentTopicUID();
      }
    });
  }

  for (int i = 0; i < count; ++i) {
    TZvTopic* t = (*list)[i];
    // These counts let Build decide whether to show a menu: topics without a parent, and their
    // menu paragraphs if they are in no group.
    if (!facts[size_t(i)].Left && facts[size_t(i)].ParentUid.isEmpty()) {
      ++FBaseCount;
      if (t->GetTopicGroupName().isEmpty())
        FParagraphCount += CountOccurrences(QStringLiteral("(on)"), t->GetParagsInMenu());
    }
  }

  QString menu = QStringLiteral("<ul id=\"mainmenu\" ");
  if (editing)
    menu += QStringLiteral("class=\"nav lve-editable\">") + GetDesignToolbar(site, QStringLiteral("menu"), QString(), nullptr);
  else
    menu += QStringLiteral("class=\"nav\">");

  QStringList placeholders;
  // A name opens its dropdown once; later topics with that name join it through the placeholder,
  // so they need not be neighbours in the list.
  QSet<QString> created;
  for (int i = 0; i < count; ++i) {
    TZvTopic* t = (*list)[i];
    if (facts[size_t(i)].Left) continue;
    const QString& parentUid = facts[size_t(i)].ParentUid;
    if (!parentUid.isEmpty()) {
      // A parent uid that names no topic does not make the topic a group article.
      TZvTopic* parent = site.GetTopicFromUID(parentUid);
      if (parent && parent->GetTopicGroupType() == QLatin1String("article")) continue;
    }
    const QString groupText = t->GetTopicGroupName();
    if (!groupText.trimmed().isEmpty()) {
      // The first line names the dropdown and the rest a submenu: "Products\r\nTools" gives group
      // "Products" and sub "Tools".
      const qsizetype br = groupText.indexOf(QStringLiteral("\r\n"));
      const QString group = br < 0 ? groupText : groupText.left(br);
      const QString sub = br < 0 ? QString() : groupText.mid(br + 2);
      const QString entryLink = TopicLink(site, t);
      const QString leaf = QStringLiteral("<li><a href=\"") + entryLink + EditHook(editing, i) +
                           PageNameHtml(t->GetTopicName()) + QStringLiteral("</a></li>");
      if (!created.contains(group)) {
        FSlots.append({true, t, group, groupText, false, QString()});
        // The slot is appended before its token is written, so its number is the size minus one.
        menu += QStringLiteral("<ul class=\"nav\"><li class=\"dropdown") + SlotToken(int(FSlots.size()) - 1) +
                QStringLiteral("\"><a href=\"#\" class=\"dropdown-toggle\" data-toggle=\"dropdown\">") +
                PageNameHtml(group.trimmed()) +
                QStringLiteral("&nbsp;<small>&#9660;</small></a><ul class=\"dropdown-menu\">") + Placeholder(group) +
                QStringLiteral("</ul></li></ul>");
        created.insert(group);
        placeholders.append(group);
      }
      if (!sub.isEmpty()) {
        if (!created.contains(sub)) {
          // The submenu goes in front of the group's placeholder and brings one of its own, so
          // both levels can still grow.
          ReplaceFirst(menu, Placeholder(group),
                       QStringLiteral("<li class=\"dropdown-submenu\"><a href=\"#\" tabindex=\"-1\">") +
                           PageNameHtml(sub.trimmed()) + QStringLiteral("</a><ul class=\"dropdown-menu\">") +
                           Placeholder(sub) + QStringLiteral("</ul></li>") + Placeholder(group));
          created.insert(sub);
          placeholders.append(sub);
        }
        ReplaceFirst(menu, Placeholder(sub), leaf + Placeholder(sub));
      } else {
        ReplaceFirst(menu, Placeholder(group), leaf + Placeholder(group));
      }
      continue;
    }

    // Tested ahead of the parent check below, so a mega menu topic gets its entry even with a
    // parent, unless that parent is an article group.
    if (t->GetType() == QLatin1String("megamenu")) {
      menu += MegaMenuEntry(site, *t, theme);
      continue;
    }
    if (!parentUid.isEmpty()) continue;
    const QString entryLink = TopicLink(site, t);
    const bool isGroup = t->GetType() == QLatin1String("group");
    // Only a group topic stores its uid, through which pages that have it as their parent mark
    // this entry active.
    FSlots.append({false, t, QString(), QString(), isGroup, isGroup ? t->GetTopicUID() : QString()});
    menu += QStringLiteral("<li") + SlotToken(int(FSlots.size()) - 1) + QStringLiteral("><a href=\"") + entryLink +
            EditHook(editing, i) + PageNameHtml(t->GetTopicName()) + QStringLiteral("</a></li>");
    if (t->GetParagsInMenu().contains(QStringLiteral("(on)"))) {
      const TXMLTags items = t->Item_GetEnabledItems();
      if (items.isEmpty()) continue;
      const TXMLTags bvs = t->Item_GetBrickVals(items.first(), -1);
      // Starts at 1, so the first element gets no entry of its own.
      for (int k = 1; k < bvs.size(); ++k) {
        TXMLTag* bv = bvs.at(k);
        if (!t->BrickVal_IsInMenu(bv, false)) continue;
        menu += QStringLiteral("<li><a href=\"") + entryLink + u'#' + t->BrickVal_GetAnchorName(bv, true) +
                EditHook(editing, i) + PageNameHtml(t->BrickVal_GetMenuName(bv)) + QStringLiteral("</a></li>");
      }
    }
  }
  for (const QString& name : placeholders) ReplaceFirst(menu, Placeholder(name), QString());
  FText = menu + QStringLiteral("</ul>");
}

bool TZvMainMenu::SlotActive(const TSlot& slot, const TPageFacts& page) {
  if (!page.page) return false;
  if (slot.dropdown) {
    const QString& pageGroup = page.group;
    if (pageGroup.trimmed().isEmpty()) return pageGroup == slot.group;
    const qsizetype br = pageGroup.indexOf(QStringLiteral("\r\n"));
    if (br >= 0) return QStringView(pageGroup).left(br) == slot.fullGroup;
    return pageGroup == slot.fullGroup;
  }
  if (slot.topic == page.page) return true;
  // isGroup is needed because other slots hold an empty groupUid, which would equal the empty
  // parentUid of a page without a parent.
  return slot.isGroup && page.parentUid == slot.groupUid;
}

QString TZvMainMenu::Build(TZvPageContext& ctx, IZvPageTheme& theme, TZvMenuTopicFacts* store) {
  TZvSite& site = ctx.Site;
  // The theme's width belongs here because the mega menu pictures depend on it. A change to the
  // topics alone does not alter the key, so the prepared menu then stays in use.
  const QString key = QString::number(quintptr(&site)) + u'|' + site.FGP_mode + u'|' + site.FML_LangISO639 + u'|' +
                      (IsEditingDesignPass(site) ? u'1' : u'0') + u'|' + theme.GetMegaMenuIntroWidth();
  if (key != FKey) {
    Prepare(site, theme, store);
    FKey = key;
  }
  // One topic with three menu paragraphs counts as 4 on a page of type "page" and gets a menu, but
  // as 1 on other types and gets none.
  const int entries = FBaseCount + (ctx.TopicType == QLatin1String("page") ? FParagraphCount : 0);
  if (entries < 2) return {};

  TPageFacts facts;
  facts.page = ctx.PageTopic();
  if (facts.page) {
    facts.group = facts.page->GetTopicGroupName();
    facts.parentUid = facts.page->GetParentTopicUID();
  }
  QString out;
  out.reserve(FText.size() + 64);
  qsizetype from = 0;
  // Copies the text between the slots and drops each token. FText itself stays unchanged and
  // serves the next page.
  for (;;) {
    const qsizetype p = FText.indexOf(QChar(kSlotOpen), from);
    if (p < 0) break;
    const qsizetype e = FText.indexOf(QChar(kSlotClose), p);
    if (e < 0) break;
    out += QStringView(FText).mid(from, p - from);
    const int n = QStringView(FText).mid(p + 1, e - p - 1).toInt();
    // A dropdown's slot lies inside its class attribute and takes just the extra class; a plain
    // entry needs the whole attribute. An inactive slot adds nothing.
    if (n >= 0 && n < FSlots.size() && SlotActive(FSlots.at(n), facts))
      out += FSlots.at(n).dropdown ? QStringLiteral(" active") : QStringLiteral(" class=\"active\"");
    from = e + 1;
  }
  out += QStringView(FText).mid(from);
  return out;
}
