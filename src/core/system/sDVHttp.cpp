#include "sDVHttp.h"

#include "sDVAnsi.h"
#include "sDVCurl.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"

#include <QtCore/QFile>
#include <QtCore/QElapsedTimer>
#include <QtCore/QMutex>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QStringDecoder>
#include <QtCore/QUrl>

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <mutex>
#include <thread>

namespace {

const int kDefaultConnectMs = 30000;
const int kDefaultStallSeconds = 60;
// The whole call, answer included, is over after this many times the caller's time-out, or
// after kDefaultTotalMs when the caller gives none.
const int kTotalTimeoutFactor = 10;
const long kDefaultTotalMs = 30L * 60 * 1000;

QMutex gCaLock;
QString gCaFile;
QStringList gConnectTo;

QString CaFile() {
  QMutexLocker lock(&gCaLock);
  return gCaFile;
}

QStringList ConnectTo() {
  QMutexLocker lock(&gCaLock);
  return gConnectTo;
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

enum class TMethod { Head, Get, Post };

struct TRequest {
  TMethod method = TMethod::Get;
  QString url;
  int connectTimeoutMs = 0; // 0: default
  int stallTimeoutMs = 0;   // 0: default
  int totalTimeoutMs = 0;   // 0: default
  qint64 maxBody = 0;       // 0: no limit
  bool statusOnly = false;  // stop once the final answer's headers are in
  bool userAgent = true;
  QString referer;
  QString acceptLanguage;
  QByteArray postBody;
  QList<QByteArray> extraHeaders;
  const TDVHttpProgress* progress = nullptr;
  QIODevice* sink = nullptr; // takes the body instead of memory
  // takes the body block by block instead of memory; false stops the transfer
  const std::function<bool(QByteArrayView)>* receiver = nullptr;
  bool verifyPeer = true;
  int maxRedirects = 0; // redirections followed (to http or https only); 0: none
  TDVHttpAbort* abort = nullptr; // stops the exchange from another thread
  bool publicOnly = false; // no connection to an address of this computer or a local network
};

struct TResponse {
  bool ok = false;   // transfer done and status 2xx
  long status = 0;   // 0 when no answer came
  QString statusLine;
  QByteArray contentType;
  QByteArray date;   // the final answer's Date header
  qint64 contentLength = -1;
  QByteArray body;   // empty when a sink took it
  qint64 received = 0;
  QString error;     // the failure's message
  TDVHttpFailure failure = TDVHttpFailure::None;
  QString lastUrl;   // the address last requested, after the redirections followed
  int curlCode = 0;  // the transfer library's result
  bool privateAddress = false; // a connection to a local network was refused (publicOnly)
  QString redirectUrl;         // where a redirection not followed leads
};

// An IPv4 (4 bytes) or IPv6 (16 bytes) address of this computer or a local network. IPv6
// forms that carry an IPv4 address (mapped, compatible, NAT64, 6to4) are what that address is.
bool IsPrivateRawAddress(const quint8* a, int size) {
  if (size == 16) {
    static const quint8 mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    static const quint8 nat64[12] = {0, 0x64, 0xff, 0x9b, 0, 0, 0, 0, 0, 0, 0, 0};
    if (std::memcmp(a, mapped, 12) == 0) return IsPrivateRawAddress(a + 12, 4);
    if (std::memcmp(a, nat64, 12) == 0) return IsPrivateRawAddress(a + 12, 4); // 64:ff9b::/96
    if (a[0] == 0x20 && a[1] == 0x02) return IsPrivateRawAddress(a + 2, 4);    // 6to4 2002::/16
    bool zeroHead = true;
    for (int i = 0; i < 12; ++i) zeroHead = zeroHead && a[i] == 0;
    // ::/96: unspecified, loopback and the IPv4-compatible addresses nothing routes.
    if (zeroHead) return true;
    if (a[0] == 0xfe && (a[1] & 0xc0) == 0x80) return true;  // link-local fe80::/10
    if (a[0] == 0xfe && (a[1] & 0xc0) == 0xc0) return true;  // site-local fec0::/10
    if ((a[0] & 0xfe) == 0xfc) return true;                  // unique local fc00::/7
    if (a[0] == 0xff) return true;                           // multicast
    static const quint8 localNat64[6] = {0, 0x64, 0xff, 0x9b, 0, 1};
    if (std::memcmp(a, localNat64, 6) == 0) return true; // local-use NAT64 64:ff9b:1::/48
    static const quint8 discard[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    if (std::memcmp(a, discard, 8) == 0) return true; // discard-only 100::/64
    static const quint8 documentation[4] = {0x20, 0x01, 0x0d, 0xb8};
    if (std::memcmp(a, documentation, 4) == 0) return true; // documentation 2001:db8::/32
    return false;
  }
  if (size != 4) return false;
  return a[0] == 0 || a[0] == 10 || a[0] == 127 || (a[0] == 100 && (a[1] & 0xc0) == 64) ||
         (a[0] == 169 && a[1] == 254) || (a[0] == 172 && (a[1] & 0xf0) == 16) || (a[0] == 192 && a[1] == 168) ||
         (a[0] == 198 && (a[1] & 0xfe) == 18) || a[0] >= 224 ||
         (a[0] == 192 && a[1] == 0 && (a[2] == 0 || a[2] == 2)) || // protocol assignments, documentation
         (a[0] == 198 && a[1] == 51 && a[2] == 100) || (a[0] == 203 && a[1] == 0 && a[2] == 113); // documentation
}

// The raw bytes and port of a socket address; false for another family.
bool RawSocketAddress(const sockaddr* address, QByteArray* raw, quint16* port) {
  if (address->sa_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    *raw = QByteArray(reinterpret_cast<const char*>(&in->sin_addr), 4);
    *port = ntohs(in->sin_port);
    return true;
  }
  if (address->sa_family == AF_INET6) {
    const auto* in = reinterpret_cast<const sockaddr_in6*>(address);
    *raw = QByteArray(reinterpret_cast<const char*>(&in->sin6_addr), 16);
    *port = ntohs(in->sin6_port);
    return true;
  }
  return false;
}

// Keeps a request to public addresses: every connection the transfer library opens passes
// here with the address it goes to, after name resolution and for each redirection.
struct TReachGuard {
  // The targets of SetHttpConnectTo and the proxies of the environment, taken as given (port 0:
  // any port).
  QList<QPair<QByteArray, quint16>> Routes;
  bool Refused = false;
};

curl_socket_t OnOpenSocket(void* clientp, curlsocktype purpose, curl_sockaddr* address) {
  auto* guard = static_cast<TReachGuard*>(clientp);
  QByteArray raw;
  quint16 port = 0;
  if (purpose == CURLSOCKTYPE_IPCXN && RawSocketAddress(&address->addr, &raw, &port) &&
      IsPrivateRawAddress(reinterpret_cast<const quint8*>(raw.constData()), int(raw.size())) &&
      !guard->Routes.contains(qMakePair(raw, port)) && !guard->Routes.contains(qMakePair(raw, quint16(0)))) {
    guard->Refused = true;
    return CURL_SOCKET_BAD;
  }
  return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// The raw address of an IP address text; empty when the text is none.
QByteArray RawAddress(QString text) {
  if (text.startsWith(u'[') && text.endsWith(u']')) text = text.mid(1, text.size() - 2);
  const QByteArray latin = text.toLatin1();
  quint8 buffer[16];
  if (::inet_pton(AF_INET, latin.constData(), buffer) == 1) return QByteArray(reinterpret_cast<const char*>(buffer), 4);
  if (::inet_pton(AF_INET6, latin.constData(), buffer) == 1)
    return QByteArray(reinterpret_cast<const char*>(buffer), 16);
  return QByteArray();
}

// Every address a host name or address text resolves to (none when it does not resolve).
QList<QByteArray> ResolvedAddresses(const QString& host) {
  const QByteArray literal = RawAddress(host);
  if (!literal.isEmpty()) return {literal};
  QList<QByteArray> out;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(QUrl::toAce(host).constData(), nullptr, &hints, &found) != 0) return out;
  for (const addrinfo* a = found; a; a = a->ai_next) {
    QByteArray raw;
    quint16 port = 0;
    if (RawSocketAddress(a->ai_addr, &raw, &port) && !out.contains(raw)) out.append(raw);
  }
  ::freeaddrinfo(found);
  return out;
}

// The proxies the transfer library may take from the environment: a connection to one of them
// is the proxy's, whose address may well be local; what it is asked for is checked before.
QList<QPair<QByteArray, quint16>> EnvironmentProxies() {
  QList<QPair<QByteArray, quint16>> out;
  for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
    QString value = qEnvironmentVariable(name).trimmed();
    if (value.isEmpty()) continue;
    if (!value.contains(QLatin1String("://"))) value.prepend(QLatin1String("http://"));
    const QUrl proxy(value);
    const int port = proxy.port(0);
    for (const QByteArray& raw : ResolvedAddresses(proxy.host()))
      out.append(qMakePair(raw, quint16(port > 0 && port < 65536 ? port : 0)));
  }
  return out;
}

// Whether a route of SetHttpConnectTo ("host:port:address:port", an empty host or port for
// any) takes requests for host and port.
bool IsRoutedTarget(const QString& host, int port) {
  static const QRegularExpression route(QStringLiteral("^(\\[[^\\]]*\\]|[^:]*):([^:]*):"));
  for (const QString& entry : ConnectTo()) {
    const QRegularExpressionMatch m = route.match(entry);
    if (!m.hasMatch()) continue;
    QString routeHost = m.captured(1);
    if (routeHost.startsWith(u'[')) routeHost = routeHost.mid(1, routeHost.size() - 2);
    const QString routePort = m.captured(2);
    if ((routeHost.isEmpty() || routeHost.compare(host, Qt::CaseInsensitive) == 0) &&
        (routePort.isEmpty() || routePort.toInt() == port))
      return true;
  }
  return false;
}

// Whether the transfer library hands a request for this scheme and host to a proxy of the
// environment, read as it reads them: http_proxy for http, https_proxy or HTTPS_PROXY for
// https, else all_proxy or ALL_PROXY; no_proxy or NO_PROXY ("*", or hosts and the domains
// below them) sends a host direct.
bool EnvironmentProxyTakes(const QString& scheme, const QString& host) {
  const auto first = [](std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const QString value = qEnvironmentVariable(name).trimmed();
      if (!value.isEmpty()) return value;
    }
    return QString();
  };
  QString proxy = scheme == u"http" ? first({"http_proxy"}) : first({"https_proxy", "HTTPS_PROXY"});
  if (proxy.isEmpty()) proxy = first({"all_proxy", "ALL_PROXY"});
  if (proxy.isEmpty()) return false;
  for (QString entry : first({"no_proxy", "NO_PROXY"}).split(u',', Qt::SkipEmptyParts)) {
    entry = entry.trimmed().toLower();
    if (entry == u"*") return false;
    while (entry.startsWith(u'.')) entry.remove(0, 1);
    if (!entry.isEmpty() && (host == entry || host.endsWith(u'.' + entry))) return false;
  }
  return true;
}

enum class TTargetCheck {
  Public,     // the request may go (also a route taken as given, or an address nothing can ask)
  Private,    // the address, or one the name resolves to, is this computer's or a local network's
  Unresolved, // the name resolves to nothing: where it leads cannot be known
};

// Where a request would go, found before anything is sent, so that neither a direct connection
// nor a proxy is ever asked for this computer or a local network: an address written in the
// request, "localhost" and names below it, and every address a name resolves to here.
TTargetCheck CheckRequestTarget(const QString& url) {
  const QUrl u(url.trimmed());
  const QString scheme = u.scheme().toLower();
  QString host = u.host().toLower();
  while (host.endsWith(u'.')) host.chop(1);
  // The transfer library refuses these itself, without a connection.
  if ((scheme != u"http" && scheme != u"https") || host.isEmpty()) return TTargetCheck::Public;
  if (IsRoutedTarget(host, u.port(scheme == u"https" ? 443 : 80))) return TTargetCheck::Public;
  if (host == u"localhost" || host.endsWith(QLatin1String(".localhost"))) return TTargetCheck::Private;
  const QList<QByteArray> addresses = ResolvedAddresses(host);
  // A name only the proxy knows is the proxy's to resolve (on the Internet side, as the proxy
  // sees it); a local address is never handed to it: literals and "localhost" were refused above.
  if (addresses.isEmpty()) return EnvironmentProxyTakes(scheme, host) ? TTargetCheck::Public : TTargetCheck::Unresolved;
  for (const QByteArray& raw : addresses)
    if (IsPrivateRawAddress(reinterpret_cast<const quint8*>(raw.constData()), int(raw.size())))
      return TTargetCheck::Private;
  return TTargetCheck::Public;
}

struct TTransfer {
  TResponse* response;
  CURL* curl;
  const TDVHttpProgress* progress;
  QIODevice* sink = nullptr;
  const std::function<bool(QByteArrayView)>* receiver = nullptr;
  qint64 maxBody = 0;
  bool statusOnly = false;
  bool began = false;
  bool tooLarge = false;
  bool sinkFailed = false;
  bool stoppedAfterHeaders = false;
  bool stoppedByReceiver = false;
};

// The exchange's sockets, opened and closed here so that an abort can shut them down.
curl_socket_t HttpAbortOpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
  auto* abort = static_cast<TDVHttpAbort*>(user);
  const int fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  if (fd < 0) return CURL_SOCKET_BAD;
  if (!abort->AttachSocket(fd)) {
    ::close(fd);
    return CURL_SOCKET_BAD;
  }
  return fd;
}

