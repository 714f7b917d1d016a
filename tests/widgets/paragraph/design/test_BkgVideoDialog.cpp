// The background video dialog with Debian's ffmpeg on short generated clips: the seconds
// offered by duration, a still taken once per opening, the still and second stored on OK
// under the video's name, the size warning, names with blanks and quotes, a failed run told
// in the dialog, the refused extension and the capture folder removed on closing.
#include <QtCore/QFile>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

#include "fzvDialogOpenBkgVideo.h"
#include "sDVIniFile.h"
#include "uzvBkgVideoCapture.h"
#include "zvFrameControls.h"
#include "zvModalDriver.h"
#include "zvTestSupport.h"
#include "../zvPictureParagraphTest.h"

namespace test_BkgVideoDialog {

namespace {

class BkgVideoDialog : public zvtest::PictureParagraphTest {
protected:
  void SetUp() override {
    PictureParagraphTest::SetUp();
    zvtest::NeedPeer("ffmpeg");
    // The suggestion of free videos was seen before.
    SettingsIni().WriteBool(QStringLiteral("SME_FreeMP4BkgVideo"), QStringLiteral("NotAgain"), true);
    OpenPage({QStringLiteral(R"(<brickval uid="v"><title>T</title></brickval>)")}, &FView);
  }
  // A test clip of that many seconds made by ffmpeg (small frames, few of them).
  QString MakeVideo(const QString& name, const QString& seconds) const {
    const QString file = PathOf(QStringLiteral("videos/") + name);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QString output;
    EXPECT_EQ(zvtest::RunTool("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                         "testsrc=size=64x48:rate=4:duration=" + seconds, "-pix_fmt", "yuv420p", file},
                              &output),
              0)
        << output.toStdString();
    return file;
  }
  // The dialog on the paragraph, its first file choice cancelled; then, for a file, the
  // video chosen with the browse button and its first still awaited.
  std::unique_ptr<TZvDialogOpenBkgVideo> Open(const QString& file) {
    std::unique_ptr<TZvDialogOpenBkgVideo> dialog;
    {
      zvtest::ModalDriver driver({[](QWidget* w) {
        EXPECT_NE(qobject_cast<QFileDialog*>(w), nullptr);
        qobject_cast<QDialog*>(w)->reject();
      }});
      dialog = std::make_unique<TZvDialogOpenBkgVideo>(nullptr, FTopic, Para(QStringLiteral("v")));
      EXPECT_EQ(driver.StepsRun(), 1u);
    }
    EXPECT_TRUE(dialog->VideoFilename().isEmpty());
    if (!file.isEmpty()) {
      dialog->SetFileChooser([file](QFileDialog&) { return file; });
      dialog->btnChangeVideoClick();
      Await(*dialog);
    }
    return dialog;
  }
  static void Await(TZvDialogOpenBkgVideo& dialog) {
    QElapsedTimer clock;
    clock.start();
    while (dialog.Capturing() && clock.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(dialog.Capturing());
  }
  static QStringList Entries(const QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
    return list;
  }
  static void ChooseSecond(TZvDialogOpenBkgVideo& dialog, int second) {
    zvtest::Ctl<QComboBox>(dialog, "cbxCaptureTime")->setCurrentIndex(second);
    dialog.cbxCaptureTimeChange();
    Await(dialog);
  }
};

QStringList Seconds(int last) {
  QStringList list;
  for (int i = 0; i <= last; ++i) list << QString::number(i);
  return list;
}

} // namespace

TEST(BkgVideoDialogRules, DurationNamesAndSize) {
  const struct Case {
    const char* output;
    const char* duration;
    const char* shown;
    int last;
    int entries;
  } cases[] = {
      {"  Duration: 00:00:12.48, start: 0.000000, bitrate: 5 kb/s", "00:00:12.48", "00:00:12", 11, 12},
      {"Duration: 00:02:00.00, start: 0", "00:02:00.00", "00:02:00", 60, 61},
      {"Duration: 00:00:40, start: 0", "00:00:40", "00:00:40", 39, 40},
      // Less than a second leaves nothing to choose; no duration at all counts as long.
      {"Duration: 00:00:00.50, start: 0", "00:00:00.50", "00:00:00", -1, 0},
      {"no such line", "", "", 60, 61},
  };
  for (const Case& c : cases) {
    const QString d = FFmpegDurationText(QString::fromLatin1(c.output));
    EXPECT_EQ(d, c.duration) << c.output;
    EXPECT_EQ(DurationLabelText(d), c.shown) << c.output;
    EXPECT_EQ(BkgVideoLastSecond(d), c.last) << c.output;
    EXPECT_EQ(CaptureSecondCount(BkgVideoLastSecond(d)), c.entries) << c.output;
  }
  EXPECT_EQ(BkgVideoStillFile("/t", "/v/beach.mp4", 12), "/t/beach-12.jpg");
  EXPECT_EQ(BkgVideoKeptStillFile("/t", "/v/my.beach.webm"), "/t/my.beach.jpg");
  // Whole mebibytes against the limit: 20 MB warns, 14.9 MB and 15 MB less a byte do not.
  EXPECT_TRUE(BkgVideoTooBig(20LL << 20, 15));
  EXPECT_TRUE(BkgVideoTooBig(15LL << 20, 15));
  EXPECT_FALSE(BkgVideoTooBig((15LL << 20) - 1, 15));
  EXPECT_FALSE(BkgVideoTooBig(qint64(14.9 * (1 << 20)), 15));
  // Sizes past 2 GiB keep their mebibytes.
  EXPECT_EQ(WholeMebibytes(5LL << 30), 5120);
}

TEST_F(BkgVideoDialog, SecondsOfferedByDuration) {
  const struct Case {
    const char* seconds;
    int last;
    const char* shown;
  } cases[] = {{"12.48", 11, "00:00:12"}, {"120", 60, "00:02:00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    auto dialog = Open(MakeVideo(QStringLiteral("clip-%1.mp4").arg(c.seconds), QString::fromLatin1(c.seconds)));
    EXPECT_EQ(Entries(zvtest::Ctl<QComboBox>(*dialog, "cbxCaptureTime")), Seconds(c.last));
    EXPECT_EQ(zvtest::Ctl<QComboBox>(*dialog, "cbxCaptureTime")->currentIndex(), 0);
    EXPECT_EQ(zvtest::Ctl<QLabel>(*dialog, "lblVideoDuration")->text(), c.shown);
    EXPECT_EQ(dialog->VideoDuration(), c.last);
    EXPECT_TRUE(QFileInfo::exists(dialog->PictureFilename()));
    EXPECT_FALSE(zvtest::Ctl<QLabel>(*dialog, "imgPreview")->pixmap().isNull());
  }
}

TEST_F(BkgVideoDialog, StillMadeOnceShowsAgainWithoutRun) {
  auto dialog = Open(MakeVideo("beach.mp4", "8"));
  const QString first = dialog->PictureFilename();
  ChooseSecond(*dialog, 5);
  EXPECT_EQ(QFileInfo(dialog->PictureFilename()).fileName(), "beach-5.jpg");
  EXPECT_EQ(dialog->CaptureTime(), 5);
  // Back to second 0: the still of this opening is shown at once, the duration stays.
  zvtest::Ctl<QLabel>(*dialog, "lblVideoDuration")->setText("kept");
  zvtest::Ctl<QComboBox>(*dialog, "cbxCaptureTime")->setCurrentIndex(0);
  EXPECT_TRUE(dialog->ExtractPictureFromVideo(0));
  EXPECT_FALSE(dialog->Capturing());
  EXPECT_EQ(dialog->PictureFilename(), first);
  EXPECT_EQ(zvtest::Ctl<QLabel>(*dialog, "lblVideoDuration")->text(), "kept");
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*dialog, "cbxCaptureTime")->count(), 8);
}

TEST_F(BkgVideoDialog, OkStoresVideoAndStillOfTheSecond) {
  auto dialog = Open(MakeVideo("beach.mp4", "20"));
  ChooseSecond(*dialog, 12);
  ASSERT_EQ(QFileInfo(dialog->PictureFilename()).fileName(), "beach-12.jpg");
  dialog->btnOKClick();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  TXMLTag* bv = Para("v");
  const QString video = bv->ReadString("design.bkg.muid_mp4");
  const QString still = bv->ReadString("design.bkg.muid");
  ASSERT_FALSE(video.isEmpty());
  ASSERT_FALSE(still.isEmpty());
  EXPECT_TRUE(Library().GetMediaSrc(video).endsWith("beach.mp4")) << Library().GetMediaSrc(video).toStdString();
  EXPECT_TRUE(Library().GetMediaSrc(still).endsWith("beach.jpg")) << Library().GetMediaSrc(still).toStdString();
  EXPECT_EQ(bv->ReadInteger("design.bkg.mp4_capturetime", -1), 12);
  EXPECT_EQ(bv->ReadString("design.bkg.mp4_size"), "0");
  // Opened again on the stored video: its second selected and captured again.
  std::unique_ptr<TZvDialogOpenBkgVideo> again;
  {
    // Without its video the dialog would ask for one: refused, the test fails below.
    zvtest::ModalDriver driver({[](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }});
    again = std::make_unique<TZvDialogOpenBkgVideo>(nullptr, FTopic, bv);
    EXPECT_EQ(driver.StepsRun(), 0u);
  }
  ASSERT_FALSE(again->VideoFilename().isEmpty());
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*again, "cbxCaptureTime")->currentIndex(), 12);
  Await(*again);
  EXPECT_EQ(again->CaptureTime(), 12);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*again, "cbxCaptureTime")->count(), 20);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*again, "cbxCaptureTime")->currentIndex(), 12);
}

