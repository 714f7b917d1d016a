// The slider: slide records in several languages, moves and deletions, options with their
// preview scripts, and the carousel markup of the pages.
#include "zvQtPrinters.h"
#include "zvThemeTestSupport.h"
#include "uzvMediaLib.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace test_uzvThemeSlider {

using zvtest::WriteBytes;

// Writes slide records straight into the "slider" section of the theme's HtmlIni and checks what
// the theme reads back, rewrites, sends to a bound view as scripts, or renders as carousel HTML. A
// record is one string: picture file, "@/@", title, "@*@", text, then optionally kTopic with a
// topic id and kLink with an anchor. Slides count from 1 under the keys "slide1", "slide2" and so
// on, and a language suffix such as "-fr" names a translated record. SliderTest works on records
// and options, and CarouselTest builds on it for the markup. Setters are checked through the raw
// string, so the exact order of the parts matters.
const QString kTopic = QString(3, QChar(0xB2));
const QString kLink = QString(3, QChar(0xB0));
const QString kBreak = QString(2, QChar(0xA4)) + "CR" + QString(2, QChar(0xA4));

// Opens a site per test and gives short access to the "slider" section, past the theme's own
// getters and setters. That lets a test set up records the setters would not write and see exactly
// what was stored.
class SliderTest : public zvtest::ThemeTest {
protected:
  // The link resolver and the media library factory are set through free functions, not on the
  // fixture, so one left in place would act on the tests that run afterwards.
  void TearDown() override {
    SetThemeLinkResolver({});
    zvtest::ThemeTest::TearDown();
    SetSiteMediaLibFactory({});
  }
  // A site in English with French and German as further languages.
  TZvTheme& OpenMultiLingual() {
    // The site file has to exist before OpenSite("ml") reads the folder; the languages come from
    // its <multilingual> element.
    WriteBytes(PathOf("sites/ml/site14.xml"),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<site><general><zvversion>" + ZvVersionString().toUtf8() +
                   "</zvversion></general><multilingual><languages><fr/><de/></languages></multilingual></site>\n");
    return OpenSite("ml");
  }
  // Also used for options such as "PageMode", which live in the same section as the records.
  void Slide(TZvTheme& theme, const QString& key, const QString& value) {
    theme.HtmlIni()->WriteString("slider", key, value);
  }
  QString Raw(TZvTheme& theme, const QString& key) { return theme.HtmlIni()->ReadString("slider", key, "<none>"); }
  // A failed ASSERT in a helper leaves just the helper, not the calling test, so the test would go
  // on without its picture.
  void Png(const QString& file, int w, int h) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(file, "PNG"));
  }
};

