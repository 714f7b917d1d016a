/*
 * Places and sizes windows, switches control trees on and off, corrects edits and builds the
 * buttons, side menus and event filters that frames and dialogs share. Most helpers are free
 * functions that keep nothing between calls and rely on Qt parents to own what they create. The
 * side menu goes in steps: MakeSideMenuPanels builds the panels with a hidden marker,
 * SideMenuButton makes entries, and PlaceSideMenuMarker attaches a follower that keeps the marker
 * on the chosen entry. The marker follower and the Enter key filter are the two parts that live on
 * after the call, each as a child of the widget it serves.
 */
#include "uzvControlHelpers.h"

#include "sDVGettext.h"
#include "sDVIniFile.h"

#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QRadioButton>
#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"

namespace {

// Qt gives an empty normalGeometry for a widget that is not a top-level window, so the plain
// geometry stands in there.
QRect NormalBounds(const QWidget* form) {
  const QRect normal = form->normalGeometry();
  return normal.isValid() && !normal.isEmpty() ? normal : form->geometry();
}

void FitToCaption(QAbstractButton* button) {
  if (!button) return;
  const int ppi = button->screen() ? qRound(button->screen()->logicalDotsPerInchX()) : 96;
  // Adding 48, half of 96, before the integer division rounds the scaled padding to the nearest
  // pixel: 20 at 96 dpi, 25 at 120 dpi, 30 at 144 dpi.
  const int width = button->fontMetrics().horizontalAdvance(button->text()) + (20 * ppi + 48) / 96;
  button->setMinimumWidth(width);
  button->resize(width, button->height());
}

// The rectangle made to fit the available area: no larger, and moved inside it.
QRect FitRectToScreen(const QRect& rect, const QRect& available) {
  if (available.isEmpty()) return rect;
  // The size is cut first: once the rectangle is no larger than the area, the lower bound given to
  // qBound cannot exceed the upper one. On an area 1920 wide starting at 0, a window 800 wide
  // saved at left 2500 comes back at 1919 - 800 + 1 = 1120.
  QRect r(rect.topLeft(), QSize(qMin(rect.width(), available.width()), qMin(rect.height(), available.height())));
  r.moveLeft(qBound(available.left(), r.left(), available.right() - r.width() + 1));
  r.moveTop(qBound(available.top(), r.top(), available.bottom() - r.height() + 1));
  return r;
}

} // namespace

void SaveFormPlacement(QWidget* form, TDVIniFile* ini, const QString& section) {
  if (!form || !ini) return;
  const QRect r = NormalBounds(form);
  ini->WriteInteger(section, QStringLiteral("FormLeft"), r.left());
  ini->WriteInteger(section, QStringLiteral("FormTop"), r.top());
  ini->WriteInteger(section, QStringLiteral("FormWidth"), r.width());
  ini->WriteInteger(section, QStringLiteral("FormHeight"), r.height());
  QString state = QStringLiteral("wsNormal");
  // Minimised is tested first because a window minimised from the maximised state can carry both
  // flags; it is then stored as minimised.
  if (form->isMinimized())
    state = QStringLiteral("wsMinimized");
  else if (form->isMaximized())
    state = QStringLiteral("wsMaximized");
  ini->WriteString(section, QStringLiteral("FormState"), state);
}

void LoadFormPlacement(QWidget* form, TDVIniFile* ini, const QString& section) {
  if (!form || !ini) return;
  const QRect current = NormalBounds(form);
  // Each value is read with its own default, so a section holding just some of the keys still
  // gives a complete rectangle.
  QRect r(ini->ReadInteger(section, QStringLiteral("FormLeft"), current.left()),
          ini->ReadInteger(section, QStringLiteral("FormTop"), current.top()),
          ini->ReadInteger(section, QStringLiteral("FormWidth"), current.width()),
          ini->ReadInteger(section, QStringLiteral("FormHeight"), current.height()));
  // Bounds of a larger or another screen (or that do not fit this one) are brought inside it.
  if (const QScreen* screen = form->screen()) r = FitRectToScreen(r, screen->availableGeometry());
  const QString state = ini->ReadString(section, QStringLiteral("FormState"), QStringLiteral("wsMaximized"));
  // The bounds are those of the normal state, also when the window comes back maximised.
  const Qt::WindowStates kept = form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  // The minimised and maximised flags are cleared before the bounds are set, so that setGeometry
  // applies to the normal state and becomes what the window returns to from maximised. Other
  // flags, such as full screen, are kept.
  form->setWindowState(kept);
  form->setGeometry(r);
  if (state == QLatin1String("wsNormal"))
    form->setWindowState(kept);
  else if (state == QLatin1String("wsMinimized"))
    form->setWindowState(kept | Qt::WindowMinimized);
  else if (state == QLatin1String("wsMaximized"))
    form->setWindowState(kept | Qt::WindowMaximized);
}

