// The order form of the shop: which customer fields it asks for (used) and which the
// customer must fill in (mandatory), the mandatory marker, custom fields in the summary, and
// the printable order page (logo, title, header, footer, introduction and its alignment).
#pragma once

#include <QtCore/QString>

class TZvSite;

// Height of the order logo in pixels.
constexpr int ZvOrderLogoHeight = 200;

#define ZV_ORDER_FORM_SWITCH(Name) \
  bool Get##Name() const;          \
  void Set##Name(bool value);

class TZvSiteSettingsOrderForm {
public:
  // Fields used on the order form.
  ZV_ORDER_FORM_SWITCH(OrderFormPersonTitleRequired)
  ZV_ORDER_FORM_SWITCH(OrderFormLastnameRequired)
  ZV_ORDER_FORM_SWITCH(OrderFormFirstnameRequired)
  ZV_ORDER_FORM_SWITCH(OrderFormCompanyRequired)
  ZV_ORDER_FORM_SWITCH(OrderFormPhoneRequired)
  ZV_ORDER_FORM_SWITCH(OrderFormFaxRequired)
  ZV_ORDER_FORM_SWITCH(OrderFormAddressRequired)
  ZV_ORDER_FORM_SWITCH(OrderFormCityRequired)
  ZV_ORDER_FORM_SWITCH(OrderFormPostalCodeRequired)
  ZV_ORDER_FORM_SWITCH(OrderFormCountryRequired)
  // Fields the customer must fill in.
  ZV_ORDER_FORM_SWITCH(OrderFormNotesMandatory)
  ZV_ORDER_FORM_SWITCH(OrderFormPersonTitleMandatory)
  ZV_ORDER_FORM_SWITCH(OrderFormLastnameMandatory)
  ZV_ORDER_FORM_SWITCH(OrderFormFirstnameMandatory)
  ZV_ORDER_FORM_SWITCH(OrderFormCompanyMandatory)
  ZV_ORDER_FORM_SWITCH(OrderFormPhoneMandatory)
  ZV_ORDER_FORM_SWITCH(OrderFormFaxMandatory)
  ZV_ORDER_FORM_SWITCH(OrderFormAddressMandatory)
  ZV_ORDER_FORM_SWITCH(OrderFormCityMandatory)
  ZV_ORDER_FORM_SWITCH(OrderFormPostalCodeMandatory)
  ZV_ORDER_FORM_SWITCH(OrderFormCountryMandatory)
  // The e-mail field is always used and mandatory, its confirmation never asked: the getters
  // answer that without reading.
  ZV_ORDER_FORM_SWITCH(OrderFormEmailRequired)
  ZV_ORDER_FORM_SWITCH(OrderFormEmailMandatory)
  ZV_ORDER_FORM_SWITCH(OrderFormEmailConfirmed)
  ZV_ORDER_FORM_SWITCH(OrderFormUseMandatoryMarker)
  ZV_ORDER_FORM_SWITCH(OrderFormShowCustomFields)
  // The printable order.
  ZV_ORDER_FORM_SWITCH(OrderDisplayTitle)
  ZV_ORDER_FORM_SWITCH(OrderDisplayHeader)
  ZV_ORDER_FORM_SWITCH(OrderDisplayFooter)

  // 0 none, 1 the printable order's title, 2 its header, 3 its footer, 4 OrderIntroCustom.
  int GetOrderIntroType() const;
  void SetOrderIntroType(int value);
  // Per language with fall-back; by default the site message "Printable order footer".
  QString GetOrderIntroCustom() const;
  void SetOrderIntroCustom(const QString& value);
  // "left", "center" or "right".
  QString GetOrderDisplayIntroAlign() const;
  void SetOrderDisplayIntroAlign(const QString& value);

  // Orders go through the form-to-mail service.
  bool GetUseISBiz() const;

  // The form collects and requires every customer detail a PayPal payment passes on.
  bool ValidPayPalCIFields() const;

  // The logo's file name in the data folder's "_shopcart/" ("logo" and the picture's
  // extension in lower case), empty for none.
  QString GetOrderLogoFilename() const;
  // Copies the picture SrcLogoFilename there, scaled down to the logo height (a lower picture
  // keeps its size), and stores its name;
  // an empty or missing file removes the logo. A picture that cannot be read or written
  // throws before anything is stored.
  void SetOrderLogoFilename(const QString& SrcLogoFilename);

private:
  bool ReadSwitch(const char* key, bool def) const;
  void StoreSwitch(const char* key, bool value, bool current);
  TZvSite& Site();
  const TZvSite& Site() const;
};

#undef ZV_ORDER_FORM_SWITCH
