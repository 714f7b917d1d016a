// src/core/system: desktop, HTTP and fetching, mail hand-off and SMTP, processes, system facts,
// threads, QR codes.
//
// Small routines between the program and the desktop: clipboard HTML, time stamps, trace
// lines, the desktop's dark theme, rectangle fitting, the HTML label markup and waiting with
// events processed.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QRect>
#include <QtCore/QString>

// The HTML between the StartHTML and EndHTML byte offsets of a clipboard block in the
// Windows "HTML Format" (UTF-8). Each offset is the 10 characters after its keyword read as
// a decimal number (-1 when they are not one). Empty when a keyword is missing, the start is
// negative or not below the end.
QString ExtractClipboardHtmlFragment(const QByteArray& block);

// The clipboard's HTML (unless plainOnly), else its plain text. HTML in the Windows format is
// cut to its fragment; with a dump file name, the raw block and the result are written there.
// Empty without a GUI application or when the clipboard has neither.
QString GetClipboardHtml(bool plainOnly, const QString& dumpFileName = QString());

// The date-time in UTC as "yyyy-MM-ddThh:mm:ssZ"; an invalid date-time means now.
QString DateTimeToIsoUtc(const QDateTime& value = QDateTime());

// Writes the UTC time stamp, a blank and the text to the debug output.
void DebugTrace(const QString& text);

// True when the desktop asks applications for a dark look (GTK_THEME ending in ":dark", or the
// GNOME colour scheme "prefer-dark"); false when that cannot be told.
bool IsSystemDarkTheme();

// The largest rectangle of ratio ratioW:ratioH inside r, placed left/centre/right (1, 2, 3)
// and top/centre/bottom (1, 2, 3); r itself when a ratio part is not positive.
QRect FitRectKeepRatio(const QRect& r, int ratioW, int ratioH, int hAlign, int vAlign);

// Simple HTML turned into the HTML label's markup: links "<a:target>...</a>", centred
// paragraphs "<C>...</C>", font colours "<fc:colour>...</fc>", other paragraph tags removed.
QString HtmlToLabelMarkup(const QString& html);

// Returns after at least that many milliseconds, processing the application's events meanwhile.
void WaitWithMessages(int milliseconds);
