/*
 * Builds and runs the publishing frame: a side menu, a stack of pages beside it and, inside the
 * publish page, a second stack of cards. A menu click goes to OnSubMenuClick, which derives the
 * page from the button's object name, asks tabPublishMainChanging for leave, switches, and lets
 * tabPublishMainChange prepare what is now shown. The main form's FPublishing flag blocks that
 * path while a publication runs. OnActivate refills the pages and then sets FSkipOnActivate, so
 * later activations leave them alone until that flag is cleared. Addresses and files are opened
 * through replaceable function members, with a message when they fail.
 */
#include "fzvMainFrameEnd.h"

#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogClausiaDocs.h"
#include "fzvMainForm.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvViewerLaunch.h"
#include "uzvControlHelpers.h"
#include "uzvDirectories.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvWorkFrames.h"
#include "uzvScreenFit.h"

namespace {

// Gives an empty icon while there is no data module, so the frame can be built without one.
QIcon NamedIcon(const QString& name, int size) { return DataModule1 ? DataModule1->Icon(name, size) : QIcon(); }

// The pages in their order, with their captions (translated when shown).
struct TPageRow {
  // Becomes the page's object name. A menu button finds its page by it, with "dvl" replaced by
  // "tab": dvlNotify leads to tabNotify, so renaming either one alone breaks the entry.
  const char* name;
  const char* caption;
};
const TPageRow kPages[] = {
    {"tabPublish", ZvTrNoop("Publish your website on Internet")},
    {"tabLocalCopy", ZvTrNoop("Export your website to a local drive")},
    {"tabExportAsTemplate", ZvTrNoop("Export this website as a template")},
    {"tabNotify", ZvTrNoop("Notify your contacts")},
    {"tabOptimizationTools", ZvTrNoop("Site optimization tool")},
    {"tabPerformances", ZvTrNoop("Website performance")},
};

// The dynamic property that holds a page's caption untranslated; PageCaption translates it at each
// reading, so the title follows the language in use at that moment.
const char* const kCaptionProperty = "zvPageCaption";
const char* const kAlertHint = ZvTrNoop("Your site may not be fully optimized, please check the advice");

// The warning badge of a side-menu entry: a warning icon with a white "!" on it.
void MakeAlertBadge(QToolButton* button, const char* imgName, const char* lblName, QLabel*& img, QLabel*& lbl) {
  // The icon is a child of the button and the "!" a child of the icon: both follow the button, and
  // showing or hiding the icon alone does the same to the mark.
  img = new QLabel(button);
  img->setObjectName(QString::fromLatin1(imgName));
  img->setFixedSize(22, 22);
  img->setPixmap(NamedIcon(QStringLiteral("alert"), 22).pixmap(22, 22));
  img->setToolTip(QString::fromUtf8(kAlertHint));
  lbl = new QLabel(QStringLiteral("!"), img);
  lbl->setObjectName(QString::fromLatin1(lblName));
  lbl->setGeometry(0, 3, 22, 19);
  lbl->setAlignment(Qt::AlignCenter);
  lbl->setStyleSheet(QStringLiteral("color:white;font-weight:bold;background:transparent;"));
  lbl->setToolTip(QString::fromUtf8(kAlertHint));
  img->hide();
}

} // namespace

