/*
 * Builds two HTML forms as strings, a poll and a mailing-list subscription, from settings in the
 * site's XML data. Both read their texts, choose between the live action and a preview message by
 * FGP_Publish, and append the pieces to one result string. How a text is escaped depends on where
 * it lands, so a fragment moved to another place may need a different escaping. The poll also
 * appends start-up code to the site's shared ready script, so calling it has a lasting effect.
 */
#include "uzvServiceForms.h"

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVNames.h"
#include "sDVUtils.h"
#include "uzvAdviceTexts.h"
#include "uzvLegalLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// Replaces only the double quote, enough to keep a text inside a double-quoted attribute.
// Ampersands stay as they are, so an entity already in a caption is not escaped twice.
QString Quotes(QString s) { return s.replace(u'"', QStringLiteral("&quot;")); }

// A text for a single-quoted script string inside a double-quoted attribute.
QString AttrJs(const QString& s, const QString& lineBreak) { return Quotes(EscapeJSString(s, lineBreak)); }

} // namespace

// The returns for a refused id, a missing poll and too few choices all come before the ready
// script is touched, so a poll that yields no form leaves no start-up code behind.
QString GeneratePoll(TZvSite& site, const QString& pollUid) {
  // The id goes into the page's script and ids: only an identifier is taken.
  if (pollUid.isEmpty() || !IsIdentifierText(pollUid)) return QString();
  TXMLTag* polls = site.XMLData()->FindTag(QStringLiteral("site.iserv.polls"));
  TXMLTag* poll = nullptr;
  // An entry with the right id that is not marked used is passed over and the search goes on; the
  // first used match wins.
  for (int i = 0; polls && i < polls->Count(); ++i) {
    TXMLTag* p = polls->Child(i);
    if (p->Name() == QLatin1String("poll") && p->GetAttr(QStringLiteral("id")) == pollUid &&
        p->GetAttr(QStringLiteral("used")) == QLatin1String("yes")) {
      poll = p;
      break;
    }
  }
  if (!poll) return QString();

  const QString& id = pollUid;
  // With poll id p1 and choice id 3 the radio button's id becomes pollopt_p1_3, which the label's
  // for attribute repeats.
  const QString prefix = QStringLiteral("pollopt_") + id + u'_';
  const QString align = site.FML_IsRTL ? QStringLiteral("right") : QStringLiteral("left");
  const QString heading = poll->ReadBool(QStringLiteral("showpollname"), false)
                              ? HtmlEscapeLines(site.ReadLocString(poll, QStringLiteral("name"), QString()), QStringLiteral("<br>"))
                              : QString();
  const QString intro = HtmlEscapeLines(site.ReadLocString(poll, QStringLiteral("intro"), QString()), QStringLiteral("<br>"));
  const bool saveVote = poll->ReadBool(QStringLiteral("savevote"), true);
  // The text is escaped before it is split, with CR LF kept as the line break, so the lines can
  // still be separated and the labels go into the page later without further escaping.
  const QString choices = HtmlEscapeLines(site.ReadLocString(poll, QStringLiteral("choices"), QString()), QStringLiteral("\r\n"));
  if (choices.isEmpty()) return QString();
  // Both lists come from the same text and are paired by line index in the loop below, so neither
  // may be filtered or reordered alone.
  const QStringList labels = TextToLines(StripItemIds(choices));
  const QStringList values = TextToLines(ExtractItemIds(choices));
  if (labels.size() < 2) return QString();

  // Escaped for a script string, and for the attribute that holds it.
  const QString message = AttrJs(ZvTr("Polls are not operational in preview mode. To vote and see the vote results you need "
                                      "to publish your website and use it online"),
                                 QStringLiteral(" "));
  const bool publish = site.FGP_Publish;
  const QString ext = site.FML_LangISO639Ext;
  if (publish) {
    // pollUID has to be set first, because the selector after it reads it: for poll p1 the submit
    // handler is bound to #pollp1, the id the form gets below.
    site.FGP_DocReadyJs() += QStringLiteral("pollUID=\"") + id + QStringLiteral("\";$(\"#poll\"+pollUID).submit(pollFormProcess);"
                                                                          "if($(\"#poll-results\").length>0)pollAnimateResults();");
    if (saveVote)
      site.FGP_DocReadyJs() += QStringLiteral("if($.cookie(\"vote_") + id + QStringLiteral("\")){pollShowResults();}");
  }
  // A link to "#poll" + id lands on the form, which carries that id (an anchor of that name
  // beside it would be a second target of one name).
  QString r;
  if (!heading.isEmpty()) r += QStringLiteral("<h3>") + heading + QStringLiteral("</h3>");
  if (!intro.isEmpty()) r += QStringLiteral("<p>") + intro + QStringLiteral("</p>");
  r += QStringLiteral("<div id=\"poll-container\">");
  r += QStringLiteral("<form class=\"form-horizontal\" id=\"poll") + id + QStringLiteral("\" action=\"") +
       (publish ? QStringLiteral("_iserv/poll/poll") + ext + QStringLiteral(".php")
                : QStringLiteral("javascript:alert('") + message + QStringLiteral("')")) +
       QStringLiteral("\" method=\"post\" accept-charset=\"utf-8\">");
  for (int i = 0; i < labels.size(); ++i) {
    // A choice's id names its button and its value: it stays inside both attributes.
    const QString value = HtmlEscapeAttr(i < values.size() ? values[i] : QString());
    r += QStringLiteral("<label class=\"radio\" for=\"") + prefix + value + QStringLiteral("\" style=\"text-align:") + align +
         QStringLiteral(";\"><input type=\"radio\" name=\"poll\" value=\"") + value + QStringLiteral("\" id=\"") + prefix + value +
         QStringLiteral("\">") + labels[i] + QStringLiteral("</label>");
  }
  r += QStringLiteral("<input type=\"hidden\" name=\"uid\" value=\"") + id +
       QStringLiteral("\"><input type=\"hidden\" name=\"vote\" value=\"1\">");
  const QString vote = site._LC(QStringLiteral("Poll: Vote button text"));
  const QString results = site.GetUseISPollResultLink() ? site._LC(QStringLiteral("Poll: View result link text")) : QString();
  // The captions are shown as the plain texts they hold; the styles are class names.
  const QString voteText = HtmlEscapeText(HtmlToText(vote)), resultsText = HtmlEscapeText(HtmlToText(results));
  const QString voteStyle = HtmlEscapeAttr(site.GetISPollVoteLinkStyle());
  const QString resultStyle = HtmlEscapeAttr(site.GetISPollResultLinkStyle());
  if (publish) {
    r += QStringLiteral("<button class=\"") + voteStyle +
         QStringLiteral("\" style=\"margin-top:8px\" type=\"submit\" value=\"") + Quotes(vote) + QStringLiteral("\">") +
         voteText + QStringLiteral("</button>");
    if (!results.isEmpty())
      r +=
          QStringLiteral("&nbsp;&nbsp;<button class=\"") + resultStyle +
          QStringLiteral("\" style=\"margin-top:8px\" type=\"button\" onclick=\"return pollShowResults();\" value=\"") +
          Quotes(results) + QStringLiteral("\">") + resultsText + QStringLiteral("</button>");
  } else {
    // This piece ends the opening tag with its closing bracket, so it must come last among the
    // attributes. Returning false keeps a click from following the # address of the results link.
    const QString click = QStringLiteral(" onclick=\"alert('") + message + QStringLiteral("');return false\">");
    r += QStringLiteral("<div style=\"margin-top:8px\"><a class=\"") + voteStyle + u'"' + click + voteText +
         QStringLiteral("</a>");
    if (!results.isEmpty())
      r += QStringLiteral("&nbsp;&nbsp;<a href=\"#\" class=\"") + resultStyle + u'"' + click + resultsText +
           QStringLiteral("</a>");
    r += QStringLiteral("</div>");
  }
  return r + QStringLiteral("</form></div>");
}

