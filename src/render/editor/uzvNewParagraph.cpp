/*
 * Fills the brick value of a new paragraph from the wizard's answers. NewParagraphContent picks
 * one builder by the wizard page; for an object page, RowOf turns the object's name into a row of
 * kRows, and WriteObject writes the tags that row needs. The builders work directly on bv, while
 * media and polls go into the site's own data and are tied to the paragraph by their ids. What the
 * wizard has to show afterwards, such as the object kind or a style rule, travels back in
 * TZvNewParagraphResult.
 */
#include "uzvNewParagraph.h"
#include "sDVUtils.h"

#include <QtCore/QFileInfo>

#include <functional>

#include "sDVCypher.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvDefaultObjects.h"
#include "uzvEditorScripts.h"
#include "uzvEmbedObjects.h"
#include "uzvFolders.h"
#include "uzvObjectPictures.h"
#include "uzvObjectSamples.h"
#include "uzvPageGen.h"
#include "uzvParagraphBackground.h"
#include "uzvSampleContent.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"
#include "uzvTopic.h"

namespace {

// The object rows and the picture kinds each one builds.
enum TRow {
  // rNone has no entry in kRows; a name that fits no row shows up as a null pointer from RowOf
  // instead.
  rNone, rLottie, rMultiLinks, rTiktok, rMap, rPicture, rForm, rChart, rPoll, rAudio, rVideo, rVimeo, rNote,
  rPercentage, rKeyFigure, rPlanPrice, rCard, rRating, rTimeline, rYouTube, rPdf, rTable, rCountdown, rSitemap
};

using K = TZvParagObjectKind;

using PO = TZvParaObject;

// Ties the kinds a name can give to the row that builds them. Kinds does not own its values: an
// initializer_list refers to an array that lives as long as the table here, since the rows are
// brace-initialised at namespace scope. A row built inside a function and returned from it would
// refer to a dead array.
struct TRowKinds {
  TRow Row;
  std::initializer_list<TZvParagObjectKind> Kinds;
  std::optional<TZvParaObject> Kind; // the object the row puts into the paragraph
  const char* Element;  // marked used (empty: nothing marked by the row itself)
};

// Four picture kinds share the row rPicture, and WritePicture tells them apart again by the words
// of the name. The Vimeo and YouTube elements also serve as the prefix of their tag paths in
// WriteObject, so changing one there moves the tags too.
const TRowKinds kRows[] = {
    {rLottie, {K::Lottie}, PO::Lottie, "lottie"},
    {rMultiLinks, {K::MultiLinks}, PO::MultiLinks, "multilinks"},
    {rTiktok, {K::TikTok}, PO::TikTok, "tiktok"},
    {rMap, {K::GoogleMap}, PO::GMap, ""},
    {rPicture, {K::Photo, K::Slider, K::Info, K::Introduction}, PO::Picture, "picture"},
    {rForm, {K::Form}, PO::Form, "form"},
    {rChart, {K::Chart}, PO::Chart, "chart"},
    {rPoll, {K::Poll}, PO::Poll, "poll"},
    {rAudio, {K::Audio}, PO::Audio, "audio"},
    {rVideo, {K::Video}, PO::Video, "video"},
    {rVimeo, {K::Vimeo}, PO::Vimeo, "vimeo"},
    {rNote, {K::Note}, PO::PostIt, "postit"},
    {rPercentage, {K::Percentage}, PO::PercentBars, "percentbars"},
    {rKeyFigure, {K::KeyFigure}, PO::KeyFigureBars, "keyfigurebars"},
    {rPlanPrice, {K::PlanPrice}, PO::PlanPrice, "planprice"},
    {rCard, {K::Card}, PO::VCard, "vcard"},
    {rRating, {K::Rating}, PO::Ratings, "ratings"},
    {rTimeline, {K::Timeline}, PO::Timeline, "timeline"},
    {rYouTube, {K::YouTube}, PO::YouTube, "youtube"},
    {rPdf, {K::Pdf}, PO::PdfViewer, "pdfviewer"},
    {rTable, {K::Table}, PO::Table, "table"},
    {rCountdown, {K::TimeCounter}, PO::Countdown, "countdown"},
    {rSitemap, {K::Sitemap}, std::nullopt, ""},
};

// The row of a picture name: the kind its words give (one table for every user of a name).
const TRowKinds* RowOf(const QString& name) {
  // The name is read once by the shared word table and the resulting kind is then looked up here.
  // A name without a known word gives K::None, which no row lists, so the result is null and
  // callers must test it.
  const TZvParagObjectKind kind = ParagraphObjectKind(name);
  for (const TRowKinds& r : kRows)
    for (const TZvParagObjectKind k : r.Kinds)
      if (k == kind) return &r;
  return nullptr;
}

// Plain substring test without regard to case, so a variant mark such as "_1" is also found in
// "_10".
bool Has(const QString& name, const char* part) { return name.contains(QLatin1String(part), Qt::CaseInsensitive); }

// The value of a "caption=value" entry: the text after its first "=".
QString EntryValue(const QString& entry) {
  // Only the first "=" separates: "a=b=c" gives "b=c", and an entry without "=" is returned whole.
  const qsizetype eq = entry.indexOf(u'=');
  return eq < 0 ? entry : entry.mid(eq + 1);
}

// Returns the id of the new medium. A topic without a media library gives an empty id, which the
// callers treat like a file that was not taken.
QString AddToLibrary(TZvTopic& topic, const QString& file) {
  IZvSiteMediaLib* lib = topic.MediaLib();
  return lib ? lib->AddMedia(file, QString(), QString(), QString(), QString(), 0) : QString();
}

// An empty list container below the object: the entries of an earlier object go.
TXMLTag* EmptyList(TXMLTag* bv, const QString& path) {
  TXMLTag* list = bv->FindTag(path, true);
  list->Clear();
  return list;
}

// Margin, height and colour are independent of each other, but of video, picture and alert one at
// most is written, in that order of preference.
void WriteTextPage(TZvTopic& topic, TXMLTag* bv, const TZvNewParagraphSpec& spec, TZvNewParagraphResult& result) {
  if (spec.FullHeight) bv->WriteString(QStringLiteral("design.fullheight"), QStringLiteral("1"));
  if (spec.BkgColor) bv->WriteString(QStringLiteral("design.bkg.color"), QStringLiteral("#E0E0E0"));
  // The margin is dropped just when several paragraphs are made at once; NoParagMargin alone has
  // no effect.
  if (spec.MultipleParags && spec.NoParagMargin) bv->WriteString(QStringLiteral("design.nomargin"), QStringLiteral("1"));
  // A sample the media library did not take writes no medium id.
  const auto media = [&](const QString& path, const QString& file) {
    const QString uid = AddToLibrary(topic, file);
    if (!uid.isEmpty()) bv->WriteString(path, uid);
  };
  // The file test is part of the condition on purpose of the chain: with the sample video absent,
  // the choice passes on to the picture and then to the alert, if those are ticked.
  if (spec.BkgVideo && QFileInfo(SampleBkgVideoFile()).isFile()) {
    media(QStringLiteral("design.bkg.muid_mp4"), SampleBkgVideoFile());
    bv->WriteString(QStringLiteral("design.bkg.mp4_size"), QString::number(QFileInfo(SampleBkgVideoFile()).size()));
    media(QStringLiteral("design.bkg.muid"), SampleBkgStillFile());
    bv->WriteString(QStringLiteral("design.bkg.fixed"), QStringLiteral("0"));
    bv->DeleteTag(QStringLiteral("design.bkg.scale"));
    bv->WriteString(QStringLiteral("design.darktext"), QStringLiteral("0"));
  } else if (spec.BkgImage) {
    media(QStringLiteral("design.bkg.muid"), SamplePictureFile());
    bv->WriteInteger(QStringLiteral("design.bkg.opacity"), 5);
    bv->DeleteTag(QStringLiteral("design.bkg.scale"));
    // Parallax is expressed by a fixed background: "1" keeps the picture in place, "0" lets it
    // scroll. It matters for a picture background alone, as the video branch writes "0" itself.
    bv->WriteString(QStringLiteral("design.bkg.fixed"), spec.Parallax ? QStringLiteral("1") : QStringLiteral("0"));
  } else if (spec.BkgAlert) {
    bv->WriteString(QStringLiteral("design.cssparastyle"), QStringLiteral("alert"));
    bv->WriteString(QStringLiteral("design.alert.style"), spec.AlertStyle);
    bv->WriteString(QStringLiteral("design.alert.shadow"), QStringLiteral("1"));
  }
  // Comes last because the styles are derived from bv, which must already hold the background tags
  // written above. An alert alone asks for no script, so StyleScript stays empty.
  if (spec.BkgColor || spec.BkgImage || spec.BkgVideo) result.StyleScript = AddStyleScript(BrickVal_GetCssBkgStyles(topic, bv));
}

void WriteProduct(TZvTopic& topic, TXMLTag* bv, const TZvNewParagraphSpec& spec) {
  // Without a picture id nothing is written at all, not even a badge that was given.
  if (spec.ProductPicMuid.isEmpty()) return;
  topic.BrickVal_SetFieldUsed(bv, QStringLiteral("picture"), true, false);
  bv->WriteString(QStringLiteral("picture.piclist.pic.muid"), spec.ProductPicMuid);
  if (!spec.ProductBadgeMuid.isEmpty()) bv->WriteString(QStringLiteral("picture.badge_muid"), spec.ProductBadgeMuid);
  bv->WriteInteger(QStringLiteral("picture.width"), 160);
  // The side panel gets a different layout from the main column: "0" with Panel set, "4"
  // otherwise.
  bv->WriteString(QStringLiteral("design.layout"), spec.Panel ? QStringLiteral("0") : QStringLiteral("4"));
}

// Files or addresses of an audio or video object: a box naming an existing file brings the
// file into the media library, any other text is kept as an address.
void WriteSources(TZvTopic& topic, TXMLTag* bv, const QString& element, std::initializer_list<std::pair<QString, const char*>> boxes) {
  // With all boxes empty the function leaves before touching the object, so its present sources
  // stay and it is not marked as edited.
  bool any = false;
  for (const auto& box : boxes) any = any || !box.first.isEmpty();
  if (!any) return;
  TXMLTag* object = bv->FindTag(element, true);
  object->WriteString(QStringLiteral("edited"), QStringLiteral("1"));
  // Once one box is filled, all formats are rewritten. With a file for mp3 and an empty ogg box,
  // muid_mp3 gets the library id and src_mp3 goes, while muid_ogg goes and src_ogg becomes empty.
  // A format thus ends with a medium id or an address, not both.
  for (const auto& [text, ext] : boxes) {
    const QString muid = QStringLiteral("muid_") + QLatin1String(ext), src = QStringLiteral("src_") + QLatin1String(ext);
    if (!text.isEmpty() && QFileInfo(text).isFile()) {
      // The file test above excludes the empty text first, so an empty box takes the address
      // branch.
      const QString uid = AddToLibrary(topic, text);
      // A file the library did not take leaves the format without a source.
      if (uid.isEmpty())
        object->DeleteTag(muid);
      else
        object->WriteString(muid, uid);
      object->DeleteTag(src);
    } else {
      object->DeleteTag(muid);
      object->WriteString(src, text);
    }
  }
}

// Sets the picture tags for the variant named in ObjectName and returns the paragraph text, which
// two of the variants change. The text comes in as a copy; WriteObject stores the returned one.
// The order of the tests decides for a name holding several words: zoom or Info wins over
// Introduction, and that over Slider.
QString WritePicture(TZvTopic& topic, TXMLTag* bv, const TZvNewParagraphSpec& spec, QString text) {
  const QString& name = spec.ObjectName;
  // This width lasts for the Introduction variant; the other branches overwrite it.
  bv->WriteInteger(QStringLiteral("picture.width"), 200);
  // Shared by the zoom picture outside a portfolio and the plain photo; the other variants ignore
  // PhotoHoverText.
  const auto hover = [&] {
    if (spec.PhotoHoverText) bv->WriteString(QStringLiteral("picture.onhover"), QStringLiteral("textovr-pop"));
  };
  if (Has(name, "zoom") || Has(name, "Info")) {
    bv->WriteInteger(QStringLiteral("picture.width"), 320);
    bv->WriteString(QStringLiteral("picture.onclick"), QStringLiteral("zoom"));
    // Tested before Portfolio, so an Info picture keeps its own layout and text even when a
    // portfolio is being added.
    if (Has(name, "Info")) {
      bv->WriteString(QStringLiteral("design.layout"), Has(name, "_2") ? QStringLiteral("2") : QStringLiteral("4"));
    } else if (spec.Portfolio) {
      if (TZvSite* site = topic.ParentSite()) site->WriteLocString(bv, QStringLiteral("title"), QString());
      // A portfolio width of 6 gives picture width 480 and design width 6; any other value gives
      // 320 and 4.
      const bool wide = spec.PortfolioWidth == 6;
      bv->WriteInteger(QStringLiteral("picture.width"), wide ? 480 : 320);
      bv->WriteInteger(QStringLiteral("design.width"), wide ? 6 : 4);
      // Replaces the wizard's text instead of adding to it. The caption is the bare file name of
      // the first picture, so "pics/house.png" shows "house.png"; without captions or pictures the
      // text becomes empty.
      text = spec.PortfolioTexts && !spec.Pictures.isEmpty()
                 ? QStringLiteral("<p style=\"text-align:center\">") + HtmlEscape(QFileInfo(spec.Pictures.first()).fileName()) +
                       QStringLiteral("</p>")
                 : QString();
    } else {
      hover();
      bv->WriteString(QStringLiteral("design.layout"), QStringLiteral("5"));
    }
  } else if (Has(name, "Introduction")) {
    // Variants 1 to 3 take layout "4", the others "2". The same number also sets the alignments
    // below: the title is centred for 2 and 4.
    const bool small = Has(name, "_1") || Has(name, "_2") || Has(name, "_3");
    bv->WriteString(QStringLiteral("design.layout"), small ? QStringLiteral("4") : QStringLiteral("2"));
    if (Has(name, "_2") || Has(name, "_4")) bv->WriteString(QStringLiteral("titlealign"), QStringLiteral("center"));
    // The alignment counts for variants that get a style at all: 2 and 4 are centred, 3 and 6 go
    // right, and 1 and 5 have no style attribute, so the value chosen here for them is unused.
    const QString align = Has(name, "_3") || Has(name, "_6") ? QStringLiteral("right") : QStringLiteral("center");
    const QString style = Has(name, "_1") || Has(name, "_5") ? QString() : QStringLiteral(" style=\"text-align:") + align + u'"';
    // The link is appended below the wizard's text. LinkStyle is a "caption=class" entry, of which
    // the class part alone may reach the attribute. The address ends in eight characters of a
    // fresh random id, so two paragraphs do not share a target by design.
    text += QStringLiteral("<br><br><p") + style + QStringLiteral("><a class=\"") + HtmlEscape(EntryValue(spec.LinkStyle)) +
            QStringLiteral("\" href=\"") + MakerSiteBase() + QStringLiteral("/?topic-p") + NewRandomId().left(8) +
            QStringLiteral("\" target=\"_blank\">") + HtmlEscape(ZvTr("More...")) + QStringLiteral("</a></p>");
  } else if (Has(name, "Slider")) {
    bv->WriteInteger(QStringLiteral("picture.width"), 320);
    bv->WriteString(QStringLiteral("picture.multi_mode"), QStringLiteral("mpv"));
  } else {
    hover();
    bv->WriteInteger(QStringLiteral("picture.width"), 320);
    bv->WriteString(QStringLiteral("design.layout"), QStringLiteral("0"));
  }
  // Runs after the branches, so all variants receive the full picture list.
  topic.BrickVal_AddPics(bv, spec.Pictures);
  return text;
}

// Creates the poll in the site's data and leaves just its id in the paragraph. Deleting the
// paragraph's tags therefore does not touch the poll itself.
void WritePoll(TZvTopic& topic, TXMLTag* bv, const TZvNewParagraphSpec& spec) {
  QString choices;
  int n = 0;
  // The counter moves on for filled lines alone, so blank lines leave no gap: "Yes", "", "No"
  // becomes "##1##Yes" and "##2##No", each followed by a line break.
  for (const QString& line : spec.PollChoices)
    if (!line.trimmed().isEmpty()) choices += QStringLiteral("##") + QString::number(++n) + QStringLiteral("##") + line.trimmed() + kCrLf;
  TZvSite* site = topic.ParentSite();
  // Polls live in the site, so a topic without one gets neither a poll nor a poll.uid.
  if (!site) return;
  TXMLTag* poll = site->XMLData()->FindTag(QStringLiteral("site.iserv.polls"), true)->AddChild(QStringLiteral("poll"));
  // The same id goes into the poll's attribute and into poll.uid below; this pair is the link
  // between paragraph and poll, and both must change together.
  const QString id = QString::number(site->GetISPollNextUID());
  poll->SetAttr(QStringLiteral("used"), QStringLiteral("yes"));
  poll->SetAttr(QStringLiteral("id"), id);
  poll->WriteString(QStringLiteral("name"), spec.PollTitle);
  poll->WriteString(QStringLiteral("intro"), spec.PollTitle);
  poll->WriteString(QStringLiteral("choices"), choices);
  bv->WriteString(QStringLiteral("poll.uid"), id);
  bv->WriteString(QStringLiteral("design.layout"), QStringLiteral("5"));
}

// Adds one entry per ticked row, in row order, to a list the caller has emptied. The optional
// callback receives the new entry and the row's position from 0 to 2, not the number of entries so
// far.
void WriteRows(TXMLTag* list, const char* entry, const std::array<TZvNewParagraphSpec::TRow, 3>& rows,
               const std::function<void(TXMLTag*, int)>& more = {}) {
  for (int n = 0; n < 3; ++n) {
    if (!rows[n].Ticked) continue;
    TXMLTag* e = list->AddChild(QString::fromLatin1(entry));
    e->WriteString(QStringLiteral("label"), rows[n].Name);
    e->WriteString(QStringLiteral("value"), rows[n].Value);
    // Percentages pass no callback, and calling an empty std::function would throw.
    if (more) more(e, n);
  }
}

// Makes one card per entry of Pictures, whether or not the file exists. The name of the file
// decides the wording: avatar pictures get sample texts, other files give their own name to the
// card.
void WriteCards(TZvTopic& topic, TXMLTag* bv, const TZvNewParagraphSpec& spec) {
  TXMLTag* cards = EmptyList(bv, QStringLiteral("vcard.vcards"));
  if (spec.CardsScroll) bv->WriteString(QStringLiteral("vcard.marquee.used"), QStringLiteral("1"));
  for (const QString& file : spec.Pictures) {
    TXMLTag* card = cards->AddChild(QStringLiteral("vcard"));
    // A file that is missing or not taken by the library still yields a card, just without
    // img.muid.
    if (QFileInfo(file).isFile()) {
      const QString uid = AddToLibrary(topic, file);
      if (!uid.isEmpty()) card->WriteString(QStringLiteral("img.muid"), uid);
    }
    const QString f = QFileInfo(file).fileName();
    if (f.startsWith(QLatin1String("avatar"), Qt::CaseInsensitive) && f.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
      // Index 6 is the character right after "avatar": "avatar3.png" uses sample 3, while
      // "avatar.png" finds the dot there and falls back to sample 1. A single digit is read, so
      // "avatar12.png" also means 1.
      const QChar digit = f.size() > 6 ? f.at(6) : QChar();
      const int j = digit.isDigit() ? digit.digitValue() : 1;
      card->WriteString(QStringLiteral("name"), GetSampleCardField(QStringLiteral("name"), j));
      card->WriteString(QStringLiteral("text"), GetSampleCardField(QStringLiteral("text"), j));
    } else {
      // Cut at the first dot, not the last: "my_card.v2.png" becomes "my card". A name without a
      // dot is used whole.
      card->WriteString(QStringLiteral("name"), f.left(f.indexOf(u'.') < 0 ? f.size() : f.indexOf(u'.')).replace(u'_', u' '));
    }
  }
}

// Replaces the timeline's events with sample events, chosen and ordered by the wizard's sort and
// count.
void WriteTimeline(TXMLTag* bv, const TZvNewParagraphSpec& spec) {
  TXMLTag* list = EmptyList(bv, QStringLiteral("timeline.timelines"));
  const bool ascending = spec.TimelineSort == QLatin1String("Ascending");
  // No count still gives one event, number 0, which the numbered choice below does not use.
  if (spec.TimelineCount <= 0) {
    AddSampleTimelineEvent(list, 0, spec.TimelineBubble);
  } else {
    int taken = 0;
    // Walks the five samples 5 to 1 for "Ascending" and 1 to 5 otherwise. Milestones are extras
    // that do not use up the count: with a count of 2 and sample 2 a milestone, the walk from 1
    // adds 1, 2 and 3, or 1 and 3 when milestones are off. It stops at the last counted event, so
    // a milestone after that is left out.
    for (int i = 0; i < 5 && taken < spec.TimelineCount; ++i) {
      const int n = ascending ? 5 - i : i + 1;
      const bool milestone = GetSampleTimelineField(QStringLiteral("type"), n) == QLatin1String("milestone");
      if (milestone && !spec.TimelineMilestones) continue;
      AddSampleTimelineEvent(list, n, spec.TimelineBubble);
      if (!milestone) ++taken;
    }
  }
  bv->WriteBool(QStringLiteral("timeline.datefirst"), spec.TimelineDateFirst);
  // Any sort other than the two named ones is stored as "manually".
  bv->WriteString(QStringLiteral("timeline.sortdate"), ascending                                          ? QStringLiteral("ascending")
                                                       : spec.TimelineSort == QLatin1String("Descending") ? QStringLiteral("descending")
                                                                                                          : QStringLiteral("manually"));
}

// Writes the tags of one object kind, then does the shared closing steps: marking the element
// used, storing the text and reporting the kind. A case that must skip these steps has to return
// before them, as the sitemap does.
void WriteObject(TZvTopic& topic, TXMLTag* bv, const TZvNewParagraphSpec& spec, TZvNewParagraphResult& result) {
  const TRowKinds* row = RowOf(spec.ObjectName);
  // An unknown name leaves bv untouched and the result without a kind.
  if (!row) return;
  // A sitemap paragraph carries no object, so existing ones are cleared. The early return also
  // means that the wizard's text is not stored.
  if (row->Row == rSitemap) {
    ClearBrickValObjects(topic, bv);
    return;
  }
  // A working copy, since the picture row may replace or extend the text before it is stored at
  // the end.
  QString text = spec.Text;
  const QString layout = QStringLiteral("design.layout");
  const QString zero = QStringLiteral("0");
  switch (row->Row) {
  case rLottie:
    bv->WriteString(QStringLiteral("lottie.url"), spec.Address);
    bv->WriteString(layout, zero);
    break;
  case rMultiLinks:
  case rTiktok: bv->WriteString(layout, zero); break;
  case rMap:
    Brickval_SetGoogleMap(topic, bv, spec.MapLatLong, spec.MapTitle, spec.Address);
    bv->WriteString(layout, zero);
    break;
  case rPicture: text = WritePicture(topic, bv, spec, text); break;
  case rForm: {
    bv->WriteString(layout, QStringLiteral("5"));
    // The old form is removed and built anew, so that fields of an earlier form do not mix with
    // the ticked ones.
    bv->DeleteTag(QStringLiteral("form"));
    TXMLTag* form = bv->AddChild(QStringLiteral("form"));
    AddContactFormFields(topic, form->AddChild(QStringLiteral("formfields")), spec.FormFirstName, spec.FormLastName,
                         spec.FormEmail, spec.FormDate, spec.FormURL, spec.FormMsg, true);
    form->AddChild(QStringLiteral("labels"))->AddChild(QStringLiteral("position"), QStringLiteral("aside"));
    break;
  }
  case rChart: {
    // The sample's XML escapes the two data names.
    bv->FindTag(QStringLiteral("chart"), true)
        ->ParseXML(GetSampleChartXML(spec.ChartName1, spec.ChartName2, spec.ChartColor1, spec.ChartColor2));
    // Set after the sample is parsed, so that this choice comes last: "_2" is a pie and "_3" a
    // line, while other names keep the type the sample brings.
    if (Has(spec.ObjectName, "_2"))
      bv->WriteString(QStringLiteral("chart.type"), QStringLiteral("pie"));
    else if (Has(spec.ObjectName, "_3"))
      bv->WriteString(QStringLiteral("chart.type"), QStringLiteral("line"));
    break;
  }
  case rPoll: WritePoll(topic, bv, spec); break;
  case rAudio: WriteSources(topic, bv, QStringLiteral("audio"), {{spec.Mp3, "mp3"}, {spec.Ogg, "ogg"}}); break;
  case rVideo:
    // The poster belongs to the earlier video and goes in any case, even when the source boxes are
    // empty and WriteSources changes nothing.
    bv->DeleteTag(QStringLiteral("video.muid_poster"));
    WriteSources(topic, bv, QStringLiteral("video"), {{spec.Mp4, "mp4"}, {spec.WebM, "webm"}, {spec.Ogv, "ogv"}});
    break;
  case rVimeo:
  case rYouTube: {
    const bool youTube = row->Row == rYouTube;
    const QString element = QString::fromLatin1(row->Element);
    bv->WriteString(element + QStringLiteral(".width"), QStringLiteral("480px"));
    // The trimmed box goes back to the wizard as it is. An empty box stays empty there, although
    // the paragraph below receives a sample address.
    result.VideoAddress = spec.VideoAddress.trimmed();
    // Shorts are upright videos, hence a height above 100%. Other addresses leave youtube.height
    // alone.
    if (youTube && result.VideoAddress.contains(QLatin1String("youtube.com/shorts/"), Qt::CaseInsensitive))
      bv->WriteString(QStringLiteral("youtube.height"), QStringLiteral("177.77%"));
    bv->WriteString(element + QStringLiteral(".videos"),
                    result.VideoAddress.isEmpty() ? SampleVideoAddress(!youTube) : result.VideoAddress);
    break;
  }
  case rNote:
    bv->WriteString(QStringLiteral("postit.title"), spec.NoteTitle);
    bv->WriteString(QStringLiteral("postit.text"), spec.NoteText);
    bv->WriteString(QStringLiteral("postit.author"), spec.NoteAuthor);
    break;
  case rPercentage: WriteRows(EmptyList(bv, QStringLiteral("percentbars.percentages")), "percentage", spec.Percentages); break;
  case rKeyFigure: {
    // One icon per row of KeyFigures, indexed by the row's position, so the list must be as long
    // as that array. If the third row alone is ticked, it still gets the third icon. Being static,
    // the array is usable in the lambda without a capture.
    static const char* const icons[] = {"fa fa-line-chart", "fa fa-comments-o", "fa fa-check-square-o"};
    bv->WriteString(QStringLiteral("keyfigurebars.design"), spec.KeyFigureIcons ? QStringLiteral("icon") : QStringLiteral("horseshoe"));
    WriteRows(EmptyList(bv, QStringLiteral("keyfigurebars.keyfigures")), "keyfigure", spec.KeyFigures,
              [](TXMLTag* e, int n) { e->WriteString(QStringLiteral("icon"), QString::fromLatin1(icons[n])); });
    break;
  }
  case rPlanPrice: {
    TXMLTag* list = EmptyList(bv, QStringLiteral("planprice.planprices"));
    for (int n = 0; n < 3; ++n) {
      if (!spec.Plans[n].Ticked) continue;
      // Rows count from 0, sample plans from 1. The user's name replaces the first line of the
      // sample label and the lines after it are kept: "Basic", "One", "Two" with the name "Pro"
      // becomes "Pro", "One", "Two". A sample of one line leaves nothing after the name's line
      // break.
      const QString sample = GetSamplePlanPriceField(QStringLiteral("label"), n + 1);
      const qsizetype lf = sample.indexOf(u'\n');
      TXMLTag* e = list->AddChild(QStringLiteral("planprice"));
      e->WriteString(QStringLiteral("label"), spec.Plans[n].Name + kCrLf + (lf < 0 ? QString() : sample.mid(lf + 1)));
      e->WriteString(QStringLiteral("value"), spec.Plans[n].Value);
    }
    break;
  }
  case rCard: WriteCards(topic, bv, spec); break;
  case rRating: {
    // The list is emptied first, so the paragraph ends up with exactly one rating.
    TXMLTag* rating = EmptyList(bv, QStringLiteral("ratings.ratings"))->AddChild(QStringLiteral("rating"));
    rating->WriteString(QStringLiteral("value"), EntryValue(spec.Rating));
    rating->WriteString(QStringLiteral("name"), spec.RatingName);
    rating->WriteString(QStringLiteral("text"), spec.RatingText);
    break;
  }
  case rTimeline: WriteTimeline(bv, spec); break;
  case rPdf:
    bv->WriteString(QStringLiteral("pdfviewer.width"), QStringLiteral("80%"));
    bv->WriteString(QStringLiteral("pdfviewer.height"), QStringLiteral("80vh"));
    break;
  case rTable: {
    const bool responsive = topic.UseResponsiveTable();
    bv->WriteInteger(QStringLiteral("table.cols"), spec.TableCols);
    bv->WriteInteger(QStringLiteral("table.rows"), spec.TableRows);
    // The caption is stored as HTML: the typed text is escaped, and "<br>" stands for its line
    // breaks.
    bv->WriteString(QStringLiteral("table.caption"), HtmlEscapeLines(spec.TableCaption, QStringLiteral("<br>")));
    if (responsive) bv->WriteString(QStringLiteral("table.responsive"), QStringLiteral("1"));
    break;
  }
  case rCountdown:
    bv->WriteString(QStringLiteral("countdown.label_start"), spec.CountdownLabel);
    bv->WriteDateTime(QStringLiteral("countdown.date"), spec.CountdownDate);
    break;
  default: break;
  }
  // Looks at the first character: an empty element name, as in the map row, skips the marking.
  if (*row->Element) topic.BrickVal_SetFieldUsed(bv, QString::fromLatin1(row->Element), true, false);
  // Localised strings are written through the site, so a topic without a parent site stores no
  // text here.
  if (TZvSite* site = topic.ParentSite()) site->WriteLocString(bv, QStringLiteral("text"), text);
  result.Kind = row->Kind;
}

} // namespace

