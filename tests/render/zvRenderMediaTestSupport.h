// The render tests' site with the real media library, a public address and the site set as
// the program's current one, and pictures imported into its library.
#pragma once

#include "../media/zvMediaTestSupport.h"
#include "uzvMediaLib.h"
#include "zvRenderTestSupport.h"

namespace zvtest {

class RenderMediaTest : public RenderTest {
protected:
  void SetUp() override {
    RegisterMediaLib();
    MediaUrlPrefix.clear();
    RenderTest::SetUp();
    FLib = SiteMediaLib(*FSite);
    ASSERT_NE(FLib, nullptr);
    HeadlessAppServices().SetCurrentSite(FSite.get());
    FSite->SettingsArea(QStringLiteral("site.host"))->WriteString(QStringLiteral("remote_site"),
                                                                  QStringLiteral("https://www.example.com"));
  }
  void TearDown() override {
    HeadlessAppServices().SetCurrentSite(nullptr);
    RenderTest::TearDown();
    SetSiteMediaLibFactory({});
  }

  // Imports a generated JPEG picture; returns its uid.
  QString AddPicture(const QString& name, int w, int h, const QString& alt = QString()) {
    const QString file = WriteFile(QStringLiteral("in/") + name, EncodePicture(QuarterPicture(w, h), "jpeg"));
    const QString uid = FLib->AddMedia(file, QString(), QString(), QString(), alt, 0);
    EXPECT_FALSE(uid.isEmpty()) << name.toStdString();
    return uid;
  }
  // Puts the pictures into the picture object of the paragraph.
  void SetPictures(const QString& topicUid, TXMLTag* bv, const QStringList& uids) {
    Topic(topicUid)->BrickVal_AddPicsMUIDs(bv, uids);
    Topic(topicUid)->BrickVal_SetFieldUsed(bv, QStringLiteral("picture"), true, false);
  }
  // The paragraph with that uid in the topic.
  TXMLTag* BrickVal(const QString& topicUid, const QString& bvUid) const {
    for (TXMLTag* item : Topic(topicUid)->Item_GetAllItems())
      for (TXMLTag* bv : Topic(topicUid)->Item_GetBrickVals(item, ZvBrickPosAll))
        if (bv->GetAttr(QStringLiteral("uid")) == bvUid) return bv;
    return nullptr;
  }

  TZvMediaLib* FLib = nullptr;
};

// The output of a program run with arguments, failing the test when it does not end with
// status 0.
inline QString ToolOutput(const QString& program, const QStringList& args) {
  QString out;
  EXPECT_EQ(RunTool(program, args, &out), 0) << program.toStdString() << ": " << out.toStdString();
  return out;
}

} // namespace zvtest
