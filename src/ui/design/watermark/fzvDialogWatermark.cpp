/*
 * Shows a dialog that previews a text watermark on the pictures of a topic or a site and, once
 * confirmed, stamps it into their files. The constructor builds the controls, lists the media and
 * loads the stored look before it connects the handlers. The preview works in three stages, each
 * calling the next: render the text layer, place it, paint it over the picture; a change enters at
 * the earliest stage it affects. OK stores the look, keeps undo copies, then stamps on a worker
 * thread while a local event loop keeps the dialog alive and the results are finished on the
 * dialog's own thread.
 */
#include "fzvDialogWatermark.h"

#include <QtCore/QEvent>
#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <atomic>
#include <vector>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvMediaLib.h"
#include "uzvPictureFiles.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopicsFrameWidgets.h"
#include "uzvWatermarkSite.h"

namespace {

constexpr int kWatermarkHelpLink = 49;
const QSize kPreviewSize(560, 380);

QSlider* Bar(QWidget* parent, const char* name, int low, int high) {
  auto* bar = Named(new QSlider(Qt::Horizontal, parent), name);
  bar->setRange(low, high);
  return bar;
}

QLabel* Buddy(QWidget* parent, const char* caption, QWidget* control) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setBuddy(control);
  return label;
}

// The horizontal offset has no use for these two places, so its slider is disabled for them.
bool Centred(int position) {
  return position == int(TZvWatermarkPlace::TopCentered) || position == int(TZvWatermarkPlace::BottomCentered);
}

} // namespace

