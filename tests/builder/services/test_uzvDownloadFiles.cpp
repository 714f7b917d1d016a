// The service files pass (which services are written or removed by mode and setting) and the
// download service: its lists of files sold, its placeholders, and "dl.php" on php -S.
#include <QtCore/QRegularExpression>

#include "uzvTopic.h"
#include "zvServiceTestSupport.h"
#include "uzvServiceFileSupport.h"

namespace test_uzvDownloadFiles {

using zvtest::Text;

// Store puts files into the site's downloads folder and Sell adds catalogue items that refer to
// them; a file is offered only when both exist. Generate then writes the PHP pages for one mode,
// and Dl and RunWithFiles read them back as text or through php.
class DownloadsTest : public zvtest::ServiceTest {
protected:
  void SetUp() override {
    ServiceTest::SetUp();
    FSite->SetUseISDownloadFiles(true);
    FSite->SetUseISDownloadFilesOrders(true);
  }
  TZvTopic* Shop() {
    // The topic is made on the first sale and kept, so further items join the same catalogue and a
    // test that sells nothing has no shop.
    if (!FShop) FShop = FSite->AddTopic(QStringLiteral("catalogue"), QStringLiteral("Shop"), QStringLiteral("Shop"), true, false);
    return FShop;
  }
  // A catalogue item of the given product type selling dst under name.
  void Sell(const QString& dst, const QString& name, const QString& type = QStringLiteral("file")) {
    TXMLTag* item = Shop()->Item_Add(true, QString(), QString(), QString());
    TXMLTag* info = item->FindTag(QStringLiteral("shopinfo"), true);
    // Empty names are written as they are, because the list test needs items with one of the two
    // names missing.
    info->WriteString(QStringLiteral("ptype"), type);
    info->WriteString(QStringLiteral("dlfile.dst"), dst);
    info->WriteString(QStringLiteral("dlfile.filename"), name);
  }
  void Store(const QString& name, const QByteArray& bytes = "data") {
    // A name may contain a folder, as "sub dir/..." does below, so the parent folder of the file
    // is created and not only the downloads folder.
    const QString file = FSite->DirData() + QStringLiteral("_downloads/") + name;
    QDir().mkpath(QFileInfo(file).absolutePath());
    zvtest::WriteBytes(file, bytes);
  }
  // The result is that of the generator; modes that write nothing are expected to return true as
  // well, so tests must look at the files too.
  bool Generate(const QString& mode = QStringLiteral("publish")) {
    SetPass(mode);
    FSite->F_IS_GenerateCommonFiles = false;
    return FGen.IS_DFilesGenerateFiles(*FSite);
  }
  QString Dl(const QString& name) const { return Text(Out(QStringLiteral("_iserv/dlfiles/") + name)); }
  // Runs PHP code after including the written "files.php"; its output.
  QString RunWithFiles(const QString& code) {
    QString output;
    // The code runs in the scope of the required file, so it can use that file's lists and
    // functions directly.
    const QString script = QStringLiteral("require '%1'; %2").arg(Out(QStringLiteral("_iserv/dlfiles/files.php")), code);
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-r"), script}, &output), 0) << output.toStdString();
    return output;
  }

