// Publishing as the user waits for it, over FTP (python3-pyftpdlib) and SFTP (sshd with a
// configuration of its own), both on loopback, on sites of 1,000 and 10,000 page topics open in
// the program's main window, which this benchmark makes as the program does (its registrations,
// the window, the publish frame; the other work frames are left out: a publication does not
// use them). The window's buttons are clicked and their questions answered (Yes to saving the
// changes, No to the others):
// - "Publish changes" after one paragraph of the open site was changed: the save the button
//   asks for, the build behind the build window, the transfer in the mode the button picks and
//   the record of the run's values after a success; against the same build (called directly) followed by
//   "lftp -e 'mirror -R'" of the same output to another folder of the same server;
// - "Publish full website" into an empty server folder with nothing built and no manifest of
//   an earlier publication; against the same build followed by lftp's mirror, and its transfer
//   alone against lftp's mirror alone.
// Over SFTP the program sends with several transfer tools side by side (four connections): the
// row "SFTP -P4" compares the same publication with lftp's "mirror -R --parallel=4" as well, so
// that like is compared with like beside the one-connection mirror of the row "SFTP".
// The site has its home page's thumbnails, as every site has after its first save. Rounds take
// turns (the order alternates) so that the machine's load falls on both alike; each line gives
// the medians of its rounds and the median of the rounds' ratios, then the button's phases
// (medians): the save (with the checks before the build), the build in its window, the
// transfer, and what follows it (the record of the run's values, the end card).
//
// Usage: bench_publish [topics ...] [--rounds N]      (default 1000 10000, 5 rounds; the
//        environment's ZV_BENCH_TOPICS, a comma-separated list, sets the sizes of a quick run;
//        ZV_BENCH_FTP_DELAY=<ms> adds an FTP server whose every reply comes that late, a line
//        with latency)
// The servers and lftp end with the bench and its folders go, also when it fails or is stopped
// (zvBenchRun.h); lftp's logs stay in the bench's folder.
#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QUrl>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "fzvMainForm.h"
#include "fzvMainFrameEnd.h"
#include "fzvMainFrameSiteProps.h"
#include "fzvMainFrameStart.h"
#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvDirectories.h"
#include "uzvFolders.h"
#include "uzvGenerateSite.h"
#include "uzvHostKey.h"
#include "uzvHostWizard.h"
#include "uzvPublication.h"
#include "uzvRegistrations.h"
#include "uzvSite.h"
#include "uzvSiteBuildWindow.h"
#include "uzvSyncRemote.h"
#include "uzvTheme.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvTransferRun.h"
#include "uzvWindowAppServices.h"
#include "uzvWorkFrames.h"
#include "zvBenchTiming.h"
#include "zvBuildSite.h"
#include "zvBenchRun.h"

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

// The bench's servers and tools end with it, whatever the way it ends.
void EndWithTheBench(QProcess& process) { zvbench::TBenchRun::Adopt(process); }

int Files(const QString& folder) {
  int n = 0;
  for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext(); it.next()) ++n;
  return n;
}

bool Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  EndWithTheBench(p);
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
    EndWithTheBench(Server);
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

// The window's services, with the user's answers: Yes to saving before publishing, No to any
// other question. The log lines of the publication mark the phases of a run.
class TBenchServices : public TZvWindowAppServices {
 public:
  int MessageBox(const QString& text, TZvMsgKind, TZvMsgButtons, int) override {
    if (text.startsWith(QLatin1String("Before publishing"))) return mbYes;
    Questions << text.left(80);
    return mbNo;
  }
  void Log(const QString& line) override {
    if (line.startsWith(QLatin1String("Publish starts on"))) TransferStart = Clock.nsecsElapsed();
    if (line.startsWith(QLatin1String("Publish ends")) || line.startsWith(QLatin1String("Publish aborted")))
      TransferEnd = Clock.nsecsElapsed();
    if (line.startsWith(QLatin1String("Publish aborted"))) Failures << line;
  }
  QElapsedTimer Clock;
  qint64 TransferStart = 0, TransferEnd = 0;
  QStringList Questions, Failures;
};

