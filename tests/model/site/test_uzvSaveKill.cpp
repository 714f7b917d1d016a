// Saving killed at random moments: a child process (this test program started again on the
// disabled test below) saves a site with its companion files in a loop and is killed with
// SIGKILL; every file must then be the old or the new one, complete and readable, and the
// next opening must find the protected file in the state that goes with the site file.
#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>

#include <cstdio>

#include "sDVFiles.h"
#include "zvSiteTestSupport.h"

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
  m.Users = MarkOf(QString::fromUtf8(zvtest::ReadBytes(dir + "Data/useraccounts.ini")), "anna=s", "\r\n");
  m.Field = MarkOf(LoadTextFile(dir + "Data/_fields/mark_text.txt", TDVEncoding::UTF8) + "|", "s", "|");
  m.Protected = MarkOf(QString::fromUtf8(zvtest::ReadBytes(dir + "Data/_locales/LCSiteMessages-xx.txt")) + "|",
                       "hello=s", "|");
  return m;
}

// One change of every file of the site, all with the state number n, then a save.
void ChangeAndSave(TZvSite& site, int n) {
  const QString s = QString::number(n);
  const QString protectedFile = site.DirData() + "_locales/LCSiteMessages-xx.txt";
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

// The child: opens the site named by the environment and saves it over and over.
TEST_F(SaveKillTest, DISABLED_SavesInALoop) {
  const QString dir = qEnvironmentVariable(kSiteEnv);
  if (dir.isEmpty()) GTEST_SKIP() << "started by SavesKilledAtRandomMomentsLeaveConsistentFiles";
  TZvSite site(dir + "site14.xml", true);
  int n = site.XMLData()->ReadInteger("site.general.killmark", 0);
  std::fputs("ready\n", stdout);
  std::fflush(stdout);
  for (;;) ChangeAndSave(site, ++n);
}

TEST_F(SaveKillTest, SavesKilledAtRandomMomentsLeaveConsistentFiles) {
  const QString dir = PathOf("sites/kill") + "/";
  QDir().mkpath(dir);
  ASSERT_TRUE(SaveTextFileUTF8(dir + "site14.xml",
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general><zvversion>" +
                                   ZvVersionString() +
                                   "</zvversion></general><fields><field><name>mark</name><kind>text</kind>"
                                   "</field></fields></site>",
                               true));
  {
    TZvSite site(dir + "site14.xml", true);
    ChangeAndSave(site, 0);
  }
  TMarks first = ReadMarks(dir);
  ASSERT_EQ(first.Site, 0);
  ASSERT_EQ(first.Protected, 0);

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kSiteEnv, dir);
  QRandomGenerator random(23);
  const int kills = 120;
  int lastSite = 0, moved = 0;
  for (int k = 0; k < kills; ++k) {
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=SaveKillTest.DISABLED_SavesInALoop", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray out;
    while (!out.contains("ready\n") && child.state() == QProcess::Running && child.waitForReadyRead(10000))
      out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains("ready\n")) << out.constData() << child.readAllStandardError().constData();
    QThread::usleep(random.bounded(0, 25000));
    child.kill();  // SIGKILL
    ASSERT_TRUE(child.waitForFinished(10000));

    // Every file complete and readable, in the state of the site file or of the save that
    // was under way (the files beside the site file are written before it).
    const TMarks m = ReadMarks(dir);
    ASSERT_GE(m.Site, lastSite) << "kill " << k;
    for (int mark : {m.Contacts, m.Users, m.Field})
      ASSERT_TRUE(mark == m.Site || mark == m.Site + 1) << "kill " << k << ": " << mark << " beside " << m.Site;
    ASSERT_GE(m.Protected, m.Site) << "kill " << k;
    ASSERT_LE(m.Protected, m.Site + 1) << "kill " << k;
    if (m.Site > lastSite) ++moved;
    lastSite = m.Site;

    // The next opening puts the protected file in the state that goes with the site file.
    {
      TZvSite site(dir + "site14.xml", true);
      EXPECT_EQ(site.XMLData()->ReadInteger("site.general.killmark", -1), m.Site);
    }
    ASSERT_EQ(ReadMarks(dir).Protected, m.Site) << "kill " << k;
  }
  // The kills fell inside the saving, not only before the first one.
  EXPECT_GT(moved, kills / 4);
}

} // namespace
