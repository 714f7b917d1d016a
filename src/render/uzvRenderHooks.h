// Hands what the page renderer provides to the hooks of the layers below (page names for the
// site model, the design toolbar, the addresses of slide links for the theme) and registers
// the renderers of paragraph objects. Start-up and tests call it once.
#pragma once

void RegisterRenderHooks();
