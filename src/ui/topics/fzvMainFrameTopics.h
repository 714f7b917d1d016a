// The topics work frame (frame 40): the new-topic page, the content editor with the docked
// paragraph editor, the two theme pages, and the live preview of the current topic with its
// toolbar (the topic list and the language list). The pages of the editor are hosts that
// the editor's own windows fill. The frame hands the answers to its design page, the
// preview's menus and the paragraph, item, group and toolbar commands to classes of their own
// (PageCommands(), PreviewMenus(), ParagraphCommands(), ItemCommands(), GroupCommands(),
// PanelCommands()).
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <functional>
#include <memory>

#include "fzvCustomForm.h"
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

// What the frame asks of the main window: its language combo, which says the language being
// edited, and its language change. Without a main window the frame's own list stands in.
struct TZvTopicsFrameHost {
  // The selected entry of the main window's language combo and its code ("" for none).
  std::function<int()> LanguageIndex;
  std::function<QString()> LanguageCode;
  // Selects that entry of the main window's combo and runs its language change.
  std::function<void(int index)> ChangeLanguage;
  // Shows the language of that code in the main window's combo (entry 0 when it has none)
  // without changing the language edited, when the combo is enabled.
  std::function<void(const QString& code)> ShowLanguage;
  // The main window's step and build buttons.
  std::function<void(bool bStart, bool bTheme, bool bTopics, bool bSettings, bool bEnd, bool bSixth)> EnabledStepButtons;
  std::function<void(bool bBuild, bool bSettings, bool bHelp)> EnableBuildButtons;
  // Shows the main window's frame of that identifier with a page-selecting tag.
  std::function<void(int FrameID, int Tag)> GotoFrame;
  // Downloads the services' data of the current site from its host with the main window
  // disabled; the download reports its end. False when it did not run or failed.
  std::function<bool()> BackupServicesData;
  // The main window's printer (the page file printed into the PDF file in the site's
  // FGP_PDFLandscape orientation; it reports the end itself) and its PDF animation; unset,
  // nothing is printed.
  std::function<void(const QString& pdfFile, const QString& pageFile)> PrintToPDF;
  std::function<void(bool bOn, const QString& hint)> ShowPdfProgressAnimation;
};

// The preview widths: caption (shown as it stands) and width in pixels, -1 for the panel's.
struct TZvPreviewDevice {
  const char* Caption;
  int Width;
};
extern const TZvPreviewDevice PreviewDevices[4];

class TZvMainFrameTopics : public TZvCustomMainForm, public IZvTopicsFrameView, public IZvTopicsFrameCommands {
  Q_OBJECT
public:
  explicit TZvMainFrameTopics(QWidget* owner = nullptr, TZvTopicsFrameHost host = {});
  ~TZvMainFrameTopics() override;

  // --- the concerns of the frame, each a class of its own ---
  // The answers to the design page's commands and the page editor's requests.
  TZvTopicsPageCommands& PageCommands() { return *FPageCommands; }
  // The preview's context menus.
  TZvTopicsPreviewMenus& PreviewMenus() { return *FPreviewMenus; }
  // The paragraph menu and the posted paragraph steps.
  TZvTopicParagraphCommands& ParagraphCommands() { return *FParagraphCommands; }
  // Album and catalogue items, saving as PDF.
  TZvTopicItemCommands& ItemCommands() { return *FItemCommands; }
  // Duplicating, exporting, searching and the group item commands.
  TZvTopicGroupCommands& GroupCommands() { return *FGroupCommands; }
  // The topic toolbar's commands: deletion, website menu, catalogue exchange, search.
  TZvTopicPanelCommands& PanelCommands() { return *FPanelCommands; }
  // The command table of design pages (PageCommands() owns it).
  TZvPageCommandDispatcher& Commands();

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
  // The paste buttons of the paragraph editor follow the clipboard (media options).
  bool ParagraphEditorPastesClipboard() const override;
  void ClipboardHasChanged() override;