TZvDialogWatermark::TZvDialogWatermark(QWidget* AOwner, int AImgEditMode, TZvTopic* ATopic)
    : TZvCustomForm(AOwner ? AOwner : ZvDialogParent()), FImgEditMode(AImgEditMode),
      FSite(AppServices().CurrentSite()) {
  setObjectName(QStringLiteral("ZvDialogWatermark"));
  setWindowTitle(ZvTrNoop("Watermark Pictures"));
  auto* root = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  root->addLayout(columns);

  // The preview with its navigation bar and messages.
  auto* left = new QVBoxLayout;
  Image321 = Named(new QLabel(this), "Image321");
  Image321->setFixedSize(kPreviewSize);
  Image321->setAlignment(Qt::AlignCenter);
  // A label has no click signal, so the event filter catches the mouse release and treats it as
  // "Next picture".
  Image321->installEventFilter(this);
  btnPrevPic = Named(new QPushButton(ZvTrNoop("Previous picture"), this), "btnPrevPic");
  btnNextPic = Named(new QPushButton(ZvTrNoop("Next picture"), this), "btnNextPic");
  lblPicNum = Named(new QLabel(this), "lblPicNum");
  auto* nav = new QHBoxLayout;
  nav->addStretch(1);
  nav->addWidget(btnPrevPic);
  nav->addWidget(lblPicNum);
  nav->addWidget(btnNextPic);
  nav->addStretch(1);
  dvlApplicableMsg = Named(new QLabel(this), "dvlApplicableMsg");
  dvlApplicableMsg->setTextFormat(Qt::RichText);
  dvlApplicableMsg->setWordWrap(true);
  lblInfosize = Named(new QLabel(this), "lblInfosize");
  lblInfosize->setWordWrap(true);
  left->addWidget(Image321);
  left->addLayout(nav);
  left->addWidget(dvlApplicableMsg);
  left->addWidget(lblInfosize);
  columns->addLayout(left);

  // The watermark's look.
  auto* form = new QFormLayout;
  edtText = Named(new QLineEdit(this), "edtText");
  btbCopyright = Named(new QToolButton(this), "btbCopyright");
  btbCopyright->setText(QStringLiteral("\u00A9"));
  btbCopyright->setToolTip(ZvTrNoop("Insert ©"));
  auto* textRow = new QHBoxLayout;
  textRow->addWidget(edtText, 1);
  textRow->addWidget(btbCopyright);
  cbxFont = Named(new QComboBox(this), "cbxFont");
  cbxSize = Named(new QComboBox(this), "cbxSize");
  // The captions run from 1 to 15, but the look stores the index, 0 to 14.
  for (int i = 1; i <= 15; ++i) cbxSize->addItem(QString::number(i));
  // The index of an item is compared with the values of TZvWatermarkPlace, so the items filled in
  // below must keep the order of that type.
  cbxPos = Named(new QComboBox(this), "cbxPos");
  tbDx = Bar(this, "tbDx", 0, 100);
  tbDy = Bar(this, "tbDy", 0, 100);
  // The range starts at 1, so the slider cannot make the mark fully transparent.
  tbOpacity = Bar(this, "tbOpacity", 1, 255);
  auto* lblText = Buddy(this, ZvTrNoop("Text"), edtText);
  form->addRow(lblText, textRow);
  form->addRow(Buddy(this, ZvTrNoop("Font"), cbxFont), cbxFont);
  form->addRow(Buddy(this, ZvTrNoop("Size"), cbxSize), cbxSize);
  form->addRow(Buddy(this, ZvTrNoop("Position"), cbxPos), cbxPos);
  lblDx = Buddy(this, ZvTrNoop("H. offset"), tbDx);
  lblDy = Buddy(this, ZvTrNoop("V. offset"), tbDy);
  form->addRow(lblDx, tbDx);
  form->addRow(lblDy, tbDy);
  form->addRow(Buddy(this, ZvTrNoop("Opacity"), tbOpacity), tbOpacity);
  columns->addLayout(form);

  btnHelp = Named(new QPushButton(ZvTrNoop("Help"), this), "btnHelp");
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  // The button row is taken to be the last item of the root layout, so this must directly follow
  // the call that adds it. Help goes to the front of the row.
  if (auto* row = qobject_cast<QBoxLayout*>(root->itemAt(root->count() - 1)->layout())) row->insertWidget(0, btnHelp);
  setTabOrder(edtText, btbCopyright);
  FormCreated();

  // Texts built from parts, after the translation of the fixed ones.
  for (const char* place : {"Top Left", "Top Centered", "Top Right", "Bottom Left", "Bottom Centered", "Bottom Right"})
    cbxPos->addItem(ZvTr(place));
  lblInfosize->setText(
      ZvTr("The watermark function is only applicable to pictures with a minimum width of %spx")
          .replace(QStringLiteral("%s"), QString::number(kWatermarkMinWidth)));
  cbxFont->addItems(QFontDatabase::families());

  // The pictures concerned.
  if (FSite) FMuidList = FImgEditMode == 1 && ATopic ? TopicWatermarkMedia(*FSite, *ATopic) : SiteWatermarkMedia(*FSite);
  // The list is also empty when there is no site.
  if (FMuidList.isEmpty()) {
    AppServices().MessageBox(FImgEditMode == 1 ? ZvTr("No new images to watermark on this topic.")
                                               : ZvTr("No new images to watermark on your website."),
                             TZvMsgKind::Information, mbOK, mbOK);
    // The closing waits for the event loop: a reject() inside the constructor would come before
    // the dialog runs and would not close it.
    QTimer::singleShot(0, this, &QDialog::reject);
  }
  const int count = int(FMuidList.size());
  // The sentence is built in two steps: for three pictures, "to <b>3 pictures</b> used" is made
  // first and then put in place of the "%s" of the outer sentence. The result is kept because the
  // question asked on OK begins with it.
  FApplicable = count == 1 ? ZvTr("to <b>1 picture</b> used")
                           : ZvTr("to <b>%d pictures</b> used").replace(QStringLiteral("%d"), QString::number(count));
  FApplicable = (FImgEditMode == 1 ? ZvTr("The watermark will be applied %s in this topic.")
                                   : ZvTr("The watermark will be applied %s in your website."))
                    .replace(QStringLiteral("%s"), QString(FApplicable).remove(u'\n').remove(u'\r'));
  dvlApplicableMsg->setText(FApplicable);
  btnPrevPic->setVisible(count > 1);
  btnNextPic->setVisible(count > 1);

  // The stored look.
  const TZvWatermarkStyle style = FSite ? ReadWatermarkStyle(*FSite) : TZvWatermarkStyle{};
  // The controls are filled before the handlers are connected, so restoring the look does not
  // render it once per control.
  edtText->setText(style.Text);
  // A stored font that is not installed gives index -1: nothing is selected and Style() returns an
  // empty font name.
  cbxFont->setCurrentIndex(cbxFont->findText(style.Font));
  cbxSize->setCurrentIndex(std::clamp(style.Size, 0, 14));
  // A stored position outside the list selects nothing rather than some other place.
  cbxPos->setCurrentIndex(style.Position >= 0 && style.Position < cbxPos->count() ? style.Position : -1);
  tbDx->setValue(style.Dx);
  tbDy->setValue(style.Dy);
  tbOpacity->setValue(style.Opacity);

  // The control is passed along because edtTextChange treats a change of position differently from
  // the others.
  connect(edtText, &QLineEdit::textChanged, this, [this] { edtTextChange(edtText); });
  for (QComboBox* list : {cbxFont, cbxSize, cbxPos})
    connect(list, &QComboBox::currentIndexChanged, this, [this, list] { edtTextChange(list); });
  connect(tbDx, &QSlider::valueChanged, this, &TZvDialogWatermark::tbDxChange);
  connect(tbDy, &QSlider::valueChanged, this, &TZvDialogWatermark::tbDxChange);
  connect(tbOpacity, &QSlider::valueChanged, this, &TZvDialogWatermark::tbOpacityChange);
  connect(btbCopyright, &QToolButton::clicked, this, &TZvDialogWatermark::btbCopyrightClick);
  connect(btnPrevPic, &QPushButton::clicked, this, &TZvDialogWatermark::btnPrevPicClick);
  connect(btnNextPic, &QPushButton::clicked, this, &TZvDialogWatermark::btnNextPicClick);
  connect(btnHelp, &QPushButton::clicked, this, &TZvDialogWatermark::btnHelpClick);

  // The question is a replaceable function that answers true to go on; without one, OK does
  // nothing. Both Yes and OK count as consent.
  FAskContinue = [](const QString& question) {
    const int answer = SMEMessageDlg(mtWarning, question, smeYesNo | smeNotAgain, QStringLiteral("WatermarkWarn"));
    return answer == mrYes || answer == mrOk;
  };

  // This must come before the call of edtTextChange below, which returns at once while the flag is
  // set.
  FUpdating = false;
  // The first load does not render, since edtTextChange does so right after it.
  if (!FMuidList.isEmpty()) LoadWatermarkPicture(0, false, kWatermarkMinWidth);
  edtTextChange(nullptr);
}

