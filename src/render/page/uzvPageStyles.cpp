/*
 * Shrinks the inline styles and scripts of a page and writes its preload tags.
 * CompactStyleAndScript drops comment lines inside the blocks; MergeStyleBlocks starts from its
 * result, joins the style blocks into one and takes the line breaks out of the page.
 * GetPreloadLinks reads a style sheet through the pass cache, calls itself for each woff2 font the
 * sheet names and puts the sheet's own tag last.
 */
#include "uzvPageStyles.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "uzvPageContext.h"
#include "uzvPageGen.h"
#include "uzvSite.h"

namespace {

const QString kStyleOpen = QStringLiteral("<style>");
const QString kStyleClose = QStringLiteral("</style>");
const QString kMergeMarker = QStringLiteral("<zarvo-merge-css-styles>");
const QString kKeepCrLf = QStringLiteral("{KEEP_CRLF}");

QString WithoutCommentLines(const QString& content) {
  QStringList lines = TextToLines(content);
  // Runs from the end so that removing a line does not shift the ones still to be looked at. Tabs
  // are ignored for the test only; a kept line keeps them.
  for (qsizetype k = lines.size() - 1; k >= 0; --k) {
    QString bare = lines.at(k);
    bare.remove(u'\t');
    if (bare.trimmed().startsWith(QLatin1String("//"))) lines.removeAt(k);
  }
  QString out;
  for (const QString& line : lines) out += line + kCrLf;
  return out;
}

void CompactKind(QString& text, const QString& open, const QString& close) {
  for (int n = 1;; ++n) {
    const QString old = TextBetween(text, open, close, false, n);
    if (old.isEmpty()) return;
    // The block goes back between its own markers, so the count n still leads to the next block.
    ReplaceFirst(text, open + old + close, open + WithoutCommentLines(old) + close);
  }
}

// The kind of a preload tag, by the extension of the address before any query.
QString PreloadKind(const QString& path) {
  // The query is cut off for the test only: "a.css?v=2" counts as a style sheet, and its tag keeps
  // the full address.
  const QString file = (path.contains(u'?') ? TextBeforeChar(u'?', path) : path).toLower();
  if (file.endsWith(QLatin1String(".css"))) return QStringLiteral(" as=\"style\"");
  if (file.endsWith(QLatin1String(".js"))) return QStringLiteral(" as=\"script\"");
  if (file.endsWith(QLatin1String(".woff2"))) return QStringLiteral(" as=\"font\" type=\"font/woff2\" crossorigin");
  if (file.endsWith(QLatin1String(".mp4"))) return QStringLiteral(" as=\"video\" type=\"video/mp4\"");
  if (file.endsWith(QLatin1String(".webm"))) return QStringLiteral(" as=\"video\" type=\"video/webm\"");
  return {};
}

// The full path of a file below the output folder; empty when the address leads outside it.
QString OutputFilePath(const QString& outputDir, const QString& path) {
  if (outputDir.isEmpty() || path.isEmpty() || QDir::isAbsolutePath(path)) return {};
  const QString root = QDir::cleanPath(outputDir);
  const QString full = QDir::cleanPath(root + u'/' + path);
  // cleanPath has resolved the ".." steps by now. Below "/out", "a/../b.css" becomes "/out/b.css"
  // and passes, while "../b.css" becomes "/b.css" and gives the empty path.
  if (!full.startsWith(root + u'/')) return {};
  return full;
}

} // namespace

QString CompactStyleAndScript(const QString& html) {
  QString text = html;
  CompactKind(text, kStyleOpen, kStyleClose);
  CompactKind(text, QStringLiteral("<script>"), QStringLiteral("</script>"));
  CompactKind(text, QStringLiteral("<script type=\"text/javascript\">"), QStringLiteral("</script>"));
  return text;
}

