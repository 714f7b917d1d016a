// The rules of the service objects' editors that need no widget: the site's polls as the poll
// list offers them, and the files of the mailing list's recent contacts.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TXMLTag;

// ---- polls ----

struct TZvPollEntry {
  QString Id, Name;
};
// The polls of the site (the children of "site.iserv.polls"), in document order.
QList<TZvPollEntry> SitePollEntries(const TXMLTag* polls);
// The entry of the poll with that id, the last one when several have it; -1 when none.
int PollEntryIndex(const QList<TZvPollEntry>& entries, const QString& id);

// ---- mailing list ----

// The lines of a recent contacts file ("contacts_add.txt" or "contacts_del.txt"): from the
// mailing-list folder of the design output, else from the data folder's older place; none
// when neither file exists. Empty lines are left out.
QStringList MailingListContacts(const QString& designDir, const QString& dataDir, const QString& fileName);
