// The Lottie animation picker under Qt WebEngine: the newest animations read from a catalogue
// page on a loopback server (only its ".lottie" sources), the choice page with the staged
// dotLottie player, a click handing the address back, foreign alerts refused, and the fall-back
// to the recently used animations when the catalogue is missing or never answers.
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include "fzvDialogLottieFiles.h"
#include "sDVFiles.h"
#include "uzvEmbedObjects.h"
#include "uzvEmbeddedMediaRules.h"
#include "uzvFolders.h"
#include "zvFrameControls.h"
#include "zvTestSupport.h"

namespace test_LottiePickerInBrowser {

namespace {

// Qt WebEngine accepts custom URL schemes only before the application object exists, so the
// registration runs while statics are initialised. SetUp asserts the flag.
const bool kLottieSchemeRegistered = [] {
  RegisterLottieFilesScheme();
  return true;
}();

// A loopback peer run by python3: a folder served over HTTP, or a port that takes
// connections and never answers.
class TPeer {
public:
  // Neither peer script ends by itself, so the process is killed, then waited for, so that it is
  // gone before the next test starts.
  ~TPeer() {
    if (FProcess.state() != QProcess::NotRunning) {
      FProcess.kill();
      FProcess.waitForFinished(zvtest::kWaitMs);
    }
  }
  // The port goes last on the command line, where both uses expect it: http.server takes it as its
  // positional argument, and the inline script reads it as sys.argv[1]. Returns false when the
  // port takes no connection within 60 seconds.
  bool Start(const QStringList& args, const QString& dir) {
    FPort = zvtest::FreePort();
    FProcess.setWorkingDirectory(dir);
    FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcess.start(QStringLiteral("/usr/bin/python3"), QStringList(args) << QString::number(FPort));
    return zvtest::WaitFor([this] { return zvtest::Accepts(FPort); }, 60000);
  }
  // The base already ends in a slash, so path is given without a leading one.
  QString Url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1/").arg(FPort) + path; }

private:
  QProcess FProcess;
  int FPort = 0;
};

class LottiePicker : public zvtest::TempDirTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(kLottieSchemeRegistered);
    // The folder settings are shared by the whole process, so they are saved here and put back in
    // TearDown.
    FSaved = ZvFolders();
    TZvFolders f = FSaved;
    f.ProgramDataDir = zvtest::DataDir();
    // The trailing slash is needed because file names are appended directly, as in DataDir() +
    // "lottie.ini". zvtest::DataDir() is another folder, the program's own data.
    f.DataDir = PathOf(QStringLiteral("user")) + u'/';
    QDir().mkpath(f.DataDir);
    SetZvFolders(f);
  }
  void TearDown() override {
    SetZvFolders(FSaved);
    zvtest::TempDirTest::TearDown();
  }
  // Replaces the whole ini file. Call it before Open, because the dialog has already settled on
  // its list when the constructor returns.
  void SetCatalogue(const QString& url) {
    zvtest::WriteBytes(DataDir() + QStringLiteral("dovran14.ini"), "[General]\r\nlottie-recent=" + url.toUtf8() + "\r\n");
  }
  // timeoutMs limits the wait for the catalogue. The dialog's messages are collected in FMessages,
  // so the dialog must not outlive the fixture.
  std::unique_ptr<TzvDialogLottieFiles> Open(int timeoutMs = zvtest::kWaitMs) {
    auto d = std::make_unique<TzvDialogLottieFiles>(nullptr, timeoutMs, [this](const QString& text) { FMessages << text; });
    return d;
  }
  // runJavaScript answers through a callback, so this waits until it has run. On a timeout the
  // test is marked failed and an invalid QVariant comes back, which reads as 0, false or an empty
  // string.
  QVariant Js(TzvDialogLottieFiles& d, const QString& script) {
    QVariant result;
    bool done = false;
    zvtest::Ctl<QWebEngineView>(d, "crmLottieFiles")->page()->runJavaScript(script, [&](const QVariant& v) {
      result = v;
      done = true;
    });
    EXPECT_TRUE(zvtest::WaitFor([&] { return done; })) << script.toStdString();
    return result;
  }
  // "complete" alone is not enough, since the blank page a view starts with can report it too; the
  // address must also be in the zvlottie scheme.
  bool WaitLoaded(TzvDialogLottieFiles& d) {
    const bool loaded = zvtest::WaitFor([&] {
      return Js(d, QStringLiteral("document.readyState + ' ' + location.href"))
          .toString()
          .startsWith(QLatin1String("complete zvlottie:"));
    });
    if (!loaded) ADD_FAILURE() << Js(d, QStringLiteral("document.readyState + ' ' + location.href + ' ' + document.body.innerHTML.length")).toString().toStdString();
    return loaded;
  }
  TZvFolders FSaved;
  QStringList FMessages;
};

} // namespace

