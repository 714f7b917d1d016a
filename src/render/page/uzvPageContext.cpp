/*
 * Makes the frame of one page: a skeleton cut down from the theme's HTML by the topic's settings,
 * and the site menu for that page. A context uses the theme and pass cache it was given, or makes
 * its own at the first request. The site theme adapter falls back on fixed defaults when the site
 * has no TZvTheme. Pages of a pass meet in the pass cache, where a shared text, a file check or
 * the menu is made under the lock by the first page that asks and then reused.
 */
#include "uzvPageContext.h"

#include <QtCore/QFileInfo>

#include <atomic>

#include "sDVUtils.h"
#include "uzvLangSelector.h"
#include "uzvMainMenu.h"
#include "uzvPageTitle.h"
#include "uzvPlanPriceObject.h"
#include "uzvShareButtons.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvTopic.h"

namespace {

TZvTheme* SiteTheme(TZvSite& site) { return dynamic_cast<TZvTheme*>(site.NewTheme()); }

// The piece from the start marker to the next end marker, both kept; empty when either is
// missing.
QString PieceBetween(const QString& s, const QString& startMarker, const QString& endMarker) {
  const qsizetype p = s.indexOf(startMarker);
  if (p < 0) return {};
  const qsizetype e = s.indexOf(endMarker, p + startMarker.size());
  if (e < 0) return {};
  return s.mid(p, e + endMarker.size() - p);
}

// The opening of toolbar N: a navigation block when it holds the menu, a plain one otherwise.
QStringList Toolbar(int n) {
  return {QStringLiteral("<nav id=\"toolbar%1\" class=\"navbar\"").arg(n),
          QStringLiteral("<div id=\"toolbar%1\" class=\"navbar\"").arg(n)};
}
QString ToolbarEnd(int n) { return QStringLiteral("<!--end_toolbar%1-->").arg(n); }

} // namespace

QString TZvSitePageTheme::GenerateHTML(bool bRTL) {
  TZvTheme* theme = SiteTheme(FSite);
  return theme ? theme->GenerateHTML(bRTL) : QString();
}

bool TZvSitePageTheme::GetTopicTitleFullPage() const {
  TZvTheme* theme = SiteTheme(FSite);
  return theme && theme->GetTopicTitleFullPage();
}

QString TZvSitePageTheme::GetMegaMenuIntroWidth() const {
  TZvTheme* theme = SiteTheme(FSite);
  return theme ? theme->GetMegaMenuIntroWidth() : QStringLiteral("350px");
}

bool TZvSitePageTheme::GetSidebarRight() const {
  TZvTheme* theme = SiteTheme(FSite);
  return !theme || theme->GetSidebarRight();
}

int TZvSitePageTheme::GetSidebarWidth() const {
  TZvTheme* theme = SiteTheme(FSite);
  return theme ? theme->GetSidebarWidth() : 3;
}

namespace {
std::atomic<quint64> gPassesBegun{0};
} // namespace

quint64 TZvPassCache::PassesBegun() { return gPassesBegun.load(); }

// A new cache starts a new pass: the share bars read their captions and copy their pictures
// anew, the language selector its flags.
TZvPassCache::TZvPassCache() {
  ++gPassesBegun;
  ResetShareButtonsPass();
  ResetLangFlagsPass();
  ClearPlanPriceTemplateCache();
}
// Defaulted here, where TZvMainMenu is a complete type: the header only declares it, and the
// unique_ptr needs the whole type to delete it.
TZvPassCache::~TZvPassCache() = default;

QString TZvPassCache::Shared(const QString& key, const std::function<QString()>& make) {
  const std::lock_guard hold(Lock);
  auto it = FShared.constFind(key);
  // make runs with the lock held, so two threads cannot both make the text of one key. The lock is
  // recursive, which lets make ask the cache again on the same thread.
  if (it == FShared.constEnd()) it = FShared.insert(key, make());
  return *it;
}

bool TZvPassCache::FileExists(const QString& path) {
  const std::lock_guard hold(Lock);
  auto it = FExists.constFind(path);
  // A missing file is remembered too: asked before the file is written, the answer stays false for
  // the rest of the pass.
  if (it == FExists.constEnd()) it = FExists.insert(path, QFileInfo::exists(path));
  return *it;
}

TZvPageContext::TZvPageContext(TZvSite& site, const TZvTopicRef& topic, const TZvItemRef& item)
    : Site(site), Topic(topic), Item(item) {
  if (TZvTopic* t = PageTopic()) TopicType = t->GetType();
}

