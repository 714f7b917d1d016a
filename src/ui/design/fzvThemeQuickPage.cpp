/*
 * Builds and runs the simple theme page, whose four folding sections edit the logo, the page
 * width, the colours and the fixed header. Most controls write a change at once to the current
 * theme, the open site or the program settings, and many handlers then ask for a reload.
 * LoadQuickData goes the other way and fills the controls with FUpdating set; the change handlers
 * test that flag before they store anything, so filling does not write values back. The colour
 * sliders differ: they drive a preview object, and its result is kept or dropped only through the
 * two buttons that appear with it.
 */
#include "fzvThemeQuickPage.h"

#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvThemeComponentPages.h"
#include "fzvThemeExpertPage.h"
#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvThemeColorShift.h"
#include "uzvThemePageControls.h"
#include "uzvThemeRules.h"
#include "uzvTopicsFrameWidgets.h"
#include "uzvPictureDialogs.h"

namespace {

// These selectors are used both to read the logo styles in LoadLogoStyles and to write them in
// dvcFontLogoLeftQChange, so both directions address the same rule.
const char* const kLogoLeft = "#logo #logo-lt";
const char* const kLogoRight = "#logo #logo-rt";
const char* const kLogoSlogan = "#logo #logo-sl";

// A positive chars limits the width to that many average characters plus 16 pixels: 6 characters
// of 7 pixels give 58. Zero leaves the field free to grow with its layout.
QLineEdit* QuickEdit(QWidget* parent, const char* name, int chars = 0) {
  auto* e = Named(new QLineEdit(parent), name);
  if (chars > 0) e->setMaximumWidth(e->fontMetrics().averageCharWidth() * chars + 16);
  return e;
}

// The range is symmetric, so the middle position 0 stands for no shift: a range of 180 runs from
// -180 to 180.
QSlider* Slider(QWidget* parent, const char* name, int range) {
  auto* s = Named(new QSlider(Qt::Horizontal, parent), name);
  s->setRange(-range, range);
  s->setPageStep(10);
  s->setValue(0);
  return s;
}

// A section of the page: its caption folds and unfolds its body.
QWidget* Section(QWidget* host, const char* name, QToolButton** caption, const char* captionName, const char* text) {
  QWidget* section = MakeOptionSection(host, name, caption, captionName, ZvTr(text));
  (*caption)->setArrowType(Qt::DownArrow);
  (*caption)->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // The button pointer is copied into the lambda, so the click does not go through the caller's
  // caption variable.
  QToolButton* button = *caption;
  QObject::connect(button, &QToolButton::clicked, section, [section, button] {
    QWidget* body = SectionBody(section);
    // isHidden tells whether the body itself was folded. isVisible would also be false while a
    // parent is hidden, and so could not serve as the fold state.
    body->setVisible(body->isHidden());
    // The arrow is chosen after the switch, so it reads the new state: right for folded, down for
    // open.
    button->setArrowType(body->isHidden() ? Qt::RightArrow : Qt::DownArrow);
  });
  return section;
}

} // namespace

