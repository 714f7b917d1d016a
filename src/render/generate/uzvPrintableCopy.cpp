#include "uzvPrintableCopy.h"

#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "uzvPageContext.h"
#include "uzvPageGen.h"
#include "uzvPageNames.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

const QString kBodyHere = QStringLiteral("<!--BODY_HERE-->");
const QString kTwoBreaks = QStringLiteral("\r\n\r\n");

// The span of the first body element: where its content starts and ends (-1 when the page
// has none), and where its opening tag starts and its closing tag ends.
struct TBodySpan {
  qsizetype open = -1, inner = -1, close = -1, end = -1;
};

TBodySpan FindBody(const QString& page) {
  TBodySpan span;
  const qsizetype open = page.indexOf(QLatin1String("<body"));
  if (open < 0) return span;
  const qsizetype gt = page.indexOf(u'>', open);
  if (gt < 0) return span;
  const qsizetype close = page.indexOf(QLatin1String("</body>"), gt + 1);
  if (close < 0) return span;
  return {open, gt + 1, close, close + 7};
}

bool ExportingPdf(const TZvSite& site) { return site.FGP_Preview && PdfExportActive; }

// Pages and copies are written UTF-8 without a byte-order mark: read them back as such (a
// reading that guesses from the byte-order mark would take them for the 8-bit code page).
QString ReadPage(const QString& fileName) { return LoadTextFile(fileName, TDVEncoding::UTF8); }

} // namespace

QString PrintableFileName(const QString& pageFileName) {
  const QFileInfo info(pageFileName);
  const QString suffix = info.suffix();
  const QString stem = suffix.isEmpty() ? pageFileName : pageFileName.left(pageFileName.size() - suffix.size() - 1);
  return stem + QStringLiteral(".printable.html");
}

QString PrepareBodyForPrint(const TZvSite& site, const QString& pageText) {
  const TBodySpan span = FindBody(pageText);
  QString text = span.inner < 0 ? QString() : pageText.mid(span.inner, span.close - span.inner);
  text = PrepareHtmlForPrint(text, site.FGP_PDFPageBreak);
  for (;;) {
    const qsizetype start = text.indexOf(QLatin1String("<!--NOPDF-->"));
    if (start < 0) break;
    const qsizetype end = text.indexOf(QLatin1String("<!--/NOPDF-->"), start);
    if (end < 0) break;
    text.remove(start, end + 13 - start);
  }
  text.replace(QStringLiteral("<canvas id=\"chart_"), QStringLiteral("<canvas data-noanimate=\"1\" id=\"chart_"));
  return text;
}

void UpdateGroupPrintable(TZvPageContext& context) {
  TZvSite& site = context.Site;
  if (!ExportingPdf(site)) {
    // Written only when set: group pages of a build may be made on several threads at once.
    if (site.FGP_PDFParent) site.FGP_PDFParent = nullptr;
    if (!site.FGP_PDFFilename.isEmpty()) site.FGP_PDFFilename.clear();
    return;
  }
  site.FGP_PDFParent = context.PageTopic();
  site.FGP_PDFFilename = PrintableFileName(context.PageFileName);
  QString page = ReadPage(context.PageFileName);
  const TBodySpan span = FindBody(page);
  if (span.inner >= 0) page.replace(span.inner, span.close - span.inner, kBodyHere + kTwoBreaks);
  SaveTextFileUTF8(site.FGP_PDFFilename, page, false);
}

void UpdateChildPrintable(TZvPageContext& context) {
  TZvSite& site = context.Site;
  TZvTopic* topic = context.PageTopic();
  if (!ExportingPdf(site) || !site.FGP_PDFParent || !topic || topic->GetParentTopic() != site.FGP_PDFParent) return;
  context.PrintableText = PrepareBodyForPrint(site, ReadPage(context.PageFileName));
  QString copy = ReadPage(site.FGP_PDFFilename);
  ReplaceFirst(copy, kBodyHere, context.PrintableText + kTwoBreaks + kBodyHere);
  SaveTextFileUTF8(site.FGP_PDFFilename, copy, false);
}

void UpdateItemPrintable(TZvPageContext& context) {
  TZvSite& site = context.Site;
  TZvTopic* topic = context.PageTopic();
  if (!ExportingPdf(site) || !topic) return;
  context.PrintableText = PrepareBodyForPrint(site, ReadPage(context.PageFileName));
  site.FGP_PDFFilename =
      PrintableFileName(site.DirOutputPreview() + GetPageFN(site, context.Topic, TZvItemRef::None()));
  QString copy = QFileInfo::exists(site.FGP_PDFFilename) ? ReadPage(site.FGP_PDFFilename) : QString();
  SaveTextFileUTF8(site.FGP_PDFFilename, copy + context.PrintableText + kTwoBreaks, false);
}
