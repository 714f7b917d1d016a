/*
 * Builds the bodies of pages that are generated by code: checkout, two kinds of search page, a
 * message page and the terms of service. RegisterPseudoPages installs PseudoPageBody as a hook,
 * which picks the generator by the topic's code. The generators return HTML for the content
 * element, and several also append scripts to the site's FGP_DocReadyJs and FGP_DocCodeJs, so the
 * page frame has to write those after the body has been generated. The terms page differs most
 * between design and publishing, as its title and text can be edited in place.
 */
#include "uzvPseudoPages.h"

#include <QtCore/QRegularExpression>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "uzvBodyHooks.h"
#include "uzvDesignMarkup.h"
#include "uzvEventLog.h"
#include "uzvInternalRefs.h"
#include "uzvPageContext.h"
#include "uzvRenderState.h"
#include "uzvSearchIndex.h"
#include "uzvSite.h"

namespace {

void Trace(const char* routine) {
  if (DebugMode() > 0) LogEvent(QLatin1String(routine));
}

// The opening of the content element, with the background override of the site.
QString TopContent(TZvPageContext& ctx, const char* classes) {
  // The opening tag is returned without its final bracket, so every caller has to add it, after
  // further attributes if need be.
  return QStringLiteral("<div id=\"top-content\" class=\"") + QLatin1String(classes) + u'"' +
         (ctx.Site.GetBkgImgHomepageOnly_TopicContent() ? QStringLiteral(" style=\"background:initial\"") : QString());
}

// A page title, unless the theme shows titles across the full page width.
QString Title(TZvPageContext& ctx, QString (*title)(TZvSite&)) {
  // Takes the title as a function, so that with full-width titles the text is not even built.
  return ctx.PageTheme().GetTopicTitleFullPage() ? QString() : title(ctx.Site);
}

// Stands in the result area until the page's script replaces it.
QString WaitingBlock(TZvSite& site) {
  return QStringLiteral("<p><b>") + site._LC(QStringLiteral("Download in progress title")) +
         QStringLiteral("</b></p><p><br><img style=\"width:2rem\" src=\"_scripts/img/wait.svg\" alt=\"\"><br><br></p>");
}

// The title and the text of the terms are read from this same settings area.
TXMLTag* TosArea(TZvSite& site) { return site.SettingsArea(QStringLiteral("site.tos")); }

// The decoder of the message page's answer: Base64 into bytes (one character per byte)...
const char kMessageDecoder[] =
    "function _Ox404(e){var t={},n,r,i=[],s=\"\",o=String.fromCharCode;var u=[[65,91],[97,123],[48,58],[43,44],[47,48]];"
    "for(z in u){for(n=u[z][0];n<u[z][1];n++){i.push(o(n))}}for(n=0;n<64;n++){t[i[n]]=n}for(n=0;n<e.length;n+=72)"
    "{var a=0,f,l,c=0,h=e.substring(n,n+72);for(l=0;l<h.length;l++){f=t[h.charAt(l)];a=(a<<6)+f;c+=6;while(c>=8){s+=o((a>>>(c-=8))%256)}}}return s}"
    // ... and those bytes read as UTF-8 (the padding carries no bytes).
    "function _Ox404u(e){var s=_Ox404(e.replace(/=+$/,\"\")),b=new Uint8Array(s.length);"
    "for(var i=0;i<s.length;i++){b[i]=s.charCodeAt(i)}return new TextDecoder(\"utf-8\").decode(b)}";

// Expects a query of exactly two parts separated by a dollar sign: abc$42 posts abc as msg and 42
// as code. The decoded answer replaces the whole content element. An empty answer, a failed
// request or a query of another form leaves the page empty and writes a line to the browser's
// console.
const char kMessageStart[] =
    "var params=window.location.search.substring(1).split(\"$\");"
    "if(params.length==2){"
    "if(params[0]!=\"\"){"
    "$.post(\"./_iserv/common/decode.php\",{msg:params[0],code:params[1]},function(r){"
    "if(r.trim()!=\"\"){"
    "$(\"#top-content\").html(_Ox404u(r.trim()));"
    "}else console.log(\"msg code error\");"
    "}).fail(function(response){console.log(\"decode failure\");});"
    "}else console.log(\"msg code empty\");"
    "}else console.log(\"msg code missing\");";

} // namespace

