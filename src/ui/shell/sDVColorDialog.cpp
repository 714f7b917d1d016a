/*
 * Lets the user choose a colour from a hexagon palette, a hue and saturation wheel with a value
 * bar, number fields, an HTML field, recent colours or a pixel of the screen. FSelected holds the
 * choice; most inputs end in SelectColor, which brings the other views into line, while the number
 * fields have handlers of their own that leave the typed group alone. FUpdating is raised while
 * code writes to the fields, so that their change handlers do not answer. OK stores the recent
 * colours and accepts; the caller then reads the colour and the alpha.
 */
#include "sDVColorDialog.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvScreenFit.h"

namespace {

// Shared by the dialogs and not owned here. While it is null, no recent colours are read or
// stored.
TDVIniFile* gColorDialogIni = nullptr;
constexpr double kPi = 3.14159265358979323846;

QColor ToQColor(TColorValue c, int alpha = 255) {
  const TColorValue rgb = ColorToRGB(c);
  return QColor(ColorRed(rgb), ColorGreen(rgb), ColorBlue(rgb), alpha);
}

QPolygon Hexagon(const TDVPaletteCell& cell) {
  QPolygon p;
  for (const QPoint& c : cell.Corners) p << c;
  return p;
}

// The pictures drawn once per run.
QImage& PalettePicture(int w2, int h2, const QColor& background) {
  static QImage picture;
  static int W = -1, H = -1;
  // One picture is kept for the whole run and redrawn when the cell size changes, so that painting
  // and mouse moves only need to copy it.
  if (picture.isNull() || W != w2 || H != h2) {
    W = w2;
    H = h2;
    const auto& cells = PaletteCells(w2, h2);
    QRect all;
    for (const auto& c : cells) all |= c.Bounds();
    // QRect::right() is the last pixel inside, so + 1 gives the width and the second pixel is
    // spare room for the outlines: a right edge of 199 makes the picture 201 wide.
    picture = QImage(all.right() + 2, all.bottom() + 2, QImage::Format_ARGB32);
    picture.fill(background);
    QPainter p(&picture);
    for (size_t i = 0; i < cells.size(); ++i) {
      // Cell numbers start at 1 and vector indexes at 0, hence the + 1 here and the - 1 wherever a
      // cell number is looked up.
      const bool automatic = int(i) + 1 == kAutoCell;
      const QColor c = automatic ? QColor(Qt::white) : ToQColor(cells[i].Color);
      p.setPen(c);
      p.setBrush(c);
      p.drawPolygon(Hexagon(cells[i]));
      if (automatic) {
        p.setPen(Qt::black);
        p.drawText(cells[i].Bounds(), Qt::AlignCenter, ZvTr("Auto"));
      }
    }
  }
  return picture;
}

// Draws hue as the angle and saturation as the distance from the centre, at full value, and keeps
// the picture until the size changes.
QImage& WheelPicture(const QSize& size, const QColor& background) {
  static QImage picture;
  if (picture.isNull() || picture.size() != size) {
    picture = QImage(size, QImage::Format_ARGB32);
    picture.fill(background);
    const double cx = size.width() / 2.0, cy = size.height() / 2.0;
    const double radius = std::min(cx, cy);
    for (int y = 0; y < size.height(); ++y) {
      // The cast is valid because Format_ARGB32 stores one QRgb per pixel.
      QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
      for (int x = 0; x < size.width(); ++x) {
        const double dx = x - cx, dy = y - cy;
        const double d = std::sqrt(dx * dx + dy * dy);
        // Pixels outside the circle keep the background colour.
        if (d > radius) continue;
        const double a = std::atan2(dy, dx);
        // The angle is shifted by half a turn: a pixel to the right of the centre has a = 0 and
        // hue 180, one straight above has a = -pi/2 and hue 90. ColorAt has to use the same
        // formula, or a click would pick another colour than the one shown.
        const TColorValue c = HsvToColor((a + kPi) / (2 * kPi) * 360.0, d / radius, 1);
        line[x] = qRgb(ColorRed(c), ColorGreen(c), ColorBlue(c));
      }
    }
  }
  return picture;
}

// Typing filters: the characters a key may type into a field.
bool DigitKey(QChar ch) { return ch.isDigit() || ch == u'\b'; }

} // namespace

