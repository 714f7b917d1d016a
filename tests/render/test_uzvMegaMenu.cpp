// The drop-down columns of mega-menu topics.
#include "zvRenderTestSupport.h"

#include "uzvMegaMenu.h"

namespace test_uzvMegaMenu {

namespace {

class MegaMenu : public zvtest::RenderTest {
protected:
  QString Links(const QString& stored) {
    Topic("About001")->XMLData()->WriteString("megamenu.links", stored);
    return GenerateMegaMenuLinks(FSite.get(), *Topic("About001"));
  }
};

TEST_F(MegaMenu, ColumnsPerCategory) {
  Pass("preview");
  struct Case {
    const char* stored;
    const char* expected;
  } cases[] = {
      // One category and three links: one column; an empty markup links to "#".
      {"Shop <b>now</b>\r\nA‰<a href=\"TOPIC_UID_About001\"></a>\r\n<i>B</i>‰\r\nC‰<a href=\"x.html\" class=\"k\"></a>\r\n",
       "<div class=\"dc-column\"><p>Shop now</p><a href=\"about-us.html\">A</a><a href=\"#\"><i>B</i></a>"
       "<a href=\"x.html\" class=\"k\">C</a></div>"},
      // A list that begins with a link has no leading title; each later category opens a column,
      // an empty one without title.
      {"A‰\r\nTwo\r\nB‰\r\n<b></b>\r\nC‰",
       "<div class=\"dc-column\"><a href=\"#\">A</a></div><div class=\"dc-column\"><p>Two</p><a href=\"#\">B</a>"
       "</div><div class=\"dc-column\"><a href=\"#\">C</a></div>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Links(QString::fromUtf8(c.stored)), QString::fromUtf8(c.expected)) << c.stored;
}

TEST_F(MegaMenu, DefaultListAndDesignPages) {
  Pass("design");
  Topic("About001")->XMLData()->DeleteTag("megamenu.links");
  QString expected = "<div class=\"dc-column\">";
  for (int c = 1; c <= 3; ++c) {
    if (c > 1) expected += "</div><div class=\"dc-column\">";
    expected += QStringLiteral("<p>Category %1</p>").arg(c);
    for (int l = 1; l <= 3; ++l) expected += QStringLiteral("<a href=\"#\">Link %1.%2</a>").arg(c).arg(l);
  }
  expected += "</div>";
  EXPECT_EQ(GenerateMegaMenuLinks(FSite.get(), *Topic("About001")), expected);
  EXPECT_EQ(GenerateMegaMenuLinks(nullptr, *Topic("About001")), expected);
  // Design pages keep the internal references.
  EXPECT_EQ(Links(QString::fromUtf8("A‰<a href=\"TOPIC_UID_About001\"></a>")),
            "<div class=\"dc-column\"><a href=\"TOPIC_UID_About001\">A</a></div>");
}

} // namespace

} // namespace test_uzvMegaMenu
