// Plain HTTP exchanges and the Internet check.
//
// Each call sends one request synchronously and waits for its answer. Addresses are http or
// https only; for https the peer certificate and host name are verified and TLS 1.2 or newer
// is required. Redirects are not followed: a 3xx answer, like a 4xx or 5xx one, counts as a
// failure whose message is the status line. Every call has a time-out: the given one for
// connecting and for a stalled answer (no byte for that long), 30 s and 60 s when none is
// given; and the whole call is over after ten times the given time-out (30 minutes when none
// is given), whatever the server sends. Text answers are refused beyond a size limit. None of
// the routines raises; failures show only in their results.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <atomic>
#include <functional>
#include <mutex>

class TDVHttpAbort;

// The default size limit of a text answer.
constexpr qint64 kHttpTextMaxBytes = 64 * 1024 * 1024;
// The size limit of a download when the caller gives none.
constexpr qint64 kHttpDownloadMaxBytes = 256 * 1024 * 1024;
// The time-out of a JSON post when the caller gives none.
constexpr int kHttpPostJsonTimeoutMs = 60000;

// The user agent of every request but the JSON post.
QString ZvHttpUserAgent();

// Progress of a download: begin with the announced size (0 when unknown), then the bytes
// received so far after each piece, then the end.
struct TDVHttpProgress {
  std::function<void(qint64 workCountMax)> OnWorkBegin;
  std::function<void()> OnWorkEnd;
  std::function<void(qint64 workCount)> OnWork;
};

// The status code of a HEAD request; 0 on any failure (including an error status).
int HttpHeadStatus(const QString& url, int timeoutMs);

// The Content-Length announced in answer to a HEAD request; 0 on any failure or when none.
qint64 HttpHeadContentLength(const QString& url, int timeoutMs);

// GETs the address and replaces the file with the body, atomically, once the whole body has
// arrived (it is gathered in a temporary file beside the target, so memory stays small). False
// on any failure, a body beyond maxBytes included; the file is then left as it was.
// connectTimeoutMs 0: the default.
bool HttpDownloadFile(const QString& url, const QString& fileName, int connectTimeoutMs = 0,
                      const TDVHttpProgress& progress = {}, qint64 maxBytes = kHttpDownloadMaxBytes);

// The body of a GET as text. Its character set comes from the Content-Type header, else (unless
// noMetaParsing) from a meta tag of an HTML body, else UTF-8 when valid, else Windows-1252.
// Referer and Accept-Language are sent when not empty. On failure the error's message when
// returnError is set (for an error status its status line; for a body beyond maxBytes
// "Answer larger than <maxBytes> bytes."), else an empty text. With error given, it holds the
// error's message after a failure and is emptied after a success, so that a failure can be
// told from an empty body.
QString HttpGetText(const QString& url, int timeoutMs = 0, const QString& referer = QString(),
                    bool noMetaParsing = false, bool returnError = false,
                    const QString& acceptLanguage = QString(), qint64 maxBytes = kHttpTextMaxBytes,
                    QString* error = nullptr);

// The full answer of a GET, whatever its status: an error status (4xx, 5xx) still gives its
// status and body. connectTimeoutMs bounds the connection, answerTimeoutMs the whole
// exchange once connected. answered is false when no answer came at all (error says why).
// With abort, the exchange ends as soon as it is aborted (from any thread).
struct TDVHttpAnswer {
  bool answered = false;
  int status = 0;
  QByteArray body;
  QString error;
};
TDVHttpAnswer HttpGetAnswer(const QString& url, int connectTimeoutMs, int answerTimeoutMs,
                            qint64 maxBytes = kHttpTextMaxBytes, TDVHttpAbort* abort = nullptr);

// The body of a GET like HttpGetText, but without checking the peer's certificate or host
// name: only for reading a short answer from the user's own host whose certificate may have
// expired or be self-signed, never for anything the program trusts or runs. Empty on
// failure, with the reason in error.
QString HttpGetTextUnverified(const QString& url, int timeoutMs, qint64 maxBytes, QString* error = nullptr);

// The status line of a GET (for example "HTTP/1.1 200 OK"); on failure the error's message cut
// before its first "." found from the 9th character on. The body is not downloaded.
QString HttpGetStatusLine(const QString& url, int timeoutMs = 0);

