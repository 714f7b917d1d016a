/*
 * Builds the report by appending issue lines in a fixed order: terms page per language, cookie
 * services and consent, then forms. The results of the first checks are reused: the lists of
 * failing languages help decide on the GDPR banner, which is put in front of the lines already
 * collected, and the search for cookie services also tells whether forms are used. Two fields of
 * the site are changed while the checks run, the design flag and the language suffix; both are put
 * back even when an exception passes through.
 */
#include "uzvLegalReport.h"
#include "sDVUtils.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvFooters.h"
#include "uzvSite.h"

namespace {

const QString kBlocking = QStringLiteral("⛔ ");
const QString kWarning = QStringLiteral("⚠ ");
constexpr qint64 kSiteFileReadLimit = 943718400; // 900 MiB

// " (A, B)" from "A;B;"; empty for an empty list.
QString LanguageStyleList(const QString& list, bool upper) {
  // Without cutting the last ";" the text would end in ", )". Language codes are put in upper
  // case; service names keep their spelling.
  if (list.isEmpty()) return {};
  QString s = list;
  if (s.endsWith(QLatin1Char(';'))) s.chop(1);
  s.replace(QLatin1Char(';'), QStringLiteral(", "));
  return QStringLiteral(" (") + (upper ? s.toUpper() : s) + QLatin1Char(')');
}

// Replaces the first placeholder only, whose length is the 7 below. A translated sentence without
// it is returned unchanged.
QString WithTermsLabel(const QString& sentence, const QString& label) {
  QString s = sentence;
  const qsizetype at = s.indexOf(QLatin1String("%TERMS%"));
  if (at >= 0) s.replace(at, 7, QStringLiteral("\"<i>") + label + QStringLiteral("\"</i>"));
  return s;
}

// The footers, rendered as design pages see them, link to the terms page.
bool FootersLinkToTerms(TZvSite& site) {
  // The flag belongs to the site, so it must be put back on both ways out; otherwise later
  // rendering would go on in design mode.
  const bool design = site.FGP_Design;
  site.FGP_Design = true;
  QString fat, small;
  try {
    fat = GetFatFooterHtml(site);
    small = GetSmallFooterHtml(site);
  } catch (...) {
    site.FGP_Design = design;
    throw;
  }
  site.FGP_Design = design;
  const QString link = QStringLiteral(" href=\"TOPIC_UID_PFN_TOPIC_TOS");
  if (fat.contains(link) || small.contains(link)) return true;
  return fat.contains(QLatin1String("=tos=")) || small.contains(QLatin1String("=tos="));
}

// The terms text of the current language suffix is the sample text.
bool TermsTextIsPlaceholder(TZvSite& site) {
  // The sales terms file supplies the default, so a site without a stored text is judged by that
  // file's content. If the file is absent or cannot be read, the default is empty and does not
  // count as sample text. The caller must set the language suffix first, because it selects the
  // text that is read.
  QString def;
  const QString file = site.DirShopcart() + QStringLiteral("salesterms.txt");
  if (QFileInfo::exists(file)) {
    try {
      def = LoadTextFile(file, TDVEncoding::UTF8);
    } catch (const std::exception&) {
      def.clear();
    }
  }
  const QString text = site.ReadLocStringISO639Ext(site.FML_LangISO639Ext, site.SettingsArea(QStringLiteral("site.tos")),
                                                   QStringLiteral("text"), def);
  return text.contains(QLatin1String("Lorem ipsum")) || text.contains(QLatin1String("Donec nec "));
}

// Searches a file for several byte patterns, piece by piece.
QList<bool> FileContains(const QString& fileName, const QList<QByteArray>& patterns) {
  // An entry is true once its pattern was seen, in the order of the patterns. A file that cannot
  // be opened gives all false.
  QList<bool> found(patterns.size(), false);
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return found;
  // A pattern may be split between two reads, so the last bytes of the window are carried over,
  // one less than the longest pattern. For the longest pattern used here, 22 bytes, that is 21: a
  // split pattern has at most 21 bytes in the earlier piece, and the next read completes it.
  qsizetype keep = 0;
  for (const QByteArray& p : patterns) keep = std::max(keep, p.size() - 1);
  QByteArray window;
  for (;;) {
    const QByteArray chunk = f.read(1 << 20);
    if (chunk.isEmpty()) break;
    window += chunk;
    for (qsizetype i = 0; i < patterns.size(); ++i)
      if (!found[i] && window.contains(patterns[i])) found[i] = true;
    // Keeps memory to about one chunk plus the carried bytes, however large the file is.
    if (window.size() > keep) window = window.right(keep);
  }
  return found;
}

} // namespace