void SetControlsEnabled(QWidget* control, const QList<QWidget*>& exceptions, bool enabled, bool treatExceptedChildren) {
  if (!control) return;
  const auto children = control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  // The recursion passes true, so the skipping of excepted children with their content applies to
  // the first level alone. Children are set before their parent: each gets its own explicit state,
  // and enabling the parent afterwards leaves explicitly disabled ones disabled. An exception
  // inside a container that gets disabled still cannot be used until that container is enabled
  // again, since Qt disables the content with it.
  for (QWidget* child : children)
    if (treatExceptedChildren || !exceptions.contains(child)) SetControlsEnabled(child, exceptions, enabled, true);
  if (!exceptions.contains(control)) control->setEnabled(enabled);
}

void AddWidgetRow(QVBoxLayout* column, std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  for (QWidget* w : widgets) row->addWidget(w);
  // The stretch takes the spare width, which keeps the widgets at the left instead of spreading
  // them over the row.
  row->addStretch(1);
  column->addLayout(row);
}

void AddCaptionValueEntry(QComboBox* box, const QString& caption, const QString& value, int at) {
  // The explicit QString makes a finished string of the concatenation before it is stored as a
  // QVariant. Caption "Red" with value "f00" shows "Red" and keeps "Red=f00".
  box->insertItem(at < 0 ? box->count() : at, caption, QString(caption + u'=' + value));
}

void AutoSizeCheckBox(QCheckBox* box) { FitToCaption(box); }

void AutoSizeRadioButton(QRadioButton* button) { FitToCaption(button); }

void SetProgressBarPosition(QProgressBar* bar, int position) {
  if (!bar) return;
  bar->setValue(position);
  // Paints immediately instead of waiting for the event loop, which may not run while the caller
  // is busy with a long job.
  bar->repaint();
}

void StepProgressBar(QProgressBar* bar) {
  if (!bar) return;
  // A bar that was reset holds minimum - 1, so without the max the first step would merely reach
  // the minimum. With a range of 0 to 100 the value goes from -1 to 1. At the maximum a further
  // step changes nothing, as QProgressBar ignores values outside its range.
  SetProgressBarPosition(bar, std::max(bar->value(), bar->minimum()) + 1);
}

void ListViewExchangeItems(QTreeWidget* list, int index1, int index2, bool followSelection) {
  if (!list) return;
  const int count = list->topLevelItemCount();
  if (index1 < 0 || index2 < 0 || index1 >= count || index2 >= count || index1 == index2) return;
  int selected = -1;
  const auto chosen = list->selectedItems();
  // Of several selected rows the first one counts, and it alone is selected again at the end. A
  // selected child item gives -1, and then no selection is restored.
  if (!chosen.isEmpty()) selected = list->indexOfTopLevelItem(chosen.first());
  int newSelected = selected;
  if (followSelection) {
    if (selected == index1)
      newSelected = index2;
    else if (selected == index2)
      newSelected = index1;
  }
  const int lo = std::min(index1, index2);
  const int hi = std::max(index1, index2);
  const bool updates = list->updatesEnabled();
  list->setUpdatesEnabled(false);
  {
    // No selection events for the intermediate states.
    const QSignalBlocker quiet(list);
    const QSignalBlocker quietSelection(list->selectionModel());
    // The higher row is taken first so that the lower index stays valid, and the lower place is
    // filled first so that the higher index is right again. Swapping 1 and 3 in A B C D: take D,
    // take B, leaving A C; D at 1 gives A D C; B at 3 gives A D C B.
    QTreeWidgetItem* high = list->takeTopLevelItem(hi);
    QTreeWidgetItem* low = list->takeTopLevelItem(lo);
    list->insertTopLevelItem(lo, high);
    list->insertTopLevelItem(hi, low);
  }
  // Restores the earlier setting rather than true, so a caller that had switched updates off for a
  // batch of swaps keeps them off.
  list->setUpdatesEnabled(updates);
  if (newSelected >= 0) {
    // The signal blockers have ended here, so listeners hear of the selection once the rows are in
    // their final order.
    list->clearSelection();
    QTreeWidgetItem* item = list->topLevelItem(newSelected);
    list->setCurrentItem(item);
    item->setSelected(true);
  }
}

