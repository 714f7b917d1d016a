// Network waits of the windows against a server that never answers: a loopback server that
// takes connections and says nothing, and a watch over the window's event loop while a wait
// runs (the ticks of a timer of the window, whether the wait's progress window came, and a
// press of its Stop once it shows).
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace zvtest {

class StalledServer {
 public:
  StalledServer() { FServer.listen(QHostAddress::LocalHost); }
  ~StalledServer() {
    while (QTcpSocket* s = FServer.nextPendingConnection()) s->abort();
    FServer.close();
  }
  bool Listening() const { return FServer.isListening(); }
  int Port() const { return FServer.serverPort(); }
  QString HostPort() const { return QStringLiteral("127.0.0.1:%1").arg(Port()); }
  QString Url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(Port()).arg(path); }

 private:
  QTcpServer FServer;
};

// Counts the ticks of a 20 ms timer of the window from its making to its end, and the longest
// time the window went without one; with stop, the
// Stop of the progress window that *dialog points to (without dialog: the wait's progress
// window shown, "dlgWaiting") is pressed as soon as it shows.
class WaitWatch {
 public:
  static constexpr int kTickMs = 20;
  WaitWatch(const QPointer<QProgressDialog>* dialog, bool stop) : FDialog(dialog), FStop(stop) {
    QObject::connect(&FTicker, &QTimer::timeout, [this] {
      ++FTicks;
      FLongestGap = std::max(FLongestGap, FClock.elapsed() - FLastTick);
      FLastTick = FClock.elapsed();
      QProgressDialog* shown = Shown();
      if (!shown) return;
      FShown = true;
      if (FStop && !FStopped)
        if (auto* button = shown->findChild<QPushButton*>()) {
          FStopped = true;
          button->click();
        }
    });
    FTicker.start(kTickMs);
    FClock.start();
  }
  // The time since the watch began, in milliseconds.
  qint64 Elapsed() const { return FClock.elapsed(); }
  // True when the window's timer kept firing: it never went kMaxGapMs without a tick. A wait
  // that holds the window's thread shows as one gap as long as the wait; a machine so busy
  // that the test gets a sliver of a core only spaces the ticks out.
  static constexpr qint64 kMaxGapMs = 2000;
  bool TimersRan() const { return FTicks > 0 && LongestGap() < kMaxGapMs; }
  qint64 LongestGap() const { return std::max(FLongestGap, FClock.elapsed() - FLastTick); }
  int Ticks() const { return FTicks; }
  bool ProgressShown() const { return FShown; }
  bool StopPressed() const { return FStopped; }

 private:
  QProgressDialog* Shown() const {
    if (FDialog) return *FDialog && (*FDialog)->isVisible() ? FDialog->data() : nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<QProgressDialog*>(w);
          p && p->isVisible() && p->objectName() == QLatin1String("dlgWaiting"))
        return p;
    return nullptr;
  }
  const QPointer<QProgressDialog>* FDialog;
  bool FStop;
  QTimer FTicker;
  QElapsedTimer FClock;
  int FTicks = 0;
  qint64 FLastTick = 0;
  qint64 FLongestGap = 0;
  bool FShown = false;
  bool FStopped = false;
};

} // namespace zvtest
