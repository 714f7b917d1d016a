// The portable page of the site overview frame: the program with chosen sites sent to a
// portable folder (usually on a removable drive), and sites brought back from it.
//
// On Linux the program half copies the program's data folder and the user's data folder
// with the portable marker; it runs on a Debian system with the same packages installed.
#include "fzvMainFrameSiteProps.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "fzvDialogBuildProgress.h"
#include "fzvDialogSME.h"
#include "fzvMainForm.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvPortableCopy.h"
#include "uzvSite.h"
#include "uzvSiteLists.h"

namespace {

// Holds the site's folder with its closing slash, which btnUSBStartClick needs to find the files
// and to append names.
const int kSiteFolderRole = Qt::UserRole + 1;

// Lists the files of a folder and its subfolders, hidden ones included, as paths that begin with
// the given folder. Sorting gives the same order on each run. A missing folder gives an empty
// list.
QStringList FilesUnder(const QString& folder) {
  QStringList files;
  // An empty path has to be caught here, since Qt would take it as the current directory and list
  // that.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  files.sort();
  return files;
}

}  // namespace

// Sets up the widgets only; the site list and its caption are filled by rbtUSBSendClick.
void TZvMainFrameSiteProps::BuildPortablePage() {
  auto* page = new QVBoxLayout(tabUSB);
  auto* intro = new QLabel(ZvTr("Install Zarvo and your website on an USB flash drive to edit your website from any "
                                "Windows computer without requiring any prior installation."),
                           tabUSB);
  intro->setWordWrap(true);
  page->addWidget(intro);
  page->addWidget(new QLabel(ZvTr("Portable folder"), tabUSB));
  auto* row = new QHBoxLayout;
  edtUSBPath = new QLineEdit(tabUSB);
  edtUSBPath->setObjectName(QStringLiteral("edtUSBPath"));
  // The user can't type a path, so a choice made on this page passes through PortableFolderOf in
  // btnBrowseUSBClick.
  edtUSBPath->setReadOnly(true);
  btnBrowseUSB = new QPushButton(ZvTr("Browse..."), tabUSB);
  btnBrowseUSB->setObjectName(QStringLiteral("btnBrowseUSB"));
  row->addWidget(edtUSBPath, 1);
  row->addWidget(btnBrowseUSB);
  page->addLayout(row);
  page->addWidget(new QLabel(ZvTr("Action"), tabUSB));
  rbtUSBSend = new QRadioButton(ZvTr("Send Zarvo and your websites from this computer to your portable folder"), tabUSB);
  rbtUSBSend->setObjectName(QStringLiteral("rbtUSBSend"));
  rbtUSBSend->setChecked(true);
  rbtUSBGet = new QRadioButton(ZvTr("Update the websites of this computer from your portable folder "), tabUSB);
  rbtUSBGet->setObjectName(QStringLiteral("rbtUSBGet"));
  page->addWidget(rbtUSBSend);
  page->addWidget(rbtUSBGet);
  lblUSBSelectWS = new QLabel(tabUSB);
  lblUSBSelectWS->setObjectName(QStringLiteral("lblUSBSelectWS"));
  page->addWidget(lblUSBSelectWS);
  lbxUSBSiteList = new QListWidget(tabUSB);
  lbxUSBSiteList->setObjectName(QStringLiteral("lbxUSBSiteList"));
  page->addWidget(lbxUSBSiteList, 1);
  btnUSBStart = new QPushButton(ZvTr("Synchronize"), tabUSB);
  btnUSBStart->setObjectName(QStringLiteral("btnUSBStart"));
  btnUSBStart->setDefault(true);
  page->addWidget(btnUSBStart, 0, Qt::AlignRight);

  connect(btnBrowseUSB, &QPushButton::clicked, this, [this] { btnBrowseUSBClick(); });
  // Both buttons share one handler, which looks at which of them is checked. The clicked signal
  // doesn't come when code checks a button, so such code has to call the handler itself.
  connect(rbtUSBSend, &QRadioButton::clicked, this, [this] { rbtUSBSendClick(); });
  connect(rbtUSBGet, &QRadioButton::clicked, this, [this] { rbtUSBSendClick(); });
  connect(btnUSBStart, &QPushButton::clicked, this, [this] { btnUSBStartClick(); });
  // Checked sites are drawn in bold.
  connect(lbxUSBSiteList, &QListWidget::itemChanged, this, [](QListWidgetItem* item) {
    // Setting the font emits itemChanged once more. The second pass sets an equal font, which Qt
    // treats as no change, and the chain ends there.
    QFont f = item->font();
    f.setBold(item->checkState() == Qt::Checked);
    item->setFont(f);
  });
}

