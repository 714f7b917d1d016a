// The content of a new paragraph built from the add-paragraph wizard's answers: each object
// kind against its golden XML (compared in canonical form by xmllint), the timeline walk,
// cards, polls, sources, backgrounds, product copies and package imports.
#include "zvEditorSampleTest.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <functional>

#include "uzvEmbedObjects.h"
#include "uzvFolders.h"
#include "uzvNewParagraph.h"
#include "uzvObjectSamples.h"
#include "uzvParagraphObjects.h"
#include "uzvSampleContent.h"

namespace test_uzvNewParagraph {

namespace {

// The fixture shares its name with the function it tests, which decides how Build has to call that
// function. Each test makes a paragraph with NewPara, fills a spec with wizard answers, runs
// Build, then reads the paragraph's tags back.
class NewParagraphContent : public zvtest::EditorSampleTest {
protected:
  // The leading :: is needed: inside the class the plain name means the fixture itself, so the
  // call would not reach the free function. The paragraph pointer goes in by reference because the
  // builder may put another paragraph in its place, so read through bv after the call and not
  // through an earlier copy.
  TZvNewParagraphResult Build(TXMLTag*& bv, const TZvNewParagraphSpec& spec) { return ::NewParagraphContent(T(), bv, spec); }
  // The text holds a CRLF line break, so each golden built from this spec also covers a text of
  // two lines. Answers not set here keep the spec's defaults.
  static TZvNewParagraphSpec Object(const QString& name) {
    TZvNewParagraphSpec s;
    s.Page = TZvNewParagraphPage::Object;
    s.ObjectName = name;
    s.Text = "Hello\r\nworld";
    return s;
  }
};

} // namespace

// Each row gives a golden name, an object name as the wizard passes it, the expected kind and the
// answers to fill in. A row with {} is built from the name and text alone. Four rows of different
// wording (Info_2, Photo_zoom, Introduction_3, Slider) all yield Picture, so for them only the
// golden tells the results apart.
TEST_F(NewParagraphContent, ObjectKindsMatchTheirGoldenXml) {
  FSite->SetComplyToGDPR(true);
  // One real JPEG serves all picture rows. Their lambdas capture it by reference, so it must
  // outlive the case table.
  const QString photo = WriteFile("in/My_photo.jpg", zvtest::EncodePicture(zvtest::QuarterPicture(64, 48), "jpeg"));
  struct Case {
    const char* golden;
    const char* name;
    // Empty means that no object is recognised from the name, as in the "unknown" row.
    std::optional<TZvParaObject> kind;
    std::function<void(TZvNewParagraphSpec&)> answers;
  } cases[] = {
      {"lottie", "Lottie_1", TZvParaObject::Lottie,
       [](auto& s) {
         s.Address = "https://example.com/a.lottie";
       }},
      {"multilinks", "Multi Links", TZvParaObject::MultiLinks, {}},
      {"tiktok", "Tiktok", TZvParaObject::TikTok, {}},
      {"map", "Google Map", TZvParaObject::GMap,
       [](auto& s) {
         s.MapLatLong = "48.85,2.35";
         s.MapTitle = "Office";
         s.Address = "Rue R&D";
       }},
      {"photo", "Photo_1", TZvParaObject::Picture,
       [&](auto& s) {
         s.Pictures = {photo};
         s.PhotoHoverText = true;
       }},
      {"info", "Info_2", TZvParaObject::Picture,
       [&](auto& s) {
         s.Pictures = {photo};
       }},
      {"portfolio", "Photo_zoom", TZvParaObject::Picture,
       [&](auto& s) {
         s.Pictures = {photo};
         s.Portfolio = true;
         s.PortfolioWidth = 6;
         s.PortfolioTexts = true;
       }},
      {"introduction", "Introduction_3", TZvParaObject::Picture,
       [&](auto& s) {
         s.Pictures = {photo};
         s.LinkStyle = "Button=btn btn-primary";
       }},
      {"slider", "Slider", TZvParaObject::Picture,
       [&](auto& s) {
         s.Pictures = {photo};
       }},
      {"form", "Form", TZvParaObject::Form,
       [](auto& s) {
         s.FormFirstName = s.FormEmail = s.FormDate = s.FormURL = s.FormMsg = true;
       }},
      {"chart", "Chart_2", TZvParaObject::Chart,
       [](auto& s) {
         // The ampersand and angle brackets have special meaning in XML, so the golden also fixes
         // how they are escaped.
         s.ChartName1 = "R&D <2024>";
         s.ChartName2 = "Sales";
         s.ChartColor1 = 0x0000FF;
         s.ChartColor2 = 0x00FF00;
       }},
      {"audio", "Html5 audio", TZvParaObject::Audio,
       [](auto& s) {
         s.Mp3 = "https://example.com/a.mp3";
       }},
      {"vimeo", "Vimeo", TZvParaObject::Vimeo, {}},
      {"note", "Note", TZvParaObject::PostIt,
       [](auto& s) {
         s.NoteTitle = "R&D <2024>";
         s.NoteText = "Hi & bye";
         s.NoteAuthor = "Ann";
       }},
      {"percentage", "Percentage", TZvParaObject::PercentBars,
       [](auto& s) {
         // The middle entry is switched off but still has a label and value, so the golden pins
         // what happens to a gap between two entries in use.
         s.Percentages = {{{true, "R&D", "80"}, {false, "B", "1"}, {true, "C", "20"}}};
       }},
      {"keyfigure", "Key figure_2", TZvParaObject::KeyFigureBars,
       [](auto& s) {
         s.KeyFigureIcons = true;
         s.KeyFigures = {{{false, "", ""}, {true, "Staff", "12"}, {true, "Cups", "3"}}};
       }},
      {"planprice", "Plan&Price", TZvParaObject::PlanPrice,
       [](auto& s) {
         s.Plans = {{{true, "Basic", "1 $"}, {true, "Pro", "9 $"}, {false, "", ""}}};
       }},
      {"rating", "Ratings", TZvParaObject::Ratings,
       [](auto& s) {
         s.Rating = "Four stars=4";
         s.RatingName = "Ann";
         s.RatingText = "Good <b>";
       }},
      {"pdf", "PDF viewer", TZvParaObject::PdfViewer, {}},
      {"table", "Table", TZvParaObject::Table,
       [](auto& s) {
         s.TableCols = 3;
         s.TableRows = 4;
         s.TableCaption = "R&D\r\n<2024>";
       }},
      {"countdown", "Time counter", TZvParaObject::Countdown,
       [](auto& s) {
         s.CountdownLabel = "Launch";
         // A fixed date and time keeps the golden the same on every run.
         s.CountdownDate = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5));
       }},
      {"unknown", "Something else", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    TXMLTag* bv = NewPara();
    TZvNewParagraphSpec spec = Object(c.name);
    // Rows with {} hold an empty std::function, and calling one throws, hence the test first.
    if (c.answers) c.answers(spec);
    const TZvNewParagraphResult r = Build(bv, spec);
    // EXPECT and not ASSERT, so that one failing kind does not hide the results of the rows after
    // it. The golden name in the message tells which row failed.
    EXPECT_EQ(r.Kind, c.kind) << c.golden;
    ExpectGolden(QStringLiteral("newparagraph/") + c.golden, bv);
  }
}

