// The step toolbar at the left edge of the main window: one button per step, the selection
// marker, the build, save and undo buttons, and the help, versioning and publication status
// controls at its foot. It switches nothing itself: the main window connects its buttons.
#pragma once

#include <QtCore/QList>
#include <QtWidgets/QWidget>

class QComboBox;
class QFrame;
class QToolButton;

// When the toolbar changes between its full and compact layouts: only when the window
// crosses 820 pixels of height or 1400 of width.
class TZvStepLayout {
public:
  enum class TChange { Keep, Compact, Full };
  static constexpr int HeightThreshold = 820;
  static constexpr int WidthThreshold = 1400;

  // The sizes, from the first step button's size at the first resize.
  void Init(int fullWidth, int fullHeight);
  bool Initialised() const { return FInitialised; }
  // The layout a window of this size needs; remembers the size.
  TChange Resize(int width, int height);

  int FullWidth = 0, CompactWidth = 0, FullHeight = 0, CompactHeight = 0;
  int PrevHeight = -1, PrevWidth = -1;

private:
  bool FInitialised = false;
};

class TZvStepToolbar : public QWidget {
  Q_OBJECT
public:
  explicit TZvStepToolbar(QWidget* parent = nullptr);

  // The seven step buttons in their order from the top: 20, 35, 40, 30, 55, 45, 50.
  QList<QToolButton*> StepButtons() const { return FSteps; }
  // The step button of a frame id; nullptr when none (frame 10).
  QToolButton* StepButton(int frameID) const;

  // Sizes and places the step buttons for the layout; marker on the active step's button.
  // themeShown: the topics frame shows its theme pages (its marker is on the Theme button).
  void ApplyLayout(bool compact, int width, int height, int activeFrameID, bool themeShown);
  // Places the build, save and undo buttons under the steps.
  void PlaceButtons();
  // Puts the marker on a button.
  void MoveMarkerTo(QWidget* button);
  // Stacks the foot controls (help, versioning, publication status, progress animations)
  // from the bottom up; hidden ones take no room.
  void PlaceFoot();

  QToolButton* pnlStep20;
  QToolButton* pnlStep35;
  QToolButton* pnlStep40;
  QToolButton* pnlStep30;
  QToolButton* pnlStep55;
  QToolButton* pnlStep45;
  QToolButton* pnlStep50;
  QToolButton* btnBuild;
  QToolButton* btnSave;
  QToolButton* btnUndo;
  QComboBox* cbxLangs;
  QToolButton* btnSupport;
  QToolButton* btnGit;
  QWidget* pnlPubstatus;
  QWidget* pnlProgressAnimations;
  QFrame* shpSelStep;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QList<QToolButton*> FSteps;
};
