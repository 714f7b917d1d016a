// The share tests' site: the render fixture with the real share bar registered, an output
// folder for the pass, and the button pictures and captions in the test's scripts folder.
#pragma once

#include "../zvRenderTestSupport.h"

#include "sDVFiles.h"
#include "uzvShareButtons.h"

namespace zvtest {

class ShareTest : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    HeadlessAppServices().SetCurrentSite(FSite.get());
    FSite->FDirOutput = PathOf("output") + "/";
    QDir().mkpath(FSite->FDirOutput);
    ResetShareButtonsPass();
  }
  void TearDown() override {
    ResetShareButtonsPass();
    HeadlessAppServices().SetCurrentSite(nullptr);
    RenderTest::TearDown();
  }

  // Small stand-ins for the pictures of "_design/img/" (their content is not read).
  static void PutPictures(const QStringList& names) {
    const QString dir = ScriptsDir() + "_design/img/";
    QDir().mkpath(dir);
    for (const QString& name : names) SaveTextFileUTF8(dir + name, name, false);
  }
  static void PutCaptions(const QString& ini) {
    QDir().mkpath(ScriptsDir() + "_design");
    SaveTextFileUTF8(ScriptsDir() + "_design/btn-lang.ini", ini, false);
  }
  // The six button switches of the site.
  void Buttons(bool like, bool share, bool twitter, bool linkedin, bool whatsapp, bool pinterest) {
    TXMLTag* b = FSite->XMLData()->FindTag("site.generalsharebuttons", true);
    b->WriteBool("facebook", like);
    b->WriteBool("facebook-share", share);
    b->WriteBool("twitter", twitter);
    b->WriteBool("linkedin", linkedin);
    b->WriteBool("whatsapp", whatsapp);
    b->WriteBool("pinterest", pinterest);
  }
  TXMLTag* Brick(const QString& topicUid, const QString& uid) const {
    for (TXMLTag* item : Topic(topicUid)->Item_GetAllItems())
      for (TXMLTag* bv : Topic(topicUid)->Item_GetBrickVals(item, -1))
        if (bv->GetAttr("uid") == uid) return bv;
    return nullptr;
  }
};

} // namespace zvtest
