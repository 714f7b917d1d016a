// The page body tests' fixture: the page tests' site and theme, with topics whose items and
// paragraphs a test lays out, and the current site set for the settings read through it.
#pragma once

#include "../page/zvPageTestSupport.h"

#include "uzvBodyHooks.h"
#include "uzvSiteServices.h"

namespace zvtest {

// Media paths without a catalogue: "_media/img/" + size + "/" + uid.
class SizedPathMediaLib : public TZvPlainSiteMediaLib {
public:
  QString GetMediaRelPath(const QString& uid, int szMin, bool) const override {
    return QStringLiteral("_media/img/") + QString::number(szMin) + u'/' + uid;
  }
};

// How a test paragraph sits on the page.
struct TestPara {
  const char* uid;
  int width = 0;   // 0: none stored (12)
  int offset = 0;  // 0: none stored
  bool tab = false;
  bool panel = false;
  const char* title = nullptr;  // nullptr: the uid
};

class BodyTest : public PageTest {
protected:
  void SetUp() override {
    SetSiteMediaLibFactory(
        [](TZvSite&, const QString&, const QString&) { return std::make_unique<SizedPathMediaLib>(); });
    PageTest::SetUp();
    HeadlessAppServices().SetCurrentSite(FSite.get());
    // The shipped English site messages.
    QFile::copy(DataDir() + QStringLiteral("/locale/LCSiteMessages-en.default.txt"),
                LocaleDir() + QStringLiteral("LCSiteMessages-en.default.txt"));
    FSite->FML_LoadLCFiles();
  }
  void TearDown() override {
    BodyHooks() = TZvBodyHooks{};
    PdfExportActive = false;
    HeadlessAppServices().SetCurrentSite(nullptr);
    PageTest::TearDown();
    SetSiteMediaLibFactory({});
  }

  // Removes every item of the topic.
  static void ClearItems(TZvTopic* topic) {
    TXMLTag* items = topic->XMLData()->FindTag("data.items", true);
    while (!items->Children().isEmpty()) delete items->Children().last();
  }
  // A new item at the end of the topic, with one paragraph titled as the item.
  static TXMLTag* AddItem(TZvTopic* topic, const QString& uid, const QString& title, bool enabled = true) {
    TXMLTag* item = topic->XMLData()->FindTag("data.items", true)->AddChild("item");
    item->SetAttr("uid", uid);
    if (!enabled) item->SetAttr("enabled", "no");
    TXMLTag* bv = item->FindTag("brickvals", true)->AddChild("brickval");
    bv->SetAttr("uid", "Bv" + uid.right(6));
    bv->WriteString("title", title);
    return item;
  }
  // The page topic About001 with one item holding the paragraphs.
  TXMLTag* PageWith(std::initializer_list<TestPara> paras, const char* topicUid = "About001") {
    TZvTopic* topic = Topic(topicUid);
    ClearItems(topic);
    TXMLTag* item = topic->XMLData()->FindTag("data.items", true)->AddChild("item");
    item->SetAttr("uid", "90000000000000000000000000000001");
    TXMLTag* list = item->FindTag("brickvals", true);
    for (const TestPara& p : paras) {
      TXMLTag* bv = list->AddChild("brickval");
      bv->SetAttr("uid", p.uid);
      bv->WriteString("title", p.title ? p.title : p.uid);
      bv->WriteString("text", QString("<p>Text of ") + p.uid + "</p>");
      if (p.width) bv->WriteInteger("design.width", p.width);
      if (p.offset) bv->WriteInteger("design.offset", p.offset);
      if (p.tab) bv->WriteBool("tab.inside", true);
      if (p.panel) bv->WriteString("design.position", "panel");
    }
    return item;
  }
  TXMLTag* Para(const char* topicUid, const char* uid) { return BrickVal(topicUid, uid); }
};

} // namespace zvtest