  TZvTopic* FShop = nullptr;
};

TEST_F(DownloadsTest, ListsNameTheFilesSoldThatExist) {
  // Files in the downloads folder but no item that sells one.
  Store(QStringLiteral("manual.pdf"));
  Store(QStringLiteral("other.bin"));
  // Stored and named, but the item is of another product type, so the file does not count as sold.
  Sell(QStringLiteral("other.bin"), QStringLiteral("Other"), QStringLiteral("product"));
  // With nothing to sell the lists are the PHP word null and not an empty array.
  EXPECT_EQ(DownloadFileLists(*FSite).Authorised, QStringLiteral("null"));
  EXPECT_EQ(DownloadFileLists(*FSite).Public, QStringLiteral("null"));

  Sell(QStringLiteral("manual.pdf"), QStringLiteral("Manual 1.pdf"));
  Sell(QStringLiteral("missing.pdf"), QStringLiteral("Missing.pdf"));  // not in the folder
  Sell(QStringLiteral("other.bin"), QString());                        // no public name
  Sell(QString(), QStringLiteral("x.pdf"));                             // no stored name
  // The same stored file as in the item without a public name: that one is skipped and this one
  // counts, so other.bin appears once in the lists.
  Sell(QStringLiteral("other.bin"), QStringLiteral("Archive.tar.gz"));
  struct Case {
    const char* name;
    bool zip, orders, store;
    const char* authorised;
    const char* shown;
  };
  // Zipping changes only the shown name and only its last suffix, so "Archive.tar.gz" becomes
  // "Archive.tar.zip", while the stored names in the first list stay. The case with the empty
  // folder must come last, because it deletes the files the others need.
  const Case cases[] = {
      {"sold files keep their names", false, true, true, "array(\"manual.pdf\",\"other.bin\")",
       "array(\"manual.pdf\" => \"Manual 1.pdf\",\"other.bin\" => \"Archive.tar.gz\")"},
      {"zipped files are announced as archives", true, true, true, "array(\"manual.pdf\",\"other.bin\")",
       "array(\"manual.pdf\" => \"Manual 1.zip\",\"other.bin\" => \"Archive.tar.zip\")"},
      {"paid downloads off", false, false, true, "null", "null"},
      {"an empty downloads folder", false, true, false, "null", "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FSite->SetISDownloadFiles_UseZIP(c.zip);
    FSite->SetUseISDownloadFilesOrders(c.orders);
    // The comma joins both calls into the one statement of the if: the folder is emptied by
    // removing it and making it again, so it exists but holds nothing.
    if (!c.store) QDir(FSite->DirData() + QStringLiteral("_downloads")).removeRecursively(),
                  QDir().mkpath(FSite->DirData() + QStringLiteral("_downloads"));
    const TZvDownloadLists lists = DownloadFileLists(*FSite);
    EXPECT_EQ(lists.Authorised, QLatin1String(c.authorised));
    EXPECT_EQ(lists.Public, QLatin1String(c.shown));
  }
}

TEST_F(DownloadsTest, PlaceholdersAndHostileTexts) {
  zvtest::NeedPeer("php");
  // Each character here means something in a PHP string: the double quote, the apostrophe, the
  // backslash, and a variable in both its plain and its braced form.
  const QString hostile = QStringLiteral("a\"b'c\\d$e{$f}");
  // The stored name is awkward as well, since it becomes an array key in the written file.
  Store(QStringLiteral("sub dir/it's \"$x\".pdf"));
  Sell(QStringLiteral("sub dir/it's \"$x\".pdf"), hostile + QStringLiteral(".pdf"));
  FSite->SetOrderFormEmail(QStringLiteral("shop\"$x@example.com"));
  QByteArray locale = zvtest::ReadBytes(zvtest::DataDir() + QStringLiteral("/locale/LCSiteMessages-en.default.txt"));
  // This works only while the shipped catalogue has exactly this line; with other wording nothing
  // would be replaced and the hostile text would not reach the pages.
  locale.replace("Download in progress title=Loading, please wait...", QByteArray(QByteArray("Download in progress title=") + hostile.toUtf8()));
  UseLocale(locale);
  ASSERT_TRUE(Generate()) << FGen.LastErrors().join(u'\n').toStdString();
  // A value that broke out of its string would mostly show up here already, as a syntax error.
  ExpectPhpLints(Out(QStringLiteral("_iserv/dlfiles")));

  const QString dl = Dl(QStringLiteral("dl.php"));
  // The limits left at their defaults are bare numbers.
  EXPECT_TRUE(dl.contains(QLatin1String("define( 'ZV_DL_MAX_DOWNLOADS', -1 );"))) << dl.toStdString();
  // A limit that is not set is written as -1, without quotes.
  EXPECT_TRUE(dl.contains(QLatin1String("define( 'ZV_DL_MAX_PERIOD', -1 );")));
  EXPECT_TRUE(dl.contains(QLatin1String("define( 'ZV_DL_STATS', true );")));
  EXPECT_TRUE(dl.contains(QLatin1String("define( 'ZV_DL_USE_HTTPS', false );")));
  EXPECT_FALSE(dl.contains(u'%' + QStringLiteral("ERROR_PAGES")));
  // Anything still of the form %NAME% would be a placeholder the generator did not fill.
  for (const QString& f : {QStringLiteral("dl.php"), QStringLiteral("files.php"), QStringLiteral("bo.php"), QStringLiteral("bo-stats.php")})
    EXPECT_FALSE(QRegularExpression(QStringLiteral("%[A-Z_]+%")).match(Dl(f)).hasMatch()) << f.toStdString();
  EXPECT_TRUE(Dl(QStringLiteral("bo.php")).contains(ServiceIncludeCheckValue(*FSite)));
  EXPECT_TRUE(Dl(QStringLiteral("bo-stats.php")).contains(ServiceIncludeCheckValue(*FSite)));
  // The pages folder and the data folder below it each get the guard page as their index.
  EXPECT_EQ(Dl(QStringLiteral("index.html")), zvservice::FolderGuardPage());
  EXPECT_EQ(Dl(QStringLiteral("data/index.html")), zvservice::FolderGuardPage());

  // The values read back by PHP are the texts themselves.
  const QString lists = RunWithFiles(QStringLiteral("echo json_encode( array( $zv_dl_auth, $zv_dl_public ) );"));
  // json_encode writes a slash as \/ and puts a backslash before quotes and backslashes. Read
  // back, the stored name is sub dir/it's "$x".pdf and the shown name a"b'c\d$e{$f}.pdf, the same
  // texts that were sold.
  EXPECT_EQ(lists, QStringLiteral("[[\"sub dir\\/it's \\\"$x\\\".pdf\"],{\"sub dir\\/it's \\\"$x\\\".pdf\":\"a\\\"b'c\\\\d$e{$f}.pdf\"}]"));
  QString output;
  // Running dl.php would start a download, so only its settings are evaluated: the source is cut
  // to begin at the administrator's address and to end before the next require_once. The page has
  // to keep these assignments together in that stretch for the test to work.
  const QString read = QStringLiteral("$src = file_get_contents( '%1' ); $src = preg_replace( '/^.*?\\$zv_dl_admin_email/s', '$zv_dl_admin_email', $src );"
                                      "$src = substr( $src, 0, strpos( $src, 'require_once' ) ); eval( $src );"
                                      "echo $zv_dl_admin_email, '|', count( $zv_dl_errors ), '|', $zv_dl_errors[7];")
                           .arg(Out(QStringLiteral("_iserv/dlfiles/dl.php")));
  ASSERT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-r"), read}, &output), 0) << output.toStdString();
  const QStringList parts = output.split(u'|');
  // None of the three printed values should contain a bar, so any other count means that one was
  // mangled or that php printed a message.
  ASSERT_EQ(parts.size(), 3) << output.toStdString();
  EXPECT_EQ(parts[0], QStringLiteral("shop\"$x@example.com"));
  EXPECT_EQ(parts[1], QStringLiteral("8"));
  EXPECT_TRUE(parts[2].startsWith(QLatin1String("_message.html?"))) << parts[2].toStdString();
}

TEST_F(DownloadsTest, PagesFollowModesSettingsAndLanguage) {
  struct Case {
    const char* name;
    const char* mode;
    bool stats, orders;
    const char* ext;
    QStringList present, absent;
  };
  // The two settings decide about their own page each: statistics about bo-stats.php and paid
  // downloads about bo.php, while dl.php comes with either. With a language extension the download
  // page takes the suffix, as in "dl" + "-de" + ".php", but files.php keeps its name for all
  // languages.
  const Case cases[] = {
      {"preview writes nothing", "preview", true, true, "", {}, {"dl.php", "files.php", "index.html"}},
      {"design writes nothing", "design", true, true, "", {}, {"dl.php", "files.php"}},
      {"publish with both", "publish", true, true, "", {"dl.php", "files.php", "bo.php", "bo-stats.php"}, {}},
      {"statistics only", "publish", true, false, "", {"dl.php", "files.php", "bo-stats.php"}, {"bo.php"}},
      {"orders only", "publish", false, true, "", {"dl.php", "bo.php"}, {"bo-stats.php"}},
      {"a sub-language", "publish", true, true, "-de", {"dl-de.php", "files.php"}, {"dl.php"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty tree; otherwise a page from the case before could satisfy or
    // spoil the checks.
    QDir(Out(QStringLiteral("_iserv"))).removeRecursively();
    FSite->SetUseISDownloadFiles(c.stats);
    FSite->SetUseISDownloadFilesOrders(c.orders);
    FSite->FML_LangISO639Ext = QLatin1String(c.ext);
    ASSERT_TRUE(Generate(QLatin1String(c.mode))) << FGen.LastErrors().join(u'\n').toStdString();
    for (const QString& f : c.present) EXPECT_TRUE(QFileInfo::exists(Out(QStringLiteral("_iserv/dlfiles/") + f))) << f.toStdString();
    for (const QString& f : c.absent) EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("_iserv/dlfiles/") + f))) << f.toStdString();
  }
  // An earlier build's back-office page goes when its service is off; the clean-up removes all.
  FSite->FML_LangISO639Ext.clear();
  FSite->SetUseISDownloadFilesOrders(true);
  ASSERT_TRUE(Generate());
  // The statistics are still on from the last case, so the service as a whole goes on and just the
  // page for the orders has to disappear.
  FSite->SetUseISDownloadFilesOrders(false);
  ASSERT_TRUE(Generate());
  EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("_iserv/dlfiles/bo.php"))));
  EXPECT_TRUE(FGen.IS_DFilesCleanupFiles(*FSite));
  EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("_iserv/dlfiles"))));
}

