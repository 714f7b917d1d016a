// The starting content of new pages, parallax pages and the site gate, built on a new topic of
// the render site and read back from the saved site file with xmllint: the paragraph count,
// where the pictures go, comment modes, colours and gradients, the interleaved "Parallax_5"
// page, links and side panels, the gate's buttons.
#include "zvEditorSampleTest.h"

#include <QtCore/QDir>

#include "uzvFolders.h"
#include "uzvStartingContent.h"

namespace test_uzvStartingContent {

namespace {

class StartingContent : public zvtest::EditorSampleTest {
protected:
  void SetUp() override {
    EditorSampleTest::SetUp();
    for (const char* file : {"images/item1.png", "images/texture1.jpg", "images/texture5.jpg"})
      if (!QFileInfo::exists(TemplatesDir() + file)) {
        ASSERT_TRUE(QFile::copy(zvtest::DataDir() + "/templates/" + file, TemplatesDir() + file)) << file;
      }
    FSite->SetSiteIntroPageUID(QString());
  }
  // A new page filled from the answers and the site saved.
  QString Build(const TZvNewTopicSpec& spec, const QString& type = "page") {
    TZvTopic* topic = FSite->AddTopic(type, "New", "New", false, false);
    EXPECT_NE(topic, nullptr);
    if (!topic) return {};
    FResult = PageStartingContent(*topic, spec);
    EXPECT_TRUE(FSite->Save());
    FUid = topic->GetTopicUID();
    return FUid;
  }
  // xmllint's answer to an XPath expression on the saved site file.
  QString X(const QString& expr) const {
    return zvtest::ToolOutput("xmllint", {"--xpath", expr, FSite->SiteFileName()}).trimmed();
  }
  QString Body() const { return "//topic[@uid='" + FUid + "']//brickval[not(design/position='panel')]"; }
  QString Para(int i) const { return "(" + Body() + ")[" + QString::number(i + 1) + "]"; }
  int Count(const QString& path) const { return X("count(" + path + ")").toInt(); }
  // One value of each body paragraph, joined with ",".
  QString Each(const QString& relative) const {
    QStringList values;
    for (int i = 0; i < Count(Body()); ++i) values << X("string(" + Para(i) + "/" + relative + ")");
    return values.join(',');
  }
  QString Picture(const QString& name) {
    return WriteFile("in/" + name, zvtest::EncodePicture(zvtest::QuarterPicture(64, 48), "jpeg"));
  }
  static TZvNewTopicSpec Colours(const QString& name, int paragIndex) {
    TZvNewTopicSpec s;
    s.TemplateName = name;
    s.Parallax = true;
    s.ParagIndex = paragIndex;
    s.Colors = {"#000001", "#000002", "#000003", "#000004", "#000005"};
    return s;
  }
  TZvStartingContentResult FResult;
  QString FUid;
};

} // namespace

TEST_F(StartingContent, ParagraphCountAndPictures) {
  const QStringList pics{Picture("a.jpg"), Picture("b.jpg"), Picture("c.jpg"), Picture("d.jpg")};
  const struct {
    const char* name;
    int paragIndex, pictures;
    const char* perParagraph;  // pictures of each body paragraph
  } cases[] = {
      {"", 0, 3, "1,1,1"},             // "1" paragraph with 3 pictures: one each
      {"", 4, 3, "1,1,1,0,0"},         // "5" with 3: the last two with text only
      {"", 2, 0, "0,0,0"},             // no picture chosen, no picture set
      {"Slider", 0, 4, "4,0,0,0"},     // a slider gathers them in paragraph 0
      {"Photo", 1, 0, "1,1"},          // photos take the samples
  };
  for (const auto& c : cases) {
    TZvNewTopicSpec s;
    s.TemplateName = c.name;
    s.ParagIndex = c.paragIndex;
    s.PagePictures = pics.mid(0, c.pictures);
    Build(s);
    EXPECT_TRUE(FResult.ContentMade);
    QStringList counts;
    for (int i = 0; i < Count(Body()); ++i) counts << QString::number(Count(Para(i) + "/picture/piclist/pic"));
    EXPECT_EQ(counts.join(','), QString(c.perParagraph)) << c.name << " " << c.paragIndex;
    EXPECT_EQ(Each("design/cssparastyle"), QStringList(counts.size(), "zv-parallax").join(','));
  }
}

TEST_F(StartingContent, CommentModeFollowsTheParagraphCount) {
  for (const auto& [index, mode] : {std::pair{0, "allparas"}, {1, "allitems"}, {2, "allparas"}}) {
    TZvNewTopicSpec s;
    s.TemplateName = "Comments";
    s.ParagIndex = index;
    Build(s);
    EXPECT_EQ(X("string(//topic[@uid='" + FUid + "']/iserv/blog/mode)"), QString(mode)) << index;
    EXPECT_EQ(X("string(//topic[@uid='" + FUid + "']/iserv/blog/enabled)"), "1");
  }
}

TEST_F(StartingContent, ParallaxColoursAndGradients) {
  TZvNewTopicSpec s = Colours("Parallax", 4);
  s.Gradient = true;
  Build(s);
  EXPECT_EQ(Each("design/bkg/color"), "#000001,#000002,#000003,#000004,#000005");
  EXPECT_EQ(Each("design/bkg/color2"), "#000002,#000003,#000004,#000005,#000001");
  EXPECT_EQ(Each("design/fullheight"), "1,1,1,1,1");
  // Links end all but the last two paragraphs.
  EXPECT_EQ(Count(Body() + "/text[contains(., '/?topic-p')]"), 3);
  EXPECT_EQ(X("string(//topic[@uid='" + FUid + "']/general/localmenu/fixed)"), "1");

  Build(Colours("Parallax", 0));
  EXPECT_EQ(Each("design/bkg/color2"), "");
  s = Colours("Parallax", 0);
  s.Gradient = true;
  Build(s);
  EXPECT_EQ(Each("design/bkg/color2"), "#FFFFFF");

  // Six background pictures beside colours: the sixth paragraph keeps colour 5.
  s = Colours("Parallax", 0);
  for (int i = 0; i < 6; ++i) s.BkgPictures << Picture(QString("bk%1.jpg").arg(i));
  Build(s);
  EXPECT_EQ(Each("design/bkg/color"), "#000001,#000002,#000003,#000004,#000005,#000005");
}

TEST_F(StartingContent, ParallaxPictureSamples) {
  // Four pictures with the count "5": the fifth paragraph takes the fifth sample.
  TZvNewTopicSpec s = Colours("Parallax", 4);
  s.Bkg = TZvParallaxBkg::Picture;
  for (int i = 0; i < 4; ++i) s.BkgPictures << Picture(QString("p%1.jpg").arg(i));
  Build(s);
  ASSERT_EQ(Count(Body()), 5);
  EXPECT_EQ(Count(Body() + "/design/bkg/muid"), 5);
  const QString muid = X("string(" + Para(4) + "/design/bkg/muid)");
  EXPECT_TRUE(FLib->GetMediaSrcFile(muid).contains("texture5")) << FLib->GetMediaSrcFile(muid).toStdString();
  EXPECT_EQ(X("string(" + Para(4) + "/design/darktext)"), "0");
}

TEST_F(StartingContent, ParallaxVideoWithItsStill) {
  zvtest::NeedPeer("ffmpeg");
  const QString video = PathOf("in/clip.mp4");
  QDir().mkpath(PathOf("in"));
  ASSERT_EQ(zvtest::RunTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "color=c=blue:s=32x24:d=1", "-pix_fmt",
                                       "yuv420p", video}),
            0);
  TZvNewTopicSpec s = Colours("Parallax", 0);
  s.Bkg = TZvParallaxBkg::Video;
  s.BkgVideoIndex = 1;
  s.BkgVideoFile = video;
  s.BkgVideoStill = Picture("clip.jpg");
  Build(s);
  EXPECT_NE(X("string(" + Para(0) + "/design/bkg/muid_mp4)"), "");
  EXPECT_NE(X("string(" + Para(0) + "/design/bkg/muid)"), "");
  EXPECT_EQ(X("string(" + Para(0) + "/design/bkg/mp4_size)"), QString::number(QFileInfo(video).size()));
  EXPECT_EQ(X("string(" + Para(0) + "/design/fullheight)"), "1");
  // The library keeps copies: the caller's video and still are left as they were.
  EXPECT_TRUE(QFileInfo::exists(video));
  EXPECT_TRUE(QFileInfo::exists(s.BkgVideoStill));
}

