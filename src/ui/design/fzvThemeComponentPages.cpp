/*
 * Builds and runs the theme pages for date stamps, fold icons, on/off buttons, tabs, menus, search
 * box, logo, small footer, button styles and the display property, together with the undo button.
 * Load fills the controls with FPage.FUpdating set, and nearly all change handlers return while
 * that flag is set. Values live in three places: theme settings behind setters, the "Tabs" section
 * of the theme's HtmlIni, and the XML of the current site, which holds the logo, search box and
 * footer values. After storing a value, a handler either calls Reload or updates the affected part
 * through the theme. The button style list is not created here but handed over through
 * AdoptButtonStyles.
 */
#include "fzvThemeComponentPages.h"

#include <QtCore/QScopedValueRollback>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include "fzvThemeExpertPage.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "uzvAppServices.h"
#include "uzvFooters.h"
#include "uzvListValues.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvThemeRules.h"
#include "uzvTopicsFrameLists.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

const QString kTabs = QStringLiteral("Tabs");
// The paths end in a dot because the setting's name is appended directly, giving for instance
// "themedata.logo.slogan". Reading and writing share these constants and so stay on the same
// entries.
const QString kLogoPath = QStringLiteral("themedata.logo.");
const QString kSearchPath = QStringLiteral("themedata.searchbox.");
const QString kFooterCount = QStringLiteral("themedata.footer_small.sections.count");

// Callers use the result without testing it, so they rely on a root tag being returned.
TXMLTag* SiteRoot(TZvSite& site) { return site.XMLData()->FindTag(QStringLiteral("site"), true); }

// The page must already have a box layout, as the cast is unchecked. The new form becomes part of
// that layout, which then owns it.
QFormLayout* PageForm(QWidget* page) {
  auto* form = new QFormLayout;
  static_cast<QBoxLayout*>(page->layout())->addLayout(form);
  return form;
}

// Pushes the rows to the top of the page, so it has to come after the page's last control.
void AddStretch(QWidget* page) { static_cast<QBoxLayout*>(page->layout())->addStretch(1); }

// The items carry no data: their text is the value that is stored and later looked up again with
// findText. Lists whose captions differ from the stored value need another way, such as item data
// or the index.
QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items, bool editable = false) {
  auto* box = Named(new QComboBox(parent), name);
  box->addItems(items);
  box->setEditable(editable);
  return box;
}

// The stored colour of a setting whose automatic choice is written as a marker: the marker
// shows the automatic entry.
void ShowStoredColor(TDVColorBox* box, const QString& stored, const QString& automaticMarker) {
  // The case-insensitive match means that a stored "Transparent" also shows as automatic. A marker
  // can't be shown as an ordinary colour: with "#000001" as the marker, that near-black always
  // appears as the automatic entry.
  ShowThemeColor(box, stored.compare(automaticMarker, Qt::CaseInsensitive) == 0 ? QString() : stored);
}

// The counterpart of ShowStoredColor. A setting must use the same marker in both directions, or
// the automatic choice would come back as a plain colour.
QString HtmlOrMarker(const TDVColorBox* box, const QString& automaticMarker) {
  return IsAutomaticColor(box) ? automaticMarker : box->SelectedHTML();
}

// Does the same with the HSL text, which the tab colours and the hover colours of the mega-menu
// use.
QString HslOrMarker(const TDVColorBox* box, const QString& automaticMarker) {
  return IsAutomaticColor(box) ? automaticMarker : box->SelectedHSL();
}

} // namespace

TZvLogoTexts ReadLogoTexts(TZvSite* site) {
  // These three texts serve twice: they are the answer when there is no site, and the defaults for
  // entries the site does not have.
  TZvLogoTexts t{QStringLiteral("Web"), QStringLiteral("Site"), QStringLiteral("Powered by Zarvo")};
  if (!site) return t;
  TXMLTag* root = SiteRoot(*site);
  t.Left = site->ReadLocString(root, kLogoPath + QStringLiteral("lefttext"), t.Left);
  t.Right = site->ReadLocString(root, kLogoPath + QStringLiteral("righttext"), t.Right);
  t.Slogan = site->ReadLocString(root, kLogoPath + QStringLiteral("slogan"), t.Slogan);
  // The defaults differ: with nothing stored, the logo stays visible on phones but the slogan is
  // hidden.
  t.HideLogoOnPhones = root->ReadBool(kLogoPath + QStringLiteral("hidelogoonphones"), false);
  t.HideSloganOnPhones = root->ReadBool(kLogoPath + QStringLiteral("hidesloganonphones"), true);
  return t;
}

// Always writes to the current site, unlike ReadLogoTexts, which takes the site as an argument.
// The three texts are stored together, so a caller that changes one must pass the present values
// of the other two.
void WriteLogoTexts(const QString& left, const QString& right, const QString& slogan) {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  TXMLTag* root = SiteRoot(*site);
  site->WriteLocString(root, kLogoPath + QStringLiteral("lefttext"), left);
  site->WriteLocString(root, kLogoPath + QStringLiteral("righttext"), right);
  site->WriteLocString(root, kLogoPath + QStringLiteral("slogan"), slogan);
  site->SetModified(true);
}

