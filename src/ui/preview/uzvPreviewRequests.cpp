#include "uzvPreviewRequests.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "sDVGettext.h"
#include "uzvFolders.h"
#include "uzvMediaLib.h"
#include "uzvPageNames.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvTopic.h"
#include "zvVersion.h"

namespace {

const QString kDesignScripts = QStringLiteral("_scripts/_design/");
const QString kMediaRef = QStringLiteral("MEDIA_UID_");
const QString kDesignPage = QStringLiteral("_design=");
const QString kTermsTarget = QStringLiteral("PFN_TOPIC_TOS");

// The width the media library picks a picture file for.
constexpr int kPreviewPictureWidth = 1600;

using TAction = TZvPreviewRequest::TAction;

// True when path (cleaned) lies inside folder, also once links are followed where it exists.
bool InsideFolder(const QString& path, const QString& folder) {
  const QString f = QDir::cleanPath(folder) + u'/';
  if (!QDir::cleanPath(path).startsWith(f)) return false;
  const QFileInfo fi(path);
  if (!fi.exists()) return true;
  const QString real = QFileInfo(folder).canonicalFilePath();
  return !real.isEmpty() && fi.canonicalFilePath().startsWith(real + u'/');
}

// The text of the address's path after the first marker; empty without one.
QString PathAfter(const QUrl& url, const QString& marker) {
  const QString path = url.path();
  const int at = path.indexOf(marker);
  return at < 0 ? QString() : path.mid(at + marker.size());
}

TZvPreviewRequest Redirect(const QUrl& url) {
  TZvPreviewRequest r;
  r.Action = TAction::Redirect;
  r.Url = url;
  return r;
}

TZvPreviewRequest Blocked(const QString& trace, const QString& log = {}) {
  TZvPreviewRequest r;
  r.Action = TAction::Block;
  r.Trace = trace;
  r.Log = log;
  return r;
}

// The design-only scripts: a file of the program's design-scripts folder, never elsewhere.
TZvPreviewRequest DesignScript(const QUrl& url) {
  const QString folder = ScriptsDir() + QStringLiteral("_design");
  const QString file = QDir::cleanPath(folder + u'/' + PathAfter(url, kDesignScripts));
  if (!InsideFolder(file, folder))
    return Blocked({}, QStringLiteral("Design script request outside the design scripts refused: ") + url.toString());
  return Redirect(QUrl::fromLocalFile(file));
}

// A file of the site's design folder below sub ("_iserv", "_zvsc") that must exist before
// the request reads it.
bool ServiceFileMissing(const TZvSite& site, const QUrl& url, const QString& sub) {
  const QString rest = PathAfter(url, u'/' + sub);
  if (sub == QLatin1String("_iserv") && rest.contains(QLatin1String("/data"))) return false;
  const QString folder = site.DirOutputDesign() + sub;
  if (!InsideFolder(folder + rest, folder)) return false;
  return !QFileInfo::exists(folder + rest);
}

TZvPreviewRequest Medium(const QUrl& url, TZvSite& site) {
  const QString text = PathAfter(url, kMediaRef);
  const auto* lib = dynamic_cast<const TZvMediaLib*>(site.MediaLib());
  const bool icon = text.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive);
  // A favicon is asked for by the medium's uid followed by ".ico".
  QString uid = text;
  if (icon && lib && !lib->MediaExists(uid)) uid.chop(4);
  if (lib && (icon || lib->MediaIsPic(uid))) {
    const QString file = lib->GetMediaFullPath(uid, kPreviewPictureWidth, false, false);
    if (!file.isEmpty()) return Redirect(QUrl::fromLocalFile(file));
  }
  return Blocked(ZvTr("Download of file \"%s\" is not possible in preview mode").replace(QStringLiteral("%s"), text));
}

// The item of an album or catalogue whose uid is the anchor's text.
TXMLTag* ItemOfAnchor(TZvTopic& topic, const QString& uid) {
  const TXMLTag* items = topic.XMLData() ? std::as_const(*topic.XMLData()).FindTag(QStringLiteral("data.items")) : nullptr;
  if (!items || uid.isEmpty()) return nullptr;
  for (TXMLTag* item : items->Children())
    if (item->GetAttr(QStringLiteral("uid")) == uid) return item;
  return nullptr;
}

