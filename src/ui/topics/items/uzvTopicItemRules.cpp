/*
 * Changes the items of albums and catalogues and composes the texts shown around those changes.
 * Both ways of adding first let Item_Add create the item and then fill its first paragraph; when a
 * place other than the end is wanted, PlaceNewItems moves the older items behind the new ones. A
 * position of -1 stands for the end throughout. The functions that add items mark the topic
 * modified, while those that return a question or a message change nothing, so the caller can ask
 * first and act on the answer.
 */
#include "uzvTopicItemRules.h"

#include <QtCore/QFileInfo>

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvTopic.h"

namespace {

const char* const kDownloadWarning =
    ZvTrNoop("this item is a file to download, deleting it means that your customers will no longer be able to download it "
             "from your website thereafter.");

// Translates first and fills in the value afterwards, so the lookup sees the text with its %s and
// a translation may put it anywhere.
QString WithArg(const char* text, const QString& value) { return ZvTr(text).replace(QLatin1String("%s"), value); }

// Puts the items from first on (the last ones of the topic) at position, keeping their order:
// the items standing there and after move behind them.
void PlaceNewItems(TXMLTag* items, int first, int position) {
  if (!items || position < 0 || position >= first) return;
  // With children A B C N1 N2, first 3 and position 1, this takes B and C. Setting their parent
  // again puts them last, which gives A N1 N2 B C. The loop runs over a copy, so the moves do not
  // disturb it.
  const TXMLTags before = items->Children().mid(position, first - position);
  for (TXMLTag* item : before) item->SetParent(items);
}

} // namespace

int AddPicturesAsItemsTo(TZvTopic& topic, const QStringList& entries, int position, bool byMediaUID,
                         IZvPictureItemsProgress* progress) {
  AppServices().Log(QStringLiteral("Topic, insert pictures (album) : ") + topic.GetTopicTitle());
  const bool album = topic.GetType() == QLatin1String("album");
  const int count = int(entries.size());
  const int before = int(topic.Item_GetAllItems().size());
  int added = 0;
  for (int k = 1; k <= count; ++k) {
    if (progress) progress->Step(k, count);
    const QString& entry = entries.at(k - 1);
    const bool usable = byMediaUID ? !entry.isEmpty() : QFileInfo(entry).isFile();
    if (usable) {
      TXMLTag* item = topic.Item_Add(false, QStringLiteral("default"), QStringLiteral("default"), QStringLiteral("100.00"));
      TXMLTag* bv = item ? topic.Item_GetFirstBrickVal(item) : nullptr;
      if (bv) {
        if (byMediaUID)
          topic.BrickVal_AddPicMUID(bv, entry);
        else
          topic.BrickVal_AddPic(bv, entry);
        bv->FindTag(QStringLiteral("picture"), true)->SetAttr(QStringLiteral("used"), QStringLiteral("yes"));
        bv->WriteString(QStringLiteral("title"), QFileInfo(entry).fileName());
        if (album) bv->DeleteTag(QStringLiteral("text"));
        ++added;
      }
    }
    // Checked after the picture has been handled, so the one in hand stays. Any answer but Yes
    // goes on, and ClearCancel keeps the question from returning at the next picture. Yes leaves
    // only the loop, so the items added are still placed below.
    if (progress && progress->CancelPressed()) {
      const int answer = AppServices().MessageBox(ZvTr("Do you want to stop adding images?"), TZvMsgKind::Information,
                                                  mbYes | mbNo | mbCancel, mbNo);
      if (answer == mbYes) break;
      progress->ClearCancel();
    }
  }
  // The new items stand at the end; they move to the position in one pass.
  if (added > 0 && position >= 0) {
    // The list is read again to include the new items. With 5 before and 2 added, 7 - 2 = 5 is the
    // index of the first new one.
    const TXMLTags all = topic.Item_GetAllItems();
    TXMLTag* items = all.isEmpty() ? nullptr : all.first()->Parent();
    PlaceNewItems(items, int(all.size()) - added, position);
  }
  // Comparing the counts catches an item created without a paragraph: added leaves it out, yet the
  // topic has changed.
  if (added > 0 || before != int(topic.Item_GetAllItems().size())) topic.SetModified(true);
  return added;
}

int PicturesPosition(TZvTopic& topic, int tag, TXMLTag* contextItem) {
  if (tag != 1) return tag < 0 ? -1 : tag;
  if (!contextItem) return -1;
  const int at = int(topic.Item_GetAllItems().indexOf(contextItem));
  return at < 0 ? -1 : at + 1;
}

