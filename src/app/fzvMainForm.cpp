#include "fzvMainForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>
#include <QtGui/QPalette>
#include <QtGui/QResizeEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvCustomForm.h"
#include "fzvDialogSME.h"
#include "fzvDialogSplash.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvCodeEditors.h"
#include "uzvControlHelpers.h"
#include "uzvDirectories.h"
#include "uzvEventLog.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvSiteLists.h"
#include "uzvWorkFrameViews.h"
#include "uzvWorkFrames.h"
#include "sDVFiles.h"
#include "sDVHttp.h"
#include "uzvAIPrompts.h"
#include "uzvOffscreenBrowser.h"
#include "uzvServiceLinks.h"
#include "uzvScreenFit.h"
#include "uzvFrameIds.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

QStringList* GArguments = nullptr;

// Frames are dialogs docked into the window: Escape must not close one.
class TZvFrameKeyFilter : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) return true;
    return QObject::eventFilter(watched, event);
  }
};

// The maker's links file and AI prompts, fetched again (any thread: files and settings only,
// each file replaced whole). A links file of our own ([General] local) is never replaced.
void RefreshMakerFiles() {
  const QString links = MakerOptionsFile();
  if (!ReadIniString(links, kGeneralSection, QStringLiteral("local"), QString()).isEmpty()) return;
  if (!IsInternetAvailable(3000, false)) return;
  try {
    QString base = MakerHomePage();
    if (!base.endsWith(u'/')) base += u'/';
    const QString linksUrl = base + QStringLiteral("download/dovran14.ini");
    const qint64 size = HttpHeadContentLength(linksUrl, 10000);
    if (size > 0 && size != QFileInfo(links).size()) {
      const QString text = HttpGetText(linksUrl, 10000);
      if (!text.isEmpty()) SaveTextFileAnsi(links, text);
    }
    // AI assistant: the maker's predefined queries ([Services] AIPromptsUrl).
    RefreshAIPromptsFile();
  } catch (...) {}
}

} // namespace

void SetMainFormArguments(const QStringList& args) {
  delete GArguments;
  GArguments = new QStringList(args);
}

