/*
 * Builds the HTML that makes a page editable in design mode: toolbars, pencil buttons and
 * contenteditable attributes. The markup names elements of the site's XML document by numbers,
 * which BrickRef takes from the site's FElementRefs. A click sends a command, often with such a
 * number, through the page's appmsg script function, and ResolveBrickRef turns the number back
 * into the element. GetDesignToolbar picks the buttons by kind and leaves the longer paragraph set
 * to ParagraphButtons. Everything is joined as text, so the quotes of attributes and of the script
 * calls inside them have to differ.
 */
#include "uzvDesignMarkup.h"

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "uzvRenderState.h"
#include "uzvSVGIcons.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

QString I(const char* name) { return GetSVGIconAsText(QString::fromLatin1(name), true); }

// Where the clicked element lies: x its left edge in the page, y 8 pixels below its bottom in
// the window, as "x,y" in s.
const QString kCoordinateScript = QStringLiteral(
    "evt=window.event;elt=document.elementFromPoint(evt.clientX, evt.clientY);"
    "eposy=evt.clientY+$(evt.target).height()-(evt.pageY-$(evt.target).offset().top)+8;"
    "s=($(evt.target).offset().left)+','+eposy;");

// title is plain text and is escaped here. action is script that goes into a double-quoted onclick
// as it stands, so it may use single quotes only, as the results of CKEdit and AppMsg do. The
// "return false" added after it keeps the browser from following the "#" address. plusForm changes
// only the text between href and onclick, not the call.
QString Button(const QString& title, const QString& action, const QString& icon, bool plusForm = false) {
  return QStringLiteral("<a class=\"lve-toolbar-btn\" title=\"") + HtmlEscape(title) +
         (plusForm ? QStringLiteral("\" href=\"#\" + onclick=\"") : QStringLiteral("\" href=\"#\" onclick=\"")) +
         action + QStringLiteral(";return false;\">") + icon + QStringLiteral("</a>");
}

// For id "p7" and find ".find('h2')[0]" the result is doCKEdit($('#p7').find('h2')[0]). find has
// to end in an index, which takes the plain DOM element out of the jQuery set.
QString CKEdit(const QString& id, const QString& find) {
  return QStringLiteral("doCKEdit($('#") + id + QStringLiteral("')") + find + QStringLiteral(")");
}

// command lands between single quotes in the script, so it must not contain one.
QString AppMsg(const QString& command) { return QStringLiteral("appmsg('") + command + QStringLiteral("')"); }

// The topic whose element holds the brick value.
TZvTopic* TopicOf(TZvSite& site, const TXMLTag* brickVal) {
  // The walk starts at brickVal itself, and the nearest topic element decides even when the site
  // does not know its uid. A null brickVal skips the loop, so callers have to cope with a null
  // result in both cases.
  for (const TXMLTag* t = brickVal; t; t = t->Parent())
    if (t->Name() == QLatin1String("topic")) return site.GetTopicFromUID(t->GetAttr(QStringLiteral("uid")));
  return nullptr;
}

// The brick_ commands carry n, the number of the stored element, while the title and text editors
// find their target on the page through id, the HTML id. The two must therefore belong to the same
// paragraph.
QString ParagraphButtons(TZvSite& site, const QString& kind, const QString& id, TXMLTag* brickVal) {
  const QString n = BrickRef(site, brickVal);
  TZvTopic* topic = TopicOf(site, brickVal);
  // Position 2 marks a sidebar panel. Without a topic or a paragraph the ordinary paragraph
  // wording is used.
  const bool panel = topic && brickVal && topic->BrickVal_GetPos(brickVal) == 2;
  QString r;
  r += Button(panel ? ZvTr("Add a sidebar panel") : ZvTr("Add a paragraph"), AppMsg("brick_add(" + n + ")"), I("plus"));
  r += Button(ZvTr("Add content using AI..."), AppMsg("brick_ai(" + n + ")"), I("ai-agent-line"));
  r += Button(panel ? ZvTr("Duplicate this panel...") : ZvTr("Duplicate this paragraph"), AppMsg("brick_duplicate(" + n + ")"),
              I("content-copy"), true);
  // The first paragraph of a catalogue item has no title of its own.
  if (panel || kind == QLatin1String("para"))
    r += Button(ZvTr("Edit title"), CKEdit(id, QStringLiteral(".find('h2')[0]")), I("alpha-h-box-outline"));
  r += Button(ZvTr("Edit text"), CKEdit(id, QStringLiteral(".find('.ptext')[0]")), I("pencil-outline"));
  r += Button(panel ? ZvTr("Move this panel before") : ZvTr("Move this paragraph before"),
              AppMsg("brick_move_before(" + n + ")"), I("arrow-left-bold"), true);
  r += Button(panel ? ZvTr("Move this panel after") : ZvTr("Move this paragraph after"), AppMsg("brick_move_after(" + n + ")"),
              I("arrow-right-bold"), true);
  r += QStringLiteral("<a class=\"lve-toolbar-btn\" title=\"") + HtmlEscape(panel ? ZvTr("Delete this panel") : ZvTr("Delete this paragraph")) +
       QStringLiteral("\" href=\"#\" + onclick=\"appmsg('brick_del(") + n + QStringLiteral(")'); return false;\">") +
       I("trash-can-outline") + QStringLiteral("</a>");
  // The coordinate script leaves, say, "120,340" in s; the next assignment makes it ",120,340,0",
  // so the command is "popupmenu=topic:" + id + ",120,340,0". The topic-idx toolbar sends the same
  // command with 1 as the last number.
  r += QStringLiteral("<a class=\"lve-toolbar-btn\" onclick=\"") + kCoordinateScript +
       QStringLiteral("s=','+s+',0';appmsg('popupmenu=topic:") + id + QStringLiteral("'+s);return false;\" href=\"#\">") +
       I("dots-horizontal") + QStringLiteral("</a>");
  return r;
}

} // namespace

