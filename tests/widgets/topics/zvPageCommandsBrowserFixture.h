// The topics frame wired to a real browser view as the program wires it: the page's commands
// reach the frame (and are listed in FGot), the view's context menu requests reach the
// frame's preview menu, and the frame's scripts run in the page. For the browser tests.
#pragma once

#include "uzvChromiumView.h"
#include "zvBrowserSupport.h"
#include "zvPageCommandsFixture.h"
#include "uzvTopicsPageCommands.h"
#include "uzvTopicsPreviewMenus.h"

namespace zvtest {

class PageCommandsBrowserTest : public PageCommandsTest {
protected:
  TZvMainFrameTopics& Wired() {
    TZvMainFrameTopics& f = Frame();
    FView = std::make_unique<TZvChromiumView>();
    FView->resize(800, 600);
    FView->show();
    QObject::connect(FView->Commands(), &TZvDesignCommands::Command, [this](const TZvAppMsg& m) {
      FGot << m.Text;
      FFrame->PageCommands().PreviewCommand(m);
    });
    QObject::connect(FView.get(), &TZvChromiumView::ContextMenuAt, &f,
                     [&f](const QPoint& pos) { f.PreviewMenus().PreviewContextMenu(pos); });
    f.Seams().OnRunJS = [this](const QString& s) {
      FView->page()->runJavaScript(s);
    };
    return f;
  }
  void TearDown() override {
    FView.reset();
    PageCommandsTest::TearDown();
  }

  std::unique_ptr<TZvChromiumView> FView;
  QStringList FGot;
};

} // namespace zvtest
