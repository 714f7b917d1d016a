// The page editor's requests in the topics frame: which requests are taken, the dialogs they
// queue with their data and pending flags, the scripts that insert the results (always as
// script literals) and release the editor, the paste of the clipboard, the title alignment
// and the pages the follow-link request may show.
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include "uzvAppMsg.h"
#include "sDVIniFile.h"
#include "sDVXML.h"
#include "uzvSiteFields.h"
#include "uzvFolders.h"
#include "uzvPageCommandDispatcher.h"
#include "uzvPreviewBridge.h"
#include "zvModalDriver.h"
#include "zvPageCommandsFixture.h"
#include "uzvTopicsPageCommands.h"

namespace test_EditorRequests {

using zvtest::PageCommandsTest;

namespace {

// Sent as soon as a dialog request is taken, so the page keeps its editor until the dialog has
// answered. The site field and paste requests hold the editor without moving the focus, which is
// why their tests spell out the shorter script.
const QString kHold = "CAN_DESTROY_CKE = false;focusManager.focus();";
const QString kFocus = "focusManager.focus();";
// Undoes the hold. A cancelled dialog has to send it too, or the page would be left with
// CAN_DESTROY_CKE at false.
const QString kRelease = "CAN_DESTROY_CKE = true;";

// Splits a dialog request into its two halves: dispatching the message stores the data and hands a
// step to OnPostStep, which here only lands in FPosted, and RunPosted then runs it. Between the
// halves a test can look at the hold script and the pending flag, or send a second request.
class EditorRequests : public PageCommandsTest {
protected:
  TZvMainFrameTopics& EditorFrame() {
    TZvMainFrameTopics& f = Frame();
    f.PageCommands().OnPostStep() = [this](void (TZvTopicsPageCommands::*step)()) {
      FPosted.push_back(step);
    };
    // Records the local path instead of loading the page, so the follow-link cases can compare the
    // exact file that would be shown.
    f.Seams().LoadPreview = [this](const QUrl& url) {
      FRec << "load:" + url.toLocalFile();
    };
    return f;
  }
  // Runs the steps posted so far, as the event loop would.
  void RunPosted() {
    // The list is emptied before the steps run, so a step that posts another one adds to a fresh
    // FPosted and does not disturb this loop; the new step waits for the next RunPosted.
    auto steps = std::move(FPosted);
    FPosted.clear();
    for (auto step : steps) (FFrame->PageCommands().*step)();
  }
  // A null string leaves its format off the clipboard altogether, which is how the paste cases
  // tell "no plain text offered" from an offered text.
  void Clip(const QString& html, const QString& text) {
    auto* md = new QMimeData;
    if (!html.isNull()) md->setHtml(html);
    if (!text.isNull()) md->setText(text);
    // The clipboard takes ownership of the mime data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(md);
  }
  // Builds the expected script with PreviewJSString and adds no quotes of its own. An equal result
  // shows that a value went through that function; what the function does to quotes and tags needs
  // a check of its own, as the link test has.
  QString InsertOf(const QString& html) { return "activeEditor.insertHtml(" + PreviewJSString(html) + ");"; }

