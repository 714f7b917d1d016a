#include "zvSiteBuildTestSupport.h"

#include <QtCore/QThread>

#include "uzvFolders.h"
#include "uzvSiteAssets.h"
#include "uzvStagedOutput.h"

namespace zvtest {
namespace test_uzvSiteAssets {

class AssetCopyTest : public SiteBuildTest {
protected:
  void SetUp() override {
    SiteBuildTest::SetUp();
    FSite->FDirOutput = PathOf(QStringLiteral("out/"));
    QDir().mkpath(FSite->FDirOutput);
  }
  QString Out(const QString& rel) const { return FSite->FDirOutput + rel; }
  void AttachToField(const QStringList& files) {
    TXMLTag* field = FSite->XMLData()->FindTag(QStringLiteral("site.fields"), true)->AddChild(QStringLiteral("field"));
    field->WriteString(QStringLiteral("name"), QStringLiteral("f1"));
    field->WriteString(QStringLiteral("files"), files.join(QStringLiteral("\r\n")));
  }
  static void SetTime(const QString& file, const QDateTime& time) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
  }
};

TEST_F(AssetCopyTest, ExternalFieldsCopyWhatChanged) {
  const QString fresh = PathOf(QStringLiteral("ext/fresh.pdf"));
  const QString same = PathOf(QStringLiteral("ext/same.pdf"));
  Put(fresh, "fresh");
  Put(same, "new bytes, longer");
  const QDateTime t = QDateTime::currentDateTime().addSecs(-3600);
  SetTime(same, t);
  // The copy in the output has the source's time but another size: it stays.
  Put(Out("_fields/same.pdf"), "old");
  SetTime(Out("_fields/same.pdf"), t);
  AttachToField({fresh, same, PathOf(QStringLiteral("ext/missing.pdf"))});

  UpdateExternalFields(*FSite);
  EXPECT_EQ(Read(Out("_fields/fresh.pdf")), "fresh");
  EXPECT_EQ(GetFileDateTime(Out("_fields/fresh.pdf")), GetFileDateTime(fresh));
  EXPECT_EQ(Read(Out("_fields/same.pdf")), "old");
  EXPECT_FALSE(QFileInfo::exists(Out("_fields/missing.pdf")));
}

TEST_F(AssetCopyTest, ScriptCleanupKeepsWhatTheSiteUses) {
  // Nine template folders: the obsolete-folder pass is left out and says so.
  DeleteFolderTree(ScriptsDir());
  for (int i = 0; i < 8; ++i) QDir().mkpath(ScriptsDir() + QStringLiteral("pkg%1").arg(i));
  QDir().mkpath(ScriptsDir() + QStringLiteral(".git"));
  QDir().mkpath(ScriptsDir() + QStringLiteral("jquery"));
  Put(Out("_scripts/obsolete/x.js"), "x");
  Put(Out("_scripts/JQuery/ui/locales/jquery.ui.datepicker-de.js"), "de");
  FSite->SetFMLVars(FSite->GetSiteISO639Code(), false);
  HeadlessAppServices().Reset();
  CleanupPublishedScripts(*FSite, false);
  EXPECT_TRUE(QFileInfo::exists(Out("_scripts/obsolete/x.js")));
  EXPECT_TRUE(LogHas(QStringLiteral("CleanupPublishedScripts: 9 dossier(s) lus dans les templates (<10)")));

  // Ten: folders the templates lack go, letter case aside.
  QDir().mkpath(ScriptsDir() + QStringLiteral("bootstrap"));
  const QString locales = QStringLiteral("_scripts/jquery/ui/locales/jquery.ui.datepicker-");
  for (const char* lang : {"de", "en-GB", "fr", "fr-CH"}) Put(Out(locales + QLatin1String(lang) + QStringLiteral(".js")), "l");
  const char* named[] = {"_scripts/jquery/ui/jquery.ui.min.js", "_scripts/bootstrap/fonts/FontAwesome.otf",
                         "_scripts/bootstrap/fonts/fontawesome-webfont.svg", "_scripts/bootstrap/css/bootstrap-rtl.min.css",
                         "_scripts/bootstrap/css/bootstrap.flat.min.css", "_scripts/zvscripts.ver"};
  for (const char* file : named) Put(Out(QLatin1String(file)), "n");
  Put(Out("_scripts/bootstrap/css/bootstrap.min.css"), "kept");
  HeadlessAppServices().Reset();
  CleanupPublishedScripts(*FSite, false);
  EXPECT_FALSE(QFileInfo::exists(Out("_scripts/obsolete")));
  EXPECT_TRUE(QFileInfo::exists(Out("_scripts/JQuery/ui/locales/jquery.ui.datepicker-de.js")));
  EXPECT_FALSE(LogHas(QStringLiteral("CleanupPublishedScripts")));
  ASSERT_EQ(SiteLanguageSet(*FSite), QStringLiteral(";en;de;"));
  EXPECT_TRUE(QFileInfo::exists(Out(locales + QStringLiteral("de.js"))));
  EXPECT_TRUE(QFileInfo::exists(Out(locales + QStringLiteral("en-GB.js"))));
  EXPECT_FALSE(QFileInfo::exists(Out(locales + QStringLiteral("fr.js"))));
  EXPECT_FALSE(QFileInfo::exists(Out(locales + QStringLiteral("fr-CH.js"))));
  for (const char* file : named) EXPECT_FALSE(QFileInfo::exists(Out(QLatin1String(file)))) << file;
  EXPECT_TRUE(QFileInfo::exists(Out("_scripts/bootstrap/css/bootstrap.min.css")));

  // A theme with the flat variant keeps it.
  Put(Out("_scripts/bootstrap/css/bootstrap.flat.min.css"), "n");
  CleanupPublishedScripts(*FSite, true);
  EXPECT_TRUE(QFileInfo::exists(Out("_scripts/bootstrap/css/bootstrap.flat.min.css")));
}

// The build's mirror leaves out what the clean-up deletes, by the same rules: a path is left
// out exactly when the clean-up removes it.
TEST_F(AssetCopyTest, UnpublishedScriptsAreWhatTheCleanupRemoves) {
  DeleteFolderTree(ScriptsDir());
  for (const char* pkg : {"bootstrap", "jquery", "css", "a", "b", "c", "d", "e", "f", "g", "h"})
    QDir().mkpath(ScriptsDir() + QLatin1String(pkg));
  FSite->SetFMLVars(FSite->GetSiteISO639Code(), false);
  ASSERT_EQ(SiteLanguageSet(*FSite), QStringLiteral(";en;de;"));
  const QStringList files{"zvscripts.ver",
                          "top.js",
                          "obsolete/x.js",
                          "css/marquee.css",
                          "css.js",
                          "Bootstrap/css/bootstrap.min.css",
                          "bootstrap/css/bootstrap-rtl.min.css",
                          "bootstrap/css/bootstrap.flat.min.css",
                          "bootstrap/css/bootstrap.min.css",
                          "bootstrap/fonts/fontawesome-webfont.ttf",
                          "bootstrap/fonts/fontawesome-webfont.woff",
                          "jquery/ui/jquery.ui.min.js",
                          "jquery/ui/locales/jquery.ui.datepicker-de.js",
                          "jquery/ui/locales/jquery.ui.datepicker-en-GB.js",
                          "jquery/ui/locales/jquery.ui.datepicker-fr-CH.js",
                          "jquery/ui/locales/JQuery.UI.Datepicker-FR.JS",
                          "jquery/ui/locales/jquery.ui.datepicker-.js",
                          "jquery/ui/locales/old/jquery.ui.datepicker-fr.js",
                          "jquery/ui/jquery.ui.datepicker-fr.js"};
  for (bool flat : {false, true}) {
    DeleteFolderTree(Out("_scripts"));
    for (const QString& f : files) Put(Out("_scripts/" + f), "x");
    CleanupPublishedScripts(*FSite, flat);
    const TUnpublishedScripts unpublished(*FSite, flat);
    for (const QString& f : files)
      EXPECT_EQ(unpublished.Contains(f), !QFileInfo::exists(Out("_scripts/" + f))) << qPrintable(f) << " flat " << flat;
  }
  // The folder of a package the program lacks is left out as what it holds is.
  EXPECT_TRUE(TUnpublishedScripts(*FSite, false).Contains(u"obsolete/deeper/y.js"));
  EXPECT_FALSE(TUnpublishedScripts(*FSite, false).Contains(u".hidden/y.js"));
}

TEST_F(AssetCopyTest, ZippingPacksEveryFileUnderItsOwnName) {
  const QString source = PathOf(QStringLiteral("downloads/"));
  Put(source + QStringLiteral("manual.pdf"), QByteArray(3000, 'p'));
  Put(source + QStringLiteral("ready.zip"), "as it is");
  Put(source + QStringLiteral("sub/inner.txt"), "not packed");
  const QString target = PathOf(QStringLiteral("packed/"));
  EXPECT_EQ(CopyFolderZippingFiles(source, target, QString()), 0);
  EXPECT_TRUE(UnzipAccepts(target + QStringLiteral("manual.pdf")));
  EXPECT_EQ(Read(target + QStringLiteral("ready.zip")), "as it is");
  EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("sub")));

  const QString withExt = PathOf(QStringLiteral("packed2/"));
  CopyFolderZippingFiles(source, withExt, QStringLiteral(".zip"));
  EXPECT_TRUE(UnzipAccepts(withExt + QStringLiteral("manual.zip")));
  EXPECT_FALSE(QFileInfo::exists(withExt + QStringLiteral("manual.pdf")));

  // An empty folder gives no archive and no target folder.
  QDir().mkpath(PathOf(QStringLiteral("nothing")));
  CopyFolderZippingFiles(PathOf(QStringLiteral("nothing")), PathOf(QStringLiteral("none")), QString());
  EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("none"))));
}

