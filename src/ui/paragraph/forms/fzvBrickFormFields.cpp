// The form panel's commands in the paragraph editor: adding, editing, removing and moving
// fields through the form field editor, the form's submission settings, the width of all its
// fields at once, and its personal-data consent status with the consent field the editor can
// add. After each change the field list is filled again and the form refreshed in the
// preview, or the page reloaded when it needs scripts the refresh does not bring.
#include <QtCore/QEvent>
#include <QtGui/QCursor>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

#include "fzvBrickValueLists.h"
#include "fzvBrickFormOptions.h"
#include "fzvDataModule.h"
#include "fzvDialogFormField.h"
#include "fzvDialogFormGDPR.h"
#include "fzvDialogFormSettings.h"
#include "fzvDialogSME.h"
#include "fzvFrameBrick.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAdviceTexts.h"
#include "uzvAppServices.h"
#include "uzvChartTableFormRules.h"
#include "uzvClickFilter.h"
#include "uzvFormFieldDelegate.h"
#include "uzvFormFields.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// Entry of the link table that GetOnlineURL turns into the address of the consent help page.
constexpr int kFormGDPRHelpLink = 75;

// Builds one flat icon button of the field row. The hint arrives untranslated, marked by ZvTrNoop
// at the call, and is translated here. As most of these buttons show no text, the tooltip doubles
// as the accessible name for screen readers. Without the data module the button still works but
// has no icon.
QToolButton* FieldButton(QWidget* parent, const char* name, const char* hint, const char* icon) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(ZvTr(hint));
  b->setAccessibleName(b->toolTip());
  b->setAutoRaise(true);
  if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
  return b;
}

} // namespace

TZvBrickFormOptions::TZvBrickFormOptions(TZvFrameBrick& frame) : FFrame(frame), FBound(frame.Binding()) {}

TZvBrickFormOptions::~TZvBrickFormOptions() = default;

