// The option tabs and the countries tab of the payment modes page: the zones text of a mode
// read into rows and written back, the merge of a country choice, the call-back script's name
// and address, and the page offscreen on a mode of its own that declares every kind of field,
// read back with xmllint after each change.
#include <QtCore/QDirIterator>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include "fzvDialogPayments.h"
#include "uzvCodeEditors.h"
#include "uzvFolders.h"
#include "uzvPayment.h"
#include "uzvPaymentOptions.h"
#include "uzvPaymentScripts.h"
#include "uzvPaymentZones.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvFrameControls.h"
#include "zvShopFrameFixture.h"

namespace test_PaymentOptions {

namespace {

// ---- the zones text ----

TEST(PaymentZones, ReadAndWrittenBack) {
  struct Case {
    const char* stored;
    QStringList rows; // "countries=charge"
    const char* other;
    const char* written;
  } cases[] = {
      {"FR,BE:5/DE:3.5%/*:2", {"FR;BE=5", "DE=3.5%"}, "2", "FR,BE:5/DE:3.5%/*:2"},
      {":0", {}, "", ""},
      {":0/FR:1", {}, "", ""},
      {"", {}, "", ""},
      {"*:10%", {}, "10%", "*:10%"},
      {"FR:0/*:0", {"FR=0"}, "0", "FR:0"},
      // A charge that is no number is stored as 0.
      {"FR:abc/DE:", {"FR=abc", "DE="}, "", "FR:0/DE:0"},
      {"/FR:1/ ", {"FR=1"}, "", "FR:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    TZvPaymentZones zones = TZvPaymentZones::Parse(QString::fromLatin1(c.stored));
    QStringList rows;
    // Rows keep the charge as it was typed, so "abc" is still "abc" here. The replacement by 0
    // shows in Text(), not in the parsed row.
    for (const TZvPaymentZoneRow& r : zones.Rows) rows << r.Countries + u'=' + r.Charge;
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(zones.Other, c.other);
    EXPECT_EQ(zones.Text(), c.written);
  }
}

// MergeChosen gets the complete new choice, not a difference. Countries missing from it leave
// their zones, a zone left without countries disappears, and countries not yet in a zone are added
// with charge 0.
TEST(PaymentZones, MergingTheCountriesChosen) {
  struct Case {
    const char* name;
    const char* stored;
    QStringList chosen;
    // Tells that the chosen list is every country of sale. It matters when no zone has a charge:
    // then the zones are dropped and the text becomes empty. With one charge left, as in
    // "FR:5/DE:0", the rows have to stay and IT joins DE.
    bool all;
    // New countries go in front of those already in the zone of charge 0, in the order chosen: ES
    // and PT added to "DE:0" give "ES,PT,DE:0". A second zone of charge 0, here IT, is left as it
    // is. Without such a zone a new one is appended.
    const char* written;
  } cases[] = {
      {"all chosen, no charge: offered everywhere", "FR,BE:0/DE:0", {"FR", "BE", "DE", "IT"}, true, ""},
      {"all chosen, one charge: merged", "FR:5/DE:0", {"FR", "DE", "IT"}, true, "FR:5/IT,DE:0"},
      {"one of three unchosen", "FR,BE,DE:5", {"FR", "DE"}, false, "FR,DE:5"},
      {"a whole zone unchosen", "FR:5/DE:2", {"FR"}, false, "FR:5"},
      {"new countries join the first zone of charge 0", "FR:5/DE:0/IT:0", {"FR", "DE", "IT", "ES", "PT"}, false,
       "FR:5/ES,PT,DE:0/IT:0"},
      {"new countries without such a zone", "FR:5", {"FR", "ES"}, false, "FR:5/ES:0"},
      {"states are codes of their own", "USCA,USNY:3", {"USCA"}, false, "USCA:3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TZvPaymentZones zones = TZvPaymentZones::Parse(QString::fromLatin1(c.stored));
    zones.MergeChosen(c.chosen, c.all);
    EXPECT_EQ(zones.Text(), c.written);
  }
}

TEST(PaymentZones, ChargeKeysAndCountryCount) {
  // The key is judged against the text already in the field. A second "." or a second "%" is
  // refused, while a digit after "1." and a "%" after "5" are taken. Letters, the minus sign and
  // the comma are refused, so a charge can't be typed negative or with a decimal comma.
  struct Key {
    const char* text;
    char key;
    bool taken;
  } keys[] = {{"", '5', true}, {"1.", '5', true}, {"1.5", '.', false}, {"5%", '%', false}, {"5", '%', true},
              {"5", 'a', false}, {"5", '-', false}, {"", ',', false}};
  for (const Key& k : keys)
    EXPECT_EQ(TZvPaymentZones::AcceptsChargeKey(QString::fromLatin1(k.text), QChar::fromLatin1(k.key)), k.taken)
        << k.text << " + " << k.key;
  // The count takes the list separated by semicolons, as the rows hold it, not the commas of the
  // stored text.
  EXPECT_EQ(PaymentCountryCount("FR;BE;DE"), 3);
  // States count once for their country: USCA and USNY are both US, so with FR the result is 2 and
  // not 3.
  EXPECT_EQ(PaymentCountryCount("USCA;USNY;FR"), 2);
  EXPECT_EQ(PaymentCountryCount(""), 0);
}

// ---- option values ----

TEST(PaymentOptions, CallbackScriptNameAndAddress) {
  // The name has to end up as a plain PHP file name without a folder. Slashes and blanks are
  // dropped ("a/b c.php" becomes "abc.php"), leading "../" parts vanish, and a missing or
  // different extension becomes ".php". A name that is nothing but ".php" counts as empty.
  struct Name {
    const char* typed;
    const char* stored;
  } names[] = {{"ipn.php", "ipn.php"}, {"ipn", "ipn.php"},   {"", ""},
               {"my.php.file.php", "my.php.file.php"}, {".php", ""}, {"../../x.php", "x.php"},
               {"a/b c.php", "abc.php"}, {"ipn.txt", "ipn.php"}};
  for (const Name& n : names) EXPECT_EQ(PaymentCallbackFileName(QString::fromLatin1(n.typed)), n.stored) << n.typed;

  struct Address {
    const char* base;
    bool https;
    const char* address;
  } addresses[] = {
      {"www.example.com/", false, "http://www.example.com/_iserv/zvsc/ipn.php"},
      {"www.example.com", false, "http://www.example.com/_iserv/zvsc/ipn.php"},
      {"www.example.com//shop/", false, "http://www.example.com/shop/_iserv/zvsc/ipn.php"},
      {"www.example.com", true, "https://www.example.com/_iserv/zvsc/ipn.php"},
      {"https://www.example.com/", false, "https://www.example.com/_iserv/zvsc/ipn.php"},
      {"http://www.example.com/", true, "https://www.example.com/_iserv/zvsc/ipn.php"},
      {"", false, ""},
  };
  for (const Address& a : addresses)
    EXPECT_EQ(PaymentCallbackAddress(QString::fromLatin1(a.base), "ipn.php", a.https), a.address) << a.base;
  // Without a file name there is no address at all, not the bare folder. The page test below sees
  // this case as "None".
  EXPECT_EQ(PaymentCallbackAddress("www.example.com", "", false), "");
}

TEST(PaymentOptions, OffsetsAndKinds) {
  // Entry and value are the two directions of one conversion. The list shows a plus sign before
  // positive offsets and the stored value has none; zero and negative offsets read the same in
  // both.
  EXPECT_EQ(PaymentOffsetEntry("3"), "+3");
  EXPECT_EQ(PaymentOffsetEntry("0"), "0");
  EXPECT_EQ(PaymentOffsetEntry("-5"), "-5");
  EXPECT_EQ(PaymentOffsetValue("+2"), "2");
  EXPECT_EQ(PaymentOffsetValue("-5"), "-5");
  EXPECT_EQ(PaymentOffsetEntries().size(), 25);
  // An entry is "caption^value"; one without "^", such as "Cash", serves as both. The selected
  // rows give the values, joined by the separator.
  const QStringList kinds = {"Card^A", "Bank^B", "Cash"};
  EXPECT_EQ(PaymentKindValue(kinds, {0, 1}, ";"), "A;B");
  // With nothing selected the first entry's value is used, so a mode with kinds doesn't end up
  // with an empty one. ModeTab checks the same by clearing the list's selection.
  EXPECT_EQ(PaymentKindValue(kinds, {}, ";"), "A");
  EXPECT_EQ(PaymentKindValue(kinds, {2}, ""), "Cash");
  EXPECT_EQ(PaymentKindValue(kinds, {1}, ""), "B");
  EXPECT_EQ(PaymentEntryCaption("Card^A"), "Card");
}

// ---- the page ----

// An online mode of its own with every kind of field the option tabs show.
const char kAcme[] = R"(<payment><name>Acme</name><type>online</type><callback>acme</callback>
<provider_info><presentation>Acme</presentation></provider_info><zones>FR,BE:5/DE:3.5%/*:2</zones>
<fields>
<field name="payment_title"><value>Acme Pay</value></field>
<field name="merchant_1" required="yes"><var_label>Shop id</var_label><var_desc>Your shop number at Acme</var_desc><value>42</value></field>
<field name="merchant_2"><var_label>Key</var_label><var_desc>Optional key</var_desc><value/></field>
<field name="merchant_3" used="no"><var_label>Hidden</var_label><value>h</value></field>
<field name="merchant_4" required="yes"><var_label>No help</var_label><value/></field>
<field name="currency"><var_label>Currency</var_label><var_list>EUR|USD</var_list><value>EUR</value></field>
<field name="paymode"><var_label>Kinds</var_label><var_list>Card^A;Bank^B;Cash^C</var_list><var_multisel_sep>;</var_multisel_sep><value>B</value></field>
<field name="testmode"><var_label>Mode</var_label><var_list>Test^1|Live^0</var_list><value>1</value></field>
<field name="url_1"><var_label>Back page</var_label><value/></field>
<field name="url_1_text"><var_label>Back text</var_label><value>Back</value></field>
<field name="button_image"><var_label>Button picture</var_label><value/></field>
</fields>
<scriptfiles><scriptfile name="js"><filename>pm.cash.js</filename></scriptfile>
<scriptfile name="cgi2"><filename>pm.paypal.ipn.php</filename><value>acme-ipn.php</value><label>Notification script (CGI2)</label><desc>Acme calls it</desc></scriptfile>
</scriptfiles><timeoffset>3</timeoffset><useservertime>0</useservertime></payment>)";

// Puts three modes into the site in a fixed order that the tests rely on: row 0 is Acme, row 1 the
// wire transfer and row 2 the custom script. In XPath they are payment[1] to payment[3], as XPath
// counts from one.
class PaymentOptionsPage : public zvtest::ShopFrameTest {
protected:
  // The order matters: the templates are copied before the two modes are read from that folder,
  // and the modified flag is cleared last. The frame is not made here, so a test can still change
  // the site or set a factory before the page exists.
  void SetUp() override {
    ShopFrameTest::SetUp();
    zvtest::InstallDataTree(QStringLiteral("templates/shopcart"), ShopcartDir());
    // The country names.
    zvtest::InstallDataTree(QStringLiteral("locale"), LocaleDir());
    zvtest::InstallDataTree(QStringLiteral("templates/shop"), TemplatesDir() + QStringLiteral("shop/"));
    ASSERT_TRUE(FSite->AddXmlPayment(QString::fromUtf8(kAcme)));
    TZvPayment wire(ShopcartDir() + QStringLiteral("pm.wiretransfer-en.xml"));
    TZvPayment script(ShopcartDir() + QStringLiteral("pm.custpayscript-en.xml"));
    // AddXmlPayment takes XML text, so each mode read from its template is written out again from
    // its "payment" tag first. The wire transfer has to come before the script mode, since the
    // tests address them by row.
    for (TZvPayment* mode : {&wire, &script}) {
      QString xml;
      mode->FindTag(QStringLiteral("payment"))->GenerateXML(xml);
      ASSERT_TRUE(FSite->AddXmlPayment(xml));
    }
    // Host of the call-back address. It ends with a slash on purpose: the address shown on the
    // page must not have two.
    FSite->XMLData()->WriteString(QStringLiteral("site.host.remote_site"), QStringLiteral("www.example.com/"));
    // These five are the countries of sale. CountriesTab depends on the number when it expects "5
    // countries", and on IT and ES being in no zone of Acme.
    FSite->SetSC_CountryList(QStringLiteral("FR;BE;DE;IT;ES"));
    // Cleared after all the writes above, so that a true GetModified in a test comes from the page
    // itself.
    FSite->SetModified(false);
  }
  // Makes the frame on the first call and keeps it for later ones; each call activates it again
  // and selects the row. A test that needs something in place when the page is built must
  // therefore do it before its first call.
  TZvDialogPayments& Docked(int row = 0) {
    if (!FFrame) MakeFrame();
    FFrame->OnActivate(true, 5);
    auto& page = *qobject_cast<TZvDialogPayments*>(FFrame->DockedPage(QStringLiteral("tabPayments")));
    zvtest::Ctl<QListWidget>(page, "lbxPayments")->setCurrentRow(row);
    return page;
  }
  // Reads from row 0's mode. The XPath string() of a missing node is empty too, so an expected ""
  // proves that nothing is stored there, not that the element exists.
  QString Stored(const QString& path) { return XPath("string(/site/shopcart/payments/payment[1]/" + path + ")"); }
  QString Field(const char* name) { return Stored(QStringLiteral("fields/field[@name='%1']/value").arg(QString::fromLatin1(name))); }
  // Object names of the tabs not hidden in the tab bar, from left to right. Comparing the whole
  // list catches a tab that shows without need as well as one that is missing.
  static QStringList ShownTabs(const TZvDialogPayments& page) {
    QStringList out;
    for (int i = 0; i < zvtest::Ctl<QTabWidget>(page, "PageControlPaymentInfo")->count(); ++i)
      if (zvtest::Ctl<QTabWidget>(page, "PageControlPaymentInfo")->isTabVisible(i))
        out << zvtest::Ctl<QTabWidget>(page, "PageControlPaymentInfo")->widget(i)->objectName();
    return out;
  }
};

TEST_F(PaymentOptionsPage, TabsFollowTheModesType) {
  TZvDialogPayments& page = Docked();
  EXPECT_EQ(ShownTabs(page), QStringList({"TabPresentation", "TabMerchantAccount", "TabPaymentButton", "TabPaymentMode",
                                          "TabCountriesAndTaxes", "TabPaymentReturn"}));
  // Changing the row on the same page must also take tabs away again: the six of the online mode
  // shrink to two here, and the script tab comes back in on row 2.
  zvtest::Ctl<QListWidget>(page, "lbxPayments")->setCurrentRow(1);
  EXPECT_EQ(ShownTabs(page), QStringList({"TabPresentation", "TabCountriesAndTaxes"}));
  zvtest::Ctl<QListWidget>(page, "lbxPayments")->setCurrentRow(2);
  EXPECT_EQ(ShownTabs(page), QStringList({"TabPresentation", "TabCountriesAndTaxes", "TabPaymentScript"}));
  // Looking through the modes fills many controls by code. None of that may be taken for an edit
  // and written back.
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(PaymentOptionsPage, MerchantRowsShowTheDeclaredFields) {
  TZvDialogPayments& page = Docked();
  // Visibility is asked relative to the tab. isVisible() would be false for anything on a tab that
  // isn't in front, while isVisibleTo() tells whether the control would show if the tab did.
  const QWidget* tab = zvtest::Ctl<QWidget>(page, "TabMerchantAccount");
  EXPECT_TRUE(zvtest::Ctl<QLineEdit>(page, "edtMerchantId1")->isVisibleTo(tab));
  EXPECT_EQ(zvtest::Ctl<QLabel>(page, "lblMerchantId1")->text(), "Shop id");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(page, "edtMerchantId1")->text(), "42");
  // Required with help: the alert icon; optional with help: the information icon; no help: none.
  EXPECT_TRUE(zvtest::Ctl<QToolButton>(page, "imgMerchantId1Tip1")->isVisibleTo(tab));
  EXPECT_FALSE(zvtest::Ctl<QToolButton>(page, "imgMerchantId1Tip2")->isVisibleTo(tab));
  EXPECT_FALSE(zvtest::Ctl<QToolButton>(page, "imgMerchantId2Tip1")->isVisibleTo(tab));
  EXPECT_TRUE(zvtest::Ctl<QToolButton>(page, "imgMerchantId2Tip2")->isVisibleTo(tab));
  // merchant_4 is required but declares no description, so it gets no alert icon: the help text
  // decides whether there is an icon, "required" only which one.
  EXPECT_FALSE(zvtest::Ctl<QToolButton>(page, "imgMerchantId4Tip1")->isVisibleTo(tab));
  // A field marked used="no" and a missing one hide their rows.
  EXPECT_FALSE(zvtest::Ctl<QLineEdit>(page, "edtMerchantId3")->isVisibleTo(tab));
  EXPECT_FALSE(zvtest::Ctl<QLineEdit>(page, "edtMerchantId5")->isVisibleTo(tab));
  // setText emits textChanged, and the value is in the site right after it, without leaving the
  // field or confirming.
  zvtest::Ctl<QLineEdit>(page, "edtMerchantId1")->setText("4711");
  EXPECT_EQ(Field("merchant_1"), "4711");
  // The hidden field keeps its stored value. A page that wrote back its invisible row would
  // replace the "h" here.
  EXPECT_EQ(Field("merchant_3"), "h");
  EXPECT_TRUE(FSite->GetModified());
}

TEST_F(PaymentOptionsPage, CallbackScriptAndItsAddress) {
  TZvDialogPayments& page = Docked();
  // The script declares both a template file name, "pm.paypal.ipn.php", and a value. The field
  // shows the value, which is the name the script gets on the site.
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(page, "edtCGI2Filename")->text(), "acme-ipn.php");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(page, "edtCGI2url")->text(), "http://www.example.com/_iserv/zvsc/acme-ipn.php");
  EXPECT_TRUE(
      zvtest::Ctl<QLabel>(page, "lblCGI2Unencrypted")->isVisibleTo(zvtest::Ctl<QWidget>(page, "TabMerchantAccount")));
  // The label names CGI2 in parentheses: the address text keeps the word.
  EXPECT_TRUE(zvtest::Ctl<QLabel>(page, "lblCGI2url")->text().contains("CGI2 address"))
      << zvtest::Ctl<QLabel>(page, "lblCGI2url")->text().toStdString();
  // The stored name and the address both use the completed name "ipn.php", although "ipn" was
  // typed.
  zvtest::Ctl<QLineEdit>(page, "edtCGI2Filename")->setText("ipn");
  EXPECT_EQ(Stored("scriptfiles/scriptfile[@name='cgi2']/value"), "ipn.php");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(page, "edtCGI2url")->text(), "http://www.example.com/_iserv/zvsc/ipn.php");
  zvtest::Ctl<QLineEdit>(page, "edtCGI2Filename")->clear();
  EXPECT_EQ(Stored("scriptfiles/scriptfile[@name='cgi2']/value"), "");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(page, "edtCGI2url")->text(), "None");
  // A site on HTTPS gets an encrypted address.
  FSite->XMLData()->WriteString(QStringLiteral("site.host.remote_site"), QStringLiteral("https://shop.example.com"));
  // The host was changed behind the page's back, so the new address appears with the next edit of
  // the name. That edit also has to hide the label about the unencrypted address.
  zvtest::Ctl<QLineEdit>(page, "edtCGI2Filename")->setText("ipn.php");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(page, "edtCGI2url")->text(), "https://shop.example.com/_iserv/zvsc/ipn.php");
  EXPECT_FALSE(
      zvtest::Ctl<QLabel>(page, "lblCGI2Unencrypted")->isVisibleTo(zvtest::Ctl<QWidget>(page, "TabMerchantAccount")));
}

TEST_F(PaymentOptionsPage, ModeTab) {
  TZvDialogPayments& page = Docked();
  EXPECT_EQ(zvtest::Ctl<QComboBox>(page, "cbxPaymentCurrency")->currentText(), "EUR");
  zvtest::Ctl<QComboBox>(page, "cbxPaymentCurrency")
      ->setCurrentIndex(zvtest::Ctl<QComboBox>(page, "cbxPaymentCurrency")->findText("USD"));
  // QComboBox doesn't emit activated for an index set by code, so the test calls the page's
  // handler itself after choosing the entry.
  page.cbxPaymentCurrencyChange();
  EXPECT_EQ(Field("currency"), "USD");
  // Test or production from the two-entry list.
  EXPECT_EQ(zvtest::Ctl<QRadioButton>(page, "rbtPaymentTestMode")->text(), "Test");
  EXPECT_EQ(zvtest::Ctl<QRadioButton>(page, "rbtPaymentProdMode")->text(), "Live");
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(page, "rbtPaymentTestMode")->isChecked());
  // click() acts like the user's click and emits clicked, which setChecked wouldn't. "Live^0"
  // shows Live and stores 0.
  zvtest::Ctl<QRadioButton>(page, "rbtPaymentProdMode")->click();
  EXPECT_EQ(Field("testmode"), "0");
  // Payment kinds, several at once: captions shown, values stored.
  ASSERT_EQ(zvtest::Ctl<QListWidget>(page, "lbxPaymentMode")->count(), 3);
  // The mode declares a separator for its kinds, and that makes the list take several at once.
  EXPECT_EQ(zvtest::Ctl<QListWidget>(page, "lbxPaymentMode")->selectionMode(), QAbstractItemView::MultiSelection);
  // The stored value is "B", and the row selected for it is found by value: "Bank^B" is entry 1.
  EXPECT_TRUE(zvtest::Ctl<QListWidget>(page, "lbxPaymentMode")->item(1)->isSelected());
  // Bank was selected first, yet the stored text is "A;B": the values follow the order of the
  // list, not the order of selection.
  zvtest::Ctl<QListWidget>(page, "lbxPaymentMode")->item(0)->setSelected(true);
  EXPECT_EQ(Field("paymode"), "A;B");
  // The site gets the first kind, A, rather than an empty value, as PaymentKindValue does for an
  // empty selection.
  zvtest::Ctl<QListWidget>(page, "lbxPaymentMode")->clearSelection();
  EXPECT_EQ(Field("paymode"), "A");
  // The mode runs PHP: date and time; the offset "3" is "+3", "+2" stores "2".
  EXPECT_TRUE(zvtest::Ctl<QGroupBox>(page, "pnlUTCdate")->isVisibleTo(zvtest::Ctl<QWidget>(page, "TabPaymentMode")));
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(page, "rbtUTC")->isChecked());
  EXPECT_EQ(zvtest::Ctl<QComboBox>(page, "cbxUTCOffset")->currentText(), "+3");
  zvtest::Ctl<QComboBox>(page, "cbxUTCOffset")
      ->setCurrentIndex(zvtest::Ctl<QComboBox>(page, "cbxUTCOffset")->findText("+2"));
  page.rbtUTCClick();
  EXPECT_EQ(Stored("timeoffset"), "2");
  // The choice between UTC and the server's time is kept apart from the offset, as a flag: 0 in
  // the mode had checked the UTC button, and this click makes it 1.
  zvtest::Ctl<QRadioButton>(page, "rbtServerTime")->click();
  EXPECT_EQ(Stored("useservertime"), "1");
  // No signature field: its panel stays hidden.
  EXPECT_FALSE(zvtest::Ctl<QWidget>(page, "pnlSecurity")->isVisibleTo(zvtest::Ctl<QWidget>(page, "TabPaymentMode")));
}

TEST_F(PaymentOptionsPage, ReturnPages) {
  TZvDialogPayments& page = Docked();
  EXPECT_TRUE(
      zvtest::Ctl<QComboBox>(page, "cbxReturnUrl1")->isVisibleTo(zvtest::Ctl<QWidget>(page, "TabPaymentReturn")));
  // Acme declares url_1 but no url_2, so the second return page has no row.
  EXPECT_FALSE(
      zvtest::Ctl<QComboBox>(page, "cbxReturnUrl2")->isVisibleTo(zvtest::Ctl<QWidget>(page, "TabPaymentReturn")));
  // Entry 0 stands for no page chosen, as url_1 is empty. After the topic is picked below, the
  // index must have moved away from it.
  EXPECT_EQ(zvtest::Ctl<QComboBox>(page, "cbxReturnUrl1")->currentIndex(), 0);
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(page, "edtReturnUrlText1")->text(), "Back");
  TZvTopic* topic = FSite->TopicList()->Topic(0);
  ASSERT_NE(topic, nullptr);
  // Replaces the page's topic choice, so no dialog opens. The page stores the UID that this
  // function returns.
  page.SetPickTopic([&] { return topic->GetTopicUID(); });
  page.btnSearchTopicClick(1);
  EXPECT_EQ(Field("url_1"), topic->GetTopicUID());
  EXPECT_NE(zvtest::Ctl<QComboBox>(page, "cbxReturnUrl1")->currentIndex(), 0);
  zvtest::Ctl<QLineEdit>(page, "edtReturnUrlText1")->setText("Back to the shop");
  EXPECT_EQ(Field("url_1_text"), "Back to the shop");
}

TEST_F(PaymentOptionsPage, CountriesTab) {
  TZvDialogPayments& page = Docked();
  // Two rows for three parts of the stored text: the "*" part isn't a zone of its own and appears
  // in the field for the other countries.
  ASSERT_EQ(zvtest::Ctl<QTableWidget>(page, "vleZones")->rowCount(), 2);
  EXPECT_EQ(zvtest::Ctl<QTableWidget>(page, "vleZones")->item(0, 0)->text(), "FR;BE");
  EXPECT_EQ(zvtest::Ctl<QTableWidget>(page, "vleZones")->item(0, 1)->text(), "5");
  EXPECT_EQ(zvtest::Ctl<QTableWidget>(page, "vleZones")->item(1, 1)->text(), "3.5%");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(page, "edtOtherZones")->text(), "2");
  EXPECT_EQ(zvtest::Ctl<QLabel>(page, "lblCountryNb")->text(), "3 countries");
  EXPECT_TRUE(zvtest::Ctl<QPlainTextEdit>(page, "mmoPaymentZones")->toPlainText().contains("France"))
      << zvtest::Ctl<QPlainTextEdit>(page, "mmoPaymentZones")->toPlainText().toStdString();

  // A charge typed as no number is stored as 0.
  zvtest::Ctl<QTableWidget>(page, "vleZones")->item(1, 1)->setText("x");
  EXPECT_EQ(Stored("zones"), "FR,BE:5/DE:0/*:2");
  // The page corrects the cell as well as the stored text, so the table doesn't go on showing "x"
  // where 0 is stored.
  EXPECT_EQ(zvtest::Ctl<QTableWidget>(page, "vleZones")->item(1, 1)->text(), "0");
  zvtest::Ctl<QLineEdit>(page, "edtOtherZones")->setText("10%");
  EXPECT_EQ(Stored("zones"), "FR,BE:5/DE:0/*:10%");

  // Modify: Belgium unchosen, Italy chosen: it joins Germany's zone of charge 0.
  QString ticked;
  // Stands in for the country dialog. It receives the countries now in zones, to be ticked, and
  // gives back the new choice and whether that is every country. Returning true accepts the
  // choice.
  page.SetPickCountries([&](const QString&, const QString& t, QString& chosen, bool& all) {
    ticked = t;
    chosen = "FR;DE;IT";
    all = false;
    return true;
  });
  page.btnModifyCountriesClick();
  EXPECT_EQ(ticked, "FR;BE;DE");
  // Belgium left the zone of charge 5, and Italy went in front of Germany because new countries
  // are put first. The other charge isn't touched by the merge.
  EXPECT_EQ(Stored("zones"), "FR:5/IT,DE:0/*:10%");

  // Delete the first zone after the question.
  HeadlessAppServices().QueueButton(mbYes);
  // The current cell decides which zone is deleted. Row 0 is "FR" alone by now, which is also the
  // name expected in the question.
  zvtest::Ctl<QTableWidget>(page, "vleZones")->setCurrentCell(0, 1);
  page.sbtDeleteZoneClick();
  EXPECT_EQ(Stored("zones"), "IT,DE:0/*:10%");
  EXPECT_TRUE(HeadlessAppServices().Messages().contains("Delete zone \"FR\"?"));

  // Every country chosen while no zone charges: offered everywhere, only the other charge left.
  page.SetPickCountries([&](const QString&, const QString&, QString& chosen, bool& all) {
    chosen = "FR;BE;DE;IT;ES";
    all = true;
    return true;
  });
  // Deleting FR's zone removed the last charge above 0; only "IT,DE:0" is left. With every country
  // chosen that row says nothing more, so it goes and "*:10%" remains.
  page.btnModifyCountriesClick();
  EXPECT_EQ(Stored("zones"), "*:10%");
  zvtest::Ctl<QLineEdit>(page, "edtOtherZones")->clear();
  EXPECT_EQ(Stored("zones"), "");
  EXPECT_EQ(zvtest::Ctl<QTableWidget>(page, "vleZones")->rowCount(), 0);
  // An empty zones text means no restriction, so the summary speaks of all countries of sale and
  // takes their number from the site's list.
  EXPECT_TRUE(zvtest::Ctl<QPlainTextEdit>(page, "mmoPaymentZones")
                  ->toPlainText()
                  .startsWith("All countries of sale (5 countries)"))
      << zvtest::Ctl<QPlainTextEdit>(page, "mmoPaymentZones")->toPlainText().toStdString();
  EXPECT_FALSE(
      zvtest::Ctl<QLabel>(page, "lblCountryNb")->isVisibleTo(zvtest::Ctl<QWidget>(page, "TabCountriesAndTaxes")));
}

TEST_F(PaymentOptionsPage, ScriptModeAndTheGeneratedScriptsPassPhp) {
  TZvDialogPayments& page = Docked(2);
  // The script holds markup and a PHP tag, so the comparison also shows that it passes through the
  // site's XML unchanged.
  zvtest::Ctl<QPlainTextEdit>(page, "synFieldScript")
      ->setPlainText("<form action=\"https://pay.example\"><?php echo 1; ?></form>");
  EXPECT_EQ(XPath("string(/site/shopcart/payments/payment[3]/user_script/script_code)"),
            "<form action=\"https://pay.example\"><?php echo 1; ?></form>");
  zvtest::Ctl<QListWidget>(page, "lbxPayments")->setCurrentRow(0);
  // Typed with a blank and without an extension, so that publishing has to use the stored name:
  // "notify me" becomes "notifyme.php".
  zvtest::Ctl<QLineEdit>(page, "edtCGI2Filename")->setText("notify me");
  // The output folder and the script folder below it are prepared before any script is generated.
  FSite->FDirOutput = PathOf("out/");
  QDir().mkpath(PathOf("out/_iserv/zvsc"));
  FSite->SetMode(QStringLiteral("publish"));
  for (const TXMLTag* element : FSite->GetXmlPayments()) GeneratePaymentScripts(TZvPayment(element));
  EXPECT_TRUE(QFileInfo::exists(PathOf("out/_iserv/zvsc/notifyme.php")));
  QDirIterator it(PathOf("out"), QDir::Files, QDirIterator::Subdirectories);
  // Counts the files checked. Without the count the test would also pass if the loop found no PHP
  // file.
  int php = 0;
  while (it.hasNext()) {
    const QString file = it.next();
    if (!file.endsWith(".php")) continue;
    ++php;
    QString out;
    // "php -l" only parses a file and doesn't run it: an exit code of 0 means its syntax is right,
    // and the output names the error otherwise.
    EXPECT_EQ(zvtest::RunTool("php", {"-l", file}, &out), 0) << out.toStdString();
  }
  EXPECT_GE(php, 1);
}

TEST_F(PaymentOptionsPage, OwnButtonPictureIsTheRowsCopyInThePaymentsFolder) {
  TZvDialogPayments& page = Docked();
  const QWidget* tab = zvtest::Ctl<QWidget>(page, "TabPaymentButton");
  // The mode declares the picture: its panel shows, the standard button first (no preview);
  // the style label, the browse button and the radio buttons only hold the mode.
  EXPECT_TRUE(zvtest::Ctl<QWidget>(page, "pnlButtonImage")->isVisibleTo(tab));
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(page, "rbtStandardWebButton")->isChecked());
  EXPECT_FALSE(zvtest::Ctl<QGroupBox>(page, "gpxButtonImagePreview")->isVisibleTo(tab));
  for (QWidget* w : std::initializer_list<QWidget*>{zvtest::Ctl<QLabel>(page, "lblButtonImageStyle"),
                                                    zvtest::Ctl<QRadioButton>(page, "rbtStandardWebButton"),
                                                    zvtest::Ctl<QRadioButton>(page, "rbtImageWebButton"),
                                                    zvtest::Ctl<QPushButton>(page, "btnBrowseButtonImage")})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  // A mode without the field has no panel.
  zvtest::Ctl<QListWidget>(page, "lbxPayments")->setCurrentRow(1);
  EXPECT_FALSE(
      zvtest::Ctl<QWidget>(page, "pnlButtonImage")->isVisibleTo(zvtest::Ctl<QWidget>(page, "TabPaymentButton")));
  zvtest::Ctl<QListWidget>(page, "lbxPayments")->setCurrentRow(0);

  // Writes a one-coloured picture of 120 x 30. The size is looked for again in the site's copy,
  // which shows that the copy can be read as a picture.
  const auto picture = [this](const QString& name, const char* format) {
    QImage image(120, 30, QImage::Format_RGB32);
    image.fill(QColor(QStringLiteral("#208020")));
    const QString file = PathOf(QStringLiteral("pictures/") + name);
    QDir().mkpath(QFileInfo(file).absolutePath());
    EXPECT_TRUE(image.save(file, format));
    return file;
  };
  // A blank and an upper-case extension in the name: the copy takes neither, as it is named after
  // the row with the extension in lower case.
  const QString png = picture(QStringLiteral("Pay Now.PNG"), "PNG");
  const QString jpg = picture(QStringLiteral("pay.jpeg"), "JPEG");
  // Named like a picture but holding text. It has to be refused for its content, as the extension
  // alone would pass.
  const QString text = PathOf(QStringLiteral("pictures/notes.png"));
  zvtest::WriteBytes(text, "no picture");
  struct Case {
    QString chosen;
    const char* stored; // empty: refused, nothing changes
  } cases[] = {{png, "payment-0-btn.png"}, {jpg, "payment-0-btn.jpeg"}, {text, ""}};
  // Name stored by the last accepted choice. The refused text file comes last, so by then this is
  // "payment-0-btn.jpeg" and the field must still hold it.
  QString before;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen.toStdString());
    // Counted before each click, since messages add up over the test. A refusal must add exactly
    // one.
    const qsizetype messages = HeadlessAppServices().Messages().size();
    page.SetOpenButtonImage([&](const QString& caption, const QString&, const QString& filter) {
      EXPECT_EQ(caption, "Select your button image");
      EXPECT_TRUE(filter.contains("*.webp"));
      return c.chosen;
    });
    zvtest::Ctl<QToolButton>(page, "imgButtonImagePreview")->click();
    if (!*c.stored) {
      EXPECT_EQ(HeadlessAppServices().Messages().size(), messages + 1);
      EXPECT_EQ(Field("button_image"), before);
      continue;
    }
    before = QString::fromLatin1(c.stored);
    EXPECT_EQ(Field("button_image"), before);
    // The row's only picture is the last one chosen, a copy in the site's payments folder.
    EXPECT_EQ(QDir(FSite->DirPayments()).entryList({"payment-0-btn.*"}, QDir::Files), QStringList{before});
    EXPECT_EQ(QImage(FSite->DirPayments() + before).size(), QSize(120, 30));
    EXPECT_TRUE(zvtest::Ctl<QGroupBox>(page, "gpxButtonImagePreview")->isVisibleTo(tab));
    EXPECT_FALSE(zvtest::Ctl<QToolButton>(page, "imgButtonImagePreview")->icon().isNull());
  }
  // Loaded from the site: the own picture with its preview.
  FSite->SetModified(true);
  TZvDialogPayments& again = Docked();
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(again, "rbtImageWebButton")->isChecked());
  EXPECT_TRUE(zvtest::Ctl<QGroupBox>(again, "gpxButtonImagePreview")
                  ->isVisibleTo(zvtest::Ctl<QWidget>(again, "TabPaymentButton")));
  EXPECT_FALSE(zvtest::Ctl<QToolButton>(again, "imgButtonImagePreview")->icon().isNull());
  // The standard button again: no picture stored (the file stays for a later choice).
  zvtest::Ctl<QRadioButton>(again, "rbtStandardWebButton")->setChecked(true);
  EXPECT_EQ(Field("button_image"), "");
  EXPECT_FALSE(zvtest::Ctl<QGroupBox>(again, "gpxButtonImagePreview")
                   ->isVisibleTo(zvtest::Ctl<QWidget>(again, "TabPaymentButton")));
}

TEST_F(PaymentOptionsPage, PayPalColoursAreDrawnAsTheirButtons) {
  // Installed before the page is made; both the loop over the colours and the painting need the
  // picture files.
  zvtest::InstallDataTree(QStringLiteral("ui/btn"), UIDir() + QStringLiteral("btn/"));
  TZvDialogPayments& page = Docked();
  // Every colour in both shapes has its picture.
  for (int i = 0; i < zvtest::Ctl<QComboBox>(page, "cbxPayPalBtnColor")->count(); ++i)
    for (bool pill : {false, true})
      EXPECT_FALSE(
          QImage(PayPalButtonPicture(zvtest::Ctl<QComboBox>(page, "cbxPayPalBtnColor")->itemText(i), pill)).isNull())
          << zvtest::Ctl<QComboBox>(page, "cbxPayPalBtnColor")->itemText(i).toStdString() << pill;
  // An entry painted with its picture: the button's colour in the middle, the list's in the
  // corner; a rounded button leaves its corner to the list.
  const auto paint = [&](int row, bool pill) {
    // The shape isn't part of the entry: the check box holds it, so it is set before the delegate
    // paints.
    zvtest::Ctl<QCheckBox>(page, "chkPayPalBtnPill")->setChecked(pill);
    QImage cell(130, 30, QImage::Format_RGB32);
    cell.fill(Qt::white);
    QPainter painter(&cell);
    // Built by hand with just what the checks need: the cell's rectangle and a white base colour,
    // which is what must show wherever no button is drawn.
    QStyleOptionViewItem option;
    option.rect = cell.rect();
    option.palette.setColor(QPalette::Base, Qt::white);
    zvtest::Ctl<QComboBox>(page, "cbxPayPalBtnColor")
        ->itemDelegate()
        ->paint(&painter, option, zvtest::Ctl<QComboBox>(page, "cbxPayPalBtnColor")->model()->index(row, 0));
    // Painting has to be finished before the image is handed back, as the painter still works on
    // it until then.
    painter.end();
    return cell;
  };
  const int gold = zvtest::Ctl<QComboBox>(page, "cbxPayPalBtnColor")->findText("gold"),
            blue = zvtest::Ctl<QComboBox>(page, "cbxPayPalBtnColor")->findText("blue");
  const QImage goldRect = paint(gold, false), bluePill = paint(blue, true);
  // A point 20 pixels from the left at half height: inside the button in either shape, and away
  // from its rounded ends. The limits below are wide, since only the colour matters and not its
  // exact shade.
  const auto middleLeft = [](const QImage& cell) {
    return cell.pixelColor(20, cell.height() / 2);
  };
  EXPECT_GT(middleLeft(goldRect).red(), 200);
  EXPECT_LT(middleLeft(goldRect).blue(), 120);
  EXPECT_GT(middleLeft(bluePill).blue(), 150);
  EXPECT_LT(middleLeft(bluePill).red(), 80);
  // Without its picture an entry stays empty.
  QDir(UIDir() + QStringLiteral("btn/")).removeRecursively();
  // Painted again after the files are gone. A picture kept from the first painting would still
  // show gold here and fail the check.
  const QImage none = paint(gold, false);
  EXPECT_EQ(middleLeft(none), QColor(Qt::white));
}

TEST_F(PaymentOptionsPage, MailInstructionsAndChargeTaxesStayHidden) {
  TZvDialogPayments& page = Docked();
  // Row 0 comes twice, so the controls are also checked after returning from the other modes and
  // not just when the page opens.
  for (int row : {0, 1, 2, 0}) {
    SCOPED_TRACE(row);
    zvtest::Ctl<QListWidget>(page, "lbxPayments")->setCurrentRow(row);
    EXPECT_TRUE(zvtest::Ctl<QWidget>(page, "pnlEmailInstructions")->isHidden());
    EXPECT_TRUE(zvtest::Ctl<QLabel>(page, "lblTaxes")->isHidden());
    EXPECT_TRUE(zvtest::Ctl<QListWidget>(page, "lbxTaxes")->isHidden());
    EXPECT_EQ(zvtest::Ctl<QListWidget>(page, "lbxTaxes")->count(), 0);
  }
  // The text field lies inside the panel, so hiding the panel hides it too.
  EXPECT_EQ(zvtest::Ctl<QPlainTextEdit>(page, "mmoEmailInstructions")->parentWidget(),
            zvtest::Ctl<QWidget>(page, "pnlEmailInstructions"));
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(PaymentOptionsPage, ScriptIsEditedInTheProgramsCodeEditor) {
  // The program's code editor, here a plain editor standing in for it.
  QPlainTextEdit* standIn = nullptr;
  // Set before Docked, because the page asks for its editor while it is being built. The factory
  // receives the owner and the plain text field that the editor replaces.
  SetCodeEditorFactory([&standIn](QObject* owner, QPlainTextEdit* memo) {
    auto* editor = new QPlainTextEdit(memo->parentWidget());
    editor->setObjectName(memo->objectName() + QStringLiteral("Editor"));
    // The editor is a child of the field's parent, not of the owner, so its end is tied to the
    // owner explicitly.
    QObject::connect(owner, &QObject::destroyed, editor, &QObject::deleteLater);
    memo->parentWidget()->layout()->replaceWidget(memo, editor);
    // replaceWidget takes the field out of the layout but leaves it alive and visible, so it has
    // to be hidden separately.
    memo->hide();
    standIn = editor;
    // The page reaches the editor through these functions, for reading, writing and being told of
    // changes, and needn't know its class.
    TZvCodeEditorLink link;
    link.Editor = editor;
    link.Text = [editor] {
      return editor->toPlainText();
    };
    link.SetText = [editor](const QString& text) {
      editor->setPlainText(text);
    };
    link.OnChange = [editor](const std::function<void()>& onChange) {
      // The editor is also the context of the connection, so the callback goes away together with
      // it.
      QObject::connect(editor, &QPlainTextEdit::textChanged, editor, onChange);
    };
    return link;
  });
  TZvDialogPayments& page = Docked(2);
  // The factory is shared beyond this page and holds a reference to a local variable here, so it
  // is taken back as soon as the page is built.
  SetCodeEditorFactory(nullptr);
  ASSERT_TRUE(standIn);
  EXPECT_TRUE(zvtest::Ctl<QPlainTextEdit>(page, "synFieldScript")->isHidden());
  EXPECT_TRUE(standIn->isVisibleTo(zvtest::Ctl<QWidget>(page, "TabPaymentScript")));
  // Loaded from the mode, saved at each change.
  EXPECT_EQ(standIn->toPlainText(), page.Payment(2)->GetUserScriptCode());
  standIn->setPlainText("<form action=\"https://pay.example\"></form>");
  EXPECT_EQ(XPath("string(/site/shopcart/payments/payment[3]/user_script/script_code)"),
            "<form action=\"https://pay.example\"></form>");
  // Another row and back: the editor shows the stored script.
  zvtest::Ctl<QListWidget>(page, "lbxPayments")->setCurrentRow(0);
  zvtest::Ctl<QListWidget>(page, "lbxPayments")->setCurrentRow(2);
  EXPECT_EQ(standIn->toPlainText(), "<form action=\"https://pay.example\"></form>");
}

} // namespace

} // namespace test_PaymentOptions
