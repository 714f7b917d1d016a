// The page libraries of the program's scripts folder, loaded together into one page from a
// loopback web server as a published site loads them: no script fails to load or throws, and
// the page functions of our own do their job.
#include "zvTestSupport.h"
#include "zvBrowserSupport.h"

#include <QtCore/QDate>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace test_PageLibraries {

using zvtest::WaitFor;
using zvtest::TConsolePage;

// The fixture page: every library with the tags pages write for it, and a ready script that
// starts each one on a small element.
const char kPage[] = R"html(<!DOCTYPE html>
<html lang="fr"><head><meta charset="utf-8"><title>libraries</title>
<script>window.loadErrors=[];function lerr(e){loadErrors.push(e.src||e.href);}</script>
<link rel="stylesheet" href="_scripts/bootstrap/css/font-awesome.min.css" onerror="lerr(this)">
<link rel="stylesheet" href="_scripts/jquery/ui/zv-dialog.css" onerror="lerr(this)">
<link rel="stylesheet" href="_scripts/photoswipe/photoswipe.css" onerror="lerr(this)">
<link rel="stylesheet" href="_scripts/photoswipe/default-skin/default-skin.css" onerror="lerr(this)">
<link rel="stylesheet" href="_scripts/countdown/countdown.css" onerror="lerr(this)">
<link rel="stylesheet" href="_scripts/jquery/datepicker/daterangepicker.css" onerror="lerr(this)">
<link rel="stylesheet" href="_scripts/_design/zarvo-design.css" onerror="lerr(this)">
<link rel="stylesheet" media="screen" href="_scripts/colorbox/colorbox.css" onerror="lerr(this)">
<link rel="stylesheet" href="_scripts/leaflet/leaflet.css" onerror="lerr(this)">
<link rel="stylesheet" href="_scripts/aos/aos.css" onerror="lerr(this)">
<link rel="stylesheet" href="_scripts/raty/jquery.raty.css" onerror="lerr(this)">
<link rel="stylesheet" href="_scripts/cookie/gdpr-video.css" onerror="lerr(this)">
<script src="_scripts/jquery/jquery.min.js" onerror="lerr(this)"></script>
<script src="_scripts/jquery/ui/zv-dialog.js" onerror="lerr(this)"></script>
<script src="_scripts/bootstrap/js/bootstrap.min.js" onerror="lerr(this)"></script>
<script src="_scripts/_design/themeedit.js" onerror="lerr(this)"></script>
<script src="_scripts/_design/webfont/webfont.js" onerror="lerr(this)"></script>
<script src="_scripts/photoswipe/photoswipe.min.js" onerror="lerr(this)"></script>
<script src="_scripts/photoswipe/photoswipe-ui-default.min.js" onerror="lerr(this)"></script>
<script src="_scripts/lottie/lottie-player.js" onerror="lerr(this)"></script>
<script src="_scripts/dotlottie/dotlottie-player.mjs" type="module" onerror="lerr(this)"></script>
<script src="_scripts/jquery/jquery.mobile.custom.min.js" onerror="lerr(this)"></script>
<script src="_scripts/evzoom/jquery.elevateZoom-3.0.8.min.js" onerror="lerr(this)"></script>
<script src="_scripts/chart/chart-min.js" onerror="lerr(this)"></script>
<script src="_scripts/countdown/countdown.js" onerror="lerr(this)"></script>
<script src="_scripts/security/crypto.js" onerror="lerr(this)"></script>
<script src="_scripts/jquery/ui/jquery.ui.datepicker.min.js" onerror="lerr(this)"></script>
<script src="_scripts/jquery/ui/locales/jquery.ui.datepicker-fr.js" onerror="lerr(this)"></script>
<script src="_scripts/jquery/ui/validate.js" onerror="lerr(this)"></script>
<script src="_scripts/jquery/datepicker/moment-with-locales.min.js" onerror="lerr(this)"></script>
<script>var page_lang="fr";</script>
<script src="_scripts/jquery/datepicker/daterangepicker.min.js" onerror="lerr(this)"></script>
<script src="_scripts/calendar/calendar.js" onerror="lerr(this)"></script>
<script src="_scripts/colorbox/jquery.colorbox-min.js" onerror="lerr(this)"></script>
<script src="_scripts/aos/aos.js" onerror="lerr(this)"></script>
<script src="_scripts/raty/jquery.raty.js" onerror="lerr(this)"></script>
<script src="_scripts/cookie/jquery.ckie.min.js" onerror="lerr(this)"></script>
<script src="_scripts/leaflet/leaflet.js" onerror="lerr(this)"></script>
<script src="_scripts/_design/ckeditor/ckeditor.js" onerror="lerr(this)"></script>
<script src="_scripts/_design/marked/marked.min.js" onerror="lerr(this)"></script>
<script src="_scripts/_design/dompurify/purify.min.js" onerror="lerr(this)"></script>
<script src="_scripts/k.js" onerror="lerr(this)"></script>
<style>.probe{color:rgb(1,2,3)}</style>
</head><body><div id="site">
<ul class="nav"><li class="dropdown"><a href="#" class="dropdown-toggle" data-toggle="dropdown">Menu</a>
<ul class="dropdown-menu"><li><a href="#">Un</a></li></ul></li></ul>
<div class="cal-nav ta-center"></div><div id="calendar"></div><div class="cal-nav ta-center"></div>
<div id="modalEv" class="modal hide"><div class="modal-header"><button type="button" class="close" data-dismiss="modal" aria-hidden="true">&times;</button><h3>...</h3></div><div class="modal-body"><p>...</p></div><div class="modal-footer"><a href="#" class="btn" data-dismiss="modal" aria-hidden="true">Fermer</a></div></div>
<dialog id="dlgcookies" class="zvdlg"><div class="zvdlg-t"><span>Cookies</span><button type="button" class="zvdlg-x" onclick="zvDlgClose('dlgcookies')" aria-label="OK"><i class="fa fa-times"></i></button></div><div class="zvdlg-c" style="max-height:300px"><p>Texte</p></div><div class="zvdlg-b"><button type="button" class="btn" onclick="zvDlgClose('dlgcookies')">OK</button></div></dialog>
<div class="countdown" data-date="2040-01-01 00:00:00" style="width:300px;height:80px"></div>
<canvas id="chart_1" width="200" height="100"></canvas>
<div class="lfmap" id="map" style="width:200px;height:150px"></div>
<div id="rate"></div>
<img id="zoom" src="_scripts/img/wait.svg" data-zoom-image="_scripts/img/wait.svg" width="50" height="50" alt="">
<input type="text" id="dp"><input type="text" id="dr">
<div data-aos="fade-up">aos</div>
<lottie-player style="width:40px;height:40px"></lottie-player>
<dotlottie-player style="width:40px;height:40px"></dotlottie-player>
<select class="input-xlarge" name="tagf" id="tagf" onchange="tagsFilter()"><option value="-" selected>Tous</option></select>
<ul class="thumbnails"><li><div class="zv-para" data-keywords="Rouge,bleu"></div></li><li><div class="zv-para" data-keywords="bleu,Vert"></div></li><li><div class="zv-para"></div></li></ul>
<div id="swipe" style="width:300px;height:50px">swipe</div>
<p class="probe" id="probe">probe</p>
<div id="edit" contenteditable="false"><p>Texte</p></div>
<a class="tos cboxElement" href="#">conditions</a>
<div class=pswp tabindex=-1 role=dialog aria-hidden=true><div class=pswp__bg></div><div class=pswp__scroll-wrap><div class=pswp__container><div class=pswp__item></div><div class=pswp__item></div><div class=pswp__item></div></div><div class="pswp__ui pswp__ui--hidden"><div class=pswp__top-bar><div class=pswp__counter></div><button class="pswp__button pswp__button--close" title="Fermer"></button> <button class="pswp__button pswp__button--fs" title="Plein"></button> <button class="pswp__button pswp__button--zoom" title="Zoom"></button><div class=pswp__preloader><div class=pswp__preloader__icn><div class=pswp__preloader__cut><div class=pswp__preloader__donut></div></div></div></div></div><div class="pswp__share-modal pswp__share-modal--hidden pswp__single-tap"><div class=pswp__share-tooltip></div></div><button class="pswp__button pswp__button--arrow--left" title="Avant"></button> <button class="pswp__button pswp__button--arrow--right" title="Apres"></button><div class=pswp__caption><div class=pswp__caption__center></div></div></div></div></div>
</div>
<script>
var isRtl=false;
var dayNames=['dimanche','lundi','mardi','mercredi','jeudi','vendredi','samedi'];
var dayNamesShort=['dim.','lun.','mar.','mer.','jeu.','ven.','sam.'];
var showMonthAfterYear=false;
var shortDateFormat="dd/mm/yy";
var monthNames=['janvier','février','mars','avril','mai','juin','juillet','août','septembre','octobre','novembre','décembre'];
var events=[{"start":"2031-03-10","end":"2031-03-10","days":"1111111","summary":"Concert","description":"Au parc","color":""},{"start":"2031-03-17","end":"2031-03-23","days":"1010100","summary":"Stage","description":"Trois jours","textlink":"Voir","linkurl":"index.html","color":"#ff0000"}];
function tagsFilter(){}
$(document).ready(function(){
  window.swipes=[];
  $("#swipe").swipeleft(function(){swipes.push("left");}).swiperight(function(){swipes.push("right");});
  window.nTags=addTF();
  $(".dropdown-toggle").dropdown();
  $(".countdown").TimeCircles();
  new Chart(document.getElementById("chart_1").getContext("2d")).Line({labels:["a","b"],datasets:[{label:"x",data:[1,2]}]},{animation:false});
  L.map("map").setView([48.85,2.35],5);
  $("#rate").raty({path:"_scripts/raty/images"});
  $("#zoom").elevateZoom();
  $("#dp").datepicker();
  $("#dr").daterangepicker({singleDatePicker:true,autoUpdateInput:false,showDropdowns:true,locale:{applyLabel:"OK",cancelLabel:"Annuler"}});
  AOS.init({easing:"ease-out-back",once:"true",duration:1000});
  $(".tos").colorbox({width:"80%",height:"80%",iframe:true,transition:"none"});
  $.cookie("zvtest","1");
  CKEDITOR.disableAutoInline=true;
  window.mdHtml=marked.parse("# Titre");
  window.cleanHtml=DOMPurify.sanitize('<img src="x" onerror="alert(1)">');
  showCal(2031,2);
  var ps=new PhotoSwipe(document.querySelectorAll(".pswp")[0],PhotoSwipeUI_Default,[{src:"_scripts/img/wait.svg",w:50,h:50}],{index:0});
  ps.init();ps.close();
  window.zvReady=true;
});
</script></body></html>
)html";

