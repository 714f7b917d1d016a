// Upgrades of the settings tree of the site document: elements moved from the places older
// versions used, obsolete elements removed, old coupons, country lists and VAT converted.
// Every step is safe to run again: a moved element is gone the second time.
#pragma once

class TZvSite;

// Always: general, service and shop settings moved to their current places.
void ZvUpgradeSettingsPaths(TZvSite& site);
// Always: the old sales-terms elements; the conditions text goes to "salesterms.txt" of the
// shop folder. Throws EDVFileError when that file cannot be written.
void ZvUpgradeSalesTerms(TZvSite& site);
// Always: maximum items per order, shipping-column flag, Google share box.
void ZvUpgradeObsoleteSettings(TZvSite& site);
// Below 5: the order-form elements.
void ZvUpgradeOrderFormPaths(TZvSite& site);
// Below 4: obsolete payment elements, coupons, order texts, country list, VAT.
void ZvUpgradeV3PaymentElements(TZvSite& site);
void ZvUpgradeV3Coupons(TZvSite& site);
void ZvUpgradeV3OrderTexts(TZvSite& site);
void ZvUpgradeV3Countries(TZvSite& site);
void ZvUpgradeV3Vat(TZvSite& site);
// Below 5: obsolete layout elements, the terms of service and the language flag file names.
void ZvUpgradeV4ObsoleteSettings(TZvSite& site);
// The old sales terms become the terms of service: the confirmation flag moves, the title
// and the text of "salesterms.txt" are turned from light markup into HTML (both written, also
// when empty) and the old title and the file are removed.
void ZvUpgradeTermsOfService(TZvSite& site);
void ZvUpgradeLangFlagFileNames(TZvSite& site);
// Exactly 6: the cookie-consent flag.
void ZvUpgradeV6CookieConsent(TZvSite& site);
// Below 8, 9, 10, 13: elements of those versions.
void ZvUpgradeBefore8Settings(TZvSite& site);
void ZvUpgradeBefore9Settings(TZvSite& site);
void ZvUpgradeBefore10Settings(TZvSite& site);
void ZvUpgradeBefore13Settings(TZvSite& site);
// Always: the legal-warnings element.
void ZvUpgradeLegalWarnings(TZvSite& site);
// Below 13.0.7: the Skype share buttons.
void ZvUpgradeSkypeButtons(TZvSite& site);
// Sites below 14.0.6: data protection and cookie consent switched on. Newer sites written by
// an older program: the legal service's cookie consent switched on only when the program's
// ZarvoBanner setting is 0 (the default, 1, keeps the program's own banner) and the site
// stores no choice. A choice stored in the site is never overturned.
void ZvUpgradeLegalDefaults(TZvSite& site, bool legalDefaultsOn, bool olderProgram);
