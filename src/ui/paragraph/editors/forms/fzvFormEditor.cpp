/*
 * Edits a paragraph's form: its field list, field widths, submission settings, personal data
 * consent and a few display options. The list itself lives in the shared value lists (FLists), and
 * this class adds commands around it and listens to it. A command changes the form's tag, refills
 * the list and then writes with the scope of preview that has to be refreshed. Refilling calls
 * ListFilled, which brings the buttons, hint, consent mark and option boxes in line with the data,
 * so these are not loaded anywhere else.
 */
#include "fzvFormEditor.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include "fzvBrickValueLists.h"
#include "fzvDataModule.h"
#include "fzvDialogFormField.h"
#include "fzvDialogFormGDPR.h"
#include "fzvDialogFormSettings.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAdviceTexts.h"
#include "uzvAppServices.h"
#include "uzvChartTableFormRules.h"
#include "uzvClickFilter.h"
#include "uzvFormFieldDelegate.h"
#include "uzvFormFields.h"
#include "uzvLinkFormRules.h"
#include "uzvNamedWidget.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

constexpr TZvValueList kFormFields = TZvValueList::FormField;
constexpr int kConsentHelpLink = 75;

QToolButton* FormFieldButton(QWidget* parent, const char* name, const char* hint, const char* icon) {
  auto* b = Named(new QToolButton(parent), name);
  b->setToolTip(ZvTr(hint));
  // The button shows only a picture, so its hint doubles as the name a screen reader announces.
  b->setAccessibleName(b->toolTip());
  b->setAutoRaise(true);
  if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
  return b;
}

QPixmap FormIconPixmap(const QWidget* w, const char* icon) {
  const int size = w->style()->pixelMetric(QStyle::PM_SmallIconSize);
  // Without the data module the label gets an empty pixmap and the strip still works.
  return DataModule1 ? DataModule1->Icon(QString::fromLatin1(icon), 20).pixmap(size, size) : QPixmap();
}

// The consent strip's title: shortened in French and Portuguese.
QString FormConsentTitle() {
  QString consent = ZvTr("Users personal data consent");
  const QString ui = GetUILangCode();
  const char* drop = ui == QLatin1String("fr")   ? " des utilisateurs"
                     : ui == QLatin1String("pt") ? " dos usuários"
                                                 : nullptr;
  if (drop) {
    const QString d = QString::fromUtf8(drop);
    // The phrase is looked up in the translated text; if a translation words it differently, the
    // title simply stays long.
    const qsizetype at = consent.indexOf(d, 0, Qt::CaseInsensitive);
    if (at >= 0) consent.remove(at, d.size());
  }
  return consent + QStringLiteral("...");
}

} // namespace

TZvFormEditor::TZvFormEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvFormEditor::~TZvFormEditor() = default;

// ---- building ----

void TZvFormEditor::Build(QWidget* body) {
  // Each step adds its rows to the same column, so this order is the order on screen. Connect
  // comes last because it uses the widgets the other three create.
  BuildCommands(body);
  BuildConsentStrip(body);
  BuildOptions(body);
  Connect();
}

