// The site fields dialog on a site opened by the main window: the list and its default names,
// the field editor, the additional files, the search and the writing back on OK.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>


#include "uzvQsci.h"
#include "fzvDialogSiteFields.h"
#include "sDVXML.h"
#include "zvMainFormHarness.h"
#include "zvModalDriver.h"

namespace test_fzvDialogSiteFields {

namespace {

// Answers the next message box with a button (by modal result) and keeps its text.
zvtest::ModalDriver::Step Answer(QMessageBox::StandardButton button, QStringList* texts = nullptr) {
  // The text is read before the click, which ends the box. The list behind texts must outlive the
  // step; a widget that is not a message box fails the assertion and nothing is clicked.
  return [button, texts](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    if (texts) *texts << box->text();
    box->button(button)->click();
  };
}

// Drives the dialog without showing it: a test opens a site from a generated file, activates the
// dialog by hand, edits through its widgets and handlers, then calls btnOKClick or reject and
// looks at what reached the site. Calls that raise a message box block until it is answered, so a
// ModalDriver has to be in place before them.
class SiteFieldsTest : public zvtest::MainFormHarness {
protected:
  // A site with the fields of the given XML, opened in the main window.
  TZvSite* OpenSiteWith(const QByteArray& fields) {
    // The fields go into the file unescaped, so callers pass well-formed XML.
    const QString file = WriteFile("sites/alpha/site14.xml",
                                   "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general><title>Alpha</title>"
                                   "<zvversion>" + ZvVersionString().toUtf8() + "</zvversion></general><fields>" + fields +
                                       "</fields><topics><topic uid=\"t0\" type=\"page\"/></topics></site>\r\n");
    EXPECT_TRUE(Form().OpenSite(file, false, false, false));
    return Form().CurrentSite();
  }
  // FormActivate is called here because the dialog is never shown. It may ask a question in
  // single-field mode, so the test of that mode builds its dialog itself, with a driver ready
  // first.
  std::unique_ptr<TZvDialogSiteFields> Dialog(const QString& selected = QString()) {
    auto d = std::make_unique<TZvDialogSiteFields>(&Form(), selected);
    d->FormActivate();
    return d;
  }
  static QStringList Names(const TZvDialogSiteFields& d) {
    QStringList names;
    for (int i = 0; i < d.FieldCount(); ++i) names << d.Field(i)->Name;
    return names;
  }
  // Exact matching keeps "Logo" from also finding "Logo1". A failed assertion leaves this helper,
  // not the calling test, and the selection stays as it was.
  static void Select(TZvDialogSiteFields& d, const QString& name) {
    const auto items = d.lbxFields->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << name.toStdString();
    d.lbxFields->setCurrentItem(items.first());
  }
};

TEST_F(SiteFieldsTest, ANewScriptFieldIsSavedWithItsFile) {
  TZvSite* site = OpenSiteWith("<field><name>NEW_FIELD</name><kind>text</kind></field>");
  ASSERT_NE(site, nullptr);
  const QString logo = WriteFile("elsewhere/logo.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  auto d = Dialog();
  ASSERT_NE(d->FSynEdit, nullptr);
  EXPECT_TRUE(d->synFieldScript->isHidden());

  d->dvlNewFieldClick();
  ASSERT_NE(d->SelectedField(), nullptr);
  // The site already has NEW_FIELD, so the default name gets a number.
  EXPECT_EQ(d->edtFieldName->text(), "NEW_FIELD1");
  EXPECT_EQ(d->pgcFieldContent->currentWidget(), d->tabFieldText);
  EXPECT_EQ(d->SelectedField()->State, fsChanged);
  d->rbtFieldScript->setChecked(true);
  EXPECT_EQ(d->pgcFieldContent->currentWidget(), d->tabFieldScript);
  EXPECT_TRUE(d->pgcFieldContent->isTabVisible(d->pgcFieldContent->indexOf(d->tabFieldFiles)));
  EXPECT_FALSE(d->pgcFieldContent->isTabVisible(d->pgcFieldContent->indexOf(d->tabFieldText)));
  d->FSynEdit->setText("<img src=\"_fields/logo.svg\">\n");
  d->pgcFieldContent->setCurrentWidget(d->tabFieldFiles);
  // Files are taken only when dropped on the editor with the files page shown.
  d->DropFiles({logo, PathOf("elsewhere/missing.png")}, d->pnlEditor->geometry().center());
  // Of the two dropped paths, missing.png does not exist and is left out. AddFieldFiles, in
  // contrast, does list a file that is gone.
  ASSERT_EQ(d->lbxFieldFiles->count(), 1);
  EXPECT_EQ(d->lbxFieldFiles->item(0)->text(), "_fields/logo.svg");

  ASSERT_TRUE(d->btnOKClick());
  EXPECT_EQ(d->result(), QDialog::Accepted);
  const TXMLTag* fields = site->XMLData()->FindTag("site.fields");
  ASSERT_NE(fields, nullptr);
  const auto tags = fields->FindTags("field");
  ASSERT_EQ(tags.size(), 2);
  EXPECT_EQ(tags[1]->ReadString("name"), "NEW_FIELD1");
  EXPECT_EQ(tags[1]->ReadString("kind"), "script");
  // The site stores the full path of the source, ended by CR LF, while the list shows the name
  // under _fields/ that the page's code refers to.
  EXPECT_EQ(tags[1]->ReadString("files"), logo + "\r\n");
  // The line feed that ended the edited script is not part of the stored value.
  EXPECT_EQ(site->FSiteFieldScripts->GetSiteFieldValue("NEW_FIELD1"), "<img src=\"_fields/logo.svg\">");
  EXPECT_EQ(site->FSiteFieldTexts->GetSiteFieldValue("NEW_FIELD1"), "");
  EXPECT_TRUE(QFileInfo(site->DirOutput() + "_fields/logo.svg").isFile());
  // The copy in the output folder keeps the source's modification time.
  EXPECT_EQ(QFileInfo(site->DirOutput() + "_fields/logo.svg").lastModified(), QFileInfo(logo).lastModified());
  EXPECT_TRUE(site->FSiteFieldModified);

  // Saving the site writes the field's script file.
  Form().SaveSite(false);
  QFile script(site->DirData() + "_fields/NEW_FIELD1_script.txt");
  ASSERT_TRUE(script.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(script.readAll()).contains("_fields/logo.svg"));
}

TEST_F(SiteFieldsTest, DefaultNamesAndCaseOfNames) {
  OpenSiteWith("<field><name>Logo</name><kind>text</kind></field><field><name>NEW_FIELD</name><kind></kind></field>");
  auto d = Dialog();
  EXPECT_EQ(Names(*d), (QStringList{"Logo", "NEW_FIELD"}));
  // An empty kind counts as a script.
  EXPECT_EQ(d->Field(1)->Kind, fkScript);
  d->dvlNewFieldClick();
  EXPECT_EQ(d->SelectedField()->Name, "NEW_FIELD1");
  Select(*d, "Logo");
  d->dvlDuplicateFieldClick();
  EXPECT_EQ(d->SelectedField()->Name, "Logo1");
  Select(*d, "Logo");
  // Logo1 is taken by the first copy, so the second copy of the same field becomes Logo2.
  d->dvlDuplicateFieldClick();
  EXPECT_EQ(d->SelectedField()->Name, "Logo2");
  // The fields stay sorted by name: Logo2 was made after NEW_FIELD1 but stands before it.
  EXPECT_EQ(Names(*d), (QStringList{"Logo", "Logo1", "Logo2", "NEW_FIELD", "NEW_FIELD1"}));

  // Names differing only in case are both accepted; a name used twice is refused.
  d->edtFieldName->setText("a");
  Select(*d, "NEW_FIELD1");
  d->edtFieldName->setText("A b!");
  // The space and the exclamation mark are dropped as the name is set.
  EXPECT_EQ(d->edtFieldName->text(), "Ab");
  d->edtFieldName->setText("A");
  ASSERT_TRUE(d->btnOKClick());
  const TXMLTag* fields = Form().CurrentSite()->XMLData()->FindTag("site.fields");
  QStringList written, kinds;
  // The comma makes both appends the body of the loop, so the two lists stay in step.
  for (const TXMLTag* f : fields->FindTags("field")) written << f->ReadString("name"), kinds << f->ReadString("kind");
  // Logo2 was the selected field when "a" was typed, and NEW_FIELD1 became "A", so five fields
  // remain. The order ignores case; otherwise "a" would come last.
  EXPECT_EQ(written, (QStringList{"a", "A", "Logo", "Logo1", "NEW_FIELD"}));
  // The field read with an empty kind is written back as a script.
  EXPECT_EQ(kinds, (QStringList{"text", "text", "text", "text", "script"}));

  auto again = Dialog();
  Select(*again, "Logo1");
  again->edtFieldName->setText("Logo");
  QStringList texts;
  {
    zvtest::ModalDriver refuse({Answer(QMessageBox::Ok, &texts)});
    EXPECT_FALSE(again->btnOKClick());
  }
  EXPECT_EQ(texts, QStringList{"A field is already named \"Logo\"."});
  // Zero is also the value of QDialog::Rejected, so it is the false returned by btnOKClick that
  // tells a refusal from a cancel.
  EXPECT_EQ(again->result(), 0);
}

TEST_F(SiteFieldsTest, AdvertisementNamesAreRefusedWithAMessage) {
  // Such names cannot be typed (no "-"), only read from a site file.
  TZvSite* site = OpenSiteWith("<field><name>zv-Ad2</name><kind>text</kind></field>");
  auto d = Dialog();
  QStringList texts;
  {
    zvtest::ModalDriver refuse({Answer(QMessageBox::Ok, &texts)});
    EXPECT_FALSE(d->btnOKClick());
  }
  EXPECT_EQ(texts.size(), 1);
  // The refusal comes before the site is marked as changed.
  EXPECT_FALSE(site->FSiteFieldModified);
}

TEST_F(SiteFieldsTest, AdditionalFilesAreReplacedByNameAndReservedNamesRefused) {
  OpenSiteWith("<field><name>Map</name><kind>script</kind></field>");
  const QString a = WriteFile("one/map.js", "1");
  const QString b = WriteFile("two/MAP.JS", "2");
  const QString c = WriteFile("two/style.css", "3");
  const QString reserved = WriteFile("two/Index.HTM", "4");
  auto d = Dialog();
  ASSERT_EQ(d->SelectedField()->Name, "Map");
  d->AddFieldFiles({a, c, a});
  // The path given twice is listed once.
  EXPECT_EQ(d->SelectedField()->Files, a + "\r\n" + c + "\r\n");
  d->AddFieldFiles({b});
  // Files are matched by name without folder or case: two/MAP.JS takes the place of one/map.js,
  // first in the list, and style.css keeps its own.
  EXPECT_EQ(d->SelectedField()->Files, b + "\r\n" + c + "\r\n");
  QStringList texts;
  {
    zvtest::ModalDriver driver({Answer(QMessageBox::Ok, &texts)});
    d->AddFieldFiles({reserved});
  }
  EXPECT_EQ(texts, QStringList{"\"Index.HTM\" since is a reserved Zarvo file name."});
  EXPECT_EQ(d->lbxFieldFiles->count(), 2);
  // Removing: one selected file, answered Yes.
  d->lbxFieldFiles->item(0)->setSelected(true);
  EXPECT_TRUE(d->imgRemoveFile->isEnabled());
  {
    zvtest::ModalDriver driver({Answer(QMessageBox::Yes, &texts)});
    d->dvlRemoveFileClick();
  }
  // The question carries the CR LF that ends each listed path, hence the line break before the
  // closing quote. The list still holds the earlier message, so the last text is the one to
  // compare.
  EXPECT_EQ(texts.last(), "Remove \"" + QDir::toNativeSeparators(b) + "\r\n\" ?");
  EXPECT_EQ(d->SelectedField()->Files, c + "\r\n");

  // A listed file that is gone opens from its copy in the output folder.
  QStringList shellOpened;
  // Records the path instead of starting a program.
  d->FShellOpen = [&](const QString& f) { shellOpened << f; };
  const QString gone = PathOf("gone/logo.png");
  d->AddFieldFiles({gone});
  ASSERT_EQ(d->lbxFieldFiles->count(), 2);
  // Row 0 is style.css; the file just added stands after it.
  d->lbxFieldFiles->setCurrentRow(1);
  d->lbxFieldFilesDblClick();
  // Neither the source nor a copy exists yet, so the double click opens nothing.
  EXPECT_TRUE(shellOpened.isEmpty());
  const QString copy = WriteFile("sites/alpha/Design/_fields/logo.png", "png");
  // Makes sure the file just written lies where the dialog looks for the copy.
  ASSERT_EQ(Form().CurrentSite()->DirOutput() + "_fields/logo.png", copy);
  d->lbxFieldFilesDblClick();
  EXPECT_EQ(shellOpened, QStringList{copy});
}

TEST_F(SiteFieldsTest, SearchWrapsAndFindsTheFirstCharacter) {
  // Positions count from 1, and 0 means not found. From 2 the next "abc" is at 4; from 5 none is
  // left, so the search starts over and finds 1. Case matters, and an empty search text finds
  // nothing.
  EXPECT_EQ(SearchWithWrap("abcabc", "abc", 1), 1);
  EXPECT_EQ(SearchWithWrap("abcabc", "abc", 2), 4);
  EXPECT_EQ(SearchWithWrap("abcabc", "abc", 5), 1);
  EXPECT_EQ(SearchWithWrap("abcabc", "ABC", 1), 0);
  EXPECT_EQ(SearchWithWrap("abc", "", 1), 0);

  OpenSiteWith("<field><name>S</name><kind>script</kind></field>");
  auto d = Dialog();
  d->FSynEdit->setText("<b>\r\nx <b>");
  d->edtSearchString->setText("<b>");
  // From the start: the match at the very first character.
  d->FSynEdit->setCursorPosition(0, 0);
  d->btnSearchClick();
  EXPECT_EQ(d->FSynEdit->selectedText(), "<b>");
  int l1, i1, l2, i2;
  d->FSynEdit->getSelection(&l1, &i1, &l2, &i2);
  EXPECT_EQ((std::vector<int>{l1, i1, l2, i2}), (std::vector<int>{0, 0, 0, 3}));
  d->btnSearchClick();
  d->FSynEdit->getSelection(&l1, &i1, &l2, &i2);
  // Lines and columns count from 0, and the end column is past the match: on the second line "x "
  // fills columns 0 and 1, so "<b>" runs from 2 to 5.
  EXPECT_EQ((std::vector<int>{l1, i1, l2, i2}), (std::vector<int>{1, 2, 1, 5}));
  // Nothing after the selection: back to the beginning.
  d->btnSearchClick();
  d->FSynEdit->getSelection(&l1, &i1, &l2, &i2);
  EXPECT_EQ((std::vector<int>{l1, i1, l2, i2}), (std::vector<int>{0, 0, 0, 3}));
  d->edtSearchString->setText("nowhere");
  d->btnSearchClick();
  // A search without a match leaves the previous selection alone.
  EXPECT_EQ(d->FSynEdit->selectedText(), "<b>");
}

TEST_F(SiteFieldsTest, CancelAsksToSaveOnlyAfterAnEdit) {
  TZvSite* site = OpenSiteWith("<field><name>T</name><kind>text</kind></field>");
  {
    auto d = Dialog();
    // No driver is set here: an untouched dialog must close without asking, and a message box
    // would find nobody to answer it.
    d->reject();
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_FALSE(site->FSiteFieldModified);
  }
  {
    auto d = Dialog();
    d->mmoFieldText->setPlainText("hello\n");
    // The field follows the editor at once, without the line feed at its end.
    EXPECT_EQ(d->SelectedField()->Text, "hello");
    QStringList texts;
    zvtest::ModalDriver driver({Answer(QMessageBox::No, &texts)});
    d->reject();
    EXPECT_EQ(texts, QStringList{"Save changes ?"});
    EXPECT_EQ(d->result(), QDialog::Rejected);
    // Answering No drops the edit: the site still has the empty text it was opened with.
    EXPECT_EQ(site->FSiteFieldTexts->GetSiteFieldValue("T"), "");
  }
  {
    auto d = Dialog();
    d->mmoFieldText->setPlainText("hello");
    zvtest::ModalDriver driver({Answer(QMessageBox::Yes)});
    d->reject();
    // Answering Yes turns the cancel into an OK, so the dialog ends as accepted and the text
    // reaches the site.
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(site->FSiteFieldTexts->GetSiteFieldValue("T"), "hello");
  }
}

TEST_F(SiteFieldsTest, SingleFieldModeCreatesAMissingField) {
  OpenSiteWith("<field><name>Known</name><kind>text</kind></field>");
  auto d = std::make_unique<TZvDialogSiteFields>(&Form(), "Footer");
  // The constructor already hides the list, before any activation.
  EXPECT_TRUE(d->lbxFields->isHidden());
  EXPECT_TRUE(d->btnInsert->isHidden());
  QStringList texts;
  zvtest::ModalDriver driver({Answer(QMessageBox::Yes, &texts)});
  d->FormActivate();
  EXPECT_EQ(texts, QStringList{"The field \"Footer\" doesn't exists, do you want to create it ?"});
  ASSERT_NE(d->SelectedField(), nullptr);
  EXPECT_EQ(d->SelectedField()->Name, "Footer");
  // A field created this way counts as changed from the start, like one made with
  // dvlNewFieldClick.
  EXPECT_EQ(d->SelectedField()->State, fsChanged);

  // "<new>" is not looked up as a field name here: it selects the mode that offers Insert in place
  // of OK, and the constructor alone sets the buttons.
  auto insert = std::make_unique<TZvDialogSiteFields>(&Form(), "<new>");
  EXPECT_FALSE(insert->btnInsert->isHidden());
  EXPECT_TRUE(insert->btnOK->isHidden());
}

} // namespace

} // namespace test_fzvDialogSiteFields
