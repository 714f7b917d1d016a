// The data the program ships for themes and sites: grid and reset style sheets, widget
// packages with their pictures, language flags, web-font packages, the rotate-screen picture
// and the default site archive. Each is checked in the form its readers expect, and by a real
// parser where one exists (css-tree, xmllint, unzip).
#include "zvTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QSize>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

#include <algorithm>

#include "sDVHTMLUtils.h"
#include "sDVLocale.h"

namespace test_ShippedData {

QString Templates() { return zvtest::DataDir() + QStringLiteral("/templates/"); }
QString Scripts() { return Templates() + QStringLiteral("scripts/"); }
QString Widgets() { return Templates() + QStringLiteral("widgets/"); }
QString Latin1(const QString& file) { return QString::fromLatin1(zvtest::ReadBytes(file)); }

// Runs the css-tree check over the files; the errors it reports, empty when all parse.
QString CssErrors(const QStringList& files) {
  QString out;
  const int rc = zvtest::RunTool(QStringLiteral("node"),
                                 QStringList{qEnvironmentVariable("ZV_SOURCE_DIR") + "/scripts/check-css.js"} + files,
                                 &out);
  return rc == 0 ? QString() : QStringLiteral("exit %1: %2").arg(rc).arg(out.left(3000));
}

// Width and height from a PNG header.
QSize PngSize(const QString& file) {
  const QByteArray b = zvtest::ReadBytes(file);
  if (b.size() < 24 || !b.startsWith("\x89PNG")) return {};
  return {int(qFromBigEndian<quint32>(b.constData() + 16)), int(qFromBigEndian<quint32>(b.constData() + 20))};
}

// The sections of an INI text and their lines.
QMap<QString, QStringList> IniSections(const QString& text) {
  QMap<QString, QStringList> sections;
  QString current;
  for (const QString& raw : text.split(QRegularExpression(QStringLiteral("\r?\n")))) {
    const QString line = raw.trimmed();
    if (line.startsWith('[') && line.endsWith(']')) {
      current = line.mid(1, line.size() - 2);
      sections[current];
    } else if (!line.isEmpty() && !current.isEmpty()) {
      sections[current] << line;
    }
  }
  return sections;
}

// The lines of the default page layout a theme without "html.ini" gets.
const QStringList kDefaultLayout = {
    "[Layout]",
    "site=page",
    "page=pagehead|pagecontent|pagefoot",
    "pagehead=toolbar1|toolbar2",
    "toolbar1=toolbar1_l|toolbar1_r",
    "toolbar1_l=logo",
    "toolbar1_r=sharebox",
    "toolbar2=toolbar2_l|toolbar2_r",
    "toolbar2_l=menu|langselect",
    "toolbar2_r=button-cart|button-login|searchbox",
    "pagecontent=slider|topic",
    "pagefoot=toolbar3|footerfat|footersmall",
    "toolbar3=toolbar3_l|toolbar3_r",
};

const char* const kNetworks[] = {"facebook", "twitter", "linkedin", "pinterest", "youtube", "instagram", "mail", "rss"};

// The four grid sheets collapse the menu at 979 pixels through the two rules the breakpoint
// upkeep rewrites, each standing once; the right-to-left ones are mirrored and the flat ones
// have no gradients.
TEST(ShippedData, GridStyleSheetsHoldTheBreakpointRules) {
  const QString dir = Scripts() + "bootstrap/css/";
  for (const char* name : {"bootstrap.min.css", "bootstrap-rtl.min.css", "bootstrap.flat.min.css", "bootstrap-rtl.flat.min.css"}) {
    const QString css = Latin1(dir + name);
    ASSERT_FALSE(css.isEmpty()) << name;
    EXPECT_EQ(css.count("max-width:979px){body{padding-top:0"), 1) << name;
    EXPECT_EQ(css.count("min-width:980px){.nav-collapse"), 1) << name;
    EXPECT_TRUE(css.contains("apache.org/licenses/LICENSE-2.0")) << name;
    const bool rtl = QString(name).contains("-rtl");
    const bool flat = QString(name).contains(".flat");
    EXPECT_EQ(css.contains(".pull-right{float:right}"), !rtl) << name;
    EXPECT_EQ(css.contains(".pull-right{float:left}"), rtl) << name;
    EXPECT_EQ(css.contains("linear-gradient"), !flat) << name;
    EXPECT_TRUE(css.contains("../img/glyphicons-halflings.png")) << name;
  }
  EXPECT_TRUE(QFileInfo(Scripts() + "bootstrap/img/glyphicons-halflings.png").isFile());
  EXPECT_TRUE(QFileInfo(Scripts() + "bootstrap/img/glyphicons-halflings-white.png").isFile());
  EXPECT_FALSE(QDir(dir).entryList({"LICENSE*"}, QDir::Files).isEmpty());
}

// Once compacted as the style sheet generator compacts it, the reset sheet holds the menu
// breakpoint and the switch rules between their two markers, in the two switch colours.
TEST(ShippedData, ResetStylesHoldTheBreakpointAndTheSwitchRules) {
  const QString reset = MinifyCSS(Latin1(Scripts() + "css/reset.css"));
  ASSERT_FALSE(reset.isEmpty());
  EXPECT_TRUE(reset.contains("639px"));
  EXPECT_EQ(reset.count("html,body{height:100%}"), 1);
  const int start = reset.indexOf(".onoffswitch-label{");
  const QString endMarker = "onoffswitch-label:before{right:0px}";
  const int end = reset.indexOf(endMarker);
  ASSERT_GE(start, 0);
  ASSERT_GT(end, start);
  const QString stretch = reset.mid(start, end + endMarker.size() - start);
  EXPECT_TRUE(stretch.contains("#99CCFF"));
  EXPECT_TRUE(stretch.contains("#E3E3E3"));
  // Animation names are listed from the "@keyframes" rules; each has its "anim-" class.
  const QRegularExpression keyframes(QStringLiteral("@keyframes ([a-z-]+)\\{"));
  int names = 0;
  for (auto it = keyframes.globalMatch(reset); it.hasNext(); ++names)
    EXPECT_TRUE(reset.contains(".anim-" + it.next().captured(1))) << names;
  EXPECT_GE(names, 3);
}

// Our own style sheets and the grid sheets parse without a single error.
TEST(ShippedData, StyleSheetsParse) {
  zvtest::NeedPeer("node");
  QStringList files;
  for (const QString& sub : {QStringLiteral("css"), QStringLiteral("_design"), QStringLiteral("cookie")})
    for (const QString& f : QDir(Scripts() + sub).entryList({"*.css"}, QDir::Files)) files << Scripts() + sub + '/' + f;
  for (const char* f : {"bootstrap.min.css", "bootstrap-rtl.min.css", "bootstrap.flat.min.css", "bootstrap-rtl.flat.min.css"})
    files << Scripts() + "bootstrap/css/" + f;
  files << Scripts() + "jquery/ui/zv-dialog.css";
  ASSERT_GE(files.size(), 15);
  EXPECT_EQ(CssErrors(files), QString());

  // The check itself refuses a broken sheet.
  QTemporaryDir tmp;
  zvtest::WriteBytes(tmp.filePath("bad.css"), "a{color:red;}\nb{color:(}\n");
  EXPECT_NE(CssErrors({tmp.filePath("bad.css")}), QString());
}

// Pictures and documents in XML form are well formed.
TEST(ShippedData, SvgAndXmlFilesAreWellFormed) {
  zvtest::NeedPeer("xmllint");
  QStringList files;
  for (const QString& folder : {QStringLiteral("widgets"), QStringLiteral("flags"), QStringLiteral("images"),
                                QStringLiteral("shopcart"), QStringLiteral("scripts/img")}) {
    QDirIterator it(Templates() + folder, {"*.svg", "*.xml"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
  }
  ASSERT_GE(files.size(), 200);
  QString out;
  EXPECT_EQ(zvtest::RunTool("xmllint", QStringList{"--noout"} + files, &out), 0) << out.left(2000).toStdString();
}

// Every language of the language table has its flag in both folders that read flags.
TEST(ShippedData, EveryLanguageHasItsFlag) {
  for (const RISO639Language& l : ISO639LanguageTable) {
    const QString name = QString::fromLatin1(l.ISO639Code) + ".svg";
    for (const QString& dir : QStringList{Templates() + "flags/", Templates() + "images/flags/"}) {
      const QString file = dir + name;
      EXPECT_TRUE(zvtest::ReadBytes(file).contains("<svg")) << file.toStdString();
    }
  }
  EXPECT_TRUE(QFileInfo(Templates() + "flags/LICENSE.flag-icons.txt").isFile());
  // Flags of one country are the same picture.
  EXPECT_EQ(zvtest::ReadBytes(Templates() + "flags/he.svg"), zvtest::ReadBytes(Templates() + "flags/iw.svg"));
  EXPECT_NE(zvtest::ReadBytes(Templates() + "flags/fr.svg"), zvtest::ReadBytes(Templates() + "flags/de.svg"));
}

// Widget packages: each kind styles its element from the root selector it names, in the
// package format (ANSI text with CR LF lines); share sets carry every network's icon in three
// forms, and every cart icon comes as a PNG and SVG pair.
TEST(ShippedData, WidgetPackagesStyleTheirElements) {
  struct Kind {
    const char* prefix;
    const char* root;
  } const kinds[] = {{"thbfrm-", ".gallery-idx a img"}, {"searchbox-", "#searchbox"},
                     {"cartbtn-", "#button-cart"}, {"sharebtn-", "#sharebox"}};
  QTemporaryDir tmp;
  QStringList sheets;
  for (const Kind& k : kinds) {
    const QStringList packages = QDir(Widgets()).entryList({QString(k.prefix) + "*"}, QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_GE(packages.size(), 3) << k.prefix;
    for (const QString& p : packages) {
      SCOPED_TRACE(p.toStdString());
      const QByteArray config = zvtest::ReadBytes(Widgets() + p + "/config.ini");
      EXPECT_EQ(config, QByteArray("[General]\r\nrootSelector=") + k.root + "\r\n");
      const QByteArray bytes = zvtest::ReadBytes(Widgets() + p + "/css.ini");
      ASSERT_FALSE(bytes.isEmpty());
      EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
      EXPECT_FALSE(bytes.contains("\n\n")) << "bare line feeds";
      const auto sections = IniSections(QString::fromLatin1(bytes));
      ASSERT_FALSE(sections.isEmpty());
      QString css;
      for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        EXPECT_TRUE(it.key().startsWith(QLatin1String(k.root))) << it.key().toStdString();
        css += QString(it.key()).replace("((", "[").replace("))", "]") + '{';
        for (const QString& line : it.value()) css += line.section('=', 0, 0) + ':' + line.section('=', 1) + ';';
        css += "}\n";
      }
      const QString file = tmp.filePath(p + ".css");
      zvtest::WriteBytes(file, css.toLatin1());
      sheets << file;
    }
  }
  if (zvtest::HavePeer("node")) {
    EXPECT_EQ(CssErrors(sheets), QString());
  }

  for (const QString& set : QDir(Widgets()).entryList({"sharebtn-*"}, QDir::Dirs | QDir::NoDotAndDotDot))
    for (const char* net : kNetworks) {
      const QString base = Widgets() + set + "/zv-share-" + net;
      EXPECT_EQ(PngSize(base + ".png"), QSize(32, 32)) << base.toStdString();
      EXPECT_EQ(PngSize(base + "@2x.png"), QSize(64, 64)) << base.toStdString();
      EXPECT_TRUE(zvtest::ReadBytes(base + ".svg").contains("<svg")) << base.toStdString();
    }

  const QDir carts(Widgets() + "shopcart-icons");
  QSet<QString> png, svg;
  for (const QString& f : carts.entryList({"*.png"}, QDir::Files)) png << QFileInfo(f).completeBaseName();
  for (const QString& f : carts.entryList({"*.svg"}, QDir::Files)) svg << QFileInfo(f).completeBaseName();
  EXPECT_GE(png.size(), 8);
  EXPECT_EQ(png, svg);
  EXPECT_FALSE(QDir(Widgets()).entryList({"LICENSE*"}, QDir::Files).isEmpty());
}

// Web-font packages: a sound archive named after its family, holding a style sheet whose
// rules name that family and files of the archive, and the font's licence.
TEST(ShippedData, WebFontPackagesNameTheirFamilyAndFiles) {
  zvtest::NeedPeer("unzip");
  const QStringList packages = QDir(Templates() + "fonts").entryList({"*.zip"}, QDir::Files);
  ASSERT_GE(packages.size(), 3);
  QTemporaryDir tmp;
  QStringList sheets;
  for (const QString& zip : packages) {
    SCOPED_TRACE(zip.toStdString());
    const QString family = zip.chopped(4);
    const QString file = Templates() + "fonts/" + zip;
    QString out;
    ASSERT_EQ(zvtest::RunTool("unzip", {"-t", "-q", file}, &out), 0) << out.toStdString();
    const QString dir = tmp.filePath(family);
    ASSERT_EQ(zvtest::RunTool("unzip", {"-q", file, "-d", dir}, &out), 0) << out.toStdString();
    const QStringList css = QDir(dir).entryList({"*.css"}, QDir::Files);
    ASSERT_EQ(css, QStringList{family + ".css"});
    const QString text = QString::fromUtf8(zvtest::ReadBytes(dir + '/' + css.first()));
    EXPECT_GE(text.count("@font-face{"), 2);
    EXPECT_EQ(text.count("font-family:'" + family + "'"), text.count("@font-face{"));
    // local() entries come first, as the design pass cuts them out up to their "),".
    EXPECT_EQ(text.count("src:local("), text.count("@font-face{"));
    const QRegularExpression url(QStringLiteral("url\\(\\.\\./_fonts/([^)]+)\\)"));
    int urls = 0;
    for (auto it = url.globalMatch(text); it.hasNext(); ++urls)
      EXPECT_TRUE(QFileInfo(dir + '/' + it.next().captured(1)).isFile());
    EXPECT_GT(urls, 0);
    EXPECT_FALSE(QDir(dir).entryList({"LICENSE*"}, QDir::Files).isEmpty());
    sheets << dir + '/' + css.first();
  }
  if (zvtest::HavePeer("node")) {
    EXPECT_EQ(CssErrors(sheets), QString());
  }
}

// Pictures the style sheets and share boxes name.
TEST(ShippedData, NoticePicturesAreThere) {
  const QByteArray gif = zvtest::ReadBytes(Templates() + "images/rotate_screen.gif");
  ASSERT_TRUE(gif.startsWith("GIF89a"));
  // 320 pixels square: the notice is placed at calc(50% - 160px).
  EXPECT_EQ(qFromLittleEndian<quint16>(gif.constData() + 6), 320);
  EXPECT_EQ(qFromLittleEndian<quint16>(gif.constData() + 8), 320);
  EXPECT_GT(gif.count("\x21\xF9\x04"), 1) << "not animated";
  EXPECT_EQ(PngSize(Templates() + "images/socialnetwork.png"), QSize(64, 64));
}

// The default site archive: a sound archive of a site folder whose theme carries its style
// store, the default layout, its thumbnail, cart icon and share icons.
TEST(ShippedData, DefaultSiteArchiveHoldsASiteWithItsTheme) {
  zvtest::NeedPeer("unzip");
  const QString zva = Templates() + "themes/defaultV14.zva";
  QString out;
  ASSERT_EQ(zvtest::RunTool("unzip", {"-t", "-q", zva}, &out), 0) << out.toStdString();
  QTemporaryDir tmp;
  ASSERT_EQ(zvtest::RunTool("unzip", {"-q", zva, "-d", tmp.path()}, &out), 0) << out.toStdString();
  const QString frame = tmp.filePath("Data/_frame/");
  QStringList expected = {"css.ini", "html.ini", "thumb.jpg", "cart-icon.svg", "cart-icon.png"};
  for (const char* net : kNetworks)
    for (const char* form : {".svg", ".png", "@2x.png"}) expected << QString("zv-share-") + net + form;
  for (const QString& f : expected) EXPECT_TRUE(QFileInfo(frame + f).isFile()) << f.toStdString();
  EXPECT_TRUE(zvtest::ReadBytes(frame + "thumb.jpg").startsWith("\xFF\xD8\xFF"));

  const QByteArray site = zvtest::ReadBytes(tmp.filePath("site14.xml"));
  EXPECT_TRUE(site.startsWith("\xEF\xBB\xBF<?xml"));
  if (zvtest::HavePeer("xmllint")) {
    EXPECT_EQ(zvtest::RunTool("xmllint", {"--noout", tmp.filePath("site14.xml")}, &out), 0) << out.toStdString();
  }

  // html.ini opens with the default layout; css.ini is ANSI text naming the web-font package
  // that the program ships.
  const QStringList html = QString::fromUtf8(zvtest::ReadBytes(frame + "html.ini")).split("\r\n");
  EXPECT_EQ(html.mid(0, kDefaultLayout.size()), kDefaultLayout);
  const QByteArray css = zvtest::ReadBytes(frame + "css.ini");
  EXPECT_FALSE(css.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(std::all_of(css.cbegin(), css.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      << "plain ASCII, the same in every code page";
  const auto sections = IniSections(QString::fromLatin1(css));
  EXPECT_GE(sections.size(), 60);
  for (const QString& font : sections.value("WEBFONTS")) {
    const QString value = font.section('=', 1);
    if (value.endsWith(".zip")) {
      EXPECT_TRUE(QFileInfo(Templates() + "fonts/" + value).isFile()) << value.toStdString();
    }
  }
  // The layout elements of the page all have styles.
  for (const char* sel : {"#site", "#page", "header", "#content", "footer", "#toolbar1 .navbar-inner",
                          "#toolbar2 .navbar-inner", "#toolbar3 .navbar-inner", "#logo", "#searchbox",
                          "#button-cart", "#sharebox img", "h1, .h1-spacer", ".zv-para", ".zv-para h2",
                          ".gallery-idx a img", ".thumbnail", "#footerfat", "#footersmall", "#top-sb"})
    EXPECT_TRUE(sections.contains(sel)) << sel;
}

// The notices of embedded videos and of the form check exist in every interface language,
// each naming the privacy policy it links.
TEST(ShippedData, CookieConsentNoticesInEveryLanguage) {
  for (const char* lang : {"en", "es", "fr", "pt", "it", "de"}) {
    const QString file = zvtest::DataDir() + "/locale/gdpr-" + lang + ".txt";
    SCOPED_TRACE(file.toStdString());
    const auto sections = IniSections(QString::fromUtf8(zvtest::ReadBytes(file)));
    for (const char* service : {"YouTube", "Vimeo", "ReCaptcha"}) {
      QMap<QString, QString> keys;
      for (const QString& line : sections.value(service)) keys[line.section('=', 0, 0)] = line.section('=', 1);
      EXPECT_TRUE(keys.value("TEXT").contains("%ZV-HREF1%")) << service;
      EXPECT_TRUE(keys.value("HREF1").startsWith("<a href=\"https://")) << service;
      EXPECT_TRUE(keys.value("HREF1").endsWith("</a>")) << service;
      const char* key = QString(service) == "ReCaptcha" ? "BTN-LABEL" : "SUBTITLE";
      EXPECT_FALSE(keys.value(key).isEmpty()) << service << ' ' << key;
    }
  }
}

} // namespace test_ShippedData