TZvThemeQuickPage::TZvThemeQuickPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlThemeQuick"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);

  auto* tb = new QHBoxLayout;
  tb->setContentsMargins(4, 2, 4, 2);
  btnThemeSmartMode = Named(new QPushButton(ZvTr("CSS Editor"), this), "btnThemeSmartMode");
  btnBrowseThemes = Named(new QPushButton(ZvTr("Browse themes..."), this), "btnBrowseThemes");
  tb->addWidget(btnThemeSmartMode);
  tb->addWidget(btnBrowseThemes);
  tb->addStretch(1);
  root->addLayout(tb);

  auto* scroll = Named(new QScrollArea(this), "sbxThemeQuick");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* host = new QWidget(scroll);
  auto* hostLayout = new QVBoxLayout(host);
  hostLayout->setContentsMargins(0, 0, 0, 0);
  BuildLogoSection(Section(host, "pnlLogoQ", &DVLabel9, "DVLabel9", ZvTrNoop("Logo")));
  BuildPageSection(Section(host, "pnlPageQ", &DVLabel19, "DVLabel19", ZvTrNoop("Page")));
  BuildColorsSection(Section(host, "pnlColorsQ", &DVLabel4, "DVLabel4", ZvTrNoop("Colors")));
  BuildHeaderSection(Section(host, "pnlHeaderQ", &DVLabel137, "DVLabel137", ZvTrNoop("Header")));
  hostLayout->addStretch(1);
  // The scroll area takes ownership of host. Its layout has to be in place before this call, which
  // is why the sections are built first.
  scroll->setWidget(host);
  root->addWidget(scroll, 1);

  FOpenPicture = [this] {
    return QFileDialog::getOpenFileName(this, QString(), PictureDialogFolder(QString()),
                                        ZvTr("Images") + QStringLiteral(" (*.gif *.png *.webp *.jpg *.jpeg)"));
  };
  // The callback is tested at the click and not here, so the owner may set it after the page was
  // built.
  connect(btnThemeSmartMode, &QPushButton::clicked, this, [this] {
    if (FShowExpertPage) FShowExpertPage();
  });
  connect(btnBrowseThemes, &QPushButton::clicked, this, [this] {
    if (FBrowseThemes) FBrowseThemes();
  });
}

TZvThemeQuickPage::~TZvThemeQuickPage() = default;

// ---- building ----

