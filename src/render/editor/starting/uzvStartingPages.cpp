/*
 * Builds the first content of card pages, portfolios, video and music lists and the curriculum
 * vitae. Each builder takes the topic's first paragraph, sets it up, and then duplicates it or
 * fills it with cards, so settings written before a duplication pass to the copies. Pictures and
 * files come from the answers; cards, media lists and the vitae use samples when there are none.
 * Progress has to be started with Begin before its steps show, and a stop ends the running loop
 * but keeps what was made. A builder returns false only when it gets no paragraph to work on.
 */
#include "uzvStartingKinds.h"

#include <QtCore/QFileInfo>

#include "sDVGettext.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSampleContent.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvStartingContent.h"
#include "uzvTheme.h"
#include "uzvTopic.h"

namespace {

const QString kTitle = QStringLiteral("title");
const QString kText = QStringLiteral("text");

void WritePageText(TZvTopic& t, TXMLTag* bv, const QString& path, const QString& value) {
  WriteStartingText(t, bv, path, value);
}

// "Processing image %d on %d" with its two numbers.
QString ProcessingLabel(int k, int count) {
  return ZvTr("Processing image %d on %d")
      .replace(QStringLiteral("%d"), QString::number(k))
      .replace(QStringLiteral("%d"), QString::number(count));
}

QString StopAddingQuestion() { return ZvTr("Do you want to stop adding images?"); }

// "Your site hasn't been fully updated yet. Do you want to cancel?" after its first ".".
QString CancelUpdateQuestion() {
  // The message holds two sentences and only the question is wanted: the English text gives "Do
  // you want to cancel?". A translation without a full stop is used whole.
  const QString q = ZvTr("Your site hasn't been fully updated yet. Do you want to cancel?");
  const qsizetype dot = q.indexOf(u'.');
  return dot < 0 ? q : q.mid(dot + 1).trimmed();
}

// "Adding Pictures" in lower case with its first letter in upper case.
QString AddingCaption() { return UpperFirstChar(ZvTr("Adding Pictures").toLower()); }

// Returns the paragraph and, through item, the item holding it, which callers need later to list
// body paragraphs or add panels. An item without a paragraph gets one in the body. Null means that
// the topic has no item, in which case item stays as the caller set it, or that no paragraph could
// be added.
TXMLTag* FirstParagraph(TZvTopic& t, TXMLTag*& item) {
  const TXMLTags items = t.Item_GetAllItems();
  if (items.isEmpty()) return nullptr;
  item = items.first();
  TXMLTag* first = t.Item_GetFirstBrickVal(item);
  return first ? first : t.BrickVal_Add(item, ZvBrickPosBody);
}

QString BaseName(const QString& file) { return QFileInfo(file).completeBaseName(); }

// The card loop of a card list: count cards, from the pictures or the samples; with perParag
// above 1 a new paragraph starts after every perParag cards.
void AddCards(TZvTopic& t, TXMLTag* bv, const QStringList& pictures, int count, int perParag, bool nameFromFile,
              bool sampleLinks, IZvStartingProgress& progress) {
  // The paragraph now receiving cards. It moves on to each new copy, so the next copy is made from
  // the latest paragraph and not from the first.
  TXMLTag* current = bv;
  for (int k = 1; k <= count; ++k) {
    progress.Step(ProcessingLabel(k, count));
    // Asked before the card is made, so stopping at step k leaves k - 1 cards.
    if (progress.Stop(StopAddingQuestion())) break;
    // The card list is created when missing, which is the case for each paragraph started below,
    // whose list has just been deleted.
    TXMLTag* card = current->FindTag(QStringLiteral("vcard.vcards"), true)->AddChild(QStringLiteral("vcard"));
    const QString file = k - 1 < pictures.size() ? pictures.at(k - 1) : QString();
    const QString muid = AddStartingMedia(t, file);
    // A picture that yields no media id is treated like no picture at all: name, text and image of
    // card k then come from the samples, so a failed file does not shift the cards after it.
    if (!pictures.isEmpty() && !muid.isEmpty()) {
      card->WriteString(QStringLiteral("name"), nameFromFile ? UpperFirstChar(BaseName(file).toLower()) : QString());
      card->WriteString(QStringLiteral("text"), QString());
      card->WriteString(QStringLiteral("img.muid"), muid);
    } else {
      card->WriteString(QStringLiteral("name"), GetSampleCardField(QStringLiteral("name"), k));
      card->WriteString(QStringLiteral("text"), GetSampleCardField(QStringLiteral("text"), k));
      card->WriteString(QStringLiteral("img.muid"), AddStartingMedia(t, GetSampleCardField(QStringLiteral("img"), k)));
    }
    if (sampleLinks) card->WriteString(QStringLiteral("link"), GetSampleCardField(QStringLiteral("link"), k));
    // With perParag 3 and count 7 new paragraphs start after cards 3 and 6, giving 3, 3 and 1
    // cards. The test k < count keeps an empty paragraph from being opened when the last card
    // fills its paragraph, as with count 6.
    if (perParag > 1 && k > 1 && k < count && k % perParag == 0) {
      TXMLTag* copy = t.BrickVal_Duplicate(current, QStringLiteral("bottom"), nullptr);
      if (!copy) break;
      current = copy;
      // The copy brings along the title and the cards of the paragraph before it. Both are
      // removed, while the alignment and the card style remain.
      WritePageText(t, current, kTitle, QString());
      current->DeleteTag(QStringLiteral("vcard.vcards"));
    }
  }
}

// Shows a builder's progress in the application's progress window, which this object owns and
// releases with itself. Until Begin has been called, Step does nothing and Stop answers false.
class TAppProgress : public IZvStartingProgress {
public:
  void Begin(const QString& caption, int max) override {
    FProgress = AppServices().BeginProgress(caption, true);
    FProgress->SetRange(max);
  }
  void Step(const QString& label) override {
    if (!FProgress) return;
    FProgress->SetText(label);
    FProgress->StepIt();
    // The builders loop without returning to the event loop, so pending messages are handled at
    // each step; otherwise a click on cancel would go unnoticed until the end.
    AppServices().ProcessMessages();
  }
  bool Stop(const QString& question) override {
    // The window's cancel flag stays raised: once the user said no, it is not asked again.
    if (!FProgress || FGoOn || !FProgress->Cancelled()) return false;
    // Only Yes stops the work. No and Cancel both set FGoOn, which silences the question for the
    // rest of this object's life, even after another Begin.
    if (AppServices().MessageBox(question, TZvMsgKind::Confirmation, mbYes | mbNo | mbCancel, mbNo) == mbYes) return true;
    FGoOn = true;
    return false;
  }

private:
  std::unique_ptr<IZvProgress> FProgress;
  bool FGoOn = false;
};

// Stands in for a chosen file: switches on the video or audio element, writes the sample into it
// and empties the paragraph's text.
void MediaSample(TZvTopic& t, TXMLTag* bv, bool video) {
  t.BrickVal_SetFieldUsed(bv, video ? QStringLiteral("video") : QStringLiteral("audio"), true, false);
  WriteMediaSample(t, bv, video);
  WritePageText(t, bv, kText, QString());
}

} // namespace

