/*
 * Cleans the code meant for a page's head, reads and writes text files of the site and joins error
 * codes into one string, keeping no state between calls. CleanHeadCode works in a fixed order: old
 * analytics snippets leave the raw text first, because they are script blocks that the next step
 * hides. TMaskedCode then swaps scripts and comments for marks, the whole-page tags are cut from
 * the rest, and Unmask puts the parts back.
 */
#include "uzvSecurityLogic.h"

#include <QtCore/QStringDecoder>
#include <QtCore/QStringList>

#include "sDVAnsi.h"
#include "sDVFiles.h"

namespace {

const QString kScriptOpen = QStringLiteral("<script>");
const QString kScriptClose = QStringLiteral("</script>");
// Both are code points of Unicode's private use area, and a mark made of them and digits contains
// no angle bracket, so the tag searches pass over it.
const QChar kMaskStart(0xE000);
const QChar kMaskEnd(0xE001);

bool HoldsLegacySnippet(const QString& text) {
  return (text.contains(QLatin1String("GoogleAnalyticsObject")) && text.contains(QLatin1String(kLegacyAnalyticsJs))) ||
         (text.contains(QLatin1String("_gaq.push(")) && text.contains(QLatin1String(kLegacyGaJs)));
}

void RemoveFirst(QString& text, const QString& what) {
  const qsizetype at = text.indexOf(what);
  if (at >= 0) text.remove(at, what.size());
}

// The script elements and comments of the text, each replaced by a numbered mark that no tag
// search can match; Unmask puts them back.
struct TMaskedCode {
  QString Text;
  QStringList Parts;

  explicit TMaskedCode(const QString& code) {
    qsizetype pos = 0;
    while (pos < code.size()) {
      const qsizetype comment = code.indexOf(QLatin1String("<!--"), pos);
      qsizetype script = code.indexOf(QLatin1String("<script"), pos, Qt::CaseInsensitive);
      // "<scripts>" or "<scriptx" is no script element.
      while (script >= 0 && script + 7 < code.size() && !code.at(script + 7).isSpace() && code.at(script + 7) != u'>' &&
             code.at(script + 7) != u'/')
        script = code.indexOf(QLatin1String("<script"), script + 7, Qt::CaseInsensitive);
      qsizetype start = -1, end = -1;
      // Whichever starts first wins and takes in the other: a script opened inside a comment
      // belongs to the comment, and the reverse. The text "a", a comment and "b" become "a", mark
      // 0 and "b", with the comment as Parts[0].
      if (comment >= 0 && (script < 0 || comment < script)) {
        start = comment;
        const qsizetype close = code.indexOf(QLatin1String("-->"), comment + 4);
        end = close < 0 ? code.size() : close + 3;
      } else if (script >= 0) {
        start = script;
        const qsizetype close = code.indexOf(QLatin1String("</script"), script + 7, Qt::CaseInsensitive);
        const qsizetype gt = close < 0 ? -1 : code.indexOf(u'>', close);
        end = gt < 0 ? code.size() : gt + 1;
      } else {
        break;
      }
      Text += code.mid(pos, start - pos);
      Text += kMaskStart + QString::number(Parts.size()) + kMaskEnd;
      Parts << code.mid(start, end - start);
      pos = end;
    }
    if (pos < code.size()) Text += code.mid(pos);
  }

  QString Unmask() const {
    QString r;
    qsizetype pos = 0;
    while (pos < Text.size()) {
      const qsizetype start = Text.indexOf(kMaskStart, pos);
      const qsizetype end = start < 0 ? -1 : Text.indexOf(kMaskEnd, start);
      bool ok = false;
      const int index = end < 0 ? -1 : Text.mid(start + 1, end - start - 1).toInt(&ok);
      if (!ok || index < 0 || index >= Parts.size()) {
        r += Text.mid(pos);
        break;
      }
      r += Text.mid(pos, start - pos) + Parts.at(index);
      pos = end + 1;
    }
    return r;
  }
};

// Removes the first occurrence of form up to and including the next ">".
void RemoveOpeningTag(QString& text, const QString& form) {
  const qsizetype at = text.indexOf(form);
  if (at < 0) return;
  // Without a closing bracket nothing is removed, since the end of the unfinished tag can't be
  // told.
  const qsizetype gt = text.indexOf(u'>', at + form.size());
  if (gt >= 0) text.remove(at, gt + 1 - at);
}

} // namespace