void TZvThemeQuickPage::BuildLogoSection(QWidget* section) {
  QWidget* body = SectionBody(section);
  QFormLayout* form = SectionForm(section);
  edtLogoLTQ = QuickEdit(body, "edtLogoLTQ");
  edtLogoRTQ = QuickEdit(body, "edtLogoRTQ");
  edtLogoSloganQ = QuickEdit(body, "edtLogoSloganQ");
  // The row order is left, right, slogan. The texts and captions arrays below use the same order,
  // as do the indexes that edtLogoChange passes to ShowLogoText, so all of them must change
  // together.
  FLogoRows[0] = {kLogoLeft, QuickEdit(body, "edtLogoLeftFontSZQ", 6), QuickEdit(body, "edtLogoLeftFontMobileSZQ", 6),
                  Named(new QToolButton(body), "sbtLogoLeftFontMobileSZQ"),
                  Named(new TDVColorBox(body), "dvcFontLogoLeftQ")};
  FLogoRows[1] = {
      kLogoRight, QuickEdit(body, "edtLogoRightFontSZQ", 6), QuickEdit(body, "edtLogoRightFontMobileSZQ", 6),
      Named(new QToolButton(body), "sbtLogoRightFontMobileSZQ"), Named(new TDVColorBox(body), "dvcFontLogoRightQ")};
  FLogoRows[2] = {
      kLogoSlogan, QuickEdit(body, "edtLogoSloganFontSZQ", 6), QuickEdit(body, "edtLogoSloganFontMobileSZQ", 6),
      Named(new QToolButton(body), "sbtLogoSloganFontMobileSZQ"), Named(new TDVColorBox(body), "dvcFontLogoSloganQ")};
  // These members are second names for the widgets already held in the rows; no further controls
  // are created.
  edtLogoLeftFontSZQ = FLogoRows[0].Size;
  edtLogoRightFontSZQ = FLogoRows[1].Size;
  edtLogoSloganFontSZQ = FLogoRows[2].Size;
  edtLogoLeftFontMobileSZQ = FLogoRows[0].Mobile;
  edtLogoRightFontMobileSZQ = FLogoRows[1].Mobile;
  edtLogoSloganFontMobileSZQ = FLogoRows[2].Mobile;
  sbtLogoLeftFontMobileSZQ = FLogoRows[0].MobileButton;
  sbtLogoRightFontMobileSZQ = FLogoRows[1].MobileButton;
  sbtLogoSloganFontMobileSZQ = FLogoRows[2].MobileButton;
  dvcFontLogoLeftQ = FLogoRows[0].Color;
  dvcFontLogoRightQ = FLogoRows[1].Color;
  dvcFontLogoSloganQ = FLogoRows[2].Color;
  chkHideSloganOnPhonesQ = Check(body, "chkHideSloganOnPhonesQ", ZvTrNoop("Hide on phones"));
  btnChangeLogoPic = Named(new QPushButton(ZvTr("Logo Picture"), body), "btnChangeLogoPic");
  btnRemoveLogoPic = Named(new QPushButton(ZvTr("Remove Logo Picture"), body), "btnRemoveLogoPic");

  QLineEdit* const texts[3] = {edtLogoLTQ, edtLogoRTQ, edtLogoSloganQ};
  const char* const captions[3] = {ZvTrNoop("Left"), ZvTrNoop("Right"), ZvTrNoop("Slogan")};
  form->addRow(new QLabel(ZvTr("Site name"), body));
  for (int i = 0; i < 3; ++i) {
    TLogoRow& row = FLogoRows[i];
    row.Color->SetShowAutomatic(true);
    row.Color->SetShowAlpha(true);
    row.MobileButton->setText(QStringLiteral("\u2630"));
    row.MobileButton->setToolTip(ZvTr("Smartphone"));
    row.MobileButton->setAccessibleName(ZvTr("Smartphone"));
    // The phone size starts folded behind its button and comes out through a click or when
    // LoadLogoStyles finds a stored size.
    row.Mobile->hide();
    auto* line = new QHBoxLayout;
    line->addWidget(texts[i], 1);
    line->addWidget(row.Size);
    line->addWidget(row.MobileButton);
    line->addWidget(row.Mobile);
    line->addWidget(row.Color);
    form->addRow(ZvTr(captions[i]), line);
    // textChanged is also emitted by setText, so filling the page reaches these handlers too and
    // FUpdating has to stop them.
    connect(texts[i], &QLineEdit::textChanged, this, [this, e = texts[i]] { edtLogoChange(e); });
    connect(row.Size, &QLineEdit::textChanged, this, [this, e = row.Size] { dvcFontLogoLeftQChange(e); });
    connect(row.Mobile, &QLineEdit::textChanged, this, [this, e = row.Mobile] { dvcFontLogoLeftQChange(e); });
    connect(row.Color, &TDVColorBox::OnChange, this, [this, c = row.Color] { dvcFontLogoLeftQChange(c); });
    // The captured reference names an element of the member array FLogoRows and not a local of the
    // loop, so it stays valid as long as the page does.
    connect(row.MobileButton, &QToolButton::clicked, this, [this, &row] {
      ShowMobileSizeEdit(row.MobileButton, row.Mobile, row.Size, false);
      Q_EMIT SmartphoneSizeOpened();
    });
  }
  form->addRow(QString(), chkHideSloganOnPhonesQ);
  auto* pics = new QHBoxLayout;
  pics->addWidget(btnChangeLogoPic);
  pics->addWidget(btnRemoveLogoPic);
  pics->addStretch(1);
  form->addRow(pics);
  connect(chkHideSloganOnPhonesQ, &QCheckBox::toggled, this, [this] { chkHideLogoOnPhonesQClick(); });
  connect(btnChangeLogoPic, &QPushButton::clicked, this, [this] { btnChangeLogoPicClick(); });
  connect(btnRemoveLogoPic, &QPushButton::clicked, this, [this] { btnRemoveLogoPicClick(); });
}

