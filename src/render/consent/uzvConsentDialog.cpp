/*
 * Composes the HTML dialog in which visitors switch cookie families on or off.
 * BuildCookieConsentDialog walks the family ids in their fixed order, asks for a row for each one
 * the site uses and frames the rows with introduction, closing text and buttons. The ids tie
 * everything together: they select settings and texts, form the element ids of the switches and
 * name the cookie asked for in the ready code. Building a row also changes the site's ready code,
 * so it is not a pure text function.
 */
#include "uzvConsentDialog.h"

#include "uzvInternalRefs.h"
#include "uzvSite.h"

namespace {

// "#000001" is how the settings say "no colour".
bool IsSetColour(const QString& colour) {
  // Only this one value is special: real black, #000000, counts as a set colour.
  return !colour.isEmpty() && colour != QLatin1String("#000001");
}

struct TFamilyTexts {
  QString title, text;
};

// Maps an id to its title and explanation. An unknown id yields two empty texts, and its row would
// then hold a switch next to an empty cell.
TFamilyTexts FamilyTexts(const TZvSite& site, const QString& f) {
  if (f == u"fnckie") return {site.GetCookieFunctionalTitle(), site.GetCookieFunctionalText()};
  if (f == u"recaptcha") return {site.GetCookieReCaptchaTitle(), site.GetCookieReCaptchaText()};
  if (f == u"ga") return {site.GetCookieCoogleAnalyticsTitle(), site.GetCookieCoogleAnalyticsText()};
  if (f == u"fbp") return {site.GetCookieFacebookPixelTitle(), site.GetCookieFacebookPixelText()};
  if (f == u"fb") return {site.GetCookieFacebookTitle(), site.GetCookieFacebookText()};
  if (f == u"youtube") return {site.GetCookieYouTubeTitle(), site.GetCookieYouTubeText()};
  if (f == u"vimeo") return {site.GetCookieVimeoTitle(), site.GetCookieVimeoText()};
  if (f == u"twitter") return {site.GetCookieTwitterTitle(), site.GetCookieTwitterText()};
  if (f == u"pinit") return {site.GetCookiePInterestTitle(), site.GetCookiePInterestText()};
  if (f == u"ads") return {site.GetCookieGoogleAdTitle(), site.GetCookieGoogleAdText()};
  return {};
}

} // namespace

const QStringList& ConsentDialogFamilies() {
  // A family added here also needs a branch in FamilyTexts and in IsConsentFamilyUsed; without the
  // latter its row never appears. The consent script keeps its own list, which leaves out fnckie.
  static const QStringList families{"fnckie", "recaptcha", "ga",      "fbp",   "fb",
                                    "youtube", "vimeo",   "twitter", "pinit", "ads"};
  return families;
}

bool IsConsentFamilyUsed(const TZvSite& site, const QString& f) {
  if (f == u"fnckie") return site.GetUseCustomCookieFunctional();
  if (f == u"recaptcha") return site.GetUseCustomCookieReCaptcha();
  if (f == u"ga") return site.GetUseCustomCookieGoogleAnalytics();
  if (f == u"fbp") return site.GetUseCustomCookieFacebookPixel();
  if (f == u"fb") return site.GetUseCustomCookieFacebook();
  if (f == u"youtube") return site.GetUseCustomCookieYouTube();
  if (f == u"vimeo") return site.GetUseCustomCookieVimeo();
  if (f == u"twitter") return site.GetUseCustomCookieTwitter();
  if (f == u"pinit") return site.GetUseCustomCookiePInterest();
  if (f == u"ads") return site.GetUseCustomCookieGoogleAd();
  return false;
}

QString LinkBracketedUrls(const QString& text) {
  static const QString open = QStringLiteral("[https://");
  QString result = text;
  if (result.isEmpty()) return result;
  // Each pass uses up one closing bracket, since neither x nor the link markup contains one, so
  // the loop comes to an end. A missing closing bracket also ends it, as no later opening could be
  // closed either.
  for (;;) {
    const qsizetype start = result.indexOf(open);
    if (start < 0) break;
    // The search starts behind the 9-character opening. For a bracket at position 0 that holds abc
    // after the opening, end is 12, x gets 12 - 0 - 9 = 3 characters, and the 13 characters from
    // bracket to bracket are replaced.
    const qsizetype end = result.indexOf(u']', start + open.size());
    if (end < 0) break;
    const QString x = result.mid(start + open.size(), end - start - open.size());
    if (x.isEmpty()) break;
    // The first bracketed occurrence is the one just found.
    const QString link = QStringLiteral("<a href=\"https://") + x +
                         QStringLiteral("\" rel=\"noreferrer\" target=\"_blank\">https://") + x +
                         QStringLiteral("</a> ");
    result.replace(start, end + 1 - start, link);
  }
  return result;
}

QString PrepareConsentText(TZvSite& site, const QString& text) {
  // Linking comes first so that the new links take part in the resolving step too.
  QString result = LinkBracketedUrls(text);
  Html2PPHtml(site, result);
  return result;
}

