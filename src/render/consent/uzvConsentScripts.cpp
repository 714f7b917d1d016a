/*
 * Composes the JavaScript files that ask for, store and report cookie consent, and writes them
 * below the output folder. Each script is assembled as text, in part on top of a template from the
 * scripts folder, and loses its tabs and line breaks unless console logging is on, so emitted
 * lines must stay valid when joined into one. The site's own consent script and the loader of the
 * external consent service share one file name and one cached writer; the video script is written
 * separately, once per language.
 */
#include "uzvConsentScripts.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>

#include <mutex>

#include "sDVFiles.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvConsentDialog.h"
#include "uzvFolders.h"
#include "uzvPageNames.h"
#include "uzvPageRefs.h"
#include "uzvSite.h"

namespace {

// One line of emitted script: its indent in tabs, the text and a line break.
QString Line(int tabs, const QString& text) { return QString(tabs, u'\t') + text + kCrLf; }

// The families of the consent script, in the order its lists follow.
const QStringList& ScriptFamilies() {
  // Unlike the dialog's list this one has no fnckie. getCookieConsent answers for that id with its
  // closing line, which is true only for a stored 1.
  static const QStringList families{"ga", "fbp", "fb", "ads", "twitter", "youtube", "vimeo", "pinit", "recaptcha"};
  return families;
}

// Whether the family counts as refused until the visitor accepts it.
bool IsOffByDefault(const TZvSite& site, const QString& f) {
  if (f == u"recaptcha") return site.GetDisableReCaptcha();
  if (f == u"ga") return site.GetDisableGoogleAnalytics();
  if (f == u"fbp") return site.GetDisableFacebookPixel();
  if (f == u"fb") return site.GetDisableFacebook();
  if (f == u"youtube") return site.GetDisableYouTube();
  if (f == u"vimeo") return site.GetDisableVimeo();
  if (f == u"twitter") return site.GetDisableTwitter();
  if (f == u"pinit") return site.GetDisablePInterest();
  if (f == u"ads") return site.GetDisableGoogleAd();
  return true;
}

QString Expires(const TZvSite& site) {
  // The result goes unquoted into the cookie options of the consent script, so the setting has to
  // be a valid JavaScript number.
  const QString e = site.GetCookieExpires();
  return e.isEmpty() ? QStringLiteral("180") : e;
}

// Generated scripts without tabs and line breaks, ";}" shortened to "}".
QString CompactScript(QString text) {
  // Joining everything into one line works only while the text has no line comments and no
  // statement that depends on a line break. This covers the template as well as the generated
  // part. Tabs and the sequence ;} inside string literals are changed too.
  text.remove(u'\t');
  text.remove(kCrLf);
  text.replace(QStringLiteral(";}"), QStringLiteral("}"));
  return text;
}

// Writes the text unless the file holds it already: the consent script is asked for by
// every page of a pass and changes at most once per pass.
bool WriteIfChanged(const QString& fileName, const QString& text) {
  // Holds the bytes last written or found for each file name, shared by all callers in the
  // process. The lock is held through reading and saving, so two threads cannot write the same
  // file at once through this function.
  static QHash<QString, QByteArray> written;
  static std::mutex lock;
  const std::lock_guard hold(lock);
  const QByteArray bytes = text.toUtf8();
  const QFileInfo info(fileName);
  const auto it = written.constFind(fileName);
  // The remembered bytes spare reading the file again. Existence and size are still checked, so a
  // file that was deleted or cut short is not taken as up to date.
  if (it != written.constEnd() && *it == bytes && info.exists() && info.size() == bytes.size()) return true;
  if (info.exists() && info.size() == bytes.size() && LoadFileBytes(fileName) == bytes) {
    written.insert(fileName, bytes);
    return true;
  }
  QDir().mkpath(info.absolutePath());
  if (!SaveTextFileUTF8(fileName, text, false)) {
    // After a failed save the entry goes, so the next call looks at the disk again instead of
    // relying on old bytes.
    written.remove(fileName);
    return false;
  }
  written.insert(fileName, bytes);
  return true;
}

QString ServiceHost(const QString& key, const QString& def) {
  return SettingsIni().ReadString(QStringLiteral("Services"), key, def).trimmed();
}

// Markup taken as it is, made safe for a double-quoted script string.
QString EscapeNoticeMarkup(const QString& markup) {
  QString s = markup;
  // Backslashes go first. In the other order the backslash put before a quote would itself be
  // doubled, and the quote would end the script string.
  s.replace(u'\\', QStringLiteral("\\\\"));
  s.replace(u'"', QStringLiteral("\\\""));
  return s;
}

// Notice texts for a double-quoted script string holding markup: markup characters as
// entities, backslashes and double quotes escaped.
QString EscapeNotice(const QString& text) {
  QString s = text;
  s.replace(u'<', QStringLiteral("&lt;"));
  s.replace(u'>', QStringLiteral("&gt;"));
  return EscapeNoticeMarkup(s);
}

QString ReplaceFirstS(const QString& text, const QString& service) {
  QString s = text;
  ReplaceFirst(s, QStringLiteral("%s"), service);
  return s;
}

} // namespace

