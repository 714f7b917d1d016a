// The contact list of the publish frame's notification page: the rows from the site's contact
// store, the commands that change the store, the import from a text file, the export to
// "contacts.txt" and the copy of the addresses for the e-mailing service.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include "fzvDialogContact.h"
#include "fzvDialogExportContacts.h"
#include "fzvMainForm.h"
#include "fzvMainFrameEnd.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAdviceTexts.h"
#include "uzvAppServices.h"
#include "uzvContactLines.h"
#include "uzvSite.h"

namespace {

// A row of the list: kept sorted by name, without regard to case, then by address.
class TContactItem : public QTreeWidgetItem {
public:
  TContactItem(const QString& name, const QString& email) : QTreeWidgetItem(QStringList{name, email}) {}
  // sortItems orders the rows through this operator. It looks at both columns itself, whatever
  // column the tree sorts by: "anna" and "Anna" count as the same name, and their addresses then
  // decide.
  bool operator<(const QTreeWidgetItem& other) const override {
    const int c = text(0).compare(other.text(0), Qt::CaseInsensitive);
    if (c) return c < 0;
    return text(1) < other.text(1);
  }
};

// Reads the rows from top to bottom, so exported and copied lines follow the order shown.
QList<TZvContactLine> ListContacts(const QTreeWidget* list) {
  QList<TZvContactLine> out;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    out.append({list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1)});
  return out;
}

} // namespace

// Rebuilds the rows from the site's store, which is the authority: row pointers taken before this
// call are dead afterwards. Without a site the list ends up empty.
void TZvMainFrameEnd::LoadContactList() {
  lvwContacts->clear();
  if (TZvSite* site = CurrentSite()) {
    QList<QTreeWidgetItem*> rows;
    // The argument false starts the walk over the store and true goes on with it, until a null tag
    // ends it.
    for (TXMLTag* c = site->GetNextContact(false); c; c = site->GetNextContact(true))
      rows << new TContactItem(c->ReadString(QStringLiteral("name")), c->ReadString(QStringLiteral("email")));
    lvwContacts->addTopLevelItems(rows);
  }
  lvwContacts->sortItems(0, Qt::AscendingOrder);
  const int count = lvwContacts->topLevelItemCount();
  lblTotalContacts->setText(ZvTr("Contacts") + QStringLiteral(": ") + QString::number(count));
  // The total appears from two contacts on; with none or one it stays hidden.
  lblTotalContacts->setVisible(count > 1);
  dvlDeleteAllContacts->setEnabled(count > 0);
}

void TZvMainFrameEnd::lvwContactsSelectItem() {
  // A row can be current without being selected, for example after a Ctrl+click that deselects it,
  // so both are tested.
  const bool selected = lvwContacts->currentItem() && lvwContacts->currentItem()->isSelected();
  sbtEditContact->setEnabled(selected);
  sbtDeleteContact->setEnabled(selected);
}

// Compares exactly, case included, and with the rows shown, not with the store;
// ImportContactsFromFile relies on that to see the rows it has just added.
bool TZvMainFrameEnd::ContactExists(const QString& email) const {
  for (int i = 0; i < lvwContacts->topLevelItemCount(); ++i)
    if (lvwContacts->topLevelItem(i)->text(1) == email) return true;
  return false;
}

void TZvMainFrameEnd::dvlAddContactClick() {
  TZvSite* site = CurrentSite();
  if (!site) return;
  TZvDialogContact dlg(this, 0);
  // Only an accepted dialog changes the store; the reload below runs after a cancel too.
  if (dlg.exec() == QDialog::Accepted) site->ImportContact(dlg.Name(), dlg.Value());
  LoadContactList();
  lvwContactsSelectItem();
}

void TZvMainFrameEnd::dvlEditContactClick() {
  TZvSite* site = CurrentSite();
  QTreeWidgetItem* row = lvwContacts->currentItem();
  if (!site || !row || !row->isSelected()) return;
  TZvDialogContact dlg(this, 1);
  dlg.Load(row->text(0), row->text(1));
  if (dlg.exec() != QDialog::Accepted) return;
  // Copied before the reload, because the new address is needed to find the contact among the new
  // rows.
  const QString name = dlg.Name();
  const QString email = dlg.Value();
  if (email != row->text(1)) site->RemoveContact(row->text(1));
  site->ImportContact(name, email);
  // The list shows the store again (a new address may have replaced another contact's).
  LoadContactList();
  // The reload replaced all rows, so the edited contact is found by its address and made current
  // again.
  for (int i = 0; i < lvwContacts->topLevelItemCount(); ++i)
    if (lvwContacts->topLevelItem(i)->text(1) == email) lvwContacts->setCurrentItem(lvwContacts->topLevelItem(i));
  lvwContactsSelectItem();
}

void TZvMainFrameEnd::dvlDeleteContactClick() {
  TZvSite* site = CurrentSite();
  QTreeWidgetItem* row = lvwContacts->currentItem();
  if (!site || !row || !row->isSelected()) return;
  if (AppServices().MessageBox(
          ZvTr("Do you want to delete the contact \"%s\"?").replace(QStringLiteral("%s"), row->text(0)),
          TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbNo) != mbYes)
    return;
  // The row supplies the address, so the store is changed before the row is deleted; row must not
  // be used after that.
  site->RemoveContact(row->text(1));
  delete row;
  LoadContactList();
  lvwContactsSelectItem();
}

