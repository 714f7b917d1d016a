/*
 * Converts contacts from text to TZvContactLine and back, and prepares the texts of the
 * notification. On import, ReadContactsFile decodes and splits the file and ParseContactLine takes
 * one of its lines at a time; on export, ContactLinesText escapes names the way ParseContactLine
 * undoes it, so a change to one side needs the same change on the other.
 */
#include "uzvContactLines.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include "sDVFiles.h"
#include "sDVGettext.h"

bool IsContactEmailAddress(const QString& address) {
  static const QRegularExpression rule(
      QStringLiteral("^([_a-z0-9-]+)(\\.[_a-z0-9-]+)*@([a-z0-9-]+)(\\.[a-z0-9-]+)*(\\.[a-z]{2,20})$"));
  return rule.match(address).hasMatch();
}

namespace {

// The first double quote from position from on that no backslash escapes; -1 when none.
qsizetype NextQuote(const QString& line, qsizetype from) {
  // A backslash takes the next character with it, so a quote after two backslashes counts as
  // unescaped. The start position must not lie inside such a pair.
  for (qsizetype i = from; i < line.size(); ++i) {
    if (line.at(i) == u'\\')
      ++i;
    else if (line.at(i) == u'"')
      return i;
  }
  return -1;
}

// A quoted name as written: "\\" and "\"" stand for the character after the backslash.
QString UnescapeName(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A backslash before any other character, or at the end, stays as it is.
    if (text.at(i) == u'\\' && i + 1 < text.size() && (text.at(i + 1) == u'"' || text.at(i + 1) == u'\\')) ++i;
    out += text.at(i);
  }
  return out;
}

} // namespace

bool ParseContactLine(const QString& raw, TZvContactLine& contact) {
  if (raw.size() <= 5) return false;
  QString line = raw;
  const qsizetype lt = line.indexOf(QLatin1Char('<'));
  if (lt >= 0) line.remove(lt, 1);
  const qsizetype gt = line.indexOf(QLatin1Char('>'));
  if (gt >= 0) line.remove(gt, 1);
  line = line.trimmed();
  QString name;
  QString email;
  // A quote from the third character on closes a name that the line's first quote opens; a
  // quote with a backslash in front belongs to the name.
  const qsizetype quote = NextQuote(line, 1);
  if (quote >= 2) {
    const qsizetype first = line.indexOf(QLatin1Char('"'));
    const qsizetype second = NextQuote(line, first + 1);
    name = UnescapeName(line.mid(first + 1, second - first - 1)).trimmed();
    email = line.mid(quote + 1).trimmed().toLower();
  } else {
    email = line.toLower();
  }
  if (email.size() > 254 || !IsContactEmailAddress(email)) return false;
  // Also reached by a quoted name of blanks only, which the trim has emptied. A refused line has
  // returned by now, leaving the caller's contact untouched.
  if (name.isEmpty()) name = email.left(email.indexOf(QLatin1Char('@')));
  contact = {name, email};
  return true;
}

QString DecodeContactsFile(const QByteArray& bytes) {
  const bool hasBom = bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
  if (hasBom) return DecodeTextFile(bytes, TDVEncoding::None);
  return DecodeTextFile(bytes, IsWellFormedUtf8File(bytes, TDVEncoding::UTF8) ? TDVEncoding::UTF8 : TDVEncoding::Ansi);
}

QStringList ReadContactsFile(const QString& fileName, QString* error) {
  const auto fail = [&](const QString& why) {
    if (error) *error = why + QLatin1Char('\n') + QDir::toNativeSeparators(fileName);
    return QStringList();
  };
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return fail(ZvTr("The file could not be read."));
  // Checked before readAll, so a file over the limit is not loaded into memory. The shift turns
  // bytes into MB for the message.
  if (file.size() > kContactsMaxFileBytes)
    return fail(ZvTr("The contacts file is larger than %1 MB.").arg(kContactsMaxFileBytes >> 20));
  // The split gives at least one element even for empty text, so an empty list from this function
  // means failure.
  const QStringList lines = DecodeContactsFile(file.readAll()).split(QStringLiteral("\r\n"));
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (lines.at(i).size() > kContactsMaxLineLength)
      return fail(
          ZvTr("Line %1 of the contacts file is longer than %2 characters.").arg(i + 1).arg(kContactsMaxLineLength));
  if (error) error->clear();
  return lines;
}

QString ContactLinesText(const QList<TZvContactLine>& contacts, bool emailsOnly) {
  static const QRegularExpression breaks(QStringLiteral("[\r\n]+"));
  QStringList lines;
  lines.reserve(contacts.size());
  for (const TZvContactLine& c : contacts) {
    if (emailsOnly) {
      lines << c.Email;
      continue;
    }
    // The import reads the name back as it was written: up to the first quote no backslash
    // escapes, on one line.
    QString name = c.Name;
    // Backslashes go first: the other way round, the backslash put before a quote would itself be
    // doubled.
    name.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'"', QStringLiteral("\\\""))
        .replace(breaks, QStringLiteral(" "));
    lines << QLatin1Char('"') + name + QStringLiteral("\" <") + c.Email + QLatin1Char('>');
  }
  return lines.join(QStringLiteral("\r\n"));
}

QString NotifyBodyHtml(const QString& text) {
  // The two-character breaks stand first, so CR LF becomes one "<br>" and not two.
  static const QRegularExpression breaks(QStringLiteral("\r\n|\n\r|\n|\r"));
  QString html = text.toHtmlEscaped();
  // Must follow the escaping, which would otherwise turn the inserted tags into visible text.
  html.replace(breaks, QStringLiteral("<br>"));
  return html;
}

QString NotifyRecipientsDisplay(const QStringList& addresses) {
  QString shown;
  for (const QString& a : addresses) shown += a + QStringLiteral("\r\n");
  // The line ends count too: ten addresses of 28 characters make exactly 300 and are shown whole.
  // The cut may fall inside an address.
  if (shown.size() > 300) shown = shown.left(300) + QStringLiteral("...");
  return shown;
}

bool IsAddressOfDomain(const QString& address, const QString& domain) {
  const QString d = domain.trimmed();
  // Without the test for an empty domain the search would be for "@" alone, which every e-mail
  // address contains.
  return !d.isEmpty() && address.contains(QLatin1Char('@') + d, Qt::CaseInsensitive);
}
