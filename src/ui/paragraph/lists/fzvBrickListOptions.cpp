// The options shown with the form's value list in the paragraph editor: the form's submission hint, consent indicator
// and layout boxes.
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

// Reuses the body's column if there is one, since a widget takes a single layout; the new controls
// then follow its present content.
QVBoxLayout* ColumnOfBody(QWidget* body) {
  if (auto* c = qobject_cast<QVBoxLayout*>(body->layout())) return c;
  auto* c = new QVBoxLayout(body);
  c->setContentsMargins(8, 0, 4, 4);
  return c;
}

// The callers only mark the caption with ZvTrNoop; it is translated here, when the box is made.
QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption) {
  return Named(new QCheckBox(ZvTr(caption), parent), name);
}

} // namespace

// Puts both icons in the hint row; SetFormHint later shows one of them, depending on whether the
// form is complete.
void TZvBrickValueLists::BuildListOptions() {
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
    // Plain text, so that characters of the hint that look like markup are shown as they are.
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
  // The options write at once and refresh the object.
  const auto written = [this] {
    FBound.Changed(TZvPreviewScope::Object);
  };
  // False while the panel is loading or has no paragraph, when a toggle must not be stored.
  const auto ready = [this] {
    return !FBound.Updating() && FBound.BrickVal() && FBound.Topic();
  };
  // The lambdas are captured by copy because ready and written are locals that end with this
  // method, while the connections live on.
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
  // Both positions are written out. A form without a stored value reads as aside, so this box
  // starts checked, while the other two start unchecked.
  connect(chkParaFormLabelPos, &QCheckBox::toggled, this, [=, this](bool on) {
    if (!ready()) return;
    FBound.BrickVal()->WriteString(QStringLiteral("form.labels.position"),
                                   on ? QStringLiteral("aside") : QStringLiteral("above"));
    written();
  });
}

// Runs the callback registered for the list, if there is one, and then fills the options that
// belong to the list.
void TZvBrickValueLists::ValueListFilled(TZvValueList AList) {
  if (FFilled[int(AList)]) FFilled[int(AList)]();
  switch (AList) {
  case TZvValueList::FormField: FillFormOptions(); break;
  default: break;
  }
}

void TZvBrickValueLists::FillFormOptions() {
  if (!FBound.BrickVal()) return;
  // Editing and deleting need a selected row; a row of -1, as in an empty list, disables both
  // buttons.
  const bool selected = ValueListRow(TZvValueList::FormField) >= 0;
  for (QToolButton* b : {FFrame.sbtParaFormFieldEdit, FFrame.sbtParaFormFieldDel})
    if (b) b->setEnabled(selected);
  SetFormHint();
  SetFormGDPRIndicator();
  // The signals stay blocked until the method ends. The list can be filled while FBound is not
  // updating, and setChecked would then write the defaults into the paragraph and refresh the
  // object.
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
  // One icon is shown at a time: the action icon for a complete form, the warning for an
  // incomplete one, whose text is also red.
  imgFormAction->setVisible(hint.Complete);
  imgFormWarning->setVisible(!hint.Complete);
  QPalette p = lblFormHint->palette();
  // The normal colour comes from the panel's palette, as the label's own may still hold the red of
  // an earlier hint.
  p.setColor(QPalette::WindowText, hint.Complete ? FFrame.palette().color(QPalette::WindowText) : QColor(Qt::red));
  lblFormHint->setPalette(p);
}

void TZvBrickValueLists::SetFormGDPRIndicator() {
  const TZvSite* site = FBound.Topic() ? FBound.Topic()->ParentSite() : nullptr;
  if (!site || !FBound.BrickVal()) return;
  // All three are hidden first, so that one indicator at most remains from the choice below.
  for (QLabel* l : {FFrame.imgGDPRok, FFrame.imgGDPRWarning, FFrame.imgGDPRHelp}) l->hide();
  if (!site->GetComplyToGDPR()) {
    FFrame.imgGDPRHelp->show();
    return;
  }
  // A missing status counts as "auto", where the topic's check of the form decides. "ok" is
  // accepted without that check, and any other status shows the warning. For example, "auto" with
  // a failed check gives the warning.
  const QString status = FBound.BrickVal()->ReadString(QStringLiteral("form.gdpr_status"), QStringLiteral("auto"));
  if (status == QLatin1String("ok") ||
      (status == QLatin1String("auto") && FBound.Topic()->BrickVal_IsFormGDPR(FBound.BrickVal())))
    FFrame.imgGDPRok->show();
  else
    FFrame.imgGDPRWarning->show();
}
