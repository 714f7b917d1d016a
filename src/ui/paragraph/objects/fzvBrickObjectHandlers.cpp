// The change handlers of the object settings: each writes its key below the bound paragraph
// at once, marks the topic modified and brings the preview up to date: the object is
// generated again at once, or 500 ms after the last of a burst of changes (map zoom and
// type), or the page is handed a style sheet first (plan colour).
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

#include "fzvBrickMediaOptions.h"
#include "fzvBrickObjectSettings.h"
#include "fzvDialogSME.h"
#include "fzvFrameBrick.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvEditorScripts.h"
#include "uzvMapObject.h"
#include "uzvMediaLib.h"
#include "uzvObjectSettingsRules.h"
#include "uzvPlanPriceObject.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvSiteServices.h"
#include "uzvTopic.h"
#include "uzvWidgetOptionWrites.h"

// ---- plan colours ----

void TZvBrickObjectSettings::dvcPlanPriceColorChange() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  const QString colour = FFrame.dvcPlanPriceColor->SelectedHTML();
  FBound.BrickVal()->WriteString(QStringLiteral("planprice.color"), colour);
  FBound.Changed(TZvPreviewScope::None);
  // The page learns the classes of the template in the new colour before the plans use them.
  if (FFrame.cbxPlanPriceTemplate->currentIndex() >= 0) {
    const QString css = GetPlanPriceTemplateCss(FFrame.cbxPlanPriceTemplate->currentData().toString(), colour);
    if (!css.isEmpty()) FFrame.RunJS(AddStyleScript(css));
  }
  FFrame.RefreshParagObject();
}

// ---- cards ----
