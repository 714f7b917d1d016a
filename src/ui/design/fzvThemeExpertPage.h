// src/ui/design: the theme editor's quick page and this expert page with its element tree, page
// choice, component pages and the property pages' value rules; expert/ the font page and web fonts,
// watermark/ the watermark dialog.
//
// The expert theme page the topics frame shows on its theme tab: a toolbar, the element tree
// tvElements and below it the page control pgcStyle. Selecting a node decides which pages
// show and which one is in front (uzvThemePageSelection.h); the property pages write every
// change of a control at once, one declaration at a time, through SetThemeElementStyle.
#pragma once

#include <QtWidgets/QWidget>

#include <array>
#include <functional>

#include "uzvThemePackages.h"
#include "uzvThemePageSelection.h"

class QAction;
class QListWidget;
class QMenu;
class QTabWidget;
class QToolButton;
class TZvTheme;
class TZvThemeAdvancedPage;
class TZvThemeBackgroundPage;
class TZvThemeBoxPage;
class TZvThemeComponentPages;
class TZvThemeElementTreeWidget;
class TZvThemeFontPage;
class TZvTopic;

// The theme chooser (a dialog of the application layer, which fills this at start-up): shows
// the catalogue with owner as parent; choiceRequired leaves no Cancel. Until filled, the
// answer is "cancelled".
using TZvThemeChooser = std::function<TZvThemeChoice(QWidget* owner, bool choiceRequired)>;
void SetThemeChooser(TZvThemeChooser chooser);
bool HasThemeChooser();
TZvThemeChoice ChooseTheme(QWidget* owner, bool choiceRequired);

// The theme of the site open in the main window; nullptr when no site is open.
TZvTheme* GetCurrentTheme();
// The name of the tree picture of an icon index of the element table (0 to 19), in the
// program's icon collection; empty outside that range.
QString ThemeTreeIconName(int index);

class TZvThemeExpertPage : public QWidget {
  Q_OBJECT
 public:
  // currentTopic gives the topic shown in the preview (nullptr for none).
  explicit TZvThemeExpertPage(QWidget* parent = nullptr, std::function<TZvTopic*()> currentTopic = {});
  ~TZvThemeExpertPage() override;

  // Refills the tree from the current theme, selects the first node and loads its pages;
  // without an open theme the tree is empty and the pages hidden.
  void RefreshThemeTree();
  // The selection changed (also called directly): shows, enables and activates the pages of
  // the selected node. A call made while one runs returns at once.
  void tvElementsChange();
  // Selects the node of the element with that id (">" + id found too); an id that no element
  // has, or no node shows, changes nothing.
  void SetThmCurrSelector(const QString& elementId);
  // The CSS selector of the selected node's element; empty with no node selected.
  QString GetCurrentSelector() const;
  // Writes one declaration of the selected element with the edited language's direction;
  // an empty value deletes it. The theme shows it in the bound preview.
  void SetThemeElementStyle(const QString& prop, const QString& value);

  QWidget* Page(TZvThemePage page) const { return FPages[size_t(page)]; }

  // The load commands, by sender: btnLoadWebTheme pops up popLoadTheme; mnuImportTheme
  // imports a package; mnuLoadLocalTheme and btnLoadLocalTheme load a local theme; any other
  // sender loads a web or the blank theme through the chooser.
  void btnLoadWebThemeClick(QObject* sender);
  // The save commands, by sender: btnSaveThemeAs pops up popSaveTheme; mnuExportTheme exports
  // a package; any other sender saves a local theme.
  void btnSaveThemeAsClick(QObject* sender);
  // The developers' style export and import of the selected element.
  void actExportStyleExecute();
  void actImportStyleExecute();
  // The file dialogs, folder picker and chooser of the commands; tests replace them.
  std::function<QString(const QString&, const QString&, const QString&)> FOpenFile;
  std::function<QString(const QString&, const QString&, const QString&)> FSaveFile;
  std::function<QString(const QString&, const QString&, const QString&)> FPickFolder;
  std::function<TZvThemeChoice()> FChooseTheme;
  // Run after a theme was loaded, once the tree is refreshed (the frame shows its topic again).
  void OnThemeLoaded(std::function<void()> run) { FThemeLoaded = std::move(run); }
  // Run at the end of each selection's filling, still with FUpdating set (the frame fills the
  // controls it adds to the pages).
  void OnPagesLoaded(std::function<void()> run) { FPagesLoaded = std::move(run); }
  // The pages shown and the one in front, as the page control has them.
  TZvThemePageState PageState() const;
  // Shows that page of the page control and brings it to the front.
  void ShowStylePage(TZvThemePage page);

