// The portable folder: the program, its data and chosen sites copied to a removable drive,
// and sites brought back from it. Both directions copy only what is missing or newer.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// The name every portable folder ends with.
inline constexpr const char* cPortableFolderName = "PortableZarvo14";

// The chosen folder as a portable folder: "PortableZarvo14/" appended unless the folder is
// one already (letter case ignored); always ending with "/".
QString PortableFolderOf(const QString& chosen);
// True when both paths (or, for a path not there yet, its nearest existing parent) lie on
// the same device.
bool SameDevice(const QString& a, const QString& b);
// Copies source over dest when dest is missing or older by more than two seconds (file
// systems of removable drives keep times to two seconds). Keeps the modification time. An
// error text when the copy failed; copied tells whether a copy was made.
QString CopyIfNewerTolerant(const QString& source, const QString& dest, bool* copied = nullptr);

// Where a file goes in the portable folder U when sent: the program folder and the data
// folder go to U + "App/Zarvo14/", the sites folder and the folder holding the current site
// to U + "Data/" (the first root the file lies under decides). Empty when it lies under none.
QString PortableSendTarget(const QString& file, const QString& appDir, const QString& dataDir,
                           const QString& sitesDir, const QString& currentSiteHolder,
                           const QString& portableFolder);
// True for program files that are never sent (a "Portable" folder's files, uninstaller).
bool PortableSkipsProgramFile(const QString& file);

// Replaces the local site folder by the portable one: the portable site is copied next to
// it first and swapped in by renames; the former local folder is deleted only once the copy
// is complete and comes back on failure or when progress answers false (cancel). An error
// text, empty on success; "cancelled" set when progress stopped it.
QString ReplaceSiteFromPortable(const QString& portableSite, const QString& localSite,
                                const std::function<bool(const QString& file)>& progress,
                                bool* cancelled = nullptr);

// Writes the marker that makes the copied program run portable, and empties the recent
// sites of the copied settings file. False when the marker cannot be written.
bool FinishPortableProgram(const QString& programFolder);
