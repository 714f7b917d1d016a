/*
 * Writes the CSS of optional page features from the settings of the site and the theme. The Add...
 * functions extend the sheets they are given, while the others return text for the caller to
 * place. Rules that name a side go unchanged into Css and with the side renamed into Rtl; rules
 * that read the same in both directions go through AppendBoth. A feature that is switched off adds
 * no rules, and for the rotate-screen picture and the marked stretch of the consent styles,
 * earlier content is removed as well.
 */
#include "uzvThemeFeatureBlocks.h"

#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvCssText.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvTheme.h"

namespace {

// A colour setting with exactly this text counts as not set: the accordion rule then leaves out
// its colour, and the consent switch keeps the colour already in its styles.
const QString kNoColorText = QStringLiteral("#000001");

// A site may have no XML document; this function and RootBool then answer with def.
QString RootString(const TZvSite& site, const QString& path, const QString& def) {
  const TXMLParser* doc = site.XMLData();
  return doc ? doc->ReadString(path, def) : def;
}

bool RootBool(const TZvSite& site, const QString& path, bool def) {
  const TXMLParser* doc = site.XMLData();
  return doc ? doc->ReadBool(path, def) : def;
}

// Both helpers rename in one direction only, so a rule that already names the target side keeps
// it.
QString RightToLeft(const QString& css) { return CssMirror(css, QStringLiteral("right"), QStringLiteral("left"), false); }
QString LeftToRight(const QString& css) { return CssMirror(css, QStringLiteral("left"), QStringLiteral("right"), false); }

// A length of the cookie side tabs: lower case, "px" added unless it ends in "em" or "%".
QString SideTabLength(const QString& value, const QString& def) {
  QString v = value.trimmed().toLower();
  if (v.isEmpty()) return def;
  // The test for "em" lets "rem" through too. "160" becomes "160px", while "12EM" has been lowered
  // to "12em" and stays so.
  if (!v.endsWith(QLatin1String("em")) && !v.endsWith(u'%')) v += QStringLiteral("px");
  return v;
}

} // namespace

