/*
 * Drives the backup, restore, multi-site backup and portable-copy pages of the site properties
 * frame on a real main form, with files in a temporary folder. Each test first writes its site
 * files, then calls Form(), after which a site is open, and takes the frame from Props(), which
 * replaces the frame's dialogs with functions that answer from the fixture's fields and record
 * what was asked. The tests then fill in widgets, call the click handlers directly and compare
 * status labels, recorded messages and the files left on disk. Answers must therefore be set
 * before the click that uses them.
 */
#include <gtest/gtest.h>

#include <QtCore/QDirIterator>
#include <QtCore/QStandardPaths>
#include <QtGui/QStandardItemModel>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeWidget>

#include <sys/stat.h>

#include "fzvDialogSME.h"
#include "fzvMainForm.h"
#include "fzvMainFrameSiteProps.h"
#include "fzvMainFrameStart.h"
#include "sDVIniFile.h"
#include "sDVXML.h"
#include "sDVZipUnzip.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvSiteAuditHooks.h"
#include "uzvWorkFrames.h"
#include "zvModalDriver.h"
#include "zvSitePropsFixture.h"
#include "zvTestSupport.h"

namespace test_fzvSitePropsBackup {

namespace {

// Holds both the answers the frame will get and the record of its questions. FAnswers and
// FPasswords are queues taken from the front, while FFolder, FNewName and FNewFolder stay in force
// until a test changes them. The records keep growing, so a test that counts them a second time
// clears them first.
class SiteBackupPagesTest : public zvtest::SitePropsFixture {
protected:
  // The portable send takes its program data from this folder, so the test decides exactly which
  // files there are to copy.
  void AdjustFolders(TZvFolders& f) override { f.AppDir = PathOf("app"); }
  // Each file stands for one rule of the portable send: zarvo.dat and the program must arrive,
  // unins000.exe must not, and the launcher must land at the top of the portable folder rather
  // than in a Portable folder beside the program.
  void WriteFixtureFiles() override {
    WriteFile("app/zarvo.dat", "program data");
    WriteFile("bin/zarvo", "program");
    WriteFile("app/unins000.exe", "never sent");
    WriteFile("user/Portable/ZarvoPortable.sh", "launcher");
    // The backup folder has to exist beforehand, because a chosen folder that is missing is not
    // offered again as the start of the browse dialog.
    QDir().mkpath(PathOf("bk"));
  }
  // The frame with its outside actions answered by the test.
  TZvMainFrameSiteProps* Props() {
    // 20 is the id that GotoFrame takes as well. Its second argument picks the page: 2 for backup,
    // 6 for restore.
    auto* p = dynamic_cast<TZvMainFrameSiteProps*>(Form().FramePtrFromFrameID(20));
    // With no answer queued every question gets a Yes, so a test of a refusal has to queue mrNo
    // just before the click. The text is recorded either way.
    p->FMessageDlg = [this](const QString& text, int, int) {
      FMessages << text;
      return FAnswers.isEmpty() ? int(mrYes) : FAnswers.takeFirst();
    };
    p->FBrowseFolder = [this](const QString&, const QString& start) {
      FBrowsedFrom << start;
      return FFolder;
    };
    // An empty queue gives an empty password. The number of recorded prompts tells how many tries
    // the frame allowed.
    p->FInputBox = [this](const QString&, const QString& prompt) {
      FPrompts << prompt;
      return FPasswords.isEmpty() ? QString() : FPasswords.takeFirst();
    };
    // An empty FNewName plays the cancelled dialog: the function returns false, though the call is
    // still counted.
    p->FAskNewSiteFolder = [this](QString& name, QString& folder) {
      ++FNewSiteAsked;
      name = FNewName;
      folder = FNewFolder;
      return !FNewName.isEmpty();
    };
    p->FBeep = [] {};
    p->FProgramFile = [this] { return PathOf("bin/zarvo"); };
    // Counts the request instead of contacting a web host, so that a test can prove that none was
    // made.
    p->FBackupServicesData = [this](TZvSite&) { ++FServiceDownloads; };
    return p;
  }
  // Writes a minimal site of the current program version and returns the path of its file. The id
  // follows from the title, so "Alpha" gets "ID-Alpha", which lets a test recognise the source
  // site later. Title and general go into the XML unescaped: the title must be free of markup
  // characters, and general must be complete elements.
  QString MakeSite(const QString& folder, const QByteArray& title, const QByteArray& general = {}) {
    return WriteFile("sites/" + folder + "/site14.xml",
                     "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general><title>" + title +
                         "</title><uniqueid>ID-" + title + "</uniqueid><zvversion>" + ZvVersionString().toUtf8() +
                         "</zvversion>" + general + "</general><topics><topic uid=\"t0\" type=\"page\"/></topics></site>\r\n");
  }
  // Maps relative paths to contents, so two snapshots are equal exactly when the same files hold
  // the same bytes. Hidden files count too, which catches leftovers with a leading dot; empty
  // folders do not show.
  QMap<QString, QByteArray> Snapshot(const QString& folder) const {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString f = it.next();
      QFile file(f);
      file.open(QIODevice::ReadOnly);
      files.insert(QDir(folder).relativeFilePath(f), file.readAll());
    }
    return files;
  }
  // Backs the open site up under name into the test's backup folder.
  void Backup(TZvMainFrameSiteProps* p, const QString& name, const QString& password = {}, const QString& comment = {}) {
    // The folder goes in through the browse handler, as a user would choose it, and FFolder stays
    // on it afterwards.
    FFolder = PathOf("bk");
    p->sbtBrowseBackupFolderClick();
    Form().SaveSite(false);
    Form().GotoFrame(20, 2);
    // The fields are filled after the page is shown, so that nothing set while showing it can
    // replace the test's values.
    p->cbxArchiveName->setEditText(name);
    p->edtArchivePassword->setText(password);
    p->mmoArchiveComment->setPlainText(comment);
    p->sbtDoBackupClick();
  }
  // Lists the entry names, one per line. Names in a zip are readable without the password, so this
  // works on protected archives as well. If the tool fails the list is empty, and a contains()
  // check on it fails.
  QStringList ArchiveNames(const QString& archive) {
    QString out;
    zvtest::RunTool("unzip", {"-Z1", archive}, &out);
    QStringList names = out.split(u'\n', Qt::SkipEmptyParts);
    for (QString& n : names) n = n.trimmed();
    return names;
  }

