// The plan of a publication and its commands, without a host: how each file takes its place
// on each kind of host, what goes before and after the files, which folders are made, and the
// memory of how a host renames.
#include <gtest/gtest.h>

#include <QtCore/QDir>

#include "uzvPublishPlan.h"
#include "uzvPublishScript.h"
#include "uzvSyncRemote.h"
#include "zvSiteTestSupport.h"

namespace test_uzvPublishPlan {

QString Line(const QString& name, int size, const QString& crc) {
  return name + QStringLiteral("*<size>%1</size><crc32>%2</crc32>\r\n").arg(size).arg(crc);
}

// The live file is moved aside only where a rename of the new copy onto a new name is known to
// work on the host, and goes back where the copy cannot take its name; a refused rename sends
// the file again under its own name, and the copy goes only once the file is in place. Every
// command tells "Sent file" only once the file is there.
TEST(PublishSendWays, TheLiveFileIsNeverRemovedBeforeItsCopyHasItsName) {
  struct Case {
    TZvHostRenames host;
    bool onHost;
    TZvSendWay way;
  };
  const Case cases[] = {
      {TZvHostRenames::Unknown, false, TZvSendWay::Rename},
      {TZvHostRenames::Unknown, true, TZvSendWay::Rename},
      {TZvHostRenames::RenameOver, true, TZvSendWay::Rename},
      {TZvHostRenames::DeleteFirst, false, TZvSendWay::Rename},
      {TZvHostRenames::DeleteFirst, true, TZvSendWay::RemoveFirst},
      {TZvHostRenames::Refused, false, TZvSendWay::OwnName},
      {TZvHostRenames::Refused, true, TZvSendWay::OwnName},
  };
  const QString file = QStringLiteral("\"./sub/a b.html\""), copy = QStringLiteral("\"./sub/.htzv.a b.html.part\""),
                former = QStringLiteral("\"./sub/.htzvold.a b.html.part\"");
  const QString direct = QStringLiteral("put ") + file + QStringLiteral(" -o ") + file;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.host) * 10 + int(c.onHost));
    EXPECT_EQ(SendWayOf(c.host, c.onHost), c.way);
    const QString command = SendCommand(QStringLiteral("sub/a b.html"), c.way);
    EXPECT_TRUE(command.endsWith(QStringLiteral(") && echo \"Sent file `sub/a b.html'\""))) << command.toStdString();
    // The file the host holds is never removed: moved aside only once its copy is on the host,
    // and what was moved aside removed only once the copy has its name.
    EXPECT_FALSE(command.contains(QStringLiteral("rm ") + file)) << command.toStdString();
    const qsizetype aside = command.indexOf(QStringLiteral("mv ") + file + QStringLiteral(" ") + former);
    const qsizetype sentToCopy = command.indexOf(QStringLiteral(" -o ") + copy);
    EXPECT_EQ(aside >= 0, c.way == TZvSendWay::RemoveFirst) << command.toStdString();
    if (aside >= 0) {
      EXPECT_GT(aside, sentToCopy) << "moved aside before its copy is on the host";
      EXPECT_EQ(command.mid(aside).indexOf(QStringLiteral("mv ") + file + QStringLiteral(" ") + former +
                                           QStringLiteral(" && ((mv ") + copy + QStringLiteral(" ") + file +
                                           QStringLiteral(" && rm -f ") + former + QStringLiteral(") || (mv ") +
                                           former + QStringLiteral(" ") + file),
                0)
          << command.toStdString();
    }
    if (c.way == TZvSendWay::OwnName) {
      EXPECT_EQ(command, QStringLiteral("(") + direct + QStringLiteral(") && echo \"Sent file `sub/a b.html'\""));
    } else {
      // A refused rename: the file under its own name, then its copy removed.
      EXPECT_TRUE(command.contains(QStringLiteral("|| (") + direct + QStringLiteral(" && rm -f ") + copy + "))"))
          << command.toStdString();
    }
  }
  EXPECT_EQ(SendCommand(QStringLiteral("bad\nname"), TZvSendWay::Rename), "");
  EXPECT_EQ(SentFileOf(SentFileLine(QStringLiteral("a `b'.html"))), "a `b'.html");
  EXPECT_EQ(SentFileOf(QStringLiteral("Sending 3 files to ./img/")), "");
}

