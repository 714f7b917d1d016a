/*
 * Edits the navigation settings of the site, from the menu and the introduction page to the scroll
 * bars and the aside menu. The constructor builds and connects the controls; Fill copies the site
 * into them with FBusy set. A change by the user runs its handler, which stores that one value in
 * Site() at once; handlers that Fill can trigger as well ask Quiet() first. The option panels are
 * enabled by the check box above them, both in Fill and in the handlers. The remaining buttons
 * open a dialog or ask the host, through FHost.GotoFrame, for a page of the topics frame.
 */
#include "fzvSettingsNavigationPage.h"

#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogGoTopButton.h"
#include "fzvDialogMegaMenuLinks.h"
#include "fzvDialogSiteMenu.h"
#include "sDVColorBox.h"
#include "sDVCSS.h"
#include "sDVGettext.h"
#include "uzvShopControls.h"
#include "sDVHTMLUtils.h"
#include "sDVLabel.h"
#include "uzvAdviceTexts.h"
#include "uzvControlHelpers.h"
#include "uzvMenuAdvice.h"
#include "uzvModelControls.h"
#include "uzvSite.h"
#include "uzvTopicList.h"
#include "uzvFrameIds.h"

namespace {

// The topics frame and the Tags that open its pages.

TDVColorBox* ColorBox(QWidget* parent, const char* name, bool automatic) {
  // The last argument decides whether the box offers the entry that stands for no own colour. The
  // scroll bar colours go without it, the aside menu colours have it.
  auto* box = new TDVColorBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->SetShowAutomatic(automatic);
  return box;
}

// A colour box with its label in a grid row.
void AddLabelled(QGridLayout* grid, int row, QWidget* parent, const char* name, const char* caption, QWidget* control) {
  // Serves combo boxes as well as colour boxes, since it takes any widget. Label and control go
  // into columns 0 and 1, and the callers let column 2 take up the remaining width.
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setBuddy(control);
  grid->addWidget(label, row, 0);
  grid->addWidget(control, row, 1);
}

// An aside-menu colour as stored: empty for the automatic entry, else the HSL text.
QString AsideColorText(const TDVColorBox* box) {
  // Counterpart of ShowAsideColor: what is returned here has to be readable there. The empty text
  // must stay reserved for the automatic entry.
  return box->Selected() == kAutomaticColor ? QString() : box->SelectedHSL();
}

// Shows any of three stored forms. An empty text selects the automatic entry, a text that
// ParseCssColorFunction accepts goes in through SetSelectedA, and all else is read by HexToColor.
// The empty text is tested first so that it never reaches the parsers.
void ShowAsideColor(TDVColorBox* box, const QString& stored) {
  TCssColor color = 0;
  if (stored.isEmpty()) box->SetSelected(kAutomaticColor);
  else if (ParseCssColorFunction(stored, color)) box->SetSelectedA(color);
  else box->SetSelected(HexToColor(stored));
}

} // namespace

const QStringList& TZvSettingsNavigationPage::AsideMenuPositions() {
  // The index is that of the position list: 0 top, 1 centred, 2 bottom. The middle value takes
  // half the button's height off 50%, so that the button's centre rather than its top edge lies in
  // the middle; where the CSS variable is not set, 60px counts and the offset is 30px.
  static const QStringList positions = {QStringLiteral("20%"),
                                        QStringLiteral("calc(50% - var(--sidebar-btn-height,60px) / 2)"),
                                        QStringLiteral("80%")};
  return positions;
}

int TZvSettingsNavigationPage::AsideMenuPositionIndex(const QString& stored) {
  // Only the two outer positions are compared. Everything else counts as centred, an empty text
  // and the calc() expression included, so the result is a valid index of the list for any stored
  // text.
  if (stored == QLatin1String("20%")) return 0;
  if (stored == QLatin1String("80%")) return 2;
  return 1;
}

