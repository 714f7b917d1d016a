// The responsive picture markup, byte for byte.
#include "sDVNames.h"
#include "zvMediaTestSupport.h"

#include <gtest/gtest.h>

namespace test_uzvMediaMarkup {

using namespace zvtest;

namespace {

// Each case starts from a site whose library holds one 1200 x 800 JPEG, so the expected strings
// can name its stored files and pixel sizes outright. Html() asks for the markup of that picture
// and hands FScript along, which gathers the script statements of successive calls within a case.
class MediaMarkupTest : public MediaSiteTest {
protected:
  void SetUp() override {
    MediaSiteTest::SetUp();
    // A failed ASSERT in the base SetUp() returns from that function alone; without this check the
    // lines below would go on with a site or library that may not be there.
    if (HasFatalFailure()) return;
    // Pages of the publish set unless a case says otherwise.
    FSite->FGP_Design = false;
    // The returned name serves as the picture's id in the calls that follow. It must be exactly
    // beach.jpg, since the expected markup spells that file name out.
    FUid = FLib->AddMedia(Picture(QStringLiteral("beach.jpg"), 1200, 800), {}, {}, {}, {}, 0);
    ASSERT_EQ(FUid, QStringLiteral("beach.jpg"));
  }
  // A width or height of 0 means that none is asked. FScript is not cleared here, so a case that
  // compares it has to count the statements of its earlier calls too.
  QString Html(int w, int h, bool zoom = false, bool square = false, bool hover = false) {
    return FLib->GetMediaImgHtml(FUid, FScript, w, h, zoom, square, hover);
  }
  QString FUid, FScript;
};

// Ascending by width, each entry with the pixel width of its file: xlarge says 1200w because the
// picture is no wider than that. The square sizes are left out; they appear in the set for small
// or square requests.
const QString kSet = QStringLiteral(
    "_media/img/thumb/beach.jpg 160w,_media/img/small/beach.jpg 480w,_media/img/medium/beach.jpg 768w,"
    "_media/img/large/beach.jpg 1024w,_media/img/xlarge/beach.jpg 1200w");

} // namespace

TEST_F(MediaMarkupTest, PlainAndLazyForms) {
  // Asked at 500 wide, the src is the medium file, 768 wide and 768 * 800 / 1200 = 512 high. The
  // width and height attributes give the pixels of the chosen file, the style gives the width
  // asked for.
  const struct {
    const char* lazy;
    bool design;
    // In the row with 1000 and 300 the large file measures 1024 x 683, so a height of 300 allows a
    // width of 300 * 1024 / 683 = 450. The sizes and style texts use 450, yet src stays the large
    // file that suits the 1000 asked.
    int w, h;
    QString expected;
  } cases[] = {
      // The example: 1200 x 800 asked at 500 wide with native lazy loading.
      {"1", false, 500, 0,
       QStringLiteral("<img src=\"_media/img/medium/beach.jpg\" srcset=\"") + kSet +
           QStringLiteral("\" sizes=\"(max-width: 500px) 100vw, 500px\" width=\"768\" height=\"512\" "
                          "style=\"max-width:100%;width:500px;\" alt=\"\" loading=\"lazy\">")},
      {"0", false, 500, 0,
       QStringLiteral("<img src=\"_media/img/medium/beach.jpg\" srcset=\"") + kSet +
           QStringLiteral("\" sizes=\"(max-width: 500px) 100vw, 500px\" width=\"768\" height=\"512\" "
                          "style=\"max-width:100%;width:500px;\" alt=\"\">")},
      // Design pages never load lazily.
      {"2", true, 500, 0,
       QStringLiteral("<img src=\"_media/img/medium/beach.jpg\" srcset=\"") + kSet +
           QStringLiteral("\" sizes=\"(max-width: 500px) 100vw, 500px\" width=\"768\" height=\"512\" "
                          "style=\"max-width:100%;width:500px;\" alt=\"\">")},
      // Script-driven loading: a placeholder typed as the GIF it is, and a noscript copy.
      {"2", false, 500, 0,
       QStringLiteral("<img src=\"data:image/gif;base64,R0lGODlhAQABAAD/ACwAAAAAAQABAAACADs=\" "
                      "data-src=\"_media/img/medium/beach.jpg\" data-srcset=\"") +
           kSet +
           QStringLiteral("\" sizes=\"(max-width: 500px) 100vw, 500px\" width=\"768\" height=\"512\" "
                          "style=\"max-width:100%;width:500px;\" alt=\"\" loading=\"lazy\">"
                          "<noscript><img src=\"_media/img/medium/beach.jpg\" width=\"768\" height=\"512\" "
                          "style=\"max-width:100%;width:500px;\"></noscript>")},
      // Small request: the icon and a set of only the square thumbnail.
      {"1", false, 70, 0,
       QStringLiteral("<img src=\"_media/img/sq_icon/beach.jpg\" srcset=\"_media/img/sq_thumb/beach.jpg 160w\" "
                      "sizes=\"(max-width: 70px) 100vw, 70px\" width=\"75\" height=\"75\" "
                      "style=\"max-width:100%;width:70px;\" alt=\"\" loading=\"lazy\">")},
      // A height bounds the width by the ratio of the measured (large) file.
      {"0", false, 1000, 300,
       QStringLiteral("<img src=\"_media/img/large/beach.jpg\" srcset=\"") + kSet +
           QStringLiteral("\" sizes=\"(max-width: 450px) 100vw, 450px\" width=\"1024\" height=\"683\" "
                          "style=\"max-width:100%;width:450px;max-height:300px;\" alt=\"\">")},
      // No width asked: only the relative bound.
      {"0", false, 0, 0,
       QStringLiteral("<img src=\"_media/img/sq_icon/beach.jpg\" srcset=\"_media/img/sq_thumb/beach.jpg 160w\" "
                      "sizes=\"100vw\" width=\"75\" height=\"75\" "
                      "style=\"max-width:100%;\" alt=\"\">")},
  };
  for (const auto& c : cases) {
    // The lazy mode and the design flag both outlast a turn of the loop, so each row sets both
    // before asking for its markup.
    SetGeneral(QStringLiteral("lazyload"), QString::fromLatin1(c.lazy));
    FSite->FGP_Design = c.design;
    EXPECT_EQ(Html(c.w, c.h), c.expected) << c.lazy << " " << c.w;
  }
  FSite->FGP_Design = false;
  // No row asked for zoom, so no statement may have been added, not even by the script-driven
  // loading of mode 2.
  EXPECT_EQ(FScript, QString());
  // A name the library does not hold gives an empty string, not an img tag that points nowhere.
  EXPECT_EQ(FLib->GetMediaImgHtml(QStringLiteral("nope.jpg"), FScript, 500, 0, false, false, false), QString());
}

TEST_F(MediaMarkupTest, WebPForms) {
  SetGeneral(QStringLiteral("lazyload"), QStringLiteral("0"));
  // SetUp() stored the picture before this switch, so its size files have no WebP twins yet and
  // the markup must stay a plain img.
  SetWebP(true);
  // No twins yet: no wrapper.
  EXPECT_FALSE(Html(500, 0).startsWith(QStringLiteral("<picture>")));
  // Conversion does its work only while WebP is on, hence after the switch above. The check is
  // fatal because the rest of the case compares against the twins made here.
  ASSERT_TRUE(FLib->ConvertAllMedia2WebP());
  QString webpSet = kSet;
  // A twin shares the folder and pixel width of its JPEG, so changing the extension in all five
  // entries gives the expected set.
  webpSet.replace(QStringLiteral(".jpg"), QStringLiteral(".webp"));
  // The WebP source comes first because a browser takes the first source whose type it supports.
  // The inner img carries no srcset, and the two spaces before its width belong to the expected
  // bytes.
  EXPECT_EQ(Html(500, 0),
            QStringLiteral("<picture><source type=\"image/webp\" srcset=\"") + webpSet +
                QStringLiteral("\" sizes=\"(max-width: 500px) 100vw, 500px\"><source type=\"image/jpeg\" srcset=\"") +
                kSet +
                QStringLiteral("\" sizes=\"(max-width: 500px) 100vw, 500px\"><img src=\"_media/img/medium/beach.jpg\"  "
                               "width=\"768\" height=\"512\" "
                               "style=\"max-width:100%;width:500px;\" alt=\"\"></picture>"));
  // Script-driven loading inside the wrapper: data-srcset sources, noscript before the end.
  SetGeneral(QStringLiteral("lazyload"), QStringLiteral("2"));
  const QString lazy = Html(500, 0);
  EXPECT_TRUE(lazy.startsWith(QStringLiteral("<picture><source type=\"image/webp\" data-srcset=\""))) << lazy.toStdString();
  EXPECT_TRUE(lazy.endsWith(QStringLiteral("</noscript></picture>"))) << lazy.toStdString();
  // Full WebP: straight to the twins.
  SetGeneral(QStringLiteral("lazyload"), QStringLiteral("0"));
  // With full WebP the wrapper goes away: src and srcset name the twins directly and no JPEG is
  // offered.
  SetWebP(true, true);
  EXPECT_EQ(Html(500, 0), QStringLiteral("<img src=\"_media/img/medium/beach.webp\" srcset=\"") + webpSet +
                              QStringLiteral("\" sizes=\"(max-width: 500px) 100vw, 500px\" width=\"768\" "
                                             "height=\"512\" style=\"max-width:100%;width:500px;\" alt=\"\">"));
}

TEST_F(MediaMarkupTest, TextsZoomAndHover) {
  SetGeneral(QStringLiteral("lazyload"), QStringLiteral("0"));
  FLib->SetMediaTitle(FUid, QStringLiteral("Say \"hi\""));
  FLib->SetMediaAlt(FUid, QStringLiteral("A \"quoted\" alt"));
  // The same short id stands in the link's rel and in the colorbox selector; if the two differed,
  // the script would not find the link.
  const QString group = ShortIdFromText(4, FUid);
  const QString html = Html(500, 0, true, false, true);
  EXPECT_EQ(html,
            QStringLiteral("<a href=\"_media/img/xlarge/beach.jpg\" rel=\"") + group +
                QStringLiteral("\"><img src=\"_media/img/medium/beach.jpg\" srcset=\"") + kSet +
                QStringLiteral("\" sizes=\"(max-width: 500px) 100vw, 500px\" width=\"768\" height=\"512\" "
                               "style=\"max-width:100%;width:500px;\" alt=\"A &quot;quoted&quot; alt\""
                               " title=\"Say &quot;hi&quot;\" data-zoom-image=\"_media/img/xlarge/beach.jpg\"></a>"));
  const QString statement = QStringLiteral("$(\"a[rel='") + group +
                            QStringLiteral("']\").colorbox({maxWidth:'90%',maxHeight:'90%',transition:'none'});");
  EXPECT_EQ(FScript, statement);
  Html(300, 0, true);
  // A second zoomed call appends the same statement again: nothing is replaced or merged, even for
  // the same picture.
  EXPECT_EQ(FScript, statement + statement);
  // Another language: the alternative text has no fall-back, the title has.
  FLib->SetLangISO639Ext(QStringLiteral("-fr"));
  const QString fr = Html(500, 0);
  EXPECT_TRUE(fr.contains(QStringLiteral(" alt=\"\" title=\"Say &quot;hi&quot;\""))) << fr.toStdString();
  // Square preference: the square thumbnail in the set.
  FLib->SetLangISO639Ext(QString());
  // The trailing comma shows that other entries follow the square thumbnail, unlike the small
  // request whose set holds nothing else.
  EXPECT_TRUE(Html(500, 0, false, true).contains(QStringLiteral("_media/img/sq_thumb/beach.jpg 160w,")));
  // Files gone: nothing.
  for (const char* d : {"sq_icon", "sq_thumb", "thumb", "small", "medium", "large", "xlarge"})
    QFile::remove(SizeFile(QString::fromLatin1(d), FUid));
  EXPECT_EQ(Html(500, 0), QString());
}

TEST_F(MediaMarkupTest, ZoomLinkOfAPictureWithoutWordsIsNamed) {
  SetGeneral(QStringLiteral("lazyload"), QStringLiteral("0"));
  // No alternative text: the title names the link, else the file's name.
  const struct {
    const char* title;
    const char* alt;
    const char* label; // nullptr: no label (the picture's words name the link)
  } cases[] = {{"", "", " aria-label=\"beach\""},
               {"Sea & \"sand\"", "", " aria-label=\"Sea & &quot;sand&quot;\""},
               {"T", "Beach", nullptr}};
  // Title and alternative text are both written in each turn, so no words are left over from the
  // row before.
  for (const auto& c : cases) {
    FLib->SetMediaTitle(FUid, QString::fromUtf8(c.title));
    FLib->SetMediaAlt(FUid, QString::fromUtf8(c.alt));
    const QString html = Html(500, 0, true);
    // Cuts out the opening link tag up to its first closing bracket, so that attributes of the img
    // inside cannot satisfy the checks.
    const QString open = html.left(html.indexOf(QLatin1Char('>')) + 1);
    EXPECT_EQ(open.contains(QStringLiteral("aria-label")), c.label != nullptr) << open.toStdString();
    if (c.label) {
      // The label must be the last attribute of the link, with its ampersand and quotes escaped.
      // For a null label the check above already proves its absence.
      EXPECT_TRUE(open.endsWith(QString::fromUtf8(c.label) + QLatin1Char('>'))) << open.toStdString();
    }
  }
}

} // namespace test_uzvMediaMarkup
