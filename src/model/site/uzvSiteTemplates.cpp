/*
 * Makes a site created from a template the user's own, and keeps the settings of the site's
 * archives. Nearly everything is read from and written to the site document, which the methods
 * reach through Site(). UpdateTemplateData picks currency, store country and taxes from the user's
 * country with the help of the VAT table, while NameNewSite replaces the names that came with the
 * template. The setters for the archive password, its hidden flag and the comment store their
 * value without marking the site, then let SaveIfUnchanged decide whether to write the file at
 * once.
 */
#include "uzvSiteTemplates.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVLocale.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

// The key of the archive password.
constexpr quint16 kArchivePasswordKey = 63527;

// The semicolons at both ends let a code be looked up as ";FR;", so that no match can straddle two
// codes. They are cut off again where the list is stored in a site.
const QString kEUCountries =
    QStringLiteral(";DE;AT;BE;BG;CY;DK;ES;EE;FI;FR;GR;HU;IE;IT;LV;LT;LU;MT;NL;PL;PT;RO;GB;SK;SI;SE;CZ;HR;");

// Rates are kept as texts so that "5.5" reaches the tax exactly as written here. An empty rate
// makes UpdateTemplateData remove the matching tax. A country needs both a row here and an entry
// in kEUCountries to get the euro and VAT defaults.
const TZvEUVat kEUVat[] = {
    {"DE", QStringLiteral("MwSt."), "19", "7", ""},
    {"AT", QStringLiteral("MwSt."), "20", "12", "10"},
    {"BE", QStringLiteral("BTW"), "21", "12", "6"},
    {"BG", QStringLiteral(u"ДДС"), "20", "9", ""},
    {"CY", QStringLiteral(u"ΦΠΑ"), "19", "9", "5"},
    {"HR", QStringLiteral("PDV"), "25", "13", ""},
    {"DK", QStringLiteral("moms"), "25", "", ""},
    {"ES", QStringLiteral("IVA"), "21", "10", "4"},
    {"EE", QStringLiteral("km"), "20", "9", ""},
    {"FI", QStringLiteral("ALV"), "24", "14", "10"},
    {"FR", QStringLiteral("TVA"), "20", "10", "5.5"},
    {"GR", QStringLiteral(u"ΦΠΑ"), "23", "13", "6.5"},
    {"HU", QStringLiteral(u"ÁFA"), "27", "18", "5"},
    {"IE", QStringLiteral("VAT"), "23", "13.5", "9"},
    {"IT", QStringLiteral("IVA"), "22", "10", "4"},
    {"LV", QStringLiteral("PVN"), "21", "12", ""},
    {"LT", QStringLiteral("PVM"), "21", "9", "5"},
    {"LU", QStringLiteral("TVA"), "17", "14", "8"},
    {"MT", QStringLiteral("VAT"), "18", "7", "5"},
    {"NL", QStringLiteral("BTW"), "21", "6", ""},
    {"PL", QStringLiteral("PTU"), "23", "8", "5"},
    {"PT", QStringLiteral("IVA"), "23", "13", "6"},
    {"CZ", QStringLiteral("DPH"), "21", "15", ""},
    {"RO", QStringLiteral("TVA"), "24", "9", "5"},
    {"GB", QStringLiteral("VAT"), "20", "5", ""},
    {"SK", QStringLiteral("DPH"), "20", "10", ""},
    {"SI", QStringLiteral("DDV"), "22", "9.5", ""},
    {"SE", QStringLiteral("Moms"), "25", "12", "6"},
};

