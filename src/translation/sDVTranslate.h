// The machine translation clients: one text, translated line by line with one GET per line
// (empty lines too) to the service's address (sDVTranslator.h).
//
// Shared steps: every "http://" keeps its double slash through StripWikiMarkup ("https://"
// loses it); the entries of protectedTexts are sent as "[0]", "[1]", ... when the text holds
// "{" (and the list's first entry is not empty) or "%ZV-", and come back in the list's
// spelling; the pieces are joined with CR LF; the escapes that the services leave in their
// answers ("\u003c", "\u0026amp;", ...) are turned back and curly double quotes made plain.
//
// No client raises. A failure shows in the result: the Google and MyMemory clients give the
// line untranslated when a request fails, and exactly "²^²GG²^²" or "²^²MM²^²" when the
// service answers with status 403; the Microsoft client gives "²^²BING²^²" followed by the
// failure's message when a request fails. Every request gives up after 30 s without answer.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

extern const QString kGoogleFailureMarker;   // "²^²GG²^²"
extern const QString kBingFailureMarker;     // "²^²BING²^²"
extern const QString kMyMemoryFailureMarker; // "²^²MM²^²"

// The time-out of one request.
constexpr int kTranslateRequestTimeoutMs = 30000;

// The entries of protectedTexts in text replaced by "[0]", "[1]", ... (letter case ignored),
// and back to the list's spelling: what the clients do around their requests, for callers
// that hand texts to any translator.
QString ShieldProtectedTexts(const QString& text, const QStringList& protectedTexts);
QString RestoreProtectedTexts(const QString& text, const QStringList& protectedTexts);

// Google: "q" and "langpair" as given; referer as the Referer header and userIP as "userip"
// when not empty.
QString TranslateWithGoogle(const QString& text, const QString& sourceLang, const QString& targetLang,
                            const QStringList& protectedTexts, const QString& referer, const QString& userIP);
// Microsoft: "zh" is sent as "zh-CHS"; no appId when appID is empty; the first "®" of a line
// is dropped.
QString TranslateWithBing(const QString& text, const QString& sourceLang, const QString& targetLang,
                          const QStringList& protectedTexts, const QString& appID, bool html);
// MyMemory: as Microsoft, with the contact address as "de" when not empty.
QString TranslateWithMyMemory(const QString& text, const QString& sourceLang, const QString& targetLang,
                              const QStringList& protectedTexts, const QString& contactEmail, bool html);
