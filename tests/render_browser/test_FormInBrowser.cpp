// A published form-to-mail form in the browser: the page loads without script errors, and
// sending it posts the service's hidden fields, the fields under their names (check boxes as
// N_1...) and the attached file as attachment[] to the service address, here a PHP stub on
// php -S that records what arrives. A form without the challenge posts the pass its page view
// got for the form's published protection value.
#include "../render/forms/zvFormTestSupport.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "uzvFormScripts.h"
#include "zvBrowserSupport.h"

namespace test_FormInBrowser {

using zvtest::FormTest;
using zvtest::WaitFor;
using zvtest::TConsolePage;

namespace {

// PHP groups the files of a field named attachment[] into parallel lists, so the name at index i
// belongs to the size at the same index. The record goes beside the script itself, where the test
// looks for received.json, and the short answer becomes the page the browser loads after sending.
const char* const kStub = R"(<?php
$r = ['post' => $_POST, 'files' => []];
if (isset($_FILES['attachment']))
  foreach ($_FILES['attachment']['name'] as $i => $n)
    $r['files'][] = ['name' => $n, 'size' => $_FILES['attachment']['size'][$i]];
file_put_contents(__DIR__ . '/received.json', json_encode($r));
echo 'received';
)";

class FormBrowserTest : public FormTest {
protected:
  void TearDown() override {
    FWeb.Stop();
    FormTest::TearDown();
  }
  QString Eval(QWebEngineView& view, const QString& script) { return zvtest::RunScript(*view.page(), script); }
  zvtest::TPhpServer FWeb;
};

} // namespace

