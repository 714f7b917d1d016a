// zvtest::LoadPage, which every browser test loads its pages with: a load that fails is loaded
// again once (on a busy machine a server may drop a request), and a page that never loads is
// reported with the reason, after its second try.
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtWebEngineWidgets/QWebEngineView>

#include "zvBrowserSupport.h"

namespace test_LoadPageInBrowser {
namespace {

// A loopback server whose first request is dropped without an answer; the later ones get a
// small page. It writes a line per request into its log.
const char* kDropsTheFirst = R"(import socket, sys, threading
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(('127.0.0.1', int(sys.argv[1])))
s.listen(16)
lock = threading.Lock()
count = [0]
def serve(c):
    data = c.recv(65536)
    if data.startswith(b'GET / '):
        with lock:
            count[0] += 1
            first = count[0] == 1
            with open(sys.argv[2], 'a') as log:
                log.write('dropped\n' if first else 'served\n')
        if not first:
            c.sendall(b'HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 28\r\nConnection: close\r\n\r\n'
                      b'<title>second try</title>ok.')
    elif data:
        c.sendall(b'HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n')
    c.close()
while True:
    c, _ = s.accept()
    threading.Thread(target=serve, args=(c,), daemon=True).start()
)";

class LoadPageTest : public zvtest::TempDirTest {
 protected:
  void TearDown() override {
    if (FServer.state() != QProcess::NotRunning) {
      FServer.kill();
      FServer.waitForFinished(zvtest::kWaitMs);
    }
    zvtest::TempDirTest::TearDown();
  }
  QProcess FServer;
};

TEST_F(LoadPageTest, AFailedLoadIsLoadedAgainOnceAndANeverLoadingPageSaysWhy) {
  zvtest::NeedPeer(QStringLiteral("python3"));
  const int port = zvtest::FreePort();
  const QString log = PathOf(QStringLiteral("requests.log"));
  FServer.start(QStringLiteral("python3"),
                {QStringLiteral("-c"), QString::fromLatin1(kDropsTheFirst), QString::number(port), log});
  ASSERT_TRUE(FServer.waitForStarted(zvtest::kWaitMs));
  ASSERT_TRUE(zvtest::WaitFor([&] { return zvtest::Accepts(port); }));

  QWebEngineView view;
  view.resize(400, 300);
  view.show();
  QString error;
  ASSERT_TRUE(zvtest::LoadPage(view, QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), &error))
      << error.toStdString();
  EXPECT_TRUE(zvtest::WaitFor([&] { return view.title() == QLatin1String("second try"); }))
      << view.title().toStdString();
  EXPECT_EQ(QString::fromUtf8(zvtest::ReadBytes(log)), QStringLiteral("dropped\nserved\n"));
  EXPECT_TRUE(error.isEmpty());

  // Nothing listens: both tries fail, and the answer says why.
  FServer.kill();
  FServer.waitForFinished(zvtest::kWaitMs);
  ASSERT_TRUE(zvtest::WaitFor([&] { return !zvtest::Accepts(port); }));
  EXPECT_FALSE(zvtest::LoadPage(view, QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), &error));
  EXPECT_TRUE(error.contains(QLatin1String("error"))) << error.toStdString();
}

} // namespace
} // namespace test_LoadPageInBrowser
