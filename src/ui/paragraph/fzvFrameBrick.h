// The paragraph editor: the panel docked beside the preview in the topics frame, in which one
// paragraph (a brick value of the current topic) is edited at a time. A small toolbar sits
// over a scroll area holding a column of collapsible option pages: the paragraph's layout, one
// page per object kind, the product, comments and search-engine pages of an item and the page
// of buttons that add an object. The topics frame binds it with MapToBrickVal; Load shows the
// pages that apply and fills them while every handler is silenced by FUpdating.
//
// The panel owns a class per page concern, each in a header of its own: the picture page
// (TZvBrickPicturePage), the value lists of objects (TZvBrickValueLists), the design options
// of the layout page (TZvBrickDesignPage) and the product page (TZvBrickProductPage); reach
// them through PicturePage(), ValueLists(), DesignPage() and ProductPage(). The handlers of
// the other options live in source files of their own (fzvFrameBrick*.cpp by concern).
#pragma once

#include <QtCore/QList>
#include <functional>
#include <QtCore/QString>
#include <memory>

#include "fzvCustomForm.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QDateTimeEdit;
class QListWidget;
class QRadioButton;
class QTimeEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPoint;
class QPainter;
class QRect;
class QPlainTextEdit;
class QScrollArea;
class QSlider;
class QSpinBox;
class QTextEdit;
class QTimer;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QVBoxLayout;
class TDVColorBox;
class TDVColorDialog;
class TDVHtmlLabel;
class TDVLabel;
class TXMLTag;
class TZvBrickDesignPage;
class TZvBrickPicturePage;
class TZvBrickProductPage;
class TZvBrickValueLists;
class TZvDialogEditCard;
class TZvTopic;
class TZvDialogAddParagraph;
enum class TZvAddOrigin;

class TZvFrameBrick : public TZvCustomForm {
  Q_OBJECT
public:
  explicit TZvFrameBrick(QWidget* owner = nullptr);
  ~TZvFrameBrick() override;

  // Binds the panel to a paragraph (none unbinds) and loads it. FTopic must already hold the
  // paragraph's topic.
  void MapToBrickVal(TXMLTag* ABrickVal);
  // Shows the pages that apply to the bound paragraph and fills them. Nothing is written to
  // the site: the document and its modified state stay as they were.
  void Load();
  // The marker of a page title: collapsed or expanded glyph glued to the caption.
  void CollapseLabel(TDVLabel* ALabel, bool bCollapse);
  // Translates the layout page's title again, keeping its marker.
  void UpdateParagTitleLabel();

  static void PasteRePreservingFont(QTextEdit* RichEdit, const QString& Text);

  // --- the live preview (fzvFrameBrickPreview.cpp) ---
  // Runs the script in the preview for the bound paragraph: "{PARA}" becomes the paragraph's
  // selector, "{VALUE}" the value as a string literal. Nothing while no topic is loaded.
  void RunJS(const QString& script, const QString& value = QString());
  // Sets the grid classes and rows of the page body in the preview (pages, and catalogues
  // with a current item).
  void UpdateParaLayout();
  // Moves the width bar to AWidth (1 to 12; other values are ignored); the bar stores it.
  void SetParagWidth(int AWidth);
  void tbWidthChange();
  void tbOffsetChange();
  // Installs the folding of the bound paragraph's title in the preview when ABrickVal's
  // title folds.
  void ApplyToggleOnParag(TXMLTag* ABrickVal);
  // Renders the bound paragraph again and replaces it in the preview; bLive leaves its
  // background effect out. bLayout then sets the rows again and the folding of its title.
  void ReplaceParagInPreview(bool bLive, bool bLayout);
  // Selects object kind AObjectIndex (0 to 23; others are ignored) in the object list without
  // its change event, and applies it to ABrickVal (none: the bound paragraph).
  void SetParagObject(int AObjectIndex, TXMLTag* ABrickVal);
  // Applies the kind selected in the object list to ABrickVal (none: the bound paragraph):
  // only that object is used (the PDF viewer stays as it is), its sample data is written
  // while its list is empty, the panel is loaded again, the topic marked modified and the
  // object refreshed. Poll, subscribe form, tweets and picture need a service, an address or
  // a picture first; without it the paragraph is left as it was and the choice undone.
  void ApplyParagObject(TXMLTag* ABrickVal);
  // Every object of the paragraph not used (the PDF viewer excepted); the poll and mailing
  // list lose their uid and the topic forgets its mailing-list paragraph when it is this one.
  void ClearParagObjects(TXMLTag* ABrickVal);
  // The object list goes back to the kind the last Load found, without applying it.
  void RevertParaObjChoice();
  // The change event of the object list and the click of an add-object button.
  void cbxParaObjChange();
  void sbtAddParaObjectClick(int entry);
  // Applies the kind selected in the list to ABrickVal.
  void ParaObjUpdate(TXMLTag* ABrickVal);
  // Generates the bound paragraph's object again and replaces it in the preview, with the
  // scripts the new object needs. Runs while FUpdating too.
  void RefreshParagObject();
  // Refreshes the object 500 ms after the last of a burst of calls.
  void RestartObjectUpdateTimer();
  void timerObjectUpdateTimer();