void TZvFormEditor::BuildCommands(QWidget* body) {
  FAdd = FormFieldButton(body, "sbtParaFormAddField", ZvTrNoop("New field"), "plus");
  FEdit = FormFieldButton(body, "sbtParaFormFieldEdit", ZvTrNoop("Edit field"), "pencil-outline");
  FDelete = FormFieldButton(body, "sbtParaFormFieldDel", ZvTrNoop("Remove field"), "delete-outline");
  FMoveUp = FormFieldButton(body, "sbtParaFormFieldMoveUp", ZvTrNoop("Move up"), "arrow-up");
  FMoveDown = FormFieldButton(body, "sbtParaFormFieldMoveDown", ZvTrNoop("Move down"), "arrow-down");
  FWidth = FormFieldButton(body, "sbtParaFormWidth", ZvTrNoop("Width"), "arrow-expand-horizontal");
  FSettings = FormFieldButton(body, "sbtParaFormSettings", ZvTrNoop("Form action"), "cog-outline");
  FSettings->setText(ZvTr("Form action"));
  FSettings->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  auto* row = new QHBoxLayout;
  for (QToolButton* b : {FAdd, FEdit, FDelete, FMoveUp, FMoveDown, FWidth}) row->addWidget(b);
  row->addStretch(1);
  row->addWidget(FSettings);
  // Below the field list.
  Column(body)->addLayout(row);

  FWidths = Named(new QMenu(body), "popParaFormWidth");
  const char* captions[] = {ZvTrNoop("Mini"),  ZvTrNoop("Small"),  ZvTrNoop("Normal"),
                            ZvTrNoop("Large"), ZvTrNoop("XLarge"), ZvTrNoop("XXLarge")};
  for (int i = 0; i < 6; ++i) {
    QAction* a = FWidths->addAction(ZvTr(captions[i]));
    // The object name comes from the untranslated caption, such as "mnuWidthNormal", so it is the
    // same in every interface language.
    a->setObjectName(QStringLiteral("mnuWidth%1").arg(QString::fromLatin1(captions[i])));
    // The index counts the hidden entries as well: Normal is 2, not 0. SetWidths passes the same
    // number to FormWidthWord, so removing the hidden entries would shift the widths.
    a->setData(i);
    // Mini and small are not offered.
    a->setVisible(i >= 2);
    connect(a, &QAction::triggered, this, [this, i] { SetWidths(i); });
  }
}

void TZvFormEditor::BuildConsentStrip(QWidget* body) {
  FConsent = Named(new QLabel(FormConsentTitle(), body), "DVLabel35");
  FConsentOk = Named(new QLabel(body), "imgGDPRok");
  FConsentWarning = Named(new QLabel(body), "imgGDPRWarning");
  FConsentKo = Named(new QLabel(body), "imgGDPRko");
  FConsentHelp = Named(new QLabel(body), "imgGDPRHelp");
  // The three consent states take the place of one another, where the help picture sits.
  auto* row = new QHBoxLayout;
  row->addWidget(FConsent);
  auto* states = new QHBoxLayout;
  // Without spacing, the hidden marks leave no gaps and the visible one sits right after the
  // label.
  states->setSpacing(0);
  for (QLabel* l : {FConsentOk, FConsentWarning, FConsentKo, FConsentHelp}) states->addWidget(l);
  row->addLayout(states);
  row->addStretch(1);
  Column(body)->addLayout(row);
  // The label and each of its marks open the help or the consent dialog.
  FConsent->setCursor(Qt::PointingHandCursor);
  for (QLabel* l : {FConsent, FConsentHelp, FConsentWarning, FConsentOk, FConsentKo}) {
    l->setToolTip(l == FConsentHelp ? ZvTr("Help") : ZvTr("Users personal data consent"));
    // Every part of the strip shares one handler, which decides by the mark being shown whether to
    // open the help or the dialog.
    TZvClickFilter::Install(l, [this] { ConsentClicked(); });
  }
  // Only the label takes the keyboard's focus.
  for (QLabel* l : {FConsentHelp, FConsentWarning, FConsentOk, FConsentKo}) l->setFocusPolicy(Qt::NoFocus);
  const std::pair<QLabel*, const char*> marks[] = {{FConsentOk, "shield-check-outline"},
                                                   {FConsentKo, "shield-off-outline"},
                                                   {FConsentWarning, "shield-alert-outline"},
                                                   {FConsentHelp, "help-circle-outline"}};
  for (const auto& [label, icon] : marks) label->setPixmap(FormIconPixmap(label, icon));
  FConsentKo->hide();
}