TEST_F(StartingContent, Parallax5AlternatesBackgroundAndText) {
  Build(Colours("Parallax_5", 2));
  ASSERT_EQ(Count(Body()), 5);
  // Background paragraphs 0, 2, 1 as the exchanges leave them, text paragraphs between.
  EXPECT_EQ(Each("design/bkg/color"), "#000001,,#000003,,#000002");
  EXPECT_EQ(Each("title"), "Paragraph 1,Paragraph,Paragraph 2,Paragraph,Paragraph 3");
  EXPECT_EQ(Each("design/fullheight"), "1,,,,");
  EXPECT_TRUE(X("string(" + Para(1) + "/text)").endsWith("in placerat turpis elit sed eros."));
  EXPECT_EQ(X("string(//topic[@uid='" + FUid + "']/general/localmenu/bkgcolor)"), "#FFFFFF");
}

TEST_F(StartingContent, SiteGateButtons) {
  // The home page: the first page of the menu that is not the gate.
  const auto home = [&]() -> QString {
    return "TOPIC_UID_" + FSite->GetHomePage()->GetTopicUID();
  };
  const struct {
    const char* name;
    bool agreement, exit;
    int paragraphs;
    const char* widths;
  } cases[] = {
      {"Site agreement", false, false, 2, ",12"},
      {"Site agreement", false, true, 3, ",3,3"},
      {"Site agreement_2", true, true, 4, ",12,3,3"},
  };
  for (const auto& c : cases) {
    FSite->SetSiteIntroPageUID(QString());
    TZvNewTopicSpec s;
    s.Choice = TZvTopicChoice::Intro;
    s.TemplateName = c.name;
    s.IntroAgreement = c.agreement;
    s.IntroExitLink = c.exit;
    s.ExitAddress = "https://example.org/";
    Build(s);
    EXPECT_EQ(Count(Body()), c.paragraphs) << c.name;
    EXPECT_EQ(Each("design/width"), QString(c.widths)) << c.name;
    EXPECT_EQ(Count(Body() + "/text[contains(., 'href=\"" + home() + "\"')]"), 1) << c.name;
    EXPECT_EQ(Count(Body() + "/text[contains(., 'https://example.org/')]"), c.exit ? 1 : 0) << c.name;
    EXPECT_EQ(Count(Body() + "/text[contains(., '%ZV-SITE-AGREEMENT%')]"), c.agreement ? 1 : 0) << c.name;
    EXPECT_EQ(FSite->GetSiteIntroPageUID(), FUid);
    EXPECT_EQ(X("string(//topic[@uid='" + FUid + "']/general/nonav)"), "1");
  }

  // "Site access": one paragraph holding the buttons.
  FSite->SetSiteIntroPageUID(QString());
  TZvNewTopicSpec s;
  s.Choice = TZvTopicChoice::Intro;
  s.TemplateName = "Site access";
  Build(s);
  ASSERT_EQ(Count(Body()), 1);
  EXPECT_EQ(Count(Body() + "/text[contains(., '" + home() + "')]"), 1);
  EXPECT_EQ(Count(Body() + "/text[contains(., 'btn\" href')]"), 0);  // no exit button
  EXPECT_EQ(X("string(" + Para(0) + "/design/fullheight)"), "1");
}