  // Refills the topic list from the site's topics, adds the terms entry and forgets the
  // group a new topic was to join.
  void ResetTopicList();
  // Appends the terms entry unless the list has it.
  void AddTermsPseudoTopic();
  // Appends the terms entry of site.
  void AppendTermsPseudoTopic(TZvSite& site);
  // Refills the language list, keeping the language selected.
  void FillLangList();
  // The language list's change: the main window edits the language chosen (multilingual
  // sites only).
  void cbxLangsChange();
  // The design layout (editor beside the preview) or the full-width preview.
  void UpdatePreviewLayout();
  // True when the current theme puts the side bar on the left.
  bool UseLeftSidebar() const;
  // Selects the topic of the selected list entry (none for entry 0 and pseudo-pages) and
  // loads its design page into the preview, unless the preview itself has just navigated
  // there.
  void lbxTopicListClick(bool bPreviewNavigated = false);
  // The theme element selected on the expert theme page ("pagecontent").
  QString ThemeSelector() const { return FThmCurrSelector; }

  // --- the new-topic page with its menu, imports and creation (newtopic/fzvNewTopicPanel.h) ---
  TZvNewTopicPanel& NewTopic() const { return *FNewTopic; }
  std::unique_ptr<TZvNewTopicPanel> FNewTopic;
  friend class TZvNewTopicPanel; // the topic list's refill and the host's buttons

  // --- the preview (fzvMainFrameTopicsPreview.cpp) ---
  // Reloads the page shown; the design page is written again on request.
  void sbtReloadClick();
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
  // Runs UpdateMainTopicButtons once the caller has returned.
  void PostUpdateMainTopicButtons();
  // The topic toolbar: which buttons show and where the preview's toolbar starts.
  void UpdateMainTopicButtons();
  // The mouse's back and forward buttons over the preview.
  void PreviewHistoryButton(Qt::MouseButton button);

  // --- the quick and expert theme pages ---
  // Shows the quick page (bSmart) or the expert page; bLoadData refills it (the expert page
  // through its selection).
  void SetThemeEditMode(bool bSmart, bool bLoadData);
  // The page switch: without a sender the remembered page shows again; with one the page
  // toggles, the expert page being refilled only when the sender is btnThemeEditMode.
  void btnThemeEditModeClick(QObject* Sender);
  void LoadQuickData();

  // --- the topic panel switches (fzvMainFrameTopicsPanel.cpp) ---
  bool EditShareButtons();
  bool EditTopicLocalMenu(bool bUseCheckbox);
  void htmShareLinksAnchorClick();
  void htmShareLinksClick();
  void chkTopicLocalMenuClick(QObject* Sender);
  void chkToogleParagsClick();
  void chkTocClick();
  void chkIndexImgLargeClick();
  void chkCartClick();
  void chkISBlogClick();
  void cbxAlbumColumnsChange();
  void cbxAlbumCellPerPageChange();
  // Shows the current topic's switches (nothing is written while they are set).
  void LoadPanelSwitches();

  // --- the topic options panel with its display flags, access, search engines and feed
  //     (options/fzvTopicOptionsPanel.h) ---
  TZvTopicOptionsPanel& Options() const { return *FOptions; }
  std::unique_ptr<TZvTopicOptionsPanel> FOptions;
  friend class TZvTopicOptionsPanel; // the panel switches, the preview's reload, the host
  // Makes the topic current and shows its options; nullptr keeps the options shown. Does
  // nothing while the panel is being filled.
  void SelectTopic(TZvTopic* ATopic);
  // The same for an entry of the topic list that is a pseudo-page: every option disabled.
  void SelectPseudoPage();
  // The products-per-page list of a catalogue for its column count; the stored count is
  // shown by its nearest entry and is not written.
  void FillCatalogCellPerPage();