  // "Smart Edit": run when the switch is clicked (the frame shows its quick page); the switch
  // is enabled from then on.
  void OnEditModeSwitch(std::function<void()> run);
  // The preview reload (the frame's), asked for through a coalesced call by the pages.
  void OnReloadPreview(std::function<void()> run);
  // Run after "Undo All Theme Changes" reverted the theme (the frame refreshes its pages).
  void OnThemeReverted(std::function<void()> run);
  // True once the tree shows the elements of a theme.
  bool HasElementTree() const;
  // Whether a node of the tree has that id, and selecting it (an unknown id changes nothing).
  bool HasElementNode(int nodeId) const;
  void SelectElementNode(int nodeId);
  // The script that lets the preview select elements by pointing at them, for the tree shown.
  QString LiveSelectionScript() const;
  // The button style list of the Buttons page (the frame builds and fills it).
  void AdoptButtonStyles(QListWidget* btnStyles);
  // Shows the pictures of the flat or the raised button styles.
  void ShowButtonStylePictures(bool flat);
  // True while code fills the controls of the pages (FUpdating).
  bool Updating() const { return FUpdating; }

 Q_SIGNALS:
  // The user opened the smartphone size of the Font page (the frame tells what it is for).
  void SmartphoneSizeOpened();

 public:
  // True while code fills the controls of the pages: their change handlers write nothing.
  bool FUpdating = false;

  QWidget* pnlThemeExpertTB;
  QToolButton* btnLoadWebTheme;
  QToolButton* btnSaveThemeAs;
  QToolButton* btnLoadLocalTheme;
  QToolButton* btnThemeUndo;
  QMenu* popLoadTheme;
  QAction* mnuLoadWebTheme;
  QAction* mnuLoadLocalTheme;
  QAction* mnuImportTheme;
  QMenu* popSaveTheme;
  QAction* mnuSaveLocalTheme;
  QAction* mnuExportTheme;
  QToolButton* sbtExportStyle;
  QToolButton* sbtImportStyle;
  // The controls of the component and site-wide pages; filled with each selection.
  TZvThemeComponentPages* Components;
  // The CSS property pages.
  TZvThemeBoxPage* BoxPage;
  TZvThemeAdvancedPage* AdvancedPage;
  TZvThemeBackgroundPage* BackgroundPage;

 private:
  // The "Smart Edit" switch, the element tree and the page control below it.
  QToolButton* btnThemeEditMode;
  TZvThemeElementTreeWidget* tvElements;
  QTabWidget* pgcStyle;
  // The Font page (a CSS property page; the frame hears of it through SmartphoneSizeOpened).
  TZvThemeFontPage* FontPage;
  std::function<void()> FThemeLoaded;
  std::function<void()> FPagesLoaded;

  void BuildThemeMenus();
  // The commands bound to the current site's theme; false without an open theme.
  bool WithCommands(const std::function<bool(TZvThemePackageCommands&)>& run);
  void ApplyPageState(const TZvThemePageState& state);
  void EnableEdits(int elmidx);
  void ElementMoved();

  std::function<TZvTopic*()> FCurrentTopic;
  std::array<QWidget*, ThemePageCount> FPages{};
};