TDVIniFile* ColorDialogIni() { return gColorDialogIni; }
// To be set before a dialog is constructed, since the constructor reads the recent colours, and to
// stay valid until the dialog is done, since OK writes through it again.
void SetColorDialogIni(TDVIniFile* ini) { gColorDialogIni = ini; }

void PaintColorSwatch(QPainter& painter, const QRect& rect, TColorValue color, int alpha) {
  painter.save();
  // The squares are 4 by 4 and may overhang: a width of 38 takes ten of them, the last one 2
  // pixels too far. The clip cuts that off.
  painter.setClipRect(rect);
  for (int y = rect.top(); y <= rect.bottom(); y += 4)
    for (int x = rect.left(); x <= rect.right(); x += 4)
      painter.fillRect(x, y, 4, 4, (((x - rect.left()) / 4 + (y - rect.top()) / 4) % 2) ? QColor(0x7F, 0x7F, 0x7F) : QColor(Qt::white));
  // With kNoColor the bare chequerboard remains; alpha 255 covers it completely.
  if (color != kNoColor) painter.fillRect(rect, ToQColor(color, alpha));
  painter.restore();
}

// ---- palette -------------------------------------------------------------------------------

TDVPaletteBox::TDVPaletteBox(TDVColorDialog* dialog, QWidget* parent) : QWidget(parent), FDialog(dialog) {
  setObjectName(QStringLiteral("pbxStandard"));
  // Without tracking, move events come only while a button is held, and hovering would mark no
  // cell.
  setMouseTracking(true);
}

QSize TDVPaletteBox::sizeHint() const {
  return PalettePicture(FDialog->FW2, FDialog->FH2, palette().window().color()).size();
}

// The cell number starts at 1 and is not checked, so 0 or a number beyond the palette must not be
// passed.
QPoint TDVPaletteBox::CellCentre(int cell) const {
  const QRect b = PaletteCells(FDialog->FW2, FDialog->FH2)[size_t(cell - 1)].Bounds();
  return QPoint(b.left() + b.width() / 2, b.top() + b.height() / 2);
}

void TDVPaletteBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.drawImage(0, 0, PalettePicture(FDialog->FW2, FDialog->FH2, palette().window().color()));
  const auto& cells = PaletteCells(FDialog->FW2, FDialog->FH2);
  p.setRenderHint(QPainter::Antialiasing, false);
  // The shared picture always contains the "Auto" cell, so a dialog that does not offer it covers
  // the cell with white here.
  if (!FDialog->FShowAutomatic) {
    p.setPen(Qt::white);
    p.setBrush(Qt::white);
    p.drawPolygon(Hexagon(cells[kAutoCell - 1]));
  }
  p.setBrush(Qt::NoBrush);
  if (FDialog->FHover > 0) {
    const TDVPaletteCell& c = cells[size_t(FDialog->FHover - 1)];
    const QColor col = c.Color == kAutomaticColor ? QColor(Qt::white) : ToQColor(c.Color);
    // The outline takes the opposite colour to stand out from its cell: red 255, 0, 0 is outlined
    // in 0, 255, 255.
    p.setPen(QPen(QColor(255 - col.red(), 255 - col.green(), 255 - col.blue()), 2));
    p.drawPolygon(Hexagon(c));
  }
  QList<int> marked;
  if (FDialog->FIndex > 0) marked << FDialog->FIndex;
  // White is in the palette twice, and both cells are marked whichever of them was clicked.
  if (FDialog->FSelected == 0xFFFFFF) marked = {1, 128};
  for (int index : marked) {
    const QPolygon hex = Hexagon(cells[size_t(index - 1)]);
    // The widest pen comes first, so each narrower one leaves a rim of the one before: black
    // outside, then white, with grey in the middle.
    for (const auto& [width, color] : {std::pair{7, QColor(Qt::black)}, std::pair{4, QColor(Qt::white)},
                                       std::pair{1, QColor(0x80, 0x80, 0x80)}}) {
      p.setPen(QPen(color, width));
      p.drawPolygon(hex);
    }
  }
  if (FDialog->FIndex == kAutoCell && FDialog->FShowAutomatic) {
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(Qt::red);
    p.drawText(cells[kAutoCell - 1].Bounds(), Qt::AlignCenter, ZvTr("Auto"));
  }
}

