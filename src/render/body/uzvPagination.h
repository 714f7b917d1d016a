// The navigation between the pages of albums and catalogues: the pagination bar below index
// pages and catalogue item pages, and the button row above the picture of an album item page.
#pragma once

#include <QtCore/QString>

class TZvPageContext;

// The pagination bar at position p: index pages (indexMode: positions 0 .. index-page count
// - 1) or the enabled items. Empty when there is only one position.
QString BuildPagination(TZvPageContext& context, int p, bool indexMode);
// One numbered entry k of that bar for the current position p.
QString BuildPageLink(TZvPageContext& context, int k, int p, bool indexMode);
// The button row of the album picture at item position i (download, back to the index, full
// screen) with the addresses of the previous and next pictures, wrapping around. Empty, with
// empty addresses, for fewer than two items. On publish passes it adds the swipe scripts.
QString BuildAlbumNavigation(TZvPageContext& context, int i, const QString& mediaUID, QString& previous,
                             QString& next);
