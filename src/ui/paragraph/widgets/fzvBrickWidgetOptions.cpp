// The option controls of the price-plan page, made with the panel below the plans' list,
// connected to their handlers, and filled by Load.
#include <QtCore/QSignalBlocker>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include "fzvBrickWidgetOptions.h"
#include "fzvDialogEditCard.h"
#include "fzvBrickValueLists.h"
#include "fzvFrameBrick.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVXML.h"
#include "uzvListValues.h"
#include "uzvNamedWidget.h"
#include "uzvPlanPriceObject.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvWidgetOptionRules.h"

namespace {

// Takes the vertical layout the page already has, so the options land below its existing content;
// only a page without a layout gets a new one. A widget can hold a single layout, so the body
// passed in must have either none or a QVBoxLayout.
QVBoxLayout* OptionsColumn(QWidget* body) {
  if (auto* c = qobject_cast<QVBoxLayout*>(body->layout())) return c;
  auto* c = new QVBoxLayout(body);
  c->setContentsMargins(8, 0, 4, 4);
  return c;
}

QComboBox* WidgetCombo(QWidget* parent, const char* name, const QStringList& texts = {}) {
  auto* box = Named(new QComboBox(parent), name);
  box->addItems(texts);
  return box;
}

QCheckBox* WidgetCheck(QWidget* parent, const char* name, const char* caption) {
  return Named(new QCheckBox(ZvTr(caption), parent), name);
}

// Both ends are included when the step divides the range: 70 to 140 by 10 with "%" gives eight
// texts, "70%" to "140%".
QStringList OptionSteps(int from, int to, int step, const char* unit) {
  QStringList out;
  for (int n = from; n <= to; n += step) out << QString::number(n) + QString::fromLatin1(unit);
  return out;
}

QStringList LeftCenterRight() { return {ZvTr("Left"), ZvTr("Center"), ZvTr("Right")}; }

// A labelled row of a form, the label the control's buddy.
void AddRow(QFormLayout* form, const char* caption, QWidget* control, QWidget* beside = nullptr) {
  // The label gets the control's parent, so the page owns and deletes both.
  auto* label = new QLabel(ZvTr(caption), control->parentWidget());
  label->setBuddy(control);
  if (!beside) {
    form->addRow(label, control);
    return;
  }
  // The stretch takes up the spare width, which keeps the two controls side by side at the left.
  auto* row = new QHBoxLayout;
  row->addWidget(control);
  row->addWidget(beside);
  row->addStretch(1);
  form->addRow(label, row);
}

// The form is made without a parent; adding it to the column hands it over to the page. Fields
// stay at their size hint so that short lists do not stretch across the panel.
QFormLayout* FormBelow(QWidget* body) {
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  OptionsColumn(body)->addLayout(form);
  return form;
}

// A text that is not in the list gives -1, which leaves nothing selected; Writable then refuses a
// write for that list until an entry is chosen.
void SelectOptionText(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }

} // namespace

TZvBrickWidgetOptions::TZvBrickWidgetOptions(TZvFrameBrick& frame) : FFrame(frame), FBound(frame.Binding()) {}

TZvBrickWidgetOptions::~TZvBrickWidgetOptions() = default;

// Has to run before ConnectWidgetOptions and LoadWidgetOptions, which use these controls without
// testing them for null.
void TZvBrickWidgetOptions::BuildWidgetOptions() {
  // ---- price plans ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaPlanPrice);
    QFormLayout* form = FormBelow(body);
    // WriteText stores the entry's text as it stands, so these texts are also the stored values
    // and must stay untranslated. The two ranges give 160px to 300px in tens, then 320px, 340px
    // and 360px.
    cbxPlanPriceWidth =
        WidgetCombo(body, "cbxPlanPriceWidth", OptionSteps(160, 300, 10, "px") + OptionSteps(320, 360, 20, "px"));
    AddRow(form, ZvTrNoop("Width"), cbxPlanPriceWidth);
    cbxPlanPriceFontSize = WidgetCombo(body, "cbxPlanPriceFontSize", OptionSteps(70, 140, 10, "%"));
    AddRow(form, ZvTrNoop("Font"), cbxPlanPriceFontSize);
    // The order counts: the change handler and LoadWidgetOptions both treat entry 0 as left, 1 as
    // center and 2 as right.
    cbxPlanPriceAlign = WidgetCombo(body, "cbxPlanPriceAlign", LeftCenterRight());
    AddRow(form, ZvTrNoop("Alignment"), cbxPlanPriceAlign);
    chkPlanPriceDarkText = WidgetCheck(body, "chkPlanPriceDarkText", ZvTrNoop("Text in black"));
    form->addRow(chkPlanPriceDarkText);
  }
}

