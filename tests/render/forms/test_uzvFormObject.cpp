// The form object: field names, the form tag per target and pass, the field markup of every
// type in both layouts, size classes, choice grids, file fields and the closing buttons.
#include "zvFormTestSupport.h"

#include "sDVCypher.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvParagraphObjects.h"

namespace test_uzvFormObject {

using zvtest::FormTest;

namespace {

// The golden file's text in tests/fixtures/render/forms; ZV_UPDATE_GOLDEN rewrites it.
QString FormGolden(const QString& name, const QString& actual) {
  const QString path = zvtest::Fixture(QStringLiteral("render/forms/") + name);
  // With the variable set, the new text is written first and then read back below, so the
  // comparison passes and the rewritten file has to be checked by hand. If the file can't be
  // opened for writing, the old text is compared as usual.
  if (qEnvironmentVariableIsSet("ZV_UPDATE_GOLDEN")) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(actual.toUtf8());
  }
  // The writing QFile above went out of scope at the end of its block, which closed it, so this
  // read sees the complete new text.
  QFile f(path);
  // The marker text makes a missing golden file fail the comparison with a clear message, where an
  // empty string could match empty markup.
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing golden file>");
}

// The opening tag of a form's markup.
QString FormTag(const QString& html) { return html.left(html.indexOf(u'>') + 1); }

// Renders forms through the base fixture and compares either whole texts or the parts a test is
// about. The two helpers prepare the larger inputs: WriteHosts stores the host templates that a
// form's target can name, and EveryTypeForm builds the form behind the golden files.
class FormObjectTest : public FormTest {
protected:
  // Replaces the whole hosts file, so it has to run before the form is rendered. The assertion
  // inside ends only this helper, not the calling test; the test is marked as failed but goes on.
  void WriteHosts(const QByteArray& text) {
    QDir().mkpath(DataDir());
    QFile hosts(DataDir() + "hosts14.ini");
    ASSERT_TRUE(hosts.open(QIODevice::WriteOnly));
    hosts.write(text);
  }
  // A form with one field of every type.
  TXMLTag* EveryTypeForm() {
    // The paragraph's uid appears in the markup, so a caller that compares with a golden file must
    // reset the counter first. Adding or moving a field here changes all four golden files.
    TXMLTag* bv = FormPara();
    bv->WriteString("form.hint.position", "afterlabel");
    AddField(bv, {{"type", "label"}, {"label", "About you"}, {"hint.text", "Tell us"}});
    AddField(bv, {{"label", "Name"}, {"required", "1"}, {"hint.text", "<b>full</b> name"}, {"width.mode", "large"}});
    AddField(bv, {{"label", "Password"}, {"password", "1"}, {"validator.maxlen", "20"}});
    AddField(bv, {{"label", "E-mail"}, {"validator.type", "email"}, {"confirmed", "1"}, {"required", "1"}});
    AddField(bv, {{"label", "Site"}, {"validator.type", "url"}});
    AddField(bv, {{"label", "Age"}, {"validator.type", "numeric"}, {"autocomplete", "0"}});
    AddField(bv, {{"label", "Weight"}, {"validator.type", "decimal"}});
    AddField(bv, {{"label", "Arrival"}, {"validator.type", "dateus"}, {"required", "1"}, {"width.mode", "auto"}});
    // The default value contains a closing textarea tag. Unless it is escaped, the browser ends
    // the text area there and the rest of the form's markup is read differently.
    AddField(bv, {{"label", "Comment"}, {"height", "4"}, {"defaultvalue", "Hello </textarea>"}});
    AddField(bv, {{"label", "Token"}, {"hidden", "1"}, {"defaultvalue", "a\"b"}});
    // Entries are separated by {CRLF}. The list holds an empty entry and one with a ((m)) mark,
    // and the default value repeats that entry in full, mark included.
    AddField(bv, {{"type", "popuplist"}, {"label", "Size"}, {"list", "Small{CRLF}Medium ((m)){CRLF}{CRLF}Large"}, {"defaultvalue", "Medium ((m))"}});
    AddField(bv, {{"type", "choicelist"}, {"label", "Colours"}, {"list", "Red{CRLF}Blue"}, {"listcolumns", "2"}});
    AddField(bv, {{"type", "choicelist"}, {"label", "Pick one"}, {"list", "Yes{CRLF}No"}, {"radiolist", "1"}, {"defaultvalue", "No"}});
    AddField(bv, {{"type", "file"}, {"label", "Attachment"}, {"acceptedfiles", ".jpg|.png"}, {"width.mode", "large"}});
    AddField(bv, {{"type", "range"}, {"label", "Level"}, {"min", "1"}, {"max", "100"}, {"defval", "50"}});
    AddField(bv, {{"type", "color"}, {"label", "Colour"}});
    AddField(bv, {{"type", "onoff"}, {"label", "News"}, {"onoff_msg", "Send me news"}, {"defaultvalue", "1"}, {"hint.text", "Monthly"}});
    AddField(bv, {{"type", "confirm"}, {"required", "1"}, {"confirm_msg", "I agree to the %ZV-PRIVACY%"}});
    // A type that is not known to the form, to pin what it renders in such a case.
    AddField(bv, {{"type", "mystery"}, {"label", "Unknown"}});
    return bv;
  }
};

} // namespace