TEST_F(SliderTest, RecordPartsReadBackAndLinksFindTheirSlide) {
  TZvTheme& theme = OpenSite();
  // The link carries a fragment, "#part", and a second attribute, so finding topic t9 in it has to
  // work on the id within the href and not on the whole attribute.
  Slide(theme, "slide1", "a.jpg@/@Title@*@Line 1" + kBreak + "Line 2" + kTopic + "t1" + kLink +
                             "<a href=\"TOPIC_UID_t9#part\" target=\"_self\">x</a>");
  Slide(theme, "slide2", "b.jpg@/@Second@*@" + kTopic + kTopic + "t2");
  EXPECT_EQ(theme.GetSlideFile(1), "a.jpg");
  EXPECT_EQ(theme.GetSlideTitle(1), "Title");
  EXPECT_EQ(theme.GetSlideText(1), "Line 1\r\nLine 2");
  EXPECT_EQ(theme.GetSlideTopic(1), "t1");
  EXPECT_EQ(theme.GetSlideLink(1), "<a href=\"TOPIC_UID_t9#part\" target=\"_self\">x</a>");
  // HasSlideLink gives the number of the slide whose link points to the topic, or -1. Slide 1 is
  // assigned to topic t1 but links to t9, so t1 is not found: an assignment does not count as a
  // link.
  EXPECT_EQ(theme.HasSlideLink("t9"), 1);
  EXPECT_EQ(theme.HasSlideLink("t1"), -1);
  // A repeated topic marker reads as one; a new link leaves exactly one marker.
  EXPECT_EQ(theme.GetSlideTopic(2), "t2");
  // The text ends at the first marker, so a record that goes straight from "@*@" to kTopic has an
  // empty text.
  EXPECT_EQ(theme.GetSlideText(2), "");
  theme.SetSlideLink(2, "<a href=\"TOPIC_UID_t1\">y</a>");
  EXPECT_EQ(Raw(theme, "slide2"), "b.jpg@/@Second@*@" + kTopic + "t2" + kLink + "<a href=\"TOPIC_UID_t1\">y</a>");
  EXPECT_EQ(theme.HasSlideLink("t1"), 2);
  // Text and topic keep the other parts.
  theme.SetSlideText(1, "New\r\ntext");
  EXPECT_EQ(theme.GetSlideText(1), "New\r\ntext");
  EXPECT_EQ(theme.GetSlideTopic(1), "t1");
  EXPECT_EQ(theme.HasSlideLink("t9"), 1);
  // An empty topic takes its marker out as well: kLink now follows the text directly.
  theme.SetSlideTopic(1, "");
  EXPECT_EQ(Raw(theme, "slide1"), "a.jpg@/@Title@*@New" + kBreak + "text" + kLink +
                                      "<a href=\"TOPIC_UID_t9#part\" target=\"_self\">x</a>");
  // No marker and nothing to set: nothing is written.
  Slide(theme, "slide3", "c.jpg@/@C@*@");
  // Clears the flag, so that the check below sees the two setters alone.
  theme.WriteModified(false);
  theme.SetSlideTopic(3, "");
  theme.SetSlideLink(3, "");
  EXPECT_EQ(Raw(theme, "slide3"), "c.jpg@/@C@*@");
  EXPECT_FALSE(theme.Modified());
  // A record without text marker has an empty title; slide 0 is nothing.
  Slide(theme, "slide4", "d.jpg@/@Only title");
  // Without "@*@" the words after "@/@" are not taken for a title, yet the file name still reads:
  // d.jpg is in the list below.
  EXPECT_EQ(theme.GetSlideTitle(4), "");
  EXPECT_EQ(theme.GetSlideTitle(0), "");
  QStringList files;
  theme.GetSlideList(files, false);
  EXPECT_EQ(files, QStringList({"a.jpg", "b.jpg", "c.jpg", "d.jpg"}));
}

TEST_F(SliderTest, AnotherLanguageReadsTheMainRecordUntilItHasItsOwn) {
  TZvTheme& theme = OpenMultiLingual();
  Slide(theme, "slide1", "a.jpg@/@Main@*@Main text" + kTopic + "t1");
  Slide(theme, "slide2", "b.jpg@/@Two@*@");
  Slide(theme, "slide2-fr", "b.jpg@/@Deux@*@Texte" + kTopic + "t2" + kLink + "<a href=\"u\">l</a>");
  // The suffix is put behind the record's key, so slide 1 is now looked up as "slide1-fr" first
  // and, as that is missing, as "slide1".
  FSite->FML_LangISO639Ext = "-fr";
  EXPECT_EQ(theme.GetSlideTitle(1), "Main");
  EXPECT_EQ(theme.GetSlideText(1), "Main text");
  // The first change in a language creates its record from the main one: text and topic are
  // copied, the title is replaced, and the main record keeps its own title.
  theme.SetSlideTitle(1, "Principal");
  EXPECT_EQ(Raw(theme, "slide1-fr"), "a.jpg@/@Principal@*@Main text" + kTopic + "t1");
  EXPECT_EQ(Raw(theme, "slide1"), "a.jpg@/@Main@*@Main text" + kTopic + "t1");
  // Here the French record exists, so its own text, topic and link are kept and nothing comes from
  // the main record, whose text is empty.
  theme.SetSlideTitle(2, "Second");
  EXPECT_EQ(Raw(theme, "slide2-fr"), "b.jpg@/@Second@*@Texte" + kTopic + "t2" + kLink + "<a href=\"u\">l</a>");
  // Only main-language records are listed.
  QStringList raw;
  theme.GetSlideList(raw, true);
  // The section now holds four records, slide1 and slide2 with a "-fr" twin each, and two of them
  // count.
  EXPECT_EQ(raw.size(), 2);
  FSite->FML_LangISO639Ext.clear();
  EXPECT_EQ(theme.GetSlideTitle(1), "Main");
}

