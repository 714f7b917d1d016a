#include "uzvFeatureBlocks.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include <utility>

#include "sDVFiles.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvAdBlocks.h"
#include "uzvCdnIntegrity.h"
#include "uzvFeatureScripts.h"
#include "uzvFolders.h"
#include "uzvInternalRefs.h"
#include "uzvLegalLinks.h"
#include "uzvMapObject.h"
#include "uzvMergeState.h"
#include "uzvPageContext.h"
#include "uzvPageGen.h"
#include "uzvRenderState.h"
#include "uzvRibbonsCompare.h"
#include "uzvShopIncludes.h"
#include "uzvSite.h"
#include "uzvSubscribePopup.h"
#include "uzvTheme.h"
#include "uzvTopic.h"

namespace {

// The host of an outside service: [Services] key in the program settings, def when unset.
QString Host(const char* key, const char* def) {
  const QString host =
      SettingsIni().ReadString(QStringLiteral("Services"), QString::fromLatin1(key), QString::fromLatin1(def)).trimmed();
  return host.isEmpty() ? QString::fromLatin1(def) : host;
}

QString Js(const QString& s) { return EscapeJSString(s, QStringLiteral("<br>")); }

bool Has(const QString& text, const char* what) { return text.contains(QLatin1String(what)); }

// The page is the site's intro page (a real topic whose uid the site names).
bool IsIntroPage(TZvMergeState& state) {
  TZvTopic* topic = state.Context.PageTopic();
  if (!topic) return false;
  const QString intro = state.Site.GetSiteIntroPageUID();
  return !intro.isEmpty() && topic->GetTopicUID() == intro;
}

bool IsCheckoutPage(const TZvMergeState& state) {
  return state.Context.Topic.IsPseudo() && state.Context.Topic.code == 1;
}

// The block of page from the first start marker to the next end marker, markers included;
// empty when either is missing.
QString BlockFrom(const QString& page, const QString& start, const QString& end) {
  const qsizetype a = page.indexOf(start);
  if (a < 0) return {};
  const qsizetype b = page.indexOf(end, a + start.size());
  if (b < 0) return {};
  return page.mid(a, b + end.size() - a);
}

void KeepFirst(QString& page, const QString& block) {
  if (!block.isEmpty()) page = RemoveDuplicateText(page, block);
}

// The integrity and cross-origin attributes of a CDN copy of a staged file; none when its
// digest is unknown.
QString IntegrityAttrs(const QString& file) {
  const QString value = CdnFileIntegrity(file, QStringLiteral("sha512"));
  if (value.isEmpty()) return {};
  return QStringLiteral(" integrity=\"") + value + QStringLiteral("\" crossorigin=\"\"");
}

QString LottieCdn(const QString& path) { return QStringLiteral("https://") + Host("NpmCdnHost", "unpkg.com") + path; }

} // namespace

void RegisterFeatureBlocks() { MergeHooks().FeatureBlocks = FeatureBlocks; }

void FeatureBlocks(TZvMergeState& state) {
  AddSimpleFeatureIncludes(state);
  AddCopyLinkButtons(state);
  AddSideMenu(state);
  AddFormFieldScripts(state);
  AddSiteAgreement(state);
  MarkSnowScript(state);
  AddRibbons(state);
  AddPictureComparison(state);
  AddTwitter(state);
  AddAdvertisingConsent(state);
  AddCountersAndTags(state);
  AddParagraphAnchors(state);
  AddCaptchaAndThemeless(state);
  AddNoopener(state);
  ReplacePrivacyPlaceholder(state);
  AddPopupBoxes(state);
  AddShowMoreButtons(state);
  AddLateIncludes(state);
  AddMaps(state);
  AddSocialScripts(state);
  AddServiceScripts(state);
  AddScrollEffects(state);
}

void AddSimpleFeatureIncludes(TZvMergeState& state) {
  TZvSite& site = state.Site;
  // 20. The picture viewer.
  if (Has(site.FGP_DocCodeJs(), "PhotoSwipe(")) {
    state.AddStyleInclude(QStringLiteral("_scripts/photoswipe/photoswipe.css"));
    state.AddStyleInclude(QStringLiteral("_scripts/photoswipe/default-skin/default-skin.css"));
    state.AddScriptInclude(QStringLiteral("_scripts/photoswipe/photoswipe.min.js"));
    state.AddScriptInclude(QStringLiteral("_scripts/photoswipe/photoswipe-ui-default.min.js"));
  }
  // 21, 22. Animation players: local copies unless the site loads libraries from outside;
  // design pages always use the local ones.
  const bool outside = !site.FGP_Design && site.GetUseExternalFontLibrairies();
  if (state.PageHas("<lottie-player"))
    state.AddScriptInclude(outside ? LottieCdn(QStringLiteral("/@lottiefiles/lottie-player@2.0.2/dist/lottie-player.js"))
                                   : QStringLiteral("_scripts/lottie/lottie-player.js"));
  if (state.PageHas("<dotlottie-player"))
    state.AddScriptInclude(outside ? LottieCdn(QStringLiteral("/@dotlottie/player-component@2.7.2/dist/dotlottie-player.mjs"))
                                   : QStringLiteral("_scripts/dotlottie/dotlottie-player.mjs"));
  // 23. TikTok embeds: one tag per trace check, not de-duplicated.
  if (state.PageHas("<blockquote class=\"tiktok-embed\"")) {
    state.JsIncludes += QStringLiteral("<script async src=\"https://") + Host("TikTokHost", "www.tiktok.com") +
                        QStringLiteral("/embed.js\"></script>");
    // Until TikTok's script puts the player in (or when the visitor's browser refuses it), the
    // pasted code shows its text: its links are told from it by more than their colour, and
    // its least width (325 px in TikTok's code) gives way on the smallest phones.
    site.FGP_DocCss() +=
        QStringLiteral(".tiktok-embed{min-width:0!important}.tiktok-embed a{text-decoration:underline}");
  }
}