  // --- adding paragraphs and panels (fzvFrameBrickInsert.cpp) ---
  // Adds a paragraph or a side panel through the add-paragraph wizard, as the caller asks
  // (uzvParagraphInsertion.h); cancelling the wizard changes nothing.
  void sbtAddBrickClick(TZvAddOrigin origin);
  // True when the site's theme puts the side bar on the left.
  bool UsesLeftSidebar() const;
  // Shows the wizard and gives its result; by default modal with its object browser (tests
  // answer here, the wizard then has no browser).
  std::function<int(TZvDialogAddParagraph& wizard)> FExecAddParagraph;

  // --- copying, exporting, deleting, moving and folding the paragraph (paragraph/commands/) ---
  // Sender none: one copy right after the paragraph (the page's duplicate command); any
  // other: the duplicate dialog, for copies into this or another topic, or for export.
  void sbtDupBrickClick(QObject* Sender);
  // The paragraph file (".zvp") of the bound paragraph: save dialog, replace question, export.
  void ExportBrickVal();
  // Asks in the page whether the bound paragraph goes; on yes the page sends "brick_del".
  void onQueryDelBrick();
  // Deletes the bound paragraph; a paragraph that cannot go alone asks to delete its item or
  // its topic instead. The panel is then bound to the next paragraph, or to none.
  void sbtDelBrickClick(QObject* Sender);
  // Moves the bound paragraph one place among the paragraphs of its position; a run of
  // tabbed paragraphs counts as one place.
  void sbtMoveBrickUpClick();
  void sbtMoveBrickDownClick();
  // Switches the folding of the bound paragraph's title.
  void sbtToggleParagClick();
  // Whether the bound paragraph shows in PDF files (the dialog under Sender when given).
  void sbtParagPrintClick(QObject* Sender);
  // Stores the HTML5 video options and refreshes the object.
  void OnVideoH5Change();
  // Opens the tweets page entered, when it is one.
  void sbtGetTweetsIDClick();
  // Made with the panel; set by Load.
  void BuildCommandControls();
  void LoadCommandControls();
  // The topics frame's deletion of the current item and of the topic, and its topic options
  // page (none: nothing happens).
  std::function<void(QObject* Sender)> FDeleteItem;
  std::function<void(QObject* Sender)> FDeleteTopic;
  std::function<void()> FShowTopicOptions;
  // The save dialog of an export: the file chosen, empty when cancelled (tests answer here).
  std::function<QString(const QString& caption, const QString& fileName, const QString& filter)> FSaveFileName;
  QToolButton* sbtToggleParag = nullptr;
  QToolButton* sbtToggleParagOff = nullptr;
  QComboBox* cbxVideoH5playerW = nullptr;
  QComboBox* cbxVideoH5playerH = nullptr;
  QCheckBox* chkVideoH5Controls = nullptr;
  QCheckBox* chkVideoH5Autoplay = nullptr;
  QCheckBox* chkVideoH5Loop = nullptr;
  QCheckBox* chkVideoH5Preload = nullptr;
  QLineEdit* edtTweetsURL = nullptr;
  QToolButton* sbtGetTweetsID = nullptr;

