/*
 * Supplies icons and logo pictures from SVG text. An icon goes from its source text through an
 * optional recolouring to a rendered pixmap; the logos are kept as source text, read from the
 * program's data folder at creation. Whether icons are white is settled at creation too.
 */
#include "fzvDataModule.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtSvg/QSvgRenderer>

#include "sDVDesktop.h"
#include "uzvDirectories.h"
#include "uzvFolders.h"
#include "uzvSVGIcons.h"

TDataModule1* DataModule1 = nullptr;

TDataModule1::TDataModule1(QObject* owner) : QObject(owner) {
  DataModuleCreate();
  // The first instance becomes the shared one and later ones leave it in place; the destructor
  // clears the pointer only for that instance.
  if (!DataModule1) DataModule1 = this;
}

TDataModule1::~TDataModule1() {
  if (DataModule1 == this) DataModule1 = nullptr;
}

void TDataModule1::DataModuleCreate() {
  FWhiteIcons = IsDarkMode();
  // Cleared first, so that a repeated call does not list the pictures twice. Sorting by file name
  // fixes their order; a file that cannot be opened is left out.
  FPictures.clear();
  const QDir dir(ProgramDataDir() + QStringLiteral("ui/pictures"));
  for (const QString& name : dir.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::ReadOnly)) FPictures.append(QString::fromUtf8(f.readAll()));
  }
}

QString TDataModule1::GetSVGIconAsText(const QString& name, bool singleQuote) {
  const QString svg = ::GetSVGIconAsText(name, singleQuote);
  if (svg.isEmpty())
    DebugTrace(QStringLiteral("TDataModule1.GetSVGIconAsTextSVG(\"%1\") not found!").arg(name));
  return svg;
}

QColor TDataModule1::IconColor(const QString& name) const {
  if (name == QLatin1String("crown")) return QColor(0x33, 0x33, 0x33);
  if (FWhiteIcons) return QColor(0xff, 0xff, 0xff);
  return QColor();
}

QIcon TDataModule1::Icon(const QString& name, int size) const {
  QString svg = GetSVGIconAsText(name, false);
  if (svg.isEmpty()) return QIcon();
  const QColor color = IconColor(name);
  if (color.isValid()) svg = RecolorSVG(svg, color);
  return QIcon(RenderSVG(svg, size));
}

QString RecolorSVG(const QString& svg, const QColor& color) {
  QString s = svg;
  const qsizetype at = s.indexOf(QLatin1String("<svg"));
  if (at < 0) return s;
  // Inserts right after the four characters of "<svg": with white, <svg width="24"> becomes <svg
  // fill="#ffffff" width="24">. Shapes that name their own fill keep it.
  s.insert(at + 4, QStringLiteral(" fill=\"%1\"").arg(color.name()));
  return s;
}

QPixmap RenderSVG(const QString& svg, int size) {
  QSvgRenderer renderer(svg.toUtf8());
  if (!renderer.isValid()) return QPixmap();
  QPixmap pixmap(size, size);
  // A new pixmap has undefined content, so it is cleared before drawing.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return pixmap;
}
