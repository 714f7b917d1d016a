// The cookie-consent dialog: its rows per family with their ready-code statements, the
// disabled functional row, the title colours, the button slots and the linked addresses.
#include "zvConsentTestSupport.h"

#include "sDVIniFile.h"
#include "uzvConsentDialog.h"

namespace test_uzvConsentDialog {

namespace {

// Starts each test from one full set of dialog settings, of which the test then changes what it
// looks at. Settings and ready code both live on the site, so within a test a changed value or an
// earlier build carries over to the next build until it is set back or cleared.
class ConsentDialog : public zvtest::ConsentTest {
protected:
  void SetUp() override {
    ConsentTest::SetUp();
    TZvSite& s = *FSite;
    s.SetCookieBoxTitle("Cookies");
    s.SetCookieBoxIntro("Intro");
    // EmptyCases counts on this being empty, because its case without any content clears only the
    // introduction.
    s.SetCookieBoxEndText("");
    s.SetCookieBoxAcceptBtn("OK");
    s.SetCookieBoxAcceptStyle("btn-primary");
    s.SetCookieBoxSelectAllBtn("All");
    s.SetCookieBoxSelectAllStyle("btn-success");
    s.SetCookieBoxUnselectAllBtn("");
    s.SetCookieBoxMaxHeight("200");
    s.SetCookieBoxTitleBkgColor("#123456");
    // This value counts as no colour: the title bar is expected with its background alone, just as
    // for an empty string.
    s.SetCookieBoxTitleColor("#000001");
    s.SetCookieFunctionalTitle("Needed");
    s.SetCookieFunctionalText("Always on");
    s.SetCookieCoogleAnalyticsTitle("Stats");
    s.SetCookieCoogleAnalyticsText("see [https://example.com/privacy]");
    s.SetCookieTwitterTitle("X");
    s.SetCookieTwitterText("");
    // The ready code is compared as a whole string, so anything left there before the dialog is
    // built would break the comparison.
    FSite->FGP_DocReadyJs().clear();
  }
  // Besides returning the HTML, the build leaves its row statements in the site's ready code; a
  // check of those has to come after this call.
  QString Dialog() { return BuildCookieConsentDialog(*FSite); }
};

// The expected switch cell and text cell of one family. The functional row differs in two places:
// its box is checked and disabled, and its label is disabled with a plain cursor, so a visitor
// cannot switch it off.
QString Row(const QString& f, const QString& cell, bool functional = false) {
  return "<td style=\"padding:0 10px 10px 2px;vertical-align:top;\"><div class=\"onoffswitch\"><input type=\"checkbox\" "
         "name=\"onoffswitch\" class=\"onoffswitch-checkbox\" id=\"cksw-" + f + "\"" +
         (functional ? " disabled checked" : "") + "><label class=\"onoffswitch-label\" for=\"cksw-" + f + "\"" +
         (functional ? " disabled style=\"cursor:default\"" : "") +
         "></label></div></td><td style=\"width:100%;vertical-align:top;padding-bottom:10px\">" + cell + "</td> </tr>";
}
QString Title(const QString& t) { return "<p style=\"font-size:110%;font-weight:300;margin:0\">" + t + "</p>"; }
// Used only where the family has a text; the twitter row, whose text is empty, consists of the
// title paragraph alone.
QString Text(const QString& t) { return "<p style=\"font-size:90%;font-weight:normal;margin:0\">" + t + "</p>"; }

} // namespace

TEST_F(ConsentDialog, RowsButtonsAndReadyCode) {
  UseFamilies({"fnckie", "ga", "twitter"});
  // Compared in full, so order and omissions count too: the accept label also names the close
  // button, the height 200 becomes 200px, and select-all comes before accept with no unselect-all
  // button, as its label is empty.
  const QString expected =
      "<dialog id=\"dlgcookies\" class=\"zvdlg\"><div class=\"zvdlg-t\" style=\"background:#123456\"><span>Cookies</span>"
      "<button type=\"button\" class=\"zvdlg-x\" onclick=\"zvDlgClose('dlgcookies')\" aria-label=\"OK\">"
      "<i class=\"fa fa-times\"></i></button></div><div class=\"zvdlg-c\" style=\"max-height:200px\">"
      "<p style=\"font-weight:normal\">Intro</p><table>" +
      Row("fnckie", Title("Needed") + Text("Always on"), true) +
      Row("ga", Title("Stats") + Text("see <a href=\"https://example.com/privacy\" rel=\"noreferrer\" "
                                      "target=\"_blank\">https://example.com/privacy</a> ")) +
      Row("twitter", Title("X")) +
      "</table></div><div class=\"zvdlg-b\"><button type=\"button\" class=\"btn btn-success\" "
      "onclick=\"zvCkieSwitchAll(true)\">All</button><button type=\"button\" class=\"btn btn-primary\" "
      "onclick=\"saveCookies();zvDlgClose('dlgcookies')\">OK</button></div></dialog>";
  EXPECT_EQ(Dialog(), expected);
  // One statement per row, the functional row's included.
  EXPECT_EQ(FSite->FGP_DocReadyJs(),
            "if(getCookieConsent(\"fnckie\"))$(\"#cksw-fnckie\").attr(\"checked\",true);"
            "if(getCookieConsent(\"ga\"))$(\"#cksw-ga\").attr(\"checked\",true);"
            "if(getCookieConsent(\"twitter\"))$(\"#cksw-twitter\").attr(\"checked\",true);");
}

TEST_F(ConsentDialog, EveryFamilyInRowOrder) {
  UseFamilies({"fnckie", "recaptcha", "ga", "fbp", "fb", "youtube", "vimeo", "twitter", "pinit", "ads"});
  const QString html = Dialog();
  // Starting at -1 makes a missing family fail as well: indexOf then gives -1, which is not
  // greater than any earlier position.
  qsizetype last = -1;
  for (const QString& f : ConsentDialogFamilies()) {
    // The closing quote belongs to the search, otherwise looking for fb would also match the row
    // of fbp.
    const qsizetype p = html.indexOf("id=\"cksw-" + f + "\"");
    ASSERT_GT(p, last) << f.toStdString();
    last = p;
  }
  // The loop proves order and presence; the counts add that there are exactly ten rows and ten
  // statements, with no row written twice.
  EXPECT_EQ(html.count(" </tr>"), 10);
  EXPECT_EQ(FSite->FGP_DocReadyJs().count("getCookieConsent("), 10);
  EXPECT_EQ(html.count(" disabled checked"), 1);
}

TEST_F(ConsentDialog, EmptyCases) {
  // The legal-documents service's consent: nothing, and no ready code.
  UseFamilies({"fnckie", "ga"});
  // The switch alone is not enough: the site's dialog gives way only while the service also has a
  // host, which is why the host is set here and emptied below.
  FSite->SetUseClausiaCookieConsent(true);
  SettingsIni().WriteString("Services", "ClausiaScriptHost", "consent.example");
  EXPECT_EQ(Dialog(), "");
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "");
  // Chosen while the service has no host: the site's own dialog after all.
  SettingsIni().WriteString("Services", "ClausiaScriptHost", "");
  EXPECT_NE(Dialog(), "");
  // The dialog just built has left its statements, which would spoil the check for empty ready
  // code below.
  FSite->FGP_DocReadyJs().clear();
  FSite->SetUseClausiaCookieConsent(false);

