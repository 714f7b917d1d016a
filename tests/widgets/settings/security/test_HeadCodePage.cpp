// The head code and security page: the cleaning of pasted head code, the text dialog of the
// head code, robots.txt and .htaccess, what each switch writes, the captcha box that a
// cancelled captcha dialog unticks, and HTTPS before and after the first publication.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include "fzvDialogHtmlHead.h"
#include "fzvSettingsSecurityPages.h"
#include "fzvSettingsSitemapPage.h"
#include "sDVLabel.h"
#include "uzvSecurityLogic.h"
#include "uzvUpgradeServices.h"
#include "../zvSettingsFrameFixture.h"

namespace test_HeadCodePage {

using namespace zvtest;

namespace {

// Tests the head code page at three levels: the text functions on their own, the text dialog, and
// the whole page inside a settings frame. The page tests prepare FSite first, then call Page(),
// which builds and activates the frame, and afterwards click the real controls and read the result
// back from FSite or its XML. Callbacks on the page and in the frame host stand in for the modal
// dialogs and the certificate query, so a test decides their answer and counts their calls.
const char kAnalyticsSnippet[] =
    "<script>\r\n(function(i,s,o,g,r,a,m){i['GoogleAnalyticsObject']=r;i[r]=i[r]||function(){})(window,document,'script',"
    "'//www.google-analytics.com/analytics.js','ga');\r\nga('create', 'UA-1-1', 'auto');\r\n</script>";
// The script joins its address at run time from a prefix and '.google-analytics.com/ga.js', so no
// complete address occurs in the text and a search for one would miss it.
const char kGaSnippet[] =
    "<script>\r\nvar _gaq = _gaq || [];\r\n_gaq.push(['_setAccount', 'UA-2-2']);\r\nga.src = ('https:' == "
    "document.location.protocol ? 'https://ssl' : 'http://www') + '.google-analytics.com/ga.js';\r\n</script>";

TEST(HeadCodePageCleaning, Table) {
  const QString analytics = QString::fromLatin1(kAnalyticsSnippet);
  const QString ga = QString::fromLatin1(kGaSnippet);
  // Each row gives the input, whether old analytics snippets are to go, and the exact result. In
  // the doctype row one lower-case and one upper-case declaration are removed and the third stays,
  // so the cleaning does not repeat until none is left. Tags with attributes go whole, while the
  // text between them is kept.
  const struct {
    QString in;
    bool removeGA;
    QString out;
  } cases[] = {
      {"<HTML><HEAD>x</HEAD><BODY>y</BODY></HTML>", true, "xy"},
      {"<html><head>x</head><body>y</body></html>", true, "xy"},
      {"<!doctype html><!DOCTYPE html><!doctype html>z", true, "<!doctype html>z"},
      {"<!DOCTYPE html>\n<html lang=\"fr\"><body class=\"a\"><meta name=\"x\">", true, "\n<meta name=\"x\">"},
      // Inside scripts and comments nothing is a tag of the page.
      {"<script>var s = \"<body>\" + '</html>';</script><head>", true, "<script>var s = \"<body>\" + '</html>';</script>"},
      {"<script type=\"text/javascript\">document.write('<html lang=\"x\">');</script>", true,
       "<script type=\"text/javascript\">document.write('<html lang=\"x\">');</script>"},
      {"<!-- <body> --><BODY>k", true, "<!-- <body> -->k"},
      {"<script>unclosed <body>", true, "<script>unclosed <body>"},
      // Old analytics snippets go, with their line break; other code stays.
      {analytics + "\r\n<meta name=\"a\">", true, "<meta name=\"a\">"},
      {"<meta name=\"b\">\r\n" + ga + "\r\n", true, "<meta name=\"b\">\r\n"},
      {analytics + "\r\n<meta name=\"a\">", false, analytics + "\r\n<meta name=\"a\">"},
      // Markers split over two script blocks: both stay and the cleaning ends.
      {"<script>var k='GoogleAnalyticsObject';</script>\r\n<script>load('//www.google-analytics.com/analytics.js');</script>",
       true,
       "<script>var k='GoogleAnalyticsObject';</script>\r\n<script>load('//www.google-analytics.com/analytics.js');</script>"},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanHeadCode(c.in, c.removeGA), c.out) << c.in.toStdString();
  EXPECT_TRUE(HasLegacyAnalyticsScript(analytics));
  // Both markers are present, but the closing tag stands before the opening one and the block is
  // never closed, so they do not count as a script.
  EXPECT_FALSE(HasLegacyAnalyticsScript("</script><script>GoogleAnalyticsObject google-analytics.com/analytics.js"));
}

TEST(HeadCodePageCleaning, ErrorListText) {
  // The separator stands only between entries, with none after the last, and an empty list gives
  // an empty text.
  EXPECT_EQ(HttpErrorListText({404, 500}), "404=on;500=on");
  EXPECT_EQ(HttpErrorListText({}), "");
}

class HeadCodePage : public SettingsFrameTest {
protected:
  // The modified flag is cleared before the frame is built, so a test can tell whether loading and
  // activating the page changed the site by itself.
  TZvSettingsHtmlPage& Page(TZvSettingsFrameHost host = {}) {
    FSite->SetModified(false);
    TZvMainFrameSettings& f = MakeFrame(std::move(host));
    f.OnActivate(true, 9);
    return *f.tabHTML;
  }
  // Writes the publication date straight into the site's XML. Call it before Page(), so that the
  // page is built with the site already published.
  void MarkPublished() { FSite->XMLData()->WriteString("site.general.lastpublicationdate", "2026-01-01"); }
};

TEST_F(HeadCodePage, DialogCleansHeadCodeOnlyAndNamesItsFile) {
  const QString page = "<!DOCTYPE html><html><head><meta name=\"k\"></head><body></body></html>";
  // All three kinds receive the same full page. Kind 0 keeps only the meta tag, while kinds 1 and
  // 2 must store the text unchanged, tags included.
  const struct {
    int kind;
    const char* caption;
    QString stored;
  } cases[] = {{0, "", "<meta name=\"k\">"}, {1, "Edit robots.txt", page}, {2, "Edit .htaccess", page}};
  for (const auto& c : cases) {
    TzvDialogHtmlHead dlg(nullptr, c.kind, page);
    EXPECT_EQ(dlg.EditorText(), page);
    // Kind 0 has no caption in the table, so title and label are checked for the two file kinds
    // only.
    if (c.kind) {
      EXPECT_EQ(dlg.windowTitle(), c.caption);
      EXPECT_TRUE(dlg.Label7->text().contains(c.kind == 1 ? "robots.txt" : ".htaccess")) << dlg.Label7->text().toStdString();
    }
    EXPECT_FALSE(dlg.chkUseCustomHeadInDesign->isVisibleTo(&dlg));
    dlg.btnOKClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.FHeadLines, c.stored) << c.kind;
    // The cleaned text has to reach the editor as well as FHeadLines, so the two agree after OK.
    EXPECT_EQ(dlg.synSiteCustomHead->toPlainText(), c.stored);
  }
  // With the program setting off, old analytics snippets stay; the tags still go. (The memo
  // gives its lines with LF.)
  const QString snippet = QString::fromLatin1(kAnalyticsSnippet).replace("\r\n", "\n");
  // Written before the dialog is built and set back to true below, so both values are tried on the
  // same snippet.
  SettingsIni().WriteBool("General", "RemoveScriptGA", false);
  TzvDialogHtmlHead kept(nullptr, 0, snippet + "<BODY>");
  kept.btnOKClick();
  EXPECT_EQ(kept.FHeadLines, snippet);
  SettingsIni().WriteBool("General", "RemoveScriptGA", true);
  TzvDialogHtmlHead removed(nullptr, 0, snippet + "\n<BODY><meta name=\"m\">");
  removed.btnOKClick();
  // The line feed after the snippet stays here, whereas the table above shows a CR LF pair going
  // with it.
  EXPECT_EQ(removed.FHeadLines, "\n<meta name=\"m\">");
}

TEST_F(HeadCodePage, SwitchesWriteTheirSettings) {
  TZvSettingsHtmlPage& p = Page();
  EXPECT_FALSE(FSite->GetModified());
  // Pairs each box with a getter that reads the site at the time of the call, so one loop can
  // compare them before and after a click.
  const struct {
    QCheckBox* box;
    std::function<bool()> stored;
  } cases[] = {
      {p.chkDisableRightClick, [this] { return FSite->GetDisableRightClick(); }},
      {p.chkUsePhpSessionStart, [this] { return FSite->GetUsePhpSessionStart(); }},
      {p.chkEncryptEmailInForms, [this] { return FSite->GetEncryptEmails(); }},
      {p.chkApacheServer, [this] { return FSite->IsApacheWebServer(); }},
      {p.chkDisableRobots, [this] { return FSite->GetDisableRobots(); }},
  };
  for (const auto& c : cases) {
    // The starting value is read rather than assumed, since the switches need not share a default.
    // The first click must invert it and the second restore it.
    const bool before = c.stored();
    EXPECT_EQ(c.box->isChecked(), before) << c.box->objectName().toStdString();
    c.box->click();
    EXPECT_EQ(c.stored(), !before) << c.box->objectName().toStdString();
    c.box->click();
    EXPECT_EQ(c.stored(), before) << c.box->objectName().toStdString();
  }
  // The flag stays set although every value is back where it began: it records that writes took
  // place, not that there is a difference.
  EXPECT_TRUE(FSite->GetModified());
  // Switching e-mail encryption off and the Apache rules on warned once each, per click.
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 2);
  EXPECT_EQ(FSite->XMLData()->ReadString("site.host.apache_server"), "0");
}

