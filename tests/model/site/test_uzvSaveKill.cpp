// Saving killed at random moments: a child process (this test program started again on the
// disabled test below) saves a site with its companion files in a loop and is killed with
// SIGKILL; every file must then be the old or the new one, complete and readable, and the
// next opening must find the protected file in the state that goes with the site file.
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "sDVCypher.h"
#include "sDVFiles.h"
#include "zvSiteTestSupport.h"

namespace test_uzvSaveKill {

namespace {

const char* const kSiteEnv = "ZV_SAVE_KILL_SITE";

// The state number written into every file of the site; -1 when the file is incomplete or
// unreadable.
struct TMarks {
  int Site = -1, Contacts = -1, Users = -1, Field = -1, Protected = -1;
};

int MarkOf(const QString& text, const QString& before, const QString& after) {
  const qsizetype a = text.indexOf(before);
  if (a < 0) return -1;
  const qsizetype b = text.indexOf(after, a + before.size());
  if (b < 0) return -1;
  bool ok = false;
  const int n = text.mid(a + before.size(), b - a - before.size()).toInt(&ok);
  return ok ? n : -1;
}

// The mark of the users file: the enciphered password of its one complete line.
int UsersMark(const QString& file) {
  const QString text = QString::fromUtf8(zvtest::ReadBytes(file));
  const qsizetype a = text.indexOf("anna="), b = text.indexOf("\r\n");
  if (a < 0 || b < a) return -1;
  return MarkOf("=" + DecodeFieldText(text.mid(a + 5, b - a - 5), CypherSettings().FieldPasswordKey) + "|", "=s", "|");
}

// The mark of a whole XML document: parsed completely, root element as expected.
int XmlMark(const QString& file, const QString& root, const QString& path) {
  TXMLParser doc;
  QString text;
  try {
    text = LoadTextFileAuto(file);
  } catch (...) {
    return -1;
  }
  if (!doc.Parse(text) || doc.Count() != 1 || doc.Child(0)->Name() != root) return -1;
  bool ok = false;
  const int n = doc.ReadString(root + QLatin1Char('.') + path).toInt(&ok);
  return ok ? n : -1;
}

TMarks ReadMarks(const QString& dir) {
  TMarks m;
  m.Site = XmlMark(dir + "site14.xml", "site", "general.killmark");
  m.Contacts = XmlMark(dir + "Data/contacts.xml", "contacts", "mark");
  m.Users = UsersMark(dir + "Data/useraccounts.ini");
  m.Field = MarkOf(LoadTextFile(dir + "Data/_fields/mark_text.txt", TDVEncoding::UTF8) + "|", "s", "|");
  m.Protected = MarkOf(QString::fromUtf8(zvtest::ReadBytes(dir + "Data/_locales/LCSiteMessages-xx.txt")) + "|",
                       "hello=s", "|");
  return m;
}

// One change of every file of the site, all with the state number n, then a save.
void ChangeAndSave(TZvSite& site, int n) {
  const QString s = QString::number(n);
  const QString protectedFile = site.DirData() + "_locales/LCSiteMessages-xx.txt";
  QDir().mkpath(site.DirData() + "_locales");
  site.GCSnapshotFile(protectedFile);
  if (!SaveTextFileUTF8(protectedFile, "hello=s" + s, false)) ADD_FAILURE() << "cannot write the protected file";
  site.XMLData()->WriteString("site.general.killmark", s);
  site.FxmlContacts->WriteString("contacts.mark", s);
  site.FContactsModified = true;
  site.FUsers = QStringList{"anna=s" + s};
  site.FUsersModified = true;
  site.FSiteFieldTexts->SetSiteFieldValue("mark", "s" + s);
  site.FSiteFieldModified = true;
  site.SetModified(true);
  ASSERT_TRUE(site.Save(false));
}

class SaveKillTest : public zvtest::SiteTest {};

// The child: opens the site named by the environment, saves it once, says how long that
// took, then saves it over and over.
TEST_F(SaveKillTest, DISABLED_SavesInALoop) {
  const QString dir = qEnvironmentVariable(kSiteEnv);
  if (dir.isEmpty()) GTEST_SKIP() << "started by SavesKilledAtRandomMomentsLeaveConsistentFiles";
  TZvSite site(dir + "site14.xml", true);
  int n = site.XMLData()->ReadInteger("site.general.killmark", 0);
  QElapsedTimer timer;
  timer.start();
  ChangeAndSave(site, ++n);
  std::fprintf(stdout, "ready %lld\n", static_cast<long long>(timer.elapsed()));
  std::fflush(stdout);
  for (;;) ChangeAndSave(site, ++n);
}

// A site with every companion file, saved once in the state 0.
void MakeSite(const QString& dir) {
  QDir().mkpath(dir);
  ASSERT_TRUE(SaveTextFileUTF8(dir + "site14.xml",
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general><zvversion>" +
                                   ZvVersionString() +
                                   "</zvversion></general><fields><field><name>mark</name><kind>text</kind>"
                                   "</field></fields></site>",
                               true));
  TZvSite site(dir + "site14.xml", true);
  ChangeAndSave(site, 0);
}

// Checks the files of a site after a kill; returns the state of its site file.
int CheckAfterKill(const QString& dir, int lastSite, const std::string& where) {
  // Every file complete and readable, in the state of the site file or of the save that
  // was under way (the files beside the site file are written before it).
  const TMarks m = ReadMarks(dir);
  EXPECT_GE(m.Site, lastSite) << where;
  for (int mark : {m.Contacts, m.Users, m.Field})
    EXPECT_TRUE(mark == m.Site || mark == m.Site + 1) << where << ": " << mark << " beside " << m.Site;
  EXPECT_TRUE(m.Protected == m.Site || m.Protected == m.Site + 1) << where << ": " << m.Protected << " beside " << m.Site;
  // The next opening puts the protected file in the state that goes with the site file.
  {
    TZvSite site(dir + "site14.xml", true);
    EXPECT_EQ(site.XMLData()->ReadInteger("site.general.killmark", -1), m.Site) << where;
  }
  EXPECT_EQ(ReadMarks(dir).Protected, m.Site) << where;
  return m.Site;
}

TEST_F(SaveKillTest, SavesKilledAtRandomMomentsLeaveConsistentFiles) {
  // Four sites saved side by side, killed round after round.
  const int kSites = 4, kRounds = 26;
  QStringList dirs;
  for (int i = 0; i < kSites; ++i) {
    dirs << PathOf(QStringLiteral("sites/kill%1").arg(i)) + "/";
    MakeSite(dirs.last());
    ASSERT_EQ(ReadMarks(dirs.last()).Site, 0);
  }
  QRandomGenerator random(23);
  QList<int> last(kSites, 0);
  int moved = 0, kills = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::unique_ptr<QProcess>> children;
    QList<qint64> saveMs;
    for (int i = 0; i < kSites; ++i) {
      auto child = std::make_unique<QProcess>();
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(kSiteEnv, dirs[i]);
      // A killed child cannot remove its temporary folders: they go below this test's own,
      // which is removed at its end.
      const QString childTemp = PathOf(QStringLiteral("child-temp/%1-%2").arg(round).arg(i));
      ASSERT_TRUE(QDir().mkpath(childTemp));
      env.insert(QStringLiteral("TMPDIR"), childTemp);
      child->setProcessEnvironment(env);
      child->start(QCoreApplication::applicationFilePath(),
                   {"--gtest_filter=SaveKillTest.DISABLED_SavesInALoop", "--gtest_also_run_disabled_tests"});
      children.push_back(std::move(child));
    }
    // Each is killed at a random moment within about two saves after it said it was ready.
    QList<QPair<qint64, int>> deadlines;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kSites; ++i) {
      QProcess& child = *children[i];
      ASSERT_TRUE(child.waitForStarted(zvtest::kWaitMs));
      QByteArray out;
      while (!out.contains("ready ") && child.state() == QProcess::Running && child.waitForReadyRead(zvtest::kWaitMs))
        out += child.readAllStandardOutput();
      while (out.contains("ready ") && !out.mid(out.indexOf("ready ")).contains('\n') &&
             child.waitForReadyRead(zvtest::kWaitMs))
        out += child.readAllStandardOutput();
      ASSERT_TRUE(out.contains("ready ")) << out.constData() << child.readAllStandardError().constData();
      const qint64 ms = out.mid(out.indexOf("ready ") + 6).trimmed().toLongLong();
      deadlines.append({clock.elapsed() + random.bounded(qint64(2 * ms + 2)), i});
    }
    std::sort(deadlines.begin(), deadlines.end());
    for (const auto& [when, i] : deadlines) {
      const qint64 wait = when - clock.elapsed();
      if (wait > 0) QThread::msleep(wait);
      children[i]->kill();  // SIGKILL
    }
    for (int i = 0; i < kSites; ++i) {
      ASSERT_TRUE(children[i]->waitForFinished(zvtest::kWaitMs));
      const int site = CheckAfterKill(dirs[i], last[i], "site " + std::to_string(i) + ", round " + std::to_string(round));
      if (site > last[i] + 1) ++moved;  // killed after at least one save of the loop
      last[i] = site;
      ++kills;
    }
    if (HasFailure()) break;
  }
  EXPECT_GE(kills, 100);
  // The kills fell inside the saving loop, not only before it.
  EXPECT_GT(moved, kills / 4);
}

} // namespace

} // namespace test_uzvSaveKill
