/*
 * Runs the topics step: a new-topic page, and an editing page that puts the topic or theme editor
 * beside a browser preview. OnActivate picks the theme or content branch, and
 * CommonActivationSteps restores the list's row and calls lbxTopicListClick, which loads the
 * preview and selects the topic. WMSelectTopic goes the other way, from a design page's address to
 * the list. Code that changes the lists sets FUpdating to keep their handlers quiet, then calls
 * the handler itself where its effect is wanted. UpdateEditingFlags derives the editing flags from
 * the editor page shown, the frame's activity and the full-screen button.
 */
#include "fzvMainFrameTopics.h"

#include <QtCore/QScopedValueRollback>
#include <iterator>
#include <QtCore/QSignalBlocker>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvFrameBrick.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvAppMsg.h"
#include "uzvAppServices.h"
#include "uzvChromiumView.h"
#include "uzvDesignURLs.h"
#include "uzvEventLog.h"
#include "uzvPageCommandDispatcher.h"
#include "uzvPageNames.h"
#include "uzvPageRefs.h"
#include "uzvParagraphPanelHost.h"
#include "uzvPreviewWidth.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "fzvNewTopicPage.h"
#include "fzvNewTopicPanel.h"
#include "uzvTopicTemplatesView.h"
#include "fzvThemeComponentPages.h"
#include "fzvThemeExpertPage.h"
#include "fzvThemeFontPage.h"
#include "fzvThemeQuickPage.h"
#include "fzvThemeTabs.h"
#include "fzvTopicOptionsPanel.h"
#include "fzvTopicPresentation.h"
#include "uzvThemeElementTreeWidget.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvTopicListBox.h"
#include "uzvTopicListItems.h"
#include "uzvTopicGroupCommands.h"
#include "uzvTopicItemCommands.h"
#include "uzvTopicPanelCommands.h"
#include "uzvTopicParagraphCommands.h"
#include "uzvTopicsPageCommands.h"
#include "uzvTopicsPreviewMenus.h"
#include "uzvTopicsFrameLists.h"
#include "uzvTopicsFrameWidgets.h"
#include "uzvFrameIds.h"

namespace {

// The link-table entry of the topics step's help page.
constexpr int kTopicStepHelp = 37;

// The theme elements of the activation tags -1 to -25.
const char* const kThemeElementTags[] = {
    "site",       "page",      "pagehead",    "toolbar1",   "toolbar1_l", "toolbar1_r",  "toolbar2",
    "toolbar2_l", "toolbar2_r", "toolbar3",   "toolbar3_l", "toolbar3_r", "pagecontent", "slider",
    "topic",      "pagefoot",  "footerfat",   "footersmall", "logo",      "sharebox",    "searchbox",
    "langselect", "menu",      "button-cart", "button-login"};

// Null without a site, or when the site's theme object is not a TZvTheme, so callers test the
// result.
TZvTheme* ThemeOf(TZvSite* site) { return site ? dynamic_cast<TZvTheme*>(site->NewTheme()) : nullptr; }

// Gives a bare page with a vertical layout without margins, to which callers add through layout().
// The parent given here only owns the page: a stack shows it after addWidget.
QWidget* Page(QWidget* parent, const char* name) {
  auto* page = Named(new QWidget(parent), name);
  auto* l = new QVBoxLayout(page);
  l->setContentsMargins(0, 0, 0, 0);
  return page;
}

} // namespace

TZvMainFrameTopics::TZvMainFrameTopics(QWidget* owner, TZvTopicsFrameHost host)
    : TZvCustomMainForm(owner),
      FPageCommands(std::make_unique<TZvTopicsPageCommands>(PartHost())),
      FPreviewMenus(std::make_unique<TZvTopicsPreviewMenus>(PartHost())),
      FParagraphCommands(std::make_unique<TZvTopicParagraphCommands>(PartHost())),
      FItemCommands(std::make_unique<TZvTopicItemCommands>(PartHost())),
      FGroupCommands(std::make_unique<TZvTopicGroupCommands>(PartHost())),
      FPanelCommands(std::make_unique<TZvTopicPanelCommands>(PartHost())),
      FHost(std::move(host)) {
  setObjectName(QStringLiteral("TZvMainFrameTopics"));
  // BuildControls has to come first: the calls after it fill and extend the controls and the parts
  // it creates, such as FThemeTabs and FPresentation in FillOptionLists, and UpdatePreviewLayout
  // moves its widgets in FPropsLayout.
  BuildControls();
  CreateFrameBrick();
  FillOptionLists();
  PreviewMenus().BuildPreviewMenus();
  PanelCommands().BuildPanelCommandControls();
  GroupCommands().BuildGroupCommandControls();
  FormCreated();
  pgcTopic->setCurrentWidget(tabTopicGeneral);
  UpdatePreviewLayout();
}

TZvPageCommandDispatcher& TZvMainFrameTopics::Commands() { return FPageCommands->Commands(); }

TZvChromiumView* TZvMainFrameTopics::Preview() const { return crmPreview.data(); }

// Before a browser exists the empty container stands in for it, so there is a widget to return
// from BuildControls on.
QWidget* TZvMainFrameTopics::PreviewArea() const { return crmPreview ? crmPreview.data() : crwPreview; }

