/*
 * Edits the site's list of user accounts and, when a topic is given, which of them may open it.
 * The rows of lvwContacts are the working copy: FormCreate fills them from the site, the add, edit
 * and delete buttons change only them, and OKClick compares them with the site's list and writes
 * everything back. FTopic switches between the two uses: without it the rows have no check boxes
 * and the choice between all users and a selection is hidden. A site entry is a login, "=" and an
 * encoded password, converted by SiteUserPassword and SiteUserEntry.
 */
#include "fzvDialogSelectUserAccounts.h"
#include "uzvSiteSettingsBase.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogContact.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvNamedWidget.h"
#include "fzvDialogSME.h"
#include "uzvShopControls.h"
#include "uzvSite.h"
#include "uzvSiteFields.h"
#include "uzvTopic.h"

namespace {

const QString kHidePassword = QStringLiteral("hide_password");
constexpr int kPasswordWidth = 200;

// Cuts at the first "=", so "anna=x=y" gives "anna". An entry without "=" is taken whole as a
// login.
QString LoginOf(const QString& entry) {
  const qsizetype eq = entry.indexOf(QLatin1Char('='));
  return eq < 0 ? entry : entry.left(eq);
}

void Message(const QString& text) { AppServices().MessageBox(text, TZvMsgKind::Information, mbOK, mbOK); }

} // namespace

// Decoding is left to TZvSiteFieldList: the part after the first "=" is put behind a dummy field
// name "v" and read back as that field's value. Later "=" signs stay in the password part, and an
// entry without "=" gives an empty password.
QString SiteUserPassword(const QString& entry) {
  const qsizetype eq = entry.indexOf(QLatin1Char('='));
  if (eq < 0) return QString();
  TZvSiteFieldList value;
  value.Add(QStringLiteral("v=") + entry.mid(eq + 1));
  return value.GetSiteFieldValue(QStringLiteral("v"));
}

// The reverse of SiteUserPassword: the field list encodes the password under the dummy name "v"
// and only the value part is taken. If the list holds no field afterwards, the entry is just the
// login and "=".
QString SiteUserEntry(const QString& login, const QString& password) {
  TZvSiteFieldList value;
  value.AddSiteFieldValue(QStringLiteral("v"), password);
  return login + QLatin1Char('=') + (value.Count() ? value.ValueFromIndex(0) : QString());
}

