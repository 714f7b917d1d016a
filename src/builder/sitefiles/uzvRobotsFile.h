// The robots file "robots.txt" of a published site: the user's own text (from the site's
// data folder) copied as it is, or placed above the generated rules: the pages no crawler
// should read (e-mail protection, the error-page script, the search, checkout and message
// pages of every language, the topics with robots disabled), the sitemap's address and the
// rule for the AI crawlers.
#pragma once

#include <QtCore/QString>

class TZvSite;

// Writes, copies or removes the output folder's "robots.txt"; true when the output now has
// one. Raises EDVFileError when the file cannot be written, copied or removed; the site's
// language suffix is put back first.
bool CopyWebsiteRobotsFilename(TZvSite& site);

// The generated text (every line ended by CR LF).
QString BuildRobotsText(TZvSite& site);
