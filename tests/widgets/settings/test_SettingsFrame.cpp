// The settings work frame offscreen: the page a Tag or the stored LastSettingsTab shows, the
// fill pass (run once after each change of the site, writing nothing), the captions made for
// the interface language, context help, and what it decides without widgets.
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include "fzvSettingsSmartphonePage.h"
#include "uzvSettingsFrameLogic.h"
#include "zvSettingsFrameFixture.h"

namespace test_SettingsFrame {

using zvtest::SettingsFrameTest;

namespace {

// The tests drive the frame through OnActivate and OnSubMenuClick, then compare what it shows
// (page, side button, title) with what is stored in the program settings and the site.
// FSkipOnActivate links them: an activation that has filled the pages raises it, and marking the
// site modified lowers it again. Tests that expect no writing take the site's XML and the ini
// bytes before the frame is made or left and compare them afterwards.
class SettingsFrame : public SettingsFrameTest {};

TEST_F(SettingsFrame, TagSelectsItsPage) {
  TZvMainFrameSettings& f = MakeFrame();
  f.OnActivate(true, 0);
  // The first activation has filled the pages. Tag 0 selects no page, so nothing but the fill is
  // checked here.
  ASSERT_TRUE(f.FSkipOnActivate);
  // The tag is not the tab position: tag 3 shows index 0 and tag 2 shows index 4. The stored
  // LastSettingsTab is the index, so reordering the pages changes what older stored values mean.
  struct Case {
    int tag;
    const char* sheet; // nullptr: the page shown stays
    int index;
  } cases[] = {
      {2, "tabiServ", 4},         {3, "tabSearchEngine", 0},   {4, "tabML", 8},
      {5, "tabAdvertising", 1},   {6, "tabGoogle", 2},         {7, "tabRSS", 3},
      {8, "tabCookiesPrivacy", 5}, {9, "tabHTML", 6},           {10, "tabRobotsHtaccess", 9},
      {11, "tabZarvoSettings", 7}, {12, "tabSiteNavigation", 10}, {0, nullptr, 0},
      {1, nullptr, 0},            {13, nullptr, 0},            {-7, nullptr, 0},
  };
  // Start from the smartphone page, which no Tag shows.
  f.OnSubMenuClick(f.MenuButton("dvlSmartPhone"));
  // Carried from case to case as the page expected to stay. The last selecting case is tag 12, so
  // tags 0, 1, 13 and -7 must all leave tabSiteNavigation shown.
  QString shown = ShownSheet();
  ASSERT_EQ(shown, "tabSmartphone");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // Read before both rounds, so a tag that selects nothing is also caught writing an index in
    // the first round.
    const int storedBefore = StoredTab();
    // Both with and without a fill pass before the selection.
    for (bool skip : {true, false}) {
      // Setting the flag by hand chooses the path: true goes straight to the selection, false
      // makes the activation fill the pages first. The fill must not disturb the page the tag asks
      // for.
      f.FSkipOnActivate = skip;
      f.OnActivate(true, c.tag);
      if (c.sheet) {
        EXPECT_EQ(ShownSheet(), c.sheet);
        EXPECT_EQ(f.tabWebsiteSettings->currentIndex(), c.index);
        EXPECT_EQ(StoredTab(), c.index);
        EXPECT_EQ(f.FSelectedMenuLabel, f.MenuButton(SettingsButtonOfSheet(c.sheet)));
        // isHidden looks at the marker's own state. isVisible would also depend on its parents
        // being shown, which an offscreen frame does not promise.
        EXPECT_FALSE(f.shpST->isHidden());
        shown = c.sheet;
      } else {
        EXPECT_EQ(ShownSheet(), shown);
        EXPECT_EQ(StoredTab(), storedBefore);
      }
    }
  }
}

// The title label holds a single "&" and, after an activation by tag, a leading blank. The side
// button's caption for the same page doubles the "&".
TEST_F(SettingsFrame, TagSevenShowsSitemapPageWithTitle) {
  TZvMainFrameSettings& f = MakeFrame();
  f.OnActivate(true, 7);
  EXPECT_EQ(ShownSheet(), "tabRSS");
  EXPECT_EQ(StoredTab(), 3);
  EXPECT_EQ(f.lblMainTitle->text(), " Sitemap & RSS");
  EXPECT_EQ(f.FSelectedMenuLabel, f.dvlRSS);
}

TEST_F(SettingsFrame, StoredLastTabChoosesFirstPage) {
  // Stored values outside 0 to 12 are clamped, not rejected: "40" gives page 12 and "-5" gives
  // page 0. A missing value also gives page 0.
  struct Case {
    const char* stored; // nullptr: no value
    int index;
    const char* button;
    const char* caption;
  } cases[] = {
      {nullptr, 0, "dvlSearchEngine", "Search field"},
      {"12", 12, "dvlSubscribe", "Email popup"},
      {"40", 12, "dvlSubscribe", "Email popup"},
      {"3", 3, "dvlRSS", "Sitemap && RSS"},
      {"-5", 0, "dvlSearchEngine", "Search field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "none");
    if (c.stored)
      SettingsIni().WriteString("General", "LastSettingsTab", c.stored);
    else
      SettingsIni().DeleteKey("General", "LastSettingsTab");
    // Taken before the frame is made, so a write during its creation would show up as well as one
    // during activation.
    const QByteArray ini = IniBytes();
    TZvMainFrameSettings& f = MakeFrame();
    f.OnActivate(true, 0);
    EXPECT_EQ(f.tabWebsiteSettings->currentIndex(), c.index);
    // Stops the test here on null, because the next two checks dereference the label.
    ASSERT_NE(f.FSelectedMenuLabel, nullptr);
    EXPECT_EQ(f.FSelectedMenuLabel->objectName(), c.button);
    EXPECT_EQ(f.FSelectedMenuLabel->text(), c.caption);
    EXPECT_FALSE(f.shpST->isHidden());
    // Showing the stored page writes nothing.
    EXPECT_EQ(IniBytes(), ini);
  }
}

TEST_F(SettingsFrame, FillsOnceAfterEachChange) {
  FSite->SetMinWidthParallax("768");
  // Cleared before the frame exists, so the SetModified(true) further down is a real change of
  // state.
  FSite->SetModified(false);
  TZvMainFrameSettings& f = MakeFrame();
  f.OnActivate(true, 0);
  EXPECT_EQ(f.tabSmartphone->cbxMinWidthParallax->currentText(), "768");

  // A change made without marking the site: the next activations read nothing from the site.
  FSite->XMLData()->FindTag("site.general", true)->WriteString("parallax_min_width", "480");
  // The getter already returns the new width. The old text still shown below therefore comes from
  // the skipped fill and not from a cached value in the site.
  ASSERT_EQ(FSite->GetMinWidthParallax(), "480");
  // Leaving and coming back does not by itself make the pages stale, so "768" must still be shown.
  f.OnActivate(false, 0);
  f.OnActivate(true, 0);
  EXPECT_EQ(f.tabSmartphone->cbxMinWidthParallax->currentText(), "768");

  // Once the site is marked modified, the next activation fills every page again.
  FSite->SetModified(true);
  // Marking the site lowers the flag at once, before any activation. The fill itself waits for the
  // next OnActivate.
  EXPECT_FALSE(f.FSkipOnActivate);
  f.OnActivate(true, 0);
  EXPECT_EQ(f.tabSmartphone->cbxMinWidthParallax->currentText(), "480");
  EXPECT_TRUE(f.FSkipOnActivate);
  EXPECT_FALSE(f.FUpdating);
}

TEST_F(SettingsFrame, NoSiteNoFill) {
  // Done before MakeFrame, so the frame is both created and activated without a site.
  AppServices().SetCurrentSite(nullptr);
  TZvMainFrameSettings& f = MakeFrame();
  f.OnActivate(true, 7);
  // With nothing to read, the fill stays due. If the flag were raised here, a site that arrived
  // later would not be read until it was marked modified.
  EXPECT_FALSE(f.FSkipOnActivate);
  // Leaving the frame with a site saves and changes nothing.
  AppServices().SetCurrentSite(FSite.get());
  const QByteArray xml = SiteXml();
  const QByteArray ini = IniBytes();
  f.OnActivate(false, 0);
  EXPECT_FALSE(f.FSkipOnActivate);
  // The site is compared through ValuesOf, the ini file byte for byte.
  EXPECT_EQ(SiteValues(), ValuesOf(xml));
  EXPECT_EQ(IniBytes(), ini);
  EXPECT_FALSE(FSite->GetModified());
}

// Every page filled from a site whose settings differ from the defaults leaves the site file
// as it was, unmarked, and the program settings as they were.
TEST_F(SettingsFrame, FillWritesNothing) {
  // The fixtures are applied to the same FSite one after the other, so "defaults" has to come
  // first, while the site is still untouched.
  struct Fixture {
    const char* name;
    std::function<void(TZvSite&)> set;
  } fixtures[] = {
      {"defaults", [](TZvSite&) {}},
      {"changed",
       [](TZvSite& s) {
         s.SetBrowserNavbarColor(0x563412);
         s.SetSafariNavbarColor("black-translucent");
         s.SetNoPhoneDetection(true);
         s.SetUseLowResMobileAnim(true);
         s.SetLowResMobile("360");
         s.SetNoMobileParallax(false);
         // The page has no item for 1100 and shows 1180 instead. A fill that wrote back the text
         // it displays would change the site here; the empty float width below works the same way.
         s.SetMinWidthParallax("1100");
         s.SetNoMobileFullVH(false);
         s.SetMinWidthFullVH("333");
         s.SetNoMobileFloatObject(false);
         s.SetNoMobileFloatWidth("");
         s.SetNoMobileParagEffect(false);
         s.SetDisplayBkgVideoOnSmartphones(true);
         s.SetUserDateFormat("mm/dd/yyyy");
       }},
  };
  for (const Fixture& fx : fixtures) {
    SCOPED_TRACE(fx.name);
    fx.set(*FSite);
    // The setters come before this line, so a raised flag at the end can come only from creating
    // the frame or filling it.
    FSite->SetModified(false);
    SettingsIni().WriteString("General", "AppColorScheme", "sepia");
    SettingsIni().WriteInteger("General", "DesignToolbarSize", 5);
    // Both snapshots follow the setup of the site and the program settings, and precede the frame.
    const QByteArray xml = SiteXml();
    const QByteArray ini = IniBytes();
    TZvMainFrameSettings& f = MakeFrame();
    f.OnActivate(true, 11);
    EXPECT_TRUE(f.FSkipOnActivate);
    EXPECT_FALSE(FSite->GetModified());
    EXPECT_EQ(SiteValues(), ValuesOf(xml));
    // Only the page index of Tag 11 is new in the program settings.
    SettingsIni().DeleteKey("General", "LastSettingsTab");
    // Dropping the key makes the bytes comparable with the earlier snapshot, and lets the next
    // fixture start without a stored page too.
    EXPECT_EQ(IniBytes(), ini);
  }
}

TEST_F(SettingsFrame, RssCaptionsFollowInterfaceLanguage) {
  // Spanish, Italian and Portuguese put a word in place of the "&". The other languages keep it,
  // doubled on the button because Qt reads a single "&" there as a shortcut mark.
  struct Case {
    const char* lang;
    const char* button; // as stored; "&&" shows one "&"
    const char* page;
  } cases[] = {
      {"es", "Sitemap y RSS", "Sitemap y RSS"},   {"de", "Sitemap && RSS", "Sitemap & RSS"},
      {"it", "Sitemap e RSS", "Sitemap e RSS"},   {"pt", "Sitemap e RSS", "Sitemap e RSS"},
      {"en", "Sitemap && RSS", "Sitemap & RSS"},  {"fr", "Sitemap && RSS", "Sitemap & RSS"},
  };
  // Page 3 is stored first so that a new frame already carries this page's title before it is
  // activated.
  SettingsIni().WriteInteger("General", "LastSettingsTab", 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    // The language has to be set before the frame is made, since the captions are built at
    // creation.
    UseUILanguage(c.lang);
    TZvMainFrameSettings& f = MakeFrame();
    EXPECT_EQ(f.dvlRSS->text(), c.button);
    EXPECT_EQ(f.tabWebsiteSettings->tabText(3), c.page);
    EXPECT_EQ(f.lblMainTitle->text(), c.page);
    f.OnActivate(true, 7);
    // Activation by tag puts a blank before the title, which the title checked above, before
    // activation, does not have.
    EXPECT_EQ(f.lblMainTitle->text(), QString(" ") + c.page);
  }
}

TEST_F(SettingsFrame, ContextHelpOfPageShown) {
  TZvMainFrameSettings& f = MakeFrame();
  // The help link follows the page chosen last, without any activation. The last four buttons give
  // -1.
  struct Case {
    const char* button;
    int link;
  } cases[] = {
      {"dvlSearchEngine", 13}, {"dvlHTML", 18},      {"dvliServ", 25},         {"dvlGoogle", 32},
      {"dvlAdvertising", 33},  {"dvlML", 19},        {"dvlZarvoSettings", 38}, {"dvlRSS", -1},
      {"dvlSmartPhone", -1},   {"dvlSubscribe", -1}, {"dvlCookiesPrivacy", -1},
  };
  for (const Case& c : cases) {
    f.OnSubMenuClick(f.MenuButton(c.button));
    EXPECT_EQ(f.OnContextHelp(), c.link) << c.button;
  }
}

TEST_F(SettingsFrame, SideMenuAndPages) {
  TZvMainFrameSettings& f = MakeFrame();
  ASSERT_EQ(f.tabWebsiteSettings->count(), kSettingsPageCount);
  EXPECT_TRUE(f.tabWebsiteSettings->tabBar()->isHidden());
  // Every side button finds its page by name, "dvlSmartPhone" the page "tabSmartphone".
  for (const TZvSettingsPageRow& r : SettingsPageTable()) {
    SCOPED_TRACE(r.Button);
    // The name helper swaps the prefix and keeps the case, giving "tabSmartPhone". Page must
    // therefore ignore case to find "tabSmartphone".
    QWidget* page = f.Page(SettingsSheetOfButton(r.Button));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(f.tabWebsiteSettings->indexOf(page), r.Index);
  }
  // An object that is no side button shows its page but takes the marker away.
  QObject other;
  other.setObjectName("dvlML");
  f.OnSubMenuClick(&other);
  EXPECT_EQ(ShownSheet(), "tabML");
  EXPECT_TRUE(f.shpST->isHidden());
  f.ShowSidePanel(false);
  EXPECT_FALSE(f.IsSidePanelVisible());
  f.ShowSidePanel(true);
  EXPECT_TRUE(f.IsSidePanelVisible());
}

// --- without widgets ---

TEST(SettingsFrameLogic, TagsAndStoredPages) {
  // Tags 2 to 12 each have a button. The neighbours 1 and 13, zero and a negative tag give an
  // empty name, which the frame treats as "keep the page".
  struct Case {
    int tag;
    const char* button;
  } cases[] = {{2, "dvliServ"},   {3, "dvlSearchEngine"}, {4, "dvlML"},          {5, "dvlAdvertising"},
               {6, "dvlGoogle"},  {7, "dvlRSS"},          {8, "dvlCookiesPrivacy"}, {9, "dvlHTML"},
               {10, "dvlRobotsHtaccess"}, {11, "dvlZarvoSettings"}, {12, "dvlSiteNavigation"},
               {0, ""},           {1, ""},                {13, ""},              {-1, ""}};
  for (const Case& c : cases) EXPECT_EQ(SettingsButtonForTag(c.tag), c.button) << c.tag;
  EXPECT_EQ(SettingsSheetOfButton("dvlSmartPhone"), "tabSmartPhone");
  // Going from button to sheet and back does not restore the capital P, so these names must not be
  // compared with case.
  EXPECT_EQ(SettingsButtonOfSheet("tabSmartphone"), "dvlSmartphone");
  // Pages indexes 0 to 12 each once.
  QList<int> indexes;
  for (const TZvSettingsPageRow& r : SettingsPageTable()) indexes << r.Index;
  std::sort(indexes.begin(), indexes.end());
  // After sorting, equality with the counter rules out gaps and duplicates. value(i) returns 0
  // past the end, so a table that is too short fails the check instead of asserting inside Qt.
  for (int i = 0; i < kSettingsPageCount; ++i) EXPECT_EQ(indexes.value(i), i);
  for (auto [stored, page] : {std::pair{0, 0}, {12, 12}, {13, 12}, {40, 12}, {-1, 0}})
    EXPECT_EQ(SettingsPageFromStored(stored), page) << stored;
}

TEST(SettingsFrameLogic, CaptionsCutFromTranslations) {
  // The heading is what follows the "&" or "&&", without blanks. "Errores y Reglas" has none, so
  // it is cut to "y Reglas" and then to "Reglas"; a single word leaves nothing.
  struct Case {
    const char* from;
    const char* heading;
  } headings[] = {
      {"Errors && Rules", "Rules"},
      {"Erreurs && Règles", "Règles"},
      {"Fehler & Regeln", "Regeln"},
      {"Errores y Reglas", "Reglas"}, // no "&": after the first blank, twice
      {"Errors", ""},
  };
  for (const Case& c : headings) EXPECT_EQ(MobileNavHeading(QString::fromUtf8(c.from)), QString::fromUtf8(c.heading)) << c.from;

  // The last word of the Safari caption gives way to the list of browsers, so the translated
  // beginning is reused.
  EXPECT_EQ(BrowserNavbarColorCaption("Status' bar color on Safari", "Chrome, Firefox OS, Android and Windows phones", "and"),
            "Status' bar color on Chrome, Firefox OS, Android and Windows phones");
  EXPECT_EQ(BrowserNavbarColorCaption(QString::fromUtf8("Couleur de la barre d'état sur Safari"),
                                      "Chrome, Firefox OS, Android et Windows", "et"),
            QString::fromUtf8("Couleur de la barre d'état sur Chrome, Firefox OS, Android et Windows"));
  // The list still has the English "and" here. It is replaced by the third argument, giving
  // "Chrome und Android".
  EXPECT_EQ(BrowserNavbarColorCaption("Farbe in Safari", "Chrome and Android", "und"), "Farbe in Chrome und Android");

  // Only the first "&" with blanks around it is translated: "A & B & C" becomes "A y B & C", and
  // "A&B" stays whole.
  struct Title {
    const char* caption;
    const char* lang;
    const char* title;
  } titles[] = {
      {"Security & HTML settings", "es", "Security y HTML settings"},
      {"Security & HTML settings", "it", "Security e HTML settings"},
      {"Security & HTML settings", "pt", "Security e HTML settings"},
      {"Security & HTML settings", "de", "Security & HTML settings"},
      {"A & B & C", "es", "A y B & C"},
      {"A&B", "es", "A&B"},
  };
  for (const Title& t : titles) EXPECT_EQ(SettingsTitleForLanguage(t.caption, t.lang), t.title) << t.caption << t.lang;
}

class SettingsFrameFonts : public zvtest::TempDirTest {};

TEST_F(SettingsFrameFonts, OnlineWebFontCheck) {
  // A family counts as online when it is neither a common system font, nor empty or "inherit", nor
  // covered by a package. "Open Sans" matches open-sans.zip, a name ending in .zip is local by
  // itself, and one online family in any section is enough, as Lobster under [H1] shows.
  struct Case {
    const char* css;
    std::vector<const char*> packages;
    bool online;
  } cases[] = {
      {"[BODY]\r\nfont-family='Open Sans', sans-serif\r\n", {}, true},
      {"[BODY]\r\nfont-family=Arial, Helvetica, sans-serif\r\n", {}, false},
      {"[BODY]\r\nfont-family=\"Times New Roman\"\r\n[H1]\r\nfont-family=inherit\r\n", {}, false},
      {"[BODY]\r\nfont-family=Open Sans\r\n", {"open-sans.zip"}, false},
      {"[BODY]\r\nfont-family=MyFont.zip\r\n[H1]\r\nfont-family=\r\n", {}, false},
      {"[BODY]\r\nfont-family=Arial\r\n[H1]\r\nfont-family=Lobster\r\n", {"roboto.zip"}, true},
      {"[BODY]\r\ncolor=#000\r\n", {}, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.css);
    // Each case gets its own directory, so open-sans.zip from one case cannot satisfy another.
    const QString dir = QString("case%1/").arg(++n);
    const QString css = WriteFile(dir + "css.ini", c.css);
    QDir().mkpath(PathOf(dir + "fonts"));
    // Two bytes are no complete archive, so the packages can be matched by file name alone.
    for (const char* p : c.packages) WriteFile(dir + "fonts/" + p, "PK");
    EXPECT_EQ(UsesOnlineWebFont(css, PathOf(dir + "fonts")), c.online);
  }
  // A missing style file and a missing font directory count as no online font and not as an error.
  EXPECT_FALSE(UsesOnlineWebFont(PathOf("missing/css.ini"), PathOf("missing")));
}

} // namespace

} // namespace test_SettingsFrame
