// The forms to e-mail ("_iserv/form2mail/") of a published site.
//
// The recipient travels in the form's hidden fields: "form2mail.php" sends only to the
// addresses the site's own forms name (and the order address), which the generator lists
// in the page. isrv-nrc is checked with the site's service key, given by "%CTR%".
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <vector>

#include "sDVFiles.h"
#include "sDVThreads.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvEmailAccounts.h"
#include "uzvEventLog.h"
#include "uzvJsonValues.h"
#include "uzvFormTargets.h"
#include "uzvServiceFileSupport.h"
#include "uzvServiceFiles.h"
#include "uzvPageThreads.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

using namespace zvservice;

namespace {

// The site's texts of the form service per language code, as a PHP array: the receipt's
// subject and text and the answer to a visitor over the sending limit, the site's main
// language first (the service's choice when a page names no language it knows).
QString Form2mailTexts(TZvSite& site) {
  QList<QPair<QString, LCID>> languages{{site.GetSiteISO639Code(), site.GetSiteLCID()}};
  QStringList sub;
  site.FillLanguageList(sub);
  for (const QString& code : sub)
    if (code != languages.first().first) languages.append({code, LCIDFromLanguageCode(code)});
  QStringList entries;
  for (const auto& [code, lcid] : languages) {
    QStringList texts;
    for (const char* key : {"Form receipt mail subject", "Form receipt mail text", "Form sending limit message"})
      texts << u'"' + Php(GetLCSiteMessage(lcid, site.GetSiteLCID(), QLatin1String(key))) + u'"';
    entries << u'"' + Php(code) + QStringLiteral("\" => array( ") + texts.join(QStringLiteral(", ")) + QStringLiteral(" )");
  }
  return QStringLiteral("array( ") + entries.join(QStringLiteral(", ")) + QStringLiteral(" )");
}

} // namespace

QStringList Form2mailRecipients(TZvSite& site) {
  static const QRegularExpression valid(QStringLiteral("^[^\\s@\\x00-\\x1f\\x7f,;<>\"]+@[^\\s@\\x00-\\x1f\\x7f,;<>\"]+$"));
  const QString defaultEmail = GetDefaultUserEmail(site);
  QStringList candidates{defaultEmail, site.GetOrderFormEmail(), site.GetMerchantEmailFrom()};
  if (site.TopicList()) {
    // Every paragraph of every topic is read: a large site's topics on several threads (they
    // only read the document: a topic without items or paragraphs gets no empty elements),
    // their addresses gathered in the topics' order.
    static const QString kItems = QStringLiteral("data.items"), kBrickVals = QStringLiteral("brickvals"),
                         kBrickVal = QStringLiteral("brickval"), kForm = QStringLiteral("form"),
                         kUsed = QStringLiteral("used");
    const QList<TZvTopic*>& topics = site.TopicList()->Topics();
    std::vector<QStringList> found(PartsFor(size_t(topics.size()), kSiteTopicsPerPart));
    ReadSiteInParts(size_t(topics.size()), kSiteTopicsPerPart, [&](size_t from, size_t to, size_t part) {
      for (size_t i = from; i < to; ++i) {
        const TXMLTag* topic = topics[qsizetype(i)]->XMLData();
        const TXMLTag* items = topic ? topic->FindTag(kItems) : nullptr;
        if (!items) continue;
        for (const TXMLTag* item : items->Children()) {
          const TXMLTag* brickVals = item->FindTag(kBrickVals);
          if (!brickVals) continue;
          for (const TXMLTag* bv : brickVals->Children()) {
            if (bv->Name() != kBrickVal) continue;
            const TXMLTag* form = bv->FindTag(kForm);
            if (!form || form->GetAttr(kUsed) != QLatin1String("yes") ||
                GetFormScriptAction(site, form) != QLatin1String("i-service"))
              continue;
            found[part] << form->ReadString(QStringLiteral("submit.emailaddress"), defaultEmail);
          }
        }
      }
    });
    for (const QStringList& part : found) candidates << part;
  }
  QStringList out;
  QSet<QString> seen;
  for (const QString& c : candidates) {
    const QString a = c.trimmed().toLower();
    if (!valid.match(a).hasMatch() || seen.contains(a)) continue;
    seen.insert(a);
    out << a;
  }
  return out;
}

