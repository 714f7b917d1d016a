// The frame widgets: each fills its placeholder, or goes with its list item when the site
// does not use it; the cart, search and slider add their page scripts.
#include "zvFrameTestSupport.h"

#include "sDVCypher.h"
#include "uzvAppServices.h"
#include "uzvPageNames.h"

namespace test_uzvFrameWidgets {

using zvtest::FrameTest;

namespace {

class FrameWidgetsTest : public FrameTest {
protected:
  void SetUp() override {
    FrameTest::SetUp();
    Pass("preview");
    for (TZvTopic* t : *FSite->TopicList()) t->SetUseCart(false);
  }
  void UseCart(bool on) {
    Topic("Shop0002")->SetUsePrice(on);
    Topic("Shop0002")->SetUseCart(on);
  }
  QString Fill(void (*step)(TZvPageContext&, QString&), const QString& frame, const TZvTopicRef& ref) {
    QString f = frame;
    auto ctx = Context(ref);
    step(*ctx, f);
    return f;
  }
  TZvTopicRef About() { return TZvTopicRef::Of(Topic("About001")); }
};

TEST_F(FrameWidgetsTest, UnusedWidgetsGoWithOrWithoutTheirListItem) {
  UseCart(false);
  FSite->SetSE_Type("none");
  const struct {
    const char* name;
    void (*step)(TZvPageContext&, QString&);
  } steps[] = {{"button-login", FillFrameLoginButton},
               {"button-cart", FillFrameCartButton},
               {"searchbox", FillFrameSearchBox},
               {"langselect", FillFrameLangSelector}};
  FSite->XMLData()->WriteBool("site.multilingual.enabled", false);
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    const QString bare = QString("<!--%1-->").arg(s.name);
    EXPECT_EQ(Fill(s.step, "<ul><li>a</li><li>" + bare + "</li></ul>", About()), "<ul><li>a</li></ul>");
    EXPECT_EQ(Fill(s.step, "<ul><li>a</li><li class=\"x\">" + bare + "</li></ul>", About()),
              "<ul><li>a</li><li class=\"x\"></li></ul>");
    // First occurrence only.
    EXPECT_EQ(Fill(s.step, bare + bare, About()), bare);
  }
  EXPECT_TRUE(FSite->FGP_DocCodeJs().isEmpty());
  EXPECT_TRUE(FSite->FGP_DocReadyJs().isEmpty());
}

TEST_F(FrameWidgetsTest, CartButton) {
  UseCart(false);
  const QString checkout = GetPageFN(*FSite, TZvTopicRef::Pseudo(ZvPfnCheckout), TZvItemRef::None());
  const QString uid = FSite->GetUniqueID().right(4);
  // The checkout page shows it even when no topic sells through the cart.
  QString f = Fill(FillFrameCartButton, "<li><!--button-cart--></li>", TZvTopicRef::Pseudo(ZvPfnCheckout));
  EXPECT_EQ(f, "<li><a id=\"button-cart\" data-container=\"body\" href=\"" + checkout + "\" title=\"" +
                   FSite->_LC("Shopping Cart") + "\"><span id=\"sc_pcount\"></span></a></li>");
  EXPECT_TRUE(FSite->FGP_DocCodeJs().startsWith("function ucc(){var a=sessionStorage.getItem(\"" + uid + "-cart\")"));
  EXPECT_TRUE(FSite->FGP_DocReadyJs().startsWith("ucc();$(\"#button-cart\").popover({placement:\"bottom\""));
  EXPECT_TRUE(FSite->FGP_DocReadyJs().contains("sessionStorage.getItem(\"" + uid + "-popover\")"));

  // Single-product mode hides it; the scripts stay.
  UseCart(true);
  FSite->SetSingleProductCartMode(true);
  FSite->FGP_DocCodeJs().clear();
  FSite->FGP_DocReadyJs().clear();
  f = Fill(FillFrameCartButton, "<!--button-cart-->", About());
  EXPECT_TRUE(f.startsWith("<a id=\"button-cart\" style=\"display:none\" data-container=\"body\""));
  EXPECT_FALSE(FSite->FGP_DocCodeJs().isEmpty());

  // Design editing: the settings toolbar, no preview popover.
  Pass("design");
  TopicEditingActive = true;
  FSite->FGP_DocReadyJs().clear();
  f = Fill(FillFrameCartButton, "<!--button-cart-->", About());
  EXPECT_TRUE(f.startsWith("<a style=\"position:relative\" id=\"button-cart\" data-container=\"body\" href=\""));
  EXPECT_TRUE(f.endsWith("<span id=\"sc_pcount\"><!----></span></a>"));
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "ucc();");
}

