/*
 * Lets the user choose one Lottie animation from pictures playing in a web view. A list of
 * addresses, one per line, comes from the catalogue page or from the file of recent ones, is
 * turned into a page held in memory and loaded into the view. A click there raises a browser alert
 * whose text is kept and announced by a posted event, and handling that event is what enables OK.
 * The constructor fills the list itself, so whether there is anything to show is settled before
 * exec runs.
 */
#include "fzvDialogLottieFiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVHttp.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvEmbeddedMediaRules.h"
#include "uzvEmbedObjects.h"
#include "uzvFolders.h"
#include "uzvMenuAdvice.h"
#include "uzvServiceLinks.h"

namespace {

const QString kHost = QStringLiteral("picker");
const QString kPageName = QStringLiteral("lottie.html");
// The trailing slash is needed: the text is put directly between ScriptsDir() and the file names,
// and before the player's name in the page.
const QString kPlayerFolder = QStringLiteral("dotlottie/");
// The choice of the page, posted from the browser's alert to the main thread.
const QEvent::Type WMLottieFilesJsDialog = QEvent::Type(QEvent::User + 1025);
// The public animation catalogue's home page, named in the help texts.
const QString kCatalogueHome = QStringLiteral("https://lottiefiles.com");

} // namespace

void RegisterLottieFilesScheme() { RegisterPickerScheme(kZvLottieFilesScheme, true); }

TzvDialogLottieFiles::TzvDialogLottieFiles(QWidget* owner, int catalogueTimeoutMs,
                                           std::function<void(const QString&)> showMessage)
    : TZvCustomForm(owner), FTimeoutMs(catalogueTimeoutMs), FShowMessage(std::move(showMessage)) {
  setObjectName(QStringLiteral("zvDialogLottieFiles"));
  setWindowTitle(ZvTr("Add a Lottie animation"));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setSizeGripEnabled(true);
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  cbxLottieCategory = new QComboBox(this);
  cbxLottieCategory->setObjectName(QStringLiteral("cbxLottieCategory"));
  auto* category = new QLabel(ZvTr("Category"), this);
  category->setBuddy(cbxLottieCategory);
  form->addRow(category, cbxLottieCategory);
  root->addLayout(form);
  crmLottieFiles = new QWebEngineView(this);
  crmLottieFiles->setObjectName(QStringLiteral("crmLottieFiles"));
  crmLottieFiles->setContextMenuPolicy(Qt::NoContextMenu);
  crmLottieFiles->setMinimumSize(480, 320);
  lblLottieFiles = new QLabel(ZvTr("Select the animation you want to use"), this);
  lblLottieFiles->setBuddy(crmLottieFiles);
  root->addWidget(lblLottieFiles);
  root->addWidget(crmLottieFiles, 1);
  btnMoreLottieAnim = new QPushButton(ZvTr("More animations..."), this);
  btnMoreLottieAnim->setObjectName(QStringLiteral("btnMoreLottieAnim"));
  // Otherwise Enter pressed elsewhere in the dialog could trigger this button, as Qt makes push
  // buttons in a dialog auto-default.
  btnMoreLottieAnim->setAutoDefault(false);
  auto* more = new QHBoxLayout;
  more->addWidget(btnMoreLottieAnim);
  more->addStretch(1);
  root->addLayout(more);
  AddOkCancelButtons(this, root, btnOK, btnCancel);
  // No choice exists yet; event() enables the button when one arrives.
  btnOK->setEnabled(false);
  setTabOrder(cbxLottieCategory, crmLottieFiles);
  setTabOrder(crmLottieFiles, btnMoreLottieAnim);
  setTabOrder(btnMoreLottieAnim, btnOK);
  setTabOrder(btnOK, btnCancel);
  resize(820, 600);

  FBrowser = MakePickerBrowser(this, kZvLottieFilesScheme, kHost, QStringLiteral("Lottie picker"));
  FBrowser.Page->OnChoice([this](const QString& address) {
    // Inside the browser's alert: store and post only.
    FMessageText = address;
    // The event carries no data: the address waits in FMessageText, so if two clicks come before
    // delivery, both events read the later address.
    QCoreApplication::postEvent(this, new QEvent(WMLottieFilesJsDialog));
  });
  crmLottieFiles->setPage(FBrowser.Page);
  connect(FBrowser.Page, &QWebEnginePage::loadFinished, this, &TzvDialogLottieFiles::PageLoaded);

  // The order matters: cbxLottieCategoryChange takes index 0 for the catalogue, and falls back to
  // index 1 for the recent list.
  cbxLottieCategory->addItems({ZvTr("Newest animations available"), ZvTr("Recently used animations")});
  cbxLottieCategory->setCurrentIndex(0);
  // The activated signal comes from user choices only, so the setCurrentIndex call inside
  // cbxLottieCategoryChange does not run it a second time.
  connect(cbxLottieCategory, &QComboBox::activated, this, [this] { cbxLottieCategoryChange(); });
  connect(btnMoreLottieAnim, &QPushButton::clicked, this, [this] { btnMoreLottieAnimClick(); });
  FormCreated();
  // Called directly because setting the index above emits no activated signal. The page and its
  // choice handler must be in place by now, since this may load the page.
  cbxLottieCategoryChange();
  // Reached when both the catalogue and the recent list gave nothing: the help text is shown at
  // once, and exec will then return without opening the window.
  if (FLottieFiles.isEmpty()) {
    btnMoreLottieAnimClick();
    FNothingToShow = true;
  }
}