// Builds the rules of the go-top and go-down buttons in one block. R is the basis of the padding
// and H the height, both in em; the icon branches adjust them together with the padding pattern P,
// so a new icon has to keep the three in step.
void AddGoTopButtonStyles(const TZvSite& site, TZvSheets& sheets) {
  if (!site.GetUseGoTopButton()) return;
  const QString size = site.GetGoTopButtonSize();
  // The fourth character of the size text selects the row below: "fa-3x" gives '3'. An empty text
  // counts as '1'; a text of fewer than four characters falls to the default row with R = 1 and H
  // = 5.
  const QChar d = size.isEmpty() ? u'1' : (size.size() >= 4 ? size.at(3) : u'?');
  double R = 1, H = 5;
  switch (d.unicode()) {
  case '1': R = 0.418; H = 1; break;
  case '2': R = 0.43; H = 2; break;
  case '3': R = 0.537; H = 3; break;
  case '4': R = 0.71; H = 4; break;
  default: break;
  }
  const int D = d.isDigit() ? d.digitValue() : 5;
  const QString icon = site.GetGoTopButtonIcon();
  QString P;
  if (icon == QLatin1String("arrow-up") || icon == QLatin1String("arrow-circle-o-up") ||
      icon == QLatin1String("chevron-circle-up") || icon == QLatin1String("caret-square-o-up")) {
    // Half of X above and half below add one R to the height, which is why H grows by R here.
    P = QStringLiteral("calc(.5 * Xem) Xem");
    H += R;
  } else if (icon == QLatin1String("arrow-circle-up")) {
    P = QStringLiteral("0 calc(.6 * Xem)");
    R *= 0.6;
  } else if (icon == QLatin1String("angle-up") || icon == QLatin1String("angle-double-up") || icon == QLatin1String("caret-up")) {
    P = QStringLiteral("0 Xem");
  } else if (icon == QLatin1String("chevron-up")) {
    P = QStringLiteral("0 calc(.5 * Xem) Xem");
    R *= 0.5;
  } else {
    R *= 0.5;
    H += R;
    P = QStringLiteral("Xem calc(1.5 * Xem)");
    R *= 1.5;
  }
  // X is filled in only now because some branches scale R first. The patterns may hold no other
  // capital X.
  P.replace(u'X', CssNumber(R));
  // Half the width of the button, which the left:calc(50% - W) of .toBottom needs to centre it.
  // For size '3' with "arrow-up" this is 0.537 + 3 * 0.5 = 2.037em: the padding on one side plus
  // half of a 3em icon.
  const QString W = CssNumber(R + D * 0.5);
  const QString radius = site.GetGoTopButtonRadius();
  const QString C = site.GetGoTopButtonColor();
  const QString G = site.GetGoTopButtonBkgColor();
  // The background uses one colour at two strengths: "#a5a5a5" becomes "#a5a5a520" at rest and
  // "#a5a5a566" under the mouse.
  QString block = QStringLiteral(".toTop{position:fixed;display:none;right:1em;bottom:1em}"
                                 ".toBottom{position:absolute;cursor:pointer;bottom:4px;left:calc(50% - ") +
                  W + QStringLiteral("em);}.toBottom i{color:") + C + QStringLiteral(";text-shadow:none}") +
                  QStringLiteral(".toTop,.toBottom{z-index:5000;text-decoration:none;cursor:pointer;color:") + C +
                  QStringLiteral(";background-color:") + CssColorWithAlpha(G, 0x20) + QStringLiteral(";padding:") + P +
                  u';' + (radius.isEmpty() ? QString() : QStringLiteral("border-radius:") + radius + u';') + u'}' +
                  QStringLiteral(".toTop:hover,.toBottom:hover{background-color:") + CssColorWithAlpha(G, 0x66) +
                  QStringLiteral(";}.toTopLink{color:") + C + QStringLiteral(";}");
  const QString N = site.GetGoDownButtonAnim();
  const int K = site.GetGoDownButtonAnimCount();
  if (N == QLatin1String("zoom-in-out")) {
    // With "alternate" growing and shrinking are two separate runs, so the count is doubled: K = 3
    // gives 6 runs, that is three full zooms. A negative K means without end.
    block += QStringLiteral(".toBottom{animation:") + N + QStringLiteral(" .4s ") +
             (K < 0 ? QStringLiteral("infinite") : QString::number(2 * K)) +
             QStringLiteral(" alternate}.toBottom:hover{animation:paused}@keyframes ") + N +
             QStringLiteral("{to{transform:scale(1.2);}}");
  } else if (N == QLatin1String("bounce-up-down")) {
    // These keyframes go up and come back within one run, so K is used undoubled. The jump is a
    // third of the height: H = 3.537 gives about 1.18em.
    block += QStringLiteral(".toBottom{animation-name:") + N + QStringLiteral(";animation-duration:2s;animation-iteration-count:") +
             (K < 0 ? QStringLiteral("infinite") : QString::number(K)) +
             QStringLiteral(";transform-origin:bottom;}@keyframes ") + N +
             QStringLiteral("{0%{transform:translateY(0);}50%{transform:translateY(-") + CssNumber(H * 0.33333) +
             QStringLiteral("em);}100%{transform:translateY(0);}}");
  }
  sheets.Css += block + CssBreak();
  // Only .toTop changes its corner, from right:1em to left:1em. The left:calc(...) of .toBottom
  // stays, which keeps that button centred.
  sheets.Rtl += RightToLeft(block);
}

void AddSearchButtonStyles(const TZvSite& site, TZvSheets& sheets) {
  if (!site.GetUseSEButton()) return;
  const bool box = site.GetUseSEBox();
  if (box)
    sheets.AppendBoth(QStringLiteral("#modal-search{display: flex;justify-content: center;align-items: center;padding: 16px;}"
                                     "#modal-search a,#modal-search a:hover{text-decoration: none;}") +
                      CssBreak());
  const QString size = RootString(site, QStringLiteral("site.themedata.searchbox.btn.size"), QStringLiteral("140%"));
  const QString color = RootString(site, QStringLiteral("site.themedata.searchbox.btn.color"), QStringLiteral("#888888"));
  const bool shadow = RootBool(site, QStringLiteral("site.themedata.searchbox.btn.shadow"), true);
  // With the search box in use, "#search-btn::after," is put in front of the selector, so that
  // both elements share one set of declarations.
  const QString rule = (box ? QStringLiteral("#search-btn::after,") : QString()) +
                       QStringLiteral("#searchbox::after{font-family:FontAwesome;display:inline-block;padding-left:.2em;"
                                      "content:\"\\f002\";vertical-align:middle;cursor:pointer;font-size:") +
                       size + QStringLiteral(";color:") + color + u';' +
                       (shadow ? QStringLiteral("text-shadow:.08em .08em hsla(0,0%,0%,.3);") : QString()) + u'}';
  sheets.Css += rule + CssBreak();
  // Here the renaming turns padding-left into padding-right, which keeps the gap between the text
  // and the icon.
  sheets.Rtl += LeftToRight(rule);
}

