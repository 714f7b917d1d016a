/*
 * A dialog that takes a video file and a still picture from it, and stores both for a paragraph.
 * The constructor either takes up the video already stored or asks for a file, and both ways lead
 * to ExtractPictureFromVideo. That method shows a still already in the temporary folder or starts
 * ffmpeg, whose end is handled later in CaptureDone. InFFmpeg joins the two: while it is set, no
 * second capture starts and OK stays blocked. The paragraph's keys are written in btnOKClick
 * alone, so leaving the dialog any other way keeps them as they were.
 */
#include "fzvDialogOpenBkgVideo.h"
#include "uzvNamedWidget.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVDesktop.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvControlHelpers.h"
#include "uzvAppServices.h"
#include "uzvBkgVideoCapture.h"
#include "uzvMediaLib.h"
#include "uzvMenuAdvice.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// BrowseVideo starts in the folder stored under this section and key, and writes back the folder
// of the file chosen.
const QString kDocSection = QStringLiteral("DlgEditLink");
const QString kDocKey = QStringLiteral("LastDocDir");

// The dialog's own capture folder: beside the site's data ("_capturetmp-" and a unique end),
// else in the system's temporary folder.
QString CaptureFolderTemplate(const TZvTopic* topic) {
  // Without a topic there is no site, and the system's temporary folder is used. The same happens
  // when the data folder is unnamed or cannot be made.
  const TZvSite* site = topic ? topic->ParentSite() : nullptr;
  if (site && !site->DirData().isEmpty() && QDir().mkpath(site->DirData()))
    return site->DirData() + QStringLiteral("_capturetmp-XXXXXX");
  // QTemporaryDir replaces the six X with random characters, so two dialogs open at once do not
  // share a folder.
  return QDir::tempPath() + QStringLiteral("/zarvo-capturetmp-XXXXXX");
}

// The second list's entries: "0" to count - 1, keeping the entries already there.
void ResizeSecondList(QComboBox* box, int count) {
  while (box->count() > count) box->removeItem(box->count() - 1);
  while (box->count() < count) box->addItem(QString::number(box->count()));
}

} // namespace

// The order matters: BuildControls makes the widgets, FormCreate completes their captions, and
// only then may Log or a capture touch them. A new dialog can already have a modal file choice and
// a started ffmpeg run behind it when the constructor returns.
TZvDialogOpenBkgVideo::TZvDialogOpenBkgVideo(QWidget* AOwner, TZvTopic* ATopic, TXMLTag* ABrickVal)
    : TZvCustomForm(AOwner ? AOwner : ZvDialogParent()), FTopic(ATopic), FBrickVal(ABrickVal),
      FTmpDir(CaptureFolderTemplate(ATopic)) {
  setObjectName(QStringLiteral("ZvDialogOpenBkgVideo"));
  BuildControls();
  FormCreated();
  FormCreate();
  if (!FTmpDir.isValid()) Log(ZvTr("The folder %1 could not be created").arg(FTmpDir.path()), true);

  // Any missing link (paragraph, key, topic, site or library) leaves FVideoFilename empty, which
  // leads to the file choice below.
  const QString videoUid = FBrickVal ? FBrickVal->ReadString(QStringLiteral("design.bkg.muid_mp4"), QString()) : QString();
  TZvSite* site = FTopic ? FTopic->ParentSite() : nullptr;
  TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  if (!videoUid.isEmpty() && ml) FVideoFilename = ml->GetMediaFullPath(videoUid, 1600, false, false);
  if (!FVideoFilename.isEmpty()) {
    UpdateVideoSize();
    // The real length is known only from ffmpeg's output, so the list is first filled for 60
    // seconds and CaptureDone later cuts it to the video's length.
    SetVideoDuration(60);
    FCaptureTime = FBrickVal->ReadInteger(QStringLiteral("design.bkg.mp4_capturetime"), 0);
    // A stored second outside the list selects nothing (-1), and btnOKClick then leaves the stored
    // second alone. Setting the index does not emit activated, so the capture has to be started
    // explicitly.
    cbxCaptureTime->setCurrentIndex(FCaptureTime >= 0 && FCaptureTime < cbxCaptureTime->count() ? FCaptureTime : -1);
    ExtractPictureFromVideo(FCaptureTime);
  } else {
    const QString address = FreeVideosAddress();
    QString text =
        ZvTr(
            "<b>How to get videos?</b><br>You can use your own MP4 video or download a free one from internet "
            "like for example here:") +
        QStringLiteral("<br><b><a:") + address + u'>' + address + QStringLiteral("</a></b>");
    // Only the first " MP4" of the translated text is changed; a translation without it stays
    // whole. FormCreate does the same for the label in the dialog.
    const qsizetype mp4 = text.indexOf(QLatin1String(" MP4"));
    if (mp4 >= 0) text.replace(mp4, 4, QStringLiteral(" HD"));
    SMEConfirm(text, smeNotAgain, QStringLiteral("FreeMP4BkgVideo"));
    // A cancelled or refused choice leaves FVideoFilename empty, which is how the caller learns
    // that there is nothing to show.
    if (BrowseVideo()) {
      SetVideoDuration(FVideoDuration);
      cbxCaptureTime->setCurrentIndex(0);
    }
  }
  UpdateEnablers();
}

