// The pages of album and catalogue topics: the index pages that list the enabled items (an
// album as a list or a portfolio grid with the PhotoSwipe viewer, a catalogue as rows of
// cards with pagination) and one page per item.
#pragma once

#include <QtCore/QString>

class TZvPageContext;
class TXMLTag;

// Builds the index page (context.IndexPageNo from 1, or no item) or the item page
// (context.ItemTag) of the context's album or catalogue, sets context.PageFileName, the
// body and head extras, and merges it with the frame. False when no page is written (a
// catalogue item page while catalogues show thumbnails only).
bool BuildAlbumCataloguePage(TZvPageContext& context);

// The catalogue text of an item page's description: the item's summary, or its paragraph text
// when the summary is empty or one of the sample sentences; as visible text.
QString CatalogueItemText(TZvPageContext& context, TXMLTag* item, TXMLTag* brickVal);

// The resolution script of the album viewer "t": picks the picture folder that fits the
// viewport for every picture.
QString PhotoSwipeResolutionScript(bool webP);
