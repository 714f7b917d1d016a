/*
 * Reads system files and asks Qt or the C library on each call, and keeps no results of its own.
 * The parsers take plain text or values and are separate from the getters that fetch them, so each
 * parser works on whatever input it is handed. The version text joins the os-release caption with
 * numbers cut from the kernel release. File associations run from a MIME type to a desktop entry,
 * to its Exec line, to a program path and last to ReadFileVersionInfo. A source that cannot be
 * read turns into an empty text, which the next step passes on or replaces by a fall-back.
 */
#include "sDVSysInfo.h"

#include "sDVIniFile.h"
#include "uzvAppServices.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QSysInfo>

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

// A missing file and an empty one look the same to the callers, which test only for an empty text.
// Reading to the end instead of by size also serves files under /proc, which report a size of 0.
QString ReadAllText(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

QString KernelRelease() {
  utsname u{};
  if (uname(&u) != 0) return QString();
  return QString::fromLatin1(u.release);
}

// The leading numbers of a release text such as "6.1.0-18-amd64".
QList<int> ReleaseNumbers(const QString& release) {
  QList<int> numbers;
  static const QRegularExpression re(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
  const auto m = re.match(release);
  // The list has three numbers in every case, so callers index it unchecked. "6.1.0-18-amd64"
  // gives 6, 1, 0; "5.15-rc3" gives 5, 15, 0, as a group that did not take part converts to 0; a
  // text without a leading digit gives 0, 0, 0.
  for (int i = 1; i <= 3; ++i) numbers.append(m.hasMatch() ? m.captured(i).toInt() : 0);
  return numbers;
}

// The desktop entry chosen for a MIME type in the mimeapps.list files, in XDG order.
QString DefaultDesktopEntry(const QString& mimeType) {
  QStringList lists;
  for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
    lists.append(d + QStringLiteral("/mimeapps.list"));
  for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
    lists.append(d + QStringLiteral("/mimeapps.list"));
  // The first entry that resolves ends the search, so the order of the lists is the order of
  // precedence: configuration folders before application folders, and within each the user's own
  // folder before the system's.
  for (const QString& list : lists) {
    if (!QFile::exists(list)) continue;
    const TDVIniFile ini(list);
    const QString value = ini.ReadString(QStringLiteral("Default Applications"), mimeType, QString());
    for (const QString& entry : value.split(u';', Qt::SkipEmptyParts)) {
      // An entry may name a program that is no longer installed. It then locates to nothing, and
      // the search goes on with the next entry and after that with the next list.
      const QString file =
          QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry.trimmed());
      if (!file.isEmpty()) return file;
    }
  }
  return QString();
}

QString DesktopEntryValue(const QString& desktopFile, const QString& key) {
  if (desktopFile.isEmpty()) return QString();
  const TDVIniFile ini(desktopFile);
  return ini.ReadString(QStringLiteral("Desktop Entry"), key, QString());
}

} // namespace

// The full form needs both caption and kernel; if either is empty, the caption is dropped. "Debian
// 12", "6.1", 64-bit and server give "Debian 12 x64 [6.1S]"; an empty caption with build 55 gives
// "[6.1] Unknown Platform (Build 55)".
QString WindowsVersionText(const QString& caption, const QString& kernel, bool is64, bool isServer,
                           int build) {
  if (!caption.isEmpty() && !kernel.isEmpty())
    return caption + (is64 ? QStringLiteral(" x64") : QString()) + QStringLiteral(" [") + kernel +
           (isServer ? QStringLiteral("S") : QString()) + u']';
  QString text;
  if (!kernel.isEmpty()) text = u'[' + kernel + QStringLiteral("] ");
  return text + QStringLiteral("Unknown Platform (Build %1)").arg(build);
}

// The build is the third number of the kernel release, 55 for "6.1.55", and shows only when the
// caption or the kernel text is empty.
QString GetWindowsVersionText() {
  const QList<int> n = ReleaseNumbers(KernelRelease());
  return WindowsVersionText(GetOsCaptionWMI(), GetKernelVersionText(),
                            QSysInfo::currentCpuArchitecture().contains(QLatin1String("64")),
                            IsWindowsServer(), n.at(2));
}

