// The checks of a site's topics run before publication: meta titles and descriptions, page
// file names, the privacy rules of forms and mailing-list paragraphs, and the alternative
// texts of pictures. Each reads the site, changes nothing and returns topic uids, one line
// per topic (lines separated by CR LF, no trailing break), empty when all is well.
//
// Audited topics: every topic in list order except article groups, external links and
// mega-menus, topics under construction while OptimTopicsNotPublished is on and topics closed
// to robots while OptimTopicsNotSEO is on. The languages: the main language, then on a
// multilingual site every sub-language in its stored order. A value of the main language is
// read under its key, another language's under key + "-" + code, without fall-back.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class TZvSite;
class TZvTopic;

class TZvTopicAudits {
public:
  // Meta title (general.meta.title) missing or shorter than 10 or longer than 70 characters.
  // On a multilingual site a line is uid + "(" + failing codes separated by "," + ")".
  static QString GetTopicsWithoutMetaTitle(TZvSite& site);
  // Meta description (general.meta.description) missing, empty or of 268 characters or more.
  static QString GetTopicsWithoutMetaDescr(TZvSite& site);
  // No page file name (general.htmlfilename); the site's main page is never listed.
  static QString GetTopicsWithoutFilename(TZvSite& site);
  // Forms without consent field (or with a status other than "auto" or "ok") and mailing-list
  // paragraphs while the list does not ask for consent; uid, then "(n)" from two on.
  static QString GetTopicsNotComplyingToGDPR(TZvSite& site);
  // Pictures whose alternative text is empty: uid + "(n)", and on a multilingual site
  // "(codes=n)" after it.
  static QString GetTopicsWithoutAltOnImages(TZvSite& site);

  // The main language's code, then on a multilingual site the sub-languages' codes.
  static QStringList AuditLanguages(const TZvSite& site);
  // The audits' common rule for leaving a topic out.
  static bool IsSkipped(const TZvSite& site, const TZvTopic& topic);
};
