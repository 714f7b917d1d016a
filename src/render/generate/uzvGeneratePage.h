// src/render/generate: the making of one page (item and index page of a call, ad slots, head
// extras, the body by topic kind), the printable copy of a PDF export, the preview guard script.
//
// The making of one page of a generation pass: a pseudo-page or a topic's page (for albums
// and catalogues one of their item or index pages) is given its body by topic kind, its
// file name and its head extras, then merged with the frame and written. During a PDF export
// of the preview pass the printable copy is kept up to date as well.
#pragma once

#include <QtCore/QString>

#include "uzvPageRefs.h"

class IZvFrameTheme;
class TZvPageContext;
class TZvPassCache;
class TZvSite;
class TZvTopic;

// Renders the page into the pass's output folder and returns the file written, or empty
// when nothing is written (also when the page file could not be written; the event log
// names it). theme: the site's theme unless given.
QString GeneratePage(TZvSite& site, const TZvTopicRef& topic, const TZvItemRef& item, IZvFrameTheme* theme = nullptr);

// Sets the context's item, item position and index page number from the item asked for:
// no item means the first enabled item, an index page counts for albums and catalogues (a
// page topic with several enabled items is one), anything else is taken as the item.
void NormalisePageItem(TZvPageContext& context, const TZvItemRef& item);

// Fills the ad slots of a topic's page: with an ad provider, when publishing or while
// adsHeld (the preview's Down arrow key) is set, the page's ad goes above the body for a
// title of odd length and below it otherwise; albums and catalogues also get the item ad.
void FillAdSlots(TZvPageContext& context, bool adsHeld);

// The head extras of the context's topic page: Open Graph tags, the organisation's
// structured data, the keywords and, with withAI, the AI meta tags.
QString BuildHeadExtras(TZvPageContext& context, bool withAI);

// The script that replaces a preview page by the message when the page is opened from
// anywhere but a local file (double quotes of the message become two backquotes).
QString GetPreviewScript(const QString& msg);

// The cache the generator gives every page of a pass (none: each page makes its own).
void SetPageGenPassCache(TZvPassCache* cache);

// Hands the page generator, the head extras and the merge with the frame to the hooks that
// ask for them. Start-up and tests call it once.
void RegisterPageGenerator();
