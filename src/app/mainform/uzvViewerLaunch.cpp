#include "uzvViewerLaunch.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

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
  if (!p->waitForStarted(5000)) {
    delete p;
    return false;
  }
  QElapsedTimer timer;
  timer.start();
  while (p->state() != QProcess::NotRunning && timer.elapsed() < waitMs) {
    p->waitForFinished(50);
    AppServices().ProcessMessages();
  }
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
