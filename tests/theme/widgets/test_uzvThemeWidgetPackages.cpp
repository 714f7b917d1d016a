// Widget packages: export of an element's look, import onto another theme, the names a
// package may have and the swap of a finished package.
#include "zvQtPrinters.h"
#include "sDVIniFile.h"
#include "uzvPictureFiles.h"
#include "uzvThemeWidgetPackages.h"
#include "../zvThemeTestSupport.h"

#include <QtCore/QDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace test_uzvThemeWidgetPackages {

namespace {

using zvtest::ReadBytes;
using zvtest::WriteBytes;

// Takes an element's look out of one theme as a package folder and puts it into another, checking
// files and stores after each step. An export gathers the element's CSS sections, its HTML
// settings and the pictures its styles name; an import replaces the look but leaves the target's
// placement and layout alone. Packages are looked up in the user's folder and in the program's
// folder. Some tests write package files by hand, to bring in content that an export would not
// produce.
void Png(const QString& file, int w, int h) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(Qt::yellow);
  ASSERT_TRUE(img.save(file, "PNG"));
}

// Sorted by name, so whole lists can be compared. Hidden files and folders do not show up here,
// which is why leftovers are looked for with a wider filter elsewhere.
QStringList Entries(const QString& dir) { return QDir(dir).entryList(QDir::Files, QDir::Name); }

class WidgetPackageTest : public zvtest::ThemeTest {
protected:
  int LogoIdx() const { return TZvTheme::GetElementIdx("logo"); }
  // A theme whose logo has styles on itself and two of its parts, settings and a picture.
  TZvTheme& LogoTheme() {
    TZvTheme& theme = OpenSite();
    // SetStrings replaces the whole store. The sheet mixes placement (width, float) with look
    // (background, color), and #menu is there to show that foreign sections stay out of a package.
    theme.CssIni()->SetStrings({"[#logo]", "width=200px", "background=url(logo-pic.png) no-repeat", "float=left",
                                "color=hsl(0,0%,10%)", "", "[#logo #logo-sl]", "width=50%", "font-size=12px", "",
                                "[#logo #logo-lt]", "color=red", "", "[#menu]", "color=blue", ""});
    theme.HtmlIni()->WriteString("logo", "Effect", "glow");
    Png(WorkDir() + "logo-pic.png", 4, 4);
    return theme;
  }
};

TEST_F(WidgetPackageTest, ElementRowsAndPlacementProperties) {
  const int logo = LogoIdx();
  // Index 0 is refused for export further down, so a logo that resolved to it would make the other
  // checks pointless.
  ASSERT_GT(logo, 0);
  EXPECT_EQ(TZvTheme::GetElementSelector(logo), "#logo");
  EXPECT_TRUE(TZvTheme::CanImportExportWidget(logo));
  EXPECT_FALSE(TZvTheme::CanImportExportWidget(0));
  EXPECT_FALSE(TZvTheme::CanImportExportWidget(288));
  for (const char* p : {"position", "text-align", "left", "top", "right", "bottom", "display", "float", "width", "height"})
    EXPECT_TRUE(TZvTheme::SkipWidgetStyle(p)) << p;
  // Names are compared whole and with case, so max-width is not caught by width, nor Width by its
  // capital.
  for (const char* p : {"Width", "max-width", "background", "margin"}) EXPECT_FALSE(TZvTheme::SkipWidgetStyle(p)) << p;
}

