// The run of a publication's plan (uzvPublishPlan.h) on the host, and the reading of what it
// gave.
//
// The run: where the plan says so, what the host holds is looked at first (its listing, then
// the files it does not show asked about by name; those the host answers it lacks then go under
// their own names); the plan's files go over one connection, or over several side by
// side (what stands in the way of new files removed first, over a connection of its own); the first connection
// asks the host how it renames when the plan says so; each connection lists the folders of its
// files once they are sent. What is gone locally goes from the host once every file is in place
// and the run is a success; the temporary copies found on the host (of earlier runs, or of this
// one where a file failed) go whatever the outcome; a file moved aside whose own name the host
// does not hold (a run broken off between the two renames) is the host's only copy of it and
// stays. A run cut short (stopped, stalled, the host gone) removes the new files it was sending
// under their own names, where the host still answers, and names those it could not remove
// ("Left cut on the host: <files>."). The memories of the host kept in the log folder are
// brought up to date: the folders that may still hold temporary copies (written before anything
// is sent, and again at the end) and how the host renames (a host that no longer renames as
// remembered is asked again next time).
//
// The reading: a file counts as sent when the tool put it in place and the host shows it with
// the local size (its folder's listing, or the file asked about by name). Every error is told
// once, in plain words where the host's answer says more than the tool's line: a folder the
// host refused to make, a folder whose every file the host refused with the same answer (named
// once), a file neither renamed nor sent under its own name, a host that went away or stalled
// (with how many files were sent and which not), a file sent but missing or cut on the host,
// the host's refusals the tool retries without telling them (a full disk).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "uzvPublishPlan.h"
#include "uzvTransferRun.h"

// Where a plan runs.
struct TZvPublishRunPlace {
  QString Address;      // as for TZvTransferRun::Exec
  QString HostKey;      // the site's pinned keys
  QString Local;        // the local publish folder, with its trailing slash
  QString RemoteFolder; // absolute, "/" for the root; empty: the login folder
  QString Logs;         // the log folder, with its trailing slash: the host's memories
  // What the plan was made from: how the host renames as remembered, and the folders that may
  // hold temporary copies of earlier runs.
  TZvHostRenames Renames = TZvHostRenames::Unknown;
  QStringList PendingCopies;
};

// What a run gave.
struct TZvPublishRunResult {
  bool Success = false;  // every file of the plan is on the host whole, what went locally is gone
  QStringList Sent;      // the files found on the host whole after their transfer, in plan order
  QStringList NotSent;   // the files the tool did not put in place, in plan order
  // The new files a run cut short (stopped, stalled, the host gone) left cut under their own
  // names and could not remove (the host no longer answering), in the order they were sent.
  QStringList CutLeft;
  // The run as a whole (every script, line, exit code), its errors replaced by the ones told
  // (see above); when the run failed, its lines end with "Not sent: <file>" for each file not
  // sent.
  TZvTransferOutcome Outcome;
  QString Log;           // the errors told, each followed by CR LF (TransferErrorText)
};

// Runs the plan at the place; lines go to onLine with the local folder cut out. The run is kept
// in run so that the caller can stop it. A plan that sends nothing still removes what it
// removes and looks for temporary copies where they may lie. Returns with Outcome.Started false
// when the tool did not run, or when the run's private folder could not be made (Log says so).
TZvPublishRunResult RunPublication(TZvTransferRun& run, const TZvPublishPlan& plan, const TZvPublishRunPlace& place,
                                   const TZvTransferLineHandler& onLine = {});