void TZvMainFrameSiteProps::btnBrowseUSBClick() {
  const QString caption = ZvTr("Choose your portable Zarvo folder");
  const QString chosen = BrowseFolder(caption, edtUSBPath->text());
  if (chosen.isEmpty()) return;
  const QString u = PortableFolderOf(chosen);
  edtUSBPath->setText(u);
  // Only the list of sites to bring back depends on the portable folder. The list of sites to send
  // stays, with its ticks.
  if (rbtUSBGet->isChecked()) rbtUSBSendClick();
  // The choice is kept in the open site's own data and marked as a change, so it reaches the disk
  // with the next save of that site. With no site open it lasts only in the edit field.
  if (TZvSite* site = CurrentSite()) {
    site->XMLData()->WriteString(QStringLiteral("site.portable.folder"), u);
    site->SetModified(true);
  }
}

// Refills the list for the chosen direction: recent sites of this computer for sending, sites
// found in the portable folder for getting. Earlier ticks are lost, as each item starts unchecked.
void TZvMainFrameSiteProps::rbtUSBSendClick() {
  btnUSBStart->setEnabled(true);
  lbxUSBSiteList->clear();
  const auto add = [this](const QString& title, const QString& folder) {
    // Giving the list as parent inserts the item at once and makes the list its owner, so clear()
    // deletes it.
    auto* item = new QListWidgetItem(title, lbxUSBSiteList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(kSiteFolderRole, FolderWithSlash(folder));
  };
  if (rbtUSBSend->isChecked()) {
    lblUSBSelectWS->setText(ZvTr("Websites to send to your portable folder"));
    if (FMainForm && FMainForm->FSiteMRU) {
      FMainForm->FSiteMRU->Refresh();
      // Only entries whose file is named site14.xml and still exists are offered, because the
      // transfer works on the whole folder around that file.
      for (const auto& e : FMainForm->FSiteMRU->Entries())
        if (e.meta.sitefile.endsWith(QLatin1String("site14.xml"), Qt::CaseInsensitive) && QFileInfo(e.meta.sitefile).isFile())
          add(e.meta.title, QFileInfo(e.meta.sitefile).absolutePath());
    }
    return;
  }
  lblUSBSelectWS->setText(ZvTr("Websites to update from your portable folder"));
  const QString data = FolderWithSlash(edtUSBPath->text()) + QStringLiteral("Data/");
  // The path is tested by itself because data always holds at least "Data/". Without a usable
  // folder the list just stays empty.
  if (edtUSBPath->text().isEmpty() || !QFileInfo(data).isDir()) return;
  AppServices().BeginWaitCursor();
  TZvSiteList list(data, true);
  for (const auto& e : list.Entries()) add(e.meta.title, QFileInfo(e.meta.sitefile).absolutePath());
  AppServices().EndWaitCursor();
}

// Runs the transfer in the chosen direction and returns when it is over. After the checks common
// to both, sending ends with its own return and the rest of the method is the getting. The open
// site is closed before files are copied and opened again afterwards.
void TZvMainFrameSiteProps::btnUSBStartClick() {
  const QString u = edtUSBPath->text();
  if (u.isEmpty()) {
    Ask(ZvTr("Please click on the \"Browse...\" button to select a drive/folder"), mtError, mbOK);
    return;
  }
  // b is the place that holds the portable folder, used to check that the device is there even
  // before a first transfer has created the folder. If the folder were named X, "/media/key/X/"
  // would give "/media/key/": the removal starts after the marker's first slash and takes "X/".
  QString b = u;
  const QString marker = QStringLiteral("/") + QLatin1String(cPortableFolderName) + u'/';
  const qsizetype at = b.indexOf(marker);
  if (at >= 0) b.remove(at + 1, marker.size() - 1);
  if (!QFileInfo(b).isDir()) {
    Ask(QString(ZvTr("The portable folder %s is not available. If this folder is located on an external device (USB "
                     "key...) please check that your device is connected"))
            .replace(QLatin1String("%s"), b),
        mtError, mbOK);
    return;
  }
  // This check applies to getting as well as to sending.
  if (SameDevice(b, AppDir())) {
    Ask(QString(ZvTr("Your portable folder can't be on the same drive/device (%s) where Zarvo is already installed.<br><br>"
                     "Please select another portable folder location."))
            .replace(QLatin1String("%s"), AppDir()),
        mtError, mbOK);
    return;
  }
  TZvSite* site = CurrentSite();
  // These texts are copied now because the site object must not be used once CloseSite has run.
  const QString root = site ? FolderWithSlash(site->DirRoot()) : QString();
  const QString siteFile = site ? site->SiteFileName() : QString();
  // The folder that contains the open site's folder. The closing slash must be cut first:
  // "/home/u/Sites/one/" would otherwise give back the site's own folder instead of
  // "/home/u/Sites".
  const QString holder = root.isEmpty() ? QString() : FolderWithSlash(QFileInfo(root.chopped(1)).absolutePath());
  // Does nothing when no site was open at the start or when one is open already.
  const auto reopen = [this, siteFile] {
    if (FMainForm && !CurrentSite() && !siteFile.isEmpty()) FMainForm->OpenSite(siteFile, false, false, false);
  };
  // The main form is disabled because the copy loops process events, and the user could otherwise
  // act on it during the transfer. The caller has to delete the window and enable the form again.
  const auto progressWindow = [this](const QString& caption, const QString& description, int count) {
    auto* w = new TZvDialogBuildProgress(this);
    w->pgbMain->setRange(0, count);
    w->pgbMain->setValue(0);
    w->imgStep->hide();
    w->imgStepExport->show();
    w->setWindowTitle(caption);
    w->lblDescription->setText(description);
    w->show();
    if (FMainForm) FMainForm->setEnabled(false);
    return w;
  };

  if (rbtUSBSend->isChecked()) {
    if (Ask(QString(ZvTr("Do you want to send Zarvo and the selected websites to %s?")).replace(QLatin1String("%s"), u),
            mtConfirmation, mbYes | mbNo) != mrYes)
      return;
    AppServices().BeginWaitCursor();
    QDir().mkpath(u);
    const QString portableFiles = DataDir() + QStringLiteral("Portable/");
    if (QFileInfo(portableFiles).isDir()) {
      // A failure here is only logged, and the transfer goes on with the program and the sites.
      try {
        CopyFindFiles(portableFiles, QStringLiteral("*.*"), u, false);
      } catch (const std::exception& e) {
        AppServices().Log(QString::fromUtf8(e.what()));
      }
    }
    const QString g = u + QStringLiteral("App/Zarvo14/");
    QDir().mkpath(g);
    QStringList files = FilesUnder(AppDir());
    // When program and data share one folder, it is listed once.
    if (DataDir() != AppDir()) files += FilesUnder(DataDir());
    // The filter runs before the site files are added, so it drops program and data files only and
    // never a file of a chosen site.
    files.erase(std::remove_if(files.begin(), files.end(), [](const QString& f) { return PortableSkipsProgramFile(f); }),
                files.end());
    for (int i = 0; i < lbxUSBSiteList->count(); ++i)
      if (lbxUSBSiteList->item(i)->checkState() == Qt::Checked)
        files += FilesUnder(lbxUSBSiteList->item(i)->data(kSiteFolderRole).toString());
    // The program itself goes beside its data.
    const QString program = FProgramFile ? FProgramFile() : QCoreApplication::applicationFilePath();
    // From here on each way out of the sending branch passes reopen() at its end.
    if (FMainForm) FMainForm->CloseSite(false);
    TZvDialogBuildProgress* w = progressWindow(ZvTr("Transferring Files to Portable Folder"),
                                               ZvTr("Please wait while Zarvo and your website(s) are transferred to your "
                                                    "portable folder. This may take several minutes."),
                                               int(files.size()));
    bool completed = true;
    // Covers a program that lies outside the folders listed above, such as one in a system
    // directory. If it is already in the list, the loop below copies it.
    if (!program.isEmpty() && QFileInfo(program).isFile() && !files.contains(program)) {
      const QString error = CopyIfNewerTolerant(program, g + QFileInfo(program).fileName());
      if (!error.isEmpty()) AppServices().Log(error);
      // Carries the execute permission over to the copy, where the target's file system can hold
      // it.
      QFile::setPermissions(g + QFileInfo(program).fileName(), QFileInfo(program).permissions());
    }
    for (int i = 0; i < files.size(); ++i) {
      const QString& s = files[i];
      w->lblProgress->setText(QString(ZvTr("Transferring file %d on %d"))
                                  .replace(QString::fromLatin1("%d"), QString::number(i + 1))
                                  .replace(QString::fromLatin1("%d"), QString::number(files.size())));
      // Lets the window repaint and the user's cancel come through, which is read after the copy.
      QApplication::processEvents();
      // Works out where the file goes from the folder it lies in. An empty result means that no
      // place was found, and the transfer stops there.
      const QString d = PortableSendTarget(s, AppDir(), DataDir(), SitesDir(), holder, u);
      if (d.isEmpty()) {
        Ask(ZvTr("error 0 on file ") + s, mtCustom, mbOK);
        completed = false;
        break;
      }
      w->pgbMain->setValue(i + 1);
      // A file that can't be copied is logged and the loop goes on with the next one.
      const QString error = CopyIfNewerTolerant(s, d);
      if (!error.isEmpty()) AppServices().Log(error);
      // Tested after the copy, so the current file is finished first. Files already sent stay in
      // the portable folder.
      if (w->FHasCancelled) {
        Ask(ZvTr("Transfer canceled."), mtCustom, mbOK);
        completed = false;
        break;
      }
    }
    delete w;
    if (FMainForm) FMainForm->setEnabled(true);
    // The finishing step is left out after a cancel or a file without a target.
    if (completed) {
      FinishPortableProgram(g);
      Ask(QString(ZvTr("Files transferred successfully ! You may now start Zarvo portable from :<br><br><b>%s</b>"))
              .replace(QLatin1String("%s"), g),
          mtInformation, mbOK);
    }
    reopen();
    AppServices().EndWaitCursor();
    return;
  }

  // Get: each checked portable site replaces its local namesake.
  AppServices().BeginWaitCursor();
  // A site's folder in the portable data and the local folder it goes to, both with a closing
  // slash.
  struct TTransfer {
    QString from, to;
  };
  QList<TTransfer> sites;
  const QString portableData = FolderWithSlash(u) + QStringLiteral("Data/");
  for (int i = 0; i < lbxUSBSiteList->count(); ++i) {
    if (lbxUSBSiteList->item(i)->checkState() != Qt::Checked) continue;
    const QString f = lbxUSBSiteList->item(i)->data(kSiteFolderRole).toString();
    QString l = f;
    // Swaps the portable data folder for the local sites folder and keeps the rest: "one/" under
    // Data/ becomes "one/" under SitesDir().
    if (l.startsWith(portableData)) l = SitesDir() + l.mid(portableData.size());
    // Only a local folder that already holds a site needs the question. A refusal skips this one
    // site and the others are still asked about.
    if (QFileInfo(l + QStringLiteral("site14.xml")).isFile()) {
      // The closing slash and the sites folder are cut for display, so the user reads "one" rather
      // than a full path. A site elsewhere is shown with its path.
      QString shown = l.chopped(1);
      if (shown.startsWith(SitesDir())) shown = shown.mid(SitesDir().size());
      if (Ask(QString(ZvTr("The website <b>%s</b> already exists on your computer and will be erased during the "
                           "transfer.<br><br>Do you still want to transfer this website from your portable folder to "
                           "your computer?"))
                  .replace(QLatin1String("%s"), shown),
              mtWarning, mbYes | mbNo) != mrYes)
        continue;
    }
    sites.append({f, l});
  }
  // Reached when nothing is ticked and also when each replacement was refused. This return and the
  // next one must end the wait cursor themselves.
  if (sites.isEmpty()) {
    Ask(ZvTr("Nothing to transfer"), mtInformation, mbOK);
    AppServices().EndWaitCursor();
    return;
  }
  if (Ask(QString(ZvTr("Do you want to transfer the selected websites from %s to your local computer?"))
              .replace(QLatin1String("%s"), u),
          mtConfirmation, mbYes | mbNo) != mrYes) {
    AppServices().EndWaitCursor();
    return;
  }
  int count = 0;
  // Totals the files of all chosen sites, so that the bar runs once over the whole transfer
  // instead of starting again for each site.
  for (const TTransfer& t : sites) count += int(FilesUnder(t.from).size());
  // The open site may be one of those about to be replaced.
  if (FMainForm) FMainForm->CloseSite(false);
  TZvDialogBuildProgress* w = progressWindow(ZvTr("Transferring Files from Portable Folder"),
                                             ZvTr("Please wait while your website(s) are transferred from your portable "
                                                  "folder to your computer. This may take several minutes depending on "
                                                  "the selected website(s)."),
                                             count);
  bool completed = true;
  int i = 0;
  QString failure;
  for (const TTransfer& t : sites) {
    bool cancelled = false;
    // The callback reports progress for each call and returns false to ask for a stop. The
    // separate cancelled flag lets the code below tell a stop by the user from an error.
    const QString error = ReplaceSiteFromPortable(
        t.from, t.to,
        [&](const QString&) {
          ++i;
          w->lblProgress->setText(QString(ZvTr("Transferring file %d on %d"))
                                      .replace(QString::fromLatin1("%d"), QString::number(i))
                                      .replace(QString::fromLatin1("%d"), QString::number(count)));
          w->pgbMain->setValue(i);
          QApplication::processEvents();
          return !w->FHasCancelled;
        },
        &cancelled);
    // Looked at before the error text, so a stop by the user is not reported as a failure. Sites
    // finished earlier stay replaced.
    if (cancelled) {
      Ask(ZvTr("Transfer canceled."), mtCustom, mbOK);
      completed = false;
      break;
    }
    if (!error.isEmpty()) {
      // Only kept for now: the message is shown after the progress window is gone and the main
      // form is enabled again.
      failure = error;
      completed = false;
      break;
    }
  }
  // Done after a cancel or an error too, as some sites may already have been replaced.
  if (FMainForm && FMainForm->FSiteList) FMainForm->FSiteList->Refresh();
  delete w;
  if (FMainForm) FMainForm->setEnabled(true);
  if (!failure.isEmpty()) Ask(failure, mtError, mbOK);
  if (completed)
    Ask(QString(ZvTr("Websites transferred successfully from %s to your computer.")).replace(QLatin1String("%s"), u),
        mtInformation, mbOK);
  // Same conditions as reopen(), written out because the page is also activated again here, and
  // only when a site was to be opened.
  if (FMainForm && !CurrentSite() && !siteFile.isEmpty()) {
    FMainForm->OpenSite(siteFile, false, false, false);
    OnActivate(true, 0);
  }
  AppServices().EndWaitCursor();
}
