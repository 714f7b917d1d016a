// The mailing list ("_iserv/mailinglist/") of a published site: the request page, the
// confirmation page, the form script and the unsubscription redirect.
//
// Site texts entering a PHP literal pass the PHP escaper; a request file is named only by a
// checked address (see "mails.php"), and the confirmation link carries an HMAC of action and
// address keyed with the site's unique id.
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvEmailAccounts.h"
#include "uzvEventLog.h"
#include "uzvJsonValues.h"
#include "uzvFormTargets.h"
#include "uzvLegalLinks.h"
#include "uzvMessagePage.h"
#include "uzvServiceFileSupport.h"
#include "uzvPageThreads.h"
#include "uzvServiceFiles.h"
#include "uzvSite.h"

using namespace zvservice;

namespace {

// The message page of a centred message: page title, paragraph heading and text, each when
// not empty. The text is escaped; the privacy placeholder then becomes the link itself.
QString MsgUrl(TZvSite& site, const QString& title, const QString& heading, const QString& text, const QString& privacy) {
  // Escaping has to come first: done after the replacement, it would turn the angle brackets of
  // the privacy link into visible text.
  QString p = HtmlEscape(text);
  p.replace(QStringLiteral("%ZV-PRIVACY%"), privacy);
  return MakeMsgPageURL(site, MsgPageBlockHtml(title, heading, p, {}, {}, {}, {}, true));
}

} // namespace

// Builds the form as markup for the message page that unsubscribe.php redirects to. The script and
// action paths start at "_iserv/" because that page lies in the site's root. The hidden field
// mlconfaction sends "unsub" along with the address, and MailinglistAction() can hold the form
// back by returning false.
QString TZvServiceFiles::IS_MailingListGetUnsubscribeForm(TZvSite& site) {
  const QString q = QStringLiteral("\"");
  const QString x = site.FML_LangISO639Ext;
  // With the mailing list switched off the form posts to "#", the page it is on, so it names no
  // PHP script.
  const QString action = site.GetUseISMailingList()
                             ? QStringLiteral("_iserv/mailinglist/mailinglist") + x + QStringLiteral(".php")
                             : QStringLiteral("#");
  // The label ends up in a value attribute delimited by double quotes, so a double quote inside a
  // translation would end the attribute early.
  QString button = ZvTr("Unsubscribe");
  button.replace(u'"', u'\'');
  return QStringLiteral("<h1 style=\"text-align:center\">") + ZvTr("Unsubscribe") + QStringLiteral("</h1>") +
         QStringLiteral("<script src=") + q + QStringLiteral("_iserv/mailinglist/mailinglist") + x + QStringLiteral(".js") + q +
         QStringLiteral("></script>") + QStringLiteral("<div align=\"center\">") + ZvTr("Enter email address to unsubscribe:") +
         QStringLiteral("<br>") + QStringLiteral("<form method=\"post\" action=") + q + action + q +
         QStringLiteral(" onSubmit=\"return MailinglistAction()\">") +
         QStringLiteral("<input type=\"text\" class=\"input-large\" id=\"mlemail\" name=\"mlemail\">") + QStringLiteral("<br>") +
         QStringLiteral("<input type=\"hidden\" name=\"mlconfaction\" value=\"unsub\">") +
         QStringLiteral("<input type=\"submit\" class=\"btn\" value=") + q + button + q + QStringLiteral(">") +
         QStringLiteral("</form></div>");
}