// Sets a tax to a rate: its name, its label and the rate after the "=" of its zones.
void SetTaxRate(TXMLTag* tax, const QString& name, const QString& rate) {
  tax->WriteString(QStringLiteral("name"), name + QStringLiteral(" - ") + rate + QLatin1Char('%'));
  // The {RATE} mark is stored as it stands; the actual figure goes into the name and the zones.
  tax->WriteString(QStringLiteral("label"), name + QStringLiteral(" {RATE}%"));
  const QString zones = tax->ReadString(QStringLiteral("zones"));
  // What stands before the first "=" is kept and all that follows is replaced: with rate 20,
  // "X=19" becomes "X=20". A text without "=" is replaced whole, by "=20".
  const qsizetype eq = zones.indexOf(QLatin1Char('='));
  tax->WriteString(QStringLiteral("zones"), (eq < 0 ? QString() : zones.left(eq)) + QLatin1Char('=') + rate);
}

} // namespace

bool CheckTemplateVersion(const QString& tplInfo, const QString& programVersion) {
  const QString minVer = TextBetween(tplInfo, QStringLiteral("minver("), QStringLiteral(")"));
  const QString program = ZvPaddedFileVersion(programVersion);
  bool okProgram = false, okMin = false;
  const qlonglong p = QString(program).remove(QLatin1Char('.')).toLongLong(&okProgram);
  const qlonglong m = QString(minVer).remove(QLatin1Char('.')).toLongLong(&okMin);
  // Both texts must read as numbers: a descriptor whose minimum does not is refused with the same
  // message as one that asks for a newer program.
  if (okProgram && okMin && p >= m) return true;
  const QString message = ZvTr("The version %s of Zarvo you are using does not support this template.")
                              .replace(QStringLiteral("%s"), program) +
                          QStringLiteral("\n\n") + ZvTr("Please download and install the latest version of Zarvo.");
  AppServices().MessageBox(message, TZvMsgKind::Warning, mbOK, mbOK);
  return false;
}

// Codes are compared in exact case, so "fr" finds nothing. The row belongs to the static table and
// must not be deleted by the caller.
const TZvEUVat* FindEUVat(const QString& country) {
  for (const TZvEUVat& row : kEUVat)
    if (country == QLatin1String(row.Country)) return &row;
  return nullptr;
}

QString ZvPaddedFileVersion(const QString& version) {
  QStringList parts = version.split(QLatin1Char('.'));
  // Only a version of four parts is padded; "14.0.2" comes back unchanged, and a last part of
  // three or more digits is left alone.
  if (parts.size() == 4 && parts[3].size() < 3) parts[3] = parts[3].rightJustified(3, QLatin1Char('0'));
  return parts.join(QLatin1Char('.'));
}

// The cast is not checked at run time: it holds only as long as each object of this class is the
// base part of a TZvSite.
TZvSite& TZvSiteTemplates::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteTemplates::Site() const { return static_cast<const TZvSite&>(*this); }

// --- templates ---

void TZvSiteTemplates::GetSitesTplList(QStringList& sl) {
  const QString root = SitesDir() + QStringLiteral("_TEMPLATES/");
  ListFiles(root + QStringLiteral("*"), &sl, faDirectory, false, true, true);
  // Runs from the end because removeAt shifts the entries after the removed one; those still to be
  // visited keep their index.
  for (qsizetype i = sl.size() - 1; i >= 0; --i) {
    const QString folder = FolderWithSlash(sl[i]);
    if (QDir(folder).dirName().startsWith(QLatin1String("__")) ||
        !QFileInfo::exists(folder + QStringLiteral("site14.xml")) ||
        !QFileInfo::exists(folder + QStringLiteral("template.ini"))) {
      sl.removeAt(i);
      continue;
    }
    sl[i] = folder + QStringLiteral("site14.xml");
  }
}

bool TZvSiteTemplates::CheckTemplateVer(const QString& tplInfo) {
  return CheckTemplateVersion(tplInfo, ZvVersionString());
}