// A round trip through XML text: the paragraph is written out and parsed into a fresh tag. An
// ampersand left bare would break the parse, and one escaped twice would come back as visible
// entity text, so both checks together show that escaping happens exactly once.
TEST_F(NewParagraphContent, TextsHoldingMarkupStayAsTyped) {
  TXMLTag* bv = NewPara();
  TZvNewParagraphSpec spec = Object("Note");
  spec.NoteTitle = "R&D <2024>";
  spec.Text = "a < b & c";
  Build(bv, spec);
  QString xml;
  bv->GenerateXML(xml);
  TXMLTag copy;
  ASSERT_TRUE(copy.ParseXML(xml));
  EXPECT_EQ(copy.ReadString("postit.title"), "R&D <2024>");
  EXPECT_EQ(copy.ReadString("text"), "a < b & c");
}

// Sample events 1 and 4 are missing from every list with milestones off. With milestones on, event
// 4 comes along without using up the count: three events ascending give 5, 4, 3, 2. A count of 9
// ends at the five samples, and a count of 0 gives the single event 0. Ascending walks the numbers
// downwards, descending upwards.
TEST_F(NewParagraphContent, TimelineWalksTheSampleEvents) {
  struct Case {
    int count;
    const char* sort;
    bool milestones;
    QList<int> events;
    const char* sortdate;
  } cases[] = {
      {2, "Manually", false, {2, 3}, "manually"},
      {3, "Ascending", true, {5, 4, 3, 2}, "ascending"},
      {2, "Ascending", false, {5, 3}, "ascending"},
      {3, "Descending", false, {2, 3, 5}, "descending"},
      {9, "Manually", true, {1, 2, 3, 4, 5}, "manually"},
      {0, "Ascending", true, {0}, "ascending"},
  };
  for (const Case& c : cases) {
    TXMLTag* bv = NewPara();
    TZvNewParagraphSpec spec = Object("Timeline_1");
    spec.TimelineCount = c.count;
    spec.TimelineSort = c.sort;
    spec.TimelineMilestones = c.milestones;
    // Only the two rows with a count of 3 use the bubble, so both settings are covered without
    // another column in the table.
    spec.TimelineBubble = c.count == 3;
    ASSERT_EQ(Build(bv, spec).Kind, TZvParaObject::Timeline);
    TXMLTag expected;
    // The expected events come from the same helper for sample events, so this test checks which
    // events are chosen and in what order. It does not check the content of a single event.
    for (int n : c.events) AddSampleTimelineEvent(&expected, n, spec.TimelineBubble);
    QString want, got;
    for (const TXMLTag* e : expected.Children()) e->GenerateXML(want);
    for (const TXMLTag* e : bv->FindTag("timeline.timelines")->Children()) e->GenerateXML(got);
    EXPECT_EQ(got, want) << c.count << c.sort;
    EXPECT_EQ(bv->ReadString("timeline.sortdate"), c.sortdate);
    EXPECT_EQ(bv->FindTag("timeline")->GetAttr("used"), "yes");
  }
}

