// Timed run: a CSV file of products (half of them new, half updating existing references)
// imported into a catalogue of as many items (the reference index is built within the time),
// each size in a fresh process, beside Python's csv module reading the file and
// lxml writing the same item elements. The time per product must not grow with the catalogue:
// the run is also timed on a catalogue a tenth that size.
//
//   bench_import [lines]     (default 10000)
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <memory>

#include "uzvAppServices.h"
#include "uzvCatalogImport.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvBenchFolders.h"
#include "zvBenchTiming.h"
#include "zvBenchRun.h"

namespace {

// A site with one catalogue with prices and a cart holding items R0 ... R<items - 1>.
std::unique_ptr<TZvSite> CatalogueSite(const QString& dir, int items) {
  QDir().mkpath(dir);
  QByteArray xml = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general><zvversion>" +
                   ZvVersionString().toUtf8() +
                   "</zvversion></general><topics><topic type=\"catalogue\" uid=\"Shop0001\"><general><index>0</index>"
                   "<name>Shop</name><useprice>1</useprice><usecart>1</usecart></general><data><items>";
  for (int i = 0; i < items; ++i)
    xml += "<item><shopinfo><price>1.00</price><reference>R" + QByteArray::number(i) +
           "</reference></shopinfo><brickvals><brickval><title>Old " + QByteArray::number(i) +
           "</title></brickval></brickvals></item>";
  xml += "</items></data></topic></topics></site>\r\n";
  QFile f(dir + QStringLiteral("/site14.xml"));
  if (!f.open(QIODevice::WriteOnly)) return nullptr;
  f.write(xml);
  f.close();
  return std::make_unique<TZvSite>(dir + QStringLiteral("/site14.xml"), true);
}

// Lines "R<n>;Product n;12,50;A product, "quoted";7": every second reference exists.
QString WriteCsv(const QString& file, int lines, int items) {
  QByteArray csv = "\"Ref\";\"Name\";\"Price\";\"Description\";\"Qty\"\r\n";
  for (int i = 0; i < lines; ++i) {
    const int ref = i % 2 ? (i * 7919) % items : items + i;
    csv += "\"R" + QByteArray::number(ref) + "\";\"Product " + QByteArray::number(i) +
           "\";\"12,50\";\"A product with \"\"quotes\"\", commas, and; a semicolon\";\"7\"\r\n";
  }
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(csv);
  return file;
}

// Seconds of one import of the file's lines into a fresh catalogue of items.
double ImportSeconds(const QString& dir, int lines, int items, int& imported) {
  // Every second line updates an item of this catalogue, the others add one.
  const QString csv = WriteCsv(dir + QStringLiteral("-products.csv"), lines, items);
  std::unique_ptr<TZvSite> site = CatalogueSite(dir, items);
  if (!site || site->TopicList()->Count() != 1) return -1;
  TZvTopic* shop = site->TopicList()->Topic(0);
  QFile f(csv);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QStringList fileLines = ImportTextLines(DecodeImportText(f.readAll()));
  TZvCsvImportColumns c;
  c.Ref = 0;
  c.Name = 1;
  c.Price = 2;
  c.Desc = 3;
  c.Quantity = 4;
  c.Separator = u';';
  c.Quote = QStringLiteral("\"");
  double seconds = 0;
  {
    TZvCatalogImport run(*shop, TZvImportUpdate::All, QStringLiteral("0"), dir);
    seconds = Seconds([&] {
      for (int i = 1; i < fileLines.size(); ++i) run.ImportCsvLine(fileLines.at(i), c, i + 1);
    });
    imported = run.Imported;
  }
  return seconds;
}

const char kPython[] = R"(
import csv, sys, time
from lxml import etree
t = time.perf_counter()
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    rows = list(csv.reader(f, delimiter=';', quotechar='"'))[1:]
read = time.perf_counter() - t
t = time.perf_counter()
items = etree.Element('items')
for r in rows:
    item = etree.SubElement(items, 'item')
    shop = etree.SubElement(item, 'shopinfo')
    etree.SubElement(shop, 'price').text = r[2].replace(',', '.')
    etree.SubElement(shop, 'quantity').text = str(int(r[4]))
    etree.SubElement(shop, 'reference').text = r[0]
    etree.SubElement(shop, 'summary').text = r[3][:190]
    bv = etree.SubElement(etree.SubElement(item, 'brickvals'), 'brickval')
    etree.SubElement(bv, 'title').text = r[1]
    etree.SubElement(bv, 'text').text = r[3]
    etree.SubElement(etree.SubElement(bv, 'design'), 'layout').text = '0'
data = etree.tostring(items)
write = time.perf_counter() - t
print(len(rows), read, write)
)";

} // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_import");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir dir;
  UseBenchFolders(dir);
  // "--one LINES ITEMS": one timed import; prints its seconds and the imported count.
  if (argc == 4 && QByteArray(argv[1]) == "--one") {
    int imported = 0;
    const double s = ImportSeconds(dir.filePath(QStringLiteral("one")), QString::fromLocal8Bit(argv[2]).toInt(),
                                   QString::fromLocal8Bit(argv[3]).toInt(), imported);
    std::printf("%.6f %d", s, imported);
    return s < 0 ? 1 : 0;
  }
  const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
  const QString csv = WriteCsv(dir.filePath(QStringLiteral("src/products.csv")), lines, lines);
  if (csv.isEmpty()) return 1;

  // Each size runs in a process of its own, so that neither inherits the other's heap.
  auto timed = [&](int items, int& imported) {
    QProcess one;
    zvbench::TBenchRun::Adopt(one);
    one.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--one"), QString::number(lines), QString::number(items)});
    one.waitForFinished(600000);
    const QStringList out = QString::fromUtf8(one.readAllStandardOutput()).split(u' ');
    imported = out.value(1).toInt();
    return out.size() == 2 ? out[0].toDouble() : -1.0;
  };
  int imported = 0;
  const double big = timed(lines, imported);
  if (big < 0 || imported != lines) {
    std::fprintf(stderr, "import failed: %d of %d lines\n", imported, lines);
    return 1;
  }
  int importedSmall = 0;
  const double small = timed(lines / 10, importedSmall);

  QProcess python;
  zvbench::TBenchRun::Adopt(python);
  python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kPython), csv});
  python.waitForFinished(600000);
  const QStringList out = QString::fromUtf8(python.readAllStandardOutput()).split(u' ');
  if (out.size() != 3 || out[0].toInt() != lines) {
    std::fprintf(stderr, "python failed: %s\n", python.readAllStandardError().constData());
    return 1;
  }
  const double pyRead = out[1].toDouble(), pyWrite = out[2].toDouble();
  std::printf("import of %d lines into %d items: %8.3f s  (%.1f us per product)\n", lines, lines, big, big * 1e6 / lines);
  std::printf("import of %d lines into %d items:  %8.3f s  (%.1f us per product)\n", lines, lines / 10, small,
              small * 1e6 / lines);
  std::printf("python csv reading the file:        %8.3f s\n", pyRead);
  std::printf("lxml writing the item elements:     %8.3f s\n", pyWrite);
  std::printf("per-product ratio big / small catalogue: %.2f (1 means no growth)\n", small > 0 ? big / small : 0.0);
  return 0;
}
