// The option controls of the card, rating, percentage and price-plan pages, made with
// the panel below each object's list, connected to their handlers, and filled by Load.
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

// Pair entries: the caption shown, the value as the entry's data.
void AddPairs(QComboBox* box, std::initializer_list<std::pair<QString, QString>> pairs) {
  for (const auto& [caption, value] : pairs) box->addItem(caption, value);
}

QStringList OptionSteps(int from, int to, int step, const char* unit) {
  QStringList out;
  for (int n = from; n <= to; n += step) out << QString::number(n) + QString::fromLatin1(unit);
  return out;
}

QStringList LeftCenterRight() { return {ZvTr("Left"), ZvTr("Center"), ZvTr("Right")}; }

// A labelled row of a form, the label the control's buddy.
void AddRow(QFormLayout* form, const char* caption, QWidget* control, QWidget* beside = nullptr) {
  auto* label = new QLabel(ZvTr(caption), control->parentWidget());
  label->setBuddy(control);
  if (!beside) {
    form->addRow(label, control);
    return;
  }
  auto* row = new QHBoxLayout;
  row->addWidget(control);
  row->addWidget(beside);
  row->addStretch(1);
  form->addRow(label, row);
}

QFormLayout* FormBelow(QWidget* body) {
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  OptionsColumn(body)->addLayout(form);
  return form;
}

void SelectOptionText(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }

// A small button in the colours of the grid style sheet's button class.
QIcon ButtonSwatch(const QString& classes, int height) {
  static const struct {
    const char* cls;
    const char* back;
    const char* text;
  } kColours[] = {{"btn-primary", "#006dcc", "#ffffff"}, {"btn-info", "#49afcd", "#ffffff"},
                  {"btn-success", "#5bb75b", "#ffffff"}, {"btn-warning", "#faa732", "#ffffff"},
                  {"btn-danger", "#da4f49", "#ffffff"},  {"btn-inverse", "#363636", "#ffffff"},
                  {"disabled", "#e6e6e6", "#999999"}};
  QColor back(0xf5, 0xf5, 0xf5), text(0x33, 0x33, 0x33);
  for (const auto& c : kColours)
    if (classes.contains(QLatin1String(c.cls))) {
      back = QColor(QString::fromLatin1(c.back));
      text = QColor(QString::fromLatin1(c.text));
    }
  QPixmap pm(height * 2, height);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(0xcc, 0xcc, 0xcc));
  p.setBrush(back);
  p.drawRoundedRect(QRectF(0.5, 0.5, pm.width() - 1.0, pm.height() - 1.0), 3, 3);
  p.setPen(text);
  p.drawLine(QPointF(height * 0.5, height * 0.5), QPointF(height * 1.5, height * 0.5));
  return QIcon(pm);
}

} // namespace

TZvBrickWidgetOptions::TZvBrickWidgetOptions(TZvFrameBrick& frame) : FFrame(frame), FBound(frame.Binding()) {}

TZvBrickWidgetOptions::~TZvBrickWidgetOptions() = default;

void TZvBrickWidgetOptions::BuildWidgetOptions() {
  BuildRatingOptions();
  BuildPercentPlanOptions();
}

