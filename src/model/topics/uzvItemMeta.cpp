/*
 * Reads and writes the page metadata kept in an item's "itemmeta" element. The class works on the
 * TZvTopic it is part of, reached through Topic(), which supplies the fallback values and the
 * modified mark. Item_GetMeta and Item_SetMeta choose the language through the application's
 * current site, while the other per-language values go through the topic's parent site. Getters
 * leave a missing "itemmeta" element missing; setters create the path they write to. The default
 * description is built on Item_GetMeta, and the default title on the item's paragraphs.
 */
#include "uzvItemMeta.h"

#include <QtCore/QFileInfo>

#include "sDVHTMLUtils.h"
#include "uzvPageGen.h"
#include "uzvTopicPropsLocal.h"

namespace {

const QString kItemMeta = QStringLiteral("itemmeta");

// Per-language values below an item through the topic's parent site.
QString ReadLoc(const TZvTopic& t, TXMLTag* tag, const QString& key, const QString& def) {
  // Getters pass the result of FindTag straight in, so a missing element has to end here with the
  // default.
  if (!tag) return def;
  const TZvSite* site = t.ParentSite();
  // A topic without a parent site has no language to choose, so the plain name is read.
  return site ? site->ReadLocString(tag, key, def) : tag->ReadString(key, def);
}
void WriteLoc(TZvTopic& t, TXMLTag* tag, const QString& key, const QString& value) {
  if (!tag) return;
  if (TZvSite* site = t.ParentSite()) site->WriteLocString(tag, key, value);
  else tag->WriteString(key, value);
}

} // namespace

// The cast is unchecked and holds only while the object really is a TZvTopic; a TZvItemMeta
// created on its own must not call this.
TZvTopic& TZvItemMeta::Topic() { return static_cast<TZvTopic&>(*this); }

QString TZvItemMeta::Item_GetMeta(TXMLTag* item, const QString& name, const QString& defval) {
  if (!item) return defval;
  // The plain value is read first because it is the fallback for other languages and the base for
  // a derived file name.
  const QString main = item->ReadString(kItemMeta + QLatin1Char('.') + name);
  const TZvSite* site = AppServices().CurrentSite();
  TXMLTag* meta = item->FindTag(kItemMeta);
  QString r = site && meta ? site->ReadLocString(meta, name, main) : main;
  if (site && !site->FML_LangISO639Ext.isEmpty() && name == QLatin1String("filename") && !main.isEmpty()) {
    // The suffixed name is read directly, since ReadLocString would fall back to the main name and
    // hide that this language has none of its own.
    r = item->ReadString(kItemMeta + QLatin1Char('.') + name + site->FML_LangISO639Ext);
    if (r.isEmpty()) {
      // The suffix goes before the last dot: with "-de", "shop.html" becomes "shop-de.html",
      // "a.b.html" becomes "a.b-de.html", and "shop" without a dot becomes "shop-de".
      const qsizetype dot = main.lastIndexOf(QLatin1Char('.'));
      r = dot < 0 ? QString(main + site->FML_LangISO639Ext) : QString(main.left(dot) + site->FML_LangISO639Ext + main.mid(dot));
    }
  }
  // A stored empty value counts as missing here and gives defval.
  return r.isEmpty() ? defval : r;
}

void TZvItemMeta::Item_SetMeta(TXMLTag* item, const QString& name, const QString& value) {
  TZvSite* site = AppServices().CurrentSite();
  if (!item) return;
  // Without a current site there is no language to store the value under, so it is dropped with a
  // log entry; a null item returns without one.
  if (!site) {
    AppServices().Log(QStringLiteral("No site is open: the item value \"%1\" was not stored").arg(name));
    return;
  }
  site->WriteLocString(item->FindTag(kItemMeta, true), name, value);
}

