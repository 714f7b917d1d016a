// Whether the site's domain answers on the web and whether its addresses lead to one
// canonical form (secure or not as the host settings say, with or without "www.").
//
// The findings text holds one finding per problem, each of two lines: "⚠ ERROR: " + message
// and "  → " + advice, each ending with CR LF except the advice of the two-addresses finding.
// Empty when nothing was found.
#pragma once

#include <QtCore/QString>

#include <functional>

#include "sDVHttp.h"

// Follows the redirections of one address. The requests have a connection and an answer
// time-out, follow at most MaxRedirects redirections and check the peer's certificate (a
// certificate that fails counts as a failed request).
class TRedirectTester {
public:
  static constexpr int MaxRedirects = 10;
  static constexpr int DefaultTimeoutMs = 10000;

  // The address of the last request: the final one after its redirections.
  QString Address;
  int ConnectTimeoutMs = DefaultTimeoutMs;
  int AnswerTimeoutMs = DefaultTimeoutMs;
  // What the last request ended with.
  TDVHttpFollowResult Outcome;

  // Requests never reach this computer or a local network (see HttpGetFollowing).
  bool PublicOnly = false;

  // The final address after all redirections, in lower case; on failure the failure's
  // message: the status line for an error status, else the network failure's message.
  QString RedirectionResult(const QString& initialAddress);

  // True when a result is an address ("http://" or "https://", letter case as written).
  static bool IsAddress(const QString& result);
};

struct TZvDomainCheckOptions {
  // The site is configured for HTTPS.
  bool UseSSL = false;
  // No request reaches this computer or a local network (whether the domain's name or a
  // redirection leads there); such a request is reported as not checked. Callers turn it off
  // when the site's own address lies on such a network (SiteOnLocalNetwork).
  bool PublicOnly = true;
  // The connectivity test; null: IsInternetAvailable within 3 s.
  std::function<bool()> InternetAvailable;
  int TimeoutMs = TRedirectTester::DefaultTimeoutMs;
};

// The findings for domain (the site's address without its scheme and without "www.").
// Network failures become findings; nothing is raised. Safe to run on a worker thread.
QString CheckSiteDomain(const QString& domain, const TZvDomainCheckOptions& options);

// The domain of a site address: everything up to "://" removed, then a leading "www."
// (letter case ignored).
QString SiteDomainOf(const QString& siteAddress);

// Whether the site's domain lies on this computer or a local network (its name may be
// resolved: not on the main thread).
bool SiteOnLocalNetwork(const QString& domain);

// The finding that "www." + domain is not accessible, with the advice to check the domain's
// DNS and web server.
QString DomainNotAccessibleFinding(const QString& domain);

// The suffix of the free personal-pages host whose domains are not requested
// ([Hosts] FreePagesSuffix of the program settings; empty: none).
QString FreePagesSuffix();
