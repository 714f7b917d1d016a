/*
 * Builds the page for the ad providers, the top banner and the Facebook pixel, and carries their
 * values between the controls and the site. Fill loads the site into the controls while FBusy is
 * set; after that the signal handlers write a change back at once, with no apply step. Handlers
 * test Quiet() before storing, so that loading a site does not count as editing it, and some
 * refresh the display before that test. Ad options live as keys in the site's XML, while the
 * banner and the pixel go through the site's own setters.
 */
#include "fzvSettingsAdsPage.h"

#include <QtCore/QScopedValueRollback>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvSettingsCookiesPage.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAdBlocks.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvSettingsPrivacyLogic.h"
#include "uzvSite.h"

using namespace ZvCookiesPage;

namespace {

// Keys are made by plain joining, so the final dot matters: "ads.enabled" becomes
// "site.general.ads.enabled".
const QString kSiteGeneralPrefix = QStringLiteral("site.general.");
// The position in this array is also the index of the radio button and of the stacked panel: 1 is
// "adsense", rbtADS and tabADS. The words are stored in the site, so a renamed one would no longer
// be recognised by Fill.
const QString kProviders[] = {QStringLiteral("zarvo"), QStringLiteral("adsense"), QStringLiteral("other")};

// The top banner's styles, drawn as their colour swatches.
class TBannerStyleDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Draws no text at all. The row is filled with the highlight or base colour first and the swatch
  // then leaves one pixel free on each side, so the selected row shows as a thin frame around its
  // colour.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!AppServices().CurrentSite()) return;
    painter->fillRect(option.rect, option.state & QStyle::State_Selected ? option.palette.highlight() : option.palette.base());
    // Row n takes colour n, so the order must follow the items added to cbxTopBannerStyle: row 2,
    // "alert-warning", gets #fcf8e3. TBannerStyleBox holds the same four colours and has to be
    // changed along with these.
    static const char* const swatches[] = {"#dff0d8", "#d9edf7", "#fcf8e3", "#f2dede"};
    if (index.row() >= 0 && index.row() < 4)
      painter->fillRect(option.rect.adjusted(1, 1, -1, -1), QColor(QString::fromLatin1(swatches[index.row()])));
  }
};

// The closed list shows the swatch of its current item too.
class TBannerStyleBox : public QComboBox {
public:
  using QComboBox::QComboBox;

protected:
  // The base class paints the frame, the arrow and the item's text first; the swatch then goes
  // over the text.
  void paintEvent(QPaintEvent* event) override {
    QComboBox::paintEvent(event);
    static const char* const swatches[] = {"#dff0d8", "#d9edf7", "#fcf8e3", "#f2dede"};
    const int i = currentIndex();
    // The index is -1 when Fill finds no item for the stored style; the box then stays without a
    // swatch.
    if (i < 0 || i > 3 || !AppServices().CurrentSite()) return;
    QPainter p(this);
    // A disabled box keeps the base class's greyed look, with no colour over it.
    if (!isEnabled()) return;
    // The 24 pixels on the right keep the drop-down arrow visible. A box of 120 by 24 gets a
    // swatch of 92 by 16 at (4, 4).
    const QRect r = rect().adjusted(4, 4, -24, -4);
    p.fillRect(r, QColor(QString::fromLatin1(swatches[i])));
  }
};

// Leaves SetModified to the caller, so that AdOptionChange can write several keys and mark the
// site once.
void WriteAd(TZvSite& site, const QString& key, const QString& value) {
  site.XMLData()->WriteString(kSiteGeneralPrefix + key, value);
}

// Turns the list's row into the stored word at the same position in values. No selection (-1) or a
// row past the end gives the first word, so values must hold at least one entry.
QString ListValue(const QComboBox* list, const QStringList& values) {
  const int i = list->currentIndex();
  return i >= 0 && i < values.size() ? values.at(i) : values.first();
}

} // namespace