void CheckFloatEdit(QLineEdit* edit, const QString& defaultText) {
  if (!edit) return;
  const QString text = edit->text();
  if (text.isEmpty()) {
    edit->setText(defaultText);
    return;
  }
  const QLocale locale;
  QString probe = text;
  // The check works on a copy in which the first point becomes the locale's decimal sign. In a
  // German locale "1.5" is tested as "1,5", passes, and the edit still shows "1.5".
  const qsizetype dot = probe.indexOf(u'.');
  if (dot >= 0) probe.replace(dot, 1, locale.decimalPoint());
  bool ok = false;
  locale.toDouble(probe, &ok);
  if (!ok) edit->setText(defaultText);
}

QToolButton* PanelToolButton(QWidget* parent, const char* name, const char* hint, const char* icon) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(QString::fromUtf8(hint));
  // The button has no caption, so a screen reader needs the hint as its name.
  b->setAccessibleName(QString::fromUtf8(hint));
  // icon must not be null, since its first character is read; pass an empty string for no icon.
  // Without the data module the button is still made, just without a picture.
  if (DataModule1 && *icon) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
  b->setAutoRaise(true);
  return b;
}

QToolButton* SideMenuButton(QWidget* parent, const char* name, const char* caption, const char* icon) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(QString::fromUtf8(caption));
  if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
  b->setIconSize(QSize(20, 20));
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  b->setAutoRaise(true);
  // Expanding makes the entries fill the width of the menu column, so the whole row can be clicked
  // whatever the caption's length.
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  b->setMinimumHeight(32);
  return b;
}

QFrame* SideMenuSeparator(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

TZvSideMenuPanels MakeSideMenuPanels(QWidget* host) {
  // host must not have a layout yet: Qt refuses a second one on the same widget.
  auto* row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  TZvSideMenuPanels panels;
  panels.Sidebar = new QWidget(host);
  panels.Sidebar->setObjectName(QStringLiteral("pnlSidebar"));
  panels.Sidebar->setFixedWidth(220);
  panels.Content = new QWidget(host);
  panels.Content->setObjectName(QStringLiteral("pnlContent"));
  row->addWidget(panels.Sidebar);
  row->addWidget(panels.Content, 1);
  panels.Entries = new QVBoxLayout(panels.Sidebar);
  panels.Entries->setContentsMargins(4, 8, 4, 8);
  panels.Entries->setSpacing(2);
  // The marker is a child of the sidebar but not part of its layout, so it can lie behind an entry
  // without taking up a row. PlaceSideMenuMarker positions it but does not show it; that is left
  // to the caller.
  panels.Marker = new QFrame(panels.Sidebar);
  panels.Marker->setObjectName(QStringLiteral("shpST"));
  panels.Marker->setAutoFillBackground(true);
  panels.Marker->hide();
  return panels;
}

namespace {

// Keeps a side menu's marker behind its entry when the entry moves or changes size (the menu
// laid out again, entries shown or hidden, the window resized): the marker never stays behind
// another entry, which would show two entries as chosen.
class TZvMarkerFollower : public QObject {
 public:
  // Being a child of the marker, the follower ends with it. It also watches the marker's parent,
  // because a resized menu changes the width the marker must cover.
  explicit TZvMarkerFollower(QFrame* marker) : QObject(marker), FMarker(marker) {
    setObjectName(QStringLiteral("zvMarkerFollower"));
    if (marker->parentWidget()) marker->parentWidget()->installEventFilter(this);
  }
  void Follow(QWidget* entry) {
    // The keyboard focus on another entry of the menu would show a second chosen entry: it
    // follows the choice.
    QWidget* focus = QApplication::focusWidget();
    // Focus moves only when it sits on another button of the same menu; focus in a page or an edit
    // is left alone.
    if (entry && focus && focus != entry && focus->parentWidget() == FMarker->parentWidget() &&
        qobject_cast<QAbstractButton*>(focus))
      entry->setFocus(Qt::OtherFocusReason);
    if (FEntry == entry) return;
    // The former entry is no longer watched, so its later moves do not trigger placing. FEntry is
    // a QPointer and turns null when an entry is deleted, which makes this step and Place do
    // nothing.
    if (FEntry) FEntry->removeEventFilter(this);
    FEntry = entry;
    if (FEntry) FEntry->installEventFilter(this);
  }
  void Place() {
    if (!FEntry || !FMarker->parentWidget()) return;
    const QRect r = FEntry->geometry();
    // The entry's geometry is relative to its parent, so it must be a direct child of the widget
    // that holds the marker. An entry at top 42 and 32 high in the 220 wide sidebar gives the
    // marker 0, 42, 220, 32, covering the layout's side margins too.
    FMarker->setGeometry(0, r.top(), FMarker->parentWidget()->width(), r.height());
    FMarker->lower();
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::LayoutRequest: Place(); break;
    default: break;
    }
    // Events are observed and passed on, so entries and menu handle them as usual.
    return QObject::eventFilter(watched, event);
  }

 private:
  QFrame* FMarker;
  QPointer<QWidget> FEntry;
};

} // namespace