TZvMainFrameTopics::~TZvMainFrameTopics() {
  // The paragraph editor, a child widget, outlives the host this frame gave it: it falls back
  // on its own ways while it goes.
  if (FFrameBrick) FFrameBrick->SetHost(nullptr);
  // The browser goes first: its page must not outlive the view's helpers.
  delete crmPreview.data();
  // The template browser goes with the preview, before the browser engine shuts down.
  FNewTopic->DeleteBrowser();
}

void TZvMainFrameTopics::BuildControls() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  FramePageControl = Named(new QStackedWidget(this), "FramePageControl");
  root->addWidget(FramePageControl);

  // The new-topic page; its choices are the new-topic dialog's.
  tabCreateTopic = Page(FramePageControl, "tabCreateTopic");
  FramePageControl->addWidget(tabCreateTopic);
  FNewTopic = std::make_unique<TZvNewTopicPanel>(PartHost());
  FNewTopic->Build(tabCreateTopic);

  // The editing page: the editor pages on the left, the preview with its toolbar on the right.
  tabTopicProps = Named(new QWidget(FramePageControl), "tabTopicProps");
  FramePageControl->addWidget(tabTopicProps);
  FPropsLayout = new QGridLayout(tabTopicProps);
  FPropsLayout->setContentsMargins(0, 0, 0, 0);
  FPropsLayout->setSpacing(0);

  pgcEditor = Named(new QStackedWidget(tabTopicProps), "pgcEditor");
  // Room for the options panel: about forty average characters.
  pgcEditor->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
  tabEditTopic = Page(pgcEditor, "tabEditTopic");
  tabEditTheme = Page(pgcEditor, "tabEditTheme");
  tabEditThemeQuick = Page(pgcEditor, "tabEditThemeQuick");
  pgcEditor->addWidget(tabEditTopic);
  pgcEditor->addWidget(tabEditTheme);
  pgcEditor->addWidget(tabEditThemeQuick);

  pgcTopic = Named(new QStackedWidget(tabEditTopic), "pgcTopic");
  tabEditTopic->layout()->addWidget(pgcTopic);
  tabTopicGeneral = Page(pgcTopic, "tabTopicGeneral");
  pnlTopicTB = Named(new QWidget(tabTopicGeneral), "pnlTopicTB");
  pnlTopicTB->setLayout(new QHBoxLayout);
  pnlTopicTB->layout()->setContentsMargins(0, 0, 0, 0);
  sbtTopicItemsProps = ToolButton(pnlTopicTB, "sbtTopicItemsProps", ZvTrNoop("Topic actions"), "image-multiple-outline");
  sbtBizSettings = ToolButton(pnlTopicTB, "sbtBizSettings", ZvTrNoop("e-Commerce settings"), "cart-outline");
  lblTopicName = Named(new QLabel(pnlTopicTB), "lblTopicName");
  pnlTopicTB->layout()->addWidget(sbtTopicItemsProps);
  pnlTopicTB->layout()->addWidget(sbtBizSettings);
  pnlTopicTB->layout()->addWidget(lblTopicName);
  static_cast<QHBoxLayout*>(pnlTopicTB->layout())->addStretch(1);
  sbxTopic = Named(new QScrollArea(tabTopicGeneral), "sbxTopic");
  sbxTopic->setWidgetResizable(true);
  sbxTopic->setFrameShape(QFrame::NoFrame);
  sbxTopic->setWidget(Page(sbxTopic, "pnlTopicOptions"));
  FOptions = std::make_unique<TZvTopicOptionsPanel>(PartHost());
  FOptions->Build(sbxTopic->widget());
  FPresentation = std::make_unique<TZvTopicPresentation>(PartHost());
  // The three sections belong to the options panel, which is why FOptions is built first.
  FPresentation->Build(FOptions->GroupSection(), FOptions->AlbumSection(), FOptions->CatalogueSection());
  tabTopicGeneral->layout()->addWidget(pnlTopicTB);
  tabTopicGeneral->layout()->addWidget(sbxTopic);
  tabFrameBrick = Page(pgcTopic, "tabFrameBrick");
  pnlFrameBrick = Page(tabFrameBrick, "pnlFrameBrick");
  tabFrameBrick->layout()->addWidget(pnlFrameBrick);
  pgcTopic->addWidget(tabTopicGeneral);
  pgcTopic->addWidget(tabFrameBrick);

  // The page asks for the topic through this function, so it sees later selections and not the
  // topic of the moment it was built.
  ThemeExpertPage = new TZvThemeExpertPage(tabEditTheme, [this] { return FCurrentTopic; });
  tabEditTheme->layout()->addWidget(ThemeExpertPage);

  pnlPreview = Page(tabTopicProps, "pnlPreview");
  crwPreview = Page(pnlPreview, "crwPreview");
  pnlPreview->layout()->addWidget(crwPreview);
  lblPreviewStatus = Named(new QLabel(pnlPreview), "lblPreviewStatus");
  lblPreviewStatus->setWordWrap(true);
  lblPreviewStatus->setTextFormat(Qt::PlainText);
  lblPreviewStatus->hide();
  pnlPreview->layout()->addWidget(lblPreviewStatus);
  FPreviewWidth = new TZvPreviewWidth(pnlPreview, this);

  // The preview toolbar.
  pnlPreviewToolbar = Named(new QWidget(tabTopicProps), "pnlPreviewToolbar");
  auto* tb = new QHBoxLayout(pnlPreviewToolbar);
  tb->setContentsMargins(4, 2, 4, 2);
  btnBrowseBack = ToolButton(pnlPreviewToolbar, "btnBrowseBack", ZvTrNoop("Back"), "arrow-left");
  btnBrowseBack->setEnabled(false);
  sbtReload = ToolButton(pnlPreviewToolbar, "sbtReload", ZvTrNoop("Reload page"), "refresh");
  cbxLangs = Named(new QComboBox(pnlPreviewToolbar), "cbxLangs");
  cbxLangs->setToolTip(ZvTrNoop("Language"));
  cbxLangs->setAccessibleName(ZvTrNoop("Language"));
  cbxLangs->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  FTopicList = std::make_unique<TZvTopicListBox>(
      *this, pnlPreviewToolbar, [this] { return ShownLanguageCode(); },
      [this] {
        // FUpdating is set while the frame itself moves the current row; without the test such a
        // move would load the preview and select a topic.
        if (!FUpdating) lbxTopicListClick();
      });
  sbtEditMenu = ToolButton(pnlPreviewToolbar, "sbtEditMenu", ZvTrNoop("Website menu (CTRL+M)"), "menu");
  sbtNewTopic = ToolButton(pnlPreviewToolbar, "sbtNewTopic", ZvTrNoop("Add a new topic"), "plus");
  sbtTopicProps = ToolButton(pnlPreviewToolbar, "sbtTopicProps", ZvTrNoop("Topic options"), "cog-outline");
  sbtDuplicateTopic = ToolButton(pnlPreviewToolbar, "sbtDuplicateTopic", ZvTrNoop("Duplicate topic"), "content-copy");
  sbtDelTopic = ToolButton(pnlPreviewToolbar, "sbtDelTopic", ZvTrNoop("Delete topic"), "delete-outline");
  sbtFullScreen = ToolButton(pnlPreviewToolbar, "sbtFullScreen", ZvTrNoop("Preview/Design"), "arrow-expand-horizontal");
  sbtFullScreen->setCheckable(true);
  tb->addWidget(btnBrowseBack);
  tb->addWidget(sbtReload);
  tb->addWidget(cbxLangs);
  tb->addWidget(FTopicList->Widget(), 1);
  for (QToolButton* b : {sbtEditMenu, sbtNewTopic, sbtTopicProps, sbtDuplicateTopic, sbtDelTopic}) tb->addWidget(b);
  tb->addStretch(0);
  tb->addWidget(sbtFullScreen);

  // A debug switch: the page's inline editors are kept when a paragraph is added.
  chkCKEditMode = Named(new QCheckBox(QStringLiteral("CKEditor debug"), pnlPreviewToolbar), "chkCKEditMode");
  chkCKEditMode->hide();

  // The quick theme page, the expert page's component pages and the switch between them.
  ThemeQuickPage = new TZvThemeQuickPage(tabEditThemeQuick);
  tabEditThemeQuick->layout()->addWidget(ThemeQuickPage);
  ThemeQuickPage->OnReloadPreview([this] { ReloadPreview(); });
  // A sender, whichever page it is, makes btnThemeEditModeClick switch to the other theme page;
  // null would only show the remembered one.
  ThemeQuickPage->OnShowExpertPage([this] { btnThemeEditModeClick(ThemeQuickPage); });
  ThemeQuickPage->OnBrowseThemes([this] { ThemeExpertPage->btnLoadWebThemeClick(nullptr); });
  ThemeExpertPage->OnReloadPreview([this] { ReloadPreview(); });
  ThemeExpertPage->OnThemeReverted([this] { LoadQuickData(); });
  // A new theme: the preview shows the current topic with it; one loaded from the quick page
  // ("Browse themes...") shows there at once.
  ThemeExpertPage->OnThemeLoaded([this] {
    lbxTopicListClick();
    if (pgcEditor->currentWidget() == tabEditThemeQuick) LoadQuickData();
  });
  FThemeTabs = std::make_unique<TZvThemeTabs>(PartHost());
  FThemeTabs->BuildThemeTabs();
  ThemeExpertPage->OnEditModeSwitch([this] { btnThemeEditModeClick(ThemeExpertPage); });

  // QComboBox sends activated for the user's choices only, so setCurrentIndex in FillLangList or
  // WMSelectTopic doesn't come back as a language change.
  connect(cbxLangs, &QComboBox::activated, this, [this] {
    if (!FUpdating) cbxLangsChange();
  });
  // clicked isn't sent by setChecked or toggle: OnActivate can release the button, and
  // ShowSidePanel can flip it, without the reload that chkCEClick does.
  connect(sbtFullScreen, &QToolButton::clicked, this, [this] { chkCEClick(); });
  connect(sbtReload, &QToolButton::clicked, this, [this] { sbtReloadClick(); });
  connect(sbtDelTopic, &QToolButton::clicked, this, [this] { PanelCommands().btnRubDeleteClick(sbtDelTopic); });
  // The button opens a menu: add a new topic, or import a topic package.
  connect(sbtNewTopic, &QToolButton::clicked, this, [this] { FNewTopic->dvlStartNewTopicClick(sbtNewTopic); });
  connect(btnBrowseBack, &QToolButton::clicked, this, [this] {
    if (crmPreview) crmPreview->back();
  });
  connect(chkCKEditMode, &QCheckBox::toggled, this, [this](bool checked) {
    EditorFlags().InlineEditDebug = checked;
    ReloadPreview();
  });
}

