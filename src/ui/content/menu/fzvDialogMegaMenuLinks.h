// The editor of a list of menu links kept as text lines: a line with "‰" is a link (its name,
// the mark, its anchor markup); another line is a column title, or, in a list without
// columns, an empty line is a separator. The mega-menus of the website menu and the aside
// menu use it; with a topic choice it also picks the topics that show the aside menu's button.
// The dialog changes nothing by itself: the caller reads Links() and FTopicUIDs after OK.
#pragma once

#include "fzvCustomForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TZvSite;

class TZvDialogMegaMenuLinks : public TZvCustomForm {
  Q_OBJECT
public:
  // ALinks: the list text; ANoCategory: a list without columns; ATopicUIDs: empty for no
  // Topics page, else "all" or the chosen topic uids joined by ";".
  TZvDialogMegaMenuLinks(QWidget* AOwner, const QString& ALinks, bool ANoCategory, const QString& ATopicUIDs);

  // The list, every line followed by CR LF.
  QString Links() const;
  // What a link address points to, in words: "None", a topic's name, "JavaScript", or the
  // address without its query.
  static QString DescribeLinkTarget(TZvSite* site, const QString& address);
  // The value of an attribute of an anchor element (the text after name="... up to the next
  // quotation mark); with needBlank the name must follow a blank.
  static QString AnchorAttribute(const QString& html, const QString& name, bool needBlank);
  // An anchor element from its parts; title, rel and target only when not empty.
  static QString BuildAnchor(const QString& href, const QString& title, const QString& rel, const QString& target,
                             const QString& content);

  QString FTopicUIDs;

  QTabWidget* pcMain;
  QWidget* tabLinks;
  QWidget* tabTopics;
  QListWidget* lbxLinks;
  QToolButton* imgMoveUp;
  QToolButton* imgMoveDown;
  QToolButton* imgAddSep;
  QToolButton* imgDelete;
  QLabel* lblType;
  QComboBox* cbxType;
  QLineEdit* edtName;
  QLabel* lblLink;
  QPushButton* btnLink;
  QLabel* lblLinkContent;
  QLineEdit* edtLink;
  QPushButton* btnAdd;
  QRadioButton* rbtAllTopics;
  QRadioButton* rbtSelectedTopics;
  QTreeWidget* lvwTopics;
  QPushButton* sbtSelectAll;
  QPushButton* sbtUnselectAll;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  void lbxLinksClick();
  void btnModifyClick();
  void cbxTypeChange();
  void btnLinkClick();
  void btnAddClick();
  void imgAddSepClick();
  void imgDeleteClick();
  void imgMoveUpClick();
  void imgMoveDownClick();
  void rbtAllTopicsClick();
  void sbtSelectAllClick();
  void sbtUnselectAllClick();
  void UpdateTopicUIDs();

private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Shows a line as the list draws it: a link by its name, a column title in bold, an empty
  // line as a rule.
  static void ShowLine(QListWidgetItem* item, const QString& line);
  QString NewLine() const;
  void InsertLine(const QString& line);
  void ShowLinkTarget();
  bool IsLinkType() const;

  bool FUpdating = false;
  bool FNoCategory = false;
  bool FHasTopicsPage = false;
};
