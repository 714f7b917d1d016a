/*
 * Lays out the phone and narrow-screen options and ties each control to one property of the site.
 * The Fill methods copy the site into the controls, and the handlers write a user's change
 * straight back, doing nothing while FUpdating is set. Four options have a width panel below their
 * check box that is enabled only while the box is checked. That state is set in two places, in
 * FillSmallScreens and in the box's handler, because the handler returns early during a fill.
 */
#include "fzvSettingsSmartphonePage.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "uzvControlHelpers.h"
#include "uzvSettingsFrameLogic.h"
#include "uzvSite.h"

namespace {

// Widths are kept and compared as text, so an entry must match the stored string exactly. The
// order matters as well: FillSmallScreens falls back to the last entry, "1180".
const QStringList kParallaxWidths = {"400", "480", "560", "640", "768", "800", "980", "1024", "1180"};
// Shared by the full-height and floating-object lists, whose fallback is the first entry, "200". A
// new entry placed before it would change what both show for an unknown width.
const QStringList kScreenWidths = {"200", "300", "400", "420", "460", "480", "520", "560", "640",
                                   "680", "720", "768", "800", "860", "980", "1024", "1180", "1280"};

// The list starts as a child of the given parent; WidthPanel later moves it into its own panel.
QComboBox* WidthList(QWidget* parent, const char* name, const QStringList& widths) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->addItems(widths);
  return list;
}

} // namespace