TZvDialogOpenBkgVideo::~TZvDialogOpenBkgVideo() {
  // A run still going is stopped without reporting to the dialog that goes; the temporary
  // folder then goes with everything in it.
  if (FProcess) {
    // Disconnecting comes before the kill, otherwise the end of the process could call CaptureDone
    // on a dialog being destroyed.
    QObject::disconnect(FProcess, nullptr, nullptr, nullptr);
    FProcess->kill();
    // Waits up to three seconds for the process to end, because FTmpDir is removed after this body
    // and ffmpeg may still hold a file in it.
    FProcess->waitForFinished(3000);
  }
}

// Lays out the controls with their source captions. Some are unfinished here, such as the warning
// with its "%s", and FormCreate completes them.
void TZvDialogOpenBkgVideo::BuildControls() {
  auto* root = new QVBoxLayout(this);

  grpVideo = Named(new QGroupBox(QString::fromUtf8(ZvTrNoop("Video")), this), "grpVideo");
  auto* video = new QFormLayout(grpVideo);
  lblFile = Named(new QLabel(QString::fromUtf8(ZvTrNoop("File")), grpVideo), "lblFile");
  Label1 = Named(new QLabel(grpVideo), "Label1");
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Label1->setWordWrap(true);
  video->addRow(lblFile, Label1);
  lblSize = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Size")), grpVideo), "lblSize");
  lblVideoSize = Named(new QLabel(grpVideo), "lblVideoSize");
  video->addRow(lblSize, lblVideoSize);
  lblDuration = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Duration")), grpVideo), "lblDuration");
  lblVideoDuration = Named(new QLabel(grpVideo), "lblVideoDuration");
  video->addRow(lblDuration, lblVideoDuration);
  auto* warning = new QHBoxLayout;
  Label2 = Named(new QLabel(QStringLiteral("\u2192"), grpVideo), "Label2");
  lblVideoSizeWarning = Named(new QLabel(QString::fromUtf8(ZvTrNoop(
                                             "Your video may be too big for some internet users. A file size smaller "
                                             "than %s is highly recommended.")),
                                         grpVideo),
                              "lblVideoSizeWarning");
  lblVideoSizeWarning->setWordWrap(true);
  warning->addWidget(Label2, 0, Qt::AlignTop);
  warning->addWidget(lblVideoSizeWarning, 1);
  video->addRow(warning);
  btnChangeVideo = Named(new QPushButton(grpVideo), "btnChangeVideo");
  video->addRow(QString(), btnChangeVideo);
  root->addWidget(grpVideo);

  grpBackground = Named(new QGroupBox(QString::fromUtf8(ZvTrNoop("Background")), this), "grpBackground");
  auto* background = new QVBoxLayout(grpBackground);
  auto* seconds = new QHBoxLayout;
  cbxCaptureTime = Named(new QComboBox(grpBackground), "cbxCaptureTime");
  lblCaptureTime = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Second")), grpBackground), "lblCaptureTime");
  lblCaptureTime->setBuddy(cbxCaptureTime);
  seconds->addWidget(lblCaptureTime);
  seconds->addWidget(cbxCaptureTime);
  seconds->addStretch(1);
  background->addLayout(seconds);
  imgPreview = Named(new QLabel(grpBackground), "imgPreview");
  imgPreview->setAlignment(Qt::AlignCenter);
  imgPreview->setMinimumSize(320, 180);
  imgPreview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // The preview and its group both have stretch 1, so extra height of the dialog goes to the
  // picture.
  background->addWidget(imgPreview, 1);
  root->addWidget(grpBackground, 1);

  HTMLabel9 = Named(new TDVHtmlLabel(this), "HTMLabel9");
  HTMLabel9->setWordWrap(true);
  HTMLabel9->SetMarkup(
      ZvTr("<b>How to get videos?</b><br>You can use your own MP4 video or download a free one from "
           "internet like for example here:"));
  root->addWidget(HTMLabel9);
  HTMLabel1 = Named(new TDVHtmlLabel(this), "HTMLabel1");
  HTMLabel1->setWordWrap(true);
  root->addWidget(HTMLabel1);
  mmoLog = Named(new QPlainTextEdit(this), "mmoLog");
  mmoLog->setReadOnly(true);
  mmoLog->setMaximumHeight(90);
  mmoLog->setAccessibleName(QString::fromUtf8(ZvTrNoop("Log")));
  root->addWidget(mmoLog);

  auto* buttons = new QHBoxLayout;
  btnHelp = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Help")), this), "btnHelp");
  btnHelp->setAutoDefault(false);
  buttons->addWidget(btnHelp);
  buttons->addStretch(1);
  root->addLayout(buttons);
  // This call fills btnOK and btnCancel, so the tab order that uses them has to be set after it.
  AddOkCancelButtons(this, buttons, btnOK, btnCancel, [this] { btnOKClick(); });
  setTabOrder(btnChangeVideo, cbxCaptureTime);
  setTabOrder(cbxCaptureTime, btnHelp);
  setTabOrder(btnHelp, btnOK);
  setTabOrder(btnOK, btnCancel);

  connect(btnChangeVideo, &QPushButton::clicked, this, [this] { btnChangeVideoClick(); });
  // The signal activated comes only from a choice by the user. Filling, clearing or setting the
  // list from code therefore starts no capture.
  connect(cbxCaptureTime, &QComboBox::activated, this, [this] { cbxCaptureTimeChange(); });
  connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
}

