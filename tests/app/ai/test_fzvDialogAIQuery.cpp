/*
 * Covers the AI query dialog from its plain text rules to whole runs against a loopback service.
 * The rule tests feed tables of input to free functions, and the merge test adds a site whose
 * light markup turns an answer into HTML. The dialog tests choose a scenario, open a dialog with
 * its query typed, press OK and wait for the request to end, then compare the outcome, the
 * messages shown and the bodies the service logged. ExecuteAIQuery blocks while its dialog is
 * open, so the tests that call it prepare a ModalDriver beforehand to act on the window.
 */
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "fzvDialogAIQuery.h"
#include "uzvAIQuery.h"
#include "zvStalledWait.h"
#include "zvAIQueryFixture.h"
#include "zvModalDriver.h"

namespace test_fzvDialogAIQuery {

namespace {

// ---- the rules without a window ----

TEST(AIQueryDialogRules, QueryLongEnoughWithABlank) {
  // Length and a blank are both required. Nine characters are too few even with blanks, and
  // "Summarise" with "this_text" is long enough but has none. Line breaks are removed, not turned
  // into blanks: "Make it", a break and "shorter" count as "Make itshorter", 14 characters with
  // one blank.
  const struct {
    const char* query;
    bool tooShort;
  } cases[] = {
      {"Make it shorter", false},
      {"Summarise", true},                 // no blank
      {"Summarise the text", false},
      {"Make it a", true},                 // 9 characters
      {"  Make it  ", true},                // trimmed, 7 characters
      {"Summarise\r\nthis_text", true},    // the line break is no blank
      {"Summarise\nthis_text", true},
      {"Make it\nshorter", false},         // "Make itshorter" still has a blank
  };
  for (const auto& c : cases) EXPECT_EQ(IsQueryTooShort(QString::fromUtf8(c.query)), c.tooShort) << c.query;
}

// Accented letters become plain lower-case ones even when lower is false, while P and PNG then
// keep their case. Blanks and characters such as the slash or colon become an underscore, one for
// a whole run of them, but the exclamation mark simply disappears. A name can therefore end up
// empty, which callers have to handle.
TEST(AIQueryDialogRules, SafeFileNames) {
  const struct {
    const char* text;
    bool lower;
    const char* name;
  } cases[] = {
      {"Été à Paris!.PNG", true, "ete_a_paris.png"},
      {"Été à Paris!.PNG", false, "ete_a_Paris.PNG"},
      {"Œuvre Æ ñ ÿ Ç", true, "oeuvre_ae_n_y_c"},
      {"a  / b:c*?\"<>|\\d", false, "a_b_c_d"},
      {"x-1_2.jpg", false, "x-1_2.jpg"},
      {"!!!", true, ""},
      {"日本", true, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MakeSafeFileName(QString::fromUtf8(c.text), c.lower), QString::fromUtf8(c.name)) << c.text;
}

// Counts as markup only when the opening bracket is followed directly by a letter or a slash and a
// closing bracket comes later. That keeps comparisons such as "a < b and c > d" in the class of
// plain text.
TEST(AIQueryDialogRules, MarkupTest) {
  const struct {
    const char* text;
    bool markup;
  } cases[] = {
      {"<p>a</p>", true}, {"a</b> text", true}, {"x <br> y", true}, {"a < b and c > d", false},
      {"1 <2> 3", false}, {"ends with <", false}, {"<b without end", false}, {"plain", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ContainsHtmlMarkup(QString::fromUtf8(c.text)), c.markup) << c.text;
}

// Listed tags survive in lower case without their attributes; an unlisted one such as div goes but
// leaves its text, while script, style and object take their content with them. A link keeps its
// href only for schemes like https and mailto, and upper case, a leading blank, a character entity
// or a tab does not get a javascript address through. The raw strings use a ~ delimiter because
// some inputs contain a closing bracket followed by a quote, which would end a plain one.
TEST(AIQueryDialogRules, MarkupPassesTheAllowList) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {R"~(<p onclick="x">a</p><script>)~", "<p>a</p>"},
      {R"~(<P CLASS=x>a<BR/>b</P>)~", "<p>a<br>b</p>"},
      {R"~(<SCRIPT type="t">alert(1)</script >after)~", "after"},
      {R"~(<style>p{}</style><iframe src="x"></iframe><object>o</object>ok)~", "ok"},
      {R"~(<div><b>t</b><span style="x">s</span></div>)~", "<b>t</b>s"},
      {R"~(<h2 id="a">T</h2><h5>u</h5><h1>v</h1>)~", "<h2>T</h2>uv"},
      {R"~(<a href="https://e.org/?a=1&amp;b=2" target="_blank" onmouseover="x">l</a>)~",
       R"~(<a href="https://e.org/?a=1&amp;b=2">l</a>)~"},
      {R"~(<a href='mailto:a@b.org'>m</a>)~", R"~(<a href="mailto:a@b.org">m</a>)~"},
      {R"~(<a href="javascript:alert(1)">x</a>)~", "<a>x</a>"},
      {R"~(<a href=" JaVa&#115;cript:alert(1)">x</a>)~", "<a>x</a>"},
      {"<a href=\"java\tscript:alert(1)\">x</a>", "<a>x</a>"},
      {R"~(<a href="data:text/html,x">x</a>)~", "<a>x</a>"},
      {R"~(<a href="x" onclick="y">rel</a>)~", "<a>rel</a>"},
      {R"~(<img src=x onerror=alert(1)>pic)~", "pic"},
      {"<!-- note -->text<!DOCTYPE html>", "text"},
      {"a < b & c", "a &lt; b & c"},
      {R"~(<p title="a>b">x</p>)~", "<p>x</p>"},
      {R"~(<ul><li>1</li><li>2</li></ul><ol><li>3</li></ol>)~", "<ul><li>1</li><li>2</li></ul><ol><li>3</li></ol>"},
      {"<em>e</em><i>i</i><strong>s</strong><u>u</u>", "<em>e</em><i>i</i><strong>s</strong><u>u</u>"},
  };
  for (const auto& c : cases) EXPECT_EQ(SanitizeAIHtml(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// The existing text joins the prompt only for Apply and only if there is some; the courtesy text
// goes in front with no separator of its own.
TEST(AIQueryDialogRules, TextPrompt) {
  const QString courtesy = AICourtesyInstruction();
  EXPECT_EQ(AITextPrompt("Q", "Old", TZvAITextAction::Apply, true), courtesy + "Q\r\n\r\nOld");
  EXPECT_EQ(AITextPrompt("Q", "Old", TZvAITextAction::Apply, false), "Q\r\n\r\nOld");
  EXPECT_EQ(AITextPrompt("Q", "", TZvAITextAction::Apply, false), "Q");
  EXPECT_EQ(AITextPrompt("Q", "Old", TZvAITextAction::AddEnd, false), "Q");
  EXPECT_EQ(AITextActionOf(3), TZvAITextAction::Apply);
  // A number that stands for no action falls back to AddEnd, which keeps the existing text.
  EXPECT_EQ(AITextActionOf(7), TZvAITextAction::AddEnd);
}

// ---- the merge, with a site's light markup ----

class AIQueryDialogMerge : public zvtest::AIQueryFixture {};

TEST_F(AIQueryDialogMerge, AnswerAndExistingText) {
  // Taken from the site and not written out, so the test checks the merging and does not depend on
  // how the site renders a word.
  const QString world = FSite->Wiki2Html("World");
  // Adding to an empty text still puts the line break in. Apply leaves "Hello" out, since the
  // answer is meant to take its place. With html set, Apply cleans an answer that has markup and
  // renders one that has none as light markup, while plain text mode passes the answer through
  // unchanged.
  const struct {
    const char* existing;
    const char* answer;
    TZvAITextAction action;
    bool html;
    QString expected;
  } cases[] = {
      {"Hello", "World", TZvAITextAction::AddEnd, false, "Hello\r\nWorld"},
      {"Hello", "World", TZvAITextAction::AddEnd, true, "Hello<br>" + world},
      {"", "World", TZvAITextAction::AddEnd, false, "\r\nWorld"},
      {"", "World", TZvAITextAction::AddEnd, true, "<br>" + world},
      {"Hello", "World", TZvAITextAction::AddBegin, true, world + "<br>Hello"},
      {"Hello", "World", TZvAITextAction::AddBegin, false, "World\r\nHello"},
      {"Hello", "World", TZvAITextAction::Replace, true, world},
      {"Hello", "<b>x</b>", TZvAITextAction::Replace, false, "<b>x</b>"}, // plain text stays as it came
      {"Hello", R"~(<p onclick="x">a</p><script>)~", TZvAITextAction::Apply, true, "<p>a</p>"},
      {"Hello", "**a**\r\nb", TZvAITextAction::Apply, true, FSite->Wiki2Html("**a**\r\nb")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MergeAIAnswer(c.existing, c.answer, c.action, c.html, FSite.get()), c.expected) << c.answer;
  // Markup that is not kept as markup never enters the page raw.
  const QString merged = MergeAIAnswer("Hello", "<script>x</script> & <b>", TZvAITextAction::AddEnd, true, FSite.get());
  // Only Apply lets markup through as markup; when text is added, even an allowed tag such as b
  // must not arrive as a tag.
  EXPECT_FALSE(merged.contains("<script")) << merged.toStdString();
  EXPECT_FALSE(merged.contains("<b>")) << merged.toStdString();
}

// ---- the dialog against the stand-in of the service ----

class AIQueryDialog : public zvtest::AIQueryFixture {
protected:
  // A dialog on the existing text, its query typed and the scenario set.
  std::unique_ptr<TZvDialogAIQuery> Open(const QString& scenario, bool html = true, const QString& existing = "Hello",
                                         bool addError = false) {
    // The service must be running already, as the scenario's URL contains its port.
    UseScenario(scenario);
    auto d = std::make_unique<TZvDialogAIQuery>(nullptr, html, existing, QString(), addError);
    // Long enough and with blanks, so the query passes the length rule and OK can be used.
    d->mmoQuery->setPlainText("Write one word please");
    return d;
  }
  // Encoded because the text becomes the end of a URL path: a slash, a quote or a bracket in the
  // wanted answer would otherwise change the URL.
  static QString Say(const QString& text) { return "say/" + QString::fromLatin1(QUrl::toPercentEncoding(text)); }
};

TEST_F(AIQueryDialog, StreamedAnswerClosesWithOKAndMergesInMarkup) {
  StartService();
  auto d = Open(Say("World"));
  d->rbtAdd->setChecked(true);
  ASSERT_TRUE(d->btnOK->isEnabled());
  d->btnOK->click();
  // The click returns while the request is still running, so the state in between can be checked
  // here; the answer arrives during the wait below.
  EXPECT_TRUE(d->IsRequestRunning());
  // The dialog is never shown, so isVisible would be false for its children in either case.
  // isVisibleTo tells whether the label would show along with the dialog.
  EXPECT_TRUE(d->lblWaitForResult->isVisibleTo(d.get()));
  EXPECT_FALSE(d->btnOK->isEnabled());
  ASSERT_TRUE(zvtest::WaitFor([&] { return d->result() == QDialog::Accepted; }));
  EXPECT_EQ(d->FStreamText, "World");
  EXPECT_EQ(d->Outcome().Kind, TZvAIAnswer::TKind::Text);
  EXPECT_EQ(d->Outcome().Value, "Hello<br>" + FSite->Wiki2Html("World"));
  // The prompt carried the courtesy instruction and the query, signed for the service.
  ASSERT_EQ(Bodies().size(), 1);
  EXPECT_EQ(Bodies().first().value("prompt").toString(), AICourtesyInstruction() + "Write one word please");
  // "ZV_" and 24 more characters.
  EXPECT_EQ(Bodies().first().value("uid").toString().size(), 27);
}

TEST_F(AIQueryDialog, ApplyInMarkupKeepsOnlyAllowedMarkup) {
  StartService();
  // The value 1 switches the courtesy text off, as the prompt checked below shows.
  SettingsIni().WriteInteger("General", "OpenAI_Courtesy", 1);
  auto d = Open(Say(R"~(<p onclick="x">a</p><script>)~"));
  d->rbtApplyTo->setChecked(true);
  d->btnOKClick();
  ASSERT_TRUE(zvtest::WaitFor([&] { return d->result() == QDialog::Accepted; }));
  EXPECT_EQ(d->Outcome().Value, "<p>a</p>");
  ASSERT_EQ(Bodies().size(), 1);
  // No courtesy instruction; the text the query applies to.
  EXPECT_EQ(Bodies().first().value("prompt").toString(), "Write one word please\r\n\r\nHello");
}

TEST_F(AIQueryDialog, FailuresKeepTheDialogOpen) {
  StartService();
  // Shown as an error...
  auto d = Open("status/500");
  d->btnOKClick();
  ASSERT_TRUE(zvtest::WaitFor([&] { return !d->IsRequestRunning(); }));
  // The dialog has not been closed, so result still has its initial 0. That equals
  // QDialog::Rejected, which is why the wait above looks at IsRequestRunning and not at the
  // result.
  EXPECT_EQ(d->result(), 0);
  ASSERT_FALSE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_EQ(HeadlessAppServices().Messages().last(),
            "<b>Error</b><br><br>Server Error (500): Internal server error");
  EXPECT_TRUE(d->btnOK->isEnabled());
  EXPECT_FALSE(d->lblWaitForResult->isVisibleTo(d.get()));
  // ... or written after the answer with the add-error flag.
  const qsizetype shown = HeadlessAppServices().Messages().size();
  // The last argument sends the error into the result box, so the count of messages taken just
  // before must stay the same.
  auto e = Open("status/500", false, "Hello", true);
  e->btnOKClick();
  ASSERT_TRUE(zvtest::WaitFor([&] { return !e->IsRequestRunning(); }));
  EXPECT_EQ(HeadlessAppServices().Messages().size(), shown);
  EXPECT_TRUE(e->mmoResult->toPlainText().endsWith("Error: Server Error (500): Internal server error"));
}

TEST_F(AIQueryDialog, SecondOKDuringAStreamSendsNothingAndCancelStopsIt) {
  StartService();
  auto d = Open("cancel");
  d->btnOKClick();
  // Waits until the service has logged the request, so that the second OK surely falls into a
  // running one.
  ASSERT_TRUE(zvtest::WaitFor([&] { return RequestCount() == 1; }));
  EXPECT_FALSE(d->btnOK->isEnabled());
  // Editing the query is what normally decides whether OK is enabled; a valid new text must not
  // enable it while a request runs.
  d->mmoQuery->setPlainText("Another query to send");
  EXPECT_FALSE(d->btnOK->isEnabled());
  // Calls the handler directly, past the disabled button, so the handler's own guard is tested as
  // well.
  d->btnOKClick();
  // The condition is never true, so this is a pause of 300 ms that gives an unwanted second
  // request time to reach the log.
  zvtest::WaitFor([] { return false; }, 300);
  EXPECT_EQ(RequestCount(), 1);
  d->btnCancel->click();
  EXPECT_EQ(d->result(), QDialog::Rejected);
  // Checked without a wait: the cancel has ended the request by the time the click returns.
  EXPECT_FALSE(d->IsRequestRunning());
  EXPECT_TRUE(d->Outcome().IsEmpty());
}

TEST_F(AIQueryDialog, CancelAndPictureTimeOutCloseTheConnectionAtOnce) {
  StartService();
  // Cancel while the text answer is silent after its first piece, and a picture that does not
  // come within the dialog's wait.
  const struct {
    const char* scenario;
    bool picture;
  } cases[] = {{"hang", false}, {"hangpicture", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    // The service's log runs on through both cases, so each looks for one request more than
    // before.
    const int before = RequestCount();
    auto d = Open(QString::fromLatin1(c.scenario));
    if (c.picture) {
      d->rbtAIPic->setChecked(true);
      // Must be set before OK starts the wait; it makes the time-out come after half a second.
      d->FPictureWaitMs = 500;
    }
    d->btnOKClick();
    ASSERT_TRUE(zvtest::WaitFor([&] { return RequestCount() > before; }));
    qint64 stoppedAt = 0;
    if (c.picture) {
      // The picture case ends by itself through the time-out. The text case is cancelled by hand,
      // and only after the first piece is on display, so that the connection is known to be open
      // and silent.
      ASSERT_TRUE(zvtest::WaitFor([&] { return !d->IsRequestRunning(); }));
    } else {
      ASSERT_TRUE(zvtest::WaitFor([&] { return d->mmoResult->toPlainText() == "one"; }));
      d->btnCancel->click();
      EXPECT_EQ(d->result(), QDialog::Rejected);
    }
    stoppedAt = QDateTime::currentMSecsSinceEpoch();
    // The service saw the connection closed within a second of the cancel or the time-out.
    const QString closedLog = PathOf(QStringLiteral("requests.log.closed"));
    ASSERT_TRUE(zvtest::WaitFor([&] { return !zvtest::ReadBytes(closedLog).isEmpty(); }));
    // The last line is the latest close, in seconds, turned into milliseconds to match the clock
    // used above.
    const qint64 closedAt = qint64(zvtest::ReadBytes(closedLog).trimmed().split('\n').last().toDouble() * 1000);
    EXPECT_LT(closedAt - stoppedAt, 1000);
    // Otherwise the second case would find the first one's entry and compare the wrong time.
    QFile::remove(closedLog);
  }
}

TEST_F(AIQueryDialog, ExecuteStoresTheChoicesOnOKOnly) {
  StartService();
  // The drivers wait longer than the stream's own waits, for a loaded machine.
  // Cancel while the answer streams: nothing returned, nothing stored.
  UseScenario("cancel");
  // Created before ExecuteAIQuery, which returns only when its dialog has closed; the step runs
  // while that dialog is open.
  zvtest::ModalDriver cancel({[this](QWidget* w) {
    auto* d = qobject_cast<TZvDialogAIQuery*>(w);
    // Inside the lambda an ASSERT leaves only the lambda, so the outer test goes on with its own
    // checks.
    ASSERT_TRUE(d);
    d->mmoQuery->setPlainText("Write one word please");
    d->btnOK->click();
    zvtest::WaitFor([&] { return RequestCount() == 1; });
    d->btnCancel->click();
  }}, 30000);
  EXPECT_TRUE(ExecuteAIQuery(nullptr, false, "Hello").IsEmpty());
  // Shows that a dialog did open; an empty answer alone could also mean that none came up.
  EXPECT_EQ(cancel.StepsRun(), 1u);
  for (const char* key : {"AI_default_ai_action", "AI_default_text_action", "AI_default_img_size"})
    EXPECT_FALSE(SettingsIni().ValueExists("General", key)) << key;
  // OK: the plain merge, the choices kept for the next time.
  UseScenario(Say("World"));
  zvtest::ModalDriver ok({[](QWidget* w) {
    auto* d = qobject_cast<TZvDialogAIQuery*>(w);
    ASSERT_TRUE(d);
    d->mmoQuery->setPlainText("Write one word please");
    d->rbtInsert->setChecked(true);
    d->btnOK->click();
  }}, 30000);
  const TZvAIAnswer answer = ExecuteAIQuery(nullptr, false, "Hello");
  EXPECT_EQ(answer.Kind, TZvAIAnswer::TKind::Text);
  EXPECT_EQ(answer.Value, "World\r\nHello");
  // The default of -1 tells a missing entry from a stored 0. Here 0 stands for the text request
  // and 1 for inserting before the existing text.
  EXPECT_EQ(SettingsIni().ReadInteger("General", "AI_default_ai_action", -1), 0);
  EXPECT_EQ(SettingsIni().ReadInteger("General", "AI_default_text_action", -1), 1);
  // The next dialog opens on those choices.
  TZvDialogAIQuery again(nullptr, false, "Hello", "Initial query", false);
  // This dialog is built directly and not through ExecuteAIQuery, so the choices it shows come
  // from the settings alone.
  EXPECT_TRUE(again.rbtInsert->isChecked());
  EXPECT_TRUE(again.rbtAIText->isChecked());
  EXPECT_EQ(again.mmoQuery->toPlainText(), "Initial query");
}

TEST_F(AIQueryDialog, WithoutInternetNoDialog) {
  // The Internet check goes to a closed port.
  bool shown = false;
  zvtest::ModalDriver none({[&](QWidget* w) {
    shown = true;
    // Closes a dialog that should not have come, so that the test fails on the flag and does not
    // hang in the modal loop.
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  }});
  EXPECT_TRUE(ExecuteAIQuery(nullptr, true, "Hello").IsEmpty());
  EXPECT_FALSE(shown);
  ASSERT_FALSE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_EQ(HeadlessAppServices().Messages().last(),
            "⚠ ERROR: \"AI agent\" is not accessible.\nPlease verify your Internet connection and your firewall settings.");
}

// The Internet check against a target that takes the connection and never answers: the
// window's timers run, a progress window comes after a moment, and its Stop ends the wait with
// no dialog and no question.
TEST_F(AIQueryDialog, AnInternetCheckThatNeverAnswersLeavesTheWindowRunningAndStopEndsIt) {
  zvtest::StalledServer stalled;
  ASSERT_TRUE(stalled.Listening());
  // Set before the call, which reads the host for its check.
  SettingsIni().WriteString("General", "InternetCheckHost", stalled.Url("/"));
  bool shown = false;
  zvtest::ModalDriver none({[&](QWidget* w) {
    shown = true;
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  }});
  const qsizetype before = HeadlessAppServices().Messages().size();
  {
    // Must exist before the call, because it has to press Stop and count timer ticks while
    // ExecuteAIQuery is waiting.
    zvtest::WaitWatch watch(nullptr, true);
    EXPECT_TRUE(ExecuteAIQuery(nullptr, true, "Hello").IsEmpty());
    EXPECT_TRUE(watch.StopPressed());
    EXPECT_TRUE(watch.TimersRan()) << watch.Ticks() << " ticks in " << watch.Elapsed() << " ms, longest gap "
                                   << watch.LongestGap() << " ms";
  }
  EXPECT_FALSE(shown);
  // A stopped check stays silent, unlike a failed one, which shows the "not accessible" message.
  EXPECT_EQ(HeadlessAppServices().Messages().size(), before);
}

TEST_F(AIQueryDialog, PictureOfAWebPSiteIsSavedUnderItsSafeNameInTheTemporaryFolder) {
  StartService();
  // Comes before the dialog is opened, so that the dialog takes the extension from the site's
  // setting.
  FSite->SetUseWebP(true);
  auto d = Open("picture");
  d->rbtAIPic->setChecked(true);
  // The second entry of the list, which goes out as 1536x1024.
  d->lblImgSizes->setCurrentRow(1);
  EXPECT_EQ(d->lblImgExt->text(), ".webp");
  EXPECT_TRUE(d->lblImgFileHelp->text().contains("WEBP"));
  EXPECT_TRUE(d->imgFilename->text().startsWith("img-ai-"));
  // A name made only of dropped characters sends nothing.
  d->imgFilename->setText("!!!");
  d->btnOKClick();
  // The safe form of "!!!" is empty, so OK returns without a request and the dialog stays usable
  // for the next name.
  EXPECT_FALSE(d->IsRequestRunning());
  d->imgFilename->setText("Été à Paris!.PNG");
  d->btnOKClick();
  // The typed extension is dropped as well as the accents and capitals: the field shows
  // "ete_a_paris", and the file gets ".webp" from the site and not ".PNG" from the user.
  EXPECT_EQ(d->imgFilename->text(), "ete_a_paris");
  ASSERT_TRUE(zvtest::WaitFor([&] { return d->result() == QDialog::Accepted; }));
  // One request in all also confirms that the attempt with the unusable name sent nothing.
  ASSERT_EQ(RequestCount(), 1);
  EXPECT_EQ(Bodies().first().value("size").toString(), "1536x1024");
  const TZvAIAnswer answer = d->Outcome();
  EXPECT_EQ(answer.Kind, TZvAIAnswer::TKind::Picture);
  EXPECT_EQ(QFileInfo(answer.Value).fileName(), "ete_a_paris.webp");
  EXPECT_FALSE(AIAnswerPictureFile(answer).isEmpty()); // inside the program's temporary folder
  // A WebP file is a RIFF container with its format name in bytes 8 to 11, so this checks the
  // content and not just the extension.
  EXPECT_EQ(zvtest::ReadBytes(answer.Value).mid(8, 4), "WEBP");
  EXPECT_FALSE(d->imgResult->pixmap().isNull());
  // Nothing was written into the site.
  EXPECT_TRUE(QDir(FSite->DirRoot()).entryList({"*.webp", "*.png"}, QDir::Files).isEmpty());
}

TEST_F(AIQueryDialog, PictureThatNeverComesIsNotAccessible) {
  StartService();
  auto d = Open("slowpicture");
  d->rbtAIPic->setChecked(true);
  // Shorter than the service takes to answer, so the dialog gives up first.
  d->FPictureWaitMs = 300;
  d->btnOKClick();
  ASSERT_TRUE(zvtest::WaitFor([&] { return !d->IsRequestRunning(); }));
  EXPECT_NE(d->result(), QDialog::Accepted);
  ASSERT_FALSE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_EQ(HeadlessAppServices().Messages().last(),
            "<b>Error</b><br><br>\"AI agent\" is not accessible.<br>Please verify your Internet connection and your firewall settings.");
  // The late picture changes nothing.
  zvtest::WaitFor([] { return false; }, 3500);
  // The pause above leaves time for the picture to arrive after the time-out. The dialog must then
  // still be open, without a file or a preview, and ready for another try.
  EXPECT_NE(d->result(), QDialog::Accepted);
  EXPECT_TRUE(d->FImgFile.isEmpty());
  EXPECT_TRUE(d->imgResult->pixmap().isNull());
  EXPECT_TRUE(d->btnOK->isEnabled());
}

TEST_F(AIQueryDialog, UsageLimitHints) {
  StartService();
  auto d = Open("unused");
  // OK is not pressed: the hints arrive on their own after the dialog opens, so the test has to
  // wait for them.
  ASSERT_TRUE(zvtest::WaitFor([&] { return !d->rbtAIText->toolTip().isEmpty(); }));
  EXPECT_EQ(d->rbtAIText->toolTip(), "10 per day, 50 per week");
  // Read without a wait of its own, which relies on both hints being filled in together.
  EXPECT_EQ(d->rbtAIPic->toolTip(), "20 per 2 h");
}

} // namespace

} // namespace test_fzvDialogAIQuery