// Writes the files of one language, the one in FML_LangISO639Ext, plus unsubscribe.php and the
// data folder, which carry no language in their names. Outside publish mode, or when Quiply is
// used, it returns true without touching the disk. A template that fails to load costs only its
// own file: the error is collected and the remaining files are still written.
bool TZvServiceFiles::IS_MailingListGenerateFiles(TZvSite& site) {
  if (site.FGP_mode != QLatin1String("publish") || site.GetIsQuiplyUsed()) return true;
  if (DebugMode() > 0) LogEvent(QStringLiteral("IS_MailingListGenerateFiles"));
  // The result is kept rather than returned at once, so a failure in the common files does not
  // stop the mailing list's own files; it only makes the final result false.
  bool ok = IS_GenerateCommonFiles(site);
  QStringList errors;

  TXMLTag* config = site.XMLData()->FindTag(QStringLiteral("site.iserv.mailinglist.config"), ReadsAddAreas());
  const auto loc = [&](const char* key, const QString& def) { return site.ReadLocString(config, QLatin1String(key), def); };
  QString S = loc("subconfirmsubject", ZvTr("Subscription confirmation"));
  QString U = loc("unsubconfirmsubject", ZvTr("Unsubscription confirmation"));
  // S and U serve both as mail subjects and as titles of the message pages, so the quotes are
  // replaced once here, ahead of both uses.
  S.replace(u'"', u'\'');
  U.replace(u'"', u'\'');
  const QString folder = site.FDirOutput + QStringLiteral("_iserv/mailinglist/");
  // Report() is called for its effect; "&& false" makes the result a failure whatever it returns.
  if (!MakeFolder(folder, errors)) return Report(errors) && false;
  WriteIndexIfMissing(folder, errors);

  const QString x = site.FML_LangISO639Ext;
  const QString privacy = GetPrivacyLinkHtml(site, true);
  const auto withPrivacy = [&](QString text) {
    text.replace(QStringLiteral("%ZV-PRIVACY%"), privacy);
    return text;
  };
  // The order matters: the link goes in before the quotes are replaced, so the double quotes
  // around its attributes become apostrophes too, and an href="a" ends as href='a'. Escaping for
  // PHP is left to the caller, which wraps the result in Php().
  const auto confText = [&](const char* key, const QString& def) {
    QString t = withPrivacy(loc(key, def));
    t.replace(kCrLf, QStringLiteral("<br>"));
    t.replace(u'"', u'\'');
    return t;
  };
  const QString subRequest = site._LC(QStringLiteral("Mailing: subscribe request notification"));

  QString text;
  if (LoadTemplate(QStringLiteral("mailinglist/mailinglist.php"), false, text, errors)) {
    // The confirmation link's HMAC is keyed with this id, so mailinglist.php and mlconfirm.php
    // must be given the same value; a change here has to be made in both.
    ReplaceEvery(text, QStringLiteral("%MD5_UID%"), Php(site.GetUniqueID()));
    // The heading is a single space, which does not count as empty, whereas the pages of
    // mlconfirm.php pass an empty QString and get no heading.
    ReplaceEvery(text, QStringLiteral("%URL_OK%"), Php(MsgUrl(site, S, QStringLiteral(" "), subRequest, privacy)));
    ReplaceEvery(text, QStringLiteral("%URL_KO%"),
                 Php(MsgUrl(site, S, QStringLiteral(" "), site._LC(QStringLiteral("Mailing: subscribe error notification")), privacy)));
    // The sender is "fromemail" of the configuration; the default user's address steps in both
    // when that entry is absent and when there is no configuration at all. ReplaceKeyValue returns
    // the new text, so it must be assigned, while ReplaceFirst and ReplaceEvery change the text in
    // place.
    text = ReplaceKeyValue(text, QStringLiteral("%MAIL_ACCOUNT%"),
                           TZvEmailAccount::ExportDefaultAccountAsArray(
                               true, config ? config->ReadString(QStringLiteral("fromemail"), GetDefaultUserEmail(site))
                                          : GetDefaultUserEmail(site)),
                           false);
    ReplaceFirst(text, QStringLiteral("%SUB_CONF_SUBJECT%"), Php(S));
    ReplaceFirst(text, QStringLiteral("%SUB_CONF_TEXT%"),
                 Php(confText("subconfirmtext",
                              ZvTr("Please click on the link below to confirm your subscription to my mailing list:"))));
    ReplaceFirst(text, QStringLiteral("%UNSUB_CONF_SUBJECT%"), Php(U));
    ReplaceFirst(text, QStringLiteral("%UNSUB_CONF_TEXT%"),
                 Php(confText("unsubconfirmtext",
                              ZvTr("Please click on the link below to confirm your unsubscription from my mailing list:"))));
    ReplaceFirst(text, QStringLiteral("%HREF%"), Php(site.GetAbsoluteURL()));
    // The language suffix must stay the same as in the form's action and script paths, or the
    // unsubscription form would point to files that do not exist.
    Save(folder + QStringLiteral("mailinglist") + x + QStringLiteral(".php"), text, errors);
  }

  // The unsubscription redirect, shared by the languages.
  const QString msg = MakeMsgPageURL(site, IS_MailingListGetUnsubscribeForm(site));
  // Only what follows the first "?" is kept, because the script picks the page itself:
  // "_message.html?abc" has its mark at 13 and gives "abc". An address without "?" gives an empty
  // query.
  const qsizetype mark = msg.indexOf(u'?');
  const QString query = mark < 0 ? QString() : msg.mid(mark + 1);
  // The requested language becomes part of a file name, so it is cut to two characters, lowered
  // and matched against two letters first: "EN-us" becomes "en", while "1x" becomes empty. An
  // empty code, or one without a message page of its own, leads to the plain _message.html.
  // "../../" climbs from _iserv/mailinglist/ to the site's root. Nothing may be printed before
  // header(), so the text has to begin with the PHP tag.
  const QString unsubscribe =
      QStringList{QStringLiteral("<?php "),
                  QStringLiteral("$lang = isset($_REQUEST[\"lang\"]) && is_string($_REQUEST[\"lang\"]) ? "
                                 "strtolower(substr($_REQUEST[\"lang\"],0,2)): \"\";"),
                  QStringLiteral("if( !preg_match( \"/^[a-z]{2}$/\", $lang ) ) $lang = \"\";"),
                  QStringLiteral("if( $lang != \"\" && @file_exists( \"./../../_message-\".$lang.\".html\" ) ) {"),
                  QStringLiteral("   $unsuburl = \"../../_message-\".$lang.\".html\";"), QStringLiteral("} else "),
                  QStringLiteral("   $unsuburl = \"../../_message.html\";"),
                  QStringLiteral("$unsuburl .= \"?") + Php(query) + QStringLiteral("\";"),
                  QStringLiteral("header( \"Location: \".$unsuburl );"), QStringLiteral("?>")}
          .join(kCrLf);
  Save(folder + QStringLiteral("unsubscribe.php"), unsubscribe, errors);

  if (LoadTemplate(QStringLiteral("mailinglist/mlconfirm.php"), false, text, errors)) {
    ReplaceEvery(text, QStringLiteral("%MD5_UID%"), Php(site.GetUniqueID()));
    text = ReplaceKeyValue(text, QStringLiteral("%USE_HTTPS%"), Bool(site.FGP_SSL), false);
    // The error number is added to the visible text, since the two failure pages would otherwise
    // read the same.
    ReplaceFirst(text, QStringLiteral("%URL_KO99%"), Php(MsgUrl(site, S, QString(), subRequest + QStringLiteral(" (error 99)"), privacy)));
    ReplaceFirst(text, QStringLiteral("%URL_KO2%"), Php(MsgUrl(site, S, QString(), subRequest + QStringLiteral(" (error 2)"), privacy)));
    ReplaceFirst(text, QStringLiteral("%URL_SUB_CONF%"),
                 Php(MsgUrl(site, S, QString(), site._LC(QStringLiteral("Mailing: subscribe request confirmation")), privacy)));
    // This page takes the unsubscription subject U as its title; the other three pages of this
    // script use S.
    ReplaceFirst(text, QStringLiteral("%URL_UNSUB_CONF%"),
                 Php(MsgUrl(site, U, QString(), site._LC(QStringLiteral("Mailing: unsubscribe request confirmation")), privacy)));
    Save(folder + QStringLiteral("mlconfirm") + x + QStringLiteral(".php"), text, errors);
  }

  if (LoadTemplate(QStringLiteral("mailinglist/mailinglist.js"), false, text, errors)) {
    // The marks in the script are bare words without percent signs, and the texts pass Js() rather
    // than Php() because they land in JavaScript literals.
    ReplaceFirst(text, QStringLiteral("ERR_BAD_EMAIL"), Js(site._LC(QStringLiteral("Blog: error message if email address is invalid"))));
    ReplaceFirst(text, QStringLiteral("ERR_ACCEPT_PRIVACY"), Js(site._LC(QStringLiteral("Site agreement confirmation"))));
    Save(folder + QStringLiteral("mailinglist") + x + QStringLiteral(".js"), text, errors, site.FMinifyJS);
  }
  if (MakeFolder(folder + QStringLiteral("data/"), errors)) WriteDenyAll(folder + QStringLiteral("data/"), errors);
  // Report() stands first so that collected errors are reported even when ok is already false.
  return Report(errors) && ok;
}
