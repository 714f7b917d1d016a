// What the paragraph editor's design options put into the preview and the site without a
// widget: the scripts that move a paragraph's object for one of the six layouts, the width
// class of a regenerated paragraph, and the reading of a stored display mode.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The fourteen reveal effects of the display and background effect lists, in list order.
const QStringList& ParagraphRevealEffects();

// The script that moves the object block of "{PARA}" beside its text and sets its float and
// flex classes for layout 0 to 5. centerFormPage: the form options page shows, so layouts 0
// and 5 keep the text alignment the form has; otherwise they centre the object's text.
QString BrickLayoutMoveScript(int layout, bool formPageVisible);

// The script that puts the elements of the paragraph with that id in the layout's order: for
// layouts 1 and 3 its content goes into a "div.aside" and the paragraph takes "flexrow"
// (unless already wrapped), the others unwrap it; then the object goes after the title (0),
// to the end (1, 5), before the text (2, 4) or to the front (3). It does nothing when the
// paragraph has no object. The id enters as a string literal.
QString BrickLayoutOrderScript(int layout, const QString& uid);

// The HTML of a paragraph whose width is not 12: its first class attribute starts with
// "span<width> " unless it already holds "span<width>". Width 12, or HTML without a class
// attribute, comes back unchanged.
QString EnsureWidthClass(const QString& html, int width);