TEST_F(SliderTest, MovesAndDeletionsShiftEveryLanguage) {
  TZvTheme& theme = OpenMultiLingual();
  for (int n = 1; n <= 3; ++n) {
    Slide(theme, QString("slide%1").arg(n), QString("s%1.jpg@/@E%1@*@").arg(n));
    Slide(theme, QString("slide%1-fr").arg(n), QString("s%1.jpg@/@F%1@*@").arg(n));
  }
  // German has a record for slide 1 alone, so the moves below also have to carry gaps along.
  Slide(theme, "slide1-de", "s1.jpg@/@D1@*@");
  zvtest::RecordingView view;
  theme.BindView(&view);
  theme.WriteModified(false);

  // Slide 3 goes to the front and the ones between move up by one: s1, s2, s3 becomes s3, s1, s2.
  // French has to follow in the same order, or its titles would end up on other pictures.
  theme.ChangeSlidePos(3, 1);
  EXPECT_TRUE(theme.Modified());
  EXPECT_EQ(Raw(theme, "slide1"), "s3.jpg@/@E3@*@");
  EXPECT_EQ(Raw(theme, "slide2"), "s1.jpg@/@E1@*@");
  EXPECT_EQ(Raw(theme, "slide3"), "s2.jpg@/@E2@*@");
  EXPECT_EQ(Raw(theme, "slide1-fr"), "s3.jpg@/@F3@*@");
  EXPECT_EQ(Raw(theme, "slide3-fr"), "s2.jpg@/@F2@*@");
  // A missing record moves as an empty one, which reads as the main record.
  EXPECT_EQ(Raw(theme, "slide1-de"), "");
  EXPECT_EQ(Raw(theme, "slide2-de"), "s1.jpg@/@D1@*@");
  FSite->FML_LangISO639Ext = "-de";
  // The German record of slide 1 is now empty, so the main title E3 shows, while D1 has travelled
  // with its picture to place 2.
  EXPECT_EQ(theme.GetSlideTitle(1), "E3");
  EXPECT_EQ(theme.GetSlideTitle(2), "D1");
  FSite->FML_LangISO639Ext.clear();

  theme.ChangeSlidePos(1, 3); // and back
  EXPECT_EQ(Raw(theme, "slide1"), "s1.jpg@/@E1@*@");
  EXPECT_EQ(Raw(theme, "slide3-fr"), "s3.jpg@/@F3@*@");
  // A move onto itself and a move from place 0 do nothing. They send no script either, as the
  // count of scripts further down shows.
  theme.ChangeSlidePos(2, 2);
  theme.ChangeSlidePos(0, 2);
  EXPECT_EQ(Raw(theme, "slide2"), "s2.jpg@/@E2@*@");

  // The later slides move down by one, in the other languages too. Places up to 50 are written as
  // empty rather than removed, so slide50 reads "" while slide51 was never touched. GetMaxSlides
  // does not count the empty records.
  theme.DelSlide(2);
  EXPECT_EQ(Raw(theme, "slide1"), "s1.jpg@/@E1@*@");
  EXPECT_EQ(Raw(theme, "slide2"), "s3.jpg@/@E3@*@");
  EXPECT_EQ(Raw(theme, "slide2-fr"), "s3.jpg@/@F3@*@");
  EXPECT_EQ(Raw(theme, "slide3"), "");
  EXPECT_EQ(Raw(theme, "slide50"), "");
  EXPECT_EQ(Raw(theme, "slide50-de"), "");
  EXPECT_EQ(Raw(theme, "slide51"), "<none>");
  EXPECT_EQ(theme.GetMaxSlides(), 2);
  // One script for each of the two real moves and one for the deletion. A move to a lower place
  // inserts before its target, a move to a higher one after it.
  ASSERT_EQ(view.Scripts.size(), 3);
  EXPECT_TRUE(view.Scripts[0].contains("insertBefore")) << view.Scripts[0].toStdString();
  EXPECT_TRUE(view.Scripts[1].contains("insertAfter"));
  // The page counts from 0, so slide 2 is ":eq(1)".
  EXPECT_TRUE(view.Scripts[2].contains(":eq(1)"));
  // The view is a local variable, so it is unbound before it goes out of scope.
  theme.BindView(nullptr);
}

