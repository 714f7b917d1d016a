/*
 * Builds the HTML of a drop-down that links one page in the site's languages, and puts the flag
 * pictures it refers to into the output folder. BuildLangSelector takes topic and item from the
 * page context, gets each address from GetPageFN and, when flags are shown, each label from
 * BuildLangFlag. Both builders ask Display whether flags, names or both appear. The set of flags
 * already looked at lasts as long as the process, so ResetLangFlagsPass has to run before a pass
 * that should look at the files again.
 */
#include "uzvLangSelector.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>

#include "sDVFiles.h"
#include "sDVLocale.h"
#include "sDVUtils.h"
#include <mutex>

#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvPageContext.h"
#include "uzvPageNames.h"
#include "uzvSite.h"

namespace {

// Flag files of the pass already looked at, by output path: each is copied at most once, and
// a copy that failed is not tried again for every page.
QSet<QString>& FlagsSeen() {
  static QSet<QString> seen;
  return seen;
}

// The site shows flags, and the names beside them (always without flags).
struct TLangDisplay {
  bool Flags = false;
  bool Names = true;
};
TLangDisplay Display(const TZvSite& site) {
  TLangDisplay d;
  d.Flags = site.GetUseMLIcon();
  // Without flags the names are forced on, whatever the label setting says, so an entry is never
  // left with neither picture nor text.
  d.Names = d.Flags ? site.GetMLIconLabel() : true;
  return d;
}

} // namespace

void ResetLangFlagsPass() { FlagsSeen().clear(); }

QString BuildLangFlag(TZvSite& site, QString code, QString name) {
  // Changes only the picture's file name, to "no.svg"; the links of the selector are made from the
  // caller's own code.
  if (code == QLatin1String("nb")) code = QStringLiteral("no");
  if (name.contains(u'(')) name = TextBeforeChar(u'(', name, true);
  if (!site.FGP_Design) {
    const QString dest = site.FDirOutput + QStringLiteral("_frame/") + code + QStringLiteral(".svg");
    static std::mutex lock;
    // Look-up, insertion and copy form one step under the lock, so two page threads cannot both
    // copy the same flag.
    const std::lock_guard hold(lock);
    if (!FlagsSeen().contains(dest)) {
      FlagsSeen().insert(dest);
      const QString source = TemplatesDir() + QStringLiteral("flags/") + code + QStringLiteral(".svg");
      // A flag already in the output is left as it is. A missing source is passed over without a
      // log entry, and the picture tag is written all the same.
      if (!QFileInfo::exists(dest) && QFileInfo::exists(source)) {
        QDir().mkpath(QFileInfo(dest).absolutePath());
        const QString error = CopyFileReplacing(source, dest);
        if (!error.isEmpty())
          AppServices().Log(QStringLiteral("The flag \"%1\" cannot be copied to \"%2\": %3")
                                .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(dest), error));
      }
    }
  }
  QString r = QStringLiteral("<img src=\"_frame/") + code + QStringLiteral(".svg\" class=\"langflg\" alt=\"") + name +
              QStringLiteral("\">");
  if (Display(site).Names) r += name;
  return r;
}

QString BuildLangSelector(TZvPageContext& ctx, const QString& uiLang) {
  TZvSite& site = ctx.Site;
  const TLangDisplay d = Display(site);
  const QString pageName = GetNativeLanguageName(site.FML_LCID);
  // The tooltip stands in for the name when only flags are shown; with names visible it adds
  // nothing.
  auto title = [&d](const QString& name) {
    return d.Names ? QString() : QStringLiteral(" title=\"") + name + u'"';
  };

  QString r = QStringLiteral("<div id=\"langselect\" class=\"dropdown\"><a href=\"#\" class=\"dropdown-toggle\" "
                             "data-toggle=\"dropdown\"");
  if (d.Flags) r += QStringLiteral(" style=\"margin-right:8px\"");
  r += title(pageName) + u'>';
  r += d.Flags ? BuildLangFlag(site, LanguageCodeFromLCID(site.FML_LCID, uiLang), pageName) : pageName;
  if (d.Names) r += QStringLiteral("&nbsp;");
  r += d.Flags ? QStringLiteral("</a>") : QStringLiteral("<small>&#9660;</small></a>");
  r += QStringLiteral("<ul class=\"dropdown-menu") + (d.Names ? QString() : QStringLiteral(" langmnu")) +
       QStringLiteral("\">");

  // The main language comes first and is a plain link. The sub-languages below pass their address
  // to onChangeSiteLang and return false, which stops the browser from following the link itself.
  const QString siteCode = site.GetSiteISO639Code();
  const QString siteName = GetNativeLanguageName(site.GetSiteLCID());
  r += QStringLiteral("<li><a href=\"") + GetPageFN(site, site.FGP_mode, siteCode, ctx.Topic, ctx.Item) +
       QStringLiteral("\" class=\"active\"") + title(siteName) + u'>' +
       (d.Flags ? BuildLangFlag(site, siteCode, siteName) : siteName) +
       QStringLiteral("</a></li><li class=\"divider\"><!----></li>");

  const TXMLTag* languages = site.XMLData()->FindTag(QStringLiteral("site.multilingual.languages"));
  if (languages) {
    for (const TXMLTag* lang : languages->Children()) {
      // The tag's name is the language code: a child tag "fr" gives both the page address and the
      // native name.
      const QString code = lang->Name();
      const QString name = GetNativeLanguageName(LCIDFromLanguageCode(code));
      r += QStringLiteral("<li><a href=\"") + GetPageFN(site, site.FGP_mode, code, ctx.Topic, ctx.Item) +
           QStringLiteral("\" class=\"active\" onclick=\"onChangeSiteLang(this.href);return(false)\"") + title(name) +
           u'>' + (d.Flags ? BuildLangFlag(site, code, name) : name) + QStringLiteral("</a></li>");
    }
  }
  return r + QStringLiteral("</ul></div>");
}
