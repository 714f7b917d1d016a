// The published sites of OutputSites.Build read by checkers that know nothing of the program:
// every page by the Nu Html Checker and, loaded in the browser, by axe-core (WCAG 2.1 A and
// AA, violations of serious or critical impact); every style sheet by css-tree; the feeds and
// sitemaps by xmllint; every PHP file by php -l. A checker that is not installed skips its
// test, saying which.
#include <QtCore/QJsonArray>
#include <QtCore/QProcess>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineUrlRequestInterceptor>
#include <QtWebEngineWidgets/QWebEngineView>

#include <memory>
#include <vector>

#include "zvBrowserSupport.h"
#include "zvOutputSites.h"
#include "zvTestSupport.h"

namespace test_OutputCheckers {

namespace {

QString CheckersDir() {
  return qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/tests/output_browser/checkers/node_modules/");
}
QString VnuJar() { return CheckersDir() + QStringLiteral("vnu-jar/build/dist/vnu.jar"); }
QString AxeScript() { return CheckersDir() + QStringLiteral("axe-core/axe.min.js"); }

// The pages of a publish folder: the HTML and PHP pages at its top (every language's pages sit
// there), not the service and shop scripts of its underscore folders.
QStringList Pages(const QString& publish) {
  QStringList pages;
  for (const QString& name :
       QDir(publish).entryList({QStringLiteral("*.html"), QStringLiteral("*.php")}, QDir::Files, QDir::Name))
    pages << publish + name;
  return pages;
}

// A PHP page as the server answers it (what the visitor's browser gets).
QString Served(zvtest::TPhpServer& web, const QString& page) {
  QString out;
  const QString script = QStringLiteral("echo file_get_contents('%1');").arg(web.Url(QFileInfo(page).fileName()));
  EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-r"), script}, &out, 30000), 0)
      << page.toStdString();
  return out;
}

// The sites must have been built (OutputSites.Build, the set-up of these tests in CTest).
class OutputCheck : public zvtest::TempDirTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFileInfo::exists(zvtest::OutputSitesStamp()))
        << "the sites are not built: run OutputSites.Build first (" << zvtest::OutputSitesDir().toStdString() << ")";
    FFolders = zvtest::OutputPublishFolders();
    ASSERT_EQ(FFolders.size(), 4);
  }
  // Skips the test when a program is missing.
  bool Have(const QString& program) const { return zvtest::HaveTool(program); }
  QStringList FFolders;
};

// One line per finding, for the failure message; counts per site on the side.
struct TFindings {
  QStringList Lines;
  QMap<QString, int> PerSite;
  void Add(const QString& file, const QString& text) {
    const QString rel = file.mid(zvtest::OutputSitesDir().size());
    PerSite[rel.section(u'/', 0, 0)] += 1;
    Lines << rel + QStringLiteral(": ") + text;
  }
  std::string Report() const {
    QStringList sums;
    for (auto it = PerSite.cbegin(); it != PerSite.cend(); ++it)
      sums << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    return QString(QStringLiteral("%1 finding(s) (%2)\n").arg(Lines.size()).arg(sums.join(QStringLiteral(", "))) +
                   Lines.join(u'\n'))
        .toStdString();
  }
};

TEST_F(OutputCheck, NuHtmlChecker) {
  if (!Have(QStringLiteral("java"))) ZV_PEER_MISSING() << "no Java runtime (java): the Nu Html Checker cannot run";
  if (!QFileInfo::exists(VnuJar())) ZV_PEER_MISSING() << "the Nu Html Checker is not installed: " << VnuJar().toStdString();
  // HTML pages as they are; PHP pages as the server answers them, checked from a copy.
  QStringList files;
  QMap<QString, QString> copies;
  for (const QString& folder : FFolders) {
    zvtest::TPhpServer web;
    for (const QString& page : Pages(folder)) {
      if (page.endsWith(QLatin1String(".html"))) {
        files << page;
        continue;
      }
      if (!web.Port()) {
        ASSERT_TRUE(web.Start(folder, PhpServerOptions()));
      }
      const QString copy =
          PathOf(QStringLiteral("served/%1/%2.html").arg(copies.size()).arg(QFileInfo(page).completeBaseName()));
      zvtest::WriteBytes(copy, Served(web, page).toUtf8());
      copies.insert(copy, page);
      files << copy;
    }
  }
  ASSERT_GE(files.size(), 40);
  QString out;
  const int rc =
      zvtest::RunTool(QStringLiteral("java"),
                      QStringList{QStringLiteral("-Xss8m"), QStringLiteral("-jar"), VnuJar(),
                                  QStringLiteral("--errors-only"), QStringLiteral("--exit-zero-always"),
                                  QStringLiteral("--format"), QStringLiteral("json"), QStringLiteral("--stdout")} +
                          files,
                      &out, 600000);
  ASSERT_EQ(rc, 0) << out.left(2000).toStdString();
  const QJsonDocument doc = QJsonDocument::fromJson(out.mid(out.indexOf(u'{')).toUtf8());
  ASSERT_TRUE(doc.isObject()) << out.left(2000).toStdString();
  TFindings findings;
  for (const QJsonValue& v : doc.object().value(QStringLiteral("messages")).toArray()) {
    const QJsonObject m = v.toObject();
    if (m.value(QStringLiteral("type")).toString() != QLatin1String("error") &&
        m.value(QStringLiteral("subType")).toString() != QLatin1String("fatal"))
      continue;
    QString file = QUrl(m.value(QStringLiteral("url")).toString()).toLocalFile();
    file = copies.value(file, file);
    findings.Add(file, QStringLiteral("%1: %2 [%3]")
                           .arg(m.value(QStringLiteral("lastLine")).toInt())
                           .arg(m.value(QStringLiteral("message")).toString(),
                                m.value(QStringLiteral("extract")).toString().simplified()));
  }
  EXPECT_TRUE(findings.Lines.isEmpty()) << findings.Report();
}

