// The cookie-consent page of the settings frame: which controls the consent choices leave
// usable, the order of the writes when customised cookies are switched off, the privacy
// topic, the banner colours, the cookie families with their texts, the consent window's
// button styles, the consent cookie's lifetime and the libraries' origin.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <vector>

#include "fzvDialogBrowseIcon.h"
#include "fzvDialogSearchSelectTopic.h"
#include "fzvDialogTitleAndText.h"
#include "fzvSettingsCookiesPage.h"
#include "sDVColorBox.h"
#include "sDVIniFile.h"
#include "uzvSettingsPrivacyLogic.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvMediaLib.h"
#include "../zvSettingsFrameFixture.h"
#include "zvTopicPickerChoice.h"

namespace test_CookiesPage {

using zvtest::SettingsFrameTest;

namespace {

// Tests the consent rules at two levels: CookieConsentControls as a plain function from choices to
// usable controls, and the page in a settings frame, where clicks must reach the site. The fixture
// puts the site on its own banner and clears the modified flag; Page then makes and activates a
// frame for what the site holds at that time. Function members of the page replace the topic, text
// and icon dialogs, so these run without a window to answer. This helper reads a value below the
// getters and gives "-" where nothing is stored.
QString StoredOf(const TZvSite& site, const char* key) {
  return site.SettingsArea(QStringLiteral("site.general"))->ReadString(QString::fromLatin1(key), QStringLiteral("-"));
}

class CookiesPageTest : public SettingsFrameTest {
protected:
  // A site the program creates chooses its own banner (an older site without the choice
  // reads the legal service's).
  void SetUp() override {
    // The base class comes first, since the lines below already use the site.
    SettingsFrameTest::SetUp();
    FSite->SetUseClausiaCookieConsent(false);
    // The setter above counts as a change; clearing the flag gives each test an unmodified site.
    FSite->SetModified(false);
  }
  // Makes a frame on each call. Tests call it again to see what a page built from the stored
  // values shows, and go on with the new reference.
  TZvSettingsCookiesPage& Page() {
    FSite->SetModified(false);
    TZvMainFrameSettings& f = MakeFrame();
    f.OnActivate(true, 0);
    return *f.tabCookiesPrivacy;
  }
  QString Stored(const char* key) const { return StoredOf(*FSite, key); }
  // Asks the tab widget about the tab. The page widget cannot tell, because pages that are not
  // current are hidden too.
  static bool Visible(const QTabWidget* tabs, QWidget* page) { return tabs->isTabVisible(tabs->indexOf(page)); }
};

// Both classes are empty; they give the banner tests and the service tests suite names that can be
// run separately.
class CookieBannerPage : public CookiesPageTest {};
class CookieServicesPage : public CookiesPageTest {};

// The enabling rules over consent, customised cookies, banner kind, ComplyToGDPR and the
// legal service's script in the head code.
TEST(CookieBannerPageRules, EnablingMatrix) {
  // The first line of fields goes in, the second is expected out, filled by position, so a new
  // field has to be added to every row at the same place. The last two rows differ only in
  // bannerChecked: with the overlay chosen, just the banner's look is switched off. In the row
  // with the service's banner, only the banner choice, the necessary cookies and the font page
  // stay usable.
  struct Case {
    const char* name;
    bool gdpr, inHead, consent, custom, clausia, bannerChecked;
    bool consentBox, bannerType, ownTabs, auth, overlay, cookies, necessary, font, customButtons, bannerLook;
  } cases[] = {
      {"gdpr off, own banner", false, false, true, true, false, true,
       false, true, true, false, false, false, false, false, false, false},
      {"gdpr off, service banner", false, false, true, false, true, true,
       false, true, false, false, false, false, true, true, false, false},
      {"service script in head", true, true, true, true, false, true,
       false, false, true, false, false, false, false, false, false, false},
      {"consent unticked", true, false, false, true, false, true,
       true, false, true, false, false, false, false, false, false, false},
      {"consent without customised cookies", true, false, true, false, false, true,
       true, true, true, true, false, false, false, false, false, true},
      {"customised cookies, banner", true, false, true, true, false, true,
       true, true, true, true, true, true, true, true, true, true},
      {"customised cookies, forced overlay", true, false, true, true, false, false,
       true, true, true, true, true, true, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TZvConsentChoices in;
    in.ComplyToGDPR = c.gdpr;
    in.ClausiaInHead = c.inHead;
    in.Consent = c.consent;
    in.CustomCookies = c.custom;
    in.ClausiaBanner = c.clausia;
    in.BannerChecked = c.bannerChecked;
    // All families are on, so a row found disabled is disabled by its page and not by its own
    // switch.
    in.Families.fill(true);
    const TZvConsentControls r = CookieConsentControls(in);
    EXPECT_EQ(r.ConsentBox, c.consentBox);
    EXPECT_EQ(r.BannerTypePanel, c.bannerType);
    EXPECT_EQ(r.OwnBannerTabs, c.ownTabs);
    // Has no column of its own: the service's options follow the banner kind and nothing else,
    // even with consent off.
    EXPECT_EQ(r.ClausiaOptions, c.clausia);
    EXPECT_EQ(r.AuthPage, c.auth);
    EXPECT_EQ(r.OverlayRadio, c.overlay);
    EXPECT_EQ(r.CookiesPage, c.cookies);
    EXPECT_EQ(r.CookieWindowPage, c.cookies);
    EXPECT_EQ(r.NecessaryPage, c.necessary);
    EXPECT_EQ(r.FontPage, c.font);
    EXPECT_EQ(r.CustomButtonPanel, c.customButtons);
    EXPECT_EQ(r.BannerLookPanel, c.bannerLook);
    // The family rows are usable only on a usable cookies page.
    for (int i = 1; i < kCookieFamilyCount; ++i) EXPECT_EQ(r.FamilyRows[i], c.cookies) << i;
  }
  // Inside the banner's look: a fixed header greys the top position; the link colour, the
  // side button and the skip list follow their boxes.
  TZvConsentChoices in;
  in.Families.fill(true);
  // Opens the whole chain first, so the checks below depend on the single options and not on a
  // closed page.
  in.ComplyToGDPR = in.Consent = in.CustomCookies = true;
  in.FixedHeader = true;
  in.SideBar = true;
  TZvConsentControls r = CookieConsentControls(in);
  // A fixed header takes the top of the window. The same choices without it, further down, make
  // the top position usable again.
  EXPECT_FALSE(r.TopPosition);
  EXPECT_FALSE(r.LinkColor);
  EXPECT_TRUE(r.SideBarGroup);
  EXPECT_FALSE(r.SkipList);
  in.FixedHeader = false;
  in.MoreLink = in.SkipLink = true;
  // Switches off one family only. Its row goes, and the next one shows that the others are not
  // touched.
  in.Families[3] = false;
  r = CookieConsentControls(in);
  EXPECT_TRUE(r.TopPosition);
  EXPECT_TRUE(r.LinkColor);
  EXPECT_TRUE(r.SkipList);
  EXPECT_FALSE(r.FamilyRows[3]);
  EXPECT_TRUE(r.FamilyRows[4]);
}

TEST_F(CookieBannerPage, GdprOffDisablesConsentAndSubPages) {
  FSite->SetComplyToGDPR(false);
  FSite->SetShowCookieConsent(true);
  // Consent and customised cookies are both on in the site, so what is disabled below can only
  // come from GDPR being off.
  FSite->SetUseCustomCookieConsent(true);
  TZvSettingsCookiesPage& p = Page();
  p.show();
  // The program's own banner, and the choice is offered.
  EXPECT_TRUE(p.rbtCookieBannerZarvo->isChecked());
  // isHidden reports only whether the control itself was hidden, so the answer does not depend on
  // the window around it being on screen.
  EXPECT_FALSE(p.rbtCookieBannerZarvo->isHidden());
  EXPECT_FALSE(p.rbtCookieBannerClausia->isHidden());
  EXPECT_FALSE(p.chkUseCookieConsent->isEnabled());
  for (QWidget* tab : {p.tabAuth, p.tabCookies, p.tabCookieWindow, p.tabNecessaryCookies, p.tabCookieFont})
    EXPECT_FALSE(tab->isEnabled()) << tab->objectName().toStdString();
  // The service's banner keeps its two sub-pages usable and hides the others.
  p.rbtCookieBannerClausia->click();
  EXPECT_TRUE(FSite->GetUseClausiaCookieConsent());
  // The same result as the "gdpr off, service banner" row of the matrix, now on the page's
  // widgets.
  EXPECT_TRUE(p.tabNecessaryCookies->isEnabled());
  EXPECT_TRUE(p.tabCookieFont->isEnabled());
  EXPECT_FALSE(Visible(p.PageControl1, p.tabAuth));
  EXPECT_FALSE(Visible(p.PageControl1, p.tabCookies));
  EXPECT_FALSE(Visible(p.PageControl1, p.tabCookieWindow));
  EXPECT_TRUE(p.chkEnableCustomCookies->isHidden());
  EXPECT_FALSE(p.pnlClausiaOptions->isHidden());
}

TEST_F(CookieBannerPage, CustomCookiesOffWhileForcedStoresForcingFirst) {
  FSite->SetShowCookieConsent(true);
  FSite->SetUseCustomCookieConsent(true);
  FSite->SetForceCookieConsent(true);
  TZvSettingsCookiesPage& p = Page();
  // Both assertions check the starting point: the click below means something only if the overlay
  // is chosen and the box can be clicked.
  ASSERT_TRUE(p.rbtCookieOverlay->isChecked());
  ASSERT_TRUE(p.chkEnableCustomCookies->isEnabled());
  // Every write marks the site modified: the host keeps the two values at each one.
  struct Recorder : FrameHost {
    void ResetSkipActivates() override {
      // The base method still runs, so the frame behaves as usual while the values are recorded.
      FrameHost::ResetSkipActivates();
      Seen.emplace_back(StoredOf(*Site, "cookieconsent.forced"), StoredOf(*Site, "cookieconsent.custom"));
    }
    const TZvSite* Site = nullptr;
    std::vector<std::pair<QString, QString>> Seen;
  } recorder;
  recorder.Frame = FFrame.get();
  recorder.Site = FSite.get();
  // Installed after the page is filled, so the list holds the writes of the click and nothing
  // earlier.
  SetSiteHost(&recorder);
  p.chkEnableCustomCookies->click();
  // The recorder is local, so the site gets its usual host back before the checks, one of which
  // can leave the test early.
  SetSiteHost(&FHost);
  EXPECT_TRUE(p.rbtCookieBanner->isChecked());
  // Two writes and no more. A third would mean that changing the banner choice stored something
  // again.
  ASSERT_EQ(recorder.Seen.size(), 2u);
  // Forcing goes from "1" to "0" while customised cookies are still "1"; the second write then
  // clears those. The other way round, the site would for a moment force consent without
  // customised cookies, a state the page does not offer.
  EXPECT_EQ(recorder.Seen[0], std::make_pair(QStringLiteral("0"), QStringLiteral("1")));
  EXPECT_EQ(recorder.Seen[1], std::make_pair(QStringLiteral("0"), QStringLiteral("0")));
  EXPECT_FALSE(p.rbtCookieOverlay->isEnabled());
}

TEST_F(CookieBannerPage, PrivacyTopicAndTermsItem) {
  TZvTopic* first = FSite->AddTopic("page", "Privacy", "Privacy", false, false);
  FSite->AddTopic("external", "Elsewhere", "Elsewhere", false, false);
  ASSERT_NE(first, nullptr);
  TZvSettingsCookiesPage& p = Page();
  // Never chosen: the terms item, last in the list.
  const int terms = p.cbxCookiePrivacyTopic->count() - 1;
  EXPECT_EQ(p.cbxCookiePrivacyTopic->currentIndex(), terms);
  EXPECT_EQ(p.cbxCookiePrivacyTopic->itemText(terms), FSite->GetSiteTermsLabel());
  // External links are no pages: only the page and the terms.
  EXPECT_EQ(p.cbxCookiePrivacyTopic->count(), 2);
  // Showing the terms as the default choice is not the same as storing it; the site stays as it
  // was.
  EXPECT_FALSE(FSite->GetModified());
  int regenerated = 0;
  p.FRegenerateCartFiles = [&regenerated](TZvSite&) { ++regenerated; };
  p.cbxCookiePrivacyTopic->setCurrentIndex(0);
  EXPECT_EQ(FSite->GetCookieConsentMoreTopic(), first);
  // The cart's files are made again only for a site that uses the cart, so the expected count is
  // taken from the site.
  EXPECT_EQ(regenerated, FSite->IsCartUsed() ? 1 : 0);
  p.cbxCookiePrivacyTopic->setCurrentIndex(terms);
  // The terms are no topic, so choosing them is stored as no topic at all.
  EXPECT_EQ(FSite->GetCookieConsentMoreTopic(), nullptr);
  // The topic picker selects and stores its topic like the list does.
  p.FRunTopicPicker = [first](TZvDialogSearchSelectTopic& d) {
    // Makes the choice in the dialog as a user would; the true returned after it stands for OK.
    zvtest::ChooseInTopicPicker(d, first);
    return true;
  };
  p.btnSearchCookieTopic->click();
  EXPECT_EQ(p.cbxCookiePrivacyTopic->currentIndex(), 0);
  EXPECT_EQ(FSite->GetCookieConsentMoreTopic(), first);
}

TEST_F(CookieBannerPage, BannerColoursAndSkipLink) {
  FSite->SetShowCookieConsent(true);
  TZvSettingsCookiesPage& p = Page();
  // The background keeps its alpha as an hsla() text; without a colour, the dark default.
  p.clrCookieBannerBkgColor->SetSelectedA(0x80FF0000u);
  EXPECT_TRUE(FSite->GetCookieBannerBkgColor().startsWith("hsla(")) << FSite->GetCookieBannerBkgColor().toStdString();
  p.clrCookieBannerBkgColor->SetSelected(kNoColor);
  // No colour still gives a usable background: black with its own transparency. The text colour
  // below falls back to plain white.
  EXPECT_EQ(FSite->GetCookieBannerBkgColor(), "hsla(0,0%,0%,0.8)");
  p.clrCookieBannerTxtColor->SetSelected(kNoColor);
  EXPECT_EQ(FSite->GetCookieBannerTxtColor(), "#ffffff");
  // The skip link: ticking stores the first place, the list then stores index + 1.
  ASSERT_TRUE(p.chkDisplaySkipCookies->isEnabled());
  p.chkDisplaySkipCookies->click();
  // The stored number is the list index plus one, which leaves 0 free for no link: ticking gives
  // 1, index 2 gives 3, unticking gives 0.
  EXPECT_EQ(FSite->GetDisplaySkipCookies(), 1);
  EXPECT_EQ(p.cbxDisplaySkipCookies->currentIndex(), 0);
  EXPECT_TRUE(p.cbxDisplaySkipCookies->isEnabled());
  p.cbxDisplaySkipCookies->setCurrentIndex(2);
  EXPECT_EQ(FSite->GetDisplaySkipCookies(), 3);
  p.chkDisplaySkipCookies->click();
  EXPECT_EQ(FSite->GetDisplaySkipCookies(), 0);
  // With the link off, the list shows no entry, so the place chosen before is not taken for one in
  // use.
  EXPECT_EQ(p.cbxDisplaySkipCookies->currentIndex(), -1);
  EXPECT_FALSE(p.cbxDisplaySkipCookies->isEnabled());
}

TEST_F(CookieServicesPage, NewSiteFamiliesAndCustomCookiesOff) {
  FSite->SetShowCookieConsent(true);
  TZvSettingsCookiesPage& p = Page();
  // One entry per family, in the order of CookieFamilies. If the number of families grows, the
  // missing entries read as false, so a new family that starts switched on needs its own entry
  // here.
  const bool expected[kCookieFamilyCount] = {true, true, false, true, true, false, false, false, false, false};
  for (int i = 0; i < kCookieFamilyCount; ++i) {
    SCOPED_TRACE(CookieFamilies()[i].Stem);
    EXPECT_EQ(p.chkFamily[i]->isChecked(), expected[i]);
    // Customised cookies are off: no row is usable, whatever its switch.
    EXPECT_FALSE(p.cbxFamilyDef[i]->isEnabled());
    EXPECT_FALSE(p.btnFamily[i]->isEnabled());
  }
  EXPECT_TRUE(p.rbLocalFontAndLibraries->isChecked());
  // From here each row follows its own switch. Of the rows after the first, those at 1, 3 and 4
  // become usable and the others wait.
  p.chkEnableCustomCookies->click();
  EXPECT_TRUE(FSite->GetUseCustomCookieConsent());
  for (int i = 1; i < kCookieFamilyCount; ++i) EXPECT_EQ(p.btnFamily[i]->isEnabled(), expected[i]) << i;
  // The first family is switched on and its page is usable, yet its default cannot be changed.
  EXPECT_FALSE(p.cbxFamilyDef[0]->isEnabled());
  // A switch and a default list write their family.
  p.chkFamily[7]->click();
  EXPECT_TRUE(FSite->GetUseCustomCookieVimeo());
  EXPECT_TRUE(p.cbxFamilyDef[7]->isEnabled());
  p.cbxFamilyDef[7]->setCurrentIndex(0);
  // The first entry of the default list means disabled until the visitor agrees to it, so index 0
  // gives true.
  EXPECT_TRUE(FSite->GetDisableVimeo());
  p.rbExternalFontAndLibraries->click();
  EXPECT_TRUE(FSite->GetUseExternalFontLibrairies());
}

TEST_F(CookieServicesPage, FamilyTextKeepsItsLines) {
  FSite->SetShowCookieConsent(true);
  FSite->SetUseCustomCookieConsent(true);
  TZvSettingsCookiesPage& p = Page();
  QString shown;
  QString caption;
  // Reads what the page put into the dialog, then types new text. The dialog is used only within
  // the call, so its texts are copied out.
  p.FRunTitleAndText = [&](TZvDialogTitleAndText& d) {
    shown = d.mmoText->toPlainText();
    caption = d.windowTitle();
    d.edtTitle->setText(QStringLiteral("Social buttons"));
    d.mmoText->setPlainText(QStringLiteral("first line\nsecond line"));
    return true;
  };
  p.btnFamily[3]->click();
  EXPECT_EQ(caption, "Facebook");
  EXPECT_EQ(FSite->GetCookieFacebookTitle(), "Social buttons");
  // The site file keeps the line break as its mark.
  EXPECT_EQ(FSite->GetCookieFacebookText(), "first line\r\nsecond line");
  // One text has three forms: a line feed in the editor, carriage return and line feed from the
  // getter, and this mark in the file.
  EXPECT_TRUE(SiteXml().contains("first line{CRLF}second line"));
  // Opened a second time to see the stored text come back with the editor's own line break.
  p.btnFamily[3]->click();
  EXPECT_EQ(shown, "first line\nsecond line");
  // Cancel stores nothing.
  p.FRunTitleAndText = [](TZvDialogTitleAndText& d) {
    // The title is changed in the dialog before false is returned, so the page has to drop an edit
    // that was really made.
    d.edtTitle->setText(QStringLiteral("changed"));
    return false;
  };
  p.btnFamily[3]->click();
  EXPECT_EQ(FSite->GetCookieFacebookTitle(), "Social buttons");
}

TEST_F(CookieServicesPage, DefaultValueByCaption) {
  QDir().mkpath(LocaleDir());
  // QFile::copy does not overwrite, so a file left at the target would make the copy fail.
  QFile::remove(LocaleDir() + "gdpr-en.txt");
  ASSERT_TRUE(QFile::copy(zvtest::DataDir() + "/locale/gdpr-en.txt", LocaleDir() + "gdpr-en.txt"));
  Page();
  // The expected text is read from the same file the default comes from, so the test does not
  // depend on its wording. It must not be empty, or two empty texts would agree.
  const QString text = FSite->GetGDPRTextIni(QString())->ReadString("CookieBox", "TWITTER-TEXT", QString());
  ASSERT_FALSE(text.isEmpty());
  TZvDialogTitleAndText d(nullptr);
  // The caption is the key of the lookup: this one leads to the TWITTER-TEXT entry and is also
  // used as the title.
  d.setWindowTitle(QStringLiteral("X / Twitter"));
  d.btnDefaultValueClick();
  EXPECT_EQ(d.edtTitle->text(), "X / Twitter");
  EXPECT_EQ(d.mmoText->toPlainText(), text);
  // An unknown caption changes nothing.
  d.setWindowTitle(QStringLiteral("Something else"));
  d.edtTitle->setText(QStringLiteral("kept"));
  d.btnDefaultValueClick();
  EXPECT_EQ(d.edtTitle->text(), "kept");
}

TEST_F(CookieServicesPage, LifetimeStoredOnlyFromOneTo365) {
  FSite->SetShowCookieConsent(true);
  FSite->SetUseCustomCookieConsent(true);
  FSite->SetCookieExpires(QStringLiteral("30"));
  TZvSettingsCookiesPage& p = Page();
  EXPECT_EQ(p.edtCookieExpires->text(), "30");
  // The order matters, as a refused value leaves the last good one. 0 and 366 lie just outside the
  // range and keep 30, as does the empty text; 365 and 1 are its two ends.
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {{"0", "30"}, {"366", "30"}, {"", "30"}, {"365", "365"}, {"1", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    p.edtCookieExpires->setText(QString::fromLatin1(c.typed));
    // Qt sends textEdited only for a user's typing, not for setText, so it is sent by hand.
    Q_EMIT p.edtCookieExpires->textEdited(p.edtCookieExpires->text());
    EXPECT_EQ(FSite->GetCookieExpires(), c.stored);
    // A refused text stays in the edit. Putting the stored value back at once would disturb a user
    // who has not finished typing.
    EXPECT_EQ(p.edtCookieExpires->text(), c.typed);
  }
}

TEST_F(CookieServicesPage, ButtonStyles) {
  FSite->SetShowCookieConsent(true);
  FSite->SetUseCustomCookieConsent(true);
  TZvSettingsCookiesPage& p = Page();
  // Pairs a list position with the style text it stores; position 0 is the standard button and
  // stores an empty text.
  struct Case {
    int index;
    const char* style;
  } cases[] = {{2, "btn-info"}, {7, "disabled"}, {0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    p.cbxAcceptStyle->setCurrentIndex(c.index);
    EXPECT_EQ(FSite->GetCookieBoxAcceptStyle(), c.style);
    // Storing must not move the list: a style that could not be found again would show up here as
    // another index.
    EXPECT_EQ(p.cbxAcceptStyle->currentIndex(), c.index);
  }
  // The standard button is shown again on the next fill.
  TZvSettingsCookiesPage& again = Page();
  // The empty style stored last is read back as the first entry and not as no choice.
  EXPECT_EQ(again.cbxAcceptStyle->currentIndex(), 0);
  EXPECT_EQ(ButtonStyleIndex(QStringLiteral("btn-success")), 3);
  // The consent window's colours store the automatic entry as it stands.
  again.clrCookieBoxSwitchOnColor->SetSelected(kAutomaticColor);
  // Unlike the banner's colours, which turn a missing colour into a default, this one is written
  // as the entry's own value.
  EXPECT_EQ(FSite->GetCookieBoxSwitchOnColor(), "#000001");
}

} // namespace

namespace {

TEST_F(CookieBannerPage, BannerIconThroughThePicker) {
  FSite->SetShowCookieConsent(true);
  FSite->SetCookieBannerIcon(QStringLiteral("★"));
  TZvSettingsCookiesPage& p = Page();
  ASSERT_TRUE(p.btnCookieBannerIcon->isEnabled());
  // The three forms the picker understands: a symbol as it is, a library id with its prefix added,
  // and a font class unchanged.
  EXPECT_EQ(CookieIconDescription(QStringLiteral("★")), "<ZVTI-SYMBOL>★</ZVTI-SYMBOL>");
  EXPECT_EQ(CookieIconDescription(QStringLiteral("abc123")), "<ZVTI-ICOFILE>MEDIA_UID_abc123</ZVTI-ICOFILE>");
  EXPECT_EQ(CookieIconDescription(QStringLiteral("fa fa-star")), "<ZVTI-ICOFONT>fa fa-star</ZVTI-ICOFONT>");
  // A symbol is stored with the number of its size behind it: "2em" gives 2 and an empty size
  // gives 0. Without a symbol the icon text is stored as it stands, and with neither the icon is
  // cleared. The cancelled row expects the value of the row before it, so the order counts.
  struct Case {
    const char* symbol;
    const char* size;
    const char* icon;
    bool ok;
    const char* stored;
  } cases[] = {
      {"♥", "2em", "", true, "♥2"},
      {"♥", "", "", true, "♥0"},
      {"", "", "fa fa-cookie", true, "fa fa-cookie"},
      {"", "", "MEDIA_UID_42", true, "MEDIA_UID_42"},
      {"", "", "icon-star", false, "MEDIA_UID_42"}, // cancelled: nothing changes
      {"", "", "", true, ""},
  };
  QStringList opened;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    p.FRunIconPicker = [&](TZvDialogBrowseIcon& d) {
      // Recorded before the next line overwrites it, since this is the symbol the page handed to
      // the picker.
      opened << d.FSelSymbol;
      d.FSelSymbol = QString::fromUtf8(c.symbol);
      d.FSymbolSize = QString::fromUtf8(c.size);
      d.FSelIcon = QString::fromUtf8(c.icon);
      return c.ok;
    };
    p.btnCookieBannerIcon->click();
    EXPECT_EQ(FSite->GetCookieBannerIcon(), QString::fromUtf8(c.stored));
  }
  // The stored symbol opens the picker with it chosen.
  ASSERT_FALSE(opened.isEmpty());
  // The first entry dates from before any change, so it shows how the site's own symbol reached
  // the picker.
  EXPECT_EQ(opened.first(), "★");
}

TEST_F(CookieBannerPage, PictureChosenForTheIconJoinsTheMediaLibrary) {
  // A site with its media library.
  RegisterMediaLib();
  // The fixture's site is about to be replaced, so it is no longer the current one when it is
  // destroyed.
  AppServices().SetCurrentSite(nullptr);
  // Made after the library was registered, because the site from SetUp does not have it.
  FSite = NewSite(QStringLiteral("withlibrary"));
  AppServices().SetCurrentSite(FSite.get());
  ASSERT_TRUE(FSite->MediaLib());
  // SetUp made this choice on the site that has just been replaced, so the new one needs it again.
  FSite->SetUseClausiaCookieConsent(false);
  FSite->SetShowCookieConsent(true);
  QImage picture(40, 40, QImage::Format_RGB32);
  // One flat colour, so a single pixel in the middle is enough to recognise the picture later,
  // whatever its size.
  picture.fill(QColor(QStringLiteral("#3366cc")));
  const QString file = PathOf(QStringLiteral("pictures/cookie.png"));
  QDir().mkpath(QFileInfo(file).absolutePath());
  ASSERT_TRUE(picture.save(file));
  TZvSettingsCookiesPage& p = Page();
  ASSERT_TRUE(p.btnCookieBannerIcon->isEnabled());
  p.FRunIconPicker = [&](TZvDialogBrowseIcon& d) {
    d.FSelSymbol.clear();
    // A path on disk, not a library id: the page has to add the file to the library and store the
    // id it gets.
    d.FSelIcon = file;
    return true;
  };
  p.btnCookieBannerIcon->click();
  const QString uid = FSite->GetCookieBannerIcon();
  ASSERT_FALSE(uid.isEmpty());
  EXPECT_NE(uid, file);
  // The library holds the picture; the stored value names it.
  const QString held = FSite->MediaLib()->GetMediaFullPath(uid, 1600, false, false);
  ASSERT_FALSE(held.isEmpty()) << uid.toStdString();
  // The library's file lies outside the folder the picture came from, so it is a copy and not a
  // link to the original.
  EXPECT_FALSE(held.startsWith(QFileInfo(file).absolutePath())) << held.toStdString();
  const QImage kept(held);
  ASSERT_FALSE(kept.isNull());
  EXPECT_EQ(kept.pixelColor(20, 20).name(), "#3366cc");
  EXPECT_EQ(CookieIconDescription(uid), "<ZVTI-ICOFILE>MEDIA_UID_" + uid + "</ZVTI-ICOFILE>");
  // The picture file may go: the site keeps its own copy.
  ASSERT_TRUE(QFile::remove(file));
  EXPECT_TRUE(QFileInfo::exists(held));
  // Undone in order: the site stops being current, the frame that shows it goes, then the site
  // itself. The factory is cleared last, so later tests get sites without a library again.
  AppServices().SetCurrentSite(nullptr);
  FFrame.reset();
  FSite.reset();
  SetSiteMediaLibFactory({});
}

TEST_F(CookieBannerPage, SideButtonAndServiceOptionsWrite) {
  FSite->SetShowCookieConsent(true);
  FSite->SetUseCustomCookieConsent(true);
  FSite->SetUseCookieSideBar(true);
  FSite->SetCookieSidebarWidth(QStringLiteral("160"));
  TZvSettingsCookiesPage& p = Page();
  ASSERT_TRUE(p.gbxCookieSideBar->isEnabled());
  p.cbxCookieSideBarPosY->setCurrentIndex(1);
  EXPECT_EQ(FSite->GetCookieSidebarPos(), "mid");
  p.cbxCookieSideBarPosX->setCurrentIndex(1);
  // The horizontal place is stored as a yes or no for the right side, while the vertical one is
  // stored as a word.
  EXPECT_TRUE(FSite->GetCookieSidebarRight());
  // An empty width keeps the stored one; a width is stored trimmed.
  p.edtCookieSideBarWidth->setText(QStringLiteral("  "));
  Q_EMIT p.edtCookieSideBarWidth->textEdited(p.edtCookieSideBarWidth->text());
  // Blanks alone count as empty once trimmed, so the width keeps its 160; " 180 " below loses its
  // blanks and is stored.
  EXPECT_EQ(FSite->GetCookieSidebarWidth(), "160");
  p.edtCookieSideBarWidth->setText(QStringLiteral(" 180 "));
  Q_EMIT p.edtCookieSideBarWidth->textEdited(p.edtCookieSideBarWidth->text());
  EXPECT_EQ(FSite->GetCookieSidebarWidth(), "180");
  p.chkUseCookieSideBar->click();
  EXPECT_FALSE(FSite->GetUseCookieSideBar());
  EXPECT_FALSE(p.gbxCookieSideBar->isEnabled());
  // The service's banner: its theme list stores the value after "=".
  p.rbtCookieBannerClausia->click();
  p.cbxClausiaTheme->setCurrentIndex(2);
  // The list entries pair a caption with a value; the one at index 2 stores only its value,
  // "dark".
  EXPECT_EQ(FSite->GetClausiaCookieTheme(), "dark");
  p.rbtCookieOverlay2->click();
  // The service's overlay button writes the same forced-consent value as the overlay of the site's
  // own banner.
  EXPECT_TRUE(FSite->GetForceCookieConsent());
  // A new frame knows only what the site holds, so the three checks below show that the choices
  // were stored and not just displayed.
  TZvSettingsCookiesPage& again = Page();
  EXPECT_EQ(again.cbxClausiaTheme->currentIndex(), 2);
  EXPECT_TRUE(again.rbtCookieOverlay2->isChecked());
  EXPECT_TRUE(again.rbtCookieBannerClausia->isChecked());
}

} // namespace

} // namespace test_CookiesPage