void TZvMainFrameTopics::FillOptionLists() {
  ThemeTabs().FillOptionLists();
  Presentation().FillOptionLists();
}

// ---- the browser ----

void TZvMainFrameTopics::CreateBrowser() {
  // Called on activation: a view that already exists is kept, and without the CreateBrowser seam
  // the frame works with no browser, which is why the methods below test crmPreview.
  if (!FSeams.CreateBrowser || crmPreview) return;
  crmPreview = Named(new TZvChromiumView(crwPreview), "crmPreview");
  crwPreview->layout()->addWidget(crmPreview);
  connect(crmPreview, &TZvChromiumView::AppMessage, this, [](const QString& command) {
    if (DebugMode() > 0) AppServices().Log(QStringLiteral("crmPreviewJsPrompt message=") + command);
  });
  connect(crmPreview->Commands(), &TZvDesignCommands::Command, this,
          [this](const TZvAppMsg& msg) { PageCommands().PreviewCommand(msg); });
  connect(crmPreview, &TZvChromiumView::ContextMenuAt, this,
          [this](const QPoint& pos) { PreviewMenus().PreviewContextMenu(pos); });
  connect(crmPreview->Page(), &TZvWebPage::PageAlert, this,
          [this](const QString& text) { PageCommands().PreviewAlert(text); });
  ConnectPreview();
}

