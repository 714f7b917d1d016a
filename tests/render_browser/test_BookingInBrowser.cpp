// The booking widget and its editor in the browser, from the shipped booking files: a design
// page without configuration opens the template chooser, and saving a template hands the
// texts, configuration and colours to the program; a design page with a configuration starts
// the widget and its editor texts; a preview page shows the day's free times from the schedule
// with the page's texts and answers a booking with its preview notice. No console errors
// beyond the empty configuration's own report.
#include "../render/objects/booking/zvBookingTestSupport.h"

#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>

#include <nlohmann/json.hpp>

#include "zvBrowserSupport.h"

namespace test_BookingInBrowser {

using zvtest::BookingTest;
using zvtest::TConsolePage;
using zvtest::WaitFor;

namespace {

// The design frame of a booking page: the configuration button and the editor frame.
const char* const kDesignFrame =
    "<div class=\"design-actions\"><button class=\"wb-btn wb-btn-primary\" onclick=\"openEditor()\" id=\"btn-configure\">"
    "<span id=\"btn-configure-text\">Configure Widget</span></button></div>"
    "<div id=\"editor-modal\" class=\"editor-modal\"><div class=\"editor-modal-content\"><div class=\"editor-modal-header\">"
    "<h2>Widget Configuration</h2><button class=\"close-editor\" onclick=\"closeEditor()\" title=\"Close\">\u00d7</button>"
    "</div><div class=\"editor-modal-body\"><div id=\"editor-container\"></div></div></div></div>";
// Start script for design pages. forceTemplateChoice is set before the editor opens, and the
// opening is delayed by 100 ms, so tests have to wait for the chooser even after the page has
// loaded. With a configuration, the widget starts first and the texts are translated after it.
const char* const kDesignReady = "if (isConfigEmpty) {forceTemplateChoice = true;setTimeout(function() {"
                                 "openEditorForTemplateSelection();}, 100);} else {initializeWidget();translateUI();}";

// Each test opens one page with Open, then drives it through scripts and reads back strings. The
// pages work asynchronously, so a step that depends on an earlier one first waits for its visible
// result with WaitForTrue.
class BookingBrowserTest : public BookingTest {
protected:
  void SetUp() override {
    BookingTest::SetUp();
    InstallShippedTemplates();
  }
  // Writes the page of the block and opens it.
  void Open(const QString& mode, const QString& block, const QString& ready) {
    // The style sheet addresses are relative, so they resolve only because the page is written
    // into the site's output folder.
    QString css = "<link rel=\"stylesheet\" href=\"_iserv/booking/booking_widget.css\">";
    if (mode == "design") css += "<link rel=\"stylesheet\" href=\"_iserv/booking/booking_editor.css\">";
    // appmsg stands in for the program's message receiver and keeps each message in window.sent
    // for the test to read. It is defined in the head, so it exists before the scripts of the
    // block run.
    const QString page = "<!doctype html><html><head><meta charset=\"utf-8\">" + css +
                         "<script>window.sent=[];function appmsg(m){window.sent.push(m);}</script></head><body>" +
                         (mode == "design" ? QString(kDesignFrame) : QString()) + "<div id=\"booking-widget\"></div>" + block +
                         "<script>document.addEventListener('DOMContentLoaded',function(){" + ready + "});</script></body></html>";
    const QString file = FSite->FDirOutput + "booking-" + mode + ".html";
    ASSERT_TRUE(SaveTextFileUTF8(file, page, false));
    FView = std::make_unique<QWebEngineView>();
    FPage = new TConsolePage(FView.get());
    FView->setPage(FPage);
    FView->resize(1000, 800);
    FView->show();
    bool loaded = false;
    // Connected before load is called, so that the end of loading can't be missed.
    QObject::connect(FView.get(), &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
    FView->load(QUrl::fromLocalFile(file));
    ASSERT_TRUE(WaitFor([&] { return loaded; }));
  }
  // Scripts run only for their effect end in '' so that they give back a plain empty string.
  QString Eval(const QString& script) { return zvtest::RunScript(*FPage, script); }
  // Compares the result as text, so the script must yield a real boolean. That is why conditions
  // on elements start with !!, as an element itself would never equal "true".
  bool WaitForTrue(const QString& script) {
    return WaitFor([&] { return Eval(script) == "true"; });
  }

  std::unique_ptr<QWebEngineView> FView;
  TConsolePage* FPage = nullptr;
};

} // namespace

TEST_F(BookingBrowserTest, DesignPageChoosesATemplateAndSavesIt) {
  // The empty texts and configuration lead the start script into its chooser branch. The last
  // argument sets the interface language, French here, while the page itself is English.
  Open("design", Block("design", "", "", "{\"--bk-primary\":\"#00aa00\"}", "en", "fr"), kDesignReady);
  ASSERT_TRUE(WaitForTrue("document.querySelectorAll('#editor-modal.open .bk-ed-template').length === 2"));
  // The chooser speaks the interface language.
  EXPECT_EQ(Eval("document.querySelector('.bk-ed-heading').textContent"), "Choisissez un mod\u00e8le de d\u00e9part");
  Eval("document.querySelector('.bk-ed-template').click();''");
  ASSERT_TRUE(WaitForTrue("!!document.querySelector('.bk-ed-form')"));
  // The name mixes double quotes, backticks and ${y}, which would end a string or be evaluated if
  // the text were put into JSON or a script template unescaped. "bad" is no time range and must be
  // dropped. requestSubmit is used because, unlike submit, it fires the form's submit event.
  Eval("var f=document.querySelector('.bk-ed-form');f.elements.name.value='Coupe \"courte\" `x` ${y}';"
       "f.elements.day_sat.value='10:00-12:00, bad';f.elements.colour.value='#112233';f.requestSubmit();''");
  ASSERT_TRUE(WaitForTrue("window.sent.length === 1"));
  const QString sent = Eval("window.sent[0]");
  ASSERT_TRUE(sent.startsWith("booking_config:"));
  // 15 is the length of "booking_config:". The three parts are texts, configuration and colours,
  // split at character 0x0B. JSON writes control characters as escapes, so that character can't
  // occur inside a part.
  const QStringList parts = sent.mid(15).split(QChar(0x0B));
  ASSERT_EQ(parts.size(), 3) << sent.toStdString();
  const auto texts = nlohmann::json::parse(parts[0].toStdString());
  const auto config = nlohmann::json::parse(parts[1].toStdString());
  EXPECT_EQ(texts["name"], "Coupe \"courte\" `x` ${y}");
  // The name travels with the texts only, apart from the settings.
  EXPECT_FALSE(config.contains("name"));
  // The test never enters a duration, so the 30 comes from the chosen template.
  EXPECT_EQ(config["duration_minutes"], 30);
  // Of "10:00-12:00, bad" only the valid range is left, stored as a list with one entry.
  EXPECT_EQ(config["schedule"]["sat"], nlohmann::json::array({"10:00-12:00"}));
  EXPECT_EQ(nlohmann::json::parse(parts[2].toStdString())["--bk-primary"], "#112233");
  // The editor closes, the widget shows the new configuration and the notice appears.
  EXPECT_TRUE(WaitForTrue("!document.querySelector('#editor-modal.open') && "
                          "document.querySelector('.bk-title').textContent === 'Coupe \"courte\" `x` ${y}'"));
  EXPECT_TRUE(WaitForTrue("document.querySelector('.design-actions').textContent.indexOf('Configuration created successfully!') >= 0"));
  // Only the empty configuration's own report.
  ASSERT_EQ(FPage->Errors.size(), 1) << FPage->Errors.join('\n').toStdString();
  EXPECT_TRUE(FPage->Errors[0].contains("Error parsing config JSON")) << FPage->Errors[0].toStdString();
}

TEST_F(BookingBrowserTest, DesignPageWithAConfigurationStartsTheWidget) {
  const QString config = "{\"id\":\"b1\",\"duration_minutes\":60,\"schedule\":{\"mon\":[\"09:00-11:00\"]}}";
  // With a configuration present the start script takes its other branch: the widget appears
  // without the chooser, and the button text is translated to German.
  Open("design", Block("design", "{\"name\":\"Massage\"}", config, "{\"--bk-primary\":\"#00aa00\"}", "en", "de"), kDesignReady);
  ASSERT_TRUE(WaitForTrue("!!document.querySelector('.bk-title')"));
  EXPECT_EQ(Eval("document.querySelector('.bk-title').textContent"), "Massage");
  EXPECT_EQ(Eval("document.getElementById('btn-configure-text').textContent"), "Widget konfigurieren");
  // Trimmed because a custom property can keep the spaces written around its value.
  EXPECT_EQ(Eval("getComputedStyle(document.documentElement).getPropertyValue('--bk-primary').trim()"), "#00aa00");
  Eval("openEditor();''");
  // The editor goes straight to the form, filled from the stored texts and schedule, since there
  // is no template to choose.
  ASSERT_TRUE(WaitForTrue("!!document.querySelector('#editor-modal.open .bk-ed-form')"));
  EXPECT_EQ(Eval("document.querySelector('.bk-ed-form').elements.name.value"), "Massage");
  EXPECT_EQ(Eval("document.querySelector('.bk-ed-form').elements.day_mon.value"), "09:00-11:00");
  Eval("closeEditor();''");
  EXPECT_TRUE(WaitForTrue("!document.querySelector('#editor-modal.open')"));
  EXPECT_TRUE(FPage->Errors.isEmpty()) << FPage->Errors.join('\n').toStdString();
}

TEST_F(BookingBrowserTest, PreviewShowsFreeTimesAndAnswersBookings) {
  // Only Monday has opening times, so a wrongly computed date would show no slots and the wait for
  // them would fail.
  const QString config = "{\"id\":\"b1\",\"duration_minutes\":45,\"days_ahead\":30,"
                         "\"schedule\":{\"mon\":[\"09:00-11:00\",\"14:00-15:00\"],\"tue\":[],\"wed\":[],\"thu\":[],"
                         "\"fri\":[],\"sat\":[],\"sun\":[]}}";
  Open("preview", Block("preview", "{\"name\":\"Consultation\"}", config, ""), "initializeWidget();");
  ASSERT_TRUE(WaitForTrue("!!document.querySelector('.bk-title')"));
  EXPECT_EQ(Eval("document.querySelector('.bk-title').textContent"), "Consultation");
  // Next Monday: 09:00 and 09:45 fit before 11:00, 14:00 before 15:00.
  Eval("var d=new Date();d.setDate(d.getDate()+((8-d.getDay())%7||7));"
       "var i=document.querySelector('.bk-date');i.value=d.getFullYear()+'-'+String(d.getMonth()+1).padStart(2,'0')+'-'+"
       "String(d.getDate()).padStart(2,'0');i.dispatchEvent(new Event('change'));''");
  // The date is always one to seven days ahead, within the 30 of days_ahead: a Wednesday (3) gives
  // 5, a Sunday (0) gives 1, and a Monday gives 0, which is replaced by 7 so that today is never
  // picked.
  ASSERT_TRUE(WaitForTrue("document.querySelectorAll('.bk-slot').length > 0"));
  // Slots follow each other every 45 minutes and must end within the range. After 09:45 the next
  // would run from 10:30 to 11:15, past 11:00, and after 14:00 the next from 14:45 to 15:30, past
  // 15:00.
  EXPECT_EQ(Eval("Array.from(document.querySelectorAll('.bk-slot')).map(function(b){return b.textContent}).join(' ')"),
            "09:00 09:45 14:00");
  // A time has to be picked before the form is filled in and sent.
  Eval("document.querySelector('.bk-slot').click();var f=document.querySelector('.bk-form');"
       "f.elements.name.value='Ann';f.elements.email.value='ann@example.org';f.requestSubmit();''");
  EXPECT_TRUE(WaitForTrue("document.querySelector('.bk-message').textContent === "
                          "'Bookings can be made on the published site only.'"));
  // The publish-only requests are not in a preview's script.
  EXPECT_FALSE(QString::fromUtf8(zvtest::ReadBytes(Out("booking_widget.js"))).contains("fetch("));
  // Unlike the page with an empty configuration, this one must not log a single error, not even
  // while the booking is answered.
  EXPECT_TRUE(FPage->Errors.isEmpty()) << FPage->Errors.join('\n').toStdString();
}

} // namespace test_BookingInBrowser