TEST_F(HeadCodePage, HeadCodeDialogStoresOnOkOnly) {
  FSite->SetCustomHEAD("<meta name=\"old\">");
  TZvSettingsHtmlPage& p = Page();
  QString shown;
  bool accept = false;
  // Changes both references even when it returns false, so the page has to discard them on Cancel.
  // The captures are by reference, which lets the test change the answer later through accept.
  p.FRunHeadDialog = [&](QWidget*, QString& headLines, bool& useInDesign) {
    shown = headLines;
    headLines = "<meta name=\"new\">";
    useInDesign = true;
    return accept;
  };
  p.btnHtmlHead->click();
  EXPECT_EQ(shown, "<meta name=\"old\">");
  EXPECT_EQ(FSite->GetCustomHEAD(), "<meta name=\"old\">");
  EXPECT_FALSE(FSite->GetUseCustomHeadInDesign());
  accept = true;
  p.btnHtmlHead->click();
  EXPECT_EQ(FSite->GetCustomHEAD(), "<meta name=\"new\">");
  EXPECT_TRUE(FSite->GetUseCustomHeadInDesign());
}

TEST_F(HeadCodePage, CancelledCaptchaDialogUnticksTheBox) {
  TZvSettingsHtmlPage& p = Page();
  // The missing folder is the precondition for the dialog to open on ticking, so it is asserted
  // before any click.
  ASSERT_FALSE(QDir(ZvCaptchaFolder(FSite->DirOutput())).exists());
  EXPECT_FALSE(p.dvlCaptchaConfig->isVisibleTo(&p));
  int opened = 0;
  bool accept = false;
  p.FRunCaptchaDialog = [&](QWidget*) {
    ++opened;
    return accept;
  };
  // The click ticks the box, the dialog is cancelled, and the page unticks the box itself. A count
  // of one shows that this reset does not open the dialog again.
  p.chkEnableCaptcha->click();
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(p.chkEnableCaptcha->isChecked());
  EXPECT_FALSE(FSite->GetEnableCaptcha());
  EXPECT_FALSE(p.dvlCaptchaConfig->isVisibleTo(&p));
  accept = true;
  p.chkEnableCaptcha->click();
  EXPECT_EQ(opened, 2);
  EXPECT_TRUE(FSite->GetEnableCaptcha());
  EXPECT_TRUE(p.dvlCaptchaConfig->isVisibleTo(&p));
  // With a captcha folder, ticking opens nothing; the link still does, and a Cancel there
  // changes nothing.
  p.chkEnableCaptcha->click();
  // An empty folder is enough: its existence decides, not the pictures in it.
  QDir().mkpath(ZvCaptchaFolder(FSite->DirOutput()));
  accept = false;
  p.chkEnableCaptcha->click();
  EXPECT_EQ(opened, 2);
  EXPECT_TRUE(FSite->GetEnableCaptcha());
  // The signal is emitted directly, in place of a mouse click on the link.
  Q_EMIT p.dvlCaptchaConfig->clicked();
  EXPECT_EQ(opened, 3);
  EXPECT_TRUE(p.chkEnableCaptcha->isChecked());
}