// The controls are all created before the editing signals are connected. Adding items to a combo
// box selects its first row, and with an earlier connection that would run handlers that read
// controls not yet made.
TZvSettingsAdsPage::TZvSettingsAdsPage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host)
    : TZvSettingsPage(parent, updating, host) {
  setObjectName(QStringLiteral("tabAdvertising"));
  auto* page = new QVBoxLayout(this);
  page->addWidget(Heading("dvlInsertAds", QString::fromUtf8(ZvTrNoop("Insert ads in your website to earn money"))));
  chkAds = CheckBox(this, "chkAds", ZvTrNoop("Enable ads in my website content"));
  page->addWidget(chkAds);

  FAdsPanel = Panel(this, "pnlAds");
  auto* ads = new QVBoxLayout(FAdsPanel);
  ads->setContentsMargins(0, 0, 0, 0);
  auto* providers = new QHBoxLayout;
  providers->addWidget(new QLabel(ZvTrNoop("Ads provider"), FAdsPanel));
  rbtATW = Radio(FAdsPanel, "rbtATW", "Zarvo");
  rbtADS = Radio(FAdsPanel, "rbtADS", "Google AdSense");
  rbtAOT = Radio(FAdsPanel, "rbtAOT", ZvTrNoop("Other"));
  for (QRadioButton* r : {rbtATW, rbtADS, rbtAOT}) providers->addWidget(r);
  providers->addStretch(1);
  ads->addLayout(providers);
  ads->addWidget(new QLabel(ZvTrNoop("Ads configuration"), FAdsPanel));
  // Panels must be added in the order of kProviders, because Fill and rbtProviderClick use the
  // provider's index as the page index.
  pgcAdConfiguration = new QStackedWidget(FAdsPanel);
  pgcAdConfiguration->setObjectName(QStringLiteral("pgcAdConfiguration"));

  tabATW = Panel(pgcAdConfiguration, "tabATW");
  auto* atw = new QFormLayout(tabATW);
  // Although hidden below, the controls of this panel are still loaded by Fill and read by
  // AdOptionChange, so they have to exist.
  cbxATWType = Combo(tabATW, "cbxATWType", {ZvTrNoop("Automatic"), ZvTrNoop("Texts"), ZvTrNoop("Images")});
  chkATWPreviewAds = CheckBox(tabATW, "chkATWPreviewAds", ZvTrNoop("Show ads in preview mode"));
  cbxATWPos = Combo(tabATW, "cbxATWPos", {ZvTrNoop("Automatic"), ZvTrNoop("page headers only"), ZvTrNoop("page sides only")});
  atw->addRow(Buddy(tabATW, ZvTrNoop("Preferred ads type :"), cbxATWType), cbxATWType);
  atw->addRow(chkATWPreviewAds);
  atw->addRow(Buddy(tabATW, ZvTrNoop("Ads position :"), cbxATWPos), cbxATWPos);
  // The service chooses for itself: its options stay hidden.
  for (QWidget* w : tabATW->findChildren<QWidget*>()) w->hide();
  pgcAdConfiguration->addWidget(tabATW);

  tabADS = Panel(pgcAdConfiguration, "tabADS");
  auto* adsense = new QFormLayout(tabADS);
  auto* explain = HtmlLabel(tabADS, "HTMLabel30",
                            ZvTr("Enter the number of your <a href=\"https://www.google.com/adsense/\">Google AdSense account</a>, "
                                 "then choose the type and the place of the ads: their scripts are generated with the "
                                 "colours of your theme."));
  connect(explain, &QLabel::linkActivated, this, [this](const QString& link) {
    // The host may leave this callback unset; a click on the link then does nothing.
    if (FHost.OpenWebAddress) FHost.OpenWebAddress(link);
  });
  adsense->addRow(explain);
  edtAdsID = Edit(tabADS, "edtAdsID");
  edtAdsID->setMaxLength(30);
  cbxAdsType = Combo(tabADS, "cbxAdsType", {ZvTrNoop("Automatic"), ZvTrNoop("Texts"), ZvTrNoop("Images")});
  cbxAdsPos = Combo(tabADS, "cbxAdsPos", {ZvTrNoop("Automatic"), ZvTrNoop("page headers only"), ZvTrNoop("page sides only")});
  adsense->addRow(Buddy(tabADS, ZvTrNoop("Google AdSense ID :"), edtAdsID), edtAdsID);
  adsense->addRow(Buddy(tabADS, ZvTrNoop("Ads type :"), cbxAdsType), cbxAdsType);
  // The position list gets no row in the form, yet Fill sets it and AdOptionChange writes it, so
  // the stored position takes part in each rewrite of the options.
  cbxAdsPos->hide();
  pgcAdConfiguration->addWidget(tabADS);

  tabAOT = Panel(pgcAdConfiguration, "tabAOT");
  auto* other = new QFormLayout(tabAOT);
  other->addRow(HtmlLabel(tabAOT, "HTMLabel31",
                          ZvTr("Get the HTML scripts of the managed ad formats from your provider and enter them here. "
                               "For full control of the layout and the position of the ads, use the script fields of "
                               "your site instead.")));
  // The rows pair with AdFormatKeys() by position, and the row number itself is stored as
  // "ads.other.lastadformat". Reordering the items would show scripts under the wrong format.
  cbxAOTFormat = Combo(tabAOT, "cbxAOTFormat", {ZvTrNoop("Banner (468x60)"), ZvTrNoop("Square (200x200)"), ZvTrNoop("Skyscraper (160x600)")});
  mmoAOTScript = new QPlainTextEdit(tabAOT);
  mmoAOTScript->setObjectName(QStringLiteral("mmoAOTScript"));
  mmoAOTScript->setTabChangesFocus(true);
  mmoAOTScript->setPlaceholderText(ZvTrNoop("<enter ad HTML script here>"));
  cbxAOTPos = Combo(tabAOT, "cbxAOTPos", {ZvTrNoop("Automatic"), ZvTrNoop("page headers only"), ZvTrNoop("page sides only")});
  other->addRow(Buddy(tabAOT, ZvTrNoop("Select an ad format :"), cbxAOTFormat), cbxAOTFormat);
  other->addRow(Buddy(tabAOT, ZvTrNoop("Enter the ad script :"), mmoAOTScript), mmoAOTScript);
  other->addRow(Buddy(tabAOT, ZvTrNoop("Ads position :"), cbxAOTPos), cbxAOTPos);
  pgcAdConfiguration->addWidget(tabAOT);
  ads->addWidget(pgcAdConfiguration);
  chkCanCloseAds = CheckBox(FAdsPanel, "chkCanCloseAds", ZvTrNoop("Place ads inside a panel that visitors can close"));
  ads->addWidget(chkCanCloseAds);
  page->addWidget(FAdsPanel);

  // The top banner and the pixel.
  pgcAds = new QTabWidget(this);
  pgcAds->setObjectName(QStringLiteral("pgcAds"));
  tabTopBanner = Panel(pgcAds, "tabTopBanner");
  auto* top = new QFormLayout(tabTopBanner);
  chkUseTopBanner = CheckBox(tabTopBanner, "chkUseTopBanner", ZvTrNoop("Top banner"));
  top->addRow(chkUseTopBanner);
  mmoTopBannerText = new QPlainTextEdit(tabTopBanner);
  mmoTopBannerText->setObjectName(QStringLiteral("mmoTopBannerText"));
  mmoTopBannerText->setTabChangesFocus(true);
  mmoTopBannerText->setMaximumHeight(80);
  top->addRow(Buddy(tabTopBanner, ZvTrNoop("Message"), mmoTopBannerText), mmoTopBannerText);
  cbxTopBannerStyle = new TBannerStyleBox(tabTopBanner);
  cbxTopBannerStyle->setObjectName(QStringLiteral("cbxTopBannerStyle"));
  // These texts are the stored values themselves, so they are not translated: Fill looks the style
  // up by exact text and the change handler stores the item's text.
  cbxTopBannerStyle->addItems({QStringLiteral("alert-success"), QStringLiteral("alert-info"), QStringLiteral("alert-warning"),
                               QStringLiteral("alert-danger")});
  cbxTopBannerStyle->setItemDelegate(new TBannerStyleDelegate(cbxTopBannerStyle));
  top->addRow(Buddy(tabTopBanner, ZvTrNoop("Style"), cbxTopBannerStyle), cbxTopBannerStyle);
  cbxTopBannerTextSize = Combo(tabTopBanner, "cbxTopBannerTextSize", {"140%", "130%", "120%", "110%", "100%", "90%", "80%", "70%", "60%", "50%"});
  top->addRow(Buddy(tabTopBanner, ZvTrNoop("Font"), cbxTopBannerTextSize), cbxTopBannerTextSize);
  chkTopBannerShadow = CheckBox(tabTopBanner, "chkTopBannerShadow", ZvTrNoop("Shadow"));
  // Put together from two separate translations; with untranslated words the caption reads "Close
  // (button)".
  chkTopBannerCanClose = new QCheckBox(ZvTr("Close") + QStringLiteral(" (") + ZvTr("Button").toLower() + u')', tabTopBanner);
  chkTopBannerCanClose->setObjectName(QStringLiteral("chkTopBannerCanClose"));
  top->addRow(chkTopBannerShadow);
  top->addRow(chkTopBannerCanClose);
  chkTopBannerHideDesign = CheckBox(tabTopBanner, "chkTopBannerHideDesign", ZvTrNoop("Do not apply this feature in design mode"));
  // This option belongs to the program's settings, not to the site. It is read once here, Fill
  // does not touch it, and its handler needs neither a site nor the Quiet() test.
  chkTopBannerHideDesign->setChecked(SettingsIni().ReadBool(QStringLiteral("General"), QStringLiteral("NoEffectsInDesign"), false));
  chkTopBannerHideDesign->hide();
  top->addRow(chkTopBannerHideDesign);
  pgcAds->addTab(tabTopBanner, ZvTrNoop("Top banner"));

  tabFacebookPixel = Panel(pgcAds, "tabFacebookPixel");
  auto* pixel = new QFormLayout(tabFacebookPixel);
  pixel->addRow(Heading("dvlFacebookPixel", QStringLiteral("Facebook Pixel")));
  auto* pixelNote = HtmlLabel(tabFacebookPixel, "HTMLabel32",
                              ZvTr("The Facebook Pixel tracks the visits of your website like Google Analytics does, and lets "
                                   "Facebook show your ads to the visitors most likely to buy. "
                                   "<a href=\"https://www.facebook.com/business/help/952192354843755\">Create a pixel "
                                   "identifier</a>"));
  connect(pixelNote, &QLabel::linkActivated, this, [this](const QString& link) {
    if (FHost.OpenWebAddress) FHost.OpenWebAddress(link);
  });
  pixel->addRow(pixelNote);
  edtFacebookPixelID = Edit(tabFacebookPixel, "edtFacebookPixelID");
  edtFacebookPixelID->setMaxLength(80);
  auto* id = new QHBoxLayout;
  id->addWidget(edtFacebookPixelID);
  id->addWidget(HelpButton("imgFacebookPixelID", 80));
  pixel->addRow(Buddy(tabFacebookPixel, ZvTrNoop("Pixel ID"), edtFacebookPixelID), id);
  pgcAds->addTab(tabFacebookPixel, QStringLiteral("Facebook Pixel"));
  pgcAds->setCurrentIndex(0);
  page->addWidget(pgcAds, 1);

  // Has to come after the last form is built, since findChildren sees only what exists by now. The
  // policy keeps fields at their size hint, which is why the two text fields get a minimum width
  // of their own afterwards.
  for (QFormLayout* form : findChildren<QFormLayout*>()) form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  mmoTopBannerText->setMinimumWidth(420);
  mmoAOTScript->setMinimumWidth(420);

  // setChecked does not emit clicked, but it does emit toggled when the state changes. Handlers
  // connected to toggled, textChanged or currentIndexChanged therefore also run during Fill and
  // depend on Quiet().
  connect(chkAds, &QCheckBox::clicked, this, [this] { chkAdsClick(); });
  for (QRadioButton* r : {rbtATW, rbtADS, rbtAOT})
    connect(r, &QRadioButton::toggled, this, [this, r](bool on) {
      // Moving from one provider to another toggles two buttons, one off and one on. Only the one
      // switched on is reported, so the choice is stored once.
      if (on) rbtProviderClick(r);
    });
  connect(chkCanCloseAds, &QCheckBox::clicked, this, [this] { chkCanCloseAdsClick(); });
  for (QComboBox* list : {cbxATWType, cbxATWPos, cbxAdsType, cbxAdsPos, cbxAOTPos})
    connect(list, &QComboBox::currentIndexChanged, this, [this] { AdOptionChange(); });
  connect(chkATWPreviewAds, &QCheckBox::clicked, this, [this] { AdOptionChange(); });
  // textEdited comes from typing and not from setText, so loading the field does not lead here.
  connect(edtAdsID, &QLineEdit::textEdited, this, [this] { AdOptionChange(); });
  connect(cbxAOTFormat, &QComboBox::currentIndexChanged, this, [this] { cbxAOTFormatChange(); });
  connect(mmoAOTScript, &QPlainTextEdit::textChanged, this, [this] { mmoAOTScriptChange(); });
  connect(chkUseTopBanner, &QCheckBox::toggled, this, [this] { chkUseTopBannerClick(); });
  connect(mmoTopBannerText, &QPlainTextEdit::textChanged, this, [this] {
    if (Quiet()) return;
    if (TZvSite* site = Site()) site->SetTopBannerText(mmoTopBannerText->toPlainText());
  });
  connect(cbxTopBannerStyle, &QComboBox::currentIndexChanged, this, [this](int i) {
    // An index of -1 means that nothing is selected, so there is no style to store.
    if (Quiet() || i < 0) return;
    if (TZvSite* site = Site()) site->SetTopBannerStyle(cbxTopBannerStyle->itemText(i));
  });
  connect(cbxTopBannerTextSize, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (Quiet() || i < 0) return;
    if (TZvSite* site = Site()) site->SetTopBannerTextSize(cbxTopBannerTextSize->itemText(i));
  });
  connect(chkTopBannerShadow, &QCheckBox::clicked, this, [this](bool on) {
    if (Quiet()) return;
    if (TZvSite* site = Site()) site->SetTopBannerShadow(on);
  });
  connect(chkTopBannerCanClose, &QCheckBox::clicked, this, [this](bool on) {
    if (Quiet()) return;
    if (TZvSite* site = Site()) site->SetTopBannerCanClose(on);
  });
  connect(chkTopBannerHideDesign, &QCheckBox::clicked, this, [](bool on) {
    SettingsIni().WriteBool(QStringLiteral("General"), QStringLiteral("NoEffectsInDesign"), on);
  });
  connect(edtFacebookPixelID, &QLineEdit::textEdited, this, [this] { edtFacebookPixelIDChange(); });
}

