/*
 * Builds the frame that shows the current site's summary, with a side menu that drives a tab
 * widget whose tab bar is hidden. A menu click goes through OnSubmenuClick, which derives the page
 * from the button's name, and tabWebsiteSummaryChange then prepares that page. OnActivate fills
 * the controls from the current site and hands its tag to TagDispatch, which opens a page by the
 * same route. FUpdating is shared by these paths and keeps changes made by the code from being
 * handled as the user's. The unread news are counted on a separate thread, and the result returns
 * to the window's thread before any control or setting is touched.
 */
#include "fzvMainFrameSiteProps.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFileInfo>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogClausiaDocs.h"
#include "fzvMainForm.h"
#include "fzvVersioningPage.h"
#include "sDVGettext.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvDirectories.h"
#include "uzvEventLog.h"
#include "uzvModelControls.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvStepToolbar.h"
#include "uzvWorkFrames.h"
#include "uzvScreenFit.h"
#include "uzvFrameIds.h"

namespace {

const QString kUpdates = QStringLiteral("Updates");

// A static inside the function exists from the first call on, so a factory can be registered early
// without depending on the order in which global objects are built.
TZvVersioningPageFactory& VersioningFactory() {
  static TZvVersioningPageFactory factory;
  return factory;
}

// The text between the first open and the next close marker; the whole text without them.
QString Between(const QString& s, QChar open, QChar close) {
  // For Join the "Affiliate program" with the quote as both markers, a is 9 and b is 27, so the 17
  // characters from position 10 are returned: Affiliate program. The second search starts at a + 1
  // because both markers may be the same character. Without a close marker, everything after the
  // open one is returned.
  const qsizetype a = s.indexOf(open);
  if (a < 0) return s;
  const qsizetype b = s.indexOf(close, a + 1);
  return b < 0 ? s.mid(a + 1) : s.mid(a + 1, b - a - 1);
}

// The maker's options file read with the 200-character value buffer of its readers.
QString Maker(const QString& section, const QString& key, const QString& def) {
  return ReadIniString(MakerOptionsFile(), section, key, def, 200);
}

// The two further product buttons: their sections in the options file. They have no home
// page of their own, so a section without "name" and "url" leaves its button hidden.
struct TProduct {
  const char* button;
  const char* section;
};
// The button names must equal the object names given in BuildSideMenu: the constructor finds the
// buttons by these names and uses the result at once.
const TProduct kProducts[] = {{"dvlProduct2", "Product2"}, {"dvlProduct3", "Product3"}};

}  // namespace

void SetVersioningPageFactory(TZvVersioningPageFactory factory) { VersioningFactory() = std::move(factory); }
bool HasVersioningPageFactory() { return bool(VersioningFactory()); }

