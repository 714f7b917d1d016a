// The colour dialog: a palette of standard colours, a colour wheel with a brightness bar,
// H/S/L, R/G/B, alpha and hexadecimal fields, an eyedropper, the new and the current colour,
// and the recent colours kept in the settings file the program names (ColorDialogIni).
#pragma once

#include <QtWidgets/QDialog>

#include "sDVColorText.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDVIniFile;

// The settings file of the recent colours (section Colors, key LastColors); none: the
// dialog neither shows nor stores them.
TDVIniFile* ColorDialogIni();
void SetColorDialogIni(TDVIniFile* ini);

// Paints a colour over a checkerboard of white and grey 4-pixel squares with an alpha.
void PaintColorSwatch(class QPainter& painter, const QRect& rect, TColorValue color, int alpha);

class TDVColorDialog;

// The palette of 145 hexagons.
class TDVPaletteBox : public QWidget {
  Q_OBJECT
public:
  explicit TDVPaletteBox(TDVColorDialog* dialog, QWidget* parent);
  QSize sizeHint() const override;
  // The centre of a cell (1 to 145) on the widget.
  QPoint CellCentre(int cell) const;

protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

private:
  TDVColorDialog* FDialog;
};

// The colour wheel (hue around the centre, saturation outwards) and the brightness bar.
class TDVWheelBox : public QWidget {
  Q_OBJECT
public:
  explicit TDVWheelBox(TDVColorDialog* dialog, QWidget* parent);
  QSize sizeHint() const override { return QSize(180, 180); }
  // The colour at a point (full brightness).
  TColorValue ColorAt(const QPoint& p) const;

protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

private:
  TDVColorDialog* FDialog;
};

class TDVValueBar : public QWidget {
  Q_OBJECT
public:
  explicit TDVValueBar(TDVColorDialog* dialog, QWidget* parent);
  QSize sizeHint() const override { return QSize(20, 180); }

protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

private:
  TDVColorDialog* FDialog;
};

class TDVSwatch : public QWidget {
  Q_OBJECT
public:
  TDVSwatch(TDVColorDialog* dialog, QWidget* parent);
  TColorValue Color = 0xFFFFFF;
  QSize sizeHint() const override { return QSize(60, 24); }

Q_SIGNALS:
  void clicked();

protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;

private:
  TDVColorDialog* FDialog;
};

class TDVColorDialog : public QDialog {
  Q_OBJECT
public:
  // owner: the colour box that opens the dialog (or none); curColor: the colour shown as the
  // current one.
  TDVColorDialog(QWidget* owner, TColorValue curColor, bool showAutomatic);

  TColorValue Selected() const { return FSelected; }
  void SetSelected(TColorValue color) { SelectColor(color, true, true, true); }
  // The alpha field's value when it is shown and holds 0 to 255, else 255.
  int GetAlpha() const;
  void SetAlphaShown(bool shown, int alpha);
  int Index() const { return FIndex; }
  int Hover() const { return FHover; }
  bool ShowAutomatic() const { return FShowAutomatic; }
  TColorValue CurColor() const { return FCurColor; }
  void SetPos(const QPoint& pos) { FPos = pos; FHasPos = true; }

  void SelectColor(TColorValue color, bool repaintWheel, bool updateFields, bool updateHex);
  // A palette click (cell 1 to 145) and hover.
  void ChooseCell(int cell);
  void HoverCell(int cell);
  void PaletteDoubleClick(int cell);

  QTabWidget* pgcColorBox;
  QWidget* tabStandardColors;
  QWidget* tabMoreColors;
  TDVPaletteBox* pbxStandard;
  TDVWheelBox* pbxHS;
  TDVValueBar* pbxV;
  QLineEdit* edtH;
  QLineEdit* edtS;
  QLineEdit* edtL;
  QLineEdit* edtR;
  QLineEdit* edtG;
  QLineEdit* edtB;
  QLineEdit* edtA;
  QLabel* lblA;
  QLineEdit* edtHTML;
  QPushButton* btnPickColor;
  TDVSwatch* pbxNewColor;
  TDVSwatch* pbxCurrentColor;
  QLabel* lblLastColors;
  QComboBox* cbxLastColors;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  // The eyedropper: picks the colour of a screen pixel; unavailable where the platform
  // cannot read the screen.
  static bool EyedropperAvailable();
  void btnPickColorClick();

  // Shown at its remembered place, kept on the screen (ZvFitToScreen).
  void setVisible(bool visible) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void HSLChange();
  void RGBChange();
  void HTMLChange();
  void btnOKClick();
  void cbxLastColorsSelect(int index);

  int FIndex = -1;
  int FHover = -1;
  bool FShowAutomatic = false;
  int FW2 = 8;
  int FH2 = 4;
  TColorValue FCurColor = 0;
  TColorValue FSelected = 0;
  bool FUpdating = false;
  QPoint FPos;
  bool FHasPos = false;
  friend class TDVPaletteBox;
  friend class TDVWheelBox;
  friend class TDVValueBar;
};