void TZvMainFrameEnd::dvlDeleteAllContactsClick() {
  TZvSite* site = CurrentSite();
  if (!site || lvwContacts->topLevelItemCount() == 0) return;
  // The confirmation of the advice that erases a folder, without its folder.
  QString question = GetAdviceMsg(*site, 16, false, false);
  // Keeps what follows the first placeholder: in "X %s Continue?" it stands at 2, mid(4) leaves "
  // Continue?" and the trim removes the blank. If nothing is left, a general question takes its
  // place.
  const qsizetype at = question.indexOf(QLatin1String("%s"));
  if (at >= 0) question = question.mid(at + 2);
  question = question.trimmed();
  if (question.isEmpty()) question = ZvTr("Do you confirm this action?");
  if (AppServices().MessageBox(question, TZvMsgKind::Warning, mbYes | mbNo, mbNo) != mbYes) return;
  // Runs from the last row to the first, since deleting a row moves up those below it. Each
  // address is read before its row goes.
  for (int i = lvwContacts->topLevelItemCount() - 1; i >= 0; --i) {
    site->RemoveContact(lvwContacts->topLevelItem(i)->text(1));
    delete lvwContacts->topLevelItem(i);
  }
  LoadContactList();
  lvwContactsSelectItem();
}

// Adds the file's new contacts to both the list and the store and returns how many there were. It
// returns 0 as well without a site, or after showing a reading error.
int TZvMainFrameEnd::ImportContactsFromFile(const QString& fileName) {
  TZvSite* site = CurrentSite();
  if (!site) return 0;
  TDVWaitCursor wait;
  QString error;
  const QStringList lines = ReadContactsFile(fileName, &error);
  if (!error.isEmpty()) {
    AppServices().MessageBox(error, TZvMsgKind::Error, mbOK, mbOK);
    return 0;
  }
  int added = 0;
  for (const QString& line : lines) {
    TZvContactLine contact;
    // Lines that don't parse and known addresses are skipped. As each new row is added at once, an
    // address that stands twice in the file is imported and counted once.
    if (!ParseContactLine(line, contact) || ContactExists(contact.Email)) continue;
    // The row lands at the end, unsorted; the reload in dvlImportContactClick puts it in order.
    lvwContacts->addTopLevelItem(new TContactItem(contact.Name, contact.Email));
    ++added;
    site->ImportContact(contact.Name, contact.Email);
  }
  return added;
}

void TZvMainFrameEnd::dvlImportContactClick() {
  // While the main form is publishing, the import is refused with a beep and the contacts stay as
  // they are.
  if (FMainForm && FMainForm->FPublishing) {
    if (FBeep) FBeep();
    return;
  }
  if (!CurrentSite()) return;
  if (AppServices().MessageBox(ZvTr("Do you want to import contacts from a text file (one contact email per line)?"),
                               TZvMsgKind::Confirmation, mbYes | mbNo | mbCancel, mbYes) != mbYes)
    return;
  const QString fileName =
      FOpenTextFile ? FOpenTextFile(ZvTr("Browse for a contacts text file"), ZvTr("Text files (*.txt)") + QStringLiteral(";;*"))
                    : QString();
  // A cancelled picker, or a name that is not an existing file, ends the command without a
  // message.
  if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return;
  const int added = ImportContactsFromFile(fileName);
  LoadContactList();
  lvwContactsSelectItem();
  AppServices().MessageBox(ZvTr("%d new email(s) imported").replace(QStringLiteral("%d"), QString::number(added)),
                           TZvMsgKind::Information, mbOK, mbOK);
}

QString TZvMainFrameEnd::GetContactsText(bool emailsOnly, bool toClipboard) {
  const QString text = ContactLinesText(ListContacts(lvwContacts), emailsOnly);
  // An empty list leaves the clipboard as it was instead of wiping it.
  if (toClipboard && !text.isEmpty()) {
    mmoClipBoard->setPlainText(text);
    mmoClipBoard->selectAll();
    QGuiApplication::clipboard()->setText(text);
  }
  return text;
}

// False stands for an empty list as well as for a failed write; with an empty list no file is
// touched.
bool TZvMainFrameEnd::ExportContactsToFile(const QString& fileName, bool emailsOnly) {
  const QString text = GetContactsText(emailsOnly, false);
  return !text.isEmpty() && SaveTextFileUTF8(fileName, text, false);
}

void TZvMainFrameEnd::dvlExportContactClick() {
  TZvSite* site = CurrentSite();
  if (!site) return;
  TZvDialogExportContacts dlg(this, site);
  // The dialog's constructor sets its own picker, so the frame's hook can only be put in
  // afterwards.
  if (FBrowseFolder) dlg.FBrowseFolder = FBrowseFolder;
  if (dlg.exec() != QDialog::Accepted) return;
  QString folder = dlg.FExportPath;
  // Adds a separator only where it's missing: /home/a gives /home/a/contacts.txt, while the root
  // folder / keeps its single slash.
  if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QDir::separator())) folder += QLatin1Char('/');
  if (ExportContactsToFile(folder + QStringLiteral("contacts.txt"), dlg.FExportOnlyEmails))
    AppServices().MessageBox(ZvTr("your \"contacts.txt\" file has been fully exported to folder:") + u' ' + folder,
                             TZvMsgKind::Information, mbOK, mbOK);
  else
    AppServices().MessageBox(ZvTr("Error: failed to create \"contacts.txt\" file in folder:") + u' ' + folder,
                             TZvMsgKind::Error, mbOK, mbOK);
}

void TZvMainFrameEnd::btnExportContactsToQuiplyClick() {
  // The same call fills the clipboard and tells, by an empty text, that there was nothing to copy.
  const QString text = GetContactsText(true, true);
  AppServices().MessageBox(text.isEmpty() ? ZvTr("Your current list of Zarvo contacts is empty.")
                                          : ZvTr("The emails of your contacts have been copied to your clipboard. Go to "
                                                 "your Quiply list to paste them."),
                           TZvMsgKind::Custom, mbOK, mbOK);
}
