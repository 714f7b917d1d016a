// The topic options panel of the topics frame: its foldable sections, which of them a topic
// type shows and in which order, the loading of every option when a topic becomes current,
// and the options written back at once (display flags, periodic reload, protection by a
// password or by user accounts, search-engine texts with their length warnings, sitemap entry
// and what the topic gives to the site's feed). The panel switches and the group, album and
// catalogue presentation are laid out in its sections by their owners. Owned by the frame.
#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

class QCheckBox;
class QEvent;
class QFormLayout;
class QPushButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QWidget;
class IZvTopicsPartHost;
class TZvTopic;

class TZvTopicOptionsPanel : public QObject {
  Q_OBJECT
 public:
  explicit TZvTopicOptionsPanel(IZvTopicsPartHost& host);

  // Makes the sections on host with their switches, and fills the display, security,
  // search-engine and feed sections.
  void Build(QWidget* host);
  // Shows the current topic's switches (nothing is written while they are set).
  void LoadSwitches();
  // Shows the topic's options (the frame's FUpdating set meanwhile).
  void Load(TZvTopic* t);
  // The sections of the current topic's type, with the rows that depend on the type, and
  // their order from the top.
  void ShowTopicSections();
  void StackTopicSections();
  // Titles of the collapsible sections: a click folds or unfolds the section.
  void dvlTopSettingsClick(QToolButton* Sender);
  // The title's glyph (folded or unfolded) in front of its text; Left >= 0 also moves it.
  void SetSectionCaption(QToolButton* Label, bool Collapsed, int Left);
  // The panel's first title names the kind of the current topic; unfold shows it unfolded.
  void SetTopSettingsCaption(bool unfold = false);
  // The sections shown, from the top (visible ones only).
  QList<QWidget*> ShownSections() const;

  // --- the switches, the page file name and the page metadata (fzvTopicOptionsSwitches.cpp) ---
  bool EditShareButtons();
  bool EditTopicLocalMenu(bool bUseCheckbox);
  void htmShareLinksAnchorClick();
  void htmShareLinksClick();
  // Sender chkTopicLocalMenu (the switch) or htmLocalMenuConfig (its link).
  void chkTopicLocalMenuClick(QObject* Sender);
  void chkToogleParagsClick();
  void chkTocClick();
  void chkISBlogClick();
  // The page file name: shown in its web form while typed, stored once validated.
  void edtTFChange();
  void btnTFValidateClick();
  void chkDisableLocalSEClick();
  // The metadata dialog on the current topic: every page but date and keywords from
  // btnCustomHead, only those two from btnCustomTags or with no sender (the banner's edit
  // button).
  void btnCustomHeadClick(QObject* Sender);

  // --- display flags, access, search engines and feed (fzvTopicOptionsAccess.cpp) ---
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

  // The sections that the presentation fills: the group index, the album, the catalogue.
  QWidget* GroupSection() const { return pnlGroupLayout; }
  QWidget* AlbumSection() const { return pnlAlbumOptions; }
  QWidget* CatalogueSection() const { return pnlCatalogLayout; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildSections(QWidget* host);
  void BuildSwitches();
  void BuildMetaButtons(QWidget* host, QFormLayout* form);
  void BuildDisplaySection();
  void BuildSecuritySection();
  void BuildSearchEngineSection();
  void BuildFeedSection();
  void ConnectHandlers();

  // Sections of the panel and their titles.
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
  // The switches.
  QCheckBox* chkShare;
  QLabel* htmShareLinks;
  QCheckBox* chkTopicLocalMenu;
  QLabel* htmLocalMenuConfig;
  QCheckBox* chkToogleParags;
  QCheckBox* chkToc;
  QCheckBox* chkISBlog;
  QRadioButton* rbtISBlogAllPara;
  QRadioButton* rbtISBlogTopic;
  // The page metadata buttons of the search-engine section.
  QPushButton* btnCustomHead = nullptr;
  QPushButton* btnCustomTags = nullptr;
  // The display section.
  QLineEdit* edtTF;
  QToolButton* btnTFValidate;
  QLabel* lblTF;
  QCheckBox* chkDisableLocalSE;
  QCheckBox* chkShowParagLinkBtn;
  QToolButton* btnParagLinkBtnHelp;
  QCheckBox* chkUnderConstruction;
  QCheckBox* chkNoNavStruct;
  QCheckBox* chkNoFrame;
  QCheckBox* chkNoFooter;
  QCheckBox* chkNoCache;
  QCheckBox* chkParaEffectOnce;
  QToolButton* imgLocalMenuHlp;
  QToolButton* imgParagEffectOnce;
  QCheckBox* chkForceRefresh;
  QSpinBox* updRefreshInterval;
  // Security, search engines, feed.
  QCheckBox* chkProtected;
  QLineEdit* edtPassword;
  QCheckBox* chkShowPassword;
  QRadioButton* rbtPassword;
  QRadioButton* rbtLogin;
  QToolButton* btnSelectUsers;
  QLineEdit* edtMETATitle;
  QPlainTextEdit* mmoMETADescription;
  QLabel* lblMETATitle;
  QLabel* lblMETADescription;
  QCheckBox* chkMETADisableRobots;
  QComboBox* cbxSitemapPriority;
  QComboBox* cbxSitemapChangeFreq;
  QToolButton* imgSitemapPriorityInfo;
  QRadioButton* rbtRSSModeNone;
  QRadioButton* rbtRSSModeAll;
  QRadioButton* rbtRSSModeManual;
  QCheckBox* chkRSSAutoAddNewItems;
  QListWidget* lbxRSSItems;

  IZvTopicsPartHost& H;
  QWidget* FHostWidget = nullptr;
  bool FInTFChange = false;
};
