/*
 * Lets identifier uids pass and hex-encodes others: "a-b" becomes "zvu612d62".
 */
#include "uzvPageUids.h"

#include "sDVNames.h"

QString PageUid(const QString& uid) {
  if (IsIdentifierText(uid)) return uid;
  return QStringLiteral("zvu") + QString::fromLatin1(uid.toUtf8().toHex());
}
