// The "system ANSI code page" of the sites' origin: Windows-1252. It differs from Latin-1 in
// 0x80..0x9F, where it holds typographic characters (euro sign, quotes, dashes).
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Decodes Windows-1252 bytes. The five bytes that code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the control characters of the same value, as Windows does.
QString AnsiToUnicode(const QByteArray& bytes);

// Encodes to Windows-1252; a character the code page lacks becomes '?'.
QByteArray UnicodeToAnsi(const QString& text);

// True when every character of text has a Windows-1252 byte.
bool IsAnsiEncodable(const QString& text);

// Decodes bytes written in a Windows code page (1250, 1251, 1253, 932, ...) through the C
// library's converters; 0 and 1252 are Windows-1252 (AnsiToUnicode). False when the code
// page is unknown to the system or the bytes are not valid in it (out is then empty).
bool CodePageToUnicode(const QByteArray& bytes, int codePage, QString& out);
