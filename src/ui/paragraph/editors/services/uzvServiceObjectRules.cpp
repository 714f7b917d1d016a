/*
 * Reads the site's polls and the recent contacts into plain lists, answering missing input with an
 * empty list.
 */
#include "uzvServiceObjectRules.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include "sDVFiles.h"
#include "sDVXML.h"

QList<TZvPollEntry> SitePollEntries(const TXMLTag* polls) {
  QList<TZvPollEntry> entries;
  if (!polls) return entries;
  for (const TXMLTag* poll : polls->Children())
    entries << TZvPollEntry{poll->GetAttr(QStringLiteral("id")), poll->ReadString(QStringLiteral("name"))};
  return entries;
}

int PollEntryIndex(const QList<TZvPollEntry>& entries, const QString& id) {
  int found = -1;
  // The loop runs on after a match so that the last one wins: with ids "a", "b", "a", looking up
  // "a" gives 2.
  for (int i = 0; i < entries.size(); ++i)
    if (entries[i].Id == id) found = i;
  return found;
}

QStringList MailingListContacts(const QString& designDir, const QString& dataDir, const QString& fileName) {
  QString file;
  const QStringList candidates{designDir + QStringLiteral("/_iserv/mailinglist/") + fileName,
                               dataDir + QStringLiteral("/_iserv/blog/") + fileName};
  // The first existing file wins, even an empty one; the two are not merged.
  for (const QString& candidate : candidates)
    if (file.isEmpty() && QFileInfo(candidate).isFile()) file = candidate;
  if (file.isEmpty()) return {};
  // "\r\n" stands first so that it counts as one break.
  QStringList lines = LoadTextFileAuto(file).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  lines.removeAll(QString());
  return lines;
}