TEST_F(LottiePicker, NewestAnimationsFromTheCatalogueAndAClickChooses) {
  const QString root = PathOf(QStringLiteral("www"));
  // Three sources are listed; the middle one ends in .json, so two addresses must remain, in page
  // order.
  zvtest::WriteBytes(root + QStringLiteral("/newest.html"),
                     R"(<html><script>var d=[{"lottieSource":"https://lottie.host/first.lottie"},)"
                     R"({"lottieSource":"https://lottie.host/skipped.json"},{"lottieSource":"https://lottie.host/second.lottie"}];)"
                     R"(</script></html>)");
  TPeer peer;
  ASSERT_TRUE(peer.Start({QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("--bind"), QStringLiteral("127.0.0.1")}, root));
  SetCatalogue(peer.Url(QStringLiteral("newest.html")));
  auto d = Open();
  EXPECT_FALSE(d->NothingToShow());
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*d, "cbxLottieCategory")->currentIndex(), 0);
  EXPECT_EQ(d->ListedAddresses(),
            QStringLiteral("https://lottie.host/first.lottie\r\nhttps://lottie.host/second.lottie\r\n"));
  d->show();
  ASSERT_TRUE(WaitLoaded(*d));
  EXPECT_EQ(Js(*d, QStringLiteral("document.querySelectorAll('dotlottie-player').length")).toInt(), 2);
  // The staged player module is served from memory with a script type and defines its element.
  EXPECT_TRUE(
      zvtest::WaitFor([&] { return Js(*d, QStringLiteral("!!customElements.get('dotlottie-player')")).toBool(); }));
  EXPECT_FALSE(zvtest::Ctl<QPushButton>(*d, "btnOK")->isEnabled());

  // The address has the right extension but is not in the list. alert() blocks the script, so it
  // has been handled by the time Js returns, and an empty choice means it was refused.
  Js(*d, QStringLiteral("alert('https://evil.example/x.lottie')"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(d->ChosenAddress().isEmpty());
  // Index 1 counts the listed animations, so it is second.lottie, although that is the third entry
  // of the catalogue.
  Js(*d, QStringLiteral("document.querySelectorAll('a.lp')[1].click()"));
  EXPECT_TRUE(zvtest::WaitFor([&] { return !d->ChosenAddress().isEmpty(); }));
  EXPECT_EQ(d->ChosenAddress(), QStringLiteral("https://lottie.host/second.lottie"));
  EXPECT_TRUE(zvtest::Ctl<QPushButton>(*d, "btnOK")->isEnabled());

  // Switching the list empties the choice.
  zvtest::Ctl<QComboBox>(*d, "cbxLottieCategory")->setCurrentIndex(1);
  // Calling the handler directly makes the check independent of which combo box signal it is wired
  // to.
  d->cbxLottieCategoryChange();
  EXPECT_TRUE(d->ChosenAddress().isEmpty());
  EXPECT_FALSE(zvtest::Ctl<QPushButton>(*d, "btnOK")->isEnabled());
}

TEST_F(LottiePicker, WithoutCatalogueTheMissingRecentListIsCreated) {
  const QString ini = DataDir() + QStringLiteral("lottie.ini");
  // Makes sure that the content read further down was written by the dialog.
  ASSERT_FALSE(QFileInfo::exists(ini));
  auto d = Open();
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*d, "cbxLottieCategory")->currentIndex(), 1);
  EXPECT_EQ(d->ListedAddresses(), DefaultLottieURL());
  EXPECT_EQ(QString::fromUtf8(zvtest::ReadBytes(ini)), DefaultLottieURL());
  d->show();
  ASSERT_TRUE(WaitLoaded(*d));
  EXPECT_EQ(Js(*d, QStringLiteral("document.querySelectorAll('dotlottie-player').length")).toInt(), 1);
  EXPECT_TRUE(FMessages.isEmpty());
}

TEST_F(LottiePicker, ACatalogueThatNeverAnswersFallsBackToRecent) {
  zvtest::WriteBytes(DataDir() + QStringLiteral("lottie.ini"), "https://lottie.host/mine.lottie\r\n");
  TPeer silent;
  // Accepted sockets are kept in the list c; otherwise Python would close them, and the request
  // would fail at once instead of running into the timeout.
  ASSERT_TRUE(silent.Start({QStringLiteral("-c"),
                            QStringLiteral("import socket,sys,time\ns=socket.socket()\ns.bind(('127.0.0.1',int(sys.argv[1])))\n"
                                           "s.listen(8)\nc=[]\nwhile True:\n  c.append(s.accept())\n")},
                           Path()));
  SetCatalogue(silent.Url(QStringLiteral("newest.html")));
  QElapsedTimer t;
  t.start();
  auto d = Open(1500);
  // The dialog gives up after 1.5 seconds; the limit of 8 leaves room for a slow machine.
  EXPECT_LT(t.elapsed(), 8000);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*d, "cbxLottieCategory")->currentIndex(), 1);
  EXPECT_EQ(d->ListedAddresses(), QStringLiteral("https://lottie.host/mine.lottie\r\n"));
}

TEST_F(LottiePicker, AnEmptyRecentListShowsTheHelpAndNoDialog) {
  // An empty file differs from a missing one: it is not filled with the default address, so there
  // is nothing to list.
  zvtest::WriteBytes(DataDir() + QStringLiteral("lottie.ini"), "");
  auto d = Open();
  EXPECT_TRUE(d->NothingToShow());
  ASSERT_EQ(FMessages.size(), 1);
  EXPECT_TRUE(FMessages.first().contains(QLatin1String("https://lottiefiles.com")));
  // exec must return at once here; a dialog that really opened would block the test, as nobody
  // closes it.
  EXPECT_EQ(d->exec(), int(QDialog::Rejected));
}

} // namespace test_LottiePickerInBrowser
