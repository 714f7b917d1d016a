// The merge's markers found in one pass over a page: every check answers as a search of the
// page would, also after the page changed.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "uzvPageMarkers.h"

namespace test_uzvPageMarkers {

namespace {

// Every known marker against a search of the text.
void ExpectAnswersAsSearch(const QString& text) {
  TZvPageMarkers markers;
  for (int i = 0; i < TZvPageMarkers::KnownCount(); ++i) {
    const QLatin1String m = TZvPageMarkers::Known(i);
    EXPECT_EQ(markers.Has(text, m), text.contains(m)) << m.data() << " in " << text.toStdString();
  }
}

TEST(PageMarkersTest, EveryMarkerWhereverItStands) {
  for (int i = 0; i < TZvPageMarkers::KnownCount(); ++i) {
    const QString m = TZvPageMarkers::Known(i);
    SCOPED_TRACE(m.toStdString());
    ASSERT_EQ(TZvPageMarkers::IndexOf(TZvPageMarkers::Known(i)), i);
    const QString texts[] = {
        m,                                         // the whole text
        QStringLiteral("<p>x</p>") + m,            // at the end
        m + QStringLiteral("<p>x</p>"),            // at the start
        QStringLiteral("é€😀") + m + QStringLiteral("ü"),  // between characters outside ASCII
        m.left(m.size() - 1),                      // cut short
        QStringLiteral("<p>") + m.left(m.size() - 1) + QStringLiteral("\u00e9") + m.right(1),  // one character off
        m.left(1) + m,                             // after its own first character
    };
    for (const QString& text : texts) ExpectAnswersAsSearch(text);
  }
  ExpectAnswersAsSearch(QString());
  ExpectAnswersAsSearch(QStringLiteral("<"));
}

TEST(PageMarkersTest, AChangedPageIsLookedAtAgain) {
  const QLatin1String chart("<canvas id=\"chart_"), aos(" data-aos=\"");
  const QString original = QStringLiteral("<body><canvas id=\"chart_1\"></canvas></body>");
  const struct {
    const char* name;
    std::function<void(QString&)> change;
  } cases[] = {
      {"in place, same length", [](QString& p) { p.replace(p.indexOf(QLatin1String("canvas")), 6, QStringLiteral("CANVAS")); }},
      {"inserted", [](QString& p) { p.insert(5, QStringLiteral(" data-aos=\"fade\"")); }},
      {"assigned anew", [](QString& p) { p = QStringLiteral("<p data-aos=\"x\"></p>"); }},
      {"removed", [&](QString& p) { p.remove(chart); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TZvPageMarkers markers;
    QString page = original;
    EXPECT_TRUE(markers.Has(page, chart));
    EXPECT_FALSE(markers.Has(page, aos));
    c.change(page);
    EXPECT_EQ(markers.Has(page, chart), page.contains(chart));
    EXPECT_EQ(markers.Has(page, aos), page.contains(aos));
  }
}

// The merge changes a page in a few places between its checks: each check answers as a search
// of the page, after edits that make, break, move or leave markers anywhere (a fixed series of
// random edits of a page made of markers, their halves and other text).
TEST(PageMarkersTest, EditsBetweenChecksAnswerAsSearches) {
  std::mt19937 random(20261216);
  const auto pick = [&](qsizetype n) { return n <= 0 ? qsizetype(0) : qsizetype(random() % quint64(n)); };
  QStringList snippets{QStringLiteral("<p>text</p>"), QStringLiteral("\u00e9t\u00e9 "), QStringLiteral("<div class=\"row\">"),
                     QStringLiteral("\r\n")};
  for (int i = 0; i < TZvPageMarkers::KnownCount(); ++i) {
    const QString m = TZvPageMarkers::Known(i);
    snippets << m << m.left(m.size() / 2) << m.mid(m.size() / 2);
  }
  const auto someSnippets = [&](int count) {
    QString text;
    for (int k = 0; k < count; ++k) text += snippets[pick(snippets.size())];
    return text;
  };
  for (int round = 0; round < 40; ++round) {
    TZvPageMarkers markers;
    QString page = someSnippets(30);
    for (int edit = 0; edit < 25; ++edit) {
      const qsizetype at = pick(page.size() + 1);
      switch (random() % 5) {
      case 0: page.insert(at, someSnippets(1 + int(random() % 3))); break;
      case 1: page.remove(at, pick(40)); break;
      case 2: page.replace(at, pick(20), someSnippets(1)); break;
      case 3: page.insert(at, page.mid(pick(page.size()), 30)); break;  // a stretch of itself
      default: page = page.left(at) + page.mid(at + 1); break;  // a copy one character shorter
      }
      for (int i = 0; i < TZvPageMarkers::KnownCount(); ++i) {
        const QLatin1String m = TZvPageMarkers::Known(i);
        ASSERT_EQ(markers.Has(page, m), page.contains(m)) << m.data() << " after edit " << edit << " of round " << round;
      }
    }
  }
}

} // namespace

} // namespace test_uzvPageMarkers