// Only builds and connects; the site's values arrive with Fill. Labels and buttons created with an
// empty text here get it further down or in Fill, because it is put together from several texts or
// depends on the site.
TZvSettingsNavigationPage::TZvSettingsNavigationPage(QWidget* parent, const bool& updating,
                                                     const TZvSettingsFrameHost& host)
    : TZvSettingsPage(parent, updating, host) {
  setObjectName(QStringLiteral("tabSiteNavigation"));
  auto* page = new QVBoxLayout(this);

  // The site menu.
  page->addWidget(Heading("lblSiteMenuTitle", QString::fromUtf8(ZvTrNoop("Site menu"))));
  lblSiteMenu = ShopControls::Label(this, "lblSiteMenu", "");
  page->addWidget(lblSiteMenu);
  btnEditMenu = FlatButton(this, "btnEditMenu", ZvTrNoop("Edit menu"));
  page->addWidget(btnEditMenu);

  // The introduction page.
  dvlSitePageIntroTitle = Heading("dvlSitePageIntroTitle", QString());
  page->addWidget(dvlSitePageIntroTitle);
  htmSitePageIntroLabel = new TDVHtmlLabel(this);
  htmSitePageIntroLabel->setObjectName(QStringLiteral("htmSitePageIntroLabel"));
  htmSitePageIntroLabel->setWordWrap(true);
  page->addWidget(htmSitePageIntroLabel);
  btnSitePageIntro = FlatButton(this, "btnSitePageIntro", QString());
  page->addWidget(btnSitePageIntro);

  // The page end.
  page->addWidget(Heading("lblPageEnd", QString::fromUtf8(ZvTrNoop("Page end"))));
  Label18 = ShopControls::Label(this, "Label18", "");
  Label18->setText(ZvTr("The page footer of your site can contain several links to your topics and therefore can be "
                      "used as a secondary menu to reduce the size of your main menu.") +
                   u' ' + ZvTr("Adjust number and width of each section :"));
  page->addWidget(Label18);
  auto* footers = new QHBoxLayout;
  btnGotoFatFooter = FlatButton(this, "btnGotoFatFooter", ZvTrNoop("Fat Footer"));
  btnGotoSmallFooter = FlatButton(this, "btnGotoSmallFooter", ZvTrNoop("Small Footer"));
  footers->addWidget(btnGotoFatFooter);
  footers->addWidget(btnGotoSmallFooter);
  footers->addStretch(1);
  page->addLayout(footers);

  // The back-to-top button.
  DVLabel24 = Heading("DVLabel24", QString());
  page->addWidget(DVLabel24);
  page->addWidget(ShopControls::Label(this, "Label10",
                       ZvTrNoop("A button \"back to top\" is a button automatically displayed in the right bottom "
                                "corner of your website pages to facilitate a quick return to top of the pages, and "
                                "particularly the site menu.")));
  btnBackToTopBtn = FlatButton(this, "btnBackToTopBtn", QString());
  page->addWidget(btnBackToTopBtn);

  // The paragraph link button.
  page->addWidget(Heading("DVLabel34", QString::fromUtf8(ZvTrNoop("Button \"Paragraph link\""))));
  page->addWidget(ShopControls::Label(this, "Label68",
                       ZvTrNoop("A paragraph link button is a button that automatically appears when hovering a "
                                "paragraph title. By clicking on it, visitors of your site will know the URL of the "
                                "link directly pointing to this paragraph of your website.")));
  auto* paragRow = new QHBoxLayout;
  chkShowParagLinkBtn = ShopControls::Check(this, "chkShowParagLinkBtn", ZvTrNoop("Show the paragraphs' link button"));
  paragRow->addWidget(chkShowParagLinkBtn);
  paragRow->addWidget(HelpButton("btnParagLinkBtnHelp", 96));
  paragRow->addStretch(1);
  page->addLayout(paragRow);
  pnlParagLinkBtn = new QWidget(this);
  pnlParagLinkBtn->setObjectName(QStringLiteral("pnlParagLinkBtn"));
  auto* parag = new QVBoxLayout(pnlParagLinkBtn);
  parag->setContentsMargins(24, 0, 0, 0);
  rbtOpenParagLink =
      new QRadioButton(ZvTrNoop("Show the link in the address bar of the web browser"), pnlParagLinkBtn);
  rbtOpenParagLink->setObjectName(QStringLiteral("rbtOpenParagLink"));
  rbtCopyParagLink = new QRadioButton(ZvTrNoop("Copy the link to the clipboard"), pnlParagLinkBtn);
  rbtCopyParagLink->setObjectName(QStringLiteral("rbtCopyParagLink"));
  parag->addWidget(rbtOpenParagLink);
  parag->addWidget(rbtCopyParagLink);
  page->addWidget(pnlParagLinkBtn);

  // The scroll bars.
  page->addWidget(Heading("lblSiteScrollbar", QString::fromUtf8(ZvTrNoop("Site scrollbar"))));
  chkUseCustomScrollbars = ShopControls::Check(this, "chkUseCustomScrollbars", ZvTrNoop("Custom configuration"));
  page->addWidget(chkUseCustomScrollbars);
  pnlScrollbarsOptions = new QWidget(this);
  pnlScrollbarsOptions->setObjectName(QStringLiteral("pnlScrollbarsOptions"));
  auto* bars = new QGridLayout(pnlScrollbarsOptions);
  bars->setContentsMargins(24, 0, 0, 0);
  dvcScrollbarBkgColor = ColorBox(pnlScrollbarsOptions, "dvcScrollbarBkgColor", false);
  dvcScrollbarThumbColor = ColorBox(pnlScrollbarsOptions, "dvcScrollbarThumbColor", false);
  cbxScrollbarWidth = new QComboBox(pnlScrollbarsOptions);
  cbxScrollbarWidth->setObjectName(QStringLiteral("cbxScrollbarWidth"));
  // Index 0 is stored as an empty text and index 1 as "thin"; Fill and cbxScrollbarWidthChange
  // depend on this order.
  cbxScrollbarWidth->addItems({ZvTrNoop("Default"), ZvTrNoop("Small")});
  AddLabelled(bars, 0, pnlScrollbarsOptions, "lblScrollbarBkgColor", ZvTrNoop("Background"), dvcScrollbarBkgColor);
  AddLabelled(bars, 1, pnlScrollbarsOptions, "lblScrollbarThumbColor", ZvTrNoop("Buttons"), dvcScrollbarThumbColor);
  AddLabelled(bars, 2, pnlScrollbarsOptions, "lblScrollbarWidth", ZvTrNoop("Size"), cbxScrollbarWidth);
  bars->setColumnStretch(2, 1);
  page->addWidget(pnlScrollbarsOptions);

  // The aside menu.
  auto* asideHeading = new QHBoxLayout;
  asideHeading->addWidget(Heading("lblAsideMenu", QString::fromUtf8(ZvTrNoop("Aside menu"))));
  asideHeading->addSpacing(16);
  // "New !" while this version's novelty period runs.
  auto* lblNewAsideMenu = ShopControls::Label(this, "lblNewAsideMenu", ZvTrNoop("New !"));
  lblNewAsideMenu->setWordWrap(false);
  asideHeading->addWidget(lblNewAsideMenu);
  asideHeading->addStretch(1);
  page->addLayout(asideHeading);
  ShowNewFeatureHint(lblNewAsideMenu, 0, 0);
  chkAsideMenuUsed = ShopControls::Check(this, "chkAsideMenuUsed", ZvTrNoop("Show aside menu button"));
  page->addWidget(chkAsideMenuUsed);
  pnlAsideMenuOptions = new QWidget(this);
  pnlAsideMenuOptions->setObjectName(QStringLiteral("pnlAsideMenuOptions"));
  auto* aside = new QGridLayout(pnlAsideMenuOptions);
  aside->setContentsMargins(24, 0, 0, 0);
  cbxAsideMenuPos = new QComboBox(pnlAsideMenuOptions);
  cbxAsideMenuPos->setObjectName(QStringLiteral("cbxAsideMenuPos"));
  // Must keep the order of AsideMenuPositions, whose index is used for both reading and storing.
  cbxAsideMenuPos->addItems({ZvTrNoop("Top"), ZvTrNoop("Centered"), ZvTrNoop("Bottom")});
  cbxAsideMenuBtnWidth = new QComboBox(pnlAsideMenuOptions);
  cbxAsideMenuBtnWidth->setObjectName(QStringLiteral("cbxAsideMenuBtnWidth"));
  // Index 0 is stored as an empty text, index 1 as "medium".
  cbxAsideMenuBtnWidth->addItems({ZvTrNoop("Small"), ZvTrNoop("Medium")});
  chkAsideMenuAnimBtn = ShopControls::Check(pnlAsideMenuOptions, "chkAsideMenuAnimBtn", ZvTrNoop("Animation"));
  chkAsideMenuFullscreen = ShopControls::Check(pnlAsideMenuOptions, "chkAsideMenuFullscreen", ZvTrNoop("Open in full screen"));
  dvcAsideMenuBkgClr = ColorBox(pnlAsideMenuOptions, "dvcAsideMenuBkgClr", true);
  dvcAsideMenuLinkClr = ColorBox(pnlAsideMenuOptions, "dvcAsideMenuLinkClr", true);
  dvcAsideMenuHoverLinkClr = ColorBox(pnlAsideMenuOptions, "dvcAsideMenuHoverLinkClr", true);
  btnAsideMenuLinks = FlatButton(pnlAsideMenuOptions, "btnAsideMenuLinks", ZvTrNoop("List of Links"));
  AddLabelled(aside, 0, pnlAsideMenuOptions, "lblAsideMenuPos", ZvTrNoop("Position"), cbxAsideMenuPos);
  AddLabelled(aside, 1, pnlAsideMenuOptions, "lblAsideMenuBtnWidth", ZvTrNoop("Size"), cbxAsideMenuBtnWidth);
  aside->addWidget(chkAsideMenuAnimBtn, 2, 0, 1, 2);
  aside->addWidget(chkAsideMenuFullscreen, 3, 0, 1, 2);
  AddLabelled(aside, 4, pnlAsideMenuOptions, "lblAsideMenuBkgClr", ZvTrNoop("Background"), dvcAsideMenuBkgClr);
  AddLabelled(aside, 5, pnlAsideMenuOptions, "lblAsideMenuLinkClr", ZvTrNoop("Menu link"), dvcAsideMenuLinkClr);
  AddLabelled(aside, 6, pnlAsideMenuOptions, "lblAsideMenuHoverLinkClr", ZvTrNoop("Menu link (hover)"),
              dvcAsideMenuHoverLinkClr);
  aside->addWidget(btnAsideMenuLinks, 7, 0, 1, 2);
  aside->setColumnStretch(2, 1);
  page->addWidget(pnlAsideMenuOptions);
  page->addStretch(1);

  // Captions made of several texts.
  {
    // The text holds two %d, replaced one after the other. Once the first has become a number, the
    // next search finds the second. A translation must keep their order: the number of buttons
    // first, then the length of a text. A missing placeholder is simply passed over.
    QString text = ZvTr("Your menu should be as compact as possible to facilitate its readability and the navigation "
                        "of your site. A maximum of %d main buttons is recommended, with short texts no longer than "
                        "%d characters per button.");
    const qsizetype first = text.indexOf(QStringLiteral("%d"));
    if (first >= 0) text.replace(first, 2, QString::number(TZvMenuAdvice::GetMenuBtnMaxCount()));
    const qsizetype second = text.indexOf(QStringLiteral("%d"));
    if (second >= 0) text.replace(second, 2, QString::number(TZvMenuAdvice::GetMenuBtnTextMaxLen()));
    lblSiteMenu->setText(text);
  }
  {
    // Drops the first word, in English the article, and capitalises the rest: "An
    // introduction/agreement page" becomes "Introduction/agreement page". In a text without a
    // space indexOf gives -1, so mid starts at 0 and keeps all of it.
    const QString intro = ZvTr("An introduction/agreement page");
    QString title = intro.mid(intro.indexOf(u' ') + 1);
    if (!title.isEmpty()) title[0] = title[0].toUpper();
    dvlSitePageIntroTitle->setText(title);
  }
  const QString backToTop = TZvDialogGoTopButton::CaptionWithScrollDown();
  DVLabel24->setText(backToTop);
  btnBackToTopBtn->setText(backToTop);

  connect(btnEditMenu, &QPushButton::clicked, this, [this] { btnEditMenuClick(); });
  connect(btnSitePageIntro, &QPushButton::clicked, this, [this] { btnSitePageIntroClick(); });
  connect(btnGotoFatFooter, &QPushButton::clicked, this, [this] { btnGotoFatFooterClick(); });
  connect(btnGotoSmallFooter, &QPushButton::clicked, this, [this] { btnGotoSmallFooterClick(); });
  connect(btnBackToTopBtn, &QPushButton::clicked, this, [this] { btnBackToTopBtnClick(); });
  // toggled also fires when code changes the box, as Fill does, so the handlers of the check boxes
  // ask Quiet() before they store.
  connect(chkShowParagLinkBtn, &QCheckBox::toggled, this, [this] { chkShowParagLinkBtnClick(); });
  // clicked is emitted for the user's action and not for setChecked, so Fill can check a radio
  // button without starting this handler.
  connect(rbtOpenParagLink, &QRadioButton::clicked, this, [this] { rbtOpenParagLinkClick(rbtOpenParagLink); });
  connect(rbtCopyParagLink, &QRadioButton::clicked, this, [this] { rbtOpenParagLinkClick(rbtCopyParagLink); });
  connect(chkUseCustomScrollbars, &QCheckBox::toggled, this, [this] { chkUseCustomScrollbarsClick(); });
  connect(dvcScrollbarBkgColor, &TDVColorBox::OnChange, this, [this] { dvcScrollbarBkgColorChange(); });
  connect(dvcScrollbarThumbColor, &TDVColorBox::OnChange, this, [this] { dvcScrollbarThumbColorChange(); });
  // activated is emitted for a choice by the user, not for setCurrentIndex.
  connect(cbxScrollbarWidth, &QComboBox::activated, this, [this] { cbxScrollbarWidthChange(); });
  connect(chkAsideMenuUsed, &QCheckBox::toggled, this, [this] { chkAsideMenuUsedClick(); });
  connect(cbxAsideMenuPos, &QComboBox::activated, this, [this] { cbxAsideMenuPosChange(); });
  connect(cbxAsideMenuBtnWidth, &QComboBox::activated, this, [this] { cbxAsideMenuBtnWidthChange(); });
  connect(chkAsideMenuAnimBtn, &QCheckBox::toggled, this, [this] { chkAsideMenuAnimBtnClick(); });
  connect(chkAsideMenuFullscreen, &QCheckBox::toggled, this, [this] { chkAsideMenuFullscreenClick(); });
  // The three boxes share one handler; the captured pointer tells it which one changed.
  for (TDVColorBox* box : {dvcAsideMenuBkgClr, dvcAsideMenuLinkClr, dvcAsideMenuHoverLinkClr})
    connect(box, &TDVColorBox::OnChange, this, [this, box] { dvcAsideMenuColorChange(box); });
  connect(btnAsideMenuLinks, &QPushButton::clicked, this, [this] { btnAsideMenuLinksClick(); });
}

