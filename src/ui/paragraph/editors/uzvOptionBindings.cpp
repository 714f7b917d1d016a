/*
 * Ties a control to an option in two directions: Bind stores a function that shows the option and
 * connects a signal that writes it. Load and Reset run the stored functions under the binding's
 * update guard. The signals this sets off find Writable false and store nothing.
 */
#include "uzvOptionBindings.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include "sDVXML.h"

TZvOptionBindings::TZvOptionBindings(TZvBoundParagraph& binding, TWritten written)
    : FBinding(binding), FWritten(std::move(written)) {}

TZvOptionBindings::~TZvOptionBindings() = default;

bool TZvOptionBindings::Writable() const { return !FBinding.Updating() && FBinding.IsBound(); }

void TZvOptionBindings::Written(TZvPreviewScope scope) {
  if (FWritten) FWritten(scope);
}

// Both lambdas copy the option, so it may be a temporary, but they keep the control as a raw
// pointer: it must still exist at any later Load or Reset.
void TZvOptionBindings::Bind(QCheckBox* box, const TZvBoolOption& option, TZvPreviewScope scope) {
  FBound.push_back({box, [box, option](const TXMLTag* bv) {
                      box->setChecked(bv ? option.Read(bv) : option.Default);
                    }});
  connect(box, &QCheckBox::toggled, this, [this, box, option, scope] {
    if (!Writable()) return;
    FBinding.BrickVal()->WriteBool(option.Path(), box->isChecked());
    Written(scope);
  });
}

void TZvOptionBindings::Bind(QLineEdit* edit, const TZvTextOption& option, TZvPreviewScope scope) {
  FBound.push_back({edit, [edit, option](const TXMLTag* bv) {
                      edit->setText(bv ? option.Read(bv) : option.DefaultText());
                    }});
  connect(edit, &QLineEdit::textChanged, this, [this, edit, option, scope] {
    if (!Writable()) return;
    FBinding.BrickVal()->WriteString(option.Path(), edit->text());
    Written(scope);
  });
}

void TZvOptionBindings::Bind(QComboBox* box, const TZvTextOption& option, TZvPreviewScope scope) {
  FBound.push_back({box, [box, option](const TXMLTag* bv) {
                      // A text missing from a fixed list leaves no entry selected instead of a
                      // wrong one.
                      const QString text = bv ? option.Read(bv) : option.DefaultText();
                      if (box->isEditable())
                        box->setCurrentText(text);
                      else
                        box->setCurrentIndex(box->findText(text));
                    }});
  // activated comes from the user's choice only, not from setCurrentIndex.
  connect(box, &QComboBox::activated, this, [this, box, option, scope] {
    if (!Writable() || box->currentIndex() < 0) return;
    FBinding.BrickVal()->WriteString(option.Path(), box->currentText());
    Written(scope);
  });
}

void TZvOptionBindings::Load() {
  // Keep the guard in a named variable: it has to last through the whole loop.
  const auto updating = FBinding.Update();
  for (const TBound& bound : FBound) bound.Show(FBinding.BrickVal());
}

void TZvOptionBindings::Load(const QObject* control) {
  const auto updating = FBinding.Update();
  for (const TBound& bound : FBound)
    if (bound.Control == control) bound.Show(FBinding.BrickVal());
}

void TZvOptionBindings::Reset() {
  const auto updating = FBinding.Update();
  // A null paragraph makes each function show its default; the stored values stay as they are.
  for (const TBound& bound : FBound) bound.Show(nullptr);
}
