/*
 * Adds the site-wide extras around the content: cookie consent, back-to-top button, top banner and
 * fixed header. PageChrome runs the steps in a fixed order, and each one checks the site's
 * settings and leaves early when it is not wanted. Most of the output is script text, split
 * between the site's document code for named functions and its ready code for work done once the
 * page is loaded. The order counts: the cookie plug-in is included on finding its call in the
 * script text gathered before, and the top banner must be in the header before the fixed header
 * measures its height. Texts inside markup inside script strings are escaped for HTML first and
 * for the script after that.
 */
#include "uzvPageChrome.h"

#include <QtCore/QRegularExpression>

#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvConsentDialog.h"
#include "uzvConsentScripts.h"
#include "uzvDesignMarkup.h"
#include "uzvInternalRefs.h"
#include "uzvMergeState.h"
#include "uzvPageContext.h"
#include "uzvPageNames.h"
#include "uzvRenderState.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTheme.h"

namespace {

// A text in a double-quoted script string.
QString Js(const QString& s) { return EscapeJSString(s, QStringLiteral("<br>")); }
// A site text shown as text inside markup that stands in a double-quoted script string.
QString JsHtml(const QString& s) { return Js(HtmlEscape(s)); }

// The banner's accept action without the site's own dialog: the plug-in's cookie.
QString PluginAcceptAction(TZvSite& site) {
  // The number of days goes into the script as a number.
  bool ok = false;
  // Blanks around the number are allowed. " 30 " gives 30 and "0" gives 0, while an empty,
  // negative or non-numeric value gives 180.
  const int days = site.GetCookieExpires().trimmed().toInt(&ok);
  const QString expires = QString::number(ok && days >= 0 ? days : 180);
  // The result stands in a double-quoted script string, so its double quotes carry a backslash in
  // the page. It also closes the button's opening tag, so callers go straight on with the label.
  return QStringLiteral("onclick='$.cookie(\\\"cookieconsent\\\",\\\"1\\\",{expires:") + expires +
         QStringLiteral("});$(\\\"#cookieconsent\\\").fadeOut();'>");
}

bool HasYouTubeEmbed(const QString& page) {
  return page.contains(QStringLiteral("youtube.com/embed")) || page.contains(QStringLiteral("youtube-nocookie.com/embed"));
}
bool HasVimeoPlayer(const QString& page) { return page.contains(QStringLiteral("player.vimeo.com/video")); }

QString CookieSideButton(TZvSite& site) {
  QString title = site.GetCookieBoxTitle();
  // Double quotes in the title become two single quotes, which look alike and do not end the
  // attribute.
  title.replace(u'"', QStringLiteral("''"));
  const QString anchor = QStringLiteral("<a href=\"#\" onclick=\"openDlgCookies()\" id=\"cookiesidenav-btn-") +
                         HtmlEscape(site.GetCookieSidebarPos()) + QStringLiteral("\" title=\"") + HtmlEscape(title) +
                         QStringLiteral("\">");
  // Only the opening link tag is written by script, and only in the top window. When the page is
  // shown inside a frame, the label stays but is no link. The end tag stands outside the script in
  // both cases.
  return QStringLiteral("<div id=\"cookiesidenav-") + (site.GetCookieSidebarRight() ? u'r' : u'l') +
         QStringLiteral("\"><script>if(window.self==window.top)document.write('") +
         EscapeJSString(anchor, QStringLiteral("<br>")) + QStringLiteral("');</script>") +
         HtmlEscape(site.GetCustomCookieBtnLbl()) + QStringLiteral("</a></div>");
}

// Where the content of the page's site block begins (after its opening tag); -1 when the page
// has none.
qsizetype SiteBlockContentStart(const QString& page) {
  // The id may stand anywhere in the tag and in either kind of quote. The expression is static, so
  // it is built once and not for each page.
  static const QRegularExpression kSite(QStringLiteral("<div\\s[^>]*\\bid=[\"']site[\"'][^>]*>"));
  const QRegularExpressionMatch m = kSite.match(page);
  // The end of the match is the position right after the closing bracket, so text inserted there
  // becomes the first content of the block.
  return m.hasMatch() ? m.capturedEnd() : -1;
}

} // namespace

