// The names of generated pages: the file name of a page in the preview and publish modes,
// its design address in the design mode, and the link address of an external-link topic.
// One name per page and pass: the site's page-name cache gives every caller the same text,
// and its set of names keeps the names of one pass unique.
#pragma once

#include <QtCore/QString>

#include "uzvPageRefs.h"

class TZvSite;
class TZvTopic;

// The name of a page for the site's current mode and language.
QString GetPageFN(TZvSite& site, const TZvTopicRef& topic, const TZvItemRef& item);
// The same for an explicit mode ("design", "preview" or "publish") and language.
QString GetPageFN(TZvSite& site, const QString& mode, const QString& lang, const TZvTopicRef& topic,
                  const TZvItemRef& item);

// "index" with the topic's page extension.
QString GetIndexFilename(const TZvSite& site, const TZvTopic* topic);

// Empties the page-name cache, its set of names and the duplicate report (start of a build).
void ClearPageNames(TZvSite& site);

// Hands the real page names to the site model's hooks (text exchange, topic removal, the
// footers' terms link). Start-up and tests call it once.
void RegisterPageNameHooks();
