// The topics frame on a new site with the shipped theme, offscreen and without a browser:
// the theme is bound to a view that records its scripts, the frame's own preview scripts
// and reloads are counted.
#pragma once

#include <QtWidgets/QComboBox>

#include "fzvMainFrameTopics.h"
#include "fzvThemeExpertPage.h"
#include "fzvThemeTabs.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvSiteArchives.h"
#include "zvFrameControls.h"
#include "zvThemeTestSupport.h"

namespace zvtest {

class ThemeFrameTest : public ThemeTest {
protected:
  void SetUp() override {
    ThemeTest::SetUp();
    UseBuildProgramData();
    ResetEditorFlags();
    TZvSiteArchives::CreateNewSite(QStringLiteral("Bakery"));
    FSite = std::make_unique<TZvSite>(SitesDir() + QStringLiteral("Bakery/site14.xml"), true);
    AppServices().SetCurrentSite(FSite.get());
    ASSERT_TRUE(Theme().IsOpen());
    QDir().mkpath(OutDir());
    FFrame = std::make_unique<TZvMainFrameTopics>();
    FFrame->Seams().CreateBrowser = false;
    FFrame->Seams().LoadPreview = [](const QUrl&) {
    };
    FFrame->Seams().OnReloadPreview = [this] {
      ++FReloads;
    };
    FFrame->Seams().OnRunJS = [this](const QString& script) {
      FFrameScripts << script;
    };
    FFrame->OnActivate(true, 0);
    // Activation binds the theme to the frame's browser, which these tests go without.
    Theme().BindView(&FView);
    FFrame->ThemeExpert()->RefreshThemeTree();
    FFrame->ThemeExpert()->SetThmCurrSelector("logo");
    FView.Scripts.clear();
    FReloads = 0;
  }
  void TearDown() override {
    FFrame.reset();
    Theme().BindView(nullptr);
    AppServices().SetCurrentSite(nullptr);
    ResetEditorFlags();
    ThemeTest::TearDown();
  }
  TZvThemeTabs& Tabs() const { return FFrame->ThemeTabs(); }
  // A control the theme tabs add to the theme pages, found by its object name.
  template <class T>
  T* TabCtl(const QString& name) const {
    return zvtest::Ctl<T>(*FFrame, name.toLatin1().constData());
  }
  // A choice of the user in a list.
  static void Choose(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
  }
  QString SiteValue(const char* path) const { return FSite->XMLData()->ReadString(QString::fromLatin1(path), "-"); }
  QString Style(const char* prop) const {
    return Theme().GetStyle(FFrame->ThemeExpert()->GetCurrentSelector(), QString::fromLatin1(prop), "-");
  }

  zvtest::RecordingView FView;
  std::unique_ptr<TZvMainFrameTopics> FFrame;
  int FReloads = 0;
  // The scripts the frame itself ran in the preview.
  QStringList FFrameScripts;
};

} // namespace zvtest