// The whole path of a sale: the link is made with the functions of files.php, the server delivers
// the file once, and every changed, foreign or outdated request is turned away with its own
// status.
TEST_F(DownloadsTest, DlServesAnAuthorisedFileOnceAndRefusesTheRest) {
  zvtest::NeedPeer("python3");
  zvtest::NeedPeer("php");
  Store(QStringLiteral("manual.pdf"), "%PDF the manual");
  Store(QStringLiteral("secret.pdf"), "not sold");
  Sell(QStringLiteral("manual.pdf"), QStringLiteral("Manual.pdf"));
  // One download and two days are the smallest setting that shows both limits: the second request
  // is over the count, and a link with a very old time is over the period.
  FSite->SetISDownloadFiles_MaxDownloads(1);
  FSite->SetISDownloadFiles_MaxDays(2);
  ASSERT_TRUE(Generate()) << FGen.LastErrors().join(u'\n').toStdString();
  // The build copies the stored files beside the pages, into the folder of "_downloads" that
  // only the download page can name.
  const QString store = Out(QStringLiteral("_downloads/") + DownloadsStoreName(*FSite) + u'/');
  // An empty store name would put the files directly into "_downloads", where the plain addresses
  // tried below would find them.
  ASSERT_NE(store, Out(QStringLiteral("_downloads//")));
  QDir().mkpath(store);
  for (const char* f : {"manual.pdf", "secret.pdf"})
    ASSERT_TRUE(
        QFile::copy(FSite->DirData() + QStringLiteral("_downloads/") + QLatin1String(f), store + QLatin1String(f)));
  QDir().mkpath(Out(QStringLiteral("_media")));
  zvtest::WriteBytes(Out(QStringLiteral("_media/leaflet.txt")), "free leaflet");

  const QString order = QStringLiteral("20261213-171000-AB12");
  const QString link = RunWithFiles(QStringLiteral("echo zv_dl_link_query( '%1', 'manual.pdf' );").arg(order));
  ASSERT_TRUE(link.startsWith(QLatin1String("o="))) << link.toStdString();
  // The third argument sets the time in the link to 1 and the token is made for it. The link is
  // therefore valid in form and can fail only by its age.
  const QString forged = RunWithFiles(QStringLiteral("echo zv_dl_link_query( '%1', 'manual.pdf', 1 );").arg(order));
  // No link is made for a name outside the list of files sold.
  EXPECT_EQ(RunWithFiles(QStringLiteral("echo zv_dl_link_query( '%1', '../secret.pdf' );").arg(order)), QString());

  const QString root = StartWebServer();
  const QString base = root + QStringLiteral("_iserv/dlfiles/");
  // Gives the status, a blank and the body as one text, such as "200 free leaflet". HTTP errors
  // are caught so that a refusal can be checked by status and body too, and latin-1 is used
  // because it can decode any byte.
  const auto fetch = [&](const QString& query, const QString& from = QString()) {
    QString output;
    const QString script = QStringLiteral(
        "import sys, urllib.request, urllib.error\n"
        "try:\n r = urllib.request.urlopen(sys.argv[1]); code = r.status; body = r.read()\n"
        "except urllib.error.HTTPError as e:\n code = e.code; body = e.read()\n"
        "sys.stdout.write(str(code) + ' ' + body.decode('latin-1'))\n");
    zvtest::RunTool(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"), script, (from.isEmpty() ? base : from) + query}, &output);
    return output;
  };
  // Direct addresses of the files find nothing; the buyer's link delivers.
  for (const char* direct : {"_downloads/manual.pdf", "_downloads/secret.pdf"}) {
    // Asked from the root of the site and not from the service folder, as somebody guessing the
    // address would do. Either status will do, since both deny the file.
    const QString answer = fetch(QLatin1String(direct), root);
    EXPECT_TRUE(answer.startsWith(QLatin1String("404 ")) || answer.startsWith(QLatin1String("403 ")))
        << answer.toStdString();
  }
  // This request uses up the one download allowed.
  EXPECT_EQ(fetch(QStringLiteral("dl.php?") + link), QStringLiteral("200 %PDF the manual"));
  // The count is the server's: the same link is spent now.
  EXPECT_TRUE(fetch(QStringLiteral("dl.php?") + link).startsWith(QLatin1String("410 "))) << "spent";
  struct Refusal {
    const char* name;
    QString query;
    const char* status;
  };
  // The part of the good link from "&t=" on: a real token, but made for manual.pdf, to be tried on
  // another file below.
  const QString tokenOf = link.mid(link.indexOf(QLatin1String("&t=")));
  // The statuses show the order of the checks. A name that is not sold gives 404 whatever the
  // token is; a sold name without a token gives 400; a time changed from 1 to 2 no longer fits its
  // token and gives 403; and only a link with a fitting token gets as far as the check of its age,
  // which gives 410.
  const Refusal refusals[] = {
      {"a path in the name", QStringLiteral("o=%1&f=../secret.pdf&i=1&t=x").arg(order), "404"},
      {"a file not sold", QStringLiteral("o=%1&f=secret.pdf&i=1").arg(order) + tokenOf, "404"},
      {"an unknown name", QStringLiteral("o=%1&f=nothing.pdf&i=1&t=x").arg(order), "404"},
      {"a changed time", QString(forged).replace(QLatin1String("&i=1&"), QLatin1String("&i=2&")), "403"},
      {"no token", QStringLiteral("o=%1&f=manual.pdf&i=1").arg(order), "400"},
      {"a direct link out of the media folder", QStringLiteral("ddl=../_downloads/secret.pdf"), "404"},
      {"a link older than its period", forged, "410"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    const QString answer = fetch(QStringLiteral("dl.php?") + r.query);
    EXPECT_TRUE(answer.startsWith(QLatin1String(r.status) + u' ')) << answer.toStdString();
    // These words are the content of secret.pdf, so finding them would mean that the file was sent
    // along with a refusal.
    EXPECT_FALSE(answer.contains(QLatin1String("not sold")));
    EXPECT_TRUE(answer.contains(QLatin1String("_message.html?"))) << "leads to the message page";
  }
  // Direct links to the media folder are counted in the statistics.
  EXPECT_EQ(fetch(QStringLiteral("dl.php?ddl=leaflet.txt")), QStringLiteral("200 free leaflet"));
  // The statistics are written by the server while it answers, so they can be read only after the
  // request above.
  const QString stats = Text(Stored(QStringLiteral("dlfiles"), QStringLiteral("stats.json")));
  EXPECT_TRUE(stats.contains(QLatin1String("\"leaflet.txt\""))) << stats.toStdString();
  // The back office wants the administrator.
  const QString bo = fetch(QStringLiteral("bo.php"));
  // The page answers normally but shows a login form; neither the heading of the list nor the
  // order number may appear before the login.
  EXPECT_TRUE(bo.startsWith(QLatin1String("200 "))) << bo.toStdString();
  EXPECT_TRUE(bo.contains(QLatin1String("name=\"password\"")));
  EXPECT_FALSE(bo.contains(QLatin1String("<h1>Downloads</h1>")));
  EXPECT_FALSE(bo.contains(order));
}

// The decisions of the service files pass, by mode and setting.
class ISFilesTest : public zvtest::ServiceTest {
protected:
  // GenerateISFiles belongs to the site but writes through the generator registered here.
  void SetUp() override {
    ServiceTest::SetUp();
    SetSiteServiceFiles(&FGen);
  }
  void TearDown() override {
    // Taken back before the base class cleans up, so that the site code does not keep a pointer to
    // the generator of a finished test.
    SetSiteServiceFiles(nullptr);
    ServiceTest::TearDown();
  }
  // Tells only that the folder exists; an old folder left alone counts just like a newly written
  // one.
  bool Has(const char* folder) const { return QFileInfo(Out(QStringLiteral("_iserv/") + QLatin1String(folder))).isDir(); }
};

TEST_F(ISFilesTest, ModesWriteAndRemoveTheServiceFolders) {
  // Folders of an earlier build that a pass may remove.
  const auto putEarlierFolders = [&]() {
    // Each folder gets a file, so a case can tell a pass that leaves the folders alone from one
    // that removes them.
    for (const char* f : {"blog", "poll", "booking", "dlfiles", "form2mail", "mailinglist"})
      zvtest::WriteBytes(Out(QStringLiteral("_iserv/") + QLatin1String(f) + QStringLiteral("/old.txt")), "old");
  };
  struct Case {
    const char* name;
    const char* mode;
    bool createAll, poll, form2mail, mailingList;
    QStringList present, absent;
  };
  // With create-all set, services that are switched off are written too; without it, a publish
  // pass removes the folders of unused services, here blog, poll and booking. The downloads folder
  // survives in all four cases.
  const Case cases[] = {
      {"design removes no service", "design", false, true, false, false,
       {"blog", "poll", "booking", "form2mail", "mailinglist", "dlfiles"}, {}},
      {"preview removes the unused ones but leaves the downloads", "preview", false, true, false, false,
       {"dlfiles", "poll"}, {"blog", "booking", "form2mail", "mailinglist"}},
      {"create-all in publish writes them all", "publish", true, true, false, false,
       {"blog", "poll", "booking", "form2mail", "mailinglist", "dlfiles"}, {}},
      {"publish with forms and the mailing list", "publish", false, false, true, true,
       {"form2mail", "mailinglist", "dlfiles"}, {"blog", "poll", "booking"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed and filled again for every case, so the folders found afterwards depend on this pass
    // alone.
    QDir(Out(QStringLiteral("_iserv"))).removeRecursively();
    putEarlierFolders();
    FSite->SetUseISPoll(c.poll);
    FSite->SetUseISForm2mail(c.form2mail);
    FSite->SetUseISMailingList(c.mailingList);
    FSite->SetUseISBlog(false);
    SetPass(QLatin1String(c.mode));
    FSite->GenerateISFiles(c.createAll);
    for (const QString& f : c.present) EXPECT_TRUE(Has(f.toLatin1().constData())) << f.toStdString();
    for (const QString& f : c.absent) EXPECT_FALSE(Has(f.toLatin1().constData())) << f.toStdString();
  }
  // Design and publish passes write the download pages only when publishing.
  EXPECT_TRUE(QFileInfo::exists(Out(QStringLiteral("_iserv/dlfiles/dl.php"))));
  // The last case was a publish pass, so the tree checked here holds the common, form, mailing
  // list and download pages.
  ExpectPhpLints(Out(QStringLiteral("_iserv")));
}

// Starts from a site with all services off and adds a booking page, then paid downloads, then a
// template export, with a look at the folder after each step.
TEST_F(ISFilesTest, BookingsOrDownloadsAloneGetTheirFilesATemplateExportNothing) {
  // None of the services GetUseIServices counts: a booking page or sold downloads still call
  // their scripts on the server, which run on the common library.
  FSite->SetUseISPoll(false);
  FSite->SetUseISForm2mail(false);
  FSite->SetUseISMailingList(false);
  FSite->SetUseISBlog(false);
  FSite->SetUseISDownloadFiles(false);
  FSite->SetUseISDownloadFilesOrders(false);
  // Makes sure the site really counts as having no services; if it did not, the files below could
  // be written for another reason.
  ASSERT_FALSE(FSite->GetUseIServices());
  SetPass(QStringLiteral("publish"));
  FSite->GenerateISFiles(false);
  EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("_iserv")))) << "no service at all writes nothing";

  // A topic of the booking kind is enough to make the site need the service; no setting is
  // switched on for it.
  FSite->AddTopic(QStringLiteral("booking"), QStringLiteral("Book"), QStringLiteral("Book"), true, false);
  ASSERT_TRUE(FSite->HasBooking());
  FSite->GenerateISFiles(false);
  EXPECT_TRUE(Has("booking"));
  EXPECT_TRUE(QFileInfo::exists(Out(QStringLiteral("_iserv/common/com.php"))));
  // One needed service does not bring in the others.
  EXPECT_FALSE(Has("poll"));
  ExpectPhpLints(Out(QStringLiteral("_iserv")));

  FSite->SetUseISDownloadFilesOrders(true);
  // The booking pass has already written com.php, so the tree is cleared to show that this pass
  // writes it again.
  QDir(Out(QStringLiteral("_iserv"))).removeRecursively();
  FSite->GenerateISFiles(false);
  EXPECT_TRUE(QFileInfo::exists(Out(QStringLiteral("_iserv/dlfiles/dl.php"))));
  EXPECT_TRUE(QFileInfo::exists(Out(QStringLiteral("_iserv/common/com.php"))));

  QDir(Out(QStringLiteral("_iserv"))).removeRecursively();
  FSite->SetUseISPoll(true);
  FSite->FGP_ExportTemplate = true;
  // Create-all is requested and the poll is switched on, so the export flag has to win over both.
  FSite->GenerateISFiles(true);
  EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("_iserv"))));
  FSite->FGP_ExportTemplate = false;
}

} // namespace test_uzvDownloadFiles