void TZvSettingsNavigationPage::Fill(const TZvSite& site) {
  // FBusy is true until Fill returns; the rollback then restores the value it had before, on
  // whatever way the function is left.
  QScopedValueRollback<bool> busy(FBusy, true);
  // The aside menu.
  chkAsideMenuUsed->setChecked(site.GetUseAsideMenu());
  cbxAsideMenuPos->setCurrentIndex(AsideMenuPositionIndex(site.GetAsideMenuVPos()));
  cbxAsideMenuBtnWidth->setCurrentIndex(site.GetAsideMenuBtnSize().isEmpty() ? 0 : 1);
  // Only the exact word ticks the box; "auto" and everything else leave it clear.
  chkAsideMenuFullscreen->setChecked(site.GetAsideMenuSize() == QLatin1String("fullscreen"));
  chkAsideMenuAnimBtn->setChecked(site.GetAnimateAsideMenuBtn());
  // Set here as well because toggled does not fire when the box already has the site's value, and
  // then its handler would not adjust the panel.
  SetControlsEnabled(pnlAsideMenuOptions, {}, chkAsideMenuUsed->isChecked(), false);
  ShowAsideColor(dvcAsideMenuBkgClr, site.GetAsideMenuBkgClr());
  ShowAsideColor(dvcAsideMenuLinkClr, site.GetAsideMenuLinkClr());
  ShowAsideColor(dvcAsideMenuHoverLinkClr, site.GetAsideMenuLinkHoverClr());
  // The scroll bars.
  chkUseCustomScrollbars->setChecked(site.GetUseCustomScrollbars());
  chkUseCustomScrollbarsClick();
  dvcScrollbarBkgColor->SetSelected(HexToColor(site.GetScrollbarsBkgColor()));
  dvcScrollbarThumbColor->SetSelected(HexToColor(site.GetScrollbarsThumbColor()));
  cbxScrollbarWidth->setCurrentIndex(site.GetScrollbarsWidth().isEmpty() ? 0 : 1);
  // The paragraph link button.
  chkShowParagLinkBtn->setChecked(site.GetShowParagLinkBtn());
  SetControlsEnabled(pnlParagLinkBtn, {}, chkShowParagLinkBtn->isChecked(), false);
  // "copy" is the one value tested for; an empty or unknown action shows as opening the link.
  if (site.GetParagLinkButtonAction() == QLatin1String("copy")) rbtCopyParagLink->setChecked(true);
  else rbtOpenParagLink->setChecked(true);
  // The introduction page.
  htmSitePageIntroLabel->SetMarkup(GetAdviceMsg(site, zvAdvIntroPage, false, true));
  // Without an introduction page the caption starts as "Add an introduction/agreement page",
  // otherwise as "See your introduction/agreement page". toLower is there for the article, which
  // now stands inside a phrase, but it lowers the rest of that text with it.
  QString caption = const_cast<TZvSite&>(site).GetSiteIntroPageUID().isEmpty()
                        ? ZvTr("Add") + u' ' + ZvTr("An introduction/agreement page").toLower()
                        : ZvTr("See your introduction/agreement page");
  // Shortens the caption at the slash: "Add an introduction/agreement page" becomes "Add an
  // introduction". That also removes the noun, which English gets back: "Add an introduction
  // page". Other languages keep the shortened text, and a translation without a slash stays whole.
  if (const qsizetype slash = caption.indexOf(u'/'); slash >= 0) {
    caption.truncate(slash);
    if (GetUILangCode() == QLatin1String("en")) caption += QStringLiteral(" page");
  }
  btnSitePageIntro->setText(caption);
}

