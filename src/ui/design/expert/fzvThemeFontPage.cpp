/*
 * Builds the font controls of the theme editor and keeps them in step with the selected element's
 * styles. Load reads the current theme into the controls, and each handler turns one control, or
 * the group of shadow controls, back into a CSS property through Write. Both directions share the
 * expert page's FUpdating flag: it is set while controls are filled, and the handlers return at
 * once when they see it, so loading an element does not write its values back. Picking a family
 * does more than write a property, because it also tells the theme which web font the element
 * uses.
 */
#include "fzvThemeFontPage.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogAddFont.h"
#include "fzvThemeComponentPages.h"
#include "fzvThemeExpertPage.h"
#include "sDVColorText.h"
#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvFontPackages.h"
#include "uzvListValues.h"
#include "uzvPreviewBridge.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvThemePageControls.h"
#include "uzvThemeRules.h"
#include "uzvTopicsFrameLists.h"
#include "uzvTopicsFrameWidgets.h"
#include "uzvWebFontTexts.h"

namespace {

// Caption and value: dx, dy, blur and colour.
const char* const kShadowPresets[][2] = {
    {ZvTrNoop("basic"), "2px 4px 3px rgba(0,0,0,0.3)"},
    {ZvTrNoop("hard"), "6px 6px 0px rgba(0,0,0,0.2)"},
    {ZvTrNoop("down distant"), "0px 14px 5px rgba(0,0,0,0.15)"},
    {ZvTrNoop("soft glow"), "2px 2px 3px rgba(255,255,255,0.1)"},
    {ZvTrNoop("glow"), "0px 0px 6px rgba(255,255,255,0.7)"},
};

// Counts in whole tenths so that no rounding error builds up: 5 to 30 gives 0.5 to 3.0 in steps of
// 0.1, then 32 to 50 gives 3.2 to 5.0 in steps of 0.2. The texts are written to the theme as they
// stand, always with a decimal point.
QStringList LineHeights() {
  QStringList items{QString(), QStringLiteral("normal")};
  for (int tenth = 5; tenth <= 30; ++tenth) items << QString::number(tenth / 10.0, 'f', 1);
  for (int tenth = 32; tenth <= 50; tenth += 2) items << QString::number(tenth / 10.0, 'f', 1);
  return items;
}

// A keyword list that writes prop.
QComboBox* StyleList(QWidget* parent, const char* name, const char* prop, const QStringList& items) {
  QComboBox* list = ThemeList(parent, name, items);
  // The property name travels with the list, so one handler and one loop in Load can serve all the
  // keyword lists.
  list->setProperty("cssProperty", QString::fromLatin1(prop));
  return list;
}

} // namespace