// Why a link gave no answer, for the dead-link check.
enum class TDVLinkFailure {
  None,           // an answer came (its status says the rest)
  HostNotFound,   // the host name could not be resolved
  Reset,          // the peer broke the connection off or closed it without an answer
  Tls,            // the secure connection could not be set up or checked
  Timeout,        // no connection, or no answer, within the time-outs
  Other,          // any other failure (refused, malformed address, ...)
  PrivateAddress, // not asked: the address is one of this computer or a local network
};
struct TDVHttpLinkStatus {
  int status = 0;     // the answer's status; 0 when none came
  QString statusLine; // its status line ("HTTP/1.1 404 Not Found")
  TDVLinkFailure failure = TDVLinkFailure::None;
  QString error;      // the failure's message when no answer came
};
// A GET of a link that reads the answer's head and at most headBytes of its body, never
// following redirections: connectTimeoutMs bounds the connection, answerTimeoutMs a silent
// answer. With publicOnly an address of this computer or its local networks is neither
// connected to nor handed to a proxy (as for HttpGetFollowing): the failure is then
// PrivateAddress.
TDVHttpLinkStatus HttpGetLinkStatus(const QString& url, int connectTimeoutMs, int answerTimeoutMs,
                                    qint64 headBytes = 4096, bool publicOnly = false);

// POSTs the JSON text without its CR LF pairs and tabs, in UTF-8, with Content-Type
// "application/json" and Content-Encoding "utf-8", and returns the answer's body (at most
// maxBytes); on failure "Error on request: " + CR LF + the error's message. The whole
// exchange ends after timeoutMs, whatever the server sends.
QString HttpPostJSON(const QString& url, const QString& json, qint64 maxBytes = kHttpTextMaxBytes,
                     int timeoutMs = kHttpPostJsonTimeoutMs);

// Why a call failed, as told by the transfer library.
enum class TDVHttpFailure {
  None,       // the transfer ended normally (also when the receiver stopped it)
  Resolve,    // the host name could not be resolved
  Connect,    // no connection could be made (refused, unreachable)
  Timeout,    // connecting took too long, or the answer stayed silent too long
  BadAddress, // the address is malformed or not http(s)
  Transfer,   // any other failure of the exchange (TLS, broken connection, answer too large)
};

// The outcome of a streamed POST: the answer's status, its reason phrase and its "Date"
// header, whatever the status; failure and error (the message) when the exchange broke.
struct TDVHttpStreamResult {
  int status = 0; // 0 when no answer came
  QString reason;
  QByteArray date;
  TDVHttpFailure failure = TDVHttpFailure::None;
  QString error;
};

// Stops a streamed exchange from any other thread at once: Abort shuts the exchange's
// connection down in both directions, so that the server sees it closed and the call returns,
// also while the answer is silent. Once aborted it stays so; a call given an aborted one sends
// nothing. One exchange at a time.
class TDVHttpAbort {
public:
  TDVHttpAbort() = default;
  TDVHttpAbort(const TDVHttpAbort&) = delete;
  TDVHttpAbort& operator=(const TDVHttpAbort&) = delete;

  void Abort();
  bool IsAborted() const { return FAborted.load(); }

  // For the transfer routines: a socket the exchange opened, and its closing. Attach answers
  // false (the socket is not to be used) once aborted.
  bool AttachSocket(int socket);
  void DetachSocket(int socket);

private:
  std::mutex FLock;
  std::atomic<bool> FAborted{false};
  QList<int> FSockets;
};

// POSTs body with the given header lines ("Name: value") and hands each block of the answer's
// body, whatever its status, to onBlock as it arrives; onBlock returns false to stop the
// transfer, which then ends normally. The connection must be made within connectTimeoutMs; an
// answer silent for stallTimeoutMs fails; an answer beyond maxBytes fails; the whole exchange
// fails after totalTimeoutMs (0: the default of 30 minutes). With abort, the exchange ends as
// soon as it is aborted (a Transfer failure; the caller knows why).
TDVHttpStreamResult HttpPostStream(const QString& url, const QByteArray& body, const QList<QByteArray>& headers,
                                   const std::function<bool(QByteArrayView block)>& onBlock, int connectTimeoutMs,
                                   int stallTimeoutMs, qint64 maxBytes = kHttpTextMaxBytes, int totalTimeoutMs = 0,
                                   TDVHttpAbort* abort = nullptr);

// POSTs an already encoded form ("a=1&b=2") as application/x-www-form-urlencoded and returns
// the answer's body as text; empty on any failure. timeoutMs 0: the default. With error given,
// it holds the failure's message (for an error status its status line), emptied after a
// success; with abort, the exchange ends as soon as it is aborted (from any thread).
QString HttpPostForm(const QString& url, const QByteArray& formBody, int timeoutMs = 0, QString* error = nullptr,
                     TDVHttpAbort* abort = nullptr);

