// The timeline editor through its interface: events added and edited through the event dialog
// (the one dialog interface answers), kept in the order chosen, moved only by hand; the style
// sheets and switches of the timeline; every change written, the topic changed and the editor
// saying so.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include "fzvDialogEditTimeline.h"
#include "uzvTimelineIcons.h"
#include "uzvWidgetOptionRules.h"
#include "paragraph/editors/zvObjectEditorTest.h"
#include "zvFrameControls.h"

namespace test_TimelineEditor {

namespace {

constexpr TZvValueList kList = TZvValueList::Timeline;

// XML of one event. Left-out parts mean midnight on 1 January, so Event("a", 2021) is 2021-01-01
// 00:00:00. The title goes in unescaped and first, so it must hold no markup and no place marker
// such as %2, which the next arg would fill. The text has to start with the bare <timeline> tag,
// because the edit case cuts off that many characters to put its own keys in front.
QString Event(const char* title, int y, int m = 1, int d = 1, int h = 0, int min = 0) {
  return QStringLiteral(
             "<timeline><title>%1</title><date><year>%2</year><month>%3</month><day>%4</day>"
             "<hour>%5</hour><minute>%6</minute><second>0</second></date></timeline>")
      .arg(QString::fromLatin1(title))
      .arg(y)
      .arg(m)
      .arg(d)
      .arg(h)
      .arg(min);
}

// The helpers are public because the cases are lambdas that get the fixture as a TimelineEditor
// reference.
class TimelineEditor : public zvtest::ObjectEditorTest {
 public:
  // The titles joined by commas in list order, so one comparison checks both the order and the
  // number of events.
  QString Titles() const { return Field(kList, "title"); }
  QToolButton* Button(const char* name) const { return Control<QToolButton>(name); }
  QComboBox* Sort() const { return Control<QComboBox>("cbxTimelineSort"); }
};

// One scenario. The XML is a QString because many cases join it from Event calls, and run gets the
// editor as well for those that call EditEntry directly.
struct Case {
  const char* what;
  QString inner; // the timeline element's XML
  std::function<void(TimelineEditor&, TZvObjectEditor&)> run;
};

} // namespace

TEST_F(TimelineEditor, Cases) {
  const Case cases[] = {
      {"an event added without changes is a left panel event of now", "<timelines/>",
       [](TimelineEditor& t, TZvObjectEditor&) {
         // The bound lies 61 seconds back so that a time cut to the whole minute still passes:
         // 10:15:59 cut to 10:15:00 is 59 seconds early, while the bound is 10:14:58.
         const QDateTime before = QDateTime::currentDateTime().addSecs(-61);
         // Presses the dialog's own OK button and hands on the dialog's result, so a dialog that
         // does not accept its OK counts as cancelled. The cast to a reference throws if another
         // kind of dialog is asked.
         t.FDialogs.Answer = [](QDialog& dialog) {
           auto& d = dynamic_cast<TZvDialogEditTimeline&>(dialog);
           zvtest::Ctl<QPushButton>(d, "btnOK")->click();
           return d.result() == QDialog::Accepted;
         };
         t.Button("btnTimelineAdd")->click();
         EXPECT_EQ(t.FDialogs.Asked, 1);
         // Guards the call of first() below, which needs an entry. A failure leaves only this
         // lambda, and the remaining cases still run.
         ASSERT_EQ(t.Entries(kList).size(), 1);
         const TXMLTag* e = t.Entries(kList).first();
         EXPECT_EQ(e->ReadString("type"), "panel");
         EXPECT_EQ(e->ReadString("title"), "Event");
         EXPECT_EQ(e->ReadString("text"), "");
         EXPECT_EQ(e->ReadInteger("display_date"), 1);
         EXPECT_EQ(e->FindTag("datetext"), nullptr);
         EXPECT_EQ(e->ReadString("bubble.type"), "text");
         EXPECT_EQ(e->ReadString("dateicon.name"), "calendar");
         EXPECT_GE(e->ReadDateTime("date"), before);
         // The third column names the side: Left for a panel here, Right for an inverted event in
         // the edit case.
         EXPECT_EQ(t.List(kList).Model->Cell(0, 2), "Left");
         EXPECT_TRUE(t.FSite->GetModified());
         EXPECT_GT(t.Written(), 0);
       }},
      {"a cancelled add changes nothing", "<timelines/>",
       [](TimelineEditor& t, TZvObjectEditor&) {
         // No answer is set in this case, and an unanswered dialog counts as cancelled. This
         // relies on the answer of the case before being gone once the object is opened.
         t.Button("btnTimelineAdd")->click();
         EXPECT_EQ(t.FDialogs.Asked, 1);
         EXPECT_TRUE(t.Entries(kList).isEmpty());
         EXPECT_FALSE(t.FSite->GetModified());
         EXPECT_EQ(t.Written(), 0);
       }},
      {"the order by date is applied after an add; moves only by hand",
       "<sortdate>descending</sortdate><timelines>" + Event("b", 2023) + Event("c", 2022) + Event("a", 2021) +
           "</timelines>",
       [](TimelineEditor& t, TZvObjectEditor&) {
         const auto& l = t.List(kList);
         // The positions of the sort box are 0 for manually, 1 for ascending and 2 for descending.
         EXPECT_EQ(t.Sort()->currentIndex(), 2);
         EXPECT_FALSE(l.MoveUp->isEnabled());
         EXPECT_FALSE(l.MoveDown->isEnabled());
         t.FPanel->ValueLists().FillValueList(kList, t.Entries(kList).at(0));
         t.FDialogs.Answer = [](QDialog& dialog) {
           auto& d = dynamic_cast<TZvDialogEditTimeline&>(dialog);
           zvtest::Ctl<QLineEdit>(d, "edtTitle")->setText("old");
           // Older than the three stored events, so the descending order 2023, 2022, 2021, 2000
           // puts it last, in row 3.
           zvtest::Ctl<QDateTimeEdit>(d, "dtpDate")->setDateTime(QDateTime(QDate(2000, 6, 1), QTime(8, 0)));
           zvtest::Ctl<QTimeEdit>(d, "dtpTime")->setTime(QTime(8, 0));
           zvtest::Ctl<QPushButton>(d, "btnOK")->click();
           return true;
         };
         t.Button("btnTimelineAdd")->click();
         EXPECT_EQ(t.Titles(), "b,c,a,old");
         EXPECT_EQ(t.FPanel->ValueLists().ValueListRow(kList), 3);
         EXPECT_EQ(l.Model->Cell(3, 1), "old");
         // Moves do nothing while the order is by date; "Manually" lets them work again.
         l.MoveUp->click();
         EXPECT_EQ(t.Titles(), "b,c,a,old");
         Pick(t.Sort(), 0);
         // Manual order is stored as a value of its own; the key is not removed.
         EXPECT_EQ(t.Key("timeline.sortdate"), "manually");
         EXPECT_TRUE(l.MoveUp->isEnabled());
         // The added event is still the current row, so it moves from row 3 to row 2, above "a".
         l.MoveUp->click();
         EXPECT_EQ(t.Titles(), "b,c,old,a");
         Pick(t.Sort(), 1);
         // Ascending gives 2000, 2021, 2022, 2023, which overrides the move made by hand.
         EXPECT_EQ(t.Titles(), "old,a,c,b");
       }},
      {"sorting by date sorts in place and goes back to manual",
       "<timelines>" + Event("a", 2021) + Event("b", 2019) + Event("c", 2020) + "</timelines>",
       [](TimelineEditor& t, TZvObjectEditor&) {
         const auto& l = t.List(kList);
         // Taken before the first sort, because the check below compares addresses: a rebuilt
         // container with equal content would fail it.
         const TXMLTag* container = t.A()->FindTag("timeline.timelines");
         Pick(t.Sort(), 1);
         // The years 2021, 2019, 2020 of a, b, c become 2019, 2020, 2021.
         EXPECT_EQ(t.Titles(), "b,c,a");
         EXPECT_EQ(t.Key("timeline.sortdate"), "ascending");
         EXPECT_FALSE(l.MoveUp->isEnabled());
         // Sorted in place: the container is the same element.
         EXPECT_EQ(t.A()->FindTag("timeline.timelines"), container);
         Pick(t.Sort(), 2);
         EXPECT_EQ(t.Titles(), "a,c,b");
         EXPECT_EQ(t.Key("timeline.sortdate"), "descending");
         Pick(t.Sort(), 0);
         // Going back to manual keeps the last sorted order and does not restore the a, b, c the
         // object was opened with.
         EXPECT_EQ(t.Titles(), "a,c,b");
         EXPECT_EQ(t.Key("timeline.sortdate"), "manually");
         EXPECT_TRUE(l.MoveUp->isEnabled());
         EXPECT_TRUE(l.MoveDown->isEnabled());
         EXPECT_TRUE(t.FSite->GetModified());
         EXPECT_GT(t.Written(), 0);
       }},
      {"undated events sort after the dated ones, in their order, ascending",
       "<timelines><timeline><title>x</title></timeline>" + Event("a", 2021) + "<timeline><title>y</title></timeline>" +
           Event("b", 2019) + "</timelines>",
       [](TimelineEditor& t, TZvObjectEditor&) {
         Pick(t.Sort(), 1);
         // "x" comes first in the XML but has no date, so it goes behind b (2019) and a (2021),
         // still ahead of "y".
         EXPECT_EQ(t.Titles(), "b,a,x,y");
         // Sorting again keeps that order.
         Pick(t.Sort(), 1);
         EXPECT_EQ(t.Titles(), "b,a,x,y");
       }},
      {"undated events sort after the dated ones, in their order, descending",
       "<timelines><timeline><title>x</title></timeline>" + Event("a", 2021) + "<timeline><title>y</title></timeline>" +
           Event("b", 2019) + "</timelines>",
       [](TimelineEditor& t, TZvObjectEditor&) {
         Pick(t.Sort(), 2);
         // Only the dated events turn round. A plain reversal of the ascending b,a,x,y would give
         // y,x,a,b, with the undated events in front.
         EXPECT_EQ(t.Titles(), "a,b,x,y");
         Pick(t.Sort(), 2);
         EXPECT_EQ(t.Titles(), "a,b,x,y");
       }},
      {"undated events sort after the dated ones, in their order, ascending (a second paragraph alike)",
       "<timelines><timeline><title>x</title></timeline>" + Event("a", 2021) + "<timeline><title>y</title></timeline>" +
           Event("b", 2019) + "</timelines>",
       [](TimelineEditor& t, TZvObjectEditor&) {
         // The same events as in the first ascending case, now opened after a descending sort in
         // the same fixture, so nothing of that sort may carry over.
         Pick(t.Sort(), 1);
         EXPECT_EQ(t.Titles(), "b,a,x,y");
         // Sorting again keeps that order.
         Pick(t.Sort(), 1);
         EXPECT_EQ(t.Titles(), "b,a,x,y");
       }},
      {"undated events sort after the dated ones, in their order, descending (a second paragraph alike)",
       "<timelines><timeline><title>x</title></timeline>" + Event("a", 2021) + "<timeline><title>y</title></timeline>" +
           Event("b", 2019) + "</timelines>",
       [](TimelineEditor& t, TZvObjectEditor&) {
         // Likewise repeats the descending case after an ascending one.
         Pick(t.Sort(), 2);
         EXPECT_EQ(t.Titles(), "a,b,x,y");
         Pick(t.Sort(), 2);
         EXPECT_EQ(t.Titles(), "a,b,x,y");
       }},
      {"an edit writes back and reopens the same choices; a cancel changes nothing",
       "<timelines><timeline><type>milestone</type><display_date>0</display_date><datetext>Soon</datetext>" +
           Event("e", 2024, 3, 1, 9, 0).mid(QStringLiteral("<timeline>").size()) + "</timelines>",
       [](TimelineEditor& t, TZvObjectEditor& editor) {
         // The link is put into the entry directly, with a picture inside it, to see what the
         // dialog makes of it: the picture is dropped and the text "Go" stays.
         t.Entries(kList).first()->WriteString("link", R"(<a href="https://ab.cd"><img src="x.png">Go</a>)");
         // The answer below captures this local by reference, so it may only run while this
         // function is still active.
         QString linkOffered;
         t.FDialogs.Answer = [&](QDialog& dialog) {
           auto& d = dynamic_cast<TZvDialogEditTimeline&>(dialog);
           linkOffered = zvtest::Ctl<QLineEdit>(d, "edtLink")->text();
           EXPECT_TRUE(zvtest::Ctl<QRadioButton>(d, "rbtTypeMilestone")->isChecked());
           // Display 0 is the choice that goes with a free date text, here "Soon".
           EXPECT_EQ(d.Result().Display, 0);
           EXPECT_EQ(zvtest::Ctl<QLineEdit>(d, "edtDateText")->text(), "Soon");
           zvtest::Ctl<QRadioButton>(d, "rbtTypeInverted")->setChecked(true);
           QComboBox* display = zvtest::Ctl<QComboBox>(d, "cbxDateDisplay");
           // Selects by the number kept with the item, not by its position, since that number is
           // what ends up in display_date.
           display->setCurrentIndex(display->findData(7));
           zvtest::Ctl<QRadioButton>(d, "rbtBubbleIcon")->setChecked(true);
           zvtest::Ctl<QComboBox>(d, "cbxBubbleIcon")->setCurrentIndex(GetBubbleIconIndexFromName("yen (alias)"));
           zvtest::Ctl<QPushButton>(d, "btnOK")->click();
           return true;
         };
         EXPECT_TRUE(editor.EditEntry(0));
         EXPECT_EQ(linkOffered, R"(<a href="https://ab.cd">Go</a>)");
         const TXMLTag* e = t.Entries(kList).first();
         EXPECT_EQ(e->ReadString("type"), "inverted");
         EXPECT_EQ(e->ReadInteger("display_date"), 7);
         // The display is now 7 instead of 0, so the free text is removed along with the choice it
         // belonged to.
         EXPECT_EQ(e->FindTag("datetext"), nullptr);
         EXPECT_EQ(e->ReadString("bubble.type"), "icon");
         // The icon is stored by name, with the "(alias)" part kept as it is in the list.
         EXPECT_EQ(e->ReadString("bubble.icon_name"), "yen (alias)");
         EXPECT_EQ(t.List(kList).Model->Cell(0, 2), "Right");
         EXPECT_TRUE(t.FSite->GetModified());
         EXPECT_GT(t.Written(), 0);

         // Reopened: the same icon is selected; cancelling changes nothing.
         t.FSite->SetModified(false);
         // The count and the modified flag are cleared so that the checks at the end see only the
         // cancelled edit.
         t.FWritten = 0;
         QString before;
         // The whole entry is compared as XML, so a change to a key the test does not name is
         // noticed too.
         e->GenerateXML(before);
         // Starts at a value no selected item has, so the check fails if the dialog is not asked
         // at all.
         int reselected = -1;
         t.FDialogs.Answer = [&](QDialog& dialog) {
           auto& d = dynamic_cast<TZvDialogEditTimeline&>(dialog);
           reselected = zvtest::Ctl<QComboBox>(d, "cbxBubbleIcon")->currentIndex();
           // A control is changed before the refusal; an editor that wrote to the entry while its
           // dialog was open would be caught by the XML comparison.
           zvtest::Ctl<QRadioButton>(d, "rbtTypePanel")->setChecked(true);
           return false;
         };
         EXPECT_FALSE(editor.EditEntry(0));
         // The position of "yen (alias)" in the icon box. Adding or removing an icon ahead of it
         // shifts this number.
         EXPECT_EQ(reselected, 589);
         QString after;
         e->GenerateXML(after);
         EXPECT_EQ(after, before);
         EXPECT_FALSE(t.FSite->GetModified());
         EXPECT_EQ(t.Written(), 0);
       }},
      {"an entry that is not there is not edited", "<timelines>" + Event("a", 2021) + "</timelines>",
       [](TimelineEditor& t, TZvObjectEditor& editor) {
         // The list holds one entry, so index 5 is past its end. The call has to return before a
         // dialog is opened, which the count of 0 shows.
         EXPECT_FALSE(editor.EditEntry(5));
         EXPECT_EQ(t.FDialogs.Asked, 0);
         EXPECT_FALSE(t.FSite->GetModified());
       }},
      {"the style sheets: a style is stored and added to the page; Default removes the key",
       "<line>tl-line_blue.css</line><timelines/>",
       [](TimelineEditor& t, TZvObjectEditor&) {
         QComboBox* lines = t.Control<QComboBox>("cbxTimeLineLines");
         QComboBox* panels = t.Control<QComboBox>("cbxTimeLinePanels");
         // The caption comes from the file name: tl-line_blue.css shows as Blue, and
         // tl-inverted_green.css gives Green in the same way. The panel key is missing, so that
         // box stands on Default.
         EXPECT_EQ(lines->currentText(), "Blue");
         EXPECT_EQ(panels->currentIndex(), 0);
         EXPECT_EQ(lines->itemText(0), "Default");
         EXPECT_EQ(TimelineStyleCaption("tl-inverted_green.css"), "Green");
         Pick(panels, "Green");
         // The same caption stands for a different file in each box: Green chosen for the panels
         // stores the tl-panel_ file.
         EXPECT_EQ(t.Key("timeline.panel"), "tl-panel_green.css");
         ASSERT_FALSE(t.FView.Scripts.isEmpty());
         EXPECT_TRUE(t.FView.Scripts.first().contains("document.head.appendChild(style)"));
         // Emptied so that the scripts looked at next come only from choosing Default.
         t.FView.Scripts.clear();
         Pick(lines, 0);
         EXPECT_EQ(t.Key("timeline.line"), "(absent)");
         // Default has no style sheet to add, so no script may append one, although the object is
         // still refreshed.
         for (const QString& s : t.FView.Scripts) EXPECT_FALSE(s.contains("appendChild(style)"));
         // The object is generated again.
         EXPECT_FALSE(t.FView.Scripts.isEmpty());
         EXPECT_TRUE(t.FSite->GetModified());
       }},
      {"the switches show their defaults and store their keys", "<timelines/>",
       [](TimelineEditor& t, TZvObjectEditor&) {
         QCheckBox* centered = t.Control<QCheckBox>("chkTimelineCenter");
         QCheckBox* dateFirst = t.Control<QCheckBox>("chkTimelineDateFirst");
         // With both keys missing, centring is on and date first is off.
         EXPECT_TRUE(centered->isChecked());
         EXPECT_FALSE(dateFirst->isChecked());
         EXPECT_FALSE(t.FSite->GetModified());
         dateFirst->setChecked(true);
         EXPECT_EQ(t.Key("timeline.datefirst"), "1");
         centered->setChecked(false);
         // Stored as 0 and not removed, because a missing key would read as on.
         EXPECT_EQ(t.Key("timeline.centered"), "0");
         EXPECT_FALSE(t.FView.Scripts.isEmpty());
         EXPECT_TRUE(t.FSite->GetModified());
         // Two switches were changed, and each change is written once.
         EXPECT_EQ(t.Written(), 2);
       }},
      {"the switches show the stored keys", "<centered>0</centered><datefirst>1</datefirst><timelines/>",
       [](TimelineEditor& t, TZvObjectEditor&) {
         // Both stored values are the opposite of the defaults, so a box that ignored its key
         // would fail here.
         EXPECT_FALSE(t.Control<QCheckBox>("chkTimelineCenter")->isChecked());
         EXPECT_TRUE(t.Control<QCheckBox>("chkTimelineDateFirst")->isChecked());
         EXPECT_FALSE(t.FSite->GetModified());
       }},
  };
  // All cases run in one fixture, and each opens its own timeline before it runs. The trace adds
  // the case's description to a failure, which would otherwise show only a line inside a lambda.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TZvObjectEditor& editor = Open(TZvParaObject::Timeline, c.inner);
    EXPECT_EQ(editor.Kind(), TZvParaObject::Timeline);
    c.run(*this, editor);
  }
}

} // namespace test_TimelineEditor
