// The program's icons as inline SVG source, read from the icon collection of the program's
// data folder ("icons/mdi/<name>.svg"), each file once per run.
#pragma once

#include <QtCore/QString>

// The SVG source of a named icon, double quotes turned into single quotes when asked (so the
// icon can sit inside a double-quoted attribute or script string); empty for an unknown name.
QString GetSVGIconAsText(const QString& name, bool singleQuotes);

// Forgets the icons read so far (tests that change the data folder).
void ClearSVGIconCache();