// The rows are steps of one sequence and not independent cases: each registered name changes what
// later rows get, so moving a row changes the expected numbers.
TEST_F(FormObjectTest, FieldNamesAreUniqueWithinAForm) {
  struct Case {
    const char* label;
    bool reg;
    const char* name;
    const char* labelAfter;
  };
  // The first three labels give e_mail, e_mail2 and e_mail3, because capitals do not make a name
  // different. A ((mark)) supplies the name and is cut from the label, so "Other ((Mail))" follows
  // "mail" as mail2. A label with no usable character falls back to "field", and a leading digit
  // taken from a label gets an underscore.
  const Case cases[] = {
      {"E-mail", true, "e_mail", "E-mail"},
      {"E-mail", true, "e_mail2", "E-mail"},
      {"E-MAIL", true, "e_mail3", "E-MAIL"},
      {"E-mail", false, "e_mail", "E-mail"},  // not registered: no number
      {"Your e-mail ((mail))", true, "mail", "Your e-mail"},
      {"Other ((Mail))", true, "mail2", "Other"},
      {"2nd address", true, "_2ndaddress", "2nd address"},
      {"Code ((2fa))", true, "2fa", "Code"},  // a name mark keeps its leading digit
      {"?!", true, "field", "?!"},
      {"...", true, "field2", "..."},
      {"", true, "field3", ""},
      {"Price ((  ))", true, "price", "Price"},
      {"été-prix", true, "ete_prix", "été-prix"},
      {"Half ((open", true, "", "Half ((open"},
      // The file inputs' name: a field of that name would repeat their ids.
      {"Attachment", true, "attachment2", "Attachment"},
  };
  TZvFormFieldNames names;
  for (const Case& c : cases) {
    // MakeFieldName cuts the name mark out of the label it is given, so it needs a variable of its
    // own that can be checked afterwards.
    QString label = QString::fromUtf8(c.label);
    const QString name = names.MakeFieldName(label, c.reg);
    // An empty expected name means that the name is not checked. "Half ((open" uses this: only its
    // label, which must stay whole, is compared.
    if (*c.name) {
      EXPECT_EQ(name, c.name) << c.label;
    }
    EXPECT_EQ(label, QString::fromUtf8(c.labelAfter)) << c.label;
  }
}

TEST_F(FormObjectTest, AConfirmedFieldReservesTwoNames) {
  Pass("publish");
  TXMLTag* bv = FormPara();
  AddField(bv, {{"label", "E-mail"}, {"confirmed", "1"}, {"validator.type", "email"}});
  AddField(bv, {{"label", "E-mail"}});
  const QString html = Form(bv);
  EXPECT_TRUE(html.contains("<input type=\"email\" name=\"e_mail\" id=\"e_mail\"")) << html.toStdString();
  EXPECT_TRUE(html.contains("<input type=\"email\" name=\"f2mcfe_mail\" id=\"f2mcfe_mail\" autocomplete=\"off\"")) << html.toStdString();
  // The second field of this label gets the number 4 and not 2, so the number does not simply
  // count the fields with the same label. The repeat field has a prefixed name, f2mcfe_mail.
  EXPECT_TRUE(html.contains("name=\"e_mail4\" id=\"e_mail4\"")) << html.toStdString();
  EXPECT_FALSE(html.contains("name=\"e_mail2\"")) << html.toStdString();
}