// Adds the rows in the order they appear on the page. The control of a width option has to exist
// before WidthPanel is called, and the panel before it is handed to the option helper.
TZvSettingsSmartphonePage::TZvSettingsSmartphonePage(QWidget* parent, const bool& updating,
                                                     const TZvSettingsFrameHost& host)
    : TZvSettingsPage(parent, updating, host) {
  setObjectName(QStringLiteral("tabSmartphone"));
  auto* page = new QVBoxLayout(this);

  // The two status-bar labels are made from one translated text; the labels keep no English
  // source, so the window translation leaves them as they are.
  const QString statusBar = ZvTr(
      // TRANSLATORS: "Safari" is replaced by a list of browsers for the other status-bar colour.
      "Status' bar color on Safari");
  auto* colors = new QGridLayout;
  lblSafariNavbarColor = new QLabel(statusBar, this);
  lblSafariNavbarColor->setObjectName(QStringLiteral("lblSafariNavbarColor"));
  cbxSafariNavbarColor = new QComboBox(this);
  cbxSafariNavbarColor->setObjectName(QStringLiteral("cbxSafariNavbarColor"));
  // Each item shows a translated name and carries "name=value" as its data. Only the part after
  // "=" reaches the site, so the caption can change with the language without touching what is
  // stored.
  cbxSafariNavbarColor->addItem(ZvTr("Default"), QStringLiteral("Default="));
  cbxSafariNavbarColor->addItem(ZvTr("Black"), QStringLiteral("Black=black"));
  cbxSafariNavbarColor->addItem(ZvTr("Black-translucent"), QStringLiteral("Black-translucent=black-translucent"));
  // The caption is built from the same translated text as the Safari label, with the list of
  // browsers put in, so a translation has to keep the word "Safari" for the replacement to find.
  lblBrowserNavbarColor = new QLabel(
      BrowserNavbarColorCaption(statusBar,
                                ZvTr(
                                    // TRANSLATORS: " and " is replaced by the translation of "and".
                                    "Chrome, Firefox OS, Android and Windows phones"),
                                ZvTr("and")),
      this);
  lblBrowserNavbarColor->setObjectName(QStringLiteral("lblBrowserNavbarColor"));
  dvcBrowserNavbarColor = new TDVColorBox(this);
  dvcBrowserNavbarColor->setObjectName(QStringLiteral("dvcBrowserNavbarColor"));
  dvcBrowserNavbarColor->SetShowAutomatic(true);
  dvcBrowserNavbarColor->SetShowAlpha(true);
  // The box starts on the automatic colour until FillStatusBarColors sets the site's own.
  dvcBrowserNavbarColor->SetSelected(kAutomaticColor);
  colors->addWidget(lblSafariNavbarColor, 0, 0);
  colors->addWidget(cbxSafariNavbarColor, 0, 1);
  colors->addWidget(lblBrowserNavbarColor, 1, 0);
  colors->addWidget(dvcBrowserNavbarColor, 1, 1);
  colors->addWidget(HelpButton("btnBrowserColorHelp", 65), 1, 2);
  // The empty fourth column takes the spare width and keeps the other three together on the left.
  colors->setColumnStretch(3, 1);
  page->addLayout(colors);

  // Puts a check box and its help button on one row, with the width panel, if there is one,
  // directly below. Options without a width pass nullptr.
  const auto option = [this, page](QCheckBox* box, QToolButton* help, QWidget* panel) {
    auto* row = new QHBoxLayout;
    row->addWidget(box);
    row->addWidget(help);
    row->addStretch(1);
    page->addLayout(row);
    if (panel) page->addWidget(panel);
  };
  const auto check = [this](const char* name, const char* caption) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
  };

  DVLabel32 = Heading("DVLabel32", QString::fromUtf8(ZvTrNoop("Phone number")));
  page->addWidget(DVLabel32);
  chkNoPhoneDetection = check("chkNoPhoneDetection", ZvTrNoop("Disable automatic phone number linking"));
  option(chkNoPhoneDetection, HelpButton("btnNoPhoneDetection", 68), nullptr);

  // The heading of the display options: the last part of the side-menu caption "Errors &&
  // Rules" in the interface language.
  dvlSiteMobileNav = Heading("dvlSiteMobileNav", MobileNavHeading(ZvTr(
                                                           // TRANSLATORS: the part after "&&" is also used alone as a heading.
                                                           "Errors && Rules")));
  page->addWidget(dvlSiteMobileNav);
  chkNoBkgVideoOnSmarphones = check("chkNoBkgVideoOnSmarphones", ZvTrNoop("Deactivate background videos on smartphones"));
  option(chkNoBkgVideoOnSmarphones, HelpButton("btnNoBkgVideoOnSmarphonesHlp", 78), nullptr);
  chkNoMobileParagEffect = check("chkNoMobileParagEffect", ZvTrNoop("Deactivate paragraph animations on smartphones"));
  option(chkNoMobileParagEffect, HelpButton("btnNoMobileParagEffectHlp", 67), nullptr);

  chkNoMobileParallax = check("chkNoMobileParallax", ZvTrNoop("Deactivate parallax effects on some smartphones"));
  cbxMinWidthParallax = WidthList(this, "cbxMinWidthParallax", kParallaxWidths);
  pnlNoMobileParallax =
      WidthPanel("pnlNoMobileParallax", ZvTrNoop("No parallax effects for width screen devices below"), cbxMinWidthParallax);
  option(chkNoMobileParallax, HelpButton("btnNoMobileParallaxHlp", 67), pnlNoMobileParallax);

  chkNoMobileFullVH = check("chkNoMobileFullVH", ZvTrNoop("Deactivate full screen height effects on some smartphones"));
  cbxMinWidthFullVH = WidthList(this, "cbxMinWidthFullVH", kScreenWidths);
  pnlNoMobileFullVH =
      WidthPanel("pnlNoMobileFullVH", ZvTrNoop("No full screen effects for screen devices below"), cbxMinWidthFullVH);
  option(chkNoMobileFullVH, HelpButton("btnNoMobileFullVHhlp", 67), pnlNoMobileFullVH);

  chkLowResMobileAnim = check(
      "chkLowResMobileAnim",
      ZvTrNoop("Force users to rotate their smartphones in landscape mode when screen width is too low"));
  edtLowResMobile = new QLineEdit(this);
  edtLowResMobile->setObjectName(QStringLiteral("edtLowResMobile"));
  // Typing is limited to digits, and the star also accepts an empty field. The validator does not
  // stop setText, so a stored text is shown as it is. It belongs to the edit and goes away with
  // it.
  edtLowResMobile->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtLowResMobile));
  edtLowResMobile->setMaximumWidth(80);
  pnlLowResMobile = WidthPanel(
      "pnlLowResMobile", ZvTrNoop("Display a landscape animation if smartphone width used in portrait is below"),
      edtLowResMobile);
  option(chkLowResMobileAnim, HelpButton("btnLowResMobileHlp", 67), pnlLowResMobile);

  chkNoMobileFloatObject = check(
      "chkNoMobileFloatObject",
      ZvTrNoop("Disable text effect wrapped around images (and other objects) on smartphones"));
  cbxNoMobileFloatWidth = WidthList(this, "cbxNoMobileFloatWidth", kScreenWidths);
  pnlNoMobileFloatObject = WidthPanel(
      "pnlNoMobileFloatObject", ZvTrNoop("No floating objects inside the texts for the devices with width below"),
      cbxNoMobileFloatWidth);
  option(chkNoMobileFloatObject, HelpButton("btnNoMobileFloatObjectHlp", 84), pnlNoMobileFloatObject);
  page->addStretch(1);

  // The lists use activated, which Qt emits only when the user picks an item, so selecting one in
  // code does not call their handlers. The check boxes and the edit use signals that also fire on
  // changes made in code, which is why their handlers depend on the FUpdating test.
  connect(cbxSafariNavbarColor, &QComboBox::activated, this, [this] { cbxSafariNavbarColorChange(); });
  connect(dvcBrowserNavbarColor, &TDVColorBox::OnChange, this, [this] { dvcBrowserNavbarColorChange(); });
  connect(chkNoPhoneDetection, &QCheckBox::toggled, this, [this] { chkNoPhoneDetectionClick(); });
  connect(chkNoBkgVideoOnSmarphones, &QCheckBox::toggled, this, [this] { chkNoBkgVideoOnSmarphonesClick(); });
  connect(chkNoMobileParagEffect, &QCheckBox::toggled, this, [this] { chkNoMobileParagEffectClick(); });
  connect(chkNoMobileParallax, &QCheckBox::toggled, this, [this] { chkNoMobileParallaxClick(); });
  connect(chkNoMobileFullVH, &QCheckBox::toggled, this, [this] { chkNoMobileFullVHClick(); });
  connect(chkLowResMobileAnim, &QCheckBox::toggled, this, [this] { chkLowResMobileAnimClick(); });
  connect(chkNoMobileFloatObject, &QCheckBox::toggled, this, [this] { chkNoMobileFloatObjectClick(); });
  connect(cbxMinWidthParallax, &QComboBox::activated, this, [this] { cbxMinWidthParallaxChange(); });
  connect(cbxMinWidthFullVH, &QComboBox::activated, this, [this] { cbxMinWidthFullVHChange(); });
  connect(cbxNoMobileFloatWidth, &QComboBox::activated, this, [this] { cbxNoMobileFloatWidthChange(); });
  connect(edtLowResMobile, &QLineEdit::textChanged, this, [this] { edtLowResMobileChange(); });
}

