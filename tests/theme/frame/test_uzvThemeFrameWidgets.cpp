// The logo, search box, cart button and footers; and the share box in its three modes.
#include "zvQtPrinters.h"
#include "sDVXML.h"
#include "uzvFolders.h"
#include "uzvThemeWidgetPackages.h"
#include "zvThemeTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace test_uzvThemeFrameWidgets {

using zvtest::ReadBytes;
using zvtest::WriteBytes;

// Checks what a theme produces for its frame widgets: returned markup, style entries, files copied
// to the work and output folders, and scripts sent to the preview. Most tests open a site, plant
// small files as icons, call the theme and compare the result with exact text. Preview scripts are
// caught by a RecordingView, which has to be bound before the call and is unbound before it goes
// out of scope. Share box tests pass the networks in a TZvShareLinks value, while custom links are
// read from the site's XML.
void Png(const QString& file, int w, int h) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(Qt::green);
  ASSERT_TRUE(img.save(file, "PNG"));
}

class FrameWidgetsTest : public zvtest::ThemeTest {};

TEST_F(FrameWidgetsTest, LogoMarkup) {
  // The first flag puts hidden-phone on both words and the second puts it on the slogan. Here
  // true, false hides the words and leaves the slogan visible.
  EXPECT_EQ(TZvTheme::GetLogoHtml("Best", "Shop", "Since 1990", true, false, "index.html", false),
            "<a id=\"logo\" href=\"index.html\"><span id=\"logo-lt\" class=\"hidden-phone\">Best</span>"
            "<span id=\"logo-rt\" class=\"hidden-phone\">Shop</span><br><span id=\"logo-sl\">Since 1990</span></a>");
  // The last argument swaps the two words: the right one is written first, yet each span keeps its
  // own id, so styles and preview scripts still find it.
  EXPECT_EQ(TZvTheme::GetLogoHtml("Best", "Shop", "Since 1990", false, true, "index.html", true),
            "<a id=\"logo\" href=\"index.html\"><span id=\"logo-rt\">Shop</span>"
            "<span id=\"logo-lt\">Best</span><br><span id=\"logo-sl\" class=\"hidden-phone\">Since 1990</span></a>");
  // The link is named by the logo's words; a logo without words (its picture is the theme's
  // background) is named "logo".
  EXPECT_EQ(TZvTheme::GetLogoHtml("", "<b> </b>", "", false, false, "index.html", false),
            "<a id=\"logo\" href=\"index.html\" aria-label=\"logo\"><span id=\"logo-lt\"></span>"
            "<span id=\"logo-rt\"><b> </b></span><br><span id=\"logo-sl\"></span></a>");
}

TEST_F(FrameWidgetsTest, PreviewTextsReachThePageAsLiterals) {
  TZvTheme& theme = OpenSite();
  theme.SetLogo("LT", "x"); // no view: nothing to do
  zvtest::RecordingView view;
  theme.BindView(&view);
  theme.SetLogo("LT", "Say \"hi\"");
  theme.SetLogo("RT", "r");
  theme.SetLogo("Slogan", "s");
  theme.SetLogo("Other", "o");
  theme.SetSearchBoxPlaceholder("", "Find \"it\"");
  theme.UpdateSmallFooter("<p>\u00a9 2026 \"me\"</p>\r\n<p>2</p>");
  theme.UpdateFatFooter("<div>fat</div>");
  // Eight calls give six scripts: the one made before a view was bound and the one for the unknown
  // part "Other" send nothing.
  ASSERT_EQ(view.Scripts.size(), 6);
  // Logo words are passed with false as the last argument, the two footers, which hold markup,
  // with true. Quotes in the text must be escaped, or they would end the JavaScript string early.
  EXPECT_EQ(view.Scripts[0], PreviewSetSelTextScript("#logo-lt", "Say \"hi\"", false));
  EXPECT_TRUE(view.Scripts[0].contains("Say \\\"hi\\\"")) << view.Scripts[0].toStdString();
  EXPECT_TRUE(view.Scripts[1].contains("#logo-rt"));
  EXPECT_TRUE(view.Scripts[2].contains("#logo-sl"));
  EXPECT_EQ(view.Scripts[3], PreviewSetSelAttrScript("#searchbox > input", "placeholder", "Find \"it\""));
  EXPECT_EQ(view.Scripts[4], PreviewSetSelTextScript("#footersmall", "<p>\u00a9 2026 \"me\"</p>\r\n<p>2</p>", true));
  EXPECT_EQ(view.Scripts[5], PreviewSetSelTextScript("#footerfat", "<div>fat</div>", true));
  // These calls only update what the preview shows; they do not mark the theme as changed, unlike
  // SetShopcart and SetSharedLinks.
  EXPECT_FALSE(theme.Modified());
  // The view is a local object, so the theme must let go of it before the test returns.
  theme.BindView(nullptr);
}

