// src/render/search: the site search's index script with its word normalisation; the engine itself
// is the template templates/scripts/search/search.js.
//
// The site search that runs in the visitor's browser, without a server: per language one
// script "_scripts/search/search<suffix>.js" in the output folder, made of a header (the
// search settings, the interface texts and four parallel arrays with one entry per topic and
// per paragraph) followed by the search engine (the template "search.js" of SearchDir(),
// which defines jseSearch()).
//
// The text steps the index uses are here too: site-field placeholders removed, texts folded
// into searchable words, and the two small steps that keep entries short and well quoted.
// Every entry and interface text is written as an escaped script string, so no site text can
// end a string or the script early.
#pragma once

#include <QtCore/QString>

#include <utility>
#include <vector>

class TZvSite;

// Removes every "%name%" of the site's fields from s.
void RemoveScriptFields(const TZvSite& site, QString& s);

// The accent folding of searched words, in the order it is applied: each letter of the first
// text becomes the second text. The search engine folds the visitor's words with the same
// table.
const std::vector<std::pair<QString, QString>>& SearchAccentFolds();

// The searchable words of a text: placeholders between "%" removed, punctuation turned into
// spaces, A to Z lower-cased, accented small letters folded, then FilterSearchWords; the
// result starts and ends with a space (empty for an empty text).
QString NormalizeSearchWord(const TZvSite& site, const QString& text);
// The words of t (which starts and ends with a space) longer than the site's minimum word
// length, each once in the order it first appears, between single spaces with a leading and
// a trailing space; on a French generation pass the common short French words go first.
QString FilterSearchWords(const TZvSite& site, const QString& t);

// Double quotes escaped with a backslash; a text longer than n is cut to n characters and
// gets "...".
QString ClipSearchText(const QString& text, int n);
// The text without the backslashes at its end.
QString TrimTrailingBackslashes(const QString& text);

// The header of the current generation language's index script (settings, interface texts,
// entry arrays), every line ending with CR LF.
QString BuildSearchIndexHeader(TZvSite& site, bool bLocalURL);

// Writes the index script of the current generation language into the output folder (header
// and search engine). Nothing is written when the engine template is missing or empty; gives
// false then or when the file could not be written.
bool GenerateSearchEngineFiles(TZvSite& site, bool bLocalURL);
