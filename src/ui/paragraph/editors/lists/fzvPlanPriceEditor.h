// The price-plan editor: the plans of a plan object, added and edited through the plan dialog
// (a new plan is offered with the sample texts), copied, deleted and moved in the panel's list;
// the plans' template (its colour and text colour come with it), colour, width, font,
// alignment and text colour. A template or colour hands the page the template's classes in
// that colour before the plans are made again.
#pragma once

#include "uzvObjectEditor.h"

class QCheckBox;
class QComboBox;
class TDVColorBox;

class TZvPlanPriceEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvPlanPriceEditor(const TZvObjectEditorContext& context);
  ~TZvPlanPriceEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::PlanPrice; }
  void Build(QWidget* body) override;
  void Load() override;
  bool EditEntry(int index) override;

 private:
  void Connect();
  void AddPlan();
  void WriteText(QComboBox* box, const char* key);
  void WriteAlign();
  void TemplateChanged();
  void ColourChanged();
  void DarkTextChanged();
  // The template's classes in colour, added to the page (nothing without a template).
  void RequestTemplateStyle(const QString& file, const QString& colour);

  QComboBox* FTemplate = nullptr;
  TDVColorBox* FColour = nullptr;
  QComboBox* FWidth = nullptr;
  QComboBox* FFontSize = nullptr;
  QComboBox* FAlign = nullptr;
  QCheckBox* FDarkText = nullptr;
};
