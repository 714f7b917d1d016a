// The site menu: entries, drop-downs of menu groups, paragraph entries, mega menus, active
// marks and the editor's Ctrl-click hook.
#include "zvPageTestSupport.h"

#include "uzvDesignMarkup.h"
#include "uzvFormTargets.h"
#include "uzvPageNames.h"

namespace test_uzvMainMenu {

using zvtest::PageTest;

namespace {

class MainMenuTest : public PageTest {
protected:
  void SetUp() override {
    PageTest::SetUp();
    Pass("preview");
  }
  // Hides every topic from the menu but the ones named.
  void OnlyInMenu(std::initializer_list<const char*> uids) {
    TZvTopicList* list = FSite->TopicList();
    for (int i = 0; i < list->Count(); ++i) {
      bool keep = false;
      for (const char* uid : uids) keep = keep || (*list)[i]->GetTopicUID() == QLatin1String(uid);
      (*list)[i]->SetHideMenuButton(!keep);
    }
  }
  QString Link(const char* uid) {
    return RemoveIndexFilename(*FSite, GetPageFN(*FSite, TZvTopicRef::Of(Topic(uid)), TZvItemRef::None()));
  }
  QString Entry(const char* uid, const QString& name, bool active = false) {
    return QString("<li") + (active ? " class=\"active\"" : "") + "><a href=\"" + Link(uid) + "\">" + name + "</a></li>";
  }
  QString Menu(const char* pageUid, TZvPassCache* cache = nullptr) { return Context(pageUid, cache)->BuildMainMenu(); }
};

TEST_F(MainMenuTest, FewerThanTwoEntriesGiveNoMenu) {
  OnlyInMenu({"Home0001"});
  EXPECT_EQ(Menu("Home0001"), "");
  OnlyInMenu({"Home0001", "About001"});
  EXPECT_EQ(Menu("Home0001"), "<ul id=\"mainmenu\" class=\"nav\">" + Entry("Home0001", "Home", true) +
                                  Entry("About001", "About us") + "</ul>");
  // A topic under construction counts only in the design pass; members of a group never.
  Topic("About001")->SetUnderConstruction(true);
  EXPECT_EQ(Menu("Home0001"), "");
  OnlyInMenu({"Home0001", "Member01"});
  EXPECT_EQ(Menu("Home0001"), "");
}

TEST_F(MainMenuTest, ParagraphEntriesCountOnPagesOnly) {
  OnlyInMenu({"Parags01"});
  TZvTopic* t = Topic("Parags01");
  t->BrickVal_SetInMenu(BrickVal("Parags01", "BvPar001"), true, false);
  t->BrickVal_SetInMenu(BrickVal("Parags01", "BvPar002"), true, false);
  t->BrickVal_SetInMenu(BrickVal("Parags01", "BvPar005"), true, false);
  // The first paragraph is never listed.
  const QString link = Link("Parags01");
  EXPECT_EQ(Menu("Parags01"), "<ul id=\"mainmenu\" class=\"nav\">" + Entry("Parags01", "Paragraphs", true) +
                                  "<li><a href=\"" + link + "#" + t->BrickVal_GetAnchorName(BrickVal("Parags01", "BvPar002"), true) +
                                  "\">Notice</a></li><li><a href=\"" + link + "#quiet\">Quiet</a></li></ul>");
  // On an album page the paragraph entries do not count: one entry, no menu.
  EXPECT_EQ(Menu("Album001"), "");
}

TEST_F(MainMenuTest, GroupsAndSubGroupsInListOrder) {
  OnlyInMenu({"Home0001", "About001", "About002", "About003"});
  Topic("About001")->SetTopicGroupName("Products");
  Topic("About002")->SetTopicGroupName("Products\r\nTools ");
  Topic("About003")->SetTopicGroupName("Products");
  auto leaf = [this](const char* uid) -> QString {
    return "<li><a href=\"" + Link(uid) + "\">About us</a></li>";
  };
  const QString dropdown = "<ul class=\"nav\"><li class=\"dropdown%1\"><a href=\"#\" class=\"dropdown-toggle\" "
                           "data-toggle=\"dropdown\">Products&nbsp;<small>&#9660;</small></a><ul class=\"dropdown-menu\">" +
                           leaf("About001") + "<li class=\"dropdown-submenu\"><a href=\"#\" tabindex=\"-1\">Tools</a>"
                           "<ul class=\"dropdown-menu\">" + leaf("About002") + "</ul></li>" + leaf("About003") +
                           "</ul></li></ul>";
  EXPECT_EQ(Menu("Home0001"), "<ul id=\"mainmenu\" class=\"nav\">" + Entry("Home0001", "Home", true) +
                                  dropdown.arg("") + "</ul>");
  // The drop-down is active while a page of the group is shown.
  EXPECT_EQ(Menu("About003"), "<ul id=\"mainmenu\" class=\"nav\">" + Entry("Home0001", "Home") +
                                  dropdown.arg(" active") + "</ul>");
  // A page of a sub-group compares its group line with the whole group text of the topic
  // that opened the drop-down; other pages compare their whole group text.
  EXPECT_TRUE(Menu("About002").contains("<li class=\"dropdown active\">"));
  Topic("About001")->SetTopicGroupName("Products\r\nTools ");
  EXPECT_TRUE(Menu("About003").contains("<li class=\"dropdown\">"));
  EXPECT_TRUE(Menu("About002").contains("<li class=\"dropdown\">"));
  EXPECT_FALSE(Menu("About003").contains("<!--"));
}

TEST_F(MainMenuTest, GroupTopicsAndGroupArticles) {
  OnlyInMenu({"Home0001", "Group001", "Member01", "Portal01", "Post0001"});
  // The group's entry is active while one of its members is shown.
  const QString menu = Menu("Member01");
  EXPECT_EQ(menu, "<ul id=\"mainmenu\" class=\"nav\">" + Entry("Home0001", "Home") + Entry("Group001", "Services", true) +
                      Entry("Portal01", "Blog") + "</ul>");
  // Group articles never appear, even with a group name; a member whose parent is no topic
  // is no group article.
  Topic("Portal01")->SetTopicGroupType("article");
  Topic("Post0001")->SetTopicGroupName("News");
  EXPECT_FALSE(Menu("Home0001").contains("First post"));
  Topic("Post0001")->SetParentTopicUID("Nobody01");
  EXPECT_TRUE(Menu("Home0001").contains(">News&nbsp;<small>&#9660;</small></a><ul class=\"dropdown-menu\"><li><a href=\"" +
                                        Link("Post0001") + "\">First post</a></li></ul>"));
}

TEST_F(MainMenuTest, MegaMenu) {
  OnlyInMenu({"Home0001", "Extern01"});
  TZvTopic* mega = Topic("Extern01");
  mega->XMLData()->SetAttr("type", "megamenu");
  mega->XMLData()->WriteString("general.name", "Our <range>");
  // The topic's own link list gives the columns, its internal references as page addresses.
  mega->XMLData()->WriteString("megamenu.links", QString::fromUtf8("Go\r\nA‰<a href=\"TOPIC_UID_About001\"></a>"));
  const QString open = "<ul class=\"nav dc-btn\"><li class=\"dropdown dc-btn\"><a href=\"#\" class=\"dropdown-toggle\" "
                       "data-toggle=\"dropdown\">Our &lt;range&gt;&nbsp;<small>&#9660;</small></a><div class=\"dropdown-content\">";
  const QString close = "<div class=\"dc-column\"><p>Go</p><a href=\"" + Link("About001") +
                        "\">A</a></div></div></div></li></ul>";
  EXPECT_EQ(Menu("Extern01"), "<ul id=\"mainmenu\" class=\"nav\">" + Entry("Home0001", "Home") + open +
                                  "<div class=\"dc-row\">" + close + "</ul>");
  TXMLTag* x = mega->XMLData();
  x->WriteBool("megamenu.intro.used", true);
  x->WriteString("megamenu.intro.header", "A & B");
  x->WriteString("megamenu.intro.text", "one\r\ntwo");
  EXPECT_EQ(Menu("Home0001", nullptr), "<ul id=\"mainmenu\" class=\"nav\">" + Entry("Home0001", "Home", true) + open +
                                           "<div class=\"dc-header\">A &amp; B</div><div class=\"dc-row\"><div class=\"dc-column info\">"
                                           "<span>one<br>two</span></div>" + close + "</ul>");
}

TEST_F(MainMenuTest, CtrlClickHookWhileEditing) {
  OnlyInMenu({"Home0001", "About001", "About002"});
  Topic("About002")->SetTopicGroupName("More");
  Pass("design");
  // Outside design editing the links carry no hook.
  EXPECT_FALSE(Menu("Home0001").contains("onclick"));
  TopicEditingActive = true;
  const QString menu = Menu("Home0001");
  EXPECT_TRUE(menu.startsWith("<ul id=\"mainmenu\" class=\"nav lve-editable\">" +
                              GetDesignToolbar(*FSite, "menu", QString(), nullptr) + "<li class=\"active\">"));
  const QString hook = "\" onclick=\"javascript:if(window.event.ctrlKey){appmsg('edit_menu:%1');return false;}\">";
  EXPECT_TRUE(menu.contains(Link("Home0001") + hook.arg(1) + "Home</a>"));
  // The fourth topic of the list, inside its drop-down.
  EXPECT_TRUE(menu.contains("<li><a href=\"" + Link("About002") + hook.arg(3) + "About us</a></li>"));
}

TEST_F(MainMenuTest, PseudoPagesMarkNothingActive) {
  OnlyInMenu({"Home0001", "About001"});
  Topic("About001")->SetTopicGroupName("");
  EXPECT_FALSE(Context(TZvTopicRef::Pseudo(ZvPfnCheckout))->BuildMainMenu().contains("active"));
  EXPECT_FALSE(Context(TZvTopicRef::Pseudo(ZvPfnSearch))->BuildMainMenu().isEmpty());
}

TEST_F(MainMenuTest, OneBuildPerPassGivesEveryPageTheSameMenu) {
  Topic("About002")->SetTopicGroupName("Products");
  Topic("About003")->SetTopicGroupName("Products\r\nTools");
  Topic("Parags01")->BrickVal_SetInMenu(BrickVal("Parags01", "BvPar002"), true, false);
  for (const char* mode : {"preview", "design"}) {
    SCOPED_TRACE(mode);
    Pass(mode);
    TopicEditingActive = QString(mode) == "design";
    TZvPassCache cache;
    for (const char* uid : {"Home0001", "About002", "About003", "Album001", "Member01", "Parags01", "Post0001"}) {
      SCOPED_TRACE(uid);
      EXPECT_EQ(Menu(uid, &cache), Menu(uid));
    }
    // A change of language builds the entries again.
    Pass(mode, "de");
    EXPECT_EQ(Menu("Home0001", &cache), Menu("Home0001"));
  }
}

} // namespace

// Names with markup, as topic packages and machine translation bring them: the menu keeps
// their formatting and runs none of their script, in entries, drop-downs and paragraph entries.
TEST_F(MainMenuTest, NamesKeepTheirFormattingAndRunNoScript) {
  OnlyInMenu({"Home0001", "About001", "About002", "Parags01"});
  Topic("Home0001")->SetTopicName("Our <img src=x onerror=alert(1)> breads");
  Topic("About001")
      ->SetTopicName("<b>Fresh</b> <i>cakes</i><br><span class=\"hot\" onmouseover=\"alert(2)\">now</span>");
  Topic("About001")->SetTopicGroupName("<a href=\"javascript:alert(3)\">Shop</a>\r\n<svg onload=alert(4)>Tools");
  Topic("About002")->SetTopicName("<script>alert(5)</script>Pies");
  Topic("About002")->SetTopicGroupName("<a href=\"javascript:alert(3)\">Shop</a>");
  TZvTopic* t = Topic("Parags01");
  t->BrickVal_SetInMenu(BrickVal("Parags01", "BvPar002"), true, false);
  t->BrickVal_SetMenuName(BrickVal("Parags01", "BvPar002"),
                          "<iframe src=\"javascript:alert(6)\"></iframe><u>Notes</u>");
  const QString menu = Menu("Home0001");
  EXPECT_TRUE(menu.contains(Entry("Home0001", "Our  breads", true))) << menu.toStdString();
  EXPECT_TRUE(menu.contains("\"><b>Fresh</b> <i>cakes</i><br><span class=\"hot\">now</span></a></li>"))
      << menu.toStdString();
  EXPECT_TRUE(menu.contains("data-toggle=\"dropdown\">Shop&nbsp;")) << menu.toStdString();
  EXPECT_TRUE(menu.contains("tabindex=\"-1\">Tools</a>")) << menu.toStdString();
  EXPECT_TRUE(menu.contains("\">Pies</a></li>")) << menu.toStdString();
  EXPECT_TRUE(menu.contains("\"><u>Notes</u></a></li>")) << menu.toStdString();
  for (const char* never : {"alert", "<img", "<script", "<svg", "<iframe", "javascript:", "onerror", "onmouseover"})
    EXPECT_FALSE(menu.contains(QLatin1String(never))) << never << " in " << menu.toStdString();
}

} // namespace test_uzvMainMenu