// Runs a script in the page and waits for its answer, because runJavaScript returns at once and
// hands the value to its callback later. The separate flag is needed since a script that yields
// undefined gives an invalid QVariant, which looks just like no answer yet. If the wait runs out,
// the caller gets that invalid QVariant too, and it converts to false, 0 or an empty string.
QVariant Eval(QWebEnginePage& page, const QString& script) {
  QVariant result;
  bool done = false;
  page.runJavaScript(script, [&](const QVariant& v) {
    result = v;
    done = true;
  });
  WaitFor([&] { return done; });
  return result;
}

// One loopback server and one loaded page for the whole suite: loading every library takes
// a while.
class PageLibraries : public ::testing::Test {
protected:
  // Plain pointers, not static objects: widgets and web pages may only exist while the
  // QApplication does, so SetUpTestSuite creates them and TearDownTestSuite deletes them. A null
  // pointer means that the set-up stopped before that step.
  static inline QTemporaryDir* FDir = nullptr;
  static inline QProcess* FServer = nullptr;
  static inline QWebEngineView* FView = nullptr;
  // Constructed with FView and never deleted on its own; TearDownTestSuite only clears the pointer
  // after deleting the view.
  static inline TConsolePage* FPage = nullptr;
  // Becomes true only at the last step of SetUpTestSuite, so an early return there leaves it false
  // and SetUp then fails the test.
  static inline bool FLoaded = false;

