// The text of a form's scripts and its protection per site setting and pass: the order of
// the checks, the picker options, the switch functions, the end of the validation function,
// the captcha block, the protection field and the rewired button; every script with hostile
// labels and patterns is still a script, and no page holds the administrator's credential.
#include "zvFormTestSupport.h"

#include <QtCore/QFile>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVUtils.h"
#include "uzvFormScripts.h"

namespace test_uzvFormScripts {

namespace {

// Fixture that renders a one-paragraph form with the real script parts and reads what the render
// left on the site: function code in FGP_DocCodeJs, start-up calls in FGP_DocReadyJs. A test calls
// Fresh, changes site settings if it needs to, builds fields with FormPara and AddField, then
// calls Form and compares the text.
class FormScriptsTest : public zvtest::FormTest {
protected:
  void SetUp() override {
    FormTest::SetUp();
    // Has to follow the base SetUp, which resets the parts to null; the base TearDown drops them
    // again.
    SetFormParts(std::make_unique<TZvFormScriptParts>());
    Fresh("publish");
    // Off by default, so a plain form's validation ends in "return true;}"; the captcha tests
    // switch it on after Fresh.
    FSite->SetEnableCaptcha(false);
  }
  // Starts a pass and empties the collected function code, so a loop round cannot match text left
  // by the form before it.
  void Fresh(const QString& pass) {
    EditPass(pass, false);
    FSite->FGP_DocCodeJs().clear();
  }
  // The wording comes from FormAlertText for the topic that Form renders by default, so
  // expectations pin where an alert stands and not its phrasing. The default n of -1 goes with
  // messages that carry no number.
  QString Alert(const char* id, const QString& label, int n = -1) {
    return FormAlertText(*Topic("Parags01"), QString::fromUtf8(id), label, n);
  }
  // True when node reads the text as a script.
  bool ScriptParses(const QString& js, QString* out) {
    const QString file = FSite->DirData() + "check.js";
    QDir().mkpath(FSite->DirData());
    EXPECT_TRUE(SaveTextFileUTF8(file, js, false));
    // With --check node only parses the file, so browser names such as alert or $ need not exist.
    // Exit code 0 means it parsed; out keeps the output for the failure message.
    return zvtest::RunTool("node", {"--check", file}, out) == 0;
  }
};

} // namespace

// Compares the whole function as one string, so an extra, missing or reordered check fails. Fields
// come in form order, and within a field the order is required, minimum, maximum, then type.
TEST_F(FormScriptsTest, InputChecksInOrder) {
  TXMLTag* bv = FormPara();
  const QString u = bv->GetAttr("uid");
  // Both limits are inclusive: 3 gives "length<3" and 10 gives "length>10", so 3 to 10 characters
  // pass.
  AddField(bv, {{"label", "Name"}, {"required", "1"}, {"validator.minlen", "3"}, {"validator.maxlen", "10"}});
  // No maxlen is written here, which is why 2000 turns up in the expected text.
  AddField(bv, {{"label", "Code"}, {"validator.type", "numeric"}});
  Form(bv);
  const QString js = FSite->FGP_DocCodeJs();
  const QString expected =
      "function validateForm_" + u + "(objForm){" +
      "if(isFieldVisible(\"#name\")&&objForm.name.value.length==0){alert(\"" + Alert("Form field required alert", "Name") +
      "\");objForm.name.focus();return false;}" +
      "if(isFieldVisible(\"#name\")&&objForm.name.value.length<3){alert(\"" + Alert("Form field minimum size alert", "Name", 3) +
      "\");objForm.name.focus();return false;}" +
      "if(isFieldVisible(\"#name\")&&objForm.name.value.length>10){alert(\"" +
      Alert("Form field maximum size alert", "Name", 10) + "\");objForm.name.focus();return false;}" +
      // The maximum check is there with the default length; an optional field is checked only when filled.
      "if(isFieldVisible(\"#code\")&&objForm.code.value.length>2000){alert(\"" +
      Alert("Form field maximum size alert", "Code", 2000) + "\");objForm.code.focus();return false;}" +
      "var re1=/^[0-9]*$/;if(isFieldVisible(\"#code\")&&objForm.code.value.length!=0)if(isFieldVisible(\"#code\")&&!re1.test("
      "objForm.code.value)){alert(\"" + Alert("Form field numeric alert", "Code") + "\" );objForm.code.focus();return false;}" +
      "return true;}";
  // The match is exact down to blanks: the numeric alert has one before its closing bracket, the
  // length alerts have none.
  EXPECT_EQ(js, expected);
}

TEST_F(FormScriptsTest, DatePickerOptions) {
  const struct {
    const char* validator;
    // The count includes the first day, so the span is one less: 7 gives 6 and 1 gives 0. With 0
    // or no value there is no maxSpan at all.
    const char* maxdays;
    // A relative bound holds signed years, then signed days: "+0+7" becomes add(7,"days") and
    // "-1+0" becomes subtract(1,"years"). A zero part produces no call.
    const char* mindate;
    const char* has;
    const char* hasNot;
  } cases[] = {
      {"daterangefr", "7", "", "maxSpan:{\"days\":6},", "minDate"},
      {"daterangefr", "1", "", "maxSpan:{\"days\":0},", "minDate"},
      {"daterangefr", "0", "", "daterangepicker({locale:{", "maxSpan"},
      {"daterangeus", "", "", "daterangepicker({locale:{", "maxSpan"},
      {"datefr", "", "+0+7", "singleDatePicker:true,minDate:moment().add(7,\"days\").format(\"L\"),locale:{", "maxSpan"},
      {"dateus", "", "-1+0", "minDate:moment().subtract(1,\"years\").format(\"L\"),", "maxDate"},
      // A fixed bound that is no date is left out.
      {"dateus", "", "soon\"", "singleDatePicker:true,locale:{", "minDate"},
  };
  for (const auto& c : cases) {
    Fresh("publish");
    TXMLTag* bv = FormPara();
    TXMLTag* f = AddField(bv, {{"label", "When"}, {"validator.type", c.validator}});
    // An empty cell leaves the child unwritten, so "" tests a missing setting while "0" tests a
    // stored zero.
    if (*c.maxdays) f->WriteString("daterange.maxdays", c.maxdays);
    if (*c.mindate) f->WriteString("daterange.mindate", c.mindate);
    Form(bv);
    EXPECT_TRUE(FSite->FGP_DocReadyJs().contains(QString::fromUtf8(c.has))) << c.validator << FSite->FGP_DocReadyJs().toStdString();
    EXPECT_FALSE(FSite->FGP_DocReadyJs().contains(QString::fromUtf8(c.hasNot))) << c.validator;
  }
}

TEST_F(FormScriptsTest, SwitchFunctionsAndSubfields) {
  TXMLTag* bv = FormPara();
  AddField(bv, {{"label", "Phone"}});
  // The same label would give the same name, so the page calls this field phone2. The uid is set
  // by hand so that the switches below can refer to it.
  AddField(bv, {{"label", "Phone"}})->SetAttr("uid", "p2");
  // "=1" shows the subfield while the switch is on, "=0" while it is off, hence on and !on in the
  // expected calls.
  AddField(bv, {{"type", "onoff"}, {"label", "First"}})->WriteString("subfields", "p2=1;");
  // No field has the uid "nothing"; its entry stays in the script with the bare selector "#".
  AddField(bv, {{"type", "onoff"}, {"label", "Second"}})->WriteString("subfields", "p2=0;nothing=1;");
  Form(bv);
  const QString js = FSite->FGP_DocCodeJs();
  // The later switch's functions stand first; the numbered field is named as the page has it.
  EXPECT_TRUE(js.startsWith("function switch_second(e,s){var on=$(e).is(\":checked\");showHideFormfields(\"#phone2\",!on,s);"
                            "showHideFormfields(\"#\",on,s);}function initSwitch_second(){switch_second(\"#second\",1);}"
                            "function switch_first(e,s){var on=$(e).is(\":checked\");showHideFormfields(\"#phone2\",on,s);}"
                            "function initSwitch_first(){switch_first(\"#first\",1);}function validateForm_"))
      << js.toStdString();
  // The start-up calls run in form order, the reverse of the definitions. That works because
  // function declarations are known before any call runs.
  EXPECT_TRUE(FSite->FGP_DocReadyJs().startsWith("initSwitch_first();initSwitch_second();")) << FSite->FGP_DocReadyJs().toStdString();
}

// Three boxes: a required one with the default text, a required one with its own message, and an
// optional one that gets neither an error element nor a check.
TEST_F(FormScriptsTest, ConsentBox) {
  TXMLTag* bv = FormPara();
  AddField(bv, {{"type", "confirm"}, {"label", "Agree"}, {"required", "1"}});
  // The message is escaped before its line break becomes <br>, so <b> shows as text, while the
  // placeholder is still replaced.
  AddField(bv, {{"type", "confirm"}, {"label", "Terms"}, {"required", "1"}, {"confirm_msg", "Read <b>%ZV-PRIVACY%</b>\r\nnow"}});
  AddField(bv, {{"type", "confirm"}, {"label", "Plain"}, {"confirm_msg", "Just so"}});
  const QString html = Form(bv);
  const QString def = FSite->_LC("Privacy policy agreement");
  EXPECT_TRUE(html.contains(
      "<input type=\"checkbox\" name=\"agree\" class=\"btn-onoff-checkbox\" id=\"agree\" style=\"display:none\">"
      "<label class=\"btn-onoff-label\" for=\"agree\"></label></div><label for=\"agree\" style=\"padding: 0 8px\">"))
      << html.toStdString();
  EXPECT_TRUE(html.contains("<span id=\"agree_err\" class=\"error\" style=\"cursor:text\">" +
                            Alert("Form field required alert", "Agree").trimmed() + "</span>"));
  EXPECT_TRUE(html.contains("&lt;b&gt;"));
  EXPECT_FALSE(html.contains("%ZV-PRIVACY%"));
  EXPECT_TRUE(html.contains("&lt;/b&gt;<br>now<br><span id=\"terms_err\"")) << html.toStdString();
  EXPECT_TRUE(html.contains("<label>Just so</label>"));
  // A default text holding the placeholder is changed on its way to the page and could not be
  // found verbatim, so it is compared only without one.
  if (!def.contains("%ZV-PRIVACY%")) {
    EXPECT_TRUE(html.contains(def));
  }
  // A consent box reports through its error element instead of an alert, and the element is hidden
  // again once the box is ticked.
  EXPECT_TRUE(FSite->FGP_DocCodeJs().contains("if(!objForm.agree.checked){$(\"#agree_err\").show();return false;}else{$(\"#agree_err\").hide()}"));
  EXPECT_FALSE(FSite->FGP_DocCodeJs().contains("objForm.plain"));
}

// What a form carries per protection setting and pass.
TEST_F(FormScriptsTest, ProtectionPerSettingAndPass) {
  const struct {
    const char* what;
    const char* pass;
    // The second flag is the form's own opt-out; the other three are site settings.
    bool captcha, nocaptcha, recaptcha, turnstile;
    // Whether the hidden isrv-nrc field is expected. It appears where the site uses reCAPTCHA or
    // Turnstile but this form shows no block; opting out of the site's own captcha does not bring
    // it.
    bool nrc;
    const char* block;  // text of the captcha block, "" for none
    bool rewired;
    // Searched for anywhere in the code, so it need not be the very end; "@" stands for the
    // paragraph's uid.
    const char* ending;
  } cases[] = {
      {"no protection", "publish", false, false, false, false, false, "", false, "return true;}"},
      {"own captcha", "publish", true, false, false, false, false, "<div id=\"capform-@\">CAPTCHA</div>", true,
       "return capchk(\"capform-@\");}function dosubmit(objForm){if(validateForm_@(objForm)){"
       "objForm.action=\"_iserv/form2mail/form2mail.php\";objForm.submit();}}"},
      {"own captcha in design", "design", true, false, false, false, false, "CAPTCHA</div>", true, "return capchk(\"capform-@\");}"},
      {"own captcha in preview", "preview", true, false, false, false, false, "CAPTCHA</div>", false,
       "if(!capchk(\"capform-@\")){return false;}alert(\""},
      {"reCAPTCHA", "publish", true, false, true, false, false, "<div class=\"g-recaptcha controls\" data-sitekey=\"pub&lt;k\">",
       false, "return true;}"},
      {"reCAPTCHA in preview", "preview", true, false, true, false, false, "g-recaptcha", false, "return true;}"},
      {"Turnstile, form without captcha", "publish", true, true, false, true, true, "", false, "return true;}"},
      {"reCAPTCHA off for the site's captcha", "publish", false, false, true, false, true, "", false, "return true;}"},
      {"own captcha, form without it", "publish", true, true, false, false, false, "", false, "return true;}"},
  };
  for (const auto& c : cases) {
    Fresh(c.pass);
    FSite->SetEnableCaptcha(c.captcha);
    FSite->SetUseReCaptcha(c.recaptcha);
    // The "<" shows that the key is escaped in the attribute, as "pub&lt;k".
    FSite->SetReCaptchaPubKey("pub<k");
    FSite->SetUseTurnstile(c.turnstile);
    TXMLTag* bv = FormPara();
    const QString u = bv->GetAttr("uid");
    bv->WriteString("form.labels.position", "aside");
    if (c.nocaptcha) bv->WriteString("form.submit.nocaptcha", "1");
    AddField(bv, {{"label", "Name"}});
    const QString html = Form(bv);
    const QString js = FSite->FGP_DocCodeJs();
    auto at = [&](const char* t) { return QString::fromUtf8(t).replace("@", u); };
    // Checked both ways: the field must be present with uid and code when nrc is set, and absent
    // otherwise.
    EXPECT_EQ(html.contains("name=\"isrv-nrc\" value=\"" + u + ":" + FSite->ServiceCheckCode(u) + "\""), c.nrc) << c.what;
    if (*c.block) {
      EXPECT_TRUE(html.contains(at(c.block))) << c.what << html.toStdString();
    }
    // Looks for each kind of block, so an empty cell means none of them was drawn, not merely that
    // one is missing.
    EXPECT_EQ(html.contains("CAPTCHA</div>") || html.contains("g-recaptcha") || html.contains("cf-turnstile") ||
                  html.contains("alert alert-info"),
              *c.block != 0)
        << c.what;
    // The ready script calls scapchk only for the site's own captcha, in preview and design as
    // well.
    EXPECT_EQ(FSite->FGP_DocReadyJs().contains("scapchk("), QString(c.block).contains("CAPTCHA")) << c.what;
    EXPECT_TRUE(js.contains(at(c.ending))) << c.what << js.toStdString();
    EXPECT_EQ(html.contains("<button type=\"button\""), c.rewired) << c.what;
    // A button of type "button" does not submit by itself. Its click runs dosubmit, which
    // validates, sets the address and submits, so the markup has an empty action and no onsubmit.
    if (c.rewired) {
      EXPECT_TRUE(html.contains("onClick=\"dosubmit(this.form)\">")) << c.what;
      EXPECT_FALSE(html.contains("onsubmit=")) << c.what;
      EXPECT_TRUE(html.contains("action=\"\"")) << c.what;
    }
    if (c.captcha && !c.recaptcha && !c.turnstile && !c.nocaptcha) {
      EXPECT_TRUE(html.contains("<div class=\"controls\"><div id=\"capform-" + u + "\">CAPTCHA</div></div></div>"))
          << c.what;
    }
  }
}

TEST_F(FormScriptsTest, TemplateExportAlert) {
  Fresh("publish");
  // Set after Fresh and cleared straight after rendering, so it covers this one form only.
  FSite->FGP_ExportTemplate = true;
  TXMLTag* bv = FormPara();
  AddField(bv, {{"label", "Name"}});
  Form(bv);
  FSite->FGP_ExportTemplate = false;
  // The code must end in "return false;", so even a correctly filled form is not sent from an
  // exported template.
  EXPECT_TRUE(FSite->FGP_DocCodeJs().endsWith(
      "alert(\"" +
      EscapeJSString(ZvTr("This Zarvo site template is a demo.") + " " +
                         ZvTr("No form can be sent while previewing a website template."),
                     QString()) +
      "\");return false;}"))
      << FSite->FGP_DocCodeJs().toStdString();
}

// Hostile labels, messages and patterns: every collected script still parses, the markup's
// attributes stay closed, and neither pages nor scripts hold the credential hash, while the
// protection code is the service key's HMAC of the uid.
TEST_F(FormScriptsTest, HostileTextsStayInsideTheirStrings) {
  zvtest::NeedPeer("node");
  zvtest::NeedPeer("php");
  // Login and password are set first so that there is a credential hash to search for below.
  FSite->SetISAdminLogin("admin");
  FSite->SetISAdminPassword("secret");
  // Holds both quotes, a backslash, a closing script tag, a comment opening, CRLF, a lone LF and
  // double brackets.
  const char* hostile = "a\"b'c\\d</script><!--e\r\nf\ng ((x\"y))";
  for (const char* pass : {"publish", "preview", "design"}) {
    Fresh(pass);
    FSite->SetEnableCaptcha(true);
    FSite->SetUseTurnstile(true);
    TXMLTag* bv = FormPara();
    // Together with Turnstile and the site captcha this is the combination that puts the isrv-nrc
    // field on the page, which the end of this test reads.
    bv->WriteString("form.submit.nocaptcha", "1");
    bv->WriteString("form.submit.subject", hostile);
    // The pattern has a bare slash, an already escaped one and a line break; unescaped, the bare
    // slash or the break would end a regular expression literal early.
    AddField(bv, {{"label", hostile}, {"required", "1"}, {"validator.type", "custom"}, {"append2subject", "1"},
                  {"validator.regexp", "^a/b\"c'\\/</script>\r\n$"}, {"validator.regexp_errmsg", hostile},
                  {"confirmed", "1"}});
    AddField(bv, {{"label", "Mail"}, {"validator.type", "email"}, {"usemailasexp", "1"}});
    AddField(bv, {{"label", "When"}, {"validator.type", "daterangefr"}, {"required", "1"}, {"daterange.mindate", "01/02/2030"},
                  {"daterange.maxdate", "x\"y"}, {"daterange.showweek", "1"}});
    AddField(bv, {{"type", "choicelist"}, {"label", hostile}, {"list", "A{CRLF}B"}, {"radiolist", "1"}, {"required", "1"}});
    AddField(bv, {{"type", "file"}, {"label", hostile}, {"required", "1"}, {"maxuploadfiles", "3"}});
    // The quoted subfield name contains the semicolon that otherwise separates entries.
    AddField(bv, {{"type", "onoff"}, {"label", ""}, {"onoff_msg", hostile}, {"required", "1"}, {"subfields", "\"a;b\"=1;"}});
    AddField(bv, {{"type", "confirm"}, {"label", hostile}, {"required", "1"}});
    // Quotes in an ordinary label: gone from the alert, with no backslash left to escape the
    // letter after them (before a "u" or an "x" the script would not parse).
    AddField(bv, {{"label", "Your \"username\" or \"xid\""}, {"required", "1"}});
    const QString html = Form(bv);
    EXPECT_TRUE(FSite->FGP_DocCodeJs().contains("alert(\"The field Your username or xid is required.\");"))
        << FSite->FGP_DocCodeJs().toStdString();
    QString out;
    // The ready code is a run of statements, so it is wrapped in a function and parsed together
    // with the function code.
    EXPECT_TRUE(ScriptParses(FSite->FGP_DocCodeJs() + "\nfunction ready(){" + FSite->FGP_DocReadyJs() + "}\n", &out))
        << pass << out.toStdString() << FSite->FGP_DocCodeJs().toStdString();
    // A browser ends a script element at this text even inside a string, which a parse by node
    // would not reveal.
    EXPECT_FALSE(FSite->FGP_DocCodeJs().contains("</script"));
    EXPECT_FALSE(FSite->FGP_DocReadyJs().contains("</script"));
    EXPECT_FALSE(html.contains(FSite->GetISAdminCredentialHash())) << pass;
    EXPECT_FALSE(FSite->FGP_DocCodeJs().contains(FSite->GetISAdminCredentialHash())) << pass;
    EXPECT_FALSE(html.contains(FSite->GetServiceKey())) << pass;

    // The page's protection code is what the service computes with the site's key.
    const QString nrc = TextBetween(html, "name=\"isrv-nrc\" value=\"", "\"");
    // Stops the test here, since the PHP check below needs a value of the form uid:code.
    ASSERT_FALSE(nrc.isEmpty()) << pass;
    const QString uid = nrc.section(':', 0, 0);
    EXPECT_EQ(uid, bv->GetAttr("uid"));
    QString php;
    // PHP recomputes the code on its own: argv[1] is the uid, argv[2] the service key and argv[3]
    // everything after the first colon. Exit code 0 only shows that PHP ran; the printed "ok" is
    // the verdict.
    EXPECT_EQ(zvtest::RunTool("php", {"-r", "echo hash_equals(hash_hmac('sha256', $argv[1], $argv[2]), $argv[3]) ? 'ok' : 'bad';",
                                      uid, FSite->GetServiceKey(), nrc.section(':', 1)},
                              &php),
              0);
    EXPECT_EQ(php.trimmed(), "ok") << pass;
  }
}

} // namespace test_uzvFormScripts
