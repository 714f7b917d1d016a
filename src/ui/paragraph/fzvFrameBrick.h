// The paragraph editor: the panel docked beside the preview in the topics frame, in which one
// paragraph (a brick value of the current topic) is edited at a time. A small toolbar sits
// over a scroll area holding a column of collapsible option pages: the paragraph's layout, one
// page per object kind, the product, comments and search-engine pages of an item and the page
// of buttons that add an object. The topics frame binds it with MapToBrickVal; Load shows the
// pages that apply and fills them while every handler is silenced by FUpdating.
//
// The frame keeps the pages, the binding, Load and the live preview; each concern of the pages
// is a class of its own, owned by the frame and holding its controls (ObjectSettings() ...).
#pragma once

#include <QtCore/QList>
#include <functional>
#include <QtCore/QString>

#include <functional>
#include <memory>

#include "fzvCustomForm.h"
#include "uzvValueLists.h"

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
class TZvDialogEditCard;
class TZvDialogEditPlanPriceValue;
class TZvDialogEditTimeline;
class TZvDialogAddLinkList;
class TZvDialogEditLinkList;
class TZvDialogInput;
class TZvPictureBox;
class TZvTopic;
class TZvDialogAddParagraph;
class TZvBrickCommands;
class TZvBrickFormOptions;
class TZvBrickMediaOptions;
class TZvBrickObjectSettings;
class TZvBrickWidgetOptions;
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
  // Fills the picture page for picture picNum (from 0) of the bound paragraph: hidden unless
  // the topic is an album or the picture object is used. Outside albums the number is
  // clamped to the pictures there are and, with bRefreshPreview, the preview's multi-picture
  // object turns to it. The grid presentations are offered in catalogues only.
  void LoadPicture(int picNum, bool bRefreshPreview);

  // --- the picture page (fzvFrameBrickPicture.cpp) ---
  // Puts a picture (a file, or a media uid with isMuid) into the paragraph: appended and shown
  // with add, else in place of the picture shown.
  void SetParagPicture(const QString& fileOrMuid, bool add, bool isMuid);
  void SetParagPictures(const QStringList& list, bool add, bool isMuid);
  // The browse button (Sender sbtParaAddSubPic appends): the picture file dialog, or with Ctrl
  // held the media picture picker.
  void OnPictureBrowse(QObject* Sender);
  void OnPastePicture();
  void OnImageEdit();
  void OnImagePreview();
  void OnImageClear();
  void sbtParaRestorePicClick();
  void sbtPicLinkClick();
  void cbxPicNumChange();
  void cbxPrevPicClick();
  void cbxNextPicClick();
  void cbxMPModeChange();
  void spbPropagMPModeClick();
  void cbxPicWChange();
  void cbxPicFrameChange();
  void cbxPicHoverChange();
  void cbxPicClickActionChange();
  void cbxPicBadgeChange();
  void sbtBrowseBadgeClick();
  void edtImgAltChange();
  void edtImgTitleChange();
  void edtImgHoverTxtChange();
  void chkImgHoverTxtBlackClick();
  void edtImgRibbonTextChange();
  void dvlImgHoverTxtBkColorChange();
  void dvlImgRibbonColorChange();
  void UpdateImgEnablers();
  void UpdateImgComparisonEnablers();
  void UpdateRetinaMark();
  // Paints picture N of the paragraph into the thumbnail box.
  void pbxPicturePaint(QPainter& painter, const QRect& rect);
  // The number of the picture shown (kept by the thumbnail box).
  int PicNum() const;
  // The product page of a catalogue item; its options are built with the shop item options.
  void ShowPrice();
  // Replaces the selection of a rich edit with the text, in the font at the caret.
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
  // The same, unless the panel is loading.
  void UpdateParaObjControls();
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

  // --- the concerns of the panel, each holding the controls of its pages ---
  // Copying, exporting, deleting, moving and folding the paragraph (paragraph/commands/).
  TZvBrickCommands& ParagraphCommands() const { return *FCommands; }
  // Notes, audio, map, key figures, colours, card strip, countdown, HTML5 video sources,
  // polls, mailing list and comments (paragraph/objects/).
  TZvBrickObjectSettings& ObjectSettings() const { return *FObjectSettings; }
  // YouTube, Vimeo, TikTok, tweets, Lottie, audio and video files and player, map marker,
  // download name and the clipboard watch (paragraph/objects/).
  TZvBrickMediaOptions& MediaOptions() const { return *FMediaOptions; }
  // Cards, ratings, percentages, plans, notes, timeline styles and the link list's button
  // (paragraph/widgets/).
  TZvBrickWidgetOptions& WidgetOptions() const { return *FWidgetOptions; }
  // Chart, table and form options (paragraph/forms/).
  TZvBrickFormOptions& FormOptions() const { return *FFormOptions; }

 private:
  friend class TZvBrickCommands;
  friend class TZvBrickObjectSettings;
  friend class TZvBrickMediaOptions;
  friend class TZvBrickWidgetOptions;
  friend class TZvBrickFormOptions;
  std::unique_ptr<TZvBrickCommands> FCommands;
  std::unique_ptr<TZvBrickObjectSettings> FObjectSettings;
  std::unique_ptr<TZvBrickMediaOptions> FMediaOptions;
  std::unique_ptr<TZvBrickWidgetOptions> FWidgetOptions;
  std::unique_ptr<TZvBrickFormOptions> FFormOptions;

 public:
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
  // Stores the item's description for search engines.
  void mmoMETADescriptionChange();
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

  // --- the value lists of objects (paragraph/lists/fzvFrameBrickLists.cpp) ---
  // Each fill rebuilds its list from the bound paragraph and selects ASelect, else the row at
  // the position selected before (the last row when that is gone), else the first row.
  void FillPercentList(TXMLTag* ASelect);
  void FillKeyFigureList(TXMLTag* ASelect);
  void FillPlanPriceList(TXMLTag* ASelect);
  void FillRatingList(TXMLTag* ASelect);
  void FillCardList(TXMLTag* ASelect);
  void FillTimelineList(TXMLTag* ASelect);
  void FillLinkList(TXMLTag* ASelect);
  // Unlike the others, the form-field list keeps no selection when none was made before.
  void FillFormFieldList(TXMLTag* ASelect);
  // remembered: the position a fill without ASelect keeps (kRememberSelection: the list's).
  static constexpr int kRememberSelection = -2;
  void FillValueList(TZvValueList AList, TXMLTag* ASelect, int remembered = kRememberSelection);
  // Load's part: the lists let go of another paragraph; the list of the object is filled.
  void ResetValueLists();
  void FillObjectValueLists();
  // The list of an object: its model, its view and its buttons (absent ones are none).
  struct TValueListControls {
    TZvValueListModel* Model = nullptr;
    QTreeView* View = nullptr;
    QToolButton* Add = nullptr;
    QToolButton* Edit = nullptr;
    QToolButton* Duplicate = nullptr;
    QToolButton* Delete = nullptr;
    QToolButton* MoveUp = nullptr;
    QToolButton* MoveDown = nullptr;
  };
  const TValueListControls& ValueList(TZvValueList AList) const { return FValueLists[int(AList)]; }
  // The selected row of a list, -1 for none.
  int ValueListRow(TZvValueList AList) const;
  // The shared steps: a new entry written by write goes after the selected row; a copy of
  // the selected entry goes last; a deletion asks first and the last entry takes the object
  // with it; moves stop at the ends.
  void ValueListAdd(TZvValueList AList, const std::function<void(TXMLTag*)>& write);
  void ValueListDuplicate(TZvValueList AList);
  void ValueListDelete(TZvValueList AList, bool hintWithoutSelection);
  void ValueListMove(TZvValueList AList, int delta);
  // The entry an edit works on: at AIndex (from the preview; its row is then selected) or,
  // with AIndex -1, the selected one. None: the beep and, with hint, the message.
  TXMLTag* ValueListEditEntry(TZvValueList AList, int AIndex, bool hint);
  // After an edit was confirmed: modified mark, refill with the entry, object refresh.
  void ValueListEdited(TZvValueList AList, TXMLTag* entry);

  // Key figures and percentages: the input dialog on its name/value page.
  void btnKeyFigureAddValClick();
  void btnKeyFigureEditValClick();
  void btnKeyFigureDelValClick();
  void btnKeyFigureMoveUpClick();
  void btnKeyFigureMoveDownClick();
  void SelectKeyFigureVal(int AIndex);
  void bntPercentAddValClick();
  void lvwPercentValsDblClick();
  void btnPercentDelValClick();
  void btnPercentMoveUpClick();
  void btnPercentMoveDownClick();
  void SelectPercentVal(int AIndex);
  // Price plans: the plan dialog.
  void btnPlanPriceAddClick();
  void btnPlanPriceEditClick();
  void btnPlanPriceDupClick();
  void btnPlanPriceDelClick();
  void btnPlanPriceMoveUpClick();
  void btnPlanPriceMoveDownClick();
  void SelectPlanPriceVal(int AIndex);
  // Show the dialogs modally: true on OK. Tests replace them.
  std::function<bool(TZvDialogInput&)> FRunInputDialog;
  std::function<bool(TZvDialogEditPlanPriceValue&)> FRunPlanPriceDialog;
  // Timeline events (paragraph/lists/fzvFrameBrickTimeline.cpp): the event dialog, and the
  // order of the events (by hand, or kept sorted by date after every add and edit).
  void btnTimelineAddClick();
  void btnTimelineEditClick();
  void btnTimelineDupClick();
  void btnTimelineDelClick();
  void btnTimelineMoveUpClick();
  void btnTimelineMoveDownClick();
  void SelectTimelineVal(int AIndex);
  void cbxTimelineSortChange();
  QComboBox* cbxTimelineSort = nullptr;
  std::function<bool(TZvDialogEditTimeline&)> FRunTimelineDialog;
  // Link lists and the form's panel (paragraph/lists/fzvFrameBrickLinkForm.cpp): the link
  // dialogs, the list's design options, the form's submission hint and consent indicator.
  void sbtParaLinkListAddClick();
  void sbtParaLinkListEditClick();
  void sbtParaLinkListDeleteClick();
  void sbtParaLinkListMoveUpClick();
  void sbtParaLinkListMoveDownClick();
  void FillLinkListOptions();
  void FillFormOptions();
  void SetFormHint();
  void SetFormGDPRIndicator();
  std::function<bool(TZvDialogAddLinkList&)> FRunAddLinkListDialog;
  std::function<bool(TZvDialogEditLinkList&)> FRunEditLinkListDialog;
  QCheckBox* chkParaLinkListCenter = nullptr;
  QComboBox* cbxMultiLinkDesign = nullptr;
  QWidget* gbxParaLinkListButton = nullptr;
  QLineEdit* edtParaLinkListButtonText = nullptr;
  QComboBox* cbxParaLinkListButtonType = nullptr;
  QLabel* lblFormHint = nullptr;
  QLabel* imgFormAction = nullptr;
  QLabel* imgFormWarning = nullptr;
  QCheckBox* chkParaFormCenter = nullptr;
  QCheckBox* chkParaFormLabelHint = nullptr;
  QCheckBox* chkParaFormLabelPos = nullptr;
  // The form-field edit and delete buttons (made with the form-field editing; none before).
  QToolButton* sbtParaFormFieldEdit = nullptr;
  QToolButton* sbtParaFormFieldDel = nullptr;
  void BuildListOptions();
  void ConnectListOptions();
  // After a list's fill: the options of its object shown with it.
  void ValueListFilled(TZvValueList AList);

  // --- the paragraph's design options (design/fzvFrameBrickDesign.cpp) ---
  // Display: visible, hidden, not published or a reveal effect (per language). Also called
  // by sbtParagPropsClick; it runs while loading too.
  void cbxParaDisplayChange();
  // The style class (the background / parallax style reloads a paragraph narrower than 12
  // columns), the alert colour, the background picture's opacity and the minimum height.
  void cbxParaStyleChange();
  void cbxParagAlertColorChange();
  void cbxParagImgOpacityChange();
  void cbxParagMinHeightChange();
  // The object's place against the text (layouts 0 to 5), moved in the page or reloaded.
  void cbxBrickLayoutChange();
  // The spin beside the layout list: step -1 the previous entry, +1 the next one.
  void spinBrickLayoutClick(int step);
  // Into or out of a tab (into: the whole width, no offset); the preview reloads.
  void sbtParagTabClick();
  // APage -1000: "Visible" and "Not published" swap; 0 or 1: the properties dialog on its
  // date or bookmark page, centred. A Sender button opens it under the date button: the
  // bookmark page for sbtParagBookmark, the date page otherwise.
  void sbtParagPropsClick(int APage);
  void sbtParagPropsClick(QObject* Sender);
  void sbtParagWatermarkClick();
  // The background picture position dialog; on OK the paragraph is replaced in the page, or
  // the preview reloads when the background has a reveal effect.
  void btnParagBkgImgPosClick();
  // The item's custom head code (not for pseudo-pages).
  void btnCustomHeadClick();
  // The item's title for search engines.
  void edtMETATitleChange();
  // Shows and enables the controls that depend on the style and the background kind.
  void UpdateParallaxEnablers();
  // The controls of these options that the panel adds to its layout and item pages.
  QToolButton* sbtParagProps = nullptr;
  QToolButton* sbtParagBookmark = nullptr;
  QToolButton* btnParagBkgImgPos = nullptr;
  QToolButton* btnCustomHead = nullptr;
  QLabel* lblParagImgOpacity = nullptr;

  // --- the paragraph's background and effects (design/fzvFrameBrickBackground.cpp) ---
  // The background kind list (colour, picture, video): a picture or video choice that is
  // cancelled puts the list back to the stored kind; "Color" removes picture, video and colours.
  void cbxBkgParagChange();
  // The browse button beside the list: the picture or the video of the kind shown.
  void dvlBkgParagImgClick();
  // The background picture from a file (with Ctrl held: from the media library) and the
  // background video from its dialog (shown through ExecDialog); true when one was set.
  bool SelectAndChangeBkgImage();
  bool SelectAndChangeBkgVideo();
  // A change of clrParagBkg1 or clrParagBkg2.
  void clrParagBkgChange(QObject* Sender);
  void chkParagBlurEffectClick();
  void chkParagDarkTextClick();
  void chkParagFullHeightClick();
  void chkParagSlideEffectClick();
  void chkParagTopTextClick();
  void chkParagAlertShadowClick();
  void chkParagAlertCloseClick();
  // "No margin" on the paragraph and on its narrow neighbours up to a full-width one in each
  // direction; with Ctrl held on the paragraph only.
  void chkNoParagBSMarginClick();
  void BuildBackgroundControls();
  void ConnectBackgroundControls();
  QToolButton* dvlBkgParagImg = nullptr;

  // Whether a page is folded: only its title row shows.
  static bool IsCollapsed(const QWidget* page);
  // The 29 option pages in their vertical order and the title label of each.
  const QList<QWidget*>& Pages() const { return FPages; }
  TDVLabel* PageTitle(const QWidget* page) const;

  // --- fields ---
  bool FUpdating = false;
  bool FPollCreate = false;
  bool FMailingCreate = false;
  bool FUpdatingPrices = false;
  TZvTopic* FTopic = nullptr;
  TXMLTag* FItem = nullptr;
  TXMLTag* FBrickVal = nullptr;
  int FBrickValIndex = 0;
  int FCurrentAdditionalObject = 0;
  QString FPreviousProductType;
  QList<bool> FSelectedTaxes;
  QString FReferenceBeforeChanges;
  double FTRate = 0;
  double FTFixed = 0;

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
  QToolButton* sbtParagTab;
  QToolButton* sbtParagPrint;
  QComboBox* cbxBrickLayout;
  QSpinBox* spinBrickLayout;
  QSlider* tbOffset;
  QSlider* tbWidth;
  QCheckBox* chkNoParagBSMargin;
  QComboBox* cbxParaStyle;
  QToolButton* btnEditCSSStyle;
  QWidget* pnlAlert;
  QComboBox* cbxParagAlertColor;
  QCheckBox* chkParagAlertShadow;
  QCheckBox* chkParagAlertClose;
  QComboBox* cbxParaDisplay;
  QCheckBox* chkParagDarkText;
  QCheckBox* chkParagFullHeight;
  QCheckBox* chkParagTopText;
  QWidget* pnlParallax;
  QLabel* Label48;
  QComboBox* cbxBkgParag;
  TDVColorBox* clrParagBkg1;
  TDVColorBox* clrParagBkg2;
  QComboBox* cbxParagImgOpacity;
  QCheckBox* chkParagSlideEffect;
  QToolButton* btnParallaxHelp;
  QCheckBox* chkParagBlurEffect;
  QLabel* lblParagHeight;
  QLabel* lblParagMinHeight;
  QComboBox* cbxParagMinHeight;

  // --- picture page ---
  QToolButton* sbtParaBrowsePic;
  QToolButton* sbtParaAddSubPic;
  QToolButton* sbtParaPastePic;
  QToolButton* sbtParaEditPic;
  QToolButton* sbtParaRestorePic;
  QToolButton* sbtParaClearPic;
  TZvPictureBox* pbxPicture;
  QWidget* pnlSubPicNav;
  QToolButton* cbxPrevPic;
  QComboBox* cbxPicNum;
  QToolButton* cbxNextPic;
  QComboBox* cbxMPMode;
  QToolButton* spbPropagMPMode;
  QLabel* lblNewMPMode;
  QLineEdit* edtImgAlt;
  QLineEdit* edtImgTitle;
  QWidget* pnlPicStyle;
  QComboBox* cbxPicW;
  QLabel* imgRetina;
  QLabel* Label13;
  QComboBox* cbxPicFrame;
  QLabel* Label47;
  QComboBox* cbxPicHover;
  QLabel* Label4;
  QComboBox* cbxPicClickAction;
  QToolButton* sbtPicLink;
  QLabel* Label9;
  QComboBox* cbxPicBadge;
  QToolButton* sbtBrowseBadge;
  QWidget* pnlHoverText;
  QLineEdit* edtImgHoverTxt;
  QCheckBox* chkImgHoverTxtBlack;
  QLabel* Label39;
  QLineEdit* edtImgRibbonText;
  QToolButton* sbtParagWatermark;
  TDVColorBox* dvlImgRibbonColor;
  TDVColorBox* dvlImgHoverTxtBkColor;

  // --- object pages ---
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
  // The value lists' views (their models and buttons: ValueList).
  QTreeView* lvwPercentVals = nullptr;
  QTreeView* lvwKeyFigureVals = nullptr;
  QTreeView* lvwPlanPriceVals = nullptr;
  QTreeView* lvwRatingsVals = nullptr;
  QTreeView* lvwVCardVals = nullptr;
  QTreeView* lvwTimelineVals = nullptr;
  QTreeView* lvsLinklist = nullptr;
  QTreeView* lvsFormFields = nullptr;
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

  // --- product page ---
  QWidget* pnlPriceAlign;
  QWidget* pnlFileProduct;
  QComboBox* cbxPType;
  QLineEdit* edtQuantity;
  QComboBox* cbxDefaultStockNoRTS;
  QComboBox* cbxItemStockStatus;
  QCheckBox* chkUseProdMsg;
  QLabel* lblProdTextLabel;
  QLineEdit* edtProdTextLabel;
  QLabel* lblProdTextDefaultValue;
  QLineEdit* edtProdTextDefaultValue;

  // --- product options of catalogue items (paragraph/product/) ---
  void ShowCart();
  void RefreshCartScript();
  void UpdateTaxesLabel();
  void PopupBizMenu(const QPoint& at);
  // Fills the product page from the item (FUpdating is set by the caller).
  void LoadProductPage();
  void mmoPriceChange(QObject* Sender);
  void cbxPriceAlignChange();
  void cbxTaxesSelect(int index);
  void cbxPTypeChange(QObject* Sender);
  void cbxQteMaxChange();
  void cbxShipCstChange();
  void cbxCartObjWidthChange();
  void cbxDefaultStockNoRTSChange();
  void chkUseProdMsgClick(QObject* Sender);
  void btnBrowseDownloadFileClick();
  void btnCartOptionsClick();
  void sbtBizSettingsClick();
  // Shop settings menu entries: the shop frame's page, or the modal dialogs.
  void mnuBizClick(int page);
  void mnuBizCountriesClick();
  void mnuBizUpdateStockClick();
  // Key filter of edtPrice, edtQuantity and mmoShippingWeight: the character to enter, null to drop.
  QChar edtPriceKeyPress(QWidget* Sender, QChar Key);
  QChar edtReferenceKeyPress(QChar Key);
  void edtReferenceChange();
  void edtReferenceEnter();
  void edtReferenceExit();
  void edtQuantityChange();
  void updQuantityClick(bool up);
  void cbxItemStockStatusChange();
  void DrawStockStatus(QPainter& painter, const QString& strStatus, const QRect& rect, bool bFillRect);
  void mmoShippingWeightChange();
  void LoadCstShipments();
  void btnExCntClick();
  void chkDisableOrderClick();
  void btnAddSubProductsClick();
  void dvlBIZDuplicateProductInfoClick();
  void edtProdTextLabelChange();
  void edtProdTextDefaultValueChange();
  // The open-file dialog of the download file: the file chosen, empty when cancelled (tests answer here).
  std::function<QString(const QString& caption, const QString& dir, const QString& filter)> FOpenFileName;
  QMenu* popBIZsettings = nullptr;
  QLabel* lblPrice = nullptr;
  QLineEdit* edtPrice = nullptr;
  QComboBox* cbxPriceAlign = nullptr;
  QLabel* lblTaxes = nullptr;
  QComboBox* cbxTaxes = nullptr;
  QLabel* lblReference = nullptr;
  QLineEdit* edtReference = nullptr;
  QLabel* lblQuantity = nullptr;
  QToolButton* updQuantityUp = nullptr;
  QToolButton* updQuantityDown = nullptr;
  QWidget* updQuantity = nullptr;
  QLabel* lblQteMax = nullptr;
  QComboBox* cbxQteMax = nullptr;
  QLabel* lblItemStockStatus = nullptr;
  QLabel* lblShippingWeight = nullptr;
  QPlainTextEdit* mmoShippingWeight = nullptr;
  QLabel* lblShipCst = nullptr;
  QComboBox* cbxShipCst = nullptr;
  QLabel* lblExCnt = nullptr;
  QToolButton* btnExCnt = nullptr;
  QCheckBox* chkDisableOrder = nullptr;
  QWidget* pnlSubProducts = nullptr;
  QToolButton* btnAddSubProducts = nullptr;
  QToolButton* btnCartOptions = nullptr;
  QToolButton* dvlBIZDuplicateProductInfo = nullptr;
  QLineEdit* edtDownloadFileSrc = nullptr;
  QToolButton* btnBrowseDownloadFile = nullptr;
  QLineEdit* edtDownloadFilename = nullptr;
  QComboBox* cbxCartObjWidth = nullptr;
  QLabel* lblProductType = nullptr;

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
  void BuildDesignControls();
  void ConnectDesignControls();
  void BuildPages(QVBoxLayout* column);
  void BuildLayoutPage(QWidget* body);
  void BuildPicturePage(QWidget* body);
  void BuildObjectPages();
  void BuildItemPages();
  void BuildProductPage(QWidget* body); // product options
  void FillLists();
  void ConnectControls();
  void FillPictureLists();
  void ConnectPicturePage();
  // The icon of a badge entry: the stored badge for entry 1, else the entry's file.
  void UpdateBadgeIcon();
  // The body of a page: the panel under its title row.
  QWidget* Body(QWidget* page) const;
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
  int ExecDialog(QDialog& dialog);
  bool OpenWebAddress(const QString& url);

  QList<QWidget*> FPages;
  void BuildValueLists();
  void ConnectValueLists();
  void KeyFigureEdit(int AIndex);
  void PercentEdit(int AIndex);
  void PlanPriceEdit(int AIndex);
  TValueListControls FValueLists[8];
};