void TZvSettingsNavigationPage::btnEditMenuClick() {
  TZvSite* site = Site();
  if (!site || !site->TopicList() || site->TopicList()->Count() == 0) return;
  TZvDialogSiteMenu dialog(this, site->GetHomePage());
  dialog.exec();
}

void TZvSettingsNavigationPage::btnSitePageIntroClick() {
  TZvSite* site = Site();
  if (!site || !FHost.GotoFrame) return;
  // The same test as for the caption in Fill: without an introduction page the button leads to the
  // page for a new topic, with one to the introduction page itself.
  FHost.GotoFrame(zfTopics, site->GetSiteIntroPageUID().isEmpty() ? ztNewTopic : ztIntroPage);
}

void TZvSettingsNavigationPage::btnGotoFatFooterClick() {
  if (FHost.GotoFrame) FHost.GotoFrame(zfTopics, ztThemeFatFooter);
}

void TZvSettingsNavigationPage::btnGotoSmallFooterClick() {
  if (FHost.GotoFrame) FHost.GotoFrame(zfTopics, ztThemeSmallFooter);
}

void TZvSettingsNavigationPage::btnBackToTopBtnClick() {
  // The dialog reads and stores the current site by itself, so no result is needed; without a site
  // there would be nothing to edit.
  if (!Site()) return;
  TZvDialogGoTopButton dialog(this);
  dialog.exec();
}

