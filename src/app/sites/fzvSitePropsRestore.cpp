// The restore page of the site overview frame: the archives of the backup folder, newest
// first, restored into a new site, over the current site or into its active version.
//
// A restore over the current site never loses it: the archive is unpacked into a work folder
// first, and its content is swapped in by renames that are undone when anything fails,
// including the opening of the restored site.
#include "fzvMainFrameSiteProps.h"
#include "uzvStatusPanel.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

#include "fzvDialogCreateDirectory.h"
#include "fzvDialogSME.h"
#include "fzvMainForm.h"
#include "fzvMainFrameStart.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVNames.h"
#include "sDVXML.h"
#include "sDVZipUnzip.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvSite.h"
#include "uzvSiteArchives.h"
#include "uzvFrameIds.h"

namespace {

// The date column shows formatted text, which does not sort by time, so the real date value sits
// under this role on column 0, next to the full path under Qt::UserRole.
const int kDateRole = Qt::UserRole + 1;

// Newest first, whatever the names.
class TZvArchiveItem : public QTreeWidgetItem {
public:
  using QTreeWidgetItem::QTreeWidgetItem;
  // The comparison is turned round, so an ascending sort puts the later date on top. An item of 2
  // March counts as less than one of 1 March because other's date is the earlier of the two. The
  // sort column plays no part, and equal dates are less in neither direction.
  bool operator<(const QTreeWidgetItem& other) const override {
    return other.data(0, kDateRole).toDateTime() < data(0, kDateRole).toDateTime();
  }
};

}  // namespace

