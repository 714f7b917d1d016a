// What the settings frame decides without a widget: its page table (side buttons, pages,
// Tags, help links), the captions cut from translated texts, and the check of a theme's fonts
// for fonts served by an online font service.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// One page of the settings frame, in side-menu order.
struct TZvSettingsPageRow {
  const char* Button;      // side button "dvl..."
  const char* Caption;     // side button caption ("&&" shows one "&")
  const char* Icon;        // icon of the program's icon set
  const char* Sheet;       // page "tab..."
  const char* PageCaption; // caption shown in the frame's title
  int Index;               // position of the page in the page control (what LastSettingsTab holds)
  int Tag;                 // activation Tag that selects the page; 0 for none
  int HelpLink;            // help link while the page is shown; -1 for the frame's default
};

// The thirteen pages in side-menu order; a separator follows the rows 3, 6 and 10.
const QList<TZvSettingsPageRow>& SettingsPageTable();
inline constexpr int kSettingsPageCount = 13;
// The side button an activation Tag selects (2 to 12); empty for any other Tag.
QString SettingsButtonForTag(int Tag);
// The page a side button shows ("dvl" becomes "tab", first occurrence), and the reverse.
QString SettingsSheetOfButton(const QString& button);
QString SettingsButtonOfSheet(const QString& sheet);
// The page index a stored LastSettingsTab gives: at most the last page, 0 below 0.
int SettingsPageFromStored(int stored);

// The side-button caption of the sitemap and RSS page for an interface language ("es": "Sitemap
// y RSS"; "it", "pt": "Sitemap e RSS"; others "Sitemap && RSS"), and the page caption made from
// it (its first "&" removed).
QString RssButtonCaption(const QString& uiLang);
QString RssPageCaption(const QString& buttonCaption);
// The frame title at creation: a page caption whose first " & " reads " y " in Spanish and " e "
// in Italian and Portuguese.
QString SettingsTitleForLanguage(const QString& pageCaption, const QString& uiLang);
// The heading of the phone navigation options, cut from the translated "Errors && Rules": the
// text after the first "&" with the next "&" removed; without "&", the text after the first
// blank taken twice. Trimmed.
QString MobileNavHeading(const QString& errorsAndRules);
// The label of the browsers' status-bar colour: statusBarOnSafari with "Safari" replaced by
// browsers, whose " and " reads " " + translatedAnd + " ".
QString BrowserNavbarColorCaption(const QString& statusBarOnSafari, const QString& browsers,
                                  const QString& translatedAnd);

// Whether a theme uses a font that an online font service delivers: every "font-family="
// value of its style store cssIniFile, up to the end of the line, that is not empty, "inherit"
// or a local font package (".zip") is stripped of its quotes and cut at the first ","; such a
// family is online unless a font package of fontsFolder carries its name (letter case, blanks,
// "-" and "_" ignored) or it is a font that browsers have without a service (generic
// families and the common system fonts). False when the file holds no such value.
bool UsesOnlineWebFont(const QString& cssIniFile, const QString& fontsFolder);
