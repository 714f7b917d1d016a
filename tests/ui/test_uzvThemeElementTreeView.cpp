// The theme editor's element tree in a tree widget: filled from the layout, read back after an
// item was dragged, and the item a clicked page element names.
#include "zvTestSupport.h"
#include "uzvThemeElementTreeView.h"
#include "uzvThemeIni.h"

#include <gtest/gtest.h>

namespace test_uzvThemeElementTreeView {

namespace {

TZvThemeIni DefaultLayout() {
  TZvThemeIni ini;
  ini.SetStrings({"[Layout]", "site=page", "page=pagehead|pagecontent|pagefoot", "pagehead=toolbar1|toolbar2",
                  "toolbar1=toolbar1_l|toolbar1_r", "toolbar1_l=logo", "toolbar1_r=sharebox",
                  "toolbar2=toolbar2_l|toolbar2_r", "toolbar2_l=menu|langselect",
                  "toolbar2_r=button-cart|button-login|searchbox", "pagecontent=slider|topic",
                  "pagefoot=toolbar3|footerfat|footersmall", "toolbar3=toolbar3_l|toolbar3_r"});
  return ini;
}

QTreeWidgetItem* ChildOf(QTreeWidgetItem* item, int elmidx) {
  for (int i = 0; i < item->childCount(); ++i)
    if (item->child(i)->data(0, ThemeElementIdxRole).toInt() == elmidx) return item->child(i);
  return nullptr;
}

TEST(ThemeElementTreeView, FillReadBackAndFind) {
  const TZvThemeIni layout = DefaultLayout();
  const TZvThemeTree tree = BuildThemeElementTree(&layout);
  QTreeWidget tv;
  tv.addTopLevelItem(new QTreeWidgetItem(QStringList{"old"}));
  QList<int> icons;
  FillThemeElementTree(&tv, tree, [&icons](int i) {
    icons.append(i);
    return QIcon();
  });
  EXPECT_TRUE(tv.updatesEnabled());
  ASSERT_EQ(tv.topLevelItemCount(), 1);
  QTreeWidgetItem* site = tv.topLevelItem(0);
  EXPECT_EQ(site->text(0), "Site");
  EXPECT_TRUE(site->isExpanded());
  QTreeWidgetItem* page = ChildOf(site, 63);
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->isExpanded());
  QTreeWidgetItem* logo = ChildOf(ChildOf(ChildOf(ChildOf(page, 64), 67), 68), 241);
  ASSERT_TRUE(logo);
  EXPECT_FALSE(logo->isExpanded());
  EXPECT_EQ(logo->data(0, ThemeIconIndexRole).toInt(), 6);
  EXPECT_EQ(icons.size(), 287);

  // Read back unchanged; a node id finds its item, other numbers none.
  const TZvThemeTree back = ThemeElementTreeOf(&tv);
  EXPECT_EQ(ThemeLayoutLines(back), ThemeLayoutLines(tree));
  const int logoId = logo->data(0, ThemeNodeIdRole).toInt();
  EXPECT_EQ(FindThemeElementItem(&tv, logoId), logo);
  EXPECT_EQ(FindThemeTreeNode(back, logoId)->ElementIdx, 241);
  for (int id : {0, -3, 100000}) EXPECT_EQ(FindThemeElementItem(&tv, id), nullptr) << id;

  // The logo dragged onto toolbar 3's right bar: the layout lines follow the view.
  QTreeWidgetItem* bar3r = ChildOf(ChildOf(ChildOf(page, 66), 78), 80);
  bar3r->addChild(logo->parent()->takeChild(logo->parent()->indexOfChild(logo)));
  const auto lines = ThemeLayoutLines(ThemeElementTreeOf(&tv));
  const auto has = [&lines](const QString& k, const QString& v) {
    return std::find(lines.begin(), lines.end(), std::make_pair(k, v)) != lines.end();
  };
  EXPECT_TRUE(has("toolbar3_r", "logo"));
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l.first == "toolbar1_l"; }));
}

} // namespace

} // namespace test_uzvThemeElementTreeView
