// A main window with test frames, on a temporary data and sites folder: the frames record
// their activations and the commands the window starts in them. For the tests of the
// application layer (they link zv_app).
#pragma once

#include <QtCore/QDir>
#include <QtWidgets/QApplication>

#include <functional>
#include <memory>
#include <vector>

#include "fzvCustomForm.h"
#include "fzvMainForm.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvMainFormFrameCommands.h"
#include "uzvSite.h"
#include "uzvSiteBuildWindow.h"
#include "uzvWorkFrameViews.h"
#include "uzvWorkFrames.h"
#include "zvTestSupport.h"

namespace zvtest {

// What the frames were told and asked, in order: "activate 40,1", "mnuSearchTopicClick", ...
inline QStringList& FrameCalls() {
  static QStringList calls;
  return calls;
}

class HarnessFrame : public TZvCustomMainForm {
public:
  using TZvCustomMainForm::TZvCustomMainForm;
  void OnActivate(bool bActivate, int Tag) override {
    TZvCustomMainForm::OnActivate(bActivate, Tag);
    if (bActivate) FrameCalls() << QStringLiteral("activate %1,%2").arg(FFrameID).arg(Tag);
  }
};

class HarnessTopicsFrame : public HarnessFrame, public IZvTopicsFrameView, public IZvTopicsFrameCommands {
public:
  using HarnessFrame::HarnessFrame;
  bool IsEditorActive() const override { return true; }
  bool IsThemePageShown() const override { return false; }
  void mnuSearchTopicClick() override { FrameCalls() << QStringLiteral("mnuSearchTopicClick"); }
  void FocusTopicSearch() override { FrameCalls() << QStringLiteral("FocusTopicSearch"); }
  void mnuSearchTextClick() override { FrameCalls() << QStringLiteral("mnuSearchTextClick"); }
  void sbtEditMenuClick() override { FrameCalls() << QStringLiteral("sbtEditMenuClick"); }
  TZvTopic* PreviewTopic() const override { return FPreviewTopic; }
  TZvTopic* FPreviewTopic = nullptr;
};

class HarnessPublishFrame : public HarnessFrame, public IZvPublishFrameView, public IZvPublishFrameCommands {
public:
  using HarnessFrame::HarnessFrame;
  void SetBackupFilename(const QString&) override {}
  void UncheckUseWebP() override {}
  bool IsSupportAfterPublicationShown() const override { return FSupportShown; }
  void dvlSupportClick() override { FrameCalls() << QStringLiteral("dvlSupportClick"); }
  void btnDirectPublishClick(bool all) override { FrameCalls() << QStringLiteral("btnDirectPublishClick(%1)").arg(all); }
  void dvlHostConfigurationClick() override { FrameCalls() << QStringLiteral("dvlHostConfigurationClick"); }
  void ShowPublishPage() override { FrameCalls() << QStringLiteral("ShowPublishPage"); }
  void UncheckAutoPublish() override { FrameCalls() << QStringLiteral("UncheckAutoPublish"); }
  void btnPublishClick() override { FrameCalls() << QStringLiteral("btnPublishClick"); }
  void RefreshSiteSizeLabel() override { FrameCalls() << QStringLiteral("RefreshSiteSizeLabel"); }
  bool FSupportShown = false;
};

// A main window on a temporary data and sites folder, with the frames MakeFrame gives.
class MainFormFixture : public TempDirTest {
protected:
  virtual TZvCustomMainForm* MakeFrame(int frameId, QWidget* owner) = 0;
  void SetUp() override {
    FSaved = ZvFolders();
    TZvFolders f = FSaved;
    f.DataDir = PathOf("user");
    f.SitesDir = PathOf("sites");
    SetZvFolders(f);
    QDir().mkpath(PathOf("user/temp"));
    QDir().mkpath(PathOf("sites"));
    // A links file of our own: the start-up asks no server for a newer one.
    WriteFile("user/dovran14.ini", "[General]\r\nlocal=1\r\n");
    SetSettingsIni(nullptr);
    SetMainFormArguments({});
    ClearWorkFrameClasses();
    for (const TZvWorkFrameRow& row : WorkFrameTable())
      RegisterWorkFrameClass(QString::fromLatin1(row.ClassName),
                             [this, id = row.FrameID](QWidget* owner) { return MakeFrame(id, owner); });
    HeadlessAppServices().Reset();
    // No whole-site build unless a test asks for one (its own stand-in, or none for the
    // program's build).
    SiteBuildStandIn() = [](TZvSite&, const QString&, const QString&) {
      return false;
    };
  }
  void TearDown() override {
    SiteBuildStandIn() = nullptr;
    if (FForm) {
      FForm->FPublishing = false;
      FForm->CloseSite(true);
      FForm.reset();
    }
    ClearWorkFrameClasses();
    AppServices().SetCurrentSite(nullptr);
    HeadlessAppServices().Reset();
    SetSettingsIni(nullptr);
    SetZvFolders(FSaved);
  }
  TZvFolders FSaved;
  std::unique_ptr<TZvMainForm> FForm;
};

class MainFormHarness : public MainFormFixture {
protected:
  TZvCustomMainForm* MakeFrame(int frameId, QWidget* owner) override {
    if (frameId == 40) return new HarnessTopicsFrame(owner);
    if (frameId == 50) return new HarnessPublishFrame(owner);
    return new HarnessFrame(owner);
  }
  void SetUp() override {
    MainFormFixture::SetUp();
    FrameCalls().clear();
  }
  TZvMainForm& Form() {
    if (!FForm) {
      FForm = std::make_unique<TZvMainForm>();
      // Pages open nowhere: the test reads what would have opened.
      FForm->FShellOpen = [this](const QString& file, const QString& program, const QStringList& args) {
        const QString what = program.isEmpty() ? file : program + QLatin1Char(' ') + args.join(QLatin1Char(' '));
        if (!Starts(what)) return false;
        Opened << what;
        return true;
      };
      FForm->FDefaultBrowserKnown = true;
      // Links and the support wizard open nowhere either.
      FForm->FOpenUrl = [this](const QString& url) {
        if (!Starts(url)) return false;
        Opened << url;
        return true;
      };
      FForm->FShowSupportDialog = [this](QWidget*, const QStringList& files, int issueType, const QString& text) {
        Opened << QStringLiteral("support %1 [%2] %3").arg(issueType).arg(files.join(u',')).arg(text);
      };
    }
    return *FForm;
  }
  // Shows the window and makes it the active one.
  TZvMainForm& ActiveForm() {
    TZvMainForm& w = Form();
    w.show();
    QApplication::setActiveWindow(&w);
    WaitFor([&] { return QApplication::activeWindow() == &w; }, 2000);
    return w;
  }
  QStringList Opened;
  // Whether a program would start for what is opened (a file, a program with its arguments,
  // an address); everything starts unless a test says otherwise.
  std::function<bool(const QString& what)> Starts = [](const QString&) { return true; };
};

} // namespace zvtest
