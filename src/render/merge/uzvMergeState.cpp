/*
 * Gathers the script and style-sheet tags of one page in two growing strings of markup, which also
 * serve as the record of what was added. A new address is first looked up in that text, so a
 * repeated request changes nothing and tags keep the order of their first request. Addresses with
 * a known digest get integrity attributes on the way. The merge hooks and the insertion at the
 * body's end serve the merge stages.
 */
#include "uzvMergeState.h"

#include "sDVNames.h"
#include "uzvCdnIntegrity.h"
#include "uzvPageContext.h"
#include "uzvSite.h"

// Context and Site are held as references, so the page context must outlive this state; the texts
// are copied.
TZvMergeState::TZvMergeState(TZvPageContext& context, const QString& pageBody, const QString& itemTitle,
                             const QString& itemDescription, const QString& extraHead)
    : Context(context), Site(context.Site), PageHtml(pageBody), ItemTitle(itemTitle),
      ItemDescription(itemDescription), ExtraHead(extraHead) {}

bool TZvMergeState::AddScriptInclude(const QString& url, bool noCache) {
  if (JsIncludes.contains(url)) return false;
  // The notification box of the cart animation comes before the first cart script (once: it
  // is found by its id).
  if (url.startsWith(QLatin1String("_zvsc/zvsc.shopcart")) && Site.GetUseCartAnimation() == 1 &&
      !JsIncludes.contains(QLatin1String("<div id=\"snackbar\""))) {
    QString style;
    if (Site.GetUseCartAnimationDarkText()) style += QStringLiteral("color:#000;");
    const QString bkg = Site.GetUseCartAnimationBkgColor();
    // Dark text with #ff0000 gives "color:#000;background-color:#ff0000;", while #333333 without
    // dark text leaves the style attribute out.
    if (bkg != QLatin1String("#333333")) style += QStringLiteral("background-color:") + bkg + u';';
    JsIncludes += QStringLiteral("<div id=\"snackbar\"");
    if (!style.isEmpty()) JsIncludes += QStringLiteral(" style=\"") + style + u'"';
    JsIncludes += QStringLiteral("></div>");
  }
  JsIncludes += QStringLiteral("<script src=\"") + url;
  // The random suffix follows the address, so the duplicate search still finds url.
  if (Site.FGP_Design && noCache) JsIncludes += u'?' + RandomAlphaNum(4);
  JsIncludes += u'"';
  if (url.endsWith(QLatin1String(".mjs"), Qt::CaseInsensitive)) JsIncludes += QStringLiteral(" type=\"module\"");
  // Browsers can check the digest of a file from another origin only when it is fetched with
  // crossorigin.
  const QString integrity = CdnIntegrity(url);
  if (!integrity.isEmpty())
    JsIncludes += QStringLiteral(" integrity=\"") + integrity + QStringLiteral("\" crossorigin=\"anonymous\"");
  JsIncludes += QStringLiteral("></script>");
  return true;
}

bool TZvMergeState::AddStyleInclude(const QString& url, const QString& media) {
  if (CssIncludes.contains(url)) return false;
  CssIncludes += QStringLiteral("<link rel=\"stylesheet\"");
  if (!media.isEmpty()) CssIncludes += QStringLiteral(" media=\"") + media + u'"';
  CssIncludes += QStringLiteral(" href=\"") + url + u'"';
  const QString integrity = CdnIntegrity(url);
  if (!integrity.isEmpty())
    CssIncludes += QStringLiteral(" integrity=\"") + integrity + QStringLiteral("\" crossorigin=\"anonymous\"");
  CssIncludes += u'>';
  return true;
}

// The digests of the CDN copies of jQuery 3.7.1, Font Awesome 4.3.0 and the animation players, computed from the
// same published files when the program's data folder is laid out.
QString CdnIntegrity(const QString& url) {
  // The version is part of the match: an address with another version gets no digest.
  if (url.contains(QLatin1String("3.7.1/jquery.min.js")))
    return CdnFileIntegrity(QStringLiteral("jquery/jquery.min.js"), QStringLiteral("sha384"));
  if (url.contains(QLatin1String("4.3.0/css/font-awesome.min.css")))
    return CdnFileIntegrity(QStringLiteral("bootstrap/css/font-awesome.min.css"), QStringLiteral("sha384"));
  if (url.contains(QLatin1String("/@lottiefiles/lottie-player@2.0.2/dist/lottie-player.js")))
    return CdnFileIntegrity(QStringLiteral("lottie/lottie-player.js"), QStringLiteral("sha384"));
  if (url.contains(QLatin1String("/@dotlottie/player-component@2.7.2/dist/dotlottie-player.mjs")))
    return CdnFileIntegrity(QStringLiteral("dotlottie/dotlottie-player.mjs"), QStringLiteral("sha384"));
  return {};
}

TZvMergeHooks& MergeHooks() {
  // Built on the first call, then shared by all callers.
  static TZvMergeHooks hooks;
  return hooks;
}

void InsertBeforeBodyEnd(QString& page, const QString& markup) {
  // The search is case-sensitive and takes the last match, so an earlier "</body>" inside script
  // text is passed over.
  const qsizetype p = page.lastIndexOf(QStringLiteral("</body>"));
  if (p < 0)
    page += markup;
  else
    page.insert(p, markup);
}
