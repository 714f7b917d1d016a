// src/ui/dialogs: the content dialogs (link editor, topic picker, input, picture preview, card and
// rating, table, form field and form settings) and this add-paragraph wizard; embeds/ the Lottie
// animation picker and the rules of embedded media the paragraph panel shares.
//
// The add-paragraph wizard: what a new paragraph or sidebar panel starts from (a text, an
// object chosen on the object chooser, a copy of a catalogue product, or a paragraph package),
// where it goes, and the options of the chosen object. The wizard only collects choices: it
// never changes the topic; after OK the paragraph editor reads its results and builds the
// paragraph (NewParagraphSpec gives them as plain data).
#pragma once

#include "fzvCustomForm.h"
#include "uzvNewParagraph.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;
class QTimer;
class QToolButton;
class TDVColorBox;
class TDVHtmlLabel;
class TXMLTag;
class TZvObjectChooser;
class TZvThumbnailCache;
class TZvTopic;

class TZvDialogAddParagraph : public TZvCustomForm {
  Q_OBJECT
public:
  // AddWhat 2 makes a sidebar-panel wizard, any other value a paragraph wizard. Without
  // withChooser the object page has no browser (where none can run); choices then come only
  // through WireFrameChosen.
  TZvDialogAddParagraph(QWidget* AOwner, TZvTopic* topic, int AddWhat, bool withChooser = true);
  ~TZvDialogAddParagraph() override;

  // ---- what the paragraph editor sets and reads ----
  // The start of a new paragraph: the title and the text the Text page offers.
  void StartParagraph(const QString& title, const QString& text);
  // The start of a new sidebar panel: the caption, the title and the text the Text page
  // offers; one panel only, the multiple-paragraph layouts say "panel" and are off.
  void StartPanel(const QString& caption, const QString& title, const QString& text);
  // 2 for a sidebar-panel wizard, 0 for a paragraph wizard.
  int AddWhat() const { return FAddWhat; }
  // The position chosen: 0 the beginning of the page, 1 after the selected paragraph, 2 the end.
  int Position() const;
  // The copies set beside the new paragraph: 0 for one paragraph, else 1 to 3.
  int Copies() const;
  // The new paragraph goes into a tab.
  bool InsideTab() const;
  // The title and the text of the new paragraph (set by OK).
  QString ParagTitle() const { return FParagTitle; }
  QString ParagText() const { return FParagText; }
  // Full path of the picture of a picture object.
  QString Picture() const { return FPicture; }

  // True when word occurs in the chosen picture's name, letter case ignored.
  bool ContainsObj(const QString& word) const;
  // The bookmark chosen in the wizard (the HelpKeyword of sbtParagBookmark), empty for none.
  QString ParagBookmark() const;
  // The product copy: empty unless a product of a catalogue is chosen.
  QString GetProductPicMUID() const;
  QString GetProductPicBadge() const;
  QString GetProductPrice() const;
  // Gives the product a uid when it has none.
  QString GetProductURL();
  // The answers as the new-paragraph builder takes them.
  TZvNewParagraphSpec NewParagraphSpec() const;

  // ---- operations ----
  // A choice of the object chooser: the object title, the option page of its kind, the
  // sample pictures of a slider or cards, the hints of a video service.
  void WireFrameChosen(const QString& file);
  void btnOKClick();
  void cbxCatalogsChange();
  void lbxProductsClick();
  void chkProdSortClick();
  void chkShowProdImgClick();
  void btnImportParaFileClick();
  // Takes an existing package file: its path, and its writer's version and size shown.
  void SetImportParaFile(const QString& file);
  void btnAddNewPagePicsClick();
  // Puts the existing files at the top of the picture list, in their order; the first
  // becomes the picture.
  void AddNewPics(const QStringList& files);
  void btnNewPagePicsMoveUpClick();
  void btnNewPagePicsMoveDownClick();
  void btnNewPagePicsDeleteClick();
  void sbtParaBrowsePicClick();
  void sbtParagBookmarkClick();
  void sbtAIClick();
  void TimerTimer();
  // The picture list, top first.
  QStringList NewPics() const;

