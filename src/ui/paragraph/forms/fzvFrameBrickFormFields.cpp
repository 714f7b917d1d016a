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

#include "fzvDataModule.h"
#include "fzvDialogFormField.h"
#include "fzvDialogFormGDPR.h"
#include "fzvDialogFormSettings.h"
#include "fzvDialogSME.h"
#include "fzvBrickValueLists.h"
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

// Link number that imgGDPRHelpClick turns into an address through GetOnlineURL.
constexpr int kFormGDPRHelpLink = 75;

// The hint comes in untranslated (callers mark it with ZvTrNoop) and is translated here. The
// tooltip doubles as the accessible name because a button with only an icon has no text for a
// screen reader to speak. Without DataModule1 the button still works, only without its picture.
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

// Creates the command row and the width menu and wires the whole form panel. The field list, its
// selection model and the consent labels must exist before the call, since they are used here
// without a null check. When the panel has no vertical layout nothing is created, and the button
// and menu pointers stay as they were.
void TZvFrameBrick::BuildFormFieldCommands() {
  QWidget* body = Body(cpParaForm);
  auto* column = qobject_cast<QVBoxLayout*>(body->layout());
  if (!column) return;
  sbtParaFormAddField = FieldButton(body, "sbtParaFormAddField", ZvTrNoop("New field"), "plus");
  sbtParaFormFieldEdit = FieldButton(body, "sbtParaFormFieldEdit", ZvTrNoop("Edit field"), "pencil-outline");
  sbtParaFormFieldDel = FieldButton(body, "sbtParaFormFieldDel", ZvTrNoop("Remove field"), "delete-outline");
  sbtParaFormFieldMoveUp = FieldButton(body, "sbtParaFormFieldMoveUp", ZvTrNoop("Move up"), "arrow-up");
  sbtParaFormFieldMoveDown = FieldButton(body, "sbtParaFormFieldMoveDown", ZvTrNoop("Move down"), "arrow-down");
  sbtParaFormWidth = FieldButton(body, "sbtParaFormWidth", ZvTrNoop("Width"), "arrow-expand-horizontal");
  sbtParaFormSettings = FieldButton(body, "sbtParaFormSettings", ZvTrNoop("Form action"), "cog-outline");
  sbtParaFormSettings->setText(ZvTr("Form action"));
  sbtParaFormSettings->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  auto* row = new QHBoxLayout;
  for (QToolButton* b : {sbtParaFormAddField, sbtParaFormFieldEdit, sbtParaFormFieldDel, sbtParaFormFieldMoveUp,
                         sbtParaFormFieldMoveDown, sbtParaFormWidth})
    row->addWidget(b);
  // The stretch keeps the field buttons together and pushes the settings button to the far end.
  row->addStretch(1);
  row->addWidget(sbtParaFormSettings);
  // Below the field list.
  column->insertLayout(qMin(1, column->count()), row);

  popParaFormWidth = new QMenu(this);
  popParaFormWidth->setObjectName(QStringLiteral("popParaFormWidth"));
  // Addresses of the action members, so that one loop can fill them. Their order must match the
  // captions below and the words in FormWidthWord, because the position is all that links an item
  // to its stored width.
  QAction** items[] = {&mnuWidthMini, &mnuWidthSmall, &mnuWidthNormal, &mnuWidthLarge, &mnuWidthXLarge, &mnuWidthXXLarge};
  const char* captions[] = {ZvTrNoop("Mini"),  ZvTrNoop("Small"),  ZvTrNoop("Normal"),
                            ZvTrNoop("Large"), ZvTrNoop("XLarge"), ZvTrNoop("XXLarge")};
  for (int i = 0; i < 6; ++i) {
    QAction* a = popParaFormWidth->addAction(ZvTr(captions[i]));
    // The position travels with the action and is read back in mnuWidthXXLargeClick: "Large" is
    // item 3, and FormWidthWord(3) gives "large".
    a->setData(i);
    *items[i] = a;
    connect(a, &QAction::triggered, this, [this, a] { mnuWidthXXLargeClick(a); });
  }
  // The two smallest widths are hidden but still created, so the others keep their numbers:
  // "Normal" stays 2.
  mnuWidthMini->setVisible(false);
  mnuWidthSmall->setVisible(false);

  // The delegate gets a function instead of a fixed flag, so the answer follows the topic that is
  // current when it asks. Without a topic or a site the form service counts as off.
  ValueLists().lvsFormFields->setItemDelegate(new TZvFormFieldDelegate(ValueLists().lvsFormFields, [this] {
    const TZvSite* site = FTopic ? FTopic->ParentSite() : nullptr;
    return site && site->GetUseISForm2mailForTopics();
  }));
  // This binds to the selection model the view has now. Setting another model on the view later
  // would give it a new selection model, and the buttons would no longer follow the selection.
  connect(ValueLists().lvsFormFields->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { lvsFormFieldsChange(); });
  // Enter or a double click on a row edits it.
  connect(ValueLists().lvsFormFields, &QTreeView::activated, this, [this] {
    // An activation that leaves no row selected is ignored here.
    if (ValueLists().ValueListRow(TZvValueList::FormField) >= 0) btnFormEditFieldClick();
  });
  connect(sbtParaFormAddField, &QToolButton::clicked, this, [this] { btnFormAddFieldClick(); });
  connect(sbtParaFormFieldEdit, &QToolButton::clicked, this, [this] { btnFormEditFieldClick(); });
  connect(sbtParaFormFieldDel, &QToolButton::clicked, this, [this] { btnFormRemoveFieldClick(); });
  connect(sbtParaFormFieldMoveUp, &QToolButton::clicked, this, [this] { imgFieldMoveUpClick(); });
  connect(sbtParaFormFieldMoveDown, &QToolButton::clicked, this, [this] { imgFieldMoveDownClick(); });
  connect(sbtParaFormWidth, &QToolButton::clicked, this, [this] { sbtParaFormWidthClick(); });
  connect(sbtParaFormSettings, &QToolButton::clicked, this, [this] { btnFormSettingsClick(); });
  // The consent strip: its label and each of its marks open the help or the consent dialog.
  DVLabel35->setCursor(Qt::PointingHandCursor);
  // All five labels share one handler. It decides between the help page and the dialog by whether
  // imgGDPRHelp is hidden, not by which label was clicked.
  for (QLabel* l : {DVLabel35, imgGDPRHelp, imgGDPRWarning, imgGDPRok, imgGDPRko}) {
    l->setToolTip(l == imgGDPRHelp ? ZvTr("Help") : ZvTr("Users personal data consent"));
    TZvClickFilter::Install(l, [this] { imgGDPRHelpClick(); });
  }
  // Only the label takes the keyboard's focus.
  for (QLabel* l : {imgGDPRHelp, imgGDPRWarning, imgGDPRok, imgGDPRko}) l->setFocusPolicy(Qt::NoFocus);
  const int size = style()->pixelMetric(QStyle::PM_SmallIconSize);
  if (DataModule1) {
    const std::pair<QLabel*, const char*> marks[] = {{imgGDPRok, "shield-check-outline"},
                                                      {imgGDPRko, "shield-off-outline"},
                                                      {imgGDPRWarning, "shield-alert-outline"},
                                                      {imgGDPRHelp, "help-circle-outline"}};
    // Only labels still without a picture get one, so a pixmap set earlier is kept.
    for (const auto& [label, icon] : marks)
      if (label->pixmap().isNull())
        label->setPixmap(DataModule1->Icon(QString::fromLatin1(icon), 20).pixmap(size, size));
  }
  imgGDPRko->hide();
}

