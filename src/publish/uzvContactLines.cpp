#include "uzvContactLines.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include "sDVFiles.h"

bool IsContactEmailAddress(const QString& address) {
  static const QRegularExpression rule(
      QStringLiteral("^([_a-z0-9-]+)(\\.[_a-z0-9-]+)*@([a-z0-9-]+)(\\.[a-z0-9-]+)*(\\.[a-z]{2,20})$"));
  return rule.match(address).hasMatch();
}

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
  // A quote from the third character on closes a name that the line's first quote opens.
  const qsizetype quote = line.indexOf(QLatin1Char('"'), 1);
  if (quote >= 2) {
    const qsizetype first = line.indexOf(QLatin1Char('"'));
    const qsizetype second = line.indexOf(QLatin1Char('"'), first + 1);
    name = line.mid(first + 1, second - first - 1).trimmed();
    email = line.mid(quote + 1).trimmed().toLower();
  } else {
    email = line.toLower();
  }
  if (!IsContactEmailAddress(email)) return false;
  if (name.isEmpty()) name = email.left(email.indexOf(QLatin1Char('@')));
  contact = {name, email};
  return true;
}

QString DecodeContactsFile(const QByteArray& bytes) {
  const bool hasBom = bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
  if (hasBom) return DecodeTextFile(bytes, TDVEncoding::None);
  return DecodeTextFile(bytes, IsWellFormedUtf8File(bytes, TDVEncoding::UTF8) ? TDVEncoding::UTF8 : TDVEncoding::Ansi);
}

QString ContactLinesText(const QList<TZvContactLine>& contacts, bool emailsOnly) {
  QStringList lines;
  lines.reserve(contacts.size());
  for (const TZvContactLine& c : contacts)
    lines << (emailsOnly ? c.Email : QLatin1Char('"') + c.Name + QStringLiteral("\" <") + c.Email + QLatin1Char('>'));
  return lines.join(QStringLiteral("\r\n"));
}

QString NotifyBodyHtml(const QString& text) {
  static const QRegularExpression breaks(QStringLiteral("\r\n|\n\r|\n|\r"));
  QString html = text.toHtmlEscaped();
  html.replace(breaks, QStringLiteral("<br>"));
  return html;
}

QString NotifyRecipientsDisplay(const QStringList& addresses) {
  QString shown;
  for (const QString& a : addresses) shown += a + QStringLiteral("\r\n");
  if (shown.size() > 300) shown = shown.left(300) + QStringLiteral("...");
  return shown;
}

bool IsAddressOfDomain(const QString& address, const QString& domain) {
  const QString d = domain.trimmed();
  return !d.isEmpty() && address.contains(QLatin1Char('@') + d, Qt::CaseInsensitive);
}
