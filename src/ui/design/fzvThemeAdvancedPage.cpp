/*
 * Ties a column of edits, lists and a check box to CSS properties of the element selected in the
 * expert page. The constructor builds the widgets in the Advanced tab and connects them to
 * handlers, which convert the input and pass it to Write. Load goes the other way and fills the
 * widgets from the current theme. Both directions share the page's FUpdating flag: Load raises it,
 * and the handlers return before writing while it is up, so that filling does not write values
 * back.
 */
#include "fzvThemeAdvancedPage.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "fzvThemeExpertPage.h"
#include "sDVCSS.h"
#include "sDVGettext.h"
#include "uzvListValues.h"
#include "uzvTheme.h"
#include "uzvThemePageControls.h"
#include "uzvThemeRules.h"

namespace {

// The empty first entry means no transition: Load selects index 0 when none can be read, and
// OnTransitionChange writes an empty value for it.
const QStringList kTransitionProperties = {
    QString(), "all", "background-color", "background-image", "background-position", "border-bottom-color",
    "border-bottom-width", "border-color", "border-left-color", "border-left-width", "border-right-color",
    "border-right-width", "border-spacing", "border-top-color", "border-top-width", "border-width", "bottom", "color",
    "crop", "font-size", "font-weight", "height", "left", "letter-spacing", "line-height", "margin-bottom",
    "margin-left", "margin-right", "margin-top", "max-height", "max-width", "min-height", "min-width", "opacity",
    "outline-color", "outline-offset", "outline-width", "padding-bottom", "padding-left", "padding-right",
    "padding-top", "right", "text-indent", "text-shadow", "top", "vertical-align", "visibility", "width",
    "word-spacing", "z-index", "zoom"};

// Gives 23 entries: an empty one, rotations of 1 to 10 degrees each way and two scales. The list
// is editable, so other transforms can be typed.
QStringList Transforms() {
  QStringList items{QString()};
  for (int deg = 1; deg <= 10; ++deg) items << QStringLiteral("rotate(%1deg)").arg(deg);
  for (int deg = 1; deg <= 10; ++deg) items << QStringLiteral("rotate(-%1deg)").arg(deg);
  return items << QStringLiteral("scale(1.1)") << QStringLiteral("scale(0.9)");
}

QLabel* Label(QWidget* parent, const char* name, const QString& text) { return Named(new QLabel(text, parent), name); }

} // namespace