void WriteHideSloganOnPhones(TZvSite& site, bool hide) {
  SiteRoot(site)->WriteBool(kLogoPath + QStringLiteral("hidesloganonphones"), hide);
  site.SetModified(true);
}

// Puts one logo text straight into the theme without storing it in the site; WriteLogoTexts does
// that. Here 0 is the left text, 1 the right text and 2 the slogan. Another number, or no current
// theme, does nothing.
void ShowLogoText(int which, const QString& text) {
  static const char* const kProps[3] = {"LT", "RT", "Slogan"};
  if (TZvTheme* theme = GetCurrentTheme(); theme && which >= 0 && which < 3)
    theme->SetLogo(QString::fromLatin1(kProps[which]), text);
}

// The expert page must have created its tabs and the undo button before this runs, because the
// build methods only add to them. Being the QObject parent, it also deletes this object.
TZvThemeComponentPages::TZvThemeComponentPages(TZvThemeExpertPage& page) : QObject(&page), FPage(page) {
  BuildDatePage();
  BuildFoldPage();
  BuildOnOffPage();
  BuildTabsPage();
  BuildMenuPage();
  BuildSearchPage();
  BuildLogoPage();
  BuildFooterPage();
  BuildButtonsPage();
  BuildDisplay();
  FPage.btnThemeUndo->setEnabled(true);
  connect(FPage.btnThemeUndo, &QToolButton::clicked, this, [this] { btnThemeUndoClick(); });
}

// The flag is the expert page's own, so these handlers also stay quiet while another part of that
// page sets it.
bool TZvThemeComponentPages::Updating() const { return FPage.FUpdating; }

// Creates a colour box and connects it to a handler without arguments. The automatic parameter
// must agree with that handler: boxes created with false have handlers that read the selected
// colour directly, with no marker for an automatic choice.
TDVColorBox* TZvThemeComponentPages::ColorBox(QWidget* parent, const char* name, bool automatic,
                                              void (TZvThemeComponentPages::*handler)()) {
  auto* box = Named(new TDVColorBox(parent), name);
  box->SetShowAutomatic(automatic);
  box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(box, &TDVColorBox::OnChange, this, handler);
  return box;
}

// ---- building ----

void TZvThemeComponentPages::BuildDatePage() {
  QWidget* page = FPage.Page(TZvThemePage::TimeStamp);
  QFormLayout* form = PageForm(page);
  dvcHDateBd = ColorBox(page, "dvcHDateBd", true, &TZvThemeComponentPages::dvcHDateBdChange);
  dvcHDateBg = ColorBox(page, "dvcHDateBg", true, &TZvThemeComponentPages::dvcHDateBgChange);
  dvcHDateFg = ColorBox(page, "dvcHDateFg", true, &TZvThemeComponentPages::dvcHDateFgChange);
  form->addRow(ZvTr("Border"), dvcHDateBd);
  form->addRow(ZvTr("Background"), dvcHDateBg);
  form->addRow(ZvTr("Text"), dvcHDateFg);
  AddStretch(page);
}

void TZvThemeComponentPages::BuildFoldPage() {
  QWidget* page = FPage.Page(TZvThemePage::FoldUnfold);
  QFormLayout* form = PageForm(page);
  cbxFoldUnfoldSymbol = Combo(page, "cbxFoldUnfoldSymbol", ReadFoldSymbols());
  dvcFoldUnfoldColor = ColorBox(page, "dvcFoldUnfoldColor", true, &TZvThemeComponentPages::dvcFoldUnfoldColorChange);
  // The percent texts are stored as they stand. A stored size outside the list, such as "70%",
  // leaves the list without a choice when it is loaded.
  cbxFoldUnfoldSize =
      Combo(page, "cbxFoldUnfoldSize",
            {"50%", "60%", "80%", "90%", "100%", "110%", "120%", "130%", "140%", "150%"});
  form->addRow(ZvTr("Icon"), cbxFoldUnfoldSymbol);
  form->addRow(ZvTr("Color"), dvcFoldUnfoldColor);
  form->addRow(ZvTr("Size"), cbxFoldUnfoldSize);
  AddStretch(page);
  connect(cbxFoldUnfoldSymbol, &QComboBox::activated, this, [this] { cbxFoldUnfoldSymbolChange(); });
  connect(cbxFoldUnfoldSize, &QComboBox::activated, this, [this] { cbxFoldUnfoldSizeChange(); });
}

void TZvThemeComponentPages::BuildOnOffPage() {
  QWidget* page = FPage.Page(TZvThemePage::BtnOnOff);
  QFormLayout* form = PageForm(page);
  dvcBtnOnOffActivated =
      ColorBox(page, "dvcBtnOnOffActivated", true, &TZvThemeComponentPages::dvcBtnOnOffActivatedChange);
  dvcBtnOnOffDeactivated =
      ColorBox(page, "dvcBtnOnOffDeactivated", true, &TZvThemeComponentPages::dvcBtnOnOffDeactivatedChange);
  form->addRow(ZvTr("Activated"), dvcBtnOnOffActivated);
  form->addRow(ZvTr("Deactivated"), dvcBtnOnOffDeactivated);
  AddStretch(page);
}

