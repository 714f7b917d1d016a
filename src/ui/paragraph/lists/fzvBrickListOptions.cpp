// The options shown with two value lists of the paragraph editor: the design of a link list with its add, edit, delete
// and move buttons (through the link-list dialogs), and the form's submission hint, consent indicator and layout boxes.
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include "fzvBrickWidgetOptions.h"
#include "fzvDataModule.h"
#include "fzvDialogAddLinkList.h"
#include "fzvDialogEditLinkList.h"
#include "fzvBrickValueLists.h"
#include "fzvFrameBrick.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvLinkFormRules.h"
#include "uzvNamedWidget.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

QVBoxLayout* ColumnOfBody(QWidget* body) {
  if (auto* c = qobject_cast<QVBoxLayout*>(body->layout())) return c;
  auto* c = new QVBoxLayout(body);
  c->setContentsMargins(8, 0, 4, 4);
  return c;
}

// A list of "caption=value" entries: the caption shown, the value kept as the entry's data.
void AddValueEntries(QComboBox* box, std::initializer_list<const char*> entries) {
  for (const char* entry : entries) {
    const QString t = ZvTr(entry);
    const qsizetype first = t.indexOf(u'=');
    const qsizetype last = t.lastIndexOf(u'=');
    box->addItem(first > 0 ? t.left(first) : t, last >= 0 ? t.mid(last + 1) : t);
  }
}

// Selects the entry of the value; none when no entry has it.
void SelectValue(QComboBox* box, const QString& value) {
  int at = box->findData(value);
  if (at < 0) at = box->findText(value);
  box->setCurrentIndex(at);
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption) {
  return Named(new QCheckBox(ZvTr(caption), parent), name);
}

} // namespace

void TZvBrickValueLists::BuildListOptions() {
  {
    QWidget* body = FFrame.Body(FFrame.cpParaMultiLinks);
    QVBoxLayout* c = ColumnOfBody(body);
    chkParaLinkListCenter = CheckBox(body, "chkParaLinkListCenter", ZvTrNoop("Center"));
    cbxMultiLinkDesign = Named(new QComboBox(body), "cbxMultiLinkDesign");
    cbxMultiLinkDesign->setAccessibleName(ZvTr("Design"));
    AddValueEntries(cbxMultiLinkDesign,
                    {ZvTrNoop("Basic list=basic"), ZvTrNoop("Bullet list=bullet"), ZvTrNoop("Ordered list=number"),
                     ZvTrNoop("Button with dropdown list=button")});
    auto* row = new QHBoxLayout;
    row->addWidget(cbxMultiLinkDesign);
    row->addWidget(chkParaLinkListCenter);
    row->addStretch(1);
    c->addLayout(row);
    auto* group = Named(new QGroupBox(ZvTr("Button"), body), "gbxParaLinkListButton");
    gbxParaLinkListButton = group;
    auto* form = new QFormLayout(group);
    edtParaLinkListButtonText = Named(new QLineEdit(group), "edtParaLinkListButtonText");
    cbxParaLinkListButtonType = Named(new QComboBox(group), "cbxParaLinkListButtonType");
    AddValueEntries(cbxParaLinkListButtonType,
                    {ZvTrNoop("Standard Button=btn"), ZvTrNoop("Primary Button=btn btn-primary"),
                     ZvTrNoop("Info Button=btn btn-info"), ZvTrNoop("Success Button=btn btn-success"),
                     ZvTrNoop("Warning Button=btn btn-warning"), ZvTrNoop("Danger Button=btn btn-danger"),
                     ZvTrNoop("Inverse Button=btn btn-inverse"), ZvTrNoop("Disabled Button=btn disabled")});
    form->addRow(ZvTr("Text"), edtParaLinkListButtonText);
    form->addRow(ZvTr("Style"), cbxParaLinkListButtonType);
    c->addWidget(group);
    group->hide();
  }
  {
    QWidget* body = FFrame.Body(FFrame.cpParaForm);
    QVBoxLayout* c = ColumnOfBody(body);
    imgFormAction = Named(new QLabel(body), "imgFormAction");
    imgFormWarning = Named(new QLabel(body), "imgFormWarning");
    const int size = FFrame.style()->pixelMetric(QStyle::PM_SmallIconSize);
    if (DataModule1) {
      imgFormAction->setPixmap(DataModule1->Icon(QStringLiteral("send-check-outline"), 20).pixmap(size, size));
      imgFormWarning->setPixmap(DataModule1->Icon(QStringLiteral("alert-outline"), 20).pixmap(size, size));
    }
    lblFormHint = Named(new QLabel(body), "lblFormHint");
    lblFormHint->setWordWrap(true);
    lblFormHint->setTextFormat(Qt::PlainText);
    auto* hint = new QHBoxLayout;
    hint->addWidget(imgFormAction, 0, Qt::AlignTop);
    hint->addWidget(imgFormWarning, 0, Qt::AlignTop);
    hint->addWidget(lblFormHint, 1);
    c->addLayout(hint);
    chkParaFormCenter = CheckBox(body, "chkParaFormCenter", ZvTrNoop("Center"));
    chkParaFormLabelHint = CheckBox(body, "chkParaFormLabelHint", ZvTrNoop("Show hint text below fields"));
    chkParaFormLabelPos = CheckBox(body, "chkParaFormLabelPos", ZvTrNoop("Show labels next to fields"));
    for (QCheckBox* b : {chkParaFormCenter, chkParaFormLabelHint, chkParaFormLabelPos}) c->addWidget(b);
  }
}

