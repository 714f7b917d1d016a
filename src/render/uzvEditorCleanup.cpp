/*
 * Makes class names from free text and strips the in-place editor's leftovers from HTML sent back
 * by the design preview. CleanEditorArtefacts works on the text in place: first whole elements and
 * the editable class, then empty link targets, then data attributes. The text is searched as a
 * string rather than parsed, so the markers have to match the editor's spelling exactly.
 */
#include "uzvEditorCleanup.h"

#include "sDVIniFile.h"
#include "uzvAppServices.h"

namespace {

// The end (exclusive) of the element of tagName that starts at start, nesting counted; -1
// when it is not closed.
qsizetype ElementEnd(const QString& text, qsizetype start, const QString& tagName) {
  // start must be the opening tag itself, which raises depth to 1. For a div holding one inner
  // div, depth runs 1, 2, 1, 0, and the second closing tag gives the end.
  const QString open = QLatin1Char('<') + tagName;
  const QString close = QStringLiteral("</") + tagName + QLatin1Char('>');
  int depth = 0;
  qsizetype pos = start;
  while (pos < text.size()) {
    const qsizetype nextOpen = text.indexOf(open, pos);
    const qsizetype nextClose = text.indexOf(close, pos);
    if (nextClose < 0) return -1;
    if (nextOpen >= 0 && nextOpen < nextClose) {
      const qsizetype after = nextOpen + open.size();
      // "<div>" and "<div ..." open an element; "<divx" does not.
      if (after < text.size() && (text.at(after) == QLatin1Char('>') || text.at(after) == QLatin1Char(' '))) ++depth;
      pos = after;
      continue;
    }
    if (--depth <= 0) return nextClose + close.size();
    pos = nextClose + close.size();
  }
  return -1;
}

// marker has to begin with the opening of a tagName element, since ElementEnd counts from there.
// An element that is never closed is left alone, so the rest of the text is not lost with it.
bool RemoveFirstElement(QString& text, const QString& marker, const QString& tagName) {
  const qsizetype start = text.indexOf(marker);
  if (start < 0) return false;
  const qsizetype end = ElementEnd(text, start, tagName);
  if (end < 0) return false;
  text.remove(start, end - start);
  return true;
}

bool IsNameChar(QChar c) {
  return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
         c == QLatin1Char('-');
}

// Removes every " data-cke-..." attribute with a quoted value, in one forward pass.
bool RemoveDataAttributes(QString& text, bool entityQuoted) {
  static const QString kMarker = QStringLiteral(" data-cke-");
  const QString quote = entityQuoted ? QStringLiteral("&quot;") : QStringLiteral("\"");
  qsizetype pos = text.indexOf(kMarker);
  if (pos < 0) return false;
  QString out;
  out.reserve(text.size());
  // text stays unchanged during the pass; the pieces between attributes are collected in out, and
  // copied marks the end of the last attribute dropped. The marker includes the leading blank, so
  // no double blank remains.
  qsizetype copied = 0;
  bool removed = false;
  while (pos >= 0) {
    qsizetype nameEnd = pos + kMarker.size();
    while (nameEnd < text.size() && IsNameChar(text.at(nameEnd))) ++nameEnd;
    qsizetype closing = -1;
    if (nameEnd < text.size() && text.at(nameEnd) == QLatin1Char('=') &&
        QStringView(text).mid(nameEnd + 1).startsWith(quote))
      closing = text.indexOf(quote, nameEnd + 1 + quote.size());
    if (closing >= 0) {
      out += QStringView(text).mid(copied, pos - copied);
      copied = closing + quote.size();
      removed = true;
      pos = text.indexOf(kMarker, copied);
    } else {
      // No value in the expected quotes: copied stays where it was, so this attribute is kept with
      // the next piece.
      pos = text.indexOf(kMarker, nameEnd);
    }
  }
  out += QStringView(text).mid(copied);
  text = out;
  return removed;
}

} // namespace

// With prefix "c-" the text "No. 5 Red" gives "c-no5red". Other characters stay, and different
// texts can give the same name, such as "a b" and "ab".
QString MakeClassName(const QString& text, const QString& prefix) {
  QString name = text.toLower();
  name.remove(QLatin1Char('.'));
  name.remove(QLatin1Char(' '));
  return prefix + name;
}

bool CleanEditorArtefacts(QString& text, bool entityQuoted) {
  const int debugMode = SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("debugmode"), 0);
  if (debugMode >= 4) return false;
  // Level 0 cleans everything, 1 does the same with log entries, 2 leaves the elements, 3 leaves
  // the data attributes, and 4 or more returns before touching the text.
  const bool elements = debugMode == 0 || debugMode == 1 || debugMode == 3;
  const bool attributes = debugMode <= 2;
  bool removed = false;

  if (elements && !entityQuoted) {
    if (debugMode > 0) AppServices().Log(QStringLiteral("cke-data cleaning (Start site.xml)"));
    // The |= operator does not short-circuit, so each removal runs whatever the earlier ones
    // returned.
    removed |= RemoveFirstElement(text, QStringLiteral("<div id=\"cke_pastebin\""), QStringLiteral("div"));
    removed |= RemoveFirstElement(text, QStringLiteral("<span style=\"display: none;"), QStringLiteral("span"));
    static const QString kEditable = QStringLiteral(" class=\"cke_editable");
    for (qsizetype pos = text.indexOf(kEditable); pos >= 0; pos = text.indexOf(kEditable, pos + 1)) {
      const qsizetype gt = text.indexOf(QLatin1Char('>'), pos);
      if (gt < 0) break;
      // Everything from the class attribute up to the tag's closing bracket goes, including
      // attributes written after it; the bracket stays. This does not count towards the result.
      text.remove(pos, gt - pos);
    }
    if (debugMode > 0) AppServices().Log(QStringLiteral("cke-data cleaning (End site.xml)"));
  }

  const QString emptyTarget =
      entityQuoted ? QStringLiteral(" target=&quot;&quot;") : QStringLiteral(" target=\"\"");
  // Runs at levels 2 and 3 as well, and does not count towards the result either.
  text.remove(emptyTarget);

  if (attributes) {
    if (debugMode > 0) AppServices().Log(QStringLiteral("cke-data cleaning (Start parag)"));
    removed |= RemoveDataAttributes(text, entityQuoted);
    if (debugMode > 0) AppServices().Log(QStringLiteral("cke-data cleaning (End parag)"));
  }
  return removed;
}