void TZvThemeQuickPage::BuildPageSection(QWidget* section) {
  QWidget* body = SectionBody(section);
  QFormLayout* form = SectionForm(section);
  chkTopicTitleFullPage = Check(body, "chkTopicTitleFullPage", ZvTrNoop("Page title always above side panels"));
  cbxPageMaxWidthQ = Named(new QComboBox(body), "cbxPageMaxWidthQ");
  cbxPageMaxWidthQ->setEditable(true);
  cbxPageMaxWidthQ->addItems({QString(), "768", "800", "864", "900", "1024", "1080", "1152", "1200", "1280", "1350",
                              "1440", "1600", "1800", "1920", "2048", "2160", "2276", "2400", "2560", "2880"});
  form->addRow(chkTopicTitleFullPage);
  form->addRow(ZvTr("Max width"), cbxPageMaxWidthQ);
  // toggled also fires when LoadQuickData sets the box, hence the test of FUpdating.
  connect(chkTopicTitleFullPage, &QCheckBox::toggled, this, [this](bool checked) {
    if (FUpdating) return;
    if (TZvTheme* theme = GetCurrentTheme()) theme->SetTopicTitleFullPage(checked);
    Reload();
  });
  // In an editable box this signal comes with every edit as well as with a pick from the list:
  // typing 1200 calls the handler for 1, 12, 120 and 1200.
  connect(cbxPageMaxWidthQ, &QComboBox::currentTextChanged, this, [this] { cbxPageMaxWidthQChange(); });
}

void TZvThemeQuickPage::BuildColorsSection(QWidget* section) {
  QWidget* body = SectionBody(section);
  QFormLayout* form = SectionForm(section);
  tbH = Slider(body, "tbH", 180);
  tbS = Slider(body, "tbS", 100);
  tbL = Slider(body, "tbL", 100);
  btnApplyColors = Named(new QPushButton(ZvTr("Save these colors"), body), "btnApplyColors");
  btnResetColors = Named(new QPushButton(ZvTr("Cancel"), body), "btnResetColors");
  form->addRow(ZvTr("Hue"), tbH);
  form->addRow(ZvTr("Saturation"), tbS);
  form->addRow(ZvTr("Lightness"), tbL);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnApplyColors);
  buttons->addWidget(btnResetColors);
  buttons->addStretch(1);
  form->addRow(buttons);
  // Both buttons must exist by now. They stay hidden until the preview reports through OnShown
  // that a shift is shown.
  ShowShiftButtons(false);
  for (QSlider* s : {tbH, tbS, tbL}) connect(s, &QSlider::valueChanged, this, [this] { tbHChange(); });
  connect(btnApplyColors, &QPushButton::clicked, this, [this] { btnApplyColorsClick(); });
  connect(btnResetColors, &QPushButton::clicked, this, [this] { btnResetColorsClick(); });
}

