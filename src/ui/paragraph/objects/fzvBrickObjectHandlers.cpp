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

namespace {

void Refreshed(TZvFrameBrick& p) { p.Binding().Changed(TZvPreviewScope::Object); }

void WriteLoc(TZvFrameBrick& p, const QString& key, const QString& text) {
  if (TZvSite* site = p.Binding().Topic()->ParentSite())
    site->WriteLocString(p.Binding().BrickVal(), key, text);
  else
    p.Binding().BrickVal()->WriteString(key, text);
}

// A box's colour as "#rrggbb", or empty on Auto.
QString HtmlOrEmpty(const TDVColorBox* box) {
  return box->Selected() == kAutomaticColor ? QString() : box->SelectedHTML();
}
// A box's colour as a CSS hsl() or hsla() text, or empty on Auto.
QString HslOrEmpty(const TDVColorBox* box) {
  return box->Selected() == kAutomaticColor ? QString() : box->SelectedHSL();
}

void WriteAndRefresh(TZvFrameBrick& p, const char* key, const QString& value) {
  if (!zvwidgetoptions::Writable(p)) return;
  p.Binding().BrickVal()->WriteString(QString::fromLatin1(key), value);
  Refreshed(p);
}

} // namespace

// ---- note ----

void TZvBrickObjectSettings::edtPostItTitleChange() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  WriteLoc(FFrame, QStringLiteral("postit.title"), edtPostItTitle->text());
  Refreshed(FFrame);
}

void TZvBrickObjectSettings::edtPostItAuthorChange() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  WriteLoc(FFrame, QStringLiteral("postit.author"), edtPostItAuthor->text());
  Refreshed(FFrame);
}

void TZvBrickObjectSettings::dvcPostItColorChange() {
  WriteAndRefresh(FFrame, "postit.bkgcolor", FFrame.dvcPostItColor->SelectedHTML());
}

// ---- key figures ----

void TZvBrickObjectSettings::cbxKeyfigureDesignChange() {
  if (cbxKeyfigureDesign->currentIndex() < 0) return;
  WriteAndRefresh(FFrame, "keyfigurebars.design", KeyFigureDesignValue(cbxKeyfigureDesign->currentIndex()));
}

void TZvBrickObjectSettings::cbxKeyFigureFontSizeChange() {
  if (cbxKeyFigureFontSize->currentIndex() < 0) return;
  WriteAndRefresh(FFrame, "keyfigurebars.fontsize", cbxKeyFigureFontSize->currentText());
}

void TZvBrickObjectSettings::cbxKeyFigureWidthChange() {
  WriteAndRefresh(FFrame, "keyfigurebars.width", cbxKeyFigureWidth->currentText());
}

void TZvBrickObjectSettings::dvcKeyFigureColorChange() {
  WriteAndRefresh(FFrame, "keyfigurebars.color", FFrame.dvcKeyFigureColor->SelectedHTML());
}

void TZvBrickObjectSettings::dvlKeyFigureBkColorChange() {
  // Auto is kept as an empty value: the renderer then takes the theme's background.
  WriteAndRefresh(FFrame, "keyfigurebars.bkgcolor", HslOrEmpty(FFrame.dvlKeyFigureBkColor));
}

void TZvBrickObjectSettings::chkKeyFigureUppercaseClick() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  FBound.BrickVal()->WriteBool(QStringLiteral("keyfigurebars.uppercase"), chkKeyFigureUppercase->isChecked());
  Refreshed(FFrame);
}

// ---- percentage, plan and rating colours ----

void TZvBrickObjectSettings::dvcPercentColorChange() {
  WriteAndRefresh(FFrame, "percentbars.color", dvcPercentColor->SelectedHTML());
}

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

void TZvBrickObjectSettings::dvcRatingsColor1Change(QObject* Sender) {
  if (Sender == dvcRatingsColor2)
    WriteAndRefresh(FFrame, "ratings.color2", HtmlOrEmpty(dvcRatingsColor2));
  else
    WriteAndRefresh(FFrame, "ratings.color1", dvcRatingsColor1->SelectedHTML());
}

// ---- cards ----
