// The rebates without widgets: their stored form, their order, the duplicate codes, the
// editor's number rules and the list's texts.
#include <QtCore/QHash>
#include <QtCore/QLocale>

#include <algorithm>
#include <cmath>

#include "fzvDialogRebates.h"
#include "sDVFormat.h"
#include "sDVGettext.h"
#include "sDVXML.h"

namespace {

// A number typed with "." as decimal point; a text that only lacks its decimals ("12.") reads
// as its integer part.
bool ReadTypedNumber(const QString& typed, double& value) {
  // On failure value is left at 0 rather than untouched, so a caller may ignore the result and go
  // on with 0, as NormalizedRebateValue does.
  QString text = typed.trimmed();
  bool ok = false;
  value = QLocale::c().toDouble(text, &ok);
  // The size test keeps a lone "." from being retried as an empty text.
  if (!ok && text.endsWith(u'.') && text.size() > 1) value = QLocale::c().toDouble(text.chopped(1), &ok);
  // The finite check is needed because the parser also accepts texts such as "inf" and "nan",
  // which must not reach the stored list.
  if (!ok || !std::isfinite(value)) {
    value = 0;
    return false;
  }
  return true;
}

QString NumberText(double value) { return FloatToStr(value); }

QDateTime StoredDate(const TXMLTag& coupon, const QString& name) {
  // A missing date can come back as the XML layer's null date, which may itself be a valid
  // QDateTime. Both cases become an invalid QDateTime here, the sign WriteRebate tests to leave
  // the element out.
  const QDateTime value = coupon.ReadDateTime(name);
  return value.isValid() && value != TXMLTag::NullDateTime() ? value : QDateTime();
}

} // namespace

// The type is taken over unchecked, so an unknown one survives a read and write unchanged. The
// page's own fields (rdId, rdWritten, rdWrittenCode) keep their defaults and are left to the
// caller.
TRebateData ReadRebate(const TXMLTag& coupon) {
  TRebateData r;
  r.rdRebateCode = coupon.ReadString(QStringLiteral("codename"));
  r.rdDesc = coupon.ReadString(QStringLiteral("label"));
  r.rdType = coupon.ReadString(QStringLiteral("type"), QStringLiteral("fixed"));
  r.rdValue = coupon.ReadString(QStringLiteral("value"), QStringLiteral("0"));
  r.rdMinAmount = coupon.ReadString(QStringLiteral("minamount"), QStringLiteral("0"));
  r.rdScope = coupon.ReadString(QStringLiteral("scope"));
  r.rdStartDate = StoredDate(coupon, QStringLiteral("startdate"));
  r.rdEndDate = StoredDate(coupon, QStringLiteral("enddate"));
  r.rdShippingType = coupon.ReadString(QStringLiteral("shippingtype"), QStringLiteral("fixed"));
  return r;
}

// The code comes as its own argument and rebate.rdRebateCode is not looked at, so an entry whose
// edited code is a duplicate can still be written under its former code.
void WriteRebate(TXMLTag& coupons, const TRebateData& rebate, const QString& code) {
  TXMLTag* c = coupons.AddChild(QStringLiteral("coupon"));
  c->SetAttr(QStringLiteral("used"), QStringLiteral("yes"));
  c->AddChild(QStringLiteral("codename"), code);
  c->AddChild(QStringLiteral("label"), rebate.rdDesc);
  c->AddChild(QStringLiteral("type"), rebate.rdType);
  c->AddChild(QStringLiteral("value"), rebate.rdValue);
  c->AddChild(QStringLiteral("minamount"), rebate.rdMinAmount);
  c->AddChild(QStringLiteral("scope"), rebate.rdScope);
  if (rebate.rdStartDate.isValid()) c->AddChild(QStringLiteral("startdate"))->SetAsDateTime(rebate.rdStartDate);
  if (rebate.rdEndDate.isValid()) c->AddChild(QStringLiteral("enddate"))->SetAsDateTime(rebate.rdEndDate);
  c->AddChild(QStringLiteral("shippingtype"), rebate.rdShippingType);
}

void SortRebates(QList<TRebateData>& rebates) {
  std::stable_sort(rebates.begin(), rebates.end(), [](const TRebateData& a, const TRebateData& b) {
    // Code units are compared, not the user's alphabet, so the order is the same on every machine:
    // "Z10" comes before "a5". Entries with equal codes, such as the automatic ones with an empty
    // code, keep their relative order.
    return QString::compare(a.rdRebateCode, b.rdRebateCode, Qt::CaseSensitive) < 0;
  });
}

