// The identifier that every request to the maker's AI service carries as its uid: "ZV_"
// followed by the first 24 lower-case hexadecimal digits of the SHA-256 of a source text.
//
// On Linux the source is a GUID made once and kept in the per-user data folder, in the file
// "machine-id" (readable by the owner only); no hardware or system value is read. The
// identifier stays the same as long as that file does.
#pragma once

#include <QtCore/QString>

// The machine identifier, 27 characters. Never fails: a source that cannot be read or made
// is the empty text, and the identifier is still formed.
QString GetMachineID();

// The identifier of a source text.
QString MachineIDOfSource(const QString& source);

// The file that keeps the source.
QString MachineIdFileName();

// The first line of the identifier file. When the file is missing or that line is empty, a
// new GUID ("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case) is made and written as
// the file's only line; a failed write is logged and the GUID still returned. A file that
// exists but cannot be read is logged and left as it is; the result is then empty.
QString GetOrCreateMachineIdFile();
