/*
 * Rearranges the settings tree of the site document in place, with dotted paths as addresses and
 * small helpers that move or delete one element at a time. The steps share that tree and one text
 * file in the shop folder, so some depend on others. The general path moves supply the places that
 * the sales-terms and order-form steps read. The sales terms must leave the payment branch before
 * that branch is renamed to the order branch, and they must have reached their text file before
 * the terms of service are made from it.
 */
#include "uzvUpgradeSettings.h"

#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVNames.h"
#include "uzvSite.h"
#include "uzvSiteCheck.h"

namespace {

TXMLTag& Doc(TZvSite& site) { return *site.XMLData(); }

void Move(TZvSite& site, const char* from, const char* to) {
  Doc(site).MoveTag(QString::fromLatin1(from), QString::fromLatin1(to));
}

// Callers do not check beforehand that the path exists.
void Remove(TZvSite& site, const char* path) { Doc(site).DeleteTag(QString::fromLatin1(path)); }

// Removes the named children of the element at path when it exists.
void RemoveChildren(TZvSite& site, const char* path, std::initializer_list<const char*> children) {
  // Looked up without the creating flag, so a missing parent gives null and is not added to the
  // tree just to be emptied.
  TXMLTag* tag = Doc(site).FindTag(QString::fromLatin1(path));
  if (!tag) return;
  for (const char* child : children) tag->DeleteTag(QString::fromLatin1(child));
}

} // namespace

void ZvUpgradeSettingsPaths(TZvSite& site) {
  static const char* const moves[][2] = {
      {"site.general.ftype", "site.general.footer.type"},
      {"site.general.footertext1", "site.general.footer.texts.left"},
      {"site.general.footertext2", "site.general.footer.texts.right"},
      // The blog administrator moves first, so it ends below site.iserv.
      {"site.general.iserv.blog.config.adminlogin", "site.general.iserv.admin.login"},
      {"site.general.iserv.blog.config.adminpasswd", "site.general.iserv.admin.passwd"},
      {"site.general.iserv", "site.iserv"},
      {"site.general.shopcart", "site.shopcart"},
      {"site.general.vat.included", "site.shopcart.taxes.included"},
      {"site.general.useshipping", "site.shopcart.shipments_used"},
      {"site.shopcart.payment.shipping_info", "site.shopcart.customerinfo.billingform.used"},
      {"site.shopcart.payment.shipping_info_checked", "site.shopcart.customerinfo.billingform.opened"},
      {"site.general.minorder", "site.shopcart.minorder"},
      {"site.general.maxorder", "site.shopcart.maxorder"},
      {"site.general.minweight", "site.shopcart.minweight"},
      {"site.general.maxweight", "site.shopcart.maxweight"},
      {"site.shopcart.usecountries", "site.shopcart.countries.usecountries"},
      {"site.general.cartnotify", "site.shopcart.shippings.cartnotify"},
      {"site.general.organizationname", "site.shopcart.organization.name"},
      {"site.general.organizationaddr", "site.shopcart.organization.address"},
  };
  // The pairs run from top to bottom, and later ones rely on earlier ones. A flag stored as
  // site.general.shopcart.payment.shipping_info is first carried along to
  // site.shopcart.payment.shipping_info, and only then can its own entry find it and take it to
  // the billing form. A new pair must stand after the pair that moves its parent.
  for (const auto& m : moves) Move(site, m[0], m[1]);
}

