// The video and audio objects: attributes, sources by address or media uid, poster.
#include "zvMediaTestSupport.h"

#include "uzvVideoObjects.h"

namespace test_uzvVideoObjects {

using zvtest::ObjectTest;

namespace {

// Calls the video and audio generators directly, without the paragraph dispatch, and compares
// their complete HTML. Settings are written below "video." or "audio." in a new paragraph, which
// is then handed to the generator with the topic. The last test looks instead at the site's ready
// script, which the generators add to as they render and which therefore carries over from one
// call to the next.
class VideoObjectTest : public ObjectTest {
protected:
  TZvTopic& T() { return *Topic("Parags01"); }
};

} // namespace

TEST_F(VideoObjectTest, VideoAttributesAndSources) {
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> children;
    const char* html;
    // The width leaves through the third argument and is not in the HTML: 640px appears only here,
    // while a height of 75% becomes the padding-bottom of the ratio box. Without settings the pair
    // is 100% and 56.25%, which is 9 / 16.
    const char* objW;
  } cases[] = {
      {"no file at all",
       {},
       "<div class=\"wrapper-with-intrinsic-ratio\" style=\"padding-bottom: 56.25%\"><video "
       "class=\"element-to-stretch\" "
       "controls data-nodownload preload=\"auto\" style=\"width:100%;height:100%\"></video></div>",
       "100%"},
      {"every flag and source",
       {{"width", "640px"},
        {"height", "75%"},
        {"controls", "0"},
        {"autoplay", "1"},
        {"loop", "1"},
        {"preload", "0"},
        {"muid_poster", "P1"},
        {"src_mp4", "https://cdn.example/a.mp4"},
        {"muid_mp4", "M4"},
        {"muid_webm", "W1"},
        {"src_ogv", "b.ogv"}},
       "<div class=\"wrapper-with-intrinsic-ratio\" style=\"padding-bottom: 75%\"><video class=\"element-to-stretch\" "
       "autoplay loop poster=\"_media/img/xlarge/P1\" preload=\"none\" style=\"width:100%;height:100%\">"
       "<source src=\"https://cdn.example/a.mp4\" type=\"video/mp4\"><source src=\"_media/img/xlarge/W1\" "
       "type=\"video/webm\"><source src=\"b.ogv\" type=\"video/ogg\"></video></div>",
       "640px"},
      {"an empty address falls back to the uid",
       {{"src_mp4", ""}, {"muid_mp4", "M4"}, {"controls", "1"}},
       "<div class=\"wrapper-with-intrinsic-ratio\" style=\"padding-bottom: 56.25%\"><video "
       "class=\"element-to-stretch\" "
       "controls data-nodownload preload=\"auto\" style=\"width:100%;height:100%\">"
       "<source src=\"_media/img/xlarge/M4\" type=\"video/mp4\"></video></div>",
       "100%"},
  };
  // For each format a non-empty address wins over the media uid. In the second row src_mp4 hides
  // M4, while webm has only W1 and gets its media path; in the third row the empty src_mp4 lets M4
  // through.
  for (const auto& c : cases) {
    TXMLTag* bv = NewPara();
    bv->FindTag("video", true)->SetAttr("used", "yes");
    for (const auto& [k, v] : c.children) bv->WriteString(QString("video.") + k, v);
    // A start value that no row expects shows that the generator sets the width itself, also when
    // it is the default 100%.
    QString objW = "unset";
    EXPECT_EQ(BrickVal_GenerateVideoH5(T(), bv, objW), c.html) << c.name;
    EXPECT_EQ(objW, c.objW) << c.name;
  }
}

// Unlike video, where controls "0" drops both controls and data-nodownload, audio keeps the two
// attributes with the same setting.
TEST_F(VideoObjectTest, AudioAlwaysHasControls) {
  const struct {
    std::vector<std::pair<const char*, const char*>> children;
    const char* html;
  } cases[] = {
      {{}, "<audio controls data-nodownload preload=\"auto\" style=\"max-width:100%\"></audio>"},
      {{{"autoplay", "1"},
        {"loop", "1"},
        {"preload", "0"},
        {"controls", "0"},
        {"src_mp3", "a.mp3"},
        {"muid_ogg", "O1"}},
       "<audio controls data-nodownload autoplay loop preload=\"none\" style=\"max-width:100%\">"
       "<source src=\"a.mp3\" type=\"audio/mpeg\"><source src=\"_media/img/xlarge/O1\" type=\"audio/ogg\"></audio>"},
  };
  for (const auto& c : cases) {
    TXMLTag* bv = NewPara();
    for (const auto& [k, v] : c.children) bv->WriteString(QString("audio.") + k, v);
    EXPECT_EQ(BrickVal_GenerateAudioH5(T(), bv), c.html);
  }
}

TEST_F(VideoObjectTest, PlayersWithoutDownloadAreSetOnceByThePage) {
  // The count below is taken over the whole script, so text left from earlier rendering has to go
  // first.
  FSite->FGP_DocReadyJs().clear();
  // Four generator calls, two of each kind, must leave a single "controlslist" in the script.
  for (int i = 0; i < 2; ++i) {
    QString objW;
    BrickVal_GenerateVideoH5(T(), NewPara(), objW);
    BrickVal_GenerateAudioH5(T(), NewPara());
  }
  const QString script = FSite->FGP_DocReadyJs();
  EXPECT_EQ(script.count("controlslist"), 1) << script.toStdString();
  // One selector covers both kinds of player, so the code added for the first one also serves the
  // other kind.
  EXPECT_TRUE(script.contains("video[data-nodownload],audio[data-nodownload]"));
}

} // namespace test_uzvVideoObjects