TEST_F(AssetCopyTest, StagedOutputNeverWritesThroughToThePreviousOutput) {
  const QString output = PathOf(QStringLiteral("site-out/"));
  Put(output + QStringLiteral("a.html"), "a");
  Put(output + QStringLiteral("_media/p.png"), "p");
  const auto before = Snapshot(output);

  TZvStagedOutput staged;
  ASSERT_TRUE(staged.Begin(output));
  // Syncing on a thread of its own while the build writes changes none of this.
  staged.SyncInBackground(1);
  const QString stage = staged.StagingFolder();
  EXPECT_TRUE(staged.IsUnchanged(QStringLiteral("a.html")));
  // Writers of the build replace files; the previous output keeps its bytes.
  ASSERT_TRUE(SaveTextFileAnsi(stage + QStringLiteral("a.html"), QStringLiteral("changed")));
  ASSERT_TRUE(SaveTextFileAnsi(stage + QStringLiteral("_media/p.png"), QStringLiteral("p")));
  ASSERT_TRUE(CopyFileReplacing(stage + QStringLiteral("a.html"), stage + QStringLiteral("b.html")).isEmpty());
  EXPECT_FALSE(staged.IsUnchanged(QStringLiteral("a.html")));
  EXPECT_TRUE(Snapshot(output) == before);
  staged.Discard();
  EXPECT_FALSE(QFileInfo::exists(stage));
  EXPECT_TRUE(Snapshot(output) == before);

  // Committed: the file written with the same bytes is the previous file, time included.
  ASSERT_TRUE(staged.Begin(output));
  staged.SyncInBackground(1);
  QThread::msleep(5);
  ASSERT_TRUE(SaveTextFileAnsi(stage + QStringLiteral("a.html"), QStringLiteral("changed")));
  ASSERT_TRUE(SaveTextFileAnsi(stage + QStringLiteral("_media/p.png"), QStringLiteral("p")));
  ASSERT_TRUE(staged.Commit());
  const auto after = Snapshot(output);
  EXPECT_EQ(staged.ChangedFiles(), 1);
  EXPECT_EQ(after.value(QStringLiteral("a.html")).bytes, "changed");
  EXPECT_TRUE(after.value(QStringLiteral("_media/p.png")) == before.value(QStringLiteral("_media/p.png")));
  EXPECT_FALSE(QFileInfo::exists(stage));
}

