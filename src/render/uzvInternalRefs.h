// Stored HTML made ready for a page of the preview or publish pass: links to topics and
// media resolved into the pass's page names and media paths, placeholders of dynamic values
// replaced, editor markers turned into their classes and editor leftovers removed.
#pragma once

#include <QtCore/QString>

class TZvSite;

// Resolves the text in place for the site's current pass; design pages keep it unchanged.
void Html2PPHtml(TZvSite& site, QString& text);

// "<a href='address' target='_blank' rel='nofollow'>text</a>", apostrophes of the address as
// "%27", double quotes of the text as entities.
QString MakeExternalLink(const QString& address, const QString& text);

// The organisation placeholders ("%ZV-ORG-NAME%" ...) replaced by the organisation's details.
QString ReplaceOrganizationTokens(const TZvSite& site, const QString& text);