// Until this has run, MergeWithFrame finds the hook empty and leaves the whole stage out.
void RegisterPageChrome() { MergeHooks().PageChrome = PageChrome; }

QString CookieBannerIconHtml(const QString& icon, bool rtl) {
  // Counted in characters: a symbol outside the basic plane is one symbol, not two halves.
  const QList<uint> chars = icon.toUcs4();
  if (chars.isEmpty()) return {};
  // The length tells the kinds apart: three or more characters are the class name of an icon, one
  // or two are a symbol with an optional size digit. The margin goes to the side where the text
  // follows, which is the left in right-to-left languages.
  if (chars.size() >= 3)
    return QStringLiteral("<i class='") + JsHtml(icon) + QStringLiteral("' style='vertical-align:middle;margin-") +
           (rtl ? QStringLiteral("left") : QStringLiteral("right")) + QStringLiteral(":6px'></i>");
  const QString symbol = JsHtml(QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), 1));
  // A symbol alone or with the digit 0 keeps the size of the text and gets just a blank.
  if (chars.size() == 1 || chars[1] == u'0') return rtl ? QString(u' ' + symbol + u' ') : QString(symbol + u' ');
  const QString digit = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()) + 1, 1);
  // The digit is the size in em, except that 1 means 1.33em: a symbol followed by 2 is shown at
  // 2em. Single quotes are used for the attributes, since the result goes into a double-quoted
  // script string.
  const QString size = digit == QLatin1String("1") ? QStringLiteral("1.33em") : JsHtml(digit) + QStringLiteral("em");
  return QStringLiteral("<span style='font-size:") + size + QStringLiteral("'>") +
         (rtl ? QStringLiteral("&nbsp;") + symbol : symbol + QStringLiteral("&nbsp;")) + QStringLiteral("</span>");
}

