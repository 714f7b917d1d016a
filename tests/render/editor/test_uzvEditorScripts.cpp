// The paragraph editor's preview scripts: every script passes `node --check`, values arrive in
// the page as they were whatever they hold, the grid rows and classes come out as the page
// needs them (run in node against a recording stand-in of jQuery), and an object refresh runs
// what each kind of object needs.
#include "../zvRenderTestSupport.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include "sDVIniFile.h"
#include "sDVXML.h"
#include "uzvEditorScripts.h"
#include "uzvPreviewBridge.h"

namespace test_uzvEditorScripts {

using zvtest::RenderTest;

namespace {

// A stand-in of jQuery that records, per $() call, the selector and the chain of calls made
// on it; the record is printed as JSON at the end.
const char kRecorder[] =
    "var log=[];function $(sel){var o={sel:sel,calls:[]};log.push(o);var p=new Proxy(o,{get:function(t,k){"
    "if(k in t)return t[k];return function(){t.calls.push([k].concat([].slice.call(arguments)));return p;};}});"
    "return p;}\n";

class EditorScripts : public RenderTest {
protected:
  // Runs the script in node, after the recorder; the record, or an empty array on failure.
  QJsonArray Record(const QString& script) {
    const QString file = WriteFile(QStringLiteral("run%1.js").arg(++FRuns),
                                   (QString::fromLatin1(kRecorder) + script +
                                    QStringLiteral("\nprocess.stdout.write(JSON.stringify(log));"))
                                       .toUtf8());
    QString out;
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("node"), {file}, &out), 0) << out.toStdString();
    return QJsonDocument::fromJson(out.toUtf8()).array();
  }
  void ExpectSyntaxOk(const QString& script, const std::string& what) {
    const QString file = WriteFile(QStringLiteral("check%1.js").arg(++FRuns), script.toUtf8());
    QString out;
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("node"), {QStringLiteral("--check"), file}, &out), 0)
        << what << ": " << out.toStdString() << "\n" << script.toStdString();
  }
  // A page topic whose first item holds the paragraphs given (inner XML of each brickval).
  TZvTopic* PageWith(const QStringList& paragraphs) {
    TZvTopic* topic = Topic(QStringLiteral("Parags01"));
    TXMLTag* bvs = topic->XMLData()->FindTag(QStringLiteral("data.items.item.brickvals"), true);
    bvs->Clear();
    for (const QString& p : paragraphs) bvs->AddChild(QStringLiteral("brickval"))->ParseXML(QStringLiteral("<brickval>") + p + QStringLiteral("</brickval>"));
    return topic;
  }
  int FRuns = 0;
};

// The selectors and class chains of a layout script: "sel: class class" for each class line,
// "[row] a, b" for each row.
QStringList Describe(const QJsonArray& record) {
  QStringList lines;
  for (const QJsonValue& v : record) {
    const QJsonObject o = v.toObject();
    const QString sel = o.value("sel").toString();
    QStringList added;
    bool up = false;
    for (const QJsonValue& c : o.value("calls").toArray()) {
      const QJsonArray call = c.toArray();
      const QString name = call.at(0).toString();
      if (name == "wrapAll") lines << "[row] " + sel;
      if (name == "addClass") added << call.at(1).toString().trimmed();
      if (name == "parent") up = true;
    }
    if (!added.isEmpty()) lines << sel + (up ? " ^^" : "") + ": " + added.join(' ');
  }
  return lines;
}

