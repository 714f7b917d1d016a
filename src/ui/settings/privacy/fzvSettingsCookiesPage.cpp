/*
 * Builds the consent banner part of the cookie settings page, loads it from a TZvSite and writes
 * the user's changes straight back, with no separate save step here. Fill copies the site into the
 * controls while FBusy is set; afterwards a control's signal reaches a handler that checks Quiet()
 * and calls one setter on Site(). Choices that affect other controls also go through
 * RefreshCookieConsentControls, which collects the ticked state, asks CookieConsentControls for
 * the rules and applies the answer. The widgets must all exist before Fill or a refresh runs,
 * because both read them without null checks.
 */
#include "fzvSettingsCookiesPage.h"

#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogBrowseIcon.h"
#include "fzvDialogClausiaDocs.h"
#include "fzvDialogSME.h"
#include "fzvDialogSearchSelectTopic.h"
#include "fzvDialogTitleAndText.h"
#include "sDVCSS.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

using namespace ZvCookiesPage;

namespace {

// Stored for a background box that holds no colour, so the site gets a usable CSS value instead of
// an empty one. kWhite plays the same part for the boxes without alpha.
const QString kHiddenBkg = QStringLiteral("hsla(0,0%,0%,0.8)");
const QString kWhite = QStringLiteral("#ffffff");

// Text that ParseCssColorFunction does not accept leaves the box at kNoColor. Loading alone does
// not change the site's text; it is replaced once the user changes the box, through AlphaBoxText.
void FillAlphaBox(TDVColorBox* box, const QString& text) {
  TCssColor color = 0;
  if (ParseCssColorFunction(text, color)) box->SetSelectedA(color);
  else box->SetSelected(kNoColor);
}
// Counterpart of FillAlphaBox for storing: an HSL text for a chosen colour, or the dark
// translucent fallback when none is chosen.
QString AlphaBoxText(const TDVColorBox* box) { return box->Selected() == kNoColor ? kHiddenBkg : box->SelectedHSL(); }
QString HexBoxText(const TDVColorBox* box) { return box->Selected() == kNoColor ? kWhite : box->SelectedHTML(); }

} // namespace

// The build order matters: BuildBannerPages creates PageControl1 and the banner controls, and a
// refresh also reads the family rows and the other tabs, so no refresh may run until the
// constructor has finished. The form layouts are adjusted last because findChildren sees just
// those that already exist.
TZvSettingsCookiesPage::TZvSettingsCookiesPage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host)
    : TZvSettingsPage(parent, updating, host), FRegenerateCartFiles(GenerateCartFilesReported) {
  setObjectName(QStringLiteral("tabCookiesPrivacy"));
  // Each runner reduces its dialog to one bool, so Cancel and closing the window look the same to
  // the callers, which then leave the site as it was.
  FRunTopicPicker = [](TZvDialogSearchSelectTopic& d) { return d.exec() == QDialog::Accepted; };
  FRunIconPicker = [](TZvDialogBrowseIcon& d) { return d.exec() == QDialog::Accepted; };
  FRunTitleAndText = [](TZvDialogTitleAndText& d) { return d.exec() == QDialog::Accepted; };
  BuildBannerPages();
  BuildServicePages();
  ConnectServiceControls();
  // Fields keep their natural width on wide windows.
  for (QFormLayout* form : findChildren<QFormLayout*>()) form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
}

