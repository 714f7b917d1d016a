// The paragraph editor: the panel docked beside the preview in the topics frame, in which one
// paragraph (a brick value of the current topic) is edited at a time. A small toolbar sits
// over a scroll area holding a column of collapsible option pages: the paragraph's layout, one
// page per object kind, the product, comments and search-engine pages of an item and the page
// of buttons that add an object. The topics frame sets the binding's topic (Binding()) and binds
// a paragraph with MapToBrickVal; Load shows the pages that apply and fills them while the
// binding's update guard silences every handler.
//
// The panel keeps the binding, Load, the live preview, inserting and the tools; every other
// concern of its pages is a class of its own, owned by the panel and holding its controls: the
// picture page (PicturePage()), the value lists of objects (ValueLists()), the design options
// of the layout page (DesignPage()), the product page (ProductPage()), the object settings
// (ObjectSettings()), the media options (MediaOptions()), the widget options (WidgetOptions()),
// the chart, table and form options (FormOptions()) and the paragraph commands
// (ParagraphCommands()).
#pragma once

#include <QtCore/QList>
#include <functional>
#include <QtCore/QString>
#include <memory>
#include <vector>

#include "fzvCustomForm.h"
#include "uzvBoundParagraph.h"
#include "uzvObjectEditor.h"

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

  // The bound paragraph: topic, item, brick value, the update guard and the write that ends a
  // change. Every part of the panel works on it.
  TZvBoundParagraph& Binding() { return FBound; }
  const TZvBoundParagraph& Binding() const { return FBound; }
  // Binds the panel to a paragraph (none unbinds) and loads it. The binding's topic must
  // already be the paragraph's topic.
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
  // The same, unless the panel is loading.
  void UpdateParaObjControls();
  // The change event of the object list and the click of an add-object button.
  void cbxParaObjChange();
  void sbtAddParaObjectClick(int entry);
  // Applies the kind selected in the list to ABrickVal.
  void ParaObjUpdate(TXMLTag* ABrickVal);
  // Generates the bound paragraph's object again and replaces it in the preview, with the
  // scripts the new object needs. Runs while the panel is updating too.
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
  // The plans' colour and comments (paragraph/objects/).
  TZvBrickObjectSettings& ObjectSettings() const { return *FObjectSettings; }
  // Lottie, download name and the clipboard watch (paragraph/objects/).
  TZvBrickMediaOptions& MediaOptions() const { return *FMediaOptions; }
  // The plans' options (paragraph/widgets/).
  TZvBrickWidgetOptions& WidgetOptions() const { return *FWidgetOptions; }
  // Chart, table and form options (paragraph/forms/).
  TZvBrickFormOptions& FormOptions() const { return *FFormOptions; }
  // The editor of an object kind (paragraph/editors/); none for a kind the panel's own pages
  // still edit.
  TZvObjectEditor* Editor(TZvParaObject kind) const;
  // The object editors' dialogs run here (none: modally, exec).
  void SetObjectDialogs(IZvObjectDialogs* dialogs) { FDialogs.Injected = dialogs; }

 private:
  // Made before the parts, which keep a reference to it.
  TZvBoundParagraph FBound;
  std::unique_ptr<TZvBrickCommands> FCommands;
  std::unique_ptr<TZvBrickObjectSettings> FObjectSettings;
  std::unique_ptr<TZvBrickMediaOptions> FMediaOptions;
  std::unique_ptr<TZvBrickWidgetOptions> FWidgetOptions;
  std::unique_ptr<TZvBrickFormOptions> FFormOptions;
  // Runs the editors' dialogs through the injected interface, else modally.
  struct TDialogs : IZvObjectDialogs {
    IZvObjectDialogs* Injected = nullptr;
    bool Run(QDialog& dialog) override;
    bool RunService(QWidget* parent, TZvTopic* topic, const QString& request) override;
  } FDialogs;
  std::vector<std::unique_ptr<TZvObjectEditor>> FEditors;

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
  // Downloads the services' data from the host (Sender: the comments button; none: an object
  // editor's download of the latest contacts).
  void btnIServBlogBackupDataClick(QObject* Sender);
  void btnRelProdsClick();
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

  // The form-field edit and delete buttons (made with the form-field editing; none before).
  QToolButton* sbtParaFormFieldEdit = nullptr;
  QToolButton* sbtParaFormFieldDel = nullptr;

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
  QComboBox* cbxPlanPriceTemplate;
  TDVColorBox* dvcPlanPriceColor;
  TDVHtmlLabel* htmlLottieInfo;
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
  // Shows a change of the bound paragraph in the preview, as far as the scope asks.
  void ShowChange(TZvPreviewScope scope);
  void BuildControls();
  void BuildPages(QVBoxLayout* column);
  void BuildLayoutPage(QWidget* body);
  void BuildObjectPages();
  // Makes the editor of every kind the registry has one for, in the body of its page.
  void BuildObjectEditors();
  void BuildItemPages();
  void FillLists();
  void ConnectControls();
  // Load's steps: the general keys, the object pages and the item pages.
  void LoadGeneralKeys(bool sidePanel);
  void LoadObjectPages(bool album);
  void LoadItemPages(bool album);
  void LoadObjectEditors();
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
