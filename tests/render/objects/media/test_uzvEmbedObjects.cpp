// Tweets, YouTube, Vimeo, Lottie, TikTok and the PDF viewer: sizes, addresses, the rewriting
// of pasted embed code, the design placeholders and their script.
#include "zvMediaTestSupport.h"

#include "uzvEmbedObjects.h"

namespace test_uzvEmbedObjects {

using zvtest::ObjectTest;
using zvtest::RunNode;

namespace {

// Fixture for the embed tests: Obj stores the fields of one object in a new paragraph, which the
// test then hands to the generator it checks.
class EmbedObjectTest : public ObjectTest {
protected:
  TZvTopic& T() { return *Topic("Parags01"); }
  // Stores each pair as "name.key" and returns the paragraph, not the object's own element,
  // because the generators take the paragraph. A key that is left out is not stored at all, which
  // is not the same as storing an empty value.
  TXMLTag* Obj(const QString& name, std::initializer_list<std::pair<const char*, const char*>> children) {
    TXMLTag* bv = NewPara();
    bv->FindTag(name, true)->SetAttr("used", "yes");
    for (const auto& [k, v] : children) bv->WriteString(name + '.' + k, v);
    return bv;
  }
};

} // namespace

// The name is the first part of the path, with "@" in front; a status number behind it is ignored.
// After "hashtag/" the whole rest is kept, query included, with "#" in front. Another host gives
// an empty name.
TEST_F(EmbedObjectTest, TwitterAccountNames) {
  EXPECT_EQ(TwitterAccountName("https://twitter.com/zarvo"), "@zarvo");
  EXPECT_EQ(TwitterAccountName("https://twitter.com/zarvo/status/12345"), "@zarvo");
  EXPECT_EQ(TwitterAccountName("https://twitter.com/hashtag/webdesign?src=hash"), "#webdesign?src=hash");
  EXPECT_EQ(TwitterAccountName("https://example.com/zarvo"), "");
}

TEST_F(EmbedObjectTest, TweetSizesOutsideDesignPages) {
  EditPass("publish", false);
  // Sizes outside the limits are pulled in: a width of 600 or 1000 becomes 520 and a height of 90
  // becomes 180. A width of 150 and a height of 400 pass unchanged. objW reports the width after
  // this correction.
  const struct {
    const char* width;
    const char* height;
    const char* sizeAttrs;
    const char* objW;
  } cases[] = {
      {"600", "90", "data-width=\"520\" data-height=\"180\" ", "520px"},
      {"1000", "400", "data-width=\"520\" data-height=\"400\" ", "520px"},
      {"150", "180", "data-width=\"150\" data-height=\"180\" ", "150px"},
  };
  for (const auto& c : cases) {
    TXMLTag* bv = Obj("tweets", {{"url", "https://twitter.com/zarvo"}, {"widget_id", "42"}, {"width", c.width}, {"height", c.height}});
    QString objW;
    EXPECT_EQ(BrickVal_GenerateTweets(T(), bv, objW),
              QString("<a class=\"twitter-timeline\" href=\"https://twitter.com/zarvo\" data-theme=\"light\" data-chrome=\"\" "
                      "data-dnt=\"true\" ") + c.sizeAttrs + "data-widget-id=\"42\">Tweets @zarvo</a>");
    EXPECT_EQ(objW, c.objW);
  }
  // One tweet, dark, transparent, limited, no header nor footer.
  TXMLTag* bv = Obj("tweets", {{"url", "https://twitter.com/zarvo/status/99"}, {"dark_theme", "1"}, {"transparent", "1"},
                               {"no_header", "1"}, {"no_footer", "1"}, {"tweetlimit", "3"}});
  QString objW;
  EXPECT_EQ(BrickVal_GenerateTweets(T(), bv, objW),
            "<blockquote class=\"twitter-tweet\" data-theme=\"dark\" data-chrome=\"transparent noheader nofooter\" "
            "data-tweet-limit=\"3\" data-width=\"520\" data-height=\"180\" data-dnt=\"true\"><a "
            "href=\"https://twitter.com/zarvo/status/99\">"
            "Tweet @zarvo</a></blockquote>");
  // Transparent on the light theme: black links.
  bv = Obj("tweets", {{"url", "https://twitter.com/zarvo"}, {"transparent", "1"}});
  EXPECT_TRUE(BrickVal_GenerateTweets(T(), bv, objW).contains("data-theme=\"light\" data-link-color=\"#000000\" data-chrome=\"transparent\" "));
}

TEST_F(EmbedObjectTest, PastedEmbedCodeGetsTheObjectsAttributes) {
  // In pasted code the object's settings replace attributes that are there, as width 300 becomes
  // 400 and the light theme dark, and add those that are not. The height of 90 is kept here,
  // unlike in generated markup, where it is raised to 180. Code without a Twitter element goes out
  // unchanged.
  const struct {
    const char* pass;
    std::initializer_list<std::pair<const char*, const char*>> children;
    const char* html;
  } cases[] = {
      {"publish",
       {{"htmlcode", "<a data-width=\"300\" class=\"twitter-timeline\" data-theme=\"light\" href=\"https://twitter.com/zarvo\">T</a>"
                     "<script src=\"//platform.twitter.com/widgets.js\"></script>"},
        {"width", "400"}, {"height", "90"}, {"dark_theme", "1"}, {"no_header", "1"}, {"transparent", "1"}, {"tweetlimit", "5"}},
       "<a class=\"twitter-timeline\" data-tweet-limit=\"5\" data-width=\"400\" data-height=\"90\" data-theme=\"dark\" "
       "data-chrome=\"noheader transparent noborder\" href=\"https://twitter.com/zarvo\">T</a>"
       "<script src=\"//platform.twitter.com/widgets.js\"></script>"},
      {"preview",
       {{"htmlcode", "<blockquote class=\"twitter-tweet\"><a href=\"x\">y</a></blockquote><script src=\"//p.example/w.js\"></script>"},
        {"width", ""}, {"height", ""}},
       "<blockquote class=\"twitter-tweet\" ><a href=\"x\">y</a></blockquote><script src=\"http://p.example/w.js\"></script>"},
      {"publish", {{"htmlcode", "<div>plain code</div>"}}, "<div>plain code</div>"},
  };
  // The kind of pass matters to the result: a script address that starts with "//" stays so when
  // publishing but gets "http:" in the preview.
  for (const auto& c : cases) {
    EditPass(c.pass, false);
    TXMLTag* bv = Obj("tweets", c.children);
    QString objW;
    EXPECT_EQ(BrickVal_GenerateTweets(T(), bv, objW), c.html);
    // Pasted code reports no width, not even in the first row, where a width of 400 is stored.
    EXPECT_EQ(objW, "");
  }
}

TEST_F(EmbedObjectTest, TweetsOnDesignPagesArePlaceholders) {
  EditPass("design", true);
  // Pasted code with a script is stored on purpose: a design page must show the placeholder all
  // the same and load nothing from outside.
  TXMLTag* bv = Obj("tweets", {{"url", "https://twitter.com/zarvo"}, {"width", ""}, {"height", "300"},
                               {"htmlcode", "<script src=\"https://platform.twitter.com/widgets.js\"></script>"}});
  QString objW;
  const QString html = BrickVal_GenerateTweets(T(), bv, objW);
  EXPECT_EQ(objW, "520px");
  EXPECT_FALSE(html.contains("<script"));
  EXPECT_TRUE(html.contains("max-width:520px;height:300px;max-height:300px;"));
  // 300 - 16 - 12 - 37 (header) - 41 (footer)
  EXPECT_TRUE(html.contains("min-height:194px;max-height:194px;padding:12px;"));
  EXPECT_TRUE(html.contains("Here goes your Twitter widget  @zarvo<br>To run and see this widget, press F12")) << html.toStdString();
  EXPECT_TRUE(html.contains(">Twitter Widget</span>"));
  EXPECT_TRUE(html.contains("cursor:default;\">Tweet @zarvo</div></div></div>"));
  EXPECT_TRUE(html.startsWith("<div style=\"border-radius:5px;background-color:#fff;"));

  bv = Obj("tweets", {{"widget_id", "77"}, {"no_header", "1"}, {"no_footer", "1"}, {"transparent", "1"}, {"dark_theme", "1"}});
  // Still holds 520px from the call above, so it is emptied to make the check below speak of this
  // call alone.
  objW.clear();
  const QString bare = BrickVal_GenerateTweets(T(), bv, objW);
  EXPECT_EQ(objW, "");
  EXPECT_TRUE(bare.startsWith("<div style=\"border-radius:5px;text-overflow:hidden;")) << bare.toStdString();
  // No height is stored, so 180 applies: 180 - 16 - 12 = 152. The 37 and 41 of header and footer
  // are not taken off, as both are switched off.
  EXPECT_TRUE(bare.contains("<div style=\"border-width:1px 1px 1px 1px;border-radius:5px;overflow-y:scroll;min-height:152px;"));
  // Without an address there is no account name to show, so the widget id stands in the text
  // instead.
  EXPECT_TRUE(bare.contains("Here goes your Twitter widget (77) <br>"));
  EXPECT_TRUE(bare.endsWith("</tr></td></table></div></div>"));
}

TEST_F(EmbedObjectTest, YouTubeAddresses) {
  // A watch address becomes an embed address; its other parameters come first, then fs, autoplay
  // and rel. Only the first line of the field counts. A bare id gets the http address of the
  // player. An address of another form is kept as typed, and fs=1 goes away when full screen is
  // not allowed.
  const struct {
    const char* videos;
    std::initializer_list<std::pair<const char*, const char*>> flags;
    const char* src;
  } cases[] = {
      {"https://www.youtube.com/watch?v=abc123", {}, "https://www.youtube.com/embed/abc123?fs=1"},
      {"https://www.youtube.com/watch?v=abc123&t=42\r\nsecond line", {{"autostart", "1"}, {"showrelated", "0"}},
       "https://www.youtube.com/embed/abc123?t=42&fs=1&autoplay=1&rel=0"},
      {"abc123", {}, "http://www.youtube.com/embed/abc123?fs=1"},
      {"HTTPS://youtu.be/xyz", {{"allowfullscreen", "0"}}, "HTTPS://youtu.be/xyz"},
  };
  EditPass("publish", false);
  for (const auto& c : cases) {
    TXMLTag* bv = Obj("youtube", c.flags);
    bv->WriteString("youtube.videos", c.videos);
    QString objW;
    const QString html = BrickVal_GenerateYouTube(T(), bv, objW);
    EXPECT_TRUE(html.contains(QString("src=\"") + c.src + "\"")) << html.toStdString();
    EXPECT_EQ(objW, "450px");
  }
  // The height goes into the bottom padding of the wrapper, which gives the stretched iframe its
  // room, and the width is only reported through objW.
  TXMLTag* bv = Obj("youtube", {{"videos", "abc"}, {"width", "300"}, {"height", "60"}});
  QString objW;
  EXPECT_EQ(BrickVal_GenerateYouTube(T(), bv, objW),
            "<div id=\"vid_" + bv->GetAttr("uid") +
                "\" class=\"wrapper-with-intrinsic-ratio\" style=\"padding-top:30px; padding-bottom:60px\"><iframe "
                "class=\"element-to-stretch\" style=\"width:100%;height:100%\" title=\"YouTube\" "
                "src=\"http://www.youtube.com/embed/abc?fs=1\" "
                "frameborder=\"0\" allowfullscreen></iframe></div>");
  EXPECT_EQ(objW, "300px");
  // The scheme is the second argument, so a caller can get https for a bare id, where the
  // generator above wrote http.
  EXPECT_EQ(YouTubeEmbedAddress("v1", "https://"), "https://www.youtube.com/embed/v1");
}

TEST_F(EmbedObjectTest, VimeoPlayerAndDesignPlaceholder) {
  EditPass("publish", false);
  // No height is stored, so the bottom padding is 56.25%, which is 9 / 16 and keeps a widescreen
  // shape at any width.
  TXMLTag* bv = Obj("vimeo", {{"videos", "https://player.vimeo.com/video/123"}, {"autostart", "1"}, {"loop", "1"}});
  QString objW;
  EXPECT_EQ(BrickVal_GenerateVimeo(T(), bv, objW),
            "<div id=\"vid_" + bv->GetAttr("uid") +
                "\" class=\"wrapper-with-intrinsic-ratio\" style=\"padding-top:30px; padding-bottom:56.25%\"><iframe "
                "class=\"element-to-stretch\" style=\"width:100%;height:100%\" title=\"Vimeo\" "
                "src=\"https://player.vimeo.com/video/123?autoplay=1&loop=1\" "
                "frameborder=\"0\" allowfullscreen></iframe></div>");
  EXPECT_EQ(objW, "480px");

  EditPass("design", true);
  // Decides whether the placeholder asks for the large thumbnail: 640 is still small and 800 is
  // large, with or without "px", and the full width of 100% counts as large.
  const struct {
    const char* width;
    const char* large;
  } sizes[] = {{"100%", "1"}, {"480px", "0"}, {"800px", "1"}, {"640", "0"}};
  for (const auto& s : sizes) {
    // The video id is the last part of the address, here 456. The script finds it in data-vimeo,
    // while the src of the picture stays empty until then.
    bv = Obj("vimeo", {{"videos", "https://vimeo.com/456"}, {"width", s.width}});
    const QString html = BrickVal_GenerateVimeo(T(), bv, objW);
    EXPECT_TRUE(html.startsWith(QString("<div style=\"position:relative;padding:0 18px;\"><img src=\"\" class=\"zv-vimeo\" "
                                        "data-vimeo=\"456\" data-xlarge=\"") + s.large + "\">"))
        << html.toStdString();
    EXPECT_TRUE(html.contains("title=\"To run and see this widget, press F12\""));
    // Equal counts catch a wrapper left open, which would swallow the rest of the design page.
    EXPECT_EQ(html.count("<div"), html.count("</div>"));
  }
  // Four placeholders, one thumbnail script; it fetches JSON, never a script.
  const QString js = FSite->FGP_DocReadyJs();
  EXPECT_EQ(js.count("$(\".zv-vimeo\")"), 1);
  EXPECT_FALSE(js.contains("callback=?"));
  // With jsonp:false jQuery does not turn the request into JSONP, where the reply would be run as
  // a script.
  EXPECT_TRUE(js.contains("dataType:\"json\",jsonp:false"));
  EXPECT_TRUE(RunNode(js, true)) << js.toStdString();
}

TEST_F(EmbedObjectTest, LottieTikTokAndPdfViewer) {
  EditPass("publish", false);
  // The height repeats the width: 400 gets "px" added, 50% stays and an empty width becomes 300px.
  // Blanks and letters x at the ends of the speed are dropped, an x in the middle stays. An
  // address ending in ".lottie", in upper or lower case, selects the dotlottie player, and without
  // an address a sample animation is used.
  const struct {
    std::initializer_list<std::pair<const char*, const char*>> children;
    const char* html;
  } lotties[] = {
      {{{"width", "400"}, {"url", "https://a.example/anim.json"}, {"speed", " 0.5xx "}},
       "<lottie-player src=\"https://a.example/anim.json\" background=\"transparent\" speed=\"0.5\" "
       "style=\"width:400px; height:400px\" loop autoplay></lottie-player>"},
      {{{"width", "50%"}, {"url", "anim.LOTTIE"}},
       "<dotlottie-player src=\"anim.LOTTIE\" background=\"transparent\" speed=\"1\" style=\"width:50%; height:50%\" "
       "loop autoplay></dotlottie-player>"},
      {{{"width", ""}},
       "<lottie-player src=\"https://assets5.lottiefiles.com/packages/lf20_zezidsfk.json\" background=\"transparent\" "
       "speed=\"1\" style=\"width:300px; height:300px\" loop autoplay></lottie-player>"},
      // Values a site file, package or template may carry stay inside their attributes.
      {{{"width", "9px\" onmouseover=\"go()"}, {"url", "a.json\"><script>alert(1)</script>"}, {"speed", "2' x='1"}},
       "<lottie-player src=\"a.json&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\" background=\"transparent\" "
       "speed=\"2&apos; x=&apos;1\" style=\"width:9px&quot; onmouseover=&quot;go(); height:9px&quot; "
       "onmouseover=&quot;go()\" loop autoplay></lottie-player>"},
      {{{"url", "https://a.example/get?a=1&b=\"2\"/x.lottie"}},
       "<dotlottie-player src=\"https://a.example/get?a=1&amp;b=&quot;2&quot;/x.lottie\" background=\"transparent\" "
       "speed=\"1\" style=\"width:300px; height:300px\" loop autoplay></dotlottie-player>"},
  };
  for (const auto& l : lotties) {
    TXMLTag* bv = NewPara();
    for (const auto& [k, v] : l.children) bv->WriteString(QString("lottie.") + k, v);
    QString objW;
    EXPECT_EQ(BrickVal_GenerateLottie(T(), bv, objW), l.html);
    EXPECT_EQ(objW, "");
  }
  // Reading creates the elements.
  TXMLTag* bv = NewPara();
  QString objW;
  EXPECT_EQ(BrickVal_GenerateTikTok(T(), bv, objW), "");
  // The lookup has no create flag, so it finds the element only because the call before it made
  // one.
  EXPECT_NE(bv->FindTag("tiktok"), nullptr);
  const QString code = "<blockquote class=\"tiktok-embed\" cite=\"https://www.tiktok.com/@a/video/1\"><section></section></blockquote>";
  bv->WriteString("tiktok.code", code);
  // The pasted code goes out exactly as stored, with nothing replaced or escaped.
  EXPECT_EQ(BrickVal_GenerateTikTok(T(), bv, objW), code);
  EXPECT_EQ(objW, "");

  // Nothing was stored for the viewer, so the sample path and name appear. The link inside the
  // object element is what a browser shows when it can't display the PDF itself.
  EXPECT_EQ(BrickVal_GeneratePdfViewer(T(), bv, objW),
            "<object data=\"../../../../Downloads/Zarvo.pdf#view=fith\" type=\"application/pdf\" "
            "title=\"My Pdf Name\" style=\"width:100%;min-height:50vh\"><a class=\"btn\" "
            "href=\"../../../../Downloads/Zarvo.pdf#view=fith\">My Pdf Name</a></object>");
  EXPECT_EQ(objW, "100%");
}

} // namespace test_uzvEmbedObjects
