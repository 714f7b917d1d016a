// src/render/body: this page body (paragraphs on the grid, tabs, table of contents, side panel,
// related products, the design footer toolbar), the pagination bar and album picture navigation,
// the list of pages a topic asks the page generator for during a build, the seams where the bodies
// of the topic kinds and pseudo-pages meet the generator, the navigation bar of multi-page articles
// and the pieces topic bodies share; topics/ the bodies of album and catalogue index and item pages
// with the album viewer, of group, calendar and booking pages, with their registration.
//
// The body of a page topic and of a catalogue item page: the main content area with the
// notices, the title and the table of contents, the paragraphs on the 12-column grid, groups
// of paragraphs shown as tabs, the side panel, the item's blog bar and share box, related
// products, the design footer toolbar and the item pagination.
#pragma once

#include <QtCore/QString>

class TXMLTag;
class TZvPageContext;

// The body of the context's page for its current item; fills the context's body state
// (topic type, table of contents, brick values and their HTML, body and side-panel texts,
// tab state).
QString BuildPageBody(TZvPageContext& context, TXMLTag* item);
// The markup that places one body paragraph on the grid or in a tab, updating the context's
// tab state, body text (the navigation of a tab group it closes) and table of contents.
QString WrapBrick(TZvPageContext& context, TXMLTag* brickVal, const QString& html);