// Only editing and removing depend on a selected row. A row below 0 means no selection.
void TZvFrameBrick::lvsFormFieldsChange() {
  const bool selected = ValueLists().ValueListRow(TZvValueList::FormField) >= 0;
  sbtParaFormFieldEdit->setEnabled(selected);
  sbtParaFormFieldDel->setEnabled(selected);
}

// Asks for the new field first and creates its tag only after the dialog is confirmed, so
// cancelling leaves the field list of the form as it was. The tag is then filled, moved to its
// place and shown.
void TZvFrameBrick::btnFormAddFieldClick() {
  if (!FBrickVal || !FTopic || !FTopic->ParentSite()) return;
  TZvSite* site = FTopic->ParentSite();
  TZvValueListModel* model = ValueLists().ValueList(TZvValueList::FormField).Model;
  // The list model may still hold another brick value. It is filled again first, so that the
  // selected row and AppendEntry below refer to this form.
  if (model->BrickVal() != FBrickVal) ValueLists().FillFormFieldList(nullptr);
  TXMLTag* form = FBrickVal->FindTag(QStringLiteral("form"), true);
  const TXMLTags fields = FormFieldTags(form);
  // Taken before the new field exists. It is checked again after saving only when it was false, so
  // a date field that was there before or has just been added both lead to a page reload.
  bool dateField = FormHasDateField(fields);
  TZvDialogFormField dialog(this, site->GetUseISForm2mailForTopics(), FormUploadFlag(fields), false);
  dialog.setWindowTitle(ZvTr("New Form Field"));
  dialog.FFormFields = fields;
  if (ExecDialog(dialog) != mrOk) return;
  // On a site that asks for compliance, a new field puts the status back to "auto". An "ok" or
  // "ko" chosen earlier for the form no longer holds after this.
  if (site->GetComplyToGDPR()) form->WriteString(QStringLiteral("gdpr_status"), QStringLiteral("auto"));
  // Read before the append, so that it is the row the user had selected and not one changed by the
  // new entry.
  const int selected = ValueLists().ValueListRow(TZvValueList::FormField);
  TXMLTag* field = model->AppendEntry();
  dialog.Save(field);
  FTopic->SetModified(true);
  // After the selected row; the last row or none leave it at the end.
  model->PlaceAfter(field, selected);
  ValueLists().FillFormFieldList(field);
  if (!dateField) dateField = FormHasDateField(FormFieldTags(form));
  // Date pickers and on/off scripts come with the page.
  if (dateField || dialog.FOnOffScriptChanged) Q_EMIT ReloadPreviewRequested();
  else RefreshParagObject();
}

