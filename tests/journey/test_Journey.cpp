// A new user's whole path as one test of the program: the real main window with every frame
// the program registers and its browsers, driven through the widgets and preview pages a user
// touches (QTest clicks and keys, mouse clicks into the pages):
//   1. the first start with an empty home folder: the Bakery template from the gallery, a
//      name, start;
//   2. the home page's first paragraph changed in the preview's in-place editor, Ctrl+S;
//   3. (a new page through the new-topic page: waits for topic creation);
//   4. a picture of the user's added to the new page's paragraph in the paragraph editor;
//   5. the main colour shifted on the quick theme page;
//   6. the site search turned on in the settings frame;
//   7. a payment by bank transfer added on the shop frame's payment modes page;
//   8. a host set up with the hosting wizard: an SFTP server on loopback, its key accepted once;
//   9. publish;
//  10. the back-office step: its orders link leads to the published site's administration page;
//  11. change one word, publish again;
//  12. the contacts told: one added on the notification page, the sending parameters set to
//      an SMTP server on loopback, the notification e-mail sent.
// Then the published folder, the second run's transfer log, the published pages in the
// browser (a search for the edited words among them), the site file opened again and the
// folders written are checked. Each step prints
// its time and leaves a screenshot of the window in the output folder.
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include <pwd.h>
#include <unistd.h>

#include "fzvDataModule.h"
#include "fzvDialogHost.h"
#include "fzvDialogSME.h"
#include "fzvMainForm.h"
#include "fzvDialogAddPayment.h"
#include "fzvDialogContact.h"
#include "fzvDialogNotifyParams.h"
#include "fzvDialogPayments.h"
#include "fzvFrameBrick.h"
#include "fzvMainFrameBackOffice.h"
#include "fzvMainFrameBiz.h"
#include "fzvMainFrameEnd.h"
#include "fzvMainFrameSettings.h"
#include "fzvMainFrameSiteProps.h"
#include "fzvMainFrameTopics.h"
#include "fzvNewTopicPage.h"
#include "fzvNewTopicPanel.h"
#include "fzvSettingsSearchEnginePage.h"
#include "fzvThemeExpertPage.h"
#include "fzvThemeQuickPage.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvBackOfficeAddress.h"
#include "uzvApplication.h"
#include "uzvFolders.h"
#include "uzvGalleryBrowsers.h"
#include "uzvChromiumView.h"
#include "uzvRegistrations.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvThemeIni.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvTopicListDelegate.h"
#include "uzvTransferRun.h"
#include "uzvWindowAppServices.h"
#include "uzvWorkFrames.h"
#include "zvBrowserSupport.h"
#include "zvHostServers.h"
#include "zvJourney.h"
#include "zvTestSupport.h"
#include "zvFrameControls.h"

namespace test_Journey {

using zvtest::ReadBytes;
using zvtest::WaitFor;

namespace {

const QString kFirstText = QStringLiteral("Warm bread from our wood oven every morning");
const QString kNewPageName = QStringLiteral("Opening hours");
// Longer than the first: a page that grows is sent whole, not appended to what the host has.
const QString kSecondText =
    QStringLiteral("Warm bread from our wood oven every morning and evening, and croissants on Sundays");

QString JsString(const QString& s) {
  const QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(a.mid(1, a.size() - 2));
}

// The files below a folder with their bytes, by "/"-prefixed relative path.
QHash<QString, QByteArray> Snapshot(const QString& folder) {
  QHash<QString, QByteArray> out;
  for (const QString& f : zvtest::FilesBelow(folder)) out.insert(f, ReadBytes(folder + f));
  return out;
}

// Answers the modal windows that come up while a step runs: message boxes by the first rule
// whose text they contain (else their default button), the hosting wizard by its script. Every
// message is recorded with the answer given.
class TDialogAnswerer {
public:
  struct TRule {
    QString Contains;
    QMessageBox::StandardButton Button;
  };
  TDialogAnswerer() {
    FTimer.setInterval(25);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
    FTimer.start();
  }
  std::vector<TRule> Rules;
  // Input boxes: prompt text, answer typed.
  std::vector<std::pair<QString, QString>> Inputs;
  // Runs on the hosting wizard when it shows.
  std::function<void(TZvDialogHost&)> HostWizard;
  // Run on other windows by their class name when they show.
  QHash<QString, std::function<void(QWidget*)>> Windows;
  QStringList Messages;
  QStringList Others;

private:
  void Poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return;
    if (FSeen.contains(w)) {
      // A window nobody answers would hold the run until its time-out.
      if (w == FUnknown && FUnknownClock.elapsed() > 120000) {
        ADD_FAILURE() << "a " << w->metaObject()->className() << " stayed open";
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        FUnknown = nullptr;
      }
      return;
    }
    FSeen << w;
    QPointer<QWidget> target(w);
    // Posted: the answer may open a modal window of its own, whose loop runs this again.
    QTimer::singleShot(50, [this, target] {
      if (target) Answer(target);
    });
  }
  void Answer(QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      QMessageBox::StandardButton pick = QMessageBox::NoButton;
      for (const TRule& r : Rules)
        if (box->text().contains(r.Contains) && box->button(r.Button)) {
          pick = r.Button;
          break;
        }
      QAbstractButton* button = pick != QMessageBox::NoButton ? box->button(pick) : box->defaultButton();
      if (!button) button = box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok) : box->button(QMessageBox::Yes);
      Messages << box->text().simplified() + QStringLiteral(" => ") + (button ? button->text() : QStringLiteral("?"));
      std::printf("[journey]   message: %s\n", qPrintable(Messages.last()));
      if (button) QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
    if (auto* sme = dynamic_cast<TZvDialogSME*>(w)) {
      for (QPushButton* b : {sme->btnOK, sme->btnYes, sme->btnOK2})
        if (b && b->isVisible()) {
          Messages << sme->htmlLabel->Markup().simplified() + QStringLiteral(" => ") + b->text();
          std::printf("[journey]   message: %s\n", qPrintable(Messages.last()));
          QTest::mouseClick(b, Qt::LeftButton);
          return;
        }
    }
    if (auto* input = dynamic_cast<TZvInputQueryForm*>(w)) {
      // The answer of the first input rule its prompt contains, else the value offered.
      for (const auto& [contains, value] : Inputs)
        if (input->htmlPrompt->Markup().contains(contains)) {
          input->edtValue->selectAll();
          QTest::keyClicks(input->edtValue, value);
          break;
        }
      Messages << input->htmlPrompt->Markup().simplified() + QStringLiteral(" [") + input->edtValue->text() +
                      QStringLiteral("] => ") + input->btnOK->text();
      std::printf("[journey]   question: %s\n", qPrintable(Messages.last()));
      QTest::mouseClick(input->btnOK, Qt::LeftButton);
      return;
    }
    if (auto* host = dynamic_cast<TZvDialogHost*>(w); host && HostWizard) {
      HostWizard(*host);
      return;
    }
    if (const auto script = Windows.value(QString::fromLatin1(w->metaObject()->className()))) {
      std::printf("[journey]   window: %s, answered\n", w->metaObject()->className());
      script(w);
      return;
    }
    // The build's progress window and the like: left to themselves, for a while.
    Others << QString::fromLatin1(w->metaObject()->className());
    std::printf("[journey]   window: %s\n", qPrintable(Others.last()));
    FUnknown = w;
    FUnknownClock.start();
  }

