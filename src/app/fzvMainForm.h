// The main window: the step toolbar at its left edge, the seven work frames of which it shows
// one at a time, and the one open site, which it opens, saves, reverts and closes. It is the
// site model's host (IZvSiteHost).
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QMainWindow>

#include <functional>
#include <memory>

#include "uzvSiteServices.h"
#include "uzvStepToolbar.h"

class QLabel;
class QStackedWidget;
class TZvCustomMainForm;
class TZvSite;
class TZvSiteList;
class TZvSiteLock;
class TZvSiteMRU;

class TZvMainForm : public QMainWindow, public IZvSiteHost {
  Q_OBJECT
public:
  explicit TZvMainForm(QWidget* parent = nullptr);
  ~TZvMainForm() override;

  // The event log, usable from any thread and before the window exists.
  static void LogEvent(const QString& text);
  static void ResetLog();

  // --- work frames and steps ---
  void CreateWorkFrames();
  TZvCustomMainForm* GetActiveFrame() const;
  TZvCustomMainForm* FramePtrFromFrameID(int FrameID) const;
  int TabIndexFromFrameID(int FrameID) const;
  void GotoFrame(int FrameID, int Tag);
  void ResetSkipActivates() override;
  void NextStep();
  void PrevStep();
  void EnabledStepButtons(bool bStart, bool bTheme, bool bTopics, bool bSettings, bool bEnd);
  void EnableBuildButtons(bool bBuild, bool bSettings, bool bHelp);
  void UpdateStepHighlight();
  void btnStepClick(QObject* Sender);
  void btnBuildClick();

  // Shop shortcuts: the shop frame on one of its pages.
  void SettingsBizCartConfig() { GotoFrame(30, 2); }
  void SettingsBizOrderForm() { GotoFrame(30, 4); }
  void SettingsBizPayments() { GotoFrame(30, 5); }
  void SettingsBizOrderConfig() { GotoFrame(30, 7); }
  void SettingsBizShipments() { GotoFrame(30, 8); }
  void SettingsBizTaxes() { GotoFrame(30, 10); }
  void SettingsBizRebates() { GotoFrame(30, 12); }

  // --- the open site ---
  TZvSite* CurrentSite() const;
  bool OpenSite(const QString& SiteFileName, bool CreateIfNotExists, bool bOpenAfterRestore, bool bIsUndo);
  bool CloseSite(bool bIsUndo);
  void SaveSite(bool bSkipSnapshot);
  void OnSiteModified(TZvSite* Sender);
  void UpdateCaption();
  void btnSaveClick() { SaveSite(false); }
  void btnUndoClick();
  // The window's close question: false keeps it open.
  bool FormCloseQuery();

  // --- recent sites and languages ---
  // The recent sites, most recent first, one per line (CR LF).
  QString GetMRU() const;
  void AddToMRU(const QString& path);
  void RemoveFromMRU(const QString& path);
  QString GetLastOpenSite() const;
  // Whether a site holds no content yet: without a file name the open site (always for the
  // default site made at this start), with one that site's file, read without opening it.
  bool IsSiteEmpty(const QString& SiteFileName = QString()) const;
  // Refills the site languages of the open site ("name=code" items), keeping the selection.
  void FillLangList();
  // The selected site language becomes the language being edited.
  void cbxLangsChange(QObject* Sender);
  int GetLangIndex(const QString& lang) const;
  // Stores the interface language; with bRealTime the window and its frames switch to it.
  void SetLanguage(const QString& langCode, bool bRealTime);
  // Gives the open site the default theme (the theme chooser is not there yet); true when a
  // theme was loaded.
  bool GetDefaultSiteTheme(bool AskUserToSelectNewTheme);

  // --- locks and launch tokens ---
  bool LockSite(const QString& SiteFN);
  void UnlockSite();
  static bool IsSiteLocked(const QString& SiteFN);
  // The command line that opens SiteFN in another instance, as one text, and as the
  // argument list a process is started with.
  static QString BuildParamStr(const QString& SiteFN);
  static QStringList BuildParamList(const QString& SiteFN);
  // Whether the arguments (without the program) are such a command line.
  static bool CheckParamStr(const QStringList& args);
  static QString LaunchToken(const QString& SiteFN);

  // --- off-screen browser, preview build, publication badge, shortcuts ---

  // --- commands, code editors, news, support ---

  // --- IZvSiteHost ---
  void ShowStartupBlockedMessage() override;
  bool Publishing() const override { return FPublishing; }
  QString UILangCode() const override;
  bool DarkColorScheme() const override;
  QString ButtonHighlightColor() const override;

  // The product title that ends the caption.
  static QString ProductTitle();
  // The part of a site's root folder (ending with "/") that the caption shows: from its
  // first "/" at or after the 10th character, without the last "/".
  static QString CaptionFolder(const QString& root);

  TZvStepToolbar* pnlToolbar;
  QStackedWidget* PageControlMain;
  QFrame* Shape1;
  QWidget* imgWebPConvert;

  bool FPublishing = false;
  bool FShowPublishResults = false;
  bool FNoSound = false;
  bool FNewDefaultSite = false;
  QString FNewSiteRootPath;
  QString FNewSiteName;
  bool FCrmClose = true;
  TZvStepLayout FStepLayout;
  // The time closing waits for the browsers to let go, in milliseconds.
  int FCloseWaitMs = 5000;
  // Set when a site is closed during a WebP conversion; the conversion stops at its next check.
  bool FWebPStopRequested = false;
  // The home page snapshot of a save (the off-screen browser's task); called with the
  // bSkipSnapshot argument.
  std::function<void(bool)> FTakeSnapshot;
  // Asks the browsers to let go when the window closes; they call done when they have.
  std::function<void(std::function<void()> done)> FCloseBrowsers;
  std::unique_ptr<TZvSiteList> FSiteList;
  std::unique_ptr<TZvSiteMRU> FSiteMRU;

Q_SIGNALS:
  // Queued to the window at the end of every opening: 1 after an undo, else 0.
  void SiteOpened(int WParam);

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void WMSiteOpened(int WParam);
  void FormResize();
  void CreateWorkFrame(const QString& className, const QString& title, const QString& comment, int FrameID,
                       bool AllowPrev, bool AllowNext, bool ShowToolbar);
  void RefreshLinksFiles();
  QString StartupSiteFile(const QStringList& args);
  bool TopicsShowTheme() const;
  bool TopicsEditorActive() const;
  // The road of a site of a former version: imports or converts it and gives the name of the
  // site file to open, or empty when the opening stops there.
  QString OpenFormerSite(const QString& F, bool bOpenAfterRestore, QString& N);
  void RefreshStartFrame();

  // (off-screen browser, preview build, publication badge, shortcuts)

  // (commands, code editors, news, support)

  QList<TZvCustomMainForm*> FFrames;
  // The default site made at this start (empty when the start opened an existing site).
  QString FDefaultSiteFile;
  int FActiveTab = -1;
  std::unique_ptr<TZvSiteLock> FCurrentSiteMutex;
  // The open site; the site model's current site points to it.
  std::unique_ptr<TZvSite> FOwnedSite;
};

// The window's constructor reads the command line of the process; tests set it here.
void SetMainFormArguments(const QStringList& args);

// Takes the obsolete BNP payment templates of a shop templates folder out of use: when
// "pm.bnp-fr.xml" is there, it and "pm.bnp-en.xml" are renamed to "._xml" (a file that cannot
// be renamed is deleted). Nothing else in the folder is touched.
void RetireObsoletePaymentTemplates(const QString& shopDir);
