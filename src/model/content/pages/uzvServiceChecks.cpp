/*
 * Cuts two service check codes, requested under different purpose texts, to 32 characters each.
 */
#include "uzvServiceChecks.h"

#include "uzvSite.h"

QString ServiceIncludeCheckValue(TZvSite& site) {
  const QString code = site.ServiceCheckCode(QStringLiteral("include check"));
  // The prefix is never returned alone: no code gives an empty value.
  return code.isEmpty() ? QString() : QStringLiteral("ZV_") + code.left(32);
}

QString OrderCheckValue(TZvSite& site) { return site.ServiceCheckCode(QStringLiteral("order check")).left(32); }
