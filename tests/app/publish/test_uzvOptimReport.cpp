/*
 * Saves the optimizer's report through the button of the publish frame and checks the text file
 * that comes out. Each case opens a site, makes some optimizer lines fail, refreshes the frame and
 * calls Save, whose bytes Sections splits into captions and bodies for Body to look up. The
 * expected texts cover plain advice with link addresses, lists of topics, dead links and the
 * findings of the domain check. The last cases cover a cancelled or failed save and call the text
 * helpers directly.
 */
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "uzvDeadLinkCheck.h"
#include "uzvMenuAdvice.h"
#include "uzvOptimReport.h"
#include "uzvServiceLinks.h"
#include "uzvTopic.h"
#include "zvOptimizerFixture.h"
#include "zvFrameControls.h"

namespace test_uzvOptimReport {

namespace {

const QString& kReportHome = zvtest::kOptimizerHome;
// Two pages of the menu that point outside.
const QString kReportExternal = QStringLiteral(
    "<topic uid=\"ext1\" type=\"external\"><general><name>Elsewhere</name><title>https://example.org/</title></general>"
    "</topic><topic uid=\"ext2\" type=\"external\"><general><name>Other</name><title>https://other.example/</title>"
    "</general></topic><topic uid=\"ext3\" type=\"external\"><general><name>Third</name><title>https://third.example/"
    "</title></general></topic>");

// The optimizer's report file of the publish frame.
class OptimReportTest : public zvtest::OptimizerFixture {
protected:
  // Saves the report into the folder through the frame's button; the file's bytes.
  QByteArray Save(const QString& folder) {
    TZvMainFrameEnd* f = Frame();
    // Captions are collected per save, so those of an earlier call must not remain.
    FPickerCaptions.clear();
    // The callback stays installed in the frame after this method returns, so the folder is
    // captured by value. An empty folder plays the part of a cancelled picker.
    f->SetBrowseFolder([this, folder](const QString& caption, const QString&) {
      FPickerCaptions << caption;
      return folder;
    });
    // click() runs the connected handler before it returns, so the file can be read on the next
    // line.
    zvtest::Ctl<QPushButton>(*f, "btnSaveOptReport")->click();
    return zvtest::ReadBytes(QDir(folder).filePath("Zarvo-seo-report.txt"));
  }
  // The sections of the report: caption -> body (its lines joined with CR LF, without the
  // empty line that ends it), in order. A section starts with its caption between two lines
  // of dashes as long as the caption.
  static QList<std::pair<QString, QString>> Sections(const QByteArray& bytes) {
    QList<std::pair<QString, QString>> out;
    // The first three bytes are the byte-order mark, whose presence the first test checks on its
    // own; they are dropped here without a look.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
    // Three lines are compared, hence the bound of i + 2. For "Dead links", ten characters long,
    // the lines before and after it must both be exactly ten dashes; dashes of another length stay
    // part of a body.
    const auto startsSection = [&](qsizetype i) {
      return i + 2 < lines.size() && !lines[i].isEmpty() && lines[i] == QString(lines[i].size(), '-') &&
             lines[i + 2] == lines[i] && lines[i + 1].size() == lines[i].size();
    };
    for (qsizetype i = 0; i < lines.size();) {
      if (!startsSection(i)) {
        ++i;
        continue;
      }
      // The body begins after the three header lines and runs up to the next header or the end of
      // the text.
      qsizetype end = i + 3;
      while (end < lines.size() && !startsSection(end)) ++end;
      QStringList body = lines.mid(i + 3, end - i - 3);
      // A body needs at least one line of text and the empty line that closes it. EXPECT_TRUE is
      // used because the ASSERT macros return without a value and cannot stand in a function that
      // returns a list.
      EXPECT_TRUE(body.size() >= 2 && body.last().isEmpty()) << lines[i + 1].toStdString();
      while (!body.isEmpty() && body.last().isEmpty()) body.removeLast();
      out.append({lines[i + 1], body.join("\r\n")});
      // Going on at the next header, not after it, lets that header be recognised in the next
      // round.
      i = end;
    }
    return out;
  }
  // A missing section gives a marker text instead of an empty string, so a failed comparison tells
  // an absent section from an empty one.
  static QString Body(const QList<std::pair<QString, QString>>& sections, const QString& caption) {
    for (const auto& [c, body] : sections)
      if (c == caption) return body;
    return QStringLiteral("<no section>");
  }
  QStringList FPickerCaptions;
};

TEST_F(OptimReportTest, SatisfiedLinesReadOkAndTheFileIsUtf8WithCrLf) {
  OpenPassing();
  // This makes the Google verification line fail, so the report has one line with advice among the
  // satisfied ones.
  Site().SetGoogleDiagMethod(0);
  TZvMainFrameEnd* f = Refresh();
  ASSERT_FALSE(zvtest::Ctl<QPushButton>(*f, "btnSaveOptReport")->isHidden());
  const QString folder = PathOf("reports");
  // The folder has to exist first: a save into a missing folder fails, as a later test shows.
  QDir().mkpath(folder);
  WriteFile("reports/Zarvo-seo-report.txt", "an older report");

  const QByteArray bytes = Save(folder);
  EXPECT_EQ(FPickerCaptions, QStringList{"Please select the directory where to save your optimizations report's file"});
  // UTF-8 with its byte-order mark, every line ending with CR LF, the older file replaced.
  QString dump;
  ASSERT_EQ(zvtest::RunTool("xxd", {"-p", "-l", "3", QDir(folder).filePath("Zarvo-seo-report.txt")}, &dump), 0);
  EXPECT_EQ(dump.trimmed(), "efbbbf");
  EXPECT_FALSE(bytes.contains("older"));
  // Equal counts here and on the next line mean that no line feed and no carriage return stands
  // alone.
  EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
  EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
  EXPECT_TRUE(bytes.endsWith("\r\n\r\n"));

  const auto sections = Sections(bytes);
  QStringList captions;
  for (const auto& s : sections) captions << s.first;
  // One section per line of the optimizer, in its order; without the GDPR no privacy section.
  QStringList shown;
  for (const TDVLabel* caption : f->OptimLineCaptions()) shown << caption->text();
  EXPECT_EQ(captions, shown);
  EXPECT_FALSE(captions.join('|').contains("personal data"));
  EXPECT_TRUE(captions.contains("Meta <title>"));
  for (const auto& [caption, body] : sections) {
    // These two sections hold text even on this site and are compared in full further down.
    if (caption == "Google Site Verification" || caption == "Dead links") continue;
    EXPECT_EQ(body, "OK") << caption.toStdString();
  }
  // The failing line: its advice as text and the address of its link.
  EXPECT_EQ(Body(sections, "Google Site Verification"),
            "This service automates the process of verifying that the authenticated user owns a domain or website. "
            "It is required by some Google Services. More... https://support.google.com/webmasters/answer/9008080");
  // The dead-link line always tells the last verification, here with the dead-link advice.
  const QString deadLinks = Body(sections, "Dead links");
  EXPECT_TRUE(deadLinks.startsWith("Last verification : Not verified yet\r\nLinks pointing to pages that don't exist "
                                   "anymore are known as dead links"))
      << deadLinks.toStdString();
  EXPECT_FALSE(deadLinks.contains("More..."));

  const QString file = QDir::toNativeSeparators(QDir(folder).filePath("Zarvo-seo-report.txt"));
  // The message shows the path with the platform's separators, while the path handed over for
  // opening keeps forward slashes.
  EXPECT_EQ(Messages().last(), "Export successfully completed.\r\nFile : " + file);
  EXPECT_EQ(FOpened, QStringList{QDir(folder).filePath("Zarvo-seo-report.txt")});
}

TEST_F(OptimReportTest, AdviceTextsKeepTheirLinksAndTopicListsNameTheirTopics) {
  // A menu label too long, a page without title, no HTTPS and no shop.
  OpenPassing(kReportHome +
              QStringLiteral("<topic uid=\"t1\" type=\"page\"><general><name>A page whose name is far too "
                             "long</name><htmlfilename>long</htmlfilename><meta><description>About.</description>"
                             "</meta></general></topic>"));
  // Turning SSL off makes the HTTPS line fail. The frame is refreshed afterwards so that its lines
  // follow the changed setting before the report is saved.
  Site().SettingsArea("site.host")->WriteBool("ssl_enabled", false);
  Refresh();
  const auto sections = Sections(Save(PathOf("")));

  const QString menu = Body(sections, "Site menu");
  EXPECT_TRUE(menu.contains("The menu of your website contains one or several buttons with a long text.")) << menu.toStdString();
  EXPECT_TRUE(menu.contains("Action to take: You may want to use short words")) << menu.toStdString();
  // In the report the link is written out as its address, which must be the last thing in the
  // body, after a space.
  EXPECT_TRUE(menu.endsWith(' ' + GetOnlineURL(OnlineLinkNumber("LinksHelp")))) << menu.toStdString();

  EXPECT_EQ(Body(sections, "Secure site (SSL/HTTPS)"),
            "Professional websites are usually secured by SSL (HTTPS) because this system provides an extra level of "
            "security for those who connect to your website. Furthermore, many Internet search engines such as "
            "Google values more the ranking of an HTTPS site than an HTTP site. More... " +
                GetOnlineURL(OnlineLinkNumber("SecureSiteHlp")));

  // The topic list under its header, by name.
  EXPECT_EQ(Body(sections, "Meta <title>"),
            "The field \"Meta \u2039title\u203A\" is empty or has not the recommended length (10 to 70 characters) for "
            "these topics:\r\nA page whose name is far too long");
  // The added page has a file name of its own, so this section stays satisfied although its title
  // and label fail.
  EXPECT_EQ(Body(sections, "Page filename"), "OK");
}

TEST_F(OptimReportTest, DeadRowsGiveTheCountAndOneLinePerDeadLink) {
  OpenPassing(kReportHome + kReportExternal);
  TZvMainFrameEnd* f = Refresh();
  TDVLabel* caption = Caption(12);
  ASSERT_NE(caption, nullptr);
  const QString hint = caption->property("Hint").toString();
  // The page gets the part of the hint that follows its first "<br>"; 4 is the length of that tag.
  f->ShowDeadLinksPage(hint.mid(hint.indexOf("<br>") + 4));
  // The verdicts below are given by row number, 0 to 2, so all three external pages must have
  // their row first.
  ASSERT_EQ(zvtest::Ctl<QTreeWidget>(*f, "lvwExternalLinks")->topLevelItemCount(), 3);

  // Before any check: the last verification and the advice.
  auto sections = Sections(Save(PathOf("")));
  EXPECT_TRUE(Body(sections, "Dead links").contains("\r\nLinks pointing to pages"));

  // Two dead rows and a working one.
  const auto verdict = [](TZvLinkState state, const QString& text) {
    TZvLinkVerdict v;
    v.State = state;
    v.Text = text;
    return v;
  };
  f->DeadLinkRowChecked(0, verdict(TZvLinkState::Dead, "HTTP/1.1 404 Not Found"));
  f->DeadLinkRowChecked(1, verdict(TZvLinkState::Working, "HTTP/1.1 200 OK"));
  // The line break inside this text must not reach the report, where each dead link takes one
  // line. It is removed without a space in its place, which gives "Host not foundno such host".
  f->DeadLinkRowChecked(2, verdict(TZvLinkState::Dead, "Host not found\r\nno such host"));
  sections = Sections(Save(PathOf("")));
  const QString body = Body(sections, "Dead links");
  const QStringList lines = body.split("\r\n");
  // Four lines: the last verification, the count and one for each of the two dead rows; the
  // working row adds none. An ASSERT, because the lines are read by index below.
  ASSERT_EQ(lines.size(), 4) << body.toStdString();
  EXPECT_TRUE(lines[0].startsWith("Last verification : ")) << lines[0].toStdString();
  EXPECT_EQ(lines[1], "2 dead link(s) found");
  const QTreeWidgetItem* first = zvtest::Ctl<QTreeWidget>(*f, "lvwExternalLinks")->topLevelItem(0);
  const QTreeWidgetItem* third = zvtest::Ctl<QTreeWidget>(*f, "lvwExternalLinks")->topLevelItem(2);
  // The line is built from the row's columns in the order 2, verdict text, 1, 3.
  EXPECT_EQ(lines[2], "Error: Link \"" + first->text(2) + "\" HTTP/1.1 404 Not Found ; " + first->text(1) + " ; " +
                          first->text(3));
  EXPECT_EQ(lines[3], "Error: Link \"" + third->text(2) + "\" Host not foundno such host ; " + third->text(1) +
                          " ; " + third->text(3));
  EXPECT_TRUE(lines[2].contains("https://")) << lines[2].toStdString();
}

TEST_F(OptimReportTest, TheDomainSectionHoldsTheFindingsOfItsCheckEvenWhileItRuns) {
  OpenPassing();
  TZvMainFrameEnd* f = Frame();
  // The replaced check reports no Internet connection, so the finding is the same on every machine
  // and needs no network.
  f->SetDomainInternetCheck([] { return false; });
  SettingsIni().WriteInteger("General", "IgnoreDomainCheck", 0);
  Refresh();
  // The check has not ended yet: the report waits for its findings.
  const auto sections = Sections(Save(PathOf("")));
  EXPECT_EQ(sections.last().first, "Domain name configuration");
  // A finding takes two lines, the error and the indented advice, and both must arrive in the same
  // body.
  EXPECT_EQ(sections.last().second, "\u26A0 ERROR: \"example.net\" is not accessible.\r\n  \u2192 Please verify your "
                                    "Internet connection and your firewall settings.");
}

TEST_F(OptimReportTest, ACancelledPickerWritesNothingAndAFailedWriteIsReported) {
  OpenPassing();
  Site().SetGoogleDiagMethod(0);
  Refresh();
  // Messages add up during a test, so later counts are compared with this one.
  const qsizetype before = Messages().size();
  Save(QString());
  EXPECT_EQ(Messages().size(), before);
  EXPECT_TRUE(FOpened.isEmpty());

  // Nothing creates this folder, so the file cannot be opened for writing. Exactly one message
  // must follow, and no report may be opened.
  Save(PathOf("missing/folder"));
  ASSERT_EQ(Messages().size(), before + 1);
  EXPECT_TRUE(Messages().last().startsWith("The file \"")) << Messages().last().toStdString();
  EXPECT_TRUE(Messages().last().contains("could not be written"));
  EXPECT_FALSE(QFile::exists(PathOf("missing/folder/Zarvo-seo-report.txt")));
  EXPECT_TRUE(FOpened.isEmpty());
}

TEST_F(OptimReportTest, TopicNamesDashLinesAndShortLists) {
  OpenPassing(kReportHome +
              QStringLiteral("<topic uid=\"t2\" type=\"page\"><general><name>News</name></general></topic>"));
  // These are the lines that frame a caption in the report; a length of zero gives an empty
  // string.
  EXPECT_EQ(DashLine(3), "---");
  EXPECT_EQ(DashLine(0), "");
  // Each identifier is replaced by the topic's name, while a suffix in brackets is kept and set
  // off by a space: "t2(3)" becomes "News (3)".
  EXPECT_EQ(TopicUIDsToNames(Site(), "t0(fr,de)\r\nt2\r\nt2(3)"), "Home (fr,de)\r\nNews\r\nNews (3)");
  EXPECT_EQ(GetDeadLinksReport({}), "");
  // A list of one short name is not taken for an empty list.
  EXPECT_EQ(OptimReportSectionBody(Site(), {"Meta <description>", "<b>Meta \u2039description\u203A</b><br>t2", 4}, ""),
            "The field \"Meta \u2039description\u203A\" is empty or has not the recommended length (less than 268 "
            "characters) for these topics:\r\nNews");
  // An empty advice text means that the line is satisfied and is reported as "OK".
  EXPECT_EQ(OptimReportSectionBody(Site(), {"Page filename", "", 2}, ""), "OK");
}

} // namespace

} // namespace test_uzvOptimReport
