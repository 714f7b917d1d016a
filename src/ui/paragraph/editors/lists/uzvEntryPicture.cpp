/*
 * Finds the media library through a topic's site, turns an entry's stored media id into a file
 * path, and writes a changed picture back as the id of newly added media. A missing library gives
 * an empty path and adds nothing.
 */
#include "uzvEntryPicture.h"

#include "sDVXML.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"
#include "uzvTopic.h"

namespace {

// The size a stored picture is shown at in the dialog.
constexpr int kEntryPictureSize = 1600;

} // namespace

IZvSiteMediaLib* EntryMediaLib(const TZvTopic* topic) {
  const TZvSite* site = topic ? topic->ParentSite() : nullptr;
  return site ? site->MediaLib() : nullptr;
}

QString EntryPictureFile(IZvSiteMediaLib* ml, const TXMLTag* entry) {
  const QString muid = entry->ReadString(QStringLiteral("img.muid"));
  return muid.isEmpty() || !ml ? QString() : ml->GetMediaFullPath(muid, kEntryPictureSize, false, false);
}

void StoreEntryPicture(IZvSiteMediaLib* ml, TXMLTag* entry, const QString& newImg, const QString& oldImg) {
  if (newImg == oldImg) return;
  if (newImg.isEmpty()) {
    entry->DeleteTag(QStringLiteral("img"));
    return;
  }
  const QString uid = ml ? ml->AddMedia(newImg, QString(), QString(), QString(), QString(), 0) : QString();
  // Without a library, or with no id returned, the entry keeps its former picture.
  if (!uid.isEmpty()) entry->WriteString(QStringLiteral("img.muid"), uid);
}
