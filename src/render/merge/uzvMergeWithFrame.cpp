/*
 * Builds a finished page from a rendered body and its site frame, then sees it written to disk.
 * One TZvMergeState travels by reference through the steps: the head step gathers script, style
 * and head markup, the frame step builds and edits the frame, and registered hooks or the fallback
 * finish the job. Until the body is put into the frame, PageHtml holds the body alone; afterwards
 * it holds the whole document. Steps that search or edit PageHtml therefore depend on their place
 * in the order. Script text for the page load collects in the site object, outside the state.
 */
#include "uzvMergeWithFrame.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

#include "sDVFiles.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvInternalRefs.h"
#include "uzvDesignMarkup.h"
#include "uzvMergeFinish.h"
#include "uzvMergeState.h"
#include "uzvPageFrame.h"
#include "uzvPageNames.h"
#include "uzvPageStyles.h"
#include "uzvProtectedPage.h"
#include "uzvShopIncludes.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

bool Tracing() { return SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("debugmode"), 0) > 0; }

// Gives an empty string when there is no topic or no XML data. A match with a type name therefore
// also proves that the topic pointer is set, and MergeBodyIntoFrame relies on that before it calls
// the topic.
QString TopicType(const TZvTopic* topic) {
  return topic && topic->XMLData() ? topic->XMLData()->GetAttr(QStringLiteral("type")) : QString();
}

// The comparison is exact and case-sensitive. AddCanonicalLinks drops these names so that a start
// page is known by its folder address, not by a second address with the file name.
bool IsIndexName(const QString& name) {
  return name == QLatin1String("index.html") || name == QLatin1String("index.php") ||
         name == QLatin1String("index.htm") || name == QLatin1String("index.asp");
}

// The address of a custom head line after one of the attribute forms, up to the quote that
// opened it; the first form found wins. Empty when none is there.
QString LineAddress(const QString& line, const char* attr) {
  const QString lower = QString::fromLatin1(attr);
  const QString upper = lower.toUpper();
  // The leading blank keeps "src" from matching inside a longer name such as "data-src". The order
  // of the forms decides, not the position in the line; an unquoted or mixed-case attribute
  // matches none of them.
  const QString forms[] = {u' ' + lower + QStringLiteral("=\""), u' ' + upper + QStringLiteral("=\""),
                           u' ' + lower + QStringLiteral("='"), u' ' + upper + QStringLiteral("='")};
  for (const QString& form : forms) {
    const qsizetype at = line.indexOf(form);
    if (at < 0) continue;
    const qsizetype start = at + form.size();
    // The last character of the form is the quote that opened the value. For <link href="a.css">
    // the form is found at 5 and is 7 long, so start is 12, end is 17 and the result is the 5
    // characters a.css.
    const qsizetype end = line.indexOf(form.back(), start);
    // Without a closing quote the rest of the line counts as the address.
    return end < 0 ? line.mid(start) : line.mid(start, end - start);
  }
  return QString();
}

// The item reference of the context's page for page names.
TZvItemRef PageItem(const TZvPageContext& ctx) {
  // Index pages count from 1 and come before the item tag, so a context that has both is named as
  // an index page.
  if (ctx.IndexPageNo >= 1) return TZvItemRef::IndexPage(ctx.IndexPageNo);
  return TZvItemRef::Of(ctx.ItemTag);
}

} // namespace

QString JsCdnUrl(const QString& scheme, const QString& path) {
  // The three parts are joined as they are: the scheme must bring its own slashes and the path
  // must start with one. The host can be replaced in the settings, and trimming keeps stray blanks
  // out of the address.
  const QString host =
      SettingsIni().ReadString(QStringLiteral("Services"), QStringLiteral("JsCdnHost"), QStringLiteral("cdnjs.cloudflare.com"))
          .trimmed();
  return scheme + host + path;
}