// A sample avatar picture takes its card's name and text from the sample fields of its number. For
// other pictures the name is the file name up to the first dot with underscores as spaces:
// my_photo.jpg gives "my photo" and gone.file.png gives "gone".
TEST_F(NewParagraphContent, CardsTakeTheirNamesFromThePictures) {
  const QString mine = WriteFile("in/my_photo.jpg", zvtest::EncodePicture(zvtest::QuarterPicture(40, 40), "jpeg"));
  TXMLTag* bv = NewPara();
  // A card left from before must be replaced and not added to: the test later expects four cards
  // for four pictures, not five.
  bv->WriteString("vcard.vcards.vcard.name", "old card");
  TZvNewParagraphSpec spec = Object("Card_1");
  // In order: a numbered sample, a picture of the user's own, a file that does not exist, and an
  // avatar name without a number. The checks below rely on the cards keeping this order.
  spec.Pictures = {ImagesDir() + "avatar3.png", mine, PathOf("in/gone.file.png"), ImagesDir() + "avatarX.png"};
  spec.CardsScroll = true;
  ASSERT_EQ(Build(bv, spec).Kind, TZvParaObject::VCard);
  const TXMLTags cards = bv->FindTag("vcard.vcards")->FindTags("vcard");
  // This must stop the test on a wrong count, because the lines below index the list up to 3.
  ASSERT_EQ(cards.size(), 4);
  EXPECT_EQ(cards[0]->ReadString("name"), GetSampleCardField("name", 3));
  EXPECT_EQ(cards[0]->ReadString("text"), GetSampleCardField("text", 3));
  EXPECT_FALSE(cards[0]->ReadString("img.muid").isEmpty());
  EXPECT_EQ(cards[1]->ReadString("name"), "my photo");
  // The text tag must be absent, not just empty; ReadString alone could not tell the two apart.
  EXPECT_EQ(cards[1]->FindTag("text"), nullptr);
  // A path found for the stored muid shows that the library knows the picture, which a non-empty
  // muid alone would not prove.
  EXPECT_FALSE(FLib->GetMediaRelPath(cards[1]->ReadString("img.muid"), 1, false).isEmpty());
  // A missing picture still gives a card, without a picture; "avatarX" counts as sample 1.
  EXPECT_EQ(cards[2]->ReadString("name"), "gone");
  EXPECT_EQ(cards[2]->FindTag("img"), nullptr);
  EXPECT_EQ(cards[3]->ReadString("name"), GetSampleCardField("name", 1));
  EXPECT_EQ(bv->ReadString("vcard.marquee.used"), "1");
}

