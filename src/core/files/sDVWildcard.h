// Windows file-name wildcards: the one matcher every folder listing, deletion, copy and
// archive mask of the program goes through.
//
// Rules, as the Windows shell applies them to file names:
//  - "*" matches any run of characters (also none), "?" exactly one character;
//  - letter case is ignored;
//  - a mask ending in ".*" also matches names without any dot, so "*.*" matches every name
//    and "readme.*" matches "readme";
//  - a mask ending in a single "." matches only names without a dot ("*." = no extension).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// True when name (a bare file name, no folder) matches the wildcard mask. An empty mask
// matches nothing.
bool MatchesMask(const QString& name, const QString& mask);

// True when name matches at least one mask of a ";"-separated list ("*.jpg;*.png");
// blanks around each mask are ignored, empty entries are skipped.
bool MatchesMaskList(const QString& name, const QString& maskList);

// The masks of a ";"-separated list, trimmed, without empty entries.
QStringList SplitMaskList(const QString& maskList);

// True when the text holds "*" or "?".
bool HasWildcards(const QString& text);
