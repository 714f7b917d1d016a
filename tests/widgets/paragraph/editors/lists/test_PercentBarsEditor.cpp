// The percentage editor through its interface: every option control writes its key and
// refreshes the object; what a load shows; the bars added (plain label) and edited (label per
// language) through the input dialog the one dialog interface answers, by the list's button
// and by position from the preview; deleting without a selection tells the user.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

#include "fzvDialogInput.h"
#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "paragraph/editors/zvObjectEditorTest.h"
#include "zvFrameControls.h"

namespace test_PercentBarsEditor {

namespace {

constexpr TZvValueList kList = TZvValueList::Percent;
// Three unequal channels, so that exchanged channels could not give the expected "#123456".
const TColorValue kTeal = RgbToColor(0x12, 0x34, 0x56);

// Short access to the boxes and the selection on top of the shared editor fixture; the bars
// themselves are read through Entries and Field.
class PercentBarsEditor : public zvtest::ObjectEditorTest {
 public:
  QComboBox* Box(const char* name) const { return Control<QComboBox>(name); }
  QCheckBox* Check(const char* name) const { return Control<QCheckBox>(name); }
  // A negative row clears the selection, any other must be an existing bar, which the refilled
  // list then has selected.
  void Select(int row) {
    if (row < 0)
      List(kList).View->selectionModel()->clear();
    else
      FPanel->ValueLists().FillValueList(kList, Entries(kList).at(row));
  }
};

// One option row: what to open, what to change, and which key to read afterwards.
struct Option {
  const char* what;
  const char* inner;
  std::function<void(PercentBarsEditor&)> act;
  const char* key;
  const char* expected; // "(absent)" when the key goes
};

} // namespace

TEST_F(PercentBarsEditor, EachOptionWritesItsKey) {
  // An empty value and a missing key are different results here. Picking no font size stores an
  // empty text, while the left alignment removes its key, since a load without the key shows left
  // anyway.
  const Option options[] = {
      {"width typed", "", [](PercentBarsEditor& t) { t.Box("cbxPercentWidth")->setEditText("333px"); },
       "percentbars.width", "333px"},
      {"font none", "", [](PercentBarsEditor& t) { Pick(t.Box("cbxPercentFontSize"), 0); }, "percentbars.fontsize", ""},
      {"font large", "", [](PercentBarsEditor& t) { Pick(t.Box("cbxPercentFontSize"), 3); }, "percentbars.fontsize",
       "120%"},
      {"right", "", [](PercentBarsEditor& t) { Pick(t.Box("cbxPercentAlign"), 2); }, "percentbars.align", "right"},
      {"left removes", "<align>center</align>", [](PercentBarsEditor& t) { Pick(t.Box("cbxPercentAlign"), 0); },
       "percentbars.align", "(absent)"},
      {"colour", "", [](PercentBarsEditor& t) { t.Control<TDVColorBox>("dvcPercentColor")->SetSelected(kTeal); },
       "percentbars.color", "#123456"},
      {"square ends", "", [](PercentBarsEditor& t) { t.Check("chkPercentRounded")->setChecked(false); },
       "percentbars.rounded", "0"},
      {"dark text", "", [](PercentBarsEditor& t) { t.Check("chkPercentDarkText")->setChecked(true); },
       "percentbars.darktext", "1"},
  };
  for (const Option& o : options) {
    SCOPED_TRACE(o.what);
    Open(TZvParaObject::PercentBars, QString::fromUtf8(o.inner));
    // The count of one refresh, taken before the change. The change has to match it exactly, and a
    // count of zero would make that comparison worthless.
    const int n = OneRefresh();
    ASSERT_GT(n, 0);
    o.act(*this);
    // Lowered on both sides so that the case of a colour's hex digits does not matter.
    EXPECT_EQ(Key(QString::fromLatin1(o.key)).toLower(), QString::fromUtf8(o.expected).toLower());
    EXPECT_TRUE(FSite->GetModified());
    EXPECT_EQ(Written(), 1);
    EXPECT_EQ(int(FView.Scripts.size()), n);
  }
}

// Opens an object without keys to see the defaults, then one with stored values, and checks that
// neither load writes.
TEST_F(PercentBarsEditor, LoadShowsTheStoredOrDefaultValues) {
  Open(TZvParaObject::PercentBars, "");
  EXPECT_EQ(Box("cbxPercentWidth")->currentText(), "460px");
  EXPECT_EQ(Box("cbxPercentFontSize")->currentText(), "Small");
  EXPECT_EQ(Box("cbxPercentAlign")->currentIndex(), 0);
  EXPECT_EQ(Control<TDVColorBox>("dvcPercentColor")->SelectedHTML().toLower(), "#336699");
  // Rounded ends and light text unless stored otherwise.
  EXPECT_TRUE(Check("chkPercentRounded")->isChecked());
  EXPECT_FALSE(Check("chkPercentDarkText")->isChecked());
  Open(TZvParaObject::PercentBars, "<fontsize></fontsize><align>right</align>");
  // A stored but empty font size shows "None", whereas the missing key above shows "Small", so a
  // load has to tell the two apart.
  EXPECT_EQ(Box("cbxPercentFontSize")->currentText(), "None");
  EXPECT_EQ(Box("cbxPercentAlign")->currentIndex(), 2);
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_EQ(Written(), 0);
}

// Runs an add, an edit and two edits without effect on one list under a second language. The
// counts of writes and dialogs add up across the steps.
TEST_F(PercentBarsEditor, BarsAddPlainAndEditPerLanguage) {
  TZvObjectEditor& editor =
      Open(TZvParaObject::PercentBars,
           "<percentages><percentage><n>1</n><label>A</label><value>30</value><color>#112233</color>"
           "</percentage><percentage><n>2</n></percentage></percentages>");
  // In force before the add, so the test shows that adding ignores the suffix while editing
  // follows it.
  FSite->FML_LangISO639Ext = "-de";
  // The new bar goes behind the selected one, so this choice decides the order expected below.
  Select(0);
  OnDialog<TZvDialogInput>([](TZvDialogInput& d) {
    EXPECT_EQ(zvtest::Ctl<QLineEdit>(d, "edtPercentVal")->text(), "100");
    zvtest::Ctl<QLineEdit>(d, "edtPercentName")->setText("Neu");
    return true;
  });
  List(kList).Add->click();
  // The new bar has no "n" element and reads as an empty text, which places it between bars 1 and
  // 2.
  EXPECT_EQ(Field(kList, "n"), "1,,2");
  EXPECT_EQ(Entries(kList).at(1)->ReadString("label"), "Neu");
  // The name typed for a new bar is its main text even under "-de"; no label with the suffix is
  // written.
  EXPECT_EQ(Entries(kList).at(1)->FindTag("label-de"), nullptr);
  // No colour was picked in the dialog, and the new bar then has no colour element.
  EXPECT_EQ(Entries(kList).at(1)->FindTag("color"), nullptr);
  EXPECT_EQ(Written(), 1);

  OnDialog<TZvDialogInput>([](TZvDialogInput& d) {
    EXPECT_EQ(zvtest::Ctl<QLineEdit>(d, "edtPercentVal")->text(), "30");
    auto* colour = zvtest::Ctl<TDVColorBox>(d, "dvcPercentClr");
    EXPECT_EQ(colour->SelectedHTML().toUpper(), "#112233");
    zvtest::Ctl<QLineEdit>(d, "edtPercentName")->setText("B");
    // The automatic colour takes the stored #112233 away, so the element is gone after the edit.
    colour->SetSelected(kAutomaticColor);
    return true;
  });
  EXPECT_TRUE(editor.EditEntry(0));
  const TXMLTag* e = Entries(kList).at(0);
  // The edit leaves the main label alone and puts "B" under the key with the suffix.
  EXPECT_EQ(e->ReadString("label"), "A");
  EXPECT_EQ(e->ReadString("label-de"), "B");
  EXPECT_EQ(e->FindTag("color"), nullptr);
  EXPECT_EQ(FPanel->ValueLists().ValueListRow(kList), 0);
  // One write for the add and one for the edit.
  EXPECT_EQ(Written(), 2);

  // Cancelled, or past the end: nothing written.
  OnDialog<TZvDialogInput>([](TZvDialogInput&) { return false; });
  EXPECT_FALSE(editor.EditEntry(1));
  EXPECT_FALSE(editor.EditEntry(9));
  // The add, the edit of bar 0 and the cancelled edit of bar 1 make three dialogs. Position 9 is
  // past the three bars and opens none.
  EXPECT_EQ(FDialogs.Asked, 3);
  EXPECT_EQ(Written(), 2);
}

TEST_F(PercentBarsEditor, WithoutSelectionTheUserIsTold) {
  TZvObjectEditor& editor =
      Open(TZvParaObject::PercentBars,
           "<percentages><percentage><n>1</n></percentage><percentage><n>2</n></percentage></percentages>");
  Select(-1);
  OnDialog<TZvDialogInput>([](TZvDialogInput&) { return true; });
  // With nothing selected, position -1 gives the same message as editing without a selection does
  // elsewhere, and returns false.
  EXPECT_FALSE(editor.EditEntry(-1));
  List(kList).Delete->click();
  // The callback would have accepted, so the zero shows that no dialog came up at all.
  EXPECT_EQ(FDialogs.Asked, 0);
  EXPECT_EQ(HeadlessAppServices().Messages(), QStringList({"Please select a field in the list before editing it",
                                                           "Please select a field in the list before removing it"}));
  EXPECT_FALSE(FSite->GetModified());
}

} // namespace test_PercentBarsEditor