void TZvSettingsAdsPage::Fill(const TZvSite& site) {
  // The flag stays set until Fill returns, whichever handlers the setters below start. The
  // rollback restores the former value instead of plain false, so the nested one in
  // cbxAOTFormatChange puts back true and does not end the quiet state early.
  const QScopedValueRollback<bool> busy(FBusy, true);
  const TXMLParser* xml = site.XMLData();
  chkAds->setChecked(xml->ReadBool(kSiteGeneralPrefix + QStringLiteral("ads.enabled"), false));
  chkCanCloseAds->setChecked(xml->ReadBool(kSiteGeneralPrefix + QStringLiteral("ads.canclose"), true));
  UpdateAdControls();
  chkUseTopBanner->setChecked(site.GetUseTopBanner());
  // toggled is not emitted when the new site has the same banner flag as the one before, so the
  // controls are updated here explicitly.
  UpdateTopBannerControls();
  mmoTopBannerText->setPlainText(site.GetTopBannerText());
  // A size that is not in the list gives -1 and leaves the box with no selection.
  cbxTopBannerTextSize->setCurrentIndex(cbxTopBannerTextSize->findText(site.GetTopBannerTextSize(), Qt::MatchExactly));
  chkTopBannerCanClose->setChecked(site.GetTopBannerCanClose());
  cbxTopBannerStyle->setCurrentIndex(cbxTopBannerStyle->findText(site.GetTopBannerStyle(), Qt::MatchExactly));
  chkTopBannerShadow->setChecked(site.GetTopBannerShadow());
  edtFacebookPixelID->setText(site.GetFacebookPixelId());
  // The program's own ad service is offered only where the program knows its address.
  rbtATW->setVisible(!AdServiceAddress().isEmpty());
  const QString provider = xml->ReadString(kSiteGeneralPrefix + QStringLiteral("ads.provider"), kProviders[0]);
  QRadioButton* const radios[] = {rbtATW, rbtADS, rbtAOT};
  // Qt does not let the checked button of an exclusive group be unchecked, so exclusiveness is
  // lifted for a moment to clear all three. A stored provider that matches none of kProviders then
  // leaves no button checked, instead of showing the choice of the site loaded before.
  for (QRadioButton* r : radios) r->setAutoExclusive(false), r->setChecked(false), r->setAutoExclusive(true);
  for (int i = 0; i < 3; ++i)
    if (provider == kProviders[i]) {
      radios[i]->setChecked(true);
      pgcAdConfiguration->setCurrentIndex(i);
    }
  // Type and position options that the site has not stored read as "auto".
  const auto read = [xml](const char* key) {
    return xml->ReadString(kSiteGeneralPrefix + QLatin1String(key), QStringLiteral("auto"));
  };
  cbxATWType->setCurrentIndex(AdValueIndex(AdTypeValues(), read("ads.zarvo.adstype")));
  cbxATWPos->setCurrentIndex(AdValueIndex(AdPosValues(), read("ads.zarvo.adspos")));
  chkATWPreviewAds->setChecked(xml->ReadBool(kSiteGeneralPrefix + QStringLiteral("ads.zarvo.preview"), false));
  edtAdsID->setText(xml->ReadString(kSiteGeneralPrefix + QStringLiteral("ads.adsense.pubid"),
                                    QStringLiteral("pub-xxxxxxxxxxxxxxxx")));
  cbxAdsType->setCurrentIndex(AdValueIndex(AdTypeValues(), read("ads.adsense.adstype")));
  cbxAdsPos->setCurrentIndex(AdValueIndex(AdPosValues(), read("ads.adsense.adspos")));
  cbxAOTPos->setCurrentIndex(AdValueIndex(AdPosValues(), read("ads.other.adspos")));
  // Keeps a stored number within the three rows of the list: 7 becomes 2 and -1 becomes 0.
  const int format =
      std::clamp(xml->ReadInteger(kSiteGeneralPrefix + QStringLiteral("ads.other.lastadformat"), 0), 0, 2);
  // setCurrentIndex emits nothing when the row stays the same. If two sites loaded in turn both
  // use format 0, the script of the first would remain on show without this direct call.
  if (cbxAOTFormat->currentIndex() == format) cbxAOTFormatChange();
  else cbxAOTFormat->setCurrentIndex(format);
}

