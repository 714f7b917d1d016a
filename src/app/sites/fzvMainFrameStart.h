// The site list frame (frame 10): the recent sites of this version and the sites of former
// versions found in the search folder, a preview of the selected site, and the commands to
// open, import, create and delete sites. The lists themselves are the main window's
// (FSiteMRU, FSiteList); opening, converting and locking are the main window's too.
#pragma once

#include <QtCore/QHash>
#include <QtGui/QPixmap>
#include <QtWidgets/QStyledItemDelegate>

#include <functional>
#include <vector>

#include "fzvCustomForm.h"
#include "uzvSiteLists.h"

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class TZvMainForm;
class TZvMainFrameStart;

// Draws one site of a list: thumbnail, title and the detail lines.
class TZvSiteItemDelegate : public QStyledItemDelegate {
public:
  TZvSiteItemDelegate(TZvMainFrameStart* frame, QObject* parent);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The thumbnail of a picture fitted into a box, scaled once and kept.
  QPixmap Thumbnail(const QString& fileName, const QSize& box, const QColor& background) const;
  // Forgets the kept thumbnails.
  void ClearCache() { FCache.clear(); }
  int CachedCount() const { return int(FCache.size()); }

private:
  TZvMainFrameStart* FFrame;
  mutable QHash<QString, QPixmap> FCache;
};

class TZvMainFrameStart : public TZvCustomMainForm {
  Q_OBJECT
public:
  // main: the main window whose lists and services the frame uses (may be null in a test
  // of the frame alone).
  TZvMainFrameStart(TZvMainForm* main, QWidget* owner);

  void OnActivate(bool bActivate, int Tag) override;
  int OnContextHelp() override;

  void RefreshSiteList();
  void ChangeSiteList(QObject* Sender);
  void lbxSiteListClick(QObject* Sender);
  void lbxMRUContextPopup(QListWidget* Sender, const QPoint& pos);
  void OnSiteOpen(QObject* Sender);
  void OnSiteCreate(QObject* Sender);
  void OnSiteDelete(QObject* Sender);
  void dvlOpenSiteClick();
  void sbtSiteOpenInNewWindowClick();
  void lbxSiteListDblClick();
  void imvVIDClick();
  void sbtSortSLClick();
  void dvlBackClick();

  // The record of a list's row; nullptr when there is none.
  const TZvSiteMeta* MetaOf(const QListWidget* list, int row) const;
  const TZvSiteMeta* SelectedMeta(const QListWidget* list) const;
  // The list of the active card.
  QListWidget* ActiveList() const;
  // How an item is drawn: its text, bold for the open site, red when locked elsewhere, and
  // the empty-site colours.
  struct TItemLook {
    QString text;
    bool bold = false;
    bool locked = false;
    bool empty = false;
  };
  TItemLook ItemLook(const TZvSiteMeta& meta) const;
  // The folder line of an item: the site file name without its site file name, "&" doubled,
  // the sites folder shown as "Zarvo Sites/".
  static QString FolderLine(const QString& siteFile, const QString& sitesDir);
  // The caption of the former-version choice: V1 to V12 one by one, then V13.
  static QString ConvertCaption(const QString& translated);

  TZvMainForm* FMainForm;
  bool FUpdating = false;

  QStackedWidget* FramePageControl;
  QWidget* tabRestart;
  QLabel* Label10;
  QRadioButton* rbtOpenNewSite;
  QRadioButton* rbtConvertOldSite;
  QLabel* lblSelectSite;
  QToolButton* sbtSortSL;
  QCheckBox* chkTemplatesOnly;
  QStackedWidget* CardPanelSitesList;
  QWidget* cpnlMRU;
  QWidget* cpnlSiteList;
  QListWidget* lbxMRU;
  QListWidget* lbxSiteList;
  QLabel* lblImportHint;
  QToolButton* sbtSiteAdd;
  QToolButton* sbtSiteDelete;
  QToolButton* sbtSiteOpen;
  QPushButton* dvlSiteOpen;
  QPushButton* dvlBack;
  QPushButton* sbtSiteOpenInNewWindow;
  QWidget* pnlThemePreview;
  QLabel* imvVID;
  QLabel* lblSelectASite;
  QLabel* lblNoPreview;
  QMenu* popSiteMRU;
  QAction* mnuOpenSite;
  QAction* mnuOpenSiteInNewWindows;
  QAction* mnuDeleteWebsite;
  QMenu* popImportMRU;
  QAction* mnuImportSite;
  QAction* mnuDeleteOldSite;
  TZvSiteItemDelegate* FDelegate;

  // The program started for "open in a new window" (this program by default).
  QString FProgramPath;
  // Outside actions, replaceable by tests: opening an address or file with the desktop, and
  // the open-file dialog (empty when cancelled).
  std::function<bool(const QString&)> FShellOpen;
  std::function<QString(const QString& startFolder)> FGetOpenFileName;
  // Whether a menu pops up (tests look at it without showing it).
  bool FPopupMenus = true;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FillList(QListWidget* list, std::vector<TZvSiteMeta>& store, const TZvSiteMetaList* source, bool sorted,
                int keepRow);
  void ShowPreview(const TZvSiteMeta& meta);
  bool CtrlHeld() const;
  std::vector<TZvSiteMeta> FMRUMeta;
  std::vector<TZvSiteMeta> FSiteListMeta;
};

// Makes the frame for the main window's frame registry.
void RegisterStartFrame();