// Apart from bHomePage, the form depends only on the site: id and brickVal are not read.
QString IS_MailingListGenerateSubscribeForm(TZvTopic& topic, const QString& id, TXMLTag* brickVal, bool bHomePage) {
  Q_UNUSED(id);
  Q_UNUSED(brickVal);
  TZvSite& site = *topic.ParentSite();
  TXMLTag* config = site.XMLData()->FindTag(QStringLiteral("site.iserv.mailinglist.config"), true);
  const auto loc = [&](const char* key, const QString& def) { return site.ReadLocString(config, QLatin1String(key), def); };
  const bool quiply = site.GetIsQuiplyUsed();

  const QString formClass = QStringLiteral("zv-para form-horizontal");
  // Used only by the site's own form further down; the quiply form has no onSubmit.
  const QString submit =
      site.FGP_Publish
          ? QStringLiteral("return MailinglistAction()")
          : QStringLiteral("alert('") +
                AttrJs(ZvTr("This feature is not available in preview mode. You need to publish your website in order to use it."),
                       QStringLiteral(" ")) +
                QStringLiteral("');return false");

  // The field's width.
  QString classAttr, widthStyle, sizeAttr;
  // A custom width with a unit becomes a style, one without a unit a size attribute, and a named
  // size a theme class. For example, 200PX gives width:200px, 20 gives size 20, large gives
  // input-large, and auto gives input-small.
  const QString fieldSize = config->ReadString(QStringLiteral("fieldsize"), QStringLiteral("auto"));
  if (fieldSize == QLatin1String("custom")) {
    const QString w = config->ReadString(QStringLiteral("fieldwidth"), QStringLiteral("20")).toLower().trimmed();
    if (w.endsWith(QLatin1String("px")) || w.endsWith(QLatin1String("em")) || w.endsWith(u'%'))
      widthStyle = QStringLiteral("width:") + HtmlEscape(w) + u';';
    else {
      sizeAttr = QStringLiteral("size=\"") + HtmlEscape(w) + u'"';
      // Lets the size attribute decide, since a width from a style sheet would override it.
      widthStyle = QStringLiteral("width:auto;");
    }
  } else {
    classAttr = fieldSize == QLatin1String("auto") ? QStringLiteral("class=\"input-small\"")
                                                   : QStringLiteral("class=\"input-") + HtmlEscape(fieldSize) + u'"';
  }

  // layout keeps the stored word while arrangement holds the resolved one. The nowrap-phone class
  // below looks at layout, so it is set only where horizontal was chosen explicitly, not where
  // automatic led to it.
  const QString layout = config->ReadString(QStringLiteral("layout"), QStringLiteral("auto"));
  QString arrangement = layout;
  if (arrangement == QLatin1String("auto"))
    arrangement = bHomePage || config->ReadBool(QStringLiteral("custnames"), false) ? QStringLiteral("horizontal")
                                                                                    : QStringLiteral("vertical");

  QString r;
  if (quiply) {
    // The extra parameters are joined with an ampersand, so the stored address must already
    // contain a question mark and a first parameter.
    r = QStringLiteral("<form class=\"") + formClass +
        QStringLiteral(
            " obj-center\" style=\"margin-bottom:8px;padding-bottom:0\" name=\"ml\" id=\"ml\" method=\"POST\" "
            "action=\"") +
        HtmlEscapeUrl(loc("quiply.url", QString())) + QStringLiteral("&backbtn=1&lang=") + site.FML_LangISO639 +
        QStringLiteral("\">");
  } else {
    const QString action = !site.GetUseISMailingList() && site.FGP_ExportTemplate
                               ? QStringLiteral("#")
                               : QStringLiteral("_iserv/mailinglist/mailinglist") + site.FML_LangISO639Ext + QStringLiteral(".php");
    r = QStringLiteral("<form class=\"") + formClass +
        QStringLiteral(" obj-center\" style=\"margin-bottom:0;padding-bottom:0\" name=\"ml\" id=\"ml\" method=\"POST\" action=\"") +
        action + QStringLiteral("\" onSubmit=\"") + submit +
        QStringLiteral("\"><input type=\"hidden\" name=\"mlconfaction\" value=\"sub\">");
  }

  // The consent text and the privacy link.
  const bool consent = site.GetComplyToGDPR() && config->ReadBool(QStringLiteral("privacyused"), site.GetComplyToGDPR());
  QString message, privacy;
  // Without consent both texts stay empty, and the layout test and the message code below rely on
  // that.
  if (consent) {
    // The test is for the tag, not its text: a message stored as empty stays empty, and only a
    // missing one is replaced by the site's advice text.
    TXMLTag* stored = config->FindTag(QStringLiteral("mailmsg") + site.FML_LangISO639Ext);
    message = HtmlEscapeLines(stored ? config->ReadString(QStringLiteral("mailmsg") + site.FML_LangISO639Ext) : GetAdviceMsg(site, zvAdvPrivacyAgreement, true, false),
                              QStringLiteral("<br>"));
    privacy = GetPrivacyLinkHtml(site, true);
    if (!config->ReadBool(QStringLiteral("privacylink"), false)) privacy = StripHtmlTags(privacy, false);
  }
  // A privacy text forces the vertical form even when horizontal is configured, so the horizontal
  // branch never has one to insert and just removes the mark.
  const bool vertical = arrangement != QLatin1String("horizontal") || !privacy.isEmpty();
  const bool userConf = config->ReadBool(QStringLiteral("userconf"), false);
  const bool placeholder = config->ReadBool(QStringLiteral("mailplaceholder"), false);
  const QString prompt = HtmlEscapeText(loc("mailprompt", ZvTr("EMail:")));
  const QString placeholderAttr =
      placeholder ? QStringLiteral(" placeholder=\"") + Quotes(loc("mailtext", ZvTr("Your email address"))) + u'"' : QString();
  const QString inputStart = quiply ? QStringLiteral("<input type=\"email\" name=\"email\" id=\"email\" required ")
                                    : QStringLiteral("<input type=\"text\" name=\"mlemail\" id=\"mlemail\" ");
  // Has to equal the id in inputStart, or the label would not belong to the field.
  const QString target = quiply ? QStringLiteral("email") : QStringLiteral("mlemail");
  const QString noWrap = layout == QLatin1String("horizontal") ? QStringLiteral(" nowrap-phone") : QString();
  // Left open inside the class value; the text appended after it in both branches begins with the
  // quote that closes it.
  const QString button = QStringLiteral("<input class=\"") +
                         HtmlEscapeAttr(config->ReadString(QStringLiteral("subbtnstyle"), QStringLiteral("btn"))) +
                         noWrap;
  const QString value = HtmlEscape(loc("subbtntext", ZvTr("Subscribe")));

  if (vertical) {
    // The privacy text takes the place of the first mark, or goes to the end if the message has
    // none. Testing first keeps a message with a mark from getting the text twice.
    if (!privacy.isEmpty() && !message.contains(QStringLiteral("%ZV-PRIVACY%"))) message += privacy + QStringLiteral("&nbsp;");
    ReplaceFirst(message, QStringLiteral("%ZV-PRIVACY%"), privacy);
    // With userconf on, the browser holds back the form until the box is ticked; otherwise the
    // message is only shown.
    if (!message.isEmpty())
      message = userConf ? QStringLiteral("<label class=\"checkbox\"><input type=\"checkbox\" name=\"ml_confirmed\" "
                                          "id=\"ml_confirmed\" required>") +
                               message + QStringLiteral("</label>")
                         : QStringLiteral("<label>") + message + QStringLiteral("</label>");
    // widthStyle is empty or ends in a semicolon, so the next declaration can follow it directly.
    r += QStringLiteral("<div style=\"max-width:100%\">") +
         (placeholder ? QString() : QStringLiteral("<label for=\"") + target + QStringLiteral("\">") + prompt + QStringLiteral("</label>")) +
         inputStart + sizeAttr + u' ' + classAttr + placeholderAttr + QStringLiteral(" style=\"") + widthStyle +
         QStringLiteral("margin-bottom:8px\"><br>") + message + button +
         QStringLiteral("\" style=\"margin-left:0\" type=\"submit\" value=\"") + value + QStringLiteral("\"></div>");
  } else {
    if (!message.isEmpty()) message += QStringLiteral("&nbsp;");
    ReplaceFirst(message, QStringLiteral("%ZV-PRIVACY%"), QString());
    r += (placeholder ? QString()
                      : QStringLiteral("<label for=\"") + target + QStringLiteral("\" style=\"display:inline;padding-right:8px\">") +
                            prompt + QStringLiteral("</label>")) +
         inputStart + sizeAttr + u' ' + classAttr + placeholderAttr + QStringLiteral(" style=\"") + widthStyle +
         QStringLiteral("padding-right:8px;margin-top:8px;\">&nbsp;") + message + button +
         QStringLiteral("\" style=\"margin-top:8px\" type=\"submit\" value=\"") + value + QStringLiteral("\">");
  }
  return r + QStringLiteral("</form>");
}
