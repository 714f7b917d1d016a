/*
 * Builds the first content of a new topic from the choices made for it. PageStartingContent hands
 * topic and specification to a TPageBuilder, whose Run finds or makes the first paragraph,
 * duplicates it, and then gives the paragraphs their picture, object, title, text and background
 * in that order, so later steps can override settings of earlier ones. The template name selects
 * many of the branches. Gates and one interleaved parallax template get a second pass, and panels
 * come last. Beside the builder stand helpers for filler texts, sample links and media, and the
 * mapping from a choice to the kind of topic.
 */
#include "uzvStartingContent.h"
#include "sDVUtils.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVXML.h"
#include "uzvDefaultObjects.h"
#include "uzvEmbedObjects.h"
#include "uzvFolders.h"
#include "uzvObjectSamples.h"
#include "uzvPageGen.h"
#include "uzvSampleContent.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvSiteMap.h"
#include "uzvTopic.h"

namespace {

// Where the short copy of text A ends on the text paragraphs of "Parallax_5".
const QString kTextACut = QStringLiteral("in placerat turpis elit sed eros. ");

QString S(const char* text) { return QString::fromLatin1(text); }

// Case-sensitive, and true for the numbered variants too: "Parallax" fits "Parallax_5". Code that
// means one variant alone compares the whole name instead.
bool Begins(const QString& name, const char* prefix) { return name.startsWith(QLatin1String(prefix)); }


// Writes the media id of a file at path; nothing when the library does not take it.
bool WriteMedia(TZvTopic& topic, TXMLTag* bv, const QString& path, const QString& file) {
  const QString uid = AddStartingMedia(topic, file);
  if (uid.isEmpty()) return false;
  bv->WriteString(path, uid);
  return true;
}

// The default background video of the templates folder on a paragraph; false when the video
// is not there.
bool WriteDefaultVideo(TZvTopic& topic, TXMLTag* bv) {
  const QString video = SampleBkgVideoFile();
  // The mp4 goes first and decides the result; the still picture is added after it, and a still
  // that cannot be stored does not undo the video.
  if (!WriteMedia(topic, bv, QStringLiteral("design.bkg.muid_mp4"), video)) return false;
  bv->WriteString(QStringLiteral("design.bkg.mp4_size"), QString::number(QFileInfo(video).size()));
  WriteMedia(topic, bv, QStringLiteral("design.bkg.muid"), SampleBkgStillFile());
  return true;
}

void VideoSettings(TXMLTag* bv) {
  bv->WriteString(QStringLiteral("design.bkg.fixed"), QStringLiteral("0"));
  bv->DeleteTag(QStringLiteral("design.bkg.scale"));
  bv->WriteString(QStringLiteral("design.darktext"), QStringLiteral("0"));
}

// Good for one Run on one topic: Run may add paragraphs and panels, so a second call would add
// more. It keeps references to the topic and the specification, which both have to outlive it.
class TPageBuilder {
public:
  TPageBuilder(TZvTopic& topic, const TZvNewTopicSpec& spec)
      : T(topic), P(spec), Name(spec.TemplateName), Site(topic.ParentSite()),
        Intro(spec.Choice == TZvTopicChoice::Intro), Page(spec.Choice == TZvTopicChoice::Page) {}

  TZvStartingContentResult Run();

private:
  void Write(TXMLTag* bv, const QString& path, const QString& value) { WriteStartingText(T, bv, path, value); }
  QString ParagraphTitle(int e) const { return ZvTr("Paragraph") + u' ' + QString::number(e + 1); }
  void LocalMenu();
  QString PictureFile(int e) const;
  void Picture(int e, TXMLTag* bv);
  // The template's object on paragraph e; false when the title is not the object's.
  bool Object(int e, TXMLTag* bv, QString& text);
  void Media(TXMLTag* bv, bool video);
  void Timeline(TXMLTag* bv);
  QString Text(int e, TXMLTag* bv, QString text);
  void ParallaxParagraph(int e, TXMLTag* bv);
  void Interleave();
  void GateSettings();
  QString EnterButton() const;
  QString ExitAddress() const { return P.ExitAddress.isEmpty() ? SiteGateExitAddress() : P.ExitAddress; }
  // Asks the topic anew at each call, which matters once paragraphs have been exchanged or added:
  // a list taken earlier would hold the old order.
  TXMLTags Body() { return T.Item_GetBrickVals(FItem, ZvBrickPosBody); }

