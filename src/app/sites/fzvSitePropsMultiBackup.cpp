// The several-sites tab of the backup page: the recent sites in a checkable grid, each packed
// into its own site archive of the backup folder, with the grid's name, password and comment
// written back into each backed-up site's file.
#include "fzvMainFrameSiteProps.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "fzvMainForm.h"
#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvSiteArchives.h"
#include "uzvSiteLanguages.h"
#include "uzvSiteLists.h"

namespace {

// The same key decodes a stored password when the grid is filled and encodes it again when it is
// written to a site file. With another value here, passwords already stored would no longer decode
// to what the user typed.
constexpr quint16 kArchiveKey = 63527;
// Held by the title cell of each row: the site's folder with its closing slash. Code that needs
// the folder reads it here, as the title is only display text. The other cells use Qt::UserRole +
// 3 for their last accepted text.
const int kFolderRole = Qt::UserRole + 1;

}  // namespace

// The leading :: picks the free function. Without it the member would call itself without end.
QString TZvMainFrameSiteProps::MakeBackupName(const QString& fullFileName) { return ::MakeBackupName(fullFileName); }

// Creates the widgets and their connections only. The grid stays empty until pgcBackupTypeChange
// fills it, and the progress label and bar stay hidden until btnBackupAllClick starts a run.
void TZvMainFrameSiteProps::BuildMultiBackupTab() {
  auto* tab = new QVBoxLayout(tabMultipleSites);
  auto* explain = new QLabel(ZvTr("Select the sites you wish to back up, indicating each time their file name as well "
                                  "as their possible password and comments. Also make sure you have enough free space "
                                  "on your backup disk beforehand."),
                             tabMultipleSites);
  explain->setWordWrap(true);
  tab->addWidget(explain);
  chkSitesHeader = new QCheckBox(ZvTr("Zarvo sites"), tabMultipleSites);
  chkSitesHeader->setObjectName(QStringLiteral("chkSitesHeader"));
  tab->addWidget(chkSitesHeader);
  vstSites = new QTreeView(tabMultipleSites);
  vstSites->setObjectName(QStringLiteral("vstSites"));
  vstSites->setRootIsDecorated(false);
  vstSites->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  // The column order is a fixed rule: 0 title with its check box, 1 backup name, 2 password, 3
  // comment. The other methods address cells by these numbers. The view is the model's parent and
  // so destroys it.
  FSitesModel = new QStandardItemModel(0, 4, vstSites);
  FSitesModel->setHorizontalHeaderLabels({ZvTr("Zarvo sites"), ZvTr("Backup name"), ZvTr("Password"), ZvTr("File comment")});
  vstSites->setModel(FSitesModel);
  tab->addWidget(vstSites, 1);
  chkOverwriteBackups = new QCheckBox(ZvTr("Overwrite previous backups that have the same file names"), tabMultipleSites);
  chkOverwriteBackups->setObjectName(QStringLiteral("chkOverwriteBackups"));
  tab->addWidget(chkOverwriteBackups);
  QString hint = ZvTr("(press F2 to edit the selected cell)");
  // The translated hint is extended just after its bracket: "(press F2 to edit the selected cell)"
  // becomes "(double click to edit or press F2 to edit the selected cell)". A translation without
  // a bracket is shown unchanged.
  const qsizetype open = hint.indexOf(u'(');
  if (open >= 0) hint.replace(open, 1, u'(' + ZvTr("double click to edit") + u' ' + ZvTr("or") + u' ');
  lblEditCellHint = new QLabel(hint, tabMultipleSites);
  lblEditCellHint->setObjectName(QStringLiteral("lblEditCellHint"));
  tab->addWidget(lblEditCellHint);
  lblTotalProgressBkpAll = new QLabel(tabMultipleSites);
  lblTotalProgressBkpAll->setObjectName(QStringLiteral("lblTotalProgressBkpAll"));
  pgbCurrentBackup = new QProgressBar(tabMultipleSites);
  pgbCurrentBackup->setObjectName(QStringLiteral("pgbCurrentBackup"));
  pgbCurrentBackup->setRange(0, 100);
  // The tag is 0 at rest and 1 while btnBackupAllClick is running.
  pgbCurrentBackup->setProperty("tag", 0);
  lblTotalProgressBkpAll->hide();
  pgbCurrentBackup->hide();
  tab->addWidget(lblTotalProgressBkpAll);
  tab->addWidget(pgbCurrentBackup);
  btnBackupAll = new QPushButton(ZvTr("Backup"), tabMultipleSites);
  btnBackupAll->setObjectName(QStringLiteral("btnBackupAll"));
  btnBackupAll->setDefault(true);
  tab->addWidget(btnBackupAll, 0, Qt::AlignRight);

  connect(btnBackupAll, &QPushButton::clicked, this, [this] { btnBackupAllClick(); });
  // The toggled signal also fires when code changes the box, which is why the end of
  // btnBackupAllClick blocks signals before it clears it.
  connect(chkSitesHeader, &QCheckBox::toggled, this, [this](bool on) { vstSitesColumnChecked(on); });
  // This signal comes for changes made by code as well as by the user, so FUpdating must be raised
  // around each fill or correction. Column 0 is passed over because its titles can't be edited and
  // only its check state changes.
  connect(FSitesModel, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
    if (FUpdating || item->column() == 0) return;
    // The cell is cleaned as the grid's editing rules say; the stored text is put back.
    const QString typed = item->text();
    vstSitesNewText(item->row(), item->column(), typed);
  });
}

