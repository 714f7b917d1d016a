#include "uzvPreviewRequests.h"

#include <QtCore/QDir>

#include "../render/zvRenderMediaTestSupport.h"
#include "uzvFolders.h"
#include "uzvTheme.h"

namespace test_uzvPreviewRequests {

namespace {

using TAction = TZvPreviewRequest::TAction;
using G = TZvPreviewGenerate;

class PreviewRequests : public zvtest::RenderMediaTest {
protected:
  void SetUp() override {
    RegisterSiteTheme();
    RenderMediaTest::SetUp();
    Pass(QStringLiteral("design"));
    FDesign = QUrl::fromLocalFile(FSite->DirOutputDesign()).toString();
    FHosts = TZvPreviewHosts::FromSettings();
  }
  void TearDown() override {
    RenderMediaTest::TearDown();
    SetSiteThemeFactory({});
  }
  // The address with "{d}" for the design folder's address, "{pic}" and "{doc}" for the
  // uids of a picture and of a document of the library.
  QUrl Address(QString text) const {
    text.replace(QStringLiteral("{d}"), FDesign).replace(QStringLiteral("{pic}"), FPic).replace(QStringLiteral("{doc}"), FDoc);
    return QUrl(text);
  }
  TZvPreviewRequest Decide(const QString& text) const { return DecidePreviewRequest(Address(text), FSite.get(), FHosts); }