// The site is not const here because asking for an element's number may hand out a new one, which
// the site has to remember for ResolveBrickRef.
QString BrickRef(TZvSite& site, const TXMLTag* tag) { return site.FElementRefs.RefOf(tag); }

// With command "edit", index 2 and an element numbered 15 the click sends "edit:15,2". style,
// title and command are written unescaped, unlike the title in Button, so the caller passes text
// that already fits a double-quoted attribute.
QString ObjectEditButton(TZvSite& site, const TXMLTag* brickVal, int index, const QString& command,
                         const QString& style, const QString& title, bool fontIcon) {
  return QStringLiteral("<a class=\"lve-toolbar lve-toolbar-btn\" style=\"") + style + QStringLiteral("\" title=\"") +
         title + QStringLiteral("\" href=\"javascript:;\" onclick=\"appmsg('") + command + u':' + BrickRef(site, brickVal) +
         u',' + QString::number(index) + QStringLiteral("');\">") +
         (fontIcon ? QStringLiteral("<i class=\"fa fa-pencil\"></i>") : GetSVGIconAsText(QStringLiteral("pencil-outline"), true)) +
         QStringLiteral("</a>");
}

// The number is looked up against the document the site holds now, not the one it had when the
// page was written. Callers have to check for null.
TXMLTag* ResolveBrickRef(const TZvSite& site, const QString& ref) {
  const TXMLParser* doc = site.XMLData();
  return site.FElementRefs.Resolve(ref, doc);
}

// MakeCEAttr asks this itself. GetDesignToolbar does not, so whoever calls it decides whether the
// pass should have a toolbar.
bool IsEditingDesignPass(const TZvSite& site) { return site.FGP_Design && ContentEditingActive(); }

