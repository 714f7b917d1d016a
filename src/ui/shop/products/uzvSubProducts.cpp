#include "uzvSubProducts.h"

#include <QtCore/QRegularExpression>

#include <QtCore/QSet>

#include "sDVNames.h"
#include "sDVUtils.h"
#include "uzvProductRules.h"
#include "uzvSite.h"

namespace ZvSubProducts {

namespace {

const QString kDefs = QStringLiteral("subitems_defs");
const QString kDef = QStringLiteral("subitem_def");
const QString kItems = QStringLiteral("subitems");
const QString kItem = QStringLiteral("subitem");
const QString kValues = QStringLiteral("values");
const QString kValue = QStringLiteral("value");
const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");

QSet<QString> ChildIds(const TXMLTag* parent, const QString& tag) {
  QSet<QString> ids;
  if (parent)
    for (const TXMLTag* t : parent->FindTags(tag)) ids.insert(t->GetAttr(kId));
  return ids;
}

QString FirstFree(const QSet<QString>& used, QString (*format)(qint64, quint8), int count) {
  for (int i = 0; i < count; ++i) {
    const QString id = format(i, 2);
    if (!used.contains(id)) return id;
  }
  return {};
}

// The number of a stored offset, 0 when none.
double OffsetValue(const TXMLTag* value, const char* key) {
  return StrToFloatDot(value->ReadString(QString::fromLatin1(key)));
}

// A number as a plain text: "0.3", "-1".
QString PlainNumber(double v) { return QString::number(v, 'g', 15); }

} // namespace

QString FirstFreeCategoryId(const TXMLTag* defs) { return FirstFree(ChildIds(defs, kDef), IntToBase52, 52 * 52); }

QString FirstFreeValueId(const TXMLTag* def) {
  const TXMLTag* values = def ? def->FindTag(kValues) : nullptr;
  return FirstFree(ChildIds(values, kValue), IntToBase62, 62 * 62);
}

TZvValueName SplitValueColor(const QString& name) {
  // Only "#" and six hexadecimal digits make a colour: "No # here!" stays a name.
  static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
  if (name.size() > 6) {
    const qsizetype hash = name.indexOf(u'#', name.size() - 7);
    if (hash > 0 && hex.match(name.mid(hash, 7)).hasMatch()) return {name.left(hash), name.mid(hash, 7)};
  }
  return {name, QString()};
}

QString JoinValueColor(const QString& text, const QString& color) { return text + color; }

QString ValueOffsetsText(const TZvSite* site, const TXMLTag* value, const QString& wLetter) {
  const double p = OffsetValue(value, "poffset");
  const double w = OffsetValue(value, "woffset");
  QString r;
  if (p != 0) {
    r += QStringLiteral(" (") + (p > 0 ? QStringLiteral("+") : QString());
    r += site ? site->FormatSiteCurrency(TZvCurrency::FromDouble(p)) : PlainNumber(p);
  }
  if (w != 0) r += (r.isEmpty() ? QStringLiteral(" (") : QStringLiteral(" / ")) + wLetter + (w > 0 ? QStringLiteral("+") : QString()) + PlainNumber(w);
  if (!r.isEmpty()) r += u')';
  return r;
}

bool IsCategoryClipboard(const QString& text) {
  return text.contains(QLatin1String("<subitem_def")) && text.contains(QLatin1String("</subitem_def>")) &&
         text.contains(QLatin1String("<values>"));
}

QString CategoryXml(const TXMLTag* def) {
  QString xml;
  if (def) def->GenerateXML(xml);
  return xml;
}

TXMLTag* AddCategory(TXMLTag* shopinfo, TZvCategoryPreset preset, const QString& clipboard,
                     const std::function<QString(const char*)>& tr) {
  TXMLTag* defs = shopinfo->FindTag(kDefs, true);
  const QString id = FirstFreeCategoryId(defs);
  TXMLTag* def = defs->AddChild(kDef);
  auto fill = [&](const char* name, std::initializer_list<const char*> values) {
    def->SetAttr(kName, tr(name));
    TXMLTag* list = def->AddChild(kValues);
    int n = 0;
    for (const char* v : values) {
      TXMLTag* value = list->AddChild(kValue);
      value->SetAttr(kId, IntToBase62(n++, 2));
      value->SetAttr(kName, tr(v));
    }
  };
  switch (preset) {
  case TZvCategoryPreset::Color:
    fill(ZvTrNoop("Color"), {ZvTrNoop("Blue"), ZvTrNoop("White"), ZvTrNoop("Red")});
    break;
  case TZvCategoryPreset::Size:
    fill(ZvTrNoop("Size"), {ZvTrNoop("Small"), ZvTrNoop("Medium"), ZvTrNoop("Large")});
    break;
  case TZvCategoryPreset::Type:
    fill(ZvTrNoop("Type"), {ZvTrNoop("Type 1"), ZvTrNoop("Type 2"), ZvTrNoop("Type 3")});
    break;
  case TZvCategoryPreset::Other: {
    def->SetAttr(kName, tr(ZvTrNoop("New category")));
    TXMLTag* list = def->AddChild(kValues);
    for (int n = 1; n <= 3; ++n) {
      TXMLTag* value = list->AddChild(kValue);
      value->SetAttr(kId, IntToBase62(n, 2));
      value->SetAttr(kName, tr(ZvTrNoop("Value %d")).replace(QLatin1String("%d"), QString::number(n)));
    }
    break;
  }
  case TZvCategoryPreset::Paste: {
    // A text that does not read as one element leaves the new category empty.
    TXMLTag parsed;
    if (parsed.ParseXML(clipboard.trimmed()) && parsed.Name() == kDef) {
      def->ParseXML(CategoryXml(&parsed));
    }
    break;
  }
  }
  def->SetAttr(kId, id);
  RemoveSubItems(shopinfo);
  return def;
}

void DeleteCategory(TXMLTag* def) {
  TXMLTag* defs = def ? def->Parent() : nullptr;
  TXMLTag* shopinfo = defs ? defs->Parent() : nullptr;
  delete def;
  if (shopinfo) RemoveSubItems(shopinfo);
}

TXMLTags SubItemsUsingValue(const TXMLTag* shopinfo, const QString& catId, const QString& valueId) {
  TXMLTags r;
  const TXMLTag* items = shopinfo ? shopinfo->FindTag(kItems) : nullptr;
  if (!items || catId.isEmpty()) return r;
  for (TXMLTag* sub : items->FindTags(kItem))
    if (sub->GetAttr(catId) == valueId) r << sub;
  return r;
}

void RemoveSubItems(TXMLTag* shopinfo) {
  if (TXMLTag* items = shopinfo ? shopinfo->FindTag(kItems, false) : nullptr) {
    while (items->Count() > 0) delete items->Child(items->Count() - 1);
  }
}

void DeleteValue(TXMLTag* value) {
  TXMLTag* values = value ? value->Parent() : nullptr;
  TXMLTag* def = values ? values->Parent() : nullptr;
  TXMLTag* defs = def ? def->Parent() : nullptr;
  TXMLTag* shopinfo = defs ? defs->Parent() : nullptr;
  if (shopinfo)
    for (TXMLTag* sub : SubItemsUsingValue(shopinfo, def->GetAttr(kId), value->GetAttr(kId))) delete sub;
  delete value;
}

bool HasOwnInformation(const TXMLTag* subitem) {
  if (!subitem) return false;
  for (const char* key : {"quantity", "reference", "price", "shippingweight", "images"})
    if (!subitem->ReadString(QString::fromLatin1(key)).isEmpty()) return true;
  return false;
}

bool IsTypedNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral(R"(^(\d+\.?\d*|\.\d+)$)"));
  return number.match(text).hasMatch();
}