QString TurnstileScriptUrl() { return QStringLiteral("https://challenges.cloudflare.com/turnstile/v0/api.js"); }

QString ReCaptchaScriptUrl() {
  return QStringLiteral("https://") + ServiceHost(QStringLiteral("ReCaptchaHost"), QStringLiteral("www.google.com")) +
         QStringLiteral("/recaptcha/api.js");
}

QString ClausiaConsentScriptUrl() {
  const QString host = ClausiaConsentScriptHost();
  return host.isEmpty() ? QString() : QStringLiteral("https://") + host + QStringLiteral("/js/clz-cookie-consent.js");
}

QString CookieConsentScriptName(const TZvSite& site) {
  // Both consent writers use this name, so a page can refer to one file whichever consent the site
  // uses, and the script written later replaces the other.
  return QStringLiteral("_scripts/cookie/gdpr-ckie") + site.FML_LangISO639Ext + QStringLiteral(".js");
}

QString VideoConsentScriptName(const QString& lang) {
  return QStringLiteral("_scripts/cookie/gdpr-video-") + lang + QStringLiteral(".js");
}

// Emits the branch of getCookieConsent for one family. def is what an absent cookie counts as: 1
// means accepted, empty means refused, and a stored value wins over it. The script variable takes
// the first three letters of the id, so youtube gives you, and the branch returns true only for
// the value 1.
QString BuildConsentFamilyClause(const QString& f, const QString& def) {
  const QString v = f.left(3);
  return Line(1, QStringLiteral("if(n==\"") + f + QStringLiteral("\"){")) +
         Line(2, QStringLiteral("var ") + v + QStringLiteral("=Cookies.get(\"") + f + QStringLiteral("\");")) +
         Line(2, QStringLiteral("if(typeof ") + v + QStringLiteral("==='undefined')")) +
         Line(3, v + QStringLiteral("=\"") + def + QStringLiteral("\";")) +
         Line(2, QStringLiteral("return(") + v + QStringLiteral("==\"1\");")) + Line(1, QStringLiteral("}"));
}