int HttpAbortCloseSocket(void* user, curl_socket_t fd) {
  static_cast<TDVHttpAbort*>(user)->DetachSocket(fd);
  return ::close(fd);
}

// Also stops an exchange aborted before its connection was made (name lookup, connecting).
int HttpAbortTransferInfo(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<TDVHttpAbort*>(user)->IsAborted() ? 1 : 0;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<TTransfer*>(user);
  const size_t n = size * count;
  const QByteArray line = QByteArray(data, static_cast<qsizetype>(n)).trimmed();
  if (line.startsWith("HTTP/")) {
    // A new answer (after an interim one) starts afresh.
    t->response->statusLine = QString::fromLatin1(line);
    t->response->contentType.clear();
    t->response->date.clear();
  } else if (line.isEmpty() && t->statusOnly && !t->response->statusLine.isEmpty() &&
             t->response->statusLine.section(u' ', 1, 1).toInt() >= 200) {
    // The final answer's headers are complete: its body is not wanted.
    t->stoppedAfterHeaders = true;
    return 0;
  } else if (line.toLower().startsWith("content-type:")) {
    t->response->contentType = line.mid(13).trimmed();
  } else if (line.toLower().startsWith("date:")) {
    t->response->date = line.mid(5).trimmed();
  }
  return n;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<TTransfer*>(user);
  const size_t n = size * count;
  if (t->progress && !t->began) {
    t->began = true;
    curl_off_t length = -1;
    curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (t->progress->OnWorkBegin) t->progress->OnWorkBegin(length > 0 ? length : 0);
  }
  if (t->maxBody > 0 && t->response->received + qint64(n) > t->maxBody) {
    t->tooLarge = true;
    return 0; // ends the transfer
  }
  if (t->receiver) {
    t->response->received += qint64(n);
    if (!(*t->receiver)(QByteArrayView(data, qsizetype(n)))) {
      t->stoppedByReceiver = true;
      return 0; // ends the transfer
    }
    return n;
  }
  if (t->sink) {
    if (t->sink->write(data, qint64(n)) != qint64(n)) {
      t->sinkFailed = true;
      return 0;
    }
  } else {
    t->response->body.append(data, static_cast<qsizetype>(n));
  }
  t->response->received += qint64(n);
  if (t->progress && t->progress->OnWork) t->progress->OnWork(t->response->received);
  return n;
}