// Requests that would leave the loopback server are refused: the test reaches nothing outside.
class TLoopbackOnly : public QWebEngineUrlRequestInterceptor {
 public:
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QUrl url = info.requestUrl();
    const bool local = url.scheme() == QLatin1String("data") || url.scheme() == QLatin1String("blob") ||
                       url.scheme() == QLatin1String("file") || url.host() == QLatin1String("127.0.0.1");
    if (!local) info.block(true);
  }
};

TEST_F(OutputCheck, AxeInTheBrowser) {
  if (!QFileInfo::exists(AxeScript())) ZV_PEER_MISSING() << "axe-core is not installed: " << AxeScript().toStdString();
  ASSERT_TRUE(Have(QStringLiteral("php")));
  const QString axe = QString::fromUtf8(zvtest::ReadBytes(AxeScript()));
  ASSERT_FALSE(axe.isEmpty());
  QWebEngineProfile profile; // off the record: no cookie or consent carried from page to page
  TLoopbackOnly loopback;
  profile.setUrlRequestInterceptor(&loopback);
  zvtest::TConsolePage page(&profile);
  QWebEngineView view;
  view.setPage(&page);
  view.resize(1280, 900);
  view.show();
  // WCAG 2.0 and 2.1, levels A and AA; frames of other sites are not ours to check.
  const QString run = QStringLiteral(
      "window.__zvAxe=null;axe.run(document,{runOnly:{type:'tag',values:['wcag2a','wcag2aa','wcag21a','wcag21aa']},"
      "resultTypes:['violations'],iframes:false,rules:{'label-content-name-mismatch':{enabled:true}}}).then(function(r)"
      "{window.__zvAxe=JSON.stringify(r.violations.filter("
      "function(v){return "
      "v.impact==='serious'||v.impact==='critical';}).map(function(v){return{id:v.id,impact:v.impact,"
      "help:v.help,nodes:v.nodes.map(function(n){return n.target.join(' ')+' | "
      "'+(n.failureSummary||'').replace(/\\s+/g,' ')"
      "+' | "
      "'+n.html.substring(0,160);})};}));},function(e){window.__zvAxe=JSON.stringify([{id:'axe-error',impact:'critical'"
      ","
      "help:String(e),nodes:[]}]);});");
  TFindings findings;
  int pages = 0;
  for (const QString& folder : FFolders) {
    zvtest::TPhpServer web;
    ASSERT_TRUE(web.Start(folder, PhpServerOptions()));
    for (const QString& file : Pages(folder)) {
      ++pages;
      const QString name = QFileInfo(file).fileName();
      if (!zvtest::LoadPage(view, QUrl(web.Url(name)))) {
        findings.Add(file, QStringLiteral("did not load"));
        continue;
      }
      // Transitions and animations finished at once: colours are read as they end, not half way.
      zvtest::RunScript(page,
                        QStringLiteral("var s=document.createElement('style');s.textContent='*,*::before,*::after{"
                                       "transition:none!important;animation:none!important}';"
                                       "document.head.appendChild(s);"));
      zvtest::WaitFor([] { return false; }, 300);
      zvtest::RunScript(page, axe);
      zvtest::RunScript(page, run);
      QString result;
      zvtest::WaitFor([&] { return !(result = zvtest::RunScript(page, QStringLiteral("window.__zvAxe"))).isEmpty(); },
                      60000);
      const QJsonArray violations = QJsonDocument::fromJson(result.toUtf8()).array();
      if (result.isEmpty()) findings.Add(file, QStringLiteral("axe gave no answer"));
      for (const QJsonValue& v : violations) {
        const QJsonObject o = v.toObject();
        QStringList nodes;
        for (const QJsonValue& n : o.value(QStringLiteral("nodes")).toArray())
          nodes << QStringLiteral("    ") + n.toString();
        findings.Add(file,
                     QStringLiteral("%1 (%2): %3 - %4 element(s)\n%5")
                         .arg(o.value(QStringLiteral("id")).toString(), o.value(QStringLiteral("impact")).toString(),
                              o.value(QStringLiteral("help")).toString())
                         .arg(nodes.size())
                         .arg(nodes.mid(0, 6).join(u'\n')));
      }
    }
  }
  EXPECT_GE(pages, 40);
  EXPECT_TRUE(findings.Lines.isEmpty()) << findings.Report();
}

