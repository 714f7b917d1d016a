// A design page with a map in the embedded browser: the staged Leaflet draws the map and its
// marker from the renderer's script without console errors, and the popup shows a hostile
// title and text as they read. Tiles come from a data address (the test stays offline).
#include "../render/objects/zvObjectTestSupport.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>

#include "sDVFiles.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "uzvChromiumView.h"
#include "uzvMapObject.h"

namespace test_MapInBrowser {

using zvtest::ObjectTest;
using zvtest::WaitFor;

class MapBrowserTest : public ObjectTest {};

// Copies a staged folder with its sub-folders.
void CopyTree(const QString& from, const QString& to) {
  // QFile::copy makes no folders, so the target has to exist before the first file goes in. It
  // also refuses to overwrite, so a file already at the target stays as it is.
  QDir().mkpath(to);
  for (const QFileInfo& fi : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (fi.isDir()) CopyTree(fi.filePath(), to + '/' + fi.fileName());
    else QFile::copy(fi.filePath(), to + '/' + fi.fileName());
  }
}

TEST_F(MapBrowserTest, MapPageStartsWithoutConsoleErrors) {
  const QString design = FSite->DirOutputDesign();
  CopyTree(zvtest::DataDir() + "/templates/scripts/leaflet", design + "_scripts/leaflet");
  ASSERT_TRUE(QFile::exists(design + "_scripts/leaflet/leaflet.js"));
  // The tile address keeps its z, x and y placeholders behind the "#", so the numbers Leaflet
  // fills in land in the fragment and leave the image data untouched.
  SettingsIni().WriteString("Leaflet", "ApiUrlStreet",
                            "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8/5+hHgAHggJ/"
                            "PchI7wAAAABJRU5ErkJggg==#{z}/{x}/{y}");

  EditPass("design", true);
  TXMLTag* bv = NewPara();
  bv->FindTag("gmap", true)->SetAttr("used", "yes");
  // Written raw into the page, the quote would end a script string, the closing tag would end the
  // script element, and the last backslash would swallow the character after it.
  const QString title = "Caf\u00e9 \"Chez Lu\" </script> \\";
  Leaflet_SetLatLong(bv, "48.8587022,2.2945537");
  // The title is escaped here, while the text below is handed over with its entities already
  // written; the popup has to show both decoded.
  Leaflet_SetTitle(bv, HtmlEscapeLines(title, "\r\n"));
  Leaflet_SetText(bv, "Open 'daily'\r\n&lt;b&gt;not bold&lt;/b&gt;");
  QString objW;
  const QString map = BrickVal_GenerateGMap(*Topic("Parags01"), bv, objW);

  // The ready scripts and the questions share one handler, in that order, so the map and its popup
  // exist before they are counted and read. The map message goes first, which fixes the indexes
  // used below.
  const QString page =
      "<!doctype html><html><head><meta charset=\"utf-8\">"
      "<link rel=\"stylesheet\" href=\"_scripts/leaflet/leaflet.css\">"
      "<script src=\"_scripts/leaflet/leaflet.js\"></script>"
      "<script>function appmsg(m){prompt('x',m===''?' ':m);}</script></head><body>" +
      map +
      "<script>document.addEventListener('DOMContentLoaded',function(){" + FSite->FGP_DocReadyJs() +
      "var p=document.querySelector('.leaflet-popup-content');"
      "appmsg('map:'+document.querySelectorAll('.lfmap.leaflet-container').length+':'+"
      "document.querySelectorAll('.leaflet-marker-icon').length);"
      "appmsg('popup:'+(p?p.innerText:'none'));});</script></body></html>";
  ASSERT_TRUE(SaveTextFileUTF8(design + "map.html", page, false));

  TZvChromiumView view;
  view.resize(800, 600);
  view.show();
  QStringList commands;
  // Connected before the load starts, so neither message can be missed.
  QObject::connect(&view, &TZvChromiumView::AppMessage, [&](const QString& c) { commands << c; });
  view.load(QUrl::fromLocalFile(design + "map.html"));
  ASSERT_TRUE(WaitFor([&] { return commands.size() >= 2; })) << commands.join("|").toStdString();
  // Let late errors (tiles, icons) arrive.
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 1000) QApplication::processEvents();

  EXPECT_EQ(commands[0], "map:1:1");
  // The CRLF of the text reads back as one line break, and the escaped tags appear as characters
  // instead of bold type.
  EXPECT_EQ(commands[1], "popup:" + title + "\nOpen 'daily'\n<b>not bold</b>");
  QStringList errors;
  for (const QString& line : HeadlessAppServices().LogLines())
    if (line.startsWith("[JS]")) errors << line;
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

} // namespace test_MapInBrowser
