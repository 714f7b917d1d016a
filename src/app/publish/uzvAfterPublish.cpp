/*
 * Supplies the default actions that may follow a publication, and hands each out through a
 * replaceable hook. Each hook is a static made on the first call and returned by reference, so an
 * assignment to it holds for all later callers.
 */
#include "uzvAfterPublish.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtWidgets/QApplication>

#include "uzvAppServices.h"

namespace {

void ThreeBeeps() {
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      // The window stays responsive between the beeps.
      QElapsedTimer wait;
      wait.start();
      // Half a second passes in short slices of event handling and sleep.
      while (wait.elapsed() < 500) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
      }
    }
    QApplication::beep();
  }
}

bool LogindPowerOff() {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
      QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PowerOff"));
  // Not interactive: nobody may be there to answer an authentication prompt.
  call << false;
  // Blocks the caller until the login manager answers, for at most 25 seconds; an error reply is
  // logged and gives false.
  const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, 25000);
  if (reply.type() == QDBusMessage::ErrorMessage) {
    AppServices().Log(QStringLiteral("The computer could not be powered off: ") + reply.errorMessage());
    return false;
  }
  return true;
}

} // namespace

std::function<void()>& AfterPublishSoundHook() {
  static std::function<void()> hook = ThreeBeeps;
  return hook;
}

std::function<bool()>& PowerOffHook() {
  static std::function<bool()> hook = LogindPowerOff;
  return hook;
}