// Takes the look from the controls as a plain value, which can be handed to the worker thread.
// Size and Position are list indexes counted from 0, with -1 for no selection.
TZvWatermarkStyle TZvDialogWatermark::Style() const {
  TZvWatermarkStyle s;
  s.Text = edtText->text();
  s.Font = cbxFont->currentIndex() >= 0 ? cbxFont->currentText() : QString();
  s.Size = cbxSize->currentIndex();
  s.Position = cbxPos->currentIndex();
  s.Dx = tbDx->value();
  s.Dy = tbDy->value();
  s.Opacity = tbOpacity->value();
  return s;
}

// Half the pixel size of the dialog's font: 16 gives 8, 15 gives 7. Preview and stamping both take
// their margin from here.
int TZvDialogWatermark::Margin() const { return QFontInfo(font()).pixelSize() / 2; }

// Loads picture i of the list for the preview and returns its file, or an empty string when there
// is no picture or no path. With render false, the layer of the picture before is painted as it
// is.
QString TZvDialogWatermark::LoadWatermarkPicture(int i, bool render, int size) {
  const TDVWaitCursor busy;
  const int count = int(FMuidList.size());
  if (count == 0) return QString();
  // The index wraps at both ends: with three pictures, 3 becomes 0 and -1 becomes 2.
  if (i >= count) i = 0;
  if (i < 0) i = count - 1;
  // Set before the path is looked up, so the buttons can move on past a medium without a file.
  FCurrImgIdx = i;
  const TZvMediaLib* lib = FSite ? WatermarkMediaLib(*FSite) : nullptr;
  const QString file = lib ? lib->GetMediaFullPath(FMuidList[i], size, false, true) : QString();
  if (file.isEmpty()) return QString();
  lblPicNum->setText(ZvTr("Picture %d/%d").replace(QStringLiteral("%d/%d"), QStringLiteral("%1/%2").arg(i + 1).arg(count)));
  // A failed load is logged and the method goes on; a null picture then gives no layer and an
  // empty preview.
  QImage picture;
  try {
    LoadPictureFile(picture, file);
  } catch (const EZvPictureError& e) {
    AppServices().Log(e.Message());
  }
  FPicture = picture;
  if (render) RenderWatermark();
  else ShowPreview();
  return file;
}