TZvMainFrameSiteProps::TZvMainFrameSiteProps(TZvMainForm* main, QWidget* owner)
    : TZvCustomMainForm(owner), FMainForm(main) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  FramePageControl = new QStackedWidget(this);
  FramePageControl->setObjectName(QStringLiteral("FramePageControl"));
  outer->addWidget(FramePageControl);
  tabSiteInfos = new QWidget(FramePageControl);
  tabSiteInfos->setObjectName(QStringLiteral("tabSiteInfos"));
  tabChooseTemplate = new QWidget(FramePageControl);
  tabChooseTemplate->setObjectName(QStringLiteral("tabChooseTemplate"));
  tabChooseTemplate->setProperty("Tag", 1);
  tabStartNewSite = new QWidget(FramePageControl);
  tabStartNewSite->setObjectName(QStringLiteral("tabStartNewSite"));
  FramePageControl->addWidget(tabSiteInfos);
  FramePageControl->addWidget(tabChooseTemplate);
  FramePageControl->addWidget(tabStartNewSite);

  // The two panels come first because BuildSideMenu fills one and BuildPages the other. All
  // controls have to exist before the signals are connected further down.
  const TZvSideMenuPanels panels = MakeSideMenuPanels(tabSiteInfos);
  pnlSidebar = panels.Sidebar;
  pnlContent = panels.Content;
  shpST = panels.Marker;
  BuildSideMenu();
  BuildPages();
  BuildGeneralPage();
  BuildGalleryPage();
  BuildNewSiteOptionsPage();

  // Calls that leave the frame, such as the browser, the file dialog and the network test, go
  // through these members. They are read at the moment of use, so a replacement set after
  // construction takes effect.
  FShellOpen = [](const QString& address) { return ShellOpenWebAddress(address); };
  FGetOpenFileName = [this](const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(this, title, QString(), filter);
  };
  FInternetAvailable = [] { return IsInternetAvailable(3000, false); };
  // The news feed of the maker's blog is read by the main window's news command, which is
  // not there yet: nothing counts as unread until it is.
  FGetUnreadBlogNews = [] { return 0; };
  FSetBlogNewsAsViewed = [] {};
  FShowClausiaDocs = [] { ShowClausiaDocsDialog(); };
  FBeep = [] { QApplication::beep(); };
  // Off the screen (tests of the windows) the gallery's browsers are left out.
  FUseGalleryBrowsers = QGuiApplication::platformName() != QLatin1String("offscreen");

  // Each button passes itself on, since its object name decides the page. "New Website" and "Open
  // a Website" are left out because they have no page in the tab widget.
  for (QToolButton* b : {dvlGeneral, dvlBackup, dvlRestore, dvlGit, dvlUSB, dvlUpdate})
    connect(b, &QToolButton::clicked, this, [this, b] { OnSubmenuClick(b); });
  dvlUpdate->setVisible(tabUpdate != nullptr);
  // A set tabUpdate implies a main window, as BuildPages takes the page from there; FMainForm
  // therefore needs no test of its own here.
  if (tabUpdate) connect(FMainForm->lblNewClausia, &TDVLabel::clicked, this, [this] { lblNewClausiaClick(); });
  connect(dvlNewSite, &QToolButton::clicked, this, [this] { dvlNewSiteClick(dvlNewSite); });
  connect(dvlOpenSite, &QToolButton::clicked, this, [this] { dvlToOpenSite(); });
  connect(dvlZarvoBlog, &QToolButton::clicked, this, [this] { dvlZarvoBlogClick(); });
  connect(dvlAffiliateProgram, &QToolButton::clicked, this, [this] { dvlAffiliateProgramClick(); });
  connect(dvlWhatsAppChannel, &QToolButton::clicked, this, [this] { dvlWhatsAppChannelClick(); });
  connect(dvlYoutubeChannel, &QToolButton::clicked, this, [this] { dvlYoutubeChannelClick(); });
  connect(dvlClausiaAI, &QToolButton::clicked, this, [this] { dvlClausiaAIClick(); });
  connect(lblNewClausia, &TDVLabel::clicked, this, [this] { lblNewClausiaClick(); });
  for (QToolButton* b : {dvlQuiply, dvlProduct2, dvlProduct3})
    connect(b, &QToolButton::clicked, this, [this, b] { dvlQuiplyClick(b); });
  // Qt emits currentChanged for changes made by code as well, so the flag keeps a page from being
  // prepared twice.
  connect(tabWebsiteSummary, &QTabWidget::currentChanged, this, [this] {
    if (!FUpdating) tabWebsiteSummaryChange();
  });
  ConnectGeneralPage();
  // A page taller than a small screen scrolls on its own.
  ZvScrollPages(tabWebsiteSummary);
  FormCreated();

  // Creation proper.
  FUpdating = true;
  try {
    // Both channel buttons are created with the same translatable caption. Exchanging the one word
    // turns "YouTube channel" into "WhatsApp channel" without a second text to translate.
    dvlWhatsAppChannel->setText(
        QString(dvlWhatsAppChannel->text()).replace(QStringLiteral("YouTube"), QStringLiteral("WhatsApp"), Qt::CaseInsensitive));
    FStartBlankTheme = false;
    ShowNewFeatureHint(lblNewClausia, -100, 0);
    ShowNewFeatureHint(lblNewClausia2, -100, 0);

    const QString lang = GetUILangCode();
    // Only the value "0" switches a product off; a missing entry counts as on. A "%s" in the
    // address becomes the language code, so a path /%s/help gives /fr/help for the code fr. The
    // result is kept in HelpKeyword, where dvlQuiplyClick reads it. isHidden is asked rather than
    // isVisible, which would be false for every button while the window is not yet shown.
    const auto product = [&lang](QToolButton* b, const QString& section, const QString& home) {
      b->setVisible(Maker(section, QStringLiteral("enabled"), QStringLiteral("1")) != QLatin1String("0"));
      if (b->isHidden()) return;
      const QString url = Maker(section, QStringLiteral("url"), home).replace(QLatin1String("%s"), lang);
      b->setProperty("HelpKeyword", url);
    };
    product(dvlQuiply, QStringLiteral("Quiply"), QuiplyBaseUrl() + u'/');
    for (const TProduct& p : kProducts) {
      auto* b = findChild<QToolButton*>(QString::fromLatin1(p.button));
      const QString section = QString::fromLatin1(p.section);
      product(b, section, QString());
      const QString name = Maker(section, QStringLiteral("name"), QString());
      // A product that was switched off returned before its address was set, so the empty
      // HelpKeyword keeps its button hidden here as well.
      if (name.isEmpty() || b->property("HelpKeyword").toString().isEmpty()) b->hide();
      b->setText(name);
    }
    // The affiliate address is the hint of the main window's affiliate link.
    const QWidget* affiliate = FMainForm ? FMainForm->findChild<QWidget*>(QStringLiteral("dvlAffiliateHelp")) : nullptr;
    const QString affiliateUrl = affiliate ? affiliate->toolTip() : QString();
    dvlAffiliateProgram->setVisible(!affiliateUrl.isEmpty());
    if (!affiliateUrl.isEmpty()) dvlAffiliateProgram->setText(Between(ZvTr("Join the \"Affiliate program\""), u'"', u'"'));

    // The side menu replaces the tab bar, but the tab texts are still needed: OnSubmenuClick
    // copies them into the title above the page.
    tabWebsiteSummary->tabBar()->hide();
    tabWebsiteSummary->setCurrentWidget(tabGeneral);
    tabWebsiteSummary->setTabText(tabWebsiteSummary->indexOf(tabGeneral), lblMainTitle->text());
    // The news page's caption is written in capitals.
    if (tabUpdate) {
      const int news = tabWebsiteSummary->indexOf(tabUpdate);
      tabWebsiteSummary->setTabText(news, tabWebsiteSummary->tabText(news).toUpper());
    }
    // No click has happened yet, so the entry of the opening page is marked by hand.
    FSelectedMenuLabel = dvlGeneral;
    shpST->show();
    PlaceSelectionShape();
  } catch (...) {
    // The flag is cleared on the failing path too before the exception goes on.
    FUpdating = false;
    throw;
  }
  FUpdating = false;
}

