// The drop-down of a mega-menu topic in the main menu of every page.
#pragma once

#include <QtCore/QString>

class TZvSite;
class TZvTopic;

// The topic's link list (megamenu.links in the language being generated, the default list when
// none is stored) as columns "<div class="dc-column">...</div>": each category after the first
// opens a new column under its title, each link line gives its link with the label, and
// internal references become the pass's page names. Without a site the default list is shown
// as stored.
QString GenerateMegaMenuLinks(TZvSite* site, const TZvTopic& topic);
