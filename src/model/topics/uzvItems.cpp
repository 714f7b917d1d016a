/*
 * Manages a topic's items and their paragraphs in its XML tree: items sit below "data.items", and
 * each holds a "brickvals" element with "brickval" children. The functions hand out pointers into
 * that tree, which become invalid once the element is deleted. New paragraphs are added bare and
 * then filled, either by BrickVal_Init or by a copy of another one. Paragraph positions, anchors
 * and colours are left to the TZvTopic this class is part of. The two Duplicate functions mark the
 * target topic modified; adding, exchanging and deleting contain no such call.
 */
#include "uzvItems.h"

#include <QtCore/QSet>

#include <algorithm>

#include "sDVCypher.h"
#include "sDVGettext.h"
#include "sDVNames.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

const char* const kLoremShort =
    "<p>Lorem ipsum dolor sit amet, consectetur adipisicing elit, sed do eiusmod tempor incididunt ut labore et "
    "dolore magna aliqua.</p>";
const char* const kLoremLong =
    "<p>Lorem ipsum dolor sit amet, consectetur adipisicing elit, sed do eiusmod tempor incididunt ut labore et "
    "dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip ex ea "
    "commodo consequat.</p>";

// Moves child to place index among parent's children, the others keeping their order.
void MoveChildTo(TXMLTag* parent, TXMLTag* child, int index) {
  // The list is taken before anything moves, as the loop below changes the parent's own order.
  const TXMLTags children = parent->Children();
  const int current = int(children.indexOf(child));
  // Only moves towards the front are done. A child that is not found, or already stands at or
  // before index, stays where it is.
  if (current < 0 || index >= current) return;
  // Each following sibling is attached to the parent again and so goes to the end, in order. For A
  // B C X and index 1, B and then C move behind X, which gives A X B C.
  for (int i = std::max(index, 0); i < children.size(); ++i)
    if (children.at(i) != child) children.at(i)->SetParent(parent);
}

TXMLTag* CopyInto(TXMLTag* target, const TXMLTag* source) {
  // The copy goes through XML text, so it shares no elements with the source. It also repeats the
  // source's identity, which is why the callers assign a new uid afterwards.
  QString text;
  source->GenerateXML(text);
  target->ParseXML(text);
  return target;
}

} // namespace

TZvTopic& TZvTopicItems::Topic() { return static_cast<TZvTopic&>(*this); }
const TZvTopic& TZvTopicItems::Topic() const { return static_cast<const TZvTopic&>(*this); }

// --- items ---

TZvTopic* TZvTopicItems::Item_GetParentTopic(TZvSite* ASite, const TXMLTag* AItem) {
  if (!ASite || !ASite->TopicList()) return nullptr;
  for (TZvTopic* topic : *ASite->TopicList()) {
    if (!topic->XMLData()) continue;
    // The list is created when missing, so items is not null here and an item without a parent
    // cannot match a topic that has no list.
    const TXMLTag* items = topic->XMLData()->FindTag(QStringLiteral("data.items"), true);
    if (AItem && AItem->Parent() == items) return topic;
  }
  return nullptr;
}

TXMLTags TZvTopicItems::Item_GetAllItems() {
  TXMLTag* topic = Topic().XMLData();
  if (!topic) return {};
  // All children are returned, whatever their name or state; Item_GetEnabledItems does the
  // filtering.
  return topic->FindTag(QStringLiteral("data.items"), true)->Children();
}

namespace {

// An item that pages show: an "item" child whose "enabled" attribute is "yes", empty or missing.
bool IsEnabledItem(const TXMLTag* item) {
  if (item->Name() != QLatin1String("item")) return false;
  const QString enabled = item->GetAttr(QStringLiteral("enabled"));
  // The comparison is exact: "yes" or no value shows the item, while "no" or "Yes" hides it.
  return enabled.isEmpty() || enabled == QLatin1String("yes");
}

} // namespace

TXMLTags TZvTopicItems::Item_GetEnabledItems() {
  TXMLTags result;
  for (TXMLTag* item : Item_GetAllItems())
    if (IsEnabledItem(item)) result.append(item);
  return result;
}

