// The whole-site build as the windows run it: the build-progress window is shown while a
// worker thread builds, its texts and bar follow the build through queued calls, and its
// Cancel button stops the build after the topic being rendered. The window is modal, so the
// user does not edit the site while the worker has it; what reaches the window meanwhile
// (design-page requests, commands of design pages) waits through AfterSiteBuild. After a build
// that ran to its end the main window's site-size display is brought up to date.
#pragma once

#include <QtCore/QString>

#include <functional>

#include "uzvSiteBuildRunner.h"

class TZvSite;

// Builds the whole site behind the build-progress window. mode: "publish" or "preview";
// dstFolder: empty for the mode's own output folder, else the export folder. True when the
// build ran to its end (false after a cancel or a failure, or while another build runs).
bool RunSiteBuild(TZvSite& site, const QString& mode, const QString& dstFolder = QString());

// What RunSiteBuild runs instead of the build while set: tests of the windows that start a
// build put a stand-in here; empty, RunSiteBuild builds.
using TZvSiteBuildStandIn = std::function<bool(TZvSite& site, const QString& mode, const QString& dstFolder)>;
TZvSiteBuildStandIn& SiteBuildStandIn();
