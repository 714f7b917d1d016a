// Whether the calling thread is one of the threads a site build makes pages on beside others
// (it holds a TZvPageScratchScope, uzvSite.h). Such a thread reads the site document while the
// others do: readers that would add a missing element leave the document as it is there.
#pragma once

bool InPageThread();