void TZvDialogWatermark::RenderWatermark() {
  const TZvWatermarkStyle s = Style();
  // The letter height depends on the size of the picture, so the layer is rendered anew for each
  // picture. No picture or no text gives a null layer, which ShowPreview leaves out.
  FWMLayer = FPicture.isNull() || s.Text.isEmpty()
                 ? QImage()
                 : RenderWatermarkLayer(s.Text, s.Font, WatermarkCharHeight(FPicture.size(), s.Size));
  PlaceWatermark();
}

void TZvDialogWatermark::PlaceWatermark() {
  // The "::" is needed: without it the name would mean this method and not the free function that
  // computes the position.
  FWMPos = ::PlaceWatermark(FPicture.size(), FWMLayer.size(), cbxPos->currentIndex(), tbDx->value(), tbDy->value(),
                            Margin());
  ShowPreview();
}

void TZvDialogWatermark::ShowPreview() {
  if (FPicture.isNull()) {
    Image321->clear();
    return;
  }
  // The mark is painted on a converted copy; FPicture stays unmarked, so repeated previews do not
  // paint one mark over another.
  QImage canvas = FPicture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (!FWMLayer.isNull()) {
    QPainter p(&canvas);
    // The slider's 1 to 255 becomes a fraction: 128 gives about 0.5.
    p.setOpacity(tbOpacity->value() / 255.0);
    p.drawImage(FWMPos, FWMLayer);
  }
  const QSize box = Image321->size();
  // Pictures are only ever made smaller, and after the mark is painted, so that it shrinks with
  // them: 800 by 600 is shown at about 507 by 380.
  if (canvas.width() > box.width() || canvas.height() > box.height())
    canvas = canvas.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  Image321->setPixmap(QPixmap::fromImage(canvas));
}

// Handles a change of text, font, size or position; a null Sender just refreshes everything.
void TZvDialogWatermark::edtTextChange(QObject* Sender) {
  if (FUpdating) return;
  if (Sender == cbxPos) {
    // A new position starts with both offsets at 0. The guard stops the two sliders from placing
    // the mark with one offset still old; the render below places it once.
    QScopedValueRollback<bool> updating(FUpdating, true);
    tbDx->setValue(0);
    tbDy->setValue(0);
  }
  const bool dx = !Centred(cbxPos->currentIndex());
  tbDx->setEnabled(dx);
  lblDx->setEnabled(dx);
  tbDy->setEnabled(true);
  lblDy->setEnabled(true);
  RenderWatermark();
}

void TZvDialogWatermark::tbDxChange() {
  if (FUpdating) return;
  // The offsets do not change the layer, so it is placed again without being rendered.
  PlaceWatermark();
}

void TZvDialogWatermark::tbOpacityChange() {
  if (FUpdating) return;
  // Opacity is applied only when painting, so neither layer nor position needs to be worked out
  // again.
  ShowPreview();
}

void TZvDialogWatermark::btbCopyrightClick() {
  if (FUpdating) return;
  // The insertion replaces selected text and fires textChanged, which renders the preview.
  edtText->insert(QStringLiteral("\u00A9"));
  edtText->setFocus();
}

void TZvDialogWatermark::btnPrevPicClick() {
  if (FUpdating) return;
  LoadWatermarkPicture(FCurrImgIdx - 1, true, kWatermarkMinWidth);
}

void TZvDialogWatermark::btnNextPicClick() {
  if (FUpdating) return;
  LoadWatermarkPicture(FCurrImgIdx + 1, true, kWatermarkMinWidth);
}

void TZvDialogWatermark::btnHelpClick() {
  const QString url = GetOnlineURL(kWatermarkHelpLink);
  // Any other answer, an empty one included, opens nothing.
  if (url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://"))) ShellOpenWebAddress(url);
}

bool TZvDialogWatermark::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image321 && event->type() == QEvent::MouseButtonRelease) {
    // With a single picture the index wraps to the same one, which is simply loaded again.
    btnNextPicClick();
    return true;
  }
  return TZvCustomForm::eventFilter(watched, event);
}

