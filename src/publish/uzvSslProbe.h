// When does the TLS certificate of the site's web host expire? The program asks the host: it
// uploads a small PHP probe next to the published site, requests it over HTTPS, reads the
// date the probe prints ("Expiration[mm/dd/yyyy]") and removes the probe again.
//
// Files: "sslexpdate.php" in the temporary folder (deleted at the end) and on the host (in
// the site's folder, removed at the end, also after a failure); "sslexpdate.txt" in the data
// folder keeps the transfer tool's output of the last run, with the password masked, or is
// deleted when there was none.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>

class TZvSite;

// The expiry date at midnight; TXMLTag::NullDateTime() when no date was found. The transfer
// runs and the request run off the calling thread, under the busy cursor.
QDateTime GetSSLExpDateFromHost(TZvSite& site);

// The probe's PHP text for the site's address (a PHP string literal in it).
QString BuildSslProbeScript(const QString& siteUrl);

// Runs transfer commands on the host with these settings (protocol "notls", "tls" or "ssh")
// and returns the tool's output. The default goes through IS_ExecFTPScript; tests replace it.
using TZvHostScriptRunner = std::function<QString(TZvSite& site, const QString& script, const QString& server,
                                                  const QString& login, const QString& password,
                                                  const QString& protocol)>;
TZvHostScriptRunner& SslProbeScriptRunner();
// Time-out of the probe's request, in milliseconds.
inline constexpr int ZvSslProbeTimeoutMs = 20000;
// The whole query's time in milliseconds (60 s; tests shorten it): the requests get what the
// upload left of it, and none starts after it ran out (the transfers have the transfer
// tool's own time-outs, and the probe is removed from the host in any case).
int& SslProbeTotalTimeoutMs();