void AddCopyLinkButtons(TZvMergeState& state) {
  // 24.
  if (!state.PageHas(" onclick=\"return copyLnk2Clpbrd(")) return;
  state.Site.FGP_DocCodeJs() += GetCopyLinkScript();
  ReplaceFirst(state.PageHtml, QStringLiteral("</body>"),
               QStringLiteral("<div id=\"snackbar\">") + HtmlEscape(state.Site._LC(QStringLiteral("Link copied to clipboard"))) +
                   QStringLiteral("</div></body>"));
}

void AddSideMenu(TZvMergeState& state) {
  // 25.
  TZvSite& site = state.Site;
  if (!site.GetUseAsideMenu() || PdfExportActive) return;
  const QString targets = site.GetAsideMenuTargetTopics();
  if (targets != QLatin1String("all")) {
    TZvTopic* topic = state.Context.PageTopic();
    if (!topic) return;
    if (!QString(u';' + targets + u';').contains(QString(u';' + topic->GetTopicUID() + u';'))) return;
  }
  state.SideMenuLines = site.GetAsideMenuLinks().split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  if (!state.SideMenuLines.isEmpty() && state.SideMenuLines.last().isEmpty()) state.SideMenuLines.removeLast();
  QString links;
  for (const QString& line : std::as_const(state.SideMenuLines)) {
    if (line.isEmpty()) {
      links += QStringLiteral("<hr>");
      continue;
    }
    const qsizetype sep = line.indexOf(QChar(0x2030));
    const QString label = sep < 0 ? line : line.left(sep);
    QString anchor = sep < 0 ? QString() : line.mid(sep + 1);
    if (anchor.isEmpty()) anchor = QStringLiteral("<a href=\"#\"></a>");
    Html2PPHtml(site, anchor);
    ReplaceFirst(anchor, QStringLiteral("><"), u'>' + label + u'<');
    links += anchor;
  }
  ReplaceFirst(state.PageHtml, QStringLiteral("<main id=\"content\" "),
               QStringLiteral("<div id=\"sidenav-btn\" class=\"sidenav close-sidebar\" role=\"navigation\"><p title=\"") +
                   HtmlEscape(site._LC(QStringLiteral("Collapsed menu button label"))) +
                   QStringLiteral("\" onclick=\"return openSideBar()\">&gt;</p><a href=\"javascript:closeSideBar()\" "
                                  "class=\"closebtn\" title=\"") +
                   HtmlEscape(site._LC(QStringLiteral("Close a zoomed image window prompt"))) +
                   QStringLiteral("\">&times;</a>") + links + QStringLiteral("</div><main id=\"content\" "));
  const bool animate = site.GetAnimateAsideMenuBtn();
  site.FGP_DocCodeJs() += QStringLiteral("function openSideBar(){") +
                        (animate ? QStringLiteral("stopSidenavAnim();") : QString()) +
                        QStringLiteral("$(\".sidenav\").removeClass(\"close-sidebar\").addClass(\"open-sidebar\");"
                                       "return false;}"
                                       "function closeSideBar(){$(\".sidenav\").removeClass(\"open-sidebar\");"
                                       "$(\".sidenav\").addClass(\"close-sidebar\");$(\".sidenav\").hide(200);"
                                       "setTimeout(function(){$(\".sidenav\").show();},500);}");
  if (animate) {
    const bool publish = site.FGP_Publish;
    site.FGP_DocCodeJs() += QStringLiteral("function stopSidenavAnim(){$(\"#sidenav-btn\").removeClass(\"vert-shake\");") +
                          (publish ? QStringLiteral("$.cookie(\"stopSidenavAnim\",\"1\",{expires:30});")
                                   : QStringLiteral("sessionStorage.setItem(\"stopSidenavAnim\",\"1\");")) +
                          u'}';
    site.FGP_DocReadyJs() += (publish ? QStringLiteral("if($.cookie(\"stopSidenavAnim\")==\"1\"){")
                                    : QStringLiteral("if(sessionStorage.getItem(\"stopSidenavAnim\")==\"1\"){")) +
                           QStringLiteral("stopSidenavAnim();}else $(\"#sidenav-btn\").addClass(\"vert-shake\");");
  }
}

void AddFormFieldScripts(TZvMergeState& state) {
  TZvSite& site = state.Site;
  // 26.
  if (Has(site.FGP_DocCodeJs(), "isFieldVisible(") && !Has(site.FGP_DocCodeJs(), "function isFieldVisible(")) {
    site.FGP_DocCodeJs() += GetIsFieldVisibleScript();
    if (state.PageHas(" onclick=\"switch_")) site.FGP_DocCodeJs() += GetShowHideFormFieldsScript();
  }
  // 27.
  if (site.FGP_Publish && (Has(site.FGP_DocReadyJs(), ".swipe") || state.Context.TopicType == QLatin1String("calendar")))
    state.AddScriptInclude(QStringLiteral("_scripts/jquery/jquery.mobile.custom.min.js"));
  // 28.
  if (site.FGP_Design || state.PageHas("\"mpv_pics")) site.FGP_DocCodeJs() += GetMultiPictureViewerScript();
}

