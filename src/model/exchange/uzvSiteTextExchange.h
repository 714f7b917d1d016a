// A site's texts handed to translators and taken back: a two-column HTML table, and a PO
// catalogue that is written with one entry per distinct text and read back to replace every
// text it translates. Both walk the localisable-text list and work on the main texts.
#pragma once

#include <QtCore/QString>

#include <functional>

class TZvSite;
class TZvTopic;
class TXMLTag;

class TZvSiteTextExchange {
public:
  // The HTML table of the exported texts of the localisable-text list built with this flag:
  // one row per text, the text in the first column and a placeholder for its translation
  // in the second.
  QString EnumLocStringsAsHTML(bool bDovranMode);
  // With bWrite false: writes the site's texts into the PO file POFilename (the page
  // addresses of each text as comments). With bWrite true: reads POFilename and replaces
  // every text it translates, in the site and in the media library's picture texts.
  // Throws EDVFileError when the file cannot be written or read. Leaves the site in the
  // design mode.
  void RW2POFile(const QString& POFilename, bool bWrite);

private:
  TZvSite& Site();
};

// The output file name of the page that shows a topic (and, with an item element, that
// item's page) in the current generation mode; the page renderer registers the real one.
// Without it, the topic's own page file name is used.
using TZvPageFileNameFunc = std::function<QString(TZvSite& site, TZvTopic* topic, TXMLTag* item)>;
void SetSitePageFileNameFunc(TZvPageFileNameFunc func);
bool HasSitePageFileNameFunc();
// The registered page file name, else the topic's own page file name.
QString SitePageFileName(TZvSite& site, TZvTopic* topic, TXMLTag* item);

// Whether a text is offered to translators: not blank, not a placeholder such as
// "%ZV-DATE%" (also inside markup), not one of the product's names.
bool IsExportedLocText(const QString& value);