void TZvBrickValueLists::ConnectListOptions() {
  const auto on = [this](QToolButton* b, void (TZvBrickValueLists::*handler)()) {
    if (b) connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
  };

  const TValueListControls& l = FValueLists[int(TZvValueList::Link)];
  on(l.Add, &TZvBrickValueLists::sbtParaLinkListAddClick);
  on(l.Edit, &TZvBrickValueLists::sbtParaLinkListEditClick);
  on(l.Delete, &TZvBrickValueLists::sbtParaLinkListDeleteClick);
  on(l.MoveUp, &TZvBrickValueLists::sbtParaLinkListMoveUpClick);
  on(l.MoveDown, &TZvBrickValueLists::sbtParaLinkListMoveDownClick);
  connect(l.View, &QTreeView::activated, this, [this] { sbtParaLinkListEditClick(); });
  FRunAddLinkListDialog = [](TZvDialogAddLinkList& d) {
    return d.exec() == QDialog::Accepted;
  };
  FRunEditLinkListDialog = [](TZvDialogEditLinkList& d) {
    return d.exec() == QDialog::Accepted;
  };

  // The options write at once and refresh the object.
  const auto written = [this] {
    FBound.Changed(TZvPreviewScope::Object);
  };
  const auto ready = [this] {
    return !FBound.Updating() && FBound.BrickVal() && FBound.Topic();
  };
  connect(chkParaLinkListCenter, &QCheckBox::toggled, this, [=, this](bool on) {
    if (!ready()) return;
    FBound.BrickVal()->WriteBool(QStringLiteral("multilinks.centered"), on);
    written();
  });
  connect(cbxMultiLinkDesign, &QComboBox::activated, this, [=, this] {
    if (!ready() || cbxMultiLinkDesign->currentIndex() < 0) return;
    const QString design = cbxMultiLinkDesign->currentData().toString();
    FBound.BrickVal()->WriteString(QStringLiteral("multilinks.design"), design);
    gbxParaLinkListButton->setVisible(design == QLatin1String("button"));
    written();
  });
  connect(cbxParaLinkListButtonType, &QComboBox::activated, this,
          [this] { FFrame.WidgetOptions().cbxParaLinkListButtonTypeChange(); });
  connect(edtParaLinkListButtonText, &QLineEdit::textChanged, this, [=, this](const QString& text) {
    if (!ready() || !FBound.Topic()->ParentSite()) return;
    FBound.Topic()->ParentSite()->WriteLocString(FBound.BrickVal(), QStringLiteral("multilinks.button-text"), text);
    written();
  });
  connect(chkParaFormCenter, &QCheckBox::toggled, this, [=, this](bool on) {
    if (!ready()) return;
    FBound.BrickVal()->WriteBool(QStringLiteral("form.centered"), on);
    written();
  });
  connect(chkParaFormLabelHint, &QCheckBox::toggled, this, [=, this](bool on) {
    if (!ready()) return;
    FBound.BrickVal()->WriteString(QStringLiteral("form.hint.position"),
                                   on ? QStringLiteral("afterfield") : QStringLiteral("afterlabel"));
    written();
  });
  connect(chkParaFormLabelPos, &QCheckBox::toggled, this, [=, this](bool on) {
    if (!ready()) return;
    FBound.BrickVal()->WriteString(QStringLiteral("form.labels.position"),
                                   on ? QStringLiteral("aside") : QStringLiteral("above"));
    written();
  });
}

