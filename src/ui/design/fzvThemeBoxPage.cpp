/*
 * Lets the user edit the margins, paddings, border, corner radii and box shadow of the selected
 * element. The constructor builds the controls on one tab and connects them last; Load then fills
 * them from the current theme's style for the selected selector. An edit runs a handler that turns
 * the texts into a CSS value and passes it to the expert page through Write. The page's FUpdating
 * flag ties this together: filling by code happens with the flag set, and handlers return while it
 * is set. Track bars and presets therefore fill their group first and call the handlers only after
 * the flag is cleared.
 */
#include "fzvThemeBoxPage.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "fzvThemeExpertPage.h"
#include "sDVCSS.h"
#include "sDVColorText.h"
#include "sDVGettext.h"
#include "uzvListValues.h"
#include "uzvTheme.h"
#include "uzvThemePageControls.h"
#include "uzvThemeRules.h"

namespace {

// Caption and value: top, right, bottom and left widths, style and colour.
const char* const kBorderPresets[][2] = {
    {ZvTrNoop("simple white"), "1 1 1 1 solid rgba(255,255,255,1)"},
    {ZvTrNoop("simple grey 1"), "1 1 1 1 solid rgba(0,0,0,0.25)"},
    {ZvTrNoop("simple grey 2"), "1 1 1 1 solid rgba(0,0,0,0.5)"},
    {ZvTrNoop("simple grey 3"), "1 1 1 1 solid rgba(0,0,0,0.75)"},
    {ZvTrNoop("simple black"), "1 1 1 1 solid rgba(0,0,0,1)"},
    {ZvTrNoop("medium white"), "3 3 3 3 solid rgba(255,255,255,1)"},
    {ZvTrNoop("medium grey 1"), "3 3 3 3 solid rgba(0,0,0,0.25)"},
    {ZvTrNoop("medium grey 2"), "3 3 3 3 solid rgba(0,0,0,0.50)"},
    {ZvTrNoop("medium grey 3"), "3 3 3 3 solid rgba(0,0,0,0.75)"},
    {ZvTrNoop("medium black"), "3 3 3 3 solid rgba(0,0,0,1)"},
};

// Caption and value: dx, dy, blur, spread, style and colour.
const char* const kBoxShadowPresets[][2] = {
    {ZvTrNoop("basic"), "2 2 10 0 default rgba(0,0,0,0.75)"},
    {ZvTrNoop("light 1"), "0 0 10 0 default rgba(0,0,0,0.5)"},
    {ZvTrNoop("light 2"), "2 2 20 0 default rgba(0,0,0,0.5)"},
    {ZvTrNoop("hard"), "5 5 1 0 default rgba(0,0,0,0.5)"},
    {ZvTrNoop("bottom"), "0 8 10 -6 default rgba(0,0,0,1)"},
    {ZvTrNoop("top"), "0 -8 10 -6 default rgba(0,0,0,1)"},
    {ZvTrNoop("left"), "-8 0 10 -6 default rgba(0,0,0,1)"},
    {ZvTrNoop("right"), "8 0 10 -6 default rgba(0,0,0,1)"},
    {ZvTrNoop("inset"), "0 0 10 0 inset rgba(0,0,0,1)"},
    {ZvTrNoop("inset top"), "0 8 12 -8 inset rgba(0,0,0,1)"},
    {ZvTrNoop("inset bottom"), "0 -8 12 -8 inset rgba(0,0,0,1)"},
    {ZvTrNoop("inset left"), "-8 0 12 -8 inset rgba(0,0,0,1)"},
    {ZvTrNoop("inset right"), "8 0 12 -8 inset rgba(0,0,0,1)"},
};

// The placeholder is entry 0 and carries no data, so the preset at array index i sits at list
// index i + 1: "simple white" is entry 1. The caption is translated, while the value is kept
// untranslated as item data, so a preset means the same in each language.
template <size_t N>
QComboBox* PresetList(QWidget* parent, const char* name, const char* placeholder, const char* const (&items)[N][2]) {
  auto* list = Named(new QComboBox(parent), name);
  list->addItem(ZvTr(placeholder));
  for (const auto& item : items) list->addItem(ZvTr(item[0]), QString::fromLatin1(item[1]));
  return list;
}

// The validator limits typing to digits but does not stop setText, so Load and the presets can
// still put other text in. An empty edit also matches the pattern, which the track bar needs for
// its unset position.
QLineEdit* NumberEdit(QWidget* parent, const char* name) {
  QLineEdit* edit = ThemeEdit(parent, name);
  static const QRegularExpression digits(QStringLiteral("\\d*"));
  edit->setValidator(new QRegularExpressionValidator(digits, edit));
  edit->setText(QStringLiteral("0"));
  return edit;
}

// A group of four side edits in the order top, right, bottom, left with their all-sides bar.
QGroupBox* SidesGroup(QWidget* page, const QString& title, std::initializer_list<QLineEdit*> edits,
                      const QStringList& captions, QSlider* bar) {
  auto* group = new QGroupBox(title, page);
  auto* grid = new QGridLayout(group);
  int column = 0;
  // The caption iterator moves along with the edits and is not checked against its end, so a
  // caller must pass at least as many captions as edits.
  auto caption = captions.begin();
  for (QLineEdit* edit : edits) {
    edit->setParent(group);
    grid->addWidget(new QLabel(*caption++, group), 0, column);
    grid->addWidget(edit, 1, column++);
  }
  // With a bar, rows 0 to 2 of the grid are taken and a caller adds its own controls from row 3,
  // as the border group does. Without one, row 2 is still free, and the shadow group starts there.
  if (bar) {
    bar->setParent(group);
    grid->addWidget(bar, 2, 0, 1, column);
  }
  return group;
}

// When the colour could not be read, the value of color is ignored and the automatic entry is
// selected, so callers may pass whatever the failed read left behind.
void ShowColor(TDVColorBox* box, bool read, TCssColor color) {
  if (read) box->SetSelectedA(color);
  else box->SetSelected(kAutomaticColor);
}

} // namespace

