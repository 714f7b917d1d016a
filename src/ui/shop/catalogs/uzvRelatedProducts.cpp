/*
 * Keeps product relations as an ordered list of id and value pairs, parsed from the stored text
 * and turned back into it after edits. Changes go through SetRelation, which works on the
 * slash-framed value of one product and repeats the step for the other product when asked to
 * mirror it. The rest gathers the cart items of the site's catalogues into sorted entries, and
 * reads or writes the page's choices in the site's XML data. Loading and saving treat the
 * relations as plain text, so that text has to pass through TZvRelations to be edited.
 */
#include "uzvRelatedProducts.h"

#include <algorithm>

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVXML.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

const QString kRelations = QStringLiteral("site.shopcart.relproducts.relations");
const QString kTitleStyle = QStringLiteral("site.shopcart.relproducts.titlestyle");
const QString kSmallImage = QStringLiteral("site.shopcart.relproducts.usesmallimage");

QString Slashed(const QString& id) { return u'/' + id + u'/'; }

} // namespace

TZvRelations::TZvRelations(const QString& text) {
  for (QString line : text.split(u'\n')) {
    if (line.endsWith(u'\r')) line.chop(1);
    if (line.isEmpty()) continue;
    const qsizetype eq = line.indexOf(u'=');
    // A line without "=" is kept as an id with an empty value, so "A" is written back by Text() as
    // "A=".
    if (eq < 0) FLines.append({line, QString()});
    else FLines.append({line.left(eq), line.mid(eq + 1)});
  }
}

QString TZvRelations::Text() const {
  QString text;
  for (const auto& [id, value] : FLines) text += id + u'=' + value + QStringLiteral("\r\n");
  return text;
}

// The first match wins: if an id has two lines, reads and changes reach the first and the second
// stays as it was.
int TZvRelations::IndexOf(const QString& id) const {
  for (int i = 0; i < FLines.size(); ++i)
    if (FLines.at(i).first.compare(id, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString TZvRelations::Value(const QString& id) const {
  const int i = IndexOf(id);
  return i < 0 ? QString() : FLines.at(i).second;
}

bool TZvRelations::HasLine(const QString& id) const { return IndexOf(id) >= 0; }

void TZvRelations::SetValue(const QString& id, const QString& value) {
  const int i = IndexOf(id);
  if (value.isEmpty()) {
    if (i >= 0) FLines.removeAt(i);
  } else if (i >= 0) {
    FLines[i].second = value;
  } else {
    FLines.append({id, value});
  }
}

QStringList TZvRelations::Related(const QString& id) const { return Value(id).split(u'/', Qt::SkipEmptyParts); }

// The search is for "/B/" with both slashes, so an id that is merely part of a longer one does not
// match. Adding C to "/B/" appends "C/" and gives "/B/C/".
void TZvRelations::SetRelation(const QString& a, const QString& b, bool related, bool mirror) {
  if (a.isEmpty() || b.isEmpty()) return;
  const QString value = Value(a);
  const QString slashed = Slashed(b);
  if (related && a.compare(b, Qt::CaseInsensitive) != 0 && !value.contains(slashed)) {
    SetValue(a, value.isEmpty() ? slashed : value + b + u'/');
  } else if (!related && value.contains(slashed)) {
    // Each removal leaves the slash that ended the id before it.
    QString rest = value;
    while (rest.contains(slashed)) rest.replace(slashed, QStringLiteral("/"));
    // Removing the last id, as B from "/B/", leaves a lone "/"; it is stored as empty so that
    // SetValue drops the whole line.
    SetValue(a, rest == QLatin1String("/") ? QString() : rest);
  } else {
    return;
  }
  // The mirrored call passes false for mirror, which ends the recursion after one step.
  if (mirror) SetRelation(b, a, related, false);
}

QList<TZvRelatedEntry> RelatedProductEntries(TZvSite& site) {
  QList<TZvRelatedEntry> entries;
  if (!site.TopicList()) return entries;
  for (TZvTopic* t : site.TopicList()->Topics()) {
    if (t->GetType() != QLatin1String("catalogue") || !t->GetUseCart()) continue;
    for (TXMLTag* item : t->Item_GetEnabledItems()) {
      TXMLTag* bv = t->Item_GetFirstBrickVal(item);
      const QString title = bv ? site.ReadLocString(bv, QStringLiteral("title"), QStringLiteral("item"))
                               : QStringLiteral("item");
      // With "=" replaced in the title, the first "=" of the entry text is the one before the id.
      entries.append({HtmlToText(title).replace(u'=', u'~'), t->ShopItem_GetPUID(item)});
    }
  }
  std::sort(entries.begin(), entries.end(),
            [](const TZvRelatedEntry& x, const TZvRelatedEntry& y) { return x.Text() < y.Text(); });
  return entries;
}

const QList<QPair<const char*, const char*>>& RelatedTitleStyles() {
  static const QList<QPair<const char*, const char*>> styles = {
      {ZvTrNoop("Paragraph title"), "h2"},  {ZvTrNoop("++ Sub-title"), "h3"},    {ZvTrNoop("+++ Sub-title"), "h4"},
      {ZvTrNoop("++++ Sub-title"), "h5"}, {ZvTrNoop("+++++ Sub-title"), "h6"},
  };
  return styles;
}

TZvRelatedSettings LoadRelatedSettings(const TZvSite& site) {
  TZvRelatedSettings s;
  const TXMLParser* xml = site.XMLData();
  // Without XML data the struct's defaults are returned: no relations, "h2" and the small image.
  if (!xml) return s;
  s.Relations = xml->ReadString(kRelations);
  s.TitleStyle = xml->ReadString(kTitleStyle, QStringLiteral("h2"));
  s.SmallImage = xml->ReadBool(kSmallImage, true);
  return s;
}

void SaveRelatedSettings(TZvSite& site, const TZvRelatedSettings& settings) {
  TXMLParser* xml = site.XMLData();
  if (!xml) return;
  xml->WriteString(kRelations, settings.Relations);
  if (!settings.TitleStyle.isEmpty() && settings.TitleStyle != xml->ReadString(kTitleStyle, QStringLiteral("h2")))
    xml->WriteString(kTitleStyle, settings.TitleStyle);
  xml->WriteBool(kSmallImage, settings.SmallImage);
}