// The commit looks at the folders of a wide and deep tree on several threads: every file
// written again with the same bytes, at any depth, is the previous file again, and every
// other file written, also in a folder the build made, is counted.
TEST_F(AssetCopyTest, CommitKeepsSameBytesFilesThroughoutATree) {
  const QString output = PathOf(QStringLiteral("wide-out/"));
  QStringList files;
  for (int a = 0; a < 12; ++a)
    for (int b = 0; b < 3; ++b)
      for (const QString& rel : {QStringLiteral("f%1/g%2/x.txt"), QStringLiteral("f%1/g%2/h/y.txt")}) {
        files << rel.arg(a).arg(b);
        Put(output + files.last(), "old");
      }
  Put(output + QStringLiteral("top.html"), "top");
  const auto before = Snapshot(output);

  TZvStagedOutput staged;
  ASSERT_TRUE(staged.Begin(output));
  const QString stage = staged.StagingFolder();
  QThread::msleep(5);
  int rewritten = 0, changed = 0;
  for (qsizetype i = 0; i < files.size(); ++i) {
    if (i % 3 == 0) {
      ASSERT_TRUE(SaveTextFileAnsi(stage + files[i], QStringLiteral("old")));
      ++rewritten;
    } else if (i % 5 == 0) {
      ASSERT_TRUE(SaveTextFileAnsi(stage + files[i], QStringLiteral("new")));
      ++changed;
    }
  }
  ASSERT_GT(rewritten, 20);
  ASSERT_TRUE(QDir().mkpath(stage + QStringLiteral("f3/made")));
  ASSERT_TRUE(SaveTextFileAnsi(stage + QStringLiteral("f3/made/z.txt"), QStringLiteral("z")));
  ASSERT_TRUE(staged.Commit());
  EXPECT_EQ(staged.ChangedFiles(), changed + 1);
  const auto after = Snapshot(output);
  for (qsizetype i = 0; i < files.size(); ++i) {
    const QString& rel = files[i];
    if (i % 3 != 0 && i % 5 == 0) EXPECT_EQ(after.value(rel).bytes, "new") << rel.toStdString();
    else EXPECT_TRUE(after.value(rel) == before.value(rel)) << rel.toStdString();
  }
  EXPECT_EQ(after.value(QStringLiteral("f3/made/z.txt")).bytes, "z");
  EXPECT_TRUE(after.value(QStringLiteral("top.html")) == before.value(QStringLiteral("top.html")));
}