// Each call makes a new object, so an answer to go on given in one build does not silence the
// question in the next.
std::unique_ptr<IZvStartingProgress> DefaultStartingProgress() { return std::make_unique<TAppProgress>(); }

QString StartingShortLine() { return QStringLiteral("Sed mattis nunc id lorem euismod placerat."); }

QString StartingLorem124() {
  return QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipisicing elit, sed do eiusmod tempor incididunt ut labore "
                        "et dolore magna aliqua.");
}

QString StartingLorem424() {
  return QStringLiteral(
      "Cras viverra libero ut velit ullamcorper volutpat. Aliquam erat volutpat. Integer tincidunt porta augue, quis "
      "ultrices nisl pharetra sed. Pellentesque lacinia mauris at massa commodo, in placerat turpis elit sed eros.&nbsp;"
      "Mauris molestie, velit sit amet feugiat blandit, lectus nisi mollis risus, sed sollicitudin tempus tortor dolor "
      "et nibh. Maecenas congue vehicula mi, id luctus mi scelerisque nec. Lorem ipsum dolor sit amet, consectetur "
      "adipisicing elit.");
}

// The text ends inside an open link. The caller must add the caption and close both the link and
// its paragraph, as PortfolioContent does.
QString PortfolioEndText() {
  return QStringLiteral(
             "<p>Nulla tempora soluta ea et odio, unde doloremque repellendus iure, iste nesciunt. Nunc sapien mauris, "
             "imperdiet ac pellentesque quis, facilisis non sapien. Maecenas congue vehicula mi, id luctus mi "
             "scelerisque nec. Cras viverra libero ut velit ullamcorper volutpat. Integer tincidunt porta augue, quis "
             "ultrices nisl pharetra sed.</p><p style=\"text-align:center\"><a class=\"btn\" href=\"") +
         SampleLinkBase() + QStringLiteral("/?topic-p0\">");
}

