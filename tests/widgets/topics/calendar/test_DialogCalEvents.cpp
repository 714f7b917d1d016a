// "Calendar events", offscreen on the fixture site: the sort, the selection after a deletion,
// the keys of the list, the link switch, Cancel and OK, and the iCalendar import and export
// through the dialog's file seams.
#include <QtCore/QDir>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include "fzvDialogCalEvents.h"
#include "sDVXML.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "zvFrameControls.h"
#include "topics/zvTopicsSiteFixture.h"

namespace test_DialogCalEvents {

namespace {

using zvtest::Ctl;

// Gives each test a home topic with a known list of events and small helpers to read it back. The
// day of an event and its number in the summary are independent, so an order of summaries shows
// exactly how the events were moved.
class CalendarEvents : public zvtest::TopicsSiteTest {
protected:
  // The home topic with events starting on these days of March 2024, summaries "E1", "E2"...
  TZvTopic& Calendar(const QList<int>& days) {
    OpenFixtureSite(false);
    TZvTopic& t = *Topic("home");
    // The true creates the tag if it is missing; the result is used without a null check.
    TXMLTag* events = t.XMLData()->FindTag("data.events", true);
    int n = 0;
    for (int d : days) {
      TXMLTag* e = events->AddChild("event");
      e->WriteDateTime("start", QDateTime(QDate(2024, 3, d), QTime(0, 0)));
      // Start and end fall on the same day, so each event begins as a one-day event.
      e->WriteDateTime("end", QDateTime(QDate(2024, 3, d), QTime(0, 0)));
      e->WriteString("summary", QString("E%1").arg(++n));
    }
    return t;
  }
  static QString Summaries(const TZvDialogCalEvents& dlg) {
    QStringList s;
    // Reads the dialog's own list, not the topic, and so shows changes that OK has not written
    // yet.
    for (int i = 0; i < dlg.Events().Count(); ++i) s << dlg.Events().Text(i, "summary");
    return s.join(',');
  }
  static void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    // Sent straight to the widget, so the key arrives without the dialog being shown or having the
    // focus.
    QApplication::sendEvent(w, &press);
  }
  static QString Xml(TZvTopic& t) {
    QString xml;
    t.XMLData()->FindTag("data.events", true)->GenerateXML(xml);
    return xml;
  }
};

} // namespace

TEST_F(CalendarEvents, SortAlternatesAndKeepsEqualStartsInOrder) {
  // E2 and E4 both start on the 5th, which makes the order of equal events visible.
  TZvTopic& t = Calendar({1, 5, 3, 5});
  TZvDialogCalEvents dlg(nullptr, &t);
  Ctl<QToolButton>(dlg, "sbtSortEV")->click();
  EXPECT_EQ(Summaries(dlg), "E2,E4,E3,E1");  // the latest first, E2 before E4 as they were
  Ctl<QToolButton>(dlg, "sbtSortEV")->click();
  // Ascending on the second click. Simply reversing the list would give E1,E3,E4,E2; the equal
  // events must keep their order, E2 before E4, in both directions.
  EXPECT_EQ(Summaries(dlg), "E1,E3,E2,E4");
}

TEST_F(CalendarEvents, SelectionAfterDeleteAndKeys) {
  TZvTopic& t = Calendar({1, 2, 3, 4, 5});
  TZvDialogCalEvents dlg(nullptr, &t);
  EXPECT_EQ(dlg.Selected(), 0);
  dlg.Select(2);
  Ctl<QToolButton>(dlg, "sbtDeleteEV")->click();
  EXPECT_EQ(dlg.Selected(), 1);  // deleting the third of five selects the second
  EXPECT_EQ(Summaries(dlg), "E1,E2,E4,E5");
  dlg.Select(0);
  Ctl<QToolButton>(dlg, "sbtDeleteEV")->click();
  EXPECT_EQ(dlg.Selected(), 0);  // the first goes: the new first
  // Ctrl+Down moves the event and the selection follows; Delete removes it.
  Key(Ctl<QListWidget>(dlg, "lbxEvents"), Qt::Key_Down, Qt::ControlModifier);
  // After the two deletions the list was E2,E4,E5 with E2 selected; one step down puts it behind
  // E4.
  EXPECT_EQ(Summaries(dlg), "E4,E2,E5");
  EXPECT_EQ(dlg.Selected(), 1);
  Key(Ctl<QListWidget>(dlg, "lbxEvents"), Qt::Key_Delete);
  // The selection had followed E2 to the second place, so the key removes E2 and not the event
  // that took its old place.
  EXPECT_EQ(Summaries(dlg), "E4,E5");
  // Nothing moves past the top.
  dlg.Select(0);
  Ctl<QToolButton>(dlg, "sbtMoveEVUp")->click();
  EXPECT_EQ(Summaries(dlg), "E4,E5");
}