TEST_F(FormObjectTest, FormTagPerTargetAndPass) {
  // A host template with placeholders. %FORM_ID% becomes "F" and the paragraph's uid, and the form
  // object adds its onsubmit behind the id, as the last row of the table shows.
  WriteHosts("[HostA]\r\nFORMSCRIPT=<form name=\"%FORM_ID%\" id=\"%FORM_ID%\" action=\"https://hosta.example/f.php\" method=\"post\">"
             "<input type=\"hidden\" name=\"recipient\" value=\"%EMAIL%\"><input type=\"hidden\" name=\"f2memail\" value=\"%EMAIL%\">"
             "<input type=\"hidden\" name=\"subject\" value=\"%SUBJECT%\">\r\n");
  const QString address = "owner@example.com";
  FSite->XMLData()->FindTag("site.host", true)->WriteString("remote_site", "www.example.com");
  const QString page = FSite->GetAbsoluteURL() + "/";
  // Ends the test here if the site has no absolute address, as the return page checks below
  // compare against it.
  ASSERT_TRUE(page.startsWith("http")) << page.toStdString();
  struct Case {
    const char* pass;
    const char* action;  // stored submit.action
    bool encrypt;
    const char* subject;
    const char* expected;  // the opening markup up to the first field
  };
  // The marks in the expected texts are filled in by the loop: F@ and _@ take the uid, ROT the
  // encoded address and PAGE the return page. The subject is treated per target: a line break is
  // dropped for mailto but becomes an escaped br for the service. Encryption changes the service's
  // field to f2memailc, while the host form keeps the plain address even with encryption on.
  const Case cases[] = {
      {"preview", "i-service", false, "Hi",
       "<form class=\" form-vertical\" method=\"post\" id=\"F@\" onsubmit=\"return validateForm_@(this);\" action=\"\">"},
      {"publish", "mailto", false, "",
       "<form class=\" form-vertical\" method=\"post\" onsubmit=\"return validateForm_@(this);\" "
       "action=\"mailto:owner@example.com\" ENCTYPE=\"text/plain\">"},
      {"publish", "mailto", false, "Hello \"you\"\r\nthere",
       "<form class=\" form-vertical\" method=\"post\" onsubmit=\"return validateForm_@(this);\" "
       "action=\"mailto:owner@example.com?subject=Hello \\&quot;you\\&quot;there\" ENCTYPE=\"text/plain\">"},
      {"publish", "custom", false, "",
       "<form class=\" form-vertical\" method=\"post\" onsubmit=\"return validateForm_@(this);\" "
       "action=\"https://x.example/post?a=1&amp;b=&quot;2\">"},
      {"publish", "i-service", false, "Order",
       "<form class=\" form-vertical\"  name=\"F@\" id=\"F@\" onsubmit=\"return validateForm_@(this);\" method=\"POST\" "
       "action=\"_iserv/form2mail/form2mail.php\" target=\"_top\" enctype=\"multipart/form-data\">"
       "<input type=\"hidden\" name=\"f2mlang\" value=\"en\"><input type=\"hidden\" name=\"f2msitelang\" value=\"en\">"
       "<input type=\"hidden\" name=\"f2memail\" value=\"owner@example.com\"><input type=\"hidden\" name=\"f2memail_exp\" value=\"\">"
       "<input type=\"hidden\" name=\"f2msubj\" data-id=\"Order\" value=\"Order\">"
       "<input type=\"hidden\" name=\"f2murl\" value=\"PAGE\">"},
      {"design", "i-service", true, "A\r\nB",
       "<form class=\" form-vertical\"  name=\"F@\" id=\"F@\" onsubmit=\"return validateForm_@(this);\" method=\"POST\" "
       "action=\"_iserv/form2mail/form2mail.php\" target=\"_top\" enctype=\"multipart/form-data\">"
       "<input type=\"hidden\" name=\"f2mlang\" value=\"en\"><input type=\"hidden\" name=\"f2msitelang\" value=\"en\">"
       "<input type=\"hidden\" name=\"f2memailc\" value=\"ROT\"><input type=\"hidden\" name=\"f2memailc_exp\" value=\"\">"
       "<input type=\"hidden\" name=\"f2msubj\" data-id=\"A&lt;br&gt;B\" value=\"A&lt;br&gt;B\">"
       "<input type=\"hidden\" name=\"f2murl\" value=\"PAGE\">"},
      // A host form keeps its own tag and the plain address, escaped.
      {"publish", "HostA", true, "Q\"",
       "<form name=\"F@\" id=\"F@\" onsubmit=\"return validateForm_@(this);\" action=\"https://hosta.example/f.php\" method=\"post\">"
       "<input type=\"hidden\" name=\"recipient\" value=\"owner@example.com\"><input type=\"hidden\" name=\"f2memail\" "
       "value=\"owner@example.com\"><input type=\"hidden\" name=\"subject\" value=\"Q\\&quot;\">"},
  };
  // The host's name has to match both the section in the hosts file and the action stored by the
  // last row, or the template is not the one used.
  FSite->XMLData()->FindTag("site.host", true)->WriteString("host_name", "HostA");
  for (const Case& c : cases) {
    Pass(c.pass);
    // With the service not forced for topics, the action stored in the form decides the target.
    FSite->SetUseISForm2mailForTopics(false);
    FSite->SetEncryptEmails(c.encrypt);
    TXMLTag* bv = FormPara();
    bv->WriteString("form.submit.action", c.action);
    bv->WriteString("form.submit.emailaddress", address);
    bv->WriteString("form.submit.subject", QString::fromUtf8(c.subject));
    // Written for every row, although only the "custom" row expects to see it. There the ampersand
    // and the quote must come out escaped in the action.
    bv->WriteString("form.submit.userscript.url", "https://x.example/post?a=1&b=\"2");
    const QString html = Form(bv);
    const QString uid = bv->GetAttr("uid");
    // The uid and the encoded address are known only at run time, so they are put into the
    // expected text here.
    QString expected = QString::fromUtf8(c.expected).replace("F@", "F" + uid).replace("_@", "_" + uid).replace("ROT", Rot13(address));
    const QString f2murl = TextBetween(html, "name=\"f2murl\" value=\"", "\"");
    // Only the start and the end of the return page are checked. Its actual value then goes into
    // the expected text, so that everything around it can still be compared exactly.
    if (expected.contains("PAGE")) {
      EXPECT_TRUE(f2murl.startsWith(page) && f2murl.endsWith("/paragraphs.html")) << f2murl.toStdString();
      expected.replace("PAGE", f2murl);
    }
    // Compares as many characters as the row gives, which is the opening markup. The fields and
    // buttons behind it belong to other tests.
    EXPECT_EQ(html.left(expected.size()), expected) << c.pass << " " << c.action;
    EXPECT_TRUE(html.endsWith("</form>"));
  }
}

