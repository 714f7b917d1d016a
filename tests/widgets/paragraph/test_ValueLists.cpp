// The value lists of the paragraph editor over small paragraphs, one per list: where a new
// entry goes, duplicates, deletions (the last one takes the object along), moves at the ends,
// the questions asked and the texts of the rows; then the page's edit buttons opening their
// entries.
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

#include "fzvDialogEditLink.h"
#include "fzvDialogEditPlanPriceValue.h"
#include "fzvDialogInput.h"
#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "uzvObjectEditorRegistry.h"
#include "uzvPlanPriceLink.h"
#include "uzvSampleContent.h"
#include "zvParagraphPageTest.h"
#include "zvThemeTestSupport.h"
#include "../topics/zvPageCommandsFixture.h"
#include "fzvBrickValueLists.h"
#include "zvFrameControls.h"

namespace test_ValueLists {

namespace {

// The entry element's tag name, taken from the list's definition, so one test body can build, find
// and trace entries for whichever list it runs on.
QString ListName(TZvValueList list) { return QString::fromLatin1(ValueListDef(list).Entry); }

// Each test opens a one-paragraph page, runs a list command through the panel and then checks the
// result from several sides: the order in the XML, the selected row, the site's modified flag and
// the scripts sent to the preview. Open has to come first, because the other helpers read the
// panel and topic it sets up.
class ValueListTest : public zvtest::ParagraphPageTest {
protected:
  // A paragraph "a" whose list holds the entries given (inner XML of each entry element);
  // extra goes into the object element beside the container.
  static QString Paragraph(TZvValueList list, const QStringList& entries, const QString& extra = {}) {
    // The container is a dotted path of object and list element, such as
    // "keyfigurebars.keyfigures". The first part becomes the element marked as used, the second
    // the list inside it.
    const QStringList path = QString::fromLatin1(ValueListDef(list).Container).split(u'.');
    QString xml;
    for (const QString& e : entries) xml += QStringLiteral("<%1>%2</%1>").arg(ListName(list), e);
    // The arguments are filled in by one call with several strings, so a percent sign with a digit
    // inside the entries or extra is not taken for another placeholder.
    return QStringLiteral(R"(<brickval uid="a"><%1 used="yes">%3<%2>%4</%2></%1></brickval>)")
        .arg(path[0], path[1], extra, xml);
  }
  // n entries numbered 1 to n in their element "n".
  static QString Numbered(TZvValueList list, int n) {
    // With n = 0 the list stays empty and the paragraph gets an empty container, which the case of
    // adding to an empty list relies on.
    QStringList entries;
    for (int i = 1; i <= n; ++i) entries << QStringLiteral("<n>%1</n>").arg(i);
    return Paragraph(list, entries);
  }
  // Binding comes before the clean-up: whatever opening and binding changed or sent to the view is
  // wiped, so the modified flag and the scripts seen later come from the command under test.
  TZvFrameBrick& Open(const QString& paragraph) {
    OpenPage({paragraph}, &FView);
    FPanel->MapToBrickVal(Para(QStringLiteral("a")));
    FSite->SetModified(false);
    FView.Scripts.clear();
    HeadlessAppServices().Reset();
    // Set again after the reset so that this site is the current one when the command runs.
    AppServices().SetCurrentSite(FSite.get());
    return *FPanel;
  }
  // Reads the entries afresh from the paragraph in document order, and gives an empty list when
  // the container is missing. The pointers refer to the live tags, so fetch them again after a
  // command that changes the list.
  QList<TXMLTag*> Entries(TZvValueList list) const {
    const TXMLTag* c = Para(QStringLiteral("a"))->FindTag(QString::fromLatin1(ValueListDef(list).Container));
    if (!c) return {};
    const TXMLTags tags = c->FindTags(ListName(list));
    return QList<TXMLTag*>(tags.begin(), tags.end());
  }
  // The numbers of the entries in document order; an entry without one reads "new".
  QString Order(TZvValueList list) const {
    // The number identifies an entry wherever it moves: an added entry has none and reads "new",
    // while a duplicate keeps its source's number and shows up twice.
    QStringList out;
    for (const TXMLTag* e : Entries(list)) out << e->ReadString(QStringLiteral("n"), QStringLiteral("new"));
    return out.join(u',');
  }
  // A negative row stands for no selection. Other rows must exist, and are selected by refilling
  // the list with that entry as the one to select.
  void Select(TZvValueList list, int row) {
    if (row < 0)
      FPanel->ValueLists().ValueList(list).View->selectionModel()->clear();
    else
      FPanel->ValueLists().FillValueList(list, Entries(list).at(row));
  }
  int Selected(TZvValueList list) const { return FPanel->ValueLists().ValueListRow(list); }
  // Looks for a script that replaces the paragraph's object block in the page. Since Open clears
  // the recorded scripts, a hit means the object was made again after opening.
  bool Refreshed() const {
    for (const QString& s : FView.Scripts)
      if (s.contains(QLatin1String(".pobj\").replaceWith("))) return true;
    return false;
  }
  const TZvValueListModel& Model(TZvValueList list) const { return *FPanel->ValueLists().ValueList(list).Model; }