TEST_F(FormBrowserTest, AFormToMailPostsItsFieldsAndFiles) {
  EditPass("publish", false);
  FSite->SetUseISFormFilesByEmail(true);
  // With this on, the test expects the recipient in changed form under f2memailc and no f2memail
  // field at all.
  FSite->SetEncryptEmails(true);
  // The posted f2murl must name this host, although the page itself is served from 127.0.0.1.
  FSite->XMLData()->FindTag("site.host", true)->WriteString("remote_site", "www.example.com");
  TXMLTag* bv = FormPara();
  bv->WriteString("form.labels.position", "aside");
  bv->WriteString("form.submit.emailaddress", "owner@example.com");
  bv->WriteString("form.submit.subject", "Contact \"web\"");
  // The word in double brackets becomes the field's name, so this one is posted as name. Without
  // brackets the name is made from the label, as E-mail gives e_mail.
  AddField(bv, {{"label", "Your name ((name))"}, {"required", "1"}});
  AddField(bv, {{"label", "E-mail"}, {"validator.type", "email"}});
  AddField(bv, {{"label", "Message"}, {"height", "4"}});
  // {CRLF} separates the choices. Each box has a numbered name of its own, so Red, Green and Blue
  // are colours_1 to colours_3, and a ticked box posts its choice in lower case, such as red for
  // colours_1.
  AddField(bv, {{"type", "choicelist"}, {"label", "Colours"}, {"list", "Red{CRLF}Green{CRLF}Blue"}, {"listcolumns", "2"}});
  // A radio list shares one name among its choices. The test leaves it alone, so the default Phone
  // is posted as phone under reply.
  AddField(bv, {{"type", "choicelist"}, {"label", "Reply"}, {"list", "Mail{CRLF}Phone"}, {"radiolist", "1"}, {"defaultvalue", "Phone"}});
  // The chosen entry is posted by its bracketed value, so size arrives as xl and not as the text
  // Large.
  AddField(bv, {{"type", "popuplist"}, {"label", "Size"}, {"list", "Small{CRLF}Large ((xl))"}, {"defaultvalue", "Large ((xl))"}});
  AddField(bv, {{"type", "file"}, {"label", "Document"}, {"maxuploadfiles", "2"}, {"acceptedfiles", ".txt|.pdf"}});
  AddField(bv, {{"type", "range"}, {"label", "Level"}, {"defval", "4"}});
  AddField(bv, {{"type", "color"}, {"label", "Colour"}});
  AddField(bv, {{"type", "onoff"}, {"label", "News"}, {"onoff_msg", "Send me news"}, {"defaultvalue", "1"}});
  // A double quote reaches the page as two single quotes while the ampersand stays, so this
  // default is read back and posted as a''b & c.
  AddField(bv, {{"label", "Ref"}, {"hidden", "1"}, {"defaultvalue", "a\"b & c"}});
  AddField(bv, {{"type", "confirm"}, {"confirm_msg", "I agree"}});
  const QString form = Form(bv);
  ASSERT_TRUE(form.contains("_iserv/form2mail/form2mail.php")) << form.toStdString();

  const QString root = FSite->DirOutputPublish();
  QDir().mkpath(root + "_iserv/form2mail");
  QDir().mkpath(root + "_scripts");
  ASSERT_TRUE(QFile::copy(zvtest::DataDir() + "/templates/scripts/jquery/jquery.min.js", root + "_scripts/jquery.min.js"));
  ASSERT_TRUE(SaveTextFileUTF8(root + "_iserv/form2mail/form2mail.php", QString::fromUtf8(kStub), false));
  // The script buffers are read only now, after Form has built the form, so that the code it adds
  // to them is in the page.
  const QString page = "<!doctype html><html><head><meta charset=\"utf-8\"><script src=\"_scripts/jquery.min.js\"></script>"
                       "<script>" + FSite->FGP_DocCodeJs() + "</script>"
                       "<script>$(document).ready(function(){" + FSite->FGP_DocReadyJs() + "});</script>"
                       "</head><body>" + form + "</body></html>";
  ASSERT_TRUE(SaveTextFileUTF8(root + "contact.html", page, false));

  ASSERT_TRUE(FWeb.Start(root));
  const int port = FWeb.Port();

  QWebEngineView view;
  auto* web = new TConsolePage(&view);
  view.setPage(web);
  view.resize(900, 700);
  view.show();
  bool loaded = false;
  QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
  view.load(QUrl(QString("http://127.0.0.1:%1/contact.html").arg(port)));
  ASSERT_TRUE(WaitFor([&] { return loaded; }));
  EXPECT_EQ(Eval(view, "typeof validateForm_" + bv->GetAttr("uid")), "function");
  // What the visitor sees of the stored values.
  EXPECT_EQ(Eval(view, "document.getElementById('ref').value"), "a''b & c");
  // The expected text is Contact \"web\" with the backslashes as part of the hidden field's value,
  // and the post below carries them too.
  EXPECT_EQ(Eval(view, "document.querySelector('[name=f2msubj]').value"), "Contact \\\"web\\\"");

  // Reset before the click, so that the later wait is for the stub's answer and not satisfied by
  // the first load.
  loaded = false;
  // A script cannot set a path on a file input, but it may assign a file list, which DataTransfer
  // provides. That assignment fires no change event, so the event is triggered by hand. Clicking
  // the button, unlike calling the form's submit method, lets submit handlers run. The empty
  // string at the end gives Eval a plain result.
  Eval(view, "var f=document.forms[0];"
             "var e=f.elements;e['name'].value='Ann';e['e_mail'].value='ann@example.com';e['message'].value='Hello\\nthere';"
             "e['colours_1'].checked=true;e['colours_3'].checked=true;"
             "var dt=new DataTransfer();dt.items.add(new File(['hello file'],'note.txt',{type:'text/plain'}));"
             "document.getElementById('attachment1').files=dt.files;"
             "$('#attachment1').trigger('change');"
             "document.getElementById('Fsb" + bv->GetAttr("uid") + "').click();''");
  const QString received = root + "_iserv/form2mail/received.json";
  ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(received); })) << web->Errors.join('\n').toStdString();
  // The file can exist before its content is complete. The stub answers after writing it, so once
  // the answer has loaded the record can be read.
  ASSERT_TRUE(WaitFor([&] { return loaded; }));
  EXPECT_EQ(web->Errors, QStringList());

  QFile file(received);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject r = QJsonDocument::fromJson(file.readAll()).object();
  const QJsonObject post = r["post"].toObject();
  // Fields the test does not fill in arrive with their defaults, such as 4 for level and on for
  // news. Form submission turns the line feed typed into the message into a carriage return and
  // line feed.
  const struct {
    const char* name;
    const char* value;
  } expected[] = {
      {"f2mlang", "en"}, {"f2msitelang", "en"}, {"f2memailc", "bjare@rknzcyr.pbz"}, {"f2memailc_exp", ""},
      {"f2msubj", "Contact \\\"web\\\""}, {"MAX_FILE_SIZE", "204800"}, {"f2muploadmode", "1"},
      {"f2mauthext", ".txt|.pdf"}, {"f2muploadmax", "2"}, {"name", "Ann"}, {"e_mail", "ann@example.com"},
      {"message", "Hello\r\nthere"}, {"colours_1", "red"}, {"colours_3", "blue"}, {"reply", "phone"}, {"size", "xl"},
      {"level", "4"}, {"colour", "#ff0000"}, {"news", "on"}, {"ref", "a''b & c"},
  };
  for (const auto& e : expected) EXPECT_EQ(post[e.name].toString(), QString::fromUtf8(e.value)) << e.name;
  // A browser does not send an unticked check box, so Green has no entry at all, not an empty one.
  EXPECT_FALSE(post.contains("colours_2"));
  EXPECT_TRUE(post["f2murl"].toString().startsWith("http://www.example.com/")) << post["f2murl"].toString().toStdString();
  EXPECT_FALSE(post.contains("f2memail"));
  const QJsonArray files = r["files"].toArray();
  ASSERT_EQ(files.size(), 1);
  EXPECT_EQ(files[0].toObject()["name"].toString(), "note.txt");
  // The attached text, hello file, is 10 bytes long, so the size shows that the content arrived
  // whole.
  EXPECT_EQ(files[0].toObject()["size"].toInt(), 10);
}

