// Publishing as the user waits for it, over FTP (python3-pyftpdlib) and SFTP (sshd with a
// configuration of its own), both on loopback, with a site of 1,000 page topics open in this
// process as the window has it:
// - "Publish changes" after one paragraph of the open site was changed: what the button's
//   action runs once its questions are answered, the build included (the build's preparation
//   and the whole-site build for publishing, then the transfer in the mode the button picks),
//   against the same build followed by "lftp -e 'mirror -R'" of the same output to another
//   folder of the same server;
// - a first full publish: the same, with the output folder and both server folders empty and
//   no manifest of an earlier publication ("Publish full website").
// Rounds take turns (the order alternates) so that the machine's load falls on both alike;
// each line gives the medians of its rounds and the median of the rounds' ratios, and the
// build's own median beside them.
//
// Usage: bench_publish [topics] [rounds]      (default 1000 topics, 5 rounds)
#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "sDVFiles.h"
#include "uzvAppServices.h"
#include "uzvGenerateSite.h"
#include "uzvPublication.h"
#include "uzvSite.h"
#include "uzvSyncRemote.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvTransferRun.h"
#include "zvBenchTiming.h"
#include "zvBuildSite.h"
#include "zvProgramServices.h"

namespace {

const QString kUser = QStringLiteral("bench"), kPassword = QStringLiteral("b:en@ch");
// The system's Python, where Debian's python3-pyftpdlib is.
const QString kPython = QStringLiteral("/usr/bin/python3");

int FreePort() {
  QTcpServer s;
  return s.listen(QHostAddress::LocalHost, 0) ? s.serverPort() : 0;
}

bool WaitForPort(int port) {
  for (int i = 0; i < 800; ++i) {
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, quint16(port));
    if (probe.waitForConnected(50)) return true;
    QThread::msleep(25);
  }
  return false;
}

int Files(const QString& folder) {
  int n = 0;
  for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext(); it.next()) ++n;
  return n;
}

bool Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  p.waitForFinished(-1);
  if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return true;
  std::printf("%s failed: %s\n", qPrintable(program), p.readAll().constData());
  return false;
}

// An sshd of the bench's own: host key, login key and configuration in folder.
struct TSshServer {
  QProcess Server;
  QString Folder, User;
  int Port = 0;
  bool Start(const QString& folder) {
    Folder = folder;
    const passwd* pw = ::getpwuid(::getuid());
    User = pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
    QDir().mkpath(folder);
    for (const char* key : {"host_key", "user_key"})
      if (!Run("ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-f", folder + '/' + key})) return false;
    QFile::copy(folder + "/user_key.pub", folder + "/authorized_keys");
    QDir().mkpath("/run/sshd");
    Port = FreePort();
    const QString config = QStringLiteral(
                               "Port %1\nListenAddress 127.0.0.1\nHostKey %2/host_key\nPidFile none\n"
                               "AuthorizedKeysFile %2/authorized_keys\nStrictModes no\nUsePAM no\n"
                               "PasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                               "PermitRootLogin prohibit-password\nAllowUsers %3\n"
                               "Subsystem sftp internal-sftp\nLogLevel ERROR\n")
                               .arg(Port)
                               .arg(folder, User);
    QFile f(folder + "/sshd_config");
    if (!f.open(QIODevice::WriteOnly) || f.write(config.toUtf8()) < 0) return false;
    f.close();
    Server.setStandardOutputFile(QProcess::nullDevice());
    Server.setStandardErrorFile(folder + "/sshd.log");
    Server.start("/usr/sbin/sshd", {"-D", "-e", "-f", folder + "/sshd_config"});
    return Server.waitForStarted() && WaitForPort(Port);
  }
  // The host key as the site keeps it once accepted.
  QString Pin() const {
    QFile f(Folder + "/host_key.pub");
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QStringList key = QString::fromUtf8(f.readAll()).split(u' ');
    return QStringLiteral("[127.0.0.1]:%1 %2 %3").arg(Port).arg(key.value(0), key.value(1));
  }
  // ssh as both sides use it: the bench's key, nothing asked.
  QStringList ClientOptions() const {
    return {"-i", Folder + "/user_key", "-o", "IdentitiesOnly=yes", "-o", "PasswordAuthentication=no"};
  }
  ~TSshServer() {
    if (Server.state() != QProcess::NotRunning) {
      Server.kill();
      Server.waitForFinished();
    }
  }
};

