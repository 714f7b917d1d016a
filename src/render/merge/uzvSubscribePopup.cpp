/*
 * Builds the subscription dialog as one HTML string and, on the way out, appends its behaviour to
 * the site's page code and document-ready code. Settings come from the site object and from the
 * mailing list's configuration tag, which the local readers replace with defaults when it is
 * absent. The markup calls closeSubscribePopup from the close button and from the form's submit
 * handler, while the document-ready code arranges the call of openSubscribePopup. The two page
 * functions share one mark named popsubscribe, kept in a cookie or in session storage: closing
 * sets it, opening looks for it. Markup and scripts therefore have to be changed together.
 */
#include "uzvSubscribePopup.h"

#include <QtCore/QDateTime>

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvAdviceTexts.h"
#include "uzvInternalRefs.h"
#include "uzvLegalLinks.h"
#include "uzvPictureMarkup.h"
#include "uzvSite.h"
#include "sDVXML.h"

namespace {

// A site text given as markup, shown as plain text with the site's placeholders resolved.
QString PlainText(TZvSite& site, const QString& html) {
  // Escaping comes before the placeholders are resolved, so whatever Html2PPHtml puts in is not
  // escaped again.
  QString text = HtmlEscape(HtmlToText(html));
  Html2PPHtml(site, text);
  return text;
}

// A whole number of a setting for a script; def when the text is none.
QString Number(const QString& text, int def) {
  // The result goes unquoted into the page script, so it has to be bare digits: "30" gives 30,
  // while an empty text, "abc" or "-3" gives def.
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  return QString::number(ok && n >= 0 ? n : def);
}

// The number formed by the leading digits of a size text ("260px" gives 260), 0 without.
int LeadingNumber(const QString& text) {
  // Reading stops after six digits, which keeps n within an int: "1234567px" gives 123456.
  int n = 0, i = 0;
  const QString t = text.trimmed();
  while (i < t.size() && t[i].isDigit() && i < 6) n = n * 10 + t[i++].digitValue();
  return n;
}

// Tests the scheme alone, regardless of case and of surrounding blanks; the rest of the address is
// not examined.
bool IsWebAddress(const QString& url) {
  const QString u = url.trimmed().toLower();
  return u.startsWith(QLatin1String("https://")) || u.startsWith(QLatin1String("http://"));
}

} // namespace