IZvPageTheme& TZvPageContext::PageTheme() {
  if (Theme) return *Theme;
  if (!FOwnTheme) FOwnTheme = std::make_unique<TZvSitePageTheme>(Site);
  return *FOwnTheme;
}

TZvPassCache& TZvPageContext::PassCache() {
  if (Cache) return *Cache;
  // Made only on request, because making a cache counts as a new pass and resets the share bars
  // and language flags.
  if (!FOwnCache) FOwnCache = std::make_unique<TZvPassCache>();
  return *FOwnCache;
}

QString TZvPageContext::BuildSkeleton() {
  IZvPageTheme& theme = PageTheme();
  // Pseudo-pages and the home reference read false for every topic setting.
  TZvTopic* topic = PageTopic();
  const bool noFrame = topic && topic->GetNoFrame();
  const bool noNav = topic && topic->GetNoNavStruct();
  const bool noFooter = topic && topic->GetNoFooter();
  const bool localMenu = topic && topic->GetUseLocalMenu();
  const bool fullPageTitle = theme.GetTopicTitleFullPage();
  // With full-width titles a frameless page keeps the theme's main element, unless it also has no
  // navigation and uses the local menu: then the bar from GenerateH1 goes into a main element
  // without margins.
  const bool ownMain = (noFrame && !fullPageTitle) || (noFrame && noNav && localMenu);

  const auto make = [&] {
    QString skeleton = theme.GenerateHTML(Site.FML_IsRTL);
    if (ownMain) {
      QString main = QStringLiteral("<main id=\"content\" style=\"margin:0;padding:0;\">");
      if (noNav) main += GenerateH1(Site, Topic, fullPageTitle);
      ReplaceFirst(skeleton, QStringLiteral("<main id=\"content\" class=\"container-fluid\">"), main);
    }

    if (noNav) {
      skeleton = ReplaceBetween(
          skeleton, QStringLiteral("<header>"), QStringLiteral("</header>"),
          QStringLiteral(
              "<header><div class=\"navbar\"><div class=\"navbar-inner\"><!--langselect--></div></div></header>"),
          true, false);
    } else {
      // With navigation the first end marker of each toolbar is dropped, so the removal below
      // cannot cut up to it.
      for (int n = 1; n <= 3; ++n) ReplaceFirst(skeleton, ToolbarEnd(n), QString());
    }

    const QString footerOpen = QStringLiteral("<footer>"), footerClose = QStringLiteral("</footer>");
    auto removeToolbars = [&skeleton] {
      for (int n = 1; n <= 3; ++n)
        for (const QString& open : Toolbar(n))
          skeleton = ReplaceBetween(skeleton, open, ToolbarEnd(n), QString(), true, false);
    };
    if (noFooter) {
      skeleton = ReplaceBetween(skeleton, footerOpen, footerClose, QString(), true, false);
      removeToolbars();
    } else {
      // The footer is copied before the toolbars are removed and then put back whole, so toolbars
      // inside it survive the removal.
      const QString footer = PieceBetween(skeleton, footerOpen, footerClose);
      removeToolbars();
      skeleton = ReplaceBetween(skeleton, footerOpen, footerClose, footer, true, false);
    }
    return skeleton;
  };
  // The site theme's skeleton is the same for every page of a build's pass with the same
  // settings, unless it holds the page's own title.
  if (Site.FGP_Design || !theme.IsSiteTheme() || (ownMain && noNav)) return make();
  // The key needs a digit for every setting make reads, or pages with different settings would
  // share one skeleton. A left-to-right page with only noFrame set gets "skeleton:010000".
  const QString key = QStringLiteral("skeleton:%1%2%3%4%5%6")
                          .arg(int(Site.FML_IsRTL))
                          .arg(int(noFrame))
                          .arg(int(noNav))
                          .arg(int(noFooter))
                          .arg(int(localMenu))
                          .arg(int(fullPageTitle));
  return PassCache().Shared(key, make);
}

QString TZvPageContext::BuildMainMenu() {
  TZvPassCache& cache = PassCache();
  TZvMainMenu* menu;
  {
    // The lock covers both the check and the making, so two threads cannot make two menus for one
    // cache.
    const std::lock_guard hold(cache.Lock);
    if (!cache.Menu) cache.Menu = std::make_unique<TZvMainMenu>();
    menu = cache.Menu.get();
  }
  return menu->Build(*this, PageTheme(), cache.MenuFacts);
}
