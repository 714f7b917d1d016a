// Design addresses read back: the preview asks for a design page by its address, which names
// the language, the page and the item; the page is then rendered into the design folder.
#pragma once

#include <QtCore/QString>

#include <functional>

#include "uzvPageRefs.h"

class TZvSite;

struct TZvDesignURLParts {
  QString lang;
  TZvTopicRef topic;
  TZvItemRef item;
};

// Splits a design address (anything up to and including its last "_design=" is skipped;
// "%3D" counts as "="). Missing fields, unknown topics and items are logged, never raised.
TZvDesignURLParts ExplodeDesignUrl(const TZvSite& site, const QString& url);

// The page generator: renders one page of the current mode and language and returns the
// full path of the file written. Registered by the page generator.
using TZvPageGenerator = std::function<QString(TZvSite& site, const TZvTopicRef& topic, const TZvItemRef& item)>;
void SetPageGenerator(TZvPageGenerator generator);
bool HasPageGenerator();

// The preview entry: switches the site's generation language to the page's and renders the
// page the design address names; empty while no page generator is registered.
QString GeneratePageFromDesignUrl(TZvSite& site, const QString& url);
