#include "uzvSiteBuildHooks.h"

TZvSiteBuildHooks& SiteBuildHooks() {
  static TZvSiteBuildHooks hooks;
  return hooks;
}

void RegisterBuilderHooks() {
}
