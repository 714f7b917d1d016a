// The note editor through its interface: every control writes its key (the texts per
// language) and refreshes the object; a list without an entry writes nothing; what a load
// shows; the pin colours read from the shipped note style sheet.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include "sDVColorBox.h"
#include "sDVFiles.h"
#include "uzvWidgetOptionRules.h"
#include "paragraph/editors/zvObjectEditorTest.h"

namespace test_PostItEditor {

namespace {

// The three channels differ, so a mix-up of red and blue would show as #563412 instead of #123456.
const TColorValue kTeal = RgbToColor(0x12, 0x34, 0x56);

class PostItEditor : public zvtest::ObjectEditorTest {
 public:
  QComboBox* List(const char* name) const { return Control<QComboBox>(name); }
  QCheckBox* Box(const char* name) const { return Control<QCheckBox>(name); }
};

// One row of the table: the object's XML before the change, the change itself, and the key with
// the value it must hold afterwards.
struct Option {
  const char* what;
  const char* inner;
  std::function<void(PostItEditor&)> act;
  const char* key;
  const char* expected; // "(absent)" when the key goes
  bool written;         // false: nothing written, nothing refreshed
};

} // namespace

TEST_F(PostItEditor, EachControlWritesItsKey) {
  // Some stored forms differ from what is typed or need care: a line break in the message is
  // stored as CR LF, the title keeps its trailing blank, and the inclination keeps its plus sign.
  const Option options[] = {
      {"width", "", [](PostItEditor& t) { Pick(t.List("cbxPostItWidth"), "1024px"); }, "postit.width", "1024px", true},
      {"font", "", [](PostItEditor& t) { Pick(t.List("cbxPostItFontSize"), "170%"); }, "postit.fontsize", "170%", true},
      {"inclination", "", [](PostItEditor& t) { Pick(t.List("cbxPostItRotate"), "+4"); }, "postit.rotate", "+4", true},
      {"pin colour", "", [](PostItEditor& t) { Pick(t.List("cbxPostItPinColor"), 1); }, "postit.pin.color", "#ff0000",
       true},
      {"message", "", [](PostItEditor& t) { t.Control<QPlainTextEdit>("mmoPostItMsg")->setPlainText("Hi\nthere"); },
       "postit.text", "Hi\r\nthere", true},
      {"title", "", [](PostItEditor& t) { t.Control<QLineEdit>("edtPostItTitle")->setText(QStringLiteral("Hi ")); },
       "postit.title", "Hi ", true},
      {"author", "", [](PostItEditor& t) { t.Control<QLineEdit>("edtPostItAuthor")->setText(QStringLiteral("Me")); },
       "postit.author", "Me", true},
      {"colour", "", [](PostItEditor& t) { t.Control<TDVColorBox>("dvcPostItColor")->SetSelected(kTeal); },
       "postit.bkgcolor", "#123456", true},
      {"pin off", "", [](PostItEditor& t) { t.Box("chkPostItPin")->setChecked(false); }, "postit.pin.used", "0", true},
      {"light text", "", [](PostItEditor& t) { t.Box("chkPostItDarkText")->setChecked(false); }, "postit.darktext", "0",
       true},
      {"no entry, no write", "",
       [](PostItEditor& t) {
         // Clearing the selection in code does not emit activated, which Qt sends only for a
         // user's choice. The signal is therefore raised by hand with -1, and the editor has to
         // ignore it.
         t.List("cbxPostItWidth")->setCurrentIndex(-1);
         Q_EMIT t.List("cbxPostItWidth")->activated(-1);
       },
       "postit.width", "(absent)", false},
  };
  for (const Option& o : options) {
    // Names the row in each failure message, since all rows run through the same checks.
    SCOPED_TRACE(o.what);
    Open(TZvParaObject::PostIt, QString::fromUtf8(o.inner));
    const int n = OneRefresh();
    // If a refresh sent no scripts, rows that write and rows that don't would look the same in the
    // last check.
    ASSERT_GT(n, 0);
    o.act(*this);
    // Lower case on both sides because colours may be stored with hex digits in either case.
    EXPECT_EQ(Key(QString::fromLatin1(o.key)).toLower(), QString::fromUtf8(o.expected).toLower());
    EXPECT_EQ(FSite->GetModified(), o.written);
    // Exactly one write per change, so an action that stored its value twice would fail.
    EXPECT_EQ(Written(), o.written ? 1 : 0);
    EXPECT_EQ(int(FView.Scripts.size()), o.written ? n : 0);
  }
}

TEST_F(PostItEditor, LoadShowsTheStoredOrDefaultValues) {
  // The stored text holds {CRLF} where the field shows a line break. Width, inclination, pin
  // colour and note colour are not stored, so the values expected for them are the defaults.
  Open(TZvParaObject::PostIt, "<text>Line one{CRLF}two</text><title>T</title>");
  EXPECT_EQ(List("cbxPostItWidth")->currentText(), "300px");
  EXPECT_EQ(List("cbxPostItRotate")->currentText(), "-3");
  EXPECT_EQ(List("cbxPostItPinColor")->currentData().toString(), "#a9a9a9");
  EXPECT_EQ(Control<QPlainTextEdit>("mmoPostItMsg")->toPlainText(), "Line one\ntwo");
  EXPECT_EQ(Control<QLineEdit>("edtPostItTitle")->text(), "T");
  EXPECT_EQ(Control<TDVColorBox>("dvcPostItColor")->SelectedHTML().toLower(), "#ffffa5");
  // The pin shows by default.
  EXPECT_TRUE(Box("chkPostItPin")->isChecked());
  EXPECT_TRUE(Box("chkPostItDarkText")->isChecked());
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_EQ(Written(), 0);
}

TEST_F(PostItEditor, PinColoursComeFromTheShippedNoteStyleSheet) {
  const QString css = LoadTextFileAuto(ScriptsDir() + "css/postit.css");
  // Stops here if the style sheet was not found or is empty, since the colours below are read from
  // its text.
  ASSERT_FALSE(css.isEmpty());
  const QStringList shipped = PostItPinColours(css);
  // The first colour does not depend on the style sheet, so the loop below skips it with mid(1).
  // The others need a rule named after their digits: "#ff0000" needs ".pinff0000{".
  EXPECT_EQ(shipped, (QStringList{"#a9a9a9", "#ff0000", "#0000ff", "#008000", "#ffa500", "#800080", "#000000"}));
  // Every listed colour has the rule the note's pin class names.
  for (const QString& c : shipped.mid(1)) EXPECT_TRUE(css.contains(".pin" + c.mid(1) + "{")) << c.toStdString();
  // A style sheet without any numbered colour still gives the grey default, so the list is never
  // empty.
  EXPECT_EQ(PostItPinColours(".x{}"), QStringList{"#a9a9a9"});
  // The numbers run without gap: a missing 2 ends the list.
  EXPECT_EQ(
      PostItPinColours("/*c1start*/background-color:#111111;/*c1end*/ /*c3start*/background-color:#333333;/*c3end*/"),
      (QStringList{"#a9a9a9", "#111111"}));
  Open(TZvParaObject::PostIt, "");
  QComboBox* pins = List("cbxPostItPinColor");
  // The counts must agree before the entries are compared one by one. The order matters too,
  // because the pin colour is picked by its index.
  ASSERT_EQ(pins->count(), shipped.size());
  for (int i = 0; i < shipped.size(); ++i) EXPECT_EQ(pins->itemData(i).toString(), shipped[i]);
}

} // namespace test_PostItEditor