// Builds the widgets first and connects them last, so nothing done while building reaches a
// handler. The list is left empty here; tabRestoreShow fills it when the page comes up.
void TZvMainFrameSiteProps::BuildRestorePage() {
  auto* page = new QVBoxLayout(tabRestore);
  dvlChangeBackupPath = new QLabel(ZvTr("Select a backup file to restore"), tabRestore);
  dvlChangeBackupPath->setObjectName(QStringLiteral("dvlChangeBackupPath"));
  lblArchivesLocation = new QLabel(tabRestore);
  lblArchivesLocation->setObjectName(QStringLiteral("lblArchivesLocation"));
  page->addWidget(dvlChangeBackupPath);
  page->addWidget(lblArchivesLocation);
  page->addWidget(new QLabel(ZvTr("Where do you want to restore your backup file?"), tabRestore));
  rbtRestoreInNewSite = new QRadioButton(ZvTr("In a new website"), tabRestore);
  rbtRestoreInNewSite->setObjectName(QStringLiteral("rbtRestoreInNewSite"));
  rbtRestoreInSameSite = new QRadioButton(ZvTr("On your current website (which will be erased)"), tabRestore);
  rbtRestoreInSameSite->setObjectName(QStringLiteral("rbtRestoreInSameSite"));
  rbtRestoreInActiveGitVersion = new QRadioButton(tabRestore);
  rbtRestoreInActiveGitVersion->setObjectName(QStringLiteral("rbtRestoreInActiveGitVersion"));
  // Stays hidden and without text in this method. When checked it counts as a restore over the
  // current site too, with a further flag for the active version, as btnDoRestoreClick shows.
  rbtRestoreInActiveGitVersion->hide();
  rbtRestoreInNewSite->setChecked(true);
  page->addWidget(rbtRestoreInNewSite);
  page->addWidget(rbtRestoreInSameSite);
  page->addWidget(rbtRestoreInActiveGitVersion);

  auto* middle = new QHBoxLayout;
  lvwArchives = new QTreeWidget(tabRestore);
  lvwArchives->setObjectName(QStringLiteral("lvwArchives"));
  lvwArchives->setColumnCount(4);
  lvwArchives->setRootIsDecorated(false);
  lvwArchives->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvwArchives->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvwArchives->setHeaderLabels({ZvTr("Archive name"), ZvTr("Size"), ZvTr("Date"), QStringLiteral("FullFileName")});
  lvwArchives->headerItem()->setTextAlignment(1, Qt::AlignRight);
  lvwArchives->headerItem()->setTextAlignment(2, Qt::AlignRight);
  // The hidden column carries the full path of the archive. Selecting, deleting and restoring read
  // it back with text(3), so the column order must stay in step with the texts given in
  // FillArchivesList.
  lvwArchives->setColumnHidden(3, true);
  // The name takes the room that size and date leave.
  lvwArchives->header()->setStretchLastSection(false);
  lvwArchives->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  lvwArchives->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  lvwArchives->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  lvwArchives->setTextElideMode(Qt::ElideMiddle);
  middle->addWidget(lvwArchives, 2);
  auto* commentBox = new QGroupBox(ZvTr("File comment"), tabRestore);
  auto* commentLayout = new QVBoxLayout(commentBox);
  lblComment = new QLabel(commentBox);
  lblComment->setObjectName(QStringLiteral("lblComment"));
  lblComment->setWordWrap(true);
  lblComment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  commentLayout->addWidget(lblComment, 1);
  middle->addWidget(commentBox, 1);
  page->addLayout(middle, 1);

  pnlRestoreEnd = new QWidget(tabRestore);
  pnlRestoreEnd->setObjectName(QStringLiteral("pnlRestoreEnd"));
  // The panel shows the outcome of a restore. RestoreBackup writes its two labels and shows it,
  // and its button leads back through btnRestoreEndClick.
  const TZvStatusPanel end = BuildStatusPanel(pnlRestoreEnd, QStringLiteral("lblStatusTitle"),
                                              QStringLiteral("lblStatusDetails"), QStringLiteral("btnRestoreEnd"));
  lblStatusTitle = end.Title;
  lblStatusDetails = end.Details;
  btnRestoreEnd = end.Ok;
  pnlRestoreEnd->hide();
  page->addWidget(pnlRestoreEnd);

  // Progress and commands share one parent widget, so that btnDoRestoreClick can take the whole
  // row away after a restore and btnRestoreEndClick can bring it back in one call.
  Panel5 = new QWidget(tabRestore);
  Panel5->setObjectName(QStringLiteral("Panel5"));
  auto* row = new QHBoxLayout(Panel5);
  lblTotalProgress = new QLabel(Panel5);
  lblTotalProgress->setObjectName(QStringLiteral("lblTotalProgress"));
  pgbTotal = new QProgressBar(Panel5);
  pgbTotal->setObjectName(QStringLiteral("pgbTotal"));
  pgbTotal->setRange(0, 100);
  lblTotalProgress->hide();
  pgbTotal->hide();
  sbtDeleteArchive = new QPushButton(ZvTr("Delete"), Panel5);
  sbtDeleteArchive->setObjectName(QStringLiteral("sbtDeleteArchive"));
  sbtDeleteArchive->setToolTip(ZvTr("Delete backup file"));
  sbtBrowseBackupFile = new QPushButton(ZvTr("Import"), Panel5);
  sbtBrowseBackupFile->setObjectName(QStringLiteral("sbtBrowseBackupFile"));
  sbtDoRestore = new QPushButton(ZvTr("Restore"), Panel5);
  sbtDoRestore->setObjectName(QStringLiteral("sbtDoRestore"));
  sbtDoRestore->setDefault(true);
  row->addWidget(lblTotalProgress);
  row->addWidget(pgbTotal, 1);
  row->addWidget(sbtDeleteArchive);
  row->addWidget(sbtBrowseBackupFile);
  row->addWidget(sbtDoRestore);
  page->addWidget(Panel5);

  // This signal covers mouse and keyboard, and it also fires when FillArchivesList makes the first
  // row current.
  connect(lvwArchives, &QTreeWidget::currentItemChanged, this, [this] { lvwArchivesClick(); });
  connect(sbtDeleteArchive, &QPushButton::clicked, this, [this] { dvlDeleteArchiveClick(); });
  // Restore and Import go to one handler, which tells them apart by the button passed as sender.
  connect(sbtDoRestore, &QPushButton::clicked, this, [this] { btnDoRestoreClick(sbtDoRestore); });
  connect(sbtBrowseBackupFile, &QPushButton::clicked, this, [this] { btnDoRestoreClick(sbtBrowseBackupFile); });
  connect(btnRestoreEnd, &QPushButton::clicked, this, [this] { btnRestoreEndClick(); });
}

