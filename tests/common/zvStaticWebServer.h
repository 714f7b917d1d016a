// Python's file server on the loopback address, for tests that fetch from a web address.
#pragma once

#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QThread>

#include "zvTestSupport.h"

namespace zvtest {

// Starts python3 with args (its output dropped) and waits until port accepts connections;
// false when it did not start or never listened. Python starts slowly on a busy machine.
inline bool StartWebServer(QProcess& server, const QStringList& args, int port) {
  server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  server.setStandardOutputFile(QProcess::nullDevice());
  server.start(QStringLiteral("python3"), args);
  if (!server.waitForStarted()) return false;
  for (int i = 0; i < 600 && !Accepts(port) && server.state() == QProcess::Running; ++i) QThread::msleep(50);
  return Accepts(port);
}

// The files of folder served at http://127.0.0.1:port/.
inline bool StartStaticWebServer(QProcess& server, const QString& folder, int port) {
  return StartWebServer(server, {"-m", "http.server", "--bind", "127.0.0.1", "-d", folder, QString::number(port)}, port);
}

} // namespace zvtest
