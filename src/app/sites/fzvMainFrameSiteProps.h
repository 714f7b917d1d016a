// The site overview frame (frame 20): a side menu beside the site pages (general page,
// backup, restore, portable copy, versioning), the template gallery page of a new site, the
// news badge of the maker's blog, and the links to the maker's pages and products. The
// general page sums the open site up and edits a few of its values.
//
// The backup, restore, portable, versioning and gallery pages are filled by their own
// windows: until then they are empty pages. The versioning page is made by the function
// given to SetVersioningPageFactory; registering the frame gives it the window's versioning
// page when no other function is set.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QPointer>

#include <functional>

#include "fzvCustomForm.h"
#include "uzvWorkFrameViews.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TDVLabel;
class TZvMainForm;
class TZvMainFrameSiteProps;

// Makes the content of the versioning page inside tab (the page is empty without one).
using TZvVersioningPageFactory = std::function<QWidget*(TZvMainFrameSiteProps* frame, QWidget* tab)>;
void SetVersioningPageFactory(TZvVersioningPageFactory factory);

class TZvMainFrameSiteProps : public TZvCustomMainForm, public IZvSiteOverviewFrameView {
  Q_OBJECT
public:
  // main: the main window whose site and operations the frame uses (null in a test of the
  // frame alone).
  TZvMainFrameSiteProps(TZvMainForm* main, QWidget* owner);

  // --- TZvCustomMainForm ---
  void OnActivate(bool bActivate, int Tag) override;
  int OnContextHelp() override;
  void ShowSidePanel(bool bShow) override;
  bool IsSidePanelVisible() override;

  // --- IZvSiteOverviewFrameView ---
  bool IsSiteInfosActivated() const override;
  void ActivateSiteInfos() override;
  void OnBeforeClose() override;
  QString GetGitActiveVersion() const override;
  void ListGitVersions() override;

  // --- the frame ---
  void RefreshSiteSizeLabel();
  void RefreshArchiveFolder();
  // The side-menu selection of the page named after Sender ("dvlBackup": "tabBackup").
  void OnSubmenuClick(QObject* Sender);
  void tabWebsiteSummaryChange();
  void dvlNewSiteClick(QObject* Sender);
  void dvlToOpenSite();
  void dvlSaveChangesClick();
  void btnBackClick();
  // The news badge: the cached count of unread news, checked again after an hour.
  void RefreshNewsBadge();
  void ShowNewsCount(int count);
  void dvlZarvoBlogClick();
  void dvlWhatsAppChannelClick();
  void dvlYoutubeChannelClick();
  void dvlAffiliateProgramClick();
  void dvlQuiplyClick(QObject* Sender);
  void dvlClausiaAIClick();
  void lblNewClausiaClick();
  // A browser's close event: frees the window parent of the preview (0) or gallery (1)
  // browser.
  void WMBrowserClosed(int which);

  // --- the general page (fzvMainFrameSitePropsGeneral.cpp) ---
  void FillGeneralPage();
  void FillOptimizationAdvice();
  // The number of optimisation advice for the open site.
  int CountOptimizationAdvice() const;
  void edtSiteNameChange();
  void mmoMETAChange();
  void cbxMetaGeneratorChange();
  void mmoRemindersChange();
  void chkComplyToGDPRClick();
  void imgGDPRHelpClick();
  void dvlMetaGeneratorClick();
  void sbtBrowseIcoClick(QObject* Sender);
  void sbtClearIcoClick(QObject* Sender);
  void dvlSiteURLClick();
  void dvlSiteTopicCountClick();
  void dvlSiteLastPublicationClick(QObject* Sender);
  void dvlSiteLastBackupClick();
  // "%d topic" or "%d topics" with the count.
  static QString TopicCountText(int count);

  TZvMainForm* FMainForm;
  bool FUpdating = false;
  bool FStartBlankTheme = false;
  bool FCrmCreated = false;
  QToolButton* FSelectedMenuLabel = nullptr;

