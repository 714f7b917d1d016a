// The design preview: design pages of sites of 1,000 and 10,000 page topics (20 of them in
// the menu, 3 paragraphs each), rendered one at a time through the preview's entry (the design
// address read back, the page made and written into the design folder) after the program's
// registrations. Pages are asked for in a fixed random order; each is timed on its own.
// Prints the median and the 99th percentile per page, for viewing and for editing (the topics
// editor's markup), and the median of a page asked for right after the site changed.
//
// Usage: bench_preview [topics ...]   (default 1000 10000)
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "uzvAppServices.h"
#include "uzvDesignURLs.h"
#include "uzvPageNames.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvBenchTiming.h"
#include "zvBuildSite.h"
#include "zvProgramServices.h"

namespace {

constexpr int kPages = 400;
constexpr int kAfterChange = 40;

QString LoadAverage() {
  QFile f(QStringLiteral("/proc/loadavg"));
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
  return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// The design addresses of the site's topics, as the preview asks for them.
QStringList DesignAddresses(TZvSite& site) {
  QStringList urls;
  for (TZvTopic* topic : *site.TopicList())
    urls << GetPageFN(site, TZvTopicRef::Of(topic), TZvItemRef::None());
  return urls;
}

// Milliseconds per page for count pages in a fixed random order; change runs before each
// page, untimed.
std::vector<double> TimePages(TZvSite& site, const QStringList& urls, int count, const std::function<void()>& change = {}) {
  QRandomGenerator order(7);
  std::vector<double> ms;
  for (int i = 0; i < count; ++i) {
    const QString url = urls.at(int(order.bounded(quint32(urls.size()))));
    if (change) change();
    ms.push_back(Seconds([&] { GeneratePageFromDesignUrl(site, url); }) * 1000);
  }
  return ms;
}

void Run(const QString& root, int topics) {
  const QString load = LoadAverage();
  TZvSite site(WriteBenchSite(root, topics), true);
  AppServices().SetCurrentSite(&site);
  const QStringList urls = DesignAddresses(site);
  const qint64 bytes = QFileInfo(GeneratePageFromDesignUrl(site, urls.first())).size();
  std::printf("\n%d topics, design pages of %lld bytes; %d pages per series in a fixed random order; load average %s at the "
              "start\n",
              topics, bytes, kPages, qPrintable(load));
  std::printf("%-9s %10s %10s %10s %26s\n", "", "median ms", "p99 ms", "max ms", "median ms after a change");
  for (bool editing : {false, true}) {
    TopicEditingActive = editing;
    TimePages(site, urls, 20);  // warm-up: the design folder's shared files, the caches
    const std::vector<double> ms = TimePages(site, urls, kPages);
    // A change the way an editor makes one: the site marked modified.
    const std::vector<double> changed = TimePages(site, urls, kAfterChange, [&] { site.SetModified(true); });
    std::printf("%-9s %10.2f %10.2f %10.2f %26.2f\n", editing ? "editing" : "viewing", Median(ms), Percentile(ms, 0.99),
                Percentile(ms, 1.0), Median(changed));
  }
  TopicEditingActive = false;
  AppServices().SetCurrentSite(nullptr);
  std::printf("load average %s at the end\n", qPrintable(LoadAverage()));
}

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
#ifndef NDEBUG
  std::printf("Built with assertions, not as make bench builds: the times are not those of the optimised program.\n");
#endif
  QTemporaryDir home;
  qputenv("ZV_USER_DIR", QFile::encodeName(home.path()));
  RegisterAsTheProgram();
  QList<int> sizes;
  for (const QString& a : app.arguments().mid(1)) sizes << a.toInt();
  if (sizes.isEmpty()) sizes = {1000, 10000};
  for (int topics : sizes) {
    QTemporaryDir dir;
    Run(dir.path(), topics);
  }
  return 0;
}