TZvItemDeletion ItemDeletionQuestion(TZvTopic& topic, TXMLTag* item) {
  TZvItemDeletion d;
  const bool album = topic.GetType() == QLatin1String("album");
  if (topic.Item_GetAllItems().size() >= 2) {
    TXMLTag* bv = topic.Item_GetFirstBrickVal(item);
    const QString title = bv ? HtmlToText(bv->ReadString(QStringLiteral("title"))) : QString();
    const QString quoted = title.isEmpty() ? QString() : u'"' + title + QStringLiteral("\" ");
    if (album) {
      d.Question = WithArg(ZvTrNoop("Delete the picture %s of your album?"), quoted);
    } else {
      if (topic.Item_IsDownloadProductFile(item))
        d.Question = ZvTr("Important:") + u' ' + ZvTr(kDownloadWarning) + QStringLiteral("\n\n");
      d.Question += WithArg(ZvTrNoop("Delete the item %s of your catalog?"), quoted);
    }
    return d;
  }
  d.DeletesTopic = true;
  const QString name = topic.GetTopicName();
  if (album) {
    d.Question = ZvTr("Deleting the last photo of your album will also delete the topic.") + QStringLiteral("\n\n") +
                 WithArg(ZvTrNoop("Delete your album \"%s\"?"), name);
  } else {
    d.Question = ZvTr("Deleting the last item of your catalog will also delete the topic.");
    // Asks about the files of the whole topic, not just the item's, since the whole topic goes.
    if (topic.GetProductDownloadFilesCount() > 0)
      d.Question += u'\n' + ZvTr("Furthermore,") + u' ' + ZvTr(kDownloadWarning);
    d.Question += QStringLiteral("\n\n") + WithArg(ZvTrNoop("Delete your catalog \"%s\"?"), name);
  }
  return d;
}

QString ItemDuplicatedMessage(bool album, bool sameTopic, const QString& position, const QString& destCaption) {
  const bool top = position == QLatin1String("top");
  if (sameTopic) {
    if (album) return QString();
    if (top) return ZvTr("The item has been duplicated to the beginning of this catalog");
    if (position == QLatin1String("insert")) return ZvTr("The item has been duplicated after the original one on this catalog");
    return ZvTr("The item has been duplicated to the end of this catalog");
  }
  if (album) return ZvTr("Export successfully completed.");
  // In another topic there is no original to stand after, so "insert" is reported like the end.
  return top ? WithArg(ZvTrNoop("The item has been duplicated to the beginning of catalog \"%s\""), destCaption)
             : WithArg(ZvTrNoop("The item has been duplicated to the end of catalog \"%s\""), destCaption);
}

QString ProductSummary(const QString& description) {
  const qsizetype at = description.indexOf(QLatin1String(". Cras dignissim fringilla consequat."));
  // The extra character keeps the full stop: with the match at 40, the first 41 characters remain.
  return at > 0 ? description.left(at + 1) : description;
}

QString SampleProductPicture() { return ImagesDir() + QStringLiteral("item1.png"); }

TXMLTag* AddProductItem(TZvTopic& topic, const TZvNewProduct& product) {
  QString description = StripHtmlTags(product.Description, false);
  // Reduces line ends to \n before widening them. Replacing \n directly would turn an existing
  // \r\n into \r\r\n.
  description.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
  const QString name = StripHtmlTags(product.Name, false).trimmed();
  QString text = description;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
  TXMLTag* item = topic.Item_Add(false, name, text, FormatDecimalText(product.Price.trimmed(), 2));
  if (!item) return nullptr;
  if (TXMLTag* bv = topic.Item_GetFirstBrickVal(item)) {
    bv->WriteString(QStringLiteral("picture.onclick"), QStringLiteral("zoom"));
    bv->WriteInteger(QStringLiteral("picture.width"), 320);
    topic.BrickVal_SetPic(bv, 0, QFileInfo(product.Picture).isFile() ? product.Picture : SampleProductPicture());
  }
  item->WriteString(QStringLiteral("shopinfo.summary"), ProductSummary(description));
  int k = -1;
  if (product.Position == QLatin1String("top")) k = 0;
  else if (product.Position == QLatin1String("insert") && product.AllowInsertAfter >= 0) k = product.AllowInsertAfter;
  TXMLTag* items = item->Parent();
  const int last = items->Count() - 1;
  // Moves only when the new item really is the last child and belongs further up. With children A
  // B C N, last is 3; for k = 1, B and C go behind N, giving A N B C.
  if (k >= 0 && k < last && items->Child(last) == item) PlaceNewItems(items, last, k);
  topic.SetModified(true);
  return item;
}
