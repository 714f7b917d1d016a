/*
 * Builds the gallery's addresses and decides what its browsers may do with the addresses and
 * script messages they meet. The slash-ended base from TemplateGalleryBase is joined by plain
 * concatenation in the address builders, and the navigation checks compare against a base of the
 * same form. Template names are cut from a descriptor first and tested separately, since
 * TemplateNameOf does not judge what it finds. Nothing is remembered between calls: the one-shot
 * dialog flag belongs to the caller.
 */
#include "uzvTemplateGallery.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>

#include "sDVFetch.h"
#include "sDVFiles.h"
#include "sDVNames.h"
#include "uzvFolders.h"
#include "uzvServiceLinks.h"

namespace {

// Used both to build the index addresses and to recognise them in GalleryNavigation, so the two
// stay in step when the name changes.
const QString kIndexPage = QStringLiteral("index-v14.html");

bool IsFileUrl(const QUrl& url) { return url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0; }

} // namespace

QString MapGalleryAddress(const QString& address) { return MapDataAddress(address); }

QString TemplateGalleryBase() {
  QString base = MapGalleryAddress(GetOnlineURL(48));
  // An empty base stays empty instead of becoming "/", because IsUnderGallery and IsGalleryOrigin
  // take an empty prefix as no gallery and refuse.
  if (!base.isEmpty() && !base.endsWith(u'/')) base += u'/';
  return base;
}

QString TemplateGalleryAddress(const QString& base, const TZvGalleryParams& p) {
  QString s = base + kIndexPage + QStringLiteral("?lang=") + p.LangCode + QStringLiteral("&mode=") +
              (p.DarkMode ? QStringLiteral("dark") : QStringLiteral("light")) + QStringLiteral("&bgcolor=") + p.BgColor +
              QStringLiteral("&cat=") + p.Category + QStringLiteral("&dummy=") + p.Dummy + QStringLiteral("&ver=") +
              p.Version;
  // The first character is dropped as the direction sign, so a key has to carry one: "-date" gives
  // "&sort_by=date&sort_desc=1".
  if (!p.SortKey.isEmpty()) s += QStringLiteral("&sort_by=") + p.SortKey.mid(1);
  if (p.SortKey.startsWith(u'-')) s += QStringLiteral("&sort_desc=1");
  return s + QStringLiteral("&alertonclick");
}

QString ThemeCatalogueAddress(const QString& base, const QString& themeName, const TZvGalleryParams& p) {
  QString s = base + kIndexPage;
  // Once a "#" is written, everything after it belongs to the fragment, so with a theme name the
  // parameters below are not sent to the server but are left for the page's script. Encoding the
  // name keeps a "?" or "&" inside it from looking like the start of a parameter.
  if (!themeName.isEmpty()) s += u'#' + QString::fromLatin1(QUrl::toPercentEncoding(themeName));
  s += QStringLiteral("?lang=") + p.LangCode + QStringLiteral("&cat=") +
       QString::fromLatin1(QUrl::toPercentEncoding(p.Category)) + QStringLiteral("&ver=") + p.Version +
       QStringLiteral("&dummy=") + p.Dummy;
  if (!p.SortKey.isEmpty()) s += QStringLiteral("&sort_by=") + p.SortKey.mid(1);
  if (p.SortKey.startsWith(u'-')) s += QStringLiteral("&sort_desc=1");
  return s + QStringLiteral("&alertonclick");
}

QString NextSortKey(const QString& key) {
  if (key.isEmpty()) return QStringLiteral("-id");
  if (key == QLatin1String("-id")) return QStringLiteral("-date");
  // An unknown key also ends here and restarts the cycle.
  return QString();
}

QString TemplateNameOf(const QString& descriptor) {
  const qsizetype a = descriptor.indexOf(QLatin1String("tpl("));
  if (a < 0) return QString();
  // Skips the four characters of "tpl(". For "tpl(shop)" a is 0, from is 4 and b is 8, so four
  // characters, "shop", are taken.
  const qsizetype from = a + 4;
  const qsizetype b = descriptor.indexOf(u')', from);
  return b < 0 ? QString() : descriptor.mid(from, b - from);
}

bool IsTemplateName(const QString& name) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9_.-]{0,63}$"));
  // The pattern bars a leading dot but would let "a..b" through, hence the second test.
  return re.match(name).hasMatch() && !name.contains(QLatin1String(".."));
}

TZvCatalogueDialog CatalogueDialogOf(int kind, const QString& text, bool& swallowNext) {
  // Tested before the flag, so a second "bkvideo:" alert in a row asks for the preview again and
  // leaves the flag set. Otherwise, after "bkvideo:x" a "tpl(shop)" alert is swallowed and clears
  // the flag, and the next "tpl(shop)" counts as a descriptor.
  if (kind == 0 && text.contains(QLatin1String("bkvideo:"))) {
    swallowNext = true;
    return TZvCatalogueDialog::FullPreview;
  }
  if (swallowNext) {
    swallowNext = false;
    return TZvCatalogueDialog::Swallow;
  }
  if (kind == 0 && text.startsWith(QLatin1String("tpl("))) return TZvCatalogueDialog::Descriptor;
  return TZvCatalogueDialog::Show;
}

int DeviceWidth(int index) {
  static const int widths[] = {0, 414, 768, 1024};
  // The bound 4 must follow the size of the table. Index 2 gives 768; index 0 and indexes outside
  // both give 0.
  return index >= 0 && index < 4 ? widths[index] : 0;
}

QUrl TemplateWaitPageUrl(const QString& langCode) {
  QUrl url = QUrl::fromLocalFile(TemplatesDir() + QStringLiteral("scripts/img/wait.html"));
  url.setQuery(QStringLiteral("lang=") + langCode.toLower());
  return url;
}

