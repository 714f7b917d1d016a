/*
 * Builds the jQuery text that changes a paragraph page in the preview. Scripts that take a
 * selector or HTML from outside carry markers, which EditorFillScript swaps for the real text;
 * ids, addresses and style rules are written in while a script is built. ParaGridCells reads the
 * stored layout into cells, and ParaLayoutScript turns such cells into class and row changes.
 * ObjectRefreshScripts depends on shared state: generating an object's HTML fills buffers kept on
 * the site, so emptying, generating and reading them must stay in that order. Its scripts must
 * also run in list order, because later ones work on the block the first one put in.
 */
#include "uzvEditorScripts.h"

#include "sDVIniFile.h"
#include "sDVXML.h"
#include "uzvItems.h"
#include "uzvMapObject.h"
#include "uzvParagraphObjects.h"
#include "uzvPreviewBridge.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvPageUids.h"

namespace {

const QString kPara = QStringLiteral("{PARA}");
const QString kValue = QStringLiteral("{VALUE}");

// Every grid class a paragraph may carry.
QString AllGridClasses() {
  QString classes;
  // Offsets stop at 11, because an offset of 12 would leave no column for the paragraph itself.
  for (int i = 1; i <= 11; ++i) classes += QStringLiteral("offset%1 ").arg(i);
  for (int i = 1; i <= 12; ++i) classes += QStringLiteral("span%1 ").arg(i);
  for (int i = 1; i <= 12; ++i) classes += QStringLiteral("spanx%1 ").arg(i);
  classes.chop(1);
  return classes;
}

QString Jq(const QString& selector) { return QStringLiteral("$(") + PreviewJSString(selector) + u')'; }

// Takes a selector list such as "#a, #b" and moves all matches into one new row, placed where the
// first match stood. An empty list matches nothing, so the script then changes nothing.
QString WrapRow(const QString& rowList) {
  return Jq(rowList) + QStringLiteral(".wrapAll(\"<div class=\\\"zvpara-row row-fluid\\\" />\");");
}

// A script that adds a script element for the local file once: only when the page has no
// script element with that address.
QString AddScriptOnce(const QString& address, bool module) {
  // The literal is used twice, in the test and as the new address. Both must be the same text,
  // because the selector compares the src attribute as written; a relative address on one side and
  // a full one on the other would never match, and the script would be added again on each run.
  const QString src = PreviewJSString(address);
  return QStringLiteral("if($('script[src='+JSON.stringify(") + src +
         QStringLiteral(")+']').length<=0){var script=document.createElement(\"script\");script.src=") + src + u';' +
         (module ? QStringLiteral("script.type=\"module\";") : QString()) +
         QStringLiteral("document.head.appendChild(script);}");
}

// A setting that is missing or holds only spaces gives the fallback.
QString LeafletSetting(const char* key, const char* fallback) {
  const QString value =
      SettingsIni().ReadString(QStringLiteral("Leaflet"), QString::fromLatin1(key), QString()).trimmed();
  return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

} // namespace

// The attribute value is in single quotes because EditorFillScript pastes the selector as plain
// text into scripts that write "{PARA}" in double quotes. Double quotes here would end those
// strings early.
QString EditorParaSelector(const QString& brickRef) {
  return QStringLiteral(".zv-para[data-pbv='") + brickRef + QStringLiteral("']");
}

QString EditorFillScript(const QString& script, const QString& paraSelector, const QString& value) {
  QString s = script;
  // The selector goes in as it is, without quoting, and before the value, so a marker inside the
  // value is still untouched when this replacement is over.
  s.replace(kPara, paraSelector);
  if (!s.contains(kValue)) return s;
  const QString literal = PreviewJSString(value);
  // Walk the script once, so that nothing of the inserted literal is looked at again.
  QString out;
  out.reserve(s.size() + literal.size());
  // from is the end of the part already copied or consumed; each round copies the text between it
  // and the next marker, then the literal.
  qsizetype from = 0;
  for (qsizetype at = s.indexOf(kValue); at >= 0; at = s.indexOf(kValue, from)) {
    // Example: in append("{VALUE}") the marker covers positions 8 to 14. Quotes stand at 7 and 15,
    // so start moves to 7 and end to 16, and the value Hi gives append("Hi"). Without matching
    // quotes on both sides the range stays as it is, which is how replaceWith({VALUE}) works.
    qsizetype start = at, end = at + kValue.size();
    // A quoted placeholder: the literal brings its own quotes.
    if (start > from && end < s.size()) {
      const QChar open = s.at(start - 1), close = s.at(end);
      if ((open == u'"' || open == u'\'') && close == open) {
        --start;
        ++end;
      }
    }
    out += QStringView(s).mid(from, start - from);
    out += literal;
    from = end;
  }
  out += QStringView(s).mid(from);
  return out;
}

bool ParaGridCells(TZvTopic& topic, TXMLTag* currentItem, QList<TZvParaGridCell>& cells) {
  cells.clear();
  const QString type = topic.GetType();
  TXMLTag* brickvals = nullptr;
  if (type == QLatin1String("page") && topic.XMLData())
    brickvals = topic.XMLData()->FindTag(QStringLiteral("data.items.item.brickvals"), true);
  else if (type == QLatin1String("catalogue") && currentItem)
    brickvals = currentItem->FindTag(QStringLiteral("brickvals"), true);
  if (!brickvals) return false;
  // The stored order of the paragraphs is kept, and ParaLayoutScript relies on it to decide which
  // ones share a row.
  for (TXMLTag* bv : brickvals->Children()) {
    if (topic.BrickVal_GetPos(bv) != 0) continue;
    TZvParaGridCell cell;
    cell.Uid = PageUid(topic.BrickVal_GetUId(bv));
    // Stored values outside the grid are drawn at its edges.
    cell.Offset = qBound(0, bv->ReadInteger(QStringLiteral("design.offset"), 0), 11);
    // The offset has to be limited first, since it sets the upper limit here. Stored offset 8 with
    // width 6 becomes width 4; stored offset 14 becomes 11, which leaves width 1. Missing values
    // read as offset 0 and width 12, a full row.
    cell.Width = qBound(1, bv->ReadInteger(QStringLiteral("design.width"), 12), 12 - cell.Offset);
    cell.NoMargin = bv->ReadBool(QStringLiteral("design.nomargin"), false);
    // Every position other than "no" counts as aside, and a missing entry reads as "no".
    cell.Aside = bv->ReadString(QStringLiteral("design.bkg.aside.position"), QStringLiteral("no")) != QLatin1String("no");
    cells << cell;
  }
  return true;
}

QString ParaLayoutScript(const QList<TZvParaGridCell>& cells) {
  static const QString removeAll = QStringLiteral(".removeClass(\"") + AllGridClasses() + QStringLiteral("\")");
  // The old rows must go before new ones are made; otherwise wrapAll would build the new rows
  // inside the old ones.
  QString js = QStringLiteral("$(\"#top-content .zvpara-row\").children().unwrap();");
  QString rowList;
  int rowSum = 0;
  for (const TZvParaGridCell& cell : cells) {
    const QString up = cell.Aside ? QStringLiteral(".parent().parent()") : QString();
    const int o = cell.Offset;
    // Limits the width again for cells that were not made by ParaGridCells. It also keeps offset
    // plus width at 12 or less, which the row test below needs.
    const int e = qMin(cell.Width, 12 - o);
    // All grid classes are removed before the current ones are added, so a former width or offset
    // cannot stay beside the new one.
    js += Jq(u'#' + cell.Uid) + up + removeAll + QStringLiteral(".addClass(\"span%1\")").arg(e);
    if (cell.NoMargin) js += QStringLiteral(".addClass(\"spanx%1\")").arg(e);
    if (o > 0) js += QStringLiteral(".addClass(\"offset%1\")").arg(o);
    js += u';';
    // The row is closed before the cell that would overflow it. Widths 6, 6 and 4 without offsets
    // give sums 6 and 12, then 16, so the first two are wrapped and the third starts a new row. A
    // row's first cell never gets here, as it takes at most 12 columns by itself.
    if (rowSum + o + e > 12) {
      js += WrapRow(rowList);
      rowList.clear();
      rowSum = 0;
    }
    if (!rowList.isEmpty()) rowList += QStringLiteral(", ");
    // For an aside paragraph the container has to be moved into the row, not the inner element, or
    // the paragraph would be torn out of its container.
    rowList += u'#' + cell.Uid + (cell.Aside ? QStringLiteral("_container") : QString());
    rowSum += o + e;
  }
  // The loop closes a row only when another cell follows, so the last row is still open here.
  js += WrapRow(rowList);
  js += QStringLiteral("$(\".zv-fullvh .lve-toolbar\").css(\"top\",\"50%\");"
                       "$(\".zv-tbcenter .lve-toolbar\").css(\"top\",\"50%\");");
  return js;
}

QString ToggleOnParagScript(const QString& icon, bool onlyOne) {
  // Ends in an if without a body on purpose: the statement added right after it becomes the
  // guarded one. It must be followed by exactly one statement meant for the second block, or some
  // other statement would become conditional.
  static const QString foldNext =
      QStringLiteral("e=e.next();if(e!=null&&(e.hasClass(\"ptext\")||e.hasClass(\"pobj\")))");
  const bool withIcon = !icon.isEmpty();
  QString js;
  if (withIcon) {
    // Split at the first space: "- +" gives X "-" for unfolded and O "+" for folded. Without a
    // space the folded symbol is empty.
    const qsizetype space = icon.indexOf(u' ');
    const QString unfolded = space < 0 ? icon : icon.left(space);
    const QString folded = space < 0 ? QString() : icon.mid(space + 1);
    js += QStringLiteral("var X=") + PreviewJSString(unfolded) + QStringLiteral(",O=") + PreviewJSString(folded) + u';';
  }
  js += QStringLiteral("$(\"{PARA}\").find(\"h2.zvtt\").css(\"cursor\",\"pointer\").click(function(){");
  if (onlyOne)
    js += QStringLiteral("$(\".zv-para\").find(\"h2.zvtt\").each(function(){var e=$(this).next();e.slideUp(0);") +
          foldNext + QStringLiteral("e.slideUp(0);") +
          (withIcon ? QStringLiteral("$(this).attr(\"data-before\",X);") : QString()) + QStringLiteral("});");
  js += QStringLiteral("var e=$(this).next();e.slideToggle();") + foldNext + QStringLiteral("e.slideToggle();");
  if (withIcon)
    js += QStringLiteral("if($(this).attr(\"data-before\")==O){$(this).attr(\"data-before\",X);}"
                         "else $(this).attr(\"data-before\",O);");
  // Chained to the same titles after the click handler is set: each paragraph starts folded, with
  // no animation, and shows the folded symbol.
  js += QStringLiteral("}).each(function(i,o){var e=$(o).next();e.slideUp(0);") + foldNext +
        QStringLiteral("e.slideUp(0);") + (withIcon ? QStringLiteral("$(this).attr(\"data-before\",O);") : QString()) +
        QStringLiteral("});");
  return js;
}

QString ReplaceParagScript() { return QStringLiteral("$(\"{PARA}\").replaceWith({VALUE});"); }

QString ReplaceParagObjectScript(bool noObject) {
  QString js = QStringLiteral("$(\"{PARA} .pobj\").replaceWith({VALUE});");
  if (noObject) js += QStringLiteral("$(\"{PARA} .pobj\").removeClass(\"float-l float-r\");");
  return js;
}

// The ready text is written into both branches, of which one runs. The queue is set to null before
// its entries are called, and by then L exists, so later refreshes take the first branch. The
// library's script is added only once the style sheet has loaded.
QString LeafletLoaderScript(const QString& cssAddress, const QString& scriptAddress, const QString& ready) {
  // Refreshes made while the library loads queue their ready scripts; the first one loads it.
  return QStringLiteral("if(typeof L==\"object\"){") + ready +
         QStringLiteral("}else{var zvLeafletReady=function(){") + ready +
         QStringLiteral("};if(window.zvLeafletQueue){window.zvLeafletQueue.push(zvLeafletReady);}else{"
                        "window.zvLeafletQueue=[zvLeafletReady];var script,link=document.createElement(\"link\");"
                        "link.setAttribute(\"rel\",\"stylesheet\");link.setAttribute(\"type\",\"text/css\");"
                        "link.setAttribute(\"href\",") +
         PreviewJSString(cssAddress) +
         QStringLiteral(");link.onload=function(){script=document.createElement(\"script\");script.src=") +
         PreviewJSString(scriptAddress) +
         QStringLiteral(";script.onload=function(){var q=window.zvLeafletQueue;window.zvLeafletQueue=null;"
                        "for(var i=0;i<q.length;i++)q[i]();};document.head.appendChild(script);};"
                        "document.head.appendChild(link);}}");
}

// The target number is read from the element's text before the first step overwrites it. Steps are
// rounded up, so whole numbers are shown. An element without a duration of its own counts for 3000
// milliseconds.
QString KeyFigureCounterScript(const QString& uid) {
  return Jq(u'#' + uid) +
         QStringLiteral(".find(\".kfcounter\").each(function(){var el=$(this);var d=el.data(\"duration\");"
                        "if(typeof d==\"undefined\")d=3000;el.prop(\"Counter\",0).animate({Counter:el.text()},{"
                        "duration:d,easing:\"swing\",step:function(now){el.text(Math.ceil(now));}});});");
}

QString LottieLoaderScript() {
  // The second player is an .mjs file and needs the module type, which is set before the element
  // is added because the browser decides then how to run it.
  return AddScriptOnce(QStringLiteral("_scripts/lottie/lottie-player.js"), false) +
         AddScriptOnce(QStringLiteral("_scripts/dotlottie/dotlottie-player.mjs"), true);
}

QString AddStyleScript(const QString& css) {
  return QStringLiteral("var style=document.createElement(\"style\");style.textContent=") + PreviewJSString(css) +
         QStringLiteral(";document.head.appendChild(style);");
}

QList<TZvEditorScript> ObjectRefreshScripts(TZvTopic& topic, TXMLTag* brickVal, std::optional<TZvParaObject> kind) {
  QList<TZvEditorScript> scripts;
  if (!brickVal || !topic.ParentSite()) return scripts;
  TZvSite& site = *topic.ParentSite();
  // The HTML is generated at the moment of this call, and that is what fills the site's buffers.
  // Code that reads a buffer must therefore come after it.
  const auto replace = [&](bool cart) {
    scripts << TZvEditorScript{ReplaceParagObjectScript(false), BrickObj2Html(topic, brickVal, cart)};
  };
  const auto is = [&kind](TZvParaObject k) {
    return kind == k;
  };
  // Emptied for every kind, so that start scripts left by an earlier generation are not run again
  // for this object.
  site.FGP_DocReadyJs().clear();
  if (is(TZvParaObject::GMap)) {
    replace(false);
    if (Leaflet_IsUsed(topic, brickVal)) {
      // Added after generation, so it comes behind the map's own start script within the same
      // ready text.
      site.FGP_DocReadyJs() += LeafletCreditLinksScript();
      scripts << TZvEditorScript{LeafletLoaderScript(LeafletSetting("CSS", "_scripts/leaflet/leaflet.css"),
                                                     LeafletSetting("Script", "_scripts/leaflet/leaflet.js"),
                                                     site.FGP_DocReadyJs()),
                                 {}};
    } else if (!site.FGP_DocReadyJs().isEmpty()) {
      // A map of an older version starts only where the page already has the map service.
      scripts << TZvEditorScript{QStringLiteral("if(typeof google==\"object\"){") + site.FGP_DocReadyJs() + u'}', {}};
    }
  } else if (is(TZvParaObject::KeyFigureBars)) {
    replace(false);
    // A duration of "0", also assumed when the entry is missing, means the figures stand still and
    // no counter script is needed.
    if (brickVal->ReadString(QStringLiteral("keyfigurebars.duration"), QStringLiteral("0")) != QLatin1String("0"))
      scripts << TZvEditorScript{KeyFigureCounterScript(PageUid(topic.BrickVal_GetUId(brickVal))), {}};
  } else if (is(TZvParaObject::Lottie)) {
    replace(false);
    scripts << TZvEditorScript{LottieLoaderScript(), {}};
  } else if (is(TZvParaObject::TikTok) || is(TZvParaObject::MultiLinks)) {
    replace(false);
  } else if (is(TZvParaObject::VCard) && brickVal->ReadBool(QStringLiteral("vcard.marquee.used"), false)) {
    // This kind also reads the code and style buffers, so both are emptied before generation. The
    // style is then added ahead of the code, which can count on the rules being in place.
    site.FGP_DocCodeJs().clear();
    site.FGP_DocCss().clear();
    replace(false);
    if (!site.FGP_DocCss().isEmpty()) scripts << TZvEditorScript{AddStyleScript(site.FGP_DocCss()), {}};
    if (!site.FGP_DocCodeJs().isEmpty()) scripts << TZvEditorScript{site.FGP_DocCodeJs(), {}};
  } else {
    // Also reached by a VCard whose marquee is off. Only here does the topic's price setting
    // decide the cart argument; the kinds above pass false.
    if (kind)
      replace(topic.GetUsePrice());
    else
      scripts << TZvEditorScript{ReplaceParagObjectScript(true), BrickObj2Html(topic, brickVal, false)};
    if (is(TZvParaObject::Picture) && brickVal->ReadString(QStringLiteral("picture.multi_mode"),
                                                           QStringLiteral("mpv")) == QLatin1String("comparison"))
      scripts << TZvEditorScript{QStringLiteral("initImgComparisons();"), {}};
    if (!site.FGP_DocReadyJs().isEmpty()) scripts << TZvEditorScript{site.FGP_DocReadyJs(), {}};
  }
  return scripts;
}

// ---- a new paragraph put into the page ----

namespace {

// The side bar made for a page that has none: the content shrinks to 9 columns.
const char* const kNewSideBar =
    "$( \"#top-content\" ).removeClass( \"span12\" ).addClass( \"span9\" );"
    "$( \"<div id=\\\"top-sb\\\" class=\\\"span3\\\"></div>\" ).insertAfter( $( \"#top-content\" ) );"
    "$( \"#top-sb\" ).append(\"{VALUE}\");";

} // namespace

QString InsertPanelScript(int index, int afterPanel) {
  // The markers stand in both branches of the script, with and without a side bar, and just one
  // branch runs. In a newly made bar the position does not matter, as the panel is alone there.
  if (index < 0)
    return QStringLiteral("if($(\"#top-sb\").length>0)$( \"#top-sb\" ).append(\"{VALUE}\");else {") +
           QLatin1String(kNewSideBar) + u'}';
  // eq counts from 0, so afterPanel 1 puts the new panel behind the second one. Negative values
  // are raised to 0, because eq would count them from the end.
  const QString into = index == 0 ? QStringLiteral("$( \"#top-sb\" ).prepend(\"{VALUE}\");")
                                  : QStringLiteral("$( \"#top-sb>div:eq(%1)\" ).after(\"{VALUE}\");").arg(qMax(0, afterPanel));
  return QStringLiteral("if($(\"#top-sb\").length>0){") + into + QStringLiteral("} else {") + QLatin1String(kNewSideBar) + u'}';
}

// jQuery builds elements from a string only when it reads as markup, so the value must begin with
// a tag; other text would be taken as a selector.
QString InsertParagAfterScript(const QString& id) {
  return QStringLiteral("$( \"{VALUE}\" ).insertAfter( ") + Jq(u'#' + id) + QStringLiteral(" );");
}

QString InsertParagBeforeScript(const QString& id) {
  return QStringLiteral("$( \"{VALUE}\" ).insertBefore( ") + Jq(u'#' + id) + QStringLiteral(" );");
}

// The whole row has to be one string when jQuery parses it. An opening tag added by itself would
// at once become a closed, empty row, with the paragraph outside it.
QString InsertParagRowScript(bool prepend) {
  // The row's markup is joined to the value in the page, so the value stays one literal.
  return QStringLiteral("$( \"#top-content\" ).") + (prepend ? QStringLiteral("prepend") : QStringLiteral("append")) +
         QStringLiteral("(\"<div class=\\\"zvpara-row row-fluid\\\">\"+\"{VALUE}\"+\"</div>\");");
}

QString RemoveLowerNavBarScript() {
  return QStringLiteral("if( $( \"#mpnav-bottom\" ).length ) { $( \"#mpnav-bottom\" ).remove(); }");
}

QString AppendNavBarScript() { return QStringLiteral("$( \"#top-content\" ).append(\"{VALUE}\");"); }

// The id test catches insertions that fail silently, since jQuery does nothing when its target is
// not found. The script passed in must end with a complete statement, as the test follows
// directly.
QString ReloadOnFailureScript(const QString& script, const QString& id) {
  return QStringLiteral("try{") + script + QStringLiteral("if(!document.getElementById(") + PreviewJSString(id) +
         QStringLiteral("))throw 0;}catch(e){location.reload();}");
}

// Needs the element to be in the page already, because offset() gives nothing for an empty match
// and reading top would throw. Both html and body are animated since browsers differ in which one
// scrolls.
QString ScrollToElementScript(const QString& id) {
  return QStringLiteral("$(\"html,body\").animate({ scrollTop: ") + Jq(u'#' + id) + QStringLiteral(".offset().top},\"slow\");");
}

// The old editors are destroyed first, because an element that still has an editor cannot be given
// another.
QString RecreateInlineEditorsScript() {
  return QStringLiteral("for(name in CKEDITOR.instances){CKEDITOR.instances[name].destroy()};CKEDITOR.inlineAll();");
}

QString StopCountdownsScript() { return QStringLiteral("var cd=$(\".countdown\");if(cd.length)cd.TimeCircles().stop();"); }