// A link the page renderer left to another topic: the design page of that topic.
TZvPreviewRequest TopicLink(const QUrl& url, TZvSite& site) {
  QString address = url.toString();
  address = address.left(address.indexOf(u'?'));
  const int at = address.indexOf(kTopicRef);
  const QString base = address.left(at);
  QString target = address.mid(at + kTopicRef.size());
  QString anchor;
  if (const int hash = target.indexOf(u'#'); hash >= 0) {
    anchor = target.mid(hash);
    target.truncate(hash);
  }
  const QString lang = site.FML_LangISO639;
  QString name;
  if (target == kTermsTarget) {
    name = GetPageFN(site, QStringLiteral("design"), lang, TZvTopicRef::Pseudo(ZvPfnTos), TZvItemRef::None());
    anchor.clear();
  } else {
    TZvTopic* topic = site.GetTopicFromUID(QUrl::fromPercentEncoding(target.toUtf8()));
    if (!topic) return {};
    TZvItemRef item;
    const QString type = topic->GetType();
    if (!anchor.isEmpty() && (type == QLatin1String("album") || type == QLatin1String("catalogue"))) {
      item = TZvItemRef::Of(ItemOfAnchor(*topic, anchor.mid(1)));
      anchor.clear();
    }
    name = GetPageFN(site, QStringLiteral("design"), lang, TZvTopicRef::Of(topic), item);
  }
  TZvPreviewRequest r;
  r.Action = TAction::LoadInstead;
  r.Url = QUrl(base + name + anchor);
  r.ClearBrickSelected = target != kTermsTarget;
  return r;
}

} // namespace

QByteArray PreviewTileUserAgent() {
  return QStringLiteral("Zarvo/%1 (+%2)").arg(ZV_VERSION_MAJOR).arg(MakerHomePage()).toUtf8();
}

TZvPreviewRequest DecidePreviewRequest(const QUrl& url, TZvSite* site) {
  return DecidePreviewRequest(url, site, TZvPreviewHosts::FromSettings());
}

TZvPreviewRequest DecidePreviewRequest(const QUrl& url, TZvSite* site, const TZvPreviewHosts& hosts) {
  const QString address = url.toString();
  TZvPreviewRequest r;

  // Outside servers.
  const QString fontSheet = hosts.FontsApi + QStringLiteral("/css?family");
  if (!hosts.FontsApi.isEmpty() && address.contains(fontSheet)) {
    if (!hosts.FontProxy || hosts.FontProxyHost.isEmpty()) return r;
    QString proxied = address;
    proxied.replace(proxied.indexOf(fontSheet), fontSheet.size(),
                    hosts.FontProxyHost + QStringLiteral("/download/ggfontv9.php?family"));
    return Redirect(QUrl(proxied));
  }
  for (const QString& domain : hosts.VideoDomains)
    if (address.contains(domain + u'/')) {
      // Origin only: the players refuse requests that come without a referrer.
      r.Headers << qMakePair(QByteArray("Referer"), QByteArray("http://localhost/"));
      return r;
    }
  if (!hosts.TileServer.isEmpty() && address.contains(hosts.TileServer)) {
    r.Headers << qMakePair(QByteArray("User-Agent"), PreviewTileUserAgent());
    return r;
  }

  // The program's own files.
  if (address.contains(kDesignScripts)) return DesignScript(url);
  if (address.contains(QLatin1String("_frame/style.css")) || address.contains(QLatin1String("_frame/style-rtl.css"))) {
    // Every change of the theme drops its sheet: written again only then.
    const auto* theme = site ? dynamic_cast<const TZvTheme*>(site->NewTheme()) : nullptr;
    if (theme && theme->IsOpen() && !QFileInfo::exists(theme->GetDirOutput() + QStringLiteral("style.css")))
      r.Generate = TZvPreviewGenerate::StyleSheet;
    return r;
  }
  if (!site) return r;

  // The open site's files.
  if (address.contains(QLatin1String("/_iserv"))) {
    if (ServiceFileMissing(*site, url, QStringLiteral("_iserv"))) r.Generate = TZvPreviewGenerate::ServiceFiles;
    return r;
  }
  if (address.contains(QLatin1String("/_zvsc"))) {
    if (ServiceFileMissing(*site, url, QStringLiteral("_zvsc"))) r.Generate = TZvPreviewGenerate::CartFiles;
    return r;
  }
  if (address.contains(kMediaRef)) return Medium(url, *site);
  if (address.contains(kTopicRef)) return TopicLink(url, *site);
  if (const int at = address.indexOf(kDesignPage); at >= 0) {
    const QString page = url.toString(QUrl::RemoveFragment);
    r.DesignUrl = page.mid(page.indexOf(kDesignPage));
    if (url.isLocalFile() && url.fileName().contains(kDesignPage)) r.Generate = TZvPreviewGenerate::Page;
    return r;
  }
  return r;
}