QString ErrorMessage(CURLcode code, CURL* curl, const char* buffer) {
  long osErrno = 0;
  curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &osErrno);
  switch (code) {
  case CURLE_COULDNT_RESOLVE_HOST:
  case CURLE_COULDNT_RESOLVE_PROXY:
    return QStringLiteral("Host not found.");
  case CURLE_COULDNT_CONNECT:
    if (osErrno)
      return QStringLiteral("Socket Error # %1\r\n%2.")
          .arg(osErrno)
          .arg(QString::fromLocal8Bit(std::strerror(static_cast<int>(osErrno))));
    return QStringLiteral("Could not connect.");
  case CURLE_OPERATION_TIMEDOUT: {
    double connectTime = 0;
    curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME, &connectTime);
    return connectTime > 0 ? QStringLiteral("Read timed out.") : QStringLiteral("Connect timed out.");
  }
  case CURLE_UNSUPPORTED_PROTOCOL:
  case CURLE_URL_MALFORMAT:
    return QStringLiteral("Invalid address.");
  default:
    break;
  }
  QString text = QString::fromUtf8(buffer).trimmed();
  if (text.isEmpty()) text = QString::fromUtf8(curl_easy_strerror(code));
  return text;
}

TDVHttpFailure FailureKind(CURLcode code) {
  switch (code) {
  case CURLE_OK:
    return TDVHttpFailure::None;
  case CURLE_COULDNT_RESOLVE_HOST:
  case CURLE_COULDNT_RESOLVE_PROXY:
    return TDVHttpFailure::Resolve;
  case CURLE_COULDNT_CONNECT:
    return TDVHttpFailure::Connect;
  case CURLE_OPERATION_TIMEDOUT:
    return TDVHttpFailure::Timeout;
  case CURLE_UNSUPPORTED_PROTOCOL:
  case CURLE_URL_MALFORMAT:
    return TDVHttpFailure::BadAddress;
  default:
    return TDVHttpFailure::Transfer;
  }
}