TEST_F(HeadCodePage, HttpsNeedsAPublishedSite) {
  // A default-constructed QDateTime is invalid, which here plays the host that supplies no date.
  QDateTime asked;
  int asks = 0;
  TZvSettingsFrameHost host;
  // Captures asked and asks by reference, so a date assigned later reaches the page already built
  // with this host.
  host.GetSSLExpDateFromHost = [&](TZvSite&) {
    ++asks;
    return asked;
  };
  {
    // On the unpublished site the HTTPS controls are disabled and the help picture takes the place
    // of the check button. The block ends this page reference before the frame is made anew.
    TZvSettingsHtmlPage& p = Page(host);
    EXPECT_FALSE(p.chkUseSSL->isEnabled());
    EXPECT_FALSE(p.dtpSSLExpDate->isEnabled());
    EXPECT_FALSE(p.sbtCheckSSLExpDate->isVisibleTo(&p));
    EXPECT_TRUE(p.imgSSLHelp->isVisibleTo(&p));
  }
  MarkPublished();
  TZvSettingsHtmlPage& p = Page(host);
  // Fatal on failure, because clicking a disabled box does nothing and the checks after it would
  // mislead.
  ASSERT_TRUE(p.chkUseSSL->isEnabled());
  // No date from the host: the box stays ticked, with a note, and no date is stored.
  p.chkUseSSL->click();
  EXPECT_EQ(asks, 1);
  EXPECT_TRUE(FSite->UseSSL());
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_EQ(FSite->XMLData()->ReadString("site.host.ssl_expdate"), "");
  EXPECT_TRUE(p.sbtCheckSSLExpDate->isVisibleTo(&p));
  EXPECT_FALSE(p.imgSSLHelp->isVisibleTo(&p));
  EXPECT_TRUE(p.dtpSSLExpDate->isEnabled());
  // The check button stores the date the host gives and shows it.
  asked = QDateTime(QDate(2027, 3, 4), QTime(0, 0));
  // This is the second and last query: one came from the first tick, one comes from this button.
  p.sbtCheckSSLExpDate->click();
  EXPECT_EQ(FSite->GetSSLExpDate().date(), QDate(2027, 3, 4));
  EXPECT_EQ(p.dtpSSLExpDate->date(), QDate(2027, 3, 4));
  // A date typed in the picker is stored.
  p.dtpSSLExpDate->setDate(QDate(2028, 1, 2));
  EXPECT_EQ(FSite->GetSSLExpDate().date(), QDate(2028, 1, 2));
  // With a stored date, ticking again asks nothing.
  p.chkUseSSL->click();
  EXPECT_FALSE(FSite->UseSSL());
  p.chkUseSSL->click();
  // Still two, since the date stored through the picker outlives switching HTTPS off and on again.
  EXPECT_EQ(asks, 2);
}

TEST_F(HeadCodePage, IndexingSwitchUpdatesSitemapOptions) {
  // Both sitemap options are on before the page is built, so the indexing switch is what changes
  // their enabled state below.
  FSite->SetUseSitemap(true);
  FSite->SetUseSitemapImg(true);
  TZvSettingsHtmlPage& p = Page();
  // The sitemap page belongs to the same frame, so the test shows one page updating another at
  // once, without a new activation.
  TZvSettingsSitemapPage& sitemap = *FFrame->tabRSS;
  EXPECT_TRUE(sitemap.chkUseSitemap->isEnabled());
  p.chkDisableRobots->click();
  EXPECT_TRUE(FSite->GetDisableRobots());
  EXPECT_FALSE(sitemap.chkUseSitemap->isEnabled());
  EXPECT_FALSE(sitemap.chkUseSitemapImg->isEnabled());
  p.chkDisableRobots->click();
  EXPECT_TRUE(sitemap.chkUseSitemap->isEnabled());
}

} // namespace

} // namespace test_HeadCodePage