QString CookieBannerText(TZvSite& site, bool consentDialogInUse, const QString& message) {
  // The message is escaped before any markup is added, so everything joined to it below has to be
  // escaped already. Braces in the message mark the words that become the button, as in "We use
  // cookies. {Accept}".
  QString text = JsHtml(message);
  const bool marked = text.contains(u'{') && text.contains(u'}');

  QString more, href;
  if (site.GetUseCookieConsentMoreBtn()) {
    TZvTopic* topic = site.GetCookieConsentMoreTopic();
    // Without a chosen topic the link leads to the terms page. The address is kept outside the
    // block because the icon below links to it as well.
    href = JsHtml(GetPageFN(site, topic ? TZvTopicRef::Of(topic) : TZvTopicRef::Pseudo(ZvPfnTos), TZvItemRef::None()));
    more = QStringLiteral("&nbsp;<a href='") + href + QStringLiteral("'>") +
           JsHtml(site._LC(QStringLiteral("Display text continuation prompt"))) + QStringLiteral("</a>&nbsp;");
    if (!marked)
      text += more;
    else
      ReplaceFirst(text, QStringLiteral("{"), more + u'{');
  }

  const QString rtl = site.FML_IsRTL ? QStringLiteral("-rtl") : QString();
  const bool compact = site.GetCompactCookieBtn();
  const QString cls = compact ? QStringLiteral("ckie-btn") + rtl : QStringLiteral("btn btn-primary");
  const QString accept = JsHtml(site.GetAcceptCookieBtnLbl());
  // A message without both braces gets its button at the end. With the dialog it carries the
  // site's accept label, otherwise a plain OK.
  if (!marked) {
    if (consentDialogInUse)
      text += QStringLiteral("<button class='") + cls +
              QStringLiteral("' onclick='setCookieConsent(\\\"cookieconsent\\\",1);'>") + accept + QStringLiteral("</button>");
    else
      text += QStringLiteral("&nbsp;<button class='") + cls + QStringLiteral("' ") + PluginAcceptAction(site) +
              QStringLiteral("OK</button>");
  } else {
    // The closing brace has to go first. The plug-in's action contains {expires:180}, so if the
    // opening brace were replaced before this, the first closing brace found would be the one
    // inside that script.
    ReplaceFirst(text, QStringLiteral("}"), QStringLiteral("</button>"));
    const QString custom = QStringLiteral("<button class='") + (compact ? QStringLiteral("ckie-btn") + rtl : QStringLiteral("btn")) +
                           QStringLiteral("' style='margin-left:8px;margin-right:8px' onclick='openDlgCookies()'>") +
                           JsHtml(site.GetCustomCookieBtnLbl()) + QStringLiteral("</button>");
    // With the dialog, a button that opens the choices is placed before the accept button, whose
    // label is the text between the braces.
    if (consentDialogInUse) {
      ReplaceFirst(text, QStringLiteral("{"),
                   custom + QStringLiteral("<button class='") + cls +
                       QStringLiteral("' onclick='setCookieConsent(\\\"cookieconsent\\\",1)'>"));
      // Only the exact label OK gives way to the site's own accept label; another text between the
      // braces stays as written in the message.
      ReplaceFirst(text, QStringLiteral(">OK</button>"), u'>' + accept + QStringLiteral("</button>"));
    } else {
      // No bracket is added here, as the action text ends with the one that closes the tag.
      ReplaceFirst(text, QStringLiteral("{"), QStringLiteral("<button class='") + cls + QStringLiteral("' ") + PluginAcceptAction(site));
    }
  }

  const QString icon = CookieBannerIconHtml(site.GetCookieBannerIcon(), site.FML_IsRTL);
  // With a continuation link the icon leads to the same page; otherwise it is only put in front of
  // the text.
  if (!more.isEmpty() && !icon.isEmpty())
    text = QStringLiteral("<span class='no-deco-hover'><a href='") + href + QStringLiteral("' rel='nofollow'>") + icon +
           QStringLiteral("</a></span>") + text;
  else
    text = icon + text;

  if (CheckAllBits(site.GetDisplaySkipCookies(), 1))
    text += QStringLiteral("<div style='font-size:80%'><a href='#' onclick='return(ignoreCookies())'>") +
            JsHtml(site._LC(QStringLiteral("Continue without accepting cookies"))) + QStringLiteral("</a></div>");
  return text;
}