  // The theme holds this view while a page is open. The base class unbinds it in TearDown, before
  // the fixture's members are destroyed.
  zvtest::RecordingView FView;
};

// ---- the shared rules, for all eight lists ----

using ValueLists = ValueListTest;

// The new row is the selected one plus one, or the end when nothing is selected: with five entries
// and row 2 selected it is row 3, without a selection it is row 5, and in an empty list row 0.
TEST_F(ValueLists, NewEntryGoesAfterTheSelectedRow) {
  const struct {
    int entries;
    int selected;
    const char* order;
    int newRow;
  } cases[] = {
      {5, 2, "1,2,3,new,4,5", 3},
      {5, -1, "1,2,3,4,5,new", 5},
      {5, 4, "1,2,3,4,5,new", 5},
      {5, 0, "1,new,2,3,4,5", 1},
      {0, -1, "new", 0},
  };
  for (TZvValueList list : AllValueLists())
    for (const auto& c : cases) {
      SCOPED_TRACE(ListName(list).toStdString() + " selected " + std::to_string(c.selected));
      Open(Numbered(list, c.entries));
      Select(list, c.selected);
      // The callback fills the new entry. It writes a label but no number, which is why the entry
      // reads "new" in the expected order.
      FPanel->ValueLists().ValueListAdd(
          list, [](TXMLTag* e) { e->WriteString(QStringLiteral("label"), QStringLiteral("x")); });
      EXPECT_EQ(Order(list), c.order);
      EXPECT_EQ(Selected(list), c.newRow);
      EXPECT_TRUE(FSite->GetModified());
      EXPECT_TRUE(Refreshed());
    }
}

TEST_F(ValueLists, DuplicateIsACompleteCopyPlacedLast) {
  for (TZvValueList list : AllValueLists()) {
    SCOPED_TRACE(ListName(list).toStdString());
    // The first entry has a language variant and a nested element, so a copy that took just the
    // plain values or the top level would fail the comparison below.
    Open(Paragraph(list, {"<n>1</n><label>A</label><label-de>B</label-de><img><muid>m1</muid></img>", "<n>2</n>",
                          "<n>3</n>"}));
    Select(list, 0);
    FPanel->ValueLists().ValueListDuplicate(list);
    EXPECT_EQ(Order(list), "1,2,3,1");
    EXPECT_EQ(Selected(list), 3);
    // Equal XML shows that the copy is complete, and the different tag pointers show that it is an
    // entry of its own and not the same tag listed twice.
    QString first, copy;
    Entries(list).at(0)->GenerateXML(first);
    Entries(list).at(3)->GenerateXML(copy);
    EXPECT_EQ(copy, first);
    EXPECT_NE(Entries(list).at(0), Entries(list).at(3));
    EXPECT_TRUE(FSite->GetModified());
    EXPECT_TRUE(Refreshed());

    // Without a selected row nothing happens.
    Open(Numbered(list, 3));
    // The selection is cleared explicitly, so the check does not depend on which row opening the
    // paragraph may have selected.
    Select(list, -1);
    FPanel->ValueLists().ValueListDuplicate(list);
    EXPECT_EQ(Order(list), "1,2,3");
    EXPECT_FALSE(FSite->GetModified());
  }
}

// The selection keeps its row number and so lands on the entry that moved up: deleting row 2 of
// five leaves row 2, now entry 4. Deleting the last row, 4, steps back to row 3. No and Cancel
// both leave the list, the selection and the site untouched.
TEST_F(ValueLists, DeletionAsksAndKeepsThePosition) {
  const struct {
    int selected;
    int answer;
    const char* order;
    int selectedAfter;
  } cases[] = {
      {4, mbYes, "1,2,3,4", 3},
      {0, mbYes, "2,3,4,5", 0},
      {2, mbYes, "1,2,4,5", 2},
      {2, mbNo, "1,2,3,4,5", 2},
      {2, mbCancel, "1,2,3,4,5", 2},
  };
  for (TZvValueList list : AllValueLists())
    for (const auto& c : cases) {
      SCOPED_TRACE(ListName(list).toStdString() + " row " + std::to_string(c.selected));
      Open(Numbered(list, 5));
      Select(list, c.selected);
      // The answer has to be queued before the deletion, which asks its question during the call.
      HeadlessAppServices().QueueButton(c.answer);
      FPanel->ValueLists().ValueListDelete(list, false);
      EXPECT_EQ(HeadlessAppServices().Messages().size(), 1);
      EXPECT_EQ(Order(list), c.order);
      EXPECT_EQ(Selected(list), c.selectedAfter);
      EXPECT_EQ(FSite->GetModified(), c.answer == mbYes);
      EXPECT_EQ(Refreshed(), c.answer == mbYes);
    }
}

TEST_F(ValueLists, DeletingTheOnlyEntryTakesTheObjectAlong) {
  for (TZvValueList list : AllValueLists()) {
    SCOPED_TRACE(ListName(list).toStdString());
    // The part before the first dot is the object's element, the one whose used attribute the
    // deletion must switch off.
    const QString object = QString::fromLatin1(ValueListDef(list).Container).section(u'.', 0, 0);
    TZvFrameBrick& panel = Open(Numbered(list, 1));
    // Makes sure the object box really shows this object first; otherwise finding entry 0 there
    // after the deletion would prove nothing.
    ASSERT_EQ(zvtest::Ctl<QComboBox>(panel, "cbxParaObj")->currentIndex(), ObjectListEntry(ValueListDef(list).Object));
    Select(list, 0);
    HeadlessAppServices().QueueButton(mbYes);
    panel.ValueLists().ValueListDelete(list, false);
    TXMLTag* para = Para(QStringLiteral("a"));
    EXPECT_EQ(para->FindTag(object)->GetAttr(QStringLiteral("used")), "no");
    // No other object of the paragraph may have become the used one in its place.
    for (const TXMLTag* child : para->Children()) EXPECT_NE(child->GetAttr(QStringLiteral("used")), "yes") << child->Name().toStdString();
    // The emptied container stays.
    ASSERT_NE(para->FindTag(QString::fromLatin1(ValueListDef(list).Container)), nullptr);
    EXPECT_TRUE(Entries(list).isEmpty());
    EXPECT_EQ(zvtest::Ctl<QComboBox>(panel, "cbxParaObj")->currentIndex(), 0);
    EXPECT_TRUE(FSite->GetModified());
    // The page shows the paragraph without its object: the empty, hidden block.
    ASSERT_FALSE(FView.Scripts.isEmpty());
    // The last script is taken because it shows the state the page ends up in, even if several
    // were run.
    const QString& script = FView.Scripts.last();
    // The HTML sits inside a quoted JavaScript string, so its own quotes carry a backslash in the
    // script, and the search text has to contain that backslash too.
    EXPECT_TRUE(script.contains(QLatin1String(".pobj\").replaceWith(\"<div class=\\\"pobj ")) &&
                script.contains(QLatin1String("display:none")))
        << script.toStdString();
  }
}

// The selection follows the moved entry: row 1 moved by -1 gives "2,1,3" with row 0 selected. A
// move past either end, or without a selection, changes nothing.
TEST_F(ValueLists, MovesStopAtTheEnds) {
  const struct {
    int selected;
    int delta;
    const char* order;
    int selectedAfter;
  } cases[] = {
      {1, -1, "2,1,3", 0},
      {1, 1, "1,3,2", 2},
      {0, -1, "1,2,3", 0},
      {2, 1, "1,2,3", 2},
      {-1, 1, "1,2,3", -1},
  };
  for (TZvValueList list : AllValueLists())
    for (const auto& c : cases) {
      SCOPED_TRACE(ListName(list).toStdString() + " row " + std::to_string(c.selected));
      Open(Numbered(list, 3));
      Select(list, c.selected);
      FPanel->ValueLists().ValueListMove(list, c.delta);
      // Whether a move took place is derived from the expected order, so a refused move must
      // neither mark the site modified nor refresh the page.
      const bool moved = QString::fromLatin1(c.order) != QLatin1String("1,2,3");
      EXPECT_EQ(Order(list), c.order);
      EXPECT_EQ(Selected(list), c.selectedAfter);
      EXPECT_EQ(FSite->GetModified(), moved);
      EXPECT_EQ(Refreshed(), moved);
    }
}

// A label of blanks counts as missing. Plans then ask the short question, while key figures,
// percent bars and links put "<no label>" in the name's place. Ratings and timeline entries are
// asked about without a name even when they have one.
TEST_F(ValueLists, DeletionQuestions) {
  const struct {
    TZvValueList list;
    const char* entry;
    const char* question;
  } cases[] = {
      {TZvValueList::Rating, "<name>Ann</name><text>Good</text>", "Remove the field?"},
      {TZvValueList::PlanPrice, "<label>Pro</label>", "Delete \"Pro\"?"},
      {TZvValueList::PlanPrice, "<label> </label>", "Delete?"},
      {TZvValueList::PlanPrice, "", "Delete?"},
      {TZvValueList::Card, "<name>Ann</name>", "Delete \"Ann\"?"},
      {TZvValueList::KeyFigure, "<label>Sales</label>", "Remove the field \"Sales\"?"},
      {TZvValueList::KeyFigure, "<label> </label>", "Remove the field \"<no label>\"?"},
      {TZvValueList::Percent, "", "Remove the field \"<no label>\"?"},
      {TZvValueList::Timeline, "<title>Start</title>", "Delete?"},
      {TZvValueList::Link, "<name>Blog</name>", "Remove the field \"Blog\"?"},
      {TZvValueList::Link, "<name> </name>", "Remove the field \"<no label>\"?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question);
    Open(Paragraph(c.list, {QString::fromUtf8(c.entry), "<n>2</n>"}));
    EXPECT_EQ(Model(c.list).DeleteQuestion(0), c.question);
    // The question is the one the deletion asks.
    Select(c.list, 0);
    // Answering No keeps the entry, as just the wording matters here.
    HeadlessAppServices().QueueButton(mbNo);
    FPanel->ValueLists().ValueListDelete(c.list, false);
    // value(0) gives an empty string when no message was shown, so a missing question fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(HeadlessAppServices().Messages().value(0), c.question);
  }
}

// Line breaks stored as {CRLF} show as a space, and missing values show a default: 1 for a key
// figure, 100 for a percent bar, 5 for a rating. An on/off field shows its message instead of its
// label, and a timeline entry with a blank title shows its text.
TEST_F(ValueLists, RowTexts) {
  const struct {
    TZvValueList list;
    const char* entry;
    QStringList cells;
  } cases[] = {
      {TZvValueList::KeyFigure, "<label>Sales</label><value>42</value><unit>km</unit>", {"Sales", "42km"}},
      {TZvValueList::KeyFigure, "<label> </label>", {"<no label>", "1"}},
      {TZvValueList::Percent, "<label>Bar</label>", {"Bar", "100"}},
      {TZvValueList::PlanPrice, "<label>Plan{CRLF}Pro</label><value>9{CRLF}/ month</value>", {"Plan Pro", "9 / month"}},
      {TZvValueList::PlanPrice, "<label>Basic</label>", {"Basic", "$0.99 / Month"}},
      {TZvValueList::Rating, "<text>Fine{CRLF}work</text><name>Ann</name>", {"Fine work", "5", "Ann"}},
      {TZvValueList::Card, "<name>Ann{CRLF}Lee</name><text>CEO</text>", {"Ann Lee", "CEO"}},
      {TZvValueList::Link, "<name>Blog</name><url>https://example.com/</url>", {"Blog", "https://example.com/"}},
      {TZvValueList::FormField, "<label>Age</label><validator><type>numeric</type></validator><hidden>1</hidden>",
       {"Age", "Numeric (Hidden)"}},
      {TZvValueList::FormField, "<label>Note</label><validator><type>text</type></validator><height>5</height>",
       {"Note", "Long message"}},
      {TZvValueList::FormField, "<type>onoff</type><label>On</label><onoff_msg>Accept</onoff_msg>",
       {"Accept", "On/Off"}},
      {TZvValueList::Timeline,
       "<type>milestone</type><display_date>0</display_date><datetext>Soon</datetext>"
       "<date><year>2024</year><month>3</month><day>5</day><hour>0</hour><minute>0</minute><second>0</second></date>",
       {"03/05/2024", "Soon", "Milestone"}},
      {TZvValueList::Timeline,
       "<type>inverted</type><title> </title><text>Begin</text>"
       "<date><year>2024</year><month>3</month><day>5</day><hour>0</hour><minute>0</minute><second>0</second></date>",
       {"03/05/2024", "Begin", "Right"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    Open(Paragraph(c.list, {QString::fromUtf8(c.entry)}));
    const TZvValueListModel& m = Model(c.list);
    ASSERT_EQ(m.rowCount(), 1);
    QStringList cells;
    // Going through the model's own column count means that an extra or missing column fails the
    // comparison as well.
    for (int col = 0; col < m.columnCount(); ++col) cells << m.Cell(0, col);
    EXPECT_EQ(cells, c.cells);
  }
}

TEST_F(ValueLists, LinkRowsNameTheirTopicPage) {
  // Page0001 is the uid of the page that OpenPage creates, so the first link leads to a topic that
  // exists on this site.
  Open(Paragraph(TZvValueList::Link, {"<name>Home</name><url>TOPIC_UID_Page0001</url>",
                                      "<name>Web</name><url>https://example.com/</url>"}));
  const TZvValueListModel& m = Model(TZvValueList::Link);
  EXPECT_EQ(m.Cell(0, 1), FTopic->GetTopicHTMLFilename());
  // The icon tells the two kinds of link apart: 13 for the topic link, 9 for the web address.
  EXPECT_EQ(m.data(m.index(0, 0), TZvValueListModel::IconIndexRole).toInt(), 13);
  EXPECT_EQ(m.data(m.index(1, 0), TZvValueListModel::IconIndexRole).toInt(), 9);
}

TEST_F(ValueLists, ShowingAListCreatesItsEmptyContainerOnly) {
  // The object is in use but has no keyfigures element, so the container found below was made when
  // the panel was bound to the paragraph.
  TZvFrameBrick& panel = Open(R"(<brickval uid="a"><keyfigurebars used="yes"><design>icon</design></keyfigurebars></brickval>)");
  EXPECT_NE(Para(QStringLiteral("a"))->FindTag(QStringLiteral("keyfigurebars.keyfigures")), nullptr);
  EXPECT_EQ(panel.ValueLists().ValueList(TZvValueList::KeyFigure).Model->rowCount(), 0);
  EXPECT_EQ(Selected(TZvValueList::KeyFigure), -1);
  // Lists of objects the paragraph does not use are left alone.
  EXPECT_EQ(Para(QStringLiteral("a"))->FindTag(QStringLiteral("planprice")), nullptr);
}

// An explicit row wins: remembered 1 and select 3 give 3. Otherwise the remembered row is used,
// cut to the last one, so 7 of five rows gives 4. With neither, the fallback picks row 0, or -1
// when it is off. An empty list gives -1.
TEST_F(ValueLists, SelectionAfterAFill) {
  const struct {
    int rows, remembered, select;
    bool fallBack;
    int expected;
  } cases[] = {
      {5, 2, -1, true, 2}, {5, 7, -1, true, 4}, {5, -1, -1, true, 0}, {5, -1, -1, false, -1},
      {5, 1, 3, true, 3},  {0, 2, -1, true, -1}, {4, 4, -1, false, 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ValueListSelection(c.rows, c.remembered, c.select, c.fallBack), c.expected)
        << c.rows << " " << c.remembered << " " << c.select;
}

// ---- opened from the preview ----

using PricePlansFromPage = zvtest::PageCommandsTest;

// Runs the commands that the page's edit buttons send, each made of a name, the paragraph's
// reference and an entry position, and records which dialogs they would open.
TEST_F(PricePlansFromPage, EditButtonsOfThePageOpenTheirEntry) {
  TZvMainFrameTopics& f = Frame();
  TXMLTag* brick = FirstBrick("home");
  brick->FindTag(QStringLiteral("keyfigurebars"), true)->SetAttr(QStringLiteral("used"), QStringLiteral("yes"));
  TXMLTag* figures = brick->FindTag(QStringLiteral("keyfigurebars.keyfigures"), true);
  // Two labelled entries make it possible to tell from the recorded label which of them was
  // opened.
  for (const char* label : {"A", "B"}) figures->AddChild(QStringLiteral("keyfigure"))->WriteString(QStringLiteral("label"), label);
  Current("home");
  QStringList opened;
  // The key-figure editor's input dialog and the plan dialog, through the object editors' dialogs.
  struct TInputDialogs : IZvObjectDialogs {
    // A reference to the test's own list, which therefore has to outlive this object.
    QStringList& Opened;
    explicit TInputDialogs(QStringList& opened) : Opened(opened) {}
    bool Run(QDialog& dialog) override {
      // The casts give null for other dialog types, so a dialog is recorded just when it is the
      // key-figure input or the plan dialog.
      if (auto* d = qobject_cast<TZvDialogInput*>(&dialog)) Opened << d->Result().Label;
      if (qobject_cast<TZvDialogEditPlanPriceValue*>(&dialog)) Opened << "plan";
      // Returning false without running the dialog acts like a cancelled one, so the test does not
      // wait for input.
      return false;
    }
  } inputDialogs(opened);
  f.FrameBrick()->SetObjectDialogs(&inputDialogs);
  const QString ref = Ref(brick);
  // Positions count from zero, so 1 opens the second entry, "B".
  EXPECT_TRUE(Run("edit_kfg:" + ref + ",1").isEmpty());
  // A negative position, and a paragraph without plans or bars: nothing opens.
  Run("edit_kfg:" + ref + ",-1");
  Run("edit_pbx:" + ref + ",0");
  Run("edit_pct:" + ref + ",0");
  EXPECT_EQ(opened, QStringList({"B"}));
  // The panel is still bound to the paragraph after the commands that opened nothing.
  EXPECT_EQ(f.FrameBrick()->Binding().BrickVal(), brick);
}

} // namespace

} // namespace test_ValueLists
