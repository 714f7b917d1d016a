// A site whose theme is the style-sheet fixture of tests/fixtures/theme/stylesheet: its
// "css.ini" and "html.ini", the reset styles, a font package and the rotate-screen picture.
#pragma once

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "sDVZipUnzip.h"
#include "uzvFolders.h"
#include "../zvThemeTestSupport.h"

namespace zvtest {

inline QString StyleFixture(const QString& name) { return FixturesDir() + "/theme/stylesheet/" + name; }

class StyleSheetTest : public ThemeTest {
protected:
  // Opens a site with the fixture theme; with settings, the site's features are switched on
  // as the golden sheets expect them.
  TZvTheme& OpenFixture(bool settings = true) {
    FSite.reset(); // a site opened before closes first, with its work folder
    TZvTheme& theme = OpenSite();
    SetPass("preview");
    WriteBytes(ScriptsDir() + "css/reset.css", ReadBytes(StyleFixture("reset.css")));
    WriteBytes(ImagesDir() + "rotate_screen.gif", "GIF89a");
    const QString pkg = PathOf("pkg");
    WriteBytes(pkg + "/lato.css", ReadBytes(StyleFixture("lato.css")));
    WriteBytes(pkg + "/lato.woff2", "woff2");
    QDir().mkpath(FontsDir());
    ZipFolder(FontsDir() + "Lato.zip", pkg, "*.*", "");
    theme.CssIni()->SetStrings(TextToLines(QString::fromLatin1(ReadBytes(StyleFixture("css.ini")))));
    TZvThemeIni html(StyleFixture("html.ini"));
    for (const QString& section : html.ReadSections())
      for (const QString& key : html.ReadSection(section))
        theme.HtmlIni()->WriteString(section, key, html.ReadString(section, key, ""));
    if (settings) SwitchFeaturesOn();
    return theme;
  }

  void SwitchFeaturesOn() {
    TZvSite& s = *FSite;
    s.SetSiteLCID(0x0401); // Arabic: the right-to-left sheet is written too
    s.SetUseGoTopButton(true);
    s.SetGoTopButtonBkgColor("#abc");
    s.SetGoDownButtonAnim("bounce-up-down");
    s.SetGoDownButtonAnimCount(3);
    s.SetUseSEButton(true);
    s.SetUseSEBox(true);
    s.SetNoMobileParallax(true);
    s.SetMinWidthParallax("1024px");
    s.SetUseLowResMobileAnim(true);
    s.SetComplyToGDPR(true);
    s.SetShowCookieConsent(true);
    s.SetUseCustomCookieConsent(true);
    s.SetUseClausiaCookieConsent(false);
    s.SetUseCookieSideBar(true);
    s.SetCookieSidebarWidth("12em");
    s.SetCookieBoxSwitchOnColor("#123456");
    s.SetUseMLIcon(true);
    s.SetMLIconSquare(true);
    s.SetMLIconRounded(true);
    s.SetUseCustomScrollbars(true);
    s.SetSubmenuIndicatorDisplay(1);
    s.SetUseDisplaySwap(true);
    s.SetNoMobileFloatObject(true);
    s.SetUseAsideMenu(true);
  }

  // Sets the flags of one generation pass: "design", "preview" or "publish".
  void SetPass(const QString& pass) {
    FSite->SetMode(pass);
  }

  QString Sheet(const QString& name = "style.css") const {
    return QString::fromLatin1(ReadBytes(WorkDir() + name));
  }
};

} // namespace zvtest