namespace {

// The card paragraph: its style, title and card object, then the cards.
struct TCardsParams {
  QStringList Pictures;
  int Count = 0;
  // 0 and 1 both keep all cards in one paragraph, because AddCards splits only above 1.
  int PerParag = 0;
  // NameFromFile set to false leaves picture cards without a name; sample cards keep theirs.
  bool Centered = false, Circle = false, NameFromFile = true, Links = false;
  QString Title;
};

// Shared by the card list and the card page, which differ only in the parameters they fill in.
// Everything written to the paragraph before AddCards also reaches the paragraphs AddCards copies
// from it.
bool Cards(TZvTopic& t, const TCardsParams& c, IZvStartingProgress& progress) {
  TXMLTag* item = nullptr;
  TXMLTag* bv = FirstParagraph(t, item);
  if (!bv) return false;
  // One step more than there are cards, since the line below steps once before the loop does: five
  // cards make six steps.
  progress.Begin(ZvTr("Adding Pictures"), c.Count + 1);
  progress.Step(ProcessingLabel(1, c.Count));
  bv->WriteString(QStringLiteral("design.cssparastyle"), QStringLiteral("zv-parallax"));
  if (c.Centered) bv->WriteString(QStringLiteral("titlealign"), QStringLiteral("center"));
  WritePageText(t, bv, kTitle, c.Title);
  WritePageText(t, bv, kText, QString());
  t.BrickVal_SetFieldUsed(bv, QStringLiteral("vcard"), true, false);
  // The style lies beside the card list and not inside it, so it survives when AddCards deletes
  // the list of a copied paragraph.
  if (c.Circle) bv->WriteString(QStringLiteral("vcard.style"), QStringLiteral("circle"));
  AddCards(t, bv, c.Pictures, c.Count, c.PerParag, c.NameFromFile, c.Links, progress);
  t.SetModified(true);
  return true;
}

} // namespace

// Reads the album answers and leaves PerParag at 0, so all cards share one paragraph. Without
// pictures five sample cards are made.
bool CardListContent(TZvTopic& t, const TZvKindSpec& spec, IZvStartingProgress& progress) {
  TCardsParams c;
  c.Pictures = spec.AlbumPictures;
  c.Count = c.Pictures.isEmpty() ? 5 : int(c.Pictures.size());
  c.Centered = true;
  c.Circle = spec.Page.TemplateName.contains(QLatin1String("_2"));
  c.NameFromFile = !spec.AlbumHideTitleText;
  c.Links = spec.AlbumOpenFullSize;
  c.Title = ZvTr("Card");
  return Cards(t, c, progress);
}

bool PageCardsContent(TZvTopic& t, const TZvKindSpec& spec, IZvStartingProgress& progress) {
  TCardsParams c;
  // The index counts from 0, and -1 is taken as 0. Index 2 means three cards per paragraph, so
  // without pictures 4 * 3 = 12 sample cards fill four paragraphs. Index 0 gives four cards in a
  // single paragraph.
  c.PerParag = std::max(0, spec.Page.ParagIndex) + 1;
  c.Pictures = spec.Page.PagePictures;
  c.Count = c.Pictures.isEmpty() ? 4 * c.PerParag : int(c.Pictures.size());
  c.Centered = spec.Page.ParagCentered;
  c.Links = spec.Page.ParagLinks;
  c.Title = ZvTr("Paragraph") + QStringLiteral(" / ") + ZvTr("Card");
  return Cards(t, c, progress);
}

