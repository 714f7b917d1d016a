// The published sites of OutputSites.Build read by checkers that know nothing of the program:
// every HTML file, and every PHP page as a visitor's GET gets it, by the Nu Html Checker; every
// page loaded in the browser, as a site in a sub-folder, by axe-core at a desktop and a phone
// width, by the server's log of what the page loaded, by its console, its layout shifts, its
// withdrawal form and its width on a small phone; every style sheet by css-tree; the feeds and sitemaps by xmllint,
// and every address they give against the files of the output; every PHP file by php -l. A
// checker that is not installed skips its test, saying which.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QXmlStreamReader>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineScript>
#include <QtWebEngineCore/QWebEngineScriptCollection>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWebEngineCore/QWebEngineUrlRequestInterceptor>
#include <QtWebEngineWidgets/QWebEngineView>

#include <functional>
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

// The site's address below the server's root: every site is served from the folder that holds
// its publish folder, so it is reached as a site in a sub-folder, as on a host that keeps it
// below its own address.
const QString kSubFolder = QStringLiteral("Publish/");
QString SiteFolderOf(const QString& publish) { return QFileInfo(publish.chopped(1)).absolutePath() + u'/'; }

// The pages of a publish folder: the HTML and PHP pages at its top (every language's pages sit
// there), not the service and shop scripts of its underscore folders; and the pages of those
// folders a visitor meets: the waiting page shown while a page is made, the token page of the
// mail accounts.
QStringList Pages(const QString& publish) {
  QStringList pages;
  for (const QString& name :
       QDir(publish).entryList({QStringLiteral("*.html"), QStringLiteral("*.php")}, QDir::Files, QDir::Name))
    pages << publish + name;
  for (const char* page : {"_scripts/img/wait.html", "_iserv/sendmail/PHPMailer/get_oauth_token.php"})
    if (QFileInfo::exists(publish + QLatin1String(page))) pages << publish + QLatin1String(page);
  return pages;
}