// The object names are more than labels: "dvl" is exchanged for "tab" to find the page, so
// dvlBackup opens tabBackup. Renaming a button without its page breaks the link. The captions are
// only marked for translation here.
void TZvMainFrameSiteProps::BuildSideMenu() {
  // The cast is unchecked and relies on MakeSideMenuPanels giving the sidebar a vertical box
  // layout.
  auto* side = static_cast<QVBoxLayout*>(pnlSidebar->layout());
  dvlGeneral = SideMenuButton(pnlSidebar, "dvlGeneral", ZvTrNoop("General"), "home-outline");
  dvlNewSite = SideMenuButton(pnlSidebar, "dvlNewSite", ZvTrNoop("New Website"), "plus-box-outline");
  dvlOpenSite = SideMenuButton(pnlSidebar, "dvlOpenSite", ZvTrNoop("Open a Website"), "folder-open");
  dvlBackup = SideMenuButton(pnlSidebar, "dvlBackup", ZvTrNoop("Backup"), "archive-arrow-down-outline");
  dvlRestore = SideMenuButton(pnlSidebar, "dvlRestore", ZvTrNoop("Restore"), "backup-restore");
  dvlGit = SideMenuButton(pnlSidebar, "dvlGit", ZvTrNoop("Versioning"), "source-branch");
  dvlUSB = SideMenuButton(pnlSidebar, "dvlUSB", ZvTrNoop("Zarvo Portable"), "usb-flash-drive-outline");
  dvlUpdate = SideMenuButton(pnlSidebar, "dvlUpdate", ZvTrNoop("News and links"), "newspaper-variant-outline");
  dvlZarvoBlog = SideMenuButton(pnlSidebar, "dvlZarvoBlog", ZvTrNoop("Blog"), "rss");
  dvlAffiliateProgram = SideMenuButton(pnlSidebar, "dvlAffiliateProgram", ZvTrNoop("Affiliate"), "cash-multiple");
  dvlAffiliateProgram->setToolTip(ZvTrNoop("Promote Zarvo and earn money"));
  dvlWhatsAppChannel = SideMenuButton(pnlSidebar, "dvlWhatsAppChannel", ZvTrNoop("YouTube channel"), "whatsapp");
  dvlYoutubeChannel = SideMenuButton(pnlSidebar, "dvlYoutubeChannel", ZvTrNoop("YouTube channel"), "youtube");
  dvlClausiaAI = SideMenuButton(pnlSidebar, "dvlClausiaAI", ZvTrNoop("Clausia AI"), "scale-balance");
  dvlClausiaAI->setToolTip(ZvTrNoop("ClausiaAI to get all your website's legal documents"));
  lblNewClausia = new TDVLabel(pnlSidebar);
  lblNewClausia->setObjectName(QStringLiteral("lblNewClausia"));
  lblNewClausia->setText(ZvTrNoop("New !"));
  lblNewClausia->setToolTip(ZvTrNoop("More information"));
  lblNewClausia->SetHyperLink(true);
  dvlQuiply = SideMenuButton(pnlSidebar, "dvlQuiply", "Quiply", "email-fast-outline");
  dvlQuiply->setToolTip(ZvTrNoop("Find out how to use Quiply now !"));
  // Stays hidden until the constructor has read the product's section of the options file.
  dvlQuiply->hide();
  dvlProduct2 = SideMenuButton(pnlSidebar, "dvlProduct2", "", "star-outline");
  dvlProduct3 = SideMenuButton(pnlSidebar, "dvlProduct3", "", "star-outline");

  for (QToolButton* b : {dvlGeneral, dvlNewSite, dvlOpenSite, dvlBackup, dvlRestore, dvlGit, dvlUSB}) side->addWidget(b);
  side->addWidget(SideMenuSeparator(pnlSidebar));
  for (QToolButton* b : {dvlUpdate, dvlZarvoBlog, dvlAffiliateProgram, dvlWhatsAppChannel, dvlYoutubeChannel})
    side->addWidget(b);
  side->addWidget(SideMenuSeparator(pnlSidebar));
  auto* clausia = new QHBoxLayout;
  clausia->addWidget(dvlClausiaAI, 1);
  clausia->addWidget(lblNewClausia);
  side->addLayout(clausia);
  for (QToolButton* b : {dvlQuiply, dvlProduct2, dvlProduct3}) side->addWidget(b);
  side->addStretch(1);

  // The news badge: a round picture on the blog entry with the count on it.
  imgZarvoBlogAlert = new QLabel(dvlZarvoBlog);
  imgZarvoBlogAlert->setObjectName(QStringLiteral("imgZarvoBlogAlert"));
  // A radius of 10 on a square of 20 gives the circle. The badge is a child of the blog button but
  // in no layout, so PlaceNewsBadge has to move it whenever the button changes size.
  imgZarvoBlogAlert->setFixedSize(20, 20);
  imgZarvoBlogAlert->setStyleSheet(QStringLiteral("background-color:#e02020;border-radius:10px;"));
  imgZarvoBlogAlert->setCursor(Qt::PointingHandCursor);
  dvlZarvoBlogAlert = new QLabel(QStringLiteral("?"), imgZarvoBlogAlert);
  dvlZarvoBlogAlert->setObjectName(QStringLiteral("dvlZarvoBlogAlert"));
  dvlZarvoBlogAlert->setGeometry(0, 0, 20, 20);
  dvlZarvoBlogAlert->setAlignment(Qt::AlignCenter);
  dvlZarvoBlogAlert->setStyleSheet(QStringLiteral("color:white;font-weight:bold;background:transparent;"));
  imgZarvoBlogAlert->hide();
  dvlZarvoBlogAlert->hide();
  // eventFilter turns a release on the badge or its number into a click on the blog entry. The
  // button and the sidebar are watched for size changes, after which the badge and the selection
  // marker must be placed again.
  imgZarvoBlogAlert->installEventFilter(this);
  dvlZarvoBlogAlert->installEventFilter(this);
  dvlZarvoBlog->installEventFilter(this);
  pnlSidebar->installEventFilter(this);
}