// Creates the controls first and makes nearly all connections at the end. Filling a combo box
// moves its current index from -1 to 0 and emits currentIndexChanged, so connecting earlier would
// run handlers while the page is half built.
void TZvSettingsCookiesPage::BuildBannerPages() {
  auto* page = new QVBoxLayout(this);
  chkUseCookieConsent = CheckBox(this, "chkUseCookieConsent", ZvTrNoop("Prompt visitor for cookie consent"));
  chkEnableCustomCookies = CheckBox(this, "chkEnableCustomCookies", ZvTrNoop("Activate customized cookies"));
  page->addWidget(chkUseCookieConsent);
  page->addWidget(chkEnableCustomCookies);

  // The privacy policy and the legal documents.
  auto* legal = new QHBoxLayout;
  legal->addWidget(Heading("lblSecurityPrivacy", QString::fromUtf8(ZvTrNoop("Security and Privacy policy"))));
  auto* imgClausiaHelp = new QToolButton(this);
  imgClausiaHelp->setObjectName(QStringLiteral("imgClausiaHelp"));
  imgClausiaHelp->setText(QStringLiteral("?"));
  imgClausiaHelp->setAutoRaise(true);
  imgClausiaHelp->setToolTip(ZvTrNoop("More information"));
  legal->addWidget(imgClausiaHelp);
  connect(imgClausiaHelp, &QToolButton::clicked, this, [this] {
    // The address comes from the maker options, with the English page as default. For a French
    // interface the first "/en/" is swapped for "/fr/", so a path ending in "/en/clausia/" becomes
    // "/fr/clausia/". An address without "/en/" is opened unchanged.
    QString url = MakerOption(QStringLiteral("General"), QStringLiteral("Clausia_blog"), MakerHomePage() + QStringLiteral("en/clausia/"));
    if (GetUILangCode().toUpper() == QLatin1String("FR")) {
      const qsizetype i = url.indexOf(QLatin1String("/en/"));
      if (i >= 0) url.replace(i, 4, QStringLiteral("/fr/"));
    }
    // The host callbacks are tested before each call, so the page also works with a host that
    // leaves them unset; the click then does nothing.
    if (FHost.OpenWebAddress) FHost.OpenWebAddress(url);
  });
  dvlClausia = LinkLabel(this, "dvlClausia", ZvTrNoop("Obtain the legal documents of your website"));
  legal->addWidget(dvlClausia);
  legal->addStretch(1);
  page->addLayout(legal);
  auto* topic = new QHBoxLayout;
  cbxCookiePrivacyTopic = new QComboBox(this);
  cbxCookiePrivacyTopic->setObjectName(QStringLiteral("cbxCookiePrivacyTopic"));
  cbxCookiePrivacyTopic->setMaxVisibleItems(20);
  // Sizes the list for about 30 characters instead of its longest entry, so a very long topic name
  // cannot stretch the whole page.
  cbxCookiePrivacyTopic->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbxCookiePrivacyTopic->setMinimumContentsLength(30);
  btnSearchCookieTopic = new QToolButton(this);
  btnSearchCookieTopic->setObjectName(QStringLiteral("btnSearchCookieTopic"));
  btnSearchCookieTopic->setText(QStringLiteral("…"));
  btnSearchCookieTopic->setToolTip(ZvTrNoop("Search and select a topic..."));
  topic->addWidget(Buddy(this, ZvTrNoop("Privacy policy"), cbxCookiePrivacyTopic));
  topic->addWidget(cbxCookiePrivacyTopic);
  topic->addWidget(btnSearchCookieTopic);
  // Starts without a caption; Fill sets the translated text together with its acronym.
  DVLabel37 = LinkLabel(this, "DVLabel37", "");
  topic->addWidget(DVLabel37);
  topic->addStretch(1);
  page->addLayout(topic);

  // The banner kind.
  pnlBannerType = Panel(this, "pnlBannerType");
  auto* kind = new QVBoxLayout(pnlBannerType);
  kind->setContentsMargins(0, 0, 0, 0);
  rbtCookieBannerClausia = Radio(pnlBannerType, "rbtCookieBannerClausia", ZvTrNoop("Use the Clausia banner (recommended)"));
  rbtCookieBannerZarvo = Radio(pnlBannerType, "rbtCookieBannerZarvo", ZvTrNoop("Use the standard Zarvo banner"));
  kind->addWidget(rbtCookieBannerZarvo);
  kind->addWidget(rbtCookieBannerClausia);
  btnClausiaDocs = new QPushButton(ZvTrNoop("Clausia documents"), pnlBannerType);
  btnClausiaDocs->setObjectName(QStringLiteral("btnClausiaDocs"));
  btnClausiaDocs->hide();
  kind->addWidget(btnClausiaDocs);
  // The nested panel also separates the radio groups. Qt makes radio buttons exclusive among those
  // sharing a parent, so the banner or overlay pair in here does not uncheck the banner kind pair
  // in pnlBannerType. Moving the buttons to one parent would merge the groups.
  pnlClausiaOptions = Panel(pnlBannerType, "pnlClausiaOptions");
  auto* clausia = new QFormLayout(pnlClausiaOptions);
  clausia->setContentsMargins(24, 0, 0, 0);
  auto* forcing = new QVBoxLayout;
  rbtCookieBanner2 = Radio(pnlClausiaOptions, "rbtCookieBanner2",
                           ZvTrNoop("Display the cookie banner consent but let the user visit your site"));
  rbtCookieOverlay2 = Radio(pnlClausiaOptions, "rbtCookieOverlay2",
                            ZvTrNoop("Force the user to accept or refuse cookies before to visit your site"));
  forcing->addWidget(rbtCookieBanner2);
  forcing->addWidget(rbtCookieOverlay2);
  clausia->addRow(forcing);
  cbxClausiaTheme = Combo(pnlClausiaOptions, "cbxClausiaTheme", {});
  // The visible text is translated, while the item data keeps a fixed "Name=value" pair. The
  // change handler stores what follows the last "=", so "Dark=dark" gives "dark" in any interface
  // language.
  cbxClausiaTheme->addItem(ZvTr("Automatic"), QStringLiteral("Automatic=auto"));
  cbxClausiaTheme->addItem(ZvTr("Light"), QStringLiteral("Light=light"));
  cbxClausiaTheme->addItem(ZvTr("Dark"), QStringLiteral("Dark=dark"));
  clausia->addRow(Buddy(pnlClausiaOptions, ZvTrNoop("Theme"), cbxClausiaTheme), cbxClausiaTheme);
  clrClausiaCookieMainColor = ColorBox(pnlClausiaOptions, "clrClausiaCookieMainColor", true, false);
  clausia->addRow(Buddy(pnlClausiaOptions, ZvTrNoop("Color"), clrClausiaCookieMainColor), clrClausiaCookieMainColor);
  chkUseClausiaCookieSideBar =
      CheckBox(pnlClausiaOptions, "chkUseClausiaCookieSideBar",
               ZvTrNoop("Allow visitors to change their choices at any time using a fold-out side button"));
  clausia->addRow(chkUseClausiaCookieSideBar);
  cbxClausiaCookieSideBarPosX = Combo(pnlClausiaOptions, "cbxClausiaCookieSideBarPosX", {ZvTrNoop("Left"), ZvTrNoop("Right")});
  clausia->addRow(Buddy(pnlClausiaOptions, ZvTrNoop("Position"), cbxClausiaCookieSideBarPosX), cbxClausiaCookieSideBarPosX);
  kind->addWidget(pnlClausiaOptions);
  page->addWidget(pnlBannerType);

  // The sub-pages.
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  page->addWidget(PageControl1, 1);

  tabAuth = Panel(PageControl1, "tabAuth");
  auto* auth = new QVBoxLayout(tabAuth);
  rbtCookieBanner = Radio(tabAuth, "rbtCookieBanner", ZvTrNoop("Display the cookie banner consent but let the user visit your site"));
  rbtCookieOverlay = Radio(tabAuth, "rbtCookieOverlay", ZvTrNoop("Force the user to accept or refuse cookies before to visit your site"));
  auth->addWidget(rbtCookieBanner);
  auth->addWidget(rbtCookieOverlay);

  pnlCustomCookieBtn = Panel(tabAuth, "pnlCustomCookieBtn");
  auto* custom = new QFormLayout(pnlCustomCookieBtn);
  edtCustomCookieBtnLbl = Edit(pnlCustomCookieBtn, "edtCustomCookieBtnLbl");
  custom->addRow(Buddy(pnlCustomCookieBtn, ZvTrNoop("Customize button label"), edtCustomCookieBtnLbl), edtCustomCookieBtnLbl);
  chkUseCookieSideBar = CheckBox(pnlCustomCookieBtn, "chkUseCookieSideBar",
                                 ZvTrNoop("Allow visitors to change their choices at any time using a fold-out side button"));
  custom->addRow(chkUseCookieSideBar);
  // The title is put together from two separate translations; in English it reads "Button
  // (folding)".
  gbxCookieSideBar = new QGroupBox(ZvTr("Button") + QStringLiteral(" (") + LowerFirstChar(ZvTr("Folding")) + u')',
                                   pnlCustomCookieBtn);
  gbxCookieSideBar->setObjectName(QStringLiteral("gbxCookieSideBar"));
  auto* side = new QFormLayout(gbxCookieSideBar);
  // The item order is part of the stored meaning: index 0 is left and any higher index is right.
  // The vertical list beside it must likewise stay in step with the values "top", "mid" and "btm"
  // in its handler.
  cbxCookieSideBarPosX = Combo(gbxCookieSideBar, "cbxCookieSideBarPosX", {ZvTrNoop("Left"), ZvTrNoop("Right")});
  cbxCookieSideBarPosY = Combo(gbxCookieSideBar, "cbxCookieSideBarPosY", {ZvTrNoop("Top"), ZvTrNoop("Centered"), ZvTrNoop("Bottom")});
  auto* pos = new QHBoxLayout;
  pos->addWidget(cbxCookieSideBarPosX);
  pos->addWidget(cbxCookieSideBarPosY);
  side->addRow(Buddy(gbxCookieSideBar, ZvTrNoop("Position"), cbxCookieSideBarPosX), pos);
  edtCookieSideBarPadding = Edit(gbxCookieSideBar, "edtCookieSideBarPadding");
  edtCookieSideBarWidth = Edit(gbxCookieSideBar, "edtCookieSideBarWidth");
  side->addRow(Buddy(gbxCookieSideBar, ZvTrNoop("Spacing"), edtCookieSideBarPadding), edtCookieSideBarPadding);
  side->addRow(Buddy(gbxCookieSideBar, ZvTrNoop("Width"), edtCookieSideBarWidth), edtCookieSideBarWidth);
  clrCookieSidebarTxtColor = ColorBox(gbxCookieSideBar, "clrCookieSidebarTxtColor", false, false);
  clrCookieSidebarBkgColor = ColorBox(gbxCookieSideBar, "clrCookieSidebarBkgColor", false, true);
  side->addRow(Buddy(gbxCookieSideBar, ZvTrNoop("Text"), clrCookieSidebarTxtColor), clrCookieSidebarTxtColor);
  side->addRow(Buddy(gbxCookieSideBar, ZvTrNoop("Background"), clrCookieSidebarBkgColor), clrCookieSidebarBkgColor);
  custom->addRow(gbxCookieSideBar);
  auth->addWidget(pnlCustomCookieBtn);

  pnlCookieBanner = Panel(tabAuth, "pnlCookieBanner");
  auto* banner = new QFormLayout(pnlCookieBanner);
  // The angle brackets belong to the translation key, so they are removed after the lookup.
  // Removing them before would look up a different text.
  QString top = ZvTr("<top of the page>");
  top.remove(u'<').remove(u'>');
  chkCookieBannerTopPosition = new QCheckBox(ZvTr("Position") + u' ' + top, pnlCookieBanner);
  chkCookieBannerTopPosition->setObjectName(QStringLiteral("chkCookieBannerTopPosition"));
  banner->addRow(chkCookieBannerTopPosition);
  chkCookieBannerMoreLink = CheckBox(pnlCookieBanner, "chkCookieBannerMoreLink", ZvTrNoop("Add a link to the privacy policy of your site"));
  clrCookieBannerLinkColor = ColorBox(pnlCookieBanner, "clrCookieBannerLinkColor", false, false);
  auto* moreLink = new QHBoxLayout;
  moreLink->addWidget(chkCookieBannerMoreLink);
  moreLink->addWidget(clrCookieBannerLinkColor);
  moreLink->addStretch(1);
  banner->addRow(moreLink);
  edtCookieConsentBtnLbl = Edit(pnlCookieBanner, "edtCookieConsentBtnLbl");
  banner->addRow(Buddy(pnlCookieBanner, ZvTrNoop("Consent button label"), edtCookieConsentBtnLbl), edtCookieConsentBtnLbl);
  // These texts are data as well as captions: the handler stores the item text and Fill searches
  // for it, so they are not translated and a changed spelling would no longer match stored sites.
  cbxCookieBannerFontSize = Combo(pnlCookieBanner, "cbxCookieBannerFontSize", {"50%", "60%", "70%", "80%", "90%", "100%", "110%", "120%"});
  banner->addRow(Buddy(pnlCookieBanner, ZvTrNoop("Font"), cbxCookieBannerFontSize), cbxCookieBannerFontSize);
  btnCookieBannerIcon = new QPushButton(ZvTrNoop("Icon..."), pnlCookieBanner);
  btnCookieBannerIcon->setObjectName(QStringLiteral("btnCookieBannerIcon"));
  // Stays hidden until Fill has a site whose icon can be edited.
  btnCookieBannerIcon->hide();
  btnCookieBannerIcon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  banner->addRow(QString(), btnCookieBannerIcon);
  cbxCookieBtnStyle = Combo(pnlCookieBanner, "cbxCookieBtnStyle", {ZvTrNoop("Default"), ZvTrNoop("Theme")});
  banner->addRow(Buddy(pnlCookieBanner, ZvTrNoop("Buttons style"), cbxCookieBtnStyle), cbxCookieBtnStyle);
  clrCookieBannerBkgColor = ColorBox(pnlCookieBanner, "clrCookieBannerBkgColor", false, true);
  clrCookieBannerTxtColor = ColorBox(pnlCookieBanner, "clrCookieBannerTxtColor", false, false);
  banner->addRow(Buddy(pnlCookieBanner, ZvTrNoop("Background"), clrCookieBannerBkgColor), clrCookieBannerBkgColor);
  banner->addRow(Buddy(pnlCookieBanner, ZvTrNoop("Text"), clrCookieBannerTxtColor), clrCookieBannerTxtColor);
  chkDisplaySkipCookies = CheckBox(pnlCookieBanner, "chkDisplaySkipCookies",
                                   ZvTrNoop("Allow visitors to have a \"Continue without accepting\" link"));
  // The order fixes the stored number, which is the index plus one: 1 for the banner, 2 for the
  // configuration window, 3 for everywhere. Zero is kept for no link at all.
  cbxDisplaySkipCookies = Combo(pnlCookieBanner, "cbxDisplaySkipCookies",
                                {ZvTrNoop("in the cookie consent banner"), ZvTrNoop("in the cookie configuration window"),
                                 ZvTrNoop("everywhere")});
  auto* skip = new QHBoxLayout;
  skip->addWidget(chkDisplaySkipCookies);
  skip->addWidget(cbxDisplaySkipCookies);
  skip->addStretch(1);
  banner->addRow(skip);
  auth->addWidget(pnlCookieBanner);
  auth->addStretch(1);
  PageControl1->addTab(tabAuth, ZvTrNoop("Authorization"));

  // Check boxes use clicked, which setChecked does not emit, so filling the page does not run
  // these handlers. Combo boxes and radio buttons below use signals that also fire on changes made
  // by code, and for them the Quiet() test is what keeps Fill from writing to the site.
  connect(chkUseCookieConsent, &QCheckBox::clicked, this, [this] { chkUseCookieConsentClick(); });
  connect(chkEnableCustomCookies, &QCheckBox::clicked, this, [this] { chkEnableCustomCookiesClick(); });
  connect(cbxCookiePrivacyTopic, &QComboBox::currentIndexChanged, this, [this] { cbxCookiePrivacyTopicChange(); });
  connect(btnSearchCookieTopic, &QToolButton::clicked, this, [this] { btnSearchCookieTopicClick(); });
  connect(dvlClausia, &TDVLabel::clicked, this, [this] {
    // Read at the moment of the click, so a changed ini entry takes effect without rebuilding the
    // page.
    const QString address = SettingsIni().ReadString(QStringLiteral("General"), QStringLiteral("Clausia"), ZvClausiaHomePage());
    if (FHost.OpenWebAddress) FHost.OpenWebAddress(address);
  });
  connect(DVLabel37, &TDVLabel::clicked, this, [this] {
    if (FHost.OpenHelpLink) FHost.OpenHelpLink(75);
  });
  // When the choice moves, toggled fires for both buttons of a pair. Reacting to the one switched
  // on gives one store per choice instead of two.
  for (QRadioButton* b : {rbtCookieBannerClausia, rbtCookieBannerZarvo})
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      if (on) rbtCookieBannerKindClick();
    });
  // Both pairs edit the same site setting. The button itself is passed on so that the handler can
  // tell which pair was used.
  for (QRadioButton* b : {rbtCookieBanner, rbtCookieOverlay, rbtCookieBanner2, rbtCookieOverlay2})
    connect(b, &QRadioButton::toggled, this, [this, b](bool on) {
      if (on) rbtCookieBannerClick(b);
    });
  connect(cbxClausiaTheme, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (Quiet() || i < 0) return;
    const QString item = cbxClausiaTheme->itemData(i).toString();
    if (TZvSite* site = Site()) site->SetClausiaCookieTheme(item.mid(item.lastIndexOf(u'=') + 1));
  });
  // The Clausia main colour is kept in the site's title background colour of the cookie box, the
  // same value Fill reads for it. Unlike the boxes that go through HexBoxText, it has no white
  // fallback.
  for (TDVColorBox* b : {clrClausiaCookieMainColor})
    connect(b, &TDVColorBox::OnChange, this, [this, b] {
      if (Quiet()) return;
      if (TZvSite* site = Site()) site->SetCookieBoxTitleBkgColor(b->SelectedHTML());
    });
  // The two boxes belong to different banner kinds but share one site value, as do the two
  // horizontal position lists below. Fill sets both from the site.
  for (QCheckBox* b : {chkUseClausiaCookieSideBar, chkUseCookieSideBar})
    connect(b, &QCheckBox::clicked, this, [this, b] {
      RefreshCookieConsentControls();
      if (Quiet()) return;
      if (TZvSite* site = Site()) site->SetUseCookieSideBar(b->isChecked());
    });
  for (QComboBox* b : {cbxClausiaCookieSideBarPosX, cbxCookieSideBarPosX})
    connect(b, &QComboBox::currentIndexChanged, this, [this](int i) {
      if (Quiet() || i < 0) return;
      if (TZvSite* site = Site()) site->SetCookieSidebarRight(i > 0);
    });
  connect(cbxCookieSideBarPosY, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (Quiet() || i < 0) return;
    // Indexed by the position in cbxCookieSideBarPosY, so both lists need the same order and
    // length; at() does not accept an index past the end.
    static const QStringList values = {QStringLiteral("top"), QStringLiteral("mid"), QStringLiteral("btm")};
    if (TZvSite* site = Site()) site->SetCookieSidebarPos(values.at(i));
  });
  OnText(edtCustomCookieBtnLbl, &TZvSite::SetCustomCookieBtnLbl);
  OnText(edtCookieConsentBtnLbl, &TZvSite::SetAcceptCookieBtnLbl);
  for (auto [edit, set] : {std::pair{edtCookieSideBarPadding, &TZvSite::SetCookieSidebarPadding},
                           std::pair{edtCookieSideBarWidth, &TZvSite::SetCookieSidebarWidth}})
    connect(edit, &QLineEdit::textEdited, this, [this, edit, set] {
      // An empty field is not stored, so the site keeps its last size while the user clears the
      // text to type a new one. Outer blanks are dropped: " 12px " is stored as "12px".
      const QString text = edit->text().trimmed();
      if (Quiet() || text.isEmpty()) return;
      if (TZvSite* site = Site()) (site->*set)(text);
    });
  // These two backgrounds may be translucent and are stored as HSL text. The text and link colours
  // in the next loop have no alpha and are stored as HTML colours.
  for (auto [box, set] : {std::pair{clrCookieBannerBkgColor, &TZvSite::SetCookieBannerBkgColor},
                          std::pair{clrCookieSidebarBkgColor, &TZvSite::SetCookieSidebarBkgColor}})
    connect(box, &TDVColorBox::OnChange, this, [this, box, set] {
      if (Quiet()) return;
      if (TZvSite* site = Site()) (site->*set)(AlphaBoxText(box));
    });
  for (auto [box, set] : {std::pair{clrCookieBannerTxtColor, &TZvSite::SetCookieBannerTxtColor},
                          std::pair{clrCookieBannerLinkColor, &TZvSite::SetCookieBannerLinkColor},
                          std::pair{clrCookieSidebarTxtColor, &TZvSite::SetCookieSidebarTxtColor}})
    connect(box, &TDVColorBox::OnChange, this, [this, box, set] {
      if (Quiet()) return;
      if (TZvSite* site = Site()) (site->*set)(HexBoxText(box));
    });
  connect(chkCookieBannerTopPosition, &QCheckBox::clicked, this, [this](bool on) {
    if (Quiet()) return;
    // Fill ticks the box for "top" alone, so any other stored text counts as the bottom position.
    if (TZvSite* site = Site()) site->SetCookieConsentPosition(on ? QStringLiteral("top") : QStringLiteral("bottom"));
  });
  connect(chkCookieBannerMoreLink, &QCheckBox::clicked, this, [this](bool on) {
    RefreshCookieConsentControls();
    if (Quiet()) return;
    if (TZvSite* site = Site()) site->SetUseCookieConsentMoreBtn(on);
  });
  connect(cbxCookieBannerFontSize, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (Quiet() || i < 0) return;
    if (TZvSite* site = Site()) site->SetCookieConsentFontSize(cbxCookieBannerFontSize->itemText(i));
  });
  connect(cbxCookieBtnStyle, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (Quiet()) return;
    // The first item, Default, means compact buttons, and so does an empty selection because -1
    // also passes the test. Fill maps it back with 0 for compact and 1 for Theme.
    if (TZvSite* site = Site()) site->SetCompactCookieBtn(i <= 0);
  });
  connect(btnCookieBannerIcon, &QPushButton::clicked, this, [this] { btnCookieBannerIconClick(); });
  connect(chkDisplaySkipCookies, &QCheckBox::clicked, this, [this] { chkDisplaySkipCookiesClick(); });
  connect(cbxDisplaySkipCookies, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (Quiet() || i < 0) return;
    if (TZvSite* site = Site()) site->SetDisplaySkipCookies(i + 1);
  });
}

