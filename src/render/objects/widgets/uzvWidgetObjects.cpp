/*
 * Enters the generator functions of seven widget objects under their object types, passing them on
 * without calling them; a further widget needs its own line here and a function that takes the
 * topic, the tag and objW.
 */
#include "uzvWidgetObjects.h"

#include "uzvChartObject.h"
#include "uzvCountdownObject.h"
#include "uzvLinkList.h"
#include "uzvParagraphObjects.h"
#include "uzvPercentBars.h"
#include "uzvPostItKeyFigures.h"
#include "uzvRatingsObject.h"

void RegisterWidgetObjectRenderers() {
  RegisterParagraphObject(TZvParaObject::Countdown, BrickVal_GenerateCountdown);
  RegisterParagraphObject(TZvParaObject::Chart, BrickVal_GenerateChart);
  RegisterParagraphObject(TZvParaObject::PostIt, BrickVal_GeneratePostIt);
  RegisterParagraphObject(TZvParaObject::KeyFigureBars, BrickVal_GenerateKeyFigure);
  RegisterParagraphObject(TZvParaObject::PercentBars, BrickVal_GeneratePercentage);
  RegisterParagraphObject(TZvParaObject::Ratings, BrickVal_GenerateRatings);
  RegisterParagraphObject(TZvParaObject::MultiLinks, BrickVal_GenerateMultiLinks);
}
