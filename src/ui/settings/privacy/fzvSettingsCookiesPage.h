// src/ui/settings/privacy: this cookie-consent page (tabCookiesPrivacy: consent switch, privacy
// topic, banner kind, the own banner's look and side button, the cookie families with the
// title-and-text dialog (fzvDialogTitleAndText.h), the consent window, the consent cookie's lifetime, the libraries'
// origin), the advertising page (tabAdvertising: ad providers, top banner, Facebook Pixel) and the widget-free rules
// (uzvSettingsPrivacyLogic.h).
//
// The cookie-consent page of the settings frame ("Users personal data consent"): whether the
// pages ask visitors for their consent, with the legal service's banner or the program's own,
// the own banner's look and side button, the cookie families of its consent window with their
// texts, the window's texts, colours and buttons, the consent cookie's lifetime and where the
// pages take their script and font libraries from.
#pragma once

#include <array>
#include <functional>

#include "fzvSettingsPage.h"
#include "uzvSettingsPrivacyLogic.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TDVColorBox;
class TDVHtmlLabel;
class TDVLabel;
class TZvDialogBrowseIcon;
class TZvDialogSearchSelectTopic;
class TZvDialogTitleAndText;
class TZvTopic;

// The small control makers of the privacy and advertising pages.
namespace ZvCookiesPage {
QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption);
QRadioButton* Radio(QWidget* parent, const char* name, const char* caption);
QWidget* Panel(QWidget* parent, const char* name);
QLineEdit* Edit(QWidget* parent, const char* name);
QPlainTextEdit* Memo(QWidget* parent, const char* name);
QComboBox* Combo(QWidget* parent, const char* name, const QList<const char*>& items);
TDVColorBox* ColorBox(QWidget* parent, const char* name, bool automatic, bool alpha);
TDVLabel* LinkLabel(QWidget* parent, const char* name, const char* caption);
TDVHtmlLabel* HtmlLabel(QWidget* parent, const char* name, const QString& markup);
// A label whose mnemonic focuses buddy.
QLabel* Buddy(QWidget* parent, const char* caption, QWidget* buddy);
// The control and everything inside it.
void SetTreeEnabled(QWidget* control, bool enabled);
} // namespace ZvCookiesPage