  QTimer FTimer;
  QList<QPointer<QWidget>> FSeen;
  QPointer<QWidget> FUnknown;
  QElapsedTimer FUnknownClock;
};

class Journey : public ::testing::Test {
protected:
  void SetUp() override {
    FRoot = zvjourney::Root();
    FHome = FRoot + "/home";
    FServer = FRoot + "/server/www";
    FOut = QStringLiteral(ZV_JOURNEY_OUT);
    QDir(FOut).removeRecursively();
    QDir().mkpath(FOut);
    QDir().mkpath(FServer);
    FClock.start();
  }
  void TearDown() override {
    if (FForm) {
      FForm->FPublishing = false;
      FForm->CloseSite(true);
      FForm.reset();
    }
    SetAppServices(nullptr);
    FDataModule.reset();
    FSsh.Stop();
    FPhp.Stop();
    if (FSmtp.state() != QProcess::NotRunning) {
      FSmtp.closeWriteChannel();
      if (!FSmtp.waitForFinished(zvtest::kWaitMs)) FSmtp.kill();
      FSmtp.waitForFinished(zvtest::kWaitMs);
    }
    TransferSshOptions().clear();
  }

  // ---- the program and its servers ----

  // The loopback servers: sshd (SFTP) and php -S on the server folder, which stands for the
  // site's address. The maker's site and the Internet check point to loopback, so that nothing
  // leaves the machine; that is all the settings file holds before the first start.
  void StartServers() {
    // The login folder of the SFTP account holds the web folder "www", as at a host.
    ASSERT_TRUE(FSsh.Start(FRoot + "/ssh", FRoot + "/server")) << ReadBytes(FRoot + "/ssh/sshd.log").toStdString();
    TransferSshOptions() = FSsh.ClientOptions();
    // The site's mail leaves through a script that keeps it.
    const QString capture = FRoot + "/mail/sendmail.sh";
    zvtest::WriteBytes(capture, ("#!/bin/sh\ncat >> '" + FRoot + "/mail/mail.eml'\n").toUtf8());
    QFile::setPermissions(capture, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(FPhp.Start(FServer, {"-d", "display_errors=0", "-d", "error_reporting=-1", "-d", "log_errors=1", "-d",
                                     "error_log=" + FRoot + "/php-errors.log", "-d", "sendmail_path=" + capture}));
    const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    FUserDir = user;
    zvtest::WriteBytes(user + "/Zarvo.ini",
                       QStringLiteral("[General]\r\nMakerHomePage=http://127.0.0.1:%1/\r\nInternetCheckHost=127.0.0.1:%2\r\n")
                           .arg(zvtest::FreePort())
                           .arg(FPhp.Port())
                           .toUtf8());
  }

  // The program's start as main() does it, then its main window shown.
  void StartProgram() {
    RegisterProgramHooks();
    // ZV_JOURNEY_PLACEHOLDER=<frame class>: that frame is left to its placeholder (the journey
    // must then fail at its step).
    if (const QString gone = qEnvironmentVariable("ZV_JOURNEY_PLACEHOLDER"); !gone.isEmpty())
      RegisterWorkFrameClass(gone, nullptr);
    ASSERT_TRUE(ZvStartup());
    ZvStartLog();
    ASSERT_TRUE(CheckDocumentsFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    LoadEmailProtectionLevel();
    SetVisualStyle();
    FDataModule = std::make_unique<TDataModule1>();
    SetAppServices(&FServices);
    FForm = std::make_unique<TZvMainForm>();
    ConnectMainWindow(*FForm);
    FForm->FNoSound = true;
    FForm->show();
    QApplication::setActiveWindow(FForm.get());
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == FForm.get(); }));
    FDataStamp = NewestFileTime(ProgramDataDir());
    // The program's own default site, made at the first start.
    if (W().FNewDefaultSite && W().CurrentSite())
      FDefaultSiteDir = QFileInfo(W().CurrentSite()->SiteFileName()).absolutePath();
  }

  TZvMainForm& W() { return *FForm; }
  TZvSite& Site() { return *W().CurrentSite(); }

  // The active frame as the class a step needs; a placeholder (or any other frame) fails.
  template <class T>
  T* ActiveFrame(int frameId) {
    TZvCustomMainForm* f = W().GetActiveFrame();
    EXPECT_NE(f, nullptr);
    if (!f) return nullptr;
    EXPECT_EQ(f->FFrameID, frameId);
    EXPECT_EQ(qobject_cast<TZvPlaceholderFrame*>(f), nullptr)
        << "frame " << frameId << " is still its placeholder";
    T* frame = dynamic_cast<T*>(f);
    EXPECT_NE(frame, nullptr) << "frame " << frameId << " is a " << f->metaObject()->className();
    return frame;
  }

  // ---- the user's hands ----

  void Click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(WaitFor([&] { return w->isVisible() && w->isEnabled(); }))
        << w->objectName().toStdString() << " is not there to click";
    ExpectInSight(w);
    QTest::mouseClick(w, Qt::LeftButton);
  }
  // The user sees the whole of w on the laptop's screen without moving a window by hand: a
  // scroll area around it is scrolled to it first, as the user would; then no container cuts
  // it and it lies inside the screen.
  void ExpectInSight(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
      if (auto* scroll = qobject_cast<QScrollArea*>(p)) scroll->ensureWidgetVisible(w, 0, 0);
    QApplication::processEvents();
    QRect shown = w->rect();
    QPoint offset;
    for (const QWidget* p = w; !p->isWindow(); p = p->parentWidget()) {
      offset += p->pos();
      shown = shown.intersected(p->parentWidget()->rect().translated(-offset));
    }
    EXPECT_EQ(shown, w->rect()) << w->objectName().toStdString() << " is cut by its window";
    const QRect onScreen(w->mapToGlobal(QPoint(0, 0)), w->size());
    EXPECT_TRUE(w->screen()->geometry().contains(onScreen))
        << w->objectName().toStdString() << " lies outside the screen";
  }
  void Type(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
  }
  // The entry of a combo box chosen with the arrow keys, as with the keyboard.
  void ChooseEntry(QComboBox* c, int index) {
    c->setFocus();
    for (int guard = 0; c->currentIndex() != index && guard < 200; ++guard)
      QTest::keyClick(c, c->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(c->currentIndex(), index);
  }
  QString Js(QWebEngineView* v, const QString& script) { return zvtest::RunScript(*v->page(), script); }
  // Where an element of the page lies in the view (its centre, or its first 40 pixels of a
  // wide element), scrolled into sight; a null point when it is not there.
  QPoint ElementPoint(QWebEngineView* v, const QString& selector) {
    const QString at =
        Js(v, "(function(){var e=document.querySelector(" + JsString(selector) +
                  ");if(!e)return '';e.scrollIntoView({block:'center'});var r=e.getBoundingClientRect();"
                  "return Math.round(r.left+Math.min(r.width/2,40))+','+Math.round(r.top+Math.min(r.height/2,12));})()");
    const QStringList xy = at.split(u',');
    if (xy.size() != 2) return {};
    const double zoom = v->zoomFactor();
    return QPoint(qRound(xy[0].toInt() * zoom), qRound(xy[1].toInt() * zoom));
  }
  // The widget of the view that takes mouse and keys.
  static QWidget* Input(QWebEngineView* v) { return v->focusProxy() ? v->focusProxy() : v; }
  void ClickInPage(QWebEngineView* v, const QString& selector, bool twice = false) {
    QPoint p;
    // A page that is being replaced has no element for a moment.
    WaitFor([&] {
      p = ElementPoint(v, selector);
      return !p.isNull();
    });
    ASSERT_FALSE(p.isNull()) << selector.toStdString() << " is not in " << v->url().toString().toStdString();
    // Through the window, as the system delivers a click: the browser's own input widget
    // gets the press, release and double click of a real mouse.
    QWidget* top = v->window();
    QWindow* win = top->windowHandle();
    ASSERT_NE(win, nullptr);
    const QPoint at = v->mapTo(top, p);
    QTest::mouseMove(win, at);
    if (twice)
      QTest::mouseDClick(win, Qt::LeftButton, {}, at);
    else
      QTest::mouseClick(win, Qt::LeftButton, {}, at);
  }

  // ---- what the steps leave ----

  // The window as Qt grabs it, into the output folder.
  void Shot(const QString& name) {
    QApplication::processEvents();
    const QPixmap pic = W().grab();
    EXPECT_TRUE(pic.save(FOut + "/" + name + ".png")) << name.toStdString();
  }
  void Step(int number, const QString& name, const std::function<void()>& step) {
    QElapsedTimer t;
    t.start();
    std::printf("[journey] step %d: %s\n", number, qPrintable(name));
    std::fflush(stdout);
    step();
    std::printf("[journey] step %d took %.1f s\n", number, t.elapsed() / 1000.0);
    std::fflush(stdout);
    if (FForm) Shot(QStringLiteral("%1-%2").arg(number, 2, 10, QLatin1Char('0')).arg(name));
  }
  static qint64 NewestFileTime(const QString& folder) {
    qint64 newest = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      it.next();
      newest = std::max(newest, it.fileInfo().lastModified().toMSecsSinceEpoch());
    }
    return newest;
  }

  // ---- the steps ----

  // 1. The gallery at the first start: the Bakery template, a name, start.
  void ChooseTemplate() {
    auto* p = ActiveFrame<TZvMainFrameSiteProps>(20);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(W().FNewDefaultSite) << "not a first start";
    ASSERT_EQ(p->FramePageControl->currentWidget(), p->tabChooseTemplate);
    ASSERT_TRUE(WaitFor([&] { return p->crmSitesTpl && p->crwSitesTpl && p->crwSitesTpl->isVisible(); }, 60000));
    ASSERT_TRUE(WaitFor([&] { return Js(p->crmSitesTpl, "document.querySelectorAll('#tpl-bakery').length") == "1"; }));
    ClickInPage(p->crmSitesTpl, "#tpl-bakery");
    ASSERT_TRUE(WaitFor([&] { return p->edtNewSiteDirname->text() == "bakery"; }))
        << "the gallery did not choose the template";
    Type(p->edtNewSiteDirname, "Sunrise Bakery");
    Click(p->dvlStartMyWebSite);
    ASSERT_NE(W().CurrentSite(), nullptr);
    FSiteFile = QFileInfo(Site().SiteFileName()).absoluteFilePath();
    FSiteDir = QFileInfo(FSiteFile).absolutePath();
    EXPECT_EQ(QFileInfo(FSiteDir).fileName(), "sunrise-bakery");
    EXPECT_TRUE(FSiteFile.startsWith(FHome + "/")) << FSiteFile.toStdString();
    EXPECT_EQ(Site().GetName(), "Sunrise Bakery");
    EXPECT_FALSE(W().FNewDefaultSite);
    ASSERT_NE(ActiveFrame<TZvMainFrameTopics>(40), nullptr);
  }

  // The first paragraph text of the page in the preview, edited in place: double click,
  // everything selected, the new text typed.
  // A page "Opening hours" of one paragraph made on the new-topic page, its other options as
  // the page offers them.
  void AddOpeningHoursPage() {
    auto* t = ActiveFrame<TZvMainFrameTopics>(40);
    ASSERT_NE(t, nullptr);
    const int before = Site().TopicList()->Count();
    zvtest::Ctl<QAction>(*t, "mnuAddNexTopic")->trigger();
    ASSERT_TRUE(t->ShownPage() == TZvTopicsPage::NewTopic);
    TZvNewTopicPage& p = t->NewTopic().Page();
    ASSERT_TRUE(zvtest::Ctl<QRadioButton>(p, "rbtAddPage")->isChecked());
    Type(zvtest::Ctl<QLineEdit>(p, "edtNewTopicName"), kNewPageName);
    ChooseEntry(zvtest::Ctl<QComboBox>(p, "cbxNewTopicParags"), 0);
    if (zvtest::Ctl<QCheckBox>(p, "chkUpdateMenu")->isChecked()) Click(zvtest::Ctl<QCheckBox>(p, "chkUpdateMenu"));
    Click(zvtest::Ctl<QPushButton>(p, "dvlCreateTopic"));
    ASSERT_TRUE(WaitFor([&] { return t->ShownPage() == TZvTopicsPage::Editing; }));
    ASSERT_EQ(Site().TopicList()->Count(), before + 1);
    TZvTopic* page = Site().TopicList()->Topic(before);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTopicName(), kNewPageName);
    EXPECT_EQ(page->GetType(), "page");
    EXPECT_EQ(t->CurrentTopic(), page);
  }
  void EditFirstParagraph(const QString& text) {
    auto* t = ActiveFrame<TZvMainFrameTopics>(40);
    ASSERT_NE(t, nullptr);
    TZvTopic* home = Site().GetHomePage();
    ASSERT_NE(home, nullptr);
    int index = -1;
    for (int i = 1; i < zvtest::Ctl<QComboBox>(*t, "cbxTopicList")->count(); ++i)
      if (TopicOfItem(zvtest::Ctl<QComboBox>(*t, "cbxTopicList")->model()->index(i, 0)) == home) index = i;
    ASSERT_GE(index, 1) << "the home page is not in the topic list";
    if (zvtest::Ctl<QComboBox>(*t, "cbxTopicList")->currentIndex() != index)
      ChooseEntry(zvtest::Ctl<QComboBox>(*t, "cbxTopicList"), index);
    // The frame makes its preview again when it comes back: the view is read afresh.
    const QString paragraph = "[data-xmltagname=\"text\"]";
    const auto there = [&] {
      TZvChromiumView* c = t->Preview();
      return c && c->LoadCompleted() &&
             Js(c, "document.querySelectorAll(" + JsString(paragraph) + ").length>0") == "true";
    };
    // The preview may load the page once more right after it came (the frame's activation,
    // the paragraph's selection): the page counts once it stays for a moment.
    const auto shown = [&] {
      if (!there()) return false;
      WaitFor([] { return false; }, 700);
      return there();
    };
    // A page still loading from the theme pages is reloaded as a user would.
    if (!WaitFor(shown, 20000)) Click(t->Button(TZvTopicsButton::Reload));
    ASSERT_TRUE(WaitFor(shown, 60000)) << "no paragraph text in the preview " << (t->Preview() ? "view" : "no view")
                                       << " " << (t->Preview() && t->Preview()->LoadCompleted() ? "loaded" : "loading")
                                       << " at " << FClock.elapsed() << " ms, frame " << W().GetActiveFrame()->FFrameID
                                       << " " << (t->Preview() ? t->Preview()->url().toString().toStdString() : "");
    TZvChromiumView* v = t->Preview();
    QApplication::setActiveWindow(&W());
    v->setFocus();
    Js(v, "window.zvClicks=[];['mousedown','click','dblclick'].forEach(function(n){document.addEventListener(n,"
          "function(e){zvClicks.push(n+':'+e.detail+':'+(e.target.getAttribute('data-xmltagname')||e.target.tagName));},true);});1");
    const QString editing = "(function(){var e=document.querySelector(" + JsString(paragraph) +
                            ");var a=document.activeElement;return !!e&&e.isContentEditable&&!!a&&(a===e||e.contains(a));})()";
    // The preview may load the page once more after the topic was chosen (the paragraph's
    // selection), on a busy machine even while the keys go in: the double click and the typing
    // are given again on the page that stays, as a user would.
    const auto typedText = [&] {
      return Js(v, "document.querySelector(" + JsString(paragraph) + ").textContent.trim()") == text;
    };
    bool typed = false;
    for (int round = 0; round < 3 && !typed; ++round) {
      for (int attempt = 0; attempt < 3 && Js(v, editing) != "true"; ++attempt) {
        WaitFor(shown, 20000);
        v = t->Preview();
        ASSERT_NE(v, nullptr);
        ClickInPage(v, paragraph, true);
        WaitFor([&] { return Js(v, editing) == "true"; }, 15000);
      }
      ASSERT_TRUE(WaitFor([&] { return Js(v, editing) == "true"; }))
          << "the in-place editor did not start: " << Js(v, "zvClicks.join(' ')").toStdString() << " "
          << Js(v, "document.querySelector(" + JsString(paragraph) + ").outerHTML.slice(0,300)").toStdString()
          << " active " << Js(v, "document.activeElement&&document.activeElement.outerHTML.slice(0,120)").toStdString();
      QTest::keyClick(Input(v), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(Input(v), text);
      typed = WaitFor(typedText, 20000);
      if (!typed && t->Preview()) v = t->Preview();
    }
    ASSERT_TRUE(typed) << Js(v, "document.querySelector(" + JsString(paragraph) + ").innerHTML").toStdString();
    ASSERT_TRUE(WaitFor([&] { return Site().GetModified(); })) << "the change did not reach the site";
    // Saved with the keyboard while the editor has the focus.
    QTest::keyClick(Input(v), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&] { return !Site().GetModified(); })) << "Ctrl+S did not save";
    EXPECT_TRUE(ReadBytes(FSiteFile).contains(text.toUtf8()));
  }

  // 4. A picture of the user's on the new page: its paragraph chosen in the preview, "Add a
  // picture" in the paragraph editor, the file typed into the file dialog.
  void AddPictureToNewPage() {
    auto* t = ActiveFrame<TZvMainFrameTopics>(40);
    ASSERT_NE(t, nullptr);
    TZvTopic* page = t->CurrentTopic();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetTopicName(), kNewPageName);
    // A photograph the user keeps among their own pictures.
    FPicture = FRoot + "/pictures/fresh-croissants.jpg";
    QDir().mkpath(QFileInfo(FPicture).absolutePath());
    QImage photo(1600, 1067, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
      for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgb(200 + x % 56, 120 + y % 100, (x * y) % 90));
    ASSERT_TRUE(photo.save(FPicture, "JPEG", 90));

    const QString paragraph = "[data-xmltagname=\"text\"]";
    ASSERT_TRUE(WaitFor(
        [&] {
          TZvChromiumView* c = t->Preview();
          return c && c->LoadCompleted() && c->url().toString().contains("=" + page->GetTopicUID() + "=") &&
                 Js(c, "document.querySelectorAll(" + JsString(paragraph) + ").length>0") == "true";
        },
        60000))
        << "the new page's paragraph is not in the preview: "
        << (t->Preview() ? t->Preview()->url().toString().toStdString() : "no view");
    TZvFrameBrick* b = t->FrameBrick();
    ASSERT_NE(b, nullptr);
    // A new page comes with its first paragraph chosen; else the paragraph is clicked.
    const auto editing = [&] {
      return t->ShownTopicPage() == TZvTopicSidePage::Paragraph && b->Binding().BrickVal();
    };
    // A click that lands while the page's editing scripts are still starting is lost, as it
    // would be for a user, who clicks again.
    for (int attempt = 0; attempt < 4 && !editing(); ++attempt) {
      QApplication::setActiveWindow(&W());
      ClickInPage(t->Preview(), paragraph);
      WaitFor(editing, 15000);
    }
    ASSERT_TRUE(editing()) << "the paragraph editor did not come with the paragraph";
    TXMLTag* brick = b->Binding().BrickVal();
    bool typed = false;
    FAnswers.Windows.insert("TZvSysDialogBrowsePicture", [&](QWidget* w) {
      auto* d = static_cast<QFileDialog*>(w);
      auto* name = d->findChild<QLineEdit*>("fileNameEdit");
      if (!name) {
        ADD_FAILURE() << "the file dialog has no file name box";
        return d->reject();
      }
      Type(name, FPicture);
      QTest::keyClick(name, Qt::Key_Return);
      typed = true;
    });
    Click(b->findChild<QToolButton*>("sbtAddParaObject_picture"));
    FAnswers.Windows.remove("TZvSysDialogBrowsePicture");
    ASSERT_TRUE(typed);
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(page->BrickVal_GetPic(brick, 0, 0, false)); }))
        << "the paragraph has no picture";
    EXPECT_TRUE(b->Page(TZvParaObject::Picture)->isVisible());
    // The preview shows it in the paragraph.
    EXPECT_TRUE(WaitFor([&] {
      TZvChromiumView* c = t->Preview();
      return c && c->LoadCompleted() &&
             Js(c, "document.querySelectorAll('img[src*=\"croissant\"]').length>0") == "true";
    })) << "the picture is not in the preview";
    QApplication::setActiveWindow(&W());
    zvtest::Ctl<QComboBox>(*b, "cbxParaObj")->setFocus();
    QTest::keyClick(zvtest::Ctl<QComboBox>(*b, "cbxParaObj"), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&] { return !Site().GetModified(); })) << "Ctrl+S did not save";
  }

  // 5. The quick theme page: the hue of every colour shifted, applied and saved.
  void ShiftMainColour() {
    Click(W().pnlToolbar->pnlStep35);
    auto* t = ActiveFrame<TZvMainFrameTopics>(40);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(WaitFor([&] { return t->IsThemePageShown(); }));
    TZvThemeQuickPage* q = t->ThemeQuick();
    ASSERT_TRUE(WaitFor([&] { return q->isVisible(); })) << "the quick theme page is not shown";
    TZvTheme* theme = GetCurrentTheme();
    ASSERT_NE(theme, nullptr);
    const QStringList before = theme->CssIni()->GetStrings();
    q->tbH->setFocus();
    for (int i = 0; i < 4; ++i) QTest::keyClick(q->tbH, Qt::Key_PageUp);
    ASSERT_NE(q->tbH->value(), 0);
    ASSERT_TRUE(WaitFor([&] { return q->btnApplyColors->isVisible(); })) << "the shift was not shown";
    Click(q->btnApplyColors);
    const QStringList after = theme->CssIni()->GetStrings();
    // The colours the shift gave, as the style sheet writes them.
    static const QRegularExpression colour(QStringLiteral("(#[0-9a-fA-F]{6}\\b|hsla?\\([^)]*\\)|rgba?\\([^)]*\\))"));
    for (const QString& line : after) {
      if (before.contains(line)) continue;
      for (auto m = colour.globalMatch(line); m.hasNext();) FNewColours << m.next().captured(1);
    }
    FNewColours.removeDuplicates();
    ASSERT_FALSE(FNewColours.isEmpty()) << "the shift changed no colour";
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &W(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&] { return !Site().GetModified(); })) << "Ctrl+S did not save";
  }

  // 6. The settings frame's search page: results from all the texts of the site.
  void TurnOnSearch() {
    Click(W().pnlToolbar->pnlStep45);
    auto* f = ActiveFrame<TZvMainFrameSettings>(45);
    ASSERT_NE(f, nullptr);
    Click(f->MenuButton("dvlSearchEngine"));
    TZvSettingsSearchEnginePage* p = f->tabSearchEngine;
    ASSERT_TRUE(WaitFor([&] { return p->isVisible(); })) << "the search page is not shown";
    ASSERT_FALSE(p->rbtSE1->isChecked()) << "the template already has a search";
    // Chosen with the keyboard.
    p->rbtSE1->setFocus();
    QTest::keyClick(p->rbtSE1, Qt::Key_Space);
    EXPECT_TRUE(p->rbtSE1->isChecked());
    EXPECT_EQ(Site().GetSE_Type(), "basic");
    ASSERT_TRUE(Site().GetModified());
    QTest::keyClick(p->rbtSE1, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&] { return !Site().GetModified(); })) << "Ctrl+S did not save";
  }

  // 7. The shop frame's payment modes page: a payment by bank transfer added through the
  // add dialog, with the keyboard.
  void AddBankTransfer() {
    Click(W().pnlToolbar->pnlStep30);
    auto* f = ActiveFrame<TZvMainFrameBiz>(30);
    ASSERT_NE(f, nullptr);
    Click(f->MenuButton("dvlPayments"));
    auto* p = dynamic_cast<TZvDialogPayments*>(f->DockedPage("tabPayments"));
    ASSERT_NE(p, nullptr) << "the payment modes page is not docked";
    ASSERT_TRUE(WaitFor([&] { return p->isVisible(); })) << "the payment modes page is not shown";
    const int before = p->PaymentCount();
    bool added = false;
    FAnswers.Windows.insert("TZvDialogAddPayment", [&](QWidget* w) {
      auto* d = static_cast<TZvDialogAddPayment*>(w);
      // The second kind of the list, then the bank transfer among its templates.
      d->lbxPaymentTypes->setFocus();
      QTest::keyClick(d->lbxPaymentTypes, Qt::Key_Down);
      EXPECT_EQ(d->lbxPaymentTypes->currentRow(), 1);
      d->lbPaymentTemplates->setFocus();
      for (int i = 0; i < d->lbPaymentTemplates->count() && !d->SelectedTemplate().contains("wiretransfer"); ++i)
        QTest::keyClick(d->lbPaymentTemplates, Qt::Key_Down);
      if (!d->SelectedTemplate().contains("wiretransfer")) {
        ADD_FAILURE() << "no bank transfer among the offline payments";
        return d->reject();
      }
      QTest::keyClick(d->lbPaymentTemplates, Qt::Key_Return);
      added = true;
    });
    Click(zvtest::Ctl<QToolButton>(*p, "sbtAddPayment"));
    FAnswers.Windows.remove("TZvDialogAddPayment");
    ASSERT_TRUE(added);
    ASSERT_EQ(p->PaymentCount(), before + 1);
    auto* rows = zvtest::Ctl<QListWidget>(*p, "lbxPayments");
    EXPECT_EQ(rows->currentRow(), before);
    ASSERT_TRUE(Site().GetModified());
    // Back in the main window (no window manager gives it back here), on the list.
    QApplication::setActiveWindow(&W());
    rows->setFocus();
    QTest::keyClick(rows, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&] { return !Site().GetModified(); })) << "Ctrl+S did not save";
  }

  // 8. The hosting wizard, opened by the first publication that finds no host: SFTP on loopback.
  void SetUpHost() {
    Click(W().pnlToolbar->pnlStep50);
    auto* f = ActiveFrame<TZvMainFrameEnd>(50);
    ASSERT_NE(f, nullptr);
    const QString server = QStringLiteral("127.0.0.1:%1").arg(FSsh.Port());
    bool finished = false;
    FAnswers.HostWizard = [&](TZvDialogHost& d) {
      const auto next = [&](QWidget* expected) {
        Click(d.btnNext);
        EXPECT_EQ(d.pgcMain->currentWidget(), expected) << d.mmoFTPReport->toPlainText().toStdString();
        return d.pgcMain->currentWidget() == expected;
      };
      Click(d.rbtSFTP);
      Click(d.rbtHostManual);
      Type(d.edtFTPServer, server);
      if (!next(d.tabLogin)) return d.reject();
      Type(d.edtID, FSsh.User());
      // The server takes the login key only; the wizard asks for a password all the same.
      Type(d.edtPassword, "unused");
      if (!next(d.tabRemoteDir)) return d.reject();
      // The web folder the wizard found in the login folder, else typed.
      if (!d.rbtRemoteDefault->isChecked() || d.cbxRemoteDir->currentText() != "www") {
        Click(d.rbtRemoteManual);
        d.cbxRemoteDir->setFocus();
        d.cbxRemoteDir->lineEdit()->selectAll();
        QTest::keyClicks(d.cbxRemoteDir->lineEdit(), "www");
      }
      if (!next(d.tabWebURL)) return d.reject();
      Type(d.edtRemoteSite, QStringLiteral("127.0.0.1:%1").arg(FPhp.Port()));
      // The PHP test: its mail reaches the capture script, and the baker confirms it.
      Type(d.edtEMail, "orders@sunrise-bakery.example");
      Click(d.btnPHPTest);
      EXPECT_EQ(d.pgcIservCap->currentWidget(), d.tabCheckMail) << d.dvlIServStatus->Markup().toStdString();
      EXPECT_TRUE(ReadBytes(FRoot + "/mail/mail.eml").contains("Zarvo PHP support test"));
      Click(d.rbtMailReceived);
      EXPECT_EQ(d.pgcIservCap->currentWidget(), d.tabOK);
      if (!next(d.tabFullFTP)) return d.reject();
      Click(d.btnNext);
      finished = true;
    };
    // "Publish full website" without a host opens the hosting wizard.
    Click(zvtest::Ctl<QPushButton>(*f, "sbtPublishAll"));
    FAnswers.HostWizard = nullptr;
    ASSERT_TRUE(finished);
    EXPECT_EQ(KeyQuestions(), 1) << FAnswers.Messages.join("\n").toStdString();
    EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->currentWidget(),
              zvtest::Ctl<QWidget>(*f, "cpnlPublishHost"));
  }
  int KeyQuestions() const {
    return int(FAnswers.Messages.filter("identifies itself with this key").size());
  }

  // 9. One publication from the publish frame's button; the files the transfer log names.
  // all: "Publish full website", else "Publish changes".
  QStringList Publish(bool all) {
    auto* f = ActiveFrame<TZvMainFrameEnd>(50);
    if (!f) return {};
    Click(all ? zvtest::Ctl<QPushButton>(*f, "sbtPublishAll") : zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
    EXPECT_TRUE(WaitFor([&] { return !W().FPublishing; }, 240000));
    EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text().startsWith("Congratulations"))
        << zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text().toStdString() << "\n"
        << zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->text().toStdString() << "\n"
        << zvtest::Ctl<QPlainTextEdit>(*f, "mmoFTPLog")->toPlainText().toStdString();
    // The run's full transfer log (the one "view log" opens): the files sent and found whole
    // on the host.
    const QString log = QString::fromUtf8(ReadBytes(FSiteDir + "/Data/_temp/SyncRemote.ftplog.txt"));
    EXPECT_FALSE(log.isEmpty()) << "no transfer log";
    QStringList sent;
    static const QRegularExpression sentFile(QStringLiteral("Sent file `([^']*)'"));
    for (auto m = sentFile.globalMatch(log); m.hasNext();) sent << QDir::cleanPath("/" + m.next().captured(1));
    sent.removeDuplicates();
    sent.sort();
    return sent;
  }
  // 10. The back-office step after the first publication: the orders page is shown, and its
  // link leads to the administration page of the published site. Gives that address.
  QString OpenBackOffice() {
    BackToTheEndCard();
    Click(W().pnlToolbar->pnlStep55);
    auto* f = ActiveFrame<TZvMainFrameBackOffice>(55);
    if (!f) return {};
    EXPECT_TRUE(WaitFor([&] { return f->ShownPage() == "tabOnlineOrders"; })) << f->ShownPage().toStdString();
    const QString address = BackOfficeAddress(Site(), QString::fromLatin1(zvBackOfficeView::Orders));
    EXPECT_TRUE(address.startsWith(FPhp.Url())) << address.toStdString();
    EXPECT_TRUE(f->DzHTMLText1->Markup().contains(address.toHtmlEscaped())) << f->DzHTMLText1->Markup().toStdString();
    return address;
  }
  // 12. The contacts told of the site: a contact added on the notification page, the
  // sending parameters set to an SMTP server on loopback (aiosmtpd, messages kept in a
  // maildir), the notification e-mail sent. Gives the messages the server kept.
  QList<QByteArray> NotifyContacts() {
    const QString maildir = FRoot + "/mail/smtp";
    const int port = zvtest::FreePort();
    FSmtp.setProcessChannelMode(QProcess::MergedChannels);
    FSmtp.start("/usr/bin/python3",
                {"-c",
                 "import sys\nfrom aiosmtpd.controller import Controller\nfrom aiosmtpd.handlers import Mailbox\n"
                 "c = Controller(Mailbox(sys.argv[2]), hostname='127.0.0.1', port=int(sys.argv[1]))\nc.start()\n"
                 "print('ready', flush=True)\nsys.stdin.read()\nc.stop()\n",
                 QString::number(port), maildir});
    EXPECT_TRUE(WaitFor([&] { return zvtest::Accepts(port); })) << FSmtp.readAll().toStdString();
    Click(W().pnlToolbar->pnlStep50);
    auto* f = ActiveFrame<TZvMainFrameEnd>(50);
    if (!f) return {};
    BackToTheEndCard();
    Click(zvtest::Ctl<QToolButton>(*f, "dvlNotify"));
    QTabBar* tabs = zvtest::Ctl<QTabWidget>(*f, "pgcNewsletters")->tabBar();
    QTest::mouseClick(
        tabs, Qt::LeftButton, {},
        tabs->tabRect(zvtest::Ctl<QTabWidget>(*f, "pgcNewsletters")->indexOf(zvtest::Ctl<QWidget>(*f, "tabZarvoMail")))
            .center());
    EXPECT_TRUE(WaitFor([&] { return zvtest::Ctl<QTreeWidget>(*f, "lvwContacts")->isVisible(); }))
        << "the contact list is not shown";
    FAnswers.Windows["TZvDialogContact"] = [&](QWidget* w) {
      auto* d = static_cast<TZvDialogContact*>(w);
      Type(zvtest::Ctl<QLineEdit>(*d, "edtContactName"), "Jeanne Martin");
      Type(zvtest::Ctl<QLineEdit>(*d, "edtContactEmail"), "Jeanne@Example.org");
      Click(zvtest::Ctl<QPushButton>(*d, "btnOK"));
    };
    Click(zvtest::Ctl<QToolButton>(*f, "sbtAddContact"));
    EXPECT_TRUE(WaitFor([&] { return zvtest::Ctl<QTreeWidget>(*f, "lvwContacts")->topLevelItemCount() == 1; }));
    FAnswers.Windows["TZvDialogNotifyParams"] = [&](QWidget* w) {
      auto* d = static_cast<TZvDialogNotifyParams*>(w);
      Click(d->rbtSMTP);
      Type(d->edtMail, "orders@sunrise-bakery.example");
      Type(d->edtSMTPServer, "127.0.0.1");
      Type(d->edtSMTPPort, QString::number(port));
      if (d->chkAuth->isChecked()) Click(d->chkAuth);
      Click(d->btnOK);
    };
    Type(zvtest::Ctl<QLineEdit>(*f, "edtNotifyTitle"), "Our new opening hours");
    Click(zvtest::Ctl<QPushButton>(*f, "btnNotify"));
    FAnswers.Windows.remove("TZvDialogContact");
    FAnswers.Windows.remove("TZvDialogNotifyParams");
    EXPECT_FALSE(FAnswers.Messages.filter("Message sent successfully").isEmpty()) << FAnswers.Messages.join("\n").toStdString();
    QList<QByteArray> mails;
    QDir dir(maildir + "/new");
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) mails << ReadBytes(dir.filePath(file));
    return mails;
  }
  void BackToTheEndCard() {
    auto* f = ActiveFrame<TZvMainFrameEnd>(50);
    if (f && zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->currentWidget() ==
                 zvtest::Ctl<QWidget>(*f, "cpnlPublishEnd"))
      Click(zvtest::Ctl<QPushButton>(*f, "btnPublishEnd"));
  }

  QString FPicture;
  QString FRoot, FHome, FServer, FOut, FUserDir, FSiteFile, FSiteDir, FDefaultSiteDir;
  QStringList FNewColours;
  qint64 FDataStamp = 0;
  QElapsedTimer FClock;
  zvtest::TLoopbackSsh FSsh;
  zvtest::TPhpServer FPhp;
  QProcess FSmtp;
  TZvWindowAppServices FServices;
  std::unique_ptr<TDataModule1> FDataModule;
  std::unique_ptr<TZvMainForm> FForm;
  TDialogAnswerer FAnswers;
};