  // --- item search-engine texts, prices and the object tool buttons (fzvFrameBrickTools.cpp) ---
  // The "More prices" dialog of a shop item: strike-out price and prices by quantity.
  void btnMorePricesClick();
  // Validates and stores the item's page file name.
  void btnTFValidateClick();
  // The item's search-engine labels in red where their text is out of the recommended bounds.
  void CheckItemSEO();
  // The table dialog of the bound paragraph (also for the preview's "edit_table:").
  void btnEditTableClick();
  void EditTable();
  // Downloads the services' data from the host (Sender: the comments or the contacts button).
  void btnIServBlogBackupDataClick(QObject* Sender);
  void btnRelProdsClick();
  void btnQuiplyClick();
  // The help icons of the display option and of the parallax effect.
  void btnParagDisplayHelpClick(QObject* Sender);
  // Runs a modal dialog: by default exec (the topics frame and tests answer here).
  std::function<int(QDialog& dialog)> FExecDialog;
  // Shows a work frame of the main window with a page-selecting tag.
  std::function<void(int FrameID, int Tag)> FGotoFrame;
  // Downloads the services' data from the host (the main window's download); false when it
  // did not run or failed.
  std::function<bool()> FBackupServicesData;
  // Opens a web address with the desktop's handler; false when it was not opened.
  std::function<bool(const QString& url)> FOpenUrl;
  QToolButton* btnMorePrices = nullptr;
  QToolButton* btnRelProds = nullptr;
  QToolButton* btnEditTable = nullptr;
  QSpinBox* updTableCols = nullptr;
  QToolButton* btnIServBlogBackupData = nullptr;
  QToolButton* btnIServMLBackupData = nullptr;
  QToolButton* btnParagDisplayHelp = nullptr;
  QLabel* lblMETATitle = nullptr;
  QLabel* lblMETADescription = nullptr;
  QLabel* lblTF = nullptr;

  // --- the handlers of this panel ---
  void edtTFChange();
  void HTMLabel3Click();
  // The comment options (on the paragraph or on its item, see CommentOptionsOnParagraph).
  void chkISNoBlogClick();
  void chkISBlogClosedClick();
  void chkISBlogExpandedClick();
  // Opens the theme editor at the rule of the paragraph style chosen.
  void btnEditCSSStyleClick();
  // Folds or unfolds the page of a title label.
  void DVLabel1Click(TDVLabel* Sender);
  // The colour boxes' dialogs speak the interface language.
  void dvlImgRibbonColorTranslateColorDialog(TDVColorDialog* Sender);

