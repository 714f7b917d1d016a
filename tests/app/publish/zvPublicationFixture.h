// The main window with the publish frame on a site whose host is a loopback FTP server (or a
// stand-in transfer program), for the tests of the publication and what surrounds it.
#pragma once

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include "fzvMainForm.h"
#include "fzvMainFrameEnd.h"
#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvDirectories.h"
#include "uzvHostWizard.h"
#include "uzvSite.h"
#include "uzvSiteBuildWindow.h"
#include "uzvSyncRemote.h"
#include "uzvTransferRun.h"
#include "uzvWorkFrames.h"
#include "zvHostServers.h"
#include "zvMainFormHarness.h"
#include "zvSitePropsFixture.h"

namespace zvtest {

inline const QString kCongratulations = QStringLiteral("Congratulations\r\nYour site has been successfully published");

// Lets the window's events (timers, queued calls) run while a transfer waits for the tool.
class EventServices : public TZvHeadlessAppServices {
public:
  void ProcessMessages() override { QCoreApplication::processEvents(); }
};

// The main window with the publish frame on a site whose host is a loopback FTP server (or
// a stand-in transfer program), and a build that copies the test's "build" folder.
class PublicationFixture : public zvtest::SitePropsFixture {
protected:
  void SetUp() override {
    SitePropsFixture::SetUp();
    RegisterPublishFrame();
    RegisterWorkFrameClass("TZvMainFrameSettings",
                           [](QWidget* owner) -> TZvCustomMainForm* { return new zvtest::HarnessFrame(owner); });
    HostWizardFactory() = nullptr;
    // The site's address is not a loopback one: no request to its scripts after a publication.
    SettingsIni().WriteBool("General", "CheckIServData", false);
    // The optimizer's domain line asks the site's real address: only the tests that serve
    // it on loopback turn it on.
    SettingsIni().WriteInteger("General", "IgnoreDomainCheck", 1);
    FOldTmp = qgetenv("TMPDIR");
    QDir().mkpath(PathOf("tmp"));
    qputenv("TMPDIR", PathOf("tmp").toLocal8Bit());
    FOldTool = TransferToolProgram();
    SiteBuildStandIn() = [this](TZvSite& site, const QString& mode, const QString&) {
      FBuilds << mode;
      if (!FBuildResult) return false;
      DeleteFolderTree(site.DirOutputPublish());
      QDir().mkpath(site.DirOutputPublish());
      return CopyTree(PathOf("build"), site.DirOutputPublish());
    };
    WriteFile("build/index.html", "<html>home</html>");
    WriteFile("build/page2.html", "<html>two</html>");
    WriteFile("build/img/a.png", QByteArray(3000, 'p'));
  }
  void TearDown() override {
    SetAppServices(nullptr);
    SiteBuildStandIn() = nullptr;
    TransferToolProgram() = FOldTool;
    FFtp.Stop();
    HostWizardFactory() = nullptr;
    SitePropsFixture::TearDown();
    if (FOldTmp.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", FOldTmp);
  }
  static bool CopyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      const QString target = to + file.mid(from.size() + 1);
      QDir().mkpath(QFileInfo(target).path());
      if (!QFile::copy(file, target)) return false;
    }
    return true;
  }

