// The program's icons and logo pictures (SVG), drawn in the colours of the colour scheme.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QIcon>

class TDataModule1 : public QObject {
  Q_OBJECT
public:
  explicit TDataModule1(QObject* owner = nullptr);
  ~TDataModule1() override;

  // The SVG source of a named icon, double quotes turned into single quotes when asked;
  // empty (and a trace line) for a name the collection lacks.
  static QString GetSVGIconAsText(const QString& name, bool singleQuote);

  // The colour an icon is drawn in: white in dark mode, "crown" always #333333; invalid
  // (the icon's own colours) otherwise.
  QColor IconColor(const QString& name) const;
  // The icon drawn in its colour; a null icon for an unknown name.
  QIcon Icon(const QString& name, int size = 24) const;
  // The logo pictures, the program's logo first (SVG sources).
  const QStringList& Pictures() const { return FPictures; }

  // Creation: fixes the icon colours for the colour scheme.
  void DataModuleCreate();

private:
  bool FWhiteIcons = false;
  QStringList FPictures;
};

// The instance the start-up makes after the main window; nullptr before.
extern TDataModule1* DataModule1;

// The SVG text drawn in a colour: the colour becomes the fill of the whole picture.
QString RecolorSVG(const QString& svg, const QColor& color);
// An SVG text drawn into a square pixmap of that size; null when it cannot be read.
QPixmap RenderSVG(const QString& svg, int size);
