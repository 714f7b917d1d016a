// The page editor's requests in a real browser with the page editor running: a paste reaches
// processClipboardText intact, Shift pastes the plain text, dialog results go into the editor
// as given, and a title alignment sent by the page reaches the topic. Then the design pages'
// own editor script: its paste and abbreviation requests, answered by the program.
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "fzvDialogEditAbbr.h"
#include "sDVFiles.h"
#include "sDVXML.h"
#include "uzvMergeFinish.h"
#include "zvModalDriver.h"
#include "zvPageCommandsBrowserFixture.h"
#include "uzvTopicsPageCommands.h"

namespace test_EditorRequestsBrowser {

using zvtest::RunScript;
using zvtest::WaitFor;

namespace {

class EditorRequestsBrowser : public zvtest::PageCommandsBrowserTest {
protected:
  // The wired frame, its dialog steps run at once.
  TZvMainFrameTopics& Wired() {
    TZvMainFrameTopics& f = PageCommandsBrowserTest::Wired();
    f.PageCommands().OnPostStep() = [&f](void (TZvTopicsPageCommands::*step)()) {
      (f.PageCommands().*step)();
    };
    return f;
  }
  // A page with an inline editor bound to the names the host's scripts use, the editor
  // library as the build stages it (the site tests point the program data elsewhere). The
  // text given to processClipboardText is kept in window.pasted.
  void LoadEditorPage() {
    const QString ck =
        QUrl::fromLocalFile(zvtest::DataDir() + "/templates/scripts/_design/ckeditor/ckeditor.js").toString();
    const QString file = PathOf("editor.html");
    ASSERT_TRUE(SaveTextFileUTF8(
        file,
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><script src=\"" + ck +
            "\"></script><script>var CAN_DESTROY_CKE=true,activeEditor=null,focusManager=null,currentElement=0,pasted=null;"
            "function appmsg(m){return prompt(\"x\",m);}"
            "function processClipboardText(t){pasted=t;return t.split('{ZVCRLF}').join('<br>');}"
            "</script></head><body><div id=\"ed\" contenteditable=\"true\"><p>start</p></div><script>"
            "CKEDITOR.disableAutoInline=true;var e=CKEDITOR.inline('ed',{allowedContent:true});"
            "e.on('instanceReady',function(){activeEditor=e;focusManager=e.focusManager;e.focus();});"
            "</script></body></html>",
        false));
    ASSERT_TRUE(zvtest::LoadPage(*FView, QUrl::fromLocalFile(file)));
    ASSERT_TRUE(WaitFor([&] { return Js("activeEditor!==null") == "true"; })) << Js("typeof CKEDITOR").toStdString();
  }
  void Clip(const QString& html, const QString& text) {
    auto* md = new QMimeData;
    if (!html.isNull()) md->setHtml(html);
    md->setText(text);
    QGuiApplication::clipboard()->setMimeData(md);
  }
  QString Js(const QString& s) { return RunScript(*FView->page(), s); }
  // Sends a request the way the page editor does.
  void Send(const QString& command) { Js("appmsg(" + PreviewJSString(command) + ")"); }
  // A value read from the edited element.
  QString Dom(const QString& expr) { return Js("(function(d){return " + expr + ";})(activeEditor.editable().$)"); }
};

TEST_F(EditorRequestsBrowser, PasteReachesTheEditorIntact) {
  Wired();
  Current("home");
  LoadEditorPage();
  struct Case {
    const char* name;
    QString html, text;
    Qt::KeyboardModifiers mods;
    QString pasted;
  };
  const Case cases[] = {
      // Quotes, a backslash and both kinds of line break arrive as sent.
      {"plain text", QString(), "a\"b\\c\r\nd\ne", Qt::NoModifier, "a\"b\\c{ZVCRLF}d{ZVCRLF}e"},
      // Shift takes the plain text even when HTML is offered.
      {"shift", "<b>bold</b>", "plain", Qt::ShiftModifier, "plain"},
      {"html", "<b>bold</b>", "plain", Qt::NoModifier, "<b>bold</b>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Js("pasted=null;CAN_DESTROY_CKE=false");
    Clip(c.html, c.text);
    HeadlessAppServices().SetModifiers(c.mods);
    Send("ckeditorcmd:pastetext=");
    EXPECT_TRUE(WaitFor([&] { return Js("pasted") == c.pasted; })) << Js("pasted").toStdString();
    EXPECT_TRUE(WaitFor([&] { return Js("String(CAN_DESTROY_CKE)") == "true"; }));
  }
  HeadlessAppServices().SetModifiers(Qt::NoModifier);
  // The pasted line breaks became breaks in the editor.
  EXPECT_TRUE(WaitFor([&] { return Dom("d.querySelectorAll('br').length>=2") == "true"; })) << Dom("d.innerHTML").toStdString();
}

TEST_F(EditorRequestsBrowser, DialogResultsGoInAsGiven) {
  Wired();
  Current("home");
  LoadEditorPage();

  // A link result with double quotes and a closing script tag.
  EditorDialogs().EditLink = [](QWidget*, TZvTopic*, const QString&, QString& html) {
    html = "<a href=\"https://example.org/?q=%22\" title=\"</script>\">x\"y</a>";
    return true;
  };
  Send("ckeditorcmd:dlglink=");
  EXPECT_TRUE(WaitFor([&] { return Dom("d.querySelector('a')!==null") == "true"; })) << Dom("d.innerHTML").toStdString();
  EXPECT_EQ(Dom("d.querySelector('a').textContent"), "x\"y");
  EXPECT_EQ(Dom("d.querySelector('a').getAttribute('title')"), "</script>");
  EXPECT_EQ(Dom("d.querySelector('a').getAttribute('href')"), "https://example.org/?q=%22");
  EXPECT_TRUE(WaitFor([&] { return Js("String(CAN_DESTROY_CKE)") == "true"; }));

  // The abbreviation dialog's markup: a definition with an apostrophe and quotes, then a
  // blank definition, which gives the bare term.
  QString term, definition;
  TZvMainFrameTopics& f = *FFrame;
  f.PageCommands().EditAbbrDialog() = [&](const QString&, QString& html) {
    html = AbbrMarkup(term, definition);
    return true;
  };
  term = "ete";
  definition = "l'été \"x\"";
  Send("ckeditorcmd:dlgabbr=");
  EXPECT_TRUE(WaitFor([&] { return Dom("d.querySelectorAll('abbr').length") == "1"; })) << Dom("d.innerHTML").toStdString();
  EXPECT_EQ(Dom("d.querySelector('abbr').getAttribute('title')"), "l'été \"x\"");
  EXPECT_EQ(Dom("d.querySelector('abbr').textContent"), "ete");

  term = "bare";
  definition = "  ";
  Send("ckeditorcmd:dlgabbr=");
  EXPECT_TRUE(WaitFor([&] { return Dom("d.textContent").contains("bare"); })) << Dom("d.innerHTML").toStdString();
  EXPECT_EQ(Dom("d.querySelectorAll('abbr').length"), "1");
  EXPECT_EQ(Js("String(CAN_DESTROY_CKE)"), "true");
}

TEST_F(EditorRequestsBrowser, TitleAlignmentSentByThePage) {
  TZvMainFrameTopics& f = Wired();
  Current("home");
  LoadEditorPage();
  TXMLTag* brick = FirstBrick("home");
  const QString uid = brick->GetAttr("uid");
  ASSERT_FALSE(uid.isEmpty());
  for (const QString& id : QStringList{uid + "-title", uid}) {
    SCOPED_TRACE(id.toStdString());
    const QString value = id == uid ? "center" : "right";
    Topic("home")->XMLData()->WriteString("general.modified_tag", "0");
    f.SetContextBrick(nullptr);
    Send("ckeditorcmd:aligntitle=parag," + value + "," + id);
    EXPECT_TRUE(WaitFor([&] { return brick->ReadString("titlealign") == value; }));
    EXPECT_EQ(f.ContextBrick(), brick);
    EXPECT_EQ(Topic("home")->XMLData()->ReadString("general.modified_tag"), "-1");
  }
}

// The editor script of design pages asks the program for a paste and for an abbreviation,
// and the answers (the real abbreviation dialog's) end up in the edited element.
TEST_F(EditorRequestsBrowser, DesignPageEditorAsksTheProgram) {
  using zvtest::Child;
  Wired();
  Current("home");
  const QString ck =
      QUrl::fromLocalFile(zvtest::DataDir() + "/templates/scripts/_design/ckeditor/ckeditor.js").toString();
  const QString file = PathOf("design.html");
  ASSERT_TRUE(SaveTextFileUTF8(file,
                               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><script src=\"" + ck +
                                   "\"></script><script>" + AppMsgFunction() + InlineEditorFunctions() +
                                   "</script></head><body><div id=\"ed\" contenteditable=\"false\"><p>CSS rocks</p></div>"
                                   "</body></html>",
                               false));
  ASSERT_TRUE(zvtest::LoadPage(*FView, QUrl::fromLocalFile(file)));
  Js("CKEDITOR.disableAutoInline=true;doCKEdit(document.getElementById('ed'));'ok'");
  ASSERT_TRUE(WaitFor([&] { return Js("activeEditor&&activeEditor.status==='ready'") == "true"; }));
  EXPECT_EQ(Js("focusManager===activeEditor.focusManager"), "true");

  // The selected term goes to the abbreviation dialog; its answer replaces the selection.
  const QString selectCss = "var t=activeEditor.editable().getFirst().getFirst();var r=activeEditor.createRange();"
                            "r.setStart(t,0);r.setEnd(t,%1);activeEditor.getSelection().selectRanges([r]);";
  QString term, title;
  const auto answer = [&](const QString& definition) {
    return [&, definition](QWidget* w) {
      term = Child<QLineEdit>(w, "edtAbbr")->text();
      title = Child<QLineEdit>(w, "edtTitle")->text();
      Child<QLineEdit>(w, "edtTitle")->setText(definition);
      Child<QPushButton>(w, "btnOK")->click();
    };
  };
  {
    zvtest::ModalDriver driver({answer("Cascading 'Style' \"Sheets\"")});
    Js(selectCss.arg(3) + "activeEditor.execCommand('zvabbr');'ok'");
    ASSERT_TRUE(WaitFor([&] { return Dom("d.querySelectorAll('abbr').length") == "1"; })) << Dom("d.innerHTML").toStdString();
    EXPECT_EQ(term, "CSS");
    EXPECT_EQ(title, "");
    EXPECT_EQ(Dom("d.querySelector('abbr').getAttribute('title')"), "Cascading 'Style' \"Sheets\"");
    EXPECT_EQ(Dom("d.querySelector('abbr').textContent"), "CSS");
  }
  // With the caret in the abbreviation, the dialog edits it; a blank definition removes it.
  {
    zvtest::ModalDriver driver({answer("")});
    Js("var a=activeEditor.editable().findOne('abbr');var r=activeEditor.createRange();"
       "r.setStart(a.getFirst(),1);r.collapse(true);activeEditor.getSelection().selectRanges([r]);"
       "activeEditor.execCommand('zvabbr');'ok'");
    ASSERT_TRUE(WaitFor([&] { return Dom("d.querySelectorAll('abbr').length") == "0"; })) << Dom("d.innerHTML").toStdString();
    EXPECT_EQ(term, "CSS");
    EXPECT_EQ(title, "Cascading 'Style' \"Sheets\"");
    EXPECT_TRUE(Dom("d.textContent").startsWith("CSS")) << Dom("d.innerHTML").toStdString();
  }
  // A paste in the editor is asked of the program, which pastes the clipboard's text.
  Clip(QString(), "one\r\n<two>");
  FGot.clear();
  Js("activeEditor.focus();activeEditor.fire('paste',{type:'auto',dataValue:'native',method:'paste'});'ok'");
  ASSERT_TRUE(WaitFor([&] { return Dom("d.textContent").contains("<two>"); })) << Dom("d.innerHTML").toStdString();
  EXPECT_TRUE(FGot.contains("ckeditorcmd:pastetext=")) << FGot.join("\n").toStdString();
  EXPECT_FALSE(Dom("d.textContent").contains("native"));
  EXPECT_TRUE(Dom("d.innerHTML").contains("one<br>&lt;two&gt;")) << Dom("d.innerHTML").toStdString();

  EXPECT_EQ(Js("String(CAN_DESTROY_CKE)"), "true");
}

} // namespace

} // namespace test_EditorRequestsBrowser