TZvThemeAdvancedPage::TZvThemeAdvancedPage(TZvThemeExpertPage& page, std::function<void()> reload)
    : QObject(&page), FPage(page), FReload(std::move(reload)) {
  QWidget* tab = FPage.Page(TZvThemePage::Advanced);
  // The cast is unchecked, so the tab must have been given a QVBoxLayout before this object is
  // created.
  auto* layout = static_cast<QVBoxLayout*>(tab->layout());
  auto* warning = Label(tab, "lblAdvancedWarning",
                        ZvTr("WARNING : these advanced CSS settings can affect the operation and/or the responsive "
                             "behavior of your website if they are misused."));
  warning->setWordWrap(true);
  // Position 0 puts the warning above whatever the tab already holds.
  layout->insertWidget(0, warning);

  auto* form = new QFormLayout;
  layout->addLayout(form);
  // The property named here is the one ThemeEditProperty is later asked for, in Load, in
  // edtPosChange and for the offset labels. The two must stay in step.
  edtSizeW = ThemeEdit(tab, "edtSizeW", "width");
  edtSizeMinH = ThemeEdit(tab, "edtSizeMinH", "min-height");
  edtMaxW = ThemeEdit(tab, "edtMaxW", "max-width");
  form->addRow(ZvTr("Width"), edtSizeW);
  form->addRow(ZvTr("Min-height"), edtSizeMinH);
  form->addRow(ZvTr("Max-width"), edtMaxW);

  cbxPosition = ThemeList(tab, "cbxPosition", {QString(), "static", "relative", "fixed", "absolute", "inherit"});
  edtPosZIndex = ThemeEdit(tab, "edtPosZIndex", "z-index");
  form->addRow(ZvTr("Position"), cbxPosition);
  form->addRow(QStringLiteral("z-index"), edtPosZIndex);
  auto* offsets = new QGridLayout;
  edtPosT = ThemeEdit(tab, "edtPosT", "top");
  edtPosR = ThemeEdit(tab, "edtPosR", "right");
  edtPosB = ThemeEdit(tab, "edtPosB", "bottom");
  edtPosL = ThemeEdit(tab, "edtPosL", "left");
  int column = 0;
  for (QLineEdit* e : {edtPosT, edtPosR, edtPosB, edtPosL}) {
    offsets->addWidget(new QLabel(ThemeEditProperty(e), tab), 0, column);
    // The column advances after the edit is placed, so a label and its edit share a column.
    offsets->addWidget(e, 1, column++);
  }
  form->addRow(QString(), offsets);

  cbxFloat = ThemeList(tab, "cbxFloat", {QString(), "none", "left", "right"});
  form->addRow(ZvTr("Float"), cbxFloat);
  edtTransform = ThemeList(tab, "edtTransform", Transforms(), true);
  // Done before the connections below, so choosing the empty entry here reaches no handler.
  edtTransform->setCurrentIndex(0);
  form->addRow(ZvTr("Transform"), edtTransform);

  auto* transition = new QGridLayout;
  cbxTransProp = ThemeList(tab, "cbxTransProp", kTransitionProperties);
  edtTransDur = ThemeEdit(tab, "edtTransDur");
  cbxTransFunc = ThemeList(tab, "cbxTransFunc", {QString(), "ease", "linear", "ease-in", "ease-out", "ease-in-out"});
  edtTransDelay = ThemeEdit(tab, "edtTransDelay");
  transition->addWidget(Label(tab, "lblTransProp", ZvTr("property")), 0, 0);
  transition->addWidget(Label(tab, "lblTransDur", ZvTr("dur.")), 0, 1);
  transition->addWidget(Label(tab, "lblTransFunc", ZvTr("timing")), 0, 2);
  transition->addWidget(Label(tab, "lblTransDelay", ZvTr("delay")), 0, 3);
  transition->addWidget(cbxTransProp, 1, 0);
  transition->addWidget(edtTransDur, 1, 1);
  transition->addWidget(cbxTransFunc, 1, 2);
  transition->addWidget(edtTransDelay, 1, 3);
  form->addRow(Label(tab, "lblTrans", ZvTr("Transition")), transition);

  chkNoOutline = Named(new QCheckBox(QStringLiteral("outline : none"), tab), "chkNoOutline");
  form->addRow(QString(), chkNoOutline);
  cbxGrayscale = Named(new QComboBox(tab), "cbxGrayscale");
  cbxGrayscale->addItem(QString());
  cbxGrayscale->addItem(ZvTr("None"), QStringLiteral("none"));
  // Combo box items show "&" as it is, unlike labels and buttons, so the doubled sign of the
  // translated text is halved. The CSS value is kept as item data, apart from the caption.
  cbxGrayscale->addItem(ZvTr("Black && white").replace(QLatin1String("&&"), QLatin1String("&")),
                        QStringLiteral("grayscale(100%)"));
  form->addRow(ZvTr("Filtering"), cbxGrayscale);
  layout->addStretch(1);

  for (QLineEdit* e : {edtSizeW, edtSizeMinH}) connect(e, &QLineEdit::textChanged, this, [this] { OnSizeChange(); });
  connect(edtMaxW, &QLineEdit::textChanged, this, [this] { edtMaxWChange(); });
  // currentIndexChanged also reports changes made by code, unlike the activated signal used for
  // the other fixed lists, which reports only a choice by the user.
  connect(cbxPosition, &QComboBox::currentIndexChanged, this, [this] { cbxPositionChange(); });
  connect(edtPosZIndex, &QLineEdit::textChanged, this, [this] { edtPosZIndexChange(); });
  for (QLineEdit* e : {edtPosT, edtPosR, edtPosB, edtPosL})
    connect(e, &QLineEdit::textChanged, this, [this, e] { edtPosChange(e); });
  connect(cbxFloat, &QComboBox::activated, this, [this] { cbxFloatChange(); });
  // A pick from the editable list changes its edit text too, so this one signal covers both typing
  // and choosing.
  connect(edtTransform, &QComboBox::editTextChanged, this, [this] { edtTransformChange(); });
  connect(cbxTransProp, &QComboBox::activated, this, [this] { OnTransitionChange(); });
  connect(cbxTransFunc, &QComboBox::activated, this, [this] { OnTransitionChange(); });
  for (QLineEdit* e : {edtTransDur, edtTransDelay})
    connect(e, &QLineEdit::textChanged, this, [this] { OnTransitionChange(); });
  connect(chkNoOutline, &QCheckBox::toggled, this, [this] { chkNoOutlineClick(); });
  connect(cbxGrayscale, &QComboBox::activated, this, [this] { cbxGrayscaleChange(); });
  // Brings the z-index and offset fields into the enabled state that matches the position list.
  cbxPositionChange();
}

bool TZvThemeAdvancedPage::Updating() const { return FPage.FUpdating; }

void TZvThemeAdvancedPage::Write(const QString& prop, const QString& value) { FPage.SetThemeElementStyle(prop, value); }

