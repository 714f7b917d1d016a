#include "fzvMainFrameSettings.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvSettingsAdsPage.h"
#include "fzvSettingsCookiesPage.h"
#include "fzvSettingsGooglePage.h"
#include "fzvSettingsInterfacePage.h"
#include "fzvSettingsLanguagesPage.h"
#include "fzvSettingsNavigationPage.h"
#include "fzvSettingsSearchEnginePage.h"
#include "fzvSettingsSecurityPages.h" // head code, security, robots and error pages
#include "fzvSettingsServicesPage.h"
#include "fzvSettingsSitemapPage.h"
#include "fzvSettingsSmartphonePage.h"
#include "fzvSettingsSubscribePage.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvFolders.h"
#include "uzvSettingsFrameLogic.h"
#include "uzvSite.h"
#include "uzvTheme.h"

namespace {

const QString kLastSettingsTab = QStringLiteral("LastSettingsTab");

// A page inside a scroll area, so that long pages stay usable on small screens.
QWidget* Scrolled(QWidget* parent, QWidget* page) {
  auto* area = new QScrollArea(parent);
  area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidget(page);
  return area;
}

} // namespace

TZvMainFrameSettings::TZvMainFrameSettings(QWidget* owner, TZvSettingsFrameHost host)
    : TZvCustomMainForm(owner), FHost(std::move(host)) {
  setObjectName(QStringLiteral("TZvMainFrameSettings"));
  const TZvSideMenuPanels panels = MakeSideMenuPanels(this);
  pnlSidebar = panels.Sidebar;
  pnlContent = panels.Content;
  shpST = panels.Marker;
  // The side menu in four groups.
  QVBoxLayout* side = panels.Entries;
  const QList<TZvSettingsPageRow>& table = SettingsPageTable();
  for (int i = 0; i < table.size(); ++i) {
    const TZvSettingsPageRow& r = table.at(i);
    QToolButton* b = SideMenuButton(pnlSidebar, r.Button, r.Caption, r.Icon);
    FMenuButtons.append(b);
    side->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, b] { OnSubMenuClick(b); });
    if (i == 2 || i == 5 || i == 9) side->addWidget(SideMenuSeparator(pnlSidebar));
  }
  side->addStretch(1);
  dvlRSS = MenuButton(QStringLiteral("dvlRSS"));

  // The pages, in page-index order, without tab buttons: the side menu chooses.
  auto* content = new QVBoxLayout(pnlContent);
  lblMainTitle = new QLabel(ZvTrNoop("Settings"), pnlContent);
  lblMainTitle->setObjectName(QStringLiteral("lblMainTitle"));
  QFont f = lblMainTitle->font();
  f.setPointSizeF(f.pointSizeF() * 1.5);
  lblMainTitle->setFont(f);
  tabWebsiteSettings = new QTabWidget(pnlContent);
  tabWebsiteSettings->setObjectName(QStringLiteral("tabWebsiteSettings"));
  tabWebsiteSettings->setDocumentMode(true);
  content->addWidget(lblMainTitle);
  content->addWidget(tabWebsiteSettings, 1);
  tabZarvoSettings = new TZvSettingsInterfacePage(tabWebsiteSettings, FUpdating, FHost);
  tabSmartphone = new TZvSettingsSmartphonePage(tabWebsiteSettings, FUpdating, FHost);
  tabSearchEngine = new TZvSettingsSearchEnginePage(tabWebsiteSettings, FUpdating, FHost);
  tabRSS = new TZvSettingsSitemapPage(tabWebsiteSettings, FUpdating, FHost);
  tabGoogle = new TZvSettingsGooglePage(tabWebsiteSettings, FUpdating, FHost);
  // Server-side services and subscription pop-up pages: ticking the pop-up ticks the
  // mailing-list service's switch first.
  tabiServ = new TZvSettingsServicesPage(tabWebsiteSettings, FUpdating, FHost);
  tabSubscribe = new TZvSettingsSubscribePage(tabWebsiteSettings, FUpdating, FHost);
  connect(tabSubscribe, &TZvSettingsSubscribePage::MailingListServiceNeeded, this, [this] {
    FUpdating = true;
    tabiServ->SetServiceRowState(TZvSettingsServicesPage::rowMailingList, true);
    FUpdating = false;
  });
  // Head code and security; robots, .htaccess and error pages: indexing switched off or on
  // brings the sitemap options up to date.
  tabHTML = new TZvSettingsHtmlPage(tabWebsiteSettings, FUpdating, FHost);
  tabRobotsHtaccess = new TZvSettingsRobotsPage(tabWebsiteSettings, FUpdating, FHost);
  connect(tabHTML, &TZvSettingsHtmlPage::IndexingChanged, this, [this] { tabRSS->UpdateSitemapOptions(true); });
  QList<QWidget*> built = {tabZarvoSettings, tabSmartphone, tabSearchEngine, tabRSS,           tabGoogle,
                           tabiServ,         tabSubscribe,  tabHTML,         tabRobotsHtaccess};
  // Cookie consent and advertising pages: the pixel id decides the search page's pixel event.
  tabCookiesPrivacy = new TZvSettingsCookiesPage(tabWebsiteSettings, FUpdating, FHost);
  tabAdvertising = new TZvSettingsAdsPage(tabWebsiteSettings, FUpdating, FHost);
  built << tabCookiesPrivacy << tabAdvertising;
  connect(tabAdvertising, &TZvSettingsAdsPage::PixelIdChanged, this, [this] {
    if (const TZvSite* site = AppServices().CurrentSite())
      tabSearchEngine->chkSEEventFBPixel->setEnabled(!site->GetFacebookPixelId().isEmpty());
  });
  // Languages and site navigation pages.
  tabML = new TZvSettingsLanguagesPage(tabWebsiteSettings, FUpdating, FHost);
  tabSiteNavigation = new TZvSettingsNavigationPage(tabWebsiteSettings, FUpdating, FHost);
  built << tabML << tabSiteNavigation;
  QList<const TZvSettingsPageRow*> byIndex(table.size(), nullptr);
  for (const TZvSettingsPageRow& r : table) byIndex[r.Index] = &r;
  for (const TZvSettingsPageRow* r : byIndex) {
    const QString sheet = QString::fromLatin1(r->Sheet);
    QWidget* page = nullptr;
    for (QWidget* b : built)
      if (sheet == b->objectName()) page = Scrolled(tabWebsiteSettings, b);
    Q_ASSERT(page); // every row of the table has its page
    page->setProperty("zvSheet", sheet);
    tabWebsiteSettings->addTab(page, QString::fromUtf8(r->PageCaption));
  }
  tabWebsiteSettings->tabBar()->hide();
  // What one page's change means for another.
  connect(tabSearchEngine, &TZvSettingsSearchEnginePage::PageRequested, this,
          [this](const QString& button) { OnSubMenuClick(MenuButton(button)); });
  connect(tabGoogle, &TZvSettingsGooglePage::AnalyticsCodesChanged, this, [this] {
    if (TZvSite* site = AppServices().CurrentSite()) tabSearchEngine->UpdateAnalyticsEventEnabled(*site);
  });
  connect(tabGoogle, &TZvSettingsGooglePage::ImageIndexingChanged, this, [this] { tabRSS->UpdateSitemapOptions(true); });
  FormCreated();

  // The sitemap and RSS captions follow the interface language rather than the catalogue.
  const QString lang = GetUILangCode();
  dvlRSS->setText(RssButtonCaption(lang));
  tabWebsiteSettings->setTabText(tabWebsiteSettings->indexOf(Page(QStringLiteral("tabRSS"))),
                                 RssPageCaption(dvlRSS->text()));

  // The page shown last, and its button marked.
  const int index = SettingsPageFromStored(SettingsIni().ReadInteger(kGeneralSection, kLastSettingsTab, 0));
  tabWebsiteSettings->setCurrentIndex(index);
  lblMainTitle->setText(SettingsTitleForLanguage(tabWebsiteSettings->tabText(index), lang));
  FSelectedMenuLabel = MenuButton(SettingsButtonOfSheet(tabWebsiteSettings->widget(index)->property("zvSheet").toString()));
  shpST->setVisible(FSelectedMenuLabel != nullptr);
  PlaceSelectionShape();

  tabZarvoSettings->FillLanguageList();
}