// A language without this text gives no heading at all, rather than an empty one.
QString GetOrderTitleHtml(TZvSite& site) {
  const QString text = site._LC(QStringLiteral("Order page title"));
  return text.isEmpty() ? QString() : QStringLiteral("<h1 style=\"text-align:center\">") + text + QStringLiteral("</h1>");
}

QString GetSearchTitleHtml(TZvSite& site) {
  const QString text = site._LC(QStringLiteral("Search engine button text"));
  return text.isEmpty() ? QString() : QStringLiteral("<h1>") + text + QStringLiteral("</h1>");
}

QString GetTosTitleHtml(TZvSite& site) {
  TXMLTag* tos = TosArea(site);
  // The translated default stands in when the settings hold no title for the language.
  QString title = site.ReadLocStringISO639Ext(site.FML_LangISO639Ext, tos, QStringLiteral("title"), ZvTr("Terms of Service"));
  const bool editable = IsEditingDesignPass(site);
  // Keeps the heading on the page so that it can still be clicked and edited; outside an editing
  // pass an empty title gives no heading.
  if (editable && title.isEmpty()) title = QStringLiteral("<!---->");
  if (title.isEmpty()) return QString();
  if (!site.FGP_Design) Html2PPHtml(site, title);
  const QString attrs = MakeCEAttr(site, tos, QStringLiteral("title"));
  if (editable) {
    // Links the heading to its toolbar: the same id goes on the element and into GetDesignToolbar.
    // It is drawn anew for every rendering, so nothing should store it.
    const QString id = ZvRandomAlphaNum(10);
    return QStringLiteral("<div class=\"lve-editable\"><h1 id=\"") + id + u'"' + attrs + u'>' + title +
           QStringLiteral("</h1>") + GetDesignToolbar(site, QStringLiteral("general"), id, nullptr) + QStringLiteral("</div>");
  }
  return QStringLiteral("<h1") + attrs + u'>' + title + QStringLiteral("</h1>");
}

// Returns empty containers; the content comes in the browser from dosc, which gets co and the part
// of the address behind the # sign. The call runs when the page is ready and again whenever that
// part changes. An address ending in #pay passes pay, and one without a # passes undefined.
QString GenerateCheckoutBody(TZvPageContext& ctx) {
  TZvSite& site = ctx.Site;
  // A page the browser brings back from its history (back button) shows the cart as it is
  // now; an unload handler, which once kept browsers from keeping the page, is deprecated.
  site.FGP_DocReadyJs() += QStringLiteral(
      "window.onhashchange = function() { dosc('co', window.location.href.split('#')[1]); }; "
      "dosc('co', window.location.href.split('#')[1]); "
      "$( window ).on(\"pageshow\", function(e) { if (e.originalEvent.persisted) dosc('co', "
      "window.location.href.split('#')[1]); } );");
  return TopContent(ctx, "span12") + u'>' + Title(ctx, GetOrderTitleHtml) +
         QStringLiteral("<div class=\"row-fluid\"><div class=\"span12\"><div id=\"div_co\" class=\"zv-para\"></div></div>"
                        "<div class=\"span12\"><div align=\"center\" id=\"div_sc_cookie\" style=\"width:100%;\"></div></div>"
                        "</div></div>");
}

QString GenerateSearchSite(TZvPageContext& ctx) {
  TZvSite& site = ctx.Site;
  const QString title = Title(ctx, GetSearchTitleHtml);
  // Design mode shows a notice instead of the search. It returns before the search files are
  // generated and before any script is added.
  if (site.FGP_Design)
    return TopContent(ctx, "span12") + u'>' + title + QStringLiteral("<h3>") +
           site._LC(QStringLiteral("Search engine no result found")) +
           QStringLiteral("</h3><p><br><div class=\"row-fluid\"><div id=\"div_se\" class=\"span12 alert alert-error\"><br><strong>") +
           ZvTr("The search feature does not work in design mode") + QStringLiteral("</strong><br>") +
           ZvTr("To test this feature you need to publish your website or press F12 to preview your website locally on "
                "your web browser.") +
           QStringLiteral("<br><br><a class=\"btn\" href=\"javascript:window.history.back()\">") + ZvTr("Back") +
           QStringLiteral("</a><br><br></div></div></p><br><br></div>");
  Trace("GeneratePage.GenerateSearchSite");
  // Generating this page has a side effect beyond its HTML: it also triggers the generation of the
  // search files for the site.
  GenerateSearchEngineFiles(site, false);
  // Puts the return value of jseSearch into the result area, in place of the waiting block.
  site.FGP_DocReadyJs() += QStringLiteral("$(\"#div_se\").html(jseSearch());");
  return TopContent(ctx, "span12") + u'>' + title + QStringLiteral("<search id=\"div_se\" class=\"zv-para\">") +
         WaitingBlock(site) + QStringLiteral("</search></div>");
}

