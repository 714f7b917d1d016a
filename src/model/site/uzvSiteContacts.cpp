/*
 * Loads and saves two companion files of a site's data folder, the user accounts and the contacts,
 * and looks stock statuses up in a fixed table. The lists, the contacts document and the modified
 * marks live in the TZvSite object that has this class as a base; the class itself keeps only the
 * passwords that could not be deciphered. LoadUsers has to run before SaveUSers, which writes what
 * it finds in FUsers, while the contact lookups and changes load their document on first use. Both
 * save methods do nothing without their modified mark and leave a file listed in FUnreadableFiles
 * alone.
 */
#include "uzvSiteContacts.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStringDecoder>

#include "sDVAnsi.h"
#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvSite.h"

namespace {

// The position of GetNextContact, shared by every site of the program.
int gContactPosition = -1;

QString UsersFileName(const TZvSite& site) { return site.DirData() + QStringLiteral("useraccounts.ini"); }
QString ContactsFileName(const TZvSite& site) { return site.DirData() + QStringLiteral("contacts.xml"); }

// UTF-8 when the bytes are (a byte-order mark is dropped), else Windows-1252.
QString DecodeUsersFile(QByteArray bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  // The decoder converts lazily, when its result becomes a QString. The explicit type forces that
  // here, so hasError() below speaks of these bytes; with Stateless, a sequence cut off at the end
  // counts as an error too.
  const QString text = utf8(bytes);
  return utf8.hasError() ? AnsiToUnicode(bytes) : text;
}

struct TStockStatus {
  const char* Name;
  const char* Id;
  const char* Label;
};
const TStockStatus kStockStatuses[] = {
    {"instock", "STS_OK", "Stock status: In stock"},
    {"limited", "STS_LTD", "Stock status: Limited quantity"},
    {"7days", "STS_OUT_1", "Stock status: 7 days"},
    {"7to15days", "STS_OUT_2", "Stock status: 7 to 15 days"},
    {"15daysmore", "STS_OUT_3", "Stock status: 15 days or more"},
    {"unknowndelay", "STS_OUT_4", "Stock status: Unknown delay"},
    {"outofstock", "STS_OUT_DEF", "Stock status: Out of stock"},
};

// Letter case counts: "instock" gives the STS_OK row, "InStock" gives nullptr.
const TStockStatus* FindStockStatus(const QString& name) {
  for (const TStockStatus& s : kStockStatuses)
    if (name == QLatin1String(s.Name)) return &s;
  return nullptr;
}

} // namespace

TZvSite& TZvSiteContacts::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteContacts::Site() const { return static_cast<const TZvSite&>(*this); }

// --- users ---

void TZvSiteContacts::LoadUsers() {
  TZvSite& site = Site();
  site.FUsers.clear();
  site.FUsersModified = false;
  FUsersUndecoded.clear();
  const QString fileName = UsersFileName(site);
  // Set before the file is looked for, so a missing or unreadable file also counts as loaded, with
  // an empty list.
  site.FUsersLoaded = true;
  if (!QFileInfo::exists(fileName)) return;
  QByteArray bytes;
  try {
    bytes = LoadFileBytes(fileName);
  } catch (const EDVFileError& e) {
    ReportUnreadableCompanionFile(site, fileName, e.Message());
    return;
  }
  const quint16 key = CypherSettings().FieldPasswordKey;
  // One user per line; a name may hold blanks or commas.
  for (const QString& rawLine : DecodeUsersFile(bytes).split(QLatin1Char('\n'))) {
    QString line = rawLine;
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.trimmed().isEmpty()) continue;
    // The first "=" ends the name, so the encoded password may hold more of them: "anna=ab=cd"
    // gives the name "anna" and the stored text "ab=cd".
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) {
      site.FUsers.append(line);
      continue;
    }
    const QString name = line.left(eq);
    const QString stored = line.mid(eq + 1);
    QString encoded = stored;
    encoded.replace(QStringLiteral("{EQUSEP}"), QStringLiteral("="));
    const QString value = DecodeFieldText(encoded, key);
    // An "x" followed by more text is tried as DES text, and an empty result counts as not
    // deciphered. The value and the stored text, still with its {EQUSEP}, are kept together so
    // that SaveUSers can tell an untouched password from a changed one.
    if (encoded.size() > 1 && encoded.startsWith(QLatin1Char('x')) &&
        DecryptTextDES(encoded.mid(1), QString::number(key), false, true).isEmpty())
      FUsersUndecoded.insert(name, {value, stored});
    site.FUsers.append(name + QLatin1Char('=') + value);
  }
}

