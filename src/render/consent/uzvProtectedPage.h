// Pages reserved to visitors who know a password, or to some of the site's users: in the
// publish pass their file is PHP that asks for the credentials, in a login page made of the
// page's own head, navigation and footer, and shows the page only after a correct answer.
#pragma once

#include <QtCore/QString>

class TZvSite;
class TZvTopic;

// The PHP that goes in front of the protected page's HTML: the shipped protection template
// filled with the check values of the topic's password or users and the login form's texts,
// wrapped in the page's head and footer. It ends the request unless the visitor is logged in.
QString BuildPagePasswordWrapper(TZvTopic& topic, const QString& pageHtml);

// The check value of one password for the site: the MD5 of salt, password, salt, the site's
// public address and salt, over their UTF-8 bytes. The login page computes the same.
QString PagePasswordCheckValue(TZvSite& site, const QString& password);

// The jQuery 3.7.1 script element loaded from the public script CDN, with its integrity hash.
QString JQueryCdnScriptTag();