void TZvThemeComponentPages::BuildTabsPage() {
  QWidget* page = FPage.Page(TZvThemePage::Tabs);
  QFormLayout* form = PageForm(page);
  // The object name is more than a label: without its first six characters, "dvcTab", it is the
  // key in the "Tabs" section, so dvcTabBorderClr is stored as "BorderClr". Renaming a box would
  // lose the values already stored. ColorBox does not fit here because the shared handler needs to
  // know which box changed.
  const auto tabBox = [this, page](const char* name) {
    auto* box = Named(new TDVColorBox(page), name);
    box->SetShowAutomatic(true);
    box->SetShowAlpha(true);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(box, &TDVColorBox::OnChange, this, [this, box] { dvcTabClrChange(box); });
    return box;
  };
  dvcTabBorderClr = tabBox("dvcTabBorderClr");
  dvcTabActiveTxtClr = tabBox("dvcTabActiveTxtClr");
  dvcTabActiveBkgClr = tabBox("dvcTabActiveBkgClr");
  dvcTabHoverTxtClr = tabBox("dvcTabHoverTxtClr");
  dvcTabHoverBkgClr = tabBox("dvcTabHoverBkgClr");
  form->addRow(ZvTr("Border"), dvcTabBorderClr);
  form->addRow(new QLabel(ZvTr("Active Tab"), page));
  form->addRow(ZvTr("Text"), dvcTabActiveTxtClr);
  form->addRow(ZvTr("Background"), dvcTabActiveBkgClr);
  form->addRow(new QLabel(ZvTr("Hovered Tab"), page));
  form->addRow(ZvTr("Text"), dvcTabHoverTxtClr);
  form->addRow(ZvTr("Background"), dvcTabHoverBkgClr);
  AddStretch(page);
}

void TZvThemeComponentPages::BuildMenuPage() {
  QWidget* page = FPage.Page(TZvThemePage::Menu);
  QFormLayout* form = PageForm(page);
  cbxMenuCollapseWidth = Named(new QComboBox(page), "cbxMenuCollapseWidth");
  // The data holds the width in pixels as text. "Never" is 1, narrower than a real screen, and
  // "Always" is 9999, wider than the usual ones, so neither needs a special case when it is
  // stored.
  cbxMenuCollapseWidth->addItem(ZvTr("Never"), QStringLiteral("1"));
  for (const char* px : {"400", "480", "560", "640", "768", "800"})
    cbxMenuCollapseWidth->addItem(QString::fromLatin1(px) + QStringLiteral("px"), QString::fromLatin1(px));
  // 980 pixels is the theme's own breakpoint, stored as 0.
  cbxMenuCollapseWidth->addItem(QStringLiteral("980px"), QStringLiteral("0"));
  cbxMenuCollapseWidth->addItem(QStringLiteral("1024px"), QStringLiteral("1024"));
  cbxMenuCollapseWidth->addItem(ZvTr("Always"), QStringLiteral("9999"));
  // Only the index counts: 0 is the icon and 1 the text. The captions are translated and so can't
  // be stored.
  cbxDropdownMenuStyle = Combo(page, "cbxDropdownMenuStyle", {ZvTr("Icon"), ZvTr("Text")});
  form->addRow(ZvTr("Collapse width"), cbxMenuCollapseWidth);
  form->addRow(ZvTr("Collapsed menu button"), cbxDropdownMenuStyle);

  auto* mega = Named(new QGroupBox(ZvTr("Mega-menu"), page), "grpMegaMenu");
  auto* megaForm = new QFormLayout(mega);
  QStringList colWidths, introWidths;
  // Gives 16 column widths from 75px to 450px; the next loop gives 11 introduction widths from
  // 50px to 300px. They are only suggestions, as both lists are editable.
  for (int w = 75; w <= 450; w += 25) colWidths << QString::number(w) + QStringLiteral("px");
  for (int w = 50; w <= 300; w += 25) introWidths << QString::number(w) + QStringLiteral("px");
  cbxMegaMenuColWidth = Combo(mega, "cbxMegaMenuColWidth", colWidths, true);
  cbxMegaMenuColWidth->setCurrentText(QStringLiteral("150px"));
  cbxMegaMenuIntroWidth = Combo(mega, "cbxMegaMenuIntroWidth", introWidths, true);
  // This width is not among the suggestions, which end at 300px. Because the list is editable,
  // setCurrentText still shows it as typed text.
  cbxMegaMenuIntroWidth->setCurrentText(QStringLiteral("350px"));
  // Zero is listed without a unit and the other entries with px. The stored spacing is looked up
  // by exact text, so "0px" would not be found.
  QStringList spacings{QStringLiteral("0")};
  for (int s = 2; s <= 16; s += 2) spacings << QString::number(s) + QStringLiteral("px");
  cbxMegaMenuSpacing = Combo(mega, "cbxMegaMenuSpacing", spacings);
  // Text and background offer no automatic entry, while the two hover colours below do.
  dvcMegaMenuTxt = ColorBox(mega, "dvcMegaMenuTxt", false, &TZvThemeComponentPages::dvcMegaMenuTxtChange);
  dvcMegaMenuBkg = ColorBox(mega, "dvcMegaMenuBkg", false, &TZvThemeComponentPages::dvcMegaMenuBkgChange);
  dvcMegaMenuHoverTxt =
      ColorBox(mega, "dvcMegaMenuHoverTxt", true, &TZvThemeComponentPages::dvcMegaMenuHoverTxtChange);
  dvcMegaMenuHoverBkg =
      ColorBox(mega, "dvcMegaMenuHoverBkg", true, &TZvThemeComponentPages::dvcMegaMenuHoverBkgChange);
  megaForm->addRow(ZvTr("Column width"), cbxMegaMenuColWidth);
  megaForm->addRow(ZvTr("Introduction width"), cbxMegaMenuIntroWidth);
  megaForm->addRow(ZvTr("Spacing"), cbxMegaMenuSpacing);
  megaForm->addRow(ZvTr("Text"), dvcMegaMenuTxt);
  megaForm->addRow(ZvTr("Background"), dvcMegaMenuBkg);
  auto* hover = new QHBoxLayout;
  hover->addWidget(dvcMegaMenuHoverTxt);
  hover->addWidget(dvcMegaMenuHoverBkg);
  hover->addStretch(1);
  megaForm->addRow(ZvTr("Menu link (hover)"), hover);
  static_cast<QBoxLayout*>(page->layout())->addWidget(mega);
  AddStretch(page);

  // The collapse width is a user's choice only; the widths take typed text too.
  connect(cbxMenuCollapseWidth, &QComboBox::activated, this, [this] { cbxMenuCollapseWidthChange(); });
  connect(cbxDropdownMenuStyle, &QComboBox::activated, this, [this] { cbxDropdownMenuStyleChange(); });
  // currentTextChanged fires for each typed character and also when Load sets the text, so these
  // two handlers depend on the updating flag. Connecting after the initial texts were set keeps
  // the build from storing them.
  connect(cbxMegaMenuColWidth, &QComboBox::currentTextChanged, this, [this] { cbxMegaMenuColWidthChange(); });
  connect(cbxMegaMenuIntroWidth, &QComboBox::currentTextChanged, this, [this] { cbxMegaMenuIntroWidthChange(); });
  connect(cbxMegaMenuSpacing, &QComboBox::activated, this, [this] { cbxMegaMenuSpacingChange(); });
}