// Makes one paragraph per picture in two passes: the first paragraph is set up completely and
// duplicated, then titles and pictures are written into the copies. There are no samples here, so
// without pictures the paragraph is only styled.
bool PortfolioContent(TZvTopic& t, const TZvKindSpec& spec, IZvStartingProgress& progress) {
  TXMLTag* item = nullptr;
  TXMLTag* first = FirstParagraph(t, item);
  if (!first) return false;
  const QString& name = spec.Page.TemplateName;
  const bool wide = name.contains(QLatin1String("_2"));
  const QStringList& pictures = spec.AlbumPictures;
  first->WriteString(QStringLiteral("design.cssparastyle"), QStringLiteral("zv-parallax"));
  first->WriteInteger(QStringLiteral("design.width"), wide ? 6 : 4);
  first->WriteInteger(QStringLiteral("picture.width"), wide ? 480 : 320);
  if (spec.AlbumOpenFullSize) first->WriteString(QStringLiteral("picture.onclick"), QStringLiteral("zoom"));
  WritePageText(t, first, kTitle, QString());
  WritePageText(t, first, kText, spec.AlbumHideTitleText ? QString() : StartingShortLine());
  t.BrickVal_SetFieldUsed(first, QStringLiteral("picture"), true, false);
  first->WriteString(QStringLiteral("titlealign"), QStringLiteral("center"));
  // The first paragraph serves the first picture, so five pictures need four copies.
  for (int i = 1; i < pictures.size(); ++i) t.BrickVal_Duplicate(first, QStringLiteral("bottom"), nullptr);

  progress.Begin(AddingCaption(), int(pictures.size()));
  // Listed only after the duplication, so that the copies are included. The loop also checks the
  // size of this list, because a failed duplication would leave fewer paragraphs than pictures.
  const TXMLTags body = t.Item_GetBrickVals(item, ZvBrickPosBody);
  TXMLTag* last = nullptr;
  for (int i = 0; i < pictures.size() && i < body.size(); ++i) {
    progress.Step(ProcessingLabel(i + 1, int(pictures.size())));
    TXMLTag* bv = body.at(i);
    // The title keeps the extension, "rose.jpg" for example, unlike card names, which drop it.
    // With titles hidden the empty one written before the duplication remains.
    if (!spec.AlbumHideTitleText) WritePageText(t, bv, kTitle, QFileInfo(pictures.at(i)).fileName());
    t.BrickVal_SetPic(bv, 0, pictures.at(i));
    // Noted before the question is asked, so a stopped run still gets its closing paragraph, made
    // from the last picture placed.
    last = bv;
    if (progress.Stop(CancelUpdateQuestion())) break;
  }
  // Only the template named exactly "Portfolio" gets the closing paragraph, and only when at least
  // one picture was placed. It starts as a copy of a picture paragraph, so the picture is removed
  // and the title and text are replaced.
  if (name == QLatin1String("Portfolio") && last) {
    if (TXMLTag* end = t.BrickVal_Duplicate(last, QStringLiteral("bottom"), nullptr)) {
      end->WriteInteger(QStringLiteral("design.width"), 12);
      end->DeleteTag(QStringLiteral("picture"));
      WritePageText(t, end, kTitle, QString());
      WritePageText(t, end, kText, PortfolioEndText() + ZvTr("More...") + QStringLiteral("</a></p>"));
    }
  }
  t.SetModified(true);
  return true;
}