// One line per finding, for the failure message; counts per site on the side.
struct TFindings {
  QStringList Lines;
  QMap<QString, int> PerSite;
  void Add(const QString& file, const QString& text) {
    const QString rel = file.startsWith(zvtest::OutputSitesDir()) ? file.mid(zvtest::OutputSitesDir().size()) : file;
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

// What a GET of an address answered.
struct TAnswer {
  QString Url;
  int Status = 0;
  QString Type;
  QString BodyFile;
};

// GETs every address (without following a redirection) in one php process; each body is
// written to a file of folder.
std::vector<TAnswer> FetchAll(const QStringList& urls, const QString& folder) {
  QDir().mkpath(folder);
  zvtest::WriteBytes(folder + QStringLiteral("/urls.txt"), urls.join(u'\n').toUtf8());
  zvtest::WriteBytes(folder + QStringLiteral("/fetch.php"), R"php(<?php
$urls = file($argv[1], FILE_IGNORE_NEW_LINES | FILE_SKIP_EMPTY_LINES);
$ctx = stream_context_create(['http' => ['ignore_errors' => true, 'follow_location' => 0, 'timeout' => 60]]);
$answers = [];
foreach ($urls as $n => $url) {
  $body = @file_get_contents($url, false, $ctx);
  $status = 0;
  $type = '';
  foreach (isset($http_response_header) ? $http_response_header : [] as $h) {
    if (preg_match('#^HTTP/\S+ ([0-9]{3})#', $h, $m)) $status = (int)$m[1];
    elseif (stripos($h, 'Content-Type:') === 0) $type = trim(substr($h, 13));
  }
  file_put_contents($argv[2] . '/' . $n . '.html', $body === false ? '' : $body);
  $answers[] = ['status' => $status, 'type' => $type];
}
echo json_encode($answers);
)php");
  QString out;
  std::vector<TAnswer> answers;
  const int rc = zvtest::RunTool(QStringLiteral("php"),
                                 {folder + QStringLiteral("/fetch.php"), folder + QStringLiteral("/urls.txt"), folder},
                                 &out, 600000);
  EXPECT_EQ(rc, 0) << out.left(2000).toStdString();
  const QJsonArray list = QJsonDocument::fromJson(out.toUtf8()).array();
  EXPECT_EQ(list.size(), urls.size()) << out.left(2000).toStdString();
  for (qsizetype i = 0; i < qMin(list.size(), urls.size()); ++i) {
    const QJsonObject o = list.at(i).toObject();
    answers.push_back({urls.at(i), o.value(QStringLiteral("status")).toInt(),
                       o.value(QStringLiteral("type")).toString(), QStringLiteral("%1/%2.html").arg(folder).arg(i)});
  }
  return answers;
}

// Requests that would leave the loopback server are refused: the test reaches nothing outside.
class TLoopbackOnly : public QWebEngineUrlRequestInterceptor {
 public:
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QUrl url = info.requestUrl();
    const bool local = url.scheme() == QLatin1String("data") || url.scheme() == QLatin1String("blob") ||
                       url.scheme() == QLatin1String("file") || url.host() == QLatin1String("127.0.0.1");
    if (local) return;
    info.block(true);
    Blocked << url.toString();
  }
  // The addresses refused since the list was last emptied.
  QStringList Blocked;
};

// The sites must have been built (OutputSites.Build, the set-up of these tests in CTest).
class OutputCheck : public zvtest::TempDirTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFileInfo::exists(zvtest::OutputSitesStamp()))
        << "the sites are not built: run OutputSites.Build first (" << zvtest::OutputSitesDir().toStdString() << ")";
    FFolders = zvtest::OutputPublishFolders();
    ASSERT_EQ(FFolders.size(), 4);
  }
  // The options of the server of the published files: besides the test's PHP log, the
  // functions that could reach another machine are switched off (a script that calls one
  // fails, and its error is logged).
  QStringList ServerOptions() const {
    return PhpServerOptions() << QStringLiteral("-d")
                              << QStringLiteral(
                                     "disable_functions=curl_exec,curl_multi_exec,fsockopen,pfsockopen,"
                                     "stream_socket_client,mail,mb_send_mail");
  }

  // Loads every page of every site in a browser view of the given size, served as a site in a
  // sub-folder, and calls visit with the page file once it has loaded; then, when given,
  // logged with the server's log lines of the page (what it answered while the page loaded).
  void VisitPages(QWebEngineView& view, zvtest::TConsolePage& page, const QSize& size,
                  const std::function<void(const QString&)>& visit,
                  const std::function<void(const QString&, const QStringList&)>& logged = {}) {
    int pages = 0;
    // ZV_OUTPUT_PAGES (a regular expression) visits only the pages whose path it matches.
    const QRegularExpression only(qEnvironmentVariable("ZV_OUTPUT_PAGES"));
    for (const QString& folder : FFolders) {
      zvtest::TPhpServer web;
      const QString log = PathOf(QStringLiteral("server-%1.log").arg(FFolders.indexOf(folder)));
      web.LogErrorsTo(log);
      ASSERT_TRUE(web.Start(SiteFolderOf(folder), ServerOptions()));
      qint64 seen = 0;
      const auto newLines = [&] {
        const QByteArray all = zvtest::ReadBytes(log);
        const QByteArray fresh = all.mid(seen);
        seen = all.size();
        return QString::fromUtf8(fresh).split(u'\n', Qt::SkipEmptyParts);
      };
      const QMap<QString, QString> visits = zvtest::OutputVisits(folder);
      for (const QString& file : Pages(folder)) {
        if (!only.pattern().isEmpty() && !only.match(file).hasMatch()) continue;
        ++pages;
        view.resize(size);
        page.Errors.clear();
        newLines();
        const QString name = file.mid(folder.size());
        QString error;
        if (!zvtest::LoadPage(view, QUrl(web.Url(kSubFolder + visits.value(name, name))), &error)) {
          FFindings.Add(file, QStringLiteral("did not load: ") + error);
          continue;
        }
        visit(file);
        if (!logged) continue;
        // Requests a page makes late (pictures coming into view, scripts of scripts) are in by now.
        zvtest::WaitFor([] { return false; }, 200);
        logged(file, newLines());
      }
    }
    if (only.pattern().isEmpty()) {
      EXPECT_GE(pages, 40);
    }
  }

  QStringList FFolders;
  TFindings FFindings;
};

