/*
 * Returns the page scripts as plain text and touches neither page nor site: what a function gives
 * back depends on its arguments alone, and the caller decides which script section it goes into.
 * The scripts are joined from fixed literals, and options add or leave out whole statements.
 * Caller text is escaped on the way in, for HTML where it becomes markup and for the double-quoted
 * script string around it. Once in the page, the scripts keep their state in element data, classes
 * and script globals.
 */
#include "uzvFeatureScripts.h"

#include "sDVHTMLUtils.h"
#include "sDVUtils.h"

namespace {

QString JsHtml(const QString& s) { return EscapeJSString(s, QStringLiteral("<br>")); }

} // namespace

QString KeyFigureCounterScript() {
  return QStringLiteral(
      "$(\".kfcounter\").each(function(){"
      "var el=$(this),d=el.data(\"duration\")||3000;"
      "function inView(){var t=$(window).scrollTop(),o=el.offset().top;"
      "return t+$(window).height()>o&&t<o+el.outerHeight();}"
      "function run(){if(el.data(\"animated\"))return;el.data(\"animated\",1);"
      "var to=parseFloat(el.text().replace(/[^0-9.\\-]/g,\"\"))||0;"
      "$({n:0}).animate({n:to},{duration:d,easing:\"swing\","
      "step:function(){el.text(Math.ceil(this.n));},complete:function(){el.text(Math.ceil(to));}});}"
      "if(inView())run();"
      "else $(window).on(\"resize scroll\",function h(){if(inView()){$(window).off(\"resize scroll\",h);run();}});"
      "});");
}

QString FoldOutTitlesScript(bool withIcon, bool onlyOne) {
  // fold(h): hides what follows the title h (the block after it and, when it is a text or
  // object block, the next one).
  QString js = withIcon ? QStringLiteral("function zvtt(X,O){") : QStringLiteral("function zvtt(){");
  js += QStringLiteral(
      "function nextBlock(e){var n=e.next();return n.hasClass(\"ptext\")||n.hasClass(\"pobj\")?n:$();}"
      "function fold(h){var e=h.next();e.hide();nextBlock(e).hide();");
  if (withIcon) js += QStringLiteral("h.attr(\"data-before\",O);");
  js += QStringLiteral("}"
                       "$(\".zvtt\").each(function(){var h=$(this);h.css(\"cursor\",\"pointer\");fold(h);"
                       "h.click(function(){var e=h.next(),opening=e.css(\"display\")==\"none\";");
  if (onlyOne) js += QStringLiteral("$(\".zv-para h2.zvtt\").not(h).each(function(){fold($(this));});");
  js += QStringLiteral("e.slideToggle();nextBlock(e).slideToggle();");
  // opening was read before slideToggle, which shows a hidden block at once; read after it, the
  // display would no longer be "none" and the title would get the closed symbol.
  if (withIcon) js += QStringLiteral("h.attr(\"data-before\",opening?X:O);");
  js += QStringLiteral("});});}");
  return js;
}

// A button follows every perPage-th visible card but the last one, from the first page on: a
// list of two per page gets its first button after the second card.
QString ShowMoreScript(int perPage, const QString& columns, const QString& buttonClass, const QString& label) {
  const QString button = QStringLiteral("<button class=\"") + HtmlEscape(buttonClass) +
                         QStringLiteral(" btn-more\" onclick=\"showMore(this,nMAX)\">") + HtmlEscape(label) +
                         QStringLiteral("</button>");
  // With perPage 2 and five visible cards, buttons follow cards two and four; cards three to five
  // and the second button start hidden. A click removes its own button, shows the next one and two
  // more cards. Cards already hidden are not counted. perPage must be above 0: with 0 the visible
  // cards would all be hidden and no button added.
  return QStringLiteral("var nMAX=") + QString::number(perPage) + u';' +
         QStringLiteral("function addMoreBtns(){nMAX=") + QString::number(perPage) +
         QStringLiteral(";var els=$(\".tgcol") + JsHtml(columns) +
         QStringLiteral(
             "\"),last=els.length-1,i=-1;"
             "els.each(function(k){var el=$(this);if(el.is(\":hidden\"))return;i++;"
             "var beyond=i>=nMAX;"
             "if(k<last&&(i+1)%nMAX==0){"
             "var li=$(\"<li class=\\\"zv-blg-more\"+(beyond?\" zv-blg-hidden\":\"\")+"
             "\"\\\" style=\\\"margin:16px 0 16px;width:100%;text-align:center;\\\">") +
         JsHtml(button) +
         QStringLiteral(
             "</li>\");li.insertAfter(el);if(beyond)li.hide();}"
             "if(beyond)el.addClass(\"zv-blg-hidden\").hide();"
             "});}"
             "function showMore(e,n){$(e).closest(\"li\").remove();"
             "$(\".zv-blg-more.zv-blg-hidden\").first().removeClass(\"zv-blg-hidden\").show();"
             "var h=$(\".zv-blg-hidden\").not(\".zv-blg-more\");"
             "h.slice(0,n).removeClass(\"zv-blg-hidden\").css(\"display\",\"list-item\");"
             "h.slice(n).hide();return false;}"
             "function resetMoreBtns(){$(\".zv-blg-hidden\").not(\".zv-blg-more\").show();"
             "$(\".zv-blg-hidden\").removeClass(\"zv-blg-hidden\");"
             "$(\".btn.btn-more\").closest(\"li\").remove();}");
}

QString TwitterLoaderScript(const QString& src, bool gated, bool consoleLog) {
  const QString address = JsHtml(src);
  if (!gated)
    return QStringLiteral("!function(d,s,id){var js,fjs=d.getElementsByTagName(s)[0];"
                          "if(!d.getElementById(id)){js=d.createElement(s);js.id=id;js.src=\"") +
           address + QStringLiteral("\";fjs.parentNode.insertBefore(js,fjs);}}(document,\"script\",\"twitter-wjs\");");
  // Calls of twttr.ready made before the widgets script arrives are queued in _e. The page must
  // define getCookieConsent. The id "twitter-wjs" is the same in both forms, so the script is not
  // inserted twice when both are on a page.
  return QStringLiteral("if(getCookieConsent(\"twitter\")==\"1\"){window.twttr=(function(d,s,id){"
                        "var js,fjs=d.getElementsByTagName(s)[0],t=window.twttr||{};"
                        "if(d.getElementById(id))return t;js=d.createElement(s);js.id=id;js.src=\"") +
         address +
         QStringLiteral("\";fjs.parentNode.insertBefore(js,fjs);t._e=[];t.ready=function(f){t._e.push(f);") +
         (consoleLog ? QStringLiteral("console.log(\"twitter on\");") : QString()) +
         QStringLiteral("};return t;}(document,\"script\",\"twitter-wjs\"));}") +
         (consoleLog ? QStringLiteral("else{console.log(\"twitter off\")}") : QString());
}