TZvMainForm::TZvMainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("TZvMainForm"));
  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  pnlToolbar = new TZvStepToolbar(central);
  Shape1 = new QFrame(central);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setFixedWidth(0);
  PageControlMain = new QStackedWidget(central);
  PageControlMain->setObjectName(QStringLiteral("PageControlMain"));
  layout->addWidget(pnlToolbar);
  layout->addWidget(Shape1);
  layout->addWidget(PageControlMain, 1);
  setCentralWidget(central);
  imgWebPConvert = new QLabel(pnlToolbar->pnlProgressAnimations);
  imgWebPConvert->setObjectName(QStringLiteral("imgWebPConvert"));
  imgWebPConvert->hide();
  resize(1100, 720);
  SetSiteHost(this);

  for (QToolButton* b : pnlToolbar->StepButtons())
    connect(b, &QToolButton::clicked, this, [this, b] { btnStepClick(b); });
  connect(pnlToolbar->btnBuild, &QToolButton::clicked, this, &TZvMainForm::btnBuildClick);
  connect(pnlToolbar->btnSave, &QToolButton::clicked, this, &TZvMainForm::btnSaveClick);
  connect(pnlToolbar->btnUndo, &QToolButton::clicked, this, &TZvMainForm::btnUndoClick);
  connect(pnlToolbar->cbxLangs, &QComboBox::activated, this, [this] { cbxLangsChange(pnlToolbar->cbxLangs); });
  // The badge, indicators and timer of the toolbar; the shortcuts (Ctrl+O and the others).
  InitPubStatus();
  InitOffscreenServices();
  InstallShortcutFilter();
  // Help, support, the code editors' menu, the clipboard and the colour scheme.
  InitCommands();

  // The constructor proper, in its order.
  TranslateWidgetTree(this);
  FillNewsTexts();
  FPublishing = false;
  FShowPublishResults = false;
  SettingsIni().WriteInteger(kGeneralSection, QStringLiteral("RunCount"),
                             SettingsIni().ReadInteger(kGeneralSection, QStringLiteral("RunCount"), 0) + 1);
  // At the first start the window takes the screen's room (also where no window manager
  // maximises it); later the placement of the last run, kept inside the screen.
  if (const QScreen* s = screen()) setGeometry(s->availableGeometry());
  LoadFormPlacement(this, &SettingsIni(), kGeneralSection);
  if (SplashProgressBar) {
    SplashProgressBar->setMaximum(10);
    StepProgressBar(SplashProgressBar);
  }
  // The sites of former versions, which can be imported, and the recent sites.
  FSiteList = std::make_unique<TZvSiteList>(QString(), false);
  FSiteMRU = std::make_unique<TZvSiteMRU>([this] { return GetMRU().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); });
  FNoSound = SettingsIni().ReadBool(kGeneralSection, QStringLiteral("NoSound"), false);
  // The maker's links file and AI prompts are refreshed on a thread of their own: the window
  // never waits for the maker's server.
  StartLinksRefresh();
  if (SplashProgressBar) StepProgressBar(SplashProgressBar);

  const QString site = StartupSiteFile(GArguments ? *GArguments : QCoreApplication::arguments().mid(1));
  FNewDefaultSite = !QFileInfo::exists(site);
  if (FNewDefaultSite) FDefaultSiteFile = site;
  FNewSiteRootPath = SitesDir();
  FNewSiteName.clear();
  OpenSite(site, true, false, false);

  if (SplashProgressBar) StepProgressBar(SplashProgressBar);
  // The dialogs' code editors, the frames' pages among them, are this window's.
  SetCodeEditorFactory([this](QObject* owner, QPlainTextEdit* memo) { return codeEditorLink(owner, memo); });
  CreateWorkFrames();
  ConnectFrameCommands();
  if (SplashProgressBar) StepProgressBar(SplashProgressBar);
  if (SettingsIni().ReadInteger(kGeneralSection, QStringLiteral("StyleManager"), 1) == 0)
    pnlToolbar->setAutoFillBackground(false);
  GotoFrame(zfStart, FNewDefaultSite ? zpNewSite : 0);
  UpdateStepHighlight();
}

void TZvMainForm::setVisible(bool visible) {
  if (visible && !isVisible()) ZvFitToScreen(this);
  QMainWindow::setVisible(visible);
}

TZvMainForm::~TZvMainForm() {
  // A refresh still running ends within its time limits; it is given a moment so that it does
  // not outlive the program's settings and log.
  if (FLinksRefresh) FLinksRefresh->wait(QDeadlineTimer(2000));
  SetCodeEditorFactory(nullptr);
  FSiteList.reset();
  FSiteMRU.reset();
  CloseSite(false);
  SetSiteHost(nullptr);
}

void TZvMainForm::LogEvent(const QString& text) { ::LogEvent(text); }

void TZvMainForm::ResetLog() { ::ResetLog(); }

// --- work frames ---

void TZvMainForm::CreateWorkFrames() {
  for (const TZvWorkFrameRow& row : WorkFrameTable()) {
    if (SplashProgressBar) StepProgressBar(SplashProgressBar);
    LogEvent(QString::fromLatin1(row.LogLine));
    CreateWorkFrame(QString::fromLatin1(row.ClassName), ZvTr(row.Title), QString::fromUtf8(row.Comment), row.FrameID,
                    row.AllowPrev, row.AllowNext, row.ShowToolbar);
  }
}

