/*
 * Checks, character by character, the social-preview meta tags that topic pages and item pages get
 * in their head. The value tests call the text cleaner and the picture-size function directly. The
 * other tests choose a pass, change titles or add real picture files, and compare the returned
 * string with one built by the two small tag writers here, so the order of tags and attributes
 * counts. The pass must be publish before tags can be expected, because the design pass gives an
 * empty string.
 */
#include "uzvOpenGraph.h"
#include "zvRenderMediaTestSupport.h"

namespace test_uzvOpenGraph {

using zvtest::RenderMediaTest;

namespace {

// Builds an expected tag with the property attribute, which the og: tags carry; Card builds the
// twitter: ones with name instead. Neither escapes its value, so a test passes the text already
// cleaned, with single quotes where the input had double ones.
QString OG(const char* name, const QString& value) {
  return QStringLiteral("<meta property=\"%1\" content=\"%2\">").arg(QLatin1String(name), value);
}
QString Card(const char* name, const QString& value) {
  return QStringLiteral("<meta name=\"%1\" content=\"%2\">").arg(QLatin1String(name), value);
}

class OpenGraphTest : public RenderMediaTest {
protected:
  // Expected start of og:url and og:image. It ends in a slash, so relative paths are appended as
  // they are.
  const QString Base = QStringLiteral("https://www.example.com/");
};

// Double quotes become single ones, which keeps a value from ending the content attribute early. A
// CR LF pair or a tab becomes one space and the ends are trimmed. Inner spaces are not merged: two
// CR LF pairs between a and b leave two spaces.
TEST(OpenGraphValues, CleanOGValue) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Plain", "Plain"},
      {" \"Big\"\r\nsale\there ", "'Big' sale here"},
      {"a\r\n\r\nb", "a  b"},
      {"line\nbreak", "line\nbreak"}, // only CR LF pairs are line breaks here
      {" \t\r\n ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanOGValue(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// The flag turns true when the width is more than 1.3 times the height: 1300 by 1000 is exactly
// 1.3 and stays false, while 1301 by 1000 gives 1.301 and is wide.
TEST_F(OpenGraphTest, ImageSizeTagsDecideTheCard) {
  const struct {
    int w, h;
    bool wide;
  } cases[] = {{1600, 900, true}, {1300, 1000, false}, {900, 1600, false}, {1301, 1000, true}};
  for (const auto& c : cases) {
    const QString file =
        WriteFile(QStringLiteral("size.png"), zvtest::EncodePicture(zvtest::QuarterPicture(c.w, c.h), "png"));
    bool wide = false;
    EXPECT_EQ(OGImageSizeTags(file, wide),
              OG("og:image:width", QString::number(c.w)) + OG("og:image:height", QString::number(c.h)));
    EXPECT_EQ(wide, c.wide) << c.w << "x" << c.h;
  }
  // A file whose size cannot be read gives no tags and leaves the flag as it was.
  bool wide = true;
  EXPECT_EQ(OGImageSizeTags(WriteFile(QStringLiteral("bad.jpg"), "not a picture"), wide), QString());
  EXPECT_TRUE(wide);
  EXPECT_EQ(OGImageSizeTags(PathOf(QStringLiteral("missing.jpg")), wide), QString());
}

TEST_F(OpenGraphTest, DesignPagesAndSwitchedOffTopicsHaveNoTags) {
  TZvTopic* about = Topic(QStringLiteral("About001"));
  TXMLTag* offer = Item(QStringLiteral("Album001"), QStringLiteral("20000000000000000000000000000003"));
  Pass(QStringLiteral("design"));
  EXPECT_EQ(GetOGMetaHEAD(*about), QString());
  EXPECT_EQ(Item_GetOGMetaHEAD(*Topic(QStringLiteral("Album001")), offer), QString());
  Pass(QStringLiteral("publish"));
  EXPECT_FALSE(GetOGMetaHEAD(*about).isEmpty());
  // The topic has just given tags in this pass, so an empty result from here on comes from the
  // switch alone.
  about->SetUseOGMeta(false);
  EXPECT_EQ(GetOGMetaHEAD(*about), QString());
  Topic(QStringLiteral("Album001"))->Item_SetUseOGMeta(offer, false);
  EXPECT_EQ(Item_GetOGMetaHEAD(*Topic(QStringLiteral("Album001")), offer), QString());
}

TEST_F(OpenGraphTest, TopicPageWithoutPicture) {
  Pass(QStringLiteral("publish"));
  TZvTopic* about = Topic(QStringLiteral("About001"));
  // The cleaner replaces the CR LF pair and the tab by one space apiece, which is why two spaces
  // stand before the word and in the expected titles.
  about->SetOGTitle(QStringLiteral(" Our \"team\"\r\n\tand us "));
  about->SetOGDesc(QStringLiteral("Who we are"));
  // The favicon choice (the default) without an icon picture: no picture, a small card.
  EXPECT_EQ(GetOGMetaHEAD(*about),
            OG("og:url", Base + about->GetTopicHTMLFilename()) + OG("og:type", "website") +
                OG("og:site_name", "Render fixture") + OG("og:title", "Our 'team'  and us") +
                OG("og:description", "Who we are") + Card("twitter:card", "summary") +
                Card("twitter:title", "Our 'team'  and us") + Card("twitter:description", "Who we are"));

  // A title of blanks gives neither title tag; the home page's address is the site's.
  TZvTopic* home = FSite->GetHomePage();
  ASSERT_NE(home, nullptr);
  home->SetOGTitle(QStringLiteral(" \t "));
  const QString tags = GetOGMetaHEAD(*home);
  EXPECT_TRUE(tags.startsWith(OG("og:url", Base) + OG("og:type", "website"))) << tags.toStdString();
  EXPECT_FALSE(tags.contains(QLatin1String("og:title")));
  EXPECT_FALSE(tags.contains(QLatin1String("twitter:title")));
}

TEST_F(OpenGraphTest, ChosenPictureWithItsSize) {
  Pass(QStringLiteral("publish"));
  TZvTopic* about = Topic(QStringLiteral("About001"));
  const struct {
    int w, h;
    const char* card;
  } cases[] = {{1600, 900, "summary_large_image"}, {1300, 1000, "summary"}};
  for (const auto& c : cases) {
    // The width in the name keeps the two pictures apart: wide1600.jpg and wide1300.jpg.
    const QString uid = AddPicture(QStringLiteral("wide%1.jpg").arg(c.w), c.w, c.h);
    about->SetOGImg(uid);
    const QString path = FLib->GetMediaFullPath(uid, 1600, false, false);
    ASSERT_TRUE(QFileInfo::exists(path));
    // Takes what follows /_media/ in the path of the file for size 1600, so the expected address
    // is tied to a file that exists on disk.
    const QString address = Base + QStringLiteral("_media/") + path.section(QStringLiteral("/_media/"), 1);
    const QString tags = GetOGMetaHEAD(*about);
    EXPECT_TRUE(tags.contains(OG("og:image", address) + OG("og:image:width", QString::number(c.w)) +
                              OG("og:image:height", QString::number(c.h))))
        << tags.toStdString();
    EXPECT_TRUE(tags.endsWith(Card("twitter:card", QLatin1String(c.card)) + Card("twitter:title", "About us") +
                              Card("twitter:image", address)))
        << tags.toStdString();

    // The same picture when its size cannot be read: the address without size tags.
    WriteFile(QStringLiteral("garbage"), "garbage");
    // QFile::copy does not overwrite an existing file, so the picture has to go first for the
    // unreadable one to take its place under the same path.
    QFile::remove(path);
    QFile::copy(PathOf(QStringLiteral("garbage")), path);
    // With no readable size the card is the small one, even for the picture that was 1600 by 900
    // and had the large card before.
    const QString unreadable = GetOGMetaHEAD(*about);
    EXPECT_TRUE(unreadable.contains(OG("og:image", address) + Card("twitter:card", "summary")))
        << unreadable.toStdString();
  }
}

TEST_F(OpenGraphTest, FaviconAndFirstPicture) {
  Pass(QStringLiteral("publish"));
  const QString icon = AddPicture(QStringLiteral("icon.jpg"), 300, 300);
  // The topic keeps its default picture choice, so naming the icon in the site settings is enough
  // to give the page an image.
  FSite->SettingsArea(QStringLiteral("site"))->WriteString(QStringLiteral("favicon_muid"), icon);
  TZvTopic* about = Topic(QStringLiteral("About001"));
  const QString iconAddress = Base + FLib->GetMediaRelPath(icon, 1600, false);
  EXPECT_TRUE(GetOGMetaHEAD(*about).contains(OG("og:image", iconAddress) + OG("og:image:width", "300")));

  // The first picture of the page.
  const QString first = AddPicture(QStringLiteral("first.jpg"), 640, 320);
  SetPictures(QStringLiteral("About001"), BrickVal(QStringLiteral("About001"), QStringLiteral("BvAbou01")), {first});
  // A keyword in the place of a picture id: the image now comes from the brick filled above. 640
  // by 320 is a ratio of 2, hence the large card.
  about->SetOGImg(QStringLiteral("firstimg"));
  const QString tags = GetOGMetaHEAD(*about);
  EXPECT_TRUE(tags.contains(OG("og:image", Base + FLib->GetMediaRelPath(first, 1600, false)) +
                            OG("og:image:width", "640") + OG("og:image:height", "320")))
      << tags.toStdString();
  EXPECT_TRUE(tags.contains(Card("twitter:card", "summary_large_image")));
}

TEST_F(OpenGraphTest, ItemPages) {
  Pass(QStringLiteral("publish"));
  TZvTopic* album = Topic(QStringLiteral("Album001"));
  // An item with its own file name and its first picture (the default choice).
  TXMLTag* offer = Item(QStringLiteral("Album001"), QStringLiteral("20000000000000000000000000000003"));
  const QString pic = AddPicture(QStringLiteral("offer.jpg"), 800, 400);
  SetPictures(QStringLiteral("Album001"), BrickVal(QStringLiteral("Album001"), QStringLiteral("BvAlb003")), {pic});
  // Markup is dropped from the title and the double quotes turn single, so both title tags read
  // Offer 'one'.
  album->Item_SetMeta(offer, QStringLiteral("og.title"), QStringLiteral("<b>Offer</b> \"one\""));
  const QString address = Base + FLib->GetMediaRelPath(pic, 1600, false);
  // Unlike the topic page, an item page has no og:site_name. No description tags are expected here
  // either, and the ratio of 2 gives the large card.
  EXPECT_EQ(Item_GetOGMetaHEAD(*album, offer),
            OG("og:url", Base + QStringLiteral("offer.html")) + OG("og:type", "website") +
                OG("og:title", "Offer 'one'") + OG("og:image", address) + OG("og:image:width", "800") +
                OG("og:image:height", "400") + Card("twitter:card", "summary_large_image") +
                Card("twitter:title", "Offer 'one'") + Card("twitter:image", address));

  // Without a file name of its own: no og:url, the rest as usual.
  TXMLTag* sunset = Item(QStringLiteral("Album001"), QStringLiteral("20000000000000000000000000000001"));
  const QString tags = Item_GetOGMetaHEAD(*album, sunset);
  // og:url would come first, so a string starting with og:type shows that it was left out.
  EXPECT_TRUE(tags.startsWith(OG("og:type", "website"))) << tags.toStdString();
  EXPECT_FALSE(tags.contains(QLatin1String("og:site_name")));
}

} // namespace

} // namespace test_uzvOpenGraph
