// The link-list editor: the links of a link list, added through the add-links dialog (after
// the selected link, in the order given) and edited through the link dialog (a page of the
// site or a web address), deleted and moved in the panel's list; the list's design and
// centring, and the text and style of its button (both kept per language).
#pragma once

#include "uzvObjectEditor.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class TZvMultiLinksEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvMultiLinksEditor(const TZvObjectEditorContext& context);
  ~TZvMultiLinksEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::MultiLinks; }
  void Build(QWidget* body) override;
  void Load() override;
  bool EditEntry(int index) override;

 private:
  void Connect();
  void AddLinks();
  // After every fill of the list: the design options of the paragraph shown.
  void ShowOptions();
  void CenterChanged(bool on);
  void DesignChanged();
  void ButtonTypeChanged();
  void ButtonTextChanged(const QString& text);

  QCheckBox* FCenter = nullptr;
  QComboBox* FDesign = nullptr;
  QWidget* FButtonGroup = nullptr;
  QLineEdit* FButtonText = nullptr;
  QComboBox* FButtonType = nullptr;
};