void TZvMainFrameTopics::ApplySpellChecking() {
  // Needs both the view, whose profile holds the spelling settings, and the site, which names the
  // languages; OnActivate therefore calls it after CreateBrowser.
  TZvSite* site = AppServices().CurrentSite();
  if (!crmPreview || !site) return;
  QWebEngineProfile* profile = crmPreview->page()->profile();
  QStringList languages;
  if (SettingsIni().ReadBool(QStringLiteral("General"), QStringLiteral("SpellChecking"), true)) {
    const QString wanted = site->GetSpellCheckingLanguages();
    languages = InstalledSpellLanguages(wanted, SpellDictionaryDirs());
    if (languages.isEmpty() && !wanted.isEmpty())
      AppServices().Log(QStringLiteral("Spell checking off: no dictionary installed for ") + wanted);
  }
  // The list is set even when empty, because of the setting or because no wanted dictionary is
  // installed: that clears the languages left from an earlier call, and the next line turns
  // checking off.
  profile->setSpellCheckLanguages(languages);
  profile->setSpellCheckEnabled(!languages.isEmpty());
}

void TZvMainFrameTopics::ReloadPreview() {
  if (FSeams.OnReloadPreview) FSeams.OnReloadPreview();
  if (crmPreview) crmPreview->Reload();
}

void TZvMainFrameTopics::SetParentTopicLink(TZvTopic* topic, const QString& ref) {
  // Kept until ResetTopicList runs without keepParentLink.
  FParentTopicLink = topic;
  FParentTopicLinkRef = ref;
}

void TZvMainFrameTopics::ForgetItem(TZvTopic& topic, TXMLTag* item) {
  // To be called while the item and its paragraphs still exist: the paragraph pointers are traced
  // back to their item to see whether they would be left dangling. Pointers into other items stay.
  if (FContextBrick && topic.Item_FromBrickVal(FContextBrick) == item) FContextBrick = nullptr;
  if (FSelBrickOnComplete && topic.Item_FromBrickVal(FSelBrickOnComplete) == item) FSelBrickOnComplete = nullptr;
  if (FItemSelected == item) FItemSelected = nullptr;
}

void TZvMainFrameTopics::LoadPreview(const QUrl& url) {
  // A LoadPreview seam takes the browser's place altogether; with neither, the call does nothing.
  if (FSeams.LoadPreview)
    FSeams.LoadPreview(url);
  else if (crmPreview) crmPreview->load(url);
}

void TZvMainFrameTopics::OnBeforeClose() {
  ThemeQuickPage->DropColorShift();
  TZvSite* site = AppServices().CurrentSite();
  // The theme lets go of the view before the view is deleted, and only if it is bound to this one:
  // another view it may have been given since is left bound.
  if (TZvTheme* theme = ThemeOf(site); theme && crmPreview && theme->View() == crmPreview.data())
    theme->BindView(nullptr);
  delete crmPreview.data();
}

// ---- activation ----

