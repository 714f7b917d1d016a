// The publication against hostile loopback hosts: hosts that rename in every way or not at all,
// a host that goes away in the middle of a run, slow and bursty lines, a folder that belongs to
// another account, a disk that fills up. The host never holds fewer good files than before.
#include <QtCore/QRegularExpression>
#include <QtCore/QElapsedTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "sDVFiles.h"
#include "sDVIniFile.h"
#include "uzvPublication.h"
#include "uzvSyncRemote.h"
#include "zvHostFixture.h"

namespace test_uzvSyncRemote {

using zvtest::Digests;
using zvtest::FilesBelow;
using zvtest::ReadBytes;
using zvtest::TemporaryCopies;
using zvtest::WriteBytes;

class SyncHostTest : public zvtest::HostFixture {
 protected:
  TZvTransferStatus Publish(const QString& local, const QString& remote, const QString& mode,
                            const QString& logs = {}) {
    TZvTransferRun run;
    return SyncRemote(run, Address(), local, remote, logs.isEmpty() ? Logs() : logs, mode, {}, FPin);
  }
  // Every file of before is on the host, with its former bytes or the local ones.
  static void ExpectNoneLost(const QStringList& before, const QString& host, const QString& local) {
    const QStringList now = Digests(host), wanted = Digests(local);
    for (const QString& file : before) {
      const QString name = file.section('=', 0, 0);
      const bool kept = now.contains(file);
      const bool replaced = std::any_of(now.cbegin(), now.cend(), [&](const QString& d) {
        return d.section('=', 0, 0) == name && wanted.contains(d);
      });
      const bool goneLocally =
          std::none_of(wanted.cbegin(), wanted.cend(), [&](const QString& d) { return d.section('=', 0, 0) == name; });
      EXPECT_TRUE(kept || replaced || goneLocally) << name.toStdString() << " lost";
    }
  }
};

// The republish steps on hosts that rename over a file, onto new names only, or not at all:
// after every step the host holds exactly the local files, no temporary copy stays, and the
// host is asked once how it renames.
TEST_F(SyncHostTest, EveryKindOfHostGetsEveryChangeAndLosesNothing) {
  QByteArray script;
  for (int i = 0; i < 4000; ++i) script += "{\"w\":\"word" + QByteArray::number(i) + "\"},";
  struct Step {
    const char* what;
    const char* mode;
    std::function<void(const QString& local)> change;
  };
  const Step steps[] = {
      {"the first publication", "size",
       [&](const QString& local) {
         WriteBytes(local + "/index.html", "<p>Warm bread every morning</p>");
         WriteBytes(local + "/_scripts/search/search.js", "var idx=[" + script + "];");
         WriteBytes(local + "/page.html", "<p>A page with a long text that will be cut down</p>");
         WriteBytes(local + "/img/a.png", QByteArray(5000, 'p'));
         WriteBytes(local + "/.htaccess", "Options -Indexes");
       }},
      {"files that grow", "size",
       [&](const QString& local) {
         WriteBytes(local + "/index.html", "<p>Warm bread every morning</p><p>And croissants on Sundays</p>");
         WriteBytes(local + "/_scripts/search/search.js", "var idx=[" + script + script + "];");
       }},
      {"a file that shrinks", "size",
       [&](const QString& local) {
         WriteBytes(local + "/page.html", "<p>Short</p>");
       }},
      {"the same size with other bytes", "size",
       [&](const QString& local) {
         WriteBytes(local + "/index.html", "<p>Warm bread every evening</p><p>And croissants on Sundays</p>");
       }},
      {"a deleted file", "size",
       [&](const QString& local) {
         QFile::remove(local + "/img/a.png");
       }},
      {"the full website", "time",
       [&](const QString& local) {
         WriteBytes(local + "/.htaccess", "Options -Indexes +FollowSymLinks");
       }},
  };
  struct Host {
    const char* what;
    const char* scheme;
    QStringList faults;
    TZvHostRenames renames; // what the host is found to do
    const char* refusal;    // a reply it must never be asked for after the first run
  };
  const Host hosts[] = {
      {"renames over a file", "ftp", {}, TZvHostRenames::RenameOver, ""},
      {"renames onto new names only",
       "ftp",
       {"ZV_FTP_NO_RENAME_OVER=1"},
       TZvHostRenames::DeleteFirst,
       "Cannot create a file when that file already exists"},
      {"refuses every rename", "ftp", {"ZV_FTP_NO_RENAME=1"}, TZvHostRenames::Refused, "Rename not allowed"},
      {"SFTP, renames onto new names only", "sftp", {}, TZvHostRenames::DeleteFirst, "mv: Access failed"},
      {"SFTP refusing every rename",
       "sftp",
       {"ZV_SFTP_DENY=rename,posix-rename"},
       TZvHostRenames::Refused,
       "mv: Access failed"},
  };
  int n = 0;
  for (const Host& host : hosts) {
    SCOPED_TRACE(host.what);
    FFtp.Stop();
    FSsh.Stop();
    Start(host.scheme, host.faults);
    if (Halted()) return;
    const QString local = PathOf(QStringLiteral("publish-%1").arg(++n));
    const QString logs = PathOf(QStringLiteral("logs-%1").arg(n));
    const QString remote = FHost + QStringLiteral("/www%1").arg(n);
    QDir().mkpath(remote);
    int run = 0;
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      const QStringList before = Digests(remote);
      step.change(local);
      const TZvTransferStatus s = Publish(local, Remote(QStringLiteral("www%1").arg(n)), step.mode, logs);
      EXPECT_TRUE(s.success) << s.log.toStdString();
      EXPECT_EQ(Digests(remote), Digests(local));
      ExpectNoneLost(before, remote, local);
      EXPECT_EQ(TemporaryCopies(FHost), QStringList{});
      EXPECT_EQ(HostRenames(logs, Address()), host.renames);
      const QString log = QString::fromUtf8(ReadBytes(logs + "/SyncRemote.ftplog.txt"));
      if (++run > 1 && *host.refusal) {
        EXPECT_FALSE(log.contains(host.refusal)) << log.toStdString();
      }
      EXPECT_EQ(log.contains("Asking the host how it renames"), run == 1);
    }
  }
}