QString SampleBkgVideoFile() { return ImagesDir() + QStringLiteral("video-bkg.mp4"); }
QString SampleBkgStillFile() { return ImagesDir() + QStringLiteral("video-bkg.jpg"); }
QString SamplePictureFile() { return ImagesDir() + QStringLiteral("picture1.png"); }

// The import is handed the caller's own pointer bv, whereas the other builders take a copy of it
// and so cannot change which tag the caller holds. A null bv yields an empty result and no media
// or polls are added.
TZvNewParagraphResult NewParagraphContent(TZvTopic& topic, TXMLTag*& bv, const TZvNewParagraphSpec& spec) {
  TZvNewParagraphResult result;
  if (!bv) return result;
  switch (spec.Page) {
  case TZvNewParagraphPage::Text: WriteTextPage(topic, bv, spec, result); break;
  case TZvNewParagraphPage::Product: WriteProduct(topic, bv, spec); break;
  case TZvNewParagraphPage::Import: {
    // Shows the wait cursor until the closing brace. The braces are needed: without them the jump
    // to the next case would cross this initialisation, which C++ rejects.
    const TDVWaitCursor busy;
    // A package that cannot be read is reported by the import and leaves bv as it was.
    topic.BrickVal_Import(spec.ImportFile, bv, spec.Panel, false, false);
    break;
  }
  case TZvNewParagraphPage::Object: WriteObject(topic, bv, spec, result); break;
  }
  return result;
}