TEST_F(FrameWidgetsTest, LogoPictureIsTheLogosBackground) {
  TZvTheme& theme = OpenSite();
  QTemporaryDir src;
  Png(src.filePath("my logo.png"), 200, 50);
  theme.SetPicLogo(src.filePath("my logo.png")); // without preview nothing happens
  EXPECT_FALSE(theme.CssIni()->SectionExists("#logo"));

  zvtest::RecordingView view;
  theme.BindView(&view);
  // Plants a colour that SetPicLogo has to clear. The later query passes "none" as its default and
  // gets it back, which shows that the entry is gone.
  theme.SetStyle("#logo", "background-color", "red", false);
  theme.SetPicLogo(src.filePath("my logo.png"));
  const QString background = theme.GetStyle("#logo", "background", "");
  // The space in "my logo.png" becomes a hyphen, and the pattern allows more characters before the
  // extension. The captured name is the one used for the file checks.
  const QRegularExpression form("^transparent url\\((my-logo[^)]*\\.png)\\) no-repeat left top$");
  const auto m = form.match(background);
  ASSERT_TRUE(m.hasMatch()) << background.toStdString();
  const QString name = m.captured(1);
  // The padding is the picture's width plus 16 pixels, which keeps the words clear of the picture:
  // 200 gives 216px here, and 10 gives 26px for the second picture.
  EXPECT_EQ(theme.GetStyle("#logo", "padding-left", ""), "216px");
  EXPECT_EQ(theme.GetStyle("#logo", "background-color", "none"), "none");
  EXPECT_TRUE(QFileInfo::exists(WorkDir() + name));
  EXPECT_TRUE(QFileInfo::exists(OutDir() + name));

  // A new picture replaces the old file.
  Png(src.filePath("b.png"), 10, 10);
  theme.SetPicLogo(src.filePath("b.png"));
  EXPECT_FALSE(QFileInfo::exists(WorkDir() + name));
  EXPECT_EQ(theme.GetStyle("#logo", "padding-left", ""), "26px");

  // Removing the picture deletes the file from both folders and leaves no #logo section behind, so
  // the styles set along with it go too.
  theme.DelPicLogo(false);
  EXPECT_FALSE(QFileInfo::exists(WorkDir() + "b.png"));
  EXPECT_FALSE(QFileInfo::exists(OutDir() + "b.png"));
  EXPECT_FALSE(theme.CssIni()->SectionExists("#logo"));
  theme.BindView(nullptr);
}

TEST_F(FrameWidgetsTest, CartIconComesFromTheCollection) {
  TZvTheme& theme = OpenSite();
  // The user's collection has only the PNG while the program's has both formats. Each format is
  // looked up on its own, the user's file first, so the results below are the user's PNG and the
  // program's SVG.
  WriteBytes(ProgramWidgetsDir() + "shopcart-icons/bag.png", "program png");
  WriteBytes(ProgramWidgetsDir() + "shopcart-icons/bag.svg", "program svg");
  WriteBytes(UserWidgetsDir() + "shopcart-icons/bag.png", "user png");
  zvtest::RecordingView view;
  theme.BindView(&view);
  theme.SetShopcart("COIcon", "bag.png");
  EXPECT_TRUE(theme.Modified());
  EXPECT_EQ(ReadBytes(WorkDir() + "cart-icon.png"), "user png");
  EXPECT_EQ(ReadBytes(OutDir() + "cart-icon.svg"), "program svg");
  ASSERT_EQ(view.Scripts.size(), 1);
  // With both formats present the preview is given the SVG. The file name is the same for every
  // icon, so the five characters after the question mark change the address and make the browser
  // fetch the new picture instead of a cached one.
  EXPECT_TRUE(QRegularExpression("^\\$\\(\"#button-cart\"\\)\\.css\\(\"background-image\",\"url\\(\\\\\"_frame/cart-icon\\.svg\\?"
                                 "[0-9A-Za-z]{5}\\\\\"\\)\"\\);$")
                  .match(view.Scripts[0])
                  .hasMatch())
      << view.Scripts[0].toStdString();
  QTemporaryDir dir;
  WriteBytes(dir.filePath("cart.js"), view.Scripts[0].toUtf8());
  QString output;
  // With --check, Node only parses the script and does not run it, so exit code 0 proves that the
  // nested quotes are valid JavaScript without needing a page or jQuery. Node must be installed
  // where the test runs.
  EXPECT_EQ(zvtest::RunTool("node", {"--check", dir.filePath("cart.js")}, &output), 0) << output.toStdString();
  // A name that is no plain name, a missing icon and other properties change no file.
  WriteBytes(PathOf("secret.png"), "secret");
  theme.SetShopcart("COIcon", "../../secret.png");
  theme.SetShopcart("COIcon", "none.png");
  theme.SetShopcart("Other", "bag.png");
  EXPECT_EQ(ReadBytes(WorkDir() + "cart-icon.png"), "user png");
  theme.BindView(nullptr);
}