  QStringList FMessages, FPrompts, FPasswords, FBrowsedFrom;
  QList<int> FAnswers;
  QString FFolder, FNewName, FNewFolder;
  int FNewSiteAsked = 0;
  int FServiceDownloads = 0;
};

TEST_F(SiteBackupPagesTest, ABackupOfTheOpenSiteRestoresIntoANewSiteWithANewIdentity) {
  MakeSite("alpha", "Alpha");
  WriteFile("sites/alpha/Data/notes.txt", "my notes");
  // No modal window is expected, hence the empty list of steps. The time limit keeps a window that
  // opens all the same from blocking the run, and TimedOut() reports it at the end.
  zvtest::ModalDriver guard({}, 20000);
  TZvMainForm& w = Form();
  TZvMainFrameSiteProps* p = Props();
  // Read now because the restore makes the copy the current site, and the old id could no longer
  // be asked from there.
  const QString oldId = w.CurrentSite()->GetUniqueID();
  Backup(p, "weekly", "s3cret", "ask Anna");
  EXPECT_EQ(p->lblStatusTitleBk->text(), "Backup successfully created.") << p->lblBackupStatusDetails->text().toStdString();
  const QString zva = PathOf("bk/weekly.zva");
  ASSERT_TRUE(QFileInfo::exists(zva));
  EXPECT_FALSE(QFileInfo::exists(PathOf("bk/_temp.zip")));
  EXPECT_TRUE(ArchiveNames(zva).contains("Data/notes.txt"));
  // The comment must be readable without the password, since the password prompt shows it as a
  // hint.
  EXPECT_EQ(GetZipComment(zva), "ask Anna");
  // A second program opens the archive with the same password, which proves more than reading it
  // back with the code that wrote it. The check is left out where 7z is not installed.
  if (zvtest::HavePeer("7z")) {
    QString out;
    EXPECT_EQ(zvtest::RunTool("7z", {"t", "-ps3cret", zva}, &out), 0) << out.toStdString();
  }
  EXPECT_EQ(FServiceDownloads, 0) << "no web host: nothing is downloaded";
  EXPECT_FALSE(w.CurrentSite()->XMLData()->ReadString("site.general.lastbackupdate.year").isEmpty());

  // The restore page lists it; restoring into a new site asks for its name and folder.
  w.GotoFrame(20, 6);
  ASSERT_EQ(p->lvwArchives->topLevelItemCount(), 1);
  EXPECT_EQ(p->lblComment->text(), "ask Anna");
  p->rbtRestoreInNewSite->setChecked(true);
  FNewName = "Shop Copy";
  FNewFolder = PathOf("sites/shop-copy");
  // The first password fails and the second opens the archive, so exactly two prompts are
  // expected.
  FPasswords = {"wrong", "s3cret"};
  p->sbtDoRestore->click();
  EXPECT_EQ(FNewSiteAsked, 1);
  EXPECT_EQ(FPrompts.size(), 2);
  EXPECT_TRUE(FPrompts.value(0).endsWith("Note : ask Anna"));
  ASSERT_NE(w.CurrentSite(), nullptr);
  EXPECT_EQ(QFileInfo(w.CurrentSite()->SiteFileName()).absoluteFilePath(),
            QFileInfo(PathOf("sites/shop-copy/site14.xml")).absoluteFilePath());
  EXPECT_EQ(w.CurrentSite()->GetName(), "Shop Copy");
  const QString newId = w.CurrentSite()->GetUniqueID();
  EXPECT_FALSE(newId.isEmpty());
  // Two sites with one id could not be told apart, so the copy gets its own. The checks below make
  // sure that the new id reached the disk and that the source file still has the old one.
  EXPECT_NE(newId, oldId);
  EXPECT_EQ(ReadFile("sites/shop-copy/Data/notes.txt"), "my notes");
  EXPECT_EQ(p->lblStatusTitle->text(), "Backup successfully restored.");
  EXPECT_TRUE(ReadFile("sites/shop-copy/site14.xml").contains(newId.toUtf8())) << "the new identity is saved";
  EXPECT_TRUE(ReadFile("sites/alpha/site14.xml").contains("ID-Alpha")) << "the source site keeps its own";

  // A name handed over by the new-site creation serves one restore only.
  w.FNewSiteRootPath = PathOf("sites");
  // The folder is derived from the name here: "Handed Over" under sites becomes sites/handed-over.
  // The new-site dialog is not asked, so the count stays at 1 until the next restore raises it to
  // 2.
  w.FNewSiteName = "Handed Over";
  w.GotoFrame(20, 6);
  FPasswords = {"s3cret"};
  p->RestoreBackup(zva, true, false, false, false);
  EXPECT_TRUE(QFileInfo::exists(PathOf("sites/handed-over/site14.xml")));
  EXPECT_TRUE(w.FNewSiteName.isEmpty());
  FNewName.clear();  // the dialog is cancelled
  EXPECT_FALSE(p->RestoreBackup(zva, false, false, false, false));
  EXPECT_EQ(FNewSiteAsked, 2);
  EXPECT_FALSE(guard.TimedOut());
}

// A backup made right after a save takes the home page's pictures the save asked for before
// the archive is written, so that the archive carries them (here the page renderer tells the
// moment: it renders nothing, and no browser is needed).
TEST_F(SiteBackupPagesTest, TheHomePagePicturesASaveAskedForComeBeforeTheArchive) {
  MakeSite("alpha", "Alpha");
  zvtest::ModalDriver guard({}, 20000);
  TZvMainForm& w = Form();
  TZvMainFrameSiteProps* p = Props();
  int renders = 0;
  // Starts as true so that the test also fails when the renderer is never called.
  bool archiveThere = true;
  w.FRenderHomePage = [&](TZvSite&) {
    ++renders;
    // Each call overwrites the value, so the last render decides: one that came after the archive
    // would turn it true again.
    archiveThere = QFileInfo::exists(PathOf("bk/daily.zva"));
    return QString();
  };
  Backup(p, "daily");
  ASSERT_TRUE(QFileInfo::exists(PathOf("bk/daily.zva")));
  EXPECT_GE(renders, 1);
  EXPECT_FALSE(archiveThere) << "the pictures were asked for after the archive";
  // The function refers to local variables of this test, and the form lives longer than they do.
  w.FRenderHomePage = nullptr;
  EXPECT_FALSE(guard.TimedOut());
}

TEST_F(SiteBackupPagesTest, BackupFolderDialogStartsInTheFolderInUse) {
  MakeSite("alpha", "Alpha");
  zvtest::ModalDriver guard({}, 20000);
  Form();
  TZvMainFrameSiteProps* p = Props();
  Form().GotoFrame(20, 2);
  // No folder yet: the documents folder (the home folder when there is none), never the
  // program's working folder.
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!QFileInfo(documents).isDir()) documents = QDir::homePath();
  FFolder = PathOf("bk");
  p->sbtBrowseBackupFolderClick();
  // Then the folder chosen; one that has gone since gives the documents folder again.
  p->sbtBrowseBackupFolderClick();
  QDir(PathOf("bk")).removeRecursively();
  p->sbtBrowseBackupFolderClick();
  // The chosen folder comes back with a slash at its end, while the documents folder is passed as
  // it is. FFolder still names bk at the third click, so the change of start folder comes from the
  // folder's removal alone.
  EXPECT_EQ(FBrowsedFrom, (QStringList{documents, PathOf("bk") + "/", documents}));
  EXPECT_FALSE(guard.TimedOut());
}