// One protocol's server as the site's host settings name it and as lftp opens it.
struct TTarget {
  QString Name;                   // "FTP", "SFTP"
  int Mode = 0;                   // site.host.ftp_server_mode: 0 FTP, 2 SFTP
  QString Server;                 // site.host.ftp_server: host, port and our folder
  QString Login, Password, Pin;   // the site's login, password and pinned host key
  QString Theirs;                 // lftp's folder as the protocol names it
  QString OursLocal, TheirsLocal; // both folders on this machine's disk
  QString Open;                   // lftp's "open" line for the plain mirror, with its settings before it
  QStringList SshOptions;
  QString Mirror = QStringLiteral("mirror -R"); // lftp's command for the reference
};

// The button's phases of one run, in milliseconds.
struct TPhases {
  double Save = 0, Build = 0, Transfer = 0, After = 0;
};

struct TLine {
  QString What;
  TPairedTimes Times;
  TPhases Phases;
  double Build = 0, Lftp = 0; // the reference's own parts (medians)
};

double Ms(qint64 ns) { return double(ns) / 1e6; }

} // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_publish");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
#ifndef NDEBUG
  std::printf("Built with assertions, not as make bench builds: the times are not those of the optimised program.\n");
#endif
  QList<int> sizes;
  int rounds = 5;
  const QStringList args = app.arguments().mid(1);
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
      rounds = args[++i].toInt();
    else
      sizes << args[i].toInt();
  }
  if (sizes.isEmpty())
    for (const QString& n : qEnvironmentVariable("ZV_BENCH_TOPICS").split(u',', Qt::SkipEmptyParts))
      if (n.trimmed().toInt() > 0) sizes << n.trimmed().toInt();
  if (sizes.isEmpty()) sizes = {1000, 10000};
  rounds = std::max(rounds, 3);
  if (QStandardPaths::findExecutable("lftp").isEmpty() || QProcess::execute(kPython, {"-c", "import pyftpdlib"}) != 0 ||
      !QFileInfo("/usr/sbin/sshd").isExecutable()) {
    std::printf("lftp, python3-pyftpdlib and openssh-server are needed\n");
    return 1;
  }
  QTemporaryDir root;
  if (!root.isValid()) {
    std::printf("no temporary folder\n");
    return 1;
  }
  const QString server = root.filePath("server");

  // The program's folders, settings and registrations, as its start-up makes them.
  TZvFolders folders = ZvFolders();
  folders.DataDir = root.filePath("user") + u'/';
  folders.SitesDir = root.filePath("sites") + u'/';
  SetZvFolders(folders);
  QDir().mkpath(root.filePath("user/temp"));
  QDir().mkpath(root.filePath("sites"));
  {
    // A links file of our own: the start asks no server for a newer one.
    QFile links(root.filePath("user/dovran14.ini"));
    if (links.open(QIODevice::WriteOnly)) links.write("[General]\r\nlocal=1\r\n");
  }
  SetSettingsIni(nullptr);
  // The site's address is not a loopback one: no request to its scripts after a publication,
  // no check of its domain.
  SettingsIni().WriteBool("General", "CheckIServData", false);
  SettingsIni().WriteInteger("General", "IgnoreDomainCheck", 1);
  SettingsIni().WriteInteger("Updates", "BlogPostCount", 0);
  SettingsIni().WriteDateTime("Updates", "LastBlogPostCountCheck", QDateTime::currentDateTime());
  RegisterProgramHooks();
  ClearWorkFrameClasses();
  RegisterStartFrame();
  RegisterSitePropsFrame();
  RegisterPublishFrame();
  TBenchServices services;
  services.Clock.start();
  SetAppServices(&services);

  // The servers.
  QProcess ftp;
  ftp.setStandardOutputFile(QProcess::nullDevice());
  ftp.setStandardErrorFile(QProcess::nullDevice());
  const int ftpPort = FreePort();
  QDir().mkpath(server);
  EndWithTheBench(ftp);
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
                     0,
                     QStringLiteral("127.0.0.1:%1/ftp-zarvo").arg(ftpPort),
                     kUser,
                     kPassword,
                     {},
                     "/ftp-lftp",
                     server + "/ftp-zarvo",
                     server + "/ftp-lftp",
                     QStringLiteral("open --env-password -u %1 ftp://127.0.0.1:%2").arg(kUser).arg(ftpPort),
                     {}};
  targets << TTarget{"SFTP",
                     2,
                     QStringLiteral("127.0.0.1:%1%2/sftp-zarvo").arg(ssh.Port).arg(server),
                     ssh.User,
                     {},
                     ssh.Pin(),
                     server + "/sftp-lftp",
                     server + "/sftp-zarvo",
                     server + "/sftp-lftp",
                     QStringLiteral("set sftp:connect-program \"%1\"; open -u %2, sftp://127.0.0.1:%3")
                         .arg(sshProgram, ssh.User)
                         .arg(ssh.Port),
                     ssh.ClientOptions()};
  // The same publication against the mirror with as many connections as the program's tools.
  targets << targets.last();
  targets.last().Name = QStringLiteral("SFTP -P4");
  targets.last().Server = QStringLiteral("127.0.0.1:%1%2/sftp4-zarvo").arg(ssh.Port).arg(server);
  targets.last().Theirs = server + "/sftp4-lftp";
  targets.last().OursLocal = server + "/sftp4-zarvo";
  targets.last().TheirsLocal = server + "/sftp4-lftp";
  targets.last().Mirror = QStringLiteral("mirror -R --parallel=4");

  // A line with latency, when asked for: an FTP server whose every reply comes late.
  QProcess slowFtp;
  const int delay = qEnvironmentVariableIntValue("ZV_BENCH_FTP_DELAY");
  if (delay > 0) {
    const int port = FreePort();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZV_FTP_DELAY", QString::number(delay));
    slowFtp.setProcessEnvironment(env);
    slowFtp.setStandardOutputFile(QProcess::nullDevice());
    slowFtp.setStandardErrorFile(QProcess::nullDevice());
    EndWithTheBench(slowFtp);
    slowFtp.start(kPython, {ZV_FTP_SERVER, server, QString::number(port), kUser, kPassword});
    if (!slowFtp.waitForStarted() || !WaitForPort(port)) {
      std::printf("the FTP server with latency did not start\n");
      return 1;
    }
    targets << TTarget{QStringLiteral("FTP %1ms").arg(delay),
                       0,
                       QStringLiteral("127.0.0.1:%1/ftpd-zarvo").arg(port),
                       kUser,
                       kPassword,
                       {},
                       "/ftpd-lftp",
                       server + "/ftpd-zarvo",
                       server + "/ftpd-lftp",
                       QStringLiteral("open --env-password -u %1 ftp://127.0.0.1:%2").arg(kUser).arg(port),
                       {}};
  }

  TZvMainForm form;
  ConnectMainWindow(form);
  form.FNoSound = true;
  bool ok = true;
  QList<TLine> lines;
  QStringList heads;
  for (const int topics : sizes) {
    const QString siteFile = WriteBenchSite(root.filePath(QStringLiteral("sites/bench%1").arg(topics)), topics);
    // The site before it closes without the save question (the reference's edits are unsaved).
    form.CloseSite(true);
    if (!form.OpenSite(siteFile, false, false, false) || !form.CurrentSite()) {
      std::printf("the site could not be opened\n");
      return 1;
    }
    TZvSite& site = *form.CurrentSite();
    // The home page's thumbnails, as a site has them after its first save.
    {
      auto* theme = dynamic_cast<TZvTheme*>(site.NewTheme());
      const QString dir = theme && theme->IsOpen() ? theme->ThemeDirData() : site.DirData() + "_frame/";
      QDir().mkpath(dir);
      QImage thumb(512, 384, QImage::Format_RGB32);
      thumb.fill(Qt::white);
      thumb.save(dir + "thumb.large.jpg");
      thumb.scaled(256, 192).save(dir + "thumb.jpg");
    }
    site.SettingsArea("site")->WriteBool("display_legal_warnings", false);
    site.SetIServCap("php", iscSupported);
    site.SetIServCap("phpmail", iscSupported);
    form.SaveSite(false);
    form.GotoFrame(50, 0);
    auto* frame = dynamic_cast<TZvMainFrameEnd*>(form.FramePtrFromFrameID(50));
    // The frame's controls, found by name as a user's tools would.
    auto* endTitle = frame ? frame->findChild<QLabel*>(QStringLiteral("lblPublishEndTitle")) : nullptr;
    auto* endDetails = frame ? frame->findChild<QLabel*>(QStringLiteral("lblPublishEndDetails")) : nullptr;
    auto* publishAll = frame ? frame->findChild<QPushButton*>(QStringLiteral("sbtPublishAll")) : nullptr;
    auto* publishChanges = frame ? frame->findChild<QPushButton*>(QStringLiteral("btnDirectPublish")) : nullptr;
    if (!endTitle || !endDetails || !publishAll || !publishChanges) {
      std::printf("no publish frame\n");
      return 1;
    }
    const QString local = QDir(site.DirOutputPublish()).absolutePath();
    const QString logs = site.DirData() + "_temp/";
    // The paragraph changed before each "Publish changes", made longer each time.
    TZvTopic* edited = site.TopicList()->Topic(qMin(100, site.TopicList()->Count() - 1));
    TXMLTag* paragraph = edited->Item_GetBrickVals(edited->Item_GetAllItems().first(), 0).first();
    int edits = 0;
    const auto editParagraph = [&] {
      paragraph->WriteString(QStringLiteral("text"),
                             BenchParagraphText(100, 0) + QString(QStringLiteral(" more")).repeated(++edits));
      edited->SetModified(true);
    };
    // The build as the button runs it, timed.
    qint64 buildStart = 0, buildEnd = 0;
    SiteBuildStandIn() = [&](TZvSite& s, const QString& mode, const QString& dst) {
      buildStart = services.Clock.nsecsElapsed();
      const bool built = RunSiteBuildBehindWindow(s, mode, dst);
      buildEnd = services.Clock.nsecsElapsed();
      return built;
    };
    std::vector<double> refBuilds, refLftp;
    const auto directBuild = [&] {
      const double t = Seconds([&] {
        ok = ok && PrepareSiteBuild(site, "publish", QString()) && GenerateSite(site, "publish", nullptr, QString());
      });
      refBuilds.push_back(t);
      if (!ok) std::printf("the site could not be built\n");
    };

    for (const TTarget& t : targets) {
      TransferSshOptions() = t.SshOptions;
      TXMLTag* host = site.SettingsArea("site.host");
      host->WriteString("host_name", "Bench host");
      host->WriteString("ftp_server", t.Server);
      host->WriteString("remote_pwd", "/");
      host->WriteString("remote_site", "www.example.net");
      host->WriteInteger("ftp_server_mode", t.Mode);
      host->WriteString("login", t.Login);
      host->WriteString("publish_chk_sum", EncodeFieldText(t.Password, CypherSettings().HostPasswordKey));
      SetSiteHostKey(site, t.Pin);
      form.SaveSite(false);

      // The button, clicked; the phases read from the clock.
      std::vector<TPhases> phases;
      const auto click = [&](QPushButton* button) {
        services.TransferStart = services.TransferEnd = buildStart = buildEnd = 0;
        const qint64 start = services.Clock.nsecsElapsed();
        button->click();
        const qint64 end = services.Clock.nsecsElapsed();
        if (!endTitle->text().startsWith(QLatin1String("Congratulations"))) {
          ok = false;
          std::printf("%s: publication failed: %s %s\n", qPrintable(t.Name), qPrintable(endTitle->text()),
                      qPrintable(endDetails->text()));
        }
        // The end card back to the options, as the user's next click would.
        frame->btnPublishEndClick();
        if (buildStart && services.TransferStart && services.TransferEnd)
          phases.push_back({Ms(buildStart - start), Ms(buildEnd - buildStart),
                            Ms(services.TransferEnd - services.TransferStart), Ms(end - services.TransferEnd)});
      };
      // lftp alone, the password in the environment as lftp's --env-password reads it.
      const auto mirror = [&] {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LFTP_PASSWORD", kPassword);
        p.setProcessEnvironment(env);
        EndWithTheBench(p);
        const double s = Seconds([&] {
          p.start("lftp",
                  {"--norc", "-c", t.Open + QStringLiteral("; %1 \"%2\" \"%3\"").arg(t.Mirror, local, t.Theirs)});
          p.waitForFinished(-1);
        });
        refLftp.push_back(s);
        if (p.exitCode() != 0) {
          ok = false;
          std::printf("%s: lftp failed: %s\n", qPrintable(t.Name), p.readAllStandardError().constData());
        }
      };
      const auto measure = [&](const QString& what, QPushButton* button, const std::function<void(bool ours)>& before) {
        std::vector<double> a, b, r;
        phases.clear();
        refBuilds.clear();
        refLftp.clear();
        const auto ours = [&] {
          before(true);
          return Seconds([&] { click(button); });
        };
        const auto theirs = [&] {
          before(false);
          return Seconds([&] {
            directBuild();
            if (ok) mirror();
          });
        };
        for (int i = 0; i < rounds && ok; ++i) {
          const auto [x, y] = RoundInTurns(i, ours, theirs);
          a.push_back(x);
          b.push_back(y);
          r.push_back(x / y);
        }
        std::vector<double> save, build, transfer, after;
        for (const TPhases& p : phases) {
          save.push_back(p.Save);
          build.push_back(p.Build);
          transfer.push_back(p.Transfer);
          after.push_back(p.After);
        }
        lines << TLine{QStringLiteral("%1k %2: %3").arg(topics / 1000.0).arg(t.Name, what),
                       {Median(a), Median(b), Median(r)},
                       {Median(save), Median(build), Median(transfer), Median(after)},
                       Median(refBuilds) * 1000,
                       Median(refLftp) * 1000};
      };
      // A first full publish: nothing built, nothing on the server, no manifest.
      measure("Publish full website", publishAll, [&](bool ours) {
        QDir(local).removeRecursively();
        const QString folder = ours ? t.OursLocal : t.TheirsLocal;
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        if (ours)
          for (const QString& name : {ZvPubFilesName, ZvPubHostName, ZvPubTimesName}) QFile::remove(logs + name);
      });
      // "Publish changes" after one paragraph changed in the open site.
      measure("Publish changes", publishChanges, [&](bool) { editParagraph(); });
      if (ok && (Files(t.OursLocal) != Files(local) || Files(t.TheirsLocal) != Files(local))) {
        ok = false;
        std::printf("%s: the folders on the server are not complete\n", qPrintable(t.Name));
      }
      if (!ok) break;
    }
    heads << QStringLiteral("%1 topics: %2 published files").arg(topics).arg(Files(local));
    SiteBuildStandIn() = nullptr;
    if (!ok) break;
  }
  ftp.kill();
  ftp.waitForFinished();
  form.CloseSite(true);
  SetAppServices(nullptr);
  if (!services.Questions.isEmpty()) std::printf("answered No: %s\n", qPrintable(services.Questions.join(" | ")));
  if (!ok) return 1;
  std::printf("\n%s; medians of %d rounds in turns; load average %s at the end\n", qPrintable(heads.join("; ")), rounds,
              qPrintable(LoadAverage()));
  std::printf("%-34s %9s %13s %6s | %8s %8s %9s %8s | %8s %8s\n", "from the button", "zarvo ms", "build+lftp ms",
              "ratio", "save", "build", "transfer", "after", "build", "lftp");
  for (const TLine& l : lines)
    std::printf("%-34s %9.1f %13.1f %6.2f | %8.1f %8.1f %9.1f %8.1f | %8.1f %8.1f\n", qPrintable(l.What),
                l.Times.A * 1000, l.Times.B * 1000, l.Times.Ratio, l.Phases.Save, l.Phases.Build, l.Phases.Transfer,
                l.Phases.After, l.Build, l.Lftp);
  std::printf(
      "aims: \"Publish changes\" <= 1.2 of build + lftp; \"Publish full website\" <= 1.0 of build + lftp, its "
      "transfer <= 1.0 of lftp's mirror\n");
  for (const TLine& l : lines) {
    if (l.What.endsWith(QLatin1String("Publish changes")))
      std::printf("  %-32s %.2f %s\n", qPrintable(l.What), l.Times.Ratio, l.Times.Ratio <= 1.2 ? "met" : "NOT met");
    if (l.What.endsWith(QLatin1String("Publish full website")))
      std::printf("  %-32s %.2f, transfer %.2f of lftp's mirror %s\n", qPrintable(l.What), l.Times.Ratio,
                  l.Phases.Transfer / l.Lftp,
                  l.Times.Ratio <= 1.0 && l.Phases.Transfer / l.Lftp <= 1.0 ? "met" : "NOT met");
  }
  return 0;
}