TEST_F(SliderTest, AddingASlideCopiesThePictureAtTheSizeOfTheFirst) {
  TZvTheme& theme = OpenSite();
  QTemporaryDir src;
  Png(src.filePath("First pic.png"), 40, 20);
  Png(src.filePath("second.png"), 10, 10);
  int cropX = 0, cropY = 0;
  // Stands in for the picture editor: it notes the size asked for and copies the file unchanged.
  // The first slide therefore stays 40 by 20, although 940 by 350 was asked for.
  SetThemePictureCropper([&](const QString& s, const QString& d, int cx, int cy) {
    cropX = cx;
    cropY = cy;
    return QFile::copy(s, d);
  });
  zvtest::RecordingView view;
  theme.BindView(&view);
  theme.GetStyle("#page", "max-width", ""); // unset: 940 wide
  const QString first = theme.AddSlide(1, src.filePath("First pic.png"), "A \"quoted\" title", "One\r\nTwo");
  ASSERT_FALSE(first.isEmpty());
  EXPECT_EQ(cropX, 940);
  EXPECT_EQ(cropY, 350);
  // The name AddSlide returns is relative to the work folder and is the same one that goes into
  // the record.
  EXPECT_TRUE(QFileInfo::exists(WorkDir() + first));
  // The title is stored with plain quotes; they are escaped on the way into the preview script, as
  // checked below.
  EXPECT_EQ(Raw(theme, "slide1"), first + "@/@A \"quoted\" title@*@One" + kBreak + "Two");
  const QString second = theme.AddSlide(2, src.filePath("second.png"), "", "");
  // The second slide takes the real size of the first picture, 40 by 20, and not the page width
  // again, so that all slides match.
  EXPECT_EQ(cropX, 40);
  EXPECT_EQ(cropY, 20);
  EXPECT_EQ(theme.GetSlideFile(2), second);
  // A missing source picture and a slide number below 1 both give an empty name.
  EXPECT_TRUE(theme.AddSlide(3, src.filePath("missing.png"), "", "").isEmpty());
  EXPECT_TRUE(theme.AddSlide(0, src.filePath("second.png"), "", "").isEmpty());
  // The editor cancelled: nothing changes.
  SetThemePictureCropper([](const QString&, const QString&, int, int) { return false; });
  EXPECT_TRUE(theme.SetSlideFile(2, src.filePath("First pic.png")).isEmpty());
  EXPECT_EQ(theme.GetSlideFile(2), second);
  const QString appended = view.Scripts.filter("append(").value(0);
  EXPECT_TRUE(appended.contains("A &quot;quoted&quot; title")) << appended.toStdString();
  theme.BindView(nullptr);
}

TEST_F(SliderTest, OptionsReadTheirDefaultsAndMarkTheTheme) {
  TZvTheme& theme = OpenSite();
  EXPECT_TRUE(theme.GetSliderShowCaptions());
  EXPECT_TRUE(theme.GetSliderHideCaptionsOnPhones());
  EXPECT_FALSE(theme.GetSliderHideOnPhones());
  EXPECT_TRUE(theme.GetSliderShowNavButtons());
  EXPECT_TRUE(theme.GetSliderShowIndicators());
  EXPECT_FALSE(theme.GetSliderCenterCaptions());
  EXPECT_EQ(theme.GetSliderTransition(), "");
  EXPECT_EQ(theme.GetSliderZoomEffect(), "zoom-out");
  EXPECT_EQ(theme.GetSliderPageMode(), 0);
  EXPECT_EQ(theme.GetSliderInterval(), 5000);
  // The older key HomePageOnly counts while PageMode is missing: "0" reads as mode 1. Once
  // PageMode is written it wins, though HomePageOnly is still there.
  Slide(theme, "HomePageOnly", "0");
  EXPECT_EQ(theme.GetSliderPageMode(), 1);
  Slide(theme, "PageMode", "2");
  EXPECT_EQ(theme.GetSliderPageMode(), 2);

  theme.WriteModified(false);
  theme.SetSliderInterval(3000);
  EXPECT_TRUE(theme.Modified());
  EXPECT_EQ(Raw(theme, "Interval"), "3000");
  // With a transition set, the zoom effect reads as empty without a key of its own; its default
  // "zoom-out" belongs to the plain slide. This is why setting "" next changes nothing.
  theme.SetSliderTransition("fade");
  EXPECT_EQ(theme.GetSliderZoomEffect(), "");
  theme.WriteModified(false);
  theme.SetSliderZoomEffect(""); // same as what reads: nothing written
  EXPECT_FALSE(theme.Modified());
  EXPECT_EQ(Raw(theme, "ZoomEffect"), "<none>");
  theme.SetSliderShowCaptions(false);
  EXPECT_EQ(Raw(theme, "ShowCaptions"), "0");
}

