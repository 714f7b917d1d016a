// The paragraph properties dialog, offscreen: the date stamp and its time fields as stored,
// the bookmark cleaned and checked against the page's other anchors, the read-only bookmark
// of a hidden paragraph, the wizard's call without a paragraph, and the placement under the
// caller's button.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "fzvDialogParagProps.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "zvFrameControls.h"
#include "zvTopicTestSupport.h"

namespace test_ParagProps {

namespace {

// Opens a site with one page of four paragraphs: b1 has a title, a date stamp, an anchor and a
// full date; b2 has an anchor but neither title nor date; b3 has a reserved word as its anchor; b4
// is hidden and has no anchor.
class ParagProps : public zvtest::TopicTest {
protected:
  void SetUp() override {
    TopicTest::SetUp();
    FSite = OpenSiteWithTopics(
        R"(<topic type="page" uid="Page0001"><general><index>0</index><name>p</name></general><data><items><item uid="it1"><brickvals>)"
        R"(<brickval uid="b1"><title>Hello</title><showhdate>1</showhdate><anchor>mine</anchor>)"
        R"(<date><year>2020</year><month>2</month><day>3</day><hour>9</hour><minute>15</minute><second>30</second></date></brickval>)"
        R"(<brickval uid="b2"><anchor>used</anchor></brickval>)"
        R"(<brickval uid="b3"><title>T</title><anchor>content</anchor></brickval>)"
        R"(<brickval uid="b4"><title>T</title><generatedmode>hidden</generatedmode></brickval>)"
        R"(</brickvals></item></items></data></topic>)");
    AppServices().SetCurrentSite(FSite.get());
    FSite->SetFMLVars("en", false);
    FTopic = FSite->TopicList()->Topic(0);
  }
  void TearDown() override {
    // The services are cleared first, so they do not point to the site while it is being
    // destroyed.
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    TopicTest::TearDown();
  }
  TXMLTag* Bv(const QString& uid) const {
    // Looks only at the paragraphs of the first item, where the fixture has put all four. An
    // unknown uid gives a null pointer.
    for (TXMLTag* bv : FTopic->Item_GetBrickVals(FTopic->Item_GetAllItems().first(), -1))
      if (bv->GetAttr("uid") == uid) return bv;
    return nullptr;
  }
  static bool Ok(TZvDialogParagProps& d) {
    zvtest::Ctl<QPushButton>(d, "btnOK")->click();
    // A new dialog's result is Rejected, so a refused OK, which leaves the dialog open, reads as
    // false.
    return d.result() == QDialog::Accepted;
  }
  std::unique_ptr<TZvSite> FSite;
  // Belongs to the site and is valid only as long as FSite is.
  TZvTopic* FTopic = nullptr;
};

} // namespace

TEST_F(ParagProps, TimeFieldsAreStoredWithoutTheirLeadingZero) {
  const struct {
    // What is typed, then what must be stored. Hour and minute stand or fall together: "24" with
    // "10" leaves 9 and 15, so the valid minute is not stored either.
    const char *hour, *minute, *storedHour, *storedMinute;
  } cases[] = {
      {"07", "05", "7", "5"},
      {"00", "0", "0", "0"},
      {"23", "59", "23", "59"},
      {"0", "00", "0", "0"},
      // Out of range or empty: the stored time stays, the date is still written.
      {"24", "10", "9", "15"},
      {"10", "60", "9", "15"},
      {"", "30", "9", "15"},
      {"12", "", "9", "15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hour) + ":" + c.minute);
    TXMLTag* bv = Bv("b1");
    // The cases share one paragraph and OK writes to it, so the starting time and date are put
    // back before each.
    bv->WriteString("date.hour", "9");
    bv->WriteString("date.minute", "15");
    bv->WriteString("date.second", "30");
    bv->WriteInteger("date.year", 2020);
    bv->WriteInteger("date.month", 2);
    bv->WriteInteger("date.day", 3);
    TZvDialogParagProps d(nullptr, 0, FTopic, bv, true);
    EXPECT_EQ(zvtest::Ctl<QDateEdit>(d, "dtpParagDate")->date(), QDate(2020, 2, 3));
    EXPECT_EQ(zvtest::Ctl<QLineEdit>(d, "edtHours")->text(), "9");
    // The dialog is not shown, and isVisible would be false for every field; isVisibleTo asks
    // whether the field would appear if the dialog did.
    EXPECT_FALSE(zvtest::Ctl<QLineEdit>(d, "edtSec")->isVisibleTo(&d));
    zvtest::Ctl<QDateEdit>(d, "dtpParagDate")->setDate(QDate(2024, 11, 28));
    zvtest::Ctl<QLineEdit>(d, "edtHours")->setText(c.hour);
    zvtest::Ctl<QLineEdit>(d, "edtMin")->setText(c.minute);
    ASSERT_TRUE(Ok(d));
    EXPECT_EQ(bv->ReadString("date.hour"), c.storedHour);
    EXPECT_EQ(bv->ReadString("date.minute"), c.storedMinute);
    // The seconds have no visible field and keep their stored value even when the time changes.
    EXPECT_EQ(bv->ReadString("date.second"), "30");
    EXPECT_EQ(bv->ReadString("date.year"), "2024");
    EXPECT_EQ(bv->ReadString("date.month"), "11");
    EXPECT_EQ(bv->ReadString("date.day"), "28");
  }
}

// The box needs a title and the caller's consent, the last constructor argument. Each block closes
// its dialog before the next one opens on the same topic.
TEST_F(ParagProps, DateStampBoxFollowsTheTitle) {
  {
    TZvDialogParagProps d(nullptr, 0, FTopic, Bv("b1"), true);
    EXPECT_TRUE(zvtest::Ctl<QCheckBox>(d, "chkShowHDate")->isEnabled());
    EXPECT_TRUE(zvtest::Ctl<QCheckBox>(d, "chkShowHDate")->isChecked());
    zvtest::Ctl<QCheckBox>(d, "chkShowHDate")->setChecked(false);
    ASSERT_TRUE(Ok(d));
    // With a title, an unticked box is stored as "0"; the element itself is removed only in the
    // case without a title below.
    EXPECT_EQ(Bv("b1")->ReadString("showhdate"), "0");
  }
  {
    // Without a title: disabled, unticked, and OK takes the element away; a missing date
    // element is made and shows 1 January 2000.
    Bv("b2")->WriteString("showhdate", "1");
    TZvDialogParagProps d(nullptr, 0, FTopic, Bv("b2"), true);
    EXPECT_FALSE(zvtest::Ctl<QCheckBox>(d, "chkShowHDate")->isEnabled());
    EXPECT_FALSE(zvtest::Ctl<QCheckBox>(d, "chkShowHDate")->isChecked());
    EXPECT_EQ(zvtest::Ctl<QDateEdit>(d, "dtpParagDate")->date(), QDate(2000, 1, 1));
    ASSERT_TRUE(Ok(d));
    EXPECT_EQ(Bv("b2")->FindTag("showhdate"), nullptr);
    EXPECT_EQ(Bv("b2")->ReadString("date.year"), "2000");
  }
  {
    // The first paragraph of a catalogue item: the caller disables the box.
    TZvDialogParagProps d(nullptr, 0, FTopic, Bv("b1"), false);
    // b1 does have a title, so here it is the false argument alone that disables the box.
    EXPECT_FALSE(zvtest::Ctl<QCheckBox>(d, "chkShowHDate")->isEnabled());
  }
}

TEST_F(ParagProps, BookmarkIsCleanedAndCheckedAgainstTheOtherAnchors) {
  const struct {
    const char* uid;
    const char* typed;
    bool accepted;
    const char* stored;  // the anchor afterwards
  } cases[] = {
      {"b1", "  \"my\\ sec\"  ", true, "my sec"},
      {"b1", "used", false, "mine"},     // another paragraph's anchor
      {"b1", "footer", false, "mine"},   // reserved
      {"b1", " mine ", true, "mine"},
      {"b3", "content", true, "content"}, // its own anchor passes although reserved
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TXMLTag* bv = Bv(c.uid);
    // An accepted case changes the anchor, as the first one does to "my sec", so each case starts
    // again from the paragraph's own name.
    bv->WriteString("anchor", c.uid == QLatin1String("b1") ? "mine" : "content");
    // Accepting writes a date even where there was none. With the element removed, an empty year
    // after a refusal proves that nothing was stored.
    bv->DeleteTag("date");
    // Here -2 asks for the bookmark page, as the next two checks show.
    TZvDialogParagProps d(nullptr, -2, FTopic, bv, true);
    EXPECT_EQ(zvtest::Ctl<QStackedWidget>(d, "PageControl2")->currentWidget(), zvtest::Ctl<QWidget>(d, "tabBookmark"));
    EXPECT_EQ(d.windowTitle(), "Bookmark of the paragraph");
    zvtest::Ctl<QLineEdit>(d, "edtBookmark")->setText(c.typed);
    EXPECT_EQ(Ok(d), c.accepted);
    EXPECT_EQ(bv->ReadString("anchor"), c.stored);
    if (c.accepted) {
      EXPECT_EQ(d.Bookmark(), c.stored);
      EXPECT_TRUE(zvtest::Ctl<QLabel>(d, "lblErrorName")->text().isEmpty());
    } else {
      // Nothing written, the reason shown until the name is typed again.
      EXPECT_EQ(bv->ReadString("date.year"), "");
      EXPECT_EQ(zvtest::Ctl<QLabel>(d, "lblErrorName")->text(),
                "Name reserved or already used. Please enter another name.");
      // Setting the text counts as typing and clears the message without another OK.
      zvtest::Ctl<QLineEdit>(d, "edtBookmark")->setText("other");
      EXPECT_TRUE(zvtest::Ctl<QLabel>(d, "lblErrorName")->text().isEmpty());
    }
  }
}

// Without an anchor of its own the hidden paragraph shows its uid, b4, and the field cannot be
// edited. The visible b1 shows its stored anchor and can be changed.
TEST_F(ParagProps, HiddenParagraphKeepsItsBookmark) {
  TZvDialogParagProps d(nullptr, 1, FTopic, Bv("b4"), true);
  EXPECT_TRUE(zvtest::Ctl<QLineEdit>(d, "edtBookmark")->isReadOnly());
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(d, "edtBookmark")->text(), "b4");
  TZvDialogParagProps visible(nullptr, 1, FTopic, Bv("b1"), true);
  EXPECT_FALSE(zvtest::Ctl<QLineEdit>(visible, "edtBookmark")->isReadOnly());
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(visible, "edtBookmark")->text(), "mine");
}

