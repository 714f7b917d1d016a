/*
 * Takes a request for a new brick value through to the page shown. NewBrickValIndex turns the
 * wizard's choice into an index, and PreviewInsertionPlan takes that index once the new value is
 * among its siblings, moves it there with MoveBrickValTo and lists the scripts in the order they
 * have to run. The move comes before the scripts are built, because they name neighbours by their
 * final places.
 */
#include "uzvParagraphInsertion.h"

#include "sDVXML.h"
#include "uzvItems.h"
#include "uzvTopic.h"

namespace {

int IndexOf(const TXMLTag* brickVal) {
  return brickVal && brickVal->Parent() ? int(brickVal->Parent()->Children().indexOf(const_cast<TXMLTag*>(brickVal))) : -1;
}

} // namespace

int AddWhatOf(TZvAddOrigin origin) {
  switch (origin) {
  case TZvAddOrigin::PanelButton:
  case TZvAddOrigin::OtherCommand: return ZvBrickPosPanel;
  case TZvAddOrigin::ParagraphButton:
  case TZvAddOrigin::NoSender:
  case TZvAddOrigin::RefillFirst: break;
  }
  return 0;
}

int NewBrickValIndex(TZvTopic& topic, TZvAddOrigin origin, TXMLTag* bound, TZvAddPosition choice) {
  if (!bound) return -1;
  const bool panel = topic.BrickVal_GetPos(bound) == ZvBrickPosPanel;
  // A choice made for the other kind is ignored: the panel button with a body paragraph bound
  // gives -1.
  const bool sameKind = (origin == TZvAddOrigin::PanelButton && panel) || (origin == TZvAddOrigin::ParagraphButton && !panel);
  if (!sameKind) return -1;
  switch (choice) {
  case TZvAddPosition::Beginning: return 0;
  case TZvAddPosition::AfterSelected: {
    const int at = IndexOf(bound);
    return at < 0 ? -1 : at + 1;
  }
  case TZvAddPosition::End: break;
  }
  return -1;
}

void MoveBrickValTo(TXMLTag* brickVal, int index) {
  TXMLTag* parent = brickVal ? brickVal->Parent() : nullptr;
  int at = IndexOf(brickVal);
  if (!parent || index < 0 || index >= parent->Count() || at < 0) return;
  // Swaps neighbours one step at a time, so the others keep their order: going from 3 to 1 passes
  // 2, then 1.
  for (; at > index; --at) parent->ExchangeTags(parent->Child(at - 1), brickVal);
  for (; at < index; ++at) parent->ExchangeTags(brickVal, parent->Child(at + 1));
}

TZvInsertionPlan PreviewInsertionPlan(TZvTopic& topic, TXMLTag* added, TXMLTag* bound, int index, bool portfolio,
                                      const QString& html, const QString& navBar) {
  TZvInsertionPlan plan;
  if (!added || !added->Parent()) return plan;
  const QString uid = topic.BrickVal_GetUId(added);
  const auto run = [&](const QString& script) { plan.Scripts << TZvEditorScript{ReloadOnFailureScript(script, uid), html}; };
  const TXMLTags& siblings = added->Parent()->Children();

  if (topic.BrickVal_GetPos(added) == ZvBrickPosPanel) {
    if (index < 0) {
      run(InsertPanelScript(-1, -1));
      return plan;
    }
    MoveBrickValTo(added, index);
    const int before = index > 0 ? topic.GetPanelIndex(siblings.value(index - 1)) : -1;
    run(InsertPanelScript(index, before));
    return plan;
  }

  // The new value is already counted: with four siblings, 0 to 2 need a move, while 3 is where it
  // stands.
  if (bound && index >= 0 && index < int(siblings.size()) - 1) {
    MoveBrickValTo(added, index);
    // At index 0 the new paragraph is itself first, so the former first, now at 1, serves as the
    // anchor.
    if (index > 0)
      run(InsertParagAfterScript(topic.BrickVal_GetUId(bound)));
    else
      run(InsertParagBeforeScript(topic.BrickVal_GetUId(siblings.value(1))));
    plan.Layout = true;
    return plan;
  }

  // The new paragraph stays last, or is the only one.
  if (!navBar.isEmpty()) plan.Scripts << TZvEditorScript{RemoveLowerNavBarScript(), {}};
  const int at = IndexOf(added);
  // An index of -1 never equals the position, so such a paragraph gets a row of its own even in a
  // portfolio.
  if (portfolio && at == index && at > 0) {
    run(InsertParagAfterScript(topic.BrickVal_GetUId(siblings.value(at - 1))));
    plan.Layout = true;
  } else {
    run(InsertParagRowScript(index == 0));
  }
  // The bar was taken out before the insertion; putting it back last keeps it below the new
  // paragraph.
  if (!navBar.isEmpty()) plan.Scripts << TZvEditorScript{AppendNavBarScript(), navBar};
  return plan;
}
