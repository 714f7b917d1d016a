#include "uzvLegalReport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include "sDVIniFile.h"
#include "uzvPageNames.h"
#include "uzvSiteArchives.h"
#include "uzvSiteSettingsFooters.h"
#include "uzvSiteTextExchange.h"
#include "uzvTopicManagement.h"
#include "zvReportsTestSupport.h"

namespace test_uzvLegalReport {

using namespace zvtest;

namespace {

const QString kL = "     → <b><i><a:zv-action:clausia-docs>ClausiaAI to get all your website's legal documents</a></i></b>";
const QString kBanner = "⛔ Site not compliant to the GDPR ⟮ <i>General Data Protection Regulation</i> ⟯\r\n";
const QString kFooterLine = "⛔ No link to your \"<i>Terms of Use\"</i> present in the page footer of your website";
const QString kTermsLink = "<p><a href=\"TOPIC_UID_PFN_TOPIC_TOS\">Terms</a></p>";

class LegalReportTest : public ReportTest {
protected:
  void SetUp() override {
    ReportTest::SetUp();
    SettingsIni().WriteString("General", "Language", "en");
    // The legal-documents service's banner loads from its host (a site that chose the service
    // shows it).
    SettingsIni().WriteString("Services", "ClausiaScriptHost", "consent.example");
  }
  // A site that meets every duty: terms link in the small footer, a real terms text, no
  // outside service; the program's own cookie consent.
  TZvSite& OpenCompliant(const QString& topics = QString(), const QStringList& languages = {}) {
    TZvSite& site = Open(TopicXml("home0001", "page", "<name>Home</name>") + topics, languages);
    site.XMLData()->WriteString("site.themedata.footer_small.sections.section1.text", kTermsLink);
    // One section only: the second one's default text links to the terms page once the page
    // names are registered (by any render test run before in the same program).
    site.XMLData()->WriteString("site.themedata.footer_small.sections.count", "1");
    site.XMLData()->WriteString("site.tos.text", "<p>Our real terms.</p>");
    site.SetUseClausiaCookieConsent(false);
    return site;
  }
  QString Report() { return TZvLegalReport::GetLegalCompliantInfo(*FSite); }
};

TEST_F(LegalReportTest, ACompliantSiteGivesAnEmptyReport) {
  TZvSite& site = OpenCompliant();
  site.FML_LangISO639Ext = "-xx";
  EXPECT_EQ(Report(), "");
  // The language suffix is restored.
  EXPECT_EQ(site.FML_LangISO639Ext, "-xx");
}

// Every gallery template, made a site as the new-site creation makes it, raises no legal issue
// of its own: its footer links its terms page, whose text is a real one.
TEST_F(LegalReportTest, EveryGalleryTemplateAsMadeRaisesNoBlockingIssue) {
  const bool named = HasSitePageFNFunc();
  if (!named) RegisterPageNameHooks();
  const QString gallery = zvtest::DataDir() + "/gallery/";
  const QStringList names = QDir(gallery).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  ASSERT_EQ(names.size(), 3) << gallery.toStdString();
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QString root = PathOf("gallery-" + name + "/");
    ASSERT_EQ(TZvSiteArchives::RestoreSite(gallery + name + "/" + name + ".zva", root), QString());
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    FSite = std::make_unique<TZvSite>(root + "site14.xml", true);
    AppServices().SetCurrentSite(FSite.get());
    FSite->ConvertToMonoLang("en");
    FSite->UpdateTemplateData();
    // The new-site page's default.
    FSite->SetComplyToGDPR(true);
    const QString report = Report();
    EXPECT_FALSE(report.contains(QString::fromUtf8("⛔"))) << report.toStdString();
  }
  if (!named) {
    SetSitePageFNFunc({});
    SetTopicPageFNFunc({});
    SetSitePageFileNameFunc({});
  }
}

TEST_F(LegalReportTest, MissingFooterLinkOnAOneLanguageSite) {
  TZvSite& site = OpenCompliant();
  site.XMLData()->WriteString("site.themedata.footer_small.sections.section1.text", "<p>No link</p>");
  // The privacy checks run: the GDPR banner comes first; the service line ends the report.
  EXPECT_EQ(Report(), kBanner + kFooterLine + "\r\n\r\n" + kL);
  // "=tos=" in a footer counts as the link too.
  site.XMLData()->WriteString("site.themedata.footer_fat.sections.section1.text", "<p><a href=\"x=tos=y\">T</a></p>");
  EXPECT_EQ(Report(), "");
  // Without the privacy checks there is no banner.
  site.XMLData()->WriteString("site.themedata.footer_fat.sections.section1.text", "");
  site.SetUseClausiaCookieConsent(true);
  EXPECT_EQ(Report(), kFooterLine + "\r\n\r\n" + kL);
}

TEST_F(LegalReportTest, MultilingualFooterLineNamesTheLanguages) {
  TZvSite& site = OpenCompliant(QString(), {"fr"});
  site.XMLData()->WriteString("site.themedata.footer_small.sections.section1.text-fr", "<p>Pas de lien</p>");
  site.SetUseClausiaCookieConsent(true);
  EXPECT_EQ(Report(), kFooterLine + " (FR)\r\n\r\n" + kL);
}

TEST_F(LegalReportTest, PlaceholderTermsTextGivesTheServiceLineOnce) {
  TZvSite& site = OpenCompliant(QString(), {"de"});
  site.SetUseClausiaCookieConsent(true);
  site.XMLData()->WriteString("site.tos.text", "<p>Lorem ipsum dolor</p>");
  site.XMLData()->WriteString("site.tos.text-de", "<p>Echte Bedingungen</p>");
  const QString report = Report();
  EXPECT_EQ(report, "⛔ The page content of your \"<i>Terms of Use\"</i> is not valid (EN)\r\n" + kL + "\r\n");
  EXPECT_EQ(report.count(kL), 1);
  // Terms of sale from the legal-documents service: no terms line.
  site.SetClausiaCGVUrl("https://docs.example/cgv");
  EXPECT_EQ(Report(), "");
}

TEST_F(LegalReportTest, LegalDocumentsServiceSkipsTheTermsChecksAndTheirBanner) {
  TZvSite& site = OpenCompliant();
  site.XMLData()->WriteString("site.themedata.footer_small.sections.section1.text", "<p>No link</p>");
  site.XMLData()->WriteString("site.tos.text", "Lorem ipsum");
  site.SetClausiaCGUUrl("https://docs.example/cgu");
  EXPECT_EQ(Report(), "");
}

TEST_F(LegalReportTest, CookieServicesWithoutCustomisedConsent) {
  TZvSite& site = OpenCompliant();
  site.SetFacebookPixelId("1234567890");
  site.SetShowCookieConsent(true);
  site.SetUseCustomCookieConsent(false);
  EXPECT_EQ(Report(),
            "⚠ Your site does not have a dedicated page to explain your privacy policy ( \"<i>Options&gt;Cookies & Privacy </i>\")\r\n"
            "⚠ The \"<i>Activate customized cookies</i>\" option is not activated on your site.\r\n"
            "      <i>This is recommended due to the use of cookies on your site (Facebook Pixel)</i>\r\n\r\n" +
                kL);
  // A privacy page of its own removes the first line; a consent that is not shown is blocking.
  site.XMLData()->WriteString("site.general.cookieconsent.uidtopicmore", "home0001");
  site.SetShowCookieConsent(false);
  site.SetUseReCaptcha(true);
  EXPECT_EQ(Report(), "⛔ The \"<i>Prompt visitor for cookie consent</i>\" option is not activated on your site.\r\n"
                      "     <i>This is required due to the use of cookies on your site (Google ReCaptcha, Facebook Pixel)</i>\r\n\r\n" +
                          kL);
}

TEST_F(LegalReportTest, ServicesAndFormsFoundInTheSiteFile) {
  const QString video = "<brickval><youtube used = \"yes\"></youtube><form used = \"yes\"></form></brickval>";
  TZvSite& site = OpenCompliant(TopicXml("page0001", "page", "<name>P</name>", Item(video)));
  const TZvLegalReport::TServices s = TZvLegalReport::FindCookieServices(site);
  EXPECT_EQ(s.List, "YouTube;");
  EXPECT_TRUE(s.FormsUsed);
  site.SetShowCookieConsent(true);
  site.SetUseCustomCookieConsent(true);
  site.XMLData()->WriteString("site.general.cookieconsent.uidtopicmore", "home0001");
  const QString forms = "⚠ Your personal data management must be explained due to the user information collected by your site's forms";
  EXPECT_EQ(Report(), forms + "\r\n" + kL);
  // Both privacy_warning switches must be on.
  site.XMLData()->WriteBool("site.privacy_warning", false);
  EXPECT_EQ(Report(), "");
  site.XMLData()->WriteBool("site.privacy_warning", true);
  SettingsIni().WriteBool("General", "privacy_warning", false);
  EXPECT_EQ(Report(), "");
}

TEST_F(LegalReportTest, AHugeSiteFileIsNotReadAndCountsAsUsingForms) {
  TZvSite& site = OpenCompliant(TopicXml("page0001", "page", "<name>P</name>", Item("<brickval><youtube used = \"yes\"/></brickval>")));
  QFile file(site.SiteFileName());
  ASSERT_TRUE(file.resize(943718400)); // sparse: nothing is written
  const TZvLegalReport::TServices s = TZvLegalReport::FindCookieServices(site);
  EXPECT_EQ(s.List, "");
  EXPECT_TRUE(s.FormsUsed);
  file.resize(0);
}

TEST_F(LegalReportTest, NoPrivacyChecksWhenTheyAreSwitchedOffOrTheServiceConsentIsUsed) {
  const QString form = "<brickval><form used = \"yes\"></form></brickval>";
  TZvSite& site = OpenCompliant(TopicXml("page0001", "page", "<name>P</name>", Item(form)));
  site.SetFacebookPixelId("1234567890");
  site.SetComplyToGDPR(false);
  // With the privacy checks on, the switched-off GDPR option gives the banner.
  EXPECT_TRUE(Report().startsWith(kBanner));
  SettingsIni().WriteInteger("General", "no_privacy_respect", 1);
  EXPECT_EQ(Report(), "");
  SettingsIni().WriteInteger("General", "no_privacy_respect", 0);
  site.SetComplyToGDPR(true);
  site.SetUseClausiaCookieConsent(true);
  EXPECT_EQ(Report(), "");
}

} // namespace

} // namespace test_uzvLegalReport