  TZvTopic& T;
  const TZvNewTopicSpec& P;
  const QString Name;
  TZvSite* Site;
  const bool Intro, Page;
  TXMLTag* FItem = nullptr;
  // Index of the last paragraph made by duplication, so D + 1 of them are planned and e == D means
  // the last one. Interleave later adds up to D more.
  int D = 0;
  int FileParagraphs = 0;
  TZvStartingContentResult R;
};

// Clears the three marks first, so that marks already in the topic do not mix with the row of this
// template; a parallax template without a row ends with none of them.
void TPageBuilder::LocalMenu() {
  TXMLTag* x = T.XMLData();
  for (const char* p : {"general.localmenu.fixed", "general.localmenu.shadow.used", "general.localmenu.blacktext"})
    x->DeleteTag(S(p));
  struct TRow {
    const char* Name;
    bool Fixed, Shadow, Black;
  };
  static const TRow rows[] = {{"Parallax", true, true, false},
                              {"Parallax_2", false, true, true},
                              {"Parallax_3", true, false, false},
                              {"Parallax_4", false, true, false},
                              {"Parallax_5", false, true, true}};
  for (const TRow& r : rows) {
    if (Name != QLatin1String(r.Name)) continue;
    if (r.Fixed) x->WriteString(QStringLiteral("general.localmenu.fixed"), QStringLiteral("1"));
    if (r.Shadow) x->WriteString(QStringLiteral("general.localmenu.shadow.used"), QStringLiteral("1"));
    if (r.Black) {
      x->WriteString(QStringLiteral("general.localmenu.blacktext"), QStringLiteral("1"));
      x->WriteString(QStringLiteral("general.localmenu.bkgcolor"), QStringLiteral("#FFFFFF"));
    }
  }
}

// Pictures chosen by the user rule out the samples completely: with two of them, paragraph 2 gets
// an empty name and no sample. Without any, even paragraphs get "picture1.png" and odd ones
// "item1.png", except for profiles, whose avatar is set in Object.
QString TPageBuilder::PictureFile(int e) const {
  if (!P.PagePictures.isEmpty()) return e < P.PagePictures.size() ? P.PagePictures.at(e) : QString();
  if (Name == QLatin1String("Profile")) return QString();
  return ImagesDir() + (e % 2 ? QStringLiteral("item1.png") : QStringLiteral("picture1.png"));
}

// Chooses the paragraph's picture and, when there is one, sets layout 4 and zoom as defaults. It
// runs before Object and the template steps of Run, which replace those defaults where a template
// wants something else.
void TPageBuilder::Picture(int e, TXMLTag* bv) {
  QString file = PictureFile(e);
  if ((Name == QLatin1String("Columns") || Name == QLatin1String("Columns_3")) && P.UseBkgVideo) {
    // A background video on the first paragraph, the page's pictures on the others.
    file.clear();
    if (e == 0) {
      // The still's name is kept in file so that the layout step at the end applies here too. When
      // the video could not be stored, file stays empty and the paragraph gets neither video nor
      // layout settings.
      if (WriteDefaultVideo(T, bv)) {
        VideoSettings(bv);
        file = SampleBkgStillFile();
      }
    } else if (e - 1 < P.PagePictures.size()) {
      file = P.PagePictures.at(e - 1);
      T.BrickVal_SetPic(bv, 0, file);
    }
  } else if (file.isEmpty() || (Name != QLatin1String("Profile") && Name != QLatin1String("Slider"))) {
    if (!P.PagePictures.isEmpty() || Name == QLatin1String("Photo") || Name == QLatin1String("Photo_(zoom)"))
      T.BrickVal_SetPic(bv, 0, file);
  } else {
    // Profiles and sliders gather their pictures in the first paragraph.
    T.BrickVal_SetPic(Body().value(0), e, file);
  }
  if (!file.isEmpty()) {
    bv->WriteString(QStringLiteral("design.layout"), QStringLiteral("4"));
    bv->WriteString(QStringLiteral("picture.onclick"), QStringLiteral("zoom"));
  }
}

// Fills a video or audio object from the given sources, or from the samples when the first two are
// empty; the samples also bring a title, which given sources do not.
void TPageBuilder::Media(TXMLTag* bv, bool video) {
  const QString element = video ? QStringLiteral("video") : QStringLiteral("audio");
  if (P.Media[0].isEmpty() && P.Media[1].isEmpty()) {
    WriteMediaSample(T, bv, video);
    return;
  }
  const QStringList exts = video ? QStringList{QStringLiteral("mp4"), QStringLiteral("webm"), QStringLiteral("ogv")}
                                 : QStringList{QStringLiteral("mp3"), QStringLiteral("ogg")};
  for (int i = 0; i < exts.size(); ++i) {
    const QString source = P.Media[i];
    // A source that is a file on disk goes into the library and is noted by its id. Anything else,
    // such as a web address, is refused by AddStartingMedia and written as the source address of
    // its format, e.g. "video.src_webm".
    if (!WriteMedia(T, bv, element + QStringLiteral(".muid_") + exts[i], source))
      bv->WriteString(element + QStringLiteral(".src_") + exts[i], source);
  }
}

void TPageBuilder::Timeline(TXMLTag* bv) {
  const TZvNewParagraphSpec& o = P.Objects;
  // Starting from a fresh element keeps events and settings of an earlier timeline out. A "used"
  // mark goes with the old element, so Object sets it after this call.
  bv->DeleteTag(QStringLiteral("timeline"));
  TXMLTag* list = bv->FindTag(QStringLiteral("timeline.timelines"), true);
  const bool ascending = o.TimelineSort == QLatin1String("Ascending");
  if (o.TimelineCount <= 0) {
    AddSampleTimelineEvent(list, 0, o.TimelineBubble);
  } else {
    // The samples run from 1 to 5, taken backwards for ascending order. Milestones are extras that
    // do not count: with a count of 2, samples 1 and 3 ordinary and 2 a milestone, the forward
    // order adds 1, 2 and 3, or 1 and 3 when milestones are off. A count above 5 gives at most the
    // five samples.
    int taken = 0;
    for (int i = 0; i < 5 && taken < o.TimelineCount; ++i) {
      const int n = ascending ? 5 - i : i + 1;
      const bool milestone = GetSampleTimelineField(QStringLiteral("type"), n) == QLatin1String("milestone");
      if (milestone && !o.TimelineMilestones) continue;
      AddSampleTimelineEvent(list, n, o.TimelineBubble);
      if (!milestone) ++taken;
    }
  }
  bv->WriteBool(QStringLiteral("timeline.datefirst"), o.TimelineDateFirst);
  bv->WriteString(QStringLiteral("timeline.sortdate"), ascending ? QStringLiteral("ascending")
                                                       : o.TimelineSort == QLatin1String("Descending")
                                                           ? QStringLiteral("descending")
                                                           : QStringLiteral("manually"));
}

// Templates whose object belongs on several paragraphs come first; after the test for e != 0
// follow those placed once, on the first paragraph. A true result makes Run skip the numbered
// title, so a branch that wants that title must return false.
bool TPageBuilder::Object(int e, TXMLTag* bv, QString& text) {
  const TZvNewParagraphSpec& o = P.Objects;
  const QString layout = QStringLiteral("design.layout");
  const auto used = [&](const char* element) { T.BrickVal_SetFieldUsed(bv, S(element), true, false); };
  const auto title = [&](const QString& t) { Write(bv, QStringLiteral("title"), t); };
  // Unticked rows are left out, but an icon goes with the row's position and not with the entry's:
  // with rows 0 and 2 ticked, the second entry gets the third icon. A null icon list means entries
  // without icons.
  const auto rows = [&](const QString& path, const char* entry, const std::array<TZvNewParagraphSpec::TRow, 3>& r,
                        const char* const* icons) {
    TXMLTag* list = bv->FindTag(path, true);
    list->Clear();
    for (int k = 0; k < 3; ++k) {
      if (!r[k].Ticked) continue;
      TXMLTag* x = list->AddChild(S(entry));
      x->WriteString(QStringLiteral("label"), r[k].Name);
      x->WriteString(QStringLiteral("value"), r[k].Value);
      if (icons) x->WriteString(QStringLiteral("icon"), S(icons[k]));
    }
  };

  // Objects of every paragraph.
  if (Name == QLatin1String("Photo") || Name == QLatin1String("Slider")) {
    bv->WriteString(layout, QStringLiteral("0"));
    bv->WriteInteger(QStringLiteral("picture.width"), 480);
    bv->DeleteTag(QStringLiteral("picture.onclick"));
    return true;
  }
  if (Name == QLatin1String("Photo_(zoom)")) {
    bv->WriteString(layout, QStringLiteral("5"));
    bv->WriteInteger(QStringLiteral("picture.width"), 320);
    bv->WriteString(QStringLiteral("picture.onclick"), QStringLiteral("zoom"));
    return true;
  }
  if (Name == QLatin1String("Profile")) {
    title(e == 1 ? QString() : ParagraphTitle(e));
    if (e == 0) {
      if (P.PagePictures.isEmpty()) T.BrickVal_SetPic(bv, 0, ImagesDir() + QStringLiteral("avatar.png"));
      bv->WriteString(layout, QStringLiteral("3"));
      const bool few = P.PagePictures.size() < 2;
      bv->WriteString(QStringLiteral("picture.frame"), few ? QStringLiteral("thin-border") : QStringLiteral("simple1"));
      bv->WriteInteger(QStringLiteral("picture.width"), few ? 200 : 320);
    }
    return true;
  }
  const bool contact = Begins(Name, "Contact");
  const auto map = [&](const QString& t) {
    bv->WriteString(layout, QStringLiteral("0"));
    title(t);
    Brickval_SetGoogleMap(T, bv, o.MapLatLong, o.MapTitle, o.Address);
  };
  const auto form = [&] {
    title(ZvTr(Name));
    Brickval_SetContactForm(T, bv, o.FormFirstName, o.FormLastName, o.FormEmail, o.FormDate, o.FormURL, o.FormMsg);
  };
  if (Name == QLatin1String("Google Map")) {
    map(e == 0 ? ZvTr("Map") : ZvTr("Map") + u' ' + QString::number(e + 1));
    return true;
  }
  if (Name == QLatin1String("Form")) {
    form();
    return true;
  }
  // Contact templates put the map on the first paragraph and the form on the second; later ones
  // fall through to plain text.
  if (contact && e == 0) {
    map(ZvTr("Map"));
    return true;
  }
  if (contact && e == 1) {
    form();
    return true;
  }
  // From here on an object exists once per page; the other paragraphs get the numbered title and
  // their text from Run.
  if (e != 0) return false;

  // Objects of the first paragraph.
  if (Begins(Name, "Poll")) {
    // The poll itself is stored in the site's data and the paragraph holds its id alone, so
    // without a site there is nowhere to put it.
    if (!Site) return false;
    QString choices;
    int n = 0;
    // Blank lines are skipped without using up a number: "Yes", an empty line and "No" become
    // "##1##Yes" and "##2##No", each ended by kCrLf.
    for (const QString& line : o.PollChoices)
      if (!line.trimmed().isEmpty()) choices += QStringLiteral("##") + QString::number(++n) + QStringLiteral("##") + line.trimmed() + kCrLf;
    TXMLTag* poll = Site->XMLData()->FindTag(QStringLiteral("site.iserv.polls"), true)->AddChild(QStringLiteral("poll"));
    const QString id = QString::number(Site->GetISPollNextUID());
    poll->SetAttr(QStringLiteral("used"), QStringLiteral("yes"));
    poll->SetAttr(QStringLiteral("id"), id);
    poll->WriteString(QStringLiteral("name"), o.PollTitle);
    poll->WriteString(QStringLiteral("intro"), o.PollTitle);
    poll->WriteString(QStringLiteral("choices"), choices);
    bv->WriteString(QStringLiteral("poll.uid"), id);
    Site->SetUseISPoll(true);
    used("poll");
    bv->WriteString(layout, QStringLiteral("5"));
    title(ZvTr("Poll"));
    R.PollAdded = true;
  } else if (Name == QLatin1String("Table")) {
    used("table");
    bv->WriteString(QStringLiteral("table.caption"), HtmlEscapeLines(o.TableCaption, QStringLiteral("<br>")));
    bv->WriteInteger(QStringLiteral("table.cols"), o.TableCols);
    bv->WriteInteger(QStringLiteral("table.rows"), o.TableRows);
    bv->WriteBool(QStringLiteral("table.responsive"), P.TableResponsive);
    bv->WriteString(layout, QStringLiteral("5"));
    title(ZvTr("Table"));
  } else if (Name == QLatin1String("Timeline")) {
    // Marking comes after building, because Timeline deletes the whole element first.
    Timeline(bv);
    used("timeline");
    bv->WriteString(layout, QStringLiteral("5"));
    title(ZvTr("Timeline"));
  } else if (Name == QLatin1String("Sitemap")) {
    bv->WriteString(layout, QStringLiteral("5"));
    title(ZvTr("Sitemap"));
  } else if (Begins(Name, "Chart")) {
    // The old chart is removed so that the parsed sample stands alone. The mark and the type have
    // to follow the parsing; variants "_2" and "_3" set a type of their own, the others keep what
    // the sample holds.
    bv->DeleteTag(QStringLiteral("chart"));
    bv->FindTag(QStringLiteral("chart"), true)
        ->ParseXML(GetSampleChartXML(o.ChartName1, o.ChartName2, o.ChartColor1, o.ChartColor2));
    used("chart");
    if (Name.contains(QLatin1String("_2")))
      bv->WriteString(QStringLiteral("chart.type"), QStringLiteral("pie"));
    else if (Name.contains(QLatin1String("_3")))
      bv->WriteString(QStringLiteral("chart.type"), QStringLiteral("line"));
    bv->WriteString(layout, QStringLiteral("5"));
    title(ZvTr("Chart"));
  } else if (Name == QLatin1String("Key figure")) {
    static const char* const icons[] = {"fa fa-line-chart", "fa fa-comments-o", "fa fa-check-square-o"};
    used("keyfigurebars");
    bv->WriteString(QStringLiteral("keyfigurebars.design"), o.KeyFigureIcons ? QStringLiteral("icon") : QStringLiteral("horseshoe"));
    rows(QStringLiteral("keyfigurebars.keyfigures"), "keyfigure", o.KeyFigures, icons);
    bv->WriteString(layout, QStringLiteral("5"));
    title(ZvTr("Key figure"));
  } else if (Name == QLatin1String("Rating")) {
    used("ratings");
    TXMLTag* list = bv->FindTag(QStringLiteral("ratings.ratings"), true);
    list->Clear();
    TXMLTag* rating = list->AddChild(QStringLiteral("rating"));
    // Takes what follows the last "=", so a choice like "Good=4" gives "4". Without a "=" the
    // search gives -1, the start becomes 0 and the whole text is the value.
    rating->WriteString(QStringLiteral("value"), o.Rating.mid(o.Rating.lastIndexOf(u'=') + 1));
    rating->WriteString(QStringLiteral("name"), o.RatingName);
    rating->WriteString(QStringLiteral("text"), o.RatingText);
    bv->WriteString(layout, QStringLiteral("5"));
    title(ZvTr("Rating"));
  } else if (Name == QLatin1String("Percentage")) {
    used("percentbars");
    rows(QStringLiteral("percentbars.percentages"), "percentage", o.Percentages, nullptr);
    bv->WriteString(layout, QStringLiteral("0"));
    title(ZvTr("Percentage"));
  } else if (Name == QLatin1String("Time counter")) {
    used("countdown");
    bv->WriteString(QStringLiteral("countdown.label_start"), o.CountdownLabel);
    bv->WriteDateTime(QStringLiteral("countdown.date"), o.CountdownDate);
    bv->WriteString(layout, QStringLiteral("0"));
    title(ZvTr("Time counter"));
  } else if (Name == QLatin1String("Note")) {
    used("postit");
    bv->WriteString(QStringLiteral("postit.title"), o.NoteTitle);
    bv->WriteString(QStringLiteral("postit.text"), o.NoteText);
    bv->WriteString(QStringLiteral("postit.author"), o.NoteAuthor);
    bv->WriteString(layout, QStringLiteral("0"));
    title(ZvTr("Note"));
  } else if (Name == QLatin1String("Plan&Price")) {
    used("planprice");
    TXMLTag* list = bv->FindTag(QStringLiteral("planprice.planprices"), true);
    list->Clear();
    for (int k = 0; k < 3; ++k) {
      if (!o.Plans[k].Ticked) continue;
      const QString sample = GetSamplePlanPriceField(QStringLiteral("label"), k + 1);
      // The user's plan name replaces the first line of the sample label, and the lines below it
      // stay. Cutting after the line feed works for both line endings, as a carriage return before
      // it falls into the part dropped. A one-line label leaves the name and a line end.
      const qsizetype lf = sample.indexOf(u'\n');
      TXMLTag* x = list->AddChild(QStringLiteral("planprice"));
      x->WriteString(QStringLiteral("label"), o.Plans[k].Name + kCrLf + (lf < 0 ? QString() : sample.mid(lf + 1)));
      x->WriteString(QStringLiteral("value"), o.Plans[k].Value);
    }
    bv->WriteString(layout, QStringLiteral("5"));
    title(ZvTr("Plan") + QStringLiteral(" & ") + ZvTr("Price").toLower());
  } else if (Name == QLatin1String("YouTube") || Name == QLatin1String("Vimeo")) {
    const bool vimeo = Name == QLatin1String("Vimeo");
    const QString element = vimeo ? QStringLiteral("vimeo") : QStringLiteral("youtube");
    bv->WriteString(element + QStringLiteral(".width"), QStringLiteral("100%"));
    used(vimeo ? "vimeo" : "youtube");
    const QString address = P.Media[0].trimmed();
    bv->WriteString(element + QStringLiteral(".videos"), address.isEmpty() ? SampleVideoAddress(vimeo) : P.Media[0]);
    bv->WriteString(layout, QStringLiteral("0"));
    if (vimeo) title(QStringLiteral("Vimeo"));
  } else if (Name == QLatin1String("HTML5 Audio") || Name == QLatin1String("HTML5 Video")) {
    const bool video = Name == QLatin1String("HTML5 Video");
    used(video ? "video" : "audio");
    if (video) bv->WriteString(QStringLiteral("video.width"), QStringLiteral("100%"));
    Media(bv, video);
    bv->WriteString(layout, QStringLiteral("0"));
  } else {
    return false;
  }
  Q_UNUSED(text);
  return true;
}

QString TPageBuilder::Text(int e, TXMLTag* bv, QString text) {
  // Links of a page's paragraphs; a parallax page links all but its last two.
  if (Page && (P.ParagLinks || (P.Parallax && e < D - 1))) {
    // With D = 4, a parallax page without the links option gives buttons to paragraphs 0 to 2.
    QString style;
    if (Begins(Name, "Introduction")) {
      if (Name.contains(QLatin1String("_3")) || Name.contains(QLatin1String("_6")))
        style = QStringLiteral(" style=\"text-align:right;\"");
      else if (Name.contains(QLatin1String("_2")) || Name.contains(QLatin1String("_4")) || Name.contains(QLatin1String("_7")))
        style = QStringLiteral(" style=\"text-align:center;\"");
    } else if (!P.Parallax) {
      style = QStringLiteral(" style=\"text-align:right;\"");
    }
    text += QStringLiteral("<p") + style + QStringLiteral("><a class=\"btn\" href=\"") + SampleLinkBase() +
            QStringLiteral("/?topic-p") + QString::number(e) + QStringLiteral("\">") + ZvTr("More...") +
            QStringLiteral("</a></p>");
  }
  // The gate's buttons end the last paragraph of a parallax gate.
  if (Intro && P.Parallax && e == D && !Begins(Name, "Site agreement")) {
    text += QStringLiteral("<br><br><br>%ZV-SITE-AGREEMENT%<br><br><br>") + EnterButton();
    if (P.IntroExitLink)
      text += QStringLiteral("<a class=\"btn\" href=\"") + ExitAddress() + QStringLiteral("\">") + ZvTr("Exit") +
              QStringLiteral("</a>");
  }
  Q_UNUSED(bv);
  return text;
}

// The link names the home page by its topic id behind a fixed prefix instead of by an address;
// without a site or home page the bare prefix remains.
QString TPageBuilder::EnterButton() const {
  const TZvTopic* home = Site ? Site->GetHomePage() : nullptr;
  return QStringLiteral("<a class=\"btn btn-primary\" href=\"TOPIC_UID_") + (home ? home->GetTopicUID() : QString()) +
         QStringLiteral("\">") + ZvTr("Enter") + QStringLiteral("</a>");
}

// Runs as the last step of the loop in Run, so height, menu and background settings made here win
// over the earlier ones. Gates take the first branch whether parallax or not and leave before any
// background is set.
void TPageBuilder::ParallaxParagraph(int e, TXMLTag* bv) {
  if (Intro) {
    if (e == 0 && D > 0)
      bv->WriteString(QStringLiteral("design.fullheight"), QStringLiteral("1"));
    else
      bv->DeleteTag(QStringLiteral("design.fullheight"));
    bv->WriteString(QStringLiteral("inlocalmenu"), QStringLiteral("0"));
    return;
  }
  if (!P.Parallax) return;
  if (P.NoTheme) {
    T.SetNoNavStruct(true);
    T.SetNoFrame(true);
  }
  if (e == 0 || (Name != QLatin1String("Parallax_4") && Name != QLatin1String("Parallax_5")))
    bv->WriteString(QStringLiteral("design.fullheight"), QStringLiteral("1"));
  switch (P.Bkg) {
  case TZvParallaxBkg::Color:
    bv->WriteString(QStringLiteral("design.bkg.color"), P.Colors[std::min(e, 4)]);
    if (P.Gradient) {
      // A paragraph's second colour is the first colour of the next, so the page blends through.
      // With D = 2 the pairs are 0 to 1, 1 to 2 and 2 back to 0; a single paragraph fades to
      // white.
      const QString second = e < D ? P.Colors[std::min(e + 1, 4)] : D == 0 ? QStringLiteral("#FFFFFF") : P.Colors[0];
      bv->WriteString(QStringLiteral("design.bkg.color2"), second);
      bv->WriteBool(QStringLiteral("design.bkg.fixed"), !P.NoColorTransition);
    }
    break;
  case TZvParallaxBkg::Picture: {
    const bool avatars = Name == QLatin1String("Parallax_4");
    QString file;
    if (e < P.BkgPictures.size()) {
      file = P.BkgPictures.at(e);
    } else {
      // Samples repeat after five paragraphs: with no picture given, paragraph 5 gets
      // "texture1.jpg" again. The first avatar has no number in its name and the second is
      // "avatar2.png". Opacity and text colour are set for samples alone; a picture from the user
      // leaves them as they are.
      const int r = e % 5;
      file = ImagesDir() + (avatars ? (r == 0 ? QStringLiteral("avatar.png") : QStringLiteral("avatar%1.png").arg(r + 1))
                                    : QStringLiteral("texture%1.jpg").arg(r + 1));
      if (avatars) bv->WriteInteger(QStringLiteral("design.bkg.opacity"), 4);
      bv->WriteBool(QStringLiteral("design.darktext"), avatars);
    }
    WriteMedia(T, bv, QStringLiteral("design.bkg.muid"), file);
    bv->WriteBool(QStringLiteral("design.bkg.fixed"), P.ParallaxEffect);
    break;
  }
  case TZvParallaxBkg::Video: {
    if (e != 0) break;
    bool set = false;
    // Storing stands last in the condition, so the library receives the user's video just when a
    // still is named and the file exists. If any part fails, the default video below takes over.
    if (P.BkgVideoIndex == 1 && !P.BkgVideoStill.isEmpty() && QFileInfo(P.BkgVideoFile).isFile() &&
        WriteMedia(T, bv, QStringLiteral("design.bkg.muid_mp4"), P.BkgVideoFile)) {
      bv->WriteString(QStringLiteral("design.bkg.mp4_size"), QString::number(QFileInfo(P.BkgVideoFile).size()));
      WriteMedia(T, bv, QStringLiteral("design.bkg.muid"), P.BkgVideoStill);
      set = true;
    }
    if (!set) set = WriteDefaultVideo(T, bv);
    if (set) {
      VideoSettings(bv);
      bv->WriteString(QStringLiteral("design.fullheight"), QStringLiteral("1"));
    }
    break;
  }
  }
}

// Places a short text paragraph between the parallax ones, turning D + 1 paragraphs into 2D + 1.
// The copy lands at the bottom and changes places with its source. For D = 2, P0 P1 P2 becomes P0
// C1 P2 P1 and then P0 C1 P2 C2 P1. The parallax paragraphs can change their order on the way,
// which is why titles are written anew at the end.
void TPageBuilder::Interleave() {
  // kTextACut has to occur in StartingTextA word for word, or the cut falls in the wrong place;
  // change both together.
  const QString shortText = StartingTextA().left(StartingTextA().indexOf(kTextACut) + kTextACut.size());
  for (int k = 1; k <= D; ++k) {
    TXMLTag* source = Body().value(2 * k - 1);
    if (!source) break;
    TXMLTag* copy = T.BrickVal_Duplicate(source, QStringLiteral("bottom"), nullptr);
    if (!copy) break;
    Write(copy, QStringLiteral("title"), ZvTr("Paragraph"));
    Write(copy, QStringLiteral("text"), shortText);
    copy->DeleteTag(QStringLiteral("design.bkg"));
    copy->DeleteTag(QStringLiteral("design.fullheight"));
    // Works as long as the copy is the item's last brick value, so Run adds panels after this
    // pass.
    T.BrickVal_Exchange(Body().value(2 * k - 1), T.Item_GetLastBrickVal(FItem));
  }
  // Read again after the exchanges. Positions 0, 2 and 4 become numbers 1, 2 and 3; odd positions
  // keep the title without a number.
  const TXMLTags body = Body();
  for (int p = 0; p < body.size(); ++p) {
    if (p % 2 == 0) Write(body[p], QStringLiteral("title"), ZvTr("Paragraph") + u' ' + QString::number(p / 2 + 1));
    if (p > 0) body[p]->DeleteTag(QStringLiteral("design.fullheight"));
  }
}

// Second pass for gates, run when the paragraphs are complete, since it changes the last one and
// may add rows below. The topic's settings come first and apply even if there are no paragraphs.
void TPageBuilder::GateSettings() {
  T.SetNoNavStruct(true);
  T.SetNoFrame(true);
  if (Name != QLatin1String("Site agreement")) T.SetUseLocalMenu(true);
  T.SetHideMenuButton(true);
  if (Site) Site->SetSiteIntroPageUID(T.GetTopicUID());
  const TXMLTags body = Body();
  if (body.isEmpty()) return;
  TXMLTag* last = body.last();
  last->WriteString(QStringLiteral("titlealign"), QStringLiteral("center"));
  const QString exitLink = QStringLiteral("<a class=\"btn\" href=\"") + ExitAddress() + QStringLiteral("\">") +
                           ZvTr("Exit") + QStringLiteral("</a>");
  // These templates keep everything in the last paragraph: the text from Run is replaced by one
  // with the buttons, and no rows are added.
  if (Begins(Name, "Site access")) {
    last->WriteString(QStringLiteral("design.fullheight"), QStringLiteral("1"));
    QString text = QStringLiteral("<p style=\"text-align:center\">Nunc sapien mauris, imperdiet ac pellentesque quis, "
                                  "facilisis non sapien. Maecenas congue vehicula mi, id luctus mi scelerisque nec.<br>"
                                  "</p><div style=\"text-align:center\">");
    if (P.IntroAgreement) text += QStringLiteral("%ZV-SITE-AGREEMENT%<br>");
    text += EnterButton();
    if (P.IntroExitLink) text += QStringLiteral("&nbsp;") + exitLink;
    Write(last, QStringLiteral("text"), text + QStringLiteral("</div>"));
    return;
  }
  TXMLTag* first = body.first();
  // Makes a gate row as a copy of the first paragraph, so it takes over the remaining settings,
  // then removes height, picture and title. Rows stand in the order of the calls below. The result
  // is null when the copy fails, which the callers test.
  const auto row = [&](const QString& text) {
    TXMLTag* copy = T.BrickVal_Duplicate(first, QStringLiteral("bottom"), nullptr);
    if (!copy) return copy;
    copy->DeleteTag(QStringLiteral("design.fullheight"));
    copy->DeleteTag(QStringLiteral("picture"));
    Write(copy, QStringLiteral("title"), QString());
    Write(copy, QStringLiteral("text"), text);
    return copy;
  };
  if (P.IntroAgreement)
    if (TXMLTag* r = row(QStringLiteral("<p style=\"text-align:center;\">%ZV-SITE-AGREEMENT%</p>")))
      r->WriteInteger(QStringLiteral("design.width"), 12);
  if (TXMLTag* r = row(QStringLiteral("<div class=\"ptext\"><div style=\"text-align: center;\"><br></div><div "
                                      "style=\"text-align: center;\">") +
                       EnterButton() + QStringLiteral("</div></div>"))) {
    // Widths are parts of 12: an offset of 3, the enter button's 3 and the exit button's 3 put the
    // pair side by side in the middle, with 3 left over. Without an exit the button's row takes
    // the full width.
    if (P.IntroExitLink) {
      r->WriteInteger(QStringLiteral("design.offset"), 3);
      r->WriteInteger(QStringLiteral("design.width"), 3);
    } else {
      r->WriteInteger(QStringLiteral("design.width"), 12);
    }
  }
  if (P.IntroExitLink)
    if (TXMLTag* r = row(QStringLiteral("<div class=\"ptext\"><div style=\"text-align:center;\"><br></div><div "
                                        "style=\"text-align:center;\">") +
                         exitLink + QStringLiteral("</div></div>")))
      r->WriteInteger(QStringLiteral("design.width"), 3);
}

// Leaves early, without setting ContentMade or marking the topic as modified, when the topic has
// no item or no first paragraph can be made.
TZvStartingContentResult TPageBuilder::Run() {
  const TXMLTags items = T.Item_GetAllItems();
  if (items.isEmpty()) return R;
  FItem = items.first();
  TXMLTag* first = T.Item_GetFirstBrickVal(FItem);
  if (!first) first = T.BrickVal_Add(FItem, ZvBrickPosBody);
  if (!first) return R;
  R.ContentMade = true;

  const int n = int(P.Parallax ? P.BkgPictures.size() : P.PagePictures.size());
  const int c = std::max(0, P.ParagIndex);
  // Enough paragraphs for the pictures and at least as many as asked for: 4 pictures and index 2
  // give D = 3, four paragraphs; no pictures and index 2 give three. A negative index counts as 0.
  D = n == 0 ? c : std::max(n - 1, c);

  if (P.Parallax && !Intro) LocalMenu();
  // Style and alignment are written before the duplication so that the copies carry them too.
  first->WriteString(QStringLiteral("design.cssparastyle"), QStringLiteral("zv-parallax"));
  if (P.ParagCentered) first->WriteString(QStringLiteral("titlealign"), QStringLiteral("center"));
  for (int i = 0; i < D; ++i) T.BrickVal_Duplicate(first, QStringLiteral("bottom"), nullptr);

  if (Name == QLatin1String("Comments")) {
    T.XMLData()->WriteString(QStringLiteral("iserv.blog.enabled"), QStringLiteral("1"));
    T.XMLData()->WriteString(QStringLiteral("iserv.blog.mode"), D == 1 ? QStringLiteral("allitems") : QStringLiteral("allparas"));
  }

  // The list stays valid through the loop, since nothing in it adds or moves paragraphs. The
  // second bound covers a duplicate that could not be made.
  const TXMLTags body = Body();
  for (int e = 0; e <= D && e < body.size(); ++e) {
    TXMLTag* bv = body[e];
    Picture(e, bv);
    QString text;
    if (!Object(e, bv, text)) Write(bv, QStringLiteral("title"), ParagraphTitle(e));

    if (Name == QLatin1String("Sitemap") && e == 0 && Site) {
      text = GenerateSiteMapObject(*Site, P.SitemapMenu, P.SitemapHidden);
    } else if (Name == QLatin1String("List")) {
      text = StartingTextList();
      bv->WriteString(QStringLiteral("design.layout"), QStringLiteral("1"));
    } else {
      text = P.Parallax ? StartingTextB() : StartingTextA();
      if (P.Parallax && Begins(Name, "Parallax")) {
        bv->WriteString(QStringLiteral("design.fullheight"), QStringLiteral("1"));
        bv->WriteBool(QStringLiteral("inlocalmenu"), P.LocalMenuEnabled && P.LocalMenu);
      }
    }

    const bool intro = Begins(Name, "Introduction"), info = Begins(Name, "Info");
    if (intro || info) {
      bv->WriteInteger(QStringLiteral("picture.width"), 320);
      if (info) bv->WriteString(QStringLiteral("picture.onclick"), QStringLiteral("zoom"));
      else bv->DeleteTag(QStringLiteral("picture.onclick"));
      // These two lists replace the layout 4 that Picture set; variants in neither list keep it.
      for (const char* t : {"Info_2", "Introduction_4", "Introduction_5", "Introduction_6"})
        if (Name == QLatin1String(t)) bv->WriteString(QStringLiteral("design.layout"), QStringLiteral("1"));
      for (const char* t : {"Info_3", "Introduction_7"})
        if (Name == QLatin1String(t)) bv->WriteString(QStringLiteral("design.layout"), QStringLiteral("0"));
    }

    Write(bv, QStringLiteral("text"), Text(e, bv, text));

    if (Begins(Name, "Columns")) {
      // One row per columns template, in twelfths of the page: "Columns_2" makes two pairs of
      // halves and then full rows, "Columns_3" puts two such pairs after a full first paragraph,
      // and other names stay full width.
      static const int widths[3][6] = {{12, 12, 12, 12, 12, 12}, {6, 6, 6, 6, 12, 12}, {12, 6, 6, 6, 6, 12}};
      int row = 0;
      if (Name == QLatin1String("Columns_2")) {
        row = 1;
        bv->WriteString(QStringLiteral("titlealign"), QStringLiteral("center"));
        bv->WriteString(QStringLiteral("design.layout"), QStringLiteral("0"));
      } else if (Name == QLatin1String("Columns_3")) {
        row = 2;
      }
      // Beyond the sixth paragraph the last width of the row repeats.
      bv->WriteInteger(QStringLiteral("design.width"), widths[row][std::min(e, 5)]);
    }
    if (Begins(Name, "FAQ")) {
      T.SetToogleParags(true);
      bv->WriteString(QStringLiteral("design.layout"), QStringLiteral("0"));
    }
    ParallaxParagraph(e, bv);
  }

  if (Name == QLatin1String("Parallax_5") && P.Parallax && !Intro) Interleave();
  if (Intro) GateSettings();

  // Panels count from 1 in title and link, unlike the paragraph links that start at 0. The first
  // panel that cannot be added ends the loop.
  for (int k = 1; k <= P.PanelCount; ++k) {
    TXMLTag* panel = T.BrickVal_Add(FItem, ZvBrickPosPanel);
    if (!panel) break;
    Write(panel, QStringLiteral("title"), ZvTr("Panel") + u' ' + QString::number(k));
    QString text = StartingTextA();
    if (Page && P.PanelLinks)
      text += QStringLiteral("<p style=\"text-align:right;\"><a class=\"btn btn-primary\" href=\"") + SampleLinkBase() +
              QStringLiteral("/?topic-s") + QString::number(k) + QStringLiteral("\">") + ZvTr("More...") +
              QStringLiteral("</a></p>");
    Write(panel, QStringLiteral("text"), text);
  }
  T.SetModified(true);
  return R;
}

} // namespace