void AddCookieConsent(TZvMergeState& state) {
  TZvSite& site = state.Site;
  // Design passes leave without any consent code, so the rest of this method deals only with pages
  // for visitors.
  if (site.FGP_Design || !site.GetComplyToGDPR() || !site.GetShowCookieConsent()) return;
  QString& page = state.PageHtml;
  const bool clausia = site.IsClausiaCookieConsentInUse();

  if (clausia) {
    // The script is the same for every page of a language: written once a pass.
    if (!site.HasClausiaScriptInHead() && state.Context.PassCache().FirstTime(QStringLiteral("consent-loader")))
      WriteClausiaConsentLoader(site);
  } else if (state.ConsentDialogInUse) {
    // The consent script file is written for the first page of the pass; later pages skip the
    // work.
    if (state.Context.PassCache().FirstTime(QStringLiteral("consent-script"))) WriteCookieConsentScript(site);
    // The player has to be on this page and its consent option has to be switched on. The style
    // include comes last in the condition because adding it is an action: it happens only when the
    // tests before it hold, and its result decides whether the script is written and included.
    if (((HasYouTubeEmbed(page) && site.GetUseCustomCookieYouTube()) ||
         (HasVimeoPlayer(page) && site.GetUseCustomCookieVimeo())) &&
        state.AddStyleInclude(QStringLiteral("_scripts/cookie/gdpr-video.css"))) {
      WriteVideoConsentScript(site, site.FML_LangISO639);
      state.AddScriptInclude(QStringLiteral("_scripts/cookie/gdpr-video-") + site.FML_LangISO639 + QStringLiteral(".js"));
    }
    // The dialog is written as a dialog element: look for its id.
    if (!page.contains(QStringLiteral("<div id=\"dlgcookies\" title")) && !page.contains(QStringLiteral(" id=\"dlgcookies\"")))
      InsertBeforeBodyEnd(page, BuildCookieConsentDialog(site));
    // The check for an existing side button, like the one for the dialog above, keeps a page that
    // already has the element from getting a second one with the same id.
    if (site.GetUseCookieSideBar() && !page.contains(QStringLiteral("<div id=\"cookiesidenav-"))) {
      ReplaceFirst(page, QStringLiteral("</body>"), CookieSideButton(site) + QStringLiteral("</body>"));
      // With the button on the right, sideways overflow of the page is hidden, so no horizontal
      // scroll bar appears for it.
      if (site.GetCookieSidebarRight()) site.FGP_DocCodeJs() += QStringLiteral("$(\"body\").css(\"overflow-x\",\"hidden\");");
    }
  } else if (site.GetDisplaySkipCookies() >= 0) {
    // Even without the dialog the consent script is written, unless the setting is negative.
    WriteCookieConsentScript(site);
  }

  // With this consent way no banner is made and no ready code is added here.
  if (clausia) return;
  // Forced consent calls customCookies(false) and shows no banner, so the banner text is not built
  // at all.
  if (site.GetForceCookieConsent()) {
    site.FGP_DocReadyJs() += QStringLiteral("customCookies(false);");
    return;
  }
  const QString text =
      CookieBannerText(site, state.ConsentDialogInUse, site._LC(QStringLiteral("Cookie consent prompt")));
  // With a header effect the banner goes to the bottom even when the top is set, because the fixed
  // header occupies the upper edge of the window.
  const bool top = site.GetCookieConsentPosition() == QLatin1String("top") && site.GetFixedHeaderEffect().isEmpty();
  // On top, the banner is part of the page from its first picture on: a script at the start of
  // the site's block writes it while the page is read, unless the visitor's consent is stored
  // (the cookie both consent ways set to "1"). Added once the page is shown, it would push
  // all of the page down. The fixed banner at the bottom moves nothing.
  const qsizetype siteBlock = top ? SiteBlockContentStart(page) : -1;
  if (siteBlock >= 0) {
    // The pattern matches the whole cookie: "a=1; cookieconsent=1" counts as consent,
    // "cookieconsent=10" does not. The banner is inserted right after the running script, so it
    // needs neither jQuery nor the finished document.
    page.insert(siteBlock, QStringLiteral("<script>if(!/(^|;\\s*)cookieconsent=1(;|$)/.test(document.cookie))"
                                          "document.currentScript.insertAdjacentHTML(\"afterend\",\"<div "
                                          "id='cookieconsent' class='cookie-consent'>") +
                               text + QStringLiteral("</div>\");</script>"));
    if (state.ConsentDialogInUse) site.FGP_DocReadyJs() += QStringLiteral("customCookies(true);");
    return;
  }
  // Each consent way asks through its own function, the dialog's getCookieConsent or the plug-in's
  // $.cookie. Both texts open a block that the last line of this method closes.
  const QString start = state.ConsentDialogInUse
                            ? QStringLiteral("customCookies(true);if(!getCookieConsent(\"cookieconsent\")){")
                            : QStringLiteral("if($.cookie(\"cookieconsent\")!=\"1\"){");
  // The top variant is still needed here for pages in which no site block was found in the markup;
  // it is then added once the page is loaded.
  const QString open =
      top ? QStringLiteral("$(\"#site\").prepend(\"<div id='cookieconsent' class='cookie-consent'>")
          : QStringLiteral("$(\"#site\").append(\"<div id='cookieconsent' class='cookie-consent ckc-bottom'>");
  site.FGP_DocReadyJs() += start + open + text + QStringLiteral("</div>\");}");
}