void TZvMainForm::CreateWorkFrame(const QString& className, const QString& title, const QString& comment, int FrameID,
                                  bool AllowPrev, bool AllowNext, bool ShowToolbar) {
  // A frame that fails to come up is left out; the others are still made.
  TZvCustomMainForm* frame = nullptr;
  try {
    frame = FindWorkFrameClass(className)(this);
  } catch (const std::exception& e) {
    LogEvent(QStringLiteral("[EX] %1 (%2)").arg(QString::fromLocal8Bit(e.what()), className));
    return;
  }
  if (!frame) return;
  frame->setObjectName(className);
  frame->FFrameID = FrameID;
  frame->FUITitle = title;
  frame->FUIComment = comment;
  frame->FUIAllowPrev = AllowPrev;
  frame->FUIAllowNext = AllowNext;
  frame->FUIShowToolbar = ShowToolbar;
  frame->FSkipOnActivate = false;
  // The sheet scrolls: a frame larger than the window (a small screen) keeps all its controls
  // reachable, and no frame makes the window larger than the screen.
  frame->setWindowTitle(QString());
  frame->setParent(PageControlMain, Qt::Widget);
  frame->installEventFilter(new TZvFrameKeyFilter(frame));
  QScrollArea* sheet = ZvScrollingPage(frame, PageControlMain);
  sheet->setObjectName(QStringLiteral("sheet") + className);
  frame->setVisible(true);
  PageControlMain->addWidget(sheet);
  FFrames.append(frame);
}

TZvCustomMainForm* TZvMainForm::GetActiveFrame() const {
  return FActiveTab >= 0 && FActiveTab < FFrames.size() ? FFrames.at(FActiveTab) : nullptr;
}

TZvCustomMainForm* TZvMainForm::FramePtrFromFrameID(int FrameID) const {
  const int i = TabIndexFromFrameID(FrameID);
  return i < 0 ? nullptr : FFrames.at(i);
}

int TZvMainForm::TabIndexFromFrameID(int FrameID) const {
  for (int i = 0; i < FFrames.size(); ++i)
    if (FFrames.at(i)->FFrameID == FrameID) return i;
  return -1;
}

void TZvMainForm::GotoFrame(int FrameID, int Tag) {
  if (DebugMode() > 0) LogEvent(QStringLiteral("GotoFrame(%1)").arg(FrameID));
  const int i = TabIndexFromFrameID(FrameID);
  if (i < 0) return;
  TDVWaitCursor wait;
  if (TZvCustomMainForm* f = GetActiveFrame()) f->OnActivate(false, 0);
  FActiveTab = i;
  PageControlMain->setCurrentIndex(i);
  if (TZvCustomMainForm* f = GetActiveFrame()) f->OnActivate(true, Tag);
  UpdateStepHighlight();
}

void TZvMainForm::ResetSkipActivates() {
  for (TZvCustomMainForm* f : FFrames) f->FSkipOnActivate = false;
}

void TZvMainForm::NextStep() {
  if (FActiveTab + 1 >= FFrames.size()) return;
  TZvCustomMainForm* n = FFrames.at(FActiveTab + 1);
  if (!n->IsSidePanelVisible()) n->ShowSidePanel(true);
  GotoFrame(n->FFrameID, 0);
}

void TZvMainForm::PrevStep() {
  if (FActiveTab < 1) return;
  TZvCustomMainForm* n = FFrames.at(FActiveTab - 1);
  if (!n->IsSidePanelVisible()) n->ShowSidePanel(true);
  GotoFrame(n->FFrameID, 0);
}

void TZvMainForm::EnabledStepButtons(bool bStart, bool bTheme, bool bTopics, bool bSettings, bool bEnd) {
  pnlToolbar->pnlStep20->setEnabled(bStart);
  pnlToolbar->pnlStep35->setEnabled(bTheme);
  pnlToolbar->pnlStep55->setEnabled(bTheme);
  pnlToolbar->pnlStep40->setEnabled(bTopics);
  pnlToolbar->pnlStep30->setEnabled(bTopics);
  pnlToolbar->pnlStep45->setEnabled(bSettings);
  pnlToolbar->pnlStep50->setEnabled(bEnd);
}