void TDVPaletteBox::mousePressEvent(QMouseEvent* e) {
  const int cell = PaletteCellAt(PaletteCells(FDialog->FW2, FDialog->FH2), e->position().toPoint(), FDialog->FShowAutomatic);
  if (cell > 0) FDialog->ChooseCell(cell);
}

void TDVPaletteBox::mouseDoubleClickEvent(QMouseEvent* e) {
  const int cell = PaletteCellAt(PaletteCells(FDialog->FW2, FDialog->FH2), e->position().toPoint(), FDialog->FShowAutomatic);
  FDialog->PaletteDoubleClick(cell);
}

void TDVPaletteBox::mouseMoveEvent(QMouseEvent* e) {
  const int cell = PaletteCellAt(PaletteCells(FDialog->FW2, FDialog->FH2), e->position().toPoint(), FDialog->FShowAutomatic);
  FDialog->HoverCell(cell);
}

// ---- wheel and bar -------------------------------------------------------------------------

TDVWheelBox::TDVWheelBox(TDVColorDialog* dialog, QWidget* parent) : QWidget(parent), FDialog(dialog) {
  setObjectName(QStringLiteral("pbxHS"));
  setMinimumSize(120, 120);
}

// Unlike the picture, which stops at the rim, this limits saturation to 1, so a drag beyond the
// circle still follows the hue. With radius 60, a point 90 to the right of the centre gives hue
// 180 and saturation 1.
TColorValue TDVWheelBox::ColorAt(const QPoint& p) const {
  const double cx = width() / 2.0, cy = height() / 2.0;
  const double radius = std::min(cx, cy);
  const double dx = p.x() - cx, dy = p.y() - cy;
  const double a = std::atan2(dy, dx);
  return HsvToColor((a + kPi) / (2 * kPi) * 360.0, std::min(1.0, std::sqrt(dx * dx + dy * dy) / radius), 1);
}

void TDVWheelBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, WheelPicture(size(), palette().window().color()));
  double h, s, v;
  ColorToHsv(FDialog->FSelected, h, s, v);
  const double hr = h / 360.0 * 2 * kPi;
  // The offset is subtracted because hue 0 lies on the left: hue 180 at full saturation has cosine
  // -1 and puts the marker at the right edge.
  const double x = width() / 2.0 - s * width() / 2.0 * std::cos(hr);
  const double y = height() / 2.0 - s * height() / 2.0 * std::sin(hr);
  p.setPen(Qt::black);
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(x - 2.5, y - 2.5, 5, 5));
  if (FDialog->FUpdating && FDialog->isVisible()) FDialog->FUpdating = false;
  FDialog->pbxV->update();
}

void TDVWheelBox::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) FDialog->SelectColor(ColorAt(e->position().toPoint()), true, true, true);
}

void TDVWheelBox::mouseMoveEvent(QMouseEvent* e) {
  if (e->buttons() & Qt::LeftButton) FDialog->SelectColor(ColorAt(e->position().toPoint()), true, true, true);
}

TDVValueBar::TDVValueBar(TDVColorDialog* dialog, QWidget* parent) : QWidget(parent), FDialog(dialog) {
  setObjectName(QStringLiteral("pbxV"));
  setMinimumWidth(20);
}

void TDVValueBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  double h, s, v;
  ColorToHsv(FDialog->FSelected, h, s, v);
  // At least 2, so that the divisions by H - 1 below cannot divide by zero.
  const int H = std::max(2, height());
  // The 8 pixels on the right are left free for the marker.
  const int barWidth = width() - 8;
  // The top row has value 1 and the bottom row 0; with a height of 101, row 50 has value 0.5.
  for (int r = 0; r < height(); ++r) p.fillRect(0, r, barWidth, 1, ToQColor(HsvToColor(h, s, (255 - r * 255.0 / (H - 1)) / 255.0)));
  // The marker at the height of the value.
  const int y = int(std::lround((1 - v) * (H - 1)));
  QPolygon marker;
  marker << QPoint(width() - 1, y - 4) << QPoint(barWidth, y) << QPoint(width() - 1, y + 4);
  p.setPen(Qt::black);
  p.setBrush(Qt::black);
  p.drawPolygon(marker);
}

void TDVValueBar::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  double h, s, v;
  ColorToHsv(FDialog->FSelected, h, s, v);
  // Keeps hue and saturation and takes the value from the height: at y = 50 of 200 it is 0.75. The
  // clamp holds it between 0 and 1.
  FDialog->SelectColor(HsvToColor(h, s, std::clamp(1 - e->position().y() / height(), 0.0, 1.0)), true, true, true);
}

void TDVValueBar::mouseMoveEvent(QMouseEvent* e) {
  if (e->buttons() & Qt::LeftButton) mousePressEvent(e);
}

TDVSwatch::TDVSwatch(TDVColorDialog* dialog, QWidget* parent) : QWidget(parent), FDialog(dialog) {}

void TDVSwatch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The alpha is read from the dialog at each paint, so a swatch needs no more than an update
  // after the alpha field changes.
  PaintColorSwatch(p, rect(), Color == kAutomaticColor ? TColorValue(0xFFFFFF) : Color, FDialog->GetAlpha());
}

void TDVSwatch::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) Q_EMIT clicked();
}

// ---- dialog --------------------------------------------------------------------------------