  // The FTP server on "server" with the folder www and the faults environment asks for
  // (tests/publish/data/ftp_server.py); false when it did not start. Without the tools the
  // test ends (NeedPeer).
  bool StartFtp(const QStringList& environment = {}) {
    zvtest::NeedFtpTools();
    QDir().mkpath(PathOf("server/www"));
    return FFtp.Start(PathOf("server"), zvtest::kHostUser, zvtest::kHostPassword, {}, {}, environment);
  }
  // A stand-in transfer program that keeps the script it was given (on its standard input)
  // and succeeds: the host's listing it is asked for shows every file sent, whole.
  void FakeTool() {
    QByteArray program = R"PY(#!/usr/bin/python3
import os, re, sys
script = sys.stdin.read()
open(sys.argv[0] + '.script', 'w').write(script)
q = r'"((?:[^"\\]|\\.)*)"'
un = lambda s: re.sub(r'\\(.)', r'\1', s)
local = [un(m.group(1)) for m in re.finditer(r'^lcd ' + q, script, re.M)]
sent = []
for m in re.finditer(r'put ' + q + r' -o ' + q, script):
    if un(m.group(1)) not in sent:
        sent.append(un(m.group(1)))
# What the script echoes, as lftp would where every command goes well (the host is not asked
# how it renames).
for m in re.finditer(r'echo ' + q, script):
    if not un(m.group(1)).startswith('Renames:'):
        print(un(m.group(1)))
m = re.search(r'^cls .* > ' + q + r'$', script, re.M)
if m and local:
    with open(un(m.group(1)), 'w') as f:
        for rel in sent:
            f.write('%10d %s\n' % (os.path.getsize(os.path.join(local[0], rel)), rel))
)PY";
    const QString tool = WriteFile("fake-lftp", program);
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TransferToolProgram() = tool;
  }
  // The files the last run of the stand-in sent.
  QStringList FakeToolSent() const {
    QStringList sent;
    static const QRegularExpression put(QStringLiteral("put \"\\./([^\"]*)\" -o "));
    for (auto m = put.globalMatch(QString::fromUtf8(ReadFile("fake-lftp.script"))); m.hasNext();)
      sent << m.next().captured(1);
    sent.removeDuplicates();
    sent.sort();
    return sent;
  }

  // The site with its host (and these topics), then the window on it with the publish frame
  // shown.
  void OpenSite(const QString& hostName = QStringLiteral("Provider"),
                const QString& topics = QStringLiteral("<topic uid=\"t0\" type=\"page\"/>")) {
    const QString server = QStringLiteral("127.0.0.1:%1/www").arg(FFtp.Port() ? FFtp.Port() : 21);
    WriteFile("sites/alpha/site14.xml",
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general><title>Alpha</title><zvversion>" +
                  ZvVersionString().toUtf8() + "</zvversion></general><host><host_name>" + hostName.toUtf8() +
                  "</host_name><ftp_server>" + server.toUtf8() + "</ftp_server><remote_pwd>/</remote_pwd>"
                  "<remote_site>www.example.net</remote_site></host>"
                  "<topics>" + topics.toUtf8() + "</topics></site>\r\n");
    TZvSite* site = Form().CurrentSite();
    ASSERT_NE(site, nullptr);
    TXMLTag* host = site->SettingsArea("site.host");
    host->WriteString("login", zvtest::kHostUser);
    host->WriteString("publish_chk_sum", EncodeFieldText(zvtest::kHostPassword, CypherSettings().HostPasswordKey));
    site->SettingsArea("site")->WriteBool("display_legal_warnings", false);
    site->SetIServCap("php", iscSupported);
    site->SetIServCap("phpmail", iscSupported);
    site->SetModified(false);
    Frame()->SetInternetAvailable([this] { return FInternet; });
    Frame()->SetShowSupport([this](int type, const QString& text) { FSupport << QString::number(type) + ':' + text; });
    Frame()->SetOpenFile([this](const QString& file) {
      FOpened << file;
      return FFileOpens;
    });
    Frame()->SetBeep([] {});
    Form().GotoFrame(50, 2);
  }
  TZvMainFrameEnd* Frame() { return dynamic_cast<TZvMainFrameEnd*>(Form().FramePtrFromFrameID(50)); }
  TZvSite& Site() { return *Form().CurrentSite(); }
  bool Setting(const char* area, const char* key) { return Site().ReadBoolSetting(area, key, false); }
  QString Published() const { return PathOf("server/www"); }
  QString Local() { return QDir(Site().DirOutputPublish()).absolutePath(); }
  QString Manifest() { return Site().DirData() + "_temp/" + ZvPubFilesName; }
  QStringList Messages() const { return HeadlessAppServices().Messages(); }
  // Every published file with its content, for comparing two folders.
  static QStringList Tree(const QString& folder) {
    QStringList out;
    for (const QString& f : zvtest::FilesBelow(folder)) out << f + '=' + QString::fromLatin1(ReadBytes(folder + f).toHex());
    return out;
  }

  zvtest::TLoopbackFtp FFtp;
  QByteArray FOldTmp;
  QString FOldTool;
  QStringList FBuilds, FSupport, FOpened;
  bool FBuildResult = true;
  bool FInternet = true;
  // Whether a program opens the files the frame opens.
  bool FFileOpens = true;
};

} // namespace zvtest
