/*
 * Lets the first process hold a named local socket and a later start ask it to come forward.
 * Acquire() probes the name, then listens on it; RequestRaise() sends one line that OnConnection()
 * in the first process answers and turns into a signal. FServer is set exactly while this process
 * listens.
 */
#include "uzvSingleInstance.h"

#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>
#include <QtWidgets/QWidget>

#include <unistd.h>

namespace {

const QByteArray kRaise = "raise\n";

} // namespace

TZvInstanceGuard::TZvInstanceGuard(const QString& name, QObject* parent)
    : QObject(parent), FName(name.isEmpty() ? QStringLiteral("zarvo-%1").arg(getuid()) : name) {}

TZvInstanceGuard::~TZvInstanceGuard() { Release(); }

bool TZvInstanceGuard::Acquire() {
  if (FServer) return true;
  {
    QLocalSocket probe;
    probe.connectToServer(FName);
    if (probe.waitForConnected(1000)) return false;
  }
  // Nobody answers: a socket file left behind by a run that ended abnormally goes.
  QLocalServer::removeServer(FName);
  auto* server = new QLocalServer(this);
  // Has to come before listen(), which creates the socket with this access.
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(FName)) {
    delete server;
    return false;
  }
  // Stored only after listen() succeeded, so a failed try leaves it null and Acquire() can be
  // called again.
  FServer = server;
  connect(FServer, &QLocalServer::newConnection, this, &TZvInstanceGuard::OnConnection);
  return true;
}

bool TZvInstanceGuard::RequestRaise(int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(FName);
  // Each of the three waits gets the full timeout: with 3000 ms the call can block for about 9
  // seconds.
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(kRaise);
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  // The first instance answers once it took the request.
  return socket.waitForReadyRead(timeoutMs) && socket.readAll().startsWith("ok");
}

void TZvInstanceGuard::Release() {
  if (!FServer) return;
  FServer->close();
  delete FServer;
  FServer = nullptr;
}

void TZvInstanceGuard::OnConnection() {
  while (QLocalSocket* socket = FServer->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      // An incomplete line stays buffered until a later readyRead brings its newline.
      if (!socket->canReadLine()) return;
      const QByteArray line = socket->readLine(64);
      if (line == kRaise) {
        socket->write("ok\n");
        socket->flush();
        Q_EMIT RaiseRequested();
      }
      socket->disconnectFromServer();
    });
  }
}

void RaiseAppWindow(QWidget* window) {
  if (!window) return;
  if (window->isMinimized()) window->showNormal();
  window->show();
  window->raise();
  window->activateWindow();
}
