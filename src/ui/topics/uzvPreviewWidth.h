// The width of the topics frame's preview: a device's (chosen in the menu of devices, or by a
// toolbar button carrying the device in its "Tag" property) centred in the preview's panel,
// or the panel's own. The panel's "Tag" property says the device shown (-1 for the panel's
// width).
#pragma once

#include <QtCore/QObject>

class QMenu;
class QWidget;

// The preview widths: caption (shown as it stands) and width in pixels, -1 for the panel's.
struct TZvPreviewDevice {
  const char* Caption;
  int Width;
};
extern const TZvPreviewDevice PreviewDevices[4];

class TZvPreviewWidth : public QObject {
  Q_OBJECT
 public:
  // The width of panel, with the menu of devices ("popDevices") made on menuParent.
  TZvPreviewWidth(QWidget* panel, QWidget* menuParent);

  // The menu of devices, one entry per device.
  QMenu* Menu() const { return FMenu; }
  // Sender a device menu entry or a button with a "Tag" property (none: variable width).
  void popDevicesClick(QObject* Sender);
  // A device of the table (another number: the variable width), its entry checked.
  void SetPreviewDevice(int device);
  // A fixed width in pixels (-1: the panel's), centred; the full panel width when it does not fit.
  void SetPreviewWidth(int width);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void pnlPreviewResize();

  QWidget* FPanel;
  QMenu* FMenu;
  bool FResizeWatched = false;
};
