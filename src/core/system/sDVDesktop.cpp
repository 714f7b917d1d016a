/*
 * Reads the clipboard and the desktop's theme, formats times, fits rectangles, rewrites HTML and
 * waits, in functions that share no mutable state. Clipboard data in the Windows format goes from
 * GetClipboardHtml to ExtractClipboardHtmlFragment, which finds both cut positions through
 * HeaderOffset. DebugTrace takes its time stamp from DateTimeToIsoUtc. The theme query and the
 * wait hold up the calling thread, and the wait runs the application's events meanwhile.
 */
#include "sDVDesktop.h"

#include "uzvAppServices.h"

#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <cmath>

namespace {

// The 10 characters after the keyword as a number: -1 when they are not one, nullopt when the
// keyword is missing.
std::optional<qint64> HeaderOffset(const QByteArray& block, const QByteArray& keyword) {
  const qsizetype at = block.indexOf(keyword);
  if (at < 0) return std::nullopt;
  // The field has a fixed width: "StartHTML:0000000105" gives 105, while "105" followed by a line
  // break takes in the text after it and gives -1. Only leading blanks are skipped.
  const QByteArray field = block.mid(at + keyword.size(), 10);
  qsizetype i = 0;
  while (i < field.size() && field.at(i) == ' ') ++i;
  bool ok = false;
  const qint64 v = field.mid(i).toLongLong(&ok, 10);
  if (!ok || field.mid(i).trimmed() != field.mid(i)) return -1;
  return v;
}

const QString kWindowsHtmlFormat = QStringLiteral("application/x-qt-windows-mime;value=\"HTML Format\"");

} // namespace

QString ExtractClipboardHtmlFragment(const QByteArray& block) {
  const auto start = HeaderOffset(block, "StartHTML:");
  const auto end = HeaderOffset(block, "EndHTML:");
  if (!start || !end) return QString();
  // Offsets count bytes from the start of the block, so the cut is made before decoding; mid()
  // stops at the block's end when the end offset lies beyond it.
  if (*start < 0 || *start >= *end) return QString();
  return QString::fromUtf8(block.mid(*start, *end - *start));
}

QString GetClipboardHtml(bool plainOnly, const QString& dumpFileName) {
  // QGuiApplication::clipboard() needs a GUI application, so a console program gets an empty
  // result here.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return QString();
  const QMimeData* md = QGuiApplication::clipboard()->mimeData();
  if (!md) return QString();
  QString result;
  if (!plainOnly) {
    QByteArray block;
    bool found = false;
    if (md->hasFormat(kWindowsHtmlFormat)) {
      block = md->data(kWindowsHtmlFormat);
      if (block.endsWith('\0')) block.chop(1);
      result = ExtractClipboardHtmlFragment(block);
      found = true;
    } else if (md->hasHtml()) {
      block = md->data(QStringLiteral("text/html"));
      // Programs that copy the Windows format under the plain HTML type.
      if (block.startsWith("Version:") && block.contains("StartHTML:"))
        result = ExtractClipboardHtmlFragment(block);
      else
        result = md->html();
      found = true;
    }
    // The dump is a side product: when it cannot be opened or written, the result is still
    // returned. It is written before the plain-text fallback below, so its processed part can be
    // empty although the caller receives text.
    if (found && !dumpFileName.isEmpty()) {
      const QByteArray crlf = "\r\n";
      QSaveFile f(dumpFileName);
      if (f.open(QIODevice::WriteOnly)) {
        f.write("************" + crlf + "* RAW HTML *" + crlf + "************" + crlf);
        f.write(block);
        f.write(crlf + crlf + "******************" + crlf + "* PROCESSED HTML *" + crlf +
                "******************" + crlf + crlf);
        f.write(result.toUtf8());
        f.commit();
      }
    }
  }
  // Also reached when HTML was present but blank, or when its offsets were unusable.
  if (result.trimmed().isEmpty() && md->hasText()) result = md->text();
  return result;
}

QString DateTimeToIsoUtc(const QDateTime& value) {
  const QDateTime when = value.isValid() ? value : QDateTime::currentDateTime();
  return when.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'hh:mm:ss'Z'"));
}

void DebugTrace(const QString& text) {
  qDebug().noquote() << DateTimeToIsoUtc() + u' ' + text;
}

bool IsSystemDarkTheme() {
  const QString gtk = qEnvironmentVariable("GTK_THEME").toLower();
  if (gtk.endsWith(QLatin1String(":dark"))) return true;
  // A GTK_THEME that is set decides alone; the GNOME setting is asked only when it is empty.
  if (!gtk.isEmpty()) return false;
  const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
  if (gsettings.isEmpty()) return false;
  QProcess p;
  p.setStandardInputFile(QProcess::nullDevice());
  p.start(gsettings, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                      QStringLiteral("color-scheme")});
  // Also false when the program could not be started. After kill() the second wait lets the
  // process end before p is destroyed.
  if (!p.waitForFinished(2000)) {
    p.kill();
    p.waitForFinished();
    return false;
  }
  // gsettings prints the value in quotes, hence a search and not a comparison.
  return p.exitCode() == 0 && p.readAllStandardOutput().contains("prefer-dark");
}

