// The blocks of the theme's style sheets that depend on single site features (back-to-top
// button, search button, parallax, accordion tooltips, rotate-screen notice, custom web fonts,
// floating objects, consent switches and side tabs, cookie banner, language flags, scroll
// bars, submenu indicators). Each reads the site's settings at the time of the call.
#pragma once

#include <QtCore/QString>

class TZvSite;
class TZvTheme;

// The two sheets under construction: the main one and the right-to-left one.
struct TZvSheets {
  QString Css;
  QString Rtl;
  void AppendBoth(const QString& text) {
    Css += text;
    Rtl += text;
  }
  void PrependBoth(const QString& text) {
    Css.prepend(text);
    Rtl.prepend(text);
  }
};

inline const QString& CssBreak() {
  static const QString crlf = QStringLiteral("\r\n");
  return crlf;
}

// Appended blocks.
void AddGoTopButtonStyles(const TZvSite& site, TZvSheets& sheets);          // back to top
void AddSearchButtonStyles(const TZvSite& site, TZvSheets& sheets);         // search button
void AddParallaxStyles(const TZvSite& site, TZvSheets& sheets);             // parallax, full height
void AddAccordionTooltipStyles(const TZvTheme& theme, TZvSheets& sheets);   // accordion tooltips
// Also keeps "rotate_screen.gif" of the work folder and of DirOutput in step with the option.
void AddRotateScreenStyles(const TZvTheme& theme, const TZvSite& site, TZvSheets& sheets);
void AddCustomWebFontStyles(TZvTheme& theme, const TZvSite& site, TZvSheets& sheets);
void AddFloatObjectStyles(const TZvSite& site, TZvSheets& sheets);

// Whether the site shows its own cookie consent box (not the legal-documents service's).
bool UsesOwnCookieConsent(const TZvSite& site);
// The reset styles with the consent switch colours and the side tabs, or without the reset's
// own switch rules when the site's own consent box is not shown.
QString ApplyConsentStyles(const TZvSite& site, const QString& prefix);

// Blocks put in front of both sheets (each ends with a line break when not empty).
QString CookieBannerStyles(const TZvSite& site);
QString LanguageFlagStyles(const TZvSite& site);
QString ScrollbarStyles(const TZvSite& site);
QString SubmenuIndicatorStyles(const TZvSite& site);

// The markers of the switch rules in the reset styles.
inline QString OnOffStartMarker() { return QStringLiteral(".onoffswitch-label{"); }
inline QString OnOffEndMarker() { return QStringLiteral("onoffswitch-label:before{right:0px}"); }
