// Writing the site back, and the steps of opening that later subsystems refine: the
// consistency check, undo snapshots, garbage collection, users, contacts and the
// server-side service files.
#pragma once

#include <QtCore/QString>

class TZvSite;

class TZvSiteStorage {
public:
  // Writes the site file (UTF-8 with byte-order mark), then, unless bOnlySaveXML or the
  // data was never read, the owned documents that changed, and clears the modified state.
  // Returns false (after reporting) when the site file could not be written.
  bool Save(bool bOnlySaveXML = false);
  // Deletes the generated shop scripts of the current output folder so that the next build
  // writes them again; nothing while a publication runs.
  void CartFilesDirty();
  // Puts back the files kept before their first change since the last save.
  void GCRestoreSnapshots();
  // Removes what nothing refers to any more.
  void GarbageCollect();
  // Checks and upgrades data written by older versions; ends by recording the running
  // version in site.general.zvversion and marking the site modified.
  void Check();

  void GenerateISFiles(bool bCreateAll);
  void LoadUsers();
  void SaveUSers();
  void LoadContacts();
  void SaveContacts();

private:
  TZvSite& Site();
  const TZvSite& Site() const;
};