void AddSiteAgreement(TZvMergeState& state) {
  // 29.
  TZvSite& site = state.Site;
  if (site.FGP_Design) return;
  const QString introUid = site.GetSiteIntroPageUID();
  if (introUid.isEmpty()) return;
  TZvTopic* intro = site.GetTopicFromUID(introUid);
  if (!intro) return;
  const bool onIntro = IsIntroPage(state);
  if (site.FGP_Publish && !onIntro) {
    if (state.Context.Topic.IsPseudo() || state.Context.PageTopic())
      ReplaceFirst(state.PageHtml, QStringLiteral("</head>"),
                   QStringLiteral("<script>if(document.cookie.indexOf(\"siteagreement=1\")<0)document.location.href=\"") +
                       Js(intro->GetTopicHTMLFilename()) + QStringLiteral("\";</script></head>"));
    return;
  }
  if (!onIntro) return;
  QString selector = QStringLiteral(".btn");
  static const struct {
    const char* kind;
    const char* link;
  } kinds[] = {{"primary", "<a class=\"btn btn-primary"}, {"info", "<a class=\"btn btn-info"},
               {"success", "<a class=\"btn btn-success"}, {"warning", "<a class=\"btn btn-warning"},
               {"danger", "<a class=\"btn btn-danger"},   {"inverse", "<a class=\"btn btn-inverse"}};
  for (const auto& k : kinds) {
    if (state.PageHas(k.link)) {
      selector = QStringLiteral(".btn-") + QLatin1String(k.kind);
      break;
    }
  }
  const QString cookie =
      intro->GetIsProtected()
          ? QStringLiteral("var expdate=new Date();expdate.setTime(expdate.getTime()+(2*3600*1000));"
                           "$.cookie(\"siteagreement\",\"1\",{expires:expdate});")
          : QStringLiteral("$.cookie(\"siteagreement\",\"1\");");
  const QString handler = QStringLiteral("$(document).on(\"click\",\"") + selector + QStringLiteral("\",function(evt){");
  if (!state.PageHas("%ZV-SITE-AGREEMENT%")) {
    site.FGP_DocReadyJs() += handler + cookie + QStringLiteral("});");
    return;
  }
  ReplaceFirst(state.PageHtml, QStringLiteral("%ZV-SITE-AGREEMENT%"),
               QStringLiteral("<div style=\"display:flex;align-items:center;justify-content:center\"><form name=\"agreementform\">"
                              "<label style=\"display:flex\"><div class=\"btn-onoff\"><input type=\"checkbox\" "
                              "name=\"siteagreement\" class=\"btn-onoff-checkbox\" id=\"siteagreement\"><label "
                              "class=\"btn-onoff-label\" for=\"siteagreement\"></label></div><span>") +
                   HtmlEscape(site._LC(QStringLiteral("Site agreement label"))) +
                   QStringLiteral("</span></label></form></div>"));
  site.FGP_DocReadyJs() += handler + QStringLiteral("if($(\"#siteagreement\").is(\":checked\")){") + cookie +
                         QStringLiteral("}else{evt.preventDefault();alert(\"") +
                         Js(site._LC(QStringLiteral("Site agreement confirmation"))) + QStringLiteral("\");}});");
}

void MarkSnowScript(TZvMergeState& state) {
  // 30. Every script tag of the snow script gets its version and id; addresses shown as
  // escaped text stay as they are.
  if (state.Site.FGP_Design) return;
  const QString address = SnowScriptAddress() + u'"';
  QString& page = state.PageHtml;
  qsizetype at = page.indexOf(address);
  while (at >= 0) {
    const qsizetype end = at + address.size();
    if (page.mid(end, 3) == QLatin1String("&gt")) {
      at = page.indexOf(address, end);
      continue;
    }
    const QString replacement = address.left(address.size() - 1) + QStringLiteral("?8\" id=\"_x2\"");
    page.replace(at, address.size(), replacement);
    at = page.indexOf(address, at + replacement.size());
  }
}

void AddRibbons(TZvMergeState& state) {
  // 31.
  TZvSite& site = state.Site;
  if (!state.PageHas("class=\"ribbon-wrapper")) return;
  site.FGP_RibbonUsed() = true;
  if (!site.FGP_Design) return;
  const QString file = site.DirOutput() + QStringLiteral("_scripts/css/ribbon.css");
  QDir().mkpath(site.DirOutput() + QStringLiteral("_scripts/css"));
  QFile::remove(file);
  SaveTextFileUTF8(file, GenerateRibbonCss(site), false);  // a failure leaves the link without rules
  state.AddStyleInclude(QStringLiteral("_scripts/css/ribbon.css"));
}

void AddPictureComparison(TZvMergeState& state) {
  // 32.
  TZvSite& site = state.Site;
  const bool onPage = state.PageHas(" class=\"img-comp-container\" ");
  if (!site.FGP_Design && !onPage) return;
  site.FGP_DocCss() += GetImgComparisonCSS();
  site.FGP_DocCodeJs() += GetImgComparisonJS(site.FGP_Design);
  if (onPage) site.FGP_DocReadyJs() += QStringLiteral("initImgComparisons();");
}

