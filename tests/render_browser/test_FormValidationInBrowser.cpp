// The checks of forms in the browser: each fixture form is published into a page with the
// page functions and the shipped date libraries, and a table of cases fills it, runs its
// validation function and reads what the visitor would see (the result, the alert, the
// focused field, the error line of the consent box).
#include "../render/forms/zvFormTestSupport.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVUtils.h"
#include "uzvFormScripts.h"
#include "uzvPageGen.h"
#include "zvBrowserSupport.h"

namespace test_FormValidationInBrowser {

using zvtest::FormTest;
using zvtest::WaitFor;
using zvtest::TConsolePage;

namespace {

// One case: a script that fills the form, then what validating it gives.
struct TCase {
  const char* what;
  const char* fill;
  bool result;
  QString alert;        // the exact alert, empty for none
  const char* focus;    // id of the focused element after a failure, "" for any
};

class FormValidationTest : public FormTest {
protected:
  void SetUp() override {
    FormTest::SetUp();
    SetFormParts(std::make_unique<TZvFormScriptParts>());
    EditPass("publish", false);
    FSite->FGP_DocCodeJs().clear();
    FSite->SetEnableCaptcha(false);
  }
  QString Alert(const char* id, const QString& label, int n = -1) {
    return FormAlertText(*Topic("Parags01"), QString::fromUtf8(id), label, n);
  }
  // Loads a page holding the form and its scripts.
  void Load(const QString& form) {
    const QString data = zvtest::DataDir() + "/templates/scripts/";
    auto src = [&](const QString& rel) -> QString {
      return "<script src=\"" + QUrl::fromLocalFile(data + rel).toString() + "\"></script>";
    };
    const QString page =
        "<!doctype html><html><head><meta charset=\"utf-8\">"
        "<script>window.__a=[];window.alert=function(m){window.__a.push(String(m));};</script>" +
        src("jquery/jquery.min.js") + src("jquery/datepicker/moment-with-locales.min.js") +
        src("jquery/datepicker/daterangepicker.min.js") + src("jquery/ui/validate.js") + "<script>" +
        GetIsFieldVisibleScript() + GetShowHideFormFieldsScript() + FSite->FGP_DocCodeJs() + "</script><script>$(function(){" +
        FSite->FGP_DocReadyJs() + "});</script></head><body>" + form + "</body></html>";
    const QString file = FSite->DirOutputPublish() + "validation.html";
    QDir().mkpath(FSite->DirOutputPublish());
    ASSERT_TRUE(SaveTextFileUTF8(file, page, false));
    FPage = new TConsolePage(&FView);
    FView.setPage(FPage);
    FView.resize(900, 800);
    FView.show();
    bool loaded = false;
    QObject::connect(&FView, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
    FView.load(QUrl::fromLocalFile(file));
    ASSERT_TRUE(WaitFor([&] { return loaded; }));
  }
  QString Eval(const QString& script) { return zvtest::RunScript(*FPage, script); }
  // Runs the cases one after the other on the loaded form (each starts from the previous
  // case's values).
  void Run(const QString& uid, const std::vector<TCase>& cases) {
    for (const TCase& c : cases) {
      const QString out = Eval(QStringLiteral("(function(){window.__a=[];var f=document.forms[0];") + QString::fromUtf8(c.fill) +
                               QStringLiteral(";var r=validateForm_") + uid +
                               QStringLiteral("(f);return JSON.stringify({r:r,a:window.__a.join('|'),"
                                              "f:document.activeElement?document.activeElement.id:''});})()"));
      const QJsonObject o = QJsonDocument::fromJson(out.toUtf8()).object();
      EXPECT_EQ(o["r"].toBool(), c.result) << c.what << " " << out.toStdString();
      EXPECT_EQ(o["a"].toString(), c.alert) << c.what;
      if (!c.result && *c.focus) {
        EXPECT_EQ(o["f"].toString(), QString::fromUtf8(c.focus)) << c.what;
      }
    }
    EXPECT_EQ(FPage->Errors, QStringList());
  }
  QWebEngineView FView;
  TConsolePage* FPage = nullptr;
};

} // namespace

TEST_F(FormValidationTest, LengthsAndValidators) {
  TXMLTag* bv = FormPara();
  AddField(bv, {{"label", "Name"}, {"required", "1"}, {"validator.minlen", "3"}, {"validator.maxlen", "10"}});
  AddField(bv, {{"label", "Code"}, {"validator.type", "numeric"}});
  AddField(bv, {{"label", "Letters"}, {"validator.type", "alphabetic"}});
  AddField(bv, {{"label", "Alnum"}, {"validator.type", "alphanumeric"}});
  AddField(bv, {{"label", "Amount"}, {"validator.type", "decimal"}});
  AddField(bv, {{"label", "Mail"}, {"validator.type", "email"}});
  AddField(bv, {{"label", "Site"}, {"validator.type", "url"}});
  AddField(bv, {{"label", "Hour"}, {"validator.type", "time"}});
  // A pattern with a slash, a quote and an apostrophe in its message.
  AddField(bv, {{"label", "Ref"}, {"validator.type", "custom"}, {"validator.regexp", "[A-Z]{2}/\\d+\"?"},
                {"validator.regexp_errmsg", "L'exemple: AB/12"}, {"validator.regexp_ignorecase", "1"}});
  // Without an error message the pattern is no check.
  AddField(bv, {{"label", "Free"}, {"validator.type", "custom"}, {"validator.regexp", "^x$"}});
  const QString form = Form(bv);
  Load(form);
  const QString custom = Alert("Form field presentation alert", "Ref") + " L'exemple: AB/12";
  Run(bv->GetAttr("uid"),
      {
          {"empty required", "", false, Alert("Form field required alert", "Name"), "name"},
          {"too short", "f.name.value='Al'", false, Alert("Form field minimum size alert", "Name", 3), "name"},
          {"too long", "f.name.value='Alexandrina Maria'", false, Alert("Form field maximum size alert", "Name", 10), "name"},
          {"optional fields empty", "f.name.value='Alice'", true, "", ""},
          {"numeric", "f.code.value='1.5'", false, Alert("Form field numeric alert", "Code"), "code"},
          {"alphabetic", "f.code.value='12';f.letters.value='ab1'", false, Alert("Form field alphabetic alert", "Letters"), "letters"},
          {"alphanumeric", "f.letters.value='ab';f.alnum.value='a b'", false, Alert("Form field alphanum alert", "Alnum"), "alnum"},
          {"decimal", "f.alnum.value='a1';f.amount.value='.5'", false, Alert("Form field decimal alert", "Amount"), "amount"},
          {"email", "f.amount.value='-1.5e3';f.mail.value='ann@example'", false, Alert("Form field email alert", "Mail"), "mail"},
          {"url", "f.mail.value='ann@example.com';f.site.value='example.com'", false, Alert("Form field url alert", "Site"), "site"},
          {"time", "f.site.value='https://example.com/a';f.hour.value='25:00'", false, Alert("Form field time alert", "Hour"), "hour"},
          {"custom", "f.hour.value='09:30';f.ref.value='AB-12'", false, custom, "ref"},
          {"custom ignores case, the unchecked pattern passes", "f.ref.value='ab/12\"';f.free.value='y'", true, "", ""},
      });
  // The markup carries the same patterns for the browser's own checks.
  EXPECT_TRUE(form.contains(" pattern=\"^[0-9]*$\"")) << form.toStdString();
  EXPECT_FALSE(form.contains("pattern=\"^x$")) << form.toStdString();
}

TEST_F(FormValidationTest, DatesWithTheirPickers) {
  FSite->SetUserDateFormat("yyyy-mm-dd");
  TXMLTag* bv = FormPara();
  AddField(bv, {{"label", "Arrival"}, {"validator.type", "dateus"}, {"required", "1"}, {"daterange.mindate", "+0+7"}});
  AddField(bv, {{"label", "Stay"}, {"validator.type", "daterangeus"}, {"daterange.maxdays", "7"}});
  const QString form = Form(bv);
  Load(form);
  // The pickers are set up, with the bounds and span asked.
  EXPECT_EQ(Eval("String(!!$('#arrival').data('daterangepicker'))"), "true");
  EXPECT_EQ(Eval("$('#arrival').data('daterangepicker').minDate.format('YYYY-MM-DD')"),
            QDate::currentDate().addDays(7).toString("yyyy-MM-dd"));
  EXPECT_EQ(Eval("String($('#stay').data('daterangepicker').maxSpan.days)"), "6");
  // Choosing in the picker writes the date in the picker's form.
  Eval("var p=$('#arrival').data('daterangepicker');p.setStartDate('03/17/2031');p.setEndDate('03/17/2031');"
       "$('#arrival').trigger('apply.daterangepicker',p);''");
  EXPECT_EQ(Eval("$('#arrival').val()"), "03/17/2031");
  Eval("$('#arrival').val('')");
  // The alert puts the expected form (the picker's "L" form of the page language) in place
  // of the sample form of the message, as the page's String.replace does.
  const auto shown = [&](const QString& label, QString expected) {
    QString s = Alert("Form field date format 1 alert", label);
    ReplaceFirst(expected, "YY", "YYYY");
    ReplaceFirst(s, "DD/MM/YYYY", expected);
    ReplaceFirst(s, "MM/DD/YYYY", expected);
    return s;
  };
  Run(bv->GetAttr("uid"),
      {
          {"required date", "", false, Alert("Form field required alert", "Arrival"), "arrival"},
          {"no date", "f.arrival.value='17/03/2031'", false, shown("Arrival", "MM/DD/YY"), "arrival"},
          {"reversed range", "f.arrival.value='03/17/2031';f.stay.value='03/20/2031 - 03/18/2031'", false,
           shown("Stay", "MM/DD/YY - MM/DD/YY"), "stay"},
          {"valid dates", "f.stay.value='03/18/2031 - 03/20/2031'", true, "", ""},
      });
  // Sent in the site's date format.
  EXPECT_EQ(Eval("document.forms[0].arrival.value"), "2031-03-17");
  EXPECT_EQ(Eval("document.forms[0].stay.value"), "2031-03-18 - 2031-03-20");
}

TEST_F(FormValidationTest, SwitchesHideTheirFields) {
  TXMLTag* bv = FormPara();
  AddField(bv, {{"label", "Phone"}});
  TXMLTag* phone2 = AddField(bv, {{"label", "Phone"}, {"required", "1"}});
  phone2->SetAttr("uid", "p2");
  TXMLTag* when = AddField(bv, {{"label", "When"}, {"validator.type", "datefr"}, {"required", "1"}});
  when->SetAttr("uid", "d1");
  TXMLTag* legend = AddField(bv, {{"type", "label"}, {"label", "Call"}});
  legend->SetAttr("uid", "l1");
  TXMLTag* sw = AddField(bv, {{"type", "onoff"}, {"label", "Call me"}, {"onoff_msg", "Call me"}});
  sw->WriteString("subfields", "p2=1;d1=1;l1=1;");
  Load(Form(bv));
  // Off: the numbered field, the date and the legend are hidden, the first Phone is not.
  // The switch hides them from the document-ready scripts, which may run after the load ends.
  const char* hidden =
      "String($('#phone2').is(':visible'))+String($('#when').is(':visible'))+String($('#legend_3').is(':visible'))";
  EXPECT_TRUE(WaitFor([&] { return Eval(hidden) == "falsefalsefalse"; })) << Eval(hidden).toStdString();
  EXPECT_EQ(Eval("String($('#phone').is(':visible'))"), "true");
  Run(bv->GetAttr("uid"), {{"hidden required fields and dates skipped", "", true, "", ""}});
  Eval("$('.btn-onoff-checkbox').click();''");
  EXPECT_TRUE(WaitFor([&] { return Eval("String($('#phone2').is(':visible'))") == "true"; }));
  Run(bv->GetAttr("uid"),
      {
          {"shown again", "", false, Alert("Form field required alert", "Phone"), "phone2"},
          {"date checked when shown", "f.phone2.value='1'", false, Alert("Form field required alert", "When"), "when"},
      });
}

TEST_F(FormValidationTest, FilesChoicesAndConsent) {
  TXMLTag* bv = FormPara();
  AddField(bv, {{"type", "file"}, {"label", "Doc"}, {"required", "1"}, {"maxuploadfiles", "3"}});
  AddField(bv, {{"type", "file"}, {"label", "Photo"}, {"maxuploadfiles", "2"}});
  AddField(bv, {{"type", "choicelist"}, {"label", "Agree"}, {"list", "Yes"}, {"radiolist", "1"}, {"required", "1"}});
  AddField(bv, {{"type", "choicelist"}, {"label", "Pick"}, {"list", "A{CRLF}B{CRLF}C"}, {"radiolist", "1"}, {"required", "1"}});
  AddField(bv, {{"type", "choicelist"}, {"label", "Tags"}, {"list", "X{CRLF}Y{CRLF}Z"}, {"required", "1"}});
  AddField(bv, {{"type", "popuplist"}, {"label", "Size"}, {"list", "{CRLF}S{CRLF}L"}, {"required", "1"}});
  AddField(bv, {{"type", "confirm"}, {"label", "Consent"}, {"required", "1"}, {"confirm_msg", "I agree"}});
  const QString form = Form(bv);
  Load(form);
  // Each file field's "+" adds a box to its own field, and each box shows its own file.
  Eval("$('[onclick=\"return addNewUploadField_photo(this);\"]').click();''");
  EXPECT_EQ(Eval("String($('#photo2').length)+String($('#doc2').length)"), "10");
  Eval("var dt=new DataTransfer();dt.items.add(new File(['x'],'C:\\\\docs\\\\cv.pdf'));"
       "document.getElementById('attachmentphoto_1').files=dt.files;$('#attachmentphoto_1').trigger('change');''");
  EXPECT_EQ(Eval("$('#photo1').val()+'|'+$('#doc1').val()"), "cv.pdf|");
  Run(bv->GetAttr("uid"),
      {
          {"required file", "", false, Alert("Form field required alert", "Doc #1"), "doc1"},
          {"single radio", "$('#doc1').val('a.pdf')", false, Alert("Form field required alert", "Agree"), ""},
          {"radio group", "f.agree.checked=true", false, Alert("Form field required alert", "Pick"), ""},
          {"check boxes", "f.pick[1].checked=true", false, Alert("Form field required alert", "Tags"), ""},
          {"drop-down list", "f.tags_3.checked=true;f.size.value=''", false, Alert("Form field required alert", "Size"), "size"},
          {"consent unticked", "f.size.value='s'", false, "", ""},
      });
  EXPECT_EQ(Eval("String($('#consent_err').is(':visible'))"), "true");
  Run(bv->GetAttr("uid"), {{"consent ticked", "f.consent.checked=true", true, "", ""}});
  EXPECT_EQ(Eval("String($('#consent_err').is(':visible'))"), "false");
}

TEST_F(FormValidationTest, PreviewFormsAreNotSent) {
  EditPass("preview", false);
  TXMLTag* bv = FormPara();
  AddField(bv, {{"label", "Name"}});
  Load(Form(bv));
  Run(bv->GetAttr("uid"),
      {{"preview alert", "", false,
        ZvTr("The form data can't be sent in local preview mode. In order to receive this form by email you need to "
             "publish your website first and use it online."),
        ""}});
}

} // namespace test_FormValidationInBrowser
