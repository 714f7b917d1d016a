// What the site-level files of a build share: the site's public address as a folder, the
// languages the sitemaps name, and the writing and removal of an output
// file (a failure is raised to the build).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "sDVUtils.h"

class TZvSite;

namespace zvsitefiles {

// The site address with a trailing "/"; empty when the site has none.
QString SiteFolderURL(const TZvSite& site);
// The languages a build makes pages in: the main language's code followed, on a multilingual
// site, by the code of every sub-language that is not disabled, in stored order.
QStringList BuiltLanguageCodes(const TZvSite& site);
// The name with "-" + code put before its extension (at the end when it has none).
QString InsertLangSuffix(const QString& name, const QString& code);

// Writes the text into the file (UTF-8 without byte-order mark); raises EDVFileError when
// the file cannot be written.
void WriteOutputFile(const QString& fileName, const QString& text);
// Removes the file when it exists; raises EDVFileError when it stays.
void RemoveOutputFile(const QString& fileName);

} // namespace zvsitefiles
