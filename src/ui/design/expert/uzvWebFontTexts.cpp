/*
 * Turns text lines into the entries of a font list, and pasted @font-face CSS into a checked
 * family name or a compact single line. The functions work on strings alone and keep nothing
 * between calls that affects a result. FontFamilyItems classifies lines and packages through
 * ItemOf, which shares the reading of quoted families with CatalogueFontName. CheckFontCss looks
 * for the family only after CleanFontCss has run, while RewriteFontCss strips comments itself and
 * so also takes text that was not cleaned.
 */
#include "uzvWebFontTexts.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

#include "sDVGettext.h"

namespace {

const QString kZip = QStringLiteral(".zip");

// The family between the first "'" and the next "',"; empty when the value has none.
QString QuotedFamily(const QString& value) {
  const qsizetype open = value.indexOf(u'\'');
  if (open < 0) return QString();
  const qsizetype close = value.indexOf(QStringLiteral("',"), open + 1);
  return close < 0 ? QString() : value.mid(open + 1, close - open - 1);
}

TZvFontItem ItemOf(const QString& line) {
  TZvFontItem item;
  const qsizetype eq = line.indexOf(u'=');
  // The caption ends at the first "=" and the value starts after the last one; without "=" the
  // line is the value.
  item.Value = eq < 0 ? line : line.mid(line.lastIndexOf(u'=') + 1);
  // The kind comes from the value, not the whole line, so "My font=Lato.zip" is a package
  // captioned "My font". The star is tested before the extension and wins.
  if (item.Value.startsWith(u'*')) item.Kind = TZvFontItemKind::Catalogue;
  else if (item.Value.endsWith(kZip, Qt::CaseInsensitive)) item.Kind = TZvFontItemKind::Package;
  else item.Kind = TZvFontItemKind::Local;
  if (eq >= 0) {
    item.Caption = line.left(eq);
  } else if (item.Kind == TZvFontItemKind::Package) {
    item.Caption = line.chopped(kZip.size());
  } else {
    item.Caption = QuotedFamily(line);
    // Without a quoted family followed by a comma the text itself is shown: "*Lobster" gives
    // "Lobster".
    if (item.Caption.isEmpty()) item.Caption = item.Kind == TZvFontItemKind::Catalogue ? line.mid(1) : line;
  }
  return item;
}

// The text without its comments ("/*" to the next "*/"; an open comment runs to the end).
QString WithoutComments(QString text) {
  for (qsizetype start = text.indexOf(QStringLiteral("/*")); start >= 0; start = text.indexOf(QStringLiteral("/*"), start)) {
    const qsizetype end = text.indexOf(QStringLiteral("*/"), start + 2);
    text.remove(start, end < 0 ? text.size() - start : end + 2 - start);
  }
  return text;
}

// The text between from and the next ";" (or the end of the block when no ";" follows).
QString DeclarationAfter(const QString& block, qsizetype from) {
  // A length of -1 makes mid() take the rest, which covers a last declaration without ";".
  const qsizetype semicolon = block.indexOf(u';', from);
  return block.mid(from, semicolon < 0 ? -1 : semicolon - from);
}

} // namespace

QList<TZvFontItem> FontFamilyItems(const QStringList& lines, const QStringList& packages) {
  QList<TZvFontItem> items;
  for (const QString& line : lines) {
    if (line.trimmed().isEmpty()) continue;
    items.append(ItemOf(line.trimmed()));
    // The size is 1 only right after the first line that was kept. Lines "", "A", "B" with package
    // "P.zip" give A, P, B.
    if (items.size() == 1)
      for (const QString& package : packages) items.append(ItemOf(package));
  }
  if (items.isEmpty())
    for (const QString& package : packages) items.append(ItemOf(package));
  return items;
}

QString CatalogueFontName(const QString& value) {
  QString family = QuotedFamily(value);
  if (family.isEmpty()) {
    // Covers values without "',": "*Lobster,cursive" gives "Lobster" and "*'Open Sans'" gives
    // "Open Sans".
    family = value.mid(value.startsWith(u'*') ? 1 : 0).section(u',', 0, 0);
    family.remove(u'\'').remove(u'"');
  }
  return family.trimmed();
}

QString WebFontRegistration(const QString& name, const QString& weight, const QString& style) {
  QString result = name;
  bool isNumber = false;
  // Only the success flag matters; the weight is appended as text, and one such as "bold" adds
  // nothing.
  weight.toInt(&isNumber);
  if (isNumber) result += u':' + weight;
  if (style == QLatin1String("italic")) result += isNumber ? QStringLiteral("italic") : QStringLiteral(":italic");
  return result;
}