TZvThemeBoxPage::TZvThemeBoxPage(TZvThemeExpertPage& page) : QObject(&page), FPage(page) {
  QWidget* tab = FPage.Page(TZvThemePage::Pos);
  // The cast is unchecked: the expert page must have given this tab a QVBoxLayout before this
  // object is constructed.
  auto* layout = static_cast<QVBoxLayout*>(tab->layout());
  const QStringList sides = {ZvTr("Top"), ZvTr("Right"), ZvTr("Bottom"), ZvTr("Left")};

  // The property name given here is what ThemeEditProperty returns later, both when Load reads the
  // style and when a handler writes it. The border, radius and shadow edits have no such name
  // because each of those groups is written as one shorthand value.
  edtMarginT = ThemeEdit(tab, "edtMarginT", "margin-top");
  edtMarginR = ThemeEdit(tab, "edtMarginR", "margin-right");
  edtMarginB = ThemeEdit(tab, "edtMarginB", "margin-bottom");
  edtMarginL = ThemeEdit(tab, "edtMarginL", "margin-left");
  tbMarginW = ThemeAllSidesBar(tab, "tbMarginW", 32);
  layout->addWidget(SidesGroup(tab, ZvTr("Margin"), {edtMarginT, edtMarginR, edtMarginB, edtMarginL}, sides, tbMarginW));

  edtPaddingT = ThemeEdit(tab, "edtPaddingT", "padding-top");
  edtPaddingR = ThemeEdit(tab, "edtPaddingR", "padding-right");
  edtPaddingB = ThemeEdit(tab, "edtPaddingB", "padding-bottom");
  edtPaddingL = ThemeEdit(tab, "edtPaddingL", "padding-left");
  tbPaddingW = ThemeAllSidesBar(tab, "tbPaddingW", 32);
  layout->addWidget(
      SidesGroup(tab, ZvTr("Padding"), {edtPaddingT, edtPaddingR, edtPaddingB, edtPaddingL}, sides, tbPaddingW));

  edtBorderT = NumberEdit(tab, "edtBorderT");
  edtBorderR = NumberEdit(tab, "edtBorderR");
  edtBorderB = NumberEdit(tab, "edtBorderB");
  edtBorderL = NumberEdit(tab, "edtBorderL");
  tbBorderW = ThemeAllSidesBar(tab, "tbBorderW", 16);
  QGroupBox* border =
      SidesGroup(tab, ZvTr("Border"), {edtBorderT, edtBorderR, edtBorderB, edtBorderL}, sides, tbBorderW);
  // The order matters: entry 0 is the empty style and entry 1 is "solid", and the border handlers
  // select both by index.
  cbxBorderS = ThemeList(border, "cbxBorderS",
                         {QString(), "solid", "dotted", "dashed", "double", "groove", "ridge", "inset", "outset", "none"});
  dvcBorderC = ThemeColorBox(border, "dvcBorderC", true, true);
  cbxBorderPreset = PresetList(border, "cbxBorderPreset", ZvTrNoop("<border preset>"), kBorderPresets);
  auto* borderGrid = static_cast<QGridLayout*>(border->layout());
  borderGrid->addWidget(new QLabel(ZvTr("Style"), border), 3, 0);
  borderGrid->addWidget(cbxBorderS, 3, 1);
  borderGrid->addWidget(new QLabel(ZvTr("Color"), border), 3, 2);
  borderGrid->addWidget(dvcBorderC, 3, 3);
  borderGrid->addWidget(cbxBorderPreset, 4, 0, 1, 4);
  layout->addWidget(border);

  // The corners run clockwise from the top left, which is the order CSS expects in border-radius.
  edtRadiusTL = NumberEdit(tab, "edtRadiusTL");
  edtRadiusTR = NumberEdit(tab, "edtRadiusTR");
  edtRadiusBR = NumberEdit(tab, "edtRadiusBR");
  edtRadiusBL = NumberEdit(tab, "edtRadiusBL");
  tbRadius = ThemeAllSidesBar(tab, "tbRadius", 100, 5);
  layout->addWidget(SidesGroup(tab, ZvTr("Corner radius"), {edtRadiusTL, edtRadiusTR, edtRadiusBR, edtRadiusBL},
                               {ZvTr("Top left"), ZvTr("Top right"), ZvTr("Bottom right"), ZvTr("Bottom left")},
                               tbRadius));

  // These are plain edits without the digits validator, because offsets and spread may be
  // negative, as in the "left" preset with dx -8 and spread -6.
  edtBSdx = ThemeEdit(tab, "edtBSdx");
  edtBSdy = ThemeEdit(tab, "edtBSdy");
  edtBSblur = ThemeEdit(tab, "edtBSblur");
  edtBSspread = ThemeEdit(tab, "edtBSspread");
  QGroupBox* shadow = SidesGroup(tab, ZvTr("Box shadow"), {edtBSdx, edtBSdy, edtBSblur, edtBSspread},
                                 {QStringLiteral("dx"), QStringLiteral("dy"), ZvTr("Blur"), ZvTr("Spread")}, nullptr);
  dvcBScol = ThemeColorBox(shadow, "dvcBScol", true, true);
  cbxBSStyle = ThemeList(shadow, "cbxBSStyle", {"default", "inset", "none"});
  cbxBSPreset = PresetList(shadow, "cbxBSPreset", ZvTrNoop("<box shadow preset>"), kBoxShadowPresets);
  auto* shadowGrid = static_cast<QGridLayout*>(shadow->layout());
  shadowGrid->addWidget(new QLabel(ZvTr("Style"), shadow), 2, 0);
  shadowGrid->addWidget(cbxBSStyle, 2, 1);
  shadowGrid->addWidget(new QLabel(ZvTr("Color"), shadow), 2, 2);
  shadowGrid->addWidget(dvcBScol, 2, 3);
  shadowGrid->addWidget(cbxBSPreset, 3, 0, 1, 4);
  layout->addWidget(shadow);
  layout->addStretch(1);

  // textChanged also fires for setText, so filling by code reaches these handlers too and
  // FUpdating has to hold them back. Connecting only now keeps the initial "0" texts from being
  // written. Margins and paddings pass the edit along, since each has its own property; the other
  // groups read all their edits at once.
  for (QLineEdit* e : {edtMarginT, edtMarginR, edtMarginB, edtMarginL})
    connect(e, &QLineEdit::textChanged, this, [this, e] { OnMarginChange(e); });
  for (QLineEdit* e : {edtPaddingT, edtPaddingR, edtPaddingB, edtPaddingL})
    connect(e, &QLineEdit::textChanged, this, [this, e] { OnPaddingChange(e); });
  for (QLineEdit* e : {edtBorderT, edtBorderR, edtBorderB, edtBorderL})
    connect(e, &QLineEdit::textChanged, this, [this] { edtBorderTRBLChange(true); });
  for (QLineEdit* e : {edtRadiusTL, edtRadiusTR, edtRadiusBR, edtRadiusBL})
    connect(e, &QLineEdit::textChanged, this, [this] { edtRadiusChange(); });
  for (QLineEdit* e : {edtBSdx, edtBSdy, edtBSblur, edtBSspread})
    connect(e, &QLineEdit::textChanged, this, [this] { OnBoxShadowChange(); });
  connect(tbMarginW, &QSlider::valueChanged, this, [this] { tbMarginWChange(); });
  connect(tbPaddingW, &QSlider::valueChanged, this, [this] { tbPaddingWChange(); });
  connect(tbBorderW, &QSlider::valueChanged, this, [this] { tbBorderWChange(); });
  connect(tbRadius, &QSlider::valueChanged, this, [this] { tbRadiusChange(); });
  // activated fires only for a user's choice, not for setCurrentIndex. Code that changes a list
  // must therefore call its handler itself, as edtBorderTRBLChange does.
  connect(cbxBorderS, &QComboBox::activated, this, [this] { cbxBorderSChange(); });
  connect(dvcBorderC, &TDVColorBox::OnChange, this, [this] { dvcBorderCChange(); });
  connect(cbxBorderPreset, &QComboBox::activated, this, [this] { cbxBorderPresetClick(); });
  connect(dvcBScol, &TDVColorBox::OnChange, this, [this] { OnBoxShadowChange(); });
  connect(cbxBSStyle, &QComboBox::activated, this, [this] { OnBoxShadowChange(); });
  connect(cbxBSPreset, &QComboBox::activated, this, [this] { cbxBSPresetClick(); });
}

