// The editing vocabulary of design pages: the numbers that name stored elements, the
// toolbars shown over editable elements, and the in-place editing attributes.
#pragma once

#include <QtCore/QString>

class TZvSite;
class TXMLTag;

// The number by which design pages name a stored element (the brick reference).
QString BrickRef(TZvSite& site, const TXMLTag* tag);
// The element a design page names; none for a number not handed out for the site's
// document or an element removed since.
TXMLTag* ResolveBrickRef(const TZvSite& site, const QString& ref);

// The pencil button over one entry of an object on design pages: an anchor of the toolbar
// classes with the inline style and title given, whose click sends
// "<command>:<brick reference of brickVal>,<index>" to the program. Its content is the
// "pencil-outline" SVG icon, or the Font Awesome pencil with fontIcon.
QString ObjectEditButton(TZvSite& site, const TXMLTag* brickVal, int index, const QString& command,
                         const QString& style, const QString& title, bool fontIcon = false);

// Whether the pass writes editing markup: design mode while the content page is active.
bool IsEditingDesignPass(const TZvSite& site);

// The toolbar of a kind ("para", "para-album-pic", "para-item-1st", "menu", "shopcart...",
// "totopbtn...", "tobotbtn...", "localmenu...", "multipagenavbar...", "general", "lefttitle",
// "topic-idx") for the element of tagId; brickVal is the paragraph or none.
QString GetDesignToolbar(TZvSite& site, const QString& kind, const QString& tagId, TXMLTag* brickVal);

// The editing attributes of a text stored under key of an element; empty outside an
// editing design pass.
QString MakeCEAttr(TZvSite& site, const TXMLTag* xmlTagRef, const QString& xmlTagName);
// In an editing design pass oTag + the attributes + ">" + content + cTag; else content.
QString MakeCEAttr(TZvSite& site, const TXMLTag* xmlTagRef, const QString& xmlTagName, const QString& content,
                   const QString& oTag, const QString& cTag);

// Hands the toolbar to the site model (its scroll-down button asks for one). Start-up and
// tests call it once.
void RegisterDesignToolbar();
