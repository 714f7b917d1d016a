// The download service of a published site ("_iserv/dlfiles/"): "dl.php" per language,
// which delivers the files sold and the direct links to the media folder, the list of the
// files sold ("files.php", with the check values of the buyers' links), and the back-office
// pages of the links and of the statistics.
//
// Every value that enters a PHP literal passes the PHP escaper: stored and public file
// names, the merchant's address, the error-page addresses. The limits are bare numbers.
#include <QtCore/QFileInfo>

#include <algorithm>

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "uzvEmailAccounts.h"
#include "uzvEventLog.h"
#include "uzvJsonValues.h"
#include "uzvMessagePage.h"
#include "uzvServiceChecks.h"
#include "uzvServiceFileSupport.h"
#include "uzvServiceFiles.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

using namespace zvservice;

namespace {

const QString kDlFiles = QStringLiteral("_iserv/dlfiles/");

QString Quoted(const QString& s) { return u'"' + Php(s) + u'"'; }

// The name with its extension (after the last dot of the last path part) replaced.
QString WithExtension(const QString& name, const QString& ext) {
  const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
  const qsizetype dot = name.lastIndexOf(u'.');
  return (dot > slash ? name.left(dot) : name) + ext;
}

// The eight message pages a refused download leads to, as PHP literals.
QString ErrorPages(TZvSite& site) {
  const QString title = site._LC(QStringLiteral("Download in progress title"));
  QStringList pages;
  for (int n = 1; n <= 8; ++n)
    pages << Quoted(MakeMsgPageURL(site, title, QString(), QStringLiteral("Error code ") + QString::number(n), true));
  return pages.join(u',');
}

} // namespace

TZvDownloadLists DownloadFileLists(TZvSite& site) {
  TZvDownloadLists lists{QStringLiteral("null"), QStringLiteral("null")};
  const QString downloads = site.DirData() + QStringLiteral("_downloads/");
  if (!QFileInfo(downloads).isDir() || IsFolderEmpty(downloads) || !site.GetUseISDownloadFilesOrders()) return lists;
  TZvTopicList* topics = site.TopicList();
  if (!topics) return lists;
  const bool zip = site.GetISDownloadFiles_UseZIP();
  QStringList authorised, shown;
  for (int i = 0; i < topics->Count(); ++i) {
    TZvTopic* topic = (*topics)[i];
    if (topic->GetType() != QLatin1String("catalogue")) continue;
    for (TXMLTag* item : topic->Item_GetAllItems()) {
      if (!topic->Item_IsDownloadProductFile(item)) continue;
      TXMLTag* shop = item->FindTag(QStringLiteral("shopinfo"));
      const QString dst = shop->ReadString(QStringLiteral("dlfile.dst"));
      QString name = shop->ReadString(QStringLiteral("dlfile.filename"));
      if (dst.isEmpty() || name.isEmpty() || !QFileInfo(downloads + dst).isFile()) continue;
      if (zip) name = WithExtension(name, QStringLiteral(".zip"));
      authorised << Quoted(dst);
      shown << Quoted(dst) + QStringLiteral(" => ") + Quoted(name);
    }
  }
  if (authorised.isEmpty()) return lists;
  lists.Authorised = QStringLiteral("array(") + authorised.join(u',') + u')';
  lists.Public = QStringLiteral("array(") + shown.join(u',') + u')';
  return lists;
}

QString DownloadsStoreName(TZvSite& site) {
  const QString code = site.ServiceCheckCode(QStringLiteral("downloads folder"));
  return code.isEmpty() ? QString() : u'p' + code.left(31);
}

bool TZvServiceFiles::IS_DFilesCleanupFiles(TZvSite& site) {
  QStringList errors;
  RemoveFolderTree(site.FDirOutput + kDlFiles, errors);
  return Report(errors);
}

bool TZvServiceFiles::IS_DFilesGenerateFiles(TZvSite& site) {
  if (site.FGP_mode != QLatin1String("publish")) return true;
  if (DebugMode() > 0) LogEvent(QStringLiteral("IS_DFilesGenerateFiles"));
  bool ok = IS_GenerateCommonFiles(site);
  QStringList errors;
  const QString folder = site.FDirOutput + kDlFiles;
  if (!MakeFolder(folder, errors) || !MakeFolder(folder + QStringLiteral("data/"), errors)) return Report(errors) && false;
  WriteIndexIfMissing(folder, errors);
  SaveAnsi(folder + QStringLiteral("data/index.html"), zvservice::FolderGuardPage(), errors);
  WriteDenyAll(folder + QStringLiteral("data/"), errors);

  const QString maxDownloads = QString::number(site.GetISDownloadFiles_MaxDownloads());
  const QString maxPeriod = QString::number(site.GetISDownloadFiles_MaxDays());
  const auto key = [](QString& text, const char* placeholder, const QString& value) {
    text = ReplaceKeyValue(text, QLatin1String(placeholder), value, false);
  };

  QString text;
  if (LoadTemplate(QStringLiteral("dlfiles/dl.php"), true, text, errors)) {
    key(text, "%USE_HTTPS%", Bool(site.FGP_SSL));
    key(text, "%MAX_DOWNLOADS%", maxDownloads);
    key(text, "%MAX_PERIOD%", maxPeriod);
    ReplaceFirst(text, QStringLiteral("%ADMIN_EMAIL%"),
                 site.GetISDownloadFiles_NotifyErrors() ? Php(site.GetOrderFormEmail().trimmed()) : QString());
    key(text, "%MAIL_ACCOUNT%", TZvEmailAccount::ExportDefaultAccountAsArray(true, QString()));
    key(text, "%ERROR_PAGES%", ErrorPages(site));
    ReplaceFirst(text, QStringLiteral("%LANG%"), Php(SiteHost().UILangCode().toLower()), Qt::CaseInsensitive);
    key(text, "%DLSTATS%", Bool(site.GetUseISDownloadFiles()));
    Save(folder + QStringLiteral("dl") + site.FML_LangISO639Ext + QStringLiteral(".php"), text, errors);
  }
  if (LoadTemplate(QStringLiteral("dlfiles/files.php"), true, text, errors)) {
    const TZvDownloadLists lists = DownloadFileLists(site);
    key(text, "%AUTH_FILENAMES%", lists.Authorised);
    key(text, "%PUBLIC_FILENAMES%", lists.Public);
    Save(folder + QStringLiteral("files.php"), text, errors);
  }
  // The back-office pages share the site's check value of the back office.
  const auto backOffice = [&](const QString& name) {
    if (!LoadTemplate(QStringLiteral("dlfiles/") + name, true, text, errors)) return;
    ReplaceFirst(text, QStringLiteral("%INCLUDE_CHECK_VAL%"), ServiceIncludeCheckValue(site));
    key(text, "%MAX_DOWNLOADS%", maxDownloads);
    key(text, "%MAX_PERIOD%", maxPeriod);
    Save(folder + name, text, errors);
  };
  // A page of a service that is off does not stay from an earlier build.
  if (site.GetUseISDownloadFilesOrders()) backOffice(QStringLiteral("bo.php"));
  else DeleteFileIfExists(folder + QStringLiteral("bo.php"));
  if (site.GetUseISDownloadFiles()) backOffice(QStringLiteral("bo-stats.php"));
  else DeleteFileIfExists(folder + QStringLiteral("bo-stats.php"));
  return Report(errors) && ok;
}
