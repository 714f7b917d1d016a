// Facts about the computer and about program files, for the support report and the version
// checks. They come from /etc/os-release, uname, /proc/cpuinfo, the desktop's default
// applications (mimeapps.list and .desktop entries) and QSysInfo. What only Windows knows
// (antivirus product, Microsoft account, old mail programs' accounts, version resources of
// other programs) gives the documented fall-back: an empty text, "<AV not found>", an empty
// account list, unchanged version fields.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// Version data of a program file.
struct TFileVersionInfo {
  QString Filename;
  QString Comments;
  QString CompanyName;
  QString FileDescription;
  QString FileVersion;
  QString InternalName;
  QString LegalCopyright;
  QString LegalTrademark;
  QString OriginalFilename;
  QString ProductName;
  QString ProductVersion;
  QString PrivateBuild;
  QString SpecialBuild;
};

// The system for display: caption + " x64" on a 64-bit system + " [" + kernel version + "]",
// for example "Debian GNU/Linux 12 (bookworm) x64 [6.1]".
QString GetWindowsVersionText();
// The same from its parts; without a caption: "[" + kernel + "] Unknown Platform (Build n)".
QString WindowsVersionText(const QString& caption, const QString& kernel, bool is64, bool isServer,
                           int build);
// The system's name (PRETTY_NAME of os-release), without "Microsoft", trimmed.
QString GetOsCaptionWMI();
QString OsCaptionFromOsRelease(const QString& osReleaseText);
// major.minor of the running kernel (for example "6.1"); empty when unknown or 0.0.
QString GetKernelVersionText();
// Major and minor version of the program itself (module empty) or of a module; 0 and 0 when
// it has none. True when a version was found.
bool GetModuleVersion(int& major, int& minor, const QString& module = QString());
// True for a 32-bit build running on a 64-bit system.
bool IsWow64();
bool IsWindowsServer();        // false
bool IsWindowsVistaOrLater();  // true: every supported system has what those tests guard
bool IsWindows7OrLater();      // true
// The processor's model name (the last processor listed).
QString GetProcessorName();
QString ProcessorNameFromCpuInfo(const QString& cpuInfoText);
QString GetAntivirusName();    // "<AV not found>"
QString GetComputerNameText(); // host name
QString GetWindowsUserName();  // login name
QString GetWindowsAccountEmail(); // empty
// mode 0: the display name of the default mail program; mode 1: its program file name in
// lower case. Empty when none is set.
QString GetDefaultMailClient(int mode);
// The program file name of an open command, in lower case: the first word (or the quoted
// path) reduced to its file name.
QString ProgramFileFromCommand(const QString& command);

// One account of the mail accounts XML.
struct TDVMailAccount {
  QString EmailAddress;
  QString SmtpServer;
  QString SmtpPort;     // written when not empty and not "25"
  QString SmtpUserName; // written when not empty
  bool NeedPassword = false;
};
QString MailAccountsXml(const QList<TDVMailAccount>& accounts);
// The accounts of the system's old mail programs: none here.
QString GetWindowsMailAccountsXml();

// Sets Filename; the version fields are filled for the program's own executable only.
void ReadFileVersionInfo(TFileVersionInfo& info, const QString& fileName);
// The command (Exec line) of the default application for the file's type; empty when none.
QString GetOpenCommandForFile(const QString& fileName);
// The version data of the program that opens files with this extension (".pdf").
void GetAssociatedProgramInfo(TFileVersionInfo& info, const QString& extension);
// The temporary folder with a trailing "/".
QString GetTempFolder();
// Whether the program runs under Wine: never on this platform.
bool HasWineExports();
