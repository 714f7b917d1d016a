// The responsive picture markup of the media library: the img element with the variant that
// fits the display width, its width-described set, size style, texts, lazy loading, WebP
// sources and the zoom link.
#include "uzvMediaLib.h"

#include "sDVNames.h"
#include "sDVXML.h"
#include "uzvBitmapGeometry.h"
#include "uzvPictureFiles.h"
#include "uzvSite.h"

#include <QtCore/QFileInfo>

namespace {

// A one-pixel transparent GIF, labelled with its own type.
const char kPlaceholder[] = "data:image/gif;base64,R0lGODlhAQABAAD/ACwAAAAAAQABAAACADs=";

// The extension with its dot, or an empty string. A dot counts when it stands after the last
// slash, so "my.site/photo" has no extension while "my.site/photo.png" gives ".png".
QString ExtOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  return dot > slash ? path.mid(dot) : QString();
}

// Cuts the old extension off by its length and appends the new one: "img/a.png" has 9 characters,
// loses 4 and becomes "img/a.webp". A path without an extension just gains one.
QString WithExt(const QString& path, const QString& ext) {
  const QString old = ExtOf(path);
  return path.left(path.size() - old.size()) + ext;
}

// For values set between double quotes, where a quote inside the text would end the attribute
// early.
QString Quoted(QString text) { return text.replace(QLatin1Char('"'), QStringLiteral("&quot;")); }

} // namespace

