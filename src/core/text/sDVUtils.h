// src/core/text: texts, names, numbers and dates, the XML store, the ANSI code page, gettext
// catalogues, digests and ciphers, sealed secrets, calendars.
//
// The program's text vocabulary: cutting, searching and replacing texts, fields and
// versions, literals for scripts, one-line forms of multi-line values, number texts and
// letter case. Positions are 1-based, 0 means "not found"; comparisons are exact unless a
// routine says otherwise. Every routine accepts any text and never throws.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The line break of the texts the program writes (Windows style, as stored files expect).
inline const QString kCrLf = QStringLiteral("\r\n");

// ---- trimming as the rest of the program understands it: characters 0 to 32 ----
QString TrimText(const QString& s);
QString TrimLeftText(const QString& s);
QString TrimRightText(const QString& s);

// Lines split at CR LF, a lone LF or a lone CR; a final line break adds no empty line.
QStringList TextToLines(const QString& text);

// ---- search and cut ----
QString TextBeforeChar(QChar c, const QString& s, bool emptyIfAbsent = false);
QString TextBefore(const QString& sub, const QString& s);
QString TextAfterChar(QChar c, const QString& s, bool fromEnd = false, bool emptyIfAbsent = false);
QString TextAfter(const QString& sub, const QString& s, bool fromEnd = false);
QString LeftText(const QString& s, int n);
QString RightText(const QString& s, int n);
QString TrimLeftChar(const QString& s, QChar c);
QString TrimRightChar(const QString& s, QChar c);
QString TrimChar(const QString& s, QChar c);
QString TrimTrailingLineBreaks(const QString& s, bool trim);
QString RemoveZeroWidthSpaces(const QString& s);
QString CollapseSpaces(const QString& s);
int CountOccurrences(const QString& sub, const QString& s, int maximum = 0);
int LastPos(const QString& sub, const QString& s);
int LastCharPos(const QString& s, QChar c);
void DeleteBlankLines(QStringList& lines);
int IndexOfLineStartingWith(const QStringList& lines, const QString& prefix, int defaultIndex = -1);
QString TextBetween(const QString& s, const QString& startMarker, const QString& endMarker,
                    bool keepMarkers = false, int occurrence = 1);
QString ReplaceBetween(const QString& s, const QString& startMarker, const QString& endMarker,
                       const QString& replacement, bool includeMarkers, bool all);
QString RemoveDuplicateText(const QString& s, const QString& sub);
bool IsWordStartAt(const QString& s, int pos);
bool IsWordEndAt(const QString& s, int pos);
// Replaces the first occurrence of what by by (letter case as asked); false when there is none.
bool ReplaceFirst(QString& text, const QString& what, const QString& by,
                  Qt::CaseSensitivity cs = Qt::CaseSensitive);
QString ReplaceText(const QString& s, const QString& find, const QString& replacement,
                    bool caseSensitive, bool wholeWord);
int CountTextMatches(const QString& s, const QString& find, bool caseSensitive, bool wholeWord);
// Takes the first field off `text` (which keeps the rest, trimmed). Quotes and backslash
// escapes as in "a\,b" or "\"x,y\"" keep delimiters inside a field.
QString ExtractQuotedField(QString& text, QChar delimiter, const QString& quote);
// 1 when a is the higher dotted version, -1 when b is, 0 when equal ("1.2" equals "1.2.0").
int CompareVersionTexts(const QString& a, const QString& b);

// ---- links and file kinds ----
bool IsPlausibleUrl(const QString& link);
// 1 audio, 2 video, 0 picture, -1 other; a file name or an extension with its dot.
int GetMediaFileKind(const QString& nameOrExt);

// ---- literals, one-line forms and lists ----
QString EscapeJSString(const QString& s, const QString& lineBreak);
// The body of a PHP string literal: inside double quotes the backslash, the double quote and
// "$" get a backslash, so nothing is expanded; inside apostrophes the backslash and "'" do.
QString EscapePHPString(const QString& s, QChar quote = u'"');
QString EncodeMultiLineValue(const QString& s);
QString DecodeMultiLineValue(const QString& s);
QString ExtractItemId(const QString& line);
QString StripItemId(const QString& line);
QString ExtractItemIds(const QString& text);
QString StripItemIds(const QString& text);
QString MakeQuotedPairsText(const QString& keys, const QString& values);

// ---- number texts ----
// Reads a number written with "." (or with the user's decimal separator); 0 when unreadable.
double StrToFloatDot(const QString& s);
// The number of a text with the given decimals and "." as decimal point ("0.00" when unreadable).
QString FormatDecimalText(const QString& s, int decimals);
QString BoolToText(bool value);
QString EnsureSuffix(const QString& s, const QString& suffix);
QString TrimLeadingZeros(const QString& s);
QString TrimTrailingZeros(const QString& s);
QString NormalizeNumberText(const QString& s);
QString IncrementNameSuffix(const QString& name);

// ---- letter case ----
QString CapitalizeText(const QString& s);
QString UpperFirstChar(const QString& s);
QString LowerFirstChar(const QString& s);
QString AddAcronym(const QString& title);