// A commit that changed few files sets the previous tree aside; the next Begin makes its
// staging folder from it, however both trees changed meanwhile, and the result is the same
// hard-link copy of the output that a fresh one would be.
TEST_F(AssetCopyTest, StagedOutputTakesTheTreeSetAsideAndPutsItRight) {
  const QString output = PathOf(QStringLiteral("kept-out/")), spare = PathOf(QStringLiteral("data/_temp/previous-out"));
  for (int i = 0; i < 10; ++i) Put(output + QStringLiteral("p%1.html").arg(i), "page");
  Put(output + QStringLiteral("_media/pic.png"), "pic");
  Put(output + QStringLiteral("sub/deep/x.txt"), "x");
  Put(output + QStringLiteral("tree/a/b/c.txt"), "c");
  Put(output + QStringLiteral("tree/a/gone.txt"), "gone");
  Put(output + QStringLiteral("file-then-folder"), "file");
  QDir().mkpath(output + QStringLiteral("empty"));
  ASSERT_TRUE(QFile::link(QStringLiteral("p0.html"), output + QStringLiteral("link.html")));

  TZvStagedOutput staged;
  ASSERT_TRUE(staged.Begin(output, nullptr, spare));
  ASSERT_TRUE(SaveTextFileAnsi(staged.StagingFolder() + QStringLiteral("p1.html"), QStringLiteral("changed")));
  ASSERT_TRUE(staged.Commit());
  EXPECT_EQ(staged.ChangedFiles(), 1);
  // The previous tree, set aside: the old page and links to the files that stayed.
  EXPECT_EQ(Read(spare + QStringLiteral("/p1.html")), "page");
  EXPECT_TRUE(Snapshot(spare + u'/').value(QStringLiteral("p2.html")) == Snapshot(output).value(QStringLiteral("p2.html")));
  EXPECT_FALSE(QFileInfo::exists(TZvStagedOutput::StagingFolderFor(output)));

  // Both trees change before the next build.
  Put(output + QStringLiteral("new.html"), "new");
  QFile::remove(output + QStringLiteral("p2.html"));
  ASSERT_TRUE(SaveTextFileAnsi(output + QStringLiteral("_media/pic.png"), QStringLiteral("other pic")));
  ASSERT_TRUE(DeleteFolderTree(output + QStringLiteral("sub")));
  Put(output + QStringLiteral("sub"), "a file where a folder was");
  QFile::remove(output + QStringLiteral("file-then-folder"));
  Put(output + QStringLiteral("file-then-folder/inner.txt"), "inner");
  QFile::remove(output + QStringLiteral("link.html"));
  ASSERT_TRUE(QFile::link(QStringLiteral("p3.html"), output + QStringLiteral("link.html")));
  QDir().mkpath(output + QStringLiteral("empty2"));
  // Deep in the tree, where the folders are put right on other threads.
  ASSERT_TRUE(SaveTextFileAnsi(output + QStringLiteral("tree/a/b/c.txt"), QStringLiteral("other c")));
  QFile::remove(output + QStringLiteral("tree/a/gone.txt"));
  Put(output + QStringLiteral("tree/a/b/new/n.txt"), "n");
  Put(spare + QStringLiteral("/tree/a/b/stale.txt"), "not in the output");
  Put(spare + QStringLiteral("/extra.txt"), "not in the output");
  Put(spare + QStringLiteral("/extra-folder/e.txt"), "not in the output");
  // A link to a folder elsewhere: putting the tree right removes the link only.
  Put(PathOf(QStringLiteral("elsewhere/keep.txt")), "kept");
  ASSERT_TRUE(QFile::link(PathOf(QStringLiteral("elsewhere")), spare + QStringLiteral("/extra-link")));
  const auto before = Snapshot(output);

  ASSERT_TRUE(staged.Begin(output, nullptr, spare));
  const QString stage = staged.StagingFolder();
  EXPECT_FALSE(QFileInfo::exists(spare));
  EXPECT_TRUE(Snapshot(stage) == before);
  EXPECT_EQ(Snapshot(stage).keys(), before.keys());
  for (const char* folder : {"empty", "empty2", "file-then-folder"}) EXPECT_TRUE(QFileInfo(stage + QLatin1String(folder)).isDir()) << folder;
  EXPECT_FALSE(QFileInfo::exists(stage + QStringLiteral("extra-folder")));
  EXPECT_FALSE(QFileInfo(stage + QStringLiteral("extra-link")).isSymLink());
  EXPECT_EQ(Read(PathOf(QStringLiteral("elsewhere/keep.txt"))), "kept");
  EXPECT_EQ(QFileInfo(stage + QStringLiteral("link.html")).symLinkTarget(), stage + QStringLiteral("p3.html"));
  // Every file is the output's own (links are made anew, as in any copy).
  for (const QString& rel : before.keys())
    if (!QFileInfo(output + rel).isSymLink()) {
      EXPECT_TRUE(staged.IsUnchanged(rel)) << rel.toStdString();
    }
  // The files and links directly in the staging folder, as noted while it was put right, are
  // those a listing finds, none of them written since.
  QStringList top;
  for (const QByteArray& name : staged.FilesAtBegin()) top << QFile::decodeName(name);
  QStringList listed = QDir(stage).entryList(QDir::Files | QDir::System | QDir::Hidden);
  top.sort();
  listed.sort();
  EXPECT_EQ(top, listed);
  QStringList untouched = staged.UntouchedFiles();
  untouched.sort();
  EXPECT_EQ(untouched, listed);
  EXPECT_TRUE(staged.HadAtBegin(QStringLiteral("link.html")));
  // The files the build claims (those it keeps) are no longer among the unclaimed ones; a name
  // it never had claims nothing.
  staged.ClaimAtBegin("link.html");
  staged.ClaimAtBegin("no-such-file.html");
  QStringList unclaimed;
  for (const QByteArray& name : staged.UnclaimedAtBegin()) unclaimed << QFile::decodeName(name);
  unclaimed.sort();
  listed.removeOne(QStringLiteral("link.html"));
  EXPECT_EQ(unclaimed, listed);
  staged.Discard();
  EXPECT_TRUE(Snapshot(output) == before);

  // A build that changes many files leaves no tree aside (it is deleted in the background);
  // nor does one without an output, which also deletes what an earlier run left to delete.
  const QString temp = PathOf(QStringLiteral("data/_temp/"));
  const auto tempEntries = [&] { return QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); };
  ASSERT_TRUE(staged.Begin(output, nullptr, spare));
  for (int i = 3; i < 10; ++i)
    ASSERT_TRUE(SaveTextFileAnsi(staged.StagingFolder() + QStringLiteral("p%1.html").arg(i), QStringLiteral("rewritten")));
  ASSERT_TRUE(staged.Commit());
  EXPECT_FALSE(QFileInfo::exists(spare));
  TZvStagedOutput::WaitForDeletions();
  EXPECT_TRUE(tempEntries().isEmpty()) << tempEntries().join(u' ').toStdString();
  EXPECT_EQ(Read(output + QStringLiteral("p3.html")), "rewritten");
  EXPECT_EQ(Read(output + QStringLiteral("p1.html")), "changed");
  Put(spare + QStringLiteral("/stale.txt"), "stale");
  Put(temp + QStringLiteral("previous-out.deleting-1-0/left.txt"), "left by a run that ended");
  Put(temp + QStringLiteral("other/kept.txt"), "not the build's");
  const QString fresh = PathOf(QStringLiteral("fresh-kept-out/"));
  // Nor does an empty output folder (emptied by hand) take the tree: it has nothing of it.
  for (const bool emptied : {false, true}) {
    Put(spare + QStringLiteral("/stale.txt"), "stale");
    if (emptied) QDir().mkpath(fresh);
    ASSERT_TRUE(staged.Begin(fresh, nullptr, spare));
    EXPECT_TRUE(Snapshot(staged.StagingFolder()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(spare));
    staged.Discard();
    TZvStagedOutput::WaitForDeletions();
    EXPECT_EQ(tempEntries(), QStringList{QStringLiteral("other")}) << emptied;
  }

  // A link in the spare's place is never taken for a tree set aside: the link goes, the folder
  // it names stays as it was.
  ASSERT_TRUE(QFile::link(PathOf(QStringLiteral("elsewhere")), spare));
  ASSERT_TRUE(staged.Begin(output, nullptr, spare));
  EXPECT_TRUE(Snapshot(staged.StagingFolder()) == Snapshot(output));
  EXPECT_FALSE(QFileInfo(spare).isSymLink());
  staged.Discard();
  TZvStagedOutput::WaitForDeletions();
  EXPECT_EQ(Snapshot(PathOf(QStringLiteral("elsewhere/"))).keys(), QStringList{QStringLiteral("keep.txt")});
  EXPECT_EQ(Read(PathOf(QStringLiteral("elsewhere/keep.txt"))), "kept");
}

