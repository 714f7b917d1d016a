// Paragraphs of a design page in the embedded browser: a rewritten link reports its address
// through the page's link handler, and the badge of a background video shows the program's
// picture from its file address.
#include "../render/paragraphs/zvParagraphTestSupport.h"

#include <QtWidgets/QApplication>

#include "sDVFiles.h"
#include "uzvChromiumView.h"
#include "uzvParagraph.h"

namespace test_ParagraphsInBrowser {

using zvtest::ParagraphTest;
using zvtest::WaitFor;

namespace {

// Writes two generated paragraphs into a page on disk, opens it in the real browser view and reads
// back what the page reports. Page scripts report through appmsg, whose prompt call reaches the
// test as the view's AppMessage signal and lands in the commands list. The file must be written
// before the load, and the load must finish before a script touches the page's elements.
class ParagraphsBrowserTest : public ParagraphTest {};

} // namespace

TEST_F(ParagraphsBrowserTest, LinksAndBackgroundVideoBadgeOnADesignPage) {
  QDir().mkpath(ButtonsDir());
  ASSERT_TRUE(QFile::copy(zvtest::DataDir() + "/templates/buttons/bkvideo.png", ButtonsDir() + "bkvideo.png"));
  EditPass("design", true);
  TZvTopic* topic = Topic("Parags01");
  const QString body = GenerateBrick(*topic, Para("BvPar001"), false) + GenerateBrick(*topic, Para("BvPar009"), false);
  const QString page =
      "<!doctype html><html><head><meta charset=\"utf-8\"><style>" + FSite->FGP_DocCss() +
      "</style><script>function appmsg(m){prompt('x',m===''?' ':m);}"
      "function doOpenLink(id){appmsg('open:'+id+':'+document.getElementById(id).dataset.linkurl);return false;}"
      "function doEditLink(id){return false;}</script></head><body>" +
      body + "</body></html>";
  const QString file = FSite->DirOutputDesign() + "paragraphs.html";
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

  view.page()->runJavaScript(
      "document.getElementById('lnk2-BvPar001').click();"
      "var b=document.querySelector('#BvPar009 .bkvideoinfo');"
      "var u=getComputedStyle(b).backgroundImage.replace(/^url\\(\"?/,'').replace(/\"?\\)$/,'');"
      "var i=new Image();i.onload=function(){appmsg('badge:'+i.naturalWidth);};"
      "i.onerror=function(){appmsg('badge:error '+u);};i.src=u;"
      "b.click();");
  ASSERT_TRUE(WaitFor([&] { return commands.size() == 3; })) << commands.join("|").toStdString();
  // The picture loads asynchronously, so its message can come before or after the others; sorting
  // makes the comparison independent of that order.
  commands.sort();
  EXPECT_EQ(commands, (QStringList{"badge:48", "bkvideo:showinfo", "open:lnk2-BvPar001:https://example.com/"}));
}

} // namespace test_ParagraphsInBrowser