TEST_F(SliderTest, EveryPreviewScriptIsValidJavaScript) {
  TZvTheme& theme = OpenSite();
  QTemporaryDir src;
  Png(src.filePath("p.png"), 30, 20);
  zvtest::RecordingView view;
  theme.BindView(&view);
  // Both quotes, a backslash, a line break and a template placeholder: put unescaped into a
  // script, these would end or break a string literal.
  const QString hostile = "a\"b'c</script>\\d\r\ne`${x}`";
  theme.AddSlide(1, src.filePath("p.png"), hostile, hostile);
  theme.AddSlide(2, src.filePath("p.png"), "x", "y");
  theme.SetSlideTitle(1, hostile);
  theme.SetSlideText(1, hostile);
  theme.ChangeSlidePos(2, 1);
  theme.ChangeSlidePos(1, 2);
  theme.DelSlide(2);
  for (bool b : {true, false}) {
    theme.SetSliderShowCaptions(b);
    theme.SetSliderHideCaptionsOnPhones(b);
    theme.SetSliderHideOnPhones(b);
    theme.SetSliderShowNavButtons(b);
    theme.SetSliderShowIndicators(b);
    theme.SetSliderCenterCaptions(b);
  }
  theme.SetSliderTransition("fade");
  theme.SetSliderTransition("");
  QString script;
  // DelSlide left one slide. A second one is needed because publishing a single slide gives an
  // empty script, which the loop below would reject.
  Slide(theme, "slide2", "q.png@/@T@*@");
  for (const char* mode : {"design", "preview", "publish"}) {
    theme.GetCarouselHtml(mode, script, "", false);
    ASSERT_FALSE(script.isEmpty()) << mode;
    view.Scripts << script;
  }
  // A lower bound, so that the syntax check cannot pass merely because few scripts were sent.
  ASSERT_GE(view.Scripts.size(), 20);
  QString all;
  // Wrapped in a function of its own, a script cannot clash with the names another one declares.
  for (const QString& s : view.Scripts) all += "(function(){" + PreviewPrepareScript(s) + "});\n";
  QTemporaryDir dir;
  const QString file = dir.filePath("slider.js");
  WriteBytes(file, all.toUtf8());
  QString output;
  // With --check node parses the file without running it, so neither jQuery nor a page is needed.
  EXPECT_EQ(zvtest::RunTool("node", {"--check", file}, &output), 0) << output.toStdString();
  theme.BindView(nullptr);
}

// Html() leaves the start script of the latest call in FScript, so a test has to check the script
// before it renders again.
class CarouselTest : public SliderTest {
protected:
  QString Html(TZvTheme& theme, const QString& mode, const QString& uid = "", bool onlyLinked = false) {
    return theme.GetCarouselHtml(mode, FScript, uid, onlyLinked);
  }
  QString FScript;
};