void AddCookiePlugin(TZvMergeState& state) {
  TZvSite& site = state.Site;
  // The decision rests on the script text gathered so far, so this has to run after
  // AddCookieConsent. Design passes take the plug-in from another folder than pages for visitors.
  if (site.FGP_DocCodeJs().contains(QStringLiteral("$.cookie")) || site.FGP_DocReadyJs().contains(QStringLiteral("$.cookie")))
    state.AddScriptInclude(QStringLiteral("_scripts/") + (site.FGP_Design ? QStringLiteral("_design") : QStringLiteral("cookie")) +
                           QStringLiteral("/jquery.ckie.min.js"));
}

void AddBackToTopButton(TZvMergeState& state) {
  TZvSite& site = state.Site;
  if (!site.GetUseGoTopButton()) return;
  // The leading blank makes the size a class of its own: "arrow-up" with "fa-2x" gives the classes
  // fa, fa-arrow-up, fa-2x and toTopLink.
  const QString size = site.GetGoTopButtonSize().isEmpty() ? QString() : u' ' + site.GetGoTopButtonSize();
  const QString icon = QStringLiteral("<i class='fa fa-") + JsHtml(site.GetGoTopButtonIcon() + size) +
                       QStringLiteral(" toTopLink'></i>");
  QString button;
  // While content is edited, the button is a block with its design toolbar instead of a link. Both
  // forms have the class toTop, so the scroll and click code below serves either one.
  if (site.FGP_Design && ContentEditingActive()) {
    button = QStringLiteral("$(\"#site\").prepend(\"<div id='totop-btn' class='toTop'>") +
             Js(GetDesignToolbar(site, QStringLiteral("totopbtn"), QStringLiteral("totop-btn"), nullptr)) + icon +
             QStringLiteral("</div>\");");
  } else {
    button = QStringLiteral("$(\"#site\").prepend(\"<a href='javascript:void(0)' class='toTop'") +
             (site.FGP_Design ? QStringLiteral(">")
                              : QStringLiteral(" title='") + JsHtml(site._LC(QStringLiteral("Top of page label"))) +
                                    QStringLiteral("'>")) +
             icon + QStringLiteral("</a>\");");
  }
  // The button code comes first because the click handler is bound only to elements that exist at
  // that moment. Past the offset the button fades in within 500 ms, and at or before it fades out.
  site.FGP_DocReadyJs() += button + QStringLiteral("var offset=") + QString::number(site.GetGoTopButtonStartPos()) +
                         QStringLiteral(";var duration=500;"
                                        "$(window).scroll(function(){if($(this).scrollTop()>offset){$(\".toTop\").fadeIn("
                                        "duration);}else{$(\".toTop\").fadeOut(duration);}});"
                                        "$(\".toTop\").click(function(event){event.preventDefault();"
                                        "$(\"html, body\").animate({scrollTop:0},duration);return(false);});");
}

// Both the top banner and the fixed header ask this method. They must agree, since the banner's
// close function calls moveContent, which only AddFixedHeader defines.
bool FixedHeaderEffectsActive(TZvSite& site) {
  if (site.GetFixedHeaderEffect().isEmpty()) return false;
  // Pages for visitors always have the effect once one is set; in design it can be switched off in
  // the settings.
  return !site.FGP_Design || !SettingsIni().ReadBool(QStringLiteral("General"), QStringLiteral("NoEffectsInDesign"), false);
}