TEST_F(SiteBackupPagesTest, RefusalsWriteNothing) {
  MakeSite("alpha", "Alpha");
  zvtest::ModalDriver guard({}, 20000);
  Form();
  TZvMainFrameSiteProps* p = Props();
  Form().GotoFrame(20, 2);
  EXPECT_EQ(p->sbtBrowseBackupFolder->text(), ZvTr("<not defined yet>"));
  // No folder has been chosen in any of these cases. That the first two still complain about the
  // name shows that the name is checked before the folder; only a valid name gets as far as the
  // folder message.
  const struct {
    const char* name;
    const char* message;
  } cases[] = {{"   ", "Please enter a name for your backup file."},
               {"a/b", "A backup name can't contain these characters :\r\n/ \\ : * ? \" < > |"},
               {"weekly", "Please select a destination folder by clicking the 'Browse' button"}};
  for (const auto& c : cases) {
    FMessages.clear();
    p->cbxArchiveName->setEditText(QString::fromUtf8(c.name));
    p->sbtDoBackupClick();
    EXPECT_EQ(FMessages, QStringList{QString::fromUtf8(c.message)}) << c.name;
  }
  EXPECT_FALSE(p->cbxArchiveNameKeyPress(u'/'));
  EXPECT_TRUE(p->cbxArchiveNameKeyPress(u'a'));
  // An existing archive is replaced only after a Yes.
  WriteFile("bk/weekly.zva", "old");
  FFolder = PathOf("bk");
  p->sbtBrowseBackupFolderClick();
  Form().SaveSite(false);
  p->cbxArchiveName->setEditText("weekly");
  // A single No, used up by the question about replacing. The old content must survive, and no
  // half-made zip may stay in the folder.
  FAnswers = {mrNo};
  p->sbtDoBackupClick();
  EXPECT_EQ(ReadFile("bk/weekly.zva"), "old");
  EXPECT_TRUE(FMessages.last().startsWith("The backup \"weekly\" already exists"));
  EXPECT_TRUE(QDir(PathOf("bk")).entryList({"*.zip"}).isEmpty());
  // A password without comment asks for a comment in red.
  p->edtArchivePassword->setText("pw");
  p->mmoArchiveComment->setPlainText("");
  EXPECT_TRUE(p->lblBackupComment->styleSheet().contains("255,0,0"));
  p->mmoArchiveComment->setPlainText("hint");
  EXPECT_FALSE(p->lblBackupComment->styleSheet().contains("255,0,0"));
  EXPECT_FALSE(guard.TimedOut());
}