 private:
  QWidget* BuildTextPage();
  QWidget* BuildObjectPage(bool withChooser);
  QWidget* BuildProductPage();
  QWidget* BuildImportPage();
  void BuildOptionPages();
  void InitObjectOptions();
  void ShowContentPage(int page);
  void ShowOptionPage(const QString& name);
  void chkUseBkgClick(QCheckBox* clicked);
  void UpdateMultipleParags();
  void UpdateParagLayoutPicture();
  void MapEditChanged(QLineEdit* edit, bool latitude);
  void BrowseMedia(bool video);
  void PaintPicture();
  void FillProducts();
  QListWidgetItem* SelectedProduct() const;
  TXMLTag* SelectedProductBrickVal() const;
  bool CheckObjectContent() const;
  bool PrepareObjectResults();
  void ShowPlain(const QString& text) const;

  // The object title for a chosen picture: the title the user typed on the Text page, else
  // the picture's display name. Remembered as what the wizard itself put in the box.
  void SetObjectTitle(const QString& file);

  bool FUpdating = false;
  QString FTypedTitle;    // the title typed on the Text page, empty while none was typed
  QString FObjTitleShown; // the object title the wizard last put in its box
  QString FAIIcon;
  TZvThumbnailCache* FThumbnails;

  // ---- results ----
  TZvTopic* const FTopic;
  const int FAddWhat;
  QString FSelectedWireFrame; // file name of the chosen object picture; OK may make it "Vimeo"
  QString FParagTitle;
  QString FParagText;
  QString FPicture; // full path of the picture of a picture object
  QString FAddress; // map address, or the animation address of a Lottie object
  QString FMapLatLong;
  QString FMapTitle;

  // ---- controls ----
  QLabel* DVLabel1;
  QRadioButton* rbtText;
  QRadioButton* rbtObject;
  QRadioButton* rbtProduct;
  QRadioButton* rbtImport;
  QStackedWidget* pgcContent; // pages 0 Text, 1 Object, 2 Product, 3 Import

  // Text page.
  QLabel* dvlTexts;
  QLineEdit* edtParagTitle;
  QPlainTextEdit* mmoParagText;
  QToolButton* sbtDelBrick;
  QToolButton* sbtParagBookmark;
  QToolButton* sbtAI;
  QRadioButton* rbtContentHeight;
  QRadioButton* rbtFullHeight;
  QToolButton* imgContentHeight;
  QToolButton* imgFullHeight;
  QCheckBox* chkUseLink;
  QComboBox* cbxLinkStyle;
  QCheckBox* chkUseBkgImage;
  QCheckBox* chkUseBkgColor;
  QCheckBox* chkUseBkgVideo;
  QCheckBox* chkUseBkgAlert;
  QComboBox* cbxParagAlertColor;
  QCheckBox* chkUseParallax;
  QLabel* DVLabel8;
  QRadioButton* rbtOneParag;
  QRadioButton* rbtMultipleParags;
  QWidget* pnlMultipleParags;
  QComboBox* cbxNbParag;
  QCheckBox* chkNoParagMargin;
  QLabel* imgParag2;
  QLabel* imgParag3;
  QLabel* imgParag4;
  QLabel* imgParag2b;
  QLabel* imgParag3b;
  QLabel* imgParag4b;