void TZvSiteTemplates::NameNewSite(const QString& templateName, const QString& siteName) {
  TZvSite& site = Site();
  TXMLTag* root = site.XMLData() ? site.XMLData()->FindTag(QStringLiteral("site"), true) : nullptr;
  if (!root) return;
  // The names the template gave the site.
  QStringList former;
  // These must be gathered before SetName and the logo texts below overwrite them. Blank names are
  // left out, otherwise each empty title would count as holding the template's name and be filled
  // in.
  for (const QString& name :
       {templateName, site.GetName(), site.ReadLocString(root, QStringLiteral("themedata.logo.lefttext"), QString())})
    if (!name.trimmed().isEmpty()) former << name.trimmed();
  // The whole trimmed text has to match: with the former name "Shop", a title " shop " is replaced
  // but "Our shop" is kept.
  const auto isFormer = [&former](const QString& text) {
    for (const QString& name : std::as_const(former))
      if (text.trimmed().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  site.SetName(siteName);
  site.WriteLocString(root, QStringLiteral("themedata.logo.lefttext"), siteName);
  // The new name takes the left part of the logo alone; the right part is emptied so that no
  // wording of the template stays beside it.
  site.WriteLocString(root, QStringLiteral("themedata.logo.righttext"), QString());
  // The site's name and logo are already set at this point; only the search through the topics is
  // given up.
  if (former.isEmpty() || !site.TopicList()) return;
  // A title in each language: "title", "title-fr" ...
  const auto isTitle = [](const QString& tag) {
    return tag.compare(QLatin1String("title"), Qt::CaseInsensitive) == 0 ||
           tag.startsWith(QLatin1String("title-"), Qt::CaseInsensitive);
  };
  for (int i = 0; i < site.TopicList()->Count(); ++i) {
    TZvTopic* topic = site.TopicList()->Topic(i);
    TXMLTag* general = topic && topic->XMLData() ? topic->XMLData()->FindTag(QStringLiteral("general")) : nullptr;
    if (!general) continue;
    bool changed = false;
    // A topic's title is markup, its page title plain text.
    const struct {
      TXMLTag* area;
      bool markup;
    } areas[] = {{general, true}, {general->FindTag(QStringLiteral("meta")), false}};
    for (const auto& a : areas) {
      // A topic may have no meta element, in which case only its own titles are looked at.
      if (!a.area) continue;
      for (TXMLTag* tag : a.area->Children()) {
        // Markup is turned into plain text before it is compared with the plain former names, and
        // the new name is escaped before it goes back into markup. Without this, a name holding
        // "&" would be missed or stored as broken markup.
        if (!isTitle(tag->Name()) || !isFormer(a.markup ? HtmlToText(tag->AsString()) : tag->AsString())) continue;
        tag->SetAsString(a.markup ? HtmlEscape(siteName) : siteName);
        changed = true;
      }
    }
    if (changed) topic->SetModified(true);
  }
}

void TZvSiteTemplates::UpdateTemplateData() {
  TZvSite& site = Site();
  TXMLParser* doc = site.XMLData();
  if (!doc) return;
  doc->DeleteTag(QStringLiteral("site.iserv"));
  doc->DeleteTag(QStringLiteral("site.general.lastbackupdate"));
  // With this tag gone, GetZvaBackupFolder answers "<not defined yet>" until a folder is set for
  // the new site.
  doc->DeleteTag(QStringLiteral("site.general.lastbackupfolder"));

  // The currency field is only remembered here, as its value depends on the country worked out
  // further down. If several PayPal payments have such a field, the last one is kept.
  TXMLTag* paypalCurrency = nullptr;
  if (TXMLTag* payments = doc->FindTag(QStringLiteral("site.shopcart.payments"))) {
    for (TXMLTag* payment : payments->FindTags(QStringLiteral("payment"))) {
      if (payment->ReadString(QStringLiteral("name")).compare(QLatin1String("PayPal"), Qt::CaseInsensitive) != 0)
        continue;
      TXMLTag* fields = payment->FindTag(QStringLiteral("fields"));
      if (!fields) continue;
      // The merchant value is emptied so that the new site does not carry over the one stored in
      // the template.
      if (TXMLTag* merchant = fields->FindAttrTag(QStringLiteral("field"), QStringLiteral("name"), QStringLiteral("merchant_1")))
        merchant->WriteString(QStringLiteral("value"), QString());
      if (TXMLTag* currency = fields->FindAttrTag(QStringLiteral("field"), QStringLiteral("name"), QStringLiteral("currency")))
        paypalCurrency = currency;
    }
  }

  const QString country = GetUserCountryCode();
  TXMLTag* countries = doc->FindTag(QStringLiteral("site.shopcart.countries"), true);
  const TZvEUVat* vat = country.isEmpty() ? nullptr : FindEUVat(country);
  // An empty country code, or one outside the list, takes the other branch and gets the US dollar
  // defaults.
  if (vat && kEUCountries.contains(QLatin1Char(';') + country + QLatin1Char(';'))) {
    // The space is part of the currency text and lies on the side of the amount, here before the
    // sign; the dollar text has it after the sign.
    site.SetSiteCurrencyString(QStringLiteral(u" €"));
    site.SetSiteDecimalSeparator(QStringLiteral(","));
    site.SetSiteCurrencyFormat(QStringLiteral("after"));
    if (paypalCurrency) paypalCurrency->WriteString(QStringLiteral("value"), QStringLiteral("EUR"));
    countries->WriteString(QStringLiteral("store_cnt"), country);
    // The other branch stores a state next to the US; one left by the template would not go with
    // the new country.
    countries->DeleteTag(QStringLiteral("store_sta"));
    // A country list that the template already has is respected. Otherwise the built-in list is
    // stored without its outer semicolons, from "DE" to "HR".
    if (countries->ReadString(QStringLiteral("list")).isEmpty())
      countries->WriteString(QStringLiteral("list"), kEUCountries.mid(1, kEUCountries.size() - 2));
    if (TXMLTag* taxes = doc->FindTag(QStringLiteral("site.shopcart.taxes"))) {
      // The loop walks a copy of the list, since a tax may be deleted on the way.
      const TXMLTags all = taxes->Children();
      for (TXMLTag* tax : all) {
        const QString name = tax->ReadString(QStringLiteral("name"));
        // Taxes are recognised by the exact names used in templates. For FR, "VAT - Standard"
        // becomes "TVA - 20%" and "VAT - Rate 2" becomes "TVA - 5.5%". Once renamed they no longer
        // match, so a second run leaves them as they are.
        if (name == QLatin1String("VAT - Standard")) {
          SetTaxRate(tax, vat->Name, QLatin1String(vat->Standard));
        } else if (name == QLatin1String("VAT - Rate 1") || name == QLatin1String("VAT - Rate 2")) {
          const char* rate = name.endsWith(QLatin1Char('1')) ? vat->Rate1 : vat->Rate2;
          // For DE the second reduced rate is empty, so "VAT - Rate 2" is removed instead of being
          // left with the template's figure.
          if (*rate) SetTaxRate(tax, vat->Name, QLatin1String(rate));
          else delete tax;
        }
      }
    }
  } else {
    site.SetSiteCurrencyString(QStringLiteral("$ "));
    site.SetSiteDecimalSeparator(QStringLiteral("."));
    site.SetSiteCurrencyFormat(QStringLiteral("before"));
    if (paypalCurrency) paypalCurrency->WriteString(QStringLiteral("value"), QStringLiteral("USD"));
    countries->WriteString(QStringLiteral("store_cnt"), QStringLiteral("US"));
    countries->WriteString(QStringLiteral("store_sta"), QStringLiteral("CA"));
    if (countries->ReadString(QStringLiteral("list")).isEmpty())
      countries->WriteString(QStringLiteral("list"), QStringLiteral("CA;US;MX"));
  }
}

// --- backup settings ---

void TZvSiteTemplates::AddBackupFilenameToMRU(const QString& filename) {
  TXMLTag* general = Site().SettingsArea(QStringLiteral("site.general"));
  QStringList lines = general->ReadString(QStringLiteral("backup_filename_mru")).split(QStringLiteral("\r\n"));
  // Splitting an empty text gives one empty entry, which would otherwise be kept as an archive
  // name.
  lines.removeAll(QString());
  // A name already in the list, in whatever case, is taken out first, so using an archive again
  // moves it to the front instead of listing it twice.
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (lines[i].compare(filename, Qt::CaseInsensitive) == 0) {
      lines.removeAt(i);
      break;
    }
  lines.prepend(filename);
  // When eleven names are stored and a new one is put in front, the twelfth, the oldest, drops
  // off.
  general->WriteString(QStringLiteral("backup_filename_mru"), lines.mid(0, 11).join(QStringLiteral("\r\n")));
  Site().FModified = true;
}

void TZvSiteTemplates::FillWithBackupFilenameMRU(QStringList& sl) const {
  sl.clear();
  const QString text = Site().ReadStrSetting(QStringLiteral("site.general"), QStringLiteral("backup_filename_mru"), QString());
  // Without this return, the split would give the caller a list with one empty name.
  if (text.isEmpty()) return;
  sl = text.split(QStringLiteral("\r\n"));
}

QString TZvSiteTemplates::GetLastBackupFilenameUsed() const {
  QStringList sl;
  FillWithBackupFilenameMRU(sl);
  if (sl.isEmpty()) return QString();
  // The list may hold full paths; only the file name is given back, without its folder.
  return QFileInfo(QDir::fromNativeSeparators(sl.first())).fileName();
}

QString TZvSiteTemplates::GetZvaBackupFolder() const {
  const TXMLTag* tag = Site().SettingsArea(QStringLiteral("site.general"))->FindTag(QStringLiteral("lastbackupfolder"));
  // This text is translated and is meant for display: a caller can neither use it as a path nor
  // compare it with the English wording.
  if (!tag) return ZvTr("<not defined yet>");
  return FolderWithSlash(tag->AsString());
}

void TZvSiteTemplates::SetZvaBackupFolder(const QString& path) {
  Site().SettingsArea(QStringLiteral("site.general"))->WriteString(QStringLiteral("lastbackupfolder"), FolderWithSlash(path));
}

void TZvSiteTemplates::SaveIfUnchanged() {
  // With changes pending, saving here would also write edits the user has not chosen to save, so
  // the new value waits for the next save. Callers must store with NoMark first: a store that
  // marked the site would make this test fail each time.
  if (!Site().GetModified()) Site().Save(true);
}

QString TZvSiteTemplates::GetArchivePassword() const {
  const QString stored = Site().ReadStrSetting(QStringLiteral("site.general"), QStringLiteral("backup_password"), QString());
  // An unset password is answered as empty without going through the decoder. Reading and writing
  // must use the same key; changing it would make the passwords already stored in sites
  // unreadable.
  return stored.isEmpty() ? QString() : DecodeFieldText(stored, kArchivePasswordKey);
}

void TZvSiteTemplates::SetArchivePassword(const QString& value) {
  Site().StoreStrSetting(QStringLiteral("site.general"), QStringLiteral("backup_password"),
                         EncodeFieldText(value, kArchivePasswordKey), TZvSetterKind::NoMark);
  SaveIfUnchanged();
}

bool TZvSiteTemplates::GetHideArchivePassword() const {
  // The password counts as hidden until the site stores something else.
  return Site().ReadBoolSetting(QStringLiteral("site.general"), QStringLiteral("backup_password_hidden"), true);
}

void TZvSiteTemplates::SetHideArchivePassword(bool value) {
  Site().StoreBoolSetting(QStringLiteral("site.general"), QStringLiteral("backup_password_hidden"), value,
                          TZvSetterKind::NoMark);
  SaveIfUnchanged();
}

QString TZvSiteTemplates::GetArchiveComment() const {
  return Site().ReadStrSetting(QStringLiteral("site.general"), QStringLiteral("backup_comment"), QString());
}

void TZvSiteTemplates::SetArchiveComment(const QString& value) {
  Site().StoreStrSetting(QStringLiteral("site.general"), QStringLiteral("backup_comment"), value, TZvSetterKind::NoMark);
  SaveIfUnchanged();
}