// Rebuilds the list from the archives the current site reports. Without a site it stays empty, and
// lvwArchivesClick then disables the Delete button.
void TZvMainFrameSiteProps::FillArchivesList() {
  lvwArchives->clear();
  TZvSite* site = CurrentSite();
  if (!site) return;
  QList<TZvArchiveEntry> archives;
  site->FillArchivesList(archives);
  for (const TZvArchiveEntry& a : archives) {
    auto* item = new TZvArchiveItem(lvwArchives, {a.Caption, a.SizeText, a.DateText, a.FullPath});
    // Must be set before sortItems below, since the items compare by this value and not by their
    // texts.
    item->setData(0, kDateRole, a.Date);
    item->setData(0, Qt::UserRole, a.FullPath);
    item->setTextAlignment(1, Qt::AlignRight);
    item->setTextAlignment(2, Qt::AlignRight);
  }
  // Automatic sorting is not switched on, so the rows are sorted once when they are complete.
  // Ascending means newest first here because of the reversed operator<, which makes row 0 the
  // latest archive and the one preselected.
  lvwArchives->sortItems(0, Qt::AscendingOrder);
  if (lvwArchives->topLevelItemCount() > 0) lvwArchives->setCurrentItem(lvwArchives->topLevelItem(0));
}

// Resets what an earlier restore left on the page, then reads the archives again, so files added
// or removed in the meantime are seen.
void TZvMainFrameSiteProps::tabRestoreShow() {
  pnlRestoreEnd->hide();
  lblTotalProgress->hide();
  pgbTotal->hide();
  FillArchivesList();
  if (TZvSite* site = CurrentSite()) {
    // The flag marks changes to the combo box as made by the program. It goes back to its former
    // value instead of to false, so an update already under way further up keeps its mark.
    const bool updating = FUpdating;
    FUpdating = true;
    // Clearing an editable combo box also empties its edit field, so the typed name is kept here
    // and written back after the refill.
    const QString text = cbxArchiveName->currentText();
    QStringList names;
    site->FillWithBackupFilenameMRU(names);
    cbxArchiveName->clear();
    cbxArchiveName->addItems(names);
    cbxArchiveName->setEditText(text);
    FUpdating = updating;
  }
  // Called directly because an empty list makes no row current and so sends no signal; the comment
  // and the Delete button would otherwise keep their former state.
  lvwArchivesClick();
  // The focus is set from the event loop, once the page has finished showing. With the list as
  // context object, the call is dropped if the list is destroyed before that.
  QTimer::singleShot(0, lvwArchives, [this] { lvwArchives->setFocus(); });
}

// Brings the comment, the folder line and the Delete button in line with the current row. The
// comment is cleared first, so each way out below that reads none leaves it empty.
void TZvMainFrameSiteProps::lvwArchivesClick() {
  lblComment->clear();
  RefreshArchiveFolder();
  QTreeWidgetItem* item = lvwArchives->currentItem();
  if (!item) {
    sbtDeleteArchive->setEnabled(false);
    return;
  }
  sbtDeleteArchive->setEnabled(lvwArchives->isEnabled());
  const QString file = item->text(3);
  // The file may have gone since the list was filled; the row then stays selectable but shows no
  // comment.
  if (QFileInfo(file).isFile()) {
    try {
      lblComment->setText(GetZipComment(file));
    } catch (const EZFException&) {
      // An archive that cannot be read shows no comment.
    }
  }
}

void TZvMainFrameSiteProps::dvlDeleteArchiveClick() {
  QTreeWidgetItem* item = lvwArchives->currentItem();
  if (!item) return;
  if (Ask(QString(ZvTr("Delete the backup \"%s\"?")).replace(QLatin1String("%s"), item->text(0)), mtWarning,
          mbYes | mbNo | mbCancel) != mrYes)
    return;
  QFile archive(item->text(3));
  // An archive that is already gone from the disk counts as deleted and just loses its row. If
  // removing fails, the row stays, since the file is still there.
  if (archive.exists() && !archive.remove()) {
    Ask(archive.errorString(), mtError, mbOK);
    return;
  }
  // Destroying a tree item also takes it out of its tree. The call after it refreshes the page for
  // whichever row is current now, or for none.
  delete item;
  lvwArchivesClick();
}

// Gives the warning shared by the questions about replacing a site. For the root "C:/Sites/Shop/"
// on Windows it names "C:\Sites\Shop\Preview\, C:\Sites\Shop\Publish\".
QString TZvMainFrameSiteProps::OutputFoldersNotice() {
  TZvSite* site = CurrentSite();
  const QString root = site ? FolderWithSlash(site->DirRoot()) : QString();
  return QString(ZvTr("The built pages in the folders %s are deleted too; the next build makes them again."))
      .replace(QLatin1String("%s"), QDir::toNativeSeparators(root + QStringLiteral("Preview/")) + QStringLiteral(", ") +
                                        QDir::toNativeSeparators(root + QStringLiteral("Publish/")));
}

