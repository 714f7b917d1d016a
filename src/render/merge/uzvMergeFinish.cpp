/*
 * Turns the merged page into the finished file. MergeFinish leads one TZvMergeState through a
 * fixed row of steps that search and edit PageHtml as text. The earlier steps add to the script
 * sections kept by the site; PlaceDocCode and PlaceDocReady then write those over their comment
 * markers, so script text added to them later does not reach the page. Style rules gather longer
 * and enter the page in FlushPageStyles. Design pages get selection, editing and link hooks that
 * talk to the program through appmsg, while other pages can get mail protection, lazy loading and
 * link rewrites. WriteMergedPage saves the result last.
 */
#include "uzvMergeFinish.h"

#include <QtCore/QFileInfo>

#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvGeneratePage.h"
#include "uzvMergeState.h"
#include "uzvPageContext.h"
#include "uzvPageGen.h"
#include "uzvPlanPriceObject.h"
#include "uzvProtectedPage.h"
#include "uzvRenderState.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvSiteFields.h"
#include "uzvTheme.h"
#include "uzvTopic.h"

namespace {

bool ContentEdit() { return ContentEditingActive(); }
bool ThemeEdit() { return EditorFlags().ThemeEditingActive; }
bool InlineEdit() { return EditorFlags().CKEditMode; }

// Null when the site has no theme or one of another class, so both users of the result test it
// before they ask it anything.
TZvTheme* ThemeOfSite(TZvSite& site) { return dynamic_cast<TZvTheme*>(site.NewTheme()); }

QString CssFolder() { return ScriptsDir() + QStringLiteral("css/"); }

// A style sheet of the program's css folder; empty when it is missing or cannot be read.
QString ReadCss(const QString& name) {
  // Any exception ends here: a missing sheet leaves the page without its rules instead of stopping
  // the whole merge.
  try {
    return LoadTextFileAuto(CssFolder() + name);
  } catch (...) {
    return {};
  }
}

// A text in a double-quoted script string.
QString JsLine(const QString& s) { return EscapeJSString(s, QStringLiteral("\\n")); }

// The toolbar hover hooks of a content-editing design page.
QString ToolbarHoverHooks() {
  struct Hover {
    const char* selector;
    bool table;
  };
  static const Hover hovers[] = {{".lve-editable", false}, {"#mpnav-top", false}, {"#mpnav-bottom", false},
                                 {"#totop-btn", false},    {"#tobottom-btn", true}, {"#menu", false},
                                 {".sobj", false},         {"#button-cart", false}};
  QString s;
  // The hooks sit on the body and match by selector, so they also serve elements that scripts put
  // into the page later. Only a toolbar that is a direct child of the hovered element is shown, as
  // a flex box or, where the flag says so, as a table.
  for (const Hover& h : hovers) {
    const QString sel = QString::fromLatin1(h.selector);
    s += QStringLiteral("$(\"body\").on(\"mouseover\",\"") + sel + QStringLiteral("\",function(){$(this).children(\".lve-toolbar\")") +
         (h.table ? QStringLiteral(".css(\"display\",\"table\");") : QStringLiteral(".css(\"display\",\"flex\").show();")) +
         QStringLiteral("});$(\"body\").on(\"mouseout\",\"") + sel + QStringLiteral("\",function(){$(this).children(\".lve-toolbar\")") +
         (h.table ? QStringLiteral(".css(\"display\",\"none\");") : QStringLiteral(".hide();")) + QStringLiteral("});");
  }
  return s;
}

// The maker's address as design links carry it, without the closing slash.
QString MakerAddress() {
  // Slashes at the end go, however many there are, because the link tests in the script append
  // "/?topic-" and its like themselves; a doubled slash would make them miss.
  QString a = MakerHomePage();
  while (a.endsWith(u'/')) a.chop(1);
  return a;
}

} // namespace

// doOpenLink acts only after 500 ms and gives up if an editor is active by then, so a double click
// that starts editing does not also follow the link. "#" scrolls to the top; "#news?x" loses its
// query and scrolls to "news_container" or, failing that, to "news". Topic and footer links change
// the page. A web address is handed to the program when SHIFT was held and otherwise brings a
// message, as does anything else.
QString DesignLinkFunctions() {
  const QString maker = JsLine(MakerAddress());
  const QString notAvailable = JsLine(ZvTr("Action not available in design mode"));
  const QString pressShift =
      JsLine(ZvTr("Press the SHIFT key while clicking this link if you want to open this webpage in your web browser"));
  // The listener runs in the capture phase, so the SHIFT state is noted before a link's own click
  // handler starts; doOpenLink reads it half a second later, when the event is over.
  return QStringLiteral("shiftKey = false;"
                        "document.addEventListener(\"click\",function(e){shiftKey=e.shiftKey;},true);"
                        "function doEditLink(id){setTimeout(function(){"
                        "if((typeof pageLoadCompleted!==\"undefined\")&&pageLoadCompleted&&(typeof activeEditor!==\"undefined\")"
                        "&&activeEditor&&(typeof OpenZarvoLinkDialog==\"function\"))OpenZarvoLinkDialog(activeEditor,id);"
                        "},300);}"
                        "function doOpenLink(id){setTimeout(function(){"
                        "var url=id?$(\"#\"+id).data(\"linkurl\"):\"\";"
                        "if((url==null)||(typeof(url)===\"undefined\"))url=\"\";url=String(url);"
                        "if(url==\"\")return;"
                        "if((typeof activeEditor!==\"undefined\")&&activeEditor)return;"
                        "var m=\"") +
         maker +
         QStringLiteral("\";"
                        "if((url.indexOf(\"TOPIC_UID_\")==0)||(url.charAt(0)==\"#\")||(url.indexOf(m+\"/?topic-\")==0)"
                        "||(url.indexOf(m+\"/?footerfat_s-\")==0)||(url.indexOf(m+\"/?foot_sec-\")==0)){"
                        "if(url.charAt(0)==\"#\"){"
                        "var q=url.indexOf(\"?\");if(q>=0)url=url.substr(0,q);"
                        "if(url==\"#\"){$(\"html, body\").animate({scrollTop:0},\"slow\");}"
                        "else{var a=url.substr(1);var t=$(\"#\"+a+\"_container\");if(!t.length)t=$(\"#\"+a);"
                        "if(t.length)$(\"html, body\").animate({scrollTop:t.offset().top},\"slow\");}"
                        "}else{window.location.href=url;}"
                        "}else{var u=url.toLowerCase();"
                        "if((u.indexOf(\"https://\")==0)||(u.indexOf(\"http://\")==0)){"
                        "if(shiftKey)appmsg(\"open_url=\"+url);else alert(\"") +
         notAvailable + QStringLiteral("\\n\\n") + pressShift +
         QStringLiteral("\");"
                        "}else{alert(\"") +
         notAvailable +
         QStringLiteral("\");}}"
                        "},500);return false;}");
}