void TZvBrickWidgetOptions::BuildRatingOptions() {
  // ---- ratings ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaRatings);
    QFormLayout* form = FormBelow(body);
    cbxRatingDisplay = WidgetCombo(body, "cbxRatingDisplay", {ZvTr("List"), ZvTr("Slider")});
    AddRow(form, ZvTrNoop("Display"), cbxRatingDisplay);
    cbxRatingSliderSpeed = WidgetCombo(body, "cbxRatingSliderSpeed", OptionSteps(2, 18, 1, ""));
    cbxRatingSliderSpeed->setToolTip(ZvTr("Interval (s)"));
    lblRatingSliderSpeed = Named(new QLabel(ZvTr("Freq."), body), "lblRatingSliderSpeed");
    lblRatingSliderSpeed->setBuddy(cbxRatingSliderSpeed);
    chkRatingSliderIndicators = WidgetCheck(body, "chkRatingSliderIndicators", ZvTrNoop("Buttons"));
    {
      auto* row = new QHBoxLayout;
      row->addWidget(cbxRatingSliderSpeed);
      row->addWidget(chkRatingSliderIndicators);
      row->addStretch(1);
      form->addRow(lblRatingSliderSpeed, row);
    }
    cbxRatingsFontSize = WidgetCombo(body, "cbxRatingsFontSize", OptionSteps(70, 160, 10, "%"));
    AddRow(form, ZvTrNoop("Font"), cbxRatingsFontSize);
    cbxRatingsWidth =
        WidgetCombo(body, "cbxRatingsWidth", {"100%", "75%", "200px", "300px", "400px", "480px", "640px", "960px"});
    cbxRatingsWidth->setEditable(true);
    AddRow(form, ZvTrNoop("Width"), cbxRatingsWidth);
    cbxRatingsSize = WidgetCombo(body, "cbxRatingsSize");
    AddPairs(cbxRatingsSize, {{QStringLiteral("1"), QString()},
                              {QStringLiteral("2"), QStringLiteral("fa-lg")},
                              {QStringLiteral("3"), QStringLiteral("fa-2x")},
                              {QStringLiteral("4"), QStringLiteral("fa-3x")},
                              {QStringLiteral("5"), QStringLiteral("fa-5x")}});
    AddRow(form, ZvTrNoop("Size"), cbxRatingsSize);
    cbxRatingsMax = WidgetCombo(body, "cbxRatingsMax");
    AddPairs(cbxRatingsMax, {{QStringLiteral(" "), QStringLiteral("0")},
                             {QStringLiteral("3"), QStringLiteral("3")},
                             {QStringLiteral("5"), QStringLiteral("5")}});
    AddRow(form, ZvTrNoop("Max."), cbxRatingsMax);
    cbxRatingsQuote = WidgetCombo(body, "cbxRatingsQuote",
                                  {QString(), QStringLiteral("« »"), QStringLiteral("“ ”"), QStringLiteral("\" \"")});
    AddRow(form, ZvTrNoop("Quote"), cbxRatingsQuote);
    cbxRatingsStyle = WidgetCombo(body, "cbxRatingsStyle", {QStringLiteral("↑"), QStringLiteral("↓")});
    AddRow(form, ZvTrNoop("Style"), cbxRatingsStyle);
    auto* group = Named(new QGroupBox(ZvTr("Picture"), body), "gbxRatingsPicture");
    auto* picture = new QFormLayout(group);
    cbxRatingsImgFrame =
        WidgetCombo(group, "cbxRatingsImgFrame",
                    {QString(), "simple1", "simple2", "drop-shadow", "thin-border", "wide-border", "rounded"});
    AddRow(picture, ZvTrNoop("Picture frames"), cbxRatingsImgFrame);
    cbxRatingsAlign = WidgetCombo(group, "cbxRatingsAlign", LeftCenterRight());
    AddRow(picture, ZvTrNoop("Alignment"), cbxRatingsAlign);
    cbxRatingImgWidth = WidgetCombo(group, "cbxRatingImgWidth", RatingPictureWidths());
    AddRow(picture, ZvTrNoop("Width"), cbxRatingImgWidth);
    form->addRow(group);
  }
}

