// Font packages: "<Family>.zip" archives holding a family's font files and "<Family>.css"
// with its @font-face rules, which refer to the files as "../_fonts/<file>". The program ships
// some in its fonts folder (read-only once installed); the ones the user adds go to the
// overlay "fonts/" of the per-user data folder, which is searched first.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class TZvSite;

QString UserFontsDir();
// The file of a package, the user's when it exists, else the program's when that exists;
// empty when neither has it or the name is no plain file name.
QString FindFontPackage(const QString& name);
// The "*.zip" names of both folders, each once, sorted by name without regard to case.
QStringList FontPackageNames();

// True for the file names taken from a font archive: ".woff2", ".woff", ".ttf", ".otf",
// ".eot" and ".svg" (case ignored).
bool IsFontFileName(const QString& name);

// Reads a font archive the user chose: the whole archive is unpacked into a private
// temporary folder, refused whole when an entry would land outside it (".." parts, absolute
// names, links) or when it expands past the unpacking limit. Answers the font files at its
// top level, sorted, and copies them into destFolder when that is given. error receives what
// went wrong (empty on success; the list is then empty).
QStringList ReadFontArchive(const QString& archive, const QString& destFolder, QString& error);

// Builds the package "<family>.zip" in the user's overlay from the archive's font files and
// the style sheet css (written "<family>.css", UTF-8): the family holds only letters, digits,
// blanks, "-" and "_"; the package is made in a private temporary folder and then replaces an
// older one by a rename, once it is complete.
// The package file on success; empty with error set otherwise (the overlay is then as it was).
QString AddFontPackage(const QString& family, const QString& css, const QString& archive, QString& error);

// Puts a package to use in the site: copies it into the site's data folder "_fonts/"
// (replacing an older copy) and unpacks it into the site's "Design/_fonts/" for the preview.
// A package found nowhere is skipped; copy and unpacking errors are logged.
void UseFontPackage(const TZvSite& site, const QString& name);