TEST_F(Journey, FromTheGalleryToAPublishedPage) {
  zvtest::NeedSshTools();
  zvtest::NeedPeer("php");
  // A user would decline the PHP test offered before a publication here: the loopback server
  // is not the host the test checks.
  FAnswers.Rules = {{"identifies itself with this key", QMessageBox::Ok},
                    {"different from the one on your website", QMessageBox::Yes},
                    {"containing the verification code", QMessageBox::Yes},
                    {"run the PHP test now", QMessageBox::No},
                    {"Send a notification email to these contacts", QMessageBox::Yes},
                    {"save your changes", QMessageBox::Yes}};
  // The shop of the template sends its orders to the baker.
  FAnswers.Inputs = {{"receive your shopping orders", "orders@sunrise-bakery.example"}};
  ASSERT_NO_FATAL_FAILURE(StartServers());
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  Shot("00-first-start");

  Step(1, "gallery", [&] { ASSERT_NO_FATAL_FAILURE(ChooseTemplate()); });
  ASSERT_FALSE(HasFatalFailure());
  Step(2, "edit-paragraph", [&] { ASSERT_NO_FATAL_FAILURE(EditFirstParagraph(kFirstText)); });
  ASSERT_FALSE(HasFatalFailure());
  Step(3, "new-page", [&] { ASSERT_NO_FATAL_FAILURE(AddOpeningHoursPage()); });
  ASSERT_FALSE(HasFatalFailure());
  Step(4, "picture", [&] { ASSERT_NO_FATAL_FAILURE(AddPictureToNewPage()); });
  ASSERT_FALSE(HasFatalFailure());
  Step(5, "theme-colour", [&] { ASSERT_NO_FATAL_FAILURE(ShiftMainColour()); });
  ASSERT_FALSE(HasFatalFailure());
  Step(6, "search-field", [&] { ASSERT_NO_FATAL_FAILURE(TurnOnSearch()); });
  ASSERT_FALSE(HasFatalFailure());
  Step(7, "payment-mode", [&] { ASSERT_NO_FATAL_FAILURE(AddBankTransfer()); });
  ASSERT_FALSE(HasFatalFailure());
  Step(8, "host-wizard", [&] { ASSERT_NO_FATAL_FAILURE(SetUpHost()); });
  ASSERT_FALSE(HasFatalFailure());

  QStringList first, second;
  QHash<QString, QByteArray> published;
  Step(9, "publish", [&] {
    first = Publish(true);
    published = Snapshot(FServer);
  });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(published.contains("/index.html")) << QStringList(published.keys()).join(" ").toStdString();
  // The success card shows the whole of its sitemap hint.
  if (auto* end = ActiveFrame<TZvMainFrameEnd>(50); end && zvtest::Ctl<QLabel>(*end, "Label5")->isVisible()) {
    EXPECT_GE(zvtest::Ctl<QLabel>(*end, "Label5")->height(), zvtest::Ctl<QLabel>(*end, "Label5")->sizeHint().height())
        << "the sitemap hint is cut";
  }
  EXPECT_TRUE(published["/index.html"].contains(kFirstText.toUtf8()));
  EXPECT_FALSE(first.isEmpty());
  QByteArray css;
  for (auto it = published.cbegin(); it != published.cend(); ++it)
    if (it.key().endsWith(".css")) css += it.value();
  // The new page stands in the menu of every published page that shows the home page's entry.
  const QString homeName = Site().GetHomePage()->GetTopicName();
  int withMenu = 0;
  for (auto it = published.cbegin(); it != published.cend(); ++it) {
    if (it.key().count(u'/') != 1 || !it.key().endsWith(".html") || !it.value().contains(homeName.toUtf8())) continue;
    ++withMenu;
    EXPECT_TRUE(it.value().contains(kNewPageName.toUtf8())) << it.key().toStdString() << " has no entry for the new page";
  }
  EXPECT_GE(withMenu, 2);
  // The user's picture is published with the new page: every picture of it that a page
  // shows is on the server.
  static const QRegularExpression pictureSrc(QStringLiteral("<img[^>]*\\ssrc=\"(?:\\./)?([^\"]*croissant[^\"]*)\""));
  QStringList pictures;
  for (auto it = published.cbegin(); it != published.cend(); ++it)
    if (it.key().endsWith(".html"))
      for (auto m = pictureSrc.globalMatch(QString::fromUtf8(it.value())); m.hasNext();) pictures << m.next().captured(1);
  EXPECT_FALSE(pictures.isEmpty()) << "no published page shows the new page's picture";
  for (const QString& src : pictures) EXPECT_TRUE(published.contains("/" + src)) << src.toStdString() << " is not on the server";
  // The bank transfer is offered by the published cart.
  bool transferOffered = false;
  for (auto it = published.cbegin(); it != published.cend(); ++it)
    transferOffered |= it.key().startsWith("/_zvsc/") && it.value().contains("PW_WIRETRANSFER") &&
                       it.value().contains("Bank transfer");
  EXPECT_TRUE(transferOffered) << "no published cart file offers the bank transfer";
  bool colourFound = false;
  for (const QString& c : FNewColours) colourFound |= css.contains(c.toUtf8());
  EXPECT_TRUE(colourFound) << "none of " << FNewColours.join(", ").toStdString() << " in the published style sheets";

  QString adminAddress;
  Step(10, "back-office", [&] { adminAddress = OpenBackOffice(); });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(published.contains("/_iserv/common/admin.php")) << "the administration page is not published";

  Step(11, "publish-again", [&] {
    Click(W().pnlToolbar->pnlStep40);
    ASSERT_NO_FATAL_FAILURE(EditFirstParagraph(kSecondText));
    Click(W().pnlToolbar->pnlStep50);
    BackToTheEndCard();
    second = Publish(false);
  });
  ASSERT_FALSE(HasFatalFailure());
  const QHash<QString, QByteArray> republished = Snapshot(FServer);
  QStringList changed;
  for (auto it = republished.cbegin(); it != republished.cend(); ++it)
    if (published.value(it.key()) != it.value()) changed << it.key();
  changed.sort();
  std::printf("[journey] first run sent %d files; second run sent: %s; changed on the server: %s\n", int(first.size()),
              qPrintable(second.join(' ')), qPrintable(changed.join(' ')));
  EXPECT_TRUE(republished["/index.html"].contains(kSecondText.toUtf8()));
  // Every file of the publication is on the host as it is locally, byte for byte, but the
  // services' data, which the host's scripts keep up to date.
  const QHash<QString, QByteArray> output = Snapshot(QDir::cleanPath(Site().DirOutputPublish()));
  ASSERT_FALSE(output.isEmpty());
  static const QRegularExpression serviceData(QStringLiteral("^/_iserv/[^/]+/data/"));
  QStringList differ;
  for (auto it = output.cbegin(); it != output.cend(); ++it)
    if (!serviceData.match(it.key()).hasMatch() && republished.value(it.key()) != it.value()) differ << it.key();
  differ.sort();
  EXPECT_TRUE(differ.isEmpty()) << "not as published: " << differ.join(' ').toStdString();
  // And the host holds no file the output lacks: no temporary copy of a transfer, nothing the
  // hosting wizard's PHP test put there (the services' data aside, which the scripts write).
  QStringList extra;
  for (auto it = republished.cbegin(); it != republished.cend(); ++it)
    if (!serviceData.match(it.key()).hasMatch() && !output.contains(it.key())) extra << it.key();
  extra.sort();
  EXPECT_TRUE(extra.isEmpty()) << "on the host, not in the output: " << extra.join(' ').toStdString();
  // The PHP test passed in the wizard for this host is not offered again by the publications.
  EXPECT_TRUE(FAnswers.Messages.filter("PHP test now").isEmpty() &&
              FAnswers.Messages.filter("PHP email test").isEmpty())
      << FAnswers.Messages.join("\n").toStdString();
  EXPECT_TRUE(second.contains("/index.html")) << second.join(' ').toStdString();
  // The pages, and the site search's index that holds their words.
  for (const QString& file : second)
    EXPECT_TRUE(file.endsWith(".html") || file.endsWith(".php") || file.endsWith(".css") ||
                file == "/_scripts/search/search.js")
        << file.toStdString() << " sent again though only a word of the home page changed";
  EXPECT_LT(second.size(), first.size());
  EXPECT_EQ(KeyQuestions(), 1) << "the accepted key was asked for again";

  // The published pages in the browser from the server folder: no console error, no PHP error.
  QStringList pages;
  for (const QString& file : republished.keys())
    if (file.count(u'/') == 1 && (file.endsWith(".html") || file.endsWith(".php"))) pages << file;
  pages.sort();
  QWebEngineView view;
  auto* page = new zvtest::TConsolePage(&view);
  view.setPage(page);
  view.resize(1200, 800);
  view.show();
  for (const QString& file : pages) {
    EXPECT_TRUE(zvtest::LoadPage(view, QUrl(FPhp.Url(file.mid(1))))) << file.toStdString();
    zvtest::WaitFor([] { return false; }, 300);
  }
  // The back office's link opens the administration page's login.
  ASSERT_TRUE(zvtest::LoadPage(view, QUrl(adminAddress))) << adminAddress.toStdString();
  EXPECT_EQ(Js(&view, "document.querySelectorAll('input[type=password]').length>0"), "true")
      << Js(&view, "document.body.innerText.slice(0,500)").toStdString();
  // A visitor searches the home page's words from its search field: the home page is found.
  ASSERT_TRUE(zvtest::LoadPage(view, QUrl(FPhp.Url("index.html"))));
  const QString field = "input[name=req]";
  ASSERT_EQ(Js(&view, "document.querySelectorAll(" + JsString(field) + ").length>0"), "true")
      << "no search field on the published home page";
  Js(&view, "(function(){var i=document.querySelector(" + JsString(field) + ");i.scrollIntoView();i.focus();return 1;})()");
  view.activateWindow();
  view.setFocus();
  ASSERT_TRUE(WaitFor([&] { return Js(&view, "document.activeElement&&document.activeElement.name") == "req"; }));
  QTest::keyClicks(Input(&view), "wood oven");
  QTest::keyClick(Input(&view), Qt::Key_Return);
  ASSERT_TRUE(WaitFor([&] { return view.url().query().contains("req="); }))
      << "the search field did not lead to the search page: " << view.url().toString().toStdString();
  ASSERT_TRUE(WaitFor([&] { return Js(&view, "document.querySelectorAll('.se-hit').length>0") == "true"; }))
      << Js(&view, "document.body.innerText.slice(0,500)").toStdString();
  EXPECT_EQ(Js(&view, "[].some.call(document.querySelectorAll('.se-hit a'),function(a){return /(^|\\/)index\\.html(#|$)/"
                      ".test(a.getAttribute('href'))})"),
            "true")
      << Js(&view, "document.querySelector('.se-results').outerHTML").toStdString();
  EXPECT_TRUE(page->Errors.isEmpty()) << page->Errors.join("\n").toStdString();
  EXPECT_TRUE(ReadBytes(FRoot + "/php-errors.log").isEmpty()) << ReadBytes(FRoot + "/php-errors.log").toStdString();
  std::printf("[journey] %d published pages loaded in the browser\n", int(pages.size()));

  QList<QByteArray> mails;
  Step(12, "notify-contacts", [&] { mails = NotifyContacts(); });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(mails.size(), 1);
  const QString mail = QString::fromUtf8(mails.first());
  EXPECT_TRUE(mail.contains("X-RcptTo: jeanne@example.org")) << mail.toStdString();
  EXPECT_TRUE(mail.contains("Subject: Our new opening hours")) << mail.toStdString();
  EXPECT_TRUE(mail.contains(QStringLiteral("127.0.0.1:%1").arg(FPhp.Port()))) << "the message does not show the site's address: " << mail.toStdString();

  // The site file opens again with the same topics and the contact.
  const auto topicsOf = [](TZvSite& site) {
    QStringList out;
    for (TZvTopic* t : *site.TopicList()) out << t->GetTopicUID() + "=" + t->GetTopicName();
    return out;
  };
  const QStringList topics = topicsOf(Site());
  ASSERT_TRUE(W().CloseSite(false));
  ASSERT_TRUE(W().OpenSite(FSiteFile, false, false, false));
  ASSERT_NE(W().CurrentSite(), nullptr);
  EXPECT_EQ(topicsOf(Site()), topics);
  EXPECT_TRUE(topics.join('|').contains("=" + kNewPageName)) << topics.join(' ').toStdString();
  TXMLTag* contact = Site().GetNextContact(false);
  ASSERT_NE(contact, nullptr);
  EXPECT_EQ(contact->ReadString("email"), "jeanne@example.org");

  // Nothing written outside the site, the user folder and the server folder (the test's own
  // servers and the browser's cache aside), nor in the program's data folder.
  // The caches of the browser, Qt and the graphics library stay in the cache folder.
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  // Qt's file dialog keeps its own history in the toolkit's settings file.
  const QString qtDialogs = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/QtProject.conf";
  // The key the test program seals stored passwords with is the tests' own (zvtest::InitEnvironment).
  const QString testKey = qEnvironmentVariable("ZV_SECRET_KEY_FILE", "/no test key");
  const QStringList allowed = {FSiteDir + "/",
                               FUserDir + "/",
                               FDefaultSiteDir + "/",
                               FRoot + "/server/",
                               FRoot + "/ssh/",
                               FRoot + "/mail/",
                               FRoot + "/pictures/",
                               FRoot + "/php-errors.log",
                               FRoot + "/run/",
                               cache + "/",
                               qtDialogs,
                               testKey};
  QStringList outside;
  QDirIterator it(FRoot, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    if (std::none_of(allowed.cbegin(), allowed.cend(), [&](const QString& a) { return file.startsWith(a); }))
      outside << file.mid(FRoot.size());
  }
  EXPECT_TRUE(outside.isEmpty()) << outside.join("\n").toStdString();
  EXPECT_EQ(NewestFileTime(ProgramDataDir()), FDataStamp) << "the program's data folder was written";
  std::printf("[journey] whole path: %.1f s\n", FClock.elapsed() / 1000.0);
}

} // namespace

} // namespace test_Journey
