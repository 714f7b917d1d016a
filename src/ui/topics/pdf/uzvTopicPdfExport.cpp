// Saving the current topic, or one item of an album or catalogue, as a PDF file: the options,
// the print pages of the preview, the printable page (with its front page) and the hand-off
// to the main window's printer.
#include "uzvTopicItemCommands.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QToolButton>

#include "fzvDialogPrintSaveAsPdf.h"
#include "uzvTopicsFrameTypes.h"
#include "uzvTopicsPartHost.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvDesignMarkup.h"
#include "uzvGenerateSite.h"
#include "uzvGeneratePage.h"
#include "uzvPageNames.h"
#include "uzvPageRefs.h"
#include "uzvPrintableCopy.h"
#include "uzvRenderState.h"
#include "uzvSavePdf.h"
#include "uzvSite.h"
#include "uzvSiteBuildRunner.h"
#include "uzvTheme.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvTopicPages.h"

namespace {

const QString kPdfSection = QStringLiteral("PDF");

// The page generators make print pages while it lives; cleared however the export ends.
struct TPdfExportGuard {
  TPdfExportGuard() { PdfExportActive = true; }
  ~TPdfExportGuard() { PdfExportActive = false; }
  TPdfExportGuard(const TPdfExportGuard&) = delete;
  TPdfExportGuard& operator=(const TPdfExportGuard&) = delete;
};

// The item of an album or catalogue that a design page names by its reference; none for the
// whole topic ("0", "-1", no number, or a number that names no item of the topic).
TXMLTag* PdfItem(TZvSite& site, TZvTopic& topic, const QString& ref) {
  const QString type = topic.GetType();
  if (type != QLatin1String("album") && type != QLatin1String("catalogue")) return nullptr;
  bool ok = false;
  const int n = ref.trimmed().toInt(&ok);
  if (!ok || n <= 0) return nullptr;
  TXMLTag* tag = ResolveBrickRef(site, ref.trimmed());
  return tag && topic.Item_GetAllItems().contains(tag) ? tag : nullptr;
}

QString WithFile(QString text, const QString& file) {
  ReplaceFirst(text, QStringLiteral("%s"),
               QStringLiteral("<b>") + QDir::toNativeSeparators(file).toHtmlEscaped() + QStringLiteral("</b>"));
  return text;
}

void ShowPdfError(const QString& text) { AppServices().MessageBox(text, TZvMsgKind::Error, mbOK, mbOK); }

// Whether a new file can be put in place of file: its folder takes new files and an existing
// file is not write-protected.
bool TargetWritable(const QString& file) {
  const QFileInfo info(file);
  if (info.exists() && (!info.isFile() || !info.isWritable())) return false;
  QTemporaryFile probe(info.absolutePath() + QStringLiteral("/.zvpdf-XXXXXX"));
  return probe.open();
}

} // namespace

void TZvTopicItemCommands::mnuSaveasPDFClick() {
  if (!H.CurrentTopic()) return;
  // The page hands the command back like its own PDF button; its load end enables the button.
  H.Button(TZvTopicsButton::Reload)->setEnabled(false);
  H.RunPreviewJS(QStringLiteral("appmsg(\"print_pdf\")"));
}