void TZvThemeComponentPages::BuildSearchPage() {
  QWidget* page = FPage.Page(TZvThemePage::Searchbox);
  QFormLayout* form = PageForm(page);
  edtSearchPH = Named(new QLineEdit(page), "edtSearchPH");
  dvcSearchBtnClr = ColorBox(page, "dvcSearchBtnClr", false, &TZvThemeComponentPages::dvcSearchBtnClrChange);
  form->addRow(ZvTr("Placeholder"), edtSearchPH);
  form->addRow(ZvTr("Color"), dvcSearchBtnClr);
  AddStretch(page);
  connect(edtSearchPH, &QLineEdit::textChanged, this, [this] { edtSearchPHChange(); });
}

void TZvThemeComponentPages::BuildLogoPage() {
  QWidget* page = FPage.Page(TZvThemePage::Logo);
  QFormLayout* form = PageForm(page);
  edtLogoLT = Named(new QLineEdit(page), "edtLogoLT");
  edtLogoRT = Named(new QLineEdit(page), "edtLogoRT");
  edtLogoSlogan = Named(new QLineEdit(page), "edtLogoSlogan");
  chkHideLogoOnPhones = Check(page, "chkHideLogoOnPhones", ZvTrNoop("Hide on phones"));
  chkHideSloganOnPhones = Check(page, "chkHideSloganOnPhones", ZvTrNoop("Hide on phones"));
  form->addRow(ZvTr("Left"), edtLogoLT);
  form->addRow(ZvTr("Right"), edtLogoRT);
  form->addRow(QString(), chkHideLogoOnPhones);
  form->addRow(ZvTr("Slogan"), edtLogoSlogan);
  form->addRow(QString(), chkHideSloganOnPhones);
  AddStretch(page);
  // The control is passed along because edtLogoChange stores everything in any case, but chooses
  // how to refresh the theme by what changed.
  for (QLineEdit* e : {edtLogoLT, edtLogoRT, edtLogoSlogan})
    connect(e, &QLineEdit::textChanged, this, [this, e] { edtLogoChange(e); });
  for (QCheckBox* c : {chkHideLogoOnPhones, chkHideSloganOnPhones})
    connect(c, &QCheckBox::toggled, this, [this, c] { edtLogoChange(c); });
}

