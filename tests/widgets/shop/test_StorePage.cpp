// The store page offscreen on the authored shop site: switching the shop on through the
// catalogue dialog and off, the store country with its legal forms and registration caption,
// the countries of sale, the e-shop main page, and what the identity and legal fields store.
#include <QtCore/QDate>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <functional>

#include "fzvDialogOrganizationInfo.h"
#include "fzvDialogSearchSelectTopic.h"
#include "fzvDialogSelectCountries.h"
#include "uzvTopic.h"
#include "zvShopFrameFixture.h"
#include "zvFrameControls.h"
#include "zvTopicPickerChoice.h"

namespace test_StorePage {

using zvtest::ShopFrameTest;

namespace {

// Fixture that drives the docked store page through its controls and handlers, then reads the
// outcome from the FSite getters or by XPath from the stored site. Nothing waits for a user: the
// FRun... hooks replace dialogs with lambdas, message boxes take a queued button, and a timer
// works the country picker while it is modal. Hooks and queued buttons must therefore be in place
// before the call that needs them.
class StorePage : public ShopFrameTest {
protected:
  void SetUp() override {
    ShopFrameTest::SetUp();
    // The countries lists the country link and the picker name places with.
    zvtest::InstallDataTree(QStringLiteral("locale"), LocaleDir());
  }
  // Builds the frame on the first call and reuses it afterwards. Site values a test wants the page
  // to show are set before this call; later changes made directly on FSite need a LoadContent().
  TZvDialogOrganizationInfo& Store() {
    if (!FFrame) MakeFrame();
    FFrame->OnActivate(true, 11);
    return *qobject_cast<TZvDialogOrganizationInfo*>(FFrame->DockedPage(QStringLiteral("tabStore")));
  }
  // A catalogue with prices and without cart.
  TZvTopic* PricedCatalogue(const QString& name) {
    // Both flags are set explicitly so that no default of a new topic matters: the price makes the
    // catalogue eligible for the activation dialog, and the cart being off makes a later "1" from
    // UseCart() proof that the dialog switched it on.
    TZvTopic* t = FSite->AddTopic(QStringLiteral("catalogue"), name, name, false, false);
    t->SetUsePrice(true);
    t->SetUseCart(false);
    return t;
  }
  // Gives "1" or "0" as text. A uid that matches no topic gives an empty string, because string()
  // of an empty node set is empty, so a mistyped uid fails a comparison with "0" as well.
  QString UseCart(const QString& uid) const {
    return XPath(QStringLiteral("string(//topic[@uid='%1']/general/usecart)").arg(uid));
  }
  static QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
  }
  // Runs act, which opens the country picker: codes ticked, the store put in storeCountry, OK.
  static void WithCountries(const std::function<void()>& act, const QString& codes, const QString& storeCountry) {
    bool seen = false;
    // Queued before act runs, since act does not return while the picker is modal; the timer fires
    // inside the picker's own event loop. If no picker is active by then, seen stays false and the
    // check at the end fails.
    QTimer::singleShot(0, [&] {
      auto* picker = qobject_cast<TZvDialogSelectCountries*>(QApplication::activeModalWidget());
      if (!picker) return;
      seen = true;
      picker->SetCountries(codes, true);
      picker->UpdateSelectionInfo();
      QComboBox* store = zvtest::Ctl<QComboBox>(*picker, "cbxStoreCnt");
      // The item data starts with the country code and a slash. Including the slash in the prefix
      // keeps a code from matching a longer one that begins with the same letters. Without a match
      // the current store country stays.
      for (int i = 0; i < store->count(); ++i)
        if (store->itemData(i).toString().startsWith(storeCountry + u'/')) store->setCurrentIndex(i);
      // The handlers are called by hand because setCurrentIndex() never emits activated and emits
      // currentIndexChanged only if the index differs. This way the handler runs even when the
      // wanted country was already current.
      picker->cbxStoreCntChange();
      picker->btnOKClick();
      // An OK that was refused would leave the picker open and act blocked for good. Rejecting it
      // lets the test go on to its expectations and fail there.
      if (picker->isVisible()) picker->reject();
    });
    act();
    EXPECT_TRUE(seen);
  }
};

// Both catalogues begin without a cart, so the two UseCart() values at the end show exactly which
// ticks the dialog acted on. The second catalogue is added before Store() so that it exists when
// the page is loaded.
TEST_F(StorePage, EnablingTurnsOnTheCartOfTheTickedCataloguesOnly) {
  FSite->DisableShopcart();
  TZvTopic* second = PricedCatalogue(QStringLiteral("Books"));
  FSite->SetModified(false);
  TZvDialogOrganizationInfo& page = Store();
  EXPECT_FALSE(page.chkEnableShopcart->isChecked());
  EXPECT_FALSE(FFrame->pnlInfoCartDisabled->isHidden());
  // Cancelling the catalogue dialog leaves the box as the shop is.
  page.FRunActivateCart = [](TZvDialogActivateCatalogCart&) { return false; };
  // click() ticks the box before the handler gets to ask, so finding it unticked afterwards shows
  // that the page set it back.
  page.chkEnableShopcart->click();
  EXPECT_FALSE(page.chkEnableShopcart->isChecked());
  QStringList offered;
  page.FRunActivateCart = [&](TZvDialogActivateCatalogCart& d) {
    for (int i = 0; i < d.lvwCatalogs->count(); ++i) offered << d.lvwCatalogs->item(i)->text();
    // One handler serves both buttons and tells them apart by its argument. Clearing and then
    // ticking everything runs both branches; unticking row 0 leaves only "Books", hence "0" for
    // Shop0001 and "1" for the second topic.
    d.sbtSelectAllClick(d.sbtUnselectAll);
    d.sbtSelectAllClick(d.sbtSelectAll);
    d.lvwCatalogs->item(0)->setCheckState(Qt::Unchecked);
    d.btnOKClick();
    return true;
  };
  page.chkEnableShopcart->click();
  EXPECT_EQ(offered, QStringList({"Shop", "Books"}));
  EXPECT_EQ(UseCart("Shop0001"), "0");
  EXPECT_EQ(UseCart(second->GetTopicUID()), "1");
  // The page follows the new state.
  EXPECT_TRUE(page.chkEnableShopcart->isChecked());
  EXPECT_TRUE(FFrame->pnlInfoCartDisabled->isHidden());
  EXPECT_TRUE(page.lblShopcartActivationInfo->text().contains("activated"));
}

TEST_F(StorePage, DisablingAsksFirst) {
  TZvDialogOrganizationInfo& page = Store();
  // Fatal on purpose: from an unticked box the click below would switch the shop on and test the
  // opposite path.
  ASSERT_TRUE(page.chkEnableShopcart->isChecked());
  // Cancel: every cart stays on and so does the box.
  HeadlessAppServices().QueueButton(mbCancel);
  page.chkEnableShopcart->click();
  EXPECT_TRUE(page.chkEnableShopcart->isChecked());
  EXPECT_EQ(UseCart("Shop0001"), "1");
  // last() must not be called on an empty list, so the test stops here if no question was asked.
  ASSERT_FALSE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_TRUE(HeadlessAppServices().Messages().last().endsWith(
      "\"Remove shopping cart and deactivate all e-commerce features of your site\"?"));
  EXPECT_TRUE(HeadlessAppServices().Messages().last().startsWith("Do you confirm this action:"));
  HeadlessAppServices().QueueButton(mbOK);
  page.chkEnableShopcart->click();
  EXPECT_EQ(UseCart("Shop0001"), "0");
  EXPECT_FALSE(page.chkEnableShopcart->isChecked());
  EXPECT_FALSE(FFrame->pnlInfoCartDisabled->isHidden());
}

// Taking the price off topic 1 leaves no catalogue the dialog could offer. The click then has to
// ask about creating one and, on OK, navigate away instead of opening the dialog.
TEST_F(StorePage, WithoutPricedCatalogueOffersToCreateOne) {
  FSite->TopicList()->Topic(1)->SetUsePrice(false);
  TZvDialogOrganizationInfo& page = Store();
  QList<int> went;
  page.FGotoFrame = [&](int frame, int tag) { went << frame << tag; };
  bool dialog = false;
  page.FRunActivateCart = [&](TZvDialogActivateCatalogCart&) { return dialog = true; };
  HeadlessAppServices().QueueButton(mbOK);
  page.chkEnableShopcart->click();
  EXPECT_FALSE(dialog);
  // Each navigation appends its frame and tag, so the exact pair also proves there was only one; a
  // second call would make the list four numbers long.
  EXPECT_EQ(went, QList<int>({40, 5}));
  EXPECT_FALSE(page.chkEnableShopcart->isChecked());
  EXPECT_TRUE(
      HeadlessAppServices().Messages().last().contains("Do you want to create a catalog of products to sell online?"));
}

// Moves the store from France to Italy with a hand-typed legal form in the box. The caption and
// the offered forms must follow the country, while the typed text must survive the replacement of
// the list.
TEST_F(StorePage, StoreCountryRelabelsAndReplacesTheLegalForms) {
  FSite->SetSC_StoreCnt("FR");
  FSite->SetSC_StoreSta("");
  FSite->SetSC_CountryList("FR");
  TZvDialogOrganizationInfo& page = Store();
  EXPECT_EQ(page.lblRegistrationNumber->text(), QString::fromUtf8("Numéro de SIRET"));
  EXPECT_EQ(page.edtRegistrationNumber->placeholderText(), "12345678900012");
  EXPECT_TRUE(Items(page.cbxLegalForm).contains("SASU"));
  EXPECT_TRUE(page.dvlCountry->text().contains("<b>France</b>"));
  EXPECT_TRUE(page.dvlCountry->text().contains("<b>1</b> country."));
  page.cbxLegalForm->setEditText("Coopérative maison");
  EXPECT_EQ(FSite->GetOrganizationLegalForm(), QString::fromUtf8("Coopérative maison"));

  WithCountries([&] { page.dvlCountryClick(); }, "FR;IT;DE", "IT");
  EXPECT_EQ(FSite->GetSC_StoreCnt(), "IT");
  EXPECT_EQ(page.lblRegistrationNumber->text(), "Numero REA / Codice Fiscale");
  // The placeholder is the same as for France: only the caption depends on the country.
  EXPECT_EQ(page.edtRegistrationNumber->placeholderText(), "12345678900012");
  EXPECT_EQ(Items(page.cbxLegalForm), QString("SRL,SPA,SNC,SAS,SS,Ditta individuale,Associazione").split(','));
  EXPECT_EQ(page.cbxLegalForm->currentText(), QString::fromUtf8("Coopérative maison"));
  // Three codes were ticked, so the link counts 3 and uses the plural, where the single French
  // entry above read "country."
  EXPECT_TRUE(page.dvlCountry->text().contains("<b>3</b> countries.")) << page.dvlCountry->text().toStdString();
  EXPECT_EQ(XPath("string(//organization/legal_form)"), QString::fromUtf8("Coopérative maison"));

  struct Case {
    const char* country;
    const char* caption;
    int forms;
  } cases[] = {{"de", "Handelsregisternummer (HRB)", 9}, {"GB", "Companies House number", 5},
               {"CA", "Business Number (BN)", 5},       {"CH", "Registration number", 0}};
  // The lookup is tested without the page. "de" shows that lower case is accepted, and "CH" shows
  // the fallback for a country without an entry of its own: a general caption and no forms.
  for (const Case& c : cases) {
    const TZvCountryLegalForms forms = CountryLegalForms(c.country);
    EXPECT_EQ(forms.Caption, c.caption) << c.country;
    EXPECT_EQ(forms.Forms.size(), c.forms) << c.country;
  }
  EXPECT_EQ(CountryListCount("FR;BE;DE"), 3);
}

// The external and megamenu topics must not be offered, so positions in the list differ from
// positions in the site's topic list. The "Books" entry adds the topic's title in brackets with
// its tags stripped.
TEST_F(StorePage, MainPageListAndPicker) {
  FSite->AddTopic("external", "Elsewhere", "Elsewhere", false, false);
  FSite->AddTopic("megamenu", "Mega", "Mega", false, false);
  TZvTopic* books = FSite->AddTopic("catalogue", "Books", "Our <b>books</b>", false, false);
  FSite->SetMerchantEShopUID(books->GetTopicUID());
  FSite->SetModified(false);
  TZvDialogOrganizationInfo& page = Store();
  EXPECT_EQ(Items(page.cbxEShopMainPage), QStringList({"Home", "Shop", "Books (Our books)"}));
  EXPECT_EQ(page.cbxEShopMainPage->currentIndex(), 2);
  // Another field's write keeps the main page.
  page.edtOrganizationName->setText("ACME");
  EXPECT_EQ(FSite->GetMerchantEShopUID(), books->GetTopicUID());
  // The picker's choice is stored at once.
  page.FRunTopicPicker = [&](TZvDialogSearchSelectTopic& picker) {
    zvtest::ChooseInTopicPicker(picker, FSite->TopicList()->Topic(1));
    return true;
  };
  page.btnSearchTopicClick();
  EXPECT_EQ(page.cbxEShopMainPage->currentIndex(), 1);
  EXPECT_EQ(FSite->GetMerchantEShopUID(), "Shop0001");
  // A stored uid of no listed topic selects the first entry.
  FSite->SetMerchantEShopUID(FSite->TopicList()->Topic(3)->GetTopicUID());
  // The uid was changed directly on the site, so the page has to be loaded again. Topic 3 is one
  // the list leaves out, and the box must fall back to entry 0 rather than to no selection.
  page.LoadContent();
  EXPECT_EQ(page.cbxEShopMainPage->currentIndex(), 0);
}

TEST_F(StorePage, FieldsAreStoredTrimmed) {
  FSite->SetOrganizationFoundingDate("2020-13-01");
  TZvDialogOrganizationInfo& page = Store();
  EXPECT_EQ(page.pgcOrg->currentIndex(), 0);
  // An invalid founding date shows today, unticked.
  EXPECT_FALSE(page.chkFoundingDate->isChecked());
  EXPECT_EQ(page.dtpFoundingDate->date(), QDate::currentDate());
  // Pairs a field with a getter. The getter is wrapped in a function so that it reads the site
  // after the edit, not when the table is built.
  struct Case {
    QLineEdit* edit;
    std::function<QString()> stored;
  } cases[] = {
      {page.edtLegalName, [&] { return FSite->GetOrganizationLegalName(); }},
      {page.edtRegistrationNumber, [&] { return FSite->GetOrganizationRegistrationNumber(); }},
      {page.edtVATNumber, [&] { return FSite->GetOrganizationVATNumber(); }},
      {page.edtCapital, [&] { return FSite->GetOrganizationCapital(); }},
      {page.edtCourt, [&] { return FSite->GetOrganizationCourt(); }},
      {page.edtLegalEmail, [&] { return FSite->GetOrganizationEmail(); }},
      {page.edtLogoURL, [&] { return FSite->GetOrganizationLogoURL(); }},
      {page.edtYouTube, [&] { return FSite->GetOrganizationYouTube(); }},
  };
  for (const Case& c : cases) {
    // The object name makes the text different for each field, so one stored under another's key
    // is noticed. The two spaces on either side must be gone from the stored text, while those
    // inside it stay.
    c.edit->setText("  value " + c.edit->objectName() + "  ");
    EXPECT_EQ(c.stored(), "value " + c.edit->objectName());
  }
  // The identity is stored as typed; the date only while its box is ticked.
  page.edtOrganizationName->setText(" ACME ");
  EXPECT_EQ(FSite->GetOrganizationName(), " ACME ");
  EXPECT_EQ(FSite->GetOrganizationFoundingDate(), "");
  // Setting the date comes before ticking the box, so the click has to store the date already
  // shown. 29 February is valid here because 2020 is a leap year.
  page.dtpFoundingDate->setDate(QDate(2020, 2, 29));
  page.chkFoundingDate->click();
  EXPECT_EQ(FSite->GetOrganizationFoundingDate(), "2020-02-29");
  // Flipped relative to its present state, so the box really changes and its handler runs whatever
  // the default is.
  page.chkGenerateJsonLD->setChecked(!page.chkGenerateJsonLD->isChecked());
  EXPECT_EQ(FSite->GetOrganizationGenerateJsonLD(), page.chkGenerateJsonLD->isChecked());
  page.LoadContent();
  EXPECT_TRUE(page.chkFoundingDate->isChecked());
  EXPECT_EQ(page.dtpFoundingDate->date(), QDate(2020, 2, 29));
}

} // namespace

} // namespace test_StorePage
