#include "zvSiteBuildTestSupport.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QImageWriter>

#include "uzvBuildRecord.h"
#include "uzvPageMarkers.h"
#include "uzvPictureFiles.h"
#include "uzvServiceFiles.h"
#include "uzvStagedOutput.h"
#include "zvServiceTestSupport.h"
#include "uzvServiceFileSupport.h"

namespace zvtest {
namespace test_uzvGenerateSite {

// A first look at the tree a preview build gives: written first, then the cases below.
TEST_F(SiteBuildTest, TwoLanguagesGiveEveryPageOncePerLanguage) {
  Put(Design("_media/pic.png"), "png");
  Put(Design("_scripts/pkg/a.js"), "var a;");
  Put(Design("_fields/notes.txt"), "notes");
  Put(Design("_fonts/f.woff"), "font");
  // Left by an earlier build: the site no longer has them.
  Put(Preview("_media/gone.png"), "old");
  Put(Preview("stale.html"), "old page");

  RecordingProgress progress;
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("preview"), &progress, QString()));

  const QStringList pages = Pages(Preview());
  EXPECT_FALSE(pages.contains(QStringLiteral("stale.html"))) << pages.join(u' ').toStdString();
  // The pseudo-pages and the topics' pages of both languages.
  for (const char* page : {"_message.html", "_message-de.html", "_tos.html", "_tos-de.html", "index.html", "index-de.html",
                           "blog.html", "blog-de.html", "shop.html", "shop-de.html", "first-post.html", "first-post-de.html",
                           "shop-blue-mug.html", "shop-blue-mug-de.html"})
    EXPECT_TRUE(pages.contains(QLatin1String(page))) << page << " missing from " << pages.join(u' ').toStdString();
  EXPECT_GE(pages.filter(QStringLiteral("-de.")).size(), 14);
  // No search page without a search engine, no accounts page without logins.
  EXPECT_FALSE(pages.contains(QStringLiteral("_search.html")));

  EXPECT_EQ(Read(Preview("_media/pic.png")), "png");
  EXPECT_EQ(Read(Preview("_scripts/pkg/a.js")), "var a;");
  EXPECT_EQ(Read(Preview("_fields/notes.txt")), "notes");
  EXPECT_EQ(Read(Preview("_fonts/f.woff")), "font");
  EXPECT_FALSE(QFileInfo::exists(Preview("_media/gone.png")));
  EXPECT_TRUE(Read(Preview("_frame/print.css")).startsWith("#mainmenu,#button-cart"));
  for (const char* guard : {"_fields/index.html", "_media/index.html", "_scripts/index.html", "_frame/index.html"})
    EXPECT_EQ(Read(Preview(QLatin1String(guard))), zvservice::FolderGuardPage().toUtf8()) << guard;
  // No staging folder is left behind, and the site is back in design mode.
  EXPECT_FALSE(QFileInfo::exists(TZvStagedOutput::StagingFolderFor(Preview())));
  EXPECT_TRUE(FSite->FGP_Design);
  EXPECT_EQ(FSite->FDirOutput, FSite->FDirOutputDesign);
  // Step texts: the German topics carry the language's own name.
  bool german = false, english = false;
  for (const QString& text : progress.Texts) {
    if (text.startsWith(QLatin1String("Updating topic 1 on"))) {
      EXPECT_TRUE(text.contains(QLatin1String("\r\n"))) << text.toStdString();
      (text.endsWith(QLatin1String(" (Deutsch)")) ? german : english) = true;
    }
  }
  EXPECT_TRUE(german);
  EXPECT_TRUE(english);
}

