// The topics frame's place among the main window's work frames.
#pragma once

// Registers "TZvMainFrameTopics": the frame made over the main window, which gives it its
// language combo and language change.
void RegisterTopicsFrame();

class QWidget;

// Downloads the server-side services' data of the current site from its host while window
// is disabled; the download shows its progress and reports its end or its failure. False
// when there is no site or the download failed.
bool BackupServicesData(QWidget* window);