void TZvSiteContacts::SaveUSers() {
  TZvSite& site = Site();
  if (!site.FUsersModified) return;
  const QString fileName = UsersFileName(site);
  if (site.FUnreadableFiles.contains(fileName)) {
    AppServices().Log(QStringLiteral("Not saved over the unreadable %1").arg(fileName));
    return;
  }
  const quint16 key = CypherSettings().FieldPasswordKey;
  QString text;
  for (const QString& entry : site.FUsers) {
    const qsizetype eq = entry.indexOf(QLatin1Char('='));
    if (eq < 0) {
      text += entry + QStringLiteral("\r\n");
      continue;
    }
    const QString name = entry.left(eq);
    const QString value = entry.mid(eq + 1);
    // The kept text is used only while the value still equals the one LoadUsers produced; a
    // changed password is encoded afresh. Encoding an undeciphered value again would lose the
    // stored text.
    const auto kept = FUsersUndecoded.constFind(name);
    const QString stored =
        kept != FUsersUndecoded.constEnd() && kept->first == value ? kept->second : EncodeFieldText(value, key);
    text += name + QLatin1Char('=') + stored + QStringLiteral("\r\n");
  }
  if (text.isEmpty()) {
    if (QFileInfo::exists(fileName) && !QFile::remove(fileName))
      throw EDVFileError(QStringLiteral("The file \"%1\" could not be deleted.").arg(fileName));
  } else {
    // The users' passwords: the file is readable by its owner only (UTF-8 with a byte-order
    // mark, replaced whole).
    QSaveFile out(fileName);
    const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
    const bool opened = out.open(QIODevice::WriteOnly);
    // open() creates a temporary file, so the permissions can be set only after it, and they are
    // set before the passwords are written. The old file is replaced at commit(); after a failure
    // it stays, and so does FUsersModified, for another attempt.
    if (opened) out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!opened || out.write(bytes) != bytes.size() || !out.commit())
      throw EDVFileError(QStringLiteral("The file \"%1\" could not be written.").arg(fileName));
  }
  site.FUsersModified = false;
}

// --- contacts ---

void TZvSiteContacts::LoadContacts() {
  TZvSite& site = Site();
  // Loaded once. Each normal return leaves a document behind, which is why the other methods use
  // FxmlContacts without a null check.
  if (site.FxmlContacts) return;
  site.FContactsModified = false;
  const QString fileName = ContactsFileName(site);
  if (!QFileInfo::exists(fileName)) {
    site.FxmlContacts = std::make_unique<TXMLParser>();
    return;
  }
  // A contacts document holds one `contacts` element, or nothing yet.
  const auto isContacts = [](const TXMLParser& doc) {
    return doc.Count() == 0 ||
           (doc.Count() == 1 && doc.Child(0)->Name().compare(QLatin1String("contacts"), Qt::CaseInsensitive) == 0);
  };
  try {
    auto doc = std::make_unique<TXMLParser>(fileName, false);
    // Thrown inside the try so that a well-formed file of another kind takes the same recovery
    // path as a damaged one.
    if (!isContacts(*doc)) throw EXMLError(QStringLiteral("The file \"%1\" is not a contacts list").arg(fileName));
    site.FxmlContacts = std::move(doc);
  } catch (const EXMLError& e) {
    // What could be read is kept in memory when it is the start of a contacts list; anything
    // else gives an empty list. The damaged file stays as it is and is never saved over.
    auto partial = std::make_unique<TXMLParser>();
    try {
      partial->Parse(LoadTextFileAuto(fileName));
    } catch (const EDVFileError&) {
    }
    site.FxmlContacts = isContacts(*partial) ? std::move(partial) : std::make_unique<TXMLParser>();
    ReportUnreadableCompanionFile(site, fileName, e.Message());
  }
}

