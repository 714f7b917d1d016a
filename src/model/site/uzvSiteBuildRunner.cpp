#include "uzvSiteBuildRunner.h"

#include <utility>

namespace {
TZvSiteBuildRunner& Runner() {
  static TZvSiteBuildRunner runner;
  return runner;
}
}  // namespace

void SetSiteBuildRunner(TZvSiteBuildRunner runner) { Runner() = std::move(runner); }

bool HasSiteBuildRunner() { return static_cast<bool>(Runner()); }

bool RunSiteBuild(TZvSite& site, const QString& mode, const QString& dstFolder) {
  return Runner() ? Runner()(site, mode, dstFolder) : false;
}
