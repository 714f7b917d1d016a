// The shop's payment modes inside the site document, and the order settings beside them:
// the relay-point labels of the Mondial Relay carrier, the order form's introduction, script
// extension, merchant e-mail sender and blacklists.
#pragma once

#include <QtCore/QString>

#include "sDVXML.h"

class TZvSite;

class TZvSiteSettingsPayments {
public:
  // --- payment modes (site.shopcart.payments) ---
  // The payment elements in shop order; the container is created when missing. The
  // document keeps owning them. None of the list operations marks the site.
  TXMLTags GetXmlPayments() const;
  int GetPaymentCount() const;
  // Appends one mode from the XML text of its description ("<payment>...</payment>");
  // false, and nothing appended, when the text holds no complete element.
  bool AddXmlPayment(const QString& XmlPayment);
  // True when a mode of that internal name (letter case ignored) is in the list.
  bool IsPaymentUsed(const QString& APaymentName) const;
  // Removes the container with every mode.
  void DeleteXmlPayments();

  // --- relay-point labels (site.mondialrelay); reading creates nothing, the setters write a
  // changed value only and do not mark the site ---
  QString GetMondialRelayLabelPR() const;
  void SetMondialRelayLabelPR(const QString& value);
  QString GetMondialRelayNoPR() const;
  void SetMondialRelayNoPR(const QString& value);

  // --- order settings (site.shopcart.order) ---
  // Per language, falling back to the main language's text.
  QString GetOrderFormIntro() const;
  void SetOrderFormIntro(const QString& value);
  // Always ".html"; the setter keeps another extension in the document.
  QString GetOrderFormScriptExtension() const;
  void SetOrderFormScriptExtension(const QString& value);
  QString GetMerchantEmailFrom() const;
  void SetMerchantEmailFrom(const QString& value);
  bool GetMerchantEmailBcc() const;
  void SetMerchantEmailBcc(bool value);
  // Empty while no server-side service is used.
  QString GetOrderFormIPBlacklist() const;
  void SetOrderFormIPBlacklist(const QString& value);
  // One entry per line; the setter drops empty lines between entries and at the end.
  QString GetOrderFormEmailBlacklist() const;
  void SetOrderFormEmailBlacklist(const QString& value);

private:
  QString ReadMondialRelay(const QString& key, const QString& def) const;
  void WriteMondialRelay(const QString& key, const QString& value, const QString& current);
  TZvSite& Site();
  const TZvSite& Site() const;
};