void TZvThemeComponentPages::BuildFooterPage() {
  QWidget* page = FPage.Page(TZvThemePage::FooterSmall);
  const char* const captions[4] = {ZvTrNoop("None"), ZvTrNoop("1 section"), ZvTrNoop("2 sections (left && right)"),
                                   ZvTrNoop("3 sections (left, center && right)")};
  auto* group = new QButtonGroup(page);
  for (int i = 0; i < 4; ++i) {
    rbtSFooter[i] = new QRadioButton(ZvTr(captions[i]).replace(QLatin1String("&&"), QLatin1String("&")), page);
    rbtSFooter[i]->setObjectName(QStringLiteral("rbtSFooter%1").arg(i));
    // The button's position is the number of sections: button 0 means none and button 3 means
    // three. onSFooterChange stores this index directly.
    group->addButton(rbtSFooter[i], i);
    page->layout()->addWidget(rbtSFooter[i]);
  }
  AddStretch(page);
  // Moving from one button to another raises the signal twice, once for the button switched off
  // and once for the one switched on. Only the second is handled, so the footer is rebuilt once.
  connect(group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) onSFooterChange();
  });
}

void TZvThemeComponentPages::BuildButtonsPage() {
  QWidget* page = FPage.Page(TZvThemePage::Buttons);
  btnApplyBtnStyles = Named(new QPushButton(ZvTr("Apply"), page), "btnApplyBtnStyles");
  page->layout()->addWidget(btnApplyBtnStyles);
  connect(btnApplyBtnStyles, &QPushButton::clicked, this, [this] { btnApplyBtnStylesClick(); });
}

// Takes over a list created elsewhere and makes it a child of the page, which from then on deletes
// it. Its pictures are not set here; ShowButtonStylePictures does that on the next Load.
void TZvThemeComponentPages::AdoptButtonStyles(QListWidget* btnStyles) {
  QWidget* page = FPage.Page(TZvThemePage::Buttons);
  lbxBtnStyles = btnStyles;
  lbxBtnStyles->setParent(page);
  // Position 0 puts the list above the Apply button, and the stretch of 1 gives it the free
  // height.
  static_cast<QBoxLayout*>(page->layout())->insertWidget(0, lbxBtnStyles, 1);
  // setParent hides a widget, so it has to be shown again.
  lbxBtnStyles->show();
}

void TZvThemeComponentPages::BuildDisplay() {
  QWidget* page = FPage.Page(TZvThemePage::Advanced);
  QFormLayout* form = PageForm(page);
  // The blank entry must stay first: LoadComponents falls back to index 0 for a value it does not
  // find.
  cbxDisplay = Combo(page, "cbxDisplay",
                     {QString(), "block", "flex", "inline", "inline-block", "inline-flex", "inline-table", "list-item",
                      "run-in", "table", "table-caption", "table-cell", "table-column", "table-row", "inherit"});
  form->addRow(QStringLiteral("display"), cbxDisplay);
  connect(cbxDisplay, &QComboBox::activated, this, [this] { cbxDisplayChange(); });
}

// ---- filling ----

void TZvThemeComponentPages::Load() {
  // Setting texts, check marks and radio buttons raises the same signals as a user's change.
  // Without the flag, loading would write to the theme and the site and mark the site as modified.
  QScopedValueRollback<bool> updating(FPage.FUpdating, true);
  LoadComponents();
  LoadSiteValues();
}

void TZvThemeComponentPages::LoadComponents() {
  const TZvTheme* theme = GetCurrentTheme();
  // Both the theme and its HtmlIni are needed, as the tab colours are read from the latter
  // directly. Without them the controls stay as they are; the site's values are still loaded
  // afterwards.
  if (!theme || !theme->HtmlIni()) return;
  // The markers used in this method must match the ones in the change handlers: "transparent" for
  // the three date colours and "#000001" for the fold icon.
  ShowStoredColor(dvcHDateBd, theme->GetHDateColorBorder(), QStringLiteral("transparent"));
  ShowStoredColor(dvcHDateBg, theme->GetHDateColorBackground(), QStringLiteral("transparent"));
  ShowStoredColor(dvcHDateFg, theme->GetHDateColorForeground(), QStringLiteral("transparent"));
  cbxFoldUnfoldSymbol->setCurrentIndex(cbxFoldUnfoldSymbol->findText(theme->GetAccordeonIcon()));
  ShowStoredColor(dvcFoldUnfoldColor, theme->GetAccordeonIconColor(), QStringLiteral("#000001"));
  cbxFoldUnfoldSize->setCurrentIndex(cbxFoldUnfoldSize->findText(theme->GetAccordeonIconSize()));
  ShowThemeColor(dvcBtnOnOffActivated, theme->GetBtnOnOffColorActivated());
  ShowThemeColor(dvcBtnOnOffDeactivated, theme->GetBtnOnOffColorDeactivated());
  for (TDVColorBox* box :
       {dvcTabBorderClr, dvcTabActiveTxtClr, dvcTabActiveBkgClr, dvcTabHoverTxtClr, dvcTabHoverBkgClr})
    ShowThemeColor(box, theme->HtmlIni()->ReadString(kTabs, box->objectName().mid(6), QString()));
  const int breakpoint = theme->GetMenuCollapseBreakpoint();
  // The data entries are texts, so the number has to be converted before the search. A breakpoint
  // of 0 finds "980px"; an unlisted one such as 700 gives no choice, which the change handler
  // ignores.
  cbxMenuCollapseWidth->setCurrentIndex(cbxMenuCollapseWidth->findData(QString::number(breakpoint)));
  // Any stored style other than "text" shows as the icon.
  cbxDropdownMenuStyle->setCurrentIndex(theme->GetDropMenuStyle() == QLatin1String("text") ? 1 : 0);
  cbxMegaMenuColWidth->setCurrentText(theme->GetMegaMenuColumnWidth());
  cbxMegaMenuIntroWidth->setCurrentText(theme->GetMegaMenuIntroWidth());
  cbxMegaMenuSpacing->setCurrentIndex(cbxMegaMenuSpacing->findText(theme->GetMegaMenuSpacing()));
  ShowThemeColor(dvcMegaMenuTxt, theme->GetMegaMenuTxtColor());
  ShowThemeColor(dvcMegaMenuBkg, theme->GetMegaMenuBkgColor());
  ShowThemeColor(dvcMegaMenuHoverTxt, theme->GetMegaMenuHoverTxtColor());
  ShowThemeColor(dvcMegaMenuHoverBkg, theme->GetMegaMenuHoverBkgColor());
  ShowButtonStylePictures(theme->GetUseFlatBootstrap());
  const QString selector = FPage.GetCurrentSelector();
  // With no element selected the list shows nothing. For a selected element, an unset or unlisted
  // value such as "grid" is not found, and the maximum of 0 and -1 selects the blank entry. This
  // changes only the display; the stored value stays until the user picks an entry.
  cbxDisplay->setCurrentIndex(
      selector.isEmpty() ? -1 : std::max(0, cbxDisplay->findText(theme->GetStyle(selector, "display", QString()))));
}

