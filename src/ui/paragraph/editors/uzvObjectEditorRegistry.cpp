/*
 * Holds the table of object kinds and answers lookups in it by list entry, by kind and by load
 * rank. Lookups go through gRows, a view that normally covers kRows and that an override can point
 * at another table for a while. Entries count from 1 because entry 0 is "None", so every
 * conversion between entry and row shifts by one. List order and load order are independent: the
 * first is the place in the table, the second comes from LoadRank.
 */
#include "uzvObjectEditorRegistry.h"

#include <QtCore/QFileInfo>

#include <algorithm>
#include <vector>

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

// Gives an empty text when the style sheet is not in the scripts folder, so a missing file means
// no style rather than a failed read. The path is joined without a separator, so ScriptsDir has to
// end in one.
QString ObjectScriptCss(const char* name) {
  const QString file = ScriptsDir() + QStringLiteral("css/") + QString::fromLatin1(name);
  return QFileInfo::exists(file) ? LoadTextFileAuto(file) : QString();
}

// The paragraph is ignored here and in TimelineCss; the parameter is there to fit the StyleSheet
// pointer of a row, which PlanCss needs it for.
QString NoteCss(const TXMLTag*) { return ObjectScriptCss("postit.css"); }
QString TimelineCss(const TXMLTag*) { return ObjectScriptCss("timeline.css"); }
// Two different fallbacks: a paragraph without a stored template uses the Basic one named here,
// while no paragraph at all passes an empty template name on.
QString PlanCss(const TXMLTag* brickVal) {
  return GetPlanPriceTemplateCss(
      brickVal ? brickVal->ReadString(QStringLiteral("planprice.template"), QStringLiteral("pbx-Basic_428bca(w).css"))
               : QString(),
      QString());
}

// One instance per editor class gives each row a plain function pointer of the same type. The
// class needs a constructor taking the context, and its full definition must be included above.
template <class TEditor>
std::unique_ptr<TZvObjectEditor> Make(const TZvObjectEditorContext& context) {
  return std::make_unique<TEditor>(context);
}

using K = TZvParaObject;

