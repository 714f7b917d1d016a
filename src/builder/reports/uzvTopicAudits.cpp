/*
 * Checks a site's topics for publication problems and returns the uids of those that fail as text.
 * The title, description and file name checks hand a test function to PerLanguageAudit, which
 * walks topics and languages and builds the lines. The consent and picture checks walk items and
 * bricks themselves, because they count findings per topic. IsSkipped filters the topics of all
 * five checks. KeyOf relies on AuditLanguages putting the main language at position 0.
 */
#include "uzvTopicAudits.h"
#include "sDVUtils.h"

#include <functional>

#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

// With langs "en" and "fr", "title" stays "title" for i = 0 and becomes "title-fr" for i = 1.
QString KeyOf(const QString& key, const QStringList& langs, int i) {
  return i == 0 ? key : key + QLatin1Char('-') + langs.at(i);
}

// A per-language audit: fails(area, key suffix) tells whether the topic fails in a language.
QString PerLanguageAudit(TZvSite& site, bool skipMainPage,
                         const std::function<bool(const TZvTopic&, const QStringList&, int)>& fails) {
  const TZvTopicList* list = site.TopicList();
  // Without a topic list the result is empty, the same as for a site with no findings.
  if (!list) return {};
  const QStringList langs = TZvTopicAudits::AuditLanguages(site);
  const bool multi = site.GetSiteIsMultilingual();
  QStringList lines;
  for (TZvTopic* topic : *list) {
    if (TZvTopicAudits::IsSkipped(site, *topic)) continue;
    if (skipMainPage && site.IsMainTopic(topic, nullptr, QString())) continue;
    QStringList failing;
    for (int i = 0; i < langs.size(); ++i)
      if (fails(*topic, langs, i)) failing << langs.at(i);
    if (failing.isEmpty()) continue;
    // A topic "T1" that fails in "en" and "fr" gives "T1(en,fr)" on a multilingual site and plain
    // "T1" otherwise.
    lines << (multi ? topic->GetTopicUID() + QLatin1Char('(') + failing.join(QLatin1Char(',')) + QLatin1Char(')')
                    : topic->GetTopicUID());
  }
  return lines.join(kCrLf);
}

// Null stands for a topic without XML data as well as for one without the meta tag; both callers
// count it as a failure in every language.
const TXMLTag* Meta(const TZvTopic& topic) {
  return topic.XMLData() ? topic.XMLData()->FindTag(QStringLiteral("general.meta")) : nullptr;
}

// The brick value is generated in the language being edited.
bool IsGenerated(const TZvSite& site, TXMLTag* bv) {
  // The default "visible" makes a brick without this setting count as generated.
  return site.ReadLocString(bv, QStringLiteral("generatedmode"), QStringLiteral("visible")) !=
         QLatin1String("notgenerated");
}

} // namespace

QStringList TZvTopicAudits::AuditLanguages(const TZvSite& site) {
  // The main language must stay first: its index 0 selects the key without a suffix.
  QStringList langs{site.GetSiteISO639Code()};
  if (site.GetSiteIsMultilingual()) {
    QStringList subs;
    site.FillLanguageList(subs);
    langs += subs;
  }
  return langs;
}

bool TZvTopicAudits::IsSkipped(const TZvSite& site, const TZvTopic& topic) {
  const QString type = topic.GetType();
  if (type == QLatin1String("external") || type == QLatin1String("megamenu")) return true;
  if (topic.IsGroupArticle()) return true;
  // Unpublished and robots-closed topics drop out only while the matching site setting is on;
  // otherwise they are audited like the rest.
  if (site.GetOptimTopicsNotPublished() && topic.GetUnderConstruction()) return true;
  if (site.GetOptimTopicsNotSEO() && topic.GetMETADisableRobots()) return true;
  return false;
}

QString TZvTopicAudits::GetTopicsWithoutMetaTitle(TZvSite& site) {
  return PerLanguageAudit(site, false, [](const TZvTopic& topic, const QStringList& langs, int i) {
    const TXMLTag* meta = Meta(topic);
    if (!meta) return true;
    const qsizetype n = meta->ReadString(KeyOf(QStringLiteral("title"), langs, i)).size();
    // Both limits are accepted: 10 and 70 pass, 9 and 71 fail, and an empty title fails with size
    // 0.
    return n < 10 || n > 70;
  });
}

