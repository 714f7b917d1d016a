// The integrity values of the files pages may load from a public CDN: computed from the
// same published files when the program's data folder is laid out, and read from its
// templates folder ("integrity.ini", one section per digest).
#pragma once

#include <QtCore/QString>

// The value ("sha384-...") of a file named by its place in the scripts folder
// ("jquery/jquery.min.js") for a digest ("sha384" or "sha512"); empty when unknown.
QString CdnFileIntegrity(const QString& file, const QString& digest);
// Forgets the values read (tests that change the program folders).
void ResetCdnIntegrity();
