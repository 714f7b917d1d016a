// The legal compliance report shown before publication: a link to the terms page in the
// footers, a real terms text, a privacy page, cookie consent for the outside services in
// use, and an explanation of the data that forms collect.
//
// Each issue is one line of the HTML label's markup beginning with "⛔ " (blocking) or "⚠ "
// (warning); lines are separated by CR LF.
#pragma once

#include <QtCore/QString>

class TZvSite;

class TZvLegalReport {
public:
  // The report; empty when nothing is found. The site's language suffix is changed during
  // the call and restored before it returns.
  static QString GetLegalCompliantInfo(TZvSite& site);

  // The outside services of the site that set cookies ("YouTube;Vimeo;...") and whether
  // its site file uses forms. The site file is read as a stream; from 900 MiB on it is not
  // read and forms count as used.
  struct TServices {
    QString List;
    bool FormsUsed = false;
  };
  static TServices FindCookieServices(TZvSite& site);
};
