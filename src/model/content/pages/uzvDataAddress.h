// Addresses of the maker's links file that name a folder of the program's own data.
#pragma once

#include <QtCore/QString>

// The marker of a links-file address inside the program's data folder.
inline constexpr const char* kZvDataScheme = "zarvo-data:";
// The address as a browser or a download takes it: "zarvo-data:gallery/" becomes the file
// address of ProgramDataDir() + "gallery/" (empty when it would lead out of the data folder);
// any other address is returned as it is.
QString MapDataAddress(const QString& address);