// Edits the selected field in its own tag, which is written only after the dialog is confirmed. A
// null entry ends the command. Unlike a new field, whose upload flag comes from FormUploadFlag, an
// existing one is opened with the fixed flag 2.
void TZvFrameBrick::btnFormEditFieldClick() {
  TXMLTag* field = ValueLists().ValueListEditEntry(TZvValueList::FormField, -1, true);
  if (!field) return;
  const bool formService = FTopic->ParentSite() && FTopic->ParentSite()->GetUseISForm2mailForTopics();
  TZvDialogFormField dialog(this, formService, 2, false);
  dialog.setWindowTitle(ZvTr("Edit Form Field"));
  dialog.FFormFields = FormFieldTags(FBrickVal->FindTag(QStringLiteral("form"), true));
  dialog.Load(field);
  // A file field cannot be edited while the form service is off. The user gets the message, the
  // dialog is not shown and the field stays as it is.
  if (field->ReadString(QStringLiteral("type")) == QLatin1String("file") && !formService) {
    QApplication::beep();
    AppServices().MessageBox(ZvTr("The form i-service must be activated first in order to use the file attachment field"),
                             TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  if (ExecDialog(dialog) != mrOk) return;
  dialog.Save(field);
  FTopic->SetModified(true);
  if (dialog.FOnOffScriptChanged) {
    Q_EMIT ReloadPreviewRequested();
    return;
  }
  ValueLists().FillFormFieldList(nullptr);
  RefreshParagObject();
}

void TZvFrameBrick::btnFormRemoveFieldClick() {
  TZvValueListModel* model = ValueLists().ValueList(TZvValueList::FormField).Model;
  const int row = ValueLists().ValueListRow(TZvValueList::FormField);
  // The site is needed below to read the label, so a missing topic or site gives a null field and
  // ends in the same message as an empty selection.
  TXMLTag* field = FTopic && FTopic->ParentSite() ? model->Entry(row) : nullptr;
  if (!field) {
    QApplication::beep();
    AppServices().MessageBox(ZvTr("Please select a field in the list before removing it"), TZvMsgKind::Information,
                             mbOK, mbOK);
    return;
  }
  const QString label = FTopic->ParentSite()->ReadLocString(field, QStringLiteral("label"), ZvTr("<no label>"));
  QApplication::beep();
  // Anything but Yes leaves the form unchanged. Yes is the default button.
  if (AppServices().MessageBox(FormFieldRemoveQuestion(label), TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbYes) !=
      mbYes)
    return;
  model->Remove(row);
  FTopic->SetModified(true);
  // The selection stays at the same position.
  ValueLists().FillValueList(TZvValueList::FormField, nullptr, row);
  RefreshParagObject();
}

// The step is relative to the selected row: -1 moves it towards the start of the list, 1 towards
// the end.
void TZvFrameBrick::imgFieldMoveUpClick() { ValueLists().ValueListMove(TZvValueList::FormField, -1); }
void TZvFrameBrick::imgFieldMoveDownClick() { ValueLists().ValueListMove(TZvValueList::FormField, 1); }

void TZvFrameBrick::btnFormSettingsClick() {
  if (!FBrickVal || !FTopic) return;
  TZvDialogFormSettings dialog(this, FTopic);
  // The dialog works on this tag, so it must be set before Load, and Save writes only after
  // confirmation.
  dialog.FForm = FBrickVal->FindTag(QStringLiteral("form"), true);
  dialog.Load();
  if (ExecDialog(dialog) != mrOk) return;
  dialog.Save();
  FTopic->SetModified(true);
  ValueLists().FillFormFieldList(dialog.FForm);
  RefreshParagObject();
}

// popup returns at once; the chosen width arrives later through the triggered signal of its
// action.
void TZvFrameBrick::sbtParaFormWidthClick() { popParaFormWidth->popup(QCursor::pos()); }

// Serves all six width items, not only the largest. The item number becomes a word that
// SetFormFieldWidths writes to the fields that take a width; a brick value without a form tag is
// passed on as null, which that function accepts.
void TZvFrameBrick::mnuWidthXXLargeClick(QAction* Sender) {
  if (!FBrickVal || !FTopic || !Sender) return;
  SetFormFieldWidths(FBrickVal->FindTag(QStringLiteral("form")), FormWidthWord(Sender->data().toInt()));
  FTopic->SetModified(true);
  RefreshParagObject();
}

// Opens the help page or runs the consent dialog. For the dialog, ConsentDialogView chooses what
// is shown and ConsentDecision what the confirmed choice writes. Both get the same detection
// result and status, so they judge the form in the same state.
void TZvFrameBrick::imgGDPRHelpClick() {
  if (!FBrickVal || !FTopic || !FTopic->ParentSite()) return;
  TZvSite* site = FTopic->ParentSite();
  // isHidden reports only an explicit hide, so the test also holds while the panel itself is not
  // on screen.
  if (!imgGDPRHelp->isHidden()) {
    // The site does not ask its forms to comply: only the help page.
    OpenWebAddress(GetOnlineURL(kFormGDPRHelpLink));
    return;
  }
  TXMLTag* form = FBrickVal->FindTag(QStringLiteral("form"), true);
  // A form without a stored status is treated as "auto".
  const QString status = form->ReadString(QStringLiteral("gdpr_status"), QStringLiteral("auto"));
  const bool consentField = FTopic->BrickVal_IsFormGDPR(FBrickVal);
  TZvDialogFormGDPR dialog(this);
  dialog.FOpenUrl = [this](const QString& url) { OpenWebAddress(url); };
  const TZvConsentView view = ConsentDialogView(consentField, status);
  dialog.lblStatus->setText(view.StatusText);
  dialog.SetChoice(view.Preselected);
  if (ExecDialog(dialog) != mrOk) return;
  // With status "auto" and no consent field, choosing "complies" gives the new status "ok", which
  // is written below. Choosing to add the field appends it and leaves the new status empty, so the
  // stored one stays.
  const TZvConsentAction action = ConsentDecision(dialog.Choice(), consentField, status);
  if (action.AddField)
    AddConsentFormField(form->FindTag(QStringLiteral("formfields"), true),
                        GetAdviceMsg(*site, zvAdvPrivacyAgreement, false, false), true);
  if (!action.NewStatus.isEmpty()) form->WriteString(QStringLiteral("gdpr_status"), action.NewStatus);
  // When the choice agrees with what "auto" already finds, nothing was written, and the topic must
  // not be marked as modified.
  if (!action.Changed) return;
  FTopic->SetModified(true);
  ValueLists().FillFormFieldList(form);
  RefreshParagObject();
}
