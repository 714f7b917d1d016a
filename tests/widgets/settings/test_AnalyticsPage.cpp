// The Google services page of the settings frame: the verification value checked and stored
// (a meta tag that stays one element, a file name that stays a plain file name), what the page
// shows for each method, the analytics codes and map key as stored, the help addresses and the
// robot options.
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include "fzvDialogGoogleParam.h"
#include "fzvSettingsGooglePage.h"
#include "fzvSettingsSearchEnginePage.h"
#include "sDVLabel.h"
#include "uzvSettingsSeoLogic.h"
#include "zvSettingsFrameFixture.h"

namespace test_AnalyticsPage {

using zvtest::SettingsFrameTest;

namespace {

// Drives the settings page and its dialog through their widgets and compares the outcome with what
// the site object holds. Two tests call the checking functions GoogleVerificationValue and
// AnalyticsCodeOf directly; the fixture tests get a page from Page(), operate its controls and
// read the site getters back. The order matters: values set on FSite before Page() are what the
// new page displays, values read after a click are what the page wrote. Some tests put a function
// into FEditVerification to supply the answer themselves, while ModifyGoesThroughTheDialog lets
// the modal dialog open and answers it from a timer.
const char* const kMeta = "<meta name=\"google-site-verification\" content=\"kT3x9VbQ0aL7mN2pR5s\" />";

class AnalyticsPage : public SettingsFrameTest {
protected:
  // The modified flag is cleared before the frame is built and activated. A test that finds
  // GetModified() true afterwards therefore knows that filling the page or a later action wrote to
  // the site, not its own setup calls.
  TZvSettingsGooglePage& Page(TZvSettingsFrameHost host = {}) {
    FSite->SetModified(false);
    TZvMainFrameSettings& f = MakeFrame(std::move(host));
    f.OnActivate(true, 0);
    return *f.tabGoogle;
  }
  // Setting the index from code does not emit activated(), which Qt keeps for a choice made by the
  // user. The signal is emitted by hand so that slots connected to it run as they would after a
  // real pick.
  static void Pick(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
  }
  // The visible parts of the verification row: label, value with "Modify", ask button.
  static QString Shown(TZvSettingsGooglePage& p) {
    // isHidden() reports the widget's own state, whereas isVisible() would also be false while a
    // parent window is not shown. Each word carries a trailing space, so the trim yields "label
    // value modify" for three parts and an empty string for none.
    QString s;
    if (!p.lblGoogleDiag->isHidden()) s += "label ";
    if (!p.edtGoogleDiag->isHidden()) s += "value ";
    if (!p.btnGoogleChangeMethod2->isHidden()) s += "modify ";
    if (!p.btnGoogleChangeMethod->isHidden()) s += "ask ";
    return s.trimmed();
  }
};

TEST(AnalyticsPageValues, VerificationValueChecked) {
  // Method 1 takes a meta tag, method 2 a file name. Accepted input comes back normalised: outer
  // spaces go, file names become lower case, single quotes around attributes become double quotes.
  // Empty input is accepted and returns an empty string, which is a different result from the
  // missing value that means refusal.
  const struct {
    int method;
    const char* entered;
    const char* stored; // nullptr: refused
  } cases[] = {
      {2, "GOOGLE1234567890ABCDEF.HTML", "google1234567890abcdef.html"},
      {2, "  google1234567890abcdef.html  ", "google1234567890abcdef.html"},
      {2, "google12.html", nullptr},
      {2, "google1234567890abcd.htm", nullptr},
      {2, "googl1234567890abcdef.html", nullptr},
      {2, "google../../../../etc/x.html", nullptr},
      {2, "google1234567890abc def.html", nullptr},
      {2, "", ""},
      {1, "<meta name='google-site-verification' content='abc-123_X' />",
       "<meta name=\"google-site-verification\" content=\"abc-123_X\" />"},
      {1, "<meta name=\"verify-v1\" content=\"abc\">", "<meta name=\"verify-v1\" content=\"abc\">"},
      {1, " <meta name=\"google-site-verification\" content=\"abc\"> ", "<meta name=\"google-site-verification\" content=\"abc\">"},
      {1, "<meta name=\"google-site-verification\" content=\"abc\" /", nullptr},
      {1, "<meta name=\"google-site-verification\" content=\"abc\"><script>alert(1)</script>", nullptr},
      {1, "<meta name=\"google-site-verification\" content=\"a\" onload=\"x\"><b>", nullptr},
      {1, "<meta name=\"google-site-verification\" content=\"a>b\">", nullptr},
      {1, "<meta name=\"robots\" content=\"noindex\">", nullptr},
      {1, "google1234567890abcdef.html", nullptr},
      {1, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entered);
    const std::optional<QString> value = GoogleVerificationValue(c.method, QString::fromUtf8(c.entered));
    // value_or() turns an unexpected refusal into the text "(refused)", so the row fails with a
    // readable comparison. In the other branch the value is dereferenced only when the expectation
    // has failed, which means that it exists.
    if (c.stored)
      EXPECT_EQ(value.value_or("(refused)"), c.stored);
    else
      EXPECT_FALSE(value.has_value()) << value->toStdString();
  }
}

TEST(AnalyticsPageValues, CodesKeepOnlyIdentifierCharacters) {
  // Letters, digits, hyphen and underscore survive; other characters are dropped rather than
  // making the whole entry invalid. The third row loses its quote, brackets, semicolons and
  // slashes, and the remaining pieces join up as G-1alert1.
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{" G-AB12CD ", "G-AB12CD"}, {"UA-1234-5", "UA-1234-5"}, {"G-1\");alert(1);//", "G-1alert1"},
               {"AIza_Sy-9 x", "AIza_Sy-9x"}, {"<b>", "b"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(AnalyticsCodeOf(c.typed), c.stored) << c.typed;
}

TEST_F(AnalyticsPage, DialogKeepsRefusedValueOpen) {
  TZvDialogGoogleParam refused(nullptr, "google12.html", zvVerifHtmlFile);
  // The constructor displays the stored value as given, even one that OK will refuse, so the user
  // can correct it.
  EXPECT_EQ(refused.edtParam->text(), "google12.html");
  EXPECT_TRUE(refused.htmIntro->Markup().contains("<b>google</b>"));
  refused.btnOK->click();
  // The dialog is never executed here, only its button is clicked. Its result starts as rejected,
  // so it becomes Accepted only if the click passed the check.
  EXPECT_NE(refused.result(), QDialog::Accepted);
  // This must be an ASSERT, because first() on an empty list is not allowed.
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().first().contains(
      "The google filename you entered is incorrect. Please copy/paste the exact one provided to you by Google."));
  refused.edtParam->setText("GOOGLE1234567890ABCDEF.HTML");
  // The same dialog accepts a second attempt after a refusal. strParam receives the lower-case
  // form, not the text as typed.
  refused.btnOK->click();
  EXPECT_EQ(refused.result(), QDialog::Accepted);
  EXPECT_EQ(refused.strParam, "google1234567890abcdef.html");

  TZvDialogGoogleParam meta(nullptr, QString(), zvVerifMetaTag);
  // The intro shows the tag's brackets as angle quotes.
  EXPECT_FALSE(meta.htmIntro->Markup().contains("&lt;"));
  EXPECT_TRUE(meta.htmIntro->Markup().contains("‹meta name=\"google-site-verification\""));
  // The closing bracket is missing, so the tag is refused.
  meta.edtParam->setText("<meta name=\"google-site-verification\" content=\"abc\"");
  meta.btnOK->click();
  EXPECT_NE(meta.result(), QDialog::Accepted);
  // Messages from both dialogs collect in one list, so the newest is read with last().
  EXPECT_TRUE(HeadlessAppServices().Messages().last().startsWith("The google verification code you entered is incorrect."));
  // An empty value clears.
  meta.edtParam->setText("   ");
  meta.btnOK->click();
  // Checking the result as well as strParam tells a deliberate clearing apart from a refusal.
  EXPECT_EQ(meta.result(), QDialog::Accepted);
  EXPECT_EQ(meta.strParam, "");
}

TEST_F(AnalyticsPage, VerificationMethodsAndValues) {
  TZvSettingsGooglePage& p = Page();
  EXPECT_EQ(p.cbxGoogleDiagMethod->currentIndex(), 0);
  EXPECT_EQ(Shown(p), "");
  QStringList answers;
  QList<int> asked;
  // Stands in for the dialog: it records the method asked for and takes one prepared answer per
  // click. With no answer left it returns false and leaves the value alone, which is how a cancel
  // looks to the page. It refers to local variables, so it must not be called after this test
  // ends.
  p.FEditVerification = [&](int method, QString& value) {
    asked << method;
    if (answers.isEmpty()) return false;
    value = answers.takeFirst();
    return true;
  };
  Pick(p.cbxGoogleDiagMethod, 1);
  EXPECT_EQ(FSite->GetGoogleDiagMethod(), 1);
  EXPECT_EQ(Shown(p), "ask");
  EXPECT_EQ(p.btnGoogleChangeMethod->text(), "Click here to add a meta tag");
  // Cancel keeps the stored value.
  p.btnGoogleChangeMethod->click();
  EXPECT_EQ(asked, QList<int>{1});
  EXPECT_EQ(FSite->GetGoogleDiagMetaTag(), "");
  answers << "<meta name=\"google-site-verification\" content=\"kT3x9VbQ0aL7mN2pR5s\" />";
  p.btnGoogleChangeMethod->click();
  EXPECT_EQ(FSite->GetGoogleDiagMetaTag(), kMeta);
  EXPECT_EQ(Shown(p), "label value modify");
  EXPECT_EQ(p.lblGoogleDiag->text(), "Google meta tag of your website");
  EXPECT_EQ(p.edtGoogleDiag->text(), kMeta);

  // The file name, then back: the meta tag is kept.
  Pick(p.cbxGoogleDiagMethod, 2);
  // The tag and the file name are stored separately. The tag entered above does not count for
  // method 2, so the page asks again.
  EXPECT_EQ(Shown(p), "ask");
  answers << "google1234567890abcdef.html";
  p.btnGoogleChangeMethod->click();
  EXPECT_EQ(FSite->GetGoogleDiagFilename(), "google1234567890abcdef.html");
  EXPECT_EQ(p.lblGoogleDiag->text(), "Name of your Google HTML file");
  Pick(p.cbxGoogleDiagMethod, 1);
  EXPECT_EQ(p.edtGoogleDiag->text(), kMeta);
  // A value that does not pass the check is never stored, whatever returned it.
  answers << "<meta name=\"google-site-verification\" content=\"x\"><script>";
  p.btnGoogleChangeMethod2->click();
  EXPECT_EQ(FSite->GetGoogleDiagMetaTag(), kMeta);
  // Clearing shows the ask button again.
  answers << "";
  p.btnGoogleChangeMethod2->click();
  EXPECT_EQ(FSite->GetGoogleDiagMetaTag(), "");
  EXPECT_EQ(Shown(p), "ask");

  Pick(p.cbxGoogleDiagMethod, 3);
  // Method 3 has no value to enter, so only the explanatory label is shown.
  EXPECT_EQ(Shown(p), "label");
  EXPECT_EQ(p.lblGoogleDiag->text(), "You must contact your host provider to add a TXT record to the DNS");
  Pick(p.cbxGoogleDiagMethod, 0);
  EXPECT_EQ(Shown(p), "");
  EXPECT_EQ(FSite->GetGoogleDiagMethod(), 0);

  // A stored method is shown at the next fill without writing.
  FSite->SetGoogleDiagMethod(2);
  // Setting the method above marks the site as modified, but Page() clears that flag before the
  // new fill. The final check therefore covers the fill alone.
  TZvSettingsGooglePage& again = Page();
  EXPECT_EQ(again.cbxGoogleDiagMethod->currentIndex(), 2);
  // The file name stored earlier in this test is still in the site, which is why the value appears
  // instead of the ask button.
  EXPECT_EQ(Shown(again), "label value modify");
  EXPECT_FALSE(FSite->GetModified());
}

// "Modify" opens the dialog on the stored value; its OK stores the checked value.
TEST_F(AnalyticsPage, ModifyGoesThroughTheDialog) {
  FSite->SetGoogleDiagMethod(2);
  FSite->SetGoogleDiagFilename("google1234567890abcdef.html");
  TZvSettingsGooglePage& p = Page();
  QString shown;
  int tries = 0;
  // A named std::function is needed because the body schedules itself again. It looks for the
  // visible dialog every 25 ms, up to 200 times, or about five seconds.
  std::function<void()> answer = [&] {
    TZvDialogGoogleParam* d = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* g = qobject_cast<TZvDialogGoogleParam*>(w); g && g->isVisible()) d = g;
    if (!d) {
      if (++tries < 200) QTimer::singleShot(25, answer);
      return;
    }
    // The text is saved before it is overwritten, and compared after the click on the page has
    // returned.
    shown = d->edtParam->text();
    d->edtParam->setText("GOOGLEABCDEF1234567890.HTML");
    d->btnOK->click();
  };
  // The timer has to be set before the click, because the click does not return until the dialog
  // closes. The dialog's own event loop then fires it.
  QTimer::singleShot(0, answer);
  p.btnGoogleChangeMethod2->click();
  EXPECT_EQ(shown, "google1234567890abcdef.html");
  EXPECT_EQ(FSite->GetGoogleDiagFilename(), "googleabcdef1234567890.html");
  EXPECT_EQ(p.edtGoogleDiag->text(), "googleabcdef1234567890.html");
}

// The stored tag goes into every page head as it is: an HTML parser finds exactly one element.
TEST_F(AnalyticsPage, StoredMetaTagParsesAsOneElement) {
  TZvSettingsGooglePage& p = Page();
  Pick(p.cbxGoogleDiagMethod, 1);
  p.FEditVerification = [](int, QString& value) {
    value = "<meta name='google-site-verification' content='kT3x9VbQ0aL7mN2pR5s'>";
    return true;
  };
  p.btnGoogleChangeMethod->click();
  const QString stored = FSite->GetGoogleDiagMetaTag();
  EXPECT_EQ(stored, "<meta name=\"google-site-verification\" content=\"kT3x9VbQ0aL7mN2pR5s\">");
  // The parser lists every start tag, end tag and piece of text, and the script exits with 0 only
  // if the list holds a single meta element of the right name. Text after the tag would add a
  // second item. handle_startendtag is overridden because the default reports a self-closing tag
  // as both a start and an end.
  const char* script = R"(import sys
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(self):
        super().__init__(); self.items = []
    def handle_starttag(self, tag, attrs): self.items.append(('start', tag, dict(attrs)))
    def handle_startendtag(self, tag, attrs): self.items.append(('start', tag, dict(attrs)))
    def handle_endtag(self, tag): self.items.append(('end', tag))
    def handle_data(self, data): self.items.append(('data', data))
p = P(); p.feed(sys.stdin.read()); p.close()
ok = len(p.items) == 1 and p.items[0][1] == 'meta' and p.items[0][2].get('name') == 'google-site-verification'
print(p.items); sys.exit(0 if ok else 1)
)";
  zvtest::NeedPeer("python3");
  QProcess python;
  // Output and error text are merged so that a failure message includes the item list as well as
  // any Python traceback.
  python.setProcessChannelMode(QProcess::MergedChannels);
  python.start("python3", {"-c", script});
  ASSERT_TRUE(python.waitForStarted(60000));
  python.write(stored.toUtf8());
  // The script reads standard input to its end, so it would keep waiting if the channel stayed
  // open.
  python.closeWriteChannel();
  ASSERT_TRUE(python.waitForFinished(120000));
  EXPECT_EQ(python.exitCode(), 0) << python.readAll().toStdString();
}

