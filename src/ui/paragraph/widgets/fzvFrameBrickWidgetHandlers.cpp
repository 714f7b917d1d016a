// The presentation options of percentage bars, price plans and notes, the style sheets of a
// timeline and the button style of a link list: each change is written below the object's
// element and the object is generated again in the preview; a style sheet the page does not
// have yet is added to it first.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPlainTextEdit>

#include "fzvBrickValueLists.h"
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

// Shared by the three timeline lists, which differ only in their key. It ends with its own refresh
// instead of Written, because the style sheet has to be sent to the page between the write and the
// new generation of the object.
void TimelineStyleChange(TZvFrameBrick& p, QComboBox* box, const char* key) {
  if (!Writable(p, box)) return;
  const QString file = box->currentData().toString();
  // The first entry means no style whatever data it carries, and an entry without a file is
  // treated the same way: the key is removed rather than stored empty.
  if (box->currentIndex() == 0 || file.isEmpty()) {
    p.FBrickVal->DeleteTag(QString::fromLatin1(key));
    p.FTopic->SetModified(true);
  } else {
    p.FBrickVal->WriteString(QString::fromLatin1(key), file);
    p.FTopic->SetModified(true);
    // When no text can be loaded, only the style sheet step is skipped; the choice stays stored
    // and the object is still generated again.
    const QString css = LoadTextFileAuto(ScriptsDir() + QStringLiteral("css/") + file);
    if (!css.isEmpty()) p.RunJS(AddStyleScript(css));
  }
  p.RefreshParagObject();
}

} // namespace

// ---- percentage bars ----

void TZvFrameBrick::cbxPercentWidthSelect() { WriteEditText(*this, cbxPercentWidth, "percentbars.width"); }

void TZvFrameBrick::cbxPercentFontSizeChange() {
  if (!Writable(*this, cbxPercentFontSize)) return;
  // Indexed by the list's entry, so entry 1 writes "80%" and entry 3 "120%". The list must keep
  // this order and have no more than four entries; Writable has excluded -1.
  static const char* const kSizes[] = {"", "80%", "100%", "120%"};
  FBrickVal->WriteString(QStringLiteral("percentbars.fontsize"), QString::fromLatin1(kSizes[cbxPercentFontSize->currentIndex()]));
  Written(*this);
}

void TZvFrameBrick::cbxPercentAlignChange() {
  // The first entry removes the key, so a missing "percentbars.align" stands for it.
  WriteAlign(*this, cbxPercentAlign, "percentbars.align", {nullptr, "center", "right"});
}

// ---- price plans ----

void TZvFrameBrick::cbxPlanPriceWidthChange() { WriteText(*this, cbxPlanPriceWidth, "planprice.width"); }
void TZvFrameBrick::cbxPlanPriceFontSizeChange() { WriteText(*this, cbxPlanPriceFontSize, "planprice.fontsize"); }
void TZvFrameBrick::cbxPlanPriceAlignChange() {
  // The middle entry removes the key, so a missing "planprice.align" stands for centered plans.
  WriteAlign(*this, cbxPlanPriceAlign, "planprice.align", {"left", nullptr, "right"});
}

void TZvFrameBrick::cbxPlanPriceTemplateChange() {
  if (!Writable(*this, cbxPlanPriceTemplate)) return;
  // The entry's text is only a caption; the file name sits in its data and is needed both for the
  // template's properties and for its style sheet.
  const QString file = cbxPlanPriceTemplate->currentData().toString();
  const TZvPlanTemplate t = PlanTemplateFromFile(file);
  {
    // The template's own text colour and colour become the plans'.
    const bool was = FUpdating;
    // The flag marks the two control changes as not made by the user. The former value is restored
    // instead of false, so that an update already running is not ended early.
    FUpdating = true;
    chkPlanPriceDarkText->setChecked(t.DarkText);
    dvcPlanPriceColor->SetSelected(HexToColor(u'#' + t.Colour));
    FUpdating = was;
  }
  FBrickVal->WriteBool(QStringLiteral("planprice.darktext"), t.DarkText);
  // PlanTemplateFromFile gives the colour without "#", so it is added here for the stored value as
  // it is for the colour box.
  FBrickVal->WriteString(QStringLiteral("planprice.color"), u'#' + t.Colour);
  // Only the name is stored, so loading has to find the file again from it.
  FBrickVal->WriteString(QStringLiteral("planprice.template"), t.Name);
  FTopic->SetModified(true);
  const QString css = GetPlanPriceTemplateCss(file, QString());
  // Sent before the refresh, so the style sheet is requested before the object that uses it is
  // generated again.
  if (!css.isEmpty()) RunJS(AddStyleScript(css));
  RefreshParagObject();
}

void TZvFrameBrick::chkPlanPriceDarkTextClick() {
  if (!Writable(*this)) return;
  // Uses the same key the template handler fills: a tick set here replaces the template's text
  // colour until a template is chosen again, which overwrites it.
  FBrickVal->WriteBool(QStringLiteral("planprice.darktext"), chkPlanPriceDarkText->isChecked());
  Written(*this);
}

// ---- notes ----

void TZvFrameBrick::cbxPostItWidthChange() { WriteText(*this, cbxPostItWidth, "postit.width"); }
void TZvFrameBrick::cbxPostItFontSizeChange() { WriteText(*this, cbxPostItFontSize, "postit.fontsize"); }
void TZvFrameBrick::cbxPostItRotateChange() { WriteText(*this, cbxPostItRotate, "postit.rotate"); }

void TZvFrameBrick::cbxPostItPinColorChange() {
  if (!Writable(*this, cbxPostItPinColor)) return;
  // The colour is taken from the entry's data, not from the text shown.
  FBrickVal->WriteString(QStringLiteral("postit.pin.color"), cbxPostItPinColor->currentData().toString());
  Written(*this);
}

void TZvFrameBrick::mmoPostItMsgChange() {
  // A QPlainTextEdit reports a change also when code sets its text, so the Updating test in
  // Writable matters here as much as for the check boxes.
  if (!Writable(*this)) return;
  const QString text = mmoPostItMsg->toPlainText();
  // The text goes through the site when the topic has one; a topic without a site gets it directly
  // under the same key. An emptied note is written too, not removed.
  if (TZvSite* site = FTopic->ParentSite())
    site->WriteLocString(FBrickVal, QStringLiteral("postit.text"), text);
  else
    FBrickVal->WriteString(QStringLiteral("postit.text"), text);
  Written(*this);
}

// ---- timeline styles ----

void TZvFrameBrick::cbxTimeLineLinesChange() { TimelineStyleChange(*this, cbxTimeLineLines, "timeline.line"); }
void TZvFrameBrick::cbxTimeLinePanelsChange() { TimelineStyleChange(*this, cbxTimeLinePanels, "timeline.panel"); }
void TZvFrameBrick::cbxTimeLineInvertedChange() {
  TimelineStyleChange(*this, cbxTimeLineInverted, "timeline.inverted");
}

// ---- the link list's button ----

void TZvFrameBrick::cbxParaLinkListButtonTypeChange() {
  if (!Writable(*this, ValueLists().cbxParaLinkListButtonType)) return;
  // Per language, so that a second language keeps a style of its own.
  const QString value = GetListValue(ValueLists().cbxParaLinkListButtonType);
  // Without a site the value is written directly and there is one style for the key.
  if (TZvSite* site = FTopic->ParentSite())
    site->WriteLocString(FBrickVal, QStringLiteral("multilinks.button-type"), value);
  else
    FBrickVal->WriteString(QStringLiteral("multilinks.button-type"), value);
  Written(*this);
}
