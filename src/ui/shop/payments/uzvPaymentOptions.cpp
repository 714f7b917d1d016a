/*
 * Turns what the user types or picks for a payment mode into stored values, and stored values back
 * into list entries. The functions keep no state between calls and can be used in any order. A
 * cleaned script name is meant to feed the address function, which gives an empty result for an
 * empty name. List entries have the form "caption^value", and the payment kinds are reduced to
 * their value parts.
 */
#include "uzvPaymentOptions.h"

#include <QtCore/QRegularExpression>

#include "uzvFolders.h"

QString PaymentCallbackFileName(const QString& typed) {
  QString base = typed.trimmed();
  // Only a final extension goes: "my.php.file.php" keeps its inner dots.
  const qsizetype dot = base.lastIndexOf(u'.');
  if (dot >= 0) base.truncate(dot);
  QString name;
  for (const QChar c : std::as_const(base))
    if ((c.isLetterOrNumber() && c.unicode() < 128) || c == u'_' || c == u'-' || c == u'.') name += c;
  // No leading dot (a hidden file, a step up) and no empty parts.
  static const QRegularExpression dots(QStringLiteral("\\.{2,}"));
  // Dropping characters can bring dots together: "a./.b.php" loses its extension and the slash,
  // becomes "a..b" and ends as "a.b.php".
  name.replace(dots, QStringLiteral("."));
  while (name.startsWith(u'.')) name.remove(0, 1);
  while (name.endsWith(u'.')) name.chop(1);
  return name.isEmpty() ? QString() : name + QStringLiteral(".php");
}

QString PaymentCallbackAddress(const QString& base, const QString& fileName, bool https) {
  QString b = base.trimmed();
  if (b.isEmpty() || fileName.isEmpty()) return {};
  QString scheme = QStringLiteral("http://");
  static const QRegularExpression hasScheme(QStringLiteral("^([a-zA-Z][a-zA-Z0-9+.-]*://)"));
  if (const auto m = hasScheme.match(b); m.hasMatch()) {
    scheme = m.captured(1).toLower();
    b = b.mid(m.capturedLength(1));
  }
  QString path = b + QStringLiteral("/_iserv/zvsc/") + fileName;
  while (path.contains(QLatin1String("//"))) path.replace(QLatin1String("//"), QLatin1String("/"));
  if (https && scheme == QLatin1String("http://")) scheme = QStringLiteral("https://");
  return scheme + path;
}

QString PaymentOffsetEntry(const QString& offset) {
  const QString o = offset.trimmed();
  // Zero and signed offsets stay as they are, so an entry passed in again gets no second "+".
  if (o.isEmpty() || o == QLatin1String("0") || o.startsWith(u'-') || o.startsWith(u'+')) return o.isEmpty() ? QStringLiteral("0") : o;
  return u'+' + o;
}

QString PaymentOffsetValue(const QString& entry) { return QString(entry).remove(u'+'); }

QStringList PaymentOffsetEntries() {
  QStringList out;
  for (int i = -12; i <= 12; ++i) out << (i > 0 ? QStringLiteral("+%1").arg(i) : QString::number(i));
  return out;
}

QString PaymentEntryValue(const QString& entry) {
  const qsizetype caret = entry.indexOf(u'^');
  return caret < 0 ? entry : entry.mid(caret + 1);
}

QString PaymentEntryCaption(const QString& entry) {
  const qsizetype caret = entry.indexOf(u'^');
  return caret < 0 ? entry : entry.left(caret);
}

QString PaymentKindValue(const QStringList& entries, const QList<int>& selected, const QString& separator) {
  QStringList values;
  // Indexes outside the list are skipped, and values follow the order of selected, not that of the
  // entries.
  for (int i : selected)
    if (i >= 0 && i < entries.size()) values << PaymentEntryValue(entries[i]);
  if (separator.isEmpty()) return values.isEmpty() ? QString() : values.first();
  if (values.isEmpty()) return entries.isEmpty() ? QString() : PaymentEntryValue(entries.first());
  return values.join(separator);
}

QString PayPalButtonPicture(const QString& color, bool pill) {
  return UIDir() + QStringLiteral("btn/btn-pp-") + color +
         (pill ? QStringLiteral("-pill.png") : QStringLiteral("-rect.png"));
}