// The choice alone does not settle the kind: template names under albums, collections, calendars
// and bookings can turn the topic into a plain page. The second value tells the two sorts of group
// apart and is empty otherwise.
TZvNewTopicKind NewTopicKindOf(TZvTopicChoice choice, const QString& name) {
  using C = TZvTopicChoice;
  const auto page = TZvNewTopicKind{QStringLiteral("page"), QString()};
  switch (choice) {
  case C::Album:
    return Begins(name, "Portfolio") || Begins(name, "Card") ? page : TZvNewTopicKind{QStringLiteral("album"), QString()};
  case C::Catalogue:
  case C::Collection:
    if (choice == C::Collection && (Begins(name, "Videos") || Begins(name, "Musics") || Begins(name, "Card"))) return page;
    return {QStringLiteral("catalogue"), QString()};
  case C::Calendar: return Begins(name, "Calendar") ? TZvNewTopicKind{QStringLiteral("calendar"), QString()} : page;
  case C::Booking: return Begins(name, "Booking") ? TZvNewTopicKind{QStringLiteral("booking"), QString()} : page;
  case C::Group: return {QStringLiteral("group"), QStringLiteral("portal")};
  case C::Article: return {QStringLiteral("group"), QStringLiteral("article")};
  // Listed without a default label, so the compiler can warn about a choice that is added and not
  // handled.
  case C::Page:
  case C::Intro: break;
  }
  return page;
}

