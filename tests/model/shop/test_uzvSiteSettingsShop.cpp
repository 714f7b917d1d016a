/*
 * Checks the shop part of TZvSite: the cart, organisation and legal document values, each reached
 * through a getter and setter pair over the site's XML. The first test runs a table of plain
 * accessors; the others cover what a table row can't say, such as values that depend on another
 * setting, on the language or on the direction of a change. The tests work on the fixture's FSite
 * and look at four results: the XML, the modified flag, the cached structured data and whether the
 * cart was cleared. Where a test needs to see one setter's effect alone, it first puts these back
 * to a known state.
 */
#include "zvSettingsAccessorTest.h"

namespace test_uzvSiteSettingsShop {

using namespace zvtest;

namespace {

using ShopSettingsTest = SettingsAccessorTest;

// A row holds the property's name, its XML path, the value a site without that element answers,
// another value to store, the marks expected from a change, and the accessor pair. BoolAccessor
// takes one value only, since the other can only be its opposite. A default changed in the model
// must be changed here too: "#333333", for one, is also expected by the test of the empty
// animation colour below.
TEST_F(ShopSettingsTest, Accessors) {
  using S = TZvSite;
  // The split between the two follows what a value affects. Cart settings and the organisation's
  // name, address and contact carry CIC, while the identity values from the legal name on, the
  // structured data switch and the legal document values carry MIC. A new row with the wrong one
  // of the two states a different effect for its setter.
  const TMarks CIC = TMarks::CartIfChanged, MIC = TMarks::MarksIfChanged;
  CheckAccessors({
      StrAccessor("LimitedStockStatusMaxValue", "site.shopcart.limited_stock_status", "2", "5", CIC,
                  &S::GetLimitedStockStatusMaxValue, &S::SetLimitedStockStatusMaxValue),
      BoolAccessor("ShowStockQty", "site.shopcart.show_stock_qty", false, CIC, &S::GetShowStockQty,
                   &S::SetShowStockQty),
      BoolAccessor("ISBOStock_SkipSubProducts", "site.shopcart.stock_skip_subprod", false, CIC,
                   &S::GetISBOStock_SkipSubProducts, &S::SetISBOStock_SkipSubProducts),
      BoolAccessor("CanOrderMoreThanInStock", "site.shopcart.order_stock_ignored", true, CIC,
                   &S::GetCanOrderMoreThanInStock, &S::SetCanOrderMoreThanInStock),
      IntAccessor("UseCartNotification", "site.shopcart.cartnotify", 2, 1, CIC, &S::GetUseCartNotification,
                  &S::SetUseCartNotification),
      IntAccessor("UseCartAnimation", "site.shopcart.cartanimation", 0, 2, CIC, &S::GetUseCartAnimation,
                  &S::SetUseCartAnimation),
      IntAccessor("UseCartAnimationDuration", "site.shopcart.cartanimationdelay", 3000, 1500, CIC,
                  &S::GetUseCartAnimationDuration, &S::SetUseCartAnimationDuration),
      StrAccessor("UseCartAnimationBkgColor", "site.shopcart.cartanimationbkcolor", "#333333", "#102030", CIC,
                  &S::GetUseCartAnimationBkgColor, &S::SetUseCartAnimationBkgColor),
      BoolAccessor("UseCartAnimationDarkText", "site.shopcart.cartanimationdarktxt", false, CIC,
                   &S::GetUseCartAnimationDarkText, &S::SetUseCartAnimationDarkText),
      BoolAccessor("UseCartNotificationAndCheckout", "site.shopcart.cartnotifyandcheckout", false, CIC,
                   &S::GetUseCartNotificationAndCheckout, &S::SetUseCartNotificationAndCheckout),
      BoolAccessor("UseItemCartQuantity", "site.general.itemcartqty", true, CIC, &S::GetUseItemCartQuantity,
                   &S::SetUseItemCartQuantity),
      BoolAccessor("UseItemCartLinks", "site.general.itemcartlinks", true, CIC, &S::GetUseItemCartLinks,
                   &S::SetUseItemCartLinks),
      StrAccessor("OrganizationName", "site.shopcart.organization.name", "Your Company", "Acme", CIC,
                  &S::GetOrganizationName, &S::SetOrganizationName),
      StrAccessor("OrganizationAddress", "site.shopcart.organization.address",
                  "Your Company, 999 Dovran Blvd, Los Angeles, CA 91350", "1 Main St", CIC,
                  &S::GetOrganizationAddress, &S::SetOrganizationAddress),
      StrAccessor("OrganizationContact", "site.shopcart.organization.contact",
                  "Your Company contact information. EMail: contact@example.com - Phone: 01.23.45.67.89", "Call us",
                  CIC, &S::GetOrganizationContact, &S::SetOrganizationContact),
      StrAccessor("OrganizationLegalName", "site.shopcart.organization.legal_name", "", "Acme SA", MIC,
                  &S::GetOrganizationLegalName, &S::SetOrganizationLegalName),
      StrAccessor("OrganizationLegalForm", "site.shopcart.organization.legal_form", "", "SA", MIC,
                  &S::GetOrganizationLegalForm, &S::SetOrganizationLegalForm),
      StrAccessor("OrganizationRegistrationNumber", "site.shopcart.organization.registration_number", "", "123",
                  MIC, &S::GetOrganizationRegistrationNumber, &S::SetOrganizationRegistrationNumber),
      StrAccessor("OrganizationVATNumber", "site.shopcart.organization.vat_number", "", "FR1", MIC,
                  &S::GetOrganizationVATNumber, &S::SetOrganizationVATNumber),
      StrAccessor("OrganizationCapital", "site.shopcart.organization.capital", "", "1000", MIC,
                  &S::GetOrganizationCapital, &S::SetOrganizationCapital),
      StrAccessor("OrganizationDirector", "site.shopcart.organization.director", "", "Ann", MIC,
                  &S::GetOrganizationDirector, &S::SetOrganizationDirector),
      StrAccessor("OrganizationFounder", "site.shopcart.organization.founder", "", "Bob", MIC,
                  &S::GetOrganizationFounder, &S::SetOrganizationFounder),
      StrAccessor("OrganizationCourt", "site.shopcart.organization.court", "", "Paris", MIC,
                  &S::GetOrganizationCourt, &S::SetOrganizationCourt),
      StrAccessor("OrganizationFoundingDate", "site.shopcart.organization.founding_date", "", "1999", MIC,
                  &S::GetOrganizationFoundingDate, &S::SetOrganizationFoundingDate),
      StrAccessor("OrganizationEmail", "site.shopcart.organization.contact_email", "", "a@b.c", MIC,
                  &S::GetOrganizationEmail, &S::SetOrganizationEmail),
      StrAccessor("OrganizationPhone", "site.shopcart.organization.contact_phone", "", "555", MIC,
                  &S::GetOrganizationPhone, &S::SetOrganizationPhone),
      StrAccessor("OrganizationSiteURL", "site.shopcart.organization.site_url", "", "https://a.b", MIC,
                  &S::GetOrganizationSiteURL, &S::SetOrganizationSiteURL),
      StrAccessor("OrganizationLogoURL", "site.shopcart.organization.logo_url", "", "https://a.b/l.png", MIC,
                  &S::GetOrganizationLogoURL, &S::SetOrganizationLogoURL),
      StrAccessor("OrganizationLinkedIn", "site.shopcart.organization.social_linkedin", "", "li", MIC,
                  &S::GetOrganizationLinkedIn, &S::SetOrganizationLinkedIn),
      StrAccessor("OrganizationFacebook", "site.shopcart.organization.social_facebook", "", "fb", MIC,
                  &S::GetOrganizationFacebook, &S::SetOrganizationFacebook),
      StrAccessor("OrganizationTwitter", "site.shopcart.organization.social_twitter", "", "tw", MIC,
                  &S::GetOrganizationTwitter, &S::SetOrganizationTwitter),
      StrAccessor("OrganizationInstagram", "site.shopcart.organization.social_instagram", "", "ig", MIC,
                  &S::GetOrganizationInstagram, &S::SetOrganizationInstagram),
      StrAccessor("OrganizationYouTube", "site.shopcart.organization.social_youtube", "", "yt", MIC,
                  &S::GetOrganizationYouTube, &S::SetOrganizationYouTube),
      BoolAccessor("OrganizationGenerateJsonLD", "site.shopcart.organization.generate_jsonld", true, MIC,
                   &S::GetOrganizationGenerateJsonLD, &S::SetOrganizationGenerateJsonLD),
      StrAccessor("ClausiaEmail", "site.general.clausia.email", "", "me@x.y", MIC, &S::GetClausiaEmail,
                  &S::SetClausiaEmail),
      StrAccessor("ClausiaInvoice", "site.general.clausia.invoice", "", "F-1", MIC, &S::GetClausiaInvoice,
                  &S::SetClausiaInvoice),
      StrAccessor("ClausiaCGUUrl", "site.general.clausia.url_cgu", "", "https://d/cgu", MIC,
                  &S::GetClausiaCGUUrl, &S::SetClausiaCGUUrl),
      StrAccessor("ClausiaCGVUrl", "site.general.clausia.url_cgv", "", "https://d/cgv", MIC,
                  &S::GetClausiaCGVUrl, &S::SetClausiaCGVUrl),
      StrAccessor("ClausiaPrivacyUrl", "site.general.clausia.url_privacy", "", "https://d/p", MIC,
                  &S::GetClausiaPrivacyUrl, &S::SetClausiaPrivacyUrl),
      StrAccessor("ClausiaCookiesUrl", "site.general.clausia.url_cookies", "", "https://d/c", MIC,
                  &S::GetClausiaCookiesUrl, &S::SetClausiaCookiesUrl),
  });
}

// HasOrganizationDetails() is true as soon as one identifying value is filled, so each setter is
// tried with all the other values empty. Legal form, capital, court, email, phone and site address
// say too little by themselves and must leave the answer false.
TEST_F(ShopSettingsTest, OrganizationDetailsCountOnlyIdentityValues) {
  struct Case {
    // A pointer to the setter lets one loop drive them all; it fits only setters that take a const
    // QString&, which is why the boolean switch for the structured data has no row.
    void (TZvSite::*set)(const QString&);
    bool counts;
  } cases[] = {
      {&TZvSite::SetOrganizationLegalName, true},   {&TZvSite::SetOrganizationRegistrationNumber, true},
      {&TZvSite::SetOrganizationVATNumber, true},   {&TZvSite::SetOrganizationFoundingDate, true},
      {&TZvSite::SetOrganizationDirector, true},    {&TZvSite::SetOrganizationFounder, true},
      {&TZvSite::SetOrganizationLogoURL, true},     {&TZvSite::SetOrganizationLinkedIn, true},
      {&TZvSite::SetOrganizationFacebook, true},    {&TZvSite::SetOrganizationTwitter, true},
      {&TZvSite::SetOrganizationInstagram, true},   {&TZvSite::SetOrganizationYouTube, true},
      {&TZvSite::SetOrganizationLegalForm, false},  {&TZvSite::SetOrganizationCapital, false},
      {&TZvSite::SetOrganizationCourt, false},      {&TZvSite::SetOrganizationEmail, false},
      {&TZvSite::SetOrganizationPhone, false},      {&TZvSite::SetOrganizationSiteURL, false},
  };
  // The starting point matters: if a new site already had details, the rows expecting true would
  // pass without their setter doing anything.
  EXPECT_FALSE(FSite->HasOrganizationDetails());
  int n = 0;
  for (const auto& c : cases) {
    // A member pointer can't be printed usefully, so a failure is located by its row, counted from
    // 0: trace 0 is the legal name, 11 is YouTube and 12 is the legal form, the first row that
    // doesn't count.
    SCOPED_TRACE(n++);
    (FSite.get()->*c.set)("x");
    // With "x" in the legal name only, the answer is true; with "x" in the capital only, it stays
    // false.
    EXPECT_EQ(FSite->HasOrganizationDetails(), c.counts);
    (FSite.get()->*c.set)("");
    // Emptying the value has to undo its effect. This also leaves the site without details for the
    // next row, whose result would otherwise come from this one.
    EXPECT_FALSE(FSite->HasOrganizationDetails());
  }
}

// The cache holds text built from some of the organisation's values, so it has to be emptied when
// one of those changes and may stay when others do. The test plants a marker text in it and looks
// whether the marker survives each setter.
TEST_F(ShopSettingsTest, IdentityChangesDropTheStructuredDataCache) {
  FSite->FOrganizationJsonLDCache = "cached";
  // The VAT number of a new site is already empty, so this stores no new value. It must neither
  // drop the cache nor mark the site as modified.
  FSite->SetOrganizationVATNumber("");
  EXPECT_EQ(FSite->FOrganizationJsonLDCache, "cached");
  EXPECT_FALSE(FSite->GetModified());
  struct Case {
    const char* what;
    // A std::function rather than a member pointer, because the setters differ in their parameter:
    // most take a text, the structured data switch takes a bool.
    std::function<void(TZvSite&)> change;
    // Name and address are dropped cases although their accessor rows carry the cart mark, not
    // MIC: the cache doesn't follow the marks. The contact text and the legal document address
    // leave it alone.
    bool drops;
  } cases[] = {
      {"identity", [](TZvSite& s) { s.SetOrganizationVATNumber("FR2"); }, true},
      {"name", [](TZvSite& s) { s.SetOrganizationName("Acme"); }, true},
      {"address", [](TZvSite& s) { s.SetOrganizationAddress("Here"); }, true},
      {"contact", [](TZvSite& s) { s.SetOrganizationContact("Call"); }, false},
      {"switch", [](TZvSite& s) { s.SetOrganizationGenerateJsonLD(false); }, true},
      {"legal document", [](TZvSite& s) { s.SetClausiaCGUUrl("https://x"); }, false},
  };
  for (const auto& c : cases) {
    // Filled again for each row, since the row before may have emptied it. The values themselves
    // are not put back, so each row must change a property that no earlier row has set to the same
    // value, or its setter would have nothing to do.
    FSite->FOrganizationJsonLDCache = "cached";
    c.change(*FSite);
    EXPECT_EQ(FSite->FOrganizationJsonLDCache.isEmpty(), c.drops) << c.what;
  }
}

// An empty colour isn't stored as such: the setter removes the element, and the getter then
// answers with its default.
TEST_F(ShopSettingsTest, EmptyAnimationColourGoesBackToTheDefault) {
  // A colour other than the default has to be there first. On a new site there would be no element
  // to remove and no change to notice.
  FSite->SetUseCartAnimationBkgColor("#FF0000");
  // The setter above has marked the site as modified, so the flag is reset and a cart file made
  // before the call under test. Otherwise the last two checks could pass on the effects of the
  // first call.
  FSite->SetModified(false);
  MakeCartFile();
  FSite->SetUseCartAnimationBkgColor("");
  // A null element, not an empty one, is expected: this tells removal apart from storing "" and
  // having the getter replace it.
  EXPECT_EQ(Element("site.shopcart.cartanimationbkcolor"), nullptr);
  EXPECT_EQ(FSite->GetUseCartAnimationBkgColor(), "#333333");
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_TRUE(CartCleared());
}

// The getter combines two settings: links are on only if their own switch is on and the catalogues
// aren't limited to thumbnails.
TEST_F(ShopSettingsTest, CartLinksAreOffWithThumbnailOnlyCatalogues) {
  FSite->XMLData()->WriteString("site.general.itemcartlinks", "1");
  FSite->XMLData()->WriteString("site.shopcart.thumbonlycatalogs", "1");
  // The switch itself is stored as "1" here, so the false can only come from the thumbnail
  // setting.
  EXPECT_FALSE(FSite->GetUseItemCartLinks());
  // The setter compares with the gated answer: storing true writes.
  FSite->XMLData()->DeleteTag("site.general.itemcartlinks");
  // With the element gone the switch's own default is true, yet the getter still answers false
  // because of the thumbnails. True differs from that false, so "1" is written; a comparison with
  // the default alone would have found nothing to change.
  FSite->SetUseItemCartLinks(true);
  EXPECT_EQ(FSite->XMLData()->ReadString("site.general.itemcartlinks"), "1");
  // Once the thumbnail setting is lifted, the stored "1" shows through without a further call to
  // the setter.
  FSite->XMLData()->WriteString("site.shopcart.thumbonlycatalogs", "0");
  EXPECT_TRUE(FSite->GetUseItemCartLinks());
}

// Both switches are on by default, and only the way from on to off clears the cart. Switching on
// still marks the site as modified, because the setting has to be saved.
TEST_F(ShopSettingsTest, ItemCartSwitchesMakeScriptsStaleOnlyWhenSwitchedOff) {
  for (const auto& [name, set] :
       std::vector<std::pair<const char*, void (TZvSite::*)(bool)>>{
           {"quantity", &TZvSite::SetUseItemCartQuantity}, {"links", &TZvSite::SetUseItemCartLinks}}) {
    SCOPED_TRACE(name);
    (FSite.get()->*set)(false);
    // The first call only brings the switch to off. Its traces are removed here, so that what
    // follows shows the effect of switching on.
    FSite->SetModified(false);
    MakeCartFile();
    (FSite.get()->*set)(true);
    EXPECT_TRUE(FSite->GetModified());
    // The cart file made above must still be there. The next call relies on it too, as no new one
    // is made before the switch goes off again.
    EXPECT_FALSE(CartCleared());
    (FSite.get()->*set)(false);
    EXPECT_TRUE(CartCleared());
  }
}

// A text stored for a language goes into an element with the language as suffix, and reading falls
// back to the element without suffix when the language has none of its own.
TEST_F(ShopSettingsTest, OrganisationNameIsKeptPerLanguage) {
  // Both languages have to be enabled in the XML before SetFMLVars() selects them.
  FSite->XMLData()->WriteBool("site.multilingual.enabled", true);
  FSite->XMLData()->WriteString("site.multilingual.languages.de.disabled", "0");
  FSite->XMLData()->WriteString("site.multilingual.languages.es.disabled", "0");
  // No language has been selected yet, so this is the base value which the others fall back to.
  FSite->SetOrganizationName("Acme");
  FSite->SetFMLVars("de", true);
  EXPECT_EQ(FSite->GetOrganizationName(), "Acme");
  FSite->SetOrganizationName("Acme GmbH");
  // Two elements now exist: name-de with the German text, and name, which the German setter must
  // not touch.
  EXPECT_EQ(FSite->XMLData()->ReadString("site.shopcart.organization.name-de"), "Acme GmbH");
  EXPECT_EQ(FSite->XMLData()->ReadString("site.shopcart.organization.name"), "Acme");
  // Spanish has no element of its own and gets "Acme", the base value, not the "Acme GmbH" of the
  // language selected before it.
  FSite->SetFMLVars("es", true);
  EXPECT_EQ(FSite->GetOrganizationName(), "Acme");
}

// The two queries differ in width: HasClausiaCGV() looks at one address only, HasClausiaAny() at
// the four document addresses. The email and the invoice are no documents and count for neither.
TEST_F(ShopSettingsTest, LegalDocumentQueries) {
  struct Case {
    void (TZvSite::*set)(const QString&);
    // Since the terms of sale are one of the four documents, a row with cgv true must have any
    // true as well.
    bool cgv, any;
  } cases[] = {
      {&TZvSite::SetClausiaCGVUrl, true, true},     {&TZvSite::SetClausiaCGUUrl, false, true},
      {&TZvSite::SetClausiaPrivacyUrl, false, true}, {&TZvSite::SetClausiaCookiesUrl, false, true},
      {&TZvSite::SetClausiaEmail, false, false},    {&TZvSite::SetClausiaInvoice, false, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    // As above, the row number identifies the setter: trace 3 is the cookies address, the last
    // that counts as a document.
    SCOPED_TRACE(n++);
    (FSite.get()->*c.set)("x");
    EXPECT_EQ(FSite->HasClausiaCGV(), c.cgv);
    EXPECT_EQ(FSite->HasClausiaAny(), c.any);
    (FSite.get()->*c.set)("");
  }
}

} // namespace

} // namespace test_uzvSiteSettingsShop