// The counter's start value links all the results: with poll.nextuid at 7 the new poll gets id 7,
// the paragraph refers to uid 7 and the counter moves on to 8. The paragraph holds only the
// reference; the title and choices are stored with the site.
TEST_F(NewParagraphContent, PollIsAddedToTheSitesPolls) {
  FSite->SettingsArea("site.iserv")->WriteInteger("poll.nextuid", 7);
  TXMLTag* bv = NewPara();
  TZvNewParagraphSpec spec = Object("Poll_1");
  spec.PollTitle = "R&D?";
  // Choices are trimmed and blank ones dropped before numbering, so "b", the fourth entry, becomes
  // number 2 and the stored numbers have no gaps.
  spec.PollChoices = {"  a ", "", "   ", "b"};
  ASSERT_EQ(Build(bv, spec).Kind, TZvParaObject::Poll);
  const TXMLTag* poll = FSite->XMLData()->FindTag("site.iserv.polls")->FindAttrTag("poll", "id", "7");
  ASSERT_NE(poll, nullptr);
  EXPECT_EQ(poll->GetAttr("used"), "yes");
  EXPECT_EQ(poll->ReadString("choices"), "##1##a\r\n##2##b\r\n");
  EXPECT_EQ(poll->ReadString("name"), "R&D?");
  EXPECT_EQ(poll->ReadString("intro"), "R&D?");
  EXPECT_EQ(FSite->SettingsArea("site.iserv")->ReadInteger("poll.nextuid"), 8);
  EXPECT_EQ(bv->ReadString("poll.uid"), "7");
  EXPECT_EQ(bv->ReadString("design.layout"), "5");
  EXPECT_EQ(bv->FindTag("poll")->GetAttr("used"), "yes");
  // The published paragraph shows the poll the wizard stored: its form with both choices.
  FSite->SetUseISPoll(true);
  Pass("publish");
  const QString html = BrickObj2Html(T(), bv, false);
  EXPECT_TRUE(
      html.contains("<form class=\"form-horizontal\" id=\"poll7\" action=\"_iserv/poll/poll.php\" method=\"post\""))
      << html.toStdString();
  // One radio button for each stored choice; blank entries that slipped through would raise the
  // count above 2.
  EXPECT_EQ(html.count("<input type=\"radio\" name=\"poll\""), 2) << html.toStdString();
}

