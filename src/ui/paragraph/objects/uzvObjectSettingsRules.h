// The rules of the paragraph editor's object settings that need no widget: which HTML5 video
// source a text is, the stored forms of a countdown's sizes and redirect address, what a
// countdown shows for its date, end mode and colours, and the key-figure designs.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>

class TXMLTag;

// ---- HTML5 video sources ----

enum class TZvVideoSource {
  Refused, // the edit turns red and nothing but the edited mark is stored
  Empty,   // an empty source for that format
  File,    // an existing file, to add to the media library
  Address, // a web address
};
// What a typed source is for the edit of extension ext (".mp4"): an address must start with
// "http://" or "https://", and both an address and a file must end with ext (any case).
TZvVideoSource VideoSourceKind(const QString& text, const QString& ext, bool isExistingFile);
// The key suffix of an extension: ".mp4" gives "_mp4".
QString VideoSourceSuffix(const QString& ext);

// ---- countdown ----

// A typed width or height as stored: the text without its first "px" (letter case kept:
// "780px" gives "780", "50%" stays, "10pxpx" gives "10px").
QString CountdownSizeValue(const QString& typed);
// A stored size as the list shows it: a number gets "px", other texts stay as they are.
QString CountdownSizeShown(const QString& stored);
// The redirect address as stored, empty when none was typed: trimmed; "./" and "../" paths
// stay relative; "http://" becomes "https://" and a bare host gets "https://".
QString CountdownRedirectValue(const QString& typed);

enum class TZvCountdownEnd { Redirect, CountPastZero, HideAtZero };
// The end mode a countdown loads with: its redirect address first, then the elapsed count.
TZvCountdownEnd CountdownEndMode(const QString& redirect, bool countPastZero);

// Whether a countdown has a date of its own (none stored, the store's null date, or the old
// "no date" mark of 28 February 1971, has none).
bool CountdownHasDate(const QDateTime& stored);
// What a countdown without a date shows: today, two hours from now.
QDateTime CountdownDefaultDate(const QDateTime& now);

// The countdown controls that depend on the style, the unit check boxes and the end mode.
struct TZvCountdownEnablers {
  std::array<bool, 4> UnitColorsEnabled{}; // days, hours, minutes, seconds
  bool BackgroundShown = false;
  bool RedirectShown = false; // the address edit instead of the end label
};
TZvCountdownEnablers CountdownEnablers(bool circle, const std::array<bool, 4>& unitsShown, bool redirect);

// ---- key figures ----

// Entry 1 ("Icon") is "icon"; every other entry "horseshoe".
QString KeyFigureDesignValue(int entry);
int KeyFigureDesignEntry(const QString& stored);
