// The pagination bar of index and item pages (its window of numbers, the previous, next and
// up addresses) and the album picture navigation (wrapping around, swipe scripts when
// publishing, the download button only while right clicks are allowed).
#include "zvBodyTestSupport.h"

#include <QtCore/QRegularExpression>

#include "uzvPageContext.h"
#include "uzvPageNames.h"
#include "uzvPagination.h"

namespace test_uzvPagination {

using zvtest::BodyTest;

namespace {

// Fixture for the page bar and the album navigation. Album() prepares the topic with a matching
// context, Names() maps page addresses to short names, and Summary() uses them to boil a bar down
// to one line for the case tables.
class PaginationTest : public BodyTest {
protected:
  void SetUp() override {
    BodyTest::SetUp();
    Pass("publish");
  }
  // Album001 with n enabled items (and a disabled one in the middle).
  std::unique_ptr<TZvPageContext> Album(int n, int cardsPerPage = 12) {
    TZvTopic* album = Topic("Album001");
    ClearItems(album);
    // Uids and titles are numbered from 0. The disabled item goes in after the second one, so it
    // exists only when n is at least 2; it must not shift the numbers or neighbours of the enabled
    // items.
    for (int k = 0; k < n; ++k) {
      AddItem(album, QString("2100000000000000000000000000%1").arg(k, 4, 10, QChar('0')), QString("Picture %1").arg(k));
      if (k == 1) AddItem(album, "29999999999999999999999999999999", "Disabled", false);
    }
    auto c = Context("Album001");
    c->EnabledItems = album->Item_GetEnabledItems();
    c->EnabledItemCount = c->EnabledItems.size();
    c->CardsPerPage = cardsPerPage;
    // Rounds up to whole pages: 25 items at 12 a page give (25 + 11) / 12 = 3. Without a page size
    // there is one page. An empty album at 12 a page gets 0.
    c->IndexPageCount = cardsPerPage > 0 ? (n + cardsPerPage - 1) / cardsPerPage : 1;
    return c;
  }
  // The names of the index pages ("p<n>") and items ("i<k>") by address.
  QHash<QString, QString> Names(TZvPageContext& c, int indexPages) {
    QHash<QString, QString> names;
    for (int n = 1; n <= indexPages; ++n)
      names.insert(GetPageFN(*FSite, c.Topic, TZvItemRef::IndexPage(n)), "p" + QString::number(n));
    for (int k = 0; k < c.EnabledItems.size(); ++k)
      names.insert(GetPageFN(*FSite, c.Topic, TZvItemRef::Of(c.EnabledItems[k])), "i" + QString::number(k));
    return names;
  }
  // The bar in short: the up link, then arrows with their targets and the numbers ("[n]"
  // for the current one, "…" for a gap). Each numbered link must lead to its own page.
  QString Summary(TZvPageContext& c, const QString& bar, bool indexMode, int indexPages) {
    const QHash<QString, QString> names = Names(c, indexPages);
    QStringList out;
    const qsizetype split = bar.indexOf("<div class=\"span8\">");
    const QString left = bar.left(split);
    static const QRegularExpression upLink(
        "<li><a href=\"([^\"]*)\" title=\"[^\"]+\"><i class=\"fa fa-th-large\"><!----></i></a></li>");
    const auto up = upLink.match(left);
    // An address missing from the table comes out as "?" and the address itself, so a wrong link
    // is visible in the failure text. A bare "up" stands for an empty list item without a link.
    if (up.hasMatch()) out << "up:" + names.value(up.captured(1), "?" + up.captured(1));
    else if (left.contains("<ul><li></li></ul>")) out << "up";
    out << "|";
    static const QRegularExpression entry("<li( class=\"(?:active|disabled)\")?><a href=\"([^\"]*)\"[^>]*>([^<]*)</a></li>");
    for (auto it = entry.globalMatch(bar.mid(split)); it.hasNext();) {
      const auto m = it.next();
      const QString cls = m.captured(1), href = m.captured(2), text = m.captured(3);
      if (text == "&larr;" || text == "&rarr;") {
        // An arrow whose list item has a class is written without a target, so a disabled arrow
        // reads "<-" and a live one "<-p1".
        out << QString(text == "&larr;" ? "<-" : "->") + (cls.isEmpty() ? names.value(href, "?" + href) : "");
      } else if (text == "...") {
        out << "…";
      } else if (cls.contains("active")) {
        out << "[" + text + "]";
      } else {
        // Item numbers are shown from 1 while the names count from 0, so the link 12 has to lead
        // to i11. In index mode the number is the page itself.
        const QString target = indexMode ? "p" + text : "i" + QString::number(text.toInt() - 1);
        EXPECT_EQ(names.value(href), target) << text.toStdString();
        out << text;
      }
    }
    return out.join(' ');
  }
};

// The page p counts from 0, the shown numbers from 1. The expected window is five numbers around
// the current one, pushed inwards at the ends, plus the first and last page. At p = 4 it is 3 to
// 7, so 2 is missing and a gap follows 1; at p = 3 it is 2 to 6, which joins on to 1 without a
// gap.
TEST_F(PaginationTest, WindowsOfIndexPages) {
  const struct {
    int pages, p;
    const char* summary;
  } cases[] = {
      {1, 0, ""},
      {3, 1, "up | <-p1 1 [2] 3 ->p3"},
      {3, 0, "| <- [1] 2 3 ->p2"},
      {10, 0, "| <- [1] 2 3 4 5 … 10 ->p2"},
      {10, 2, "up | <-p2 1 2 [3] 4 5 … 10 ->p4"},
      {10, 3, "up | <-p3 1 2 3 [4] 5 6 … 10 ->p5"},
      {10, 4, "up | <-p4 1 … 3 4 [5] 6 7 … 10 ->p6"},
      {10, 8, "up | <-p8 1 … 6 7 8 [9] 10 ->p10"},
      {10, 9, "up | <-p9 1 … 6 7 8 9 [10] ->"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1 pages at %2").arg(c.pages).arg(c.p).toStdString());
    // The album is empty and the page count is set by hand, so the index bar has to follow from
    // IndexPageCount alone.
    auto ctx = Album(0);
    ctx->IndexPageCount = c.pages;
    const QString bar = BuildPagination(*ctx, c.p, true);
    if (!*c.summary) {
      EXPECT_EQ(bar, "");
      continue;
    }
    EXPECT_TRUE(bar.startsWith("<div class=\"row-fluid\"><div class=\"span4\"><div class=\"pagination pagination-left\"><ul>"));
    EXPECT_TRUE(bar.endsWith("</ul></div></div></div>"));
    EXPECT_EQ(Summary(*ctx, bar, true, c.pages), QString(c.summary));
  }
}

// The up link goes to index page p / cards + 1: with 12 cards, p = 11 gives p1, p = 12 gives p2
// and p = 24 gives p3. Without a page size it is p1. In the last case the noitemnavbar setting
// keeps the numbers linked but takes the targets off the arrows.
TEST_F(PaginationTest, ItemPagesPointUpToTheirIndexPage) {
  const struct {
    int items, cards, p;
    bool noItemBar;
    const char* summary;
  } cases[] = {
      {1, 12, 0, false, ""},
      {25, 12, 0, false, "up:p1 | <- [1] 2 3 4 5 … 25 ->i1"},
      {25, 12, 11, false, "up:p1 | <-i10 1 … 10 11 [12] 13 14 … 25 ->i12"},
      {25, 12, 12, false, "up:p2 | <-i11 1 … 11 12 [13] 14 15 … 25 ->i13"},
      {25, 12, 24, false, "up:p3 | <-i23 1 … 21 22 23 24 [25] ->"},
      {25, 0, 24, false, "up:p1 | <-i23 1 … 21 22 23 24 [25] ->"},
      {3, 12, 1, true, "up:p1 | <- 1 [2] 3 ->"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1 items, %2 per page, at %3").arg(c.items).arg(c.cards).arg(c.p).toStdString());
    auto ctx = Album(c.items, c.cards);
    // Written in every round, false included, because the cases share the topic and it would keep
    // the value of an earlier one.
    Topic("Album001")->XMLData()->WriteBool("general.noitemnavbar", c.noItemBar);
    const QString bar = BuildPagination(*ctx, c.p, false);
    if (!*c.summary) EXPECT_EQ(bar, "");
    else EXPECT_EQ(Summary(*ctx, bar, false, ctx->IndexPageCount), QString(c.summary));
  }
}

TEST_F(PaginationTest, AlbumNavigationWrapsAround) {
  auto c = Album(4);
  const QHash<QString, QString> names = Names(*c, 1);
  const QString index = GetPageFN(*FSite, c->Topic, TZvItemRef::IndexPage(1));
  const struct {
    int i;
    const char* previous;
    const char* next;
  } cases[] = {{0, "i3", "i1"}, {1, "i0", "i2"}, {3, "i2", "i0"}};
  for (const auto& w : cases) {
    SCOPED_TRACE(w.i);
    // Emptied so that the exact comparison below sees the scripts of this round alone.
    FSite->FGP_DocReadyJs().clear();
    QString previous, next;
    const QString nav = BuildAlbumNavigation(*c, w.i, "pic", previous, next);
    EXPECT_EQ(names.value(previous), QString(w.previous));
    EXPECT_EQ(names.value(next), QString(w.next));
    EXPECT_EQ(FSite->FGP_DocReadyJs(), "$('.pobj').swiperight(function(){ document.location.href=\"" + previous +
                                         "\"; });$('.pobj').swipeleft(function(){ document.location.href=\"" + next +
                                         "\"; });");
    // The viewer's pid counts from 1, so the picture at i = 3 is opened with pid=4.
    EXPECT_EQ(nav, "<div style=\"position:relative;margin-bottom:8px\"><a target=\"_blank\" class=\"album_nav_btn2 "
                   "album_nav_btn_shd\" title=\"Download\" href=\"_media/img/1600/pic\"><i class=\"fa fa-download fa-lg\"></i></a><a "
                   "class=\"album_nav_btn2 album_nav_btn_shd\" title=\"Back to the index\" href=\"" +
                       index +
                       "\"><i class=\"fa fa-chevron-up fa-3x\"></i></a><a class=\"album_nav_btn2 album_nav_btn_shd\" "
                       "title=\"Full screen\" href=\"" +
                       index + "?gid=1&amp;pid=" + QString::number(w.i + 1) +
                       "\"><i class=\"fa fa-arrows-alt fa-lg\"></i></a></div>");
  }

  // Outside publishing no swipe scripts; the design pass warns that the viewer needs a preview.
  Pass("design");
  auto d = Album(4);
  FSite->FGP_DocReadyJs().clear();
  QString previous, next;
  const QString design = BuildAlbumNavigation(*d, 2, "pic", previous, next);
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "");
  // A design page keeps the button, but its click shows a message and returns false, which stops
  // the browser from following the href.
  EXPECT_TRUE(design.contains("title=\"Full screen\" onclick=\"alert('This feature does not work in design mode, please "
                              "open a preview of your website');return false;\" href=\""));

  // Right clicks disabled: no download button.
  Pass("preview");
  FSite->SetDisableRightClick(true);
  auto p = Album(4);
  EXPECT_FALSE(BuildAlbumNavigation(*p, 0, "pic", previous, next).contains("fa-download"));
  EXPECT_FALSE(previous.isEmpty());

  // One picture: nothing, and no addresses.
  auto one = Album(1);
  // Both strings still hold addresses from the call before, so the two checks below prove that
  // they are emptied and not just left alone.
  EXPECT_EQ(BuildAlbumNavigation(*one, 0, "pic", previous, next), "");
  EXPECT_EQ(previous, "");
  EXPECT_EQ(next, "");
}

} // namespace

} // namespace test_uzvPagination
