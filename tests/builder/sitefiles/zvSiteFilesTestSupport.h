// The site-files tests' site: the authored fixture "sitefiles" (English with German and a
// disabled French; a dated home page, a page with its own German name, a page closed to
// robots, a page under construction, an external link, a mega menu, an article group, a
// menu group and a catalogue with a disabled item), open as the current site and
// generating into its own output folder.
#pragma once

#include <QtCore/QDir>
#include <QtCore/QProcess>

#include "../../media/zvMediaTestSupport.h"
#include "zvTestSupport.h"
#include "sDVFiles.h"
#include "uzvAppServices.h"
#include "uzvMediaLib.h"
#include "uzvRenderHooks.h"
#include "uzvTopic.h"

// Readable texts in failure messages (the same as the render tests').

namespace zvtest {

class SiteFilesTest : public SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    QDir().mkpath(::DataDir());
    RegisterMediaLib();
    RegisterRenderHooks();
    FSite = std::make_unique<TZvSite>(CopySite(QStringLiteral("sitefiles")) + QStringLiteral("site14.xml"), true);
    AppServices().SetCurrentSite(FSite.get());
    FSite->FDirOutput = PathOf(QStringLiteral("out/"));
    QDir().mkpath(FSite->FDirOutput);
    Pass(QStringLiteral("publish"));
  }
  void TearDown() override {
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    SiteTest::TearDown();
    SetSiteMediaLibFactory({});
  }
  // Starts a pass of the mode in the language, as a build does.
  void Pass(const QString& mode, const QString& lang = QStringLiteral("en")) {
    FSite->SetMode(mode);
    FSite->SetFMLVars(lang, false);
  }
  TZvTopic* Topic(const QString& uid) const { return FSite->GetTopicFromUID(uid); }
  QString Out(const QString& name) const { return FSite->FDirOutput + name; }
  bool OutExists(const QString& name) const { return QFileInfo::exists(Out(name)); }
  QByteArray OutBytes(const QString& name) const {
    QFile f(Out(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void SetSiteURL(const QString& url) const {
    FSite->SettingsArea(QStringLiteral("site.host"))->WriteString(QStringLiteral("remote_site"), url);
  }
  // Imports a generated JPEG picture into the site's library and shows it in the topic's
  // first paragraph.
  QString AddPicture(const QString& topicUid, const QString& name, const QString& alt) {
    TZvMediaLib* lib = SiteMediaLib(*FSite);
    const QString file = WriteFile(QStringLiteral("in/") + name, EncodePicture(QuarterPicture(800, 600), "jpeg"));
    const QString uid = lib->AddMedia(file, QString(), QString(), QString(), alt, 0);
    EXPECT_FALSE(uid.isEmpty()) << name.toStdString();
    TZvTopic* topic = Topic(topicUid);
    TXMLTag* bv = topic->Item_GetFirstBrickVal(topic->Item_GetAllItems().value(0));
    topic->BrickVal_AddPicsMUIDs(bv, {uid});
    topic->BrickVal_SetFieldUsed(bv, QStringLiteral("picture"), true, false);
    return uid;
  }
  // Runs a program; its standard output, or a failure with its messages.
  static QString Run(const QString& program, const QStringList& args, const QByteArray& input = {}) {
    NeedPeer(program);
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(60000)) {
      ADD_FAILURE() << program.toStdString() << " does not start";
      return QString();
    }
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << err.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  std::unique_ptr<TZvSite> FSite;
};

} // namespace zvtest