QToolButton* TZvMainFrameSettings::MenuButton(const QString& name) const {
  for (QToolButton* b : FMenuButtons)
    if (b->objectName().compare(name, Qt::CaseInsensitive) == 0) return b;
  return nullptr;
}

QWidget* TZvMainFrameSettings::Page(const QString& name) const {
  for (int i = 0; i < tabWebsiteSettings->count(); ++i) {
    QWidget* page = tabWebsiteSettings->widget(i);
    if (page->property("zvSheet").toString().compare(name, Qt::CaseInsensitive) == 0) return page;
  }
  return nullptr;
}

void TZvMainFrameSettings::OnActivate(bool bActivate, int Tag) {
  TZvCustomMainForm::OnActivate(bActivate, Tag);
  if (FSkipOnActivate) {
    SelectPageForTag(Tag);
    return;
  }
  TZvSite* site = AppServices().CurrentSite();
  if (!site || !bActivate) return;
  FUpdating = true;
  try {
    FillPages(*site);
    SelectPageForTag(Tag);
  } catch (...) {
    // The next activation tries the whole pass again.
    FUpdating = false;
    throw;
  }
  FUpdating = false;
  FSkipOnActivate = true;
}

void TZvMainFrameSettings::FillPages(const TZvSite& site) {
  // The steps of the pass in their order:
  //  1 security: right-click protection, captcha     2 navigation: aside menu
  //  3 smartphone: status-bar colours                4 search field
  //  5 security: indexing; smartphone: phone numbers; security: PHP session, SSL, Apache, e-mail
  //  6 cookies and privacy, with the analytics link, fonts warning and site verification
  //  7 e-mail pop-up       8 advertising, the search field's event tracking
  //  9 languages          10 advertising: third provider      11 sitemap and RSS
  // 12 services           13 analytics                         14 navigation: scroll bars
  // 15 errors and rules   16 navigation: paragraph link button
  // 17 smartphone: small screens                               18 navigation: introduction page
  // 19 program interface
  tabHTML->Fill(site);
  tabSiteNavigation->Fill(site); // site navigation page
  tabSmartphone->FillStatusBarColors(site);
  tabSearchEngine->FillSearch(site);
  tabSmartphone->FillPhoneDetection(site);
  tabCookiesPrivacy->Fill(site, IsOnlineWebFontUsed());
  tabSubscribe->Fill(site);
  tabAdvertising->Fill(site);
  tabSearchEngine->FillEventTracking(site);
  tabML->Fill(site); // languages page
  tabRSS->Fill(site);
  tabiServ->Fill(site);
  tabGoogle->Fill(site);
  tabRobotsHtaccess->Fill(site);
  tabSmartphone->FillSmallScreens(site);
  tabZarvoSettings->Fill(site);
}