QString BuildConsentSwitchRow(TZvSite& site, const QString& f) {
  const TFamilyTexts texts = FamilyTexts(site, f);
  const QString title = PrepareConsentText(site, texts.title);
  const QString text = PrepareConsentText(site, texts.text);
  QString cell;
  if (!title.isEmpty())
    cell += QStringLiteral("<p style=\"font-size:110%;font-weight:300;margin:0\">") + title + QStringLiteral("</p>");
  if (!text.isEmpty())
    cell += QStringLiteral("<p style=\"font-size:90%;font-weight:normal;margin:0\">") + text + QStringLiteral("</p>");
  // The functional family cannot be switched off: its box is drawn checked and disabled. The
  // others start unchecked and are switched on by the ready statement below.
  const bool functional = f == u"fnckie";
  const QString inputAdd = functional ? QStringLiteral(" disabled checked") : QString();
  const QString labelAdd = functional ? QStringLiteral(" disabled style=\"cursor:default\"") : QString();
  const QString row =
      QStringLiteral("<td style=\"padding:0 10px 10px 2px;vertical-align:top;\"><div class=\"onoffswitch\">"
                     "<input type=\"checkbox\" name=\"onoffswitch\" class=\"onoffswitch-checkbox\" id=\"cksw-") +
      f + u'"' + inputAdd + u'>' + QStringLiteral("<label class=\"onoffswitch-label\" for=\"cksw-") + f + u'"' +
      labelAdd + QStringLiteral("></label></div></td><td style=\"width:100%;vertical-align:top;padding-bottom:10px\">") +
      cell + QStringLiteral("</td>");
  // Runs in the page and relies on getCookieConsent from the consent script and on the same cksw-
  // id as the input above. A family that is on by default therefore shows as on before the visitor
  // has chosen anything.
  site.FGP_DocReadyJs() += QStringLiteral("if(getCookieConsent(\"") + f + QStringLiteral("\"))$(\"#cksw-") + f +
                         QStringLiteral("\").attr(\"checked\",true);");
  return row;
}

QString BuildCookieConsentDialog(TZvSite& site) {
  if (site.IsClausiaCookieConsentInUse()) return QString();
  const QString intro = PrepareConsentText(site, site.GetCookieBoxIntro());
  const QString closing = PrepareConsentText(site, site.GetCookieBoxEndText());
  // Rows go into the ready code as they are built: build them only when the dialog is
  // written, which it is whenever there is a row.
  QString rows;
  for (const QString& f : ConsentDialogFamilies())
    if (IsConsentFamilyUsed(site, f)) rows += BuildConsentSwitchRow(site, f) + QStringLiteral(" </tr>");

  QString style;
  const QString bkg = site.GetCookieBoxTitleBkgColor();
  if (IsSetColour(bkg)) style = QStringLiteral("background:") + bkg;
  const QString colour = site.GetCookieBoxTitleColor();
  if (IsSetColour(colour)) {
    // The separator is needed only when a background came first. With both colours set the result
    // reads background:X;color:Y; with neither, the style attribute is left out.
    if (!style.isEmpty()) style += u';';
    style += QStringLiteral("color:") + colour;
  }
  if (rows.isEmpty() && intro.isEmpty() && closing.isEmpty()) return QString();

  // The label serves twice: as text of the accept button and as spoken label of the close button
  // in the title bar. That close button only closes; the choices are saved by the accept button's
  // handler.
  const QString accept = site.GetCookieBoxAcceptBtn();
  QString html = QStringLiteral("<dialog id=\"dlgcookies\" class=\"zvdlg\"><div class=\"zvdlg-t\"");
  if (!style.isEmpty()) html += QStringLiteral(" style=\"") + style + u'"';
  html += QStringLiteral("><span>") + site.GetCookieBoxTitle() + QStringLiteral("</span>");
  html += QStringLiteral("<button type=\"button\" class=\"zvdlg-x\" onclick=\"zvDlgClose('dlgcookies')\" aria-label=\"") +
          accept + QStringLiteral("\"><i class=\"fa fa-times\"></i></button></div>");
  html += QStringLiteral("<div class=\"zvdlg-c\" style=\"max-height:") + site.GetCookieBoxMaxHeight() +
          QStringLiteral("px\">");
  if (!intro.isEmpty()) html += QStringLiteral("<p style=\"font-weight:normal\">") + intro + QStringLiteral("</p>");
  if (!rows.isEmpty()) html += QStringLiteral("<table>") + rows + QStringLiteral("</table>");
  if (!closing.isEmpty()) html += QStringLiteral("<p style=\"font-weight:normal\">") + closing + QStringLiteral("</p>");
  html += QStringLiteral("</div><div class=\"zvdlg-b\">");
  const QString unselect = site.GetCookieBoxUnselectAllBtn();
  if (!unselect.isEmpty())
    html += QStringLiteral("<button type=\"button\" class=\"btn ") + site.GetCookieBoxUnselectAllStyle() +
            QStringLiteral("\" onclick=\"zvCkieSwitchAll(false)\">") + unselect + QStringLiteral("</button>");
  const QString select = site.GetCookieBoxSelectAllBtn();
  if (!select.isEmpty())
    html += QStringLiteral("<button type=\"button\" class=\"btn ") + site.GetCookieBoxSelectAllStyle() +
            QStringLiteral("\" onclick=\"zvCkieSwitchAll(true)\">") + select + QStringLiteral("</button>");
  // This has to stay the last button of the zvdlg-b block, because the consent script finds the
  // button to focus with a last-child selector. saveCookies runs before the dialog closes.
  html += QStringLiteral("<button type=\"button\" class=\"btn ") + site.GetCookieBoxAcceptStyle() +
          QStringLiteral("\" onclick=\"saveCookies();zvDlgClose('dlgcookies')\">") + accept +
          QStringLiteral("</button></div></dialog>");
  return html;
}
