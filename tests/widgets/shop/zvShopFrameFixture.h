// The set-up of the shop frame tests: program folders and settings file of their own, the
// authored shop site (a catalogue that uses the cart) as the current one, the interface
// language English, and a site host that makes the frame reload its page after the site is
// marked modified, as the main window does.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <memory>

#include "fzvDialogShopcartConfig.h"
#include "fzvMainFrameBiz.h"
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

class ShopFrameTest : public SiteTest {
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
    UseSite(std::make_unique<TZvSite>(CopySite(QStringLiteral("shop")) + QStringLiteral("site14.xml"), true));
  }
  void TearDown() override {
    // Runs the release of a hold on the shop scripts still waiting for the event loop.
    QCoreApplication::processEvents();
    FFrame.reset();
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    SetSiteHost(nullptr);
    UseUILanguage(QString());
    SiteTest::TearDown();
  }

  void UseSite(std::unique_ptr<TZvSite> site) {
    AppServices().SetCurrentSite(nullptr);
    FSite = std::move(site);
    FSite->SetModified(false);
    AppServices().SetCurrentSite(FSite.get());
  }

  TZvMainFrameBiz& MakeFrame() {
    FFrame.reset();
    FFrame = std::make_unique<TZvMainFrameBiz>(nullptr);
    FHost.Frame = FFrame.get();
    return *FFrame;
  }
  // The frame showing the cart page, loaded from the site.
  TZvDialogShopcartConfig& Cart() {
    if (!FFrame) MakeFrame();
    FFrame->OnActivate(true, 2);
    return *qobject_cast<TZvDialogShopcartConfig*>(FFrame->DockedPage(QStringLiteral("tabShopcart")));
  }

  // The site file as it would be saved.
  QByteArray SiteXml() const { return FSite->XMLData()->GenerateUtf8(); }
  // The same without empty elements (those a getter creates when its area is missing).
  static QByteArray WithoutEmptyElements(QByteArray xml) {
    static const QRegularExpression empty(QStringLiteral(R"(\s*<([A-Za-z_][\w.\-]*)(\s[^<>]*)?(/>|>\s*</\1>))"));
    QString text = QString::fromUtf8(xml);
    for (QString before; before != text;) {
      before = text;
      text.replace(empty, QString());
    }
    return text.toUtf8();
  }
  // The value of an XPath expression over the site file as it would be saved (xmllint).
  QString XPath(const QString& expr) const {
    const QString file = WriteFile(QStringLiteral("saved.xml"), SiteXml());
    QString out;
    RunTool(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expr, file}, &out);
    return out.trimmed();
  }
  QByteArray IniBytes() const { return ReadBytes(SettingsIni().FileName()); }
  static int StoredTab() { return SettingsIni().ReadInteger("General", "LastBizTab", -100); }

  // A generated shop script in the output folder, which a change of the cart settings deletes.
  QString ScriptFile() const { return FSite->DirOutput() + QStringLiteral("_zvsc/cart.php"); }
  void PutScript() const { WriteBytes(ScriptFile(), "<?php // generated"); }
  bool ScriptExists() const { return QFileInfo::exists(ScriptFile()); }

  FrameHost FHost;
  std::unique_ptr<TZvSite> FSite;
  std::unique_ptr<TZvMainFrameBiz> FFrame;
};

} // namespace zvtest