TResponse Perform(const TRequest& req) {
  GlobalInit();
  TResponse res;
  CURL* curl = curl_easy_init();
  if (!curl) {
    res.error = DVCurlLoaded() ? QStringLiteral("Out of memory.") : QString::fromLatin1(DVCurlMissing());
    return res;
  }
  TTransfer transfer{&res, curl, req.progress, req.sink, req.receiver, req.maxBody, req.statusOnly};
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  const QByteArray url = req.url.toUtf8();
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  if (req.maxRedirects > 0) {
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(req.maxRedirects));
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  } else {
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  }
  curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, req.verifyPeer ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, req.verifyPeer ? 2L : 0L);
  const QByteArray ca = QFile::encodeName(CaFile());
  if (!ca.isEmpty()) {
    curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
  }
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(req.connectTimeoutMs > 0 ? req.connectTimeoutMs : kDefaultConnectMs));
  const long stall = req.stallTimeoutMs > 0 ? std::max(1, (req.stallTimeoutMs + 999) / 1000)
                                            : kDefaultStallSeconds;
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stall);
  // A server that keeps sending a little now and then does not hold the call for ever.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, req.totalTimeoutMs > 0 ? long(req.totalTimeoutMs) : kDefaultTotalMs);

  const QByteArray agent = ZvHttpUserAgent().toUtf8();
  if (req.userAgent) curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
  const QByteArray referer = req.referer.toUtf8();
  if (!referer.isEmpty()) curl_easy_setopt(curl, CURLOPT_REFERER, referer.constData());

  curl_slist* connectTo = nullptr;
  TReachGuard guard;
  for (const QString& entry : ConnectTo()) {
    connectTo = curl_slist_append(connectTo, entry.toUtf8().constData());
    // "host:port:address:port": the route's target, an address written as it stands.
    static const QRegularExpression route(QStringLiteral("^[^:]*:[^:]*:(\\[[^\\]]*\\]|[^:]*):(\\d+)$"));
    const QRegularExpressionMatch m = route.match(entry);
    const QByteArray target = m.hasMatch() ? RawAddress(m.captured(1)) : QByteArray();
    if (!target.isEmpty()) guard.Routes.append(qMakePair(target, quint16(m.captured(2).toUInt())));
  }
  if (connectTo) curl_easy_setopt(curl, CURLOPT_CONNECT_TO, connectTo);
  if (req.publicOnly) {
    guard.Routes += EnvironmentProxies();
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &OnOpenSocket);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, &guard);
  }

  curl_slist* headers = nullptr;
  QList<QByteArray> lines = req.extraHeaders;
  if (!req.acceptLanguage.isEmpty()) lines.append("Accept-Language: " + req.acceptLanguage.toUtf8());
  for (const QByteArray& h : lines) headers = curl_slist_append(headers, h.constData());
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

  switch (req.method) {
  case TMethod::Head:
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    break;
  case TMethod::Post:
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, req.postBody.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.postBody.size()));
    break;
  case TMethod::Get:
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    break;
  }
  if (req.abort) {
    if (req.abort->IsAborted()) {
      curl_easy_cleanup(curl);
      res.error = QStringLiteral("Aborted.");
      res.failure = TDVHttpFailure::Transfer;
      return res;
    }
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &HttpAbortOpenSocket);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, req.abort);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &HttpAbortCloseSocket);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, req.abort);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpAbortTransferInfo);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, req.abort);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  }
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);

  CURLcode code = curl_easy_perform(curl);
  // A transfer stopped on purpose ends with a write error: that is a normal end.
  if (code == CURLE_WRITE_ERROR && (transfer.stoppedAfterHeaders || transfer.stoppedByReceiver)) code = CURLE_OK;
  res.curlCode = int(code);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &res.status);
  curl_off_t length = -1;
  curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  res.contentLength = length;
  const char* effective = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
    res.lastUrl = QString::fromUtf8(effective);
  const char* redirect = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect)
    res.redirectUrl = QString::fromUtf8(redirect);
  if (transfer.tooLarge) {
    res.error = QStringLiteral("Answer larger than %1 bytes.").arg(req.maxBody);
    res.failure = TDVHttpFailure::Transfer;
  } else if (transfer.sinkFailed) {
    res.error = QStringLiteral("The answer could not be written.");
    res.failure = TDVHttpFailure::Transfer;
  } else if (code != CURLE_OK && guard.Refused) {
    res.error = PrivateAddressRefusedText();
    res.failure = TDVHttpFailure::Connect;
    res.privateAddress = true;
  } else if (code != CURLE_OK) {
    res.error = ErrorMessage(code, curl, errorBuffer);
    res.failure = FailureKind(code);
  } else if (res.status < 200 || res.status > 299) {
    res.error = res.statusLine.isEmpty() ? QStringLiteral("HTTP/1.1 %1").arg(res.status) : res.statusLine;
  } else {
    res.ok = true;
  }
  if (transfer.began && req.progress->OnWorkEnd) req.progress->OnWorkEnd();
  curl_slist_free_all(headers);
  curl_slist_free_all(connectTo);
  curl_easy_cleanup(curl);
  return res;
}

