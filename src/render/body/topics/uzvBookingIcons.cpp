/*
 * Draws two inline SVG icons as strings, each made of a shared opening tag from Open and its own
 * shapes. The gear's outline is read from disk on each call, while the face is built from
 * constants alone.
 */
#include "uzvBookingIcons.h"

#include <QtCore/QFile>

#include "uzvFolders.h"

namespace {

QString Open(int size) {
  return QStringLiteral("<svg width=\"%1\" height=\"%1\" viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"currentColor\" "
                        "stroke-width=\"2\" stroke-linecap=\"round\" stroke-linejoin=\"round\">")
      .arg(size);
}

// The path data of the staged gear outline.
QString GearPath() {
  // The search text includes the space before d, so an attribute such as id=" does not match. It
  // is four characters long, hence the at + 4. A missing attribute or closing quote gives an empty
  // string.
  QFile f(ProgramDataDir() + QStringLiteral("icons/feather/settings.svg"));
  if (!f.open(QIODevice::ReadOnly)) return QString();
  const QString svg = QString::fromUtf8(f.readAll());
  const int at = int(svg.indexOf(QLatin1String(" d=\"")));
  const int end = at < 0 ? -1 : int(svg.indexOf(QLatin1Char('"'), at + 4));
  return end < 0 ? QString() : svg.mid(at + 4, end - at - 4);
}

} // namespace

QString BookingGearIcon() {
  const QString path = GearPath();
  return Open(18) + (path.isEmpty() ? QString() : QStringLiteral("<path d=\"") + path + QStringLiteral("\"/>")) +
         QStringLiteral("<circle cx=\"12\" cy=\"12\" r=\"3\"/></svg>");
}

QString BookingFaceIcon() {
  return Open(20) + QStringLiteral("<circle cx=\"12\" cy=\"12\" r=\"10\"/><circle cx=\"8\" cy=\"9\" r=\"1.5\"/>"
                                   "<circle cx=\"16\" cy=\"9\" r=\"1.5\"/><circle cx=\"8\" cy=\"15\" r=\"1.5\"/>"
                                   "<circle cx=\"12\" cy=\"17\" r=\"1.5\"/></svg>");
}