TEST_F(FormObjectTest, AHostWithoutFormTemplatePostsToTheService) {
  // The section exists but has no FORMSCRIPT, so a form that names this host as its target must
  // fall back to the form service.
  WriteHosts("[HostA]\r\nFTP=ftp.hosta.example\r\n");
  FSite->XMLData()->FindTag("site.host", true)->WriteString("host_name", "HostA");
  FSite->SetUseISForm2mailForTopics(false);
  Pass("publish");
  TXMLTag* bv = FormPara();
  bv->WriteString("form.submit.action", "HostA");
  const QString html = Form(bv);
  EXPECT_TRUE(FormTag(html).contains("action=\"_iserv/form2mail/form2mail.php\"")) << html.toStdString();
  // Guards against a fallback that writes its form tag in addition to another one.
  EXPECT_EQ(html.count("<form"), 1);
}

TEST_F(FormObjectTest, ReturnPageOfTheForm) {
  Pass("preview");
  FSite->SetUseISForm2mailForTopics(true);
  TXMLTag* bv = FormPara();
  // Starts a new publish pass for each call, so the three addresses are taken from separate
  // renderings of the same paragraph.
  auto url = [&] {
    Pass("publish");
    return TextBetween(Form(bv), "name=\"f2murl\" value=\"", "\"");
  };
  const QString own = url();
  // Naming the form's own topic must give the same page as naming none. A page name such as
  // thanks.html is used as it is.
  bv->WriteString("form.submit.returnurl", "Parags01");
  EXPECT_EQ(url(), own);
  bv->WriteString("form.submit.returnurl", "thanks.html");
  EXPECT_TRUE(url().endsWith("/thanks.html")) << url().toStdString();
}

