// Items and brick values: the content of a topic.
//
// A topic's content is the ordered list of children of its element's "data.items"; each item
// holds its paragraphs, the brick values, as the "brickval" children of its "brickvals", in
// display order. A brick value stands in the page body (position 0) or in the side panel
// (position 2); -1 stands for all positions. The object elements of a brick value (picture,
// form, poll, ...) carry used="yes" or "no": switching an object off keeps its settings.
//
// These are operations of TZvTopic, declared here as one of its facets. Item and brick value
// arguments are elements of the topic's document; results are lists of element references
// in document order that own nothing.
#pragma once

#include <QtCore/QString>

#include "sDVXML.h"

class TZvSite;
class TZvTopic;

// Brick value positions.
constexpr int ZvBrickPosAll = -1;
constexpr int ZvBrickPosBody = 0;
constexpr int ZvBrickPosPanel = 2;

class TZvTopicItems {
public:
  // The topic of the site that holds the item; none when no topic does. Topics without
  // "data.items" get an empty one on the way.
  static TZvTopic* Item_GetParentTopic(TZvSite* ASite, const TXMLTag* AItem);

  // Every child of "data.items" (created when missing), in order.
  TXMLTags Item_GetAllItems();
  // The "item" children whose "enabled" attribute is "yes", empty or missing.
  TXMLTags Item_GetEnabledItems();
  // How many there are; reads only (a topic without items gets no element).
  int Item_CountEnabledItems();
  bool ItemExists(const TXMLTag* AItem);
  // Appends a new item (no attributes). Unless bCreateOnly it gets one initialised brick
  // value whose title and text become prodName and "<p>" + prodDesc + "</p>" (an empty
  // description gives an empty text; the word "default" keeps the initial texts). A topic
  // that uses prices gets prodPrice as the item's price. None when the topic has no element.
  TXMLTag* Item_Add(bool bCreateOnly, const QString& prodName, const QString& prodDesc,
                    const QString& prodPrice);
  bool Item_Exchange(TXMLTag* AItem1, TXMLTag* AItem2);
  // Frees the item; false when that failed.
  bool Item_Delete(TXMLTag* AItem);
  // A copy of the item with new uids and dates for itself and its brick values, appended to
  // ATopicDst (this topic when none). APos "top" puts it first; "insert" right after the
  // source when it stays in this topic. Marks the destination modified.
  TXMLTag* Item_Duplicate(TXMLTag* AItem, const QString& APos, TZvTopic* ATopicDst);
  // The brick values of the item ("brickvals" created when missing), only those of brickpos
  // when it is 0 or more.
  TXMLTags Item_GetBrickVals(TXMLTag* AItem, int brickpos);
  TXMLTag* Item_GetFirstBrickVal(TXMLTag* AItem);
  // The last brick value in the page body, none when the item has none there.
  TXMLTag* Item_GetLastBrickVal(TXMLTag* AItem);
  // A new empty brick value at the end of the item.
  TXMLTag* Item_AddBrickVal(TXMLTag* AItem);
  TXMLTag* Item_FromBrickVal(TXMLTag* ABrickVal);
  // True when the item defines sub-product options.
  bool Item_UseCTT(TXMLTag* AItem);

  // Appends an initialised brick value at a position; marks the topic modified.
  TXMLTag* BrickVal_Add(TXMLTag* AItem, int ABrickPos);
  // The default content of a new brick value for the topic's type.
  void BrickVal_Init(TXMLTag* ABrickVal, TXMLTag* InitFromBrickVal, bool bFirst);
  // Swaps two brick values of the same item; false when their parents differ.
  bool BrickVal_Exchange(TXMLTag* ABrickVal1, TXMLTag* ABrickVal2);
  bool BrickVal_Delete(TXMLTag* ABrickVal);
  // Runs before every deletion of a brick value.
  void BrickVal_BeforeDelete(TXMLTag* ABrickVal);
  // A copy of the brick value with a new uid, no anchor and no live poll, placed at the top,
  // after the source ("insert") or at the end of the source's item, or of ATopicDst's first
  // item. Marks the destination modified. None when there is no item to hold it.
  TXMLTag* BrickVal_Duplicate(TXMLTag* ABrickVal, const QString& APos, TZvTopic* ATopicDst);
  // The nearest brick value of the same position before / after it in its item.
  TXMLTag* BrickVal_GetPrevious(TXMLTag* ABrickVal);
  TXMLTag* BrickVal_GetNext(TXMLTag* ABrickVal);
  // Empty when the brick value may be deleted or moved, else the message to show.
  QString BrickVal_CanDelete(TXMLTag* ABrickVal);
  // The paragraph's label in link pickers.
  QString BrickVal_GetBookmarkName(TXMLTag* ABrickVal, int AId);
  // Whether the object at AField (a dotted path) is used; DefaultValue when it is missing.
  static bool BrickVal_GetFieldUsed(const TXMLTag* ABrickVal, const QString& AField, bool DefaultValue);
  // Switches the object at AField on or off; with bApplyToAllItems (albums, catalogues) also
  // in the brick value at the same place of every other item.
  void BrickVal_SetFieldUsed(TXMLTag* ABrickVal, const QString& AField, bool value,
                             bool bApplyToAllItems);
  // 3 outside pages; for a page 2 (picture and text), 4 (picture only) or 0 (no picture).
  int BrickVal_GetLayoutType(TXMLTag* ABrickVal);

private:
  TZvTopic& Topic();
  const TZvTopic& Topic() const;
};