TZvDialogSelectUserAccounts::TZvDialogSelectUserAccounts(QWidget* owner, TZvTopic* ATopic)
    : TZvCustomForm(owner), FTopic(ATopic) {
  setObjectName(QStringLiteral("ZvDialogSelectUserAccounts"));
  setWindowTitle(ZvTrNoop("User Accounts"));
  auto* root = new QVBoxLayout(this);

  pnlSelect = Named(new QWidget(this), "pnlSelect");
  auto* select = new QVBoxLayout(pnlSelect);
  select->setContentsMargins(0, 0, 0, 0);
  lblSelect = Named(new QLabel(ZvTrNoop("Please select which users will be authorized to access the content of this "
                                        "topic by providing his/her login and password."),
                               pnlSelect),
                    "lblSelect");
  lblSelect->setWordWrap(true);
  rbtAll = Named(new QRadioButton(ZvTrNoop("All user accounts"), pnlSelect), "rbtAll");
  rbtSelection = Named(new QRadioButton(ZvTrNoop("Only a selection of user accounts"), pnlSelect), "rbtSelection");
  select->addWidget(lblSelect);
  select->addWidget(rbtAll);
  select->addWidget(rbtSelection);
  root->addWidget(pnlSelect);

  lblListIntro = Named(new QLabel(ZvTrNoop("Add, remove or check the authorized users on your website"), this),
                       "lblListIntro");
  lblListIntro->setWordWrap(true);
  root->addWidget(lblListIntro);
  auto* tools = new QHBoxLayout();
  sbtAddItem = ShopControls::SpeedButton(this, "sbtAddItem", ZvTrNoop("Add"), "plus");
  sbtEditItem = ShopControls::SpeedButton(this, "sbtEditItem", ZvTrNoop("Modify"), "pencil");
  sbtDeleteItem = ShopControls::SpeedButton(this, "sbtDeleteItem", ZvTrNoop("Delete"), "trash-can-outline");
  sbtSelectAll = ShopControls::SpeedButton(this, "sbtSelectAll", ZvTrNoop("Select all"), "checkbox-multiple-marked-outline");
  sbtUnselectAll =
      ShopControls::SpeedButton(this, "sbtUnselectAll", ZvTrNoop("Unselect all"), "checkbox-multiple-blank-outline");
  for (QToolButton* b : {sbtAddItem, sbtEditItem, sbtDeleteItem, sbtSelectAll, sbtUnselectAll}) tools->addWidget(b);
  tools->addStretch();
  root->addLayout(tools);
  lvwContacts = Named(new QTreeWidget(this), "lvwContacts");
  lvwContacts->setColumnCount(2);
  lvwContacts->setHeaderLabels({ZvTr("Login name"), ZvTr("Password")});
  lvwContacts->setRootIsDecorated(false);
  lvwContacts->setAllColumnsShowFocus(true);
  lvwContacts->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvwContacts->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvwContacts->setSortingEnabled(true);
  lvwContacts->sortByColumn(0, Qt::AscendingOrder);
  lvwContacts->setMinimumSize(460, 220);
  lvwContacts->setAccessibleName(ZvTr("User accounts"));
  lblListIntro->setBuddy(lvwContacts);
  root->addWidget(lvwContacts, 1);
  chkHidePassword = Named(new QCheckBox(ZvTrNoop("Hide all passwords"), this), "chkHidePassword");
  root->addWidget(chkHidePassword);
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { OKClick(); });

  // FormCreate fills the controls before the signals are connected, so it has to call the handlers
  // itself to bring the form into its first state.
  FormCreated();
  FormCreate();

  // The two radio buttons share a parent and exclude each other, so this one signal reports a
  // change in either direction.
  connect(rbtAll, &QRadioButton::toggled, this, [this] { rbtAllClick(); });
  connect(chkHidePassword, &QCheckBox::clicked, this, [this] { chkHidePasswordClick(); });
  connect(sbtAddItem, &QToolButton::clicked, this, [this] { dvlAddUserClick(); });
  connect(sbtEditItem, &QToolButton::clicked, this, [this] { dvlEditUserClick(); });
  connect(sbtDeleteItem, &QToolButton::clicked, this, [this] { dvlDeleteUserClick(); });
  connect(sbtSelectAll, &QToolButton::clicked, this, [this] { dvlSelectAllClick(true); });
  connect(sbtUnselectAll, &QToolButton::clicked, this, [this] { dvlSelectAllClick(false); });
  connect(lvwContacts, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (!FTopic) dvlEditUserClick();
  });
}

// Without a topic the check state is left unset, which keeps the row free of a check box, and the
// argument is ignored.
QTreeWidgetItem* TZvDialogSelectUserAccounts::AddRow(const QString& login, const QString& password, bool checked) {
  auto* row = new QTreeWidgetItem(QStringList{login, password});
  if (FTopic) {
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  }
  lvwContacts->addTopLevelItem(row);
  return row;
}

// Fills the form from the site and the topic. The topic's users are either the single word "all"
// or logins separated by ";".
void TZvDialogSelectUserAccounts::FormCreate() {
  TZvSite* site = AppServices().CurrentSite();
  if (site && !site->FUsersLoaded) site->LoadUsers();
  const QString users = FTopic ? FTopic->GetUsers() : QString();
  const bool all = users == QLatin1String("all");
  QStringList allowed;
  // Logins are matched without regard to case: with "Anna;BOB;" stored in the topic, the accounts
  // "anna" and "Bob" are both ticked. SkipEmptyParts drops the empty piece after the last ";".
  for (const QString& name : users.split(QLatin1Char(';'), Qt::SkipEmptyParts)) allowed << name.toLower();
  if (site)
    for (const QString& entry : site->FUsers)
      AddRow(LoginOf(entry), SiteUserPassword(entry), all || allowed.contains(LoginOf(entry).toLower()));
  pnlSelect->setVisible(FTopic != nullptr);
  sbtSelectAll->setVisible(FTopic != nullptr);
  sbtUnselectAll->setVisible(FTopic != nullptr);
  if (FTopic) {
    (all ? rbtAll : rbtSelection)->setChecked(true);
  } else {
    lblListIntro->setText(ZvTr("Add or remove any website users from the list below"));
  }
  rbtAllClick();
  // The application's setting is only the default; a value stored in the site takes precedence.
  const bool byDefault = SettingsIni().ReadBool(QStringLiteral("WebHost"), QStringLiteral("HidePassword"), true);
  chkHidePassword->setChecked(site ? site->ReadBoolSetting(kSiteHost, kHidePassword, byDefault) : byDefault);
  chkHidePasswordClick();
}

