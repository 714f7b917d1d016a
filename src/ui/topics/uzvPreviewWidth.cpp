/*
 * Gives the preview panel a device's width through equal left and right margins on its layout. A
 * menu entry or button names a row of the device table, and the row's width is kept in the panel's
 * "previewWidth" property, from which the margins are worked out again at each resize. The panel
 * must have a layout before a width is set.
 */
#include "uzvPreviewWidth.h"

#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <iterator>

#include "uzvNamedWidget.h"

const TZvPreviewDevice PreviewDevices[4] = {{"Variable (desktop computer)", -1},
                                            {"414px (smartphone)", 414},
                                            {"768px (small tablet)", 768},
                                            {"1024px (larege tablet)", 1024}};

TZvPreviewWidth::TZvPreviewWidth(QWidget* panel, QWidget* menuParent)
    : QObject(panel), FPanel(panel), FMenu(Named(new QMenu(menuParent), "popDevices")) {
  for (int i = 0; i < int(std::size(PreviewDevices)); ++i) {
    QAction* a = FMenu->addAction(QString::fromLatin1(PreviewDevices[i].Caption));
    a->setData(i);
    connect(a, &QAction::triggered, this, [this, a] { popDevicesClick(a); });
  }
}

void TZvPreviewWidth::popDevicesClick(QObject* Sender) {
  int device = 0;
  if (auto* item = qobject_cast<QAction*>(Sender))
    device = item->data().toInt();
  else if (Sender)
    device = Sender->property("Tag").toInt();
  SetPreviewDevice(device);
}

void TZvPreviewWidth::SetPreviewDevice(int device) {
  if (device < 0 || device >= int(std::size(PreviewDevices))) device = 0;
  const int width = PreviewDevices[device].Width;
  // A fixed width gets the scroll bar's extent on top: with an extent of 16, device 1 asks for 414
  // + 16 = 430 pixels.
  SetPreviewWidth(width < 0 ? -1 : width + FPanel->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  FPanel->setProperty("Tag", width < 0 ? -1 : device);
  // A click toggles a checkable action before it reports, so choosing the checked entry again
  // would clear it without this loop.
  for (QAction* a : FMenu->actions()) {
    a->setCheckable(true);
    a->setChecked(a->data().toInt() == device);
  }
}

void TZvPreviewWidth::SetPreviewWidth(int width) {
  FPanel->setProperty("previewWidth", width);
  if (!FResizeWatched) {
    FPanel->installEventFilter(this);
    FResizeWatched = true;
  }
  pnlPreviewResize();
}

bool TZvPreviewWidth::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FPanel && event->type() == QEvent::Resize) pnlPreviewResize();
  return QObject::eventFilter(watched, event);
}

void TZvPreviewWidth::pnlPreviewResize() {
  // A fixed width is centred in the panel, and takes the full width when it does not fit.
  const int width = FPanel->property("previewWidth").isValid() ? FPanel->property("previewWidth").toInt() : -1;
  // In a panel of 1000 pixels a width of 430 leaves 285 on each side; in one of 400 the result is
  // -15, raised to 0.
  const int side = width < 0 ? 0 : std::max(0, (FPanel->width() - width) / 2);
  FPanel->layout()->setContentsMargins(side, 0, side, 0);
}
