// A loopback web server for the dead-link check: the path names the answer. "/200", "/301",
// "/302", "/403", "/404", "/500" answer that status (with a long body, of which a check reads
// only the head); "/reset" breaks the connection off without an answer; "/silent" never
// answers. Stopped with the object.
#pragma once

#include <QtCore/QProcess>
#include <QtCore/QThread>

#include "zvTestSupport.h"

namespace zvtest {

class TLinkServer {
public:
  ~TLinkServer() { Stop(); }
  // False when python3 is missing or the server did not start.
  bool Start() {
    static const char* const kServer = R"PY(
import http.server, os, socket, socketserver, struct, sys, time
port = int(sys.argv[1])
class H(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    def log_message(self, *a):
        pass
    def finish(self):
        try:
            super().finish()
        except Exception:
            pass
    def do_GET(self):
        p = self.path.split('?')[0].strip('/')
        if p == 'reset':
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))
            os.close(self.connection.detach())
            self.close_connection = True
            return
        if p == 'silent':
            time.sleep(60)
            self.close_connection = True
            return
        code = int(p) if p.isdigit() else 404
        body = b'x' * 200000
        self.send_response(code)
        if code in (301, 302):
            self.send_header('Location', 'http://127.0.0.1:%d/200' % port)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body)
        except Exception:
            self.close_connection = True
class S(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    def handle_error(self, request, address):
        pass
S(('127.0.0.1', port), H).serve_forever()
)PY";
    NeedPeer(QStringLiteral("python3"));
    FPort = FreePort();
    // The system's Python: a version manager's shim costs seconds at each start.
    FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcess.setStandardOutputFile(QProcess::nullDevice());
    FProcess.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kServer), QString::number(FPort)});
    if (!FProcess.waitForStarted()) return false;
    for (int i = 0; i < 3000 && !Accepts(FPort) && FProcess.state() == QProcess::Running; ++i) QThread::msleep(20);
    return Accepts(FPort);
  }
  void Stop() {
    if (FProcess.state() == QProcess::NotRunning) return;
    FProcess.kill();
    FProcess.waitForFinished();
  }
  int Port() const { return FPort; }
  QString Url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(FPort).arg(path); }

private:
  QProcess FProcess;
  int FPort = 0;
};

} // namespace zvtest