QString ComposeCookieConsentScript(TZvSite& site) {
  const QString E = Expires(site);
  const bool log = site.FGP_ConsoleLog;
  QStringList used, onByDefault;
  bool reload = false;
  // Sorts the used families into on and off by default. A reload is needed once an off family is
  // other than youtube, vimeo and recaptcha: with ga off, accepting the general notice reloads the
  // page; with only youtube off, it just hides the notice.
  for (const QString& f : ScriptFamilies()) {
    if (!IsConsentFamilyUsed(site, f)) continue;
    used << f;
    const bool off = IsOffByDefault(site, f);
    if (!off) onByDefault << f;
    if (off && f != u"youtube" && f != u"vimeo" && f != u"recaptcha") reload = true;
  }
  // Carries the closing bracket and semicolon of the Cookies.set call, so each use must leave that
  // call open.
  const QString setExpires = QStringLiteral("{expires:") + E + QStringLiteral("});");

  QString s = LoadTextFile(ScriptsDir() + QStringLiteral("cookie/gdpr-ckie.js"), TDVEncoding::UTF8);
  // getCookieConsent
  s += kCrLf;
  // The general consent is answered first, then each used family by its own branch, then other
  // names by their plain cookie. The general consent does not override a family's own answer.
  s += Line(0, QStringLiteral("function getCookieConsent(n){"));
  s += Line(1, QStringLiteral("var gc=Cookies.get(\"cookieconsent\")==\"1\";"));
  s += Line(1, QStringLiteral("if(n==\"cookieconsent\")return gc;"));
  for (const QString& f : used) s += BuildConsentFamilyClause(f, onByDefault.contains(f) ? QStringLiteral("1") : QString());
  s += Line(1, QStringLiteral("return(Cookies.get(n)==\"1\");"));
  s += QStringLiteral("}");
  // setCookieConsent: the general consent
  s += kCrLf;
  s += Line(0, QStringLiteral("function setCookieConsent(n,b){"));
  s += Line(1, QStringLiteral("var v=(b>0)?\"1\":\"\";"));
  s += Line(1, QStringLiteral("if(n==\"cookieconsent\"&&b>0){"));
  s += Line(2, QStringLiteral("Cookies.set(n,v,") + setExpires);
  if (log) {
    QString list;
    for (const QString& f : used) list += f + u' ';
    s += Line(2, QStringLiteral("console.log(\"cookie cookieconsent set to 1 ( ") + list + QStringLiteral(")\");"));
  }
  if (reload)
    s += Line(2, QStringLiteral("$(\"#cookieconsent\").fadeOut(0,function(){location.reload(true);});"));
  else
    s += Line(2, QStringLiteral("$(\"#cookieconsent\").hide();"));
  s += QString(1, u'\t') + QStringLiteral("}");
  // acceptance of one family
  s += QStringLiteral("else if(b>0){") + kCrLf;
  s += Line(2, QStringLiteral("Cookies.set(n,v,") + setExpires);
  if (log) s += Line(2, QStringLiteral("console.log(\"cookie \"+n+\" set to 1\");"));
  // Accepting recaptcha takes effect in place: the code adds the service's script and puts the
  // widget where the placeholder was. A script added this way runs only after the current code has
  // finished, so the widget element is there by then.
  s += Line(2, QStringLiteral("if(n==\"recaptcha\"){"));
  s += Line(3, QStringLiteral("var s=document.createElement(\"script\");"));
  s += Line(3, QStringLiteral("s.src=\"") + ReCaptchaScriptUrl() + QStringLiteral("?hl=") + site.FML_LangISO639 +
                   QStringLiteral("\";"));
  s += Line(3, QStringLiteral("document.body.appendChild(s);"));
  s += Line(3, QStringLiteral("$(\".recaptcha-wall\").replaceWith(\"<div class=\\'g-recaptcha controls\\' data-sitekey=\\'") +
                   EscapeJSString(site.GetReCaptchaPubKey(), QString()) + QStringLiteral("\\'></div>\");"));
  s += Line(2, QStringLiteral("}"));
  // refusal or removal
  s += Line(1, QStringLiteral("}else{"));
  // Removing the cookie is enough for families off by default, as absence reads as refused. For a
  // family on by default absence reads as accepted, so b = 0 stores -1 instead, while b < 0
  // removes the cookie and restores the default. With ga on by default, setCookieConsent("ga",0)
  // makes getCookieConsent("ga") false, and setCookieConsent("ga",-1) makes it true again.
  s += Line(2, QStringLiteral("Cookies.remove(n);"));
  if (!used.isEmpty()) {
    s += Line(2, QStringLiteral("if(n==\"cookieconsent\"){"));
    for (const QString& f : used) {
      if (onByDefault.contains(f))
        s += Line(3, QStringLiteral("if(b<0){Cookies.remove(\"") + f + QStringLiteral("\")}else Cookies.set(\"") + f +
                         QStringLiteral("\",\"-1\",") + setExpires);
      else
        s += Line(3, QStringLiteral("Cookies.remove(\"") + f + QStringLiteral("\");"));
    }
    if (!onByDefault.isEmpty()) {
      QStringList tests;
      for (const QString& f : onByDefault) tests << QStringLiteral("n==\"") + f + u'"';
      s += Line(2, QStringLiteral("}else if(") + tests.join(QStringLiteral("||")) + QStringLiteral("){"));
      s += Line(3, QStringLiteral("if(b<0){Cookies.remove(n)}else Cookies.set(n,\"-1\",") + setExpires);
    }
    s += Line(2, QStringLiteral("}else Cookies.remove(n);"));
  }
  if (log) s += Line(2, QStringLiteral("console.log(\"cookie \"+n+\" deleted\");"));
  s += Line(1, QStringLiteral("}"));
  s += Line(0, QStringLiteral("}"));
  // customCookies
  const bool skipLink = (site.GetDisplaySkipCookies() & 2) != 0;
  s += Line(0, QStringLiteral("function customCookies(bfc){"));
  s += Line(1, QStringLiteral("var d=document.getElementById(\"dlgcookies\");"));
  // The page has no such element when BuildCookieConsentDialog returned the empty text.
  s += Line(1, QStringLiteral("if(!d)return;"));
  s += Line(1, QStringLiteral("ckieDlg=d;"));
  if (site.GetForceCookieConsent())
    s += Line(1, QStringLiteral("var cx=d.querySelector(\".zvdlg-x\");if(cx)cx.style.display=\"none\";"));
  // The dialog opens by itself only while the general consent is not stored and the caller has not
  // passed a true bfc. Otherwise it is merely kept in ckieDlg.
  s += Line(1, QStringLiteral("if(!bfc&&!getCookieConsent(\"cookieconsent\")){"));
  s += Line(2, QStringLiteral("zvDlgOpen(d);"));
  if (!site.GetCookieBoxAcceptStyle().isEmpty())
    s += Line(2, QStringLiteral("var ab=d.querySelector(\".zvdlg-b button:last-child\");if(ab)ab.focus();"));
  s += Line(1, QStringLiteral("}"));
  if (log) s += Line(1, QStringLiteral("console.log(\"cookie dlg created\");"));
  if (skipLink) s += Line(1, QStringLiteral("addSkipCkieLink();"));
  s += Line(0, QStringLiteral("}"));

  ReplaceFirst(s, QStringLiteral("%ckieNoSkip%"), skipLink ? QStringLiteral("0") : QStringLiteral("-1"),
               Qt::CaseInsensitive);
  // The message goes into a string of the template.
  ReplaceFirst(s, QStringLiteral("%ckieSkipMsg%"),
               EscapeJSString(site._LC(QStringLiteral("Continue without accepting cookies")), QString()),
               Qt::CaseInsensitive);
  return log ? s : CompactScript(s);
}