void AddTwitter(TZvMergeState& state) {
  TZvSite& site = state.Site;
  // 33. Picture zoom.
  if (site.FGP_Design || Has(site.FGP_DocReadyJs(), ".elevateZoom("))
    state.AddScriptInclude(QStringLiteral("_scripts/evzoom/jquery.elevateZoom-3.0.8.min.js"));
  // 34.
  if (site.FGP_Design || !state.PageHas(" class=\"twitter-")) return;
  const QString host = Host("TwitterWidgetsHost", "platform.twitter.com");
  const QString scheme = site.FGP_Preview ? QStringLiteral("http://") : site.FGP_HTTP_S;
  const QString tag = QStringLiteral("<script async src=\"") + scheme + host + QStringLiteral("/widgets.js\"></script>");
  const bool gated = state.ConsentDialogInUse && site.GetUseCustomCookieTwitter();
  if (state.PageHtml.contains(tag)) {
    if (gated)
      state.PageHtml.remove(tag);
    else
      state.PageHtml = RemoveDuplicateText(state.PageHtml, tag);
  } else if (state.PageHas("class=\"twitter-timeline\"") || state.PageHas("class=\"twitter-tweet\"") ||
             state.PageHas("class=\"twitter-share-button\"")) {
    site.FGP_DocCodeJs().prepend(TwitterLoaderScript(QStringLiteral("https://") + host + QStringLiteral("/widgets.js"),
                                                     gated && !site.IsClausiaCookieConsentInUse(),
                                                     site.FGP_ConsoleLog));
  }
}

void AddAdvertisingConsent(TZvMergeState& state) {
  // 35.
  TZvSite& site = state.Site;
  if (site.FGP_Design || !site.IsAdSenseUsed() || !state.ConsentDialogInUse || !site.GetUseCustomCookieGoogleAd() ||
      site.IsClausiaCookieConsentInUse())
    return;
  site.FGP_DocCodeJs().prepend(
      QStringLiteral("if(getCookieConsent(\"ads\")==\"1\"){var script = document.createElement(\"script\");script.src = \"") +
      Js(site.FGP_HTTP_S + AdSenseScriptHost() + QStringLiteral("/pagead/show_ads.js")) +
      QStringLiteral("\";document.body.appendChild(script);") +
      (site.FGP_ConsoleLog ? QStringLiteral("console.log(\"ads on\");") : QString()) + u'}' +
      (site.FGP_ConsoleLog ? QStringLiteral("else{console.log(\"ads off\")}") : QString()));
}

void AddCountersAndTags(TZvMergeState& state) {
  TZvSite& site = state.Site;
  // 36.
  if (state.PageHas("<canvas id=\"chart_")) {
    state.AddScriptInclude(QStringLiteral("_scripts/chart/chart-min.js"));
    // A chart keeps to its column also before the chart script has fitted it to a new width.
    state.Site.FGP_DocCss() += QStringLiteral("canvas[id^=chart_]{max-width:100%}");
  }
  // 37.
  if (state.PageHas(" class=\"kfcounter\" data-duration=\"")) site.FGP_DocReadyJs() += KeyFigureCounterScript();
  // 38.
  if (state.PageHas(" name=\"tagf\"")) {
    QString text = LoadTextFileAuto(ScriptsDir() + QStringLiteral("k.js"));
    text.remove(u'\t');
    site.FGP_DocCodeJs() += CompactCssText(text, false);
    site.FGP_DocReadyJs() += QStringLiteral("addTF();");
  }
  // 39.
  if (state.PageHas("class=\"countdown\"")) {
    state.AddStyleInclude(QStringLiteral("_scripts/countdown/countdown.css"));
    state.AddScriptInclude(QStringLiteral("_scripts/countdown/countdown.js"));
    site.FGP_DocReadyJs() += QStringLiteral("$(\".countdown\").TimeCircles();");
    if (site.FGP_Design)
      site.FGP_DocReadyJs() += QStringLiteral("setTimeout(function(){$(\".countdown\").TimeCircles().stop();},2000);");
    else
      // The circles are drawn for the width the page had: drawn again when it changes (a
      // phone turned, a window resized). Design pages do so in their load script.
      site.FGP_DocReadyJs() += QStringLiteral(
          "(function(){var w=$(window).width();$(window).resize(function(){if($(window).width()!==w){"
          "w=$(window).width();$(\".countdown\").TimeCircles().rebuild();}});})();");
  }
}