void TZvMainFrameSiteProps::BuildPages() {
  auto* content = new QVBoxLayout(pnlContent);
  lblMainTitle = new QLabel(ZvTrNoop("Your website"), pnlContent);
  lblMainTitle->setObjectName(QStringLiteral("lblMainTitle"));
  QFont big = lblMainTitle->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  lblMainTitle->setFont(big);
  content->addWidget(lblMainTitle);
  tabWebsiteSummary = new QTabWidget(pnlContent);
  tabWebsiteSummary->setObjectName(QStringLiteral("tabWebsiteSummary"));
  tabWebsiteSummary->setDocumentMode(true);
  content->addWidget(tabWebsiteSummary, 1);
  const auto page = [this](const char* name, const char* caption) {
    auto* w = new QWidget(tabWebsiteSummary);
    w->setObjectName(QString::fromLatin1(name));
    tabWebsiteSummary->addTab(w, QString::fromUtf8(caption));
    return w;
  };
  // The order of these pages matters: general is 0, backup 1, restore 2, portable 3 and versioning
  // 4. OnSubmenuClick uses the index to decide what may be opened during a publication, so a new
  // page belongs after the first two unless it may be opened then.
  tabGeneral = page("tabGeneral", ZvTrNoop("Your website"));
  tabBackup = page("tabBackup", ZvTrNoop("Backup your work"));
  tabRestore = page("tabRestore", ZvTrNoop("Restore a backup"));
  tabUSB = page("tabUSB", ZvTrNoop("Portable Zarvo"));
  tabGIT = page("tabGIT", ZvTrNoop("Versioning"));
  // The main window's news page: the version, the maker's links and the licence agreement.
  if (FMainForm && FMainForm->tabUpdate) {
    // addTab takes the widget over from its former parent, so the main window's pointer and this
    // one name the same page.
    tabUpdate = FMainForm->tabUpdate;
    tabWebsiteSummary->addTab(tabUpdate, ZvTrNoop("News and links"));
  }

  BuildBackupPage();
  BuildRestorePage();
  BuildPortablePage();

  auto* git = new QVBoxLayout(tabGIT);
  git->setContentsMargins(0, 0, 0, 0);
  // Without a factory the tab stays empty. GetGitActiveVersion and ListGitVersions test their
  // callbacks, so they still work and give an empty name or do nothing.
  if (VersioningFactory()) {
    FVersioningPage = VersioningFactory()(this, tabGIT);
    if (FVersioningPage) git->addWidget(FVersioningPage);
  }
}

// ---- side menu and pages ----

bool TZvMainFrameSiteProps::IsSiteInfosActivated() const { return FramePageControl->currentWidget() == tabSiteInfos; }

void TZvMainFrameSiteProps::ActivateSiteInfos() { FramePageControl->setCurrentWidget(tabSiteInfos); }

void TZvMainFrameSiteProps::ShowSidePanel(bool bShow) {
  // Equal values mean that a change is needed: hidden and to be shown, or shown and to be hidden.
  // isHidden reflects the panel's own state even while the window is not on the screen.
  if (pnlSidebar->isHidden() == bShow) pnlSidebar->setVisible(bShow);
}

bool TZvMainFrameSiteProps::IsSidePanelVisible() { return !pnlSidebar->isHidden(); }

int TZvMainFrameSiteProps::OnContextHelp() {
  // The template page and the backup and restore pages have their own help numbers; the base class
  // answers for the rest.
  if (FramePageControl->currentWidget() == tabChooseTemplate) return 6;
  if (FramePageControl->currentWidget() == tabSiteInfos &&
      (tabWebsiteSummary->currentWidget() == tabBackup || tabWebsiteSummary->currentWidget() == tabRestore))
    return 34;
  return TZvCustomMainForm::OnContextHelp();
}

void TZvMainFrameSiteProps::PlaceSelectionShape() {
  if (!FSelectedMenuLabel) {
    shpST->hide();
    return;
  }
  PlaceSideMenuMarker(shpST, FSelectedMenuLabel);
}

