#include "uzvSiteBuildHooks.h"

#include "uzvSiteFiles.h"

TZvSiteBuildHooks& SiteBuildHooks() {
  static TZvSiteBuildHooks hooks;
  return hooks;
}

void RegisterBuilderHooks() {
  RegisterSiteFiles();
}
