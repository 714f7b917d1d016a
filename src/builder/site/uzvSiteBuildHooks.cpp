#include "uzvSiteBuildHooks.h"

#include "uzvCartFiles.h"

TZvSiteBuildHooks& SiteBuildHooks() {
  static TZvSiteBuildHooks hooks;
  return hooks;
}

void RegisterBuilderHooks() {
  RegisterCartFiles();
}
