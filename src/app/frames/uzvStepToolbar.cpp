/*
 * Arranges the step buttons in a column and decides when that column shrinks to icons. The
 * constructor makes the controls, widens them to the longest caption and applies the full layout
 * once. Later the main window gives its size to TZvStepLayout::Resize and, when the answer is not
 * Keep, passes the matching sizes to ApplyLayout, which also moves the selection marker.
 * PlaceButtons builds on the positions ApplyLayout has set, while PlaceFoot works up from the
 * toolbar's height.
 */
#include "uzvStepToolbar.h"

#include <QtGui/QResizeEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QToolButton>

#include "fzvDataModule.h"
#include "sDVGettext.h"

namespace {

// Design sizes at 96 pixels per inch (the toolbar is 102 pixels wide at 144).
constexpr int kToolbarWidth = 68;
constexpr int kStepHeight = 60;
constexpr int kSmallButton = 36;

// Marked for the catalogues: the captions and hints are translated as the buttons are made.
[[maybe_unused]] const char* const kTexts[] = {
    ZvTrNoop("File"),     ZvTrNoop("Theme"),   ZvTrNoop("Topics"),
    ZvTrNoop("e-Commerce"), ZvTrNoop("Back-Office"), ZvTrNoop("Options"),
    ZvTrNoop("Publish"),  ZvTrNoop("Build and preview your website (F12)"), ZvTrNoop("Save"),
    ZvTrNoop("Undo"),     ZvTrNoop("Help & Support"), ZvTrNoop("Versioning"),
};

// Without a data module the icon is empty, and the button is still made.
QIcon IconOf(const char* name, int size) {
  return DataModule1 ? DataModule1->Icon(QString::fromLatin1(name), size) : QIcon();
}

} // namespace

// Compact sizes are 60 percent of the width and 50 percent of the height. Multiplying before the
// integer division keeps the precision: 68 by 60 gives 4080 / 100 = 40 and 3000 / 100 = 30.
void TZvStepLayout::Init(int fullWidth, int fullHeight) {
  FullWidth = fullWidth;
  CompactWidth = fullWidth * 60 / 100;
  FullHeight = fullHeight;
  CompactHeight = fullHeight * 50 / 100;
  FInitialised = true;
}

// The first call has no previous size and so always picks a layout: 1100 x 720 gives Compact, 1500
// x 900 gives Full. After that only a crossing counts: going from 900 to 800 high gives Compact,
// and 800 to 780 gives Keep. Compact is tested first, so it wins when one dimension falls below
// its threshold while the other rises above.
TZvStepLayout::TChange TZvStepLayout::Resize(int width, int height) {
  const bool none = PrevHeight < 0 || PrevWidth < 0;
  TChange change = TChange::Keep;
  if ((height < HeightThreshold && (none || PrevHeight >= HeightThreshold)) ||
      (width < WidthThreshold && (none || PrevWidth >= WidthThreshold)))
    change = TChange::Compact;
  else if ((height >= HeightThreshold && PrevHeight < HeightThreshold) ||
           (width >= WidthThreshold && (none || PrevWidth < WidthThreshold)))
    change = TChange::Full;
  // Stored on Keep as well, since the next call looks for a crossing from the latest size.
  PrevHeight = height;
  PrevWidth = width;
  return change;
}