// Rebuilds the grid from the recent sites each time its tab comes to the front. Ticks are cleared,
// and names, passwords or comments typed since the last fill are lost unless a backup has stored
// them.
void TZvMainFrameSiteProps::pgcBackupTypeChange() {
  if (pgcBackupType->currentWidget() != tabMultipleSites) return;
  btnBackupAll->setEnabled(true);
  vstSites->setEnabled(true);
  chkOverwriteBackups->setEnabled(true);
  lblEditCellHint->show();
  // The former value is put back at the end rather than a plain false, so a caller that had
  // already raised the flag keeps it raised.
  const bool updating = FUpdating;
  FUpdating = true;
  FSitesModel->removeRows(0, FSitesModel->rowCount());
  if (FMainForm && FMainForm->FSiteMRU) {
    FMainForm->FSiteMRU->Refresh();
    for (const auto& entry : FMainForm->FSiteMRU->Entries()) {
      const TZvSiteMeta& meta = entry.meta;
      // A recent site whose file has gone, for example on an unplugged drive, gets no row, so it
      // can't be ticked.
      if (!QFileInfo(meta.sitefile).isFile()) continue;
      QString name = meta.backup_name;
      // A site with no stored backup name gets one from its title, cleaned with the same arguments
      // as a name typed in the grid.
      if (name.isEmpty()) name = CleanFileName(meta.title, QString(), QStringLiteral("-"));
      // An empty stored value means no password and is not decoded. The write-back in
      // btnBackupAllClick keeps the same rule and stores an empty password without encoding it.
      const QString password = meta.backup_password.isEmpty() ? QString() : DecodeFieldText(meta.backup_password, kArchiveKey);
      auto* title = new QStandardItem(meta.title);
      title->setCheckable(true);
      title->setCheckState(Qt::Unchecked);
      title->setEditable(false);
      title->setData(FolderWithSlash(QFileInfo(meta.sitefile).absolutePath()), kFolderRole);
      QString comment = meta.backup_comment;
      // Line breaks are held as a marker in the list entry: "first{CRLF}second" becomes two lines
      // here.
      comment.replace(QLatin1String("{CRLF}"), QLatin1String("\r\n"));
      auto* nameItem = new QStandardItem(name);
      // Keeps the name as the one to return to when the user later blanks the cell.
      nameItem->setData(name, Qt::UserRole + 3);
      FSitesModel->appendRow({title, nameItem, new QStandardItem(password), new QStandardItem(comment)});
    }
  }
  FUpdating = updating;
}

// Copies the grid into plain rows, in grid order and whether ticked or not. Later edits in the
// grid don't reach the returned list.
QList<TZvMainFrameSiteProps::TZvBackupSiteRow> TZvMainFrameSiteProps::BackupSiteRows() const {
  QList<TZvBackupSiteRow> rows;
  for (int r = 0; r < FSitesModel->rowCount(); ++r)
    rows.append({FSitesModel->item(r, 0)->data(kFolderRole).toString(), FSitesModel->item(r, 0)->text(),
                 FSitesModel->item(r, 1)->text(),
                 FSitesModel->item(r, 2)->text(), FSitesModel->item(r, 3)->text()});
  return rows;
}

