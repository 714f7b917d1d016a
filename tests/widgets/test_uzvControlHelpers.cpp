/*
 * Exercises the widget helpers on real widgets: window placement kept in an ini file, switching
 * the controls of a container, caption widths, progress steps, swapping tree rows, number fields
 * and the side menu's marker. For placement, an ini section is filled by SaveFormPlacement or by
 * hand, then LoadFormPlacement applies it to a widget whose bounds and state are read back. The
 * layout and focus checks need a shown window and processed events before positions mean anything.
 * The number field test changes the application's default locale and has to put it back.
 */
#include "uzvControlHelpers.h"

#include "sDVIniFile.h"
#include "zvTestSupport.h"

#include <QtCore/QLocale>
#include <QtGui/QScreen>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>

#include <gtest/gtest.h>

namespace test_uzvControlHelpers {

namespace {

class PlacementTest : public zvtest::TempDirTest {};

TEST_F(PlacementTest, MaximisedWindowComesBackWithItsNormalBounds) {
  TDVIniFile ini(PathOf("Zarvo.ini"));
  {
    QWidget form;
    form.setGeometry(120, 80, 640, 480);
    form.show();
    form.showMaximized();
    // Saved while maximised: the bounds written must be the normal ones, 120, 80, 640 x 480, not
    // the size of the screen, or the window could never be restored to its old size.
    SaveFormPlacement(&form, &ini, "DlgTest");
  }
  EXPECT_EQ(ini.ReadString("DlgTest", "FormState", ""), "wsMaximized");
  EXPECT_EQ(ini.ReadInteger("DlgTest", "FormLeft", 0), 120);
  EXPECT_EQ(ini.ReadInteger("DlgTest", "FormTop", 0), 80);
  EXPECT_EQ(ini.ReadInteger("DlgTest", "FormWidth", 0), 640);
  EXPECT_EQ(ini.ReadInteger("DlgTest", "FormHeight", 0), 480);

  QWidget again;
  again.setGeometry(0, 0, 100, 100);
  LoadFormPlacement(&again, &ini, "DlgTest");
  again.show();
  EXPECT_TRUE(again.isMaximized());
  // Leaving the maximised state shows that the load set the stored bounds as the normal geometry
  // as well, replacing the 100 x 100 given above.
  again.showNormal();
  EXPECT_EQ(again.geometry(), QRect(120, 80, 640, 480));
}

TEST_F(PlacementTest, DefaultsAndBadStates) {
  TDVIniFile ini(PathOf("p.ini"));
  QWidget form;
  form.setGeometry(10, 20, 300, 200);
  // Nothing stored: current bounds, maximised.
  LoadFormPlacement(&form, &ini, "Empty");
  EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
  // A state that is stored but unknown counts as normal; only a missing state means maximised.
  ini.WriteString("Bad", "FormState", "wsFloating");
  ini.WriteInteger("Bad", "FormWidth", 444);
  QWidget other;
  other.setGeometry(10, 20, 300, 200);
  LoadFormPlacement(&other, &ini, "Bad");
  EXPECT_FALSE(other.windowState() & Qt::WindowMaximized);
  // Each bound falls back on its own: only FormWidth is stored, so 444 replaces 300 while 10, 20
  // and the height 200 stay as the widget had them.
  EXPECT_EQ(other.geometry(), QRect(10, 20, 444, 200));
  ini.WriteString("Bad", "FormState", "wsNormal");
  // This form was maximised by the load from "Empty", so a stored wsNormal has to clear the flag
  // and not merely leave it alone.
  LoadFormPlacement(&form, &ini, "Bad");
  EXPECT_EQ(form.windowState() & Qt::WindowMaximized, 0);
  // Without a settings file nothing happens.
  SaveFormPlacement(&form, nullptr, "X");
  LoadFormPlacement(&form, nullptr, "X");
  EXPECT_FALSE(ini.SectionExists("X"));
}

TEST_F(PlacementTest, BoundsOfALargerScreenComeBackInsideThisOne) {
  TDVIniFile ini(PathOf("p.ini"));
  ini.WriteInteger("Big", "FormLeft", 1920);
  ini.WriteInteger("Big", "FormTop", 0);
  ini.WriteInteger("Big", "FormWidth", 5000);
  ini.WriteInteger("Big", "FormHeight", 3000);
  ini.WriteString("Big", "FormState", "wsNormal");
  QWidget form;
  LoadFormPlacement(&form, &ini, "Big");
  const QRect available = form.screen()->availableGeometry();
  // 5000 x 3000 is cut down to the work area and the left edge 1920 is pulled back to it. This
  // holds as long as the test screen is no larger than the stored size.
  EXPECT_EQ(form.geometry(), available);
  // Bounds of the right size that hang over the edges, or lie on a screen that is gone, are
  // moved inside; bounds inside stay.
  const QSize size(available.width() / 2, available.height() / 2);
  // QRect::bottomRight is the last pixel inside, hence the added point (1, 1). With a work area of
  // 800 x 800 at 0, 0 and a window of 400 x 400, stored 799, 799 becomes 799 - 400 + 1 = 400, so
  // the window ends exactly at the edge.
  const struct {
    QPoint stored, loaded;
  } cases[] = {
      {available.topLeft() + QPoint(10, 20), available.topLeft() + QPoint(10, 20)},
      {available.bottomRight(), available.bottomRight() - QPoint(size.width(), size.height()) + QPoint(1, 1)},
      {QPoint(-5000, -5000), available.topLeft()},
  };
  for (const auto& c : cases) {
    ini.WriteInteger("Big", "FormLeft", c.stored.x());
    ini.WriteInteger("Big", "FormTop", c.stored.y());
    ini.WriteInteger("Big", "FormWidth", size.width());
    ini.WriteInteger("Big", "FormHeight", size.height());
    QWidget other;
    LoadFormPlacement(&other, &ini, "Big");
    EXPECT_EQ(other.geometry(), QRect(c.loaded, size)) << c.stored.x() << "," << c.stored.y();
  }
}

TEST(ControlHelpers, SetControlsEnabledKeepsExceptions) {
  QWidget panel;
  auto* edit = new QLineEdit(&panel);
  auto* box = new QCheckBox(&panel);
  auto* inner = new QWidget(&panel);
  auto* deep = new QLineEdit(inner);

  // Everything in the panel but the panel and one edit box.
  SetControlsEnabled(&panel, {&panel, edit}, false, false);
  // The panel is listed as an exception and keeps its own state, yet its children are still
  // treated: skipping an excepted container's content does not apply to the root of the call.
  EXPECT_TRUE(panel.isEnabled());
  EXPECT_TRUE(edit->isEnabled());
  EXPECT_FALSE(box->isEnabled());
  // Asked relative to the panel, so the answer depends on the flags below it and not on whether
  // the panel itself is enabled.
  EXPECT_FALSE(inner->isEnabledTo(&panel));
  EXPECT_FALSE(deep->isEnabledTo(&panel));

  // An excepted container: skipped with its content unless asked to treat it.
  SetControlsEnabled(&panel, {inner}, true, false);
  EXPECT_TRUE(box->isEnabled());
  EXPECT_FALSE(inner->isEnabledTo(&panel));
  // Relative to its direct parent this reads the edit box's own flag, which the first call
  // cleared; the disabled container does not influence the answer.
  EXPECT_FALSE(deep->isEnabledTo(inner));
  SetControlsEnabled(&panel, {inner}, true, true);
  // With the last argument true the content of the excepted container is treated, while the
  // container itself still keeps its disabled state.
  EXPECT_TRUE(deep->isEnabledTo(inner));
  EXPECT_FALSE(inner->isEnabledTo(&panel));
}

TEST(ControlHelpers, CaptionWidthPlusTwentyPixels) {
  QCheckBox box("A rather long caption");
  AutoSizeCheckBox(&box);
  const int ppi = qRound(box.screen()->logicalDotsPerInchX());
  // The 20 pixels are meant at 96 dpi and scale with the screen; adding 48 before dividing by 96
  // rounds to the nearest. At 96 dpi this gives 1968 / 96 = 20, at 144 dpi 2928 / 96 = 30.
  EXPECT_EQ(box.width(), box.fontMetrics().horizontalAdvance(box.text()) + (20 * ppi + 48) / 96);
  QRadioButton radio("x");
  AutoSizeRadioButton(&radio);
  EXPECT_EQ(radio.width(), radio.fontMetrics().horizontalAdvance("x") + (20 * ppi + 48) / 96);
}

TEST(ControlHelpers, ProgressBarSteps) {
  QProgressBar bar;
  bar.setRange(0, 3);
  StepProgressBar(&bar);
  // A fresh QProgressBar has the value -1, one below its minimum, so the first step has to count
  // from the minimum to arrive at 1 and not at 0.
  EXPECT_EQ(bar.value(), 1);
  SetProgressBarPosition(&bar, 3);
  EXPECT_EQ(bar.value(), 3);
  StepProgressBar(&bar);
  // A step at the maximum leaves the bar there instead of passing the range or starting over.
  EXPECT_EQ(bar.value(), 3);
}

// Flattens each top-level row to "first|second|user data", so that one comparison shows whether
// the texts and the attached data moved together.
QStringList Rows(QTreeWidget& list) {
  QStringList rows;
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    auto* it = list.topLevelItem(i);
    rows << it->text(0) + "|" + it->text(1) + "|" + it->data(0, Qt::UserRole).toString();
  }
  return rows;
}

TEST(ControlHelpers, ListViewExchangeItems) {
  for (const bool follow : {true, false}) {
    QTreeWidget list;
    list.setColumnCount(2);
    for (int i = 0; i < 6; ++i) {
      auto* it = new QTreeWidgetItem(&list, QStringList{QString("r%1").arg(i), QString("c%1").arg(i)});
      it->setData(0, Qt::UserRole, i * 10);
    }
    list.topLevelItem(2)->setSelected(true);
    ListViewExchangeItems(&list, 2, 5, follow);
    EXPECT_EQ(Rows(list), (QStringList{"r0|c0|0", "r1|c1|10", "r5|c5|50", "r3|c3|30", "r4|c4|40", "r2|c2|20"}));
    ASSERT_EQ(list.selectedItems().size(), 1);
    // The selection started on row 2. With follow it goes along with the moved content to row 5;
    // without it, it stays at position 2, where r5 now stands.
    EXPECT_EQ(list.indexOfTopLevelItem(list.selectedItems().first()), follow ? 5 : 2);
  }
  QTreeWidget empty;
  ListViewExchangeItems(&empty, 0, 1, true); // out of range: nothing
}

TEST(ControlHelpers, CheckFloatEdit) {
  // A default-constructed QLocale holds the current default. setDefault below works on the whole
  // process, so later tests would read numbers in German without the restore at the end.
  const QLocale saved;
  struct Case {
    QLocale::Language language;
    const char* text;
    const char* expected;
  } cases[] = {
      {QLocale::English, "3.5", "3.5"}, {QLocale::English, "abc", "0.0"}, {QLocale::English, "", "0.0"},
      {QLocale::German, "3,5", "3,5"},  {QLocale::German, "3.5", "3.5"},  {QLocale::German, "1x", "0.0"},
  };
  for (const auto& c : cases) {
    QLocale::setDefault(QLocale(c.language));
    QLineEdit edit(c.text);
    CheckFloatEdit(&edit, "0.0");
    // Text that reads as a number stays exactly as typed and is not rewritten for the locale:
    // under German both "3,5" and "3.5" survive. Anything else, the empty text included, becomes
    // the given default.
    EXPECT_EQ(edit.text(), c.expected) << c.text;
  }
  QLocale::setDefault(saved);
}

// The marker of a side menu stays behind its entry: entries hidden above it or the menu
// laid out again move it with the entry, so no other entry looks chosen.
TEST(ControlHelpers, SideMenuMarkerFollowsItsEntry) {
  QWidget host;
  host.resize(600, 500);
  const TZvSideMenuPanels panels = MakeSideMenuPanels(&host);
  QList<QToolButton*> entries;
  for (const char* name : {"dvlOne", "dvlTwo", "dvlThree", "dvlFour"}) {
    entries << SideMenuButton(panels.Sidebar, name, name, "cog-outline");
    panels.Entries->addWidget(entries.last());
  }
  panels.Entries->addStretch(1);
  // Placed before the menu is laid out, as a frame does while it is made.
  PlaceSideMenuMarker(panels.Marker, entries.at(2));
  panels.Marker->show();
  host.show();
  // Layout requests are posted events, so the entries have their final places, and the marker can
  // follow them, only after the queue has run.
  QApplication::processEvents();
  EXPECT_EQ(panels.Marker->geometry().top(), entries.at(2)->geometry().top());
  EXPECT_EQ(panels.Marker->height(), entries.at(2)->height());
  // Hiding the two entries above moves the third one up. PlaceSideMenuMarker is not called again,
  // so the marker must notice the move by itself.
  entries.at(0)->hide();
  entries.at(1)->hide();
  QApplication::processEvents();
  EXPECT_EQ(panels.Marker->geometry().top(), entries.at(2)->geometry().top());
  // Another entry chosen: only that one is followed.
  PlaceSideMenuMarker(panels.Marker, entries.at(3));
  entries.at(0)->show();
  QApplication::processEvents();
  EXPECT_EQ(panels.Marker->geometry().top(), entries.at(3)->geometry().top());
  // Guards against the marker still listening to the entry chosen before, which has moved as well.
  EXPECT_NE(panels.Marker->geometry().top(), entries.at(2)->geometry().top());
  // The keyboard focus on another entry follows the choice: one entry looks chosen.
  QApplication::setActiveWindow(&host);
  entries.at(0)->setFocus();
  // Keyboard focus exists only in the active window, so without the activation above the focus
  // check at the end would mean nothing.
  ASSERT_TRUE(entries.at(0)->hasFocus());
  PlaceSideMenuMarker(panels.Marker, entries.at(2));
  EXPECT_TRUE(entries.at(2)->hasFocus());
}

} // namespace

} // namespace test_uzvControlHelpers