TZvMainFrameEnd::TZvMainFrameEnd(TZvMainForm* main, QWidget* owner) : TZvCustomMainForm(owner), FMainForm(main) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  pnlSidebar = new QWidget(this);
  pnlSidebar->setObjectName(QStringLiteral("pnlSidebar"));
  pnlSidebar->setFixedWidth(230);
  pnlContent = new QWidget(this);
  pnlContent->setObjectName(QStringLiteral("pnlContent"));
  row->addWidget(pnlSidebar);
  row->addWidget(pnlContent, 1);
  // The menu and the pages come first, because the connections below use the buttons and labels
  // they create.
  BuildSideMenu();
  BuildPages();

  // These defaults are plain function members, so another opener, dialog or sound can be put in
  // their place after construction.
  FShellOpen = [](const QString& address) {
    return OpenWebAddressWatched(address);
  };
  FShowClausiaDocs = [] { ShowClausiaDocsDialog(); };
  FBeep = [] { QApplication::beep(); };

  for (QToolButton* b : {dvlPublish, dvlLocalCopy, dvlPerformances, dvlOptimizationTools, dvlNotify, dvlExportAsTemplate})
    connect(b, &QToolButton::clicked, this, [this, b] { OnSubMenuClick(b); });
  // The hosting entry has no page in the stack; it opens the configuration and leaves the current
  // page and the selection mark as they are.
  connect(dvlHost, &QToolButton::clicked, this, [this] { dvlHostConfigurationClick(dvlHost); });
  connect(btnFirstHostConfig, &QPushButton::clicked, this, [this] { dvlHostConfigurationClick(btnFirstHostConfig); });
  connect(dvlSiteURL, &TDVLabel::clicked, this, [this] { dvlSiteURLClick(); });
  connect(btnGotoStep, &QPushButton::clicked, this, [this] { btnGotoStepClick(); });
  // The links of these labels are the frame's, not addresses to open as they are.
  disconnect(lblHost2Configure, &QLabel::linkActivated, nullptr, nullptr);
  connect(lblHost2Configure, &QLabel::linkActivated, this, [this](const QString& link) { lblHost2ConfigureAnchorClick(link); });
  // The label is to act as one large button: its text takes no part in the mouse handling, and the
  // click is picked up in eventFilter.
  dvlHostConfiguration->setTextInteractionFlags(Qt::NoTextInteraction);
  dvlHostConfiguration->setCursor(Qt::PointingHandCursor);
  dvlHostConfiguration->installEventFilter(this);
  // A page larger than a small screen scrolls on its own.
  ZvScrollPages(tabPublishMain);
  FormCreated();

  // Creation proper: every page without its tab, the publish page shown and marked.
  tabPublishMain->setCurrentWidget(tabPublish);
  lblMainTitle->setText(PageCaption(tabPublish));
  FSelectedMenuLabel = dvlPublish;
  shpST->show();
  // The layout may not have placed the buttons yet; the event filter on the side bar puts the mark
  // right when the layout is done.
  PlaceSelectionShape();
  dvlExportAsTemplate->hide();
  CardPanelPublish->setCurrentWidget(cpnlPublishHost);
}

void TZvMainFrameEnd::BuildSideMenu() {
  auto* side = new QVBoxLayout(pnlSidebar);
  side->setContentsMargins(8, 8, 4, 8);
  side->setSpacing(2);
  // The mark is kept out of the layout, so that PlaceSelectionShape can move it freely beside the
  // chosen button.
  shpST = new QWidget(pnlSidebar);
  shpST->setObjectName(QStringLiteral("shpST"));
  shpST->setFixedSize(4, 24);
  shpST->setAutoFillBackground(true);
  shpST->hide();
  dvlPublish = SideMenuButton(pnlSidebar, "dvlPublish", ZvTrNoop("Publish"), "cloud-upload");
  dvlHost = SideMenuButton(pnlSidebar, "dvlHost", ZvTrNoop("Hosting Configuration"), "cloud-cog-outline");
  dvlLocalCopy = SideMenuButton(pnlSidebar, "dvlLocalCopy", ZvTrNoop("Export"), "export");
  dvlPerformances = SideMenuButton(pnlSidebar, "dvlPerformances", ZvTrNoop("Performances"), "gauge");
  dvlOptimizationTools = SideMenuButton(pnlSidebar, "dvlOptimizationTools", ZvTrNoop("Website Optimizer"), "chart-line");
  dvlNotify = SideMenuButton(pnlSidebar, "dvlNotify", ZvTrNoop("Notify your Contacts"), "at");
  // An internal page: the entry is never shown.
  dvlExportAsTemplate = SideMenuButton(pnlSidebar, "dvlExportAsTemplate", "[DEBUG] Export Template", "share-outline");
  for (QToolButton* b :
       {dvlPublish, dvlHost, dvlLocalCopy, dvlPerformances, dvlOptimizationTools, dvlNotify, dvlExportAsTemplate})
    side->addWidget(b);
  side->addStretch(1);
  MakeAlertBadge(dvlPerformances, "imgPerformanceAlert", "dvlPerformanceAlert", imgPerformanceAlert, dvlPerformanceAlert);
  MakeAlertBadge(dvlOptimizationTools, "imgOptimToolAlert", "dvlOptimToolAlert", imgOptimToolAlert, dvlOptimToolAlert);
  // The buttons move and change size with the layout, without any click, so the frame watches the
  // side bar for the selection mark and these two buttons for their badges.
  pnlSidebar->installEventFilter(this);
  dvlPerformances->installEventFilter(this);
  dvlOptimizationTools->installEventFilter(this);
}

