// The new-topic page of the topics frame: the kind of topic, its name, where it goes in the
// menu and groups, and the starting options of each kind (pictures, media, articles, page
// objects). It only prepares the choices; the creation reads its controls.
#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

#include "uzvBookingTemplates.h"
#include "uzvNewTopicAnswers.h"
#include "uzvStartingKinds.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;
class QToolButton;
class TDVColorBox;
class IZvTopicsPartHost;
class TZvSite;
class TZvThumbnailCache;
class TZvTopic;
class TZvTopicTemplatesView;

// The kinds of topic the page offers, in the order of its type list.
enum class TZvNewTopicType { Page, Article, Album, Catalogue, Collection, Calendar, Booking, Intro, Group, None };

// The thumbnail page of starting templates last built: its type key ("page", "album", ...),
// markup, thumbnails and paragraph pictures.
struct TZvTemplatesShown {
  QString Key, Html;
  QStringList Files, ParagFiles;
};

// The group a new topic joins: the group (none for a new submenu of that name) and whether it
// goes first.
struct TZvNewTopicGroupPlace {
  TZvTopic* Group = nullptr;
  QString NewGroupName;
  bool AtBeginning = false;
};

// New topics (kinds/): the files of one of the page's file lists, in order; and the starting
// content of the kinds other than a plain page ("card", "portfolio", "media", "cards", "cv",
// "album", "catalogue", "group", "calendar", "booking") built on the new topic, current in the
// frame; false when no content could be made (the caller then removes the topic).
QStringList FileListEntries(const QListWidget* list);
bool StartTopicContent(IZvTopicsPartHost& host, TZvTopic& topic, const QString& starter, const TZvKindSpec& spec);

class TZvNewTopicPage : public QWidget {
  Q_OBJECT
 public:
  TZvNewTopicPage(IZvTopicsPartHost& host, QWidget* parent);
  ~TZvNewTopicPage() override;

  // --- the page (fzvNewTopicPage.cpp) ---
  // Opens the page reset: empty picture lists, "A page" checked, default options.
  void StartNewTopic(QObject* Sender);
  // The show event: the group choice and the type rules.
  void tabCreateTopicShow();
  // Rebuilds the page for the checked type; Sender is the radio button clicked (none when
  // code runs it).
  void rbtAddTopicTypeClick(QObject* Sender);
  void SetNewTopicDefaultName();
  QString GetUniqueNewTopicName(const QString& proposed) const;
  void edtNewTopicNameChange();
  void rbtArticleWithNewPagesClick(QObject* Sender);
  void rbtICSCalClick();
  void chkAddToGroupClick();
  // The type checked (None when no radio button is).
  TZvNewTopicType CheckedType() const;
  QRadioButton* TypeButton(TZvNewTopicType type) const;
  // Fills lbxTopicsArticle for the article and group types.
  void FillArticleTopics();
  // The answers of the page for the starting content of a page (fzvNewTopicPanelCreate.cpp).
  TZvNewTopicSpec NewTopicSpec() const;
  // New topics: the answers for the starting content of the other kinds (kinds/).
  TZvKindSpec KindSpec(TZvTopicChoice choice, const QString& templateName) const;

  // --- the lists (fzvNewTopicPageLists.cpp) ---
  void btnNewAlbumAddPicsClick();
  void btnNewCatalogueAddPicsClick(QObject* Sender);
  void rbtStartCatalogueWithPicsClick();
  void btnNewArticleMoveClick(bool up);
  // Delete, up and down of a file list; the moves keep the selection on the moved entry
  // unless keepIndex (the background pictures keep the selected position).
  static void DeleteListEntry(QListWidget* list);
  static void MoveListEntry(QListWidget* list, bool up, bool keepIndex);

  // --- the option sheets (fzvNewTopicPageOptions.cpp) ---
  void cbxNewTopicParagsChange();
  void cbxNewTopicPanelsChange();
  void chkNoNavStrucClick();
  void UpdateParallaxEnabers();
  void rbtPageBkgColorClick();
  void rbtPageParallaxClick();
  void chkPercent1Click();
  void chkPlanPrice1Click(QObject* Sender);
  void chkKeyFigure1Click();
  // The media file of the HTML5 sheet: video or audio.
  void MediaBrowseClick(bool video);
  void sbAudioH5BrowseClick() { MediaBrowseClick(false); }
  void sbVideoH5BrowseClick() { MediaBrowseClick(true); }
  void htmAudioH5InfoAnchorClick();
  void htmVideoH5InfoAnchorClick();
  void imgMapLatLongHelpClick();