// Splits the old sales branch: title and confirmation flag move to site.shopcart.saleterms, the
// text goes to a file, and the rest is deleted. It looks below site.shopcart.payment, so it has to
// run before ZvUpgradeOrderFormPaths renames that branch.
void ZvUpgradeSalesTerms(TZvSite& site) {
  TXMLTag& doc = Doc(site);
  const TXMLTag* conditions = doc.FindTag(QStringLiteral("site.shopcart.payment.sales.conditions"));
  const TXMLTag* linkName = doc.FindTag(QStringLiteral("site.shopcart.payment.sales.linkname"));
  // The terms count as used only when both the text and the link title are filled. This is tested
  // before the title is moved and the text removed. When one is empty nothing is written, so a
  // stored flag keeps its value.
  if (conditions && !conditions->AsString().isEmpty() && linkName && !linkName->AsString().isEmpty())
    doc.WriteBool(QStringLiteral("site.shopcart.saleterms.used"), true);
  Move(site, "site.shopcart.payment.sales.linkname", "site.shopcart.saleterms.title");
  // The element is looked up again after the move. One that exists but is empty still gives an
  // empty file.
  if ((conditions = doc.FindTag(QStringLiteral("site.shopcart.payment.sales.conditions")))) {
    const QString text = doc.ReadString(QStringLiteral("site.shopcart.payment.sales.conditions"));
    const QString file = site.DirShopcart() + QStringLiteral("salesterms.txt");
    // The text leaves the tree only after the file is written; when writing fails, the exception
    // comes before the removal and the text is still in the document.
    if (!SaveTextFileUTF8(file, text, true))
      throw EDVFileError(QStringLiteral("The file \"%1\" could not be written.").arg(file));
    Remove(site, "site.shopcart.payment.sales.conditions");
  }
  Move(site, "site.shopcart.payment.sales.confirmconditions", "site.shopcart.saleterms.confirm");
  // Must stay last, because it deletes the whole branch from which the title, the text and the
  // confirmation flag were taken above.
  Remove(site, "site.shopcart.payment.sales");
}

void ZvUpgradeObsoleteSettings(TZvSite& site) {
  TXMLTag& doc = Doc(site);
  Remove(site, "site.general.maxitemperorder");
  // Without the old element no new flag is written, so a value already stored there stays. The old
  // flag is read before its element is removed, as the pointer is of no use afterwards.
  if (const TXMLTag* column = doc.FindTag(QStringLiteral("site.general.displayshippingcolumn"))) {
    doc.WriteBool(QStringLiteral("site.shopcart.shippings.displayshippingweight"), column->AsBoolean());
    Remove(site, "site.general.displayshippingcolumn");
  }
  if (doc.FindTag(QStringLiteral("site.themedata.sharebox.google.enabled"))) {
    Remove(site, "site.themedata.sharebox.google.enabled");
    Remove(site, "site.themedata.sharebox.google.account");
  }
}

void ZvUpgradeOrderFormPaths(TZvSite& site) {
  // The whole branch is renamed first, because the two flags below are placed inside the new order
  // branch. They come from the customer-info places that ZvUpgradeSettingsPaths gave them.
  Move(site, "site.shopcart.payment", "site.shopcart.order");
  Move(site, "site.shopcart.customerinfo.billingform.used", "site.shopcart.order.form.billingform.used");
  Move(site, "site.shopcart.customerinfo.billingform.opened", "site.shopcart.order.form.billingform.opened");
}

void ZvUpgradeV3PaymentElements(TZvSite& site) {
  Remove(site, "site.general.payment");
  // This path still uses the payment branch, so the step has to come before
  // ZvUpgradeOrderFormPaths, which renames it.
  Remove(site, "site.shopcart.payment.form_confirmation");
}

// Turns the numbered entries codename1, value1, codename2, value2 and so on into one coupon
// element each.
void ZvUpgradeV3Coupons(TZvSite& site) {
  TXMLTag& doc = Doc(site);
  // This test protects the current coupons: the list is deleted further down, which must happen
  // only while there is old data to fill it again.
  if (!doc.FindTag(QStringLiteral("site.general.rebate"))) return;
  Move(site, "site.general.rebate.enabled", "site.shopcart.rebates.enabled");
  Move(site, "site.general.rebate.casesensitive", "site.shopcart.rebates.casesensitive");
  Move(site, "site.general.rebate.orderdisplay", "site.shopcart.rebates.orderdisplay");
  // Deleted and then created empty, so the old coupons are not added to entries already there.
  Remove(site, "site.shopcart.rebates.coupons");
  TXMLTag* coupons = doc.FindTag(QStringLiteral("site.shopcart.rebates.coupons"), true);
  const int count = doc.ReadInteger(QStringLiteral("site.general.rebate.count"), 0);
  for (int i = 1; i <= count; ++i) {
    TXMLTag* coupon = coupons->AddChild(QStringLiteral("coupon"));
    coupon->SetAttr(QStringLiteral("used"), QStringLiteral("yes"));
    const QString n = QString::number(i);
    coupon->WriteString(QStringLiteral("codename"), doc.ReadString(QStringLiteral("site.general.rebate.codename") + n));
    QString value = doc.ReadString(QStringLiteral("site.general.rebate.value") + n, QStringLiteral("0"));
    // The percent sign decides the type: "10%" becomes value "10" of type "percent", while "5"
    // stays "5" of type "fixed". A missing value reads as "0" and gives a fixed rebate of nothing.
    const qsizetype percent = value.indexOf(QLatin1Char('%'));
    if (percent >= 0) {
      value.remove(percent, 1);
      coupon->WriteString(QStringLiteral("value"), value);
      coupon->WriteString(QStringLiteral("type"), QStringLiteral("percent"));
    } else {
      coupon->WriteString(QStringLiteral("value"), value);
      coupon->WriteString(QStringLiteral("type"), QStringLiteral("fixed"));
    }
    coupon->WriteString(QStringLiteral("label"), ZvTr("Rebate"));
  }
  // Removing the old branch also makes the test at the start end a second run.
  Remove(site, "site.general.rebate");
}