// The page becomes the QObject parent, so this object is deleted with it at the latest. The
// controls are created before StyleLists is used and before the signals are connected, since both
// need valid pointers.
TZvThemeFontPage::TZvThemeFontPage(TZvThemeExpertPage& page, std::function<void()> reload)
    : QObject(&page), FPage(page), FReload(std::move(reload)) {
  QWidget* tab = FPage.Page(TZvThemePage::Font);
  // The cast is unchecked: the Font tab must already have a QVBoxLayout when this object is
  // created.
  auto* layout = static_cast<QVBoxLayout*>(tab->layout());
  auto* form = new QFormLayout;
  layout->addLayout(form);

  lblFontF = Named(new QLabel(ZvTr("Family"), tab), "lblFontF");
  cbxFontF = ThemeList(tab, "cbxFontF", {});
  sbtAddFont = ToolButton(tab, "sbtAddFont", ZvTrNoop("Add a web font"), "plus");
  auto* family = new QHBoxLayout;
  family->addWidget(cbxFontF, 1);
  family->addWidget(sbtAddFont);
  form->addRow(lblFontF, family);

  cbxFontW = StyleList(tab, "cbxFontW", "font-weight",
                       {QString(), "normal", "bold", "lighter", "bolder", "100", "200", "300", "400", "500", "600", "700",
                        "800", "900", "inherit"});
  cbxFontS = StyleList(tab, "cbxFontS", "font-style", {QString(), "normal", "italic", "inherit"});
  cbxFontV = StyleList(tab, "cbxFontV", "font-variant", {QString(), "normal", "small-caps", "inherit"});
  cbxFontD = StyleList(tab, "cbxFontD", "text-decoration",
                       {QString(), "none", "underline", "overline", "line-through", "inherit"});
  cbxFontT = StyleList(tab, "cbxFontT", "text-transform",
                       {QString(), "none", "capitalize", "uppercase", "lowercase", "inherit"});
  cbxFontA = StyleList(tab, "cbxFontA", "text-align", {QString(), "left", "center", "right", "justify", "inherit"});
  cbxFontLH = StyleList(tab, "cbxFontLH", "line-height", LineHeights());
  cbxListStyleType = StyleList(
      tab, "cbxListStyleType", "list-style-type",
      {QString(), "armenian", "circle", "cjk-ideographic", "decimal", "decimal-leading-zero", "disc", "georgian",
       "hebrew", "hiragana", "hiragana-iroha", "inherit", "katakana", "katakana-iroha", "lower-alpha", "lower-greek",
       "lower-latin", "lower-roman", "none", "square", "upper-alpha", "upper-latin", "upper-roman"});
  cbxVertAlign = StyleList(tab, "cbxVertAlign", "vertical-align",
                           {QString(), "baseline", "sub", "super", "top", "text-top", "middle", "bottom", "text-bottom",
                            "inherit"});
  form->addRow(ZvTr("Weight"), cbxFontW);
  form->addRow(ZvTr("Style"), cbxFontS);
  form->addRow(ZvTr("Variant"), cbxFontV);
  form->addRow(ZvTr("Decoration"), cbxFontD);
  form->addRow(ZvTr("Transform"), cbxFontT);
  form->addRow(ZvTr("Align"), cbxFontA);
  form->addRow(ZvTr("Line height"), cbxFontLH);
  form->addRow(ZvTr("List style"), cbxListStyleType);
  form->addRow(ZvTr("Vert. align"), cbxVertAlign);

  edtFontSZ = ThemeEdit(tab, "edtFontSZ", "font-size");
  edtFontMobileSZ = ThemeEdit(tab, "edtFontMobileSZ", "-zvmobile-font-size");
  sbtFontMobileSZ = ToolButton(tab, "sbtFontMobileSZ", ZvTrNoop("Smartphone"), "cellphone");
  auto* size = new QHBoxLayout;
  size->addWidget(edtFontSZ);
  size->addWidget(edtFontMobileSZ);
  size->addWidget(sbtFontMobileSZ);
  size->addStretch(1);
  form->addRow(ZvTr("Size"), size);
  // Hidden until Load finds a smartphone size or the user clicks the button beside it.
  edtFontMobileSZ->hide();

  dvcFontC = ThemeColorBox(tab, "dvcFontC", true, true);
  form->addRow(ZvTr("Color"), dvcFontC);
  edtLetterSpacing = ThemeEdit(tab, "edtLetterSpacing", "letter-spacing");
  form->addRow(ZvTr("Letter spacing"), edtLetterSpacing);
  lblContent = Named(new QLabel(ZvTr("Content"), tab), "lblContent");
  edtContent = Named(new QLineEdit(tab), "edtContent");
  form->addRow(lblContent, edtContent);

  auto* shadow = new QGroupBox(ZvTr("Text Shadow"), tab);
  auto* grid = new QGridLayout(shadow);
  edtFontSHdx = ThemeEdit(shadow, "edtFontSHdx");
  edtFontSHdy = ThemeEdit(shadow, "edtFontSHdy");
  edtFontSHblur = ThemeEdit(shadow, "edtFontSHblur");
  dvcFontSHC = ThemeColorBox(shadow, "dvcFontSHC", true, true);
  const QStringList captions = {QStringLiteral("dx"), QStringLiteral("dy"), ZvTr("Blur"), ZvTr("Color")};
  int column = 0;
  // The widgets must stand in the same order as the captions above, as both are taken by column.
  // Afterwards column is 4, which makes the preset list span the whole row.
  for (QWidget* w : std::initializer_list<QWidget*>{edtFontSHdx, edtFontSHdy, edtFontSHblur, dvcFontSHC}) {
    grid->addWidget(new QLabel(captions[column], shadow), 0, column);
    grid->addWidget(w, 1, column++);
  }
  cbxFontSHPreset = Named(new QComboBox(shadow), "cbxFontSHPreset");
  // The first entry is only a heading and carries no shadow value; Load returns the list to it.
  cbxFontSHPreset->addItem(ZvTr("<shadow presets>"));
  // The CSS text is kept as the entry's data, so the translated caption can change without
  // touching the value.
  for (const auto& preset : kShadowPresets) cbxFontSHPreset->addItem(ZvTr(preset[0]), QString::fromLatin1(preset[1]));
  grid->addWidget(cbxFontSHPreset, 2, 0, 1, column);
  layout->addWidget(shadow);
  layout->addStretch(1);

  FillFontList();
  FExecAddFont = [](TZvDialogAddFont& dialog) { return dialog.exec() == QDialog::Accepted; };

  // The combo boxes use activated, which Qt sends only for a choice made by the user, so filling
  // the lists from code does not reach these handlers.
  connect(cbxFontF, &QComboBox::activated, this, [this] { cbxFontFChange(cbxFontF); });
  for (QComboBox* list : StyleLists())
    connect(list, &QComboBox::activated, this, [this, list] { cbxStyleChange(list); });
  // Unlike activated, textChanged is also sent when code sets the text, so these handlers depend
  // on the Updating check while Load runs.
  connect(edtFontSZ, &QLineEdit::textChanged, this, [this] { edtFontSZChange(); });
  connect(edtFontMobileSZ, &QLineEdit::textChanged, this, [this] { edtFontMobileSZChange(); });
  connect(sbtFontMobileSZ, &QToolButton::clicked, this, [this] {
    ShowMobileSizeEdit(sbtFontMobileSZ, edtFontMobileSZ, edtFontSZ, false);
    Q_EMIT SmartphoneSizeOpened();
  });
  connect(dvcFontC, &TDVColorBox::OnChange, this, [this] { dvcFontCChange(); });
  connect(edtLetterSpacing, &QLineEdit::textChanged, this, [this] { edtLetterSpacingChange(); });
  connect(edtContent, &QLineEdit::textChanged, this, [this] { edtContentChange(); });
  // The three lengths and the colour form a single CSS property, so a change to one of them
  // rebuilds the whole value.
  for (QLineEdit* e : {edtFontSHdx, edtFontSHdy, edtFontSHblur})
    connect(e, &QLineEdit::textChanged, this, [this] { OnFontSHChange(); });
  connect(dvcFontSHC, &TDVColorBox::OnChange, this, [this] { OnFontSHChange(); });
  connect(cbxFontSHPreset, &QComboBox::activated, this, [this] { cbxFontSHPresetChange(); });
  connect(sbtAddFont, &QToolButton::clicked, this, [this] { sbtAddFontClick(); });
}