// Keeps blanks and accepts an empty label, unlike the padding and width fields. The textEdited
// signal is not emitted by setText, so loading a label does not write it back.
void TZvSettingsCookiesPage::OnText(QLineEdit* edit, void (TZvSite::*set)(const QString&)) {
  connect(edit, &QLineEdit::textEdited, this, [this, edit, set] {
    if (Quiet()) return;
    if (TZvSite* site = Site()) (site->*set)(edit->text());
  });
}

void TZvSettingsCookiesPage::Fill(const TZvSite& site, bool onlineFonts) {
  // Restores the former value on every way out of the method. Without it, the index changes and
  // radio toggles below would store half-loaded values in the site being read.
  const QScopedValueRollback<bool> busy(FBusy, true);
  FillTopics(site);
  DVLabel37->setText(AddAcronym(ZvTr("General Data Protection Regulation")));
  chkUseCookieConsent->setChecked(site.GetShowCookieConsent());
  chkCookieBannerMoreLink->setChecked(site.GetUseCookieConsentMoreBtn());
  // A size missing from the list gives -1 and an empty selection. The handler ignores negative
  // indexes, so the site's own value survives until the user picks another.
  cbxCookieBannerFontSize->setCurrentIndex(cbxCookieBannerFontSize->findText(site.GetCookieConsentFontSize(), Qt::MatchExactly));
  cbxCookieBtnStyle->setCurrentIndex(site.GetCompactCookieBtn() ? 0 : 1);
  // With a fixed header effect the top position is shown as not chosen, whatever the site has
  // stored. The stored position itself is not touched here.
  const bool fixedHeader = !site.GetFixedHeaderEffect().isEmpty();
  chkCookieBannerTopPosition->setChecked(!fixedHeader && site.GetCookieConsentPosition() == QLatin1String("top"));
  const int skip = site.GetDisplaySkipCookies();
  chkDisplaySkipCookies->setChecked(skip > 0);
  // Turns the stored number into a list index: 0 gives -1 (nothing selected), 2 gives 1, and a
  // number above 3 is cut to 3 and gives 2, the last item.
  cbxDisplaySkipCookies->setCurrentIndex(skip > 0 ? std::min(skip, 3) - 1 : -1);
  FillAlphaBox(clrCookieBannerBkgColor, site.GetCookieBannerBkgColor());
  clrCookieBannerTxtColor->SetSelected(HexToColor(site.GetCookieBannerTxtColor()));
  clrCookieBannerLinkColor->SetSelected(HexToColor(site.GetCookieBannerLinkColor()));
  btnCookieBannerIcon->show();
  chkEnableCustomCookies->setChecked(site.GetUseCustomCookieConsent());
  FillServices(site);
  // One site value drives both pairs, so the Clausia and the standard options agree after loading.
  const bool force = site.GetForceCookieConsent();
  (force ? rbtCookieOverlay : rbtCookieBanner)->setChecked(true);
  (force ? rbtCookieOverlay2 : rbtCookieBanner2)->setChecked(true);
  edtCookieConsentBtnLbl->setText(site.GetAcceptCookieBtnLbl());
  edtCustomCookieBtnLbl->setText(site.GetCustomCookieBtnLbl());
  (site.GetUseClausiaCookieConsent() ? rbtCookieBannerClausia : rbtCookieBannerZarvo)->setChecked(true);
  chkUseCookieSideBar->setChecked(site.GetUseCookieSideBar());
  chkUseClausiaCookieSideBar->setChecked(site.GetUseCookieSideBar());
  cbxCookieSideBarPosX->setCurrentIndex(site.GetCookieSidebarRight() ? 1 : 0);
  cbxClausiaCookieSideBarPosX->setCurrentIndex(site.GetCookieSidebarRight() ? 1 : 0);
  const QString y = site.GetCookieSidebarPos();
  // Any text other than "top" or "mid" selects the last item, Bottom.
  cbxCookieSideBarPosY->setCurrentIndex(y == QLatin1String("top") ? 0 : y == QLatin1String("mid") ? 1 : 2);
  edtCookieSideBarWidth->setText(site.GetCookieSidebarWidth());
  edtCookieSideBarPadding->setText(site.GetCookieSidebarPadding());
  FillAlphaBox(clrCookieSidebarBkgColor, site.GetCookieSidebarBkgColor());
  clrCookieSidebarTxtColor->SetSelected(HexToColor(site.GetCookieSidebarTxtColor()));
  pnlGGFont->setVisible(onlineFonts);
  SelectItemByValue(cbxClausiaTheme, site.GetClausiaCookieTheme());
  // Falls back to Automatic when the stored theme matches no item. FBusy is still set, so this
  // display default is not stored.
  if (cbxClausiaTheme->currentIndex() < 0) cbxClausiaTheme->setCurrentIndex(0);
  clrClausiaCookieMainColor->SetSelected(HexToColor(site.GetCookieBoxTitleBkgColor()));
  // Needed even though the radio toggles above already refresh: a button that was checked before
  // emits nothing, and controls set after the last toggle would not be taken into account.
  RefreshCookieConsentControls();
}

