/*
 * Answers the number, currency and WebP settings of a site. A decimal separator, currency position
 * or currency string that is missing or stored as "<undef>" is worked out from the site's locale
 * at the time of reading and is not written back, so it follows a later change of that locale. The
 * currency getters share ConventionsOf, which formats a sample amount and looks at where the
 * symbol stands. Switching WebP on also converts the media library.
 */
#include "uzvSiteSettingsFormats.h"
#include "uzvSiteSettingsBase.h"

#include <QtCore/QFile>

#include "uzvSite.h"

namespace {

const QString kUndef = QStringLiteral("<undef>");

// The locale's currency conventions in the terms of the site settings: the symbol, its
// position (0 before, 1 after, 2 before with a blank, 3 after with a blank) and the
// number of decimals.
struct TCurrencyConventions {
  QString Symbol;
  int Format = 0;
  int Digits = 2;
};

// Drops invisible format characters such as direction marks, which could otherwise stand before or
// after the symbol and defeat the startsWith and endsWith tests.
QString WithoutFormatMarks(const QString& text) {
  QString out;
  for (QChar c : text)
    if (c.category() != QChar::Other_Format) out += c;
  return out;
}

TCurrencyConventions ConventionsOf(const QLocale& loc) {
  TCurrencyConventions c;
  c.Symbol = loc.currencySymbol(QLocale::CurrencySymbol);
  // "$1.00" starts with its symbol and a digit follows, so the format is 0. In "1,00 €" the symbol
  // is last and the character at index 6 - 1 - 1 = 4 is a blank, which gives 3.
  const QString sample = WithoutFormatMarks(loc.toCurrencyString(1.0)).trimmed();
  // Every text starts with an empty string, so without this test a locale lacking a symbol would
  // be judged by the first character of the amount.
  if (!c.Symbol.isEmpty()) {
    if (sample.startsWith(c.Symbol)) {
      const QChar next = sample.size() > c.Symbol.size() ? sample[c.Symbol.size()] : QChar();
      c.Format = next.isSpace() ? 2 : 0;
    } else if (sample.endsWith(c.Symbol)) {
      const qsizetype at = sample.size() - c.Symbol.size() - 1;
      c.Format = at >= 0 && sample[at].isSpace() ? 3 : 1;
    }
  }
  // Minor units of ISO 4217 where they are not two.
  static const QHash<QString, int> digits = {
      {"JPY", 0}, {"KRW", 0}, {"VND", 0}, {"ISK", 0}, {"CLP", 0}, {"PYG", 0}, {"UGX", 0},
      {"XAF", 0}, {"XOF", 0}, {"XPF", 0}, {"KMF", 0}, {"GNF", 0}, {"RWF", 0}, {"DJF", 0},
      {"VUV", 0}, {"BIF", 0}, {"BHD", 3}, {"KWD", 3}, {"OMR", 3}, {"JOD", 3}, {"TND", 3},
      {"LYD", 3}, {"IQD", 3},
  };
  c.Digits = digits.value(loc.currencySymbol(QLocale::CurrencyIsoCode), 2);
  return c;
}

} // namespace

TZvSite& TZvSiteSettingsFormats::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteSettingsFormats::Site() const { return static_cast<const TZvSite&>(*this); }

QString TZvSiteSettingsFormats::GetSiteDecimalSeparator() const {
  const QString v = Site().ReadStrSetting(kSiteGeneral, QStringLiteral("decimalseparator"), kUndef);
  if (v != kUndef) return v;
  const QString sep = QLocaleFromLCID(Site().GetSiteLCID()).decimalPoint();
  return sep == QLatin1String(",") ? sep : QStringLiteral(".");
}

void TZvSiteSettingsFormats::SetSiteDecimalSeparator(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("decimalseparator"), value, TZvSetterKind::CartIfChanged,
                         GetSiteDecimalSeparator());
}

QString TZvSiteSettingsFormats::GetSiteCurrencyFormat() const {
  const QString v = Site().ReadStrSetting(kSiteGeneral, QStringLiteral("currencyformat"), kUndef);
  if (v != kUndef) return v;
  const int f = ConventionsOf(QLocaleFromLCID(Site().GetSiteLCID())).Format;
  // Only the side is told here; the blank of formats 2 and 3 is part of GetSiteCurrencyString, so
  // the two results must be used together.
  return f == 0 || f == 2 ? QStringLiteral("before") : QStringLiteral("after");
}

void TZvSiteSettingsFormats::SetSiteCurrencyFormat(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("currencyformat"), value, TZvSetterKind::CartIfChanged,
                         GetSiteCurrencyFormat());
}

QString TZvSiteSettingsFormats::GetSiteCurrencyString() const {
  const QString v = Site().ReadStrSetting(kSiteGeneral, QStringLiteral("currencystring"), kUndef);
  if (v != kUndef) return v;
  const TCurrencyConventions c = ConventionsOf(QLocaleFromLCID(Site().GetSiteLCID()));
  if (c.Format == 2) return c.Symbol + QLatin1Char(' ');
  if (c.Format == 3) return QLatin1Char(' ') + c.Symbol;
  return c.Symbol;
}

void TZvSiteSettingsFormats::SetSiteCurrencyString(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("currencystring"), value, TZvSetterKind::CartIfChanged,
                         GetSiteCurrencyString());
}

int TZvSiteSettingsFormats::GetSiteCurrencyDecimals() const {
  const int v = Site().ReadIntSetting(kSiteGeneral, QStringLiteral("currencydecimals"), -1);
  // A stored 0 is a real choice and means no decimals; only a negative value leads to the locale.
  if (v >= 0) return v;
  return ConventionsOf(QLocaleFromLCID(Site().GetSiteLCID())).Digits;
}

bool TZvSiteSettingsFormats::GetUseWebP() const {
  if (PdfExportActive || !Site().XMLData()) return false;
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("usewebp"), false);
}

void TZvSiteSettingsFormats::SetUseWebP(bool value) {
  TZvSite& site = Site();
  site.SettingsArea(kSiteGeneral)->WriteBool(QStringLiteral("usewebp"), value);
  // Full WebP builds on this switch, so it is cleared too and does not come back when WebP is
  // switched on again.
  if (!value) site.StoreBoolSetting(kSiteGeneral, QStringLiteral("fullwebp"), false, TZvSetterKind::Marks);
  site.SetModified(true);
  if (value) {
    const bool completed = site.MediaLib() ? site.MediaLib()->ConvertAllToWebP() : true;
    // The file goes only after a conversion that reports completion; without a media library there
    // is nothing to convert and it goes at once. After an incomplete run it stays, and so does the
    // stored switch.
    if (completed) QFile::remove(site.DirRoot() + QStringLiteral("webp-in-process.txt"));
  }
}