void AddParagraphAnchors(TZvMergeState& state) {
  TZvSite& site = state.Site;
  const bool foldOut = state.PageHas(" class=\"zvtt\"");
  // 40.
  QString show = QStringLiteral("function showParag(id){");
  if (site.FGP_Design) show += QStringLiteral("if(activeEditor)return;");
  show += QStringLiteral("if(id.length>1&&id[0]!=\"#\")id=\"#\"+id;"
                         "var p=$(id).is(\"a\")?$(id).parent().parent():$(id).parent();");
  if (state.PageHas("class=\"nav nav-tabs\""))
    show += QStringLiteral("if(p.hasClass(\"tab-pane\")&&!p.hasClass(\"active\")){"
                           "p.siblings(\".tab-pane\").removeClass(\"active\");p.addClass(\"active\");"
                           "var tt=$(\"#tabtitle\"+id.substring(1));"
                           "if(tt.length){tt.parent().siblings().removeClass(\"active\");tt.parent().addClass(\"active\");"
                           "p=tt.parent();}}");
  if (foldOut) show += QStringLiteral("expandparag(id);");
  show += QStringLiteral("$(\"html,body\").animate({scrollTop:p.offset().top},\"slow\");}");
  site.FGP_DocCodeJs() += show;
  site.FGP_DocReadyJs() += QStringLiteral("if($(window.location.hash).length)showParag(window.location.hash);");

  // 41.
  if (!foldOut) return;
  QString icon;
  if (auto* theme = dynamic_cast<TZvTheme*>(site.NewTheme())) icon = theme->GetAccordeonIcon();
  else icon = QStringLiteral("\u25BE \u25B8");
  const qsizetype space = icon.indexOf(u' ');
  const bool withIcon = !icon.isEmpty();
  const QString x = space < 0 ? QString() : icon.left(space);
  const QString o = space < 0 ? icon : icon.mid(space + 1);
  const QString unfold = QStringLiteral(
      "if(e!=null&&(e.css(\"display\")==\"none\")&&(e.hasClass(\"ptext\")||e.hasClass(\"pobj\")))e.slideToggle();");
  const QString guard = withIcon ? QStringLiteral("if(h2.hasClass(\"zvtt\")&&h2.attr(\"data-before\")!=\"") + Js(x) +
                                       QStringLiteral("\"){h2.attr(\"data-before\",\"") + Js(x) +
                                       QStringLiteral("\");}else return;")
                                 : QStringLiteral("if(!h2.hasClass(\"zvtt\"))return;");
  site.FGP_DocCodeJs() += QStringLiteral("function expandparag(id){var h2=$(id);if(h2.is(\"a\")){"
                                       "id=\"#\"+h2.parent().attr(\"id\");h2=h2.next()}else{h2=h2.children(\":first\");"
                                       "if(h2.is(\"a\"))h2=h2.next();}") +
                        guard + QStringLiteral("var e=h2.next();") + unfold + QStringLiteral("e=e.next();") + unfold +
                        u'}';
  site.FGP_DocReadyJs() += QStringLiteral("$(\"#top-content\").find(\"a\").each(function(){var href=$(this).attr(\"href\");"
                                        "if(href&&href.substring(0,1)==\"#\"&&$(this).data(\"toggle\")!=\"tab\"&href!=\"#\"){"
                                        "if(href.includes(\"?\"))href=href.split(\"?\")[0];"
                                        "$(this).click(function(){showParag(href)});}});");
  TZvTopic* topic = state.Context.PageTopic();
  site.FGP_DocCodeJs() += FoldOutTitlesScript(withIcon, topic && topic->GetAccordeonUnfoldOnlyOne());
  site.FGP_DocReadyJs() +=
      (withIcon ? QStringLiteral("zvtt(\"") + Js(x) + QStringLiteral("\",\"") + Js(o) + QStringLiteral("\",1);")
                : QStringLiteral("zvtt();")) +
      QStringLiteral("if($(window.location.hash).length)expandparag($(window.location.hash));");
}

void AddCaptchaAndThemeless(TZvMergeState& state) {
  TZvSite& site = state.Site;
  // 42.
  if (Has(site.FGP_DocReadyJs(), "scapchk(")) {
    state.AddScriptInclude(QStringLiteral("_scripts/security/crypto.js"));
    state.AddScriptInclude(QStringLiteral("_scripts/captcha/capchk.js"), true);
  }
  // 43.
  QString ready = QStringLiteral("if(location.href.indexOf(\"?\")>0&&location.href.indexOf(\"zvtheme=no\")>0){");
  if (site.GetShowCookieConsent() && site.GetUseCustomCookieConsent() && !site.IsClausiaCookieConsentInUse())
    ready += QStringLiteral("$(\"#dlgcookies\").hide();");
  if (site.GetLazyLoad() == 2)
    ready += QStringLiteral("if(typeof zvLzyLoad!==\"undefined\"){window.addEventListener(\"load\",zvLzyLoad);"
                            "window.addEventListener(\"scroll\",zvLzyLoad);window.addEventListener(\"resize\",zvLzyLoad);}");
  ready += QStringLiteral("$(\"#toolbar1,#toolbar2,#toolbar3,#footersmall,#footerfat\").hide();"
                          "var idbmk=location.href;"
                          "idbmk=idbmk.substring(idbmk.lastIndexOf(\"#\")+1,idbmk.lastIndexOf(\"?\"));"
                          "if(idbmk!=\"\"){idbmk=idbmk.split(\"?\")[0];"
                          "if($(\"#\"+idbmk+\"_container\").length)idbmk+=\"_container\";"
                          "$(\"html,body\").animate({scrollTop:$(\"#\"+idbmk).offset().top},0);}}");
  site.FGP_DocReadyJs() += ready;
  // 44.
  if (IsIntroPage(state)) site.FGP_DocReadyJs() += QStringLiteral("$(\".btn\").css({margin:\"8px\"});");
}