// The flag belongs to the expert page and not to this object, so it also silences these handlers
// while other code of that page has it set.
bool TZvThemeBoxPage::Updating() const { return FPage.FUpdating; }

void TZvThemeBoxPage::Write(const QString& prop, const QString& value) { FPage.SetThemeElementStyle(prop, value); }

// Asks whether the control is enabled up to the tab, so a disabled edit or group counts but a
// disabled tab or window does not.
bool TZvThemeBoxPage::Usable(const QWidget* w) const { return w->isEnabledTo(FPage.Page(TZvThemePage::Pos)); }

// ---- filling ----

void TZvThemeBoxPage::Load() {
  const TZvTheme* theme = GetCurrentTheme();
  const QString selector = FPage.GetCurrentSelector();
  // Without a theme or a selected element the controls keep what they last showed.
  if (!theme || selector.isEmpty()) return;
  // Without the flag each setText below would run a handler and write the half-filled group back
  // to the theme. The rollback restores the previous value, so Load may also run while the flag is
  // already set.
  QScopedValueRollback<bool> updating(FPage.FUpdating, true);
  for (QLineEdit* e : {edtMarginT, edtMarginR, edtMarginB, edtMarginL, edtPaddingT, edtPaddingR, edtPaddingB,
                       edtPaddingL})
    e->setText(theme->ExtractCSSNumWithUnit(selector, ThemeEditProperty(e)));

  // Back to the placeholder: the lists serve to apply a preset and do not show which one the
  // element's style matches.
  cbxBSPreset->setCurrentIndex(0);
  QString dx, dy, blur, spread, style;
  TCssColor color = 0;
  const bool shadow = theme->ExtractCSSBoxShadow(selector, QStringLiteral("box-shadow"), dx, dy, blur, spread, color, style);
  edtBSdx->setText(dx);
  edtBSdy->setText(dy);
  edtBSblur->setText(blur);
  edtBSspread->setText(spread);
  // The colour is the fifth part; "none" and an unreadable colour show the automatic entry.
  const bool shadowColor =
      shadow && ThemeColorPart(theme->GetStyle(selector, QStringLiteral("box-shadow"), QString()), 4, color);
  ShowColor(dvcBScol, shadowColor, color);
  // An element without a readable shadow shows entry 0, "default", and not "none".
  if (shadow) SelectListValue(cbxBSStyle, style);
  else cbxBSStyle->setCurrentIndex(0);

  cbxBorderPreset->setCurrentIndex(0);
  QString t, r, b, l;
  theme->ExtractCSSSizes(selector, QStringLiteral("border-width"), t, r, b, l, true);
  edtBorderT->setText(t), edtBorderR->setText(r), edtBorderB->setText(b), edtBorderL->setText(l);
  // The four variables are reused for the corners: t, r, b and l now mean top left, top right,
  // bottom right and bottom left.
  theme->ExtractCSSSizes(selector, QStringLiteral("border-radius"), t, r, b, l, true);
  edtRadiusTL->setText(t), edtRadiusTR->setText(r), edtRadiusBR->setText(b), edtRadiusBL->setText(l);
  // An empty style finds the blank entry 0. A style that is not in the list, such as "hidden",
  // gives -1 and leaves the list without a choice.
  cbxBorderS->setCurrentIndex(cbxBorderS->findText(theme->GetStyle(selector, QStringLiteral("border-style"), QString())));
  const bool border = theme->ExtractCSSColor(selector, QStringLiteral("border-color"), color);
  ShowColor(dvcBorderC, border, color);
}