QString TZvTopicAudits::GetTopicsWithoutMetaDescr(TZvSite& site) {
  return PerLanguageAudit(site, false, [](const TZvTopic& topic, const QStringList& langs, int i) {
    const TXMLTag* meta = Meta(topic);
    if (!meta) return true;
    const qsizetype n = meta->ReadString(KeyOf(QStringLiteral("description"), langs, i)).size();
    // The longest accepted description has 267 characters.
    return n == 0 || n >= 268;
  });
}

QString TZvTopicAudits::GetTopicsWithoutFilename(TZvSite& site) {
  return PerLanguageAudit(site, true, [](const TZvTopic& topic, const QStringList& langs, int i) {
    const TXMLTag* general = topic.XMLData() ? topic.XMLData()->FindTag(QStringLiteral("general")) : nullptr;
    if (!general) return true;
    return general->ReadString(KeyOf(QStringLiteral("htmlfilename"), langs, i)).isEmpty();
  });
}

QString TZvTopicAudits::GetTopicsNotComplyingToGDPR(TZvSite& site) {
  const TZvTopicList* list = site.TopicList();
  if (!list) return {};
  // The site's general GDPR setting is the default, used when the mailing list has no value of its
  // own.
  const bool mlConsent = site.ReadBoolSetting(QStringLiteral("site.iserv"), QStringLiteral("mailinglist.config.privacyused"),
                                              site.GetComplyToGDPR());
  QStringList lines;
  for (TZvTopic* topic : *list) {
    if (IsSkipped(site, *topic)) continue;
    int count = 0;
    for (TXMLTag* item : topic->Item_GetAllItems())
      for (TXMLTag* bv : topic->Item_GetBrickVals(item, ZvBrickPosAll)) {
        if (TZvTopic::BrickVal_GetFieldUsed(bv, QStringLiteral("form"), false) && IsGenerated(site, bv)) {
          const QString status = bv->ReadString(QStringLiteral("form.gdpr_status"), QStringLiteral("auto"));
          // Status "ok" passes whatever the form holds, "auto" passes if BrickVal_IsFormGDPR
          // accepts the form, and another status fails even then.
          if (status != QLatin1String("ok") && (!topic->BrickVal_IsFormGDPR(bv) || status != QLatin1String("auto")))
            ++count;
        }
        // Counted apart from the form test, so one brick can add two findings.
        if (TZvTopic::BrickVal_GetFieldUsed(bv, QStringLiteral("mailinglist"), false) && !mlConsent) ++count;
      }
    if (count == 0) continue;
    lines << topic->GetTopicUID() + (count >= 2 ? QStringLiteral("(%1)").arg(count) : QString());
  }
  return lines.join(kCrLf);
}

QString TZvTopicAudits::GetTopicsWithoutAltOnImages(TZvSite& site) {
  const TZvTopicList* list = site.TopicList();
  if (!list) return {};
  const QStringList langs = AuditLanguages(site);
  const bool multi = site.GetSiteIsMultilingual();
  IZvSiteMediaLib* media = site.MediaLib();
  QStringList lines;
  for (TZvTopic* topic : *list) {
    if (IsSkipped(site, *topic)) continue;
    int count = 0;
    for (TXMLTag* item : topic->Item_GetAllItems())
      for (TXMLTag* bv : topic->Item_GetBrickVals(item, ZvBrickPosAll)) {
        if (!TZvTopic::BrickVal_GetFieldUsed(bv, QStringLiteral("picture"), false) || !topic->BrickVal_HasPic(bv))
          continue;
        if (!IsGenerated(site, bv)) continue;
        const int pics = topic->BrickVal_GetPicCount(bv);
        // Without a media library no text can be looked up, so each picture counts as lacking one.
        for (int p = 0; p < pics; ++p)
          if (!media || media->GetMediaAlt(topic->BrickVal_GetPicUID(bv, p)).isEmpty()) ++count;
      }
    if (count == 0) continue;
    const QString n = QString::number(count);
    QString line = topic->GetTopicUID() + QLatin1Char('(') + n + QLatin1Char(')');
    // The count is taken once, not per language, so all codes share it: "T1(3)(en,fr=3)".
    if (multi) line += QLatin1Char('(') + langs.join(QLatin1Char(',')) + QLatin1Char('=') + n + QLatin1Char(')');
    lines << line;
  }
  return lines.join(kCrLf);
}
