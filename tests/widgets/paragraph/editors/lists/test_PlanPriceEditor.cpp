// The price-plan editor through its interface: every option control writes its key and refreshes
// the object (a template or colour hands the page the template's classes first); what a load
// shows; a template brings its colour and text colour; the plans added, edited (in a second
// language too) through the plan dialog (the one dialog interface answers); the plan's button
// link read from and written back to its anchor; the template names read from the file names.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

#include "fzvDialogBrowseIcon.h"
#include "fzvDialogEditLink.h"
#include "fzvDialogEditPlanPriceValue.h"
#include "sDVColorBox.h"
#include "uzvPlanPriceLink.h"
#include "uzvSampleContent.h"
#include "uzvWidgetOptionRules.h"
#include "../zvObjectEditorTest.h"
#include "zvFrameControls.h"

namespace test_PlanPriceEditor {

namespace {

constexpr TZvValueList kList = TZvValueList::PlanPrice;
// Unequal channels again, so the stored "#123456" also proves the channel order.
const TColorValue kTeal = RgbToColor(0x12, 0x34, 0x56);

// Refresh: one refresh of the object as it was; Styled: the template's classes are added to the
// page first, then the object is refreshed.
enum class Effect { Refresh, Styled };

// Holds the lookups for the plan controls, builders for the plans' XML and the hook for the plan
// dialog. Unlike the other list editors' tests, the option table and the longer cases run through
// captureless lambdas that are handed this fixture.
class PlanPriceEditor : public zvtest::ObjectEditorTest {
 public:
  // A List declared here hides the inherited one that takes a value list. The using declaration at
  // the end of the class brings that one back, so List("cbxPlanPriceWidth") finds a combo box and
  // List(kList) the list with its view and model.
  QComboBox* List(const char* name) const { return Control<QComboBox>(name); }
  QCheckBox* Box(const char* name) const { return Control<QCheckBox>(name); }
  TDVColorBox* Colour() const { return Control<TDVColorBox>("dvcPlanPriceColor"); }
  void Click(const char* name) const { Control<QToolButton>(name)->click(); }
  // n plans numbered 1 to n in their element "n".
  static QString Numbered(int n) {
    QString plans;
    for (int i = 1; i <= n; ++i) plans += QStringLiteral("<planprice><n>%1</n></planprice>").arg(i);
    return QStringLiteral("<planprices>%1</planprices>").arg(plans);
  }
  // Wraps the inner XML of a single plan, for cases that need given keys and not just a number.
  static QString Plans(const QString& entry) {
    return QStringLiteral("<planprices><planprice>%1</planprice></planprices>").arg(entry);
  }
  // The plans' numbers in list order, such as "1,2" for the two plans of Numbered(2).
  QString Order() const { return Field(kList, "n"); }
  int Selected() const { return FPanel->ValueLists().ValueListRow(kList); }
  const TZvValueListModel& Model() const { return *List(kList).Model; }
  // Answers the plan dialogs with f; counts them.
  void OnPlanDialog(std::function<bool(TZvDialogEditPlanPriceValue&)> f) { OnDialog<TZvDialogEditPlanPriceValue>(f); }
  using ObjectEditorTest::List;
};

// One option row; effect says how many scripts the change has to run and what the first of them
// must be.
struct Option {
  const char* what;
  const char* inner;
  std::function<void(PlanPriceEditor&)> act;
  const char* key;
  const char* expected; // "(absent)" when the key goes
  Effect effect;
};

// A longer scenario: inner is what the paragraph opens with, and run gets the fixture and the
// opened editor because its lambda captures nothing.
struct Case {
  const char* what;
  QString inner;
  std::function<void(PlanPriceEditor&, TZvObjectEditor&)> run;
};

} // namespace

TEST_F(PlanPriceEditor, EachOptionWritesItsKey) {
  // The centre alignment is the one that removes its key here; left is written out. The template
  // is stored by its name, "Light", and not by its file name.
  const Option options[] = {
      {"width", "", [](PlanPriceEditor& t) { Pick(t.List("cbxPlanPriceWidth"), "360px"); }, "planprice.width", "360px",
       Effect::Refresh},
      {"font", "", [](PlanPriceEditor& t) { Pick(t.List("cbxPlanPriceFontSize"), "70%"); }, "planprice.fontsize", "70%",
       Effect::Refresh},
      {"left", "", [](PlanPriceEditor& t) { Pick(t.List("cbxPlanPriceAlign"), 0); }, "planprice.align", "left",
       Effect::Refresh},
      {"center removes", "<align>right</align>", [](PlanPriceEditor& t) { Pick(t.List("cbxPlanPriceAlign"), 1); },
       "planprice.align", "(absent)", Effect::Refresh},
      {"dark text", "", [](PlanPriceEditor& t) { t.Box("chkPlanPriceDarkText")->setChecked(true); },
       "planprice.darktext", "1", Effect::Refresh},
      {"template", "", [](PlanPriceEditor& t) { Pick(t.List("cbxPlanPriceTemplate"), "Light"); }, "planprice.template",
       "Light", Effect::Styled},
      {"colour hands the page its classes", "", [](PlanPriceEditor& t) { t.Colour()->SetSelected(kTeal); },
       "planprice.color", "#123456", Effect::Styled},
  };
  for (const Option& o : options) {
    SCOPED_TRACE(o.what);
    Open(TZvParaObject::PlanPrice, QString::fromUtf8(o.inner));
    // Measured before the change, on the object as it was opened. It is the plain refresh that
    // both effects are compared with.
    const int n = OneRefresh();
    ASSERT_GT(n, 0);
    o.act(*this);
    // Compared in lower case, which keeps the hex digits of the colour from mattering.
    EXPECT_EQ(Key(QString::fromLatin1(o.key)).toLower(), QString::fromUtf8(o.expected).toLower());
    EXPECT_TRUE(FSite->GetModified());
    EXPECT_EQ(Written(), 1);
    if (o.effect == Effect::Styled) {
      // One script more than a refresh: the one that adds the style element. An assert, because
      // first() below must not be called on an empty list.
      ASSERT_EQ(int(FView.Scripts.size()), n + 1);
      // The style has to come first, since the refreshed object needs the template's classes to be
      // on the page already.
      EXPECT_TRUE(FView.Scripts.first().contains("document.head.appendChild(style)"));
      EXPECT_TRUE(FView.Scripts.first().contains("pbx"));
    } else {
      EXPECT_EQ(int(FView.Scripts.size()), n);
    }
  }
}

// Each case opens its own paragraph, so the counts of writes and dialogs inside a case start from
// that case's own actions.
TEST_F(PlanPriceEditor, Cases) {
  const Case cases[] = {
      {"a load shows the stored or default values", "<fontsize>90%</fontsize><align>right</align>",
       [](PlanPriceEditor& t, TZvObjectEditor&) {
         // Alignment and font size come from the stored keys; width, template and text colour have
         // no key here and show their defaults.
         EXPECT_EQ(t.List("cbxPlanPriceAlign")->currentIndex(), 2);
         EXPECT_EQ(t.List("cbxPlanPriceWidth")->currentText(), "220px");
         EXPECT_EQ(t.List("cbxPlanPriceFontSize")->currentText(), "90%");
         EXPECT_EQ(t.List("cbxPlanPriceTemplate")->currentText(), "Basic");
         EXPECT_FALSE(t.Box("chkPlanPriceDarkText")->isChecked());
         EXPECT_FALSE(t.FSite->GetModified());
         EXPECT_EQ(t.Written(), 0);
       }},
      {"a template brings its colour and text colour", "<template>Light</template><darktext>1</darktext>",
       [](PlanPriceEditor& t, TZvObjectEditor&) {
         // "(w)" in the file name clears "Text in black" and the template's colour is taken.
         EXPECT_TRUE(t.Box("chkPlanPriceDarkText")->isChecked());
         Pick(t.List("cbxPlanPriceTemplate"), "Basic");
         // The entry shows the name and carries the file name as its data. For
         // "pbx-Basic_428bca(w).css" the colour is 428bca, and the "(w)" turns black text off.
         EXPECT_EQ(t.List("cbxPlanPriceTemplate")->currentData().toString(), "pbx-Basic_428bca(w).css");
         EXPECT_FALSE(t.Box("chkPlanPriceDarkText")->isChecked());
         EXPECT_EQ(t.Colour()->SelectedHTML().toLower(), "#428bca");
         EXPECT_EQ(t.Key("planprice.template"), "Basic");
         EXPECT_EQ(t.Key("planprice.color"), "#428bca");
         EXPECT_EQ(t.Key("planprice.darktext"), "0");
         // One change: the boxes shown with the template wrote nothing of their own.
         EXPECT_EQ(t.Written(), 1);
       }},
      {"a plan is added after the selected one as offered", Numbered(1),
       [](PlanPriceEditor& t, TZvObjectEditor&) {
         QString caption, button;
         // The callback notes the captions while the dialog is open and accepts it without a
         // change, so the new plan holds just what was offered.
         t.OnPlanDialog([&](TZvDialogEditPlanPriceValue& d) {
           caption = d.windowTitle();
           button = zvtest::Ctl<QPushButton>(d, "btnLink")->text();
           EXPECT_EQ(zvtest::Ctl<QComboBox>(d, "cbxSelected")->currentIndex(), 0);
           return true;
         });
         t.Click("btnPlanPriceAdd");
         EXPECT_EQ(caption, "Add plan & price");
         EXPECT_EQ(button, "Link/Button \"Sign up\"...");
         // An assert, as the entry at position 1 is read next.
         ASSERT_EQ(t.Entries(kList).size(), 2);
         const TXMLTag* e = t.Entries(kList).at(1);
         EXPECT_EQ(e->ReadString("selected"), "0");
         // Read from the tag directly to see the stored form, in which a line break is written as
         // the mark {CRLF}.
         EXPECT_EQ(e->FindTag("label")->AsString(), "Plan{CRLF}Interdum eget eleifend");
         EXPECT_EQ(e->FindTag("details")->AsString(),
                   "At vero eos{CRLF}Aliquam facilisis purus{CRLF}Fusce "
                   "condimentum{CRLF}Ut non libero{CRLF}Consecte adiping elit");
         // These fields are compared with the sample content itself, index 0, so the test follows
         // the sample texts if they change.
         EXPECT_EQ(e->ReadString("value"), GetSamplePlanPriceField("value", 0));
         EXPECT_EQ(e->ReadString("msg"), GetSamplePlanPriceField("msg", 0));
         EXPECT_EQ(e->ReadString("link"), GetSamplePlanPriceField("link", 0));
         // The list shows a label of several lines on one line, with a space in place of each
         // break mark.
         EXPECT_EQ(t.Model().Cell(1, 0), "Plan Interdum eget eleifend");
         EXPECT_EQ(t.Selected(), 1);
         EXPECT_TRUE(t.FSite->GetModified());
         EXPECT_EQ(t.Written(), 1);
         // A cancelled dialog adds nothing.
         t.OnPlanDialog([](TZvDialogEditPlanPriceValue&) { return false; });
         t.Click("btnPlanPriceAdd");
         // The cancelled dialog was opened too, so the count is two while plans and writes stay as
         // they were.
         EXPECT_EQ(t.FDialogs.Asked, 2);
         EXPECT_EQ(t.Entries(kList).size(), 2);
         EXPECT_EQ(t.Written(), 1);
       }},
      {"an edit writes the texts and the highlight", Plans("<selected>0</selected><label>Pro</label><value>9</value>"),
       [](PlanPriceEditor& t, TZvObjectEditor&) {
         QString offeredDetails, caption;
         bool unlinkShown = true;
         t.OnPlanDialog([&](TZvDialogEditPlanPriceValue& d) {
           caption = d.windowTitle();
           offeredDetails = zvtest::Ctl<QPlainTextEdit>(d, "mmoDetails")->toPlainText();
           unlinkShown = !zvtest::Ctl<QToolButton>(d, "imgUnlink")->isHidden();
           zvtest::Ctl<QComboBox>(d, "cbxSelected")->setCurrentIndex(1);
           // A message of blanks is not stored as typed or left out: three spaces become the
           // single space checked below.
           zvtest::Ctl<QPlainTextEdit>(d, "mmoMessage")->setPlainText("   ");
           // The typed break goes through two forms: "19{CRLF}/ year" in the store and "19 / year"
           // in the list's cell.
           zvtest::Ctl<QPlainTextEdit>(d, "mmoPrice")->setPlainText("19\n/ year");
           return true;
         });
         t.Click("btnPlanPriceEdit");
         EXPECT_EQ(caption, "Edit plan & price");
         // Keys a plan lacks are offered with the sample texts (its sample button link included).
         EXPECT_EQ(offeredDetails, GetSamplePlanPriceField("details", 0).replace("\r\n", "\n"));
         EXPECT_TRUE(unlinkShown);
         const TXMLTag* e = t.Entries(kList).at(0);
         EXPECT_EQ(e->ReadString("selected"), "1");
         EXPECT_EQ(e->ReadString("msg"), " ");
         EXPECT_EQ(e->FindTag("value")->AsString(), "19{CRLF}/ year");
         EXPECT_EQ(t.Model().Cell(0, 1), "19 / year");
         // The highlight is visible in the list as well: the model gives a bold font for a plan
         // whose "selected" is 1.
         EXPECT_TRUE(t.Model().data(t.Model().index(0, 0), Qt::FontRole).value<QFont>().bold());
         EXPECT_EQ(t.Written(), 1);
       }},
      {"a second language keeps the main texts",
       Plans("<selected>1</selected><label>Pro</label><value>9</value><details>D</details><msg>M</msg><link></link>"),
       [](PlanPriceEditor& t, TZvObjectEditor& editor) {
         // The suffix is set after the paragraph was opened, and the edit has to write under it.
         t.FSite->FML_LangISO639Ext = "-de";
         t.OnPlanDialog([](TZvDialogEditPlanPriceValue& d) {
           EXPECT_EQ(zvtest::Ctl<QComboBox>(d, "cbxSelected")->currentIndex(), 1);
           // The link element is there but empty, and this counts as having no button. A missing
           // link element, as in the case before, is offered with the sample link instead.
           EXPECT_TRUE(zvtest::Ctl<QToolButton>(d, "imgUnlink")->isHidden());
           zvtest::Ctl<QComboBox>(d, "cbxSelected")->setCurrentIndex(0);
           zvtest::Ctl<QPlainTextEdit>(d, "mmoLabel")->setPlainText("Profi");
           return true;
         });
         EXPECT_TRUE(editor.EditEntry(0));
         const TXMLTag* e = t.Entries(kList).at(0);
         EXPECT_EQ(e->ReadString("selected"), "0");
         // The highlight belongs to the plan and not to a language, so it changes in the main key
         // and gets no key with a suffix.
         EXPECT_EQ(e->FindTag("selected-de"), nullptr);
         // Each text with its main value and its German one. The texts left unchanged in the
         // dialog are written under "-de" too, for example "9" for the price, while the main
         // values stay.
         for (const auto& [key, main, second] : {std::tuple{"label", "Pro", "Profi"}, std::tuple{"value", "9", "9"},
                                                 std::tuple{"details", "D", "D"}, std::tuple{"msg", "M", "M"}}) {
           EXPECT_EQ(e->ReadString(key), main) << key;
           EXPECT_EQ(e->ReadString(QString::fromLatin1(key) + "-de"), second) << key;
         }
         // Even an empty link gets its own element for the second language.
         EXPECT_NE(e->FindTag("link-de"), nullptr);
         // A plan without the highlight gets no font from the model, so the view uses its ordinary
         // one.
         EXPECT_FALSE(t.Model().data(t.Model().index(0, 0), Qt::FontRole).isValid());
       }},
      {"without a selection the buttons only beep", Numbered(2),
       [](PlanPriceEditor& t, TZvObjectEditor&) {
         t.List(kList).View->selectionModel()->clear();
         // Would accept any plan dialog, so a button acting without a selection would show in the
         // count or in the order.
         t.OnPlanDialog([](TZvDialogEditPlanPriceValue&) { return true; });
         for (const char* button : {"btnPlanPriceEdit", "btnPlanPriceDup", "btnPlanPriceDel"}) t.Click(button);
         EXPECT_EQ(t.FDialogs.Asked, 0);
         // Unlike the key figure and percentage lists, the plan list shows no message when nothing
         // is selected.
         EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
         EXPECT_EQ(t.Order(), "1,2");
         EXPECT_FALSE(t.FSite->GetModified());
       }},
      {"a cancelled edit changes nothing; a plan that is not there is not edited", Plans("<label>Pro</label>"),
       [](PlanPriceEditor& t, TZvObjectEditor& editor) {
         // Types a new label before cancelling, so that "Pro" below means the typed text was
         // dropped.
         t.OnPlanDialog([](TZvDialogEditPlanPriceValue& d) {
           zvtest::Ctl<QPlainTextEdit>(d, "mmoLabel")->setPlainText("Zed");
           return false;
         });
         EXPECT_FALSE(editor.EditEntry(0));
         EXPECT_EQ(t.Field(kList, "label"), "Pro");
         EXPECT_FALSE(editor.EditEntry(4));
         // The single plan has position 0, so position 4 opens nothing and the one dialog is the
         // cancelled one.
         EXPECT_EQ(t.FDialogs.Asked, 1);
         EXPECT_FALSE(t.FSite->GetModified());
         EXPECT_EQ(t.Written(), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TZvObjectEditor& editor = Open(TZvParaObject::PlanPrice, c.inner);
    EXPECT_EQ(editor.Kind(), TZvParaObject::PlanPrice);
    c.run(*this, editor);
  }
}

// The panel can hand out the plan editor while a paragraph of another kind is open, so EditEntry
// has to cope with a paragraph that has no plans.
TEST_F(PlanPriceEditor, AParagraphWithoutPlansOpensNone) {
  Open(TZvParaObject::KeyFigureBars, "<keyfigures><keyfigure><n>1</n></keyfigure></keyfigures>");
  OnPlanDialog([](TZvDialogEditPlanPriceValue&) { return true; });
  // An assert, because the editor is used through this pointer in the next line.
  ASSERT_NE(FPanel->Editor(TZvParaObject::PlanPrice), nullptr);
  EXPECT_FALSE(FPanel->Editor(TZvParaObject::PlanPrice)->EditEntry(0));
  EXPECT_EQ(FDialogs.Asked, 0);
  // The attempt must not leave an empty plan object behind in the paragraph.
  EXPECT_EQ(A()->FindTag(QStringLiteral("planprice")), nullptr);
}

// ---- the plan's button link ----

TEST_F(PlanPriceEditor, LinkRoundTripThroughTheLinkEditor) {
  // The paragraph serves as surroundings for the topic that the dialogs are given; the links are
  // loaded into the dialogs directly and never written to it.
  Open(TZvParaObject::PlanPrice, Numbered(1));
  // Attribute order, quotes and the icon's markup are those the link is written with, because the
  // round trip below compares the whole text. The reference &#8203; is a zero-width space.
  const QString anchor = QStringLiteral(
      R"(<a href="https://example.com/" class="btn btn-primary ta-center" rel="nofollow" title="Go on" target="_blank">)"
      R"(<i class='fa fa-star' style='margin-right:8px'>&#8203;</i>Go</a>)");
  // A new plan's dialog: its delete button shows only once the link editor gave a link.
  TZvDialogEditPlanPriceValue d(nullptr, FTopic, true);
  TZvPlanPriceValue plan;
  plan.Link = anchor;
  d.Load(plan);
  // The button's caption takes the link's text without the icon in front of it.
  EXPECT_EQ(zvtest::Ctl<QPushButton>(d, "btnLink")->text(), "Link/Button \"Go\"...");
  EXPECT_TRUE(zvtest::Ctl<QToolButton>(d, "imgUnlink")->isHidden());
  // Stands in for showing the link editor: it presses OK with nothing changed, so the link is read
  // into the editor's fields and built again from them.
  d.SetLinkEditorRunner([](TZvDialogEditLink& editor) {
    editor.btnOKClick();
    return editor.result() == QDialog::Accepted;
  });
  zvtest::Ctl<QPushButton>(d, "btnLink")->click();
  // Equal to the loaded text, so nothing is lost or reordered on the way through the editor and
  // back.
  EXPECT_EQ(d.Result().Link, anchor);
  EXPECT_FALSE(zvtest::Ctl<QToolButton>(d, "imgUnlink")->isHidden());

  // An editor result without content removes the button.
  d.SetLinkEditorRunner([](TZvDialogEditLink& editor) {
    // Text and icon both have to go, as either of them is content on its own.
    zvtest::Ctl<QLineEdit>(editor, "edtText")->clear();
    // The picker's answer must be in place before the icon button is pressed, since the pick
    // happens within that click.
    editor.SetIconPickerRunner([](TZvDialogBrowseIcon& picker) {
      picker.btnNoIconClick();
      return true;
    });
    editor.btnLinkIconClick();
    // OK comes after both are cleared; the editor takes its result from the fields as they are
    // then.
    editor.btnOKClick();
    return editor.result() == QDialog::Accepted;
  });
  zvtest::Ctl<QPushButton>(d, "btnLink")->click();
  EXPECT_TRUE(d.Result().Link.isEmpty());
  EXPECT_TRUE(zvtest::Ctl<QToolButton>(d, "imgUnlink")->isHidden());

  // Without a link, a cancelled editor leaves none; the editor opened on a "More..." button.
  QString opened;
  d.SetLinkEditorRunner([&](TZvDialogEditLink& editor) {
    opened = editor.findChild<QLineEdit*>(QStringLiteral("edtText"))->text();
    // Refuses the result, so the default text noted above must not turn into a link.
    return false;
  });
  zvtest::Ctl<QPushButton>(d, "btnLink")->click();
  EXPECT_EQ(opened, "More...");
  EXPECT_TRUE(d.Result().Link.isEmpty());

  // An icon alone gives the button no link text.
  TZvDialogEditPlanPriceValue icon(nullptr, FTopic, true);
  TZvPlanPriceValue iconOnly;
  iconOnly.Link = R"(<a href="#" class="ta-center"><i class='fa fa-star' style='margin-right:8px'>&#8203;</i></a>)";
  icon.Load(iconOnly);
  EXPECT_EQ(zvtest::Ctl<QPushButton>(icon, "btnLink")->text(), "Link/Button...");
}

// Turns a stored anchor into the code that the link editor reads. The "ta-center" class is taken
// out on the way: "btn btn-primary ta-center" gives "btn btn-primary", and "ta-center" alone gives
// an empty button class. Attributes that the anchor lacks appear as empty elements. An empty
// anchor gives the default text "More..." with the plain "btn" class.
TEST(PlanPriceLink, CodeFromTheButton) {
  const struct {
    const char* anchor;
    const char* code;
  } cases[] = {
      {"", "<ZVLK-TEXT>More...</ZVLK-TEXT><ZVLK-BTN>btn</ZVLK-BTN>"},
      {R"(<a href="https://x.org/" class="btn btn-primary ta-center" rel="nofollow" title="T" target="_blank">)"
       R"(<i class='fa fa-star' style='margin-right:8px'>&#8203;</i>Go</a>)",
       "<ZVLK-TEXT>Go</ZVLK-TEXT><ZVLK-HREF>https://x.org/</ZVLK-HREF><ZVLK-BTN>btn btn-primary</ZVLK-BTN>"
       "<ZVLK-TITLE>T</ZVLK-TITLE><ZVLK-REL>nofollow</ZVLK-REL><ZVLK-TARGET>_blank</ZVLK-TARGET>"
       "<ZVLK-ICOSTYLE>margin-right:8px</ZVLK-ICOSTYLE><ZVTI-ICOFONT>fa fa-star</ZVTI-ICOFONT>"},
      // The icon mark in double quotes counts as well.
      {R"(<a href="#" class="ta-center"><i class="fa fa-star" style="margin-right:8px">&#8203;</i>Go</a>)",
       "<ZVLK-TEXT>Go</ZVLK-TEXT><ZVLK-HREF>#</ZVLK-HREF><ZVLK-BTN></ZVLK-BTN><ZVLK-TITLE></ZVLK-TITLE>"
       "<ZVLK-REL></ZVLK-REL><ZVLK-TARGET></ZVLK-TARGET><ZVLK-ICOSTYLE>margin-right:8px</ZVLK-ICOSTYLE>"
       "<ZVTI-ICOFONT>fa fa-star</ZVTI-ICOFONT>"},
      // An icon after the text has no spacing mark.
      {R"(<a href="#" class="btn ta-center">Go<i class='fa fa-star' style='margin-left:8px'>&#8203;</i></a>)",
       "<ZVLK-TEXT>Go</ZVLK-TEXT><ZVLK-HREF>#</ZVLK-HREF><ZVLK-BTN>btn</ZVLK-BTN><ZVLK-TITLE></ZVLK-TITLE>"
       "<ZVLK-REL></ZVLK-REL><ZVLK-TARGET></ZVLK-TARGET><ZVLK-ICOSTYLE></ZVLK-ICOSTYLE>"
       "<ZVTI-ICOFONT>fa fa-star</ZVTI-ICOFONT>"},
  };
  // The anchor is printed with a failure, since it is what tells the rows apart.
  for (const auto& c : cases) EXPECT_EQ(PlanLinkSpec(QString::fromUtf8(c.anchor)), c.code) << c.anchor;
}

// The way back from the editor's fields to the anchor. "ta-center" is added to the class, even to
// an empty one, while an empty rel, title or target is left out altogether. Without content there
// is no anchor at all, although address and class are given.
TEST(PlanPriceLink, ButtonWrittenBackFromTheLinkEditor) {
  const struct {
    const char* href;
    const char* cls;
    const char* rel;
    const char* title;
    const char* target;
    const char* content;
    const char* anchor;
  } cases[] = {
      {"https://x.org/", "btn btn-primary", "nofollow", "T", "_blank", "Go",
       R"(<a href="https://x.org/" class="btn btn-primary ta-center" rel="nofollow" title="T" target="_blank">Go</a>)"},
      {"https://x.org/", "", "", "", "", "Go", R"(<a href="https://x.org/" class="ta-center">Go</a>)"},
      // A disabled button goes nowhere.
      {"https://x.org/", "btn disabled", "", "", "", "Go",
       R"(<a href="javascript:;" class="btn disabled ta-center">Go</a>)"},
      {"https://x.org/", "btn", "", "", "", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlanLinkAnchor(c.href, c.cls, c.rel, c.title, c.target, c.content), c.anchor) << c.anchor;
}

// The name is what stands between "pbx-" and the underscore, and the colour follows it:
// "pbx-Light_5cb85c.css" gives "Light" and "5cb85c". Text is dark unless "(w)" is in the file
// name. A file name without the underscore part yields neither name nor colour and keeps dark
// text.
TEST(PlanPriceTemplates, NamesColourAndTextColourFromTheFileName) {
  const struct {
    const char* file;
    const char* name;
    const char* colour;
    bool dark;
  } cases[] = {
      {"pbx-Basic_428bca(w).css", "Basic", "428bca", false},
      {"pbx-Light_5cb85c.css", "Light", "5cb85c", true},
      {"pbx-Odd.css", "", "", true},
  };
  for (const auto& c : cases) {
    // The colour comes back without a leading "#"; the stored key has one, as "#428bca" in the
    // template case shows.
    const TZvPlanTemplate t = PlanTemplateFromFile(c.file);
    EXPECT_EQ(t.Name, c.name) << c.file;
    EXPECT_EQ(t.Colour, c.colour) << c.file;
    EXPECT_EQ(t.DarkText, c.dark) << c.file;
  }
}

} // namespace test_PlanPriceEditor
