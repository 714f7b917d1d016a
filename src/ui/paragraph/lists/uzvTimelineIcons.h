// The icons of a timeline event: the icon before its date (a fixed choice of 15) and the icon
// of its bubble on the line (every name of the icon font, from "fa-bubble-icons.txt" of the
// interface folder, written by the build from the font's sources), with their name lookups,
// the icon font the lists draw with, and the event link as the link editor reads it.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include "uzvIconMarkers.h"

// The 15 date icons, in list order.
const QList<TIcon>& DateIconTable();
// The bubble icons, sorted by name (the font's second names end with " (alias)"); read once
// per interface folder, empty when the file is missing.
const QList<TIcon>& BubbleIconTable();
// The position of the first entry whose name is exactly name; 0 when there is none.
int GetDateIconIndexFromName(const QString& name);
int GetBubbleIconIndexFromName(const QString& name);

// The icon font file of the program's scripts folder and its family, registered with the
// program on first use (and kept); the family is empty when the file cannot be loaded.
QString TimelineIconFontFile();
QString TimelineIconFontFamily();

// The link description the link editor opens with for the event's anchor markup (each part
// from its first occurrence; markers text, address, button classes, title, rel, icon spacing,
// icon classes, target); for no link a new button reading "More...".
QString TimelineLinkSpec(const QString& anchor);
// The anchor markup of the link editor's result: href and class always, then title, rel and
// target when not empty; the class is the class text followed by " ta-center" (alone when
// empty); a disabled button goes nowhere ("javascript:;"). Also made for an empty content.
QString TimelineLinkAnchor(QString href, const QString& classText, const QString& rel, const QString& title,
                           const QString& target, const QString& content);