  // --- group, album and catalogue presentation (options/fzvTopicPresentation.h) ---
  TZvTopicPresentation& Presentation() const { return *FPresentation; }
  std::unique_ptr<TZvTopicPresentation> FPresentation;
  friend class TZvTopicPresentation; // the preview's reload
  // Page metadata and group link alignment (handlers/fzvMainFrameTopicsMeta.cpp): the metadata
  // dialog on the current topic, every page but date and keywords from btnCustomHead, only
  // those two from btnCustomTags or with no sender (the banner's edit button).
  void btnCustomHeadClick(QObject* Sender);
  void chkGroupLinkRightClick();
  void BuildMetaButtons(QWidget* host, QFormLayout* form);
  QPushButton* btnCustomHead = nullptr;
  QPushButton* btnCustomTags = nullptr;

  // A command of the picture tools, shown by the item commands; its state follows the topic.
  QToolButton* sbtWatermarkPics;
  // Called at every reload of the preview (tests count them).
  std::function<void()> FOnReloadPreview;

  // --- the paragraph editor (fzvMainFrameTopicsBrick.cpp) ---
  // Binds the paragraph editor to a brick value (none unbinds) and shows its page, unless the
  // topic is a group, whose page stays on the topic options.
  void SelectBrick(TXMLTag* BrickVal);
  void DoSelectBrick(TXMLTag* ABrickVal);
  // The editor, docked in pnlFrameBrick; owned by the frame.
  TZvFrameBrick* FFrameBrick = nullptr;

  // --- the frame's own small commands (fzvMainFrameTopicsPanelCommands.cpp) ---
  // The frame's modal choice dialogs.
  int ExecChoiceDialog(QDialog& dialog);
  std::function<int(QDialog& dialog)> FExecDialog; // tests answer the frame's modal dialogs here
  // The page file name: shown in its web form while typed, stored once validated.
  void edtTFChange();
  void btnTFValidateClick();
  bool FInTFChange = false;
  // The preview's device: Sender a device menu item or a button with a "Tag" property (none:
  // variable width); a fixed width is centred, full panel width when it does not fit.
  void popDevicesClick(QObject* Sender);
  void SetPreviewDevice(int device);
  void SetPreviewWidth(int width);
  void pnlPreviewResize();
  bool FPreviewResizeWatched = false;
  // The toolbar's website menu and search field (TZvTopicPanelCommands).
  void sbtEditMenuClick() override;
  void FocusTopicSearch() override;
  void chkDisableLocalSEClick();
  void PngSpeedButton2Click(); // stores the group's link text
  void SpeedButton1Click();    // stores the text of the "show more" button
  // The smartphone size of a font on the theme pages: the button, or the size edit it opens.
  void ShowMobileFontSize(QToolButton* Button, bool AShowButton);
  void sbtFontMobileSZClick(QToolButton* Sender);
  void ClearChromiumPage(bool bDisplayWaitAnimation) override;
  QToolButton* PngSpeedButton2 = nullptr;
  QToolButton* SpeedButton1 = nullptr;

  // Runs a script in the preview page (tests record them in FOnRunJS).
  void RunPreviewJS(const QString& script);
  // The page's search commands (TZvTopicGroupCommands).
  void mnuSearchTextClick() override;
  void mnuSearchTopicClick() override;
  // The save dialog of an export: the chosen file, empty when cancelled (tests answer here).
  std::function<QString(const QString& caption, const QString& fileName, const QString& filter)> FSaveFileName;
  std::function<void(const QString& script)> FOnRunJS;
  // Shows a menu at a screen point; by default QMenu::popup (tests record it).
  std::function<void(QMenu* menu, const QPoint& global)> FPopupMenu;
  // Opens a web address with the desktop's handler (tests record it).
  std::function<void(const QString& url)> FOpenUrl;
  // The block of the page the last preview menu was opened on (the preview menus set it; the
  // paragraph and item commands act on it).
  TXMLTag* FContextBrick = nullptr;
  bool FFrameActive = false;

  // Loads an address into the preview; empty means the browser's own load (tests record
  // the addresses asked for here).
  std::function<void(const QUrl& url)> FLoadPreview;

