// One running program per user: the first start listens on a local socket; a later start
// asks it to come to the front and ends.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class QLocalServer;

class TZvInstanceGuard : public QObject {
  Q_OBJECT
public:
  // name: the socket name; empty gives "zarvo-<user id>".
  explicit TZvInstanceGuard(const QString& name = QString(), QObject* parent = nullptr);
  ~TZvInstanceGuard() override;

  // True when this process is the first instance: no other answers on the socket, and this
  // one listens now (a socket left by a crashed run is removed first).
  bool Acquire();
  // Asks the first instance to come to the front; true when it received the request.
  bool RequestRaise(int timeoutMs = 3000);
  // Stops listening.
  void Release();

  QString Name() const { return FName; }

Q_SIGNALS:
  // Another start asked this instance to come to the front.
  void RaiseRequested();

private:
  void OnConnection();
  QString FName;
  QLocalServer* FServer = nullptr;
};

// Brings a window to the front: restored when minimised, raised and activated.
class QWidget;
void RaiseAppWindow(QWidget* window);
