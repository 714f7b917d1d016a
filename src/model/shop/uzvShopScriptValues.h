// Values the shop scripts, the form paragraphs and the page includes share.
#pragma once

#include <QtCore/QString>

class TZvSite;

// The lower-case hexadecimal MD5 of the UTF-8 bytes of salt + text, the text upper-cased
// first when AUpper is set: the form in which the shop's data script carries coupon codes
// (the browser hashes the visitor's entry the same way).
QString SaltedCodeHash(const QString& AText, bool AUpper, const QString& ASalt);

// The shop identifier: the last 4 characters of the site's unique id. The shop's cookie and
// storage names of the visitor's browser start with it.
QString GetSC_UID(TZvSite& site);

// The suffix of the date-picker locale file of the language being generated: language and
// country ("fr-CH") when the scripts folder holds that file, else the language alone when it
// holds that one, else empty.
QString DatePickerLangExt(const TZvSite& site);