// Fills the list and FTopics side by side, so that an index in one is the index in the other. It
// has to run with Quiet() true, as in Fill: clearing the list and adding its first item both
// change the current index, which would otherwise be stored as a choice. FTopics holds plain
// pointers from the site's list, so it must be filled again when topics are removed.
void TZvSettingsCookiesPage::FillTopics(const TZvSite& site) {
  cbxCookiePrivacyTopic->clear();
  FTopics.clear();
  const TZvTopic* chosen = site.GetCookieConsentMoreTopic();
  int selected = -1;
  if (site.TopicList())
    for (TZvTopic* topic : *site.TopicList()) {
      const QString type = topic->GetType();
      // External and mega menu topics are left out of both lists. If the site's chosen topic is
      // one of them, nothing matches and the terms item is shown as selected.
      if (type == QLatin1String("external") || type == QLatin1String("megamenu")) continue;
      // The count before adding is the index the new item will get. Counting loop passes instead
      // would go wrong after a skipped topic: with one skipped first, the next topic is still item
      // 0.
      if (topic == chosen) selected = cbxCookiePrivacyTopic->count();
      cbxCookiePrivacyTopic->addItem(topic->GetTopicName());
      FTopics.append(topic);
    }
  cbxCookiePrivacyTopic->addItem(site.GetSiteTermsLabel());
  // The null entry keeps both lists the same length and makes StoreTopic pass null to the site
  // when the terms item is chosen.
  FTopics.append(nullptr);
  cbxCookiePrivacyTopic->setCurrentIndex(selected >= 0 ? selected : cbxCookiePrivacyTopic->count() - 1);
}

