// The theme's bridge run in a real page: texts, attributes and style rules reach the page
// without a reload, whatever the values hold, and local pages load with a bounded wait.
#include "uzvChromiumView.h"
#include "uzvPreviewBridge.h"
#include "uzvThemeElementTree.h"
#include "uzvThemeIni.h"
#include "uzvThemeSkeleton.h"
#include "zvTestSupport.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QUrl>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace test_uzvChromiumViewBridge {

// Pumps the Qt event loop in slices until pred holds or the time is up, so that answers from the
// browser can arrive while the test waits. The predicate runs at least twice, once to leave the
// loop and once for the result, so it must be repeatable. A predicate that calls Eval waits inside
// itself, and the outer limit is then checked only between such calls.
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
  // runJavaScript returns at once and hands the value to the callback later, out of the event
  // loop; the wait below turns that into a plain return value. If no answer comes in time the
  // result stays an invalid QVariant, which reads as an empty string or 0.
  view.page()->runJavaScript(expression, [&](const QVariant& v) {
    result = v;
    done = true;
  });
  WaitUntil([&] { return done; });
  return result;
}

// Loads a small page with the real jQuery and themeedit scripts and lets a test start only when
// both answer. GoogleTest builds a new fixture for each test, so a changed rule or title does not
// carry over to the next one.
class BridgeTest : public zvtest::TempDirTest {
protected:
  void SetUp() override {
    FView.resize(400, 300);
    FView.show();
    const QString scripts = zvtest::DataDir() + "/templates/scripts/";
    const QString jquery = scripts + "jquery/jquery.min.js", themeedit = scripts + "_design/themeedit.js";
    // A missing script would otherwise show up only as a timeout much later; here its path is
    // printed.
    ASSERT_TRUE(QFileInfo::exists(jquery)) << jquery.toStdString();
    ASSERT_TRUE(QFileInfo::exists(themeedit)) << themeedit.toStdString();
    // The box has a colour rule in the page's own style element and the button has none, which
    // gives the style test one selector with an existing rule and one without.
    FPage = WriteFile("page.html",
                      ("<html><head><title>page</title><script src=\"" + QUrl::fromLocalFile(jquery).toString() +
                       "\"></script><script src=\"" + QUrl::fromLocalFile(themeedit).toString() +
                       "\"></script><style>#box{color:rgb(255, 0, 0)}</style></head>"
                       "<body><div id=\"box\">box</div><button class=\"btn\" data-toggle=\"collapse\">b</button>"
                       "</body></html>")
                          .toUtf8());
    int finished = 0;
    // Connected before the load is asked for, so that a finish signalled during LoadHtmlFile is
    // counted too.
    const auto c = QObject::connect(&FView, &QWebEngineView::loadFinished, [&] { ++finished; });
    ASSERT_TRUE(FView.LoadHtmlFile(FPage));
    // The load, then the reload that follows it.
    EXPECT_TRUE(WaitUntil([&] { return finished >= 2; }));
    // The slot writes to a local variable of SetUp, so it has to be gone before SetUp returns.
    QObject::disconnect(c);
    // The expression gives "function" only when both names are functions: without jQuery it gives
    // false, with jQuery alone it gives "undefined".
    ASSERT_TRUE(WaitUntil([&] { return Eval(FView, "typeof $ === 'function' && typeof SSSet").toString() == "function"; }));
  }
  QString Computed(const QString& selector, const QString& prop) {
    // The browser returns the resolved value, so colours come back in the form "rgb(0, 128, 0)".
    // The property is appended as a JavaScript member, hence backgroundColor here but
    // background-color in the calls that set a rule.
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
  // Both kinds of quote, a backslash, a line break and a closing script tag: each would end or
  // change a script literal if it were pasted in as it is.
  const QString hostile = "a\"b'c\\d\r\ne</script>";
  // With false the markup is text, so text() gives back the tags literally; with true, below, it
  // is parsed and a real b element appears.
  FView.SetSelText("#box", "<b>bold</b> " + hostile, false);
  Expect([&] { return Eval(FView, "$('#box').text()").toString() == "<b>bold</b> " + hostile; }, "text");
  FView.SetSelText("#box", "<b>bold</b>", true);
  Expect([&] { return Eval(FView, "$('#box b').length").toInt() == 1; }, "html");
  FView.SetSelAttr("#box", "data-x", hostile);
  Expect([&] { return Eval(FView, "$('#box').attr('data-x')").toString() == hostile; }, "attr");
  // The title becomes "ab" only if both statements run, in order, across the line break.
  FView.RunJS("document.title='a';\r\ndocument.title+='b';");
  Expect([&] { return Eval(FView, "document.title").toString() == "ab"; }, "two statements on one line");
}

TEST_F(BridgeTest, StyleRulesSetAndRemoved) {
  FView.SetSelCSS("#box", "color", "rgb(0, 128, 0)");
  Expect([&] { return Computed("#box", "color") == "rgb(0, 128, 0)"; }, "page rule changed");
  FView.DelSelCSS("#box", "color");
  // Black is the initial colour. Getting it instead of the first red shows that the set call had
  // replaced the value in the page's rule and not merely covered it.
  Expect([&] { return Computed("#box", "color") == "rgb(0, 0, 0)"; }, "page rule property removed");

  // A selector the page has no rule for gets one of its own; quotes in it are kept.
  const QString sel = "button.btn[data-toggle=\"collapse\"]";
  // The default background of a button depends on the browser, so it is read here and compared
  // with later instead of being written as a constant.
  const QString initial = Computed(sel, "backgroundColor");
  FView.SetSelCSS(sel, "background-color", "rgb(1, 2, 3)");
  Expect([&] { return Computed(sel, "backgroundColor") == "rgb(1, 2, 3)"; }, "own rule");
  // This property name would close the call around it and set the title if it were pasted in raw.
  // The title is read at the end, after the effect of a later call has been seen, and must still
  // be "page".
  FView.SetSelCSS(sel, "color\");document.title=(\"x", "red");
  FView.DelSelCSS(sel, "background-color");
  Expect([&] { return Computed(sel, "backgroundColor") == initial; }, "own rule removed");
  EXPECT_EQ(Eval(FView, "document.title").toString(), "page");
}

// Asks for a second load from inside the start signal of the first: the inner call must return
// false and the outer one must complete with its own page.
TEST_F(BridgeTest, OneLoadAtATime) {
  const QString second = WriteFile("second.html", "<html><head><title>second</title></head><body></body></html>");
  // Starts as true so that a handler that never ran cannot pass for a refused load.
  bool nested = true;
  bool asked = false;
  const auto c = QObject::connect(&FView, &QWebEngineView::loadStarted, [&] {
    // A load can signal its start more than once, because a reload follows it; only the first
    // signal makes the nested request.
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

// The theme editor's marks in a page made from the default skeleton: one script run by the
// page's jQuery marks every element a row selects, to the end of the table, with the node id
// of its row.
TEST_F(BridgeTest, LiveSelectionMarksTheSkeleton) {
  TZvThemeIni layout;
  layout.SetStrings({"[Layout]", "site=page", "page=pagehead|pagecontent|pagefoot", "pagehead=toolbar1|toolbar2",
                     "toolbar1=toolbar1_l|toolbar1_r", "toolbar1_l=logo", "toolbar1_r=sharebox",
                     "toolbar2=toolbar2_l|toolbar2_r", "toolbar2_l=menu|langselect",
                     "toolbar2_r=button-cart|button-login|searchbox", "pagecontent=slider|topic",
                     "pagefoot=toolbar3|footerfat|footersmall", "toolbar3=toolbar3_l|toolbar3_r"});
  // The skeleton carries comment placeholders such as <!--logo-->; the replacements below put in
  // small elements for the selectors checked later.
  QString page = GeneratePageSkeleton(&layout, false, "icon", "Menu");
  page.replace("<!--logo-->", "<a id=\"logo\">L</a>")
      .replace("<!--menu-->", "<ul id=\"mainmenu\"><li><a href=\"#\">m</a></li></ul>")
      .replace("<!--topic-->", "<div id=\"top-content\"><h1>T <a class=\"btn\">e</a></h1><div class=\"zv-para\">"
                               "<h2>t</h2><a href=\"#\">l</a></div></div>")
      .replace("<!--footersmall-->", "<div id=\"foot-sec1\">s</div>");
  // Replacing the body instead of loading a new page keeps the jQuery loaded by SetUp.
  FView.page()->runJavaScript("document.body.innerHTML = " + PreviewJSString(page) + ";");
  ASSERT_TRUE(WaitUntil([&] { return Eval(FView, "$('#foot-sec1').length").toInt() == 1; }));

  const TZvThemeTree tree = BuildThemeElementTree(&layout);
  const auto idOf = [&tree](int elmidx) {
    // A lambda cannot call itself by name without a declared type, hence std::function. The search
    // goes depth first, and 0 means that the branch holds no such element.
    std::function<int(const TZvThemeTreeNode&)> find = [&](const TZvThemeTreeNode& n) {
      if (n.ElementIdx == elmidx) return n.NodeId;
      for (const auto& c : n.Children)
        if (int id = find(c)) return id;
      return 0;
    };
    return QString::number(find(tree.front()));
  };
  static_cast<IZvPreviewView&>(FView).RunJS(ThemeLiveSelScript(tree));
  // Row 281 comes after the rows checked below, so once its mark is there the others can be read
  // without further waiting.
  Expect([&] { return Eval(FView, "$('#foot-sec1').data('thm-node')").toString() == idOf(281); }, "last rows");
  const std::pair<const char*, int> marks[] = {
      {"#site", 1}, {"#logo", 241}, {"#mainmenu", 245}, {"#top-content", 82}, {"h1 .btn", 84},
      {"button.btn[data-toggle='collapse']", 254}, {".zv-para h2", 88}, {"#footersmall", 280}};
  // The number is an element index, not the mark itself: for #logo the tree is searched for index
  // 241 and the node id found there must be on the element.
  for (const auto& [sel, row] : marks) {
    const QString q = "$(" + PreviewJSString(sel) + ")";
    EXPECT_EQ(Eval(FView, q + ".hasClass('lve-thm-editable')").toBool(), true) << sel;
    EXPECT_EQ(Eval(FView, q + ".data('thm-node')").toString(), idOf(row)) << sel;
  }
}

} // namespace test_uzvChromiumViewBridge
