// The publish frame's site optimizer on a site whose checks all pass, for the tests of the
// optimizer's list, its pages and its report.
#pragma once

#include <QtCore/QDateTime>

#include "sDVLabel.h"
#include "uzvMediaLib.h"
#include "zvPublicationFixture.h"

namespace zvtest {

// The home page with a good title, description and file name.
inline const QString kOptimizerHome = QStringLiteral(
    "<topic uid=\"t0\" type=\"page\"><general><name>Home</name><htmlfilename>index</htmlfilename><meta>"
    "<title>A title of twenty ch</title><description>What the site is about.</description></meta></general></topic>");

class OptimizerFixture : public PublicationFixture {
protected:
  // Opens the site with these topics and every check satisfied.
  void OpenPassing(const QString& topics = kOptimizerHome) {
    OpenSite(QStringLiteral("Provider"), topics);
    TZvSite& s = Site();
    s.SetLastImgOptimDate(QDateTime::currentDateTime().addDays(-1));
    s.SetGoogleDiagMethod(1);
    s.SetGoogleAnalyticsCode("G-TEST");
    s.SetRobotsAuto(true);
    s.SetUseRSS(true);
    s.SetUseErrorPages(true);
    s.SetEncryptEmails(true);
    s.SetComplyToGDPR(false);
    s.SettingsArea("site.host")->WriteBool("ssl_enabled", true);
    s.SetSSLExpDate(QDateTime::currentDateTime().addDays(90));
    if (s.MediaLib()) s.MediaLib()->SetModified(false);
  }
  // The frame refilled from the site, on the optimizer page.
  TZvMainFrameEnd* Refresh() {
    TZvMainFrameEnd* f = Frame();
    f->FSkipOnActivate = false;
    f->OnActivate(true, 4);
    return f;
  }
  // The caption of the line of code; null without such a line.
  TDVLabel* Caption(int code) {
    for (TDVLabel* caption : Frame()->OptimLineCaptions())
      if (caption->property("Tag").toInt() == code) return caption;
    return nullptr;
  }
};

} // namespace zvtest
