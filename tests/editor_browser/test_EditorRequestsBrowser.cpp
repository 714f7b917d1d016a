// The page editor's requests in a real browser with the page editor running: a paste reaches
// processClipboardText intact, Shift pastes the plain text, and dialog results go into the
// editor as given.
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include "sDVFiles.h"
#include "uzvChromiumView.h"
#include "uzvFolders.h"
#include "zvBrowserSupport.h"
#include "zvPageCommandsFixture.h"

using zvtest::RunScript;
using zvtest::WaitFor;

namespace {

class EditorRequestsBrowser : public zvtest::PageCommandsTest {
protected:
  TZvMainFrameTopics& Wired() {
    TZvMainFrameTopics& f = Frame();
    FView = std::make_unique<TZvChromiumView>();
    FView->resize(800, 600);
    FView->show();
    QObject::connect(FView->Commands(), &TZvDesignCommands::Command,
                     [this](const TZvAppMsg& m) { FFrame->PreviewCommand(m.Text); });
    f.FOnRunJS = [this](const QString& s) { FView->page()->runJavaScript(s); };
    return f;
  }
  void TearDown() override {
    FView.reset();
    PageCommandsTest::TearDown();
  }
  // A page with an inline editor bound to the names the host's scripts use; the pasted text
  // is recorded in window.pasted.
  void LoadEditorPage() {
    const QString ck = QUrl::fromLocalFile(ProgramDataDir() + "templates/scripts/_design/ckeditor/ckeditor.js").toString();
    const QString file = PathOf("editor.html");
    ASSERT_TRUE(SaveTextFileUTF8(
        file,
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><script src=\"" + ck +
            "\"></script><script>var CAN_DESTROY_CKE=true,activeEditor=null,focusManager=null,currentElement=0,pasted=null;"
            "function appmsg(m){return prompt(\"x\",m);}"
            "function processClipboardText(t){pasted=t;return t.split('{ZVCRLF}').join('<br>');}"
            "</script></head><body><div id=\"ed\" contenteditable=\"true\"><p>start</p></div><script>"
            "CKEDITOR.disableAutoInline=true;var e=CKEDITOR.inline('ed');"
            "e.on('instanceReady',function(){activeEditor=e;focusManager=e.focusManager;e.focus();});"
            "</script></body></html>",
        false));
    ASSERT_TRUE(zvtest::LoadPage(*FView, QUrl::fromLocalFile(file)));
    ASSERT_TRUE(WaitFor([&] { return RunScript(*FView->page(), "activeEditor!==null") == "true"; }));
  }
  void Clip(const QString& html, const QString& text) {
    auto* md = new QMimeData;
    if (!html.isNull()) md->setHtml(html);
    md->setText(text);
    QGuiApplication::clipboard()->setMimeData(md);
  }
  QString Js(const QString& s) { return RunScript(*FView->page(), s); }
  QString EditorData() { return Js("activeEditor.getData()"); }

  std::unique_ptr<TZvChromiumView> FView;
};

// Disabled until the page editor starts in this fixture page (instanceReady never fires yet).
TEST_F(EditorRequestsBrowser, DISABLED_PasteAndResultsReachTheEditor) {
  TZvMainFrameTopics& f = Wired();
  Current("home");
  LoadEditorPage();

  // Quotes, a backslash and both kinds of line break arrive as sent.
  Clip(QString(), "a\"b\\c\r\nd\ne");
  Js("appmsg('ckeditorcmd:pastetext=')");
  ASSERT_TRUE(WaitFor([&] { return Js("pasted") == "a\"b\\c{ZVCRLF}d{ZVCRLF}e"; })) << Js("pasted").toStdString();
  EXPECT_EQ(Js("CAN_DESTROY_CKE"), "true");

  // Shift takes the plain text even when HTML is offered.
  Js("pasted=null");
  Clip("<b>bold</b>", "plain");
  HeadlessAppServices().SetModifiers(Qt::ShiftModifier);
  Js("appmsg('ckeditorcmd:pastetext=')");
  EXPECT_TRUE(WaitFor([&] { return Js("pasted") == "plain"; })) << Js("pasted").toStdString();
  HeadlessAppServices().SetModifiers(Qt::NoModifier);

  // A link result with a double quote and a closing script tag goes in as given.
  f.FPostStep = [&](void (TZvMainFrameTopics::*step)()) { (f.*step)(); };
  EditorDialogs().EditLink = [](QWidget*, TZvTopic*, const QString&, QString& html) {
    html = "<a href=\"https://example.org/?q=%22\">x\"</script>y</a>";
    return true;
  };
  Js("appmsg('ckeditorcmd:dlglink=')");
  EXPECT_TRUE(WaitFor([&] { return EditorData().contains("x&quot;&lt;/script&gt;y</a>") || EditorData().contains("x\"&lt;/script&gt;y</a>"); }))
      << EditorData().toStdString();
  EXPECT_TRUE(EditorData().contains("href=\"https://example.org/?q=%22\"")) << EditorData().toStdString();

  // An abbreviation with an apostrophe and quotes in its definition.
  f.FEditAbbr = [](const QString&, QString& html) {
    html = "<abbr title='l&#39;été &quot;x&quot;'>ete</abbr>";
    return true;
  };
  Js("appmsg('ckeditorcmd:dlgabbr=')");
  EXPECT_TRUE(WaitFor([&] { return EditorData().contains("<abbr title=\"l'été &quot;x&quot;\">ete</abbr>"); }))
      << EditorData().toStdString();
  EXPECT_EQ(Js("CAN_DESTROY_CKE"), "true");
}

} // namespace
