/*
 * Checks the gallery's helper functions with tables of input and expected result: building
 * addresses, reading template descriptors, sorting out page dialogs and deciding which pages a
 * browser may open. No form is created and no server is contacted, as the web addresses are only
 * compared as text or parsed. The last test works in a temporary folder, where it recognises
 * former sites and copies an archive through a file address.
 */
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QUrl>

#include "sDVHTMLUtils.h"
#include "uzvFolders.h"
#include "uzvTemplateGallery.h"
#include "zvTestSupport.h"

namespace test_uzvTemplateGallery {

namespace {

// Addresses are compared as whole strings, so the order of the parameters is part of what is
// tested.
TEST(TemplateGalleryTest, AddressCarriesItsParametersInOrderAndEndsWithTheAlertSwitch) {
  TZvGalleryParams p;
  p.LangCode = "fr";
  p.BgColor = ColorToHex(0x00332211, false, false);  // blue 0x33, green 0x22, red 0x11
  p.Dummy = "aB3dE5gH";
  p.Version = "14.3.0.1";
  const QString base = "http://127.0.0.1:8000/tpl/";
  // The colour value 0x00332211 holds red in its lowest byte and comes out red first, as 112233.
  // An empty category still leaves its "cat=" in place, whereas an empty sort key adds nothing.
  EXPECT_EQ(TemplateGalleryAddress(base, p),
            "http://127.0.0.1:8000/tpl/index-v14.html?lang=fr&mode=light&bgcolor=112233&cat=&dummy=aB3dE5gH"
            "&ver=14.3.0.1&alertonclick");
  // The sort cycle and what each key adds.
  const struct {
    QString key, next, tail;
  } cycle[] = {{"", "-id", "&ver=1&alertonclick"},
               {"-id", "-date", "&ver=1&sort_by=id&sort_desc=1&alertonclick"},
               {"-date", "", "&ver=1&sort_by=date&sort_desc=1&alertonclick"}};
  // The keys go round from none to "-id" to "-date" and back to none. The minus turns into
  // sort_desc=1 and the rest into sort_by, so "-id" gives sort_by=id&sort_desc=1.
  for (const auto& c : cycle) {
    TZvGalleryParams q;
    q.Version = "1";
    q.SortKey = c.key;
    q.DarkMode = true;
    EXPECT_TRUE(TemplateGalleryAddress(base, q).endsWith(c.tail)) << c.key.toStdString();
    EXPECT_TRUE(TemplateGalleryAddress(base, q).contains("&mode=dark&"));
    EXPECT_EQ(NextSortKey(c.key), c.next);
  }
}

// This address has its own order, with the version before the dummy value, and carries neither
// mode nor colour. A theme goes in as "#bakery" before the question mark, which makes the
// parameters part of the fragment; a browser does not send that to the server, so only the page's
// script can read them.
TEST(TemplateGalleryTest, ChangeThemeCatalogueAddressNamesTheShownThemeBeforeTheQuery) {
  TZvGalleryParams p;
  p.LangCode = "en";
  p.Category = "All";
  p.Dummy = "aB3dE5gH";
  p.Version = "14.3.0.1";
  const QString base = "http://127.0.0.1:8000/tpl/";
  const struct {
    const char* theme;
    const char* sort;
    const char* address;
  } cases[] = {
      {"", "-date", "index-v14.html?lang=en&cat=All&ver=14.3.0.1&dummy=aB3dE5gH&sort_by=date&sort_desc=1&alertonclick"},
      {"", "", "index-v14.html?lang=en&cat=All&ver=14.3.0.1&dummy=aB3dE5gH&alertonclick"},
      {"", "-id", "index-v14.html?lang=en&cat=All&ver=14.3.0.1&dummy=aB3dE5gH&sort_by=id&sort_desc=1&alertonclick"},
      {"bakery", "-date",
       "index-v14.html#bakery?lang=en&cat=All&ver=14.3.0.1&dummy=aB3dE5gH&sort_by=date&sort_desc=1&alertonclick"},
  };
  for (const auto& c : cases) {
    p.SortKey = c.sort;
    EXPECT_EQ(ThemeCatalogueAddress(base, c.theme, p), base + c.address);
  }
  // A category with reserved characters stays one parameter.
  p.Category = "a&b";
  p.SortKey.clear();
  // The ampersand is written as %26; left as it is, it would end the category and start a
  // parameter named "b".
  EXPECT_TRUE(ThemeCatalogueAddress(base, "", p).contains("&cat=a%26b&ver="));
}

// The rows form one sequence, because the flag set by one call is read by the next. A "bkvideo:"
// message sets it, and the following dialog is swallowed and clears it, so "tpl(b)" counts as a
// descriptor again. The last row shows that the swallowed dialog may be of another kind and need
// not hold a descriptor.
TEST(TemplateGalleryTest, ChangeThemeAlertProtocolSwallowsTheDialogAfterAFullPreview) {
  bool swallow = false;
  const struct {
    int kind;
    const char* text;
    TZvCatalogueDialog meaning;
    bool swallowAfter;
  } steps[] = {
      {0, "tpl(a) langs(en)", TZvCatalogueDialog::Descriptor, false},
      {0, "hello", TZvCatalogueDialog::Show, false},
      {1, "tpl(a)", TZvCatalogueDialog::Show, false},  // a confirmation is no hand-off
      {0, "bkvideo:tpl(a)", TZvCatalogueDialog::FullPreview, true},
      {0, "tpl(a)", TZvCatalogueDialog::Swallow, false},
      {0, "tpl(b)", TZvCatalogueDialog::Descriptor, false},
      {0, "bkvideo:tpl(a)", TZvCatalogueDialog::FullPreview, true},
      {2, "a prompt", TZvCatalogueDialog::Swallow, false},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(CatalogueDialogOf(s.kind, s.text, swallow), s.meaning) << s.text;
    EXPECT_EQ(swallow, s.swallowAfter) << s.text;
  }
}

TEST(TemplateGalleryTest, DescriptorsNamesAndDeviceWidths) {
  const struct {
    QString descriptor, name;
    bool usable;
  } names[] = {{"tpl(bakery) minver(14.0.0.1) langs(en,fr)", "bakery", true},
               {"bkvideo:tpl(sea-side) bkvideo(1)", "sea-side", true},
               {"tpl(../../etc) minver(1)", "../../etc", false},
               {"tpl(a/b)", "a/b", false},
               {"tpl(.hidden)", ".hidden", false},
               {"no template", "", false},
               {"tpl(unclosed", "", false}};
  // Reading a name and accepting it are separate steps: "tpl(a/b)" yields "a/b", which is then
  // turned down. Callers need both before a name becomes part of a path. A missing bracket yields
  // an empty name, which is not usable either.
  for (const auto& n : names) {
    EXPECT_EQ(TemplateNameOf(n.descriptor), n.name) << n.descriptor.toStdString();
    EXPECT_EQ(IsTemplateName(n.name), n.usable) << n.descriptor.toStdString();
  }
  // Only 1 to 3 have a width; values on either side of that range give 0.
  const int widths[][2] = {{0, 0}, {1, 414}, {2, 768}, {3, 1024}, {4, 0}, {-1, 0}};
  for (const auto& w : widths) EXPECT_EQ(DeviceWidth(w[0]), w[1]) << w[0];
}

// Each address is put to both browsers, since the rules differ. A template's page is handed on by
// the gallery but allowed in the preview, while the local wait page and an embedded video are open
// to the preview alone.
TEST(TemplateGalleryTest, WhatEachBrowserMayOpen) {
  const QString base = "http://127.0.0.1:8000/tpl/";
  const QString wait = QUrl::fromLocalFile(TemplatesDir() + "scripts/img/wait.html").toString() + "?lang=fr";
  // An address has to match the base in scheme, host, port and folder. Port 8001, https or a ".."
  // that leads out of the folder is enough for a refusal, and so is a base address that only
  // appears inside another site's query.
  const struct {
    QString url;
    TZvGalleryNavigation gallery;
    bool preview;
  } cases[] = {
      {"", TZvGalleryNavigation::Load, true},
      {"about:blank", TZvGalleryNavigation::Load, true},
      {base + "index-v14.html?lang=en&alertonclick", TZvGalleryNavigation::Load, true},
      {base + "bakery/html/index-en.html", TZvGalleryNavigation::OpenInPreview, true},
      {"http://127.0.0.1:8000/other/index-v14.html", TZvGalleryNavigation::Refuse, false},
      {"http://127.0.0.1:8001/tpl/index-v14.html", TZvGalleryNavigation::Refuse, false},
      {"https://127.0.0.1:8000/tpl/bakery/", TZvGalleryNavigation::Refuse, false},
      {"http://127.0.0.1:8000/tpl/../secret/index-v14.html", TZvGalleryNavigation::Refuse, false},
      {"http://evil.example/?u=http://127.0.0.1:8000/tpl/index-v14.html", TZvGalleryNavigation::Refuse, false},
      {"http://user@127.0.0.1:8000/tpl/index-v14.html", TZvGalleryNavigation::Refuse, false},
      {wait, TZvGalleryNavigation::Refuse, true},
      {"file:///etc/passwd", TZvGalleryNavigation::Refuse, false},
      {"https://www.youtube.com/embed/abc", TZvGalleryNavigation::Refuse, true},
      {"https://evil.example/www.youtube.com/embed/abc", TZvGalleryNavigation::Refuse, false},
      {"https://www.youtube.com/watch?v=abc", TZvGalleryNavigation::Refuse, false},
  };
  for (const auto& c : cases) {
    const QUrl url(c.url);
    EXPECT_EQ(GalleryNavigation(url, base), c.gallery) << c.url.toStdString();
    EXPECT_EQ(PreviewNavigationAllowed(url, base), c.preview) << c.url.toStdString();
  }
  // An origin has no path, so only scheme, host and port are compared and the base's "/tpl/" plays
  // no part.
  EXPECT_TRUE(IsGalleryOrigin(QUrl("http://127.0.0.1:8000"), base));
  EXPECT_FALSE(IsGalleryOrigin(QUrl("http://127.0.0.1:8001"), base));
  EXPECT_FALSE(IsGalleryOrigin(QUrl("https://127.0.0.1:8000"), base));
}

// The scheme and the query are kept and only the leading host and path are exchanged; the same
// text later in the query stays untouched. Font addresses of another form give an empty result.
TEST(TemplateGalleryTest, WebFontRequestsGoToTheMakersProxy) {
  const struct {
    QString in, out;
  } cases[] = {
      {"https://fonts.googleapis.com/css?family=Lato:400", "https://www.zarvo.com/download/ggfontv9.php?family=Lato:400"},
      {"http://fonts.googleapis.com/css?family=A|B&x=fonts.googleapis.com/css?family",
       "http://www.zarvo.com/download/ggfontv9.php?family=A|B&x=fonts.googleapis.com/css?family"},
      {"https://fonts.googleapis.com/css2?family=Lato", ""},
      {"https://fonts.gstatic.com/s/lato.woff2", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RewriteWebFontAddress(c.in, "www.zarvo.com"), c.out) << c.in.toStdString();
}

class TemplateGalleryFilesTest : public zvtest::TempDirTest {};

TEST_F(TemplateGalleryFilesTest, DataFolderAddressesFormerSitesAndArchiveCopies) {
  // "zarvo-data:" addresses stay inside the program's data folder.
  EXPECT_EQ(MapGalleryAddress("zarvo-data:gallery/"), QUrl::fromLocalFile(ProgramDataDir() + "gallery/").toString());
  // An address that climbs out of the data folder gives an empty string, while one with another
  // scheme comes back unchanged, as the next line shows.
  EXPECT_TRUE(MapGalleryAddress("zarvo-data:../etc/").isEmpty());
  EXPECT_EQ(MapGalleryAddress("https://example.org/tpl/"), "https://example.org/tpl/");

  // Parent folders: site files of versions 1 to 7 in a sub-folder refuse it.
  const struct {
    const char* file;
    bool former;
  } folders[] = {{"a/site7.xml", true}, {"b/SITE.xml", true}, {"c/site8.xml", false}, {"d/site14.xml", false},
                 {"e/deep/site7.xml", false}};
  for (const auto& f : folders) {
    // The row's position in the table names its folder, 0 to 4, so that the files of one row
    // cannot affect the next. The subtraction needs the loop variable to be a reference into the
    // table.
    const QString root = PathOf(QString::number(int(&f - folders)));
    WriteFile(QString::number(int(&f - folders)) + "/" + f.file, "<site/>");
    EXPECT_EQ(HoldsFormerVersionSites(root), f.former) << f.file;
  }

  // A file address is copied with its progress; a missing one fails and leaves the file.
  const QByteArray body(200000, 'z');
  const QString src = WriteFile("g/t/t.zva", body);
  const QString dst = WriteFile("out.zva", "");
  // No real report gives -1, so a callback that was never called would be noticed.
  qint64 max = -1, last = -1;
  int ends = 0;
  TDVHttpProgress progress{[&](qint64 m) { max = m; }, [&] { ++ends; }, [&](qint64 c) { last = c; }};
  const QString base = QUrl::fromLocalFile(PathOf("g") + "/").toString();
  // The archive address repeats the name as folder and file: "t" leads to g/t/t.zva.
  ASSERT_TRUE(FetchTemplateArchive(TemplateArchiveAddress(base, "t"), dst, progress));
  EXPECT_EQ(ReadFile("out.zva"), body);
  EXPECT_EQ(max, body.size());
  EXPECT_EQ(last, body.size());
  EXPECT_EQ(ends, 1);
  // The empty progress object shows that the callbacks are optional. Both failures, a missing file
  // and an ftp address, must leave the 200000 bytes of the earlier copy in place.
  EXPECT_FALSE(FetchTemplateArchive(TemplateArchiveAddress(base, "none"), dst, {}));
  EXPECT_FALSE(FetchTemplateArchive("ftp://127.0.0.1/t.zva", dst, {}));
  EXPECT_EQ(ReadFile("out.zva"), body);
}

}  // namespace

} // namespace test_uzvTemplateGallery