void TZvMainFrameSiteProps::OnSubmenuClick(QObject* Sender) {
  if (!Sender) return;
  QString name = Sender->objectName();
  const qsizetype i = name.indexOf(QLatin1String("dvl"));
  if (i >= 0) name.replace(i, 3, QStringLiteral("tab"));
  QWidget* page = nullptr;
  // The comparison ignores case because dvlGit gives tabGit while the page is called tabGIT. A
  // sender without a matching page leaves the current page alone.
  for (int p = 0; p < tabWebsiteSummary->count(); ++p)
    if (tabWebsiteSummary->widget(p)->objectName().compare(name, Qt::CaseInsensitive) == 0)
      page = tabWebsiteSummary->widget(p);
  if (page) {
    const int index = tabWebsiteSummary->indexOf(page);
    // Only the general and backup pages (and the news page, which changes nothing) may be
    // opened while a publication runs.
    if (FMainForm && FMainForm->FPublishing && index > 1 && page != tabUpdate) {
      // Leaving here keeps the page, the title and the marker as they were, so the menu still
      // shows what is really open.
      if (FBeep) FBeep();
      return;
    }
    {
      // The page change below runs once, not also from the page control's own event.
      const bool updating = FUpdating;
      FUpdating = true;
      tabWebsiteSummary->setCurrentWidget(page);
      FUpdating = updating;
    }
    lblMainTitle->setText(u' ' + tabWebsiteSummary->tabText(index));
    // Called directly because Qt sends no change signal when the page is already the current one,
    // and its content should be refreshed then too.
    tabWebsiteSummaryChange();
  }
  if (Sender == dvlRestore && lvwArchives->headerItem()) {
    lvwArchives->headerItem()->setText(1, ZvTr("Size"));
    lvwArchives->headerItem()->setText(2, ZvTr("Date"));
  }
  if (Sender == dvlBackup && pgcBackupType->currentWidget() == tabMultipleSites) pgcBackupTypeChange();
  // The marker belongs to the sidebar's own buttons. For another sender it is hidden, while the
  // last marked button stays remembered.
  if (auto* b = qobject_cast<QToolButton*>(Sender); b && b->parent() == pnlSidebar) {
    FSelectedMenuLabel = b;
    shpST->show();
    PlaceSelectionShape();
  } else {
    shpST->hide();
  }
}

void TZvMainFrameSiteProps::tabWebsiteSummaryChange() {
  QWidget* page = tabWebsiteSummary->currentWidget();
  if (page == tabBackup || page == tabRestore) {
    // The versioning choices of the backup and restore pages.
    chkExcludeGitFromBackup->setChecked(false);
    chkExcludeGitFromBackup->hide();
    rbtRestoreInActiveGitVersion->setChecked(false);
    rbtRestoreInActiveGitVersion->hide();
    // The version choice may be hidden, so one of the two other restore targets has to be
    // selected; a new website is the default.
    if (rbtRestoreInSameSite->isChecked() == false && rbtRestoreInNewSite->isChecked() == false)
      rbtRestoreInNewSite->setChecked(true);
    TZvSite* site = CurrentSite();
    // Without a site, or with versioning off, both version choices stay hidden as set above.
    if (site && site->IsGitEnabled()) {
      const QString version = GetGitActiveVersion();
      chkExcludeGitFromBackup->setText(
          QString(ZvTr("Backup only the active version \"%s\" and exclude all versioning information from the backup"))
              .replace(QLatin1String("%s"), version));
      chkExcludeGitFromBackup->show();
      rbtRestoreInActiveGitVersion->setText(
          QString(ZvTr("On your current website into the active version \"%s\" (keep the other versions)"))
              .replace(QLatin1String("%s"), version));
      rbtRestoreInActiveGitVersion->show();
    }
    if (page == tabBackup) tabBackupShow();
    else tabRestoreShow();
  }
  // The versions are listed again at each opening of the page, so changes made elsewhere show up.
  if (page == tabGIT) ListGitVersions();
}

QString TZvMainFrameSiteProps::GetGitActiveVersion() const { return FGitActiveVersion ? FGitActiveVersion() : QString(); }

void TZvMainFrameSiteProps::ListGitVersions() {
  if (FListGitVersions) FListGitVersions();
}

void TZvMainFrameSiteProps::dvlToOpenSite() {
  if (FMainForm) FMainForm->GotoFrame(zfSites, zlBack);
}

void TZvMainFrameSiteProps::dvlSaveChangesClick() {
  if (FMainForm) FMainForm->SaveSite(false);
}

// Tag 0 matches no case in TagDispatch: a site with content returns to its summary on the page
// last shown. An empty site still goes to the new site page, because OnActivate replaces the tag.
void TZvMainFrameSiteProps::btnBackClick() { OnActivate(true, 0); }

void TZvMainFrameSiteProps::RefreshSiteSizeLabel() {
  if (TZvSite* site = CurrentSite()) lblSiteSize->setText(site->GetStrSiteSize());
}