// Builds an indented row of caption, control and unit under the option it belongs to. The panel is
// returned without being placed; the caller adds it to the page.
QWidget* TZvSettingsSmartphonePage::WidthPanel(const char* name, const char* caption, QWidget* control) {
  auto* panel = new QWidget(this);
  panel->setObjectName(QString::fromLatin1(name));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(24, 0, 0, 0);
  row->addWidget(new QLabel(QString::fromUtf8(caption), panel));
  // The control was created on the page. As a child of the panel it is owned by it and is greyed
  // together with it.
  control->setParent(panel);
  row->addWidget(control);
  row->addWidget(new QLabel(QStringLiteral("px"), panel));
  row->addStretch(1);
  return panel;
}

// Selects the entry equal to the stored text, or the fallback index if there is none. With "500"
// stored, the full-height list shows "200", but the site keeps "500" until the user picks an
// entry, since setCurrentIndex does not emit activated.
void TZvSettingsSmartphonePage::FillWidthList(QComboBox* list, const QString& stored, int fallback) {
  const int i = list->findText(stored, Qt::MatchExactly);
  list->setCurrentIndex(i >= 0 ? i : fallback);
}

// Shows both colours without writing to the site, provided FUpdating is set, as the colour box may
// report the change.
void TZvSettingsSmartphonePage::FillStatusBarColors(const TZvSite& site) {
  // The colour is kept as an int in the site and converted back here; dvcBrowserNavbarColorChange
  // does the opposite cast, so the two have to stay a pair.
  dvcBrowserNavbarColor->SetSelected(TColorValue(site.GetBrowserNavbarColor()));
  const QString safari = site.GetSafariNavbarColor();
  // Only the two values offered in the list are passed on. Anything else is looked up as an empty
  // value, which is what the "Default=" item carries after its "=".
  SelectItemByValue(cbxSafariNavbarColor, safari == QLatin1String("black") || safari == QLatin1String("black-translucent")
                                               ? safari
                                               : QString());
}

