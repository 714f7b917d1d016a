// src/render/page: this page context of one page's generation with its skeleton, main menu, style
// gathering and preload links; the title block and local menu; style and script compaction.
//
// The state of one page while the page generator makes it: the page's topic and item, the
// facts about its items and index pages, its advertisement blocks and the body parts. The
// routines of the page frame (skeleton, main menu, style gathering, preload links) are its
// methods; tests fill its fields directly.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <set>

#include "sDVXML.h"
#include "uzvPageRefs.h"

class TZvSite;
class TZvTopic;
class TZvMainMenu;
class TZvMenuTopicFacts;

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
  // The side panel stands right of the content, and its width in grid columns.
  virtual bool GetSidebarRight() const = 0;
  virtual int GetSidebarWidth() const = 0;
  // The site's own theme, which no page of a build's pass changes.
  virtual bool IsSiteTheme() const { return false; }
};

// The theme of a site: its TZvTheme when it has one; otherwise an empty skeleton and the
// theme's defaults.
class TZvSitePageTheme : public IZvPageTheme {
public:
  explicit TZvSitePageTheme(TZvSite& site) : FSite(site) {}
  QString GenerateHTML(bool bRTL) override;
  bool GetTopicTitleFullPage() const override;
  QString GetMegaMenuIntroWidth() const override;
  bool GetSidebarRight() const override;
  int GetSidebarWidth() const override;
  bool IsSiteTheme() const override { return true; }

 private:
  TZvSite& FSite;
};

// What stays the same for every page of one pass and language: the menu's entries, the
// style sheets read for preload links, the small footer and the files every page shares. The page generator keeps one for a pass; a context
// made without one uses its own. Making one starts a new pass of the share bars and of the
// price-box templates too.
struct TZvPassCache {
  TZvPassCache();
  ~TZvPassCache();
  std::unique_ptr<TZvMainMenu> Menu;
  // What the menu reads of every topic, kept over the passes by their owner (the design
  // pages); none: the menu reads it in its pass.
  TZvMenuTopicFacts* MenuFacts = nullptr;
  // Style sheets read for preload links, by full path ("" for a file that does not exist).
  QHash<QString, QString> StyleSheets;
  // Whether a file the build wrote before the pages exists, by full path.
  bool FileExists(const QString& path);
  // True the first time a key is asked in the pass: for files written once for every page.
  bool FirstTime(const QString& key) {
    const std::lock_guard hold(Lock);
    return FOnce.insert(key).second;
  }
  // A text every page of the pass shares (the small footer, the share box), made by make at
  // the first page that asks for key.
  QString Shared(const QString& key, const std::function<QString()>& make);
  // Held while the cache is read or filled: the pages of a pass may be made on several threads.
  std::recursive_mutex Lock;
  // How many passes have begun in this run (one per cache made).
  static quint64 PassesBegun();

private:
  QHash<QString, bool> FExists;
  QHash<QString, QString> FShared;
  std::set<QString> FOnce;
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
  // Items per album or catalogue index page (general.cellperpage).
  int CardsPerPage = 0;
  int CurrentItemIndex = -1;
  // Advertisement blocks.
  QString AdTop, AdBottom, AdItem;
  // The page generator's working values: the item element of an item page (none for index
  // pages, pseudo-pages and topics without items), the index page number of an album or
  // catalogue index page (-1 otherwise), the file the page is written to, whether the topic
  // is protected by a password, the body and head extras handed to the merge, an item page's
  // description as plain text, the pagination bar of a catalogue index page, the printable
  // copy of a PDF export, the element whose editable attributes are being written, and the
  // identifier of an editable description block.
  TXMLTag* ItemTag = nullptr;
  int IndexPageNo = -1;
  QString PageFileName;
  bool IsProtected = false;
  QString PageBody, ExtraHead;
  QString ItemText, PaginationHtml, PrintableText;
  TXMLTag* CurrentTag = nullptr;
  QString EditableId;
  // Set when a page file of this context could not be written.
  bool WriteFailed = false;
  // Body state.
  bool UseToc = false;
  QString TocText;
  TXMLTags BrickVals;
  QStringList BrickHtml;
  QString BodyText, PanelText;
  // A tab group is open; TabText is its navigation list under construction.
  bool InTab = false;
  QString TabText;
  // Tab groups opened so far, the index of the last tab in the open group, and the grid
  // columns used in the current row.
  int TabGroup = 0;
  int TabIndex = -1;
  int RowWidth = 0;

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
  // The theme the page is made from.
  IZvPageTheme& PageTheme();
  // The cache of the pass, or the context's own.
  TZvPassCache& PassCache();

private:
  std::unique_ptr<TZvSitePageTheme> FOwnTheme;
  std::unique_ptr<TZvPassCache> FOwnCache;
};