void TZvMainFrameTopics::OnActivate(bool bActivate, int Tag) {
  // Tag chooses what opens: ztTheme or a negative number the theme pages, ztIntroPage or a number
  // from ztFirstNewTopic to ztLastNewTopic the new-topic panel's commands, anything else the topic
  // editor. Without a site nothing but the two fields here changes. Leaving the frame drops the
  // selected topic and refreshes the toolbar and the flags.
  FUpdating = false;
  FFrameActive = bActivate;
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  if (!bActivate) {
    ThemeQuickPage->DropColorShift();
    SelectTopic(nullptr);
    UpdateToolbarState();
    UpdateEditingFlags();
    return;
  }
  // Whether this frame's expert theme page is the page shown right now (every other frame's
  // activation clears the theme flag).
  const bool expertShown = pgcEditor->currentWidget() == tabEditTheme && EditorFlags().ThemePanelShown;
  // Taken before ThemePanelShown is cleared further down; read after that, it would be false
  // whatever was shown.
  CreateBrowser();
  ApplySpellChecking();
  sbtFullScreen->setChecked(false);
  FillLangList();
  // Follows CreateBrowser so that the theme gets the view made there, or null when there is none.
  if (TZvTheme* theme = ThemeOf(site)) theme->BindView(crmPreview.data());
  EditorFlags().ThemePanelShown = false;

  if (Tag == ztTheme || Tag < 0) {
    ThemeActivation(Tag, expertShown);
  } else if (Tag == ztIntroPage) {
    // The list may not have been filled yet.
    if (FTopicList->Count() == 0) ResetTopicList();
    FNewTopic->dvlSiteIntroPageClick();
  } else if (Tag >= ztFirstNewTopic && Tag <= ztLastNewTopic) {
    FNewTopic->dvlStartNewTopicClick(this);
  } else {
    ContentActivation();
    CommonActivationSteps(Tag);
  }
  UpdateEditingFlags();
}

void TZvMainFrameTopics::ThemeActivation(int Tag, bool expertShown) {
  if (!ThemeExpertPage->HasElementTree()) RefreshThemeTree();
  if (Tag < 0) {
    // Tag -1 gives index 0, site, and -25 gives index 24, button-login; a tag below -25 leaves the
    // selector as it was. The selector is set before the expert page is filled, because that fill
    // works on the selected element.
    if (Tag >= -int(std::size(kThemeElementTags))) SetThmCurrSelector(QString::fromLatin1(kThemeElementTags[-Tag - 1]));
    SetThemeEditMode(false, true);
  }
  // FSkipOnActivate is set by CommonActivationSteps; leaving here keeps the topic list, layout and
  // preview as they are. With a negative tag the element's pages have already been filled above.
  if (FSkipOnActivate && expertShown && pgcEditor->currentWidget() == tabEditTheme) {
    // Already shown and filled: the theme page stays as it is, and is still the page shown.
    EditorFlags().ThemePanelShown = true;
    return;
  }
  // Null as sender shows the theme page used last, without toggling; a negative tag has already
  // chosen the expert page.
  if (Tag == ztTheme) btnThemeEditModeClick(nullptr);
  pgcEditor->show();
  // Set before CommonActivationSteps, whose layout step reads ContentPanelShown and whose toolbar
  // step reads ThemePanelShown.
  EditorFlags().ContentPanelShown = false;
  EditorFlags().ThemePanelShown = true;
  {
    QScopedValueRollback<bool> updating(FUpdating, true);
    ThemeTabs().FillSliderTopics();
  }
  CommonActivationSteps(Tag);
}

void TZvMainFrameTopics::ContentActivation() {
  // ContentPanelShown must be true before CommonActivationSteps lays out the page, or the topic
  // editor would get the theme arrangement, with the toolbar only over the preview.
  pgcEditor->setCurrentWidget(tabEditTopic);
  sbtFullScreen->setChecked(false);
  EditorFlags().ContentPanelShown = true;
  UpdateEditingFlags();
}

void TZvMainFrameTopics::UpdateEditingFlags() {
  // With a theme page on an active frame and the full-screen button down, theme is true and both
  // results are false: neither set of marks is active. On an inactive frame TopicEditingActive is
  // true whatever page the stack holds.
  const bool themePage = pgcEditor->currentWidget() == tabEditTheme || pgcEditor->currentWidget() == tabEditThemeQuick;
  const bool theme = FFrameActive && themePage;
  // The theme editor's marks only beside its pages; the content editor's wherever the theme
  // pages are not shown.
  EditorFlags().ThemeEditingActive = theme && !sbtFullScreen->isChecked();
  TopicEditingActive = !theme;
}

void TZvMainFrameTopics::CommonActivationSteps(int Tag) {
  UpdatePreviewLayout();
  TZvTopicListBox& list = *FTopicList;
  const int before = list.Current();
  // The object is remembered, not the row number, because ResetTopicList fills the list anew and
  // the same topic may then stand in another row. Row 0 and no selection are remembered as 0.
  const quintptr remembered = before >= 1 ? list.ObjectAt(before) : 0;
  if (!FSkipOnActivate) ResetTopicList();
  {
    QScopedValueRollback<bool> updating(FUpdating, true);
    list.SetCurrent(list.IndexOfObject(remembered, 1));
    // Nothing found again: the first row after row 0 is taken, if there is one.
    if (list.Current() < 0 && list.Count() > 1) list.SetCurrent(1);
    FramePageControl->setCurrentWidget(list.Current() < 1 ? tabCreateTopic : tabTopicProps);
    if (Tag > 1) {
      // ztFirstTopic stands for row 1, ztFirstTopic + 2 for row 3. A tag past the end clears the
      // selection, and lbxTopicListClick then opens the new-topic page.
      const int wanted = Tag - (ztFirstTopic - 1);
      list.SetCurrent(wanted < list.Count() ? wanted : -1);
    }
  }
  // The row was set quietly above, so the page load and the topic selection happen once, here, for
  // the final row.
  lbxTopicListClick();
  FSkipOnActivate = true;
  UpdateToolbarState();
}

