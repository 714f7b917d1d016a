// The catalogue search script ("zvsc.search2"): the searchable texts of the products, the
// catalogue list of its filter, and the search page's texts and switches. Written only when
// the site's search field searches the catalogue.
#pragma once

#include <QtCore/QString>

class TZvSite;

// The catalogue names of the search filter: empty unless the filter is on; else every
// catalogue topic that uses prices and is not left out of the site's search, its name in
// double quotes (double quotes removed), each followed by ",".
QString CatalogFilterList(TZvSite& site);

// Writes "zvsc.search2" of the language being generated with the search rows of the
// catalogue walk (UTF-8 with byte-order mark).
void SaveCatalogSearchScript(TZvSite& site, const QString& searchRows);