  // Builds the site in a temporary folder, serves it, and loads it in a shown view. The order
  // matters: the folder must hold the page and the scripts before the server is asked for them,
  // and the port must accept connections before the page is loaded.
  static void SetUpTestSuite() {
    FDir = new QTemporaryDir;
    const QString scripts = zvtest::DataDir() + QStringLiteral("/templates/scripts");
    // A link instead of a copy: the page's relative "_scripts/..." addresses then resolve beside
    // page.html, straight to the program's own scripts folder.
    if (!QFile::link(scripts, FDir->filePath("_scripts"))) return;
    zvtest::WriteBytes(FDir->filePath("page.html"), QByteArray(kPage));
    // The port is chosen here, not by the server, because both the server's command line and the
    // page address below need the same number.
    const int port = zvtest::FreePort();
    FServer = new QProcess;
    // Python's http.server serves its working directory, so this must be set before the start.
    FServer->setWorkingDirectory(FDir->path());
    FServer->start(QStringLiteral("python3"), {"-m", "http.server", "--bind", "127.0.0.1", QString::number(port)});
    // waitForStarted only tells that the process exists; Python still needs time to open its port,
    // so the port itself is tried until it accepts. Loading earlier could meet a refused
    // connection.
    if (!FServer->waitForStarted(60000) || !WaitFor([&] { return zvtest::Accepts(port); }, 60000)) return;
    FView = new QWebEngineView;
    FPage = new TConsolePage(FView);
    FView->setPage(FPage);
    FView->resize(1000, 800);
    FView->show();
    bool finished = false, ok = false;
    // Connected before the load so that the signal can't be missed. Two flags are kept because
    // "not finished yet" and "finished with a failure" must be told apart: the wait ends on the
    // first, the second decides the result.
    QObject::connect(FPage, &QWebEnginePage::loadFinished, [&](bool b) {
      finished = true;
      ok = b;
    });
    FPage->load(QUrl(QStringLiteral("http://127.0.0.1:%1/page.html").arg(port)));
    // Loading is only half of it: zvReady is set by the last statement of the page's ready script,
    // so if starting any library there throws, it stays undefined and FLoaded stays false.
    // Comparing with ===true gives a real boolean even then. The && chain skips the second wait
    // when the load failed.
    FLoaded = WaitFor([&] { return finished; }, 60000) && ok &&
              WaitFor([&] { return Eval(*FPage, "window.zvReady===true").toBool(); }, 60000);
    // The lambda above refers to local variables of this function, so the connection has to go
    // before they do; the page lives on and a later loadFinished would otherwise write to them.
    // With no receiver named, this removes all connections to that signal of the page.
    QObject::disconnect(FPage, &QWebEnginePage::loadFinished, nullptr, nullptr);
  }
  // Takes things down in the reverse order of their creation: the view, then the server, then the
  // folder the server works in. It also copes with a set-up that stopped half way, as deleting a
  // null pointer does nothing and the server is tested first.
  static void TearDownTestSuite() {
    delete FView;
    FView = nullptr;
    FPage = nullptr;
    if (FServer) {
      // The server runs until it is told to stop. It is asked to end first and killed only if it
      // hasn't done so within kWaitMs.
      FServer->terminate();
      if (!FServer->waitForFinished(zvtest::kWaitMs)) FServer->kill();
      delete FServer;
      FServer = nullptr;
    }
    // Deleting the QTemporaryDir removes the folder and what is in it; the "_scripts" link goes,
    // the folder it points to stays.
    delete FDir;
    FDir = nullptr;
  }
  // Runs before each test, while the loading was done once for the suite. A fatal failure here
  // keeps the test body from running, which is why the tests may dereference FPage without a
  // check.
  void SetUp() override {
    zvtest::NeedPeer(QStringLiteral("python3"));
    // When the page exists, its collected errors explain why the loading failed. "no server"
    // stands for a stop before the page was created, a failed link included.
    ASSERT_TRUE(FLoaded) << (FPage ? FPage->Errors.join('\n').toStdString() : std::string("no server"));
  }
};

