// The article cards of a portal group: one member topic shown by its picture, title, meta
// line (date, author, reading time, keywords), summary and continuation link.
#pragma once

#include <QtCore/QString>

class TZvTopic;

// The card of member for the group topicGroup, in card layout compactLayout for a list of
// nCols columns; empty for a page-like member without enabled item or paragraph.
QString GeneratePortalBrick(TZvTopic& member, int compactLayout, int nCols, TZvTopic& topicGroup);
