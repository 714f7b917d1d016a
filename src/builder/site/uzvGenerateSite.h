// src/builder/site: this whole-site build (set-up, asset mirroring, pages per language, end steps),
// its staged output (a hard-link copy beside the output folder whose files are replaced by rename
// without a sync each, synced to the disk once and committed by rename), the external fields,
// script clean-up and download packing, and the hooks through which the other builder parts add
// their steps.
//
// The whole-site build: the site project turned into the files of its website, for the
// preview or the publish mode, or into a folder chosen for an export.
//
// The build writes into a staging folder beside the output folder (uzvStagedOutput.h): the
// output is replaced only when the build ran to its end, so a cancelled or failed build
// leaves the previous output as it was. It asks no questions and opens no window: what needs
// the user (the shop's order address, the version stamp) is done by PrepareSiteBuild on the
// window's thread first, so the build itself can run on a worker thread while the site is
// left alone by everything else.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <stdexcept>

class IZvProgress;
class TZvSite;

// A build that cannot start or finish (export folder refused, output not replaceable).
class EZvSiteBuildError : public std::runtime_error {
public:
  explicit EZvSiteBuildError(const QString& message)
      : std::runtime_error(message.toStdString()), FMessage(message) {}
  const QString& Message() const { return FMessage; }

private:
  QString FMessage;
};

// The file an export leaves in its folder, so that the next export into it may replace it.
inline constexpr const char* ZvExportMarkerName = ".zarvo-export";

// Empty when a build may write into the export folder: it exists and is empty or holds the
// marker of an earlier export; otherwise the message telling why not.
QString CheckExportFolder(const QString& folder);

// The steps of a build that talk to the user, run before the build on the window's thread:
// for a publish build of a site with a shop, the order address is asked until it is valid
// (letter case not looked at; false when the user cancels, and nothing is built); the
// site's version stamp is brought up to the program's. False when the build must not run.
bool PrepareSiteBuild(TZvSite& site, const QString& mode, const QString& dstFolder);

// Builds the site. mode: "publish", anything else builds the preview; dstFolder: empty for
// the mode's own output folder, else the export folder (which must exist). progress: the
// build window (none: nothing shown, no cancel). True when the build ran to its end; false
// when it was cancelled. A failure outside the rendering of one topic raises (the previous
// output stays); the failure of one topic is logged as "[EX(name)] message" and the build
// goes on. The site is back in design mode afterwards in every case.
bool GenerateSite(TZvSite& site, const QString& mode, IZvProgress* progress, const QString& dstFolder);

// Saving a topic as PDF: a preview pass that writes only some pages, straight into the
// preview output folder. The shared folders (media, scripts, fields, fonts) and the theme's
// style sheets of the preview are brought up to date, then makePages runs (it calls the page
// generator for the pages it needs) with the site in preview mode in the language being
// edited. The site is back in design mode afterwards in every case; exceptions pass.
void GeneratePreviewPages(TZvSite& site, const std::function<void()>& makePages);

// The files the last build could not write (copies, packing, text files of its own).
const QStringList& LastSiteBuildFailures();
// The duplicate page-name warnings of the last build (empty when none, or when the program
// setting General/seo_duplicate_warning is 0), for the caller to show.
QString LastSiteBuildDuplicateNames();
// How many topics' pages (per language) the last build took from the previous build's output
// instead of making them again (uzvBuildRecord.h).
int LastSiteBuildReusedTopics();

// The threads a build makes its pages on: 0 (the default) lets the build choose from the
// processor count and the site's size, 1 makes every page on the build's own thread. Pages
// are made on several threads only for a site built in one language and when no page name
// depends on the order the pages are made in (the build is then made again on one thread);
// the output is the same either way.
void SetSiteBuildThreads(int threads);
// The threads the last build made its pages on.
int LastSiteBuildThreads();