bool WriteCookieConsentScript(TZvSite& site) {
  return WriteIfChanged(site.DirOutput() + CookieConsentScriptName(site), ComposeCookieConsentScript(site));
}

QString ComposeClausiaConsentLoader(TZvSite& site) {
  const QString bkg = site.GetCookieBoxTitleBkgColor();
  // Follows the rule of the dialog's title colours: an empty value and #000001 both mean no
  // colour, and the fallback applies.
  const QString K = !bkg.isEmpty() && bkg != u"#000001" ? bkg : QStringLiteral("#10b981");
  TZvTopic* more = site.GetCookieConsentMoreTopic();
  // Without a chosen topic the link goes to the pseudo-page ZvPfnTos. An empty address leaves out
  // the data-privacy-url attribute further down.
  const QString U = more ? GetPageFN(site, TZvTopicRef::Of(more), TZvItemRef::None())
                         : GetPageFN(site, TZvTopicRef::Pseudo(ZvPfnTos), TZvItemRef::None());
  const QString X = Expires(site);
  QString s;
  s += Line(0, QStringLiteral("(function(){"));
  // Keeps the service from being loaded twice: a script already in the page, known by its
  // attribute or by its address, ends the loader at once.
  s += Line(1, QStringLiteral("if(document.querySelector('script[data-clz-cc], script[src*=\"clz-cookie-consent\"]'))return;"));
  s += Line(1, QStringLiteral("var s=document.createElement('script');"));
  s += Line(1, QStringLiteral("s.src='") + ClausiaConsentScriptUrl() + QStringLiteral("';"));
  s += Line(1, QStringLiteral("s.setAttribute('data-clz-cc','');"));
  s += Line(1, QStringLiteral("s.setAttribute('data-position',") +
                   (site.GetForceCookieConsent() ? QStringLiteral("\"modal\"") : QStringLiteral("\"popup\"")) +
                   QStringLiteral(");"));
  s += Line(1, QStringLiteral("s.setAttribute(\"data-theme\",\"") + EscapeJSString(site.GetClausiaCookieTheme(), QString()) +
                   QStringLiteral("\");"));
  s += Line(1, QStringLiteral("s.setAttribute('data-color','") + EscapeJSString(K, QString()) + QStringLiteral("');"));
  s += Line(1, QStringLiteral("s.setAttribute('data-lang','") + site.FML_LangISO639 + QStringLiteral("');"));
  s += Line(1, QStringLiteral("s.setAttribute('data-expire','") + EscapeJSString(X, QString()) + QStringLiteral("');"));
  if (!site.GetUseCookieSideBar())
    s += Line(1, QStringLiteral("s.setAttribute(\"data-reopen-position\",\"hidden\");"));
  else
    s += Line(1, QStringLiteral("s.setAttribute(\"data-reopen-position\",") +
                     (site.GetCookieSidebarRight() ? QStringLiteral("\"bottom-right\"") : QStringLiteral("\"bottom-left\"")) +
                     QStringLiteral(");"));
  if (!U.isEmpty())
    s += Line(1, QStringLiteral("s.setAttribute('data-privacy-url','") + EscapeJSString(U, QString()) + QStringLiteral("');"));
  s += Line(1, QStringLiteral("document.head.appendChild(s);"));
  s += Line(0, QStringLiteral("})();"));
  if (!site.FGP_ConsoleLog) {
    s.remove(u'\t');
    s.remove(kCrLf);
  }
  return s;
}