void TZvThemeComponentPages::LoadSiteValues() {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  TXMLTag* root = SiteRoot(*site);
  const TZvLogoTexts logo = ReadLogoTexts(site);
  edtLogoLT->setText(logo.Left);
  edtLogoRT->setText(logo.Right);
  edtLogoSlogan->setText(logo.Slogan);
  chkHideLogoOnPhones->setChecked(logo.HideLogoOnPhones);
  chkHideSloganOnPhones->setChecked(logo.HideSloganOnPhones);
  edtSearchPH->setText(site->ReadLocString(root, kSearchPath + QStringLiteral("placeholder"), QString()));
  ShowThemeColor(dvcSearchBtnClr, root->ReadString(kSearchPath + QStringLiteral("btn.color"), QStringLiteral("#888888")));
  // A site without the entry counts as having two sections. A number outside 0 to 3 leaves the
  // radio buttons as they were, which also keeps the array index in range.
  const int sections = root->ReadInteger(kFooterCount, 2);
  if (sections >= 0 && sections <= 3) rbtSFooter[sections]->setChecked(true);
}

void TZvThemeComponentPages::ShowButtonStylePictures(bool flat) {
  // Load may run before the list has been adopted.
  if (!lbxBtnStyles) return;
  for (int i = 0; i < lbxBtnStyles->count(); ++i) {
    QListWidgetItem* item = lbxBtnStyles->item(i);
    const QPixmap picture(ButtonStylePicture(item->data(Qt::UserRole).toString(), flat));
    item->setIcon(QIcon(picture));
    // The icon size applies to the whole list, so the last picture that could be read decides it.
    // Dividing by the pixel ratio gives the logical size: a picture 240 pixels wide at ratio 2
    // takes 120 units.
    if (!picture.isNull()) lbxBtnStyles->setIconSize(picture.size() / picture.devicePixelRatio());
  }
}

// ---- component settings ----

void TZvThemeComponentPages::dvcHDateBdChange() {
  // The three date handlers follow one pattern: store the colour, or "transparent" for the
  // automatic entry, and reload. With no current theme nothing is stored, but the reload still
  // runs.
  if (Updating()) return;
  if (TZvTheme* theme = GetCurrentTheme()) theme->SetHDateColorBorder(HtmlOrMarker(dvcHDateBd, "transparent"));
  Reload();
}

void TZvThemeComponentPages::dvcHDateBgChange() {
  if (Updating()) return;
  if (TZvTheme* theme = GetCurrentTheme()) theme->SetHDateColorBackground(HtmlOrMarker(dvcHDateBg, "transparent"));
  Reload();
}

void TZvThemeComponentPages::dvcHDateFgChange() {
  if (Updating()) return;
  if (TZvTheme* theme = GetCurrentTheme()) theme->SetHDateColorForeground(HtmlOrMarker(dvcHDateFg, "transparent"));
  Reload();
}

void TZvThemeComponentPages::cbxFoldUnfoldSymbolChange() {
  // An index of -1 means that the stored icon was not in the list; its empty text must not replace
  // the setting.
  if (Updating() || cbxFoldUnfoldSymbol->currentIndex() < 0) return;
  if (TZvTheme* theme = GetCurrentTheme()) theme->SetAccordeonIcon(cbxFoldUnfoldSymbol->currentText());
  Reload();
}

void TZvThemeComponentPages::dvcFoldUnfoldColorChange() {
  if (Updating()) return;
  // Automatic is stored as "#000001" and not as an empty text, and LoadComponents translates it
  // back.
  if (TZvTheme* theme = GetCurrentTheme()) theme->SetAccordeonIconColor(HtmlOrMarker(dvcFoldUnfoldColor, "#000001"));
  Reload();
}

