// The site's side of watermarking: the stored look (site.general.watermark), the pictures a
// run offers (those of one topic, or every medium of the site not stamped yet), the files of
// their 768, 1024 and 1600 pixel variants, the undo copies taken before stamping and the
// marking of a stamped medium with its WebP twins made again. Main thread only.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "uzvWatermark.h"

class TZvSite;
class TZvTopic;
class TZvMediaLib;

// The width a picture must reach to be offered, and the variants stamped.
constexpr int kWatermarkMinWidth = 768;
inline constexpr int kWatermarkSizes[] = {768, 1024, 1600};

TZvWatermarkStyle ReadWatermarkStyle(const TZvSite& site);
// Writes the seven values and marks the site modified.
void WriteWatermarkStyle(TZvSite& site, const TZvWatermarkStyle& style);

// The media of the topic's pictures not watermarked yet, each once: every picture of every
// paragraph (page body and side panel) whose picture object is in use, with the picture the
// other languages of the site give it. Only media whose 768 variant is a JPEG or PNG file.
QStringList TopicWatermarkMedia(TZvSite& site, TZvTopic& topic);
// Every medium of the site not watermarked yet whose 768 variant is a JPEG or PNG file.
QStringList SiteWatermarkMedia(TZvSite& site);

// The existing files of the medium's variants, each once.
QStringList WatermarkVariantFiles(const TZvMediaLib& lib, const QString& uid);

// Keeps the undo copies of the files (the site puts them back when it is left unsaved).
// False, with the reason, when a copy could not be kept: nothing must be stamped then.
bool SnapshotWatermarkFiles(TZvSite& site, const QStringList& files, QString& error);

// After all its variants were stamped: marks the medium watermarked, writes the WebP twins
// of its files again (when the site uses WebP) and marks the site modified. Returns the
// error of a twin that could not be written, empty when none.
QString FinishWatermarkedMedium(TZvSite& site, const QString& uid, const QStringList& files);

// The media library of a site, none when it has another one.
TZvMediaLib* WatermarkMediaLib(const TZvSite& site);
