// The whole-site build as the windows run it: the build-progress window is shown while a
// worker thread builds, its texts and bar follow the build through queued calls, and its
// Cancel button stops the build after the topic being rendered. The window is modal, so the
// user does not edit the site while the worker has it; what reaches the window meanwhile
// (design-page requests, commands of design pages) waits through AfterSiteBuild. After a build
// that ran to its end the main window's site-size display is brought up to date.
#pragma once

#include <QtCore/QString>

#include "uzvSiteBuildRunner.h"

class TZvSite;

// Registers the runner that RunSiteBuild uses. Start-up calls it once.
void RegisterSiteBuildWindow();
