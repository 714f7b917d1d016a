// The links to other web sites found in the site, for the dead-link advice before publication:
// absolute links of the stored texts of topics and footers, and the external-link entries of
// the site menu.
//
// One line per link, each ending with CR LF, fields separated by "²" (U+00B2):
//   text link:   address ² uid "=" name language-tag ² caption
//   menu entry:  address ² "Site menu" language-tag ² menu name
// The name is the topic's name, or "Small Footer" / "Fat Footer" for a footer's link. The
// language tag is empty on a one-language site, else " [" + code + "]".
#pragma once

#include <QtCore/QString>

class TZvSite;

class TZvExternalLinks {
public:
  // bScanAllLangs: the sub-languages of a multilingual site are scanned too.
  // bIgnoreSameDomaineURLs: external-link entries into the site's own address are left out.
  static QString GetExternalURLs(TZvSite& site, bool bScanAllLangs, bool bIgnoreSameDomaineURLs);
};

// The separator of the fields of a line.
inline constexpr QChar ZvExternalLinkSep = QChar(0x00B2);
