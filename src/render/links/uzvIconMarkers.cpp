/*
 * Loads the icon tables from the interface folder and converts between stored icon text and its
 * separate values. Each table is read on first request, under its own lock, and kept per folder,
 * so a changed UIDir() gets an entry of its own. ParseIconFontClass and MakeIconFontClass are the
 * two directions of a class list and share IconSizeClass, while ReadIconMarkers cuts the values
 * out of a whole icon description.
 */
#include <mutex>

#include "uzvIconMarkers.h"

#include <QtCore/QHash>

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"

namespace {

// The lines of a UTF-8 file of the interface folder; none when it is missing or unreadable.
QStringList UILines(const QString& name) {
  const QString file = UIDir() + name;
  try {
    return TextToLines(LoadTextFile(file, TDVEncoding::UTF8));
  } catch (const std::exception& e) {
    // Both tables keep the empty result for their folder, so a file that turns up later is not
    // read while the process runs.
    AppServices().Log(QStringLiteral("Cannot read %1: %2").arg(file, QString::fromLocal8Bit(e.what())));
    return {};
  }
}

} // namespace

const QList<TIcon>& IconFontGlyphs() {
  static QHash<QString, QList<TIcon>> byFolder;
  static std::mutex lock;
  const std::lock_guard hold(lock);
  const QString dir = UIDir();
  auto it = byFolder.find(dir);
  if (it != byFolder.end()) return *it;
  QList<TIcon> icons;
  for (const QString& line : UILines(QStringLiteral("fa-glyphs.txt"))) {
    const qsizetype tab = line.indexOf(u'\t');
    bool ok = false;
    // A line without a tab, or with nothing before it, leaves ok false and is dropped below;
    // "home", tab, "f015" gives 0xF015.
    const uint code = tab > 0 ? line.mid(tab + 1).trimmed().toUInt(&ok, 16) : 0;
    // A QChar holds one UTF-16 unit, so larger code points are left out.
    if (ok && code > 0 && code <= 0xFFFF) icons.append({line.left(tab), QChar(char16_t(code))});
  }
  return *byFolder.insert(dir, icons);
}

QString BareGlyphName(const QString& name) {
  const QLatin1String suffix(kIconAliasSuffix);
  return name.endsWith(suffix) ? name.chopped(suffix.size()) : name;
}

int FindIconFontGlyph(const QString& name) {
  if (name.isEmpty()) return -1;
  const QList<TIcon>& icons = IconFontGlyphs();
  // The first match wins. The name passed in must already be bare, as only the table's side loses
  // its suffix here.
  for (int i = 0; i < icons.size(); ++i)
    if (BareGlyphName(icons[i].Name) == name) return i;
  return -1;
}

const QString& LinkSymbols() {
  static QHash<QString, QString> byFolder;
  static std::mutex lock;
  const std::lock_guard hold(lock);
  const QString dir = UIDir();
  auto it = byFolder.find(dir);
  if (it != byFolder.end()) return *it;
  // Joined without a separator, so that the line breaks of the file do not become symbols.
  return *byFolder.insert(dir, UILines(QStringLiteral("link-symbols.txt")).join(QString()));
}

bool IsLinkSymbol(QChar c) { return LinkSymbols().contains(c); }

QString SymbolSizeText(int digit) {
  if (digit == 1) return QStringLiteral("1.33em");
  if (digit >= 2 && digit <= 5) return QString::number(digit) + QStringLiteral("em");
  return {};
}

QString IconSizeClass(int size) {
  if (size == 1) return QStringLiteral("fa-lg");
  if (size >= 2 && size <= 5) return QStringLiteral("fa-%1x").arg(size);
  return {};
}

QString IconPosClass(int pos) {
  if (pos == 1) return QStringLiteral("pull-left");
  if (pos == 2) return QStringLiteral("pull-right");
  return {};
}

TZvIconFontClass ParseIconFontClass(const QString& list) {
  TZvIconFontClass r;
  if (!list.startsWith(QLatin1String("fa fa-"))) return r;
  // Starts at 1 because size 0 has an empty class, which any list contains. "fa fa-home fa-2x
  // pull-right" gives size 2, position 2 and glyph "home".
  for (int size = 1; size <= 5; ++size)
    if (list.contains(IconSizeClass(size))) {
      r.Size = size;
      break;
    }
  if (list.contains(QLatin1String(" pull-left"))) r.Pos = 1;
  else if (list.contains(QLatin1String(" pull-right"))) r.Pos = 2;
  const QString rest = list.mid(6);
  const qsizetype blank = rest.indexOf(u' ');
  r.Glyph = blank < 0 ? rest : rest.left(blank);
  return r;
}

QString MakeIconFontClass(const QString& glyph, int size, int pos) {
  const QString list = QStringLiteral("fa fa-") + BareGlyphName(glyph) + u' ' + IconSizeClass(size) + u' ' + IconPosClass(pos);
  return list.trimmed();
}

QString MarkerValue(const QString& spec, const QString& name) {
  return TextBetween(spec, u'<' + name + u'>', QStringLiteral("</") + name + u'>');
}

TZvIconMarkers ReadIconMarkers(const QString& spec) {
  TZvIconMarkers r;
  // The opening text includes "color:", so MarkerValue cannot build it.
  r.Color = TextBetween(spec, QStringLiteral("<ZVTI-STYLE>color:"), QStringLiteral("</ZVTI-STYLE>"));
  r.Symbol = MarkerValue(spec, QStringLiteral("ZVTI-SYMBOL"));
  r.IconFont = MarkerValue(spec, QStringLiteral("ZVTI-ICOFONT"));
  r.IconFile = MarkerValue(spec, QStringLiteral("ZVTI-ICOFILE"));
  r.IconClass = MarkerValue(spec, QStringLiteral("ZVTI-ICOCLASS"));
  return r;
}
