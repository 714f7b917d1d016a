// src/builder/services: the service file generators of the polls, bookings, forms to e-mail,
// mailing list and downloads, and the customer-accounts step of the page merge.
//
// Steps shared by the generators of the server-side service files: reading a service
// template, writing an output file (an error of the pass when it cannot be written), the
// guard files of a service folder, and the escapers of the values that enter a literal.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "sDVUtils.h"

namespace zvservice {

// The text of a service template; false (with the error added) when it is missing or empty.
bool LoadTemplate(const QString& relName, bool innerUtf8, QString& text, QStringList& errors);
// UTF-8 without byte-order mark; a failed write adds the error.
bool Save(const QString& fileName, const QString& text, QStringList& errors, bool minify = false);
// The system code page.
bool SaveAnsi(const QString& fileName, const QString& text, QStringList& errors);
bool MakeFolder(const QString& folder, QStringList& errors);
// The "index.html" that stands in the site's folders so that a web server lists none of their
// files: an empty page, as a valid document.
QString FolderGuardPage();
// Writes the guard page into a service folder when it is missing (or is the bare
// "<html></html>" of older versions).
bool WriteIndexIfMissing(const QString& folder, QStringList& errors);
// Data folders of the services are never served to visitors.
bool WriteDenyAll(const QString& folder, QStringList& errors);
// Deletes a folder with its content when it exists; false when it stays.
bool RemoveFolderTree(const QString& folder, QStringList& errors);

void ReplaceEvery(QString& text, const QString& what, const QString& by);
QString Bool(bool value);
// A PHP double-quoted literal body, a JavaScript literal body with "<br>" line breaks.
QString Php(const QString& s);
QString Js(const QString& s);

} // namespace zvservice
