// Inline style and script blocks of pages: comment lines removed, style blocks gathered.
// (The gathering and the preload links are methods of TZvPageContext.)
#pragma once

#include <QtCore/QString>

// The text with every line that begins with "//" removed from its inline blocks "<style>",
// "<script>" and "<script type="text/javascript">"; the rest of the text is unchanged. An
// empty block ends the handling of its kind: later blocks of that kind stay as they are.
QString CompactStyleAndScript(const QString& html);