// Each source ends up in one of two tags: a local file becomes a muid in the media library, an
// address is kept as src text. The first row uses a file for MP4 and an address for WebM, so both
// ways are checked in one paragraph, along with the absence of the other tag.
TEST_F(NewParagraphContent, MediaSourcesAreFilesOrAddresses) {
  const QString mp4 = WriteFile("in/clip.mp4", zvtest::ReadBytes(SampleMediaFile("video", "mp4")));
  struct Case {
    const char* name;
    QString mp4, webm;
    const char* element;
    TZvParaObject kind;
    // True when the answers name a source, false when the paragraph is built without one.
    bool edited;
  } cases[] = {
      // "video" comes before "YouTube" in the order of the words.
      {"YouTube video", mp4, "https://example.com/v.webm", "video", TZvParaObject::Video, true},
      {"HTML5 video", "", "", "video", TZvParaObject::Video, false},
  };
  for (const Case& c : cases) {
    TXMLTag* bv = NewPara();
    // Old values are planted to see what the builder clears. The poster goes in both rows, but the
    // old MP4 address goes only when a new MP4 is given.
    bv->WriteString("video.muid_poster", "old");
    bv->WriteString("video.src_mp4", "old");
    TZvNewParagraphSpec spec = Object(c.name);
    spec.Mp4 = c.mp4;
    spec.WebM = c.webm;
    EXPECT_EQ(Build(bv, spec).Kind, c.kind);
    EXPECT_EQ(bv->FindTag(c.element)->GetAttr("used"), "yes");
    EXPECT_EQ(bv->ReadBool("video.edited"), c.edited) << c.name;
    EXPECT_EQ(bv->FindTag("video.muid_poster"), nullptr);
    EXPECT_EQ(bv->FindTag("youtube"), nullptr);
    if (c.edited) {
      EXPECT_FALSE(FLib->GetMediaRelPath(bv->ReadString("video.muid_mp4"), 1, false).isEmpty());
      EXPECT_EQ(bv->FindTag("video.src_mp4"), nullptr);
      EXPECT_EQ(bv->ReadString("video.src_webm"), "https://example.com/v.webm");
      EXPECT_EQ(bv->FindTag("video.muid_webm"), nullptr);
    } else {
      // With no source in the answers, the address already in the paragraph stays.
      EXPECT_EQ(bv->ReadString("video.src_mp4"), "old");
    }
  }
}

// A shorts address gets a portrait frame: 16 / 9 is 1.7777, hence a height of 177.77%. Other
// addresses leave the height empty. The spaces round the first address must be gone both from the
// result and from the paragraph.
TEST_F(NewParagraphContent, YouTubeShortsAndSampleAddresses) {
  struct Case {
    const char* box;
    const char* height;
    const char* videos;  // null: the service's sample
  } cases[] = {
      {" https://www.youtube.com/shorts/abc ", "177.77%", "https://www.youtube.com/shorts/abc"},
      {"https://www.youtube.com/watch?v=x", "", "https://www.youtube.com/watch?v=x"},
      {"", "", nullptr},
  };
  for (const Case& c : cases) {
    TXMLTag* bv = NewPara();
    TZvNewParagraphSpec spec = Object("YouTube");
    spec.VideoAddress = c.box;
    const TZvNewParagraphResult r = Build(bv, spec);
    EXPECT_EQ(r.Kind, TZvParaObject::YouTube);
    // The result reports what was typed, so it stays empty in the last row even though the
    // paragraph itself receives the sample address.
    EXPECT_EQ(r.VideoAddress, QString(c.box).trimmed());
    EXPECT_EQ(bv->ReadString("youtube.height"), c.height) << c.box;
    EXPECT_EQ(bv->ReadString("youtube.width"), "480px");
    EXPECT_EQ(bv->ReadString("youtube.videos"), c.videos ? QString(c.videos) : SampleVideoAddress(false)) << c.box;
  }
}