TEST_F(SiteBuildTest, ThrowingTopicIsLoggedAndTheBuildGoesOn) {
  FSavedGeneratePage = BodyHooks().GeneratePage;
  auto original = FSavedGeneratePage;
  TZvTopic* bad = Topic(QStringLiteral("About002"));
  BodyHooks().GeneratePage = [original, bad](TZvSite& site, const TZvTopicRef& ref, const TZvItemRef& item) {
    if (ref.topic == bad) throw std::runtime_error("broken paragraph");
    return original(site, ref, item);
  };
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("preview"), nullptr, QString()));
  EXPECT_TRUE(LogHas(QStringLiteral("[EX(") + bad->GetTopicName() + QStringLiteral(")] broken paragraph")));
  EXPECT_GE(Pages(Preview()).size(), 10);
}

// Pages are written while the next ones are made: one that cannot be written (a folder in
// its place) is told at the end, and the others are written.
TEST_F(SiteBuildTest, APageThatCannotBeWrittenIsToldAtTheEnd) {
  ASSERT_TRUE(QDir().mkpath(Preview("index.html/in-the-way")));
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("preview"), nullptr, QString()));
  EXPECT_TRUE(LogHas(QStringLiteral("Cannot write \"") + TZvStagedOutput::StagingFolderFor(Preview()) +
                     QStringLiteral("index.html\"")));
  EXPECT_TRUE(LogHas(QStringLiteral("Build: 1 file(s) could not be written")));
  EXPECT_TRUE(QFileInfo(Preview("index.html/in-the-way")).isDir());
  EXPECT_GE(Pages(Preview()).size(), 10);
}

TEST_F(SiteBuildTest, RebuildRewritesNothing) {
  Put(Design("_media/pic.png"), "png");
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("preview"), nullptr, QString()));
  const auto before = Snapshot(Preview());
  ASSERT_GT(before.size(), 10);
  // A page the site no longer has goes; a file in a folder of the user's own stays.
  Put(Preview("stale.html"), "old page");
  Put(Preview("own/keep.html"), "mine");
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("preview"), nullptr, QString()));
  auto after = Snapshot(Preview());
  EXPECT_FALSE(after.contains(QStringLiteral("stale.html")));
  EXPECT_EQ(after.take(QStringLiteral("own/keep.html")).bytes, "mine");
  EXPECT_EQ(before.keys(), after.keys());
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    EXPECT_TRUE(after.value(it.key()) == it.value()) << it.key().toStdString() << " was rewritten";
}

// The markers the merge looks for are found in the pages of real builds as a search of each
// page finds them.
TEST_F(SiteBuildTest, PageMarkersOfBuiltPagesAnswerAsASearch) {
  for (const char* mode : {"preview", "publish"}) {
    ASSERT_TRUE(GenerateSite(*FSite, QLatin1String(mode), nullptr, QString()));
    const QString folder = QLatin1String(mode) == QLatin1String("publish") ? FSite->DirOutputPublish() : Preview();
    const QStringList pages = Pages(folder);
    ASSERT_GE(pages.size(), 10);
    for (const QString& name : pages) {
      const QString page = QString::fromUtf8(Read(folder + name));
      TZvPageMarkers markers;
      for (int i = 0; i < TZvPageMarkers::KnownCount(); ++i) {
        const QLatin1String m = TZvPageMarkers::Known(i);
        EXPECT_EQ(markers.Has(page, m), page.contains(m)) << mode << ' ' << name.toStdString() << ' ' << m.data();
      }
    }
  }
}

// A baseline JPEG of one colour.
QByteArray PlainJpeg(QRgb colour) {
  QImage img(64, 48, QImage::Format_RGB32);
  img.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(95);
  EXPECT_TRUE(writer.write(img));
  return bytes;
}

// The count of the last "images converted to Progressive JPEG" line of the log.
int LastJpegCount() {
  const QStringList lines = HeadlessAppServices().LogLines().filter(QStringLiteral(" images converted to Progressive JPEG"));
  return lines.isEmpty() ? -1 : lines.last().section(u' ', 0, 0).toInt();
}

