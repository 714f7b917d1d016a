// The form editor through its interface: where a new field goes, the upload flag the field
// dialog gets, the page reload a date field needs, the consent status reset on a complying
// site, the removal question, moves and the file field refused without the form service, the
// consent dialog's decisions with the consent field it adds, the strip that only opens the
// help without consent rules, the drawing of the field list, the width menu that sizes only
// the fields that take a width, and the submission hint and consent marks that follow the
// form. Dialogs are answered through the one dialog interface.
#include <QtGui/QAction>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <gmock/gmock.h>

#include "fzvDialogFormField.h"
#include "fzvDialogFormGDPR.h"
#include "fzvFrameBrick.h"
#include "uzvChartTableFormRules.h"
#include "uzvFormFieldDelegate.h"
#include "../zvObjectEditorTest.h"
#include "zvFrameControls.h"
#include "zvPanelHost.h"

namespace test_FormEditor {

namespace {

constexpr TZvValueList kList = TZvValueList::FormField;

// The cases run one after another on a single fixture object, so the records below are emptied
// whenever OpenFields binds a new form. Labels reads the stored XML while Selected reads the list
// view, which lets a case check both sides of an edit.
class FormEditor : public zvtest::ObjectEditorTest {
 public:
  // A form of fields with the labels given (type input), bound; web addresses opened are noted.
  TZvObjectEditor& OpenFields(const QStringList& labels, const QString& more = QString()) {
    QString fields;
    // The labels go into the XML unescaped, so they must not hold markup. An empty label gives an
    // empty element, which is not the same as a field without one; the latter has to be passed
    // through more.
    for (const QString& l : labels) fields += "<formfield><label>" + l + "</label><type>input</type></formfield>";
    TZvObjectEditor& editor = Open(TZvParaObject::Form, "<formfields>" + fields + more + "</formfields>");
    FOpened.clear();
    FFlags.clear();
    // Addresses are noted here and reported as opened. This is set after Open, on the panel that
    // FPanel then holds.
    zvtest::PanelHost(*FPanel).Url = [this](const QString& url) {
      FOpened << url;
      return true;
    };
    return editor;
  }
  // A field without a label element reads as an empty string and still takes its place, so the
  // commas of the joined text show the number of fields.
  QStringList Labels() const {
    QStringList out;
    for (const TXMLTag* f : A()->FindTag("form.formfields")->FindTags("formfield")) out << f->ReadString("label");
    return out;
  }
  QTreeView* View() const { return List(kList).View; }
  void Select(int row) {
    const QModelIndex at = View()->model()->index(row, 0);
    View()->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  // Without a selection, value(0) is a default QModelIndex, whose row is -1.
  int Selected() const { return View()->selectionModel()->selectedRows().value(0).row(); }
  QToolButton* Button(const char* name) const { return Control<QToolButton>(name); }
  QLabel* Label(const char* name) const { return Control<QLabel>(name); }
  bool Refreshed() const { return !FView.Scripts.isEmpty(); }
  // The field dialog answers OK with a field of the preset, labelled "New"; its upload flag is
  // noted.
  void AnswerField(TZvFieldPreset preset = TZvFieldPreset::ShortText) {
    OnDialog<TZvDialogFormField>([this, preset](TZvDialogFormField& f) {
      // Noted first, so it is the flag the dialog was opened with, before a preset is chosen.
      FFlags << f.UploadFieldAccepted();
      // A dialog opened on an existing field is already loaded and is accepted as it stands. A new
      // one first needs a preset: the entry whose user data equals the preset's number is made
      // current, Continue is pressed, and only then is the label typed.
      if (!f.Loaded()) {
        auto* presets = zvtest::Ctl<QListWidget>(f, "lbxPresetFields");
        for (int i = 0; i < presets->count(); ++i)
          if (presets->item(i)->data(Qt::UserRole).toInt() == int(preset)) presets->setCurrentRow(i);
        zvtest::Ctl<QPushButton>(f, "btnContinue")->click();
        zvtest::Ctl<QLineEdit>(f, "edtFieldLabel")->setText("New");
      }
      return true;
    });
  }
  // The user's click on the consent strip's title.
  void Consent() {
    // The strip acts on the release of the left button, so no press is sent. sendEvent delivers at
    // once: a dialog opened by it has been answered when Consent returns.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(Label("DVLabel35"), &release);
  }

  // One flag per answered field dialog, in order; an empty list after AnswerField shows that none
  // was opened.
  QList<int> FFlags;
  QStringList FOpened;
};

struct Case {
  const char* what;
  std::function<void(FormEditor&)> run;
};

} // namespace

TEST_F(FormEditor, Cases) {
  const Case cases[] = {
      {"a new field goes after the selected row; cancel changes nothing",
       [](FormEditor& t) {
         struct Row {
           int selected;
           const char* order;
         };
         // The new field goes behind the selected row: row 1 of a to e gives a,b,New,c,d,e. With
         // the last row selected, or none at all, it goes to the end.
         const Row rows[] = {{1, "a,b,New,c,d,e"}, {4, "a,b,c,d,e,New"}, {-1, "a,b,c,d,e,New"}, {0, "a,New,b,c,d,e"}};
         for (const Row& c : rows) {
           t.OpenFields({"a", "b", "c", "d", "e"});
           if (c.selected >= 0) t.Select(c.selected);
           t.AnswerField();
           t.Button("sbtParaFormAddField")->click();
           EXPECT_EQ(t.Labels().join(','), c.order) << c.selected;
           // The new field is the selected row.
           EXPECT_EQ(t.Selected(), t.Labels().indexOf("New"));
           EXPECT_TRUE(t.FSite->GetModified());
           EXPECT_TRUE(t.Refreshed());
           // Inserting the field and selecting its row count as one write.
           EXPECT_EQ(t.Written(), 1);
         }
         t.OpenFields({"a"});
         // AnswerField is not called this time. Opening the form again has dropped the previous
         // answer and restarted the count, so the dialog is cancelled and counts as the first.
         t.Button("sbtParaFormAddField")->click();
         EXPECT_EQ(t.FDialogs.Asked, 1);
         EXPECT_EQ(t.Labels().join(','), "a");
         EXPECT_FALSE(t.FSite->GetModified());
         EXPECT_EQ(t.Written(), 0);
       }},
      {"the upload flag of the field dialog",
       [](FormEditor& t) {
         TZvObjectEditor& editor = t.OpenFields({"a"});
         t.FSite->SetUseISForm2mail(true);
         t.FSite->SetUseISForm2mailForTopics(true);
         t.AnswerField(TZvFieldPreset::AttachedFiles);
         t.Button("sbtParaFormAddField")->click();
         t.AnswerField();
         t.Button("sbtParaFormAddField")->click();
         // EditEntry selects the row it edits, which moves the selection away from the field added
         // last.
         EXPECT_TRUE(editor.EditEntry(0));
         EXPECT_EQ(t.Selected(), 0);
         // The flag is 1 while the form has no file field and 2 once it has one. The first click
         // adds that field, so the second gets 2, and so does editing field a, which is not a file
         // field itself.
         EXPECT_THAT(t.FFlags, testing::ElementsAre(1, 2, 2));
         // Nothing was selected at the first click, so the file field was appended behind a, as
         // child 1; the next field went behind it.
         EXPECT_EQ(t.A()->FindTag("form.formfields")->Child(1)->ReadString("type"), "file");
       }},
      {"a date field reloads the page",
       [](FormEditor& t) {
         struct Row {
           const char* more;
           TZvFieldPreset preset;
           bool reload;
         };
         const QString date = "<formfield><type>input</type><validator><type>datefr</type></validator></formfield>";
         // What counts is a date anywhere in the form, not just the field being added: the last
         // row adds a short text to a form that already has a datefr validator and still reloads.
         // DATE is only a marker, exchanged for the XML above.
         const Row rows[] = {{"", TZvFieldPreset::ShortText, false},
                             {"", TZvFieldPreset::Date, true},
                             {"DATE", TZvFieldPreset::ShortText, true}};
         for (const Row& c : rows) {
           t.OpenFields({"a"}, QString::fromLatin1(c.more) == "DATE" ? date : QString());
           int reloads = 0;
           QObject::connect(t.FPanel.get(), &TZvFrameBrick::ReloadPreviewRequested, [&] { ++reloads; });
           t.AnswerField(c.preset);
           t.Button("sbtParaFormAddField")->click();
           EXPECT_EQ(reloads, c.reload ? 1 : 0) << int(c.preset) << c.more;
           // The two ways to the preview exclude each other: an add that asks for a reload sends
           // no script.
           EXPECT_EQ(t.Refreshed(), !c.reload);
           EXPECT_TRUE(t.FSite->GetModified());
         }
       }},
      {"the consent status goes back to auto only on a complying site",
       [](FormEditor& t) {
         for (const bool complies : {true, false}) {
           t.OpenFields({"a"});
           // Written straight into the XML after opening, so the status is in place before the add
           // that may reset it.
           t.A()->WriteString("form.gdpr_status", "ko");
           t.FSite->SetComplyToGDPR(complies);
           t.AnswerField();
           t.Button("sbtParaFormAddField")->click();
           EXPECT_EQ(t.A()->ReadString("form.gdpr_status"), complies ? "auto" : "ko");
         }
       }},
      {"the removal asks with the label",
       [](FormEditor& t) {
         t.OpenFields({"a", "", "c"}, "<formfield><type>input</type></formfield>");
         // Without a selected row the button is off; a removal then only asks for a row.
         QToolButton* remove = t.Button("sbtParaFormFieldDel");
         EXPECT_FALSE(remove->isEnabled());
         // The button is forced on to reach the handler's own check for a selected row, since a
         // disabled button does not react to click.
         remove->setEnabled(true);
         remove->click();
         EXPECT_TRUE(HeadlessAppServices().Messages().join(u'\n').contains(
             "Please select a field in the list before removing it"));
         struct Row {
           int row;
           const char* question;
         };
         // An empty label element gives the question without a name, a missing element gives the
         // words no label in angle brackets, and a text is quoted as it is.
         const Row rows[] = {
             {1, "Remove the field?"}, {3, "Remove the field \"<no label>\"?"}, {0, "Remove the field \"a\"?"}};
         for (const Row& c : rows) {
           // With the earlier messages gone, message 0 is this row's question. The reset comes
           // before the answer is queued, not after it.
           HeadlessAppServices().Reset();
           t.Select(c.row);
           HeadlessAppServices().QueueButton(mbNo);
           t.Button("sbtParaFormFieldDel")->click();
           EXPECT_EQ(HeadlessAppServices().Messages().value(0), c.question);
         }
         EXPECT_EQ(t.A()->FindTag("form.formfields")->Count(), 4);
         EXPECT_FALSE(t.FSite->GetModified());
         HeadlessAppServices().QueueButton(mbYes);
         // Row 0 is still selected from the last round, so a is the field removed. An empty label,
         // c and a missing label remain, which join to a c between two commas.
         t.Button("sbtParaFormFieldDel")->click();
         EXPECT_EQ(t.Labels().join(','), ",c,");
         EXPECT_TRUE(t.FSite->GetModified());
         EXPECT_EQ(t.Written(), 1);
         // The selection stays at the same position.
         EXPECT_EQ(t.Selected(), 0);
       }},
      {"moves, and the file field refused without the form service",
       [](FormEditor& t) {
         t.OpenFields({"a", "b"}, "<formfield><label>f</label><type>file</type></formfield>");
         t.Select(0);
         t.Button("sbtParaFormFieldMoveDown")->click();
         EXPECT_EQ(t.Labels().join(','), "b,a,f");
         // The selection travels with the moved field, so both clicks act on a again. The second
         // finds it already at the top and changes nothing.
         t.Button("sbtParaFormFieldMoveUp")->click();
         t.Button("sbtParaFormFieldMoveUp")->click();
         EXPECT_EQ(t.Labels().join(','), "a,b,f");
         t.FSite->SetUseISForm2mailForTopics(false);
         t.Select(2);
         // An answer is set although no dialog should appear: if one did, FFlags would show it.
         t.AnswerField();
         t.Button("sbtParaFormFieldEdit")->click();
         EXPECT_EQ(t.FFlags.size(), 0) << "the field dialog is not opened";
         EXPECT_EQ(t.FDialogs.Asked, 0);
         EXPECT_TRUE(
             HeadlessAppServices().Messages().join(u'\n').contains("The form i-service must be activated first"));
         t.View()->selectionModel()->clear();
         EXPECT_FALSE(t.Button("sbtParaFormFieldEdit")->isEnabled());
         EXPECT_FALSE(t.Button("sbtParaFormFieldDel")->isEnabled());
       }},
      {"the consent dialog's decisions",
       [](FormEditor& t) {
         const QString consent = "<formfield><type>confirm</type></formfield>";
         struct Row {
           bool field;
           const char* status;
           // An explicit ok or ko decides what the dialog shows first, auto goes by whether the
           // form has a consent field, and an unknown status selects nothing.
           TZvConsentChoice preselected;
           TZvConsentChoice choice;
           const char* written; // "" : left as it was
           bool modified;
           int fields;
         };
         // Auto means compliant with a consent field and not compliant without one. A choice that
         // agrees with this is stored as auto, whatever the status was; one that goes against it
         // is stored as ok or ko. So ko with a field and Complies becomes auto, while auto without
         // a field and Complies becomes ok. The site is marked only when the status changes or a
         // field is added.
         const Row rows[] = {
             {true, "ko", TZvConsentChoice::NotCompliant, TZvConsentChoice::Complies, "auto", true, 1},
             {false, "ok", TZvConsentChoice::Complies, TZvConsentChoice::NotCompliant, "auto", true, 0},
             {true, "auto", TZvConsentChoice::Complies, TZvConsentChoice::Complies, "auto", false, 1},
             {false, "auto", TZvConsentChoice::NotCompliant, TZvConsentChoice::Complies, "ok", true, 0},
             {true, "ok", TZvConsentChoice::Complies, TZvConsentChoice::NotCompliant, "ko", true, 1},
             {false, "auto", TZvConsentChoice::NotCompliant, TZvConsentChoice::NotCompliant, "auto", false, 0},
             {false, "ko", TZvConsentChoice::NotCompliant, TZvConsentChoice::AddField, "ko", true, 1},
             {true, "odd", TZvConsentChoice::None, TZvConsentChoice::None, "odd", true, 2},
         };
         for (const Row& c : rows) {
           t.OpenFields({}, c.field ? consent : QString());
           t.A()->WriteString("form.gdpr_status", c.status);
           t.FSite->SetComplyToGDPR(true);
           // The status and the site's rule were changed without going through the panel, so the
           // list is filled again to bring the strip up to date. Only then is the modified mark
           // cleared.
           t.FPanel->ValueLists().FillFormFieldList(nullptr);
           t.FSite->SetModified(false);
           // Starts with a value that no row expects as preselected, so a dialog that does not
           // appear fails the check.
           TZvConsentChoice shown = TZvConsentChoice::AddField;
           t.OnDialog<TZvDialogFormGDPR>([&](TZvDialogFormGDPR& g) {
             shown = g.Choice();
             g.SetChoice(c.choice);
             return true;
           });
           t.Consent();
           EXPECT_EQ(t.FDialogs.Asked, 1) << c.status;
           EXPECT_EQ(shown, c.preselected) << c.status;
           EXPECT_EQ(t.A()->ReadString("form.gdpr_status"), c.written) << c.status;
           EXPECT_EQ(t.FSite->GetModified(), c.modified) << c.status;
           // AddField leaves the status alone and adds one field. Accepting without a choice does
           // the same: the last row goes from one field to two and keeps its odd status.
           EXPECT_EQ(t.A()->FindTag("form.formfields")->Count(), c.fields) << c.status;
         }
         // The added consent field: one "confirmed" mark and the privacy agreement text.
         const TXMLTag* added = t.A()->FindTag("form.formfields")->Children().last();
         EXPECT_EQ(added->FindTags("confirmed").size(), 1);
         EXPECT_EQ(added->ReadString("confirmed"), "0");
         EXPECT_EQ(added->ReadString("required"), "1");
         EXPECT_EQ(added->ReadString("type"), "confirm");
         EXPECT_NE(added->FindTag("confirm_msg"), nullptr);
         // The list was filled again: the unknown status shows the warning.
         EXPECT_FALSE(t.Label("imgGDPRWarning")->isHidden());
       }},
      {"without consent rules the strip opens the help",
       [](FormEditor& t) {
         t.OpenFields({"a"});
         t.FSite->SetComplyToGDPR(false);
         t.FPanel->ValueLists().FillFormFieldList(nullptr);
         // The same click as in the case before; the site's rule decides between the dialog and
         // the web address.
         t.Consent();
         EXPECT_EQ(t.FDialogs.Asked, 0);
         // An ASSERT, as the address is read from the list right after.
         ASSERT_EQ(t.FOpened.size(), 1);
         EXPECT_TRUE(t.FOpened[0].startsWith("http"));
       }},
      {"required rows bold and file rows red without the service",
       [](FormEditor& t) {
         t.OpenFields({},
                      "<formfield><label>r</label><type>input</type><required>1</required></formfield>"
                      "<formfield><label>f</label><type>file</type></formfield>");
         auto* delegate = dynamic_cast<TZvFormFieldDelegate*>(t.View()->itemDelegate());
         ASSERT_NE(delegate, nullptr);
         // Asks the delegate for the style it would paint with, so font and colour can be compared
         // without drawing anything.
         const auto look = [&](int row) {
           QStyleOptionViewItem o;
           delegate->initStyleOption(&o, t.View()->model()->index(row, 0));
           return std::pair{o.font.bold(), o.palette.color(QPalette::Text) == QColor(Qt::red)};
         };
         t.FSite->SetUseISForm2mail(true);
         t.FSite->SetUseISForm2mailForTopics(false);
         EXPECT_EQ(look(0), std::pair(true, false));
         EXPECT_EQ(look(1), std::pair(false, true));
         // The list is not filled again here: the delegate takes the site's setting into account
         // each time it prepares a row. The general switch was on all along, so the one for topics
         // decides the colour.
         t.FSite->SetUseISForm2mailForTopics(true);
         EXPECT_EQ(look(1), std::pair(false, false));
       }},
      {"the width menu sizes only the fields that take a width",
       [](FormEditor& t) {
         // The first six take a width, the last three do not. The empty entry is a field without a
         // type element, which is sized like an input.
         const QStringList types = {"<type>input</type>", "<type>color</type>",      "<type>file</type>",
                                    "<type>range</type>", "<type>popuplist</type>",  "",
                                    "<type>label</type>", "<type>choicelist</type>", "<type>confirm</type>"};
         QString fields;
         for (const QString& ty : types)
           fields += "<formfield>" + ty + "<width><mode>normal</mode></width></formfield>";
         t.Open(TZvParaObject::Form, "<formfields>" + fields + "</formfields>");
         const auto item = [&](const char* name) {
           auto* a = t.FPanel->findChild<QAction*>(QString::fromLatin1(name));
           EXPECT_NE(a, nullptr) << name;
           return a;
         };
         EXPECT_FALSE(item("mnuWidthMini")->isVisible());
         EXPECT_FALSE(item("mnuWidthSmall")->isVisible());
         item("mnuWidthXLarge")->trigger();
         QStringList modes;
         for (const TXMLTag* f : t.A()->FindTag("form.formfields")->Children()) modes << f->ReadString("width.mode");
         EXPECT_EQ(modes.join(','), "xlarge,xlarge,xlarge,xlarge,xlarge,xlarge,normal,normal,normal");
         EXPECT_TRUE(t.FSite->GetModified());
         EXPECT_TRUE(t.Refreshed());
         item("mnuWidthXXLarge")->trigger();
         // This path leads to the first formfield, which stands for the rest here; the field by
         // field check was made above.
         EXPECT_EQ(t.A()->ReadString("form.formfields.formfield.width.mode"), "xxlarge");
         // One write for each menu choice, however many fields it sizes.
         EXPECT_EQ(t.Written(), 2);
       }},
      {"the display options write their keys",
       [](FormEditor& t) {
         t.OpenFields({"a"});
         EXPECT_FALSE(t.Control<QCheckBox>("chkParaFormCenter")->isChecked());
         t.Control<QCheckBox>("chkParaFormCenter")->click();
         EXPECT_EQ(t.A()->ReadString("form.centered"), "1");
         t.Control<QCheckBox>("chkParaFormLabelHint")->click();
         EXPECT_EQ(t.A()->ReadString("form.hint.position"), "afterfield");
         // This box starts ticked when the form stores no label position, so the click clears it
         // and writes above. The other two start clear and are ticked by their clicks.
         t.Control<QCheckBox>("chkParaFormLabelPos")->click();
         EXPECT_EQ(t.A()->ReadString("form.labels.position"), "above");
         EXPECT_TRUE(t.FSite->GetModified());
         EXPECT_TRUE(t.Refreshed());
         EXPECT_EQ(t.Written(), 3);
       }},
      {"the hint and consent marks follow the form",
       [](FormEditor& t) {
         const QString fields = "<formfields><formfield><label>Name</label></formfield></formfields>";
         t.Open(TZvParaObject::Form, "<submit><emailaddress> Ann.Lee@Example.com </emailaddress></submit>" + fields);
         t.FSite->SetUseISForm2mail(false); // mailto
         t.FSite->SetComplyToGDPR(true);
         // The site's settings were changed after the form was opened, and the hint and marks are
         // worked out when the list is filled.
         t.FPanel->ValueLists().FillFormFieldList(nullptr);
         // The address is shown without the spaces around it in the XML, its capitals kept.
         EXPECT_EQ(t.Label("lblFormHint")->text(),
                   "The form data will be sent to Ann.Lee@Example.com. Please verify carefully "
                   "its correctness otherwise you will never receive any form data.");
         EXPECT_FALSE(t.Label("imgFormAction")->isHidden());
         EXPECT_TRUE(t.Label("imgFormWarning")->isHidden());
         // The site has to comply and the form has no consent field, so the warning shows.
         EXPECT_FALSE(t.Label("imgGDPRWarning")->isHidden());
         EXPECT_TRUE(t.Label("imgGDPRok")->isHidden());
         EXPECT_TRUE(t.Control<QCheckBox>("chkParaFormLabelPos")->isChecked());
         EXPECT_FALSE(t.Control<QCheckBox>("chkParaFormLabelHint")->isChecked());

         t.A()->WriteString("form.submit.emailaddress", "nobody");
         // With a confirm field and no stored status, the consent mark turns to ok. The address
         // nobody is not a valid one, so the hint asks for an email and the action mark goes.
         t.A()->FindTag("form.formfields")->AddChild("formfield")->WriteString("type", "confirm");
         t.FPanel->ValueLists().FillFormFieldList(nullptr);
         EXPECT_EQ(t.Label("lblFormHint")->text(),
                   "No valid email was defined yet to send the form data. Click on the \"Form settings\" button.");
         EXPECT_TRUE(t.Label("imgFormAction")->isHidden());
         EXPECT_FALSE(t.Label("imgGDPRok")->isHidden());
         // A stored ko outweighs the consent field that is present.
         t.A()->WriteString("form.gdpr_status", "ko");
         t.FPanel->ValueLists().FillFormFieldList(nullptr);
         EXPECT_FALSE(t.Label("imgGDPRWarning")->isHidden());
         t.FSite->SetComplyToGDPR(false);
         t.FPanel->ValueLists().FillFormFieldList(nullptr);
         // Without consent rules the help mark replaces the warning, though ko is still stored.
         EXPECT_FALSE(t.Label("imgGDPRHelp")->isHidden());
         EXPECT_TRUE(t.Label("imgGDPRWarning")->isHidden());

         t.A()->WriteString("form.submit.action", "custom");
         t.FSite->SetUseISForm2mail(true);
         t.FSite->SetUseISForm2mailForTopics(false);
         // With the custom action the hint goes by this URL, so the invalid email no longer
         // matters. The spaces around it are trimmed as they were for the address.
         t.A()->WriteString("form.submit.userscript.url", " https://ab.cd/post ");
         t.FPanel->ValueLists().FillFormFieldList(nullptr);
         EXPECT_EQ(t.Label("lblFormHint")->text(), "The form data will be sent to the URL:  \"https://ab.cd/post\".");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.run(*this);
    EXPECT_EQ(FPanel->Editor(TZvParaObject::Form)->Kind(), TZvParaObject::Form);
  }
}

} // namespace test_FormEditor