void TZvSettingsNavigationPage::chkShowParagLinkBtnClick() {
  // Comes before the Quiet() test so that the panel follows the box even when nothing may be
  // stored.
  SetControlsEnabled(pnlParagLinkBtn, {}, chkShowParagLinkBtn->isChecked(), false);
  if (Quiet()) return;
  if (TZvSite* site = Site()) site->SetShowParagLinkBtn(chkShowParagLinkBtn->isChecked());
}

// Needs no Quiet() test, because it is connected to clicked, which code that sets the buttons does
// not emit. Any sender other than rbtOpenParagLink means copying.
void TZvSettingsNavigationPage::rbtOpenParagLinkClick(QRadioButton* Sender) {
  // The setter stores only a changed value.
  if (TZvSite* site = Site())
    site->SetParagLinkButtonAction(Sender == rbtOpenParagLink ? QStringLiteral("open") : QStringLiteral("copy"));
}

void TZvSettingsNavigationPage::chkUseCustomScrollbarsClick() {
  // Fill calls this method directly and relies on this step being done before the Quiet() test.
  SetControlsEnabled(pnlScrollbarsOptions, {}, chkUseCustomScrollbars->isChecked(), false);
  if (Quiet()) return;
  if (TZvSite* site = Site()) site->SetUseCustomScrollbars(chkUseCustomScrollbars->isChecked());
}