// Builds the field buttons, the width menu and the consent strip, then connects them to the
// handlers below. It has to run once, after the panel's pages and the value lists exist, since it
// reaches into both.
void TZvBrickFormOptions::BuildFormFieldCommands() {
  QWidget* body = FFrame.Body(FFrame.cpParaForm);
  auto* column = qobject_cast<QVBoxLayout*>(body->layout());
  // Without a vertical layout on the page nothing is built or connected, and the button pointers
  // stay null.
  if (!column) return;
  sbtParaFormAddField = FieldButton(body, "sbtParaFormAddField", ZvTrNoop("New field"), "plus");
  FFrame.sbtParaFormFieldEdit = FieldButton(body, "sbtParaFormFieldEdit", ZvTrNoop("Edit field"), "pencil-outline");
  FFrame.sbtParaFormFieldDel = FieldButton(body, "sbtParaFormFieldDel", ZvTrNoop("Remove field"), "delete-outline");
  sbtParaFormFieldMoveUp = FieldButton(body, "sbtParaFormFieldMoveUp", ZvTrNoop("Move up"), "arrow-up");
  sbtParaFormFieldMoveDown = FieldButton(body, "sbtParaFormFieldMoveDown", ZvTrNoop("Move down"), "arrow-down");
  sbtParaFormWidth = FieldButton(body, "sbtParaFormWidth", ZvTrNoop("Width"), "arrow-expand-horizontal");
  sbtParaFormSettings = FieldButton(body, "sbtParaFormSettings", ZvTrNoop("Form action"), "cog-outline");
  sbtParaFormSettings->setText(ZvTr("Form action"));
  // A tool button shows just its icon by default, so this one needs the style set for its caption
  // to appear.
  sbtParaFormSettings->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  auto* row = new QHBoxLayout;
  for (QToolButton* b : {sbtParaFormAddField, FFrame.sbtParaFormFieldEdit, FFrame.sbtParaFormFieldDel,
                         sbtParaFormFieldMoveUp, sbtParaFormFieldMoveDown, sbtParaFormWidth})
    row->addWidget(b);
  row->addStretch(1);
  row->addWidget(sbtParaFormSettings);
  // Below the field list.
  column->insertLayout(qMin(1, column->count()), row);

  popParaFormWidth = new QMenu(&FFrame);
  popParaFormWidth->setObjectName(QStringLiteral("popParaFormWidth"));
  // Members and captions are parallel arrays: position i joins an action, its caption and its
  // data. The order is therefore part of the logic, since mnuWidthXXLargeClick passes the same
  // number to FormWidthWord. Normal, for instance, carries 2 and XXLarge carries 5.
  QAction** items[] = {&mnuWidthMini,  &mnuWidthSmall,  &mnuWidthNormal,
                       &mnuWidthLarge, &mnuWidthXLarge, &mnuWidthXXLarge};
  const char* captions[] = {ZvTrNoop("Mini"),  ZvTrNoop("Small"),  ZvTrNoop("Normal"),
                            ZvTrNoop("Large"), ZvTrNoop("XLarge"), ZvTrNoop("XXLarge")};
  for (int i = 0; i < 6; ++i) {
    QAction* a = popParaFormWidth->addAction(ZvTr(captions[i]));
    a->setData(i);
    *items[i] = a;
    // One handler serves all six items and tells them apart by the action's data, so the action is
    // captured with the panel.
    connect(a, &QAction::triggered, this, [this, a] { mnuWidthXXLargeClick(a); });
  }
  // The two smallest widths are hidden rather than left out, which keeps the numbers of the
  // others: Normal is the first visible item and still carries 2.
  mnuWidthMini->setVisible(false);
  mnuWidthSmall->setVisible(false);

  // The delegate gets a callback instead of a fixed value, because the bound topic can change
  // while the list lives. The answer is false as long as there is no topic or no parent site.
  FFrame.ValueLists().lvsFormFields->setItemDelegate(
      new TZvFormFieldDelegate(FFrame.ValueLists().lvsFormFields, [this] {
        const TZvSite* site = FBound.Topic() ? FBound.Topic()->ParentSite() : nullptr;
        return site && site->GetUseISForm2mailForTopics();
      }));
  // This listens to the selection model the list has at this moment. Setting another model on the
  // view would replace that object, and the edit and remove buttons would no longer follow the
  // selection.
  connect(FFrame.ValueLists().lvsFormFields->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { lvsFormFieldsChange(); });
  // Enter or a double click on a row edits it.
  connect(FFrame.ValueLists().lvsFormFields, &QTreeView::activated, this, [this] {
    if (FFrame.ValueLists().ValueListRow(TZvValueList::FormField) >= 0) btnFormEditFieldClick();
  });
  connect(sbtParaFormAddField, &QToolButton::clicked, this, [this] { btnFormAddFieldClick(); });
  connect(FFrame.sbtParaFormFieldEdit, &QToolButton::clicked, this, [this] { btnFormEditFieldClick(); });
  connect(FFrame.sbtParaFormFieldDel, &QToolButton::clicked, this, [this] { btnFormRemoveFieldClick(); });
  connect(sbtParaFormFieldMoveUp, &QToolButton::clicked, this, [this] { imgFieldMoveUpClick(); });
  connect(sbtParaFormFieldMoveDown, &QToolButton::clicked, this, [this] { imgFieldMoveDownClick(); });
  connect(sbtParaFormWidth, &QToolButton::clicked, this, [this] { sbtParaFormWidthClick(); });
  connect(sbtParaFormSettings, &QToolButton::clicked, this, [this] { btnFormSettingsClick(); });
  // The consent strip: its label and each of its marks open the help or the consent dialog.
  FFrame.DVLabel35->setCursor(Qt::PointingHandCursor);
  // The label and its four marks share one handler, which decides by the visibility of imgGDPRHelp
  // whether to open the help page or the dialog.
  for (QLabel* l : {FFrame.DVLabel35, FFrame.imgGDPRHelp, FFrame.imgGDPRWarning, FFrame.imgGDPRok, FFrame.imgGDPRko}) {
    l->setToolTip(l == FFrame.imgGDPRHelp ? ZvTr("Help") : ZvTr("Users personal data consent"));
    TZvClickFilter::Install(l, [this] { imgGDPRHelpClick(); });
  }
  // Only the label takes the keyboard's focus.
  for (QLabel* l : {FFrame.imgGDPRHelp, FFrame.imgGDPRWarning, FFrame.imgGDPRok, FFrame.imgGDPRko})
    l->setFocusPolicy(Qt::NoFocus);
  const int size = FFrame.style()->pixelMetric(QStyle::PM_SmallIconSize);
  if (DataModule1) {
    // Default pictures for the marks; a label that already has a pixmap keeps its own.
    const std::pair<QLabel*, const char*> marks[] = {{FFrame.imgGDPRok, "shield-check-outline"},
                                                     {FFrame.imgGDPRko, "shield-off-outline"},
                                                     {FFrame.imgGDPRWarning, "shield-alert-outline"},
                                                     {FFrame.imgGDPRHelp, "help-circle-outline"}};
    for (const auto& [label, icon] : marks)
      if (label->pixmap().isNull())
        label->setPixmap(DataModule1->Icon(QString::fromLatin1(icon), 20).pixmap(size, size));
  }
  FFrame.imgGDPRko->hide();
}

