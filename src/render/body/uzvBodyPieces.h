// The pieces that the bodies of group, calendar, booking, album and catalogue pages share:
// the opening of the top-content element, the page notices with the top navigation bar, the
// title, the author and date banner, the topic's description block and the bottom bar.
#pragma once

#include <QtCore/QString>

class TZvPageContext;
class TZvTopic;

// "<div id="top-content" class="<classes>"" + the background override + ">". The override
// (" style="background:initial"") applies when the site keeps its content background for the
// home page only; with exceptHome, not on the home page itself.
QString TopContentOpening(TZvPageContext& context, const QString& classes, bool exceptHome);

// The page notices followed by the top navigation bar, asked for with PDFFilename.
QString NoticesAndTopBar(TZvPageContext& context, const QString& PDFFilename);

// The page title, unless the topic shows neither frame nor navigation or the theme places
// titles across the full page width.
QString TopicTitle(TZvPageContext& context);

enum class TZvDescriptionKind { AlbumIndex, CatalogueIndex, CalendarOrBooking, Group };
// The topic's description block in the form of the page kind; empty when the description is
// empty (an editable design page shows an empty one as an editable placeholder). Sets
// context.CurrentTag to the topic's general element and, on editable design pages,
// context.EditableId.
QString DescriptionBlock(TZvPageContext& context, TZvDescriptionKind kind);

// The bottom navigation bar (asked for with the pass's printable copy name).
QString BottomBar(TZvPageContext& context);

// A script string body: the text with its characters escaped and line breaks as "<br>".
QString ScriptText(const QString& text);