class TZvSettingsCookiesPage : public TZvSettingsPage {
  Q_OBJECT
public:
  TZvSettingsCookiesPage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host);

  // Every control from the site, then the enabling. onlineFonts: the theme uses fonts of an
  // online font service (the warning of the libraries sub-page).
  void Fill(const TZvSite& site, bool onlineFonts);
  // Shows, hides, enables and disables the controls after the choices they depend on.
  void RefreshCookieConsentControls();

  // --- top area and banner kind ---
  QCheckBox* chkUseCookieConsent;
  QCheckBox* chkEnableCustomCookies;
  TDVLabel* dvlClausia;
  QComboBox* cbxCookiePrivacyTopic;
  QToolButton* btnSearchCookieTopic;
  TDVLabel* DVLabel37;
  QWidget* pnlBannerType;
  QRadioButton* rbtCookieBannerClausia;
  QRadioButton* rbtCookieBannerZarvo;
  QPushButton* btnClausiaDocs;
  QWidget* pnlClausiaOptions;
  QRadioButton* rbtCookieBanner2;
  QRadioButton* rbtCookieOverlay2;
  QComboBox* cbxClausiaTheme;
  TDVColorBox* clrClausiaCookieMainColor;
  QCheckBox* chkUseClausiaCookieSideBar;
  QComboBox* cbxClausiaCookieSideBarPosX;
  QTabWidget* PageControl1;

  // --- "Authorization" ---
  QWidget* tabAuth;
  QRadioButton* rbtCookieBanner;
  QRadioButton* rbtCookieOverlay;
  QWidget* pnlCustomCookieBtn;
  QLineEdit* edtCustomCookieBtnLbl;
  QCheckBox* chkUseCookieSideBar;
  QGroupBox* gbxCookieSideBar;
  QComboBox* cbxCookieSideBarPosX;
  QComboBox* cbxCookieSideBarPosY;
  QLineEdit* edtCookieSideBarPadding;
  QLineEdit* edtCookieSideBarWidth;
  TDVColorBox* clrCookieSidebarTxtColor;
  TDVColorBox* clrCookieSidebarBkgColor;
  QWidget* pnlCookieBanner;
  QCheckBox* chkCookieBannerTopPosition;
  QCheckBox* chkCookieBannerMoreLink;
  TDVColorBox* clrCookieBannerLinkColor;
  QLineEdit* edtCookieConsentBtnLbl;
  QComboBox* cbxCookieBannerFontSize;
  QPushButton* btnCookieBannerIcon;
  QComboBox* cbxCookieBtnStyle;
  TDVColorBox* clrCookieBannerBkgColor;
  TDVColorBox* clrCookieBannerTxtColor;
  QCheckBox* chkDisplaySkipCookies;
  QComboBox* cbxDisplaySkipCookies;

  // --- "Cookies": one row per family, in CookieFamilies() order ---
  QWidget* tabCookies;
  std::array<QCheckBox*, kCookieFamilyCount> chkFamily{};
  std::array<QComboBox*, kCookieFamilyCount> cbxFamilyDef{};
  std::array<QPushButton*, kCookieFamilyCount> btnFamily{};

  // --- "Cookies window" ---
  QWidget* tabCookieWindow;
  QLineEdit* edtCookieBoxTitle;
  TDVColorBox* clrCookieBoxTitleColor;
  TDVColorBox* clrCookieBoxTitleBkgColor;
  QPlainTextEdit* mmoCookieBoxIntro;
  QLineEdit* edtCookieBoxMaxHeight;
  QLineEdit* edtCookieBoxMaxWidth;
  TDVColorBox* clrCookieBoxSwitchOffColor;
  TDVColorBox* clrCookieBoxSwitchOnColor;
  QLineEdit* edtCookieBoxAccept;
  QComboBox* cbxAcceptStyle;
  QLineEdit* edtCookieBoxUnselectAll;
  QComboBox* cbxUnselectAllStyle;
  QLineEdit* edtCookieBoxSelectAll;
  QComboBox* cbxSelectAllStyle;
  QPlainTextEdit* mmoCookieBoxEndText;

  // --- "Necessary cookies" and "Fonts & Librairies" ---
  QWidget* tabNecessaryCookies;
  QLineEdit* edtCookieExpires;
  QWidget* tabCookieFont;
  QRadioButton* rbLocalFontAndLibraries;
  QRadioButton* rbExternalFontAndLibraries;
  QWidget* pnlGGFont;

  // Modal windows, replaced by tests: each shows its dialog and gives true after OK.
  std::function<bool(TZvDialogSearchSelectTopic&)> FRunTopicPicker;
  std::function<bool(TZvDialogBrowseIcon&)> FRunIconPicker;
  std::function<bool(TZvDialogTitleAndText&)> FRunTitleAndText;
  // Writes the shop scripts again (the privacy link they show); a failure reported.
  std::function<void(TZvSite& site)> FRegenerateCartFiles;

  void chkUseCookieConsentClick();
  void chkEnableCustomCookiesClick();
  void cbxCookiePrivacyTopicChange();
  void btnSearchCookieTopicClick();
  void rbtCookieBannerKindClick();
  void rbtCookieBannerClick(QRadioButton* Sender);
  void btnCookieBannerIconClick();
  void chkDisplaySkipCookiesClick();
  void btnFamilyTextClick(int family);
  void edtCookieExpiresChange();

private:
  void BuildBannerPages();
  void BuildServicePages();
  void ConnectServiceControls();
  // Stores the whole text of edit on every change the user makes.
  void OnText(QLineEdit* edit, void (TZvSite::*set)(const QString&));
  void FillServices(const TZvSite& site);
  void FillTopics(const TZvSite& site);
  void StoreTopic(TZvTopic* topic);
  bool Quiet() const { return FUpdating || FBusy; }
  bool FBusy = false;
  QList<TZvTopic*> FTopics; // per list item; null for the terms item
};