void TZvDialogWatermark::btnOKClick() {
  TZvMediaLib* lib = FSite ? WatermarkMediaLib(*FSite) : nullptr;
  if (!lib || FMuidList.isEmpty()) return;
  const QString question =
      FApplicable + QStringLiteral("<br><br>") +
      ZvTr(
          "There is no undo possible thereafter for this action except if you exit Zarvo without saving any "
          "changes.<br><br>Do you want to continue?");
  // A refusal leaves the dialog open with nothing stored or stamped.
  if (!FAskContinue || !FAskContinue(question)) return;
  const TZvWatermarkStyle style = Style();
  WriteWatermarkStyle(*FSite, style);

  // The files of every medium, and their undo copies before anything is written.
  struct TTarget {
    QString Uid;
    QStringList Files;
  };
  std::vector<TTarget> targets;
  QStringList all;
  for (const QString& uid : FMuidList) {
    // The list is complete before the worker starts and is not changed afterwards, so both threads
    // may read it without a lock.
    targets.push_back({uid, WatermarkVariantFiles(*lib, uid)});
    all << targets.back().Files;
  }
  QString error;
  // The files of all media are copied in one call; if it fails, no picture has been stamped and
  // the dialog stays open.
  if (!SnapshotWatermarkFiles(*FSite, all, error)) {
    AppServices().MessageBox(ZvTr("The pictures could not be watermarked: a copy for the undo could not be kept.") +
                                 u'\n' + error,
                             TZvMsgKind::Error, mbOK, mbOK);
    return;
  }

  // The stamping runs on a worker thread; each medium is marked here once all its files are
  // stamped.
  FFailures.clear();
  const int count = int(targets.size());
  QProgressDialog progress(ZvTr("Watermarking the pictures..."), ZvTr("Cancel"), 0, count, this);
  progress.setWindowModality(Qt::WindowModal);
  // Shows the progress at once instead of after Qt's default delay.
  progress.setMinimumDuration(0);
  progress.setValue(0);
  // Set on the dialog's thread and read by the worker, hence atomic. It is tested between media,
  // so a medium already begun is stamped to its end.
  std::atomic_bool cancelled{false};
  connect(&progress, &QProgressDialog::canceled, this, [&cancelled] { cancelled = true; });
  // Read here because widgets may not be used from the worker thread.
  const int margin = Margin();
  const TZvWatermarkWriter writer = FWriter;
  int done = 0;
  // Runs on the dialog's thread for each medium. An empty failure means the stamping went well,
  // and only then is the medium finished, which can give a reason of its own. A failure is listed
  // under the first file's name, or under the uid when there are no files.
  const auto finished = [this, &targets, &done, &progress](int i, const QString& failure) {
    const TTarget& t = targets[size_t(i)];
    QString reason = failure;
    if (reason.isEmpty()) reason = FinishWatermarkedMedium(*FSite, t.Uid, t.Files);
    if (!reason.isEmpty())
      FFailures << (t.Files.isEmpty() ? t.Uid : QFileInfo(t.Files.first()).fileName()) + QStringLiteral(": ") + reason;
    progress.setValue(++done);
  };
  // The locals taken by reference stay valid because this method waits for the worker to end;
  // look, margin and writer are copies.
  std::unique_ptr<QThread> worker(QThread::create([this, &targets, &cancelled, style, margin, writer, finished] {
    for (int i = 0; i < int(targets.size()) && !cancelled; ++i) {
      const QString failure =
          targets[size_t(i)].Files.isEmpty() ? QString() : StampWatermarkFiles(targets[size_t(i)].Files, style, margin, writer);
      // Queued, so the call runs on the thread of the dialog and the worker does not wait for it.
      QMetaObject::invokeMethod(this, [finished, i, failure] { finished(i, failure); }, Qt::QueuedConnection);
    }
  }));
  QEventLoop loop;
  // The signal comes from the worker and reaches the loop through this thread's event queue, so a
  // worker that ends before exec() still ends the loop.
  connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
  worker->start();
  loop.exec();
  worker->wait();
  // The results the worker posted last.
  QCoreApplication::sendPostedEvents(this);
  // Set after a cancel as well, since some pictures may already be stamped.
  FSite->SetModified(true);
  progress.reset();

  if (!FFailures.isEmpty()) {
    AppServices().MessageBox(ZvTr("These pictures could not be watermarked:") + u'\n' + FFailures.join(u'\n'),
                             TZvMsgKind::Error, mbOK, mbOK);
    // One failure is enough to reject, although other pictures may have been stamped.
    reject();
    return;
  }
  // Also reached after a cancel when no medium handled until then has failed.
  accept();
}