TEST_F(SiteBackupPagesTest, RestoringOverTheCurrentSiteReplacesItOrLeavesItWhole) {
  MakeSite("alpha", "Alpha");
  WriteFile("sites/alpha/Data/notes.txt", "first");
  zvtest::ModalDriver guard({}, 30000);
  TZvMainForm& w = Form();
  TZvMainFrameSiteProps* p = Props();
  Backup(p, "first", "pw");
  ASSERT_TRUE(QFileInfo::exists(PathOf("bk/first.zva")));
  // The site moves on after the backup.
  w.CurrentSite()->SetName("Changed");
  w.SaveSite(false);
  // The later file and the built page must vanish with the restore, while the archive in the
  // site's own Backup folder must outlive it.
  WriteFile("sites/alpha/Data/later.txt", "later");
  WriteFile("sites/alpha/Backup/local.zva", "kept");
  WriteFile("sites/alpha/Preview/index.html", "gone");
  w.GotoFrame(20, 6);
  p->rbtRestoreInSameSite->setChecked(true);

  // Three wrong passwords: the site stays as it is, open.
  const auto before = Snapshot(PathOf("sites/alpha"));
  // The fourth password is the right one and must stay unused: after a, b and c the restore gives
  // up, which leaves three prompts.
  FPasswords = {"a", "b", "c", "pw"};
  FMessages.clear();
  p->sbtDoRestore->click();
  EXPECT_EQ(FPrompts.size(), 3);
  EXPECT_EQ(p->lblStatusDetails->text(), "Incorrect password");
  EXPECT_EQ(p->lblStatusTitle->text(), "An Error occurred. Restore operation aborted.");
  ASSERT_NE(w.CurrentSite(), nullptr);
  EXPECT_EQ(w.CurrentSite()->GetName(), "Changed");
  auto now = Snapshot(PathOf("sites/alpha"));
  EXPECT_EQ(now, before);

  // The right one replaces it, after a question that says the built pages go too.
  p->btnRestoreEndClick();
  FPrompts.clear();
  // Replaces the queue, which still holds the unused password of the failed try. No answer is
  // queued, so the question about erasing the site gets a Yes.
  FPasswords = {"pw"};
  FMessages.clear();
  p->sbtDoRestore->click();
  ASSERT_FALSE(FMessages.isEmpty());
  EXPECT_TRUE(FMessages.first().contains(QDir::toNativeSeparators(PathOf("sites/alpha/Preview/"))))
      << FMessages.first().toStdString();
  EXPECT_TRUE(FMessages.first().endsWith("Do you want to erase and replace your website with your backup file?"));
  EXPECT_EQ(p->lblStatusTitle->text(), "Backup successfully restored.") << p->lblStatusDetails->text().toStdString();
  ASSERT_NE(w.CurrentSite(), nullptr);
  EXPECT_EQ(w.CurrentSite()->GetName(), "Alpha");
  EXPECT_EQ(ReadFile("sites/alpha/Data/notes.txt"), "first");
  EXPECT_FALSE(QFileInfo::exists(PathOf("sites/alpha/Data/later.txt")));
  EXPECT_FALSE(QFileInfo::exists(PathOf("sites/alpha/Preview")));
  EXPECT_EQ(ReadFile("sites/alpha/Backup/local.zva"), "kept");
  EXPECT_FALSE(QFileInfo::exists(PathOf("sites/alpha/_temp")));
  // Working folders of the replacement must be gone once it has succeeded, or they would become
  // part of the site's folder.
  const QStringList left = QDir(PathOf("sites/alpha")).entryList({"_restore_old*"}, QDir::Dirs);
  EXPECT_TRUE(left.isEmpty());

  // An archive without a site file leaves the site whole.
  WriteFile("loose/readme.txt", "no site");
  // ZipFolder returns an error text, so an empty string means success. The archive itself is sound
  // and lacks just the site file, so the refusal has to come from looking at its content.
  ASSERT_EQ(ZipFolder(PathOf("bk/nosite.zva"), PathOf("loose"), "*.*", QString()), QString());
  const auto before2 = Snapshot(PathOf("sites/alpha"));
  p->RestoreBackup(PathOf("bk/nosite.zva"), false, true, false, false);
  EXPECT_EQ(p->lblStatusDetails->text(), "\"site14.xml\" Not found");
  EXPECT_EQ(Snapshot(PathOf("sites/alpha")), before2);
  EXPECT_FALSE(guard.TimedOut());
}

