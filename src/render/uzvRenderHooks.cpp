#include "uzvRenderHooks.h"

#include "uzvDesignMarkup.h"
#include "uzvPageBodies.h"
#include "uzvPageNames.h"
#include "uzvParagraphObjects.h"
#include "uzvPseudoPages.h"

void RegisterRenderHooks() {
  RegisterPageNameHooks();
  RegisterDesignToolbar();
  RegisterParagraphObjectRenderers();
  RegisterPseudoPages();
  RegisterPageBodies();
}
