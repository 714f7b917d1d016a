#include "uzvRenderHooks.h"

#include "uzvDesignMarkup.h"
#include "uzvFeatureBlocks.h"
#include "uzvGeneratePage.h"
#include "uzvInternalRefs.h"
#include "uzvMergeFinish.h"
#include "uzvPageChrome.h"
#include "uzvTrackingScripts.h"
#include "uzvPageBodies.h"
#include "uzvPageNames.h"
#include "uzvParagraphObjects.h"
#include "uzvPseudoPages.h"
#include "uzvTheme.h"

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
  // Slides linked to a page lead to that page's address in the pass being generated.
  SetThemeLinkResolver([](TZvSite& site, QString& html) { Html2PPHtml(site, html); });
}