void TZvMainFrameTopics::UpdateToolbarState() {
  const bool theme = EditorFlags().ThemePanelShown;
  for (QToolButton* b : {sbtEditMenu, sbtNewTopic, sbtTopicProps, sbtDuplicateTopic, sbtDelTopic}) {
    b->setEnabled(!theme);
    b->setVisible(!theme);
  }
}

void TZvMainFrameTopics::SetThmCurrSelector(const QString& selector) {
  FThmCurrSelector = selector;
  ThemeExpertPage->SetThmCurrSelector(selector);
}

void TZvMainFrameTopics::RefreshThemeTree() { ThemeExpertPage->RefreshThemeTree(); }

void TZvMainFrameTopics::SetThemeEditMode(bool bSmart, bool bLoadData) {
  // The choice is remembered for btnThemeEditModeClick. The page is switched before
  // UpdateEditingFlags, which reads the stack's current page.
  FThemeQuickMode = bSmart;
  pgcEditor->setCurrentWidget(bSmart ? tabEditThemeQuick : tabEditTheme);
  UpdateEditingFlags();
  if (!bLoadData) return;
  if (bSmart) LoadQuickData();
  else ThemeExpertPage->tvElementsChange();
}

void TZvMainFrameTopics::btnThemeEditModeClick(QObject* Sender) {
  // A click toggles the page; a call without sender shows the remembered one again.
  const bool quick = Sender ? !FThemeQuickMode : FThemeQuickMode;
  // A call without sender refills only the quick page: for a remembered expert page it passes
  // false, false and shows the page as it was. A click on the quick page passes false, true, and
  // the expert page is filled.
  SetThemeEditMode(quick, quick || Sender != nullptr);
}

void TZvMainFrameTopics::LoadQuickData() {
  ThemeQuickPage->LoadQuickData();
  FThemeTabs->LoadThemeTabs();
}

// ---- pages and toolbars ----

TZvTopicsPage TZvMainFrameTopics::ShownPage() const {
  return FramePageControl->currentWidget() == tabCreateTopic ? TZvTopicsPage::NewTopic : TZvTopicsPage::Editing;
}

void TZvMainFrameTopics::ShowPage(TZvTopicsPage page) {
  FramePageControl->setCurrentWidget(page == TZvTopicsPage::NewTopic ? tabCreateTopic : tabTopicProps);
}

TZvTopicsEditorPage TZvMainFrameTopics::ShownEditorPage() const {
  const QWidget* page = pgcEditor->currentWidget();
  return page == tabEditTheme        ? TZvTopicsEditorPage::ThemeExpert
         : page == tabEditThemeQuick ? TZvTopicsEditorPage::ThemeQuick
                                     : TZvTopicsEditorPage::Content;
}

void TZvMainFrameTopics::ShowEditorPage(TZvTopicsEditorPage page) {
  pgcEditor->setCurrentWidget(page == TZvTopicsEditorPage::ThemeExpert  ? tabEditTheme
                              : page == TZvTopicsEditorPage::ThemeQuick ? tabEditThemeQuick
                                                                        : tabEditTopic);
}

TZvTopicSidePage TZvMainFrameTopics::ShownTopicPage() const {
  return pgcTopic->currentWidget() == tabFrameBrick ? TZvTopicSidePage::Paragraph : TZvTopicSidePage::Options;
}

void TZvMainFrameTopics::ShowTopicPage(TZvTopicSidePage page) {
  pgcTopic->setCurrentWidget(page == TZvTopicSidePage::Paragraph ? tabFrameBrick : tabTopicGeneral);
}

QToolButton* TZvMainFrameTopics::Button(TZvTopicsButton button) const {
  switch (button) {
  case TZvTopicsButton::Reload: return sbtReload;
  case TZvTopicsButton::EditMenu: return sbtEditMenu;
  case TZvTopicsButton::NewTopic: return sbtNewTopic;
  case TZvTopicsButton::Duplicate: return sbtDuplicateTopic;
  case TZvTopicsButton::Delete: return sbtDelTopic;
  case TZvTopicsButton::TopicActions: return sbtTopicItemsProps;
  case TZvTopicsButton::BizSettings: return sbtBizSettings;
  case TZvTopicsButton::TopicProps: return sbtTopicProps;
  case TZvTopicsButton::FullScreen: return sbtFullScreen;
  case TZvTopicsButton::BrowseBack: return btnBrowseBack;
  }
  return nullptr;
}

void TZvMainFrameTopics::AddToPreviewToolbar(QWidget* control, TZvToolbarPlace place) {
  auto* tb = static_cast<QHBoxLayout*>(pnlPreviewToolbar->layout());
  // A reference into the array, so the assignment at the end records the control for the next
  // call. Two controls added AfterLanguages in turn stand as language list, first, second;
  // inserting each right after the list would reverse them.
  QWidget*& last = FToolbarPlaceLast[int(place)];
  switch (place) {
  case TZvToolbarPlace::AfterLanguages: tb->insertWidget(tb->indexOf(last ? last : cbxLangs) + 1, control); break;
  case TZvToolbarPlace::AfterTopicCommands:
    tb->insertWidget(tb->indexOf(last ? last : sbtDelTopic) + 1, control);
    break;
  // Inserting before the button already keeps the order of the calls, so last isn't needed for
  // this place.
  case TZvToolbarPlace::BeforeFullScreen: tb->insertWidget(tb->indexOf(sbtFullScreen), control); break;
  }
  last = control;
}