void TZvThemeQuickPage::BuildHeaderSection(QWidget* section) {
  QWidget* body = SectionBody(section);
  QFormLayout* form = SectionForm(section);
  cbxFixedHeaderEffect = Named(new QComboBox(body), "cbxFixedHeaderEffect");
  cbxFixedHeaderEffect->addItem(ZvTr("None"));
  cbxFixedHeaderEffect->addItem(ZvTr("Show") + u'/' + ZvTr("Hide"));
  cbxFixedHeaderEffect->addItem(ZvTr("Reduce size"));
  lblFixedHeaderBkgColor = Named(new QLabel(ZvTr("Color"), body), "lblFixedHeaderBkgColor");
  dvcFixedHeaderBkgColor = Named(new TDVColorBox(body), "dvcFixedHeaderBkgColor");
  dvcFixedHeaderBkgColor->SetShowAutomatic(true);
  dvcFixedHeaderBkgColor->SetShowAlpha(true);
  dvcFixedHeaderBkgColor->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  lblFixedHeaderZoomOut = Named(new QLabel(ZvTr("Size"), body), "lblFixedHeaderZoomOut");
  cbxFixedHeaderZoomOut = Named(new QComboBox(body), "cbxFixedHeaderZoomOut");
  // Gives eleven entries from 100% down to 50%. The entry's text, percent sign included, is what
  // gets stored and what LoadHeader searches for, so a change of format would no longer match
  // stored values.
  for (int p = 100; p >= 50; p -= 5) cbxFixedHeaderZoomOut->addItem(QString::number(p) + u'%');
  chkNoHeaderEffectInDesign =
      Check(body, "chkNoHeaderEffectInDesign", ZvTrNoop("Do not apply this feature in design mode"));
  form->addRow(ZvTr("Effect when scrolling"), cbxFixedHeaderEffect);
  form->addRow(lblFixedHeaderBkgColor, dvcFixedHeaderBkgColor);
  form->addRow(lblFixedHeaderZoomOut, cbxFixedHeaderZoomOut);
  form->addRow(chkNoHeaderEffectInDesign);
  {
    // The zoom size and the colour follow the effect shown.
    QScopedValueRollback<bool> updating(FUpdating, true);
    // With FUpdating set, only the part of the handler that shows and enables controls runs;
    // building the page stores no effect in the site.
    cbxFixedHeaderEffectChange(nullptr);
  }
  // activated reports only choices of the user, not setCurrentIndex. Code that sets the index
  // therefore has to call the handler itself, as LoadHeader does.
  connect(cbxFixedHeaderEffect, &QComboBox::activated, this,
          [this] { cbxFixedHeaderEffectChange(cbxFixedHeaderEffect); });
  connect(cbxFixedHeaderZoomOut, &QComboBox::activated, this, [this] { cbxFixedHeaderZoomOutChange(); });
  connect(dvcFixedHeaderBkgColor, &TDVColorBox::OnChange, this, [this] { dvcFixedHeaderBkgColorChange(); });
  connect(chkNoHeaderEffectInDesign, &QCheckBox::toggled, this, [this](bool checked) {
    if (FUpdating) return;
    // This choice goes to the program's settings and not to the site or theme, so it holds for
    // other sites too.
    SettingsIni().WriteBool(QStringLiteral("General"), QStringLiteral("NoEffectsInDesign"), checked);
    Reload();
  });
}

// ---- filling ----

void TZvThemeQuickPage::LoadQuickData() {
  // A shift shown before is forgotten: the sliders start again from the stored colours.
  DropColorShift();
  // The flag stays set until this method returns and so covers the helpers called below. The
  // rollback puts back the earlier value, also on an early exit.
  QScopedValueRollback<bool> updating(FUpdating, true);

  TZvSite* site = AppServices().CurrentSite();
  const TZvLogoTexts logo = ReadLogoTexts(site);
  edtLogoLTQ->setText(logo.Left);
  edtLogoRTQ->setText(logo.Right);
  edtLogoSloganQ->setText(logo.Slogan);
  chkHideSloganOnPhonesQ->setChecked(logo.HideSloganOnPhones);
  const TZvTheme* theme = GetCurrentTheme();
  if (theme && theme->CssIni()) {
    LoadLogoStyles(*theme);
    chkTopicTitleFullPage->setChecked(theme->GetTopicTitleFullPage());
    cbxPageMaxWidthQ->setCurrentText(theme->GetStyle(QStringLiteral("#page"), QStringLiteral("max-width"), QString()));
  }
  // setChecked emits nothing when the box already has that state, so the phone size of the slogan
  // is enabled or disabled here explicitly.
  EnableSloganMobile();
  LoadHeader();
}

// Must run with FUpdating set, because each setText and colour set here can reach
// dvcFontLogoLeftQChange, which would write the value back.
void TZvThemeQuickPage::LoadLogoStyles(const TZvTheme& theme) {
  for (const TLogoRow& row : FLogoRows) {
    const QString selector = QString::fromLatin1(row.Selector);
    row.Size->setText(theme.GetStyle(selector, QStringLiteral("font-size"), QString()));
    const QString mobile = theme.GetStyle(selector, QStringLiteral("-zvmobile-font-size"), QString());
    row.Mobile->setText(mobile);
    // Exactly one of the phone size field and its button is left unhidden: a stored 18px shows the
    // field, no stored size shows the button.
    row.Mobile->setHidden(mobile.isEmpty());
    row.MobileButton->setHidden(!mobile.isEmpty());
    TCssColor color = 0;
    // When no colour can be extracted, the box is set to automatic, so it does not keep the colour
    // of a theme shown before.
    if (theme.ExtractCSSColor(selector, QStringLiteral("color"), color)) row.Color->SetSelectedA(color);
    else row.Color->SetSelected(kAutomaticColor);
  }
}