// A request that must stay on the Internet (publicOnly): each address, the first and every
// redirection's, is checked before it is asked for, whether the transfer library connects to
// it or hands it to a proxy; redirections are therefore followed here, one request each, within
// the request's overall time.
TResponse PerformPublic(TRequest req) {
  const int maxRedirects = req.maxRedirects;
  req.maxRedirects = 0;
  QElapsedTimer clock;
  clock.start();
  const qint64 total = req.totalTimeoutMs > 0 ? req.totalTimeoutMs : kDefaultTotalMs;
  for (int followed = 0;; ++followed) {
    TResponse res;
    res.lastUrl = req.url;
    switch (CheckRequestTarget(req.url)) {
    case TTargetCheck::Private:
      res.error = PrivateAddressRefusedText();
      res.failure = TDVHttpFailure::Connect;
      res.privateAddress = true;
      return res;
    case TTargetCheck::Unresolved:
      res.error = QStringLiteral("Host not found.");
      res.failure = TDVHttpFailure::Resolve;
      res.curlCode = CURLE_COULDNT_RESOLVE_HOST;
      return res;
    case TTargetCheck::Public: break;
    }
    const qint64 left = total - clock.elapsed();
    if (left <= 0) {
      res.error = QStringLiteral("Read timed out.");
      res.failure = TDVHttpFailure::Timeout;
      res.curlCode = CURLE_OPERATION_TIMEDOUT;
      return res;
    }
    req.totalTimeoutMs = int(std::min<qint64>(left, std::numeric_limits<int>::max()));
    res = Perform(req);
    if (maxRedirects == 0 || res.failure != TDVHttpFailure::None || res.redirectUrl.isEmpty() || res.status < 300 ||
        res.status > 399)
      return res;
    if (followed == maxRedirects) {
      res.ok = false;
      res.error = QStringLiteral("Maximum (%1) redirects followed").arg(maxRedirects);
      res.failure = TDVHttpFailure::Transfer;
      res.curlCode = CURLE_TOO_MANY_REDIRECTS;
      return res;
    }
    const QString scheme = QUrl(res.redirectUrl).scheme().toLower();
    if (scheme != u"http" && scheme != u"https") {
      res.ok = false;
      res.lastUrl = res.redirectUrl;
      res.error = QStringLiteral("Invalid address.");
      res.failure = TDVHttpFailure::BadAddress;
      res.curlCode = CURLE_UNSUPPORTED_PROTOCOL;
      return res;
    }
    req.url = res.redirectUrl;
  }
}

// Decodes a body by a character-set name; false when the name is not known.
bool DecodeByName(const QByteArray& body, QByteArray name, QString* text) {
  name = name.trimmed().toLower();
  if (name.startsWith('"')) name = name.mid(1);
  if (name.endsWith('"')) name.chop(1);
  if (name.isEmpty()) return false;
  if (name == "windows-1252" || name == "cp1252" || name == "x-cp1252") {
    *text = AnsiToUnicode(body);
    return true;
  }
  if (name == "us-ascii" || name == "ascii") name = "iso-8859-1";
  const auto enc = QStringConverter::encodingForName(name.constData());
  if (!enc) return false;
  QStringDecoder dec(*enc);
  *text = dec(body);
  return true;
}

