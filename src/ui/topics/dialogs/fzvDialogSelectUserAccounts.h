// The user accounts of protected pages: the site's list of login names and passwords, and,
// for one protected topic, which of them may open it. New users can be passed on to the
// other topics protected by a user list. Nothing of the users changes before OK (the
// "Hide all passwords" choice excepted, which is stored at once).
#pragma once

#include "fzvCustomForm.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TZvTopic;

class TZvDialogSelectUserAccounts : public TZvCustomForm {
  Q_OBJECT
public:
  // ATopic: the topic whose allowed users are chosen, or none to manage the list only.
  TZvDialogSelectUserAccounts(QWidget* owner, TZvTopic* ATopic);

  // Why a login name cannot be added: empty when it can. Names are unique and hold no ";"
  // (the separator of the topics' lists) nor "=" (the separator of the users file).
  QString RefusedLogin(const QString& login, const QTreeWidgetItem* except = nullptr) const;
  // The row of a login name, nullptr when none.
  QTreeWidgetItem* FindRow(const QString& login) const;

 private:
  void rbtAllClick();
  void dvlSelectAllClick(bool check);
  void chkHidePasswordClick();
  void dvlAddUserClick();
  void dvlEditUserClick();
  void dvlDeleteUserClick();
  // Writes the users and the topic's choice, then closes; stays open when the question
  // about the other protected topics is cancelled.
  void OKClick();

  QTreeWidgetItem* AddRow(const QString& login, const QString& password, bool checked);
  void FormCreate();
  TZvTopic* FTopic = nullptr;

  QLabel* lblListIntro;
  QTreeWidget* lvwContacts;
  QToolButton* sbtAddItem;
  QToolButton* sbtEditItem;
  QToolButton* sbtDeleteItem;
  QToolButton* sbtSelectAll;
  QToolButton* sbtUnselectAll;
  QWidget* pnlSelect;
  QLabel* lblSelect;
  QRadioButton* rbtAll;
  QRadioButton* rbtSelection;
  QCheckBox* chkHidePassword;
  QPushButton* btnOK;
  QPushButton* btnCancel;
};

// The password of a users list entry ("name=escaped password") in clear, and the entry of
// a name and a password.
QString SiteUserPassword(const QString& entry);
QString SiteUserEntry(const QString& login, const QString& password);