  // No family, no introduction, no closing text.
  UseFamilies({});
  FSite->SetCookieBoxIntro("");
  EXPECT_EQ(Dialog(), "");
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "");

  // No family but an introduction: a dialog without a table, with its buttons.
  FSite->SetCookieBoxIntro("Only text");
  FSite->SetCookieBoxUnselectAllBtn("None");
  FSite->SetCookieBoxUnselectAllStyle("btn-danger");
  const QString html = Dialog();
  // The paragraph is followed directly by the end of the content block, so neither a table nor a
  // closing text stands between them.
  EXPECT_TRUE(html.contains("<p style=\"font-weight:normal\">Only text</p></div>")) << html.toStdString();
  EXPECT_FALSE(html.contains("<table>"));
  EXPECT_TRUE(html.contains("<div class=\"zvdlg-b\"><button type=\"button\" class=\"btn btn-danger\" "
                            "onclick=\"zvCkieSwitchAll(false)\">None</button><button type=\"button\" "
                            "class=\"btn btn-success\" onclick=\"zvCkieSwitchAll(true)\">All</button>"));
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "");
}

TEST_F(ConsentDialog, TitleColoursAndButtons) {
  UseFamilies({"fnckie"});
  // The first two cases show #000001 and the empty string giving the same bar without a style
  // attribute. The others show that background and colour are decided separately, each written
  // only when it is set.
  const struct {
    const char *bkg, *colour, *bar;
  } cases[] = {
      {"#000001", "#000001", "<div class=\"zvdlg-t\"><span>"},
      {"", "", "<div class=\"zvdlg-t\"><span>"},
      {"#123456", "#000001", "<div class=\"zvdlg-t\" style=\"background:#123456\"><span>"},
      {"#123456", "#ffffff", "<div class=\"zvdlg-t\" style=\"background:#123456;color:#ffffff\"><span>"},
      {"#000001", "#ffffff", "<div class=\"zvdlg-t\" style=\"color:#ffffff\"><span>"},
  };
  for (const auto& c : cases) {
    FSite->SetCookieBoxTitleBkgColor(c.bkg);
    FSite->SetCookieBoxTitleColor(c.colour);
    EXPECT_TRUE(Dialog().contains(c.bar)) << c.bkg << " " << c.colour;
  }
  // Without select-all and unselect-all labels only the accept button is written.
  FSite->SetCookieBoxSelectAllBtn("");
  FSite->SetCookieBoxUnselectAllBtn("");
  const QString html = Dialog();
  // The space after btn keeps the title bar's close button out of the count, since its class is
  // zvdlg-x.
  EXPECT_EQ(html.count("<button type=\"button\" class=\"btn "), 1);
  EXPECT_TRUE(html.endsWith("<div class=\"zvdlg-b\"><button type=\"button\" class=\"btn btn-primary\" "
                            "onclick=\"saveCookies();zvDlgClose('dlgcookies')\">OK</button></div></dialog>"));
}

TEST(ConsentLinks, BracketedAddresses) {
  // The space after the closing tag is part of the replacement. A bracketed address followed by a
  // full stop therefore ends in a link, a space and the stop.
  const auto link = [](const QString& a) -> QString {
    return "<a href=\"https://" + a + "\" rel=\"noreferrer\" target=\"_blank\">https://" + a + "</a> ";
  };
  // An address is replaced only if it starts with https, has something after the slashes and its
  // bracket is closed; anything else stays as typed. Repeated and different addresses in one text
  // are each replaced.
  const struct {
    QString in, out;
  } cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"see [https://a.example/x]", "see " + link("a.example/x")},
      {"[https://a.example] and [https://a.example].", link("a.example") + " and " + link("a.example") + "."},
      {"[https://a.example] or [https://b.example/p?q=1]", link("a.example") + " or " + link("b.example/p?q=1")},
      {"empty [https://] stays", "empty [https://] stays"},
      {"open [https://a.example stays", "open [https://a.example stays"},
      {"[http://a.example] stays", "[http://a.example] stays"},
  };
  for (const auto& c : cases) EXPECT_EQ(LinkBracketedUrls(c.in), c.out) << c.in.toStdString();
}

} // namespace test_uzvConsentDialog
