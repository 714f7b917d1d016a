// The booking widget block: the block of each mode against stand-in templates (script
// elements, configuration object, start function, design bridge), the files of each mode
// with the publish-only blocks, placeholders and language fall-back, files left alone when
// unchanged, the keys set in the configuration, the colours kept to custom properties, and
// the configuration and texts handed to JSON.parse in node exactly as stored, whatever
// quotes, backquotes, "${", backslashes, line breaks or "</script>" they hold.
#include "zvBookingTestSupport.h"

#include <QtCore/QThread>

#include <nlohmann/json.hpp>

#include "uzvEmailAccounts.h"

namespace test_uzvBookingWidget {

using zvtest::BookingTest;

namespace {

// Two blocks between REMOVE_PUBLISH markers, the first closed at the start of a line and the
// second in mid-line. A rendering that drops them gives A, B, C on three lines; one that keeps
// them loses just the markers, so "pub2" runs straight into "C".
const char* const kWidget = "A\nREMOVE_PUBLISH=true;pub1\nREMOVE_PUBLISH=false;B\nREMOVE_PUBLISH=true;pub2REMOVE_PUBLISH=false;C";

// Gives each test a site whose host, currency and organisation are known, plus short templates, so
// that a whole block or file can be compared as one exact string.
class BookingBlock : public BookingTest {
protected:
  void SetUp() override {
    BookingTest::SetUp();
    FSite->XMLData()->FindTag("site.host", true)->WriteString("remote_site", "www.example.com");
    FSite->SetSiteCurrencyString("EUR");
    FSite->SetOrganizationName("Acme");
    FSite->SetOrganizationAddress("1 Main St");
    FSite->SetOrganizationContact("hello@example.com");
    // Each template holds its own name in a comment, so a written file shows which template it
    // came from. There is no German file of widget texts, and the language fall-back test relies
    // on that; adding one here would break it.
    for (const char* name : {"booking_widget.css", "booking_widget_strings_en.js", "booking_widget_strings_fr.js",
                             "booking_config_utils.js", "booking_editor_i18n.js", "booking_editor.js",
                             "booking_templates_en.js", "booking_templates_de.js", "booking_editor.css",
                             "email_templates.php"})
      Template(name, QString("/*") + name + "*/");
    Template("booking_widget.js", kWidget);
    // Carries the three English notices that a design pass may replace, so BlockOfEachMode can
    // tell a replaced notice from an untouched one.
    Template("booking_init.js", "/*init Loading template chooser... Configuration created successfully! "
                                "Configuration updated successfully!*/");
    // The check placeholder stands twice in each script, which shows whether a replacement touches
    // no occurrence, the first or both.
    for (const char* name : {"api.php", "bo.php", "cancel.php"})
      Template(name, QString("<?php /*") + name + "*/ $a = \"%MAIL_ACCOUNT%\"; $b = '%INCLUDE_CHECK_VAL%'; "
                                                  "$c = '%INCLUDE_CHECK_VAL%';");
  }
  // Holds none of the keys the site adds, so in StoredConfig they all appear after
  // duration_minutes.
  static QString Config() { return "{\"id\":\"b1\",\"name\":\"Cut\",\"duration_minutes\":30}"; }
  // The configuration as the block must hold it, compared as text, so the order of the keys
  // counts. The language is that of the widget texts in use, which is "en" for a German page.
  QString StoredConfig(const QString& lang = "en") const {
    return "{\"id\":\"b1\",\"name\":\"Cut\",\"duration_minutes\":30,\"language\":\"" + lang +
           "\",\"currency_symbol\":\"EUR\",\"site_url\":\"http://www.example.com/\","
           "\"organization\":{\"name\":\"Acme\",\"address\":\"1 Main St\",\"contact\":\"hello@example.com\"}}";
  }
};

} // namespace

// The pieces shared by the modes are built first, then joined with what differs: the script
// elements, the API address, the declared variables and the options of the start function.
TEST_F(BookingBlock, BlockOfEachMode) {
  const QString colors = "{\"--bk-primary\":\"#ff0000\"}";
  const QString texts = "{\"name\":\"Coupe\"}";
  const QString tags = "<script src=\"_iserv/booking/booking_widget_strings_en.js\"></script>";
  const QString widgetTag = "<script src=\"_iserv/booking/booking_widget.js\"></script>";
  // The members end the BOOKING_CONFIG object, so a mode puts its own members, such as apiUrl or
  // zarvoUILanguage, in front. Nothing in these three texts needs escaping, so they appear
  // unchanged between the backquotes.
  const QString members = "configJSON:`" + StoredConfig() + "`,\r\nvarLANG:`{\"name\":\"Coupe\"}`,\r\nvarColors:`" +
                          colors + "`};";
  // Stops just after the opening brace of the widget's options; each mode adds its options and
  // startEnd closes the call and its try block.
  const QString start = "function initializeWidget() {const container=document.getElementById(\"booking-widget\");"
                        "container.innerHTML=\"\";if(currentWidgetInstance&&typeof currentWidgetInstance.destroy===\"function\"){"
                        "currentWidgetInstance.destroy();}try{currentWidgetInstance=new BookingWidget(\"booking-widget\",currentConfig,{";
  const QString startEnd = "});}catch(error){console.error(\"\u274C Error initializing widget:\",error);"
                           "container.innerHTML='<div style=\"padding:20px;color:red;\"><strong>Error</strong>: ' + "
                           "error.message + '</div>';}}";
  // The brace of the outer "if" is left open on purpose: the publish and preview code closes it at
  // once, while the design code goes on with an "else" that logs the default colours.
  const QString colourBlock = "if (BOOKING_CONFIG.varColors && BOOKING_CONFIG.varColors.trim()) {try {"
                              "const colors = JSON.parse(BOOKING_CONFIG.varColors);Object.keys(colors).forEach(varName => {"
                              "document.documentElement.style.setProperty(varName, colors[varName]);});} catch (e) {"
                              "console.warn(\"\u26A0\uFE0F Could not parse varColors, using default colors:\", e);}";
  // Configuration text that does not parse leaves a default service of 60 minutes with an empty
  // schedule, and no texts, so the page script still has a configuration to work with.
  const QString reading = "try{currentConfig=JSON.parse(BOOKING_CONFIG.configJSON);"
                          "if (BOOKING_CONFIG.varLANG && BOOKING_CONFIG.varLANG.trim()) {"
                          "varLangData = JSON.parse(BOOKING_CONFIG.varLANG);} else {varLangData = {};}" +
                          colourBlock +
                          "}}catch(error){console.error(\"Error parsing config JSON:\",error);currentConfig={"
                          "id:\"booking_\"+Date.now(),name:\"Booking Service\",type:\"slots\",duration_minutes:60,"
                          "schedule:{}};varLangData = {};}</script>";

  EXPECT_EQ(Block("publish", texts, Config(), colors),
            tags + widgetTag + "<script>const BOOKING_CONFIG={apiUrl:\"_iserv/booking/api.php\"," + members +
                "let currentWidgetInstance = null;let currentConfig,varLangData;" + start +
                "designMode:false,apiUrl:\"_iserv/booking/api.php\",varLANG:varLangData" + startEnd + reading);
  // A preview names no server script: apiUrl is missing from the object and is the plain word
  // "preview" in the options.
  EXPECT_EQ(Block("preview", texts, Config(), colors),
            tags + widgetTag + "<script>const BOOKING_CONFIG={" + members + "let currentWidgetInstance = null;let currentConfig;" +
                start + "designMode:false,apiUrl:\"preview\"" + startEnd + reading);
  // A template export renders as a preview, publish pass or not.
  FSite->FGP_ExportTemplate = true;
  EXPECT_EQ(Block("publish", texts, Config(), colors),
            tags + widgetTag + "<script>const BOOKING_CONFIG={" + members + "let currentWidgetInstance = null;let currentConfig;" +
                start + "designMode:false,apiUrl:\"preview\"" + startEnd + reading);
  // The site is shared by the calls that follow; with the flag still set, the publish blocks below
  // would render as previews.
  FSite->FGP_ExportTemplate = false;

  // Page language "en" and interface language "de" differ here, so the expected text shows which
  // one each part follows: widget texts use the first, the editor's templates and zarvoUILanguage
  // the second.
  const QString design = Block("design", texts, Config(), colors, "en", "de");
  const QString designHead =
      tags + "<script src=\"_iserv/booking/booking_config_utils.js\"></script>" + widgetTag +
      "<script src=\"_iserv/booking/booking_editor_i18n.js\"></script><script src=\"_iserv/booking/booking_templates_de.js\">"
      "</script><script src=\"_iserv/booking/booking_editor.js\"></script><script>const BOOKING_CONFIG={zarvoUILanguage:\"de\"," +
      members + "let currentWidgetInstance = null;let editorInstance = null;let isConfigEmpty = false;"
                "let forceTemplateChoice = false;let currentConfig;" +
      start + "designMode:true,apiUrl:\"design\"" + startEnd +
      "try {currentConfig = JSON.parse(BOOKING_CONFIG.configJSON);const commonConfig = JSON.parse(BOOKING_CONFIG.configJSON);"
      "let i18nConfig = null;if (BOOKING_CONFIG.varLANG && BOOKING_CONFIG.varLANG.trim()) {try {"
      "i18nConfig = JSON.parse(BOOKING_CONFIG.varLANG);} catch (e) {"
      "console.warn(\"\u26A0\uFE0F Could not parse varLANG, using monolithic mode:\", e);}}if (i18nConfig) {"
      "currentConfig = mergeBookingConfig(commonConfig, i18nConfig);} else {currentConfig = commonConfig;}" +
      colourBlock + "} else {console.log(\"\u2705 Using default colors (no varColors)\");}"
                    "if (!currentConfig) {isConfigEmpty = true;currentConfig = null;}} catch (error) {"
                    "console.error(\"Error parsing config JSON:\", error);isConfigEmpty = true;currentConfig = null;}"
                    "/*init Loading template chooser... Configuration created successfully! "
                    "Configuration updated successfully!*/"
                    "function saveWidgetConfigInZarvo(varLANG, configJSON, varColors) {const JSON_SEPARATOR = \"\\v\";"
                    "appmsg(\"booking_config:\" + varLANG + JSON_SEPARATOR + configJSON + JSON_SEPARATOR + varColors);";
  // The long start is compared exactly; the rest of the design script is checked by one fragment
  // and its ending.
  EXPECT_EQ(design.left(designHead.size()), designHead);
  EXPECT_TRUE(design.contains("messageDiv.style.cssText = `background: linear-gradient(135deg, ${color.bg} 0%, "
                              "${color.bg}dd 100%);color: white;"));
  EXPECT_TRUE(design.endsWith("setTimeout(() => messageDiv.remove(), 300);}, 3000);}</script>"));
  // Pages of another language get the editor's notices in the interface language.
  const QString german = Block("design", "", Config(), "", "de", "en");
  // The design block above, for an English page, keeps the template's notices. Here all three
  // change, and "created" and "updated" both become the same sentence.
  EXPECT_TRUE(
      german.contains("/*init Downloading the template... Configuration completed successfully! "
                      "Configuration completed successfully!*/"));

  // No texts and no colours ("", "null", "{}"): neither member; an empty API address has no apiUrl.
  for (const char* empty : {"", "null", "{}"}) {
    // The closing brace directly after the configuration proves that neither varLANG nor varColors
    // was written.
    const QString b = Block("publish", empty, Config(), empty);
    EXPECT_TRUE(b.contains("configJSON:`" + StoredConfig() + "`};let currentWidgetInstance")) << empty;
  }
  Pass("publish");
  // Calls the builder directly to pass an empty API address. With configJSON first in the object,
  // there is no apiUrl before it.
  EXPECT_TRUE(BuildBookingWidget(*FSite, "publish", "en", "en", "", "", Config(), "")
                  .contains("<script>const BOOKING_CONFIG={configJSON:`"));
}

TEST_F(BookingBlock, FilesOfEachMode) {
  const QStringList widgetFiles{"booking_widget.css", "booking_widget_strings_en.js", "booking_widget.js"};
  const QStringList designFiles{"booking_config_utils.js", "booking_editor_i18n.js", "booking_editor.js",
                                "booking_templates_de.js", "booking_editor.css"};
  const QStringList serverFiles{"api.php", "bo.php", "cancel.php", "email_templates.php"};
  // Returns the names that exist, in the order given, so one comparison proves both which files
  // were written and which were not.
  const auto present = [&](const QStringList& names) {
    QStringList out;
    for (const QString& n : names)
      if (QFileInfo::exists(Out(n))) out << n;
    return out;
  };

  // Templates are read as text: their line breaks come out as CR LF.
  Block("preview", "", Config(), "", "en", "de");
  EXPECT_EQ(present(widgetFiles + designFiles + serverFiles), widgetFiles);
  // The line break after "pub1" lies inside the dropped block and goes with it, so no blank line
  // is left between A and B.
  EXPECT_EQ(Written("booking_widget.js"), "A\r\nB\r\nC");
  EXPECT_EQ(Written("booking_widget.css"), "/*booking_widget.css*/");
  // Empties the output between modes; files left by an earlier one would count as written by the
  // next.
  QDir(FSite->FDirOutput + "_iserv").removeRecursively();

  Block("design", "", Config(), "", "en", "de");
  EXPECT_EQ(present(widgetFiles + designFiles + serverFiles), widgetFiles + designFiles);
  EXPECT_EQ(Written("booking_widget.js"), "A\r\npub1\r\nB\r\npub2C");
  EXPECT_EQ(Written("booking_templates_de.js"), "/*booking_templates_de.js*/");
  QDir(FSite->FDirOutput + "_iserv").removeRecursively();

  FSite->SetISAdminLogin("admin");
  FSite->SetISAdminPassword("secret");
  Block("publish", "", Config(), "", "en", "de");
  EXPECT_EQ(present(widgetFiles + designFiles + serverFiles), widgetFiles + serverFiles);
  EXPECT_EQ(Written("booking_widget.js"), "A\r\npub1\r\nB\r\npub2C");
  // Built by the same function the scripts' content is expected to come from, so the test checks
  // where the account goes, not what it holds.
  const QString account = TZvEmailAccount::ExportDefaultAccountAsArray(true, QString());
  const QString check = "ZV_" + FSite->ServiceCheckCode("include check").left(32);
  ASSERT_TRUE(check.startsWith("ZV_"));
  EXPECT_EQ(Written("api.php"), "<?php /*api.php*/ $a = " + account + "; $b = '%INCLUDE_CHECK_VAL%'; $c = '%INCLUDE_CHECK_VAL%';");
  // Just the first check placeholder of bo.php is filled in; the second must stay as literal text,
  // and api.php above keeps both.
  EXPECT_EQ(Written("bo.php"), "<?php /*bo.php*/ $a = " + account + "; $b = '" + check + "'; $c = '%INCLUDE_CHECK_VAL%';");
  EXPECT_EQ(Written("email_templates.php"), "/*email_templates.php*/");

  // A template export writes no server script.
  QDir(FSite->FDirOutput + "_iserv").removeRecursively();
  FSite->FGP_ExportTemplate = true;
  Block("publish", "", Config(), "");
  EXPECT_EQ(present(serverFiles), QStringList());
  EXPECT_EQ(Written("booking_widget.js"), "A\r\nB\r\nC");
  FSite->FGP_ExportTemplate = false;
}

TEST_F(BookingBlock, LanguageWithoutTextsAndFilesLeftAlone) {
  // German has no widget texts: English ones, and "en" in the configuration.
  const QString b = Block("preview", "", Config(), "", "de");
  EXPECT_TRUE(b.startsWith("<script src=\"_iserv/booking/booking_widget_strings_en.js\"></script>"));
  EXPECT_TRUE(b.contains(StoredConfig("en")));
  EXPECT_FALSE(QFileInfo::exists(Out("booking_widget_strings_de.js")));
  // French has its own texts, so the page language reaches the configuration unchanged.
  EXPECT_TRUE(Block("preview", "", Config(), "", "fr").contains(StoredConfig("fr")));
  EXPECT_EQ(Written("booking_widget_strings_fr.js"), "/*booking_widget_strings_fr.js*/");

  // A second rendering leaves files that hold the same text as they are; a changed template
  // is written again.
  const QDateTime old = QDateTime::currentDateTime().addDays(-2);
  for (const char* n : {"booking_widget.js", "booking_widget.css"}) {
    QFile f(Out(n));
    // Qt sets a file time on an open file only. Two days back is far enough that any rewrite
    // shows, however coarse the file system's clock.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
  }
  Template("booking_widget.css", "/*changed*/");
  Block("preview", "", Config(), "", "fr");
  // The written script differs from its template in line breaks and dropped blocks, so it stays
  // untouched only if the comparison is made with the finished text.
  EXPECT_EQ(QFileInfo(Out("booking_widget.js")).lastModified(), old);
  EXPECT_NE(QFileInfo(Out("booking_widget.css")).lastModified(), old);
  EXPECT_EQ(Written("booking_widget.css"), "/*changed*/");
}

TEST_F(BookingBlock, KeysSetInTheConfiguration) {
  const auto stored = [&](const QString& config) {
    const QString b = Block("preview", "", config, "");
    // The opening text is 12 characters long. The first "`};" ends the configuration because the
    // calls pass no texts or colours, which makes it the last member.
    const qsizetype from = b.indexOf("configJSON:`") + 12;
    return b.mid(from, b.indexOf("`};", from) - from);
  };
  // The site's values replace those of the configuration (moving to the end of their object),
  // except a currency symbol already there; organisation texts stay texts whatever they look like.
  FSite->SetOrganizationName("2024");
  // Together with the name "2024", this would turn into a number and a boolean if the values were
  // typed by their looks; both must come out quoted.
  FSite->SetOrganizationContact("true");
  // The "$" wins over the site's EUR and "xx" gives way to "en". The organisation object is edited
  // in place: "phone" stays, "Old" is replaced and the missing address is added.
  EXPECT_EQ(stored("{\"currency_symbol\":\"$\",\"language\":\"xx\",\"organization\":{\"name\":\"Old\",\"phone\":\"1\"}}"),
            "{\"currency_symbol\":\"$\",\"organization\":{\"phone\":\"1\",\"name\":\"2024\",\"address\":\"1 Main St\","
            "\"contact\":\"true\"},\"language\":\"en\",\"site_url\":\"http://www.example.com/\"}");
  // Text that is no JSON object is written as it stands (escaped).
  EXPECT_EQ(stored("not json"), "not json");
  EXPECT_EQ(stored("null"), "null");
  // Unlike texts and colours, an empty configuration keeps its member, with nothing between the
  // backquotes.
  EXPECT_EQ(stored(""), "");
}

TEST(BookingJson, EmptyTextsAndEscapes) {
  for (const char* t : {"", "null", "{}"}) EXPECT_TRUE(IsEmptyJsonText(t)) << t;
  // The comparison is exact: blanks are not trimmed, case counts, and an empty array is not taken
  // as empty.
  for (const char* t : {" ", "{ }", "NULL", "[]", "{\"a\":1}"}) EXPECT_FALSE(IsEmptyJsonText(t)) << t;

  // The text is read twice, first as a template literal and then by JSON.parse, so a backslash is
  // doubled to survive the first reading. Backquotes and "${" would end the literal or start an
  // expression. "<\/" and "<\!" read as "</" and "<!" again. A vertical tab is dropped; the design
  // script uses that character to separate the three texts it sends.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"\t{\"a\":\"x\\ny\"}\r\n", "{\"a\":\"x\\\\ny\"}"},
      {"{\"q\":\"say \\\"hi\\\"\"}", "{\"q\":\"say \\\\\"hi\\\\\"\"}"},
      {"{\"b\":\"`${x}`\"}", "{\"b\":\"\\`\\${x}\\`\"}"},
      {"{\"s\":\"</script><!--\"}", "{\"s\":\"<\\/script><\\!--\"}"},
      {"{\"v\":\"a\vb\"}", "{\"v\":\"ab\"}"},
      {"{\n  \"p\": 1\n}", "{\n  \"p\": 1\n}"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeJsonForTemplateLiteral(c.in), c.out) << c.in;
}

// The colours end up as names and values for setProperty. A name needs more than two leading
// dashes: "--d`${x}" is refused for its other characters, and "--c" because its value is a number.
TEST(BookingJson, ColoursKeptToCustomProperties) {
  EXPECT_EQ(BookingColorsJson("{\"--bk-primary\":\"#12abEF\",\"--bk-text\":\"rgb(1, 2, 3)\",\"--x\":\"hsla(1,2%,3%,0.5)\","
                              "\"--y\":\"red\"}"),
            "{\"--bk-primary\":\"#12abEF\",\"--bk-text\":\"rgb(1, 2, 3)\",\"--x\":\"hsla(1,2%,3%,0.5)\",\"--y\":\"red\"}");
  // Anything else goes: other names, values that are no plain colour, texts that are no object.
  EXPECT_EQ(BookingColorsJson("{\"color\":\"red\",\"--a\":\"url(x)\",\"--b\":\"red;}</style>\",\"--c\":1,"
                              "\"--d`${x}\":\"red\",\"--e\":\"#fff\"}"),
            "{\"--e\":\"#fff\"}");
  // An object whose entries are all refused gives an empty text rather than "{}", as does input
  // that is no object.
  for (const char* t : {"", "null", "{}", "[\"#fff\"]", "not json", "{\"x\":\"red\"}"}) EXPECT_EQ(BookingColorsJson(t), "") << t;
}

TEST_F(BookingBlock, NodeReadsWhatWasStored) {
  zvtest::NeedPeer("node");
  // An unescaped "${x}" would make node fail on an unknown name, and an unescaped backquote would
  // end the literal early.
  const QString nasty = "line1\nline2 \"quoted\" `back` ${x} \\ </script> <!--<script> \u00e9\u2028";
  const std::string nastyUtf8 = nasty.toStdString();
  // The same text is also put one level down, to show that nested values survive as well as
  // top-level ones.
  nlohmann::ordered_json config = {{"id", "b1"}, {"note", nastyUtf8}, {"nested", {{"k", nastyUtf8}}}};
  nlohmann::ordered_json texts = {{"name", nastyUtf8}};
  for (const int indent : {-1, 2}) {
    // Pretty-printed texts are stored with CR LF and tabs.
    QString textsText = QString::fromStdString(texts.dump(indent));
    // Touches just the breaks between JSON tokens; the one inside the text is already written as
    // backslash and "n" by dump.
    if (indent > 0) textsText.replace("\n", "\r\n\t");
    const QString configText = QString::fromStdString(config.dump(indent));
    const QString b = Block("publish", textsText, configText, "{\"--bk-primary\":\"#abcdef\"}");
    // The script element ends only where it should.
    const qsizetype inline_ = b.indexOf("<script>const BOOKING_CONFIG");
    ASSERT_GT(inline_, 0);
    // An HTML parser ends the element at the first "</script", even inside a string; 9 is the
    // length of the closing tag, so the sole match is the last one.
    EXPECT_EQ(b.indexOf("</script", inline_), b.size() - 9);
    // After "<!--" a following "<script" would make the parser pass over the next closing tag, so
    // neither may start here.
    EXPECT_EQ(b.indexOf("<!--", inline_), -1);
    const qsizetype from = b.indexOf("const BOOKING_CONFIG");
    // Keeps the object with its closing "};" and leaves out what follows, which needs a browser's
    // document.
    const QString object = b.mid(from, b.indexOf("};let currentWidgetInstance") + 2 - from);
    const QString script = PathOf("booking.js");
    // varLANG is returned unparsed so that its exact text can be compared, not just its values.
    ASSERT_TRUE(SaveTextFileUTF8(script, object + "\nprocess.stdout.write(JSON.stringify([JSON.parse(BOOKING_CONFIG.configJSON),"
                                                  "BOOKING_CONFIG.varLANG,JSON.parse(BOOKING_CONFIG.varColors)]));",
                                 false));
    QString output;
    ASSERT_EQ(zvtest::RunTool("node", {script}, &output), 0) << output.toStdString();
    // With exceptions switched off, bad output gives a discarded value, and the next check can
    // print it.
    const auto got = nlohmann::ordered_json::parse(output.toStdString(), nullptr, false);
    ASSERT_FALSE(got.is_discarded()) << output.toStdString();
    EXPECT_EQ(got[0]["note"], nastyUtf8);
    EXPECT_EQ(got[0]["nested"]["k"], nastyUtf8);
    EXPECT_EQ(got[0]["organization"]["name"], "Acme");
    // The texts come back as stored, less their carriage returns and tabs.
    QString expected = textsText;
    // The one-line form has neither character and stays as it is; in the indented form each CR LF
    // and tab shrinks to a plain line feed.
    expected.remove('\r').remove('\t');
    EXPECT_EQ(QString::fromStdString(got[1].get<std::string>()), expected);
    EXPECT_EQ(got[2]["--bk-primary"], "#abcdef");
  }
}

} // namespace test_uzvBookingWidget
