/*
 * Tests the campaign export in two steps: building the JSON description from a fixture site, and
 * posting it to a web service whose answer is an address to open. The building tests parse the
 * returned text and compare members with what was put into the site. The posting test runs a small
 * Python server on loopback and reads back what it stored. No browser starts, because the fixture
 * swaps the exporter's shared opener for one that records addresses, and puts the old one back
 * afterwards.
 */
#include "uzvCampaignExport.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QThread>

#include "sDVFiles.h"
#include "sDVIniFile.h"
#include "uzvServiceLinks.h"
#include "zvReportsTestSupport.h"

namespace test_uzvCampaignExport {

using namespace zvtest;

namespace {

class CampaignTest : public ReportTest {
protected:
  void SetUp() override {
    ReportTest::SetUp();
    FOpened.clear();
    FSavedOpener = TZvCampaignExport::UrlOpener();
    // UrlOpener() hands out a reference to state that outlives the test, and this lambda holds the
    // fixture's pointer. It must be replaced again in TearDown, or a later call would write to a
    // destroyed FOpened.
    TZvCampaignExport::UrlOpener() = [this](const QString& url) {
      FOpened << url;
      return true;
    };
  }
  void TearDown() override {
    TZvCampaignExport::UrlOpener() = FSavedOpener;
    if (FServer.state() != QProcess::NotRunning) {
      FServer.kill();
      FServer.waitForFinished();
    }
    ReportTest::TearDown();
  }
  // A shop with awkward texts: outer spaces, quotes, a backslash, a tab and a CRLF. They let the
  // tests tell apart which members are trimmed, which have quotes replaced and which are only
  // escaped.
  TZvSite& OpenShop(const QString& homeItems = QString()) {
    TZvSite& site = Open(TopicXml("home0001", "page", "<name>Home</name><title>Fresh &quot;bread&quot;\tdaily</title>", homeItems));
    site.XMLData()->WriteString("site.host.remote_site", "https://www.bakery.example");
    site.SetName("  The \"Best\" Bakery \\ Co  ");
    site.SetOrganizationName("Bakery \"Ltd\"");
    site.SetOrganizationAddress("1 Road\r\nParis");
    site.SetOrganizationContact("");
    return site;
  }
  // On a syntax error the check fails but the test goes on with an empty object, so later member
  // checks fail too.
  static QJsonObject Parse(const QString& json) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json.toStdString();
    return doc.object();
  }
  static void WriteThemeFile(TZvSite& site, const QString& name, const QString& text) {
    const QString dir = site.DirData() + "_frame/_work/";
    QDir().mkpath(dir);
    ASSERT_TRUE(SaveTextFile(dir + name, text, TDVEncoding::UTF8, true));
  }

