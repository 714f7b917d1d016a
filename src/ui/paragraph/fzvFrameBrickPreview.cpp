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
#include "uzvParagraph.h"
#include "uzvParagraphPanelRules.h"
#include "uzvPreviewBridge.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvTopic.h"

namespace {

constexpr int kObjectUpdateDelayMs = 500;

IZvPreviewView* PreviewOf(TZvTopic* topic) {
  TZvSite* site = topic ? topic->ParentSite() : nullptr;
  auto* theme = site ? dynamic_cast<TZvTheme*>(site->NewTheme()) : nullptr;
  return theme ? theme->View() : nullptr;
}

} // namespace

void TZvFrameBrick::RunJS(const QString& script, const QString& value) {
  if (!FTopic || !FTopic->ParentSite()) return;
  IZvPreviewView* view = PreviewOf(FTopic);
  if (!view) return;
  const QString ref = FBrickVal ? BrickRef(*FTopic->ParentSite(), FBrickVal) : QString();
  view->RunJS(EditorFillScript(script, EditorParaSelector(ref), value));
}

void TZvFrameBrick::UpdateParaLayout() {
  if (!FTopic) return;
  QList<TZvParaGridCell> cells;
  if (ParaGridCells(*FTopic, FItem, cells)) RunJS(ParaLayoutScript(cells));
}

void TZvFrameBrick::SetParagWidth(int AWidth) {
  if (AWidth >= 1 && AWidth <= 12) tbWidth->setValue(AWidth);
}

void TZvFrameBrick::tbWidthChange() {
  if (FUpdating || !FBrickVal || !FTopic) return;
  if (tbWidth->value() == FBrickVal->ReadInteger(QStringLiteral("design.width"), 12)) return;
  FBrickVal->WriteInteger(QStringLiteral("design.width"), tbWidth->value());
  FTopic->SetModified(true);
  UpdateParaLayout();
}

void TZvFrameBrick::tbOffsetChange() {
  // Also while loading: the width bar never goes past the columns left of the offset (its own
  // change event stores a width that drops).
  tbWidth->setMaximum(12 - tbOffset->value());
  if (FUpdating || !FBrickVal || !FTopic) return;
  if (tbOffset->value() == FBrickVal->ReadInteger(QStringLiteral("design.offset"), 0)) return;
  FBrickVal->WriteInteger(QStringLiteral("design.offset"), tbOffset->value());
  FTopic->SetModified(true);
  UpdateParaLayout();
}

void TZvFrameBrick::ApplyToggleOnParag(TXMLTag* ABrickVal) {
  if (!FTopic || !ABrickVal || !FTopic->BrickVal_IsToggleTitle(ABrickVal)) return;
  TZvSite* site = FTopic->ParentSite();
  const auto* theme = site ? dynamic_cast<const TZvTheme*>(site->NewTheme()) : nullptr;
  RunJS(ToggleOnParagScript(theme ? theme->GetAccordeonIcon() : QString(), FTopic->GetAccordeonUnfoldOnlyOne()));
}

void TZvFrameBrick::ReplaceParagInPreview(bool bLive, bool bLayout) {
  if (!FTopic || !FBrickVal) return;
  {
    TZvEditorFlagGuard live(&TZvEditorFlags::ParagraphRefreshActive, bLive || EditorFlags().ParagraphRefreshActive);
    RunJS(ReplaceParagScript(), GenerateBrick(*FTopic, FBrickVal, true, false, false));
  }
  if (!bLayout) return;
  UpdateParaLayout();
  ApplyToggleOnParag(FBrickVal);
}

void TZvFrameBrick::SetParagObject(int AObjectIndex, TXMLTag* ABrickVal) {
  if (AObjectIndex < 0 || AObjectIndex >= cbxParaObj->count()) return;
  {
    const QSignalBlocker silent(cbxParaObj);
    cbxParaObj->setCurrentIndex(AObjectIndex);
  }
  ApplyParagObject(ABrickVal);
}

void TZvFrameBrick::RefreshParagObject() {
  if (!FTopic || !FBrickVal) return;
  for (const TZvEditorScript& s : ObjectRefreshScripts(*FTopic, FBrickVal, cbxParaObj->currentIndex()))
    RunJS(s.Script, s.Value);
}

void TZvFrameBrick::RestartObjectUpdateTimer() {
  timerObjectUpdate->stop();
  FObjectUpdateBrickVal = FBrickVal;
  timerObjectUpdate->start(kObjectUpdateDelayMs);
}

void TZvFrameBrick::timerObjectUpdateTimer() {
  timerObjectUpdate->stop();
  // The panel was unbound or bound to another paragraph meanwhile: nothing to refresh.
  if (!FBrickVal || FBrickVal != FObjectUpdateBrickVal) return;
  RefreshParagObject();
}
