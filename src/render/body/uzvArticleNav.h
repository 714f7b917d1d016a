// The navigation bar between the pages of a multi-page article (the pages of a group that is
// not a portal): a drop-down list, a table of contents or previous and next buttons, above or
// below the page's content as the group chooses.
#pragma once

#include <QtCore/QString>

class TZvTopic;

// The bar of the page's topic above (bTop) or below its content; empty when the page is not
// part of an article or the group shows no bar there. PDFFilename does not change the bar.
QString BuildTopicMultipageNavigationBar(TZvTopic& topic, bool bTop, const QString& PDFFilename);
