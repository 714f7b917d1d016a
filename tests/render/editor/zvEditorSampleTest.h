// The paragraph editor's sample tests: the render site with its media library, the program's
// shipped sample files in the test's program folder, a fixed clock for sample dates, new
// paragraphs of one page topic, and golden XML compared in canonical form by xmllint.
#pragma once

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include "uzvFolders.h"
#include "uzvSampleContent.h"
#include "zvRenderMediaTestSupport.h"

namespace zvtest {

class EditorSampleTest : public RenderMediaTest {
protected:
  void SetUp() override {
    RenderMediaTest::SetUp();
    for (const char* file : {"images/video-bkg.mp4", "images/video-bkg.jpg", "images/picture1.png", "images/avatar.png",
                             "images/avatar2.png", "images/avatar3.png", "images/avatar4.png", "images/avatar5.png",
                             "media/sample-video.mp4", "media/sample-video.webm", "media/sample-audio.mp3",
                             "media/sample-audio.ogg"}) {
      QDir().mkpath(QFileInfo(TemplatesDir() + file).absolutePath());
      ASSERT_TRUE(QFile::copy(zvtest::DataDir() + "/templates/" + file, TemplatesDir() + file)) << file;
    }
    SetSampleClock([] { return QDateTime(QDate(2024, 5, 1), QTime(12, 0)); });
  }
  void TearDown() override {
    SetSampleClock({});
    RenderMediaTest::TearDown();
  }
  TZvTopic& T() const { return *Topic(QStringLiteral("Parags01")); }
  TXMLTag* NewPara() {
    TXMLTag* item = T().Item_GetAllItems().first();
    TXMLTag* bv = item->FindTag(QStringLiteral("brickvals"), true)->AddChild(QStringLiteral("brickval"));
    bv->SetAttr(QStringLiteral("uid"), QStringLiteral("New%1").arg(++FCount));
    return bv;
  }
  // The paragraph's XML with what changes from run to run (media ids, random link ids, uids)
  // shown as "#" or left out.
  static QString Stable(const TXMLTag* bv) {
    QString xml;
    bv->GenerateXML(xml);
    xml.replace(QRegularExpression(QStringLiteral("<(muid[a-z0-9_]*)>[^<]+</\\1>")), QStringLiteral("<\\1>#</\\1>"));
    xml.replace(QRegularExpression(QStringLiteral("topic-p[0-9a-f]{8}")), QStringLiteral("topic-p#"));
    xml.replace(QRegularExpression(QStringLiteral("\\s+uid\\s*=\\s*(\"[^\"]*\"|'[^']*')")), QString());
    return xml;
  }
  // xmllint's canonical form of an XML text; fails the test when it is not well-formed.
  QString Canonical(const QString& name, const QByteArray& xml) {
    const QString file = WriteFile(QStringLiteral("c14n/") + name + QStringLiteral(".xml"), xml);
    QString out;
    EXPECT_EQ(RunTool(QStringLiteral("xmllint"), {QStringLiteral("--c14n"), file}, &out), 0) << name.toStdString() << ": "
                                                                                               << out.toStdString();
    return out;
  }
  // Compares the paragraph with tests/fixtures/render/<name>.xml.
  void ExpectGolden(const QString& name, const TXMLTag* bv) {
    zvtest::NeedPeer("xmllint");
    const QByteArray golden = ReadBytes(FixturesDir() + QStringLiteral("/render/") + name + QStringLiteral(".xml"));
    ASSERT_FALSE(golden.isEmpty()) << name.toStdString();
    const QString actual = Canonical(QStringLiteral("actual"), Stable(bv).toUtf8());
    EXPECT_EQ(actual, Canonical(QStringLiteral("golden"), golden)) << name.toStdString() << "\n" << actual.toStdString();
  }
  int FCount = 0;
};

} // namespace zvtest
