// The registrations the program makes at start-up (src/app/main.cpp) that a build or a design
// page depends on, called through the same functions in the same order, so that a benchmark
// runs what the program runs: e-mail protection, captcha pictures, server-side service files,
// media library, site theme, page rendering and the build's steps. Only the window's own
// registrations (build-progress window, picture editor, work frames) are left out.
#pragma once

#include "sDVHTMLUtils.h"
#include "uzvCaptchaPictures.h"
#include "uzvMediaLib.h"
#include "uzvRenderHooks.h"
#include "uzvServiceFiles.h"
#include "uzvSiteBuildHooks.h"
#include "uzvSiteServices.h"
#include "uzvTheme.h"

inline void RegisterAsTheProgram() {
  LoadEmailProtectionLevel();
  SetSiteCaptchaBuilder(BuildSiteCheckCaptcha);
  static TZvServiceFiles serviceFiles;
  SetSiteServiceFiles(&serviceFiles);
  RegisterMediaLib();
  RegisterSiteTheme();
  RegisterRenderHooks();
  RegisterBuilderHooks();
}
