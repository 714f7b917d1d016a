/*
 * Builds an argument list for xdg-email from the fields of a mail, runs the tool and translates
 * its exit code into a Simple MAPI code. Send asks XdgEmailArguments for the list first; a code
 * other than 0 from there ends the hand-off before any program is started. Otherwise the tool is
 * looked up on the search path and run through RunProcessCaptured, which returns only when it has
 * ended. The outcome stays in FLastError until the next Send, and MapiErrorText gives the words
 * for it.
 */
#include "sDVMAPI.h"

#include "sDVProcess.h"

#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

namespace {

const int kMapiFailure = 2;
const int kMapiAttachmentNotFound = 11;
const int kMapiAttachmentOpenFailure = 12;
const int kMapiBadRecipients = 25;

} // namespace

QString MapiErrorText(int code) {
  switch (code) {
  case 1: return QStringLiteral("User cancelled request");
  case 2: return QStringLiteral("General MAPI failure");
  case 3: return QStringLiteral("Logon failure");
  case 4: return QStringLiteral("Disk full");
  case 5: return QStringLiteral("Insufficient memory");
  case 6: return QStringLiteral("Access denied");
  case 8: return QStringLiteral("Too many sessions");
  case 9: return QStringLiteral("Too many files open");
  case 10: return QStringLiteral("Too many recipients");
  case 11: return QStringLiteral("Attachment not found");
  case 12: return QStringLiteral("Failed to open attachment");
  case 13: return QStringLiteral("Failed to write attachment");
  case 14: return QStringLiteral("Unknown recipient");
  case 15: return QStringLiteral("Invalid recipient type");
  case 16: return QStringLiteral("No messages");
  case 17: return QStringLiteral("Invalid message");
  case 18: return QStringLiteral("Text too large.");
  case 19: return QStringLiteral("Invalid session");
  case 20: return QStringLiteral("Type not supported");
  case 21: return QStringLiteral("Ambiguous recipient");
  case 22: return QStringLiteral("Message in use");
  case 23: return QStringLiteral("Network failure");
  case 24: return QStringLiteral("Invalid edit fields");
  case 25: return QStringLiteral("Invalid recipients");
  case 26: return QStringLiteral("Not supported");
  default: return QStringLiteral("Unknown Error Code: %1").arg(code);
  }
}

// Clears the name as well, so that a caller who ignores the result does not go on with an old one.
bool GetDefaultMapiProfile(QString& profileName) {
  profileName.clear();
  return false;
}

TDVMAPIMail::TDVMAPIMail(QObject* owner) : QObject(owner) {}

QStringList TDVMAPIMail::XdgEmailArguments(int* errorCode) const {
  *errorCode = 0;
  QStringList args{QStringLiteral("--utf8")};
  QStringList to;
  for (const QString& entry : Recipients) {
    QString address = entry;
    QString option;
    // The prefix is cut off together with its colon, 3 or 4 characters, and blanks after it go
    // with the trimming: "cc: ann" becomes the option --cc and the address ann.
    if (address.startsWith(QLatin1String("CC:"), Qt::CaseInsensitive)) {
      option = QStringLiteral("--cc");
      address.remove(0, 3);
    } else if (address.startsWith(QLatin1String("BCC:"), Qt::CaseInsensitive)) {
      option = QStringLiteral("--bcc");
      address.remove(0, 4);
    }
    address = address.trimmed();
    // A blank entry, or a prefix with nothing behind it, is passed over and is no error.
    if (address.isEmpty()) continue;
    // Nothing that the tool could take for an option or a mailto address with its own fields.
    if (address.startsWith(u'-') || address.contains(u'?') ||
        address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
      *errorCode = kMapiBadRecipients;
      return {};
    }
    // Addresses without a prefix are plain arguments and not option values, so they are collected
    // apart and follow all options at the end.
    if (option.isEmpty())
      to.append(address);
    else
      args << option << address;
  }
  if (!Subject.isEmpty()) args << QStringLiteral("--subject") << Subject;
  if (!Body.isEmpty()) args << QStringLiteral("--body") << Body;
  // The files are checked in list order and the first bad one decides the code; the arguments
  // gathered so far are then dropped.
  for (const QString& file : Attachments) {
    const QFileInfo fi(file);
    if (!fi.isFile()) {
      *errorCode = kMapiAttachmentNotFound;
      return {};
    }
    if (!fi.isReadable()) {
      *errorCode = kMapiAttachmentOpenFailure;
      return {};
    }
    // An absolute path holds in whatever folder the mail program runs.
    args << QStringLiteral("--attach") << fi.absoluteFilePath();
  }
  return args + to;
}

bool TDVMAPIMail::Send() {
  int code = 0;
  const QStringList args = XdgEmailArguments(&code);
  if (code != 0) {
    FLastError = code;
    return false;
  }
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
  if (tool.isEmpty()) {
    FLastError = kMapiFailure;
    return false;
  }
  // The output is not kept. A result of -1, when the tool could not be started, falls into the
  // default case and becomes code 2; RunProcessCaptured has then already shown a message box.
  const int exitCode = RunProcessCaptured(tool, args, nullptr);
  switch (exitCode) {
  case 0: FLastError = 0; break;
  case 2: FLastError = kMapiAttachmentNotFound; break;   // a file does not exist
  case 5: FLastError = kMapiAttachmentOpenFailure; break; // no permission to read a file
  default: FLastError = kMapiFailure; break;             // no mail program, or it failed
  }
  return FLastError == 0;
}
