/*
 * Assembles the HTML document around a page as one string. BuildBSFrame writes the head in order,
 * adds the block from InlineStyles and the skeleton from the context, then replaces the skeleton's
 * placeholders with menu, buttons, boxes, slider and footers. Theme questions go through
 * IZvFrameTheme, which TZvSiteFrameTheme answers from the site's theme or with neutral defaults.
 * The design flag runs through all of this: design pages get cache-defeating addresses and editor
 * styles, while other pages get the advertisement and cookie styles. Markers for the later merge
 * step stay in the returned text.
 */
#include "uzvPageFrame.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>

#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVGettext.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvEventLog.h"
#include "uzvFrameWidgets.h"
#include "uzvPageStyles.h"
#include "uzvPageTitle.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"
#include "uzvTheme.h"
#include "uzvTopic.h"

namespace {

// Gives null when the site has no theme or one of another class, so each caller tests the result
// and falls back to a default.
TZvTheme* SiteTheme(TZvSite& site) { return dynamic_cast<TZvTheme*>(site.NewTheme()); }

const QString kNoParentCustomHead = QStringLiteral("<noparentcustomhead>");

QString WithoutCRLF(QString s) { return s.remove(kCrLf); }

// Removes the first tag that starts with start, up to the next ">".
void CutFirstTag(QString& s, const QString& start) {
  // The search is case-sensitive, so callers pass each spelling they want removed. If no ">"
  // follows, everything from the tag to the end of the text goes.
  const qsizetype p = s.indexOf(start);
  if (p < 0) return;
  const qsizetype e = s.indexOf(u'>', p + start.size());
  s.remove(p, (e < 0 ? s.size() : e + 1) - p);
}

// The seconds of a slider interval, "5" or "4.5".
QString Seconds(int ms) { return QString::number(double(ms) / 1000.0, 'g', 10); }

// The vertical padding grows with the font size in percent: 80 gives 8px, 81 already gives 12px,
// and anything above 90, including the default 100, gives 16px.
QString CookiePadding(int size) {
  if (size <= 70) return QStringLiteral("padding:6px 0;");
  if (size <= 80) return QStringLiteral("padding:8px 0;");
  if (size <= 90) return QStringLiteral("padding:12px 0;");
  return QStringLiteral("padding:16px 0;");
}

QString InterfaceLanguage() {
  return SettingsIni().ReadString(QStringLiteral("General"), QStringLiteral("Language"), GetUILangCode());
}

// Collects the rules that depend on site, topic and mode into a single style element. Of two rules
// with equal weight the later one wins in CSS, so the order of the additions matters.
QString InlineStyles(TZvPageContext& ctx, IZvFrameTheme& theme) {
  TZvSite& site = ctx.Site;
  TZvTopic* topic = ctx.PageTopic();
  const bool design = site.FGP_Design;
  QString s;
  if (!design && topic && topic->GetType() == QLatin1String("album") &&
      topic->GetAlbumMode().startsWith(QLatin1String("photoswipe")))
    s += theme.GetPhotoSwipeCss();
  s += QStringLiteral(".raty-comp{padding:8px 0;font-size:10px;color:") +
       site.ReadStrSetting(QStringLiteral("site.iserv.blog.config"), QStringLiteral("ratycolor"),
                           QStringLiteral("#FD9317")) +
       u'}';
  s += QStringLiteral(".zv-blogbar{display:flex;align-items:center}"
                      "@media (max-width:767px){.zv-blogbar{flex-direction:column;}}");
  if (design) s += QStringLiteral("html{overflow-y:scroll}.lve-not-generated{opacity:0.3}");
  // The class names are fixed while the sides come from the site's alignment values, so content
  // using "ta-left" or "float-l" follows the language's direction without being changed.
  s += QStringLiteral(".ta-left{text-align:") + site.FML_LeftAlign + QStringLiteral("}.ta-center{text-align:center}") +
       QStringLiteral(".ta-justify{text-align:justify}.ta-right{text-align:") + site.FML_RightAlign +
       QStringLiteral("}.float-l{float:") + site.FML_LeftAlign + QStringLiteral("}.float-r{float:") +
       site.FML_RightAlign + u'}' +
       QStringLiteral(".flexobj{flex-grow:0;flex-shrink:0;margin-right:1em;margin-left:1em}"
                      ".flexrow{display:flex !important;align-items:center}.flexrow-align-start{align-items:start}"
                      "@media (max-width:767px){.flexrow{flex-direction:column}.flexrow-align-start{align-items:center}}");
  // The advertisements' closable box has the light alert background: its texts and links in a
  // dark colour (the links underlined), which the alert's own colours do not give.
  if (!design && !site.F_AdProvider.isEmpty())
    s += QStringLiteral(".zv-ad.alert,.zv-ad.alert a{color:#5e4a21}.zv-ad.alert a{text-decoration:underline}");
  const bool showCookies = site.GetShowCookieConsent();
  // The width rule is written only for a custom consent box under GDPR compliance, and a width of
  // 620 adds nothing.
  if (site.GetComplyToGDPR() && showCookies && site.GetUseCustomCookieConsent() &&
      site.GetCookieBoxMaxWidth() != QLatin1String("620"))
    s += QStringLiteral("#dlgcookies{max-width:") + site.GetCookieBoxMaxWidth() + QStringLiteral("px}");
  if (showCookies && !design) {
    const QString fontSize = site.GetCookieConsentFontSize();
    QString number = fontSize;
    // The percent sign is dropped only to get a number for the comparisons. "90%" gives 90; a
    // value such as "12px" does not parse and counts as 100. The style rule below still receives
    // the setting's original text.
    ReplaceFirst(number, QStringLiteral("%"), QString());
    bool ok = false;
    int size = number.toInt(&ok);
    if (!ok) size = 100;
    s += QStringLiteral(".cookie-consent{width:100%;") + CookiePadding(size) +
         QStringLiteral("position:relative;z-index:9800;text-align:center;}"
                        ".ckc-bottom{position:fixed;bottom:0;left:0;right:0;height:auto;}"
                        ".cookie-consent,.cookie-consent button{font-size:") +
         fontSize + u'}';
    // Sizes below 100 also get a tighter line height on the buttons; at 100 and above the
    // inherited one stays.
    if (size <= 99) s += QStringLiteral(".cookie-consent button{line-height:1.4em}");
    s += QStringLiteral(".cookie-consent a{font-weight:bold;text-decoration:none}"
                        ".cookie-consent a:hover{text-decoration:underline}"
                        ".cookie-consent .no-deco-hover a:hover{text-decoration:none}");
  }
  const QString zoom = theme.GetSliderZoomEffect();
  // The zoom is left out when the theme has a slider transition, since this rule sets a transition
  // of its own on the active slide.
  if (!zoom.isEmpty() && theme.GetSliderTransition().isEmpty()) {
    // With "zoom-out" a slide waits at scale 1.1 and shrinks to 1 while active; any other effect
    // grows it from 1 to 1.1. The scaling lasts one slider interval, so 4500 ms is written as
    // "4.5s" and the movement ends about when the slide changes.
    const bool zoomOut = zoom == QLatin1String("zoom-out");
    const QString itemScale = zoomOut ? QStringLiteral("1.1") : QStringLiteral("1");
    const QString activeScale = zoomOut ? QStringLiteral("1") : QStringLiteral("1.1");
    s += QStringLiteral("#main-carousel>.carousel-inner>.item{transform:scale(") + itemScale +
         QStringLiteral(");}#main-carousel>.carousel-inner>.active{transform:scale(") + activeScale +
         QStringLiteral(");transition:0.6s ease-in-out left,transform ") + Seconds(theme.GetSliderInterval()) +
         QStringLiteral("s;}");
  }
  // Theme editing comes before content editing: when both are on, only the outline styles for
  // theme parts are written and the toolbar variables are left out.
  if (design && EditorFlags().ThemeEditingActive) {
    s += QStringLiteral(".lve-thm-editable {position:relative}.lve-thm-editable:hover {outline:1px dotted #0088cc}");
  } else if (design && ContentEditingActive()) {
    // These are CSS custom properties on the root element, so they only have an effect where
    // another rule reads them.
    s += QStringLiteral("  :root {");
    if (SettingsIni().ReadBool(QStringLiteral("General"), QStringLiteral("DesignToolbarOnLeft"), false))
      s += QStringLiteral("    --lve-left-position: 1px;\r\n    --lve-right-position: auto;");
    if (SiteHost().DarkColorScheme())
      s += QStringLiteral("    --toolbar-background: #222;\r\n    --toolbar-hover-background: #666;\r\n    --toolbar-color: white;");
    else
      s += QStringLiteral("--toolbar-hover-background:") + SiteHost().ButtonHighlightColor() + u';';
    // Size 1 zooms the toolbar to 85% and size 2 to 70%; with 0 or any other number the variable
    // stays undefined.
    const int size = SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("DesignToolbarSize"), 0);
    if (size == 1) s += QStringLiteral("    --toolbar-zoom: 85%;");
    else if (size == 2) s += QStringLiteral("    --toolbar-zoom: 70%;");
    s += QStringLiteral("  }");
  }
  // Keeps blocks that cannot be edited at least 16px high, so an empty one does not collapse to
  // nothing.
  if (design && EditorFlags().CKEditMode) s += QStringLiteral("[contenteditable=false]{min-height:16px;}");
  if (IsPfn(ctx.Topic, ZvPfnCheckout))
    s += QStringLiteral("table tr td.empty-cell {border:none;background-color:transparent}"
                        "#div_co input, #div_co select,#div_co textarea{max-width:100%}"
                        "div.sc-navbar{padding-top:24px}div.sc-navbar .btn{margin:8px}"
                        "@media only screen and (max-width:767px){.centered-phone{text-align:center}}"
                        "#cpn{width:96px;margin-top:9px}@media only screen and (max-width:480px){#cpn{width:48px}}");
  // Applies to print media only: it hides the menu, cart, search, share and language boxes, which
  // have no use on paper, and sets small plain type.
  if (PdfExportActive)
    s += QStringLiteral("@media print{#mainmenu,#button-cart,#searchbox,#sharebox,#langselect{display:none}"
                        "#site,#page,#content,#topic,#top-content,.zv-para,.btn{font-family:verdana,sans-serif;"
                        "font-size:10px;line-height:normal} h1,#logo{font-size:14px}.zv-para h2{font-size:12px}"
                        "h3,h4,h5,h6{font-size:11px;font-weight:bold}a:link:after{content:\" \";font-size:1pt}}");
  return QStringLiteral("<style>") + s + QStringLiteral("</style>");
}

} // namespace

