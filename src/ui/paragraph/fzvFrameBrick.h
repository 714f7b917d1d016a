// The paragraph editor: the panel docked beside the preview in the topics frame, in which one
// paragraph (a brick value of the current topic) is edited at a time. A small toolbar sits
// over a scroll area holding a column of collapsible option pages: the paragraph's layout, one
// page per object kind, the product, comments and search-engine pages of an item (the
// latter two: TZvBrickItemPages) and the page
// of buttons that add an object. The topics frame sets the binding's topic (Binding()) and binds
// a paragraph with MapToBrickVal; Load shows the pages that apply and fills them while the
// binding's update guard silences every handler.
//
// The panel keeps the binding, Load, the live preview, inserting and the tools; every other
// concern of its pages is a class of its own, owned by the panel and holding its controls: the
// value lists of objects (ValueLists()), the design options of the layout page (DesignPage()),
// the product page (ProductPage()), the object settings (ObjectSettings()) and the paragraph
// commands (ParagraphCommands()); each object kind's controls are its editor's (Editor(kind)).
// The parts work on the binding and reach the rest of the panel through IZvParagraphPartHost,
// which the panel implements privately (uzvParagraphPartHost.h).
#pragma once

#include <QtCore/QList>
#include <array>
#include <functional>
#include <map>
#include <QtCore/QString>
#include <memory>
#include <optional>
#include <vector>

#include "fzvCustomForm.h"
#include "uzvBoundParagraph.h"
#include "uzvObjectEditor.h"
#include "uzvParagraphPanelHost.h"
#include "uzvParagraphPartHost.h"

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
class TZvBrickItemPages;
class TZvBrickProductPage;
class TZvBrickValueLists;
class TZvDialogEditCard;
class TZvTopic;
class TZvDialogAddParagraph;
class TZvBrickCommands;
class TZvBrickObjectSettings;
enum class TZvAddOrigin;

class TZvFrameBrick : public TZvCustomForm, private IZvParagraphPartHost {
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
  void MapToBrickVal(TXMLTag* ABrickVal) override;
  // Shows the pages that apply to the bound paragraph and fills them. Nothing is written to
  // the site: the document and its modified state stay as they were.
  void Load() override;

  static void PasteRePreservingFont(QTextEdit* RichEdit, const QString& Text);

  // --- the live preview (fzvFrameBrickPreview.cpp) ---
  // Runs the script in the preview for the bound paragraph: "{PARA}" becomes the paragraph's
  // selector, "{VALUE}" the value as a string literal. Nothing while no topic is loaded.
  void RunJS(const QString& script, const QString& value = QString()) override;
  // Sets the grid classes and rows of the page body in the preview (pages, and catalogues
  // with a current item).
  void UpdateParaLayout() override;
  // Moves the width bar to AWidth (1 to 12; other values are ignored); the bar stores it.
  void SetParagWidth(int AWidth);
  // The width bar's value (1 to 12).
  int ParagWidth() const override;
  // Shows the bound paragraph's offset and width on the layout page's bars, which are enabled
  // when placeable (a paragraph in a tab takes the tab's whole width). Stores nothing.
  void LoadGridPlace(bool placeable) override;
  // Installs the folding of the bound paragraph's title in the preview when ABrickVal's
  // title folds.
  void ApplyToggleOnParag(TXMLTag* ABrickVal) override;
  // Renders the bound paragraph again and replaces it in the preview; bLive leaves its
  // background effect out. bLayout then sets the rows again and the folding of its title.
  void ReplaceParagInPreview(bool bLive, bool bLayout) override;
  // Selects the object kind (none: "None") in the object list without its change event, and
  // applies it to ABrickVal (none: the bound paragraph). A kind the list does not offer is
  // ignored.
  void SetParagObject(std::optional<TZvParaObject> kind, TXMLTag* ABrickVal) override;
  // The kind selected in the object list; none for "None".
  std::optional<TZvParaObject> ChosenObject() const override;
  // Applies the kind selected in the object list to ABrickVal (none: the bound paragraph):
  // only that object is used (the PDF viewer stays as it is), its sample data is written
  // while its list is empty, the panel is loaded again, the topic marked modified and the
  // object refreshed. Poll, subscribe form, tweets and picture need a service, an address or
  // a picture first; without it the paragraph is left as it was and the choice undone.
  void ApplyParagObject(TXMLTag* ABrickVal) override;
  // Every object of the paragraph not used (the PDF viewer excepted); the poll and mailing
  // list lose their uid and the topic forgets its mailing-list paragraph when it is this one.
  void ClearParagObjects(TXMLTag* ABrickVal) override;
  // The object list goes back to the kind the last Load found, without applying it, unless the
  // panel is loading.
  void UpdateParaObjControls();
  // Generates the bound paragraph's object again and replaces it in the preview, with the
  // scripts the new object needs. Runs while the panel is updating too.
  void RefreshParagObject();
  // Refreshes the object 500 ms after the last of a burst of calls.
  void RestartObjectUpdateTimer();
  void timerObjectUpdateTimer();
  // The paragraph is gone: a refresh pending for it does nothing.
  void ForgetObjectRefresh(const TXMLTag* ABrickVal) override;

