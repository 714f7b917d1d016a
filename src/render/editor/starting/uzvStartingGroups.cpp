/*
 * Gives a new group or article its members and settings. Existing topics become members by taking
 * the group's UID as parent and moving to the end of the topic list; an article may instead get
 * newly added pages with sample paragraphs. The group type and navigation are set afterwards, and
 * the list's index is rebuilt last, once no topic moves any more.
 */
#include "uzvStartingKinds.h"

#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvSite.h"
#include "uzvStartingContent.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

QString ArticleNavType(int index) {
  static const char* const types[] = {"none", "combo", "summary", "prevnext"};
  return index >= 0 && index < 4 ? QString::fromLatin1(types[index]) : QString();
}

void GroupContent(TZvTopic& group, const TZvKindSpec& spec) {
  TZvSite* site = group.ParentSite();
  TZvTopicList* list = site ? site->TopicList() : nullptr;
  if (!list) return;
  const bool article = spec.Page.Choice == TZvTopicChoice::Article;
  const QString uid = group.GetTopicUID();

  if (!article || !spec.ArticleNewPages) {
    // The chosen topics follow the group, in the order of the list they were chosen in.
    for (TZvTopic* member : spec.Members) {
      int at = list->GetTopicIndex(member);
      if (at < 0 || member == &group) continue;
      member->SetParentTopicUID(uid);
      member->SetHideMenuButton(false);
      // Neighbour swaps carry the member to the end and keep the others in order. From G, A, B, C
      // with A and C chosen, the list becomes G, B, C, A and then G, B, A, C.
      for (; at < list->Count() - 1; ++at) list->Exchange(at, at + 1);
    }
  } else {
    // Index 0 means two pages and index 7 nine; -1 counts as 0.
    const int pages = std::max(0, spec.NewPageIndex) + 2;
    for (int k = 1; k <= pages; ++k) {
      const QString name = site->GetUniqueTopicName(ZvTr("Page"), k);
      TZvTopic* page = site->AddTopic(QStringLiteral("page"), name, ZvTr("Article") + u' ' + name.toLower(), false, true);
      if (!page) continue;
      page->SetParentTopicUID(uid);
      const TXMLTags items = page->Item_GetAllItems();
      if (items.isEmpty()) continue;
      TXMLTag* first = page->Item_GetFirstBrickVal(items.first());
      if (!first) first = page->BrickVal_Add(items.first(), ZvBrickPosBody);
      if (!first) continue;
      site->WriteLocString(first, QStringLiteral("text"), StartingTextA());
      // The text is already written, so the copies carry it. Index 0 makes no copy and leaves one
      // paragraph.
      for (int i = 0; i < spec.NewParagIndex; ++i) page->BrickVal_Duplicate(first, QStringLiteral("bottom"), nullptr);
      page->SetModified(true);
    }
  }

  group.SetTopicGroupType(article ? QStringLiteral("article") : QStringLiteral("portal"));
  if (article) {
    const QString top = ArticleNavType(spec.NavTop), bottom = ArticleNavType(spec.NavBottom);
    // Without a choice the name is empty and the group keeps its present navigation.
    if (!top.isEmpty()) group.SetArticleNavTypeTop(top);
    if (!bottom.isEmpty()) group.SetArticleNavTypeBottom(bottom);
  }
  list->RebuildIndex();
  group.SetModified(true);
}
