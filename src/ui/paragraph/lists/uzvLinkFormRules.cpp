/*
 * Decides what the link and form dialogs accept and what they tell the user, without touching any
 * control. Typed text is split into lines, each line into text and address, and the result carries
 * either the joined list or the first error as HTML. The form hint first settles how the form is
 * submitted, then checks the one setting that way depends on: a URL for a custom script, a
 * recipient for mail.
 */
#include "uzvLinkFormRules.h"

#include <QtCore/QRegularExpression>

#include "sDVGettext.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvFormTargets.h"
#include "uzvSite.h"
#include "uzvTopic.h"

QString LinkListTopicCaption(const TZvTopic& topic) {
  const QString name = topic.GetTopicName();
  const QString title = topic.GetTopicTextTitle();
  if (title.isEmpty() || topic.GetTopicTitle().toLower() == name.toLower()) return name;
  return name + QStringLiteral(" (") + title + u')';
}

// Links starts with the topic lines, so on an error it still holds these and the typed lines
// accepted before the refused one. Error has to be tested before Links is used.
TZvLinkListLines CheckLinkListLines(const QStringList& topicLines, const QString& typed) {
  TZvLinkListLines r;
  r.Links = topicLines;
  const QString error = QStringLiteral("<b>") + ZvTr("Error") + QStringLiteral("</b>: ");
  for (const QString& raw : typed.split(u'\n')) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    const qsizetype eq = line.indexOf(u'=');
    const QString text = eq > 0 ? line.left(eq).trimmed() : QString();
    const QString address = eq > 0 ? line.mid(eq + 1).trimmed() : QString();
    if (eq <= 0 || text.isEmpty() || address.isEmpty()) {
      QString format = ZvTr("the content of line ") + QStringLiteral("\"%s\"") + ZvTr(" is not using the right format");
      // The placeholder is wrapped in bold tags before the line is filled in, so the tags stay
      // markup while the user's text is escaped.
      format.replace(QLatin1String("%s"), QStringLiteral("<b>%s</b>"));
      r.Error = error + format.replace(QLatin1String("%s"), line.toHtmlEscaped()) + QStringLiteral("<br><br>") +
                ZvTr("Text of the link") + QStringLiteral("=URL");
      return r;
    }
    if (!IsPlausibleUrl(address)) {
      QString invalid = ZvTr("%s is not valid");
      invalid.replace(QLatin1String("%s"), QStringLiteral("<b>%s</b>"));
      r.Error = error + QStringLiteral("URL ") + invalid.replace(QLatin1String("%s"), address.toHtmlEscaped());
      return r;
    }
    r.Links << text + u'=' + address;
  }
  return r;
}

bool IsLinkListAddressValid(const QString& address) {
  const QString a = address.trimmed();
  return a.startsWith(u'#') || IsPlausibleUrl(a);
}

bool CanOpenLinkListAddress(const QString& address) {
  const QString a = address.trimmed();
  return a.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
         a.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

bool IsFormRecipientEmail(const QString& address) {
  static const QRegularExpression re(
      QStringLiteral(R"(^([_a-z0-9+-]+)(\.[_a-z0-9+-]+)*@([a-z0-9-]+)(\.[a-z0-9-]+)*(\.[a-z]{2,20})$)"),
      QRegularExpression::CaseInsensitiveOption);
  return re.match(address).hasMatch();
}

TZvFormHint FormSubmissionHint(const TZvSite& site, const TXMLTag* form) {
  const QString kind = GetFormScriptAction(site, form);
  if (kind == QLatin1String("custom")) {
    const QString url = form ? form->ReadString(QStringLiteral("submit.userscript.url")).trimmed() : QString();
    if (!url.isEmpty())
      return {ZvTr("The form data will be sent to the URL:  \"%s\".").replace(QLatin1String("%s"), url), true};
    return {ZvTr("Configure the form data submission mode by clicking the \"Form settings\" button."), false};
  }
  if (kind == QLatin1String("i-service"))
    return {ZvTr("The form data will be sent thru the \"form to email\" i-service."), true};
  // A provider script that contains %EMAIL% needs a recipient too, so it shares the mail check.
  if (kind == QLatin1String("mailto") || GetHostFormScript(site).contains(QLatin1String("%EMAIL%"))) {
    // A key that is missing (not one left empty) falls back to the site's address.
    const QString missing = QStringLiteral("\x01");
    QString recipient = form ? form->ReadString(QStringLiteral("submit.emailaddress"), missing) : missing;
    if (recipient == missing) recipient = GetDefaultUserEmail(site);
    recipient = recipient.trimmed();
    if (IsFormRecipientEmail(recipient))
      return {ZvTr("The form data will be sent to %s. Please verify carefully its correctness otherwise you will "
                   "never receive any form data.")
                  .replace(QLatin1String("%s"), recipient),
              true};
    return {ZvTr("No valid email was defined yet to send the form data. Click on the \"Form settings\" button."),
            false};
  }
  return {ZvTr("The form data will be sent with the script of your provider (%s)")
              .replace(QLatin1String("%s"), GetSiteHostName(site)),
          true};
}