int TZvTopicItems::Item_CountEnabledItems() {
  const TXMLTag* topic = Topic().XMLData();
  // Applies the same test as Item_GetEnabledItems, but without creating a missing list or building
  // a result list.
  const TXMLTag* list = topic ? topic->FindTag(QStringLiteral("data.items")) : nullptr;
  return list ? int(std::count_if(list->Children().cbegin(), list->Children().cend(), IsEnabledItem)) : 0;
}

bool TZvTopicItems::ItemExists(const TXMLTag* AItem) {
  TXMLTag* topic = Topic().XMLData();
  if (!AItem || !topic) return false;
  // The item's own parent pointer is read, so AItem must still be alive; this cannot tell whether
  // a pointer belongs to a deleted item.
  return AItem->Parent() == topic->FindTag(QStringLiteral("data.items"), true);
}

TXMLTag* TZvTopicItems::Item_Add(bool bCreateOnly, const QString& prodName, const QString& prodDesc,
                                 const QString& prodPrice) {
  TXMLTag* topic = Topic().XMLData();
  if (!topic) return nullptr;
  TXMLTag* item = topic->FindTag(QStringLiteral("data.items"), true)->AddChild(QStringLiteral("item"));
  // prodPrice is ignored when the topic does not use prices.
  if (Topic().GetUsePrice()) item->WriteString(QStringLiteral("shopinfo.price"), prodPrice);
  // The caller gets an item without paragraphs to fill itself; prodName and prodDesc are not used
  // in this case.
  if (bCreateOnly) {
    item->AddChild(QStringLiteral("brickvals"));
    return item;
  }
  TXMLTag* bv = Item_AddBrickVal(item);
  // This must come before the name and description are written, since it overwrites title and text
  // with placeholders.
  BrickVal_Init(bv, nullptr, false);
  // The word "default" keeps the placeholder, while an empty name stores an empty title. The
  // description follows the same rule, and an empty one is stored without paragraph tags.
  if (prodName != QLatin1String("default")) bv->WriteString(QStringLiteral("title"), prodName);
  if (prodDesc != QLatin1String("default"))
    bv->WriteString(QStringLiteral("text"),
                    prodDesc.isEmpty() ? QString() : QStringLiteral("<p>") + prodDesc + QStringLiteral("</p>"));
  return item;
}

bool TZvTopicItems::Item_Exchange(TXMLTag* AItem1, TXMLTag* AItem2) {
  if (!AItem1 || !AItem1->Parent()) return false;
  return AItem1->Parent()->ExchangeTags(AItem1, AItem2);
}

bool TZvTopicItems::Item_Delete(TXMLTag* AItem) {
  if (!AItem) return false;
  try {
    // The hook runs for each paragraph while the item still exists. After a successful return
    // AItem and the pointers to its paragraphs are invalid.
    for (TXMLTag* bv : Item_GetBrickVals(AItem, ZvBrickPosAll)) BrickVal_BeforeDelete(bv);
    delete AItem;
    return true;
  } catch (...) {
    return false;
  }
}

TXMLTag* TZvTopicItems::Item_Duplicate(TXMLTag* AItem, const QString& APos, TZvTopic* ATopicDst) {
  if (!Topic().XMLData() || !AItem) return nullptr;
  TZvTopic* dst = ATopicDst ? ATopicDst : &Topic();
  if (!dst->XMLData()) return nullptr;
  TXMLTag* items = dst->XMLData()->FindTag(QStringLiteral("data.items"), true);
  // The copy starts as the last item of the target; the moves below bring it forward only for
  // "top" and "insert".
  TXMLTag* copy = CopyInto(items->AddChild(QStringLiteral("item")), AItem);
  copy->SetAttr(QStringLiteral("uid"), NewRandomId());
  // Taken once, so that all paragraphs of the copy carry the same time.
  const QDateTime now = QDateTime::currentDateTime();
  for (TXMLTag* bv : dst->Item_GetBrickVals(copy, ZvBrickPosAll)) {
    bv->SetAttr(QStringLiteral("uid"), RandomAlphaNum(8));
    bv->WriteDateTime(QStringLiteral("date"), now);
  }
  // "insert" works only inside the source's own list: duplicating A in A B C puts the copy at
  // index 1, right behind A. For another topic, or another value of APos, the copy stays last.
  if (APos == QLatin1String("top")) MoveChildTo(items, copy, 0);
  else if (APos == QLatin1String("insert") && dst == &Topic() && AItem->Parent() == items)
    MoveChildTo(items, copy, items->GetTagIndex(AItem) + 1);
  dst->SetModified(true);
  return copy;
}

