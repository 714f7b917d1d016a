/*
 * Gives typed access to a payment mode's XML document and turns it into a row of the shop's
 * payment-mode table. Both constructors parse their source and then run CollectElements, which
 * gathers the field and script-file elements into lists that the lookups search. Getters and
 * setters reach those elements through GetField or use fixed "payment..." paths, so a change lands
 * in the document, and Save writes it out. Localized texts and the table row also depend on the
 * site that is current at the time of the call, so the same object can answer differently when
 * another site is open.
 */
#include "uzvPayment.h"

#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"

namespace {

const QString kFieldName = QStringLiteral("name");
const QString kValue = QStringLiteral("value");

// Indexed by TZvPaymentFieldInfo, so the order must match that enum: PAYMENT_FIELD_LIST is 5 and
// picks "var_list". A value inserted in one place only would shift every later lookup.
const char* const kFieldInfoTags[] = {"var_name", "value", "var_type", "var_label",
                                      "var_desc", "var_list", "var_multisel_sep"};

QString FlagText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

// Only the exact text "no" switches an element off; a missing attribute or any other value counts
// as used.
bool NotUsed(const TXMLTag* tag) { return tag->GetAttr(QStringLiteral("used")) == QLatin1String("no"); }

// The first element of the list with that name; none when that first one is not used.
TXMLTag* FindNamed(const TXMLTags& list, const QString& name) {
  // The search stops at the first match even when that one is unused, so a later element of the
  // same name is never returned in its place.
  for (TXMLTag* tag : list)
    if (tag->GetAttr(kFieldName) == name) return NotUsed(tag) ? nullptr : tag;
  return nullptr;
}

// Older numbered variants of an icon share one picture now.
QString CurrentIconName(const QString& stored) {
  // Each row gives a base name and the inclusive range of numbers that are folded into it. With
  // {"cc", 2, 6}, "icon.pm.cc4.png" becomes "icon.pm.cc.png", while "icon.pm.cc7.png" matches
  // nothing and is returned as stored.
  static const struct {
    const char* base;
    int first, last;
  } variants[] = {{"pp", 2, 4}, {"pagseguro", 1, 2}, {"mastercard", 2, 2}, {"check", 2, 3}, {"cc", 2, 6}};
  for (const auto& v : variants) {
    const QString base = QStringLiteral("icon.pm.") + QLatin1String(v.base);
    for (int i = v.first; i <= v.last; ++i)
      if (stored == base + QString::number(i) + QStringLiteral(".png")) return base + QStringLiteral(".png");
  }
  return stored;
}

// A text of the payment-mode table, ready for a double-quoted script string.
QString TableText(const QString& text, bool lightMarkup, const TZvSite* site) {
  QString result = text;
  if (lightMarkup) {
    // Backslashes are doubled before any quote is escaped; done later, this would also double the
    // backslashes that the quote escapes add. The text a\b "c" ends up as a\\b \"c\".
    result.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    // Without a site the markup stays as typed, and only the escaping below is applied.
    if (site) result = site->Wiki2Html(result);
  }
  result.replace(QLatin1Char('"'), QStringLiteral("\\\""));
  // These entities were escaped twice: "&#38;" is an ampersand, so "&#38;#39;" stands for "&#39;",
  // an apostrophe. They are turned into script escapes here, after the plain quotes, so that the
  // backslashes they bring are not touched again.
  result.replace(QStringLiteral("&#38;#39;"), QStringLiteral("\\'"));
  result.remove(QStringLiteral("&#38;#160;"));
  result.replace(QStringLiteral("&#38;#34;"), QStringLiteral("\\\""));
  result.replace(QStringLiteral("&#60;br&#62;"), QStringLiteral("<br>"));
  // The pair goes first so that a Windows line end gives one space, not two.
  result.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  // A line break of any other form would end the script string as well.
  result.replace(QLatin1Char('\r'), QLatin1Char(' '));
  result.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return result;
}

} // namespace

// Copies by generating the element's XML and parsing it again, so no pointer into the source
// document is kept. A null element gives an empty description with FLoaded false.
TZvPayment::TZvPayment(const TXMLTag* APayment) {
  if (APayment) {
    QString xml;
    APayment->GenerateXML(xml);
    Parse(xml);
  }
  CollectElements();
}

// An existing file wins over reading the argument as XML. FFilename keeps the argument in both
// cases, which is why Save has to tell a name from XML text.
TZvPayment::TZvPayment(const QString& AFilenameOrXml) : FFilename(AFilenameOrXml) {
  if (!AFilenameOrXml.isEmpty()) {
    if (QFileInfo(AFilenameOrXml).isFile()) Parse(LoadTextFile(AFilenameOrXml, TDVEncoding::UTF8));
    else Parse(AFilenameOrXml);
  }
  CollectElements();
}