void TZvThemeComponentPages::cbxFoldUnfoldSizeChange() {
  if (Updating() || cbxFoldUnfoldSize->currentIndex() < 0) return;
  if (TZvTheme* theme = GetCurrentTheme()) theme->SetAccordeonIconSize(cbxFoldUnfoldSize->currentText());
  Reload();
}

void TZvThemeComponentPages::dvcBtnOnOffActivatedChange() {
  if (Updating()) return;
  // There is no separate marker here: the automatic entry is written out as the colour #99CCFF
  // itself. The deactivated colour works the same way with #E3E3E3.
  if (TZvTheme* theme = GetCurrentTheme())
    theme->SetBtnOnOffColorActivated(HtmlOrMarker(dvcBtnOnOffActivated, "#99CCFF"));
  Reload();
}

void TZvThemeComponentPages::dvcBtnOnOffDeactivatedChange() {
  if (Updating()) return;
  if (TZvTheme* theme = GetCurrentTheme())
    theme->SetBtnOnOffColorDeactivated(HtmlOrMarker(dvcBtnOnOffDeactivated, "#E3E3E3"));
  Reload();
}

void TZvThemeComponentPages::dvcTabClrChange(TDVColorBox* box) {
  if (Updating()) return;
  TZvTheme* theme = GetCurrentTheme();
  // The tab colours belong to the theme, yet they are written only while a site is open as well.
  if (!AppServices().CurrentSite() || !theme || !theme->HtmlIni()) return;
  // The key is the box's name without "dvcTab".
  theme->HtmlIni()->WriteString(kTabs, box->objectName().mid(6), HslOrMarker(box, QString()));
  // This value bypasses the theme's setters, so the theme has to be marked as modified by hand. An
  // automatic colour has just been stored as an empty text, which LoadComponents passes on to
  // ShowThemeColor as it is.
  theme->SetModified(true);
  Reload();
}

void TZvThemeComponentPages::dvcMegaMenuTxtChange() {
  if (Updating()) return;
  // This box has no automatic entry, so the selected colour can be taken without testing for one.
  if (TZvTheme* theme = GetCurrentTheme()) theme->SetMegaMenuTxtColor(dvcMegaMenuTxt->SelectedHTML());
  Reload();
}

void TZvThemeComponentPages::dvcMegaMenuBkgChange() {
  if (Updating()) return;
  if (TZvTheme* theme = GetCurrentTheme()) theme->SetMegaMenuBkgColor(dvcMegaMenuBkg->SelectedHTML());
  Reload();
}

void TZvThemeComponentPages::dvcMegaMenuHoverTxtChange() {
  if (Updating()) return;
  // Unlike the plain text and background colours, the hover colours may be automatic, which is
  // stored as "auto"; chosen colours are stored in HSL form.
  if (TZvTheme* theme = GetCurrentTheme()) theme->SetMegaMenuHoverTxtColor(HslOrMarker(dvcMegaMenuHoverTxt, "auto"));
  Reload();
}

void TZvThemeComponentPages::dvcMegaMenuHoverBkgChange() {
  if (Updating()) return;
  if (TZvTheme* theme = GetCurrentTheme()) theme->SetMegaMenuHoverBkgColor(HslOrMarker(dvcMegaMenuHoverBkg, "auto"));
  Reload();
}

void TZvThemeComponentPages::dvcSearchBtnClrChange() {
  if (Updating()) return;
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  // The button colour belongs to the site and not to the theme, so it is the site that gets marked
  // as modified. Load reads the same entry and shows #888888 when there is none.
  SiteRoot(*site)->WriteString(kSearchPath + QStringLiteral("btn.color"),
                               ColorToHex(dvcSearchBtnClr->Selected(), true, false));
  site->SetModified(true);
  Reload();
}

// ---- menu and display ----

void TZvThemeComponentPages::cbxMenuCollapseWidthChange() {
  // Written also while filling: the list only changes by a user's choice.
  if (TZvTheme* theme = GetCurrentTheme(); theme && cbxMenuCollapseWidth->currentIndex() >= 0)
    theme->SetMenuCollapseBreakpoint(GetListValue(cbxMenuCollapseWidth).toInt());
}

void TZvThemeComponentPages::cbxDropdownMenuStyleChange() {
  if (Updating()) return;
  if (TZvTheme* theme = GetCurrentTheme())
    theme->SetDropMenuStyle(cbxDropdownMenuStyle->currentIndex() == 1 ? QStringLiteral("text") : QStringLiteral("icon"));
}

void TZvThemeComponentPages::cbxMegaMenuColWidthChange() {
  if (Updating()) return;
  // Runs after each typed character, so unfinished texts on the way from 150px to 160px reach the
  // setter too, each followed by a reload.
  if (TZvTheme* theme = GetCurrentTheme()) theme->SetMegaMenuColumnWidth(cbxMegaMenuColWidth->currentText());
  Reload();
}