void TZvMainFrameEnd::BuildPages() {
  auto* content = new QVBoxLayout(pnlContent);
  lblMainTitle = new QLabel(pnlContent);
  lblMainTitle->setObjectName(QStringLiteral("lblMainTitle"));
  QFont big = lblMainTitle->font();
  // A 10 point font becomes 16 point.
  big.setPointSizeF(big.pointSizeF() * 1.6);
  lblMainTitle->setFont(big);
  content->addWidget(lblMainTitle);
  // The pages have no tabs: the side menu and the frame's code switch them.
  tabPublishMain = new QStackedWidget(pnlContent);
  tabPublishMain->setObjectName(QStringLiteral("tabPublishMain"));
  content->addWidget(tabPublishMain, 1);
  // Paired with kPages by index: row 3, "tabNotify", fills the fourth pointer. A page added or
  // moved in one list must be added or moved in the other, or members would point to the wrong
  // pages.
  QWidget** pages[] = {&tabPublish, &tabLocalCopy, &tabExportAsTemplate, &tabNotify, &tabOptimizationTools, &tabPerformances};
  for (int i = 0; i < int(std::size(kPages)); ++i) {
    auto* w = new QWidget(tabPublishMain);
    w->setObjectName(QString::fromLatin1(kPages[i].name));
    w->setProperty(kCaptionProperty, QString::fromUtf8(kPages[i].caption));
    tabPublishMain->addWidget(w);
    *pages[i] = w;
  }

  // The publish page: its cards.
  auto* publish = new QVBoxLayout(tabPublish);
  publish->setContentsMargins(0, 0, 0, 0);
  CardPanelPublish = new QStackedWidget(tabPublish);
  CardPanelPublish->setObjectName(QStringLiteral("CardPanelPublish"));
  publish->addWidget(CardPanelPublish);
  const auto card = [this](const char* name) {
    auto* w = new QWidget(CardPanelPublish);
    w->setObjectName(QString::fromLatin1(name));
    CardPanelPublish->addWidget(w);
    return w;
  };
  cpnlPublishHost = card("cpnlPublishHost");
  cpnlPublishDetails = card("cpnlPublishDetails");
  cpnlPublishEnd = card("cpnlPublishEnd");
  cpnlPublishNoHost = card("cpnlPublishNoHost");
  // All pages and cards exist by now, still empty, so the builders can rely on them whatever their
  // own order.
  BuildHostCard();
  BuildNoHostCard();
  BuildPublishCards();
  BuildExportPage();
  BuildPerformancePage();
  BuildQRCodePanel();

  // The notification page: the e-mailing service and the program's own mailing.
  auto* notify = new QVBoxLayout(tabNotify);
  pgcNewsletters = new QTabWidget(tabNotify);
  pgcNewsletters->setObjectName(QStringLiteral("pgcNewsletters"));
  tabQuiply = new QWidget(pgcNewsletters);
  tabQuiply->setObjectName(QStringLiteral("tabQuiply"));
  tabZarvoMail = new QWidget(pgcNewsletters);
  tabZarvoMail->setObjectName(QStringLiteral("tabZarvoMail"));
  pgcNewsletters->addTab(tabQuiply, QStringLiteral("Quiply"));
  pgcNewsletters->addTab(tabZarvoMail, ZvTrNoop("Notify your contacts"));
  notify->addWidget(pgcNewsletters);
  BuildQuiplyPage(); // Quiply page
  // Contacts notification: the contact list, its copy for Quiply and the notification e-mail.
  BuildNotifyPage();

  BuildOptimizerPage();
}

