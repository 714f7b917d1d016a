// One payment mode of the shop: a payment description, the XML document whose root element
// is "payment", read from one of the program's payment templates ("pm.<mode>-<lang>.xml" in
// the shop templates folder) or copied from a payment element of the site document.
//
// The description holds the mode's identity (name, type, version, callback), its switches,
// its settings as "field" elements (payment.fields) and the script files it installs on the
// generated site as "scriptfile" elements (payment.scriptfiles). A copy of a site element is
// detached: changes reach the site only when a caller writes the element back.
//
// The per-language texts (title, description, instructions, ...) follow the per-language
// rule of the site open in the main window (AppServices().CurrentSite()); with no site open
// they are read and written under their bare keys.
#pragma once

#include <QtCore/QString>

#include "sDVXML.h"

// The part of a field that GetFieldInfo reads.
enum TZvPaymentFieldInfo {
  PAYMENT_FIELD_VARNAME,     // var_name
  PAYMENT_FIELD_VALUE,       // value
  PAYMENT_FIELD_TYPE,        // var_type
  PAYMENT_FIELD_LABEL,       // var_label
  PAYMENT_FIELD_DESC,        // var_desc
  PAYMENT_FIELD_LIST,        // var_list
  PAYMENT_FIELD_MULTISELSEP, // var_multisel_sep
};

class TZvPayment : public TXMLParser {
public:
  // A detached copy of a payment element (its XML text parsed into this document); no file.
  explicit TZvPayment(const TXMLTag* APayment);
  // From a file when one of that name exists (read as UTF-8), otherwise from the argument
  // taken as XML text. A name that does not exist gives an empty description.
  explicit TZvPayment(const QString& AFilenameOrXml);

  // The file (or the text) the description was made from; empty for a copy of an element.
  QString FFilename;
  // The field and script-file elements, in document order.
  TXMLTags Ffields;
  TXMLTags Fscripts;
  // True when the description has fields and script files.
  bool FLoaded = false;
  // Set by the payments page: the first required field or script file found empty.
  QString FMissingFieldname;

  // Writes the whole document, UTF-8 with a byte-order mark, to the file or, without one, to
  // FFilename. Nothing is written without a name (a copy of an element, a description made
  // from XML text). False when nothing was written.
  bool Save(const QString& AFilename = QString());

  // The first field (script file) of that name; none when there is none or when that first
  // one is marked used="no".
  TXMLTag* GetField(const QString& AFieldName) const;
  TXMLTag* GetScript(const QString& AScriptName) const;
  // True when a script file in use is a ".php" file.
  bool UsePHP() const;
  // The selected part of the named field, ADefault when the field lacks it; empty when the
  // field is missing or not used.
  QString GetFieldInfo(const QString& AFieldName, TZvPaymentFieldInfo AInfo,
                       const QString& ADefault = QString()) const;

  QString GetInternalName() const;
  QString GetType() const; // "offline" when missing
  QString GetVersion() const;
  QString GetJSCallbackFunction() const;

  // Lower-case extension (with its dot) of the mode's custom button picture
  // "payment-<position>-btn.*" in the current site's payments folder; empty when none.
  QString GetButtonImageFileExt(int APosition) const;
  // The currencies the provider accepts: var_list of the currency field, else its value.
  QString GetCurrencyList() const;
  // The fields marked localized="yes", in document order.
  TXMLTags GetLocalizedFields() const;
  // The mode's entry of the payment-mode table of the shop scripts; APosition is the mode's
  // place among all payment modes of the site, from 0.
  QString GetPayment_SC_PAYMODE(int APosition) const;
  // The mode's code in that table ("p" and four digits of APosition), which the checkout
  // sends with an order.
  static QString ModeCode(int APosition);

  // --- properties ---
  bool GetEnabled() const;
  void SetEnabled(bool AValue);
  QString GetTimeOffset() const;
  void SetTimeOffset(const QString& AValue);
  bool GetUseServerTime() const;
  void SetUseServerTime(bool AValue);
  QString GetPresentation() const;
  QString GetUserScriptCode() const;
  void SetUserScriptCode(const QString& AValue);

  // Per-language field values.
  QString GetTitle() const;
  void SetTitle(const QString& AValue);
  QString GetDescription() const;
  void SetDescription(const QString& AValue);
  QString GetInstructions() const;
  void SetInstructions(const QString& AValue);
  QString GetEmailInstructions() const;
  void SetEmailInstructions(const QString& AValue);
  QString GetButtonText() const;
  void SetButtonText(const QString& AValue);

  QString GetButtonImage() const;
  void SetButtonImage(const QString& AValue);
  // The icon's file name, older names mapped to the current ones.
  QString GetIconFilename() const;
  void SetIconFilename(const QString& AValue);
  // Empty for the stored forms that mean "no zones" (":0", ":0/...").
  QString GetZones() const;
  void SetZones(const QString& AValue);
  QString GetTaxes() const;
  void SetTaxes(const QString& AValue);

  bool GetUploadSC() const;
  void SetUploadSC(bool AValue);
  // For the PayPal mode also requires an order form that suits PayPal.
  bool GetUploadCI() const;
  void SetUploadCI(bool AValue);
  bool GetUploadVersion() const;
  void SetUploadVersion(bool AValue);
  bool GetPayPalShipping() const;
  void SetPayPalShipping(bool AValue);
  bool GetPayPalBtnPill() const;
  void SetPayPalBtnPill(bool AValue);
  QString GetPayPalBtnColor() const; // "gold" when missing
  void SetPayPalBtnColor(const QString& AValue);

private:
  void CollectElements();
  QString ReadLocField(const QString& AFieldName) const;
  void WriteLocField(const QString& AFieldName, const QString& AValue);
  void WriteFieldValue(const QString& AFieldName, const QString& AValue);
  bool FieldFlag(const QString& AFieldName, const QString& ADefault) const;
};