// Edit and remove need a selected row, and a negative row means there is none. The move buttons
// are not touched here.
void TZvBrickFormOptions::lvsFormFieldsChange() {
  const bool selected = FFrame.ValueLists().ValueListRow(TZvValueList::FormField) >= 0;
  FFrame.sbtParaFormFieldEdit->setEnabled(selected);
  FFrame.sbtParaFormFieldDel->setEnabled(selected);
}

// Adds a field: the dialog collects the settings, a new entry is appended to the model and filled
// by the dialog, then moved behind the row that was selected. Cancelling the dialog leaves before
// any entry is appended.
void TZvBrickFormOptions::btnFormAddFieldClick() {
  if (!FBound.BrickVal() || !FBound.Topic() || !FBound.Topic()->ParentSite()) return;
  TZvSite* site = FBound.Topic()->ParentSite();
  TZvValueListModel* model = FFrame.ValueLists().ValueList(TZvValueList::FormField).Model;
  // The list may still show another paragraph. AppendEntry works on the model's own brick value,
  // so the model is first brought to the bound one; otherwise the field would go into the wrong
  // form.
  if (model->BrickVal() != FBound.BrickVal()) FFrame.ValueLists().FillFormFieldList(nullptr);
  TXMLTag* form = FBound.BrickVal()->FindTag(QStringLiteral("form"), true);
  const TXMLTags fields = FormFieldTags(form);
  // Looked up before the new field exists and again after saving if it was false. The page is
  // therefore reloaded when the form had a date field already or has just received its first.
  bool dateField = FormHasDateField(fields);
  TZvDialogFormField dialog(&FFrame, site->GetUseISForm2mailForTopics(), FormUploadFlag(fields), false);
  dialog.setWindowTitle(ZvTr("New Form Field"));
  dialog.FFormFields = fields;
  if (FFrame.ExecDialog(dialog) != mrOk) return;
  // On a site whose forms must comply, a new field sets the status back to automatic, so an answer
  // given earlier in the consent dialog does not carry over to the changed form.
  if (site->GetComplyToGDPR()) form->WriteString(QStringLiteral("gdpr_status"), QStringLiteral("auto"));
  // Read before the entry is appended and the list refilled, as both may disturb the selection.
  // With row 1 selected among four fields, the new one is appended as row 4 and then placed as row
  // 2.
  const int selected = FFrame.ValueLists().ValueListRow(TZvValueList::FormField);
  TXMLTag* field = model->AppendEntry();
  dialog.Save(field);
  // The change is reported without a preview scope because this method chooses below between
  // reloading the page and refreshing the object.
  FBound.Changed(TZvPreviewScope::None);
  // After the selected row; the last row or none leave it at the end.
  model->PlaceAfter(field, selected);
  FFrame.ValueLists().FillFormFieldList(field);
  if (!dateField) dateField = FormHasDateField(FormFieldTags(form));
  // Date pickers and on/off scripts come with the page.
  if (dateField || dialog.FOnOffScriptChanged)
    Q_EMIT FFrame.ReloadPreviewRequested();
  else
    FFrame.RefreshParagObject();
}

