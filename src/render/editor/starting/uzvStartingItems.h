// Starting content of new albums and catalogues: the settings before the pictures are added
// as items (by the topics frame, with its progress window), and the texts of a catalogue's
// items made from pictures afterwards.
#pragma once

#include <QtCore/QString>

class TZvTopic;

// An album: its mode and no item, ready for one item per picture.
void PrepareAlbum(TZvTopic& topic, bool openFullSize);

// A catalogue: prices and cart for the products to sell (sell), none for a collection, and
// the grid of the template name (columns, layout, cells per page).
void SetCatalogueLayout(TZvTopic& topic, bool sell, const QString& templateName);

// Removes every item of the topic (before pictures are added as items).
void DeleteAllItems(TZvTopic& topic);

// The summaries, titles, picture settings and texts of the items made from pictures.
void SetCatalogueItemTexts(TZvTopic& topic, bool sell, const QString& templateName, bool noText);

// The catalogue's placeholder text of an item (459 characters, no tags).
QString CatalogueItemText();
