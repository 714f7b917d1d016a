// Putting an object into the bound paragraph: the object list and the add-object buttons,
// clearing the former object and the sample data of a new one; a kind that needs a service, an
// address or a picture before it can be used asks for it in its editor's choice.
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>

#include "fzvBrickDesignPage.h"
#include "fzvFrameBrick.h"
#include "sDVXML.h"
#include "uzvEditorScripts.h"
#include "uzvObjectEditorRegistry.h"
#include "uzvObjectSamples.h"
#include "uzvTopic.h"

void TZvFrameBrick::cbxParaObjChange() { ApplyParagObject(nullptr); }

void TZvFrameBrick::sbtAddParaObjectClick(int entry) {
  if (entry < 0 || entry >= cbxParaObj->count()) return;
  {
    const QSignalBlocker silent(cbxParaObj);
    cbxParaObj->setCurrentIndex(entry);
  }
  cbxParaObjChange();
}

void TZvFrameBrick::ParaObjUpdate(TXMLTag* ABrickVal) { ApplyParagObject(ABrickVal); }

void TZvFrameBrick::RevertParaObjChoice() { UpdateParaObjControls(); }

void TZvFrameBrick::UpdateParaObjControls() {
  if (FBound.Updating()) return;
  const auto updating = FBound.Update();
  cbxParaObj->setCurrentIndex(FLoadedObject ? ObjectListEntry(*FLoadedObject) : 0);
  DesignPage().ShowLayoutChoice(FLoadedObject.has_value());
}

void TZvFrameBrick::ClearParagObjects(TXMLTag* ABrickVal) {
  // Nothing while the panel loads; without a brick value, the bound one.
  TXMLTag* bv = ABrickVal ? ABrickVal : FBound.BrickVal();
  if (!FBound.Updating() && bv && FBound.Topic()) ClearBrickValObjects(*FBound.Topic(), bv);
}

void TZvFrameBrick::ApplyParagObject(TXMLTag* ABrickVal) {
  const int kind = cbxParaObj->currentIndex();
  if (FBound.Updating() || kind < 0 || !FBound.Topic()) return;
  TXMLTag* bv = ABrickVal ? ABrickVal : FBound.BrickVal();
  if (!bv) return;
  const TZvObjectEditorRow* row = ObjectEditorRowOfEntry(kind);

  // The kind's editor may have steps of its own: a service to set up first, one per topic, an
  // address or a picture asked for before the paragraph changes.
  TZvObjectEditor* editor = row ? Editor(row->Kind) : nullptr;
  const TZvObjectChoice choice = editor ? editor->Choose(bv) : TZvObjectChoice::Default;
  if (choice == TZvObjectChoice::Refused || choice == TZvObjectChoice::RefusedReload) {
    RevertParaObjChoice();
    if (choice == TZvObjectChoice::RefusedReload) Load();
    return;
  }
  if (choice == TZvObjectChoice::Shown) {
    FBound.Changed(TZvPreviewScope::Object);
    return;
  }
  if (choice == TZvObjectChoice::Default) {
    ClearParagObjects(bv);
    if (row && row->Layout >= 0) bv->WriteInteger(QStringLiteral("design.layout"), row->Layout);
    if (row) WriteObjectSample(*FBound.Topic(), bv, row->Kind);
    const QString element = row ? ParagraphObjectName(row->Kind) : QString();
    if (!element.isEmpty()) FBound.Topic()->BrickVal_SetFieldUsed(bv, element, true, false);
  }
  Load();
  {
    // Loading selects the entry of the object it finds; the kind chosen stays selected.
    const QSignalBlocker silent(cbxParaObj);
    cbxParaObj->setCurrentIndex(kind);
  }
  if (choice == TZvObjectChoice::Default) {
    const QString css = row && row->StyleSheet ? row->StyleSheet(bv) : QString();
    if (!css.isEmpty()) RunJS(AddStyleScript(css));
  }
  FBound.Changed(TZvPreviewScope::Object);
}
