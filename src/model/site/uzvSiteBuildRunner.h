// Whether a whole-site build runs, and the work that waits for its end. The windows start
// the build (RunSiteBuild of the application: the main window's preview command, the publish
// frame before a transfer and its export); it shows the build-progress window and builds off
// the window's thread.
//
// While the build's worker has the site, nothing else may read or change it: design-page
// requests and the commands of design pages are held with AfterSiteBuild and run once the
// build has ended.
#pragma once

#include <functional>

class QObject;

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