class ShareBoxTest : public zvtest::ThemeTest {
protected:
  // Each call appends another link to the same list, so tests that try several addresses in a loop
  // delete the whole customlinks tag first.
  void CustomLink(const QString& img, const QString& url, const QString& name) {
    TXMLTag* list = FSite->XMLData()->FindTag("site.themedata.sharebox.customlinks", true);
    TXMLTag* link = list->AddChild("customlink");
    link->AddChild("img", img);
    link->AddChild("url", url);
    link->AddChild("name", name);
  }
  // The names are those of the icon files, which differ in places from the field names and alt
  // texts: the X link uses "twitter", and the "mail" icon is shown with the alt text "email".
  // Minimal content is enough, since no test here draws the icons.
  void VectorIcons() {
    for (const char* net : {"facebook", "twitter", "linkedin", "pinterest", "youtube", "instagram", "mail", "rss"})
      WriteBytes(WorkDir() + "zv-share-" + net + ".svg", "<svg/>");
  }
};

TEST_F(ShareBoxTest, NothingEnabledGivesAnEmptyBoxInTheEditorOnly) {
  TZvTheme& theme = OpenSite();
  const TZvShareLinks none;
  // The editor needs the empty element because SetSharedLinks later replaces #sharebox in the open
  // page; with no such element there would be nothing to replace.
  EXPECT_EQ(theme.GetSharedLinksHtml("design", none), "<div id=\"sharebox\"></div>");
  EXPECT_EQ(theme.GetSharedLinksHtml("preview", none), "");
  EXPECT_EQ(theme.GetSharedLinksHtml("publish", none), "");
}

TEST_F(ShareBoxTest, VectorIconsInTheEditor) {
  TZvTheme& theme = OpenSite();
  VectorIcons();
  // The share icons take their animation from the button-cart section, where "pulse" becomes the
  // class anim-pulse.
  theme.HtmlIni()->WriteString("button-cart", "Animation", "pulse");
  TZvShareLinks links;
  links.Facebook = links.X = links.RSS = true;
  const QString html = theme.GetSharedLinksHtml("design", links);
  // The back-reference \1 demands that all icons of one call carry the same five characters,
  // whatever they are.
  const QRegularExpression form(
      "^<div id=\"sharebox\">"
      "<a href=\"#\" onclick=\"return false;\"><img style=\"width:2rem;height:2rem\" "
      "src=\"_frame/zv-share-facebook.svg\\?p=([0-9A-Za-z]{5})\" class=\"anim-pulse\" alt=\"facebook\"></a>"
      "<a href=\"#\" onclick=\"return false;\"><img style=\"width:2rem;height:2rem\" "
      "src=\"_frame/zv-share-twitter.svg\\?p=\\1\" class=\"anim-pulse\" alt=\"twitter\"></a>"
      "<a href=\"#\" onclick=\"return false;\"><img style=\"width:2rem;height:2rem\" "
      "src=\"_frame/zv-share-rss.svg\\?p=\\1\" class=\"anim-pulse\" alt=\"rss\"></a>"
      "</div>$");
  const auto m = form.match(html);
  ASSERT_TRUE(m.hasMatch()) << html.toStdString();
  // Each call in the editor loads the icons afresh.
  bool differs = false;
  // Two calls could draw the same characters by chance, so up to five more calls are compared and
  // one difference is enough.
  for (int i = 0; i < 5 && !differs; ++i)
    differs = form.match(theme.GetSharedLinksHtml("design", links)).captured(1) != m.captured(1);
  EXPECT_TRUE(differs);
  // Size 3 gives 2.5rem and size 1 gives 1.5rem; with no setting, as above, the icons are 2rem.
  theme.HtmlIni()->WriteString("Sharebox", "buttons-size", "3");
  EXPECT_TRUE(theme.GetSharedLinksHtml("design", links).contains("style=\"width:2.5rem;height:2.5rem\""));
  theme.HtmlIni()->WriteString("Sharebox", "buttons-size", "1");
  EXPECT_TRUE(theme.GetSharedLinksHtml("design", links).contains("style=\"width:1.5rem;height:1.5rem\""));
}