void TZvSettingsSmartphonePage::FillPhoneDetection(const TZvSite& site) {
  chkNoPhoneDetection->setChecked(site.GetNoPhoneDetection());
}

// Each box is set before its panel, because the panel's state is read from the box. FUpdating must
// be set, or the toggled and textChanged signals would write the values back while they are being
// read.
void TZvSettingsSmartphonePage::FillSmallScreens(const TZvSite& site) {
  chkLowResMobileAnim->setChecked(site.GetUseLowResMobileAnim());
  edtLowResMobile->setText(site.GetLowResMobile());
  // Needed here although the click handler does the same: that handler returns at once during a
  // fill, and the panel would keep the state of the site shown before.
  SetControlsEnabled(pnlLowResMobile, {}, chkLowResMobileAnim->isChecked(), false);
  chkNoMobileParallax->setChecked(site.GetNoMobileParallax());
  // An unknown width selects the last of the nine entries, index 8, "1180". The other two lists
  // fall back to index 0.
  FillWidthList(cbxMinWidthParallax, site.GetMinWidthParallax(), cbxMinWidthParallax->count() - 1);
  SetControlsEnabled(pnlNoMobileParallax, {}, chkNoMobileParallax->isChecked(), false);
  chkNoMobileFullVH->setChecked(site.GetNoMobileFullVH());
  FillWidthList(cbxMinWidthFullVH, site.GetMinWidthFullVH(), 0);
  SetControlsEnabled(pnlNoMobileFullVH, {}, chkNoMobileFullVH->isChecked(), false);
  chkNoMobileFloatObject->setChecked(site.GetNoMobileFloatObject());
  FillWidthList(cbxNoMobileFloatWidth, site.GetNoMobileFloatWidth(), 0);
  SetControlsEnabled(pnlNoMobileFloatObject, {}, chkNoMobileFloatObject->isChecked(), false);
  chkNoMobileParagEffect->setChecked(site.GetNoMobileParagEffect());
  // The site stores whether videos are displayed, while the box says they are deactivated, so a
  // stored true leaves it unchecked. The handler inverts it again; change both or neither.
  chkNoBkgVideoOnSmarphones->setChecked(!site.GetDisplayBkgVideoOnSmartphones());
}

// An index below zero means that no item is selected, and then the stored value is left alone.
void TZvSettingsSmartphonePage::cbxSafariNavbarColorChange() {
  if (FUpdating || cbxSafariNavbarColor->currentIndex() < 0) return;
  // Takes everything after the first "=": "Black=black" stores "black", and "Default=" stores an
  // empty text.
  if (TZvSite* site = Site()) site->SetSafariNavbarColor(cbxSafariNavbarColor->currentData().toString().section(u'=', 1));
}

