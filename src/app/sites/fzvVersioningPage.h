// The "Versioning" page of the site overview frame: turns the version history of the open
// site on and off, lists its versions (git branches), adds, switches, renames and deletes
// them, and shows everything git printed. The git work itself is uzvGit's.
#pragma once

#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class TDVHtmlLabel;
class TDVLabel;
class TZvMainForm;
class TZvSite;

// What the page needs of the window around it.
class IZvVersioningHost {
public:
  virtual ~IZvVersioningHost() = default;
  // The open site; nullptr when none.
  virtual TZvSite* VersioningSite() const = 0;
  // True while the open site is being generated for publication.
  virtual bool PublicationRunning() const = 0;
  // Opens the current site again from its site file, as undoing all changes does (after a
  // switch has replaced the site's files).
  virtual void ReopenSite() = 0;
  // Rebuilds the main window's caption (which shows the active version).
  virtual void UpdateCaption() = 0;
};

// The host for the main window: its current site, OpenSite with the undo flag, its caption.
std::unique_ptr<IZvVersioningHost> MakeMainFormVersioningHost(TZvMainForm* main);

// Draws a version: its bare name, bold for the active one.
class TZvVersionItemDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class TZvVersioningPage : public QWidget {
  Q_OBJECT
public:
  // host: may be null (no site then); the page does not own it.
  explicit TZvVersioningPage(IZvVersioningHost* host, QWidget* parent = nullptr);
  ~TZvVersioningPage() override;

  void SetHost(IZvVersioningHost* host) { FHost = host; }

  // --- services for the frame and the main window ---
  // The bare name of the active version in the list; empty when no line is active. Runs no
  // git command.
  QString GetGitActiveVersion() const;
  // Refills the version list from git and refreshes the page.
  void btnListGitVersionsClick();
  // Shows or hides the "View Git Log" button (the frame shows it when asked with Ctrl held).
  void SetShowLogButton(bool show);

  // --- the page's routines ---
  void RefreshVersioningTab();
  // "siteModified", "branchName" or "deleteBranch"; false (after telling the user) when the
  // operation may not go on.
  bool CheckGitOperation(const QString& operation, const QString& name = QString());
  // The next name of the series that no version has yet (letter case ignored).
  QString SuggestVersionName(const QString& name) const;

  void btnGitInitVersioningClick();
  void btnGitRemoveVersioningClick();
  void btnGitAddVersionClick();
  void btnGitChangeVersionClick();
  void btnGitRenameVersionClick();
  void btnGitDeleteVersionClick();
  void btnGitShowLogClick();
  void btnGitQuitLogClick();
  void htmGitHelpClick();
  void lbxGitVersionsClick();
  void lbxGitVersionsContextPopup(const QPoint& pos);
  void lbxGitVersionsDblClick();
  void lbxGitVersionsKeyDown(int key);

  // The lines of the log view.
  QStringList LogLines() const;
  // Adds lines to the log view.
  void AppendLog(const QStringList& lines);

  TDVHtmlLabel* htmGitIntro;
  QPushButton* btnGitInitVersioning;
  QPushButton* btnGitRemoveVersioning;
  TDVLabel* dvlGitHelp;
  QStackedWidget* CardPanelGit;
  QWidget* crdGitActions;
  QWidget* crdGitInfo;
  QWidget* crdGitLog;
  QLabel* lblGitVersions;
  QListWidget* lbxGitVersions;
  QPushButton* btnGitAddVersion;
  QPushButton* btnGitChangeVersion;
  QPushButton* btnGitRenameVersion;
  QPushButton* btnGitDeleteVersion;
  TDVHtmlLabel* htmGitHelp;
  QPushButton* btnListGitVersions;
  QPushButton* btnGitShowLog;
  QPlainTextEdit* mmoGitOutput;
  QPushButton* btnGitQuitLog;
  QMenu* popMenuVersioning;
  QAction* tvVersionActivate;
  QAction* tvVersionRename;
  QAction* tvVersionRemove;

  // Outside actions, replaceable by tests: opening an address with the desktop.
  std::function<bool(const QString&)> FShellOpen;
  // Whether the context menu pops up (tests look at it without showing it).
  bool FPopupMenus = true;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TZvSite* Site() const;
  QString SiteRoot() const;
  bool PublicationRunning() const;
  // The selected line; empty when none.
  QString SelectedLine() const;
  // True when some line of the list has this bare name (letter case ignored).
  bool VersionExists(const QString& name) const;
  // Tells the user that a git operation failed, with what git said.
  void ReportFailure(const QStringList& lines);
  // Runs a git operation with a fresh log that then goes to the log view; reports a failure.
  bool RunLogged(const std::function<bool(QStringList*)>& op);
  void Warn(const QString& text);

  IZvVersioningHost* FHost;
  QWidget* pnlButtonsRow;
};