TDVColorDialog::TDVColorDialog(QWidget* owner, TColorValue curColor, bool showAutomatic)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("DVColorDialog"));
  setWindowTitle(ZvTr("Color picker"));
  const double dpi = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInch() : 96.0;
  // Half the cell measures scale with the screen: at 144 dots per inch they are 12 and 6 instead
  // of 8 and 4. They must be set before pbxStandard is created, because its size hint draws the
  // palette with them.
  FW2 = std::max(1, int(std::lround(8 * dpi / 96.0)));
  FH2 = std::max(1, int(std::lround(4 * dpi / 96.0)));
  FUpdating = true;

  auto* root = new QVBoxLayout(this);
  pgcColorBox = new QTabWidget(this);
  pgcColorBox->setObjectName(QStringLiteral("pgcColorBox"));
  tabStandardColors = new QWidget;
  tabStandardColors->setObjectName(QStringLiteral("tabStandardColors"));
  pbxStandard = new TDVPaletteBox(this, tabStandardColors);
  auto* standard = new QVBoxLayout(tabStandardColors);
  standard->addWidget(pbxStandard);
  pbxStandard->setMinimumSize(pbxStandard->sizeHint());
  tabMoreColors = new QWidget;
  tabMoreColors->setObjectName(QStringLiteral("tabMoreColors"));
  auto* more = new QHBoxLayout(tabMoreColors);
  pbxHS = new TDVWheelBox(this, tabMoreColors);
  pbxV = new TDVValueBar(this, tabMoreColors);
  more->addWidget(pbxHS, 1);
  more->addWidget(pbxV);
  pgcColorBox->addTab(tabStandardColors, ZvTr("Standard colors"));
  pgcColorBox->addTab(tabMoreColors, ZvTr("More colors"));
  root->addWidget(pgcColorBox);

  auto* fields = new QGridLayout;
  // Adds a caption and its edit as a pair of grid columns: column 1 puts the label in grid column
  // 2 and the edit in 3. Three characters are enough for 0 to 255, and the event filter sends the
  // keys through eventFilter first.
  auto field = [&](const char* name, const QString& caption, int row, int column) {
    auto* label = new QLabel(caption, this);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(3);
    edit->setFixedWidth(44);
    edit->installEventFilter(this);
    fields->addWidget(label, row, column * 2);
    fields->addWidget(edit, row, column * 2 + 1);
    return std::pair{label, edit};
  };
  edtH = field("edtH", QStringLiteral("H"), 0, 0).second;
  edtS = field("edtS", QStringLiteral("S"), 1, 0).second;
  edtL = field("edtL", QStringLiteral("L"), 2, 0).second;
  edtR = field("edtR", QStringLiteral("R"), 0, 1).second;
  edtG = field("edtG", QStringLiteral("G"), 1, 1).second;
  edtB = field("edtB", QStringLiteral("B"), 2, 1).second;
  auto alpha = field("edtA", QStringLiteral("A"), 3, 1);
  lblA = alpha.first;
  lblA->setObjectName(QStringLiteral("lblA"));
  edtA = alpha.second;
  edtA->setText(QStringLiteral("255"));
  auto* htmlLabel = new QLabel(QStringLiteral("HTML"), this);
  edtHTML = new QLineEdit(this);
  edtHTML->setObjectName(QStringLiteral("edtHTML"));
  // Room for "#" and six hex digits.
  edtHTML->setMaxLength(7);
  edtHTML->setFixedWidth(80);
  edtHTML->installEventFilter(this);
  fields->addWidget(htmlLabel, 3, 0);
  fields->addWidget(edtHTML, 4, 0, 1, 2);
  btnPickColor = new QPushButton(QStringLiteral("\u2316"), this);
  btnPickColor->setObjectName(QStringLiteral("btnPickColor"));
  btnPickColor->setToolTip(ZvTr("Pick a color on the screen"));
  btnPickColor->setAutoDefault(false);
  btnPickColor->setEnabled(EyedropperAvailable());
  fields->addWidget(btnPickColor, 4, 2);
  auto* newLabel = new QLabel(ZvTr("New"), this);
  pbxNewColor = new TDVSwatch(this, this);
  pbxNewColor->setObjectName(QStringLiteral("pbxNewColor"));
  pbxCurrentColor = new TDVSwatch(this, this);
  pbxCurrentColor->setObjectName(QStringLiteral("pbxCurrentColor"));
  fields->addWidget(newLabel, 0, 4);
  fields->addWidget(pbxNewColor, 1, 4);
  fields->addWidget(pbxCurrentColor, 2, 4);
  lblLastColors = new QLabel(ZvTr("Recents"), this);
  lblLastColors->setObjectName(QStringLiteral("lblLastColors"));
  cbxLastColors = new QComboBox(this);
  cbxLastColors->setObjectName(QStringLiteral("cbxLastColors"));
  cbxLastColors->setIconSize(QSize(40, 12));
  fields->addWidget(lblLastColors, 3, 4);
  fields->addWidget(cbxLastColors, 4, 4);
  lblLastColors->hide();
  cbxLastColors->hide();
  root->addLayout(fields);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btnOK = new QPushButton(ZvTr("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(ZvTr("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setAutoDefault(false);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  root->addLayout(buttons);

  // The recent colours.
  if (gColorDialogIni) {
    QString list = gColorDialogIni->ReadString(QStringLiteral("Colors"), QStringLiteral("LastColors"), QString());
    if (!list.isEmpty()) {
      // Row 0 stays empty and stands for no choice; cbxLastColorsSelect ignores it and btnOKClick
      // collects the old colours from row 1 on.
      cbxLastColors->addItem(QString());
      for (;;) {
        // The loop relies on the call taking the field off the front of the list, and ends at the
        // first empty field.
        const QString text = ExtractQuotedField(list, u';', QString());
        if (text.isEmpty()) break;
        QPixmap swatch(40, 12);
        swatch.fill(ToQColor(HexToColor(text)));
        cbxLastColors->addItem(QIcon(swatch), QString(), text);
      }
      lblLastColors->show();
      cbxLastColors->show();
    }
  }

  FCurColor = curColor;
  pbxCurrentColor->Color = curColor;
  pbxCurrentColor->setToolTip(ColorToHex(curColor, true, false));
  FShowAutomatic = showAutomatic;
  // Runs before the change signals are connected, so filling the fields cannot feed back into the
  // selection.
  SelectColor(curColor, true, true, true);
  FHover = -1;
  // A colour that is not in the palette opens the dialog on the second tab, where the wheel can
  // show it.
  pgcColorBox->setCurrentIndex(FIndex == -1 ? 1 : 0);

  for (QLineEdit* e : {edtH, edtS, edtL})
    connect(e, &QLineEdit::textChanged, this, &TDVColorDialog::HSLChange);
  for (QLineEdit* e : {edtR, edtG, edtB, edtA})
    connect(e, &QLineEdit::textChanged, this, &TDVColorDialog::RGBChange);
  connect(edtHTML, &QLineEdit::textChanged, this, &TDVColorDialog::HTMLChange);
  connect(pbxCurrentColor, &TDVSwatch::clicked, this, [this] { SelectColor(FCurColor, true, true, true); });
  // QComboBox emits activated for the user's choice only, not when code changes the index.
  connect(cbxLastColors, &QComboBox::activated, this, &TDVColorDialog::cbxLastColorsSelect);
  connect(btnPickColor, &QPushButton::clicked, this, &TDVColorDialog::btnPickColorClick);
  connect(btnOK, &QPushButton::clicked, this, &TDVColorDialog::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Offscreen and hidden windows never paint the wheel: the fields answer once the
  // dialog is built.
  FUpdating = false;
}

// Both show() and exec() pass through here. The stored position is applied only when the window
// goes from hidden to shown, and before ZvFitToScreen, which so works on the final place.
void TDVColorDialog::setVisible(bool visible) {
  if (visible && !isVisible()) {
    if (FHasPos) move(FPos);
    ZvFitToScreen(this);
  }
  QDialog::setVisible(visible);
}

int TDVColorDialog::GetAlpha() const {
  // isHidden() tells whether the field itself was hidden and stays false when only the dialog has
  // closed, so the alpha can still be read after exec(). isVisible() would not allow that.
  if (edtA->isHidden()) return 255;
  bool ok = false;
  const int a = edtA->text().toInt(&ok);
  // An empty field or a number such as 300 counts as opaque.
  return ok && a >= 0 && a <= 255 ? a : 255;
}

void TDVColorDialog::SetAlphaShown(bool shown, int alpha) {
  lblA->setVisible(shown);
  edtA->setVisible(shown);
  if (shown) {
    // Without the guard the new text would run RGBChange, which rebuilds FSelected from the R, G
    // and B fields and would turn the automatic colour into a plain one.
    const bool updating = FUpdating;
    FUpdating = true;
    edtA->setText(QString::number(alpha));
    FUpdating = updating;
  }
}

// The common way to change the selection. updateHex has an effect only together with updateFields.
// The alpha field is not touched.
void TDVColorDialog::SelectColor(TColorValue color, bool repaintWheel, bool updateFields, bool updateHex) {
  FSelected = color;
  pbxNewColor->Color = color;
  pbxNewColor->setToolTip(ColorToHex(color, true, false));
  pbxNewColor->update();
  FIndex = PaletteIndexOf(color);
  pbxStandard->update();
  if (repaintWheel) {
    pbxHS->update();
    pbxV->update();
  }
  if (updateFields) {
    // The former state is put back rather than false, so a call made while the flag is already
    // raised does not lower it too early.
    const bool updating = FUpdating;
    FUpdating = true;
    double h, s, l;
    ColorToHsl(color, h, s, l);
    // The 0 to 1 results are shown on a scale of 0 to 255: 0.5 becomes 127.5 and rounds to 128.
    edtH->setText(QString::number(std::lround(h * 255)));
    edtS->setText(QString::number(std::lround(s * 255)));
    edtL->setText(QString::number(std::lround(l * 255)));
    const TColorValue rgb = ColorToRGB(color);
    edtR->setText(QString::number(ColorRed(rgb)));
    edtG->setText(QString::number(ColorGreen(rgb)));
    edtB->setText(QString::number(ColorBlue(rgb)));
    if (updateHex) edtHTML->setText(ColorToHex(color, false, false));
    FUpdating = updating;
  }
}

void TDVColorDialog::ChooseCell(int cell) {
  if (cell < 1 || cell > kPaletteCells) return;
  const auto& cells = PaletteCells(FW2, FH2);
  // The "Auto" cell stands for kAutomaticColor, whatever colour its entry holds.
  SelectColor(cell == kAutoCell ? kAutomaticColor : cells[size_t(cell - 1)].Color, true, true, true);
}

void TDVColorDialog::HoverCell(int cell) {
  // Mouse moves arrive in quick succession; leaving early saves a repaint while the pointer stays
  // in one cell.
  if (cell == FHover) return;
  FHover = cell;
  pbxStandard->setToolTip(cell > 0 ? ColorToHex(PaletteCells(FW2, FH2)[size_t(cell - 1)].Color, true, false) : QString());
  pbxStandard->update();
}

// The first press of the double click has already chosen a cell. A double click beside the cells
// passes 0 or less, keeps the selection and still accepts if that is a palette colour.
void TDVColorDialog::PaletteDoubleClick(int cell) {
  if (cell > 0) ChooseCell(cell);
  if (FIndex > 0) accept();
}

// Does not use SelectColor, which would rewrite H, S and L while they are being typed: with S at 0
// the colour is a grey that holds no hue, so the typed H would be lost.
void TDVColorDialog::HSLChange() {
  if (FUpdating) return;
  bool okH, okS, okL;
  const int h = edtH->text().toInt(&okH), s = edtS->text().toInt(&okS), l = edtL->text().toInt(&okL);
  // Half-typed input, such as an empty field or 300, leaves the last valid colour in place.
  if (!okH || !okS || !okL || h < 0 || h > 255 || s < 0 || s > 255 || l < 0 || l > 255) return;
  const TColorValue c = HslToColor(h / 255.0, s / 255.0, l / 255.0);
  FSelected = c;
  const bool updating = FUpdating;
  FUpdating = true;
  const TColorValue rgb = ColorToRGB(c);
  edtR->setText(QString::number(ColorRed(rgb)));
  edtG->setText(QString::number(ColorGreen(rgb)));
  edtB->setText(QString::number(ColorBlue(rgb)));
  edtHTML->setText(ColorToHex(c, false, false));
  FUpdating = updating;
  FIndex = PaletteIndexOf(c);
  pbxNewColor->Color = c;
  pbxNewColor->setToolTip(ColorToHex(c, true, false));
  pbxNewColor->update();
}

// The counterpart of HSLChange: writes H, S, L and the HTML text but leaves R, G and B as typed.
// The alpha field is connected here too, for the repaint of the new-colour swatch at the end.
void TDVColorDialog::RGBChange() {
  if (FUpdating) return;
  bool okR, okG, okB;
  const int r = edtR->text().toInt(&okR), g = edtG->text().toInt(&okG), b = edtB->text().toInt(&okB);
  if (!okR || !okG || !okB || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) return;
  const TColorValue c = RgbToColor(r, g, b);
  FSelected = c;
  const bool updating = FUpdating;
  FUpdating = true;
  double h, s, l;
  ColorToHsl(c, h, s, l);
  edtH->setText(QString::number(std::lround(h * 255)));
  edtS->setText(QString::number(std::lround(s * 255)));
  edtL->setText(QString::number(std::lround(l * 255)));
  edtHTML->setText(ColorToHex(c, false, false));
  FUpdating = updating;
  FIndex = PaletteIndexOf(c);
  pbxNewColor->Color = c;
  pbxNewColor->setToolTip(ColorToHex(c, true, false));
  pbxNewColor->update();
}

void TDVColorDialog::HTMLChange() {
  if (FUpdating) return;
  // The last argument keeps the HTML field from being rewritten under the cursor.
  SelectColor(HexToColor(edtHTML->text()), true, true, false);
}

// Returning true swallows the key before the edit sees it; false lets it through.
bool TDVColorDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const QString text = key->text();
  // Keys that type nothing (arrows, Delete, Home) pass.
  if (text.isEmpty() || text.at(0) == QChar(0x7F)) return false;
  const QChar ch = text.at(0);
  if (watched == edtHTML) {
    // "#" is let through only at the very start and only if the text has none yet.
    if (ch == u'#') return edtHTML->cursorPosition() != 0 || edtHTML->text().contains(u'#');
    const bool hex = ch.isDigit() || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
    // Copy and Paste produce control characters as text, so they have to be recognised by their
    // key sequence or the hex test would swallow them.
    const bool copyPaste = key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste);
    return !(hex || ch == u'\b' || copyPaste);
  }
  if (watched == edtH || watched == edtS || watched == edtL || watched == edtR || watched == edtG ||
      watched == edtB || watched == edtA)
    return !DigitKey(ch);
  return false;
}