// ---- margins and paddings ----

void TZvThemeBoxPage::OnMarginChange(QLineEdit* edit) {
  // The word "auto" is passed on as it is, since it is a valid margin but not a length. The
  // comparison is case-sensitive. Paddings have no such case, because CSS does not allow "auto"
  // there.
  if (Updating()) return;
  const QString text = edit->text().trimmed();
  Write(ThemeEditProperty(edit), text == QLatin1String("auto") ? text : ThemeLengthValue(text));
}

void TZvThemeBoxPage::OnPaddingChange(QLineEdit* edit) {
  if (Updating()) return;
  Write(ThemeEditProperty(edit), ThemeLengthValue(edit->text()));
}

void TZvThemeBoxPage::FillSides(const QSlider* bar, std::initializer_list<QLineEdit*> edits) {
  // Position 0 gives "0", an explicit zero, while -1 gives an empty text, so zero and unset stay
  // apart.
  const QString text = bar->value() < 0 ? QString() : QString::number(bar->value());
  for (QLineEdit* e : edits)
    if (Usable(e)) e->setText(text);
}

void TZvThemeBoxPage::tbMarginWChange() {
  // The bar works as long as the top or the right margin is enabled. The four edits are then
  // tested one by one, so a disabled side is neither filled nor written.
  if (Updating() || (!Usable(edtMarginT) && !Usable(edtMarginR))) return;
  const auto edits = {edtMarginT, edtMarginR, edtMarginB, edtMarginL};
  FillThenWrite(
      FPage.FUpdating, [&] { FillSides(tbMarginW, edits); },
      [&] {
        for (QLineEdit* e : edits)
          if (Usable(e)) OnMarginChange(e);
      });
}

