// The author and date banner of a page: the author's name with a small picture, and the page's
// date in the page's language. On editing design pages both carry a button that opens the
// page's metadata dialog.
#pragma once

#include <QtCore/QString>

class TZvTopic;

// The banner, or an empty text when the page shows neither author nor date. bInitialAlign
// adds ";text-align:initial" to the banner that holds both.
QString GenerateAuthorDateBanner(TZvTopic& topic, bool bInitialAlign);
