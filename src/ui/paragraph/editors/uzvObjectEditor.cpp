/*
 * Shared steps under the object editors: guarding writes, announcing them and building controls. A
 * change first asks Writable, then writes its values, then ends in Write. Controls bound through
 * Options reach the same Write by the callback given to FOptions here.
 */
#include "uzvObjectEditor.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "sDVGettext.h"
#include "uzvEditorDialogs.h"
#include "uzvNamedWidget.h"

bool IZvObjectDialogs::RunService(QWidget* parent, TZvTopic* topic, const QString& request) {
  return TZvEditorDialogs::Run(EditorDialogs().Settings, parent, topic, request);
}

TZvObjectEditor::TZvObjectEditor(const TZvObjectEditorContext& context)
    : FBinding(context.Binding),
      FDialogs(context.Dialogs),
      FLists(context.Lists),
      FDialogParent(context.DialogParent),
      FOptions(context.Binding, [this](TZvPreviewScope scope) { Write(scope); }) {}

TZvObjectEditor::~TZvObjectEditor() = default;

TZvObjectChoice TZvObjectEditor::Choose(TXMLTag*) { return TZvObjectChoice::Default; }

// Test this before touching BrickVal or Topic: either may be null, and signals also fire while
// controls are being loaded.
bool TZvObjectEditor::Writable(const QComboBox* box) const {
  return !FBinding.Updating() && FBinding.BrickVal() && FBinding.Topic() && (!box || box->currentIndex() >= 0);
}

// The binding hears of the change before Written goes out, so receivers find it already marked.
void TZvObjectEditor::Write(TZvPreviewScope scope) {
  FBinding.Changed(scope);
  Q_EMIT Written(scope);
}

// The body needs either no layout or a vertical one, since Qt does not put a second layout on a
// widget.
QVBoxLayout* TZvObjectEditor::Column(QWidget* body) {
  if (auto* c = qobject_cast<QVBoxLayout*>(body->layout())) return c;
  auto* c = new QVBoxLayout(body);
  c->setContentsMargins(8, 0, 4, 4);
  return c;
}

QFormLayout* TZvObjectEditor::FormBelow(QWidget* body) {
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  form->setRowWrapPolicy(QFormLayout::DontWrapRows);
  Column(body)->addLayout(form);
  return form;
}

QComboBox* TZvObjectEditor::Combo(QWidget* parent, const char* name, const QStringList& texts) {
  auto* box = Named(new QComboBox(parent), name);
  box->addItems(texts);
  return box;
}

QCheckBox* TZvObjectEditor::Check(QWidget* parent, const char* name, const char* caption) {
  return Named(new QCheckBox(ZvTr(caption), parent), name);
}

void TZvObjectEditor::AddRow(QFormLayout* form, const char* caption, QWidget* control) {
  auto* label = new QLabel(ZvTr(caption), control->parentWidget());
  label->setBuddy(control);
  form->addRow(label, control);
}

// findText gives -1 for an unknown text, which clears the selection and makes Writable(box) false.
void TZvObjectEditor::SelectText(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }
