// Sending the address of the site's sitemap to a search engine's sitemap notification address
// after a publication, and the engine's answer as a short HTML text for a message box.
#pragma once

#include <QtCore/QString>

enum class TZvSearchEngine { Google, Bing };

// The engine's notification address without its query: the setting [Services]
// GoogleSitemapPing or BingSitemapPing of the program's settings file. Empty when the
// setting is missing or empty (that engine is not offered).
QString SitemapPingAddress(TZvSearchEngine engine);

// The site's sitemap: the site's address, one "/" and "sitemap.xml".
QString SitemapAddress(const QString& siteAddress);

// The request address: the notification address, "?", the engine's query key, "=" and the
// sitemap address as it stands; empty when the engine is not offered.
QString SitemapPingURL(TZvSearchEngine engine, const QString& siteAddress);

// The Accept-Language header for the interface language: empty for English, else the code
// followed by ";q=0.9, en;q=0.8".
QString SitemapAcceptLanguage(const QString& uiLangCode);

// The engine's answer page as text for a message box: the text of its body (the whole answer
// without one), HTML-escaped, line breaks as "<br>", and the first http and the first https
// address made links wherever they occur.
QString SitemapAnswerToHtml(const QString& answer);

struct TZvSitemapSubmitResult {
  bool Accepted = false; // the engine answered with a 2xx status
  QString Message;       // the HTML text of the message box
};

// One GET of the request address (timeoutMs for connecting and for a stalled answer) and the
// message that tells its outcome.
TZvSitemapSubmitResult SubmitSitemap(TZvSearchEngine engine, const QString& siteAddress, const QString& uiLangCode,
                                     int timeoutMs = 20000);