QChar UnsignedNumberKey(const QString& text, QChar key, QChar localeDecimal) {
  if (key == u'-') return {};
  return ProductNumberKey(text, 0, key, localeDecimal);
}

QChar OffsetKey(const QString& text, QChar key, QChar localeDecimal) {
  if (key == u'-') return text.contains(u'-') ? QChar() : key;
  return ProductNumberKey(text, 0, key, localeDecimal);
}

QString StoredNumber(const QString& typed) {
  const QString t = typed.trimmed();
  if (!IsTypedNumber(t)) return {};
  QString r = TrimLeadingZeros(t);
  if (r.endsWith(u'.')) r.chop(1);
  return r;
}

QString StoredOffset(const QString& typed, QChar localeDecimal) {
  QString t = typed.trimmed();
  if (localeDecimal != u'.') t.replace(localeDecimal, u'.');
  const bool negative = t.startsWith(u'-');
  const QString n = StoredNumber(negative ? t.mid(1) : t);
  if (n.isEmpty()) return {};
  return negative ? u'-' + n : n;
}

QString CleanPictureNumbers(const QString& text) {
  QStringList kept;
  for (const QString& part : text.split(u',')) {
    const QString p = part.trimmed();
    bool ok = false;
    p.toInt(&ok);
    if (ok && !p.isEmpty()) kept << p;
  }
  return kept.join(u',');
}

bool PicturesEditable(int pictureCount, const QString& multiMode) {
  return pictureCount >= 2 && (multiMode.isEmpty() || multiMode == QLatin1String("mpv"));
}

double SubProductTax(double price, double rate, double fixed, bool pricesIncludeTaxes) {
  TZvTaxSums sums;
  sums.Rate = rate;
  sums.Fixed = fixed;
  return TaxAmount(price, sums, pricesIncludeTaxes);
}

void TZvSubItemsSnapshot::Take(TXMLTag* item) {
  FHadShopinfo = item->FindTag(QStringLiteral("shopinfo")) != nullptr;
  TXMLTag* shopinfo = item->FindTag(QStringLiteral("shopinfo"), true);
  FHadDefs = shopinfo->FindTag(kDefs) != nullptr;
  FHadItems = shopinfo->FindTag(kItems) != nullptr;
  FDefs.clear();
  FItems.clear();
  shopinfo->FindTag(kDefs, true)->GenerateXML(FDefs);
  shopinfo->FindTag(kItems, true)->GenerateXML(FItems);
}

void TZvSubItemsSnapshot::Restore(TXMLTag* item) const {
  TXMLTag* shopinfo = item->FindTag(QStringLiteral("shopinfo"), true);
  auto put = [&](const QString& name, bool had, const QString& text) {
    if (!had) {
      shopinfo->DeleteTag(name);
      return;
    }
    shopinfo->FindTag(name, true)->ParseXML(text);
  };
  put(kDefs, FHadDefs, FDefs);
  put(kItems, FHadItems, FItems);
  if (!FHadShopinfo && shopinfo->Count() == 0 && shopinfo->Attributes().Empty()) item->DeleteTag(QStringLiteral("shopinfo"));
}

} // namespace ZvSubProducts