TXMLTags TZvTopicItems::Item_GetBrickVals(TXMLTag* AItem, int brickpos) {
  if (!AItem) return {};
  // A missing "brickvals" element is created, so even a query can add to the item.
  TXMLTags result = AItem->FindTag(QStringLiteral("brickvals"), true)->FindTags(QStringLiteral("brickval"));
  // A negative brickpos skips the filter and returns the paragraphs of all positions.
  if (brickpos >= 0) result.removeIf([this, brickpos](TXMLTag* bv) { return Topic().BrickVal_GetPos(bv) != brickpos; });
  return result;
}

TXMLTag* TZvTopicItems::Item_GetFirstBrickVal(TXMLTag* AItem) {
  // Any position counts here, whereas Item_GetLastBrickVal accepts body paragraphs only. An item
  // that has nothing but panels thus has a first paragraph but no last one.
  const TXMLTags all = Item_GetBrickVals(AItem, ZvBrickPosAll);
  return all.isEmpty() ? nullptr : all.first();
}

TXMLTag* TZvTopicItems::Item_GetLastBrickVal(TXMLTag* AItem) {
  const TXMLTags all = Item_GetBrickVals(AItem, ZvBrickPosAll);
  for (auto it = all.crbegin(); it != all.crend(); ++it)
    if (Topic().BrickVal_GetPos(*it) == ZvBrickPosBody) return *it;
  return nullptr;
}

TXMLTag* TZvTopicItems::Item_AddBrickVal(TXMLTag* AItem) {
  if (!AItem) return nullptr;
  // The new element has no uid, text or date yet; callers go on with BrickVal_Init or CopyInto.
  return AItem->FindTag(QStringLiteral("brickvals"), true)->AddChild(QStringLiteral("brickval"));
}

TXMLTag* TZvTopicItems::Item_FromBrickVal(TXMLTag* ABrickVal) {
  if (!ABrickVal || !ABrickVal->Parent()) return nullptr;
  // Goes up two levels, from the paragraph over "brickvals" to the item. Element names are not
  // checked, so ABrickVal must be a real paragraph.
  return ABrickVal->Parent()->Parent();
}

bool TZvTopicItems::Item_UseCTT(TXMLTag* AItem) {
  if (!AItem) return false;
  // True as soon as one "subitem_def" exists. The path to the definitions is created when missing.
  return !AItem->FindTag(QStringLiteral("shopinfo.subitems_defs"), true)->FindTags(QStringLiteral("subitem_def")).isEmpty();
}

// --- brick values ---

TXMLTag* TZvTopicItems::BrickVal_Add(TXMLTag* AItem, int ABrickPos) {
  if (!Topic().XMLData() || !AItem) return nullptr;
  TXMLTag* bv = Item_AddBrickVal(AItem);
  // The position must be set first, because BrickVal_Init chooses between panel and paragraph
  // texts by it.
  Topic().BrickVal_SetPos(bv, ABrickPos);
  BrickVal_Init(bv, nullptr, false);
  return bv;
}

