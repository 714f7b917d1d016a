/*
 * Turns a list of texts into the lines of a message file and saves it; texts pair with
 * SiteMessageKeys() purely by position.
 */
#include "uzvSiteMessageFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "uzvSiteMessageKeys.h"

QString OneLineMessage(const QString& text) {
  QString s = text;
  // Pairs go first, so that CR LF becomes one blank; the loop below would make two of it.
  s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  for (QChar& c : s)
    if (c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029)) c = u' ';
  return s;
}

QString SiteMessagesFileText(const QStringList& texts) {
  const QStringList& keys = SiteMessageKeys();
  QString out = QStringLiteral("[General]\r\n");
  for (qsizetype i = 0; i < keys.size(); ++i) {
    out += keys.at(i);
    out += u'=';
    // Surplus texts beyond the last key are ignored.
    if (i < texts.size()) out += OneLineMessage(texts.at(i));
    out += QStringLiteral("\r\n");
  }
  return out;
}

bool WriteSiteMessagesFile(const QString& fileName, const QStringList& texts) {
  if (fileName.isEmpty()) return false;
  if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) return false;
  return SaveTextFileUTF8(fileName, SiteMessagesFileText(texts), true);
}