void AddParallaxStyles(const TZvSite& site, TZvSheets& sheets) {
  // Outside design mode, blocks of class bkgvideo are exempt from lifting their children to
  // z-index 1; in design mode the lift applies to them as well.
  const QString zorder = site.FGP_Design ? QStringLiteral(".zv-parallax>*{z-index:1}")
                                         : QStringLiteral(".zv-parallax:not(.bkgvideo)>*{z-index:1}");
  // A width with a unit or a typo is read as far as it is a number; the default otherwise.
  const int M = CssLenientInt(site.GetMinWidthParallax(), 1024, QStringLiteral("the minimum parallax width"));
  QString parallax;
  // The two queries meet without overlapping: with M = 1024 the background scrolls up to a device
  // width of 1024px and is fixed from 1025px on.
  if (site.GetNoMobileParallax())
    parallax = QStringLiteral("@media only screen and (max-device-width:%1px){.zv-bkgfixed{background-attachment:scroll}}"
                              "@media only screen and (min-device-width:%2px){.zv-bkgfixed{background-attachment:fixed}}")
                   .arg(M)
                   .arg(M + 1);
  QString fullvh;
  if (site.GetNoMobileFullVH())
    fullvh = QStringLiteral("@media only screen and (max-width:") + site.GetMinWidthFullVH() +
             QStringLiteral("px){.zv-fullvh{height:auto}}");
  // fullvh has to follow the general .zv-fullvh rule. Both have the same specificity, so the later
  // one wins, and height:auto would have no effect if it came before height:100vh.
  sheets.AppendBoth(QStringLiteral(".zv-parallax{background-size:cover;background-repeat:no-repeat;background-position:center;}"
                                   ".zv-parallax ol,.zv-parallax ul:not(.dropdown-menu){display:inline-table}") +
                    zorder + QStringLiteral(".zv-fullvh>.ptext{text-align:center}") + parallax +
                    QStringLiteral(".zv-flex{justify-content:center;display:flex;flex-direction:column;}"
                                   ".zv-wtxt{color:#fff}.zv-btxt{color:#000}.zv-fullvh{height:100vh;text-align:center}") +
                    fullvh + CssBreak());
}

void AddAccordionTooltipStyles(const TZvTheme& theme, TZvSheets& sheets) {
  QString sizeText = theme.GetAccordeonIconSize();
  // The percent sign goes first, because CssLenientInt would otherwise log an ordinary "150%" as a
  // text it could read only in part.
  ReplaceFirst(sizeText, QStringLiteral("%"), QString());
  const int size = CssLenientInt(sizeText, 100, QStringLiteral("the accordion icon size"));
  const QString S = QString::number(size);
  const QString F = CssNumber(size * 0.01);
  // The icon is positioned absolutely and takes no room in the line, so the text is indented by
  // the icon's font size: 150 gives 1.5em. Without an icon there is no indent.
  const QString indent = theme.GetAccordeonIcon().isEmpty()
                             ? QString()
                             : QStringLiteral("padding-left:") + (S == QLatin1String("100") ? QStringLiteral("1") : F) + QStringLiteral("em");
  const QString color = theme.GetAccordeonIconColor();
  // At 100 percent the font-size is left out, since the icon then has the size of the text anyway.
  const QString rule =
      QStringLiteral(".zvtt{position:relative;") + indent +
      QStringLiteral("}.zvtt:before{content:attr(data-before);position:absolute;top:0;left:0;") +
      (S != QLatin1String("100") ? QStringLiteral("font-size:") + S + QStringLiteral("%;") : QString()) +
      (color != kNoColorText ? QStringLiteral("color:") + color + u';' : QString()) + u'}';
  sheets.Css += rule + CssBreak();
  // Both the indent and the left:0 of the icon move to the right side; moving only one would put
  // the icon over the text.
  sheets.Rtl += LeftToRight(rule) + CssBreak();
}