void TZvBrickWidgetOptions::BuildPercentPlanOptions() {
  // ---- price plans ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaPlanPrice);
    QFormLayout* form = FormBelow(body);
    cbxPlanPriceWidth =
        WidgetCombo(body, "cbxPlanPriceWidth", OptionSteps(160, 300, 10, "px") + OptionSteps(320, 360, 20, "px"));
    AddRow(form, ZvTrNoop("Width"), cbxPlanPriceWidth);
    cbxPlanPriceFontSize = WidgetCombo(body, "cbxPlanPriceFontSize", OptionSteps(70, 140, 10, "%"));
    AddRow(form, ZvTrNoop("Font"), cbxPlanPriceFontSize);
    cbxPlanPriceAlign = WidgetCombo(body, "cbxPlanPriceAlign", LeftCenterRight());
    AddRow(form, ZvTrNoop("Alignment"), cbxPlanPriceAlign);
    chkPlanPriceDarkText = WidgetCheck(body, "chkPlanPriceDarkText", ZvTrNoop("Text in black"));
    form->addRow(chkPlanPriceDarkText);
  }
}

void TZvBrickWidgetOptions::ConnectWidgetOptions() {
  // The lists filled at creation show captions and keep the file or colour as their data.
  for (int i = 0; i < FFrame.cbxPlanPriceTemplate->count(); ++i) {
    const QString file = FFrame.cbxPlanPriceTemplate->itemText(i);
    FFrame.cbxPlanPriceTemplate->setItemData(i, file);
    FFrame.cbxPlanPriceTemplate->setItemText(i, PlanTemplateFromFile(file).Name);
  }
  const int swatch = FFrame.fontMetrics().height();

  FFrame.ValueLists().cbxParaLinkListButtonType->setIconSize(QSize(swatch * 2, swatch));
  for (int i = 0; i < FFrame.ValueLists().cbxParaLinkListButtonType->count(); ++i)
    FFrame.ValueLists().cbxParaLinkListButtonType->setItemIcon(
        i, ButtonSwatch(FFrame.ValueLists().cbxParaLinkListButtonType->itemData(i).toString(), swatch));

  const auto list = [this](QComboBox* box, void (TZvBrickWidgetOptions::*handler)()) {
    connect(box, &QComboBox::activated, this, [this, handler] { (this->*handler)(); });
  };
  const auto editable = [this](QComboBox* box, void (TZvBrickWidgetOptions::*handler)()) {
    connect(box, &QComboBox::activated, this, [this, handler] { (this->*handler)(); });
    connect(box, &QComboBox::editTextChanged, this, [this, handler] { (this->*handler)(); });
  };
  const auto check = [this](QCheckBox* box, void (TZvBrickWidgetOptions::*handler)()) {
    connect(box, &QCheckBox::toggled, this, [this, handler] { (this->*handler)(); });
  };
  list(cbxRatingDisplay, &TZvBrickWidgetOptions::cbxRatingDisplayChange);
  list(cbxRatingSliderSpeed, &TZvBrickWidgetOptions::cbxRatingSliderSpeedChange);
  check(chkRatingSliderIndicators, &TZvBrickWidgetOptions::chkRatingSliderIndicatorsClick);
  list(cbxRatingsFontSize, &TZvBrickWidgetOptions::cbxRatingsFontSizeChange);
  editable(cbxRatingsWidth, &TZvBrickWidgetOptions::cbxRatingsWidthChange);
  list(cbxRatingsSize, &TZvBrickWidgetOptions::cbxRatingsSizeChange);
  list(cbxRatingsMax, &TZvBrickWidgetOptions::cbxRatingsMaxChange);
  list(cbxRatingsQuote, &TZvBrickWidgetOptions::cbxRatingsQuoteChange);
  list(cbxRatingsStyle, &TZvBrickWidgetOptions::cbxRatingsStyleChange);
  list(cbxRatingsImgFrame, &TZvBrickWidgetOptions::cbxRatingsImgFrameChange);
  list(cbxRatingsAlign, &TZvBrickWidgetOptions::cbxRatingsAlignChange);
  list(cbxRatingImgWidth, &TZvBrickWidgetOptions::cbxRatingImgWidthChange);
  list(cbxPlanPriceWidth, &TZvBrickWidgetOptions::cbxPlanPriceWidthChange);
  list(cbxPlanPriceFontSize, &TZvBrickWidgetOptions::cbxPlanPriceFontSizeChange);
  list(cbxPlanPriceAlign, &TZvBrickWidgetOptions::cbxPlanPriceAlignChange);
  list(FFrame.cbxPlanPriceTemplate, &TZvBrickWidgetOptions::cbxPlanPriceTemplateChange);
  check(chkPlanPriceDarkText, &TZvBrickWidgetOptions::chkPlanPriceDarkTextClick);

  const auto on = [this](QToolButton* b, void (TZvBrickWidgetOptions::*handler)()) {
    if (b) connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  const TZvBrickValueLists::TValueListControls& r = FFrame.ValueLists().ValueList(TZvValueList::Rating);
  on(r.Add, &TZvBrickWidgetOptions::btnRatingsAddValClick);
  on(r.Edit, &TZvBrickWidgetOptions::btnRatingsEditValClick);
  on(r.Delete, &TZvBrickWidgetOptions::btnRatingsDelValClick);
  on(r.MoveUp, &TZvBrickWidgetOptions::btnRatingsMoveUpClick);
  on(r.MoveDown, &TZvBrickWidgetOptions::btnRatingsMoveDownClick);
  connect(r.View, &QTreeView::activated, this, [this] { btnRatingsEditValClick(); });
  FRunCardDialog = [](TZvDialogEditCard& d) {
    return d.exec() == QDialog::Accepted;
  };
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
  TZvSite* site = FBound.Topic()->ParentSite();
  if (used("ratings")) {
    cbxRatingDisplay->setCurrentIndex(read("ratings.display", "list") == QLatin1String("list") ? 0 : 1);
    cbxRatingSliderSpeed->setCurrentIndex(qMax(0, bv->ReadInteger(QStringLiteral("ratings.slider.speed"), 3) - 2));
    chkRatingSliderIndicators->setChecked(bv->ReadBool(QStringLiteral("ratings.slider.indicators"), true));
    SelectOptionText(cbxRatingsFontSize, read("ratings.fontsize", "100%"));
    cbxRatingsWidth->setCurrentText(read("ratings.width", "100%"));
    SelectListValue(cbxRatingsSize, read("ratings.size", "fa-lg"));
    SelectListValue(cbxRatingsMax, read("ratings.maxrate", "5"));
    cbxRatingsQuote->setCurrentIndex(bv->ReadInteger(QStringLiteral("ratings.quote"), 1));
    cbxRatingsStyle->setCurrentIndex(bv->ReadInteger(QStringLiteral("ratings.style"), 0));
    SelectOptionText(cbxRatingsImgFrame, read("ratings.img.frame", ""));
    const QString align = read("ratings.align", "left");
    cbxRatingsAlign->setCurrentIndex(align == QLatin1String("left") ? 0 : align == QLatin1String("right") ? 2 : 1);
    cbxRatingDisplayChange();
  }
  if (used("planprice")) {
    SelectOptionText(cbxPlanPriceWidth, read("planprice.width", "220px"));
    SelectOptionText(cbxPlanPriceFontSize, read("planprice.fontsize", "100%"));
    const QString align = read("planprice.align", "center");
    cbxPlanPriceAlign->setCurrentIndex(align == QLatin1String("left") ? 0 : align == QLatin1String("right") ? 2 : 1);
    QString colour;
    const QString file = FindPlanPriceTemplateFile(read("planprice.template", "Basic"), colour);
    FFrame.cbxPlanPriceTemplate->setCurrentIndex(file.isEmpty() ? -1 : FFrame.cbxPlanPriceTemplate->findData(file));
    if (!file.isEmpty()) {
      const TZvPlanTemplate t = PlanTemplateFromFile(file);
      chkPlanPriceDarkText->setChecked(t.DarkText);
      FFrame.dvcPlanPriceColor->SetSelected(HexToColor(u'#' + t.Colour));
    }
  }
}