TEST_F(FormObjectTest, EveryFieldTypeInBothLayouts) {
  for (const char* layout : {"above", "aside"}) {
    for (const char* pass : {"publish", "design"}) {
      EditPass(pass, false);
      FSite->SetComplyToGDPR(true);
      // Restarts the numbering, so that the paragraph is U1 in all four rounds. The golden files
      // and the script expected below contain that uid.
      FCount = 0;
      TXMLTag* bv = EveryTypeForm();
      bv->WriteString("form.labels.position", layout);
      // The script text is collected on the site, so it is emptied to leave just the function of
      // the form rendered next.
      FSite->FGP_DocCodeJs().clear();
      const QString html = Form(bv);
      // Two layouts times two passes give four files, for example
      // form-every-type-above-publish.html.
      const QString name = QString("form-every-type-%1-%2.html").arg(layout, pass);
      EXPECT_EQ(html + "\n", FormGolden(name, html + "\n")) << name.toStdString();
      // Balanced markup: as many closing as opening divisions.
      EXPECT_EQ(html.count("<div"), html.count("</div>")) << name.toStdString();
      // A placeholder left in the page would be a text that nobody replaced. The consent field
      // holds %ZV-PRIVACY% for this check.
      EXPECT_FALSE(html.contains("%ZV-")) << name.toStdString();
      // No field of this form is appended to the subject, so the function has nothing to do but
      // return true.
      EXPECT_EQ(FSite->FGP_DocCodeJs(), "function validateForm_U1(objForm){return true;}");
    }
  }
}

TEST_F(FormObjectTest, InputDetails) {
  EditPass("publish", false);
  TXMLTag* bv = FormPara();
  // The two date fields differ in the stored autocomplete. Without it the required field is marked
  // autocomplete="off"; with "1" the attribute is left out. Both are read-only.
  AddField(bv, {{"label", "Start"}, {"validator.type", "dateus"}, {"required", "1"}});
  AddField(bv, {{"label", "End"}, {"validator.type", "dateus"}, {"required", "1"}, {"autocomplete", "1"}});
  // The day does not exist in any year, so it can't be turned into a date and must be shown as
  // typed.
  AddField(bv, {{"label", "Bad day"}, {"validator.type", "datefr"}, {"defaultvalue", "31/02/2026"}});
  AddField(bv, {{"label", "Good day"}, {"validator.type", "dateus"}, {"defaultvalue", "12/24/2026"}});
  AddField(bv, {{"label", "Secret"}, {"hidden", "1"}, {"defaultvalue", "say \"hi\""}});
  AddField(bv, {{"label", "Notes"}, {"spellcheck", "1"}});
  const QString html = Form(bv);
  EXPECT_TRUE(html.contains("name=\"start\" id=\"start\" value=\"\" maxlength=\"2000\" class=\"input-xxlarge\" required "
                            "data-required=\"1\" autocomplete=\"off\" readonly>"))
      << html.toStdString();
  EXPECT_TRUE(html.contains("data-required=\"1\" readonly>")) << html.toStdString();
  EXPECT_FALSE(html.contains("id=\"end\" value=\"\" maxlength=\"2000\" class=\"input-xxlarge\" required data-required=\"1\" "
                             "autocomplete"));
  // A default date that names no real day is shown as stored; a real one in the page's format.
  EXPECT_TRUE(html.contains("id=\"badday\" value=\"31/02/2026\"")) << html.toStdString();
  EXPECT_TRUE(html.contains("id=\"goodday\" value=\"12/24/2026\"")) << html.toStdString();
  // Double quotes in a hidden value become two apostrophes each, so they can't end the attribute.
  EXPECT_TRUE(html.contains("<input type=\"hidden\" name=\"secret\" id=\"secret\" value=\"say &apos;&apos;hi&apos;&apos;\">"))
      << html.toStdString();
  // The hidden field shows no label.
  EXPECT_TRUE(html.contains("<label for=\"secret\"></label>")) << html.toStdString();
  EXPECT_TRUE(html.contains("spellcheck=\"true\">")) << html.toStdString();
  // The same paragraph is rendered again in another pass: spell checking must disappear although
  // the field still asks for it.
  EditPass("design", false);
  EXPECT_FALSE(Form(bv).contains("spellcheck")) << "no spell check on design pages";
}

