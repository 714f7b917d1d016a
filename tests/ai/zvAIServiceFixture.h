// A temporary settings file and data folder for the AI client, and the loopback stand-in of
// the AI service (tests/fixtures/ai/ai_service.py) with the log of what it received.
#pragma once

#include "sDVIniFile.h"
#include "sDVOpenAI.h"
#include "uzvFolders.h"
#include "zvStaticWebServer.h"
#include "zvTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <memory>

namespace zvtest {

inline const QString kAITestKey = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");

class AIServiceTest : public TempDirTest {
protected:
  void SetUp() override {
    FSaved = ZvFolders();
    TZvFolders f = FSaved;
    f.DataDir = Path() + u'/';
    SetZvFolders(f);
    SetSettingsIni(std::make_unique<TDVIniFile>(PathOf(QStringLiteral("Zarvo.ini"))));
    // Texts in English, whatever the system's language.
    SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("Language"), QStringLiteral("en"));
    ResetAIClockOffset();
    Configure(QStringLiteral("http://127.0.0.1:1/unused"), kAITestKey);
  }
  void TearDown() override {
    if (FServer.state() != QProcess::NotRunning) {
      FServer.kill();
      FServer.waitForFinished();
    }
    SetSettingsIni(nullptr);
    LoadAIServiceSettings();
    ResetAIClockOffset();
    SetZvFolders(FSaved);
    TempDirTest::TearDown();
  }

  // Writes the endpoint, key and product into the settings file and loads them.
  void Configure(const QString& endpoint, const QString& key, const QString& product = QStringLiteral("P")) {
    SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("ScriptOpenAIV3"), endpoint);
    SettingsIni().WriteString(QStringLiteral("AI"), QStringLiteral("SigningKey"), key);
    SettingsIni().WriteString(QStringLiteral("AI"), QStringLiteral("Product"), product);
    LoadAIServiceSettings();
  }

  // Starts the stand-in and points the text endpoint at its scenario.
  void StartService() {
    FPort = FreePort();
    ASSERT_TRUE(StartWebServer(FServer, {Fixture(QStringLiteral("ai/ai_service.py")), QString::number(FPort), kAITestKey,
                                         PathOf(QStringLiteral("requests.log"))},
                               FPort));
  }
  QString ServiceUrl(const QString& scenario) const {
    return QStringLiteral("http://127.0.0.1:%1/ai/%2").arg(FPort).arg(scenario);
  }
  void UseScenario(const QString& scenario) { Configure(ServiceUrl(scenario), kAITestKey); }

  // The requests the stand-in received, oldest first.
  QList<QJsonObject> Requests() const {
    QList<QJsonObject> out;
    const QList<QByteArray> lines = ReadFile(QStringLiteral("requests.log")).split('\n');
    for (const QByteArray& line : lines)
      if (!line.isEmpty()) out.append(QJsonDocument::fromJson(line).object());
    return out;
  }
  // The signing time of a logged request.
  static qint64 SignedTime(const QJsonObject& request) {
    const QString sig = request.value(QLatin1String("signature")).toString();
    return sig.section(u',', 0, 0).mid(2).toLongLong();
  }

  QProcess FServer;
  int FPort = 0;
  TZvFolders FSaved;
};

} // namespace zvtest
