// src/ui/settings: this frame, its pages and its page table; sub-folders per group of pages. The
// languages page's dialogs are in src/ui/translation, the machine translation of the site's
// texts in src/model/exchange/uzvSiteTranslationRun.h.
//
// The settings work frame (frame 45): a side menu over thirteen pages of site-wide options
// and the program's own preferences. Each activation after a change of the site fills every
// page from the site in one pass; every control writes its setting back the moment it changes.
#pragma once

#include <QtCore/QList>

#include "fzvCustomForm.h"
#include "fzvSettingsPage.h"

class QFrame;
class QLabel;
class QTabWidget;
class QToolButton;
class TZvSettingsAdsPage;
class TZvSettingsCookiesPage;
class TZvSettingsGooglePage;
class TZvSettingsInterfacePage;
class TZvSettingsSearchEnginePage;
class TZvSettingsSitemapPage;
class TZvSettingsSmartphonePage;
class TZvSettingsServicesPage;
class TZvSettingsSubscribePage;
class TZvSettingsHtmlPage;   // head code and security
class TZvSettingsRobotsPage; // robots, .htaccess and error pages
class TZvSettingsLanguagesPage;
class TZvSettingsNavigationPage;
class TZvSite;

class TZvMainFrameSettings : public TZvCustomMainForm {
  Q_OBJECT
public:
  explicit TZvMainFrameSettings(QWidget* owner = nullptr, TZvSettingsFrameHost host = {});

  // --- TZvCustomMainForm ---
  // With a site and bActivate: fills every page unless nothing changed since the last fill,
  // then shows the page of Tag (2 to 12; other Tags keep the page shown).
  void OnActivate(bool bActivate, int Tag) override;
  int OnContextHelp() override;
  void ShowSidePanel(bool bShow) override;
  bool IsSidePanelVisible() override;

  // A side button (or any object named like one): shows its page, sets the title and stores
  // the page index as LastSettingsTab; a side button gets the marker.
  void OnSubMenuClick(QObject* Sender);
  // Whether the current site's theme uses a font of an online font service.
  bool IsOnlineWebFontUsed() const;

  // The side button and the page of a name ("dvlRSS", "tabRSS"); null when there is none.
  QToolButton* MenuButton(const QString& name) const;
  QWidget* Page(const QString& name) const;

  // True while the fill pass runs: every change handler of every page returns at once.
  bool FUpdating = false;
  QToolButton* FSelectedMenuLabel = nullptr;

  QWidget* pnlSidebar;
  QFrame* shpST;
  QWidget* pnlContent;
  QLabel* lblMainTitle;
  QTabWidget* tabWebsiteSettings;
  QToolButton* dvlRSS;
  TZvSettingsInterfacePage* tabZarvoSettings;
  TZvSettingsSmartphonePage* tabSmartphone;
  TZvSettingsSearchEnginePage* tabSearchEngine;
  TZvSettingsSitemapPage* tabRSS;
  TZvSettingsGooglePage* tabGoogle;
  // Server-side services and subscription pop-up pages.
  TZvSettingsServicesPage* tabiServ;
  TZvSettingsSubscribePage* tabSubscribe;
  // Head code and security; robots, .htaccess and error pages.
  TZvSettingsHtmlPage* tabHTML;
  TZvSettingsRobotsPage* tabRobotsHtaccess;
  // Cookie consent and advertising pages.
  TZvSettingsCookiesPage* tabCookiesPrivacy;
  TZvSettingsAdsPage* tabAdvertising;
  // Languages and site navigation pages.
  TZvSettingsLanguagesPage* tabML;
  TZvSettingsNavigationPage* tabSiteNavigation;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  // Every page from the site, in an order where a later step may read what an earlier one set.
  void FillPages(const TZvSite& site);
  void SelectPageForTag(int Tag);
  void PlaceSelectionShape();

  TZvSettingsFrameHost FHost;
  QList<QToolButton*> FMenuButtons;
};
