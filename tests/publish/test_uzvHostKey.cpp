/*
 * Checks that ProbeHostFingerprint tells apart the reasons for not getting an SSH host key, and
 * that server names lose the root's dot before they are used. The probe runs against loopback
 * ports that refuse, stay silent or greet without showing a key, and against a name that cannot be
 * resolved. The address test needs no sockets and only compares texts.
 */
#include "uzvHostKey.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "uzvTransferScript.h"
#include "zvTestSupport.h"

namespace test_uzvHostKey {

// A loopback port that takes connections: silent (never accepted, never answered), or a
// server that greets as an SSH server and then shows no key.
class LoopbackPort {
 public:
  // A failed step leaves FPort at 0, which the test asserts against before it probes. The thread
  // starts last, when socket and port are set.
  explicit LoopbackPort(bool greets) {
    FSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (FSocket < 0 || ::bind(FSocket, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(FSocket, 16) != 0 ||
        ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&a), &size) != 0)
      return;
    FPort = ntohs(a.sin_port);
    if (greets) FThread = std::thread([this] { Serve(); });
  }
  // The thread is joined before the socket is closed, so Serve never polls a closed descriptor. A
  // silent port has no thread to join.
  ~LoopbackPort() {
    FStop = true;
    if (FThread.joinable()) FThread.join();
    if (FSocket >= 0) ::close(FSocket);
  }
  int Port() const { return FPort; }

 private:
  void Serve() {
    while (!FStop) {
      pollfd p{FSocket, POLLIN, 0};
      // The wait is cut into 100 ms so that FStop is noticed even when no client comes.
      if (::poll(&p, 1, 100) <= 0) continue;
      const int c = ::accept4(FSocket, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      static const char greeting[] = "SSH-2.0-NoKeys\r\n";
      // The terminating zero of the array is not part of the greeting, hence the size less one.
      if (::write(c, greeting, sizeof greeting - 1) > 0) {
        // What the client sends is read and dropped until it gives up or a moment passes.
        char buffer[4096];
        pollfd q{c, POLLIN, 0};
        while (!FStop && ::poll(&q, 1, 300) > 0 && ::read(c, buffer, sizeof buffer) > 0) {}
      }
      ::close(c);
    }
  }
  int FSocket = -1;
  int FPort = 0;
  // Written by the destructor's thread while Serve reads it in its own.
  std::atomic<bool> FStop{false};
  std::thread FThread;
};

TEST(HostKeyProbe, TellsWhyNoKeyWasRead) {
  zvtest::NeedPeer("ssh-keyscan");
  const LoopbackPort silent(false), noKeys(true);
  ASSERT_GT(silent.Port(), 0);
  ASSERT_GT(noKeys.Port(), 0);
  // A port that was free a moment ago has no listener, so connecting to it is refused.
  const QString refused = QString::number(zvtest::FreePort());
  const struct {
    const char* what;
    QString host;
    TZvHostProbeFault fault;
    const char* said;
  } cases[] = {
      {"a name that does not resolve", "nosuchhost.invalid:2222", TZvHostProbeFault::NameNotFound,
       "The host name nosuchhost.invalid was not found"},
      {"the same with the root's dot", "nosuchhost.invalid.", TZvHostProbeFault::NameNotFound,
       "The host name nosuchhost.invalid was not found"},
      {"a refused port", "127.0.0.1:" + refused, TZvHostProbeFault::NoAnswer, "No server answered at 127.0.0.1 port"},
      // The resolver knows "localhost" only without the root's dot: the port is reached.
      {"a refused port of a name with the root's dot", "localhost.:" + refused, TZvHostProbeFault::NoAnswer,
       "No server answered at localhost port"},
      {"a silent port", QStringLiteral("127.0.0.1:%1").arg(silent.Port()), TZvHostProbeFault::NoAnswer,
       "the port is closed or silent"},
      {"a server without keys", QStringLiteral("127.0.0.1:%1").arg(noKeys.Port()), TZvHostProbeFault::NoKey,
       "answered but showed no SSH key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TZvHostFingerprint probe = ProbeHostFingerprint("ssh", c.host);
    EXPECT_TRUE(probe.Pin.isEmpty());
    // Compared as numbers, which a failed check can print.
    EXPECT_EQ(int(probe.Fault), int(c.fault)) << probe.Error.toStdString();
    EXPECT_TRUE(probe.Error.contains(c.said)) << probe.Error.toStdString();
  }
}

TEST(HostKeyProbe, TransferAddressesUseNamesWithoutTheRootsDot) {
  const struct {
    QString server, used;
  } cases[] = {
      {"example.com.", "example.com"},
      {" example.com.:2222/www ", "example.com:2222/www"},
      {"example.com./www.", "example.com/www."},
      {"example.com", "example.com"},
      {"127.0.0.1", "127.0.0.1"},
      {"[::1]:22", "[::1]:22"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.server.toStdString());
    EXPECT_EQ(ServerWithoutRootDot(c.server), c.used);
    EXPECT_EQ(TransferAddress("sftp://", "me", "pw", c.server), "sftp://me:pw@" + c.used);
  }
}

} // namespace test_uzvHostKey
