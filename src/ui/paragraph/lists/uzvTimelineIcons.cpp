/*
 * Supplies the icon tables and icon font of timeline events and converts the event's link between
 * anchor and editor description. The date icons are built in, while the bubble icons are parsed
 * from a text file; that list and the font family are cached under their file path, so a changed
 * folder leads to a new load. Failed loads are cached as empty results as well. The link functions
 * work by substring search and keep "ta-center" out of the description, adding it again when the
 * anchor is written.
 */
#include "uzvTimelineIcons.h"

#include <QtCore/QHash>
#include <QtGui/QFontDatabase>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvAnchorMarkup.h"

using namespace ZvAnchorMarkup;

namespace {

// A result of 0 means either the first entry or no match, and it also comes back for an empty
// table, so it does not prove that an entry exists.
int IndexOfName(const QList<TIcon>& table, const QString& name) {
  for (int i = 0; i < table.size(); ++i)
    if (table.at(i).Name == name) return i;
  return 0;
}

} // namespace

const QList<TIcon>& DateIconTable() {
  static const QList<TIcon> table = {
      {QStringLiteral("calendar"), QChar(0xF073)},     {QStringLiteral("calendar-o"), QChar(0xF133)},
      {QStringLiteral("bell"), QChar(0xF0F3)},         {QStringLiteral("bell-o"), QChar(0xF0A2)},
      {QStringLiteral("clock-o"), QChar(0xF017)},      {QStringLiteral("history"), QChar(0xF1DA)},
      {QStringLiteral("toggle-off"), QChar(0xF204)},   {QStringLiteral("toggle-on"), QChar(0xF205)},
      {QStringLiteral("thumbs-o-down"), QChar(0xF088)}, {QStringLiteral("thumbs-down"), QChar(0xF165)},
      {QStringLiteral("thumbs-o-up"), QChar(0xF087)},  {QStringLiteral("thumbs-up"), QChar(0xF164)},
      {QStringLiteral("frown-o"), QChar(0xF119)},      {QStringLiteral("meh-o"), QChar(0xF11A)},
      {QStringLiteral("smile-o"), QChar(0xF118)},
  };
  return table;
}

const QList<TIcon>& BubbleIconTable() {
  static QHash<QString, QList<TIcon>> byFolder;
  const QString file = UIDir() + QStringLiteral("fa-bubble-icons.txt");
  auto it = byFolder.find(file);
  if (it != byFolder.end()) return *it;
  QList<TIcon> icons;
  try {
    for (const QString& line : TextToLines(LoadTextFile(file, TDVEncoding::UTF8))) {
      // A line is a name, a tab and a hexadecimal code: "bell", tab, "f0f3" becomes the icon
      // "bell" with character 0xF0F3. Without a tab, or with nothing before it, ok stays false and
      // the line is skipped.
      const qsizetype tab = line.indexOf(u'\t');
      bool ok = false;
      const uint code = tab > 0 ? line.mid(tab + 1).trimmed().toUInt(&ok, 16) : 0;
      // The upper limit is there because a QChar holds one 16-bit unit; a larger code would be cut
      // to another character.
      if (ok && code > 0 && code <= 0xFFFF) icons.append({line.left(tab), QChar(char16_t(code))});
    }
  } catch (const std::exception& e) {
    AppServices().Log(QStringLiteral("Cannot read %1: %2").arg(file, QString::fromLocal8Bit(e.what())));
  }
  // Reached after a read error too: the empty list is stored, so the file is not tried or logged
  // again for this path.
  return *byFolder.insert(file, icons);
}

int GetDateIconIndexFromName(const QString& name) { return IndexOfName(DateIconTable(), name); }
int GetBubbleIconIndexFromName(const QString& name) { return IndexOfName(BubbleIconTable(), name); }

QString TimelineIconFontFile() {
  return TemplatesDir() + QStringLiteral("scripts/bootstrap/fonts/fontawesome-webfont.ttf");
}

