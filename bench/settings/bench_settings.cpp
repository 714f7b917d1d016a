// The settings frame on a generated site of 10,000 topics: the fill pass of its first
// activation after a change, timed in turns with opening the same site file in the same run.
// Prints both medians and their ratio.
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <memory>

#include "fzvMainFrameSettings.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "zvBenchTiming.h"
#include "zvLargeSite.h"
#include "zvBenchRun.h"

namespace {

constexpr int kTopics = 10000;
constexpr int kRounds = 9;

} // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_settings");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  TZvFolders folders = ZvFolders();
  folders.DataDir = dir.filePath("user");
  SetZvFolders(folders);
  QDir().mkpath(folders.DataDir);
  SetSettingsIni(nullptr);

  const QString file = WriteLargeSite(dir.filePath("site"), kTopics, 1);
  TZvSite site(file, true);
  AppServices().SetCurrentSite(&site);
  TZvMainFrameSettings frame(nullptr);

  const TPairedTimes times = TimeInTurns(
      kRounds,
      [&] {
        // Each round is a first activation after a change of the site.
        frame.FSkipOnActivate = false;
        frame.OnActivate(true, 0);
      },
      [&] { TZvSite opened(file, true); });

  std::printf("\n%d topics, medians of %d rounds timed in turns\n", kTopics, kRounds);
  std::printf("fill the settings pages %8.4f s\nopen the site           %8.4f s\nratio                   %8.4f\n\n",
              times.A, times.B, times.Ratio);
  AppServices().SetCurrentSite(nullptr);
  return 0;
}
