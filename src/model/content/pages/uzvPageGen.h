// src/model/content/pages: page-generation helpers, the element numbers of design pages, service
// links, the address of the site's back office for a view, the check values the server-side pages
// share, the site map block.
//
// Routines the renderers and generators call while they produce pages: printable pages,
// form dates, compact style text, sample content and the fixed page scripts.
#pragma once

#include <QtCore/QString>

// Printable copy of a page: the first header element, the first footer element and the
// seasonal snow script are removed; with pageBreaks the page division breaks the page after
// it.
QString PrepareHtmlForPrint(const QString& html, bool pageBreaks);

// The address of the seasonal snow script; the page renderer writes it as the src of its
// script element.
QString SnowScriptAddress();

// 1-based position of the last occurrence of sub in text, occurrences counted without
// overlap from the left; 0 when there is none.
int LastTextPos(const QString& sub, const QString& text);

// A form date text (day, month, year; month first for the field type "dateus") written in
// format, whose separator is its first character other than d, m or y. A text that is not a
// date comes back with its separators (".", "-", "/") replaced by the format's.
QString ConvertFormDateText(const QString& dateText, const QString& fieldType,
                            const QString& format);

// The n-th part (1-based) of text cut at separator; the last part when there are fewer.
QString GetDelimitedPart(const QString& text, int n, QChar separator);

// A moment.js expression for a relative date "+Y+D" (sign and years, sign and days), for
// example +1-15 gives moment().add(1,'years').subtract(15,'days').format('L') with the
// apostrophe as quote. Empty for anything else.
QString RelativeDateToMomentJS(const QString& spec, const QString& quote);

// Style text on fewer lines: comments removed unless keepComments, tabs and CR LF pairs
// removed, " > " and ", ." tightened.
QString CompactCssText(const QString& text, bool keepComments);

// True when text begins with one of the program's Latin placeholder paragraphs.
bool IsSampleText(const QString& text);

// The sample data of a new chart as a JavaScript object literal in the interface language.
// label1 replaces the first dataset's label; only then label2 the second's; only then a
// colour1 other than 1 (a Windows colour value) the first colour; only then colour2.
QString GetSampleChartData(const QString& label1, const QString& label2, int color1, int color2);

// The same sample as stored chart XML, with both labels and both colours always applied.
QString GetSampleChartXML(const QString& label1, const QString& label2, int color1, int color2);

// Fixed page scripts (they use jQuery, present on every generated page).
QString GetCopyLinkScript();
QString GetIsFieldVisibleScript();
QString GetShowHideFormFieldsScript();
QString GetMultiPictureViewerScript();
