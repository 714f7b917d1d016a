/*
 * Checks a site's general settings, first through the shared accessor table and then through tests
 * of the values that are computed or depend on other state. Those cover the icon and robots tags
 * for the page head, shipment and payment settings, picture switches and menu groups. A fake media
 * library stands in for the real one, so icon imports can be followed by uid and path without
 * image processing. The factory for that library is installed before the site is created and
 * removed after the site is gone. Some results also depend on the site's mode, an options file and
 * a global PDF flag, which the tests switch themselves.
 */
#include <QtCore/QDir>
#include <QtCore/QFile>

#include "sDVIniFile.h"
#include "zvSettingsTable.h"
#include "zvTopicTestSupport.h"

namespace test_uzvSiteSettingsGeneral {

using namespace zvtest;

using S = TZvSite;
constexpr auto Marks = TMarking::Marks;
constexpr auto IfChanged = TMarking::IfChanged;
// For a setting whose setter leaves the modified flag off even when the value changes; the table
// uses it for ItemNavStep alone.
constexpr auto NoMark = TMarking::NoMark;

class GeneralSettingsTest : public SettingsTableTest {};

TEST_F(GeneralSettingsTest, Accessors) {
  // The extra last argument is the stored form where it differs from the value. The navbar colour
  // keeps red in its lowest byte, so 0x0000FF is stored as "#FF0000"; the booking style is stored
  // inside a CDATA wrapper, and line breaks in the custom head become {CRLF}.
  CheckTable({
      StrSetting("Name", "site.general.title", "", "My site", Marks, &S::GetName, &S::SetName),
      StrSetting("AuthorName", "site.general.author.name", "", "Ann", Marks, &S::GetAuthorName, &S::SetAuthorName),
      StrSetting("CustomHEAD", "site.general.custom_head", "", "<meta a>\r\n<meta b>", Marks, &S::GetCustomHEAD,
                 &S::SetCustomHEAD, "<meta a>{CRLF}<meta b>"),
      BoolSetting("UseCustomHeadInDesign", "site.general.custom_head_design", false, Marks,
                  &S::GetUseCustomHeadInDesign, &S::SetUseCustomHeadInDesign),
      StrSetting("MetaGenerator", "site.general.metagenerator", "Zarvo version", "None", Marks,
                 &S::GetMetaGenerator, &S::SetMetaGenerator),
      StrSetting("Rating", "site.general.rating", "", "general", Marks, &S::GetRating, &S::SetRating),
      BoolSetting("UseGoogleNoImageIndex", "site.general.googlebot.noimageindex", false, Marks,
                  &S::GetUseGoogleNoImageIndex, &S::SetUseGoogleNoImageIndex),
      BoolSetting("UseGoogleNoTranslate", "site.general.googlebot.notranslate", false, Marks,
                  &S::GetUseGoogleNoTranslate, &S::SetUseGoogleNoTranslate),
      BoolSetting("DisableRobots", "site.general.disablerobots", false, Marks, &S::GetDisableRobots,
                  &S::SetDisableRobots),
      BoolSetting("DisableAIbots", "site.general.disableAIbots", false, Marks, &S::GetDisableAIbots,
                  &S::SetDisableAIbots),
      BoolSetting("UsePreload", "site.general.usepreload", false, Marks, &S::GetUsePreload, &S::SetUsePreload),
      BoolSetting("UseDisplaySwap", "site.general.displayswap", false, Marks, &S::GetUseDisplaySwap,
                  &S::SetUseDisplaySwap),
      IntSetting("LazyLoad", "site.general.lazyload", 1, 0, Marks, &S::GetLazyLoad, &S::SetLazyLoad),
      BoolSetting("UseProgressiveJPEG", "site.general.jpeg.progressive", false, Marks,
                  &S::GetUseProgressiveJPEG, &S::SetUseProgressiveJPEG),
      IntSetting("JPEGQuality", "site.general.jpeg.quality", 90, 75, Marks, &S::GetJPEGQuality,
                 &S::SetJPEGQuality),
      IntSetting("BrowserNavbarColor", "site.browser_navbarcolor", 65536, 0x0000FF, IfChanged,
                 &S::GetBrowserNavbarColor, &S::SetBrowserNavbarColor, "#FF0000"),
      StrSetting("SafariNavbarColor", "site.browser_safari_navbarcolor", "", "black-translucent", IfChanged,
                 &S::GetSafariNavbarColor, &S::SetSafariNavbarColor),
      BoolSetting("NoPhoneDetection", "site.nophonedetection", false, IfChanged, &S::GetNoPhoneDetection,
                  &S::SetNoPhoneDetection),
      BoolSetting("UsePhpSessionStart", "site.general.use_php_startsession", false, Marks,
                  &S::GetUsePhpSessionStart, &S::SetUsePhpSessionStart),
      BoolSetting("PlaySoundAfterPublish", "site.general.beepafterpublish", false, Marks,
                  &S::GetPlaySoundAfterPublish, &S::SetPlaySoundAfterPublish),
      BoolSetting("EncryptEmails", "site.general.encryptemail", true, Marks, &S::GetEncryptEmails,
                  &S::SetEncryptEmails),
      IntSetting("ItemNavStep", "site.general.itemnavstep", 10, 25, NoMark, &S::GetItemNavStep,
                 &S::SetItemNavStep),
      StrSetting("BookingStyle", "site.general.booking.style", "", "{\"--bk-color\":\"#123\"}", IfChanged,
                 &S::GetBookingStyle, &S::SetBookingStyle, "<![CDATA[{\"--bk-color\":\"#123\"}]]>"),
      BoolSetting("ThumbOnlyCatalogs", "site.shopcart.thumbonlycatalogs", false, Marks,
                  &S::GetThumbOnlyCatalogs, &S::SetThumbOnlyCatalogs),
      BoolSetting("ShopcartPayModeEnabled", "site.shopcart.paymode_enabled", true, Marks,
                  &S::GetShopcartPayModeEnabled, &S::SetShopcartPayModeEnabled),
  });
}

// A media library that knows every imported file under a uid made from its extent.
class TFakeMediaLib : public TZvPlainSiteMediaLib {
public:
  // Logs file name and extent, then builds the uid from the extent alone: icon.png imported at 32
  // is logged as "icon.png:32" and becomes "M32". Tests can thus tell which import a path came
  // from.
  QString AddMedia(const QString& fileName, const QString&, const QString&, const QString&, const QString&,
                   int maxExtent) override {
    Imported << QStringLiteral("%1:%2").arg(QFileInfo(fileName).fileName()).arg(maxExtent);
    return QStringLiteral("M%1").arg(maxExtent);
  }
  // The requested minimum size becomes a folder in the path, which lets a test see the size the
  // site asked for.
  QString GetMediaRelPath(const QString& uid, int szMin, bool) const override {
    return QStringLiteral("_media/%1/%2.png").arg(szMin).arg(uid);
  }
  // Starts with a fixed absolute folder, so a full path can't be mistaken for a relative one in a
  // comparison.
  QString GetMediaFullPath(const QString& uid, int szMin, bool, bool) const override {
    return QStringLiteral("/sites/x/Design/_media/%1/%2.png").arg(szMin).arg(uid);
  }
  QString GetMediaMimeType(const QString&) const override { return QStringLiteral("image/png"); }
  QStringList Imported;
};

class GeneralDerivedTest : public TopicTest {
protected:
  void SetUp() override {
    TopicTest::SetUp();
    // The lambda captures this fixture, so the factory must not outlive it; TearDown replaces it
    // with an empty one.
    SetSiteMediaLibFactory([this](TZvSite&, const QString&, const QString&) {
      auto lib = std::make_unique<TFakeMediaLib>();
      // The site receives ownership of the library. This raw pointer is only for looking at the
      // log, stays null until a library is made and is invalid once the site is gone.
      FMediaLib = lib.get();
      return lib;
    });
    FSite = NewSite();
    FSite->SetModified(false);
  }
  void TearDown() override {
    // The site is destroyed first, while the factory it was created with is still installed.
    FSite.reset();
    SetSiteMediaLibFactory({});
    TopicTest::TearDown();
  }
  // Creates a small file and returns its path. The content isn't a real image, which is enough
  // because the fake library never opens it. The file is closed when the QFile goes out of scope
  // on return.
  QString IconFile() {
    const QString f = PathOf(QStringLiteral("icon.png"));
    QFile file(f);
    // EXPECT and not ASSERT, because the fatal form can't be used in a function that returns a
    // value.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("png");
    return f;
  }
  // Looks up without creating, so a null result means that the element is absent.
  TXMLTag* Tag(const QString& path) { return FSite->XMLData()->FindTag(path); }
  std::unique_ptr<TZvSite> FSite;
  TFakeMediaLib* FMediaLib = nullptr;
};

TEST_F(GeneralDerivedTest, FaviconsHtmlIsEmptyOnANewSite) {
  EXPECT_EQ(FSite->GetFaviconsHtml(), "");
  EXPECT_EQ(FSite->GetFaviconPath(true), "");
  EXPECT_EQ(FSite->GetFaviconExPath(false), "");
}

// A colour alone yields two meta tags and no icon links. The byte order is swapped on output:
// 0x0000FF has red in the low byte and becomes #FF0000.
TEST_F(GeneralDerivedTest, FaviconsHtmlNavbarColourOnly) {
  FSite->SetBrowserNavbarColor(0x0000FF);
  EXPECT_EQ(FSite->GetFaviconsHtml(),
            "<meta name=\"theme-color\" content=\"#FF0000\">"
            "<meta name=\"msapplication-navbutton-color\" content=\"#FF0000\">");
}

TEST_F(GeneralDerivedTest, FaviconsHtmlWithEverything) {
  const QString icon = IconFile();
  FSite->SetFavicon(icon);
  FSite->SetFaviconEx(icon);
  // The two setters import the same file at different extents, 32 for the ordinary icon and 144
  // for the extended one.
  EXPECT_EQ(FMediaLib->Imported, QStringList({"icon.png:32", "icon.png:144"}));
  // The tree keeps the uid that the library returned, not the path of the source file.
  EXPECT_EQ(Tag("site.favicon_muid")->AsString(), "M32");
  EXPECT_EQ(Tag("site.faviconex_muid")->AsString(), "M144");
  EXPECT_TRUE(FSite->GetModified());
  // Passing false asks for the full path, whereas the HTML below uses relative ones.
  EXPECT_EQ(FSite->GetFaviconPath(false), "/sites/x/Design/_media/1600/M32.png");
  FSite->SetBrowserNavbarColor(0x563412);
  FSite->SetSafariNavbarColor("black");
  FSite->SetNoPhoneDetection(true);
  // The whole string is compared, so the order of the tags counts too. 0x563412 comes out as
  // #123456, and the extended icon serves both the touch icon and the tile image.
  EXPECT_EQ(FSite->GetFaviconsHtml(),
            "<link href=\"_media/1600/M32.png\" rel=\"shortcut icon\" type=\"image/png\">"
            "<link href=\"_media/1600/M144.png\" rel=\"apple-touch-icon\">"
            "<meta name=\"msapplication-TileColor\" content=\"#5835b8\">"
            "<meta name=\"msapplication-TileImage\" content=\"_media/1600/M144.png\">"
            "<meta name=\"theme-color\" content=\"#123456\">"
            "<meta name=\"msapplication-navbutton-color\" content=\"#123456\">"
            "<meta name=\"mobile-web-app-capable\" content=\"yes\">"
            "<meta name=\"apple-mobile-web-app-status-bar-style\" content=\"black\">"
            "<meta name=\"format-detection\" content=\"telephone=no\">");
}

// The stored text ends up inside an attribute, so quotes and angle brackets must become entities;
// otherwise the text would close the attribute and break the tag.
TEST_F(GeneralDerivedTest, FaviconsHtmlEscapesStoredTexts) {
  FSite->SetSafariNavbarColor("x\"><script>");
  EXPECT_EQ(FSite->GetFaviconsHtml(),
            "<meta name=\"mobile-web-app-capable\" content=\"yes\">"
            "<meta name=\"apple-mobile-web-app-status-bar-style\" content=\"x&quot;&gt;&lt;script&gt;\">");
}

TEST_F(GeneralDerivedTest, MissingIconFileRemovesTheIcon) {
  FSite->SetFavicon(IconFile());
  ASSERT_NE(Tag("site.favicon_muid"), nullptr);
  FSite->SetModified(false);
  // A path without a file counts as "no icon": the stored uid is removed and the site is marked as
  // changed.
  FSite->SetFavicon(PathOf("gone.png"));
  EXPECT_EQ(Tag("site.favicon_muid"), nullptr);
  EXPECT_TRUE(FSite->GetModified());
  // A null path takes the same route, here with no extended icon stored beforehand.
  FSite->SetFaviconEx(QString());
  EXPECT_EQ(Tag("site.faviconex_muid"), nullptr);
  EXPECT_EQ(FSite->GetFaviconsHtml(), "");
}

// The two flags are joined into one tag with ", " between them. In design mode the result is empty
// even with both set.
TEST_F(GeneralDerivedTest, GooglebotMeta) {
  struct Case {
    bool noImageIndex, noTranslate, design;
    const char* expected;
  } cases[] = {
      {false, false, false, ""},
      {true, false, false, "<meta name=\"googlebot\" content=\"noimageindex\">"},
      {false, true, false, "<meta name=\"googlebot\" content=\"notranslate\">"},
      {true, true, false, "<meta name=\"googlebot\" content=\"noimageindex, notranslate\">"},
      {true, true, true, ""},
  };
  for (const Case& c : cases) {
    FSite->SetUseGoogleNoImageIndex(c.noImageIndex);
    FSite->SetUseGoogleNoTranslate(c.noTranslate);
    FSite->SetMode(c.design ? "design" : "publish");
    EXPECT_EQ(FSite->GetGooglebotMeta(), c.expected);
  }
}

// The stored switch is not enough: at least one shipment must have used="yes". The widget list
// follows the same condition.
TEST_F(GeneralDerivedTest, ShipmentsNeedAnOfferedMode) {
  TXMLTag* shipments = FSite->XMLData()->FindTag("site.shopcart.shipments", true);
  auto add = [&](const char* used, const char* widget) {
    TXMLTag* s = shipments->AddChild("shipment");
    s->SetAttr("used", used);
    s->WriteString("widget", widget);
  };
  add("no", "X");
  FSite->SetUseShipments(true);
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(Tag("site.shopcart.shipments_used")->AsString(), "1");
  // The switch is stored as "1", but the one shipment present is marked "no".
  EXPECT_FALSE(FSite->GetUseShipments());
  EXPECT_EQ(FSite->GetShipmentWidgets(), "");
  add("yes", "A");
  add("yes", "");
  add("yes", "B");
  EXPECT_TRUE(FSite->GetUseShipments());
  // The unused X and the entry with an empty widget are both left out, so no stray comma appears.
  EXPECT_EQ(FSite->GetShipmentWidgets(), "A,B");
  FSite->SetUseShipments(false);
  // Offered modes are still in the list, but the switch being off takes precedence.
  EXPECT_FALSE(FSite->GetUseShipments());
  EXPECT_EQ(FSite->GetShipmentWidgets(), "");
}

// The getter changes the tree: asking for the switch creates an empty shipments element. Code that
// compares the tree before and after a read has to allow for this.
TEST_F(GeneralDerivedTest, UseShipmentsOnANewSiteAddsTheListElementOnly) {
  FSite->XMLData()->FindTag("site.shopcart", true)->WriteBool("shipments_used", true);
  EXPECT_FALSE(FSite->GetUseShipments());
  EXPECT_NE(Tag("site.shopcart.shipments"), nullptr);
}

// An entry is filled if its name is exactly "PayPal", it isn't marked used="no" and its merchant
// value is missing or empty. Existing addresses stay.
TEST_F(GeneralDerivedTest, PayPalDefaultEmailFillsOnlyEmptyPayPalMerchants) {
  TXMLTag* payments = FSite->XMLData()->FindTag("site.shopcart.payments", true);
  // An empty used argument leaves the attribute out, and a null value leaves the element out, so
  // absent and empty can be tested separately.
  auto add = [&](const char* name, const char* used, const char* value) {
    TXMLTag* p = payments->AddChild("payment");
    p->WriteString("name", name);
    TXMLTag* f = p->FindTag("fields", true)->AddChild("field");
    f->SetAttr("name", "merchant_1");
    if (*used) f->SetAttr("used", used);
    if (value) f->WriteString("value", value);
    return f;
  };
  TXMLTag* missing = add("PayPal", "", nullptr);
  TXMLTag* empty = add("PayPal", "yes", "");
  TXMLTag* set = add("PayPal", "", "old@example.com");
  TXMLTag* lower = add("paypal", "", nullptr);
  TXMLTag* unused = add("PayPal", "no", "");
  TXMLTag* other = add("Stripe", "", "");
  FSite->SetPayPalDefaultEmail("shop@example.com");
  // This entry has neither a used attribute nor a value element: a missing attribute counts as
  // used, and the value element is created.
  EXPECT_EQ(missing->ReadString("value"), "shop@example.com");
  EXPECT_EQ(empty->ReadString("value"), "shop@example.com");
  EXPECT_EQ(set->ReadString("value"), "old@example.com");
  // The lower-case name doesn't match, so not even an empty value element may appear.
  EXPECT_EQ(lower->FindTag("value"), nullptr);
  EXPECT_EQ(unused->ReadString("value"), "");
  EXPECT_EQ(other->ReadString("value"), "");
  // The fields were changed without setting the modified flag; a caller that needs the change
  // noticed has to mark the site itself.
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(GeneralDerivedTest, PayPalDefaultEmailWithoutPaymentsChangesNothing) {
  const QString before = FSite->XMLData()->Generate();
  FSite->SetPayPalDefaultEmail("shop@example.com");
  // Comparing the complete generated text also catches an empty payments element that the setter
  // might have added on the way.
  EXPECT_EQ(FSite->XMLData()->Generate(), before);
}

// Reading returns what lies between the opening marker and the first closing marker after it, so
// "x<![CDATA[a]]>b]]>" gives "a". If either marker is missing, the result is empty.
TEST_F(GeneralDerivedTest, BookingStyleWrapper) {
  TXMLTag* general = FSite->XMLData()->FindTag("site.general", true);
  struct Case {
    const char* stored;
    const char* read;
  } cases[] = {
      {"<![CDATA[{}]]>", "{}"},
      {"{}", ""},
      {"<![CDATA[{}", ""},
      {"x<![CDATA[a]]>b]]>", "a"},
      {"", ""},
  };
  for (const Case& c : cases) {
    general->WriteString("booking.style", c.stored);
    EXPECT_EQ(FSite->GetBookingStyle(), c.read) << c.stored;
  }
  // The wrapper is part of the text: the file form escapes it like any text.
  FSite->SetBookingStyle("{}");
  EXPECT_TRUE(FSite->XMLData()->Generate().contains("&lt;![CDATA[{}]]&gt;"));
}

// The step must be positive: -5 and 0 are both stored as 10, the default. Text that isn't a
// number, planted past the setter, reads as 10 too.
TEST_F(GeneralDerivedTest, ItemNavStep) {
  FSite->SetItemNavStep(-5);
  EXPECT_EQ(Tag("site.general.itemnavstep")->AsString(), "10");
  FSite->SetItemNavStep(0);
  EXPECT_EQ(Tag("site.general.itemnavstep")->AsString(), "10");
  EXPECT_FALSE(FSite->GetModified());
  Tag("site.general.itemnavstep")->SetAsString("abc");
  EXPECT_EQ(FSite->GetItemNavStep(), 10);
}

// The setter finds an existing element whatever its case and reuses it, so the site doesn't end up
// with two. FindTags is exact on case, as the counts 1 and 0 for the two spellings show.
TEST_F(GeneralDerivedTest, DisableAIbotsRewritesALowerCaseElement) {
  TXMLTag* general = FSite->XMLData()->FindTag("site.general", true);
  general->WriteString("disableaibots", "0");
  FSite->SetDisableAIbots(true);
  EXPECT_EQ(general->FindTags("disableaibots").size(), 1);
  EXPECT_EQ(general->FindTags("disableAIbots").size(), 0);
  EXPECT_TRUE(FSite->GetDisableAIbots());
}

// These getters combine the stored value with the WebP option and the PDF flag at the time of the
// call. The stored values stay as they are, so the earlier answers return when the outer condition
// is lifted.
TEST_F(GeneralDerivedTest, PictureSwitchesFollowWebPAndThePdfFlag) {
  TXMLTag* general = FSite->XMLData()->FindTag("site.general", true);
  general->WriteBool("usewebp", true);
  general->WriteBool("fullwebp", true);
  general->WriteBool("jpeg.progressive", true);
  general->WriteInteger("lazyload", 2);
  EXPECT_TRUE(FSite->GetFullWebP());
  EXPECT_FALSE(FSite->GetUseProgressiveJPEG()); // gated by FullWebP
  // WebP switched off in the maker's options.
  ASSERT_TRUE(QDir().mkpath(::DataDir()));
  const QString options = ::DataDir() + "dovran14.ini";
  ASSERT_TRUE(WriteIniString(options, "General", "WebPActivated", "0"));
  // The new option takes effect on the next read without reloading the site.
  EXPECT_FALSE(FSite->GetFullWebP());
  // Progressive JPEG was stored as true from the start and shows again once FullWebP no longer
  // blocks it.
  EXPECT_TRUE(FSite->GetUseProgressiveJPEG());
  ASSERT_TRUE(WriteIniString(options, "General", "WebPActivated", "1"));
  EXPECT_TRUE(FSite->GetFullWebP());
  EXPECT_EQ(FSite->GetLazyLoad(), 2);
  PdfExportActive = true;
  EXPECT_FALSE(FSite->GetFullWebP());
  // FullWebP is off here as well, yet progressive JPEG stays off, so the PDF flag must act on it
  // directly.
  EXPECT_FALSE(FSite->GetUseProgressiveJPEG());
  EXPECT_EQ(FSite->GetLazyLoad(), 0);
  // The flag is global and must be put back, or later tests would read the PDF answers.
  PdfExportActive = false;
  EXPECT_TRUE(FSite->GetFullWebP());
  EXPECT_EQ(FSite->GetLazyLoad(), 2);
  // Turning WebP off stores FullWebP off too.
  FSite->SetUseWebP(false);
  EXPECT_EQ(Tag("site.general.fullwebp")->AsString(), "0");
}

TEST_F(GeneralDerivedTest, MenuGroupListTakesEachGroupOnce) {
  // Starts with an entry that must vanish: the call replaces the list and doesn't append to it.
  QStringList list{"stale"};
  FSite->GetMenuGroupList(list);
  EXPECT_EQ(list, QStringList());
  // Names are trimmed and compared without regard to case, and the first spelling wins: " news "
  // and "NEWS" fold into "News". Blank names are skipped, as is the topic without a group that
  // follows.
  for (const char* group : {"News", "", " news ", "  ", "Events", "NEWS"})
    AddTopic(*FSite, QString("<topic type=\"page\"><general><groupname>%1</groupname></general></topic>").arg(group));
  AddTopic(*FSite, "<topic type=\"page\"/>");
  AddTopic(*FSite, "<topic type=\"page\"><general><groupname>Shop</groupname>"
                   "<groupname-fr>Boutique</groupname-fr></general></topic>");
  FSite->GetMenuGroupList(list);
  EXPECT_EQ(list, QStringList({"News", "Events", "Shop"}));
  FSite->FML_LangISO639Ext = "-fr";
  FSite->GetMenuGroupList(list);
  // Only the last topic has a French name. The others fall back to their main one, and the order
  // of topics is kept.
  EXPECT_EQ(list, QStringList({"News", "Events", "Boutique"}));
}

TEST_F(GeneralDerivedTest, GitFolderEnablesVersioning) {
  EXPECT_FALSE(FSite->IsGitEnabled());
  // mkpath also creates missing parent folders. The name is appended directly, so DirRoot has to
  // end with a separator.
  ASSERT_TRUE(QDir().mkpath(FSite->DirRoot() + ".git"));
  // The same site object changes its answer, so the folder is looked for on each call and not
  // remembered from the first.
  EXPECT_TRUE(FSite->IsGitEnabled());
}

// The French title starts out as a view of the main one. Setting it creates title-fr and leaves
// title alone, so clearing the suffix brings "Main" back.
TEST_F(GeneralDerivedTest, PerLanguageTitleFallsBackToTheMainLanguage) {
  FSite->SetName("Main");
  FSite->FML_LangISO639Ext = "-fr";
  EXPECT_EQ(FSite->GetName(), "Main");
  FSite->SetName("Principal");
  EXPECT_EQ(Tag("site.general.title-fr")->AsString(), "Principal");
  EXPECT_EQ(FSite->GetName(), "Principal");
  FSite->FML_LangISO639Ext.clear();
  EXPECT_EQ(FSite->GetName(), "Main");
}

} // namespace test_uzvSiteSettingsGeneral
