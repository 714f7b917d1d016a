// The blog bar under an item and its loading call, the item's share box, the notices of
// design and preview pages, the share box's account addresses and the stripping of an
// enclosing character.
#include "zvShareTestSupport.h"

#include "uzvPageBars.h"
#include "uzvPageContext.h"

namespace test_uzvPageBars {

using zvtest::ShareTest;

namespace {

// The fixture leaves the blog service and the share buttons switched on for the three topics used
// below, so a test that expects an empty result has to switch something off itself or pass another
// type.
class PageBarsTest : public ShareTest {
protected:
  // The base set-up has to run first, since the lines after it write into FSite.
  void SetUp() override {
    ShareTest::SetUp();
    FSite->XMLData()->WriteString("site.host.remote_site", "www.example.com");
    // The blog service and share buttons of every item.
    for (const char* uid : {"About001", "Album001", "Catal001"}) {
      Topic(uid)->XMLData()->WriteBool("iserv.blog.enabled", true);
      Topic(uid)->XMLData()->WriteBool("general.share.enabled", true);
    }
  }
  // Builds the context that the functions under test receive. Without a type it takes the topic's
  // own; with one it overrides it, so the album also serves as a "calendar" and the catalogue as a
  // "group" without further test data. The enabled items are read during this call, so a test that
  // adds an item must do so before it asks for a context.
  std::unique_ptr<TZvPageContext> Context(const QString& topicUid, const QString& type = QString()) {
    auto c = std::make_unique<TZvPageContext>(*FSite, TZvTopicRef::Of(Topic(topicUid)));
    c->TopicType = type.isEmpty() ? Topic(topicUid)->GetType() : type;
    c->EnabledItems = Topic(topicUid)->Item_GetEnabledItems();
    return c;
  }
};

const QString kAlbumItem = "20000000000000000000000000000002";
const QString kCatalogueItem = "30000000000000000000000000000002";
const QString kPageItem = "10000000000000000000000000000003";

// The blog bar is compared as a whole string, together with the row and column around it. Keeping
// that wrapper here lets the cases spell out just the bar itself.
QString Row(const QString& bar) {
  return "<div class=\"zvpara-rom row-fluid\"><div class=\"span12 zv-para\">" + bar + "</div></div>";
}

} // namespace

TEST(StripEnclosingCharTest, OneCharacterOffEachEnd) {
  // Each end is looked at separately, so "BR;" and ";BR" both give "BR". At most one character
  // goes from an end: ";;;" keeps its middle one. A string of that one character alone stays as it
  // is, while ";;" becomes empty. The comparison minds case: 'x' leaves "XBR" untouched.
  const struct {
    const char* in;
    char c;
    const char* out;
  } cases[] = {{";BR;CA;", ';', "BR;CA"}, {";", ';', ";"}, {";;", ';', ""}, {"", ';', ""}, {";;;", ';', ";"},
               {"BR;", ';', "BR"},        {";BR", ';', "BR"}, {"BR", ';', "BR"}, {"xBRx", 'x', "BR"}, {"XBR", 'x', "XBR"}};
  for (const auto& c : cases) EXPECT_EQ(StripEnclosingChar(c.in, QChar(c.c)), QString(c.out)) << c.in;
}

TEST_F(PageBarsTest, ShareAccountAddresses) {
  const struct {
    const char* key;
    const char* account;  // nullptr: none stored
    // A bare name is appended to the service's address, and an "@" in front stays part of it. An
    // account that already holds the service's host, in whatever case, comes back unchanged and
    // gets no scheme added. One that starts with http or https is also returned as stored, even
    // when it points to another host.
    const char* url;
  } cases[] = {{"facebook", nullptr, "https://www.facebook.com/"},
               {"facebook", "zarvo", "https://www.facebook.com/zarvo"},
               {"facebook", "www.facebook.com/zarvo", "www.facebook.com/zarvo"},
               {"facebook", "WWW.Facebook.com/zarvo", "WWW.Facebook.com/zarvo"},
               {"twitter", "HTTPS://x.com/zarvo", "HTTPS://x.com/zarvo"},
               {"twitter", "http://example.org/me", "http://example.org/me"},
               {"twitter", "@zarvo", "https://www.twitter.com/@zarvo"}};
  for (const auto& c : cases) {
    const QString path = QString("site.themedata.sharebox.") + c.key + ".account";
    // The cases share one site, so a case without an account deletes the tag; otherwise the value
    // of an earlier case could still be read.
    if (c.account) FSite->XMLData()->WriteString(path, c.account);
    else FSite->XMLData()->DeleteTag(path);
    EXPECT_EQ(GetShareAccountURL(*FSite, c.key), QString(c.url)) << c.key << (c.account ? c.account : "(none)");
  }
}

TEST_F(PageBarsTest, BlogBarByTopicType) {
  const struct {
    const char* topic;
    const char* type;  // as the page generator names it
    const char* item;
    bool rtl;
    bool closed;
    // The call's arguments are the item, whether its comments are closed, the alignment and
    // whether the bar starts expanded. A page passes the site's right alignment, which is 'left'
    // in the right-to-left case. Album and calendar pass 'center', and a catalogue passes an
    // unquoted null.
    const char* call;
    const char* barId;
    // Album and calendar bars have a second blank before the src attribute. It has to be expected,
    // because the markup is compared character by character.
    bool twoBlanks;
  } cases[] = {
      {"About001", "page", "10000000000000000000000000000003", false, false,
       "getCommentLink('10000000000000000000000000000003',false,'right', false);", "10000000000000000000000000000003", false},
      {"About001", "page", "10000000000000000000000000000003", true, true,
       "getCommentLink('10000000000000000000000000000003',true,'left', false);", "10000000000000000000000000000003", false},
      {"Album001", "album", "20000000000000000000000000000002", false, false,
       "getCommentLink('20000000000000000000000000000002',false,'center', false);", "20000000000000000000000000000002", true},
      {"Album001", "calendar", "20000000000000000000000000000003", false, true,
       "getCommentLink('20000000000000000000000000000003',true,'center', false);", "20000000000000000000000000000003", true},
      {"Catal001", "catalogue", "30000000000000000000000000000002", false, false,
       "getCommentLink('30000000000000000000000000000002',false, null, false);", "30000000000000000000000000000002", false},
  };
  for (const auto& c : cases) {
    Pass("publish");
    FSite->FML_IsRTL = c.rtl;
    FSite->FML_RightAlign = c.rtl ? "left" : "right";
    // The script starts with "x;" so that the check after the bar shows the call being appended to
    // what is there, not replacing it.
    FSite->FGP_DocReadyJs() = "x;";
    TXMLTag* item = Item(c.topic, c.item);
    item->WriteBool("iserv.blog.closed", c.closed);
    auto context = Context(c.topic, c.type);
    // The bar must be built before the script is read, because the loading call is added as a side
    // effect of building it.
    const QString bar = BuildBlogBar(*context, item);
    SCOPED_TRACE(std::string(c.type) + " " + c.item);
    EXPECT_EQ(bar, Row(QString("<div class=\"zv-blogbar\" id=\"blg_") + c.barId + "\"><img style=\"width:2rem\" " +
                       (c.twoBlanks ? " " : "") + "src=\"_scripts/img/wait.svg\" alt=\"\"></div>"));
    EXPECT_EQ(FSite->FGP_DocReadyJs(), QString("x;") + c.call);
  }
}

TEST_F(PageBarsTest, BlogBarCallDetails) {
  Pass("publish");
  // A page topic with several items: the call names the item, the bar the first item.
  Topic("About001")->Item_Add(false, "Second", "", "");
  TXMLTags items = Topic("About001")->Item_GetEnabledItems();
  // Stops the test here if the second item was not added, since items.at(1) below needs at least
  // two.
  ASSERT_GE(items.size(), 2);
  auto context = Context("About001");
  TXMLTag* second = items.at(1);
  const QString secondUid = Topic("About001")->Item_GetUId(second);
  FSite->FGP_DocReadyJs().clear();
  EXPECT_EQ(BuildBlogBar(*context, second),
            Row("<div class=\"zv-blogbar\" id=\"blg_" + kPageItem + "\"><img style=\"width:2rem\" src=\"_scripts/img/wait.svg\" alt=\"\"></div>"));
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "getCommentLink('" + secondUid + "',false,'right', false);");

