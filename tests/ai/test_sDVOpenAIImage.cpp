/*
 * Checks image generation from the request to the loaded picture, and the saving of a picture to
 * disk. The request tests choose a scenario of a loopback service, call GenerateImage and read
 * what the completion callback left in FDone. An image goes through a pool task and then the main
 * thread's event queue, so a test has to let both run before it looks at the picture. A failure
 * that is plain from the response itself arrives before the call returns, if the call was made on
 * the main thread. The saving tests need no service: they write a generated picture into a
 * temporary folder and examine the files left there.
 */
#include "sDVOpenAIImage.h"

#include "sDVOpenAI.h"
#include "zvAIServiceFixture.h"

#include <QtCore/QFileInfo>
#include <QtCore/QDir>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <QtGui/QImageReader>

#include <gtest/gtest.h>

#include <memory>

namespace test_sDVOpenAIImage {

namespace {

// The same text stands literally in the body that the first test expects, so the two must change
// together.
const QString kUid = QStringLiteral("ZV_0123456789abcdef01234567");

// What AOnComplete received, and when.
struct TCompletion {
  // A count and not a flag, so that a second completion of one request is noticed.
  int Calls = 0;
  bool Success = false;
  QString Error;
  // Has to be worked out inside the callback; afterwards nothing tells which thread ran it.
  bool OnMainThread = false;
};

class AIPictureTest : public zvtest::AIServiceTest {
protected:
  // Starts a picture request for the scenario; completion fills FDone.
  void Generate(const QString& scenario, TZvAIPicture* picture, const QString& size = QStringLiteral("1024x1024")) {
    // The URL is built from the port that StartService picked, so a test starts the service before
    // it calls Generate. The endpoint must be in the settings before the request reads it.
    UseScenario(scenario);
    GenerateImage(QStringLiteral("A red fox"), picture,
                  [this](bool success, const QString& error) {
                    // Adds to the count of earlier requests, so a test that sends several must
                    // reset FDone in between.
                    ++FDone.Calls;
                    FDone.Success = success;
                    FDone.Error = error;
                    FDone.OnMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
                  },
                  kUid, size);
  }
  // Lets the pool task end and the main thread run its queue.
  void Settle() {
    // The pool comes first: its task posts the result to the main thread, and events processed
    // before the task ends would miss it.
    QThreadPool::globalInstance()->waitForDone(10000);
    // The second pass takes up events that handlers of the first pass may have posted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }
  TCompletion FDone;
};

// Proves the handover between threads: with the decoding finished, neither the picture nor the
// caller may have changed until this thread processes its events.
TEST_F(AIPictureTest, PictureLoadsOnlyWhenTheMainThreadRunsItsQueue) {
  StartService();
  TZvAIPicture picture;
  int changes = 0;
  QObject::connect(&picture, &TZvAIPicture::Changed, [&] { ++changes; });
  Generate(QStringLiteral("picture"), &picture, QStringLiteral("1536x1024"));
  // Decoded on a pool task; nothing reached the picture or the caller before the queue runs,
  // however long the task took.
  QThreadPool::globalInstance()->waitForDone(10000);
  // waitForDone blocks without processing events, so a callback counted here would have run on the
  // pool thread or inside Generate.
  EXPECT_EQ(FDone.Calls, 0);
  EXPECT_TRUE(picture.IsEmpty());
  ASSERT_TRUE(zvtest::WaitFor([&] { return FDone.Calls > 0; }));
  EXPECT_EQ(FDone.Calls, 1);
  EXPECT_TRUE(FDone.Success);
  EXPECT_TRUE(FDone.Error.isEmpty());
  EXPECT_TRUE(FDone.OnMainThread);
  EXPECT_EQ(changes, 1);
  // An assertion because the next check reads pixel (3, 2), the last one of a 4 by 3 image; in a
  // smaller picture it would be out of range.
  ASSERT_EQ(picture.Picture().size(), QSize(4, 3));
  EXPECT_EQ(QColor(picture.Picture().pixel(3, 2)), QColor(200, 30, 30));

  // What went out: the signed body with the size, without the stream's Accept header.
  const QList<QJsonObject> requests = Requests();
  ASSERT_EQ(requests.size(), 1);
  // The log holds the body in base64, so this compares the exact bytes, the order of the JSON keys
  // included.
  EXPECT_EQ(QByteArray::fromBase64(requests[0].value("body").toString().toLatin1()),
            QByteArray(R"({"action":"generate_image","product":"P","uid":"ZV_0123456789abcdef01234567",)"
                       R"("prompt":"A red fox","size":"1536x1024"})"));
  EXPECT_EQ(requests[0].value("content_type").toString(), QStringLiteral("application/json"));
  EXPECT_TRUE(requests[0].value("accept").toString().isEmpty());
}

TEST_F(AIPictureTest, FailureTexts) {
  StartService();
  const struct {
    const char* scenario;
    const char* text;       // the whole text, or its beginning when prefix is set
    bool prefix;
    // The three rows with false get past the checks of the response and fail in the decoding, so
    // their completion needs Settle.
    bool beforeReturn;      // a failed request completes before GenerateImage returns
  } cases[] = {
      {"nob64", "Missing b64_json in response (expected gpt-image-1 format)", false, true},
      {"nodata", "No image data in response", false, true},
      {"plainjson", "No image data in response", false, true},
      {"dataitem", "Invalid response format", false, true},
      {"notjson", "Invalid JSON response", false, true},
      {"empty", "Empty response from server", false, true},
      {"quota", "Quota reached for FREE license: 3/3 requests per day.\r\nYou can try again in 1 h 30 min.", false, true},
      {"status/429q", "Quota reached for PRO license: 3 requests.\r\nYou can try again in 2 min.", false, true},
      {"status/500", "Server Error (500): Internal server error", false, true},
      {"badb64", "Error decoding image data: ", true, false},
      {"emptyb64", "Decoded image is empty", false, false},
      {"notpicture", "Error loading image: ", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    // Without the reset, Calls would carry over and the counts below would fail from the second
    // case on.
    FDone = {};
    TZvAIPicture picture;
    int changes = 0;
    QObject::connect(&picture, &TZvAIPicture::Changed, [&] { ++changes; });
    Generate(QString::fromLatin1(c.scenario), &picture);
    // Read before Settle, which is what separates the two paths: a rejected response has completed
    // by now, a decoding failure is still on its way.
    EXPECT_EQ(FDone.Calls, c.beforeReturn ? 1 : 0);
    Settle();
    // Still exactly one after the queue has run, so a failure delivered at once is not delivered
    // again from the queue.
    ASSERT_EQ(FDone.Calls, 1);
    EXPECT_FALSE(FDone.Success);
    EXPECT_TRUE(FDone.OnMainThread);
    const QString expected = QString::fromUtf8(c.text);
    if (c.prefix) {
      EXPECT_TRUE(FDone.Error.startsWith(expected)) << FDone.Error.toStdString();
      EXPECT_GT(FDone.Error.size(), expected.size()) << "the decoder's message follows";
    } else {
      EXPECT_EQ(FDone.Error, expected);
    }
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_EQ(changes, 0);
  }
  // No failure above was sent twice.
  EXPECT_EQ(Requests().size(), qsizetype(std::size(cases)));
}

TEST_F(AIPictureTest, QuotaTextInTheInterfaceLanguage) {
  StartService();
  // Replaces the "en" that SetUp wrote. Nothing is restored here because TearDown drops these
  // settings and the next SetUp writes its own.
  SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("Language"), QStringLiteral("de"));
  TZvAIPicture picture;
  Generate(QStringLiteral("status/429q"), &picture);
  // No wait is needed: a refused status completes within the call on the main thread.
  ASSERT_EQ(FDone.Calls, 1);
  EXPECT_EQ(FDone.Error, QString::fromUtf8("Kontingent der PRO-Lizenz erreicht: 3 Anfragen.\r\n"
                                           "Sie können es in 2 Min. erneut versuchen."));
}

// The clock correction lasts beyond one request, so the order matters: the first picture uses up
// the one retry, and the second request then shows that no other follows.
TEST_F(AIPictureTest, OneRetryForTheServerClock) {
  StartService();
  TZvAIPicture picture;
  Generate(QStringLiteral("pictureskew"), &picture);
  ASSERT_TRUE(zvtest::WaitFor([&] { return FDone.Calls > 0; }));
  EXPECT_TRUE(FDone.Success) << FDone.Error.toStdString();
  EXPECT_FALSE(picture.IsEmpty());
  const QList<QJsonObject> requests = Requests();
  ASSERT_EQ(requests.size(), 2);
  // The two requests leave within moments of each other, yet the second is signed about 120
  // seconds later, which shows that it uses the server's clock. The margin of 3 covers the real
  // time between them.
  EXPECT_NEAR(double(SignedTime(requests[1]) - SignedTime(requests[0])), 120.0, 3.0);

  // A second clock answer in this run is an error, not a retry.
  FDone = {};
  Generate(QStringLiteral("alwaysts"), &picture);
  ASSERT_EQ(FDone.Calls, 1);
  EXPECT_EQ(FDone.Error, QStringLiteral("Request time out of range"));
  // Two requests for the first picture and one for this, so the rejected one was not repeated.
  EXPECT_EQ(Requests().size(), 3);
}

// No service is started, because each of these calls has to fail before anything is sent. A
// missing image or callback throws, while a missing uid goes to the callback that is there to take
// it.
TEST_F(AIPictureTest, RequiredArguments) {
  TZvAIPicture picture;
  // Turns the exception into its text. A call that returns normally gives "no failure", which
  // matches none of the expected messages, so a missing check cannot pass unseen.
  const auto message = [](const std::function<void()>& call) {
    try {
      call();
    } catch (const EZvAIError& e) {
      return e.Message();
    }
    return QStringLiteral("no failure");
  };
  EXPECT_EQ(message([] { GenerateImage(QStringLiteral("p"), nullptr, [](bool, const QString&) {}, kUid, "1024x1024"); }),
            QStringLiteral("AImage is required"));
  EXPECT_EQ(message([&] { GenerateImage(QStringLiteral("p"), &picture, {}, kUid, "1024x1024"); }),
            QStringLiteral("AOnComplete callback is required"));
  EXPECT_EQ(message([] { RequestImageBase64(QStringLiteral("p"), {}, kUid, "1024x1024"); }),
            QStringLiteral("Callback is required"));
  // An empty uid is reported through the callback, like any failure of the request.
  GenerateImage(QStringLiteral("p"), &picture, [this](bool ok, const QString& e) { FDone = {1, ok, e, true}; }, QString(),
                "1024x1024");
  EXPECT_EQ(FDone.Calls, 1);
  // Only the beginning is compared, since the configured endpoint follows it.
  EXPECT_TRUE(FDone.Error.startsWith(QStringLiteral("Error (EZvAIError): User UID is required. URL: ")))
      << FDone.Error.toStdString();
}

TEST_F(AIPictureTest, RequestOffTheMainThreadCompletesOnIt) {
  StartService();
  // Set on this thread before the worker starts, so the settings do not change while the worker
  // reads them.
  UseScenario(QStringLiteral("nob64"));
  auto picture = std::make_unique<TZvAIPicture>();
  TZvAIPicture* target = picture.get();
  std::unique_ptr<QThread> worker(QThread::create([this, target] {
    GenerateImage(QStringLiteral("p"), target,
                  [this](bool ok, const QString& e) {
                    // Runs during Settle, when the worker has already ended, so FDone is not
                    // touched by two threads at once.
                    FDone = {FDone.Calls + 1, ok, e,
                             QThread::currentThread() == QCoreApplication::instance()->thread()};
                  },
                  kUid, QStringLiteral("1024x1024"));
  }));
  worker->start();
  // wait blocks this thread without running its event queue, so a completion queued to it stays
  // undelivered until Settle.
  ASSERT_TRUE(worker->wait(zvtest::kWaitMs));
  // The failure was queued to the main thread, not delivered on the worker.
  EXPECT_EQ(FDone.Calls, 0);
  Settle();
  ASSERT_EQ(FDone.Calls, 1);
  EXPECT_TRUE(FDone.OnMainThread);
  EXPECT_EQ(FDone.Error, QStringLiteral("Missing b64_json in response (expected gpt-image-1 format)"));
}

TEST_F(AIPictureTest, PictureGoneBeforeTheQueueRunsGetsNothing) {
  StartService();
  auto picture = std::make_unique<TZvAIPicture>();
  Generate(QStringLiteral("picture"), picture.get());
  QThreadPool::globalInstance()->waitForDone(10000);
  // By now the pool task has ended and its result waits in the queue, so this is the case where
  // the target disappears between decoding and delivery.
  picture.reset(); // the dialog closed meanwhile
  Settle();
  // The callback is dropped together with the picture, so a caller must not count on a completion
  // once it has destroyed its target.
  EXPECT_EQ(FDone.Calls, 0);
}

// --- saving ---

class AIPictureSaveTest : public zvtest::TempDirTest {
protected:
  void SetUp() override {
    // Wider than 256 pixels, so that the icon case has to scale down. The single colour lets one
    // pixel stand for the whole picture after lossy compression.
    QImage image(300, 200, QImage::Format_ARGB32);
    image.fill(QColor(20, 120, 220));
    FPicture.SetPicture(image);
  }
  // The description `file` gives of a saved file.
  QString FileKind(const QString& name) const {
    QString out;
    // With -b the tool leaves out the file name, so the description begins the output and can be
    // compared by its start.
    zvtest::RunTool(QStringLiteral("file"), {QStringLiteral("-b"), PathOf(name)}, &out);
    return out.trimmed();
  }
  TZvAIPicture FPicture;
};

TEST_F(AIPictureSaveTest, FormatByExtension) {
  const struct {
    const char* name;
    const char* kind; // the beginning of `file`'s description; null: nothing is written
  } cases[] = {
      {"x.webp", "RIFF (little-endian) data, Web/P image"},
      {"x.jpg", "JPEG image data"},
      {"y.JPEG", "JPEG image data"},
      {"x.png", "PNG image data"},
      {"x.bmp", "PC bitmap"},
      {"x.ico", "MS Windows icon resource"},
      {"x.gif", nullptr},
      {"x.wmf", nullptr},
      {"x.emf", nullptr},
      {"x", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = QString::fromLatin1(c.name);
    // Each case in a folder of its own, so that what one leaves behind is seen.
    const QString folder = QFileInfo(name).completeBaseName() + QFileInfo(name).suffix();
    // "x.webp" goes into "xwebp" and "y.JPEG" into "yJPEG"; the name without an extension gives
    // plain "x".
    ASSERT_TRUE(QDir(Path()).mkpath(folder));
    const QString error = SaveAIPicture(&FPicture, PathOf(folder + u'/' + name));
    // Hidden files are listed too, so a temporary file forgotten by the saving would break the
    // comparison.
    const QStringList left = QDir(PathOf(folder)).entryList(QDir::Files | QDir::Hidden);
    if (c.kind) {
      EXPECT_TRUE(error.isEmpty()) << error.toStdString();
      EXPECT_EQ(left, QStringList({name}));
      EXPECT_TRUE(FileKind(folder + u'/' + name).startsWith(QString::fromLatin1(c.kind)))
          << FileKind(folder + u'/' + name).toStdString();
    } else {
      EXPECT_FALSE(error.isEmpty());
      EXPECT_TRUE(left.isEmpty()) << left.join(u',').toStdString();
    }
  }
  // The WebP and the icon hold the picture (the icon at the largest size an icon takes).
  QImage webp(PathOf(QStringLiteral("xwebp/x.webp")));
  EXPECT_EQ(webp.size(), QSize(300, 200));
  QImage ico(PathOf(QStringLiteral("xico/x.ico")));
  EXPECT_EQ(ico.width(), 256);
  EXPECT_NEAR(QColor(webp.pixel(150, 100)).blue(), 220, 8);
}

TEST_F(AIPictureSaveTest, WebPLeavesAPngOfTheSameNameAlone) {
  const QByteArray own("the user's own file");
  WriteFile(QStringLiteral("photo.png"), own);
  EXPECT_TRUE(SaveAIPicture(&FPicture, PathOf(QStringLiteral("photo.webp"))).isEmpty());
  EXPECT_EQ(ReadFile(QStringLiteral("photo.png")), own);
  EXPECT_TRUE(FileKind(QStringLiteral("photo.webp")).contains(QStringLiteral("Web/P")));
}

TEST_F(AIPictureSaveTest, FailuresAreReportedAndLeaveFilesAsTheyWere) {
  TZvAIPicture empty;
  EXPECT_FALSE(SaveAIPicture(&empty, PathOf(QStringLiteral("e.png"))).isEmpty());
  EXPECT_FALSE(SaveAIPicture(nullptr, PathOf(QStringLiteral("e.png"))).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("e.png"))));
  for (const char* name : {"missing/x.png", "missing/x.webp", "missing/x.jpg", "missing/x.ico"}) {
    const QString error = SaveAIPicture(&FPicture, PathOf(QString::fromLatin1(name)));
    EXPECT_TRUE(error.startsWith(QStringLiteral("The picture could not be saved: "))) << error.toStdString();
  }
  // Saving does not create the folder that is missing.
  EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("missing"))));
}

} // namespace

} // namespace test_sDVOpenAIImage
