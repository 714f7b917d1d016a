#include "uzvParagraphPanelRules.h"

#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvFolders.h"
#include "uzvPlanPriceObject.h"

namespace {

const TZvParagraphObjectRow kObjectRows[] = {
    {"table", "cpParaTable", 2, true},          {"video", "cpParaH5Video", 6, false},
    {"audio", "cpParaH5Audio", 7, false},       {"form", "cpParaForm", 3, true},
    {"gmap", "cpParaMap", 4, false},            {"youtube", "cpParaYTVideo", 5, true},
    {"vimeo", "cpParaVimeoVideo", 13, true},    {"postit", "cpParaPostIt", 16, true},
    {"percentbars", "cpParaPercentBar", 14, true}, {"keyfigurebars", "cpParaKeyFigure", 15, true},
    {"ratings", "cpParaRatings", 20, true},     {"lottie", "cpParaLottie", 21, false},
    {"tiktok", "cpParaTiktok", 23, false},      {"multilinks", "cpParaMultiLinks", 22, false},
    {"timeline", "cpParaTimeline", 19, true},   {"planprice", "cpParaPlanPrice", 17, true},
    {"vcard", "cpParaVCard", 18, true},         {"poll", "cpParaPoll", 8, true},
    {"mailinglist", "cpParaML", 9, true},       {"tweets", "cpParaTweets", 10, false},
    {"chart", "cpParaChart", 11, false},        {"countdown", "cpParaCountdown", 12, false},
};

const TZvParagraphObjectKind kObjectKinds[] = {
    {ZvTrNoop("None"), "", "", ""},
    {ZvTrNoop("Picture"), "picture", "image-outline", ZvTrNoop("Add a Picture to your paragraph")},
    {ZvTrNoop("Table"), "table", "table", ZvTrNoop("Add a Table to your paragraph")},
    {ZvTrNoop("Form"), "form", "card-account-mail-outline", ZvTrNoop("Add a Form to your paragraph")},
    {ZvTrNoop("Google Map"), "gmap", "map-outline", ZvTrNoop("Add a Map to your paragraph")},
    {ZvTrNoop("YouTube Video"), "youtube", "youtube", ZvTrNoop("Add a YouTube Video to your paragraph")},
    {ZvTrNoop("HTML5 Video"), "video", "filmstrip", ZvTrNoop("Add a HTML5 Video to your paragraph")},
    {ZvTrNoop("HTML5 Audio"), "audio", "music", ZvTrNoop("Add a HTML5 Audio to your paragraph")},
    {ZvTrNoop("Poll"), "poll", "chart-box-outline", ZvTrNoop("Add a Poll to your paragraph")},
    {ZvTrNoop("Subscribe Form"), "mailinglist", "at", ZvTrNoop("Add a Subscribe Form to your paragraph")},
    {ZvTrNoop("Twitter Widget"), "tweets", "twitter", ZvTrNoop("Add a Twitter Widget to your paragraph")},
    {ZvTrNoop("Chart"), "chart", "chart-line", ZvTrNoop("Add a Chart to your paragraph")},
    {ZvTrNoop("Time counter"), "countdown", "counter", ZvTrNoop("Add a Time counter to your paragraph")},
    {ZvTrNoop("Vimeo"), "vimeo", "vimeo", ZvTrNoop("Add a Vimeo video to your paragraph")},
    {ZvTrNoop("Percentage"), "percentbars", "percent-circle-outline",
     ZvTrNoop("Add a Percentage bar to your paragraph")},
    {ZvTrNoop("Key figure"), "keyfigurebars", "gauge", ZvTrNoop("Add a Key Figure to your paragraph")},
    {ZvTrNoop("Note"), "postit", "note-outline", ZvTrNoop("Add a Note to your paragraph")},
    {ZvTrNoop("Plan"), "planprice", "tag-outline", ZvTrNoop("Add a Plan && Price to your paragraph")},
    {ZvTrNoop("Card"), "vcard", "account-multiple", ZvTrNoop("Add a Card to your paragraph")},
    {ZvTrNoop("Timeline"), "timeline", "timeline-clock-outline", ZvTrNoop("Add a Timeline to your paragraph")},
    {ZvTrNoop("Rating"), "ratings", "star-outline", ZvTrNoop("Add a Rating")},
    {ZvTrNoop("Lottie"), "lottie", "flash", ZvTrNoop("Add a Lottie animation")},
    {ZvTrNoop("List of Links"), "multilinks", "link-variant", ZvTrNoop("Add a list of links")},
    {ZvTrNoop("Tiktok video"), "tiktok", "music-note-outline", ZvTrNoop("Add a TikTok video")},
};

} // namespace

std::span<const TZvParagraphObjectRow> ParagraphObjectRows() { return kObjectRows; }

std::span<const TZvParagraphObjectKind> ParagraphObjectKinds() { return kObjectKinds; }

int DisplayModeEntry(const QString& mode, const QStringList& entries) {
  if (mode == QLatin1String("hidden")) return 1;
  if (mode == QLatin1String("notgenerated")) return 2;
  if (mode.contains(u'-')) return qMax(0, int(entries.indexOf(mode)));
  return 0;
}

int StyleEntryIndex(const QStringList& entries, const QString& cls) {
  const QString suffix = u'=' + cls;
  for (int i = 0; i < entries.size(); ++i)
    if (entries.at(i).endsWith(suffix)) return i;
  return int(entries.indexOf(cls));
}

QString StyleEntryClass(const QString& entry) {
  const qsizetype at = entry.lastIndexOf(u'=');
  return at < 0 ? QString() : entry.mid(at + 1);
}

QString ParagraphStyleRule(const QString& cls) {
  return cls.isEmpty() ? QStringLiteral(">ZVPS") : u'>' + cls.toUpper();
}

bool CommentOptionsOnParagraph(const QString& topicType, const QString& blogMode) {
  return topicType == QLatin1String("page") && blogMode == QLatin1String("allparas");
}

int ObjectKindLayout(int kind) {
  switch (kind) {
  case 14: case 15: case 16: case 17: case 18: case 19: case 21: case 22: case 23:
    return 0;
  case 20:
    return 5;
  default:
    return -1;
  }
}

QString ObjectKindStyleSheet(int kind, const TXMLTag* brickVal) {
  const auto scriptCss = [](const char* name) {
    const QString file = ScriptsDir() + QStringLiteral("css/") + QString::fromLatin1(name);
    return QFileInfo::exists(file) ? LoadTextFileAuto(file) : QString();
  };
  switch (kind) {
  case 16:
    return scriptCss("postit.css");
  case 17:
    return GetPlanPriceTemplateCss(
        brickVal ? brickVal->ReadString(QStringLiteral("planprice.template"), QStringLiteral("pbx-Basic_428bca(w).css")) : QString(),
        QString());
  case 19:
    return scriptCss("timeline.css");
  default:
    return {};
  }
}

QString TweetsHomeAddress() { return QStringLiteral("https://twitter.com/"); }

bool TweetsAddressAccepted(const QString& url) { return url.size() > TweetsHomeAddress().size(); }
