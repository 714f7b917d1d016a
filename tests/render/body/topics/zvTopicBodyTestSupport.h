// The render site with the merge step and the head extras replaced by stubs that record what
// the page bodies hand them, and contexts filled as the page generator fills them.
#pragma once

#include "uzvBodyHooks.h"
#include "uzvPageContext.h"
#include "zvRenderMediaTestSupport.h"

namespace zvtest {

struct TMergeCall {
  int Count = 0;
  QString FileName, Body, ItemTitle, ItemDescription, ExtraHead;
};

class TopicBodyTest : public RenderMediaTest {
protected:
  void SetUp() override {
    RenderMediaTest::SetUp();
    FSavedMerge = BodyHooks().MergeWithFrame;
    FSavedExtras = BodyHooks().HeadExtras;
    BodyHooks().MergeWithFrame = [this](TZvPageContext& c, const QString& body, const QString& title,
                                        const QString& description, const QString& extra) {
      ++FMerge.Count;
      FMerge.FileName = c.PageFileName;
      FMerge.Body = body;
      FMerge.ItemTitle = title;
      FMerge.ItemDescription = description;
      FMerge.ExtraHead = extra;
    };
    BodyHooks().HeadExtras = [](TZvPageContext&, bool withAI) {
      return withAI ? QStringLiteral("<!--extras+ai-->") : QStringLiteral("<!--extras-->");
    };
  }
  void TearDown() override {
    BodyHooks().MergeWithFrame = FSavedMerge;
    BodyHooks().HeadExtras = FSavedExtras;
    PdfExportActive = false;
    RenderMediaTest::TearDown();
  }

  // A context for the topic's page as the generator makes it: an index page number from 1, or
  // an item (none: an index page without number).
  std::unique_ptr<TZvPageContext> Context(const QString& topicUid, int indexPage, TXMLTag* item = nullptr) {
    TZvTopic* topic = Topic(topicUid);
    auto c = std::make_unique<TZvPageContext>(*FSite, TZvTopicRef::Of(topic),
                                              item ? TZvItemRef::Of(item) : TZvItemRef::IndexPage(indexPage));
    c->TopicType = topic->GetType();
    c->EnabledItems = topic->Item_GetEnabledItems();
    c->EnabledItemCount = int(c->EnabledItems.size());
    c->IndexPageNo = item ? -1 : indexPage;
    c->ItemTag = item;
    c->CurrentItemIndex = item ? int(c->EnabledItems.indexOf(item)) : -1;
    FSite->FGP_DocCodeJs().clear();
    FSite->FGP_DocReadyJs().clear();
    FMerge = {};
    return c;
  }
  // Runs a script in node and gives what it prints.
  QString Node(const QString& script) {
    return ToolOutput(QStringLiteral("node"), {QStringLiteral("-e"), script}).trimmed();
  }

  TMergeCall FMerge;

private:
  decltype(TZvBodyHooks::MergeWithFrame) FSavedMerge;
  decltype(TZvBodyHooks::HeadExtras) FSavedExtras;
};

} // namespace zvtest