  // --- widget options: cards, ratings, percentages, plans, notes, timeline styles and the
  //     link list's button (paragraph/widgets/) ---
  void BuildWidgetOptions();
  void ConnectWidgetOptions();
  // Load's part: the options of the object shown.
  void LoadWidgetOptions();
  void cbxVCardWidthChange();
  void cbxVCardFontSizeChange();
  void cbxVCardAlignChange();
  void cbxVCardStyleChange();
  void chkVCardDarkTextClick();
  void chkVCardShadowClick();
  void chkVCardHoverTxtClick();
  void chkVCardScrollUsedClick();
  void cbxVCardMarqueeDisplayedChange();
  void cbxVCardMarqueeDurationChange();
  void cbxRatingDisplayChange();
  void cbxRatingSliderSpeedChange();
  void chkRatingSliderIndicatorsClick();
  void cbxRatingsFontSizeChange();
  void cbxRatingsWidthChange();
  void cbxRatingsSizeChange();
  void cbxRatingsMaxChange();
  void cbxRatingsQuoteChange();
  void cbxRatingsStyleChange();
  void cbxRatingsImgFrameChange();
  void cbxRatingsAlignChange();
  void cbxRatingImgWidthChange();
  // Ratings and cards through the card dialog; pictures go into the media library.
  void btnRatingsAddValClick();
  void btnRatingsEditValClick();
  void btnRatingsDelValClick();
  void btnRatingsMoveUpClick();
  void btnRatingsMoveDownClick();
  void SelectRatingsVal(int AIndex);
  void btnVCardAddClick();
  void btnVCardEditClick();
  void btnVCardDupClick();
  void btnVCardDeleteClick();
  void btnVCardMoveUpClick();
  void btnVCardMoveDownClick();
  void SelectVCardVal(int AIndex);
  std::function<bool(TZvDialogEditCard&)> FRunCardDialog;
  void cbxPercentWidthSelect();
  void cbxPercentFontSizeChange();
  void cbxPercentAlignChange();
  void cbxPlanPriceWidthChange();
  void cbxPlanPriceFontSizeChange();
  void cbxPlanPriceAlignChange();
  void cbxPlanPriceTemplateChange();
  void chkPlanPriceDarkTextClick();
  void cbxPostItWidthChange();
  void cbxPostItFontSizeChange();
  void cbxPostItRotateChange();
  void cbxPostItPinColorChange();
  void mmoPostItMsgChange();
  void cbxTimeLineLinesChange();
  void cbxTimeLinePanelsChange();
  void cbxTimeLineInvertedChange();
  void cbxParaLinkListButtonTypeChange();
  QComboBox* cbxVCardWidth = nullptr;
  QComboBox* cbxVCardFontSize = nullptr;
  QComboBox* cbxVCardAlign = nullptr;
  QCheckBox* chkVCardDarkText = nullptr;
  QCheckBox* chkVCardShadow = nullptr;
  QLabel* lblVCardHoverTxtFx = nullptr;
  QComboBox* cbxVCardHoverTxtFx = nullptr;
  QCheckBox* chkVCardScrollUsed = nullptr;
  QWidget* gbxVCardScroll = nullptr;
  QComboBox* cbxVCardMarqueeDisplayed = nullptr;
  QComboBox* cbxVCardMarqueeDuration = nullptr;
  QComboBox* cbxRatingDisplay = nullptr;
  QLabel* lblRatingSliderSpeed = nullptr;
  QComboBox* cbxRatingSliderSpeed = nullptr;
  QCheckBox* chkRatingSliderIndicators = nullptr;
  QComboBox* cbxRatingsFontSize = nullptr;
  QComboBox* cbxRatingsWidth = nullptr;
  QComboBox* cbxRatingsSize = nullptr;
  QComboBox* cbxRatingsMax = nullptr;
  QComboBox* cbxRatingsQuote = nullptr;
  QComboBox* cbxRatingsStyle = nullptr;
  QComboBox* cbxRatingsImgFrame = nullptr;
  QComboBox* cbxRatingsAlign = nullptr;
  QComboBox* cbxRatingImgWidth = nullptr;
  QComboBox* cbxPercentWidth = nullptr;
  QComboBox* cbxPercentFontSize = nullptr;
  QComboBox* cbxPercentAlign = nullptr;
  QComboBox* cbxPlanPriceWidth = nullptr;
  QComboBox* cbxPlanPriceFontSize = nullptr;
  QComboBox* cbxPlanPriceAlign = nullptr;
  QCheckBox* chkPlanPriceDarkText = nullptr;
  QComboBox* cbxPostItWidth = nullptr;
  QComboBox* cbxPostItFontSize = nullptr;
  QComboBox* cbxPostItRotate = nullptr;
  QPlainTextEdit* mmoPostItMsg = nullptr;
  // --- chart, table and form options (paragraph/forms/) ---
  // Made with the panel; loaded with the paragraph.
  void BuildChartTableForm();
  void BuildFormFieldCommands();
  void LoadChartTableForm();
  // The one handler of the chart's type, size and switches; Sender names the control.
  void cbxChartTypeChange(QObject* Sender);
  void UpdateChartEnablers();
  void btnChartDataClick();
  // A table switch (its key below the brick value), and both table sizes.
  void TableSwitchClick(const QString& key, bool on);
  void edtTableColsChange();
  // The form's fields: selection, add, edit, remove, moves, settings, widths, consent.
  void lvsFormFieldsChange();
  void btnFormAddFieldClick();
  void btnFormEditFieldClick();
  void btnFormRemoveFieldClick();
  void imgFieldMoveUpClick();
  void imgFieldMoveDownClick();
  void btnFormSettingsClick();
  void sbtParaFormWidthClick();
  void mnuWidthXXLargeClick(QAction* Sender);
  void imgGDPRHelpClick();
  QComboBox* cbxChartType = nullptr;
  QComboBox* cbxChartWidth = nullptr;
  QComboBox* cbxChartHeight = nullptr;
  QCheckBox *chkChartShowTooltip = nullptr, *chkChartShowLegend = nullptr, *chkChartShowGrid = nullptr,
            *chkChartAnimation = nullptr, *chkChartCurveLine = nullptr, *chkChartFillColor = nullptr,
            *chkChartScaleZero = nullptr, *chkChartDot = nullptr, *chkChartTransparent = nullptr;
  QToolButton* btnChartData = nullptr;
  QCheckBox *chkTableTopH = nullptr, *chkTableLeftH = nullptr, *chkTableShowBorder = nullptr,
            *chkTableShowZebra = nullptr, *chkTableResponsive = nullptr;
  QSpinBox* updTableRows = nullptr;
  // The form-field edit and delete buttons (made with the form-field editing; none before).
  QToolButton* sbtParaFormFieldEdit = nullptr;
  QToolButton* sbtParaFormFieldDel = nullptr;
  QToolButton *sbtParaFormAddField = nullptr, *sbtParaFormFieldMoveUp = nullptr, *sbtParaFormFieldMoveDown = nullptr,
              *sbtParaFormSettings = nullptr, *sbtParaFormWidth = nullptr;
  QMenu* popParaFormWidth = nullptr;
  QAction *mnuWidthMini = nullptr, *mnuWidthSmall = nullptr, *mnuWidthNormal = nullptr, *mnuWidthLarge = nullptr,
          *mnuWidthXLarge = nullptr, *mnuWidthXXLarge = nullptr;
  // --- object settings: notes, audio, map, key figures, colours, card strip, countdown, HTML5
  //     video sources, polls, mailing list and comments (paragraph/objects/) ---
  void BuildObjectSettings();
  void LoadObjectSettings();
  void edtPostItTitleChange();
  void edtPostItAuthorChange();
  void dvcPostItColorChange();
  // The three audio switches, all written at every click of one of them.
  void chkAudioH5Change();
  // Zoom and map type refresh the object 500 ms after the last change.
  void updGMapZChangingEx();
  void cbxGMapTypeChange();
  void edtGMapWChange();
  void cbxMapTypeChange();
  void dvlGMapHelpClick();
  void cbxKeyfigureDesignChange();
  void cbxKeyFigureFontSizeChange();
  void cbxKeyFigureWidthChange();
  void dvcKeyFigureColorChange();
  void dvlKeyFigureBkColorChange();
  void chkKeyFigureUppercaseClick();
  void dvcPercentColorChange();
  // Also hands the page the plan template's classes for the new colour.
  void dvcPlanPriceColorChange();
  // Both star colours (Sender: the box changed).
  void dvcRatingsColor1Change(QObject* Sender);
  void dvcVCardBkgColorChange();
  void dvcVCardMarqueeBkgColorChange();
  void VCardMarqueeHeightChange();
  void VCardMarqueeWidthChange();
  // The one change event of every countdown control: all its keys are written again.
  void dtpCountdownDateChange();
  void UpdateCountdownEnablers();
  // A source edit of the HTML5 video page (Sender: edtMP4, edtWebM or edtOgv).
  void edtSrcChange(QObject* Sender);
  // The object list back on the kind the last Load showed, without applying it.
  void UpdateParaObjControls();
  void cbxPollsChange(QObject* Sender);
  // The poll service dialog; without Sender (the topics frame, the new-topic page) it can
  // only be closed with OK and the preview is left alone.
  void btnConfigureISPollClick(QObject* Sender);
  void htmlPollFakeVoteAnchorClick(const QString& Link);
  void btnConfigureISMLClick(QObject* Sender);
  void btnConfigureISBlogClick();
  QLineEdit *edtPostItTitle = nullptr, *edtPostItAuthor = nullptr;
  QCheckBox *chkAudioH5Autoplay = nullptr, *chkAudioH5Loop = nullptr, *chkAudioH5Preload = nullptr;
  QComboBox *cbxMapType = nullptr, *cbxGMapW = nullptr, *cbxGMapH = nullptr, *cbxGMapType = nullptr;
  QSpinBox* updGMapZ = nullptr;
  QWidget* pnlGMapOptions = nullptr;
  TDVLabel* dvlGMapHelp = nullptr;
  QComboBox *cbxKeyfigureDesign = nullptr, *cbxKeyFigureFontSize = nullptr, *cbxKeyFigureWidth = nullptr;
  QCheckBox* chkKeyFigureUppercase = nullptr;
  TDVColorBox *dvcPercentColor = nullptr, *dvcRatingsColor1 = nullptr, *dvcRatingsColor2 = nullptr,
              *dvcVCardMarqueeBkgColor = nullptr;
  QComboBox *VCardMarqueeHeight = nullptr, *VCardMarqueeWidth = nullptr;
  QTimeEdit* dtpCountdownTime = nullptr;
  QComboBox *cbxCountdownStyle = nullptr, *cbxCountdownWidth = nullptr, *cbxCountdownHeight = nullptr;
  QCheckBox *chkCountdownDays = nullptr, *chkCountdownHours = nullptr, *chkCountdownMinutes = nullptr,
            *chkCountdownSeconds = nullptr;
  QLabel *lblCountDownCircleBkColor = nullptr, *Label42 = nullptr;
  QLineEdit *edtCountdownStartLabel = nullptr, *edtCountdownEndLabel = nullptr, *edtCountdownRedirectURL = nullptr;
  QRadioButton *rbtCountdownRedirect = nullptr, *rbtCountdownCountPastZero = nullptr, *rbtCountdownHideAtZero = nullptr;
  QLineEdit *edtMP4 = nullptr, *edtWebM = nullptr, *edtOgv = nullptr;
  QComboBox* cbxPolls = nullptr;
  QToolButton *btnConfigureISPoll = nullptr, *btnConfigureISML = nullptr, *btnConfigureISBlog = nullptr;
  TDVHtmlLabel* htmlPollFakeVote = nullptr;
  QLabel *lblMLAddContacts = nullptr, *lblMLDelContacts = nullptr;
  QListWidget *lbxMLAddContacts = nullptr, *lbxMLDelContacts = nullptr;

