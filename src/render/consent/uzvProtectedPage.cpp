#include "uzvProtectedPage.h"

#include <QtCore/QCryptographicHash>

#include <utility>
#include <vector>

#include "sDVCypher.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvSiteFields.h"
#include "uzvTopic.h"

namespace {

// The key the users file enciphers the passwords with.
constexpr quint16 kUsersKey = quint16(84615);

// The site's users with their passwords, in list order.
std::vector<std::pair<QString, QString>> SiteUsers(const TZvSite& site) {
  std::vector<std::pair<QString, QString>> users;
  for (const QString& line : site.FUsers) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    TZvSiteFieldList value;
    value.Add(QStringLiteral("v=") + DecodeFieldText(line.mid(eq + 1), kUsersKey));
    users.emplace_back(line.left(eq), value.GetSiteFieldValue(QStringLiteral("v")));
  }
  return users;
}

// One entry of the users array: the name as a PHP literal in apostrophes, so that no quote,
// "$" or backslash of a name can change the script.
QString UserEntry(TZvSite& site, const QString& name, const QString& password) {
  QString check = PagePasswordCheckValue(site, password);
  check.replace(u'"', QStringLiteral("\\\""));
  return u'\'' + EscapePHPString(name, u'\'') + QStringLiteral("' => \"") + check + u'"';
}

QString LoginInformation(TZvTopic& topic, TZvSite& site) {
  if (topic.GetProtectionMode() == u"password")
    return u'"' + PagePasswordCheckValue(site, topic.GetPassword()) + u'"';
  const auto users = SiteUsers(site);
  QStringList entries;
  const QString list = topic.GetUsers();
  if (list == u"all") {
    // An empty password never opens the page, so such a user is not listed.
    for (const auto& [name, password] : users)
      if (!name.isEmpty() && !password.isEmpty()) entries << UserEntry(site, name, password);
  } else {
    for (const QString& name : list.split(u';')) {
      if (name.isEmpty()) continue;
      for (const auto& [userName, password] : users) {
        if (userName.compare(name, Qt::CaseInsensitive) != 0) continue;
        if (!password.isEmpty()) entries << UserEntry(site, name, password);
        break;
      }
    }
  }
  return entries.join(QStringLiteral(",\r\n"));
}

QString Message(TZvSite& site, const char* id) {
  return EscapeJSString(site._LC(QString::fromLatin1(id)), QStringLiteral("<br>"));
}

// The page from its start through the end of its "<main id="content"" tag.
QString HeadPart(const QString& page) {
  const qsizetype p = page.indexOf(QStringLiteral("<main id=\"content\""));
  if (p < 0) return QString();
  const qsizetype e = page.indexOf(u'>', p);
  return e < 0 ? QString() : page.left(e + 1);
}

// The page from its footer on, after the end of the main element HeadPart opened.
QString TailPart(const QString& page) {
  qsizetype p = page.indexOf(QStringLiteral("<footer>"));
  if (p < 0) p = page.indexOf(QStringLiteral("<div id=\"footer"));
  if (p >= 0) return QStringLiteral("</main>") + page.mid(p);
  p = page.lastIndexOf(QStringLiteral("</div>"));
  if (p < 0) return QStringLiteral("</main></html>");
  return QStringLiteral("</main>") + page.mid(p + 6);
}

// Replaces the text from the first "from" through the first "to" after it (both included).
void ReplaceSpan(QString& text, const QString& from, const QString& to, const QString& by, bool keepMarkers) {
  const qsizetype p = text.indexOf(from);
  if (p < 0) return;
  const qsizetype e = text.indexOf(to, p + from.size());
  if (e < 0) return;
  if (keepMarkers)
    text.replace(p + from.size(), e - p - from.size(), by);
  else
    text.replace(p, e + to.size() - p, by);
}

} // namespace