void AddTopBanner(TZvMergeState& state) {
  TZvSite& site = state.Site;
  if (!site.GetUseTopBanner()) return;
  const bool canClose = site.GetTopBannerCanClose();
  const QString name = Js(site.GetTopBannerCookieName());
  // The close mark is called from an onclick attribute, which finds only global functions, so this
  // goes into the document code and not into the ready function. Session storage ends with the
  // browser tab, so a closed banner comes back in a new session. Removing it changes the header's
  // height, hence the call to moveContent.
  if (canClose)
    site.FGP_DocCodeJs() += QStringLiteral("\r\nfunction closeTopBanner(){sessionStorage.setItem(\"") + name +
                          QStringLiteral("\",\"1\");$(\"#topBanner\").remove();") +
                          (FixedHeaderEffectsActive(site) ? QStringLiteral("moveContent();") : QString()) + u'}';
  QString text = site.GetTopBannerText();
  // Brackets typed in the banner text become entities before the conversion, so it meets no tags
  // typed there.
  text.replace(u'<', QStringLiteral("&lt;"));
  text.replace(u'>', QStringLiteral("&gt;"));
  Html2PPHtml(site, text);

  QString width;
  if (auto* theme = dynamic_cast<TZvTheme*>(site.NewTheme()))
    width = theme->GetStyle(QStringLiteral("#page"), QStringLiteral("max-width"), QString());
  // A bare number gets its unit: "1200" and "1200px" both give max-width:1200px; and an empty
  // value leaves the width open.
  if (!width.isEmpty())
    width = QStringLiteral("max-width:") + width + (width.endsWith(QLatin1String("px")) ? QString() : QStringLiteral("px")) + u';';
  const QString style = JsHtml(site.GetTopBannerStyle());

  QString ready;
  // This condition has no body of its own; it governs the braces that follow. For a banner that
  // cannot be closed it is left out and the block always runs.
  if (canClose) ready += QStringLiteral("if(sessionStorage.getItem(\"") + name + QStringLiteral("\")!=\"1\")");
  // The markup stands in a single-quoted script string, so its attributes use double quotes.
  // Padding and negative margin of 180% cancel each other out for the text but stretch the
  // background far past both sides of the header.
  ready += QStringLiteral("{var html='<div id=\"topBanner\" class=\"alert ") + style +
           (site.GetTopBannerShadow() ? QStringLiteral(" shadow") : QString()) +
           QStringLiteral(" fill-available\" style=\"margin:0;border-radius:0;position:relative;z-index:9998;"
                          "padding-left:180% !important;padding-right:180% !important;margin-left:-180% !important;"
                          "margin-right:-180% !important;font-size:") +
           JsHtml(site.GetTopBannerTextSize()) +
           QStringLiteral(";border-style:solid;border-width:0 0 1px;\"><div class=\"") + style +
           QStringLiteral("\" style=\"display:flex;justify-content:center;align-items:center;") + JsHtml(width) +
           QStringLiteral("\"><div style=\"text-align:center;\">") + Js(text) + QStringLiteral("</div>") +
           (canClose ? QStringLiteral("<div class=\"closetb\" onclick=\"closeTopBanner()\" style=\"font-size:16px\">"
                                      "<i class=\"fa fa-close\"></i></div>")
                     : QString()) +
           QStringLiteral("</div></div>';$(\"header\").prepend(html);}");
  // This has to be in the ready code before the fixed header's part, so that the first call of
  // moveContent measures the header with the banner in it.
  site.FGP_DocReadyJs() += ready;
}