// Adds the rules that replace the page by a picture on narrow screens, and keeps that picture in
// the work and output folders in step with the setting.
void AddRotateScreenStyles(const TZvTheme& theme, const TZvSite& site, TZvSheets& sheets) {
  const QString picture = QStringLiteral("rotate_screen.gif");
  const QString work = theme.WorkDir();
  const QString out = theme.GetDirOutput();
  if (!site.GetUseLowResMobileAnim()) {
    // Copies made while the setting was on are removed from both folders.
    DeleteFileIfExists(work + picture);
    DeleteFileIfExists(out + picture);
    return;
  }
  const QString L = site.GetLowResMobile();
  // Without a width limit there is no query to write; the function ends before the picture is
  // copied, and existing copies stay.
  if (L.isEmpty() || L == QLatin1String("0")) return;
  // In design mode the portrait condition is dropped, so the width alone decides there.
  const QString orientation = site.FGP_Design ? QString() : QStringLiteral("and (orientation:portrait)");
  sheets.AppendBoth(QStringLiteral("@media only screen ") + orientation + QStringLiteral("and (max-width:") + L +
                    QStringLiteral("px){#page{display:none}#site{background:#000}#site::before{position:absolute;"
                                   "content:url(\"rotate_screen.gif\");top:calc(50% - 160px);left:calc(50% - 160px);"
                                   "background:#000;z-index:65000;}}") +
                    CssBreak());
  // The url in the rule is relative, so the picture has to lie beside the sheet. An empty answer
  // means that the copy worked; only then, and only if the output folder already exists, is the
  // second copy made.
  if (CopyFileReplacing(ImagesDir() + picture, work + picture).isEmpty() && QFileInfo(out).isDir())
    CopyFileReplacing(ImagesDir() + picture, out + picture);
}

void AddCustomWebFontStyles(TZvTheme& theme, const TZvSite& site, TZvSheets& sheets) {
  QString css = theme.GetCustomWebFontCSS(true);
  if (css.isEmpty()) return;
  // In design mode the local() sources are taken out, so the preview does not depend on fonts
  // installed on the computer. The swap setting takes effect only outside design mode, and only on
  // rules written "@font-face{" without a blank.
  if (site.FGP_Design)
    css = ReplaceBetween(css, QStringLiteral("local("), QStringLiteral("),"), QString(), true, true);
  else if (site.GetUseDisplaySwap())
    css.replace(QStringLiteral("@font-face{"), QStringLiteral("@font-face{font-display:swap;"));
  sheets.AppendBoth(css);
}

void AddFloatObjectStyles(const TZvSite& site, TZvSheets& sheets) {
  if (!site.GetNoMobileFloatObject()) return;
  // The rule cancels floating for both classes alike, so it needs no renamed form for
  // right-to-left pages.
  sheets.AppendBoth(CssBreak() + QStringLiteral("@media screen and (max-width:") + site.GetNoMobileFloatWidth() +
                    QStringLiteral("px){.pobj.float-l,.pobj.float-r{float:none;text-align:center;}}"));
}

// All four conditions must hold. ApplyConsentStyles uses this answer to decide whether the consent
// styles stay or go.
bool UsesOwnCookieConsent(const TZvSite& site) {
  return site.GetComplyToGDPR() && site.GetShowCookieConsent() && site.GetUseCustomCookieConsent() &&
         !site.IsClausiaCookieConsentInUse();
}

