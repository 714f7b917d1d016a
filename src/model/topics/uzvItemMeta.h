// Meta values of an item page (an item of an album or catalogue generated as a page of its
// own): keywords, AI texts, Open Graph switch and picture, custom HEAD code, the item's
// meta texts such as its file name, and the default title and description of an item page.
// Item values that are missing fall back to the topic's own values.
//
// These are operations of TZvTopic. Setters write into the item's "itemmeta" element; all
// except Item_SetMeta mark the topic modified.
#pragma once

#include <QtCore/QString>

#include "sDVXML.h"

class TZvTopic;

class TZvItemMeta {
public:
  // The item's meta value name ("filename", "description", ...) in the language being
  // edited (via the current site), falling back to the main language; defval when empty.
  // A sub-language's file name is derived from the main one when it has none of its own.
  QString Item_GetMeta(TXMLTag* item, const QString& name, const QString& defval);
  void Item_SetMeta(TXMLTag* item, const QString& name, const QString& value);

  QString Item_GetCustomHEAD(TXMLTag* AItem);
  void Item_SetCustomHEAD(TXMLTag* AItem, const QString& ACustomHEAD);
  bool Item_GetUseOGMeta(TXMLTag* AItem);
  void Item_SetUseOGMeta(TXMLTag* AItem, bool AUseOGMeta);
  bool Item_GetUseKeywords(TXMLTag* AItem);
  void Item_SetUseKeywords(TXMLTag* AItem, bool AUseKeywords);
  QString Item_GetKeywords(TXMLTag* AItem);
  void Item_SetKeywords(TXMLTag* AItem, const QString& AKeywords);
  QString Item_GetAIKeywords(TXMLTag* AItem);
  void Item_SetAIKeywords(TXMLTag* AItem, const QString& AKeywords);
  QString Item_GetAIDescription(TXMLTag* AItem);
  void Item_SetAIDescription(TXMLTag* AItem, const QString& ADescription);
  // "favicon", "firstimg" (the default) or a media uid.
  QString Item_GetOGImg(TXMLTag* AItem);
  // "favicon", "firstimg", empty, or the path of a picture file (added to the library).
  void Item_SetOGImg(TXMLTag* AItem, const QString& AOGImg);
  QString Item_GetOGImgPath(TXMLTag* AItem);
  // Title and description of an item page that has none of its own.
  QString Item_GetDefaultTitle(TXMLTag* AItem);
  QString Item_GetDefaultDesc(TXMLTag* AItem);

private:
  TZvTopic& Topic();
};
