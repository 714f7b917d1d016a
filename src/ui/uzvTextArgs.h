// Messages with placeholders in the printf style their catalogue entries keep.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// A translated message with each "%s" or "%d" in turn replaced by the next argument.
QString FillTextArgs(QString text, const QStringList& args);