// Asks its own question here when the current site is to be replaced, and therefore calls
// RestoreBackup with bAskConfirmation off, so the user is not asked twice.
void TZvMainFrameSiteProps::btnDoRestoreClick(QObject* Sender) {
  const bool inActiveVersion = rbtRestoreInActiveGitVersion->isChecked();
  const bool intoCurrent = rbtRestoreInSameSite->isChecked() || inActiveVersion;
  const QString question =
      OutputFoldersNotice() + QStringLiteral("\r\n\r\n") +
      (inActiveVersion
           ? ZvTr("Do you want to erase and replace your website current active version with your backup file?")
           : ZvTr("Do you want to erase and replace your website with your backup file?"));
  bool result = false;
  if (Sender == sbtDoRestore) {
    if (!lvwArchives->currentItem()) return;
    if (intoCurrent && Ask(question, mtWarning, mbYes | mbNo) != mrYes) return;
    result = RestoreBackup(QString(), false, intoCurrent, inActiveVersion, false);
  } else if (Sender == sbtBrowseBackupFile) {
    const QString title = ZvTr("Select a Zarvo backup file to restore");
    const QString filter = ZvTr("Zarvo backup files (*.zva)|*.zva");
    QString file;
    // A function set here takes the place of the file dialog and gets the filter in its full form
    // with the bar.
    if (FGetOpenFileName) {
      file = FGetOpenFileName(title, filter);
    } else {
      const QString start = SettingsIni().ReadString(QStringLiteral("RestoreFrom"), QStringLiteral("Path"), QString());
      // Qt reads the pattern from the brackets of the filter's name, so just the part before the
      // bar is passed, which already ends in "(*.zva)".
      file = QFileDialog::getOpenFileName(this, title, start, filter.section(u'|', 0, 0));
    }
    // An empty name means the dialog was cancelled. The question about replacing the site comes
    // after this, so a cancelled choice asks nothing.
    if (file.isEmpty()) return;
    if (intoCurrent && Ask(question, mtWarning, mbYes | mbNo) != mrYes) return;
    result = StartRestore(file, false, intoCurrent, inActiveVersion);
  }
  // True comes from a restore over the current site. Its end panel then stands in place of the
  // headings and the command row until btnRestoreEndClick.
  if (result) {
    lblArchivesLocation->hide();
    dvlChangeBackupPath->hide();
    Panel5->hide();
  }
}

// Undoes what btnDoRestoreClick hid. The progress bar is hidden here because RestoreBackup leaves
// it visible at its end.
void TZvMainFrameSiteProps::btnRestoreEndClick() {
  pnlRestoreEnd->hide();
  lblArchivesLocation->show();
  dvlChangeBackupPath->show();
  pgbTotal->hide();
  Panel5->show();
}

// The empty name stands for the row selected in the list. The target is the current site whatever
// radio button is checked.
void TZvMainFrameSiteProps::dvlLocalRestoreClick() { RestoreBackup(QString(), false, true, false, false); }

bool TZvMainFrameSiteProps::StartRestore(const QString& FileName, bool bCreateSiteMode, bool bRestoreInCurrentSite,
                                         bool bRestoreInActiveGitVersion) {
  const QString folder = FolderWithSlash(QFileInfo(FileName).absolutePath());
  // Written before the restore, so the next import starts in this folder even when the archive
  // turns out unreadable.
  SettingsIni().WriteString(QStringLiteral("RestoreFrom"), QStringLiteral("Path"), folder);
  const bool r = RestoreBackup(FileName, bCreateSiteMode, bRestoreInCurrentSite, bRestoreInActiveGitVersion, false);
  if (r) {
    // The site is looked up after the restore because RestoreBackup closes the former one and
    // opens another; a pointer taken earlier would belong to the closed site.
    if (TZvSite* site = CurrentSite()) {
      site->SetZvaBackupFolder(folder);
      if (FMainForm) FMainForm->SaveSite(false);
      RefreshArchiveFolder();
    }
  }
  return r;
}