  // --- map coordinates and background video (handlers/fzvNewTopicPageInputs.cpp) ---
  // A pasted "latitude,longitude" pair is split over the two edits; a text that is no
  // number becomes "0.0".
  void edtMapLatitudeChange(QLineEdit* Sender);
  // The key filter of a coordinate edit: true when the typed text is taken (the locale's
  // decimal separator typed as "."), false when it is rejected.
  static bool MapCoordinateKey(QLineEdit* edit, const QString& typed);
  // "Default" shows the help; "Browse..." picks a .mp4, .webm or .ogv file.
  void cbxPageBkgVideoChange();
  void ConnectInputHandlers();

  // --- the starting templates (fzvNewTopicPageTemplates.cpp) ---
  // The template browser, made in crwWireFrames at the frame's first activation.
  void CreateWireFramesBrowser();
  // Builds the thumbnail page of a type ("page", "album", ...); with bLoad forgets the choice
  // and shows the page, whose first template is then chosen.
  void BuildTopicTemplatesPage(const QString& typeKey, bool bLoad);
  // Applies the template chosen (SelectedTemplate()) to the page.
  void WMWireFrameJsDialog();
  // Deletes the template browser (before the browser engine shuts down).
  void DeleteWireFramesBrowser();
  // The thumbnail page last built.
  const TZvTemplatesShown& TemplatesShown() const { return FTemplates; }
  // The template chosen ("" for none), which a test or the template browser sets.
  const QString& SelectedTemplate() const { return FSelectedWireFrame; }
  void SelectTemplate(const QString& id) { FSelectedWireFrame = id; }
  // The booking templates offered (the interface language's at first), the first selected.
  void ShowBookingTemplates(const QList<TBookingTemplate>& templates);

  // --- what the creation reads (fzvNewTopicPanelCreate.cpp) ---
  // The checks of the answers for a new topic of the site with that starting template; each
  // failure is shown, the field at fault focused; false on the first.
  bool CheckAnswers(TZvSite& site, const QString& templateName);
  // Whether a blog template is chosen (the blog is imported from its package).
  bool IsBlog() const;
  // The name typed, whether the user typed it (a template then keeps it), and whether the
  // page was opened from a group or one of its topics.
  QString TopicName() const;
  bool NameTyped() const { return FNewTopicNameChanged; }
  bool FromGroup() const { return FNewTopicFromGroup; }
  // "Add to a group" and "Update the menu" ticked.
  bool AddToGroupAsked() const;
  bool UpdateMenuAsked() const;
  // Where the new topic goes when a group was chosen; none when it joins no group.
  std::optional<TZvNewTopicGroupPlace> GroupPlace() const;
  // "Hide in the menu" when the page shows it; none when it is hidden.
  std::optional<bool> HideInMenuAnswer() const;
  // The pages of a blog's first listing.
  int BlogMaxPages() const;
  // An album's pictures without their title text.
  bool AlbumHideTitleText() const;
  // Back to "Start with an empty catalog" (nothing is written meanwhile).
  void ResetCatalogueStart();