// Puts the accepted form of a typed text into its cell. Passwords and comments are only trimmed; a
// backup name is also cleaned, and a blank one gives way to the former name.
void TZvMainFrameSiteProps::vstSitesNewText(int row, int column, const QString& text) {
  if (row < 0 || row >= FSitesModel->rowCount()) return;
  QStandardItem* item = FSitesModel->item(row, column);
  const bool updating = FUpdating;
  // Both setText and setData below emit itemChanged, which would lead straight back into this
  // method.
  FUpdating = true;
  if (column == 1) {
    const QString old = item->data(Qt::UserRole + 3).toString();
    QStringList chars;
    // Each character gets a space before it, so the joined list can directly follow the colon of
    // the message with its entries apart.
    for (const QChar f : ForbiddenBackupChars()) chars << u' ' + QString(f);
    QString cleaned = text.trimmed();
    bool forbidden = false;
    for (const QChar f : ForbiddenBackupChars())
      if (cleaned.contains(f)) forbidden = true;
    // The message only informs: the edit still goes on with the cleaned name. The test is done
    // before the cleaning, on what the user really typed.
    if (forbidden) Ask(ZvTr("A backup name can't contain these characters :") + chars.join(QString()), mtCustom, mbOK);
    cleaned = CleanFileName(cleaned, QString(), QStringLiteral("-"));
    if (cleaned.trimmed().isEmpty()) {
      // Only blanks: the former name stays.
      item->setText(old);
    } else {
      item->setText(cleaned);
    }
  } else {
    item->setText(text.trimmed());
  }
  // The accepted text becomes the fallback for the next edit. After a blank name the cell already
  // shows the old one again, so the fallback stays the same.
  item->setData(item->text(), Qt::UserRole + 3);
  FUpdating = updating;
}