// Must run after each parse, because the lists hold pointers to elements, not copies. That is also
// what lets a setter change the document through them.
void TZvPayment::CollectElements() {
  // Words outside any element (a file name that was taken for XML text) are no description.
  if (Count() == 0) Clear();
  // A missing container leaves its list empty, so the lookups need no check of their own.
  const TXMLTag* fields = FindTag(QStringLiteral("payment.fields"));
  Ffields = fields ? fields->FindTags(QStringLiteral("field")) : TXMLTags();
  const TXMLTag* scripts = FindTag(QStringLiteral("payment.scriptfiles"));
  Fscripts = scripts ? scripts->FindTags(QStringLiteral("scriptfile")) : TXMLTags();
  // Elements marked used="no" count here too, since the lists are not filtered.
  FLoaded = !Ffields.isEmpty() && !Fscripts.isEmpty();
}

bool TZvPayment::Save(const QString& AFilename) {
  // Saving under another name leaves FFilename as it was, so a later call without a name still
  // goes to the original file.
  const QString target = AFilename.isEmpty() ? FFilename : AFilename;
  // A description made from XML text keeps that text as its "file name".
  if (target.isEmpty() || target.contains(QLatin1Char('<'))) return false;
  return SaveTextFileUTF8(target, Generate(), true);
}

TXMLTag* TZvPayment::GetField(const QString& AFieldName) const { return FindNamed(Ffields, AFieldName); }

TXMLTag* TZvPayment::GetScript(const QString& AScriptName) const { return FindNamed(Fscripts, AScriptName); }

// The extension is taken from the last dot, so "pay.inc.php" counts. Script files marked used="no"
// are passed over.
bool TZvPayment::UsePHP() const {
  for (const TXMLTag* script : Fscripts) {
    if (NotUsed(script)) continue;
    const QString file = script->ReadString(QStringLiteral("filename"));
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && file.mid(dot) == QLatin1String(".php")) return true;
  }
  return false;
}

// ADefault covers only a field that exists but lacks the requested part. A missing or unused field
// gives an empty text whatever the default, and FieldFlag relies on this.
QString TZvPayment::GetFieldInfo(const QString& AFieldName, TZvPaymentFieldInfo AInfo,
                                 const QString& ADefault) const {
  const TXMLTag* field = GetField(AFieldName);
  if (!field) return QString();
  return field->ReadString(QString::fromLatin1(kFieldInfoTags[AInfo]), ADefault);
}

QString TZvPayment::GetInternalName() const { return ReadString(QStringLiteral("payment.name")); }
QString TZvPayment::GetType() const { return ReadString(QStringLiteral("payment.type"), QStringLiteral("offline")); }
QString TZvPayment::GetVersion() const { return ReadString(QStringLiteral("payment.version")); }
QString TZvPayment::GetJSCallbackFunction() const { return ReadString(QStringLiteral("payment.callback")); }

QString TZvPayment::GetButtonImageFileExt(int APosition) const {
  const TZvSite* site = AppServices().CurrentSite();
  // Both are needed to build the file pattern: the position numbers the picture and the site
  // supplies the folder.
  if (APosition < 0 || !site) return QString();
  QStringList names;
  if (ListFiles(site->DirPayments() + QStringLiteral("payment-") + QString::number(APosition) + QStringLiteral("-btn.*"),
                &names, faAnyFile & ~faDirectory, true, false, false) == 0)
    return QString();
  // If several pictures share the position, the first one listed decides. For position 3,
  // "payment-3-btn.PNG" gives ".png".
  const QString& name = names.first();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.mid(dot).toLower();
}

// The inner call is evaluated first and handed over as the default, so the field's value is used
// only when var_list is absent. Without a usable currency field both calls give an empty text.
QString TZvPayment::GetCurrencyList() const {
  return GetFieldInfo(QStringLiteral("currency"), PAYMENT_FIELD_LIST,
                      GetFieldInfo(QStringLiteral("currency"), PAYMENT_FIELD_VALUE));
}

// The used attribute is not looked at, so the result can hold fields that GetField would refuse to
// return.
TXMLTags TZvPayment::GetLocalizedFields() const {
  TXMLTags result;
  for (TXMLTag* field : Ffields)
    if (field->GetAttr(QStringLiteral("localized")) == QLatin1String("yes")) result << field;
  return result;
}

// Pads with zeros to at least four digits: 7 gives "p0007", while 12345 gives "p12345" and is not
// cut.
QString TZvPayment::ModeCode(int APosition) { return QString::asprintf("p%.4d", APosition); }