// Works from the ticked controls, not from the stored settings, so handlers can call it before
// they write to the site. It does not test Quiet() and also runs during Fill. Without a site, the
// three facts taken from it count as false.
void TZvSettingsCookiesPage::RefreshCookieConsentControls() {
  const TZvSite* site = Site();
  TZvConsentChoices c;
  c.ComplyToGDPR = site && site->GetComplyToGDPR();
  c.ClausiaInHead = site && site->HasClausiaScriptInHead();
  c.Consent = chkUseCookieConsent->isChecked();
  c.CustomCookies = chkEnableCustomCookies->isChecked();
  c.ClausiaBanner = rbtCookieBannerClausia->isChecked();
  c.BannerChecked = rbtCookieBanner->isChecked();
  c.FixedHeader = site && !site->GetFixedHeaderEffect().isEmpty();
  c.MoreLink = chkCookieBannerMoreLink->isChecked();
  c.SideBar = chkUseCookieSideBar->isChecked();
  c.ClausiaSideBar = chkUseClausiaCookieSideBar->isChecked();
  c.SkipLink = chkDisplaySkipCookies->isChecked();
  for (int i = 0; i < kCookieFamilyCount; ++i) c.Families[i] = chkFamily[i]->isChecked();
  const TZvConsentControls r = CookieConsentControls(c);

  // The order from here on matters: SetTreeEnabled sets a container and everything inside it, so
  // each single control or inner panel must be set after its container. Setting tabAuth after
  // rbtCookieOverlay, for instance, would overwrite the radio button's own rule.
  SetTreeEnabled(pnlBannerType, r.BannerTypePanel);
  chkUseCookieConsent->setEnabled(r.ConsentBox);
  pnlClausiaOptions->setVisible(r.ClausiaOptions);
  cbxClausiaCookieSideBarPosX->setEnabled(r.ClausiaSidePos);
  chkEnableCustomCookies->setVisible(r.OwnBannerTabs);
  chkEnableCustomCookies->setEnabled(r.CustomCookiesBox);
  // These three pages apply to the program's own banner. The tabs are hidden, not removed, so
  // their indexes and contents stay.
  for (QWidget* tab : {tabAuth, tabCookies, tabCookieWindow})
    PageControl1->setTabVisible(PageControl1->indexOf(tab), r.OwnBannerTabs);
  PageControl1->setEnabled(r.SubPages);
  // Makes sure the page in front is one whose tab is shown. With the Clausia banner the fallback
  // is the necessary cookies page, which is not among the three that get hidden.
  if (r.OwnBannerTabs) {
    if (!PageControl1->isTabVisible(PageControl1->currentIndex())) PageControl1->setCurrentWidget(tabAuth);
  } else if (!PageControl1->isTabVisible(PageControl1->currentIndex())) {
    PageControl1->setCurrentWidget(tabNecessaryCookies);
  }
  SetTreeEnabled(tabAuth, r.AuthPage);
  rbtCookieOverlay->setEnabled(r.OverlayRadio);
  SetTreeEnabled(tabCookies, r.CookiesPage);
  SetTreeEnabled(tabCookieWindow, r.CookieWindowPage);
  SetTreeEnabled(tabNecessaryCookies, r.NecessaryPage);
  SetTreeEnabled(tabCookieFont, r.FontPage);
  SetTreeEnabled(pnlCustomCookieBtn, r.CustomButtonPanel);
  SetTreeEnabled(pnlCookieBanner, r.BannerLookPanel);
  chkCookieBannerTopPosition->setEnabled(r.TopPosition);
  // Unticking by code emits no clicked signal, so the position stored in the site stays and can
  // show again once the header is no longer fixed.
  if (c.FixedHeader) chkCookieBannerTopPosition->setChecked(false);
  clrCookieBannerLinkColor->setEnabled(r.LinkColor);
  SetTreeEnabled(gbxCookieSideBar, r.SideBarGroup);
  cbxDisplaySkipCookies->setEnabled(r.SkipList);
  btnFamily[0]->setEnabled(r.TechCookiesText);
  // The first family has a fixed default: its list stays on the second item and disabled, whatever
  // the choices are. This must follow SetTreeEnabled for tabCookies, which could enable the list
  // again, and it is why the loop below starts at 1.
  cbxFamilyDef[0]->setCurrentIndex(1);
  cbxFamilyDef[0]->setEnabled(false);
  for (int i = 1; i < kCookieFamilyCount; ++i) {
    cbxFamilyDef[i]->setEnabled(r.FamilyRows[i]);
    btnFamily[i]->setEnabled(r.FamilyRows[i]);
  }
}