namespace {

QString SidebarHeightFunction() {
  // From 768 pixels on, the sidebar takes the height of the content. Below that, "auto" releases a
  // height that was set while the window was wider.
  return QStringLiteral("function updateSidebarH(){var w=(\"WebkitTransform\" in document.documentElement.style)?$(window).width():"
                        "window.innerWidth;if(w>=768) $(\"#top-sb\").height($(\"#top-content\").height()); else "
                        "$(\"#top-sb\").height(\"auto\");}");
}

QString ParagAsideFunction() {
  // data-margin and data-width must be CSS lengths, as they are put into calc() unchanged: width
  // 50% and margin 20px give calc(50% - 20px), and below 680 pixels calc(100% - 20px). It runs
  // once at the start and again on a resize.
  return QStringLiteral("function adjustParagAside(){$(\".zv-bkgparag\").each(function(){"
                        "var m=$(this).data(\"margin\");var w=$(this).data(\"width\");"
                        "if(window.innerWidth<680)$(this).css(\"width\",\"calc(100% - \"+m+\")\");"
                        "else $(this).css(\"width\",\"calc(\"+w+\" - \"+m+\")\");"
                        "});}"
                        "adjustParagAside();$(window).resize(adjustParagAside);");
}

QString GotoPIdFunction() {
  // The scroll animates both html and body; promise() makes the final step run once for the two
  // instead of once for each. The address gets its "#" part only then, since setting it earlier
  // would make the browser jump at once. An unknown id leaves the page where it is, though the
  // menu is closed by then.
  return QStringLiteral("function gotoPId(p){"
                        "var c=document.getElementById(\"menu-toggle\");if(c&&c.checked)c.checked=false;"
                        "p=String(p);var q=p.indexOf(\"?\");if(q>=0)p=p.substr(0,q);"
                        "if(document.getElementById(p+\"_container\"))p=p+\"_container\";"
                        "var e=$(\"#\"+p);if(!e.length)return;"
                        "$(\"html, body\").animate({scrollTop:e.offset().top},700).promise().done(function(){"
                        "window.location=\"#\"+p;});"
                        "}");
}

QString CanUseWebPFunction() {
  // A canvas that cannot write the requested picture type falls back to PNG, so the start of the
  // data address tells whether the browser can encode WebP.
  return QStringLiteral("function canUseWebP(){var e=document.createElement(\"canvas\");"
                        "if(!!(e.getContext&&e.getContext(\"2d\"))){"
                        "return e.toDataURL(\"image/webp\").indexOf(\"data:image/webp\")==0;}"
                        "return false;}");
}

QString LazyLoader() {
  // Where the browser knows the loading attribute, the addresses are all moved over at once and
  // the browser does the waiting. Elsewhere a picture loads when a tenth of its height is in view:
  // at 300 pixels high in an 800 pixel window, once its top is at 770 or less. Pictures above the
  // view count as visible. A source element has no box of its own, so its parent is measured.
  // Removing the data attribute takes an element out of later searches.
  return QStringLiteral(
      "var lzload=\"loading\" in HTMLImageElement.prototype;"
      "function isElemVisible(el,pct){var r=el.getBoundingClientRect();"
      "return r.top<=window.innerHeight-(r.height*pct/100);}"
      "function zvLzyLoad(){"
      "document.querySelectorAll(\"img[data-src]\").forEach(function(i){"
      "if(lzload||isElemVisible(i,10)){i.src=i.getAttribute(\"data-src\");i.removeAttribute(\"data-src\");"
      "if(i.hasAttribute(\"data-srcset\")){i.srcset=i.getAttribute(\"data-srcset\");i.removeAttribute(\"data-srcset\");}}"
      "});"
      "document.querySelectorAll(\"source[data-srcset]\").forEach(function(s){"
      "if(lzload||isElemVisible(s.parentNode||s,10)){s.srcset=s.getAttribute(\"data-srcset\");"
      "s.removeAttribute(\"data-srcset\");}"
      "});"
      "}"
      "if(lzload)zvLzyLoad();else{window.addEventListener(\"load\",zvLzyLoad);"
      "window.addEventListener(\"scroll\",zvLzyLoad);window.addEventListener(\"resize\",zvLzyLoad);}");
}

QString DesignLoadScript() {
  // The load event waits for pictures and frames, unlike the ready code, so the program hears of
  // the page only when it is complete. After a resize the countdowns are rebuilt and run for two
  // seconds to draw themselves, then stop.
  return QStringLiteral("<script>$(window).on(\"load\",function(){appmsg(\"load_complete\");});"
                        "$(window).resize(function(){"
                        "if($(\".countdown\").length&&$.fn.TimeCircles){"
                        "$(\".countdown\").TimeCircles().rebuild();$(\".countdown\").TimeCircles().start();"
                        "setTimeout(function(){$(\".countdown\").TimeCircles().stop();},2000);}"
                        "});</script>");
}

// The text between the first "from" at or after pos and the next double quote; -1 in end
// when the quote is missing.
QString UpToQuote(const QString& text, qsizetype from, qsizetype& end) {
  // from has to lie inside a quoted value. An empty value and a missing quote both return an empty
  // string; only end tells them apart, so callers must test it before they use the result.
  end = text.indexOf(u'"', from);
  return end < 0 ? QString() : text.mid(from, end - from);
}

// The marker ends in a space, so a list whose only class is "timeline" is passed over. The
// remaining class words are turned into file names one by one, and state.TimelineStyles remembers
// the sheets already added, which keeps a style shared by several lists from being written twice.
void AddTimelineStyles(TZvMergeState& state, QString& css) {
  const QString& page = state.PageHtml;
  const QString marker = QStringLiteral("<ul class=\"timeline ");
  for (qsizetype p = page.indexOf(marker); p >= 0; p = page.indexOf(marker, p + marker.size())) {
    qsizetype end;
    const QString words = UpToQuote(page, p + marker.size(), end);
    if (end < 0) break;
    for (const QString& word : words.split(u' ', Qt::SkipEmptyParts)) {
      const QString name = TimelineStyleFileName(word);
      if (name.isEmpty() || state.TimelineStyles.contains(name)) continue;
      // Only a plain file name of the css folder.
      if (name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.')) continue;
      // TimelineStyleFileName makes a name of any word, so the existence of the file decides
      // whether the word is a style at all.
      if (!QFileInfo::exists(CssFolder() + name)) continue;
      state.TimelineStyles << name;
      css += CompactCssText(ReadCss(name), false);
    }
  }
}

// A price box gives its template in the name and its colour in the first class word: name="pbx-a1"
// class="pbx-red wide" yields template "pbx-a1" and colour "red". The rules for the pair are
// fetched only if css has no ".pbx-red" yet, so boxes of one colour share them.
void AddPricePlanStyles(TZvMergeState& state, QString& css) {
  QString& page = state.PageHtml;
  const QString marker = QStringLiteral("<div name=\"pbx-");
  qsizetype p = page.indexOf(marker);
  while (p >= 0) {
    qsizetype end;
    const QString templ = QStringLiteral("pbx-") + UpToQuote(page, p + marker.size(), end);
    if (end < 0) break;
    const qsizetype tagEnd = page.indexOf(u'>', p);
    const qsizetype cls = page.indexOf(QStringLiteral("class=\"pbx-"), p);
    qsizetype next = p + marker.size();
    // The class is searched from the box onward and may be found in a later tag; it counts only
    // when it stands before the end of this one.
    if (cls >= 0 && (tagEnd < 0 || cls < tagEnd)) {
      qsizetype classEnd;
      // 11 is the length of class="pbx- with its opening quote, so the value starts at the colour.
      const QString classValue = UpToQuote(page, cls + 11, classEnd);
      const QString colour = classValue.section(u' ', 0, 0);
      if (!colour.isEmpty() && !css.contains(QStringLiteral(".pbx-") + colour)) {
        const QString attr = QStringLiteral(" name=\"") + templ + u'"';
        const qsizetype at = page.indexOf(attr);
        if (at >= 0) {
          page.remove(at, attr.size());
          // The name removed may belong to an earlier box, and then all text behind it moves
          // forward. With p at 500 and an attribute of 18 characters, the search goes on from 497
          // instead of 515, the same spot in the shortened page.
          if (at < p) next -= attr.size();
        }
        css += GetPlanPriceTemplateCss(templ, colour);
      }
    }
    p = page.indexOf(marker, next);
  }
  // The template's name served the step alone: a div has no name attribute in HTML.
  for (qsizetype at = page.indexOf(marker); at >= 0; at = page.indexOf(marker, at)) {
    qsizetype end;
    UpToQuote(page, at + marker.size(), end);
    if (end < 0) break;
    // Offset 4 is just behind "<div", so the cut runs from the space through the closing quote.
    // The marker is then gone from this place, which lets the search resume at the same position
    // without repeating itself.
    page.remove(at + 4, end + 1 - (at + 4));
  }
}

void AddPortfolioStyles(TZvMergeState& state, QString& css) {
  TZvTopic* topic = state.Context.PageTopic();
  QString text = ReadCss(QStringLiteral("portfolio.css"));
  // The sheet's :root block is cut through its ";}", because the variable --mrg is written out as
  // a plain value further down and needs no definition.
  const qsizetype root = text.indexOf(QStringLiteral(":root"));
  if (root >= 0) {
    const qsizetype close = text.indexOf(QStringLiteral(";}"), root);
    if (close >= 0) text.remove(root, close + 2 - root);
  }
  const QString spacing = topic ? topic->GetAlbumIndexPortfolioSpacing() : QStringLiteral(".5vw");
  // A 0 without a unit is not a length inside calc(), and a browser drops such a declaration
  // whole. The terms that use the spacing are therefore taken out first; after the general
  // replacement below they could no longer be found.
  if (spacing == QLatin1String("0")) {
    text.remove(QStringLiteral(" - 2.4*var(--mrg)"));
    ReplaceFirst(text, QStringLiteral("margin-top:calc(var(--mrg) * 2);"), QString());
  }
  // With .5vw, " - 2.4*var(--mrg)" becomes " - 2.4*.5vw".
  text.replace(QStringLiteral("var(--mrg)"), spacing);
  // Content editing puts an lve-editable element between the column and its link, so the child
  // selector needs the extra level or the pictures would lose their rules.
  if (state.Site.FGP_Design && ContentEdit())
    ReplaceFirst(text, QStringLiteral(".gallery-idx>.portfolio-row>.portfolio-col>a>img"),
                 QStringLiteral(".gallery-idx>.portfolio-row>.portfolio-col>.lve-editable>a>img"));
  // The width limit belongs to album pages that set one; other topics with a portfolio keep the
  // full width.
  if (topic && topic->GetType() == QLatin1String("album") && !topic->GetAlbumIndexPortfolioMaxWidth().isEmpty())
    text += QStringLiteral("#topic-inner{margin-left:auto;margin-right:auto;max-width:") +
            topic->GetAlbumIndexPortfolioMaxWidth() + QStringLiteral(";}");
  // This sheet does not pass through CompactCssText; only its line ends and tabs are removed here.
  text.remove(QStringLiteral("\r\n"));
  text.remove(u'\t');
  css += text;
}

} // namespace

// The static is created on the first call, so code that registers a step may run at any point of
// the program's start. AccountsStep may stay empty; MergeFinish tests it before the call.
TZvFinishHooks& FinishHooks() {
  static TZvFinishHooks hooks;
  return hooks;
}

// The merge reaches this stage through the hook, so registration has to come before the first page
// is merged.
void RegisterMergeFinish() { MergeHooks().Finish = MergeFinish; }

QString AppMsgFunction() {
  // A message travels as the default text of a prompt, and the answer is handed back to the
  // caller. Null, undefined and empty messages are sent as one space, so the text is not empty.
  return QStringLiteral("function appmsg(m){var s=\" \";if((m!=null)&&(typeof(m)!==\"undefined\")&&(m!=\"\"))s=m;"
                        "return prompt(\"x\",s);}");
}

// doCKEdit closes an editor open elsewhere, cleans the text and starts the new one. Losing the
// focus closes it through zvCloseEditor, which clears the globals first, so that late events of
// the old editor are ignored, and then reports the end. A request to one of the program's dialogs
// sets CAN_DESTROY_CKE to false: the editor then survives the loss of focus and further link, icon
// and field requests are dropped. This script does not set it back to true. Keys typed before the
// editor is ready are held by zvHoldKeys and inserted afterwards.
QString InlineEditorFunctions() {
  // Site fields show their values (text fields; zvFields maps a name to its text) in shown
  // texts: a span marked data-zvfield stands for "%name%", and every text sent back to the
  // program has the reference again (zvEditHtml). A span keeps the text it was given (zvText):
  // comparing its markup instead would rewrite it for ever where the browser writes the text's
  // markup otherwise. The pictures of the program's own buttons
  // are files of the design scripts folder: the editor appends its "?t=" stamp to a picture
  // address, which a file address takes and a "data:" address does not. The editor writes its
  // element's content anew when it gets ready: the selection made before (the caret of a
  // click, the word of a double click) is put back then (zvKeepSelection). A format button
  // pressed with nothing selected leaves an empty element holding the editor's zero-width
  // spaces where the caret stood: what is sent back, and a text whose editing starts, lose
  // them and every other empty format element and stray zero-width space (zvCleanEdit; an
  // icon keeps its own).
  QString s = QStringLiteral(R"JS(
var activeEditor=0;var activeEditorElement=0;var pageLoadCompleted=false;var CAN_DESTROY_CKE=true;
var focusManager=0;var currentElement=0;var zvFields=null;
function zvButtonIcon(n){return CKEDITOR.basePath+"../img/cke-"+n+".svg";}
var zvFormatTag=/^(B|STRONG|I|EM|U|S|STRIKE|SUB|SUP|SPAN|FONT|SMALL|BIG|MARK|CODE|Q|INS|DEL)$/;
function zvNeedsCleaning(e){return e.innerHTML.indexOf("\u200B")>=0||/<(b|strong|i|em|u|s|strike|sub|sup|span|font|small|big|mark|code|q|ins|del)><\/\1>/i.test(e.innerHTML);}
function zvCleanEdit(root){var w=document.createTreeWalker(root,NodeFilter.SHOW_TEXT),n,l=[];
while((n=w.nextNode()))if(n.data.indexOf("\u200B")>=0)l.push(n);
l.forEach(function(t){var p=t.parentNode;if(p&&p.nodeType===1&&p.hasAttribute("class")&&p.childNodes.length===1)return;
t.data=t.data.replace(/\u200B/g,"");if(t.data===""&&t.parentNode)t.parentNode.removeChild(t);});
[].slice.call(root.querySelectorAll("*")).reverse().forEach(function(x){
if(zvFormatTag.test(x.tagName)&&!x.childNodes.length&&!x.hasAttribute("class")&&!x.hasAttribute("id")&&x.parentNode)
x.parentNode.removeChild(x);});}
function zvEditHtml(e){var f=e.querySelector("[data-zvfield]");if(!f&&!zvNeedsCleaning(e))return e.innerHTML;var c=e.cloneNode(true);
zvCleanEdit(c);
c.querySelectorAll("[data-zvfield]").forEach(function(f){f.replaceWith(document.createTextNode("%"+f.getAttribute("data-zvfield")+"%"));});
return c.innerHTML;}
function zvFieldText(n){var t=n.data,i=t.indexOf("%"),from=0,parts=[];
while(i>=0){var j=t.indexOf("%",i+1);if(j<0)break;var k=t.substring(i+1,j);
if(k!==""&&Object.prototype.hasOwnProperty.call(zvFields,k)){parts.push(t.substring(from,i),k);from=j+1;i=t.indexOf("%",from);}else i=j;}
if(!parts.length)return;var d=document.createDocumentFragment();
for(var x=0;x<parts.length;x+=2){if(parts[x]!=="")d.appendChild(document.createTextNode(parts[x]));
var f=document.createElement("span");f.className="zv-sfield";f.setAttribute("data-zvfield",parts[x+1]);
f.setAttribute("contenteditable","false");f.zvText=zvFields[parts[x+1]];f.innerHTML=f.zvText;d.appendChild(f);}
if(from<t.length)d.appendChild(document.createTextNode(t.substring(from)));n.parentNode.replaceChild(d,n);}
function zvShowFields(root){if(!zvFields||!root||root.nodeType!==1)return;
var hosts=root.hasAttribute("data-xmltagref")?[root]:[];hosts=hosts.concat([].slice.call(root.querySelectorAll("[data-xmltagref]")));
hosts.forEach(function(h){if(h.getAttribute("contenteditable")==="true")return;
h.querySelectorAll("[data-zvfield]").forEach(function(f){var v=zvFields[f.getAttribute("data-zvfield")];
if(typeof v==="string"&&f.zvText!==v){f.zvText=v;f.innerHTML=v;}});
var w=document.createTreeWalker(h,NodeFilter.SHOW_TEXT),n,l=[];
while((n=w.nextNode())){var p=n.parentNode;if(n.data.indexOf("%")<0||/^(SCRIPT|STYLE|TEXTAREA)$/.test(p.tagName))continue;
var c=p.closest("[contenteditable]");if(p.closest("[data-zvfield]")||(c&&c.getAttribute("contenteditable")==="true"))continue;
l.push(n);}
l.forEach(zvFieldText);});}
function zvWatchFields(){if(typeof MutationObserver==="undefined")return;zvShowFields(document.body);
new MutationObserver(function(ms){if(!zvFields)return;ms.forEach(function(m){m.addedNodes.forEach(function(n){
var e=n.nodeType===1?n:n.parentElement;if(!e||!e.isConnected)return;var h=e.closest("[data-xmltagref]");zvShowFields(h||e);});});})
.observe(document.body,{childList:true,subtree:true});}
function processClipboardText(t){t=String(t);var l=t.split("{ZVCRLF}");
if(/^\s*<[^]*>\s*$/.test(t)){var h=l.join("\n");return(typeof DOMPurify!=="undefined")?DOMPurify.sanitize(h):h;}
var d=document.createElement("div");return l.map(function(s){d.textContent=s;return d.innerHTML;}).join("<br>");}
function zvSendEdit(e,end){var r=e.getAttribute("data-xmltagref"),k=e.getAttribute("data-xmltagname");
if(r===null||k===null)return;
if(end)appmsg("contenteditable_destroy="+r+","+k+","+(e.id?e.id:"null"));
else appmsg("contenteditable_change("+r+","+k+"):"+zvEditHtml(e));}
function zvQuoted(t){return String(t==null?"":t).replace(/"/g,"&quot;");}
function zvAttr(e,n){var v=e.getAttribute(n);return v==null?"":String(v);}
function zvLinkSpec(a,text){var s="<ZVLK-TEXT>"+zvQuoted(text)+"</ZVLK-TEXT>";
if(a){var h=zvAttr(a,"data-linkurl")||zvAttr(a,"data-cke-saved-href")||zvAttr(a,"href");
s+="<ZVLK-HREF>"+h+"</ZVLK-HREF><ZVLK-BTN>"+zvAttr(a,"class")+"</ZVLK-BTN><ZVLK-TITLE>"+
zvQuoted(zvAttr(a,"title")).replace(/'/g,"\u2019")+"</ZVLK-TITLE><ZVLK-REL>"+zvAttr(a,"rel")+
"</ZVLK-REL><ZVLK-TARGET>"+zvAttr(a,"target")+"</ZVLK-TARGET>";
var i=a.findOne("i"),m=a.findOne("img");
if(i)s+="<ZVLK-ICOSTYLE>"+zvAttr(i,"style")+"</ZVLK-ICOSTYLE><ZVTI-ICOFONT>"+zvAttr(i,"class")+"</ZVTI-ICOFONT>";
else if(m)s+="<ZVLK-ICOSTYLE>"+zvAttr(m,"style")+"</ZVLK-ICOSTYLE><ZVTI-ICOFILE>"+(zvAttr(m,"data-cke-saved-src")||zvAttr(m,"src"))+"</ZVTI-ICOFILE>";}
if(activeEditorElement&&activeEditorElement.id)s+="<ZVLK-ID>"+activeEditorElement.id+"</ZVLK-ID>";
return s;}
function zvLinkRequest(ed,a){if(!CAN_DESTROY_CKE)return;var sel=ed.getSelection();if(!sel)return;
if(!a){var el=sel.getStartElement();a=el?el.getAscendant("a",true):null;}
var text;if(a){sel.selectElement(a);text=a.getText();}else text=sel.getSelectedText();
text=String(text).replace(/\u200B/g,"");
CAN_DESTROY_CKE=false;appmsg("ckeditorcmd:dlglink="+zvLinkSpec(a,text));}
function OpenZarvoLinkDialog(ed,id){if(!ed)return;
if(ed.status!=="ready"){ed.once("instanceReady",function(){OpenZarvoLinkDialog(ed,id);});return;}
var n=id?document.getElementById(id):null;var a=null;
if(n){a=new CKEDITOR.dom.element(n);if(!ed.editable().contains(a))a=null;}
if(a){ed.focus();zvLinkRequest(ed,a);}}
function zvIconRequest(ed){if(!CAN_DESTROY_CKE)return;var sel=ed.getSelection();if(!sel)return;
var el=sel.getSelectedElement()||sel.getStartElement();var ic=null,s="";
if(el)ic=(el.is("img")&&el.getAttribute("src"))?el:el.getAscendant("i",true);
currentElement=0;
if(ic){currentElement=ic.$;sel.selectElement(ic);
if(ic.is("img"))s="<ZVTI-ICOFILE>"+(zvAttr(ic,"data-cke-saved-src")||zvAttr(ic,"src"))+"</ZVTI-ICOFILE><ZVTI-ICOCLASS>"+zvAttr(ic,"class")+"</ZVTI-ICOCLASS>";
else{s="<ZVTI-ICOFONT>"+zvAttr(ic,"class")+"</ZVTI-ICOFONT>";
var c=/color\s*:\s*(#[0-9a-fA-F]{6})/.exec(zvAttr(ic,"style"));if(c)s+="<ZVTI-STYLE>color:"+c[1]+"</ZVTI-STYLE>";}}
CAN_DESTROY_CKE=false;appmsg("ckeditorcmd:inserticon="+s);}
function zvTextPoint(root,o){var k=document.createTreeWalker(root,NodeFilter.SHOW_TEXT),n,last=null;
while((n=k.nextNode())){if(o<=n.data.length){var f=n.parentNode.closest("[data-zvfield]");
if(f&&f!==root&&root.contains(f))return[f.parentNode,[].indexOf.call(f.parentNode.childNodes,f)+1];return[n,o];}
o-=n.data.length;last=n;}return last?[last,last.data.length]:[root,0];}
function zvFieldAt(){var w=window.getSelection();if(!w||!w.rangeCount)return "";
var r=w.getRangeAt(0),root=r.commonAncestorContainer;if(root.nodeType===3)root=root.parentNode;
while(root.parentNode&&root.nodeType===1&&/^(SPAN|A|B|I|U|S|EM|STRONG|SUB|SUP|ABBR|FONT)$/.test(root.tagName))root=root.parentNode;
var pre=document.createRange();pre.selectNodeContents(root);pre.setEnd(r.startContainer,r.startOffset);
var t=root.textContent,b=pre.toString().length,e=b+r.toString().length,c=/[A-Za-z0-9_]/;
if(e>b&&t.charAt(b)==="%")b++;if(e>b&&t.charAt(e-1)==="%")e--;
while(b>0&&c.test(t.charAt(b-1)))b--;while(e<t.length&&c.test(t.charAt(e)))e++;
if(b>0&&t.charAt(b-1)==="%"&&e<t.length&&t.charAt(e)==="%"&&e>b){
var x=document.createRange(),p=zvTextPoint(root,b-1),q=zvTextPoint(root,e+1);x.setStart(p[0],p[1]);x.setEnd(q[0],q[1]);
w.removeAllRanges();w.addRange(x);return t.substring(b,e);}
return "";}
function zvIsFieldShown(x){return x.type===CKEDITOR.NODE_ELEMENT&&x.hasAttribute("data-zvfield");}
function zvFieldShownAt(ed){var sel=ed.getSelection();if(!sel)return "";var el=sel.getSelectedElement()||sel.getStartElement();
var f=el?el.getAscendant(zvIsFieldShown,true):null;if(!f)return "";sel.selectElement(f);return f.getAttribute("data-zvfield");}
function zvFieldRequest(ed,strict){if(!CAN_DESTROY_CKE)return;var f=zvFieldShownAt(ed);if(f==="")f=zvFieldAt();
if(f===""&&!strict){var m=/^[A-Za-z0-9_]+$/.exec(String(window.getSelection()).trim());f=m?"%"+m[0]+"%":"<new>";}
if(f==="")return;CAN_DESTROY_CKE=false;appmsg("ckeditorcmd:dblclicktext="+f);}
function zvFieldShownRequest(f){var h=f.closest("[data-xmltagref]");if(!h)return;
var i=[].indexOf.call(h.querySelectorAll("[data-zvfield]"),f);if(activeEditorElement!==h)doCKEdit(h);
var ed=activeEditor,go=function(){var s=h.querySelectorAll("[data-zvfield]")[i];if(activeEditor!==ed||!s)return;
ed.focus();ed.getSelection().selectElement(new CKEDITOR.dom.element(s));zvFieldRequest(ed,true);};
if(ed.status==="ready")go();else ed.once("instanceReady",go);}
function zvAbbrRequest(ed){var sel=ed.getSelection();if(!sel)return;
var el=sel.getStartElement();var a=el?el.getAscendant("abbr",true):null;var term,title="";
if(a){sel.selectElement(a);term=a.getText();title=a.getAttribute("title")||"";}
else term=sel.getSelectedText();
appmsg("ckeditorcmd:dlgabbr=<ZVLK-ABBR>"+term+"</ZVLK-ABBR><ZVLK-TITLE>"+title+"</ZVLK-TITLE>");}
function zvAlignTitle(ed,v){var el=ed.element;el.setStyle("text-align",v);
var h1=el.is("h1");appmsg("ckeditorcmd:aligntitle="+(h1?"title":"parag")+","+v+(h1?"":","+el.getId()));}
function zvEditorPlugin(){if(CKEDITOR.plugins.registered.zvhost)return;
CKEDITOR.plugins.add("zvhost",{requires:"link",init:function(ed){
ed.addCommand("zvabbr",{exec:zvAbbrRequest,allowedContent:"abbr[title]"});
ed.ui.addButton("ZvAbbr",{label:"%ABBR%",command:"zvabbr",toolbar:"insert",icon:zvButtonIcon("abbr")});
ed.addCommand("link",{exec:function(e){zvLinkRequest(e,null);return true;},canUndo:false});
ed.addCommand("zvicon",{exec:function(e){zvIconRequest(e);return true;},canUndo:false});
ed.ui.addButton("ZvIcon",{label:"%ICON%",command:"zvicon",toolbar:"insert",icon:zvButtonIcon("icon")});
ed.addCommand("zvfield",{exec:function(e){zvFieldRequest(e,false);return true;},canUndo:false});
ed.ui.addButton("ZvField",{label:"%FIELD%",command:"zvfield",toolbar:"insert",icon:zvButtonIcon("field")});
if(ed.element&&(ed.element.is("h1")||ed.element.is("h2"))){
[["left","%LEFT%"],["center","%CENTER%"],["right","%RIGHT%"]].forEach(function(p){
ed.addCommand("zvalign"+p[0],{exec:function(e){zvAlignTitle(e,p[0]);return true;},canUndo:false});
ed.ui.addButton("ZvAlign"+p[0],{label:p[1],command:"zvalign"+p[0],toolbar:"paragraph",icon:CKEDITOR.basePath+"plugins/justify/icons/justify"+p[0]+".png"});});}
ed.on("doubleclick",function(e){var t=e.data.element,a=t?t.getAscendant("a",true):null;
if(a&&a.hasAttribute("href")){e.data.dialog=null;zvLinkRequest(ed,a);return;}
if(t&&t.getAscendant(zvIsFieldShown,true)){e.data.dialog=null;return;}
if(zvFieldAt()!==""){e.data.dialog=null;zvFieldRequest(ed,true);}},null,null,998);
ed.on("change",function(){if(activeEditor===ed)zvSendEdit(activeEditorElement,false);});
ed.on("paste",function(e){if(e.data.method=="paste"){e.cancel();appmsg("ckeditorcmd:pastetext=");}},null,null,1);
}});}
function zvCloseEditor(){if(!activeEditor)return;var e=activeEditorElement,ed=activeEditor;
activeEditor=0;activeEditorElement=0;focusManager=0;
e.setAttribute("contenteditable","false");ed.destroy();zvSendEdit(e,true);zvShowFields(e);}
function zvCaretAt(h,x,y){var r=document.caretRangeFromPoint?document.caretRangeFromPoint(x,y):null;
if(!r||!h.contains(r.startContainer))return null;var n=r.startContainer;if(n.nodeType!==1)n=n.parentNode;
var f=n.closest("[data-zvfield]");if(f){r=document.createRange();r.setStartAfter(f);r.collapse(true);}return r;}
function zvTextOffset(root,node,off){var r=document.createRange();r.selectNodeContents(root);r.setEnd(node,off);
return r.toString().length;}
function zvKeepSelection(ed,elm){if(ed.status==="ready")return;var kept=null;
ed.on("loaded",function(){var w=window.getSelection();if(!w.rangeCount)return;var r=w.getRangeAt(0);
if(elm.contains(r.startContainer)&&elm.contains(r.endContainer))
kept=[zvTextOffset(elm,r.startContainer,r.startOffset),zvTextOffset(elm,r.endContainer,r.endOffset)];},null,null,1);
ed.once("instanceReady",function(){if(!kept||activeEditor!==ed)return;var a=zvTextPoint(elm,kept[0]),b=zvTextPoint(elm,kept[1]);
var r=ed.createRange();r.setStart(new CKEDITOR.dom.node(a[0]),a[1]);r.setEnd(new CKEDITOR.dom.node(b[0]),b[1]);
ed.getSelection().selectRanges([r]);});}
function zvHoldKeys(ed){if(!ed||ed.status==="ready")return;var held="";
var take=function(ev){if(activeEditor!==ed){stop();return;}if(ev.ctrlKey||ev.metaKey||ev.altKey||!ev.key||ev.key.length!==1)return;
held+=ev.key;ev.preventDefault();ev.stopPropagation();};
var stop=function(){document.removeEventListener("keydown",take,true);};
document.addEventListener("keydown",take,true);
ed.once("instanceReady",function(){stop();if(held!==""&&activeEditor===ed)ed.insertText(held);},null,null,999);}
function doCKEdit(elm){
if(activeEditor){if(activeEditorElement===elm)return;zvCloseEditor();}
if(zvNeedsCleaning(elm))zvCleanEdit(elm);
activeEditorElement=elm;elm.setAttribute("contenteditable","true");zvEditorPlugin();
activeEditor=CKEDITOR.inline(elm,{extraPlugins:"zvhost",allowedContent:true});focusManager=activeEditor.focusManager;
zvKeepSelection(activeEditor,elm);
elm.onblur=function(){setTimeout(function(){
var f=document.activeElement;if(f&&f.id&&f.id.indexOf("cke_")==0)return;
if(!CAN_DESTROY_CKE||activeEditorElement!==elm)return;zvCloseEditor();},0);};
elm.focus();}
)JS");
  // The marks stand inside double-quoted script strings, so the translated captions are escaped; a
  // quote in a translation would otherwise end the label and break the whole script.
  s.replace(QLatin1String("%ABBR%"), JsLine(ZvTr("Abbreviation")));
  s.replace(QLatin1String("%ICON%"), JsLine(ZvTr("Icon")));
  s.replace(QLatin1String("%FIELD%"), JsLine(ZvTr("Site field")));
  s.replace(QLatin1String("%LEFT%"), JsLine(ZvTr("Left")));
  s.replace(QLatin1String("%CENTER%"), JsLine(ZvTr("Center")));
  s.replace(QLatin1String("%RIGHT%"), JsLine(ZvTr("Right")));
  return s;
}

QString SiteFieldValuesScript(TZvSite& site) {
  // Either list may be null: without texts the map stays empty, and without scripts no name is
  // left out.
  const TZvSiteFieldList* texts = site.FSiteFieldTexts.get();
  const TZvSiteFieldList* scripts = site.FSiteFieldScripts.get();
  QString map;
  for (int i = 0; texts && i < texts->Count(); ++i) {
    const QString name = texts->Names(i);
    // A name the built pages take from the scripts is not a text to show.
    if (name.isEmpty() || (scripts && scripts->IsField(name))) continue;
    if (!map.isEmpty()) map += u',';
    // Names and values are both escaped for a quoted string. The line breaks of a value are kept
    // as escape sequences, since a raw one would end the script string.
    map += u'"' + JsLine(name) + QStringLiteral("\":\"") +
           EscapeJSString(texts->GetSiteFieldValue(name), QStringLiteral("\\r\\n")) + u'"';
  }
  // One field "Phone" with the value 555 gives zvFields={"Phone":"555"};. This has to follow
  // InlineEditorFunctions, whose declaration sets zvFields to null.
  return QStringLiteral("zvFields={") + map + QStringLiteral("};");
}

QString InPlaceEditHooks(bool inlineEdit) {
  // The click hook works out the caret position before doCKEdit, whose focus call may move the
  // selection, and puts it back afterwards. Clicks inside a nested text are left to that text, so
  // one click does not open two editors.
  QString ready;
  if (inlineEdit)
    // A double click starts the editor; on a link it opens the link editor at once. A single
    // click on a text starts it too, the caret where the click was, so that typing goes in at
    // once; a click on a link keeps its own meaning. A shown site field value is edited in
    // the site fields dialog on a double click.
    ready += QStringLiteral(
        "CKEDITOR.disableAutoInline = true;"
        "$(\"body\").on(\"dblclick\",\"[contenteditable=false]:not([data-zvfield])\",function(e){"
        "var f=$(this).children(\".truncation-fade\");"
        "if(f.length){f.remove();$(this).addClass(\"lh-off\");}"
        "var a=$(e.target).closest(\"a[id]\")[0];"
        "doCKEdit(this);if(a&&$.contains(this,a))doEditLink(a.id);e.preventDefault();});"
        "$(\"body\").on(\"click\",\"[contenteditable=false][data-xmltagref]\",function(e){"
        "if($(e.target).closest(\"[data-xmltagref]\")[0]!==this)return;"
        "if($(e.target).closest(\"a,button,input,select,textarea,iframe\").length)return;"
        "var f=$(this).children(\".truncation-fade\");"
        "if(f.length){f.remove();$(this).addClass(\"lh-off\");}"
        "var r=zvCaretAt(this,e.clientX,e.clientY);doCKEdit(this);"
        "if(r){var s=window.getSelection();s.removeAllRanges();s.addRange(r);}zvHoldKeys(activeEditor);});"
        "$(\"body\").on(\"dblclick\",\"[data-zvfield]\",function(e){e.preventDefault();zvFieldShownRequest(this);});"
        "zvWatchFields();");
  // Typing is reported as contenteditable_change(ref,name): followed by the markup. With the
  // in-place editor the markup goes through zvEditHtml, so a shown field value returns to the
  // program as its "%name%" reference; plain editing sends the markup as it stands.
  ready += QStringLiteral(
               "$(\"body\").on(\"input\",\"[contenteditable]\", function(){appmsg(\"contenteditable_change(\"+"
               "$(this).data(\"xmltagref\")+\",\"+$(this).data(\"xmltagname\")+\"):\"+") +
           (inlineEdit ? QStringLiteral("zvEditHtml(this)") : QStringLiteral("$(this).html()")) +
           QStringLiteral(");});");
  return ready;
}

// Undoes ProtectMailLinks at the moment of the click. The browser has completed the href to a full
// address, so everything through the last slash is cut: "znvygb?n#o" turns into "znvygb:n@o" and
// then "mailto:a@b". The link is changed for good, and a second click stops at the "mailto:" test.
// Returning true lets the browser follow it.
QString DecMailFunction() {
  return QStringLiteral("function decMail2(a){var s=String(a.href);"
                        "if(s.indexOf(\"mailto:\")==0)return true;"
                        "var i=s.lastIndexOf(\"/\");if(i>=0)s=s.substr(i+1);"
                        "s=s.replace(\"?\",\":\").replace(\"#\",\"@\");"
                        "s=s.replace(/[a-zA-Z]/g,function(c){var l=c.toLowerCase();"
                        "return String.fromCharCode(c.charCodeAt(0)+(l<\"n\"?13:-13));});"
                        "a.href=s;return true;}");
}

// Returns true when the page holds a protected link and therefore needs DecMailFunction. It must
// run once per page, because a second pass would find the same links and add another onclick to
// them.
bool ProtectMailLinks(QString& page) {
  const QString marker = QStringLiteral(" href=\"mailto:");
  qsizetype p = page.indexOf(marker);
  while (p >= 0) {
    qsizetype end;
    QString address = UpToQuote(page, p + marker.size(), end);
    if (end < 0) break;
    address = Rot13(address);
    // Only the first "@" is changed, as the script turns back only the first "#". A part such as
    // "?subject=" keeps its question mark, since the script changes only the one behind "znvygb".
    ReplaceFirst(address, QStringLiteral("@"), QStringLiteral("#"));
    const QString attr = QStringLiteral(" href=\"znvygb?") + address + u'"';
    page.replace(p, end + 1 - p, attr);
    p = page.indexOf(marker, p + attr.size());
  }
  // Links protected here and earlier (the share box's) alike; one search of the page.
  const QString prot = QStringLiteral(" href=\"znvygb?");
  const qsizetype before = page.size();
  page.replace(prot, QStringLiteral(" onclick=\"javascript:return(decMail2(this));\"") + prot);
  // The replacement only inserts text, so the page has grown exactly when at least one protected
  // link was found.
  return page.size() != before;
}

// "tl-ired" becomes "tl-inverted_red.css" and "tl-pblue" becomes "tl-panel_blue.css"; a word
// without these beginnings just gets ".css". An empty code stays empty, which callers take as no
// file.
QString TimelineStyleFileName(const QString& code) {
  QString s = code;
  ReplaceFirst(s, QStringLiteral("tl-i"), QStringLiteral("tl-inverted_"));
  ReplaceFirst(s, QStringLiteral("tl-p"), QStringLiteral("tl-panel_"));
  ReplaceFirst(s, QStringLiteral("tl-l"), QStringLiteral("tl-line_"));
  return s.isEmpty() ? s : s + QStringLiteral(".css");
}

// Theme editing wins over content editing: its branch returns early, so a page does not get both
// sets of click hooks.
void AddDesignSelectionHooks(TZvMergeState& state) {
  TZvSite& site = state.Site;
  if (!site.FGP_Design) return;
  QString& ready = site.FGP_DocReadyJs();
  if (ThemeEdit()) {
    // stopPropagation keeps the click from reaching an outer editable node, so nested nodes send
    // one message, that of the innermost.
    ready += QStringLiteral("$(\"body\").on(\"click\",\".lve-thm-editable\", function(evt){appmsg(\"select_thmnode:\"+"
                            "$(this).data(\"thm-node\"));evt.stopPropagation();});");
    // In theme editing a plain click on a link selects its node, if it has one, and does not leave
    // the page; with CTRL held the link is followed. These handlers are bound to the links
    // themselves, so links added after the page is ready do not have them.
    ready += QStringLiteral("$(\"a[href!='#']\").on(\"click\", function(evt){if(evt.ctrlKey){evt.preventDefault();"
                            "window.location=$(this).attr(\"href\");}else{evt.preventDefault();if($(this).hasClass("
                            "\"lve-thm-editable\"))appmsg(\"select_thmnode:\"+$(this).data(\"thm-node\"));}});");
    return;
  }
  if (!ContentEdit()) return;
  ready += QStringLiteral("$(\"body\").on(\"click\",\".lve-selectable\", function(){$(\".lve-editable\").removeClass("
                          "\"lve-selected\");$(this).addClass(\"lve-selected\");appmsg(\"select_brick:\"+$(this).data("
                          "\"pbv\"));});");
  ready += ToolbarHoverHooks();
  // The editor's functions go to the code section and the hooks that call them to the ready
  // section. Without the in-place editor only the hook that reports typing is added.
  if (InlineEdit()) site.FGP_DocCodeJs() += InlineEditorFunctions() + SiteFieldValuesScript(site);
  ready += InPlaceEditHooks(InlineEdit());
}

void FillIncludeMarkers(TZvMergeState& state) {
  // The include lists must be complete by now: once the markers are replaced, nothing later in
  // this stage writes the lists into the page.
  ReplaceFirst(state.PageHtml, QStringLiteral("<!--CSS-INCLUDES-->"), state.CssIncludes);
  ReplaceFirst(state.PageHtml, QStringLiteral("<!--JS-INCLUDES-->"), state.JsIncludes);
}

void AddDesignLinkHandling(TZvMergeState& state) {
  TZvSite& site = state.Site;
  if (!site.FGP_Design || !ContentEdit()) return;
  // doEditLink checks this variable and does nothing while it is unset, so a click during loading
  // does not open the link dialog.
  site.FGP_DocReadyJs() += QStringLiteral("pageLoadCompleted=true;");
  site.FGP_DocCodeJs() += DesignLinkFunctions();
}

void AddMarkupScripts(TZvMergeState& state) {
  TZvSite& site = state.Site;
  QString& page = state.PageHtml;
  QString& ready = site.FGP_DocReadyJs();
  QString& code = site.FGP_DocCodeJs();
  const bool design = site.FGP_Design;

  // The disabled state has no effect on a link, only on real form controls, so the click itself
  // has to be cancelled. Design pages handle links on their own.
  if (!design && state.PageHas("btn disabled"))
    ready += QStringLiteral("$(\"a.disabled\").each(function(){$(this).click(function(e){e.preventDefault();return(false);});});");

  TZvTheme* theme = ThemeOfSite(site);
  if (state.PageHas("\"top-sb\"") && theme && theme->GetSidebarFullH()) {
    // The ready section becomes the body of one function, so updateSidebarH can be called only
    // from code within that same section.
    ready += SidebarHeightFunction();
    const QString hook = QStringLiteral("$(window).resize(function(){updateSidebarH()});updateSidebarH();");
    const QString debounced = QStringLiteral("debounce=setTimeout(function(){");
    if (!ready.contains(debounced)) {
      ready += hook;
    } else {
      const qsizetype from = ready.indexOf(QStringLiteral("debounce="));
      const QString timer = QStringLiteral("setTimeout(function(){");
      const qsizetype t = ready.indexOf(timer, from);
      if (from >= 0 && t >= 0) ready.replace(from, t + timer.size() - from, debounced + hook);
    }
  }

  // The markers differ by mode: the background picture class counts in design pages alone, while a
  // paragraph with zv-bkgparag needs the function in both.
  if ((design && state.PageHas(" class=\"zv-bkgimg-")) ||
      state.PageHas("class=\"zv-para zv-bkgparag"))
    ready += ParagAsideFunction();

  // ProtectMailLinks rewrites the page as it answers, so it must stand last in the condition;
  // placed earlier, it would also change design pages and sites that do not want it.
  if (!design && site.GetEncryptEmails() && ProtectMailLinks(page)) code += DecMailFunction();

  // The selection, editing and link hooks above all report through appmsg. They run after loading
  // or on an event, so its place behind them in the text does not matter.
  if (design) code += AppMsgFunction();

  // The query goes along to the page in the other language: with "?id=5" in the current address,
  // "de.html" is opened as "de.html?id=5".
  code += QStringLiteral("function onChangeSiteLang(href){var i=location.href.indexOf(\"?\");"
                         "if(i>0)href+=location.href.substr(i);document.location.href=href;}");

  if (state.PageHas("\"javascript:gotoPId(")) code += GotoPIdFunction();

  if (!design && site.GetUseWebP() && state.PageHas("class=\"pswp__ui pswp__ui--hidden\""))
    code = CanUseWebPFunction() + code;

  // Without data-src in the page the loader would have nothing to move, so it is left out.
  if (!design && site.GetLazyLoad() == 2 && state.PageHas("data-src=")) code += LazyLoader();
}

void PlaceDocCode(TZvMergeState& state) {
  TZvSite& site = state.Site;
  // A copy is wrapped and placed; the text gathered at the site stays as it was.
  QString code = site.FGP_DocCodeJs();
  // Load code alone is enough to need the script element. When both texts are empty the marker is
  // replaced with nothing and disappears.
  if (!code.isEmpty() || !site.FGP_DocLoadJs().isEmpty()) {
    QString load = site.FGP_DocLoadJs();
    // Load code waits for the window's load event, while the code behind it in the same element
    // runs at once and can define the functions the load code calls.
    if (!load.isEmpty()) load = QStringLiteral("jQuery(window).on(\"load\",function(){") + load + QStringLiteral("});");
    code = QStringLiteral("<script>") + load + code + QStringLiteral("</script>");
  }
  ReplaceFirst(state.PageHtml, QStringLiteral("<!--JS-DOCCODE-->"), code);
}

void PlaceDocReady(TZvMergeState& state) {
  TZvSite& site = state.Site;
  QString ready = site.FGP_DocReadyJs();
  // The page may define onZarvoPageLoaded; it is called after all gathered ready code has run. On
  // a page without ready code no script is written, so the call does not happen either.
  if (!ready.isEmpty())
    ready = QStringLiteral("<script>$(document).ready(function(){") + ready +
            QStringLiteral("if(typeof onZarvoPageLoaded==\"function\")onZarvoPageLoaded();});</script>");
  // This text brings its own script element and is therefore added behind the finished ready
  // script; a design page gets it even when that is empty.
  if (site.FGP_Design) ready += DesignLoadScript();
  ReplaceFirst(state.PageHtml, QStringLiteral("<!--JS-DOCREADY-->"), ready);
}

// A sheet is read only when the page holds the markup it styles, so a page does not carry rules
// for features it lacks. The rules gather in FGP_DocCss and must be complete before
// FlushPageStyles.
void AddFeatureStyleSheets(TZvMergeState& state) {
  TZvSite& site = state.Site;
  QString& page = state.PageHtml;
  QString& css = site.FGP_DocCss();
  if (state.PageHas(" class=\"zv-postit")) css += CompactCssText(ReadCss(QStringLiteral("postit.css")), false);
  if (state.PageHas("<ul class=\"timeline")) {
    // The common sheet goes first, so that the rules of a chosen style come later and win where
    // both are equally specific.
    css += CompactCssText(ReadCss(QStringLiteral("timeline.css")), false);
    AddTimelineStyles(state, css);
  }
  if (state.PageHas("<div name=\"pbx-")) AddPricePlanStyles(state, css);
  if (state.PageHas("<div class=\"portfolio-row\">")) AddPortfolioStyles(state, css);
  TZvTopic* topic = state.Context.PageTopic();
  // A page without a frame loses its borders and outer spacing through rules, and its empty
  // full-width blocks and first header by cutting them out of the page.
  if (topic && topic->GetNoFrame()) {
    css += QStringLiteral("#content,#page,#top-content,#topic-inner{border:none;margin-top:0;padding-top:0;margin-bottom:0;"
                          "padding-bottom:0;}");
    page.remove(QStringLiteral("<div class=\"span12\"></div>"));
    const qsizetype h = page.indexOf(QStringLiteral("<header>"));
    if (h >= 0) {
      const qsizetype e = page.indexOf(QStringLiteral("</header>"), h);
      // 9 is the length of the closing tag, which goes with the header. Without a closing tag
      // nothing is cut, since the rest of the page would go with it.
      if (e >= 0) page.remove(h, e + 9 - h);
    }
  }
  if (state.PageHas(" class=\"local-topbar")) {
    QString text = ReadCss(QStringLiteral("local-menu.css"));
    TZvTheme* theme = ThemeOfSite(site);
    const int breakpoint = theme ? theme->GetMenuCollapseBreakpoint() : 0;
    // A breakpoint of 980 turns the sheet's 768 pixel query into max-width:980px, so the local
    // menu changes at the same width as the main one. At 0 the sheet's own value stays. The
    // replacement comes before compacting, while the query still has the spelling of the file.
    if (breakpoint > 0)
      text.replace(QStringLiteral("@media screen and (max-width:768px)"),
                   QStringLiteral("@media screen and (max-width:%1px)").arg(breakpoint));
    css += CompactCssText(text, false);
  }
  if (state.PageHas("<table class=\"table rtable")) {
    // MergeStyleBlocks works on style elements, so the sheet is wrapped in one for the call and
    // the rules are taken out of the result again.
    const QString merged =
        TZvPageContext::MergeStyleBlocks(QStringLiteral("<style>") + ReadCss(QStringLiteral("rtable.css")) + QStringLiteral("</style>"));
    css += TextBetween(merged, QStringLiteral("<style>"), QStringLiteral("</style>"));
  }
}

void FlushPageStyles(TZvMergeState& state) {
  QString& css = state.Site.FGP_DocCss();
  if (css.isEmpty()) return;
  // z-index has no effect on ordinary blocks that are not positioned, so once such a rule is
  // present the rows are made relative.
  if (css.contains(QStringLiteral("{z-index:0;}"))) css += QStringLiteral(".zvpara-row,.row-fluid{position:relative;}");
  QString& page = state.PageHtml;
  // The rules go to the end of the first style block, behind the rules already there, and so win
  // over equally specific ones in it.
  if (state.PageHas("</style>")) {
    ReplaceFirst(page, QStringLiteral("</style>"), css + QStringLiteral("</style>"));
  } else {
    // The gathered rules are never lost: without a style block they get their own.
    ReplaceFirst(page, QStringLiteral("</head>"), QStringLiteral("<style>") + css + QStringLiteral("</style></head>"));
  }
}

void FinalLinkRewrites(TZvMergeState& state) {
  TZvSite& site = state.Site;
  // Design pages keep their "_parent" targets and their separate style blocks.
  if (site.FGP_Design) return;
  QString& page = state.PageHtml;
  page.replace(QStringLiteral(" target=\"_parent\""), QStringLiteral(" target=\"_blank\""));
  const qsizetype h = page.indexOf(QStringLiteral("<head>"));
  if (h < 0) return;
  // 6 is the length of "<head>", so the text taken out and put back is the inside of the head
  // without its tags.
  const qsizetype e = page.indexOf(QStringLiteral("</head>"), h + 6);
  if (e < 0) return;
  const QString head = page.mid(h + 6, e - h - 6);
  const qsizetype first = head.indexOf(QStringLiteral("<style>"));
  // Merging needs at least two style blocks. Only a plain "<style>" is counted, so a head whose
  // other blocks carry attributes may be left as it is.
  if (head.isEmpty() || first < 0 || head.indexOf(QStringLiteral("<style>"), first + 7) < 0) return;
  page.replace(h + 6, e - h - 6, TZvPageContext::MergeStyleBlocks(head));
}

// In a PDF export, links within the page are pointed at the page on the web: with site address S
// and file page.html, "#top" becomes "S/page.html#top". Without a site address there is no such
// target, and the href is left empty.
void RewritePdfAnchors(TZvMergeState& state) {
  if (!PdfExportActive) return;
  QString& page = state.PageHtml;
  const QString marker = QStringLiteral("href=\"#");
  if (!page.contains(marker)) return;
  QString base = state.Site.GetAbsoluteURL();
  if (!base.isEmpty()) {
    if (!base.endsWith(u'/')) base += u'/';
    base += QFileInfo(state.Context.PageFileName).fileName();
  }
  qsizetype p = page.indexOf(marker);
  while (p >= 0) {
    qsizetype end;
    const QString anchor = UpToQuote(page, p + marker.size(), end);
    if (end < 0) break;
    const QString url = base.isEmpty() ? QString() : base + u'#' + anchor;
    const QString attr = QStringLiteral("href=\"") + url + u'"';
    page.replace(p, end + 1 - p, attr);
    // The search goes on behind the new attribute, so text just written is not looked at again.
    p = page.indexOf(marker, p + attr.size());
  }
}

bool WriteMergedPage(TZvMergeState& state) {
  TZvSite& site = state.Site;
  TZvTopic* topic = state.Context.PageTopic();
  // The password wrapper is put in front of a copy, so PageHtml itself stays the bare page. It is
  // added only when publishing; a protected page written in another mode can be opened directly.
  QString text = state.PageHtml;
  if (state.Context.IsProtected && topic && site.FGP_Publish)
    text = BuildPagePasswordWrapper(*topic, state.PageHtml) + state.PageHtml;
  // An empty file name counts as a failure and does not reach SavePageFile. The outcome is both
  // returned and kept in WriteFailed, and a failure is logged without an exception.
  const bool ok = !state.Context.PageFileName.isEmpty() && SavePageFile(state.Context.PageFileName, text);
  state.WriteFailed = !ok;
  if (!ok) AppServices().Log(QStringLiteral("Could not write the page ") + state.Context.PageFileName);
  // The gathered lines are dropped after a failed write too, so they cannot get into a page merged
  // later with the same state.
  state.SideMenuLines.clear();
  state.FinishLines.clear();
  return ok;
}

void MergeFinish(TZvMergeState& state) {
  TZvSite& site = state.Site;
  // The preview script joins the ready section, so it has to be added before PlaceDocReady. The
  // apostrophes of the message get a backslash because a bare one would end a single-quoted script
  // string.
  if (site.FGP_Preview) {
    QString message = ZvTr("This local website preview is not available online");
    message.replace(QStringLiteral("'"), QStringLiteral("\\'"));
    site.FGP_DocReadyJs() += GetPreviewScript(message);
  }
  AddDesignSelectionHooks(state);
  FillIncludeMarkers(state);
  AddDesignLinkHandling(state);
  AddMarkupScripts(state);
  // By this point all steps that add script text have run; a new step of that kind belongs above
  // this line.
  PlaceDocCode(state);
  PlaceDocReady(state);
  // This may follow the script steps because it adds only rules and cuts markup. FlushPageStyles
  // must come after it, and FinalLinkRewrites after that, so that the merged head includes the
  // rules just written.
  AddFeatureStyleSheets(state);
  FlushPageStyles(state);
  FinalLinkRewrites(state);
  // The optional step sees a page with its scripts and styles in place and can change it only
  // through the state.
  if (FinishHooks().AccountsStep) FinishHooks().AccountsStep(state);
  // Running late, this also catches the "#" links written by the steps before it.
  RewritePdfAnchors(state);
  // The returned value is not used here; whoever started the merge learns of a failure from
  // state.WriteFailed.
  WriteMergedPage(state);
}