QString TZvPageContext::MergeStyleBlocks(const QString& text) {
  QString result = CompactStyleAndScript(text);
  QString css;
  if (CountOccurrences(kStyleOpen, result) <= 1) {
    css = TextBetween(result, kStyleOpen, kStyleClose);
  } else {
    for (int n = 1;; ++n) {
      // Read from the uncompacted text, so comment lines are still in these blocks; the loop over
      // the lines below removes them.
      const QString block = TextBetween(text, kStyleOpen, kStyleClose, false, n);
      if (block.isEmpty()) break;
      css += block;
    }
  }
  if (css.isEmpty()) return result;

  QStringList lines = TextToLines(css);
  for (qsizetype k = lines.size() - 1; k >= 0; --k) {
    QString line = lines.at(k);
    line.remove(u'\t');
    line = line.trimmed();
    if (line.startsWith(QLatin1String("//"))) {
      lines.removeAt(k);
      continue;
    }
    // A "//" further along may start a comment or belong to an address. The mark saves the line
    // break after it, so that the following rules are not joined to that line.
    if (line.contains(QLatin1String("//"))) line += kKeepCrLf;
    lines[k] = line;
  }
  css = CompactCssText(lines.join(kCrLf), false);

  if (!css.isEmpty()) {
    const QString iconFont = QStringLiteral("href=\"_scripts/bootstrap/css/font-awesome.min.css\">");
    const qsizetype p = result.indexOf(iconFont);
    if (p >= 0)
      result.insert(p + iconFont.size(), kMergeMarker);
    else
      result = ReplaceBetween(result, kStyleOpen, kStyleClose, kMergeMarker, true, false);
    // The old blocks must go while only the marker holds the place; with the new block already in,
    // it would be removed as well.
    result = ReplaceBetween(result, kStyleOpen, kStyleClose, QString(), true, true);
    ReplaceFirst(result, kMergeMarker, kStyleOpen + css + kStyleClose);
  }
  // The order matters: first the line breaks of the whole page go, then the marks turn into the
  // few that must stay.
  result.remove(kCrLf);
  result.replace(kKeepCrLf, kCrLf);
  return result;
}

QString TZvPageContext::GetPreloadLinks(const QString& path) {
  const QString kind = PreloadKind(path);
  QString result;
  if (kind == QLatin1String(" as=\"style\"")) {
    const QString full = OutputFilePath(Site.DirOutput(), path);
    if (!full.isEmpty()) {
      TZvPassCache& cache = PassCache();
      QString sheet;
      {
        const std::lock_guard hold(cache.Lock);
        auto it = cache.StyleSheets.constFind(full);
        if (it == cache.StyleSheets.constEnd())
          it = cache.StyleSheets.insert(full, QFileInfo(full).isFile() ? LoadTextFileAuto(full) : QString());
        // Copied under the lock, so the search below works without holding up other threads.
        sheet = *it;
      }
      for (int i = 1; !sheet.isEmpty(); ++i) {
        QString u = TextBetween(sheet, QStringLiteral("url("), QStringLiteral(")"), false, i);
        if (u.isEmpty()) break;
        if (!u.contains(QLatin1String(".woff2"), Qt::CaseInsensitive)) continue;
        u.remove(u'"');
        u.remove(u'\'');
        int up = 0;
        while (u.startsWith(QLatin1String("../"))) {
          ++up;
          u = u.mid(u.indexOf(u'/') + 1);
        }
        if (u.startsWith(QLatin1String("./"))) u = u.mid(2);
        const qsizetype slash = path.lastIndexOf(u'/');
        QString base = slash < 0 ? QString() : path.left(slash);
        // Each "../" takes one folder off the sheet's own. For "a/css/x.css" and
        // "../fonts/f.woff2", base goes from "a/css" to "a" and the font is "a/fonts/f.woff2".
        // Steps beyond the output folder are ignored, as base is empty by then.
        for (int k = 0; k < up && !base.isEmpty(); ++k) {
          const qsizetype s = base.lastIndexOf(u'/');
          base = s < 0 ? QString() : base.left(s);
        }
        result += GetPreloadLinks((base.isEmpty() ? QString() : base + u'/') + u);
      }
    }
  }
  const QString tag = QStringLiteral("<link rel=\"preload\" href=\"") + path + u'"' + kind + u'>';
  if (!result.contains(tag)) result += tag;
  return result;
}