// A missing site file adds neither videos nor forms, but the checks on settings below still run.
// For a file too large to read, YouTube and Vimeo are not listed.
TZvLegalReport::TServices TZvLegalReport::FindCookieServices(TZvSite& site) {
  TServices s;
  const QString siteFile = site.DirRoot() + QStringLiteral("site14.xml");
  const QFileInfo info(siteFile);
  if (info.exists() && info.size() >= kSiteFileReadLimit) {
    s.FormsUsed = true;
  } else if (info.exists()) {
    // The patterns must match the bytes as the site file stores them, spaces around "=" included.
    // The indexes of found below follow this order.
    const QList<bool> found = FileContains(siteFile, {QByteArrayLiteral("<youtube used = \"yes\">"),
                                                      QByteArrayLiteral("<vimeo used = \"yes\">"),
                                                      QByteArrayLiteral("<form used = \"yes\">")});
    if (found[0]) s.List += QStringLiteral("YouTube;");
    if (found[1]) s.List += QStringLiteral("Vimeo;");
    s.FormsUsed = found[2];
  }
  if (!site.GetGoogleAnalyticsCode().isEmpty() || !site.GetGoogleUACode().isEmpty())
    s.List += QStringLiteral("Google Analytics;");
  // The provider falls back to another value when unset, so only a site that chose adsense is
  // listed.
  if (site.ReadStrSetting(QStringLiteral("site.general"), QStringLiteral("ads.provider"), QStringLiteral("zarvo")) ==
      QLatin1String("adsense"))
    s.List += QStringLiteral("Google Ads;");
  if (site.GetUseReCaptcha()) s.List += QStringLiteral("Google ReCaptcha;");
  if (!site.GetFacebookPixelId().isEmpty()) s.List += QStringLiteral("Facebook Pixel;");
  return s;
}

