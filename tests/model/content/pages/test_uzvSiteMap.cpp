/*
 * Compares the generated site map HTML with the full expected text for one sample site. The
 * fixture builds a site whose topics cover groups, submenu labels, a mega menu and hidden pages,
 * and makes it the current site; the tests then switch the menu and other-topics sections on or
 * off. The order of the topics is part of the data, since a link in the mega menu keeps a hidden
 * page out of the second list only if that list has not begun.
 */
#include <gtest/gtest.h>

#include "uzvSiteMap.h"
#include "zvTestSupport.h"
#include "zvTopicTestSupport.h"

namespace test_uzvSiteMap {

// Readable texts in failure messages.

namespace {

// The general argument is raw XML placed beside the name inside the general element, so a caller
// can add settings there. Nothing is escaped, so names must already be valid XML text.
QString Page(const char* uid, const char* name, const QString& general = QString(), const char* type = "page") {
  return QStringLiteral("<topic type=\"%1\" uid=\"%2\"><general><name>%3</name>%4</general></topic>")
      .arg(QString::fromUtf8(type), QString::fromUtf8(uid), QString::fromUtf8(name), general);
}

QString Item(const char* uid, const char* name) {
  return QStringLiteral("<li><a href=\"TOPIC_UID_%1\">%2</a></li>").arg(QString::fromUtf8(uid), QString::fromUtf8(name));
}

const QString kHidden = "<hidemenubutton>1</hidemenubutton>";

class SiteMap : public zvtest::TopicTest {
protected:
  void SetUp() override {
    TopicTest::SetUp();
    FSite = OpenSiteWithTopics(
        Page("uHome", "Home") +
        // An article before its group, the group, an article after it, a group without one.
        Page("uEarly", "Early", "<parenttopicuid>uNews</parenttopicuid>") + Page("uNews", "News", {}, "group") +
        Page("uStory", "Story", "<parenttopicuid>uNews</parenttopicuid>") + Page("uEmpty", "Empty", {}, "group") +
        // Two pages under one submenu label, one under a two-line label.
        Page("uShoes", "Shoes", "<groupname>Products</groupname>") +
        Page("uHats", "Hats", "<groupname> Products </groupname>") +
        Page("uRed", "Red") + Page("uMega", "Mega", {}, "megamenu") +
        // Hidden, but linked by the mega menu before the other section opens.
        Page("uLinked", "Linked", kHidden) +
        Page("uBuild", "Building", "<underconstruction>1</underconstruction>") +
        Page("uNoSearch", "No search", "<searcheng><disabled>1</disabled></searcheng>") +
        Page("uHidden", "Hidden", kHidden) +
        // Linked by the mega menu too, but the other section is open by now.
        Page("uLater", "Later", kHidden));
    // The services receive a plain pointer while FSite keeps ownership, which is why TearDown has
    // to clear it.
    AppServices().SetCurrentSite(FSite.get());
    // Each line of the label is one submenu level, so Red lands in Colours inside Products, next
    // to Shoes and Hats.
    TopicByUid(*FSite, "uRed")->XMLData()->WriteString("general.groupname", "Products\r\nColours");
    // A line without ‰ starts a category; in the others ‰ separates the text from its link. Markup
    // in the text is dropped in the map, and the empty link after Second becomes "#".
    TopicByUid(*FSite, "uMega")->XMLData()->WriteString(
        "megamenu.links", QString::fromUtf8("Cat <b>1</b>\r\nFirst‰<a href=\"TOPIC_UID_uLinked\"></a>\r\n"
                                            "Second <i>b</i>‰\r\nThird‰<a href=\"TOPIC_UID_uLater\" "
                                            "class=\"x\"></a>\r\nCat 2\r\n"));
  }
  void TearDown() override {
    // Cleared before the site is destroyed, so the services never point at a deleted site. The
    // base class comes last, after the site is gone.
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    TopicTest::TearDown();
  }
  std::unique_ptr<TZvSite> FSite;
};

// Early comes before its group, so it stays at the top level, while Story is nested in News. A
// group without articles is a plain entry with no inner list. The spaces around the second
// Products label are ignored, which puts both pages in one submenu.
const QString kMenu =
    Item("uHome", "Home") + Item("uEarly", "Early") +
    "<li><a href=\"TOPIC_UID_uNews\">News</a><ul>" + Item("uStory", "Story") + "</ul></li>" + Item("uEmpty", "Empty") +
    "<li>Products<ul>" + Item("uShoes", "Shoes") + Item("uHats", "Hats") + "<li>Colours<ul>" + Item("uRed", "Red") +
    "</ul></li></ul></li>";
const QString kMega = "<li>Mega<ul><li><ul>Cat 1</ul><ul><a href=\"TOPIC_UID_uLinked\">First</a></ul>"
                      "<ul><a href=\"#\">Second b</a></ul><ul><a href=\"TOPIC_UID_uLater\" class=\"x\">Third</a></ul>"
                      "</li><li><ul>Cat 2</ul></li></ul></li>";

TEST_F(SiteMap, TopicsOfTheMenu) {
  // The first flag turns on the menu section and the second the other topics; with both off not
  // even an empty list is written.
  EXPECT_EQ(GenerateSiteMapObject(*FSite, false, false), "");
  const QString map = GenerateSiteMapObject(*FSite, true, false);
  EXPECT_EQ(map, "<p>Topics in your menu</p><ul>" + kMenu + kMega + "</ul>");
  EXPECT_FALSE(map.contains("<!--"));
  EXPECT_FALSE(map.contains("<ul></ul>"));
}

TEST_F(SiteMap, HiddenTopicsAndPseudoPages) {
  zvtest::WriteBytes(FSite->DirData() + "_locales/LCSiteMessages-en.txt", "[General]\r\nSearch engine button text=Find\r\n");
  FSite->SetFMLVars("en", true);
  FSite->SetSE_Type("basic");
  // Building and No search appear in neither list. Linked is missing here because the mega menu
  // has already named it, but Later is listed although the mega menu links it too.
  const QString others = "</ul><p>Other topics</p><ul>" + Item("uHidden", "Hidden") + Item("uLater", "Later") +
                         "<li><a href=\"_search.html\">Find</a></li>"
                         "<li><a href=\"TOPIC_UID_PFN_TOPIC_TOS\" rel=\"nofollow\">Terms of Service</a></li></ul>";
  EXPECT_EQ(GenerateSiteMapObject(*FSite, true, true), "<p>Topics in your menu</p><ul>" + kMenu + kMega + others);
  // Only the hidden ones: nothing before the first hidden topic but the mega menu.
  EXPECT_EQ(GenerateSiteMapObject(*FSite, false, true), "<ul>" + kMega + others);
}

TEST_F(SiteMap, OtherTopicsHeadingStaysWithNothingToList) {
  // No topic is hidden any more, so all three move into the menu part, after the mega menu because
  // that is their place in the site.
  for (const char* uid : {"uLinked", "uHidden", "uLater"}) TopicByUid(*FSite, uid)->XMLData()->WriteString("general.hidemenubutton", "0");
  // A title with markup but no visible text counts as empty and removes the terms entry, leaving
  // the second list with nothing in it.
  FSite->XMLData()->WriteString("site.tos.title", "<p> </p>");
  const QString map = GenerateSiteMapObject(*FSite, true, true);
  EXPECT_TRUE(map.endsWith(kMega + Item("uLinked", "Linked") + Item("uHidden", "Hidden") + Item("uLater", "Later") +
                           "</ul><p>Other topics</p><ul></ul>"))
      << map.toStdString();
}

TEST_F(SiteMap, MegaMenuLinkLines) {
  const QList<TZvMegaMenuLine> lines = ParseMegaMenuLinks(QString::fromUtf8("Cat\r\nA‰\r\nB‰<a href=\"x\">old</a>\r\n"));
  // The line break at the end of the text does not add a fourth, empty line. ASSERT, because the
  // lines are indexed below.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_FALSE(lines[0].IsLink);
  EXPECT_EQ(lines[0].Text, "Cat");
  EXPECT_TRUE(lines[1].IsLink);
  EXPECT_EQ(MegaMenuLinkHtml(lines[1], "A"), "<a href=\"#\">A</a>");
  // The text is inserted just before the closing tag, so anything already inside the link stays in
  // front of it: "old" and "B" give "oldB".
  EXPECT_EQ(MegaMenuLinkHtml(lines[2], "B"), "<a href=\"x\">oldB</a>");
}

} // namespace

} // namespace test_uzvSiteMap