void TZvThemeQuickPage::LoadHeader() {
  chkNoHeaderEffectInDesign->setChecked(
      SettingsIni().ReadBool(QStringLiteral("General"), QStringLiteral("NoEffectsInDesign"), false));
  const TZvSite* site = AppServices().CurrentSite();
  const QString effect = site ? site->GetFixedHeaderEffect() : QString();
  // The reverse of the kEffects table in cbxFixedHeaderEffectChange: zoomout gives entry 2, hide
  // gives 1, and anything else, a missing site included, gives 0.
  cbxFixedHeaderEffect->setCurrentIndex(effect == QLatin1String("zoomout") ? 2 : effect == QLatin1String("hide") ? 1 : 0);
  // Called by hand because setting the index emits no activated signal. It relies on the caller's
  // FUpdating; without that flag it would store the effect just read and reload the preview.
  cbxFixedHeaderEffectChange(nullptr);
  if (!site) return;
  TCssColor color = 0;
  if (ParseCssColorFunction(site->GetFixedHeaderBkgColor(), color)) dvcFixedHeaderBkgColor->SetSelectedA(color);
  else dvcFixedHeaderBkgColor->SetSelected(kAutomaticColor);
  // findText returns -1 for a text that is not in the list, which leaves the box without a
  // selection: 95% selects entry 1, 93% selects nothing.
  cbxFixedHeaderZoomOut->setCurrentIndex(cbxFixedHeaderZoomOut->findText(site->GetFixedHeaderZoomOut()));
}

// ---- page and logo ----

void TZvThemeQuickPage::cbxPageMaxWidthQChange() {
  if (FUpdating) return;
  TZvTheme* theme = GetCurrentTheme();
  if (!theme) return;
  const TZvSite* site = AppServices().CurrentSite();
  // The direction comes from the open site; without a site, left-to-right is assumed.
  const bool rtl = site && site->FML_IsRTL;
  const QString page = QStringLiteral("#page");
  theme->SetStyle(page, QStringLiteral("max-width"), ThemeLengthValue(cbxPageMaxWidthQ->currentText()), rtl);
  // A block narrower than its surroundings is centred by automatic side margins, so both are
  // written along with the width.
  theme->SetStyle(page, QStringLiteral("margin-left"), QStringLiteral("auto"), rtl);
  theme->SetStyle(page, QStringLiteral("margin-right"), QStringLiteral("auto"), rtl);
}

// Finds the row whose size field, phone size field or colour box is the given control. The row's
// button is not compared, and any other object gives nullptr.
const TZvThemeQuickPage::TLogoRow* TZvThemeQuickPage::LogoRowOf(const QObject* control) const {
  for (const TLogoRow& row : FLogoRows)
    if (control == row.Size || control == row.Mobile || control == row.Color) return &row;
  return nullptr;
}

