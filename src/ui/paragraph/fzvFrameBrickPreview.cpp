// The panel's live preview: scripts run on the bound paragraph in the page shown, the grid
// rows of the page body, the width and offset bars, the folding title, the replacement of
// the paragraph or of its object, and the delayed object refresh.
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSlider>

#include "fzvFrameBrick.h"
#include "sDVXML.h"
#include "uzvDesignMarkup.h"
#include "uzvEditorScripts.h"
#include "uzvObjectEditorRegistry.h"
#include "uzvParagraph.h"
#include "uzvParagraphPanelRules.h"
#include "uzvPreviewBridge.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvTopic.h"

namespace {

// RestartObjectUpdateTimer begins this wait anew each time, so a run of quick changes ends in one
// refresh, half a second after the last of them.
constexpr int kObjectUpdateDelayMs = 500;

// Null when the topic, its site or a theme of the expected class is absent; RunJS then does
// nothing.
IZvPreviewView* PreviewOf(TZvTopic* topic) {
  TZvSite* site = topic ? topic->ParentSite() : nullptr;
  auto* theme = site ? dynamic_cast<TZvTheme*>(site->NewTheme()) : nullptr;
  return theme ? theme->View() : nullptr;
}

} // namespace

// The selector is made from the bound paragraph's reference, so the script acts on that paragraph.
// With no paragraph bound the reference is empty, but the script still runs.
void TZvFrameBrick::RunJS(const QString& script, const QString& value) {
  if (!FBound.Topic() || !FBound.Topic()->ParentSite()) return;
  IZvPreviewView* view = PreviewOf(FBound.Topic());
  if (!view) return;
  const QString ref = FBound.BrickVal() ? BrickRef(*FBound.Topic()->ParentSite(), FBound.BrickVal()) : QString();
  view->RunJS(EditorFillScript(script, EditorParaSelector(ref), value));
}

void TZvFrameBrick::UpdateParaLayout() {
  if (!FBound.Topic()) return;
  QList<TZvParaGridCell> cells;
  if (ParaGridCells(*FBound.Topic(), FBound.Item(), cells)) RunJS(ParaLayoutScript(cells));
}

// A width outside 1 to 12 is ignored, not clamped. One inside it can still be cut by the bar's own
// maximum: with offset 4 that is 8, so 10 becomes 8.
void TZvFrameBrick::SetParagWidth(int AWidth) {
  if (AWidth >= 1 && AWidth <= 12) tbWidth->setValue(AWidth);
}

int TZvFrameBrick::ParagWidth() const { return tbWidth->value(); }

void TZvFrameBrick::LoadGridPlace(bool placeable) {
  if (TXMLTag* bv = FBound.BrickVal()) {
    const auto updating = FBound.Update();
    const int offset = bv->ReadInteger(QStringLiteral("design.offset"), 0);
    tbOffset->setValue(offset);
    // The maximum must be set before the value: a limit left at 6 by the last paragraph would cut
    // a stored width of 12 to 6.
    tbWidth->setMaximum(12 - offset);
    tbWidth->setValue(bv->ReadInteger(QStringLiteral("design.width"), 12));
  }
  tbWidth->setEnabled(placeable);
  tbOffset->setEnabled(placeable);
}

// A missing width counts as 12, so moving the bar to 12 there writes nothing.
void TZvFrameBrick::tbWidthChange() {
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Topic()) return;
  if (tbWidth->value() == FBound.BrickVal()->ReadInteger(QStringLiteral("design.width"), 12)) return;
  FBound.BrickVal()->WriteInteger(QStringLiteral("design.width"), tbWidth->value());
  FBound.Changed(TZvPreviewScope::None);
  UpdateParaLayout();
}