// With a null paragraph there is nothing to store to or compare with: the bookmark page opens, and
// the cleaned name comes back through Bookmark().
TEST_F(ParagProps, WizardCallShowsTheBookmarkUnderItsButtonAndNeverTheError) {
  QWidget wizard;
  wizard.resize(600, 400);
  auto* button = new QToolButton(&wizard);
  // The dialog is handed only the parent window, so it is by this object name that it can find the
  // button to open under.
  button->setObjectName("sbtParagBookmark");
  button->setGeometry(500, 20, 30, 24);
  wizard.show();
  TZvDialogParagProps d(&wizard, 0, FTopic, nullptr, true);
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(d, "PageControl2")->currentWidget(), zvtest::Ctl<QWidget>(d, "tabBookmark"));
  // The point is relative to the button: 600 - 500 - 60 = 40 less the dialog's width. The dialog's
  // right edge so lies at 540 in the wizard, two button widths from its right side, and its top is
  // 4 pixels below the button.
  EXPECT_EQ(d.pos(), button->mapToGlobal(QPoint(600 - 500 - 2 * 30 - d.width(), 24 + 4)));
  // b2 already has this anchor, yet the name is accepted, because no check is made without a
  // paragraph.
  zvtest::Ctl<QLineEdit>(d, "edtBookmark")->setText(" used\\ ");
  ASSERT_TRUE(Ok(d));
  EXPECT_EQ(d.Bookmark(), "used");
  EXPECT_TRUE(zvtest::Ctl<QLabel>(d, "lblErrorName")->text().isEmpty());
}

TEST_F(ParagProps, EditorCallOpensThePageAskedForUnderTheDateButton) {
  QWidget editor;
  editor.resize(400, 300);
  auto* button = new QToolButton(&editor);
  button->setObjectName("sbtParagProps");
  button->setGeometry(40, 10, 24, 24);
  editor.show();
  // Here -1 asks for the date page.
  TZvDialogParagProps d(&editor, -1, FTopic, Bv("b1"), true);
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(d, "PageControl2")->currentWidget(), zvtest::Ctl<QWidget>(d, "tabDatestamp"));
  EXPECT_EQ(d.windowTitle(), "Date of the paragraph");
  // The button ends at 10 + 24 = 34, so the dialog's top is at 38 in the editor. Its left edge is
  // at 12, not at the button's 40.
  EXPECT_EQ(d.pos(), editor.mapToGlobal(QPoint(12, 10 + 24 + 4)));
}

} // namespace test_ParagProps