// The first matching test wins, so "para-album-pic" has to stand before the test for kinds that
// merely begin with "para". Kinds tested by their beginning may carry a suffix. A kind that
// matches nothing yields an empty toolbar div, not an empty string. brickVal is used by the para
// kinds alone.
QString GetDesignToolbar(TZvSite& site, const QString& kind, const QString& id, TXMLTag* brickVal) {
  const QString open = QStringLiteral("<div class=\"lve-toolbar\">");
  const QString close = QStringLiteral("</div>");
  if (kind.startsWith(QLatin1String("multipagenavbar")))
    return open + Button(ZvTr("Modify"), AppMsg(QStringLiteral("multipage_dialog=0")), I("pencil-outline")) +
           Button(ZvTr("Add a new topic") + QStringLiteral(" > ") + ZvTr("Article"), AppMsg(QStringLiteral("new_topic=group")),
                  I("file-document-plus-outline")) +
           Button(ZvTr("Sort by date"), AppMsg(QStringLiteral("sort_groupitem=article")), I("sort-ascending")) +
           Button(ZvTr("Delete") + QLatin1Char(' ') + ZvTr("Article").toLower(), AppMsg(QStringLiteral("multipage_delete=article")),
                  I("trash-can-outline")) +
           close;
  if (kind.startsWith(QLatin1String("shopcart")))
    return open + QStringLiteral("<span class=\"lve-toolbar-btn\" onclick=\"") + kCoordinateScript +
           QStringLiteral("appmsg('popupmenu=shopbtn:'+s);return false;\">") + I("store-edit-outline") +
           QStringLiteral("</span>") + close;
  // In this toolbar and the tobotbtn one, stopPropagation keeps a click on the pencil from also
  // running the click handlers of the elements around it.
  if (kind.startsWith(QLatin1String("totopbtn"))) {
    // Put into the page by a script (its caller escapes it for the script string): single-quoted
    // attributes, the command's quotes as entities.
    return QStringLiteral(
               "<div class='lve-toolbar' onclick='var e=arguments[0]||window.event;e.stopPropagation();"
               "appmsg(&quot;totop_button=0&quot;);' style='z-index:9000;position:absolute;top:0;left:0'>"
               "<span class='lve-toolbar-btn'>") +
           I("pencil-outline") + QStringLiteral("</span></div>");
  }
  if (kind.startsWith(QLatin1String("tobotbtn")))
    return open +
           QStringLiteral("<a class=\"lve-toolbar-btn\" href=\"#\" onclick=\"var e=arguments[0]||window.event;"
                          "e.stopPropagation();appmsg('totop_button=0');return false;\" "
                          "style='z-index:9000;position:absolute;margin:0;left:0;color:black;'>") +
           I("pencil-outline") + QStringLiteral("</a>") + close;
  if (kind.startsWith(QLatin1String("localmenu")))
    return open +
           QStringLiteral("<a class=\"lve-toolbar-btn\" style=\"left:1px;bottom:1px\" href=\"#\" "
                          "onclick=\"appmsg('localmenu=0');return false;\" "
                          "style='z-index:9000;position:absolute;margin:0; padding:0;'>") +
           I("pencil-outline") + QStringLiteral("</a>") + close;
  if (kind == QLatin1String("para-album-pic"))
    return open + Button(ZvTr("Edit title"), CKEdit(id, QStringLiteral(".find('h2')[0]")), I("alpha-h-box-outline")) +
           Button(ZvTr("Edit text"), CKEdit(id, QStringLiteral(".find('.ptext')[0]")), I("pencil-outline")) +
           Button(ZvTr("Delete current picture"), AppMsg("brick_del(" + BrickRef(site, brickVal) + ")"),
                  I("trash-can-outline")) +
           close;
  // kind is passed on because ParagraphButtons decides by it whether a title can be edited.
  if (kind.startsWith(QLatin1String("para"))) return open + ParagraphButtons(site, kind, id, brickVal) + close;
  if (kind == QLatin1String("general") || kind == QLatin1String("lefttitle"))
    return open + Button(ZvTr("Modify"), CKEdit(id, QStringLiteral("[0]")), I("pencil-outline")) + close;
  if (kind == QLatin1String("menu"))
    return open + Button(ZvTr("Edit menu"), AppMsg(QStringLiteral("edit_menu:0")), I("pencil-outline")) +
           Button(ZvTr("Add a new topic"), AppMsg(QStringLiteral("new_topic")), I("file-document-plus-outline")) + close;
  if (kind == QLatin1String("topic-idx"))
    return open + QStringLiteral("<a class=\"lve-toolbar-btn\" onclick=\"") + kCoordinateScript +
           QStringLiteral("s=','+s+',1';appmsg('popupmenu=topic:") + id + QStringLiteral("'+s);return false;\" href=\"#\">") +
           I("pencil-outline") + QStringLiteral("</a>") + close;
  return open + close;
}

// The two data attributes record where the text is stored: the number of its element and the name
// within it. In CKEditMode contenteditable is "false", so the browser's own editing stays off. The
// result begins with a blank and can be appended straight to an open tag.
QString MakeCEAttr(TZvSite& site, const TXMLTag* xmlTagRef, const QString& xmlTagName) {
  if (!IsEditingDesignPass(site)) return QString();
  return QStringLiteral(" contenteditable=\"") +
         (EditorFlags().CKEditMode ? QStringLiteral("false") : QStringLiteral("true")) +
         QStringLiteral("\" data-xmltagref=\"") + BrickRef(site, xmlTagRef) + QStringLiteral("\" data-xmltagname=\"") +
         xmlTagName + QStringLiteral("\"");
}

// oTag comes without its closing bracket, because the attributes and the bracket are added here.
// Outside an editing pass both oTag and cTag are dropped and the content stands alone, so they
// must not carry markup the finished page needs.
QString MakeCEAttr(TZvSite& site, const TXMLTag* xmlTagRef, const QString& xmlTagName, const QString& content,
                   const QString& oTag, const QString& cTag) {
  if (!IsEditingDesignPass(site)) return content;
  return oTag + MakeCEAttr(site, xmlTagRef, xmlTagName) + QStringLiteral(">") + content + cTag;
}

// The const_cast requires that the site object itself was not created const, since changing such
// an object is undefined behaviour.
void RegisterDesignToolbar() {
  SetDesignToolbarBuilder([](const TZvSite& site, const QString& kind, const QString& tagId, TXMLTag* brickVal) {
    // Handing out element numbers is the only change a toolbar makes to the site.
    return GetDesignToolbar(const_cast<TZvSite&>(site), kind, tagId, brickVal);
  });
}