// Returns an empty string, with script untouched, when the medium is unknown or has no web path.
// The click handler is appended to script, so what the caller has gathered there stays.
QString TZvMediaLib::GetMediaImgHtml(const QString& uid, QString& script, int width, int height,
                                     bool zoomOnClick, bool bPreferSq, bool zoomOnHover) const {
  // 1. Attribute names.
  QString srcAttr = QStringLiteral("src"), setAttr = QStringLiteral("srcset"), loading;
  const bool design = FParentSite && FParentSite->FGP_Design;
  if (!design && FParentSite) {
    const int lazy = FParentSite->GetLazyLoad();
    // Mode 2 leaves the loading to a script: the real addresses move to data-src and data-srcset.
    // srcAttr then holds a complete src with the placeholder plus the name data-src, so the ="..."
    // added in step 13 closes the second attribute. Other non-zero modes use the browser's own
    // lazy loading.
    if (lazy == 2) {
      loading = QStringLiteral(" loading=\"lazy\"");
      setAttr = QStringLiteral("data-srcset");
      srcAttr = QStringLiteral("src=\"") + QString::fromLatin1(kPlaceholder) + QStringLiteral("\" data-src");
    } else if (lazy != 0) {
      loading = QStringLiteral(" loading=\"lazy\"");
    }
  }
  // 2. The medium and the file shown.
  const TXMLTag* m = FindMedia(uid);
  if (!m) return {};
  QString src = GetMediaWebPath(m, width, bPreferSq);
  if (src.isEmpty()) return {};
  // 3., 4. The measured file and its intrinsic size.
  const QString measured = GetMediaFilePath(m, width, false, false);
  const qint64 size = StoredPictureSize(measured);
  // A size of -1 means the file could not be measured. Both sides then stay -1, which drops the
  // dimensions, the limits of step 5 and the whole set of step 8.
  const int pw = size == -1 ? -1 : PictureSizeWidth(size);
  const int ph = size == -1 ? -1 : PictureSizeHeight(size);
  QString dims;
  if (pw > 0) dims += QStringLiteral(" width=\"") + QString::number(pw) + QLatin1Char('"');
  if (ph > 0) dims += QStringLiteral(" height=\"") + QString::number(ph) + QLatin1Char('"');
  // 5. Display size, never above the measured file's.
  int W = width, H = height;
  if (pw > 0) W = std::min(W, pw);
  if (ph > 0) H = std::min(H, ph);
  // A given height decides the width by the file's proportions, in place of the requested width.
  // For an 800 x 600 file and a request of 400 x 150, W becomes 150 * 800 / 600 = 200. With H at 0
  // the limited width stands.
  if (H > 0 && pw > 0 && ph > 0) W = MulDiv(H, pw, ph);
  // 6., 7. Texts of the language being generated.
  const QString alt = QStringLiteral(" alt=\"") + Quoted(m->ReadString(QStringLiteral("alt") + FLangISO639Ext)) + QLatin1Char('"');
  QString titleText;
  // A title tag of the current language wins even when it is empty; the general title steps in
  // when that tag is absent. The alt text above has no such fallback.
  if (FLangISO639Ext.isEmpty()) titleText = m->ReadString(QStringLiteral("title"));
  else if (const TXMLTag* t = m->FindTag(QStringLiteral("title") + FLangISO639Ext)) titleText = t->AsString();
  else titleText = m->ReadString(QStringLiteral("title"));
  const QString title = titleText.isEmpty() ? QString() : QStringLiteral(" title=\"") + Quoted(titleText) + QLatin1Char('"');
  // 8. The width-described set.
  QString set;
  if (pw > 0) {
    const QString N = m->ReadString(QStringLiteral("dstfn"));
    auto path = [&](const QString& dir) { return GetMediaRelPathFromFP(SizeDir(dir) + N); };
    auto own = [&](const QString& dir) { return PictureSizeWidth(StoredPictureSize(SizeDir(dir) + N)); };
    auto has = [&](const QString& dir) { return QFileInfo(SizeDir(dir) + N).isFile(); };
    const QString thumb = bPreferSq ? QStringLiteral("sq_thumb") : QStringLiteral("thumb");
    QStringList entries;
    auto entry = [&](const QString& dir, int w) { entries << path(dir) + QLatin1Char(' ') + QString::number(w) + QLatin1Char('w'); };
    // The square icon gets a single larger candidate, the square thumbnail.
    if (src.contains(QLatin1String("/sq_icon/"))) {
      entry(QStringLiteral("sq_thumb"), kSzThumb);
    } else {
      // Both lists run from largest to smallest and share their index, so they must be changed
      // together.
      const QStringList order{QStringLiteral("xlarge"), QStringLiteral("large"), QStringLiteral("medium"), QStringLiteral("small")};
      const QList<int> nominal{kSzXLarge, kSzLarge, kSzMedium, kSzSmall};
      // Looks for the largest stored size and lists everything up to it in rising order. If
      // "large" is the first one found (top = 1), the set is thumb, small, medium, large. The
      // smaller sizes are entered at their nominal widths without a look at the disk; the top one
      // gets its measured width, which can differ from the nominal one. With no size found the set
      // stays empty.
      for (int top = 0; top < order.size(); ++top) {
        if (!has(order.at(top))) continue;
        entry(thumb, kSzThumb);
        for (int i = order.size() - 1; i > top; --i) entry(order.at(i), nominal.at(i));
        entry(order.at(top), own(order.at(top)));
        break;
      }
    }
    if (!entries.isEmpty()) set = setAttr + QStringLiteral("=\"") + entries.join(QLatin1Char(',')) + QLatin1Char('"');
    // Widths in a set need the width the picture takes on the page to choose from them: the
    // display width, or the window's on a narrower screen (the picture's style bounds it so).
    if (!entries.isEmpty())
      set += QStringLiteral(" sizes=\"") +
             (W >= 1 ? QStringLiteral("(max-width: %1px) 100vw, %1px").arg(W) : QStringLiteral("100vw")) +
             QLatin1Char('"');
  }
  // 9. Hover magnifier.
  const QString hover = zoomOnHover ? QStringLiteral(" data-zoom-image=\"") + GetMediaWebPath(m, kSzXLarge, false) + QLatin1Char('"')
                                    : QString();
  // 10. WebP.
  QString opening, closing;
  const QString measuredExt = ExtOf(measured);
  // The twin is looked for beside the measured file, and that one file answers for the entire set.
  // A picture that is itself WebP needs no twin.
  const bool twin = !measured.isEmpty() && measuredExt.compare(QLatin1String(".webp"), Qt::CaseInsensitive) != 0 &&
                    QFileInfo(WithExt(measured, QStringLiteral(".webp"))).isFile();
  if (FullWebP() && twin) {
    // In full WebP mode the addresses themselves change and no picture element is needed.
    src = WithExt(src, QStringLiteral(".webp"));
    set.replace(measuredExt, QStringLiteral(".webp"));
  } else if (UseWebP() && twin) {
    // Without a set the single address serves as the candidate list.
    const QString T = set.isEmpty() ? QStringLiteral("srcset=\"") + src + QLatin1Char('"') : set;
    // The WebP source must come first, because a browser takes the first source it supports. The
    // replacement works on a copy, so T keeps the original names for the second source.
    opening = QStringLiteral("<picture><source type=\"image/webp\" ") + QString(T).replace(ExtOf(src), QStringLiteral(".webp")) +
              QStringLiteral("><source type=\"") + GetMediaMimeType(uid) + QStringLiteral("\" ") + T + QLatin1Char('>');
    closing = QStringLiteral("</picture>");
    // The sources now carry the candidates; the img keeps its plain address.
    set.clear();
  }
  // 11. Size style.
  const QString maxW = W >= 1 ? QStringLiteral("max-width:100%;width:") + QString::number(W) + QStringLiteral("px;")
                              : QStringLiteral("max-width:100%;");
  const QString maxH = H >= 1 ? QStringLiteral("max-height:") + QString::number(H) + QStringLiteral("px;") : QString();
  // 12. Fallback for script-driven loading.
  if (setAttr == QLatin1String("data-srcset"))
    closing = QStringLiteral("<noscript><img src=\"") + src + QLatin1Char('"') + dims + QStringLiteral(" style=\"") + maxW +
              maxH + QStringLiteral("\"></noscript>") + closing;
  // 13. The element.
  QString result = opening + QStringLiteral("<img ") + srcAttr + QStringLiteral("=\"") + src + QStringLiteral("\" ") + set +
                   dims + QStringLiteral(" style=\"") + maxW + maxH + QLatin1Char('"') + alt + title + hover + loading +
                   QLatin1Char('>') + closing;
  // 14. Zoom on click.
  if (zoomOnClick) {
    const QString target = GetMediaWebPath(m, kSzXLarge, false);
    // The same group stands in the link's rel and in the script's selector, which is how the
    // handler finds this link.
    const QString group = ShortIdFromText(4, uid);
    // A picture without words of its own leaves the link unnamed: its title, else its file's
    // name, names it.
    QString name;
    if (m->ReadString(QStringLiteral("alt") + FLangISO639Ext).trimmed().isEmpty()) {
      name = titleText.trimmed();
      // A file "old_town.jpg" gives the name "old town".
      if (name.isEmpty())
        name = QFileInfo(m->ReadString(QStringLiteral("dstfn")))
                   .completeBaseName()
                   .replace(QLatin1Char('_'), QLatin1Char(' '));
      if (!name.isEmpty()) name = QStringLiteral(" aria-label=\"") + Quoted(name) + QLatin1Char('"');
    }
    result = QStringLiteral("<a href=\"") + target + QStringLiteral("\" rel=\"") + group + QLatin1Char('"') + name +
             QLatin1Char('>') + result + QStringLiteral("</a>");
    script += QStringLiteral("$(\"a[rel='") + group +
              QStringLiteral("']\").colorbox({maxWidth:'90%',maxHeight:'90%',transition:'none'});");
  }
  return result;
}
