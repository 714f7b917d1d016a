// Hands what the page renderer provides to the site model's hooks (page names for text
// exchange and topic removal, the design toolbar) and registers the renderers of paragraph
// objects. Start-up and tests call it once.
#pragma once

void RegisterRenderHooks();