  // Expanded: the item's own value, else the site's.
  FSite->FGP_DocReadyJs().clear();
  FSite->XMLData()->WriteBool("site.iserv.blog.config.expanded", true);
  BuildBlogBar(*Context("Catal001"), Item("Catal001", kCatalogueItem));
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "getCommentLink('" + kCatalogueItem + "',false, null, true);");
  FSite->FGP_DocReadyJs().clear();
  // A stored false on the item wins over the site's true. What counts is that the item has a value
  // of its own, not that the value is on.
  Item("Catal001", kCatalogueItem)->WriteBool("iserv.blog.expanded", false);
  BuildBlogBar(*Context("Catal001"), Item("Catal001", kCatalogueItem));
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "getCommentLink('" + kCatalogueItem + "',false, null, false);");

  // No bar: other topic types, items without comments, topics without the service.
  FSite->FGP_DocReadyJs().clear();
  // Each case breaks one condition while the others still hold. The catalogue's service is
  // therefore switched off last, as the "group" case needs it on to show that the type alone
  // prevents the bar.
  EXPECT_EQ(BuildBlogBar(*Context("Catal001", "group"), Item("Catal001", kCatalogueItem)), "");
  Item("Album001", kAlbumItem)->WriteBool("iserv.blog.disabled", true);
  EXPECT_EQ(BuildBlogBar(*Context("Album001"), Item("Album001", kAlbumItem)), "");
  Topic("Catal001")->XMLData()->WriteBool("iserv.blog.enabled", false);
  EXPECT_EQ(BuildBlogBar(*Context("Catal001"), Item("Catal001", kCatalogueItem)), "");
  // Without a bar there must be no loading call either: the script, cleared before these cases, is
  // still empty.
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "");
}