QString TZvItemMeta::Item_GetCustomHEAD(TXMLTag* AItem) {
  TZvTopic& t = Topic();
  QString r = AItem ? ReadLoc(t, AItem->FindTag(kItemMeta), QStringLiteral("custom"), QString()) : QString();
  const TZvSite* site = t.ParentSite();
  const QString marker = QStringLiteral("<noparentcustomhead>");
  // The marker is added on reading, also for a null item. The contains test keeps a text that was
  // read here and stored again from gaining a second marker.
  if (!t.GetUseParentCustomHead() && site && !site->FGP_Design && !r.contains(marker)) r += marker;
  return r;
}
void TZvItemMeta::Item_SetCustomHEAD(TXMLTag* AItem, const QString& ACustomHEAD) {
  if (AItem) WriteLoc(Topic(), AItem->FindTag(kItemMeta, true), QStringLiteral("custom"), ACustomHEAD);
  Topic().SetModified(true);
}

bool TZvItemMeta::Item_GetUseOGMeta(TXMLTag* AItem) {
  const bool def = Topic().GetUseOGMeta();
  // The switch is read by its plain path, so it is the same for all languages. The topic's own
  // switch applies until the item stores one.
  return AItem ? AItem->ReadBool(QStringLiteral("itemmeta.og.used"), def) : def;
}
void TZvItemMeta::Item_SetUseOGMeta(TXMLTag* AItem, bool AUseOGMeta) {
  if (AItem) AItem->WriteBool(QStringLiteral("itemmeta.og.used"), AUseOGMeta);
  Topic().SetModified(true);
}
bool TZvItemMeta::Item_GetUseKeywords(TXMLTag* AItem) {
  const bool def = Topic().GetUseKeywords();
  return AItem ? AItem->ReadBool(QStringLiteral("itemmeta.keywords.used"), def) : def;
}
void TZvItemMeta::Item_SetUseKeywords(TXMLTag* AItem, bool AUseKeywords) {
  if (AItem) AItem->WriteBool(QStringLiteral("itemmeta.keywords.used"), AUseKeywords);
  Topic().SetModified(true);
}
QString TZvItemMeta::Item_GetKeywords(TXMLTag* AItem) {
  const QString def = Topic().GetKeywords();
  return AItem ? ReadLoc(Topic(), AItem->FindTag(QStringLiteral("itemmeta.keywords")), QStringLiteral("list"), def) : def;
}
void TZvItemMeta::Item_SetKeywords(TXMLTag* AItem, const QString& AKeywords) {
  if (AItem) WriteLoc(Topic(), AItem->FindTag(QStringLiteral("itemmeta.keywords"), true), QStringLiteral("list"), AKeywords);
  Topic().SetModified(true);
}
QString TZvItemMeta::Item_GetAIKeywords(TXMLTag* AItem) {
  const QString def = Topic().GetAIKeywords();
  return AItem ? ReadLoc(Topic(), AItem->FindTag(QStringLiteral("itemmeta.tags")), QStringLiteral("aikeywords"), def) : def;
}
void TZvItemMeta::Item_SetAIKeywords(TXMLTag* AItem, const QString& AKeywords) {
  // The comparison uses the effective value, which may come from the topic. Setting the very text
  // the topic supplies therefore stores nothing, and the item keeps following the topic.
  if (!AItem || AKeywords == Item_GetAIKeywords(AItem)) return;
  WriteLoc(Topic(), AItem->FindTag(QStringLiteral("itemmeta.tags"), true), QStringLiteral("aikeywords"),
           CleanKeywordList(AKeywords));
  Topic().SetModified(true);
}
QString TZvItemMeta::Item_GetAIDescription(TXMLTag* AItem) {
  const QString def = Topic().GetAIDescription();
  return AItem ? ReadLoc(Topic(), AItem->FindTag(QStringLiteral("itemmeta.tags")), QStringLiteral("aidescription"), def)
               : def;
}
void TZvItemMeta::Item_SetAIDescription(TXMLTag* AItem, const QString& ADescription) {
  // As with the keywords, a text equal to the inherited one is not stored, so later changes to the
  // topic's description still reach the item.
  if (!AItem || ADescription == Item_GetAIDescription(AItem)) return;
  WriteLoc(Topic(), AItem->FindTag(QStringLiteral("itemmeta.tags"), true), QStringLiteral("aidescription"), ADescription);
  Topic().SetModified(true);
}

