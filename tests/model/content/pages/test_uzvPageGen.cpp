/*
 * Pins down the exact text that page generation helpers produce: print markup, converted dates,
 * compacted CSS, sample chart data and page scripts. Most tests walk a local table of inputs and
 * expected strings. Where the output is JavaScript, the fixture also writes it to a file and has
 * Node run or parse it, so a string that looks right but does not work still fails. Chart texts
 * depend on Qt's default locale, which is process-wide state, so those tests change it through a
 * scope guard. Comparisons that need no Node come before the check for it where a test has both.
 */
#include "uzvPageGen.h"

#include "zvTestSupport.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QLocale>

#include <gtest/gtest.h>

namespace test_uzvPageGen {

// Sets Qt's default locale for one scope. Members are initialised before the constructor body
// runs, and a default-constructed QLocale takes the current default, so saved holds the old locale
// by the time setDefault replaces it.
struct LocaleGuard {
  QLocale saved;
  explicit LocaleGuard(const QLocale& l) { QLocale::setDefault(l); }
  ~LocaleGuard() { QLocale::setDefault(saved); }
};

class PageGenTest : public zvtest::TempDirTest {
protected:
  // Returns what the script printed, trimmed so that the newline from console.log does not matter.
  // A failed run is reported with EXPECT because the ASSERT macros cannot be used in a function
  // that returns a value; the caller then goes on with whatever text came back. Each call reuses
  // s.js.
  QString Node(const QString& script) {
    const QString file = WriteFile("s.js", script.toUtf8());
    QString out;
    const int rc = zvtest::RunTool("node", {file}, &out);
    EXPECT_EQ(rc, 0) << out.toStdString();
    return out.trimmed();
  }
  // With --check Node parses the file but does not execute it, so this finds syntax errors only.
  // The parser's message goes to out for the caller's failure text.
  bool NodeCheck(const QString& script, QString* out) {
    const QString file = WriteFile("check.js", script.toUtf8());
    return zvtest::RunTool("node", {"--check", file}, out) == 0;
  }
};

TEST_F(PageGenTest, PrintPagesLoseHeaderFooterAndSnow) {
  const QString snow = "<script src=\"" + SnowScriptAddress() + "\" id=\"_x2\"></script>";
  const QString page = "<body><div id=\"page\"><header>menu</header><p>text</p>" + snow +
                       "<footer>one</footer><footer>two</footer></div></body>";
  // Of several footers only the last survives: "one" goes and "two" stays.
  EXPECT_EQ(PrepareHtmlForPrint(page, false),
            "<body><div id=\"page\"><p>text</p><footer>two</footer></div></body>");
  EXPECT_EQ(PrepareHtmlForPrint(page, true),
            "<body><div id=\"page\" style=\"page-break-after: always;\"><p>text</p>"
            "<footer>two</footer></div></body>");
  // Elements that are not closed stay.
  EXPECT_EQ(PrepareHtmlForPrint("<header>open", false), "<header>open");
  // The page break is added only where the tag is exactly the plain page div; a further attribute
  // leaves the text as it was.
  EXPECT_EQ(PrepareHtmlForPrint("<div id=\"page\" class=\"x\">", true), "<div id=\"page\" class=\"x\">");
}

TEST_F(PageGenTest, LastTextPos) {
  struct Case {
    const char* sub;
    const char* text;
    // Positions count from 1, and 0 means not found, also for an empty text or search string.
    // Matches are taken from the left without overlap: "aa" in "aaaa" matches at 1 and 3, giving
    // 3, but in "aaa" the search after position 1 resumes at 3 and finds nothing more, giving 1.
    int expected;
  } cases[] = {{"ab", "abab", 3}, {"aa", "aaaa", 3}, {"aa", "aaa", 1}, {"x", "abc", 0},
               {"a", "", 0},      {"", "abc", 0},    {"c", "abc", 3}};
  for (const Case& c : cases) EXPECT_EQ(LastTextPos(c.sub, c.text), c.expected) << c.sub << " in " << c.text;
}

TEST_F(PageGenTest, FormDates) {
  struct Case {
    const char* text;
    const char* type;
    const char* format;
    // "date" reads day first and "dateus" month first, so 12-25-2024 becomes 25/12/2024. A
    // two-digit year gains its century. Text that is no valid date keeps its numbers and only
    // takes the format's separator, as 31.13.2024 becomes 31/13/2024; a format without a separator
    // leaves the text alone.
    const char* expected;
  } cases[] = {
      {"25.12.24", "date", "dd/mm/yyyy", "25/12/2024"},
      {"12-25-2024", "dateus", "dd/mm/yyyy", "25/12/2024"},
      {"5/3/2024", "date", "mm/dd/yyyy", "03/05/2024"},
      {"5/3/2024", "date", "d.m.yy", "5.3.24"},
      {"2024-01-02", "date", "yyyy-mm-dd", "2024-01-02"},  // read day first: not a date
      {"25.12.2024", "date", "yyyy-mm-dd", "2024-12-25"},
      {"abc", "date", "dd/mm/yyyy", "abc"},
      {"31.13.2024", "date", "dd/mm/yyyy", "31/13/2024"},
      {"0.12.2024", "date", "dd/mm/yyyy", "0/12/2024"},
      {"25.12", "date", "dd/mm/yyyy", "25/12"},
      {"25.12.2024", "date", "ddmmyyyy", "25.12.2024"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + std::string(" ") + c.format);
    EXPECT_EQ(ConvertFormDateText(c.text, c.type, c.format), QString(c.expected));
  }
  // Parts count from 1, and a number past the end yields the last part instead of an empty string.
  EXPECT_EQ(GetDelimitedPart("a/b/c", 2, u'/'), "b");
  EXPECT_EQ(GetDelimitedPart("a/b", 5, u'/'), "b");
}

TEST_F(PageGenTest, RelativeDatesAsMomentExpressions) {
  struct Case {
    const char* spec;
    const char* quote;
    const char* expected;
    // The same offsets in signed form, used below to work out the expected dates with QDate.
    int years, days;
  } cases[] = {
      {"+1-15", "'", "moment().add(1,'years').subtract(15,'days').format('L')", 1, -15},
      {"+0+7", "'", "moment().add(7,'days').format('L')", 0, 7},
      {"+0+0", "'", "moment().format('L')", 0, 0},
      {"-2+0", "\"", "moment().subtract(2,\"years\").format(\"L\")", -2, 0},
      {"-10-30", "\"", "moment().subtract(10,\"years\").subtract(30,\"days\").format(\"L\")", -10, -30},
  };
  // Node gets only the script's name, so argv[2] is undefined and the quoted path is what require
  // loads. The English locale is fixed because moment's 'L' format depends on it.
  QString checks = "const moment = require(process.argv[2] || " +
                   QString("'%1'").arg(QDir(qEnvironmentVariable("ZV_SOURCE_DIR")).filePath(
                       "assets/node_modules/moment")) +
                   ");\nmoment.locale('en');\nconst out = [];\n";
  for (const Case& c : cases) {
    const QString expr = RelativeDateToMomentJS(c.spec, c.quote);
    EXPECT_EQ(expr, QString(c.expected)) << c.spec;
    checks += "out.push(" + expr + ");\n";
  }
  // A spec is two signed whole numbers and nothing else. The result is pasted into script code, so
  // a trailing ";alert(1)" has to reject the whole spec, not just be cut off.
  for (const char* bad : {"7", "+1", "+12", "1+1+1", "+1x-2", "+1-2;alert(1)", "+1", "++1"})
    EXPECT_EQ(RelativeDateToMomentJS(bad, "'"), QString()) << bad;

  zvtest::NeedPeer("node");
  if (!QDir(qEnvironmentVariable("ZV_SOURCE_DIR") + "/assets/node_modules/moment").exists())
    ZV_PEER_MISSING() << "moment package missing";
  const QStringList got = Node(checks + "console.log(out.join('\\n'));").split(u'\n');
  // ASSERT, since the loop below indexes the printed lines by case number.
  ASSERT_EQ(got.size(), qsizetype(std::size(cases)));
  const QDate today = QDate::currentDate();
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Years before days, the same order as in the moment chain. The order counts around a leap
    // day, where adding years can move 29 February to the 28th before the days are added.
    const QDate d = today.addYears(cases[i].years).addDays(cases[i].days);
    EXPECT_EQ(got[qsizetype(i)], d.toString("MM/dd/yyyy")) << cases[i].spec;
  }
}

