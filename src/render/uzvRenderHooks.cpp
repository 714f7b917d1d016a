#include "uzvRenderHooks.h"

#include "uzvDesignMarkup.h"
#include "uzvFeatureBlocks.h"
#include "uzvGeneratePage.h"
#include "uzvMergeFinish.h"
#include "uzvPageChrome.h"
#include "uzvTrackingScripts.h"
#include "uzvPageBodies.h"
#include "uzvPageNames.h"
#include "uzvParagraphObjects.h"
#include "uzvPseudoPages.h"

void RegisterRenderHooks() {
  RegisterPageNameHooks();
  RegisterDesignToolbar();
  RegisterParagraphObjectRenderers();
  RegisterPageGenerator();
  RegisterPseudoPages();
  RegisterPageBodies();
  RegisterMergeFinish();
  RegisterPageChrome();
  RegisterTrackingScripts();
  RegisterFeatureBlocks();
}