void TDVColorDialog::cbxLastColorsSelect(int index) {
  if (index <= 0) return;
  SelectColor(HexToColor(cbxLastColors->itemData(index).toString()), true, true, true);
}

// With a visible list, the old colours and the new one are merged by RecentColorsAfter; with no
// list yet, the new colour is stored alone. Cancel does not come through here and so stores
// nothing.
void TDVColorDialog::btnOKClick() {
  if (gColorDialogIni && !cbxLastColors->isHidden()) {
    QStringList old;
    for (int i = 1; i < cbxLastColors->count(); ++i) old << cbxLastColors->itemData(i).toString();
    gColorDialogIni->WriteString(QStringLiteral("Colors"), QStringLiteral("LastColors"),
                                 RecentColorsAfter(old, edtHTML->text()).join(u';'));
  } else if (gColorDialogIni && cbxLastColors->count() == 0) {
    // No recent colours yet: the first one starts the list.
    gColorDialogIni->WriteString(QStringLiteral("Colors"), QStringLiteral("LastColors"), edtHTML->text().trimmed());
  }
  accept();
}

bool TDVColorDialog::EyedropperAvailable() {
  // "xcb" is the name of Qt's X11 platform; on others the constructor leaves the pick button
  // disabled.
  return QGuiApplication::platformName() == QLatin1String("xcb");
}

