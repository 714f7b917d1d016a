// Sites whose theme is a TZvTheme, and a preview view that records the scripts it is given.
#pragma once

#include "zvQtPrinters.h"
#include "../model/zvSiteTestSupport.h"
#include "uzvPreviewBridge.h"
#include "uzvTheme.h"

namespace zvtest {

// A ZIP written by Python's zipfile: entries "name=content"; "link:name=target" a link.
inline void PyZip(const QString& file, const QStringList& entries) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  const QStringList args{"-c",
                         "import sys,zipfile\n"
                         "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                         "for e in sys.argv[2:]:\n"
                         "  n,c=e.split('=',1)\n"
                         "  if n.startswith('link:'):\n"
                         "    i=zipfile.ZipInfo(n[5:]); i.external_attr=(0o120777<<16); z.writestr(i,c)\n"
                         "  else: z.writestr(n,c)\n"
                         "z.close()\n",
                         file};
  ASSERT_EQ(RunTool(QStringLiteral("python3"), args + entries), 0);
}

class RecordingView : public IZvPreviewView {
public:
  void RunJS(const QString& script) override { Scripts.append(script); }
  void Reload() override { ++Reloads; }
  bool LoadHtmlFile(const QString& fileName) override {
    Loaded.append(fileName);
    return true;
  }
  QStringList Scripts;
  QStringList Loaded;
  int Reloads = 0;
};

class ThemeTest : public SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    RegisterSiteTheme();
  }
  void TearDown() override {
    SetSiteThemeFactory({});
    SetThemePictureCropper({});
    FSite.reset();
    SiteTest::TearDown();
  }
  // Opens the site of the folder with its theme; a folder without site file gets one of the
  // current version (an older one would have its theme folder cleared by the upgrade).
  TZvTheme& OpenSite(const QString& name = QStringLiteral("blank")) {
    const QString file = PathOf(QStringLiteral("sites/") + name + QStringLiteral("/site14.xml"));
    if (!QFileInfo::exists(file))
      WriteBytes(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<site><general><zvversion>" +
                           ZvVersionString().toUtf8() + "</zvversion></general></site>\n");
    FSite = NewSite(name);
    return Theme();
  }
  // The program data of the build tree (with the shipped site archive and theme), and new
  // sites in the test's own folder.
  void UseBuildProgramData() {
    TZvFolders f = ZvFolders();
    f.ProgramDataDir = zvtest::DataDir();
    f.SitesDir = PathOf(QStringLiteral("sites"));
    SetZvFolders(f);
  }
  TZvTheme& Theme() const { return *dynamic_cast<TZvTheme*>(FSite->NewTheme()); }
  QString FrameDir() const { return FSite->DirData() + QStringLiteral("_frame/"); }
  QString WorkDir() const { return FrameDir() + QStringLiteral("_work/"); }
  QString OutDir() const { return FSite->DirOutput() + QStringLiteral("_frame/"); }

  std::unique_ptr<TZvSite> FSite;
};

} // namespace zvtest