QString GenerateSearchSC2(TZvPageContext& ctx) {
  TZvSite& site = ctx.Site;
  Trace("GeneratePage.GenerateSearchSC2");
  const QString waiting = QStringLiteral("<center>") + WaitingBlock(site) + QStringLiteral("</center>");
  const bool aside = site.GetSE2_IsAside();
  // The last closing tag here ends the content element opened by TopContent, not something inside
  // this text. The top-sb block added below is therefore its sibling, which the column classes
  // need.
  const QString results = Title(ctx, GetSearchTitleHtml) +
                          QStringLiteral("<div class=\"zv-para\"><search id=\"div_se2\" class=\"zv-para\" "
                                         "style=\"margin:1px;text-align:center\">") +
                          waiting + QStringLiteral("</search></div></div>");
  site.FGP_DocReadyJs() += QStringLiteral("dosc(\"se\");");
  // With an aside the results take 9 and the form 3 of the 12 grid columns, side by side.
  // Otherwise both take all 12, so the form comes below the results, centred and at most 500
  // pixels wide.
  if (aside)
    return TopContent(ctx, "span9") + u'>' + results +
           QStringLiteral("<div id=\"top-sb\" class=\"span3\"><div class=\"zv-para\"><search id=\"div_se2form\"></search>"
                          "</div></div>");
  return TopContent(ctx, "span12") + u'>' + results +
         QStringLiteral("<div id=\"top-sb\" class=\"span12\"><div class=\"zv-para\"><search id=\"div_se2form\" "
                        "style=\"max-width:500px;margin-left:auto;margin-right:auto;\"></search></div></div>");
}

QString GenerateMessagePage(TZvPageContext& ctx) {
  TZvSite& site = ctx.Site;
  // The decoder goes in as document code so that it is defined when the ready script calls it. It
  // collects 6 bits per character and emits a byte whenever 8 are there; its chunks of 72
  // characters hold 432 bits, exactly 54 bytes, so no byte is split between two chunks.
  site.FGP_DocCodeJs() += QLatin1String(kMessageDecoder);
  site.FGP_DocReadyJs() += QLatin1String(kMessageStart);
  // The element stays empty until the script receives an answer.
  return TopContent(ctx, "span12") + QStringLiteral("></div>");
}

// Shared by the page and by TermsPageHasText, so both judge the same text. The file from the shop
// folder is the default for a language without a stored text, and it is read again on every call.
QString StoredTermsText(TZvSite& site) {
  QString defText;
  try {
    defText = LoadTextFile(site.DirShopcart() + QStringLiteral("salesterms.txt"), TDVEncoding::UTF8);
  } catch (const std::exception&) {
    // A file that cannot be loaded leaves the default empty instead of stopping the generation of
    // the page.
    defText.clear();
  }
  return site.ReadLocStringISO639Ext(site.FML_LangISO639Ext, TosArea(site), QStringLiteral("text"), defText);
}

bool TermsPageHasText(TZvSite& site) {
  // Markup alone (an emptied editor leaves "<p></p>" or "<br>") shows nothing.
  QString text = StoredTermsText(site);
  // Static, so the pattern is compiled once. The entity is listed because it is not a tag: a
  // paragraph holding nothing but a non-breaking space would otherwise count as text.
  static const QRegularExpression tags(QStringLiteral("<[^>]*>|&nbsp;"));
  return !text.remove(tags).trimmed().isEmpty();
}