TEST_F(OutputCheck, NuHtmlChecker) {
  zvtest::NeedPeer("java");
  if (!QFileInfo::exists(VnuJar())) ZV_PEER_MISSING() << "the Nu Html Checker is not installed: " << VnuJar().toStdString();
  zvtest::NeedPeer(QStringLiteral("php"));
  // Every HTML file as it is; every PHP file as a visitor's GET gets it, when the server answers
  // it with a page (a script that answers nothing, a redirection or data is no page).
  QStringList files;
  QMap<QString, QString> copies;
  int served = 0, refusals = 0;
  for (const QString& folder : FFolders) {
    // The invoice layout is a template the invoice page fills ("{{...}}" fields), no page.
    for (const QString& html : zvtest::OutputFiles({folder}, {QStringLiteral("*.html"), QStringLiteral("*.htm")}))
      if (!html.contains(QLatin1String("/_iserv/zvsc/templates/"))) files << html;
    const QStringList scripts = zvtest::OutputFiles({folder}, {QStringLiteral("*.php")});
    QStringList urls;
    zvtest::TPhpServer web;
    ASSERT_TRUE(web.Start(SiteFolderOf(folder), ServerOptions()));
    for (const QString& script : scripts) urls << web.Url(kSubFolder + script.mid(folder.size()));
    const std::vector<TAnswer> answers =
        FetchAll(urls, PathOf(QStringLiteral("served/%1").arg(FFolders.indexOf(folder))));
    for (qsizetype i = 0; i < qsizetype(answers.size()); ++i) {
      const TAnswer& a = answers[i];
      const QByteArray body = zvtest::ReadBytes(a.BodyFile).trimmed();
      if (a.Status >= 500) {
        FFindings.Add(scripts.at(i), QStringLiteral("GET answered %1").arg(a.Status));
        continue;
      }
      // Pages answering a refusal (4xx) are pages a visitor sees too.
      if (a.Status < 200 || (a.Status >= 300 && a.Status < 400) || body.isEmpty() ||
          !a.Type.startsWith(QLatin1String("text/html")) || !body.contains('<'))
        continue;
      if (a.Status >= 400) ++refusals;
      copies.insert(a.BodyFile, scripts.at(i));
      files << a.BodyFile;
      ++served;
    }
  }
  EXPECT_GE(served, 20);
  EXPECT_GE(refusals, 3) << "pages answering 4xx are read";
  ASSERT_GE(files.size(), 60);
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
  for (const QJsonValue& v : doc.object().value(QStringLiteral("messages")).toArray()) {
    const QJsonObject m = v.toObject();
    if (m.value(QStringLiteral("type")).toString() != QLatin1String("error") &&
        m.value(QStringLiteral("subType")).toString() != QLatin1String("fatal"))
      continue;
    QString file = QUrl(m.value(QStringLiteral("url")).toString()).toLocalFile();
    file = copies.value(file, file);
    FFindings.Add(file, QStringLiteral("%1: %2 [%3]")
                            .arg(m.value(QStringLiteral("lastLine")).toInt())
                            .arg(m.value(QStringLiteral("message")).toString(),
                                 m.value(QStringLiteral("extract")).toString().simplified()));
  }
  EXPECT_TRUE(FFindings.Lines.isEmpty()) << FFindings.Report();
}