bool WriteClausiaConsentLoader(TZvSite& site) {
  return WriteIfChanged(site.DirOutput() + CookieConsentScriptName(site), ComposeClausiaConsentLoader(site));
}

// Builds one notice as the content of a double-quoted script string. Texts are escaped first and
// markup is inserted afterwards; otherwise the inserted tags would be turned into entities too.
// service is both the section of the ini file and the word put in for %s.
QString WrapVideoConsent(const TDVIniFile& texts, const QString& service) {
  const QString video = QStringLiteral("Video");
  const QString title = EscapeNotice(ReplaceFirstS(texts.ReadString(video, QStringLiteral("EMBED"), QString()), service));
  QString subtitle = EscapeNotice(texts.ReadString(service, QStringLiteral("SUBTITLE"), QString()));
  // The part up to the first colon becomes bold, colon included; without a colon the subtitle
  // stays plain.
  const qsizetype colon = subtitle.indexOf(u':');
  if (colon >= 0)
    subtitle = QStringLiteral("<b>") + subtitle.left(colon) + QStringLiteral(":</b>") + subtitle.mid(colon + 1);
  QString body = EscapeNotice(texts.ReadString(service, QStringLiteral("TEXT"), QString()));
  body.replace(QStringLiteral("{CRLF}"), QStringLiteral("</p><p>"));
  ReplaceFirst(body, QStringLiteral("%ZV-HREF1%"),
               EscapeNoticeMarkup(texts.ReadString(service, QStringLiteral("HREF1"), QString())));
  const QString ext = EscapeNotice(ReplaceFirstS(texts.ReadString(video, QStringLiteral("EXT"), QString()), service));
  QString link = EscapeNoticeMarkup(texts.ReadString(service, QStringLiteral("HREF2"), QString()));
  // The link's text goes into the first place where one tag ends and the next begins, so HREF2 has
  // to hold an element without content. Without such a place the text is not shown.
  ReplaceFirst(link, QStringLiteral("><"), u'>' + ext + u'<');
  QString btnTitle = EscapeNotice(texts.ReadString(video, QStringLiteral("BTN-TITLE"), QString()));
  btnTitle.replace(u'\'', QStringLiteral("\\'"));
  const QString btnLabel = EscapeNotice(texts.ReadString(video, QStringLiteral("BTN-LABEL"), QString()));
  return QStringLiteral("<strong>") + title + QStringLiteral("</strong><div><p>") +
         (subtitle.isEmpty() ? QString() : subtitle + QStringLiteral("<br>")) + body + QStringLiteral("</p></div>") + link +
         QStringLiteral("<button title='") + btnTitle + QStringLiteral("'>") + btnLabel + QStringLiteral("</button>");
}