// Places the chosen files one per paragraph, or, for a "_2" template, in pairs of a media
// paragraph and a text paragraph. The paragraphs are made first, by count, and filled in a second
// pass. Files that cannot be used are added to skipped when the caller passes a list.
bool MediaListContent(TZvTopic& t, const TZvKindSpec& spec, IZvStartingProgress& progress, QStringList* skipped) {
  TXMLTag* item = nullptr;
  TXMLTag* first = FirstParagraph(t, item);
  if (!first) return false;
  const QString& name = spec.Page.TemplateName;
  const bool musics = name.startsWith(QLatin1String("Musics"));
  const bool twin = name.contains(QLatin1String("_2"));
  const bool plain = name == QLatin1String("Videos") || name == QLatin1String("Musics");
  const QString lorem = musics ? StartingLorem124() : StartingLorem424();
  const QStringList& files = spec.CataloguePictures;
  first->WriteString(QStringLiteral("design.cssparastyle"), QStringLiteral("zv-parallax"));
  // Counts paragraphs, not files: three files give three, or six when each has a text paragraph
  // beside it.
  int m = int(files.size());
  if (name == QLatin1String("Videos")) {
    first->WriteInteger(QStringLiteral("design.width"), 6);
  } else if (twin) {
    m *= 2;
    first->WriteInteger(QStringLiteral("design.width"), 6);
  }
  for (int i = 1; i < m; ++i) t.BrickVal_Duplicate(first, QStringLiteral("bottom"), nullptr);

  if (m == 0) {
    if (twin) {
      first->WriteInteger(QStringLiteral("design.width"), 6);
      // Copied before the sample is written, so the text paragraph does not carry the sample
      // player as well.
      if (TXMLTag* copy = t.BrickVal_Duplicate(first, QStringLiteral("bottom"), nullptr)) {
        WritePageText(t, copy, kTitle, QString());
        WritePageText(t, copy, kText, lorem);
      }
    }
    // Replaces the 6 set above for a list of videos, since here the sample is the only paragraph
    // made.
    if (!musics && name == QLatin1String("Videos")) first->WriteInteger(QStringLiteral("design.width"), 12);
    MediaSample(t, first, !musics);
    t.SetModified(true);
    return true;
  }

  // The part of the name before the underscore, in lower case: "Videos_2" gives "videos". In
  // English the caption then reads "Adding videos".
  const QString kind = name.left(name.indexOf(u'_') < 0 ? name.size() : name.indexOf(u'_')).toLower();
  const QString caption = AddingCaption().replace(ZvTr("pictures"), kind);
  progress.Begin(caption, m);
  const TXMLTags body = t.Item_GetBrickVals(item, ZvBrickPosBody);
  // Runs apart from j, because a skipped file uses up no paragraph: a.mp4, b.txt and c.mp3 put
  // a.mp4 into paragraph 0 and c.mp3 into paragraph 1.
  qsizetype next = 0;
  for (int j = 0; j < m && j < body.size(); ++j) {
    progress.Step(caption + QStringLiteral(" %1 / %2").arg(j + 1).arg(m));
    TXMLTag* bv = body.at(j);
    bool placed = false;
    // In the paired layout even paragraphs take files and odd ones text: with two files, 0 and 2
    // hold media, 1 and 3 text.
    if (plain || (twin && j % 2 == 0)) {
      // The next file both lists can play; the others are skipped and named.
      while (!placed && next < files.size()) {
        const QString file = files.at(next++);
        const QString ext = QFileInfo(file).suffix().toLower();
        // The file's extension chooses the element, not the template, so an mp3 in a list of
        // videos becomes an audio paragraph.
        const bool video = ext == QLatin1String("mp4") || ext == QLatin1String("webm") || ext == QLatin1String("ogv");
        const bool audio = ext == QLatin1String("mp3") || ext == QLatin1String("ogg");
        const QString muid = video || audio ? AddStartingMedia(t, file) : QString();
        // Reached by an unsupported extension and by a file that gave no media id. The loop then
        // tries the next file for the same paragraph.
        if (muid.isEmpty()) {
          if (skipped) *skipped << file;
          continue;
        }
        const QString element = video ? QStringLiteral("video") : QStringLiteral("audio");
        t.BrickVal_SetFieldUsed(bv, element, true, false);
        // The field name carries the extension in lower case: "song.MP3" is stored under
        // "audio.muid_mp3".
        bv->WriteString(element + QStringLiteral(".muid_") + ext, muid);
        WritePageText(t, bv, kTitle, UpperFirstChar(QFileInfo(file).completeBaseName()));
        WritePageText(t, bv, kText, QString());
        placed = true;
      }
    }
    if (!placed && twin && j % 2 == 1) {
      WritePageText(t, bv, kTitle, QString());
      WritePageText(t, bv, kText, lorem);
    }
    if (progress.Stop(CancelUpdateQuestion())) break;
  }
  t.SetModified(true);
  return true;
}