  // The browser is made at the first activation; false keeps the frame without one (tests
  // without a display).
  bool FCreateBrowser = true;

  // --- fields ---
  bool FGoBackError = true;
  bool FUpdating = false;
  bool FBrickSelected = false;
  TZvTopic* FCurrentTopic = nullptr;
  // The item of an album or catalogue page served and its first paragraph, selected when
  // the page has loaded.
  TXMLTag* FItemSelected = nullptr;
  TXMLTag* FSelBrickOnComplete = nullptr;
  TZvTopic* FParentTopicLink = nullptr;
  QString FParentTopicLinkRef;

  // --- controls (object names as the editor's other parts know them) ---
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
  QComboBox* cbxTopicList;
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
  QMenu* popDevices;
  QCheckBox* chkCKEditMode;
  // The expert theme page on tabEditTheme: element tree and property pages.
  TZvThemeExpertPage* ThemeExpertPage;
  // The quick theme page on tabEditThemeQuick.
  TZvThemeQuickPage* ThemeQuickPage;
  QComboBox* cbxSliderTopics;
  // Option lists of the pages that later fill them in (hidden until laid out there).
  QComboBox* cbxFixedHeaderEffect;
  QComboBox* cbxGrayscale;
  QListWidget* lbxBtnStyles;
  QComboBox* cbxFontF;
  QComboBox* cbxGradientPreset;
  QComboBox* cbxAnimEffect;
  QComboBox* cbxGroupPicSize;
  // The topic panel switches.
  QCheckBox* chkShare;
  QLabel* htmShareLinks;
  QCheckBox* chkTopicLocalMenu;
  QLabel* htmLocalMenuConfig;
  QCheckBox* chkToogleParags;
  QCheckBox* chkToc;
  QCheckBox* chkIndexImgLarge;
  QCheckBox* chkCart;
  QCheckBox* chkISBlog;
  QRadioButton* rbtISBlogAllPara;
  QRadioButton* rbtISBlogTopic;
  QComboBox* cbxCatalogColumns;
  QComboBox* cbxCatalogCellPerPage;

  // --- the theme tabs: element options, animation, opacity, slides, slider and social links
  //     of the theme pages (theme/fzvThemeTabs.h), owned by the frame ---
  TZvThemeTabs& ThemeTabs() const { return *FThemeTabs; }
  std::unique_ptr<TZvThemeTabs> FThemeTabs;
  friend class TZvThemeTabs; // the preview's reload and the host's frame switch

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildControls();
  void BuildPanelSwitches();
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
  void SetThmCurrSelector(const QString& selector);
  void chkCEClick();
  void StoreSidePanelState();
  void ReloadPreview();
  void LoadPreview(const QUrl& url);
  // The code of the language whose page file names the topic list shows ("" for the main one).
  QString ShownLanguageCode() const;

  // Design pages carry the theme editor's or the content editor's marks, as the page shown
  // on the editor side asks.
  void UpdateEditingFlags();

  // The concerns the frame hands its work to; each reaches the frame through a reference, these
  // four its host, the preview's (re)load and the theme selector as well.
  friend class TZvPageCommandDispatcher;
  friend class TZvTopicsPageCommands;
  friend class TZvTopicItemCommands;
  friend class TZvTopicPanelCommands;
  std::unique_ptr<TZvTopicsPageCommands> FPageCommands;
  std::unique_ptr<TZvTopicsPreviewMenus> FPreviewMenus;
  std::unique_ptr<TZvTopicParagraphCommands> FParagraphCommands;
  std::unique_ptr<TZvTopicItemCommands> FItemCommands;
  std::unique_ptr<TZvTopicGroupCommands> FGroupCommands;
  std::unique_ptr<TZvTopicPanelCommands> FPanelCommands;
  TZvTopicsFrameHost FHost;
  QGridLayout* FPropsLayout;
  QString FThmCurrSelector;
  // The theme page last chosen, for the whole run: the quick page at first.
  bool FThemeQuickMode = true;
};

