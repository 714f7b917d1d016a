// The topics work frame (zfTopics, uzvFrameIds.h): the new-topic page, the content editor with the
// docked paragraph editor, the two theme pages, and the live preview of the current topic with its
// toolbar (the topic list and the language list). The pages of the editor are hosts that the
// editor's own windows fill. The frame hands the answers to its design page, the preview's menus
// and the paragraph, item, group and toolbar commands to classes of their own (PageCommands(),
// PreviewMenus(), ParagraphCommands(), ItemCommands(), GroupCommands(), PanelCommands()).
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <optional>

#include "fzvCustomForm.h"
#include "uzvTopicsFrameTypes.h"
#include "uzvTopicsPartHost.h"
#include "uzvMainFormFrameCommands.h"
#include "uzvWorkFrameViews.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QRadioButton;
class QGridLayout;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPoint;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class TZvChromiumView;
class TZvFrameBrick;
class IZvParagraphPanelHost;
class TZvNewTopicPanel;
class TZvThemeExpertPage;
class TZvSite;
class TZvThemeQuickPage;
class TZvThemeTabs;
class TZvTopicOptionsPanel;
class TZvTopicPresentation;
class TZvTopic;
class TXMLTag;
class QFormLayout; // page metadata buttons
class QPushButton; // page metadata buttons
class TZvPageCommandDispatcher;
class TZvTopicsPageCommands;
class TZvTopicsPreviewMenus;
class TZvTopicParagraphCommands;
class TZvTopicItemCommands;
class TZvTopicGroupCommands;
class TZvTopicPanelCommands;
class TZvTopicListBox;
class TZvPreviewWidth;

