// The topics work frame (frame 40): the new-topic page, the content editor with the docked
// paragraph editor, the two theme pages, and the live preview of the current topic with its
// toolbar (the topic list and the language list). The pages of the editor are hosts that
// the editor's own windows fill.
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
class TZvNewTopicPage;
class TZvThemeExpertPage;
class TZvSite;
class TZvThemeQuickPage;
class TZvThemeTabControls; // theme tabs
class TZvDialogSliderOptions; // theme slider
class QKeyEvent; // theme tabs
class TZvTopic;
class TXMLTag;
class QFormLayout; // page metadata buttons
class QPushButton; // page metadata buttons
class TZvPageCommandDispatcher;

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

  // --- the new-topic page (newtopic/) ---
  // Opens the new-topic page reset (Sender none for the preview's commands and placeholder
  // links, the frame for its activation, a button or menu entry otherwise).
  void dvlStartNewTopicClick(QObject* Sender);
  // Shows the site's introduction page in the editor.
  void dvlSiteIntroPageClick();
  // The add and import menu of sbtNewTopic, and the import of a topic or group package.
  void BuildImportTopicMenu();
  void ShowImportTopicMenu();
  void ImportTopicPackage();
  // Puts an imported topic in the group G: 0 before its first member, 1 after its last,
  // 2 outside it, 3 outside it and out of the menu.
  static void PlaceImportedTopic(TZvSite& site, TZvTopic& topic, TZvTopic& group, int choice);
  QMenu* popImportTopic = nullptr;
  QAction* mnuAddNexTopic = nullptr;
  QAction* mnuImportTopic = nullptr;
  // Refills the article and group topic list of the new-topic page.
  void FillArticleTopics();
  // "Create topic" and "Cancel" of the new-topic page (newtopic/fzvMainFrameTopicsCreateTopic.cpp).
  void dvlCreateTopicClick();
  void dvlCreateTopicCancelClick();
  // The still of a background video at second 0, made while waiting; empty when none.
  std::function<QString(const QString& video)> FCaptureVideoStill;
  TZvNewTopicPage* NewTopicPage = nullptr;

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

  // --- the topic options panel (fzvMainFrameTopicsOptions.cpp) ---
  // Makes the topic current and shows its options; nullptr keeps the options shown. Does
  // nothing while the panel is being filled.
  void SelectTopic(TZvTopic* ATopic);
  // The same for an entry of the topic list that is a pseudo-page: every option disabled.
  void SelectPseudoPage();
  // Titles of the collapsible sections: a click folds or unfolds the section.
  void dvlTopSettingsClick(QToolButton* Sender);
  // The title's glyph (folded or unfolded) in front of its text; Left >= 0 also moves it.
  void SetSectionCaption(QToolButton* Label, bool Collapsed, int Left);
  // The panel's first title names the kind of the current topic.
  void SetTopSettingsCaption();
  // The products-per-page list of a catalogue for its column count; the stored count is
  // shown by its nearest entry and is not written.
  void FillCatalogCellPerPage();
  void cbxPortfolioMaxColsChange();
  // The sections shown, from the top (visible ones only).
  QList<QWidget*> ShownSections() const;

  // --- display flags, access, search engines and feed of a topic (options/) ---
  void chkUnderConstructionClick();
  void chkNoNavStructClick();
  void chkNoFrameClick();
  void chkNoFooterClick();
  void chkNoCacheClick();
  void chkParaEffectOnceClick();
  void chkShowParagLinkBtnClick();
  void btnParagLinkBtnHelpClick();
  // Sender chkForceRefresh (the switch) or updRefreshInterval (the interval).
  void chkForceRefreshClick(QObject* Sender);
  void chkShareClick();
  void chkProtectedClick();
  void rbtPasswordClick();
  void rbtLoginClick();
  void chkShowPasswordClick();
  void btnManageUsersClick();
  void edtPasswordChange();
  void edtMETATitleChange();
  void mmoMETADescriptionChange();
  void chkMETADisableRobotsClick();
  void cbxSitemapPriorityChange();
  void cbxSitemapChangeFreqChange();
  void imgSitemapPriorityInfoClick();
  void rbtRSSModeNoneClick();
  void lbxRSSItemsClickCheck(QListWidgetItem* item);
  void chkRSSAutoAddNewItemsClick();
  // Which security controls are enabled, and whether the feed section shows.
  void UpdateProtectionControls();
  // The search-engine labels in red where their text is out of the recommended bounds.
  void UpdateTopicSEOWarnings();
  // The feed section of the current topic: its captions and its entries.
  void FillRSSItems();
  // A new topic password: 8 lower-case hexadecimal characters.
  static QString NewTopicPassword();
  // The panel's help icons: the local menu (an explanation with its help page), the paragraph
  // effects, the author and date of a group's entries (also its "Help" link).
  void imgLocalMenuHlpClick();
  void imgParagEffectOnceClick();
  void imgHelpGroupClick();
  // The explanation of the local menu's help icon.
  static QString LocalMenuHelpText();
  // Opens a help page of the link table in the browser.
  void OpenHelpLink(int link);
  QToolButton* imgLocalMenuHlp = nullptr;
  QToolButton* imgParagEffectOnce = nullptr;
  QToolButton* imgHelpGroup = nullptr;
  QLabel* HTMLabel3 = nullptr;
  QToolButton* btnSelectUsers = nullptr;
  QToolButton* btnParagLinkBtnHelp = nullptr;
  QToolButton* imgSitemapPriorityInfo = nullptr;
  QLabel* lblMETATitle = nullptr;
  QLabel* lblMETADescription = nullptr;
  QLabel* lblTF = nullptr;

  // --- group, album and catalogue presentation (fzvMainFrameTopicsPresentation.cpp) ---
  void cbxGroupLayoutChange();
  void spinGroupLayoutClick(bool up);
  void cbxGroupColumnsChange();
  void cbxGroupPicSizeChange();
  void cbxGroupImgMaxHeightChange();
  void chkShowGroupDatesClick();
  void chkShowGroupAuthorsClick();
  void chkShowGroupKeywordsClick();
  void cbxGroupKeywordColorChange();
  void chkShowGroupReadingTimeClick();
  void chkGroupBtnMoreClick();
  void cbxGroupLinkStyleChange();
  void chkGroupFadeTextClick();
  void chkGroupTextBlackClick();
  void chkGroupCenteredClick();
  // Page metadata and group link alignment (handlers/fzvMainFrameTopicsMeta.cpp): the metadata
  // dialog on the current topic, every page but date and keywords from btnCustomHead, only
  // those two from btnCustomTags or with no sender (the banner's edit button).
  void btnCustomHeadClick(QObject* Sender);
  void chkGroupLinkRightClick();
  void BuildMetaButtons(QWidget* host, QFormLayout* form);
  QPushButton* btnCustomHead = nullptr;
  QPushButton* btnCustomTags = nullptr;
  void chkShowPerPageClick();
  void cbxShowPerPageChange();
  void cbxShowMoreStyleChange();
  void chkHideImgTitleTextClick();
  void chkOpenFullSizeImagesClick();
  void chkPortfolioGridClick();
  void cbxCatalogLayoutChange();
  void spinCatalogLayoutClick(bool up);
  void chkPriceClick();
  void chkCatalogNoNavbarClick();
  void chkThumbOnlyCatalogsClick();

  // Sections of the options panel and their titles.
  QWidget* pnlDisplay;
  QWidget* pnlForceRefresh;
  QWidget* pnlGroupLayout;
  QWidget* pnlCatalogLayout;
  QWidget* pnlISBlog;
  QWidget* pnlShare;
  QWidget* pnlTopicSec;
  QWidget* pnlTopicSEO;
  QWidget* pnlTopicRSS;
  QWidget* pnlAlbumOptions;
  QToolButton* dvlTopSettings;
  QToolButton* DVLabel3;
  QToolButton* DVLabel14;
  QToolButton* DVLabel15;
  // The display section.
  QLineEdit* edtTF;
  QToolButton* btnTFValidate;
  QCheckBox* chkDisableLocalSE;
  QCheckBox* chkShowParagLinkBtn;
  QCheckBox* chkUnderConstruction;
  QCheckBox* chkNoNavStruct;
  QCheckBox* chkNoFrame;
  QCheckBox* chkNoFooter;
  QCheckBox* chkNoCache;
  QCheckBox* chkParaEffectOnce;
  QToolButton* sbtWatermarkPics;
  QCheckBox* chkForceRefresh;
  QSpinBox* updRefreshInterval;
  // Security, search engines, feed.
  QCheckBox* chkProtected;
  QLineEdit* edtPassword;
  QCheckBox* chkShowPassword;
  QRadioButton* rbtPassword;
  QRadioButton* rbtLogin;
  QLineEdit* edtMETATitle;
  QPlainTextEdit* mmoMETADescription;
  QCheckBox* chkMETADisableRobots;
  QComboBox* cbxSitemapPriority;
  QComboBox* cbxSitemapChangeFreq;
  QRadioButton* rbtRSSModeNone;
  QRadioButton* rbtRSSModeAll;
  QRadioButton* rbtRSSModeManual;
  QCheckBox* chkRSSAutoAddNewItems;
  QListWidget* lbxRSSItems;
  // The group index.
  QComboBox* cbxGroupLayout;
  QSpinBox* spinGroupLayout;
  QComboBox* cbxGroupColumns;
  QComboBox* cbxGroupImgMaxHeight;
  QCheckBox* chkShowGroupDates;
  QCheckBox* chkShowGroupAuthors;
  QCheckBox* chkShowGroupKeywords;
  QComboBox* cbxGroupKeywordColor;
  QCheckBox* chkShowGroupReadingTime;
  QCheckBox* chkGroupBtnMore;
  QGroupBox* gbxGroupLink;
  QComboBox* cbxGroupLinkStyle;
  QCheckBox* chkGroupLinkRight;
  QLineEdit* edtGroupLinkText;
  QCheckBox* chkGroupFadeText;
  QCheckBox* chkGroupTextBlack;
  QCheckBox* chkGroupCentered;
  QCheckBox* chkShowPerPage;
  QLabel* lblNewShowPerPage;
  QGroupBox* gbxShowPerPage;
  QComboBox* cbxShowPerPage;
  QComboBox* cbxShowMoreStyle;
  QLineEdit* edtShowMoreText;
  QLabel* Label142;
  QLabel* Label143;
  // The album.
  QCheckBox* chkHideImgTitleText;
  QCheckBox* chkOpenFullSizeImages;
  QCheckBox* chkPortfolioGrid;
  QWidget* pnlPortfolioGrid;
  QComboBox* cbxPortfolioSpacing;
  QComboBox* cbxPortfolioMaxWidth;
  QComboBox* cbxPortfolioMaxCols;
  // The catalogue.
  QComboBox* cbxCatalogLayout;
  QSpinBox* spinCatalogLayout;
  QCheckBox* chkPrice;
  QCheckBox* chkCatalogNoNavbar;
  QCheckBox* chkThumbOnlyCatalogs;
  // Called at every reload of the preview (tests count them).
  std::function<void()> FOnReloadPreview;
  // Whether the button-style lists show flat buttons (-1 before their first fill).
  int FButtonPicturesFlat = -1;

  // --- the paragraph editor (fzvMainFrameTopicsBrick.cpp) ---
  // Binds the paragraph editor to a brick value (none unbinds) and shows its page, unless the
  // topic is a group, whose page stays on the topic options.
  void SelectBrick(TXMLTag* BrickVal);
  void DoSelectBrick(TXMLTag* ABrickVal);
  // The editor, docked in pnlFrameBrick; owned by the frame.
  TZvFrameBrick* FFrameBrick = nullptr;

  // --- the paragraph commands (paragraph/fzvMainFrameTopicsParagraph.cpp) ---
  // Stops the page's countdowns and posts the editor's add-paragraph (bPanel false) or
  // add-panel command; nothing without a current topic.
  void PostAddParagraph(bool bPanel);
  // The posted step: the editor's wizard, placed by its position choice.
  void WMAddPara(bool bPanel);
  // Posts the editor's deletion of the paragraph it has loaded.
  void PostDelParagraph();
  void WMDelPara();
  // Runs a step once the caller has returned; tests record it in FOnPostCall (name, step).
  void PostCall(const QString& name, const std::function<void()>& step);
  std::function<void(const QString& name, const std::function<void()>& step)> FOnPostCall;
  // The entries of the paragraph menu popTopicParag, each to its editor operation.
  void ConnectParagMenu();
  void ParagMenuClick(QAction* entry);

  // --- saving the topic or an item as PDF (pdf/fzvMainFrameTopicsSavePdf.cpp) ---
  // "Save as PDF" of the item menus: the page hands "print_pdf" back to the dispatcher.
  void mnuSaveasPDFClick();
  // Saves the current topic as PDF, or its album or catalogue item of that page reference
  // ("0": the whole topic): options, print pages, printable page, hand-off to the printer.
  void WMSavePdf(const QString& itemRef);
  // The export's preview pass: GeneratePreviewPages unless set (tests replace it).
  std::function<void(TZvSite& site, const std::function<void()>& makePages)> FMakePdfPages;

  // --- the commands of design pages (fzvMainFrameTopicsCommands.cpp) and the preview's
  //     menus (fzvMainFrameTopicsMenus.cpp) ---
  // Deleting and ungrouping topics; a plain topic is only deleted after a Yes.
  void btnRubDeleteClick(QObject* Sender);
  void DeleteOrUngroupTopic(TZvTopic* ATopic, bool bAsk, bool bDeleteAll);
  void ShowNoTopicLeft(QObject* Sender);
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
  // The website menu (the content dialogs, request "sitemenu"), the catalogue exchange (the
  // shop's, "exportcatalog" and "importcatalog"), the search field and the language button.
  void sbtEditMenuClick() override;
  void EditSiteMenu(TZvTopic* ASelTopic);
  void btnExportCatalogClick();
  void btnImportCatalogClick(QObject* Sender);
  void FocusTopicSearch() override;
  void sbtFindTextClick();
  void sbtLanguagesClick();
  void chkDisableLocalSEClick();
  void PngSpeedButton2Click(); // stores the group's link text
  void SpeedButton1Click();    // stores the text of the "show more" button
  // The smartphone size of a font on the theme pages: the button, or the size edit it opens.
  void ShowMobileFontSize(QToolButton* Button, bool AShowButton);
  void sbtFontMobileSZClick(QToolButton* Sender);
  void ClearChromiumPage(bool bDisplayWaitAnimation) override;
  void BuildPanelCommandControls();
  QLineEdit* edtFindText = nullptr;
  QToolButton *sbtFindText = nullptr, *sbtLanguages = nullptr;
  QToolButton *sbtSmartphoneView = nullptr, *sbtiPadView = nullptr, *sbtComputerView = nullptr;
  QMenu* popSearch = nullptr;
  QToolButton* PngSpeedButton2 = nullptr;
  QToolButton* SpeedButton1 = nullptr;

  // A command the page sent (kept in FMessageText), run by the command table.
  void PreviewCommand(const QString& text);
  // The command table of design pages (uzvPageCommandDispatcher.h), owned by the frame.
  TZvPageCommandDispatcher& Commands() { return *FCommands; }
  // A click on a theme element of the page ("select_thmnode:"): the expert page replaces the
  // quick page (with its data) and its tree selects the node; an unknown node does nothing.
  void DoSelectThmNode(int nodeId);
  // Marks the theme elements of the page shown so that a click selects them.
  void AddThemeLiveSelection();
  // The paragraph editor's "Edit custom styles": the theme step on the expert page, at the
  // rule of the paragraph's style.
  void EditParagraphStyleRule(const QString& rule);
  // The site's poll service after a starting page added a poll: its settings dialog, then the
  // service is on and the page shows the poll.
  void ConfigureNewPoll();
  // A paragraph's width or offset changed: the place where the paragraph editor's row layout
  // is applied again.
  void OnBrickLayoutChanged();
  // Runs a script in the preview page (tests record them in FOnRunJS).
  void RunPreviewJS(const QString& script);
  // A right click at a point of the preview: the script that finds the block there.
  void PreviewContextMenu(const QPoint& pos);
  // The script of a right click at page point (x, y) for the current state; empty when no
  // menu may show.
  QString PreviewContextScript(int x, int y) const;
  // "popupmenu=topic:" and "popupmenu=shopbtn:" with the text after the first ":".
  void PopupTopicMenu(const QString& args);
  // A page point (CSS pixels) on the screen, under the preview's zoom.
  QPoint PreviewPointToGlobal(int x, int y) const;
  // A menu entry of the preview's menus by its name.
  QAction* MenuAction(const QString& name) const;
  // --- the page editor's dialogs (fzvMainFrameTopicsEditor.cpp); the requests that post
  //     them are rows of the command table ---
  // A page alert: FJSAlertText is shown in a warning box.
  void PreviewAlert(const QString& text);
  // The queued steps of the requests: each takes its data and pending flag first.
  void WMPreviewJsAlert();
  void WMPreviewEditScriptField();
  void WMPreviewEditLink();
  void WMPreviewEditAbbr();
  void WMPreviewInsertIcon();
  // "Sort by date" of a group's topics: asks the order, then hands it to SortGroupByDate.
  void mmuGroupItemSortDateClick();
  // --- duplicating, exporting and searching; the group item commands (groups/) ---
  // The toolbar button pops up popExportTopic; mnuExportTopic exports the topic (a group with
  // its members) as a package; any other sender, none included, duplicates the topic.
  void sbtDuplicateTopicClick(QObject* Sender);
  // The duplication after the group choice: name, copy, date and placement (-1 none, 0 to 3
  // as the group choice answers). The copy, or none when cancelled or failed.
  TZvTopic* DuplicateTopicAs(TZvTopic* ATopic, int placement, bool* cancelled = nullptr);
  // Refills the topic list, makes the copy the current topic and marks the site modified.
  void ShowTopicCopy(TZvTopic* copy);
  void mnuSearchTextClick() override;
  void mnuSearchTopicClick() override;
  void sbtReplaceTextClick();
  void mnuEditGroupItemTextClick();
  void mnuGroupItemMoveUpClick();
  void mnuGroupItemMoveDownClick();
  void mnuGroupItemDuplicateClick();
  void mnuGroupItemEditMetaClick();
  void mnuGroupItemUngroupClick();
  void mnuGroupItemDeleteClick(QObject* Sender);
  // Sorts the group's topics by date; true when it reordered them.
  bool SortGroupByDate(TZvTopic* AGroup, bool bAscending);
  void BuildGroupCommandControls();
  QToolButton* sbtReplaceText = nullptr;
  QMenu* popExportTopic = nullptr;
  QAction* mnuDuplicateTopic = nullptr;
  QAction* mnuExportTopic = nullptr;
  // The save dialog of an export: the chosen file, empty when cancelled (tests answer here).
  std::function<QString(const QString& caption, const QString& fileName, const QString& filter)> FSaveFileName;
  // Posts a queued step to the frame itself; tests run them by hand when set.
  std::function<void(void (TZvMainFrameTopics::*step)())> FPostStep;
  // The abbreviation dialog: by default the modal TZvDialogEditAbbr (tests answer here).
  std::function<bool(const QString& data, QString& html)> FEditAbbr;
  QString FJSAlertText;
  QString FScriptFieldTitle;
  QString FEditLinkData;
  bool FEditLinkPending = false;
  QString FEditAbbrData;
  bool FEditAbbrPending = false;
  QString FInsertIconData;
  bool FInsertIconPending = false;
  std::function<void(const QString& script)> FOnRunJS;
  // Shows a menu at a screen point; by default QMenu::popup (tests record it).
  std::function<void(QMenu* menu, const QPoint& global)> FPopupMenu;
  // Opens a web address with the desktop's handler (tests record it).
  std::function<void(const QString& url)> FOpenUrl;
  QString FMessageText;
  TXMLTag* FContextBrick = nullptr;
  bool FFrameActive = false;
  QMenu* popTopicParag = nullptr;
  QMenu* popTopicItems = nullptr;
  QMenu* popGroupItems = nullptr;
  QMenu* popAddPics = nullptr;

  // Loads an address into the preview; empty means the browser's own load (tests record
  // the addresses asked for here).
  std::function<void(const QUrl& url)> FLoadPreview;

  // The browser is made at the first activation; false keeps the frame without one (tests
  // without a display).
  bool FCreateBrowser = true;

  // --- album and catalogue items (items/) ---
  // "Add pictures...": files of the picture dialog, or with Ctrl the media picker's; the
  // sender's "Tag" places them (0 the beginning, 1 after the context picture, -1 the end).
  void sbtAddSeveralImagesClick(QObject* Sender);
  // One new item per picture under a progress window the user can stop (-1: at the end).
  void AddPicturesAsItems(const QStringList& Entries, int Position, bool ByMediaUID);
  // The topic actions button: the album, catalogue or collection menu under it.
  void sbtTopicItemsPropsClick(QWidget* Button);
  // The add-product dialog for the current topic, after the item the editor shows.
  void sbtAddItemClick();
  // Sends "NAME:topic" into the page, which hands it back as its own toolbar would.
  void RelayItemsCommand(const QString& name);
  void mnuDuplicateItemClick(QObject* Sender);
  // Sender mnuTopicItemsDelete acts on the context item, any other on FItemSelected.
  void mnuDeleteItemClick(QObject* Sender);
  void mnuTopicItemsMoveClick(bool up);
  void mnuTopicItemChangePictureClick();
  void mnuDuplicateProdInfoClick();
  void mnuPicsWatermarkClick();
  void imgSwitchToCatalogGridViewClick();
  // The entries of the item menus; false for an entry of another menu.
  bool ItemMenuClick(QAction* entry);
  void BuildItemMenus();
  QMenu* popAlbumItems = nullptr;
  QMenu* popCatalogItems = nullptr;
  QMenu* popCollectionItems = nullptr;
  // The picture files chosen in the open dialog, empty when cancelled (tests answer here).
  std::function<QStringList(const QString& current, bool multi)> FBrowsePictures;

  // --- fields ---
  bool FGoBackError = true;
  bool FUpdating = false;
  bool FBrickSelected = false;
  bool FNewTopicFromGroup = false;
  bool FNewTopicNameChanged = false;
  TZvTopic* FCurrentTopic = nullptr;
  // The item of an album or catalogue page served and its first paragraph, selected when
  // the page has loaded.
  TXMLTag* FItemSelected = nullptr;
  TXMLTag* FSelBrickOnComplete = nullptr;
  TZvTopic* FParentTopicLink = nullptr;
  QString FParentTopicLinkRef;
  QString FSelectedWireFrame;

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

  // --- theme tabs: element options, animation, opacity and slides (theme/) ---
  void BuildThemeTabs();
  // Fills the tabs' controls from the current theme, site and selected element (FUpdating).
  void LoadThemeTabs();
  void cbxGalleryIdxFrmChange();
  void cbxGalleryIdxSizeChange();
  void cbxMaxPhotoHChange();
  void cbxHDateTypeChange();
  void cbxHDateSizeChange();
  void chkHDateFlatClick();
  void cbxSbPosChange();
  void cbxSbWidthChange();
  void chxSbFullHClick();
  void chkUseSearchBtnClick();
  void cbxSearchBtnSizeChange();
  void chkSearchBtnShadowClick();
  void chkUseSEBoxClick();
  void cbxSearchStyleChange();
  void cbxCartCOIconChange();
  void cbxCartCOStyleChange();
  void cbxLoginIconChange();
  void cbxSLSetChange();
  void chkFlatButtonsClick();
  void onFFSecChange();
  void chkTabCenteredClick();
  void cbxOpacityChange();
  // The key rule of the opacity box: true when the key was handled (swallowed or replaced).
  bool cbxOpacityKeyPress(QKeyEvent* key);
  void OnAnimationChange();
  void chkImgNoZoomBorderClick();
  // Sender dvlMoreShareboxQ or dvlMoreSliderQ.
  void dvlMoreShareboxQClick(QObject* Sender);
  void dvlRSSMoreClick();
  // Sender btnAddSlideQ adds to the quick page's list, any other to the expert page's.
  void btnAddSlideClick(QObject* Sender);
  void btnLinkSlideImgClick();
  void btnUnlinkSlideImgClick();
  void UpdateSlideEnablers();
  void FillSlideLists();
  void BuildSlideControls();
  // The picture chosen for a new slide (title, filter); tests replace it.
  std::function<QString(const QString&, const QString&)> FOpenSlidePicture;
  // The link editor of a slide picture: true for OK with the link in html; tests replace it.
  std::function<bool(QString& html)> FEditSlideLink;
  // --- slider, slides and social links of the theme pages (theme/) ---
  // Sender: the expert delete or add button, or none from the page's loading (selects item 0
  // and leaves FUpdating as the caller set it).
  void lbxSlidesClick(QObject* Sender);
  void lbxSlidesQClick();
  // Sender: lbxSlides or lbxSlidesQ.
  void lbxSlidesDblClick(QObject* Sender);
  void imgSlideUpClick();
  void imgSlideDownClick();
  // Sender btnDelSlideQ / btnChangeSlidePicQ works on the quick page's list, any other on the expert one.
  void btnDelSlideClick(QObject* Sender);
  void btnChangeSlidePicClick(QObject* Sender);
  void edtSlideTitleChange();
  void mmoSlideTextChange();
  void cbxSliderTopicsChange();
  void chkSliderShowCaptionsClick();
  void chkSliderHideCaptionsOnPhonesClick();
  void chkSliderHideOnPhonesClick();
  void chkSliderShowIndicatorsClick();
  void chkSliderShowNewButtonsClick();
  void chkSliderCenterCaptionsClick();
  void chkSliderHomePageOnly2Click();
  void btnSliderAnimationClick();
  void btnSliderHelpClick();
  void LoadSliderOptions();
  // The slider options dialog: true on OK (tests answer here).
  std::function<bool(TZvDialogSliderOptions& dialog)> FRunSliderOptions;
  void BuildShareboxControls();
  void LoadShareboxControls();
  // Sender: the control that changed.
  void chkSLChange(QObject* Sender);
  void chkSLChangeQ(QObject* Sender);
  void chkSLCustFirstClick();
  void chkSLRSSQClick(QObject* Sender);
  void lbxSLCustListClick();
  void UpdateSLCustom();
  void imgSLCustAddClick();
  void imgSLCustDelClick();
  void imgSLCustMoveUpClick();
  void imgSLCustMoveDownClick();
  void edtSLCustNameChange();
  void edtSLCustURLChange();
  void btnSLBrowseCustImageClick();
  void imgSLCustomHelpClick();
  // Clears box (without handlers) when the theme has no "zv-share-<name>.png"; with
  // showMessage leads the user to the button sets first. True when the box was cleared.
  bool ShareIconExists(const QString& name, QCheckBox* box, bool showMessage);
  // The icons the button-set list shows for a set: those of the networks ticked on the
  // "Preset" page (the networks' boxes, e-mail and RSS).
  QStringList SharePresetIcons(const QString& set) const;
  // The picture file chosen for a custom link, empty when cancelled (tests answer here).
  std::function<QString()> FOpenSharePicture;
  TZvThemeTabControls* ThemeTabs = nullptr;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildControls();
  void BuildPanelSwitches();
  void BuildTopicOptions(QWidget* host);
  void BuildPresentationOptions();
  void ConnectAccessOptions();
  void LoadTopicOptions(TZvTopic* t);
  void LoadPresentationOptions(TZvTopic* t);
  void ShowTopicSections();
  void StackTopicSections();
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

  // The preview's menus.
  void BuildPreviewMenus();
  void ShowGroupItemsMenu(const QString& id, const QStringList& fields, const QPoint& at);
  void ShowParagraphMenu(const QString& id, const QPoint& at);
  void ShowItemsMenu(const QString& id, const QPoint& at);
  void PopupAt(QMenu* menu, int x, int y);
  // Design pages carry the theme editor's or the content editor's marks, as the page shown
  // on the editor side asks.
  void UpdateEditingFlags();

  friend class TZvPageCommandDispatcher;
  std::unique_ptr<TZvPageCommandDispatcher> FCommands;
  TZvTopicsFrameHost FHost;
  QGridLayout* FPropsLayout;
  QString FThmCurrSelector;
  // The theme page last chosen, for the whole run: the quick page at first.
  bool FThemeQuickMode = true;
};

