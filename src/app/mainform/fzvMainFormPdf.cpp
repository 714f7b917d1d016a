// The main window's side of its off-screen browser (TZvOffscreenBrowser): what the browser
// needs of the window, the end of a PDF print, and the home page's pictures a save asks for.
#include "fzvMainForm.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "uzvApplication.h"
#include "uzvOffscreenBrowser.h"
#include "uzvSiteBuildRunner.h"
#include "uzvViewerLaunch.h"

namespace {

// Replaces the first "%s" of text.
QString FillFirst(QString text, const QString& value) {
  const int i = text.indexOf(QLatin1String("%s"));
  if (i >= 0) text.replace(i, 2, value);
  return text;
}

} // namespace

void TZvMainForm::InitOffscreenServices() {
  FOffscreen = std::make_unique<TZvOffscreenBrowser>(this);
  FOffscreen->RenderHomePage = [this](TZvSite& site) {
    return FRenderHomePage ? FRenderHomePage(site) : QString();
  };
  // The window holds other work: a button's handler, a save, a build, a publication, a modal
  // window, a busy cursor or a disabled window.
  FOffscreen->WindowBusy = [this] {
    return TZvApplication::EventDepth() > 1 || SaveRunning() || FPublishing || IsSiteBuildRunning() ||
           QApplication::activeModalWidget() || QApplication::overrideCursor() || !isEnabled();
  };
  FOffscreen->PrintEnded = [this](bool written, const QString& pdfFile) {
    WMPdfPrintDone(written, pdfFile);
  };
  // A save makes the home page's pictures once, when the theme has none; they are taken
  // after the save, never while the user waits for it.
  FTakeSnapshot = [this](bool bSkipSnapshot) {
    FOffscreen->AfterSave(bSkipSnapshot);
  };
}

void TZvMainForm::PrintToPDF(const QString& PDFFilename, const QString& URLFilename) {
  FOffscreen->PrintToPDF(PDFFilename, URLFilename);
}

void TZvMainForm::TakeDueHomePictures() { FOffscreen->TakeDueHomePictures(); }

void TZvMainForm::WMPdfPrintDone(bool written, const QString& pdfFile) {
  ShowPdfProgressAnimation(false, QString());
  const QFileInfo fi(pdfFile);
  if (!written || !fi.exists()) {
    const QString name = QStringLiteral("<b>") + QDir::toNativeSeparators(fi.absoluteFilePath()).toHtmlEscaped() +
                         QStringLiteral("</b>");
    SMEMessageDlg(mtError, FillFirst(ZvTr("The PDF file %s could not be created."), name));
    return;
  }
  QString folder = QDir::toNativeSeparators(fi.absolutePath());
  if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
  const QString text =
      FillFirst(ZvTr("File %s successfully created in your directory:"),
                QStringLiteral("<b>") + fi.fileName().toHtmlEscaped() + QStringLiteral("</b>")) +
      QStringLiteral("<br><b>") + folder.toHtmlEscaped() + QStringLiteral("</b><br><br>") +
      FillFirst(FillFirst(ZvTr("Click \"%s\" to open the file, otherwise \"%s\""), ZvTr("OK")), ZvTr("Cancel"));
  if (SMEConfirm(text, smeOkCancel) != mrOk) return;
  const QString full = fi.absoluteFilePath();
  const TZvIfNotShown later([full] { TellNotOpened(full, TZvNotOpened::File); });
  if (!OpenInBrowser(pdfFile, false)) TellNotOpened(full, TZvNotOpened::File);
}