  // --- adding paragraphs and panels (fzvFrameBrickInsert.cpp) ---
  // Adds a paragraph or a side panel through the add-paragraph wizard, as the caller asks
  // (uzvParagraphInsertion.h); cancelling the wizard changes nothing. The host runs the wizard.
  void sbtAddBrickClick(TZvAddOrigin origin);

  // What the panel asks of the window it is docked in (none: the panel's own ways, see
  // uzvParagraphPanelHost.h). The host outlives the panel, or is unset before it goes.
  void SetHost(IZvParagraphPanelHost* host) { FHost = host; }
  IZvParagraphPanelHost& Host() const override;

  // --- the concerns of the panel, each holding the controls of its pages ---
  // Copying, exporting, deleting, moving and folding the paragraph (paragraph/commands/).
  TZvBrickCommands& ParagraphCommands() const { return *FCommands; }
  // The comments (paragraph/objects/).
  TZvBrickObjectSettings& ObjectSettings() const { return *FObjectSettings; }
  // The editor of an object kind (paragraph/editors/); none for a kind the panel's own pages
  // still edit.
  TZvObjectEditor* Editor(TZvParaObject kind) const override;
  // The object editors' dialogs run here (none: modally, exec).
  void SetObjectDialogs(IZvObjectDialogs* dialogs) { FDialogs.Injected = dialogs; }

 private:
  // Made before the parts, which keep a reference to it.
  TZvBoundParagraph FBound;
  // What the parts reach of the panel beyond the binding (IZvParagraphPartHost).
  IZvParagraphPartHost& PartHost() { return *this; }
  QWidget& Widget() override { return *this; }
  void ShowThemeRule(const QString& rule) override { Q_EMIT ThemeRuleRequested(rule); }
  std::unique_ptr<TZvBrickCommands> FCommands;
  std::unique_ptr<TZvBrickObjectSettings> FObjectSettings;
  // Runs the editors' dialogs through the injected interface, else as the panel runs its own
  // (ExecDialog), so that whoever answers the panel's dialogs answers the editors' too.
  struct TDialogs : IZvObjectDialogs {
    explicit TDialogs(TZvFrameBrick& panel) : Panel(panel) {}
    TZvFrameBrick& Panel;
    IZvObjectDialogs* Injected = nullptr;
    bool Run(QDialog& dialog) override;
    bool RunService(QWidget* parent, TZvTopic* topic, const QString& request) override;
  } FDialogs{*this};
  std::vector<std::unique_ptr<TZvObjectEditor>> FEditors;
  IZvParagraphPanelHost* FHost = nullptr;

 public:
  // --- the handlers of this panel ---

  // The pages of the panel that are classes of their own, made with the panel: the value
  // lists of the objects, the design options of the layout page and the product page of a
  // catalogue item.
  TZvBrickValueLists& ValueLists() const { return *FLists; }
  TZvBrickDesignPage& DesignPage() const { return *FDesignPage; }
  TZvBrickProductPage& ProductPage() const { return *FProductPage; }

  // The body of a page: the panel under its title row.
  QWidget* Body(QWidget* page) const override;
  // Runs a modal dialog through the host.
  int ExecDialog(QDialog& dialog) override;
  // Opens an absolute web address (http or https) through the host; false for any other
  // address or when it was not opened.
  bool OpenWebAddress(const QString& url) override;
  // Whether a page is folded: only its title row shows.
  static bool IsCollapsed(const QWidget* page);
  // The option pages in their vertical order and the title label of each (none for a widget
  // that is no page).
  const QList<QWidget*>& Pages() const { return FPages; }
  TDVLabel* PageTitle(const QWidget* page) const;
  // The option page of an object kind, made from its registry row; none for a kind the
  // registry lacks (the PDF viewer, whose page is the panel's own).
  QWidget* Page(TZvParaObject kind) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
  // The preview page must be loaded again (comments are part of the page).
  void ReloadPreviewRequested();
  // The theme editor is to show the rule of a paragraph style (">ZVPS", ">ZVPS-CST1", ...).
  void ThemeRuleRequested(const QString& rule);
  // The topic's item actions are to pop up under the toolbar's button.
  void ItemActionsRequested(QWidget* button);