TEST_F(ShareBoxTest, PublishedLinksAndAccountNames) {
  TZvTheme& theme = OpenSite();
  VectorIcons();
  TZvShareLinks links;
  links.Facebook = links.Pinterest = links.LinkedIn = links.Instagram = links.YouTube = links.RSS = true;
  links.FacebookUrl = "https://facebook.com/me?a=1&b=2";
  links.PinterestUrl = "myname";
  links.LinkedInUrl = "HTTPS://linkedin.com/in/x";
  links.InstagramUrl = "insta";
  links.YouTubeUrl = "@chan";
  links.RSSUrl = "https://example.org/rss.xml";
  const QString html = theme.GetSharedLinksHtml("publish", links);
  // The links come in the box's own order, not in the order the fields were set. The ampersand is
  // escaped for the attribute, and only the feed link carries a type.
  EXPECT_EQ(html,
            "<div id=\"sharebox\">"
            "<a target=\"_blank\" href=\"https://facebook.com/me?a=1&amp;b=2\"><img style=\"width:2rem;height:2rem\" "
            "src=\"_frame/zv-share-facebook.svg\" alt=\"facebook\"></a>"
            "<a target=\"_blank\" href=\"HTTPS://linkedin.com/in/x\"><img style=\"width:2rem;height:2rem\" "
            "src=\"_frame/zv-share-linkedin.svg\" alt=\"linkedin\"></a>"
            "<a target=\"_blank\" href=\"https://www.pinterest.com/myname\"><img style=\"width:2rem;height:2rem\" "
            "src=\"_frame/zv-share-pinterest.svg\" alt=\"pinterest\"></a>"
            "<a target=\"_blank\" href=\"https://www.youtube.com/@chan\"><img style=\"width:2rem;height:2rem\" "
            "src=\"_frame/zv-share-youtube.svg\" alt=\"youtube\"></a>"
            "<a target=\"_blank\" href=\"https://www.instagram.com/insta\"><img style=\"width:2rem;height:2rem\" "
            "src=\"_frame/zv-share-instagram.svg\" alt=\"instagram\"></a>"
            "<a target=\"_blank\" href=\"https://example.org/rss.xml\" type=\"application/rss+xml\"><img "
            "style=\"width:2rem;height:2rem\" src=\"_frame/zv-share-rss.svg\" alt=\"rss\"></a>"
            "</div>");
  // The preview keeps the feed link inert.
  EXPECT_TRUE(theme.GetSharedLinksHtml("preview", links)
                  .contains("<a href=\"#\" onclick=\"return false;\"><img style=\"width:2rem;height:2rem\" "
                            "src=\"_frame/zv-share-rss.svg\" alt=\"rss\">"));
}

TEST_F(ShareBoxTest, BitmapIconsUseTheirDoubleResolutionTwins) {
  TZvTheme& theme = OpenSite();
  // The published page names the 64-pixel twin but shows it at 32 by 32, the size of the plain
  // picture, so it stays sharp on dense screens. The editor uses the plain file.
  Png(WorkDir() + "zv-share-facebook.png", 32, 32);
  Png(WorkDir() + "zv-share-facebook@2x.png", 64, 64);
  TZvShareLinks links;
  links.Facebook = links.Mail = true; // no mail icon: no e-mail link
  links.FacebookUrl = "https://facebook.com/x";
  links.MailUrl = "mailto:a@b.c";
  EXPECT_EQ(theme.GetSharedLinksHtml("publish", links),
            "<div id=\"sharebox\"><a target=\"_blank\" href=\"https://facebook.com/x\"><img style=\"width:32px;height:32px\" "
            "src=\"_frame/zv-share-facebook@2x.png\" alt=\"facebook\"></a></div>");
  EXPECT_TRUE(theme.GetSharedLinksHtml("design", links).contains("style=\"width:32px;height:32px\" src=\"_frame/zv-share-facebook.png?p="));
  WriteBytes(WorkDir() + "zv-share-mail.png", "png");
  EXPECT_TRUE(theme.GetSharedLinksHtml("publish", links).contains("href=\"mailto:a@b.c\"><img style=\"width:32px;height:32px\" src=\"_frame/zv-share-mail@2x.png\" alt=\"email\">"));
}