// Checks the traces that the ready script's calls left in the page. Elements are looked for that
// the fixture's markup doesn't contain, so only the libraries can have put them there.
TEST_F(PageLibraries, EveryLibraryLoadsAndStartsWithoutErrors) {
  TConsolePage& page = *FPage;
  // Module scripts and custom elements settle after the load.
  EXPECT_TRUE(WaitFor([&] { return Eval(page, "!!customElements.get('dotlottie-player')").toBool(); }));
  // Needs no wait, unlike the one above: this player comes from an ordinary script, which has run
  // before the ready script, not from a module. The !! turns the element's constructor into a
  // plain boolean that can be passed back to C++.
  EXPECT_TRUE(Eval(page, "!!customElements.get('lottie-player')").toBool());

  // Bootstrap's drop-down and modal work under this jQuery.
  Eval(page, "$('.dropdown-toggle').trigger('click');");
  // Read at once, since trigger() runs the click handlers before it returns.
  EXPECT_TRUE(Eval(page, "$('.dropdown').hasClass('open')").toBool());
  Eval(page, "$('#modalEv').modal('show');");
  EXPECT_TRUE(WaitFor([&] { return Eval(page, "$('#modalEv').is(':visible')").toBool(); }));
  // Both tests share the page, and the calendar test waits for this same box to become visible.
  // Left open, it would satisfy that wait before the click had done anything.
  Eval(page, "$('#modalEv').modal('hide');");

  // The libraries' own objects exist and did their work.
  EXPECT_EQ(Eval(page, "loadErrors.join(' ')").toString(), QString());
  // typeof gives "undefined" for a missing name instead of throwing, so a missing library shows up
  // as a failed comparison.
  EXPECT_EQ(Eval(page, "typeof WebFont").toString(), QStringLiteral("object"));
  EXPECT_EQ(Eval(page, "typeof CKEDITOR.inline").toString(), QStringLiteral("function"));
  // The tag is left open on purpose in the comparison: "# Titre" must become a first-level
  // heading, but attributes on it are allowed.
  EXPECT_TRUE(Eval(page, "mdHtml").toString().contains("<h1"));
  // The ready script passed in an image with an onerror handler; the handler must be gone from the
  // result.
  EXPECT_FALSE(Eval(page, "cleanHtml").toString().contains("onerror"));
  EXPECT_EQ(Eval(page, "$.cookie('zvtest')").toString(), QStringLiteral("1"));
  // The countdown element is empty in the fixture, so a canvas inside it was drawn by TimeCircles.
  // The same holds for the stars in the empty "rate" element below, accepted as images or as icon
  // elements.
  EXPECT_GT(Eval(page, "$('.countdown canvas').length").toInt(), 0);
  EXPECT_GT(Eval(page, "$('#rate img, #rate i').length").toInt(), 0);
  EXPECT_GT(Eval(page, "$('.leaflet-container').length").toInt(), 0);
  EXPECT_TRUE(Eval(page, "typeof $.fn.elevateZoom==='function'&&$('.zoomContainer').length>0").toBool());
  EXPECT_TRUE(Eval(page, "typeof $.fn.daterangepicker==='function'&&$('.daterangepicker').length>0").toBool());
  // This text comes from the French locale script, which has to load after the date picker that it
  // extends.
  EXPECT_EQ(Eval(page, "$.datepicker.regional['fr'].closeText").toString(), QStringLiteral("Fermer"));
  // The fixture never calls moment.locale itself; it only sets page_lang to "fr" before the date
  // range picker's script is loaded.
  EXPECT_EQ(Eval(page, "moment.locale()").toString(), QStringLiteral("fr"));

  // Comes last so that errors raised by the clicks and boxes above count as well as those of the
  // loading.
  EXPECT_TRUE(page.Errors.isEmpty()) << page.Errors.join('\n').toStdString();
}

