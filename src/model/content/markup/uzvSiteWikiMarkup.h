// src/model/content/markup: the light markup and its symbols, JSON values.
//
// The site's light markup: plain text with a small wiki-like markup (payment descriptions,
// answers of the AI assistant, texts of older versions) turned into HTML, and the removal of
// page placeholders that older versions knew.
//
// The markup, on text with CR LF line breaks:
//   <nowiki>...</nowiki>, <html>...</html>, (((...)))   removed with their content
//   **bold** or *!bold!*, //italic//, --deleted--, __underlined__, ^^sup^^, _^sub^_
//   [[target]], [[target|label]], [[target|label|style]] links; \[[ is a literal "[["
//   ((c)) ((r)) ((tm)) << >>                             the matching entities
// and, with woParagraph, "-" and "#" list items, "+" ... "++++" headings, ::centred::
// blocks and paragraphs at empty lines; with woParseUri, bare web and e-mail addresses.
// Everything else is escaped: the markup never lets stored HTML through.
//
// A link target "./uid" or "../uid" names a topic by uid, any other target is first taken as
// a topic's name; topic links come out as "TOPIC_UID_" references that the page renderer
// resolves later. The scheme put before a bare host name and whether topics under
// construction count are those of the site's current generation pass (FGP_HTTP_S,
// FGP_Preview, set by TZvSite::SetMode; "http://" and not previewing until a pass is set).
#pragma once

#include <QtCore/QString>

class TZvSite;

// Options of the light-markup conversion (bit flags).
enum TWikiOption : int {
  woParagraph = 1,   // paragraphs, lists, headings and centred blocks
  woParseUri = 2,    // bare web and e-mail addresses become links
  woParseFields = 4, // no effect
};
using TWikiOptions = int;

// The text without the placeholders of older versions ("%ZV-DATE%", "%ZV-SEARCH%", ...);
// the text itself when it holds no "%ZV-".
QString RemoveObsoletePagePlaceholders(const QString& text);

class TZvSiteWikiMarkup {
public:
  // The HTML of a text written in light markup.
  QString Wiki2Html(const QString& text, TWikiOptions options = 0) const;

private:
  const TZvSite& Site() const;
};