// Takes the named file or, for an empty name, the selected row. The result does not tell success:
// over the current site it is true once the work has begun, whatever the outcome, and for a new
// site it is false even when the site opens. The outcome itself is written on the end panel.
bool TZvMainFrameSiteProps::RestoreBackup(const QString& FileName, bool bCreateSiteMode, bool bRestoreInCurrentSite,
                                          bool bRestoreInActiveGitVersion, bool bAskConfirmation) {
  QString archive, shown;
  if (!FileName.isEmpty()) {
    archive = FileName;
    shown = QFileInfo(FileName).fileName();
  } else {
    QTreeWidgetItem* item = lvwArchives->currentItem();
    if (!item) return false;
    archive = item->text(3);
    shown = item->text(0);
  }
  if (!QFileInfo(archive).isFile()) return false;
  if (bAskConfirmation) {
    QString text;
    if (bRestoreInCurrentSite && !bCreateSiteMode) {
      text = QString(ZvTr("The backup \"%s\" is about to be restored.\r\nCurrent data of your site will be erased and "
                          "replaced by the backup.\r\n\r\nDo you want to continue?"))
                 .replace(QLatin1String("%s"), shown);
      // The notice belongs before the closing question, so it goes in at the last blank line:
      // after "replaced by the backup." and ahead of "Do you want to continue?". A translation
      // without a blank line gets it at the end.
      const int ask = text.lastIndexOf(QLatin1String("\r\n\r\n"));
      text.insert(ask < 0 ? text.size() : ask, QStringLiteral("\r\n") + OutputFoldersNotice());
    } else {
      const QRadioButton* target = rbtRestoreInActiveGitVersion->isChecked() ? rbtRestoreInActiveGitVersion
                                   : rbtRestoreInSameSite->isChecked()        ? rbtRestoreInSameSite
                                                                              : rbtRestoreInNewSite;
      text = QString(ZvTr("You have selected the backup \"%s\".\r\nDo you want to %s?"));
      // Replaces the first marker with the archive name, so that the same search in the next line
      // finds the second marker, meant for the target.
      text.replace(text.indexOf(QLatin1String("%s")), 2, shown);
      text.replace(text.indexOf(QLatin1String("%s")), 2, target->text().toLower());
    }
    if (Ask(text, mtWarning, mbYes | mbNo | mbCancel) != mrYes) return false;
  }
  const auto progress = [this](double p, bool& cancel) { OnZFRestoreProgress(p, cancel); };
  const auto password = [this](const QString& f, QString& pw, bool& skip) { OnZFOnPasswordEvent(f, pw, skip); };
  // Closes both ways of restoring. The Restore button, hidden during the work, comes back so that
  // it is there when the command row is shown again.
  const auto finish = [this] {
    pnlRestoreEnd->show();
    sbtDoRestore->show();
    lblTotalProgress->hide();
  };
  // Unpacks the archive and reports by text, where an empty text means success. The main form is
  // disabled meanwhile and enabled again after an exception too.
  const auto unpack = [&](const QString& into) {
    if (FMainForm) FMainForm->setEnabled(false);
    QString r;
    try {
      r = TZvSiteArchives::RestoreSite(archive, into, progress, {}, password);
    } catch (const std::exception& e) {
      r = QString::fromUtf8(e.what());
      // An exception without a message needs a text of its own, because the callers would read the
      // empty string as success.
      if (r.isEmpty()) r = ZvTr("An Error occurred. Restore operation aborted.");
    }
    if (FMainForm) FMainForm->setEnabled(true);
    return r;
  };
  const auto failed = [this](const QString& details) {
    lblStatusTitle->setText(ZvTr("An Error occurred. Restore operation aborted."));
    lblStatusDetails->setText(details);
  };
  const QString done =
      QString(ZvTr("Backup \"%s\" has been successfully restored.\r\n\r\n")).replace(QLatin1String("%s"), shown);

  if (bRestoreInCurrentSite) {
    TZvSite* site = CurrentSite();
    if (!site || !FMainForm) return false;
    sbtDoRestore->hide();
    lblTotalProgress->show();
    pgbTotal->show();
    // These strings are copied before CloseSite, as the site object must not be used after it. The
    // swap and the reopening of the former site need them.
    const QString root = FolderWithSlash(site->DirRoot());
    const QString data = FolderWithSlash(site->DirData());
    const QString oldSiteFile = site->SiteFileName();
    const QString work = root + QStringLiteral("_temp/");
    // Files left from an earlier run would mix with the new ones and could be taken for the
    // archive's site file.
    DeleteFolderTree(work);
    QDir().mkpath(work);
    QString r = unpack(work);
    // An archive may unpack well and still hold no site. This is checked while the current site is
    // still open and unchanged.
    if (r.isEmpty() && FindSiteFileNewestFirst(work).isEmpty())
      r = QStringLiteral("\"site14.xml\" ") + ZvTr("Not found");
    if (!r.isEmpty()) {
      failed(r);
    } else {
      AppServices().BeginWaitCursor();
      // The mark is cleared before closing, since the unsaved edits belong to the content that is
      // about to be replaced.
      site->SetModified(false);
      FMainForm->CloseSite(false);
      TZvSiteContentSwap swap(root, data, work, bRestoreInActiveGitVersion);
      QString error = swap.Apply();
      bool opened = false;
      if (error.isEmpty()) {
        const QString restored = FindSiteFileNewestFirst(root);
        // The third argument is false for "site14.xml" and true for a site file of another name,
        // matching the calls for a new site further down. CurrentSite confirms that a site is
        // really open.
        opened = !restored.isEmpty() &&
                 FMainForm->OpenSite(restored, false, !restored.endsWith(QLatin1String("site14.xml")), false) &&
                 CurrentSite();
        if (!opened) {
          // Whatever was opened in part is closed first, because Rollback moves the files it was
          // read from.
          FMainForm->CloseSite(true);
          swap.Rollback();
          error = ZvTr("An Error occurred. Restore operation aborted.");
        }
      }
      if (opened) {
        // Commit waits until the restored site has opened; up to then the former content is still
        // needed for Rollback.
        swap.Commit();
        if (bRestoreInActiveGitVersion) {
          try {
            // By now the swap is committed, so an exception from this save does not turn the
            // restore into a failure.
            CurrentSite()->Save(false);
          } catch (...) {
          }
        }
        lblStatusTitle->setText(ZvTr("Backup successfully restored."));
        lblStatusDetails->setText(done);
        OnActivate(true, 0);
      } else {
        // The former site is back in place: open it again.
        FMainForm->OpenSite(oldSiteFile, false, false, false);
        failed(error);
      }
      AppServices().EndWaitCursor();
    }
    DeleteFolderTree(work);
    finish();
    return true;
  }

  // A new site in a new folder.
  QString name, folder;
  // The target comes from one of three sources: a root folder and name prepared in the main form,
  // the function FAskNewSiteFolder, or the dialog. The prepared root must exist as a folder.
  if (FMainForm && !FMainForm->FNewSiteRootPath.isEmpty() && QFileInfo(FMainForm->FNewSiteRootPath).isDir() &&
      !FMainForm->FNewSiteName.isEmpty()) {
    name = FMainForm->FNewSiteName;
    // The name is handed over for this one restore.
    FMainForm->FNewSiteName.clear();
    // The folder name is made from the site name, while the root path stays set and serves as the
    // dialog's starting point next time.
    folder = FolderWithSlash(FMainForm->FNewSiteRootPath) + MakeWebFileName(name, QString(), false, false, true) +
             u'/';
  } else if (FAskNewSiteFolder) {
    if (!FAskNewSiteFolder(name, folder)) return false;
    folder = FolderWithSlash(folder);
  } else {
    TZvDialogCreateDirectory dialog(this, QString(), QString(), FMainForm ? FMainForm->FNewSiteRootPath : QString());
    if (dialog.exec() != QDialog::Accepted) return false;
    name = dialog.edtDirname->text();
    folder = FolderWithSlash(dialog.FRootPath + dialog.FDirname);
  }
  // Never unpack over a folder that holds something.
  if (QFileInfo(folder).isDir() && !QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
    // Hidden entries count as content as well. A folder that exists but is empty passes and is
    // used.
    failed(QString(ZvTr("The folder %s already exists.")).replace(QLatin1String("%s"), QDir::toNativeSeparators(folder)));
    finish();
    return false;
  }
  sbtDoRestore->hide();
  lblTotalProgress->show();
  pgbTotal->show();
  QDir().mkpath(folder);
  const QString r = unpack(folder);
  if (!r.isEmpty()) {
    failed(r);
    // The folder was missing or empty before, so removing it loses nothing but the partly unpacked
    // archive.
    DeleteFolderTree(folder);
    finish();
    return false;
  }
  AppServices().BeginWaitCursor();
  bool opened = false;
  // The open site is closed after the unpacking has succeeded. If the close is refused, the
  // restored folder stays on disk without being opened.
  if (FMainForm && FMainForm->CloseSite(false)) {
    if (QFileInfo(folder + QStringLiteral("site14.xml")).isFile()) {
      opened = FMainForm->OpenSite(folder + QStringLiteral("site14.xml"), false, false, false);
    } else {
      // Without a "site14.xml", an older site file is looked for and opened with the third
      // argument set to true.
      const QString former = FindFormerSiteFileOldestFirst(folder);
      opened = former.isEmpty() ? FMainForm->OpenSite(folder + QStringLiteral("site14.xml"), false, false, false)
                                : FMainForm->OpenSite(former, false, true, false);
    }
  }
  if (opened) {
    if (TZvSite* site = CurrentSite()) {
      site->SetName(name);
      // The id came with the archive, so keeping it would give the copy the same id as the site it
      // was made from. It is dropped before GetUniqueID is called and the site is saved.
      site->XMLData()->DeleteTag(QStringLiteral("site.general.uniqueid"));
      site->GetUniqueID();
      FMainForm->SaveSite(false);
    }
  }
  lblStatusTitle->setText(ZvTr("Backup successfully restored."));
  lblStatusDetails->setText(done);
  OnActivate(true, 0);
  // The cast yields null when no such frame exists, and the refresh of the site list is then
  // skipped.
  if (FMainForm)
    if (auto* start = dynamic_cast<TZvMainFrameStart*>(FMainForm->FramePtrFromFrameID(zfSites)))
      start->RefreshSiteList();
  AppServices().EndWaitCursor();
  finish();
  // False keeps the command row in view, and StartRestore does not write the import folder into
  // the new site.
  return false;
}