// Works on a copy of prefix, in which a pair of markers encloses the styles of the on/off switch.
// The stretch is removed or recoloured, and the rules of the side tabs are appended if they are in
// use.
QString ApplyConsentStyles(const TZvSite& site, const QString& prefix) {
  QString result = prefix;
  const QString start = OnOffStartMarker(), end = OnOffEndMarker();
  const qsizetype from = result.indexOf(start);
  // The end marker is searched only behind the start marker. If either is missing, to is -1 and
  // the steps below leave the switch styles untouched.
  const qsizetype to = from < 0 ? -1 : result.indexOf(end, from + start.size());
  if (!UsesOwnCookieConsent(site)) {
    // The markers go together with the text between them: with from = 10, to = 50 and an end
    // marker of 8 characters, 48 characters are removed.
    if (from >= 0 && to >= 0) result.remove(from, to + end.size() - from);
    return result;
  }
  QString on = site.GetCookieBoxSwitchOnColor(), off = site.GetCookieBoxSwitchOffColor();
  if (on == kNoColorText) on.clear();
  if (off == kNoColorText) off.clear();
  if ((!on.isEmpty() || !off.isEmpty()) && from >= 0 && to >= 0) {
    const qsizetype inner = from + start.size();
    // The colours are exchanged in a copy of the marked stretch only, so the same colour elsewhere
    // in the text keeps its value.
    QString stretch = result.mid(inner, to - inner);
    if (!on.isEmpty()) stretch.replace(QStringLiteral("#99CCFF"), on);
    if (!off.isEmpty()) stretch.replace(QStringLiteral("#E3E3E3"), off);
    result.replace(inner, to - inner, stretch);
  }
  if (site.GetUseCookieSideBar()) {
    const QString width = SideTabLength(site.GetCookieSidebarWidth(), QStringLiteral("160px"));
    const QString padding = SideTabLength(site.GetCookieSidebarPadding(), QStringLiteral("20px"));
    // The declarations shared by the left and the right tab. They read their values from the
    // custom properties set on :root, so width and padding also enter the calc() offsets below.
    const QString tab = QStringLiteral("width: var(--snwidth);color: var(--snclr);background: var(--snbkg);"
                                       "opacity: var(--snopacity);transition: 0.3s;padding: var(--snpadding);"
                                       "text-decoration: none;");
    // The closing brace of the rule is part of this text, so it has to come last, after the
    // border-radius that differs by side.
    const QString tail = QStringLiteral("border: solid 1px black;box-shadow: 4px 4px 4px #79777782;z-index:9999}");
    // At rest a tab is moved outwards by its width plus one padding, 180px with the defaults 160px
    // and 20px. With content-box sizing it measures 200px plus borders, so a narrow strip stays
    // visible; pointing at it brings the tab in to 0.
    result += QStringLiteral(":root{--snbkg:") + site.GetCookieSidebarBkgColor() + QStringLiteral(";--snclr:") +
              site.GetCookieSidebarTxtColor() + QStringLiteral(";--snwidth:") + width + QStringLiteral(";--snpadding:") +
              padding + QStringLiteral(";--snopacity:1}#cookiesidenav-l{text-align:center}") +
              QStringLiteral("#cookiesidenav-l a{position: fixed;left: calc( -1 * (var(--snwidth) + var(--snpadding) ) );") +
              tab + QStringLiteral("border-radius: 0 5px 5px 0;") + tail +
              QStringLiteral("#cookiesidenav-l a:hover{left: 0;opacity: 1;border: solid 1px var(--snclr);font-weight: bold}") +
              QStringLiteral("#cookiesidenav-r a {position: fixed;right: calc( -1 * (var(--snwidth) + var(--snpadding) ) );") +
              tab + QStringLiteral("border-radius: 5px 0 0 5px;") + tail +
              QStringLiteral("#cookiesidenav-r a:hover{right: 0;opacity: 1;border: solid 1px var(--snclr);font-weight: bold}") +
              QStringLiteral("#cookiesidenav-btn-mid{top: calc( 50vh - (var(--snpadding) / 2) - 0.5em )}"
                             "#cookiesidenav-btn-top {top: 4px}#cookiesidenav-btn-btm {bottom: 4px}");
  }
  return result;
}

QString CookieBannerStyles(const TZvSite& site) {
  // Unlike UsesOwnCookieConsent this does not ask for the custom consent setting, so the banner
  // colours are written without it too.
  if (!site.GetComplyToGDPR() || !site.GetShowCookieConsent() || site.IsClausiaCookieConsentInUse()) return QString();
  return QStringLiteral(".cookie-consent{color:") + site.GetCookieBannerTxtColor() + QStringLiteral(";background:") +
         site.GetCookieBannerBkgColor() + QStringLiteral("}.cookie-consent a{color:") + site.GetCookieBannerLinkColor() +
         u'}' + CssBreak();
}

QString LanguageFlagStyles(const TZvSite& site) {
  if (!site.GetUseMLIcon()) return QString();
  const int n = site.GetMLIconSize();
  const bool square = site.GetMLIconSquare();
  QString decl = QStringLiteral("height:%1px;vertical-align:middle;margin-right:4px;").arg(n);
  // Without a fixed width the browser derives it from the proportions of the picture.
  if (square) decl += QStringLiteral("width:%1px;").arg(n);
  // object-fit:cover crops the flag instead of distorting it. A radius of 50% makes a circle of a
  // square flag; other flags only get rounded corners.
  if (site.GetMLIconRounded())
    decl += square ? QStringLiteral("object-fit:cover;border-radius:50%;") : QStringLiteral("object-fit:cover;border-radius:30%;");
  if (site.GetMLIconBorder()) decl += QStringLiteral("border:solid #787878 1px;");
  // The last arg() belongs to the literal right before it, not to the joined text, so the percent
  // signs in decl are not touched. An icon size of 24 gives a menu at least 64px wide.
  return QStringLiteral(".langflg{") + decl + QStringLiteral("}.langmnu{min-width:%1px}").arg(n + 40) + CssBreak();
}