void TZvDialogOpenBkgVideo::FormCreate() {
  // The log collects lines from the start but stays hidden until the first failure shows it.
  mmoLog->hide();
  grpBackground->setTitle(grpBackground->title() + QStringLiteral(" (") + ZvTr("Default").toLower() + u')');
  // Reuses an existing translation: "HTML5 Video" without "HTML5" and trimmed gives "Video",
  // wherever the word stands in the translated text.
  QString video = ZvTr("HTML5 Video");
  video.remove(QLatin1String("HTML5"));
  video = video.trimmed();
  grpVideo->setTitle(video);
  setWindowTitle(video + QStringLiteral(" + ") + ZvTr("Picture") + QStringLiteral(" (") + ZvTr("Background") + u')');
  for (QLabel* label : {lblFile, lblSize, lblDuration}) label->setText(label->text() + u':');
  btnChangeVideo->setText(ZvTr("Browse video") + QStringLiteral("..."));
  QPalette red = lblVideoSizeWarning->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  for (QLabel* label : {lblVideoSizeWarning, Label2}) label->setPalette(red);
  QString warning = lblVideoSizeWarning->text();
  // The mark is "%s", which QString::arg does not know, so its two characters are replaced by
  // position. With a maximum of 10 the text reads "10" and the unit.
  const qsizetype at = warning.indexOf(QLatin1String("%s"));
  if (at >= 0) warning.replace(at, 2, QString::number(BkgVideoMaxSize()) + u' ' + ZvTr("MB"));
  lblVideoSizeWarning->setText(warning);
  // No video is known yet at this point, so this shows a size of 0.
  UpdateVideoSize();
  const QString address = FreeVideosAddress();
  QString how = HTMLabel9->Markup();
  const qsizetype mp4 = how.indexOf(QLatin1String(" MP4"));
  if (mp4 >= 0) how.replace(mp4, 4, QStringLiteral(" HD"));
  HTMLabel9->SetMarkup(how + QStringLiteral("<br><b><a:") + address + u'>' + address + QStringLiteral("</a></b>"));
  QString why = ZvTr(
      "<b>Why a background picture?</b><br>A background picture will be used instead of the video for some "
      "internet users (like for instance if their web browser does not support it).<br>The use of the "
      "option <i>\"%s\"</i> is recommended and can be changed from Zarvo step:<br><i>Options > "
      "Smartphones</i><br><br>Note: in Zarvo design mode, background videos are not appearing but only the "
      "background pictures.");
  // The spaces in the pattern keep the closing ">" of the tags out of it, so only the separator of
  // the menu path changes. It has to happen before the text is converted to label markup.
  why.replace(QLatin1String(" > "), QStringLiteral(" \u203A "));
  const qsizetype option = why.indexOf(QLatin1String("%s"));
  if (option >= 0) why.replace(option, 2, ZvTr("Deactivate background videos on smartphones"));
  HTMLabel1->SetMarkup(HtmlToLabelMarkup(why));
}