  // --- seams (tests answer here) ---
  // An open-file dialog: title, start folder, filter in the "Caption|*.a;*.b" form, several
  // files or one; the files chosen (none when cancelled).
  std::function<QStringList(const QString& title, const QString& folder, const QString& filter, bool multi)>&
  OpenFiles() {
    return FOpenFiles;
  }
  // An information box in simple HTML.
  std::function<void(const QString& html)>& Information() { return FInformation; }
  // Opens a web address with the desktop's handler.
  std::function<void(const QString& url)>& OpenUrl() { return FOpenUrl; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildTypeList();
  QWidget* BuildCommonControls();
  void BuildPageSheet();
  void BuildPageOptionSheets();
  void BuildParallaxSheet();
  void BuildObjectSheets();
  void BuildOtherTypeSheets();
  void BuildArticleSheet();
  void SetInitialValues();
  void ConnectHandlers();
  void FillBookingTemplates();
  void SetParagraphCount(int n);
  // Shows the sidebar-panel count with its label, on the entry of that text.
  void ShowPanels(const QString& entry);
  void ApplyBookingTemplate(const QString& id);
  void ApplyBlogTemplate(const QString& name);
  void ApplyPageTemplate(const QString& id, const QString& name);
  void ApplyPageOptionSheet(const QString& name);
  void ApplyMediaSheet(const QString& name);
  void ApplyCatalogueTemplate(const QString& name);
  // Appends files to a file list.
  static void AddFiles(QListWidget* list, const QStringList& files);
  // The picture dialog: several pictures, starting in the last picture folder.
  QStringList BrowsePictures(const QString& title);
  void SetFileListDelegate(QListWidget* list);

  IZvTopicsPartHost& H;
  TZvThumbnailCache* FThumbnails;
  bool FUpdating = false;
  // Whether the page was opened from a group or one of its topics, and whether the user
  // typed the name (a template then keeps it).
  bool FNewTopicFromGroup = false;
  bool FNewTopicNameChanged = false;
  // The template chosen on the page.
  QString FSelectedWireFrame;
  // The template browser, made in crwWireFrames at the frame's first activation.
  TZvTopicTemplatesView* crmWireFrames = nullptr;
  TZvTemplatesShown FTemplates;
  // The booking templates of the interface language, read once.
  QList<TBookingTemplate> FBookingTemplates;
  // The seams.
  // An open-file dialog: title, start folder, filter in the "Caption|*.a;*.b" form, several
  // files or one; the files chosen (none when cancelled).
  std::function<QStringList(const QString& title, const QString& folder, const QString& filter, bool multi)> FOpenFiles;
  // An information box in simple HTML.
  std::function<void(const QString& html)> FInformation;
  // Opens a web address with the desktop's handler.
  std::function<void(const QString& url)> FOpenUrl;

  // --- controls (object names as the creation knows them) ---
  QScrollArea* sbxOptimList;
  QRadioButton *rbtAddPage, *rbtAddArticle, *rbtAddAlbum, *rbtAddCatalogue, *rbtAddCollection, *rbtAddCalendar,
      *rbtAddBooking, *rbtAddIntro, *rbtAddGroup;
  QLabel* lblNewBooking;
  QWidget* pnlLinkIntroPage;
  QLabel* dvlSiteIntroPage;
  QLabel* lblStartingTemplate;
  QWidget* pnlWireFrames;
  QWidget* crwWireFrames;
  QLineEdit* edtNewTopicName;
  QCheckBox *chkHideNewTopicInMenu, *chkUpdateMenu;
  QWidget* pnlAddToGroup;
  QCheckBox *chkAddToGroup, *chkAddToGroupBeggining;
  QComboBox* cbxAddToGroup;
  QPushButton *dvlCreateTopic, *dvlCreateTopicCancel;
  QStackedWidget* pgcControlNewTopic;
  QWidget *tabNewPage, *tabNewAlbum, *tabNewCatalogue, *tabNewCalendar, *tabNewArticle, *tabSiteIntro, *tabNewBlog,
      *tabNewBooking;
  // A page.
  QWidget* pnlPageMainStyles;
  QComboBox *cbxNewTopicParags, *cbxNewTopicPanels;
  QLabel* lblTopicPanels;
  QCheckBox *chkNewTopicParagCentered, *chkUseBkgVideo;
  QRadioButton *rbtPageNormal, *rbtPageParallax;
  QStackedWidget* pgcPageOptions;
  QWidget *tabPageNormalOptions, *tabPageParallaxOptions, *tabPageMap, *tabPageMediaURL, *tabPagePostIt,
      *tabPagePercentage, *tabPageCountdown, *tabPagePlanPrice, *tabPageKeyFigure, *tabPageTable, *tabPageSiteMap,
      *tabPagePoll, *tabPageChart, *tabPageTimeline, *tabPageRating;
  QListWidget* lbxNewPagePics;
  QToolButton *btnAddNewPagePics, *btnNewPagePicsMoveUp, *btnNewPagePicsMoveDown, *btnNewPagePicsDelete;
  QCheckBox *chkNewTopicParagLinks, *chkNewTopicPanelLinks;
  QRadioButton *rbtPageBkgColor, *rbtPageBkgImg, *rbtPageBkgVideo;
  QWidget* pnlBkgColors;
  TDVColorBox* clrBkg[5];
  QCheckBox *chkPageBkColorGradient, *chkNoParagSlideEffect;
  QListWidget* lbxPageBkgImg;
  QToolButton *btnAddBkgImg, *PngSpeedButton3, *PngSpeedButton4, *PngSpeedButton5;
  QComboBox* cbxPageBkgVideo;
  QLabel* lblBkgVideoFile;
  QLabel* pnlHelpBkgVideo;
  QCheckBox *chkParagSlideEffect, *chkNoNavStruc, *chkNewTopicLocalMenu;
  QWidget *pnlFormFields, *pnlGMap;
  QCheckBox *chkFormFirstname, *chkFormLastname, *chkFormEmail, *chkFormMsg, *chkFormURL, *chkFormDate;
  QLineEdit *edtMapTitle, *edtMapLatitude, *edtMapLongitude;
  QPlainTextEdit* mmoAddress;
  QToolButton* imgMapLatLongHelp;
  QLineEdit* edtObjMedia[3];
  QLabel* lblObjMedia[3];
  QLabel *htmObjMedia, *htmVideoH5Info, *htmAudioH5Info;
  QToolButton *sbVideoH5Browse, *sbAudioH5Browse;
  QLineEdit *edtNoteTitle, *edtNoteAuthor;
  QPlainTextEdit* mmoNoteMsg;
  QCheckBox* chkPercent[3];
  QLineEdit* edtPercentName[3];
  QLabel* lblPercent[3];
  QSpinBox* edtPercentVal[3];
  QLineEdit* edtObjEventLabel;
  QDateEdit* dtpObjEventDate;
  QTimeEdit* dtpObjEventTime;
  QGroupBox* gbxPlanPrice[3];
  QCheckBox* chkPlanPrice[3];
  QLineEdit *edtPlanPriceName[3], *edtPlanPriceVal[3];
  QCheckBox* chkKeyFigure[3];
  QLineEdit* edtKeyFigureName[3];
  QLabel* lblKeyFigure[3];
  QSpinBox* edtKeyFigureVal[3];
  QComboBox* cbxKeyfigureDesign;
  QSpinBox *updObjTableRows, *updObjTableCols;
  QCheckBox* chkObjTableResponsive;
  QLineEdit* edtTableCaption;
  QCheckBox *chkTopicsMenu, *chkTopicsHidden;
  QLineEdit* edtObjPollTitle;
  QPlainTextEdit* mmoObjPollChoices;
  QLineEdit *edtChartName1, *edtChartName2;
  QLabel *lblChartName1, *lblChartName2;
  TDVColorBox *clrChart1, *clrChart2;
  QComboBox *cbxObjTimelinePanels, *cbxObjTimelineSort;
  QCheckBox *chkObjTimeLineBubble, *chkObjTimeLineMilestone, *chkObjTimelineDateFirst;
  QComboBox* cbxRating;
  QLineEdit* edtRatingName;
  QPlainTextEdit* mmoRatingText;
  // An album.
  QListWidget* lbxNewAlbumPics;
  QToolButton *btnNewAlbumAddPics, *btnNewAlbumMovePicUp, *btnNewAlbumMovePicDown, *btnNewAlbumDeletePic;
  QCheckBox *chkNewAlbumHideTitleText, *chkNewAlbumOpenFullSizeImages;
  // A catalogue.
  QRadioButton *rbtStartEmptyCatalogue, *rbtStartImportCatalogue, *rbtStartCatalogueWithPics;
  QWidget* pnlStartCatalogueWithPics;
  QListWidget* lbxNewCataloguePics;
  // The add button's Tag ("Tag" property): 0 pictures, 1 audio files, 2 video files.
  QToolButton *btnNewCatalogueAddPics, *PngSpeedButton6, *PngSpeedButton7, *PngSpeedButton8;
  QCheckBox* chkNewCatalogNoText;
  // A calendar.
  QRadioButton *rbtEmptyCal, *rbtICSCal;
  QLabel* lblICSFilename;
  // An article or a group.
  QLabel* htmIntroArticle;
  QWidget* pnlNewArticleOptions;
  QRadioButton *rbtArticleWithNewPages, *rbtArticleWithExistingPages;
  QComboBox *cbxArticlesNewPageCount, *cbxArticlesParagCount;
  QLabel *lblArticlesNewPage, *lblArticlesParag;
  QComboBox *cbxArticleNavTypeTop, *cbxArticleNavTypeBottom;
  QWidget* pnlTopicsArticle;
  QLabel* lblTopicsArticle;
  QListWidget* lbxTopicsArticle;
  QToolButton *btnNewArticleMoveUp, *btnNewArticleMoveDown;
  // The introduction page, a blog, a booking.
  QWidget* pnlIntroPageOptions;
  QLabel* htmIntroPageLabel;
  QCheckBox *chkIntroPageAgreement, *chkIntroPageExitLink;
  QLabel *htmBlogTemplateInfo, *Label136, *lblBlogNewMaxPages1, *lblBlogNewMaxPages2;
  QWidget* pnlNewBlogMaxPages;
  QComboBox* cbxNewBlogMaxPages;
  QLabel* htmIntroBooking;
  QListWidget* lbxBookingTemplate;
};