TEST_F(SiteBuildTest, ProgressiveJpegsAreRecompressedOnceAndLeftAloneByARebuild) {
  const QByteArray red = PlainJpeg(qRgb(200, 20, 20));
  Put(Design("_media/photo.jpg"), red);
  // A build without the step leaves a plain copy, which the step takes on once it is on.
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("preview"), nullptr, QString()));
  EXPECT_EQ(Read(Preview("_media/photo.jpg")), red);

  FSite->SetUseProgressiveJPEG(true);
  FSite->SetJPEGQuality(80);
  ASSERT_TRUE(FSite->GetUseProgressiveJPEG());
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("preview"), nullptr, QString()));
  const QByteArray first = Read(Preview("_media/photo.jpg"));
  EXPECT_TRUE(first.contains(QByteArray("\xFF\xC2", 2)));  // progressive frame
  EXPECT_TRUE(ReadJpegComment(Preview("_media/photo.jpg"))
                  .startsWith(QByteArray("Zarvo progressive JPEG q=80 size=" + QByteArray::number(red.size()) + " src=")));
  // It keeps the time of its picture.
  const QDateTime time = QFileInfo(Design("_media/photo.jpg")).lastModified();
  EXPECT_EQ(QFileInfo(Preview("_media/photo.jpg")).lastModified(), time);
  const int pictures = LastJpegCount();
  EXPECT_GE(pictures, 1);

  // The picture did not change: the rebuild recompresses nothing and rewrites nothing.
  const auto before = Snapshot(Preview());
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("preview"), nullptr, QString()));
  EXPECT_EQ(LastJpegCount(), 0);
  const auto after = Snapshot(Preview());
  EXPECT_EQ(before.keys(), after.keys());
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    EXPECT_TRUE(after.value(it.key()) == it.value()) << it.key().toStdString() << " was rewritten";
  // The mirror takes the recompressed file for its picture by time and size, as it does
  // plain copies: it does not even copy the picture again.
  Put(Design("_media/photo.jpg"), QByteArray(red.size(), 'x'));
  {
    QFile f(Design("_media/photo.jpg"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
  }
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("preview"), nullptr, QString()));
  EXPECT_TRUE(Snapshot(Preview()).value("_media/photo.jpg") == before.value("_media/photo.jpg"));

  // A new picture under the same name, then another quality: recompressed again.
  Put(Design("_media/photo.jpg"), PlainJpeg(qRgb(20, 20, 200)));
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("preview"), nullptr, QString()));
  EXPECT_EQ(LastJpegCount(), 1);
  const QByteArray blue = Read(Preview("_media/photo.jpg"));
  EXPECT_NE(blue, first);
  EXPECT_TRUE(blue.contains(QByteArray("\xFF\xC2", 2)));
  FSite->SetJPEGQuality(60);
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("preview"), nullptr, QString()));
  EXPECT_EQ(LastJpegCount(), pictures);
  EXPECT_TRUE(ReadJpegComment(Preview("_media/photo.jpg")).startsWith("Zarvo progressive JPEG q=60 size="));
}

TEST_F(SiteBuildTest, CancelOrFailureLeavesThePreviousOutputAsItWas) {
  Put(Design("_media/pic.png"), "png");
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("preview"), nullptr, QString()));
  const auto before = Snapshot(Preview());
  // Changes that a finished build would write.
  Put(Design("_media/pic.png"), "png, edited");
  Put(Design("_media/new.png"), "new");
  FSite->XMLData()->FindTag(QStringLiteral("site.general"), true)->WriteString(QStringLiteral("dummy"), QStringLiteral("x"));

  RecordingProgress cancelling;
  cancelling.CancelAfter = 1;
  EXPECT_FALSE(GenerateSite(*FSite, QStringLiteral("preview"), &cancelling, QString()));
  EXPECT_TRUE(Snapshot(Preview()) == before);
  EXPECT_FALSE(QFileInfo::exists(TZvStagedOutput::StagingFolderFor(Preview())));
  EXPECT_TRUE(FSite->FGP_Design);

  SiteBuildHooks().WriteSitemaps = [](TZvSite&) { throw std::runtime_error("disk trouble"); };
  EXPECT_THROW(GenerateSite(*FSite, QStringLiteral("preview"), nullptr, QString()), std::runtime_error);
  EXPECT_TRUE(Snapshot(Preview()) == before);
  EXPECT_FALSE(QFileInfo::exists(TZvStagedOutput::StagingFolderFor(Preview())));
  EXPECT_EQ(FSite->FDirOutput, FSite->FDirOutputDesign);

  // The next finished build brings the change.
  SiteBuildHooks().WriteSitemaps = nullptr;
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("preview"), nullptr, QString()));
  EXPECT_EQ(Read(Preview("_media/pic.png")), "png, edited");
  EXPECT_EQ(Read(Preview("_media/new.png")), "new");
}

