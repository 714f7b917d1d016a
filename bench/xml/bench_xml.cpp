// Throughput of the XML store on a large generated site document (300 topics of 30 items of
// 3 paragraphs), with libxml2's tree parser on the same bytes for comparison.
#include "sDVXML.h"
#include "zvBenchRun.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

// Advances the caller's generator in place, so successive calls continue one repeatable sequence
// instead of starting again. A length of 32 draws from the first 16 characters only, giving
// lower-case hexadecimal; other lengths use all 62 letters and digits.
QString Uid(quint64& lcg, int length) {
  static const char kChars[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  QString s;
  for (int i = 0; i < length; ++i) {
    lcg = lcg * 6364136223846793005ull + 1442695040888963407ull;
    // The low bits of such a generator repeat after short cycles: the lowest four have a period of
    // at most 16, and % 16 would see just those. Shifting by 33 leaves the 31 better mixed high
    // bits.
    s += QLatin1Char(kChars[(lcg >> 33) % (length == 32 ? 16 : 62)]);
  }
  return s;
}

// A site as the program keeps it: settings in leaf elements, identifiers in attributes.
void BuildSite(TXMLParser& doc, int topics, int items, int paragraphs) {
  // The fixed seed gives the same identifiers, and so the same document, on every run; throughput
  // figures stay comparable.
  quint64 lcg = 42;
  TXMLTag* general = doc.FindTag("site.general", true);
  for (int i = 0; i < 120; ++i) general->WriteString(QString("setting%1").arg(i), QString("value %1").arg(i));
  general->WriteString("title", "My caf\u00e9 & bar");
  general->WriteDateTime("created", QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
  TXMLTag* design = doc.FindTag("site.design", true);
  // The largest value, 59 * 0x010203 = 0x3B76B1, still fits in three bytes without a carry between
  // them.
  for (int i = 0; i < 60; ++i) design->WriteColor(QString("color%1").arg(i), i * 0x010203);
  TXMLTag* list = doc.FindTag("site.topics", true);
  // Markup kept as a plain text value: its angle brackets and ampersands cannot stand unescaped in
  // the XML, and the accented letters and the euro sign take two or three bytes in UTF-8. Parsing
  // and writing both meet these costlier cases.
  const QString body =
      "<p>Lorem ipsum dolor sit amet, <b>consectetur</b> adipiscing elit, sed do eiusmod tempor "
      "incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud "
      "exercitation ullamco laboris nisi ut aliquip ex ea commodo consequat.</p>\r\n<p>Caf\u00e9 "
      "cr\u00e8me br\u00fbl\u00e9e &amp; \u20ac 5.</p>";
  for (int t = 0; t < topics; ++t) {
    TXMLTag* topic = list->AddChild("topic");
    topic->SetAttr("uid", Uid(lcg, 8));
    // Every tenth topic, starting with topic 0, is an album: 30 of 300.
    topic->SetAttr("type", t % 10 ? "page" : "album");
    topic->WriteString("general.title", QString("Topic %1").arg(t));
    topic->WriteInteger("general.index", t);
    topic->WriteBool("general.visible", true);
    topic->WriteString("general.description", "A page about things\r\nand more things");
    TXMLTag* itemList = topic->FindTag("data.items", true);
    for (int i = 0; i < items; ++i) {
      TXMLTag* item = itemList->AddChild("item");
      item->SetAttr("uid", Uid(lcg, 32));
      item->SetAttr("enabled", "yes");
      item->WriteString("title", QString("Item %1").arg(i));
      // Each part wraps within its own range, and days stop at 28 so that February is valid too.
      // Item 29 gets 2 June 2023, 05:30.
      item->WriteDateTime("date", QDateTime(QDate(2023, 1 + i % 12, 1 + i % 28), QTime(i % 24, 30)));
      TXMLTag* bricks = item->FindTag("brickvals", true);
      for (int b = 0; b < paragraphs; ++b) {
        TXMLTag* brick = bricks->AddChild("brickval");
        brick->SetAttr("uid", Uid(lcg, 8));
        brick->WriteInteger("position", b == 2 ? 2 : 0);
        brick->WriteString("text", body);
        TXMLTag* picture = brick->AddChild("picture");
        picture->SetAttr("used", b == 1 ? "yes" : "no");
        picture->SetAttr("file", "photos\\img_0042.jpg");
        picture->WriteInteger("width", 800);
        picture->WriteFloat("ratio", 1.3333333333333333);
        brick->AddChild("youtube")->SetAttr("used", "no");
        TXMLTag* style = brick->AddChild("style");
        for (const char* k : {"align", "margin", "padding", "border", "shadow"}) style->SetAttr(k, "0");
      }
    }
  }
}

// One document in two encodings, 300 * 30 * 3 = 27,000 paragraphs in all. The bytes are converted
// from the text, so the benchmarks that start from either form read identical content.
struct Sample {
  QString text;
  QByteArray utf8;
  Sample() {
    TXMLParser doc;
    BuildSite(doc, 300, 30, 3);
    text = doc.Generate();
    utf8 = text.toUtf8();
  }
};

const Sample& TheSample() {
  // Built on the first call and shared read-only by all benchmarks until the program ends.
  static const Sample sample;
  return sample;
}

void Report(benchmark::State& state, qint64 bytes) {
  // Call this after the timing loop, when the iteration count is final. Callers pass the UTF-8
  // size even when they work on text, so that all rates refer to the same number of bytes.
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["MB"] = double(bytes) / 1e6;
}

// Text decoding and reading into a tree, from the file's bytes.
void BM_ParseUtf8(benchmark::State& state) {
  const Sample& s = TheSample();
  for (auto _ : state) {
    // The parser lives inside the loop, so freeing the tree is timed as well, matching the
    // xmlFreeDoc call in the libxml2 benchmarks.
    TXMLParser doc;
    bool ok = doc.Parse(QString::fromUtf8(s.utf8));
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("parse failed");
  }
  Report(state, s.utf8.size());
}
BENCHMARK(BM_ParseUtf8)->Unit(benchmark::kMillisecond)->MinTime(2);

// Reading into a tree from text already decoded.
void BM_ParseText(benchmark::State& state) {
  const Sample& s = TheSample();
  for (auto _ : state) {
    TXMLParser doc;
    // Handing the result over keeps the compiler from dropping the work. The gap to BM_ParseUtf8
    // is the cost of decoding.
    benchmark::DoNotOptimize(doc.Parse(s.text));
  }
  Report(state, s.utf8.size());
}
BENCHMARK(BM_ParseText)->Unit(benchmark::kMillisecond)->MinTime(2);

// libxml2's tree parser on the same bytes (blank text nodes dropped, as our reader does).
void BM_ParseLibxml2(benchmark::State& state) {
  const Sample& s = TheSample();
  for (auto _ : state) {
    // XML_PARSE_HUGE lifts the parser's built-in size limits, and XML_PARSE_NONET forbids network
    // access while reading.
    xmlDocPtr doc = xmlReadMemory(s.utf8.constData(), int(s.utf8.size()), "site.xml", "UTF-8",
                                  XML_PARSE_NOBLANKS | XML_PARSE_NONET | XML_PARSE_HUGE);
    if (!doc) state.SkipWithError("libxml2 parse failed");
    xmlFreeDoc(doc);
  }
  Report(state, s.utf8.size());
}
BENCHMARK(BM_ParseLibxml2)->Unit(benchmark::kMillisecond)->MinTime(2);

// libxml2 keeping the blank text nodes between elements (its default).
void BM_ParseLibxml2Blanks(benchmark::State& state) {
  const Sample& s = TheSample();
  for (auto _ : state) {
    xmlDocPtr doc = xmlReadMemory(s.utf8.constData(), int(s.utf8.size()), "site.xml", "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_HUGE);
    if (!doc) state.SkipWithError("libxml2 parse failed");
    xmlFreeDoc(doc);
  }
  Report(state, s.utf8.size());
}
BENCHMARK(BM_ParseLibxml2Blanks)->Unit(benchmark::kMillisecond)->MinTime(2);

// Writing the tree as UTF-8 bytes (what saving writes to the file).
void BM_WriteUtf8(benchmark::State& state) {
  const Sample& s = TheSample();
  TXMLParser doc;
  // Parsed once before the loop, so only the generating is timed.
  doc.Parse(s.text);
  for (auto _ : state) {
    QByteArray bytes = doc.GenerateUtf8();
    benchmark::DoNotOptimize(bytes.data());
  }
  Report(state, s.utf8.size());
}
BENCHMARK(BM_WriteUtf8)->Unit(benchmark::kMillisecond)->MinTime(2);

// Writing the tree as text only.
void BM_WriteText(benchmark::State& state) {
  const Sample& s = TheSample();
  TXMLParser doc;
  doc.Parse(s.text);
  for (auto _ : state) {
    QString text = doc.Generate();
    benchmark::DoNotOptimize(text.data());
  }
  Report(state, s.utf8.size());
}
BENCHMARK(BM_WriteText)->Unit(benchmark::kMillisecond)->MinTime(2);

// Saving to a file: the bytes streamed into a temporary file that replaces the target.
void BM_Save(benchmark::State& state) {
  const Sample& s = TheSample();
  QTemporaryDir dir;
  TXMLParser doc;
  doc.Parse(s.text);
  // The first iteration creates the file; later ones replace an existing one.
  doc.SetXMLFileName(dir.filePath("site.xml"));
  for (auto _ : state)
    if (!doc.DoSave()) state.SkipWithError("save failed");
  Report(state, s.utf8.size());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->MinTime(2);

// libxml2 serialising its tree of the same document.
void BM_WriteLibxml2(benchmark::State& state) {
  const Sample& s = TheSample();
  // Blank text nodes are kept here, so the dump also writes the whitespace found between elements.
  xmlDocPtr doc = xmlReadMemory(s.utf8.constData(), int(s.utf8.size()), "site.xml", "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_HUGE);
  for (auto _ : state) {
    xmlChar* out = nullptr;
    int size = 0;
    xmlDocDumpMemory(doc, &out, &size);
    benchmark::DoNotOptimize(out);
    // The dump allocates a new buffer each time, which the caller must release.
    xmlFree(out);
  }
  xmlFreeDoc(doc);
  Report(state, s.utf8.size());
}
BENCHMARK(BM_WriteLibxml2)->Unit(benchmark::kMillisecond)->MinTime(2);

// Looking up every topic by uid and a setting of each: lookups stay linear per call.
void BM_LookupEveryTopic(benchmark::State& state) {
  const Sample& s = TheSample();
  TXMLParser doc;
  doc.Parse(s.text);
  TXMLTag* topics = doc.FindTag("site.topics");
  QStringList uids;
  // The identifiers come from the same children that are searched below, which is why the result
  // of FindAttrTag is used without a null check.
  for (const TXMLTag* t : topics->Children()) uids << t->GetAttr("uid");
  for (auto _ : state) {
    int sum = 0;
    for (const QString& uid : uids) {
      const TXMLTag* t = topics->FindAttrTag("topic", "uid", uid);
      sum += t->ReadInteger("general.index") + doc.ReadInteger("site.general.setting119");
    }
    benchmark::DoNotOptimize(sum);
  }
  // One item is one topic: its lookup plus two setting reads. The rate is therefore in topics, not
  // bytes.
  state.SetItemsProcessed(state.iterations() * uids.size());
}
BENCHMARK(BM_LookupEveryTopic)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_xml");
  QCoreApplication app(argc, argv);
  xmlInitParser();
  benchmark::Initialize(&argc, argv);
  // Building the sample here keeps its cost out of the benchmark runs and makes its size available
  // for the heading.
  const Sample& s = TheSample();
  std::printf("site document: %.1f MB UTF-8, %lld characters\n", double(s.utf8.size()) / 1e6,
              static_cast<long long>(s.text.size()));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Releases libxml2's global state, so it must follow the last use of the library.
  xmlCleanupParser();
  return 0;
}
