// Python's file server on the loopback address, for tests that fetch from a web address.
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QThread>

#include "zvTestSupport.h"

namespace zvtest {

// Starts python3 with args (its output dropped) and waits until port accepts connections;
// false when it did not start or never listened within a minute (python starts slowly on a
// busy machine). Without python3 the test ends (NeedPeer).
inline bool StartWebServer(QProcess& server, const QStringList& args, int port) {
  NeedPeer(QStringLiteral("python3"));
  server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  server.setStandardOutputFile(QProcess::nullDevice());
  server.start(QStringLiteral("python3"), args);
  if (!server.waitForStarted(60000)) return false;
  QElapsedTimer clock;
  clock.start();
  while (!Accepts(port) && server.state() == QProcess::Running && clock.elapsed() < 60000) QThread::msleep(50);
  return Accepts(port);
}

// The files of folder served at http://127.0.0.1:port/.
inline bool StartStaticWebServer(QProcess& server, const QString& folder, int port) {
  return StartWebServer(server, {"-m", "http.server", "--bind", "127.0.0.1", "-d", folder, QString::number(port)}, port);
}

// A fake service at http://127.0.0.1:port/ that answers every GET through answer, Python
// source defining answer(n, path, query) -> (status, body): n counts the requests from 1, path
// is the address's path and query its decoded parameters (name -> first value, blank values
// kept). Bodies go out as UTF-8 text. Before answering, each request is appended to logFile as
// one line of JSON: "path" (with its query as received), "referer" (the header, or empty) and
// "query" (the decoded parameters).
inline bool StartRecordingWebServer(QProcess& server, int port, const QString& logFile, const QString& answer) {
  static const char* const kServer =
      "import http.server,json,sys,urllib.parse\n"
      "log,port=sys.argv[1],int(sys.argv[2])\n"
      "exec(sys.argv[3])\n"
      "class H(http.server.BaseHTTPRequestHandler):\n"
      "  n=0\n"
      "  def do_GET(self):\n"
      "    H.n+=1\n"
      "    u=urllib.parse.urlsplit(self.path)\n"
      "    q={k:v[0] for k,v in urllib.parse.parse_qs(u.query,keep_blank_values=True).items()}\n"
      "    with open(log,'a',encoding='utf-8') as f:\n"
      "      f.write(json.dumps({'path':self.path,'referer':self.headers.get('Referer',''),'query':q})+'\\n')\n"
      "    status,body=answer(H.n,u.path,q)\n"
      "    b=body.encode('utf-8')\n"
      "    self.send_response(status)\n"
      "    self.send_header('Content-Type','text/plain; charset=utf-8')\n"
      "    self.send_header('Content-Length',str(len(b)))\n"
      "    self.end_headers()\n"
      "    self.wfile.write(b)\n"
      "  def log_message(self,*a): pass\n"
      "http.server.HTTPServer(('127.0.0.1',port),H).serve_forever()\n";
  return StartWebServer(server, {"-c", kServer, logFile, QString::number(port), answer}, port);
}

} // namespace zvtest