TEST_F(PageGenTest, CompactCssAndSampleText) {
  const QString css = "a > b {\r\n\tcolor: red; /* note */\r\n}\nh1, .x { }/*";
  // The flag decides whether comments are kept. Either way CRLF and tab vanish while a lone \n
  // stays, and a comment that is never closed is left in place.
  EXPECT_EQ(CompactCssText(css, false), "a>b {color: red; }\nh1,.x { }/*");
  EXPECT_EQ(CompactCssText(css, true), "a>b {color: red; /* note */}\nh1,.x { }/*");

  struct Case {
    const char* text;
    // Case is ignored, but the text has to begin with the sample phrase: one leading space is
    // enough to fail, and so is stopping after "Lorem ipsum".
    bool sample;
  } cases[] = {{"lorem IPSUM dolor sit amet", true}, {"Lorem ipsum", false},
               {"Donec sed orci ut ipsum, x", true}, {"Nunc sapien mauris, vel", true},
               {" Lorem ipsum dolor", false},        {"Hello", false}};
  for (const Case& c : cases) EXPECT_EQ(IsSampleText(c.text), c.sample) << c.text;
}

TEST_F(PageGenTest, SampleChartData) {
  LocaleGuard guard(QLocale(QLocale::English, QLocale::UnitedStates));
  // With an empty first label the second label and both colours are ignored, and the built-in set
  // comes back whole.
  const QString en = GetSampleChartData("", "ignored", 0x0000FF, 0xFF0000);
  EXPECT_EQ(en,
            "{labels: [\"January\", \"February\", \"March\", \"April\", \"May\", \"June\"],"
            "datasets: [{label: \"Tomatoes\",color: \"rgb(220,220,220)\",data: [65, 59, 80, 81, "
            "56, 55, 40]}, {label: \"Bananas\",color: \"rgb(151,187,205)\",data: [28, 48, 40, 19, "
            "86, 27, 90]}]}");
  struct Case {
    const char* l1;
    const char* l2;
    // Colours hold red in the lowest byte: 0x332211 gives 0x11, 0x22, 0x33, or rgb(17,34,51). The
    // value 1 keeps the built-in colour, and so does a missing second label. The row with Bananas
    // and Tomatoes swapped would fail if one label's replacement were replaced again by the
    // other's.
    int c1, c2;
    const char* set1;
    const char* set2;
    const char* rgb1;
    const char* rgb2;
  } cases[] = {
      {"Sales", "", 0x0000FF, 0xFF0000, "Sales", "Bananas", "220,220,220", "151,187,205"},
      {"Sales", "Costs", 1, 0xFF0000, "Sales", "Costs", "220,220,220", "151,187,205"},
      {"Sales", "Costs", 0x0000FF, 1, "Sales", "Costs", "255,0,0", "151,187,205"},
      {"Sales", "Costs", 0x0000FF, 0x332211, "Sales", "Costs", "255,0,0", "17,34,51"},
      {"Bananas", "Tomatoes", 1, 1, "Bananas", "Tomatoes", "220,220,220", "151,187,205"},
      {"It's \"best\"", "a\\b", 1, 1, "It's \"best\"", "a\\b", "220,220,220", "151,187,205"},
  };
  zvtest::NeedPeer("node");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.l1 + std::string("/") + c.l2);
    const QString data = GetSampleChartData(c.l1, c.l2, c.c1, c.c2);
    // Evaluating the text as JavaScript proves that quotes and backslashes in labels are escaped
    // so that they come back unchanged.
    const QString got = Node("var d = " + data +
                             ";\nconsole.log(JSON.stringify([d.datasets[0].label, d.datasets[1].label,"
                             " d.datasets[0].color, d.datasets[1].color, d.labels.length]));");
    // Backslashes are doubled before quotes are escaped; the other way round, the backslashes
    // added for the quotes would be doubled too. The 6 is the number of month labels.
    const QString want = QString("[\"%1\",\"%2\",\"rgb(%3)\",\"rgb(%4)\",6]")
                             .arg(QString(c.set1).replace("\\", "\\\\").replace("\"", "\\\""),
                                  QString(c.set2).replace("\\", "\\\\").replace("\"", "\\\""),
                                  c.rgb1, c.rgb2);
    EXPECT_EQ(got, want);
  }
}