void TZvSettingsNavigationPage::dvcScrollbarBkgColorChange() {
  if (Quiet()) return;
  // Scroll bar colours are stored in HTML notation, as Fill reads them back with HexToColor; the
  // aside menu colours are written as HSL text instead.
  if (TZvSite* site = Site()) site->SetScrollbarsBkgColor(dvcScrollbarBkgColor->SelectedHTML());
}

void TZvSettingsNavigationPage::dvcScrollbarThumbColorChange() {
  if (Quiet()) return;
  if (TZvSite* site = Site()) site->SetScrollbarsThumbColor(dvcScrollbarThumbColor->SelectedHTML());
}

void TZvSettingsNavigationPage::cbxScrollbarWidthChange() {
  if (Quiet()) return;
  if (TZvSite* site = Site())
    site->SetScrollbarsWidth(cbxScrollbarWidth->currentIndex() == 1 ? QStringLiteral("thin") : QString());
}

void TZvSettingsNavigationPage::chkAsideMenuUsedClick() {
  SetControlsEnabled(pnlAsideMenuOptions, {}, chkAsideMenuUsed->isChecked(), false);
  if (Quiet()) return;
  if (TZvSite* site = Site()) site->SetUseAsideMenu(chkAsideMenuUsed->isChecked());
}

