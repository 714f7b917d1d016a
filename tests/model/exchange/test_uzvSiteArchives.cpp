/*
 * Backs up site folders into zip archives, restores them with or without a password, checks
 * archive end records and makes new site folders from a title or a template. A successful call to
 * back up, zip or restore answers with an empty string, so the tests compare that string first and
 * then look at the files left on disk. The unzip tool reads the archives as an independent
 * witness. Prompts are answered from a queue in the shared headless application services, which
 * also collect the messages, so a test that restores several times resets them between attempts.
 */
#include <gtest/gtest.h>

#include "sDVZipUnzip.h"
#include "uzvSiteArchives.h"
#include "zvSiteTestSupport.h"

namespace test_uzvSiteArchives {

namespace {

class SiteArchivesTest : public zvtest::SiteTest {
protected:
  // Only SitesDir is changed in the current folder settings; the other folders stay as the base
  // SetUp left them. Copied sites land under "sites", not "mysites", so they never take up a
  // folder name that a new site might want.
  void SetUp() override {
    SiteTest::SetUp();
    TZvFolders f = ZvFolders();
    f.SitesDir = PathOf(QStringLiteral("mysites"));
    SetZvFolders(f);
    QDir().mkpath(SitesDir());
  }

  // A site folder with something in every excluded place.
  QString MakeSiteWithClutter() {
    const QString site = CopySite(QStringLiteral("new"));
    for (const char* name :
         {"Backup/old.txt", "Data/_frame/_work/w.txt", "Data/_frame/keep.txt", "Design/page.html",
          "Design/style.css", "Data/_temp/t.txt", "Preview/index.html", "Publish/index.html",
          "old.zva", "Data/_downloads/manual.pdf"})
      WriteFile(QStringLiteral("sites/new/") + QString::fromLatin1(name), "x");
    return site;
  }