  // --- media options: YouTube, Vimeo, TikTok, tweets, Lottie, audio and video files, map
  //     marker, download name and the clipboard watch (paragraph/objects/) ---
  void BuildMediaOptions();
  void LoadMediaOptions();
  void imgYTaddClick();
  void cbxYTplayerWChange();
  void chkYTshowRelatedClick();
  void chkYTallowFullScreenClick();
  // The selection of a size list, forwarded to the store handler of the list's object.
  void cbxYTplayerWSelect(QObject* Sender);
  void imgVimeoAddClick();
  void cbxVimeoWChange();
  void chkVimeoAllowFullScreenClick();
  void chkVimeoAutoStartClick();
  void chkVimeoLoopClick();
  // TikTok: the embed code from the clipboard, and the help page.
  void PngSpeedButton25Click();
  void Image1Click();
  void edtTweetsURLChange();
  // Every tweets option (Sender: the control changed).
  void cbxTweetsWidthChange(QObject* Sender);
  void edtLottieJsonURLChange();
  void cbxLottieWidthChange();
  void cbxLottieSpeedChange();
  void sbtPasteLottieURLClick();
  void sbtBrowseLottieAnimationsClick();
  void htmlLottieInfoAnchorClick(const QString& Link);
  void htmAudioH5InfoAnchorClick();
  void htmVideoH5InfoAnchorClick();
  // An audio source edit (Sender: edtMP3 or edtOgg).
  void edtAudioSrcChange(QObject* Sender);
  void sbAudioH5BrowseClick(QObject* Sender);
  void sbVideoH5BrowseClick(QObject* Sender);
  void sbVideoH5PosterClick();
  // Both coordinate edits (Sender: the edit changed), and their key filter: the character
  // to enter, null to drop.
  void edtMapLatitudeChange(QObject* Sender);
  QChar edtMapLatitudeKeyPress(QLineEdit* Sender, QChar Key);
  // The marker's title and text (Sender: the edit changed).
  void edtMapTitleChange(QObject* Sender);
  void edtGMapCenterChange();
  void mmoGMapMarkersChange();
  void edtDownloadFilenameChange();
  void mmoMETADescriptionChange();
  // The clipboard changed: the paste buttons of the picture and Lottie pages follow it.
  void ClipboardHasChanged();
  // The switches of the percentage, note, rating and timeline objects; each stores its box.
  void chkPercentDarkTextClick();
  void chkPercentRoundedClick();
  void chkPostItDarkTextClick();
  void chkPostItPinClick();
  void chkRatingCenteredClick();
  void chkTimelineCenterClick();
  void chkTimelineDateFirstClick();
  void ObjectSwitchClick(QCheckBox* Sender);
  // The key figures' animation duration ("0", "1000" ... "5000" milliseconds).
  void cbkKeyFigureDurationChange();
  // Fills the mailing-list tab's lists of recently added and deleted contacts.
  void tabMLShow();
  QCheckBox *chkPercentDarkText = nullptr, *chkPercentRounded = nullptr, *chkPostItDarkText = nullptr,
            *chkPostItPin = nullptr, *chkRatingCentered = nullptr, *chkTimelineCenter = nullptr,
            *chkTimelineDateFirst = nullptr;
  QComboBox* cbkKeyFigureDuration = nullptr;
  // The Lottie picker: its result on OK, else empty (tests answer here).
  std::function<QString()> FPickLottieAnimation;
  // The open-file dialog of audio and video files: the file chosen, empty when cancelled.
  std::function<QString(const QString& caption, const QString& dir, const QString& filter)> FOpenMediaFileName;
  // The picture file dialog of the video poster: the file chosen, empty when cancelled.
  std::function<QString()> FBrowsePoster;
  QLineEdit* edtYTadd = nullptr;
  QToolButton* sbtYTadd = nullptr;
  QComboBox *cbxYTplayerW = nullptr, *cbxYTplayerH = nullptr;
  QCheckBox *chkYTshowRelated = nullptr, *chkYTallowFullScreen = nullptr;
  QLineEdit* edtVimeoAdd = nullptr;
  QToolButton* imgVimeoAdd = nullptr;
  QComboBox *cbxVimeoW = nullptr, *cbxVimeoH = nullptr;
  QCheckBox *chkVimeoAllowFullScreen = nullptr, *chkVimeoAutoStart = nullptr, *chkVimeoLoop = nullptr;
  QLineEdit* edtTikTokCode = nullptr;
  QToolButton *PngSpeedButton25 = nullptr, *Image1 = nullptr;
  QLabel* lblTweetURL = nullptr;
  QComboBox *cbxTweetsWidth = nullptr, *cbxTweetsHeight = nullptr, *cbxTweetsMax = nullptr;
  QCheckBox *chkTweetsNoHeader = nullptr, *chkTweetsNoFooter = nullptr, *chkTweetsTransparent = nullptr,
            *chkTweetsDarkTheme = nullptr;
  QLineEdit* edtLottieJsonURL = nullptr;
  QToolButton *sbtPasteLottieURL = nullptr, *sbtBrowseLottieAnimations = nullptr;
  QComboBox *cbxLottieWidth = nullptr, *cbxLottieSpeed = nullptr;
  QLineEdit *edtMP3 = nullptr, *edtOgg = nullptr;
  QToolButton *sbAudioH5Browse = nullptr, *sbVideoH5Browse = nullptr, *sbVideoH5Poster = nullptr;
  TDVHtmlLabel *htmAudioH5Info = nullptr, *htmVideoH5Info = nullptr;
  QLineEdit *edtMapTitle = nullptr, *edtGMapCenter = nullptr;
  QPlainTextEdit *mmoMapText = nullptr, *mmoGMapMarkers = nullptr;
  bool FUpdatingDownloadName = false;