  // Object page.
  TZvObjectChooser* crmWireFrames; // none without a browser
  QLineEdit* edtObjTitle;
  QStackedWidget* pgcObjOptions;
  QWidget* tabPhoto;
  QToolButton* sbtParaBrowsePic;
  QToolButton* pbxPicture;
  QCheckBox* chkPhotoHoverTxt;
  QWidget* tabPhotos;
  QPushButton* btnAddNewPagePics;
  QToolButton* btnNewPagePicsMoveUp;
  QToolButton* btnNewPagePicsMoveDown;
  QToolButton* btnNewPagePicsDelete;
  QListWidget* lbxNewPics;
  QCheckBox* chkVCardScrollUsed;
  QWidget* tabMap;
  QPlainTextEdit* mmoAddress;
  QLineEdit* edtMapLatitude;
  QLineEdit* edtMapLongitude;
  QLineEdit* edtMapTitle;
  QWidget* tabForm;
  QCheckBox* chkFormFirstname;
  QCheckBox* chkFormLastname;
  QCheckBox* chkFormEmail;
  QCheckBox* chkFormDate;
  QCheckBox* chkFormURL;
  QCheckBox* chkFormMsg;
  QWidget* tabAudio;
  QLineEdit* edtObjMP3;
  QLineEdit* edtObjOgg;
  QToolButton* sbAudioH5Browse;
  QLabel* lblObjAudio;
  QWidget* tabVideo;
  QLineEdit* edtObjMP4;
  QLineEdit* edtObjOgv;
  QLineEdit* edtObjWebM;
  QToolButton* sbVideoH5Browse;
  QLabel* lblObjVideo;
  QWidget* tabTable;
  QSpinBox* edtTableCols;
  QSpinBox* edtTableRows;
  QLineEdit* edtTableCaption;
  QWidget* tabSitemap;
  QLabel* Label4;
  QCheckBox* chkTopicsMenu;
  QCheckBox* chkTopicsHidden;
  QWidget* tabChart;
  QLineEdit* edtChartName1;
  QLineEdit* edtChartName2;
  TDVColorBox* clrChart1;
  TDVColorBox* clrChart2;
  QWidget* tabPoll;
  QLineEdit* edtObjPollTitle;
  QPlainTextEdit* mmoObjPollChoices;
  QWidget* tabTimeCounter;
  QLineEdit* edtObjEventLabel;
  QDateEdit* dtpObjEventDate;
  QTimeEdit* dtpObjEventTime;
  QWidget* tabYouTube;
  TDVHtmlLabel* htmObjYT;
  QLineEdit* edtObjYT;
  QWidget* tabPercentbar;
  QCheckBox* chkPercent[3];
  QLineEdit* edtPercentName[3];
  QSpinBox* edtPercentVal[3];
  QWidget* tabKeyFigure;
  QCheckBox* chkKeyFigure[3];
  QLineEdit* edtKeyFigureName[3];
  QLineEdit* edtKeyFigureVal[3];
  QComboBox* cbxKeyfigureDesign;
  QWidget* tabPostIt;
  QLineEdit* edtNoteTitle;
  QLineEdit* edtNoteAuthor;
  QPlainTextEdit* mmoNoteMsg;
  QWidget* tabPlanPrice;
  QCheckBox* chkPlanPrice[3];
  QGroupBox* gbxPlanPrice[3];
  QLineEdit* edtPlanPriceName[3];
  QLineEdit* edtPlanPriceVal[3];
  QWidget* tabTimeline;
  QCheckBox* chkObjTimelineDateFirst;
  QComboBox* cbxObjTimelineSort;
  QComboBox* cbxObjTimelinePanels;
  QCheckBox* chkObjTimeLineMilestone;
  QCheckBox* chkObjTimeLineBubble;
  QWidget* tabRating;
  QPlainTextEdit* mmoRatingText;
  QLineEdit* edtRatingName;
  QComboBox* cbxRating;
  QWidget* tabLottie;
  QLineEdit* edtLottieJsonURL;
  QToolButton* sbtBrowseLottieAnimations;
  TDVHtmlLabel* htmlLottieInfo;

  // Product page.
  QComboBox* cbxCatalogs;
  QListWidget* lbxProducts;
  QLabel* lblProdSort;
  QCheckBox* chkShowProdImg;
  QCheckBox* chkProdSort;
  QLabel* lblProdTitle; // hidden holders of the chosen product
  QPlainTextEdit* mmoProdText;

  // Import page.
  QLabel* DVLabel7;
  QLabel* lblImportParaFile;
  QLineEdit* edtImportParaFile;
  QPushButton* btnImportParaFile;
  QLabel* lblImportParaInfo;

  // Position and tabs.
  QLabel* dvlParagPos;
  QRadioButton* rbtParagPos0;
  QRadioButton* rbtParagPos1;
  QRadioButton* rbtParagPos2;
  QLabel* dvlTabs;
  QLabel* lblNewTabs;
  QCheckBox* chkParagInsideTab;

  QPushButton* btnOK;
  QPushButton* btnCancel;
  QTimer* Timer; // the AI button's animation
};
