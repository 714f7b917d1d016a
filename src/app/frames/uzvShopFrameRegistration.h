// The shop frame's place among the main window's work frames.
#pragma once

// Registers "TZvMainFrameBiz": the shop frame with its docked settings pages.
void RegisterShopFrame();
