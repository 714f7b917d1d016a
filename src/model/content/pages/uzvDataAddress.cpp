/*
 * Turns an address that begins with the data marker, in any letter case, into an encoded file
 * address below the data folder.
 */
#include "uzvDataAddress.h"

#include <QtCore/QUrl>

#include "uzvFolders.h"

QString MapDataAddress(const QString& address) {
  const QString marker = QString::fromLatin1(kZvDataScheme);
  if (!address.startsWith(marker, Qt::CaseInsensitive)) return address;
  QString rest = address.mid(marker.size());
  while (rest.startsWith(u'/')) rest.remove(0, 1);
  // The data folder's own files only: no way up out of it.
  if (rest.split(u'/').contains(QStringLiteral(".."))) return QString();
  QString url = QUrl::fromLocalFile(ProgramDataDir() + rest).toString(QUrl::FullyEncoded);
  // An empty rest means the data folder itself; like "gallery/" it keeps a closing slash.
  if (rest.isEmpty() || rest.endsWith(u'/')) {
    if (!url.endsWith(u'/')) url += u'/';
  }
  return url;
}
