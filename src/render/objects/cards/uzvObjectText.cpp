/*
 * Plain text replacements for object texts and stored widths.
 */
#include "uzvObjectText.h"

#include "sDVUtils.h"

QString EscapeObjectText(QString text) {
  // Line breaks come last, or the inserted "<br>" would be escaped as well.
  return text.replace(u'<', QStringLiteral("&lt;"))
      .replace(u'>', QStringLiteral("&gt;"))
      .replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
}

int ObjectPixelWidth(const QString& stored, int defaultWidth) {
  QString w = stored.toLower().trimmed();
  ReplaceFirst(w, QStringLiteral("px"), QString());
  bool ok = false;
  const int v = w.toInt(&ok);
  return ok ? v : defaultWidth;
}
