// The two footers of a page: the fat footer, a grid of sections of chosen widths, and the
// small footer, one row of equal sections. Both follow the mode and language of the current
// pass; when the site's shop offers the withdrawal service, one of them carries the
// withdrawal-link placeholder.
#pragma once

#include <QtCore/QString>

class TZvSite;

// The fat footer as "row-fluid" rows.
QString GetFatFooterHtml(TZvSite& site);
// The small footer's sections; empty when it has none.
QString GetSmallFooterHtml(TZvSite& site);

// Hands both footers to the page frame.
void RegisterFooters();