void TZvSettingsCookiesPage::chkUseCookieConsentClick() {
  RefreshCookieConsentControls();
  if (Quiet()) return;
  if (TZvSite* site = Site()) site->SetShowCookieConsent(chkUseCookieConsent->isChecked());
}

// Turning customization off also gives up the overlay, so a site forced to consent goes back to
// the plain banner before the switch itself is stored.
void TZvSettingsCookiesPage::chkEnableCustomCookiesClick() {
  RefreshCookieConsentControls();
  if (Quiet()) return;
  TZvSite* site = Site();
  if (!site) return;
  if (!chkEnableCustomCookies->isChecked() && rbtCookieOverlay->isChecked()) {
    {
      // Checking the banner button runs rbtCookieBannerClick. FBusy keeps that call from storing,
      // and the inner block ends it before the setting is written explicitly below.
      const QScopedValueRollback<bool> busy(FBusy, true);
      rbtCookieBanner->setChecked(true);
    }
    site->SetForceCookieConsent(false);
    RefreshCookieConsentControls();
  }
  site->SetUseCustomCookieConsent(chkEnableCustomCookies->isChecked());
}

void TZvSettingsCookiesPage::cbxCookiePrivacyTopicChange() {
  const int i = cbxCookiePrivacyTopic->currentIndex();
  // The index is -1 while the list is empty, and FTopics is still shorter than the list between
  // adding an item and appending its pointer.
  if (Quiet() || i < 0 || i >= FTopics.size()) return;
  StoreTopic(FTopics.at(i));
}