QString TZvItemMeta::Item_GetOGImg(TXMLTag* AItem) {
  // Unlike the texts above, the picture does not fall back to the topic's choice but to a fixed
  // word.
  const QString def = QStringLiteral("firstimg");
  return AItem ? ReadLoc(Topic(), AItem->FindTag(QStringLiteral("itemmeta.og")), QStringLiteral("img"), def) : def;
}
void TZvItemMeta::Item_SetOGImg(TXMLTag* AItem, const QString& AOGImg) {
  if (!AItem || AOGImg == Item_GetOGImg(AItem)) return;
  QString v = AOGImg;
  const TZvSite* site = Topic().ParentSite();
  IZvSiteMediaLib* ml = site ? site->MediaLib() : nullptr;
  // A path to an existing file is put into the media library, and what AddMedia returns is stored
  // in place of the path.
  if (ml && !v.isEmpty() && QFileInfo(v).isFile())
    v = ml->AddMedia(v, QString(), QString(), QString(), QString(), 0);
  else if (ml && !ml->GetMediaFullPath(v, 1600, false, false).isEmpty())
    v.clear();
  WriteLoc(Topic(), AItem->FindTag(QStringLiteral("itemmeta.og"), true), QStringLiteral("img"), v);
  Topic().SetModified(true);
}
QString TZvItemMeta::Item_GetOGImgPath(TXMLTag* AItem) {
  const QString img = Item_GetOGImg(AItem);
  // These words name a rule for choosing a picture, not a media uid, so there is no path to look
  // up.
  if (img.isEmpty() || img == QLatin1String("favicon") || img == QLatin1String("firstimg")) return QString();
  const TZvSite* site = Topic().ParentSite();
  IZvSiteMediaLib* ml = site ? site->MediaLib() : nullptr;
  return ml ? ml->GetMediaFullPath(img, 1600, false, false) : QString();
}

QString TZvItemMeta::Item_GetDefaultTitle(TXMLTag* AItem) {
  TZvTopic& t = Topic();
  QString r;
  if (!AItem) {
    r = t.GetTopicTitle();
    if (!r.isEmpty()) return r;
  }
  const TXMLTags items = t.Item_GetEnabledItems();
  if (items.isEmpty()) return r;
  for (TXMLTag* bv : t.Item_GetBrickVals(AItem ? AItem : items.first(), ZvBrickPosAll)) {
    // The first paragraph with a picture decides, even when it has no title. With pictures in the
    // second and third paragraphs, the second one's title is used and the third is not looked at.
    if (!t.BrickVal_HasPic(bv)) continue;
    if (TXMLTag* title = bv->FindTag(QStringLiteral("title"))) r = HtmlToText(title->AsString());
    break;
  }
  return r;
}

QString TZvItemMeta::Item_GetDefaultDesc(TXMLTag* AItem) {
  TZvTopic& t = Topic();
  QString s;
  // Only catalogue items with a "shopinfo" element offer a summary; for the others s stays empty.
  if (AItem && t.GetType() == QLatin1String("catalogue") && AItem->FindTag(QStringLiteral("shopinfo"))) {
    TXMLTag* shop = AItem->FindTag(QStringLiteral("shopinfo"));
    const QString stored = shop->ReadString(QStringLiteral("summary"));
    const TZvSite* cur = AppServices().CurrentSite();
    s = cur ? cur->ReadLocString(shop, QStringLiteral("summary"), stored) : stored;
  }
  // The summary is only the default, so a description stored for the item wins over it.
  const QString r = Item_GetMeta(AItem, QStringLiteral("description"), HtmlToText(s));
  // Placeholder text recognised by IsSampleText is dropped, so it does not end up as the page's
  // description.
  return IsSampleText(r) ? QString() : r;
}