// A first publication: the host is read first, and the files it lacks go under their own
// names in one command each. One broken off on the way is not counted as published, whatever
// the way it breaks (the host breaks the upload off and keeps what came, stops answering in
// the middle, keeps only the start and says all went well), and the next publication sends it
// again whole; where it was left cut on the host, through a temporary name. Files the host
// holds go through temporary names as before, also on a republication of the whole site; a
// host that refuses every rename gets every file under its own name; where the host cannot be
// read first, every file goes through a temporary name.
TEST_F(SyncHostTest, FilesTheHostLacksGoUnderTheirOwnNames) {
  SettingsIni().WriteInteger("General", "TransferStallTimeout", 3);
  const QByteArray big(200 * 1024, 'b');
  enum TBig { Whole, Absent, Cut };
  struct Case {
    const char* what;
    const char* scheme;
    QStringList faults; // of the host during the first publication
    bool success;
    const char* told;    // among the reasons of a failure
    TBig big;            // "video/big.bin" on the host after it
    bool ownNames;       // the first publication sent the pages under their own names
    bool bigAgainByCopy; // the next publication sends the big file through a temporary name
  };
  const Case cases[] = {
      {"a plain host", "ftp", {}, true, "", Whole, true, false},
      {"the upload broken off, what came kept",
       "ftp",
       {"ZV_FTP_ABORT=65536"},
       false,
       "The connection to the host broke off while the file video/big.bin was sent",
       Absent,
       true,
       false},
      {"the host silent in the middle of the file",
       "ftp",
       {"ZV_FTP_STALL=65536"},
       false,
       "The host stopped answering while the file video/big.bin was sent.",
       Cut,
       true,
       true},
      {"only the start kept, all told well",
       "ftp",
       {"ZV_FTP_CUT=65536"},
       false,
       "\"video/big.bin\" holds 65536 bytes on the host instead of 204800",
       Cut,
       true,
       true},
      {"a host refusing every rename", "ftp", {"ZV_FTP_NO_RENAME=1"}, true, "", Whole, true, false},
      {"a host that cannot be read first", "ftp", {"ZV_FTP_NO_LIST=1"}, true, "", Whole, false, false},
      {"SFTP", "sftp", {}, true, "", Whole, true, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FFtp.Stop();
    FSsh.Stop();
    const QString local = PathOf(QStringLiteral("publish-%1").arg(++n));
    const QString logs = PathOf(QStringLiteral("logs-%1").arg(n));
    const QString site = QStringLiteral("www%1").arg(n);
    const QString remote = FHost + '/' + site;
    QDir().mkpath(remote);
    for (int i = 0; i < 30; ++i)
      WriteBytes(local + QStringLiteral("/pages/p%1.html").arg(i), "<p>page " + QByteArray::number(i) + "</p>");
    WriteBytes(local + "/index.html", "<p>home</p>");
    WriteBytes(local + "/video/big.bin", big);
    WriteBytes(local + "/.htaccess", "Options -Indexes");
    const auto script = [&] {
      return QString::fromUtf8(ReadBytes(logs + "/SyncRemote.ftplog.txt"));
    };

    Start(c.scheme, c.faults);
    if (Halted()) return;
    const TZvTransferStatus first = Publish(local, Remote(site), "time", logs);
    EXPECT_EQ(first.success, c.success) << first.log.toStdString();
    EXPECT_TRUE(first.log.contains(c.told) || PublishFailureReasons(first.log).contains(c.told))
        << PublishFailureReasons(first.log).toStdString() << first.log.toStdString();
    EXPECT_TRUE(script().contains("find ./ > ")) << script().toStdString();
    EXPECT_EQ(script().contains(
                  "\necho \"Sending new file `pages/p7.html'\"\n(put \"./pages/p7.html\" -o \"./pages/p7.html\""),
              c.ownNames)
        << script().toStdString();
    EXPECT_EQ(script().contains("\n(put \"./pages/p7.html\" -o \"./pages/.htzv.p7.html.part\""), !c.ownNames)
        << script().toStdString();
    // A hidden file may be left out of a host's listing: it goes through a temporary name.
    EXPECT_TRUE(script().contains("\n(put \"./.htaccess\" -o \"./.htzv..htaccess.part\"")) << script().toStdString();
    // Not published: not in the manifest, not among the files sent.
    if (!c.success) {
      EXPECT_FALSE(QFileInfo::exists(logs + '/' + ZvPubFilesName));
      EXPECT_FALSE(first.pubfiles.contains("big.bin"));
    }
    const QByteArray onHost = ReadBytes(remote + "/video/big.bin");
    switch (c.big) {
    case Whole: EXPECT_EQ(onHost, big); break;
    case Absent: EXPECT_FALSE(QFileInfo::exists(remote + "/video/big.bin")); break;
    case Cut: EXPECT_TRUE(onHost.size() > 0 && onHost.size() < big.size()) << onHost.size(); break;
    }
    for (int i = 0; i < 30; ++i)
      EXPECT_EQ(ReadBytes(remote + QStringLiteral("/pages/p%1.html").arg(i)),
                "<p>page " + QByteArray::number(i) + "</p>");
    EXPECT_EQ(TemporaryCopies(FHost), QStringList{});
    EXPECT_TRUE(zvtest::WaitFor([&] { return RunProcesses().isEmpty(); })) << RunProcesses().join('\n').toStdString();

    // The host mended: "Publish changes" sends what did not go, and a page that changed.
    const QString firstAddress = Address();
    FFtp.Stop();
    FSsh.Stop();
    Start(c.scheme, c.faults.contains("ZV_FTP_NO_RENAME=1") ? c.faults : QStringList{});
    if (Halted()) return;
    // The same host (the test's server comes back on another port).
    if (c.success) WriteBytes(logs + '/' + ZvPubHostName, (PublishPlaceOf(Address(), Remote(site)) + "\r\n").toUtf8());
    RememberHostRenames(logs, Address(), HostRenames(logs, firstAddress));
    WriteBytes(local + "/pages/p3.html", "<p>page 3, changed</p>");
    const TZvTransferStatus next = Publish(local, Remote(site), "size", logs);
    EXPECT_TRUE(next.success) << next.log.toStdString();
    EXPECT_EQ(Digests(remote), Digests(local));
    EXPECT_EQ(TemporaryCopies(FHost), QStringList{});
    EXPECT_EQ(script().contains("-o \"./video/.htzv.big.bin.part\""), c.bigAgainByCopy) << script().toStdString();

    // The whole site again: every file the host holds goes through a temporary name (but on a
    // host refusing renames), and nothing is read first.
    WriteBytes(local + "/index.html", "<p>home again</p>");
    const bool renames = !c.faults.contains("ZV_FTP_NO_RENAME=1");
    const TZvTransferStatus again = Publish(local, Remote(site), "time", logs);
    EXPECT_TRUE(again.success) << again.log.toStdString();
    EXPECT_EQ(Digests(remote), Digests(local));
    EXPECT_FALSE(script().contains("find ./")) << script().toStdString();
    for (const char* file : {"./pages/p7.html", "./video/big.bin", "./index.html"}) {
      const QString rel = QString::fromLatin1(file);
      const QString copy = rel.section('/', 0, -2) + "/.htzv." + rel.section('/', -1) + ".part";
      EXPECT_EQ(script().contains(QStringLiteral("\n(put \"%1\" -o \"%2\"").arg(rel, copy)), renames) << file;
      EXPECT_EQ(script().contains(QStringLiteral("\n(put \"%1\" -o \"%1\"").arg(rel)), !renames) << file;
    }
  }
}

// A first publication of a thousand pages sends each as a new file, a few commands apiece, in
// one run of the transfer tool: the run gets through them all, over FTP and SFTP, whatever the
// names' lengths (lftp 4.9 crashed now and then on such a run, depending on them).
TEST_F(SyncHostTest, AFirstPublicationOfAThousandPagesEndsWhole) {
  int n = 0;
  for (const char* scheme : {"ftp", "sftp"})
    for (int longer : {0, 2, 5}) {
      SCOPED_TRACE(std::string(scheme) + ", names longer by " + std::to_string(longer));
      FFtp.Stop();
      FSsh.Stop();
      Start(scheme, {});
      if (Halted()) return;
      const QString site = QStringLiteral("thousand-%1").arg(++n);
      const QString local = PathOf(site + "/publish");
      const QString remote = FHost + '/' + site;
      QDir().mkpath(remote);
      for (int i = 0; i < 1000; ++i)
        WriteBytes(local + QStringLiteral("/%1/page-%2%3.html")
                               .arg(i % 5 ? QStringLiteral("pages") : QStringLiteral("news"))
                               .arg(QString(longer, QLatin1Char('n')))
                               .arg(i),
                   "<p>page " + QByteArray::number(i) + "</p>");
      WriteBytes(local + "/index.html", "<p>home</p>");
      const TZvTransferStatus s = Publish(local, Remote(site), "time", PathOf(site + "/logs"));
      EXPECT_TRUE(s.success) << s.log.toStdString();
      EXPECT_EQ(FilesBelow(remote), FilesBelow(local));
    }
}

// The manifest lost (or the place changed) against a host whose listing is short without an
// error: capped at a few entries a folder, or showing nothing at all. The files the listing does
// not show are asked about by name: every file the host held goes through a temporary name (or,
// on a host refusing renames, under its own name without ever being removed), and only the
// files the host answers it lacks go under their own names. Every file the host held is the new
// one or keeps its former bytes, also where the host refuses to overwrite one (read-only): the
// run then fails with the host's words.
TEST_F(SyncHostTest, ALostManifestNeverBetsAHeldFileOnAListing) {
  struct Case {
    const char* what;
    QStringList faults; // of the host when the manifest is lost
    bool success;
    bool answers; // the host answers questions by name (the new pages go under their own names)
  };
  const Case cases[] = {
      {"a listing capped at 5 entries a folder", {"ZV_FTP_LIST_CAP=5"}, true, true},
      {"a listing that shows nothing", {"ZV_FTP_LIST_CAP=0"}, true, true},
      {"capped, a held page read-only on a host that renames over it",
       {"ZV_FTP_LIST_CAP=5", "ZV_FTP_READ_ONLY=p3.html"},
       true,
       true},
      {"nothing listed, a held page read-only on a host refusing renames",
       {"ZV_FTP_LIST_CAP=0", "ZV_FTP_READ_ONLY=p3.html", "ZV_FTP_NO_RENAME=1"},
       false,
       true},
      // Nothing tells that the files sent are there: the publication fails, and holds.
      {"nothing listed, no SIZE", {"ZV_FTP_LIST_CAP=0", "ZV_FTP_NO_SIZE=1"}, false, false},
  };
  const QByteArray big(600 * 1024, 'v');
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FFtp.Stop();
    Start("ftp");
    if (Halted()) return;
    const QString local = PathOf(QStringLiteral("publish-%1").arg(++n));
    const QString site = QStringLiteral("www%1").arg(n);
    const QString remote = FHost + '/' + site;
    QDir().mkpath(remote);
    for (int i = 0; i < 30; ++i)
      WriteBytes(local + QStringLiteral("/pages/p%1.html").arg(i), "<p>page " + QByteArray::number(i) + "</p>");
    WriteBytes(local + "/index.html", "<p>home</p>");
    WriteBytes(local + "/video/big.bin", big);
    ASSERT_TRUE(Publish(local, Remote(site), "time", PathOf(QStringLiteral("logs-%1").arg(n))).success);
    const QStringList held = Digests(remote);
    const QByteArray formerPage = ReadBytes(remote + "/pages/p3.html");

    // Every held file changed, and new pages in a new folder; the publication's memory lost.
    for (int i = 0; i < 30; ++i)
      WriteBytes(local + QStringLiteral("/pages/p%1.html").arg(i), "<p>page " + QByteArray::number(i) + ", new</p>");
    WriteBytes(local + "/index.html", "<p>home, new</p>");
    WriteBytes(local + "/video/big.bin", QByteArray(600 * 1024, 'w'));
    for (int i = 0; i < 20; ++i)
      WriteBytes(local + QStringLiteral("/news/n%1.html").arg(i), "<p>news " + QByteArray::number(i) + "</p>");
    const QString lost = PathOf(QStringLiteral("logs-%1-lost").arg(n));
    FFtp.Stop();
    Start("ftp", c.faults);
    if (Halted()) return;
    const TZvTransferStatus s = Publish(local, Remote(site), "size", lost);
    EXPECT_EQ(s.success, c.success) << s.log.toStdString();
    ExpectNoneLost(held, remote, local);
    EXPECT_EQ(FilesBelow(remote).size(), 52) << FilesBelow(remote).join(' ').toStdString();
    EXPECT_EQ(TemporaryCopies(FHost), QStringList{});
    const QString script = QString::fromUtf8(ReadBytes(lost + "/SyncRemote.ftplog.txt"));
    EXPECT_TRUE(script.contains("find ./ > ")) << script.toStdString();
    // A held file never goes under its own name as a new one (where a transfer broken off would
    // leave it cut, and a refused one would remove it): through its temporary name (how the host
    // renames is forgotten with the manifest), under its own name only where the rename fails,
    // never removed.
    for (const QString& file : held) {
      const QString rel = file.section('=', 0, 0).mid(1);
      EXPECT_FALSE(script.contains("Sending new file `" + rel + "'")) << rel.toStdString();
      EXPECT_FALSE(script.contains(QStringLiteral("|| rm -f \"./%1\"").arg(rel))) << rel.toStdString();
      EXPECT_TRUE(script.contains(QStringLiteral("(put \"./%1\" -o \"./%2\"").arg(rel, TempPathOf(rel))))
          << rel.toStdString();
    }
    for (int i = 0; i < 20; ++i) {
      const QString rel = QStringLiteral("news/n%1.html").arg(i);
      EXPECT_EQ(script.contains("Sending new file `" + rel + "'"), c.answers) << rel.toStdString();
      EXPECT_EQ(ReadBytes(remote + '/' + rel), ReadBytes(local + '/' + rel)) << rel.toStdString();
    }
    if (c.success) {
      EXPECT_EQ(Digests(remote), Digests(local));
    } else if (c.answers) {
      EXPECT_EQ(ReadBytes(remote + "/pages/p3.html"), formerPage);
      EXPECT_TRUE(PublishFailureReasons(s.log).contains(
          "The host refused the file pages/p3.html (it answered \"550 Permission denied.\")."))
          << PublishFailureReasons(s.log).toStdString() << s.log.toStdString();
    }
  }
}