// ---- layout ----

void TZvMainFrameTopics::UpdatePreviewLayout() {
  const bool editor = !sbtFullScreen->isChecked();
  pgcEditor->setVisible(editor);
  // removeWidget only takes the widgets out of the grid; they stay children of the page and are
  // then placed for one of three arrangements: full screen, topic editor under a common toolbar,
  // or theme editor over the full height.
  FPropsLayout->removeWidget(pgcEditor);
  FPropsLayout->removeWidget(pnlPreview);
  FPropsLayout->removeWidget(pnlPreviewToolbar);
  if (!editor) {
    FPropsLayout->addWidget(pnlPreviewToolbar, 0, 0, 1, 2);
    FPropsLayout->addWidget(pnlPreview, 1, 0, 1, 2);
  } else if (EditorFlags().ContentPanelShown) {
    FPropsLayout->addWidget(pnlPreviewToolbar, 0, 0, 1, 2);
    FPropsLayout->addWidget(pgcEditor, 1, 0);
    FPropsLayout->addWidget(pnlPreview, 1, 1);
  } else {
    FPropsLayout->addWidget(pgcEditor, 0, 0, 2, 1);
    FPropsLayout->addWidget(pnlPreviewToolbar, 0, 1);
    FPropsLayout->addWidget(pnlPreview, 1, 1);
  }
  // Beside an editor, column 0 has no stretch and the preview takes the spare width; without one
  // the preview spans both columns.
  FPropsLayout->setColumnStretch(0, editor ? 0 : 1);
  FPropsLayout->setColumnStretch(1, 1);
  FPropsLayout->setRowStretch(1, 1);
}

void TZvMainFrameTopics::StoreSidePanelState() {
  // A button that is down means the side panel is hidden. Only the flag of the editor page now in
  // the stack is changed; the other group keeps its own.
  const bool shown = !sbtFullScreen->isChecked();
  if (pgcEditor->currentWidget() == tabEditTopic) EditorFlags().ContentPanelShown = shown;
  else EditorFlags().ThemePanelShown = shown;
  UpdateEditingFlags();
}

void TZvMainFrameTopics::chkCEClick() {
  StoreSidePanelState();
  UpdatePreviewLayout();
  ReloadPreview();
}

void TZvMainFrameTopics::ShowSidePanel(bool) {
  sbtFullScreen->toggle();
  StoreSidePanelState();
  UpdatePreviewLayout();
}

// isHidden reports only an explicit hide, so the answer also holds while the whole frame is not on
// screen, where isVisible would be false.
bool TZvMainFrameTopics::IsSidePanelVisible() { return !pgcEditor->isHidden(); }

bool TZvMainFrameTopics::IsEditorActive() const { return pgcEditor->currentWidget() == tabEditTopic; }

bool TZvMainFrameTopics::IsThemePageShown() const {
  return pgcEditor->currentWidget() == tabEditTheme || pgcEditor->currentWidget() == tabEditThemeQuick;
}

int TZvMainFrameTopics::OnContextHelp() {
  const QWidget* page = FramePageControl->currentWidget();
  return page == tabCreateTopic || page == tabTopicProps ? kTopicStepHelp : TZvCustomMainForm::OnContextHelp();
}

bool TZvMainFrameTopics::UseLeftSidebar() const {
  const TZvTheme* theme = ThemeOf(AppServices().CurrentSite());
  return theme && !theme->GetSidebarRight();
}

// ---- the topic list ----

void TZvMainFrameTopics::ResetTopicList(bool keepParentLink) {
  FTopicList->Fill();
  if (keepParentLink) return;
  FParentTopicLink = nullptr;
  FParentTopicLinkRef.clear();
}

// Applies the list's current row. A row from 1 on can hold a topic or, as a number, the code of a
// pseudo page; row 0 or no row means no topic. bPreviewNavigated says the preview is already at
// the page, so it isn't loaded again.
void TZvMainFrameTopics::lbxTopicListClick(bool bPreviewNavigated) {
  FBrickSelected = false;
  const int index = FTopicList->Current();
  const quintptr object = index >= 1 ? FTopicList->ObjectAt(index) : 0;
  TZvTopic* topic = FTopicList->TopicAt(index);
  TZvSite* site = AppServices().CurrentSite();
  if (site && !bPreviewNavigated) {
    // The request handler of the preview builds the design page when it is asked for.
    const TZvTopicRef ref = topic ? TZvTopicRef::Of(topic) : TZvTopicRef::Pseudo(int(object));
    const QString name = GetPageFN(*site, QStringLiteral("design"), ShownLanguageCode(), ref, TZvItemRef::None());
    if (!name.isEmpty()) LoadPreview(QUrl::fromLocalFile(site->DirOutputDesign() + name));
  }
  if (index <= 0) {
    // No topic: the options keep their last values and the new-topic page opens.
    SelectTopic(nullptr);
    FramePageControl->setCurrentWidget(tabCreateTopic);
  } else if (!topic && object > 0) {
    SelectPseudoPage();
  } else {
    SelectTopic(topic);
  }
}

