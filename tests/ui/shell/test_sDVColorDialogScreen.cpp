// The colour dialog on a real display: the palette and the wheel as drawn on screen (saved
// as "color-palette.png" and "color-wheel.png" in the screenshots folder: ZV_SCREENSHOTS, else
// build/screenshots/test_ui), and the eyedropper offered where the screen can be read.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include "sDVColorDialog.h"
#include "zvTestSupport.h"

namespace test_sDVColorDialogScreen {

namespace {

void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

QColor Col(TColorValue c) { return QColor(ColorRed(c), ColorGreen(c), ColorBlue(c)); }

TEST(ColorDialogScreen, PaletteAndWheelAsDrawn) {
  const QString dir = zvtest::ScreenshotDir();
  TDVColorDialog dlg(nullptr, 0x000080, true);
  dlg.show();
  dlg.pgcColorBox->setCurrentIndex(0);
  Wait(200);
  const QImage palette = dlg.pbxStandard->grab().toImage();
  EXPECT_TRUE(palette.save(dir + "/color-palette.png"));
  // Each cell's centre shows the colour that choosing the cell selects.
  for (int cell : {1, 2, 41, 72, 104, 127, 131, 144}) {
    const QColor shown = palette.pixelColor(dlg.pbxStandard->CellCentre(cell) * palette.devicePixelRatio());
    dlg.ChooseCell(cell);
    EXPECT_EQ(shown, Col(dlg.Selected())) << cell;
  }
  dlg.SetSelected(0x000080);
  dlg.pgcColorBox->setCurrentIndex(1);
  Wait(200);
  const QImage wheel = dlg.pbxHS->grab().toImage();
  EXPECT_TRUE(wheel.save(dir + "/color-wheel.png"));
  const int w = dlg.pbxHS->width(), h = dlg.pbxHS->height();
  const qreal r = wheel.devicePixelRatio();
  // Red at the left of the centre, cyan at the right.
  const QColor left = wheel.pixelColor(QPointF((w / 2.0 - std::min(w, h) / 2.0 + 3) * r, h / 2.0 * r).toPoint());
  const QColor right = wheel.pixelColor(QPointF((w / 2.0 + std::min(w, h) / 2.0 - 3) * r, h / 2.0 * r).toPoint());
  EXPECT_GT(left.red(), 240);
  EXPECT_LT(left.green(), 30);
  EXPECT_LT(right.red(), 30);
  EXPECT_GT(right.green(), 240);
  EXPECT_GT(right.blue(), 240);
  EXPECT_EQ(dlg.btnPickColor->isEnabled(), QGuiApplication::platformName() == "xcb");
  dlg.hide();
}

} // namespace

} // namespace test_sDVColorDialogScreen