void TZvSiteFrameTheme::CheckBSFiles() {
  // Without a usable theme this does nothing, and the style sheets in the output folder stay as
  // they are.
  if (TZvTheme* t = SiteTheme(FSite)) t->CheckBSFiles();
}
bool TZvSiteFrameTheme::GetUseFlatBootstrap() const {
  TZvTheme* t = SiteTheme(FSite);
  return t && t->GetUseFlatBootstrap();
}
QString TZvSiteFrameTheme::GetWebFontLinks(const QString& scriptSubset) const {
  TZvTheme* t = SiteTheme(FSite);
  return t ? t->GetWebFontLinks(scriptSubset) : QString();
}
QString TZvSiteFrameTheme::GetSliderZoomEffect() const {
  TZvTheme* t = SiteTheme(FSite);
  return t ? t->GetSliderZoomEffect() : QString();
}
QString TZvSiteFrameTheme::GetSliderTransition() const {
  TZvTheme* t = SiteTheme(FSite);
  return t ? t->GetSliderTransition() : QString();
}
// The default of 5000 ms applies without a theme, so callers can always turn the answer into a
// duration.
int TZvSiteFrameTheme::GetSliderInterval() const {
  TZvTheme* t = SiteTheme(FSite);
  return t ? t->GetSliderInterval() : 5000;
}
QString TZvSiteFrameTheme::GetPhotoSwipeCss() const {
  TZvTheme* t = SiteTheme(FSite);
  return t ? t->FCssPSW : QString();
}
QString TZvSiteFrameTheme::GetSharedLinksHtml(const QString& mode, const TZvShareLinks& links) {
  TZvTheme* t = SiteTheme(FSite);
  return t ? t->GetSharedLinksHtml(mode, links) : QString();
}
QString TZvSiteFrameTheme::GetPageCarouselHtml(const QString& mode, QString& script, const QString& pageUid,
                                               bool isHome, bool isPseudo, const QString& homeUid) {
  // Cleared before the theme is looked up, so a caller's earlier script does not survive when
  // there is no theme to fill it.
  script.clear();
  TZvTheme* t = SiteTheme(FSite);
  return t ? t->GetPageCarouselHtml(mode, script, pageUid, isHome, isPseudo, homeUid) : QString();
}