QString AddNoopenerToBlankTargets(const QString& page) {
  static const QString target = QStringLiteral(" target=\"_blank\"");
  static const QRegularExpression rel(QStringLiteral("\\srel\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>\"']+))"),
                                      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression noopener(QStringLiteral("(^|\\s)noopener(\\s|$)"),
                                           QRegularExpression::CaseInsensitiveOption);
  QString out;
  out.reserve(page.size() + 256);
  qsizetype done = 0;  // page[0, done) is in out
  qsizetype at = page.indexOf(target);
  while (at >= 0) {
    const qsizetype tagStart = page.lastIndexOf(u'<', at);
    const qsizetype tagEnd = page.indexOf(u'>', at + target.size());
    if (tagStart < done || tagEnd < 0) {
      at = page.indexOf(target, at + target.size());
      continue;
    }
    QString tag = page.mid(tagStart, tagEnd - tagStart);
    const QRegularExpressionMatch m = rel.match(tag);
    if (!m.hasMatch()) {
      const qsizetype t = at - tagStart + target.size();
      tag.insert(t, QStringLiteral(" rel=\"noopener\""));
    } else {
      const int group = m.capturedStart(2) >= 0 ? 2 : (m.capturedStart(3) >= 0 ? 3 : 4);
      const QString value = m.captured(group);
      if (!noopener.match(value).hasMatch()) {
        const qsizetype v = m.capturedStart(group);
        if (group == 4)  // an unquoted value becomes a quoted one
          tag.replace(m.capturedStart(1), m.capturedLength(1), QStringLiteral("\"noopener ") + value + u'"');
        else
          tag.insert(v, value.isEmpty() ? QStringLiteral("noopener") : QStringLiteral("noopener "));
      }
    }
    out += QStringView(page).mid(done, tagStart - done);
    out += tag;
    done = tagEnd;
    at = page.indexOf(target, tagEnd);
  }
  out += QStringView(page).mid(done);
  return out;
}

void AddNoopener(TZvMergeState& state) {
  // 45.
  if (state.Site.FGP_Design) return;
  state.PageHtml = AddNoopenerToBlankTargets(state.PageHtml);
}

void ReplacePrivacyPlaceholder(TZvMergeState& state) {
  // 46.
  static const QString placeholder = QStringLiteral("%ZV-PRIVACY%");
  TZvSite& site = state.Site;
  if (!state.PageHas("%ZV-PRIVACY%")) return;
  QString link = GetPrivacyLinkHtml(site, true);
  if (site.GetComplyToGDPR()) {
    const qsizetype start = state.PageHtml.indexOf(QStringLiteral("<footer>"));
    const qsizetype end = start < 0 ? -1 : state.PageHtml.indexOf(QStringLiteral("</footer>"), start);
    if (end >= 0) {
      const qsizetype len = end + 9 - start;
      QString footer = state.PageHtml.mid(start, len);
      if (footer.contains(placeholder)) {
        QString direct = link;
        direct.replace(QStringLiteral("?zvtheme=no' class='tos cboxElement'"), QStringLiteral("'"));
        footer.replace(placeholder, direct);
        state.PageHtml.replace(start, len, footer);
      }
    }
  } else {
    link = StripHtmlTags(link, false);
  }
  state.PageHtml.replace(placeholder, link);
}

void AddPopupBoxes(TZvMergeState& state) {
  TZvSite& site = state.Site;
  // 47.
  if (!site.FGP_Design && (state.ConsentDialogInUse || state.PageHas("zvdlg")))
    state.AddStyleInclude(QStringLiteral("_scripts/jquery/ui/zv-dialog.css"));
  // 48.
  const bool terms = state.PageHas("tos cboxElement");
  if (!(site.FGP_Design || Has(site.FGP_DocReadyJs(), ".colorbox") || Has(site.FGP_DocReadyJs(), "runSS()") || terms)) return;
  static const QString css = QStringLiteral("_scripts/colorbox/colorbox.css");
  state.AddStyleInclude(css, QStringLiteral("screen"));
  state.AddScriptInclude(QStringLiteral("_scripts/colorbox/jquery.colorbox-min.js"));
  ReplaceFirst(state.PageHtml, QStringLiteral("<!--PRELOAD-->"),
               site.FGP_Publish && site.GetUsePreload() ? state.Context.GetPreloadLinks(css) : QString());
  if (terms && !IsCheckoutPage(state))
    site.FGP_DocReadyJs() += QStringLiteral("$(\".tos\").colorbox({width:\"80%\",height:\"80%\",iframe:true,transition:\"none\"});");
}

void AddShowMoreButtons(TZvMergeState& state) {
  // 49.
  TZvTopic* topic = state.Context.PageTopic();
  if (!topic || !topic->GetUseShowPerPage()) return;
  bool ok = false;
  int n = topic->GetShowPerPage().trimmed().toInt(&ok);
  if (!ok || n < 1) n = 10;
  QString columns = topic->XMLData() ? topic->XMLData()->ReadString(QStringLiteral("general.columns"), QStringLiteral("2"))
                                     : QStringLiteral("2");
  if (columns.isEmpty()) columns = QStringLiteral("2");
  state.Site.FGP_DocCodeJs() +=
      ShowMoreScript(n, columns, topic->GetShowMoreStyle(), StripHtmlTags(topic->GetShowMoreText(), false));
  state.Site.FGP_DocReadyJs() += QStringLiteral("addMoreBtns();");
}

void AddLateIncludes(TZvMergeState& state) {
  TZvSite& site = state.Site;
  // 50.
  if (state.PageHas("dropdown-toggle")) site.FGP_DocReadyJs() += QStringLiteral("$(\".dropdown-toggle\").dropdown();");
  // 51.
  if (site.FGP_Design || state.PageHas("<i class=\"fa fa-") || site.GetUseGoTopButton() || IsCheckoutPage(state)) {
    if (!site.FGP_Design && site.GetUseExternalFontLibrairies())
      state.AddStyleInclude(QStringLiteral("https://") + Host("BootstrapCdnHost", "maxcdn.bootstrapcdn.com") +
                            QStringLiteral("/font-awesome/4.3.0/css/font-awesome.min.css"));
    else
      state.AddStyleInclude(QStringLiteral("_scripts/bootstrap/css/font-awesome.min.css"));
  }
  // 52.
  if (Has(site.FGP_DocReadyJs(), ".datepicker")) AddDatePickerIncludes(state);
  if (Has(site.FGP_DocReadyJs(), ".daterangepicker")) AddDatePickerIncludes(state);
  // 53.
  if (IsIntroPage(state))
    state.AddStyleInclude(QStringLiteral("_frame/style") + (site.FML_IsRTL ? QStringLiteral("-rtl") : QString()) +
                          QStringLiteral(".css"));
  // 54.
  if (!site.FGP_Design && site.GetUseSubscribePopup()) {
    InsertBeforeBodyEnd(state.PageHtml, GenerateSubscribePopupScript(site));
    state.AddScriptInclude(QStringLiteral("_scripts/jquery/ui/zv-dialog.js"));
    state.AddStyleInclude(QStringLiteral("_scripts/jquery/ui/zv-dialog.css"));
  }
  // 55.
  if (site.FGP_Design && ContentEditingActive()) state.AddStyleInclude(QStringLiteral("_scripts/_design/zarvo-design.css"));
}

void AddMaps(TZvMergeState& state) {
  TZvSite& site = state.Site;
  // 56.
  if (state.PageHas(" class=\"lfmap\"")) {
    const QString css = SettingsIni().ReadString(QStringLiteral("Leaflet"), QStringLiteral("CSS"), QString()).trimmed();
    const QString script = SettingsIni().ReadString(QStringLiteral("Leaflet"), QStringLiteral("Script"), QString()).trimmed();
    const bool outside = !site.FGP_Design && site.GetUseExternalFontLibrairies();
    const QString cdn = QStringLiteral("https://") + Host("NpmCdnHost", "unpkg.com") + QStringLiteral("/leaflet@1.7.1/dist/");
    if (!css.isEmpty())
      state.CssIncludes += QStringLiteral("<link rel=\"stylesheet\" href=\"") + HtmlEscape(css) + QStringLiteral("\">");
    else if (outside)
      state.CssIncludes += QStringLiteral("<link rel=\"stylesheet\" href=\"") + cdn + QStringLiteral("leaflet.css\"") +
                           IntegrityAttrs(QStringLiteral("leaflet/leaflet.css")) + u'>';
    else
      state.CssIncludes += QStringLiteral("<link rel=\"stylesheet\" href=\"_scripts/leaflet/leaflet.css\">");
    if (!script.isEmpty())
      state.JsIncludes += QStringLiteral("<script src=\"") + HtmlEscape(script) + QStringLiteral("\"></script>");
    else if (outside)
      state.JsIncludes += QStringLiteral("<script src=\"") + cdn + QStringLiteral("leaflet.js\"") +
                          IntegrityAttrs(QStringLiteral("leaflet/leaflet.js")) + QStringLiteral("></script>");
    else
      state.JsIncludes += QStringLiteral("<script src=\"_scripts/leaflet/leaflet.js\"></script>");
    site.FGP_DocReadyJs() += LeafletCreditLinksScript();
    ReplaceFirst(state.PageHtml, QStringLiteral("</style>"),
                 QStringLiteral(".zv-para a.zv-lflnk:not(.btn){color:#000}.zv-para a.zv-lflnk:not(.btn):hover"
                                "{text-decoration:none}</style>"));
  }
  // 57.
  if (Has(site.FGP_DocReadyJs(), "google.maps.") || state.PageHas("google.maps.")) {
    QString key = site.GetGoogleApiKey().trimmed();
    if (key.contains(u'>') || key.contains(u'<')) key.clear();
    if (!key.isEmpty())
      state.AddScriptInclude(site.FGP_HTTP_S + Host("MapsApiHost", "maps.googleapis.com") + QStringLiteral("/maps/api/js?key=") +
                             QString::fromLatin1(QUrl::toPercentEncoding(key)));
    else
      state.AddScriptInclude(site.FGP_HTTP_S + Host("OldMapsHost", "maps.google.com") + QStringLiteral("/maps/api/js"));
  }
}

void AddSocialScripts(TZvMergeState& state) {
  TZvSite& site = state.Site;
  // 58.
  if (state.PageHas("<script type=\"IN/Share\""))
    site.FGP_DocLoadJs() += QStringLiteral("$(\".IN-widget\").css(\"vertical-align\",\"top\");");
  // 59.
  if (Has(site.FGP_DocReadyJs(), "showCal(")) state.AddScriptInclude(QStringLiteral("_scripts/calendar/calendar.js"));
  // 60.
  const QString pinit = QStringLiteral("https://") + Host("PinterestHost", "assets.pinterest.com") + QStringLiteral("/js/pinit.js");
  const QString pinTag = QStringLiteral("<script async defer src=\"") + pinit + QStringLiteral("\"></script>");
  const bool pinGated = state.ConsentDialogInUse && site.GetUseCustomCookiePInterest();
  if (!site.FGP_Design && state.PageHas("<a data-pin-do=\"buttonPin\" ")) {
    if (!pinGated || site.IsClausiaCookieConsentInUse())
      state.JsIncludes += pinTag;
    else
      state.JsIncludes += QStringLiteral("<script>if(getCookieConsent(\"pinit\")){var script=document.createElement(\"script\");"
                                         "script.src=\"") +
                          Js(pinit) + QStringLiteral("\";script.defer=true;document.body.appendChild(script);}</script>");
  }
  // 61.
  QString& page = state.PageHtml;
  const QString pinStart = QStringLiteral("<script async defer src=\"") + pinit.left(pinit.indexOf(QLatin1String("pinit.js")) + 8);
  if (page.contains(pinStart))
    KeepFirst(page, pinTag);
  else if (pinGated)
    KeepFirst(page, BlockFrom(page, QStringLiteral("if(getCookieConsent(\"pinit\")){var script=document.createElement(\"script\");"),
                              QStringLiteral("}")));
  if (state.PageHas("class=\"zvsharebtnbar") || state.PageHas("<div class=\"fb-quote\"")) {
    KeepFirst(page, BlockFrom(page, QStringLiteral("<div id=\"fb-root\"></div><script "), QStringLiteral("</script>")));
    KeepFirst(page, BlockFrom(page, QStringLiteral("<script src=\"https://platform.linkedin.com/in.js\""), QStringLiteral("</script>")));
    if (!(state.ConsentDialogInUse && site.GetUseCustomCookieFacebook()))
      KeepFirst(page, BlockFrom(page, QStringLiteral("<script async defer crossorigin=\"anonymous\" src=\"https://connect.facebook.net"),
                                QStringLiteral("</script>")));
    else
      KeepFirst(page, BlockFrom(page, QStringLiteral("<script>if(getCookieConsent(\"fb\")){window.fbsdk=(function(d,s,id){"),
                                QStringLiteral("</script>")));
    if (!site.FGP_Design && state.PageHas("class=\"twitter-share-button\""))
      site.FGP_DocLoadJs() += QStringLiteral("$(\".twitter-tweet-button\").css(\"vertical-align\",\"top\");");
  }
}

void AddServiceScripts(TZvMergeState& state) {
  TZvSite& site = state.Site;
  // 62.
  if (site.FGP_Publish && state.PageHas(" action=\"_iserv/poll/poll")) {
    state.AddScriptInclude(QStringLiteral("_iserv/poll/poll") + site.FML_LangISO639Ext + QStringLiteral(".js"), true);
    site.FGP_DocCodeJs() += QStringLiteral("var OPT_ID=0;var OPT_TITLE=1;var OPT_VOTES=2;var votedID=0;pollUID=\"\";");
  }
  // 63.
  if (site.FGP_Publish && state.PageHas("MailinglistAction("))
    state.AddScriptInclude(QStringLiteral("_iserv/mailinglist/mailinglist") + site.FML_LangISO639Ext + QStringLiteral(".js"), true);
  // 64.
  if (Has(site.FGP_DocReadyJs(), "getCommentLink(")) {
    state.AddScriptInclude(QStringLiteral("_scripts/security/crypto.js"));
    TZvTopic* topic = state.Context.PageTopic();
    if (topic && topic->GetUseCaptcha() && !site.GetUseReCaptcha() && !site.GetUseTurnstile())
      state.AddScriptInclude(QStringLiteral("_scripts/captcha/capchk.js"), true);
    state.AddScriptInclude(QStringLiteral("_scripts/raty/jquery.raty.js"));
    state.AddStyleInclude(QStringLiteral("_scripts/raty/jquery.raty.css"));
    state.AddScriptInclude(QStringLiteral("_iserv/blog/blog") + site.FML_LangISO639Ext + QStringLiteral(".js"), true);
  }
}

void AddScrollEffects(TZvMergeState& state) {
  TZvSite& site = state.Site;
  // 65.
  TZvTopic* topic = state.Context.PageTopic();
  if (topic && (site.FGP_Design || state.PageHas(" data-aos=\""))) {
    state.AddScriptInclude(QStringLiteral("_scripts/aos/aos.js"));
    state.AddStyleInclude(QStringLiteral("_scripts/aos/aos.css"));
    const bool once = topic->XMLData() ? topic->XMLData()->ReadBool(QStringLiteral("general.parafxonce"), true) : true;
    site.FGP_DocCodeJs() += QStringLiteral("AOS.init({easing:\"ease-out-back\",") +
                          (site.GetNoMobileParagEffect() ? QStringLiteral("disable:\"phone\",") : QString()) +
                          (once ? QStringLiteral("once:\"true\",") : QString()) + QStringLiteral("duration:1000});");
  }
  // 66.
  if (state.PageHas("?zvscroll\"")) {
    site.FGP_DocCodeJs() += QStringLiteral("$(\"a[href$='?zvscroll']\").click(function(){var bk=($(this).attr(\"href\")).split(\"?\")[0];") +
                          (site.FGP_Design ? QString() : QStringLiteral("$(this).attr(\"href\",bk);")) +
                          QStringLiteral("if(bk==\"#\"){$(\"html,body\").animate({scrollTop:0},\"slow\");}"
                                         "else{if($(bk+\"_container\").length)bk+=\"_container\";"
                                         "$(\"html,body\").animate({scrollTop:($(bk).offset()).top},\"slow\");}});");
  }
}
