/*
 * Walks the site's topic list once and appends one line to a single result string for each link it
 * reports. A scanner object lives for one call: its constructor fixes the language list and the
 * site's address, then Run sends each topic to the menu entry code or the text code. The current
 * topic and its label are members, so they must be set before a text is scanned. Links in texts
 * are found by plain string search, without an HTML parser.
 */
#include "uzvExternalLinks.h"
#include "sDVUtils.h"

#include <QtCore/QStringList>

#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

// The maker's own pages, never reported.
const QStringList kMakerProfiles = {QStringLiteral("https://www.facebook.com/zarvo"),
                                    QStringLiteral("https://twitter.com/zarvo")};

// The profile pages match as a prefix in any letter case; the home page matches anywhere in the
// address, case-sensitively.
bool IsMakerAddress(const QString& url) {
  for (const QString& p : kMakerProfiles)
    if (url.startsWith(p, Qt::CaseInsensitive)) return true;
  // Trailing slashes go so that adding "/?topic" below gives exactly one slash. An empty home page
  // must not reach the search, since "/?topic" alone would match addresses of unrelated sites.
  QString home = MakerHomePage();
  while (home.endsWith(QLatin1Char('/'))) home.chop(1);
  return !home.isEmpty() && url.contains(home + QStringLiteral("/?topic"));
}

class TScanner {
public:
  TScanner(TZvSite& site, bool allLangs, bool ignoreSameSite)
      : FSite(site), FMulti(site.GetSiteIsMultilingual()), FAllLangs(allLangs), FIgnoreSameSite(ignoreSameSite) {
    // On a one-language site FLangs and FMainTag stay empty, so names get no language tag.
    if (FMulti) {
      for (TXMLTag* lang : site.XMLData()->FindTag(QStringLiteral("site.multilingual.languages"), true)->Children())
        FLangs << lang->Name();
      FMainTag = Tag(site.GetSiteISO639Code());
    }
    FSiteUrl = site.GetAbsoluteURL(true);
  }

  QString Run() {
    const TZvTopicList* list = FSite.TopicList();
    if (!list) return {};
    // Footer texts belong to the site, not to a topic, so they are scanned once, with the first
    // topic that shows a footer. That topic's uid heads their lines. When no topic qualifies,
    // footers are not scanned.
    bool footersDone = false;
    for (TZvTopic* topic : *list) {
      if (FSite.GetOptimTopicsNotPublished() && topic->GetUnderConstruction()) continue;
      if (FSite.GetOptimTopicsNotSEO() && topic->GetMETADisableRobots()) continue;
      const QString type = topic->GetType();
      if (type == QLatin1String("megamenu") || type == QLatin1String("group")) continue;
      // The continue also keeps an external entry from being the topic that the footers are
      // reported under.
      if (type == QLatin1String("external")) {
        MenuEntry(*topic);
        continue;
      }
      ScanTopic(*topic);
      if (!footersDone && !topic->GetNoNavStruct() && !topic->GetNoFrame() && !topic->GetNoFooter()) {
        footersDone = true;
        ScanFooters(*topic);
      }
    }
    return FResult;
  }

private:
  static QString Tag(const QString& code) { return QStringLiteral(" [") + code + QLatin1Char(']'); }

  // Applied to menu entries only; links inside texts are reported even when they lead to the site
  // itself.
  bool IsSameSite(const QString& url) const {
    return FIgnoreSameSite && url.startsWith(FSiteUrl, Qt::CaseInsensitive);
  }

  // For an external entry the "title" field holds the address and "name" the menu text.
  void MenuEntry(TZvTopic& topic) {
    TXMLTag* general = topic.XMLData()->FindTag(QStringLiteral("general"));
    if (!general) return;
    const QString menu = ZvTr("Site menu");
    const QString url = general->ReadString(QStringLiteral("title"));
    const bool web = url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://"));
    if (web && !IsSameSite(url))
      AddLine(url, menu + FMainTag, general->ReadString(QStringLiteral("name")));
    if (!FMulti || !FAllLangs) return;
    for (const QString& code : FLangs) {
      const QString key = QStringLiteral("title-") + code;
      // A language without its own title field gets no line; one whose field is present but empty
      // takes the main address.
      if (!general->FindTag(key)) continue;
      QString langUrl = general->ReadString(key);
      if (langUrl.isEmpty()) langUrl = url;
      if (IsSameSite(langUrl)) continue;
      AddLine(langUrl, menu + Tag(code), general->ReadString(QStringLiteral("name-") + code));
    }
  }

