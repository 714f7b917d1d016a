// Shared set-up of the site tests: program folders in a temporary folder, a fixed user
// locale, a fresh headless application, and copies of the authored site folders.
#pragma once

#include <QtCore/QDirIterator>

#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLocale.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "zvTestSupport.h"

namespace zvtest {

// The authored site folders. The fixture folder of the environment when it is set, else
// found from this file's place in the source tree.
inline QString SitesFixturesDir() {
  const QString env = qEnvironmentVariable("ZV_FIXTURES");
  if (!env.isEmpty()) return env + QStringLiteral("/sites/");
  return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/../fixtures/sites/");
}

class SiteTest : public TempDirTest {
protected:
  void SetUp() override {
    FSavedFolders = ZvFolders();
    TZvFolders f = FSavedFolders;
    f.ProgramDataDir = PathOf(QStringLiteral("program"));
    f.DataDir = PathOf(QStringLiteral("user"));
    SetZvFolders(f);
    QDir().mkpath(ScriptsDir());
    QDir().mkpath(LocaleDir());
    SetSettingsIni(nullptr);
    SetUserLocaleName(QStringLiteral("en-US"));
    // No interface language chosen in this process: the settings' one counts, whatever an
    // earlier test of the program switched to.
    UseUILanguage(QString());
    HeadlessAppServices().Reset();
  }
  void TearDown() override {
    SetZvFolders(FSavedFolders);
    SetSettingsIni(nullptr);
    SetUserLocaleName(QString());
    UseUILanguage(QString());
    HeadlessAppServices().Reset();
    PdfExportActive = false;
    TempDirTest::TearDown();
  }

  // Copies an authored site folder of tests/fixtures/sites and returns the copy's folder.
  QString CopySite(const QString& name) const {
    const QString src = SitesFixturesDir() + name;
    const QString dst = PathOf(QStringLiteral("sites/") + name);
    QDirIterator it(src, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      const QString target = dst + file.mid(src.size());
      QDir().mkpath(QFileInfo(target).absolutePath());
      QFile::copy(file, target);
    }
    return dst + QLatin1Char('/');
  }

  // A new site in its own folder: the site file a new site made without a template starts
  // from (stamped with the running version), written when the folder has none yet.
  std::unique_ptr<TZvSite> NewSite(const QString& name = QStringLiteral("blank")) const {
    const QString dir = PathOf(QStringLiteral("sites/") + name);
    WriteBlankSiteFile(dir + QStringLiteral("/site14.xml"));
    return std::make_unique<TZvSite>(dir + QStringLiteral("/site14.xml"), true);
  }

  // Writes the site file of a new site, unless the file exists.
  static void WriteBlankSiteFile(const QString& file) {
    if (QFileInfo::exists(file)) return;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general><zvversion>" +
            ZvVersionString().toUtf8() + "</zvversion></general></site>\r\n");
  }

private:
  TZvFolders FSavedFolders;
};

} // namespace zvtest
