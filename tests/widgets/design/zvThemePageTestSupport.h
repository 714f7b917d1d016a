// A fixture theme for the CSS property pages of the expert theme page: a site whose theme is
// bound to a preview that records its scripts, the page built on it, and checks of what one
// change of a control wrote into css.ini and into the preview.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtWidgets/QComboBox>

#include <functional>
#include <utility>
#include <vector>

#include "fzvThemeComponentPages.h"
#include "fzvThemeExpertPage.h"
#include "sDVColorBox.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvPreviewBridge.h"
#include "zvThemeTestSupport.h"

#include <gtest/gtest.h>

namespace zvtest {

// One user action on a page and the declarations it leaves (see ExpectWritten).
struct PageStep {
  const char* what;
  std::function<void()> act;
  std::vector<std::pair<QString, QString>> expected;
};

class ThemePropertyPageTest : public ThemeTest {
protected:
  void SetUp() override {
    ThemeTest::SetUp();
    // The program's shipped data (the gradient presets).
    TZvFolders f = ZvFolders();
    f.ProgramDataDir = DataDir();
    SetZvFolders(f);
  }
  void TearDown() override {
    FPage.reset();
    if (FSite) Theme().BindView(nullptr);
    AppServices().SetCurrentSite(nullptr);
    ThemeTest::TearDown();
  }
  // Opens the fixture site with css.ini holding css and selects the element with that id.
  TZvTheme& OpenFixture(const char* css = "", const char* elementId = "logo") {
    const QString dir = PathOf("sites/s/Data/_frame/");
    WriteBytes(dir + "css.ini", QByteArray("[#site]\r\ncolor=hsl(0,0%,20%)\r\n\r\n") + css);
    WriteBytes(dir + "html.ini",
               "[Layout]\r\nsite=page\r\npage=pagehead|pagecontent|pagefoot\r\npagehead=toolbar1\r\n"
               "toolbar1=toolbar1_l|toolbar1_r\r\ntoolbar1_l=logo\r\ntoolbar1_r=menu|searchbox\r\n"
               "pagecontent=topic\r\npagefoot=footersmall\r\n");
    TZvTheme& theme = OpenSite("s");
    AppServices().SetCurrentSite(FSite.get());
    theme.BindView(&FView);
    FPage = std::make_unique<TZvThemeExpertPage>(nullptr, [] { return nullptr; });
    FPage->Components->ReloadTarget() = [this] { ++FReloads; };
    FPage->RefreshThemeTree();
    FPage->SetThmCurrSelector(elementId);
    FView.Scripts.clear();
    return theme;
  }
  QString Selector() const { return FPage->GetCurrentSelector(); }
  // The stored value, "-" when the property is not there.
  QString Css(const QString& prop) const { return Theme().GetStyle(Selector(), prop, "-"); }
  // Checks that prop holds value in css.ini ("-": deleted) and that the preview was told so;
  // a value starting with "=" was not to be written again (css.ini alone is checked). Keeps
  // what was written for ExpectValidCss.
  void ExpectWritten(const QString& prop, const QString& value, const std::string& where) {
    if (value.startsWith('=')) {
      EXPECT_EQ(Css(prop), value.mid(1)) << where << " " << prop.toStdString();
      return;
    }
    EXPECT_EQ(Css(prop), value) << where << " " << prop.toStdString();
    const QString script = value == "-" ? PreviewDelSelCSSScript(Selector(), prop)
                                        : PreviewSetSelCSSScript(Selector(), prop, value);
    EXPECT_TRUE(FView.Scripts.contains(script)) << where << " " << prop.toStdString() << ": "
                                                << FView.Scripts.join('\n').toStdString();
    if (value != "-") FWritten.append(prop + ':' + value + ';');
  }
  // Every declaration ExpectWritten saw matches its property's grammar in css-tree's lexer.
  void ExpectValidCss() {
    ASSERT_FALSE(FWritten.isEmpty());
    const QString file = PathOf("written.css");
    WriteBytes(file, (".x{" + FWritten.join('\n') + "}\n").toUtf8());
    QString output;
    const QString script = qEnvironmentVariable("ZV_SOURCE_DIR") + "/scripts/check-css.js";
    EXPECT_EQ(RunTool("node", {script, "--values", file}, &output), 0) << output.toStdString();
  }
  // Runs the steps in order, checking each one's declarations against its own scripts.
  void Run(const std::vector<PageStep>& steps) {
    for (const PageStep& s : steps) {
      FView.Scripts.clear();
      s.act();
      for (const auto& [prop, value] : s.expected) ExpectWritten(prop, value, s.what);
    }
  }
  // A choice of the user in a list (code setting the index alone is no choice).
  static void Choose(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
  }
  static void ChooseText(QComboBox* list, const QString& text) { Choose(list, list->findText(text)); }
  void Settle() { QCoreApplication::processEvents(); }

  RecordingView FView;
  std::unique_ptr<TZvThemeExpertPage> FPage;
  QStringList FWritten;
  int FReloads = 0;
};

} // namespace zvtest
