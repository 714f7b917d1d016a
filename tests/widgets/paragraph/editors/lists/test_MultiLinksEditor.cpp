// The link-list editor through its interface: every option control writes its key and
// refreshes the object; the design options follow the list's paragraph; the links added after
// the selected one through the add-links dialog the one dialog interface answers; the list's
// commands without a selection and at the ends; the button style kept per language.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

#include "fzvDialogAddLinkList.h"
#include "paragraph/editors/zvObjectEditorTest.h"
#include "zvFrameControls.h"

namespace test_MultiLinksEditor {

namespace {

constexpr TZvValueList kList = TZvValueList::Link;

// Adds short ways to reach the combo boxes, the selected row and the link names to the shared
// editor fixture. The order of the links is checked through their names.
class MultiLinksEditor : public zvtest::ObjectEditorTest {
 public:
  QComboBox* Box(const char* name) const { return Control<QComboBox>(name); }
  // A negative row leaves nothing selected. Otherwise the list is filled anew with that row's link
  // as the selected one, so the row must exist.
  void Select(int row) {
    if (row < 0)
      List(kList).View->selectionModel()->clear();
    else
      FPanel->ValueLists().FillValueList(kList, Entries(kList).at(row));
  }
  int Selected() const { return FPanel->ValueLists().ValueListRow(kList); }
  QString Names() const { return Field(kList, "name"); }
};

// A single arg call replaces both %1 marks, so link 3 has "3" as its name and as the host part of
// its address.
QString Links(int n) {
  QString links;
  for (int i = 1; i <= n; ++i) links += QStringLiteral("<link><name>%1</name><url>https://%1.ab</url></link>").arg(i);
  return "<links>" + links + "</links>";
}

// One row of the option table: the XML to open with, the one change to make, and the key with the
// text it must hold afterwards.
struct Option {
  const char* what;
  const char* inner;
  std::function<void(MultiLinksEditor&)> act;
  const char* key;
  const char* expected;
};

} // namespace

TEST_F(MultiLinksEditor, EachOptionWritesItsKey) {
  // The rows for the button's text and style open the list in the button design, the one under
  // which the button group is shown.
  const Option options[] = {
      {"button text", "<design>button</design><links/>",
       [](MultiLinksEditor& t) { t.Control<QLineEdit>("edtParaLinkListButtonText")->setText(QStringLiteral("Go")); },
       "multilinks.button-text", "Go"},
      {"design", "<links/>", [](MultiLinksEditor& t) { Pick(t.Box("cbxMultiLinkDesign"), 2); }, "multilinks.design",
       "number"},
      {"centred", "<links/>",
       [](MultiLinksEditor& t) { t.Control<QCheckBox>("chkParaLinkListCenter")->setChecked(true); },
       "multilinks.centered", "1"},
      {"button style", "<design>button</design><links/>",
       [](MultiLinksEditor& t) { Pick(t.Box("cbxParaLinkListButtonType"), "Danger Button"); }, "multilinks.button-type",
       "btn btn-danger"},
  };
  for (const Option& o : options) {
    SCOPED_TRACE(o.what);
    Open(TZvParaObject::MultiLinks, QString::fromUtf8(o.inner));
    // Measured on the freshly opened object. The option must then run the same number of scripts,
    // which means one refresh; the check for more than zero keeps two empty counts from passing as
    // equal.
    const int n = OneRefresh();
    ASSERT_GT(n, 0);
    o.act(*this);
    // Compared with case, unlike colours, since button texts and class names are kept as given.
    EXPECT_EQ(Key(QString::fromLatin1(o.key)), QString::fromUtf8(o.expected));
    EXPECT_TRUE(FSite->GetModified());
    EXPECT_EQ(Written(), 1);
    EXPECT_EQ(int(FView.Scripts.size()), n);
  }
}

// Opens two lists in turn: one in the button design with a known style, one in the number design
// with a style that the box does not offer.
TEST_F(MultiLinksEditor, DesignOptionsFollowTheList) {
  Open(TZvParaObject::MultiLinks, "<design>button</design><button-type>btn btn-info</button-type><links/>");
  EXPECT_FALSE(Control<QWidget>("gbxParaLinkListButton")->isHidden());
  EXPECT_EQ(Box("cbxParaLinkListButtonType")->currentText(), "Info Button");
  EXPECT_EQ(Control<QLineEdit>("edtParaLinkListButtonText")->text(), "List of Links");
  Open(TZvParaObject::MultiLinks, "<design>number</design><button-type>btn-odd</button-type><links/>");
  EXPECT_TRUE(Control<QWidget>("gbxParaLinkListButton")->isHidden());
  EXPECT_EQ(Box("cbxMultiLinkDesign")->currentText(), "Ordered list");
  // A stored style without a matching entry leaves the box with no entry chosen. Nothing is
  // written, so showing it does not replace the stored text.
  EXPECT_EQ(Box("cbxParaLinkListButtonType")->currentIndex(), -1);
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_EQ(Written(), 0);
}

TEST_F(MultiLinksEditor, AddedLinksGoAfterTheSelectedRow) {
  Open(TZvParaObject::MultiLinks, Links(5));
  Select(1);
  // The dialog is answered by pressing its own OK button, so the typed lines pass through its own
  // handling before the result is read.
  FDialogs.Answer = [](QDialog& dialog) {
    auto* d = qobject_cast<TZvDialogAddLinkList*>(&dialog);
    EXPECT_NE(d, nullptr);
    // EXPECT_NE records a failure but lets the code run on, so the null pointer has to be caught
    // here before it is used.
    if (!d) return false;
    // Any message from the dialog fails the test, as both typed lines are meant to be accepted.
    d->SetMessageShower([](int, const QString& text) { ADD_FAILURE() << text.toStdString(); });
    zvtest::Ctl<QPlainTextEdit>(*d, "mmoLinks")->setPlainText("first=https://first.ab\nlast=https://last.ab");
    zvtest::Ctl<QPushButton>(*d, "btnOK")->click();
    return d->result() == QDialog::Accepted;
  };
  List(kList).Add->click();
  // Row 1, link "2", was selected. The link typed last lands right behind it at row 2 and is
  // selected, while the one typed first goes to the end of the list.
  EXPECT_EQ(Names(), "1,2,last,3,4,5,first");
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(Entries(kList)[2]->ReadString("url"), "https://last.ab");
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(Written(), 1);
  // Cancelled: nothing added.
  FSite->SetModified(false);
  // With no answer set, the dialog counts as cancelled, so the list stays at 5 + 2 = 7 links.
  FDialogs.Answer = nullptr;
  List(kList).Add->click();
  EXPECT_EQ(Entries(kList).size(), 7);
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(MultiLinksEditor, LinkCommandsWithoutSelectionAndAtTheEnds) {
  TZvObjectEditor& editor = Open(TZvParaObject::MultiLinks, Links(2));
  Select(-1);
  // Position -1 with nothing selected leads to the message about editing and opens no dialog.
  EXPECT_FALSE(editor.EditEntry(-1));
  List(kList).Delete->click();
  const QStringList shown = HeadlessAppServices().Messages();
  EXPECT_TRUE(shown.contains("Please select a field in the list before editing it"));
  EXPECT_TRUE(shown.contains("Please select a field in the list before removing it"));
  EXPECT_EQ(FDialogs.Asked, 0);
  EXPECT_FALSE(FSite->GetModified());
  Select(0);
  // The first link cannot go further up, and the order stays as it is.
  List(kList).MoveUp->click();
  EXPECT_EQ(Names(), "1,2");
  List(kList).MoveDown->click();
  EXPECT_EQ(Names(), "2,1");
  EXPECT_EQ(Selected(), 1);
  // Link "1" is at the end after the move before, so another step down changes nothing.
  List(kList).MoveDown->click();
  EXPECT_EQ(Names(), "2,1");
  // Deleting asks for each link; the last one takes the object along.
  for (const char* name : {"1", "2"}) {
    // Queued ahead of the click, because the question is asked and answered while the click is
    // handled. The order is now "2,1" with row 1 selected, so link "1" goes first; the selection
    // then has to pass to "2" for the second round.
    HeadlessAppServices().QueueButton(mbYes);
    List(kList).Delete->click();
    EXPECT_TRUE(HeadlessAppServices().Messages().contains(QStringLiteral("Remove the field \"%1\"?").arg(name)));
  }
  EXPECT_TRUE(Entries(kList).isEmpty());
  EXPECT_FALSE(TZvTopic::BrickVal_GetFieldUsed(A(), "multilinks", false));
}

// Follows one style box through two languages, reading the stored keys after each choice and
// loading again after each switch.
TEST_F(MultiLinksEditor, ButtonStyleIsKeptPerLanguage) {
  Open(TZvParaObject::MultiLinks, "<design>button</design><links/>");
  QComboBox* style = Box("cbxParaLinkListButtonType");
  EXPECT_EQ(style->currentText(), "Primary Button");
  Pick(style, "Danger Button");
  EXPECT_EQ(Key("multilinks.button-type"), "btn btn-danger");
  EXPECT_FALSE(FView.Scripts.isEmpty());
  // A second language starts from the main one's style and keeps a style of its own.
  FSite->FML_LangISO639Ext = "-de";
  // Changing the language alone does not touch the controls; the load fills them for the new
  // suffix.
  FPanel->Load();
  EXPECT_EQ(style->currentText(), "Danger Button");
  Pick(style, "Info Button");
  EXPECT_EQ(Key("multilinks.button-type-de"), "btn btn-info");
  // The German choice went to the key with the suffix, so the main style is still the one picked
  // first.
  EXPECT_EQ(Key("multilinks.button-type"), "btn btn-danger");
  // Loading once more shows that "Info Button" comes from the stored key and is not just left in
  // the box.
  FPanel->Load();
  EXPECT_EQ(style->currentText(), "Info Button");
  FSite->FML_LangISO639Ext.clear();
  FPanel->Load();
  EXPECT_EQ(style->currentText(), "Danger Button");
}

} // namespace test_MultiLinksEditor