// The staging folder holds the whole previous tree: hidden files, deep and empty folders,
// links as links. A first build (no output yet) counts every file as new.
TEST_F(AssetCopyTest, StagedOutputMirrorsTheWholeTree) {
  const QString output = PathOf(QStringLiteral("tree-out/"));
  Put(output + QStringLiteral(".htaccess"), "deny");
  Put(output + QStringLiteral("a.html"), "a");
  Put(output + QStringLiteral("sub/deep/x.txt"), "x");
  QDir().mkpath(output + QStringLiteral("empty"));
  ASSERT_TRUE(QFile::link(QStringLiteral("a.html"), output + QStringLiteral("sub/../link.html")));
  // A link to a folder elsewhere: deleting the previous tree removes the link only.
  Put(PathOf(QStringLiteral("elsewhere/keep.txt")), "kept");
  ASSERT_TRUE(QFile::link(PathOf(QStringLiteral("elsewhere")), output + QStringLiteral("sub/outside")));
  const auto before = Snapshot(output);

  TZvStagedOutput staged;
  ASSERT_TRUE(staged.Begin(output));
  const QString stage = staged.StagingFolder();
  EXPECT_TRUE(Snapshot(stage) == before);
  EXPECT_TRUE(QFileInfo(stage + QStringLiteral("empty")).isDir());
  EXPECT_EQ(QFileInfo(stage + QStringLiteral("link.html")).symLinkTarget(), stage + QStringLiteral("a.html"));
  ASSERT_TRUE(staged.Commit());
  EXPECT_EQ(staged.ChangedFiles(), 0);
  EXPECT_TRUE(Snapshot(output) == before);
  EXPECT_TRUE(QFileInfo(output + QStringLiteral("empty")).isDir());
  EXPECT_TRUE(QFileInfo(output + QStringLiteral("link.html")).isSymLink());
  EXPECT_TRUE(QFileInfo(output + QStringLiteral("sub/outside")).isSymLink());
  EXPECT_FALSE(QFileInfo::exists(stage));
  EXPECT_EQ(Read(PathOf(QStringLiteral("elsewhere/keep.txt"))), "kept");

  const QString fresh = PathOf(QStringLiteral("fresh-out/"));
  ASSERT_TRUE(staged.Begin(fresh));
  Put(staged.StagingFolder() + QStringLiteral("index.html"), "i");
  Put(staged.StagingFolder() + QStringLiteral("_frame/style.css"), "s");
  ASSERT_TRUE(staged.Commit());
  EXPECT_EQ(staged.ChangedFiles(), 2);
  EXPECT_EQ(Snapshot(fresh).keys(), QStringList({"_frame/style.css", "index.html"}));
}

} // namespace test_uzvSiteAssets
} // namespace zvtest
