// The run of a publication's plan against loopback hosts with the faults of real ones, and what
// it reads from the run: the files sent, the folder refused, the host gone, the stalled line,
// the full disk, the stop.
#include <QtCore/QRegularExpression>

#include <functional>

#include "sDVFiles.h"
#include "sDVIniFile.h"
#include "uzvPubManifest.h"
#include "uzvPublishRun.h"
#include "zvHostFixture.h"

namespace test_uzvPublishRun {

using zvtest::Digests;
using zvtest::ReadBytes;
using zvtest::WriteBytes;

class PublishRunTest : public zvtest::HostFixture {
protected:
  // The plan of a first publication of the local folder to the host's top folder.
  static TZvPublishPlan PlanOf(const QString& local, const QString& mode = QStringLiteral("time")) {
    TZvPlanInput in;
    in.Mode = mode;
    in.PreviousOnHost = false;
    in.Current = zvsync::ManifestOf(zvsync::WithSlash(local), zvsync::ListLocalFiles(zvsync::WithSlash(local)), {});
    return PlanPublication(in);
  }
  TZvPublishRunPlace PlaceOf(const QString& local, const QString& logs) const {
    TZvPublishRunPlace at;
    at.Address = Address();
    at.HostKey = FPin;
    at.Local = zvsync::WithSlash(local);
    at.RemoteFolder = Remote({});
    at.Logs = zvsync::WithSlash(logs);
    return at;
  }
};

// Each fault as the run reads it: whether it succeeded, how it ended, which files it counts as
// sent and not sent, and the lines that tell why.
TEST_F(PublishRunTest, EachOutcomeIsReadFromTheRun) {
  SettingsIni().WriteInteger("General", "TransferStallTimeout", 3);
  enum TEnd { Ended, Lost, Stalled, Stopped };
  struct Case {
    const char* what;
    QString scheme;
    QStringList fault;
    QStringList files;        // sent in this order by the plan (the top folder's last)
    std::function<void()> host; // what the host holds before the run
    bool success;
    TEnd end;
    int notSent;              // -1: some, not all
    QStringList told;         // patterns of the lines of the log, in any order
  };
  const QString page = QStringLiteral("<p>%1</p>").arg(QString(400, 'x'));
  QStringList pages;
  for (int i = 0; i < 20; ++i) pages << QStringLiteral("p%1.html").arg(i, 2, 10, QLatin1Char('0'));
  const Case cases[] = {
      {"every file sent", "ftp", {}, {"img/logo.png", "index.html", "page.html"}, {}, true, Ended, 0, {}},
      {"a folder of another account to write into",
       "ftp",
       {"ZV_FTP_FOREIGN=_iserv"},
       {"_iserv/a.php", "_iserv/b.php", "index.html"},
       [this] { WriteBytes(FHost + "/_iserv/phpinfo.log", "PHP Version 8.2"); },
       false,
       Ended,
       2,
       {"^Folder: the host refused to write into \"_iserv\" \\(it answered \"550 Permission denied\\.\"\\)\\.$"}},
      {"a folder to make in a folder of another account",
       "ftp",
       {"ZV_FTP_FOREIGN=_iserv"},
       {"_iserv/common/a.php", "index.html"},
       [this] { WriteBytes(FHost + "/_iserv/phpinfo.log", "PHP Version 8.2"); },
       false,
       Ended,
       2,
       {"^Folder: the host refused to create \"_iserv/common\" \\(it answered \"550 Permission denied\\.\"\\)\\.$"}},
      {"the host goes away",
       "ftp",
       {"ZV_FTP_DIE_AFTER=8"},
       pages,
       {},
       false,
       Lost,
       -1,
       {"^Host gone: \"127\\.0\\.0\\.1:\\d+\"\\.$", "^Progress: \\d+ of 20 files were sent; not sent: .*\\.$"}},
      {"the host stops answering in the middle of a file",
       "ftp",
       {"ZV_FTP_STALL=30000"},
       {"big.bin", "index.html"},
       {},
       false,
       Stalled,
       2,
       {"^Stalled: no progress for 3 s while sending \"big\\.bin\"\\.$",
        "^Progress: 0 of 2 files were sent; not sent: big\\.bin, index\\.html\\.$"}},
      {"a full disk", "ftp", {"ZV_FTP_FULL=1"}, {"index.html", "page.html"}, {}, false, Ended, 2,
       {"^Host reply: 452 Insufficient storage space in system\\.$"}},
      {"stopped while the line is slow", "ftp", {"ZV_FTP_SLOW=1"}, {"big.bin", "index.html"}, {}, false, Stopped, 2,
       {}},
      // Last: a machine without the SSH tools skips the rest.
      {"every file sent over SFTP, the host refusing renames",
       "sftp",
       {"ZV_SFTP_DENY=rename,posix-rename"},
       {"img/logo.png", "index.html"},
       {},
       true,
       Ended,
       0,
       {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FFtp.Stop();
    FSsh.Stop();
    DeleteFolderTree(FHost);
    QDir().mkpath(FHost);
    Start(c.scheme, c.fault);
    if (Halted()) return;
    if (c.host) c.host();
    const QString local = PathOf(QStringLiteral("publish-%1").arg(++n));
    for (const QString& f : c.files)
      WriteBytes(local + '/' + f, f.endsWith(".bin") ? QByteArray(200 * 1024, 'b') : (page + f).toUtf8());
    const TZvPublishPlan plan = PlanOf(local);
    ASSERT_EQ(plan.Send.size(), c.files.size());

    TZvTransferRun run;
    QStringList lines;
    const TZvPublishRunResult r = RunPublication(run, plan, PlaceOf(local, PathOf(QStringLiteral("logs-%1").arg(n))),
                                                 [&](const QString& line) {
                                                   lines << line;
                                                   if (c.end == Stopped && line.startsWith("Sending ")) run.Stop();
                                                 });
    const QString why = r.Log + "\n--\n" + lines.join('\n');
    EXPECT_EQ(r.Success, c.success) << why.toStdString();
    EXPECT_TRUE(r.Outcome.Started);
    EXPECT_EQ(r.Outcome.ConnectionLost, c.end == Lost) << why.toStdString();
    EXPECT_EQ(r.Outcome.Stalled, c.end == Stalled) << why.toStdString();
    EXPECT_EQ(r.Outcome.Stopped, c.end == Stopped) << why.toStdString();
    // Sent and not sent: disjoint, in the plan's order; a file counted as sent is on the host whole.
    if (c.notSent >= 0) EXPECT_EQ(r.NotSent.size(), c.notSent) << r.NotSent.join(", ").toStdString();
    else EXPECT_TRUE(!r.NotSent.isEmpty() && r.NotSent.size() < c.files.size()) << r.NotSent.join(", ").toStdString();
    for (const QString& f : r.Sent) {
      EXPECT_FALSE(r.NotSent.contains(f)) << f.toStdString();
      EXPECT_EQ(ReadBytes(FHost + '/' + f), ReadBytes(local + '/' + f)) << f.toStdString();
    }
    if (c.success) {
      EXPECT_EQ(r.Sent, plan.Send);
      EXPECT_EQ(r.Log, QString());
      EXPECT_EQ(Digests(FHost), Digests(local));
    } else {
      // The log names each file not sent.
      for (const QString& f : r.NotSent) EXPECT_TRUE(r.Outcome.Live.contains("Not sent: " + f)) << f.toStdString();
    }
    const QStringList logLines = r.Log.split("\r\n", Qt::SkipEmptyParts);
    for (const QString& pattern : c.told) {
      const QRegularExpression re(pattern);
      EXPECT_TRUE(std::any_of(logLines.cbegin(), logLines.cend(), [&](const QString& l) { return re.match(l).hasMatch(); }))
          << pattern.toStdString() << "\n" << why.toStdString();
    }
    ExpectNoSecretIn(r.Log + r.Outcome.Live + r.Outcome.Script);
    EXPECT_TRUE(zvtest::WaitFor([&] { return RunProcesses().isEmpty(); })) << RunProcesses().join('\n').toStdString();
  }
}

} // namespace test_uzvPublishRun
