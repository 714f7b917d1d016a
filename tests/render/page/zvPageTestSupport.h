// The page tests' fixture: the render site, with a theme whose skeleton and settings the
// test sets.
#pragma once

#include "../zvRenderTestSupport.h"
#include "uzvPageContext.h"

namespace zvtest {

class TestPageTheme : public IZvPageTheme {
public:
  QString Skeleton;
  bool TitleFullPage = false;
  QString IntroWidth = QStringLiteral("350px");
  bool SidebarRight = true;
  int SidebarWidth = 3;
  // Answers as the site's own theme, whose skeletons a build's pass shares between pages.
  bool SiteTheme = false;
  QString GenerateHTML(bool bRTL) override { return bRTL ? QStringLiteral("rtl:") + Skeleton : Skeleton; }
  bool GetTopicTitleFullPage() const override { return TitleFullPage; }
  QString GetMegaMenuIntroWidth() const override { return IntroWidth; }
  bool GetSidebarRight() const override { return SidebarRight; }
  int GetSidebarWidth() const override { return SidebarWidth; }
  bool IsSiteTheme() const override { return SiteTheme; }
};

class PageTest : public RenderTest {
protected:
  // A context for a page of the site with the test theme.
  std::unique_ptr<TZvPageContext> Context(const TZvTopicRef& ref, TZvPassCache* cache = nullptr) {
    auto ctx = std::make_unique<TZvPageContext>(*FSite, ref);
    ctx->Theme = &FTheme;
    ctx->Cache = cache;
    return ctx;
  }
  std::unique_ptr<TZvPageContext> Context(const char* uid, TZvPassCache* cache = nullptr) {
    return Context(TZvTopicRef::Of(Topic(QString::fromLatin1(uid))), cache);
  }
  // The first brick value of a topic's first item with that uid.
  TXMLTag* BrickVal(const char* topicUid, const char* bvUid) {
    TZvTopic* t = Topic(QString::fromLatin1(topicUid));
    for (TXMLTag* item : t->Item_GetAllItems())
      for (TXMLTag* bv : t->Item_GetBrickVals(item, -1))
        if (bv->GetAttr(QStringLiteral("uid")) == QLatin1String(bvUid)) return bv;
    return nullptr;
  }

  TestPageTheme FTheme;
};

} // namespace zvtest
