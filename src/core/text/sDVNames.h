// Names the program writes into sites and generated files: web file names from titles,
// identifiers, random texts and words, stable short identifiers derived from a text, and
// fixed-width base-62 and base-52 numbers.
#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

// Lower-case web file name of a title or file name: letters and digits kept (accented
// lower-case letters transliterated, "de" spelling "ae", "oe", "ue"), blanks, "-" and "_" as
// single dashes, dots kept or (dotToDash) made dashes; other characters dropped.
QString MakeWebFileName(const QString& name, const QString& language, bool dropExtension,
                        bool dotToDash, bool trimTrailingDashes);
// Identifier of "a"-"z", "0"-"9" and "_" ("-" becomes "_", accents removed).
QString MakeIdentifier(const QString& text);
// True when the text holds only "_", ASCII letters and digits (the empty text too).
bool IsIdentifierText(const QString& text);

// n random characters of "0"-"9", "A"-"Z", "a"-"z" (n up to 255).
QString RandomAlphaNum(int n);
// A random pronounceable word: consonants at even places, vowels at odd ones, lower case,
// upper case or both mixed; empty when neither case is asked for.
QString RandomWord(int n, bool lowerCase, bool upperCase);
// The same kind of word derived from a text: equal texts give equal words.
QString RandomWordFromSeed(int n, const QString& text, bool lowerCase, bool upperCase);
// A short identifier of n characters derived from text: equal texts give equal ids.
QString ShortIdFromText(int n, const QString& text);

// value written with exactly width base-62 digits ("0"-"9", "a"-"z", "A"-"Z"); empty when
// negative or too large for the width. Width 0 writes the value 0 as "0".
QString IntToBase62(qint64 value, quint8 width);
// Likewise with the 52 letters "a"-"z", "A"-"Z".
QString IntToBase52(qint64 value, quint8 width);
