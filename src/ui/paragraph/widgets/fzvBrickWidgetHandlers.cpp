// The presentation options of price plans: each change is written below the object's
// element and the object is generated again in the preview; a style sheet the page does not
// have yet is added to it first.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPlainTextEdit>

#include "fzvBrickValueLists.h"
#include "fzvBrickWidgetOptions.h"
#include "fzvFrameBrick.h"
#include "sDVColorBox.h"
#include "sDVHTMLUtils.h"
#include "sDVFiles.h"
#include "sDVXML.h"
#include "uzvEditorScripts.h"
#include "uzvFolders.h"
#include "uzvListValues.h"
#include "uzvPlanPriceObject.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvWidgetOptionWrites.h"
#include "uzvWidgetOptionRules.h"

using namespace zvwidgetoptions;

namespace {

} // namespace

// ---- price plans ----

void TZvBrickWidgetOptions::cbxPlanPriceWidthChange() { WriteText(FFrame, cbxPlanPriceWidth, "planprice.width"); }
void TZvBrickWidgetOptions::cbxPlanPriceFontSizeChange() {
  WriteText(FFrame, cbxPlanPriceFontSize, "planprice.fontsize");
}
void TZvBrickWidgetOptions::cbxPlanPriceAlignChange() {
  WriteAlign(FFrame, cbxPlanPriceAlign, "planprice.align", {"left", nullptr, "right"});
}

void TZvBrickWidgetOptions::cbxPlanPriceTemplateChange() {
  if (!Writable(FFrame, FFrame.cbxPlanPriceTemplate)) return;
  const QString file = FFrame.cbxPlanPriceTemplate->currentData().toString();
  const TZvPlanTemplate t = PlanTemplateFromFile(file);
  {
    // The template's own text colour and colour become the plans'.
    const auto updating = FBound.Update();
    chkPlanPriceDarkText->setChecked(t.DarkText);
    FFrame.dvcPlanPriceColor->SetSelected(HexToColor(u'#' + t.Colour));
  }
  FBound.BrickVal()->WriteBool(QStringLiteral("planprice.darktext"), t.DarkText);
  FBound.BrickVal()->WriteString(QStringLiteral("planprice.color"), u'#' + t.Colour);
  FBound.BrickVal()->WriteString(QStringLiteral("planprice.template"), t.Name);
  FBound.Changed(TZvPreviewScope::None);
  const QString css = GetPlanPriceTemplateCss(file, QString());
  if (!css.isEmpty()) FFrame.RunJS(AddStyleScript(css));
  FFrame.RefreshParagObject();
}

void TZvBrickWidgetOptions::chkPlanPriceDarkTextClick() {
  if (!Writable(FFrame)) return;
  FBound.BrickVal()->WriteBool(QStringLiteral("planprice.darktext"), chkPlanPriceDarkText->isChecked());
  Written(FFrame);
}
