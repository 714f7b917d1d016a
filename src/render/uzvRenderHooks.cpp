#include "uzvRenderHooks.h"

#include "uzvDesignMarkup.h"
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
  RegisterPageBodies();
  RegisterMergeFinish();
  RegisterPageChrome();
  RegisterTrackingScripts();
}