// Each check state set here emits itemChanged, which the handler ignores for column 0.
void TZvMainFrameSiteProps::vstSitesColumnChecked(bool checked) {
  for (int r = 0; r < FSitesModel->rowCount(); ++r)
    FSitesModel->item(r, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Packs the ticked rows one after the other and stops at the first archive that fails. A row is
// unticked once its archive is written, so after a failure the failed site and those not yet
// reached are still ticked, and a new click takes up from there.
void TZvMainFrameSiteProps::btnBackupAllClick() {
  // The events processed during a run could bring a second click in here.
  if (FMultiBackupRunning) return;
  // The file name is appended to this text directly, so it has to end with a slash.
  const QString folder = ShownBackupFolder();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    Ask(ZvTr("Please select a destination folder by clicking the 'Browse' button"), mtInformation, mbOK);
    return;
  }
  if (!AskWebPConversion()) return;
  TZvSite* site = CurrentSite();
  // Closing slash and lower case are given to both sides, so that the comparison with the row's
  // folder depends on neither.
  const QString currentRoot = site ? FolderWithSlash(site->DirRoot()).toLower() : QString();
  // n counts the ticked rows and k is the open site's place among them, from 1, or 0 when it isn't
  // ticked. With rows 0, 2 and 5 ticked and the open site in row 2, n is 3 and k is 2.
  int n = 0, k = 0;
  for (int r = 0; r < FSitesModel->rowCount(); ++r) {
    if (FSitesModel->item(r, 0)->checkState() != Qt::Checked) continue;
    ++n;
    if (k == 0 && !currentRoot.isEmpty() && FSitesModel->item(r, 0)->data(kFolderRole).toString().toLower() == currentRoot)
      k = n;
  }
  if (n == 0) {
    Ask(ZvTr("Please select a website in the list."), mtInformation, mbOK);
    return;
  }
  // The archive is made from the files on disk, so unsaved changes would be missing from it. Both
  // No and Cancel give up the whole run. A k above 0 implies that site is not null.
  if (k > 0 && site->GetModified()) {
    if (Ask(QString(ZvTr("Before making a backup of %s, you have to save your changes.\r\n\r\nDo you want to save your "
                         "changes now?"))
                .replace(QLatin1String("%s"), site->GetName()),
            mtCustom, mbYes | mbNo | mbCancel) != mrYes)
      return;
    if (FMainForm) FMainForm->SaveSite(false);
    else site->Save(false);
  }
  // The archive carries the home page's pictures a save asked for.
  if (FMainForm) FMainForm->TakeDueHomePictures();
  CardPanelBackup->setCurrentWidget(cpnlBackupStatus);
  lblEditCellHint->hide();
  pgbCurrentBackup->show();
  lblTotalProgressBkpAll->show();
  pgbCurrentBackup->setProperty("tag", 1);
  // No second run, and no other backup, while this one goes on.
  FMultiBackupRunning = true;
  // One list serves to disable the controls here and to enable them at the end, so a control added
  // to it is handled at both places.
  const QList<QWidget*> commands{btnBackupAll, vstSites, chkOverwriteBackups, chkSitesHeader, sbtDoBackup,
                                 sbtBrowseBackupFolder, tabCurrentSite};
  for (QWidget* w : commands) w->setEnabled(false);
  qint64 total = 0;
  int j = 0;
  bool failed = false;
  QStringList heldElsewhere;
  QString backing = FixBackingUpWording(ZvTr("Backuping your site...%d %%"));
  // Keeps the words before the first dot, dropping the dots and the percentage. A text without a
  // dot gives an empty start to the label.
  backing = backing.contains(u'.') ? backing.left(backing.indexOf(u'.')) : QString();
  // Borrows the translated word between the two numbers of another message, to show a count such
  // as "(2 on 5)".
  const QString on = TextBetween(ZvTr("Translating text %d on %d"), QStringLiteral("%d"), QStringLiteral("%d"));
  for (int r = 0; r < FSitesModel->rowCount() && !failed; ++r) {
    QStandardItem* node = FSitesModel->item(r, 0);
    if (node->checkState() != Qt::Checked) continue;
    AppServices().BeginWaitCursor();
    ++j;
    const QString siteFolder = node->data(kFolderRole).toString();
    const QString title = node->text();
    const QString name = FSitesModel->item(r, 1)->text();
    const QString password = FSitesModel->item(r, 2)->text();
    const QString comment = FSitesModel->item(r, 3)->text();
    // When overwriting, the name is used as it stands. Otherwise MakeBackupName receives the full
    // path, and its result is joined to the folder again below, so it has to be a bare file name.
    // The settings written back keep the grid's name, not this one.
    const QString fileName = chkOverwriteBackups->isChecked() ? name + QStringLiteral(".zva")
                                                              : MakeBackupName(folder + name + QStringLiteral(".zva"));
    const QString count = on.isEmpty() ? QString()
                                       : QStringLiteral(" (") + QString::number(j) + on + QString::number(n) + QStringLiteral(") ");
    lblTotalProgressBkpAll->setText(backing + count + QStringLiteral(" : \"") + title + QStringLiteral("\" (") + name +
                                    QStringLiteral(".zva)"));
    QApplication::processEvents();
    qint64 size = 0;
    // An empty result means success; any other text is the error shown to the user.
    const QString result = WriteSiteArchive(folder + fileName, comment, siteFolder, QString(),
                                            [this](double p, bool& cancel) { OnZFBackupProgress(p, cancel); }, password,
                                            &size);
    AppServices().EndWaitCursor();
    if (!result.isEmpty()) {
      if (FBeep) FBeep();
      else QApplication::beep();
      lblStatusTitleBk->setText(ZvTr("An error occurred. Backup aborted."));
      lblBackupStatusDetails->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
      lblBackupStatusDetails->setText(result);
      failed = true;
      break;
    }
    node->setCheckState(Qt::Unchecked);
    QApplication::processEvents();
    total += size;
    // The open site is changed in memory and then saved, because a direct write to its file would
    // be undone by its next save. It is fetched again since events ran during the packing, and may
    // be gone by now.
    if (j == k) {
      TZvSite* cur = CurrentSite();
      if (!cur) continue;
      const bool updating = FUpdating;
      FUpdating = true;
      if (cur->GetLastArchiveName() != name) {
        cur->SetLastArchiveName(name);
        cbxArchiveName->setEditText(name);
      }
      if (cur->GetArchivePassword() != password) {
        cur->SetArchivePassword(password);
        edtArchivePassword->setText(password);
      }
      if (cur->GetArchiveComment() != comment) {
        cur->SetArchiveComment(comment);
        mmoArchiveComment->setPlainText(comment);
      }
      FUpdating = updating;
      cur->XMLData()->WriteDateTime(QStringLiteral("site.general.lastbackupdate"), QDateTime::currentDateTime());
      if (FMainForm)
        FMainForm->SaveSite(false);
      else cur->Save(false);
    } else {
      const QString siteFile = siteFolder + QStringLiteral("site14.xml");
      // A site open in another window would lose these values at its next save.
      if (TZvMainForm::IsSiteLocked(siteFile)) {
        // The archive itself is already made and counted; only the settings are left unwritten,
        // and the final message names the site.
        heldElsewhere << title;
        continue;
      }
      const QString text = LoadTextFileAuto(siteFile);
      TXMLParser xml;
      // A site file that can't be read or parsed is left as it is. Its archive still counts.
      if (text.isEmpty() || !xml.Parse(text)) continue;
      bool changed = false;
      // Writes a value only when it differs. A missing entry reads as empty, so an empty password
      // or comment doesn't add one.
      const auto update = [&](const char* path, const QString& value) {
        const QString p = QString::fromLatin1(path);
        if (xml.ReadString(p, QString()) != value) {
          xml.WriteString(p, value);
          changed = true;
        }
      };
      update("site.general.lastarchivename", name);
      update("site.general.backup_password", password.isEmpty() ? QString() : EncodeFieldText(password, kArchiveKey));
      update("site.general.backup_comment", comment);
      // With no setting changed, the file is not rewritten and its backup date stays too.
      if (changed) {
        xml.WriteDateTime(QStringLiteral("site.general.lastbackupdate"), QDateTime::currentDateTime());
        const QString out = xml.Generate();
        // An empty result is not written, as it would wipe the site file. A failed write is logged
        // and the run goes on.
        if (!out.isEmpty() && !SaveTextFileUTF8(siteFile, out, true))
          AppServices().Log(QStringLiteral("Cannot write %1").arg(siteFile));
      }
    }
  }
  if (!failed) {
    lblStatusTitleBk->setText(ZvTr("Backup successfully created."));
    // Turns the single-site message into a general one by cutting from the first quote through the
    // closing quote and its space: 'Your backup "%s" has been successfully created.' loses 5
    // characters from position 12. The first dot goes too, and the number of sites and their total
    // size follow on the next line.
    QString s = ZvTr("Your backup \"%s\" has been successfully created.");
    const qsizetype a = s.indexOf(u'"');
    if (a >= 0) {
      const qsizetype b = s.indexOf(QLatin1String("\" "), a + 1);
      if (b >= 0) s.remove(a, b + 2 - a);
    }
    const qsizetype dot = s.indexOf(u'.');
    if (dot >= 0) s.remove(dot, 1);
    QString details = s + QStringLiteral("\r\n") + QString::number(n) + u' ' + ZvTr("Sites") + QStringLiteral(". ") +
                      ZvTr("Total") + QStringLiteral(" : ") +
                      FormatByteSize(total, ZvTr("bytes"), ZvTr("KB"), ZvTr("MB"), ZvTr("GB"));
    if (!heldElsewhere.isEmpty())
      details += QStringLiteral("\r\n") +
                 ZvTr("These sites are open in another Zarvo window: their backup settings were not saved:") + u' ' +
                 heldElsewhere.join(QStringLiteral(", "));
    lblBackupStatusDetails->setStyleSheet(QStringLiteral("color: rgb(0,128,0);"));
    lblBackupStatusDetails->setText(details);
  }
  // Success and failure both pass here, so the controls come back and the running flag is cleared
  // in either case.
  pgbCurrentBackup->hide();
  lblTotalProgressBkpAll->hide();
  pgbCurrentBackup->setProperty("tag", 0);
  lblEditCellHint->show();
  for (QWidget* w : commands) w->setEnabled(true);
  FMultiBackupRunning = false;
  CardPanelBackup->setCurrentWidget(cpnlBackupEnd);
  if (chkSitesHeader->isChecked()) {
    // Without the blocker, clearing the box would call vstSitesColumnChecked and untick the rows
    // that a failed run has left ticked.
    const QSignalBlocker block(chkSitesHeader);
    chkSitesHeader->setChecked(false);
  }
}
