// The templates the program ships in its gallery: the site each one gives, made as the new-site
// creation makes it and built, is the one its demonstration shows: the same menu, the same
// page headings, the products the demonstration offers, the header's colour and the type.
#include "zvSiteBuildTestSupport.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QColor>

#include "sDVHTMLUtils.h"
#include "uzvCartFiles.h"
#include "uzvSiteArchives.h"
#include "uzvSiteBuildHooks.h"
#include "uzvTheme.h"
#include "uzvTopic.h"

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

// The shop data of each product of a site file as it is stored: item uid, then the
// elements below the item's "shopinfo" with their texts.
QMap<QString, QMap<QString, QString>> StoredProducts(const QString& siteFile) {
  QMap<QString, QMap<QString, QString>> products;
  QFile file(siteFile);
  if (!file.open(QIODevice::ReadOnly)) return products;
  QXmlStreamReader xml(&file);
  QStringList path;
  QString item;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      const QString name = xml.name().toString();
      if (name == QLatin1String("item")) item = xml.attributes().value(QStringLiteral("uid")).toString();
      if (path.size() >= 2 && path.last() == QLatin1String("shopinfo") &&
          path.at(path.size() - 2) == QLatin1String("item")) {
        const bool simple = name != QLatin1String("subitems") && name != QLatin1String("subitems_defs");
        products[item].insert(name, simple ? xml.readElementText(QXmlStreamReader::IncludeChildElements) : QString());
        if (simple) continue;
      }
      path << name;
    } else if (xml.isEndElement()) {
      if (!path.isEmpty()) path.removeLast();
    }
  }
  EXPECT_FALSE(xml.hasError()) << siteFile.toStdString() << ": " << xml.errorString().toStdString();
  return products;
}

// A template's products are stored with their own references, in the element the shop reads
// ("reference"): a buyer sees the reference the template gives, not one derived from the
// product's place (which changes as soon as a page is added above the shop).
TEST_F(GalleryTemplatesTest, EachProductShowsTheReferenceItsTemplateGives) {
  // The product fields the program reads; any other name would be lost.
  static const QSet<QString> fields = {
      "cartform_align", "custom_msg",   "custom_msg_used", "disable_order", "dlfile",   "pexcnt",    "pqtemax",
      "price",          "prices_qty",   "pshipcst",        "ptype",         "quantity", "reference", "shippingweight",
      "stockstatus",    "strikedprice", "subitems",        "subitems_defs", "summary",  "taxes"};
  // The whole build, the shop's scripts with it (the fixture's end resets the other hooks).
  struct TStepsKept {
    TZvCartFileSteps Saved = CartFileSteps();
    ~TStepsKept() { CartFileSteps() = Saved; }
  } kept;
  RegisterBuilderHooks();
  const QString gallery = DataDir() + QStringLiteral("/gallery/");
  const QStringList names = QDir(gallery).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  ASSERT_FALSE(names.isEmpty()) << "no staged gallery in " << gallery.toStdString();
  int shown = 0;
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QString root = PathOf(QStringLiteral("refs/") + name + u'/');
    ASSERT_EQ(TZvSiteArchives::RestoreSite(gallery + name + u'/' + name + QStringLiteral(".zva"), root), QString());
    const auto stored = StoredProducts(root + QStringLiteral("site14.xml"));
    for (auto product = stored.cbegin(); product != stored.cend(); ++product) {
      SCOPED_TRACE(product.key().toStdString());
      for (const QString& field : product.value().keys())
        EXPECT_TRUE(fields.contains(field.section(u'-', 0, 0)))
            << "a product field the program does not read: " << field.toStdString();
      EXPECT_FALSE(product.value().value(QStringLiteral("reference")).trimmed().isEmpty())
          << "a product of a template without its own reference";
    }

    HeadlessAppServices().SetCurrentSite(nullptr);
    auto site = std::make_unique<TZvSite>(root + QStringLiteral("site14.xml"), true);
    HeadlessAppServices().SetCurrentSite(site.get());
    site->ConvertToMonoLang(QStringLiteral("en"));
    site->UpdateTemplateData();
    ASSERT_TRUE(GenerateSite(*site, QStringLiteral("preview"), nullptr, QString()));
    // The shop's product list ("zvsc.data" with the site's suffix), from which the cart and the
    // product pages show the reference.
    QString data;
    for (const QString& script : QDir(site->FDirOutputPreview + QStringLiteral("_zvsc"))
                                     .entryList({QStringLiteral("zvsc.data*.js")}, QDir::Files))
      data += ReadText(site->FDirOutputPreview + QStringLiteral("_zvsc/") + script);
    for (TZvTopic* topic : *site->TopicList()) {
      for (TXMLTag* item : topic->Item_GetAllItems()) {
        const QString uid = topic->Item_GetUId(item);
        if (!stored.contains(uid)) continue;
        const QString reference = stored.value(uid).value(QStringLiteral("reference"));
        SCOPED_TRACE(reference.toStdString());
        EXPECT_EQ(topic->ShopItem_GetRef(item, -1, QString()), reference);
        EXPECT_TRUE(data.contains(QStringLiteral("['") + topic->ShopItem_GetPUID(item) + QStringLiteral("',\"") +
                                  reference + u'"'))
            << data.left(2000).toStdString();
        ++shown;
      }
    }
    HeadlessAppServices().SetCurrentSite(FSite.get());
  }
  EXPECT_GE(shown, 3) << "the templates' products were not found";
}

} // namespace test_GalleryTemplates
} // namespace zvtest