// axe-core at a desktop and at a phone width, and at the desktop width once more with the
// page's first date picker open: no "serious" or "critical" violation of WCAG 2.0 and 2.1,
// levels A and AA, nor of axe's best practices; and none at all of the best practices every
// page keeps (its landmarks told apart by name, one level-one heading).
TEST_F(OutputCheck, AxeInTheBrowser) {
  if (!QFileInfo::exists(AxeScript())) ZV_PEER_MISSING() << "axe-core is not installed: " << AxeScript().toStdString();
  zvtest::NeedPeer(QStringLiteral("php"));
  const QString axe = QString::fromUtf8(zvtest::ReadBytes(AxeScript()));
  ASSERT_FALSE(axe.isEmpty());
  QWebEngineProfile profile; // off the record: no cookie or consent carried from page to page
  TLoopbackOnly loopback;
  profile.setUrlRequestInterceptor(&loopback);
  zvtest::TConsolePage page(&profile);
  QWebEngineView view;
  view.setPage(&page);
  view.show();
  // Frames of other sites are not ours to check.
  const QString run = QStringLiteral(
      "window.__zvAxe=null;axe.run(document,{runOnly:{type:'tag',values:['wcag2a','wcag2aa','wcag21a','wcag21aa',"
      "'best-practice']},resultTypes:['violations'],iframes:false,rules:{'label-content-name-mismatch':{enabled:true}}}"
      ")"
      ".then(function(r){var kept=['landmark-unique','page-has-heading-one'];"
      "window.__zvAxe=JSON.stringify(r.violations.filter(function(v){return v.impact==='serious'||"
      "v.impact==='critical'||kept.indexOf(v.id)>=0;}).map(function(v){return{id:v.id,impact:v.impact,help:v.help,"
      "nodes:v.nodes.map(function(n){return n.target.join(' ')+' | '+(n.failureSummary||'').replace(/\\s+/g,' ')+' | '"
      "+n.html.substring(0,160);})};}));},function(e){window.__zvAxe=JSON.stringify([{id:'axe-error',"
      "impact:'critical',help:String(e),nodes:[]}]);});");
  const auto check = [&](const QString& file, int width, const QString& state = QString()) {
    // Transitions and animations finished at once: colours are read as they end, not half way.
    zvtest::RunScript(page, QStringLiteral("if(!window.__zvStill){window.__zvStill=1;"
                                           "var s=document.createElement('style');s.textContent='*,*::before,"
                                           "*::after{transition:none!important;animation:none!important}';"
                                           "document.head.appendChild(s);}"));
    zvtest::WaitFor([] { return false; }, 300);
    if (zvtest::RunScript(page, QStringLiteral("typeof axe")) != QLatin1String("object")) zvtest::RunScript(page, axe);
    zvtest::RunScript(page, run);
    QString result;
    zvtest::WaitFor([&] { return !(result = zvtest::RunScript(page, QStringLiteral("window.__zvAxe"))).isEmpty(); },
                    60000);
    if (result.isEmpty()) FFindings.Add(file, QStringLiteral("axe gave no answer at %1 px%2").arg(width).arg(state));
    for (const QJsonValue& v : QJsonDocument::fromJson(result.toUtf8()).array()) {
      const QJsonObject o = v.toObject();
      QStringList nodes;
      for (const QJsonValue& n : o.value(QStringLiteral("nodes")).toArray())
        nodes << QStringLiteral("    ") + n.toString();
      FFindings.Add(file,
                    QStringLiteral("at %1 px%7: %2 (%3): %4 - %5 element(s)\n%6")
                        .arg(width)
                        .arg(o.value(QStringLiteral("id")).toString(), o.value(QStringLiteral("impact")).toString(),
                             o.value(QStringLiteral("help")).toString())
                        .arg(nodes.size())
                        .arg(nodes.mid(0, 6).join(u'\n'))
                        .arg(state));
    }
  };
  // The first date field's picker of a page, opened as a visitor's click opens it: "open" once
  // it shows its month and year lists, "none" without a date field.
  const QString openPicker = QStringLiteral(
      "(function(){if(!window.jQuery)return 'none';var f=jQuery('input').filter(function(){"
      "return !!jQuery(this).data('daterangepicker');}).first();if(!f.length)return 'none';"
      "f.data('daterangepicker').show();return jQuery('.daterangepicker:visible select.monthselect').length&&"
      "jQuery('.daterangepicker:visible td.off').length?'open':'shown without its lists or outside days';})()");
  int pickers = 0;
  VisitPages(view, page, QSize(1366, 768), [&](const QString& file) {
    check(file, 1366);
    const QString picker = zvtest::RunScript(page, openPicker);
    if (picker == QLatin1String("open")) {
      ++pickers;
      check(file, 1366, QStringLiteral(" with the date picker open"));
      zvtest::RunScript(page,
                        QStringLiteral("jQuery('input').each(function(){var p=jQuery(this).data('daterangepicker');"
                                       "if(p)p.hide();});''"));
    } else if (picker != QLatin1String("none")) {
      FFindings.Add(file, QStringLiteral("the date picker: ") + picker);
    }
    view.resize(375, 812);
    zvtest::WaitFor([] { return false; }, 300);
    check(file, 375);
  });
  // The form of every object's page has a date field.
  EXPECT_GT(pickers, 0);
  EXPECT_TRUE(FFindings.Lines.isEmpty()) << FFindings.Report();
}

