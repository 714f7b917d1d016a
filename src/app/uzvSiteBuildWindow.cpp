#include "uzvSiteBuildWindow.h"

#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <atomic>
#include <utility>

#include "fzvDialogBuildProgress.h"
#include "fzvDialogSME.h"
#include "fzvMainForm.h"
#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvGenerateSite.h"
#include "uzvSiteBuildRunner.h"

namespace {

// The worker's view of the progress window: every change is queued to the window's thread;
// the cancel flag is copied from the window when its button is pressed.
class TQueuedProgress : public IZvProgress {
public:
  explicit TQueuedProgress(TZvDialogBuildProgress* dialog) : FDialog(dialog) {
    QObject::connect(dialog->btnCancel, &QPushButton::clicked, dialog, [this, dialog] {
      FCancelled = true;
      dialog->FHasCancelled = true;
      dialog->btnCancel->setEnabled(false);
    });
    QObject::connect(dialog, &QDialog::rejected, dialog, [this] { FCancelled = true; });
  }
  void SetText(const QString& text) override {
    Post([text](TZvDialogBuildProgress* d) { d->lblProgress->setText(text); });
  }
  void SetRange(int max) override {
    Post([max](TZvDialogBuildProgress* d) { d->pgbMain->setRange(0, qMax(1, max)); });
  }
  void SetPosition(int position) override {
    Post([position](TZvDialogBuildProgress* d) { d->pgbMain->setValue(position); });
  }
  void StepIt() override {
    Post([](TZvDialogBuildProgress* d) {
      if (d->pgbMain->value() < d->pgbMain->maximum()) d->pgbMain->setValue(d->pgbMain->value() + 1);
    });
  }
  bool Cancelled() const override { return FCancelled; }

private:
  template <typename Fn>
  void Post(Fn fn) {
    TZvDialogBuildProgress* dialog = FDialog;
    QMetaObject::invokeMethod(dialog, [dialog, fn] { fn(dialog); }, Qt::QueuedConnection);
  }
  TZvDialogBuildProgress* FDialog;
  std::atomic<bool> FCancelled{false};
};

// The main windows showing the site show its new size.
void RefreshSiteSizeDisplays(TZvSite& site) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* form = qobject_cast<TZvMainForm*>(w); form && form->CurrentSite() == &site) form->RefreshSiteSizeLabel();
}

bool RunSiteBuildInWindow(TZvSite& site, const QString& mode, const QString& dstFolder) {
  if (IsSiteBuildRunning()) return false;
  if (!PrepareSiteBuild(site, mode, dstFolder)) return false;

  TZvDialogBuildProgress dialog(ZvDialogParent());
  if (!dstFolder.isEmpty()) {
    dialog.setWindowTitle(ZvTr("Exporting Website"));
    dialog.ShowImgStepExport();
    dialog.lblDescription->setText(ZvTr("Please wait while Zarvo is exporting your site. This may take several minutes "
                                        "depending on the content of your topics."));
  }
  dialog.setWindowModality(Qt::ApplicationModal);
  // Closing the window asks for a cancel like the button; the worker ends the window.
  dialog.disconnect(dialog.btnCancel, nullptr, &dialog, nullptr);
  TQueuedProgress progress(&dialog);
  dialog.show();

  bool result = false;
  QString error;
  SetSiteBuildRunning(true);
  // Whatever way this ends, the site is the window's again afterwards and what waited for the
  // build is answered.
  struct TRunning {
    bool On = true;
    void End() {
      if (std::exchange(On, false)) SetSiteBuildRunning(false);
    }
    ~TRunning() { End(); }
  } running;
  QEventLoop loop;
  QThread* worker = QThread::create([&] {
    try {
      result = GenerateSite(site, mode, &progress, dstFolder);
    } catch (const EZvSiteBuildError& e) {
      error = e.Message();
    } catch (const std::exception& e) {
      error = QString::fromUtf8(e.what());
    } catch (...) {
      error = ZvTr("The build stopped on an unexpected error.");
    }
  });
  QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
  worker->start();
  loop.exec(QEventLoop::AllEvents);
  worker->wait();
  delete worker;
  running.End();
  dialog.hide();

  if (!error.isEmpty()) {
    AppServices().Log(error);
    AppServices().MessageBox(error, TZvMsgKind::Error, mbOK, mbOK);
    return false;
  }
  if (result) RefreshSiteSizeDisplays(site);
  const QString duplicates = LastSiteBuildDuplicateNames();
  if (!duplicates.isEmpty()) AppServices().MessageBox(duplicates, TZvMsgKind::Warning, mbOK, mbOK);
  const QStringList& failures = LastSiteBuildFailures();
  if (!failures.isEmpty())
    AppServices().MessageBox(ZvTr("Some files of the website could not be written:") + QStringLiteral("\n") +
                                 failures.mid(0, 10).join(u'\n'),
                             TZvMsgKind::Warning, mbOK, mbOK);
  return result;
}

} // namespace

TZvSiteBuildStandIn& SiteBuildStandIn() {
  static TZvSiteBuildStandIn standIn;
  return standIn;
}

bool RunSiteBuild(TZvSite& site, const QString& mode, const QString& dstFolder) {
  if (const TZvSiteBuildStandIn& standIn = SiteBuildStandIn()) return standIn(site, mode, dstFolder);
  return RunSiteBuildInWindow(site, mode, dstFolder);
}
