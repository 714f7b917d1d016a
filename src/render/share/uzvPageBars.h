// Small parts of a page that the page body and the album and catalogue pages place: the blog
// bar under an item with the call that loads its comments, the item's share box, the notices
// of design and preview pages, the profile address of a share-box account, and the stripping
// of one enclosing character.
#pragma once

#include <QtCore/QString>

class TXMLTag;
class TZvPageContext;
class TZvSite;

// The bar where the blog comments of an item are loaded, wrapped in its paragraph row; empty
// unless the item shows blog comments. Appends the getCommentLink call to FGP_DocReadyJs().
QString BuildBlogBar(TZvPageContext& context, TXMLTag* item);
// The share buttons under an item; empty unless the item shows share buttons.
QString BuildItemShareBox(TZvPageContext& context, TXMLTag* item);
// The notices of a protected topic (preview and design pages) and of a topic under
// construction (design pages), in the program's interface language.
QString BuildPageAlerts(TZvPageContext& context);
// The profile address of the share box's account of a network ("facebook", "twitter"): the
// stored account when it is an address already, else "https://www." + key + ".com/" + account.
QString GetShareAccountURL(const TZvSite& site, const QString& networkKey);
// The text without c at its start and then without c at its end; texts of 0 or 1 characters
// come back unchanged.
QString StripEnclosingChar(const QString& text, QChar c);
