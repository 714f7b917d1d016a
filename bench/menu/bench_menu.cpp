// The website menu of a generated site of 10,000 topics (portal groups with their pages,
// one- and two-level submenus, hidden topics): the menu model loaded and its OK pass computed
// and applied, timed in turns with opening the site, which reads its topic list. Prints both
// medians and their ratio.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <cstdio>

#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvSiteMenuModel.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvBenchTiming.h"
#include "zvLargeSite.h"
#include "zvBenchRun.h"

namespace {

constexpr int kTopics = 10000;
constexpr int kRounds = 7;

// Every 50 topics: a group of 9 pages, 10 pages under a submenu, 5 under a two-level
// submenu, 5 hidden ones.
void Structure(TZvSite& site) {
  TXMLTags topics = site.XMLData()->FindTag("site.topics", true)->FindTags("topic");
  QString group;
  for (int i = 0; i < topics.size(); ++i) {
    TXMLTag* t = topics[i];
    const int block = i / 50, at = i % 50;
    t->WriteString("general.name", QString("Topic %1").arg(i));
    if (at == 0) {
      t->SetAttr("type", "group");
      t->WriteString("general.grouptype", "portal");
      group = t->GetAttr("uid");
    } else if (at < 10) {
      t->WriteString("general.parenttopicuid", group);
    } else if (at < 20) {
      t->WriteString("general.groupname", QString("Menu %1").arg(block));
    } else if (at < 25) {
      t->WriteString("general.groupname", QString("Outer %1\r\nInner").arg(block));
    } else if (at >= 45) {
      t->WriteString("general.hidemenubutton", "1");
    }
  }
}

} // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_menu");
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  TZvFolders folders = ZvFolders();
  folders.DataDir = dir.filePath("user");
  SetZvFolders(folders);

  const QString file = WriteLargeSite(dir.filePath("site"), kTopics, 1);
  TZvSite site(file, true);
  AppServices().SetCurrentSite(&site);
  Structure(site);
  int nodes = 0;
  const TPairedTimes times = TimeInTurns(
      kRounds,
      [&] {
        TZvSiteMenuModel model(site);
        model.Load(nullptr);
        nodes = int(model.Menu().Nodes().size() + model.Hidden().Nodes().size());
        model.ApplyChanges(model.ComputeChanges(), false);
      },
      [&] { TZvSite opened(file, true); });
  std::printf("\n%d topics (%d menu nodes), medians of %d rounds timed in turns\n", kTopics, nodes, kRounds);
  std::printf("load and confirm the menu  %8.4f s\nopen the site              %8.4f s\nratio                      %8.2f\n\n",
              times.A, times.B, times.Ratio);
  AppServices().SetCurrentSite(nullptr);
  return 0;
}