void TZvFormEditor::BuildOptions(QWidget* body) {
  QVBoxLayout* c = Column(body);
  FHintComplete = Named(new QLabel(body), "imgFormAction");
  FHintWarning = Named(new QLabel(body), "imgFormWarning");
  FHintComplete->setPixmap(FormIconPixmap(FHintComplete, "send-check-outline"));
  FHintWarning->setPixmap(FormIconPixmap(FHintWarning, "alert-outline"));
  FHint = Named(new QLabel(body), "lblFormHint");
  FHint->setWordWrap(true);
  // Markup characters in the hint are shown as they are instead of being interpreted.
  FHint->setTextFormat(Qt::PlainText);
  auto* hint = new QHBoxLayout;
  hint->addWidget(FHintComplete, 0, Qt::AlignTop);
  hint->addWidget(FHintWarning, 0, Qt::AlignTop);
  hint->addWidget(FHint, 1);
  c->addLayout(hint);
  FCentered = Check(body, "chkParaFormCenter", ZvTrNoop("Center"));
  FHintAfterField = Check(body, "chkParaFormLabelHint", ZvTrNoop("Show hint text below fields"));
  FLabelsAside = Check(body, "chkParaFormLabelPos", ZvTrNoop("Show labels next to fields"));
  for (QCheckBox* b : {FCentered, FHintAfterField, FLabelsAside}) c->addWidget(b);
}

void TZvFormEditor::Connect() {
  QTreeView* view = FLists.ValueList(kFormFields).View;
  // The view does not take ownership of its delegate, so the view is given as its parent as well.
  // The delegate gets a function instead of a value, so it can ask for the form service setting of
  // whichever site is bound at that moment.
  view->setItemDelegate(new TZvFormFieldDelegate(view, [this] {
    const TZvSite* site = Site();
    return site && site->GetUseISForm2mailForTopics();
  }));
  // This follows the selection model the view has now. If the view were given another model later,
  // it would get a new selection model and this connection would no longer report.
  connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    const bool selected = FLists.ValueListRow(kFormFields) >= 0;
    FEdit->setEnabled(selected);
    FDelete->setEnabled(selected);
  });
  // Enter or a double click on a row edits it.
  connect(view, &QTreeView::activated, this, [this] {
    if (FLists.ValueListRow(kFormFields) >= 0) EditEntry(-1);
  });
  // Runs after each filling of the field list and takes the place of Load for the controls around
  // it.
  FLists.OnFilled(kFormFields, [this] { ListFilled(); });
  connect(FAdd, &QToolButton::clicked, this, [this] { AddField(); });
  connect(FEdit, &QToolButton::clicked, this, [this] { EditEntry(-1); });
  connect(FDelete, &QToolButton::clicked, this, [this] { RemoveField(); });
  // The move up and move down buttons hand the whole step to the value list; nothing is written to
  // the preview here.
  connect(FMoveUp, &QToolButton::clicked, this, [this] { FLists.ValueListMove(kFormFields, -1); });
  connect(FMoveDown, &QToolButton::clicked, this, [this] { FLists.ValueListMove(kFormFields, 1); });
  connect(FWidth, &QToolButton::clicked, this, [this] { FWidths->popup(QCursor::pos()); });
  connect(FSettings, &QToolButton::clicked, this, [this] { EditSettings(); });
  // toggled also fires when code sets the box, which is why ListFilled blocks the signals of these
  // three boxes while it fills them.
  connect(FCentered, &QCheckBox::toggled, this,
          [this](bool on) { WriteOption("form.centered", on ? QStringLiteral("1") : QStringLiteral("0")); });
  connect(FHintAfterField, &QCheckBox::toggled, this, [this](bool on) {
    WriteOption("form.hint.position", on ? QStringLiteral("afterfield") : QStringLiteral("afterlabel"));
  });
  connect(FLabelsAside, &QCheckBox::toggled, this, [this](bool on) {
    WriteOption("form.labels.position", on ? QStringLiteral("aside") : QStringLiteral("above"));
  });
}

