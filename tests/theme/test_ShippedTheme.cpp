// The theme the program ships: a new site made from the default site archive opens with it,
// its settings files read as the theme reads them, and the style sheet generated from it
// parses.
#include "zvThemeTestSupport.h"

#include "sDVIniFile.h"
#include "uzvSiteArchives.h"
#include "uzvThemeElements.h"

#include <QtCore/QSet>

namespace test_ShippedTheme {

namespace {

using zvtest::ThemeTest;

class ShippedThemeTest : public ThemeTest {
protected:
  void SetUp() override {
    ThemeTest::SetUp();
    UseBuildProgramData();
  }
};

const char* const kNetworks[] = {"facebook", "twitter", "linkedin", "pinterest", "youtube", "instagram", "mail", "rss"};

TEST_F(ShippedThemeTest, NewSiteOpensWithTheShippedTheme) {
  ASSERT_TRUE(QFileInfo(TZvSiteArchives::DefaultSiteTemplate()).isFile());
  TZvSiteArchives::CreateNewSite(QStringLiteral("Bakery"));
  const QString file = SitesDir() + QStringLiteral("Bakery/site14.xml");
  ASSERT_TRUE(QFileInfo::exists(file));
  FSite = std::make_unique<TZvSite>(file, true);
  EXPECT_EQ(FSite->GetName(), QStringLiteral("Bakery"));
  TZvTheme& theme = Theme();
  ASSERT_TRUE(theme.IsOpen());

  // The work copy holds the shipped theme.
  for (const char* name : {"css.ini", "html.ini", "thumb.jpg", "cart-icon.svg"})
    EXPECT_TRUE(QFileInfo(WorkDir() + name).isFile()) << name;
  for (const char* net : kNetworks)
    for (const char* form : {".svg", ".png", "@2x.png"})
      EXPECT_TRUE(QFileInfo(WorkDir() + "zv-share-" + net + form).isFile()) << net << form;

  // Its settings, through the theme's own readers.
  TZvThemeIni& css = *theme.CssIni();
  EXPECT_GE(css.ReadSections().size(), 60);
  EXPECT_EQ(theme.GetStyle("#site", "font-size", ""), "15px");
  EXPECT_EQ(theme.GetStyle("button.btn[data-toggle='collapse']", "border", ""), "none");
  EXPECT_EQ(css.ReadString("WEBFONTS", "#site", ""), "Lato.zip");
  EXPECT_TRUE(QFileInfo(FontsDir() + "Lato.zip").isFile());
  EXPECT_EQ(theme.GetDefaultLinkColor(), HSLAToHex(210, 64, 40, 1.0));
  TZvThemeIni& html = *theme.HtmlIni();
  EXPECT_EQ(html.ReadString("Layout", "toolbar2_r", ""), "button-cart|button-login|searchbox");
  EXPECT_EQ(html.ReadSection("Layout").size(), 12);
  EXPECT_EQ(theme.GetHtmlPropValue("Sharebox", "buttons", ""), "Round");
  EXPECT_TRUE(QFileInfo(theme.ThemesWgDir() + "sharebtn-Round/config.ini").isFile());
  EXPECT_EQ(html.ReadString("BtnOnOff", "coloron", ""), "#99CCFF");

  // The generated style sheet carries the theme's rules and parses.
  theme.GenerateTheme(QStringLiteral("design"));
  const QString sheet = OutDir() + QStringLiteral("style.css");
  const QString text = QString::fromLatin1(zvtest::ReadBytes(sheet));
  EXPECT_TRUE(text.contains("#toolbar2 .navbar-inner{")) << text.left(400).toStdString();
  EXPECT_TRUE(text.contains("font-family:'Lato',Helvetica,Arial,sans-serif;"));
  EXPECT_TRUE(text.contains("button.btn[data-toggle='collapse']{"));
  EXPECT_FALSE(text.contains("WEBFONTS"));
  EXPECT_TRUE(QFileInfo(OutDir() + "zv-share-facebook.svg").isFile());
  if (zvtest::HavePeer("node")) {
    QString out;
    EXPECT_EQ(zvtest::RunTool("node", {qEnvironmentVariable("ZV_SOURCE_DIR") + "/scripts/check-css.js", sheet}, &out), 0)
        << out.toStdString();
  }

  // Saving keeps the pictures the theme uses.
  theme.Save(QString());
  for (const char* name : {"thumb.jpg", "cart-icon.svg", "zv-share-rss@2x.png", "zv-share-mail.svg"})
    EXPECT_TRUE(QFileInfo(WorkDir() + name).isFile()) << name;
}

// The default site speaks the interface language when it is French, English otherwise: its
// pages keep only the texts of that language.
TEST_F(ShippedThemeTest, NewSiteTakesTheInterfaceLanguage) {
  struct Case {
    const char* ui;
    const char* present;
    const char* absent;
  } const cases[] = {{"fr", "Bienvenue", "Your new website"}, {"en", "Your new website", "Bienvenue"},
                     {"de", "Your new website", "Votre nouveau site"}};
  for (const Case& c : cases) {
    SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("Language"), QString::fromLatin1(c.ui));
    const QString name = QStringLiteral("Site") + QString::fromLatin1(c.ui);
    TZvSiteArchives::CreateNewSite(name);
    const QString text = QString::fromUtf8(zvtest::ReadBytes(SitesDir() + name + QStringLiteral("/site14.xml")));
    EXPECT_TRUE(text.contains(QLatin1String(c.present))) << c.ui;
    EXPECT_FALSE(text.contains(QLatin1String(c.absent))) << c.ui;
    EXPECT_FALSE(text.contains(QLatin1String("-fr>"))) << c.ui;
  }
}

// The shipped styles name the elements of the element table: every section of the default
// theme is a row's selector, every layout entry a layout element, and every widget package
// styles the rows that its import clears and fills (its root row and the rows below it).
TEST_F(ShippedThemeTest, ShippedStylesNameTableElements) {
  QSet<QString> selectors, layoutIds;
  for (const TZvThemeElement& e : ThemeElements()) {
    if (!e.Selector.isEmpty()) selectors << TZvTheme::EncodeStyleSelector(e.Selector);
    if (!e.Id.startsWith(u'>')) layoutIds << e.Id;
  }
  ASSERT_EQ(ThemeElements().size(), size_t(ThemeElementCount));

  const QString zva = TZvSiteArchives::DefaultSiteTemplate();
  ASSERT_EQ(TZvSiteArchives::RestoreSite(zva, PathOf("template")), QString());
  const TZvThemeIni css(PathOf("template/Data/_frame/css.ini"));
  for (const QString& section : css.ReadSections()) {
    if (section != "WEBFONTS") {
      EXPECT_TRUE(selectors.contains(section)) << section.toStdString();
    }
  }
  const TZvThemeIni html(PathOf("template/Data/_frame/html.ini"), true);
  for (const QString& key : html.ReadSection("Layout")) {
    EXPECT_TRUE(layoutIds.contains(key)) << key.toStdString();
    for (const QString& child : html.ReadString("Layout", key, "").split(u'|'))
      EXPECT_TRUE(layoutIds.contains(child)) << child.toStdString();
  }

  const QString widgets = TemplatesDir() + "widgets/";
  const QStringList packages = QDir(widgets).entryList({"thbfrm-*", "searchbox-*", "cartbtn-*", "sharebtn-*"},
                                                       QDir::Dirs | QDir::NoDotAndDotDot);
  ASSERT_GE(packages.size(), 12);
  for (const QString& p : packages) {
    SCOPED_TRACE(p.toStdString());
    const QString root = TZvThemeIni(widgets + p + "/config.ini").ReadString("General", "rootSelector", "");
    // The rows of the package: from the row whose selector is the root, on while they begin with it.
    QSet<QString> rows;
    int i = 0;
    while (i < ThemeElementCount && ThemeElements()[i].Selector != root) ++i;
    ASSERT_LT(i, ThemeElementCount) << root.toStdString();
    for (; i < ThemeElementCount && ThemeElements()[i].Selector.startsWith(root); ++i)
      rows << TZvTheme::EncodeStyleSelector(ThemeElements()[i].Selector);
    const TZvThemeIni pkg(widgets + p + "/css.ini");
    ASSERT_FALSE(pkg.ReadSections().isEmpty());
    for (const QString& section : pkg.ReadSections()) EXPECT_TRUE(rows.contains(section)) << section.toStdString();
  }
}

} // namespace