TEST_F(AnalyticsPage, CodesAndKeyAsStored) {
  FSite->SetGoogleUACode("UA-99");
  TZvSettingsGooglePage& p = Page();
  EXPECT_EQ(p.edtGoogleUACode->text(), "UA-99");
  EXPECT_FALSE(FSite->GetModified());
  // Pointers to members let one loop cover three edits, each paired with the getter of the setting
  // it must write.
  const struct {
    QLineEdit* TZvSettingsGooglePage::*edit;
    QString (TZvSite::*get)() const;
  } cases[] = {
      {&TZvSettingsGooglePage::edtGoogleAnalyticsCode, &TZvSite::GetGoogleAnalyticsCode},
      {&TZvSettingsGooglePage::edtGoogleUACode, &TZvSite::GetGoogleUACode},
      {&TZvSettingsGooglePage::edtGoogleAPIKey, &TZvSite::GetGoogleApiKey},
  };
  for (const auto& c : cases) {
    QLineEdit* edit = p.*c.edit;
    SCOPED_TRACE(edit->objectName().toStdString());
    // Typed and pasted text alike: the edit shows what is stored.
    edit->clear();
    // The spaces, the quote and the angle brackets are dropped, leaving G-1scriptx. Edit and site
    // are compared straight away, so the value must be stored on the change itself, without Enter
    // or a loss of focus.
    edit->insert(" G-1\"><script>x ");
    EXPECT_EQ(edit->text(), "G-1scriptx");
    EXPECT_EQ(((*FSite).*c.get)(), "G-1scriptx");
    edit->clear();
    EXPECT_EQ(((*FSite).*c.get)(), "");
  }
  // Both codes gone: the search page's event box is off at once.
  EXPECT_FALSE(FFrame->tabSearchEngine->chkSEEventGA->isEnabled());
}