QString TimelineIconFontFamily() {
  static QHash<QString, QString> byFile;
  const QString file = TimelineIconFontFile();
  auto it = byFile.find(file);
  if (it != byFile.end()) return *it;
  // Qt returns -1 when the font cannot be loaded. The empty family is then cached, and later calls
  // do not try again.
  const int id = QFontDatabase::addApplicationFont(file);
  const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  return *byFile.insert(file, families.isEmpty() ? QString() : families.first());
}

// For <a href="x" class="btn ta-center"><i class='fa fa-bell'>&#8203;</i>Go</a> the text is "Go",
// the classes "btn" and the icon "fa fa-bell".
QString TimelineLinkSpec(const QString& anchor) {
  if (anchor.isEmpty())
    return Marker("ZVLK-TEXT", ZvTr("More...")) + Marker("ZVLK-BTN", QStringLiteral("btn"));
  const qsizetype open = anchor.indexOf(u'>');
  const qsizetype close = open < 0 ? -1 : anchor.indexOf(QLatin1String("</a>"), open + 1);
  QString text = close < 0 ? QString() : anchor.mid(open + 1, close - open - 1);
  const qsizetype iconAt = text.indexOf(QLatin1String("<i"));
  const qsizetype iconEnd = iconAt < 0 ? -1 : text.indexOf(QLatin1String("</i>"), iconAt);
  // Without a closing "</i>" the text is left as it is. The icon classes are read below from the
  // whole anchor, so this removal does not lose them.
  if (iconEnd >= 0) text.remove(iconAt, iconEnd + 4 - iconAt);
  const QString classOpen = QStringLiteral(" class=\"");
  const qsizetype classAt = anchor.indexOf(classOpen);
  // The search starts behind the opening of the class attribute, so a "ta-center" earlier in the
  // anchor does not count.
  const bool centered = classAt >= 0 && anchor.indexOf(QLatin1String("ta-center\""), classAt + classOpen.size()) >= 0;
  const QString classes = centered ? Between(anchor, classOpen, QStringLiteral("ta-center\"")) : Attr(anchor, "class");
  QString icon = Between(anchor, QStringLiteral("<i class='"), QStringLiteral("'"));
  if (icon.isEmpty()) icon = Between(anchor, QStringLiteral("<i class=\""), QStringLiteral("\""));
  // Only the double-quoted spacing mark counts here: the link editor writes single quotes, so
  // its icons come back without the spacing, as events have always kept them.
  const bool spaced = anchor.contains(QLatin1String(" style=\"margin-right:8px\">&#8203;"));
  return Marker("ZVLK-TEXT", text) + Marker("ZVLK-HREF", Attr(anchor, "href")) +
         Marker("ZVLK-BTN", classes.trimmed()) + Marker("ZVLK-TITLE", Attr(anchor, "title")) +
         Marker("ZVLK-REL", Attr(anchor, "rel")) +
         Marker("ZVLK-ICOSTYLE", spaced ? QStringLiteral("margin-right:8px") : QString()) +
         Marker("ZVTI-ICOFONT", icon) + Marker("ZVLK-TARGET", Attr(anchor, "target"));
}

// Unlike the price plan's anchor, title stands before rel here and an empty content still yields
// an anchor.
QString TimelineLinkAnchor(QString href, const QString& classText, const QString& rel, const QString& title,
                           const QString& target, const QString& content) {
  // A plain substring test: any class text containing "disabled" gives up its address.
  if (classText.contains(QLatin1String("disabled"))) href = QStringLiteral("javascript:;");
  const QString cls = classText.isEmpty() ? QStringLiteral("ta-center") : classText + QStringLiteral(" ta-center");
  QString a = QStringLiteral("<a") + Quoted("href", href) + Quoted("class", cls);
  if (!title.isEmpty()) a += Quoted("title", title);
  if (!rel.isEmpty()) a += Quoted("rel", rel);
  if (!target.isEmpty()) a += Quoted("target", target);
  return a + u'>' + content + QStringLiteral("</a>");
}