// The flag belongs to the expert page and not to this object, so filling started elsewhere on that
// page silences these handlers too.
bool TZvThemeFontPage::Updating() const { return FPage.FUpdating; }

void TZvThemeFontPage::Write(const QString& prop, const QString& value) { FPage.SetThemeElementStyle(prop, value); }

// A list named here is filled by Load and connected to cbxStyleChange with no further code; it
// needs its CSS property set, as StyleList does.
QList<QComboBox*> TZvThemeFontPage::StyleLists() const {
  return {cbxFontW, cbxFontS, cbxFontV, cbxFontD, cbxFontT, cbxFontA, cbxFontLH, cbxListStyleType, cbxVertAlign};
}

// Clearing the list loses the selection, so the selected value is remembered first and looked up
// again at the end. It is remembered by value because positions shift when a package is added.
void TZvThemeFontPage::FillFontList() {
  const QString selected = GetListValue(cbxFontF);
  cbxFontF->clear();
  for (const TZvFontItem& item : FontFamilyItems(ReadFontFamilies(), FontPackageNames())) {
    cbxFontF->addItem(item.Caption, item.Value);
    // Local stacks in italics, packages in bold, catalogue fonts upright.
    if (item.Kind == TZvFontItemKind::Catalogue) continue;
    // Starts from the list's own font so that only slant and weight differ from the other entries.
    QFont font = cbxFontF->font();
    font.setItalic(item.Kind == TZvFontItemKind::Local);
    font.setBold(item.Kind == TZvFontItemKind::Package);
    cbxFontF->setItemData(cbxFontF->count() - 1, font, Qt::FontRole);
  }
  SelectListValue(cbxFontF, selected);
}