  QStackedWidget* FramePageControl;
  QWidget* tabSiteInfos;
  QWidget* tabChooseTemplate;
  QWidget* tabStartNewSite;
  QWidget* pnlSidebar;
  QFrame* shpST;
  QWidget* pnlContent;
  QLabel* lblMainTitle;
  QTabWidget* tabWebsiteSummary;
  QWidget* tabGeneral;
  QWidget* tabBackup;
  QWidget* tabRestore;
  QWidget* tabUSB;
  QWidget* tabGIT;
  // The content of the versioning page (null until a factory made one), and what it answers
  // the frame: the active version and the refill of its version list (the factory sets them).
  QWidget* FVersioningPage = nullptr;
  std::function<QString()> FGitActiveVersion;
  std::function<void()> FListGitVersions;

  QToolButton* dvlGeneral;
  QToolButton* dvlNewSite;
  QToolButton* dvlOpenSite;
  QToolButton* dvlBackup;
  QToolButton* dvlRestore;
  QToolButton* dvlGit;
  QToolButton* dvlUSB;
  QToolButton* dvlZarvoBlog;
  QLabel* imgZarvoBlogAlert;
  QLabel* dvlZarvoBlogAlert;
  QToolButton* dvlAffiliateProgram;
  QToolButton* dvlWhatsAppChannel;
  QToolButton* dvlYoutubeChannel;
  QToolButton* dvlClausiaAI;
  TDVLabel* lblNewClausia;
  QToolButton* dvlQuiply;
  QToolButton* dvlProduct2;
  QToolButton* dvlProduct3;

  // The archive folder and the archives, shared with the backup and restore pages.
  QLabel* lblArchivesLocation;
  QPushButton* sbtBrowseBackupFolder;
  QTreeWidget* lvwArchives;
  QPushButton* sbtDoRestore;

  // The general page.
  QWidget* pnlSiteInfo;
  QLabel* lblSiteLastModification;
  TDVLabel* dvlSiteURL;
  QLabel* lblSiteSize;
  TDVLabel* dvlSiteLastBackup;
  TDVLabel* dvlSiteLastPublication;
  TDVLabel* dvlSiteTopicCount;
  TDVLabel* DVLabel2;
  QLabel* imgSitePreview;
  QLabel* imgIco;
  QToolButton* sbtBrowseIco;
  QToolButton* sbtClearIco;
  QLabel* imgPinW8;
  QToolButton* sbtBrowsePinW8;
  QToolButton* sbtClearPinW8;
  QLineEdit* edtSiteName;
  QLineEdit* edtAuthor;
  QComboBox* cbxRating;
  QComboBox* cbxMetaGenerator;
  TDVLabel* dvlMetaGenerator;
  QPlainTextEdit* mmoReminders;
  QCheckBox* chkComplyToGDPR;
  TDVLabel* imgGDPRHelp;
  QPushButton* btnClausiaDocs;
  TDVLabel* lblNewClausia2;

  // The window parents of the gallery's two browsers (made by the gallery page).
  QPointer<QWidget> crwSitesTpl;
  QPointer<QWidget> crwTplPreview;
  // The time a browser gets to close, in milliseconds.
  int FBrowserCloseWaitMs = 5000;

  // Outside actions, replaceable by tests: opening an address, the open-file dialog (empty
  // when cancelled), the Internet check, the count of unread news and its "viewed" mark, and
  // the legal-documents dialog.
  std::function<bool(const QString&)> FShellOpen;
  std::function<QString(const QString& title, const QString& filter)> FGetOpenFileName;
  std::function<bool()> FInternetAvailable;
  std::function<int()> FGetUnreadBlogNews;
  std::function<void()> FSetBlogNewsAsViewed;
  std::function<void()> FShowClausiaDocs;
  // The system's beep (tests count it).
  std::function<void()> FBeep;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildSideMenu();
  void BuildPages();
  void BuildGeneralPage();
  void ConnectGeneralPage();
  void PlaceSelectionShape();
  void PlaceNewsBadge();
  void TagDispatch(int Tag);
  void OpenMakerLink(const QString& key, const QString& def);
  // Loads a picture file into a label; false when it cannot be read (the label keeps its
  // picture).
  static bool LoadPictureInto(QLabel* label, const QString& fileName);
  static bool HoldsPicture(const QLabel* label);
};

// Makes the frame for the main window's frame registry.
void RegisterSitePropsFrame();