// True when the probe target of the settings (General/InternetCheckHost: "host:port" for a TCP
// connection, or an http(s) address for a HEAD request that gets any answer) answers within
// the time-out. With showBusyCursor the busy cursor shows meanwhile.
bool IsInternetAvailable(int timeoutMs, bool showBusyCursor);

// True when a TCP connection to the host ("name" or "name:port", port 443 by default) can be
// opened within the time-out, the host's address found by GetHostIPv4 within the same
// time-out. Raw ICMP needs privileges that a desktop program does not have.
bool PingHost(const QString& host, int timeoutMs);

// The first IPv4 address of a host name (an IPv4 address in dotted form names itself; a fully
// qualified name may end with the root's dot); 0.0.0.0 when the name has no entry or no IPv4
// address, or is not found within the time-out (0: the default connection time-out). Failures
// are caught here: error (when given) gets "Error getting HostName" for a text that is no
// host name and "Error getting IP from HostName" for a name without address, else is emptied.
std::array<quint8, 4> GetHostIPv4(const QString& host, int timeoutMs = 0, QString* error = nullptr);

// Replaces the trusted certificate authorities by those of a PEM file (empty: the system's).
void SetHttpCaFile(const QString& fileName);

// Sends the requests for some "host:port" to another address and port; each entry reads
// "host:port:address:port" (empty: none). The certificate is still checked against the
// host name asked for. Used to reach loopback servers under real-looking names.
void SetHttpConnectTo(const QStringList& entries);

// A GET that follows the server's redirections, at most maxRedirects of them and only to http
// or https addresses; the body is discarded. connectTimeoutMs bounds the connection,
// answerTimeoutMs a silent answer, both together the whole exchange.
// With publicOnly, no connection is made to an address of this computer or its local
// networks (IsPrivateNetworkAddress), whether the address or a redirection names it or a host
// name leads to it; the request then fails (failure Connect) with privateAddress set. Each
// address is resolved and checked before it is asked for, so that a proxy of the environment
// (http_proxy and the like) is never handed one either. A name that resolves to nothing here
// is handed to the proxy that the environment names for it (only the proxy may know it), else
// fails as not found. A route set with SetHttpConnectTo is taken as given.
struct TDVHttpFollowResult {
  int status = 0;        // the final answer's status; 0 when no answer came
  QString statusLine;    // its status line ("HTTP/1.1 403 Forbidden")
  QString lastAddress;   // the address last asked for: the final one after the redirections
  TDVHttpFailure failure = TDVHttpFailure::None; // why no answer came
  QString error;         // empty on a 2xx answer; else the status line or the failure's message
  bool privateAddress = false; // refused: the request would have reached a local network
};
TDVHttpFollowResult HttpGetFollowing(const QString& url, int connectTimeoutMs, int answerTimeoutMs, int maxRedirects,
                                     bool publicOnly = false);

// The message of a request refused because it would have reached a local network.
QString PrivateAddressRefusedText();

// Whether an IP address (IPv4 or IPv6 text) belongs to this computer or to a local network
// rather than to the Internet: loopback, private (10/8, 172.16/12, 192.168/16, fc00::/7),
// shared (100.64/10), benchmarking (198.18/15), protocol assignments (192.0.0/24),
// documentation (192.0.2/24, 198.51.100/24, 203.0.113/24, 2001:db8::/32), link-local,
// site-local (fec0::/10), discard-only (100::/64), local-use NAT64 (64:ff9b:1::/48),
// unspecified, multicast and reserved addresses, IPv4-compatible ones (::/96); an IPv6 address
// carrying an IPv4 one (IPv4-mapped ::ffff:0:0/96, NAT64 64:ff9b::/96, 6to4 2002::/16) is what
// that IPv4 address is. False for a text that is no IP address.
bool IsPrivateNetworkAddress(const QString& address);
// Whether a host lies on such a network: an address as above, "localhost" and names below
// it, a name routed by SetHttpConnectTo to such an address, or, with resolve, a name that
// resolves to at least one (resolving asks the system, and may wait for it).
bool IsPrivateNetworkHost(const QString& host, bool resolve = true);
// The host of a web address ("http://[::1]:8080/x" gives "::1"); empty when there is none.
QString WebAddressHost(const QString& url);
