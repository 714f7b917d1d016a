// A design page in the embedded browser: a paragraph toolbar made by the renderer is clicked
// and its command reaches the program, naming the paragraph by a number the site resolves.
#include "../render/zvRenderTestSupport.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>

#include "sDVFiles.h"
#include "uzvChromiumView.h"
#include "uzvDesignMarkup.h"

namespace test_DesignToolbarInBrowser {

using zvtest::RenderTest;

using zvtest::WaitFor;

namespace {

class DesignToolbarBrowserTest : public RenderTest {};

} // namespace

TEST_F(DesignToolbarBrowserTest, ClickedToolbarButtonsSendTheirCommands) {
  Pass("design");
  TopicEditingActive = true;
  TXMLTag* para = Topic("About001")->Item_GetFirstBrickVal(Topic("About001")->Item_GetEnabledItems().first());
  const QString toolbar = GetDesignToolbar(*FSite, "para", "p1", para);
  const QString page = "<!doctype html><html><head><meta charset=\"utf-8\">"
                       "<script>function appmsg(m){prompt('x',m===''?' ':m);}</script></head><body>"
                       "<div id=\"p1\" class=\"lve-selectable lve-editable\" data-pbv=\"" +
                       BrickRef(*FSite, para) + "\">" + toolbar + "<h2>Team</h2></div></body></html>";
  const QString file = FSite->DirOutputDesign() + GetPageFN(*FSite, TZvTopicRef::Of(Topic("About001")), TZvItemRef::None());
  QDir().mkpath(FSite->DirOutputDesign());
  ASSERT_TRUE(SaveTextFileUTF8(file, page, false));

  TZvChromiumView view;
  view.resize(800, 600);
  view.show();
  QStringList commands;
  QObject::connect(&view, &TZvChromiumView::AppMessage, [&](const QString& c) { commands << c; });
  bool loaded = false;
  QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
  view.load(QUrl::fromLocalFile(file));
  ASSERT_TRUE(WaitFor([&] { return loaded; }));

  // Add a paragraph, then delete it: the first and the eighth button.
  view.page()->runJavaScript("document.querySelectorAll('#p1 .lve-toolbar-btn')[0].click();"
                             "document.querySelectorAll('#p1 .lve-toolbar-btn')[7].click();");
  ASSERT_TRUE(WaitFor([&] { return commands.size() == 2; })) << commands.join("|").toStdString();
  const QString n = BrickRef(*FSite, para);
  EXPECT_EQ(commands, (QStringList{"brick_add(" + n + ")", "brick_del(" + n + ")"}));
  const QString sent = commands.first().section('(', 1).chopped(1);
  EXPECT_EQ(ResolveBrickRef(*FSite, sent), para);
}

} // namespace test_DesignToolbarInBrowser
