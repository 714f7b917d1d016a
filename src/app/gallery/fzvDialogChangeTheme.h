// The theme chooser: the theme catalogue in one browser, the previewed theme's pages in the
// other with device-size views. Picking a theme in the catalogue hands its descriptor over by
// a script alert ("tpl(name) minver(...) langs(...)"); the dialog returns the choice and the
// caller loads the theme. It changes nothing itself.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QThread>

#include <functional>

#include "fzvCustomForm.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class TZvGalleryView;

class TZvDialogChangeTheme : public TZvCustomForm {
  Q_OBJECT
public:
  TZvDialogChangeTheme(QWidget* AOwner, bool AChoiceRequired);
  ~TZvDialogChangeTheme() override;

  bool FUseBlankTheme = false;
  QString FCurrentTemplate;
  bool FUpdating = false;

  QLabel* lblStartWebsiteTitle;
  QWidget* pnlCrm;
  QLabel* imgProgress;
  QWidget* crwTplPreview;
  QFrame* shpLeft;
  QFrame* shpRight;
  QWidget* crwSitesTpl;
  TZvGalleryView* crmSitesTpl = nullptr;
  TZvGalleryView* crmTplPreview = nullptr;
  QWidget* pnlViewport;
  QToolButton* sbtComputerView;
  QToolButton* sbtSmartphoneView;
  QToolButton* sbtiPadView;
  QPushButton* sbtExternalPreview;
  QPushButton* btnOK;
  QPushButton* btnCancel;
  QPushButton* btnUseBlankTheme;
  QPushButton* btnBack;
  QToolButton* sbtSortSL;
  QComboBox* cbxTplCat;
  QComboBox* cbxTplLang;
  QCheckBox* chkSeeAllThemes;

  // Opens an address in the system's browser; tests replace it.
  std::function<bool(const QString&)> FShellOpen;
  // Shows a refusal; tests replace it.
  std::function<void(const QString&)> FShowMessage;
  // The catalogue address loaded last.
  QString FCatalogueAddress;

  // Loads the catalogue and reads its filter lists on a thread of its own (posted once the
  // browsers exist); the lists are filled when the thread ends (FListsThread while it runs).
  void BrowserCreatedMsg();
  void FillCatalogueLists(const QStringList& langs, const QStringList& cats);
  QPointer<QThread> FListsThread;
  // Loads the catalogue with the selected category, the interface language and the sort key.
  void LoadCatalogue();
  void sbtSortSLClick();
  // The queued end of a theme alert: preview mode.
  void WMCrmJsDialog();
  void btnBackClick();
  // The device views; without a sender the whole panel.
  void sbtComputerViewClick(QObject* sender);
  // Opens the full preview of the theme a descriptor names in the system's browser.
  void sbtExternalPreviewClick(const QString& descriptor);
  // The mouse's back (1) and forward (2) buttons.
  void WMAppCommand(int command);

  bool crmSitesTplBeforeBrowse(const QUrl& url, bool isMainFrame);
  bool crmSitesTplJsdialog(const QUrl& origin, int kind, const QString& text);
  void crmSitesTplLoadEnd();
  bool crmTplPreviewBeforeBrowse(const QUrl& url, bool isMainFrame);
  void crmTplPreviewBeforePopup(const QUrl& target);

  // The theme alert's text between the browser event and its queued handler, and the
  // one-shot flag of the full-preview hand-off.
  static QString& PendingThemeMessage();
  static bool& SwallowNextThemeDialog();

  void reject() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void ShowListMode();
  void LoadPreview(const QUrl& url);
  void ShowRefusal();
  void pnlCrmResize();
  QString CatalogueBase() const;

  bool FChoiceRequired = false;
};

// Fills the theme pages' chooser with this dialog (the program calls it at start-up).
void RegisterThemeChooser();