TzvDialogLottieFiles::~TzvDialogLottieFiles() {
  // The page goes before its profile.
  crmLottieFiles->setPage(nullptr);
  delete FBrowser.Page;
  FBrowser.Page = nullptr;
}

int TzvDialogLottieFiles::exec() {
  if (FNothingToShow) {
    // Keeps result() in agreement with the value returned, as the base exec is skipped.
    setResult(QDialog::Rejected);
    return QDialog::Rejected;
  }
  return TZvCustomForm::exec();
}

bool TzvDialogLottieFiles::event(QEvent* e) {
  if (e->type() == WMLottieFilesJsDialog) {
    FLottieURL = FMessageText;
    btnOK->setEnabled(!FLottieURL.isEmpty());
    return true;
  }
  return TZvCustomForm::event(e);
}

QString TzvDialogLottieFiles::GetLottieFilesFromURL(const QString& url) {
  // Cleared first, so that a failed read does not leave the text of an earlier page behind.
  FLottieRecentRawHtml.clear();
  if (url.trimmed().isEmpty()) return {};
  // Read on a worker thread while the window stays responsive; the text is taken once the
  // worker has finished.
  QString html, error;
  const int timeout = FTimeoutMs;
  // html and error are captured by reference and live on this stack, so the function must not
  // return or read them before the wait below has ended.
  QThread* worker = QThread::create([&html, &error, url, timeout] {
    html = HttpGetText(url, timeout, QString(), false, false, QString(), kHttpTextMaxBytes, &error);
  });
  QEventLoop loop;
  connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
  worker->start();
  // The quit is queued to this thread, so a worker ending between the test and exec still stops
  // the loop. User input is held back meanwhile, which keeps the user from changing the category
  // or closing the dialog in the middle of the read.
  if (!worker->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  // The thread must have ended before its object is deleted.
  worker->wait();
  delete worker;
  if (!error.isEmpty()) {
    AppServices().Log(QStringLiteral("Lottie picker: the catalogue page could not be read (") + error + u')');
    return {};
  }
  FLottieRecentRawHtml = html;
  return LottieSourcesFromHtml(html);
}

void TzvDialogLottieFiles::cbxLottieCategoryChange() {
  AppServices().BeginWaitCursor();
  // The former choice belongs to the former list, so it goes before the new list is read.
  FLottieURL.clear();
  btnOK->setEnabled(false);
  FLottieFiles.clear();
  if (cbxLottieCategory->currentIndex() == 0) {
    FLottieFiles = GetLottieFilesFromURL(MakerOption(QStringLiteral("General"), QStringLiteral("lottie-recent")));
    // Moves the box to the recent entry, so that it names the list really shown by the code below.
    if (FLottieFiles.isEmpty()) cbxLottieCategory->setCurrentIndex(1);
  }
  if (FLottieFiles.isEmpty()) {
    const QString file = LottieRecentFile();
    if (QFileInfo::exists(file)) {
      FLottieFiles = ReadLottieRecent(file);
    } else {
      // First use: the default addresses are shown and also written, so the file exists from then
      // on. A failed write is only logged, and the list is still shown.
      FLottieFiles = DefaultLottieURL();
      QDir().mkpath(QFileInfo(file).absolutePath());
      if (!SaveTextFileUTF8(file, FLottieFiles, false))
        AppServices().Log(QStringLiteral("Lottie picker: ") + file + QStringLiteral(" could not be written"));
    }
  }
  if (!FLottieFiles.trimmed().isEmpty()) ShowList();
  AppServices().EndWaitCursor();
}

void TzvDialogLottieFiles::ShowList() {
  const QStringList addresses = LottiePageAddresses(FLottieFiles);
  QHash<QString, QString> files;
  const QDir player(ScriptsDir() + kPlayerFolder);
  // The keys bear the same folder prefix as the script address given to the page below.
  for (const QString& name : player.entryList({QStringLiteral("*.mjs")}, QDir::Files))
    files.insert(kPlayerFolder + name, player.filePath(name));
  const QString page = MakeLottieFilesPage(addresses.join(QStringLiteral("\r\n")),
                                           kPlayerFolder + QStringLiteral("dotlottie-player.mjs"));
  FBrowser.Handler->SetContent(kPageName, page.toUtf8(), files);
  // The page accepts choices from the same filtered list it is built from; content and entries are
  // both set before the load starts.
  FBrowser.Page->SetEntries(addresses);
  crmLottieFiles->load(FBrowser.Page->Url(kPageName));
}

void TzvDialogLottieFiles::btnMoreLottieAnimClick() {
  // A caption text is reused inside a sentence: without its dots and with a small first letter, it
  // follows the word for help in the second link.
  QString help = ZvTr("About Lottie animations...");
  help.remove(QLatin1String("..."));
  const QString text =
      ZvTr(
          "In order to use another animation please go to %s and copy/paste the URL of the JSON animation file you "
          "want.")
          .replace(QLatin1String("%s"),
                   QStringLiteral("<a href=\"") + kCatalogueHome + QStringLiteral("\">LottieFiles</a>")) +
      QStringLiteral("<br><br><a href=\"") + HtmlEscape(GetOnlineURL(OnlineLinkNumber(QStringLiteral("LottieHelp")))) +
      QStringLiteral("\">") + ZvTr("Help") + u' ' + LowerFirstChar(help) + QStringLiteral("</a>");
  if (FShowMessage)
    FShowMessage(text);
  else
    SMEConfirm(text);
}
