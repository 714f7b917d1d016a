// What the item commands of albums and catalogues do to a topic, without a window: pictures
// added as items at a position, the question before an item is deleted, the message after a
// copy, and the new product of the add-product dialog.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class TXMLTag;
class TZvTopic;

// The progress of adding pictures: a step per picture, and the cancel button.
class IZvPictureItemsProgress {
public:
  virtual ~IZvPictureItemsProgress() = default;
  // Picture k (from 1) of count is being added; the bar moves on by one.
  virtual void Step(int k, int count) = 0;
  // True once the user pressed cancel; ClearCancel forgets it.
  virtual bool CancelPressed() = 0;
  virtual void ClearCancel() = 0;
};

// Adds one item per entry (picture files, or media uids with byMediaUID) to the topic: its
// first paragraph holds the picture and is titled with the entry's file name; an album's has
// no text. position -1 appends; 0 or more puts the new items there, in the order of the
// entries, counting every item of the topic. A missing file or an empty uid is skipped. When
// the user cancels, the question "Do you want to stop adding images?" decides; the items
// added so far stay. Returns the number of items added.
int AddPicturesAsItemsTo(TZvTopic& topic, const QStringList& entries, int position, bool byMediaUID,
                         IZvPictureItemsProgress* progress);

// The position of pictures added by a menu entry with this tag: 0 the beginning, -1 the end,
// 1 right after the context item (counting every item), the end without one.
int PicturesPosition(TZvTopic& topic, int tag, TXMLTag* contextItem);

// The question asked before the item is deleted, and whether answering yes deletes the
// whole topic (its last item). Albums and catalogues only.
struct TZvItemDeletion {
  QString Question;
  bool DeletesTopic = false;
};
TZvItemDeletion ItemDeletionQuestion(TZvTopic& topic, TXMLTag* item);

// The message after items were copied ("top", "insert" or "bottom"); empty for an album's
// picture copied into its own album. destCaption names the destination in the topic list.
QString ItemDuplicatedMessage(bool album, bool sameTopic, const QString& position, const QString& destCaption);

// The summary of a new product: the description up to its third sentence when it holds the
// sample's fourth one, else the whole description.
QString ProductSummary(const QString& description);

// A new item of the add-product dialog. Position is "top", "insert" or "bottom";
// AllowInsertAfter the index "insert" gives (-1: none, the end).
struct TZvNewProduct {
  QString Name;
  QString Description;
  QString Price;
  QString Picture;
  QString Position;
  int AllowInsertAfter = -1;
};
// Adds the item (tags of the name and description dropped; an unreadable price "0.00"; the
// sample picture when the picture file is missing) and marks the topic modified. None when
// the topic has no element.
TXMLTag* AddProductItem(TZvTopic& topic, const TZvNewProduct& product);
// The sample picture of a new product.
QString SampleProductPicture();