const QString kOpen = "<div id=\"main-carousel\" class=\"carousel slide\">";
const QString kLi0 = "<li data-target=\"#main-carousel\" data-slide-to=\"0\" class=\"active\"><!----></li>";
const QString kLi1 = "<li data-target=\"#main-carousel\" data-slide-to=\"1\"><!----></li>";
const QString kLi2 = "<li data-target=\"#main-carousel\" data-slide-to=\"2\"><!----></li>";
const QString kControls = "<a class=\"carousel-control left\" href=\"#main-carousel\" data-slide=\"prev\">&lsaquo;</a>"
                          "<a class=\"carousel-control right\" href=\"#main-carousel\" data-slide=\"next\">&rsaquo;</a>";
// Swiping right goes back and swiping left goes on. Published pages with several slides get this
// part.
const QString kSwipe = "$(\"#main-carousel\").swiperight(function(){$(\"#main-carousel\").carousel('prev');});"
                       "$(\"#main-carousel\").swipeleft(function(){$(\"#main-carousel\").carousel('next');});";

TEST_F(CarouselTest, NoSlideGivesNothing) {
  TZvTheme& theme = OpenSite();
  // Text from an earlier call must not survive: the script is emptied even when there is nothing
  // to show.
  FScript = "stale";
  EXPECT_EQ(Html(theme, "publish"), "");
  EXPECT_EQ(FScript, "");
}

TEST_F(CarouselTest, ASingleSlideIsAStillPictureOutsideTheEditor) {
  TZvTheme& theme = OpenSite();
  // Title and text hold &, <, > and a quote to show that they are escaped in the caption and in
  // the alt attribute alike.
  Slide(theme, "slide1", "a.jpg@/@A & <B>@*@x\"y");
  EXPECT_EQ(Html(theme, "publish"),
            kOpen + "<ol class=\"carousel-indicators\">" + kLi0 + "</ol><div class=\"carousel-inner\">"
                "<div class=\"active item\"><img src=\"_frame/a.jpg\" alt=\"A &amp; &lt;B&gt;\">"
                "<div class=\"carousel-caption hidden-phone\"><h4>A &amp; &lt;B&gt;</h4><p>x&quot;y</p></div></div>"
                "</div></div>");
  EXPECT_EQ(FScript, "");
  // The editor gets the controls and a script that hides what one slide does not need.
  const QString design = Html(theme, "design");
  EXPECT_TRUE(design.contains(kControls));
  // The start item: a slightly enlarged, faint copy of the first picture from which the carousel
  // moves on at once. The script removes it after 700 ms.
  EXPECT_TRUE(design.contains("id=\"initcitem\" style=\"opacity:0.3;transform:scale(1.1);\""));
  EXPECT_EQ(FScript, "$(\"#main-carousel\").carousel({interval:5000});"
                     "$(\"#main-carousel\").carousel(\"next\");setTimeout(()=>{$(\"#initcitem\").remove();},700);"
                     "$(\"#main-carousel .carousel-control\").hide();"
                     "$(\"#main-carousel .carousel-indicators\").hide();");
}

TEST_F(CarouselTest, SeveralSlidesZoomInAndSwipe) {
  TZvTheme& theme = OpenSite();
  Slide(theme, "slide1", "a.jpg@/@First@*@Line");
  // Neither title nor text, so this slide gets no caption element at all when published.
  Slide(theme, "slide2", "b.png@/@@*@");
  Slide(theme, "ShowIndicators", "0");
  Slide(theme, "CenterCaptions", "1");
  Slide(theme, "Interval", "4000");
  const QString img = "<img src=\"_frame/a.jpg\" alt=\"First\">";
  // The first picture appears twice: once as the active start item without a caption, then as a
  // normal item. None of the real slides is active at first, because the script's "next" brings in
  // slide 1.
  EXPECT_EQ(Html(theme, "publish"),
            kOpen + "<div class=\"carousel-inner\">"
                "<div class=\"active item\" id=\"initcitem\" style=\"opacity:0.3;transform:scale(1.1);\">" + img +
                "</div><div class=\"item\">" + img +
                "<div class=\"carousel-caption hidden-phone txt-center\"><h4>First</h4><p>Line</p></div></div>"
                "<div class=\"item\"><img src=\"_frame/b.png\" alt=\"\"></div></div>" + kControls + "</div>");
  EXPECT_EQ(FScript, "$(\"#main-carousel\").carousel({interval:4000});"
                     "$(\"#main-carousel\").carousel(\"next\");setTimeout(()=>{$(\"#initcitem\").remove();},700);" +
                         kSwipe);
  // Another zoom effect starts at scale 1; the preview has no swipe.
  Slide(theme, "ZoomEffect", "zoom-in");
  EXPECT_TRUE(Html(theme, "preview").contains("transform:scale(1);"));
  EXPECT_FALSE(FScript.contains("swipe"));
}

