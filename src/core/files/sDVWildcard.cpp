/*
 * Matches file names against wildcard masks: a list is split and trimmed, each mask's dot ending
 * is settled, and one case-blind loop then compares it with the whole name.
 */
#include "sDVWildcard.h"

namespace {

bool SameChar(QChar a, QChar b) {
  return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// Plain "*" and "?" matching, linear backtracking on the last star.
bool Glob(QStringView name, QStringView mask) {
  qsizetype n = 0, m = 0;
  qsizetype starMask = -1, starName = 0;
  while (n < name.size()) {
    // Tested before equality, or a "*" in the name would use up the star as a plain character.
    if (m < mask.size() && mask[m] == u'*') {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() && (mask[m] == u'?' || SameChar(mask[m], name[n]))) {
      ++m;
      ++n;
    } else if (starMask >= 0) {
      // The last star takes one character more: "aab" against "*ab" fails at the second "a", then
      // restarts there and matches.
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == u'*') ++m;
  return m == mask.size();
}

} // namespace

bool MatchesMask(const QString& name, const QString& mask) {
  if (mask.isEmpty()) return false;
  QStringView m(mask);
  if (m.endsWith(u".*")) {
    // "x.*" also matches "x" (names without an extension).
    if (Glob(name, m)) return true;
    return !name.contains(u'.') && Glob(name, m.chopped(2));
  }
  // A lone "." stays a literal; chopped, it would match only an empty name.
  if (m.endsWith(u'.') && m.size() > 1) {
    return !name.contains(u'.') && Glob(name, m.chopped(1));
  }
  return Glob(name, m);
}

QStringList SplitMaskList(const QString& maskList) {
  QStringList out;
  for (const QString& part : maskList.split(u';', Qt::SkipEmptyParts)) {
    QString mask = part.trimmed();
    if (!mask.isEmpty()) out << mask;
  }
  return out;
}

// A list that holds no mask, such as " ; ", matches nothing.
bool MatchesMaskList(const QString& name, const QString& maskList) {
  for (const QString& mask : SplitMaskList(maskList))
    if (MatchesMask(name, mask)) return true;
  return false;
}

bool HasWildcards(const QString& text) {
  return text.contains(u'*') || text.contains(u'?');
}
