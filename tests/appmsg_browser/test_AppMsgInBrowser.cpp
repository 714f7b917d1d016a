// A design page made by the merge, loaded from its file in the editor's browser: clicks and
// edits reach the host as commands, a frame inside the page commands nothing, commands for
// elements that no longer exist and non-web addresses are dropped; and a published page's
// protected mail link opens the right address.
#include "../render/merge/zvMergeTestSupport.h"

#include <QtCore/QUrl>
#include <QtWebEngineWidgets/QWebEngineView>

#include "uzvChromiumView.h"
#include "uzvDesignMarkup.h"
#include "uzvMergeFinish.h"
#include "uzvRenderState.h"
#include "zvBrowserSupport.h"

namespace test_AppMsgInBrowser {

using zvtest::RunScript;
using zvtest::TConsolePage;
using zvtest::WaitFor;

namespace {

class AppMsgBrowserTest : public zvtest::MergeTest {
protected:
  void TearDown() override {
    HeadlessAppServices().SetCurrentSite(nullptr);
    ResetEditorFlags();
    MergeTest::TearDown();
  }
  // Writes the page through the whole finishing stage, with jQuery included.
  QString WritePage(const QString& body) {
    auto state = State(Frame(body));
    state->AddScriptInclude(QUrl::fromLocalFile(zvtest::DataDir() + "/templates/scripts/jquery/jquery.min.js").toString());
    MergeFinish(*state);
    EXPECT_FALSE(state->WriteFailed);
    return FContext->PageFileName;
  }
  // Some paragraph of the site.
  TXMLTag* AnyBrick() {
    TZvTopic* t = Topic("About001");
    return t->Item_GetFirstBrickVal(t->Item_GetEnabledItems().first());
  }
};

TEST_F(AppMsgBrowserTest, DesignPageCommandsReachTheEditor) {
  Pass("design");
  TopicEditingActive = true;
  EditorFlags().CKEditMode = false; // the rich-text editor's library is not loaded here
  HeadlessAppServices().SetCurrentSite(FSite.get());
  TXMLTag* brick = AnyBrick();
  ASSERT_NE(brick, nullptr);
  const QString ref = BrickRef(*FSite, brick);
  const QString file = WritePage(
      "<div id=\"p1\" class=\"lve-editable lve-selectable\" data-pbv=\"" + ref + "\">Para</div>"
      "<div id=\"dead\" class=\"lve-editable lve-selectable\" data-pbv=\"17\">Gone</div>"
      "<div id=\"ed\" contenteditable=\"false\" data-xmltagref=\"" + ref + "\" data-xmltagname=\"text\">Old</div>"
      "<iframe srcdoc=\"&lt;script&gt;prompt('x','new_topic');parent.document.title='frame-ran';&lt;/script&gt;\"></iframe>");

  TZvChromiumView view;
  view.resize(800, 600);
  view.show();
  QStringList raw, passed;
  QObject::connect(&view, &TZvChromiumView::AppMessage, [&](const QString& c) { raw << c; });
  QObject::connect(view.Commands(), &TZvDesignCommands::Command, [&](const TZvAppMsg& m) {
    passed << m.Name + "|" + m.Argument + "|" + m.Payload;
  });
  view.load(QUrl::fromLocalFile(file));
  ASSERT_TRUE(WaitFor([&] { return raw.contains("load_complete"); })) << raw.join("\n").toStdString();
  ASSERT_TRUE(WaitFor([&] { return view.title() == "frame-ran"; }));

  EXPECT_TRUE(zvtest::ReadBytes(file).contains("select_brick:")) << zvtest::ReadBytes(file).right(3000).toStdString();
  EXPECT_EQ(RunScript(*view.page(), "typeof appmsg+','+$('#p1').length+','+(typeof jQuery)"), "function,1,function");
  RunScript(*view.page(), "$('#p1').click();$('#dead').click();"
                          "var e=document.getElementById('ed');e.innerHTML='New <b>text</b>';"
                          "e.dispatchEvent(new Event('input',{bubbles:true}));'ok'");
  const QString change = "contenteditable_change(" + ref + ",text):New <b>text</b>";
  ASSERT_TRUE(WaitFor([&] { return raw.contains(change); }))
      << raw.join("\n").toStdString() << "\n"
      << HeadlessAppServices().LogLines().join("\n").toStdString();
  EXPECT_TRUE(raw.contains("select_brick:" + ref));
  EXPECT_TRUE(raw.contains("select_brick:17"));
  // The frame's command never arrived; the dead reference went no further than the host.
  EXPECT_FALSE(raw.contains("new_topic"));
  EXPECT_EQ(passed, (QStringList{"load_complete||", "select_brick|" + ref + "|", "contenteditable_change|" + ref + ",text|New <b>text</b>"}));
}

TEST_F(AppMsgBrowserTest, OnlyWebAddressesArePassedOn) {
  TZvDesignCommands commands;
  QStringList opened;
  QObject::connect(&commands, &TZvDesignCommands::Command, [&](const TZvAppMsg& m) { opened << m.Value; });
  EXPECT_TRUE(commands.Handle("open_url=https://www.example.com/a?b=1"));
  EXPECT_TRUE(commands.Handle("open_url=HTTP://example.org/"));
  for (const char* bad : {"open_url=file:///etc/passwd", "open_url=javascript:alert(1)", "open_url=", "open_url=ftp://x.org/",
                          "open_url=/home/user"})
    EXPECT_FALSE(commands.Handle(bad)) << bad;
  EXPECT_EQ(opened, (QStringList{"https://www.example.com/a?b=1", "HTTP://example.org/"}));
  // The command forms.
  TZvAppMsg m = ParseAppMsg("brick_width(12)=6");
  EXPECT_TRUE(m.Call);
  EXPECT_EQ(m.Name + "|" + m.Argument + "|" + m.Value, "brick_width|12|6");
  m = ParseAppMsg("ckeditorcmd:followlink=TOPIC_UID_abcd1234");
  EXPECT_TRUE(m.Immediate);
  EXPECT_EQ(m.Name + "|" + m.Value, "followlink|TOPIC_UID_abcd1234");
  m = ParseAppMsg("items_add:42.10,20");
  EXPECT_EQ(m.Args(), (QStringList{"42", "10", "20"}));
  EXPECT_TRUE(ParseAppMsg(" ").IsEmpty());
  EXPECT_FALSE(commands.Handle(" "));
}

TEST_F(AppMsgBrowserTest, ProtectedMailLinkOpensTheRightAddress) {
  Pass("publish");
  FSite->SetEncryptEmails(true);
  const QString file = WritePage("<a id=\"m\" href=\"mailto:Jane.Doe@example.org\">Write</a>");
  ASSERT_FALSE(zvtest::ReadBytes(file).contains("href=\"mailto:"));
  QWebEngineView view;
  auto* page = new TConsolePage(&view);
  view.setPage(page);
  bool loaded = false;
  QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
  view.load(QUrl::fromLocalFile(file));
  ASSERT_TRUE(WaitFor([&] { return loaded; }));
  // The click handler restores the address before the browser follows the link (held back here).
  EXPECT_EQ(RunScript(*page, "document.addEventListener('click',function(e){e.preventDefault();});"
                             "document.getElementById('m').click();document.getElementById('m').getAttribute('href')"),
            "mailto:Jane.Doe@example.org");
  EXPECT_TRUE(page->Errors.isEmpty()) << page->Errors.join("\n").toStdString();
}

} // namespace

} // namespace test_AppMsgInBrowser