// When all users are allowed, the ticks have no effect and the list with its tools is disabled.
// Without a topic the list is the whole purpose of the dialog and stays enabled.
void TZvDialogSelectUserAccounts::rbtAllClick() {
  const bool on = !FTopic || rbtSelection->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{lblListIntro, lvwContacts, chkHidePassword, sbtSelectAll,
                                                    sbtUnselectAll, sbtEditItem, sbtDeleteItem})
    w->setEnabled(on);
  // An account can be added even while the list is disabled, because "all" also covers a new user.
  sbtAddItem->setEnabled(true);
}

// Setting a check state on a row would make a check box appear, so nothing is done when the dialog
// only manages the list.
void TZvDialogSelectUserAccounts::dvlSelectAllClick(bool check) {
  if (!FTopic) return;
  for (int i = 0; i < lvwContacts->topLevelItemCount(); ++i)
    lvwContacts->topLevelItem(i)->setCheckState(0, check ? Qt::Checked : Qt::Unchecked);
}

// Only the column is hidden: the passwords stay in the rows, where editing and OKClick read them.
// Hiding also sets the width to 0, so showing has to set it again.
void TZvDialogSelectUserAccounts::chkHidePasswordClick() {
  const bool hide = chkHidePassword->isChecked();
  lvwContacts->setColumnWidth(1, hide ? 0 : kPasswordWidth);
  lvwContacts->setColumnHidden(1, hide);
  if (TZvSite* site = AppServices().CurrentSite())
    site->StoreBoolSetting(kSiteHost, kHidePassword, hide, TZvSetterKind::Marks);
}

// Unlike RefusedLogin, this compares with case: "Anna" does not find the row "anna".
QTreeWidgetItem* TZvDialogSelectUserAccounts::FindRow(const QString& login) const {
  for (int i = 0; i < lvwContacts->topLevelItemCount(); ++i)
    if (lvwContacts->topLevelItem(i)->text(0) == login) return lvwContacts->topLevelItem(i);
  return nullptr;
}

// Case is ignored because FormCreate matches a topic's users that way: accounts "Anna" and "anna"
// would always be ticked together. A row passed as except is left out, so that it does not clash
// with its own name.
QString TZvDialogSelectUserAccounts::RefusedLogin(const QString& login, const QTreeWidgetItem* except) const {
  if (login.contains(QLatin1Char(';')) || login.contains(QLatin1Char('=')))
    return ZvTr("A login name cannot hold the characters \";\" and \"=\".");
  for (int i = 0; i < lvwContacts->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = lvwContacts->topLevelItem(i);
    if (row != except && row->text(0).compare(login, Qt::CaseInsensitive) == 0)
      return ZvTr("This login name is already used by another user account.");
  }
  return QString();
}

void TZvDialogSelectUserAccounts::dvlAddUserClick() {
  QString login, password;
  // A refused login brings the entry back with what was typed.
  for (;;) {
    // A new dialog is made on each pass and loaded with the last input. Cancelling leaves the list
    // as it was.
    TZvDialogContact dlg(this, 2);
    dlg.Load(login, password);
    if (dlg.exec() != QDialog::Accepted) return;
    login = dlg.Name().trimmed();
    password = dlg.Value();
    const QString refused = RefusedLogin(login);
    if (refused.isEmpty()) break;
    Message(refused);
  }
  // The new row is ticked when there is a topic, and it becomes the current row, ready for the
  // edit and delete buttons.
  lvwContacts->setCurrentItem(AddRow(login, password, true));
}