  std::vector<void (TZvTopicsPageCommands::*)()> FPosted;
};

// Unknown requests and requests in another letter case do nothing; a known one stores its
// data and posts its dialog.
TEST_F(EditorRequests, OnlyKnownRequestsRun) {
  TZvMainFrameTopics& f = EditorFrame();
  Current("home");
  for (const char* text : {"ckeditorcmd:unknown=1", "CKEDITORCMD:dlgabbr=x", "ckeditorcmd:"}) {
    // Dispatch is called directly here because its return value tells whether the request was
    // taken.
    EXPECT_FALSE(f.Commands().Dispatch(ParseAppMsg(text))) << text;
    EXPECT_TRUE(FScripts.isEmpty()) << text;
    EXPECT_TRUE(FPosted.empty()) << text;
  }
  EXPECT_FALSE(f.PageCommands().Requests().Waiting(TZvEditorRequest::EditAbbr));
  EXPECT_TRUE(f.Commands().Dispatch(ParseAppMsg("ckeditorcmd:dlgabbr=x")));
  EXPECT_TRUE(f.PageCommands().Requests().Waiting(TZvEditorRequest::EditAbbr));
  EXPECT_EQ(f.PageCommands().Requests().Data(TZvEditorRequest::EditAbbr), "x");
  EXPECT_EQ(FPosted.size(), 1u);
  // The dialog belongs to the posted step, so at this point the request has left nothing in the
  // record.
  EXPECT_TRUE(FRec.isEmpty());
}

TEST_F(EditorRequests, AbbreviationIsInsertedAsLiteralAndReleasesEditor) {
  TZvMainFrameTopics& f = EditorFrame();
  Current("home");
  QStringList data;
  QString answer;
  bool ok = true;
  // The handler reads answer and ok by reference, so the test can change the outcome between runs
  // without installing it again.
  f.PageCommands().EditAbbrDialog() = [&](const QString& d, QString& html) {
    data << d;
    html = answer;
    return ok;
  };
  // Two requests before the main thread runs: one dialog, with the later data.
  Run("ckeditorcmd:dlgabbr=<ZVLK-ABBR>a</ZVLK-ABBR>");
  EXPECT_EQ(FScripts, QStringList{kHold});
  Run("ckeditorcmd:dlgabbr=<ZVLK-ABBR>b</ZVLK-ABBR>");
  // Mixes single and double quotes, entities, an accent and a closing script tag, the characters
  // that could end a script literal early or be altered on the way.
  answer = "<abbr title='l&#39;été &quot;x&quot;'>b\"</script></abbr>";
  FScripts.clear();
  RunPosted();
  // A single entry proves that the dialog opened once however many steps were posted: the second
  // request replaced the stored data, and running a step uses up the pending request.
  EXPECT_EQ(data, QStringList{"<ZVLK-ABBR>b</ZVLK-ABBR>"});
  EXPECT_EQ(FScripts, (QStringList{kFocus, kRelease + InsertOf(answer)}));
  EXPECT_FALSE(f.PageCommands().Requests().Waiting(TZvEditorRequest::EditAbbr));
  EXPECT_TRUE(f.PageCommands().Requests().Data(TZvEditorRequest::EditAbbr).isEmpty());

  // The handler still fills html with the old answer, so the bare release expected below shows
  // that a false return discards the result.
  ok = false;
  Run("ckeditorcmd:dlgabbr=x");
  FScripts.clear();
  RunPosted();
  EXPECT_EQ(FScripts, (QStringList{kFocus, kRelease}));
}

TEST_F(EditorRequests, LinkResultIsInsertedAsGiven) {
  TZvMainFrameTopics& f = EditorFrame();
  Current("home");
  const QString link = "<a href=\"x.html\">a \"quote\" </script><script>alert(1)</script></a>";
  QString seen;
  // Joins the request's data and the topic's uid in one string, so a single comparison proves that
  // the dialog got both; a null topic would leave nothing after the bar.
  EditorDialogs().EditLink = [&](QWidget*, TZvTopic* topic, const QString& d, QString& html) {
    seen = d + "|" + (topic ? topic->GetTopicUID() : QString());
    html = link;
    return true;
  };
  Run("ckeditorcmd:dlglink=<ZVLK-URL>x</ZVLK-URL>");
  EXPECT_TRUE(f.PageCommands().Requests().Waiting(TZvEditorRequest::EditLink));
  FScripts.clear();
  RunPosted();
  EXPECT_EQ(seen, "<ZVLK-URL>x</ZVLK-URL>|home");
  // A link sends the release twice, once in front of the insertion and once as a script of its
  // own, unlike the abbreviation, which ends with the insertion.
  EXPECT_EQ(FScripts, (QStringList{kFocus, kRelease + InsertOf(link), kRelease}));
  // The literal holds no raw quote or closing script tag.
  EXPECT_FALSE(InsertOf(link).contains("</script>"));

  // Without a link editor the request is cancelled and the editor released.
  EditorDialogs().EditLink = nullptr;
  Run("ckeditorcmd:dlglink=y");
  FScripts.clear();
  RunPosted();
  EXPECT_EQ(FScripts, (QStringList{kFocus, kRelease}));
  // A step without its pending request does nothing.
  FScripts.clear();
  // Called directly, as a leftover step would be. The request above is already used up, so not
  // even the focus script may run.
  f.PageCommands().WMPreviewEditLink();
  EXPECT_TRUE(FScripts.isEmpty());
}

TEST_F(EditorRequests, IconChoices) {
  TZvMainFrameTopics& f = EditorFrame();
  Current("home");
  TZvIconChoice choice;
  bool ok = true;
  // The choice is copied out even when ok is false. The last case relies on this: it offers a
  // valid icon, and only the return value stops the insertion.
  EditorDialogs().BrowseIcon = [&](QWidget*, const QString&, TZvIconChoice& c) {
    c = choice;
    return ok;
  };
  // Choosing neither icon nor symbol means taking the present icon away. The test on
  // currentElement keeps the script from calling remove() when the page has no current element.
  const QString remove = "if(currentElement!=0){currentElement.remove();activeEditor.insertHtml(\"\");}";
  struct Case {
    // The strings are, in order, icon, symbol, size, extra class and colour. A symbol without size
    // or colour goes in bare, while "2em" and "red" wrap it in a styled span. An empty extra class
    // leaves the trailing blank in 'icon-star '.
    TZvIconChoice choice;
    bool ok;
    // A cancelled dialog and a picture file that does not exist give the same result: release and
    // focus in one script, in that order, with no separate focus script before it.
    QStringList scripts;
  } cases[] = {
      {{"", "★", "", "", "", false}, true, {kFocus, kRelease + InsertOf("★")}},
      {{"", "★", "2em", "", "red", false},
       true,
       {kFocus, kRelease + InsertOf("<span style='font-size:2em;color:red;'>★</span>&#8203;")}},
      {{"", "", "", "", "", false}, true, {kFocus, kRelease + remove}},
      {{"fa fa-home", "", "", "pull-left", "", false},
       true,
       {kFocus, kRelease + InsertOf("<i class='fa fa-home pull-left'>&#8203;</i>&#8203;")}},
      {{"icon-star", "", "", "", "#f00", false},
       true,
       {kFocus, kRelease + InsertOf("<i class='icon-star ' style='color:#f00'>&#8203;</i>&#8203;")}},
      {{"/no/such/picture.png", "", "", "", "", false}, true, {kRelease + kFocus}},
      {{"fa fa-home", "", "", "", "", false}, false, {kRelease + kFocus}},
  };
  for (const Case& c : cases) {
    choice = c.choice;
    ok = c.ok;
    // The request names fa-star, which appears in none of the expected scripts: what is inserted
    // comes from the dialog's choice.
    Run("ckeditorcmd:inserticon=fa fa-star");
    // Holds from the second case on because Run starts with an empty FScripts; the scripts of the
    // case before would otherwise still be listed.
    EXPECT_EQ(FScripts, QStringList{kHold});
    FScripts.clear();
    RunPosted();
    EXPECT_EQ(FScripts, c.scripts) << c.choice.Icon.toStdString() << c.choice.Symbol.toStdString();
  }
  EXPECT_FALSE(f.PageCommands().Requests().Waiting(TZvEditorRequest::InsertIcon));
}

// The site field request: a reference met in the text changes only when its field gets a new
// name; "<new>" (nothing at the caret) and a word between percent signs (a word selected) put
// the chosen field's reference in. Whatever was chosen, the page learns the fields' texts.
TEST_F(EditorRequests, SiteFieldRequests) {
  TZvMainFrameTopics& f = EditorFrame();
  Current("home");
  // The quotes in the value must arrive escaped in the zvFields literal below.
  FSite->FSiteFieldTexts->SetSiteFieldValue("phone", "+33 \"1\"");
  // The typeof test lets the script do nothing on a page that does not define zvShowFields.
  const QString values =
      "if(typeof zvShowFields===\"function\"){zvFields={\"phone\":\"+33 \\\"1\\\"\"};"
      "zvShowFields(document.body);}";
  QString answer;
  QStringList asked;
  // Returns the chosen field's name; an empty string stands for no choice and leads to the release
  // alone.
  EditorDialogs().SiteField = [&](QWidget*, const QString& field) {
    asked << field;
    return answer;
  };
  const struct {
    const char* request;
    const char* answer;
    // What the dialog is given: "%word%" arrives without its percent signs, while "<new>" is
    // passed on unchanged.
    const char* asked;
    // With "phone" answered by "phone" the reference in the text is already right, so only the
    // values are sent. With "%word%" answered by "word" the names match as well, yet the reference
    // is inserted, because the selection was a plain word.
    QStringList scripts;
  } cases[] = {
      {"phone", "", "phone", {kRelease}},
      {"phone", "phone", "phone", {values, kRelease}},
      {"phone", "mobile", "phone", {values, kFocus, InsertOf("%mobile%"), kRelease}},
      {"<new>", "Phone", "<new>", {values, kFocus, InsertOf("%Phone%"), kRelease}},
      {"<new>", "", "<new>", {kRelease}},
      {"%word%", "word", "word", {values, kFocus, InsertOf("%word%"), kRelease}},
      {"%word%", "", "word", {kRelease}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.request) + " " + c.answer);
    asked.clear();
    answer = c.answer;
    Run(QStringLiteral("ckeditorcmd:dblclicktext=") + c.request);
    EXPECT_EQ(FScripts, QStringList{"CAN_DESTROY_CKE = false;"});
    FScripts.clear();
    RunPosted();
    EXPECT_EQ(asked, QStringList{c.asked});
    EXPECT_EQ(FScripts, c.scripts);
    EXPECT_TRUE(f.PageCommands().Requests().Data(TZvEditorRequest::SiteField).isEmpty());
  }
}

TEST_F(EditorRequests, PasteKeepsTextIntactAndShiftTakesPlainText) {
  EditorFrame();
  Current("home");
  // Holds both kinds of line end: "\r\n" and the lone "\n" each become one {ZVCRLF} mark, while
  // the quote and the backslash stay as they are until PreviewJSString makes the literal.
  const QString plain = "a\"b\\c\r\nd\ne";
  const QString expected = "a\"b\\c{ZVCRLF}d{ZVCRLF}e";
  const QString insert = "activeEditor.insertHtml(processClipboardText(%1));CAN_DESTROY_CKE = true;";
  struct Case {
    QString html;
    QString text;
    // Shift drops the HTML even when there is no plain text to use instead, so the case with HTML
    // alone runs no script, not even the hold.
    Qt::KeyboardModifiers mods;
    QString inserted; // null: nothing runs
  } cases[] = {
      {QString(), plain, Qt::NoModifier, expected},
      {"<b>x</b>", plain, Qt::NoModifier, "<b>x</b>"},
      {"<b>x</b>", plain, Qt::ShiftModifier, expected},
      {"<b>x</b>", QString(), Qt::ShiftModifier, QString()},
      {QString(), QString(), Qt::NoModifier, QString()},
  };
  for (const Case& c : cases) {
    Clip(c.html, c.text);
    HeadlessAppServices().SetModifiers(c.mods);
    Run("ckeditorcmd:pastetext=");
    if (c.inserted.isNull())
      EXPECT_TRUE(FScripts.isEmpty()) << c.html.toStdString();
    else
      EXPECT_EQ(FScripts, (QStringList{"CAN_DESTROY_CKE = false;", insert.arg(PreviewJSString(c.inserted))}))
          << c.html.toStdString();
  }
  // Pasting needs no dialog, so hold and insertion both run while the message is handled and no
  // step is posted.
  EXPECT_TRUE(FPosted.empty());
}

TEST_F(EditorRequests, TitleAlignment) {
  TZvMainFrameTopics& f = EditorFrame();
  Current("home");
  TZvTopic* home = Topic("home");
  TXMLTag* brick = FirstBrick("home");
  const QString uid = brick->GetAttr("uid");
  ASSERT_FALSE(uid.isEmpty());

  // A change has to mark both the topic and the site; either mark alone does not count.
  const auto modified = [&] { return home->XMLData()->ReadString("general.modified_tag") == "-1" && FSite->GetModified(); };
  // Clears both marks before a check, since those left by an earlier request would make modified()
  // true by themselves.
  const auto unmodified = [&] {
    home->XMLData()->WriteString("general.modified_tag", "0");
    FSite->SetModified(false);
  };
  unmodified();
  // The uid is accepted with the "-title" suffix, as here, and without it, as in the next request.
  Run("ckeditorcmd:aligntitle=parag,right," + uid + "-title");
  EXPECT_EQ(brick->ReadString("titlealign"), "right");
  EXPECT_EQ(f.ContextBrick(), brick);
  EXPECT_TRUE(modified());

  Run("ckeditorcmd:aligntitle=parag,center," + uid);
  EXPECT_EQ(brick->ReadString("titlealign"), "center");

  unmodified();
  // An unknown uid and an unknown first word must both leave the alignment at "center" and mark
  // nothing as modified; afterwards no context brick is left from the earlier requests.
  Run("ckeditorcmd:aligntitle=parag,left,nosuchuid");
  Run("ckeditorcmd:aligntitle=other,left," + uid);
  EXPECT_EQ(brick->ReadString("titlealign"), "center");
  EXPECT_EQ(f.ContextBrick(), nullptr);
  EXPECT_FALSE(modified());

  // Without a uid the request is about the topic's own title, stored under general.titlealign. The
  // marks are still clear from the check above, so modified() can only come from this request.
  Run("ckeditorcmd:aligntitle=title,left");
  EXPECT_EQ(home->XMLData()->ReadString("general.titlealign"), "left");
  EXPECT_TRUE(modified());
  EXPECT_TRUE(FScripts.isEmpty());
}

TEST_F(EditorRequests, FollowLinkShowsOnlyPagesOfTheSite) {
  EditorFrame();
  Current("home");
  // Cleaned so that the expected paths compare equal as text to the normalised path that is
  // loaded.
  const QString out = QDir::cleanPath(FSite->DirOutput());
  struct Case {
    QString address;
    // An empty list means that the address was refused without loading or opening anything: a path
    // climbing out of the output folder, an absolute path, a file address or a script.
    QStringList rec;
  } cases[] = {
      {"TOPIC_UID_art", {"load:" + out + "/TOPIC_UID_art"}},
      {"sub/page.html", {"load:" + out + "/sub/page.html"}},
      {"../../etc/passwd", {}},
      {"/etc/passwd", {}},
      {"file:///etc/passwd", {}},
      {"javascript:alert(1)", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Run("ckeditorcmd:followlink=" + c.address), c.rec) << c.address.toStdString();

  // A web address goes to the web browser after the question.
  HeadlessAppServices().QueueConfirm(true);
  EXPECT_EQ(Run("ckeditorcmd:followlink=https://example.org/x"), QStringList{"open:https://example.org/x"});
}

// The clipboard debug option logs the formats offered and their sizes, never the content,
// and writes no dump of the clipboard.
TEST_F(EditorRequests, ClipboardDebugLogsNoContent) {
  EditorFrame();
  Current("home");
  SettingsIni().WriteInteger("General", "DebugClip", 1);
  Clip("<b>secret-html</b>", "secret-text");
  for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
    // Only lines logged after this count are looked at, so the second pass cannot succeed on what
    // the first one logged.
    const qsizetype before = HeadlessAppServices().LogLines().size();
    HeadlessAppServices().SetModifiers(mods);
    Run("ckeditorcmd:pastetext=");
    const QString log = HeadlessAppServices().LogLines().mid(before).join("\n");
    EXPECT_TRUE(log.contains("text/html=")) << log.toStdString();
    // "secret-text" has 11 characters, so the logged number is the size of the plain text.
    EXPECT_TRUE(log.contains("text/plain=11")) << log.toStdString();
    EXPECT_FALSE(log.contains("secret")) << log.toStdString();
    // The hold and the insertion still run: logging must not replace the paste.
    EXPECT_EQ(FScripts.size(), 2);
  }
  EXPECT_FALSE(QFileInfo::exists(DataDir() + "clipboard.log"));
  SettingsIni().WriteInteger("General", "DebugClip", 0);
}

// A page alert is shown after the page got its answer, as a warning; an empty one shows nothing.
TEST_F(EditorRequests, PageAlertShowsAWarning) {
  TZvMainFrameTopics& f = EditorFrame();
  Current("home");
  for (const QString& text : {QString("Not available"), QString()}) {
    SCOPED_TRACE(text.toStdString());
    QString title;
    // For an empty text the time-out is the expected way out of the wait, so it is short; a real
    // alert gets ten seconds to appear.
    zvtest::ModalDriver driver({[&](QWidget* w) {
      title = w->windowTitle();
      static_cast<QDialog*>(w)->accept();
    }}, text.isEmpty() ? 500 : 10000);
    // The alert does not go through FPosted: the test calls no RunPosted, and the box appears once
    // WaitFor lets the event loop run.
    f.PageCommands().PreviewAlert(text);
    // Queued: nothing is shown while the page waits for its answer.
    EXPECT_EQ(driver.StepsRun(), 0u);
    EXPECT_EQ(f.PageCommands().Requests().Data(TZvEditorRequest::Alert), text);
    zvtest::WaitFor([&] { return driver.StepsRun() > 0 || driver.TimedOut(); });
    EXPECT_EQ(driver.StepsRun(), text.isEmpty() ? 0u : 1u);
    EXPECT_EQ(title, text.isEmpty() ? QString() : QString("Warning"));
    EXPECT_TRUE(f.PageCommands().Requests().Data(TZvEditorRequest::Alert).isEmpty());
  }
}

} // namespace

} // namespace test_EditorRequests
