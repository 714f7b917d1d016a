/*
 * Picks an advice text by its number and shapes it for the place that shows it. GetAdviceMsg
 * passes the number to Advice, which first asks HelpLink whether a help page belongs to it. If so,
 * the text comes from HelpedText and the link is appended on request; otherwise a second switch
 * supplies the text, in some cases cut out of a longer translated message. Conversion to label
 * markup comes last, so it covers the link as well.
 */
#include "uzvAdviceTexts.h"

#include "sDVDesktop.h"
#include "sDVGettext.h"
#include "sDVUtils.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"

namespace {

// Numbers of the maker's link table (GetOnlineURL) of the help pages.
constexpr int kTopicGroupHelp = 55;
// These numbers are only passed on to GetOnlineURL and are unrelated to the advice codes; 0 must
// stay unused because HelpLink returns it for no page.
constexpr int kTopicArticleHelp = 56;
constexpr int kSiteOptimizerHelp = 54;
constexpr int kSiteRobotsHelp = 57;
constexpr int kSiteHTaccessHelp = 58;
constexpr int kSiteErrorsHelp = 59;
constexpr int kSitePageIntroHelp = 60;
constexpr int kGoogleMapsHelp = 66;
constexpr int kSitemapHelp = 77;

// Kept apart because the sitemap advice takes the caption of its link from this text as well.
QString RssText() {
  return ZvTr("RSS is a way to inform web users about changes of your website. It is recommended for websites "
              "with frequent content changes like news-related websites or weblogs. "
              "<a href=\"https://en.wikipedia.org/wiki/RSS\">More...</a>");
}

// The help page number of an advice, 0 for none.
int HelpLink(int code) {
  switch (code) {
  case zvAdvRobots: return kSiteRobotsHelp;
  case zvAdvHtaccess: return kSiteHTaccessHelp;
  case zvAdvErrorPages: return kSiteErrorsHelp;
  case zvAdvGroup: return kTopicGroupHelp;
  case zvAdvArticle: return kTopicArticleHelp;
  case zvAdvOptimizer: return kSiteOptimizerHelp;
  case zvAdvIntroPage: return kSitePageIntroHelp;
  case zvAdvMapKey: return kGoogleMapsHelp;
  // Dead links share the help page of the optimizer.
  case zvAdvDeadLinks: return kSiteOptimizerHelp;
  case zvAdvSitemap: return kSitemapHelp;
  default: return 0;
  }
}

// The translated text of the advices that carry a help page.
QString HelpedText(int code) {
  // The cases must match those of HelpLink: a code known only there would give a link without
  // text, and one known only here would never be reached.
  switch (code) {
  case zvAdvRobots:
    return ZvTr("You may use a robots.txt file to inform web robots of any specific exclusions on your site.");
  case zvAdvHtaccess:
    return ZvTr("You may use a .htaccess file in order to apply specific rules on your website (your hosting "
                "server needs to support this feature).");
  case zvAdvErrorPages:
    return ZvTr("You can use custom error pages if you want your visitors stay on your web pages instead of "
                "seeing the internal error pages of your hosting server.");
  case zvAdvGroup:
    return ZvTr("A group is an automated front page that briefly presents your topics with their link.");
  case zvAdvArticle: return ZvTr("An article is a set of pages with navigation links between them.");
  case zvAdvOptimizer:
    // Two separately translated sentences, joined by a space that belongs to neither.
    return ZvTr("This tool analyzes the content of your pages, gives many tips and provides powerful features "
                "for improving the performance of your website and therefore your ranking in Internet search "
                "engines such as Google.") +
           u' ' +
           ZvTr("It is highly recommended to use and check these optimizations before to publish your website.");
  case zvAdvIntroPage:
    return ZvTr("All new visitors are redirected to this introduction page when they visit your site for the "
                "very first time.");
  case zvAdvMapKey:
    return ZvTr("If you have never used Google Maps on your domain before June 22nd, 2016, you will be forced "
                "to get and use a Google API key to have your maps correctly displayed without any error on "
                "your site.");
  case zvAdvDeadLinks:
    return ZvTr("Links pointing to pages that don't exist anymore are known as dead links (or broken links) and "
                "can hurt your SEO. We recommand to start a dead link verification on a regular basis before to "
                "publish your site.");
  case zvAdvSitemap:
    return ZvTr("A sitemap file contains a site map understandable by all indexing robots to help search "
                "engines (such as Google's) to crawl your site smarter.");
  default: return QString();
  }
}

QString Advice(const TZvSite& site, int code, bool bMoreButton) {
  // A code with a help page is answered completely inside this block, so the switch further down
  // sees only the others.
  if (const int link = HelpLink(code)) {
    QString text = HelpedText(code);
    if (!bMoreButton) return text;
    QString caption = ZvTr("More...");
    if (code == zvAdvSitemap) {
      // The caption of the link inside the RSS advice, as translated.
      const QString rss = RssText();
      // The first closing angle bracket ends the opening link tag and the next opening bracket
      // starts its end tag; what lies between is the caption, More... in the English text. A
      // translation without such a tag leaves the caption empty.
      const qsizetype open = rss.indexOf(u'>');
      const qsizetype close = open < 0 ? -1 : rss.indexOf(u'<', open + 1);
      caption = close < 0 ? QString() : rss.mid(open + 1, close - open - 1);
    }
    return text + QStringLiteral(" <a href=\"") + GetOnlineURL(link) + QStringLiteral("\">") + caption +
           QStringLiteral("</a>");
  }
  switch (code) {
  // The link is part of the translated sentence here, as it is for analytics and RSS, so
  // bMoreButton does not change these three texts.
  case zvAdvSiteVerification:
    return ZvTr("This service automates the process of verifying that the authenticated user owns a domain or "
                "website. It is required by some Google Services. "
                "<a href=\"https://support.google.com/webmasters/answer/9008080\">More...</a>");
  case zvAdvAnalytics:
    return ZvTr("This service provides reports which tell you how people find your website and how they "
                "navigate thru it. <a href=\"https://marketingplatform.google.com/about/analytics/\">More...</a>");
  case zvAdvRss: return RssText();
  case zvAdvEmailProtection:
    return ZvTr("The email addresses used in your site (web forms, links, ...) are stored in plain text inside "
                "your web pages and accessible by spambots.");
  case zvAdvPictureOptimization:
    return ZvTr("This operation will remove any information (Exif, IPTC, Comments...), optimize the Huffman "
                "tables of the JPG images of your website, and convert all PNG images to 256 colors.") +
           QStringLiteral(" <b>") + ZvTr("This operation cannot be cancelled.") + QStringLiteral("</b>");
  case zvAdvPrivacyAgreement: {
    // Comes from the site through _LC and not from ZvTr, because this sentence belongs to the
    // generated pages rather than to the interface.
    QString text = site._LC(QStringLiteral("Privacy policy agreement"));
    if (bMoreButton) {
      // Line breaks become a literal placeholder, which keeps the text on one line. None of the
      // three replacements inserts a character that another one looks for, so their order does not
      // matter.
      text.replace(kCrLf, QStringLiteral("{CRLF}"));
      text.replace(u'>', QStringLiteral("&gt;"));
      text.replace(u'<', QStringLiteral("&lt;"));
    }
    return text;
  }
  case zvAdvConfirmation: {
    // Only the question that ends the message: callers show it on its own.
    const QString text = ZvTr(
        "You are about to generate all your website files into the following folder "
        ":\r\n%s\r\nDo you confirm this action?");
    // The question follows the folder placeholder, so the text is cut two characters after its
    // start, the length of %s, and trimmed of the line break. In English this leaves: Do you
    // confirm this action? A translation without the placeholder is returned whole.
    const qsizetype pos = text.indexOf(QLatin1String("%s"));
    return TrimText(pos < 0 ? text : text.mid(pos + 2));
  }
  case zvAdvWebPUnfinished: {
    QString second = ZvTr(
        "The current content of your host space will be replaced with your Zarvo's "
        "site.<br><br>Do you want to continue?");
    // Drops the first sentence, about the content being replaced, and keeps what follows its full
    // stop. A translation without a full stop contributes nothing.
    const qsizetype dot = second.indexOf(u'.');
    second = dot < 0 ? QString() : second.mid(dot + 1);
    // The kept part starts with two break tags: the first becomes a line break and the second goes
    // away. Together with the kCrLf added below, this leaves one blank line before the question.
    ReplaceFirst(second, QStringLiteral("<br>"), kCrLf);
    ReplaceFirst(second, QStringLiteral("<br>"), QString());
    // The %s stays in the result for the caller to fill in.
    return ZvTr("All the WebP files of your site are not created yet (only %s done).") + kCrLf + second;
  }
  default: return QString();
  }
}

} // namespace

// An unknown code travels through as an empty text.
QString GetAdviceMsg(const TZvSite& site, int AdMsgCode, bool bMoreButton, bool bHTMLControl) {
  const QString text = Advice(site, AdMsgCode, bMoreButton);
  return bHTMLControl ? HtmlToLabelMarkup(text) : text;
}