QList<bool> DuplicateRebateCodes(const QList<TRebateData>& rebates, bool caseSensitive) {
  const auto key = [caseSensitive](const QString& code) { return caseSensitive ? code : code.toCaseFolded(); };
  QHash<QString, qsizetype> owner;
  // The first pass lets entries still carrying their last written code claim it before any newly
  // typed code can. With "SAVE" (new) at 0 and "save" (written) at 1, compared without case, entry
  // 1 becomes the owner and the result is true, false.
  for (qsizetype i = 0; i < rebates.size(); ++i) {
    const TRebateData& r = rebates.at(i);
    // This comparison is exact even when case is ignored, so changing only the case of a code
    // gives up the entry's priority.
    if (!r.rdRebateCode.isEmpty() && r.rdWritten && r.rdWrittenCode == r.rdRebateCode)
      owner.insert(key(r.rdRebateCode), owner.value(key(r.rdRebateCode), i));
  }
  // The second pass hands codes still without an owner to the first entry using them. It must run
  // after the first pass, or list order would beat the written codes.
  for (qsizetype i = 0; i < rebates.size(); ++i)
    if (!rebates.at(i).rdRebateCode.isEmpty() && !owner.contains(key(rebates.at(i).rdRebateCode)))
      owner.insert(key(rebates.at(i).rdRebateCode), i);
  QList<bool> result;
  for (qsizetype i = 0; i < rebates.size(); ++i) {
    const QString& code = rebates.at(i).rdRebateCode;
    result << (!code.isEmpty() && owner.value(key(code)) != i);
  }
  return result;
}

QString NormalizedRebateValue(const QString& typed, int typeIndex, bool shipping) {
  double value = 0;
  ReadTypedNumber(typed, value);
  // The lower limit comes first, then the upper one: as a percentage "0.5" gives 1 and "150" gives
  // 99, while 150 stays for shipping. Fixed amounts pass through unlimited, and a quantity is not
  // rounded.
  if ((typeIndex == 1 || typeIndex == 2) && value < 1) value = 1;
  if (typeIndex == 1 && !shipping && value > 99) value = 99;
  return NumberText(value);
}

QString NormalizedRebateMinimum(const QString& typed, bool productRebate) {
  double value = 0;
  const bool number = ReadTypedNumber(typed, value);
  if (!productRebate) return number ? NumberText(value) : QStringLiteral("0");
  // The current rounding mode rounds halves to the even neighbour.
  const double quantity = std::nearbyint(value);
  // "2.5" gives "2" and "3.5" gives "4". "0.5" rounds to 0 and so becomes "1", as do negative and
  // unreadable texts.
  return quantity > 0 ? NumberText(quantity) : QStringLiteral("1");
}

// "shipping" also gives 0, so for a shipping rebate the caller has to pass rdShippingType to get
// the item that matches.
int RebateTypeIndex(const QString& type) {
  if (type == QLatin1String("percent")) return 1;
  if (type == QLatin1String("qte")) return 2;
  return 0;
}

QString RebateTypeOfIndex(int index) {
  if (index == 1) return QStringLiteral("percent");
  if (index == 2) return QStringLiteral("qte");
  return QStringLiteral("fixed");
}

QString RebateValueText(const TRebateData& rebate, int currencyDecimals, const QLocale& locale) {
  // A shipping rebate leaves here too, even when its shipping type is "fixed", and shows its value
  // as stored.
  if (rebate.rdType != QLatin1String("fixed")) return rebate.rdValue;
  bool ok = false;
  const double value = QLocale::c().toDouble(rebate.rdValue.trimmed(), &ok);
  if (!ok) return rebate.rdValue;
  QLocale shown = locale;
  // With a German locale and 2 decimals, "1234.5" is shown as "1234,50".
  shown.setNumberOptions(shown.numberOptions() | QLocale::OmitGroupSeparator);
  return shown.toString(value, 'f', std::max(0, currencyDecimals));
}

QString RebateUnitText(const TRebateData& rebate, const QString& currency) {
  const QString& type = rebate.rdType;
  if (type == QLatin1String("percent")) return QStringLiteral("%");
  if (type == QLatin1String("qte")) return ZvTr("qty.");
  if (type != QLatin1String("shipping")) return currency;
  const QString parcel = QStringLiteral("\U0001F4E6");
  if (rebate.rdShippingType == QLatin1String("percent")) return QStringLiteral("% ") + parcel;
  if (rebate.rdShippingType == QLatin1String("qte")) return ZvTr("qty.") + u' ' + parcel;
  return currency + u' ' + parcel;
}