// A site map has no object kind, so the result is empty as for an unknown name, yet the builder
// still has to switch off what the paragraph held before.
TEST_F(NewParagraphContent, SitemapTakesEveryObjectAndKeepsTheText) {
  TXMLTag* bv = NewPara();
  bv->SetAttr("id", "7");
  // The topic records which paragraph holds the mailing list. The id here equals the paragraph's
  // own, so switching off the list must empty that record too.
  T().SetISMailingListUsed("7");
  bv->WriteString("text", "kept");
  for (const char* e : {"table", "mailinglist", "poll"}) bv->FindTag(e, true)->SetAttr("used", "yes");
  bv->WriteString("poll.uid", "3");
  const TZvNewParagraphResult r = Build(bv, Object("Sitemap"));
  EXPECT_EQ(r.Kind, std::nullopt);
  // All children are checked, not just the three switched on above, so an object that the builder
  // itself turned on would also fail.
  for (const TXMLTag* child : bv->Children()) EXPECT_NE(child->GetAttr("used"), "yes") << child->Name().toStdString();
  EXPECT_EQ(bv->ReadString("text"), "kept");
  EXPECT_EQ(bv->FindTag("poll.uid"), nullptr);
  EXPECT_EQ(T().GetISMailingListUsed(), "");
}

// The spec keeps its default page here. NoParagMargin has no effect alone but is stored as 1 with
// the other answers of the first row. An image with parallax gets opacity 5 and fixed 1, while
// video with image gets fixed 0 and no opacity.
TEST_F(NewParagraphContent, TextPageBackgrounds) {
  // The video row imports this file and later compares its size, so without it the test could only
  // fail in a less clear way.
  ASSERT_TRUE(QFileInfo(SampleBkgVideoFile()).isFile()) << SampleBkgVideoFile().toStdString();
  struct Case {
    std::function<void(TZvNewParagraphSpec&)> answers;
    std::vector<std::pair<const char*, const char*>> values;  // "#": any text, "": missing
    bool style;
  } cases[] = {
      {[](auto& s) { s.FullHeight = s.BkgColor = s.MultipleParags = s.NoParagMargin = true; },
       {{"design.fullheight", "1"}, {"design.bkg.color", "#E0E0E0"}, {"design.nomargin", "1"}, {"design.bkg.muid", ""}},
       true},
      {[](auto& s) { s.NoParagMargin = true; }, {{"design.nomargin", ""}}, false},
      {[](auto& s) { s.BkgVideo = s.BkgImage = true; },
       {{"design.bkg.muid_mp4", "#"}, {"design.bkg.muid", "#"}, {"design.bkg.fixed", "0"}, {"design.bkg.scale", ""},
        {"design.darktext", "0"}, {"design.bkg.opacity", ""}},
       true},
      {[](auto& s) { s.BkgImage = s.Parallax = true; },
       {{"design.bkg.muid", "#"}, {"design.bkg.opacity", "5"}, {"design.bkg.fixed", "1"}, {"design.bkg.scale", ""}},
       true},
      {[](auto& s) { s.BkgAlert = true; s.AlertStyle = "alert-info"; },
       {{"design.cssparastyle", "alert"}, {"design.alert.style", "alert-info"}, {"design.alert.shadow", "1"}},
       false},
  };
  for (const Case& c : cases) {
    TXMLTag* bv = NewPara();
    // Values of an earlier background are planted: rows listing the scale as missing prove its
    // removal, and the alert row proves that the old style name is overwritten.
    bv->WriteString("design.bkg.scale", "1");
    bv->WriteString("design.cssparastyle", "zv-parallax");
    TZvNewParagraphSpec spec;
    c.answers(spec);
    const TZvNewParagraphResult r = Build(bv, spec);
    EXPECT_EQ(r.Kind, std::nullopt);
    EXPECT_EQ(!r.StyleScript.isEmpty(), c.style);
    if (c.style) {
      // The rule carries the paragraph's uid in its class name, which ties the style to this one
      // paragraph on a page with several.
      EXPECT_TRUE(r.StyleScript.contains(".zv-bkgimg-" + bv->GetAttr("uid") + "::before{")) << r.StyleScript.toStdString();
    }
    for (const auto& [path, value] : c.values) {
      const TXMLTag* tag = bv->FindTag(path);
      // The empty value must be handled first: ReadString would compare equal to "" for a tag that
      // exists but is empty, while the table means no tag at all.
      if (!*value) {
        EXPECT_EQ(tag, nullptr) << path;
      } else if (QLatin1String(value) == QLatin1String("#")) {
        EXPECT_FALSE(FLib->GetMediaRelPath(bv->ReadString(path), 1, false).isEmpty()) << path;
      } else {
        EXPECT_EQ(bv->ReadString(path), value) << path;
      }
    }
    if (spec.BkgVideo) {
      EXPECT_EQ(bv->ReadString("design.bkg.mp4_size"), QString::number(QFileInfo(SampleBkgVideoFile()).size()));
    }
  }
}