// One protocol's server and the two ways of publishing to it.
struct TTarget {
  QString Name;                   // "FTP", "SFTP"
  QString Address;                // for the program
  QString HostKey;                // the program's pinned key
  QString Ours, Theirs;           // the remote folders as the protocols name them
  QString OursLocal, TheirsLocal; // the same on this machine's disk
  QString Open;                   // lftp's "open" line for the plain mirror, with its settings before it
  QStringList SshOptions;
};

} // namespace

int main(int argc, char** argv) {
  // Pictures are rendered without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int topics = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
  const int rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
  if (QStandardPaths::findExecutable("lftp").isEmpty() || QProcess::execute(kPython, {"-c", "import pyftpdlib"}) != 0 ||
      !QFileInfo("/usr/sbin/sshd").isExecutable()) {
    std::printf("lftp, python3-pyftpdlib and openssh-server are needed\n");
    return 0;
  }
  QTemporaryDir root;
  const QString server = root.filePath("server");

  // The site, built once for publishing.
  RegisterAsTheProgram();
  const QString siteFile = WriteBenchSite(root.filePath("site"), topics);
  TZvSite site(siteFile, true);
  AppServices().SetCurrentSite(&site);
  if (!PrepareSiteBuild(site, "publish", QString()) || !GenerateSite(site, "publish", nullptr, QString())) {
    std::printf("the site could not be built\n");
    return 1;
  }
  const QString local = QDir(site.DirOutputPublish()).absolutePath();
  std::fprintf(stderr, "built: %d files\n", Files(local));
  const QString logs = site.DirData() + "_temp/";

  // The servers.
  QProcess ftp;
  ftp.setStandardOutputFile(QProcess::nullDevice());
  ftp.setStandardErrorFile(QProcess::nullDevice());
  const int ftpPort = FreePort();
  QDir().mkpath(server);
  ftp.start(kPython, {ZV_FTP_SERVER, server, QString::number(ftpPort), kUser, kPassword});
  if (!ftp.waitForStarted() || !WaitForPort(ftpPort)) {
    std::printf("the FTP server did not start\n");
    return 1;
  }
  TSshServer ssh;
  if (!ssh.Start(root.filePath("ssh"))) {
    std::printf("sshd did not start\n");
    return 1;
  }
  const QString sshProgram =
      "ssh -a -x -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null " + ssh.ClientOptions().join(u' ');
  QList<TTarget> targets;
  targets << TTarget{"FTP",
                     TransferAddress("ftp://", kUser, kPassword, QStringLiteral("127.0.0.1:%1").arg(ftpPort)),
                     {},
                     "/ftp-zarvo",
                     "/ftp-lftp",
                     server + "/ftp-zarvo",
                     server + "/ftp-lftp",
                     QStringLiteral("open --env-password -u %1 ftp://127.0.0.1:%2").arg(kUser).arg(ftpPort),
                     {}};
  targets << TTarget{"SFTP",
                     TransferAddress("sftp://", ssh.User, {}, QStringLiteral("127.0.0.1:%1").arg(ssh.Port)),
                     ssh.Pin(),
                     server + "/sftp-zarvo",
                     server + "/sftp-lftp",
                     server + "/sftp-zarvo",
                     server + "/sftp-lftp",
                     QStringLiteral("set sftp:connect-program \"%1\"; open -u %2, sftp://127.0.0.1:%3")
                         .arg(sshProgram, ssh.User)
                         .arg(ssh.Port),
                     ssh.ClientOptions()};

  bool ok = true;
  // The paragraph changed before each "Publish changes", made longer each time.
  TZvTopic* edited = site.TopicList()->Topic(qMin(100, site.TopicList()->Count() - 1));
  TXMLTag* paragraph = edited->Item_GetBrickVals(edited->Item_GetAllItems().first(), 0).first();
  int edits = 0;
  const auto editParagraph = [&] {
    paragraph->WriteString(QStringLiteral("text"),
                           BenchParagraphText(100, 0) + QString(QStringLiteral(" more")).repeated(++edits));
    edited->SetModified(true);
  };
  std::vector<double> builds;
  const auto build = [&] {
    const double s = Seconds([&] {
      ok = ok && PrepareSiteBuild(site, "publish", QString()) && GenerateSite(site, "publish", nullptr, QString());
    });
    builds.push_back(s);
    if (!ok) std::printf("the site could not be built\n");
  };

  struct TLine {
    QString What;
    TPairedTimes Times;
    double Build = 0;
  };
  QList<TLine> lines;
  const QString load = LoadAverage();
  for (const TTarget& t : targets) {
    TransferSshOptions() = t.SshOptions;
    TZvTransferRun run;
    const auto transfer = [&](TZvPublishKind kind) {
      const TZvTransferStatus s =
          SyncRemote(run, t.Address, local, t.Ours, logs, PublishMode(kind, false), {}, 10000, t.HostKey);
      if (!s.success) {
        ok = false;
        std::printf("%s: publication failed: %s\n", qPrintable(t.Name), qPrintable(s.log));
      }
    };
    // lftp alone, the password in the environment as lftp's --env-password reads it.
    const auto mirror = [&] {
      QProcess p;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("LFTP_PASSWORD", kPassword);
      p.setProcessEnvironment(env);
      p.start("lftp", {"--norc", "-c", t.Open + QStringLiteral("; mirror -R \"%1\" \"%2\"").arg(local, t.Theirs)});
      p.waitForFinished(-1);
      if (p.exitCode() != 0) {
        ok = false;
        std::printf("%s: lftp failed: %s\n", qPrintable(t.Name), p.readAllStandardError().constData());
      }
    };
    // One line: rounds in turns of ours (the build, then our transfer) and theirs (the build,
    // then lftp's mirror); before (untimed) runs before each side.
    const auto measure = [&](const QString& what, TZvPublishKind kind, const std::function<void(bool ours)>& before) {
      std::vector<double> a, b, r;
      builds.clear();
      const auto ours = [&] {
        before(true);
        return Seconds([&] {
          build();
          if (ok) transfer(kind);
        });
      };
      const auto theirs = [&] {
        before(false);
        return Seconds([&] {
          build();
          if (ok) mirror();
        });
      };
      for (int i = 0; i < rounds && ok; ++i) {
        const auto [x, y] = RoundInTurns(i, ours, theirs);
        a.push_back(x);
        b.push_back(y);
        r.push_back(x / y);
      }
      lines << TLine{t.Name + ": " + what, {Median(a), Median(b), Median(r)}, Median(builds)};
    };
    // A first full publish: nothing built, nothing on the server, no manifest.
    measure("first full publish", TZvPublishKind::All, [&](bool ours) {
      QDir(local).removeRecursively();
      const QString folder = ours ? t.OursLocal : t.TheirsLocal;
      QDir(folder).removeRecursively();
      QDir().mkpath(folder);
      if (ours)
        for (const QString& name : {ZvPubFilesName, ZvPubHostName, ZvPubTimesName}) QFile::remove(logs + name);
    });
    // "Publish changes" after one paragraph changed in the open site.
    measure("Publish changes, one paragraph", TZvPublishKind::Changes, [&](bool) { editParagraph(); });
    if (ok && (Files(t.OursLocal) != Files(local) || Files(t.TheirsLocal) != Files(local))) {
      ok = false;
      std::printf("%s: the folders on the server are not complete\n", qPrintable(t.Name));
    }
  }
  ftp.kill();
  ftp.waitForFinished();
  AppServices().SetCurrentSite(nullptr);
  if (!ok) return 1;
  std::printf(
      "\n%d topics, %d published files; medians of %d rounds in turns; load average %s at the start, %s at "
      "the end\n",
      topics, Files(local), rounds, qPrintable(load), qPrintable(LoadAverage()));
  std::printf("%-40s %12s %16s %8s %12s\n", "", "zarvo ms", "build+lftp ms", "ratio", "build ms");
  for (const TLine& l : lines)
    std::printf("%-40s %12.1f %16.1f %8.2f %12.1f\n", qPrintable(l.What), l.Times.A * 1000, l.Times.B * 1000,
                l.Times.Ratio, l.Build * 1000);
  return 0;
}