TEST_F(FormObjectTest, CentredFormsTakeTheWidestSize) {
  EditPass("publish", false);
  struct Case {
    int layout;
    std::initializer_list<const char*> modes;
    const char* expected;  // the form's class attribute
  };
  // The class follows the widest field: xlarge and small give form-hxlarge. A custom width has no
  // named size, so such a form gets form-hmini, just like one without fields. Placement 2 gets no
  // size class although the form is marked as centred.
  const Case cases[] = {
      {0, {"xlarge", "small"}, "class=\" form-hxlarge form-vertical\""},
      {5, {"custom", "custom"}, "class=\" form-hmini form-vertical\""},
      {5, {}, "class=\" form-hmini form-vertical\""},
      {5, {"normal", "xxlarge", "large"}, "class=\" form-hxxlarge form-vertical\""},
      {2, {"xlarge"}, "class=\" form-vertical\""},
  };
  for (const Case& c : cases) {
    TXMLTag* bv = FormPara();
    bv->WriteInteger("design.layout", c.layout);
    bv->WriteBool("form.centered", true);
    bool list = false;
    for (const char* mode : c.modes) {
      // The assignment inside the condition is intended. It flips the flag for each field, so text
      // fields and popup lists take turns, beginning with a text field, and both kinds are known
      // to count for the width.
      if ((list = !list)) AddField(bv, {{"label", "Text"}, {"width.mode", mode}, {"width.value", "80"}});
      else AddField(bv, {{"type", "popuplist"}, {"label", "List"}, {"list", "a{CRLF}b"}, {"width.mode", mode}});
    }
    const QString html = Form(bv);
    EXPECT_TRUE(FormTag(html).contains(c.expected)) << FormTag(html).toStdString();
  }
  EXPECT_EQ(FieldSizeRank("auto"), 2);
  EXPECT_EQ(FieldSizeRank("xxlarge"), 6);
  // An unknown mode ranks 0, the same as "mini", so it can't make a form wider.
  EXPECT_EQ(FieldSizeRank("bogus"), 0);
  EXPECT_EQ(FieldSizeRank("mini"), 0);
}