bool WriteVideoConsentScript(TZvSite& site, const QString& lang) {
  DeleteFileIfExists(site.DirOutput() + QStringLiteral("_scripts/cookie/gdpr-video.js"));
  const QString fileName = site.DirOutput() + VideoConsentScriptName(lang);
  // An existing file is kept as it is, so changed texts or a changed logging setting show only
  // after the file has been deleted.
  if (QFileInfo::exists(fileName)) return true;
  const std::unique_ptr<TDVIniFile> texts = site.GetGDPRTextIni(lang);
  QString s = LoadTextFile(ScriptsDir() + QStringLiteral("cookie/gdpr-video.js"), TDVEncoding::UTF8);
  if (texts) {
    ReplaceFirst(s, QStringLiteral("youtube:\"\""),
                 QStringLiteral("youtube:\"") + WrapVideoConsent(*texts, QStringLiteral("YouTube")) + u'"');
    ReplaceFirst(s, QStringLiteral("vimeo:\"\""),
                 QStringLiteral("vimeo:\"") + WrapVideoConsent(*texts, QStringLiteral("Vimeo")) + u'"');
  }
  if (site.FGP_ConsoleLog) {
    ReplaceFirst(s, QStringLiteral("var dbg=false"), QStringLiteral("var dbg=true"));
  } else {
    // Tabs go first so that an indented comment starts right after its line break, which is what
    // the search below looks for.
    s.remove(u'\t');
    // Whole comment lines go.
    for (;;) {
      // The line break and the slashes take two characters each, hence p + 4. With p = 0 and a
      // one-letter comment, e is 5 and 7 characters shrink to a single break. That break is kept
      // so that a comment on the following line is found as well.
      const qsizetype p = s.indexOf(kCrLf + QStringLiteral("//"));
      if (p < 0) break;
      const qsizetype e = s.indexOf(kCrLf, p + 4);
      if (e < 0) break;
      s.replace(p, e + 2 - p, kCrLf);
    }
    // Has to follow the comment removal: once the breaks are gone, a line comment would swallow
    // all the code after it.
    s.remove(kCrLf);
    s.replace(QStringLiteral(";}"), QStringLiteral("}"));
  }
  QDir().mkpath(QFileInfo(fileName).absolutePath());
  return SaveTextFileUTF8(fileName, s, false);
}