// Nothing to do: the controls are set by ListFilled once the field list has been filled.
void TZvFormEditor::Load() {}

// Centring applies only to layouts 0 and 5, the ones that put the object above or below the text.
// For a paragraph that does not use a form, the box is left as it is.
void TZvFormEditor::LayoutChosen(int layout) {
  if (BrickVal() && TZvTopic::BrickVal_GetFieldUsed(BrickVal(), QStringLiteral("form"), false))
    FCentered->setEnabled(layout == 0 || layout == 5);
}

// Null when no topic is bound, so callers test the result before using it.
TZvSite* TZvFormEditor::Site() const { return FBinding.Topic() ? FBinding.Topic()->ParentSite() : nullptr; }

// ---- the fields ----

void TZvFormEditor::AddField() {
  TZvSite* site = Site();
  if (!BrickVal() || !site) return;
  TZvValueListModel* model = FLists.ValueList(kFormFields).Model;
  // The list may still hold another paragraph's fields. It is filled first, so that the selected
  // row and the appended entry below belong to this form.
  if (model->BrickVal() != BrickVal()) FLists.FillFormFieldList(nullptr);
  TXMLTag* form = BrickVal()->FindTag(QStringLiteral("form"), true);
  const TXMLTags fields = FormFieldTags(form);
  // Noted before the dialog opens: a form that already had a date field refreshes the whole page
  // whatever kind of field is added.
  bool dateField = FormHasDateField(fields);
  TZvDialogFormField dialog(FDialogParent, site->GetUseISForm2mailForTopics(), FormUploadFlag(fields), false);
  dialog.setWindowTitle(ZvTr("New Form Field"));
  dialog.SetFormFields(fields);
  if (!RunDialog(dialog)) return;
  // On a site that asks its forms to comply, a new field puts the consent status back to
  // automatic, so ShowConsent judges the form by its fields again.
  if (site->GetComplyToGDPR()) form->WriteString(QStringLiteral("gdpr_status"), QStringLiteral("auto"));
  // Read before the entry is appended, so the position is the one the user had selected.
  const int selected = FLists.ValueListRow(kFormFields);
  // The entry is created only after the dialog is accepted, so cancelling leaves no empty field in
  // the list.
  TXMLTag* field = model->AppendEntry();
  dialog.Save(field);
  // After the selected row; the last row or none leave it at the end.
  model->PlaceAfter(field, selected);
  FLists.FillFormFieldList(field);
  // Looked up again after saving, because the new field may be the form's first date field.
  if (!dateField) dateField = FormHasDateField(FormFieldTags(form));
  // Date pickers and on/off scripts come with the page.
  Write(dateField || dialog.OnOffScriptChanged() ? TZvPreviewScope::Page : TZvPreviewScope::Object);
}

bool TZvFormEditor::EditEntry(int index) {
  // The buttons and a double click pass -1, meaning the selected row rather than a given one. A
  // null result, when there is no entry to edit, ends the call.
  TXMLTag* field = FLists.ValueListEditEntry(kFormFields, index, true);
  if (!field) return false;
  const bool formService = Site() && Site()->GetUseISForm2mailForTopics();
  TZvDialogFormField dialog(FDialogParent, formService, 2, false);
  dialog.setWindowTitle(ZvTr("Edit Form Field"));
  dialog.SetFormFields(FormFieldTags(BrickVal()->FindTag(QStringLiteral("form"), true)));
  dialog.Load(field);
  // A file field cannot be edited while the form service is off. The test reads the stored type,
  // so it stops before the dialog is shown and leaves the field unchanged.
  if (field->ReadString(QStringLiteral("type")) == QLatin1String("file") && !formService) {
    QApplication::beep();
    AppServices().MessageBox(
        ZvTr("The form i-service must be activated first in order to use the file attachment field"),
        TZvMsgKind::Information, mbOK, mbOK);
    return false;
  }
  if (!RunDialog(dialog)) return false;
  dialog.Save(field);
  if (dialog.OnOffScriptChanged()) {
    Write(TZvPreviewScope::Page);
    return true;
  }
  // The field's label or type may have changed, so the list is filled again before the object is
  // refreshed.
  FLists.FillFormFieldList(nullptr);
  Write(TZvPreviewScope::Object);
  return true;
}