void TZvTopicItems::BrickVal_Init(TXMLTag* ABrickVal, TXMLTag* InitFromBrickVal, bool bFirst) {
  // Overwrites title, text and date, so call it before storing values of your own.
  if (!ABrickVal) return;
  TZvTopic& topic = Topic();
  const QString type = topic.GetType();
  topic.BrickVal_GetUId(ABrickVal);
  if (topic.BrickVal_GetPos(ABrickVal) == ZvBrickPosPanel) {
    ABrickVal->WriteString(QStringLiteral("title"), ZvTr("Panel title"));
    ABrickVal->WriteString(QStringLiteral("text"), QString::fromLatin1(kLoremShort));
  } else {
    ABrickVal->WriteString(QStringLiteral("title"), ZvTr("Paragraph title"));
    ABrickVal->WriteString(QStringLiteral("text"),
                           QString::fromLatin1(kLoremLong) +
                               QStringLiteral("<p style=\"text-align:right;\"><a href=\"#\" class=\"btn btn-danger\">") +
                               ZvTr("Link") + QStringLiteral("</a></p>"));
  }
  ABrickVal->WriteDateTime(QStringLiteral("date"), QDateTime::currentDateTime());

  const bool page = type == QLatin1String("page");
  const bool album = type == QLatin1String("album");
  const bool catalogue = type == QLatin1String("catalogue");
  // The last argument limits the switch to this paragraph; the other items of the album are left
  // alone.
  if (album) BrickVal_SetFieldUsed(ABrickVal, QStringLiteral("picture"), true, false);
  // Must follow the general texts above, since it replaces them for the first paragraph of a
  // product.
  if (catalogue && bFirst) {
    ABrickVal->WriteString(QStringLiteral("title"), topic.GetUsePrice() ? ZvTr("Product Title") : ZvTr("Item Title"));
    ABrickVal->WriteString(QStringLiteral("text"), QString::fromLatin1(kLoremLong));
  }
  if ((page || album || catalogue) && topic.ParentSite())
    topic.BrickVal_SetRibbonColor(ABrickVal, topic.ParentSite()->GetDefaultRibbonColor());

  // Only the title is taken over, and only for further paragraphs of a catalogue item; in the
  // other cases InitFromBrickVal has no effect.
  if (InitFromBrickVal && catalogue && !bFirst)
    ABrickVal->WriteString(QStringLiteral("title"), InitFromBrickVal->ReadString(QStringLiteral("title")));

  const TXMLTag* t = topic.XMLData();
  // Automatic marking needs all three: RSS switched on for the site, manual publishing in the
  // topic, and its option to add new items.
  if (t && topic.ParentSite() && topic.ParentSite()->GetUseRSS() &&
      t->ReadString(QStringLiteral("general.rss.publishmode"), QStringLiteral("none")) == QLatin1String("manual") &&
      t->ReadBool(QStringLiteral("general.rss.autoaddnewitems"), false)) {
    // In a catalogue only the first paragraph is marked, so the further paragraphs of a product do
    // not become entries of their own.
    if (page || album || (catalogue && bFirst)) ABrickVal->WriteBool(QStringLiteral("rss.publish"), true);
  }
}

bool TZvTopicItems::BrickVal_Exchange(TXMLTag* ABrickVal1, TXMLTag* ABrickVal2) {
  // Both paragraphs must have the same parent, so one cannot be swapped into another item this
  // way.
  if (!ABrickVal1 || !ABrickVal2 || !ABrickVal1->Parent() || ABrickVal1->Parent() != ABrickVal2->Parent()) return false;
  ABrickVal1->Parent()->ExchangeTags(ABrickVal1, ABrickVal2);
  return true;
}

bool TZvTopicItems::BrickVal_Delete(TXMLTag* ABrickVal) {
  if (!ABrickVal) return false;
  BrickVal_BeforeDelete(ABrickVal);
  delete ABrickVal;
  return true;
}

void TZvTopicItems::BrickVal_BeforeDelete(TXMLTag* /*ABrickVal*/) {}