TEST_F(FormObjectTest, ChoiceGrids) {
  EditPass("publish", false);
  struct Case {
    const char* list;
    const char* columns;
    int rows;
    const char* cell;
  };
  // The rows needed are the entries divided by the columns, rounded up: five entries in two
  // columns make 3 rows. A row is 12 units wide, so two columns give span6 and four give span3.
  // Three entries in four columns still use span3, in a single row.
  const Case cases[] = {
      {"A{CRLF}B{CRLF}C{CRLF}D{CRLF}E", "2", 3, "span6"},
      {"A{CRLF}B{CRLF}C", "4", 1, "span3"},
      {"A{CRLF}B{CRLF}C", "0", 3, "span12"},  // outside 1 to 4: one column
      {"A{CRLF}B{CRLF}C", "9", 3, "span12"},
      {"", "2", 0, ""},
  };
  for (const Case& c : cases) {
    TXMLTag* bv = FormPara();
    AddField(bv, {{"type", "choicelist"}, {"label", "Pick"}, {"list", c.list}, {"listcolumns", c.columns}});
    const QString html = Form(bv);
    // Every row of the grid carries the field's name as its id, so counting this text counts the
    // rows.
    EXPECT_EQ(html.count("<div class=\"zvpara-row row-fluid\" id=\"pick\""), c.rows) << c.list << " " << c.columns;
    EXPECT_EQ(html.count("<div"), html.count("</div>")) << c.list;
    if (*c.cell) {
      EXPECT_TRUE(html.contains(QString("<div class=\"") + c.cell)) << html.toStdString();
    }
    // An empty list still shows its label, with an empty division in place of the grid.
    if (c.rows == 0) { EXPECT_TRUE(html.contains("<label for=\"pick\">Pick</label><div></div></div>")) << html.toStdString(); }
  }
  // Five check boxes in two columns: named pick_1 to pick_5, the last row holding one cell.
  TXMLTag* bv = FormPara();
  AddField(bv, {{"type", "choicelist"}, {"label", "Pick"}, {"list", cases[0].list}, {"listcolumns", "2"}});
  const QString html = Form(bv);
  // The values are the entries in small letters: for k = 1 the character is 'a', which belongs to
  // the entry "A" and the name pick_1.
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(html.contains(QString("name=\"pick_%1\" value=\"%2\"").arg(k).arg(QChar('a' + k - 1)))) << k;
  EXPECT_TRUE(html.contains("<div class=\"zvpara-row row-fluid\" id=\"pick\"><div class=\"span6\" style=\"margin-bottom:10px\">"
                            "<label class=\"checkbox\"><input type=\"checkbox\" name=\"pick_5\" value=\"e\">E</label></div></div>"))
      << html.toStdString();
}

TEST_F(FormObjectTest, FileFields) {
  EditPass("publish", false);
  FSite->SetUseISFormFilesByEmail(true);
  TXMLTag* bv = FormPara();
  bv->WriteString("form.labels.position", "aside");
  // The size limit is stored in kilobytes and sent in bytes: 500 times 1024 is 512000. The quotes
  // around .doc must be gone from the list that the page sends.
  AddField(bv, {{"type", "file"}, {"label", "Files"}, {"maxuploadfiles", "3"}, {"width.mode", "large"},
                {"validator.maxlen", "500"}, {"acceptedfiles", ".pdf|\".doc"}});
  QString html = Form(bv);
  EXPECT_TRUE(html.contains("<div class=\"controls input-large\"><input type=\"hidden\" name=\"MAX_FILE_SIZE\" value=\"512000\">"
                            "<input type=\"hidden\" name=\"f2muploadmode\" value=\"1\">"
                            "<input type=\"hidden\" name=\"f2mauthext\" value=\".pdf|.doc\">"
                            "<input type=\"hidden\" name=\"f2muploadmax\" value=\"3\">"
                            "<input type=\"file\" name=\"attachment[]\" id=\"attachment1\" style=\"display:none\">"
                            "<div class=\"input-append input-large\"><input type=\"text\" id=\"files1\" name=\"files\" "
                            "class=\"input-large max-filebtn-width\" readonly>"))
      << html.toStdString();
  // Three files are allowed, but only one input is written. The button checked next carries the
  // limit and the last number used, for adding more on the page.
  EXPECT_EQ(html.count("type=\"file\""), 1);
  EXPECT_TRUE(html.contains("<a class=\"btn\" data-max=\"3\" data-last=\"1\" id=\"addNewUploadField\"")) << html.toStdString();

  // With file uploads off, the field's place is taken by a text that says so, and no file input
  // may be left in the form.
  FSite->SetUseISFormFiles(false);
  html = Form(bv);
  EXPECT_FALSE(html.contains("attachment"));
  EXPECT_TRUE(html.contains(">" + FSite->_LC("Item unavailable") + "</div></div>")) << html.toStdString();
  // If this text were empty, the check above would look for little more than closing tags and
  // prove nothing.
  EXPECT_FALSE(FSite->_LC("Item unavailable").isEmpty());
}