TEST_F(SiteBuildTest, ExportRefusesAFolderItDidNotWrite) {
  const QString folder = PathOf(QStringLiteral("export"));
  Put(folder + QStringLiteral("/letter.odt"), "the user's");
  EXPECT_FALSE(CheckExportFolder(folder).isEmpty());
  EXPECT_THROW(GenerateSite(*FSite, QStringLiteral("publish"), nullptr, folder), EZvSiteBuildError);
  EXPECT_EQ(Read(folder + QStringLiteral("/letter.odt")), "the user's");
  EXPECT_FALSE(PrepareSiteBuild(*FSite, QStringLiteral("publish"), folder));

  const QString empty = PathOf(QStringLiteral("export2"));
  QDir().mkpath(empty);
  EXPECT_TRUE(CheckExportFolder(empty).isEmpty());
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("preview"), nullptr, empty));
  EXPECT_TRUE(QFileInfo::exists(empty + QStringLiteral("/") + QLatin1String(ZvExportMarkerName)));
  EXPECT_FALSE(Pages(empty).isEmpty());
  // The folder of an earlier export may be built into again: a page the site no longer has
  // goes, the marker and the pages stay.
  EXPECT_TRUE(CheckExportFolder(empty).isEmpty());
  const QStringList pages = Pages(empty);
  Put(empty + QStringLiteral("/stale.html"), "old page");
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("preview"), nullptr, empty));
  EXPECT_TRUE(QFileInfo::exists(empty + QStringLiteral("/") + QLatin1String(ZvExportMarkerName)));
  EXPECT_FALSE(QFileInfo::exists(empty + QStringLiteral("/stale.html")));
  EXPECT_EQ(Pages(empty), pages);
}