void TZvMainFrameSiteProps::RefreshArchiveFolder() {
  TZvSite* site = CurrentSite();
  if (!site) return;
  // A restore needs a selected archive. This runs on each activation, before the page is opened.
  sbtDoRestore->setEnabled(lvwArchives->currentItem() != nullptr);
  const QString folder = site->GetZvaBackupFolder();
  // A folder that is set but does not exist on the disk is shown as not defined.
  const QString shown = QFileInfo(folder).isDir() ? folder : ZvTr("<not defined yet>");
  lblArchivesLocation->setText(shown);
  sbtBrowseBackupFolder->setText(shown);
}

// ---- activation ----

void TZvMainFrameSiteProps::OnActivate(bool bActivate, int Tag) {
  TZvCustomMainForm::OnActivate(bActivate, Tag);
  TZvSite* site = CurrentSite();
  if (!site || !bActivate) return;
  FUpdating = true;
  // Clears the flag on every way out, including an exception while the pages are being filled;
  // otherwise the frame would go on ignoring the user's changes.
  struct TReset {
    bool& flag;
    ~TReset() { flag = false; }
  } reset{FUpdating};

  if (FMainForm && FMainForm->IsSiteEmpty()) {
    // The requested page is overridden, since a site without content has nothing to summarise; tag
    // 4 leads to the new site page.
    Tag = 4;
    FMainForm->EnabledStepButtons(true, false, false, false, false);
    FMainForm->EnableBuildButtons(false, true, true);
  } else {
    if (FMainForm) {
      FMainForm->EnabledStepButtons(true, true, true, true, true);
      FMainForm->EnableBuildButtons(true, true, true);
      FMainForm->pnlToolbar->btnBuild->show();
    }
    FramePageControl->setCurrentWidget(tabSiteInfos);
  }
  // While this is set, an activation only opens the page and refills nothing. It has to be false
  // again before the fields can take the values of another site.
  if (FSkipOnActivate) {
    // The page asked for is shown as after a full activation, with the controls filled.
    FUpdating = false;
    TagDispatch(Tag);
    return;
  }
  RefreshNewsBadge();
  FillGeneralPage();
  // The backup and restore pages.
  FillBackupPage();
  FillArchivesList();
  RefreshArchiveFolder();
  dvlUSB->setEnabled(!IsPortable());
  // On a portable installation the entry is disabled and the fields of its page are not filled.
  if (dvlUSB->isEnabled()) {
    edtUSBPath->setText(site->XMLData()->ReadString(QStringLiteral("site.portable.folder"), QString()));
    rbtUSBSendClick();
  }
  // Cleared before the page is opened, so that the handlers behind TagDispatch act as they do for
  // a click by the user.
  FUpdating = false;
  TagDispatch(Tag);
  // Set last: if filling or opening fails with an exception, the next activation does the full
  // work again.
  FSkipOnActivate = true;
}

// Each known tag is played as a click on a menu entry, so the title, the marker and the
// publication rule apply as usual. Other tags leave the current page in place.
void TZvMainFrameSiteProps::TagDispatch(int Tag) {
  RefreshArchiveFolder();
  switch (Tag) {
  case 2:
    OnSubmenuClick(dvlBackup);
    break;
  case 3:
    OnSubmenuClick(dvlGeneral);
    break;
  case 4:
    dvlNewSiteClick(dvlNewSite);
    break;
  case 6:
    OnSubmenuClick(dvlRestore);
    break;
  case 7:
    OnSubmenuClick(dvlGit);
    break;
  default:
    break;
  }
}

// ---- news badge ----

// A check of the news: it owns what it uses, so that it may end after the frame.
struct TZvMainFrameSiteProps::TNewsCheck {
  // Copies of the frame's actions, taken before the thread starts, so the thread does not read the
  // frame's members.
  std::function<bool()> InternetAvailable;
  std::function<int()> GetUnreadBlogNews;
  // Written by the thread and read only after it has finished, which is why it needs no lock.
  int Count = 0;
};

TZvMainFrameSiteProps::~TZvMainFrameSiteProps() {
  // A check still running ends on its own; it is given a moment so that it does not outlive
  // the program's settings.
  const QDeadlineTimer deadline(2000);
  // One deadline serves all threads, so closing waits two seconds in total and not for each: if
  // the first takes 1.5 seconds, the second has 0.5 left. Threads that already deleted themselves
  // are null here.
  for (const QPointer<QThread>& thread : std::as_const(FNewsThreads))
    if (thread) thread->wait(deadline);
}

