// The templates the program ships in its gallery: the site each one gives, made as the new-site
// creation makes it and built, is the one its demonstration shows: the same menu, the same
// page headings, the products the demonstration offers, the header's colour and the type.
#include "zvSiteBuildTestSupport.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QColor>

#include "sDVHTMLUtils.h"
#include "uzvSiteArchives.h"
#include "uzvTheme.h"

namespace zvtest {
namespace test_GalleryTemplates {

// What a visitor compares: the menu's entries, the heading of the page each leads to, the
// product names each such page shows (<h3> of the demonstration), the header's background
// and the first font family of the text.
struct Look {
  QStringList menu;
  QStringList headings;
  QList<QStringList> products;
  QColor header;
  QString font;
};

QString Text(QString html) {
  html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  return HtmlDecodeEntities(html).simplified();
}

// A colour of a style sheet: "#rrggbb", a name, or "hsl(h,s%,l%)" as the themes write them.
QColor CssColor(const QString& value) {
  static const QRegularExpression hsl(QStringLiteral("^hsl\\(\\s*(\\d+)\\s*,\\s*(\\d+)%\\s*,\\s*(\\d+)%\\s*\\)$"));
  if (const auto m = hsl.match(value.trimmed()); m.hasMatch())
    return QColor::fromHslF(m.captured(1).toInt() % 360 / 360.0, m.captured(2).toInt() / 100.0,
                            m.captured(3).toInt() / 100.0);
  return QColor(value.trimmed());
}

QString FirstMatch(const QString& text, const QString& pattern) {
  const auto m = QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption).match(text);
  return m.hasMatch() ? m.captured(1) : QString();
}

// "Georgia" of 'Georgia, "Times New Roman", serif'.
QString FirstFamily(const QString& families) {
  QString f = families.section(u',', 0, 0).trimmed();
  f.remove(u'"').remove(u'\'');
  return f;
}

QList<std::pair<QString, QString>> Links(const QString& html) {
  QList<std::pair<QString, QString>> links;
  auto it = QRegularExpression(QStringLiteral("<a\\b[^>]*href=\"([^\"]*)\"[^>]*>(.*?)</a>"),
                               QRegularExpression::DotMatchesEverythingOption)
                .globalMatch(html);
  while (it.hasNext()) {
    const auto m = it.next();
    links.append({m.captured(1), Text(m.captured(2))});
  }
  return links;
}

QString ReadText(const QString& file) { return QString::fromUtf8(ReadBytes(file)); }

Look DemoLook(const QString& dir) {
  Look look;
  const QString home = ReadText(dir + QStringLiteral("index.html"));
  for (const auto& [href, text] : Links(FirstMatch(home, QStringLiteral("<nav>(.*?)</nav>")))) {
    const QString page = ReadText(dir + (href == QLatin1String("index-en.html") ? QStringLiteral("index.html") : href));
    look.menu << text;
    look.headings << Text(FirstMatch(page, QStringLiteral("<main>\\s*<h1>(.*?)</h1>")));
    QStringList products;
    for (const auto& m : QRegularExpression(QStringLiteral("<h3>(.*?)</h3>")).globalMatch(page)) products << Text(m.captured(1));
    look.products << products;
  }
  const QString css = ReadText(dir + QStringLiteral("demo.css"));
  look.header = CssColor(FirstMatch(css, QStringLiteral("header \\{[^}]*background-color: ([^;]+);")));
  look.font = FirstFamily(FirstMatch(css, QStringLiteral("body \\{[^}]*font-family: ([^;]+);")));
  return look;
}

// The built site's look, from its home page, the pages its menu leads to and its style sheets.
Look BuiltLook(const QString& out, const QList<QStringList>& productsWanted) {
  Look look;
  const QString home = ReadText(out + QStringLiteral("index.html"));
  const QString menu = FirstMatch(home, QStringLiteral("<ul id=\"mainmenu\"[^>]*>(.*?)</ul>"));
  const auto links = Links(menu);
  for (int i = 0; i < links.size(); ++i) {
    QString href = links[i].first.section(u'#', 0, 0).section(u'?', 0, 0);
    if (href.isEmpty() || href == QLatin1String("./")) href = QStringLiteral("index.html");
    const QString page = ReadText(out + href);
    look.menu << links[i].second;
    look.headings << Text(FirstMatch(page, QStringLiteral("<h1\\b[^>]*>(.*?)</h1>")));
    // Of the products wanted there, those the page shows.
    QStringList shown;
    for (const QString& name : productsWanted.value(i))
      if (Text(page).contains(name)) shown << name;
    look.products << shown;
  }
  QString css;
  QDirIterator it(out + QStringLiteral("_frame"), {QStringLiteral("*.css")}, QDir::Files);
  while (it.hasNext()) css += ReadText(it.next());
  look.header =
      CssColor(FirstMatch(css, QStringLiteral("(?:^|\\})\\s*header\\s*\\{[^}]*background-color:\\s*([^;}]+)")));
  look.font = FirstFamily(FirstMatch(css, QStringLiteral("(?:^|\\})\\s*#site\\s*\\{[^}]*font-family:\\s*([^;}]+)")));
  return look;
}

// The program's own data folder and theme, as the program has them.
class GalleryTemplatesTest : public SiteBuildTest {
protected:
  void SetUp() override {
    SiteBuildTest::SetUp();
    TZvFolders f = ZvFolders();
    f.ProgramDataDir = DataDir();
    SetZvFolders(f);
    RegisterSiteTheme();
  }
  void TearDown() override {
    SetSiteThemeFactory({});
    SiteBuildTest::TearDown();
  }
};

TEST_F(GalleryTemplatesTest, EachTemplateBuildsTheSiteItsDemonstrationShows) {
  const QString gallery = DataDir() + QStringLiteral("/gallery/");
  const QStringList names = QDir(gallery).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  ASSERT_FALSE(names.isEmpty()) << "no staged gallery in " << gallery.toStdString();
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const Look demo = DemoLook(gallery + name + QStringLiteral("/html/"));
    ASSERT_GE(demo.menu.size(), 2);
    ASSERT_TRUE(demo.header.isValid());

    // The site as the new-site creation makes it: the archive restored, English only.
    const QString root = PathOf(QStringLiteral("sites/") + name + u'/');
    ASSERT_EQ(TZvSiteArchives::RestoreSite(gallery + name + u'/' + name + QStringLiteral(".zva"), root), QString());
    HeadlessAppServices().SetCurrentSite(nullptr);
    auto site = std::make_unique<TZvSite>(root + QStringLiteral("site14.xml"), true);
    HeadlessAppServices().SetCurrentSite(site.get());
    site->ConvertToMonoLang(QStringLiteral("en"));
    site->UpdateTemplateData();
    ASSERT_TRUE(GenerateSite(*site, QStringLiteral("preview"), nullptr, QString()));

    const Look built = BuiltLook(site->FDirOutputPreview, demo.products);
    EXPECT_EQ(built.menu, demo.menu);
    EXPECT_EQ(built.headings, demo.headings);
    EXPECT_EQ(built.products, demo.products);
    EXPECT_EQ(built.header.name(), demo.header.name());
    EXPECT_EQ(built.font, demo.font);

    // The quick theme page's colour shift moves the template's own colours with the rest of
    // the theme: the header, the menu and the page title.
    auto* theme = dynamic_cast<TZvTheme*>(site->NewTheme());
    ASSERT_NE(theme, nullptr);
    const std::pair<QString, QString> colours[] = {{"header", "background-color"},
                                                   {"#toolbar1 .navbar-inner", "background"},
                                                   {"#mainmenu .active > a", "background-color"},
                                                   {"h1, .h1-spacer", "color"}};
    QStringList before;
    for (const auto& [selector, property] : colours) before << theme->CssIni()->ReadString(selector, property, "");
    ASSERT_TRUE(theme->ShiftHSL(120, 0, 0, true));
    for (int i = 0; i < int(std::size(colours)); ++i) {
      const QString after = theme->CssIni()->ReadString(colours[i].first, colours[i].second, "");
      SCOPED_TRACE(colours[i].first.toStdString() + " " + before[i].toStdString() + " -> " + after.toStdString());
      EXPECT_TRUE(CssColor(before[i]).isValid());
      EXPECT_NE(CssColor(after).hue(), CssColor(before[i]).hue());
    }
    HeadlessAppServices().SetCurrentSite(FSite.get());
  }
}

} // namespace test_GalleryTemplates
} // namespace zvtest
