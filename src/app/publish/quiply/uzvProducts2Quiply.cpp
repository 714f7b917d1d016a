/*
 * Turns catalogue items into one-line entries, stores those lines, and turns them back into the
 * JSON blocks of an e-mail campaign. QuiplyProductOfItem reads an item into a TZvQuiplyProduct,
 * whose ToLine and FromLine are the two sides of the stored format. Between the steps only the
 * line travels: the block builder parses it and looks the item up in the site again, so title and
 * price are those of the moment the entry was made, while the page address follows the site as it
 * is now. Loading drops entries whose item QuiplyFindProduct no longer finds.
 */
#include "uzvProducts2Quiply.h"

#include <QtCore/QFileInfo>

#include <nlohmann/json.hpp>

#include "sDVFiles.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvCampaignExport.h"
#include "uzvPageNames.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

using ojson = nlohmann::ordered_json;

namespace {

const QChar kSep = u'|';
const QString kQuote = QStringLiteral("\"");
// The thumbnail size of an entry's picture and the size of the campaign's picture.
const int kThumbSize = 160;
const int kCampaignPictureSize = 1600;

// A field as the quoted-field reader takes it back: between double quotes when it holds the
// separator, a double quote or a backslash, its double quotes escaped. The reader keeps any
// other backslash as it is; before the closing quote one would escape it, so a blank goes
// between them (the fields are trimmed when read).
QString QuoteField(const QString& value) {
  // The value 6" pipe comes out as "6\" pipe", and a value without any of the three characters is
  // written bare.
  if (!value.contains(kSep) && !value.contains(u'"') && !value.contains(u'\\')) return value;
  QString s = value;
  s.replace(kQuote, QStringLiteral("\\\""));
  if (s.endsWith(u'\\')) s += u' ';
  return kQuote + s + kQuote;
}

// One line of text: line breaks and tabs of a description become blanks.
QString OneLine(const QString& text) {
  QString s = text;
  // CR LF goes first, so that the pair gives one blank and not two. An entry must stay on one
  // line, since loading splits the file at line breaks.
  s.replace(kCrLf, QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
  return s.trimmed();
}

std::string U8(const QString& s) { return s.toStdString(); }

// JSON text with every line break as CR LF, each line after the first indented by tabs.
QString JsonText(const ojson& value, int tabs) {
  // With the replace handler, invalid UTF-8 gives a replacement character where the default
  // handler would throw. Line breaks inside strings are escaped by dump, so the replacement below
  // touches only the layout.
  QString text = QString::fromStdString(value.dump(1, '\t', false, ojson::error_handler_t::replace));
  const QString indent(tabs, u'\t');
  text.replace(u'\n', kCrLf + indent);
  return indent + text;
}

// A null value, not an empty object, tells the callers that the site has no address:
// QuiplyCampaignSections skips it and QuiplyProductBlock returns an empty text.
ojson ProductBlock(TZvSite& site, const TZvQuiplyProduct& p) {
  const QString siteUrl = site.GetAbsoluteURL();
  if (siteUrl.isEmpty()) return ojson();
  const QString base = siteUrl + u'/';
  TZvTopic* topic = site.GetTopicFromUID(p.TopicUid);

  QString heading;
  // The price heading needs a topic that uses prices and a price above zero; otherwise the block
  // shows the title alone.
  if (topic && topic->GetUsePrice()) {
    const double price = StrToFloatDot(p.PlainPrice());
    if (price > 0)
      heading = QStringLiteral("<h2>") + site.FormatSiteCurrency(TZvCurrency::FromDouble(price), true) + QStringLiteral("</h2>");
  }
  QString title = p.Title;
  title.replace(u'"', QChar(0x201C));

  QString picture;
  // The address comes from the media library by uid. The entry's PicturePath is a local thumbnail
  // file and plays no part here.
  if (!p.MediaUid.isEmpty() && site.MediaLib()) {
    const QString path = site.MediaLib()->GetMediaRelPath(p.MediaUid, kCampaignPictureSize, false);
    if (!path.isEmpty()) picture = base + path;
  }
  // When the item is not found, the link stays at the site's own address with its final slash.
  // Otherwise the page name is built from the topic QuiplyFindProduct reports.
  QString page = base;
  TZvTopic* itemTopic = nullptr;
  if (TXMLTag* item = QuiplyFindProduct(site, p, &itemTopic))
    page += GetPageFN(site, QStringLiteral("publish"), site.FML_LangISO639, TZvTopicRef::Of(itemTopic), TZvItemRef::Of(item));

  ojson block = ojson::object();
  block["text"] = U8(QStringLiteral("<h3>") + HtmlEscape(title) + QStringLiteral("</h3>") + heading);
  block["buttonTitle"] = "+";
  block["imgSrc"] = U8(picture);
  block["imgHref"] = U8(page);
  return block;
}

} // namespace

// ---- entries ----

QString TZvQuiplyProduct::ToLine() const {
  // A line has five fields or seven: the media uid and the picture path are written together or
  // not at all.
  QStringList fields = {TopicUid, Ref, Title, Description, Price};
  if (!MediaUid.isEmpty() && !PicturePath.isEmpty()) fields << MediaUid << PicturePath;
  for (QString& f : fields) f = QuoteField(f);
  return fields.join(kSep);
}

TZvQuiplyProduct TZvQuiplyProduct::FromLine(const QString& line) {
  QString rest = line;
  // Each call cuts the first field off rest, so the calls below must keep the field order of
  // ToLine.
  const auto next = [&rest] { return ExtractQuotedField(rest, kSep, kQuote).trimmed(); };
  TZvQuiplyProduct p;
  p.TopicUid = next();
  p.Ref = next();
  p.Title = next();
  p.Description = next();
  p.Price = next();
  p.MediaUid = next();
  p.PicturePath = next();
  return p;
}

QString TZvQuiplyProduct::PlainPrice() const {
  // A Price of "12.50(15.00)" gives "12.50"; without a bracket the whole field is the price.
  const qsizetype i = Price.indexOf(u'(');
  return (i < 0 ? Price : Price.left(i)).trimmed();
}

// ---- catalogues and items ----

QList<TZvTopic*> QuiplyCatalogs(TZvSite& site) {
  QList<TZvTopic*> list;
  if (TZvTopicList* topics = site.TopicList())
    for (TZvTopic* t : *topics)
      if (t->GetType() == QLatin1String("catalogue")) list << t;
  return list;
}

QString QuiplyCatalogCaption(TZvTopic& topic) {
  const QString name = topic.GetTopicName();
  const QString title = topic.GetTopicTextTitle().trimmed();
  if (title.isEmpty() || title.compare(name, Qt::CaseInsensitive) == 0) return name;
  return name + QStringLiteral(" (") + title + u')';
}

QString QuiplyItemTitle(TZvSite& site, TZvTopic& topic, TXMLTag* item) {
  // A null item, an item without brick values and a title that is empty once its HTML is removed
  // all end as "-".
  TXMLTag* bv = item ? topic.Item_GetFirstBrickVal(item) : nullptr;
  const QString title = bv ? HtmlToText(site.ReadLocString(bv, QStringLiteral("title"), QStringLiteral("-"))).trimmed() : QString();
  return title.isEmpty() ? QStringLiteral("-") : title;
}

bool QuiplyItemPicture(TZvTopic& topic, TXMLTag* item, QString& mediaUid, QString& path) {
  mediaUid.clear();
  path.clear();
  if (!item) return false;
  // The first brick value with a picture decides. If its thumbnail file is missing the answer is
  // false, and later brick values are not tried.
  for (TXMLTag* bv : topic.Item_GetBrickVals(item, ZvBrickPosAll)) {
    if (!topic.BrickVal_HasPic(bv)) continue;
    const QString file = topic.BrickVal_GetPic(bv, 0, kThumbSize, false);
    if (file.isEmpty() || !QFileInfo(file).isFile()) return false;
    mediaUid = topic.BrickVal_GetPicUID(bv, 0);
    path = file;
    return true;
  }
  return false;
}

// The item must not be null, as its tags are read directly.
TZvQuiplyProduct QuiplyProductOfItem(TZvSite& site, TZvTopic& topic, TXMLTag* item) {
  TZvQuiplyProduct p;
  p.TopicUid = topic.GetTopicUID();
  p.Ref = topic.ShopItem_GetRef(item, -1, QString()).trimmed();
  p.Title = OneLine(QuiplyItemTitle(site, topic, item));
  // The first source that is not empty wins: the general summary, then the shop summary, then the
  // text of the first brick value.
  QString description;
  if (TXMLTag* general = item->FindTag(QStringLiteral("general")))
    description = site.ReadLocString(general, QStringLiteral("summary"), QString());
  if (description.isEmpty())
    if (TXMLTag* shop = item->FindTag(QStringLiteral("shopinfo")))
      description = site.ReadLocString(shop, QStringLiteral("summary"), QString());
  if (description.isEmpty())
    if (TXMLTag* bv = topic.Item_GetFirstBrickVal(item)) description = site.ReadLocString(bv, QStringLiteral("text"), QString());
  p.Description = OneLine(TZvTopic::TruncateDescription(HtmlToText(description).trimmed(), true, true, false));
  // Both prices share one field: a price of 12.50 without a striked price is stored as "12.50()".
  p.Price = topic.ShopItem_GetPrice(item, QStringLiteral("price"), QString()) + u'(' +
            item->ReadString(QStringLiteral("shopinfo.strikedprice")) + u')';
  QuiplyItemPicture(topic, item, p.MediaUid, p.PicturePath);
  return p;
}

TXMLTag* QuiplyFindProduct(TZvSite& site, const TZvQuiplyProduct& product, TZvTopic** found) {
  if (found) *found = nullptr;
  // Both the topic uid and the reference are required; once the topic is gone, no search is made.
  TZvTopic* topic = product.TopicUid.isEmpty() ? nullptr : site.GetTopicFromUID(product.TopicUid);
  if (!topic || product.Ref.isEmpty()) return nullptr;
  TXMLTag* item = topic->Item_FindByShopRef(product.Ref);
  if (!item) {
    // A product without a stored reference goes by its default one, which follows its place.
    for (TXMLTag* it : topic->Item_GetAllItems())
      if (it->ReadString(QStringLiteral("shopinfo.reference")).isEmpty() && topic->ShopItem_GetRef(it, -1, QString()) == product.Ref) {
        item = it;
        break;
      }
  }
  // The topic is asked of the item itself, because the match may lie outside the topic the entry
  // names.
  if (item && found) *found = TZvTopic::Item_GetParentTopic(&site, item);
  return item;
}

// ---- the file ----

QString QuiplyProductsFile(const TZvSite& site) { return site.DirData() + QStringLiteral("qyprods.ini"); }

bool LoadQuiplyProducts(TZvSite& site, QStringList& lines, QString* error) {
  lines.clear();
  const QString file = QuiplyProductsFile(site);
  if (!QFileInfo::exists(file)) return true;
  QString text;
  try {
    text = LoadTextFile(file, TDVEncoding::UTF8);
  } catch (const std::exception& e) {
    if (error) *error = QString::fromUtf8(e.what());
    return false;
  }
  // The final line break written by SaveQuiplyProducts gives an empty last piece, which the blank
  // test skips. Kept lines are passed on exactly as stored, not rebuilt from the parsed entry.
  for (const QString& line : text.split(kCrLf)) {
    if (line.trimmed().isEmpty()) continue;
    if (QuiplyFindProduct(site, TZvQuiplyProduct::FromLine(line))) lines << line;
  }
  return true;
}

bool SaveQuiplyProducts(const TZvSite& site, const QStringList& lines) {
  // An empty list is written as a single CR LF, which loads again as no entries.
  return SaveTextFile(QuiplyProductsFile(site), lines.join(kCrLf) + kCrLf, TDVEncoding::UTF8, true);
}

// ---- the campaign ----

QList<int> QuiplyRowSizes(int count) {
  switch (count) {
  case 0:
    return {};
  case 1:
    return {1};
  case 2:
    return {2};
  case 3:
    return {3};
  case 4:
    return {2, 2};
  case 5:
    return {2, 2, 1};
  default:
    return {2, 2, 2};
  }
}

QString QuiplyProductBlock(TZvSite& site, const QString& line) {
  const ojson block = ProductBlock(site, TZvQuiplyProduct::FromLine(line));
  return block.is_null() ? QString() : JsonText(block, 4);
}

QString QuiplyCampaignSections(TZvSite& site, const QStringList& lines) {
  QStringList rows;
  // Runs on through all rows: five products fill the rows with indexes 0 and 1, 2 and 3, then 4.
  // Lines after the sixth are left out, since the row sizes add up to six at most.
  int next = 0;
  const QList<int> sizes = QuiplyRowSizes(int(lines.size()));
  for (int r = 0; r < sizes.size(); ++r) {
    ojson row = ojson::object();
    row["id"] = U8(QStringLiteral("zv-product-row-%1").arg(r + 1));
    row["type"] = "features";
    row["align"] = "center";
    ojson columns = ojson::array();
    for (int slot = 0; slot < sizes[r]; ++slot, ++next) {
      if (next >= lines.size()) break;
      ojson block = ProductBlock(site, TZvQuiplyProduct::FromLine(lines[next]));
      if (!block.is_null()) columns.push_back(std::move(block));
    }
    row["columns"] = std::move(columns);
    rows << JsonText(row, 3);
  }
  return rows.join(QStringLiteral(",") + kCrLf);
}

void ExportProductsToQuiply(TZvSite& site, const QStringList& lines) {
  TZvCampaignExport::CreateQuiplyCampaign(site, QuiplyCampaignSections(site, lines));
}
