// The site's users, contacts and stock status names.
//
// Users are the accounts that may open password-protected pages: "useraccounts.ini" of the
// data folder, one line "name=encoded password" per user (the password under the field
// key of CypherSettings()). In memory FUsers holds "name=password" with the password as
// the user list keeps it (the site field list's escapes). The file is written as UTF-8
// with a byte-order mark and read as UTF-8 when it is valid UTF-8, else as Windows-1252
// (older files). A file written by an older version may hold "{EQUSEP}" for "=" inside the
// encoded password. A password this program cannot decipher is written back as it was
// stored for as long as it is not changed.
//
// Contacts are the site owner's address book: "contacts.xml" of the data folder, one
// `contact` element with `name` and `email` per contact under `contacts`, in the order of
// their addition, written as UTF-8 with a byte-order mark.
//
// A users or contacts file that cannot be read is reported once and never saved over.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

class TXMLTag;
class TZvSite;

class TZvSiteContacts {
public:
  // (Re)loads FUsers from the users file; clears FUsersModified.
  void LoadUsers();
  // Writes the users file when FUsersModified (deletes it when no user is left); raises
  // EDVFileError when it cannot be written.
  void SaveUSers();

  // Loads the contacts document once (an empty one when there is no file).
  void LoadContacts();
  // The `contact` element whose `email` equals sEmail without regard to letter case, or
  // nullptr.
  TXMLTag* FindContact(const QString& sEmail);
  // The first contact (bContinue false) or the next one, or nullptr. The position is one
  // for the whole program: past the last contact it restarts at the first position and
  // gives nullptr once.
  TXMLTag* GetNextContact(bool bContinue);
  // Adds a contact at the end, replacing any contact of the same address.
  void ImportContact(const QString& sName, const QString& sEmail);
  // Removes the contact of that address; nothing (not even the modified mark) when none.
  void RemoveContact(const QString& sEmail);
  // Writes the contacts file when FContactsModified; raises EDVFileError when it cannot be
  // written.
  void SaveContacts();

  // The shop scripts' identifier and the page label (in the site language being
  // generated) of a stock status's internal name; empty for an unknown name. Names are
  // compared exactly.
  QString GetStockStatusIDFromInternalName(const QString& stockstatus) const;
  QString GetStockStatusLabelFromInternalName(const QString& stockstatus) const;

private:
  TZvSite& Site();
  const TZvSite& Site() const;
  // Per user name, the password as read and the stored text it came from, for the
  // passwords that could not be deciphered.
  QHash<QString, QPair<QString, QString>> FUsersUndecoded;
};