QString CleanFontCss(const QString& text) {
  QString css = text;
  // CR LF must go first, or its CR would become a second line break.
  css.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  css = WithoutComments(css);
  // The replacement does not rescan its own output, so four breaks in a row become two.
  css.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
  if (css.startsWith(u'\n')) css.remove(0, 1);
  return css;
}

TZvFontCssCheck CheckFontCss(const QString& text) {
  TZvFontCssCheck check;
  check.Css = CleanFontCss(text);
  QString bare = check.Css.trimmed();
  bare.remove(u'\t').remove(u'\n');
  if (bare.isEmpty()) {
    // The clipboard sentence without its first "Windows".
    QString status = ZvTr("The Windows clipboard is empty.");
    status.replace(status.indexOf(QStringLiteral("Windows")), 7, QString());
    const qsizetype doubled = status.indexOf(QStringLiteral("  "));
    if (doubled >= 0) status.remove(doubled, 1);
    check.Status = status + u' ';
    return check;
  }
  const QString invalid = ZvTr("CSS font code is invalid or incomplete");
  // Searching a lower-case copy finds "@Font-Face" too, while check.Css keeps its own case.
  const QString lower = check.Css.toLower();
  const qsizetype face = lower.indexOf(QStringLiteral("@font-face"));
  // A failed search passes -1 on, so a missing at-rule, "{" or "}" ends in the same empty block
  // and status.
  const qsizetype open = face < 0 ? -1 : lower.indexOf(u'{', face);
  const qsizetype close = open < 0 ? -1 : lower.indexOf(u'}', open);
  const QString block = close < 0 ? QString() : lower.mid(open + 1, close - open - 1);
  if (block.trimmed().isEmpty()) {
    check.Status = invalid;
    return check;
  }
  QString family;
  qsizetype at = block.indexOf(QStringLiteral("font-family:"));
  if (at >= 0) {
    family = DeclarationAfter(block, at + 12);
  } else if ((at = block.indexOf(QStringLiteral("font-family"))) >= 0) {
    // Handles blanks before the colon: from "font-family : lato" this takes " : lato", then drops
    // the colon.
    family = DeclarationAfter(block, at + 11);
    const qsizetype colon = family.indexOf(u':');
    if (colon >= 0) family.remove(colon, 1);
  }
  family.remove(u'\'').remove(u'"');
  family = family.trimmed();
  if (family.isEmpty()) {
    check.Status = ZvTr("CSS font-family name is missing");
    return check;
  }
  family[0] = family[0].toUpper();
  check.Family = family;
  return check;
}

QString RewriteFontCss(const QString& css, const QString& prefix) {
  QString text = WithoutComments(css);
  // Line breaks become blanks: a break may be the only separator between two values.
  text.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
  while (text.contains(QStringLiteral("  "))) text.replace(QStringLiteral("  "), QStringLiteral(" "));
  // Runs of blanks are already single here, so one replacement for each pair is enough.
  text.replace(QStringLiteral(": "), QStringLiteral(":"));
  text.replace(QStringLiteral(" {"), QStringLiteral("{"))
      .replace(QStringLiteral("{ "), QStringLiteral("{"))
      .replace(QStringLiteral(", "), QStringLiteral(","))
      .replace(QStringLiteral("; "), QStringLiteral(";"));
  static const QRegularExpression url(QStringLiteral("url\\(\\s*(['\"]?)([^'\")]*)\\1\\s*\\)"),
                                      QRegularExpression::CaseInsensitiveOption);
  QString result;
  qsizetype last = 0;
  for (auto it = url.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString reference = m.captured(2).trimmed();
    // last stays where it was, so the data: address is copied unchanged with the next piece of
    // text.
    if (reference.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) continue;
    // With no slash the result is -1 and mid(0) keeps the whole name. With the default prefix
    // url('../a/b.woff') becomes url('../_fonts/b.woff').
    const qsizetype slash = std::max(reference.lastIndexOf(u'/'), reference.lastIndexOf(u'\\'));
    const QString quote = m.captured(1);
    result += text.mid(last, m.capturedStart() - last) + QStringLiteral("url(") + quote + prefix +
              reference.mid(slash + 1) + quote + u')';
    last = m.capturedEnd();
  }
  result += text.mid(last);
  return result.trimmed();
}
