// The media objects through the paragraph object dispatch: each registered under its object
// and wrapped at the width it returns.
#include "zvMediaTestSupport.h"

#include "uzvMediaObjects.h"
#include "uzvParagraphObjects.h"

namespace test_uzvMediaObjects {

using zvtest::ObjectTest;

namespace {

// Renders one new paragraph per media object through BrickObj2Html and checks how the markup
// opens. The test registers the renderers, selects the publish pass and then walks a table of
// object name, stored settings and expected opening. An opening runs from the wrapper's div into
// the object's own first tag, so a row fails on a wrong wrapper style as well as on a wrong
// renderer.
class MediaObjectsTest : public ObjectTest {};

} // namespace

TEST_F(MediaObjectsTest, TheDispatchWrapsEachObject) {
  ClearParagraphObjects();
  RegisterParagraphObjectRenderers();
  EditPass("publish", false);
  const struct {
    const char* object;
    std::initializer_list<std::pair<const char*, const char*>> children;
    // Rows without a stored width pin the one the object supplies itself: youtube gives 450px,
    // while gmap's 500px comes from its own setting.
    const char* opening;
  } cases[] = {
      {"gmap",
       {{"width", "500px"}},
       "<div class=\"pobj obj-before\" style=\"width:500px;max-width:100%;margin-left:auto;margin-right:auto;\"><div "
       "class=\"lfmap\""},
      {"video",
       {},
       "<div class=\"pobj obj-before\" style=\"width:100%;max-width:100%;margin-left:auto;margin-right:auto;\"><div "
       "class=\"wrapper-with-intrinsic-ratio\""},
      {"audio", {}, "<div class=\"pobj obj-before\" style=\"text-align:center;\"><audio "},
      {"youtube",
       {{"videos", "abc"}},
       "<div class=\"pobj obj-before\" style=\"width:450px;max-width:100%;margin-left:auto;margin-right:auto;\"><div "
       "id=\"vid_"},
      {"vimeo",
       {{"videos", "https://player.vimeo.com/video/1"}},
       "<div class=\"pobj obj-before\" style=\"width:480px;max-width:100%;margin-left:auto;margin-right:auto;\"><div "
       "id=\"vid_"},
      {"tweets",
       {{"url", "https://twitter.com/zarvo"}},
       "<div class=\"pobj obj-before\" style=\"width:520px;max-width:100%;margin-left:auto;margin-right:auto;\"><a "
       "class=\"twitter-timeline\""},
      {"lottie",
       {},
       "<div class=\"pobj obj-before\" "
       "style=\"display:flex;justify-content:center;flex-wrap:wrap;text-align:center;\"><lottie-player "},
      {"tiktok",
       {{"code", "<blockquote class=\"tiktok-embed\"></blockquote>"}},
       "<div class=\"pobj obj-before\" "
       "style=\"display:flex;justify-content:center;flex-wrap:wrap;text-align:center;\"><blockquote "
       "class=\"tiktok-embed\">"},
      {"pdfviewer",
       {},
       "<div class=\"pobj obj-before\" "
       "style=\"text-align:center;width:100%;max-width:100%;margin-left:auto;margin-right:auto;\"><object data="},
  };
  for (const auto& c : cases) {
    TXMLTag* bv = NewPara();
    bv->FindTag(c.object, true)->SetAttr("used", "yes");
    // The object's name is both the element marked used and the prefix of its setting paths, so
    // "gmap" with "width" writes gmap.width.
    for (const auto& [k, v] : c.children) bv->WriteString(QString(c.object) + '.' + k, v);
    const QString html = BrickObj2Html(*Topic("Parags01"), bv, false);
    // A prefix comparison keeps the rest of the markup out of this test, including what follows
    // "vid_" in the player ids.
    EXPECT_TRUE(html.startsWith(c.opening)) << c.object << ": " << html.toStdString();
  }
}

} // namespace test_uzvMediaObjects
