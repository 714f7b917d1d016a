// The frame tests' fixture: the render site with an output folder for the pass and a theme
// whose skeleton, slider settings, share box and slider the test sets.
#pragma once

#include "../page/zvPageTestSupport.h"

#include "uzvFrameWidgets.h"
#include "uzvLangSelector.h"
#include "uzvPageFrame.h"
#include "uzvTheme.h"

namespace zvtest {

class TestFrameTheme : public IZvFrameTheme {
public:
  QString Skeleton = QStringLiteral("<div id=\"site\"><!--topic--></div>");
  bool TitleFullPage = false;
  bool Flat = false;
  QString ZoomEffect = QStringLiteral("zoom-out");
  QString Transition;
  int Interval = 5000;
  QString PswCss = QStringLiteral(".pswp{}");
  int CheckBSFilesCalls = 0;
  // What the slider was asked for: "uid|home|pseudo|homeUid".
  QString SliderAsked;
  TZvShareLinks ShareLinks;

  QString GenerateHTML(bool) override { return Skeleton; }
  bool GetTopicTitleFullPage() const override { return TitleFullPage; }
  QString GetMegaMenuIntroWidth() const override { return QStringLiteral("350px"); }
  bool GetSidebarRight() const override { return true; }
  int GetSidebarWidth() const override { return 3; }
  void CheckBSFiles() override { ++CheckBSFilesCalls; }
  bool GetUseFlatBootstrap() const override { return Flat; }
  // The subset goes straight after "fonts", so a test can read back which one was asked for: "x"
  // gives href="fontsx".
  QString GetWebFontLinks(const QString& subset) const override {
    return QStringLiteral("<link href=\"fonts") + subset + QStringLiteral("\">");
  }
  QString GetSliderZoomEffect() const override { return ZoomEffect; }
  QString GetSliderTransition() const override { return Transition; }
  int GetSliderInterval() const override { return Interval; }
  QString GetPhotoSwipeCss() const override { return PswCss; }
  QString GetSharedLinksHtml(const QString& mode, const TZvShareLinks& links) override {
    ShareLinks = links;
    return QStringLiteral("<div id=\"sharebox\">") + mode + QStringLiteral("</div>");
  }
  QString GetPageCarouselHtml(const QString&, QString& script, const QString& pageUid, bool isHome, bool isPseudo,
                              const QString& homeUid) override {
    // The two flags print as 1 or 0. Page "P1" that is home and no pseudo-page gives "P1|1|0|P1"
    // when homeUid is "P1" too.
    SliderAsked = QStringLiteral("%1|%2|%3|%4").arg(pageUid).arg(isHome).arg(isPseudo).arg(homeUid);
    script = QStringLiteral("startSlider();");
    return QStringLiteral("<div id=\"main-carousel\"></div>");
  }
};

class FrameTest : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    // File names are appended to this path directly, so it has to end in a slash.
    FSite->FDirOutput = PathOf("output") + "/";
    QDir().mkpath(FSite->FDirOutput);
    ResetLangFlagsPass();
  }
  void TearDown() override {
    // The hooks outlive the fixture object, so they are emptied here or the next test would run
    // with them.
    FrameHooks() = {};
    ResetLangFlagsPass();
    RenderTest::TearDown();
  }

  std::unique_ptr<TZvPageContext> Context(const TZvTopicRef& ref) {
    auto ctx = std::make_unique<TZvPageContext>(*FSite, ref);
    // The context borrows the fixture's cache. Contexts made in one test share it, and none may be
    // used after the fixture is gone.
    ctx->Cache = &FCache;
    return ctx;
  }
  // The frame of a page of the site.
  QString Frame(const TZvTopicRef& ref, const QString& title = {}, const QString& description = {},
                const QString& headExtra = {}) {
    auto ctx = Context(ref);
    return BuildBSFrame(*ctx, title, description, headExtra, &FTheme);
  }
  QString Frame(const char* uid) { return Frame(TZvTopicRef::Of(Topic(QString::fromLatin1(uid)))); }
  // The head of a frame.
  static QString Head(const QString& frame) { return frame.left(frame.indexOf("</head>")); }

  TestFrameTheme FTheme;
  TZvPassCache FCache;
};

} // namespace zvtest