// A table, a kind a row: its list entry and add button; its page, whether that needs the picture
// page hidden, its load rank, layout, style sheet and editor.
// clang-format off
const TZvObjectEditorRow kRows[] = {
    {K::Picture, ZvTrNoop("Picture"), "image-outline", ZvTrNoop("Add a Picture to your paragraph"),
     {"cpParaPic", "DVLabel2", ZvTrNoop("Paragraph Picture"), 20}, false, 0, -1, nullptr, Make<TZvPictureObjectEditor>},
    {K::Table, ZvTrNoop("Table"), "table", ZvTrNoop("Add a Table to your paragraph"),
     {"cpParaTable", "DVLabel3", ZvTrNoop("Paragraph Table"), 30}, true, 1, -1, nullptr, Make<TZvTableEditor>},
    {K::Form, ZvTrNoop("Form"), "card-account-mail-outline", ZvTrNoop("Add a Form to your paragraph"),
     {"cpParaForm", "DVLabel8", ZvTrNoop("Paragraph Form"), 140}, true, 4, -1, nullptr, Make<TZvFormEditor>},
    {K::GMap, ZvTrNoop("Google Map"), "map-outline", ZvTrNoop("Add a Map to your paragraph"),
     {"cpParaMap", "DVLabel10", ZvTrNoop("Paragraph Map"), 160}, false, 5, -1, nullptr, Make<TZvMapEditor>},
    {K::YouTube, ZvTrNoop("YouTube Video"), "youtube", ZvTrNoop("Add a YouTube Video to your paragraph"),
     {"cpParaYTVideo", "DVLabel12", ZvTrNoop("Paragraph YouTube Video"), 270}, true, 6, -1, nullptr,
     Make<TZvYouTubeEditor>},
    {K::Video, ZvTrNoop("HTML5 Video"), "filmstrip", ZvTrNoop("Add a HTML5 Video to your paragraph"),
     {"cpParaH5Video", "DVLabel4", ZvTrNoop("Paragraph HTML5 Video"), 50}, false, 2, -1, nullptr, Make<TZvVideoEditor>},
    {K::Audio, ZvTrNoop("HTML5 Audio"), "music", ZvTrNoop("Add a HTML5 Audio to your paragraph"),
     {"cpParaH5Audio", "DVLabel13", ZvTrNoop("Paragraph HTML5 Audio"), 40}, false, 3, -1, nullptr,
     Make<TZvAudioEditor>},
    {K::Poll, ZvTrNoop("Poll"), "chart-box-outline", ZvTrNoop("Add a Poll to your paragraph"),
     {"cpParaPoll", "DVLAbel5", ZvTrNoop("Paragraph Poll"), 90}, true, 18, -1, nullptr, Make<TZvPollEditor>},
    {K::MailingList, ZvTrNoop("Subscribe Form"), "at", ZvTrNoop("Add a Subscribe Form to your paragraph"),
     {"cpParaML", "DVLabel6", ZvTrNoop("Paragraph Subscribe Form"), 100}, true, 19, -1, nullptr,
     Make<TZvMailingListEditor>},
    {K::Tweets, ZvTrNoop("Twitter Widget"), "twitter", ZvTrNoop("Add a Twitter Widget to your paragraph"),
     {"cpParaTweets", "DVLabel14", ZvTrNoop("Paragraph Twitter Widget"), 80}, false, 20, -1, nullptr,
     Make<TZvTweetsEditor>},
    {K::Chart, ZvTrNoop("Chart"), "chart-line", ZvTrNoop("Add a Chart to your paragraph"),
     {"cpParaChart", "DVLabel15", ZvTrNoop("Paragraph Chart"), 60}, false, 21, -1, nullptr, Make<TZvChartEditor>},
    {K::Countdown, ZvTrNoop("Time counter"), "counter", ZvTrNoop("Add a Time counter to your paragraph"),
     {"cpParaCountdown", "DVLabel16", ZvTrNoop("Paragraph Time counter Widget"), 70}, false, 22, -1, nullptr,
     Make<TZvCountdownEditor>},
    {K::Vimeo, ZvTrNoop("Vimeo"), "vimeo", ZvTrNoop("Add a Vimeo video to your paragraph"),
     {"cpParaVimeoVideo", "dvlVimeoTitle", ZvTrNoop("Vimeo"), 170}, true, 7, -1, nullptr, Make<TZvVimeoEditor>},
    {K::PercentBars, ZvTrNoop("Percentage"), "percent-circle-outline",
     ZvTrNoop("Add a Percentage bar to your paragraph"),
     {"cpParaPercentBar", "DVLabel17", ZvTrNoop("Percentage"), 230}, true, 9, 0, nullptr, Make<TZvPercentBarsEditor>},
    {K::KeyFigureBars, ZvTrNoop("Key figure"), "gauge", ZvTrNoop("Add a Key Figure to your paragraph"),
     {"cpParaKeyFigure", "DVLabel18", ZvTrNoop("Key figure"), 190}, true, 10, 0, nullptr, Make<TZvKeyFigureBarsEditor>},
    {K::PostIt, ZvTrNoop("Note"), "note-outline", ZvTrNoop("Add a Note to your paragraph"),
     {"cpParaPostIt", "DVLabel19", ZvTrNoop("Note"), 180}, true, 8, 0, NoteCss, Make<TZvPostItEditor>},
    {K::PlanPrice, ZvTrNoop("Plan"), "tag-outline", ZvTrNoop("Add a Plan && Price to your paragraph"),
     {"cpParaPlanPrice", "DVLabel20", ZvTrNoop("Plan"), 220}, true, 16, 0, PlanCss, Make<TZvPlanPriceEditor>},
    {K::VCard, ZvTrNoop("Card"), "account-multiple", ZvTrNoop("Add a Card to your paragraph"),
     {"cpParaVCard", "DVLabel21", ZvTrNoop("Card"), 200}, true, 17, 0, nullptr, Make<TZvCardEditor>},
    {K::Timeline, ZvTrNoop("Timeline"), "timeline-clock-outline", ZvTrNoop("Add a Timeline to your paragraph"),
     {"cpParaTimeline", "DVLabel22", ZvTrNoop("Timeline"), 210}, true, 15, 0, TimelineCss, Make<TZvTimelineEditor>},
    {K::Ratings, ZvTrNoop("Rating"), "star-outline", ZvTrNoop("Add a Rating"),
     {"cpParaRatings", "DVLabel24", ZvTrNoop("Rating"), 240}, true, 11, 5, nullptr, Make<TZvRatingsEditor>},
    {K::Lottie, ZvTrNoop("Lottie"), "flash", ZvTrNoop("Add a Lottie animation"),
     {"cpParaLottie", "DVLabel27", ZvTrNoop("Lottie animation"), 10}, false, 12, 0, nullptr, Make<TZvLottieEditor>},
    {K::MultiLinks, ZvTrNoop("List of Links"), "link-variant", ZvTrNoop("Add a list of links"),
     {"cpParaMultiLinks", "DVLabel28", ZvTrNoop("List of Links"), 130}, false, 14, 0, nullptr,
     Make<TZvMultiLinksEditor>},
    {K::TikTok, ZvTrNoop("Tiktok video"), "music-note-outline", ZvTrNoop("Add a TikTok video"),
     {"cpParaTiktok", "DVLabel26", ZvTrNoop("TikTok video"), 260}, false, 13, 0, nullptr, Make<TZvTikTokEditor>},
};
// clang-format on