// A null page gives an empty caption.
QString TZvMainFrameEnd::PageCaption(QWidget* page) const {
  return page ? ZvTr(page->property(kCaptionProperty).toString()) : QString();
}

// ---- side menu and pages ----

void TZvMainFrameEnd::ShowSidePanel(bool bShow) {
  // Acts only on a change: hidden and to be shown, or shown and to be hidden. isHidden tells the
  // panel's own state, whereas isVisible would also be false while the window around it is not on
  // screen.
  if (pnlSidebar->isHidden() == bShow) pnlSidebar->setVisible(bShow);
}

bool TZvMainFrameEnd::IsSidePanelVisible() { return !pnlSidebar->isHidden(); }

// The publish, export and notification pages have their own help numbers; the other pages get the
// base class's answer.
int TZvMainFrameEnd::OnContextHelp() {
  QWidget* page = tabPublishMain->currentWidget();
  if (page == tabPublish) return 20;
  if (page == tabLocalCopy) return 24;
  if (page == tabNotify) return 39;
  return TZvCustomMainForm::OnContextHelp();
}

void TZvMainFrameEnd::PlaceSelectionShape() {
  if (!FSelectedMenuLabel) {
    shpST->hide();
    return;
  }
  const QRect r = FSelectedMenuLabel->geometry();
  // Centres the mark on the button, one pixel lower: with a button at top 40 and 36 high, the 24
  // pixel mark goes to 40 + 6 + 1 = 47.
  shpST->move(0, r.top() + (r.height() - shpST->height()) / 2 + 1);
  shpST->raise();
}

void TZvMainFrameEnd::PlaceAlertBadges() {
  for (QLabel* img : {imgPerformanceAlert, imgOptimToolAlert}) {
    auto* button = static_cast<QWidget*>(img->parent());
    // Six pixels from the right edge and centred in height: in a button of 218 x 32 the 22 pixel
    // badge goes to 190, 5. A button narrower than 28 pixels keeps it at its left edge.
    img->move(std::max(0, button->width() - img->width() - 6), (button->height() - img->height()) / 2);
  }
}

// Only the release over the hosting label is consumed. The resize and layout events are merely
// observed and still go on to the base class, since the widgets need them themselves.
bool TZvMainFrameEnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dvlHostConfiguration && event->type() == QEvent::MouseButtonRelease) {
    dvlHostConfigurationClick(dvlHostConfiguration);
    return true;
  }
  if (watched == pnlSidebar && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
    PlaceSelectionShape();
  if ((watched == dvlPerformances || watched == dvlOptimizationTools) && event->type() == QEvent::Resize)
    PlaceAlertBadges();
  return TZvCustomMainForm::eventFilter(watched, event);
}

void TZvMainFrameEnd::OnSubMenuClick(QObject* Sender) {
  if (!Sender) return;
  QString name = Sender->objectName();
  const qsizetype i = name.indexOf(QLatin1String("dvl"));
  if (i >= 0) name.replace(i, 3, QStringLiteral("tab"));
  // Only direct children are searched, so a widget of that name deeper in a page is not taken for
  // a page. A sender without a page, such as dvlHost with its "tabHost", ends here with nothing
  // changed.
  QWidget* page = tabPublishMain->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
  if (!page || tabPublishMain->indexOf(page) < 0) return;
  // Asked before anything is touched: a refusal leaves the page, the title and the selection mark
  // in step with each other.
  if (!tabPublishMainChanging()) return;
  tabPublishMain->setCurrentWidget(page);
  // The sender may also be an object outside the side menu; no entry then stands for the page, and
  // the mark is hidden.
  if (auto* b = qobject_cast<QToolButton*>(Sender); b && b->parent() == pnlSidebar) {
    FSelectedMenuLabel = b;
    shpST->show();
    PlaceSelectionShape();
  } else {
    shpST->hide();
  }
  lblMainTitle->setText(u' ' + PageCaption(page));
  tabPublishMainChange();
  if (Sender == dvlOptimizationTools) {
    // With Ctrl held every check runs again, the domain's too.
    const bool rebuild = AppServices().KeyboardModifiers() & Qt::ControlModifier;
    if (rebuild) FDomainFindings.clear();
    BuildOptimizerList(rebuild);
  }
  // Comes after the page has been filled, so the notification page opens on its Quiply tab at each
  // such click.
  if (page == tabNotify) pgcNewsletters->setCurrentWidget(tabQuiply);
}