// A null topic stands for the terms item. Sites with a cart have their cart files written again at
// once, because those carry the privacy link and would keep pointing to the old topic.
void TZvSettingsCookiesPage::StoreTopic(TZvTopic* topic) {
  TZvSite* site = Site();
  if (!site) return;
  site->SetCookieConsentMoreTopic(topic);
  if (site->IsCartUsed() && FRegenerateCartFiles) FRegenerateCartFiles(*site);
}

void TZvSettingsCookiesPage::btnSearchCookieTopicClick() {
  TZvDialogSearchSelectTopic picker(ZvDialogParent(), QString());
  if (!FRunTopicPicker(picker) || !picker.ChosenTopic()) return;
  // The picker may return a topic that FillTopics left out, such as an external one; it is then
  // ignored. If the found item is already current, the change handler is called directly, since
  // setting the same index emits no signal and nothing would be stored.
  const int i = FTopics.indexOf(picker.ChosenTopic());
  if (i < 0) return;
  // Selecting the item stores it as a choice in the list does.
  if (cbxCookiePrivacyTopic->currentIndex() == i) cbxCookiePrivacyTopicChange();
  else cbxCookiePrivacyTopic->setCurrentIndex(i);
}

void TZvSettingsCookiesPage::rbtCookieBannerKindClick() {
  RefreshCookieConsentControls();
  if (Quiet()) return;
  // Just the button switched on gets here, so reading the Clausia button alone is enough to tell
  // the two kinds apart.
  if (TZvSite* site = Site()) site->SetUseClausiaCookieConsent(rbtCookieBannerClausia->isChecked());
}