TEST_F(PageGenTest, SampleChartLanguagesAndXml) {
  {
    // The inner blocks end each guard before the next one starts, so the locales do not nest.
    // French is expected to close its month list with July, where English stops at June.
    LocaleGuard guard(QLocale(QLocale::French, QLocale::France));
    const QString fr = GetSampleChartData("", "", 1, 1);
    EXPECT_TRUE(fr.contains("\"Juillet\"]"));
    EXPECT_TRUE(fr.contains(QString::fromUtf8("\"F\xc3\xa9vrier\"")));
    EXPECT_TRUE(fr.contains("label: \"Tomates\"") && fr.contains("label: \"Bananes\""));
  }
  {
    LocaleGuard guard(QLocale(QLocale::Spanish, QLocale::Spain));
    EXPECT_TRUE(GetSampleChartData("", "", 1, 1).contains(QString::fromUtf8("Pl\xc3\xa1tanos")));
  }
  {
    LocaleGuard guard(QLocale(QLocale::German, QLocale::Germany));
    // In the XML form colour 1 is a real colour, rgb(1,0,0), not the request for the built-in one
    // that it is in the script form. The ampersand is escaped, and each month is followed by a
    // {CRLF} mark.
    const QString xml = GetSampleChartXML("A & B", "C", 0x0000FF, 1);
    EXPECT_EQ(xml, QString::fromUtf8(
                       "<chart><labels>Januar{CRLF}Februar{CRLF}M\xc3\xa4rz{CRLF}April{CRLF}Mai{CRLF}"
                       "Juni{CRLF}</labels><dataset><data><label>A &amp; B</label><color>rgb(255,0,0)"
                       "</color><data>65,59,80,81,56,55,40</data></data><data><label>C</label>"
                       "<color>rgb(1,0,0)</color><data>28,48,40,19,86,27,90</data></data></dataset>"
                       "</chart>"));
  }
  LocaleGuard guard(QLocale(QLocale::Japanese, QLocale::Japan));
  // A language without its own sample texts gets the English ones.
  EXPECT_TRUE(GetSampleChartData("", "", 1, 1).contains("\"January\""));
}

