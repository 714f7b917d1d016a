/*
 * Finds the item and position that go with a brick value, and ends a change by marking the topic
 * before the preview is asked to refresh.
 */
#include "uzvBoundParagraph.h"

#include "sDVXML.h"
#include "uzvTopic.h"

void TZvBoundParagraph::Bind(TXMLTag* brickVal) {
  FBrickVal = brickVal;
  FItem = nullptr;
  FIndex = 0;
  if (!brickVal || !FTopic) return;
  FItem = FTopic->Item_FromBrickVal(brickVal);
  TXMLTag* brickvals = FItem ? FItem->FindTag(QStringLiteral("brickvals"), true) : nullptr;
  if (brickvals)
    for (TXMLTag* bv : brickvals->FindTags(QStringLiteral("brickval"))) {
      // Counts the brick values ahead of the bound one: the third gets 2.
      if (bv == brickVal) break;
      ++FIndex;
    }
}

void TZvBoundParagraph::Changed(TZvPreviewScope scope) {
  if (FTopic) FTopic->SetModified(true);
  RefreshPreview(scope);
}

void TZvBoundParagraph::RefreshPreview(TZvPreviewScope scope) { Q_EMIT RefreshRequested(scope); }