QString ScrollbarStyles(const TZvSite& site) {
  if (!site.GetUseCustomScrollbars()) return QString();
  const QString B = site.GetScrollbarsBkgColor();
  const QString T = site.GetScrollbarsThumbColor();
  // Only whether a width is set matters here, not its value: any text selects the thin form.
  const bool thin = !site.GetScrollbarsWidth().isEmpty();
  QString arrows;
  // The arrows are triangles drawn with borders: one border has the thumb colour and the others
  // are transparent. A coloured bottom border points up, a coloured top border points down. The
  // thin form goes without arrow buttons.
  if (!thin)
    arrows = QStringLiteral("body::-webkit-scrollbar-button:single-button{background-color:") + B +
             QStringLiteral(";display:block;border-style:solid;height:8px;width:14px;}"
                            "body::-webkit-scrollbar-button:single-button:horizontal{height:14px;width:8px;}"
                            "body::-webkit-scrollbar-button:single-button:vertical:decrement{border-width:0 8px 8px 8px;"
                            "border-color:transparent transparent ") +
             T + QStringLiteral(" transparent;}body::-webkit-scrollbar-button:single-button:vertical:increment{"
                                "border-width:8px 8px 0 8px;border-color:") +
             T + QStringLiteral(" transparent transparent transparent;}"
                                "body::-webkit-scrollbar-button:single-button:horizontal:decrement{border-width:8px 8px 8px 0;"
                                "border-color:transparent ") +
             T + QStringLiteral(" transparent transparent;}body::-webkit-scrollbar-button:single-button:horizontal:increment{"
                                "border-width:8px 0 8px 8px;border-color:transparent transparent transparent ") +
             T + QStringLiteral(";}");
  // The two @supports blocks exclude each other, so a browser gets either the -webkit- rules or
  // the standard properties. The thumb's border has the background colour and makes it look
  // narrower: the thin form shows 12 - 2 * 4 = 4px, and 6px under the mouse; the wide form shows
  // 16 - 2 * 7 = 2px, and 8px under the mouse.
  return QStringLiteral("@supports (selector(::-webkit-scrollbar)){") + arrows + QStringLiteral("body::-webkit-scrollbar{") +
         (thin ? QStringLiteral("height:12px;width:12px;") : QStringLiteral("height:16px;width:16px;")) +
         QStringLiteral("background:") + B + QStringLiteral(";}body::-webkit-scrollbar-corner{background:") + B +
         QStringLiteral(";}body::-webkit-scrollbar-thumb{background:") + T + u';' +
         (thin ? QStringLiteral("border:4px solid ") : QStringLiteral("border:7px solid ")) + B +
         QStringLiteral(";border-radius:1ex;}body::-webkit-scrollbar-thumb:hover{background-color:") + T + u';' +
         (thin ? QStringLiteral("border:3px solid ") : QStringLiteral("border:4px solid ")) + B +
         QStringLiteral(";}}@supports (not selector(::-webkit-scrollbar)){body,html{") +
         (thin ? QStringLiteral("scrollbar-width:thin;") : QString()) + QStringLiteral("scrollbar-color:") + T + u' ' + B +
         QStringLiteral(";}}") + CssBreak();
}

QString SubmenuIndicatorStyles(const TZvSite& site) {
  // The values are choices, not flags: 1 hides both indicators, 2 only the marks before and after
  // the dropdown, 3 only the small element in the menu link. Zero and below hide nothing and
  // return an empty text.
  const int v = site.GetSubmenuIndicatorDisplay();
  if (v <= 0) return QString();
  QString rules;
  if (v == 1 || v == 3) rules += QStringLiteral("ul.nav>li.dropdown>a.dropdown-toggle>small{display:none}");
  if (v == 1 || v == 2)
    rules += QStringLiteral(".navbar .nav>li>ul.dropdown-menu:before,.navbar .nav>li>ul.dropdown-menu:after{display:none}");
  return rules + CssBreak();
}