// ---- filling ----

void TZvThemeFontPage::Load() {
  // With no theme or no selected element the controls keep what they show.
  const TZvTheme* theme = GetCurrentTheme();
  const QString selector = FPage.GetCurrentSelector();
  if (!theme || selector.isEmpty()) return;
  // Restores the former value instead of clearing the flag, so a caller that had already set it
  // stays protected.
  QScopedValueRollback<bool> updating(FPage.FUpdating, true);
  const auto stored = [&](const QString& prop) { return theme->GetStyle(selector, prop, QString()); };

  cbxFontF->setCurrentIndex(-1);
  // Tests whether the list is enabled relative to the tab, so a tab that is itself disabled does
  // not prevent the family from being shown.
  if (cbxFontF->isEnabledTo(FPage.Page(TZvThemePage::Font))) {
    const QString v = theme->ExtractCSSString(selector, QStringLiteral("font-family"), QString());
    // Catalogue entries carry a leading asterisk that cbxFontFChange strips before writing, so the
    // stored text has to be tried in several forms. A stored "Lato,serif" is looked for as
    // "Lato,serif", then "*Lato,serif", then "*Lato,cursive".
    const QStringList candidates = {v, QStringLiteral("*") + v,
                                    QStringLiteral("*") + v.section(u',', 0, 0) + QStringLiteral(",cursive")};
    for (const QString& candidate : candidates) {
      SelectListValue(cbxFontF, candidate);
      // Stops at the first form that is found; an empty family is tried once only, since the other
      // forms would be built from nothing.
      if (cbxFontF->currentIndex() >= 0 || v.isEmpty()) break;
    }
  }
  // A stored value that is not among the entries gives index -1, so the list shows no selection
  // instead of a wrong one.
  for (QComboBox* list : StyleLists()) list->setCurrentIndex(list->findText(stored(ThemeEditProperty(list))));

  edtFontSZ->setText(theme->ExtractCSSNumWithUnit(selector, ThemeEditProperty(edtFontSZ)));
  edtFontMobileSZ->setText(theme->ExtractCSSNumWithUnit(selector, ThemeEditProperty(edtFontMobileSZ)));
  // Either the edit or the button that opens it is shown, never both.
  const bool mobile = !edtFontMobileSZ->text().isEmpty();
  edtFontMobileSZ->setVisible(mobile);
  sbtFontMobileSZ->setVisible(!mobile);
  edtLetterSpacing->setText(stored(ThemeEditProperty(edtLetterSpacing)));
  TCssColor color = 0;
  if (theme->ExtractCSSColor(selector, QStringLiteral("color"), color)) dvcFontC->SetSelectedA(color);
  else dvcFontC->SetSelected(kAutomaticColor);

  cbxFontSHPreset->setCurrentIndex(0);
  QString dx, dy, blur;
  // The shadow colour is taken only if the shadow was read and its part with index 3 is a colour.
  // In "2px 4px 3px rgba(0,0,0,0.3)" the lengths are parts 0 to 2 and the colour is part 3.
  const bool shadow = theme->ExtractCSSTextShadow(selector, QStringLiteral("text-shadow"), dx, dy, blur, color);
  edtFontSHdx->setText(dx);
  edtFontSHdy->setText(dy);
  edtFontSHblur->setText(blur);
  // The colour is the fourth part; an unreadable one shows the automatic entry.
  if (shadow && ThemeColorPart(stored(QStringLiteral("text-shadow")), 3, color)) dvcFontSHC->SetSelectedA(color);
  else dvcFontSHC->SetSelected(kAutomaticColor);
}