QString TZvPayment::GetPayment_SC_PAYMODE(int APosition) const {
  const TZvSite* site = AppServices().CurrentSite();
  const QString instructions = TableText(GetInstructions(), true, site);
  // Script code is taken only for the type "script"; for other types the last item stays empty
  // even if code is stored. It is passed without light markup, so its backslashes are not doubled
  // and no wiki conversion runs.
  const QString userScript =
      GetType() == QLatin1String("script") ? TableText(GetUserScriptCode(), false, site) : QString();
  QString icon = GetIconFilename();
  if (!icon.isEmpty()) {
    // Prefers a vector picture of the same base name when the shop cart folder has one:
    // "icon.pm.cc.png" becomes "icon.pm.cc.svg". Otherwise the stored name stays.
    const qsizetype dot = icon.lastIndexOf(QLatin1Char('.'));
    const QString svg = (dot < 0 ? icon : icon.left(dot)) + QStringLiteral(".svg");
    if (QFileInfo::exists(ShopcartDir() + svg)) icon = svg;
  }
  const QString code = ModeCode(APosition);
  const QString description = TableText(GetDescription(), true, site);
  // The order is the row's layout. The two empty texts hold their places, so dropping one would
  // shift the items after it.
  const QStringList texts{description, GetZones(), QString(), GetJSCallbackFunction(), QString(),
                          icon,        instructions, userScript};
  // The code is single-quoted and the eight texts follow in double quotes, so position 3 begins [
  // 'p0003', "description", "zones", "" and so on. TableText escapes for double quotes, so the two
  // must stay matched.
  QString entry = QStringLiteral("[ '") + code + QLatin1Char('\'');
  for (const QString& text : texts) entry += QStringLiteral(", \"") + text + QLatin1Char('"');
  return entry + QStringLiteral(" ]");
}

// --- properties of the description ---

bool TZvPayment::GetEnabled() const { return ReadBool(QStringLiteral("payment.enabled"), true); }
void TZvPayment::SetEnabled(bool AValue) { WriteBool(QStringLiteral("payment.enabled"), AValue); }

QString TZvPayment::GetTimeOffset() const { return ReadString(QStringLiteral("payment.timeoffset"), QStringLiteral("0")); }
void TZvPayment::SetTimeOffset(const QString& AValue) { WriteString(QStringLiteral("payment.timeoffset"), AValue); }

bool TZvPayment::GetUseServerTime() const { return ReadBool(QStringLiteral("payment.useservertime"), true); }
void TZvPayment::SetUseServerTime(bool AValue) { WriteBool(QStringLiteral("payment.useservertime"), AValue); }

QString TZvPayment::GetPresentation() const { return ReadString(QStringLiteral("payment.provider_info.presentation")); }

QString TZvPayment::GetUserScriptCode() const { return ReadString(QStringLiteral("payment.user_script.script_code")); }
void TZvPayment::SetUserScriptCode(const QString& AValue) {
  WriteString(QStringLiteral("payment.user_script.script_code"), AValue);
}

QString TZvPayment::GetZones() const {
  const QString zones = ReadString(QStringLiteral("payment.zones"));
  // The slash is part of the test, so ":0/5" reads as no zones while ":05" is returned unchanged.
  if (zones == QLatin1String(":0") || zones.startsWith(QLatin1String(":0/"))) return QString();
  return zones;
}
void TZvPayment::SetZones(const QString& AValue) { WriteString(QStringLiteral("payment.zones"), AValue); }

QString TZvPayment::GetTaxes() const { return ReadString(QStringLiteral("payment.taxes")); }
void TZvPayment::SetTaxes(const QString& AValue) { WriteString(QStringLiteral("payment.taxes"), AValue); }

// --- per-language field values ---

QString TZvPayment::ReadLocField(const QString& AFieldName) const {
  TXMLTag* field = GetField(AFieldName);
  if (!field) return QString();
  // The site chooses the key for its language; without one the bare "value" is read. WriteLocField
  // makes the same choice, so a text is found again only under the same site conditions.
  if (const TZvSite* site = AppServices().CurrentSite()) return site->ReadLocString(field, kValue, QString());
  return field->ReadString(kValue);
}

// A missing or unused field is not created: the value is dropped without notice. WriteFieldValue
// behaves the same way.
void TZvPayment::WriteLocField(const QString& AFieldName, const QString& AValue) {
  TXMLTag* field = GetField(AFieldName);
  if (!field) return;
  if (TZvSite* site = AppServices().CurrentSite()) site->WriteLocString(field, kValue, AValue);
  else field->WriteString(kValue, AValue);
}

