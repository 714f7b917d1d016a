// The journey test's own start: the folder that stands for the user's home, made by its main
// before the application object exists.
#pragma once

#include <QtCore/QString>

namespace zvjourney {

// The temporary folder holding everything the run may write: the home folder ("home"), the
// temporary files ("tmp"), the servers' folders; no trailing slash.
QString Root();

} // namespace zvjourney