  QStringList FOpened;
  TZvCampaignExport::TUrlOpener FSavedOpener;
  QProcess FServer;
};

TEST_F(CampaignTest, DescriptionMembersInOrderWithEscapedValues) {
  TZvSite& site = OpenShop();
  site.XMLData()->WriteBool("site.themedata.sharebox.facebook.enabled", true);
  site.XMLData()->WriteString("site.themedata.sharebox.facebook.account", "bakery");
  site.XMLData()->WriteBool("site.themedata.sharebox.twitter.enabled", true);
  site.XMLData()->WriteString("site.themedata.sharebox.twitter.account", "https://twitter.com/bakery");
  site.XMLData()->WriteBool("site.themedata.sharebox.instagram.enabled", false);
  site.XMLData()->WriteString("site.themedata.sharebox.instagram.account", "hidden");
  const QString json = TZvCampaignExport::BuildCampaignJson(site, R"({"id":"p1","type":"product","name":"Rye \"dark\""})");
  const QJsonObject root = Parse(json);
  // QJsonObject sorts its keys, so the parsed object can't show the order written. Order is
  // therefore checked by positions in the text.
  EXPECT_EQ(root.keys(), (QStringList{"envelopeData", "messageData"}));
  EXPECT_LT(json.indexOf("\"messageData\""), json.indexOf("\"envelopeData\""));
  // Members in the service's order.
  const QStringList order = {"lang", "preview", "logoSrc", "logoHref", "slogan", "sections", "footer", "socialFacebook",
                             "socialTwitter", "socialPinterest", "socialInstagram", "socialYouTube", "socialLinkedIn",
                             "linkColor", "buttonColor", "buttonRadius", "fontFamily", "fontSize", "templateStyle",
                             "logoHeight", "linkColorDark", "buttonColorDark"};
  // A missing key gives -1, which is never greater than last, so this loop checks presence as well
  // as order. The search includes the quotes and the colon, so a value with the same word doesn't
  // match.
  qsizetype last = -1;
  for (const QString& key : order) {
    const qsizetype at = json.indexOf("\"" + key + "\":");
    EXPECT_GT(at, last) << key.toStdString();
    last = at;
  }
  const QJsonObject m = root["messageData"].toObject();
  EXPECT_EQ(m["lang"].toString(), "en");
  EXPECT_EQ(m["logoHref"].toString(), "https://www.bakery.example");
  // No logo in the theme, no icons: the placeholder picture.
  EXPECT_EQ(m["logoSrc"].toString(), TZvCampaignExport::PlaceholderLogoUrl);
  // Double quotes become apostrophes and the tab a space.
  EXPECT_EQ(m["slogan"].toString(), "Fresh 'bread' daily");
  // The CRLF of the address becomes a br, and the empty contact adds no line of its own.
  EXPECT_EQ(m["footer"].toString(), "<p>Bakery 'Ltd'<br>1 Road<br>Paris</p>");
  // A bare account name is completed to the network's address, while a full address, as for
  // Twitter below, is kept.
  EXPECT_EQ(m["socialFacebook"].toString(), "https://www.facebook.com/bakery");
  EXPECT_EQ(m["socialTwitter"].toString(), "https://twitter.com/bakery");
  // A disabled network keeps its member with an empty value; the account "hidden" must not show.
  EXPECT_TRUE(m.contains("socialInstagram"));
  EXPECT_EQ(m["socialInstagram"].toString(), "");
  EXPECT_EQ(m["fontFamily"].toString(), "Vollkorn SC");
  // The home page has no background picture: only the caller's section.
  const QJsonArray sections = m["sections"].toArray();
  ASSERT_EQ(sections.size(), 1);
  EXPECT_EQ(sections[0].toObject()["name"].toString(), "Rye \"dark\"");
  const QJsonObject e = root["envelopeData"].toObject();
  EXPECT_EQ(e.keys(), (QStringList{"senderName", "subject"}));
  // The sender name is trimmed but keeps its double quotes and backslash, unlike the slogan.
  EXPECT_EQ(e["senderName"].toString(), "The \"Best\" Bakery \\ Co");
}

TEST_F(CampaignTest, LogoAndHeroFromTheTheme) {
  TZvSite& site = OpenShop();
  // The logo is taken out of url(...) in the #logo section, with the neighbouring sections there
  // to be passed over. The slide's file name ends at the @, so "hero.jpg@caption" gives hero.jpg.
  WriteThemeFile(site, "css.ini", "[body]\r\ncolor=red\r\n\r\n[#logo]\r\nwidth=10\r\nbackground=url(logo.png) no-repeat\r\n\r\n[x]\r\n");
  WriteThemeFile(site, "html.ini", "[slider]\r\nslide1=hero.jpg@caption\r\n");
  const QJsonObject m = Parse(TZvCampaignExport::BuildCampaignJson(site, QString()))["messageData"].toObject();
  EXPECT_EQ(m["logoSrc"].toString(), "https://www.bakery.example/_frame/logo.png");
  const QJsonArray sections = m["sections"].toArray();
  ASSERT_EQ(sections.size(), 1);
  // Members stand in alphabetical order here because QJsonObject sorts them, which says nothing of
  // the exported order.
  EXPECT_EQ(QJsonDocument(sections[0].toObject()).toJson(QJsonDocument::Compact),
            R"({"heroSrc":"https://www.bakery.example/_frame/hero.jpg","id":"zv-hero","type":"hero"})");
}

TEST_F(CampaignTest, HeroFromTheHomePagesBackgroundPicture) {
  // The picture sits in the second item, after a disabled one, so the search can't stop at the
  // first. Its muid m9 becomes _media/1600/m9.jpg.
  const QString items = Item("", " enabled = \"no\"") + Item(Bv("<design><bkg><muid>m9</muid></bkg></design>") + Bv());
  const QJsonObject m = Parse(TZvCampaignExport::BuildCampaignJson(OpenShop(items), QString()))["messageData"].toObject();
  const QJsonArray sections = m["sections"].toArray();
  ASSERT_EQ(sections.size(), 1);
  EXPECT_EQ(sections[0].toObject()["heroSrc"].toString(), "https://www.bakery.example/_media/1600/m9.jpg");
  // A group as home page: no hero; the slogan falls back to the site's name.
  TZvSite& site = Open(TopicXml("group001", "group", "<name>G</name>"));
  site.SetName("Name \"1\"");
  const QJsonObject g = Parse(TZvCampaignExport::BuildCampaignJson(site, R"({"id":"x"})"))["messageData"].toObject();
  EXPECT_EQ(g["sections"].toArray().size(), 1);
  EXPECT_EQ(g["sections"].toArray()[0].toObject()["id"].toString(), "x");
  EXPECT_EQ(g["slogan"].toString(), "Name '1'");
}

TEST_F(CampaignTest, SectionsThatAreNoJsonObjectsAreRefused) {
  TZvSite& site = OpenShop();
  QString error;
  // The caller's sections are a comma-separated list without brackets. One entry that is no object
  // refuses the whole export, the valid first one included.
  EXPECT_EQ(TZvCampaignExport::BuildCampaignJson(site, "{\"a\":1}, \"text\"", &error), "");
  EXPECT_FALSE(error.isEmpty());
  TZvCampaignExport::CreateQuiplyCampaign(site, "{broken");
  EXPECT_TRUE(FOpened.isEmpty());
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 1);
}