TEST_F(PageBarsTest, ItemShareBoxByTopicType) {
  Pass("publish");
  TZvTopic& album = *Topic("Album001");
  TZvTopic& catalogue = *Topic("Catal001");
  TZvTopic& page = *Topic("About001");
  // The expected bars come from the share button function itself, so the comparisons below test
  // the box around them and the choice of item, not the buttons.
  const QString albumBar = Item_GenerateShareButtons(album, Item("Album001", kAlbumItem));
  const QString catalogueBar = Item_GenerateShareButtons(catalogue, Item("Catal001", kCatalogueItem));
  const QString pageBar = Item_GenerateShareButtons(page, Item("About001", kPageItem));
  // Guards for the comparisons below: the album's bar is not empty, and it differs from the
  // catalogue's, so a box with the wrong topic's bar would be noticed.
  ASSERT_TRUE(albumBar.startsWith("<div class=\"zvsharebtnbar-center\">"));
  ASSERT_NE(albumBar, catalogueBar);

  // The page's style has no semicolon after 28px, unlike the other types, and the exact comparison
  // depends on it.
  EXPECT_EQ(BuildItemShareBox(*Context("About001"), Item("About001", kPageItem)),
            "<div style=\"text-align:right;min-height:28px\">" + pageBar + "</div>");
  EXPECT_EQ(BuildItemShareBox(*Context("Album001"), Item("Album001", kAlbumItem)),
            "<div style=\"text-align:center;min-height:28px;\">" + albumBar + "</div>");
  EXPECT_EQ(BuildItemShareBox(*Context("Album001", "calendar"), Item("Album001", kAlbumItem)),
            "<div style=\"text-align:center;min-height:28px;\">" + albumBar + "</div>");
  EXPECT_EQ(BuildItemShareBox(*Context("Catal001"), Item("Catal001", kCatalogueItem)),
            "<div style=\"text-align:right;min-height:28px;\">" + catalogueBar + "</div>");
  // The catalogue's box follows the site's right alignment, so changing it to "left" moves the
  // box. The album's box is centred by its type.
  FSite->FML_RightAlign = "left";
  EXPECT_EQ(BuildItemShareBox(*Context("Catal001"), Item("Catal001", kCatalogueItem)),
            "<div style=\"text-align:left;min-height:28px;\">" + catalogueBar + "</div>");
  EXPECT_EQ(BuildItemShareBox(*Context("Catal001", "external"), Item("Catal001", kCatalogueItem)), "");
  // Items that show no share buttons.
  Item("Catal001", kCatalogueItem)->WriteBool("share.disabled", true);
  EXPECT_EQ(BuildItemShareBox(*Context("Catal001"), Item("Catal001", kCatalogueItem)), "");
  // The album's item has no switch of its own set here. Sharing the whole page is enough to leave
  // its items without a box.
  album.XMLData()->WriteString("general.share.mode", "page");
  EXPECT_EQ(BuildItemShareBox(*Context("Album001"), Item("Album001", kAlbumItem)), "");
}

TEST_F(PageBarsTest, NoticesByPass) {
  const QString restricted =
      "<div class=\"row-fluid\"><div class=\"span12 alert alert-error\"><button type=\"button\" class=\"close\" "
      "data-dismiss=\"alert\">&times;</button><strong>Restricted access page.</strong> Once published, access to this "
      "page will be secured by a password.</div></div>";
  const QString unfinished =
      "<div class=\"row-fluid\"><div class=\"span12 alert\"><button type=\"button\" class=\"close\" "
      "data-dismiss=\"alert\">&times;</button><strong>Page under construction.</strong> It will not be published with "
      "your website.</div></div>";
  // One topic is made to qualify for both notices, so the cases can show which of them each pass
  // lets through and that the access notice comes first.
  Topic("Secret01")->XMLData()->WriteString("general.underconstruction", "1");
  ASSERT_TRUE(Topic("Secret01")->GetIsProtected());
  ASSERT_TRUE(Topic("Secret01")->GetUnderConstruction());
  const struct {
    const char* mode;
    const char* topic;
    // The construction notice appears on design pages alone, the access notice on preview pages
    // too, and a published page has neither. The topic without these settings shows that the pass
    // by itself adds nothing.
    QString alerts;
  } cases[] = {{"design", "Secret01", restricted + unfinished},
               {"preview", "Secret01", restricted},
               {"publish", "Secret01", ""},
               {"design", "About001", ""},
               {"preview", "About001", ""}};
  for (const auto& c : cases) {
    Pass(c.mode);
    EXPECT_EQ(BuildPageAlerts(*Context(c.topic)), c.alerts) << c.mode << c.topic;
  }
  // No topic: nothing.
  Pass("design");
  TZvPageContext home(*FSite, TZvTopicRef::Home());
  EXPECT_EQ(BuildPageAlerts(home), "");
}

} // namespace test_uzvPageBars