TXMLTag* TZvTopicItems::BrickVal_Duplicate(TXMLTag* ABrickVal, const QString& APos, TZvTopic* ATopicDst) {
  if (!Topic().XMLData() || !ABrickVal || !ABrickVal->Parent()) return nullptr;
  TZvTopic* dst = ATopicDst ? ATopicDst : &Topic();
  if (!dst->XMLData()) return nullptr;
  // The index comes from the source's own siblings: a source at index 2 gives 3 for "insert". If
  // the target item in another topic has only two paragraphs, the copy is already at index 2 and
  // MoveChildTo leaves it last.
  const int p = APos == QLatin1String("top")      ? 0
                : APos == QLatin1String("insert") ? ABrickVal->Parent()->GetSiblingIndex(ABrickVal) + 1
                                                  : -1;
  TXMLTag* item = nullptr;
  if (dst == &Topic()) {
    // Within one topic the copy stays in the source's item; in another topic it goes to the first
    // item, and without one nothing is copied.
    item = Item_FromBrickVal(ABrickVal);
  } else {
    const TXMLTag* items = dst->XMLData()->FindTag(QStringLiteral("data.items"), true);
    if (items->Count() > 0) item = items->Child(0);
  }
  if (!item) return nullptr;
  TXMLTag* copy = CopyInto(dst->Item_AddBrickVal(item), ABrickVal);
  if (p >= 0) MoveChildTo(copy->Parent(), copy, p);
  // Uid and anchor name came along with the copied XML and are reset, so that two paragraphs do
  // not answer to the same one.
  copy->SetAttr(QStringLiteral("uid"), RandomAlphaNum(8));
  dst->BrickVal_SetAnchorName(copy, QString());
  // A poll is never copied live.
  if (BrickVal_GetFieldUsed(copy, QStringLiteral("poll"), false))
    BrickVal_SetFieldUsed(copy, QStringLiteral("poll"), false, false);
  // The copy keeps its mailing list only when the target topic does not report one in use already.
  if (BrickVal_GetFieldUsed(copy, QStringLiteral("mailinglist"), false) && !dst->GetISMailingListUsed().isEmpty())
    BrickVal_SetFieldUsed(copy, QStringLiteral("mailinglist"), false, false);
  copy->WriteDateTime(QStringLiteral("date"), QDateTime::currentDateTime());
  dst->SetModified(true);
  return copy;
}

TXMLTag* TZvTopicItems::BrickVal_GetPrevious(TXMLTag* ABrickVal) {
  if (!ABrickVal || !ABrickVal->Parent()) return nullptr;
  const int pos = Topic().BrickVal_GetPos(ABrickVal);
  const TXMLTags siblings = ABrickVal->Parent()->FindTags(QStringLiteral("brickval"));
  // Paragraphs at other positions are skipped: in the order body, panel, body, the one before the
  // last is the first. If the paragraph is not found, the loop starts at -2 and does not run.
  for (int i = int(siblings.indexOf(ABrickVal)) - 1; i >= 0; --i)
    if (Topic().BrickVal_GetPos(siblings.at(i)) == pos) return siblings.at(i);
  return nullptr;
}

TXMLTag* TZvTopicItems::BrickVal_GetNext(TXMLTag* ABrickVal) {
  if (!ABrickVal || !ABrickVal->Parent()) return nullptr;
  const int pos = Topic().BrickVal_GetPos(ABrickVal);
  const TXMLTags siblings = ABrickVal->Parent()->FindTags(QStringLiteral("brickval"));
  const int at = int(siblings.indexOf(ABrickVal));
  // Needed here, unlike in BrickVal_GetPrevious: with -1 the loop would start at 0 and return the
  // first match.
  if (at < 0) return nullptr;
  for (int i = at + 1; i < siblings.size(); ++i)
    if (Topic().BrickVal_GetPos(siblings.at(i)) == pos) return siblings.at(i);
  return nullptr;
}

