/*
 * Keeps the order form's switches, its introduction and the logo of the printable order in the
 * site's order settings. Nearly all on/off options are generated by a macro whose getters and
 * setters go through ReadSwitch and StoreSwitch, which put "form." in front of the key. The three
 * e-mail switches have fixed answers, and ValidPayPalCIFields combines the field switches into one
 * verdict. The logo is the one setting that also produces a file: the picture is resized into the
 * shop folder first and its name stored afterwards.
 */
#include "uzvSiteSettingsOrderForm.h"
#include "uzvSiteSettingsBase.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>

#include "sDVFiles.h"
#include "uzvSite.h"
#include "uzvSitePictureResizer.h"

// Valid only because this class is a base of TZvSite and the object is a whole site; the cast
// itself is unchecked.
TZvSite& TZvSiteSettingsOrderForm::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteSettingsOrderForm::Site() const { return static_cast<const TZvSite&>(*this); }

// Key is the bare name, such as "city_required", which is looked up as "form.city_required".
// Callers must leave the prefix out, and the key must be plain Latin-1.
bool TZvSiteSettingsOrderForm::ReadSwitch(const char* key, bool def) const {
  return Site().ReadBoolSetting(kSiteOrder, QStringLiteral("form.") + QLatin1String(key), def);
}

// The caller passes the getter's present answer as current, so a value equal to the default is no
// change while nothing is stored.
void TZvSiteSettingsOrderForm::StoreSwitch(const char* key, bool value, bool current) {
  Site().StoreBoolSetting(kSiteOrder, QStringLiteral("form.") + QLatin1String(key), value, TZvSetterKind::CartIfChanged,
                          current);
}

// Key and default are written once for both methods; the setter reaches the default through the
// getter. Renaming a key here would make the values already stored under the old name unreadable.
#define ZV_ORDER_FORM_SWITCH(Name, key, def)                                              \
  bool TZvSiteSettingsOrderForm::Get##Name() const { return ReadSwitch(key, def); }       \
  void TZvSiteSettingsOrderForm::Set##Name(bool value) { StoreSwitch(key, value, Get##Name()); }

// In these names "Required" means the field appears on the form and "Mandatory" that it must be
// filled in. The two are stored independently, so changing one does not adjust the other.
ZV_ORDER_FORM_SWITCH(OrderFormPersonTitleRequired, "persontitle_required", false)
ZV_ORDER_FORM_SWITCH(OrderFormLastnameRequired, "lastname_required", true)
ZV_ORDER_FORM_SWITCH(OrderFormFirstnameRequired, "firstname_required", true)
ZV_ORDER_FORM_SWITCH(OrderFormCompanyRequired, "company_required", false)
ZV_ORDER_FORM_SWITCH(OrderFormPhoneRequired, "phone_required", false)
ZV_ORDER_FORM_SWITCH(OrderFormFaxRequired, "fax_required", false)
ZV_ORDER_FORM_SWITCH(OrderFormAddressRequired, "address_required", true)
ZV_ORDER_FORM_SWITCH(OrderFormCityRequired, "city_required", true)
ZV_ORDER_FORM_SWITCH(OrderFormPostalCodeRequired, "postalcode_required", true)
ZV_ORDER_FORM_SWITCH(OrderFormCountryRequired, "country_required", true)
ZV_ORDER_FORM_SWITCH(OrderFormNotesMandatory, "notes_mandatory", false)
ZV_ORDER_FORM_SWITCH(OrderFormPersonTitleMandatory, "persontitle_mandatory", false)
ZV_ORDER_FORM_SWITCH(OrderFormLastnameMandatory, "lastname_mandatory", true)
ZV_ORDER_FORM_SWITCH(OrderFormFirstnameMandatory, "firstname_mandatory", true)
ZV_ORDER_FORM_SWITCH(OrderFormCompanyMandatory, "company_mandatory", false)
ZV_ORDER_FORM_SWITCH(OrderFormPhoneMandatory, "phone_mandatory", false)
ZV_ORDER_FORM_SWITCH(OrderFormFaxMandatory, "fax_mandatory", false)
ZV_ORDER_FORM_SWITCH(OrderFormAddressMandatory, "address_mandatory", true)
ZV_ORDER_FORM_SWITCH(OrderFormCityMandatory, "city_mandatory", true)
ZV_ORDER_FORM_SWITCH(OrderFormPostalCodeMandatory, "postalcode_mandatory", true)
ZV_ORDER_FORM_SWITCH(OrderFormCountryMandatory, "country_mandatory", false)
ZV_ORDER_FORM_SWITCH(OrderFormUseMandatoryMarker, "mandatory_marker", false)
ZV_ORDER_FORM_SWITCH(OrderFormShowCustomFields, "showcustomfields", false)
ZV_ORDER_FORM_SWITCH(OrderDisplayTitle, "showtitle", true)
ZV_ORDER_FORM_SWITCH(OrderDisplayHeader, "showheader", true)
ZV_ORDER_FORM_SWITCH(OrderDisplayFooter, "showfooter", true)

#undef ZV_ORDER_FORM_SWITCH