void TZvMainFrameTopics::WMSelectTopic(const QString& designUrl) {
  TZvSite* site = AppServices().CurrentSite();
  if (DebugMode() > 0) AppServices().Log(QStringLiteral("WMSelectTopic(") + designUrl + u')');
  if (!site) return;
  // The address gives the language, the topic or pseudo page and perhaps an item; the steps below
  // bring the frame's own controls in line with them.
  const TZvDesignURLParts parts = ExplodeDesignUrl(*site, designUrl);

  TZvTopic* topic = parts.topic.IsTopic() ? parts.topic.topic : nullptr;
  if (FHost.ShowLanguage) FHost.ShowLanguage(parts.lang);
  {
    QScopedValueRollback<bool> updating(FUpdating, true);
    const int lang = cbxLangs->findData(parts.lang);
    // A language not in the list falls back to the first entry; an empty list gets -1, no
    // selection.
    cbxLangs->setCurrentIndex(lang >= 0 ? lang : (cbxLangs->count() > 0 ? 0 : -1));
  }
  // Built the way the list stores its objects: a topic's pointer as a number, or a pseudo page's
  // code; 0 stands for neither.
  const quintptr object = topic ? quintptr(topic) : parts.topic.IsPseudo() ? quintptr(parts.topic.code) : 0;
  const int at = FTopicList->IndexOfObject(object, 1);
  if (at > 0) {
    {
      QScopedValueRollback<bool> updating(FUpdating, true);
      FTopicList->SetCurrent(at);
    }
    // true, because the page is already in the preview; loading it here would navigate a second
    // time. A page not in the list leaves the selected topic unchanged.
    lbxTopicListClick(true);
  }
  // The item page of an album or catalogue selects the item's first paragraph once loaded.
  FItemSelected = nullptr;
  FSelBrickOnComplete = nullptr;
  // Comes after lbxTopicListClick, which resets FBrickSelected and would undo this. An item met
  // while a theme page is shown, or in another type of topic, selects nothing.
  if (topic && parts.item.IsItem() && pgcEditor->currentWidget() == tabEditTopic &&
      (topic->GetType() == QLatin1String("album") || topic->GetType() == QLatin1String("catalogue"))) {
    FSelBrickOnComplete = topic->Item_GetFirstBrickVal(parts.item.item);
    FItemSelected = parts.item.item;
    FBrickSelected = true;
  }
}

void TZvMainFrameTopics::SelectNoTopic() {
  SelectTopic(nullptr);
  // The site is gone: the editor keeps nothing of it.
  BindFrameBrickTopic(nullptr);
  SelectBrick(nullptr);
}

TZvTopic* TZvMainFrameTopics::PreviewTopic() const {
  // FCurrentTopic can stay set while a theme page is shown, so the page in view has to be checked
  // as well.
  return FramePageControl->currentWidget() == tabTopicProps && IsEditorActive() ? FCurrentTopic : nullptr;
}

// ---- the language list ----

QString TZvMainFrameTopics::ShownLanguageCode() const {
  const TZvSite* site = AppServices().CurrentSite();
  // An empty code stands for entry 0 of the language list and for a site with one language. When
  // the host supplies both functions, its index and code decide and cbxLangs isn't asked.
  if (!site || !site->GetSiteIsMultilingual()) return {};
  if (FHost.LanguageIndex && FHost.LanguageCode)
    return FHost.LanguageIndex() > 0 ? FHost.LanguageCode() : QString();
  return cbxLangs->currentIndex() > 0 ? cbxLangs->currentData().toString() : QString();
}

void TZvMainFrameTopics::FillLangList() {
  const TZvSite* site = AppServices().CurrentSite();
  QScopedValueRollback<bool> updating(FUpdating, true);
  // Read before clear, so the same language can be chosen again after the refill; a hidden list's
  // entry isn't carried over.
  const QString remembered = !cbxLangs->isHidden() ? cbxLangs->currentData().toString() : QString();
  cbxLangs->clear();
  if (!site) return;
  const QStringList entries = LanguageListEntries(*site);
  for (const QString& entry : entries) cbxLangs->addItem(LanguageEntryCaption(entry), LanguageEntryCode(entry));
  cbxLangs->setCurrentIndex(LanguageEntryIndex(entries, remembered));
}

void TZvMainFrameTopics::cbxLangsChange() {
  const TZvSite* site = AppServices().CurrentSite();
  if (!site || !site->GetSiteIsMultilingual()) return;
  // A host takes over the whole change; without one the topic list is only repainted.
  if (FHost.ChangeLanguage) FHost.ChangeLanguage(cbxLangs->currentIndex());
  else
    FTopicList->Repaint();
}

void TZvMainFrameTopics::LanguageChanged() {
  // The pages of the selected element are filled again for the new language.
  if (pgcEditor->currentWidget() == tabEditTheme) ThemeExpertPage->tvElementsChange();
  if (FHost.LanguageIndex) {
    QScopedValueRollback<bool> updating(FUpdating, true);
    const int index = FHost.LanguageIndex();
    if (index >= 0 && index < cbxLangs->count()) cbxLangs->setCurrentIndex(index);
  }
  // Activates the page group in view again. With the expert page shown, ThemeActivation may return
  // early without refilling anything, which is why tvElementsChange is called above.
  OnActivate(true, IsThemePageShown() ? ztTheme : ztContent);
}