TEST_F(BkgVideoDialog, SizeWarningAndFailedRunTold) {
  const struct Case {
    qint64 size;
    bool warned;
  } cases[] = {{20LL << 20, true}, {qint64(14.9 * (1 << 20)), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    Para("v")->DeleteTag("design.bkg");
    // Not a video at all: ffmpeg fails, the dialog says so in its log and shows no still.
    const QString file = PathOf(QStringLiteral("videos/big-%1.mp4").arg(c.size));
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(c.size));
    f.close();
    auto dialog = Open(file);
    const QLabel* warning = zvtest::Ctl<QLabel>(*dialog, "lblVideoSizeWarning");
    const QPlainTextEdit* log = zvtest::Ctl<QPlainTextEdit>(*dialog, "mmoLog");
    EXPECT_EQ(warning->isVisibleTo(dialog.get()), c.warned);
    EXPECT_EQ(warning->text().contains("15 MB"), true) << warning->text().toStdString();
    EXPECT_EQ(dialog->VideoSize(), c.size >> 20);
    EXPECT_FALSE(QFileInfo::exists(dialog->PictureFilename()));
    EXPECT_TRUE(log->isVisibleTo(dialog.get()));
    EXPECT_TRUE(log->toPlainText().contains("ffmpeg")) << log->toPlainText().toStdString();
    // OK writes the video keys only.
    dialog->btnOKClick();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Para("v")->ReadString("design.bkg.mp4_size"), QString::number(c.size >> 20));
    EXPECT_EQ(Para("v")->FindTag("design.bkg.muid"), nullptr);
  }
}