QString ProgramScriptUrl(const QString& name) {
  // The folder and the name are joined without a separator, so ScriptsDir() has to end with one.
  // The name may contain subfolders, as in "_design/webfont/webfont.js".
  QString path = ScriptsDir() + name;
  path.replace(u'\\', u'/');
  // Full encoding turns blanks and non-ASCII letters of the folder path into percent codes, so the
  // result can stand in an attribute; a blank becomes %20.
  return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

void AddCanonicalLinks(TZvMergeState& state) {
  TZvSite& site = state.Site;
  TZvPageContext& ctx = state.Context;
  if (site.FGP_Design || !ctx.Topic.IsTopic()) return;
  if (SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("IgnoreCanonical"), 0) != 0) return;
  QString base = SettingsIni().ReadString(QStringLiteral("General"), QStringLiteral("AbsoluteUrl"), QString());
  // The address in the settings goes before the site's own.
  if (base.isEmpty()) base = site.GetAbsoluteURL();
  // This test also ends the work when both addresses are empty. It is case-sensitive, so the
  // scheme must be in lower case.
  if (!base.startsWith(QLatin1String("https:"))) return;

  // The sub-languages as the site lists them: every stored one, in stored order.
  QStringList subLangs;
  if (site.GetSiteIsMultilingual()) site.FillLanguageList(subLangs);

  // Only the file name is used, without its folder. With a base that lacks the final slash,
  // "about.html" gives base, slash, "about.html", while "index.html" gives just the base and the
  // slash.
  QString fileName = QFileInfo(ctx.PageFileName).fileName();
  if (IsIndexName(fileName)) fileName.clear();
  if (!base.endsWith(u'/')) base += u'/';
  state.CssIncludes += QStringLiteral("<link rel=\"canonical\" href=\"") + base + fileName + QStringLiteral("\">");
  if (subLangs.isEmpty()) return;

  // The same item reference serves all languages, so the alternates of an item or index page lead
  // to the same item or index page in the other language.
  const TZvItemRef item = PageItem(ctx);
  const QString mainCode = site.GetSiteISO639Code();
  // The main language's name is worked out anew, because the page being written may belong to a
  // sub-language. Only this name is shortened for start pages; the sub-language names below stay
  // complete.
  QString mainName = GetPageFN(site, site.FGP_mode, mainCode, ctx.Topic, item);
  if (IsIndexName(mainName)) mainName.clear();
  state.CssIncludes += QStringLiteral("<link rel=\"alternate\" hreflang=\"") + mainCode + QStringLiteral("\" href=\"") +
                       base + mainName + QStringLiteral("\">");
  for (const QString& code : subLangs)
    state.CssIncludes += QStringLiteral("<link rel=\"alternate\" hreflang=\"") + code + QStringLiteral("\" href=\"") +
                         base + GetPageFN(site, site.FGP_mode, code, ctx.Topic, item) + QStringLiteral("\">");
}

void AddCustomHeadLines(TZvMergeState& state, const QString& customHead) {
  if (customHead.isEmpty()) return;
  // Work goes line by line, and a tag is recognised only at the start of its trimmed line.
  const QStringList lines = CompactStyleAndScript(customHead).split(u'\n');
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    // The rel attribute must stand exactly like this. Other links, such as icons or preloads, fall
    // through to the last branch and are copied whole.
    if (line.left(5).toLower() == QLatin1String("<link") && line.contains(QLatin1String("rel=\"stylesheet\""))) {
      const QString url = LineAddress(line, "href");
      if (!url.isEmpty()) state.AddStyleInclude(url);
    } else if (line.left(7).toLower() == QLatin1String("<script")) {
      // For a script with an address only the address is passed on, not the other attributes of
      // its tag. Without one it is an inline script, and the line itself goes into the head.
      const QString url = LineAddress(line, "src");
      if (!url.isEmpty()) state.AddScriptInclude(url);
      else state.CssIncludes += line;
    } else if (!line.isEmpty()) {
      QString text = line;
      text.remove(QStringLiteral("\r\n"));
      state.CssIncludes += text;
    }
  }
}

