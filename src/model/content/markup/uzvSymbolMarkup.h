// The symbols of the site's light markup, also used on stored HTML (the footers' texts).
#pragma once

#include <QtCore/QString>

// The symbols in an HTML text, changed in place: "((c))", "((r))", "((tm))" become their
// entities, and the escaped "<<" and ">>" the angle quotes.
void ReplaceSymbolMarkup(QString& html);
