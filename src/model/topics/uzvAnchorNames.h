// Anchor names of paragraphs as users type them.
#pragma once

#include <QtCore/QString>

// An anchor name made storable: trimmed, double quotes and backslashes removed.
QString CleanAnchorName(const QString& typed);