// One handler serves nine controls, three in each of the three rows. The row found for the sender
// supplies the selector, and the sender itself decides which property is written.
void TZvThemeQuickPage::dvcFontLogoLeftQChange(QObject* sender) {
  if (FUpdating) return;
  const TLogoRow* row = LogoRowOf(sender);
  TZvTheme* theme = GetCurrentTheme();
  if (!row || !theme) return;
  const TZvSite* site = AppServices().CurrentSite();
  const bool rtl = site && site->FML_IsRTL;
  const QString selector = QString::fromLatin1(row->Selector);
  if (sender == row->Color) {
    // The automatic choice removes the text's own colour.
    theme->SetStyle(selector, QStringLiteral("color"), ThemeColorValue(row->Color), rtl);
  } else if (sender == row->Size) {
    theme->SetStyle(selector, QStringLiteral("font-size"), ThemeLengthValue(row->Size->text()), rtl);
  } else {
    // Only the phone size field can get here, since LogoRowOf returns a row for no more than its
    // three controls and the other two were handled above.
    theme->SetStyle(selector, QStringLiteral("-zvmobile-font-size"), ThemeLengthValue(row->Mobile->text()), rtl);
    // Clearing the field folds the row back to its button at once, the same state LoadLogoStyles
    // gives a row without a phone size.
    if (row->Mobile->text().isEmpty()) {
      row->Mobile->hide();
      row->MobileButton->show();
    }
  }
  Reload();
}

void TZvThemeQuickPage::edtLogoChange(QObject* sender) {
  if (FUpdating) return;
  // The "Hide on phones" flags stay as stored: this page has only the slogan's box, which
  // writes its own flag.
  WriteLogoTexts(edtLogoLTQ->text(), edtLogoRTQ->text(), edtLogoSloganQ->text());
  // All three texts were written above, but only the edited one is passed on for display, by its
  // row index.
  if (sender == edtLogoLTQ) ShowLogoText(0, edtLogoLTQ->text());
  else if (sender == edtLogoRTQ) ShowLogoText(1, edtLogoRTQ->text());
  else if (sender == edtLogoSloganQ) ShowLogoText(2, edtLogoSloganQ->text());
}

// A slogan hidden on phones needs no phone size, so its field and button are disabled. A size
// already stored is not touched.
void TZvThemeQuickPage::EnableSloganMobile() {
  const bool on = !chkHideSloganOnPhonesQ->isChecked();
  sbtLogoSloganFontMobileSZQ->setEnabled(on);
  edtLogoSloganFontMobileSZQ->setEnabled(on);
}

void TZvThemeQuickPage::chkHideLogoOnPhonesQClick() {
  // Comes before the test of FUpdating, so the controls follow the box during filling as well;
  // only the storing below is held back.
  EnableSloganMobile();
  if (FUpdating) return;
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  WriteHideSloganOnPhones(*site, chkHideSloganOnPhonesQ->isChecked());
  Reload();
}

void TZvThemeQuickPage::btnChangeLogoPicClick() {
  TZvTheme* theme = GetCurrentTheme();
  if (!theme || !FOpenPicture) return;
  // Qt's file dialog returns an empty name when it is cancelled, and the logo is then left alone.
  const QString file = FOpenPicture();
  if (!file.isEmpty()) theme->SetPicLogo(file);
}

void TZvThemeQuickPage::btnRemoveLogoPicClick() {
  if (TZvTheme* theme = GetCurrentTheme()) theme->DelPicLogo(false);
}

// ---- header ----

void TZvThemeQuickPage::cbxFixedHeaderEffectChange(QObject* sender) {
  Q_UNUSED(sender);
  const int item = cbxFixedHeaderEffect->currentIndex();
  lblFixedHeaderZoomOut->setVisible(item == 2);
  cbxFixedHeaderZoomOut->setVisible(item == 2);
  lblFixedHeaderBkgColor->setEnabled(item == 1 || item == 2);
  dvcFixedHeaderBkgColor->setEnabled(item == 1 || item == 2);
  TZvSite* site = AppServices().CurrentSite();
  if (FUpdating || item < 0 || !site) return;
  // The positions must match the order in which BuildHeaderSection adds the entries and the
  // numbers LoadHeader chooses. The test for a negative item above keeps the index inside the
  // table.
  static const char* const kEffects[3] = {"", "hide", "zoomout"};
  site->SetFixedHeaderEffect(QString::fromLatin1(kEffects[item]));
  Reload();
}

