// src/model/content/advice: advice texts, and the hooks of the site audits that the site builder
// registers (uzvSiteAuditHooks.h).
//
// The short explanations shown beside options (robots file, .htaccess, error pages, site
// verification, analytics, RSS, sitemap, picture optimisation, groups, articles, optimiser,
// intro page, e-mail protection, map key, dead links), the standard confirmation questions and
// the privacy-policy agreement sentence of forms, each picked by a number.
#pragma once

#include <QtCore/QString>

class TZvSite;

// Advice numbers.
enum TZvAdviceCode {
  zvAdvRobots = 0,
  zvAdvHtaccess = 1,
  zvAdvErrorPages = 2,
  zvAdvSiteVerification = 3,
  zvAdvAnalytics = 4,
  zvAdvRss = 5,
  zvAdvPictureOptimization = 6,
  zvAdvGroup = 7,
  zvAdvArticle = 8,
  zvAdvOptimizer = 9,
  zvAdvIntroPage = 10,
  zvAdvEmailProtection = 11,
  zvAdvMapKey = 12,
  zvAdvDeadLinks = 13,
  zvAdvPrivacyAgreement = 14,
  zvAdvSitemap = 15,
  zvAdvConfirmation = 16,
  zvAdvWebPUnfinished = 17,
};

// The advice text of AdMsgCode in the interface language; empty for a number outside 0 to 17.
// bMoreButton appends a "More..." link to the matching help page where the advice has one; for
// the privacy agreement (14, a site text in the language being generated) it asks for the text
// on one line with its markup escaped ("{CRLF}", "&lt;", "&gt;"). bHTMLControl converts the
// result into the HTML label's markup.
QString GetAdviceMsg(const TZvSite& site, int AdMsgCode, bool bMoreButton, bool bHTMLControl);
