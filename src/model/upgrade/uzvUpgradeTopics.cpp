/*
 * Walks the topics of a site, and for some steps the brick values below them, and rewrites stored
 * tags in place to the newer layout. The public functions share a walking template that takes the
 * change as a callable, and a site without a topic list is left untouched. None of them tests the
 * site's version, so the caller must pick the ones that apply.
 */
#include "uzvUpgradeTopics.h"

#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

template <class F> void ForEachTopic(TZvSite& site, F f) {
  TZvTopicList* topics = site.TopicList();
  for (int i = 0; topics && i < topics->Count(); ++i) f(*topics->Topic(i));
}

template <class F> void ForEachBrickVal(TZvTopic& topic, F f) {
  for (TXMLTag* item : topic.Item_GetAllItems())
    for (TXMLTag* bv : topic.Item_GetBrickVals(item, -1)) f(bv);
}

// Each opening div becomes a break and each closing one vanishes, so two divs around a and b give
// break, a, break, b, with a break in front as well. Opening divs with attributes are not matched.
QString WithoutDivs(QString text) {
  text.replace(QStringLiteral("<div>"), QStringLiteral("<br>"));
  text.remove(QStringLiteral("</div>"));
  return text;
}

} // namespace

void ZvUpgradeParagraphStyles(TZvSite& site) {
  ForEachTopic(site, [](TZvTopic& topic) {
    topic.XMLData()->DeleteTag(QStringLiteral("iserv.poll.brickuid"));
    ForEachBrickVal(topic, [&topic](TXMLTag* bv) {
      if (topic.BrickVal_GetCSSParaStyle(bv).isEmpty()) topic.BrickVal_SetCSSParaStyle(bv, QStringLiteral("zv-parallax"));
    });
  });
}

void ZvUpgradeBackgroundScale(TZvSite& site) {
  ForEachTopic(site, [](TZvTopic& topic) {
    ForEachBrickVal(topic, [](TXMLTag* bv) { bv->DeleteTag(QStringLiteral("design.bkg.scale")); });
  });
}

void ZvRepairTopicMetaTags(TZvSite& site) {
  ForEachTopic(site, [](TZvTopic& topic) {
    TXMLTag* element = topic.XMLData();
    const TXMLTags stray = element->FindTags(QStringLiteral("site"));
    if (stray.isEmpty()) return;
    TXMLTag* s = stray.first();
    // Only a true flag is carried over; a false or missing one leaves the topic's own value alone.
    if (s->ReadBool(QStringLiteral("general.meta.tags.filter"), false))
      element->WriteBool(QStringLiteral("general.meta.tags.filter"), true);
    const QString keywords = s->ReadString(QStringLiteral("general.meta.tags"));
    if (!keywords.isEmpty()) {
      element->WriteString(QStringLiteral("general.meta.tags.keywords"), keywords);
      // No null test is needed, as a non-empty text was just read from this same path.
      const TXMLTag* tags = s->FindTag(QStringLiteral("general.meta.tags"));
      element->FindTag(QStringLiteral("general.meta.tags"), true)
          ->SetAttr(QStringLiteral("used"), tags->GetAttr(QStringLiteral("used")));
    }
    // Deleted last, because the reads above still go through s and the tag found below it.
    delete s;
  });
}

void ZvUpgradeTitleDivs(TZvSite& site) {
  ForEachTopic(site, [&site](TZvTopic& topic) {
    const QString title = topic.GetTopicTitle();
    if (title.contains(QStringLiteral("<div>"))) topic.SetTopicTitle(WithoutDivs(title));
    for (TXMLTag* item : topic.Item_GetAllItems()) {
      const TXMLTags bvs = topic.Item_GetBrickVals(item, -1);
      for (qsizetype i = bvs.size() - 1; i >= 0; --i) {
        const QString t = site.ReadLocString(bvs.at(i), QStringLiteral("title"), QString());
        if (t.contains(QStringLiteral("<div>"))) site.WriteLocString(bvs.at(i), QStringLiteral("title"), WithoutDivs(t));
      }
    }
  });
}
