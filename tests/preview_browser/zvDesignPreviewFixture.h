// A site made from the shipped "Bakery" template, its design folder prepared, and the topics
// frame shown with its preview browser on the content page, as the program runs it: design
// pages are written on request and their commands reach the frame.
#pragma once

#include "../model/zvSiteTestSupport.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include "fzvMainFrameTopics.h"
#include "uzvChromiumView.h"
#include "uzvEditorDialogs.h"
#include "uzvFolders.h"
#include "uzvGenerateSite.h"
#include "uzvMediaLib.h"
#include "uzvPageNames.h"
#include "uzvPreviewBridge.h"
#include "uzvRenderHooks.h"
#include "uzvRenderState.h"
#include "uzvSiteArchives.h"
#include "uzvTheme.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvBrowserSupport.h"

namespace zvtest {

class DesignPreviewTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    TZvFolders f = ZvFolders();
    f.ProgramDataDir = DataDir();
    f.SitesDir = PathOf("sites");
    SetZvFolders(f);
    RegisterSiteTheme();
    RegisterMediaLib();
    RegisterRenderHooks();
    ResetEditorFlags();
    EditorDialogs() = {};
    TZvSiteArchives::CreateNewSite("Bakery");
    FSite = std::make_unique<TZvSite>(SitesDir() + "Bakery/site14.xml", true);
    HeadlessAppServices().SetCurrentSite(FSite.get());
    ASSERT_TRUE(GenerateSite(*FSite, "design", nullptr, QString()));
    FSite->SetMode("design");
    TopicEditingActive = true;
    FFrame = std::make_unique<TZvMainFrameTopics>();
    FFrame->resize(1366, 768);
    FFrame->show();
    FFrame->OnActivate(true, 60);
    ASSERT_TRUE(FFrame->Preview());
  }
  void TearDown() override {
    FFrame.reset();
    EditorDialogs() = {};
    HeadlessAppServices().SetCurrentSite(nullptr);
    FSite.reset();
    SetSiteThemeFactory({});
    SetSiteMediaLibFactory({});
    ResetEditorFlags();
    SiteTest::TearDown();
  }

  TZvChromiumView& View() const { return *FFrame->Preview(); }
  TZvTopic* TopicAt(int n) const { return (*FSite->TopicList())[n]; }
  QUrl PageUrl(TZvTopic* topic) const {
    return QUrl::fromLocalFile(FSite->DirOutputDesign() +
                               GetPageFN(*FSite, "design", "en", TZvTopicRef::Of(topic), TZvItemRef::None()));
  }
  // Shows the topic's design page, written anew on request, once its scripts are ready.
  bool Load(TZvTopic* topic) {
    QFile::remove(PageUrl(topic).toLocalFile());
    if (!LoadPage(View(), PageUrl(topic))) return false;
    return WaitFor([&] { return Js("document.readyState") == "complete" && Js("typeof jQuery") == "function"; });
  }
  QString Js(const QString& script) { return RunScript(*View().page(), script); }
  // The widget that takes the view's mouse and keys.
  QWidget* Input() const { return View().focusProxy() ? View().focusProxy() : &View(); }
  // The centre of the first element the selector finds, in the view's pixels; (-1,-1) when
  // there is none.
  QPoint CentreOf(const QString& selector) {
    const QString xy = Js("(function(){var e=document.querySelector(" + PreviewJSString(selector) +
                          ");if(!e)return '-1,-1';var r=e.getBoundingClientRect();"
                          "return Math.round(r.left+r.width/2)+','+Math.round(r.top+r.height/2);})()");
    const double zoom = View().zoomFactor();
    return QPoint(qRound(xy.section(u',', 0, 0).toInt() * zoom), qRound(xy.section(u',', 1, 1).toInt() * zoom));
  }
  // Mouse and keys as the user gives them to the view.
  void Mouse(QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
    QWidget* target = Input();
    QMouseEvent e(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  }
  void Click(const QPoint& at) {
    Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
  }
  void DoubleClick(const QPoint& at) {
    Click(at);
    Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
  }
  void Key(int key, Qt::KeyboardModifiers mods, const QString& text = {}) {
    QWidget* target = Input();
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
  }
  // The stored site file, as saved.
  QString SavedSiteFile() {
    FSite->Save(true);
    return QString::fromUtf8(ReadBytes(FSite->SiteFileName()));
  }

  std::unique_ptr<TZvSite> FSite;
  std::unique_ptr<TZvMainFrameTopics> FFrame;
};

} // namespace zvtest
