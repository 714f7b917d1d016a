// The whole-site build as the windows start it: the main window's preview command, the
// publish frame before a transfer and its export. The site builder registers the runner at
// start-up; it shows the build-progress window and builds off the window's thread. Until one
// is registered nothing is built and the call returns false.
//
// While the build's worker has the site, nothing else may read or change it: design-page
// requests and the commands of design pages are held with AfterSiteBuild and run once the
// build has ended.
#pragma once

#include <QtCore/QString>

#include <functional>

class QObject;
class TZvSite;

// mode: "publish" or "preview"; dstFolder: empty for the mode's own output folder, else the
// export folder. True when the build ran to its end (false after a cancel or a failure).
using TZvSiteBuildRunner = std::function<bool(TZvSite& site, const QString& mode, const QString& dstFolder)>;

void SetSiteBuildRunner(TZvSiteBuildRunner runner);
bool HasSiteBuildRunner();
bool RunSiteBuild(TZvSite& site, const QString& mode, const QString& dstFolder = QString());

// True while a build runs on its worker (any thread may ask).
bool IsSiteBuildRunning();
// Set by the runner on the window's thread around its worker. When it drops, the work held
// by AfterSiteBuild is posted to the window's event loop in the order it came.
void SetSiteBuildRunning(bool running);
// Window's thread only. Runs work at once when no build runs; otherwise holds it until the
// running build has ended and then runs it from the event loop (again held should another
// build have started meanwhile). Work whose context object is gone by then is dropped.
void AfterSiteBuild(QObject* context, std::function<void()> work);
// How many pieces of work wait for the end of the running build (for tests).
int HeldUntilSiteBuildEnds();
