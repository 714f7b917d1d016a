// The page skeleton of a theme's layout (golden skeletons in tests/fixtures/theme), and the
// menu, side bar and title settings of "html.ini".
#include "zvQtPrinters.h"
#include "uzvThemeSkeleton.h"
#include "zvThemeTestSupport.h"

#include <QtCore/QXmlStreamReader>

#include <gtest/gtest.h>

namespace test_uzvThemeSkeleton {

using zvtest::ReadBytes;
using zvtest::WriteBytes;

// Golden texts are compared character by character, so a mere change of spacing in the generated
// markup fails too.
QString Golden(const QString& name) {
  return QString::fromUtf8(ReadBytes(zvtest::FixturesDir() + "/theme/" + name));
}

// Every element the skeleton opens it closes, in order (comments aside).
void ExpectBalanced(const QString& html) {
  // XML allows only one root element, and a skeleton may have several at the top or none, hence
  // the wrapper. One closing tag too many would close the wrapper early and is reported as an
  // error.
  QXmlStreamReader xml("<root>" + html + "</root>");
  while (!xml.atEnd()) xml.readNext();
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " in " << html.toStdString();
}

const char* const kMenuLabel = "Collapsed menu button label";

// The layout comes from html.ini and the button label from the site's messages, so a test prepares
// both before it asks for the skeleton.
class ThemeSkeletonTest : public zvtest::ThemeTest {
protected:
  TZvTheme& Open(const QString& label = "Menu") {
    TZvTheme& theme = OpenSite();
    // Messages are lines of the form key=text. With the default argument this gives "Collapsed
    // menu button label=Menu".
    FSite->FML_LC_SiteDef = QString(kMenuLabel) + "=" + label + "\r\n";
    return theme;
  }
  void UseLayout(TZvTheme& theme, const QString& fixture) {
    // Erased first, because a default key the fixture does not name would otherwise stay and mix
    // with the new layout. Only this section is replaced; the other settings keep their values.
    theme.HtmlIni()->EraseSection("Layout");
    TZvThemeIni file(zvtest::FixturesDir() + "/theme/" + fixture);
    for (const QString& key : file.ReadSection("Layout"))
      theme.HtmlIni()->WriteString("Layout", key, file.ReadString("Layout", key, ""));
  }
};

TEST_F(ThemeSkeletonTest, DefaultLayout) {
  TZvTheme& theme = Open();
  const QString ltr = theme.GenerateHTML(false);
  EXPECT_EQ(ltr, Golden("skeleton-default.html"));
  EXPECT_EQ(theme.GenerateHTML(true), Golden("skeleton-default-rtl.html"));
  ExpectBalanced(ltr);
  // The marker only holds the menu's place while the skeleton is built and must not reach the
  // result.
  EXPECT_FALSE(ltr.contains("<!--MENU"));

  // The button's label in grey instead of the three bars.
  theme.SetDropMenuStyle("text");
  // Layout and direction are the same as before, so this also shows that a new button style is not
  // answered with the earlier skeleton.
  EXPECT_EQ(theme.GenerateHTML(false), Golden("skeleton-label.html"));
}

TEST_F(ThemeSkeletonTest, MovedElements) {
  TZvTheme& theme = Open();
  UseLayout(theme, "layout-moved.ini");
  const QString html = theme.GenerateHTML(false);
  EXPECT_EQ(html, Golden("skeleton-moved.html"));
  ExpectBalanced(html);
}

// The steps build on one another: each changes the store the previous one left, until
// EraseSection() starts afresh.
TEST_F(ThemeSkeletonTest, Variants) {
  TZvTheme& theme = Open();
  TZvThemeIni& ini = *theme.HtmlIni();
  // Without the menu: no collapse button and no menu marker left.
  ini.WriteString("Layout", "toolbar2_l", "langselect");
  QString html = theme.GenerateHTML(false);
  EXPECT_FALSE(html.contains("btn-navbar"));
  EXPECT_FALSE(html.contains("<!--MENU"));
  EXPECT_TRUE(html.contains("<div class=\"container-fluid\"><ul id=\"toolbar2_l\" class=\"nav\"><li><!--langselect--></li></ul>"
                            "<ul id=\"toolbar2_r\" class=\"nav pull-right\">"));
  ExpectBalanced(html);

  // The menu in the right bar: its button has no side.
  ini.WriteString("Layout", "toolbar2_r", "menu|searchbox");
  // The attribute data-toggle follows directly on aria-label. With the menu in the left bar, a
  // style with float:left stands between them.
  html = theme.GenerateHTML(false);
  EXPECT_TRUE(html.contains("<ul id=\"toolbar2_l\" class=\"nav\"><li><!--langselect--></li></ul><button type=\"button\" "
                            "class=\"btn btn-navbar collapsed\" aria-label=\"Menu\" data-toggle=\"collapse\""))
      << html.toStdString();
  ExpectBalanced(html);

  // No toolbar at all: the menu stays in place, nothing else is lost.
  ini.EraseSection("Layout");
  // A key names a container and its value lists the content, separated by "|". Read from the top,
  // site holds page, page holds pagehead and pagecontent, and these hold the menu, the logo and
  // the topic.
  ini.WriteString("Layout", "site", "page");
  ini.WriteString("Layout", "page", "pagehead|pagecontent");
  ini.WriteString("Layout", "pagehead", "menu|logo");
  ini.WriteString("Layout", "pagecontent", "topic");
  html = theme.GenerateHTML(false);
  EXPECT_EQ(html, "<div id=\"site\"><div id=\"page\"><button type=\"button\" class=\"btn btn-navbar collapsed\" "
                  "aria-label=\"Menu\" data-toggle=\"collapse\" data-target=\".nav-collapse\"><span class=\"icon-bar\">"
                  "</span><span class=\"icon-bar\"></span><span class=\"icon-bar\"></span></button><div class=\"nav-"
                  "collapse collapse\"><header><!--menu--><!--logo--></header></div><main id=\"content\" "
                  "class=\"container-fluid\"><!--H1_FULLWIDTH--><div id=\"topic\" class=\"row-fluid\"><div "
                  "id=\"topic-inner\"><!--topic--></div></div></main></div></div>")
      << html.toStdString();

  // A damaged layout that holds itself ends; an empty one gives the site marker.
  ini.WriteString("Layout", "page", "site|topic");
  // Here site holds page and page holds site again. The inner one is written as the plain marker
  // <!--site--> and not opened a second time, which ends the recursion, and the topic behind it
  // still appears.
  html = theme.GenerateHTML(false);
  EXPECT_EQ(html, "<div id=\"site\"><div id=\"page\"><!--site--><!--H1_FULLWIDTH--><div id=\"topic\" "
                  "class=\"row-fluid\"><div id=\"topic-inner\"><!--topic--></div></div></div></div>");
  ini.EraseSection("Layout");
  EXPECT_EQ(theme.GenerateHTML(true), "<!--site-->");
}

// The label comes from the site messages of the generation language; quotes and markup in it
// stay text.
TEST_F(ThemeSkeletonTest, ButtonLabel) {
  TZvTheme& theme = Open("Me\"nu <b>&");
  QString html = theme.GenerateHTML(false);
  // Inside an attribute the quote must be escaped too, or it would end the value. In the text of
  // the span further down only the angle brackets and the ampersand are.
  EXPECT_TRUE(html.contains("aria-label=\"Me&quot;nu &lt;b&gt;&amp;\" style=\"float:left\"")) << html.toStdString();
  ExpectBalanced(html);
  theme.SetDropMenuStyle("label");
  html = theme.GenerateHTML(false);
  EXPECT_TRUE(html.contains("<span style=\"color:gray;text-shadow:none\">Me\"nu &lt;b&gt;&amp;</span>")) << html.toStdString();
  ExpectBalanced(html);

  // A sub-language's own message comes first.
  FSite->FML_IsSubLang = true;
  FSite->FML_LC_CurrentUsr = QString(kMenuLabel) + "=Menü\r\n";
  // Back to the bars, so that the label is looked for in the attribute again.
  theme.SetDropMenuStyle("icon");
  EXPECT_TRUE(theme.GenerateHTML(false).contains("aria-label=\"Menü\""));
  FSite->FML_IsSubLang = false;
  // Only the flag has changed here; the sub-language's message is still stored. So the flag
  // decides which message is used, and the skeleton with the other label must not be returned.
  EXPECT_TRUE(theme.GenerateHTML(false).contains("aria-label=\"Me&quot;nu"));
}

// One skeleton per layout and language: asked again, the same text; a change to the layout,
// the button or the direction gives a new one.
TEST_F(ThemeSkeletonTest, Reuse) {
  TZvTheme& theme = Open();
  const QString first = theme.GenerateHTML(false);
  EXPECT_EQ(theme.GenerateHTML(false), first);
  // Equal text would also come from building the skeleton twice. Sharing the same data shows that
  // the stored string itself was returned.
  EXPECT_TRUE(theme.GenerateHTML(false).isSharedWith(first));
  EXPECT_NE(theme.GenerateHTML(true), first);
  theme.HtmlIni()->WriteString("Layout", "toolbar1_l", "logo|searchbox");
  EXPECT_TRUE(theme.GenerateHTML(false).contains("<li><!--logo--></li><li><!--searchbox--></li>"));
  theme.HtmlIni()->WriteString("Layout", "toolbar1_l", "logo");
  // Only the text is compared, so the skeleton may be built anew when an old layout returns.
  EXPECT_EQ(theme.GenerateHTML(false), first);
  // The same layout read anew from the saved theme.
  theme.SetModified(true);
  theme.Save(QString());
  EXPECT_TRUE(theme.Load(QString()));
  EXPECT_EQ(theme.GenerateHTML(false), first);
}

// --- menu, side bar and title settings ---

TEST_F(ThemeSkeletonTest, SettingDefaults) {
  // No setting is written first, so these are the values of a new site, which the settings in a
  // theme file are measured against.
  TZvTheme& theme = OpenSite();
  EXPECT_EQ(theme.GetMegaMenuTxtColor(), "#000000");
  EXPECT_EQ(theme.GetMegaMenuBkgColor(), "#FFFFFF");
  EXPECT_EQ(theme.GetMegaMenuHoverTxtColor(), "auto");
  EXPECT_EQ(theme.GetMegaMenuHoverBkgColor(), "auto");
  EXPECT_EQ(theme.GetMegaMenuColumnWidth(), "150px");
  EXPECT_EQ(theme.GetMegaMenuIntroWidth(), "350px");
  EXPECT_EQ(theme.GetMegaMenuSpacing(), "10px");
  EXPECT_EQ(theme.GetMenuCollapseBreakpoint(), 0);
  EXPECT_EQ(theme.GetDropMenuStyle(), "icon");
  EXPECT_TRUE(theme.GetOpenSubmenuOnHover());
  EXPECT_FALSE(theme.GetUseFlatBootstrap());
  EXPECT_FALSE(theme.GetTopicTitleFullPage());
  EXPECT_FALSE(theme.GetSidebarFullH());
  EXPECT_TRUE(theme.GetSidebarRight());
  EXPECT_EQ(theme.GetSidebarWidth(), 3);
}

TEST_F(ThemeSkeletonTest, SettingsFromAThemeFile) {
  WriteBytes(PathOf("sites/s/Data/_frame/html.ini"),
             "\xEF\xBB\xBF[Layout]\r\nsite=page\r\n\r\n[Megamenu]\r\nColWidth=12em\r\nIntroWidth=280px\r\n"
             "TxtColor=#123456\r\n\r\n[Menu]\r\nOpenSubmenuOnHover=0\r\nCollapseBreakpoint=980\r\n"
             "DropButtonStyle=text\r\n\r\n[General]\r\nFlatBS=1\r\n\r\n[TopicTitle]\r\nFullPageWidth=2\r\n\r\n"
             "[Sidebar]\r\nRight=0\r\nWidth=4\r\nFullHeight=1\r\n");
  TZvTheme& theme = OpenSite("s");
  // The file says 12em, but the getter answers with the default; the 280px of the next setting is
  // taken as it stands.
  EXPECT_EQ(theme.GetMegaMenuColumnWidth(), "150px");
  EXPECT_EQ(theme.GetMegaMenuIntroWidth(), "280px");
  EXPECT_EQ(theme.GetMegaMenuTxtColor(), "#123456");
  EXPECT_TRUE(theme.GetOpenSubmenuOnHover());
  EXPECT_EQ(theme.GetMenuCollapseBreakpoint(), 980);
  EXPECT_EQ(theme.GetDropMenuStyle(), "text");
  EXPECT_TRUE(theme.GetUseFlatBootstrap());
  // The file holds 2, so a value other than 1 can also switch this setting on.
  EXPECT_TRUE(theme.GetTopicTitleFullPage());
  EXPECT_FALSE(theme.GetSidebarRight());
  EXPECT_EQ(theme.GetSidebarWidth(), 4);
  EXPECT_TRUE(theme.GetSidebarFullH());
}

TEST_F(ThemeSkeletonTest, Setters) {
  TZvTheme& theme = OpenSite();
  zvtest::RecordingView view;
  theme.BindView(&view);
  TZvThemeIni& ini = *theme.HtmlIni();
  struct Case {
    std::function<void()> set;
    const char* section;
    const char* key;
    const char* stored;
  };
  // The two widths are brought into pixels: "200 px" loses its space, "a4b0c0" keeps only its
  // digits and becomes "400px", and "auto" or an empty text gives the default, 150px or 350px. The
  // spacing is stored as given, so "1em" stays.
  const Case cases[] = {
      {[&] { theme.SetMegaMenuTxtColor("#FF0000"); }, "Megamenu", "TxtColor", "#FF0000"},
      {[&] { theme.SetMegaMenuBkgColor("#00FF00"); }, "Megamenu", "BkgColor", "#00FF00"},
      {[&] { theme.SetMegaMenuHoverTxtColor("auto"); }, "Megamenu", "HoverTxtColor", "auto"},
      {[&] { theme.SetMegaMenuHoverBkgColor("#0000FF"); }, "Megamenu", "HoverBkgColor", "#0000FF"},
      {[&] { theme.SetMegaMenuColumnWidth("200 px"); }, "Megamenu", "ColWidth", "200px"},
      {[&] { theme.SetMegaMenuColumnWidth("auto"); }, "Megamenu", "ColWidth", "150px"},
      {[&] { theme.SetMegaMenuIntroWidth("a4b0c0"); }, "Megamenu", "IntroWidth", "400px"},
      {[&] { theme.SetMegaMenuIntroWidth(""); }, "Megamenu", "IntroWidth", "350px"},
      {[&] { theme.SetMegaMenuSpacing("1em"); }, "Megamenu", "Spacing", "1em"},
      {[&] { theme.SetMenuCollapseBreakpoint(768); }, "Menu", "CollapseBreakpoint", "768"},
      {[&] { theme.SetDropMenuStyle("text"); }, "Menu", "DropButtonStyle", "text"},
      {[&] { theme.SetOpenSubmenuOnHover(false); }, "Menu", "OpenSubmenuOnHover", "0"},
      {[&] { theme.SetUseFlatBootstrap(true); }, "General", "FlatBS", "1"},
      {[&] { theme.SetTopicTitleFullPage(true); }, "TopicTitle", "FullPageWidth", "1"},
      {[&] { theme.SetSidebarFullH(true); }, "Sidebar", "FullHeight", "1"},
      {[&] { theme.SetSidebarRight(false); }, "Sidebar", "Right", "0"},
  };
  int reloads = 0;
  for (const Case& c : cases) {
    // Clears the flag each time, so that every setter has to raise it itself.
    theme.WriteModified(false);
    c.set();
    EXPECT_EQ(ini.ReadString(c.section, c.key, "<none>"), c.stored) << c.key;
    // Exactly one reload for each call, also when the same key is set a second time.
    EXPECT_EQ(view.Reloads, ++reloads) << c.key;
    EXPECT_TRUE(theme.Modified()) << c.key;
  }
  EXPECT_TRUE(theme.GetOpenSubmenuOnHover());
  EXPECT_EQ(view.Scripts.size(), 0);

  // The side bar width re-classes the columns of the page shown, without reloading it.
  theme.WriteModified(false);
  theme.SetSidebarWidth(4);
  EXPECT_EQ(ini.ReadString("Sidebar", "Width", ""), "4");
  EXPECT_EQ(view.Reloads, reloads);
  ASSERT_EQ(view.Scripts.size(), 1);
  // The page has twelve columns, so a side bar of 4 leaves 8 for the content. The possible old
  // classes are all removed before the new one is added, as the script does not know the former
  // width.
  EXPECT_EQ(view.Scripts[0], "$(\"#top-content\").removeClass(\"span8 span9 span10\").addClass( \"span8\");"
                             "$(\"#top-sb\").removeClass(\"span2 span3 span4\").addClass( \"span4\");");
  EXPECT_TRUE(theme.Modified());
  EXPECT_EQ(theme.GetSidebarWidth(), 4);

  // Without a view the values are written all the same.
  theme.BindView(nullptr);
  theme.SetSidebarWidth(2);
  theme.SetMegaMenuSpacing("4px");
  EXPECT_EQ(theme.GetSidebarWidth(), 2);
  EXPECT_EQ(theme.GetMegaMenuSpacing(), "4px");
}

} // namespace test_uzvThemeSkeleton