// Every page as a phone loads it: every file it asks the server for is there (the server's log
// has no error answer for it), its console shows no error, nothing moves the page once it is
// shown (no cumulative layout shift above 0.1, the threshold of a good one), the withdrawal
// form opens in its lightbox frame in the page's language, and on the smallest phone (320 px)
// the page does not scroll sideways.
TEST_F(OutputCheck, PagesInTheBrowser) {
  zvtest::NeedPeer(QStringLiteral("php"));
  QWebEngineProfile profile;
  TLoopbackOnly loopback;
  profile.setUrlRequestInterceptor(&loopback);
  // A phone's scroll bars lie over the page and take none of its width; the test browser's
  // would narrow the page as it grows (text wrapping anew), which no phone does.
  QWebEngineScript overlayBars;
  overlayBars.setInjectionPoint(QWebEngineScript::DocumentCreation);
  overlayBars.setWorldId(QWebEngineScript::ApplicationWorld);
  overlayBars.setSourceCode(QStringLiteral(
      "(function(){function add(){var s=document.createElement('style');"
      "s.textContent='::-webkit-scrollbar{width:0;height:0}';document.documentElement.appendChild(s);}"
      "if(document.documentElement)add();else new MutationObserver(function(m,o){if(document.documentElement)"
      "{o.disconnect();add();}}).observe(document,{childList:true});})();"));
  profile.scripts()->insert(overlayBars);
  zvtest::TConsolePage page(&profile);
  QWebEngineView view;
  view.setPage(&page);
  view.show();
  // The requests the server answered with an error; the browser's own guess of an icon at the
  // server's root (outside the site) aside.
  static const QRegularExpression kAnswer(QStringLiteral(R"(\[(\d{3})\]: (\w+) (\S+))"));
  int answered = 0;
  const auto logged = [&](const QString& file, const QStringList& lines) {
    loopback.Blocked.clear();
    for (const QString& line : lines) {
      const QRegularExpressionMatch m = kAnswer.match(line);
      if (m.hasMatch()) ++answered;
      if (!m.hasMatch() || m.captured(1).toInt() < 400 || m.captured(3) == QLatin1String("/favicon.ico")) continue;
      FFindings.Add(file,
                    QStringLiteral("the server answered %1 to %2 %3").arg(m.captured(1), m.captured(2), m.captured(3)));
    }
  };
  QSet<QString> withdrawalSeen;
  const auto visit = [&](const QString& file) {
    // The shifts and the elements that moved, as the browser reports them.
    zvtest::RunScript(
        page,
        QStringLiteral(
            "window.__zvShift=0;window.__zvMoved=[];new PerformanceObserver(function(l){"
            "l.getEntries().forEach(function(e){if(e.hadRecentInput)return;window.__zvShift+=e.value;"
            "(e.sources||[]).forEach(function(s){var n=s.node;if(!n||!n.tagName)return;"
            "window.__zvMoved.push(n.tagName.toLowerCase()+(n.id?'#'+n.id:'')+(typeof n.className=="
            "'string'&&n.className?'.'+n.className.trim().split(/\\s+/).join('.'):'')+' '+Math.round(s.previousRect.y)+"
            "'>'+Math.round(s.currentRect.y)+'@'+Math.round(e.startTime));});});})"
            ".observe({type:'layout-shift',buffered:true});"));
    zvtest::WaitFor([] { return false; }, 700);
    const double shift = zvtest::RunScript(page, QStringLiteral("window.__zvShift")).toDouble();
    if (shift > 0.1)
      FFindings.Add(file, QStringLiteral("the layout shifts by %1 as the page loads, moving %2")
                              .arg(shift)
                              .arg(zvtest::RunScript(page, QStringLiteral("window.__zvMoved.slice(0,6).join(', ')"))));
    // A fetch the test refused (outside the loopback server) fails in the page's console too:
    // that message is the test's doing, not the page's.
    static const QRegularExpression kRefused(
        QStringLiteral("Failed to fetch|ERR_BLOCKED_BY_CLIENT|Failed to load resource"));
    for (const QString& e : std::as_const(page.Errors))
      if (loopback.Blocked.isEmpty() || !kRefused.match(e).hasMatch())
        FFindings.Add(file, QStringLiteral("console: ") + e);
    // A script the page includes twice runs twice.
    const QString twice = zvtest::RunScript(
        page,
        QStringLiteral("(function(){var m={},d=[];document.querySelectorAll('script[src]').forEach("
                       "function(s){var k=s.getAttribute('src');if(m[k])d.push(k);m[k]=1;});return d.join(' ');})()"));
    if (!twice.isEmpty()) FFindings.Add(file, QStringLiteral("includes twice: ") + twice);
    // The withdrawal form, once per site and language: the link opens it in the page's
    // lightbox frame, in the page's language (a frame the form refused would hold no form).
    // The checkout page opens it as a page of its own.
    const QString lang = zvtest::RunScript(page, QStringLiteral("document.documentElement.lang"));
    const QString site = file.mid(zvtest::OutputSitesDir().size()).section(u'/', 0, 0);
    if (!withdrawalSeen.contains(site + u'/' + lang) &&
        zvtest::RunScript(page, QStringLiteral("(function(){var a=document.querySelector('a.cboxElement[href*="
                                               "\"withdrawal.php\"]');return !!(a&&window.jQuery&&"
                                               "jQuery(a).data('colorbox'));})()")) == QLatin1String("true")) {
      withdrawalSeen << site + u'/' + lang;
      zvtest::RunScript(page,
                        QStringLiteral("document.querySelector('a.cboxElement[href*=\"withdrawal.php\"]').click()"));
      const QString form = QStringLiteral(
          "(function(){var f=document.querySelector('.cboxIframe');var d=f&&f.contentDocument;"
          "return d&&d.querySelector('form[action=\"withdrawal.php\"]')?d.documentElement.lang:'';})()");
      QString framed;
      zvtest::WaitFor([&] { return !(framed = zvtest::RunScript(page, form)).isEmpty(); });
      if (framed != lang)
        FFindings.Add(file, framed.isEmpty()
                                ? QStringLiteral("the withdrawal form does not open in the page's frame")
                                : QStringLiteral("the withdrawal form speaks %1, the page %2").arg(framed, lang));
      zvtest::RunScript(page, QStringLiteral("if(window.jQuery&&jQuery.colorbox)jQuery.colorbox.close();"));
      // The box fades out before it is gone: the page's own width is measured below, not the
      // box the test opened at a wider size.
      zvtest::WaitFor([&] {
        return zvtest::RunScript(page, QStringLiteral("!window.jQuery||!jQuery('#colorbox').is(':visible')")) ==
               QLatin1String("true");
      });
    }
    view.resize(320, 640);
    zvtest::WaitFor([] { return false; }, 300);
    // The elements that reach past the window's right edge (not cut off by a box of their own
    // that ends inside it), the innermost of each.
    const QString wide = zvtest::RunScript(
        page,
        QStringLiteral(
            "(function(){var d=document.scrollingElement||document.documentElement;"
            "if(d.scrollWidth<=d.clientWidth)return '';var w=d.clientWidth+1,out=[];"
            "function out_(e){return e.getBoundingClientRect().right>w;}"
            "function cut(e){for(var p=e.parentElement;p&&p!==document.body;p=p.parentElement)"
            "if(getComputedStyle(p).overflowX!=='visible'&&!out_(p))return true;return false;}"
            "function nm(e){return e.tagName.toLowerCase()+(e.id?'#'+e.id:'')+(typeof e.className==='string'&&"
            "e.className.trim()?'.'+e.className.trim().split(/\\s+/).join('.'):'');}"
            "document.querySelectorAll('body *').forEach(function(e){if(!e.getBoundingClientRect().width||!out_(e)||"
            "cut(e)||[].some.call(e.children,function(c){return out_(c)&&!cut(c);}))return;"
            "var s=nm(e),p=e.parentElement;for(var i=0;p&&i<3;i++,p=p.parentElement)s=nm(p)+' > '+s;"
            "out.push(s+' (right '+Math.round(e.getBoundingClientRect().right)+')');});"
            "return d.scrollWidth+' px wide: '+out.slice(0,5).join('; ');})()"));
    if (!wide.isEmpty()) FFindings.Add(file, QStringLiteral("scrolls sideways at 320 px, ") + wide);
    // What a box of the page cuts off: a visible element reaching past the right edge of the
    // nearest box that hides what overflows it (one wholly beyond it, a slide waiting its
    // turn, is not cut), the innermost of each.
    const QString cut = zvtest::RunScript(
        page, QStringLiteral(
                  "(function(){var out=[];"
                  "function clip(e){for(var p=e.parentElement;p&&p!==document.documentElement;p=p.parentElement){"
                  "var o=getComputedStyle(p).overflowX;if(o==='hidden'||o==='clip')return p;}return null;}"
                  "function cutOff(e){var r=e.getBoundingClientRect();if(!r.width||!r.height)return false;"
                  "if(getComputedStyle(e).visibility==='hidden')return false;var c=clip(e);if(!c)return false;"
                  "var b=c.getBoundingClientRect();return r.left<b.right-1&&r.right>b.right+1;}"
                  "function nm(e){return e.tagName.toLowerCase()+(e.id?'#'+e.id:'')+(typeof e.className==='string'&&"
                  "e.className.trim()?'.'+e.className.trim().split(/\\s+/).join('.'):'');}"
                  "document.querySelectorAll('body *').forEach(function(e){if(!cutOff(e)||"
                  "[].some.call(e.children,cutOff))return;var s=nm(e),p=e.parentElement;"
                  "for(var i=0;p&&i<3;i++,p=p.parentElement)s=nm(p)+' > '+s;"
                  "out.push(s+' (right '+Math.round(e.getBoundingClientRect().right)+' past '+"
                  "Math.round(clip(e).getBoundingClientRect().right)+')');});"
                  "return out.slice(0,5).join('; ');})()"));
    if (!cut.isEmpty()) FFindings.Add(file, QStringLiteral("cut off at 320 px: ") + cut);
  };
  VisitPages(view, page, QSize(375, 812), visit, logged);
  if (qEnvironmentVariableIsEmpty("ZV_OUTPUT_PAGES")) {
    EXPECT_GE(withdrawalSeen.size(), 3) << "the withdrawal form is opened from the shops' pages";
  }
  // The log was read: each page and the files it loads were answered.
  if (qEnvironmentVariableIsEmpty("ZV_OUTPUT_PAGES")) {
    EXPECT_GE(answered, 400);
  }
  EXPECT_TRUE(FFindings.Lines.isEmpty()) << FFindings.Report();
}