TEST_F(ShareBoxTest, CustomLinks) {
  TZvTheme& theme = OpenSite();
  VectorIcons();
  WriteBytes(ImagesDir() + "socialnetwork.png", "default picture");
  // A link with no picture of its own gets socialnetwork.png. Double quotes are dropped from
  // address and name, since they would end the attribute they are written into: ?q="x" becomes
  // ?q=x.
  CustomLink("", "https://example.org/?q=\"x\"", "My \"net\"");
  // Browsers ignore leading spaces, letter case and tabs inside a scheme, so both of these
  // addresses would still run as script if they were written to the page.
  CustomLink("", "  JavaScript:alert(1)", "bad");
  CustomLink("", "java\tscript:alert(1)", "bad too");
  TZvShareLinks links;
  links.Facebook = true;
  links.FacebookUrl = "https://facebook.com/x";
  const QString custom =
      "<a target=\"_blank\" href=\"https://example.org/?q=x\"><img src=\"_frame/socialnetwork.png\" "
      "style=\"width:2rem;height:2rem\" alt=\"My net\"></a>";
  const QString fb =
      "<a target=\"_blank\" href=\"https://facebook.com/x\"><img style=\"width:2rem;height:2rem\" "
      "src=\"_frame/zv-share-facebook.svg\" alt=\"facebook\"></a>";
  EXPECT_EQ(theme.GetSharedLinksHtml("publish", links), "<div id=\"sharebox\">" + fb + custom + "</div>");
  // Generating the published box also copies the default picture to the output folder, so the
  // markup's relative address finds it.
  EXPECT_EQ(ReadBytes(OutDir() + "socialnetwork.png"), "default picture");
  // Custom links normally follow the networks; this setting puts them in front, with the markup of
  // each link unchanged.
  FSite->XMLData()->FindTag("site.themedata.sharebox.customfirst", true)->SetAsBoolean(true);
  EXPECT_EQ(theme.GetSharedLinksHtml("publish", links), "<div id=\"sharebox\">" + custom + fb + "</div>");
  // The editor takes the picture from the site's theme folder.
  const QString design = theme.GetSharedLinksHtml("design", links);
  EXPECT_TRUE(design.startsWith(
      "<div id=\"sharebox\"><a href=\"#\" onclick=\"return false;\"><img "
      "src=\"../data/_frame/socialnetwork.png\" style=\"width:2rem;height:2rem\" alt=\"My net\"></a>"))
      << design.toStdString();
  EXPECT_FALSE(design.contains("alert"));
  EXPECT_EQ(ReadBytes(FrameDir() + "socialnetwork.png"), "default picture");
}

