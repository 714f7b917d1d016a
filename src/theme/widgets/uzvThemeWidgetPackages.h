// src/theme/widgets: widget packages (export and import of one element's look) and the widgets
// folders: the program's own and the user's overlay.
//
// The widgets folders: the program's own ("templates/widgets/" of the program data, read-only
// once installed) and the user's overlay ("widgets/" of the per-user data folder), which is
// searched first and receives the packages the user exports. One sub-folder per package; the
// sub-folder "shopcart-icons/" holds the cart icons.
#pragma once

#include <QtCore/QString>

QString ProgramWidgetsDir();
QString UserWidgetsDir();
// The file of a path relative to the widgets folders, from the user's overlay when it has
// it, else from the program's (whether it exists there or not).
QString FindWidgetFile(const QString& relPath);
// The folder of a package (with "/"), the user's when it exists, else the program's; empty
// for a name that is not plain.
QString FindWidgetPackage(const QString& name);
// One plain folder name: not empty, no separators, no drive, not "." or "..".
bool IsPlainWidgetName(const QString& name);
