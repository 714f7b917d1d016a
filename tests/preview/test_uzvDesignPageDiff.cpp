// Two texts of a design page compared: only the paragraphs that differ come out for an update
// in place, and any change outside them (or a paragraph added, removed or moved) asks for a
// reload.
#include "uzvDesignPageDiff.h"

#include <gtest/gtest.h>

namespace test_uzvDesignPageDiff {

namespace {

using TKind = TZvDesignPageChange::TKind;

// A design page in the shape the renderer writes: a head with scripts, a menu, rows of
// paragraphs in the content column and a side bar. {P1}, {P2} and {S1} stand for the markup
// of the two body paragraphs and of the side panel, {MENU} for the menu's entries.
QString DiffPage(const QString& p1, const QString& p2, const QString& s1 = {}, const QString& menu = "<li>Home</li>") {
  QString page = QStringLiteral(
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>A <div> page</title>"
      "<script>var tpl=\"<div class=\\\"zv-para\\\" id=\\\"tpl\\\">\";</script>"
      "<style>.zv-para{margin:0}</style></head><body><!-- <div class=\"zv-para\" id=\"c\"> -->"
      "<ul id=\"mainmenu\">{MENU}</ul><div class=\"row-fluid\"><div id=\"top-content\" class=\"span9\">"
      "<div class=\"zvpara-row row-fluid\">{P1}{P2}</div></div><div id=\"top-sb\" class=\"span3\">{S1}</div></div>"
      "<script>$(document).ready(function(){appmsg(\"ready\");});</script></body></html>");
  return page.replace("{P1}", p1).replace("{P2}", p2).replace("{S1}", s1).replace("{MENU}", menu);
}

QString DiffPara(const QString& uid, const QString& text, const QString& extraClass = {}) {
  return QStringLiteral(
             "<div id=\"%1\" class=\"zv-para%3 lve-selectable\" data-pbv=\"r%1\"><h2>Title</h2>"
             "<div class=\"zv-text\"><p>%2</p><div class=\"pobj\"><img src=\"a.png\"></div></div></div>")
      .arg(uid, text, extraClass);
}

const QString kP1 = DiffPara("p1", "First text");
const QString kP2 = DiffPara("p2", "Second text");
const QString kS1 = DiffPara("s1", "Side panel");

} // namespace

TEST(DesignPageDiff, FindsTheOutermostParagraphsAndSkipsScriptsAndComments) {
  const QString nested =
      QStringLiteral("<div id=\"p2\" class=\"zv-para\"><div id=\"inner\" class=\"zv-para\">x</div></div>");
  const QString page = DiffPage(kP1, nested, kS1);
  QList<TZvPageParagraph> found;
  ASSERT_TRUE(FindPageParagraphs(page, found));
  ASSERT_EQ(found.size(), 3);
  EXPECT_EQ(found[0].Uid, "p1");
  EXPECT_EQ(found[0].Ref, "rp1");
  EXPECT_EQ(page.mid(found[0].Start, found[0].End - found[0].Start), kP1);
  EXPECT_EQ(found[1].Uid, "p2");
  EXPECT_EQ(page.mid(found[1].Start, found[1].End - found[1].Start), nested);
  EXPECT_EQ(found[2].Uid, "s1");

  // A class that only starts like the paragraphs' one, and a paragraph without an id, are not
  // paragraphs; a paragraph that never closes makes the page unreadable.
  EXPECT_TRUE(FindPageParagraphs(
      DiffPage("<div class=\"zv-parallax\" id=\"x\"></div>", "<div class=\"zv-para\"></div>"), found));
  EXPECT_TRUE(found.isEmpty());
  EXPECT_FALSE(FindPageParagraphs(QStringLiteral("<div id=\"p\" class=\"zv-para\"><div></div>"), found));
}

TEST(DesignPageDiff, ChangesInsideParagraphsOnlyComeOutForAnUpdateInPlace) {
  const QString shown = DiffPage(kP1, kP2, kS1);
  struct Case {
    const char* name;
    QString fresh;
    TKind kind;
    QStringList changed;
  };
  const QString longer = DiffPara("p2", QString("Second text that grows ").repeated(40));
  const Case cases[] = {
      {"the same text", shown, TKind::Unchanged, {}},
      {"a text that grows", DiffPage(kP1, longer, kS1), TKind::Paragraphs, {"p2"}},
      {"a class of the paragraph's own tag",
       DiffPage(kP1, DiffPara("p2", "Second text", " alert"), kS1),
       TKind::Paragraphs,
       {"p2"}},
      {"an object inside the paragraph",
       DiffPage(QString(kP1).replace("a.png", "b.png"), kP2, kS1),
       TKind::Paragraphs,
       {"p1"}},
      {"a side panel", DiffPage(kP1, kP2, DiffPara("s1", "Other side")), TKind::Paragraphs, {"s1"}},
      {"two paragraphs", DiffPage(DiffPara("p1", "One"), DiffPara("p2", "Two"), kS1), TKind::Paragraphs, {"p1", "p2"}},
      {"the menu", DiffPage(kP1, kP2, kS1, "<li>Home</li><li>News</li>"), TKind::Beyond, {}},
      {"the head's style", QString(shown).replace("margin:0", "margin:1px"), TKind::Beyond, {}},
      {"the ready script", QString(shown).replace("appmsg(\"ready\")", "appmsg(\"done\")"), TKind::Beyond, {}},
      {"the row around a paragraph", QString(shown).replace("zvpara-row row-fluid", "zvpara-row"), TKind::Beyond, {}},
      {"a paragraph and the menu", DiffPage(kP1, longer, kS1, "<li>Start</li>"), TKind::Beyond, {}},
      {"a paragraph added", DiffPage(kP1, kP2 + DiffPara("p3", "New"), kS1), TKind::Beyond, {}},
      {"a paragraph removed", DiffPage(kP1, QString(), kS1), TKind::Beyond, {}},
      {"two paragraphs swapped", DiffPage(kP2, kP1, kS1), TKind::Beyond, {}},
      {"a paragraph left open", DiffPage(kP1, QString(kP2).chopped(6), kS1), TKind::Beyond, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TZvDesignPageChange change = CompareDesignPages(shown, c.fresh);
    EXPECT_EQ(change.Kind, c.kind);
    if (c.kind == TKind::Beyond) {
      EXPECT_FALSE(change.Why.isEmpty());
    }
    QStringList uids;
    for (const auto& p : change.Changed) {
      uids << p.Uid;
      // The markup handed over is the fresh page's text of that paragraph, whole.
      EXPECT_TRUE(c.fresh.contains(p.Html));
      EXPECT_TRUE(p.Html.startsWith("<div id=\"" + p.Uid + "\""));
      EXPECT_TRUE(p.Html.endsWith("</div>"));
      EXPECT_EQ(p.Ref, "r" + p.Uid);
    }
    EXPECT_EQ(uids, c.changed);
  }
}

TEST(DesignPageDiff, MarkupInScriptsAndCommentsDoesNotCount) {
  // Paragraph-like text inside a script or a comment of the page changes nothing in the cut:
  // a change there is a change outside the paragraphs.
  const QString shown = DiffPage(kP1, kP2);
  QString fresh = shown;
  fresh.replace("id=\\\"tpl\\\">", "id=\\\"tpl\\\"><div>");
  const TZvDesignPageChange change = CompareDesignPages(shown, fresh);
  EXPECT_EQ(change.Kind, TKind::Beyond);
  QList<TZvPageParagraph> found;
  ASSERT_TRUE(FindPageParagraphs(fresh, found));
  EXPECT_EQ(found.size(), 2);
}

TEST(DesignPageDiff, TokensDrawnAtEachWritingCountForNothingWhenASecondWritingShowsThem) {
  // The share box's pictures carry a cache breaker drawn at random each time the page is written.
  const auto page = [](const QString& token, const QString& p2, const QString& menu) {
    return DiffPage(kP1, p2, kS1, menu + "<li><img src=\"_frame/zv-share-x.svg?p=" + token + "\"></li>");
  };
  const QString longer = DiffPara("p2", "Second text, longer now");
  const QString shown = page("AbCdE", kP2, "<li>Home</li>");
  const QString fresh = page("XyZ12", longer, "<li>Home</li>");
  const QString again = page("Qq7Lm", longer, "<li>Home</li>");
  struct Case {
    const char* name;
    QString fresh, again;
    bool withAgain;
    TKind kind;
  };
  const Case cases[] = {
      {"a token and a paragraph, told by a second writing", fresh, again, true, TKind::Paragraphs},
      {"a token and a paragraph, alone", fresh, again, false, TKind::Beyond},
      {"a token alone", page("XyZ12", kP2, "<li>Home</li>"), page("Qq7Lm", kP2, "<li>Home</li>"), true,
       TKind::Unchanged},
      // The menu's change is in both writings: it is the data's, not a drawn token.
      {"a token and the menu", page("XyZ12", longer, "<li>Hume</li>"), page("Qq7Lm", longer, "<li>Hume</li>"), true,
       TKind::Beyond},
      {"a token of another length", page("XyZ123", longer, "<li>Home</li>"), page("Qq7Lm1", longer, "<li>Home</li>"),
       true, TKind::Beyond},
      // The second writing drew the same token by chance at that place: not taken for one.
      {"a token the second writing repeats", fresh, page("XyZ12", longer, "<li>Home</li>"), true, TKind::Beyond},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TZvDesignPageChange change = CompareDesignPages(shown, c.fresh, c.withAgain ? &c.again : nullptr);
    EXPECT_EQ(change.Kind, c.kind);
    if (c.kind == TKind::Paragraphs) {
      ASSERT_EQ(change.Changed.size(), 1);
      EXPECT_EQ(change.Changed[0].Html, longer);
    }
  }

  // The places of the tokens told once: the next writing needs no second one.
  QSet<QString> places;
  EXPECT_EQ(CompareDesignPages(shown, fresh, &again, &places).Kind, TKind::Paragraphs);
  EXPECT_EQ(places.size(), 1);
  const QString next = page("Jk4Rt", DiffPara("p2", "Second text, longer again"), "<li>Home</li>");
  const TZvDesignPageChange change = CompareDesignPages(fresh, next, nullptr, &places);
  EXPECT_EQ(change.Kind, TKind::Paragraphs);
  ASSERT_EQ(change.Changed.size(), 1);
  EXPECT_EQ(change.Changed[0].Uid, "p2");
  // A run elsewhere is no token for them: the menu's entry of the same length.
  EXPECT_EQ(CompareDesignPages(fresh, page("Jk4Rt", longer, "<li>Hume</li>"), nullptr, &places).Kind, TKind::Beyond);
}

} // namespace test_uzvDesignPageDiff
