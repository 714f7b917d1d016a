// The theme's bridge run in a real page: texts, attributes and style rules reach the page
// without a reload, whatever the values hold, and local pages load with a bounded wait.
#include "uzvChromiumView.h"
#include "uzvPreviewBridge.h"
#include "zvTestSupport.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QUrl>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

template <class Pred>
bool WaitUntil(Pred pred, int timeoutMs = 30000) {
  QElapsedTimer t;
  t.start();
  while (!pred() && t.elapsed() < timeoutMs) QApplication::processEvents(QEventLoop::AllEvents, 50);
  return pred();
}

// The value of an expression in the page.
QVariant Eval(TZvChromiumView& view, const QString& expression) {
  QVariant result;
  bool done = false;
  view.page()->runJavaScript(expression, [&](const QVariant& v) {
    result = v;
    done = true;
  });
  WaitUntil([&] { return done; });
  return result;
}

class BridgeTest : public zvtest::TempDirTest {
protected:
  void SetUp() override {
    FView.resize(400, 300);
    FView.show();
    const QString scripts = zvtest::DataDir() + "/templates/scripts/";
    const QString jquery = scripts + "jquery/jquery.min.js", themeedit = scripts + "_design/themeedit.js";
    ASSERT_TRUE(QFileInfo::exists(jquery)) << jquery.toStdString();
    ASSERT_TRUE(QFileInfo::exists(themeedit)) << themeedit.toStdString();
    FPage = WriteFile("page.html",
                      ("<html><head><title>page</title><script src=\"" + QUrl::fromLocalFile(jquery).toString() +
                       "\"></script><script src=\"" + QUrl::fromLocalFile(themeedit).toString() +
                       "\"></script><style>#box{color:rgb(255, 0, 0)}</style></head>"
                       "<body><div id=\"box\">box</div><button class=\"btn\" data-toggle=\"collapse\">b</button>"
                       "</body></html>")
                          .toUtf8());
    int finished = 0;
    const auto c = QObject::connect(&FView, &QWebEngineView::loadFinished, [&] { ++finished; });
    ASSERT_TRUE(FView.LoadHtmlFile(FPage));
    // The load, then the reload that follows it.
    EXPECT_TRUE(WaitUntil([&] { return finished >= 2; }));
    QObject::disconnect(c);
    ASSERT_TRUE(WaitUntil([&] { return Eval(FView, "typeof $ === 'function' && typeof SSSet").toString() == "function"; }));
  }
  QString Computed(const QString& selector, const QString& prop) {
    return Eval(FView, "getComputedStyle(document.querySelector(" + PreviewJSString(selector) + "))." + prop).toString();
  }
  // Runs a bridge call and waits until the page shows its effect.
  template <class Check>
  void Expect(Check check, const char* what) {
    EXPECT_TRUE(WaitUntil(check, 30000)) << what;
  }

  TZvChromiumView FView;
  QString FPage;
};

TEST_F(BridgeTest, TextsAndAttributes) {
  const QString hostile = "a\"b'c\\d\r\ne</script>";
  FView.SetSelText("#box", "<b>bold</b> " + hostile, false);
  Expect([&] { return Eval(FView, "$('#box').text()").toString() == "<b>bold</b> " + hostile; }, "text");
  FView.SetSelText("#box", "<b>bold</b>", true);
  Expect([&] { return Eval(FView, "$('#box b').length").toInt() == 1; }, "html");
  FView.SetSelAttr("#box", "data-x", hostile);
  Expect([&] { return Eval(FView, "$('#box').attr('data-x')").toString() == hostile; }, "attr");
  FView.RunJS("document.title='a';\r\ndocument.title+='b';");
  Expect([&] { return Eval(FView, "document.title").toString() == "ab"; }, "two statements on one line");
}

TEST_F(BridgeTest, StyleRulesSetAndRemoved) {
  FView.SetSelCSS("#box", "color", "rgb(0, 128, 0)");
  Expect([&] { return Computed("#box", "color") == "rgb(0, 128, 0)"; }, "page rule changed");
  FView.DelSelCSS("#box", "color");
  Expect([&] { return Computed("#box", "color") == "rgb(0, 0, 0)"; }, "page rule property removed");

  // A selector the page has no rule for gets one of its own; quotes in it are kept.
  const QString sel = "button.btn[data-toggle=\"collapse\"]";
  const QString initial = Computed(sel, "backgroundColor");
  FView.SetSelCSS(sel, "background-color", "rgb(1, 2, 3)");
  Expect([&] { return Computed(sel, "backgroundColor") == "rgb(1, 2, 3)"; }, "own rule");
  FView.SetSelCSS(sel, "color\");document.title=(\"x", "red");
  FView.DelSelCSS(sel, "background-color");
  Expect([&] { return Computed(sel, "backgroundColor") == initial; }, "own rule removed");
  EXPECT_EQ(Eval(FView, "document.title").toString(), "page");
}

TEST_F(BridgeTest, OneLoadAtATime) {
  const QString second = WriteFile("second.html", "<html><head><title>second</title></head><body></body></html>");
  bool nested = true;
  bool asked = false;
  const auto c = QObject::connect(&FView, &QWebEngineView::loadStarted, [&] {
    if (asked) return;
    asked = true;
    nested = FView.LoadHtmlFile(FPage);
  });
  EXPECT_TRUE(FView.LoadHtmlFile(second));
  QObject::disconnect(c);
  EXPECT_TRUE(asked);
  EXPECT_FALSE(nested);
  EXPECT_TRUE(WaitUntil([&] { return FView.title() == "second"; }));
  EXPECT_TRUE(FView.LoadCompleted());
}

} // namespace