// Interleave cuts this text after kTextACut, so the passage ending in "eros. " has to stay as it
// is, trailing space included.
QString StartingTextA() {
  return QStringLiteral(
      "<p>Nunc sapien mauris, imperdiet ac pellentesque quis, facilisis non sapien. Maecenas congue vehicula mi, id "
      "luctus mi scelerisque nec. Cras viverra libero ut velit ullamcorper volutpat. Aliquam erat volutpat. Integer "
      "tincidunt porta augue, quis ultrices nisl pharetra sed. Pellentesque lacinia mauris at massa commodo, in "
      "placerat turpis elit sed eros. \r\nMauris molestie, velit sit amet feugiat blandit, lectus nisi mollis "
      "risus, sed sollicitudin tempus tortor dolor et nibh.</p>");
}

QString StartingTextB() {
  return QStringLiteral("<p>Nunc sapien mauris, imperdiet ac pellentesque quis, facilisis non sapien. Maecenas congue "
                        "vehicula mi, id luctus mi scelerisque nec. Cras viverra libero ut velit ullamcorper "
                        "volutpat.</p>");
}

QString StartingTextList() {
  // A list is a block of its own: a paragraph around it would end before it.
  return QStringLiteral(
      "<ul><li>Nunc sapien mauris, imperdiet ac pellentesque quis, facilisis non sapien.</li>"
      "<li>Maecenas congue vehicula mi, id luctus mi scelerisque nec.</li>"
      "<li>Cras viverra libero ut velit ullamcorper volutpat.</li>"
      "<li>Integer tincidunt porta augue, quis ultrices nisl pharetra sed.</li>"
      "<li>Pellentesque lacinia mauris at massa commodo, in placerat turpis elit sed eros.</li>"
      "<li>Mauris molestie, velit sit amet feugiat blandit, lectus nisi mollis risus.</li></ul>");
}