TEST_F(SiteBuildTest, PublishPacksDownloadsAndKeepsThemPrivate) {
  Put(FSite->FDirData + QStringLiteral("_downloads/manual.pdf"), QByteArray(5000, 'm'));
  Put(FSite->FDirData + QStringLiteral("_downloads/pack.zip"), "PK-not-really");
  // What an earlier build left directly in the published folder.
  Put(Publish("_downloads/manual.pdf"), "an older copy");
  // A link left there goes, what it leads to stays.
  const QString outside = FSite->FDirData + QStringLiteral("elsewhere/");
  Put(outside + QStringLiteral("keep.txt"), "not the build's");
  ASSERT_TRUE(QFile::link(outside, Publish("_downloads/linked")));
  FSite->SetISDownloadFiles_UseZIP(true);
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("publish"), nullptr, QString()));
  // The files sold lie in the folder only the download page can name.
  const QString store = DownloadsStoreName(*FSite);
  ASSERT_TRUE(QRegularExpression(QStringLiteral("^p[0-9a-f]{31}$")).match(store).hasMatch()) << store.toStdString();
  EXPECT_TRUE(UnzipAccepts(Publish("_downloads/" + store + "/manual.pdf")));
  EXPECT_EQ(Read(Publish("_downloads/" + store + "/pack.zip")), "PK-not-really");
  EXPECT_EQ(QDir(Publish("_downloads")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
            (QStringList{".htaccess", "index.html", store}));
  const QByteArray htaccess = Read(Publish("_downloads/.htaccess"));
  EXPECT_TRUE(htaccess.contains("Require all denied"));
  EXPECT_TRUE(htaccess.contains("Deny from all"));
  // The data folder keeps the downloads.
  EXPECT_TRUE(QFileInfo::exists(FSite->FDirData + QStringLiteral("_downloads/manual.pdf")));
  EXPECT_EQ(Read(outside + QStringLiteral("keep.txt")), "not the build's");

  // A server that ignores ".htaccess" serves neither the files nor a listing that names
  // their folder.
  if (!HavePeer(QStringLiteral("php")) || !HavePeer(QStringLiteral("/usr/bin/python3"))) return;
  TPhpServer web;
  ASSERT_TRUE(web.Start(Publish(), PhpServerOptions()));
  for (const char* path : {"_downloads/manual.pdf", "_downloads/pack.zip", "_downloads/", "_downloads/?C=M;O=A"}) {
    QString output;
    RunTool(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral(
                 "import sys, urllib.request, urllib.error\n"
                 "try:\n r = urllib.request.urlopen(sys.argv[1]); print(r.status); print(r.read().decode('latin-1'))\n"
                 "except urllib.error.HTTPError as e:\n print(e.code)\n"),
             web.Url(QLatin1String(path))},
            &output);
    SCOPED_TRACE(path);
    const int status = output.section(u'\n', 0, 0).trimmed().toInt();
    if (QByteArray(path).endsWith(".pdf") || QByteArray(path).endsWith(".zip")) {
      EXPECT_TRUE(status == 403 || status == 404) << output.toStdString();
    }
    EXPECT_FALSE(output.contains(store)) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("mmmm"))) << output.toStdString();
  }
}

TEST_F(SiteBuildTest, VerificationFileAndRobotsFollowTheMode) {
  FSite->SetGoogleDiagMethod(2);
  FSite->SetGoogleDiagFilename(QStringLiteral(" GoogleAbc.html "));
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("publish"), nullptr, QString()));
  EXPECT_EQ(Read(Publish("googleabc.html")), "google-site-verification: googleabc.html");
  // A rebuild takes the pages of the previous build: a page the site no longer has goes (the
  // account pages of a build with customer accounts too), the files every build writes again
  // beside the pages stay; without its record the same.
  Put(Publish("stale.html"), "old page");
  Put(Publish("_Accounts-DE.php"), "old account page");
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("publish"), nullptr, QString()));
  EXPECT_FALSE(QFileInfo::exists(Publish("stale.html")));
  EXPECT_FALSE(QFileInfo::exists(Publish("_Accounts-DE.php")));
  EXPECT_EQ(Read(Publish("googleabc.html")), "google-site-verification: googleabc.html");
  EXPECT_TRUE(QFileInfo::exists(Publish("index.html")));
  ASSERT_TRUE(QFile::remove(TZvBuildRecord::FileFor(Publish())));
  Put(Publish("stale.html"), "old page");
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("publish"), nullptr, QString()));
  EXPECT_FALSE(QFileInfo::exists(Publish("stale.html")));
  EXPECT_EQ(Read(Publish("googleabc.html")), "google-site-verification: googleabc.html");
  EXPECT_TRUE(QFileInfo::exists(TZvBuildRecord::FileFor(Publish())));

  Put(Preview("robots.txt"), "User-agent: *");
  Put(Preview("googleabc.html"), "old");
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("preview"), nullptr, QString()));
  EXPECT_FALSE(QFileInfo::exists(Preview("robots.txt")));
  EXPECT_FALSE(QFileInfo::exists(Preview("googleabc.html")));
}

