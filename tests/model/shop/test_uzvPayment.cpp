/*
 * Checks how a TZvPayment reads, changes and writes the XML description of one payment mode. The
 * tests build it from a template file, from XML text or from an element of another tree, then
 * compare the getters with the stored fields, with absent fields and absent values among the
 * cases. After a setter the raw stored value is often read as well, which separates what is stored
 * from what a getter makes of it. Some results also depend on the current site, a state shared
 * through AppServices(), so there the order of opening a site, setting its language suffix and
 * calling a getter matters.
 */
#include "sDVFiles.h"
#include "uzvPayment.h"
#include "zvPaymentTestSupport.h"
#include "zvSiteTestSupport.h"

namespace test_uzvPayment {

namespace {

class PaymentTest : public zvtest::SiteTest {
protected:
  // The base set-up has to come first; the templates are then installed, so each test can open the
  // files that Template() names.
  void SetUp() override {
    SiteTest::SetUp();
    zvtest::InstallPaymentTemplates();
  }
  static QString Template(const QString& name) { return ShopcartDir() + name; }
  // Keeps the order of the list, so a comparison with the result checks the order of the fields as
  // well as their names.
  static QStringList FieldNames(const TXMLTags& fields) {
    QStringList names;
    for (const TXMLTag* f : fields) names << f->GetAttr("name");
    return names;
  }
};

TEST_F(PaymentTest, TemplateAccessors) {
  TZvPayment pp(Template("pm.paypal-en.xml"));
  EXPECT_EQ(pp.FFilename, Template("pm.paypal-en.xml"));
  EXPECT_TRUE(pp.FLoaded);
  EXPECT_EQ(pp.Ffields.size(), 12);
  EXPECT_EQ(pp.Fscripts.size(), 2);
  EXPECT_EQ(pp.GetInternalName(), "PayPal");
  EXPECT_EQ(pp.GetType(), "online");
  EXPECT_EQ(pp.GetVersion(), "2.00");
  EXPECT_EQ(pp.GetJSCallbackFunction(), "PW_PAYPAL");
  EXPECT_EQ(pp.GetTimeOffset(), "+1");
  EXPECT_EQ(pp.GetPresentation(), "Pay safely with [bold]PayPal[/bold]");
  EXPECT_TRUE(pp.GetEnabled());
  EXPECT_TRUE(pp.GetUseServerTime());
  EXPECT_EQ(pp.GetZones(), ""); // ":0/FR:2"
  EXPECT_EQ(pp.GetIconFilename(), "icon.pm.pp.png");
  EXPECT_EQ(pp.GetDescription(), "Pay with PayPal");
  EXPECT_EQ(pp.GetButtonText(), "Pay now");
  EXPECT_EQ(pp.GetTitle(), ""); // no such field
  EXPECT_EQ(FieldNames(pp.GetLocalizedFields()), QStringList({"payment_desc", "button_text"}));

  EXPECT_EQ(pp.GetCurrencyList(), "GBP"); // no list: the value
  ASSERT_NE(pp.GetField("merchant_1"), nullptr);
  EXPECT_EQ(pp.GetScript("cgi1"), nullptr);
  ASSERT_NE(pp.GetScript("js"), nullptr);
  EXPECT_FALSE(pp.UsePHP()); // the PHP script file is not used
  EXPECT_TRUE(TZvPayment(Template("pm.paybox-en.xml")).UsePHP());

  const struct {
    const char* field;
    TZvPaymentFieldInfo info;
    const char* def;
    const char* expected;
  } infos[] = {
      {"merchant_1", PAYMENT_FIELD_VARNAME, "", "PW_PAYPAL_EMAIL"},
      {"merchant_1", PAYMENT_FIELD_DESC, "x", "The address of your PayPal account"},
      {"merchant_1", PAYMENT_FIELD_LABEL, "", "PayPal e-mail"},
      {"merchant_1", PAYMENT_FIELD_VALUE, "x", ""},            // present but empty
      {"merchant_1", PAYMENT_FIELD_MULTISELSEP, "none", "none"}, // missing child: the default
      {"url_1", PAYMENT_FIELD_TYPE, "", "url[topic]"},
      {"btn_pp_color", PAYMENT_FIELD_LIST, "", "gold|blue|silver|black|white"},
      {"no_such_field", PAYMENT_FIELD_LABEL, "dflt", ""}, // missing field: never the default
  };
  // The three kinds of absence differ: an empty child gives "" even with a default, a missing
  // child gives the default, and a missing field gives "" whatever the default is. The streamed
  // field and info number tell which row failed.
  for (const auto& c : infos)
    EXPECT_EQ(pp.GetFieldInfo(c.field, c.info, c.def), c.expected) << c.field << " " << c.info;

  // The first "currency" is not used: the later namesake is not looked at.
  const TZvPayment twice("<payment><fields><field name=\"currency\" used=\"no\"><value>A</value></field>"
                         "<field name=\"currency\"><var_list>B|C</var_list><value>B</value></field></fields></payment>");
  EXPECT_EQ(twice.GetField("currency"), nullptr);
  // An unused field counts as a missing one here, so the answer is "" and not "dflt", although a
  // second usable "currency" follows.
  EXPECT_EQ(twice.GetFieldInfo("currency", PAYMENT_FIELD_VALUE, "dflt"), "");
  EXPECT_EQ(twice.GetCurrencyList(), "");
  EXPECT_EQ(TZvPayment("<payment><fields><field name=\"currency\"><var_list>B|C</var_list><value>B</value></field>"
                       "</fields></payment>").GetCurrencyList(), "B|C");

  // Switches: a field without a value counts as on (the pill as off), a missing one as off.
  EXPECT_FALSE(pp.GetUploadSC());      // "0"
  EXPECT_TRUE(pp.GetPayPalShipping()); // no value
  EXPECT_FALSE(pp.GetPayPalBtnPill()); // no value
  EXPECT_FALSE(pp.GetUploadVersion()); // no field
  EXPECT_TRUE(pp.GetUploadCI());       // no site open: the field alone
  EXPECT_EQ(pp.GetPayPalBtnColor(), "gold");
}

TEST_F(PaymentTest, SettersWriteOnlyExistingFields) {
  TZvPayment pp(Template("pm.paypal-en.xml"));
  pp.SetUploadSC(true);
  pp.SetPayPalBtnPill(true);
  pp.SetPayPalBtnColor("blue");
  pp.SetIconFilename("icon.pm.cc3.png");
  EXPECT_TRUE(pp.GetUploadSC());
  EXPECT_EQ(pp.GetFieldInfo("btn_pp_pill", PAYMENT_FIELD_VALUE), "1");
  EXPECT_EQ(pp.GetPayPalBtnColor(), "blue");
  EXPECT_EQ(pp.GetFieldInfo("payment_icon", PAYMENT_FIELD_VALUE), "icon.pm.cc3.png");
  // The value stored by the setter stays icon.pm.cc3.png; the shorter name is made only when
  // GetIconFilename() reads it. Code that needs the stored name has to read the field itself.
  EXPECT_EQ(pp.GetIconFilename(), "icon.pm.cc.png");

  // Comparing the whole generated text shows more than the getters could: a setter that created
  // its missing field, even an empty one, would change it.
  const QString before = pp.Generate();
  pp.SetUploadVersion(true); // no such field
  pp.SetTitle("Title");      // no such field
  pp.SetButtonImage("x.png"); // no such field
  EXPECT_EQ(pp.Generate(), before);

  // These settings are not in the list of fields but in elements of the payment itself, such as
  // payment.enabled, so the rule about missing fields does not hold for them. SetZones, for one,
  // also works on a bare <payment/>.
  pp.SetEnabled(false);
  pp.SetUseServerTime(false);
  pp.SetZones("FR,BE:2/*:4");
  pp.SetTaxes("t1,t2");
  pp.SetUserScriptCode("line 1\r\nline 2");
  EXPECT_EQ(pp.ReadString("payment.enabled"), "0");
  EXPECT_FALSE(pp.GetEnabled());
  EXPECT_FALSE(pp.GetUseServerTime());
  EXPECT_EQ(pp.GetZones(), "FR,BE:2/*:4");
  EXPECT_EQ(pp.GetTaxes(), "t1,t2");
  EXPECT_EQ(pp.GetUserScriptCode(), "line 1\r\nline 2");
}

TEST_F(PaymentTest, DefaultsOfABareDescription) {
  const QString xml = "<payment><name>X</name></payment>";
  TZvPayment p(xml);
  // The one string argument may be a file name or XML text, and FFilename keeps it unchanged in
  // both cases. A filled FFilename therefore does not prove that there is a file.
  EXPECT_EQ(p.FFilename, xml);
  EXPECT_FALSE(p.FLoaded);
  EXPECT_EQ(p.GetInternalName(), "X");
  EXPECT_EQ(p.GetType(), "offline");
  EXPECT_TRUE(p.GetEnabled());
  EXPECT_TRUE(p.GetUseServerTime());
  EXPECT_EQ(p.GetTimeOffset(), "0");
  EXPECT_EQ(p.GetPayPalBtnColor(), ""); // the field is missing
  // Made from text: there is no file to write back to.
  EXPECT_FALSE(p.Save());

  // Fields only: not loaded without script files.
  EXPECT_FALSE(TZvPayment("<payment><fields><field name=\"a\"/></fields></payment>").FLoaded);
}

TEST_F(PaymentTest, ZonesAndIconNames) {
  const struct {
    const char* stored;
    const char* read;
  } zones[] = {{":0", ""}, {":0/FR:2", ""}, {"FR:2", "FR:2"}, {":05", ":05"}, {"", ""}};
  // The leading ":0" counts only as a whole entry, at the end of the text or before a "/":
  // ":0/FR:2" reads as empty, while ":05" is another number and stays. The setter stores the text
  // as given, and the getter does the reduction.
  for (const auto& z : zones) {
    TZvPayment p("<payment/>");
    p.SetZones(z.stored);
    EXPECT_EQ(p.GetZones(), z.read) << z.stored;
  }
  const struct {
    const char* stored;
    const char* read;
  } icons[] = {{"icon.pm.pp2.png", "icon.pm.pp.png"},
               {"icon.pm.pp4.png", "icon.pm.pp.png"},
               {"icon.pm.pp5.png", "icon.pm.pp5.png"},
               {"icon.pm.pagseguro1.png", "icon.pm.pagseguro.png"},
               {"icon.pm.pagseguro2.png", "icon.pm.pagseguro.png"},
               {"icon.pm.mastercard2.png", "icon.pm.mastercard.png"},
               {"icon.pm.check3.png", "icon.pm.check.png"},
               {"icon.pm.cc2.png", "icon.pm.cc.png"},
               {"icon.pm.cc5.png", "icon.pm.cc.png"},
               {"icon.pm.cc6.png", "icon.pm.cc.png"},
               {"icon.pm.cc7.png", "icon.pm.cc7.png"},
               {"icon.pm.CC2.png", "icon.pm.CC2.png"},
               {"icon.pm.visa.png", "icon.pm.visa.png"}};
  // Only certain numbered variants lose their digit: pp4 becomes pp but pp5 stays, cc6 becomes cc
  // but cc7 stays. The match is case-sensitive, so CC2 is left alone.
  for (const auto& i : icons) {
    // The empty payment_icon field has to be there, since SetIconFilename() does not create a
    // missing field and the name would be lost.
    TZvPayment p("<payment><fields><field name=\"payment_icon\"><value/></field></fields></payment>");
    p.SetIconFilename(i.stored);
    EXPECT_EQ(p.GetIconFilename(), i.read) << i.stored;
  }
}

TEST_F(PaymentTest, CreationFormsAndRoundTrip) {
  // A copy of a site element is detached from the site and has no file.
  TXMLParser doc;
  ASSERT_TRUE(doc.Parse("<site><shopcart><payments><payment><name>A</name><fields>"
                        "<field name=\"payment_desc\"><value>old</value></field></fields>"
                        "<scriptfiles><scriptfile name=\"js\"/></scriptfiles></payment></payments></shopcart></site>"));
  TXMLTag* element = doc.FindTag("site.shopcart.payments.payment");
  TZvPayment copy(element);
  EXPECT_TRUE(copy.FFilename.isEmpty());
  EXPECT_TRUE(copy.FLoaded);
  EXPECT_EQ(copy.GetInternalName(), "A");
  copy.SetDescription("new");
  EXPECT_EQ(copy.GetDescription(), "new");
  // The source element still holds "old" after the copy was given "new", so the two share no nodes
  // and the site's tree cannot be changed through the copy.
  EXPECT_EQ(element->ReadString("fields.field.value"), "old");
  EXPECT_FALSE(copy.Save());

  // A name that does not exist is taken for XML text and gives an empty description.
  TZvPayment missing(PathOf("nothing-here.xml"));
  EXPECT_EQ(missing.Count(), 0);
  EXPECT_FALSE(missing.FLoaded);
  EXPECT_EQ(missing.GetInternalName(), "");

  // From a file (read as UTF-8 without a byte-order mark), saved with one, read again alike.
  const QString file = PathOf("check.xml");
  // Works on a copy because Save() without a name writes back to the file the object was read
  // from, which would otherwise be the installed template.
  ASSERT_TRUE(QFile::copy(Template("pm.check-en.xml"), file));
  TZvPayment check(file);
  EXPECT_EQ(check.GetTitle(), QString::fromUtf8("Chèque"));
  check.SetDescription("Changed");
  ASSERT_TRUE(check.Save()); // back to its own file
  EXPECT_TRUE(ReadFile("check.xml").startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  TZvPayment again(file);
  EXPECT_EQ(again.GetDescription(), "Changed");
  // Equal text after the second reading shows that the byte-order mark written by Save() is
  // consumed on loading and does not end up in the content.
  EXPECT_EQ(again.Generate(), check.Generate());
  ASSERT_TRUE(again.Save(PathOf("copy.xml")));
  EXPECT_EQ(ReadFile("copy.xml"), ReadFile("check.xml"));
}

TEST_F(PaymentTest, PerLanguageValuesFollowTheCurrentSite) {
  // No site open: the bare keys.
  TZvPayment check(Template("pm.check-en.xml"));
  check.SetInstructions("Bare");
  EXPECT_EQ(check.GetField("payment_instr")->ReadString("value"), "Bare");

  auto site = NewSite(); // the current site from now on
  ASSERT_EQ(AppServices().CurrentSite(), site.get());
  // The suffix is appended to the key of a localized value, so "value" becomes "value-fr".
  // Changing it takes effect on the next call, also for an object made before the site was opened.
  site->FML_LangISO639Ext = "-fr";
  EXPECT_EQ(check.GetTitle(), QString::fromUtf8("Chèque")); // falls back to the main value
  check.SetTitle("Titre");
  check.SetEmailInstructions("ignored: no such field");
  const TXMLTag* title = check.GetField("payment_title");
  EXPECT_EQ(title->ReadString("value-fr"), "Titre");
  EXPECT_EQ(title->ReadString("value"), QString::fromUtf8("Chèque"));
  EXPECT_EQ(check.GetTitle(), "Titre");
  EXPECT_EQ(check.GetEmailInstructions(), "");
  site->FML_LangISO639Ext.clear();
  EXPECT_EQ(check.GetTitle(), QString::fromUtf8("Chèque"));

  // The PayPal mode passes customer data only when the order form suits PayPal.
  const QString ci = "<payment><name>%1</name><fields><field name=\"upload_ci\"><value>1</value></field></fields></payment>";
  // Only the exact name "PayPal" brings in the site's order form; with "paypal" the stored "1"
  // alone decides. Comparing with ValidPayPalCIFields() keeps the test independent of what the new
  // site's form contains.
  EXPECT_EQ(TZvPayment(ci.arg("PayPal")).GetUploadCI(), site->ValidPayPalCIFields());
  EXPECT_TRUE(TZvPayment(ci.arg("paypal")).GetUploadCI());
}

TEST_F(PaymentTest, ButtonImageExtensionInTheSitePaymentsFolder) {
  auto site = NewSite();
  TZvPayment p("<payment/>");
  zvtest::WriteBytes(site->DirPayments() + "payment-2-btn.PNG", "x");
  zvtest::WriteBytes(site->DirPayments() + "payment-12-btn.gif", "x");
  AppServices().SetCurrentSite(nullptr); // opening made the site the current one
  EXPECT_EQ(p.GetButtonImageFileExt(2), "");
  AppServices().SetCurrentSite(site.get());
  // The extension comes back in lower case although the file is called .PNG. The number must match
  // as a whole: 1 finds nothing, even with payment-12-btn.gif in the folder.
  EXPECT_EQ(p.GetButtonImageFileExt(2), ".png");
  EXPECT_EQ(p.GetButtonImageFileExt(12), ".gif");
  EXPECT_EQ(p.GetButtonImageFileExt(1), "");
  EXPECT_EQ(p.GetButtonImageFileExt(-1), "");
}

TEST_F(PaymentTest, PaymentModeTableEntry) {
  const QString xml = R"(<payment><type>%1</type><callback>PW_X</callback><zones>FR:2</zones>
    <user_script><script_code>go(&quot;a\b&quot;)</script_code></user_script><fields>
    <field name="payment_title"><value>Not in the entry</value></field>
    <field name="payment_desc"><value>Say &quot;hi&quot; C:\dir</value></field>
    <field name="payment_instr"><value>Line 1{CRLF}Line 2 &amp;#38;#39;x&amp;#38;#160;&amp;#38;#34;&amp;#60;br&amp;#62;</value></field>
    <field name="payment_icon"><value>icon.pm.cc5.png</value></field></fields></payment>)";
  TZvPayment online(xml.arg("online"));
  // The number is padded to four digits (2 gives p0002), {CRLF} becomes a space, and quotes and
  // backslashes in the description are escaped for the script. The icon goes through the same
  // reduction as in GetIconFilename(), and the last item stays empty because the type is not
  // "script".
  EXPECT_EQ(online.GetPayment_SC_PAYMODE(2).toStdString(),
            R"([ 'p0002', "Say \"hi\" C:\\dir", "FR:2", "", "PW_X", "", "icon.pm.cc.png", "Line 1 Line 2 \'x\"<br>", "" ])");
  // A script mode carries its code, backslashes as they are.
  TZvPayment script(xml.arg("script"));
  // The x in the raw string's delimiter is needed because the expected text itself contains a
  // parenthesis followed by a quote, which would end a plain raw string. Quotes in the code are
  // escaped, but the backslash in a\b is not doubled as it is in a description.
  EXPECT_TRUE(script.GetPayment_SC_PAYMODE(3).endsWith(R"x(, "go(\"a\b\")" ])x")) << script.GetPayment_SC_PAYMODE(3).toStdString();
  EXPECT_TRUE(script.GetPayment_SC_PAYMODE(3).startsWith("[ 'p0003', "));
  EXPECT_TRUE(script.GetPayment_SC_PAYMODE(12345).startsWith("[ 'p12345', "));
  // An SVG twin of the icon is preferred.
  zvtest::WriteBytes(ShopcartDir() + "icon.pm.cc.svg", "<svg/>");
  // The SVG may be written only after the exact comparison above, which expects the .png name. The
  // same object now gives the other name, so the folder is looked at on each call and not when the
  // object is made.
  EXPECT_TRUE(online.GetPayment_SC_PAYMODE(0).contains(R"(, "icon.pm.cc.svg", )"));
}

} // namespace

} // namespace test_uzvPayment
