/*
 * Builds the back office address from the site's public address, which gets a scheme and loses its
 * trailing slashes first, so that the fixed path joins with exactly one slash.
 */
#include "uzvBackOfficeAddress.h"

#include <QtCore/QUrl>

#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvSite.h"

QString BackOfficeAddress(const TZvSite& site, const QString& view) {
  QString base = site.GetAbsoluteURL().trimmed();
  if (base.isEmpty()) return QString();
  base = EnsureUrlScheme(base, site.UseSSL());
  while (base.endsWith(u'/')) base.chop(1);
  if (!IsPlausibleUrl(base + u'/')) return QString();
  return base + QStringLiteral("/_iserv/common/admin.php?view=") + QString::fromLatin1(QUrl::toPercentEncoding(view));
}
