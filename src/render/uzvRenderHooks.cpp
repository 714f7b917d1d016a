#include "uzvRenderHooks.h"

#include "uzvDesignMarkup.h"
#include "uzvGeneratePage.h"
#include "uzvMergeFinish.h"
#include "uzvPageChrome.h"
#include "uzvTrackingScripts.h"
#include "uzvPageBodies.h"
#include "uzvPageNames.h"
#include "uzvParagraphObjects.h"

void RegisterRenderHooks() {
  RegisterPageNameHooks();
  RegisterDesignToolbar();
  RegisterParagraphObjectRenderers();
  RegisterPageGenerator();
  RegisterPageBodies();
  RegisterMergeFinish();
  RegisterPageChrome();
  RegisterTrackingScripts();
}
