// The multi-picture viewer of a paragraph in the embedded browser: the page runs the viewer
// script without errors and a thumbnail click shows its picture.
#include "../render/paragraphs/zvParagraphTestSupport.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include "sDVFiles.h"
#include "uzvChromiumView.h"
#include "uzvMediaLib.h"
#include "uzvPageGen.h"
#include "uzvParagraph.h"
#include "uzvPictureMarkup.h"

namespace test_PictureViewerInBrowser {

using zvtest::ParagraphTest;
using zvtest::WaitFor;

namespace {

// Builds a paragraph with three pictures in viewer mode, runs it with jQuery and the viewer script
// in the browser, and asks the page which large picture is visible before and after a click. The
// media library must be registered before pictures can be added, so the fixture installs the real
// one. Answers and script errors come back as AppMessage signals in one ordered list.
class PictureViewerBrowserTest : public ParagraphTest {
protected:
  void InstallMediaLib() override { RegisterMediaLib(); }
};

} // namespace

TEST_F(PictureViewerBrowserTest, ThumbnailClickShowsItsPicture) {
  RegisterParagraphObjectRenderers();
  EditPass("preview", false);
  TZvTopic* topic = Topic("Parags01");
  TXMLTag* bv = Para("BvPar001");
  const QColor colors[] = {Qt::red, Qt::green, Qt::blue};
  for (int i = 0; i < 3; ++i) {
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(colors[i]);
    const QString file = PathOf(QString("p%1.png").arg(i));
    ASSERT_TRUE(image.save(file));
    const QString uid = SiteMediaLib(*FSite)->AddMedia(file, {}, {}, {}, {}, 0);
    ASSERT_FALSE(uid.isEmpty());
    topic->BrickVal_AddPicMUID(bv, uid);
  }
  // The mode has to be set before GenerateBrick, which reads it to choose the markup; the check
  // for mpv_pics below confirms that the viewer's markup was chosen.
  bv->WriteString("picture.multi_mode", "mpv");
  const QString body = GenerateBrick(*topic, bv, false);
  ASSERT_TRUE(body.contains("\"mpv_pics")) << body.toStdString();
  const QString jquery = zvtest::DataDir() + "/templates/scripts/jquery/jquery.min.js";
  ASSERT_TRUE(QFileInfo::exists(jquery));
  // The error handler comes before the other scripts so that it also catches their failures. The
  // ready message follows the start-up code in the same function, so an exception there keeps it
  // from being sent.
  const QString page =
      "<!doctype html><html><head><meta charset=\"utf-8\">"
      "<style>.mpv_pics{list-style:none}.mpv_thb li{display:inline-block}</style>"
      "<script>function appmsg(m){prompt('x',m===''?' ':m);}"
      "window.onerror=function(msg){appmsg('error:'+msg);};</script>"
      "<script src=\"" + QUrl::fromLocalFile(jquery).toString() + "\"></script>"
      "<script>" + GetMultiPictureViewerScript() + "</script>"
      "<script>$(document).ready(function(){" + FSite->FGP_DocReadyJs() + "appmsg('ready');});</script>"
      "</head><body>" + body + "</body></html>";
  QDir().mkpath(FSite->DirOutputPreview());
  const QString file = FSite->DirOutputPreview() + "viewer.html";
  ASSERT_TRUE(SaveTextFileUTF8(file, page, false));

  TZvChromiumView view;
  view.resize(800, 600);
  view.show();
  QStringList commands;
  QObject::connect(&view, &TZvChromiumView::AppMessage, [&](const QString& c) { commands << c; });
  view.load(QUrl::fromLocalFile(file));
  ASSERT_TRUE(WaitFor([&] { return commands.contains("ready"); })) << commands.join("|").toStdString();
  // Collects the zero-based positions of the visible list items, so a viewer showing just its
  // first picture gives "shown:0".
  const QString visible = "var v=[];$('#BvPar001 ul.mpv_pics > li').each(function(i){if($(this).is(':visible'))v.push(i);});";
  view.page()->runJavaScript(visible + "appmsg('shown:'+v.join(','));");
  ASSERT_TRUE(WaitFor([&] { return commands.size() >= 2; })) << commands.join("|").toStdString();
  // eq(2) is the third thumbnail. Click and query run in one script, so the picture must have
  // changed by the time the click handler returns.
  view.page()->runJavaScript("$('#BvPar001 img.mpv_thbimg').eq(2).click();" + visible + "appmsg('shown:'+v.join(','));");
  ASSERT_TRUE(WaitFor([&] { return commands.size() >= 3; })) << commands.join("|").toStdString();
  // Comparing the whole list also fails the test if an error message arrived between the expected
  // ones.
  EXPECT_EQ(commands, (QStringList{"ready", "shown:0", "shown:2"}));
}

} // namespace test_PictureViewerInBrowser