QString TZvPayment::GetTitle() const { return ReadLocField(QStringLiteral("payment_title")); }
void TZvPayment::SetTitle(const QString& AValue) { WriteLocField(QStringLiteral("payment_title"), AValue); }
QString TZvPayment::GetDescription() const { return ReadLocField(QStringLiteral("payment_desc")); }
void TZvPayment::SetDescription(const QString& AValue) { WriteLocField(QStringLiteral("payment_desc"), AValue); }
QString TZvPayment::GetInstructions() const { return ReadLocField(QStringLiteral("payment_instr")); }
void TZvPayment::SetInstructions(const QString& AValue) { WriteLocField(QStringLiteral("payment_instr"), AValue); }
QString TZvPayment::GetEmailInstructions() const { return ReadLocField(QStringLiteral("email_instr")); }
void TZvPayment::SetEmailInstructions(const QString& AValue) { WriteLocField(QStringLiteral("email_instr"), AValue); }
QString TZvPayment::GetButtonText() const { return ReadLocField(QStringLiteral("button_text")); }
void TZvPayment::SetButtonText(const QString& AValue) { WriteLocField(QStringLiteral("button_text"), AValue); }

// --- plain field values and switches ---

void TZvPayment::WriteFieldValue(const QString& AFieldName, const QString& AValue) {
  if (TXMLTag* field = GetField(AFieldName)) field->WriteString(kValue, AValue);
}

// Only "1" is on. With the default "1", a field without a value is on, but a missing or unused
// field is off, because GetFieldInfo then returns an empty text.
bool TZvPayment::FieldFlag(const QString& AFieldName, const QString& ADefault) const {
  return GetFieldInfo(AFieldName, PAYMENT_FIELD_VALUE, ADefault) == QLatin1String("1");
}

QString TZvPayment::GetButtonImage() const { return GetFieldInfo(QStringLiteral("button_image"), PAYMENT_FIELD_VALUE); }
void TZvPayment::SetButtonImage(const QString& AValue) { WriteFieldValue(QStringLiteral("button_image"), AValue); }

QString TZvPayment::GetIconFilename() const {
  return CurrentIconName(GetFieldInfo(QStringLiteral("payment_icon"), PAYMENT_FIELD_VALUE));
}
void TZvPayment::SetIconFilename(const QString& AValue) { WriteFieldValue(QStringLiteral("payment_icon"), AValue); }

bool TZvPayment::GetUploadSC() const { return FieldFlag(QStringLiteral("upload_sc"), QStringLiteral("1")); }
void TZvPayment::SetUploadSC(bool AValue) { WriteFieldValue(QStringLiteral("upload_sc"), FlagText(AValue)); }

// The result can be false while "1" is stored, when the site's fields do not suit PayPal. Passing
// this result back to SetUploadCI would then store "0" and lose the user's choice.
bool TZvPayment::GetUploadCI() const {
  const bool on = FieldFlag(QStringLiteral("upload_ci"), QStringLiteral("1"));
  if (!on || GetInternalName() != QLatin1String("PayPal")) return on;
  // Without an open site there is no order form to check against.
  const TZvSite* site = AppServices().CurrentSite();
  return site ? site->ValidPayPalCIFields() : on;
}
void TZvPayment::SetUploadCI(bool AValue) { WriteFieldValue(QStringLiteral("upload_ci"), FlagText(AValue)); }

bool TZvPayment::GetUploadVersion() const { return FieldFlag(QStringLiteral("upload_version"), QStringLiteral("1")); }
void TZvPayment::SetUploadVersion(bool AValue) { WriteFieldValue(QStringLiteral("upload_version"), FlagText(AValue)); }

bool TZvPayment::GetPayPalShipping() const { return FieldFlag(QStringLiteral("use_shipping"), QStringLiteral("1")); }
void TZvPayment::SetPayPalShipping(bool AValue) { WriteFieldValue(QStringLiteral("use_shipping"), FlagText(AValue)); }

bool TZvPayment::GetPayPalBtnPill() const { return FieldFlag(QStringLiteral("btn_pp_pill"), QStringLiteral("0")); }
void TZvPayment::SetPayPalBtnPill(bool AValue) { WriteFieldValue(QStringLiteral("btn_pp_pill"), FlagText(AValue)); }

QString TZvPayment::GetPayPalBtnColor() const {
  // "gold" stands in for a field that has no value; when the field itself is missing or unused the
  // result is empty.
  return GetFieldInfo(QStringLiteral("btn_pp_color"), PAYMENT_FIELD_VALUE, QStringLiteral("gold"));
}
void TZvPayment::SetPayPalBtnColor(const QString& AValue) { WriteFieldValue(QStringLiteral("btn_pp_color"), AValue); }
