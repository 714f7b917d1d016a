#include "uzvRenderHooks.h"

#include "uzvDesignMarkup.h"
#include "uzvPageNames.h"

void RegisterRenderHooks() {
  RegisterPageNameHooks();
  RegisterDesignToolbar();
}