TZvStepToolbar::TZvStepToolbar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlToolbar"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  // The order of the calls below is the order from top to bottom. The Tag is the frame id that
  // StepButton, ApplyLayout and the main window's click handler read, and the main window also
  // finds a button by its object name, "pnlStep" plus the id, so the two must agree.
  const auto step = [this](const char* name, const char* caption, int tag, const char* icon) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(ZvTr(caption));
    b->setProperty("Tag", tag);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIcon(IconOf(icon, 24));
    b->setIconSize(QSize(24, 24));
    b->setGeometry(0, 0, kToolbarWidth, kStepHeight);
    FSteps.append(b);
    return b;
  };
  pnlStep20 = step("pnlStep20", "File", 20, "folder-outline");
  pnlStep35 = step("pnlStep35", "Theme", 35, "palette-outline");
  pnlStep40 = step("pnlStep40", "Topics", 40, "pencil-outline");
  pnlStep30 = step("pnlStep30", "e-Commerce", 30, "storefront-outline");
  pnlStep55 = step("pnlStep55", "Back-Office", 55, "cloud-cog-outline");
  pnlStep45 = step("pnlStep45", "Options", 45, "cog-outline");
  pnlStep50 = step("pnlStep50", "Publish", 50, "cloud-upload-outline");
  // The design width, or more when a translated caption needs it.
  int full = kToolbarWidth;
  // With 12 pixels of padding, a 70 pixel caption widens every button to 82, while one of 40 needs
  // 52 and leaves the 68. The main window takes its full layout size from the first step button,
  // so this width lasts through later layout changes.
  for (QToolButton* b : FSteps) full = qMax(full, b->fontMetrics().horizontalAdvance(b->text()) + 12);
  for (QToolButton* b : FSteps) b->resize(full, kStepHeight);

  const auto button = [this](const char* name, const char* hint, const char* icon, int w, int h) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(ZvTr(hint));
    b->setAutoRaise(true);
    if (icon) b->setIcon(IconOf(icon, 24));
    b->setIconSize(QSize(24, 24));
    b->resize(w, h);
    return b;
  };
  btnBuild = button("btnBuild", "Build and preview your website (F12)", "play-circle-outline", full, kStepHeight);
  btnSave = button("btnSave", "Save", "content-save", kSmallButton, kSmallButton);
  btnUndo = button("btnUndo", "Undo", "history", kSmallButton, kSmallButton);
  btnSave->hide();
  btnUndo->hide();
  btnSupport = button("btnSupport", "Help & Support", "help-circle", kSmallButton, kSmallButton);
  btnGit = button("btnGit", "Versioning", "source-branch", kSmallButton, kSmallButton);
  btnGit->hide();

  cbxLangs = new QComboBox(this);
  cbxLangs->setObjectName(QStringLiteral("cbxLangs"));
  cbxLangs->hide();
  pnlPubstatus = new QWidget(this);
  pnlPubstatus->setObjectName(QStringLiteral("pnlPubstatus"));
  pnlPubstatus->hide();
  pnlProgressAnimations = new QWidget(this);
  pnlProgressAnimations->setObjectName(QStringLiteral("pnlProgressAnimations"));
  pnlProgressAnimations->hide();

  shpSelStep = new QFrame(this);
  shpSelStep->setObjectName(QStringLiteral("shpSelStep"));
  shpSelStep->setStyleSheet(QStringLiteral("background-color:#339DFF;border:0"));
  // Height and top of the first step button; at the right edge.
  shpSelStep->setGeometry(full - 2, pnlStep20->y(), 2, pnlStep20->height());
  shpSelStep->raise();

  // Frame id 0 matches no button, so the marker stays at the top. This first pass must run while
  // the captions are still set, because it stores them as hints.
  ApplyLayout(false, full, kStepHeight, 0, false);
}

QToolButton* TZvStepToolbar::StepButton(int frameID) const {
  for (QToolButton* b : FSteps)
    if (b->property("Tag").toInt() == frameID) return b;
  return nullptr;
}

void TZvStepToolbar::ApplyLayout(bool compact, int width, int height, int activeFrameID, bool themeShown) {
  setFixedWidth(width);
  shpSelStep->setGeometry(width - shpSelStep->width(), shpSelStep->y(), shpSelStep->width(), height);
  btnBuild->resize(width, btnBuild->height());
  int top = 0;
  for (QToolButton* b : FSteps) {
    b->setGeometry(0, top, width, height);
    // The compact layout blanks the button's text, so the translated caption is kept in the "Hint"
    // property the first time through. Without it there would be nothing to restore on the way
    // back to the full layout.
    QString hint = b->property("Hint").toString();
    if (hint.isEmpty() && !b->text().isEmpty()) {
      hint = b->text();
      b->setProperty("Hint", hint);
    }
    // The hint shows only in the compact layout, where the caption gives way to it.
    b->setToolTip(compact ? hint : QString());
    b->setText(compact ? QString() : hint);
    b->setToolButtonStyle(compact ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    if (activeFrameID == b->property("Tag").toInt()) {
      int markerTop = b->y();
      // The Theme button lies directly above Topics, so one button height up reaches it: with 60
      // pixel steps, 120 - 60 = 60.
      if (b == pnlStep40 && themeShown) markerTop -= pnlStep40->height();
      shpSelStep->move(shpSelStep->x(), markerTop);
    }
    top += height;
  }
  PlaceButtons();
}

void TZvStepToolbar::PlaceButtons() {
  // The Publish button is the last step, so its lower edge is the end of the column and the steps
  // must be placed first. Seven steps of 60 put the build button at 420. Undo keeps its place
  // below Save even while Save is hidden.
  btnBuild->move(btnBuild->x(), pnlStep50->y() + pnlStep50->height());
  btnSave->move((width() - btnSave->width()) / 2, btnBuild->y() + btnBuild->height());
  btnUndo->move((width() - btnUndo->width()) / 2, btnSave->y() + btnSave->height());
}

void TZvStepToolbar::MoveMarkerTo(QWidget* button) {
  if (button) shpSelStep->move(shpSelStep->x(), button->y());
}

void TZvStepToolbar::PlaceFoot() {
  int bottom = height();
  for (QWidget* w : {static_cast<QWidget*>(btnSupport), static_cast<QWidget*>(btnGit), pnlPubstatus, pnlProgressAnimations}) {
    // isHidden tells whether the control itself was hidden, so the stacking also works before the
    // window is on screen. Showing or hiding a foot control later calls for another PlaceFoot.
    if (w->isHidden()) continue;
    bottom -= w->height();
    w->move((width() - w->width()) / 2, bottom);
  }
}

void TZvStepToolbar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  shpSelStep->move(width() - shpSelStep->width(), shpSelStep->y());
  PlaceFoot();
}
