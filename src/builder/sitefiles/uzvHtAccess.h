// The web server's configuration of a published site (".htaccess") and the script the
// server sends its errors to ("_error-msg.php"): the user's own text (from the site's data
// folder) first, then the error documents of the handled HTTP codes and, for an Apache host,
// the security headers the text does not set yet; with either, a rule that refuses to serve
// the temporary copies a publication sends files under (".htzv.<name>.part", and the
// ".in.<name>.part" of earlier versions).
#pragma once

#include <QtCore/QString>

class TZvSite;

// One HTTP error the site can show its own page for.
struct TZvHttpError {
  int Code;
  // The English text the settings frame lists beside the code.
  const char* Description;
};
// The 24 errors, in the order of the settings frame's list.
const TZvHttpError* HttpErrorTable();
constexpr int HttpErrorCount = 24;

// Whether the site's error page serves the code under errList (the site's "error_pages"
// text, such as "404=on;500=on"; empty means every code). Never with custom error pages off.
bool IsHttpErrorHandled(const TZvSite& site, const QString& errCode, const QString& errList);

// Writes the error-page script (with custom error pages on) and writes or removes the
// output's ".htaccess". Raises EDVFileError when a file cannot be written or removed, or
// the script's template is missing.
void GenerateHtAccess(TZvSite& site);

// The folder the server finds the error-page script in: "/" or "/" + RelPathHtAccess + "/".
QString HtAccessDocumentPath(const QString& relPath);