void TZvSettingsCookiesPage::rbtCookieBannerClick(QRadioButton* Sender) {
  RefreshCookieConsentControls();
  if (Quiet()) return;
  // Each pair is read through its own overlay button. Clicking rbtCookieOverlay2 stores true even
  // while rbtCookieBanner is still checked on the Authorization page.
  const bool own = Sender == rbtCookieBanner || Sender == rbtCookieOverlay;
  if (TZvSite* site = Site()) site->SetForceCookieConsent(own ? rbtCookieOverlay->isChecked() : rbtCookieOverlay2->isChecked());
}

// Ticking starts with the first place, the banner, stored as 1; an earlier choice such as 3 is not
// brought back. Unticking stores 0 and empties the list. FBusy stops the list's own handler from
// storing a second time, and the refresh comes last so that the list follows the new tick.
void TZvSettingsCookiesPage::chkDisplaySkipCookiesClick() {
  if (!Quiet()) {
    if (TZvSite* site = Site()) {
      const QScopedValueRollback<bool> busy(FBusy, true);
      const bool on = chkDisplaySkipCookies->isChecked();
      site->SetDisplaySkipCookies(on ? 1 : 0);
      cbxDisplaySkipCookies->setCurrentIndex(on ? 0 : -1);
    }
  }
  RefreshCookieConsentControls();
}

// The banner icon has no alignment and cannot come straight from a file field, so those controls
// of the shared dialog are hidden. The hidden alignment is still set to left, so the dialog does
// not work with some other value the user cannot see.
void TZvSettingsCookiesPage::btnCookieBannerIconClick() {
  TZvSite* site = Site();
  if (!site) return;
  TZvDialogBrowseIcon picker(nullptr, CookieIconDescription(site->GetCookieBannerIcon()), true);
  picker.lblIconAlign->hide();
  picker.cbxIconAlign->hide();
  int left = -1;
  // Looks for an item whose text or data ends in "=left", as in a "Name=value" pair, and stops at
  // the first one. Failing that, an item with the plain text "left" is used.
  for (int i = 0; i < picker.cbxIconAlign->count() && left < 0; ++i)
    if (picker.cbxIconAlign->itemText(i).endsWith(QLatin1String("=left")) ||
        picker.cbxIconAlign->itemData(i).toString().endsWith(QLatin1String("=left")))
      left = i;
  if (left < 0) left = picker.cbxIconAlign->findText(QStringLiteral("left"));
  if (left >= 0) picker.cbxIconAlign->setCurrentIndex(left);
  picker.chkUseIconFile->hide();
  picker.sbtBrowseIcon->hide();
  if (!FRunIconPicker(picker)) return;
  const QString icon = picker.FSelIcon;
  QString stored;
  // A symbol takes precedence over an icon. It is stored with one size character at the end: size
  // "2x" adds "2", and an empty size adds "0".
  if (!picker.FSelSymbol.isEmpty()) {
    stored = picker.FSelSymbol + (picker.FSymbolSize.isEmpty() ? QStringLiteral("0") : picker.FSymbolSize.left(1));
  } else if (icon.startsWith(QLatin1String("icon-")) || icon.startsWith(QLatin1String("fa fa-")) ||
             icon.startsWith(QLatin1String("MEDIA_UID_"))) {
    stored = icon;
  } else if (!icon.isEmpty() && QFileInfo(icon).isFile() && site->MediaLib()) {
    // A plain file is first added to the site's media library, and the text AddMedia returns is
    // stored instead of the local path, which would mean nothing on another machine.
    stored = site->MediaLib()->AddMedia(icon, QFileInfo(icon).fileName(), QString(), QString(), QString(), 0);
  }
  // Confirming without a usable choice, for example a path that is not a file, stores an empty
  // text and so clears the icon. Cancelling has already returned above.
  site->SetCookieBannerIcon(stored);
}