// ---- family ----

void TZvThemeFontPage::cbxFontFChange(QObject* sender) {
  // The form of the list value decides the case: a leading asterisk means a catalogue font, a .zip
  // ending a font package, and anything else a local stack. In each case the theme is told about
  // the web font before the family itself is written.
  if (Updating()) return;
  TZvTheme* theme = GetCurrentTheme();
  const QString selector = FPage.GetCurrentSelector();
  if (!theme || selector.isEmpty()) return;
  const QString value = GetListValue(cbxFontF);
  if (value.startsWith(u'*')) {
    // Skipped when the weight or style list is the sender, because clearing them would undo the
    // choice the user has just made.
    if (sender == cbxFontF) {
      // A new family starts without weight and style.
      Write(QStringLiteral("font-weight"), QString());
      Write(QStringLiteral("font-style"), QString());
      QScopedValueRollback<bool> guard(FPage.FUpdating, true);
      cbxFontW->setCurrentIndex(0);
      cbxFontS->setCurrentIndex(0);
    }
    // Read after the reset above, so a newly picked family is registered without weight and style,
    // while a call from either list takes in its current entry.
    const QString name = WebFontRegistration(CatalogueFontName(value), GetListValue(cbxFontW), GetListValue(cbxFontS));
    // There may be no preview to load the font into; the theme records it all the same.
    if (IZvPreviewView* view = theme->View()) view->LoadGoogleFont(name);
    theme->UseWebFont(selector, name);
    if (selector == QLatin1String("#site")) FReload();
  } else if (value.endsWith(QLatin1String(".zip"))) {
    // With no site open the package is not set up for a site, but the theme still records it.
    if (const TZvSite* site = AppServices().CurrentSite()) UseFontPackage(*site, value);
    theme->UseWebFont(selector, value);
    FReload();
  } else {
    theme->UseWebFont(selector, QString());
  }
  // The asterisk is only a marker of the list: "*Lato,cursive" is written as "Lato,cursive".
  Write(QStringLiteral("font-family"), QString(value).remove(u'*'));
}

// ---- keyword lists ----

void TZvThemeFontPage::cbxStyleChange(QComboBox* list) {
  if (Updating()) return;
  // The registration of a catalogue font includes weight and style, so it is renewed when either
  // changes. Passing the list as sender keeps both choices.
  if ((list == cbxFontW || list == cbxFontS) && GetListValue(cbxFontF).startsWith(u'*')) cbxFontFChange(list);
  if (list == cbxListStyleType) {
    // This only warns: the list style is still written below. The test on the beginning of the
    // text also covers values such as inline-block.
    const QComboBox* display = FPage.Components->cbxDisplay;
    if (display && display->currentIndex() >= 0 && display->currentText().startsWith(QLatin1String("inline")))
      AppServices().MessageBox(ZvTr("List style is not compatible with horizontal menu (display:inline)"),
                               TZvMsgKind::Warning, mbOK, mbOK);
  }
  Write(ThemeEditProperty(list), list->currentText());
}

// ---- sizes, colour, spacing, content ----

void TZvThemeFontPage::edtFontSZChange() {
  if (Updating()) return;
  Write(ThemeEditProperty(edtFontSZ), ThemeLengthValue(edtFontSZ->text()));
}