TEST_F(EditorScripts, ValuesArriveUnchangedWhateverTheyHold) {
  const QString hostile = QStringLiteral("q\"uote \\back\nlf\r\ncrlf ") + QChar(0x2028) + QChar(0x2029) +
                          QStringLiteral(" </script><b>'s'</b> // {PARA} {VALUE}");
  const QString sel = EditorParaSelector(QStringLiteral("17"));
  EXPECT_EQ(sel, ".zv-para[data-pbv='17']");
  // Both ways of writing the placeholder, as a script of the editor may.
  const char* const scripts[] = {"$(\"{PARA}\").attr(\"data-v\",\"{VALUE}\");",
                                 "$(\"{PARA}\").attr(\"data-v\",'{VALUE}');",
                                 "$(\"{PARA}\").attr(\"data-v\",{VALUE});",
                                 "$(\"{PARA}\").attr(\"data-v\",{VALUE}+{VALUE});"};
  for (const char* script : scripts) {
    // What the browser gets: CR LF pairs are taken out before the script runs.
    const QString filled = PreviewPrepareScript(EditorFillScript(QString::fromLatin1(script), sel, hostile));
    EXPECT_FALSE(filled.contains(QStringLiteral("</script"), Qt::CaseInsensitive)) << script;
    const QJsonArray record = Record(filled);
    ASSERT_EQ(record.size(), 1) << script;
    const QJsonObject o = record.at(0).toObject();
    EXPECT_EQ(o.value("sel").toString(), sel) << script;
    const QString expected = QString::fromLatin1(script).contains("+") ? hostile + hostile : hostile;
    EXPECT_EQ(o.value("calls").toArray().at(0).toArray().at(2).toString(), expected) << script;
  }
  // No value: the script is left as it is.
  EXPECT_EQ(EditorFillScript("$(\"{PARA}\").hide();", sel, "x"), "$(\".zv-para[data-pbv='17']\").hide();");
}

TEST_F(EditorScripts, GridRowsAndClasses) {
  const auto cell = [](const char* uid, int w, int o = 0, bool nomargin = false, bool aside = false) {
    return TZvParaGridCell{QString::fromLatin1(uid), w, o, nomargin, aside};
  };
  struct Case {
    const char* what;
    QList<TZvParaGridCell> cells;
    QStringList expected;
  } cases[] = {
      {"two rows",
       {cell("p1", 6), cell("p2", 4, 2, true), cell("p3", 12)},
       {"#p1: span6", "#p2: span4 spanx4 offset2", "#p3: span12", "[row] #p1, #p2", "[row] #p3"}},
      {"offset narrows the width", {cell("p4", 12, 3)}, {"#p4: span9 offset3", "[row] #p4"}},
      {"a row closes only past 12",
       {cell("a", 6), cell("b", 6), cell("c", 1)},
       {"#a: span6", "#b: span6", "#c: span1", "[row] #a, #b", "[row] #c"}},
      {"aside paragraphs are rowed by their container",
       {cell("a", 4), cell("b", 4, 0, false, true), cell("c", 4)},
       {"#a: span4", "#b ^^: span4", "#c: span4", "[row] #a, #b_container, #c"}},
      {"no paragraph", {}, {"[row] "}},
  };
  for (const Case& c : cases) {
    const QString js = ParaLayoutScript(c.cells);
    ExpectSyntaxOk(js, c.what);
    const QJsonArray record = Record(js);
    ASSERT_GE(record.size(), 3) << c.what;
    // Old rows go first, the toolbars are placed last.
    EXPECT_EQ(record.first().toObject().value("sel").toString(), "#top-content .zvpara-row") << c.what;
    EXPECT_EQ(record.last().toObject().value("sel").toString(), ".zv-tbcenter .lve-toolbar") << c.what;
    EXPECT_EQ(Describe(record), c.expected) << c.what;
  }
}