// jQuery is added before the other scripts, since the page code written later in the merge calls
// $. The topic's own head comes last, so its includes are requested after those of the program.
// The marker <noparentcustomhead> in ExtraHead keeps the topic's lines out of this page.
void AddHeadIncludes(TZvMergeState& state) {
  TZvSite& site = state.Site;
  TZvPageContext& ctx = state.Context;

  // 2. jQuery.
  if (!site.FGP_Design && site.GetUseExternalFontLibrairies())
    state.AddScriptInclude(JsCdnUrl(site.FGP_HTTP_S, QStringLiteral("/ajax/libs/jquery/3.7.1/jquery.min.js")));
  else
    state.AddScriptInclude(QStringLiteral("_scripts/jquery/jquery.min.js"));

  // 3. The dialog script for the site's own consent dialog and the page's dialogs.
  state.ConsentDialogInUse = site.GetComplyToGDPR() && site.GetShowCookieConsent() && site.GetUseCustomCookieConsent();
  // PageHtml is still the bare body here, so "zvdlg" is looked for in the content and not in the
  // frame. The flag set above is read again by the page chrome, which is why this step has to run
  // before that stage.
  if (state.ConsentDialogInUse || state.PageHtml.contains(QLatin1String("zvdlg")))
    state.AddScriptInclude(QStringLiteral("_scripts/jquery/ui/zv-dialog.js"));

  // 4. Bootstrap.
  state.AddScriptInclude(QStringLiteral("_scripts/bootstrap/js/bootstrap.min.js"));

  // 5. The theme editor's script and the web-font loader, both from the program's folders.
  if (site.FGP_Design) {
    state.AddScriptInclude(QStringLiteral("_scripts/_design/themeedit.js"));
    state.AddScriptInclude(ProgramScriptUrl(QStringLiteral("_design/webfont/webfont.js")));
  }

  // 6. Canonical and alternate links.
  AddCanonicalLinks(state);

  // 7. The search index of the language.
  if (IsPfn(ctx.Topic, ZvPfnSearch) && (site.FGP_Publish || site.FGP_Preview))
    state.AddScriptInclude(QStringLiteral("_scripts/search/search") + site.FML_LangISO639Ext + QStringLiteral(".js"));

  // 8. The topic's own head.
  if ((site.FGP_Publish || site.FGP_Preview) && ctx.PageTopic() &&
      !state.ExtraHead.contains(QLatin1String("<noparentcustomhead>")))
    AddCustomHeadLines(state, ctx.PageTopic()->GetCustomHEAD());
}

QString RightClickScript(const QString& message) {
  QString msg = message;
  // Backslashes are doubled first. Done later, this would also double the ones added for quotes
  // and line breaks: a"b must become a\"b, while a\\"b would end the script string at the quote.
  msg.replace(u'\\', QStringLiteral("\\\\"));
  msg.replace(u'"', QStringLiteral("\\\""));
  msg.replace(u'\r', QStringLiteral("\\r"));
  msg.replace(u'\n', QStringLiteral("\\n"));
  // An empty message still blocks the click, only without an alert. The branches cover different
  // browser models: document.all, document.layers and, for the rest, getElementById, where only
  // the right button (3) on an IMG counts.
  return QStringLiteral("var clickmessage=\"") + msg + QStringLiteral("\";") +
         QStringLiteral(
             "function disableclick(e){"
             "if(document.all){if(event.button==2||event.button==3){if(event.srcElement.tagName==\"IMG\"){"
             "if(clickmessage!=\"\")alert(clickmessage);return false;}}}"
             "else if(document.layers){if(e.which==3){if(clickmessage!=\"\")alert(clickmessage);return false;}}"
             "else if(document.getElementById){if(e.which==3&&e.target.tagName==\"IMG\"){"
             "if(clickmessage!=\"\")alert(clickmessage);return false;}}}"
             "function associateimages(){for(var i=0;i<document.images.length;i++)"
             "document.images[i].onmousedown=disableclick;}"
             "if(document.all){document.onmousedown=disableclick;} "
             "else if(document.getElementById){document.onmouseup=disableclick;}"
             "else if(document.layers)associateimages();");
}