QString DecodeBody(const TResponse& res, bool metaParsing) {
  QString text;
  static const QRegularExpression headerCharset(QStringLiteral("charset\\s*=\\s*([^;\\s]+)"),
                                                QRegularExpression::CaseInsensitiveOption);
  const auto m = headerCharset.match(QString::fromLatin1(res.contentType));
  if (m.hasMatch() && DecodeByName(res.body, m.captured(1).toLatin1(), &text)) return text;
  if (metaParsing && res.contentType.toLower().contains("html")) {
    static const QRegularExpression metaCharset(
        QStringLiteral("<meta[^>]*charset\\s*=\\s*[\"']?([A-Za-z0-9_.:-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto mm = metaCharset.match(QString::fromLatin1(res.body.left(4096)));
    if (mm.hasMatch() && DecodeByName(res.body, mm.captured(1).toLatin1(), &text)) return text;
  }
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  text = utf8(res.body);
  if (utf8.hasError()) text = AnsiToUnicode(res.body);
  return text;
}

TRequest MakeRequest(TMethod method, const QString& url, int timeoutMs) {
  TRequest req;
  req.method = method;
  req.url = url;
  req.connectTimeoutMs = timeoutMs;
  req.stallTimeoutMs = timeoutMs;
  if (timeoutMs > 0)
    req.totalTimeoutMs = int(std::min<qint64>(qint64(timeoutMs) * kTotalTimeoutFactor, kDefaultTotalMs));
  return req;
}

// "name" or "name:port".
void SplitHostPort(const QString& text, QString* host, int* port) {
  *host = text.trimmed();
  *port = 443;
  const qsizetype colon = host->lastIndexOf(u':');
  if (colon > 0) {
    bool ok = false;
    const int p = host->mid(colon + 1).toInt(&ok);
    if (ok && p > 0 && p < 65536) {
      *port = p;
      host->truncate(colon);
    }
  }
}

} // namespace

QString ZvHttpUserAgent() {
  return QStringLiteral(
      "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
      "Chrome/120.0.0.0 Safari/537.36 DovranSoftware/Zarvo");
}

void SetHttpCaFile(const QString& fileName) {
  QMutexLocker lock(&gCaLock);
  gCaFile = fileName;
}

void SetHttpConnectTo(const QStringList& entries) {
  QMutexLocker lock(&gCaLock);
  gConnectTo = entries;
}

QString PrivateAddressRefusedText() {
  return QStringLiteral("Not requested: the address leads to this computer or a local network.");
}

bool IsPrivateNetworkAddress(const QString& address) {
  const QByteArray raw = RawAddress(address.trimmed());
  return !raw.isEmpty() && IsPrivateRawAddress(reinterpret_cast<const quint8*>(raw.constData()), int(raw.size()));
}

bool IsPrivateNetworkHost(const QString& host, bool resolve) {
  QString h = host.trimmed().toLower();
  while (h.endsWith(u'.')) h.chop(1);
  if (h.isEmpty()) return false;
  if (!RawAddress(h).isEmpty()) return IsPrivateNetworkAddress(h);
  if (h == u"localhost" || h.endsWith(QLatin1String(".localhost"))) return true;
  // A host routed by SetHttpConnectTo is where its route leads.
  for (const QString& entry : ConnectTo()) {
    const QStringList parts = entry.split(u':');
    if (parts.size() >= 4 && parts.first().toLower() == h)
      return IsPrivateNetworkAddress(parts.mid(2, parts.size() - 3).join(u':'));
  }
  if (!resolve) return false;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(QUrl::toAce(h).constData(), nullptr, &hints, &found) != 0) return false;
  bool local = false;
  for (const addrinfo* a = found; a && !local; a = a->ai_next) {
    QByteArray raw;
    quint16 port = 0;
    local = RawSocketAddress(a->ai_addr, &raw, &port) &&
            IsPrivateRawAddress(reinterpret_cast<const quint8*>(raw.constData()), int(raw.size()));
  }
  ::freeaddrinfo(found);
  return local;
}

QString WebAddressHost(const QString& url) { return QUrl(url.trimmed()).host(); }

TDVHttpFollowResult HttpGetFollowing(const QString& url, int connectTimeoutMs, int answerTimeoutMs, int maxRedirects,
                                     bool publicOnly) {
  TRequest req = MakeRequest(TMethod::Get, url, 0);
  req.publicOnly = publicOnly;
  req.connectTimeoutMs = connectTimeoutMs;
  req.stallTimeoutMs = answerTimeoutMs;
  req.totalTimeoutMs = connectTimeoutMs + answerTimeoutMs;
  req.maxRedirects = std::max(0, maxRedirects);
  const std::function<bool(QByteArrayView)> discard = [](QByteArrayView) { return true; };
  req.receiver = &discard;
  const TResponse res = publicOnly ? PerformPublic(req) : Perform(req);
  TDVHttpFollowResult result;
  result.lastAddress = res.lastUrl.isEmpty() ? url : res.lastUrl;
  result.failure = res.failure;
  result.privateAddress = res.privateAddress;
  if (res.failure == TDVHttpFailure::None) {
    result.status = int(res.status);
    result.statusLine = res.statusLine;
  }
  if (!res.ok) result.error = res.error;
  return result;
}

// Link status for the dead-link check: the head of the answer only.
TDVHttpLinkStatus HttpGetLinkStatus(const QString& url, int connectTimeoutMs, int answerTimeoutMs, qint64 headBytes,
                                    bool publicOnly) {
  TRequest req = MakeRequest(TMethod::Get, url, 0);
  req.publicOnly = publicOnly;
  req.connectTimeoutMs = connectTimeoutMs;
  req.stallTimeoutMs = answerTimeoutMs;
  req.totalTimeoutMs = connectTimeoutMs + answerTimeoutMs;
  qint64 left = std::max<qint64>(1, headBytes);
  const std::function<bool(QByteArrayView)> head = [&left](QByteArrayView block) {
    left -= block.size();
    return left > 0;
  };
  req.receiver = &head;
  const TResponse res = publicOnly ? PerformPublic(req) : Perform(req);
  TDVHttpLinkStatus result;
  // An answer whose head arrived counts, whatever happened to its body afterwards.
  if (res.status >= 100 && res.statusLine.startsWith(QLatin1String("HTTP/"))) {
    result.status = int(res.status);
    result.statusLine = res.statusLine;
    return result;
  }
  result.error = res.error.isEmpty() ? QStringLiteral("No answer.") : res.error;
  if (res.privateAddress) {
    result.failure = TDVLinkFailure::PrivateAddress;
    return result;
  }
  switch (CURLcode(res.curlCode)) {
  case CURLE_COULDNT_RESOLVE_HOST:
  case CURLE_COULDNT_RESOLVE_PROXY:
    result.failure = TDVLinkFailure::HostNotFound;
    break;
  case CURLE_RECV_ERROR:
  case CURLE_SEND_ERROR:
  case CURLE_GOT_NOTHING:
    result.failure = TDVLinkFailure::Reset;
    break;
  case CURLE_SSL_CONNECT_ERROR:
  case CURLE_PEER_FAILED_VERIFICATION:
  case CURLE_SSL_CERTPROBLEM:
  case CURLE_SSL_CIPHER:
  case CURLE_SSL_CACERT_BADFILE:
  case CURLE_SSL_ISSUER_ERROR:
  case CURLE_SSL_INVALIDCERTSTATUS:
  case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
  case CURLE_SSL_SHUTDOWN_FAILED:
  case CURLE_SSL_CRL_BADFILE:
  case CURLE_USE_SSL_FAILED:
    result.failure = TDVLinkFailure::Tls;
    break;
  case CURLE_OPERATION_TIMEDOUT:
    result.failure = TDVLinkFailure::Timeout;
    break;
  default:
    result.failure = TDVLinkFailure::Other;
    break;
  }
  return result;
}

