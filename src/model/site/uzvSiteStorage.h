// The steps of opening that later subsystems refine: the consistency check and the
// server-side service files.
#pragma once

#include <QtCore/QString>

class TZvSite;

class TZvSiteStorage {
public:
  // Checks and upgrades data written by older versions; ends by recording the running
  // version in site.general.zvversion and marking the site modified.
  void Check();

  void GenerateISFiles(bool bCreateAll);

private:
  TZvSite& Site();
  const TZvSite& Site() const;
};