TEST_F(OutputCheck, StyleSheetsParse) {
  zvtest::NeedPeer("node");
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

// The feeds and sitemaps through xmllint (the sitemaps of one language against the protocol's
// schema), with items in the feeds; and every address they give names a file of the output.
TEST_F(OutputCheck, FeedsAndSitemaps) {
  zvtest::NeedPeer("xmllint");
  const QString schema =
      qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/assets/node_modules/sitemap/schema/sitemap.xsd");
  // The address the sites are published to (OutputSites.Build).
  const QString host = QStringLiteral("https://www.example.com/");
  static const QRegularExpression kAddress(
      QStringLiteral(R"re(<loc>([^<]*)</loc>|<link>([^<]*)</link>|href="([^"]*)")re"));
  int sitemaps = 0, feeds = 0, items = 0, addresses = 0;
  for (const QString& folder : FFolders) {
    for (const QString& xml : QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
      const QString file = folder + xml;
      const QString text = QString::fromUtf8(zvtest::ReadBytes(file));
      QStringList args{QStringLiteral("--noout")};
      const bool sitemap = xml == QLatin1String("sitemap.xml") || xml == QLatin1String("images.xml");
      if (xml == QLatin1String("sitemap.xml")) {
        ++sitemaps;
        // Against the protocol's schema where it can say: the alternate language links of a
        // multilingual sitemap belong to a schema that is not at hand.
        if (QFileInfo::exists(schema) && !text.contains(QLatin1String("<xhtml:link")))
          args << QStringLiteral("--schema") << schema;
      }
      const bool feed = xml.startsWith(QLatin1String("rss"));
      if (feed) {
        ++feeds;
        items += int(text.count(QLatin1String("<item>")));
      }
      QString out;
      EXPECT_EQ(zvtest::RunTool(QStringLiteral("xmllint"), args << file, &out), 0) << file.toStdString() << "\n"
                                                                                   << out.toStdString();
      if (!sitemap && !feed) continue;
      // Pictures named in the sitemaps are files too; the feeds' item links are pages.
      QRegularExpressionMatchIterator it = kAddress.globalMatch(text);
      while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString url = m.captured(1) + m.captured(2) + m.captured(3);
        url.replace(QLatin1String("&amp;"), QLatin1String("&"));
        if (!url.startsWith(host)) continue;
        ++addresses;
        QString rel = QUrl::fromPercentEncoding(url.mid(host.size()).section(u'#', 0, 0).section(u'?', 0, 0).toUtf8());
        if (rel.isEmpty() || rel.endsWith(u'/')) rel += QStringLiteral("index.html");
        if (!QFileInfo(folder + rel).isFile())
          FFindings.Add(file, QStringLiteral("names %1, which is no file").arg(url));
      }
    }
  }
  EXPECT_EQ(sitemaps, 4);
  EXPECT_GE(feeds, 2);
  EXPECT_GE(items, 4) << "the feeds are checked with items in them";
  EXPECT_GE(addresses, 60);
  EXPECT_TRUE(FFindings.Lines.isEmpty()) << FFindings.Report();
}

// What the sitemaps and feeds say of the pages, against the pages themselves: a page is listed
// once; its entry names as alternates exactly the pages the page names in its own hreflang
// links, each in the language it says, and each listed too (so every language's pages are);
// every item of a language's feed links to a page in that language.
TEST_F(OutputCheck, SitemapsAndFeedsByLanguage) {
  const QString host = QStringLiteral("https://www.example.com/");
  static const QRegularExpression kPageAlternate(
      QStringLiteral(R"re(<link rel="alternate" hreflang="([^"]*)" href="([^"]*)">)re"));
  static const QRegularExpression kPageLang(QStringLiteral(R"re(<html[^>]* lang="([^"]*)")re"));
  int entries = 0, alternates = 0, subLanguageEntries = 0, feedItems = 0;
  for (const QString& folder : FFolders) {
    // The file of an address of the site; empty for another site's.
    const auto fileOf = [&](QString url) -> QString {
      url.replace(QLatin1String("&amp;"), QLatin1String("&"));
      if (!url.startsWith(host)) return QString();
      QString rel = QUrl::fromPercentEncoding(url.mid(host.size()).section(u'#', 0, 0).section(u'?', 0, 0).toUtf8());
      if (rel.isEmpty() || rel.endsWith(u'/')) rel += QStringLiteral("index.html");
      return folder + rel;
    };
    QHash<QString, QString> pageTexts;
    const auto pageText = [&](const QString& file) -> const QString& {
      auto it = pageTexts.find(file);
      if (it == pageTexts.end()) it = pageTexts.insert(file, QString::fromUtf8(zvtest::ReadBytes(file)));
      return *it;
    };
    const auto pageLang = [&](const QString& file) {
      return kPageLang.match(pageText(file)).captured(1);
    };

    // The sitemap's entries: address and alternates (language, file).
    struct TEntry {
      QString Loc;
      QMap<QString, QString> Alternates;
    };
    QList<TEntry> list;
    QFile sitemap(folder + QStringLiteral("sitemap.xml"));
    if (sitemap.open(QIODevice::ReadOnly)) {
      QXmlStreamReader xml(&sitemap);
      while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("url")) {
          list.append(TEntry());
        } else if (xml.name() == QLatin1String("loc") && xml.namespaceUri().endsWith(QLatin1String("sitemap/0.9")) &&
                   !list.isEmpty()) {
          list.last().Loc = xml.readElementText();
        } else if (xml.name() == QLatin1String("link") && !list.isEmpty()) {
          list.last().Alternates.insert(xml.attributes().value(QLatin1String("hreflang")).toString(),
                                        fileOf(xml.attributes().value(QLatin1String("href")).toString()));
        }
      }
      EXPECT_FALSE(xml.hasError()) << folder.toStdString() << ": " << xml.errorString().toStdString();
    }
    QSet<QString> listed;
    for (const TEntry& e : list) {
      const QString file = fileOf(e.Loc);
      ++entries;
      if (file.isEmpty() || !QFileInfo(file).isFile()) continue; // reported by FeedsAndSitemaps
      if (listed.contains(file))
        FFindings.Add(folder + QStringLiteral("sitemap.xml"), e.Loc + QStringLiteral(" is listed twice"));
      listed << file;
    }
    for (const TEntry& e : list) {
      const QString file = fileOf(e.Loc);
      if (file.isEmpty() || !QFileInfo(file).isFile()) continue;
      QMap<QString, QString> own;
      QRegularExpressionMatchIterator it = kPageAlternate.globalMatch(pageText(file));
      while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        own.insert(m.captured(1), fileOf(m.captured(2)));
      }
      if (own != e.Alternates) {
        QStringList a, b;
        for (auto i = own.cbegin(); i != own.cend(); ++i) a << i.key() + u'=' + QFileInfo(i.value()).fileName();
        for (auto i = e.Alternates.cbegin(); i != e.Alternates.cend(); ++i)
          b << i.key() + u'=' + QFileInfo(i.value()).fileName();
        FFindings.Add(folder + QStringLiteral("sitemap.xml"),
                      QStringLiteral("%1: the page names the alternates [%2], its entry [%3]")
                          .arg(e.Loc, a.join(u' '), b.join(u' ')));
      }
      if (!e.Alternates.isEmpty() && e.Alternates.value(pageLang(file)) != file)
        FFindings.Add(
            folder + QStringLiteral("sitemap.xml"),
            QStringLiteral("%1 (lang %2) is not its own alternate in its language").arg(e.Loc, pageLang(file)));
      if (pageLang(file) == QLatin1String("de")) ++subLanguageEntries;
      for (auto i = e.Alternates.cbegin(); i != e.Alternates.cend(); ++i) {
        ++alternates;
        if (!QFileInfo(i.value()).isFile()) {
          FFindings.Add(folder + QStringLiteral("sitemap.xml"),
                        QStringLiteral("%1: the %2 alternate is no file").arg(e.Loc, i.key()));
          continue;
        }
        if (pageLang(i.value()) != i.key())
          FFindings.Add(folder + QStringLiteral("sitemap.xml"),
                        QStringLiteral("%1: the %2 alternate %3 is a page in %4")
                            .arg(e.Loc, i.key(), QFileInfo(i.value()).fileName(), pageLang(i.value())));
        if (!listed.contains(i.value()))
          FFindings.Add(folder + QStringLiteral("sitemap.xml"),
                        QStringLiteral("%1: the %2 alternate %3 has no entry of its own")
                            .arg(e.Loc, i.key(), QFileInfo(i.value()).fileName()));
      }
    }

    // Every language's feed links its items to pages in its language.
    for (const QString& name : QDir(folder).entryList({QStringLiteral("rss*.xml")}, QDir::Files, QDir::Name)) {
      QFile feed(folder + name);
      ASSERT_TRUE(feed.open(QIODevice::ReadOnly));
      QXmlStreamReader xml(&feed);
      QString language;
      bool inItem = false;
      while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("item")) inItem = false;
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("language")) language = xml.readElementText();
        if (xml.name() == QLatin1String("item")) inItem = true;
        if (!inItem || xml.name() != QLatin1String("link")) continue;
        const QString link = xml.readElementText();
        const QString file = fileOf(link);
        ++feedItems;
        if (file.isEmpty() || !QFileInfo(file).isFile()) continue; // reported by FeedsAndSitemaps
        if (pageLang(file) != language)
          FFindings.Add(folder + name,
                        QStringLiteral("the %1 feed links %2, a page in %3").arg(language, link, pageLang(file)));
      }
    }
  }
  EXPECT_GE(entries, 40);
  EXPECT_GE(alternates, 40) << "the two-language site's entries name their translations";
  EXPECT_GE(subLanguageEntries, 20) << "the pages of the second language are listed";
  EXPECT_GE(feedItems, 8);
  EXPECT_TRUE(FFindings.Lines.isEmpty()) << FFindings.Report();
}

TEST_F(OutputCheck, PhpFilesLint) {
  zvtest::NeedPeer("php");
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
