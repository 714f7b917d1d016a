/*
 * Connects the watermark drawing to a site: its settings, its media library and its undo copies. A
 * run reads the style, collects media uids from a topic or the whole site and resolves each uid to
 * its variant files. SnapshotWatermarkFiles has to succeed before those files are stamped, and
 * FinishWatermarkedMedium follows once they are. The media functions reach the library through
 * WatermarkMediaLib, except WatermarkVariantFiles, which is handed one.
 */
#include "uzvWatermarkSite.h"

#include "sDVFiles.h"
#include "sDVXML.h"
#include "uzvItems.h"
#include "uzvMediaLib.h"
#include "uzvPictureFiles.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

const QString kArea = QStringLiteral("site.general");

// Builds the setting name inside kArea, for instance watermark.size; reading and writing must use
// the same names to find each other's values.
QString Key(const char* name) { return QStringLiteral("watermark.") + QLatin1String(name); }

} // namespace

TZvMediaLib* WatermarkMediaLib(const TZvSite& site) { return dynamic_cast<TZvMediaLib*>(site.MediaLib()); }

// The fallbacks here repeat the defaults of TZvWatermarkStyle, except that text and font get a
// value too; change both places together.
TZvWatermarkStyle ReadWatermarkStyle(const TZvSite& site) {
  TZvWatermarkStyle s;
  s.Text = site.ReadStrSetting(kArea, Key("text"), QStringLiteral("\u00A9 www.my-website.com"));
  s.Font = site.ReadStrSetting(kArea, Key("font"), DefaultWatermarkFont());
  s.Size = site.ReadIntSetting(kArea, Key("size"), 9);
  s.Position = site.ReadIntSetting(kArea, Key("position"), 5);
  s.Dx = site.ReadIntSetting(kArea, Key("dx"), 0);
  s.Dy = site.ReadIntSetting(kArea, Key("dy"), 0);
  s.Opacity = site.ReadIntSetting(kArea, Key("opacity"), 60);
  return s;
}

void WriteWatermarkStyle(TZvSite& site, const TZvWatermarkStyle& s) {
  const auto kind = TZvSetterKind::Marks;
  site.StoreStrSetting(kArea, Key("text"), s.Text, kind);
  site.StoreStrSetting(kArea, Key("font"), s.Font, kind);
  site.StoreIntSetting(kArea, Key("size"), s.Size, kind);
  site.StoreIntSetting(kArea, Key("position"), s.Position, kind);
  site.StoreIntSetting(kArea, Key("dx"), s.Dx, kind);
  site.StoreIntSetting(kArea, Key("dy"), s.Dy, kind);
  site.StoreIntSetting(kArea, Key("opacity"), s.Opacity, kind);
}

QStringList TopicWatermarkMedia(TZvSite& site, TZvTopic& topic) {
  QStringList uids;
  const TZvMediaLib* lib = WatermarkMediaLib(site);
  if (!lib) return uids;
  QStringList suffixes;
  // Each language tag name becomes a suffix with a leading dash, so a tag named fr gives -fr.
  if (TXMLTag* langs = site.XMLData()->FindTag(QStringLiteral("site.multilingual.languages")))
    for (const TXMLTag* lang : langs->Children()) suffixes << QLatin1Char('-') + lang->Name();
  const auto add = [&](const QString& uid) {
    // Uids keep the order in which they are first met, and the library is asked only about those
    // not collected yet.
    if (!uid.isEmpty() && !uids.contains(uid) && !lib->IsMediaWatermarked(uid, kWatermarkMinWidth)) uids << uid;
  };
  for (TXMLTag* item : topic.Item_GetAllItems()) {
    for (TXMLTag* bv : topic.Item_GetBrickVals(item, ZvBrickPosAll)) {
      if (!TZvTopicItems::BrickVal_GetFieldUsed(bv, QStringLiteral("picture"), false)) continue;
      TXMLTag* list = bv->FindTag(QStringLiteral("picture.piclist"));
      if (!list) continue;
      for (TXMLTag* pic : list->FindTags(QStringLiteral("pic"))) {
        const QString main = pic->ReadString(QStringLiteral("muid"));
        add(main);
        for (const QString& suffix : suffixes) {
          // The empty default means that a language without its own picture adds nothing.
          const QString other = site.ReadLocStringISO639Ext(suffix, pic, QStringLiteral("muid"), QString());
          if (other != main) add(other);
        }
      }
    }
  }
  return uids;
}

QStringList SiteWatermarkMedia(TZvSite& site) {
  QStringList uids;
  if (const TZvMediaLib* lib = WatermarkMediaLib(site)) lib->EnumUnWatermarkedMedia(uids, kWatermarkMinWidth);
  return uids;
}

QStringList WatermarkVariantFiles(const TZvMediaLib& lib, const QString& uid) {
  QStringList files;
  for (int size : kWatermarkSizes) {
    const QString file = lib.GetMediaFullPath(uid, size, false, true);
    // Two sizes may resolve to one path, which must be listed once or it would be stamped and
    // written twice in a run.
    if (!file.isEmpty() && !files.contains(file) && QFileInfo::exists(file)) files << file;
  }
  return files;
}

bool SnapshotWatermarkFiles(TZvSite& site, const QStringList& files, QString& error) {
  try {
    // The first copy that fails ends the loop, so true means that every file was handled.
    for (const QString& file : files) site.GCSnapshotFile(file);
  } catch (const EDVFileError& e) {
    error = e.Message();
    return false;
  }
  return true;
}

QString FinishWatermarkedMedium(TZvSite& site, const QString& uid, const QStringList& files) {
  TZvMediaLib* lib = WatermarkMediaLib(site);
  if (!lib) return QString();
  lib->MarkMediaAsWM(uid);
  site.SetModified(true);
  QString error;
  for (const QString& file : files) {
    try {
      lib->Convert2WebP(file);
    } catch (const EZvPictureError& e) {
      // The first error is kept and the remaining twins are still tried; the medium stays marked
      // because its pictures are already stamped.
      if (error.isEmpty()) error = e.Message();
    }
  }
  return error;
}