// chkAds sits outside FAdsPanel, so switching ads off leaves the box that switches them on again
// usable.
void TZvSettingsAdsPage::UpdateAdControls() { SetTreeEnabled(FAdsPanel, chkAds->isChecked()); }

void TZvSettingsAdsPage::UpdateTopBannerControls() {
  SetControlsEnabled(tabTopBanner, {chkUseTopBanner}, chkUseTopBanner->isChecked(), false);
  // In Qt a disabled parent disables its children, so the tab itself must stay enabled for
  // chkUseTopBanner to remain clickable while the banner is off.
  tabTopBanner->setEnabled(true);
}

void TZvSettingsAdsPage::chkAdsClick() {
  if (Quiet()) return;
  TZvSite* site = Site();
  if (!site) return;
  site->XMLData()->WriteBool(kSiteGeneralPrefix + QStringLiteral("ads.enabled"), chkAds->isChecked());
  site->SetModified(true);
  UpdateAdControls();
  // The banner and the pixel do not depend on the ads switch. Enabling the whole tree also enables
  // the banner's options, so UpdateTopBannerControls has to follow and grey them out again if the
  // banner is off.
  SetTreeEnabled(pgcAds, true);
  UpdateTopBannerControls();
}

void TZvSettingsAdsPage::rbtProviderClick(QRadioButton* Sender) {
  const int i = Sender == rbtATW ? 0 : Sender == rbtADS ? 1 : 2;
  // The panel is switched before the Quiet() test, because a provider set by Fill must show its
  // panel as well. For rbtADS, i is 1: tabADS appears, and after a user's click "adsense" is
  // stored.
  pgcAdConfiguration->setCurrentIndex(i);
  if (Quiet()) return;
  TZvSite* site = Site();
  if (!site) return;
  WriteAd(*site, QStringLiteral("ads.provider"), kProviders[i]);
  site->SetModified(true);
}

