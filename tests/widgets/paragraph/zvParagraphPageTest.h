// A page topic of a few paragraphs on a site with its theme, the preview view given bound to
// the theme, and the paragraph editor panel editing the topic: the set-up of the panel's
// preview tests, with and without a browser.
#pragma once

#include "fzvFrameBrick.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvRenderHooks.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "zvTopicTestSupport.h"

namespace zvtest {

class ParagraphPageTest : public TopicTest {
protected:
  void SetUp() override {
    TopicTest::SetUp();
    ResetEditorFlags();
    RegisterRenderHooks();
    RegisterSiteTheme();
  }
  void TearDown() override {
    FPanel.reset();
    if (FSite)
      if (auto* theme = dynamic_cast<TZvTheme*>(FSite->NewTheme())) theme->BindView(nullptr);
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    SetSiteThemeFactory({});
    ResetEditorFlags();
    TopicTest::TearDown();
  }

  // Opens a site whose one page holds the paragraphs (whole brickval elements), in design
  // mode, with the view as its theme's preview; the panel is made for the page, unbound.
  void OpenPage(const QStringList& paragraphs, IZvPreviewView* view) {
    FSite = OpenSiteWithTopics(
        QStringLiteral(R"(<topic type="page" uid="Page0001"><general><index>0</index><name>p</name></general>)"
                       R"(<data><items><item uid="it1"><brickvals>%1</brickvals></item></items></data></topic>)")
            .arg(paragraphs.join(QString())));
    AppServices().SetCurrentSite(FSite.get());
    auto* theme = dynamic_cast<TZvTheme*>(FSite->NewTheme());
    ASSERT_NE(theme, nullptr);
    theme->BindView(view);
    FSite->SetMode(QStringLiteral("design"));
    FSite->SetFMLVars(QStringLiteral("en"), false);
    FTopic = FSite->TopicList()->Topic(0);
    FPanel = std::make_unique<TZvFrameBrick>();
    FPanel->Binding().SetTopic(FTopic);
  }
  TXMLTags Paragraphs() const { return FTopic->Item_GetBrickVals(FTopic->Item_GetAllItems().first(), -1); }
  TXMLTag* Para(const QString& uid) const {
    for (TXMLTag* bv : Paragraphs())
      if (bv->GetAttr(QStringLiteral("uid")) == uid) return bv;
    return nullptr;
  }
  TZvFrameBrick& Bind(const QString& uid) {
    FPanel->MapToBrickVal(Para(uid));
    return *FPanel;
  }

  std::unique_ptr<TZvSite> FSite;
  TZvTopic* FTopic = nullptr;
  std::unique_ptr<TZvFrameBrick> FPanel;
};

} // namespace zvtest
