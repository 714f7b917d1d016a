// The topics frame's place among the main window's work frames.
#pragma once

// Registers "TZvMainFrameTopics": the frame made over the main window, which gives it its
// language combo and language change.
void RegisterTopicsFrame();