void TZvThemeBoxPage::tbPaddingWChange() {
  // The top edit answers for the whole group here, and all four paddings are written without a
  // further test.
  if (Updating() || !Usable(edtPaddingT)) return;
  const auto edits = {edtPaddingT, edtPaddingR, edtPaddingB, edtPaddingL};
  FillThenWrite(
      FPage.FUpdating, [&] { FillSides(tbPaddingW, edits); },
      [&] {
        for (QLineEdit* e : edits) OnPaddingChange(e);
      });
}

// ---- border ----

void TZvThemeBoxPage::edtBorderTRBLChange(bool typed) {
  if (Updating()) return;
  // CSS draws no border while the style is unset, so a typed width would have no visible effect.
  // Typing 2 with an empty style therefore writes border-style "solid" first and the widths after
  // it.
  if (typed && GetListValue(cbxBorderS).isEmpty()) {
    cbxBorderS->setCurrentIndex(1);
    cbxBorderSChange();
  }
  Write(QStringLiteral("border-width"),
        ThemeFourSidesValue(edtBorderT->text(), edtBorderR->text(), edtBorderB->text(), edtBorderL->text()));
}

void TZvThemeBoxPage::tbBorderWChange() {
  if (Updating()) return;
  {
    // The guard has its own block because it must end before the handlers below are called; they
    // would return at once while the flag is set.
    QScopedValueRollback<bool> guard(FPage.FUpdating, true);
    FillSides(tbBorderW, {edtBorderT, edtBorderR, edtBorderB, edtBorderL});
  }
  // At 0 or more the bar acts like typing and may turn an empty style into "solid". At -1 the
  // edits are empty and the style is cleared too; the widths are then written with typed false, or
  // the style just cleared would come back as "solid".
  if (tbBorderW->value() >= 0) {
    edtBorderTRBLChange(true);
  } else {
    cbxBorderS->setCurrentIndex(0);
    cbxBorderSChange();
    edtBorderTRBLChange(false);
  }
}

