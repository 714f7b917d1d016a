// The site's light markup: plain text with a small wiki-like markup (payment descriptions,
// answers of the AI assistant, texts of older versions) turned into HTML, and the removal of
// page placeholders that older versions knew.
#pragma once

#include <QtCore/QString>

#include <functional>

class TZvSite;

// Options of the light-markup conversion (bit flags).
enum TWikiOption : int {
  woParagraph = 1,   // paragraphs, lists, headings and centred blocks
  woParseUri = 2,    // bare web and e-mail addresses become links
  woParseFields = 4, // no effect
};
using TWikiOptions = int;

// The text without the placeholders of older versions ("%ZV-DATE%", "%ZV-SEARCH%", ...).
QString RemoveObsoletePagePlaceholders(const QString& text);

class TZvSiteWikiMarkup {
public:
  // The HTML of a text written in light markup.
  QString Wiki2Html(const QString& text, TWikiOptions options = 0) const;

private:
  const TZvSite& Site() const;
};