TEST_F(PageGenTest, PageScriptsAreValidAndDefineTheirFunctions) {
  zvtest::NeedPeer("node");
  struct Case {
    QString script;
    QStringList functions;
  } cases[] = {
      {GetCopyLinkScript(), {"copyLnk2Clpbrd"}},
      {GetIsFieldVisibleScript(), {"isFieldVisible"}},
      {GetShowHideFormFieldsScript(), {"showHideFormfields"}},
      {GetMultiPictureViewerScript(),
       {"mpv_showpic", "mpv_filterthumbs", "mpv_updatePaginator", "mpv_scrollToItem"}},
  };
  QString all;
  for (const Case& c : cases) {
    QString out;
    // Each script is parsed alone first, so that a syntax error is reported for the script that
    // has it and not only for the joined text.
    EXPECT_TRUE(NodeCheck(c.script, &out)) << out.toStdString();
    all += c.script;
    // An uncaught throw ends Node with a non-zero exit code, so a missing function fails the run
    // and its name shows in the output.
    for (const QString& f : c.functions) all += "if (typeof " + f + " !== 'function') throw '" + f + "';\n";
  }
  EXPECT_TRUE(GetCopyLinkScript().contains("var slnka"));
  // All four together in one page script, as the page renderer joins them.
  EXPECT_EQ(Node(all + "console.log('ok');"), "ok");
}

} // namespace test_uzvPageGen
