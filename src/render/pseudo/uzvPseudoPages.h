// src/render/pseudo: the bodies and titles of the checkout, search, catalogue search, message,
// terms and accounts pages.
//
// The bodies of the pages that are not topics: checkout (code 1), search (2), catalogue search
// (3), message (4), terms of service (5) and customer accounts (6). They hold the containers,
// the titles and the start-up calls; the shop, search and message scripts fill them in the
// visitor's browser. Each body opens with the content element "top-content" and may add to the
// site's collected page scripts (FGP_DocCodeJs(), FGP_DocReadyJs()).
#pragma once

#include <QtCore/QString>

class TZvPageContext;
class TZvSite;

// The body of the pseudo-page whose code context.Topic holds; empty for none.
QString PseudoPageBody(TZvPageContext& context);

QString GenerateCheckoutBody(TZvPageContext& context);
// In the preview and publish modes writes the pass language's search index too.
QString GenerateSearchSite(TZvPageContext& context);
QString GenerateSearchSC2(TZvPageContext& context);
QString GenerateMessagePage(TZvPageContext& context);
// Empty outside design mode when the site's terms of sale come from the legal-documents
// service (no terms page is made then).
QString GenerateTosPageContent(TZvPageContext& context);

// The text of the terms page in the pass language: the stored one, by default the shop's
// "salesterms.txt".
QString StoredTermsText(TZvSite& site);
// The terms page shows some text (markup alone does not count).
bool TermsPageHasText(TZvSite& site);

// The titles of the checkout, search and terms pages (empty when their text is empty).
QString GetOrderTitleHtml(TZvSite& site);
QString GetSearchTitleHtml(TZvSite& site);
QString GetTosTitleHtml(TZvSite& site);

// Registers the bodies with the page generator's hooks.
void RegisterPseudoPages();