// Works on the page as the ready script left it, with the calendar on March 2031, and changes it
// on the way: the month moves on and the events are emptied. The calendar checks therefore depend
// on their order.
TEST_F(PageLibraries, OwnPageFunctionsDoTheirJob) {
  TConsolePage& page = *FPage;

  // Dialog boxes open as modal dialogs and close again.
  EXPECT_FALSE(Eval(page, "document.getElementById('dlgcookies').open").toBool());
  EXPECT_TRUE(Eval(page, "zvDlgOpen('dlgcookies')").toBool());
  EXPECT_TRUE(Eval(page, "document.getElementById('dlgcookies').open").toBool());
  // Only a modal dialog is fixed in the window's top layer.
  EXPECT_EQ(Eval(page, "getComputedStyle(document.getElementById('dlgcookies')).position").toString(),
            QStringLiteral("fixed"));
  // Goes through the button's own onclick, as a visitor would, and not directly through
  // zvDlgClose.
  Eval(page, "document.querySelector('#dlgcookies .zvdlg-x').click()");
  EXPECT_FALSE(Eval(page, "document.getElementById('dlgcookies').open").toBool());
  // Opening also accepts the element itself in place of its id. The && chain requires both calls
  // to report success and the box to be closed at the end.
  EXPECT_TRUE(Eval(page, "zvDlgOpen(document.getElementById('dlgcookies'))&&zvDlgClose('dlgcookies')&&"
                         "!document.getElementById('dlgcookies').open").toBool());
  // An unknown id must give a false result, not an exception, which would end up among the page's
  // errors.
  EXPECT_FALSE(Eval(page, "zvDlgOpen('nosuchbox')").toBool());

  // The month calendar: March 2031 starts on a Saturday; the one-day event sits on the 10th,
  // the week-long one only on the marked weekdays (Monday, Wednesday, Friday).
  EXPECT_EQ(Eval(page, "$('#calendar td.cal-day').length").toInt(), 31);
  // Weeks start on Monday here, so with the 1st on a Saturday the first row has empty cells from
  // Monday to Friday: 5.
  EXPECT_EQ(Eval(page, "$('#calendar tbody tr:first td.cal-empty').length").toInt(), 5);
  // The fixture's dayNamesShort starts with Sunday, so the first column shows its second entry.
  EXPECT_EQ(Eval(page, "$('#calendar thead th:first').text()").toString(), QStringLiteral("lun."));
  EXPECT_EQ(Eval(page, "$('.cal-nav:first .cal-title').text()").toString(), QStringLiteral("mars 2031"));
  EXPECT_EQ(Eval(page, "$('td[data-date=2031-03-10] .cal-ev').text()").toString(), QStringLiteral("Concert"));
  // The event runs from the 17th, a Monday, to the 23rd with days "1010100". The first digit is
  // Monday, so the ones at positions 1, 3 and 5 give the 17th, 19th and 21st. The cells' dates are
  // collected in page order, which makes the joined text comparable.
  EXPECT_EQ(Eval(page, "$('#calendar .cal-ev').filter(function(){return $(this).text()=='Stage';})"
                       ".map(function(){return $(this).closest('td').data('date');}).get().join(',')")
                .toString(),
            QStringLiteral("2031-03-17,2031-03-19,2031-03-21"));
  Eval(page, "$('td[data-date=2031-03-17] .cal-ev').trigger('click');");
  EXPECT_TRUE(WaitFor([&] { return Eval(page, "$('#modalEv').is(':visible')").toBool(); }));
  EXPECT_EQ(Eval(page, "$('#modalEv h3').text()").toString(), QStringLiteral("Stage"));
  // The events hold ISO dates; the box shows them by the page's shortDateFormat "dd/mm/yy", where
  // "yy" is the jQuery UI form for a four-digit year.
  EXPECT_TRUE(Eval(page, "$('#modalEv .modal-body').text()").toString().contains("17/03/2031 - 23/03/2031"));
  EXPECT_EQ(Eval(page, "$('#modalEv .modal-body a').attr('href')").toString(), QStringLiteral("index.html"));
  // Clicks in the last navigation bar and reads the title in the first: the two bars must stay in
  // step. The event box is still open, which doesn't matter to a click triggered from script.
  Eval(page, "$('.cal-nav:last .cal-next').trigger('click');");
  EXPECT_EQ(Eval(page, "$('.cal-nav:first .cal-title').text()").toString(), QStringLiteral("avril 2031"));
  // Both events end in March, so nothing may be left over from the month before.
  EXPECT_EQ(Eval(page, "$('#calendar .cal-ev').length").toInt(), 0);
  // Without a month, the calendar opens on the first event still to come, else on today.
  EXPECT_EQ(Eval(page, "var c=showCal();c.y*100+c.m").toInt(), 203102);
  // Emptying the events lasts for the rest of the page's life, so checks that need them must come
  // earlier. The calendar counts months from 0 and QDate from 1, hence the -1: June 2030 would be
  // 203000 + 6 - 1 = 203005.
  EXPECT_EQ(Eval(page, "events=[];var c=showCal();c.y*100+c.m").toInt(),
            QDate::currentDate().year() * 100 + QDate::currentDate().month() - 1);

  // MD5 of UTF-8 text, as the program computes it.
  EXPECT_EQ(Eval(page, "hex_md5('')").toString(), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
  EXPECT_EQ(Eval(page, "hex_md5('abc')").toString(), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
  // The doubled backslashes leave the escapes for JavaScript to read. The two characters take two
  // and three bytes in UTF-8, so a digest over character codes instead of bytes would differ.
  EXPECT_EQ(Eval(page, "hex_md5('\\u00e9\\u20ac zarvo')").toString(), QStringLiteral("ac553559ebe646cdf8639e19a051f718"));

  // Keyword filter: the card keywords once each, sorted, after the "-" entry.
  EXPECT_EQ(Eval(page, "$('#tagf option').map(function(){return this.value;}).get().join(',')").toString(),
            QStringLiteral("-,bleu,rouge,vert"));

  // Swipes: sideways gestures count, short or steep ones do not.
  Eval(page, "var s=$('#swipe');"
             "s.trigger($.Event('mousedown',{pageX:200,pageY:10}));s.trigger($.Event('mouseup',{pageX:100,pageY:20}));"
             "s.trigger($.Event('mousedown',{pageX:100,pageY:10}));s.trigger($.Event('mouseup',{pageX:200,pageY:10}));"
             "s.trigger($.Event('mousedown',{pageX:100,pageY:10}));s.trigger($.Event('mouseup',{pageX:120,pageY:10}));"
             "s.trigger($.Event('mousedown',{pageX:100,pageY:10}));s.trigger($.Event('mouseup',{pageX:200,pageY:200}));");
  // Of the four gestures, the first moves 100 to the left and 10 down, the second 100 to the
  // right: both count. The third moves only 20 sideways, and the fourth 100 sideways but 190 down,
  // so neither adds an entry.
  EXPECT_EQ(Eval(page, "swipes.join(',')").toString(), QStringLiteral("left,right"));

  // Date checks in the page language (French: DD/MM/YYYY).
  EXPECT_EQ(Eval(page, "validDate('17/03/2031','fr')").toString(), QString());
  // A valid date gives an empty text, a wrong one the expected format. 31 February fits the
  // pattern but doesn't exist, so the check has to know the calendar.
  EXPECT_EQ(Eval(page, "validDate('31/02/2031','fr')").toString(), QStringLiteral("DD/MM/YY"));
  EXPECT_EQ(Eval(page, "validDateRange('17/03/2031 - 23/03/2031','fr')").toString(), QString());
  // Both dates are valid but the end lies before the start. Only a non-empty answer is required,
  // so its wording can change freely.
  EXPECT_NE(Eval(page, "validDateRange('23/03/2031 - 17/03/2031','fr')").toString(), QString());
  EXPECT_EQ(Eval(page, "convertDateToUserFormat('07/03/2031','fr','yyyy-mm-dd')").toString(), QStringLiteral("2031-03-07"));
  // Here "d" and "m" drop leading zeros and "yy" is a two-digit year, unlike in shortDateFormat:
  // 17/03/2031 becomes 17.3.31. The function's name is spelt as the script defines it.
  EXPECT_EQ(Eval(page, "converDateRangeToUserFormat('17/03/2031 - 23/03/2031','fr','d.m.yy')").toString(),
            QStringLiteral("17.3.31 - 23.3.31"));
  // In English the month comes first, so 03/07/2031 is 7 March, the same day as in the French
  // conversion above.
  EXPECT_EQ(Eval(page, "convertDateToUserFormat('03/07/2031','en','dd/mm/yyyy')").toString(), QStringLiteral("07/03/2031"));

  // Theme preview: a rule set for a selector shows at once and can be taken back.
  Eval(page, "SSSet('.probe','color','rgb(10, 20, 30)')");
  EXPECT_EQ(Eval(page, "getComputedStyle(document.getElementById('probe')).color").toString(),
            QStringLiteral("rgb(10, 20, 30)"));
  Eval(page, "SSDel('.probe','color')");
  // Not the rgb(1,2,3) of the fixture's own .probe rule: after SSDel that declaration no longer
  // applies either, and the paragraph falls back to the default black.
  EXPECT_EQ(Eval(page, "getComputedStyle(document.getElementById('probe')).color").toString(), QStringLiteral("rgb(0, 0, 0)"));

  EXPECT_TRUE(page.Errors.isEmpty()) << page.Errors.join('\n').toStdString();
}

} // namespace test_PageLibraries
