// A site open as the main window's current site, generating into its own output folder.
#pragma once

#include <QtCore/QDir>

#include "sDVFiles.h"
#include "uzvAppServices.h"
#include "zvSiteTestSupport.h"

namespace zvtest {

// Gives each test a fresh site with fixed settings, registered as the current site and switched to
// the publish pass. Derived fixtures call SetUp first and TearDown last, since their own steps use
// FSite.
class GenerationTest : public SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    FSite = NewSite();
    FSite->StoreStrSetting(QStringLiteral("site.general"), QStringLiteral("uniqueid"),
                           QStringLiteral("0123456789abcdef0123456789abcdef"), TZvSetterKind::NoMark);
    FSite->StoreStrSetting(QStringLiteral("site.host"), QStringLiteral("remote_site"),
                           QStringLiteral("www.example.com\\shop//"), TZvSetterKind::NoMark);
    FSite->FDirOutput = PathOf(QStringLiteral("out/"));
    QDir().mkpath(FSite->FDirOutput);
    AppServices().SetCurrentSite(FSite.get());
    SetPass(QStringLiteral("publish"));
  }
  void TearDown() override {
    // The services were handed a raw pointer, so it is cleared before FSite frees the site.
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    SiteTest::TearDown();
  }
  void SetPass(const QString& mode) { FSite->SetMode(mode); }
  // Plain concatenation that relies on the trailing slash of "out/"; an empty name gives the
  // folder itself.
  QString Out(const QString& name) const { return FSite->FDirOutput + name; }
  // Installs the shipped payment templates (the staged program data) as the shop templates.
  static void InstallShippedShopTemplates() {
    const QDir source(DataDir() + QStringLiteral("/templates/shopcart"));
    QDir().mkpath(ShopcartDir());
    for (const QString& name : source.entryList(QDir::Files)) {
      // QFile::copy does not overwrite, so a template left by PutTemplate would otherwise stay.
      QFile::remove(ShopcartDir() + name);
      QFile::copy(source.filePath(name), ShopcartDir() + name);
    }
  }
  static void PutTemplate(const QString& name, const QByteArray& text) {
    QDir().mkpath(ShopcartDir());
    WriteBytes(ShopcartDir() + name, text);
  }

  std::unique_ptr<TZvSite> FSite;
};

} // namespace zvtest
