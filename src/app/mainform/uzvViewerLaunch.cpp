/*
 * Starts outside programs to show a web address, a file or a folder, and turns what can be seen of
 * the process into a yes or no. A target is checked first and then handed to StartViewer with
 * xdg-open; a web address goes on to the browsers found on the path when that fails.
 * OpenAddressOrTell works with whatever opener the caller gives it and falls back to
 * TellNotOpened, which logs the target and offers, through AskToCopy, to put it on the clipboard.
 */
#include "uzvViewerLaunch.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include "sDVGettext.h"
#include "uzvAppServices.h"

bool StartViewer(const QString& program, const QStringList& args, int waitMs) {
  // Not owned by anything: a viewer still running when this program ends goes on.
  auto* p = new QProcess;
  p->setProgram(program);
  p->setArguments(args);
  p->setStandardInputFile(QProcess::nullDevice());
  p->setStandardOutputFile(QProcess::nullDevice());
  p->setStandardErrorFile(QProcess::nullDevice());
  p->start();
  // This wait of up to five seconds comes on top of waitMs and handles no window events.
  if (!p->waitForStarted(5000)) {
    delete p;
    return false;
  }
  QElapsedTimer timer;
  timer.start();
  // Waiting in slices of 50 ms lets window events be handled in between, so other handlers of the
  // program can run before this function returns.
  while (p->state() != QProcess::NotRunning && timer.elapsed() < waitMs) {
    p->waitForFinished(50);
    AppServices().ProcessMessages();
  }
  // Destroying a QProcess kills its running child, so the object is left alive and deletes itself
  // once the viewer has ended.
  if (p->state() != QProcess::NotRunning) {
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    return true;
  }
  const bool ok = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
  delete p;
  return ok;
}

QStringList FallbackBrowsers() {
  QStringList found;
  for (const char* name : {"sensible-browser", "x-www-browser", "firefox-esr", "firefox", "chromium",
                           "chromium-browser", "google-chrome", "epiphany-browser", "konqueror"}) {
    const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!exe.isEmpty() && !found.contains(exe)) found << exe;
  }
  return found;
}

bool OpenWebAddressWatched(const QString& address) {
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
  if (!url.isValid() || !(web || scheme == QLatin1String("mailto"))) {
    AppServices().Log(QStringLiteral("Address not opened: %1").arg(address));
    return false;
  }
  const QString text = url.toString(QUrl::FullyEncoded);
  if (StartViewer(QStringLiteral("xdg-open"), {text})) return true;
  // A mail address is not tried on the browsers.
  if (!web) return false;
  for (const QString& browser : FallbackBrowsers())
    if (StartViewer(browser, {text})) return true;
  return false;
}

bool OpenLocalPathWatched(const QString& path) {
  if (path.isEmpty() || !QFileInfo::exists(path)) return false;
  // An absolute path begins with "/", so a file named "-x" cannot be taken for an option.
  return StartViewer(QStringLiteral("xdg-open"), {QFileInfo(path).absoluteFilePath()});
}

void TellNotOpened(const QString& target, TZvNotOpened kind) {
  const QString shown = kind == TZvNotOpened::Page ? target : QDir::toNativeSeparators(target);
  QString text;
  switch (kind) {
  case TZvNotOpened::Page:
    text = ZvTr(
        "No web browser could open the page:\r\n%s\r\n\r\nDo you want to copy its address, to open it "
        "yourself?");
    break;
  case TZvNotOpened::File:
    text = ZvTr("No program could open the file:\r\n%s\r\n\r\nDo you want to copy its path, to open it yourself?");
    break;
  }
  AppServices().Log(QStringLiteral("Nothing could open ") + shown);
  AskToCopy(text.replace(QStringLiteral("%s"), shown), shown);
}

void AskToCopy(const QString& question, const QString& value) {
  if (AppServices().MessageBox(question, TZvMsgKind::Warning, mbYes | mbNo, mbYes) != mbYes) return;
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(value);
}

void OpenAddressOrTell(const std::function<bool(const QString&)>& open, const QString& address) {
  if (address.trimmed().isEmpty()) return;
  if (!open || !open(address)) TellNotOpened(address, TZvNotOpened::Page);
}