TEST_F(WidgetPackageTest, ExportWritesTheElementAndItsParts) {
  TZvTheme& theme = LogoTheme();
  ASSERT_TRUE(theme.ExportWidget(LogoIdx(), "My Logo"));
  const QString pkg = UserWidgetsDir() + "My Logo/";
  EXPECT_EQ(Entries(pkg), QStringList({"config.ini", "css.ini", "html.ini", "logo-pic.png"}));
  EXPECT_EQ(ReadIniString(pkg + "config.ini", "General", "rootSelector", ""), "#logo");
  const TZvThemeIni css(pkg + "css.ini");
  // Sections come out sorted: the store has the sl part before the lt part, the package the other
  // way round. #menu is missing because it is no part of the logo.
  EXPECT_EQ(css.ReadSections(), QStringList({"#logo", "#logo #logo-lt", "#logo #logo-sl"}));
  // Placement is dropped from the element itself only; the part keeps its width of 50% in the next
  // check.
  EXPECT_EQ(css.ReadSection("#logo"), QStringList({"background", "color"}));
  EXPECT_EQ(css.ReadString("#logo #logo-sl", "width", ""), "50%");
  const TZvThemeIni html(pkg + "html.ini");
  EXPECT_EQ(html.ReadSections(), QStringList{"logo"});
  EXPECT_EQ(html.ReadString("logo", "Effect", ""), "glow");
  // Nothing went to the program's folder.
  EXPECT_FALSE(QFileInfo::exists(ProgramWidgetsDir() + "My Logo"));

  // A second export under the name replaces everything the first wrote.
  WriteBytes(pkg + "stale.png", "old");
  theme.CssIni()->SetStrings({"[#logo]", "color=blue", ""});
  // Without a settings section the package gets no html.ini, and without a background it gets no
  // picture, so just two files remain and stale.png is gone too.
  theme.HtmlIni()->EraseSection("logo");
  ASSERT_TRUE(theme.ExportWidget(LogoIdx(), "My Logo"));
  EXPECT_EQ(Entries(pkg), QStringList({"config.ini", "css.ini"}));
  // Hidden entries are included so that a working folder left beside the finished package would be
  // noticed.
  EXPECT_EQ(QDir(UserWidgetsDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"My Logo"});

  // Nothing to export: nothing written.
  theme.CssIni()->Clear();
  EXPECT_FALSE(theme.ExportWidget(LogoIdx(), "Empty"));
  EXPECT_FALSE(QFileInfo::exists(UserWidgetsDir() + "Empty"));
}