void TZvFrameBrick::tbOffsetChange() {
  // Also while loading: the width bar never goes past the columns left of the offset (its own
  // change event stores a width that drops).
  tbWidth->setMaximum(12 - tbOffset->value());
  // Lowering the maximum above may already have run tbWidthChange. Offset 0 to 5 with width 12
  // gives maximum 7: width 7 is stored first, then offset 5. Moving the offset back to 0 raises
  // the limit but leaves the width at 7.
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Topic()) return;
  if (tbOffset->value() == FBound.BrickVal()->ReadInteger(QStringLiteral("design.offset"), 0)) return;
  FBound.BrickVal()->WriteInteger(QStringLiteral("design.offset"), tbOffset->value());
  FBound.Changed(TZvPreviewScope::None);
  UpdateParaLayout();
}

void TZvFrameBrick::ApplyToggleOnParag(TXMLTag* ABrickVal) {
  if (!FBound.Topic() || !ABrickVal || !FBound.Topic()->BrickVal_IsToggleTitle(ABrickVal)) return;
  TZvSite* site = FBound.Topic()->ParentSite();
  const auto* theme = site ? dynamic_cast<const TZvTheme*>(site->NewTheme()) : nullptr;
  RunJS(
      ToggleOnParagScript(theme ? theme->GetAccordeonIcon() : QString(), FBound.Topic()->GetAccordeonUnfoldOnlyOne()));
}

void TZvFrameBrick::ReplaceParagInPreview(bool bLive, bool bLayout) {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  {
    // Keeps the flag set if an outer call has set it already; a nested call with bLive false must
    // not clear it while the markup is generated.
    TZvEditorFlagGuard live(&TZvEditorFlags::ParagraphRefreshActive, bLive || EditorFlags().ParagraphRefreshActive);
    RunJS(ReplaceParagScript(), GenerateBrick(*FBound.Topic(), FBound.BrickVal(), false));
  }
  if (!bLayout) return;
  // The new markup replaces the element in the page, so its grid place and folding have to be
  // applied again, after the replacement.
  UpdateParaLayout();
  ApplyToggleOnParag(FBound.BrickVal());
}

void TZvFrameBrick::SetParagObject(std::optional<TZvParaObject> kind, TXMLTag* ABrickVal) {
  const int entry = kind ? ObjectListEntry(*kind) : 0;
  // Entry 0 stands for no object. A kind without an entry of its own leaves the paragraph as it
  // is, instead of removing its object.
  if (kind && entry == 0) return;
  {
    // Signals are blocked because ApplyParagObject is called directly below; the box's change
    // signal must not start the same work.
    const QSignalBlocker silent(cbxParaObj);
    cbxParaObj->setCurrentIndex(entry);
  }
  ApplyParagObject(ABrickVal);
}

std::optional<TZvParaObject> TZvFrameBrick::ChosenObject() const {
  const TZvObjectEditorRow* row = ObjectEditorRowOfEntry(cbxParaObj->currentIndex());
  return row ? std::optional<TZvParaObject>(row->Kind) : std::nullopt;
}

void TZvFrameBrick::RefreshParagObject() {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  for (const TZvEditorScript& s : ObjectRefreshScripts(*FBound.Topic(), FBound.BrickVal(), ChosenObject()))
    RunJS(s.Script, s.Value);
}

void TZvFrameBrick::RestartObjectUpdateTimer() {
  timerObjectUpdate->stop();
  // Remembers which paragraph asked, so that the timer can tell whether the panel has moved on to
  // another one.
  FObjectUpdateBrickVal = FBound.BrickVal();
  timerObjectUpdate->start(kObjectUpdateDelayMs);
}

// The timer keeps running but finds no match. Without this, a later tag at the same address could
// pass for the one forgotten.
void TZvFrameBrick::ForgetObjectRefresh(const TXMLTag* ABrickVal) {
  if (FObjectUpdateBrickVal == ABrickVal) FObjectUpdateBrickVal = nullptr;
}

void TZvFrameBrick::timerObjectUpdateTimer() {
  timerObjectUpdate->stop();
  // The panel was unbound or bound to another paragraph meanwhile: nothing to refresh.
  if (!FBound.BrickVal() || FBound.BrickVal() != FObjectUpdateBrickVal) return;
  RefreshParagObject();
}
