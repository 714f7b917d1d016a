// What the parts of the topics frame (the new-topic panel, the options panel and its switches,
// the presentation, the theme tabs, the page commands and their table, the preview menus, the
// paragraph, item, group and toolbar commands) reach of the frame: the current topic and the
// selection in the page, the topic list, the preview, the frame's pages and toolbars, the
// editor's pages, the other parts, the ways out and the main window's callbacks. The frame
// implements it privately and hands it to each part it makes, so only its parts hold it; a
// part reaches no more of the frame than this.
#pragma once

#include <QtCore/QScopedValueRollback>

class QObject;
class QString;
class QToolButton;
class QUrl;
class QWidget;
class TXMLTag;
class TZvChromiumView;
class TZvFrameBrick;
class TZvNewTopicPanel;
class TZvPreviewWidth;
class TZvThemeExpertPage;
class TZvThemeQuickPage;
class TZvTopic;
class TZvTopicGroupCommands;
class TZvTopicItemCommands;
class TZvTopicListBox;
class TZvTopicOptionsPanel;
class TZvTopicPanelCommands;
class TZvTopicParagraphCommands;
class TZvTopicsPageCommands;
class TZvTopicsPreviewMenus;
struct TZvTopicsFrameHost;
struct TZvTopicsFrameSeams;
enum class TZvTopicsButton;
enum class TZvTopicsEditorPage;
enum class TZvTopicsPage;
enum class TZvToolbarPlace;

class IZvTopicsPartHost {
 public:
  // --- the current topic and the selection in the page ---
  // The topic the options panel and the editor show (none: no topic or a pseudo-page).
  virtual TZvTopic* CurrentTopic() const = 0;
  virtual void SetCurrentTopic(TZvTopic* topic) = 0;
  // Whether the frame fills its controls now: the handlers then write nothing; while the
  // scope returned lives, the frame fills its controls (unless hold is false).
  virtual bool Updating() const = 0;
  [[nodiscard]] virtual QScopedValueRollback<bool> HoldUpdating(bool hold = true) = 0;
  // The block of the page the last preview menu was opened on.
  virtual TXMLTag* ContextBrick() const = 0;
  virtual void SetContextBrick(TXMLTag* brick) = 0;
  // The item of an album or catalogue page served, and whether a paragraph of the page is
  // selected in the editor.
  virtual TXMLTag* ItemSelected() const = 0;
  virtual bool BrickSelected() const = 0;
  // An item left the topic: the frame forgets it, and its paragraphs as menu context or as
  // the paragraph to select once loaded.
  virtual void ForgetItem(TZvTopic& topic, TXMLTag* item) = 0;
  // Binds the paragraph editor to a brick value (none unbinds) and shows its page.
  virtual void SelectBrick(TXMLTag* BrickVal) = 0;
  // The topic, and the placeholder address in it, that a new topic is to answer.
  virtual TZvTopic* ParentTopicLink() const = 0;
  virtual QString ParentTopicLinkRef() const = 0;
  virtual void SetParentTopicLink(TZvTopic* topic, const QString& ref) = 0;

  // --- the topic list ---
  virtual TZvTopicListBox& TopicList() const = 0;
  // Refills the list (forgetting the group a new topic was to join unless keepParentLink).
  virtual void ResetTopicList(bool keepParentLink = false) = 0;
  // Selects the topic of the selected entry and loads its design page into the preview.
  virtual void lbxTopicListClick(bool bPreviewNavigated = false) = 0;

  // --- the preview ---
  // The preview's browser (none before the first activation) and the widget showing the page.
  virtual TZvChromiumView* Preview() const = 0;
  virtual QWidget* PreviewArea() const = 0;
  // Reloads the page shown (counted by the tests' seam); the reload button's command.
  virtual void ReloadPreview() = 0;
  virtual void sbtReloadClick() = 0;
  // Loads an address into the preview (through the tests' seam when set).
  virtual void LoadPreview(const QUrl& url) = 0;
  // Runs a script in the preview page (through the seam when set).
  virtual void RunPreviewJS(const QString& script) = 0;
  // "load_complete": the page shown has loaded.
  virtual void PageLoadComplete() = 0;
  virtual TZvPreviewWidth& PreviewWidth() const = 0;

  // --- the frame's pages, toolbars and activation ---
  // The frame's widget: the parent of the parts' dialogs and menus, the context of their
  // connections and posted calls.
  virtual QWidget* Widget() = 0;
  virtual void ShowPage(TZvTopicsPage page) = 0;
  virtual TZvTopicsEditorPage ShownEditorPage() const = 0;
  virtual void ShowEditorPage(TZvTopicsEditorPage page) = 0;
  virtual QToolButton* Button(TZvTopicsButton button) const = 0;
  // The preview's toolbar and the topic options' toolbar, where parts add their controls.
  virtual QWidget* PreviewToolbar() const = 0;
  virtual QWidget* TopicToolbar() const = 0;
  virtual void AddToPreviewToolbar(QWidget* control, TZvToolbarPlace place) = 0;
  // The frame shown by the main window again, with a page-selecting tag.
  virtual void OnActivate(bool bActivate, int Tag) = 0;
  // The toolbar's website menu and the page's search commands.
  virtual void sbtEditMenuClick() = 0;
  virtual void mnuSearchTextClick() = 0;
  virtual void mnuSearchTopicClick() = 0;

  // --- the editor's pages ---
  // The paragraph editor, the expert and the quick theme page.
  virtual TZvFrameBrick* FrameBrick() const = 0;
  virtual TZvThemeExpertPage* ThemeExpert() const = 0;
  virtual TZvThemeQuickPage* ThemeQuick() const = 0;
  // The theme element chosen ("pagecontent"): the expert theme page selects it.
  virtual void SetThmCurrSelector(const QString& selector) = 0;
  // The quick (bSmart) or expert theme page, and the switch between them.
  virtual void SetThemeEditMode(bool bSmart, bool bLoadData) = 0;
  virtual void btnThemeEditModeClick(QObject* Sender) = 0;

  // --- the other parts ---
  virtual TZvTopicsPageCommands& PageCommands() = 0;
  virtual TZvTopicsPreviewMenus& PreviewMenus() = 0;
  virtual TZvTopicParagraphCommands& ParagraphCommands() = 0;
  virtual TZvTopicItemCommands& ItemCommands() = 0;
  virtual TZvTopicGroupCommands& GroupCommands() = 0;
  virtual TZvTopicPanelCommands& PanelCommands() = 0;
  virtual TZvNewTopicPanel& NewTopic() const = 0;
  virtual TZvTopicOptionsPanel& Options() const = 0;

  // --- the ways out ---
  // The frame's ways out to the browser, the desktop and modal dialogs.
  virtual TZvTopicsFrameSeams& Seams() = 0;
  // What the frame asks of the main window (each entry unset without one).
  virtual const TZvTopicsFrameHost& MainWindow() const = 0;

 protected:
  ~IZvTopicsPartHost() = default;
};
