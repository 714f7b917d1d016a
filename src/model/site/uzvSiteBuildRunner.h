// The whole-site build as the windows start it: the main window's preview command, the
// publish frame before a transfer and its export. The site builder registers the runner at
// start-up; it shows the build-progress window and builds off the window's thread. Until one
// is registered nothing is built and the call returns false.
#pragma once

#include <QtCore/QString>

#include <functional>

class TZvSite;

// mode: "publish" or "preview"; dstFolder: empty for the mode's own output folder, else the
// export folder. True when the build ran to its end (false after a cancel or a failure).
using TZvSiteBuildRunner = std::function<bool(TZvSite& site, const QString& mode, const QString& dstFolder)>;

void SetSiteBuildRunner(TZvSiteBuildRunner runner);
bool HasSiteBuildRunner();
bool RunSiteBuild(TZvSite& site, const QString& mode, const QString& dstFolder = QString());