QString OsCaptionFromOsRelease(const QString& osReleaseText) {
  QString pretty, name, version;
  for (const QString& raw : osReleaseText.split(u'\n')) {
    const QString line = raw.trimmed();
    const qsizetype eq = line.indexOf(u'=');
    // Skips comments, lines without "=" and lines with nothing before it.
    if (eq <= 0 || line.startsWith(u'#')) continue;
    QString value = line.mid(eq + 1).trimmed();
    // Strips one pair of equal quotes. The size test keeps a lone quote from counting as both the
    // opening and the closing one.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
      value = value.mid(1, value.size() - 2);
    value.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    const QString key = line.left(eq);
    if (key == QLatin1String("PRETTY_NAME")) pretty = value;
    else if (key == QLatin1String("NAME")) name = value;
    else if (key == QLatin1String("VERSION")) version = value;
  }
  // With neither PRETTY_NAME nor NAME and VERSION this is a single blank, which the trim below
  // turns into the empty caption that WindowsVersionText tests for.
  QString caption = !pretty.isEmpty() ? pretty : (name + u' ' + version);
  caption.remove(QStringLiteral("Microsoft"), Qt::CaseInsensitive);
  return caption.trimmed();
}

QString GetOsCaptionWMI() {
  QString text = ReadAllText(QStringLiteral("/etc/os-release"));
  if (text.isEmpty()) text = ReadAllText(QStringLiteral("/usr/lib/os-release"));
  return OsCaptionFromOsRelease(text);
}

QString GetKernelVersionText() {
  const QList<int> n = ReleaseNumbers(KernelRelease());
  if (n.at(0) == 0 && n.at(1) == 0) return QString();
  return QStringLiteral("%1.%2").arg(n.at(0)).arg(n.at(1));
}

bool GetModuleVersion(int& major, int& minor, const QString& module) {
  major = 0;
  minor = 0;
  // applicationFilePath needs an application object; without one, only the empty module name can
  // be answered. Paths are compared in canonical form, so a symbolic link to the executable counts
  // as the program itself.
  const QString self = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
  if (!module.isEmpty() &&
      (self.isEmpty() || QFileInfo(module).canonicalFilePath() != QFileInfo(self).canonicalFilePath()))
    return false;
  const TZvVersion v = ZvVersion();
  major = v.Major;
  minor = v.Minor;
  return true;
}

bool IsWow64() {
  // The pointer size tells how the program was built, the CPU architecture what it runs on.
  return sizeof(void*) == 4 && QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"));
}

bool IsWindowsServer() { return false; }
bool IsWindowsVistaOrLater() { return true; }
bool IsWindows7OrLater() { return true; }

// Later lines overwrite earlier ones, and "model name" wins over the fall-back keys wherever it
// stands. Keys are compared with case, so the numeric "model" line of x86 is not taken for
// "Model".
QString ProcessorNameFromCpuInfo(const QString& cpuInfoText) {
  QString result;
  QString fallback;
  for (const QString& line : cpuInfoText.split(u'\n')) {
    const qsizetype colon = line.indexOf(u':');
    if (colon <= 0) continue;
    const QString key = line.left(colon).trimmed();
    const QString value = line.mid(colon + 1).trimmed();
    if (value.isEmpty()) continue;
    if (key == QLatin1String("model name")) result = value;
    else if (key == QLatin1String("Model") || key == QLatin1String("Hardware") ||
             key == QLatin1String("cpu model"))
      fallback = value;
  }
  return result.isEmpty() ? fallback : result;
}

QString GetProcessorName() {
  const QString name = ProcessorNameFromCpuInfo(ReadAllText(QStringLiteral("/proc/cpuinfo")));
  return name.isEmpty() ? QSysInfo::currentCpuArchitecture() : name;
}

QString GetAntivirusName() { return QStringLiteral("<AV not found>"); }

QString GetComputerNameText() { return QSysInfo::machineHostName(); }

QString GetWindowsUserName() {
  // Takes the effective user, whose rights the process has. getpwuid returns null for a user
  // without an entry, and its result lies in static storage, so the name is copied at once.
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
  return qEnvironmentVariable("USER");
}

QString GetWindowsAccountEmail() { return QString(); }

// "/usr/bin/Mailer %u" gives "mailer", and a quoted "C:\My Tools\Mail.exe" gives "mail.exe", its
// blank kept by the quotes. Without a closing quote the whole rest counts as the path.
QString ProgramFileFromCommand(const QString& command) {
  const QString c = command.trimmed();
  QString program;
  if (c.startsWith(u'"')) {
    const qsizetype end = c.indexOf(u'"', 1);
    program = end > 0 ? c.mid(1, end - 1) : c.mid(1);
  } else {
    program = c.section(u' ', 0, 0);
  }
  program.replace(u'\\', u'/');
  return program.mid(program.lastIndexOf(u'/') + 1).toLower();
}