void TZvSettingsAdsPage::chkCanCloseAdsClick() {
  if (Quiet()) return;
  TZvSite* site = Site();
  if (!site) return;
  // Fill takes a missing key as true, so an unticked box has to be written as false.
  site->XMLData()->WriteBool(kSiteGeneralPrefix + QStringLiteral("ads.canclose"), chkCanCloseAds->isChecked());
  site->SetModified(true);
}

// Serves all the plain options: whichever one changed, the values of all three providers are
// written again from the controls. This relies on Fill having loaded each of them; a control added
// here but not there would overwrite the stored value with whatever it happens to show.
void TZvSettingsAdsPage::AdOptionChange() {
  if (Quiet()) return;
  TZvSite* site = Site();
  if (!site) return;
  WriteAd(*site, QStringLiteral("ads.zarvo.adstype"), ListValue(cbxATWType, AdTypeValues()));
  WriteAd(*site, QStringLiteral("ads.zarvo.adspos"), ListValue(cbxATWPos, AdPosValues()));
  site->XMLData()->WriteBool(kSiteGeneralPrefix + QStringLiteral("ads.zarvo.preview"), chkATWPreviewAds->isChecked());
  WriteAd(*site, QStringLiteral("ads.adsense.pubid"), edtAdsID->text());
  WriteAd(*site, QStringLiteral("ads.adsense.adstype"), ListValue(cbxAdsType, AdTypeValues()));
  WriteAd(*site, QStringLiteral("ads.adsense.adspos"), ListValue(cbxAdsPos, AdPosValues()));
  WriteAd(*site, QStringLiteral("ads.other.adspos"), ListValue(cbxAOTPos, AdPosValues()));
  site->SetModified(true);
}