TEST_F(EditorScripts, GridCellsOfTheTopic) {
  TZvTopic* page = PageWith({R"(<design><width>6</width></design>)",
                             R"(<design><position>panel</position><width>3</width></design>)",
                             R"(<design><width>4</width><offset>2</offset><nomargin>1</nomargin></design>)",
                             R"(<design><bkg><aside><position>left</position></aside></bkg></design>)",
                             // Stored values outside the grid stay on it.
                             R"(<design><width>40</width><offset>15</offset></design>)"});
  QList<TZvParaGridCell> cells;
  ASSERT_TRUE(ParaGridCells(*page, nullptr, cells));
  ASSERT_EQ(cells.size(), 4);
  const TXMLTags bvs = page->XMLData()->FindTag("data.items.item.brickvals")->Children();
  EXPECT_EQ(cells[0].Uid, bvs[0]->GetAttr("uid"));
  EXPECT_EQ(cells[1].Uid, bvs[2]->GetAttr("uid"));
  EXPECT_EQ(std::tuple(cells[0].Width, cells[0].Offset, cells[0].NoMargin, cells[0].Aside), std::tuple(6, 0, false, false));
  EXPECT_EQ(std::tuple(cells[1].Width, cells[1].Offset, cells[1].NoMargin, cells[1].Aside), std::tuple(4, 2, true, false));
  EXPECT_EQ(std::tuple(cells[2].Width, cells[2].Offset, cells[2].Aside), std::tuple(12, 0, true));
  EXPECT_EQ(std::tuple(cells[3].Width, cells[3].Offset), std::tuple(1, 11));

  // A catalogue is laid out by its current item only; albums and groups never.
  TZvTopic* catalogue = Topic("Catal001");
  EXPECT_FALSE(ParaGridCells(*catalogue, nullptr, cells));
  TXMLTag* item = catalogue->Item_GetAllItems().first();
  EXPECT_TRUE(ParaGridCells(*catalogue, item, cells));
  EXPECT_EQ(cells.size(), catalogue->Item_GetBrickVals(item, 0).size());
  for (const char* uid : {"Album001", "Group001"}) {
    EXPECT_FALSE(ParaGridCells(*Topic(uid), Topic(uid)->Item_GetAllItems().value(0), cells)) << uid;
    EXPECT_TRUE(cells.isEmpty()) << uid;
  }
}

TEST_F(EditorScripts, FoldingTitle) {
  const QString sel = EditorParaSelector("3");
  struct Case {
    QString icon;
    bool onlyOne;
  } cases[] = {{QString::fromUtf8("\u25BE \u25B8"), false}, {QString::fromUtf8("\u25BE \u25B8"), true},
               {QString(), true}, {QStringLiteral("\"x </script> y"), false}, {QStringLiteral("solo"), false}};
  for (const Case& c : cases) {
    const QString js = EditorFillScript(ToggleOnParagScript(c.icon, c.onlyOne), sel, {});
    ExpectSyntaxOk(js, c.icon.toStdString());
    EXPECT_EQ(js.contains("data-before"), !c.icon.isEmpty()) << c.icon.toStdString();
    EXPECT_EQ(js.contains("var X="), !c.icon.isEmpty()) << c.icon.toStdString();
    EXPECT_EQ(js.contains("$(\".zv-para\").find(\"h2.zvtt\").each"), c.onlyOne);
    EXPECT_FALSE(js.contains("</script")) << c.icon.toStdString();
  }
  // The symbols are the two halves of the icon text.
  const QString js = ToggleOnParagScript(QString::fromUtf8("\u25BE \u25B8"), false);
  EXPECT_TRUE(js.startsWith(QString::fromUtf8("var X=\"\u25BE\",O=\"\u25B8\";"))) << js.toStdString();
}

// The scripts of one refresh, filled in as the panel runs them.
QStringList Filled(const QList<TZvEditorScript>& scripts) {
  QStringList out;
  for (const TZvEditorScript& s : scripts) out << EditorFillScript(s.Script, EditorParaSelector("9"), s.Value);
  return out;
}