TXMLTag* TZvSiteContacts::FindContact(const QString& sEmail) {
  LoadContacts();
  TXMLTag* contacts = Site().FxmlContacts->FindTag(QStringLiteral("contacts"), true);
  for (TXMLTag* c : contacts->Children())
    if (c->Name().compare(QLatin1String("contact"), Qt::CaseInsensitive) == 0 &&
        c->ReadString(QStringLiteral("email")).compare(sEmail, Qt::CaseInsensitive) == 0)
      return c;
  return nullptr;
}

// A loop starts with false and goes on with true until nullptr. With two contacts the position
// goes 0, 1, then 2, which is past the end, so it is set to 0 and nullptr is returned. The list is
// collected anew at each call, so contacts added or removed during a loop can shift what the
// position means.
TXMLTag* TZvSiteContacts::GetNextContact(bool bContinue) {
  LoadContacts();
  const TXMLTags list = Site().FxmlContacts->FindTag(QStringLiteral("contacts"), true)->FindTags(QStringLiteral("contact"));
  if (!bContinue) {
    gContactPosition = list.isEmpty() ? -1 : 0;
    return list.isEmpty() ? nullptr : list.first();
  }
  ++gContactPosition;
  if (gContactPosition >= list.size()) {
    gContactPosition = 0;
    return nullptr;
  }
  return list.at(gContactPosition);
}

void TZvSiteContacts::ImportContact(const QString& sName, const QString& sEmail) {
  // Also loads the document, which the next line needs. A contact that is replaced moves to the
  // end of the list.
  RemoveContact(sEmail);
  TXMLTag* contact = Site().FxmlContacts->FindTag(QStringLiteral("contacts"), true)->AddChild(QStringLiteral("contact"));
  contact->AddChild(QStringLiteral("name"), sName);
  contact->AddChild(QStringLiteral("email"), sEmail);
  Site().FContactsModified = true;
  Site().SetModified(true);
}

void TZvSiteContacts::RemoveContact(const QString& sEmail) {
  LoadContacts();
  TXMLTag* contact = FindContact(sEmail);
  if (!contact) return;
  // Pointers to this element from FindContact or GetNextContact are invalid from here on.
  delete contact;
  Site().FContactsModified = true;
  Site().SetModified(true);
}

void TZvSiteContacts::SaveContacts() {
  TZvSite& site = Site();
  if (!site.FContactsModified) return;
  const QString fileName = ContactsFileName(site);
  if (site.FUnreadableFiles.contains(fileName)) {
    AppServices().Log(QStringLiteral("Not saved over the unreadable %1").arg(fileName));
    return;
  }
  // Removing the last contact still leaves a document, so the file is written without contacts; it
  // is deleted only when there is no document at all.
  if (site.FxmlContacts) {
    if (!SaveTextFileUTF8(fileName, site.FxmlContacts->Generate(), true))
      throw EDVFileError(QStringLiteral("The file \"%1\" could not be written.").arg(fileName));
  } else if (QFileInfo::exists(fileName) && !QFile::remove(fileName)) {
    throw EDVFileError(QStringLiteral("The file \"%1\" could not be deleted.").arg(fileName));
  }
  site.FContactsModified = false;
}

// --- stock statuses ---

QString TZvSiteContacts::GetStockStatusIDFromInternalName(const QString& stockstatus) const {
  const TStockStatus* s = FindStockStatus(stockstatus);
  return s ? QString::fromLatin1(s->Id) : QString();
}

QString TZvSiteContacts::GetStockStatusLabelFromInternalName(const QString& stockstatus) const {
  const TStockStatus* s = FindStockStatus(stockstatus);
  return s ? Site()._LC(QString::fromLatin1(s->Label)) : QString();
}
