#include "uzvDesignPageDiff.h"

#include <QtCore/QSet>
#include <QtCore/QStringView>

namespace {

bool PageDiffIsTagNameEnd(QChar c) {
  return c == u' ' || c == u'>' || c == u'/' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// True when the tag name at i (just after "<" or "</") is name, in any letter case.
bool PageDiffNameAt(const QString& page, qsizetype i, QLatin1String name) {
  if (i + name.size() >= page.size()) return false;
  if (QStringView(page).mid(i, name.size()).compare(name, Qt::CaseInsensitive) != 0) return false;
  return PageDiffIsTagNameEnd(page.at(i + name.size()));
}

// The ">" that ends the tag opened at from, quoted attribute values skipped; -1 when none.
qsizetype PageDiffTagEnd(const QString& page, qsizetype from) {
  QChar quote;
  for (qsizetype i = from; i < page.size(); ++i) {
    const QChar c = page.at(i);
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'>') {
      return i;
    }
  }
  return -1;
}

// The value of an attribute of an opening tag's text ("" when it has none).
QString PageDiffAttr(QStringView tag, QLatin1String name) {
  qsizetype i = 0;
  while ((i = tag.indexOf(name, i, Qt::CaseInsensitive)) >= 0) {
    const qsizetype after = i + name.size();
    const bool startsName = i > 0 && tag.at(i - 1).isSpace();
    qsizetype j = after;
    while (j < tag.size() && tag.at(j).isSpace()) ++j;
    if (!startsName || j >= tag.size() || tag.at(j) != u'=') {
      i = after;
      continue;
    }
    ++j;
    while (j < tag.size() && tag.at(j).isSpace()) ++j;
    if (j >= tag.size()) return {};
    const QChar q = tag.at(j);
    if (q == u'"' || q == u'\'') {
      const qsizetype end = tag.indexOf(q, j + 1);
      return end < 0 ? QString() : tag.mid(j + 1, end - j - 1).toString();
    }
    qsizetype end = j;
    while (end < tag.size() && !tag.at(end).isSpace() && tag.at(end) != u'>') ++end;
    return tag.mid(j, end - j).toString();
  }
  return {};
}

bool PageDiffIsParagraphTag(QStringView tag, TZvPageParagraph& paragraph) {
  const QString classes = PageDiffAttr(tag, QLatin1String("class"));
  if (!classes.split(u' ', Qt::SkipEmptyParts).contains(QLatin1String("zv-para"))) return false;
  paragraph.Uid = PageDiffAttr(tag, QLatin1String("id"));
  paragraph.Ref = PageDiffAttr(tag, QLatin1String("data-pbv"));
  return !paragraph.Uid.isEmpty();
}

// The end of a raw text element (script, style...) whose opening tag ends at tagEnd: the
// position after its closing tag, or -1.
qsizetype PageDiffRawTextEnd(const QString& page, qsizetype tagEnd, QLatin1String name) {
  qsizetype i = tagEnd + 1;
  while ((i = page.indexOf(QLatin1String("</"), i)) >= 0) {
    if (PageDiffNameAt(page, i + 2, name)) {
      const qsizetype end = page.indexOf(u'>', i);
      return end < 0 ? -1 : end + 1;
    }
    i += 2;
  }
  return -1;
}

const QLatin1String kPageDiffRawText[] = {QLatin1String("script"), QLatin1String("style"), QLatin1String("textarea"),
                                          QLatin1String("title")};

// The first position where two texts differ (the shorter one's length when one starts the other).
qsizetype PageDiffFirstDifference(QStringView a, QStringView b) {
  const qsizetype n = qMin(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i)
    if (a.at(i) != b.at(i)) return i;
  return n;
}

bool PageDiffIsTokenChar(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The text before a token, which names its place in the page.
QString PageDiffTokenPlace(QStringView page, qsizetype at) {
  constexpr qsizetype kPlaceLength = 32;
  return page.mid(qMax<qsizetype>(0, at - kPlaceLength), qMin(at, kPlaceLength)).toString();
}

// True when shown and fresh (of equal length; fresh's part of the page starting at offset)
// differ only within random tokens: runs of letters and digits, the same run in both, where
// fresh and again (when given) differ at least once, or at a place of places. The places of
// the tokens told by again are added to places.
bool PageDiffOnlyTokens(QStringView shown, QStringView fresh, const QStringView* again, QStringView page,
                        qsizetype offset, QSet<QString>* places) {
  if (shown.size() != fresh.size() || (again && again->size() != fresh.size())) return false;
  QStringList found;
  qsizetype i = 0;
  while (i < fresh.size()) {
    if (shown.at(i) == fresh.at(i)) {
      ++i;
      continue;
    }
    if (!PageDiffIsTokenChar(shown.at(i)) || !PageDiffIsTokenChar(fresh.at(i))) return false;
    qsizetype from = i, to = i;
    while (from > 0 && PageDiffIsTokenChar(fresh.at(from - 1))) --from;
    while (to < fresh.size() && PageDiffIsTokenChar(fresh.at(to))) ++to;
    // The run is a run of the same length in the page shown (and in the second writing).
    const auto bounded = [&](QStringView t) {
      for (qsizetype j = from; j < to; ++j)
        if (!PageDiffIsTokenChar(t.at(j))) return false;
      return !(from > 0 && PageDiffIsTokenChar(t.at(from - 1))) && !(to < t.size() && PageDiffIsTokenChar(t.at(to)));
    };
    if (!bounded(shown) || (again && !bounded(*again))) return false;
    const QString place = PageDiffTokenPlace(page, offset + from);
    bool drawn = places && places->contains(place);
    for (qsizetype j = from; again && !drawn && j < to; ++j) drawn = fresh.at(j) != again->at(j);
    if (!drawn) return false;
    found << place;
    i = to;
  }
  if (places)
    for (const QString& place : found) places->insert(place);
  return true;
}

} // namespace

bool FindPageParagraphs(const QString& page, QList<TZvPageParagraph>& paragraphs) {
  paragraphs.clear();
  // The open div elements: the index of the paragraph each one is, or -1.
  QList<qsizetype> open;
  qsizetype inParagraph = 0;
  qsizetype i = 0;
  while ((i = page.indexOf(u'<', i)) >= 0) {
    if (QStringView(page).mid(i, 4) == QLatin1String("<!--")) {
      const qsizetype end = page.indexOf(QLatin1String("-->"), i + 4);
      if (end < 0) break;
      i = end + 3;
      continue;
    }
    if (PageDiffNameAt(page, i + 1, QLatin1String("div"))) {
      const qsizetype end = PageDiffTagEnd(page, i);
      if (end < 0) break;
      TZvPageParagraph paragraph{i, -1, {}, {}};
      if (inParagraph == 0 && PageDiffIsParagraphTag(QStringView(page).mid(i, end + 1 - i), paragraph)) {
        open << paragraphs.size();
        paragraphs << paragraph;
        ++inParagraph;
      } else {
        open << -1;
      }
      i = end + 1;
      continue;
    }
    if (i + 1 < page.size() && page.at(i + 1) == u'/' && PageDiffNameAt(page, i + 2, QLatin1String("div"))) {
      const qsizetype end = page.indexOf(u'>', i);
      if (end < 0) break;
      // A closing tag without its opening one is ignored, as the browser does.
      if (!open.isEmpty()) {
        const qsizetype which = open.takeLast();
        if (which >= 0) {
          paragraphs[which].End = end + 1;
          --inParagraph;
        }
      }
      i = end + 1;
      continue;
    }
    bool raw = false;
    for (QLatin1String name : kPageDiffRawText) {
      if (!PageDiffNameAt(page, i + 1, name)) continue;
      const qsizetype tagEnd = PageDiffTagEnd(page, i);
      const qsizetype end = tagEnd < 0 ? -1 : PageDiffRawTextEnd(page, tagEnd, name);
      i = end < 0 ? page.size() : end;
      raw = true;
      break;
    }
    if (!raw) ++i;
  }
  for (const TZvPageParagraph& p : paragraphs)
    if (p.End < 0) return false;
  return true;
}

TZvDesignPageChange CompareDesignPages(const QString& shown, const QString& fresh, const QString* again,
                                       QSet<QString>* tokenPlaces) {
  TZvDesignPageChange change;
  if (shown == fresh) {
    change.Kind = TZvDesignPageChange::TKind::Unchanged;
    return change;
  }
  QList<TZvPageParagraph> before, after;
  if (!FindPageParagraphs(shown, before) || !FindPageParagraphs(fresh, after)) {
    change.Why = QStringLiteral("a paragraph of the page does not close");
    return change;
  }
  if (before.size() != after.size()) {
    change.Why = QStringLiteral("paragraphs were added or removed");
    return change;
  }
  // The second writing's paragraphs, when it stands beside fresh paragraph for paragraph.
  QList<TZvPageParagraph> second;
  if (again && (!FindPageParagraphs(*again, second) || second.size() != after.size())) again = nullptr;
  const QStringView a(shown), b(fresh), c(again ? QStringView(*again) : QStringView());
  qsizetype fromA = 0, fromB = 0, fromC = 0;
  for (qsizetype k = 0; k <= after.size(); ++k) {
    const bool last = k == after.size();
    if (!last && before[k].Uid != after[k].Uid) {
      change.Why = QStringLiteral("paragraphs were moved");
      return change;
    }
    const QStringView gapA = a.mid(fromA, (last ? a.size() : before[k].Start) - fromA);
    const QStringView gapB = b.mid(fromB, (last ? b.size() : after[k].Start) - fromB);
    const QStringView gapC = again ? c.mid(fromC, (last ? c.size() : second[k].Start) - fromC) : QStringView();
    if (gapA != gapB &&
        !((again || tokenPlaces) && PageDiffOnlyTokens(gapA, gapB, again ? &gapC : nullptr, b, fromB, tokenPlaces))) {
      change.Why = QStringLiteral("the page changed outside its paragraphs at character ") +
                   QString::number(fromB + PageDiffFirstDifference(gapA, gapB));
      return change;
    }
    if (last) break;
    const QStringView oldHtml = a.mid(before[k].Start, before[k].End - before[k].Start);
    const QStringView newHtml = b.mid(after[k].Start, after[k].End - after[k].Start);
    if (oldHtml != newHtml)
      change.Changed << TZvDesignPageChange::TParagraph{after[k].Uid, after[k].Ref, newHtml.toString()};
    fromA = before[k].End;
    fromB = after[k].End;
    if (again) fromC = second[k].End;
  }
  change.Kind =
      change.Changed.isEmpty() ? TZvDesignPageChange::TKind::Unchanged : TZvDesignPageChange::TKind::Paragraphs;
  return change;
}
