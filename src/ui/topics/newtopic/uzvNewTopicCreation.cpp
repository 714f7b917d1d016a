/*
 * Puts a freshly created topic in its place in the topic list and turns a placeholder link into a
 * link to it. Placement works by swapping neighbours, so the other topics keep their relative
 * order, and ends by rebuilding the list's index. Link replacement looks either in one footer
 * section or in the paragraphs of the linking topic, and marks as modified whichever of site and
 * topic it changed.
 */
#include "uzvNewTopicCreation.h"

#include "sDVXML.h"
#include "uzvSite.h"
#include "uzvStartingContent.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

void PlaceNewTopic(TZvTopicList& list, TZvTopic& topic, TZvTopic* group, const QString& label, bool atBeginning) {
  int pos = list.GetTopicIndex(&topic);
  if (pos < 0) return;
  if (group) {
    // The new topic climbs one place per pass and always stands at i + 1. With A, G, m1, m2, B, N
    // and group G, N passes B and stops behind m2 at the end, or passes m2 and m1 too and stops
    // behind G at the beginning. It becomes a member only at that stop.
    const QString uid = group->GetTopicUID();
    // From the end up to the group (at the beginning) or to its last member (at the end).
    for (int i = pos - 1; i >= 0; --i) {
      TZvTopic* before = list.Topic(i);
      if (before == group || (!atBeginning && before && before->GetParentTopicUID() == uid)) {
        topic.SetParentTopicUID(uid);
        break;
      }
      list.Exchange(i + 1, i);
    }
  } else if (!label.isEmpty()) {
    topic.SetTopicGroupName(label);
    if (atBeginning) {
      for (int first = 0; first < pos; ++first) {
        TZvTopic* t = list.Topic(first);
        if (t && t->GetTopicGroupName() == label) {
          // Neighbour swaps shift the topics between down by one: A, x, y, N with first = 1
          // becomes A, N, x, y.
          for (int i = pos; i > first; --i) list.Exchange(i, i - 1);
          break;
        }
      }
    }
  }
  list.RebuildIndex();
}

namespace {

// The text of a placeholder link's footer section: "footerfat_s3-..." names fat-footer
// section 3. None for any other reference.
TXMLTag* FooterSection(TZvSite& site, const QString& ref, bool& isFooter) {
  const QString base = SampleLinkBase();
  struct TFooter {
    const char* Query;
    const char* Path;
  };
  static const TFooter footers[] = {{"/?footerfat_s", "site.themedata.footer_fat.sections.section"},
                                    {"/?foot-sec", "site.themedata.footer_small.sections.section"}};
  for (const TFooter& f : footers) {
    const QString prefix = base + QLatin1String(f.Query);
    if (!ref.startsWith(prefix)) continue;
    // Set before the number is checked, so a footer link with a bad number ends the search instead
    // of being looked for in paragraphs.
    isFooter = true;
    const QString rest = ref.mid(prefix.size());
    // "3-abc" and "3" both give "3"; "12-abc" gives "12" and is refused.
    const QString digit = rest.left(rest.indexOf(u'-') < 0 ? rest.size() : rest.indexOf(u'-'));
    if (digit.size() != 1 || digit.at(0) < u'1' || digit.at(0) > u'9') return nullptr;
    return site.XMLData()->FindTag(QString::fromLatin1(f.Path) + digit + QStringLiteral(".text"));
  }
  return nullptr;
}

bool ReplaceIn(TXMLTag* text, const QString& ref, const QString& link) {
  if (!text || !text->AsString().contains(ref)) return false;
  text->SetAsString(QString(text->AsString()).replace(ref, link));
  return true;
}

} // namespace

int ReplacePlaceholderLink(TZvSite& site, TZvTopic& linkTopic, const QString& ref, const QString& newUid) {
  // An empty ref is contained in every text, so it must not reach the search.
  if (ref.isEmpty()) return 0;
  const QString link = QStringLiteral("TOPIC_UID_") + newUid;
  bool isFooter = false;
  TXMLTag* section = FooterSection(site, ref, isFooter);
  if (isFooter) {
    if (!ReplaceIn(section, ref, link)) return 0;
    site.SetModified(true);
    return 1;
  }
  int changed = 0;
  for (TXMLTag* item : linkTopic.Item_GetAllItems()) {
    for (TXMLTag* bv : linkTopic.Item_GetBrickVals(item, -1)) {
      // Every language's text of the paragraph ("text", "text-de", ...).
      bool found = false;
      // ReplaceIn stands left of the "or", so it runs for each language even after a hit. A
      // paragraph changed in two languages still counts once.
      for (TXMLTag* child : bv->Children())
        if (child->Name() == QLatin1String("text") || child->Name().startsWith(QLatin1String("text-")))
          found = ReplaceIn(child, ref, link) || found;
      if (found) {
        ++changed;
        break;
      }
    }
  }
  if (changed) linkTopic.SetModified(true);
  return changed;
}