TEST_F(EditorScripts, ObjectRefreshByKind) {
  struct Case {
    const char* what;
    const char* objects;
    std::optional<TZvParaObject> kind;
    QStringList expected;  // a text each script holds, in order
    QStringList absent;    // texts none of them holds
  } cases[] = {
      {"no object", "", std::nullopt, {"removeClass(\"float-l float-r\")"}, {}},
      {"key figures still",
       R"(<keyfigurebars used="yes"><duration>0</duration></keyfigurebars>)",
       TZvParaObject::KeyFigureBars,
       {".pobj\").replaceWith("},
       {"kfcounter"}},
      {"key figures counting",
       R"(<keyfigurebars used="yes"><duration>2000</duration></keyfigurebars>)",
       TZvParaObject::KeyFigureBars,
       {".pobj\").replaceWith(", ".find(\".kfcounter\")"},
       {}},
      {"lottie",
       R"(<lottie used="yes"><url>anim.json</url></lottie>)",
       TZvParaObject::Lottie,
       {"<lottie-player src=\\\"anim.json\\\"", "\"_scripts/dotlottie/dotlottie-player.mjs\""},
       {"http", "@latest"}},
      {"leaflet map",
       R"(<gmap used="yes"><latlong>48.85,2.35</latlong><leaflet_used>1</leaflet_used></gmap>)",
       TZvParaObject::GMap,
       {"class=\\\"lfmap", "\"_scripts/leaflet/leaflet.css\""},
       {"maps/api/js"}},
      {"picture comparison",
       R"(<picture used="yes"><multi_mode>comparison</multi_mode></picture>)",
       TZvParaObject::Picture,
       {".pobj\").replaceWith(", "initImgComparisons();"},
       {}},
      {"picture thumbnails",
       R"(<picture used="yes"><multi_mode>mpv</multi_mode></picture>)",
       TZvParaObject::Picture,
       {".pobj\").replaceWith("},
       {"initImgComparisons"}},
      {"list of links", R"(<multilinks used="yes"/>)", TZvParaObject::MultiLinks, {".pobj\").replaceWith("}, {}},
  };
  for (const Case& c : cases) {
    TZvTopic* page = PageWith({QString::fromLatin1(c.objects)});
    TXMLTag* bv = page->XMLData()->FindTag("data.items.item.brickvals")->Child(0);
    FSite->FGP_DocReadyJs() = QStringLiteral("staleReady();");
    const QStringList scripts = Filled(ObjectRefreshScripts(*page, bv, c.kind));
    ASSERT_EQ(scripts.size(), c.expected.size()) << c.what << "\n" << scripts.join("\n").toStdString();
    for (int i = 0; i < scripts.size(); ++i) {
      ExpectSyntaxOk(scripts[i], c.what);
      EXPECT_TRUE(scripts[i].contains(c.expected[i])) << c.what << ": " << scripts[i].toStdString();
      for (const QString& a : c.absent) EXPECT_FALSE(scripts[i].contains(a)) << c.what << ": " << a.toStdString();
      // What the page collected before is not run again.
      EXPECT_FALSE(scripts[i].contains("staleReady")) << c.what;
    }
  }
}

TEST_F(EditorScripts, LeafletAddressesFromTheSettings) {
  TZvTopic* page = PageWith({R"(<gmap used="yes"><latlong>1,2</latlong><leaflet_used>1</leaflet_used></gmap>)"});
  TXMLTag* bv = page->XMLData()->FindTag("data.items.item.brickvals")->Child(0);
  SettingsIni().WriteString("Leaflet", "CSS", "lib/l\".css");
  SettingsIni().WriteString("Leaflet", "Script", "lib/l.js");
  const QStringList scripts = Filled(ObjectRefreshScripts(*page, bv, TZvParaObject::GMap));
  SettingsIni().DeleteKey("Leaflet", "CSS");
  SettingsIni().DeleteKey("Leaflet", "Script");
  ASSERT_EQ(scripts.size(), 2);
  ExpectSyntaxOk(scripts[1], "loader");
  EXPECT_TRUE(scripts[1].contains("\"lib/l\\\".css\"")) << scripts[1].toStdString();
  EXPECT_TRUE(scripts[1].contains("script.src=\"lib/l.js\"")) << scripts[1].toStdString();
  // The credit links and the map's own start-up run once the library is there.
  EXPECT_TRUE(scripts[1].contains("zv-lflnk"));
  EXPECT_TRUE(scripts[1].contains("L.map("));
}

TEST_F(EditorScripts, CardStripStyleEntersAsText) {
  const QString css = QStringLiteral("a{content:\"x\"}\n</style><script>alert(1)</script>'");
  const QString js = AddStyleScript(css);
  ExpectSyntaxOk(js, "style");
  EXPECT_FALSE(js.contains("</s", Qt::CaseInsensitive));
  EXPECT_TRUE(js.contains("textContent=" + PreviewJSString(css)));
}

} // namespace

} // namespace test_uzvEditorScripts