QString GenerateSubscribePopupScript(TZvSite& site) {
  // Leaves before anything is appended, so a site without the pop-up gets neither markup nor page
  // functions.
  if (!site.GetUseSubscribePopup()) return {};
  // May be null when the site has no data or no such tag. The three readers below check for that
  // and hand back the default they were given, so the rest of the method needs no test.
  TXMLTag* config = site.XMLData() ? site.XMLData()->FindTag(QStringLiteral("site.iserv.mailinglist.config"), true) : nullptr;
  const auto str = [&](const char* key, const QString& def) {
    return config ? config->ReadString(QLatin1String(key), def) : def;
  };
  const auto loc = [&](const char* key, const QString& def) {
    return config ? site.ReadLocString(config, QLatin1String(key), def) : def;
  };
  const auto flag = [&](const char* key, bool def) { return config ? config->ReadBool(QLatin1String(key), def) : def; };

  const QString pic = site.GetSubscribePopupImage();
  const int pos = site.GetSubscribePopupImagePos();
  // Position 3 puts the picture behind the content, 1 and 2 let it float left or right, and 0 sets
  // it centred above the text.
  const bool background = !pic.isEmpty() && pos == 3;
  const bool floating = !pic.isEmpty() && (pos == 1 || pos == 2);
  // Anything but "vertical" counts as horizontal, the default "auto" included.
  const bool horizontal = str("layout", QStringLiteral("auto")) != QLatin1String("vertical");
  const bool dark = site.GetSubscribePopupDarkMode();
  const bool quiply = site.GetIsQuiplyUsed();
  // What both page functions return at their end. As the form's submit handler returns the value
  // of closeSubscribePopup, "false" keeps the form of an exported template from being sent, while
  // "true" lets the browser go on.
  const QString r = site.FGP_ExportTemplate ? QStringLiteral("false") : QStringLiteral("true");

  // 1. The dialog.
  QString html = QStringLiteral("<dialog id=\"subscribe_popup\" class=\"zvdlg zv-para\" style=\"max-width:") +
                 HtmlEscape(site.GetSubscribePopupWidth()) + (dark ? QStringLiteral(";background:#000;color:#fff") : QString()) +
                 (background ? QStringLiteral(";padding:0") : QString()) +
                 QStringLiteral("\"><div class=\"zvdlg-t\"><button type=\"button\" class=\"zvdlg-x\" "
                                "onclick=\"closeSubscribePopup(false)\" aria-label=\"X\">X</button></div>");
  // The layer is absolute and fills the dialog, which is why the dialog's own padding was set to 0
  // above. The negative z-index and the opacity of .2 keep the text readable on top of it.
  if (background)
    html += QStringLiteral("<div id=\"subscribe_bkgimg\" style=\"background:url(") +
            HtmlEscape(PictureMedia().RelPath(site, pic, 1024, false)) +
            QStringLiteral(") no-repeat center center;position:absolute;z-index:-10000;height:100%;opacity:.2;width:100%\"></div>");
  html += QStringLiteral("<div class=\"zvdlg-c\">");

  // 2. The picture.
  if (!pic.isEmpty() && pos >= 0 && pos <= 2) {
    // Indexed by the position, so the range test above must stay in step with the number of
    // entries; position 3 has been dealt with as the background.
    static const char* const opens[] = {
        "<div class=\"pobj obj-before\" style=\"text-align:center;margin:0 auto 14px auto\">",
        "<div class=\"pobj float-l\" style=\"margin-right:20px;margin-bottom:10px\">",
        "<div class=\"pobj float-r\" style=\"margin-left:20px;margin-bottom:10px\">"};
    QString script;
    html += QLatin1String(opens[pos]) +
            PictureMedia().ImgHtml(site, pic, script, 1024, LeadingNumber(site.GetSubscribeImgWidth()), false, true, false) +
            QStringLiteral("</div>");
  }

  // 3. The title.
  const QString title = PlainText(site, site.GetSubscribePopupTitle());
  // A title that is empty after conversion leaves no heading, so its margins take no room either.
  if (!title.isEmpty())
    html += QStringLiteral("<h1 style=\"margin-top:0;margin-bottom:10px;text-align:center\">") + title + QStringLiteral("</h1>");

  // 4. The form.
  QString attrs = QStringLiteral(">");
  // The value of attrs ends the opening form tag, so each variant brings its own ">"; the mailing
  // list variant adds its hidden field right behind it. Outside a published site the form keeps
  // the bare ">" and has no action.
  if (site.FGP_Publish && !site.FGP_ExportTemplate) {
    const QString quiplyUrl = loc("quiply.url", QString()).trimmed();
    // Quiply takes precedence over the site's own mailing list: with an address that is refused
    // here, the form stays without action instead of falling back to the list. The parameters are
    // joined with "&", so the configured address is expected to have a query already.
    if (quiply) {
      if (IsWebAddress(quiplyUrl))
        attrs = QStringLiteral(" method=\"POST\" action=\"") + HtmlEscape(quiplyUrl + QStringLiteral("&backbtn=1&lang=") + site.FML_LangISO639) +
                QStringLiteral("\">");
    } else if (site.GetUseISMailingList()) {
      attrs = QStringLiteral(" method=\"POST\" action=\"_iserv/mailinglist/mailinglist") + site.FML_LangISO639Ext +
              QStringLiteral(".php\"><input type=\"hidden\" name=\"mlconfaction\" value=\"sub\">");
    }
  }
  html += QStringLiteral("<form class=\"form-") + (horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical")) +
          QStringLiteral("\" id=\"subscribe_popup_form\" onsubmit=\"return closeSubscribePopup(true);\"") + attrs;

  // 5. The message.
  html += QStringLiteral("<p>") + PlainText(site, site.GetSubscribePopupMessage()) + QStringLiteral("</p>");

  // 6. The label.
  const QString field = quiply ? QStringLiteral("email") : QStringLiteral("mlemail");
  // The option drops just the label; the placeholder text in the field below is written in both
  // cases.
  if (!flag("mailplaceholder", false))
    html += QStringLiteral("<label for=\"") + field + QStringLiteral("\" style=\"display:inline;padding-right:8px\">") +
            HtmlEscape(loc("mailprompt", ZvTr("EMail:"))) + QStringLiteral("</label>");

  // 7. The e-mail field.
  const QString size = str("fieldsize", QStringLiteral("auto"));
  // A configured size becomes part of the class, so "medium" gives "input-medium". With "auto" a
  // floating picture takes some of the width, hence the smaller of the two classes.
  const QString fieldClass = size != QLatin1String("auto") ? QStringLiteral("input-") + size
                             : floating                     ? QStringLiteral("input-xlarge")
                                                            : QStringLiteral("input-xxlarge");
  html += QStringLiteral("<input type=\"email\" name=\"") + field + QStringLiteral("\" id=\"") + field +
          QStringLiteral("\" required=\"\" placeholder=\"") + HtmlEscape(HtmlToText(loc("mailtext", ZvTr("Your email address")))) +
          QStringLiteral("\" class=\"") + HtmlEscape(fieldClass) + QStringLiteral("\" style=\"margin-bottom:0;") +
          (horizontal ? QStringLiteral("margin-right:6px;margin-bottom:6px;") : QString()) + QStringLiteral("\">") +
          (horizontal ? QString() : QStringLiteral("<br>"));

  // 8. The button.
  const QString buttonClass = str("subbtnstyle", QStringLiteral("btn")) + (horizontal ? QStringLiteral(" nowrap-phone") : QString());
  html += QStringLiteral("<button id=\"subscribe_btn\" type=\"submit\" class=\"") + HtmlEscape(buttonClass) + QStringLiteral("\">") +
          PlainText(site, loc("subbtntext", ZvTr("Subscribe"))) + QStringLiteral("</button>");

  // 9, 10. The agreement.
  if (flag("privacyused", site.GetComplyToGDPR())) {
    // The default "<undef>" tells a missing text from an empty one. A missing text is replaced by
    // the standard advice, whereas a text stored as empty stays empty and suppresses the whole
    // paragraph.
    QString s = str(qPrintable(QStringLiteral("mailmsg") + site.FML_LangISO639Ext), QStringLiteral("<undef>"));
    if (s == QLatin1String("<undef>")) s = GetAdviceMsg(site, zvAdvPrivacyAgreement, true, false);
    // Tags go and the rest is escaped before the link is put in; the other way round the link's
    // own markup would be lost.
    s = HtmlEscape(StripHtmlTags(s, false));
    QString k = GetPrivacyLinkHtml(site, true);
    // Unless the link is wanted, its bare wording stands in the sentence.
    if (!flag("privacylink", false)) k = HtmlEscape(StripHtmlTags(k, false));
    if (!s.isEmpty()) {
      s += QStringLiteral("&nbsp;");
      if (!s.contains(QStringLiteral("%ZV-PRIVACY%"))) s += k + QStringLiteral("&nbsp;");
      ReplaceFirst(s, QStringLiteral("%ZV-PRIVACY%"), k);
      // Gives links their own colour on the black background. The match is literal, so it reaches
      // links whose first attribute is href.
      if (dark) s.replace(QStringLiteral("<a href="), QStringLiteral("<a style=\"color:#0088cc\" href="));
      // The box is a required field, so the browser holds back the submission, and with it the
      // submit handler, until it is ticked.
      if (flag("userconf", false))
        html += QStringLiteral("<p class=\"checkbox\" id=\"subscribe_policy\"><input type=\"checkbox\" name=\"ml_confirmed\" "
                               "id=\"ml_confirmed\" required style=\"\">") +
                s + QStringLiteral("</p>");
      else
        html += QStringLiteral("<p id=\"subscribe_policy\" style=\"font-size:80%;margin-top:6px;\">") + s + QStringLiteral("</p>");
    }
  }
  // 11.
  html += QStringLiteral("</form></div></dialog>");

  // The page functions.
  const bool cookieMode = site.FGP_Publish && site.GetSubscribeFrequencyMode() == QLatin1String("days");
  // Script months count from 0: an end date of 24 December 2030 becomes new Date(2030,11,24),
  // midnight in the visitor's time zone.
  const bool endDate = site.GetSubscribeUseEndDate();
  QString xpd;
  if (endDate) {
    const QDate d = site.GetSubscribeEndDate().date();
    xpd = QStringLiteral("var xpd=new Date(") + QString::number(d.year()) + u',' + QString::number(d.month() - 1) + u',' +
          QString::number(d.day()) + QStringLiteral(");");
  }
  QString remember;
  // With an end date the cookie lasts until that day, however the dialog was left. Otherwise bs
  // decides: true, from the form, uses the longer-term setting (180 days if unreadable), false,
  // from closing, uses the frequency in days (90 if unreadable). Outside cookie mode the mark
  // lives as long as the browser tab's session.
  if (cookieMode && endDate)
    remember = xpd + QStringLiteral("$.cookie(\"popsubscribe\",\"1\",{expires:xpd});");
  else if (cookieMode)
    remember = QStringLiteral("if(bs){$.cookie(\"popsubscribe\",\"1\",{expires:") + Number(site.GetCookieExpires(), 180) +
               QStringLiteral("});}else{$.cookie(\"popsubscribe\",\"1\",{expires:") + Number(site.GetSubscribeFrequencyDays(), 90) +
               QStringLiteral("});}");
  else
    remember = QStringLiteral("sessionStorage.setItem(\"popsubscribe\",\"1\");");
  // Compares today's midnight with the end date, so the end date itself is already excluded: with
  // 24 December the dialog last opens on the 23rd.
  const QString check = endDate ? xpd + QStringLiteral("var ndt=new Date();ndt.setHours(0,0,0);if(ndt.getTime()>=xpd.getTime())return;")
                                : QString();
  // Must look in the same store, under the same name, as the code that sets the mark; also ends
  // when the page has no dialog.
  const QString state = cookieMode ? QStringLiteral("if(popup.length==0||$.cookie(\"popsubscribe\")==\"1\")return;")
                                   : QStringLiteral("if(popup.length==0||sessionStorage.getItem(\"popsubscribe\")==\"1\")return;");
  // The flag is set before the dialog closes because the close listener calls this function again
  // with false. Without it that second call would replace the cookie of a subscriber with the
  // shorter one of a visitor who merely closed.
  site.FGP_DocCodeJs() += QStringLiteral("var subPopupDone=false;function closeSubscribePopup(bs){if(subPopupDone)return ") + r +
                        QStringLiteral(";subPopupDone=true;") + remember + QStringLiteral("zvDlgClose(\"subscribe_popup\");return ") +
                        r + QStringLiteral("}function openSubscribePopup(){var popup=$(\"#subscribe_popup\");") + check + state +
                        QStringLiteral("zvDlgOpen(\"subscribe_popup\");return ") + r + QStringLiteral("};");
  // The cancel and close listeners catch ways of leaving that bypass the button, such as the
  // Escape key. The delay is made by appending "000" to the seconds, so 5 gives "5000"
  // milliseconds. The scroll handler stays attached and calls openSubscribePopup on each scroll
  // event beyond 100 pixels; the stored mark is what stops it after closing.
  site.FGP_DocReadyJs() +=
      QStringLiteral("var sp=document.getElementById(\"subscribe_popup\");"
                     "if(sp){sp.addEventListener(\"cancel\",function(){closeSubscribePopup(false);});"
                     "sp.addEventListener(\"close\",function(){closeSubscribePopup(false);});}") +
      (site.GetSubscribeTriggerMode() == QLatin1String("delay")
           ? QStringLiteral("setTimeout(\"openSubscribePopup()\",\"") + Number(site.GetSubscribeTriggerSeconds(), 5) +
                 QStringLiteral("000\");")
           : QStringLiteral("$(window).scroll(function(){if($(this).scrollTop()>100){openSubscribePopup();}});"));
  return html;
}