class TZvMainFrameTopics : public TZvCustomMainForm,
                           public IZvTopicsFrameView,
                           public IZvTopicsFrameCommands,
                           private IZvTopicsPartHost {
  Q_OBJECT
public:
  explicit TZvMainFrameTopics(QWidget* owner = nullptr, TZvTopicsFrameHost host = {});
  ~TZvMainFrameTopics() override;

  // --- the concerns of the frame, each a class of its own ---
  // The answers to the design page's commands and the page editor's requests.
  TZvTopicsPageCommands& PageCommands() override { return *FPageCommands; }
  // The preview's context menus.
  TZvTopicsPreviewMenus& PreviewMenus() override { return *FPreviewMenus; }
  // The paragraph menu and the posted paragraph steps.
  TZvTopicParagraphCommands& ParagraphCommands() override { return *FParagraphCommands; }
  // Album and catalogue items, saving as PDF.
  TZvTopicItemCommands& ItemCommands() override { return *FItemCommands; }
  // Duplicating, exporting, searching and the group item commands.
  TZvTopicGroupCommands& GroupCommands() override { return *FGroupCommands; }
  // The topic toolbar's commands: deletion, website menu, catalogue exchange, search.
  TZvTopicPanelCommands& PanelCommands() override { return *FPanelCommands; }
  // The command table of design pages (PageCommands() owns it).
  TZvPageCommandDispatcher& Commands();
  // The new-topic page with its menu, imports and creation (newtopic/fzvNewTopicPanel.h).
  TZvNewTopicPanel& NewTopic() const override { return *FNewTopic; }
  // The topic options panel with its switches, access, search engines and feed
  // (options/fzvTopicOptionsPanel.h).
  TZvTopicOptionsPanel& Options() const override { return *FOptions; }
  // Group, album and catalogue presentation (options/fzvTopicPresentation.h).
  TZvTopicPresentation& Presentation() const { return *FPresentation; }
  // The theme tabs: element options, animation, opacity, slides, slider and social links of
  // the theme pages (theme/fzvThemeTabs.h).
  TZvThemeTabs& ThemeTabs() const { return *FThemeTabs; }
  // The paragraph editor, docked on the content editor's paragraph page.
  TZvFrameBrick* FrameBrick() const override { return FFrameBrick; }
  // The expert theme page (element tree and property pages) and the quick theme page.
  TZvThemeExpertPage* ThemeExpert() const override { return ThemeExpertPage; }
  TZvThemeQuickPage* ThemeQuick() const override { return ThemeQuickPage; }
  // The preview's browser, none before the first activation (or without one).
  TZvChromiumView* Preview() const override;
  // The ways out to the browser, the desktop and modal dialogs.
  TZvTopicsFrameSeams& Seams() override { return FSeams; }

  // --- the state the frame shows ---
  // The topic the options panel and the editor show; none for no topic or a pseudo-page.
  TZvTopic* CurrentTopic() const override { return FCurrentTopic; }
  // Whether the frame fills its controls now: the handlers then write nothing.
  bool Updating() const override { return FUpdating; }
  // While the scope returned lives, the frame fills its controls (unless hold is false: the
  // state stays as it is, and is put back at the end).
  [[nodiscard]] QScopedValueRollback<bool> HoldUpdating(bool hold = true) override {
    return QScopedValueRollback<bool>(FUpdating, hold || FUpdating);
  }
  // The block of the page the last preview menu was opened on (the paragraph and item
  // commands act on it).
  TXMLTag* ContextBrick() const override { return FContextBrick; }
  // The preview menus set it when they open, the requests of the page editor when they act.
  void SetContextBrick(TXMLTag* brick) override { FContextBrick = brick; }
  // The item of an album or catalogue page served and its first paragraph, selected when
  // the page has loaded (WMSelectTopic sets both when the preview serves an item page).
  TXMLTag* ItemSelected() const override { return FItemSelected; }
  TXMLTag* BrickToSelectOnLoad() const { return FSelBrickOnComplete; }
  void SetServedItem(TXMLTag* item, TXMLTag* brickToSelect) {
    FItemSelected = item;
    FSelBrickOnComplete = brickToSelect;
  }
  // Whether a paragraph of the page is selected in the editor.
  bool BrickSelected() const override { return FBrickSelected; }
  // Whether Back is refused: the page behind is empty or another site's.
  bool BackRefused() const { return FGoBackError; }
  // Whether the frame is the main window's active frame (OnActivate sets it with its steps;
  // SetFrameActive alone).
  bool IsFrameActive() const { return FFrameActive; }
  void SetFrameActive(bool active) { FFrameActive = active; }
  // The topic, and the placeholder address in it, that a new topic is to answer.
  TZvTopic* ParentTopicLink() const override { return FParentTopicLink; }
  QString ParentTopicLinkRef() const override { return FParentTopicLinkRef; }
  void SetParentTopicLink(TZvTopic* topic, const QString& ref) override;
  // The page shown by the frame, by its editor side and by the content editor.
  TZvTopicsPage ShownPage() const;
  TZvTopicsEditorPage ShownEditorPage() const override;
  void ShowEditorPage(TZvTopicsEditorPage page) override;
  TZvTopicSidePage ShownTopicPage() const;
  void ShowTopicPage(TZvTopicSidePage page);

  // --- the toolbars ---
  // A button of the frame's toolbars.
  QToolButton* Button(TZvTopicsButton button) const override;
  // The e-commerce and topic actions buttons follow the current topic once the caller has
  // returned (PostUpdateMainTopicButtons) or at once.
  void PostUpdateMainTopicButtons();
  void UpdateMainTopicButtons();

  // --- the main window ---
  void OnActivate(bool bActivate, int Tag) override;
  int OnContextHelp() override;
  void ShowSidePanel(bool AShow) override;
  bool IsSidePanelVisible() override;
  bool IsEditorActive() const override;
  bool IsThemePageShown() const override;
  void RefreshThemeTree() override;
  void SelectNoTopic() override;
  void OnBeforeClose() override;
  void LanguageChanged() override;
  TZvTopic* PreviewTopic() const override;
  // The toolbar's website menu and search field (TZvTopicPanelCommands).
  void sbtEditMenuClick() override;
  void FocusTopicSearch() override;
  // The page's search commands (TZvTopicGroupCommands).
  void mnuSearchTextClick() override;
  void mnuSearchTopicClick() override;
  void ClearChromiumPage(bool bDisplayWaitAnimation) override;

  // --- the topic list ---
  // The list of the preview's toolbar (list/uzvTopicListBox.h).
  TZvTopicListBox& TopicList() const override { return *FTopicList; }
  // Refills the topic list from the site's topics, adds the terms entry and forgets the
  // group a new topic was to join (unless keepParentLink).
  void ResetTopicList(bool keepParentLink = false) override;
  // Selects the topic of the selected list entry (none for entry 0 and pseudo-pages) and
  // loads its design page into the preview, unless the preview itself has just navigated
  // there.
  void lbxTopicListClick(bool bPreviewNavigated = false) override;
  // Makes the topic current and shows its options; nullptr keeps the options shown. Does
  // nothing while the panel is being filled.
  void SelectTopic(TZvTopic* ATopic);
  // The same for an entry of the topic list that is a pseudo-page: every option disabled.
  void SelectPseudoPage();

  // --- the language list ---
  // Refills the language list, keeping the language selected.
  void FillLangList();
  // The language list's change: the main window edits the language chosen (multilingual
  // sites only).
  void cbxLangsChange();

  // --- the layout and the theme pages ---
  // The design layout (editor beside the preview) or the full-width preview.
  void UpdatePreviewLayout();
  // True when the current theme puts the side bar on the left.
  bool UseLeftSidebar() const;
  // The theme element selected on the expert theme page ("pagecontent").
  QString ThemeSelector() const { return FThmCurrSelector; }
  // Shows the quick page (bSmart) or the expert page; bLoadData refills it (the expert page
  // through its selection).
  void SetThemeEditMode(bool bSmart, bool bLoadData) override;
  // The page switch: without a sender the remembered page shows again; with one (the page
  // whose switch was clicked) the page toggles, the expert page being refilled when shown.
  void btnThemeEditModeClick(QObject* Sender) override;
  void LoadQuickData();

  // --- the preview (fzvMainFrameTopicsPreview.cpp) ---
  // Reloads the page shown; the design page is written again on request.
  void sbtReloadClick() override;
  // Loads an address of the site into the preview (the shop's product pages).
  void ShowInPreview(const QUrl& url) { LoadPreview(url); }
  // After a change made in the paragraph editor: the changed paragraphs put in place in the
  // page shown, or the page reloaded when the change reaches beyond them
  // (uzvPreviewParagraphUpdate.h).
  void RefreshPreviewAfterParagraphChange();
  // A design page was served: the language lists and the topic list show its language and
  // topic (or pseudo-page), without loading the page again.
  void WMSelectTopic(const QString& designUrl);
  // The decision on a navigation of the preview's page (see uzvPreviewNavigation.h).
  bool PreviewNavigation(const QUrl& url, bool isMainFrame);
  // The end of a load: the back button follows the history; the source of a page loaded is
  // checked for the empty page.
  void PreviewLoadFinished(bool ok);
  // The mouse's back and forward buttons over the preview.
  void PreviewHistoryButton(Qt::MouseButton button);
  // The preview's width: a device's or the panel's (uzvPreviewWidth.h).
  TZvPreviewWidth& PreviewWidth() const override { return *FPreviewWidth; }

  // --- the paragraph editor (fzvMainFrameTopicsBrick.cpp) ---
  // Binds the paragraph editor to a brick value (none unbinds) and shows its page, unless the
  // topic is a group, whose page stays on the topic options.
  void SelectBrick(TXMLTag* BrickVal) override;
  void DoSelectBrick(TXMLTag* ABrickVal);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void CreateFrameBrick();
  // A topic made current: the editor is unbound, then given the topic.
  void BindFrameBrickTopic(TZvTopic* ATopic);
  void ConnectPreview();
  // The current topic's type, "" without one.
  QString CurrentTopicType() const;
  void ShowPreviewStatus(const QString& text);
  void AskPlaceholderLink(const QString& address);
  void FillOptionLists();
  void CreateBrowser();
  void ApplySpellChecking();
  void ThemeActivation(int Tag, bool expertShown);
  void ContentActivation();
  void CommonActivationSteps(int Tag);
  void UpdateToolbarState();
  void chkCEClick();
  void StoreSidePanelState();
  // The code of the language whose page file names the topic list shows ("" for the main one).
  QString ShownLanguageCode() const;
  // Design pages carry the theme editor's or the content editor's marks, as the page shown
  // on the editor side asks.
  void UpdateEditingFlags();

  // ---- what only the parts reach, through IZvTopicsPartHost (the rest of it is the public
  // members above marked override) ----
  IZvTopicsPartHost& PartHost() { return *this; }
  QWidget* Widget() override { return this; }
  const TZvTopicsFrameHost& MainWindow() const override { return FHost; }
  void ReloadPreview() override;
  void LoadPreview(const QUrl& url) override;
  void SetThmCurrSelector(const QString& selector) override;
  void SetCurrentTopic(TZvTopic* topic) override { FCurrentTopic = topic; }
  void ForgetItem(TZvTopic& topic, TXMLTag* item) override;
  // Shows the new-topic page or the editing page.
  void ShowPage(TZvTopicsPage page) override;
  // The widget that shows the page: the browser, or its place before it is made.
  QWidget* PreviewArea() const override;
  // Runs a script in the preview page (through the seam when set).
  void RunPreviewJS(const QString& script) override;
  // "load_complete": the page shown has loaded; the theme's elements become clickable beside
  // the theme pages, otherwise the paragraph waiting for it is selected, or the topic's
  // options show.
  void PageLoadComplete() override;
  // The preview's toolbar, where parts add their controls (AddToPreviewToolbar), and the
  // topic options' toolbar.
  QWidget* PreviewToolbar() const override { return pnlPreviewToolbar; }
  QWidget* TopicToolbar() const override { return pnlTopicTB; }
  void AddToPreviewToolbar(QWidget* control, TZvToolbarPlace place) override;

  // The concerns the frame hands its work to; each reaches the frame only through
  // IZvTopicsPartHost.
  std::unique_ptr<TZvTopicsPageCommands> FPageCommands;
  std::unique_ptr<TZvTopicsPreviewMenus> FPreviewMenus;
  std::unique_ptr<TZvTopicParagraphCommands> FParagraphCommands;
  std::unique_ptr<TZvTopicItemCommands> FItemCommands;
  std::unique_ptr<TZvTopicGroupCommands> FGroupCommands;
  std::unique_ptr<TZvTopicPanelCommands> FPanelCommands;
  std::unique_ptr<TZvNewTopicPanel> FNewTopic;
  std::unique_ptr<TZvTopicOptionsPanel> FOptions;
  std::unique_ptr<TZvTopicPresentation> FPresentation;
  std::unique_ptr<TZvThemeTabs> FThemeTabs;
  std::unique_ptr<TZvTopicListBox> FTopicList;
  // The editor, docked in pnlFrameBrick; owned by the frame.
  TZvFrameBrick* FFrameBrick = nullptr;
  // What the editor asks of the frame: its dialogs and addresses through the seams, frames and
  // the services' download through the main window.
  std::unique_ptr<IZvParagraphPanelHost> FFrameBrickHost;
  // The preview's width, a child of pnlPreview.
  TZvPreviewWidth* FPreviewWidth = nullptr;
  TZvTopicsFrameHost FHost;
  TZvTopicsFrameSeams FSeams;

  // --- state ---
  bool FUpdating = false;
  bool FFrameActive = false;
  bool FGoBackError = true;
  bool FBrickSelected = false;
  TZvTopic* FCurrentTopic = nullptr;
  TXMLTag* FContextBrick = nullptr;
  TXMLTag* FItemSelected = nullptr;
  TXMLTag* FSelBrickOnComplete = nullptr;
  TZvTopic* FParentTopicLink = nullptr;
  QString FParentTopicLinkRef;
  QString FThmCurrSelector;
  // The theme page last chosen, for the whole run: the quick page at first.
  bool FThemeQuickMode = true;
  // The last control each place of the preview's toolbar received.
  QWidget* FToolbarPlaceLast[3] = {};

  // --- controls ---
  QGridLayout* FPropsLayout;
  QStackedWidget* FramePageControl;
  QWidget* tabCreateTopic;
  QWidget* tabTopicProps;
  QStackedWidget* pgcEditor;
  QWidget* tabEditTopic;
  QWidget* tabEditTheme;
  QWidget* tabEditThemeQuick;
  QStackedWidget* pgcTopic;
  QWidget* tabTopicGeneral;
  QWidget* pnlTopicTB;
  QToolButton* sbtTopicItemsProps;
  QToolButton* sbtBizSettings;
  QLabel* lblTopicName;
  QScrollArea* sbxTopic;
  QWidget* tabFrameBrick;
  QWidget* pnlFrameBrick;
  QWidget* pnlPreview;
  QWidget* pnlPreviewToolbar;
  QWidget* crwPreview;
  QPointer<TZvChromiumView> crmPreview;
  QComboBox* cbxLangs;
  QToolButton* btnBrowseBack;
  QToolButton* sbtReload;
  // The preview's status line: what the preview refused.
  QLabel* lblPreviewStatus;
  QToolButton* sbtEditMenu;
  QToolButton* sbtNewTopic;
  QToolButton* sbtTopicProps;
  QToolButton* sbtDuplicateTopic;
  QToolButton* sbtDelTopic;
  QToolButton* sbtFullScreen;
  QCheckBox* chkCKEditMode;
  // The expert theme page on tabEditTheme: element tree and property pages.
  TZvThemeExpertPage* ThemeExpertPage;
  // The quick theme page on tabEditThemeQuick.
  TZvThemeQuickPage* ThemeQuickPage;
};