// The badge depends on the picture: "b3" without a picture is not stored, and the layout and width
// stay empty as well. With a picture the layout is 4, or 0 when the panel is chosen.
TEST_F(NewParagraphContent, ProductCopyShowsItsPicture) {
  struct Case {
    const char* pic;
    const char* badge;
    bool panel;
    const char* layout;
  } cases[] = {{"m1", "b1", false, "4"}, {"m2", "", true, "0"}, {"", "b3", false, ""}};
  for (const Case& c : cases) {
    TXMLTag* bv = NewPara();
    TZvNewParagraphSpec spec;
    spec.Page = TZvNewParagraphPage::Product;
    spec.ProductPicMuid = c.pic;
    spec.ProductBadgeMuid = c.badge;
    spec.Panel = c.panel;
    Build(bv, spec);
    EXPECT_EQ(bv->ReadString("design.layout"), c.layout) << c.pic;
    EXPECT_EQ(bv->ReadString("picture.piclist.pic.muid"), c.pic);
    EXPECT_EQ(bv->ReadString("picture.badge_muid"), *c.pic ? c.badge : "");
    EXPECT_EQ(TZvTopic::BrickVal_GetFieldUsed(bv, "picture", false), *c.pic != 0);
    EXPECT_EQ(bv->ReadString("picture.width"), *c.pic ? "160" : "");
  }
}

// The package is made by the export itself, so the test covers the pair and needs no stored file.
TEST_F(NewParagraphContent, ImportReadsAPackageIntoTheNewParagraph) {
  TXMLTag* src = NewPara();
  src->WriteString("text", "From a package & more");
  src->FindTag("table", true)->SetAttr("used", "yes");
  const QString zvp = PathOf("out/para.zvp");
  QDir().mkpath(PathOf("out"));
  ASSERT_TRUE(T().BrickVal_Export(src, zvp));

  TXMLTag* bv = NewPara();
  bv->WriteString("text", "placeholder");
  TZvNewParagraphSpec spec;
  spec.Page = TZvNewParagraphPage::Import;
  spec.ImportFile = zvp;
  Build(bv, spec);
  // Import may exchange the paragraph behind bv, so the pointer is checked before it is read
  // again.
  ASSERT_NE(bv, nullptr);
  EXPECT_EQ(bv->ReadString("text"), "From a package & more");
  EXPECT_EQ(bv->FindTag("table")->GetAttr("used"), "yes");
  // Both paragraphs exist side by side, so the imported one must not bring along the uid of its
  // source.
  EXPECT_NE(bv->GetAttr("uid"), src->GetAttr("uid"));

  // A package that cannot be read leaves the paragraph as it was created.
  TXMLTag* other = NewPara();
  other->WriteString("text", "placeholder");
  spec.ImportFile = PathOf("out/missing.zvp");
  Build(other, spec);
  EXPECT_EQ(other->ReadString("text"), "placeholder");
}

} // namespace test_uzvNewParagraph
