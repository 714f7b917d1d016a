// The topics work frame (frame 40): the new-topic page, the content editor with the docked
// paragraph editor, the two theme pages, and the live preview of the current topic with its
// toolbar (the topic list and the language list). The pages of the editor are hosts that
// the editor's own windows fill.
#pragma once

#include <QtCore/QPointer>

#include <functional>

#include "fzvCustomForm.h"
#include "uzvMainFormFrameCommands.h"
#include "uzvWorkFrameViews.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QListWidget;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class TZvChromiumView;
class TZvThemeExpertPage;
class TZvTopic;

// What the frame asks of the main window: its language combo, which says the language being
// edited, and its language change. Without a main window the frame's own list stands in.
struct TZvTopicsFrameHost {
  // The selected entry of the main window's language combo and its code ("" for none).
  std::function<int()> LanguageIndex;
  std::function<QString()> LanguageCode;
  // Selects that entry of the main window's combo and runs its language change.
  std::function<void(int index)> ChangeLanguage;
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
  // Selects the topic of the selected list entry (none for entry 0 and pseudo-pages).
  void lbxTopicListClick();
  void SelectTopic(TZvTopic* ATopic);
  // The theme element selected on the expert theme page ("pagecontent").
  QString ThemeSelector() const { return FThmCurrSelector; }

  // The browser is made at the first activation; false keeps the frame without one (tests
  // without a display).
  bool FCreateBrowser = true;

  // --- fields ---
  bool FGoBackError = true;
  bool FUpdating = false;
  bool FBrickSelected = false;
  bool FNewTopicFromGroup = false;
  bool FNewTopicNameChanged = false;
  TZvTopic* FCurrentTopic = nullptr;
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
  QScrollArea* sbxTopic;
  QWidget* tabFrameBrick;
  QWidget* pnlFrameBrick;
  QWidget* pnlPreview;
  QWidget* pnlPreviewToolbar;
  QWidget* crwPreview;
  QPointer<TZvChromiumView> crmPreview;
  QComboBox* cbxTopicList;
  QComboBox* cbxLangs;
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
  QComboBox* cbxSliderTopics;
  // Option lists of the pages that later fill them in (hidden until laid out there).
  QComboBox* cbxFixedHeaderEffect;
  QComboBox* cbxGrayscale;
  QListWidget* lbxBtnStyles;
  QComboBox* cbxFontF;
  QComboBox* cbxGradientPreset;
  QComboBox* cbxAnimEffect;
  QComboBox* cbxGroupPicSize;

private:
  void BuildControls();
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
  // The code of the language whose page file names the topic list shows ("" for the main one).
  QString ShownLanguageCode() const;

  TZvTopicsFrameHost FHost;
  QGridLayout* FPropsLayout;
  QString FThmCurrSelector;
  bool FThemeQuickMode = false;
};