namespace {

// Every shipped widget package applies to a new site's theme, and the share-box sets give the
// share box its icons.
TEST_F(ShippedThemeTest, ShippedWidgetPackagesApply) {
  TZvSiteArchives::CreateNewSite(QStringLiteral("Widgets"));
  FSite = std::make_unique<TZvSite>(SitesDir() + QStringLiteral("Widgets/site14.xml"), true);
  TZvTheme& theme = Theme();
  ASSERT_TRUE(theme.IsOpen());
  const QString widgets = TemplatesDir() + QStringLiteral("widgets/");
  const QStringList packages = QDir(widgets).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  ASSERT_GE(packages.size(), 10);
  for (const QString& name : packages) {
    // The cart icons and the button styles ("btn", "btn-*": a "btn.ini" merged into the whole
    // style store) share the folder but are no element packages.
    if (name == QLatin1String("shopcart-icons") || name == QLatin1String("btn") || name.startsWith(QLatin1String("btn-")))
      continue;
    const QString root = ReadIniString(widgets + name + QStringLiteral("/config.ini"), QStringLiteral("General"),
                                       QStringLiteral("rootSelector"), QString());
    int row = 0;
    for (int i = 1; i <= ThemeElementCount && !row; ++i)
      if (TZvTheme::GetElementSelector(i) == root) row = i;
    ASSERT_GT(row, 0) << name.toStdString() << " roots at " << root.toStdString();
    EXPECT_TRUE(theme.ImportWidget(row, name, 24)) << name.toStdString();
  }
  EXPECT_TRUE(packages.contains(QStringLiteral("sharebtn-Round")));
  ASSERT_TRUE(theme.ImportWidget(QStringLiteral("sharebox"), QStringLiteral("sharebtn-Round"), 24));
  TZvShareLinks links;
  links.Facebook = true;
  links.FacebookUrl = QStringLiteral("https://facebook.com/x");
  const QString html = theme.GetSharedLinksHtml(QStringLiteral("publish"), links);
  EXPECT_TRUE(html.contains(QStringLiteral("src=\"_frame/zv-share-facebook"))) << html.toStdString();
}

} // namespace

} // namespace test_ShippedTheme