// The side that the ratio favours is filled first; if the other side then overflows, the roles
// swap. For 16:9 in 100x50, the width 100 would need a height of 56, so the height becomes 50 and
// the width 89. Centred, that leaves 11 / 2 = 5 pixels on the left.
QRect FitRectKeepRatio(const QRect& r, int ratioW, int ratioH, int hAlign, int vAlign) {
  if (ratioW <= 0 || ratioH <= 0) return r;
  const int W = r.width();
  const int H = r.height();
  const double ratio = double(ratioW) / double(ratioH);
  int w, h;
  // Halves go to the even neighbour.
  auto round = [](double x) { return static_cast<int>(std::nearbyint(x)); };
  if (ratio >= 1) {
    w = W;
    h = round(W / ratio);
    if (h > H) {
      h = H;
      w = round(H * ratio);
    }
  } else {
    w = round(H * ratio);
    h = H;
    if (w > W) {
      w = W;
      h = round(W / ratio);
    }
  }
  int x = r.left();
  if (hAlign == 2) x = r.left() + (W - w) / 2;
  else if (hAlign == 3) x = r.left() + W - w;
  int y = r.top();
  if (vAlign == 2) y = r.top() + (H - h) / 2;
  else if (vAlign == 3) y = r.top() + H - h;
  return QRect(x, y, w, h);
}

QString HtmlToLabelMarkup(const QString& html) {
  QString s = html;
  const QString linkOpen = QStringLiteral("<a href=\"");
  {
    const qsizetype at = s.indexOf(QStringLiteral("<a href = \""));
    if (at >= 0) s.replace(at, 11, linkOpen);
  }
  // Turns <a href="x">t</a> into <a:x>t</a>. Each pass removes one match, and a missing closing
  // quote must leave the loop, since the same match would be found again for ever.
  for (;;) {
    const qsizetype at = s.indexOf(linkOpen);
    if (at < 0) break;
    const qsizetype close = s.indexOf(u'"', at + linkOpen.size());
    if (close < 0) break;
    const QString target = s.mid(at + linkOpen.size(), close - at - linkOpen.size());
    s.replace(at, close + 1 - at, QStringLiteral("<a:") + target);
  }
  const QString centred = QStringLiteral("<p align=\"center\">");
  // Must come before the removal of paragraph tags below, which would take the centred one too.
  if (const qsizetype at = s.indexOf(centred, 0, Qt::CaseInsensitive); at >= 0) {
    s.replace(at, centred.size(), QStringLiteral("<C>"));
    if (const qsizetype end = s.indexOf(QStringLiteral("</p>"), 0, Qt::CaseInsensitive); end >= 0)
      s.replace(end, 4, QStringLiteral("</C>"));
  }
  s.remove(QStringLiteral("</p>"));
  for (;;) {
    const qsizetype at = s.indexOf(QStringLiteral("<p"));
    if (at < 0) break;
    const qsizetype close = s.indexOf(u'>', at);
    if (close < 0) break;
    s.remove(at, close + 1 - at);
  }
  s.replace(QStringLiteral("<ul>"), QStringLiteral("<br><ul>"), Qt::CaseInsensitive);
  if (const qsizetype at = s.indexOf(QStringLiteral(" > ")); at >= 0) s.replace(at, 3, QStringLiteral(" &gt; "));
  if (const qsizetype at = s.indexOf(QStringLiteral(" < ")); at >= 0) s.replace(at, 3, QStringLiteral(" &lt; "));
  s.replace(QStringLiteral("</ a>"), QStringLiteral("</a>"));
  s.replace(QStringLiteral("&&"), QStringLiteral("&"));
  const QString fontOpen = QStringLiteral("<font color=\"");
  // Works as the link loop does: <font color="red"> becomes <fc:red>, and the closing tags follow
  // after the loop.
  for (;;) {
    const qsizetype at = s.indexOf(fontOpen);
    if (at < 0) break;
    const qsizetype close = s.indexOf(u'"', at + fontOpen.size());
    if (close < 0) break;
    const QString colour = s.mid(at + fontOpen.size(), close - at - fontOpen.size());
    s.replace(at, close + 1 - at, QStringLiteral("<fc:") + colour);
  }
  s.replace(QStringLiteral("</font>"), QStringLiteral("</fc>"), Qt::CaseInsensitive);
  return s;
}

// Event handlers run inside this call, so the caller's state may have changed on return. A slow
// handler lengthens the wait; zero or less returns at once without processing events.
void WaitWithMessages(int milliseconds) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < milliseconds) {
    AppServices().ProcessMessages();
    QThread::msleep(1);
  }
}