QString TZvTopicItems::BrickVal_CanDelete(TXMLTag* ABrickVal) {
  // An empty result means the paragraph may be deleted; any other result is the message that says
  // why not. Panels are not restricted.
  if (!ABrickVal || Topic().BrickVal_GetPos(ABrickVal) == ZvBrickPosPanel) return QString();
  // Past this point the paragraph is the first at its position, so only the next one decides
  // whether it is also the last one left.
  if (BrickVal_GetPrevious(ABrickVal)) return QString();
  if (!BrickVal_GetNext(ABrickVal)) return ZvTr("The last paragraph can't be deleted");
  if (Topic().GetType() != QLatin1String("catalogue")) return QString();
  // Holding Ctrl and Shift lets the first paragraph of a product go.
  const Qt::KeyboardModifiers keys = AppServices().KeyboardModifiers();
  if ((keys & Qt::ControlModifier) && (keys & Qt::ShiftModifier)) return QString();
  QString message = ZvTr("The first paragraph of a catalog can not be moved or deleted.");
  const qsizetype at = message.indexOf(QLatin1String("can not"));
  // 7 is the length of "can not". A translated message without these words is returned unchanged.
  if (at >= 0) message.replace(at, 7, QStringLiteral("cannot"));
  return message;
}

QString TZvTopicItems::BrickVal_GetBookmarkName(TXMLTag* ABrickVal, int AId) {
  if (!ABrickVal) return QString();
  const QString title = ABrickVal->ReadString(QStringLiteral("title"));
  if (!title.isEmpty()) return title;
  const QString type = Topic().GetType();
  if (type == QLatin1String("page")) return ZvTr("Paragraph") + QLatin1Char(' ') + QString::number(AId);
  if (type == QLatin1String("album")) return ZvTr("Photo") + QLatin1Char(' ') + QString::number(AId);
  if (type == QLatin1String("catalogue")) {
    TXMLTag* item = Item_FromBrickVal(ABrickVal);
    // A product is named by its shop reference, not by AId as pages and albums are.
    return ZvTr("Product") + QLatin1Char(' ') + (item ? Topic().ShopItem_GetRef(item, -1, QString()) : QString());
  }
  return QString();
}

bool TZvTopicItems::BrickVal_GetFieldUsed(const TXMLTag* ABrickVal, const QString& AField, bool DefaultValue) {
  if (!ABrickVal) return DefaultValue;
  const TXMLTag* field = ABrickVal->FindTag(AField);
  if (!field) return DefaultValue;
  // DefaultValue applies only when the field is missing. An existing field without the "used"
  // attribute gives false, even if the default is true.
  return field->GetAttr(QStringLiteral("used")) == QLatin1String("yes");
}

void TZvTopicItems::BrickVal_SetFieldUsed(TXMLTag* ABrickVal, const QString& AField, bool value,
                                          bool bApplyToAllItems) {
  if (!ABrickVal) return;
  const QString used = value ? QStringLiteral("yes") : QStringLiteral("no");
  ABrickVal->FindTag(AField, true)->SetAttr(QStringLiteral("used"), used);
  // On a page the switch stays with the one paragraph, whatever bApplyToAllItems says.
  if (!bApplyToAllItems || Topic().GetType() == QLatin1String("page") || !ABrickVal->Parent()) return;
  // Albums and catalogues keep the paragraphs of their items alike.
  const int k = ABrickVal->Parent()->GetSiblingIndex(ABrickVal);
  for (TXMLTag* item : Item_GetAllItems()) {
    const TXMLTags bvs = Item_GetBrickVals(item, ZvBrickPosAll);
    // Paragraphs are matched by their index. With k = 1 and items of 3, 1 and 2 paragraphs, the
    // second item has no match and is skipped.
    if (k >= 0 && k < bvs.size() && bvs.at(k) != ABrickVal) bvs.at(k)->FindTag(AField, true)->SetAttr(QStringLiteral("used"), used);
  }
}

int TZvTopicItems::BrickVal_GetLayoutType(TXMLTag* ABrickVal) {
  if (Topic().GetType() != QLatin1String("page")) return 3;
  // A null paragraph counts as one without a picture and leaves with 0 here, before its text is
  // read below.
  if (!BrickVal_GetFieldUsed(ABrickVal, QStringLiteral("picture"), false)) return 0;
  // On a page, a picture without text gives 4, and one with text gives 2.
  return ABrickVal->ReadString(QStringLiteral("text")).isEmpty() ? 4 : 2;
}