TEST_F(BkgVideoDialog, NameWithBlanksAndQuote) {
  auto dialog = Open(MakeVideo(R"(my "holiday" clip.mp4)", "3"));
  ASSERT_TRUE(QFileInfo::exists(dialog->PictureFilename()))
      << zvtest::Ctl<QPlainTextEdit>(*dialog, "mmoLog")->toPlainText().toStdString();
  EXPECT_EQ(QFileInfo(dialog->PictureFilename()).fileName(), R"(my "holiday" clip-0.jpg)");
  QString probe;
  ASSERT_EQ(zvtest::RunTool("ffprobe", {"-v", "error", "-pattern_type", "none", "-show_entries", "stream=codec_name,width",
                                        "-of", "csv=p=0", dialog->PictureFilename()},
                            &probe),
            0);
  EXPECT_EQ(probe.trimmed(), "mjpeg,64");
}

TEST_F(BkgVideoDialog, CancelRefusedExtensionAndClosing) {
  // The choice cancelled: no video, the caller shows nothing.
  EXPECT_TRUE(Open(QString())->VideoFilename().isEmpty());
  // Another kind of file: refused with the message, nothing chosen.
  const QString text = PathOf("videos/notes.txt");
  QDir().mkpath(QFileInfo(text).absolutePath());
  QFile(text).open(QIODevice::WriteOnly);
  {
    auto dialog = Open(text);
    EXPECT_TRUE(dialog->VideoFilename().isEmpty());
    EXPECT_EQ(HeadlessAppServices().Messages(), QStringList{"Please select a .mp4, .webm or .ogv file"});
  }
  // Closing removes the dialog's own folder, and nothing beside it.
  const QString other = FSite->DirData() + QStringLiteral("_capturetmp/");
  QDir().mkpath(other);
  QFile(other + "keep.jpg").open(QIODevice::WriteOnly);
  QString folder;
  {
    auto dialog = Open(MakeVideo("short.mp4", "2"));
    folder = dialog->TmpDir();
    EXPECT_TRUE(QFileInfo::exists(dialog->PictureFilename()));
    EXPECT_TRUE(dialog->PictureFilename().startsWith(folder));
  }
  EXPECT_FALSE(QFileInfo::exists(folder));
  EXPECT_TRUE(QFileInfo::exists(other + "keep.jpg"));
  EXPECT_EQ(Para("v")->FindTag("design.bkg"), nullptr);
}

} // namespace test_BkgVideoDialog