// Runs both when the user picks a format and from Fill. It always brings up the script of the row,
// but records the row as the last one used only when the user picked it.
void TZvSettingsAdsPage::cbxAOTFormatChange() {
  const int i = cbxAOTFormat->currentIndex();
  TZvSite* site = Site();
  if (i < 0 || i >= AdFormatKeys().size() || !site) return;
  // From here on, mmoAOTScriptChange saves typed text under this key, so it must change together
  // with the text on show.
  FScriptFormat = AdFormatKeys().at(i);
  TXMLTag* scripts = site->XMLData()->FindTag(kSiteGeneralPrefix + QStringLiteral("ads.other.scripts"), false);
  {
    // Showing a format's script is no edit of it; a format without one shows the hint.
    const QScopedValueRollback<bool> busy(FBusy, true);
    // A site without any stored scripts has no tag here; the field is then emptied, so that the
    // former format's script does not stay on show.
    mmoAOTScript->setPlainText(scripts ? site->ReadLocString(scripts, FScriptFormat, QString()) : QString());
  }
  // The inner rollback has ended, so FBusy is back to what the caller had: true from Fill, which
  // stops here, and false after a user's choice, which goes on to be stored.
  if (Quiet()) return;
  site->XMLData()->WriteInteger(kSiteGeneralPrefix + QStringLiteral("ads.other.lastadformat"), i);
  site->SetModified(true);
}