TEST_F(ShareBoxTest, EveryLinkPassesTheSameAddressCheck) {
  TZvTheme& theme = OpenSite();
  VectorIcons();
  // An address is refused for its scheme, so "javascript" without a colon and a colon later in a
  // path are both accepted. The "\x01" literal is split because a hex escape takes in every hex
  // digit after it, and the d and a of "data" would become part of it.
  struct Case {
    const char* address;
    bool refused;
  } cases[] = {
      {"javascript:alert(1)", true},   {" JaVaScRiPt:alert(1)", true}, {"java\tscript:alert(1)", true},
      {"vbscript:msgbox(1)", true},    {"VBScript:x", true},           {"data:text/html,<script>x</script>", true},
      {"\x01" "data:text/html,x", true},  {"livescript:x", true},         {"https://example.org/a:b", false},
      {"mailto:me@example.org", false}, {"rss.xml", false},            {"javascript", false},
  };
  // Recognises a link by its icon's alt text, as the address itself is not written in every mode.
  const auto shown = [](const QString& html, const char* alt) { return html.contains(QStringLiteral("alt=\"%1\"").arg(alt)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    TZvShareLinks links;
    links.Facebook = links.X = links.Mail = links.RSS = true;
    links.FacebookUrl = links.XUrl = links.MailUrl = links.RSSUrl = QString::fromUtf8(c.address);
    FSite->XMLData()->DeleteTag("site.themedata.sharebox.customlinks");
    CustomLink("", c.address, "custom");
    // The editor is included although its links point to "#": a refused address must remove the
    // link there too, so the user sees the same set as in the published page.
    for (const char* mode : {"publish", "preview", "design"}) {
      SCOPED_TRACE(mode);
      const QString html = theme.GetSharedLinksHtml(mode, links);
      for (const char* alt : {"facebook", "twitter", "email", "rss", "custom"})
        EXPECT_NE(shown(html, alt), c.refused) << alt << ": " << html.toStdString();
      EXPECT_FALSE(html.contains("script:", Qt::CaseInsensitive) || html.contains("data:", Qt::CaseInsensitive)) << html.toStdString();
    }
  }
}

TEST_F(ShareBoxTest, ACustomLinkIsCheckedAsItIsWritten) {
  // The quotes a custom address loses on its way into the page cannot leave a script address.
  TZvTheme& theme = OpenSite();
  // Each address looks harmless until its quotes are dropped: java"script:alert(1) turns into
  // javascript:alert(1). The check therefore has to judge the text left after the quotes are gone.
  for (const char* address : {"java\"script:alert(1)", "\"javascript:alert(1)", "data\":text/html,x"}) {
    SCOPED_TRACE(address);
    FSite->XMLData()->DeleteTag("site.themedata.sharebox.customlinks");
    CustomLink("", address, "custom");
    const QString html = theme.GetSharedLinksHtml("publish", TZvShareLinks());
    EXPECT_FALSE(html.contains("alt=\"custom\"")) << html.toStdString();
    EXPECT_FALSE(html.contains("script:", Qt::CaseInsensitive) || html.contains("data:", Qt::CaseInsensitive));
  }
  // An ordinary address keeps its link.
  FSite->XMLData()->DeleteTag("site.themedata.sharebox.customlinks");
  // Shows both changes at once: the quotes around 2 disappear and the ampersand becomes &amp;.
  CustomLink("", "https://example.org/?a=1&b=\"2\"", "custom");
  EXPECT_TRUE(theme.GetSharedLinksHtml("publish", TZvShareLinks())
                  .contains("<a target=\"_blank\" href=\"https://example.org/?a=1&amp;b=2\">"));
}

TEST_F(ShareBoxTest, SettingTheNetworksRefreshesThePreview) {
  TZvTheme& theme = OpenSite();
  VectorIcons();
  zvtest::RecordingView view;
  theme.BindView(&view);
  TZvShareLinks flags;
  flags.Facebook = flags.Mail = true;
  flags.FacebookUrl = "https://never.shown";
  theme.SetSharedLinks(flags, "pulse");
  EXPECT_EQ(theme.GetShareLinksAnim(), "pulse");
  EXPECT_TRUE(theme.Modified());
  // "default" leaves the stored animation alone, so it is still "pulse" afterwards, but the call
  // refreshes the preview all the same, which makes two scripts.
  theme.SetSharedLinks(flags, "default");
  EXPECT_EQ(theme.GetShareLinksAnim(), "pulse");
  ASSERT_EQ(view.Scripts.size(), 2);
  // The whole box is replaced, its markup passed as a JavaScript string with escaped quotes. It is
  // the editor's form of the box, with links to "#", which is why the address set above must not
  // appear in it.
  EXPECT_TRUE(view.Scripts[0].startsWith("$(\"#sharebox\").replaceWith(\"<div id=\\\"sharebox\\\"><a href=\\\"#\\\""))
      << view.Scripts[0].toStdString();
  EXPECT_TRUE(view.Scripts[0].contains("alt=\\\"email\\\""));
  EXPECT_FALSE(view.Scripts[0].contains("never.shown"));
  QTemporaryDir dir;
  WriteBytes(dir.filePath("share.js"), view.Scripts.join("\n").toUtf8());
  QString output;
  EXPECT_EQ(zvtest::RunTool("node", {"--check", dir.filePath("share.js")}, &output), 0) << output.toStdString();
  theme.BindView(nullptr);
}

} // namespace test_uzvThemeFrameWidgets