TEST_F(StartingContent, LinksPanelsAndObjects) {
  TZvNewTopicSpec s;
  s.ParagIndex = 1;
  s.ParagLinks = true;
  s.PanelCount = 2;
  s.PanelLinks = true;
  Build(s);
  EXPECT_EQ(Count(Body() + "/text[contains(., '" + SampleLinkBase() + "/?topic-p1\"')]"), 1);
  const QString panels = "//topic[@uid='" + FUid + "']//brickval[design/position='panel']";
  EXPECT_EQ(Count(panels), 2);
  EXPECT_EQ(Count(panels + "/text[contains(., '/?topic-s2\"')]"), 1);
  EXPECT_EQ(Each("title"), "Paragraph 1,Paragraph 2");

  // A poll: its choices numbered, empty lines skipped, the site's poll service on.
  s = TZvNewTopicSpec();
  s.TemplateName = "Poll";
  s.Objects.PollTitle = "Vote";
  s.Objects.PollChoices = {"Yes", "", "No"};
  Build(s);
  EXPECT_TRUE(FResult.PollAdded);
  const QString id = X("string(" + Para(0) + "/poll/uid)");
  EXPECT_EQ(X("string(//iserv/polls/poll[@id='" + id + "']/choices)"), "##1##Yes{CRLF}##2##No{CRLF}");
  EXPECT_TRUE(FSite->GetUseISPoll());
}

} // namespace test_uzvStartingContent