QString GetDefaultMailClient(int mode) {
  const QString entry = DefaultDesktopEntry(QStringLiteral("x-scheme-handler/mailto"));
  if (entry.isEmpty()) return QString();
  if (mode == 0) return DesktopEntryValue(entry, QStringLiteral("Name"));
  return ProgramFileFromCommand(DesktopEntryValue(entry, QStringLiteral("Exec")));
}

QString MailAccountsXml(const QList<TDVMailAccount>& accounts) {
  const QString crlf = QStringLiteral("\r\n");
  QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + crlf +
                QStringLiteral("<mail_accounts>") + crlf;
  for (const TDVMailAccount& a : accounts) {
    xml += QStringLiteral("\t<account>") + crlf;
    xml += QStringLiteral("\t<email_address>") + a.EmailAddress + QStringLiteral("</email_address>") + crlf;
    xml += QStringLiteral("\t<smtp_server>") + a.SmtpServer + QStringLiteral("</smtp_server>") + crlf;
    // Port and user name are trimmed before the test, so " 25 " is left out like "25".
    const QString port = a.SmtpPort.trimmed();
    if (!port.isEmpty() && port != QLatin1String("25"))
      xml += QStringLiteral("\t<smtp_port>") + port + QStringLiteral("</smtp_port>") + crlf;
    const QString user = a.SmtpUserName.trimmed();
    if (!user.isEmpty())
      xml += QStringLiteral("\t<smtp_username>") + user + QStringLiteral("</smtp_username>") + crlf;
    if (a.NeedPassword) xml += QStringLiteral("\t<smtp_needpassword>true</smtp_needpassword>") + crlf;
    xml += QStringLiteral("\t</account>") + crlf;
  }
  return xml + QStringLiteral("</mail_accounts>");
}

QString GetWindowsMailAccountsXml() { return MailAccountsXml({}); }

void ReadFileVersionInfo(TFileVersionInfo& info, const QString& fileName) {
  // Set before any test, so the caller has the name even when nothing else is known. The other
  // fields keep what they held, so a reused structure would show old values.
  info.Filename = fileName;
  if (!QCoreApplication::instance() || !QFileInfo::exists(fileName)) return;
  const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
  if (QFileInfo(fileName).canonicalFilePath() != self) return;
  info.FileVersion = ZvVersionString();
  info.ProductVersion = ZvVersionString();
  info.ProductName = QStringLiteral("Zarvo");
  info.OriginalFilename = QFileInfo(self).fileName();
}

QString GetOpenCommandForFile(const QString& fileName) {
  // Matching by extension looks at the name alone, so the file need not exist;
  // GetAssociatedProgramInfo relies on this with its made-up name. The default type means that the
  // extension is unknown.
  const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
  if (!type.isValid() || type.isDefault()) return QString();
  QString entry = DefaultDesktopEntry(type.name());
  // The default may be registered under another name of the same type, so the aliases are tried
  // until one has an entry.
  for (qsizetype i = 0; entry.isEmpty() && i < type.aliases().size(); ++i)
    entry = DefaultDesktopEntry(type.aliases().at(i));
  return DesktopEntryValue(entry, QStringLiteral("Exec"));
}

void GetAssociatedProgramInfo(TFileVersionInfo& info, const QString& extension) {
  const QString command = GetOpenCommandForFile(QStringLiteral("_wgdummy") + extension);
  if (command.isEmpty()) return;
  const QString c = command.trimmed();
  // Unlike ProgramFileFromCommand this keeps folder and case, as the result must be found on disk.
  // A bare name is looked up in PATH below.
  QString program = c.startsWith(u'"') ? c.mid(1).section(u'"', 0, 0) : c.section(u' ', 0, 0);
  if (!program.contains(u'/')) {
    const QString found = QStandardPaths::findExecutable(program);
    if (!found.isEmpty()) program = found;
  }
  ReadFileVersionInfo(info, program);
}

QString GetTempFolder() {
  QString dir = QDir::tempPath();
  // The test keeps a root folder "/" from becoming "//".
  if (!dir.endsWith(u'/')) dir += u'/';
  return dir;
}

bool HasWineExports() { return false; }