// Edits the selected field in place: the dialog is loaded from the tag and saves back into the
// same tag after OK.
void TZvBrickFormOptions::btnFormEditFieldClick() {
  TXMLTag* field = FFrame.ValueLists().ValueListEditEntry(TZvValueList::FormField, -1, true);
  if (!field) return;
  // ValueListEditEntry returned a field, so a topic is taken for granted here; its parent site is
  // still checked and may be null.
  const bool formService = FBound.Topic()->ParentSite() && FBound.Topic()->ParentSite()->GetUseISForm2mailForTopics();
  TZvDialogFormField dialog(&FFrame, formService, 2, false);
  dialog.setWindowTitle(ZvTr("Edit Form Field"));
  dialog.FFormFields = FormFieldTags(FBound.BrickVal()->FindTag(QStringLiteral("form"), true));
  dialog.Load(field);
  // The check reads the type stored in the field. A file field without the form service gets a
  // message, and the loaded dialog is dropped without being shown.
  if (field->ReadString(QStringLiteral("type")) == QLatin1String("file") && !formService) {
    QApplication::beep();
    AppServices().MessageBox(
        ZvTr("The form i-service must be activated first in order to use the file attachment field"),
        TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  if (FFrame.ExecDialog(dialog) != mrOk) return;
  dialog.Save(field);
  FBound.Changed(TZvPreviewScope::None);
  if (dialog.FOnOffScriptChanged) {
    Q_EMIT FFrame.ReloadPreviewRequested();
    return;
  }
  FFrame.ValueLists().FillFormFieldList(nullptr);
  FFrame.RefreshParagObject();
}

// Removes the selected field after a question. A missing topic or site ends in the same message as
// a missing selection, because the field is then null as well.
void TZvBrickFormOptions::btnFormRemoveFieldClick() {
  TZvValueListModel* model = FFrame.ValueLists().ValueList(TZvValueList::FormField).Model;
  const int row = FFrame.ValueLists().ValueListRow(TZvValueList::FormField);
  TXMLTag* field = FBound.Topic() && FBound.Topic()->ParentSite() ? model->Entry(row) : nullptr;
  if (!field) {
    QApplication::beep();
    AppServices().MessageBox(ZvTr("Please select a field in the list before removing it"), TZvMsgKind::Information,
                             mbOK, mbOK);
    return;
  }
  // The label is read while the entry still exists, and a field without one is named by the
  // placeholder text.
  const QString label = FBound.Topic()->ParentSite()->ReadLocString(field, QStringLiteral("label"), ZvTr("<no label>"));
  QApplication::beep();
  // No, Cancel and closing the box all keep the field, since just mbYes goes on.
  if (AppServices().MessageBox(FormFieldRemoveQuestion(label), TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbYes) !=
      mbYes)
    return;
  // Removal goes by row, and the same number is then used to select again: after removing row 2,
  // the field that was row 3 is at row 2.
  model->Remove(row);
  FBound.Changed(TZvPreviewScope::None);
  // The selection stays at the same position.
  FFrame.ValueLists().FillValueList(TZvValueList::FormField, nullptr, row);
  FFrame.RefreshParagObject();
}

// Both moves pass a step relative to the selected row, -1 towards the top and 1 towards the end.
void TZvBrickFormOptions::imgFieldMoveUpClick() { FFrame.ValueLists().ValueListMove(TZvValueList::FormField, -1); }
void TZvBrickFormOptions::imgFieldMoveDownClick() { FFrame.ValueLists().ValueListMove(TZvValueList::FormField, 1); }

// Edits the submission settings of the form tag. Load has to come before the dialog is shown, and
// Save runs only after OK. Unlike adding a field, this needs a topic but does not ask for its
// parent site.
void TZvBrickFormOptions::btnFormSettingsClick() {
  if (!FBound.BrickVal() || !FBound.Topic()) return;
  TZvDialogFormSettings dialog(&FFrame, FBound.Topic());
  dialog.FForm = FBound.BrickVal()->FindTag(QStringLiteral("form"), true);
  dialog.Load();
  if (FFrame.ExecDialog(dialog) != mrOk) return;
  dialog.Save();
  FBound.Changed(TZvPreviewScope::None);
  FFrame.ValueLists().FillFormFieldList(dialog.FForm);
  FFrame.RefreshParagObject();
}

// popup returns at once; the choice arrives later through the triggered signal of the chosen
// action.
void TZvBrickFormOptions::sbtParaFormWidthClick() { popParaFormWidth->popup(QCursor::pos()); }

// Handles every item of the width menu, whatever its name suggests. The number in the action's
// data becomes a width word, which is applied to the fields of the form together.
void TZvBrickFormOptions::mnuWidthXXLargeClick(QAction* Sender) {
  if (!FBound.BrickVal() || !FBound.Topic() || !Sender) return;
  SetFormFieldWidths(FBound.BrickVal()->FindTag(QStringLiteral("form")), FormWidthWord(Sender->data().toInt()));
  // Here the scope asks for the object's refresh along with the change, so no separate call to
  // RefreshParagObject follows.
  FBound.Changed(TZvPreviewScope::Object);
}

// Opens the help page or the consent dialog, then applies the decision. ConsentDialogView turns
// the present state into text and preselection, and ConsentDecision turns the answer into up to
// three effects: a new field, a new status and a change mark.
void TZvBrickFormOptions::imgGDPRHelpClick() {
  if (!FBound.BrickVal() || !FBound.Topic() || !FBound.Topic()->ParentSite()) return;
  TZvSite* site = FBound.Topic()->ParentSite();
  // isHidden reports the mark's own state. isVisible would also be false when a parent is not
  // shown, and would choose the wrong branch.
  if (!FFrame.imgGDPRHelp->isHidden()) {
    // The site does not ask its forms to comply: only the help page.
    FFrame.OpenWebAddress(GetOnlineURL(kFormGDPRHelpLink));
    return;
  }
  TXMLTag* form = FBound.BrickVal()->FindTag(QStringLiteral("form"), true);
  const QString status = form->ReadString(QStringLiteral("gdpr_status"), QStringLiteral("auto"));
  // Whether the form already counts as having consent is asked before the dialog opens; the same
  // value feeds both the view and the decision, so they judge the same state.
  const bool consentField = FBound.Topic()->BrickVal_IsFormGDPR(FBound.BrickVal());
  TZvDialogFormGDPR dialog(&FFrame);
  // Lets the dialog open its help through the panel instead of its own fallback.
  dialog.FOpenUrl = [this](const QString& url) {
    FFrame.OpenWebAddress(url);
  };
  const TZvConsentView view = ConsentDialogView(consentField, status);
  dialog.lblStatus->setText(view.StatusText);
  dialog.SetChoice(view.Preselected);
  if (FFrame.ExecDialog(dialog) != mrOk) return;
  const TZvConsentAction action = ConsentDecision(dialog.Choice(), consentField, status);
  if (action.AddField)
    AddConsentFormField(form->FindTag(QStringLiteral("formfields"), true),
                        GetAdviceMsg(*site, zvAdvPrivacyAgreement, false, false), true);
  // An empty new status means the stored one stays as it is.
  if (!action.NewStatus.isEmpty()) form->WriteString(QStringLiteral("gdpr_status"), action.NewStatus);
  // An answer that changes nothing leaves the paragraph unmarked and the preview alone.
  if (!action.Changed) return;
  FBound.Changed(TZvPreviewScope::None);
  FFrame.ValueLists().FillFormFieldList(form);
  FFrame.RefreshParagObject();
}
