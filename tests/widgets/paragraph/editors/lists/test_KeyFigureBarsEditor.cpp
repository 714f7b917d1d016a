// The key-figure editor through its interface: every option control writes its key and
// refreshes the object; what a load shows; the figures added and edited through the input
// dialog the one dialog interface answers (the icon only under the icon design, the label per
// language), by the list's buttons and by position from the preview.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

#include "fzvDialogInput.h"
#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "sDVHTMLUtils.h"
#include "paragraph/editors/zvObjectEditorTest.h"
#include "zvFrameControls.h"

namespace test_KeyFigureBarsEditor {

namespace {

constexpr TZvValueList kList = TZvValueList::KeyFigure;
// The three channel bytes differ, so a mixed-up channel order shows: the colour must come back as
// "#123456", while red and blue exchanged would give "#563412".
const TColorValue kTeal = RgbToColor(0x12, 0x34, 0x56);

// Works the editor through its named controls and the list's buttons, then reads the outcome from
// the paragraph's XML, the list model and the scripts the view received. Entries, Key and Written
// are inherited from ObjectEditorTest.
class KeyFigureBarsEditor : public zvtest::ObjectEditorTest {
 public:
  QComboBox* Box(const char* name) const { return Control<QComboBox>(name); }
  TDVColorBox* Colour(const char* name) const { return Control<TDVColorBox>(name); }
  // A paragraph of figures (inner XML of each) with the object's other keys.
  TZvObjectEditor& OpenFigures(const QStringList& figures, const QString& keys = QString()) {
    // The other keys go in front of the figures. One figure "a" with the design key set to icon
    // gives the design element, then keyfigures holding a single keyfigure with "a" inside. The
    // call to arg binds to the literal before the plus, so a percent sign in keys is left alone.
    QString xml;
    for (const QString& f : figures) xml += QStringLiteral("<keyfigure>%1</keyfigure>").arg(f);
    return Open(TZvParaObject::KeyFigureBars, keys + QStringLiteral("<keyfigures>%1</keyfigures>").arg(xml));
  }
  // The number in "n" marks each figure, so a test can read the order back through Field: two
  // figures give "1,2".
  TZvObjectEditor& Numbered(int n) {
    QStringList figures;
    for (int i = 1; i <= n; ++i) figures << QStringLiteral("<n>%1</n>").arg(i);
    return OpenFigures(figures);
  }
  // A negative row clears the selection. Any other row refills the list with that row's entry as
  // the one to select, so the row has to exist in Entries.
  void Select(int row) {
    if (row < 0)
      List(kList).View->selectionModel()->clear();
    else
      FPanel->ValueLists().FillValueList(kList, Entries(kList).at(row));
  }
  int Selected() const { return FPanel->ValueLists().ValueListRow(kList); }
  const TZvValueListModel& Model() const { return *List(kList).Model; }
  // Line breaks and indentation first collapse to single spaces, then every space goes, so
  // expected texts don't depend on the layout of the generated XML. Spaces within values go too:
  // the icon "fa fa-star" reads "fafa-star" here.
  QString Xml(int i) const {
    QString xml;
    Entries(kList).at(i)->GenerateXML(xml);
    return xml.simplified().remove(u' ');
  }
};

// One row of the option table: the object opens with the inner XML, act makes a single change, and
// key must then hold the expected text.
struct Option {
  const char* what;
  const char* inner;
  std::function<void(KeyFigureBarsEditor&)> act;
  const char* key;
  const char* expected;
  bool counting = false; // the refreshed figures count up: the counter's script runs too
};

} // namespace

// A new object is opened for each row, so neither the modified flag nor the count of one write can
// be left over from the row before.
TEST_F(KeyFigureBarsEditor, EachOptionWritesItsKey) {
  // A row that goes back to a default first stores something else. The horseshoe row opens with
  // the icon design and the Auto row with a red background, so the action has a stored value to
  // replace.
  const Option options[] = {
      {"icons", "", [](KeyFigureBarsEditor& t) { Pick(t.Box("cbxKeyfigureDesign"), 1); }, "keyfigurebars.design",
       "icon"},
      {"horseshoe", "<design>icon</design>", [](KeyFigureBarsEditor& t) { Pick(t.Box("cbxKeyfigureDesign"), 0); },
       "keyfigurebars.design", "horseshoe"},
      {"font", "", [](KeyFigureBarsEditor& t) { Pick(t.Box("cbxKeyFigureFontSize"), 4); }, "keyfigurebars.fontsize",
       "90%"},
      {"width typed", "",
       [](KeyFigureBarsEditor& t) { t.Box("cbxKeyFigureWidth")->setCurrentText(QStringLiteral("155px")); },
       "keyfigurebars.width", "155px"},
      {"colour", "", [](KeyFigureBarsEditor& t) { t.Colour("dvcKeyFigureColor")->SetSelected(kTeal); },
       "keyfigurebars.color", "#123456"},
      // Auto is kept as an empty value.
      {"background on Auto stays, empty", "<bkgcolor>#ff0000</bkgcolor>",
       [](KeyFigureBarsEditor& t) { t.Colour("dvlKeyFigureBkColor")->SetSelected(kAutomaticColor); },
       "keyfigurebars.bkgcolor", ""},
      {"background as hsl", "",
       [](KeyFigureBarsEditor& t) { t.Colour("dvlKeyFigureBkColor")->SetSelected(RgbToColor(255, 0, 0)); },
       "keyfigurebars.bkgcolor", "hsl(0,100%,50%)"},
      {"lower case", "",
       [](KeyFigureBarsEditor& t) { t.Control<QCheckBox>("chkKeyFigureUppercase")->setChecked(false); },
       "keyfigurebars.uppercase", "0"},
      {"duration", "", [](KeyFigureBarsEditor& t) { Pick(t.Box("cbkKeyFigureDuration"), 3); }, "keyfigurebars.duration",
       "3000", true},
  };
  for (const Option& o : options) {
    SCOPED_TRACE(o.what);
    Open(TZvParaObject::KeyFigureBars, QString::fromUtf8(o.inner));
    // The number of scripts that one refresh of this object runs is measured per row, as it serves
    // as the yardstick for the refresh that the option causes. A second refresh would push the
    // count above n.
    const int n = OneRefresh();
    // With n at zero, the comparison below would hold even if the option refreshed nothing.
    ASSERT_GT(n, 0);
    o.act(*this);
    // Both sides are lowered, so the case of hex digits in a colour does not decide the result.
    EXPECT_EQ(Key(QString::fromLatin1(o.key)).toLower(), QString::fromUtf8(o.expected).toLower());
    EXPECT_TRUE(FSite->GetModified());
    EXPECT_EQ(Written(), 1);
    // The duration row runs the counter as well, so its count has to exceed n; the other rows must
    // match one refresh exactly.
    if (o.counting)
      EXPECT_GT(int(FView.Scripts.size()), n);
    else
      EXPECT_EQ(int(FView.Scripts.size()), n);
  }
}

TEST_F(KeyFigureBarsEditor, LoadingFillsTheControlsAndWritesNothing) {
  // Three keys are stored, and the remaining controls must show their defaults: 80% font size,
  // upper case on, automatic background and the colour #99ccff. The stored duration 3000 appears
  // as "3s".
  Open(TZvParaObject::KeyFigureBars, "<design>icon</design><width>170px</width><duration>3000</duration>");
  EXPECT_EQ(Box("cbxKeyfigureDesign")->currentIndex(), 1);
  EXPECT_EQ(Box("cbxKeyFigureWidth")->currentText(), QStringLiteral("170px"));
  EXPECT_EQ(Box("cbxKeyFigureFontSize")->currentText(), QStringLiteral("80%"));
  EXPECT_EQ(Box("cbkKeyFigureDuration")->currentText(), QStringLiteral("3s"));
  EXPECT_TRUE(Control<QCheckBox>("chkKeyFigureUppercase")->isChecked());
  EXPECT_EQ(Colour("dvlKeyFigureBkColor")->Selected(), kAutomaticColor);
  EXPECT_EQ(Colour("dvcKeyFigureColor")->SelectedHTML().toLower(), "#99ccff");
  // Qt emits change signals when code sets a control, just as it does for a user's change. Loading
  // again shows that the editor does not take its own filling for an edit: no write, no script, no
  // modified flag.
  FPanel->Load();
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_TRUE(FView.Scripts.isEmpty());
  EXPECT_EQ(Written(), 0);
}

// Accepts the Add dialog untouched under both designs, which pins down the values that a new
// figure is offered with.
TEST_F(KeyFigureBarsEditor, AddedAsOffered) {
  for (const char* design : {"horseshoe", "icon"}) {
    SCOPED_TRACE(design);
    OpenFigures({"<n>1</n>"}, QStringLiteral("<design>%1</design>").arg(design));
    // Noted while the dialog is open and compared after the click, when the dialog has been
    // answered.
    bool iconButton = false;
    OnDialog<TZvDialogInput>([&](TZvDialogInput& d) {
      EXPECT_EQ(d.windowTitle(), "Add");
      EXPECT_EQ(zvtest::Ctl<QLabel>(d, "lblPercentVal")->text(), "Value");
      // isHidden tells whether the widget itself was hidden. isVisible would also be false for a
      // shown control whose dialog is not on the screen.
      EXPECT_TRUE(zvtest::Ctl<TZvUpDown>(d, "updPercentVal")->isHidden());
      EXPECT_FALSE(zvtest::Ctl<QComboBox>(d, "cbxUnit")->isHidden());
      iconButton = !zvtest::Ctl<QPushButton>(d, "btnIconOn")->isHidden();
      return true;
    });
    List(kList).Add->click();
    EXPECT_EQ(iconButton, QLatin1String(design) == QLatin1String("icon"));
    ASSERT_EQ(Entries(kList).size(), 2);
    // The same XML is expected under both designs: an added figure gets its icon even under
    // horseshoe, where the dialog hides the icon button.
    EXPECT_EQ(Xml(1),
              "<keyfigure><label>Name</label><value>100</value><unit/><icon>fafa-line-chart</icon></keyfigure>");
    // Row 1 is the new figure behind the existing one. Column 1 shows value and unit joined, here
    // "100" with an empty unit.
    EXPECT_EQ(Model().Cell(1, 1), "100");
    EXPECT_TRUE(FSite->GetModified());
    EXPECT_EQ(Written(), 1);
  }
}

// Returning false from the callback answers the dialog as cancelled.
TEST_F(KeyFigureBarsEditor, CancelledDialogChangesNothing) {
  TZvObjectEditor& editor = Numbered(2);
  OnDialog<TZvDialogInput>([](TZvDialogInput&) { return false; });
  List(kList).Add->click();
  EXPECT_FALSE(editor.EditEntry(1));
  // Both ways in really opened a dialog, one through the Add button and one through EditEntry, so
  // the unchanged list is the result of cancelling.
  EXPECT_EQ(FDialogs.Asked, 2);
  EXPECT_EQ(Field(kList, "n"), "1,2");
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_TRUE(FView.Scripts.isEmpty());
  EXPECT_EQ(Written(), 0);
}

// Each case starts from the same stored figure, with label, icon and colour but no value, and
// changes it through the dialog.
TEST_F(KeyFigureBarsEditor, EditWritesTheFigure) {
  const struct {
    const char* design;
    const char* name;
    const char* value;
    const char* unit;
    bool automaticColor;
    const char* expected;
    const char* valueCell;
  } cases[] = {
      // Under the horseshoe design an edit drops the icon.
      {"horseshoe", "Sales", "42", "km", false,
       "<keyfigure><label>Sales</label><color>#FF0000</color><value>42</value><unit>km</unit></keyfigure>", "42km"},
      {"icon", "Sales", "7", "", true,
       "<keyfigure><label>Sales</label><icon>fafa-star</icon><value>7</value><unit/></keyfigure>", "7"},
      // A blank name is one space (written as the store writes edge spaces), shown as no label.
      {"icon", "  ", "7", "%", true,
       "<keyfigure><label>&#160;</label><icon>fafa-star</icon><value>7</value><unit>%</unit></keyfigure>", "7%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    TZvObjectEditor& editor = OpenFigures({"<label>Old</label><icon>fa fa-star</icon><color>#00FF00</color>"},
                                          QStringLiteral("<design>%1</design>").arg(c.design));
    // Taken after opening and before the edit, so that the edit can be held to exactly one
    // refresh.
    const int n = OneRefresh();
    QString offeredIcon;
    OnDialog<TZvDialogInput>([&](TZvDialogInput& d) {
      EXPECT_EQ(d.windowTitle(), "Edit");
      auto* name = zvtest::Ctl<QLineEdit>(d, "edtPercentName");
      auto* value = zvtest::Ctl<QLineEdit>(d, "edtPercentVal");
      EXPECT_EQ(name->text(), "Old");
      // The stored figure has no value element; the dialog then offers "1".
      EXPECT_EQ(value->text(), "1");
      // Read before anything is changed, so it is the icon the dialog was opened with. It is empty
      // under horseshoe, in line with the expected XML, which has no icon element there.
      offeredIcon = d.Result().Icon;
      name->setText(c.name);
      value->setText(c.value);
      zvtest::Ctl<QComboBox>(d, "cbxUnit")->setCurrentText(c.unit);
      // The automatic colour removes the stored colour element, #00FF00 here, whereas a picked
      // colour replaces its text in place.
      zvtest::Ctl<TDVColorBox>(d, "dvcPercentClr")
          ->SetSelected(c.automaticColor ? kAutomaticColor : HexToColor(QStringLiteral("#FF0000")));
      return true;
    });
    EXPECT_TRUE(editor.EditEntry(0));
    EXPECT_EQ(offeredIcon, QLatin1String(c.design) == QLatin1String("icon") ? "fa fa-star" : "");
    // The non-breaking space of the blank name survives the stripping in Xml because it is written
    // as a character reference and not as a plain space.
    EXPECT_EQ(Xml(0), c.expected);
    // The model is asked for the shown text: a name of blanks gives the no-label text, any other
    // name appears as typed.
    EXPECT_EQ(Model().Cell(0, 0), QString::fromUtf8(c.name).trimmed().isEmpty() ? "<no label>" : c.name);
    EXPECT_EQ(Model().Cell(0, 1), c.valueCell);
    EXPECT_TRUE(FSite->GetModified());
    EXPECT_EQ(int(FView.Scripts.size()), n);
    EXPECT_EQ(Written(), 1);
  }
}

// The language suffix is appended to the key name, so the German text goes to "label-de" and the
// main "label" keeps "Sales".
TEST_F(KeyFigureBarsEditor, SecondLanguageWritesItsOwnLabel) {
  TZvObjectEditor& editor = OpenFigures({"<label>Sales</label><value>5</value>"});
  // Set once the object is open and before the edit, which must pick up the suffix at the time it
  // runs.
  FSite->FML_LangISO639Ext = "-de";
  OnDialog<TZvDialogInput>([](TZvDialogInput& d) {
    auto* name = zvtest::Ctl<QLineEdit>(d, "edtPercentName");
    EXPECT_EQ(name->text(), "Sales") << "the main text is the fall-back";
    name->setText("Umsatz");
    return true;
  });
  EXPECT_TRUE(editor.EditEntry(0));
  const TXMLTag* e = Entries(kList).at(0);
  EXPECT_EQ(e->ReadString("label"), "Sales");
  EXPECT_EQ(e->ReadString("label-de"), "Umsatz");
  // The list shows the label of the current language, not the main one.
  EXPECT_EQ(Model().Cell(0, 0), "Umsatz");
}

TEST_F(KeyFigureBarsEditor, WithoutSelectionTheUserIsTold) {
  Numbered(2);
  Select(-1);
  // The callback would accept, so a dialog opened by mistake would both count in Asked and change
  // the figure.
  OnDialog<TZvDialogInput>([](TZvDialogInput&) { return true; });
  List(kList).Edit->click();
  List(kList).Delete->click();
  EXPECT_EQ(FDialogs.Asked, 0);
  // The whole list is compared, so each button has to give exactly one message, in the order of
  // the clicks.
  EXPECT_EQ(HeadlessAppServices().Messages(), QStringList({"Please select a field in the list before editing it",
                                                           "Please select a field in the list before removing it"}));
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(KeyFigureBarsEditor, PreviewOpensAnEntryByPosition) {
  TZvObjectEditor& editor = Numbered(5);
  // Starts on another row, so that the selection found at 2 later must come from EditEntry.
  Select(0);
  QString opened;
  OnDialog<TZvDialogInput>([&](TZvDialogInput& d) {
    opened = zvtest::Ctl<QLineEdit>(d, "edtPercentName")->text();
    return false;
  });
  // Positions count from zero, so 2 is the third figure. The result is false because the dialog is
  // cancelled, yet the row stays selected.
  EXPECT_FALSE(editor.EditEntry(2));
  EXPECT_EQ(FDialogs.Asked, 1);
  EXPECT_EQ(Selected(), 2);
  // A position that names no entry opens nothing.
  EXPECT_FALSE(editor.EditEntry(5));
  // Five figures have positions 0 to 4, so 5 is the first one past the end and the count of
  // dialogs stays at one.
  EXPECT_EQ(FDialogs.Asked, 1);
}

} // namespace test_KeyFigureBarsEditor