void TZvBrickValueLists::ValueListFilled(TZvValueList AList) {
  if (FFilled[int(AList)]) FFilled[int(AList)]();
  switch (AList) {
  case TZvValueList::Link: FillLinkListOptions(); break;
  case TZvValueList::FormField: FillFormOptions(); break;
  default: break;
  }
}

void TZvBrickValueLists::FillLinkListOptions() {
  if (!FBound.BrickVal()) return;
  const QSignalBlocker s1(chkParaLinkListCenter), s2(cbxMultiLinkDesign), s3(cbxParaLinkListButtonType),
      s4(edtParaLinkListButtonText);
  chkParaLinkListCenter->setChecked(FBound.BrickVal()->ReadBool(QStringLiteral("multilinks.centered"), false));
  const QString design = FBound.BrickVal()->ReadString(QStringLiteral("multilinks.design"), QStringLiteral("bullet"));
  SelectValue(cbxMultiLinkDesign, design);
  TZvSite* site = FBound.Topic() ? FBound.Topic()->ParentSite() : nullptr;
  // The style is kept per language, like the button's text.
  const QString type = QStringLiteral("multilinks.button-type"), primary = QStringLiteral("btn btn-primary");
  SelectValue(cbxParaLinkListButtonType, site ? site->ReadLocString(FBound.BrickVal(), type, primary)
                                              : FBound.BrickVal()->ReadString(type, primary));
  const QString path = QStringLiteral("multilinks.button-text");
  edtParaLinkListButtonText->setText(site ? site->ReadLocString(FBound.BrickVal(), path, ZvTr("List of Links"))
                                          : FBound.BrickVal()->ReadString(path, ZvTr("List of Links")));
  gbxParaLinkListButton->setVisible(design == QLatin1String("button"));
}

void TZvBrickValueLists::FillFormOptions() {
  if (!FBound.BrickVal()) return;
  const bool selected = ValueListRow(TZvValueList::FormField) >= 0;
  for (QToolButton* b : {FFrame.sbtParaFormFieldEdit, FFrame.sbtParaFormFieldDel})
    if (b) b->setEnabled(selected);
  SetFormHint();
  SetFormGDPRIndicator();
  const QSignalBlocker s1(chkParaFormCenter), s2(chkParaFormLabelHint), s3(chkParaFormLabelPos);
  chkParaFormCenter->setChecked(FBound.BrickVal()->ReadBool(QStringLiteral("form.centered"), false));
  chkParaFormLabelHint->setChecked(
      FBound.BrickVal()->ReadString(QStringLiteral("form.hint.position"), QStringLiteral("afterlabel")) ==
      QLatin1String("afterfield"));
  chkParaFormLabelPos->setChecked(FBound.BrickVal()->ReadString(QStringLiteral("form.labels.position"),
                                                                QStringLiteral("aside")) == QLatin1String("aside"));
}

void TZvBrickValueLists::SetFormHint() {
  const TZvSite* site = FBound.Topic() ? FBound.Topic()->ParentSite() : nullptr;
  if (!site || !FBound.BrickVal()) return;
  const TZvFormHint hint = FormSubmissionHint(*site, FBound.BrickVal()->FindTag(QStringLiteral("form")));
  lblFormHint->setText(hint.Text);
  imgFormAction->setVisible(hint.Complete);
  imgFormWarning->setVisible(!hint.Complete);
  QPalette p = lblFormHint->palette();
  p.setColor(QPalette::WindowText, hint.Complete ? FFrame.palette().color(QPalette::WindowText) : QColor(Qt::red));
  lblFormHint->setPalette(p);
}