void TZvThemeComponentPages::cbxMegaMenuIntroWidthChange() {
  if (Updating()) return;
  if (TZvTheme* theme = GetCurrentTheme()) theme->SetMegaMenuIntroWidth(cbxMegaMenuIntroWidth->currentText());
  Reload();
}

void TZvThemeComponentPages::cbxMegaMenuSpacingChange() {
  // The list has no choice when the stored spacing is not one of its entries; an empty text must
  // not overwrite that spacing.
  if (Updating() || cbxMegaMenuSpacing->currentIndex() < 0) return;
  if (TZvTheme* theme = GetCurrentTheme()) theme->SetMegaMenuSpacing(cbxMegaMenuSpacing->currentText());
  Reload();
}

void TZvThemeComponentPages::cbxDisplayChange() {
  if (Updating()) return;
  // Unlike the other settings on these pages, this one is a style of the selected element, so it
  // goes through the expert page. The blank entry passes an empty value.
  FPage.SetThemeElementStyle(QStringLiteral("display"), cbxDisplay->currentText());
}

// ---- site texts ----

void TZvThemeComponentPages::edtLogoChange(QObject* sender) {
  if (Updating()) return;
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  // Both check marks and all three texts are stored whichever control changed. The controls must
  // therefore already show the site's values before the first edit, or the untouched ones would
  // overwrite them.
  SiteRoot(*site)->WriteBool(kLogoPath + QStringLiteral("hidelogoonphones"), chkHideLogoOnPhones->isChecked());
  WriteHideSloganOnPhones(*site, chkHideSloganOnPhones->isChecked());
  WriteLogoTexts(edtLogoLT->text(), edtLogoRT->text(), edtLogoSlogan->text());
  // A changed text is put into the theme directly, which avoids a reload for each typed character.
  // A check box has no such short way and falls through to Reload.
  if (sender == edtLogoLT) ShowLogoText(0, edtLogoLT->text());
  else if (sender == edtLogoRT) ShowLogoText(1, edtLogoRT->text());
  else if (sender == edtLogoSlogan) ShowLogoText(2, edtLogoSlogan->text());
  else Reload();
}

void TZvThemeComponentPages::edtSearchPHChange() {
  if (Updating()) return;
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  site->WriteLocString(SiteRoot(*site), kSearchPath + QStringLiteral("placeholder"), edtSearchPH->text());
  site->SetModified(true);
  // The text is stored in the site first and then shown through the theme, so typing needs no
  // reload here either.
  if (TZvTheme* theme = GetCurrentTheme()) theme->SetSearchBoxPlaceholder(QStringLiteral("design"), edtSearchPH->text());
}

void TZvThemeComponentPages::onSFooterChange() {
  if (Updating()) return;
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  // The buttons exclude one another, so at most one index is found. The value -1 means that none
  // is checked, and then nothing is stored.
  int count = -1;
  for (int i = 0; i < 4; ++i)
    if (rbtSFooter[i]->isChecked()) count = i;
  if (count < 0) return;
  // The number of sections has to be in the site before the HTML is made, because
  // GetSmallFooterHtml receives only the site.
  SiteRoot(*site)->WriteInteger(kFooterCount, count);
  site->SetModified(true);
  QString html;
  {
    // The design flag is set just while the HTML is made. The block ends before the theme is
    // updated, and the rollback restores the earlier value even if an exception leaves the block.
    QScopedValueRollback<bool> design(site->FGP_Design, true);
    html = GetSmallFooterHtml(*site);
  }
  if (TZvTheme* theme = GetCurrentTheme()) theme->UpdateSmallFooter(html);
}

// ---- button styles and undo ----

void TZvThemeComponentPages::btnApplyBtnStylesClick() {
  if (!lbxBtnStyles) return;
  const int row = lbxBtnStyles->currentRow();
  // A list can have a current row that is not selected, so both are tested. The row is tested
  // first because without one there is no current item to ask.
  if (row < 0 || !lbxBtnStyles->currentItem()->isSelected()) {
    QApplication::beep();
    AppServices().MessageBox(ZvTr("Please select a choice among the list"), TZvMsgKind::Information, mbOK, mbOK);
    lbxBtnStyles->setFocus();
    return;
  }
  TZvTheme* theme = GetCurrentTheme();
  if (!theme) return;
  // The old button rules are reset before the import, so that rules the new style does not define
  // can't linger from the former one. Row 0 imports nothing and so just takes the button styles
  // back.
  theme->ResetClass(QStringLiteral(".btn*"));
  if (row > 0) theme->ImportCssFileStyles(GetListValue(lbxBtnStyles));
  Reload();
}

void TZvThemeComponentPages::btnThemeUndoClick() {
  TZvTheme* theme = GetCurrentTheme();
  if (!theme) return;
  // Only an explicit Yes goes on. Cancel is the default button, so a hasty Enter keeps the
  // changes.
  if (AppServices().MessageBox(ZvTr("Do you want to cancel all the changes made since your last save?"),
                               TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbCancel) != mbYes)
    return;
  theme->Revert();
  // The tree is rebuilt only after the revert, since it has to show the restored theme. The
  // callback comes last, when both are up to date, and may be left unset.
  FPage.RefreshThemeTree();
  if (FThemeReverted) FThemeReverted();
}