TEST_F(CarouselTest, FadeHasNoStartingZoomAndHidesOnPhones) {
  TZvTheme& theme = OpenSite();
  Slide(theme, "slide1", "a.jpg@/@@*@");
  Slide(theme, "slide2", "b.jpg@/@@*@");
  Slide(theme, "Transition", "fade");
  Slide(theme, "HideOnPhones", "1");
  Slide(theme, "HideCaptionsOnPhones", "0");
  const QString html = Html(theme, "publish");
  EXPECT_TRUE(html.startsWith("<div id=\"main-carousel\" class=\"carousel slide hidden-phone\"><ol"));
  EXPECT_TRUE(html.contains("<div class=\"carousel-inner fade-trans\"><div class=\"active item\"><img src=\"_frame/a.jpg\""));
  // Without a start item the first real slide is the active one, and the script has no "next" to
  // skip it.
  EXPECT_FALSE(html.contains("initcitem"));
  EXPECT_EQ(FScript, "$(\"#main-carousel\").carousel({interval:5000});" + kSwipe);
  // The editor always shows a caption to edit.
  EXPECT_TRUE(Html(theme, "design").contains("<div class=\"carousel-caption\"><h4></h4><p></p></div>"));
}

TEST_F(CarouselTest, WebPTwinsOfTheOutputFolderGetAPictureElement) {
  TZvTheme& theme = OpenSite();
  Slide(theme, "slide1", "a.jpg@/@T@*@");
  Slide(theme, "slide2", "b.png@/@@*@");
  // An empty value differs from a missing key, which would read as "zoom-out". It drops the start
  // item, so the first slide itself is the active item looked for below.
  Slide(theme, "ZoomEffect", "");
  // The content is no real picture: for the markup it is enough that the file exists in the output
  // folder.
  WriteBytes(OutDir() + "a.webp", "webp");
  WriteBytes(OutDir() + "b.webp", "webp");
  FSite->SetUseWebP(false);
  EXPECT_FALSE(Html(theme, "publish").contains("<picture>"));
  FSite->SetUseWebP(true);
  const QString html = Html(theme, "publish");
  EXPECT_TRUE(html.contains("<div class=\"active item\"><picture><source type=\"image/webp\" srcset=\"_frame/a.webp\">"
                            "<source type=\"image/jpeg\" srcset=\"_frame/a.jpg\"><img src=\"_frame/a.jpg\" alt=\"T\">"
                            "</picture>"))
      << html.toStdString();
  // The type of the second source follows the extension of the slide's file, image/png here and
  // image/jpeg for a.jpg.
  EXPECT_TRUE(html.contains("<source type=\"image/png\" srcset=\"_frame/b.png\">"));
  EXPECT_FALSE(Html(theme, "design").contains("<picture>"));
}

