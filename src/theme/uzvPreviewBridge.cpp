/*
 * Turns selectors and values into single JavaScript statements for the preview page, escaping each
 * value on the way through LiteralBody.
 */
#include "uzvPreviewBridge.h"

#include "sDVUtils.h"

namespace {

// The body of a string literal: quotes and backslashes escaped, every line break written as
// an escape, and the two line separators that older script engines end literals on.
QString LiteralBody(const QString& text) {
  QString s = EscapeJSString(text, QStringLiteral("\\r\\n"));
  // Runs after EscapeJSString and catches single LF and CR characters still left; the escapes
  // already written hold letters, not control characters, and are not changed again.
  s.replace(u'\n', QStringLiteral("\\n"));
  s.replace(u'\r', QStringLiteral("\\r"));
  s.replace(QChar(0x2028), QStringLiteral("\\u2028"));
  s.replace(QChar(0x2029), QStringLiteral("\\u2029"));
  return s;
}

} // namespace

QString PreviewJSString(const QString& text) { return u'"' + LiteralBody(text) + u'"'; }

QString PreviewSetSelTextScript(const QString& selector, const QString& text, bool bSetAsHtml) {
  // Ends without a semicolon, so a caller that joins statements has to add one.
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
  // The literal stands in single quotes here, so it takes the bare body instead of
  // PreviewJSString.
  return QStringLiteral("WebFont.load({google:{families:['") + LiteralBody(family) +
         QStringLiteral("']}});");
}

QString PreviewPrepareScript(const QString& script) {
  QString s = script;
  // Lines are joined with nothing between them, so each must end its statement itself. Breaks
  // inside values are escapes by now and survive.
  s.remove(QStringLiteral("\r\n"));
  return s;
}