void ZvUpgradeV3OrderTexts(TZvSite& site) {
  // The old field marks are converted first, and the cleaning then works on the converted text.
  const auto clean = [](const QString& text) { return CleanImportedText(ReplaceOldZVFieldsToV4(text), true); };
  site.SetOrderFormIntro(clean(site.GetOrderFormIntro()));
  site.SetOrganizationName(clean(site.GetOrganizationName()));
  site.SetOrganizationAddress(clean(site.GetOrganizationAddress()));
}

// Takes the country codes from the first list file found in the shipments folder.
// ZvUpgradeOldShipmentsFile deletes that folder, so this step has to run before it.
void ZvUpgradeV3Countries(TZvSite& site) {
  QStringList files;
  ListFiles(site.DirData() + QStringLiteral("_shipments/countries-*.txt"), &files, 0, true, false, false);
  if (files.isEmpty()) return;
  const QStringList lines =
      LoadTextFileAuto(site.DirData() + QStringLiteral("_shipments/") + files.first()).split(QStringLiteral("\r\n"));
  QStringList codes;
  // Only the first line is tested for the option form. The text up to and including the opening
  // quote is 15 characters long, so the two characters from position 15 are the code, such as
  // "FR".
  if (!lines.isEmpty() && lines.first().startsWith(QStringLiteral("<option value=\"")))
    for (const QString& line : lines) codes << line.mid(15, 2);
  Doc(site).WriteString(QStringLiteral("site.shopcart.countries.list"), codes.join(QLatin1Char(';')));
}

void ZvUpgradeV3Vat(TZvSite& site) {
  TXMLTag& doc = Doc(site);
  TXMLTag* vat = doc.FindTag(QStringLiteral("site.general.vat"), true);
  // A VAT element not marked as used makes no tax.
  if (vat->GetAttr(QStringLiteral("used")) != QLatin1String("yes")) return;
  TXMLTag* tax = doc.FindTag(QStringLiteral("site.shopcart.taxes.tax"), true);
  tax->WriteString(QStringLiteral("uid"), RandomAlphaNum(6));
  tax->WriteString(QStringLiteral("name"), ZvTr("VAT"));
  tax->WriteString(QStringLiteral("label"), QStringLiteral("VAT @ {RATE} %"));
  tax->WriteString(QStringLiteral("type"), QStringLiteral("rate"));
  tax->WriteBool(QStringLiteral("autoapply"), true);
  tax->WriteBool(QStringLiteral("showbyline"), false);
  const QString rate = doc.ReadString(QStringLiteral("site.general.vat.defaultrate"), QStringLiteral("0"));
  const QString store = site.GetSC_StoreCnt();
  // A shop in one of these countries gets the tax for the whole list, any other shop for its own
  // country alone.
  static const QString eu =
      QStringLiteral("CZ;EL;MT;GB;FR;SE;LV;LT;FI;IV;HU;BE;IE;RO;ES;BG;DE;DK;NL;SK;IT;PT;CY;PL;EE;LU;SI;AT");
  // The semicolons around both texts make only a whole code match. With a rate of 20, store "FR"
  // finds ";FR;" and gets the full list followed by "=20"; store "CH" is not found and gets
  // "CH=20".
  if (QString(QLatin1Char(';') + eu + QLatin1Char(';')).contains(QString(QLatin1Char(';') + store + QLatin1Char(';'))))
    tax->WriteString(QStringLiteral("zones"), eu + QLatin1Char('=') + rate);
  else
    tax->WriteString(QStringLiteral("zones"), store + QLatin1Char('=') + rate);
  Remove(site, "site.general.vat");
}