void TZvMainFrameSiteProps::OnZFRestoreProgress(double percent, bool& cancel) {
  (void)cancel;
  // Rounds to the nearest whole number, halves going to the even one by default: 41.6 gives 42 and
  // 50.5 gives 50. A result below zero changes nothing on the page.
  const int p = int(std::nearbyint(percent));
  if (p < 0) return;
  SetProgressBarPosition(pgbTotal, p);
  // The number goes in first and the doubled sign is reduced after it, so 42 reads "Restoring
  // backup...42 %".
  lblTotalProgress->setText(QString(ZvTr("Restoring backup...%d %%"))
                                .replace(QLatin1String("%d"), QString::number(p))
                                .replace(QLatin1String("%%"), QStringLiteral("%")));
  // Draws at once. The unpacking does not return to the event loop between two reports, so an
  // ordinary update would wait until its end.
  lblTotalProgress->repaint();
}

// Answers the unpacker's request for a password. UnzipPasswordAttempts carries over from call to
// call: with 3 left, the first three calls prompt and a fourth skips the file and sets
// UnzipPasswordFailed.
void TZvMainFrameSiteProps::OnZFOnPasswordEvent(const QString& FileName, QString& NewPassword, bool& SkipFile) {
  (void)FileName;
  if (UnzipPasswordAttempts <= 0) {
    UnzipPasswordFailed = true;
    SkipFile = true;
    return;
  }
  UnzipPasswordFailed = false;
  --UnzipPasswordAttempts;
  QString prompt = ZvTr("Enter the password used to create this backup");
  if (!UnzipArchiveComment.isEmpty())
    prompt += QStringLiteral("\r\n\r\n") + ZvTr("Note") + QStringLiteral(" : ") + UnzipArchiveComment;
  const QString caption = ZvTr("Password protected backup");
  // Outer spaces are cut, so an answer of blanks is treated like a cancelled box.
  const QString answer = (FInputBox ? FInputBox(caption, prompt) : zvInputBox(caption, prompt, QString())).trimmed();
  if (answer.isEmpty()) {
    // Nothing given counts as a refused password.
    UnzipPasswordFailed = true;
    // With the attempts at zero, later requests are refused without another prompt.
    SkipFile = true;
    UnzipPasswordAttempts = 0;
    return;
  }
  NewPassword = answer;
}
