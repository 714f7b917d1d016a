// The state of one page while the page generator makes it: the page's topic and item, the
// facts about its items and index pages, its advertisement blocks and the body parts. The
// routines of the page frame (skeleton, main menu, style gathering, preload links) are its
// methods; tests fill its fields directly.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

#include "sDVXML.h"
#include "uzvPageRefs.h"

class TZvSite;
class TZvTopic;
class TZvMainMenu;

// The theme as the page frame uses it.
class IZvPageTheme {
public:
  virtual ~IZvPageTheme() = default;
  // The page skeleton for a text direction.
  virtual QString GenerateHTML(bool bRTL) = 0;
  // Page titles span the full page width.
  virtual bool GetTopicTitleFullPage() const = 0;
  // The width of a mega menu's introduction block ("350px").
  virtual QString GetMegaMenuIntroWidth() const = 0;
};

// The theme of a site: its TZvTheme when it has one; otherwise an empty skeleton and the
// theme's defaults.
class TZvSitePageTheme : public IZvPageTheme {
public:
  explicit TZvSitePageTheme(TZvSite& site) : FSite(site) {}
  QString GenerateHTML(bool bRTL) override;
  bool GetTopicTitleFullPage() const override;
  QString GetMegaMenuIntroWidth() const override;

private:
  TZvSite& FSite;
};

// What stays the same for every page of one pass and language: the menu's entries and the
// style sheets read for preload links. The page generator keeps one for a pass; a context
// made without one uses its own. Making one starts a new pass of the share bars and of the
// price-box templates too.
struct TZvPassCache {
  TZvPassCache();
  ~TZvPassCache();
  std::unique_ptr<TZvMainMenu> Menu;
  // Style sheets read for preload links, by full path ("" for a file that does not exist).
  QHash<QString, QString> StyleSheets;
};

class TZvPageContext {
public:
  TZvPageContext(TZvSite& site, const TZvTopicRef& topic, const TZvItemRef& item = TZvItemRef::None());

  TZvSite& Site;
  TZvTopicRef Topic;
  TZvItemRef Item;
  // The page's topic type ("page", "album" ...; empty for pseudo-pages and the home page
  // until the generator sets it).
  QString TopicType;
  TXMLTags EnabledItems;
  int EnabledItemCount = 0;
  int IndexPageCount = 0;
  int CardsPerPage = 0;
  int CurrentItemIndex = -1;
  // Advertisement blocks.
  QString AdTop, AdBottom, AdItem;
  // Body state.
  bool UseToc = false;
  QString TocText;
  TXMLTags BrickVals;
  QStringList BrickHtml;
  QString BodyText, PanelText;
  bool InTab = false;
  QString TabText;

  // The theme the frame is made from; the site's theme unless set.
  IZvPageTheme* Theme = nullptr;
  // The cache of the pass; the context's own unless set.
  TZvPassCache* Cache = nullptr;

  // The page's topic, or none for the home page and pseudo-pages.
  TZvTopic* PageTopic() const { return Topic.IsTopic() ? Topic.topic : nullptr; }

  // The theme's skeleton trimmed for the page: no frame, no navigation, no footer.
  QString BuildSkeleton();
  // The site menu for this page; empty when the site has fewer than two entries.
  QString BuildMainMenu();
  // The preload tags of a file given by its address below the output folder, fonts first.
  QString GetPreloadLinks(const QString& path);
  // Every style block of text gathered into one compacted block.
  static QString MergeStyleBlocks(const QString& text);

private:
  IZvPageTheme& PageTheme();
  TZvPassCache& PassCache();
  std::unique_ptr<TZvSitePageTheme> FOwnTheme;
  std::unique_ptr<TZvPassCache> FOwnCache;
};