 private:
  // Shows a change of the bound paragraph in the preview, as far as the scope asks.
  void ShowChange(TZvPreviewScope scope);
  void BuildControls();
  void BuildPages(QVBoxLayout* column);
  void BuildLayoutPage(QWidget* body);
  void BuildObjectPages();
  // Makes the editor of every kind the registry has one for, in the body of its page.
  void BuildObjectEditors();
  // The picture editor's asks the panel answers.
  void ConnectPictureEditor();
  void BuildItemPages();
  void FillLists();
  void ConnectControls();
  // Load's steps: the general keys, the object pages and the item pages.
  void LoadGeneralKeys(bool sidePanel);
  void LoadObjectPages(bool album);
  void LoadItemPages(bool album);
  void LoadObjectEditors();
  void LoadComments(bool sidePanel);
  // The marker of a page title: collapsed or expanded glyph glued to the caption.
  void CollapseLabel(TDVLabel* ALabel, bool bCollapse);
  // Translates the layout page's title again, keeping its marker.
  void UpdateParagTitleLabel();
  // Folds or unfolds the page of a title label.
  void PageTitleClick(TDVLabel* Sender);
  // The colour boxes' dialogs speak the interface language.
  void dvlImgRibbonColorTranslateColorDialog(TDVColorDialog* Sender);
  // The layout page's bars: offset and width of the paragraph in the grid.
  void tbWidthChange();
  void tbOffsetChange();
  // The object list goes back to the kind the last Load found, without applying it.
  void RevertParaObjChoice();
  // The change event of the object list and the click of an add-object button.
  void cbxParaObjChange();
  void sbtAddParaObjectClick(int entry);
  // Applies the kind selected in the list to ABrickVal.
  void ParaObjUpdate(TXMLTag* ABrickVal);
  // True when the site's theme puts the side bar on the left.
  bool UsesLeftSidebar() const;

  // The toolbar's paragraph commands the topics frame runs itself (never shown here) and the
  // scroll area of the pages.
  QToolButton* sbtAddBrick = nullptr;
  QToolButton* sbtAddPanel = nullptr;
  QToolButton* btnGeneralizeTitle = nullptr;
  QScrollArea* sbxFrameBrick = nullptr;
  // The add-object buttons; each one's "Tag" property is its entry of the object list.
  QList<QToolButton*> FAddObjectButtons;
  // Downloads the services' data from the host (the comments' or the contacts' button).
  void DownloadServicesData();

  // The layout page's object list: "None", then the registry's kinds in its order.
  QComboBox* cbxParaObj = nullptr;
  // The kind the last Load found (none: no object).
  std::optional<TZvParaObject> FLoadedObject;
  // The layout page's bars: offset and width of the paragraph in the grid.
  QSlider* tbOffset = nullptr;
  QSlider* tbWidth = nullptr;
  // Single shot, 500 ms: the delayed object refresh, and the paragraph it is for.
  QTimer* timerObjectUpdate = nullptr;
  TXMLTag* FObjectUpdateBrickVal = nullptr;

  // The panel's own pages, those of no object kind in the registry.
  enum class TOwnPage { Layout, ItemSEO, Price, Comments, PdfViewer, AddObject, Count };
  QWidget* OwnPage(TOwnPage page) const { return FOwnPages[size_t(page)]; }

  // The column of pages top to bottom and the title of each; the pages of the object kinds
  // and of the panel's own.
  QList<QWidget*> FPages;
  QList<TDVLabel*> FTitles;
  std::map<TZvParaObject, QWidget*> FKindPages;
  std::array<QWidget*, size_t(TOwnPage::Count)> FOwnPages{};
  std::unique_ptr<TZvBrickValueLists> FLists;
  std::unique_ptr<TZvBrickDesignPage> FDesignPage;
  std::unique_ptr<TZvBrickProductPage> FProductPage;
  // The search-engine and comments pages of an item.
  std::unique_ptr<TZvBrickItemPages> FItemPages;
};