TEST_F(FormObjectTest, ButtonsScriptsAndEmptyForms) {
  EditPass("publish", false);
  // A paragraph without a form must stay untouched: no markup, no scripts, and no form tag created
  // just by rendering it.
  TXMLTag* none = NewPara();
  EXPECT_EQ(Form(none), "");
  EXPECT_EQ(FSite->FGP_DocCodeJs(), "");
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "");
  EXPECT_FALSE(none->FindTag("form"));

  TXMLTag* bv = FormPara();
  QString html = Form(bv);
  EXPECT_TRUE(html.endsWith("<div class=\"form-actions\"><button type=\"submit\" class=\"btn btn-primary\" id=\"Fsb" +
                            bv->GetAttr("uid") + "\" >Send</button></div></form>"))
      << html.toStdString();
  EXPECT_TRUE(bv->FindTag("form.formfields"));
  // Even a form without fields needs this function, because its onsubmit calls it by the
  // paragraph's uid.
  EXPECT_EQ(FSite->FGP_DocCodeJs(), "function validateForm_" + bv->GetAttr("uid") + "(objForm){return true;}");

  // Reset button, stored captions, a right-to-left page.
  bv->WriteBool("form.showresetbutton", true);
  bv->WriteString("form.submitbtntitle", "Go");
  html = Form(bv);
  // The margin keeps the two buttons apart, so it appears only together with the reset button. On
  // a right-to-left page it moves to the left side.
  EXPECT_TRUE(html.contains("style=\"margin-right:1em\" >Go</button><button type=\"reset\" class=\"btn\">Reset</button></div></form>"))
      << html.toStdString();
  FSite->FML_IsRTL = true;
  EXPECT_TRUE(Form(bv).contains("style=\"margin-left:1em\" >Go")) << html.toStdString();
  FSite->FML_IsRTL = false;

  // A field appended to the subject.
  AddField(bv, {{"label", "Topic"}, {"append2subject", "1"}});
  FSite->FGP_DocCodeJs().clear();
  Form(bv);
  // The subject is built from data-id, which keeps the original text, and not from the current
  // value. Sending the form twice therefore does not add the topic twice.
  EXPECT_TRUE(FSite->FGP_DocCodeJs().endsWith(
      "objForm.f2msubj.value=objForm.f2msubj.getAttribute(\"data-id\") + \" \" + objForm.topic.value;return true;}"))
      << FSite->FGP_DocCodeJs().toStdString();
}

TEST_F(FormObjectTest, MandatoryMarkerAndHints) {
  EditPass("publish", false);
  TXMLTag* bv = FormPara();
  bv->WriteBool("form.mandatory_marker", true);
  bv->WriteString("form.hint.position", "afterfield");
  AddField(bv, {{"label", "Name"}, {"required", "1"}, {"hint.text", "First and last"}});
  AddField(bv, {{"label", "Nick"}, {"hint.text", "Optional"}});
  QString html = Form(bv);
  EXPECT_TRUE(html.contains("<label class=\"required\" for=\"name\">Name<span style=\"vertical-align:top;color:rgb(238,95,91)\" "
                            "title=\"The field is required.\">*</span></label>"))
      << html.toStdString();
  EXPECT_TRUE(html.contains("<span class=\"hint-after\">Optional</span></div></div>")) << html.toStdString();
  // An unknown position hides the hints instead of falling back to one of the known places.
  bv->WriteString("form.hint.position", "nowhere");
  EXPECT_FALSE(Form(bv).contains("hint-")) << "hints hidden";
}

TEST_F(FormObjectTest, TheDispatchShowsTheForm) {
  EditPass("publish", false);
  // The renderers must be registered before the dispatch is used; the other tests call the form
  // directly and do not need this.
  RegisterParagraphObjectRenderers();
  TXMLTag* bv = FormPara();
  AddField(bv, {{"label", "Name"}});
  const QString html = BrickObj2Html(*Topic("Parags01"), bv, false);
  EXPECT_TRUE(html.startsWith("<div class=\"pobj obj-before\"><form ")) << html.toStdString();
}

} // namespace test_uzvFormObject
