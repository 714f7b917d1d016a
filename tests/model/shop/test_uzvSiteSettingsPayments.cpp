/*
 * Checks the payment modes of a site, the order mail settings and the blacklists used for orders.
 * Payment modes are added as XML text and become children of one container element, which the
 * counting, listing and name lookup tests then query. The blacklist and script extension tests
 * compare what a getter returns with the text kept in the document, because the two can differ on
 * purpose. Modified flag and cart file show whether a setter took a call as a change.
 */
#include "zvSettingsAccessorTest.h"

namespace test_uzvSiteSettingsPayments {

using namespace zvtest;

namespace {

using PaymentSettingsTest = SettingsAccessorTest;

// The enabled element is left out when its text is empty. The name goes in as it is, so it must
// not contain XML markup characters.
QString PaymentXml(const QString& name, const QString& enabled = QString()) {
  QString xml = "<payment><name>" + name + "</name>";
  if (!enabled.isEmpty()) xml += "<enabled>" + enabled + "</enabled>";
  return xml + "<fields><field name = \"account\" used = \"yes\"/></fields></payment>";
}

TEST_F(PaymentSettingsTest, Accessors) {
  using S = TZvSite;
  const TMarks CIC = TMarks::CartIfChanged;
  CheckAccessors({
      StrAccessor("MondialRelayLabelPR", "site.mondialrelay.pr_label", "Point Relais sélectionné:", "Relais:",
                  TMarks::NoMarkIfChanged, &S::GetMondialRelayLabelPR, &S::SetMondialRelayLabelPR),
      StrAccessor("MondialRelayNoPR", "site.mondialrelay.pr_none", "Aucun", "Rien", TMarks::NoMarkIfChanged,
                  &S::GetMondialRelayNoPR, &S::SetMondialRelayNoPR),
      StrAccessor("OrderFormIntro", "site.shopcart.order.intro", "", "Thanks\r\nfor your order", CIC,
                  &S::GetOrderFormIntro, &S::SetOrderFormIntro),
      StrAccessor("MerchantEmailFrom", "site.shopcart.order.merchant_from", "", "shop@example.com", CIC,
                  &S::GetMerchantEmailFrom, &S::SetMerchantEmailFrom),
      BoolAccessor("MerchantEmailBcc", "site.shopcart.order.merchant_bcc", true, CIC, &S::GetMerchantEmailBcc,
                   &S::SetMerchantEmailBcc),
      StrAccessor("OrderFormIPBlacklist", "site.shopcart.order.blacklists.IPs", "", "10.0.0.1\r\n10.0.0.2", CIC,
                  &S::GetOrderFormIPBlacklist, &S::SetOrderFormIPBlacklist),
      StrAccessor("OrderFormEmailBlacklist", "site.shopcart.order.blacklists.emails", "", "a@b.c\r\nd@e.f", CIC,
                  &S::GetOrderFormEmailBlacklist, &S::SetOrderFormEmailBlacklist),
  });
}

// Asking for a label must return its default without adding the parent element to the document;
// the payment container below behaves differently.
TEST_F(PaymentSettingsTest, RelayLabelsReadWithoutCreatingTheirArea) {
  EXPECT_EQ(FSite->GetMondialRelayLabelPR(), "Point Relais sélectionné:");
  EXPECT_EQ(FSite->GetMondialRelayNoPR(), "Aucun");
  EXPECT_EQ(Element("site.mondialrelay"), nullptr);
}

// Queries alone leave a container in place, and neither adding nor deleting modes raises the
// modified flag. Names compare without regard to case but as a whole, so "stripe" finds "STRIPE"
// and "STRIP" does not.
TEST_F(PaymentSettingsTest, PaymentList) {
  EXPECT_EQ(FSite->GetPaymentCount(), 0);
  EXPECT_FALSE(FSite->IsPaymentUsed("PayPal"));
  EXPECT_NE(Element("site.shopcart.payments"), nullptr);

  EXPECT_TRUE(FSite->AddXmlPayment(PaymentXml("PayPal")));
  EXPECT_TRUE(FSite->AddXmlPayment(PaymentXml("STRIPE")));
  // Other children of the container are not payment modes.
  Element("site.shopcart.payments")->AddChild("note", "x");
  const TXMLTags payments = FSite->GetXmlPayments();
  // The entries are read by index below, so a wrong count has to end the test here.
  ASSERT_EQ(payments.size(), 2);
  EXPECT_EQ(payments[0]->ReadString("name"), "PayPal");
  EXPECT_EQ(payments[1]->ReadString("name"), "STRIPE");
  EXPECT_NE(payments[0]->FindTag("fields.field"), nullptr);
  EXPECT_FALSE(FSite->GetModified());

  struct Case {
    const char* name;
    bool used;
  } cases[] = {{"STRIPE", true}, {"stripe", true}, {"Stripe", true}, {"STRIP", false}, {"paypal", true},
               {"", false},      {"Bank", false}};
  for (const auto& c : cases) EXPECT_EQ(FSite->IsPaymentUsed(c.name), c.used) << c.name;

  FSite->DeleteXmlPayments();
  EXPECT_EQ(Element("site.shopcart.payments"), nullptr);
  EXPECT_EQ(FSite->GetPaymentCount(), 0);
  // Deleting again with no modes left must not mark the site either.
  FSite->DeleteXmlPayments();
  EXPECT_FALSE(FSite->GetModified());
}

// The return value reports the rejection, and the count shows that no partial entry stays behind.
TEST_F(PaymentSettingsTest, TextWithoutAnElementAddsNoMode) {
  for (const char* text : {"", "just words", "</payment>"}) {
    EXPECT_FALSE(FSite->AddXmlPayment(text)) << text;
    EXPECT_EQ(FSite->GetPaymentCount(), 0) << text;
  }
}

// Bare line feeds count as line breaks too. Each pair of breaks is reduced to one in a single
// pass, so two breaks leave one but three leave two, and breaks at the end are dropped. The
// element's text shows a break as {CRLF}.
TEST_F(PaymentSettingsTest, EmailBlacklistIsCleanedUp) {
  struct Case {
    const char* typed;
    const char* stored; // the element's text
  } cases[] = {
      {"a@x.com\r\n\r\nb@x.com\r\nc@x.com\r\n\r\n", "a@x.com{CRLF}b@x.com{CRLF}c@x.com"},
      {"a@x.com\r\n\r\n\r\nb@x.com", "a@x.com{CRLF}{CRLF}b@x.com"},
      {"a@x.com\n\nb@x.com\n", "a@x.com{CRLF}b@x.com"},
      {"a@x.com", "a@x.com"},
      {"\r\n\r\n", ""},
  };
  for (const auto& c : cases) {
    // A different text goes in first, so each row starts from the same stored value and its own
    // call is a change.
    FSite->SetOrderFormEmailBlacklist("reset");
    FSite->SetOrderFormEmailBlacklist(c.typed);
    EXPECT_EQ(Element("site.shopcart.order.blacklists.emails")->AsString(), c.stored) << c.typed;
  }
  // A typed list that cleans up to the stored one changes nothing.
  FSite->SetOrderFormEmailBlacklist("a@x.com\r\nb@x.com");
  FSite->SetModified(false);
  MakeCartFile();
  // The comparison with the stored text has to come after the cleanup, otherwise saving the same
  // list with blank lines would clear the cart.
  FSite->SetOrderFormEmailBlacklist("a@x.com\r\n\r\nb@x.com\r\n");
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_FALSE(CartCleared());
}

// With all four services off the getter returns an empty text, but the stored list is kept.
// Switching on one of them, here the poll, brings it back.
TEST_F(PaymentSettingsTest, IPBlacklistHiddenWhileNoServiceIsUsed) {
  FSite->SetOrderFormIPBlacklist("10.0.0.1");
  for (const char* service : {"blog", "form2mail", "mailinglist", "poll"})
    FSite->XMLData()->WriteString(QString("site.iserv.%1.enabled").arg(service), "0");
  EXPECT_EQ(FSite->GetOrderFormIPBlacklist(), "");
  EXPECT_EQ(FSite->XMLData()->ReadString("site.shopcart.order.blacklists.IPs"), "10.0.0.1");
  FSite->SetUseISPoll(true);
  EXPECT_EQ(FSite->GetOrderFormIPBlacklist(), "10.0.0.1");
}

// The setter compares with what the getter returns, not with the stored text. After ".php" is
// stored, setting ".html" therefore counts as no change and ".php" stays in the document.
TEST_F(PaymentSettingsTest, ScriptExtensionAlwaysReadsHtml) {
  FSite->SetOrderFormScriptExtension(".php");
  EXPECT_EQ(FSite->GetOrderFormScriptExtension(), ".html");
  EXPECT_EQ(FSite->XMLData()->ReadString("site.shopcart.order.script_ext"), ".php");
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_TRUE(CartCleared());
  FSite->SetModified(false);
  FSite->SetOrderFormScriptExtension(".html");
  EXPECT_EQ(FSite->XMLData()->ReadString("site.shopcart.order.script_ext"), ".php");
  EXPECT_FALSE(FSite->GetModified());
}

} // namespace

} // namespace test_uzvSiteSettingsPayments
