// A program that publishes a folder and nothing else, for the tests that end a program in
// the middle of a transfer: zv_transfer_child <address> <local folder> <remote folder>
// <log folder> <mode> [ssh option...], the site's pinned host key in ZV_HOST_KEY. Prints "running" once the transfer
// has started, then the outcome when the transfer ends.
#include <QtCore/QCoreApplication>

#include <cstdio>

#include "uzvSyncRemote.h"
#include "uzvTransferRun.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 6) {
    std::fprintf(stderr, "usage: zv_transfer_child address local remote logs mode [ssh option...]\n");
    return 2;
  }
  TransferSshOptions() = args.mid(6);
  std::printf("running\n");
  std::fflush(stdout);
  TZvTransferRun run;
  const TZvTransferStatus s = SyncRemote(run, args.at(1), args.at(2), args.at(3), args.at(4), args.at(5), {},
                                         qEnvironmentVariable("ZV_HOST_KEY"));
  std::printf("%s\n", s.success ? "published" : "failed");
  return s.success ? 0 : 1;
}