void TZvBrickValueLists::SetFormGDPRIndicator() {
  const TZvSite* site = FBound.Topic() ? FBound.Topic()->ParentSite() : nullptr;
  if (!site || !FBound.BrickVal()) return;
  for (QLabel* l : {FFrame.imgGDPRok, FFrame.imgGDPRWarning, FFrame.imgGDPRHelp}) l->hide();
  if (!site->GetComplyToGDPR()) {
    FFrame.imgGDPRHelp->show();
    return;
  }
  const QString status = FBound.BrickVal()->ReadString(QStringLiteral("form.gdpr_status"), QStringLiteral("auto"));
  if (status == QLatin1String("ok") ||
      (status == QLatin1String("auto") && FBound.Topic()->BrickVal_IsFormGDPR(FBound.BrickVal())))
    FFrame.imgGDPRok->show();
  else
    FFrame.imgGDPRWarning->show();
}

// ---- link lists ----

void TZvBrickValueLists::sbtParaLinkListAddClick() {
  if (!FBound.BrickVal() || !FBound.Topic()) return;
  TZvDialogAddLinkList d(&FFrame);
  if (!FRunAddLinkListDialog || !FRunAddLinkListDialog(d)) return;
  TZvValueListModel& model = *FValueLists[int(TZvValueList::Link)].Model;
  if (model.BrickVal() != FBound.BrickVal()) FillValueList(TZvValueList::Link, nullptr);
  // The links are appended in order; the last one then goes right after the selected row.
  TXMLTag* last = nullptr;
  for (const QString& line : d.slLinks) {
    const qsizetype eq = line.indexOf(u'=');
    last = model.AppendEntry();
    if (!last) return;
    model.WriteLoc(last, QStringLiteral("name"), eq < 0 ? QString() : line.left(eq));
    model.WriteLoc(last, QStringLiteral("url"), eq < 0 ? QString() : line.mid(eq + 1));
  }
  if (!last) return;
  model.PlaceAfter(last, ValueListRow(TZvValueList::Link));
  FBound.Changed(TZvPreviewScope::None);
  FillValueList(TZvValueList::Link, last);
  FFrame.RefreshParagObject();
}

void TZvBrickValueLists::sbtParaLinkListEditClick() {
  TXMLTag* entry = ValueListEditEntry(TZvValueList::Link, -1, true);
  if (!entry) return;
  const TZvValueListModel& model = *FValueLists[int(TZvValueList::Link)].Model;
  const QString url = model.ReadLoc(entry, QStringLiteral("url"));
  TZvSite* site = FBound.Topic()->ParentSite();
  // A link to a topic that is gone opens as a web link showing its stored reference.
  TZvTopic* topic = url.startsWith(kTopicRef) && site ? site->GetTopicFromUID(url.mid(kTopicRef.size())) : nullptr;
  TZvDialogEditLinkList d(&FFrame, topic);
  d.edtLinkName->setText(model.ReadLoc(entry, QStringLiteral("name")));
  d.edtLinkURL->setText(url);
  if (!FRunEditLinkListDialog || !FRunEditLinkListDialog(d)) return;
  model.WriteLoc(entry, QStringLiteral("name"), d.edtLinkName->text());
  if (d.TopicMode()) {
    if (TZvTopic* chosen = d.SelectedTopic())
      model.WriteLoc(entry, QStringLiteral("url"), kTopicRef + chosen->GetTopicUID());
  } else {
    model.WriteLoc(entry, QStringLiteral("url"), d.edtLinkURL->text().trimmed());
  }
  ValueListEdited(TZvValueList::Link, entry);
}

void TZvBrickValueLists::sbtParaLinkListDeleteClick() { ValueListDelete(TZvValueList::Link, true); }
void TZvBrickValueLists::sbtParaLinkListMoveUpClick() { ValueListMove(TZvValueList::Link, -1); }
void TZvBrickValueLists::sbtParaLinkListMoveDownClick() { ValueListMove(TZvValueList::Link, 1); }