// A form without the challenge on a Turnstile site: shown, the page trades its published
// protection value for a pass of this view, which the form then posts.
TEST_F(FormBrowserTest, AFormWithoutTheChallengePostsThePassOfItsView) {
  // The protection field comes with the form's scripts, which the program installs at start
  // (the built-in parts have none).
  SetFormParts(std::make_unique<TZvFormScriptParts>());
  EditPass("publish", false);
  FSite->SetEnableCaptcha(true);
  FSite->SetUseTurnstile(true);
  FSite->XMLData()->FindTag("site.host", true)->WriteString("remote_site", "www.example.com");
  TXMLTag* bv = FormPara();
  bv->WriteString("form.submit.emailaddress", "owner@example.com");
  bv->WriteString("form.submit.nocaptcha", "1");
  AddField(bv, {{"label", "Your name ((name))"}});
  const QString form = Form(bv);
  // Taken from the generated markup before any script has run, so this is the value the page later
  // trades for its pass.
  const QString published = TextBetween(form, "name=\"isrv-nrc\" value=\"", "\"");
  ASSERT_FALSE(published.isEmpty()) << form.toStdString();

  const QString root = FSite->DirOutputPublish();
  QDir().mkpath(root + "_iserv/form2mail");
  // The service's stand-in: a GET with the published value answers a pass, a POST is recorded.
  const QString stub = QStringLiteral(R"(<?php
if ($_SERVER['REQUEST_METHOD'] === 'GET') {
  header('Content-Type: application/json');
  echo json_encode(['ok' => true, 'nrc' => 'pass-of:' . (isset($_GET['nrc']) ? $_GET['nrc'] : '')]);
  exit;
}
file_put_contents(__DIR__ . '/received.json', json_encode($_POST));
echo 'received';
)");
  ASSERT_TRUE(SaveTextFileUTF8(root + "_iserv/form2mail/form2mail.php", stub, false));
  // This page includes neither jQuery nor the ready code, so trading the value has to work with
  // the form's own code alone.
  ASSERT_TRUE(SaveTextFileUTF8(root + "contact.html",
                               "<!doctype html><html><head><meta charset=\"utf-8\"><script>" + FSite->FGP_DocCodeJs() +
                                   "</script></head><body>" + form + "</body></html>",
                               false));
  ASSERT_TRUE(FWeb.Start(root, PhpServerOptions()));
  const int port = FWeb.Port();

  QWebEngineView view;
  auto* web = new TConsolePage(&view);
  view.setPage(web);
  view.show();
  bool loaded = false;
  QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
  view.load(QUrl(QString("http://127.0.0.1:%1/contact.html").arg(port)));
  ASSERT_TRUE(WaitFor([&] { return loaded; }));
  // The pass comes from a separate request that may end after the page has loaded, so the field is
  // polled until its value has been replaced.
  ASSERT_TRUE(WaitFor([&] { return Eval(view, "document.forms[0].elements['isrv-nrc'].value").startsWith("pass-of:"); }))
      << web->Errors.join('\n').toStdString();
  // The stub puts the value it was asked with behind pass-of:, so an exact match shows that the
  // page sent the published one.
  EXPECT_EQ(Eval(view, "document.forms[0].elements['isrv-nrc'].value"), "pass-of:" + published);
  loaded = false;
  Eval(view, "var f=document.forms[0];f.elements['name'].value='Ann';document.getElementById('Fsb" + bv->GetAttr("uid") + "').click();''");
  const QString received = root + "_iserv/form2mail/received.json";
  ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(received); })) << web->Errors.join('\n').toStdString();
  // The stub answers once the file is written through.
  ASSERT_TRUE(WaitFor([&] { return loaded; }));
  QFile file(received);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The post must carry the pass and not the value that stood in the markup.
  EXPECT_EQ(QJsonDocument::fromJson(file.readAll()).object()["isrv-nrc"].toString(), "pass-of:" + published);
}

} // namespace test_FormInBrowser