QString TZvLegalReport::GetLegalCompliantInfo(TZvSite& site) {
  const QString savedSuffix = site.FML_LangISO639Ext;
  // The loop over the languages overwrites the suffix; the destructor restores it on each return
  // and on an exception.
  struct TRestore {
    TZvSite& Site;
    QString Suffix;
    ~TRestore() { Site.FML_LangISO639Ext = Suffix; }
  } restore{site, savedSuffix};

  TDVIniFile& ini = SettingsIni();
  const bool comply = site.GetComplyToGDPR();
  // The setting no_privacy_respect can turn the privacy checks off only while the site is not set
  // to comply with the GDPR.
  const bool privacy = comply || ini.ReadInteger(QStringLiteral("General"), QStringLiteral("no_privacy_respect"), 0) == 0;
  // Kept in a variable because the end of the method searches the report for this exact text to
  // avoid adding it twice.
  const QString serviceLine = QStringLiteral("     → <b><i><a:zv-action:clausia-docs>") +
                              ZvTr("ClausiaAI to get all your website's legal documents") + QStringLiteral("</a></i></b>");
  const bool multi = site.GetSiteIsMultilingual();

  // The languages: the main one, then on a multilingual site the others in their order.
  QStringList langs{site.GetSiteISO639Code()};
  if (multi) {
    QStringList subs;
    site.FillLanguageList(subs);
    langs += subs;
  }

  QString report;
  // Codes of the failing languages, each followed by ";": "fr;de;" is shown as " (FR, DE)". On a
  // one-language site the code is not shown, but a non-empty list still triggers the issue and the
  // banner.
  QString footerList, termsList;
  if (!site.HasClausiaAny()) {
    const bool serviceTerms = site.HasClausiaCGV();
    for (const QString& code : langs) {
      // Must be set before the checks: the terms text is read with this suffix, "-fr" for the code
      // "fr".
      site.FML_LangISO639Ext = QLatin1Char('-') + code;
      if (!FootersLinkToTerms(site)) footerList += code + QLatin1Char(';');
      if (TermsTextIsPlaceholder(site) && !serviceTerms) termsList += code + QLatin1Char(';');
    }
    const QString label = site.GetSiteTermsLabel();
    if (!footerList.isEmpty())
      report += kBlocking + WithTermsLabel(ZvTr("No link to your %TERMS% present in the page footer of your website"), label) +
                (multi ? LanguageStyleList(footerList, true) : QString()) + kCrLf;
    if (!termsList.isEmpty())
      report += kBlocking + WithTermsLabel(ZvTr("The page content of your %TERMS% is not valid"), label) +
                (multi ? LanguageStyleList(termsList, true) : QString()) + kCrLf + serviceLine + kCrLf;
  }

  // Stays false when the privacy block is skipped, which also suppresses the forms warning at the
  // end.
  bool formsUsed = false;
  const bool serviceConsent = site.IsClausiaCookieConsentInUse();
  if (privacy && !serviceConsent) {
    const TServices services = FindCookieServices(site);
    formsUsed = services.FormsUsed;
    if (!services.List.isEmpty()) {
      const TZvTopic* more = site.GetCookieConsentMoreTopic();
      // The pointer value 5 counts as no page, just like null, so this result must not be
      // dereferenced before such a test.
      if (!more || reinterpret_cast<quintptr>(more) == 5) {
        QString cookiesPrivacy = ZvTr("Cookies && Privacy");
        // The caption has a doubled "&"; removing one turns "Cookies && Privacy" into "Cookies &
        // Privacy".
        const qsizetype amp = cookiesPrivacy.indexOf(QLatin1Char('&'));
        if (amp >= 0) cookiesPrivacy.remove(amp, 1);
        // A missing privacy page blocks only when the site uses prices; otherwise it is a warning.
        report += (site.IsPriceUsed() ? kBlocking : kWarning) +
                  ZvTr("Your site does not have a dedicated page to explain your privacy policy") + QStringLiteral(" ( \"<i>") +
                  ZvTr("Options") + QStringLiteral("&gt;") + cookiesPrivacy + QStringLiteral(" </i>\")") + kCrLf;
      }
      const QString list = LanguageStyleList(services.List, false);
      const QString notActivated = ZvTr("The \"%s\" option is not activated on your site");
      // At most one of these two issues is reported: customized cookies are looked at only once
      // the consent prompt is on.
      if (!site.GetShowCookieConsent()) {
        report += kBlocking +
                  QString(notActivated).replace(QStringLiteral("%s"), QStringLiteral("<i>") +
                                                                          ZvTr("Prompt visitor for cookie consent") +
                                                                          QStringLiteral("</i>")) +
                  QStringLiteral(".") + kCrLf + QStringLiteral("     <i>") +
                  ZvTr("This is required due to the use of cookies on your site") + list + QStringLiteral("</i>") + kCrLf;
      } else if (!site.GetUseCustomCookieConsent()) {
        report += kWarning +
                  QString(notActivated).replace(QStringLiteral("%s"), QStringLiteral("<i>") +
                                                                          ZvTr("Activate customized cookies") +
                                                                          QStringLiteral("</i>")) +
                  QStringLiteral(".") + kCrLf + QStringLiteral("      <i>") +
                  ZvTr("This is recommended due to the use of cookies on your site") + list + QStringLiteral("</i>") + kCrLf;
      }
    }
    // Even a site set to comply gets the banner when a language lacks the footer link or has
    // sample terms. It is built last but placed first.
    if (!comply || !footerList.isEmpty() || !termsList.isEmpty()) {
      QString banner = ZvTr("Site not compliant to the GDPR (General Data Protection Regulation)");
      const qsizetype open = banner.indexOf(QLatin1Char('('));
      if (open >= 0) banner.replace(open, 1, QStringLiteral("⟮ <i>"));
      const qsizetype close = banner.indexOf(QLatin1Char(')'));
      if (close >= 0) banner.replace(close, 1, QStringLiteral("</i> ⟯"));
      report = kBlocking + banner + kCrLf + report;
    }
  }

  // Both the program's settings file and the site can switch this warning off; each counts as on
  // when unset.
  if (!serviceConsent && formsUsed && ini.ReadBool(QStringLiteral("General"), QStringLiteral("privacy_warning"), true) &&
      site.ReadBoolSetting(QStringLiteral("site"), QStringLiteral("privacy_warning"), true))
    report += kWarning +
              ZvTr("Your personal data management must be explained due to the user information collected by your site's forms");

  // The forms warning has no line end of its own, so the leading CR LF ends it; after other issues
  // it leaves an empty line. An empty report stays empty.
  if (!report.isEmpty() && !report.contains(serviceLine)) report += kCrLf + serviceLine;
  return report;
}