  // The pages of the panel that are classes of their own, made with the panel: the picture
  // page, the value lists of the objects, the design options of the layout page and the
  // product page of a catalogue item.
  TZvBrickPicturePage& PicturePage() const { return *FPicturePage; }
  TZvBrickValueLists& ValueLists() const { return *FLists; }
  TZvBrickDesignPage& DesignPage() const { return *FDesignPage; }
  TZvBrickProductPage& ProductPage() const { return *FProductPage; }

  // The body of a page: the panel under its title row.
  QWidget* Body(QWidget* page) const;
  // Runs a modal dialog through FExecDialog (exec by default).
  int ExecDialog(QDialog& dialog);
  // Opens a web address through FOpenUrl (the desktop's handler by default).
  bool OpenWebAddress(const QString& url);
  // Whether a page is folded: only its title row shows.
  static bool IsCollapsed(const QWidget* page);
  // The 29 option pages in their vertical order and the title label of each.
  const QList<QWidget*>& Pages() const { return FPages; }
  TDVLabel* PageTitle(const QWidget* page) const;

  // --- fields ---
  bool FUpdating = false;
  bool FPollCreate = false;
  bool FMailingCreate = false;
  TZvTopic* FTopic = nullptr;
  TXMLTag* FItem = nullptr;
  TXMLTag* FBrickVal = nullptr;
  int FBrickValIndex = 0;
  int FCurrentAdditionalObject = 0;