QString PseudoPageTitle(TZvSite& site, const QString& body) {
  // The search text has no closing bracket, so headings with attributes are found too.
  const qsizetype open = body.indexOf(QLatin1String("<h1"));
  // A missing heading or a missing end tag leaves close at -1, which is never greater than open,
  // so both cases end at the site name.
  const qsizetype close = open < 0 ? -1 : body.indexOf(QLatin1String("</h1>"), open);
  if (close > open) {
    // The cut starts at the opening tag, which is stripped with the rest. Entities are decoded
    // only after that, so a written &lt;b&gt; stays visible text and is not removed as a tag. A
    // heading with just a picture comes out empty and the site name is used.
    const QString heading = HtmlDecodeEntities(StripHtmlTags(body.mid(open, close - open), false)).simplified();
    if (!heading.isEmpty()) return heading;
  }
  return HtmlDecodeEntities(StripHtmlTags(site.GetName(), false)).simplified();
}

void SetCatalogueItemTitle(TZvMergeState& state) {
  TZvPageContext& ctx = state.Context;
  TZvSite& site = state.Site;
  TZvTopic* topic = ctx.PageTopic();
  // Index pages and pages without an item keep the heading they have.
  if (!topic || ctx.TopicType != QLatin1String("catalogue") || ctx.IndexPageNo >= 1 || !ctx.ItemTag) return;

  const qsizetype start = state.PageHtml.indexOf(QLatin1String("<h1"));
  if (start < 0) return;
  const qsizetype close = state.PageHtml.indexOf(QLatin1String("</h1>"), start);
  if (close < 0) return;
  // The 5 is the length of the end tag: with start at 10 and close at 30, 25 characters are taken.
  // As this is the first h1 of the page, replacing the first match of its text hits this very
  // heading.
  const QString old = state.PageHtml.mid(start, close + 5 - start);
  if (topic->GetUseCart()) {
    ReplaceFirst(state.PageHtml, old, QStringLiteral("<div class=\"h1-spacer\"></div>"));
    return;
  }
  QString id;
  const qsizetype idAt = old.indexOf(QLatin1String("id=\""));
  // The 4 skips id=" and the value runs to the next quote; the id is put back only in design
  // passes.
  if (idAt >= 0) {
    const qsizetype idEnd = old.indexOf(u'"', idAt + 4);
    id = idEnd < 0 ? old.mid(idAt + 4) : old.mid(idAt + 4, idEnd - idAt - 4);
  }
  TXMLTag* bv = topic->Item_GetFirstBrickVal(ctx.ItemTag);
  QString title = bv ? site.ReadLocString(bv, QStringLiteral("title"), QString()) : QString();
  // The title falls back from the item to the topic. In design an HTML comment stands in for a
  // title that is still empty, so the alignment below is read even then.
  if (title.isEmpty()) title = topic->GetTopicTextTitle();
  if (site.FGP_Design && title.isEmpty()) title = QStringLiteral("<!---->");
  QString align;
  if (!title.isEmpty()) {
    // Design passes keep the title unconverted.
    if (!site.FGP_Design) Html2PPHtml(site, title);
    align = topic->XMLData()->ReadString(QStringLiteral("general.titlealign"), QStringLiteral("center"));
  }
  QString h1 = QStringLiteral("<h1");
  if (site.FGP_Design) h1 += QStringLiteral(" id=\"") + id + u'"';
  h1 += MakeCEAttr(site, bv, QStringLiteral("title"));
  if (!align.isEmpty()) h1 += QStringLiteral(" style=\"text-align:") + align + u'"';
  h1 += u'>' + title + QStringLiteral("</h1>");
  ReplaceFirst(state.PageHtml, old, h1);
}