  void ScanTopic(TZvTopic& topic) {
    const QString type = topic.GetType();
    FTopic = &topic;
    // The label has the form uid=name; AddLine later gets it with the language tag appended.
    FName = topic.GetTopicUID() + QLatin1Char('=') + topic.GetTopicName();
    TXMLTag* general = topic.XMLData()->FindTag(QStringLiteral("general"));
    ScanField(general, QStringLiteral("title"));
    if (type == QLatin1String("catalogue") || type == QLatin1String("album"))
      ScanField(general, QStringLiteral("description"));
    for (TXMLTag* item : topic.Item_GetAllItems()) {
      // The shopinfo element may be absent; ScanField ignores a null element.
      if (type == QLatin1String("catalogue")) ScanField(item->FindTag(QStringLiteral("shopinfo")), QStringLiteral("summary"));
      for (TXMLTag* bv : topic.Item_GetBrickVals(item, ZvBrickPosAll)) {
        ScanField(bv, QStringLiteral("title"));
        ScanField(bv, QStringLiteral("text"));
      }
    }
  }

  void ScanFooters(TZvTopic& topic) {
    FTopic = &topic;
    TXMLTag* doc = FSite.XMLData()->FindTag(QStringLiteral("site"));
    if (!doc) return;
    const QString uid = topic.GetTopicUID() + QLatin1Char('=');
    // The small footer has a stored section count, 2 if unset; the fat footer is tried for all six
    // sections, and those not found are ignored by ScanField.
    const int small = doc->ReadInteger(QStringLiteral("themedata.footer_small.sections.count"), 2);
    FName = uid + ZvTr("Small Footer");
    for (int i = 1; i <= small; ++i)
      ScanField(doc->FindTag(QStringLiteral("themedata.footer_small.sections.section") + QString::number(i)),
                QStringLiteral("text"));
    FName = uid + ZvTr("Fat Footer");
    for (int i = 1; i <= 6; ++i)
      ScanField(doc->FindTag(QStringLiteral("themedata.footer_fat.sections.section") + QString::number(i)),
                QStringLiteral("text"));
  }

  // The field of the element in the main language, then in every listed sub-language.
  void ScanField(const TXMLTag* element, const QString& key) {
    if (!element) return;
    ScanText(element->ReadString(key), FMainTag);
    if (!FMulti || !FAllLangs) return;
    for (const QString& code : FLangs) {
      const QString text = element->ReadString(key + QLatin1Char('-') + code);
      if (!text.isEmpty()) ScanText(text, Tag(code));
    }
  }

  // Example: in <a href="http:a">Go</a> the marker is at 2, the address starts at 2 + 7 = 9 and
  // its closing quote is at 15. The ">" is at 16 and the next "<" at 19, so the caption is the 2
  // characters from 17, "Go", and the search goes on from 17. The marker also matches https.
  void ScanText(const QString& text, const QString& langTag) {
    static const QString marker = QStringLiteral(" href=\"http");
    static const QString start = QStringLiteral(" href=\"");
    qsizetype pos = 0;
    qsizetype lastQuote = -1;
    for (;;) {
      const qsizetype at = text.indexOf(marker, pos);
      if (at < 0) return;
      const qsizetype addrStart = at + start.size();
      const qsizetype quote = text.indexOf(QLatin1Char('"'), addrStart);
      // Without a closing quote the address has no end, so the text is given up and logged. Lines
      // already added for it stay in the result.
      if (quote < 0 || quote == lastQuote) {
        AppServices().Log(QStringLiteral("XML ERROR: topic \"") + (FTopic ? FTopic->GetTopicName() : QString()) +
                          QStringLiteral("\" has a corrupted XML content with a non ending link"));
        return;
      }
      lastQuote = quote;
      const QString url = text.mid(addrStart, quote - addrStart);
      if (IsMakerAddress(url)) {
        pos = quote + 1;
        continue;
      }
      // The caption: from after the next ">" up to the next "<".
      QString caption;
      // Set before looking for ">", so that the search still moves forward when there is none.
      pos = quote + 1;
      const qsizetype gt = text.indexOf(QLatin1Char('>'), quote + 1);
      if (gt >= 0) {
        // The caption ends at the first tag of any kind: a link whose content begins with a tag,
        // such as <b>, gets an empty caption.
        const qsizetype lt = text.indexOf(QLatin1Char('<'), gt + 1);
        caption = lt < 0 ? text.mid(gt + 1) : text.mid(gt + 1, lt - gt - 1);
        pos = gt + 1;
      }
      AddLine(url, FName + langTag, caption);
    }
  }

  void AddLine(const QString& url, const QString& name, const QString& caption) {
    FResult += url + ZvExternalLinkSep + name + ZvExternalLinkSep + caption + kCrLf;
  }

  TZvSite& FSite;
  const bool FMulti, FAllLangs, FIgnoreSameSite;
  QStringList FLangs;
  QString FMainTag, FSiteUrl, FName, FResult;
  // Used for the log message only; the label of the lines is FName.
  TZvTopic* FTopic = nullptr;
};

} // namespace

QString TZvExternalLinks::GetExternalURLs(TZvSite& site, bool bScanAllLangs, bool bIgnoreSameDomaineURLs) {
  return TScanner(site, bScanAllLangs, bIgnoreSameDomaineURLs).Run();
}
