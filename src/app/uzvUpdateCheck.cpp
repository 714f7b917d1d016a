/*
 * Fetches the newest version number from a web address and offers its download in a dialog.
 * CheckForNewVersion() tests the connection, filters the reply through VersionFromReply(), then
 * lets IsNewerVersion() and UpdateDialogDue() decide on the dialog. A newer version stays in
 * gNewVersion even when no dialog was due, and NewVersion() hands it out.
 */
#include "uzvUpdateCheck.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>

#include <optional>

#include "fzvDialogSME.h"
#include "fzvDialogUpdateZarvo.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvServiceLinks.h"

namespace {

QString gNewVersion;

} // namespace

QString UpdateVersionUrl() {
  return SettingsIni().ReadString(QStringLiteral("Updates"), QStringLiteral("VersionURL"),
                                  MakerHomePage() + QStringLiteral("download/zv14-version.txt"));
}

QString VersionFromReply(const QString& reply) {
  const QString line = reply.section(u'\n', 0, 0).trimmed();
  // One to four dotted groups: "14.2.1" passes, while "14.2-beta" or an HTML page gives an empty
  // string. Nine digits keep a group within a 32-bit int.
  static const QRegularExpression form(QStringLiteral("^\\d{1,9}(\\.\\d{1,9}){0,3}$"));
  return form.match(line).hasMatch() ? line : QString();
}

bool IsNewerVersion(const QString& running, const QString& server) {
  if (server.isEmpty()) return false;
  return CompareVersionTexts(server, running) > 0;
}

bool UpdateDialogDue(const QDateTime& lastRemind, const QDateTime& now) {
  if (!lastRemind.isValid()) return true;
  // Fractions count: exactly 3 days is not due yet, 3 days and an hour is.
  const double days = double(lastRemind.msecsTo(now)) / 86400000.0;
  return days > 3.0;
}

QString NewVersion() { return gNewVersion; }

TZvUpdateOutcome CheckForNewVersion(const QString& running, const QDateTime& now,
                                    const std::function<int(TZvDialogUpdateZarvo&)>& show) {
  // Cleared first, so a check without a connection leaves no earlier result behind.
  gNewVersion.clear();
  if (!IsInternetAvailable(3000, false)) return TZvUpdateOutcome::NoDialog;
  TZvUpdateOutcome outcome = TZvUpdateOutcome::NoDialog;
  {
    // An optional, so the cursor can end before the dialog opens.
    std::optional<TDVWaitCursor> busy(std::in_place);
    gNewVersion = VersionFromReply(HttpGetText(UpdateVersionUrl(), 10000));
    const QDateTime lastRemind = SettingsIni().ReadDateTime(QStringLiteral("Updates"),
                                                            QStringLiteral("LastRemindDate"), QDateTime());
    if (IsNewerVersion(running, gNewVersion) && UpdateDialogDue(lastRemind, now)) {
      TZvDialogUpdateZarvo dialog(nullptr, running, gNewVersion);
      QApplication::beep();
      // The busy cursor would stand over the dialog.
      busy.reset();
      // A given show function answers in place of exec(); any result but mrOk means RemindLater.
      const int result = show ? show(dialog) : dialog.exec();
      if (result == mrOk) {
        ShellOpenWebAddress(GetOnlineURL(8));
        return TZvUpdateOutcome::DownloadChosen;
      }
      outcome = TZvUpdateOutcome::RemindLater;
    }
  }
  // Kept only when it names a newer version (the main window offers its download).
  if (!IsNewerVersion(running, gNewVersion)) gNewVersion.clear();
  return outcome;
}
