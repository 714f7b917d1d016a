// libcurl is loaded on first use (sDVCurl.cpp): the program calls its functions as declared
// in <curl/curl.h>; these tell whether it could be loaded.
#pragma once

// Loads the library if it is not yet; false when it cannot be.
bool DVCurlLoaded();
// What to tell the user when it cannot.
const char* DVCurlMissing();
