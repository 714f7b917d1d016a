/*
 * Checks how addresses for online help, the Quiply service, template previews and the browser are
 * built from an options file, the interface language and built-in defaults. A test writes the
 * options and sets the language, then calls the function and compares the whole address, which
 * shows where the language segment goes and what replaces a missing value. Opened pages are read
 * back from the headless services, whose record is shared and has to be reset around its use. The
 * remaining tests cover small helpers: hint arrows, path encoding, the video info box and bit
 * checks.
 */
#include <gtest/gtest.h>

#include <QtCore/QUrl>

#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvServiceLinks.h"
#include "zvSiteTestSupport.h"

namespace test_uzvServiceLinks {

namespace {

class ServiceLinksTest : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    // QFile creates a missing file but not its folder, so the data folder has to exist before a
    // test writes into it.
    QDir().mkpath(DataDir());
  }
  // WriteOnly truncates, so each call replaces all earlier options. The file is flushed and closed
  // when f goes out of scope, before the caller reads any option. A failed ASSERT leaves only this
  // helper, not the test that called it.
  void WriteOptions(const QByteArray& text) {
    QFile f(MakerOptionsFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  void SetUILanguage(const QString& code) {
    SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("Language"), code);
  }
};

TEST_F(ServiceLinksTest, OnlineLinksStayOnTheMakersSiteAndTakeTheInterfaceLanguage) {
  SetUILanguage(QStringLiteral("de"));
  // The number beside each key is the link number used in the table below. An address without a
  // marker gets the language as its first path segment; $LC says where it goes instead, $NOP$ is
  // removed and keeps it out, and an address that already has one, such as /en, stays as it is.
  WriteOptions("[General]\r\n"
               "Help=https://www.zarvo.com/help.html\r\n"           // 6
               "PublishHelp=https://www.zarvo.com/en/publish.html\r\n" // 7: has /en
               "Download=https://www.zarvo.com/$NOP$get.html\r\n"   // 8
               "FeatureChart=https://www.zarvo.com/$LC/chart.html\r\n" // 11
               "VersionHistory=https://elsewhere.example/history\r\n" // 12: another host
               "V5MigrationHelp=https://www.zarvo.com/migrate.html\r\n" // 47
               "SitesTemplates=https://templates.zarvo.com/fr/\r\n"); // 48
  struct Case {
    int link;
    // When false, an address on another host gives way to the localised home page. When true, it
    // is returned untouched, and a missing key yields an empty string in place of the home page.
    bool keepForeign;
    const char* expected;
  } cases[] = {
      {6, false, "https://www.zarvo.com/de/help.html"},
      {7, false, "https://www.zarvo.com/en/publish.html"},
      {8, false, "https://www.zarvo.com/get.html"},
      {11, false, "https://www.zarvo.com/de/chart.html"},
      {12, false, "https://www.zarvo.com/de/"},   // replaced by the home page, localised
      {12, true, "https://elsewhere.example/history"},
      {47, false, "https://www.zarvo.com/de/migrate.html"},
      {48, true, "https://templates.zarvo.com/fr/"},
      {2, false, "https://www.zarvo.com/de/"},    // missing key: the home page
      {2, true, ""},
      {3, false, "https://www.zarvo.com/de/"},    // an unused number
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetOnlineURL(c.link, c.keepForeign), QString::fromUtf8(c.expected)) << c.link << " " << c.keepForeign;
  EXPECT_EQ(OnlineLinkKey(47), QStringLiteral("V5MigrationHelp"));
  EXPECT_EQ(OnlineLinkKey(103), QStringLiteral("BookingsHlp"));
  // A number without a key gives an empty string, so callers can ask for any number.
  EXPECT_EQ(OnlineLinkKey(104), QString());
  // Only one marker is filled in: with both spellings present $lc takes the language and $LC stays
  // as plain text.
  EXPECT_EQ(LocalizeURL(QStringLiteral("https://www.zarvo.com/$lc/$LC")), QStringLiteral("https://www.zarvo.com/de/$LC"));
}

TEST_F(ServiceLinksTest, QuiplyAddressesTakeTheLanguageSegmentAfterTheHost) {
  // Host sets the base address that the results are compared with and built on. The long value is
  // there for the length check further down.
  WriteOptions("[Quiply]\r\nHost=quiply.test\r\n"
               "subscribe=https://quiply.test/campaign/subscribe?\r\n"
               "home=https://quiply.test\r\n"
               "noslash=https://elsewhere.test\r\n"
               "long=https://quiply.test/" + QByteArray(250, 'a') + "\r\n");
  struct Case {
    const char* key;
    const char* def;
    // The segment goes between host and path, and a default used for a missing key gets it too:
    // /a/b with "it" becomes /it/a/b. An address with nothing after its host is rebuilt on the
    // Quiply base, which is why the elsewhere.test entry comes back as quiply.test/de/.
    const char* segment;
    const char* expected;
  } cases[] = {
      {"subscribe", "", "fr", "https://quiply.test/fr/campaign/subscribe?"},
      {"subscribe", "", "", "https://quiply.test/campaign/subscribe?"},
      {"home", "", "fr", "https://quiply.test"},                    // the bare base address
      {"noslash", "", "de", "https://quiply.test/de/"},             // nothing after the host
      {"missing", "https://quiply.test/a/b", "it", "https://quiply.test/it/a/b"},
      {"missing", "https://quiply.test/a/b", "", "https://quiply.test/a/b"},
      {"", "https://quiply.test/a", "fr", "https://quiply.test/a"}, // no key: no segment
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetQuiplyUrl(QString::fromUtf8(c.key), QString::fromUtf8(c.def), QString::fromUtf8(c.segment)),
              QString::fromUtf8(c.expected))
        << c.key << " " << c.segment;
  // Values are read through a 200-character buffer.
  EXPECT_EQ(GetQuiplyUrl(QStringLiteral("long"), QString(), QString()).size(), 199);

  EXPECT_FALSE(IsQuiplySubscribeUrl(QString()));
  EXPECT_TRUE(IsQuiplySubscribeUrl(QStringLiteral("https://quiply.test/campaign/subscribe?l=1&c=2")));
  // The comparison is case-sensitive even in the host name, and it looks at the start of the
  // address, so whatever follows the question mark does not matter.
  EXPECT_FALSE(IsQuiplySubscribeUrl(QStringLiteral("https://QUIPLY.test/campaign/subscribe?l=1")));
  EXPECT_FALSE(IsQuiplySubscribeUrl(QStringLiteral("https://quiply.test/campaign/unsubscribe?")));
}

// Must not call WriteOptions: the point is what holds with no file at all, namely the public
// Quiply host and WebP switched on.
TEST_F(ServiceLinksTest, QuiplyDefaultsWithoutOptionsFile) {
  EXPECT_EQ(QuiplyBaseUrl(), QStringLiteral("https://quiply.com"));
  EXPECT_TRUE(IsQuiplySubscribeUrl(QStringLiteral("https://quiply.com/campaign/subscribe?x")));
  EXPECT_TRUE(IsWebPActivated());
}

TEST_F(ServiceLinksTest, WebPSwitchIsExactlyOne) {
  // The value is compared as text, not as a number, so "01" counts as off. Rewriting the file
  // inside the loop also shows that the option is read again on each call.
  for (const auto& [value, expected] : {std::pair{"1", true}, {"0", false}, {"yes", false}, {"01", false}}) {
    WriteOptions(QByteArray("[General]\r\nWebPActivated=") + value + "\r\n");
    EXPECT_EQ(IsWebPActivated(), expected) << value;
  }
}

TEST_F(ServiceLinksTest, LanguageOptionsFallBackToEnglishThenToTheDefault) {
  // The key is the option name followed by the language code in capitals. Under "de", Blog finds
  // BlogDE, Channel has only ChannelEN and takes that, and Forum has neither and returns the
  // default passed in.
  WriteOptions("[General]\r\nBlogDE=https://blog.test/de/\r\nBlogEN=https://blog.test/en/\r\nChannelEN=https://tv.test/\r\n");
  SetUILanguage(QStringLiteral("de"));
  EXPECT_EQ(MakerLanguageOption(QStringLiteral("Blog"), QStringLiteral("x")), QStringLiteral("https://blog.test/de/"));
  EXPECT_EQ(MakerLanguageOption(QStringLiteral("Channel"), QStringLiteral("x")), QStringLiteral("https://tv.test/"));
  EXPECT_EQ(MakerLanguageOption(QStringLiteral("Forum"), QStringLiteral("https://forum.test/")), QStringLiteral("https://forum.test/"));
  SetUILanguage(QStringLiteral("fr"));
  EXPECT_EQ(MakerLanguageOption(QStringLiteral("Blog")), QStringLiteral("https://blog.test/en/"));
}

TEST_F(ServiceLinksTest, TemplatePreviewPageFollowsTheInterfaceLanguage) {
  WriteOptions("[General]\r\nSitesTemplates=https://templates.test/$NOP$\r\n");
  // tpl names the template's folder and langs the languages it has pages for. Spanish is not
  // listed, so it gets the plain index.html; German is, and gets index-de.html.
  const QString info = QStringLiteral("tpl(bakery) langs(en,fr,de)");
  SetUILanguage(QStringLiteral("es"));
  EXPECT_EQ(GetTemplatePreviewUrl(info), QStringLiteral("https://templates.test/bakery/html/index.html"));
  SetUILanguage(QStringLiteral("de"));
  EXPECT_EQ(GetTemplatePreviewUrl(info), QStringLiteral("https://templates.test/bakery/html/index-de.html"));
  // A name from the catalogue stays one path segment.
  EXPECT_EQ(GetTemplatePreviewUrl(QStringLiteral("tpl(@evil.test/x?y) langs(de)")),
            QStringLiteral("https://templates.test/%40evil.test%2Fx%3Fy/html/index-de.html"));

  // The page goes to the program's one opener (here the headless services, which keep it).
  HeadlessAppServices().Reset();
  // The record was cleared just before, so the list compared below can hold only the address from
  // this call.
  OpenTemplatePreview(info);
  EXPECT_EQ(HeadlessAppServices().OpenedAddresses(),
            QStringList{QStringLiteral("https://templates.test/bakery/html/index-de.html")});

  // Only web addresses reach the browser.
  for (const char* base : {"file:///etc/", "javascript:alert(1)//", "", "templates.test/"}) {
    WriteOptions(QByteArray("[General]\r\nSitesTemplates=") + base + "\r\n");
    EXPECT_FALSE(OpenTemplatePreview(info)) << base;
  }
  // Still the one address from the successful call above, so the refused ones never got as far as
  // the opener.
  EXPECT_EQ(HeadlessAppServices().OpenedAddresses().size(), 1);
  // The headless services outlive this test, so the record is emptied for the tests that follow.
  HeadlessAppServices().Reset();
}

// The program's one rule of which web addresses it opens: web pages with a host and mail
// addresses, handed on encoded; nothing that runs, reads local files or names no host.
TEST(AddressRule, OnlyWebPagesAndMailAddressesAreOpened) {
  const struct {
    // Spaces around an address are trimmed but one inside it refuses the whole address. Scheme and
    // host come back in lower case, and é is handed on as its UTF-8 bytes, %C3%A9. A bare www name
    // is refused, as no scheme is guessed.
    const char* address;
    const char* opened; // empty: refused
  } cases[] = {
      {"https://www.zarvo.com/help.html", "https://www.zarvo.com/help.html"},
      {"  HTTP://Example.org/a?q=é  ", "http://example.org/a?q=%C3%A9"},
      {"http://example.org/a b", ""},
      {"mailto:someone@example.org", "mailto:someone@example.org"},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"https:///no-host", ""},
      {"ftp://example.org/", ""},
      {"www.example.org", ""},
      {"", ""},
      {"http://exa mple.org/", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OpenableWebAddress(QString::fromUtf8(c.address)), QString::fromUtf8(c.opened)) << c.address;
}

TEST_F(ServiceLinksTest, NewFeatureMarks) {
  // The last day is included: 1 December 2026 still counts and the 2nd does not.
  EXPECT_TRUE(IsNewFeaturePeriod(QDate(2026, 12, 1)));
  EXPECT_TRUE(IsNewFeaturePeriod(QDate(2025, 1, 31)));
  EXPECT_FALSE(IsNewFeaturePeriod(QDate(2026, 12, 2)));

  const QString t = QStringLiteral("New !");
  // The position selects the arrow: zero or more puts a left arrow in front, -1 a right arrow
  // behind, -2 a down arrow and -3 an up arrow in front. Other negative numbers leave the text
  // bare.
  EXPECT_EQ(NewFeatureHintText(t, 120), QStringLiteral("\u2190 New !"));
  EXPECT_EQ(NewFeatureHintText(t, 0), QStringLiteral("\u2190 New !"));
  EXPECT_EQ(NewFeatureHintText(t, -1), QStringLiteral("New ! \u2192"));
  EXPECT_EQ(NewFeatureHintText(t, -2), QStringLiteral("\u2193 New !"));
  EXPECT_EQ(NewFeatureHintText(t, -3), QStringLiteral("\u2191 New !"));
  EXPECT_EQ(NewFeatureHintText(t, -4), t);
  // A second call adds nothing.
  for (int position : {5, 0, -1, -2, -3})
    EXPECT_EQ(NewFeatureHintText(NewFeatureHintText(t, position), position), NewFeatureHintText(t, position));
  // An arrow belonging to a different position counts as well, so the up arrow stays and no right
  // arrow is added.
  EXPECT_EQ(NewFeatureHintText(QStringLiteral("\u2191 New"), -1), QStringLiteral("\u2191 New"));
}

TEST(ServiceLinks, UrlEncodePath) {
  struct Case {
    // A backslash is taken as the folder separator and becomes a plain slash, whereas a slash in
    // the input is encoded as %2F. The dot is encoded too, while é is kept as it is.
    QString in, out;
  } cases[] = {
      {QStringLiteral("C:\\My Sites\\a.b"), QStringLiteral("C%3A/My%20Sites/a%2Eb")},
      {QStringLiteral("a\"'#%&?@()[]{}/|<>=^~;,+z"),
       QStringLiteral("a%22%27%23%25%26%3F%40%28%29%5B%5D%7B%7D%2F%7C%3C%3E%3D%5E%7E%3B%2C%2Bz")},
      {QStringLiteral("\u00e9t\u00e9-\u20ac\t"), QStringLiteral("\u00e9t\u00e9-%20AC%09")},
      {QStringLiteral("x_y-z!*$`"), QStringLiteral("x_y-z!*$`")},
      {QString(), QString()},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlEncodePath(c.in), c.out) << c.in.toStdString();
}

TEST_F(ServiceLinksTest, BackgroundVideoInfoBox) {
  const QString box = GetBkVideoInfoBox();
  // The folder's slashes are turned into backslashes first, because UrlEncodePath would encode a
  // slash as %2F but writes a backslash as the slash the address needs.
  const QString url = QStringLiteral("file://") +
                      UrlEncodePath(QString(ButtonsDir()).replace(u'/', u'\\')) + QStringLiteral("bkvideo.png");
  EXPECT_EQ(box,
            QStringLiteral("<div class=\"bkvideoinfo\" onclick=\"javascript:appmsg('bkvideo:showinfo');\" "
                           "style=\"width: 30px;height: 30px;z-index: 9500;position: absolute;top: 8px;"
                           "left: 8px;cursor: help;background-position: 4px 4px;background-repeat: no-repeat;"
                           "background-size: 82%;padding: 8px;border-radius: 8px;margin: 2px;"
                           "border: 1px solid;box-shadow: 5px 5px 8px #888888;background-color: #2196F3;"
                           "opacity: 0.8;background-image: url(") +
                url + QStringLiteral(");\"></div>"));
  // The picture's address names the buttons folder as a local file.
  EXPECT_EQ(QUrl::fromPercentEncoding(url.toUtf8()), QStringLiteral("file://") + ButtonsDir() + QStringLiteral("bkvideo.png"));

  // With the toolbar on the left the box moves to the right edge: only the side changes, the
  // distance stays 8px.
  SettingsIni().WriteBool(QStringLiteral("General"), QStringLiteral("DesignToolbarOnLeft"), true);
  EXPECT_TRUE(GetBkVideoInfoBox().contains(QStringLiteral("top: 8px;right: 8px;cursor")));
}

TEST(ServiceLinks, GlyphsAndBits) {
  // True gives the triangle pointing right, false the one pointing down.
  EXPECT_EQ(GetTreeNodeGlyph(true), QChar(0x25B8));
  EXPECT_EQ(GetTreeNodeGlyph(false), QChar(0x25BE));
  struct Case {
    qint64 value, mask;
    // All bits of the mask must be set: 5 has only one of the two bits in 6, so it fails, while 7
    // has both. A value of 0 is false even for mask 0, although 4 with mask 0 is true.
    bool expected;
  } cases[] = {{0, 0, false}, {3, 1, true}, {2, 1, false}, {0, 1, false}, {7, 6, true}, {5, 6, false}, {4, 0, true}};
  for (const Case& c : cases) EXPECT_EQ(CheckAllBits(c.value, c.mask), c.expected) << c.value << "/" << c.mask;
}

} // namespace

} // namespace test_uzvServiceLinks