int HttpHeadStatus(const QString& url, int timeoutMs) {
  const TResponse res = Perform(MakeRequest(TMethod::Head, url, timeoutMs));
  return res.ok ? static_cast<int>(res.status) : 0;
}

qint64 HttpHeadContentLength(const QString& url, int timeoutMs) {
  const TResponse res = Perform(MakeRequest(TMethod::Head, url, timeoutMs));
  return res.ok && res.contentLength > 0 ? res.contentLength : 0;
}

bool HttpDownloadFile(const QString& url, const QString& fileName, int connectTimeoutMs,
                      const TDVHttpProgress& progress, qint64 maxBytes) {
  QSaveFile f(fileName);
  if (!f.open(QIODevice::WriteOnly)) return false;
  TRequest req = MakeRequest(TMethod::Get, url, 0);
  req.connectTimeoutMs = connectTimeoutMs;
  req.progress = &progress;
  req.sink = &f;
  req.maxBody = maxBytes > 0 ? maxBytes : kHttpDownloadMaxBytes;
  const TResponse res = Perform(req);
  // An empty body replaces a file only when the server announced an empty one; a body
  // shorter than announced is a broken transfer.
  if (!res.ok || (res.received == 0 && res.contentLength != 0) ||
      (res.contentLength > 0 && res.received != res.contentLength)) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

QString HttpGetText(const QString& url, int timeoutMs, const QString& referer, bool noMetaParsing,
                    bool returnError, const QString& acceptLanguage, qint64 maxBytes, QString* error) {
  TRequest req = MakeRequest(TMethod::Get, url, timeoutMs);
  req.maxBody = maxBytes;
  req.referer = referer;
  req.acceptLanguage = acceptLanguage;
  const TResponse res = Perform(req);
  if (error) *error = res.ok ? QString() : res.error;
  if (!res.ok) return returnError ? res.error : QString();
  return DecodeBody(res, !noMetaParsing);
}

TDVHttpAnswer HttpGetAnswer(const QString& url, int connectTimeoutMs, int answerTimeoutMs, qint64 maxBytes,
                            TDVHttpAbort* abort) {
  TRequest req = MakeRequest(TMethod::Get, url, 0);
  req.abort = abort;
  req.connectTimeoutMs = connectTimeoutMs;
  req.stallTimeoutMs = answerTimeoutMs;
  req.totalTimeoutMs = connectTimeoutMs + answerTimeoutMs;
  req.maxBody = maxBytes;
  const TResponse res = Perform(req);
  TDVHttpAnswer answer;
  answer.status = int(res.status);
  // An error status is an answer too; a transfer that broke off is not.
  answer.answered = res.status > 0 && (res.ok || res.error == res.statusLine ||
                                       res.error.startsWith(QLatin1String("HTTP/")));
  if (answer.answered) answer.body = res.body;
  else answer.error = res.error;
  return answer;
}

QString HttpGetTextUnverified(const QString& url, int timeoutMs, qint64 maxBytes, QString* error) {
  TRequest req = MakeRequest(TMethod::Get, url, timeoutMs);
  req.maxBody = maxBytes;
  req.verifyPeer = false;
  const TResponse res = Perform(req);
  if (error) *error = res.error;
  return res.ok ? DecodeBody(res, false) : QString();
}

QString HttpGetStatusLine(const QString& url, int timeoutMs) {
  TRequest req = MakeRequest(TMethod::Get, url, timeoutMs);
  req.statusOnly = true;
  const TResponse res = Perform(req);
  if (res.ok) return res.statusLine;
  QString message = res.error;
  const qsizetype dot = message.indexOf(u'.', 8);
  if (dot >= 0) message.truncate(dot);
  return message;
}

QString HttpPostJSON(const QString& url, const QString& json, qint64 maxBytes, int timeoutMs) {
  QString text = json;
  text.remove(QStringLiteral("\r\n"));
  text.remove(u'\t');
  TRequest req = MakeRequest(TMethod::Post, url, timeoutMs > 0 ? timeoutMs : kHttpPostJsonTimeoutMs);
  // The answer is a short text: the whole exchange, not only a stall, is bounded.
  req.totalTimeoutMs = req.connectTimeoutMs;
  req.userAgent = false;
  req.maxBody = maxBytes;
  req.postBody = text.toUtf8();
  req.extraHeaders = {"Content-Type: application/json", "Content-Encoding: utf-8", "Expect:"};
  const TResponse res = Perform(req);
  if (!res.ok) return QStringLiteral("Error on request: \r\n") + res.error;
  return DecodeBody(res, false);
}

QString HttpPostForm(const QString& url, const QByteArray& formBody, int timeoutMs, QString* error,
                     TDVHttpAbort* abort) {
  TRequest req = MakeRequest(TMethod::Post, url, timeoutMs);
  req.abort = abort;
  req.postBody = formBody;
  req.extraHeaders = {"Content-Type: application/x-www-form-urlencoded", "Expect:"};
  const TResponse res = Perform(req);
  if (error) *error = res.ok ? QString() : res.error;
  if (!res.ok) return QString();
  return DecodeBody(res, false);
}

void TDVHttpAbort::Abort() {
  std::lock_guard<std::mutex> lock(FLock);
  FAborted = true;
  for (int fd : FSockets) ::shutdown(fd, SHUT_RDWR);
}

bool TDVHttpAbort::AttachSocket(int socket) {
  std::lock_guard<std::mutex> lock(FLock);
  if (FAborted) return false;
  FSockets.append(socket);
  return true;
}

void TDVHttpAbort::DetachSocket(int socket) {
  // Taken off under the lock, so that an abort never shuts down a number the system has
  // already given to another file.
  std::lock_guard<std::mutex> lock(FLock);
  FSockets.removeAll(socket);
}

TDVHttpStreamResult HttpPostStream(const QString& url, const QByteArray& body, const QList<QByteArray>& headers,
                                   const std::function<bool(QByteArrayView block)>& onBlock, int connectTimeoutMs,
                                   int stallTimeoutMs, qint64 maxBytes, int totalTimeoutMs, TDVHttpAbort* abort) {
  TRequest req = MakeRequest(TMethod::Post, url, 0);
  req.abort = abort;
  req.connectTimeoutMs = connectTimeoutMs;
  req.stallTimeoutMs = stallTimeoutMs;
  if (totalTimeoutMs > 0) req.totalTimeoutMs = totalTimeoutMs;
  req.maxBody = maxBytes;
  req.postBody = body;
  req.extraHeaders = headers;
  req.extraHeaders.append("Expect:");
  if (onBlock) req.receiver = &onBlock;
  const TResponse res = Perform(req);
  TDVHttpStreamResult result;
  result.status = int(res.status);
  // "HTTP/1.1 418 I'm a teapot": the words after the code.
  result.reason = res.statusLine.section(u' ', 2);
  result.date = res.date;
  result.failure = res.failure;
  if (res.failure != TDVHttpFailure::None) result.error = res.error;
  return result;
}

namespace {

// One host-name lookup; shared with its thread, which may outlive the wait for it.
struct THostLookup {
  std::mutex Lock;
  std::condition_variable Done;
  bool Finished = false;
  bool Found = false;
  std::array<quint8, 4> Address{0, 0, 0, 0};
};

} // namespace

std::array<quint8, 4> GetHostIPv4(const QString& host, int timeoutMs, QString* error) {
  const std::array<quint8, 4> none{0, 0, 0, 0};
  const auto fail = [&](const char* text) {
    if (error) *error = QString::fromLatin1(text);
    return none;
  };
  if (error) error->clear();
  QString name = host.trimmed();
  // A host name or an IPv4 address, nothing that could change the address made of it; a fully
  // qualified name may end with its dot.
  static const QRegularExpression hostName(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?\\.?$"));
  if (!hostName.match(name).hasMatch()) return fail("Error getting HostName");
  // The root's dot names the same host (the lookup of some names, "localhost" among them,
  // knows them only without it).
  if (name.endsWith(u'.')) name.chop(1);
  // The system's lookup has no time limit of its own: it runs on a thread of its own, which
  // ends by itself when the wait for it is over.
  auto lookup = std::make_shared<THostLookup>();
  std::thread([lookup, ascii = name.toLatin1()] {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    std::array<quint8, 4> address{0, 0, 0, 0};
    bool found = false;
    if (getaddrinfo(ascii.constData(), nullptr, &hints, &list) == 0) {
      for (const addrinfo* a = list; a && !found; a = a->ai_next) {
        if (a->ai_family != AF_INET) continue;
        std::memcpy(address.data(), &reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr, 4);
        found = true;
      }
      freeaddrinfo(list);
    }
    std::lock_guard<std::mutex> lock(lookup->Lock);
    lookup->Address = address;
    lookup->Found = found;
    lookup->Finished = true;
    lookup->Done.notify_all();
  }).detach();
  std::unique_lock<std::mutex> lock(lookup->Lock);
  const bool finished = lookup->Done.wait_for(
      lock, std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : kDefaultConnectMs), [&] { return lookup->Finished; });
  if (!finished || !lookup->Found) return fail("Error getting IP from HostName");
  return lookup->Address;
}

bool PingHost(const QString& host, int timeoutMs) {
  QString name;
  int port = 443;
  SplitHostPort(host, &name, &port);
  if (port <= 0 || port > 65535) return false;
  QElapsedTimer clock;
  clock.start();
  const int limit = timeoutMs > 0 ? timeoutMs : kDefaultConnectMs;
  // The host's address first, within the time-out; 0.0.0.0 (no address) fails here.
  const std::array<quint8, 4> ip = GetHostIPv4(name, limit);
  if (ip == std::array<quint8, 4>{0, 0, 0, 0}) return false;
  const qint64 left = limit - clock.elapsed();
  if (left <= 0) return false;
  GlobalInit();
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  // Only the TCP connection to that address is made; nothing is sent.
  const QByteArray url =
      QStringLiteral("http://%1.%2.%3.%4:%5/").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]).arg(port).toLatin1();
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(left));
  const bool ok = curl_easy_perform(curl) == CURLE_OK;
  curl_easy_cleanup(curl);
  return ok;
}

bool IsInternetAvailable(int timeoutMs, bool showBusyCursor) {
  std::optional<TDVWaitCursor> busy;
  if (showBusyCursor) busy.emplace();
  const QString target = SettingsIni()
                             .ReadString(QStringLiteral("General"), QStringLiteral("InternetCheckHost"),
                                         QStringLiteral("www.google.com:443"))
                             .trimmed();
  if (target.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
      target.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
    // Any answer, whatever its status, shows the way out is open.
    return Perform(MakeRequest(TMethod::Head, target, timeoutMs)).status > 0;
  }
  return PingHost(target, timeoutMs);
}