void TZvThemeFontPage::edtFontMobileSZChange() {
  if (Updating()) return;
  Write(ThemeEditProperty(edtFontMobileSZ), ThemeLengthValue(edtFontMobileSZ->text()));
  // Emptying the edit swaps it for the smartphone button again, the same state Load gives an
  // element without a smartphone size.
  if (edtFontMobileSZ->text().isEmpty()) ShowMobileSizeEdit(sbtFontMobileSZ, edtFontMobileSZ, edtFontSZ, true);
  FReload();
}

void TZvThemeFontPage::dvcFontCChange() {
  if (Updating()) return;
  Write(QStringLiteral("color"), ThemeColorValue(dvcFontC));
}

void TZvThemeFontPage::edtLetterSpacingChange() {
  if (Updating()) return;
  // Written exactly as typed, without the length conversion that the size edits use, and read back
  // by Load just as plainly.
  Write(ThemeEditProperty(edtLetterSpacing), edtLetterSpacing->text());
}

void TZvThemeFontPage::edtContentChange() {
  if (Updating()) return;
  Write(QStringLiteral("content"), ThemeStringValue(edtContent->text()));
}

// ---- text shadow ----

void TZvThemeFontPage::OnFontSHChange() {
  // Blank lengths in all three edits mean no shadow and give "none", whatever the colour is.
  // Otherwise the parts are joined as dx, dy, blur, colour, the order in which Load expects to
  // find them, with zero handed over as the fallback for a blank length.
  if (Updating()) return;
  QString value = QStringLiteral("none");
  if (!edtFontSHdx->text().trimmed().isEmpty() || !edtFontSHdy->text().trimmed().isEmpty() ||
      !edtFontSHblur->text().trimmed().isEmpty()) {
    // The automatic entry has no colour of its own to write, so black is used for it.
    const QString color = IsAutomaticColor(dvcFontSHC) ? QStringLiteral("hsl(0,0%,0%)") : dvcFontSHC->SelectedHSL();
    const QString zero = QStringLiteral("0");
    value = QStringList{ThemeLengthValue(edtFontSHdx->text(), zero), ThemeLengthValue(edtFontSHdy->text(), zero),
                        ThemeLengthValue(edtFontSHblur->text(), zero), color}
                .join(u' ');
  }
  Write(QStringLiteral("text-shadow"), value);
}

void TZvThemeFontPage::cbxFontSHPresetChange() {
  if (Updating() || cbxFontSHPreset->currentIndex() < 0) return;
  // Filling the edits sends a change signal for each one. The updating flag is handed over so that
  // OnFontSHChange ignores these, and the finished shadow is then written by one call.
  FillThenWrite(
      FPage.FUpdating,
      [this] { FillThemePresetGroup(cbxFontSHPreset, {edtFontSHdx, edtFontSHdy, edtFontSHblur}, nullptr, dvcFontSHC); },
      [this] { OnFontSHChange(); });
}

// ---- new web fonts ----

void TZvThemeFontPage::sbtAddFontClick() {
  TZvDialogAddFont dialog(&FPage);
  // Cancelling changes nothing. After OK the dialog is closed but still alive on the stack, so its
  // widgets can be read below.
  if (!FExecAddFont(dialog)) return;
  const QString family = dialog.edtFontName->text();
  QString error;
  // An empty result means failure: the error text is shown, and the family list stays as it was.
  if (AddFontPackage(family, dialog.mmoCSS->toPlainText(), dialog.lblFontFilePath->text(), error).isEmpty()) {
    AppServices().MessageBox(error, TZvMsgKind::Error, mbOK, mbOK);
    return;
  }
  // The new package is only listed, not applied: refilling looks up the earlier selection again,
  // and the element's family is not written until the user picks the font.
  FillFontList();
  AppServices().MessageBox(
      ZvTr("Font %s succcessfuly added at the begining of the list").replace(QStringLiteral("%s"), u'"' + family + u'"'),
      TZvMsgKind::Information, mbOK, mbOK);
}