void TZvSettingsNavigationPage::cbxAsideMenuPosChange() {
  TZvSite* site = Site();
  const int index = cbxAsideMenuPos->currentIndex();
  // An index of -1, a list without selection, must not reach at(), which needs a valid position.
  if (Quiet() || !site || index < 0) return;
  site->SetAsideMenuVPos(AsideMenuPositions().at(index));
}

void TZvSettingsNavigationPage::cbxAsideMenuBtnWidthChange() {
  TZvSite* site = Site();
  const int index = cbxAsideMenuBtnWidth->currentIndex();
  if (Quiet() || !site || index < 0) return;
  site->SetAsideMenuBtnSize(index == 1 ? QStringLiteral("medium") : QString());
}

void TZvSettingsNavigationPage::chkAsideMenuAnimBtnClick() {
  if (Quiet()) return;
  if (TZvSite* site = Site()) site->SetAnimateAsideMenuBtn(chkAsideMenuAnimBtn->isChecked());
}

void TZvSettingsNavigationPage::chkAsideMenuFullscreenClick() {
  if (Quiet()) return;
  if (TZvSite* site = Site())
    site->SetAsideMenuSize(chkAsideMenuFullscreen->isChecked() ? QStringLiteral("fullscreen") : QStringLiteral("auto"));
}

// Serves all three aside menu colours. The sender decides which setting is written; a box that is
// neither background nor link falls to the hover colour, so a fourth box would need its own
// branch.
void TZvSettingsNavigationPage::dvcAsideMenuColorChange(TDVColorBox* Sender) {
  TZvSite* site = Site();
  if (Quiet() || !site) return;
  const QString text = AsideColorText(Sender);
  if (Sender == dvcAsideMenuBkgClr) site->SetAsideMenuBkgClr(text);
  else if (Sender == dvcAsideMenuLinkClr) site->SetAsideMenuLinkClr(text);
  else site->SetAsideMenuLinkHoverClr(text);
}

void TZvSettingsNavigationPage::btnAsideMenuLinksClick() {
  TZvSite* site = Site();
  if (!site) return;
  TZvDialogMegaMenuLinks dialog(this, site->GetAsideMenuLinks(), true, site->GetAsideMenuTargetTopics());
  dialog.setWindowTitle(ZvTr("Aside menu"));
  // Cancelling leaves links and target topics in the site unchanged; they are stored together
  // after OK.
  if (dialog.exec() != QDialog::Accepted) return;
  QString links = dialog.Links();
  // Takes off one closing line break, so "A\r\nB\r\n" is stored as "A\r\nB" and no empty last line
  // remains.
  if (links.endsWith(QLatin1String("\r\n"))) links.chop(2);
  site->SetAsideMenuLinks(links);
  site->SetAsideMenuTargetTopics(dialog.FTopicUIDs);
}
