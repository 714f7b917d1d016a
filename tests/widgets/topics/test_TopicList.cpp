// The topic list's entries (icon, indentation, colour, file name, status marks) worked out
// and painted, and the language list.
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>

#include "uzvSVGIcons.h"
#include "uzvTopicListDelegate.h"
#include "uzvTopicsFrameWidgets.h"
#include "uzvTopicListItems.h"
#include "zvTopicsSiteFixture.h"

// Where GoogleTest's comparisons find it: beside the mark's type.
static bool operator==(const TZvTopicEntryLayout::Mark& a, const TZvTopicEntryLayout::Mark& b) {
  return a.Kind == b.Kind && a.X == b.X;
}

namespace test_TopicList {

using zvtest::TopicsSiteTest;

using Mark = TZvTopicEntryLayout::Mark;

namespace {

const QRect kRect(0, 0, 400, 24);
constexpr int kIcon = 16;

QList<Mark> MarksOf(TZvTopic* topic) {
  return LayoutTopicEntry(1, topic, 0, QString(), kRect, false, kIcon, QString()).Marks;
}

class TopicList : public TopicsSiteTest {};

TEST_F(TopicList, StatusMarksFromTheRightEdge) {
  TZvSite& site = OpenFixtureSite();
  site.SetUseRSS(true);
  site.SetUseISBlog(true);
  TZvTopic* t = Topic("home");
  TXMLTag* x = t->XMLData();
  const int right = kRect.right() + 1;
  // Nothing set: no marks.
  EXPECT_TRUE(MarksOf(t).isEmpty());
  // In the feed only.
  x->WriteString("general.rss.publishmode", "all");
  EXPECT_EQ(MarksOf(t), (QList<Mark>{{tsmFeed, right - 20}}));
  // Comments and protection: the feed mark goes, comments at right-20, lock at right-38.
  x->WriteBool("iserv.blog.enabled", true);
  x->WriteBool("general.privacy.protected", true);
  x->WriteString("general.privacy.mode", "users");
  x->WriteString("general.privacy.users", "bob");
  EXPECT_EQ(MarksOf(t), (QList<Mark>{{tsmComments, right - 20}, {tsmProtected, right - 38}}));
  // Under construction as well: one step further left.
  x->WriteString("general.underconstruction", "1");
  EXPECT_EQ(MarksOf(t), (QList<Mark>{{tsmComments, right - 20}, {tsmProtected, right - 38}, {tsmUnderConstruction, right - 56}}));
  // Without the site's feed, a topic in "all" mode shows no feed mark either.
  x->WriteBool("general.privacy.protected", false);
  x->WriteBool("iserv.blog.enabled", false);
  x->WriteString("general.underconstruction", "0");
  site.SetUseRSS(false);
  EXPECT_TRUE(MarksOf(t).isEmpty());
}

TEST_F(TopicList, TypeIconsIndentationAndText) {
  TZvSite& site = OpenFixtureSite();
  Topic("pics")->XMLData()->WriteString("general.useprice", "0");
  struct Case {
    const char* uid;
    int icon;
    int iconX;
  } cases[] = {
      {"home", ptiPage, 2},     {"pics", ptiAlbum, 2}, {"shop", ptiShop, 2},
      {"news", ptiPortal, 2},   {"art", ptiPage, 20},  {"contact", ptiPage, 2},
  };
  for (const Case& c : cases) {
    const TZvTopicEntryLayout l = LayoutTopicEntry(1, Topic(c.uid), 0, QString(), kRect, false, kIcon, QString());
    EXPECT_EQ(l.Icon, c.icon) << c.uid;
    EXPECT_EQ(l.IconX, c.iconX) << c.uid;
    EXPECT_EQ(l.TextX, c.iconX + kIcon + 4 + 2) << c.uid;
  }
  // Prices turn the catalogue into the shop and the album into the collection.
  Topic("shop")->XMLData()->WriteString("general.useprice", "0");
  Topic("pics")->XMLData()->WriteString("general.useprice", "1");
  EXPECT_EQ(TopicPageTypeIcon(*Topic("shop")), ptiCollection);
  EXPECT_EQ(TopicPageTypeIcon(*Topic("pics")), ptiCollection);
  Topic("news")->SetTopicGroupType("article");
  EXPECT_EQ(TopicPageTypeIcon(*Topic("news")), ptiArticles);
  site.SetSiteIntroPageUID("home");
  EXPECT_EQ(TopicPageTypeIcon(*Topic("home")), ptiIntroPage);

  // The page file name in the edited language.
  EXPECT_EQ(TopicEntryText(*Topic("contact"), "de"), "Contact (contact-de.html)");
  EXPECT_EQ(TopicEntryText(*Topic("contact"), ""), "Contact (contact.html)");
  EXPECT_EQ(TopicEntryText(*Topic("home"), "de"), "Home");

  // Entry 0 and the terms entry.
  const TZvTopicEntryLayout first = LayoutTopicEntry(0, nullptr, 0, "Add a new topic", kRect, false, kIcon, "");
  EXPECT_TRUE(first.Emphasised);
  EXPECT_EQ(first.Text, "Add a new topic...");
  EXPECT_EQ(first.Icon, -1);
  const TZvTopicEntryLayout terms = LayoutTopicEntry(7, nullptr, kTermsPseudoPage, "Terms", kRect, false, kIcon, "");
  EXPECT_EQ(terms.Icon, ptiIntroPage);
  EXPECT_EQ(terms.Text, "Terms");
  EXPECT_FALSE(LayoutTopicEntry(-1, nullptr, 0, "", kRect, false, kIcon, "").Draw);
}

TEST_F(TopicList, ColoursUnlessSelected) {
  OpenFixtureSite();
  TZvTopic* t = Topic("home");
  const auto colour = [&](bool selected) {
    return LayoutTopicEntry(1, t, 0, QString(), kRect, selected, kIcon, QString()).TextColor;
  };
  EXPECT_FALSE(colour(false).isValid());
  t->XMLData()->WriteString("general.groupname", "  ");
  EXPECT_FALSE(colour(false).isValid());
  t->XMLData()->WriteString("general.groupname", "More");
  EXPECT_EQ(colour(false), QColor(160, 160, 164));
  t->XMLData()->WriteString("general.groupname", "");
  t->XMLData()->WriteString("general.hidemenubutton", "1");
  EXPECT_EQ(colour(false), QColor(160, 160, 164));
  // Under construction wins over hidden; selected entries keep the selection colours.
  t->XMLData()->WriteString("general.underconstruction", "1");
  EXPECT_EQ(colour(false), QColor(255, 140, 0));
  EXPECT_FALSE(colour(true).isValid());
}

// Paints the entries of the site's topics and finds the icons and marks where the layout
// puts them.
TEST_F(TopicList, DelegatePaintsIconsAndMarks) {
  TZvSite& site = OpenFixtureSite();
  site.SetUseISBlog(true);
  TXMLTag* x = Topic("art")->XMLData();
  x->WriteBool("iserv.blog.enabled", true);
  x->WriteBool("general.privacy.protected", true);
  x->WriteString("general.privacy.mode", "users");
  x->WriteString("general.privacy.users", "bob");
  // Black squares for every icon of the lists.
  for (int i = 0; i <= ptiBooking; ++i)
    WriteFile("program/icons/mdi/" + PageTypeIconName(i) + ".svg",
              "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'><rect width='24' height='24'/></svg>");
  for (int i = 0; i <= tsmUnderConstruction; ++i)
    WriteFile("program/icons/mdi/" + TopicStatusIconName(i) + ".svg",
              "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'><rect width='24' height='24'/></svg>");
  ClearSVGIconCache();

  QStandardItemModel model;
  for (const char* uid : {"home", "art"}) {
    auto* item = new QStandardItem(uid);
    item->setData(QVariant::fromValue(quintptr(Topic(uid))), kTopicItemRole);
    model.appendRow(item);
  }
  model.insertRow(0, new QStandardItem("Add a new topic"));
  TZvTopicListDelegate delegate([] { return QString(); });
  const int icon = TopicListIconSize(nullptr);
  const QRect rect(0, 0, 300, icon + 6);
  const auto paint = [&](int row) {
    QImage image(rect.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QStyleOptionViewItem option;
    option.rect = rect;
    option.palette.setColor(QPalette::Base, Qt::white);
    option.state = QStyle::State_Enabled;
    delegate.paint(&p, option, model.index(row, 0));
    p.end();
    return image;
  };
  // Dark pixels in a column of the icon's centre row.
  const auto dark = [&](const QImage& image, int x) { return qGray(image.pixel(x, rect.height() / 2)) < 64; };

  const QImage home = paint(1);
  EXPECT_TRUE(dark(home, 2 + icon / 2));
  EXPECT_FALSE(dark(home, rect.right() + 1 - 20 + icon / 2)) << "no marks";

  const QImage article = paint(2);
  EXPECT_FALSE(dark(article, 2 + icon / 2)) << "a grouped topic starts 18 pixels right";
  EXPECT_TRUE(dark(article, 2 + 18 + icon / 2));
  EXPECT_TRUE(dark(article, rect.right() + 1 - 20 + icon / 2)) << "comment mark";
  EXPECT_TRUE(dark(article, rect.right() + 1 - 38 + icon / 2)) << "lock mark";
  EXPECT_FALSE(dark(article, rect.right() + 1 - 56 + icon / 2)) << "no feed mark";
}

TEST_F(TopicList, LanguageEntries) {
  TZvSite& site = OpenFixtureSite();
  const QStringList entries = LanguageListEntries(site);
  ASSERT_EQ(entries.size(), 2);
  EXPECT_TRUE(entries[0].endsWith("=en")) << entries[0].toStdString();
  EXPECT_TRUE(entries[1].endsWith("=de")) << entries[1].toStdString();
  EXPECT_FALSE(LanguageEntryCaption(entries[1]).isEmpty());
  EXPECT_EQ(LanguageEntryCode(entries[1]), "de");
  struct Case {
    const char* code;
    int index;
  } cases[] = {{"de", 1}, {"en", 0}, {"", 0}, {"fr", 0}};
  for (const Case& c : cases) EXPECT_EQ(LanguageEntryIndex(entries, c.code), c.index) << c.code;
  EXPECT_EQ(LanguageEntryIndex({}, "de"), -1);
  // A site that is not multilingual lists its main language only.
  site.SetSiteIsMultilingual(false);
  EXPECT_EQ(LanguageListEntries(site), QStringList{entries[0]});
}

} // namespace

} // namespace test_TopicList