void TZvSettingsSmartphonePage::dvcBrowserNavbarColorChange() {
  if (FUpdating) return;
  if (TZvSite* site = Site()) site->SetBrowserNavbarColor(int(dvcBrowserNavbarColor->Selected()));
}

void TZvSettingsSmartphonePage::chkNoPhoneDetectionClick() {
  if (FUpdating) return;
  if (TZvSite* site = Site()) site->SetNoPhoneDetection(chkNoPhoneDetection->isChecked());
}

void TZvSettingsSmartphonePage::chkNoBkgVideoOnSmarphonesClick() {
  if (FUpdating) return;
  // Inverted, as in FillSmallScreens: a checked box stores false.
  if (TZvSite* site = Site()) site->SetDisplayBkgVideoOnSmartphones(!chkNoBkgVideoOnSmarphones->isChecked());
}

void TZvSettingsSmartphonePage::chkNoMobileParagEffectClick() {
  if (FUpdating) return;
  if (TZvSite* site = Site()) site->SetNoMobileParagEffect(chkNoMobileParagEffect->isChecked());
}

// The panel follows the box even when there is no site to write to. The selected width is not
// changed, so it is still there when the option is switched on again.
void TZvSettingsSmartphonePage::chkNoMobileParallaxClick() {
  if (FUpdating) return;
  if (TZvSite* site = Site()) site->SetNoMobileParallax(chkNoMobileParallax->isChecked());
  SetControlsEnabled(pnlNoMobileParallax, {}, chkNoMobileParallax->isChecked(), false);
}

void TZvSettingsSmartphonePage::chkNoMobileFullVHClick() {
  if (FUpdating) return;
  if (TZvSite* site = Site()) site->SetNoMobileFullVH(chkNoMobileFullVH->isChecked());
  SetControlsEnabled(pnlNoMobileFullVH, {}, chkNoMobileFullVH->isChecked(), false);
}

// Switching the option off only disables the panel. The typed width stays in the edit and in the
// site.
void TZvSettingsSmartphonePage::chkLowResMobileAnimClick() {
  if (FUpdating) return;
  if (TZvSite* site = Site()) site->SetUseLowResMobileAnim(chkLowResMobileAnim->isChecked());
  SetControlsEnabled(pnlLowResMobile, {}, chkLowResMobileAnim->isChecked(), false);
}

void TZvSettingsSmartphonePage::chkNoMobileFloatObjectClick() {
  if (FUpdating) return;
  if (TZvSite* site = Site()) site->SetNoMobileFloatObject(chkNoMobileFloatObject->isChecked());
  SetControlsEnabled(pnlNoMobileFloatObject, {}, chkNoMobileFloatObject->isChecked(), false);
}

// Stores the entry's text as it stands, digits without the unit, which is the form FillWidthList
// searches for. The other two width lists work the same way.
void TZvSettingsSmartphonePage::cbxMinWidthParallaxChange() {
  if (FUpdating || cbxMinWidthParallax->currentIndex() < 0) return;
  if (TZvSite* site = Site()) site->SetMinWidthParallax(cbxMinWidthParallax->currentText());
}

void TZvSettingsSmartphonePage::cbxMinWidthFullVHChange() {
  if (FUpdating || cbxMinWidthFullVH->currentIndex() < 0) return;
  if (TZvSite* site = Site()) site->SetMinWidthFullVH(cbxMinWidthFullVH->currentText());
}

void TZvSettingsSmartphonePage::cbxNoMobileFloatWidthChange() {
  if (FUpdating || cbxNoMobileFloatWidth->currentIndex() < 0) return;
  if (TZvSite* site = Site()) site->SetNoMobileFloatWidth(cbxNoMobileFloatWidth->currentText());
}

// Saves on every change and not when editing ends: typing 480 stores "4", "48" and then "480".
// Clearing the field stores an empty text, so code that reads this property must be ready for one.
void TZvSettingsSmartphonePage::edtLowResMobileChange() {
  if (FUpdating) return;
  if (TZvSite* site = Site()) site->SetLowResMobile(edtLowResMobile->text());
}