TEST_F(FrameWidgetsTest, AccountButtonPerPass) {
  UseCart(true);
  FSite->SetUseAccounts(true);
  FSite->SetAccountsIcon("fa-user");
  const QString accounts = GetPageFN(*FSite, TZvTopicRef::Pseudo(ZvPfnAccounts), TZvItemRef::None());
  QString f = Fill(FillFrameLoginButton, "<!--button-login-->", About());
  EXPECT_TRUE(f.startsWith("<li><a id=\"button-login\" href=\"" + accounts + "\" title=\"")) << f.toStdString();
  EXPECT_TRUE(f.endsWith("\"><i class=\"fa fa-user fa-2x\"></i></a></li>"));
  Pass("design");
  TopicEditingActive = false;
  EXPECT_TRUE(Fill(FillFrameLoginButton, "<!--button-login-->", About()).startsWith("<li><a id=\"button-login\" href=\"#\""));
  TopicEditingActive = true;
  EXPECT_TRUE(Fill(FillFrameLoginButton, "<!--button-login-->", About())
                  .startsWith("<li><a id=\"button-login\" href=\"javascript:alert('This feature is not available in "
                              "preview mode. You need to publish your website in order to use it.')\""));
  // No icon, no button.
  FSite->SetAccountsIcon("");
  EXPECT_EQ(Fill(FillFrameLoginButton, "<li><!--button-login--></li>", About()), "");
}

TEST_F(FrameWidgetsTest, SearchBoxKinds) {
  const QString search = GetPageFN(*FSite, TZvTopicRef::Pseudo(ZvPfnSearch), TZvItemRef::None());
  const QString search2 = GetPageFN(*FSite, TZvTopicRef::Pseudo(ZvPfnSearch2), TZvItemRef::None());
  FSite->SetSE_Type("basic");
  FSite->SetUseSEButton(false);
  QString f = Fill(FillFrameSearchBox, "<!--searchbox-->", About());
  EXPECT_TRUE(f.startsWith("<form id=\"searchbox\" class=\"navbar-search\" action=\"" + search + "\">")) << f.toStdString();
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "$(\"#searchbox>input\").click(function(){$(this).select();});");
  // The catalogue search needs a catalogue with prices.
  UseCart(true);
  FSite->SetSE_Type("catalog");
  f = Fill(FillFrameSearchBox, "<!--searchbox-->", About());
  EXPECT_TRUE(f.contains("action=\"" + search2 + "\""));
  // The full-window box.
  FSite->SetUseSEButton(true);
  FSite->SetUseSEBox(true);
  FSite->FGP_DocReadyJs().clear();
  f = Fill(FillFrameSearchBox, "<!--searchbox-->", About());
  EXPECT_TRUE(f.startsWith("<div style=\"position:relative;\"><form class=\"navbar-search\"><a id=\"searchbox\""));
  EXPECT_TRUE(f.contains("<form id=\"searchbox-overlay\" class=\"navbar-search\" data-todo style=\"display:flex\" action=\"" +
                         search2 + "\">"));
  EXPECT_TRUE(f.contains("onclick=\"this.closest('form').submit();return false;\"><svg"));
  EXPECT_TRUE(f.endsWith("</i></form></div></div>"));
  EXPECT_TRUE(FSite->FGP_DocReadyJs().startsWith("document.onkeydown = function(evt)"));
  EXPECT_TRUE(FSite->FGP_DocReadyJs().endsWith("else $(\"#searchbox\").submit()});"));
  Pass("design");
  EXPECT_TRUE(Fill(FillFrameSearchBox, "<!--searchbox-->", About())
                  .contains("onclick=\"alert('The search feature does not work in design mode');return false;\">"));
}

TEST_F(FrameWidgetsTest, MailPrefixIsRot13) {
  EXPECT_EQ(ProtectedMailPrefix(), "znvygb?");
  EXPECT_EQ(ProtectedMailHref("John.Doe-42@Example.com"), "znvygb?Wbua.Qbr-42#Rknzcyr.pbz");
  EXPECT_EQ(ProtectedMailHref("a@b@c"), "znvygb?n#o@p");
}

