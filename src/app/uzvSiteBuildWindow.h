// The whole-site build as the windows run it: the build-progress window is shown while a
// worker thread builds, its texts and bar follow the build through queued calls, and its
// Cancel button stops the build after the topic being rendered. The window is modal, so the
// site is not edited while the worker has it.
#pragma once

#include <QtCore/QString>

class TZvSite;

// Registers the runner that RunSiteBuild uses. Start-up calls it once.
void RegisterSiteBuildWindow();

// True while a build runs: design-page requests must wait for its end.
bool IsSiteBuildRunning();