void MergeBodyIntoFrame(TZvMergeState& state, IZvFrameTheme* theme) {
  TZvSite& site = state.Site;
  TZvPageContext& ctx = state.Context;
  TZvTopic* topic = ctx.PageTopic();
  const QString type = TopicType(topic);

  // 9. The frame. A page that is no topic (order, search, message, terms) is named after its
  // heading, or after the site where it has none: a page needs a title.
  QString title = state.ItemTitle;
  // PageHtml must still be the bare body here; after the join, the first h1 could come from the
  // frame.
  if (!topic && title.isEmpty()) title = PseudoPageTitle(site, state.PageHtml);
  // The edits from here down to the join work on FrameHtml, so they cannot touch equal text in the
  // body.
  state.FrameHtml = BuildBSFrame(ctx, title, state.ItemDescription, state.ExtraHead, theme);

  // 10. A portal group's body leaves one element open and needs no preload marker.
  if (type == QLatin1String("group") && topic->GetTopicGroupType() == QLatin1String("portal") &&
      (site.FGP_Publish || site.FGP_Preview)) {
    ReplaceFirst(state.FrameHtml, QStringLiteral("<!--PRELOAD-->"), QString());
    // The closing tag belongs to the body, so it has to be added before the body goes into the
    // frame.
    state.PageHtml += QStringLiteral("</div>");
  }

  // 11. The page background picture on the home page only.
  if (site.GetBkgImgHomepageOnly_Page() && !(topic && topic == site.GetHomePage()))
    ReplaceFirst(state.FrameHtml, QStringLiteral("<div id=\"page\""),
                 QStringLiteral("<div id=\"page\" style=\"background:none\""));

  // 12. Search pages carry the analytics and pixel scripts themselves.
  if (IsPfn(ctx.Topic, ZvPfnSearch) || IsPfn(ctx.Topic, ZvPfnSearch2)) {
    // Each hook may be unset; its script then stays empty and adds nothing.
    const auto& hooks = FrameHooks();
    QString analytics, pixel;
    if (!state.FrameHtml.contains(QLatin1String("analytics.com")) && hooks.GetGoogleAnalyticsScript)
      analytics = hooks.GetGoogleAnalyticsScript(site);
    if (!state.FrameHtml.contains(QLatin1String("fbevents.js")) && hooks.GetFacebookPixelScript)
      pixel = hooks.GetFacebookPixelScript(site);
    // What the frame's head has already (the cookie-consent script, which comes with them) is
    // not added twice.
    if (state.FrameHtml.contains(analytics)) analytics.clear();
    // A search for an empty text succeeds, so an unset script passes through this test unchanged.
    if (state.FrameHtml.contains(pixel)) pixel.clear();
    ReplaceFirst(state.FrameHtml, QStringLiteral("</head>"), analytics + pixel + QStringLiteral("</head>"));
  }

  // 13. The booking widget's styles.
  if (type == QLatin1String("booking")) {
    state.AddStyleInclude(QStringLiteral("_iserv/booking/booking_widget.css"));
    if (site.FGP_Design) state.AddStyleInclude(QStringLiteral("_iserv/booking/booking_editor.css"));
  }

  // 14. Right-click protection.
  if (!site.FGP_Design && site.GetDisableRightClick() && state.FrameHtml.contains(QLatin1String("<body"))) {
    // The attribute and the script are added together, and only when the frame has a body tag to
    // carry the attribute.
    ReplaceFirst(state.FrameHtml, QStringLiteral("<body"), QStringLiteral("<body oncontextmenu=\"return false;\""));
    site.FGP_DocReadyJs() += RightClickScript(site._LC(QStringLiteral("Right click disabled message")));
  }

  // 15. The working lists.
  state.SideMenuLines.clear();
  state.FinishLines.clear();

  // 16. The body into the frame.
  QString page = state.FrameHtml;
  // The body gets into the page through this marker alone, so the frame has to contain it. The
  // join is made in a copy because PageHtml is both the text put in and the place for the result.
  ReplaceFirst(page, QStringLiteral("<!--topic-->"), state.PageHtml);
  state.PageHtml = page;

  // 17. to 19.
  SetCatalogueItemTitle(state);
  AddShopScripts(state);
  if (site.FGP_Design) {
    for (const char* name : {"_design/ckeditor/ckeditor.js", "_design/marked/marked.min.js",
                             "_design/dompurify/purify.min.js"})
      state.AddScriptInclude(ProgramScriptUrl(QString::fromLatin1(name)));
  }
}