bool TZvMainFrameEnd::tabPublishMainChanging() {
  // Without a main form there is no publication to protect, and the change is allowed.
  if (FMainForm && FMainForm->FPublishing) {
    if (FBeep) FBeep();
    return false;
  }
  return true;
}

void TZvMainFrameEnd::tabPublishMainChange() {
  QWidget* page = tabPublishMain->currentWidget();
  if (page == tabPublish) {
    // During a publication the card stays as it is, so that its progress is not replaced by the
    // host card.
    if (!(FMainForm && FMainForm->FPublishing)) CardPanelPublish->setCurrentWidget(cpnlPublishHost);
  } else if (page == tabNotify) {
    // The earlier value is put back rather than false, because OnActivate also calls this with the
    // flag already set and goes on filling afterwards.
    const bool updating = FUpdating;
    FUpdating = true;
    FillNotifyPage(); // Contacts notification
    tabPublishMain->setCurrentWidget(tabNotify);
    FUpdating = updating;
  }
}

void TZvMainFrameEnd::ShowPublishPage() { OnSubMenuClick(dvlPublish); }

// ---- activation ----

void TZvMainFrameEnd::OnActivate(bool bActivate, int Tag) {
  TZvCustomMainForm::OnActivate(bActivate, Tag);
  // The base class is told of each activation, but the filling below runs only when the frame is
  // being shown and FSkipOnActivate is not set.
  if (!bActivate || FSkipOnActivate) return;
  FUpdating = true;
  // Clears the flag on the way out even when one of the filling calls throws; otherwise the frame
  // would seem to be updating for good.
  struct TReset {
    bool& flag;
    ~TReset() { flag = false; }
  } reset{FUpdating};

  FillQuiplyPage(); // Quiply page
  RefreshHostPanel();
  CardPanelPublish->setCurrentWidget(cpnlPublishHost);
  FillExportPage();
  FillPerformancePage();
  BuildOptimizerList(true);
  // The tag names the page to open: 3, for instance, opens the notification page. It goes through
  // the menu's own path, so a running publication refuses it here too.
  switch (Tag) {
  case 2:
    OnSubMenuClick(dvlPublish);
    break;
  case 3:
    OnSubMenuClick(dvlNotify);
    break;
  case 4:
    OnSubMenuClick(dvlOptimizationTools);
    break;
  default:
    break;
  }
  // Needed for the other tags, where no menu click has prepared the page that is showing.
  tabPublishMainChange();
  // Filling is over here, and the flag is dropped before the main form is called for the
  // publication's status.
  FUpdating = false;

  if (FMainForm) {
    if (FMainForm->FPublishing) {
      FMainForm->ShowPubStatus(1, QString());
    } else if (!FMainForm->FShowPublishResults) {
      FMainForm->ShowPubStatus(0, QString());
    } else {
      // The result is shown once: the flag is cleared as it is used. The end card must be chosen
      // this late, because both the refresh above and tabPublishMainChange bring back the host
      // card.
      FMainForm->FShowPublishResults = false;
      CardPanelPublish->setCurrentWidget(cpnlPublishEnd);
      FMainForm->ShowPubStatus(0, QString());
    }
  }
  ReloadPublishOptions();
  FSkipOnActivate = true;
}

void TZvMainFrameEnd::RefreshSiteSizeLabel() {
  // Without an open site the label keeps its last text.
  if (TZvSite* site = CurrentSite()) lblSiteSize->setText(site->GetStrSiteSize());
}

bool TZvMainFrameEnd::IsHostConfigured() const {
  TZvSite* site = CurrentSite();
  if (!site) return false;
  // The site's own value comes first, then the program's setting, then "<Customize>". With nothing
  // stored, the name counts as custom and the server is empty, so the answer is false. A named
  // host needs no server: its name alone is enough.
  const QString hostName = site->ReadStrSetting(
      QStringLiteral("site.host"), QStringLiteral("host_name"),
      SettingsIni().ReadString(QStringLiteral("WebHost"), QStringLiteral("HostName"), ZvTr("<Customize>")));
  if (IsCustomHostName(hostName))
    return !site->ReadStrSetting(QStringLiteral("site.host"), QStringLiteral("ftp_server"),
                                 SettingsIni().ReadString(QStringLiteral("WebHost"), QStringLiteral("Host"), QString()))
                .isEmpty();
  return !hostName.isEmpty();
}