void TZvMainFrameSettings::SelectPageForTag(int Tag) {
  if (QToolButton* b = MenuButton(SettingsButtonForTag(Tag))) OnSubMenuClick(b);
}

void TZvMainFrameSettings::OnSubMenuClick(QObject* Sender) {
  if (!Sender) return;
  if (QWidget* page = Page(SettingsSheetOfButton(Sender->objectName()))) {
    tabWebsiteSettings->setCurrentWidget(page);
    const int index = tabWebsiteSettings->currentIndex();
    lblMainTitle->setText(u' ' + tabWebsiteSettings->tabText(index));
    SettingsIni().WriteInteger(kGeneralSection, kLastSettingsTab, index);
  }
  if (Sender->objectName() == QLatin1String("dvlSearchEngine")) tabSearchEngine->UpdateUseCartEnabled();
  if (Sender->objectName() == QLatin1String("dvliServ"))
    if (const TZvSite* site = AppServices().CurrentSite()) tabiServ->RefreshForm2mailRow(*site);
  auto* b = qobject_cast<QToolButton*>(Sender);
  if (b && FMenuButtons.contains(b)) {
    FSelectedMenuLabel = b;
    shpST->show();
    PlaceSelectionShape();
  } else {
    shpST->hide();
  }
}

int TZvMainFrameSettings::OnContextHelp() {
  const int base = TZvCustomMainForm::OnContextHelp();
  const QString sheet = tabWebsiteSettings->currentWidget() ? tabWebsiteSettings->currentWidget()->property("zvSheet").toString()
                                                            : QString();
  for (const TZvSettingsPageRow& r : SettingsPageTable())
    if (sheet == QLatin1String(r.Sheet) && r.HelpLink >= 0) return r.HelpLink;
  return base;
}

void TZvMainFrameSettings::ShowSidePanel(bool bShow) {
  if (pnlSidebar->isHidden() == bShow) pnlSidebar->setVisible(bShow);
}

bool TZvMainFrameSettings::IsSidePanelVisible() { return !pnlSidebar->isHidden(); }

bool TZvMainFrameSettings::IsOnlineWebFontUsed() const {
  TZvSite* site = AppServices().CurrentSite();
  auto* theme = site ? dynamic_cast<TZvTheme*>(site->NewTheme()) : nullptr;
  if (!theme || theme->WorkDir().isEmpty()) return false;
  return UsesOnlineWebFont(theme->WorkDir() + QStringLiteral("css.ini"), FontsDir());
}

void TZvMainFrameSettings::PlaceSelectionShape() {
  if (!FSelectedMenuLabel) return;
  PlaceSideMenuMarker(shpST, FSelectedMenuLabel);
}

void TZvMainFrameSettings::resizeEvent(QResizeEvent* event) {
  TZvCustomMainForm::resizeEvent(event);
  PlaceSelectionShape();
}

void TZvMainFrameSettings::showEvent(QShowEvent* event) {
  TZvCustomMainForm::showEvent(event);
  PlaceSelectionShape();
}