void TZvMainFrameSiteProps::RefreshNewsBadge() {
  TDVIniFile& ini = SettingsIni();
  const int count = ini.ReadInteger(kUpdates, QStringLiteral("BlogPostCount"), -1);
  const QDateTime last = ini.ReadDateTime(kUpdates, QStringLiteral("LastBlogPostCountCheck"), QDateTime());
  const QDateTime now = QDateTime::currentDateTime();
  // A check 90 minutes ago gives 5400 / 3600 = 1.5 hours and starts a new one; after 30 minutes,
  // 0.5 keeps the stored count. Without a valid date the huge value forces a check.
  const double hours = last.isValid() ? double(last.secsTo(now)) / 3600.0 : 1e9;
  // A count of -1 means that none was ever stored. A check still under way prevents a second one.
  if ((count < 0 || hours > 1.0) && !FNewsCheck) {
    auto check = std::make_shared<TNewsCheck>();
    check->InternetAvailable = FInternetAvailable;
    check->GetUnreadBlogNews = FGetUnreadBlogNews;
    QThread* thread = QThread::create([check] {
      // The connection is tested first, and the feed is asked only when there is one; otherwise
      // the count is 0.
      check->Count = check->InternetAvailable && check->InternetAvailable() && check->GetUnreadBlogNews
                         ? check->GetUnreadBlogNews()
                         : 0;
    });
    // With the frame as receiver, the answer is handled in the window's thread, and the call is
    // dropped if the frame is gone by then. The captured pointer keeps the check alive until that
    // moment.
    connect(thread, &QThread::finished, this, [this, check] { NewsCheckEnded(check); });
    // Remembered before the thread starts, because NewsCheckEnded accepts only the check that is
    // stored here.
    FNewsCheck = check;
    StartNewsThread(thread);
  }
  FillOptimizationAdvice();
  // Until the check answers, the count known so far.
  ShowNewsCount(qMax(count, 0));
}

void TZvMainFrameSiteProps::StartNewsThread(QThread* thread) {
  // The thread object deletes itself after its end. The list holds guarded pointers that turn null
  // then, and the next start removes those entries.
  connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  FNewsThreads.removeAll(nullptr);
  FNewsThreads << thread;
  thread->start();
}

void TZvMainFrameSiteProps::NewsCheckEnded(const std::shared_ptr<TNewsCheck>& check) {
  // A check whose answer is no longer wanted (the news were opened meanwhile) changes nothing.
  if (FNewsCheck != check) return;
  FNewsCheck.reset();
  // Count and time are stored together: the hour during which RefreshNewsBadge relies on the count
  // begins with this answer.
  SettingsIni().WriteInteger(kUpdates, QStringLiteral("BlogPostCount"), check->Count);
  SettingsIni().WriteDateTime(kUpdates, QStringLiteral("LastBlogPostCountCheck"), QDateTime::currentDateTime());
  ShowNewsCount(check->Count);
}

void TZvMainFrameSiteProps::ShowNewsCount(int count) {
  const bool show = count > 0;
  imgZarvoBlogAlert->setVisible(show);
  dvlZarvoBlogAlert->setVisible(show);
  // The circle has room for two digits, so 100 and more show as "?"; the hint still gives the
  // exact number.
  dvlZarvoBlogAlert->setText(count >= 1 && count <= 99 ? QString::number(count) : QStringLiteral("?"));
  const QString hint = count > 1 ? QString(ZvTr("You did not read the %d latest news")).replace(QLatin1String("%d"), QString::number(count))
                                 : ZvTr("You did not read 1 latest news");
  imgZarvoBlogAlert->setToolTip(hint);
  dvlZarvoBlog->setToolTip(show ? hint : QString());
  PlaceNewsBadge();
}

void TZvMainFrameSiteProps::PlaceNewsBadge() {
  const int h = dvlZarvoBlog->height();
  // Puts the badge 8 pixels from the right edge and centres it vertically: in a button of 200 by
  // 32 it lands at 172, 6. For a button narrower than 28 pixels the position would be negative, so
  // it is held at 0.
  imgZarvoBlogAlert->move(std::max(0, dvlZarvoBlog->width() - imgZarvoBlogAlert->width() - 8),
                          (h - imgZarvoBlogAlert->height()) / 2);
}

bool TZvMainFrameSiteProps::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == imgZarvoBlogAlert || watched == dvlZarvoBlogAlert) && event->type() == QEvent::MouseButtonRelease) {
    dvlZarvoBlogClick();
    return true;
  }
  if (watched == dvlZarvoBlog && event->type() == QEvent::Resize) PlaceNewsBadge();
  if (watched == pnlCrm && event->type() == QEvent::Resize) pnlCrmResize();
  // A layout request counts as well, because showing or hiding an entry can move the selected
  // button without resizing the sidebar.
  if (watched == pnlSidebar && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
    PlaceSelectionShape();
  return TZvCustomMainForm::eventFilter(watched, event);
}

// ---- links ----

void TZvMainFrameSiteProps::OpenMakerLink(const QString& key, const QString& def) {
  // The interface language is tried first, then English, then the default: for the key Blog and
  // the language fr these are BlogFR, BlogEN and def. If all are empty, nothing is opened.
  QString url = Maker(kGeneralSection, key + GetUILangCode().toUpper(), QString());
  if (url.isEmpty()) url = Maker(kGeneralSection, key + QStringLiteral("EN"), def);
  if (FShellOpen && !url.isEmpty()) FShellOpen(url);
}

void TZvMainFrameSiteProps::dvlZarvoBlogClick() {
  OpenMakerLink(QStringLiteral("Blog"), MakerHomePage() + QStringLiteral("en/blog/"));
  imgZarvoBlogAlert->hide();
  dvlZarvoBlogAlert->hide();
  // Drops the pending check: its thread runs on, but NewsCheckEnded no longer recognises it, so a
  // late answer cannot bring the badge back.
  FNewsCheck.reset();
  // Marking the news as read reads the feed: on a thread of its own, the window goes on.
  if (FSetBlogNewsAsViewed) {
    StartNewsThread(QThread::create(FSetBlogNewsAsViewed));
  }
}