void WriteStartingText(TZvTopic& topic, TXMLTag* element, const QString& path, const QString& value) {
  if (TZvSite* site = topic.ParentSite())
    site->WriteLocString(element, path, value);
  else
    element->WriteString(path, value);
}

// Gives the object sample addresses on the web, not library ids, and a title from the translated
// template name without "HTML5": "HTML5 Video" becomes "Video", wherever the translation puts the
// word.
void WriteMediaSample(TZvTopic& topic, TXMLTag* bv, bool video) {
  QString title = ZvTr(video ? "HTML5 Video" : "HTML5 Audio").remove(QStringLiteral("HTML5")).trimmed();
  if (!title.isEmpty()) title[0] = title.at(0).toUpper();
  WriteStartingText(topic, bv, QStringLiteral("title"), title);
  const QString base = MakerSiteBase() + (video ? QStringLiteral("/goodies/videoh5/") : QStringLiteral("/goodies/audioh5/"));
  if (video) {
    bv->WriteString(QStringLiteral("video.src_mp4"), base + QStringLiteral("oceans.mp4"));
    bv->WriteString(QStringLiteral("video.src_webm"), base + QStringLiteral("oceans.webm"));
  } else {
    bv->WriteString(QStringLiteral("audio.src_mp3"), base + QStringLiteral("Albino.mp3"));
    bv->WriteString(QStringLiteral("audio.src_ogg"), base + QStringLiteral("Albino.ogg"));
  }
}

// Takes existing files alone. An empty name, a folder or a web address gives an empty id, as does
// a topic without a library, and callers use that to choose another source.
QString AddStartingMedia(TZvTopic& topic, const QString& file) {
  if (file.isEmpty() || !QFileInfo(file).isFile()) return QString();
  IZvSiteMediaLib* lib = topic.MediaLib();
  return lib ? lib->AddMedia(file, QString(), QString(), QString(), QString(), 0) : QString();
}

QString SampleLinkBase() { return MakerSiteBase(); }

QString SiteGateExitAddress() {
  return MakerOption(QStringLiteral("General"), QStringLiteral("site-gate-exit"), QStringLiteral("https://www.wikipedia.org"));
}

// The builder lives for this one statement, so its references to topic and specification cannot
// outlast them.
TZvStartingContentResult PageStartingContent(TZvTopic& topic, const TZvNewTopicSpec& spec) {
  return TPageBuilder(topic, spec).Run();
}