void TDVColorDialog::btnPickColorClick() {
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QPixmap shot = screen->grabWindow(0);
  if (shot.isNull()) return;
  // A window over the whole screen showing what it shows; a click there picks the pixel.
  auto* picker = new QLabel(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
  // Nothing else owns the picker, so closing it has to free it; the filter is its child and goes
  // with it.
  picker->setAttribute(Qt::WA_DeleteOnClose);
  picker->setPixmap(shot);
  picker->setGeometry(screen->geometry());
  picker->setCursor(Qt::CrossCursor);
  const QImage image = shot.toImage();
  const qreal ratio = shot.devicePixelRatio();
  struct Filter : QObject {
    std::function<bool(QObject*, QEvent*)> f;
    bool eventFilter(QObject* o, QEvent* e) override { return f(o, e); }
  };
  auto* filter = new Filter;
  filter->setParent(picker);
  filter->f = [this, picker, image, ratio](QObject*, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
      // Mouse positions are in logical pixels and the image in physical ones: at a ratio of 2, a
      // click at 100, 50 reads pixel 200, 100. Rounding at the far edge can land outside the
      // image, hence the test that follows.
      const QPoint p = (static_cast<QMouseEvent*>(e)->position() * ratio).toPoint();
      if (image.rect().contains(p)) {
        const QRgb px = image.pixel(p);
        SelectColor(RgbToColor(qRed(px), qGreen(px), qBlue(px)), true, true, true);
      }
      picker->close();
      return true;
    }
    // Escape or the loss of activation closes the picker and leaves the selection as it was.
    if (e->type() == QEvent::WindowDeactivate || (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)) {
      picker->close();
      return true;
    }
    return false;
  };
  picker->installEventFilter(filter);
  picker->show();
  // The picker needs the keyboard for Escape to reach its filter.
  picker->activateWindow();
}