bool TZvMainFrameEnd::IsCustomHostName(const QString& hostName) {
  // The name may have been stored in another language than the current one, so the untranslated
  // text is accepted besides the translation, as is any name that begins with "<Person".
  return hostName == ZvTr("<Customize>") || hostName == QLatin1String("<Customize>") ||
         hostName.startsWith(QLatin1String("<Person"));
}

// ---- the optimizer's action button ----

void TZvMainFrameEnd::btnGotoStepClick() {
  // While the topic list is not hidden the button serves that list, and its own tag is not looked
  // at.
  if (!lbxOptTopicsWarnings->isHidden()) {
    if (!lbxOptTopicsWarnings->currentItem()) {
      AppServices().MessageBox(ZvTr("Please select an existing topic"), TZvMsgKind::Error, mbOK, mbOK);
      return;
    }
    // Opening the selected topic is the list's own double click (the advice page's work).
    Q_EMIT lbxOptTopicsWarnings->itemDoubleClicked(lbxOptTopicsWarnings->currentItem());
    return;
  }
  // A button without the property reads as 0, which leads to GotoFrame(0, 0).
  const int tag = btnGotoStep->property("Tag").toInt();
  // 100000 starts the picture optimisation of the advice page; negative tags do nothing.
  if (tag == 100000) RunPictureOptimization();
  if (tag < 0 || tag == 100000) return;
  // The tag packs two numbers, the second below 1000: 5012 calls GotoFrame(5, 12).
  if (FMainForm) FMainForm->GotoFrame(tag / 1000, tag % 1000);
}

// ---- links ----

void TZvMainFrameEnd::OpenAddress(const QString& address) { OpenAddressOrTell(FShellOpen, address); }

void TZvMainFrameEnd::OpenLocalFile(const QString& file) {
  // Made before the opener is called and alive until the method returns; it holds its own copy of
  // the file name.
  const TZvIfNotShown later([file] { TellNotOpened(file, TZvNotOpened::File); });
  // A missing opener is treated like one that failed, and the user is told at once.
  if (!FOpenFile || !FOpenFile(file)) TellNotOpened(file, TZvNotOpened::File);
}

void TZvMainFrameEnd::OpenOnlineLink(int n) { OpenAddress(GetOnlineURL(n)); }

void TZvMainFrameEnd::dvlSiteURLClick() {
  // With Ctrl held the QR picture is made again instead.
  if (AppServices().KeyboardModifiers() & Qt::ControlModifier) {
    RemakeSiteQRCode();
    return;
  }
  OpenAddress(dvlSiteURL->text());
}

void TZvMainFrameEnd::HandleLegalLinkClick(const QString& link, bool& handled) {
  // Only this exact text is a command of the program; any other link is opened as an address.
  if (link != QLatin1String("zv-action:clausia-docs")) {
    OpenAddress(link);
    return;
  }
  // The documents dialog is shown only with a site open; without one, the service's page opens
  // instead, at the address in the settings or, failing that, the built-in one.
  if (CurrentSite()) {
    if (FShowClausiaDocs) FShowClausiaDocs();
  } else {
    OpenAddress(SettingsIni().ReadString(QStringLiteral("General"), QStringLiteral("Clausia"), ZvClausiaHomePage()));
  }
  handled = true;
}

void RegisterPublishFrame() {
  // The frame is made later, when its class name is asked for, so this registration has to come
  // first. An owner that is not the main form gives a null FMainForm, which is why the methods
  // test it before use.
  RegisterWorkFrameClass(QStringLiteral("TZvMainFrameEnd"), [](QWidget* owner) -> TZvCustomMainForm* {
    return new TZvMainFrameEnd(qobject_cast<TZvMainForm*>(owner), owner);
  });
}