// Used when no finishing stage is registered. Each marker is replaced even when there is nothing
// to put there, so no empty marker stays in the page.
void FinishPageFallback(TZvMergeState& state) {
  TZvSite& site = state.Site;
  TZvPageContext& ctx = state.Context;
  ReplaceFirst(state.PageHtml, QStringLiteral("<!--CSS-INCLUDES-->"), state.CssIncludes);
  ReplaceFirst(state.PageHtml, QStringLiteral("<!--JS-INCLUDES-->"), state.JsIncludes);

  PlaceDocCode(state);
  // The ready code of all steps runs in one function. The call to onZarvoPageLoaded is part of
  // that script, so it is made only on pages that have ready code.
  QString ready = site.FGP_DocReadyJs();
  if (!ready.isEmpty())
    ready = QStringLiteral("<script>$(document).ready(function(){") + ready +
            QStringLiteral("if(typeof onZarvoPageLoaded==\"function\")onZarvoPageLoaded();});</script>");
  ReplaceFirst(state.PageHtml, QStringLiteral("<!--JS-DOCREADY-->"), ready);

  // The password wrapper goes in front of the page, and only for publishing; a preview of a
  // protected page is written without it.
  QString text = state.PageHtml;
  if (ctx.IsProtected && site.FGP_Publish && ctx.PageTopic())
    text = BuildPagePasswordWrapper(*ctx.PageTopic(), state.PageHtml) + state.PageHtml;
  state.WriteFailed = !SavePageFile(ctx.PageFileName, text);
  if (state.WriteFailed) AppServices().Log(QStringLiteral("The page file could not be written: ") + ctx.PageFileName);
  state.SideMenuLines.clear();
  state.FinishLines.clear();
}

void MergeWithFrame(TZvPageContext& context, const QString& pageBody, const QString& itemTitle,
                    const QString& itemDescription, const QString& extraHead) {
  if (Tracing()) AppServices().Log(QStringLiteral("GeneratePage.MergeWithFrame"));
  TZvMergeState state(context, pageBody, itemTitle, itemDescription, extraHead);
  // This step comes first because it sets ConsentDialogInUse, which the page chrome reads.
  AddHeadIncludes(state);
  // The cast gives null for a theme that is no frame theme, and BuildBSFrame receives that null.
  MergeBodyIntoFrame(state, dynamic_cast<IZvFrameTheme*>(context.Theme));

  // The first two hooks are optional. Finishing has to be last, since the stages before it still
  // add includes and script text that it places in the page.
  const auto& hooks = MergeHooks();
  if (hooks.FeatureBlocks) hooks.FeatureBlocks(state);
  if (hooks.PageChrome) hooks.PageChrome(state);
  if (hooks.Finish) hooks.Finish(state);
  else FinishPageFallback(state);
  // The flag is only ever set here, so a failure already noted in the context is not lost when
  // this page succeeds.
  if (state.WriteFailed) context.WriteFailed = true;
}