void TZvFormEditor::RemoveField() {
  TZvValueListModel* model = FLists.ValueList(kFormFields).Model;
  const int row = FLists.ValueListRow(kFormFields);
  // A missing site is treated like a missing selection: both end in the message below, and no
  // later step has to test for them.
  TXMLTag* field = Site() ? model->Entry(row) : nullptr;
  if (!field) {
    QApplication::beep();
    AppServices().MessageBox(ZvTr("Please select a field in the list before removing it"), TZvMsgKind::Information,
                             mbOK, mbOK);
    return;
  }
  // The label is read before the removal, since the question to the user quotes it.
  const QString label = Site()->ReadLocString(field, QStringLiteral("label"), ZvTr("<no label>"));
  QApplication::beep();
  // Only Yes removes the field; No, Cancel and closing the box all leave the form untouched.
  if (AppServices().MessageBox(FormFieldRemoveQuestion(label), TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbYes) !=
      mbYes)
    return;
  model->Remove(row);
  // The selection stays at the same position.
  FLists.FillValueList(kFormFields, nullptr, row);
  Write(TZvPreviewScope::Object);
}

// The dialog is given the form's tag in Load and writes to it in Save, which takes no argument.
// The tag therefore has to stay in place while the dialog is open.
void TZvFormEditor::EditSettings() {
  if (!BrickVal() || !FBinding.Topic()) return;
  TZvDialogFormSettings dialog(FDialogParent, FBinding.Topic());
  TXMLTag* form = BrickVal()->FindTag(QStringLiteral("form"), true);
  dialog.Load(form);
  if (!RunDialog(dialog)) return;
  dialog.Save();
  FLists.FillFormFieldList(form);
  Write(TZvPreviewScope::Object);
}

// item is the position in the width menu, hidden entries included. The form is looked up without
// creating it, so choosing a width does not add a "form" tag to a paragraph that has none.
void TZvFormEditor::SetWidths(int item) {
  if (!BrickVal() || !FBinding.Topic()) return;
  SetFormFieldWidths(BrickVal()->FindTag(QStringLiteral("form")), FormWidthWord(item));
  Write(TZvPreviewScope::Object);
}

// ---- consent ----

void TZvFormEditor::ConsentClicked() {
  TZvSite* site = Site();
  if (!BrickVal() || !site) return;
  // The mark set by ShowConsent serves as the state here, so a click does what the picture
  // promises. isHidden is asked rather than isVisible because it reports only the mark's own
  // setting, not that of a hidden parent.
  if (!FConsentHelp->isHidden()) {
    // The site does not ask its forms to comply: only the help page.
    Q_EMIT WebAddressRequested(GetOnlineURL(kConsentHelpLink));
    return;
  }
  TXMLTag* form = BrickVal()->FindTag(QStringLiteral("form"), true);
  const QString status = form->ReadString(QStringLiteral("gdpr_status"), QStringLiteral("auto"));
  const bool consentField = FBinding.Topic()->BrickVal_IsFormGDPR(BrickVal());
  TZvDialogFormGDPR dialog(FDialogParent);
  // Links inside the dialog leave through the same signal as the help page, so whoever opens
  // addresses for the editor handles both.
  dialog.SetUrlOpener([this](const QString& url) { Q_EMIT WebAddressRequested(url); });
  dialog.Load(ConsentDialogView(consentField, status));
  if (!RunDialog(dialog)) return;
  // The decision has three independent results: whether to add a consent field, which status to
  // store, and whether anything changed. Choice, present field and old status go in together, so
  // the old values must be read before the form is altered.
  const TZvConsentAction action = ConsentDecision(dialog.Choice(), consentField, status);
  if (action.AddField)
    AddConsentFormField(form->FindTag(QStringLiteral("formfields"), true),
                        GetAdviceMsg(*site, zvAdvPrivacyAgreement, false, false), true);
  // An empty new status means the stored one stays.
  if (!action.NewStatus.isEmpty()) form->WriteString(QStringLiteral("gdpr_status"), action.NewStatus);
  // Without a change the list and the preview are left alone, which keeps the user's selection.
  if (!action.Changed) return;
  FLists.FillFormFieldList(form);
  Write(TZvPreviewScope::Object);
}

