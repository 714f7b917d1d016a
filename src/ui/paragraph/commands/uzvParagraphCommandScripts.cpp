/*
 * Builds the jQuery texts that the paragraph commands run in the design page, without touching the
 * page or the topic itself. ParagElementId chooses between a paragraph and its aside container,
 * and JqById turns the chosen id into a quoted selector, which the removal and move scripts extend
 * with the jQuery call they need. No state is shared, so a caller can build a script before
 * changing the topic and run it afterwards.
 */
#include "uzvParagraphCommandScripts.h"

#include "uzvPreviewBridge.h"

QString ToolbarHoverScript() {
  // One pair of handlers per element kind; the back-to-bottom button's toolbar is a table.
  const char* const flexOn[] = {".lve-editable", "#mpnav-top", "#mpnav-bottom", "#totop-btn"};
  const char* const flexOnAfter[] = {"#menu", ".sobj", "#button-cart"};
  // The handlers are bound to the body with a selector, so they also serve elements put into the
  // page later.
  const auto pair = [](const char* sel) -> QString {
    const QString s = QString::fromLatin1(sel);
    const QString show = s == QLatin1String(".sobj") ? QStringLiteral("function(){;$(this)") : QStringLiteral("function(){$(this)");
    return QStringLiteral("$(\"body\").on(\"mouseover\",\"") + s + QStringLiteral("\", ") + show +
           QStringLiteral(".children(\".lve-toolbar\").css(\"display\", \"flex\").show();}).on(\"mouseout\", \"") + s +
           QStringLiteral("\",function(){$(this).children(\".lve-toolbar\").hide()});");
  };
  QString js;
  for (const char* sel : flexOn) js += pair(sel);
  js += QStringLiteral("$(\"body\").on(\"mouseover\",\"#tobottom-btn\", function(){$(this).children(\".lve-toolbar\").css(\"display\",\"table\");})"
                       ".on(\"mouseout\", \"#tobottom-btn\",function(){$(this).children(\".lve-toolbar\").css(\"display\",\"none\")});");
  for (const char* sel : flexOnAfter) js += pair(sel);
  return js;
}

QString JqById(const QString& id) { return QStringLiteral("$(") + PreviewJSString(u'#' + id) + u')'; }

QString DeleteQuestionScript(const QString& question, const QString& brickRef) {
  QString q = question;
  // The pair "\r\n" is replaced before the single "\n"; the other way round, a carriage return
  // would be left in front of each break.
  q.replace(QLatin1String("\r\n"), QLatin1String("<br>")).replace(u'\n', QLatin1String("<br>"));
  return QStringLiteral("$(\"{PARA}\").addClass(\"lve-selected-warn\");if(confirm(") + PreviewJSString(q) +
         QStringLiteral("))appmsg(") + PreviewJSString(QStringLiteral("brick_del(") + brickRef + u')') +
         QStringLiteral(");$(\"{PARA}\").removeClass(\"lve-selected-warn\")");
}

QString RemoveParagScript(const QString& uid, bool insideTab) {
  if (!insideTab) return JqById(uid) + QStringLiteral(".remove()");
  // The tab block holds the tab titles and the panes; the paragraph may sit in a grid row
  // inside its pane.
  return QStringLiteral("var ftab=") + JqById(uid) +
         QStringLiteral(".closest(\".tab-content\").parent();ftab.find(\".active\").remove();var nwtab=ftab.find(\"li:first\");"
                        "if(typeof nwtab!==\"undefined\"&&nwtab.length>0){nwtab.addClass(\"active\");"
                        "var id=nwtab.find(\"a\").attr(\"href\");$(id).addClass(\"active\");}else ftab.remove();");
}

QString RemoveSideBarScript() {
  return QStringLiteral("$( \"#top-sb\" ).remove();$( \"#top-content\" ).removeClass(\"span9\").addClass(\"span12\");");
}

QString MoveAfterScript(const QString& x, const QString& y) {
  return JqById(x) + QStringLiteral(".insertAfter(") + JqById(y) + QStringLiteral(");");
}

QString MoveBeforeScript(const QString& x, const QString& y) {
  return JqById(x) + QStringLiteral(".insertBefore(") + JqById(y) + QStringLiteral(");");
}

// The uid "p7" gives "p7_container" with an aside and "p7" without.
QString ParagElementId(const QString& uid, bool aside) { return aside ? uid + QStringLiteral("_container") : uid; }
