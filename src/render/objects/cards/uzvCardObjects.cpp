/*
 * Ties three object types to the functions that render them, so that the paragraph dispatch can
 * find each by type.
 */
#include "uzvCardObjects.h"

#include "uzvCardObject.h"
#include "uzvParagraphObjects.h"
#include "uzvPlanPriceObject.h"
#include "uzvTimelineObject.h"

void RegisterCardObjectRenderers() {
  RegisterParagraphObject(TZvParaObject::VCard, BrickVal_GenerateVCard);
  RegisterParagraphObject(TZvParaObject::Timeline, BrickVal_GenerateTimeline);
  RegisterParagraphObject(TZvParaObject::PlanPrice, BrickVal_GeneratePlanPrice);
}