QString GenerateTosPageContent(TZvPageContext& ctx) {
  TZvSite& site = ctx.Site;
  // Applies to publishing alone: in design mode the page is still built, with the note at the end.
  if (!site.FGP_Design && site.HasClausiaCGV()) return QString();
  Trace("GeneratePage.GenerateTosPageContent");
  const bool editable = IsEditingDesignPass(site);
  QString body = TopContent(ctx, "span12") + u'>' + Title(ctx, GetTosTitleHtml);

  TXMLTag* tos = TosArea(site);
  QString text = StoredTermsText(site);
  // The conversion is for publishing, the mark for editing. A design pass without editing gets
  // neither, so an empty text leaves out its block below.
  if (!site.FGP_Design) Html2PPHtml(site, text);
  else if (editable && text.isEmpty()) text = QStringLiteral("<!---->");
  if (!text.isEmpty()) {
    const QString attrs = MakeCEAttr(site, tos, QStringLiteral("text"));
    if (editable) {
      // As with the title, a fresh id ties the text block to its toolbar.
      const QString id = ZvRandomAlphaNum(10);
      body += QStringLiteral("<div class=\"row-fluid lve-editable\"><div id=\"") + id +
              QStringLiteral("\" class=\"span12 zv-para\"") + attrs + u'>' + text + QStringLiteral("</div>") +
              GetDesignToolbar(site, QStringLiteral("general"), id, nullptr) + QStringLiteral("</div>");
    } else {
      body += QStringLiteral("<div class=\"row-fluid\"><div class=\"span12 zv-para\"") + attrs + u'>' + text +
              QStringLiteral("</div></div>");
    }
  }
  // Ends the content element; the note below is placed after it.
  body += QStringLiteral("</div>");

  // The note appears in design mode alone and has two wordings, depending on whether external
  // documents are configured. Both sit in the same clickable block, which sends a message to the
  // application.
  if (site.FGP_Design) {
    QString note;
    if (site.HasClausiaAny())
      note = QStringLiteral("<p style=\"background-color: #2196F3; color: white; font-size: large; padding: 10px 12px 12px; "
                            "border-radius: 12px; margin: 4px;\">&#9432; ") +
             ZvTr("Your Clausia documents are configured. The content of this topic will not be published - your site "
                  "uses your external Clausia URLs instead.") +
             QStringLiteral("</p>");
    else
      note = QStringLiteral("<p style=\"background-color: darkgreen; color: white; font-size: x-large; padding: 10px 12px "
                            "12px; border-radius: 12px; margin: 4px;;\">→ ") +
             (GetUILangCode().toUpper() == QLatin1String("ES") ? QStringLiteral("¡ ") : QString()) +
             ZvTr("Obtain the legal documents of your website") + QStringLiteral(" !</p>");
    // Either note is closed by its own paragraph tag, so the tags added here belong to this
    // surrounding block.
    body += QStringLiteral("<div class=\"span12 container-fluid\" style=\"margin-left:0\"><div class=\"lve-footer-toolbar\">"
                           "<div class=\"lve-div-btn\" onclick=\"appmsg('clausia:0');\">") +
            note + QStringLiteral("</div></div></div>");
  }
  return body;
}

QString PseudoPageBody(TZvPageContext& ctx) {
  // Ordinary topics get an empty text, which tells the caller that there is no generated body.
  if (!ctx.Topic.IsPseudo()) return QString();
  // A new generated page needs a case here, otherwise it falls to the default and gets no body.
  switch (ctx.Topic.code) {
  case ZvPfnCheckout: return GenerateCheckoutBody(ctx);
  case ZvPfnSearch: return GenerateSearchSite(ctx);
  case ZvPfnSearch2: return GenerateSearchSC2(ctx);
  case ZvPfnMessage: return GenerateMessagePage(ctx);
  case ZvPfnTos: return GenerateTosPageContent(ctx);
  default: return QString(); // the accounts page: the frame and the merge give it its content
  }
}

// Has to run before pages are generated, since the hook is the way these bodies reach the page. It
// overwrites whatever the hook held before.
void RegisterPseudoPages() {
  BodyHooks().PseudoPageBody = PseudoPageBody;
}
