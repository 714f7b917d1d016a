// Fetching a file by its address, whether the address is on the web or a local file.
#pragma once

#include <QtCore/QString>

#include "sDVHttp.h"

// Fetches an address into fileName: an http or https address is downloaded (HttpDownloadFile), a file
// address is copied (atomically, with the same progress events). False for any other scheme
// and on any failure; the file is then left as it was.
bool FetchAddressToFile(const QString& address, const QString& fileName, const TDVHttpProgress& progress = {},
                        qint64 maxBytes = kHttpDownloadMaxBytes);