TEST_F(CarouselTest, PageModesPickTheSlidesOfAPage) {
  TZvTheme& theme = OpenSite();
  Slide(theme, "slide1", "a.jpg@/@A@*@" + kTopic + "t1");
  Slide(theme, "slide2", "b.jpg@/@B@*@" + kTopic + "t2");
  // The topic is empty but its marker is there, so slide 3 has a link and belongs to no topic.
  Slide(theme, "slide3", "c.jpg@/@C@*@" + kTopic + kLink + "<a href=\"TOPIC_UID_t3\" target=\"_self\">go</a>");
  SetThemeLinkResolver([](TZvSite&, QString& html) { html.replace("TOPIC_UID_t3", "page-3.html"); });
  QString script;
  // Mode 0: the home page only.
  EXPECT_EQ(theme.GetPageCarouselHtml("publish", script, "t3", false, false, "home"), "");
  EXPECT_FALSE(theme.GetPageCarouselHtml("publish", script, "home", true, false, "home").isEmpty());

  // Mode 1: a page a slide links to shows that slide alone, as the active item.
  Slide(theme, "PageMode", "1");
  const QString linked = theme.GetPageCarouselHtml("publish", script, "t3", false, false, "home");
  EXPECT_EQ(linked, kOpen + "<ol class=\"carousel-indicators\">" + kLi0 + kLi1 + kLi2 +
                        "</ol><div class=\"carousel-inner\"><div class=\"active item\"><img src=\"_frame/c.jpg\" "
                        "alt=\"C\"><div class=\"carousel-caption hidden-phone\"><h4>C</h4><p></p></div></div></div></div>");
  // A single item needs no movement, so there is no script.
  EXPECT_EQ(script, "");
  // Other pages get every slide, the linked one wrapped in its resolved link.
  const QString full = theme.GetPageCarouselHtml("publish", script, "t1", false, false, "home");
  EXPECT_TRUE(full.contains("<div class=\"item\"><a href=\"page-3.html\" target=\"_self\"><img src=\"_frame/c.jpg\" "
                            "alt=\"C\"></a>"))
      << full.toStdString();
  EXPECT_TRUE(full.contains("id=\"initcitem\""));
  // The editor keeps the stored link.
  EXPECT_TRUE(theme.GetPageCarouselHtml("design", script, "", true, false, "").contains("href=\"TOPIC_UID_t3\""));

  // Mode 2: the slides assigned to the page's topic; pseudo-pages take the home page's.
  Slide(theme, "PageMode", "2");
  const QString mine = theme.GetPageCarouselHtml("publish", script, "t2", false, false, "t1");
  EXPECT_TRUE(mine.contains("<div class=\"carousel-inner\"><div class=\"active item\"><img src=\"_frame/b.jpg\""));
  EXPECT_FALSE(mine.contains("a.jpg"));
  EXPECT_FALSE(mine.contains("c.jpg"));
  const QString pseudo = theme.GetPageCarouselHtml("publish", script, "", false, true, "t1");
  EXPECT_TRUE(pseudo.contains("_frame/a.jpg"));
  EXPECT_FALSE(pseudo.contains("_frame/b.jpg"));
  // A topic without slides of its own gets no carousel; it does not fall back to the home page's
  // slides.
  EXPECT_EQ(theme.GetPageCarouselHtml("publish", script, "nobody", false, false, "t1"), "");
  // An empty topic on a page that is neither home nor pseudo-page picks nothing out, so all three
  // slides appear.
  const QString all = theme.GetPageCarouselHtml("publish", script, "", false, false, "t1");
  for (const char* file : {"_frame/a.jpg", "_frame/b.jpg", "_frame/c.jpg"}) EXPECT_TRUE(all.contains(file)) << file;
}

TEST_F(SliderTest, SlidePicturesGetWebPTwins) {
  TZvTheme& theme = OpenSite();
  Png(WorkDir() + "a.png", 8, 8);
  Slide(theme, "slide1", "a.png@/@@*@");
  theme.WriteModified(false);
  // The twin is written beside the picture in the work folder, and the theme is marked as
  // modified, which is why the flag was cleared first.
  theme.ConvertSlides2WebP();
  EXPECT_TRUE(QFileInfo::exists(WorkDir() + "a.webp"));
  EXPECT_TRUE(theme.Modified());
}

TEST_F(SliderTest, TheMediaLibrarysWebPBatchConvertsTheSlides) {
  // Comes before OpenSite, so that the site finds a media library; TearDown takes the factory away
  // again.
  RegisterMediaLib();
  TZvTheme& theme = OpenSite();
  ASSERT_NE(FSite->MediaLib(), nullptr);
  Png(WorkDir() + "s.png", 8, 8);
  Slide(theme, "slide1", "s.png@/@@*@");
  FSite->SetUseWebP(true);
  // The test never calls ConvertSlides2WebP itself: the batch has to reach the theme's slides on
  // its own.
  EXPECT_TRUE(FSite->MediaLib()->ConvertAllToWebP());
  EXPECT_TRUE(QFileInfo::exists(WorkDir() + "s.webp"));
}

} // namespace test_uzvThemeSlider