QString PagePasswordCheckValue(TZvSite& site, const QString& password) {
  const QString salt = site.GetCtrSalt();
  const QString text = salt + password + salt + site.GetAbsoluteURL() + salt;
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString JQueryCdnScriptTag() {
  const QString host =
      SettingsIni().ReadString(QStringLiteral("Services"), QStringLiteral("JQueryCdnHost"), QStringLiteral("code.jquery.com"));
  return QStringLiteral("<script src=\"https://") + host.trimmed() +
         QStringLiteral("/jquery-3.7.1.min.js\" integrity=\"sha256-/JqT3SQfawRcv/BIHPThkBvs0OEvtFFmqPF/lYI/Cxo=\" "
                        "crossorigin=\"anonymous\"></script>");
}

QString BuildPagePasswordWrapper(TZvTopic& topic, const QString& pageHtml) {
  TZvSite* site = topic.ParentSite();
  if (!site) return QString();
  const bool passwordMode = topic.GetProtectionMode() == u"password";
  QString t = DecryptProtectedFile(ScriptsDir() + QStringLiteral("security/protect.php"),
                                   CypherSettings().ProtectedFilePassPhrase, true, false);
  ReplaceFirst(t, QStringLiteral("%LOGIN_INFORMATION%"), LoginInformation(topic, *site));
  ReplaceFirst(t, QStringLiteral("%USE_USERNAME%"), passwordMode ? QStringLiteral("false") : QStringLiteral("true"));
  // What the login page hashes with: PHP literals in apostrophes.
  ReplaceFirst(t, QStringLiteral("%CHECK_SALT%"), EscapePHPString(site->GetCtrSalt(), u'\''));
  ReplaceFirst(t, QStringLiteral("%CHECK_ADDRESS%"), EscapePHPString(site->GetAbsoluteURL(), u'\''));
  ReplaceFirst(t, QStringLiteral("%URL_BACK%"), EscapeJSString(site->GetAbsoluteURL(), QString()));
  ReplaceFirst(t, QStringLiteral("%TIMEOUT_MINUTES%"), QStringLiteral("60"));
  ReplaceFirst(t, QStringLiteral("%LBL_GOBACK%"), Message(*site, "Shopcart previous step button"));
  ReplaceFirst(t, QStringLiteral("%INCORRECT_PASSWORD%"), Message(*site, "Invalid password alert"));
  ReplaceFirst(t, QStringLiteral("%LBL_LOGIN%"), Message(*site, "Enter login label"));
  ReplaceFirst(t, QStringLiteral("%LBL_PASSWORD%"), Message(*site, "Enter password label"));
  const QString title = Message(*site, "Enter password title");
  t.replace(QStringLiteral("%PAGE_TITLE%"), title);
  ReplaceFirst(t, QStringLiteral("%PAGE_MSG%"), Message(*site, "Enter password prompt"));
  ReplaceFirst(t, QStringLiteral("%LBL_SUBMIT_BTN%"), Message(*site, "Submit password button title"));
  // A form posts to its own page without an action; an empty one is no address in HTML.
  ReplaceFirst(t, QStringLiteral("<form method=\"post\" action=\"\""), QStringLiteral("<form method=\"post\""));

  // The login page is titled as such in the page's own title (a head has one). It is not
  // cached: the session the template starts sends the no-cache headers, which http-equiv
  // values of HTML cannot say.
  QString page = pageHtml;
  if (page.contains(QLatin1String("<title>")))
    ReplaceSpan(page, QStringLiteral("<title>"), QStringLiteral("</title>"), title, true);
  else
    ReplaceFirst(page, QStringLiteral("<head>"), QStringLiteral("<head><title>") + title + QStringLiteral("</title>"));
  QString head = HeadPart(page);
  const QString tail = TailPart(page);

  const QString intro = site->GetSiteIntroPageUID();
  if ((!intro.isEmpty() && intro == topic.GetTopicUID()) || topic.GetNoNavStruct()) {
    if (head.contains(QStringLiteral("onChangeSiteLang("))) {
      head += site->FGP_Design || !site->GetUseExternalFontLibrairies()
                  ? QStringLiteral("<script src=\"_scripts/jquery/jquery.min.js\"></script>")
                  : JQueryCdnScriptTag();
      head += QStringLiteral("<script src=\"_scripts/bootstrap/js/bootstrap.min.js\"></script>"
                             "<script src=\"_scripts/jquery/jquery.mobile.custom.min.js\"></script>"
                             "<script>function onChangeSiteLang(href){var i=location.href.indexOf(\"?\");"
                             "if(i>0)href+=location.href.substr(i);document.location.href=href;}"
                             "$(document).ready(function(){$(\".dropdown-toggle\").dropdown();});</script>");
    }
    ReplaceSpan(t, QStringLiteral("<html>"), QStringLiteral("<body>"), head, false);
    ReplaceSpan(t, QStringLiteral("</body>"), QStringLiteral("</html>"), QString(), true);
  } else {
    ReplaceSpan(t, QStringLiteral("<html>"), QStringLiteral("<body>"), head, false);
    ReplaceSpan(t, QStringLiteral("</body>"), QStringLiteral("</html>"), tail, false);
  }
  return t;
}