// ---- the options shown with the list ----

void TZvFormEditor::WriteOption(const char* key, const QString& value) {
  if (!Writable()) return;
  // The key is a path from the paragraph's element: "form.centered" is the value "centered" below
  // "form".
  BrickVal()->WriteString(QString::fromLatin1(key), value);
  Write(TZvPreviewScope::Object);
}

void TZvFormEditor::ListFilled() {
  if (!BrickVal()) return;
  // Set again here because a refill that resets the model clears the selection without a
  // selectionChanged signal, which would leave the buttons enabled with no row selected.
  const bool selected = FLists.ValueListRow(kFormFields) >= 0;
  FEdit->setEnabled(selected);
  FDelete->setEnabled(selected);
  ShowHint();
  ShowConsent();
  // Without the blockers, showing a stored value would fire toggled and WriteOption would write it
  // back as if the user had clicked.
  const QSignalBlocker s1(FCentered), s2(FHintAfterField), s3(FLabelsAside);
  FCentered->setChecked(BrickVal()->ReadBool(QStringLiteral("form.centered"), false));
  FHintAfterField->setChecked(BrickVal()->ReadString(QStringLiteral("form.hint.position"),
                                                     QStringLiteral("afterlabel")) == QLatin1String("afterfield"));
  // The defaults differ: a form that stores neither option shows its labels beside the fields but
  // its hint text not below them.
  FLabelsAside->setChecked(BrickVal()->ReadString(QStringLiteral("form.labels.position"), QStringLiteral("aside")) ==
                           QLatin1String("aside"));
}

void TZvFormEditor::ShowHint() {
  const TZvSite* site = Site();
  if (!site || !BrickVal()) return;
  const TZvFormHint hint = FormSubmissionHint(*site, BrickVal()->FindTag(QStringLiteral("form")));
  FHint->setText(hint.Text);
  FHintComplete->setVisible(hint.Complete);
  FHintWarning->setVisible(!hint.Complete);
  // The normal colour is taken from the parent, because the label's own palette may still hold the
  // red of an earlier incomplete form.
  QPalette p = FHint->palette();
  p.setColor(QPalette::WindowText,
             hint.Complete ? FHint->parentWidget()->palette().color(QPalette::WindowText) : QColor(Qt::red));
  FHint->setPalette(p);
}

void TZvFormEditor::ShowConsent() {
  const TZvSite* site = Site();
  if (!site || !BrickVal()) return;
  // Hidden first, so that exactly one of these three is shown by the branches below.
  for (QLabel* l : {FConsentOk, FConsentWarning, FConsentHelp}) l->hide();
  if (!site->GetComplyToGDPR()) {
    FConsentHelp->show();
    return;
  }
  // "ok" shows the positive mark whatever fields the form has. "auto", also assumed when nothing
  // is stored, shows it only if the form is found to have its consent field. Any other status
  // gives the warning.
  const QString status = BrickVal()->ReadString(QStringLiteral("form.gdpr_status"), QStringLiteral("auto"));
  if (status == QLatin1String("ok") ||
      (status == QLatin1String("auto") && FBinding.Topic()->BrickVal_IsFormGDPR(BrickVal())))
    FConsentOk->show();
  else
    FConsentWarning->show();
}