bool IsTemplateWaitPage(const QUrl& url) {
  // A file address with a host names a network share, not the local page.
  if (!IsFileUrl(url) || !url.host().isEmpty()) return false;
  const QString wait = QDir::cleanPath(TemplatesDir() + QStringLiteral("scripts/img/wait.html"));
  // Only the path is compared, so the language query does not matter, and cleaning both sides
  // evens out doubled slashes.
  return QDir::cleanPath(url.toLocalFile()) == wait;
}

bool IsUnderGallery(const QUrl& url, const QString& prefix) {
  if (prefix.isEmpty() || !url.isValid()) return false;
  const QUrl base(prefix);
  if (url.scheme().compare(base.scheme(), Qt::CaseInsensitive) != 0) return false;
  if (url.host().compare(base.host(), Qt::CaseInsensitive) != 0) return false;
  // Ports count as written: an address that spells out its scheme's default port does not match a
  // base that leaves it out.
  if (url.port(-1) != base.port(-1)) return false;
  if (!url.userInfo().isEmpty()) return false;
  // Decoded first, so that an escaped "%2e%2e" is seen as ".." by the test below.
  const QString path = url.path(QUrl::FullyDecoded);
  QString basePath = base.path(QUrl::FullyDecoded);
  // The closing slash keeps "/gallery2/x" from passing as part of "/gallery".
  if (!basePath.endsWith(u'/')) basePath += u'/';
  // No "..": a path that only looks inside the base.
  if (path.split(u'/').contains(QStringLiteral(".."))) return false;
  // The second half accepts the base folder itself written without its slash: "/gallery" for
  // "/gallery/".
  return path.startsWith(basePath) || path + u'/' == basePath;
}

bool IsGalleryOrigin(const QUrl& origin, const QString& prefix) {
  if (prefix.isEmpty()) return false;
  const QUrl base(prefix);
  return origin.scheme().compare(base.scheme(), Qt::CaseInsensitive) == 0 &&
         origin.host().compare(base.host(), Qt::CaseInsensitive) == 0 && origin.port(-1) == base.port(-1);
}

bool IsBlankAddress(const QUrl& url) {
  return url.isEmpty() || url.toString() == QLatin1String("about:blank");
}

TZvGalleryNavigation GalleryNavigation(const QUrl& url, const QString& prefix) {
  // Blank comes first because it has no place under the prefix and would be refused by the next
  // test.
  if (IsBlankAddress(url)) return TZvGalleryNavigation::Load;
  if (!IsUnderGallery(url, prefix)) return TZvGalleryNavigation::Refuse;
  if (url.toString().contains(kIndexPage)) return TZvGalleryNavigation::Load;
  return TZvGalleryNavigation::OpenInPreview;
}

bool PreviewNavigationAllowed(const QUrl& url, const QString& prefix) {
  if (IsBlankAddress(url) || IsUnderGallery(url, prefix) || IsTemplateWaitPage(url)) return true;
  // The YouTube embed player of the demonstrations' videos.
  const QString host = url.host().toLower();
  // Hosts are compared whole, so a longer name that merely contains one of these is not accepted.
  const bool youtube = host == QLatin1String("youtube.com") || host == QLatin1String("www.youtube.com") ||
                       host == QLatin1String("youtube-nocookie.com") || host == QLatin1String("www.youtube-nocookie.com");
  return youtube && url.scheme().toLower() == QLatin1String("https") && url.path().startsWith(QLatin1String("/embed"));
}

QString RewriteWebFontAddress(const QString& url, const QString& makerHost) {
  static const QString fonts = QStringLiteral("fonts.googleapis.com/css?family");
  const qsizetype at = url.indexOf(fonts);
  if (at < 0 || makerHost.isEmpty()) return QString();
  QString out = url;
  // Only the matched piece is exchanged: the scheme before it and the "=" with the family names
  // after it stay as they were.
  out.replace(at, fonts.size(), makerHost + QStringLiteral("/download/ggfontv9.php?family"));
  return out;
}

QString MakerServerHost() {
  // With its port when the address names one (a deployment on another port).
  const QUrl home(MakerHomePage());
  // port(-1) yields -1 when no port is written; a written 8080 is appended as ":8080".
  return home.port(-1) < 0 ? home.host() : home.host() + u':' + QString::number(home.port());
}

QString TemplateArchiveAddress(const QString& base, const QString& name) {
  // The name serves as folder and file: "shop" gives base + "shop/shop.zva".
  return base + name + u'/' + name + QStringLiteral(".zva");
}

bool FetchTemplateArchive(const QString& address, const QString& fileName, const TDVHttpProgress& progress) {
  // A template site with its pictures; far larger is no template.
  const qint64 kTemplateArchiveMaxBytes = 1024LL * 1024 * 1024;
  return FetchAddressToFile(address, fileName, progress, kTemplateArchiveMaxBytes);
}

QString TemplateDemoAddress(const QString& descriptor) {
  QString address = GetTemplatePreviewUrl(descriptor);
  return MapGalleryAddress(address);
}

bool HoldsFormerVersionSites(const QString& folder) {
  static const char* const files[] = {"site.xml", "site4.xml", "site5.xml", "site6.xml", "site7.xml"};
  const QDir dir(folder);
  // Looks one level down only: files directly in folder do not count, and a missing folder gives
  // an empty list and so false. Hidden entries are included.
  for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
    const QDir d(sub.absoluteFilePath());
    for (const QString& entry : d.entryList(QDir::Files | QDir::Hidden))
      for (const char* f : files)
        if (entry.compare(QLatin1String(f), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

QString NewSiteFolderName(const QString& name) { return MakeWebFileName(name, QString(), false, false, true); }
