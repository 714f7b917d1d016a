// The records of the catalogue import without a widget: field splitting, decimals, quantities,
// summaries, file texts and XML paths as values; then the update rules on a site with two
// catalogues with a cart (references MUG-1, "A;B", OLD, ECO and BK-1), the pictures a file
// names (inside its folder, or downloaded from a loopback server that answers, stalls or sends
// too much), and the round trip through the export.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

#include "../../../media/zvMediaTestSupport.h"
#include "sDVHTMLUtils.h"
#include "sDVXML.h"
#include "uzvCatalogExport.h"
#include "uzvCatalogImport.h"
#include "uzvDirectories.h"
#include "uzvFolders.h"
#include "uzvMediaLib.h"
#include "uzvPriceList.h"
#include "uzvProductData.h"
#include "uzvTopic.h"
#include "../zvShopFrameFixture.h"

namespace test_ImportRecords {

using zvtest::ShopFrameTest;
using namespace zvtest;

TEST(ImportRecordsValues, FieldsOfACsvLine) {
  struct Case {
    const char* line;
    char sep;
    const char* quote;
    QStringList fields;
  } cases[] = {
      {R"("Chair, oak","12,5")", ',', "\"", {"Chair, oak", "12,5"}},
      {R"("A1","Chair, oak","12,5")", ',', "\"", {"A1", "Chair, oak", "12,5"}},
      {R"(Chair\,oak)", ',', "", {"Chair,oak"}},
      {"A1;Chair;12,5", ';', "", {"A1", "Chair", "12,5"}},
      {R"("say ""hi""";x)", ';', "\"", {"say \"hi\"", "x"}},
      // Without a quote character: a value in quotes is unquoted when the export quoted it
      // (it holds the separator, a quote or a line break, or every value of the line is in
      // quotes); the older export wrote "Big" as it stands, its quotes part of the value.
      {R"(A1;"Chair; oak";12,5)", ';', "", {"A1", "Chair; oak", "12,5"}},
      {R"(A1;"""Big""";12,5)", ';', "", {"A1", "\"Big\"", "12,5"}},
      {R"(A1;"Big";12,5)", ';', "", {"A1", "\"Big\"", "12,5"}},
      {R"("A1";"Big";"12,5")", ';', "", {"A1", "Big", "12,5"}},
      // A separator at the very end adds no empty field; an empty line gives one field.
      {"a;b;", ';', "", {"a", "b"}},
      {"", ';', "", {""}},
      {"  a ;  b  ", ';', "", {"a", "b"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SplitImportCsvLine(QString::fromUtf8(c.line), QChar(c.sep), QString::fromUtf8(c.quote)), c.fields) << c.line;
}

TEST(ImportRecordsValues, DecimalsAndQuantities) {
  // Read by the shop's amount rule; the notation decides only where a lone mark may separate
  // thousands.
  const TZvAmountNotation english{u'.', u','}, german{u',', u'.'};
  const struct {
    const char* in;
    const char* english;
    const char* german;
  } decimals[] = {
      {"12,50", "12.50", "12.50"},
      {"12.50", "12.50", "12.50"},
      {"12.5", "12.5", "12.5"},
      {"7", "7", "7"},
      {"-3,25", "-3.25", "-3.25"},
      {"1.234,50", "1234.50", "1234.50"},
      {"1,234.50", "1234.50", "1234.50"},
      {"1 234,50", "1234.50", "1234.50"},
      {"1,000", "1000", "1.000"},
      {"1.000", "1.000", "1000"},
      {"12 EUR", "", ""},
      {"", "", ""},
      {"abc", "", ""},
      {",", "", ""},
      // Stored as the shop's price rule stores them.
      {"+5", "5", "5"},
      {"1e3", "1000", "1000"},
      {"12.", "12", "12"},
      {"007.5", "7.5", "7.5"},
  };
  for (const auto& c : decimals) {
    EXPECT_EQ(NormalizeDecimal(c.in, english), c.english) << c.in;
    EXPECT_EQ(NormalizeDecimal(c.in, german), c.german) << c.in;
  }
  const QList<QPair<QString, QString>> quantities = {
      {"007", "7"}, {"10", "10"}, {"-2", "-2"}, {"10.0", ""}, {"abc", ""}, {"", ""}, {"99999999999", ""},
  };
  for (const auto& [in, out] : quantities) EXPECT_EQ(NormalizeQuantity(in), out) << in.toStdString();
}

// The notation of a file's amounts: what its values say, else the user's.
TEST(ImportRecordsValues, TheFileSaysItsNotationOrTheUsersHolds) {
  const TZvAmountNotation english{u'.', u','}, german{u',', u'.'};
  const struct {
    QStringList amounts;
    QChar user, decimal;
  } cases[] = {
      {{"1.000", "1.000,50", "12,50", "1,5"}, u'.', u','},
      {{"1,000", "12.50"}, u',', u'.'},
      {{"1,000.50"}, u',', u'.'},
      {{"1.000.000"}, u'.', u','},
      {{"1,000", "-3", "abc", "", "7"}, u'.', u'.'}, // nothing said: the user's
      {{"1,000", "-3", "abc", "", "7"}, u',', u','},
      {{"12,5", "12.5"}, u',', u','}, // both said: the user's
      {{"0,500"}, u'.', u','},
  };
  for (const auto& c : cases) {
    const TZvAmountNotation n = ImportAmountNotation(c.amounts, c.user == u'.' ? english : german);
    EXPECT_EQ(n.Decimal, c.decimal) << c.amounts.join(u' ').toStdString();
    EXPECT_NE(n.Group, n.Decimal);
  }
}

TEST(ImportRecordsValues, SummaryIsCutOnACharacterBoundary) {
  const QString exact(190, u'x');
  EXPECT_EQ(ImportSummary(exact), exact);
  const QString longer(191, u'y');
  EXPECT_EQ(ImportSummary(longer), QString(190, u'y') + QChar(0x2026));
  // 189 letters and then emoji: the 190th character is a whole surrogate pair.
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
  const QString mixed = QString(189, u'z') + emoji + emoji;
  EXPECT_EQ(ImportSummary(mixed), QString(189, u'z') + emoji + QChar(0x2026));
  EXPECT_EQ(ImportSummary(QString(189, u'z') + emoji), QString(189, u'z') + emoji);
}

TEST(ImportRecordsValues, FileTextsAndSeparatorGuess) {
  // Windows-1252 without mark; the same bytes with "utf-8" in the text read as UTF-8; a mark
  // decides; line feeds and carriage returns become CR LF, the last break dropped.
  EXPECT_EQ(DecodeImportText("caf\xE9;12\n"), QString::fromUtf8("café;12"));
  EXPECT_EQ(DecodeImportText("utf-8;caf\xC3\xA9\r"), QString::fromUtf8("utf-8;café"));
  EXPECT_EQ(DecodeImportText("\xEF\xBB\xBF" "a\rb\nc"), "a\r\nb\r\nc");
  EXPECT_EQ(ImportTextLines("a\r\nb"), QStringList({"a", "b"}));
  EXPECT_TRUE(ImportTextLines("").isEmpty());
  EXPECT_EQ(GuessImportQuote("\"a\""), "\"");
  EXPECT_EQ(GuessImportQuote("'a'"), "'");
  EXPECT_EQ(GuessImportQuote("a"), "");
  EXPECT_EQ(GuessImportSeparator({"\"h\"", "\"x\"", "\"a\";\"b\""}, "\"", ","), ";");
  EXPECT_EQ(GuessImportSeparator({"\"h\"", "\"x\"", "\"a\",\"b\""}, "\"", ";"), ",");
  // Two lines only: the separator stays.
  EXPECT_EQ(GuessImportSeparator({"\"h\"", "\"a\";\"b\""}, "\"", ","), ",");
}

TEST(ImportRecordsValues, ColumnChoiceKeyKeepsPathsWhole) {
  EXPECT_EQ(ImportFileKey("/a=b/50%/x.csv"), "/a%3Db/50%25/x.csv");
  EXPECT_EQ(JoinColumnChoice({1, 2, 3, 0, 0, 0, 0}), "1,2,3,0,0,0,0");
  EXPECT_EQ(SplitColumnChoice("1,2,x,4"), QList<int>({1, 2, 0, 4, 0, 0, 0}));
}

TEST(ImportRecordsValues, XmlKeysFollowTheNameAndPricePaths) {
  TZvXmlImportKeys keys;
  QStringList paths(7);
  paths[ifName] = "catalog.product.designation";
  paths[ifPrice] = "catalog.product.price";
  paths[ifReference] = "catalog.product.reference";
  paths[ifDescription] = "catalog.info.text";
  ASSERT_TRUE(DeriveXmlImportKeys(paths, keys));
  EXPECT_EQ(keys.ListPath, "catalog");
  EXPECT_EQ(keys.Name, "designation");
  EXPECT_EQ(keys.Price, "price");
  EXPECT_EQ(keys.Reference, "reference");
  // Outside the product path: not imported.
  EXPECT_EQ(keys.Description, "");
  paths[ifName] = "a.b.name";
  paths[ifPrice] = "c.price";
  EXPECT_FALSE(DeriveXmlImportKeys(paths, keys));
  // One shared segment only: no product list.
  paths[ifName] = "catalog.name";
  paths[ifPrice] = "catalog.price";
  EXPECT_FALSE(DeriveXmlImportKeys(paths, keys));
}

namespace {

// A loopback HTTP server (Python) that serves a picture at /ok.png, never answers at
// /stall.png and sends 2 MB at /big.png; prints its port first.
const char kServer[] = R"(
import http.server, socketserver, sys, time, base64
png = base64.b64decode('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC')
class H(http.server.BaseHTTPRequestHandler):
    def log_message(self, *a): pass
    def do_GET(self):
        if self.path.startswith('/stall'):
            time.sleep(30); return
        body = png if self.path.startswith('/ok') else b'x' * (2 * 1024 * 1024)
        self.send_response(200)
        self.send_header('Content-Type', 'image/png')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)
class S(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
s = S(('127.0.0.1', 0), H)
print(s.server_address[1], flush=True)
s.serve_forever()
)";

class ImportRecords : public ShopFrameTest {
protected:
  void SetUp() override {
    ShopFrameTest::SetUp();
    RegisterMediaLib();
    UseSite(std::make_unique<TZvSite>(CopySite(QStringLiteral("catexport")) + QStringLiteral("site14.xml"), true));
    FFolder = PathOf(QStringLiteral("in"));
    QDir().mkpath(FFolder);
  }
  void TearDown() override {
    if (FServer.state() != QProcess::NotRunning) {
      FServer.kill();
      FServer.waitForFinished();
    }
    ShopFrameTest::TearDown();
    SetSiteMediaLibFactory({});
  }
  TZvTopic* Topic(const char* uid) const { return FSite->GetTopicFromUID(QString::fromLatin1(uid)); }
  static TXMLTag* Bv(TZvTopic* t, TXMLTag* item) { return t->Item_GetFirstBrickVal(item); }
  static TZvCsvImportColumns Columns() {
    TZvCsvImportColumns c;
    c.Ref = 0;
    c.Name = 1;
    c.Price = 2;
    c.Desc = 3;
    c.Image = 4;
    c.Weight = 5;
    c.Quantity = 6;
    c.Separator = u';';
    return c;
  }
  // The port of the loopback server.
  int StartServer() {
    FServer.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kServer)});
    if (!FServer.waitForReadyRead(60000)) return 0;
    return FServer.readLine().trimmed().toInt();
  }

  QString FFolder;
  QProcess FServer;
};

} // namespace

TEST_F(ImportRecords, NewProductsAreWrittenInFullAndUpdatesFollowTheOption) {
  TZvTopic* shop = Topic("Shop0001");
  const qsizetype before = shop->Item_GetAllItems().size();
  {
    TZvCatalogImport run(*shop, TZvImportUpdate::Skip, "2", FFolder);
    EXPECT_TRUE(run.ImportCsvLine("A1;Chair <b>&;12,5;;;1,5;007", Columns(), 1));
    // Blank name, bad price, no reference: ignored.
    EXPECT_FALSE(run.ImportCsvLine("A2;   ;12", Columns(), 2));
    EXPECT_FALSE(run.ImportCsvLine("A3;Lamp;12 EUR", Columns(), 3));
    EXPECT_FALSE(run.ImportCsvLine(";Lamp;12", Columns(), 4));
    // The reference exists: left alone under "Do not change".
    EXPECT_FALSE(run.ImportCsvLine("MUG-1;Other;1", Columns(), 5));
    EXPECT_EQ(run.Imported, 1);
    EXPECT_EQ(run.Ignored, 4);
    EXPECT_EQ(run.Updated, 0);
  }
  const TXMLTags items = shop->Item_GetAllItems();
  ASSERT_EQ(items.size(), before + 1);
  TXMLTag* item = items.last();
  EXPECT_EQ(item->ReadString("shopinfo.reference"), "A1");
  EXPECT_EQ(item->ReadString("shopinfo.price"), "12.5");
  EXPECT_EQ(item->ReadString("shopinfo.quantity"), "7");
  EXPECT_EQ(item->ReadString("shopinfo.shippingweight"), "1.5");
  EXPECT_EQ(item->ReadString("shopinfo.summary"), "");
  EXPECT_EQ(Bv(shop, item)->ReadString("title"), "Chair &lt;b&gt;&amp;");
  EXPECT_EQ(Bv(shop, item)->ReadString("text"), "");
  EXPECT_EQ(Bv(shop, item)->ReadString("design.layout"), "2");

  // Price and stock: only those change; "10.0" is no quantity and leaves it.
  {
    TZvCatalogImport run(*shop, TZvImportUpdate::PriceStock, "5", FFolder);
    EXPECT_TRUE(run.ImportCsvLine("A1;New name;9;New text;;;10.0", Columns(), 1));
    EXPECT_EQ(run.Updated, 1);
  }
  EXPECT_EQ(item->ReadString("shopinfo.price"), "9");
  EXPECT_EQ(item->ReadString("shopinfo.quantity"), "7");
  EXPECT_EQ(Bv(shop, item)->ReadString("title"), "Chair &lt;b&gt;&amp;");
  EXPECT_EQ(Bv(shop, item)->ReadString("design.layout"), "2");

  // Update all: a description of 191 characters; then a line without one clears it.
  const QString desc = QString(190, u'd') + u'<';
  {
    TZvCatalogImport run(*shop, TZvImportUpdate::All, "4", FFolder);
    EXPECT_TRUE(run.ImportCsvLine("A1;Chair;8;" + desc, Columns(), 1));
  }
  EXPECT_EQ(item->ReadString("shopinfo.summary"), QString(190, u'd') + QChar(0x2026));
  EXPECT_EQ(Bv(shop, item)->ReadString("text"), QString(190, u'd') + "&lt;");
  EXPECT_EQ(Bv(shop, item)->ReadString("design.layout"), "4");
  {
    TZvCatalogImport run(*shop, TZvImportUpdate::All, "4", FFolder);
    EXPECT_TRUE(run.ImportCsvLine("A1;Chair;8", Columns(), 1));
  }
  EXPECT_EQ(Bv(shop, item)->ReadString("text"), "");
  EXPECT_EQ(shop->Item_GetAllItems().size(), before + 1);
}

TEST_F(ImportRecords, AReferenceOfAnotherCartCatalogueUpdatesItThere) {
  TZvTopic* shop = Topic("Shop0001");
  TZvTopic* books = Topic("Book0001");
  const qsizetype shopItems = shop->Item_GetAllItems().size();
  TXMLTag* book = books->Item_FindByShopRef("BK-1");
  ASSERT_TRUE(book);
  {
    TZvCatalogImport run(*shop, TZvImportUpdate::PriceStock, "0", FFolder);
    EXPECT_TRUE(run.ImportCsvLine("BK-1;Book;33", Columns(), 1));
    // Letter case makes another product.
    EXPECT_TRUE(run.ImportCsvLine("bk-1;Book;44", Columns(), 2));
    EXPECT_EQ(run.Updated, 1);
  }
  EXPECT_EQ(book->ReadString("shopinfo.price"), "33");
  EXPECT_EQ(shop->Item_GetAllItems().size(), shopItems + 1);
  EXPECT_EQ(shop->Item_GetAllItems().last()->ReadString("shopinfo.reference"), "bk-1");
  // The item found is the one Item_FindByShopRef finds.
  EXPECT_EQ(shop->Item_FindByShopRef("BK-1"), book);
  // A catalogue without a cart is not searched: a new item in the target.
  books->SetUseCart(false);
  {
    TZvCatalogImport run(*shop, TZvImportUpdate::All, "0", FFolder);
    EXPECT_TRUE(run.ImportCsvLine("BK-1;Book;55", Columns(), 1));
    EXPECT_EQ(run.Updated, 0);
    EXPECT_EQ(book->ReadString("shopinfo.price"), "33");
    EXPECT_EQ(shop->Item_GetAllItems().last()->ReadString("shopinfo.price"), "55");
  }
}

TEST_F(ImportRecords, PicturesComeOnlyFromTheFilesFolder) {
  const QByteArray jpeg = zvtest::EncodePicture(zvtest::QuarterPicture(40, 30), "jpeg");
  WriteFile("in/img/a.jpg", jpeg);
  WriteFile("in/notes.txt", "text");
  WriteFile("outside.jpg", jpeg);
  TZvCatalogImport run(*Topic("Shop0001"), TZvImportUpdate::All, "0", FFolder);
  const QString inside = QFileInfo(FFolder + "/img/a.jpg").canonicalFilePath();
  for (const char* value : {"img/a.jpg", "./img/a.jpg", "/img/a.jpg", ".\\img\\a.jpg", "img\\a.jpg"})
    EXPECT_EQ(run.ResolvePicture(value, 1), inside) << value;
  EXPECT_EQ(run.ResolvePicture(inside, 1), inside);
  EXPECT_TRUE(run.Notes.isEmpty()) << run.Notes.join('\n').toStdString();
  for (const QString& value : {QString("../outside.jpg"), PathOf("outside.jpg"), QString("notes.txt"),
                               QString("img/missing.jpg"), QString("ftp://example.com/a.jpg")})
    EXPECT_EQ(run.ResolvePicture(value, 2), "") << value.toStdString();
  EXPECT_EQ(run.Notes.size(), 5);
  EXPECT_TRUE(run.Notes.value(0).startsWith("Product 2: picture \"../outside.jpg\"")) << run.Notes.value(0).toStdString();
  EXPECT_EQ(run.ResolvePicture("", 3), "");
  EXPECT_EQ(run.Notes.size(), 5);

  // The picture of an imported product reaches the media library.
  TZvTopic* shop = Topic("Shop0001");
  EXPECT_TRUE(run.ImportCsvLine("P1;Pic;1;;img/a.jpg", Columns(), 4));
  TXMLTag* bv = shop->Item_GetFirstBrickVal(shop->Item_GetAllItems().last());
  EXPECT_FALSE(shop->BrickVal_GetPicUID(bv, 0).isEmpty());
}

TEST_F(ImportRecords, DownloadsAreCappedTimedOutAndRemoved) {
  const int port = StartServer();
  ASSERT_GT(port, 0) << FServer.readAllStandardError().toStdString();
  const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(port);
  TZvTopic* shop = Topic("Shop0001");
  QString kept;
  {
    TZvCatalogImport run(*shop, TZvImportUpdate::All, "0", FFolder);
    run.DownloadTimeoutMs = 700;
    run.DownloadMaxBytes = 64 * 1024;
    int waits = 0;
    run.WhileWaiting = [&] { ++waits; };
    const QString ok = run.ResolvePicture(base + "ok.png?size=1", 1);
    ASSERT_FALSE(ok.isEmpty()) << run.Notes.join('\n').toStdString();
    EXPECT_TRUE(QFileInfo(ok).fileName().startsWith("_dv")) << ok.toStdString();
    EXPECT_TRUE(ok.endsWith("itmp.png")) << ok.toStdString();
    kept = ok;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(run.ResolvePicture(base + "stall.png", 2), "");
    EXPECT_LT(timer.elapsed(), 8000);
    EXPECT_GT(waits, 0);
    EXPECT_EQ(run.ResolvePicture(base + "big.png", 3), "");
    // No picture extension: not fetched.
    EXPECT_EQ(run.ResolvePicture(base + "ok.php", 4), "");
    ASSERT_EQ(run.Notes.size(), 3);
    EXPECT_TRUE(run.Notes[0].startsWith("Product 2:"));
    EXPECT_TRUE(run.Notes[1].startsWith("Product 3:"));
    // The product is still imported, without its picture.
    EXPECT_TRUE(run.ImportCsvLine("D1;Down;1;;" + base + "big.png", Columns(), 5));
  }
  // The temporary files are gone with the run.
  EXPECT_FALSE(QFileInfo::exists(kept));
  EXPECT_TRUE(QDir(TempDir()).entryList({"_dv*"}, QDir::Files).isEmpty());
}

// German and French files, and an English one that says nothing of its notation read in a
// German user's: each price is stored as the file means it, and the shop's data script and the
// server's price list carry that amount.
TEST_F(ImportRecords, PricesAreReadInTheNotationOfTheFile) {
  TZvTopic* shop = Topic("Shop0001");
  const TZvAmountNotation english{u'.', u','}, german{u',', u'.'}, french{u',', QChar(0x202F)};
  const struct {
    const char* name;
    QStringList lines;
    TZvAmountNotation user;
    QStringList stored;
  } files[] = {
      {"german file, English user",
       {"G1;Chair;1.000", "G2;Table;1.000,50", "G3;Lamp;12,50", "G4;Mug;1,5"},
       english,
       {"1000", "1000.50", "12.50", "1.5"}},
      {"one line, German user", {"G1;Chair;1.000"}, german, {"1000"}},
      {"one line, French user", {"G1;Chair;1.000"}, french, {"1000"}},
      {"one line, English user", {"G1;Chair;1.000"}, english, {"1.000"}},
      {"French file",
       {"F1;Chair;1\u202f000,50", "F2;Table;1.000", "F3;Lamp;12,50"},
       english,
       {"1000.50", "1000", "12.50"}},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    for (TXMLTag* item : shop->Item_GetAllItems()) shop->Item_Delete(item);
    TZvCatalogImport run(*shop, TZvImportUpdate::All, "0", FFolder);
    TZvCsvImportColumns c;
    c.Ref = 0;
    c.Name = 1;
    c.Price = 2;
    c.Separator = u';';
    run.Notation = TZvCatalogImport::CsvNotation(f.lines, c, false, f.user);
    for (int i = 0; i < f.lines.size(); ++i) EXPECT_TRUE(run.ImportCsvLine(f.lines[i], c, i + 1)) << i;
    EXPECT_TRUE(run.RefusedMessage().isEmpty());
    const TXMLTags items = shop->Item_GetAllItems();
    ASSERT_EQ(items.size(), f.stored.size());
    FSite->SetMode(QStringLiteral("publish"));
    const TZvCatalogLists lists = WalkCatalog(*FSite);
    const QString server = PriceListPhp(*FSite, lists.Records, QString());
    for (int i = 0; i < items.size(); ++i) {
      SCOPED_TRACE(f.stored[i].toStdString());
      EXPECT_EQ(items[i]->ReadString("shopinfo.price"), f.stored[i]);
      const QString id = shop->ShopItem_GetPUID(items[i]);
      const qsizetype row = lists.Products.indexOf(QStringLiteral("['") + id + QStringLiteral("',"));
      ASSERT_GE(row, 0);
      EXPECT_TRUE(lists.Products.mid(row, lists.Products.indexOf(u'[', row + 1) - row)
                      .contains(QStringLiteral(",\"%1\",").arg(f.stored[i])))
          << lists.Products.mid(row, 200).toStdString();
      const qsizetype entry = server.indexOf(QStringLiteral("'") + id + QStringLiteral("' => array("));
      ASSERT_GE(entry, 0);
      EXPECT_EQ(server.mid(server.indexOf(QStringLiteral("'price' => "), entry)).section(u',', 0, 0),
                QStringLiteral("'price' => ") + QString::number(f.stored[i].toDouble(), 'g', 15));
    }
  }
}

// A file whose prices the shop cannot charge: those lines are not imported and one message at
// the end names each (its line number in the file and its text); "1,000" is read as the
// user's notation means it, as the price field reads it.
TEST_F(ImportRecords, RefusedPricesAreNamedInOneMessage) {
  TZvTopic* shop = Topic("Shop0001");
  const QStringList lines{"Ref;Name;Price",
                          "N1;Negative;-3",
                          "N2;Letters;abc",
                          "N3;Thousand;1,000",
                          "N4;Empty;",
                          "",
                          "N5;Huge;12345678901234567890",
                          "N6;Fine;4,20"};
  TZvCsvImportColumns c;
  c.Ref = 0;
  c.Name = 1;
  c.Price = 2;
  c.Separator = u';';
  const qsizetype before = shop->Item_GetAllItems().size();
  TZvCatalogImport run(*shop, TZvImportUpdate::All, "0", FFolder);
  run.Notation = TZvCatalogImport::CsvNotation(lines, c, true, TZvAmountNotation{u'.', u','});
  EXPECT_EQ(run.Notation.Decimal, u','); // "4,20" says it
  for (int i = 1; i < lines.size(); ++i) run.ImportCsvLine(lines[i], c, i + 1);
  EXPECT_EQ(run.Imported, 2);
  EXPECT_EQ(run.Ignored, 5);
  EXPECT_EQ(run.Refused,
            (QStringList{"Line 2: N1;Negative;-3 (the price is below zero)",
                         "Line 3: N2;Letters;abc (the price is not a number)", "Line 5: N4;Empty; (no price)",
                         "Line 7: N5;Huge;12345678901234567890 (the price is above the highest price the shop "
                         "can charge)"}));
  EXPECT_TRUE(run.RefusedMessage().startsWith("These products were not imported, their price was refused:\nLine 2: "));
  const TXMLTags items = shop->Item_GetAllItems();
  ASSERT_EQ(items.size(), before + 2);
  // "4,20" says the file writes a decimal comma: "1,000" is one.
  EXPECT_EQ(items[before]->ReadString("shopinfo.reference"), "N3");
  EXPECT_EQ(items[before]->ReadString("shopinfo.price"), "1.000");
  EXPECT_EQ(items[before + 1]->ReadString("shopinfo.price"), "4.20");
  // Without that line, the file says nothing: "1,000" is the English user's thousand.
  TZvCatalogImport again(*shop, TZvImportUpdate::All, "0", FFolder);
  const QStringList english = lines.mid(0, 5);
  again.Notation = TZvCatalogImport::CsvNotation(english, c, true, TZvAmountNotation{u'.', u','});
  EXPECT_TRUE(again.ImportCsvLine(english[3], c, 4));
  EXPECT_EQ(items[before]->ReadString("shopinfo.price"), "1000");
  // An XML product refused for its price is named by its number, name and price.
  TXMLParser doc;
  ASSERT_TRUE(doc.Parse("<catalog><product><name>Cup</name><price>-3</price><ref>X1</ref></product></catalog>"));
  TZvXmlImportKeys keys;
  keys.ListPath = "catalog";
  keys.Name = "name";
  keys.Price = "price";
  keys.Reference = "ref";
  EXPECT_FALSE(again.ImportXmlProduct(doc, 0, keys, 1));
  EXPECT_EQ(again.Refused, QStringList{"Product 1: Cup \"-3\" (the price is below zero)"});
}

TEST_F(ImportRecords, TheExportReadsBackIntoAnEmptyCatalogue) {
  TZvTopic* shop = Topic("Shop0001");
  struct Product {
    QString ref, price, title;
  };
  auto products = [&] {
    QList<Product> list;
    for (TXMLTag* item : shop->Item_GetEnabledItems())
      list.append({item->ReadString("shopinfo.reference"), item->ReadString("shopinfo.price"),
                   HtmlToText(shop->Item_GetFirstBrickVal(item)->ReadString("title"))});
    return list;
  };
  const QList<Product> before = products();
  ASSERT_GE(before.size(), 2);
  for (const bool xml : {false, true}) {
    SCOPED_TRACE(xml ? "xml" : "csv");
    TZvCatalogExportOptions options;
    options.Xml = xml;
    options.Folder = FFolder;
    options.CsvHeader = true;
    TZvCatalogExport exporter(*FSite, options);
    ASSERT_TRUE(exporter.Run({shop})) << exporter.Error().toStdString();
    for (TXMLTag* item : shop->Item_GetAllItems()) shop->Item_Delete(item);
    ASSERT_TRUE(shop->Item_GetAllItems().isEmpty());
    TZvCatalogImport run(*shop, TZvImportUpdate::Skip, "0", FFolder);
    const QString text = DecodeImportText(ReadBytes(exporter.FilePath()));
    if (xml) {
      TXMLParser doc;
      ASSERT_TRUE(doc.Parse(text));
      TZvXmlImportKeys keys;
      QStringList paths(7);
      paths[ifName] = "catalog.product.designation";
      paths[ifPrice] = "catalog.product.price";
      paths[ifReference] = "catalog.product.reference";
      ASSERT_TRUE(DeriveXmlImportKeys(paths, keys));
      for (int k = 0; k < before.size(); ++k) EXPECT_TRUE(run.ImportXmlProduct(doc, k, keys, k + 1)) << k;
    } else {
      const QStringList lines = ImportTextLines(text);
      ASSERT_EQ(lines.size(), before.size() + 1);
      TZvCsvImportColumns c;
      c.Ref = 0;
      c.Name = 1;
      c.Price = 2;
      c.Quote = "\"";
      for (int i = 1; i < lines.size(); ++i) EXPECT_TRUE(run.ImportCsvLine(lines[i], c, i + 1)) << lines[i].toStdString();
    }
    const QList<Product> after = products();
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
      EXPECT_EQ(after[i].ref, before[i].ref);
      EXPECT_EQ(after[i].price, before[i].price);
      EXPECT_EQ(after[i].title, before[i].title);
    }
  }
}

} // namespace test_ImportRecords
