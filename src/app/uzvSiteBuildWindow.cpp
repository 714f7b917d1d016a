#include "uzvSiteBuildWindow.h"

#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

#include "fzvDialogBuildProgress.h"
#include "fzvDialogSME.h"
#include "fzvMainForm.h"
#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvGenerateSite.h"
#include "uzvSiteBuildRunner.h"

namespace {

// How often the shown window takes up the build's progress.
constexpr int kBuildWindowRefreshMs = 50;

// The build's progress as the worker reports it, kept for the window: the worker writes under
// the lock, the window (once shown) reads it on its timer. The bar's scale starts as the
// window's (0 to 10).
class TBuildProgressState : public IZvProgress {
 public:
  struct TView {
    QString Text;
    int Max = 10, Position = 0;
  };
  void SetText(const QString& text) override {
    const std::lock_guard hold(FLock);
    FView.Text = text;
  }
  void SetRange(int max) override {
    const std::lock_guard hold(FLock);
    FView.Max = qMax(1, max);
    FView.Position = qMin(FView.Position, FView.Max);
  }
  void SetPosition(int position) override {
    const std::lock_guard hold(FLock);
    FView.Position = qBound(0, position, FView.Max);
  }
  void StepIt() override {
    const std::lock_guard hold(FLock);
    if (FView.Position < FView.Max) ++FView.Position;
  }
  bool Cancelled() const override { return FCancelled; }
  void Cancel() { FCancelled = true; }
  TView View() const {
    const std::lock_guard hold(FLock);
    return FView;
  }

private:
 mutable std::mutex FLock;
 TView FView;
 std::atomic<bool> FCancelled{false};
};

// Until the window shows, the user's clicks and keys are dropped, as the modal window drops
// them once shown: the worker has the site. A question a worker asks meanwhile (a modal
// window of its own) gets its answers.
class TInputHold : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: return !QApplication::activeModalWidget();
    case QEvent::Close:
      // The main window is not closed under the build either.
      return watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() &&
             qobject_cast<TZvMainForm*>(watched) != nullptr;
    default: return false;
    }
  }
};

// The main windows showing the site show its new size.
void RefreshSiteSizeDisplays(TZvSite& site) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* form = qobject_cast<TZvMainForm*>(w); form && form->CurrentSite() == &site) form->RefreshSiteSizeLabel();
}

// The progress window of a build that has run for the quiet time: modal from now on, its
// texts and bar following the build, its Cancel button (or closing it) stopping the build.
std::unique_ptr<TZvDialogBuildProgress> ShowBuildWindow(const QString& dstFolder, TBuildProgressState& progress) {
  auto dialog = std::make_unique<TZvDialogBuildProgress>(ZvDialogParent());
  if (!dstFolder.isEmpty()) {
    dialog->setWindowTitle(ZvTr("Exporting Website"));
    dialog->ShowImgStepExport();
    dialog->lblDescription->setText(
        ZvTr("Please wait while Zarvo is exporting your site. This may take several minutes "
             "depending on the content of your topics."));
  }
  dialog->setWindowModality(Qt::ApplicationModal);
  // Closing the window asks for a cancel like the button; the worker ends the window.
  dialog->disconnect(dialog->btnCancel, nullptr, dialog.get(), nullptr);
  TZvDialogBuildProgress* d = dialog.get();
  QObject::connect(d->btnCancel, &QPushButton::clicked, d, [d, &progress] {
    progress.Cancel();
    d->FHasCancelled = true;
    d->btnCancel->setEnabled(false);
  });
  QObject::connect(d, &QDialog::rejected, d, [&progress] { progress.Cancel(); });
  const auto refresh = [d, &progress] {
    const TBuildProgressState::TView view = progress.View();
    if (d->lblProgress->text() != view.Text) d->lblProgress->setText(view.Text);
    if (d->pgbMain->maximum() != view.Max) d->pgbMain->setRange(0, view.Max);
    if (d->pgbMain->value() != view.Position) d->pgbMain->setValue(view.Position);
  };
  refresh();
  auto* timer = new QTimer(d);
  QObject::connect(timer, &QTimer::timeout, d, refresh);
  timer->start(kBuildWindowRefreshMs);
  dialog->show();
  return dialog;
}

} // namespace

bool RunSiteBuildBehindWindow(TZvSite& site, const QString& mode, const QString& dstFolder) {
  if (IsSiteBuildRunning()) return false;
  if (!PrepareSiteBuild(site, mode, dstFolder)) return false;

  TBuildProgressState progress;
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
  std::unique_ptr<TZvDialogBuildProgress> dialog;
  {
    TInputHold hold;
    qApp->installEventFilter(&hold);
    QEventLoop loop;
    QTimer quiet;
    quiet.setSingleShot(true);
    QObject::connect(&quiet, &QTimer::timeout, &loop, [&] {
      dialog = ShowBuildWindow(dstFolder, progress);
      qApp->removeEventFilter(&hold);
    });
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
    quiet.start(SiteBuildWindowQuietMs());
    worker->start();
    loop.exec(QEventLoop::AllEvents);
    worker->wait();
    delete worker;
    quiet.stop();
    qApp->removeEventFilter(&hold);
  }
  running.End();
  if (dialog) dialog->hide();
  dialog.reset();

  if (!error.isEmpty()) {
    AppServices().Log(error);
    AppServices().MessageBox(error, TZvMsgKind::Error, mbOK, mbOK);
    return false;
  }
  // The size is read by walking the whole output: a publication shows it once its run has
  // ended (its host panel comes back then), so it is not walked here a second time.
  if (result && mode != QLatin1String("publish")) RefreshSiteSizeDisplays(site);
  const QString duplicates = LastSiteBuildDuplicateNames();
  if (!duplicates.isEmpty()) AppServices().MessageBox(duplicates, TZvMsgKind::Warning, mbOK, mbOK);
  const QStringList& failures = LastSiteBuildFailures();
  if (!failures.isEmpty())
    AppServices().MessageBox(ZvTr("Some files of the website could not be written:") + QStringLiteral("\n") +
                                 failures.mid(0, 10).join(u'\n'),
                             TZvMsgKind::Warning, mbOK, mbOK);
  return result;
}

int& SiteBuildWindowQuietMs() {
  // A quicker build shows no window.
  static int quiet = 300;
  return quiet;
}

TZvSiteBuildStandIn& SiteBuildStandIn() {
  static TZvSiteBuildStandIn standIn;
  return standIn;
}

bool RunSiteBuild(TZvSite& site, const QString& mode, const QString& dstFolder) {
  if (const TZvSiteBuildStandIn& standIn = SiteBuildStandIn()) return standIn(site, mode, dstFolder);
  return RunSiteBuildBehindWindow(site, mode, dstFolder);
}