TEST_F(FrameWidgetsTest, ShareBoxAddresses) {
  FSite->XMLData()->WriteString("site.themedata.sharebox.email.account", "me@example.com");
  FSite->XMLData()->WriteString("site.themedata.sharebox.facebook.account", "bakery");
  FSite->XMLData()->WriteBool("site.themedata.sharebox.youtube.enabled", true);
  FSite->XMLData()->WriteString("site.themedata.sharebox.youtube.account", "https://youtube.com/@bakery");
  FSite->SetUseRSS(true);
  FSite->SetFMLVars("de", false);
  zvtest::TestFrameTheme& theme = FTheme;
  for (bool encrypt : {true, false}) {
    FSite->SetEncryptEmails(encrypt);
    QString f = "<!--sharebox-->";
    auto ctx = Context(About());
    FillFrameShareBox(*ctx, theme, f);
    EXPECT_EQ(f, "<div id=\"sharebox\">preview</div>");
    const TZvShareLinks& l = theme.ShareLinks;
    EXPECT_TRUE(l.Mail && l.Facebook && l.X && l.RSS && l.YouTube);
    EXPECT_FALSE(l.LinkedIn || l.Pinterest || l.Instagram);
    EXPECT_EQ(l.MailUrl, encrypt ? "znvygb?zr#rknzcyr.pbz" : "mailto:me@example.com");
    EXPECT_EQ(l.FacebookUrl, "https://www.facebook.com/bakery");
    EXPECT_EQ(l.RSSUrl, "rss-de.xml");
    EXPECT_EQ(l.YouTubeUrl, "https://youtube.com/@bakery");
  }
}

TEST_F(FrameWidgetsTest, SliderPerPage) {
  const QString home = FSite->GetMainTopic()->GetTopicUID();
  const struct {
    const char* name;
    TZvTopicRef ref;
    QString asked;
  } cases[] = {
      {"topic", TZvTopicRef::Of(Topic("About001")), "About001|0|0|" + home},
      {"home page", TZvTopicRef::Of(FSite->GetMainTopic()), home + "|1|0|" + home},
      {"pseudo-page", TZvTopicRef::Pseudo(ZvPfnSearch), "|0|1|" + home},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FSite->FGP_DocReadyJs() = "ready();";
    QString f = "<!--slider--><!--slider-->";
    auto ctx = Context(c.ref);
    FillFrameSlider(*ctx, FTheme, f);
    EXPECT_EQ(f, "<div id=\"main-carousel\"></div><!--slider-->");
    EXPECT_EQ(FTheme.SliderAsked, c.asked);
    EXPECT_EQ(FSite->FGP_DocReadyJs(), "startSlider();ready();");
  }
}

TEST_F(FrameWidgetsTest, ToolbarMarkers) {
  // Of each toolbar the first left marker goes, else the first right one.
  const struct {
    const char* frame;
    const char* left;
  } cases[] = {
      {"<!--toolbar1_l--><!--toolbar1_r--><!--toolbar2_r--><!--toolbar2_r--><!--toolbar3_l--><!--toolbar3_l-->",
       "<!--toolbar1_r--><!--toolbar2_r--><!--toolbar3_l-->"},
      {"a<!--toolbar2_r-->b<!--toolbar2_l-->c<!--toolbar3_r-->", "a<!--toolbar2_r-->bc"},
      {"<!--toolbar4_l--><!--toolbar1_x--><!--toolbar1_l", "<!--toolbar4_l--><!--toolbar1_x--><!--toolbar1_l"},
      {"<div><!--toolbar", "<div><!--toolbar"},
      {"", ""},
  };
  for (const auto& c : cases) {
    QString f = QString::fromLatin1(c.frame);
    RemoveFrameToolbarMarkers(f);
    EXPECT_EQ(f, QString::fromLatin1(c.left)) << c.frame;
  }
}

TEST_F(FrameWidgetsTest, LogoInThePagesLanguage) {
  FSite->XMLData()->WriteString("site.themedata.logo.lefttext-de", "Meine");
  FSite->XMLData()->WriteString("site.themedata.logo.slogan", "Fresh bread");
  FSite->SetFMLVars("de", false);
  QString f = Fill(FillFrameLogo, "<!--logo-->", About());
  EXPECT_TRUE(f.contains("<span id=\"logo-lt\">Meine</span><span id=\"logo-rt\">Site</span><br><span id=\"logo-sl\" "
                         "class=\"hidden-phone\">Fresh bread</span></a>"))
      << f.toStdString();
}

} // namespace

} // namespace test_uzvFrameWidgets
