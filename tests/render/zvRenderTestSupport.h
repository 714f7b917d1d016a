// The render tests' site: the authored fixture "render" (English with German, a home page
// behind an intro page, pages of the same name, an album and a catalogue with items, a menu
// group and a portal group, an external link, a protected page and a page named ".php"),
// opened in a temporary folder, with the real page names registered.
#pragma once

#include "../model/zvSiteTestSupport.h"
#include "zvTestSupport.h"
#include "uzvPageNames.h"
#include "uzvRenderHooks.h"
#include "uzvRenderState.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

// Readable texts in failure messages.

namespace zvtest {

class RenderTest : public SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    ResetEditorFlags();
    SeedZvRandom(1);
    RegisterRenderHooks();
    FSite = std::make_unique<TZvSite>(CopySite(QStringLiteral("render")) + QStringLiteral("site14.xml"), true);
    // The password is stored enciphered: set it through the topic.
    Topic(QStringLiteral("Secret01"))->SetProtectionMode(QStringLiteral("password"));
    Topic(QStringLiteral("Secret01"))->SetPassword(QStringLiteral("open sesame"));
  }
  void TearDown() override {
    FSite.reset();
    ResetEditorFlags();
    SiteTest::TearDown();
  }

  TZvTopic* Topic(const QString& uid) const { return FSite->GetTopicFromUID(uid); }
  // The item of a topic with that uid.
  TXMLTag* Item(const QString& topicUid, const QString& itemUid) const {
    for (TXMLTag* item : Topic(topicUid)->Item_GetAllItems())
      if (item->GetAttr(QStringLiteral("uid")) == itemUid) return item;
    return nullptr;
  }
  // Starts a pass of the mode in the language, as a build does.
  void Pass(const QString& mode, const QString& lang = QStringLiteral("en")) {
    FSite->SetMode(mode);
    FSite->SetFMLVars(lang, false);
  }

  std::unique_ptr<TZvSite> FSite;
};

} // namespace zvtest