// The service files of a session: the site is opened with the services registered (its
// design pass of them runs then), and every publish build writes the common library that the
// services include, whatever pass came before; a preview holds none of it.
TEST_F(SiteBuildTest, EveryPublishBuildOfASessionWritesTheCommonServiceFiles) {
  InstallDataTree(QStringLiteral("templates/iserv"), IServDir());
  TZvServiceFiles services;
  SetSiteServiceFiles(&services);
  const QString file = FSite->SiteFileName();
  HeadlessAppServices().SetCurrentSite(nullptr);
  FSite.reset();
  FSite = std::make_unique<TZvSite>(file, true);
  HeadlessAppServices().SetCurrentSite(FSite.get());
  FSite->FML_LoadLCFiles();
  FSite->SetUseISForm2mail(true);
  FSite->SetISAdminLogin(QStringLiteral("admin"));
  FSite->SetISAdminPassword(QStringLiteral("secret"));
  int build = 0;
  for (const QString mode : {"publish", "preview", "publish", "publish"}) {
    ++build;
    const bool publish = mode == QLatin1String("publish");
    const QString out = publish ? Publish() : Preview();
    QDir(out + QStringLiteral("_iserv")).removeRecursively();
    ASSERT_TRUE(GenerateSite(*FSite, mode, nullptr, QString())) << build;
    for (const char* name : {"com.php", "admin.php", "mails.php"})
      EXPECT_EQ(QFileInfo::exists(out + QStringLiteral("_iserv/common/") + QLatin1String(name)), publish)
          << "build " << build << ", " << mode.toStdString() << ": " << name;
  }
  // The build keeps the credential's hash beside its output for the next run of the program.
  TZvBuildRecord record;
  ASSERT_TRUE(record.Load(TZvBuildRecord::FileFor(Publish())));
  EXPECT_EQ(record.CredentialStamp, ServiceCredentialStamp(*FSite));
  EXPECT_FALSE(record.CredentialStamp.isEmpty());
  EXPECT_EQ(record.CredentialHash, ServiceCredentialHash(*FSite));
  EXPECT_TRUE(Read(Publish() + QStringLiteral("_iserv/common/admin.php"))
                  .contains(QString(record.CredentialHash).replace(u'$', QStringLiteral("\\$")).toUtf8()));
  // A site's opening reads the credential alone from the head of the record; a record cut
  // short after its head still gives it, one cut inside it or of another kind gives none.
  const QString recordFile = TZvBuildRecord::FileFor(Publish());
  const QByteArray bytes = Read(recordFile);
  QString stamp, hash;
  ASSERT_TRUE(TZvBuildRecord::LoadCredential(recordFile, stamp, hash));
  EXPECT_EQ(stamp, record.CredentialStamp);
  EXPECT_EQ(hash, record.CredentialHash);
  const struct {
    const char* name;
    QByteArray bytes;
    bool read;
  } cases[] = {
      {"cut after the head", bytes.left(bytes.size() - 10), true},
      {"cut inside the head", bytes.left(20), false},
      {"another kind of file", QByteArray("not a record at all, not a record at all"), false},
      // The format number follows the four bytes of the magic number.
      {"another format", QByteArray(bytes).replace(7, 1, "\x63"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zvtest::WriteBytes(recordFile, c.bytes);
    EXPECT_EQ(TZvBuildRecord::LoadCredential(recordFile, stamp, hash), c.read);
    EXPECT_EQ(stamp, c.read ? record.CredentialStamp : QString());
    EXPECT_EQ(hash, c.read ? record.CredentialHash : QString());
    TZvBuildRecord damaged;
    EXPECT_FALSE(damaged.Load(recordFile));
  }
  QFile::remove(recordFile);
  EXPECT_FALSE(TZvBuildRecord::LoadCredential(recordFile, stamp, hash));
}

TEST_F(SiteBuildTest, HooksRunInTheirPlaces) {
  QStringList calls;
  auto& hooks = SiteBuildHooks();
  hooks.PrepareSitemaps = [&](TZvSite&) { calls << QStringLiteral("prepare"); };
  hooks.AddSitemapEntries = [&](TZvSite&, TZvTopic&) { calls << QStringLiteral("entry"); };
  hooks.WriteSitemaps = [&](TZvSite&) { calls << QStringLiteral("write"); };
  hooks.GenerateHtAccess = [&](TZvSite&) { calls << QStringLiteral("htaccess"); };
  hooks.CopyWebsiteRobotsFilename = [&](TZvSite&) { calls << QStringLiteral("robots"); };
  hooks.BuildRSSFeed = [&](TZvSite& site) {
    calls << QStringLiteral("rss") + site.FML_LangISO639Ext;
    return QStringLiteral("<rss/>");
  };
  FSite->SetUseSitemap(true);
  FSite->SetUseRSS(true);
  FSite->StoreStrSetting(QStringLiteral("site.host"), QStringLiteral("remote_site"), QStringLiteral("www.example.com"),
                         TZvSetterKind::NoMark);
  ASSERT_FALSE(FSite->GetAbsoluteURL().isEmpty());
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("publish"), nullptr, QString()));
  EXPECT_EQ(calls.first(), QStringLiteral("prepare"));
  EXPECT_TRUE(calls.contains(QStringLiteral("entry")));
  EXPECT_LT(calls.indexOf(QStringLiteral("write")), calls.indexOf(QStringLiteral("htaccess")));
  EXPECT_TRUE(calls.contains(QStringLiteral("robots")));
  EXPECT_TRUE(calls.contains(QStringLiteral("rss")));
  EXPECT_TRUE(calls.contains(QStringLiteral("rss-de")));
  EXPECT_EQ(Read(Publish("rss.xml")), "<rss/>");
  EXPECT_EQ(Read(Publish("rss-de.xml")), "<rss/>");

  // RSS turned off: the feeds go at the next build; a preview runs no publish-only step.
  calls.clear();
  FSite->SetUseRSS(false);
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("publish"), nullptr, QString()));
  EXPECT_FALSE(QFileInfo::exists(Publish("rss.xml")));
  EXPECT_FALSE(QFileInfo::exists(Publish("rss-de.xml")));
  calls.clear();
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("preview"), nullptr, QString()));
  EXPECT_FALSE(calls.contains(QStringLiteral("htaccess")));
  EXPECT_FALSE(calls.contains(QStringLiteral("robots")));
}

