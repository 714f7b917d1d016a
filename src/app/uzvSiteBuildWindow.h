// The whole-site build as the windows run it: a worker thread builds while the window's thread
// waits in its event loop. A build that runs longer than a short quiet time (300 ms) shows the
// build-progress window, whose texts and bar follow the build and whose Cancel button stops the
// build after the topic being rendered; a quicker build shows none. The window is modal, and
// before it shows the user's clicks and keys are dropped, so the user does not edit the site
// while the worker has it; what reaches the window meanwhile (design-page requests, commands
// of design pages) waits through AfterSiteBuild. After a build that ran to its end the main
// window's site-size display is brought up to date.
#pragma once

#include <QtCore/QString>

#include <functional>

#include "uzvSiteBuildRunner.h"

class TZvSite;

// Builds the whole site behind the build-progress window. mode: "publish" or "preview";
// dstFolder: empty for the mode's own output folder, else the export folder. True when the
// build ran to its end (false after a cancel or a failure, or while another build runs).
bool RunSiteBuild(TZvSite& site, const QString& mode, const QString& dstFolder = QString());

// The same build behind the window, whatever stand-in is set (a stand-in that times the
// build, as the benchmarks do, calls it).
bool RunSiteBuildBehindWindow(TZvSite& site, const QString& mode, const QString& dstFolder = QString());

// How long a build runs before its window shows, in milliseconds (300; tests set another).
int& SiteBuildWindowQuietMs();

// What RunSiteBuild runs instead of the build while set: tests of the windows that start a
// build put a stand-in here; empty, RunSiteBuild builds.
using TZvSiteBuildStandIn = std::function<bool(TZvSite& site, const QString& mode, const QString& dstFolder)>;
TZvSiteBuildStandIn& SiteBuildStandIn();