// A run cut short while a new file goes under its own name: stopped, the cut file is removed
// from the host at once; where the host no longer answers (silent in the middle of the file),
// the file stays cut, and the run names it among its reasons.
TEST_F(SyncHostTest, ARunCutShortRemovesTheNewFileItCut) {
  SettingsIni().WriteInteger("General", "TransferStallTimeout", 3);
  struct Case {
    const char* what;
    QStringList faults;
    bool stop;    // stopped once the host holds part of the file
    bool removed; // the cut file is gone from the host
  };
  const Case cases[] = {
      {"stopped on a slow line", {"ZV_FTP_SLOW=1"}, true, true},
      {"the host silent in the middle of the file", {"ZV_FTP_STALL=65536"}, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FFtp.Stop();
    Start("ftp", c.faults);
    if (Halted()) return;
    const QString local = PathOf(QStringLiteral("publish-%1").arg(++n));
    const QString site = QStringLiteral("www%1").arg(n);
    const QString remote = FHost + '/' + site;
    QDir().mkpath(remote);
    // The pages of the top folder go last: the big file first.
    for (int i = 0; i < 20; ++i) WriteBytes(local + QStringLiteral("/p%1.html").arg(i), "<p>page</p>");
    WriteBytes(local + "/video/big.bin", QByteArray(400 * 1024, 'b'));
    const QString cutFile = remote + "/video/big.bin";
    TZvTransferRun run;
    std::atomic<bool> over = false;
    std::thread stopper([&] {
      while (c.stop && !over) {
        if (QFileInfo(cutFile).size() > 0) {
          run.Stop();
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
    const QString logs = PathOf(QStringLiteral("logs-%1").arg(n));
    const TZvTransferStatus s = SyncRemote(run, Address(), local, Remote(site), logs, "time", {}, FPin);
    over = true;
    stopper.join();
    EXPECT_FALSE(s.success);
    const QString live = QString::fromUtf8(ReadBytes(logs + "/SyncRemote.ftplog.live.txt"));
    EXPECT_TRUE(live.contains("Sending new file `video/big.bin'")) << live.toStdString();
    EXPECT_FALSE(live.contains("Sent file `video/big.bin'")) << live.toStdString();
    if (c.removed) {
      EXPECT_FALSE(QFileInfo::exists(cutFile)) << "the cut file stays on the host";
      EXPECT_EQ(s.cutLeft, QStringList{});
    } else {
      EXPECT_TRUE(QFileInfo::exists(cutFile));
      EXPECT_EQ(s.cutLeft, QStringList{"video/big.bin"});
      EXPECT_TRUE(PublishFailureReasons(s.log).contains(
          "These new files may have been cut on the way and could not be removed from the host: video/big.bin.\r\n"))
          << PublishFailureReasons(s.log).toStdString() << s.log.toStdString();
    }
    EXPECT_TRUE(zvtest::WaitFor([&] { return RunProcesses().isEmpty(); })) << RunProcesses().join('\n').toStdString();
  }
}

// A site published to a host that renamed, whose host then refuses every rename (its server
// changed): one publication leaves the host's site whole, every file in its new form, and
// the host is asked again next time. Where a file cannot even be sent under its own name, the
// publication fails, says why, and the host keeps that file's former bytes.
TEST_F(SyncHostTest, AHostThatStopsRenamingKeepsItsSite) {
  Start("ftp");
  if (Halted()) return;
  const QString local = PathOf("publish");
  for (int i = 0; i < 60; ++i)
    WriteBytes(local + QStringLiteral("/pages/p%1.html").arg(i), "<p>page " + QByteArray::number(i) + "</p>");
  WriteBytes(local + "/index.html", "<p>home</p>");
  WriteBytes(local + "/page.html", "<p>a page</p>");
  for (int i = 0; i < 3; ++i) WriteBytes(local + QStringLiteral("/img/i%1.png").arg(i), QByteArray(3000 + i, 'i'));
  ASSERT_TRUE(Publish(local, "/", "time").success);
  ASSERT_EQ(HostRenames(Logs(), Address()), TZvHostRenames::RenameOver);
  const QStringList first = Digests(FHost);
  ASSERT_EQ(first.size(), 65);

  FFtp.Stop();
  Start("ftp", {"ZV_FTP_NO_RENAME=1"});
  if (Halted()) return;
  // The same host (the test's server comes back on another port).
  RememberHostRenames(Logs(), Address(), TZvHostRenames::RenameOver);
  for (int i = 0; i < 60; ++i)
    WriteBytes(local + QStringLiteral("/pages/p%1.html").arg(i), "<p>page " + QByteArray::number(i) + " again</p>");
  WriteBytes(local + "/index.html", "<p>home again</p>");
  const TZvTransferStatus s = Publish(local, "/", "size");
  EXPECT_TRUE(s.success) << s.log.toStdString();
  EXPECT_EQ(Digests(FHost), Digests(local));
  ExpectNoneLost(first, FHost, local);
  EXPECT_EQ(TemporaryCopies(FHost), QStringList{});
  EXPECT_EQ(HostRenames(Logs(), Address()), TZvHostRenames::Unknown);
  // The next publication asks, and sends under the files' own names from then on.
  WriteBytes(local + "/index.html", "<p>home a third time</p>");
  EXPECT_TRUE(Publish(local, "/", "size").success);
  EXPECT_EQ(HostRenames(Logs(), Address()), TZvHostRenames::Refused);
  EXPECT_EQ(Digests(FHost), Digests(local));

  // Every fallback refused too: a host that refuses every rename and a file under its own name
  // (its temporary copy it takes), whatever the publication remembers of how the host renames
  // (it moves the file aside first where renames onto new names were known to work). The run
  // fails with the host's words; the file keeps its former bytes and nothing else is lost.
  struct Memory {
    const char* what;
    TZvHostRenames renames;
  };
  const Memory memories[] = {
      {"renames over files", TZvHostRenames::RenameOver},
      {"renames onto new names only", TZvHostRenames::DeleteFirst},
      {"refuses every rename", TZvHostRenames::Refused},
  };
  FFtp.Stop();
  Start("ftp", {"ZV_FTP_NO_RENAME=1", "ZV_FTP_REFUSE_OWN=page.html"});
  if (Halted()) return;
  // The same host again: the last publication's files are on it.
  WriteBytes(Logs() + '/' + ZvPubHostName, (PublishPlaceOf(Address(), "/") + "\r\n").toUtf8());
  int round = 0;
  for (const Memory& m : memories) {
    SCOPED_TRACE(m.what);
    RememberHostRenames(Logs(), Address(), m.renames);
    const QStringList before = Digests(FHost);
    const QByteArray formerPage = ReadBytes(FHost + "/page.html");
    WriteBytes(local + "/page.html", "<p>a page, changed " + QByteArray::number(++round) + "</p>");
    WriteBytes(local + "/index.html", "<p>home, round " + QByteArray::number(round) + "</p>");
    const TZvTransferStatus refused = Publish(local, "/", "size");
    EXPECT_FALSE(refused.success);
    EXPECT_TRUE(PublishFailureReasons(refused.log)
                    .startsWith("The host refused the file page.html (it answered \"550 Permission denied.\").\r\n"))
        << PublishFailureReasons(refused.log).toStdString() << refused.log.toStdString();
    EXPECT_EQ(ReadBytes(FHost + "/page.html"), formerPage);
    EXPECT_EQ(ReadBytes(FHost + "/index.html"), "<p>home, round " + QByteArray::number(round) + "</p>");
    EXPECT_EQ(FilesBelow(FHost).size(), 65) << FilesBelow(FHost).join(' ').toStdString();
    EXPECT_EQ(TemporaryCopies(FHost), QStringList{});
    ExpectNoneLost(before, FHost, local);
  }
}

// The host goes away in the middle of a publication, over FTP and over SFTP with one
// connection and with four: the run ends at once (not file after file against a refused
// connection), says so, how many files went and which did not, and tells no file that reached
// the host whole as not whole; the files it names as sent are on the host whole, and a later
// publication sends the rest.
TEST_F(SyncHostTest, AHostThatGoesAwayEndsTheRunAndSaysHowFarItCame) {
  SettingsIni().WriteInteger("General", "TransferStallTimeout", 3);
  struct Case {
    const char* what;
    QString scheme;
    int files; // SFTP shares 24 files or more a connection between up to four
    int bytes; // of a file, about: over SFTP, enough for the run to be still sending when the server ends
  };
  const Case cases[] = {
      {"FTP", "ftp", 40, 2000},
      {"SFTP, one connection", "sftp", 40, 512 * 1024},
      {"SFTP, four connections", "sftp", 120, 512 * 1024},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FFtp.Stop();
    FSsh.Stop();
    DeleteFolderTree(FHost);
    QDir().mkpath(FHost);
    // The FTP server goes away by itself after 8 uploads; the SFTP server is ended with its
    // sessions once the run has put 4 files in place.
    Start(c.scheme, c.scheme == "ftp" ? QStringList{"ZV_FTP_DIE_AFTER=8"} : QStringList{});
    if (Halted()) return;
    const QString local = PathOf(QStringLiteral("publish-%1").arg(++n));
    const QString logs = PathOf(QStringLiteral("logs-%1").arg(n));
    for (int i = 0; i < c.files; ++i)
      WriteBytes(local + QStringLiteral("/p%1.html").arg(i, 3, 10, QLatin1Char('0')), QByteArray(c.bytes + i, 'p'));
    int placed = 0;
    QElapsedTimer timer;
    timer.start();
    TZvTransferRun run;
    const TZvTransferStatus s = SyncRemote(
        run, Address(), local, Remote({}), logs, "time",
        [&](const QString& line) {
          if (c.scheme == "sftp" && line.startsWith("Sent file `") && ++placed == 4) FSsh.Kill();
        },
        FPin);
    EXPECT_LT(timer.elapsed(), 20000) << "the run outlived its bound";
    EXPECT_FALSE(s.success);
    const QString reasons = PublishFailureReasons(s.log);
    const QRegularExpression told(
        QStringLiteral("^The host 127\\.0\\.0\\.1:%1 stopped accepting connections\\.\r\n(\\d+) of %2 files were "
                       "sent; not sent: (.*)\\.\r\n(These new files may have been cut on the way and could not be "
                       "removed from the host: .*\\.\r\n)?$")
            .arg(Port())
            .arg(c.files));
    const QRegularExpressionMatch m = told.match(reasons);
    ASSERT_TRUE(m.hasMatch()) << reasons.toStdString() << "\n" << s.log.toStdString();
    const int sent = m.captured(1).toInt();
    EXPECT_LT(sent, c.files);
    const QStringList named = m.captured(2).section(QStringLiteral(" and "), 0, 0).split(QStringLiteral(", "));
    EXPECT_EQ(named.size(), std::min(12, c.files - sent)) << m.captured(2).toStdString();
    for (const QString& rel : named) EXPECT_TRUE(QFileInfo::exists(local + '/' + rel)) << rel.toStdString();
    // The count is of the files put in place, each of them there whole (the run's own listing
    // was never made); the log names the others.
    const QString log = QString::fromUtf8(ReadBytes(logs + "/SyncRemote.ftplog.live.txt"));
    int placedWhole = 0;
    for (int i = 0; i < c.files; ++i) {
      const QString rel = QStringLiteral("p%1.html").arg(i, 3, 10, QLatin1Char('0'));
      if (log.contains(QStringLiteral("Sent file `%1'").arg(rel))) {
        ++placedWhole;
        EXPECT_EQ(ReadBytes(FHost + '/' + rel), ReadBytes(local + '/' + rel)) << rel.toStdString();
      } else {
        EXPECT_TRUE(log.contains("Not sent: " + rel)) << rel.toStdString();
      }
    }
    EXPECT_EQ(sent, placedWhole);
    EXPECT_TRUE(zvtest::WaitFor([&] { return RunProcesses().isEmpty(); })) << RunProcesses().join('\n').toStdString();

    // Back again: the next publication sends everything whole.
    FFtp.Stop();
    FSsh.Stop();
    Start(c.scheme);
    if (Halted()) return;
    const TZvTransferStatus again = Publish(local, Remote({}), "size", logs);
    EXPECT_TRUE(again.success) << again.log.toStdString();
    EXPECT_EQ(Digests(FHost), Digests(local));
  }
}

// A slow line and a line that delivers in bursts: lftp's socket stays full (and the system
// delivers what lftp has handed over) for longer than the stall bound while the line takes
// its bytes; neither is cut.
TEST_F(SyncHostTest, SlowAndBurstyLinesAreNotCut) {
  SettingsIni().WriteInteger("General", "TransferStallTimeout", 3);
  struct Case {
    const char* what;
    QString fault;
    int bytes;
  };
  const Case cases[] = {
      {"4 KB a second", "ZV_FTP_RATE=4096", 40 * 1024},
      // As 64 KB every 20 seconds is to the bound of 60 seconds.
      {"32 KB a second, at once", "ZV_FTP_BURST=32768:1", 224 * 1024},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FFtp.Stop();
    Start("ftp", {c.fault});
    if (Halted()) return;
    const QString local = PathOf(QStringLiteral("publish-%1").arg(++n));
    WriteBytes(local + "/index.html", "home");
    WriteBytes(local + "/media/big-new.bin", QByteArray(c.bytes, 'b'));
    QElapsedTimer timer;
    timer.start();
    const TZvTransferStatus s = Publish(local, QString(), "time", PathOf(QStringLiteral("logs-%1").arg(n)));
    EXPECT_TRUE(s.success) << s.log.toStdString();
    EXPECT_GT(timer.elapsed(), 6000) << "the line was not slower than the bound: the case proves nothing";
    EXPECT_EQ(ReadBytes(FHost + "/media/big-new.bin").size(), c.bytes);
  }
}

// A folder the host's PHP made belongs to another account: the login cannot make a folder in
// it nor write into it. The run says so once for the whole tree, with the host's words,
// whatever the number of its folders and files (one file alone as well), and ends at once; the
// host keeps what it had.
TEST_F(SyncHostTest, AFolderOfAnotherAccountIsNamedOnce) {
  SettingsIni().WriteInteger("General", "TransferStallTimeout", 3);
  Start("ftp", {"ZV_FTP_FOREIGN=_iserv"});
  if (Halted()) return;
  WriteBytes(FHost + "/_iserv/phpinfo.log", "PHP Version 8.2");
  for (const char* folder : {"blog", "poll", "mail", "zvsc", "zvsc/pay", "zvsc/pay/logs", "forms"})
    QDir().mkpath(FHost + "/_iserv/" + folder);
  WriteBytes(FHost + "/index.html", "<p>the old home</p>");
  struct Case {
    const char* what;
    QStringList files;
    QString reason;
  };
  const Case cases[] = {
      {"a folder to make in it",
       {"_iserv/common/a.php", "_iserv/common/b.php", "_iserv/mail.php", "index.html"},
       "The host refused to create the folder _iserv/common (it answered \"550 Permission denied.\").\r\n"},
      {"files to write into it",
       {"_iserv/a.php", "_iserv/b.php", "_iserv/c.php", "index.html"},
       "The host refused to write into the folder _iserv (it answered \"550 Permission denied.\").\r\n"},
      {"one file to write into it",
       {"_iserv/a.php", "index.html"},
       "The host refused to write into the folder _iserv (it answered \"550 Permission denied.\").\r\n"},
      {"its tree of folders, one file each",
       {"_iserv/blog/a.php", "_iserv/poll/b.php", "_iserv/mail/c.php", "_iserv/zvsc/d.php", "_iserv/zvsc/pay/e.php",
        "_iserv/zvsc/pay/logs/f.php", "_iserv/forms/g.php", "_iserv/h.php", "index.html"},
       "The host refused to write into the folder _iserv (it answered \"550 Permission denied.\").\r\n"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString local = PathOf(QStringLiteral("publish-%1").arg(++n));
    for (const QString& f : c.files) WriteBytes(local + '/' + f, "<?php // " + f.toUtf8());
    WriteBytes(local + "/index.html", "<p>the new home</p>");
    const QStringList before = Digests(FHost);
    QElapsedTimer timer;
    timer.start();
    const TZvTransferStatus s = Publish(local, "/", "size", PathOf(QStringLiteral("logs-%1").arg(n)));
    EXPECT_LT(timer.elapsed(), 15000);
    EXPECT_FALSE(s.success);
    EXPECT_EQ(PublishFailureReasons(s.log), c.reason) << s.log.toStdString();
    ExpectNoneLost(before, FHost, local);
    EXPECT_EQ(TemporaryCopies(FHost), QStringList{});
  }
}

// A disk that fills up while a file is on its way and answers only "426": told as a full disk,
// not as a broken connection; the file on the host keeps its former bytes.
TEST_F(SyncHostTest, AFullDiskAnsweringOnly426IsToldAsAFullDisk) {
  Start("ftp");
  if (Halted()) return;
  const QString local = PathOf("publish");
  WriteBytes(local + "/index.html", "<p>home</p>");
  WriteBytes(local + "/_scripts/site.js", QByteArray(20000, 's'));
  ASSERT_TRUE(Publish(local, "/", "time").success);
  const QByteArray former = ReadBytes(FHost + "/_scripts/site.js");
  FFtp.Stop();
  Start("ftp", {"ZV_FTP_FULL=426"});
  if (Halted()) return;
  WriteBytes(local + "/_scripts/site.js", QByteArray(30000, 't'));
  const TZvTransferStatus s = Publish(local, "/", "size");
  EXPECT_FALSE(s.success);
  EXPECT_EQ(PublishFailureReasons(s.log),
            "The host has no room left for the files: free some space on your web space or ask your host for more.\r\n")
      << s.log.toStdString();
  EXPECT_EQ(ReadBytes(FHost + "/_scripts/site.js"), former);
  EXPECT_EQ(TemporaryCopies(FHost), QStringList{});
}

} // namespace test_uzvSyncRemote