// Publishing a shop needs the address that receives the orders: every address mail programs
// accept passes without a question (capitals, "+", an apostrophe), a broken one is asked for.
TEST_F(SiteBuildTest, ShopOrderAddressIsCheckedBeforePublishing) {
  TZvTopic* catalogue = FSite->GetTopicFromUID(QStringLiteral("Catal001"));
  ASSERT_NE(catalogue, nullptr);
  catalogue->SetUsePrice(true);
  catalogue->SetUseCart(true);
  ASSERT_TRUE(FSite->IsCartUsed());
  HeadlessAppServices().Reset();

  FSite->SetOrderFormEmail(QStringLiteral("Orders+Shop@Example.com"));
  EXPECT_TRUE(PrepareSiteBuild(*FSite, QStringLiteral("publish"), QString()));
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty()) << HeadlessAppServices().Messages().join(" | ").toStdString();
  EXPECT_EQ(FSite->GetOrderFormEmail(), QStringLiteral("Orders+Shop@Example.com"));

  FSite->SetOrderFormEmail(QStringLiteral("orders at example"));
  HeadlessAppServices().QueueInput(QStringLiteral("  o'brien+orders@example.com "));
  EXPECT_TRUE(PrepareSiteBuild(*FSite, QStringLiteral("publish"), QString()));
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_EQ(FSite->GetOrderFormEmail(), QStringLiteral("o'brien+orders@example.com"));

  FSite->SetOrderFormEmail(QString());
  HeadlessAppServices().QueueInput(QStringLiteral("a@b"));
  EXPECT_FALSE(PrepareSiteBuild(*FSite, QStringLiteral("publish"), QString()));
  EXPECT_TRUE(FSite->GetOrderFormEmail().isEmpty());
}

} // namespace test_uzvGenerateSite
} // namespace zvtest
