#include "uzvSiteBuildHooks.h"

#include "uzvRibbonsCompare.h"

TZvSiteBuildHooks& SiteBuildHooks() {
  static TZvSiteBuildHooks hooks;
  return hooks;
}

void RegisterBuilderHooks() {
  SiteBuildHooks().GenerateRibbonCss = GenerateRibbonCss;
}