TEST_F(CalendarEvents, CancelLeavesTheTopicAndOkWritesIt) {
  TZvTopic& t = Calendar({1, 2});
  // The XML before the dialog is opened; comparing the whole text also catches an added event or a
  // changed date, not just the summary.
  const QString before = Xml(t);
  {
    TZvDialogCalEvents dlg(nullptr, &t);
    Ctl<QToolButton>(dlg, "sbtAddEV")->click();
    Ctl<QLineEdit>(dlg, "edtEVSummary")->setText("Changed");
    Ctl<QDateEdit>(dlg, "dtpEVEnd")->setDate(QDate(2024, 3, 9));
    Ctl<QPushButton>(dlg, "btnCancel")->click();
  }
  // The dialog edits a copy of its own: the added event, the new summary and the new end all
  // vanish with Cancel.
  EXPECT_EQ(Xml(t), before);

  // Cleared first, so that the flag found after OK can only come from this dialog.
  FSite->SetModified(false);
  ASSERT_FALSE(FSite->GetModified());
  TZvDialogCalEvents dlg(nullptr, &t);
  dlg.Select(1);
  Ctl<QLineEdit>(dlg, "edtEVSummary")->setText("Second");
  Ctl<QDateEdit>(dlg, "dtpEVEnd")->setDate(QDate(2024, 3, 9));
  // The event now runs from 2 to 9 March, and the choice of weekdays appears only for events
  // longer than a day. isVisibleTo is needed because the dialog itself is never shown.
  EXPECT_TRUE(Ctl<QLabel>(dlg, "lblDays")->isVisibleTo(&dlg));
  Ctl<QCheckBox>(dlg, "chkEVDay7")->setChecked(false);            // Sunday
  Ctl<QDateEdit>(dlg, "dtpEVStart")->setDate(QDate(2024, 3, 12)); // after the end: the end follows
  EXPECT_EQ(Ctl<QDateEdit>(dlg, "dtpEVEnd")->date(), QDate(2024, 3, 12));
  // With the end pulled along to 12 March the event is one day long again and the weekday choice
  // disappears.
  EXPECT_FALSE(Ctl<QLabel>(dlg, "lblDays")->isVisibleTo(&dlg));
  Ctl<QPushButton>(dlg, "btnOK")->click();
  EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
  EXPECT_TRUE(FSite->GetModified());
  TXMLTag* e = t.XMLData()->FindTag("data.events")->Child(1);
  EXPECT_EQ(e->ReadString("summary"), "Second");
  // One character per weekday, Monday first, so Sunday is the last one. The choice is stored
  // although the event has shrunk to one day and the switches are hidden.
  EXPECT_EQ(e->ReadString("days"), "1111110");
  EXPECT_EQ(e->ReadDateTime("end").date(), QDate(2024, 3, 12));
}