TEST_F(SiteBackupPagesTest, DeletingABackupRemovesOnlyThatArchive) {
  MakeSite("alpha", "Alpha");
  zvtest::ModalDriver guard({}, 30000);
  TZvMainForm& w = Form();
  TZvMainFrameSiteProps* p = Props();
  Backup(p, "first");
  Backup(p, "second");
  WriteFile("bk/notes.txt", "mine");
  w.GotoFrame(20, 6);
  ASSERT_EQ(p->lvwArchives->topLevelItemCount(), 2);
  // Matches the first column, which shows the archive's name without its extension. When no row
  // matches, the current row stays as it was.
  auto select = [&](const QString& name) {
    for (int i = 0; i < p->lvwArchives->topLevelItemCount(); ++i)
      if (p->lvwArchives->topLevelItem(i)->text(0) == name) p->lvwArchives->setCurrentItem(p->lvwArchives->topLevelItem(i));
  };

  // No keeps it.
  select("first");
  FAnswers = {mrNo};
  p->dvlDeleteArchiveClick();
  EXPECT_TRUE(QFileInfo::exists(PathOf("bk/first.zva")));
  EXPECT_EQ(p->lvwArchives->topLevelItemCount(), 2);

  // Yes deletes that archive only.
  FAnswers = {mrYes};
  // Runs on the row selected before: the refused deletion must have left the selection in place.
  p->dvlDeleteArchiveClick();
  EXPECT_FALSE(QFileInfo::exists(PathOf("bk/first.zva")));
  EXPECT_TRUE(QFileInfo::exists(PathOf("bk/second.zva")));
  EXPECT_EQ(ReadFile("bk/notes.txt"), "mine");
  EXPECT_EQ(p->lvwArchives->topLevelItemCount(), 1);

  // An archive already gone leaves the list without error.
  ASSERT_TRUE(QFile::remove(PathOf("bk/second.zva")));
  // The file is gone but the list has not been refreshed, so the row can still be selected.
  select("second");
  FAnswers = {mrYes};
  p->dvlDeleteArchiveClick();
  EXPECT_EQ(p->lvwArchives->topLevelItemCount(), 0);
  EXPECT_EQ(ReadFile("bk/notes.txt"), "mine");
  EXPECT_FALSE(guard.TimedOut());
}