TEST_F(CampaignTest, PostedToTheServiceAndItsBuilderPageOpened) {
  zvtest::NeedPeer("python3");
  TZvSite& site = OpenShop();
  const QString script = Fixture("http/campaign_service.py"), store = PathOf("posted.json");
  const int port = FreePort();
  const QString service = QString("http://127.0.0.1:%1").arg(port);
  WriteBytes(MakerOptionsFile(), ("[Quiply]\r\nCampaignServiceUrl=" + service + "/\r\n").toUtf8());
  // The trailing slash of the option is dropped. The test stops here on a mismatch, as the posts
  // below would go to another address.
  ASSERT_EQ(TZvCampaignExport::ServiceUrl(), service);
  // Restarts the server with another answer. The stored post is removed first, so an earlier one
  // can't pass for the new. A started process may not listen yet, hence the polling of the port,
  // up to 2400 times 25 ms, one minute.
  const auto start = [&](const QString& answer) {
    if (FServer.state() != QProcess::NotRunning) {
      FServer.kill();
      FServer.waitForFinished();
    }
    QFile::remove(store);
    FServer.start("/usr/bin/python3", {script, QString::number(port), store, answer});
    ASSERT_TRUE(FServer.waitForStarted());
    for (int i = 0; i < 2400 && !Accepts(port); ++i) QThread::msleep(25);
  };

  // PORT is replaced by the real port before the address comes back, as the expected address
  // shows.
  start("http://127.0.0.1:PORT/builder/campaign/42");
  TZvCampaignExport::CreateQuiplyCampaign(site, R"({"id":"p1","type":"product","name":"Rye \"dark\" \\ loaf"})");
  EXPECT_EQ(FOpened, QStringList{service + "/builder/campaign/42"});
  EXPECT_EQ(QString::fromUtf8(ReadBytes(store + ".meta")), "/api/load-save-builder-campaign\napplication/json");
  QString output;
  // A parser other than Qt's reads the posted file, so an escaping mistake shared by Qt's writer
  // and reader would show.
  EXPECT_EQ(RunTool("/usr/bin/python3", {"-m", "json.tool", store}, &output), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("Rye \\\"dark\\\" \\\\ loaf")) << output.toStdString();

  // An answer that is not an address of the service is shown, never opened.
  FOpened.clear();
  // With the port filled in, this begins with the very characters of the service's address, so
  // comparing the beginning alone would accept it. The host must end where the service's does.
  start("http://127.0.0.1:PORT.evil.example/x");
  TZvCampaignExport::CreateQuiplyCampaign(site, QString());
  EXPECT_TRUE(FOpened.isEmpty());
  ASSERT_FALSE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_TRUE(HeadlessAppServices().Messages().last().contains(".evil.example/x"));

  // A failed request is shown as such.
  FServer.kill();
  FServer.waitForFinished();
  TZvCampaignExport::CreateQuiplyCampaign(site, QString());
  EXPECT_TRUE(FOpened.isEmpty());
  EXPECT_TRUE(HeadlessAppServices().Messages().last().startsWith("Error on request: ")) << HeadlessAppServices().Messages().last().toStdString();
}

} // namespace

} // namespace test_uzvCampaignExport
