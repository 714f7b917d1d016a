// The check for a newer version at start-up: the maker's server names its latest version in
// a text file; a newer one is announced by a dialog at most once per three days of "Remind me
// later".
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>

class TZvDialogUpdateZarvo;

// The address of the version text: [Updates] VersionURL of the settings file, by default
// the maker's home page + "download/zv14-version.txt".
QString UpdateVersionUrl();

// The version a reply names: its first line trimmed, when it is a dotted version of digits
// ("14.1.10.1"); empty otherwise.
QString VersionFromReply(const QString& reply);

// True when the server's version is newer than the running one, comparing part by part as
// numbers (14.1.10.1 is newer than 14.1.2.114).
bool IsNewerVersion(const QString& running, const QString& server);

// True when more than 3.0 days passed since the last "Remind me later" (none: always).
bool UpdateDialogDue(const QDateTime& lastRemind, const QDateTime& now);

// The version found by the last check when it differs from the running one; empty otherwise.
QString NewVersion();

// What the check ended with.
enum class TZvUpdateOutcome {
  NoDialog,       // nothing newer, no Internet, or reminded less than three days ago
  RemindLater,    // the dialog was shown and closed without download
  DownloadChosen, // the user chose to download: the program ends
};

// Runs the check: the Internet probe (3 s), the version text (10 s time-out) and, when due,
// the dialog, shown through show (by default modally) and answered with its modal result.
// DownloadChosen opens the download page (link 8) first.
TZvUpdateOutcome CheckForNewVersion(const QString& running, const QDateTime& now = QDateTime::currentDateTime(),
                                    const std::function<int(TZvDialogUpdateZarvo&)>& show = {});
