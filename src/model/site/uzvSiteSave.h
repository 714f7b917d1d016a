// Writing a site back, undo snapshots of files changed beside the site document, and the
// garbage collection that removes what nothing refers to any more.
#pragma once

#include <QtCore/QString>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <functional>

class TZvSite;
class TXMLTag;

class TZvSiteSave {
public:
  // Writes the site file (UTF-8 with byte-order mark). Unless bOnlySaveXML or the site's
  // data was never read, then saves the owned documents that changed, discards the undo
  // snapshots, collects garbage, clears the modified state and, when the site keeps a
  // version history, commits the change. A site file that cannot be written is reported and
  // false returned: the site stays modified, the snapshots stay, nothing is collected.
  bool Save(bool bOnlySaveXML = false);

  // Deletes the generated shop scripts of the current output folder so that the next build
  // writes them again; nothing while a publication runs.
  void CartFilesDirty();

  // The snapshot folder: Data/_temp/gc_snapfiles/.
  QString GCSnapshotDir() const;
  // Keeps the state of a file of the site folder before its first change since the last
  // save: a copy, or a deletion marker when the file does not exist yet. Raises EDVFileError
  // when the copy fails.
  void GCSnapshotFile(const QString& filename);
  // Puts back every kept file (and deletes the files that did not exist), then clears the
  // snapshot folder. Raises EDVFileError when a file cannot be put back.
  void GCRestoreSnapshots();
  // Deletes the snapshot folder with its content.
  void GCClearSnapshots();

  // Collects the media, downloads and fonts still referenced by the site, then deletes the
  // rest. Nothing is deleted when the collection fails (the error is passed on).
  void GarbageCollect();

  // The ribbon colours of the site (site.general/ribbon.colors, "#rrggbb" joined by ";"):
  // emptied before the garbage collection adds the colours still used.
  void ResetRibbonColors();
  void AddRibbonColor(const QString& color);

  // The collection of GarbageCollect, which deletes nothing itself: used media uids, and the
  // download names nothing offers (those offered are removed from downloads).
  void CollectGarbage(QSet<QString>& usedMedia, QStringList& downloads);

private:
  TZvSite& Site();
  const TZvSite& Site() const;
};

// The media uids referenced by "MEDIA_UID_" in a text: each occurrence directly after a
// double or single quote, up to the next same quote. Appended to uids.
void CollectMediaRefs(const QString& text, QStringList& uids);
void CollectMediaRefs(const QString& text, QSet<QString>& uids);
// The same for a text in its stored form (line breaks as "{CRLF}"), as read from the tree.
void CollectStoredMediaRefs(const QString& stored, QSet<QString>& uids);

// A stored rich text without what the page editor once left behind: zero-width spaces
// (U+200B) are removed except where they are the whole content of an element with a class
// attribute (an icon keeps its own), then, repeatedly, empty format elements without
// attributes ("<s></s>", "<b><i></i></b>"). A text without such leftovers comes back as it is.
QString CleanEditorLeftovers(const QString& text);