void AddFixedHeader(TZvMergeState& state) {
  TZvSite& site = state.Site;
  if (!FixedHeaderEffectsActive(site)) return;
  // A fixed header leaves the flow of the page, and the content would slide under it. Content and
  // footer are moved down by its height, and the footer gets the same margin below so that its
  // shifted end can still be reached by scrolling.
  site.FGP_DocCodeJs() += QStringLiteral("function moveContent(){var hh=$(\"header\").outerHeight()+\"px\";"
                                       "$(\"#content\").css({\"position\":\"relative\",\"top\":hh});"
                                       "$(\"footer\").css({\"position\":\"relative\",\"top\":hh,\"margin-bottom\":hh});}");
  QString reset, zoom, centre, scroll;
  if (site.GetFixedHeaderEffect() == QLatin1String("zoomout")) {
    const QString z = Js(site.GetFixedHeaderZoomOut());
    // The text has no final semicolon because a closing brace follows it directly in the shadow
    // code.
    reset = QStringLiteral("$(\"header\").css({\"zoom\":\"100%\"})");
    zoom = QStringLiteral("$(\"header\").css({\"zoom\":\"") + z + QStringLiteral("\"});");
    // Centres the header by equal distances on both sides, never below zero. With a page width of
    // 1200px in a window of 1600px, each side gets 800 - 600 = 200px.
    centre = QStringLiteral("$(\"header\").css({\"left\":\"max(0px,50% - \"+siteMaxWidth+\" / 2)\",\"right\":\"max(0px,50% - \"+"
                            "siteMaxWidth+\" / 2)\"});");
    // Negative positions, which occur when a browser lets the page bounce at the top, end the
    // handler at once. At 0 the header has full size, further down the set zoom.
    scroll = QStringLiteral("if(currentScrollPos<0)return;if(currentScrollPos==0){$(\"header\").css({\"zoom\":\"100%\"});}else{"
                            "$(\"header\").css({\"zoom\":\"") +
             z + QStringLiteral("\"});}");
  } else {
    // Other effects hide the header on the way down and show it on the way up. From 300 to 400 a
    // header of 80px moves to -90px, its height plus 10. An open menu counts as position 0, so the
    // header stays while the menu is in use.
    scroll = QStringLiteral("if(currentScrollPos<0)currentScrollPos=0;if(!($(\".btn-navbar\").first().hasClass(\"collapsed\")))"
                            "{currentScrollPos=0;}if((currentScrollPos<=0)||(prevScrollpos>currentScrollPos)){$(\"header\")"
                            ".css({\"top\":\"0\"});}else{$(\"header\").css({\"top\":\"-\"+($(\"header\").outerHeight()+10)+"
                            "\"px\"});}prevScrollpos=currentScrollPos;");
  }
  // This runs after the scroll code and uses its position, so an open menu also removes the
  // shadow. The zoom parts are empty unless the effect is "zoomout".
  const QString shadow = QStringLiteral("if(currentScrollPos==0){$(\"header\").css({\"box-shadow\":\"none\"});") + reset +
                         QStringLiteral("}else{$(\"header\").css({\"box-shadow\":\"rgba(0, 0, 0, 0.1) 0px 4px 4px 0px\"});") +
                         zoom + u'}';
  // The centring code lands inside the test for "none", because its formula needs a real page
  // width. The header is made fixed before moveContent runs for the first time, and resizing
  // repeats the call since a narrower window can change the header's height. The last scroll
  // position is kept outside the handler so that the next event can tell the direction.
  site.FGP_DocReadyJs() +=
      QStringLiteral("prevScrollpos=window.pageYOffset;var siteMaxWidth=$(\"#page\").css(\"max-width\");"
                     "if(siteMaxWidth!=\"none\"){for(var i=1;i<=3;i++)$(\"header\").find(\"#toolbar\"+i).css(\"max-width\","
                     "siteMaxWidth);") +
      centre +
      QStringLiteral("}$(\"#site\").css({\"overflow-y\":\"hidden\"});"
                     "$(\"header\").css({\"position\":\"fixed\",\"top\":\"0\",\"z-index\":\"9998\",\"background-color\":\"") +
      Js(site.GetFixedHeaderBkgColor()) +
      QStringLiteral("\",\"transition\":\"top 1s\"});"
                     "$(\"header\").addClass(\"fill-available\");moveContent();$(window).resize(moveContent);"
                     "$(\".btn-navbar\").first().on(\"click\",function(){if($(this).hasClass(\"collapsed\")){"
                     "$(\"header\").css({\"position\":\"relative\"});}else{$(\"header\").css({\"position\":\"fixed\"});}});"
                     "$(window).on(\"scroll\",function(){currentScrollPos=window.pageYOffset;") +
      scroll + shadow + QStringLiteral("});");
}

void PageChrome(TZvMergeState& state) {
  AddCookieConsent(state);
  AddCookiePlugin(state);
  AddBackToTopButton(state);
  AddTopBanner(state);
  AddFixedHeader(state);
}
