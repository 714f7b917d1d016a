/*
 * Checks the web address that opens an online legal questionnaire already filled in from a site's
 * settings, and the switch for the same service's cookie banner. A test changes the site through
 * setters or by writing XML paths directly, then asks for the address and looks up single
 * parameters in it. The address is requested anew at each lookup, so one test can change a setting
 * and ask again. The last test opens whole sites with topics, because one parameter is taken from
 * a page.
 */
#include "zvSettingsAccessorTest.h"

namespace test_uzvSiteSettingsLegal {

using namespace zvtest;

class LegalSettingsTest : public SettingsAccessorTest {
protected:
  // Works on a site that is already open: the next getter call is expected to see the new option.
  void WriteMakerOption(const QString& key, const QString& value) {
    const QString file = ::DataDir() + "dovran14.ini";
    QDir().mkpath(::DataDir());
    WriteIniString(file, "Clausia", key, value);
  }
  // The query of the questionnaire address as name=value items, in order.
  QStringList Query(const QString& lang = "en") {
    const QString url = FSite->GetClausiaPrefillUrl(lang);
    // The marker is 7 characters long, so the rest starts at the first name, as in v=1. An address
    // without it gives an empty list.
    const qsizetype q = url.indexOf("/form/?");
    return q < 0 ? QStringList() : url.mid(q + 7).split('&');
  }
  // Returns the value still percent-encoded, so expectations are written in encoded form. The
  // equals sign is part of the comparison, which keeps a name from matching a longer one that
  // starts the same way.
  QString Param(const QString& name, const QString& lang = "en") {
    for (const QString& item : Query(lang))
      if (item.startsWith(name + "=")) return item.mid(name.size() + 1);
    return "<none>";
  }
  // An empty enabled leaves the tag out, so a case can test how a payment without it is treated.
  // ASSERT_TRUE leaves only this helper on failure; the calling test goes on.
  void AddPayment(const QString& name, const QString& enabled = QString()) {
    QString xml = "<payment><name>" + name + "</name>";
    if (!enabled.isEmpty()) xml += "<enabled>" + enabled + "</enabled>";
    ASSERT_TRUE(FSite->AddXmlPayment(xml + "</payment>"));
  }
  const QString ScriptUrl = ZvClausiaDefaultCookieScriptUrl;
};

TEST_F(LegalSettingsTest, Accessors) {
  using S = TZvSite;
  CheckAccessors({
      BoolAccessor("UseClausiaCookieConsent", "site.general.cookieconsent.useclausia", true, TMarks::Marks,
                   &S::GetUseClausiaCookieConsent, &S::SetUseClausiaCookieConsent),
      StrAccessor("ClausiaCookieTheme", "site.general.cookieconsent.clausiatheme", "auto", "dark",
                  TMarks::MarksIfChanged, &S::GetClausiaCookieTheme, &S::SetClausiaCookieTheme),
  });
}

// The stored switch is off in each case, so a true answer can come only from the head code. The
// match is literal: a blank before src, none around the equals sign, the same quote on both sides,
// and the address in its exact case with nothing added, so ?v=2 makes the script count as absent.
TEST_F(LegalSettingsTest, ServiceScriptInTheHeadCode) {
  struct Case {
    QString head;
    bool found;
  } cases[] = {
      {"<script src=\"" + ScriptUrl + "\"></script>", true},
      {"<script async src='" + ScriptUrl + "'></script>", true},
      {"<script src = \"" + ScriptUrl + "\"></script>", false},
      {"<script\tsrc=\"" + ScriptUrl + "\"></script>", false},
      {"<script src=\"" + ScriptUrl.toUpper() + "\"></script>", false},
      {"<script src=\"" + ScriptUrl + "?v=2\"></script>", false},
      {"<script src=\"" + ScriptUrl + "'></script>", false},
      {"", false},
  };
  for (const auto& c : cases) {
    FSite->XMLData()->WriteString("site.general.custom_head", c.head);
    // Needed because the switch is on by default: left unset, it would give true even with an
    // empty head.
    FSite->XMLData()->WriteString("site.general.cookieconsent.useclausia", "0");
    EXPECT_EQ(FSite->HasClausiaScriptInHead(), c.found) << c.head.toStdString();
    EXPECT_EQ(FSite->GetUseClausiaCookieConsent(), c.found) << c.head.toStdString();
  }
  // While a PDF is exported the service's banner is off whatever the page holds.
  FSite->XMLData()->WriteString("site.general.custom_head", "<script src=\"" + ScriptUrl + "\"></script>");
  // The flag is not part of FSite and must be put back by hand; an EXPECT in between lets a
  // failing test still reach the reset.
  PdfExportActive = true;
  EXPECT_FALSE(FSite->GetUseClausiaCookieConsent());
  PdfExportActive = false;
  // The address looked for is an option.
  WriteMakerOption("CookieScriptUrl", "https://cdn.example.org/cc.js");
  EXPECT_FALSE(FSite->HasClausiaScriptInHead());
  FSite->XMLData()->WriteString("site.general.custom_head", "<script src=\"https://cdn.example.org/cc.js\">");
  EXPECT_TRUE(FSite->HasClausiaScriptInHead());
}

TEST_F(LegalSettingsTest, SiteThatChoseTheServiceKeepsIt) {
  FSite->XMLData()->WriteString("site.general.cookieconsent.useclausia", "1");
  EXPECT_TRUE(FSite->GetUseClausiaCookieConsent());
}

// Pins the parameter order and the encoding: blanks become plus signs and commas %2C. Settings
// without a value, such as the e-mail, are left out. data_personal is there because the order form
// requires an address by default.
TEST_F(LegalSettingsTest, AddressOfAFreshSite) {
  EXPECT_EQ(FSite->GetClausiaPrefillUrl("en"),
            "https://app.clausia.ai/en/form/?v=1&source=zarvo-14&documents=cgu%2Cprivacy%2Ccookies"
            "&org_name=Your+Company&org_address=Your+Company%2C+999+Dovran+Blvd%2C+Los+Angeles%2C+CA+91350"
            "&country=US&language=en&data_personal=1&cookie_manager=clausiaai&cookie_essential=1&cookie_analytics=1&cookie_social=1"
            "&cookie_preference=1");
}

// The given language is trimmed and lower-cased. An empty one falls back to the site's own, here
// es, while one that is not accepted, such as ja or the single letter d, becomes fr and not es.
TEST_F(LegalSettingsTest, Language) {
  FSite->FML_LangISO639 = "es";
  struct Case {
    const char* given;
    const char* lang;
  } cases[] = {{"  DE ", "de"}, {"ja", "fr"}, {"", "es"}, {"pt", "pt"}, {"d", "fr"}};
  for (const auto& c : cases) {
    const QString url = FSite->GetClausiaPrefillUrl(c.given);
    EXPECT_TRUE(url.startsWith(QString("https://app.clausia.ai/") + c.lang + "/form/?")) << url.toStdString();
    EXPECT_EQ(Param("language", c.given), c.lang);
  }
}

TEST_F(LegalSettingsTest, OrganisationValues) {
  FSite->SetOrganizationName(QString(200, 'n'));
  EXPECT_EQ(Param("org_name"), QString(128, 'n'));
  FSite->SetOrganizationLegalName("Société Générale & Co");
  EXPECT_EQ(Param("org_name"), "Soci%C3%A9t%C3%A9+G%C3%A9n%C3%A9rale+%26+Co");
  // A cut between the halves of a surrogate pair drops the broken character.
  FSite->SetOrganizationLegalName(QString(127, 'a') + QString::fromUtf8("\xF0\x9F\x98\x80") + "b");
  // The emoji fills UTF-16 units 128 and 129, so a cut at 128 would keep half of it; 127 letters
  // remain.
  EXPECT_EQ(Param("org_name"), QString(127, 'a'));
  FSite->SetOrganizationAddress("12 rue X\r\n75000 Paris");
  EXPECT_EQ(Param("org_address"), "12+rue+X%2C+75000+Paris");
  FSite->SetOrganizationVATNumber(QString(30, '9'));
  EXPECT_EQ(Param("org_vat"), QString(24, '9'));
  FSite->SetOrganizationCourt("RCS (Paris)*");
  EXPECT_EQ(Param("org_court"), "RCS+(Paris)*");
}

// The e-mail has an order of preference: the organisation's own, then the order form's, then one
// made from the host login and the last two labels of the remote site, without www and myshop.
TEST_F(LegalSettingsTest, EmailAndSiteAddressFallBacks) {
  SetSettingsIni(std::make_unique<TDVIniFile>(PathOf("Zarvo.ini")));
  EXPECT_EQ(Param("org_email"), "<none>");
  FSite->XMLData()->WriteString("site.host.login", "me");
  FSite->XMLData()->WriteString("site.host.remote_site", " http://www.myshop.example.com/ ");
  FSite->XMLData()->WriteString("site.host.ssl_enabled", "1");
  EXPECT_EQ(Param("org_email"), "me@example.com");
  // Outer blanks and the final slash are removed, and http turns into https because ssl_enabled is
  // 1.
  EXPECT_EQ(Param("site_url"), "https%3A%2F%2Fwww.myshop.example.com");
  FSite->XMLData()->WriteString("site.shopcart.order.email", "orders@shop.example");
  EXPECT_EQ(Param("org_email"), "orders@shop.example");
  EXPECT_EQ(Param("data_contact"), "1");
  FSite->SetOrganizationEmail("boss@shop.example");
  EXPECT_EQ(Param("org_email"), "boss@shop.example");
  FSite->XMLData()->WriteString("site.host.remote_site", "");
  EXPECT_EQ(Param("site_url"), "<none>");
  FSite->SetOrganizationSiteURL("https://shop.example/");
  EXPECT_EQ(Param("site_url"), "https%3A%2F%2Fshop.example%2F");
}

// A payment without an enabled tag counts as enabled, and one with 0 adds nothing. Names are
// compared with their case: PayPal gives its own flag, but paypal is treated like BANKTRANSFER and
// gives payment_card. STRIPE alone brings five flags.
TEST_F(LegalSettingsTest, PaymentFlags) {
  const QStringList all = {"payment_card",  "payment_paypal",    "payment_sepa",
                           "payment_klarna", "payment_applepay", "payment_googlepay"};
  struct Case {
    std::vector<std::pair<QString, QString>> payments; // name, enabled
    QStringList flags;
  } cases[] = {
      {{}, {}},
      {{{"BANKTRANSFER", ""}}, {"payment_card"}},
      {{{"PayPal", "0"}}, {}},
      {{{"PayPal", ""}}, {"payment_paypal"}},
      {{{"paypal", "1"}}, {"payment_card"}},
      {{{"STRIPE", "1"}},
       {"payment_card", "payment_sepa", "payment_klarna", "payment_applepay", "payment_googlepay"}},
      {{{"PayPal", "1"}, {"STRIPE", "0"}}, {"payment_paypal"}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n++);
    FSite->DeleteXmlPayments();
    for (const auto& [name, enabled] : c.payments) AddPayment(name, enabled);
    for (const QString& flag : all) EXPECT_EQ(Param(flag), c.flags.contains(flag) ? "1" : "<none>") << flag.toStdString();
  }
}

TEST_F(LegalSettingsTest, TrackingAndCookieFlags) {
  auto flags = [this](const QStringList& names) {
    QStringList present;
    for (const QString& n : names)
      if (Param(n) == "1") present << n;
    return present;
  };
  const QStringList tracking = {"data_connection", "data_navigation", "tracking_analytics", "tracking_pixels",
                                "tracking_cookies", "cookie_marketing"};
  EXPECT_EQ(flags(tracking), QStringList());
  FSite->XMLData()->WriteString("site.general.google.analytics4_code", "G-1");
  EXPECT_EQ(flags(tracking), QStringList({"data_connection", "data_navigation", "tracking_analytics"}));
  // Each source is cleared before the next is set, so the flags seen belong to one source.
  // AdSense, set last, brings no data flags, unlike the other two.
  FSite->XMLData()->WriteString("site.general.google.analytics4_code", "");
  FSite->XMLData()->WriteString("site.general.facebook.pixel_id", "123");
  EXPECT_EQ(flags(tracking), QStringList({"data_connection", "data_navigation", "tracking_pixels", "cookie_marketing"}));
  FSite->XMLData()->WriteString("site.general.facebook.pixel_id", "");
  FSite->XMLData()->WriteString("site.general.ads.adsense.pubid", "pub-1");
  EXPECT_TRUE(FSite->IsAdSenseUsed());
  EXPECT_EQ(flags(tracking), QStringList({"tracking_cookies", "cookie_marketing"}));

  // The cookie banner in use: the service's by default, else the site's own box when chosen.
  EXPECT_EQ(Param("cookie_manager"), "clausiaai");
  FSite->SetUseClausiaCookieConsent(false);
  EXPECT_EQ(Param("cookie_manager"), "<none>");
  FSite->XMLData()->WriteString("site.general.cookieconsent.custom", "1");
  EXPECT_EQ(Param("cookie_manager"), "custom");
  FSite->SetUseClausiaCookieConsent(true);
  EXPECT_EQ(Param("cookie_manager"), "clausiaai");
  FSite->XMLData()->WriteString("site.general.gdpr", "0");
  EXPECT_EQ(Param("cookie_essential"), "<none>");
  for (const char* service : {"ga", "fb", "twitter", "fnckie"})
    FSite->XMLData()->WriteString(QString("site.general.cookieconsent.%1.used").arg(service), "0");
  EXPECT_EQ(flags({"cookie_analytics", "cookie_social", "cookie_preference"}), QStringList());
  FSite->XMLData()->WriteString("site.general.cookieconsent.vimeo.used", "1");
  EXPECT_EQ(flags({"cookie_analytics", "cookie_social", "cookie_preference"}), QStringList({"cookie_social"}));
}

TEST_F(LegalSettingsTest, AccountsAndOrderForm) {
  // data_personal has three sources here: a required address, a required company and accounts. The
  // earlier ones are off when the next is tried, so one alone must be enough.
  FSite->SetOrderFormAddressRequired(false);
  EXPECT_EQ(Param("data_personal"), "<none>");
  FSite->SetOrderFormCompanyRequired(true);
  EXPECT_EQ(Param("data_personal"), "1");
  FSite->SetOrderFormCompanyRequired(false);
  EXPECT_EQ(Param("password_policy"), "<none>");
  FSite->XMLData()->WriteString("site.general.accounts.used", "1");
  EXPECT_EQ(Param("has_accounts"), "1");
  EXPECT_EQ(Param("data_personal"), "1");
  EXPECT_EQ(Param("data_contact"), "1");
  EXPECT_EQ(Param("password_policy"), "Min.+6+characters");
  FSite->XMLData()->WriteString("site.general.accounts.min_pwd_len", "");
  EXPECT_EQ(Param("password_policy"), "<none>");
}

// An emptied value must vanish together with its parameter name, and an empty organisation name
// must not bring back the placeholder of a fresh site.
TEST_F(LegalSettingsTest, QueryNeverHoldsEmptyParameters) {
  FSite->SetOrganizationName("");
  FSite->SetOrganizationAddress("");
  FSite->XMLData()->WriteString("site.shopcart.countries.store_cnt", "be");
  const QString url = FSite->GetClausiaPrefillUrl("fr");
  EXPECT_FALSE(url.endsWith("&"));
  EXPECT_FALSE(url.contains("=&"));
  EXPECT_FALSE(url.contains("&&"));
  EXPECT_EQ(Param("country", "fr"), "BE");
  EXPECT_EQ(Param("org_name", "fr"), "<none>");
  const QStringList items = Query("fr");
  ASSERT_GE(items.size(), 4);
  EXPECT_EQ(items.mid(0, 3), QStringList({"v=1", "source=zarvo-14", "documents=cgu%2Cprivacy%2Ccookies"}));
}

// An http or ftp address in the option is ignored and the default service is used. An https one is
// taken with its path, and the missing slash before the language is added.
TEST_F(LegalSettingsTest, OnlyAnHttpsServiceReceivesTheData) {
  WriteMakerOption("ServiceUrl", "http://legal.example.org/");
  EXPECT_TRUE(FSite->GetClausiaPrefillUrl("en").startsWith("https://app.clausia.ai/en/form/?"));
  WriteMakerOption("ServiceUrl", "ftp://legal.example.org/");
  EXPECT_TRUE(FSite->GetClausiaPrefillUrl("en").startsWith("https://app.clausia.ai/en/form/?"));
  WriteMakerOption("ServiceUrl", "https://legal.example.org/docs");
  EXPECT_TRUE(FSite->GetClausiaPrefillUrl("en").startsWith("https://legal.example.org/docs/en/form/?v=1&"));
}

#include "zvTopicTestSupport.h"

// general goes in as raw XML, so it must be well formed. One arg call fills all three places, so a
// %1 inside a text is not replaced in turn.
QString TopicXml(const QString& uid, const QString& type, const QString& general = QString()) {
  return QString(R"(<topic type = "%1" uid = "%2"><general>%3</general></topic>)").arg(type, uid, general);
}

QString ServicesParam(const TZvSite& site) {
  for (const QString& item : site.GetClausiaPrefillUrl("en").split('&'))
    if (item.startsWith("services=")) return item.mid(9);
  return "<none>";
}

using LegalTopicsTest = zvtest::TopicTest;

// The home page is the first page that is neither external nor the intro page: ext00001 and
// intro001 are passed over, and home0001 comes before page0002. Without a description the
// parameter is left out.
TEST_F(LegalTopicsTest, ServicesAreTheHomePageDescription) {
  auto site = OpenSiteWithTopics(
      TopicXml("ext00001", "external", "<meta><description>outside</description></meta>") +
          TopicXml("intro001", "page", "<index>1</index><meta><description>intro</description></meta>") +
          TopicXml("home0001", "page", "<index>2</index><meta><description>We bake bread</description></meta>") +
          TopicXml("page0002", "page", "<index>3</index><meta><description>other</description></meta>"),
      "<siteintropage>intro001</siteintropage>");
  EXPECT_EQ(ServicesParam(*site), "We+bake+bread");
  auto bare = OpenSiteWithTopics(TopicXml("home0001", "page"), QString(), "bare");
  EXPECT_EQ(ServicesParam(*bare), "<none>");
}

} // namespace test_uzvSiteSettingsLegal