  // Lists the entries with unzip's -Z1 mode, one bare name per line. Sorting makes the result
  // independent of the order in which the files were packed.
  static QStringList ArchiveNames(const QString& archive) {
    QString out;
    zvtest::RunTool(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive}, &out);
    QStringList names = out.split(u'\n', Qt::SkipEmptyParts);
    for (QString& n : names) n = n.trimmed();
    names.sort();
    return names;
  }
};

TEST_F(SiteArchivesTest, BackupLeavesOutTheWorkFoldersAndPassesTheArchiveTest) {
  zvtest::NeedPeer("unzip");
  const QString site = MakeSiteWithClutter();
  const QString zva = PathOf(QStringLiteral("out/site.zva"));
  QDir().mkpath(PathOf(QStringLiteral("out")));

  ASSERT_EQ(TZvSiteArchives::BackupSite(zva, QStringLiteral("Before the redesign"), site, QString()),
            QString());
  QString out;
  EXPECT_EQ(zvtest::RunTool(QStringLiteral("unzip"), {QStringLiteral("-t"), zva}, &out), 0) << out.toStdString();
  EXPECT_EQ(GetZipComment(zva), QStringLiteral("Before the redesign"));
  // The whole sorted list is compared as one string, so a surplus entry fails as well as a missing
  // one. Capitals sort before small letters, which puts site14.xml last.
  EXPECT_EQ(ArchiveNames(zva).join(u' ').toStdString(),
            "Data/_downloads/manual.pdf Data/_frame/keep.txt "
            "Data/_locales/LCSiteMessages-de.txt Design/style.css site14.xml");

  // An additional mask names the downloads folder.
  ASSERT_EQ(TZvSiteArchives::BackupSite(zva, QString(), site, QStringLiteral("\\Data\\_downloads")),
            QString());
  // The second backup goes to the same path as the first, so these two checks also show that
  // neither the old entries nor the old comment are carried over.
  EXPECT_FALSE(ArchiveNames(zva).contains(QStringLiteral("Data/_downloads/manual.pdf")));
  EXPECT_EQ(GetZipComment(zva), QString());
}

TEST_F(SiteArchivesTest, AnArchiveWithNoEntryIsDeletedAndReported) {
  const QString site = PathOf(QStringLiteral("sites/empty/"));
  // The only file lies in Preview, which a backup leaves out, so nothing remains to be packed.
  WriteFile(QStringLiteral("sites/empty/Preview/index.html"), "x");
  const QString zva = PathOf(QStringLiteral("empty.zva"));
  EXPECT_EQ(TZvSiteArchives::BackupSite(zva, QString(), site, QString()),
            QStringLiteral("An error occurred. Backup aborted. (empty.zva)"));
  EXPECT_FALSE(QFileInfo::exists(zva));
}

TEST_F(SiteArchivesTest, EndRecordCheck) {
  const QString zva = PathOf(QStringLiteral("a.zva"));
  // Four signature bytes and 18 zero bytes make 22, the size of a zip end record without a
  // comment. The zeros also set its entry counts to 0.
  QByteArray endRecord("PK\x05\x06", 4);
  endRecord += QByteArray(18, '\0');
  // In the last case the record starts at offset 30, behind filler, and its bytes 10 and 11, the
  // total number of entries, are 02 00, little-endian for 2. A file is refused when it is too
  // short or its end record counts no entry; a missing record alone does not refuse it.
  struct Case {
    QByteArray bytes;
    bool valid;
  } cases[] = {
      {QByteArray("PK\x05\x06", 4), false},                       // shorter than an end record
      {endRecord, false},                                         // no entry
      {QByteArray(40, 'a'), true},                                // no end record at all
      {QByteArray(30, 'a') + endRecord.left(10) + QByteArray("\x02\x00", 2) + endRecord.mid(12), true},
  };
  for (const Case& c : cases) {
    WriteFile(QStringLiteral("a.zva"), c.bytes);
    EXPECT_EQ(ZvaArchiveLooksValid(zva), c.valid) << c.bytes.toHex().toStdString();
  }
  // A missing file passes too, so a true result does not prove that there is an archive.
  EXPECT_TRUE(ZvaArchiveLooksValid(PathOf(QStringLiteral("missing.zva"))));
}

TEST_F(SiteArchivesTest, RestoreGivesThreePasswordAttempts) {
  const QString site = CopySite(QStringLiteral("new"));
  const QString zva = PathOf(QStringLiteral("locked.zva"));
  ASSERT_EQ(TZvSiteArchives::BackupSite(zva, QStringLiteral("Ask Anna"), site, QString(), {}, {},
                                        QStringLiteral("s3cret")),
            QString());
  const QString dest = PathOf(QStringLiteral("restored/"));
  auto& app = HeadlessAppServices();

  // Three wrong answers: nothing is written.
  app.QueueInput(QStringLiteral("a"));
  app.QueueInput(QStringLiteral("b"));
  app.QueueInput(QStringLiteral("c"));
  // The right password waits in fourth place: a fourth prompt would unpack the site, and the
  // checks below would fail.
  app.QueueInput(QStringLiteral("s3cret"));  // never asked for
  EXPECT_EQ(TZvSiteArchives::RestoreSite(zva, dest, {}, {}, ZvaPasswordRequest),
            QStringLiteral("Incorrect password"));
  EXPECT_FALSE(QFileInfo::exists(dest + QStringLiteral("site14.xml")));
  // One message goes with each prompt, and the archive comment at its end serves as a password
  // hint. The cancelled prompt further down accordingly leaves one message.
  EXPECT_EQ(app.Messages().size(), 3);
  EXPECT_TRUE(app.Messages().value(0).endsWith(QStringLiteral("Ask Anna")));
  EXPECT_EQ(UnzipArchiveComment, QStringLiteral("Ask Anna"));

  // Cancelling the prompt gives up at once.
  app.Reset();
  app.QueueInputCancel();
  EXPECT_EQ(TZvSiteArchives::RestoreSite(zva, dest, {}, {}, ZvaPasswordRequest),
            QStringLiteral("Incorrect password"));
  EXPECT_EQ(app.Messages().size(), 1);
  EXPECT_FALSE(QFileInfo::exists(dest + QStringLiteral("site14.xml")));

  // The right password on the third attempt restores everything.
  app.Reset();
  app.QueueInput(QStringLiteral("x"));
  app.QueueInput(QStringLiteral("y"));
  app.QueueInput(QStringLiteral("s3cret"));
  EXPECT_EQ(TZvSiteArchives::RestoreSite(zva, dest, {}, {}, ZvaPasswordRequest), QString());
  EXPECT_EQ(ReadFile(QStringLiteral("restored/site14.xml")), ReadFile(QStringLiteral("sites/new/site14.xml")));

  // A missing archive reports the unpacking error, not the password.
  EXPECT_FALSE(TZvSiteArchives::RestoreSite(PathOf(QStringLiteral("none.zva")), dest).isEmpty());
  EXPECT_NE(TZvSiteArchives::RestoreSite(PathOf(QStringLiteral("none.zva")), dest),
            QStringLiteral("Incorrect password"));
}

TEST_F(SiteArchivesTest, NewSiteFolderNames) {
  // These folders force a number onto the name. "Taken" and "Taken2" exist, so the title "Taken"
  // gets "Taken3"; "!!!" leaves no usable character, and as "2" exists it becomes "3".
  QDir().mkpath(SitesDir() + QStringLiteral("MonCafete"));
  QDir().mkpath(SitesDir() + QStringLiteral("Taken"));
  QDir().mkpath(SitesDir() + QStringLiteral("Taken2"));
  QDir().mkpath(SitesDir() + QStringLiteral("2"));
  // Blanks and punctuation go, but the underscore stays. Small accented letters lose their accent
  // while accented capitals are dropped: "Mon Café Été" gives "MonCafete", then a 2 because that
  // folder exists. "Twenty letters long!" is cut to 16 characters.
  const struct {
    const char16_t* title;
    const char16_t* folder;
  } cases[] = {
      {u"My site", u"Mysite"},
      {u"Mon Café Été", u"MonCafete2"},
      {u"Taken", u"Taken3"},
      {u"àâä ç éêèë ïî öô ûüù ÀÇ", u"aaaceeeeiioouuu"},
      {u"Twenty letters long!", u"Twentyletterslon"},
      {u"under_score-dash", u"under_scoredash"},
      {u"!!!", u"3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TZvSiteArchives::NewSiteFolderFor(QString::fromUtf16(c.title)),
              SitesDir() + QString::fromUtf16(c.folder) + u'/')
        << QString::fromUtf16(c.title).toStdString();
}

TEST_F(SiteArchivesTest, NewSiteFromTheDefaultTemplate) {
  // The template is a site archive carrying its description file.
  const QString tplSite = CopySite(QStringLiteral("new"));
  WriteFile(QStringLiteral("sites/new/template.ini"), "[Template]\r\n");
  QDir().mkpath(TemplatesDir() + QStringLiteral("themes"));
  ASSERT_EQ(ZipFolder(TZvSiteArchives::DefaultSiteTemplate(), tplSite, QStringLiteral("*.*"),
                      QString()),
            QString());

  auto open = NewSite(QStringLiteral("open"));
  ASSERT_EQ(HeadlessAppServices().CurrentSite(), open.get());
  TZvSiteArchives::CreateNewSite(QStringLiteral("Mon Café Été"));
  EXPECT_EQ(HeadlessAppServices().CurrentSite(), open.get()) << "the open site stays current";
  // No such folder exists in this test, so the name gets no number. The accents and blanks are
  // lost only in the folder name; the site's own name keeps them, as checked below.
  const QString dir = SitesDir() + QStringLiteral("MonCafete/");
  ASSERT_TRUE(QFileInfo::exists(dir + QStringLiteral("site14.xml")));
  EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("template.ini")));
  EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("Data/_locales/LCSiteMessages-de.txt")));
  {
    TZvSite site(dir + QStringLiteral("site14.xml"), true);
    EXPECT_EQ(site.GetName(), QStringLiteral("Mon Café Été"));
    EXPECT_FALSE(site.GetUseClausiaCookieConsent()) << "new sites use the program's own banner";
  }

  // Without a template the site is made in the folder given.
  QFile::remove(TZvSiteArchives::DefaultSiteTemplate());
  // Neither this folder nor its parents exist, and the path has no closing slash. The folder is
  // used as given instead of being derived from the title.
  const QString own = PathOf(QStringLiteral("elsewhere/deep/site"));
  TZvSiteArchives::CreateNewSite(QStringLiteral("Plain"), own);
  ASSERT_TRUE(QFileInfo::exists(own + QStringLiteral("/site14.xml")));
  TZvSite site(own + QStringLiteral("/site14.xml"), true);
  EXPECT_EQ(site.GetName(), QStringLiteral("Plain"));
  EXPECT_FALSE(site.GetUseClausiaCookieConsent());
}

TEST_F(SiteArchivesTest, ATemplateThatChoseTheLegalServiceKeepsIt) {
  const QString tplSite = CopySite(QStringLiteral("new"));
  {
    // The inner block ends the life of this site object before the folder is zipped, and the save
    // has to succeed, or the template would not carry the changed setting.
    TZvSite tpl(tplSite + QStringLiteral("/site14.xml"), true);
    tpl.SetUseClausiaCookieConsent(true);
    ASSERT_TRUE(tpl.Save(false));
  }
  QDir().mkpath(TemplatesDir() + QStringLiteral("themes"));
  ASSERT_EQ(ZipFolder(TZvSiteArchives::DefaultSiteTemplate(), tplSite, QStringLiteral("*.*"),
                      QString()),
            QString());
  TZvSiteArchives::CreateNewSite(QStringLiteral("Chosen"));
  TZvSite site(SitesDir() + QStringLiteral("Chosen/site14.xml"), true);
  // In the test before, the setting is off in the new site; here the template stores it as on, and
  // making the site must not overwrite that choice.
  EXPECT_TRUE(site.GetUseClausiaCookieConsent());
}

}  // namespace

} // namespace test_uzvSiteArchives