TEST_F(CalendarEvents, LinkSwitchedOffAndOnStartsAfresh) {
  TZvTopic& t = Calendar({1});
  TZvDialogCalEvents dlg(nullptr, &t);
  // Entry 0 stands for no particular choice made yet, so a second entry is needed for the
  // selection below.
  ASSERT_GT(Ctl<QComboBox>(dlg, "cbxEVLinkTopics")->count(), 1);
  Ctl<QCheckBox>(dlg, "chkEVUseLink")->setChecked(true);
  EXPECT_TRUE(Ctl<QWidget>(dlg, "pnlEVLink")->isEnabled());
  Ctl<QComboBox>(dlg, "cbxEVLinkTopics")->setCurrentIndex(1);
  // QComboBox emits activated only when the user chooses, not from setCurrentIndex, so the test
  // sends it itself.
  Q_EMIT Ctl<QComboBox>(dlg, "cbxEVLinkTopics")->activated(1);
  Ctl<QLineEdit>(dlg, "edtEVLinkText")->setText("Read on");
  // This tag belongs to the dialog's working list, so each change to the link can be seen in it at
  // once, without OK.
  TXMLTag* e = dlg.Events().Event(0);
  EXPECT_EQ(e->ReadString("link.topic_uid"), Ctl<QComboBox>(dlg, "cbxEVLinkTopics")->itemData(1).toString());
  EXPECT_EQ(e->ReadString("link.text"), "Read on");
  Ctl<QCheckBox>(dlg, "chkEVUseLink")->setChecked(false);
  // Switching off removes the whole link tag and not only a flag, so nothing is left to come back
  // when it is switched on again.
  EXPECT_EQ(e->FindTag("link"), nullptr);
  Ctl<QCheckBox>(dlg, "chkEVUseLink")->setChecked(true);
  EXPECT_EQ(Ctl<QComboBox>(dlg, "cbxEVLinkTopics")->currentIndex(), 0);
  EXPECT_NE(Ctl<QLineEdit>(dlg, "edtEVLinkText")->text(), "Read on");
  // The topic itself is no target.
  EXPECT_EQ(Ctl<QComboBox>(dlg, "cbxEVLinkTopics")->findData(t.GetTopicUID()), -1);
}

TEST_F(CalendarEvents, ImportAndExportThroughTheFileDialogs) {
  TZvTopic& t = Calendar({1});
  TZvDialogCalEvents dlg(nullptr, &t);
  // DTEND of an all-day event in iCalendar is the day after the last one. The backslash before the
  // comma is the format's escape and must not reach the summary.
  QString chosen = WriteFile("in/a.ics",
                             "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240301\r\n"
                             "DTEND;VALUE=DATE:20240304\r\nSUMMARY:Fair\\, big\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  // The lambda holds the variable by reference, so assigning another path to it later changes what
  // the next import opens.
  dlg.SetOpenFileChooser([&](const QString&, const QString&, const QString&) { return chosen; });
  Ctl<QToolButton>(dlg, "sbtImportICS")->click();
  // Two events, not three: the comma after "Fair" belongs to the summary itself.
  EXPECT_EQ(Summaries(dlg), "E1,Fair, big");
  // DTEND 4 March is stored as the last day, 3 March.
  EXPECT_EQ(dlg.Events().Event(1)->ReadDateTime("end").date(), QDate(2024, 3, 3));
  // A file that is not a calendar is reported and adds nothing.
  chosen = WriteFile("in/b.ics", "hello");
  // Earlier messages may be in the list, so only the increase is checked.
  const qsizetype messages = HeadlessAppServices().Messages().size();
  Ctl<QToolButton>(dlg, "sbtImportICS")->click();
  EXPECT_EQ(dlg.Events().Count(), 2);
  EXPECT_EQ(HeadlessAppServices().Messages().size(), messages + 1);

  // Chosen without an extension; the export has to add ".ics", which the read below relies on.
  const QString target = PathOf("out/cal");
  QDir().mkpath(PathOf("out"));
  dlg.SetSaveFileChooser([&](const QString&, const QString&, const QString&) { return target; });
  Ctl<QToolButton>(dlg, "sbtExportICS")->click();
  const QByteArray written = zvtest::ReadBytes(target + ".ics");
  EXPECT_TRUE(written.startsWith("BEGIN:VCALENDAR\r\n"));
  EXPECT_TRUE(written.contains("SUMMARY:Fair\\, big\r\n"));
  // The reverse of the import: the last day, 3 March, is written as 4 March again, so a file taken
  // in and written out keeps its dates.
  EXPECT_TRUE(written.contains("DTSTART;VALUE=DATE:20240301\r\nDTEND;VALUE=DATE:20240304\r\n"));
}

} // namespace test_DialogCalEvents