void ZvUpgradeV4ObsoleteSettings(TZvSite& site) {
  Remove(site, "site.general.sitemaxsize");
  Remove(site, "site.parastyles");
  Remove(site, "site.general.ml_langbarpos");
  Remove(site, "site.iserv.mailinglist.config.formposition");
  Remove(site, "site.general.ml_useflags");
  Remove(site, "site.general.ml_flagfile");
  Remove(site, "site.general.sublang");
  RemoveChildren(site, "site.shopcart", {"fieldpos", "align", "padding", "resultposition"});
  RemoveChildren(site, "site.general.searchengine", {"fieldpos", "align", "padding", "resultposition", "custombutton"});
  RemoveChildren(site, "site.generalsharebuttons", {"messenger", "linkedin", "googlebuzz", "delicious"});
}

// Needs the results of ZvUpgradeSalesTerms: the title and the confirmation flag under
// site.shopcart.saleterms, and the text in the shop folder's file.
void ZvUpgradeTermsOfService(TZvSite& site) {
  TXMLTag& doc = Doc(site);
  Move(site, "site.shopcart.saleterms.confirm", "site.tos.enabled");
  doc.WriteString(QStringLiteral("site.tos.title"),
                  site.Wiki2Html(doc.ReadString(QStringLiteral("site.shopcart.saleterms.title"))));
  Remove(site, "site.shopcart.saleterms.title");
  const QString file = site.DirShopcart() + QStringLiteral("salesterms.txt");
  doc.WriteString(QStringLiteral("site.tos.text"), site.Wiki2Html(LoadTextFile(file, TDVEncoding::UTF8)));
  // The file is deleted only after its text has been stored in the document.
  DeleteFileIfExists(file);
}

void ZvUpgradeLangFlagFileNames(TZvSite& site) {
  TXMLTag* languages = Doc(site).FindTag(QStringLiteral("site.multilingual.languages"));
  if (!languages) return;
  for (TXMLTag* lang : languages->Children()) lang->DeleteTag(QStringLiteral("flagfile"));
}

void ZvUpgradeV6CookieConsent(TZvSite& site) {
  Move(site, "site.general.showcookieconsent", "site.general.cookieconsent.show");
}

void ZvUpgradeBefore8Settings(TZvSite& site) { Remove(site, "site.themedata.gallery.thumbnails.large"); }

void ZvUpgradeBefore9Settings(TZvSite& site) {
  Remove(site, "site.iserv.bizorders.ordersperpage");
  Remove(site, "site.iserv.dlfiles.ordersperpage");
}

void ZvUpgradeBefore10Settings(TZvSite& site) {
  TXMLTag& doc = Doc(site);
  Remove(site, "site.iserv.blog.config.iconshowcom");
  Remove(site, "site.iserv.blog.config.iconaddcom");
  // A missing flag reads as true, so such a site gets the 14% radius as well. Only a stored false
  // leaves the radius alone. The flag has to be read before it is removed below.
  if (doc.ReadBool(QStringLiteral("site.general.gotopbutton.rounded"), true))
    doc.WriteString(QStringLiteral("site.general.gotopbutton.radius"), QStringLiteral("14%"));
  Remove(site, "site.general.gotopbutton.rounded");
}

void ZvUpgradeBefore13Settings(TZvSite& site) { Remove(site, "site.iserv.mail_crlf"); }

void ZvUpgradeLegalWarnings(TZvSite& site) { Remove(site, "site.display_legal_warnings"); }

void ZvUpgradeSkypeButtons(TZvSite& site) {
  RemoveChildren(site, "site.generalsharebuttons", {"skype"});
  RemoveChildren(site, "site.general.cookieconsent", {"skype"});
}

// The first flag wins: when it is set, the second is not looked at. With both false nothing
// changes.
void ZvUpgradeLegalDefaults(TZvSite& site, bool legalDefaultsOn, bool olderProgram) {
  if (legalDefaultsOn) {
    // Each setter is called only when its option is still off, so a site that already has both on
    // is not touched.
    if (!site.GetComplyToGDPR()) site.SetComplyToGDPR(true);
    if (!site.GetShowCookieConsent()) site.SetShowCookieConsent(true);
    return;
  }
  if (!olderProgram) return;
  // The program's own banner is the default; the legal service's banner is switched on only
  // when the program settings ask for it and the site stores no choice of its own.
  if (SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("ZarvoBanner"), 1) == 0 &&
      !site.XMLData()->FindTag(QStringLiteral("site.general.cookieconsent.useclausia")))
    site.SetUseClausiaCookieConsent(true);
}