void TZvThemeBoxPage::cbxBorderSChange() {
  if (Updating()) return;
  Write(QStringLiteral("border-style"), cbxBorderS->currentText());
}

void TZvThemeBoxPage::dvcBorderCChange() {
  if (Updating()) return;
  Write(QStringLiteral("border-color"), ThemeColorValue(dvcBorderC));
}

void TZvThemeBoxPage::cbxBorderPresetClick() {
  if (Updating() || cbxBorderPreset->currentIndex() < 0) return;
  FillThenWrite(
      FPage.FUpdating,
      [this] { FillThemePresetGroup(cbxBorderPreset, {edtBorderT, edtBorderR, edtBorderB, edtBorderL}, cbxBorderS, dvcBorderC); },
      [this] {
        // Width, colour and style are separate properties, so each handler must run. The false
        // keeps the width handler from choosing a style, as the style list already holds the
        // preset's.
        edtBorderTRBLChange(false);
        dvcBorderCChange();
        cbxBorderSChange();
      });
}

// ---- corners ----

void TZvThemeBoxPage::edtRadiusChange() {
  if (Updating()) return;
  // The same marker goes to ThemeLengthValue and to CssFourSides, so the two calls must keep using
  // one string.
  const QString marker = QStringLiteral("*");
  Write(QStringLiteral("border-radius"),
        CssFourSides(ThemeLengthValue(edtRadiusTL->text(), marker), ThemeLengthValue(edtRadiusTR->text(), marker),
                     ThemeLengthValue(edtRadiusBR->text(), marker), ThemeLengthValue(edtRadiusBL->text(), marker),
                     false, marker));
}

void TZvThemeBoxPage::tbRadiusChange() {
  if (Updating()) return;
  // Filling under the flag gives one write of border-radius for each move of the bar instead of
  // one for each corner.
  FillThenWrite(
      FPage.FUpdating, [this] { FillSides(tbRadius, {edtRadiusTL, edtRadiusTR, edtRadiusBR, edtRadiusBL}); },
      [this] { edtRadiusChange(); });
}

// ---- box shadow ----

void TZvThemeBoxPage::OnBoxShadowChange() {
  if (Updating()) return;
  const QString style = GetListValue(cbxBSStyle);
  // The value stays "none" when the style is "none" or the spread edit is empty. Clearing the
  // spread thus removes the shadow whatever the other edits hold, while an empty dx, dy or blur
  // just counts as 0.
  QString value = QStringLiteral("none");
  if (style != QLatin1String("none") && !edtBSspread->text().trimmed().isEmpty()) {
    // The automatic colour is written out as opaque black. The colour goes fifth, after the four
    // lengths, which is where Load looks for it with the zero-based index 4.
    const QString color = IsAutomaticColor(dvcBScol) ? QStringLiteral("hsl(0,0%,0%)") : dvcBScol->SelectedHSL();
    const QString zero = QStringLiteral("0");
    value = QStringList{ThemeLengthValue(edtBSdx->text(), zero), ThemeLengthValue(edtBSdy->text(), zero),
                        ThemeLengthValue(edtBSblur->text(), zero), ThemeLengthValue(edtBSspread->text(), zero), color}
                .join(u' ');
    // Only "inset" is a CSS keyword; "default" stands for an outer shadow, which is written by
    // adding nothing.
    if (style == QLatin1String("inset")) value += QStringLiteral(" inset");
  }
  Write(QStringLiteral("box-shadow"), value);
}

void TZvThemeBoxPage::cbxBSPresetClick() {
  if (Updating() || cbxBSPreset->currentIndex() < 0) return;
  // All parts of the shadow go into one property, so a single handler call writes the whole
  // preset.
  FillThenWrite(
      FPage.FUpdating,
      [this] { FillThemePresetGroup(cbxBSPreset, {edtBSdx, edtBSdy, edtBSblur, edtBSspread}, cbxBSStyle, dvcBScol); },
      [this] { OnBoxShadowChange(); });
}
