// src/core/web: style-sheet values, colours, HTML routines, script minifying, the e-mail address
// check, map markup.
//
// Text routines for generated HTML and CSS: links, colour texts, escaping and decoding of
// entities, protected mailto links, URL encoders, visible text of HTML, simple tag routines
// and the CSS compactor. They work on plain texts without an HTML parser.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

// A colour value: red in the lowest byte, then green, then blue (0x00BBGGRR). Negative
// values name desktop colours; kNoColor is written "transparent".
using TColorValue = int32_t;
constexpr TColorValue kNoColor = 0x1FFFFFFF;

// Resolves desktop colours (negative values: 0xFF000000 + colour index) to the standard
// desktop colours; other values pass unchanged.
TColorValue ColorToRGB(TColorValue color);

// ---- links ----
QString EnsureUrlScheme(const QString& link, bool secure);
QString ToUrlFolderPath(const QString& path);

// ---- colour texts ----
QString ColorToHex(TColorValue color, bool withHash, bool shorten);
QString ShortenHexColor(const QString& hex, bool hasHash);
TColorValue HexToColor(const QString& hex);
QString ShadeColor(const QString& hex, int percent);
bool IsLightColor(const QString& hex);
QString ContrastBlackOrWhite(const QString& hex);
QString ToneBlackOrWhite(const QString& hex);
QString ShadeColorForContrast(const QString& hex, int percent);

// ---- protected mailto links ----
// 0 plain address, 1 percent-escaped address, 2 or more: written by a script in pieces.
// Set at start-up from the program setting General/EmailEncryption (default 1).
int EmailProtectionLevel();
void SetEmailProtectionLevel(int level);
// Sets the level from the program settings file (start-up).
void LoadEmailProtectionLevel();
// The noscript text of level-2 links, set when a site is opened.
QString MailtoNoScriptText();
void SetMailtoNoScriptText(const QString& text);
QString MakeProtectedMailtoLink(const QString& address, const QString& caption,
                                const QString& subject, const QString& attributes);

// ---- entities ----
struct THtmlEntity {
  char16_t Char;
  const char* Entity;
};
// The twelve entities the decoders know, in the order they are decoded.
extern const THtmlEntity HtmlEntityTable[12];

QString HtmlEncodeEntities(const QString& text, bool named);
QString HtmlEscape(const QString& text);
QString EncodeNumericEntities(const QString& text);
QString HtmlDecodeEntities(const QString& text);
QString HtmlDecodeNumericEntities(const QString& text);
QString StripHtmlTags(const QString& html, bool keepBreaks);
QString HtmlEscapeLines(const QString& text, const QString& lineBreak);

// ---- stored values in generated markup ----
// Each keeps a value inside the place it is written to, whatever the value holds; ordinary
// values (words, lengths, colours, web addresses) come out unchanged. A "&" stays as it is:
// a character reference the value holds reads as before, and none can end the place.
// Element content: "<" and ">" become character references.
QString HtmlEscapeText(const QString& text);
// A quoted attribute value: "<", ">", the double quote and the apostrophe become character
// references. Not for event-handler attributes (their value is script: EscapeJSString, then
// HtmlEscape).
QString HtmlEscapeAttr(const QString& value);
// Whether a browser would run the address as a script or open it as a document made of the
// address itself ("javascript:", "vbscript:", "data:" and their kin), however it is spelt
// (browsers drop blanks and control characters inside a scheme).
bool IsScriptUrl(const QString& url);
// An address in a quoted attribute (href, src, action): empty for a script address (see
// IsScriptUrl), otherwise as HtmlEscapeAttr with every "&" before the first "/", "?" or "#"
// written "&amp;", so that no character reference can spell a scheme.
QString HtmlEscapeUrl(const QString& url);

// Moves every block between the markers into `blocks` and, with a placeholder prefix, leaves
// "¤¤" + prefix + index + "¤¤" in its place.
void ExtractMarkedBlocks(QString& text, QStringList& blocks, const QString& startMarker,
                         const QString& endMarker, const QString& placeholderPrefix, bool encode);

// ---- page names ----
// A page name (or a menu group's or paragraph's menu label) as it is written into markup: the
// formatting a user may give a name is kept (bold, italics, underline, small, sub- and
// superscript, line breaks, a span with a class), each kept element closed before the name
// ends; every other element is removed with its attributes (and a script or style element with
// its content), so no event attribute, script-bearing element or script address is written;
// "<" and ">" that start no kept element stay as text.
QString PageNameHtml(const QString& name);
// The same name where only text may stand (an attribute value, a title element, a list
// option, a feed): its visible text, every markup character written as a reference.
QString PageNameText(const QString& name);

// ---- URL encoders ----
QString UrlEncodeUnsafe(const QString& text, bool unicode);
QString UrlEncodeForm(const QString& text);
QString UrlEncodeUTF8(const QString& text);
// A "%" that is not followed by two hexadecimal digits stays as it is.
QString UrlDecodeUTF8(const QString& text);

// ---- HTML as text, tags, CSS ----
QString HtmlToText(const QString& html);
int FindOpenTag(const QString& text, const QString& tag, bool afterTag, int startPos = 1);
int FindCloseTag(const QString& text, const QString& tag, bool afterTag, int startPos = 1);
int FindEmptyTag(const QString& text, const QString& tag, bool afterTag, int startPos = 1);
QString GetHtmlTagContent(const QString& text, const QString& tag, bool stopAtEmptyTag = false);
QString GetHtmlElement(const QString& text, const QString& tag);
QString SetHtmlTagContent(const QString& text, const QString& tag, const QString& content);
QString ReplaceHtmlElement(const QString& text, const QString& tag, const QString& replacement,
                           bool all);
QString ReplaceInHtmlText(const QString& html, const QString& find, const QString& replacement,
                          bool caseSensitive, bool wholeWord);
QString MinifyCSS(const QString& css);
