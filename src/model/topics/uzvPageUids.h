// The form in which a stored uid stands in a page: in element ids, class names, anchors, CSS
// selectors and script names.
#pragma once

#include <QtCore/QString>

// The program makes uids of ASCII letters, digits and "_": those stand as they are. A uid of
// any other form (from a site file of another tool or an older version, from a package) is
// kept as stored, so that what refers to it (a product's id, orders and stock) stays, and is
// written in pages as "zvu" followed by the hexadecimal digits of its UTF-8 bytes: it can
// neither leave its place nor stand for another uid.
QString PageUid(const QString& uid);
