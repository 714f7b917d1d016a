// The chart data dialog: the sample chart shown and stored, the stored colour forms, the
// datasets deleted and added on every tab with their labels and default colours, the pie
// layout that keeps the hidden categories, decimal values, and the labels of other
// languages kept through an edit.
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <gmock/gmock.h>

#include "fzvDialogChart.h"
#include "sDVColorBox.h"
#include "sDVHTMLUtils.h"
#include "sDVLabel.h"
#include "uzvChartData.h"
#include "uzvChartObject.h"
#include "zvFormsPanelTest.h"
#include "zvFrameControls.h"

namespace test_ChartDialog {

namespace {

// A link label used from the keyboard.
void Activate(QWidget* label) {
  // sendEvent delivers the key before it returns, so the label's handler has run by then and the
  // event may live on the stack. Sending it to the label directly needs no focus and no mouse
  // position.
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  QApplication::sendEvent(label, &space);
}

// Dialog() builds the chart dialog on the same paragraph that Stored() reads, so an edit made in
// the dialog shows in Stored() after btnOK has been clicked. Rows and tabs are addressed from
// zero, as (tab, row): a tab is one category and a row is one dataset.
class ChartDialog : public zvtest::FormsPanelTest {
protected:
  // Datasets of the chart: "<label>|<color>|<values>" each.
  QStringList Stored() const {
    // A paragraph without chart.dataset gives an empty list instead of a null dereference, so a
    // test fails on its comparison and does not crash.
    QStringList out;
    const TXMLTag* ds = A()->FindTag("chart.dataset");
    if (!ds) return out;
    for (const TXMLTag* d : ds->Children())
      out << d->ReadString("label") + '|' + d->ReadString("color") + '|' + d->ReadString("data");
    return out;
  }
  // The parts are pasted into the XML unescaped, so a label or colour given here must not contain
  // markup characters such as < or &.
  QString Data(const QString& label, const QString& color, const QString& values) {
    return "<data><label>" + label + "</label><color>" + color + "</color><data>" + values + "</data></data>";
  }
  // Open comes first, because A() must find the paragraph of the page just opened. The inner XML
  // lands below the chart element: <labels> is read back as the key chart.labels, and {CRLF} in it
  // reads as a line break.
  std::unique_ptr<TZvDialogChart> Dialog(const QString& inner) {
    Open("chart", inner);
    return std::make_unique<TZvDialogChart>(nullptr, FTopic, A());
  }
};

TEST_F(ChartDialog, WithoutDataTheSampleIsShownAndOkStoresIt) {
  auto d = Dialog("<type>bar</type>");
  const QStringList months = BrickVal_GetChartLabels(*FTopic, A()).split("\r\n", Qt::SkipEmptyParts);
  // The number of sample categories comes from BrickVal_GetChartLabels, so the test asks for at
  // least six and derives the rest from months.size(). ASSERT stops the test before months[0] is
  // read from a list that is too short.
  ASSERT_GE(months.size(), 6);
  EXPECT_EQ(zvtest::Ctl<QTabWidget>(*d, "PageControl1")->count(), months.size());
  EXPECT_EQ(zvtest::Ctl<QTabWidget>(*d, "PageControl1")->tabText(0), months[0]);
  ASSERT_EQ(d->Tabs()[0].Rows->rowCount(), 2);
  EXPECT_EQ(d->ValueField(0, 0)->text(), "65");
  // Tab 1, row 1 is the second value of the second sample dataset: 28,48,... gives 48.
  EXPECT_EQ(d->ValueField(1, 1)->text(), "48");
  // The second sample colour rgb(151,187,205) is 97, bb, cd in hexadecimal.
  EXPECT_EQ(ColorToHex(d->ColorBox(0, 1)->Selected(), true, false).toLower(), "#97bbcd");
  EXPECT_EQ(A()->FindTag("chart.dataset"), nullptr) << "opening writes nothing";
  zvtest::Ctl<QPushButton>(*d, "btnOK")->click();
  const QStringList stored = Stored();
  // ASSERT, because stored[0] and stored[1] are read below.
  ASSERT_EQ(stored.size(), 2);
  // One value per category shown.
  const QStringList first = QString("65,59,80,81,56,55,40").split(',').mid(0, months.size());
  const QStringList second = QString("28,48,40,19,86,27,90").split(',').mid(0, months.size());
  // The sample's label is left open and the test compares from the first separator on. With six
  // categories the values end at 55, with seven at 40.
  EXPECT_THAT(stored[0].toStdString(), testing::EndsWith(QString("|rgb(220,220,220)|" + first.join(',')).toStdString()));
  EXPECT_THAT(stored[1].toStdString(), testing::EndsWith(QString("|rgb(151,187,205)|" + second.join(',')).toStdString()));
  // Each category label is followed by a line break.
  EXPECT_EQ(A()->ReadString("chart.labels"), months.join("\r\n") + "\r\n");
}

TEST_F(ChartDialog, ColoursAreStoredInRgbForm) {
  // The three colours differ in how much of them can be read: blanks around the numbers, one part
  // that is a word and one above 255, and a form that is not rgb() at all.
  auto d = Dialog("<type>bar</type><labels>A{CRLF}B{CRLF}</labels><dataset>" + Data("x", "rgb( 10, 20 ,30)", "1,2") +
                  Data("y", "rgb(1,blue,300)", "3,4") + Data("z", "#123456", "5,6") + "</dataset>");
  // Blanks around the parts are ignored: 10, 20, 30 is 0a, 14, 1e.
  EXPECT_EQ(ColorToHex(d->ColorBox(0, 0)->Selected(), true, false).toLower(), "#0a141e");
  // An unreadable part shows 255.
  EXPECT_EQ(ColorToHex(d->ColorBox(0, 1)->Selected(), true, false).toLower(), "#01ffff");
  // Nothing of "#123456" is readable as rgb(), so each of its three parts falls back to 255 and
  // the box shows white.
  EXPECT_EQ(ColorToHex(d->ColorBox(1, 2)->Selected(), true, false).toLower(), "#ffffff");
  d->ColorBox(1, 0)->SetSelected(HexToColor("#ff8000"));
  EXPECT_EQ(d->ColorBox(0, 0)->Selected(), HexToColor("#ff8000")) << "colours are common to all tabs";
  zvtest::Ctl<QPushButton>(*d, "btnOK")->click();
  // OK rewrites all colours from the boxes, also those the user did not touch: #ff8000 becomes
  // rgb(255,128,0), and the unreadable parts of y and z are stored as the 255 that was shown.
  EXPECT_THAT(Stored(), testing::ElementsAre("x|rgb(255,128,0)|1,2", "y|rgb(1,255,255)|3,4", "z|rgb(255,255,255)|5,6"));
}

TEST_F(ChartDialog, DeletedDatasetLeavesEveryTabAndTheNewTopRowKeepsItsName) {
  auto d = Dialog("<type>line</type><labels>A{CRLF}B{CRLF}</labels><dataset>" + Data("one", "rgb(1,1,1)", "1,2") +
                  Data("two", "rgb(2,2,2)", "3,4") + Data("three", "rgb(3,3,3)", "5,6") + "</dataset>");
  // The answer has to be queued before the click, as the question is asked and answered while
  // click() runs.
  HeadlessAppServices().QueueButton(mbYes);
  d->DeleteButton(1, 0)->click();
  EXPECT_THAT(HeadlessAppServices().Messages().value(0).toStdString(),
              testing::HasSubstr("delete ALL values of \"one\" from \"A\" to \"B\""));
  // The row was deleted on tab 1 but must go from tab 0 too, since a row stands for the same
  // dataset on all tabs.
  EXPECT_EQ(d->Tabs()[0].Rows->rowCount(), 2);
  EXPECT_EQ(d->Tabs()[1].Rows->rowCount(), 2);
  // Row 0 is now the dataset "two". Renaming it on one tab has to show on the other, which fails
  // if a deletion leaves the label fields of the tabs linked to the wrong rows.
  d->LabelField(0, 0)->setText("deux");
  EXPECT_EQ(d->LabelField(1, 0)->text(), "deux");
  // This is the second value of "two", 4 until now; its leading zeros are dropped when it is
  // stored, so 007 becomes 7.
  d->ValueField(1, 0)->setText("007");
  HeadlessAppServices().QueueButton(mbYes);
  d->DeleteButton(0, 1)->click();
  // The last row cannot go: not even the question is asked.
  HeadlessAppServices().Reset();
  // The Reset above emptied the message list, so a message found after this click can come from
  // this click alone.
  d->DeleteButton(0, 0)->click();
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_EQ(d->Tabs()[0].Rows->rowCount(), 1);
  zvtest::Ctl<QPushButton>(*d, "btnOK")->click();
  // What is left of three datasets: "three" went with the second deletion, and "two" carries its
  // new name with the values 3 and 7.
  EXPECT_THAT(Stored(), testing::ElementsAre("deux|rgb(2,2,2)|3,7"));
}

TEST_F(ChartDialog, NewDatasetTakesTheDefaultColourOfItsRow) {
  QString sets;
  // 27 datasets, so that rows added after one deletion reach the end of the default colour table.
  for (int i = 0; i < 27; ++i) sets += Data(QString::number(i), "rgb(0,0,0)", "1");
  auto d = Dialog("<type>bar</type><labels>A{CRLF}</labels><dataset>" + sets + "</dataset>");
  HeadlessAppServices().QueueButton(mbYes);
  // The deletion leaves 26 rows, 0 to 25, so the two additions below become rows 26 and 27.
  d->DeleteButton(0, 3)->click();
  d->Tabs()[0].Add->click();
  d->Tabs()[0].Add->click();
  EXPECT_EQ(d->LabelField(0, 26)->text(), "Dataset 26");
  EXPECT_EQ(d->ColorBox(0, 26)->Selected(), HexToColor(DefaultChartColors[26]));
  // The default colours start again after 27 entries: row 26 takes entry 26, row 27 takes entry 0.
  EXPECT_EQ(d->ColorBox(0, 27)->Selected(), HexToColor(DefaultChartColors[0]));
  EXPECT_EQ(d->ValueField(0, 27)->text(), "0");
}

// A pie has one value per dataset on screen, yet the dialog holds a tab for each of the seven
// categories and hides six of them. The hidden tabs carry the other values, so that OK writes them
// back unchanged.
TEST_F(ChartDialog, PieShowsTheFirstCategoryAndKeepsTheOthers) {
  const QString labels = "<labels>1{CRLF}2{CRLF}3{CRLF}4{CRLF}5{CRLF}6{CRLF}7{CRLF}</labels>";
  auto d = Dialog("<type>pie</type>" + labels + "<dataset>" + Data("a", "rgb(1,2,3)", "1,2,3,4,5,6,7") +
                  Data("b", "rgb(1,2,3)", "7,6,5,4,3,2,1.5") + "</dataset>");
  // count() includes hidden tabs, which is why it still gives 7.
  EXPECT_EQ(zvtest::Ctl<QTabWidget>(*d, "PageControl1")->count(), 7);
  EXPECT_TRUE(zvtest::Ctl<QTabWidget>(*d, "PageControl1")->isTabVisible(0));
  for (int i = 1; i < 7; ++i) EXPECT_FALSE(zvtest::Ctl<QTabWidget>(*d, "PageControl1")->isTabVisible(i));
  // isHidden tells that the widget itself was hidden. isVisible would also be false for a child of
  // a window that is not on screen and would prove nothing here.
  EXPECT_TRUE(zvtest::Ctl<TDVLabel>(*d, "dvlNewTab")->isHidden());
  EXPECT_TRUE(d->Tabs()[0].Name->isHidden());
  EXPECT_EQ(d->Tabs()[0].Add->text(), "Add a new value");
  d->ValueField(0, 1)->setText("9");
  // Cancel lets the test read the question and keeps dataset "a" for the check of the stored
  // values. The question names the range "1" to "7", hidden categories included.
  HeadlessAppServices().QueueButton(mbCancel);
  d->DeleteButton(0, 0)->click();
  EXPECT_THAT(HeadlessAppServices().Messages().value(0).toStdString(),
              testing::HasSubstr("from \"1\" to \"7\""));
  zvtest::Ctl<QPushButton>(*d, "btnOK")->click();
  // The one typed value changes, 7 to 9 in "b"; the six hidden ones stay, the decimal 1.5 among
  // them.
  EXPECT_THAT(Stored(), testing::ElementsAre("a|rgb(1,2,3)|1,2,3,4,5,6,7", "b|rgb(1,2,3)|9,6,5,4,3,2,1.5"));
}

TEST_F(ChartDialog, DecimalAndNegativeValuesSurvive) {
  auto d = Dialog("<type>bar</type><labels>A{CRLF}B{CRLF}C{CRLF}</labels><dataset>" + Data("a", "rgb(1,2,3)", "3.5,-2,x") +
                  "</dataset>");
  EXPECT_EQ(d->ValueField(0, 0)->text(), "3.5");
  EXPECT_EQ(d->ValueField(1, 0)->text(), "-2");
  zvtest::Ctl<QPushButton>(*d, "btnOK")->click();
  // A field nobody typed in gives back its stored text, even the "x" that is no number.
  EXPECT_THAT(Stored(), testing::ElementsAre("a|rgb(1,2,3)|3.5,-2,x"));

  auto typed = Dialog("<type>bar</type><labels>A{CRLF}B{CRLF}C{CRLF}</labels><dataset>" + Data("a", "rgb(1,2,3)", "1,1,1") +
                      "</dataset>");
  typed->ValueField(0, 0)->setText("-2");
  // Typed text is tidied when stored: leading zeros go but the decimals stay as typed, so 003.50
  // becomes 3.50. An empty field becomes 0.
  typed->ValueField(1, 0)->setText("003.50");
  typed->ValueField(2, 0)->setText("");
  zvtest::Ctl<QPushButton>(*typed, "btnOK")->click();
  EXPECT_THAT(Stored(), testing::ElementsAre("a|rgb(1,2,3)|-2,3.50,0"));
  struct Case {
    const char* typed;
    const char* stored;
  };
  // The rules of ChartValue one by one: a missing digit before the point is filled in, a point
  // with nothing after it is dropped, minus zero loses its sign, and text that is no plain decimal
  // number, such as "-" or "1e3", gives 0.
  const Case cases[] = {{"007", "7"}, {"-0", "0"}, {".5", "0.5"}, {"5.", "5"}, {"-", "0"}, {"1e3", "0"}, {"0", "0"}};
  for (const Case& c : cases) EXPECT_EQ(ChartValue(c.typed), c.stored) << c.typed;
}

TEST_F(ChartDialog, LabelsOfOtherLanguagesSurviveAnEdit) {
  auto d = Dialog("<type>bar</type><labels>A{CRLF}</labels><labels-fr>Un{CRLF}</labels-fr><dataset>"
                  "<data><label>Apples</label><label-fr>Pommes</label-fr><color>rgb(1,2,3)</color><data>1</data></data>"
                  "</dataset>");
  // The edit concerns the current language, stored under "label"; the key with the suffix "-fr"
  // must come through OK untouched.
  d->LabelField(0, 0)->setText("Green apples");
  Activate(zvtest::Ctl<TDVLabel>(*d, "dvlNewTab"));
  EXPECT_EQ(zvtest::Ctl<QTabWidget>(*d, "PageControl1")->tabText(1), "Data tab 2");
  // The new tab copies the label as it stands in the dialog, not the stored "Apples".
  EXPECT_EQ(d->LabelField(1, 0)->text(), "Green apples");
  zvtest::Ctl<QPushButton>(*d, "btnOK")->click();
  const TXMLTag* data = A()->FindTag("chart.dataset")->Child(0);
  EXPECT_EQ(data->ReadString("label"), "Green apples");
  EXPECT_EQ(data->ReadString("label-fr"), "Pommes");
  // The added category brings the value 0 for the existing dataset, so 1 becomes 1,0.
  EXPECT_EQ(data->ReadString("data"), "1,0");
  EXPECT_EQ(A()->ReadString("chart.labels-fr"), "Un\r\n") << "the other language's categories stay";
  EXPECT_EQ(A()->ReadString("chart.labels"), "A\r\nData tab 2\r\n");
}

TEST_F(ChartDialog, TabsAreAddedAndDeleted) {
  auto d = Dialog("<type>radar</type><labels>A{CRLF}B{CRLF}C{CRLF}</labels><dataset>" + Data("a", "rgb(1,2,3)", "1,2,3") +
                  "</dataset>");
  Activate(zvtest::Ctl<TDVLabel>(*d, "dvlNewTab"));
  // The new tab's name counts from one: it is at index 3 and is called "Data tab 4".
  EXPECT_EQ(zvtest::Ctl<QTabWidget>(*d, "PageControl1")->tabText(3), "Data tab 4");
  EXPECT_EQ(d->ValueField(3, 0)->text(), "0");
  // dvlDeleteTab acts on the current tab, so "B" has to be made current first.
  zvtest::Ctl<QTabWidget>(*d, "PageControl1")->setCurrentIndex(1);
  HeadlessAppServices().QueueButton(mbYes);
  Activate(zvtest::Ctl<TDVLabel>(*d, "dvlDeleteTab"));
  EXPECT_EQ(HeadlessAppServices().Messages().value(0), "Please confirm you want to delete the current tab \"B\"?");
  // The index stays 1 and now means the former "C".
  EXPECT_EQ(zvtest::Ctl<QTabWidget>(*d, "PageControl1")->currentIndex(), 1);
  // Tabs() must have shifted together with the tab widget: entry 1 is the name field of "C", and
  // typing in it renames the tab shown at index 1.
  d->Tabs()[1].Name->setText("Cee");
  EXPECT_EQ(zvtest::Ctl<QTabWidget>(*d, "PageControl1")->tabText(1), "Cee");
  zvtest::Ctl<QPushButton>(*d, "btnOK")->click();
  EXPECT_EQ(A()->ReadString("chart.labels"), "A\r\nCee\r\nData tab 4\r\n");
  // The value of the deleted category goes with its tab: 1,2,3 gets a 0 for the new tab and loses
  // the 2 of "B".
  EXPECT_THAT(Stored(), testing::ElementsAre("a|rgb(1,2,3)|1,3,0"));
}

} // namespace

} // namespace test_ChartDialog
