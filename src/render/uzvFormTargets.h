// Where forms post, the form script of the site's web host, the e-mail address proposed for
// the services, and shorter links to index pages in published sites.
#pragma once

#include <QtCore/QString>

class TZvSite;
class TXMLTag;

// The site's web host: site.host.host_name, else the program setting WebHost/HostName.
QString GetSiteHostName(const TZvSite& site);
// The host login: site.host.login, else the program setting WebHost/LOGIN.
QString GetSiteHostLogin(const TZvSite& site);

// The FORMSCRIPT address of the site's host in the provider presets; empty without a host.
QString GetHostFormScript(const TZvSite& site);
// The effective submit kind of a form element: "mailto", "i-service", "custom" or a host
// name.
QString GetFormScriptAction(const TZvSite& site, const TXMLTag* form);
// An e-mail address to propose for the services.
QString GetDefaultUserEmail(const TZvSite& site);
// login@domain of the site's public address; empty without a login or an address.
QString GetDefaultEmailFromSiteURL(const TZvSite& site);
// In the publish pass, "/index.html" and "/index.php" become "/" and a leading "index.html"
// or "index.php" becomes "./"; other passes keep the link.
QString RemoveIndexFilename(const TZvSite& site, const QString& sURL);