void TZvBrickWidgetOptions::ConnectWidgetOptions() {
  // The lists filled at creation show captions and keep the file or colour as their data.
  for (int i = 0; i < FFrame.cbxPlanPriceTemplate->count(); ++i) {
    // The file name must be saved as data before the caption replaces it. For the same reason this
    // runs once per filled list: a second run would take the captions for file names and lose the
    // files.
    const QString file = FFrame.cbxPlanPriceTemplate->itemText(i);
    FFrame.cbxPlanPriceTemplate->setItemData(i, file);
    FFrame.cbxPlanPriceTemplate->setItemText(i, PlanTemplateFromFile(file).Name);
  }

  // QComboBox::activated comes only from the user's choice, so selecting an entry from code does
  // not call the handler.
  const auto list = [this](QComboBox* box, void (TZvBrickWidgetOptions::*handler)()) {
    connect(box, &QComboBox::activated, this, [this, handler] { (this->*handler)(); });
  };
  // QCheckBox::toggled also comes when code changes the tick, so the handler depends on the
  // Updating test in Writable to avoid writing back a value that is merely being shown.
  const auto check = [this](QCheckBox* box, void (TZvBrickWidgetOptions::*handler)()) {
    connect(box, &QCheckBox::toggled, this, [this, handler] { (this->*handler)(); });
  };
  list(cbxPlanPriceWidth, &TZvBrickWidgetOptions::cbxPlanPriceWidthChange);
  list(cbxPlanPriceFontSize, &TZvBrickWidgetOptions::cbxPlanPriceFontSizeChange);
  list(cbxPlanPriceAlign, &TZvBrickWidgetOptions::cbxPlanPriceAlignChange);
  list(FFrame.cbxPlanPriceTemplate, &TZvBrickWidgetOptions::cbxPlanPriceTemplateChange);
  check(chkPlanPriceDarkText, &TZvBrickWidgetOptions::chkPlanPriceDarkTextClick);
}

void TZvBrickWidgetOptions::LoadWidgetOptions() {
  TXMLTag* bv = FBound.BrickVal();
  if (!bv || !FBound.Topic()) return;
  const auto used = [bv](const char* element) {
    return TZvTopic::BrickVal_GetFieldUsed(bv, QString::fromLatin1(element), false);
  };
  const auto read = [bv](const char* key, const char* def) {
    return bv->ReadString(QString::fromLatin1(key), QString::fromLatin1(def));
  };
  // Each default stands for a missing key. WriteAlign removes "planprice.align" for the middle
  // entry, so the missing key reads as "center" and selects entry 1 again.
  if (used("planprice")) {
    SelectOptionText(cbxPlanPriceWidth, read("planprice.width", "220px"));
    SelectOptionText(cbxPlanPriceFontSize, read("planprice.fontsize", "100%"));
    const QString align = read("planprice.align", "center");
    cbxPlanPriceAlign->setCurrentIndex(align == QLatin1String("left") ? 0 : align == QLatin1String("right") ? 2 : 1);
    QString colour;
    const QString file = FindPlanPriceTemplateFile(read("planprice.template", "Basic"), colour);
    // The paragraph stores the template's name while the list keeps files as data, hence the
    // lookup by file. Without a matching file nothing is selected.
    FFrame.cbxPlanPriceTemplate->setCurrentIndex(file.isEmpty() ? -1 : FFrame.cbxPlanPriceTemplate->findData(file));
    if (!file.isEmpty()) {
      const TZvPlanTemplate t = PlanTemplateFromFile(file);
      chkPlanPriceDarkText->setChecked(t.DarkText);
      FFrame.dvcPlanPriceColor->SetSelected(HexToColor(u'#' + t.Colour));
    }
  }
}
