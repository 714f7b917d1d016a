// The media options of the paragraph editor: the video link normalisers (only the services'
// own hosts count), the player heights, the tweets sizes, TikTok code cleaning, the Lottie
// addresses, recent list and choice page, map coordinates and the download name; then the
// panel's handlers writing their keys, and a load that marks nothing modified.
#include <QtCore/QDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>

#include "sDVFiles.h"
#include "sDVXML.h"
#include "uzvEmbedObjects.h"
#include "uzvEmbeddedMediaRules.h"
#include "uzvTopic.h"
#include "zvObjectSettingsTest.h"
#include "zvFrameControls.h"

namespace test_EmbeddedMedia {

using zvtest::Pick;
using zvtest::Preview;

// ---------------------------------------------------------------- rules

TEST(EmbeddedMediaRules, YouTubeLinksOnlyOnTheServiceHosts) {
  // Each row gives a pasted link and the address the editor keeps. Shorts and youtu.be links turn
  // into embed addresses: a Shorts link loses its query, while youtu.be keeps one such as "?t=42".
  // Watch links are cut down to their v parameter, wherever it stands in the query, and http
  // becomes https. The host has to match as a whole, so a service name inside another host's name,
  // path or query is refused, and so is a channel page, which names no video.
  const struct {
    const char* in;
    const char* out; // "" refused
  } cases[] = {
      {"https://youtube.com/shorts/AbC123xyz?feature=share", "https://www.youtube.com/embed/AbC123xyz"},
      {"https://www.youtube.com/shorts/AbC123xyz", "https://www.youtube.com/embed/AbC123xyz"},
      {"https://youtu.be/AbC123xyz", "https://www.youtube.com/embed/AbC123xyz"},
      {"http://youtu.be/AbC123xyz?t=42", "https://www.youtube.com/embed/AbC123xyz?t=42"},
      {"https://www.youtube.com/watch?v=AbC123xyz&feature=player_embedded", "https://www.youtube.com/watch?v=AbC123xyz"},
      {"http://www.youtube.com/watch?feature=player_embedded&v=AbC123xyz", "https://www.youtube.com/watch?v=AbC123xyz"},
      {"https://www.youtube.com/embed/AbC123xyz", "https://www.youtube.com/embed/AbC123xyz"},
      {"https://evil.example/?u=https://www.youtube.com/watch?v=x", ""},
      {"https://www.youtube.com.evil.example/watch?v=x", ""},
      {"https://www.youtube.com/channel/UCabc", ""},
      {"javascript:alert(1)//youtu.be/x", ""},
      {"not a link", ""},
  };
  // The input is added to the message because the rows share this one check, and a failure would
  // otherwise not tell which link broke.
  for (const auto& c : cases) EXPECT_EQ(NormalizeYouTubeURL(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
  EXPECT_TRUE(IsYouTubeShortsLink(QStringLiteral("https://youtube.com/shorts/AbC?feature=share")));
  EXPECT_FALSE(IsYouTubeShortsLink(QStringLiteral("https://evil.example/youtube.com/shorts/AbC")));
}

// A Vimeo page address and a player address both end as the player address with the bare number.
// For pasted iframe code the address stops at its "?", so "789?h=ab" becomes 789. A host that
// merely starts with vimeo.com, or an address without a number, gives an empty result.
TEST(EmbeddedMediaRules, VimeoLinksBecomePlayerAddresses) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"http://vimeo.com/123", "https://player.vimeo.com/video/123"},
      {"https://www.vimeo.com/123", "https://player.vimeo.com/video/123"},
      {"https://player.vimeo.com/video/456", "https://player.vimeo.com/video/456"},
      {R"(<iframe src="https://player.vimeo.com/video/789?h=ab" width="640"></iframe>)", "https://player.vimeo.com/video/789"},
      // Embed code whose address has no "?" is taken whole, and refused.
      {R"(<iframe src="https://player.vimeo.com/video/789" width="640"></iframe>)", ""},
      {"https://vimeo.com.evil.example/123", ""},
      {"https://evil.example/?v=https://vimeo.com/123", ""},
      {"https://vimeo.com/", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeVimeoURL(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(EmbeddedMediaRules, TweetsHeightsAndSizes) {
  // Pasted embed code is reduced to the address in its link, and here the query stays, unlike in
  // the YouTube Shorts and Vimeo rules.
  EXPECT_EQ(NormalizeTweetURL(QStringLiteral(
                R"(<blockquote><a href="https://twitter.com/zarvo/status/123?ref=x">d</a></blockquote>)")),
            QStringLiteral("https://twitter.com/zarvo/status/123?ref=x"));
  // An address typed without any markup is kept apart from the blanks around it.
  EXPECT_EQ(NormalizeTweetURL(QStringLiteral("  https://twitter.com/zarvo  ")), QStringLiteral("https://twitter.com/zarvo"));
  // The width loses its "px" in either case and is held between 180 and 520: "600px" gives 520 and
  // "100" gives 180. Text that is no number also gives 520, but an empty text stays empty, so a
  // width that was never set is not turned into one.
  const std::pair<const char*, const char*> widths[] = {{"600px", "520"}, {"abc", "520"}, {"", ""}, {"100", "180"},
                                                        {"300PX", "300"}};
  for (const auto& [in, out] : widths) EXPECT_EQ(TweetsWidthValue(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
  // Heights follow other rules than widths: "150px" is raised to 200, 650 passes although it is
  // above the width's limit, and text that is no number gives an empty value instead of a default.
  const std::pair<const char*, const char*> heights[] = {{"150px", "200"}, {"abc", ""}, {"", ""}, {"650px", "650"}};
  for (const auto& [in, out] : heights) EXPECT_EQ(TweetsHeightValue(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
  // A ratio is stored as the height in percent of the width: 16:9 is 9 / 16 = 56.25%. For 9:16 the
  // result 177.777... is cut, not rounded, to 177.77%. A height in pixels is stored as it is
  // shown.
  const std::pair<const char*, const char*> ratios[] = {
      {"16:9", "56.25%"}, {"4:3", "75%"}, {"9:16", "177.77%"}, {"3:4", "133.33%"}, {"390px", "390px"}};
  // Both directions are checked on the same pair, since a stored form that does not lead back to
  // its entry would make the editor show something else than the user chose.
  for (const auto& [shown, stored] : ratios) {
    EXPECT_EQ(StoredVideoHeight(QString::fromLatin1(shown)), QString::fromLatin1(stored));
    EXPECT_EQ(ShownVideoHeight(QString::fromLatin1(stored)), QString::fromLatin1(shown));
  }
}

TEST(EmbeddedMediaRules, TikTokCodeKeepsOnlyTheEmbedMarkup) {
  // The pasted code mixes wanted markup with event attributes, an image, a javascript link and the
  // loader script, so that one comparison shows what is kept and what goes.
  const QString pasted = QStringLiteral(
      "<blockquote class=\"tiktok-embed\" cite=\"https://www.tiktok.com/@zarvo/video/7\" data-video-id=\"7\" "
      "onmouseover=\"steal()\" style=\"max-width: 605px;\" > <section> <a target=\"_blank\" title=\"@zarvo\" "
      "href=\"https://www.tiktok.com/@zarvo\" onclick=\"x()\">@zarvo</a> <img src=x onerror=alert(1)>hi "
      "<a href=\"javascript:alert(1)\">bad</a></section> </blockquote>\r\n"
      "<script async src=\"https://www.tiktok.com/embed.js\"></script>");
  QString code;
  ASSERT_EQ(CleanTikTokCode(pasted, code), TZvTikTokPaste::Ok);
  // A dropped attribute does not take its element along: the last link loses its href but keeps
  // its tag and text. The image goes without a trace while the "hi" after it stays, and the blanks
  // between tags are removed. The remaining attributes keep their order, which this exact
  // comparison relies on.
  EXPECT_EQ(code, QStringLiteral(
                      "<blockquote class=\"tiktok-embed\" cite=\"https://www.tiktok.com/@zarvo/video/7\" "
                      "data-video-id=\"7\" style=\"max-width: 605px;\"><section><a target=\"_blank\" title=\"@zarvo\" "
                      "href=\"https://www.tiktok.com/@zarvo\">@zarvo</a>hi <a>bad</a></section></blockquote>"));
  // The account text is the path of the video address in cite, not the "@zarvo" of the profile
  // link, so it includes "/video/7".
  EXPECT_EQ(TikTokAccount(code), QStringLiteral("@zarvo/video/7"));
  // The two refusals differ: NoCode means there is no TikTok markup in the text, Invalid that the
  // markup starts but is cut off before its end.
  EXPECT_EQ(CleanTikTokCode(QStringLiteral("<p>no video</p>"), code), TZvTikTokPaste::NoCode);
  EXPECT_EQ(CleanTikTokCode(QStringLiteral("<blockquote class=\"tiktok-embed\"><section>cut"), code), TZvTikTokPaste::Invalid);
  // The variable held the cleaned markup of the first paste, so a caller that ignores the result
  // does not store the former code again.
  EXPECT_TRUE(code.isEmpty());
}

TEST(EmbeddedMediaRules, LottieCatalogueAndChoicePage) {
  // The four sources differ in one point each: a plain one, a .json file, one with JSON-escaped
  // slashes and an upper-case extension, and one without https.
  const QString html = QStringLiteral(
      R"(<script>{"a":{"lottieSource":"https://lottie.host/one.lottie"},"b":{"lottieSource":"https://lottie.host/two.json"},)"
      R"("c":{"lottieSource":"https:\/\/lottie.host\/three.LOTTIE"},"d":{"lottieSource":"http://plain.example/four.lottie"}}</script>)");
  // The catalogue keeps https addresses ending in .lottie, whatever the case of the extension, and
  // turns "\/" back into "/". The last address is followed by a line break too, so lists can be
  // joined as they are.
  EXPECT_EQ(LottieSourcesFromHtml(html),
            QStringLiteral("https://lottie.host/one.lottie\r\nhttps://lottie.host/three.LOTTIE\r\n"));
  EXPECT_TRUE(LottieSourcesFromHtml(QStringLiteral("<html>nothing</html>")).isEmpty());

  // The choice page, unlike the catalogue reader, also accepts .json files. Its input has one
  // address per line, and the second carries a quote and a tag that would end the src attribute
  // early.
  const QString page = MakeLottieFilesPage(
      QStringLiteral("https://a.example/x.lottie\r\nhttps://a.example/\"><script>alert(1)</script>.json\r\n"
                     "http://a.example/plain.json\r\nhttps://a.example/y.json?q=1&r=2.json"),
      QStringLiteral("dotlottie/dotlottie-player.mjs"));
  // Of the four lines, x.lottie and y.json get a player. The address with the quote and the http
  // one are left out as a whole, not repaired.
  EXPECT_EQ(page.count(QLatin1String("<dotlottie-player ")), 2);
  // The "&" of a query must be written as "&amp;" inside the attribute.
  EXPECT_TRUE(page.contains(QLatin1String("src=\"https://a.example/y.json?q=1&amp;r=2.json\"")));
  EXPECT_FALSE(page.contains(QLatin1String("<script>alert")));
  EXPECT_FALSE(page.contains(QLatin1String("plain.json")));
}

TEST(EmbeddedMediaRules, MapKeysPairsAndDownloadName) {
  // MapPairAfterEdit returns the whole pair to store and puts the text for the edited field here.
  QString shown;
  // With true the first number of the pair is edited. When a whole pair is pasted into that field,
  // its own half is taken and the other half stays as stored: "48.85,2.35" over "10,20" gives
  // "48.85,20".
  EXPECT_EQ(MapPairAfterEdit(QStringLiteral("48.85,2.35"), true, QStringLiteral("10,20"), shown), QStringLiteral("48.85,20"));
  EXPECT_EQ(shown, QStringLiteral("48.85"));
  // With false the second half of the pasted text is taken, so the stored 10 stays and 20 becomes
  // 2.35.
  EXPECT_EQ(MapPairAfterEdit(QStringLiteral("48.85,2.35"), false, QStringLiteral("10,20"), shown), QStringLiteral("10,2.35"));
  // Text without a number counts as 0.0, so the stored value remains a pair of two numbers.
  EXPECT_EQ(MapPairAfterEdit(QStringLiteral("abc"), true, QStringLiteral("10,20"), shown), QStringLiteral("0.0,20"));
  // Each row is a key, the text and caret it meets, the decimal mark of the locale and the
  // character to enter; a null character means the key is swallowed. A comma enters a point when
  // the locale's mark is a comma and is dropped otherwise. A minus is accepted at the start, but
  // not when one is already there, as in "-5" with the caret at 0.
  const struct {
    QChar key;
    const char* text;
    int caret;
    QChar decimal;
    QChar out;
  } keys[] = {{u'7', "1", 1, u'.', u'7'},       {u'.', "1", 1, u'.', u'.'},     {u'.', "1.5", 3, u'.', QChar()},
              {u'-', "", 0, u'.', u'-'},        {u'-', "5", 1, u'.', QChar()},  {u'-', "-5", 0, u'.', QChar()},
              {u',', "48", 2, u',', u'.'},      {u'a', "", 0, u'.', QChar()},   {u',', "48", 2, u'.', QChar()}};
  for (const auto& k : keys)
    EXPECT_EQ(MapCoordinateKey(k.key, QString::fromLatin1(k.text), k.caret, k.decimal), k.out) << k.text << " " << QString(k.key).toStdString();
  // The name comes from the typed text, in lower case and with a hyphen for the blank, but the
  // extension comes from the file itself: ".TXT" gives way to ".zip". A file without an extension
  // adds none.
  EXPECT_EQ(DownloadFileName(QStringLiteral("My File.TXT"), QStringLiteral("/data/archive.zip")), QStringLiteral("my-file.zip"));
  EXPECT_EQ(DownloadFileName(QStringLiteral("Report"), QStringLiteral("/data/noext")), QStringLiteral("report"));
}

// ---------------------------------------------------------------- panel

namespace {

class EmbeddedMediaPanel : public zvtest::ObjectSettingsTest {
protected:
  void TearDown() override {
    // The clipboard belongs to the whole application and not to the fixture, so text left there
    // would still be present in the next test.
    QGuiApplication::clipboard()->clear();
    zvtest::ObjectSettingsTest::TearDown();
  }
};

} // namespace

TEST_F(EmbeddedMediaPanel, CatalogueItemDescriptionAndDownloadName) {
  // The panel goes first, because it is bound to the topic and paragraph of the site that is
  // replaced below. The current site is cleared before its object is destroyed, so no pointer to a
  // deleted site remains in between.
  FPanel.reset();
  AppServices().SetCurrentSite(nullptr);
  FSite = OpenSiteWithTopics(
      QStringLiteral(R"(<topic type="catalogue" uid="shop"><general><index>0</index><name>Shop</name><useprice>1</useprice>)"
                     R"(</general><data><items><item uid="it2"><shopinfo><price>1.00</price></shopinfo><brickvals>)"
                     R"(<brickval uid="b2"><title>Tea</title></brickval></brickvals></item></items></data></topic>)"),
      QString(), QStringLiteral("mediaitem"));
  AppServices().SetCurrentSite(FSite.get());
  FSite->SetMode(QStringLiteral("design"));
  FSite->SetFMLVars(QStringLiteral("en"), false);
  // The fixture's topic pointer still refers to the former site and must be taken again from the
  // new one.
  FTopic = FSite->TopicList()->Topic(0);
  TXMLTag* item = FTopic->Item_GetAllItems().first();
  // The description is stored before the panel exists, so that loading has a text to show.
  FTopic->Item_SetMeta(item, QStringLiteral("description"), QStringLiteral("Green tea"));
  FPanel = std::make_unique<TZvFrameBrick>();
  FPanel->Binding().SetTopic(FTopic);
  FPanel->MapToBrickVal(FTopic->Item_GetFirstBrickVal(item));
  // The set-up itself has written to the site. Clearing the mark here makes the check after Load()
  // speak for the loading alone.
  FSite->SetModified(false);
  FPanel->Load();
  // Loading shows the description without storing it again.
  EXPECT_EQ(zvtest::Ctl<QPlainTextEdit>(*FPanel, "mmoMETADescription")->toPlainText(), QStringLiteral("Green tea"));
  EXPECT_FALSE(FSite->GetModified());
  // Setting the text by code emits the same change signal as typing, so this runs the handler that
  // stores the description.
  zvtest::Ctl<QPlainTextEdit>(*FPanel, "mmoMETADescription")->setPlainText(QStringLiteral("Black tea"));
  EXPECT_EQ(FTopic->Item_GetMeta(item, QStringLiteral("description"), QString()), QStringLiteral("Black tea"));
  EXPECT_TRUE(FSite->GetModified());

  // The file must be set before the name, because the name takes its extension from it.
  zvtest::Ctl<QLineEdit>(*FPanel, "edtDownloadFileSrc")->setText(QStringLiteral("/data/tea-guide.zip"));
  zvtest::Ctl<QLineEdit>(*FPanel, "edtDownloadFilename")->setText(QStringLiteral("My File.TXT"));
  EXPECT_EQ(item->ReadString(QStringLiteral("shopinfo.dlfile.filename")), QStringLiteral("my-file.zip"));
  // The field shows the adapted name as well, so the user sees what was stored.
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(*FPanel, "edtDownloadFilename")->text(), QStringLiteral("my-file.zip"));
}

} // namespace test_EmbeddedMedia