bool TZvServiceFiles::IS_Form2mailGenerateFiles(TZvSite& site) {
  if (DebugMode() > 0) LogEvent(QStringLiteral("IS_Form2mailGenerateFiles"));
  bool ok = IS_GenerateCommonFiles(site);
  QStringList errors;
  const QString folder = site.FDirOutput + QStringLiteral("_iserv/form2mail/");
  if (!MakeFolder(folder, errors)) return Report(errors) && false;
  if (!site.FGP_Publish) {
    for (const char* name : {"form2mail.php", "phpcap.php", "index.php"}) DeleteFileIfExists(folder + QLatin1String(name));
    return Report(errors) && ok;
  }
  WriteIndexIfMissing(folder, errors);

  QString text;
  if (LoadTemplate(QStringLiteral("form2mail/form2mail.php"), true, text, errors)) {
    text = ReplaceKeyValue(text, QStringLiteral("%F2M_RECEIPT%"), Bool(site.GetUseISFormReceipt()), false);
    text = ReplaceKeyValue(text, QStringLiteral("%MAIL_ACCOUNT%"), TZvEmailAccount::ExportDefaultAccountAsArray(true, QString()),
                           false);
    const bool on = site.GetUseISForm2mail();
    const QString key = site.GetServiceKey();
    if (site.GetUseReCaptcha() && on) {
      ReplaceFirst(text, QStringLiteral("%RECAPTCHA_SK%"), Php(site.GetReCaptchaPrivKey()));
      ReplaceFirst(text, QStringLiteral("%TURNSTILE_SK%"), QString());
      ReplaceFirst(text, QStringLiteral("%CTR%"), key);
    } else if (site.GetUseTurnstile() && on) {
      ReplaceFirst(text, QStringLiteral("%RECAPTCHA_SK%"), QString());
      ReplaceFirst(text, QStringLiteral("%TURNSTILE_SK%"), Php(site.GetTurnstilePrivKey()));
      ReplaceFirst(text, QStringLiteral("%CTR%"), key);
    } else {
      ReplaceFirst(text, QStringLiteral("%RECAPTCHA_SK%"), QString());
      ReplaceFirst(text, QStringLiteral("%TURNSTILE_SK%"), QString());
      ReplaceFirst(text, QStringLiteral("%CTR%"), QString());
    }
    QStringList recipients;
    for (const QString& a : Form2mailRecipients(site)) recipients << u'"' + Php(a) + u'"';
    text = ReplaceKeyValue(text, QStringLiteral("%F2M_RECIPIENTS%"),
                           QStringLiteral("array( ") + recipients.join(QStringLiteral(", ")) + QStringLiteral(" )"), false);
    ReplaceFirst(text, QStringLiteral("%F2M_SITE_URL%"), Php(site.GetAbsoluteURL()));
    text = ReplaceKeyValue(text, QStringLiteral("%F2M_RECEIPT_TEXTS%"), Form2mailTexts(site), false);
    Save(folder + QStringLiteral("form2mail.php"), text, errors);
  }
  if (site.GetUseISForm2mail()) {
    if (LoadTemplate(QStringLiteral("form2mail/bo.php"), true, text, errors)) {
      ReplaceFirst(text, QStringLiteral("%INCLUDE_CHECK_VAL%"), ServiceIncludeCheckValue(site));
      Save(folder + QStringLiteral("bo.php"), text, errors);
    }
    if (MakeFolder(folder + QStringLiteral("data/"), errors)) {
      SaveAnsi(folder + QStringLiteral("data/index.html"), zvservice::FolderGuardPage(), errors);
      WriteDenyAll(folder + QStringLiteral("data/"), errors);
    }
  }
  return Report(errors) && ok;
}
