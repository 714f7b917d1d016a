// The title block of pages: headings per kind and pass, full-height starts and local menus.
#include "zvPageTestSupport.h"

#include "uzvDesignMarkup.h"
#include "uzvFolders.h"
#include "uzvPageTitle.h"
#include "uzvPseudoPages.h"

namespace test_uzvPageTitle {

using zvtest::PageTest;

namespace {

class PageTitleTest : public PageTest {
protected:
  QString H1(const char* uid, bool fullPage = false) {
    return GenerateH1(*FSite, TZvTopicRef::Of(Topic(QString::fromLatin1(uid))), fullPage);
  }
  // A frameless page without navigation.
  TZvTopic* Frameless(const char* uid, bool localMenu) {
    TZvTopic* t = Topic(QString::fromLatin1(uid));
    t->SetNoFrame(true);
    t->SetNoNavStruct(true);
    t->SetUseLocalMenu(localMenu);
    return t;
  }
};

const QString kBurger = "<input type=\"checkbox\" id=\"menu-toggle\"><label for=\"menu-toggle\" class=\"label-burger\">"
                        "<span></span><span></span><span></span></label>";

TEST_F(PageTitleTest, HeadingsByKindAndAlignment) {
  Pass("preview");
  EXPECT_EQ(H1("About001"), "<h1>About us</h1>");
  Topic("About001")->XMLData()->WriteString("general.titlealign", "right");
  EXPECT_EQ(H1("About001"), "<h1 style=\"text-align:right\">About us</h1>");
  // Albums are centred whatever the topic says.
  Topic("Album001")->XMLData()->WriteString("general.titlealign", "left");
  EXPECT_EQ(H1("Album001"), "<h1 style=\"text-align:center\">Gallery</h1>");
  // The title in the pass's language.
  Pass("preview", "de");
  EXPECT_EQ(H1("Home0001"), "<h1>Startseite</h1>");
}

TEST_F(PageTitleTest, EmptyTitlesPerPass) {
  Topic("About001")->XMLData()->WriteString("general.title", "");
  Topic("Catal001")->XMLData()->WriteString("general.title", "");
  for (const char* mode : {"preview", "publish", "design"}) {
    SCOPED_TRACE(mode);
    Pass(mode);
    EXPECT_EQ(H1("About001"), "");
    const QString id = QString(mode) == "design" ? " id=\"Catal001-title\"" : "";
    EXPECT_EQ(H1("Catal001"), "<h1" + id + "><!----></h1>");
  }
  // An editing design pass keeps an empty heading to fill in place, with its toolbar.
  Pass("design");
  TopicEditingActive = true;
  TXMLTag* general = Topic("About001")->XMLData()->FindTag("general");
  EXPECT_EQ(H1("About001"), "<div class=\"lve-editable\"><h1 id=\"About001-title\"" +
                                MakeCEAttr(*FSite, general, "title") + "><!----></h1>" +
                                GetDesignToolbar(*FSite, "general", "About001-title", nullptr) + "</div>");
  EXPECT_FALSE(MakeCEAttr(*FSite, general, "title").isEmpty());
}

TEST_F(PageTitleTest, FullHeightStart) {
  Pass("preview");
  TZvTopic* t = Frameless("Shop0002", false);
  t->XMLData()->SetAttr("type", "page");
  BrickVal("Shop0002", "BvShp001")->WriteBool("design.fullheight", true);
  // No local menu: no title block at all.
  EXPECT_EQ(H1("Shop0002"), "");
  // With a local menu the title stays, and the bar is not the small one.
  t->SetUseLocalMenu(true);
  EXPECT_EQ(H1("Shop0002"),
            "<div class=\"local-topbar\" style=\"background:hsla(0,0%,0%,0.6);\"><h1>Store</h1>" + kBurger +
                "<ul id=\"menu\"><li><a href=\"javascript:gotoPId('BvShp002')\">Details</a></li></ul></div>");
  // A full-height first paragraph counts only on pages of the kind "page".
  t->XMLData()->SetAttr("type", "catalogue");
  t->SetUseLocalMenu(false);
  EXPECT_EQ(H1("Shop0002"), "<h1>Store</h1>");
}

TEST_F(PageTitleTest, LocalMenuBar) {
  Pass("preview");
  TZvTopic* t = Frameless("Shop0002", true);
  const QString entries = "<ul id=\"menu\"><li><a href=\"javascript:gotoPId('BvShp002')\">Details</a></li></ul>";
  EXPECT_EQ(H1("Shop0002"),
            "<div class=\"local-topbar lt-smallmenu\" style=\"position:relative;background:hsla(0,0%,0%,0.6);\">"
            "<h1>Store</h1>" +
                kBurger + entries + "</div>");
  // Options of the bar; a stored empty colour takes the background away.
  TXMLTag* x = t->XMLData();
  x->WriteString("general.localmenu.align", "left");
  x->WriteBool("general.localmenu.blacktext", true);
  x->WriteBool("general.localmenu.shadow.used", true);
  x->WriteBool("general.localmenu.fixed", true);
  x->WriteString("general.localmenu.bkgcolor", "");
  EXPECT_EQ(H1("Shop0002"), "<div class=\"local-topbar lt-left lt-black lt-shadow lt-smallmenu\" "
                            "style=\"position:fixed;background:none;\"><h1>Store</h1>" + kBurger + entries + "</div>");
  // A paragraph left out of the local menu, and a label made from the topic name.
  TXMLTag* second = BrickVal("Shop0002", "BvShp002");
  second->WriteString("title", "");
  EXPECT_TRUE(H1("Shop0002").contains("<li><a href=\"javascript:gotoPId('BvShp002')\">Store.2</a></li>"));
  t->BrickVal_SetInMenu(second, false, true);
  EXPECT_EQ(H1("Shop0002"), "<div class=\"local-topbar lt-left lt-black lt-shadow lt-smallmenu no-label-burger\" "
                            "style=\"position:fixed;background:none;\"><h1>Store</h1></div>");
}

TEST_F(PageTitleTest, LocalMenuWithoutBurgerAndRightToLeft) {
  Pass("preview");
  Frameless("About001", true);
  // A single paragraph: nothing to list.
  EXPECT_EQ(H1("About001"),
            "<div class=\"local-topbar lt-smallmenu no-label-burger\" "
            "style=\"position:relative;background:hsla(0,0%,0%,0.6);\"><h1>About us</h1></div>");
  FSite->FML_IsRTL = true;
  const struct { const char* align; const char* cls; } cases[] = {
      {"left", " lt-right"}, {"right", " lt-left"}, {"justify", " lt-left"}, {"center", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.align);
    Topic("About001")->XMLData()->WriteString("general.localmenu.align", c.align);
    EXPECT_TRUE(H1("About001").startsWith("<div class=\"local-topbar" + QString(c.cls) + " lt-smallmenu "));
  }
}

TEST_F(PageTitleTest, LocalMenuWhileEditing) {
  Pass("design");
  TopicEditingActive = true;
  Frameless("Shop0002", true);
  const QString h1 = H1("Shop0002");
  EXPECT_TRUE(h1.startsWith("<div id=\"local-topbar\" class=\"local-topbar lt-smallmenu\""));
  EXPECT_TRUE(h1.contains("<ul id=\"menu\" style=\"position:relative\">" +
                          GetDesignToolbar(*FSite, "localmenu", "Shop0002", nullptr) + "<li>"));
}

TEST_F(PageTitleTest, PseudoPagesOnlyWithFullWidthTitles) {
  // The headings come from the pseudo-page bodies, in the shipped site messages.
  zvtest::WriteBytes(LocaleDir() + "LCSiteMessages-en.default.txt",
                     zvtest::ReadBytes(zvtest::DataDir() + "/locale/LCSiteMessages-en.default.txt"));
  FSite->FML_LoadLCFiles();
  Pass("preview");
  const struct { int code; const char* block; } cases[] = {
      {ZvPfnCheckout, "<h1 style=\"text-align:center\">Your order</h1>"}, {ZvPfnSearch, "<h1>Search</h1>"},
      {ZvPfnSearch2, "<h1>Search</h1>"}, {ZvPfnTos, "<h1>Terms of Service</h1>"}, {ZvPfnMessage, ""}, {ZvPfnAccounts, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(GenerateH1(*FSite, TZvTopicRef::Pseudo(c.code), false), "");
    EXPECT_EQ(GenerateH1(*FSite, TZvTopicRef::Pseudo(c.code), true), c.block);
  }
}

TEST_F(PageTitleTest, CookieConsentPage) {
  EXPECT_FALSE(IsCookieConsentPage(*Topic("About001")));
  FSite->SetCookieConsentMoreTopic(Topic("About001"));
  EXPECT_TRUE(IsCookieConsentPage(*Topic("About001")));
  EXPECT_FALSE(IsCookieConsentPage(*Topic("About002")));
}

} // namespace

} // namespace test_uzvPageTitle
