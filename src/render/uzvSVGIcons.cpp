/*
 * Looks an icon up by name in a cache shared by the threads and, on a miss, maps the name to a
 * file name, reads the file and trims it. The mutex stays held during the read, so two threads
 * cannot load the same icon at once. A failed read is cached as an empty string: the name stays
 * unknown until the cache is cleared, though each request for it is logged again.
 */
#include "uzvSVGIcons.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QMutex>

#include "uzvAppServices.h"
#include "uzvFolders.h"

namespace {

// Names of the program that are not the collection's own.
const QHash<QString, QString>& Aliases() {
  static const QHash<QString, QString> aliases = {
      {QStringLiteral("ai-agent-line"), QStringLiteral("robot-outline")},
      {QStringLiteral("ai-agent-fill"), QStringLiteral("robot")},
      // The message-box icons.
      {QStringLiteral("alertSuccess"), QStringLiteral("check-circle")},
      {QStringLiteral("alertWarning"), QStringLiteral("alert")},
      {QStringLiteral("alertError"), QStringLiteral("alert-circle")},
      // The topic picker's articles and priced albums.
      {QStringLiteral("article"), QStringLiteral("post-outline")},
      {QStringLiteral("collection"), QStringLiteral("view-gallery-outline")},
  };
  return aliases;
}

QMutex gMutex;
QHash<QString, QString> gCache;

QString ReadIcon(const QString& name) {
  // The check below runs on the mapped name, so the target of an alias may hold only letters,
  // digits and hyphens too.
  const QString file = Aliases().value(name, name);
  // Plain names only: an icon name never leads outside the collection.
  for (QChar c : file)
    if (!(c.isLetterOrNumber() || c == QLatin1Char('-'))) return QString();
  QFile f(ProgramDataDir() + QStringLiteral("icons/mdi/") + file + QStringLiteral(".svg"));
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll()).trimmed();
}

} // namespace

QString GetSVGIconAsText(const QString& name, bool singleQuotes) {
  QString svg;
  {
    QMutexLocker lock(&gMutex);
    auto it = gCache.constFind(name);
    if (it == gCache.constEnd()) it = gCache.insert(name, ReadIcon(name));
    svg = *it;
  }
  if (svg.isEmpty()) {
    AppServices().Log(QStringLiteral("Unknown icon \"%1\"").arg(name));
    return svg;
  }
  // Changes this call's own string; the cached source keeps its double quotes.
  if (singleQuotes) svg.replace(QLatin1Char('"'), QLatin1Char('\''));
  return svg;
}

void ClearSVGIconCache() {
  QMutexLocker lock(&gMutex);
  gCache.clear();
}
