/*
 * Fills placeholders from left to right, searching on behind each inserted argument, so a "%s"
 * inside an argument stays; surplus arguments are ignored.
 */
#include "uzvTextArgs.h"

#include <QtCore/QRegularExpression>

QString FillTextArgs(QString text, const QStringList& args) {
  static const QRegularExpression placeholder(QStringLiteral("%[sd]"));
  qsizetype from = 0;
  for (const QString& arg : args) {
    const qsizetype at = text.indexOf(placeholder, from);
    if (at < 0) break;
    text.replace(at, 2, arg);
    from = at + arg.size();
  }
  return text;
}
