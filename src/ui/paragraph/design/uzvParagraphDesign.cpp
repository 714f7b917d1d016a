/*
 * Builds the jQuery scripts that rearrange a paragraph's object, text and title for a layout
 * number, and patches the width class into generated HTML. One script restyles the object block
 * and places it next to the text; the other rebuilds the order of the paragraph's content,
 * including the wrapper that the side-by-side layouts 1 and 3 need. The functions only return text
 * and keep no state between calls, so running a script is up to the caller.
 */
#include "uzvParagraphDesign.h"

#include <QtCore/QRegularExpression>

#include "uzvPreviewBridge.h"

const QStringList& ParagraphRevealEffects() {
  static const QStringList effects{
      QStringLiteral("fade-left"),  QStringLiteral("fade-right"),  QStringLiteral("fade-up"),    QStringLiteral("fade-down"),
      QStringLiteral("zoom-in"),    QStringLiteral("zoom-out"),    QStringLiteral("flip-left"),  QStringLiteral("flip-right"),
      QStringLiteral("flip-up"),    QStringLiteral("flip-down"),   QStringLiteral("slide-left"), QStringLiteral("slide-right"),
      QStringLiteral("slide-up"),   QStringLiteral("slide-down")};
  return effects;
}

// "{PARA}" stays in the text as a placeholder for the caller to fill. Layouts 1 and 3 leave the
// object with the same classes and place; what tells them apart is the order script. Layouts 1 to
// 4 clear the inline margin and text alignment that 0 and 5 may have set. Another number gives an
// empty script.
QString BrickLayoutMoveScript(int layout, bool formPageVisible) {
  const QString centre = formPageVisible ? QString() : QStringLiteral(".css(\"text-align\", \"center\")");
  switch (layout) {
  case 0:
    return QStringLiteral("$(\"{PARA} .pobj\").insertBefore($(\"{PARA} .ptext\")).removeClass( \"float-r float-l flexobj "
                          "obj-after\").addClass( \"obj-before\" ).css(\"margin\", \"0px auto\")") + centre;
  case 1:
    return QStringLiteral("$(\"{PARA} .pobj\").insertBefore($(\"{PARA} .ptext\")).addClass(\"flexobj\").removeClass( "
                          "\"obj-before float-l obj-after float-r\").css(\"margin\", \"\").css(\"text-align\", \"\")");
  case 2:
    return QStringLiteral("$(\"{PARA} .pobj\").insertBefore($(\"{PARA} .ptext\")).removeClass( \"obj-before float-l "
                          "obj-after flexobj\").addClass( \"float-r\" ).css(\"margin\", \"\").css(\"text-align\", \"\")");
  case 3:
    return QStringLiteral("$(\"{PARA} .pobj\").insertBefore($(\"{PARA} .ptext\")).addClass(\"flexobj\").removeClass( "
                          "\"obj-before float-r obj-after float-l\").css(\"margin\", \"\").css(\"text-align\", \"\")");
  case 4:
    return QStringLiteral("$(\"{PARA} .pobj\").insertBefore($(\"{PARA} .ptext\")).removeClass( \"obj-before float-r "
                          "obj-after flexobj\").addClass( \"float-l\" ).css(\"margin\", \"\").css(\"text-align\", \"\")");
  case 5:
    return QStringLiteral("$(\"{PARA} .pobj\").insertAfter($(\"{PARA} .ptext\")).removeClass( \"obj-before float-r "
                          "float-l flexobj\").addClass( \"obj-after\" ).css(\"margin\", \"0px auto\")") + centre;
  default: return {};
  }
}

QString BrickLayoutOrderScript(int layout, const QString& uid) {
  QString js = QStringLiteral("var nLayout = ") + QString::number(layout) + u';';
  js += QStringLiteral("var p = $(") + PreviewJSString(u'#' + uid) + QStringLiteral(");");
  // The object is taken out before anything is wrapped, so the markup read from the paragraph
  // below does not contain it. The brace opened here is closed by the last piece of the script.
  js += QStringLiteral("var obj = p.find(\".pobj\");if( obj.length > 0 ){var x = obj.clone();obj.remove();obj = x;");
  js += QStringLiteral("var txt = p.find(\".ptext\");if( txt.length == 0 ) txt = null;");
  js += QStringLiteral("var ttl = p.find(\"h2\");if( ttl.length == 0 ) ttl = null;");
  js += QStringLiteral("var aside = p.find(\".aside\");if( aside.length == 0 ) aside = null;");
  // A paragraph that is already wrapped keeps its wrapper for layouts 1 and 3, so running the
  // script twice does not nest a second one.
  js += QStringLiteral("if( aside ){if( nLayout != 1 && nLayout != 3 ){aside.replaceWith( aside.contents() );"
                       "p.removeClass(\"flexrow\");}");
  // Wrapping through HTML text creates new elements, so ttl and txt found above no longer belong
  // to the paragraph. Cases 1 and 3 below use neither of them.
  js += QStringLiteral("} else if( nLayout == 1 || nLayout == 3 ){var cnt = p.html();"
                       "p.html(\"<div class=\\\"aside\\\">\" + cnt + \"</div>\");p.addClass(\"flexrow\");}");
  // For layouts 1 and 3 the object goes into the paragraph itself, beside the "aside" block and
  // not inside it. Without a title or text to stand next to, the object falls back to the front
  // (0) or the end (2, 4).
  js += QStringLiteral("switch( nLayout ){case 0: if( ttl ){ obj.insertAfter(ttl) } else { p.prepend(obj) }; break;"
                       "case 1:case 5:  p.append(obj); break;"
                       "case 2:case 4: if( txt ){ obj.insertBefore(txt) } else { p.append(obj) }; break;"
                       "case 3:  p.prepend(obj); break;}}");
  return js;
}

QString EnsureWidthClass(const QString& html, int width) {
  if (width == 12) return html;
  // Only a double-quoted attribute matches, and the first one in the HTML is used, whichever
  // element it belongs to.
  static const QRegularExpression firstClass(QStringLiteral("class\\s*=\\s*\"([^\"]*)\""));
  const QRegularExpressionMatch m = firstClass.match(html);
  if (!m.hasMatch()) return html;
  const QString span = QStringLiteral("span") + QString::number(width);
  const QString value = m.captured(1);
  if (value.contains(span)) return html;
  QString out = html;
  // Replacing by position changes this one attribute only: with width 6, class="brick" becomes
  // class="span6 brick".
  out.replace(m.capturedStart(1), m.capturedLength(1), span + u' ' + value);
  return out;
}
