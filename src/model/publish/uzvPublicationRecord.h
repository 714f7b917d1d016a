// The publication record: what a publication run leaves in the site (whether the last run
// succeeded, whether changes alone may be sent, the date of the last success, whether the
// server-side services were in use then, the real-time stock state published), kept in a
// small file of its own beside the site file, "Data/publication.xml", between a run and the
// next save of the site.
//
// A run does not write the whole site file again for these few values: the site was saved
// before the run (or had nothing to save), and the record is written in one step (a new file
// renamed over the old one) at the start of the transfer and after it. The record names the
// site file it completes (its size and its last modification date as stored in it): opening
// the site reads the record's values over the site file's only when that file is still the
// one; every save of the site writes the values into the site file and removes the record.
// A record of another version of the site file (left by a save stopped between the two steps)
// is ignored.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

class TZvSite;

// The record's file name in the site's data folder.
inline const QString ZvPublicationRecordName = QStringLiteral("publication.xml");

// Writes the run's values as the site holds them now, for the site file as it stands on
// disk. False with a plain-words *error when the record could not be written (the former
// record then stays).
bool WritePublicationRecord(const TZvSite& site, QString* error = nullptr);

// At opening, after the site file was read: the record's values replace the site file's when
// the record belongs to that file. Nothing is marked modified.
void ApplyPublicationRecord(TZvSite& site);

// After the site file was written with every value: the record goes.
void DiscardPublicationRecord(const TZvSite& site);

// For the lists of sites, which read the site file's text only: the last publication date of
// the record beside siteFile when it belongs to that file (whose last modification date, as
// stored, is given), else an invalid date-time. found tells whether such a record holds the
// date's own state (a record without the date means the site was never published).
QDateTime PublicationRecordDate(const QString& siteFile, const QDateTime& siteModified, bool* found);
