// The rating editor through its interface: every option control writes its key and refreshes
// the object (a list's picture width and an unchanged display write nothing); the display
// decides which controls show and the pictures' width; the ratings added, edited and deleted
// through the card dialog the one dialog interface answers, their pictures kept out of the
// media library when there are none.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include "fzvDialogEditCard.h"
#include "sDVColorBox.h"
#include "paragraph/editors/zvObjectEditorTest.h"
#include "zvFrameControls.h"

namespace test_RatingsEditor {

namespace {

// Every call to Entries, List and Field below passes this, so it alone ties the tests to the
// ratings list.
constexpr TZvValueList kList = TZvValueList::Rating;
// Its three bytes come back as the text #123456 in the first star colour row, so the colour and
// that row's expected text have to change together.
const TColorValue kTeal = RgbToColor(0x12, 0x34, 0x56);

// Shortens the lookups of the two commonest control types. They are public because the table's
// actions reach them through a RatingsEditor reference, which C++ refuses for protected members
// even inside the derived test class.
class RatingsEditor : public zvtest::ObjectEditorTest {
 public:
  QComboBox* Box(const char* name) const { return Control<QComboBox>(name); }
  QCheckBox* Check(const char* name) const { return Control<QCheckBox>(name); }
};

// One row: the object to open, one action on one control, and what that action must leave behind.
struct Option {
  const char* what;
  // Holds only the content of the ratings element, while key is the full path: an inner of
  // <align>right</align> is what ratings.align reads.
  const char* inner;
  std::function<void(RatingsEditor&)> act;
  const char* key;
  const char* expected; // "(absent)" when the key goes
  bool written;         // false: nothing written, nothing refreshed
  bool slider = false;  // the refreshed ratings become a slider: its script runs too
};

} // namespace

TEST_F(RatingsEditor, EachControlWritesItsKey) {
  // Pick takes either a position or the shown text. An expected empty string is not the same as
  // "(absent)": star size 1 keeps its key with an empty value, while left alignment removes the
  // key. That row stores right first, so that picking position 0 is a real change.
  const Option options[] = {
      {"slider", "", [](RatingsEditor& t) { Pick(t.Box("cbxRatingDisplay"), 1); }, "ratings.display", "slide", true,
       true},
      {"list when absent writes nothing", "", [](RatingsEditor& t) { Pick(t.Box("cbxRatingDisplay"), 0); },
       "ratings.display", "(absent)", false},
      {"interval 18", "<display>slide</display>", [](RatingsEditor& t) { Pick(t.Box("cbxRatingSliderSpeed"), "18"); },
       "ratings.slider.speed", "18", true},
      {"indicators", "<display>slide</display>",
       [](RatingsEditor& t) { t.Check("chkRatingSliderIndicators")->setChecked(false); }, "ratings.slider.indicators",
       "0", true},
      {"centred slider", "<display>slide</display>",
       [](RatingsEditor& t) { t.Check("chkRatingCentered")->setChecked(true); }, "ratings.slider.centered", "1", true},
      {"font", "", [](RatingsEditor& t) { Pick(t.Box("cbxRatingsFontSize"), "160%"); }, "ratings.fontsize", "160%",
       true},
      {"typed width", "", [](RatingsEditor& t) { t.Box("cbxRatingsWidth")->setEditText("550px"); }, "ratings.width",
       "550px", true},
      {"star size 1 is empty", "", [](RatingsEditor& t) { Pick(t.Box("cbxRatingsSize"), 0); }, "ratings.size", "",
       true},
      {"star size 5", "", [](RatingsEditor& t) { Pick(t.Box("cbxRatingsSize"), 4); }, "ratings.size", "fa-5x", true},
      {"no maximum", "", [](RatingsEditor& t) { Pick(t.Box("cbxRatingsMax"), 0); }, "ratings.maxrate", "0", true},
      {"quote", "", [](RatingsEditor& t) { Pick(t.Box("cbxRatingsQuote"), 3); }, "ratings.quote", "3", true},
      {"style", "", [](RatingsEditor& t) { Pick(t.Box("cbxRatingsStyle"), 1); }, "ratings.style", "1", true},
      {"frame", "", [](RatingsEditor& t) { Pick(t.Box("cbxRatingsImgFrame"), "rounded"); }, "ratings.img.frame",
       "rounded", true},
      {"center", "", [](RatingsEditor& t) { Pick(t.Box("cbxRatingsAlign"), 1); }, "ratings.align", "center", true},
      {"left removes", "<align>right</align>", [](RatingsEditor& t) { Pick(t.Box("cbxRatingsAlign"), 0); },
       "ratings.align", "(absent)", true},
      {"picture width in a slider", "<display>slide</display>",
       [](RatingsEditor& t) { Pick(t.Box("cbxRatingImgWidth"), "480px"); }, "ratings.img.width", "480px", true},
      {"no picture width in a list", "", [](RatingsEditor& t) { Pick(t.Box("cbxRatingImgWidth"), "480px"); },
       "ratings.img.width", "(absent)", false},
      {"first star colour", "",
       [](RatingsEditor& t) { t.Control<TDVColorBox>("dvcRatingsColor1")->SetSelected(kTeal); }, "ratings.color1",
       "#123456", true},
      {"second star colour on Auto", "<color2>#00ff00</color2>",
       [](RatingsEditor& t) { t.Control<TDVColorBox>("dvcRatingsColor2")->SetSelected(kAutomaticColor); },
       "ratings.color2", "", true},
  };
  // The rows share one fixture, yet each checks the modified flag and the write count as if it
  // were the first, so both have to start afresh with each row's opening.
  for (const Option& o : options) {
    SCOPED_TRACE(o.what);
    Open(TZvParaObject::Ratings, QString::fromUtf8(o.inner));
    // The number of scripts one refresh of this object runs, taken before the action to compare
    // with afterwards. It has to be above zero, or a missing refresh would look the same as a
    // single one.
    const int n = OneRefresh();
    ASSERT_GT(n, 0);
    o.act(*this);
    // Both sides are lowered because the case of a value is not under test, such as that of the
    // hex digits in a colour.
    EXPECT_EQ(Key(QString::fromLatin1(o.key)).toLower(), QString::fromUtf8(o.expected).toLower());
    EXPECT_EQ(FSite->GetModified(), o.written);
    EXPECT_EQ(Written(), o.written ? 1 : 0);
    // Exactly n scripts mean one refresh; a double refresh would give 2n and fail. Turning the
    // ratings into a slider runs its own script on top, so there only "more than n" is asked for.
    if (o.slider)
      EXPECT_GT(int(FView.Scripts.size()), n);
    else
      EXPECT_EQ(int(FView.Scripts.size()), o.written ? n : 0);
  }
}

// Follows one stored picture width of 500px through the displays: 75px is shown for a list, 160px
// once it is centred, and 500px in a slider.
TEST_F(RatingsEditor, DisplayDecidesThePictureWidthShown) {
  Open(TZvParaObject::Ratings, "<slider><speed>1</speed></slider><img><width>500px</width></img>");
  EXPECT_EQ(Box("cbxRatingDisplay")->currentIndex(), 0);
  EXPECT_TRUE(Box("cbxRatingSliderSpeed")->isHidden());
  EXPECT_TRUE(Control<QLabel>("lblRatingSliderSpeed")->isHidden());
  EXPECT_FALSE(Box("cbxRatingImgWidth")->isEnabled());
  EXPECT_EQ(Box("cbxRatingImgWidth")->currentText(), "75px");
  // The stored speed of 1 is shown as 2. The checks from the star size on read keys the object
  // lacks, so they pin the defaults.
  EXPECT_EQ(Box("cbxRatingSliderSpeed")->currentText(), "2");
  EXPECT_EQ(Box("cbxRatingsSize")->currentText(), "2");
  EXPECT_EQ(Box("cbxRatingsMax")->currentIndex(), 2);
  EXPECT_EQ(Box("cbxRatingsQuote")->currentIndex(), 1);
  EXPECT_FALSE(Check("chkRatingCentered")->isChecked());
  EXPECT_EQ(Control<TDVColorBox>("dvcRatingsColor1")->SelectedHTML().toLower(), "#ff9800");
  EXPECT_EQ(Control<TDVColorBox>("dvcRatingsColor2")->Selected(), kAutomaticColor);
  // Centred pictures of a list are wider; a slider shows the stored width.
  Pick(Box("cbxRatingsAlign"), 1);
  EXPECT_EQ(Box("cbxRatingImgWidth")->currentText(), "160px");
  Pick(Box("cbxRatingDisplay"), 1);
  EXPECT_FALSE(Box("cbxRatingSliderSpeed")->isHidden());
  EXPECT_TRUE(Box("cbxRatingImgWidth")->isEnabled());
  // The stored 500px is back, which shows that the list's 75px and 160px were only displayed and
  // did not replace it.
  EXPECT_EQ(Box("cbxRatingImgWidth")->currentText(), "500px");
  // With no stored width a slider shows 300px. The size key is present but empty here and reads as
  // 1, while the missing key above reads as 2.
  Open(TZvParaObject::Ratings, "<display>slide</display><size></size>");
  EXPECT_EQ(Box("cbxRatingImgWidth")->currentText(), "300px");
  EXPECT_EQ(Box("cbxRatingsSize")->currentText(), "1");
  EXPECT_EQ(Box("cbxRatingsAlign")->currentIndex(), 0);
  // No control is picked after the second opening, so this shows that filling the controls does
  // not count as a change.
  EXPECT_FALSE(FSite->GetModified());
}

// One rating goes through add, edit, cancel and delete in turn. The steps build on each other, and
// Written is a running total: 1 after the add, 2 after the edit.
TEST_F(RatingsEditor, RatingsAreEditedThroughTheCardDialog) {
  TZvObjectEditor& editor = Open(TZvParaObject::Ratings, "<ratings/>");
  // The function plays the user in the dialog: returning true accepts it and returning false
  // cancels it. It has to be set before the click that opens the dialog.
  OnDialog<TZvDialogEditCard>([](TZvDialogEditCard& d) {
    EXPECT_EQ(d.RatingValue(), "5");
    return true;
  });
  List(kList).Add->click();
  ASSERT_EQ(Entries(kList).size(), 1);
  // Read again after the edit below, so the edit has to change this same element and not put a new
  // one in its place.
  const TXMLTag* e = Entries(kList)[0];
  EXPECT_EQ(e->ReadString("name"), "");
  EXPECT_EQ(e->ReadString("text"), "");
  EXPECT_EQ(e->ReadString("value"), "5");
  // Without a picture there is no img element at all, not an empty one, and nothing reaches the
  // media library.
  EXPECT_EQ(e->FindTag("img"), nullptr);
  EXPECT_EQ(List(kList).Model->Cell(0, 0), "<no label>");
  EXPECT_EQ(MediaCount(), 0);
  EXPECT_EQ(Written(), 1);

  OnDialog<TZvDialogEditCard>([](TZvDialogEditCard& d) {
    auto* rating = zvtest::Ctl<QComboBox>(d, "cbxRating");
    // The box is searched by its shown text, and the entry "4 ½" is stored as 4.5. If the text
    // were missing, findText would give -1 and clear the selection.
    rating->setCurrentIndex(rating->findText(QStringLiteral("4 ½")));
    zvtest::Ctl<QLineEdit>(d, "edtName")->setText("Zoe");
    return true;
  });
  List(kList).Edit->click();
  EXPECT_EQ(e->ReadString("value"), "4.5");
  EXPECT_EQ(e->ReadString("name"), "Zoe");
  EXPECT_EQ(Written(), 2);

  // Cancelled: nothing changes.
  FSite->SetModified(false);
  OnDialog<TZvDialogEditCard>([](TZvDialogEditCard& d) {
    zvtest::Ctl<QLineEdit>(d, "edtName")->setText("No");
    return false;
  });
  List(kList).Add->click();
  // The refusing function set above answers this edit as well as the add before it.
  EXPECT_FALSE(editor.EditEntry(0));
  // Field joins the names of all entries, so a plain "Zoe" shows both that no second rating was
  // added and that the first kept its name.
  EXPECT_EQ(Field(kList, "name"), "Zoe");
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_EQ(Written(), 2);

  // Deleting asks "Remove the field?"; the last rating takes the object along.
  HeadlessAppServices().QueueButton(mbYes);
  // The answer is queued before the click because the question is asked while the click is being
  // handled.
  List(kList).Delete->click();
  EXPECT_TRUE(HeadlessAppServices().Messages().contains("Remove the field?"));
  EXPECT_TRUE(Entries(kList).isEmpty());
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*FPanel, "cbxParaObj")->currentIndex(), 0);
}

} // namespace test_RatingsEditor
