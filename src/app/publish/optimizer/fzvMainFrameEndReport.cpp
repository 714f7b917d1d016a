// The optimizer's report file: the advice lines as the optimizer page shows them, written into
// a folder the user chooses and opened in the user's text editor.
#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QPushButton>

#include "fzvMainFrameEnd.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvOptimReport.h"
#include "uzvSite.h"

void TZvMainFrameEnd::btnSaveOptReportClick() {
  TZvSite* site = AppServices().CurrentSite();
  if (!site || !FBrowseFolder) return;
  const QString folder =
      FBrowseFolder(ZvTr("Please select the directory where to save your optimizations report's file"),
                    QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  if (folder.isEmpty()) return;
  const QString fileName = QDir(folder).filePath(QString::fromLatin1(kOptimReportFileName));
  // The domain line's findings belong in the report: a check still running is waited for
  // (Stop on that wait writes nothing).
  if (!WaitForDomainCheck()) return;
  QString text;
  {
    TDVWaitCursor busy;
    QList<TZvOptimReportLine> lines;
    for (const TOptimLine& line : FchkIServices)
      lines.append({line.Caption->text(), line.Caption->property("Hint").toString(),
                    line.Caption->property("Tag").toInt()});
    text = OptimReportText(*site, lines, GetDeadLinksReport());
  }
  QString error;
  if (!SaveOptimReport(fileName, text, &error)) {
    AppServices().MessageBox(
        QString(ZvTr("The file \"%1\" could not be written: %2")).arg(QDir::toNativeSeparators(fileName), error),
        TZvMsgKind::Error, mbOK, mbOK);
    return;
  }
  AppServices().MessageBox(ZvTr("Export successfully completed.") + QStringLiteral("\r\n") + ZvTr("File") +
                               QStringLiteral(" : ") + QDir::toNativeSeparators(fileName),
                           TZvMsgKind::Information, mbOK, mbOK);
  OpenLocalFile(fileName);
}
