#include "uzvPreviewBridge.h"

#include "sDVUtils.h"

namespace {

// The body of a string literal: quotes and backslashes escaped, every line break written as
// an escape, and the two line separators that older script engines end literals on.
QString LiteralBody(const QString& text) {
  QString s = EscapeJSString(text, QStringLiteral("\\r\\n"));
  s.replace(u'\n', QStringLiteral("\\n"));
  s.replace(u'\r', QStringLiteral("\\r"));
  s.replace(QChar(0x2028), QStringLiteral("\\u2028"));
  s.replace(QChar(0x2029), QStringLiteral("\\u2029"));
  return s;
}

} // namespace

QString PreviewJSString(const QString& text) { return u'"' + LiteralBody(text) + u'"'; }

QString PreviewSetSelTextScript(const QString& selector, const QString& text, bool bSetAsHtml) {
  return QStringLiteral("$(") + PreviewJSString(selector) +
         (bSetAsHtml ? QStringLiteral(").html(") : QStringLiteral(").text(")) + PreviewJSString(text) +
         QStringLiteral(")");
}

QString PreviewSetSelAttrScript(const QString& selector, const QString& attr, const QString& value) {
  return QStringLiteral("$(") + PreviewJSString(selector) + QStringLiteral(").attr(") +
         PreviewJSString(attr) + u',' + PreviewJSString(value) + u')';
}

QString PreviewSetSelCSSScript(const QString& selector, const QString& prop, const QString& value) {
  return QStringLiteral("SSSet( ") + PreviewJSString(selector) + QStringLiteral(", ") +
         PreviewJSString(prop) + u',' + PreviewJSString(value) + QStringLiteral(");");
}

QString PreviewDelSelCSSScript(const QString& selector, const QString& prop) {
  return QStringLiteral("SSDel( ") + PreviewJSString(selector) + QStringLiteral(", ") +
         PreviewJSString(prop) + QStringLiteral(");");
}

QString PreviewLoadGoogleFontScript(const QString& family) {
  return QStringLiteral("WebFont.load({google:{families:['") + LiteralBody(family) +
         QStringLiteral("']}});");
}

QString PreviewPrepareScript(const QString& script) {
  QString s = script;
  s.remove(QStringLiteral("\r\n"));
  return s;
}

QString PreviewPageSupportScript() {
  return QStringLiteral(R"JS((function (w, d) {
  if (w.SSSet) return;
  var own = null;
  function ownSheet() {
    if (!own) {
      var e = d.createElement("style");
      e.id = "zv-live-styles";
      (d.head || d.documentElement).appendChild(e);
      own = e.sheet;
    }
    return own;
  }
  function normal(sel) {
    try {
      var s = ownSheet(), i = s.insertRule(sel + "{}", s.cssRules.length);
      var t = s.cssRules[i].selectorText;
      s.deleteRule(i);
      return t;
    } catch (e) {
      return null;
    }
  }
  function eachRule(sel, fn) {
    var found = false, sheets = d.styleSheets;
    for (var i = 0; i < sheets.length; i++) {
      var list;
      try { list = sheets[i].cssRules; } catch (e) { continue; }
      if (!list) continue;
      for (var j = 0; j < list.length; j++) {
        if (list[j].selectorText === sel && list[j].style) { fn(list[j]); found = true; }
      }
    }
    return found;
  }
  w.SSSet = function (sel, prop, val) {
    var n = normal(sel);
    if (n === null) return;
    if (!eachRule(n, function (r) { r.style.setProperty(prop, val); })) {
      var s = ownSheet(), i = s.insertRule(n + "{}", s.cssRules.length);
      s.cssRules[i].style.setProperty(prop, val);
    }
  };
  w.SSDel = function (sel, prop) {
    var n = normal(sel);
    if (n === null) return;
    eachRule(n, function (r) { r.style.removeProperty(prop); });
  };
})(window, document);
)JS");
}