  QString FDesign, FPic, FDoc;
  TZvPreviewHosts FHosts;
};

TEST_F(PreviewRequests, EachAddressGetsItsDecision) {
  FPic = AddPicture(QStringLiteral("sea.jpg"), 80, 60);
  const QString pdf = WriteFile(QStringLiteral("in/terms.pdf"), "%PDF-1.4\n%%EOF\n");
  FDoc = FLib->AddMedia(pdf, QString(), QString(), QString(), QString(), 0);
  ASSERT_FALSE(FDoc.isEmpty());
  const QString scripts = QUrl::fromLocalFile(ScriptsDir() + QStringLiteral("_design/themeedit.js")).toString();
  const QString picFile = QUrl::fromLocalFile(FLib->GetMediaFullPath(FPic, 1600, false, false)).toString();
  const QString docFile = QUrl::fromLocalFile(FLib->GetMediaFullPath(FDoc, 1600, false, false)).toString();
  ASSERT_NE(picFile, docFile);
  for (const char* file : {"_iserv/blog/there.php", "_zvsc/there.js"}) {
    const QString path = FSite->DirOutputDesign() + QString::fromLatin1(file);
    QDir().mkpath(QFileInfo(path).absolutePath());
    zvtest::WriteBytes(path, "x");
  }

  struct Case {
    const char* address;
    TAction action;
    QString url; // the new address, "" for none
    G generate;
    const char* header; // the header set, "" for none
  };
  const QString album = QStringLiteral("{d}_design=en=Album001=20000000000000000000000000000002=.html");
  const Case cases[] = {
      // Outside servers: the font proxy is off, videos get a referrer, map tiles an agent.
      {"https://fonts.googleapis.com/css?family=Roboto", TAction::Continue, "", G::None, ""},
      {"https://www.youtube.com/embed/abc", TAction::Continue, "", G::None, "Referer"},
      {"https://www.youtube-nocookie.com/embed/abc", TAction::Continue, "", G::None, "Referer"},
      {"https://r1.googlevideo.com/videoplayback", TAction::Continue, "", G::None, "Referer"},
      {"https://tile.openstreetmap.org/3/4/2.png", TAction::Continue, "", G::None, "User-Agent"},
      {"https://example.com/lib.js", TAction::Continue, "", G::None, ""},
      // The design scripts come from the program, never from outside their folder.
      {"{d}_scripts/_design/themeedit.js", TAction::Redirect, scripts, G::None, ""},
      {"{d}_scripts/_design/../x", TAction::Block, "", G::None, ""},
      {"{d}_scripts/_design/img/../../../templates.ini", TAction::Block, "", G::None, ""},
      {"{d}_scripts/_design/", TAction::Block, "", G::None, ""},
      // Service files and shop scripts: written when missing, never for the data below.
      {"{d}_iserv/x/data/y", TAction::Continue, "", G::None, ""},
      {"{d}_iserv/blog/blog.php?a=1", TAction::Continue, "", G::ServiceFiles, ""},
      {"{d}_iserv/blog/there.php", TAction::Continue, "", G::None, ""},
      {"{d}_iserv/../../site14.xml", TAction::Continue, "", G::None, ""},
      {"{d}_zvsc/cart.js", TAction::Continue, "", G::CartFiles, ""},
      {"{d}_zvsc/there.js", TAction::Continue, "", G::None, ""},
      // Media: pictures and favicons from the library, other files refused.
      {"{d}MEDIA_UID_{pic}", TAction::Redirect, picFile, G::None, ""},
      {"{d}MEDIA_UID_{doc}.ico", TAction::Redirect, docFile, G::None, ""},
      {"{d}MEDIA_UID_{doc}", TAction::Block, "", G::None, ""},
      {"{d}MEDIA_UID_nosuchmedium", TAction::Block, "", G::None, ""},
      // Links to topics: an album's anchor names its item, a page keeps its anchor.
      {"{d}TOPIC_UID_Album001#20000000000000000000000000000002", TAction::LoadInstead, album, G::None, ""},
      {"{d}TOPIC_UID_About001#team", TAction::LoadInstead,
       "{d}_design=en=About001=10000000000000000000000000000003=.html#team", G::None, ""},
      {"{d}TOPIC_UID_About001?x=1#team", TAction::LoadInstead,
       "{d}_design=en=About001=10000000000000000000000000000003=.html", G::None, ""},
      {"{d}TOPIC_UID_PFN_TOPIC_TOS#x", TAction::LoadInstead, "{d}_design=en=tos=noitem=.html", G::None, ""},
      {"{d}TOPIC_UID_Gone0001#x", TAction::Continue, "", G::None, ""},
      // Design pages are written first.
      {"{d}_design=en=About001=10000000000000000000000000000003=.html", TAction::Continue, "", G::Page, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    const TZvPreviewRequest r = Decide(QString::fromUtf8(c.address));
    EXPECT_EQ(r.Action, c.action);
    EXPECT_EQ(r.Url, c.url.isEmpty() ? QUrl() : Address(c.url));
    EXPECT_EQ(r.Generate, c.generate);
    EXPECT_EQ(r.Headers.isEmpty() ? QByteArray() : r.Headers.first().first, QByteArray(c.header));
  }
}

TEST_F(PreviewRequests, HeadersFontProxyAndWhatARequestCarries) {
  EXPECT_EQ(Decide(QStringLiteral("https://www.youtube.com/embed/a")).Headers.first().second, "http://localhost/");
  EXPECT_EQ(Decide(QStringLiteral("https://tile.openstreetmap.org/1/2/3.png")).Headers.first().second,
            "Zarvo/14 (+https://www.zarvo.com/)");

  // Switched on, the font sheet comes through the proxy (first occurrence only).
  FHosts.FontProxy = true;
  FHosts.FontProxyHost = QStringLiteral("proxy.test");
  const TZvPreviewRequest fonts = Decide(QStringLiteral("https://fonts.googleapis.com/css?family=A|fonts.googleapis.com/css?family"));
  EXPECT_EQ(fonts.Action, TAction::Redirect);
  EXPECT_EQ(fonts.Url, QUrl(QStringLiteral("https://proxy.test/download/ggfontv9.php?family=A|fonts.googleapis.com/css?family")));

  // A served page names its design address; a followed topic link drops the selection,
  // the terms link does not.
  EXPECT_EQ(Decide(QStringLiteral("{d}_design=de=Album001=2=.html#top")).DesignUrl, QStringLiteral("_design=de=Album001=2=.html"));
  EXPECT_TRUE(Decide(QStringLiteral("{d}TOPIC_UID_About001")).ClearBrickSelected);
  EXPECT_FALSE(Decide(QStringLiteral("{d}TOPIC_UID_PFN_TOPIC_TOS")).ClearBrickSelected);

  // A refused medium says which file, in the debug trace only.
  const TZvPreviewRequest refused = Decide(QStringLiteral("{d}MEDIA_UID_x.pdf"));
  EXPECT_EQ(refused.Trace, QStringLiteral("Download of file \"x.pdf\" is not possible in preview mode"));
  // A design script outside its folder is logged.
  EXPECT_THAT(Decide(QStringLiteral("{d}_scripts/_design/../x")).Log.toStdString(), testing::HasSubstr("refused"));
}

TEST_F(PreviewRequests, WithoutASiteOnlyOutsideRulesAndScriptsApply) {
  struct Case {
    const char* address;
    TAction action;
  };
  const Case cases[] = {
      {"{d}_frame/style.css", TAction::Continue},
      {"{d}_iserv/blog/blog.php", TAction::Continue},
      {"{d}MEDIA_UID_abc", TAction::Continue},
      {"{d}TOPIC_UID_About001", TAction::Continue},
      {"{d}_design=en=About001=noitem=.html", TAction::Continue},
      {"{d}_scripts/_design/themeedit.js", TAction::Redirect},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    const TZvPreviewRequest r = DecidePreviewRequest(Address(QString::fromUtf8(c.address)), nullptr, FHosts);
    EXPECT_EQ(r.Action, c.action);
    EXPECT_EQ(r.Generate, G::None);
  }
}

TEST_F(PreviewRequests, TheStyleSheetIsWrittenOnlyAfterTheThemeChanged) {
  auto* theme = dynamic_cast<TZvTheme*>(FSite->NewTheme());
  ASSERT_TRUE(theme && theme->IsOpen());
  const QString sheet = theme->GetDirOutput() + QStringLiteral("style.css");
  QDir().mkpath(theme->GetDirOutput());
  zvtest::WriteBytes(sheet, "body{}");
  EXPECT_EQ(Decide(QStringLiteral("{d}_frame/style.css")).Generate, G::None);
  EXPECT_EQ(Decide(QStringLiteral("{d}_frame/style-rtl.css")).Generate, G::None);
  theme->SetModified(true);
  EXPECT_EQ(Decide(QStringLiteral("{d}_frame/style.css")).Generate, G::StyleSheet);
  EXPECT_EQ(Decide(QStringLiteral("{d}_frame/style-rtl.css?v=2")).Generate, G::StyleSheet);
}

} // namespace

} // namespace test_uzvPreviewRequests