// What goes when: removals once every file is in place, but those in the way of a new file
// (a file become a folder, a folder become a file) first; folders made only where the host
// does not have them; the host asked how it renames only when that is not known.
TEST(PublishPlanTest, RemovalsWaitForTheFilesUnlessInTheWay) {
  const QString previous = Line("index.html", 3, "$1") + Line("old.html", 3, "$2") + Line("img\\a.png", 3, "$3") +
                           Line("thing", 3, "$4") + Line("back\\x.html", 3, "$5") + Line("gone\\deep\\y.html", 3, "$6");
  const QString current = Line("index.html", 4, "$7") + Line("img\\b.png", 3, "$8") + Line("thing\\in.html", 3, "$9") +
                          Line("back", 3, "$A") + Line("new\\deeper\\z.html", 3, "$B");
  struct Case {
    const char* what;
    bool previousOnHost;
    TZvHostRenames renames;
    QStringList before, foldersBefore, after, foldersAfter, made;
    bool ask;
  };
  const Case cases[] = {
      {"a publication after one to the same place",
       true,
       TZvHostRenames::RenameOver,
       {"thing", "back/x.html"},
       {"back"},
       {"old.html", "img/a.png", "gone/deep/y.html"},
       {"gone/deep", "gone"},
       {"new", "new/deeper", "thing"},
       false},
      {"the last publication went elsewhere, the host not known",
       false,
       TZvHostRenames::Unknown,
       {"thing", "back/x.html"},
       {"back"},
       {"old.html", "img/a.png", "gone/deep/y.html"},
       {"gone/deep", "gone"},
       {"img", "new", "new/deeper", "thing"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TZvPlanInput in;
    in.Mode = QStringLiteral("size");
    in.Previous = previous;
    in.Current = current;
    in.PreviousOnHost = c.previousOnHost;
    in.Renames = c.renames;
    const TZvPublishPlan plan = PlanPublication(in);
    EXPECT_EQ(plan.RemoveBefore, c.before);
    EXPECT_EQ(plan.FoldersBefore, c.foldersBefore);
    EXPECT_EQ(plan.RemoveAfter, c.after);
    EXPECT_EQ(plan.FoldersAfter, c.foldersAfter);
    ASSERT_EQ(plan.Connections.size(), 1);
    EXPECT_EQ(plan.Connections.first().Folders, c.made);
    EXPECT_EQ(plan.AskRenames, c.ask);
    // The top folder's pages go last.
    EXPECT_EQ(plan.Send, (QStringList{"img/b.png", "thing/in.html", "new/deeper/z.html", "index.html", "back"}));
  }
  // Erasing: everything goes, nothing is sent, nothing asked.
  TZvPlanInput erase;
  erase.Mode = QStringLiteral("empty");
  erase.Previous = previous;
  const TZvPublishPlan gone = PlanPublication(erase);
  EXPECT_TRUE(gone.Send.isEmpty());
  EXPECT_TRUE(gone.RemoveBefore.isEmpty());
  EXPECT_EQ(gone.RemoveAfter.size(), 6);
  EXPECT_FALSE(gone.AskRenames);
}

// A folder the host lacks is made, one it has is no error, one it refuses ends the script.
TEST(PublishPlanTest, FolderCommandsMakeOrFindEachFolder) {
  EXPECT_EQ(FolderCommands({"new", "new/deeper"}),
            (QStringList{"mkdir \"./new\" || (cd \"./new\" && cd \"..\")",
                         "mkdir \"./new/deeper\" || (cd \"./new/deeper\" && cd \"../..\")"}));
}

class RenamesMemoryTest : public zvtest::SiteTest {};

// The host's answers make the memory, kept per host; an unknown answer keeps nothing, and
// forgetting one host leaves another's memory alone.
TEST_F(RenamesMemoryTest, AnswersAreKeptPerHost) {
  struct Case {
    QStringList output;
    TZvHostRenames renames;
  };
  const Case cases[] = {
      {{"Renames: to a new name", "Renames: over a file"}, TZvHostRenames::RenameOver},
      {{"Renames: to a new name", "Renames: not over a file"}, TZvHostRenames::DeleteFirst},
      {{"Renames: refused", "Renames: not over a file"}, TZvHostRenames::Refused},
      {{"Sending 1 file to ./"}, TZvHostRenames::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(RenameAnswer(c.output), c.renames) << c.output.join('|').toStdString();

  const QString logs = PathOf("logs");
  const QString one = QStringLiteral("ftp://web:secret@ftp.example.org"),
                other = QStringLiteral("ftp://web:x@other.example.org");
  EXPECT_EQ(HostRenames(logs, one), TZvHostRenames::Unknown);
  RememberHostRenames(logs, one, TZvHostRenames::Refused);
  EXPECT_EQ(HostRenames(logs, one), TZvHostRenames::Refused);
  EXPECT_EQ(HostRenames(logs, QStringLiteral("ftp://web:changed@FTP.example.org")), TZvHostRenames::Refused);
  EXPECT_EQ(HostRenames(logs, other), TZvHostRenames::Unknown);
  EXPECT_FALSE(QString::fromUtf8(zvtest::ReadBytes(logs + '/' + ZvPubReplaceName)).contains("secret"));
  RememberHostRenames(logs, other, TZvHostRenames::Unknown);
  EXPECT_EQ(HostRenames(logs, one), TZvHostRenames::Refused);
  RememberHostRenames(logs, one, TZvHostRenames::Unknown);
  EXPECT_EQ(HostRenames(logs, one), TZvHostRenames::Unknown);
  // The memory of an earlier version ("delete") still reads.
  zvtest::WriteBytes(logs + '/' + ZvPubReplaceName, "ftp://web@ftp.example.org \r\ndelete\r\n");
  EXPECT_EQ(HostRenames(logs, one), TZvHostRenames::DeleteFirst);
  // A damaged memory reads as not known, and the next answer replaces it.
  zvtest::WriteBytes(logs + '/' + ZvPubReplaceName, QByteArray("\xff\xfe\x00garbage", 10));
  EXPECT_EQ(HostRenames(logs, one), TZvHostRenames::Unknown);
  RememberHostRenames(logs, one, TZvHostRenames::RenameOver);
  EXPECT_EQ(HostRenames(logs, one), TZvHostRenames::RenameOver);
}

} // namespace test_uzvPublishPlan
