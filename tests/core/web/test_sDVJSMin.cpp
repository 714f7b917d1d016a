/*
 * Checks two text transforms on JavaScript: shrinking a script and swapping names in it. Tables
 * pair an input with the exact text expected back, so one stray space fails a row. A longer script
 * is also minified, written to a temporary file and handed to node, which shows that the result
 * still parses. The two flags of MinifyJS keep line breaks and remove debug blocks, in that order.
 */
#include "sDVJSMin.h"

#include "zvTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

// The rows pin down where a separator must survive: two names split by a line break need a space,
// while f(x) and g(y) join up directly. A space also stays before ++, giving x=a ++b. Unclosed
// strings and patterns come back as they stand, and an unclosed comment is dropped up to the end.
TEST(MinifyJS, Examples) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"var a = 1;\nvar b = 2;", "var a=1;var b=2;"},
      {"a\nb", "a b"},
      {"f(x)\ng(y)", "f(x)g(y)"},
      {"x = a\n++b", "x=a ++b"},
      {"a = 1; // note", "a=1;"},
      {"a /* note */ b", "a b"},
      {"s = 'a  b' + `c  d`;", "s='a  b'+`c  d`;"},
      {"s = \"it\\\"s  \" ;", "s=\"it\\\"s  \";"},
      {"r = /a b/g", "r=/a b/g"},
      {"r = x.replace(/\\/ +/, '');", "r=x.replace(/\\/ +/,'');"},
      {"// <DEBUG>\nconsole.log(1);\n// </DEBUG>\n", ""},
      {"a();\n// <DEBUG>\nlog();\n// </DEBUG>\nb();", "a();b();"},
      {"a();\r\n\tb();\r\n", "a();b();"},
      {"if (a) {\n  b();\n}\nelse {\n  c();\n}", "if(a){b();}else{c();}"},
      {"t = `x\n  y`;", "t=`x\n  y`;"},
      {"s = 'abc", "s='abc"},
      {"a = 1;/* open", "a=1;"},
      {"r = (/abc", "r=(/abc"},
      {"x = '\\", "x='\\"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MinifyJS(QString::fromUtf8(c.in), false, true), QString::fromUtf8(c.out)) << c.in;
  }
}

TEST(MinifyJS, NulEndsTheInput) {
  // The NUL is joined on as a QChar because a plain C string would end there.
  const QString in = QStringLiteral("n = 1;") + QChar(0) + QStringLiteral(" m = 2;");
  EXPECT_EQ(MinifyJS(in, false, false), "n=1;");
}

TEST(MinifyJS, OptionsKeepLineBreaksAndDebugBlocks) {
  EXPECT_EQ(MinifyJS("a\nb", true, false), "a\nb");
  // Even when line breaks are kept, those at the start and end go.
  EXPECT_EQ(MinifyJS("\n\na = 1;\n", true, false), "a=1;");
  const QString debug = "a();\n// <DEBUG>\nlog();\n// </DEBUG>\n";
  // With removal off, the markers go as ordinary comments and the call between them stays.
  EXPECT_EQ(MinifyJS(debug, false, false), "a();log();");
  // A start marker without its end stays (and is then a comment).
  EXPECT_EQ(MinifyJS("a();\n// <DEBUG>\nlog();", false, true), "a();log();");
}

TEST(MinifyJS, OutputOfARealScriptPassesNode) {
  zvtest::NeedPeer("node");
  const QString script = QString::fromUtf8(R"JS(
/* Search box of the generated site */
var zvSearch = {
  index: [],
  // <DEBUG>
  trace: function (m) { console.log('search: ' + m); },
  // </DEBUG>
  pattern: /[\s,;]+/g,
  load: function (url, done) {
    var xhr = new XMLHttpRequest();   // plain request
    xhr.open('GET', url, true);
    xhr.onload = function () {
      if (xhr.status === 200) {
        zvSearch.index = JSON.parse(xhr.responseText);
        done && done();
      } else {
        alert("Search index \"" + url + "\" not found");
      }
    };
    xhr.send();
  },
  find: function (text) {
    var words = text.toLowerCase().split(this.pattern), found = [];
    for (var i = 0; i < this.index.length; i++) {
      var page = this.index[i], score = 0;
      words.forEach(function (w) { if (w && page.t.indexOf(w) >= 0) score += 1 / words.length; });
      if (score > 0.5) found.push(`${page.u}  (${Math.round(score * 100)} %)`);
    }
    return found.filter(x => !/^\s*$/.test(x));
  }
};
)JS");
  const QString min = MinifyJS(script, false, true);
  EXPECT_FALSE(min.contains("console.log"));
  // These spaces belong to a template literal, so they must come through unchanged.
  EXPECT_TRUE(min.contains("`${page.u}  (${Math.round(score * 100)} %)`"));
  QTemporaryDir dir;
  const QString file = dir.filePath("min.js");
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(min.toUtf8());
  // Closing flushes the buffered text, which node needs to find complete on disk.
  out.close();
  QString output;
  // The --check option parses without running, so the browser objects the script uses need not
  // exist.
  EXPECT_EQ(zvtest::RunTool("node", {"--check", file}, &output), 0) << output.toStdString()
                                                                    << min.toStdString();
  EXPECT_LT(min.size(), script.size() * 3 / 4);
}

// A map holds one name=replacement pair per line, with blanks trimmed and a line starting with //
// ignored. Quoted text keeps count but not AB_X, which is replaced there too. With a=b and b=c,
// the input "a b" gives "b c", so a replacement is not looked up again.
TEST(ReplaceScriptNames, WholeWordsOutsideLiterals) {
  struct Case {
    const char* map;
    const char* in;
    const char* out;
  } cases[] = {
      {"count=n", "count+recount", "n+recount"},
      {"count=n", "x=%count%;", "x=%count%;"},
      {"count=n", "a[count]+a[ count ]", "a[n]+a[n]"},
      {"count=n", "s='count';t=\"count\";u=`count`", "s='count';t=\"count\";u=`count`"},
      {"count=n", "x=/count/g;count", "x=/count/g;n"},
      {"count=n", "$.count;count.x;obj.counts", "$.count;n.x;obj.counts"},
      {"count=n", "x=count", "x=n"},
      {"myVar=v", "`${myVar}`+`${myVar[0]}`", "`${v}`+`${v[0]}`"},
      {"AB_X=9", "'AB_X'+AB_X", "'9'+9"},
      {"//count=n", "count", "count"},
      {" a = b \nb=c", "a b", "b c"},
      {"", "keep", "keep"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReplaceScriptNames(c.in, c.map), QString::fromUtf8(c.out)) << c.map << " / " << c.in;
}