  // --- toolbar ---
  QWidget* Panel1;
  QToolButton* sbtTopicItemsProps;
  QToolButton* sbtBizSettings;
  QToolButton* sbtAddBrick;
  QToolButton* sbtAddPanel;
  QToolButton* sbtDupBrick;
  QToolButton* sbtDelBrick;
  QToolButton* btnGeneralizeTitle;
  QScrollArea* sbxFrameBrick;

  // --- the option pages and their titles, top to bottom ---
  QWidget* cpParaSettings; TDVLabel* DVLabel1;
  QWidget* cpParaLottie; TDVLabel* DVLabel27;
  QWidget* cpParaPic; TDVLabel* DVLabel2;
  QWidget* cpParaTable; TDVLabel* DVLabel3;
  QWidget* cpParaH5Audio; TDVLabel* DVLabel13;
  QWidget* cpParaH5Video; TDVLabel* DVLabel4;
  QWidget* cpParaChart; TDVLabel* DVLabel15;
  QWidget* cpParaCountdown; TDVLabel* DVLabel16;
  QWidget* cpParaTweets; TDVLabel* DVLabel14;
  QWidget* cpParaPoll; TDVLabel* DVLAbel5;
  QWidget* cpParaML; TDVLabel* DVLabel6;
  QWidget* cpParaItemSEO; TDVLabel* DVLabel25;
  QWidget* cpParaPrice; TDVLabel* DVLabel7;
  QWidget* cpParaMultiLinks; TDVLabel* DVLabel28;
  QWidget* cpParaForm; TDVLabel* DVLabel8;
  QWidget* cpParaBlog; TDVLabel* DVLAbel9;
  QWidget* cpParaMap; TDVLabel* DVLabel10;
  QWidget* cpParaVimeoVideo; TDVLabel* dvlVimeoTitle;
  QWidget* cpParaPostIt; TDVLabel* DVLabel19;
  QWidget* cpParaKeyFigure; TDVLabel* DVLabel18;
  QWidget* cpParaVCard; TDVLabel* DVLabel21;
  QWidget* cpParaTimeline; TDVLabel* DVLabel22;
  QWidget* cpParaPlanPrice; TDVLabel* DVLabel20;
  QWidget* cpParaPercentBar; TDVLabel* DVLabel17;
  QWidget* cpParaRatings; TDVLabel* DVLabel24;
  QWidget* cpParaPdfViewer; TDVLabel* DVLabel23;
  QWidget* cpParaTiktok; TDVLabel* DVLabel26;
  QWidget* cpParaYTVideo; TDVLabel* DVLabel12;
  QWidget* cpParaAddObject; TDVLabel* DVLabel11;

