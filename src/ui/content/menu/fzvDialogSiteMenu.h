// The website menu dialog: the menu as a tree beside the tree of topics kept out of it, with
// drag and drop between them, entries to add (submenus, groups, articles, web addresses,
// mega-menus), the page links of top-level pages, the content of mega-menus and the article
// navigation of article groups. The widgets only edit a TZvSiteMenuModel; OK writes it to the
// site in one pass, Cancel removes the topics the dialog made.
#pragma once

#include <QtCore/QHash>
#include <QtWidgets/QTreeWidget>

#include <memory>

#include "fzvCustomForm.h"
#include "uzvSiteMenuModel.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TZvDialogSiteMenu;

// One of the two trees; it takes drags from itself and from the other tree and asks the
// model whether and where a node may land.
class TZvMenuTreeWidget : public QTreeWidget {
  Q_OBJECT
public:
  TZvMenuTreeWidget(TZvDialogSiteMenu* dialog, TZvMenuTreeId id, QWidget* parent);

  TZvMenuTreeId Id() const { return FId; }
  TZvMenuNode* NodeOf(const QTreeWidgetItem* item) const;
  TZvMenuNode* SelectedNode() const { return NodeOf(currentItem()); }
  QTreeWidgetItem* ItemOf(const TZvMenuNode* node) const { return FItems.value(node); }
  // Shows the model's tree again and selects select (when it is in this tree).
  void Refill(const TZvMenuTree& tree, const TZvMenuNode* select);

  // The drag format: which tree a dragged node comes from.
  static const QString kMimeType;

protected:
  QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
  QStringList mimeTypes() const override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  // The tree a drag comes from; false when it is no node of these trees.
  bool SourceOf(const QMimeData* mime, TZvMenuTreeId& from) const;
  void AddItems(QTreeWidgetItem* parentItem, const TZvMenuNode* parent);

  TZvDialogSiteMenu* FDialog;
  TZvMenuTreeId FId;
  QHash<const TZvMenuNode*, QTreeWidgetItem*> FItems;
};

class TZvDialogSiteMenu : public TZvCustomForm {
  Q_OBJECT
public:
  // Over the current site, with the node of ASelTopic selected (the home page when none).
  TZvDialogSiteMenu(QWidget* AOwner, TZvTopic* ASelTopic);
  ~TZvDialogSiteMenu() override;

  TZvSiteMenuModel& Model() { return *FModel; }
  TZvMenuTreeWidget* Tree(TZvMenuTreeId id) const { return id == TZvMenuTreeId::Menu ? tvMenu : tvHidden; }
  // The drop of a node of tree from onto N of tree to (none: the end of the top level).
  void DropNode(TZvMenuTreeId from, TZvMenuTreeId to, TZvMenuNode* N);

  TZvMenuTreeWidget* tvMenu;
  TZvMenuTreeWidget* tvHidden;
  QToolButton* imgMoveUp;
  QToolButton* imgMoveDown;
  QToolButton* imgHideMenu;
  QToolButton* imgShowMenu;
  QToolButton* imgExpandCollapse;
  QToolButton* sbtSortSL;
  QPushButton* btnAddSubmenu;
  QPushButton* btnAddArticle;
  QPushButton* btnAddGroup;
  QPushButton* btnAddURL;
  QPushButton* btnAddBigMenu;
  QLabel* lblNewMegaMenu;
  QWidget* pnlEdit;
  QLabel* lblName;
  QLabel* lblError;
  QLineEdit* edtName;
  QLabel* lblURL;
  QLineEdit* edtURL;
  QWidget* pnlArticle;
  QComboBox* cbxArticleNavTypeTop;
  QComboBox* cbxArticleNavTypeBottom;
  QLabel* lblLabelNavArticle;
  QLineEdit* edtArticleLabel;
  QWidget* pnlBookmarks;
  QCheckBox* chkAddBookmarks;
  QTreeWidget* lvwBookmarks;
  QWidget* pnlBigMenu;
  QPushButton* btnMegaMenuLinks;
  QCheckBox* chkUseMegaMenuIntro;
  QGroupBox* gbxMegaMenuIntro;
  QCheckBox* chkMegaMenuPic;
  QLabel* pbxPicture;
  QLineEdit* edtMegaMenuTitle;
  QPlainTextEdit* edtMegaMenuText;
  QCheckBox* chkOpenExternalLinksInNewTab;
  QComboBox* cbxSubmenuIndicators;
  QMenu* pmnTree;
  QAction* tvItemRename;
  QAction* tvItemRemove;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  void btnOKClick();
  void tvMenuChange();
  void edtNameChange();
  void edtURLChange();
  void cbxArticleNavTypeTopChange();
  void edtArticleLabelChange();
  void imgMoveUpClick();
  void imgMoveDownClick();
  void imgHideMenuClick();
  void imgShowMenuClick();
  void imgExpandCollapseClick();
  void sbtSortSLClick();
  void dvlAddGroupClick(bool article);
  void dvlAddSubmenuClick();
  void imgAddURLClick();
  void imgAddBigMenuClick();
  void tvItemRenameClick();
  void tvItemRemoveClick();
  void chkAddBookmarksClick();
  void lvwBookmarksItemChecked();
  void lvwBookmarksEdited(QTreeWidgetItem* item);
  void btnMegaMenuLinksClick();
  void chkUseMegaMenuIntroClick();
  void chkMegaMenuPicClick(bool fromCheckBox);
  void onSaveMegaMenuData();

  void done(int r) override;

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildControls();
  void RefillTrees(TZvMenuNode* select, TZvMenuTreeId selectIn);
  void ShowError(const QString& text);
  void ShowContextMenu(TZvMenuTreeWidget* tree, const QPoint& pos);
  void FillBookmarks(TZvTopic* page);
  void ShowPicture(const QString& file);
  TZvMenuNode* SelectedMenuNode() const { return tvMenu->SelectedNode(); }

  std::unique_ptr<TZvSiteMenuModel> FModel;
  QString FOldName;
  bool FCancel = true;
  bool FUpdatingMegaMenu = false;
  bool FUpdatingBookmarks = true;
  bool FUpdatingName = false;
  TZvTopic* FTopicEdited = nullptr;
  QList<TZvBookmarkRow> FBookmarkRows;
  QString FPictureFile;
};