// One table for the whole process, made at the first call. A function not yet registered is an
// empty std::function and throws when called, so it has to be tested first, as BuildBSFrame does.
TZvFrameHooks& FrameHooks() {
  static TZvFrameHooks hooks;
  return hooks;
}

QString CleanMetaContent(const QString& text, bool quotedPart) {
  if (quotedPart) {
    const qsizetype a = text.indexOf(u'"');
    if (a >= 0) {
      // In 'The "Blue Door" shop' the quotes are at 4 and 14, which gives "Blue Door". An empty
      // pair, or a single quote mark with no partner, falls through to the general cleaning below.
      const qsizetype b = text.indexOf(u'"', a + 1);
      if (b > a + 1) return text.mid(a + 1, b - a - 1);
    }
  }
  QString s = text;
  s.replace(kCrLf, QStringLiteral(" "));
  // The result goes into an attribute delimited by double quotes, which a double quote in the text
  // would end early.
  s.replace(u'"', u'\'');
  return s;
}

QString BuildBSFrame(TZvPageContext& ctx, const QString& titleOverride, const QString& descriptionOverride,
                     const QString& headExtra, IZvFrameTheme* themeArg) {
  TZvSite& site = ctx.Site;
  // Declared before the restoring guard on purpose. Locals are destroyed in reverse order, so the
  // context gets its previous theme back before this one is freed and is not left with a dangling
  // pointer on any return path.
  std::unique_ptr<TZvSiteFrameTheme> ownTheme;
  if (!themeArg) ownTheme = std::make_unique<TZvSiteFrameTheme>(site);
  IZvFrameTheme& theme = themeArg ? *themeArg : *ownTheme;
  IZvPageTheme* previousPageTheme = ctx.Theme;
  // A theme the context already has is kept, so it can differ from the local "theme" used for the
  // frame's own parts.
  if (!ctx.Theme) ctx.Theme = &theme;
  struct RestoreTheme {
    TZvPageContext& c;
    IZvPageTheme* t;
    ~RestoreTheme() { c.Theme = t; }
  } restore{ctx, previousPageTheme};

  if (DebugMode() > 0) LogEvent(QStringLiteral("GeneratePage.BuildBSFrame"));
  TZvTopic* topic = ctx.PageTopic();
  const bool design = site.FGP_Design;
  const bool rtl = site.FML_IsRTL;
  const QString rtlSuffix = rtl ? QStringLiteral("-rtl") : QString();

  QString r;
  // PHP has to start the session before any output is sent, so this stands ahead of the doctype.
  // It is written only when publishing a topic whose file name ends in ".php", in any letter case.
  if (site.FGP_Publish && topic && topic->GetTopicHTMLFilename().toLower().endsWith(QLatin1String(".php")) &&
      site.GetUsePhpSessionStart())
    r = QStringLiteral("<?php session_start(); ?>");

  r += QStringLiteral("<!doctype html><html lang=\"") + site.FML_LangISO639 + u'"';
  if (rtl) r += QStringLiteral(" dir=\"rtl\"");
  r += QStringLiteral("><head><meta charset=\"utf-8\"><title>");
  // An override, such as an item's title, wins over the topic's title. With neither an override
  // nor a topic the title element stays empty.
  if (!titleOverride.isEmpty()) r += HtmlEscape(titleOverride);
  else if (topic)
    r += PageNameText(topic->GetMETATitle());
  r += QStringLiteral("</title>");

  // The grid style sheets are the same for every page of a build's pass: checked at its first
  // page made from the site's own theme (another theme is checked at each page).
  if (site.FGP_Design || !theme.IsSiteTheme() || ctx.PassCache().FirstTime(QStringLiteral("bootstrap-files")))
    theme.CheckBSFiles();

  if (topic && topic->GetForceRefresh())
    r += QStringLiteral("<meta http-equiv=\"refresh\" content=\"") + QString::number(topic->GetRefreshInterval()) +
         QStringLiteral("\">");

  const QString authorTag = QStringLiteral("<meta name=\"author\" content=\"");
  // A topic that wants its own author but has only blanks there falls back to the site's author;
  // if that is blank too, no tag is written.
  if (topic && topic->GetUseAuthor() && !topic->GetAuthorName().trimmed().isEmpty())
    r += authorTag + CleanMetaContent(topic->GetAuthorName().trimmed(), true) + QStringLiteral("\">");
  else if (!site.GetAuthorName().trimmed().isEmpty())
    r += authorTag + CleanMetaContent(site.GetAuthorName().trimmed(), true) + QStringLiteral("\">");

  if (!site.GetRating().trimmed().isEmpty())
    r += QStringLiteral("<meta name=\"rating\" content=\"") + CleanMetaContent(site.GetRating(), false) +
         QStringLiteral("\">");

  const QString descriptionTag = QStringLiteral("<meta name=\"description\" content=\"");
  if (!descriptionOverride.isEmpty())
    r += descriptionTag + CleanMetaContent(descriptionOverride, false) + QStringLiteral("\">");
  else if (topic && !topic->GetMETADescription().trimmed().isEmpty())
    r += descriptionTag + CleanMetaContent(topic->GetMETADescription(), false) + QStringLiteral("\">");

  const QString flat = theme.GetUseFlatBootstrap() ? QStringLiteral(".flat") : QString();
  // A right-to-left site with the flat variant gets "bootstrap-rtl.flat.min.css". The preload link
  // and the style sheet link share this string, because a preload helps only when both addresses
  // match.
  const QString gridSheet = QStringLiteral("_scripts/bootstrap/css/bootstrap") + rtlSuffix + flat + QStringLiteral(".min.css");
  if (site.FGP_Publish && site.GetUsePreload()) {
    r += ctx.GetPreloadLinks(QStringLiteral("_frame/style") + rtlSuffix + QStringLiteral(".css"));
    r += ctx.GetPreloadLinks(gridSheet);
    r += ctx.GetPreloadLinks(QStringLiteral("_scripts/bootstrap/css/font-awesome.min.css"));
    r += QStringLiteral("<!--PRELOAD-->");
  }

  // The marker in headExtra lets a page shut out the site's custom head. Without it the page's own
  // extras come first and the custom head follows.
  if (!headExtra.contains(kNoParentCustomHead)) {
    r += WithoutCRLF(headExtra);
    QString custom;
    if (!design || site.GetUseCustomHeadInDesign()) custom = site.GetCustomHEAD();
    // A base tag would make the browser resolve relative addresses such as "_frame/style.css"
    // against another place, so design pages lose it, in both spellings.
    if (design) {
      CutFirstTag(custom, QStringLiteral("<base "));
      CutFirstTag(custom, QStringLiteral("<BASE "));
    }
    // Compacting comes before the line breaks are taken out, so it still sees where each line of a
    // script ends.
    custom = CompactStyleAndScript(custom);
    if (!custom.isEmpty()) r += WithoutCRLF(custom);
  } else {
    // The marker itself is removed after compacting and does not reach the page.
    r += CompactStyleAndScript(headExtra).remove(kNoParentCustomHead);
  }

  // Search engines are kept away from pages without a topic, such as the checkout, from topics
  // that ask for it and from exported templates.
  if (!topic || topic->GetMETADisableRobots() || site.FGP_ExportTemplate)
    r += QStringLiteral("<meta name=\"robots\" content=\"noindex,nofollow,noarchive\">");
  if (site.GetGoogleDiagMethod() == 1 && !site.GetGoogleDiagMetaTag().isEmpty()) r += site.GetGoogleDiagMetaTag();
  if (!design && site.GetMetaGenerator() == QLatin1String("Zarvo version"))
    r += QStringLiteral("<meta name=\"generator\" content=\"Dovran Zarvo ") + ZvVersionString() + QStringLiteral("\">");
  r += site.GetGooglebotMeta();

  r += QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">");
  if (site.GetUseRSS())
    r += QStringLiteral("<link href=\"rss") + site.FML_LangISO639Ext +
         QStringLiteral(".xml\" rel=\"alternate\" type=\"application/rss+xml\">");
  r += site.GetFaviconsHtml();
  QString breaker;
  if (design) {
    const QFileInfo grid(site.FDirOutput + QStringLiteral("_scripts/bootstrap/css/bootstrap.min.css"));
    // A grid sheet written less than five minutes ago gets a random query, so the preview does not
    // show a cached copy: at an age of 299 seconds it is added, at 300 no longer.
    if (grid.exists() && grid.lastModified().secsTo(QDateTime::currentDateTime()) < 5 * 60)
      breaker = u'?' + ZvRandomAlphaNum(4);
  }
  r += QStringLiteral("<link href=\"") + gridSheet + breaker + QStringLiteral("\" rel=\"stylesheet\">");
  static const QStringList cyrillic = {QStringLiteral("ru"), QStringLiteral("be"), QStringLiteral("bg"),
                                       QStringLiteral("mk"), QStringLiteral("sr"), QStringLiteral("uk")};
  // Only the languages listed above ask for the Cyrillic subset; for all others the theme gets an
  // empty subset text.
  r += theme.GetWebFontLinks(cyrillic.contains(site.FML_LangISO639) ? QStringLiteral("&subset=latin,cyrillic")
                                                                     : QString());

  if (design) {
    // The browser itself adds the link, with a new random number at each load, so an edited theme
    // shows even when the same page is loaded again.
    r += QStringLiteral("<script>var fileref=document.createElement(\"link\");"
                        "fileref.setAttribute(\"rel\", \"stylesheet\");fileref.setAttribute(\"type\", \"text/css\");"
                        "fileref.setAttribute(\"href\", \"_frame/style") +
         rtlSuffix +
         QStringLiteral(".css?v=\" + Math.random() * 99999999 );"
                        "document.getElementsByTagName(\"head\")[0].appendChild(fileref);</script>");
    r += QStringLiteral("<script>window.ZARVO_UILANG=\"") + InterfaceLanguage() + QStringLiteral("\"</script>");
  } else {
    r += QStringLiteral("<link href=\"_frame/style") + rtlSuffix + QStringLiteral(".css");
    // Snapshots and exported templates get a random query fixed in the page, so a cached style
    // sheet from an earlier run is not used.
    if (site.FGP_4Snapshot || site.FGP_ExportTemplate) r += QStringLiteral("?dummy=") + ZvRandomAlphaNum(6);
    r += QStringLiteral("\" rel=\"stylesheet\">");
  }
  // The merge step puts the page's style sheets here, ahead of the inline block, so the inline
  // rules win over included ones of equal weight.
  r += QStringLiteral("<!--CSS-INCLUDES-->");
  r += InlineStyles(ctx, theme);
  // A build writes the print sheet before its pages; design pages look each time.
  const QString printSheet = site.FDirOutput + QStringLiteral("_frame/print.css");
  if (design ? QFileInfo::exists(printSheet) : ctx.PassCache().FileExists(printSheet))
    r += QStringLiteral("<link href=\"_frame/print.css\" rel=\"stylesheet\" type=\"text/css\" media=\"print\">");
  if (FrameHooks().GetGoogleAnalyticsScript) r += FrameHooks().GetGoogleAnalyticsScript(site);
  if (FrameHooks().GetFacebookPixelScript) r += FrameHooks().GetFacebookPixelScript(site);
  // The skeleton goes in with its placeholders unfilled. The script markers stand at the end of
  // the body, so scripts put there run after the page's elements exist.
  r += QStringLiteral("</head><body>") + ctx.BuildSkeleton() +
       QStringLiteral("<!--JS-INCLUDES--><!--JS-DOCCODE--><!--JS-DOCREADY--></body></html>");

  const QString h1Marker = QStringLiteral("<!--H1_FULLWIDTH-->");
  // A topic with a local menu keeps the marker at this point. Otherwise a full-width theme gets
  // the heading here; if the theme does not ask for it, the marker is removed, except on design
  // pages, where it stays.
  if (!(topic && topic->GetUseLocalMenu())) {
    if (theme.GetTopicTitleFullPage()) ReplaceFirst(r, h1Marker, GenerateH1(site, ctx.Topic, true));
    else if (!design) ReplaceFirst(r, h1Marker, QString());
  }
  // From here on the calls edit the complete document in place, so each one sees what the earlier
  // ones have inserted.
  FillFrameLogo(ctx, r);
  ReplaceFirst(r, QStringLiteral("<!--menu-->"), ctx.BuildMainMenu());
  FillFrameLoginButton(ctx, r);
  FillFrameCartButton(ctx, r);
  RemoveFrameToolbarMarkers(r);
  FillFrameSearchBox(ctx, r);
  // Takes the frame theme rather than the context's theme, whose interface has neither the share
  // links nor the slider; the slider call below does the same.
  FillFrameShareBox(ctx, theme, r);
  FillFrameLangSelector(ctx, r);
  FillFrameSlider(ctx, theme, r);
  FillFrameFooters(ctx, r);
  return r;
}