void PlaceSideMenuMarker(QFrame* marker, const QWidget* entry) {
  if (!marker || !entry || !marker->parentWidget()) return;
  // The follower is found by its object name and cast without a type check, so no other direct
  // child of the marker may bear that name. It is created on first use, then reused, which leaves
  // one follower per marker.
  auto* follower = static_cast<TZvMarkerFollower*>(
      marker->findChild<QObject*>(QStringLiteral("zvMarkerFollower"), Qt::FindDirectChildrenOnly));
  if (!follower) follower = new TZvMarkerFollower(marker);
  follower->Follow(const_cast<QWidget*>(entry));
  // Placed even when the entry is unchanged, as Follow returns early in that case without moving
  // the marker.
  follower->Place();
}

void AddOkCancelButtons(QDialog* dialog, QBoxLayout* root, QPushButton*& ok, QPushButton*& cancel,
                        std::function<void()> onOK) {
  ok = new QPushButton(ZvTrNoop("OK"), dialog);
  ok->setObjectName(QStringLiteral("btnOK"));
  ok->setDefault(true);
  cancel = new QPushButton(ZvTrNoop("Cancel"), dialog);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  // Push buttons in a dialog are auto-default, so Cancel would become the default button on
  // getting the focus. Switched off, OK stays the default.
  cancel->setAutoDefault(false);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(cancel);
  root->addLayout(row);
  // With onOK given, the button no longer closes the dialog by itself; onOK has to accept it when
  // the input is good. The dialog is the context object, so the connection ends with it.
  if (onOK)
    QObject::connect(ok, &QPushButton::clicked, dialog, std::move(onOK));
  else
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

namespace {

class TZvEnterKeyFilter : public QObject {
 public:
  TZvEnterKeyFilter(QAbstractItemView* view, std::function<void()> open)
      : QObject(view), FView(view), FOpen(std::move(open)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The Enter key of the number pad carries KeypadModifier, which is masked out so that it
    // counts as pressed without modifiers.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
      return false;
    // Without a current row the key is passed on, so it can still reach the dialog's default
    // button.
    if (!FView->currentIndex().isValid()) return false;
    FOpen();
    return true;
  }

 private:
  QAbstractItemView* FView;
  std::function<void()> FOpen;
};

} // namespace

void OnEnterKey(QAbstractItemView* view, std::function<void()> open) {
  if (!view || !open) return;
  // The view owns the filter. A second call adds another one, and since Qt runs the latest filter
  // first and it consumes the key, the earlier open is not reached while a row is current.
  view->installEventFilter(new TZvEnterKeyFilter(view, std::move(open)));
}
