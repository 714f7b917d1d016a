// A site in a temporary folder with the loopback stand-in of the AI service
// (tests/fixtures/ai/ai_service.py): the settings point the text, picture and limits endpoints
// and the Internet check at it.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QThreadPool>

#include "../../ai/zvAIServiceFixture.h"
#include "fzvDialogAIQuery.h"
#include "sDVIniFile.h"
#include "sDVOpenAI.h"
#include "uzvAppServices.h"
#include "uzvEditorDialogs.h"
#include "uzvFolders.h"
#include "zvSiteTestSupport.h"
#include "zvStaticWebServer.h"

namespace zvtest {

class AIQueryFixture : public SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    QDir().mkpath(::DataDir());
    SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("Language"), QStringLiteral("en"));
    // Nothing leaves the loopback address, even before a test starts the service.
    UseScenario(QStringLiteral("unused"));
    ResetAIClockOffset();
    FSite = NewSite();
    AppServices().SetCurrentSite(FSite.get());
  }
  void TearDown() override {
    if (FServer.state() != QProcess::NotRunning) {
      FServer.kill();
      FServer.waitForFinished();
    }
    // Requests the dialogs left behind end once the service is gone.
    AIQueryRequestPool().waitForDone(20000);
    QThreadPool::globalInstance()->waitForDone(20000);
    QCoreApplication::processEvents();
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    EditorDialogs() = {};
    SetSettingsIni(nullptr);
    LoadAIServiceSettings();
    ResetAIClockOffset();
    SiteTest::TearDown();
  }

  void StartService() {
    FPort = FreePort();
    ASSERT_TRUE(StartWebServer(FServer, {Fixture(QStringLiteral("ai/ai_service.py")), QString::number(FPort), kAITestKey,
                                         PathOf(QStringLiteral("requests.log"))},
                               FPort));
    SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("InternetCheckHost"),
                              QStringLiteral("127.0.0.1:%1").arg(FPort));
  }
  // Points the endpoints at a scenario of the stand-in (the limits at "limits").
  void UseScenario(const QString& scenario) {
    TDVIniFile& ini = SettingsIni();
    const QString base = QStringLiteral("http://127.0.0.1:%1/ai/").arg(FPort > 0 ? FPort : 1);
    ini.WriteString(QStringLiteral("General"), QStringLiteral("ScriptOpenAIV3"), base + scenario);
    ini.WriteString(QStringLiteral("General"), QStringLiteral("ScriptOpenAILimitsV1"), base + QStringLiteral("limits"));
    ini.WriteString(QStringLiteral("AI"), QStringLiteral("SigningKey"), kAITestKey);
    ini.WriteString(QStringLiteral("AI"), QStringLiteral("Product"), QStringLiteral("P"));
    if (FPort <= 0)
      ini.WriteString(QStringLiteral("General"), QStringLiteral("InternetCheckHost"), QStringLiteral("127.0.0.1:1"));
    LoadAIServiceSettings();
  }
  // The bodies of the generation requests the stand-in received (the limits requests left out).
  QList<QJsonObject> Bodies() const {
    QList<QJsonObject> out;
    for (const QByteArray& line : ReadFile(QStringLiteral("requests.log")).split('\n')) {
      const QJsonObject request = QJsonDocument::fromJson(line).object();
      if (line.isEmpty() || request.value(QLatin1String("path")).toString() == QLatin1String("/ai/limits")) continue;
      out << QJsonDocument::fromJson(QByteArray::fromBase64(request.value(QLatin1String("body")).toString().toLatin1())).object();
    }
    return out;
  }
  int RequestCount() const { return int(Bodies().size()); }

  QProcess FServer;
  int FPort = 0;
  std::unique_ptr<TZvSite> FSite;
};

} // namespace zvtest