TEST_F(SiteBackupPagesTest, SeveralSitesGetFreeNamesAndTheirValuesWrittenBack) {
  const QString alpha = MakeSite("alpha", "Alpha");
  const QString beta = MakeSite("beta", "Beta", "<lastarchivename>shop</lastarchivename>");
  const QString gamma = MakeSite("gamma", "Gamma");
  const QString delta = MakeSite("delta", "Delta Site");
  zvtest::ModalDriver guard({}, 30000);
  TZvMainForm& w = Form();
  // The multi-site page lists known sites, so the sites that are not open are made known first.
  // Alpha is already open.
  for (const QString& s : {delta, gamma, beta}) w.AddToMRU(s);
  TZvMainFrameSiteProps* p = Props();
  FFolder = PathOf("bk");
  p->sbtBrowseBackupFolderClick();
  w.SaveSite(false);
  WriteFile("bk/shop.zva", "one");
  // With shop and shop-0001 taken, the next free name for Beta is shop-0002.
  WriteFile("bk/shop-0001.zva", "two");
  w.GotoFrame(20, 2);
  p->pgcBackupType->setCurrentWidget(p->tabMultipleSites);
  const auto rows = p->BackupSiteRows();
  ASSERT_GE(rows.size(), 4);
  QMap<QString, int> byTitle;
  // Rows are looked up by title, so the test does not depend on the order of the grid.
  for (int i = 0; i < rows.size(); ++i) byTitle[rows[i].title] = i;
  // Beta's name comes from the last archive name stored in its file; Delta has none, so its title
  // is used with the blank turned into a dash.
  EXPECT_EQ(rows[byTitle["Beta"]].name, "shop");
  EXPECT_EQ(rows[byTitle["Delta Site"]].name, "Delta-Site");
  // Editing names: blanks become dashes, forbidden characters go with a warning, blanks keep.
  const int d = byTitle["Delta Site"];
  // Column 1 is the archive name and column 2 the password.
  p->vstSitesNewText(d, 1, "my site");
  EXPECT_EQ(p->BackupSiteRows()[d].name, "my-site");
  FMessages.clear();
  p->vstSitesNewText(d, 1, "a:b");
  EXPECT_EQ(p->BackupSiteRows()[d].name, "ab");
  EXPECT_EQ(FMessages.size(), 1);
  p->vstSitesNewText(d, 1, "   ");
  EXPECT_EQ(p->BackupSiteRows()[d].name, "ab");
  // The blanks around the password are dropped: the archive is later opened with plain "pw".
  p->vstSitesNewText(byTitle["Beta"], 2, " pw ");

  auto* model = p->FSitesModel;
  model->item(byTitle["Beta"], 0)->setCheckState(Qt::Checked);
  model->item(byTitle["Alpha"], 0)->setCheckState(Qt::Checked);
  // Gamma is listed but not checked, so its file must keep every byte.
  const QByteArray gammaBefore = ReadFile("sites/gamma/site14.xml");
  p->btnBackupAllClick();
  EXPECT_EQ(p->lblStatusTitleBk->text(), "Backup successfully created.") << p->lblBackupStatusDetails->text().toStdString();
  EXPECT_TRUE(p->lblBackupStatusDetails->text().contains("2 Sites. Total : "));
  EXPECT_EQ(ReadFile("bk/shop.zva"), "one");
  EXPECT_TRUE(QFileInfo::exists(PathOf("bk/shop-0002.zva")));
  EXPECT_TRUE(QFileInfo::exists(PathOf("bk/Alpha.zva")));
  EXPECT_EQ(ReadFile("sites/gamma/site14.xml"), gammaBefore);
  // Beta's file holds the grid's password, enciphered, and a backup date.
  TXMLParser betaXml(beta, false);
  // Beta is not the open site, so its values are read from its file. Alpha is open and is asked
  // through the current site object below.
  EXPECT_FALSE(betaXml.ReadString("site.general.backup_password").isEmpty());
  EXPECT_NE(betaXml.ReadString("site.general.backup_password"), "pw");
  EXPECT_FALSE(betaXml.ReadString("site.general.lastbackupdate.year").isEmpty());
  EXPECT_EQ(w.CurrentSite()->GetLastArchiveName(), "Alpha");
  // A finished run clears the check marks, so another click does not back up the same sites again.
  for (int r = 0; r < model->rowCount(); ++r) EXPECT_EQ(model->item(r, 0)->checkState(), Qt::Unchecked);
  if (zvtest::HavePeer("7z")) {
    QString out;
    EXPECT_EQ(zvtest::RunTool("7z", {"t", "-ppw", PathOf("bk/shop-0002.zva")}, &out), 0) << out.toStdString();
  }
  // shop, shop-0001 and the new shop-0002 now exist, which makes 0003 the next number. The result
  // is a bare file name without its folder.
  EXPECT_EQ(TZvMainFrameSiteProps::MakeBackupName(PathOf("bk/shop.zva")), "shop-0003.zva");
  EXPECT_FALSE(guard.TimedOut());
}

