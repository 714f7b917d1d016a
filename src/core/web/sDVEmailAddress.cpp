/*
 * Cuts a typed address at its last "@" and checks first the lengths, then both halves against
 * fixed patterns.
 */
#include "sDVEmailAddress.h"

#include <QtCore/QRegularExpression>

bool IsValidEmailAddress(const QString& address) {
  if (address.size() > 254) return false;
  const qsizetype at = address.lastIndexOf(u'@');
  // Refuses a missing "@" (-1) as well as an empty local part (0).
  if (at <= 0) return false;
  const QString local = address.left(at);
  const QString domain = address.mid(at + 1);
  if (local.size() > 64 || domain.size() > 253) return false;
  static const QRegularExpression localRe(
      QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*$"));
  static const QRegularExpression labelRe(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
  static const QRegularExpression digitsRe(QStringLiteral("^[0-9]+$"));
  if (!localRe.match(local).hasMatch()) return false;
  const QStringList labels = domain.split(u'.');
  if (labels.size() < 2) return false;
  for (const QString& label : labels)
    if (!labelRe.match(label).hasMatch()) return false;
  return !digitsRe.match(labels.last()).hasMatch();
}