TEST_F(WidgetPackageTest, OnlyPlainNamesAndNeverHalfAPackage) {
  TZvTheme& theme = LogoTheme();
  WriteBytes(PathOf("user/keep.txt"), "keep");
  WriteBytes(PathOf("outside/keep.txt"), "keep");
  // The names cover the empty one, both dot names, either kind of slash, an absolute path and a
  // colon. Export and import must both refuse them, and the two marker files must come through
  // untouched.
  for (const QString& name : {QString(""), QString("."), QString(".."), QString("../outside"), QString("a/b"),
                              QString("a\\b"), PathOf("outside"), QString("c:x")}) {
    EXPECT_FALSE(theme.ExportWidget(LogoIdx(), name)) << name.toStdString();
    EXPECT_FALSE(theme.ImportWidget(LogoIdx(), name, 0)) << name.toStdString();
  }
  EXPECT_EQ(ReadBytes(PathOf("user/keep.txt")), "keep");
  EXPECT_EQ(ReadBytes(PathOf("outside/keep.txt")), "keep");

  // A picture the styles name but the theme lacks: the old package stays whole.
  ASSERT_TRUE(theme.ExportWidget(LogoIdx(), "pkg"));
  QFile::remove(WorkDir() + "logo-pic.png");
  // The changed setting tells the two exports apart: if html.ini still says glow after the
  // failure, the old package was not touched.
  theme.HtmlIni()->WriteString("logo", "Effect", "new");
  EXPECT_FALSE(theme.ExportWidget(LogoIdx(), "pkg"));
  const QString pkg = UserWidgetsDir() + "pkg/";
  EXPECT_EQ(Entries(pkg), QStringList({"config.ini", "css.ini", "html.ini", "logo-pic.png"}));
  EXPECT_EQ(TZvThemeIni(pkg + "html.ini").ReadString("logo", "Effect", ""), "glow");
  EXPECT_EQ(QDir(UserWidgetsDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList({"pkg"}));
}

TEST_F(WidgetPackageTest, ImportKeepsThePlacementOfTheTarget) {
  TZvTheme& source = LogoTheme();
  ASSERT_TRUE(source.ExportWidget(LogoIdx(), "logo-pkg"));
  // The package also tries to bring a layout tree, which a package never changes.
  WriteBytes(UserWidgetsDir() + "logo-pkg/html.ini", "[logo]\r\nEffect=glow\r\n[Layout]\r\nsite=evil\r\n");
  // The source site is closed before the other one opens, so the look can travel only through the
  // package on disk. The source reference is not used past this point.
  FSite.reset();

  TZvTheme& theme = OpenSite("other");
  theme.CssIni()->SetStrings({"[#logo]", "float=right", "background=none", "width=10px", "", "[#logo #logo-rt]",
                              "color=green", "", "[#menu]", "color=blue", ""});
  theme.HtmlIni()->WriteString("logo", "Old", "1");
  const QString layout = theme.HtmlIni()->ReadString("Layout", "site", "");
  // Cleared here, because the flag checked after the import must come from the import alone.
  theme.WriteModified(false);
  ASSERT_TRUE(theme.ImportWidget(QString("logo"), "logo-pkg", 0));
  EXPECT_EQ(theme.GetStyle("#logo", "float", ""), "right");
  EXPECT_EQ(theme.GetStyle("#logo", "width", ""), "10px");
  EXPECT_EQ(theme.GetStyle("#logo", "background", ""), "url(logo-pic.png) no-repeat");
  EXPECT_EQ(theme.GetStyle("#logo #logo-sl", "width", ""), "50%");
  // The package has no such part, so the target's own section for it is removed rather than
  // merged. The same goes for the Old setting in the logo's HTML section.
  EXPECT_FALSE(theme.CssIni()->SectionExists("#logo #logo-rt"));
  EXPECT_EQ(theme.GetStyle("#menu", "color", ""), "blue");
  EXPECT_EQ(theme.HtmlIni()->ReadSection("logo"), QStringList{"Effect"});
  EXPECT_EQ(theme.HtmlIni()->ReadString("Layout", "site", ""), layout);
  EXPECT_TRUE(QFileInfo::exists(WorkDir() + "logo-pic.png"));
  EXPECT_TRUE(QFileInfo::exists(OutDir() + "logo-pic.png"));
  EXPECT_TRUE(theme.Modified());

  EXPECT_FALSE(theme.ImportWidget(QString("no-such-element"), "logo-pkg", 0));
}

TEST_F(WidgetPackageTest, ImportShrinksPicturesAndTakesShippedPackages) {
  TZvTheme& theme = OpenSite();
  const QString pkg = ProgramWidgetsDir() + "sharebtn-Test/";
  WriteBytes(pkg + "config.ini", "[General]\r\nrootSelector=#sharebox\r\n");
  WriteBytes(pkg + "css.ini", "[#sharebox]\r\nmargin=2px\r\n");
  Png(pkg + "zv-share-facebook.png", 100, 50);
  Png(pkg + "zv-share-facebook@2x.png", 200, 100);
  WriteBytes(pkg + "zv-share-rss.svg", "<svg/>");
  // The 32 is the width for the plain picture: 100x50 shrinks to 32x16. The @2x picture gets twice
  // that, so 200x100 becomes 64x32.
  ASSERT_TRUE(theme.ImportWidget(QString("sharebox"), "sharebtn-Test", 32));
  const auto size = [](const QString& file) {
    // Width and height come packed in one number, width in the low 32 bits and height in the high
    // ones.
    const qint64 s = GetPictureSize(file);
    return std::make_pair(int(s & 0xFFFFFFFF), int(s >> 32));
  };
  EXPECT_EQ(size(WorkDir() + "zv-share-facebook.png"), std::make_pair(32, 16));
  EXPECT_EQ(size(WorkDir() + "zv-share-facebook@2x.png"), std::make_pair(64, 32));
  EXPECT_EQ(size(OutDir() + "zv-share-facebook@2x.png"), std::make_pair(64, 32));
  EXPECT_EQ(ReadBytes(OutDir() + "zv-share-rss.svg"), "<svg/>");
  EXPECT_EQ(theme.GetStyle("#sharebox", "margin", ""), "2px");
  // The user's package of the same name comes first.
  WriteBytes(UserWidgetsDir() + "sharebtn-Test/css.ini", "[#sharebox]\r\nmargin=9px\r\n");
  ASSERT_TRUE(theme.ImportWidget(QString("sharebox"), "sharebtn-Test", 0));
  EXPECT_EQ(theme.GetStyle("#sharebox", "margin", ""), "9px");
}

} // namespace

} // namespace test_uzvThemeWidgetPackages
