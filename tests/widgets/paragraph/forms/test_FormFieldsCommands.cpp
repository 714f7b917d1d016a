// The form panel's field commands: where a new field goes, the upload flag the field editor
// gets, the page reload a date field needs, the consent status reset on a complying site,
// the removal question, the file field refused without the form service, the consent
// dialog's decisions with the consent field it adds, and the drawing of the field list.
#include <QtGui/QFont>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <gmock/gmock.h>

#include "fzvBrickFormOptions.h"
#include "fzvDialogFormField.h"
#include "fzvDialogFormGDPR.h"
#include "uzvChartTableFormRules.h"
#include "uzvFormFieldDelegate.h"
#include "zvFormsPanelTest.h"
#include "fzvBrickValueLists.h"

namespace test_FormFieldsCommands {

namespace {

// The tests run the panel's commands on a form paragraph and answer the dialogs these open through
// FAnswer. AnswerField has to be called before the command, as the dialog is answered while the
// command runs.
class FormFieldsCommands : public zvtest::FormsPanelTest {
protected:
  // A form of fields with the labels given (type input).
  TZvFrameBrick& OpenFields(const QStringList& labels, const QString& more = QString()) {
    // The text in "more" is put after the labelled fields as it is, so a test can add fields of
    // another type or without a label.
    QString fields;
    for (const QString& l : labels) fields += "<formfield><label>" + l + "</label><type>input</type></formfield>";
    return Open("form", "<formfields>" + fields + more + "</formfields>");
  }
  QStringList Labels() const {
    QStringList out;
    // A field without a label gives an empty entry, so the joined text still shows its place:
    // ",c," is three fields.
    for (const TXMLTag* f : A()->FindTag("form.formfields")->FindTags("formfield")) out << f->ReadString("label");
    return out;
  }
  void Select(int row) {
    const QModelIndex at = FPanel->ValueLists().lvsFormFields->model()->index(row, 0);
    // Sets the current row and the selection together and drops the earlier selection, so exactly
    // one row is selected for the command that follows.
    FPanel->ValueLists().lvsFormFields->selectionModel()->setCurrentIndex(
        at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  // The field editor answers OK with a field of the preset, labelled "New"; its upload flag
  // is noted.
  void AnswerField(TZvFieldPreset preset = TZvFieldPreset::ShortText) {
    // The preset is captured by value, because the function runs after AnswerField has returned.
    FAnswer = [this, preset](QDialog& d) {
      auto* f = dynamic_cast<TZvDialogFormField*>(&d);
      if (!f) return int(mrCancel);
      // One entry for each field editor opened, which lets a test also prove that none was.
      FFlags << f->FUploadFieldAccepted;
      // A new field goes the way a user would: choose the preset, continue, type the label. An
      // editor already loaded with a field is confirmed as it stands.
      if (!f->Loaded()) {
        // The preset is found by the number stored with the list item, not by its position, so the
        // order of the list may change.
        for (int i = 0; i < f->lbxPresetFields->count(); ++i)
          if (f->lbxPresetFields->item(i)->data(Qt::UserRole).toInt() == int(preset)) f->lbxPresetFields->setCurrentRow(i);
        f->btnContinue->click();
        f->edtFieldLabel->setText("New");
      }
      return int(mrOk);
    };
  }
  QList<int> FFlags;
};

TEST_F(FormFieldsCommands, NewFieldGoesAfterTheSelectedRow) {
  struct Case {
    int selected;
    const char* order;
  };
  // The new field goes right behind the selected row: row 1 is "b", so it lands between b and c.
  // Without a selection, -1, it goes to the end, as it does after the last row.
  const Case cases[] = {{1, "a,b,New,c,d,e"}, {4, "a,b,c,d,e,New"}, {-1, "a,b,c,d,e,New"}, {0, "a,New,b,c,d,e"}};
  for (const Case& c : cases) {
    OpenFields({"a", "b", "c", "d", "e"});
    if (c.selected >= 0) Select(c.selected);
    AnswerField();
    FPanel->FormOptions().sbtParaFormAddField->click();
    EXPECT_EQ(Labels().join(','), c.order) << c.selected;
    // The new field is the selected row.
    EXPECT_EQ(FPanel->ValueLists().lvsFormFields->selectionModel()->selectedRows().value(0).row(),
              Labels().indexOf("New"));
    EXPECT_TRUE(FSite->GetModified());
    EXPECT_TRUE(Refreshed());
  }
  // Cancel changes nothing.
  OpenFields({"a"});
  FAnswer = nullptr;
  // The handler is called directly here, where the cases above click the button.
  FPanel->FormOptions().btnFormAddFieldClick();
  EXPECT_EQ(Labels().join(','), "a");
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(FormFieldsCommands, UploadFlagOfTheFieldEditor) {
  OpenFields({"a"});
  // Both service switches are on, so that a file field is allowed and the flag depends on the
  // fields of the form.
  FSite->SetUseISForm2mail(true);
  FSite->SetUseISForm2mailForTopics(true);
  AnswerField(TZvFieldPreset::AttachedFiles);
  FPanel->FormOptions().btnFormAddFieldClick();
  AnswerField();
  FPanel->FormOptions().btnFormAddFieldClick();
  Select(0);
  FPanel->FormOptions().btnFormEditFieldClick();
  // The form starts without a file field and the first editor gets 1. That editor adds one, so the
  // second addition gets 2, and so does the edit of "a", which is no file field itself.
  EXPECT_THAT(FFlags, testing::ElementsAre(1, 2, 2));
  // Nothing was selected at the first addition, so the file field went behind "a", to index 1.
  EXPECT_EQ(A()->FindTag("form.formfields")->Child(1)->ReadString("type"), "file");
}

TEST_F(FormFieldsCommands, DateFieldReloadsThePage) {
  struct Case {
    const char* more;
    TZvFieldPreset preset;
    bool reload;
  };
  // A date field is an input field with a date validator; it has no type of its own.
  const QString date = "<formfield><type>input</type><validator><type>datefr</type></validator></formfield>";
  // The last case adds a plain text field to a form that already holds a date field: the reload
  // depends on the whole form, not just on the new field.
  const Case cases[] = {{"", TZvFieldPreset::ShortText, false},
                        {"", TZvFieldPreset::Date, true},
                        {"DATE", TZvFieldPreset::ShortText, true}};
  for (const Case& c : cases) {
    OpenFields({"a"}, QString::fromLatin1(c.more) == "DATE" ? date : QString());
    int reloads = 0;
    // Connected after the page is opened, so that reloads asked for while opening are not counted.
    QObject::connect(FPanel.get(), &TZvFrameBrick::ReloadPreviewRequested, [&] { ++reloads; });
    AnswerField(c.preset);
    FPanel->FormOptions().btnFormAddFieldClick();
    EXPECT_EQ(reloads, c.reload ? 1 : 0) << int(c.preset) << c.more;
    // The two exclude each other: a command that asks for the page reload does not refresh the
    // paragraph as well.
    EXPECT_EQ(Refreshed(), !c.reload);
  }
}

TEST_F(FormFieldsCommands, ConsentStatusGoesBackToAutoOnlyOnAComplyingSite) {
  for (const bool complies : {true, false}) {
    OpenFields({"a"}, QString());
    // "ko" stands for a decision saved earlier. Adding a field puts it back to "auto" when the
    // site complies and leaves it alone otherwise.
    A()->WriteString("form.gdpr_status", "ko");
    FSite->SetComplyToGDPR(complies);
    AnswerField();
    FPanel->FormOptions().btnFormAddFieldClick();
    EXPECT_EQ(A()->ReadString("form.gdpr_status"), complies ? "auto" : "ko");
  }
}

TEST_F(FormFieldsCommands, RemovalAsksWithTheLabel) {
  // Row 1 has an empty label and row 3 has no label tag at all; the removal question tells the two
  // apart.
  OpenFields({"a", "", "c"}, "<formfield><type>input</type></formfield>");
  // No row is selected yet, so the command answers with a message and removes nothing.
  FPanel->FormOptions().btnFormRemoveFieldClick();
  EXPECT_TRUE(HeadlessAppServices().Messages().join(u'\n').contains("Please select a field in the list before removing it"));
  struct Case {
    int row;
    const char* question;
  };
  const Case cases[] = {
      {1, "Remove the field?"}, {3, "Remove the field \"<no label>\"?"}, {0, "Remove the field \"a\"?"}};
  for (const Case& c : cases) {
    // Clears the messages of the previous case, so that value(0) is the question of this one.
    HeadlessAppServices().Reset();
    Select(c.row);
    // Answering No keeps all four fields, so the row numbers of the following cases stay valid.
    HeadlessAppServices().QueueButton(mbNo);
    FPanel->FormOptions().btnFormRemoveFieldClick();
    EXPECT_EQ(HeadlessAppServices().Messages().value(0), c.question);
  }
  EXPECT_EQ(A()->FindTag("form.formfields")->Count(), 4);
  HeadlessAppServices().QueueButton(mbYes);
  // Row 0 is still selected from the last case, so "a" is the field that goes.
  FPanel->FormOptions().btnFormRemoveFieldClick();
  EXPECT_EQ(Labels().join(','), ",c,");
  EXPECT_TRUE(FSite->GetModified());
  // The selection stays at the same position.
  EXPECT_EQ(FPanel->ValueLists().lvsFormFields->selectionModel()->selectedRows().value(0).row(), 0);
}

TEST_F(FormFieldsCommands, MovesAndFileFieldWithoutService) {
  OpenFields({"a", "b"}, "<formfield><label>f</label><type>file</type></formfield>");
  Select(0);
  FPanel->FormOptions().sbtParaFormFieldMoveDown->click();
  EXPECT_EQ(Labels().join(','), "b,a,f");
  FPanel->FormOptions().sbtParaFormFieldMoveUp->click();
  // The selection follows the moved field: the first step up brings "a" back to the top, and the
  // second finds it there and changes nothing.
  FPanel->FormOptions().sbtParaFormFieldMoveUp->click();
  EXPECT_EQ(Labels().join(','), "a,b,f");
  FSite->SetUseISForm2mailForTopics(false);
  Select(2);
  // The answer is set up although no dialog is expected: had the editor opened, it would have left
  // an entry in FFlags.
  AnswerField();
  FPanel->FormOptions().btnFormEditFieldClick();
  EXPECT_EQ(FFlags.size(), 0) << "the field editor is not opened";
  EXPECT_TRUE(HeadlessAppServices().Messages().join(u'\n').contains("The form i-service must be activated first"));
  // clear() drops the current row as well as the selection; without a row the edit and remove
  // buttons have nothing to act on.
  FPanel->ValueLists().lvsFormFields->selectionModel()->clear();
  EXPECT_FALSE(FPanel->sbtParaFormFieldEdit->isEnabled());
  EXPECT_FALSE(FPanel->sbtParaFormFieldDel->isEnabled());
}

TEST_F(FormFieldsCommands, ConsentDialogDecisions) {
  const QString consent = "<formfield><type>confirm</type></formfield>";
  struct Case {
    bool field;
    const char* status;
    TZvConsentChoice preselected;
    TZvConsentChoice choice;
    const char* written;  // "" : left as it was
    bool modified;
    int fields;
  };
  // A choice that agrees with the detection is written as "auto", one that contradicts it as "ok"
  // or "ko". With a consent field present, Complies gives "auto" and NotCompliant gives "ko";
  // without one, Complies gives "ok". AddField and None leave the status and add a consent field,
  // so the count rises from 0 to 1 and from 1 to 2.
  const Case cases[] = {
      {true, "ko", TZvConsentChoice::NotCompliant, TZvConsentChoice::Complies, "auto", true, 1},
      {false, "ok", TZvConsentChoice::Complies, TZvConsentChoice::NotCompliant, "auto", true, 0},
      {true, "auto", TZvConsentChoice::Complies, TZvConsentChoice::Complies, "auto", false, 1},
      {false, "auto", TZvConsentChoice::NotCompliant, TZvConsentChoice::Complies, "ok", true, 0},
      {true, "ok", TZvConsentChoice::Complies, TZvConsentChoice::NotCompliant, "ko", true, 1},
      {false, "auto", TZvConsentChoice::NotCompliant, TZvConsentChoice::NotCompliant, "auto", false, 0},
      {false, "ko", TZvConsentChoice::NotCompliant, TZvConsentChoice::AddField, "ko", true, 1},
      {true, "odd", TZvConsentChoice::None, TZvConsentChoice::None, "odd", true, 2},
  };
  for (const Case& c : cases) {
    OpenFields({}, c.field ? consent : QString());
    A()->WriteString("form.gdpr_status", c.status);
    FSite->SetComplyToGDPR(true);
    // The status and the site's switch were changed behind the panel's back, so its list is filled
    // again before the command.
    FPanel->ValueLists().FillFormFieldList(nullptr);
    // Comes last in the set-up, so that the modified flag checked below tells of the dialog's
    // decision alone.
    FSite->SetModified(false);
    // Starts with a value that no row expects as preselected, so a dialog that does not open fails
    // the check.
    TZvConsentChoice shown = TZvConsentChoice::AddField;
    FAnswer = [&](QDialog& d) {
      auto* g = dynamic_cast<TZvDialogFormGDPR*>(&d);
      shown = g->Choice();
      g->SetChoice(c.choice);
      return int(mrOk);
    };
    FPanel->FormOptions().imgGDPRHelpClick();
    EXPECT_EQ(shown, c.preselected) << c.status;
    EXPECT_EQ(A()->ReadString("form.gdpr_status"), c.written) << c.status;
    EXPECT_EQ(FSite->GetModified(), c.modified) << c.status;
    EXPECT_EQ(A()->FindTag("form.formfields")->Count(), c.fields) << c.status;
  }
  // The added consent field: one "confirmed" mark and the privacy agreement text.
  const TXMLTag* added = A()->FindTag("form.formfields")->Children().last();
  // This is the field added by the last row of the table, which is the form still open after the
  // loop; a row put behind it has to add a consent field too.
  EXPECT_EQ(added->FindTags("confirmed").size(), 1);
  EXPECT_EQ(added->ReadString("confirmed"), "0");
  EXPECT_EQ(added->ReadString("required"), "1");
  EXPECT_EQ(added->ReadString("type"), "confirm");
  EXPECT_NE(added->FindTag("confirm_msg"), nullptr);
  // The list was filled again: the unknown status shows the warning.
  EXPECT_FALSE(FPanel->imgGDPRWarning->isHidden());
}

TEST_F(FormFieldsCommands, WithoutConsentRulesTheStripOpensTheHelp) {
  OpenFields({"a"});
  FSite->SetComplyToGDPR(false);
  FPanel->ValueLists().FillFormFieldList(nullptr);
  // The same click that opens the consent dialog on a complying site opens a web address here, and
  // no dialog.
  FPanel->FormOptions().imgGDPRHelpClick();
  EXPECT_EQ(FDialogs, 0);
  ASSERT_EQ(FOpened.size(), 1);
  EXPECT_TRUE(FOpened[0].startsWith("http"));
}

TEST_F(FormFieldsCommands, RequiredRowsBoldAndFileRowsRedWithoutTheService) {
  OpenFields({}, "<formfield><label>r</label><type>input</type><required>1</required></formfield>"
                 "<formfield><label>f</label><type>file</type></formfield>");
  auto* delegate = dynamic_cast<TZvFormFieldDelegate*>(FPanel->ValueLists().lvsFormFields->itemDelegate());
  ASSERT_NE(delegate, nullptr);
  // Asks the delegate for the style it would draw a row with, so bold type and text colour can be
  // checked without painting.
  const auto look = [&](int row) {
    QStyleOptionViewItem o;
    delegate->initStyleOption(&o, FPanel->ValueLists().lvsFormFields->model()->index(row, 0));
    return std::pair{o.font.bold(), o.palette.color(QPalette::Text) == QColor(Qt::red)};
  };
  FSite->SetUseISForm2mail(true);
  FSite->SetUseISForm2mailForTopics(false);
  EXPECT_EQ(look(0), std::pair(true, false));
  EXPECT_EQ(look(1), std::pair(false, true));
  // The list is not filled again: the delegate must look at the site's switch at drawing time, so
  // the same row loses its red at once.
  FSite->SetUseISForm2mailForTopics(true);
  EXPECT_EQ(look(1), std::pair(false, false));
}

} // namespace

} // namespace test_FormFieldsCommands