void TZvMainFrameSiteProps::dvlWhatsAppChannelClick() {
  OpenMakerLink(QStringLiteral("ZarvoWhatsAppHelp"), MakerHomePage() + QStringLiteral("en/whatsapp/"));
}

void TZvMainFrameSiteProps::dvlYoutubeChannelClick() {
  OpenMakerLink(QStringLiteral("YouTubeChannel"), MakerHomePage() + QStringLiteral("en/videos/"));
}

void TZvMainFrameSiteProps::dvlAffiliateProgramClick() {
  const QWidget* affiliate = FMainForm ? FMainForm->findChild<QWidget*>(QStringLiteral("dvlAffiliateHelp")) : nullptr;
  // The address is read again from the hint at each click, so a value that changed after
  // construction is used.
  if (affiliate && FShellOpen && !affiliate->toolTip().isEmpty()) FShellOpen(affiliate->toolTip());
}

void TZvMainFrameSiteProps::dvlQuiplyClick(QObject* Sender) {
  // Serves all three product buttons, each carrying the address that the constructor stored on it.
  // A button without one does nothing.
  const QString url = Sender ? Sender->property("HelpKeyword").toString() : QString();
  if (FShellOpen && !url.isEmpty()) FShellOpen(url);
}

void TZvMainFrameSiteProps::dvlClausiaAIClick() {
  // With a site open the documents dialog is shown; without one there is nothing to make documents
  // for, and the product's web page opens instead.
  if (CurrentSite()) {
    if (FShowClausiaDocs) FShowClausiaDocs();
    return;
  }
  const QString url = SettingsIni().ReadString(kGeneralSection, QStringLiteral("Clausia"), ZvClausiaHomePage());
  if (FShellOpen) FShellOpen(url);
}

void TZvMainFrameSiteProps::lblNewClausiaClick() {
  QString url = Maker(kGeneralSection, QStringLiteral("Clausia_blog"), MakerHomePage() + QStringLiteral("en/clausia/"));
  // French readers get the French page by exchanging the first "/en/" for "/fr/". An address
  // without that part is used as it stands.
  if (GetUILangCode().toUpper() == QLatin1String("FR")) {
    const qsizetype i = url.indexOf(QLatin1String("/en/"));
    if (i >= 0) url.replace(i, 4, QStringLiteral("/fr/"));
  }
  if (FShellOpen) FShellOpen(url);
}

// ---- browsers ----

void TZvMainFrameSiteProps::WMBrowserClosed(int which) {
  QPointer<QWidget>& parent = which == 0 ? crwTplPreview : crwSitesTpl;
  // The guarded pointer is null once the widget is gone, so a second closing message for the same
  // browser does nothing.
  if (parent) delete parent.data();
  parent = nullptr;
}

void TZvMainFrameSiteProps::OnBeforeClose() {
  const struct {
    int which;
    QPointer<QWidget>* parent;
    const char* line;
  } browsers[] = {
      {0, &crwTplPreview, "CEF: crwTplPreview toujours actif apres timeout, fermeture forcee"},
      {1, &crwSitesTpl, "CEF: crwSitesTpl toujours actif apres timeout, fermeture forcee"},
  };
  for (const auto& b : browsers) {
    if (!*b.parent) continue;
    // The browser's close event comes back as a posted message.
    QMetaObject::invokeMethod(this, [this, w = b.which] { WMBrowserClosed(w); }, Qt::QueuedConnection);
    // The loop has to process events, because the queued call above is what deletes the browser
    // and empties the pointer being tested. Each browser gets its own waiting time; when that runs
    // out, a line is logged and the next one follows.
    QDeadlineTimer deadline(FBrowserCloseWaitMs);
    while (*b.parent && !deadline.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (*b.parent) LogEvent(QString::fromLatin1(b.line));
  }
}

// The versioning page of the main window's frame, with the window as its host; the page
// owns the host.
static QWidget* MakeVersioningPage(TZvMainFrameSiteProps* frame, QWidget* tab) {
  IZvVersioningHost* host = frame->FMainForm ? MakeMainFormVersioningHost(frame->FMainForm).release() : nullptr;
  auto* page = new TZvVersioningPage(host, tab);
  // Qt emits destroyed from the base destructor, after the page's own destructor has run, so the
  // page can use its host until its very end.
  QObject::connect(page, &QObject::destroyed, [host] { delete host; });
  // Both callbacks hold the page as a plain pointer. The page sits inside the frame's tab, so the
  // two live and end together.
  frame->FGitActiveVersion = [page] { return page->GetGitActiveVersion(); };
  frame->FListGitVersions = [page] { page->btnListGitVersionsClick(); };
  return page;
}

void RegisterSitePropsFrame() {
  // A factory that was set earlier is kept, so a caller can supply another versioning page by
  // registering it first.
  if (!VersioningFactory()) SetVersioningPageFactory(MakeVersioningPage);
  RegisterWorkFrameClass(QStringLiteral("TZvMainFrameSiteProps"), [](QWidget* owner) -> TZvCustomMainForm* {
    // An owner that is not the main window gives a null main form. The frame is still built, but
    // without the news page and with the affiliate entry hidden.
    return new TZvMainFrameSiteProps(qobject_cast<TZvMainForm*>(owner), owner);
  });
}
