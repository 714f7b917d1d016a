// The set-up of the settings frame tests: program folders and settings file of their own, a
// new site as the current one, the interface language English, and a site host that brings
// the frame back to a full fill when the site is marked modified, as the main window does.
#pragma once

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>

#include <memory>

#include "fzvMainFrameSettings.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvDirectories.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"
#include "zvSiteTestSupport.h"

namespace zvtest {

class SettingsFrameTest : public SiteTest {
protected:
  class FrameHost : public TZvPlainSiteHost {
  public:
    void ResetSkipActivates() override {
      if (Frame) Frame->FSkipOnActivate = false;
    }
    TZvCustomMainForm* Frame = nullptr;
  };

  void SetUp() override {
    SiteTest::SetUp();
    QDir().mkpath(DataDir());
    UseUILanguage(QStringLiteral("en"));
    SetSiteHost(&FHost);
    FSite = NewSite();
    FSite->SetModified(false);
    AppServices().SetCurrentSite(FSite.get());
  }
  void TearDown() override {
    FFrame.reset();
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    SetSiteHost(nullptr);
    SetSystemDarkModeProbe(nullptr);
    UseUILanguage(QString());
    SiteTest::TearDown();
  }

  TZvMainFrameSettings& MakeFrame(TZvSettingsFrameHost host = {}) {
    FFrame.reset();
    FFrame = std::make_unique<TZvMainFrameSettings>(nullptr, std::move(host));
    FHost.Frame = FFrame.get();
    return *FFrame;
  }
  // The site file as it would be saved.
  QByteArray SiteXml() const { return FSite->XMLData()->GenerateUtf8(); }
  // A site file without its empty elements, which reading a setting may add: the values
  // stored, for tests of what a window writes.
  static std::string ValuesOf(const QByteArray& siteXml) {
    QString xml = QString::fromUtf8(siteXml);
    static const QRegularExpression empty(QStringLiteral(R"(\s*<[A-Za-z0-9_]+/>|\s*<([A-Za-z0-9_]+)>\s*</\1>)"));
    for (QString previous; previous != xml;) {
      previous = xml;
      xml.replace(empty, QString());
    }
    return xml.toStdString();
  }
  std::string SiteValues() const { return ValuesOf(SiteXml()); }
  QByteArray IniBytes() const { return ReadBytes(SettingsIni().FileName()); }
  static int StoredTab() { return SettingsIni().ReadInteger("General", "LastSettingsTab", -100); }
  QString ShownSheet() const {
    return FFrame->tabWebsiteSettings->currentWidget()->property("zvSheet").toString();
  }

  FrameHost FHost;
  std::unique_ptr<TZvSite> FSite;
  std::unique_ptr<TZvMainFrameSettings> FFrame;
};

} // namespace zvtest
