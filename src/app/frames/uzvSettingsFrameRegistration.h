// The settings frame's place among the main window's work frames.
#pragma once

// Registers "TZvMainFrameSettings": the frame made over the main window, which stores the
// interface language, restyles itself for a new colour scheme and opens help pages for it.
void RegisterSettingsFrame();