// The fallbacks are nested as default values: the inner read supplies the program's setting, or a
// built-in address when that is absent, and MakerOption receives the result as its own default.
QString TZvDialogOpenBkgVideo::FreeVideosAddress() {
  // The maker's suggestion, else the program's own setting.
  return MakerOption(QStringLiteral("Thirdparties"), QStringLiteral("FreeMP4BkgVideo"),
                     SettingsIni().ReadString(QStringLiteral("General"), QStringLiteral("FreeMP4BkgVideo"),
                                              QStringLiteral("https://pixabay.com/videos/")));
}

void TZvDialogOpenBkgVideo::Log(const QString& line, bool failure) {
  mmoLog->appendPlainText(line);
  if (failure) {
    // A capture that failed is told where the user sees it.
    mmoLog->show();
    // Failures also go to the application's log, so they can still be read once the dialog has
    // closed.
    AppServices().Log(QStringLiteral("Background video: ") + line);
  }
}

// ---- the video ----

void TZvDialogOpenBkgVideo::UpdateVideoSize() {
  // Without a video the size counts as 0 and no file is measured.
  const qint64 size = FVideoFilename.isEmpty() ? 0 : FileSizeOf(FVideoFilename);
  lblVideoSize->setText(FormatByteSize(size, ZvTr("bytes"), ZvTr("KB"), ZvTr("MB"), ZvTr("GB")));
  // The warning is decided from the exact bytes, while this rounded figure is what btnOKClick
  // stores as the video's size.
  FVideoSize = WholeMebibytes(size);
  const bool big = BkgVideoTooBig(size, BkgVideoMaxSize());
  lblVideoSizeWarning->setVisible(big);
  Label2->setVisible(big);
}