bool HasLegacyAnalyticsScript(const QString& text) {
  const qsizetype open = text.indexOf(kScriptOpen);
  const qsizetype close = text.indexOf(kScriptClose);
  return open >= 0 && close >= 0 && open < close && HoldsLegacySnippet(text);
}

QString RemoveLegacyAnalyticsScripts(QString text) {
  // Number of the block to look at, counted from 1. It grows only past a block that stays; after a
  // removal the following block has moved into the same place. With blocks A, old, B: A stays and
  // n becomes 2, the old one goes and n remains 2. The loop also ends when there is no n-th block,
  // as with markers split over two blocks.
  int n = 1;
  while (HasLegacyAnalyticsScript(text)) {
    // The n-th "<script>" and the next "</script>".
    qsizetype start = -1, from = 0;
    for (int k = 0; k < n; ++k) {
      start = text.indexOf(kScriptOpen, from);
      if (start < 0) break;
      from = start + kScriptOpen.size();
    }
    const qsizetype close = start < 0 ? -1 : text.indexOf(kScriptClose, start);
    if (close < 0) break;
    const QString block = text.mid(start, close + kScriptClose.size() - start);
    if (HoldsLegacySnippet(block)) {
      // The form with its line break is tried first, otherwise the bare block would go and leave
      // an empty line behind.
      RemoveFirst(text, block + QStringLiteral("\r\n"));
      RemoveFirst(text, block);
    } else {
      ++n;
    }
  }
  return text;
}

QString CleanHeadCode(const QString& text, bool removeLegacyAnalytics) {
  QString code = text;
  if (removeLegacyAnalytics && HasLegacyAnalyticsScript(code)) code = RemoveLegacyAnalyticsScripts(code);
  TMaskedCode masked(code);
  QString& t = masked.Text;
  for (const char* tag : {"<html>", "</html>", "<body>", "</body>", "<head>", "</head>"})
    t.remove(QLatin1String(tag), Qt::CaseInsensitive);
  for (const char* tag : {"<!doctype ", "<html ", "<body "}) {
    // A tag with attributes needs this second pass, since the exact forms above don't match it. A
    // doctype in capitals is found by the upper form, an html tag in small letters with a lang
    // attribute by the lower one.
    const QString lower = QLatin1String(tag);
    const QString upper = lower.toUpper();
    const bool hasLower = t.contains(lower);
    const bool hasUpper = t.contains(upper);
    if (hasLower) RemoveOpeningTag(t, lower);
    if (hasUpper) RemoveOpeningTag(t, upper);
  }
  return masked.Unmask();
}

QString ReadSiteTextFile(const QString& fileName) {
  bool wellFormed = false;
  const QByteArray bytes = LoadFileBytes(fileName, &wellFormed);
  // The text as it is, line breaks and last line included.
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
  // The mark tells the byte order, and mid(2) drops it so that it does not turn into a character
  // of the text.
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    return utf16.decode(bytes.mid(2));
  }
  return wellFormed ? QString::fromUtf8(bytes) : AnsiToUnicode(bytes);
}

bool WriteSiteTextFile(const QString& fileName, const QString& text) { return SaveTextFileUTF8(fileName, text, false); }

QString HttpErrorListText(const QList<int>& checkedCodes) {
  QStringList entries;
  for (int code : checkedCodes) entries << QString::number(code) + QStringLiteral("=on");
  return entries.join(u';');
}
