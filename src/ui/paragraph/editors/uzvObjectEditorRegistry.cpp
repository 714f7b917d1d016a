#include "uzvObjectEditorRegistry.h"

#include <QtCore/QFileInfo>

#include "fzvAudioEditor.h"
#include "fzvCardEditor.h"
#include "fzvChartEditor.h"
#include "fzvCountdownEditor.h"
#include "fzvFormEditor.h"
#include "fzvKeyFigureBarsEditor.h"
#include "fzvLottieEditor.h"
#include "fzvMailingListEditor.h"
#include "fzvMapEditor.h"
#include "fzvMultiLinksEditor.h"
#include "fzvPercentBarsEditor.h"
#include "fzvPictureObjectEditor.h"
#include "fzvPlanPriceEditor.h"
#include "fzvPollEditor.h"
#include "fzvPostItEditor.h"
#include "fzvRatingsEditor.h"
#include "fzvTableEditor.h"
#include "fzvTikTokEditor.h"
#include "fzvTimelineEditor.h"
#include "fzvTweetsEditor.h"
#include "fzvVideoEditor.h"
#include "fzvVimeoEditor.h"
#include "fzvYouTubeEditor.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvFolders.h"
#include "uzvPlanPriceObject.h"

namespace {

QString ObjectScriptCss(const char* name) {
  const QString file = ScriptsDir() + QStringLiteral("css/") + QString::fromLatin1(name);
  return QFileInfo::exists(file) ? LoadTextFileAuto(file) : QString();
}

QString NoteCss(const TXMLTag*) { return ObjectScriptCss("postit.css"); }
QString TimelineCss(const TXMLTag*) { return ObjectScriptCss("timeline.css"); }
QString PlanCss(const TXMLTag* brickVal) {
  return GetPlanPriceTemplateCss(
      brickVal ? brickVal->ReadString(QStringLiteral("planprice.template"), QStringLiteral("pbx-Basic_428bca(w).css"))
               : QString(),
      QString());
}

template <class TEditor>
std::unique_ptr<TZvObjectEditor> Make(const TZvObjectEditorContext& context) {
  return std::make_unique<TEditor>(context);
}

using K = TZvParaObject;

const TZvObjectEditorRow kRows[] = {
    {K::Picture, ZvTrNoop("Picture"), "image-outline", ZvTrNoop("Add a Picture to your paragraph"), "cpParaPic", false,
     -1, nullptr, Make<TZvPictureObjectEditor>},
    {K::Table, ZvTrNoop("Table"), "table", ZvTrNoop("Add a Table to your paragraph"), "cpParaTable", true, -1, nullptr,
     Make<TZvTableEditor>},
    {K::Form, ZvTrNoop("Form"), "card-account-mail-outline", ZvTrNoop("Add a Form to your paragraph"), "cpParaForm",
     true, -1, nullptr, Make<TZvFormEditor>},
    {K::GMap, ZvTrNoop("Google Map"), "map-outline", ZvTrNoop("Add a Map to your paragraph"), "cpParaMap", false, -1,
     nullptr, Make<TZvMapEditor>},
    {K::YouTube, ZvTrNoop("YouTube Video"), "youtube", ZvTrNoop("Add a YouTube Video to your paragraph"),
     "cpParaYTVideo", true, -1, nullptr, Make<TZvYouTubeEditor>},
    {K::Video, ZvTrNoop("HTML5 Video"), "filmstrip", ZvTrNoop("Add a HTML5 Video to your paragraph"), "cpParaH5Video",
     false, -1, nullptr, Make<TZvVideoEditor>},
    {K::Audio, ZvTrNoop("HTML5 Audio"), "music", ZvTrNoop("Add a HTML5 Audio to your paragraph"), "cpParaH5Audio",
     false, -1, nullptr, Make<TZvAudioEditor>},
    {K::Poll, ZvTrNoop("Poll"), "chart-box-outline", ZvTrNoop("Add a Poll to your paragraph"), "cpParaPoll", true, -1,
     nullptr, Make<TZvPollEditor>},
    {K::MailingList, ZvTrNoop("Subscribe Form"), "at", ZvTrNoop("Add a Subscribe Form to your paragraph"), "cpParaML",
     true, -1, nullptr, Make<TZvMailingListEditor>},
    {K::Tweets, ZvTrNoop("Twitter Widget"), "twitter", ZvTrNoop("Add a Twitter Widget to your paragraph"),
     "cpParaTweets", false, -1, nullptr, Make<TZvTweetsEditor>},
    {K::Chart, ZvTrNoop("Chart"), "chart-line", ZvTrNoop("Add a Chart to your paragraph"), "cpParaChart", false, -1,
     nullptr, Make<TZvChartEditor>},
    {K::Countdown, ZvTrNoop("Time counter"), "counter", ZvTrNoop("Add a Time counter to your paragraph"),
     "cpParaCountdown", false, -1, nullptr, Make<TZvCountdownEditor>},
    {K::Vimeo, ZvTrNoop("Vimeo"), "vimeo", ZvTrNoop("Add a Vimeo video to your paragraph"), "cpParaVimeoVideo", true,
     -1, nullptr, Make<TZvVimeoEditor>},
    {K::PercentBars, ZvTrNoop("Percentage"), "percent-circle-outline",
     ZvTrNoop("Add a Percentage bar to your paragraph"), "cpParaPercentBar", true, 0, nullptr,
     Make<TZvPercentBarsEditor>},
    {K::KeyFigureBars, ZvTrNoop("Key figure"), "gauge", ZvTrNoop("Add a Key Figure to your paragraph"),
     "cpParaKeyFigure", true, 0, nullptr, Make<TZvKeyFigureBarsEditor>},
    {K::PostIt, ZvTrNoop("Note"), "note-outline", ZvTrNoop("Add a Note to your paragraph"), "cpParaPostIt", true, 0,
     NoteCss, Make<TZvPostItEditor>},
    {K::PlanPrice, ZvTrNoop("Plan"), "tag-outline", ZvTrNoop("Add a Plan && Price to your paragraph"),
     "cpParaPlanPrice", true, 0, PlanCss, Make<TZvPlanPriceEditor>},
    {K::VCard, ZvTrNoop("Card"), "account-multiple", ZvTrNoop("Add a Card to your paragraph"), "cpParaVCard", true, 0,
     nullptr, Make<TZvCardEditor>},
    {K::Timeline, ZvTrNoop("Timeline"), "timeline-clock-outline", ZvTrNoop("Add a Timeline to your paragraph"),
     "cpParaTimeline", true, 0, TimelineCss, Make<TZvTimelineEditor>},
    {K::Ratings, ZvTrNoop("Rating"), "star-outline", ZvTrNoop("Add a Rating"), "cpParaRatings", true, 5, nullptr,
     Make<TZvRatingsEditor>},
    {K::Lottie, ZvTrNoop("Lottie"), "flash", ZvTrNoop("Add a Lottie animation"), "cpParaLottie", false, 0, nullptr,
     Make<TZvLottieEditor>},
    {K::MultiLinks, ZvTrNoop("List of Links"), "link-variant", ZvTrNoop("Add a list of links"), "cpParaMultiLinks",
     false, 0, nullptr, Make<TZvMultiLinksEditor>},
    {K::TikTok, ZvTrNoop("Tiktok video"), "music-note-outline", ZvTrNoop("Add a TikTok video"), "cpParaTiktok", false,
     0, nullptr, Make<TZvTikTokEditor>},
};

const TZvParaObject kLoadOrder[] = {
    K::Table,       K::Video,         K::Audio,       K::Form,   K::GMap,   K::YouTube,    K::Vimeo,    K::PostIt,
    K::PercentBars, K::KeyFigureBars, K::Ratings,     K::Lottie, K::TikTok, K::MultiLinks, K::Timeline, K::PlanPrice,
    K::VCard,       K::Poll,          K::MailingList, K::Tweets, K::Chart,  K::Countdown,
};

} // namespace

std::span<const TZvObjectEditorRow> ObjectEditorRows() { return kRows; }

const TZvObjectEditorRow* ObjectEditorRowOfEntry(int entry) {
  return entry >= 1 && entry <= int(std::size(kRows)) ? &kRows[entry - 1] : nullptr;
}

int ObjectListEntry(TZvParaObject kind) {
  for (size_t i = 0; i < std::size(kRows); ++i)
    if (kRows[i].Kind == kind) return int(i) + 1;
  return 0;
}

std::span<const TZvParaObject> ObjectPageLoadOrder() { return kLoadOrder; }
