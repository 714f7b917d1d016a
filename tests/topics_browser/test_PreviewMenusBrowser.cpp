// The topics frame and a design page in the browser: a right click runs the block script in
// the page, whose two commands arrive in order and end in the paragraph menu; a burst of
// commands loses none; the item order page sends the order the user left.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include "sDVFiles.h"
#include "uzvFolders.h"
#include "uzvRenderState.h"
#include "zvPageCommandsBrowserFixture.h"
#include "uzvTopicsPreviewMenus.h"

namespace test_PreviewMenusBrowser {

using zvtest::RunScript;
using zvtest::WaitFor;

namespace {

// Adds a page writer, a synthetic right click and a look at a menu action's visibility to the
// shared browser fixture. The commands a page sends end up in FGot and the popup calls in FRec, so
// a test clears them before the action it wants to measure.
class PreviewMenusBrowser : public zvtest::PageCommandsBrowserTest {
protected:
  // The page gets its own appmsg, which sends a message through prompt(); a null, undefined or
  // empty message goes out as a single space. The zero body margin makes element offsets equal
  // view coordinates, which the clicks rely on. A failed save is reported, but the path is
  // returned all the same.
  QString WritePage(const QString& body) {
    const QString file = PathOf("page.html");
    EXPECT_TRUE(SaveTextFileUTF8(file,
                                 "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><script>function appmsg(m){var s=\" \";"
                                 "if((m!=null)&&(typeof(m)!==\"undefined\")&&(m!=\"\"))s=m;return prompt(\"x\",s);}</script>"
                                 "<style>body{margin:0}</style></head><body>" +
                                     body + "</body></html>",
                                 false));
    return file;
  }
  // A right click as the user makes it: the browser asks for its menu, which the view
  // replaces by the block script.
  void RightClick(int x, int y) {
    // Qt WebEngine takes its input in a child widget that is the view's focus proxy, so the events
    // go there; the view itself is the stand-by while no proxy exists.
    QWidget* target = FView->focusProxy() ? FView->focusProxy() : FView.get();
    const QPointF at(x, y), global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::RightButton, Qt::RightButton, {});
    QApplication::sendEvent(target, &press);
    // The button state of a release no longer holds the released button, hence NoButton here and
    // RightButton in the press.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::RightButton, Qt::NoButton, {});
    QApplication::sendEvent(target, &release);
  }
  bool Visible(const char* name) { return FFrame->PreviewMenus().MenuAction(name)->isVisible(); }
};

TEST_F(PreviewMenusBrowser, RightClickSelectsTheParagraphThenShowsItsMenu) {
  TZvMainFrameTopics& f = Wired();
  Current("home");
  // With this flag off a right click sends nothing, as the end of the test shows.
  EditorFlags().ContentPanelShown = true;
  TXMLTag* bv = FirstBrick("home");
  const QString uid = bv->GetAttr("uid"), ref = Ref(bv);
  // The fixed heights give three bands to click in: title 0 to 50, object 50 to 150, text 150 to
  // 250. The id and data-pbv are what the two commands carry back.
  const QString file = WritePage("<div id=\"" + uid + "\" class=\"zv-para lve-editable\" data-pbv=\"" + ref +
                                 "\" style=\"width:400px\"><h2 style=\"height:50px;margin:0\">Title</h2>"
                                 "<div class=\"pobj\" style=\"height:100px\">Object</div><p style=\"height:100px;margin:0\">Text</p></div>");
  ASSERT_TRUE(zvtest::LoadPage(*FView, QUrl::fromLocalFile(file)));
  // kind is the last number of the popupmenu command: -1 on the title, 0 on the object, -2 on the
  // text. On the object neither edit command is visible.
  struct Case {
    int y, kind;
    bool title, text;
  } cases[] = {{20, -1, true, false}, {100, 0, false, false}, {200, -2, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    FGot.clear();
    FRec.clear();
    // The three clicks hit the same paragraph, so without this the brick checks below could pass
    // on the selection of the previous round.
    f.SelectBrick(nullptr);
    RightClick(30, c.y);
    ASSERT_TRUE(WaitFor([&] { return FGot.size() >= 2; })) << FGot.join("\n").toStdString();
    // The selection has to come first, since the menu works on the selected brick. A click at y
    // 100 gives popupmenu=topic:uid,30,100,0.
    EXPECT_EQ(FGot, (QStringList{"select_brick:" + ref, QString("popupmenu=topic:%1,30,%2,%3").arg(uid).arg(c.y).arg(c.kind)}));
    EXPECT_EQ(FRec, QStringList{"menu:popTopicParag"});
    EXPECT_EQ(f.FrameBrick()->Binding().BrickVal(), bv);
    EXPECT_EQ(f.ContextBrick(), bv);
    EXPECT_EQ(Visible("mnuEditParagTitle"), c.title);
    EXPECT_EQ(Visible("mnuEditParagText"), c.text);
  }
  EXPECT_EQ(RunScript(*FView->page(), "document.getElementById('" + uid + "').classList.contains('lve-selected')"), "true");
  // Outside any paragraph nothing is sent; with the content panel hidden nothing runs.
  FGot.clear();
  RightClick(600, 500);
  EditorFlags().ContentPanelShown = false;
  RightClick(30, 20);
  // Silence cannot be waited for, so a last message marks the end: anything the two clicks had
  // sent would stand before it in FGot.
  RunScript(*FView->page(), "appmsg('MessageDlg=end');'ok'");
  ASSERT_TRUE(WaitFor([&] { return FGot.contains("MessageDlg=end"); }));
  EXPECT_EQ(FGot, QStringList{"MessageDlg=end"});
}

TEST_F(PreviewMenusBrowser, ABurstOfCommandsLosesNone) {
  Wired();
  Current("home");
  ASSERT_TRUE(zvtest::LoadPage(*FView, QUrl::fromLocalFile(WritePage("<p>x</p>"))));
  RunScript(*FView->page(), "for(var i=0;i<20;i++)appmsg('MessageDlg='+i);'ok'");
  ASSERT_TRUE(WaitFor([&] { return FGot.size() >= 20; })) << FGot.join("\n").toStdString();
  QStringList expected;
  // Numbered messages make a lost, doubled or swapped one show in the comparison.
  for (int i = 0; i < 20; ++i) expected << "MessageDlg=" + QString::number(i);
  EXPECT_EQ(FGot, expected);
}

TEST_F(PreviewMenusBrowser, ItemOrderPageSendsTheOrderLeft) {
  TZvMainFrameTopics& f = Wired();
  const QString tmpl = zvtest::DataDir() + "/templates/scripts/_design/htmlui/organize-items.html";
  zvtest::NeedPeer("xmllint");
  QProcess lint;
  lint.start("xmllint", {"--html", "--noout", tmpl});
  ASSERT_TRUE(lint.waitForFinished(120000));
  // The message operand is evaluated only on failure, so on success the error output is still
  // unread for the next check.
  EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
  EXPECT_TRUE(lint.readAllStandardError().isEmpty());

  Current("pics");
  TZvTopic* t = Topic("pics");
  while (t->Item_GetAllItems().size() < 3) t->Item_Add(false, "Pic", "", "");
  // Taken before the page runs, so the indexes below mean the original order.
  const TXMLTags items = t->Item_GetAllItems();
  QDir().mkpath(ScriptsDir() + "_design/htmlui");
  // QFile::copy does not overwrite: the target must not exist yet.
  ASSERT_TRUE(QFile::copy(tmpl, ScriptsDir() + "_design/htmlui/organize-items.html"));
  // The design folder brings the page's scripts.
  const QString jq = FSite->DirOutputDesign() + "_scripts/jquery/";
  QDir().mkpath(jq + "ui");
  for (const char* s : {"jquery.min.js", "ui/jquery.ui.min.js", "ui/jquery.ui.css"})
    ASSERT_TRUE(QFile::copy(zvtest::DataDir() + "/templates/scripts/jquery/" + s, jq + s)) << s;
  QUrl shown;
  // Catches the address so that the test can load the page in its own view. An address that was
  // never set fails the isLocalFile check.
  f.Seams().LoadPreview = [&](const QUrl& u) {
    shown = u;
  };
  Run("items_sort_start");
  ASSERT_TRUE(shown.isLocalFile());
  ASSERT_TRUE(zvtest::LoadPage(*FView, shown));
  // sortable belongs to jQuery UI, so this proves that both copied scripts run, not just the core.
  EXPECT_EQ(RunScript(*FView->page(), "typeof jQuery.fn.sortable+','+$('#items li').length"), "function,3");
  FGot.clear();
  RunScript(*FView->page(), "$('#items li').eq(1).find('a.m-btn').click();$('#btnsave').click();'ok'");
  ASSERT_TRUE(WaitFor([&] { return !FGot.isEmpty(); }));
  // The second item's button takes it off the list, so items A, B, C are sent as A/C.
  EXPECT_EQ(FGot.first(), "items_sort_save(" + Ref(t->XMLData()) + "):" + Ref(items[0]) + "/" + Ref(items[2]));
  // The comparison is by element, so the remaining items are the same XML nodes and not copies.
  EXPECT_EQ(t->Item_GetAllItems(), (TXMLTags{items[0], items[2]}));
}

} // namespace

} // namespace test_PreviewMenusBrowser