void TZvMainForm::EnableBuildButtons(bool bBuild, bool bSettings, bool bHelp) {
  (void)bSettings;
  pnlToolbar->btnBuild->setEnabled(bBuild);
  pnlToolbar->btnSupport->setEnabled(bHelp);
}

bool TZvMainForm::TopicsShowTheme() const {
  const auto* view = dynamic_cast<IZvTopicsFrameView*>(FramePtrFromFrameID(zfTopics));
  return view && view->IsThemePageShown();
}

bool TZvMainForm::TopicsEditorActive() const {
  // A topics frame that cannot tell counts as showing its topic editing page.
  const auto* view = dynamic_cast<IZvTopicsFrameView*>(FramePtrFromFrameID(zfTopics));
  return !view || view->IsEditorActive();
}

void TZvMainForm::UpdateStepHighlight() {
  TZvCustomMainForm* f = GetActiveFrame();
  if (!f) return;
  QWidget* b = pnlToolbar->findChild<QWidget*>(QStringLiteral("pnlStep%1").arg(f->FFrameID));
  if (!b) return;
  if (f->FFrameID == zfTopics && TopicsShowTheme()) b = pnlToolbar->pnlStep35;
  pnlToolbar->MoveMarkerTo(b);
}

void TZvMainForm::btnStepClick(QObject* Sender) {
  TZvCustomMainForm* f = GetActiveFrame();
  if (!f || !Sender) return;
  const int tag = Sender->property("Tag").toInt();
  int c = f->FFrameID;
  if (c == zfTopics && !TopicsEditorActive()) c = 35;
  Shape1->setVisible(true);
  if (c != tag) {
    if (!f->IsSidePanelVisible()) f->ShowSidePanel(true);
    if (tag == 35)
      GotoFrame(zfTopics, ztTheme);
    else
      GotoFrame(tag, 0);
  } else {
    auto* overview = f->FFrameID == zfStart ? dynamic_cast<IZvSiteOverviewFrameView*>(f) : nullptr;
    if (tag == zfStart && overview && !overview->IsSiteInfosActivated() && !FNewDefaultSite) {
      overview->ActivateSiteInfos();
    } else if (SettingsIni().ReadBool(kGeneralSection, QStringLiteral("HideSidebar"), false)) {
      const bool show = !f->IsSidePanelVisible();
      Shape1->setVisible(show);
      f->ShowSidePanel(show);
    }
  }
  update();
}

void TZvMainForm::btnBuildClick() { PreviewSite(true); }

void TZvMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TZvMainForm::FormResize() {
  if (!FStepLayout.Initialised()) FStepLayout.Init(pnlToolbar->pnlStep20->width(), pnlToolbar->pnlStep20->height());
  TZvCustomMainForm* f = GetActiveFrame();
  if (!f) return;
  const TZvStepLayout::TChange change = FStepLayout.Resize(width(), height());
  if (change != TZvStepLayout::TChange::Keep) {
    const bool compact = change == TZvStepLayout::TChange::Compact;
    pnlToolbar->ApplyLayout(compact, compact ? FStepLayout.CompactWidth : FStepLayout.FullWidth,
                            compact ? FStepLayout.CompactHeight : FStepLayout.FullHeight, f->FFrameID,
                            !TopicsEditorActive());
  }
  pnlToolbar->PlaceButtons();
}

// --- the maker's links file and AI prompts ---

void TZvMainForm::StartLinksRefresh() {
  QThread* thread = QThread::create(RefreshMakerFiles);
  FLinksRefresh = thread;
  connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  thread->start();
}

// --- IZvSiteHost ---

void TZvMainForm::ShowStartupBlockedMessage() { TZvPlainSiteHost().ShowStartupBlockedMessage(); }

QString TZvMainForm::UILangCode() const { return GetUILangCode(); }

bool TZvMainForm::DarkColorScheme() const { return IsDarkMode(); }

QString TZvMainForm::ButtonHighlightColor() const {
  return QApplication::palette().color(QPalette::Light).name(QColor::HexRgb).toUpper();
}