std::span<const TZvObjectEditorRow> gRows = kRows;

} // namespace

// The span is a view of the table in force at the time of the call. Fetch it again after an
// override begins or ends instead of keeping it.
std::span<const TZvObjectEditorRow> ObjectEditorRows() { return gRows; }

// FSaved takes the current view before the body replaces it; the other way round the former table
// would be lost. Only the view is stored, so the rows passed in must outlive this object.
TZvObjectEditorRowsOverride::TZvObjectEditorRowsOverride(std::span<const TZvObjectEditorRow> rows) : FSaved(gRows) {
  gRows = rows;
}

// Restores whatever was in force at construction, which may itself be an override. Nested ones
// must therefore end in reverse order, or an outer table comes back too late.
TZvObjectEditorRowsOverride::~TZvObjectEditorRowsOverride() { gRows = FSaved; }

// With the 23 rows of kRows, entry 1 gives the first row (Picture) and entry 23 the last (TikTok);
// 0, negative numbers and 24 give null. The pointer leads into the table itself, so it stays valid
// only as long as that table does.
const TZvObjectEditorRow* ObjectEditorRowOfEntry(int entry) {
  // The range is checked before the subtraction and the cast to size_t, which would turn entry 0
  // into a huge index.
  return entry >= 1 && entry <= int(gRows.size()) ? &gRows[size_t(entry - 1)] : nullptr;
}

// The inverse of ObjectEditorRowOfEntry: Table is at index 1 and so gives entry 2. If a table held
// a kind twice, the first row would win.
int ObjectListEntry(TZvParaObject kind) {
  for (size_t i = 0; i < gRows.size(); ++i)
    if (gRows[i].Kind == kind) return int(i) + 1;
  return 0;
}

// Ranks need not be contiguous, as only their order counts. In kRows, Table (1) comes first, then
// Video (2) and Audio (3), and Countdown (22) is last. A paragraph with both a table and a
// countdown thus ends up with the countdown's entry selected.
std::vector<TZvParaObject> ObjectPageLoadOrder() {
  std::vector<const TZvObjectEditorRow*> ranked;
  for (const TZvObjectEditorRow& row : gRows)
    if (row.LoadRank > 0) ranked.push_back(&row);
  // Sorting pointers leaves the table, and with it the list order, untouched. The stable sort
  // keeps rows of equal rank in table order.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const TZvObjectEditorRow* a, const TZvObjectEditorRow* b) { return a->LoadRank < b->LoadRank; });
  std::vector<TZvParaObject> kinds;
  for (const TZvObjectEditorRow* row : ranked) kinds.push_back(row->Kind);
  return kinds;
}