void TZvDialogSelectUserAccounts::dvlEditUserClick() {
  QTreeWidgetItem* row = lvwContacts->currentItem();
  // A tree can have a current row that is not selected, so both are checked before acting on it.
  if (!row || !row->isSelected()) return Message(ZvTr("Please select a user before to proceed to this action"));
  TZvDialogContact dlg(this, 3);
  dlg.Load(row->text(0), row->text(1));
  if (dlg.exec() != QDialog::Accepted) return;
  // Only the password is taken over. The login is what the topics' lists refer to, and OKClick
  // would treat a changed one as an account removed and another added.
  row->setText(1, dlg.Value());
}

void TZvDialogSelectUserAccounts::dvlDeleteUserClick() {
  QTreeWidgetItem* row = lvwContacts->currentItem();
  if (!row || !row->isSelected()) return Message(ZvTr("Please select a user before to proceed to this action"));
  if (AppServices().MessageBox(
          ZvTr("Do you confirm the permanent removal of the selected user account from your website?"),
          TZvMsgKind::Warning, mbYes | mbNo, mbNo) != mbYes)
    return;
  // Deleting the item also takes it out of the tree. The site and its topics learn of the removal
  // in OKClick.
  delete row;
}

// Works out the changes, asks its question, and only then writes, so that a cancelled question
// leaves the site and the topic untouched.
void TZvDialogSelectUserAccounts::OKClick() {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return done(mrCancel);
  QStringList rows, newUsers, removed;
  for (int i = 0; i < lvwContacts->topLevelItemCount(); ++i) rows << lvwContacts->topLevelItem(i)->text(0);
  QStringList siteLogins;
  for (const QString& entry : site->FUsers) siteLogins << LoginOf(entry);
  // Added and removed accounts are found by comparing logins in both directions. With anna and bob
  // in the site and anna and carl in the rows, carl is new and bob is removed. A changed password
  // counts as neither.
  for (const QString& login : rows)
    if (!siteLogins.contains(login)) newUsers << login;
  for (const QString& login : siteLogins)
    if (!rows.contains(login)) removed << login;

  QString added;
  // The question is needed only if there is a new account and another protected topic that could
  // take it.
  if (!newUsers.isEmpty() && site->HasAnotherUserProtectedTopicThan(FTopic)) {
    QString text;
    if (newUsers.size() > 1) {
      QString intro = ZvTr("The following new users are about to have acces to this topic :");
      if (!intro.isEmpty()) intro[0] = intro[0].toUpper();
      text = intro + u'\n' + newUsers.join(u'\n') + QStringLiteral("\n\n") +
             ZvTr("Do you also want these users to access all the other protected topics of your site?");
    } else {
      text =
          ZvTr("The new user \"%s\" is about to have acces to this topic.").replace(QStringLiteral("%s"), newUsers[0]) +
          QStringLiteral("\n\n") +
          ZvTr("Do you also want this user to access all the other protected topics of your site?");
    }
    text += u'\n' + ZvTr("YES = add the new user access to all the other protected topics") + u'\n' +
            ZvTr("NO = only apply new user access to this current topic");
    const int answer = AppServices().MessageBox(text, TZvMsgKind::Confirmation, mbYes | mbNo | mbCancel, mbCancel);
    // Any answer other than yes or no keeps the dialog open with its rows as they are.
    if (answer != mbYes && answer != mbNo) return;
    if (answer == mbYes) added = newUsers.join(u'\n');
  }
  // Removed logins are passed on whatever the answer was; new ones only after yes. This comes
  // before the topic's own list is set below, so the choice made in this dialog is the one that
  // remains for this topic.
  if (!added.isEmpty() || !removed.isEmpty()) site->UpdateUsersToAllTopicTopics(added, removed.join(u'\n'));

  QStringList users;
  QStringList checked;
  for (int i = 0; i < lvwContacts->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = lvwContacts->topLevelItem(i);
    // The site's list is rebuilt from the rows, in the order in which they are shown.
    users << SiteUserEntry(row->text(0), row->text(1));
    // Each login carries its own ";", so a selection of just a user named "all" is stored as
    // "all;" and not mistaken for the word "all" that admits everyone.
    if (row->checkState(0) == Qt::Checked) checked << row->text(0) + u';';
  }
  site->FUsers = users;
  site->FUsersModified = true;
  if (FTopic) {
    FTopic->SetUsers(rbtAll->isChecked() ? QStringLiteral("all") : checked.join(QString()));
    FTopic->SetModified(true);
  }
  done(mrOk);
}