void TZvSettingsAdsPage::mmoAOTScriptChange() {
  // FScriptFormat is empty until a format has been shown for a site, and until then there is no
  // key to save a script under.
  if (Quiet() || FScriptFormat.isEmpty()) return;
  TZvSite* site = Site();
  if (!site) return;
  TXMLTag* scripts = site->XMLData()->FindTag(kSiteGeneralPrefix + QStringLiteral("ads.other.scripts"), true);
  // Each format has its own entry, so editing the square's script leaves the banner's as it was.
  // Unlike the lookup in cbxAOTFormatChange, this one asks for the tag to be created if it is
  // missing.
  site->WriteLocString(scripts, FScriptFormat, mmoAOTScript->toPlainText());
  site->SetModified(true);
}

void TZvSettingsAdsPage::chkUseTopBannerClick() {
  // Comes before the Quiet() test, so the options follow the box even when it is changed by
  // loading a site.
  UpdateTopBannerControls();
  if (Quiet()) return;
  if (TZvSite* site = Site()) site->SetUseTopBanner(chkUseTopBanner->isChecked());
}

void TZvSettingsAdsPage::edtFacebookPixelIDChange() {
  if (Quiet()) return;
  TZvSite* site = Site();
  if (!site) return;
  // Only the cleaned form goes to the site; the field keeps what was typed, so the cursor does not
  // jump while typing.
  site->SetFacebookPixelId(CleanPixelId(edtFacebookPixelID->text()));
  // Emitted after the site has the new value, so a directly connected slot that reads the site
  // finds the current id.
  Q_EMIT PixelIdChanged();
}