// Tells a file left alone from one removed and written anew, which content cannot do because both
// hold the same bytes. Returns 0 when the path cannot be examined.
ino_t InodeOf(const QString& path) {
  struct stat st;
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(SiteBackupPagesTest, PortableSendCopiesOnlyWhatChanged) {
  MakeSite("alpha", "Alpha");
  zvtest::ModalDriver guard({}, 30000);
  TZvMainForm& w = Form();
  TZvMainFrameSiteProps* p = Props();
  w.AddToMRU(PathOf("sites/alpha/site14.xml"));

  // The program's own device is refused.
  FFolder = PathOf("usb");
  // This folder lies in the same temporary tree as the program file, hence on the same device,
  // which is what the refusal depends on.
  QDir().mkpath(FFolder);
  p->btnBrowseUSBClick();
  EXPECT_TRUE(p->edtUSBPath->text().endsWith("/usb/PortableZarvo14/"));
  FMessages.clear();
  p->btnUSBStartClick();
  ASSERT_EQ(FMessages.size(), 1);
  EXPECT_TRUE(FMessages[0].startsWith("Your portable folder can't be on the same drive/device"));

  // Another device: the shared-memory file system, when there is one.
  QTemporaryDir other(QStringLiteral("/dev/shm/zv-usb-XXXXXX"));
  // Sending needs a target on a device other than the program's. Without one the rest is skipped,
  // but the refusal above has already been checked.
  if (!other.isValid() || !QFileInfo(QStringLiteral("/dev/shm")).isDir()) GTEST_SKIP() << "no second device";
  FFolder = other.path();
  p->btnBrowseUSBClick();
  w.SaveSite(false);
  p->rbtUSBSend->setChecked(true);
  // setChecked() does not emit clicked(), so the handler that prepares the list of sites is called
  // by hand.
  p->rbtUSBSendClick();
  ASSERT_GE(p->lbxUSBSiteList->count(), 1);
  for (int i = 0; i < p->lbxUSBSiteList->count(); ++i) p->lbxUSBSiteList->item(i)->setCheckState(Qt::Checked);
  FMessages.clear();
  p->btnUSBStartClick();
  const QString u = other.path() + "/PortableZarvo14/";
  EXPECT_TRUE(QFileInfo::exists(u + "Data/alpha/site14.xml")) << FMessages.join("|").toStdString();
  EXPECT_TRUE(QFileInfo::exists(u + "App/Zarvo14/Zarvo.portable"));
  EXPECT_TRUE(QFileInfo::exists(u + "App/Zarvo14/zarvo"));
  EXPECT_TRUE(QFileInfo::exists(u + "App/Zarvo14/zarvo.dat"));
  EXPECT_TRUE(QFileInfo::exists(u + "ZarvoPortable.sh"));
  EXPECT_FALSE(QFileInfo::exists(u + "App/Zarvo14/unins000.exe"));
  EXPECT_FALSE(QFileInfo::exists(u + "App/Zarvo14/Portable"));
  ASSERT_NE(w.CurrentSite(), nullptr) << "the site open before is open again";
  // Taken after the first send, as the reference for the second one.
  const ino_t first = InodeOf(u + "Data/alpha/site14.xml");
  // Choosing the send direction again prepares the list anew, so the sites are checked once more
  // before the second start.
  p->rbtUSBSendClick();
  for (int i = 0; i < p->lbxUSBSiteList->count(); ++i) p->lbxUSBSiteList->item(i)->setCheckState(Qt::Checked);
  p->btnUSBStartClick();
  EXPECT_EQ(InodeOf(u + "Data/alpha/site14.xml"), first) << "a second send copies nothing new";
  EXPECT_FALSE(guard.TimedOut());
}

}  // namespace

} // namespace test_fzvSitePropsBackup