// The fixed e-mail switches: the stored element is written (only when it would differ from
// the fixed answer) but never read.
bool TZvSiteSettingsOrderForm::GetOrderFormEmailRequired() const { return true; }
// The getter's constant true serves as the current value, so only false differs from it.
void TZvSiteSettingsOrderForm::SetOrderFormEmailRequired(bool value) {
  StoreSwitch("email_required", value, GetOrderFormEmailRequired());
}
bool TZvSiteSettingsOrderForm::GetOrderFormEmailMandatory() const { return true; }
void TZvSiteSettingsOrderForm::SetOrderFormEmailMandatory(bool value) {
  StoreSwitch("email_mandatory", value, GetOrderFormEmailMandatory());
}
bool TZvSiteSettingsOrderForm::GetOrderFormEmailConfirmed() const { return false; }
// Here the fixed answer is false, so true is the value that differs.
void TZvSiteSettingsOrderForm::SetOrderFormEmailConfirmed(bool value) {
  StoreSwitch("email_confirmed", value, GetOrderFormEmailConfirmed());
}

int TZvSiteSettingsOrderForm::GetOrderIntroType() const {
  return Site().ReadIntSetting(kSiteOrder, QStringLiteral("form.intro_type"), 0);
}
void TZvSiteSettingsOrderForm::SetOrderIntroType(int value) {
  Site().StoreIntSetting(kSiteOrder, QStringLiteral("form.intro_type"), value, TZvSetterKind::CartIfChanged,
                         GetOrderIntroType());
}

QString TZvSiteSettingsOrderForm::GetOrderIntroCustom() const {
  QString def = Site()._LC(QStringLiteral("Printable order footer"));
  // The marker with its spaces is replaced before the bare one, otherwise the spaces would remain
  // around the line break: "A {br} B{br}C" becomes three lines, "A", "B" and "C", without stray
  // blanks.
  def.replace(QStringLiteral(" {br} "), QStringLiteral("\r\n"));
  def.replace(QStringLiteral("{br}"), QStringLiteral("\r\n"));
  return Site().ReadLocSetting(kSiteOrder, QStringLiteral("form.intro_custom"), def);
}
void TZvSiteSettingsOrderForm::SetOrderIntroCustom(const QString& value) {
  Site().StoreLocSetting(kSiteOrder, QStringLiteral("form.intro_custom"), value, TZvSetterKind::CartIfChanged,
                         GetOrderIntroCustom());
}

QString TZvSiteSettingsOrderForm::GetOrderDisplayIntroAlign() const {
  return Site().ReadStrSetting(kSiteOrder, QStringLiteral("form.introalign"), QStringLiteral("center"));
}
void TZvSiteSettingsOrderForm::SetOrderDisplayIntroAlign(const QString& value) {
  Site().StoreStrSetting(kSiteOrder, QStringLiteral("form.introalign"), value, TZvSetterKind::CartIfChanged,
                         GetOrderDisplayIntroAlign());
}

bool TZvSiteSettingsOrderForm::GetUseISBiz() const { return Site().GetUseISForm2mailForOrders(); }

bool TZvSiteSettingsOrderForm::ValidPayPalCIFields() const {
  // Name, address, city and postal code must be both shown and mandatory, whereas the country only
  // has to be shown. The default switches satisfy this, although the country is not mandatory by
  // default; turning off city_mandatory alone makes the result false.
  return GetOrderFormFirstnameRequired() && GetOrderFormLastnameRequired() && GetOrderFormAddressRequired() &&
         GetOrderFormCityRequired() && GetOrderFormPostalCodeRequired() && GetOrderFormCountryRequired() &&
         GetOrderFormFirstnameMandatory() && GetOrderFormLastnameMandatory() &&
         GetOrderFormAddressMandatory() && GetOrderFormCityMandatory() && GetOrderFormPostalCodeMandatory();
}

QString TZvSiteSettingsOrderForm::GetOrderLogoFilename() const {
  return Site().ReadStrSetting(kSiteOrder, QStringLiteral("logo_filename"), QString());
}

void TZvSiteSettingsOrderForm::SetOrderLogoFilename(const QString& SrcLogoFilename) {
  // Stays empty when no usable file is given, and storing that empty name is what removes the
  // logo.
  QString name;
  if (!SrcLogoFilename.isEmpty() && QFileInfo(SrcLogoFilename).isFile()) {
    // Only the last extension is kept, in lower case: "Shop.PNG" is saved as "logo.png".
    const QString suffix = QFileInfo(SrcLogoFilename).suffix().toLower();
    name = suffix.isEmpty() ? QStringLiteral("logo") : QStringLiteral("logo.") + suffix;
    // The folder is joined to the name without a separator, so it has to end with one.
    const QString folder = Site().DirShopcart();
    QDir().mkpath(folder);
    // A logo no higher than the logo height keeps its size; a higher one is scaled down.
    const QSize size = QImageReader(SrcLogoFilename).size();
    // QImageReader reports an invalid size when it cannot determine one; such a picture is treated
    // like a high one and gets the height limit.
    const bool small = size.isValid() && size.height() <= ZvOrderLogoHeight;
    // A 300 by 120 picture gets its own size as limits, 300 and 120. An 800 by 400 one gets 0 and
    // 200, so the height decides the scale.
    const int maxWidth = small ? size.width() : 0, maxHeight = small ? size.height() : ZvOrderLogoHeight;
    ResizeSitePicture(SrcLogoFilename, folder + name, maxWidth, maxHeight, QStringLiteral("TLinearResampler"));
  }
  // Stored without comparing names, because a new picture with the same extension has the same
  // name: replacing one PNG by another leaves "logo.png" but must still mark the site.
  Site().StoreStrSetting(kSiteOrder, QStringLiteral("logo_filename"), name, TZvSetterKind::Marks);
}
