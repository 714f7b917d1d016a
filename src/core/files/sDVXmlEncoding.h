// The encoding of an XML file read from disk (sDVFiles.cpp).
#pragma once

#include <QtCore/QByteArrayView>

#include "sDVFiles.h"

// The encoding an XML file (a site file, the media library, the other data files) is read
// in, from its first bytes: a byte-order mark decides; else the encoding its declaration
// names (the ANSI code page for any but UTF-8); else UTF-8. Bytes that are not well-formed
// UTF-8 are read in the ANSI code page unless a UTF-8 mark says otherwise, so that nothing
// of them is lost.
TDVEncoding XmlFileEncoding(QByteArrayView first, bool wellFormedUtf8);
