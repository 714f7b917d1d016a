// The text forms of the site's contacts: the lines of an import file, the lines of an export
// (and of the clipboard copy), and the HTML body of the notification e-mail.
//
// An import file is read with the encoding of its byte-order mark, else as UTF-8 when it is
// well-formed UTF-8, else as Windows-1252. A line is either an address alone or a name in
// double quotes followed by the address in angle brackets, the form the export writes.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

struct TZvContactLine {
  QString Name;
  QString Email;
};

// The address check of the contact commands and of the notification parameters:
// "^([_a-z0-9-]+)(\.[_a-z0-9-]+)*@([a-z0-9-]+)(\.[a-z0-9-]+)*(\.[a-z]{2,20})$", case-sensitive
// (so callers lower-case what the user typed first).
bool IsContactEmailAddress(const QString& address);

// One line of an import file as a contact; false when the line is skipped (5 characters or
// less, or an address that fails the check or is longer than 254 characters). The address
// comes out in lower case; without a quoted name the name is the address's part before its
// "@". Inside the quoted name a backslash escapes a double quote or a backslash.
bool ParseContactLine(const QString& line, TZvContactLine& contact);

// The text of an import file (see the file comment).
QString DecodeContactsFile(const QByteArray& bytes);

// What an import file may hold: its size in bytes and the length of one line in characters.
inline constexpr qint64 kContactsMaxFileBytes = qint64(16) << 20;
inline constexpr qsizetype kContactsMaxLineLength = 2000;

// The lines of an import file. A file that cannot be read, is larger than
// kContactsMaxFileBytes or has a line longer than kContactsMaxLineLength gives no line and
// the reason, followed by a line break and the file's name, in error.
QStringList ReadContactsFile(const QString& fileName, QString* error);

// One line per contact, separated by CR LF, none after the last: the address alone with
// emailsOnly, else "\"name\" <address>", a double quote or a backslash of the name written
// with a backslash in front and its line breaks as blanks.
QString ContactLinesText(const QList<TZvContactLine>& contacts, bool emailsOnly);

// The notification body as HTML: the text HTML-escaped, and each line break (CR LF, LF CR,
// a lone LF or a lone CR) made "<br>".
QString NotifyBodyHtml(const QString& text);

// The recipients shown in the confirmation: each address followed by a line break; beyond
// 300 characters the first 300 followed by "...".
QString NotifyRecipientsDisplay(const QStringList& addresses);

// Whether the address belongs to the mail domain (compared without regard to case); an
// empty domain matches nothing.
bool IsAddressOfDomain(const QString& address, const QString& domain);