  // Single shot, 500 ms: the delayed object refresh.
  QTimer* timerObjectUpdate;
  // The paragraph the pending refresh is for.
  TXMLTag* FObjectUpdateBrickVal = nullptr;

  // --- layout page ---
  QComboBox* cbxParaObj;
  QToolButton* sbtMoveBrickUp;
  QToolButton* sbtMoveBrickDown;
  QToolButton* sbtParagPrint;
  QSlider* tbOffset;
  QSlider* tbWidth;

  QLabel* DVLabel35;
  QLabel* imgGDPRok;
  QLabel* imgGDPRWarning;
  QLabel* imgGDPRko;
  QLabel* imgGDPRHelp;
  QLineEdit* edtMapLatitude;
  QLineEdit* edtMapLongitude;
  TDVHtmlLabel* htmVimeoLbl;
  QComboBox* cbxPostItPinColor;
  TDVColorBox* dvcPostItColor;
  TDVColorBox* dvcKeyFigureColor;
  TDVColorBox* dvlKeyFigureBkColor;
  QComboBox* cbxVCardStyle;
  QCheckBox* chkVCardHoverTxt;
  TDVColorBox* dvcVCardBkgColor;
  QComboBox* cbxTimeLineLines;
  QComboBox* cbxTimeLinePanels;
  QComboBox* cbxTimeLineInverted;
  QComboBox* cbxPlanPriceTemplate;
  TDVColorBox* dvcPlanPriceColor;
  QDateTimeEdit* dtpCountdownDate;
  TDVColorBox* clrCountdownDays;
  TDVColorBox* clrCountdownHours;
  TDVColorBox* clrCountdownMinutes;
  TDVColorBox* clrCountdownSeconds;
  TDVColorBox* clrCountdownCircleBkColor;
  TDVHtmlLabel* htmlLottieInfo;
  QToolButton* btnQuiply;
  // The add-object buttons; each one's "Tag" property is its entry of the object list.
  QList<QToolButton*> FAddObjectButtons;

  // --- search-engine page ---
  QLineEdit* edtMETATitle;
  QPlainTextEdit* mmoMETADescription;
  QLineEdit* edtTF;
  QToolButton* btnTFValidate;
  TDVHtmlLabel* HTMLabel3;

  // --- comments page ---
  QCheckBox* chkISNoBlog;
  QCheckBox* chkISBlogClosed;
  QCheckBox* chkISBlogExpanded;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
  // The preview page must be loaded again (comments are part of the page).
  void ReloadPreviewRequested();
  // The theme editor is to show the rule of a paragraph style (">ZVPS", ">ZVPS-CST1", ...).
  void ThemeRuleRequested(const QString& rule);

 private:
  void BuildControls();
  void BuildPages(QVBoxLayout* column);
  void BuildLayoutPage(QWidget* body);
  void BuildObjectPages();
  void BuildItemPages();
  void FillLists();
  void ConnectControls();
  // Load's steps: the general keys, the object pages and the item pages.
  void LoadGeneralKeys(bool sidePanel);
  void LoadObjectPages(bool album);
  void LoadItemPages(bool album);
  void LoadComments(bool sidePanel);
  // Where the comment options are kept: the paragraph or its item.
  TXMLTag* CommentTarget() const;
  void WriteCommentOption(const char* key, bool value);
  // The tool buttons of the object and item pages, made with the pages.
  void BuildToolButtons();

  QList<QWidget*> FPages;
  std::unique_ptr<TZvBrickPicturePage> FPicturePage;
  std::unique_ptr<TZvBrickValueLists> FLists;
  std::unique_ptr<TZvBrickDesignPage> FDesignPage;
  std::unique_ptr<TZvBrickProductPage> FProductPage;
};