TEST_F(AnalyticsPage, CheckBoxesWriteTheirSettings) {
  TZvSettingsGooglePage& p = Page();
  struct Case {
    QCheckBox* box;
    bool (TZvSite::*get)() const;
  } cases[] = {
      {p.chkGoogleIPAnonym, &TZvSite::GetGoogleAnalyticsIPAnomization},
      {p.chkGooglebotNoImageIndex, &TZvSite::GetUseGoogleNoImageIndex},
      {p.chkGooglebotNoTranslate, &TZvSite::GetUseGoogleNoTranslate},
  };
  for (const Case& c : cases) {
    // Two clicks take each box through both states, whatever it started with. Clearing the flag
    // every round shows that each single click wrote to the site.
    for (int round = 0; round < 2; ++round) {
      FSite->SetModified(false);
      c.box->click();
      EXPECT_EQ(((*FSite).*c.get)(), c.box->isChecked()) << c.box->objectName().toStdString();
      EXPECT_TRUE(FSite->GetModified());
    }
  }
  EXPECT_TRUE(p.Label20->isHidden());
}

TEST_F(AnalyticsPage, HelpAddresses) {
  QList<int> links;
  QStringList addresses;
  TZvSettingsFrameHost host;
  // Both callbacks record the request instead of opening anything, so the test can see which of
  // the two routes a button took.
  host.OpenHelpLink = [&](int link) { links << link; };
  host.OpenWebAddress = [&](const QString& address) {
    addresses << address;
    return true;
  };
  // English and French use help link 63, while German and Portuguese open a web address that ends
  // with their language code. Each row also checks that the other route stayed unused.
  const struct {
    const char* lang;
    int link;            // 0: none
    const char* address; // the end of the address opened, nullptr for none
  } cases[] = {{"en", 63, nullptr}, {"fr", 63, nullptr}, {"de", 0, "answer/2763052?hl=de"}, {"pt", 0, "?hl=pt"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    UseUILanguage(c.lang);
    TZvSettingsGooglePage& p = Page(host);
    // The lists are emptied after the page is built, so only the click is counted.
    links.clear();
    addresses.clear();
    p.btnGoogleAnymizationHelp->click();
    EXPECT_EQ(links, c.link ? QList<int>{c.link} : QList<int>{});
    if (c.address) {
      ASSERT_EQ(addresses.size(), 1);
      EXPECT_TRUE(addresses.first().startsWith("https://support.google.com/"));
      EXPECT_TRUE(addresses.first().endsWith(c.address)) << addresses.first().toStdString();
    } else {
      EXPECT_TRUE(addresses.isEmpty());
    }
  }
  // The loop ends in Portuguese, and the tooltip below is compared with its English text.
  UseUILanguage("en");
  TZvSettingsGooglePage& p = Page(host);
  addresses.clear();
  p.btnGoogleAPIKeyHelp->click();
  ASSERT_EQ(addresses.size(), 1);
  EXPECT_TRUE(addresses.first().startsWith("https://developers.google.com/maps/"));
  EXPECT_EQ(p.btnGoogleAPIKeyHelp->toolTip(), "Help");
}

} // namespace

} // namespace test_AnalyticsPage