void TZvTopicItemCommands::WMSavePdf(const QString& itemRef) {
  TZvSite* site = AppServices().CurrentSite();
  TZvTopic* topic = H.CurrentTopic();
  if (!site || !topic) return;
  const TZvPdfFileChooser chooser =
      H.Seams().SaveFileName
          ? TZvPdfFileChooser([this](QWidget*, const QString& caption, const QString& folder, const QString& filter) {
              return H.Seams().SaveFileName(caption, folder, filter);
            })
          : TZvPdfFileChooser();
  TZvDialogPrintSaveAsPdf dlg(H.Widget(), topic, chooser);
  TDVIniFile& ini = SettingsIni();
  TZvPdfLayout stored;
  stored.Landscape = ini.ReadBool(kPdfSection, QStringLiteral("Landscape"), false);
  stored.PageBreak = ini.ReadBool(kPdfSection, QStringLiteral("PageBreak"), false);
  dlg.SetLayout(stored);
  if (!dlg.FileChosen()) return;
  if (H.Seams().ExecChoiceDialog(dlg) != QDialog::Accepted) return;
  // The topic may have gone while the dialog was open.
  if (H.CurrentTopic() != topic || AppServices().CurrentSite() != site) return;

  const TZvPdfLayout layout = dlg.Layout();
  const bool pageBreak = layout.PageBreak;
  const bool landscape = layout.Landscape;
  site->FGP_PDFPageBreak = pageBreak;
  ini.WriteBool(kPdfSection, QStringLiteral("Landscape"), landscape);
  ini.WriteBool(kPdfSection, QStringLiteral("PageBreak"), pageBreak);
  const QString pdfFile = dlg.PdfFile();
  if (!TargetWritable(pdfFile)) {
    ShowPdfError(WithFile(ZvTr("The PDF file %s cannot be written."), pdfFile));
    return;
  }

  TXMLTag* item = PdfItem(*site, *topic, itemRef);
  TZvTopic* front = dlg.FrontPage();
  const QString lang = site->FML_LangISO639;
  const QString previewDir = site->DirOutputPreview();
  const auto pageFileOf = [&](TZvTopic* t, TXMLTag* i) -> QString {
    return previewDir + GetPageFN(*site, QStringLiteral("preview"), lang, TZvTopicRef::Of(t), TZvItemRef::Of(i));
  };
  QString pageFile = pageFileOf(topic, item);
  QString printable = PrintableFileName(pageFile);

  TPdfExportGuard exporting;
  try {
    // A copy left by an earlier export would be printed, or added to, instead of this one.
    DeleteFileIfExists(printable);
    const auto makePages = [&] {
      if (item) {
        GeneratePage(*site, TZvTopicRef::Of(topic), TZvItemRef::Of(item));
      } else {
        GenerateTopic(*topic, nullptr);
        // A group's printable page gathers the pages of its members.
        if (topic->GetType() == QLatin1String("group"))
          for (TZvTopic* member : *site->TopicList())
            if (member->GetParentTopic() == topic && member->GetType() == QLatin1String("page"))
              GenerateTopic(*member, nullptr);
      }
      if (front) GeneratePage(*site, TZvTopicRef::Of(front), TZvItemRef::None());
    };
    if (FMakePdfPages)
      FMakePdfPages(*site, makePages);
    else
      GeneratePreviewPages(*site, makePages);
  } catch (const std::exception& e) {
    AppServices().Log(QStringLiteral("[EX] %1 (save as PDF)").arg(QString::fromUtf8(e.what())));
    ShowPdfError(WithFile(ZvTr("The printable page %s could not be made."), printable));
    return;
  }

  // The pass names the pages as a build does.
  pageFile = pageFileOf(topic, item);
  printable = PrintableFileName(pageFile);
  // The page of a topic that wrote no printable copy is made printable here.
  if (!QFileInfo::exists(printable) && QFileInfo::exists(pageFile))
    SaveTextFileUTF8(printable, PrintablePdfPage(LoadTextFile(pageFile, TDVEncoding::UTF8), pageBreak), false);
  if (!QFileInfo::exists(printable)) {
    ShowPdfError(WithFile(ZvTr("The printable page %s could not be made."), printable));
    return;
  }
  site->FGP_PDFFilename = pdfFile;
  site->FGP_PDFLandscape = landscape;

  QString text = LoadTextFile(printable, TDVEncoding::UTF8);
  bool write = true;
  if (front) {
    const QString frontFile = pageFileOf(front, nullptr);
    if (QFileInfo::exists(frontFile))
      text = PdfWithFrontPage(LoadTextFile(frontFile, TDVEncoding::UTF8), text);
    else
      write = false;
  } else {
    auto* theme = dynamic_cast<TZvTheme*>(site->NewTheme());
    text = AddPdfHeadIfMissing(text, theme && theme->GetUseFlatBootstrap());
  }
  if (write && !SaveTextFileUTF8(printable, NeutralisePdfLinks(text), false)) {
    ShowPdfError(WithFile(ZvTr("The printable page %s could not be made."), printable));
    return;
  }

  if (H.MainWindow().ShowPdfProgressAnimation) H.MainWindow().ShowPdfProgressAnimation(true, SavePdfProgressHint());
  if (H.MainWindow().PrintToPDF) H.MainWindow().PrintToPDF(pdfFile, printable);
}