// Returns true once a file is accepted, even though its first still is usually not there yet.
// Every refusal returns before the current video, its stills or a running capture are touched.
bool TZvDialogOpenBkgVideo::BrowseVideo() {
  QFileDialog dialog(this, ZvTr("Browse video"));
  dialog.setObjectName(QStringLiteral("dlgOpenVideo"));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(ZvTr("Video files") + QStringLiteral(" (*.mp4 *.webm *.ogv)"));
  const QString start = SettingsIni().ReadString(kDocSection, kDocKey, QString());
  // A remembered folder that no longer exists is ignored, and the file dialog keeps its own start.
  if (!start.isEmpty() && QFileInfo(start).isDir()) dialog.setDirectory(start);
  const QString file = FChooseFile ? FChooseFile(dialog)
                                   : (dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString());
  if (file.isEmpty()) return false;
  const QFileInfo chosen(file);
  if (!chosen.isFile()) return false;
  // The folder is remembered before the extension is checked, so a refused file still moves the
  // next start there.
  SettingsIni().WriteString(kDocSection, kDocKey, chosen.absolutePath() + u'/');
  // The name filter alone does not bind the result, since a chooser set from outside may return
  // any file. Lower case lets "CLIP.MP4" pass.
  const QString ext = chosen.suffix().toLower();
  if (ext != QLatin1String("mp4") && ext != QLatin1String("webm") && ext != QLatin1String("ogv")) {
    AppServices().MessageBox(ZvTr("Please select a .mp4, .webm or .ogv file"), TZvMsgKind::Warning, mbOK, mbOK);
    return false;
  }
  // Another video: its stills are taken afresh, a capture of the former one is stopped.
  if (FProcess) {
    // The disconnected run will not reach CaptureDone, so InFFmpeg is reset by hand below. Left
    // set, it would make ExtractPictureFromVideo refuse the new video.
    QObject::disconnect(FProcess, nullptr, nullptr, nullptr);
    FProcess->kill();
    FProcess->waitForFinished(3000);
    FProcess->deleteLater();
    InFFmpeg = false;
  }
  // Stills are found again by file name alone, so one left from the former video could be shown
  // for a new video of the same name.
  if (FTmpDir.isValid())
    for (const QFileInfo& f : QDir(FTmpDir.path()).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
      f.isDir() ? (void)QDir(f.absoluteFilePath()).removeRecursively() : (void)QFile::remove(f.absoluteFilePath());
  FVideoFilename = chosen.absoluteFilePath();
  Label1->setText(chosen.fileName());
  lblVideoDuration->clear();
  imgPreview->clear();
  // The length is unknown again until CaptureDone reads it from the first run.
  FVideoDuration = 0;
  {
    TDVWaitCursor wait;
    UpdateVideoSize();
    ExtractPictureFromVideo(0);
  }
  return true;
}

// Clearing the list also drops the selection, so callers set an index afterwards. CaptureDone
// resizes the list directly instead, to keep the second chosen.
void TZvDialogOpenBkgVideo::SetVideoDuration(int ADuration) {
  FVideoDuration = ADuration;
  cbxCaptureTime->clear();
  ResizeSecondList(cbxCaptureTime, CaptureSecondCount(ADuration));
}

void TZvDialogOpenBkgVideo::btnChangeVideoClick() {
  if (!BrowseVideo()) return;
  SetVideoDuration(FVideoDuration);
  // Second 0 is the one BrowseVideo has just requested, so list and still agree.
  cbxCaptureTime->setCurrentIndex(0);
  UpdateEnablers();
}

// ---- the stills ----

bool TZvDialogOpenBkgVideo::ExtractPictureFromVideo(int nTimeSec) {
  if (InFFmpeg) return false;
  // Cleared before the checks, so a request that cannot be met leaves no former still for
  // btnOKClick to store.
  FPictureFilename.clear();
  if (FVideoFilename.isEmpty() || !QFileInfo(FVideoFilename).isFile() || !FTmpDir.isValid()) return false;
  // The path follows from folder, video and second, so an existing file means this still was
  // already taken and ffmpeg is not needed.
  FPictureFilename = BkgVideoStillFile(FTmpDir.path(), FVideoFilename, nTimeSec);
  if (QFileInfo(FPictureFilename).isFile()) {
    ShowStill();
    return true;
  }
  InFFmpeg = true;
  UpdateEnablers();
  // The callback keeps its own copies, because the members may name another video or still by the
  // time the run ends.
  const QString video = FVideoFilename, still = FPictureFilename;
  FProcess = RunFFmpegStill(video, nTimeSec, still, FTmpDir.path(), this,
                            [this, nTimeSec, video, still](const TZvFFmpegStillRun& run) {
                              CaptureDone(nTimeSec, video, still, run);
                            },
                            FTimeoutMs);
  return false;
}

void TZvDialogOpenBkgVideo::CaptureDone(int second, const QString& video, const QString& still, const TZvFFmpegStillRun& run) {
  InFFmpeg = false;
  FProcess = nullptr;
  // Success needs both a good end of the run and the file itself.
  const bool made = run.Ok() && QFileInfo(still).isFile();
  if (made) {
    Label1->setText(QFileInfo(video).fileName());
    FCaptureTime = second;
    Log(ZvTr("Second %1: the picture was taken.").arg(second), false);
  } else {
    Log(run.Error.isEmpty() ? ZvTr("ffmpeg made no picture of %1").arg(video) : run.Error, true);
  }
  // The preview and the length are updated only if this still is the one currently wanted.
  if (made && still == FPictureFilename) {
    ShowStill();
    const QString duration = FFmpegDurationText(run.Output);
    lblVideoDuration->setText(DurationLabelText(duration));
    FVideoDuration = BkgVideoLastSecond(duration);
    // Entries are added or removed at the end only, so a selected second within the video's length
    // survives.
    ResizeSecondList(cbxCaptureTime, CaptureSecondCount(FVideoDuration));
  }
  UpdateEnablers();
  // Emitted last, so a listener finds Capturing() false and the controls already enabled.
  Q_EMIT CaptureFinished(made);
}

void TZvDialogOpenBkgVideo::ShowStill() {
  QImageReader reader(FPictureFilename);
  // Applies the orientation stored in the picture's metadata.
  reader.setAutoTransform(true);
  const QImage image = reader.read();
  if (image.isNull()) return;
  // Before the first layout the label may be tiny, so the box is at least 320 by 180. The
  // proportions are kept: a still of 1080 by 1920 becomes 101 by 180 there.
  const QSize box = imgPreview->contentsRect().size().expandedTo(QSize(320, 180));
  imgPreview->setPixmap(QPixmap::fromImage(image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TZvDialogOpenBkgVideo::cbxCaptureTimeChange() {
  // FUpdating keeps a nested call out while one choice is handled, and an index of -1 names no
  // second.
  if (FUpdating || cbxCaptureTime->currentIndex() < 0) return;
  FUpdating = true;
  {
    TDVWaitCursor wait;
    ExtractPictureFromVideo(cbxCaptureTime->currentIndex());
  }
  FUpdating = false;
}

void TZvDialogOpenBkgVideo::UpdateEnablers() {
  // While ffmpeg runs, the second and OK wait for its still.
  cbxCaptureTime->setEnabled(!InFFmpeg);
  btnOK->setEnabled(!InFFmpeg);
}

// ---- closing ----

void TZvDialogOpenBkgVideo::btnOKClick() {
  // The button is disabled during a capture, but this method is public and checks for itself.
  if (InFFmpeg) return;
  if (FVideoFilename.isEmpty() || !QFileInfo(FVideoFilename).isFile() || !FTopic || !FBrickVal) {
    reject();
    return;
  }
  TZvSite* site = FTopic->ParentSite();
  TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  const QString videoUid = ml ? ml->AddMedia(FVideoFilename, QString(), QString(), QString(), QString(), 0) : QString();
  // Nothing has been written to the paragraph yet, so the dialog can stay open for another try.
  if (videoUid.isEmpty()) {
    AppServices().MessageBox(ZvTr("The video could not be added to the media library."), TZvMsgKind::Error, mbOK, mbOK);
    return;
  }
  FBrickVal->WriteString(QStringLiteral("design.bkg.muid_mp4"), videoUid);
  FBrickVal->WriteString(QStringLiteral("design.bkg.mp4_size"), QString::number(FVideoSize));
  // The still is optional. After a failed capture FPictureFilename names a file that does not
  // exist, and the video is stored alone.
  if (!FPictureFilename.isEmpty() && QFileInfo(FPictureFilename).isFile()) {
    QString still = FPictureFilename;
    const int second = cbxCaptureTime->currentIndex();
    if (second >= 0) {
      FBrickVal->WriteInteger(QStringLiteral("design.bkg.mp4_capturetime"), second);
      // The still keeps the video's name (beach-12.jpg becomes beach.jpg); a failed copy keeps
      // the captured name.
      const QString kept = BkgVideoKeptStillFile(QFileInfo(still).absolutePath(), FVideoFilename);
      // QFile::copy does not overwrite, so a copy left from an earlier OK has to go first.
      QFile::remove(kept);
      if (QFile::copy(still, kept)) still = kept;
    }
    const QString stillUid = ml->AddMedia(still, QString(), QString(), QString(), QString(), 0);
    // If the still cannot be added, the former picture key stays and the dialog is accepted all
    // the same, with the video stored.
    if (!stillUid.isEmpty()) FBrickVal->WriteString(QStringLiteral("design.bkg.muid"), stillUid);
    else Log(ZvTr("The picture could not be added to the media library."), true);
  }
  accept();
}

void TZvDialogOpenBkgVideo::btnHelpClick() {
  const QString url = GetOnlineURL(OnlineLinkNumber(QStringLiteral("BkgVideoHlp")));
  if (FOpenUrl) FOpenUrl(url);
  else ShellOpenWebAddress(url);
}