TEST_F(OutputCheck, StyleSheetsParse) {
  if (!Have(QStringLiteral("node"))) ZV_PEER_MISSING() << "no node: css-tree cannot run";
  const QString checker = qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/scripts/check-css.js");
  if (!QFileInfo::exists(qEnvironmentVariable("ZV_SOURCE_DIR") +
                         QStringLiteral("/assets/node_modules/css-tree/package.json")))
    ZV_PEER_MISSING() << "css-tree is not installed (assets/node_modules)";
  // The sheets the program writes (theme, print, fonts, ...): every value against its
  // property's grammar. The front-end libraries' sheets, copied as their makers ship them:
  // their syntax, old Internet Explorer filters aside.
  QStringList own, libraries;
  for (const QString& sheet : zvtest::OutputFiles(FFolders, {QStringLiteral("*.css")}))
    (sheet.contains(QLatin1String("/Publish/_scripts/")) ? libraries : own) << sheet;
  ASSERT_GE(own.size(), 8);
  ASSERT_GE(libraries.size(), 8);
  QString out;
  EXPECT_EQ(
      zvtest::RunTool(QStringLiteral("node"), QStringList{checker, QStringLiteral("--values")} + own, &out, 300000), 0)
      << out.toStdString();
  EXPECT_EQ(zvtest::RunTool(QStringLiteral("node"),
                            QStringList{checker, QStringLiteral("--legacy-filters")} + libraries, &out, 300000),
            0)
      << out.toStdString();
}

TEST_F(OutputCheck, FeedsAndSitemapsAreWellFormed) {
  if (!Have(QStringLiteral("xmllint"))) ZV_PEER_MISSING() << "no xmllint";
  const QString schema =
      qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/assets/node_modules/sitemap/schema/sitemap.xsd");
  int sitemaps = 0, feeds = 0;
  for (const QString& folder : FFolders) {
    for (const QString& xml : QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
      const QString file = folder + xml;
      QStringList args{QStringLiteral("--noout")};
      if (xml == QLatin1String("sitemap.xml")) {
        ++sitemaps;
        // Against the protocol's schema where it can say: the alternate language links of a
        // multilingual sitemap belong to a schema that is not at hand.
        const bool alternates = zvtest::ReadBytes(file).contains("<xhtml:link");
        if (QFileInfo::exists(schema) && !alternates) args << QStringLiteral("--schema") << schema;
      }
      if (xml.startsWith(QLatin1String("rss"))) ++feeds;
      QString out;
      EXPECT_EQ(zvtest::RunTool(QStringLiteral("xmllint"), args << file, &out), 0) << file.toStdString() << "\n"
                                                                                   << out.toStdString();
    }
  }
  EXPECT_EQ(sitemaps, 4);
  EXPECT_GE(feeds, 2);
}

TEST_F(OutputCheck, PhpFilesLint) {
  if (!Have(QStringLiteral("php"))) ZV_PEER_MISSING() << "no php";
  const QStringList files = zvtest::OutputFiles(FFolders, {QStringLiteral("*.php")});
  ASSERT_FALSE(files.isEmpty());
  // A few at a time: one php process per file.
  QStringList bad;
  std::vector<std::unique_ptr<QProcess>> running;
  qsizetype next = 0;
  const auto finish = [&](QProcess& p) {
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
      bad << QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
  };
  while (next < files.size() || !running.empty()) {
    while (next < files.size() && running.size() < 6) {
      auto p = std::make_unique<QProcess>();
      p->start(QStringLiteral("php"), {QStringLiteral("-l"), files.at(next++)});
      running.push_back(std::move(p));
    }
    running.front()->waitForFinished(60000);
    finish(*running.front());
    running.erase(running.begin());
  }
  EXPECT_TRUE(bad.isEmpty()) << bad.size() << " of " << files.size() << " files:\n" << bad.join(u'\n').toStdString();
}

} // namespace

} // namespace test_OutputCheckers