void TZvThemeQuickPage::cbxFixedHeaderZoomOutChange() {
  TZvSite* site = AppServices().CurrentSite();
  // The index is -1 when the stored size matched no entry; without this test an empty text could
  // be stored.
  if (FUpdating || !site || cbxFixedHeaderZoomOut->currentIndex() < 0) return;
  site->SetFixedHeaderZoomOut(cbxFixedHeaderZoomOut->currentText());
  Reload();
}

void TZvThemeQuickPage::dvcFixedHeaderBkgColorChange() {
  TZvSite* site = AppServices().CurrentSite();
  if (FUpdating || !site) return;
  // LoadHeader reads this stored text back through ParseCssColorFunction, so both must agree on
  // the notation.
  site->SetFixedHeaderBkgColor(ThemeColorValue(dvcFixedHeaderBkgColor));
  Reload();
}

// ---- colour shift ----

void TZvThemeQuickPage::DropColorShift() {
  FShift.reset();
  FShiftTheme = nullptr;
  ShowShiftButtons(false);
  QScopedValueRollback<bool> updating(FUpdating, true);
  // Without FUpdating, moving a slider back to 0 would call tbHChange, and that would create a new
  // preview through Shift right after the old one was dropped.
  for (QSlider* s : {tbH, tbS, tbL}) s->setValue(0);
}

// Creates the preview on first use and again when the current theme is a different one, since a
// preview is bound to the theme it was made for. The page keeps ownership: the returned pointer is
// valid only until the preview is dropped or replaced.
TZvColorShiftPreview* TZvThemeQuickPage::Shift() {
  TZvTheme* theme = GetCurrentTheme();
  if (!theme) return nullptr;
  if (!FShift || FShiftTheme != theme) {
    FShift = std::make_unique<TZvColorShiftPreview>(*theme);
    // The buttons appear when the preview reports a shift as shown, not merely because a slider
    // moved.
    FShift->OnShown = [this] { ShowShiftButtons(true); };
    FShiftTheme = theme;
  }
  return FShift.get();
}

void TZvThemeQuickPage::ShowShiftButtons(bool shown) {
  btnApplyColors->setVisible(shown);
  btnResetColors->setVisible(shown);
}

void TZvThemeQuickPage::tbHChange() {
  if (FUpdating) return;
  // All three positions are passed each time, not just the one that moved: hue at 30 with the
  // others untouched gives Change(30, 0, 0).
  if (TZvColorShiftPreview* shift = Shift()) shift->Change(tbH->value(), tbS->value(), tbL->value());
}

void TZvThemeQuickPage::btnApplyColorsClick() {
  TZvColorShiftPreview* shift = Shift();
  if (!shift) return;
  if (!shift->Apply(tbH->value(), tbS->value(), tbL->value())) {
    // Nothing was stored: the shift stays shown so that it can be cancelled.
    AppServices().MessageBox(ZvTr("The colors could not be saved: a color of the theme could not be read."),
                             TZvMsgKind::Warning, mbOK, mbOK);
    return;
  }
  {
    QScopedValueRollback<bool> updating(FUpdating, true);
    // The saved colours are the new starting point, so the sliders return to the middle. The flag
    // keeps this from being taken as a further shift.
    for (QSlider* s : {tbH, tbS, tbL}) s->setValue(0);
  }
  ShowShiftButtons(false);
}

void TZvThemeQuickPage::btnResetColorsClick() {
  {
    QScopedValueRollback<bool> updating(FUpdating, true);
    // The sliders change one after another. Without the flag, going back from (30, 20, 10) would
    // ask for the shifts (0, 20, 10), (0, 0, 10) and (0, 0, 0) before Reset runs.
    for (QSlider* s : {tbH, tbS, tbL}) s->setValue(0);
  }
  if (TZvColorShiftPreview* shift = Shift()) shift->Reset();
  // Comes after Reset, so the buttons end up hidden even if OnShown should be called on the way.
  ShowShiftButtons(false);
}
