// WebP twins of stored pictures and the marker file of a pending whole-library conversion.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtGui/QImage>

// Encodes a picture held in memory as the WebP twin (quality 80) of the file path: the same
// name with the extension ".webp", written atomically. Returns the twin's path; throws
// EZvPictureError when the encoder or the write fails.
QString SaveWebPTwin(const QImage& bitmap, const QString& fileName);

// The marker "webp-in-process.txt": three CR LF ended lines, "StartTime=" (ISO 8601),
// "Duration=" (estimated minutes) and "Files=" (the total). False when it cannot be written.
bool WriteWebPMarker(const QString& fileName, const QDateTime& start, int files);
// Minutes left of a pending conversion according to the marker at now; -1 without marker or
// with an empty value. Reads the ISO 8601 start time and the older local date-time form.
int WebPMarkerMinutesLeft(const QString& fileName, const QDateTime& now);
// Reads a start time in ISO 8601 or in the older local short-date and long-time form;
// invalid when neither matches.
QDateTime ParseWebPMarkerTime(const QString& text);