void TZvThemeAdvancedPage::Load() {
  const TZvTheme* theme = GetCurrentTheme();
  const QString selector = FPage.GetCurrentSelector();
  // Without a theme or a selection the widgets keep what they showed before.
  if (!theme || selector.isEmpty()) return;
  // Restores the former value of the flag on leaving, so a Load inside another update does not end
  // that update early.
  QScopedValueRollback<bool> updating(FPage.FUpdating, true);
  const auto stored = [&](const char* prop) { return theme->GetStyle(selector, QString::fromLatin1(prop), QString()); };
  for (QLineEdit* e : {edtSizeW, edtMaxW, edtSizeMinH, edtPosT, edtPosR, edtPosB, edtPosL})
    e->setText(theme->ExtractCSSNumWithUnit(selector, ThemeEditProperty(e)));
  // A stored value that is not in the list gives index -1, and the list then shows no entry.
  cbxFloat->setCurrentIndex(cbxFloat->findText(stored("float")));
  cbxPosition->setCurrentIndex(cbxPosition->findText(stored("position")));
  // Called directly because the signal stays silent when the index did not change. With the flag
  // up it only enables or disables the fields.
  cbxPositionChange();
  edtPosZIndex->setText(theme->ExtractCSSNum(selector, QStringLiteral("z-index"), QString()));
  SelectListValue(cbxGrayscale, stored("filter"));
  edtTransform->setEditText(stored("transform"));

  QString prop, dur, func, delay;
  if (theme->ExtractCSSTransition(selector, QStringLiteral("transition"), prop, dur, func, delay)) {
    cbxTransProp->setCurrentIndex(cbxTransProp->findText(prop));
    cbxTransFunc->setCurrentIndex(cbxTransFunc->findText(func));
  } else {
    cbxTransProp->setCurrentIndex(0);
    cbxTransFunc->setCurrentIndex(0);
  }
  edtTransDur->setText(dur);
  edtTransDelay->setText(delay);
  // isHidden() is true only when the box itself was hidden, not when its tab is merely out of
  // view, so a box on an inactive tab is still filled. A hidden one is left unchecked.
  chkNoOutline->setChecked(!chkNoOutline->isHidden() && stored("outline") == QLatin1String("none"));
}

void TZvThemeAdvancedPage::OnSizeChange() {
  if (Updating()) return;
  // One handler serves both edits and writes both properties, whichever of them changed.
  Write(QStringLiteral("width"), ThemeLengthValue(edtSizeW->text()));
  Write(QStringLiteral("min-height"), ThemeLengthValue(edtSizeMinH->text()));
}

void TZvThemeAdvancedPage::edtMaxWChange() {
  if (Updating()) return;
  Write(QStringLiteral("max-width"), ThemeLengthValue(edtMaxW->text()));
}

void TZvThemeAdvancedPage::cbxPositionChange() {
  // Index 0 is the empty entry and -1 a value unknown to the list; both disable the fields. This
  // comes before the flag test because Load relies on it.
  const bool positioned = cbxPosition->currentIndex() > 0;
  for (QLineEdit* e : {edtPosZIndex, edtPosT, edtPosR, edtPosB, edtPosL}) e->setEnabled(positioned);
  if (Updating()) return;
  Write(QStringLiteral("position"), cbxPosition->currentText());
}

void TZvThemeAdvancedPage::edtPosZIndexChange() {
  if (Updating()) return;
  // A number without unit; a stacking order below the others keeps its sign.
  const QString text = edtPosZIndex->text().trimmed();
  QString value = CssLengthValue(text, QString(), true);
  // The sign is put back only on a number other than zero: "-5" keeps it, "-0" ends as "0", and an
  // empty result does not become a lone "-".
  if (text.startsWith(u'-') && !value.isEmpty() && value != QLatin1String("0")) value.prepend(u'-');
  Write(QStringLiteral("z-index"), value);
}

void TZvThemeAdvancedPage::edtPosChange(QLineEdit* edit) {
  if (Updating()) return;
  // The edit itself tells which of the four offsets to write.
  Write(ThemeEditProperty(edit), ThemeLengthValue(edit->text()));
}

void TZvThemeAdvancedPage::cbxFloatChange() {
  if (Updating()) return;
  Write(QStringLiteral("float"), cbxFloat->currentText());
}

void TZvThemeAdvancedPage::edtTransformChange() {
  if (Updating()) return;
  // Runs at each change of the text, so half-typed transforms are written as well.
  Write(QStringLiteral("transform"), edtTransform->currentText());
}

void TZvThemeAdvancedPage::OnTransitionChange() {
  if (Updating()) return;
  const QString prop = cbxTransProp->currentText();
  const QString func = cbxTransFunc->currentText();
  QString value;
  // Property, timing and duration are all needed; if one is missing an empty value is written in
  // place of a partial transition. The delay is optional. The duration comes before the delay
  // because CSS reads the first time of a transition as its duration and the second as its delay.
  if (!prop.isEmpty() && !func.isEmpty() && !edtTransDur->text().trimmed().isEmpty())
    value = QStringList{prop, ThemeDurationValue(edtTransDur->text()), func, ThemeDurationValue(edtTransDelay->text())}
                .join(u' ');
  Write(QStringLiteral("transition"), value);
}

void TZvThemeAdvancedPage::chkNoOutlineClick() {
  if (Updating()) return;
  // Unchecking writes an empty value rather than some other outline.
  Write(QStringLiteral("outline"), chkNoOutline->isChecked() ? QStringLiteral("none") : QString());
}

void TZvThemeAdvancedPage::cbxGrayscaleChange() {
  if (Updating()) return;
  Write(QStringLiteral("filter"), GetListValue(cbxGrayscale));
  // The reload follows the write so that the preview picks up the new filter. The test is needed
  // because calling an empty std::function throws.
  if (FReload) FReload();
}