// Writes up to five body paragraphs of sample career text, then up to three panels: contact
// details with the photo, skills, and languages. The pictures count towards the number of body
// paragraphs but are shown in the first panel.
bool CVContent(TZvTopic& t, const TZvKindSpec& spec, IZvStartingProgress& progress) {
  TXMLTag* item = nullptr;
  TXMLTag* first = FirstParagraph(t, item);
  if (!first) return false;
  const TZvNewTopicSpec& p = spec.Page;
  const int n = int(p.PagePictures.size());
  const int c = std::max(0, p.ParagIndex);
  // Number of copies besides the first paragraph. Without pictures it is the index itself; with
  // three pictures and index 1 it is max(2, 1) = 2, so three paragraphs in all.
  const int d = n == 0 ? c : std::max(n - 1, c);
  first->WriteString(QStringLiteral("design.cssparastyle"), QStringLiteral("zv-parallax"));
  if (p.ParagCentered) first->WriteString(QStringLiteral("titlealign"), QStringLiteral("center"));
  for (int i = 0; i < d; ++i) t.BrickVal_Duplicate(first, QStringLiteral("bottom"), nullptr);

  if (TZvSite* site = t.ParentSite())
    if (auto* theme = dynamic_cast<TZvTheme*>(site->NewTheme())) theme->SetSidebarRight(false);

  const auto heading = [](const char* icon, const char* caption) -> QString {
    return QStringLiteral("<i class=\"fa %1 fa-lg\" style=\"color:#006699\">&nbsp;</i><span style=\"color:#336699;\">%2</span>")
        .arg(QLatin1String(icon), QLatin1String(caption));
  };
  const auto calendar = [](const char* period) -> QString {
    return QStringLiteral("<i class=\"fa fa-calendar fa-lg\" style=\"color:#006699\">&nbsp;</i>&nbsp; ") + QLatin1String(period);
  };
  // Gives a button to sample page e, or an empty text when links were not asked for, so the rows
  // can include it unconditionally.
  const auto link = [&](int e) -> QString {
    return p.ParagLinks ? QStringLiteral("<br><a class=\"btn\" href=\"") + SampleLinkBase() + QStringLiteral("/?topic-p") +
                              QString::number(e) + QStringLiteral("\">") + ZvTr("More...") + QStringLiteral("</a>")
                        : QString();
  };
  const QString job = QStringLiteral("<span style=\"font-size:17.5px;\"><b>%1</b></span> - %2<br>");
  // Opens a paragraph element and leaves it open. Each row that uses it appends its link inside
  // and closes the element itself.
  const QString latin = QStringLiteral(
      "<p>Nunc sapien mauris, imperdiet ac pellentesque quis, facilisis non sapien. Maecenas congue vehicula mi, id "
      "luctus mi scelerisque nec. Cras viverra libero ut velit ullamcorper volutpat.");
  // One entry per body paragraph, in page order. The second and third have no title because they
  // continue "Work experience" from the first.
  const struct {
    QString Title, Text;
  } rows[] = {
      {heading("fa-suitcase", "Work experience"), QStringLiteral("<p><br></p><h3>Senior web designer</h3>") +
                                                      calendar("2019 - 2026") + latin + link(0) +
                                                      QStringLiteral("</p>")},
      {QString(), job.arg(QStringLiteral("Web designer"), QStringLiteral("Northwind Studio")) +
                      calendar("2014 - 2019") + latin + link(1) + QStringLiteral("</p>")},
      {QString(), job.arg(QStringLiteral("Graphic designer"), QStringLiteral("Blue Harbour Print")) +
                      calendar("2010 - 2014") + latin + link(2) + QStringLiteral("<br><br></p>")},
      {heading("fa-graduation-cap", "Education"),
       QStringLiteral("<p><b>Lakeside School of Arts</b><br>") + calendar("2007 - 2010") +
           QStringLiteral("<br>Master in visual communication</p><p><b>Riverside College</b><br>") +
           calendar("2004 - 2007") + QStringLiteral("<br>Bachelor in graphic design") + link(3) +
           QStringLiteral("<br><br></p>")},
      {heading("fa-street-view", "More..."),
       QStringLiteral(
           "<p>Nunc sapien mauris, imperdiet ac pellentesque quis, facilisis non sapien. Maecenas congue vehicula mi, "
           "id luctus mi scelerisque nec. Cras viverra libero ut velit ullamcorper volutpat. Aliquam erat volutpat. "
           "Integer tincidunt porta augue, quis ultrices nisl pharetra sed. Pellentesque lacinia mauris at massa "
           "commodo.") +
           link(4) + QStringLiteral("<br><br></p>")},
  };
  const TXMLTags body = t.Item_GetBrickVals(item, ZvBrickPosBody);
  // The 5 is the number of rows above and must change with them. With fewer paragraphs the last
  // rows are dropped.
  for (int e = 0; e < 5 && e < body.size(); ++e) {
    WritePageText(t, body[e], kTitle, rows[e].Title);
    WritePageText(t, body[e], kText, rows[e].Text);
  }

  // The panel's number decides its content: 1 contact, 2 skills, 3 languages. A PanelCount above 3
  // adds nothing more.
  for (int k = 1; k <= p.PanelCount && k <= 3; ++k) {
    TXMLTag* panel = t.BrickVal_Add(item, ZvBrickPosPanel);
    if (!panel) break;
    panel->WriteString(QStringLiteral("inlocalmenu"), QStringLiteral("0"));
    panel->WriteString(QStringLiteral("design.cssparastyle"), QStringLiteral("zv-parallax"));
    if (k == 1) {
      WritePageText(
          t, panel, kTitle,
          QStringLiteral("<strong>") + GetSampleCardField(QStringLiteral("name"), 2) + QStringLiteral("</strong>"));
      const auto line = [](const char* icon, const QString& value) -> QString {
        return QStringLiteral("<p><i class=\"fa %1 fa-lg\" style=\"color:#006699\">&nbsp;</i>&nbsp; %2</p>").arg(QLatin1String(icon), value);
      };
      WritePageText(t, panel, kText,
                    line("fa-briefcase", QStringLiteral("Designer")) + line("fa-home", QStringLiteral("Lyon, France")) +
                        line("fa-envelope", QStringLiteral("contact@example.com")) +
                        line("fa-phone", QStringLiteral("+33 1 23 45 67 89")));
      panel->WriteString(QStringLiteral("design.layout"), QStringLiteral("0"));
      panel->WriteInteger(QStringLiteral("picture.width"), 480);
      if (n > 0) {
        // Progress is started only when there are pictures to add; the single default image is set
        // without it.
        progress.Begin(ZvTr("Adding Pictures"), n);
        for (int i = 0; i < n; ++i) {
          progress.Step(ProcessingLabel(i + 1, n));
          t.BrickVal_SetPic(panel, i, p.PagePictures.at(i));
          if (progress.Stop(StopAddingQuestion())) break;
        }
      } else {
        t.BrickVal_SetPic(panel, 0, ImagesDir() + QStringLiteral("avatar2.png"));
      }
      // No picture or one gets the thin border; two or more get "simple1".
      panel->WriteString(QStringLiteral("picture.frame"), n < 2 ? QStringLiteral("thin-border") : QStringLiteral("simple1"));
    } else {
      const bool skills = k == 2;
      WritePageText(t, panel, kTitle, skills ? heading("fa-asterisk", "Skills") : heading("fa-globe", "Languages"));
      WritePageText(t, panel, kText, QString());
      // Deleted and created again, so the sample bars are parsed into an empty element and nothing
      // already in the panel mixes with them.
      panel->DeleteTag(QStringLiteral("percentbars"));
      panel->FindTag(QStringLiteral("percentbars"), true)
          ->ParseXML(skills ? QStringLiteral("<percentbars><percentages><percentage><label>Zarvo</label><value>100</value></percentage>"
                                             "<percentage><label>Photography</label><value>95</value></percentage><percentage>"
                                             "<label>Illustrator</label><value>75</value></percentage></percentages><fontsize>80%"
                                             "</fontsize><color>#006699</color></percentbars>")
                            : QStringLiteral("<percentbars><percentages><percentage><label>English</label><value>100</value></percentage>"
                                             "<percentage><label>Spanish</label><value>50</value></percentage><percentage><label>"
                                             "French</label><value>30</value></percentage></percentages><fontsize/><color>#006699"
                                             "</color></percentbars>"));
      t.BrickVal_SetFieldUsed(panel, QStringLiteral("percentbars"), true, false);
    }
  }
  t.SetModified(true);
  return true;
}
