/*
 * Runs the saving of a site from the document in memory to the files on disk, then checks what
 * remains: the bytes written, the modified state, the snapshots, the media collections and the
 * messages shown. Failures are provoked by putting a folder where a file must go, or the reverse.
 * Messages gather in HeadlessAppServices, so tests reset it just before the step they judge. Other
 * tests cover the delayed deletion of shop scripts, the cleaning of stored texts and the commit
 * made in a site folder under git.
 */
#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>

#include "uzvCartFilesHold.h"
#include "uzvGit.h"
#include "uzvSiteSave.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvSiteSaveTestSupport.h"
#include "zvTestSupport.h"

namespace test_uzvSiteSave {

using zvtest::SaveSiteTest;

using zvtest::ReadBytes;
using zvtest::WriteBytes;

TEST_F(SaveSiteTest, SaveWritesUtf8WithByteOrderMarkAndClearsTheModifiedState) {
  auto site = NewSite("bom");
  site->XMLData()->WriteString("site.general.title", QStringLiteral(u"Café € ДДС"));
  site->SetModified(true);
  // A leftover icon in the data folder, which a full save is expected to remove.
  WriteBytes(site->DirData() + "favicon-old.ico", "ico");
  ASSERT_TRUE(site->Save());
  const QByteArray bytes = ReadBytes(site->SiteFileName());
  ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(QString::fromUtf8(bytes).contains(QStringLiteral(u"Café € ДДС")));
  EXPECT_FALSE(site->GetModified());
  EXPECT_FALSE(QFileInfo::exists(site->DirData() + "favicon-old.ico"));
  const QDateTime saved = site->XMLData()->ReadDateTime("site.general.lastmodificationdate");
  // The date is written by the save itself, so a difference of up to five seconds from now is
  // accepted.
  EXPECT_LE(qAbs(saved.secsTo(QDateTime::currentDateTime())), 5);
  // Garbage collection ran once at opening and once at saving.
  EXPECT_EQ(FMedia.Collections, 2);

  // Opening the file again proves that the text also survives reading, not only that its bytes are
  // present.
  TZvSite again(site->SiteFileName(), true);
  EXPECT_EQ(again.XMLData()->ReadString("site.general.title"), QStringLiteral(u"Café € ДДС"));
}

TEST_F(SaveSiteTest, SaveOfTheDocumentOnlyLeavesTheSiteModified) {
  auto site = NewSite("only");
  site->SetModified(true);
  // Counted after opening, since opening already runs one collection.
  const int collections = FMedia.Collections;
  // With true, Save writes the site file but skips the collection and keeps the modified flag, so
  // the site still counts as having unsaved changes.
  ASSERT_TRUE(site->Save(true));
  EXPECT_TRUE(site->GetModified());
  EXPECT_EQ(FMedia.Collections, collections);
  EXPECT_TRUE(ReadBytes(site->SiteFileName()).startsWith("\xEF\xBB\xBF<?xml"));
}

TEST_F(SaveSiteTest, AModifiedMediaLibraryIsSavedAndResetsTheOptimisationDate) {
  auto site = NewSite("media");
  // A real date is set first, so that its reset to the null date can be seen.
  site->XMLData()->WriteDateTime("site.general.lastimgoptimdate", QDateTime(QDate(2025, 3, 9), QTime(14, 5)));
  site->MediaLib()->SetModified(true);
  ASSERT_TRUE(site->Save());
  EXPECT_EQ(FMedia.Saves, 1);
  EXPECT_EQ(site->XMLData()->ReadDateTime("site.general.lastimgoptimdate"), TXMLTag::NullDateTime());
  EXPECT_FALSE(site->GetModified());
}

TEST_F(SaveSiteTest, AFailedSaveIsReportedAndKeepsEverything) {
  auto site = NewSite("fail");
  ASSERT_TRUE(site->Save());
  const QString kept = site->DirData() + "kept.txt";
  WriteBytes(kept, "before");
  // The snapshot entry is named after the path below the site folder, with "(--)" for the
  // separator: Data/kept.txt becomes Data(--)kept.txt. A failed save must leave that entry in
  // place.
  site->GCSnapshotFile(kept);
  site->SetModified(true);
  // Taken after the successful save, so it already includes the collections from opening and from
  // that save. The failed save must add none.
  const int collections = FMedia.Collections;
  // The site file cannot be replaced: a folder stands in its place.
  ASSERT_TRUE(QFile::remove(site->SiteFileName()));
  // The subfolder "x" keeps the folder from being empty, so removing an empty folder is not enough
  // to clear the way.
  ASSERT_TRUE(QDir().mkpath(site->SiteFileName() + "/x"));
  // Drops earlier messages, so the single one expected below comes from the failed save.
  HeadlessAppServices().Reset();
  EXPECT_FALSE(site->Save());
  EXPECT_TRUE(site->GetModified());
  EXPECT_TRUE(QFileInfo::exists(site->GCSnapshotDir() + "Data(--)kept.txt"));
  EXPECT_EQ(FMedia.Collections, collections);
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().first().contains("site14.xml"));
}

TEST_F(SaveSiteTest, AFailedSiteFieldFileIsReportedAndKeepsTheSiteModified) {
  auto site = NewSite("fieldfail");
  ASSERT_TRUE(site->Save());
  site->XMLData()->FindTag("site.fields", true)->AddChild("field")->WriteString("name", "promo");
  // Set by hand because the field was added straight to the document; the flag makes the save
  // write the field files.
  site->FSiteFieldModified = true;
  const QString kept = site->DirData() + "kept.txt";
  // Unlike in the test before, kept.txt does not exist here. The snapshot notes that with an entry
  // prefixed "[todel]", which must also outlive the failed save.
  site->GCSnapshotFile(kept);
  // The fields folder cannot be made: a file stands in its place.
  QDir(site->DirData() + "_fields").removeRecursively();
  // The folder had to go first, as a file cannot be created under the name of an existing folder.
  WriteBytes(site->DirData() + "_fields", "not a folder");
  const int collections = FMedia.Collections;
  HeadlessAppServices().Reset();
  EXPECT_FALSE(site->Save());
  EXPECT_TRUE(site->GetModified());
  EXPECT_TRUE(QFileInfo::exists(site->GCSnapshotDir() + "[todel]Data(--)kept.txt"));
  EXPECT_EQ(FMedia.Collections, collections);
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 1);
}

TEST_F(SaveSiteTest, ADamagedContactsFileIsReportedKeptAndNeverWrittenOver) {
  auto site = NewSite("contacts");
  ASSERT_TRUE(site->Save());
  const QString contacts = site->DirData() + "contacts.xml";
  // The text breaks off inside the second contact, so one whole contact can still be read.
  const QByteArray damaged =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<contacts><contact><name>Ann</name></contact><contact><na";
  WriteBytes(contacts, damaged);
  const QString file = site->SiteFileName();
  // The first site object is closed before the file is opened again, so the contacts come from the
  // damaged file and not from memory.
  site.reset();
  HeadlessAppServices().Reset();
  site = std::make_unique<TZvSite>(file, true);
  ASSERT_EQ(HeadlessAppServices().Messages().filter("contacts.xml").size(), 1);
  // What could be read is there; the file is left as it is, also by a save of a change.
  ASSERT_TRUE(site->FxmlContacts);
  EXPECT_EQ(site->FxmlContacts->ReadString("contacts.contact.name"), "Ann");
  site->FxmlContacts->WriteString("contacts.contact.name", "Changed");
  // Both flags are set so that the save has every reason to write the contacts. It still succeeds,
  // and the bytes of the damaged file stay the same.
  site->FContactsModified = true;
  site->SetModified(true);
  EXPECT_TRUE(site->Save());
  EXPECT_EQ(zvtest::ReadBytes(contacts), damaged);
}

TEST_F(SaveSiteTest, CartFilesDirtyEmptiesTheShopScriptsOfTheCurrentOutput) {
  auto site = NewSite("cart");
  // The files cover a script, one in a subfolder and one without an extension; all three must go,
  // while the same script in the preview output stays.
  WriteBytes(site->DirOutput() + "_zvsc/cart.php", "x");
  WriteBytes(site->DirOutput() + "_zvsc/sub/orders.php", "x");
  WriteBytes(site->DirOutput() + "_zvsc/noext", "x");
  WriteBytes(site->DirOutputPreview() + "_zvsc/cart.php", "x");
  site->CartFilesDirty();
  EXPECT_TRUE(QDir(site->DirOutput() + "_zvsc").isEmpty());
  EXPECT_TRUE(QFileInfo::exists(site->DirOutputPreview() + "_zvsc/cart.php"));
}

TEST_F(SaveSiteTest, CartFilesDirtyWaitsForTheLastHold) {
  auto site = NewSite("cart");
  const QString script = site->DirOutput() + "_zvsc/cart.php";
  WriteBytes(script, "x");
  HoldCartFilesDirty();
  // Holds are counted: after two holds the first release leaves one open, and only the second
  // carries out the deletion noted meanwhile.
  HoldCartFilesDirty();
  site->CartFilesDirty();
  // A second request during the hold is merged with the first; the last release answers both.
  site->CartFilesDirty();
  ReleaseCartFilesDirty();
  // One hold still open: the scripts stay.
  EXPECT_TRUE(IsCartFilesDirtyHeld());
  EXPECT_TRUE(QFileInfo::exists(script));
  ReleaseCartFilesDirty();
  EXPECT_FALSE(IsCartFilesDirtyHeld());
  EXPECT_FALSE(QFileInfo::exists(script));
  // Nothing noted: closing a hold deletes nothing, and a release without a hold is ignored.
  WriteBytes(script, "x");
  HoldCartFilesDirty();
  ReleaseCartFilesDirty();
  // One release more than there were holds. The count must not drop below zero, and the direct
  // call at the end shows that deletion still works afterwards.
  ReleaseCartFilesDirty();
  EXPECT_TRUE(QFileInfo::exists(script));
  // Without a hold the deletion happens at once.
  site->CartFilesDirty();
  EXPECT_FALSE(QFileInfo::exists(script));
}

// --- what the page editor once left in stored texts ---

TEST(CleanEditorLeftovers, RemovesEmptyFormatElementsAndStrayZeroWidthSpacesOnly) {
  // Built from its code because the character would be invisible in the source.
  const QString zw(QChar(0x200B));
  struct Case {
    QString text, clean;
  };
  // Zero-width spaces have to go before an element is judged empty, and emptied elements are
  // removed from the inside out. In "A<b><i>", zero-width space, "</i></b>" the space goes first,
  // then the empty i, and then b, which has become empty through that.
  const Case cases[] = {
      // A format button pressed with nothing selected.
      {"Hello<s>" + zw + zw + "</s>", "Hello"},
      {"<p>Hello<strong>" + zw + "</strong> world</p>", "<p>Hello world</p>"},
      {"<p>" + zw + "Hi" + zw + "</p>", "<p>Hi</p>"},
      // Emptied elements inside each other, any letter case.
      {"<p>A<b><i>" + zw + "</i></b><EM><U></U></EM>B</p>", "<p>AB</p>"},
      {"<span><sub><sup></sup></sub></span>x", "x"},
      // An icon keeps its own zero-width space; one among other content does not.
      {"<span class=\"zv-icon\">" + zw + "</span>", "<span class=\"zv-icon\">" + zw + "</span>"},
      {"<p><i class='fa fa-star'>" + zw + "</i> and <span class=\"zv-icon\">" + zw + "<b></b></span></p>",
       "<p><i class='fa fa-star'>" + zw + "</i> and <span class=\"zv-icon\"></span></p>"},
      // Elements with attributes stay, empty or not; zero-width spaces in attributes stay.
      {"<span style=\"color:red\"></span><s id=\"a\"></s>" + zw, "<span style=\"color:red\"></span><s id=\"a\"></s>"},
      {"<a title=\"" + zw + "\" href=\"x\">" + zw + "</a>", "<a title=\"" + zw + "\" href=\"x\"></a>"},
      // Format elements holding text, and other empty elements, stay.
      {"<p>Old <s>price</s> new</p><p></p><div></div>", "<p>Old <s>price</s> new</p><p></p><div></div>"},
      {"<p>Plain text{CRLF}<br/>&amp; more</p>", "<p>Plain text{CRLF}<br/>&amp; more</p>"},
      {"", ""},
  };
  int n = 0;
  for (const Case& c : cases) EXPECT_EQ(CleanEditorLeftovers(c.text), c.clean) << n++;
  // A text without leftovers is the very same text.
  const QString plain = "<p>Old <s>price</s> new</p>";
  // isSharedWith compares the buffers and not the characters, so an equal text that was rebuilt
  // would fail here.
  EXPECT_TRUE(CleanEditorLeftovers(plain).isSharedWith(plain));
}

TEST_F(SaveSiteTest, StoredTextsLoseTheEditorsLeftoversWhenTheSiteIsSaved) {
  const QString zw(QChar(0x200B));
  auto site = NewSite("leftovers");
  TZvTopic* page = site->AddTopic("page", "Home", "Home", false, false);
  ASSERT_TRUE(page);
  // Texts an earlier session stored with the editor's leftovers, never edited again.
  TXMLTag* item = page->Item_Add(false, "Note", "Hello<s>" + zw + zw + "</s><b><i></i></b>", "");
  TXMLTag* kept = page->Item_Add(false, "Kept", "<span class=\"zv-icon\">" + zw + "</span> <s>old</s>", "");
  ASSERT_TRUE(item && kept);
  site->SetModified(true);
  ASSERT_TRUE(site->Save());

  TZvSite again(site->SiteFileName(), true);
  QStringList texts;
  ASSERT_TRUE(again.TopicList() && !again.TopicList()->Topics().isEmpty());
  // The page added above is the last topic of the reopened site.
  TZvTopic* reopened = again.TopicList()->Topics().last();
  for (TXMLTag* it : reopened->Item_GetAllItems())
    if (TXMLTag* bv = reopened->Item_GetFirstBrickVal(it)) texts << bv->ReadString("text");
  EXPECT_TRUE(texts.contains("<p>Hello</p>")) << texts.join(" | ").toStdString();
  EXPECT_TRUE(texts.contains("<p><span class=\"zv-icon\">" + zw + "</span> <s>old</s></p>"))
      << texts.join(" | ").toStdString();
  // Looks at the raw file, so that cleaning done only while opening could not pass for cleaning
  // done by the save.
  EXPECT_FALSE(QString::fromUtf8(ReadBytes(site->SiteFileName())).contains("<s>" + zw));
}

// --- version history ---

class GitSaveTest : public SaveSiteTest {
protected:
  void SetUp() override {
    SaveSiteTest::SetUp();
    zvtest::NeedPeer("git");
    // Git takes author and committer from these variables, so a commit works without a user set up
    // on the machine.
    for (const char* v : {"GIT_AUTHOR_NAME", "GIT_COMMITTER_NAME"}) qputenv(v, "Zarvo Test");
    for (const char* v : {"GIT_AUTHOR_EMAIL", "GIT_COMMITTER_EMAIL"}) qputenv(v, "test@example.invalid");
    // No global or system settings of the machine running the tests.
    qputenv("GIT_CONFIG_NOSYSTEM", "1");
    qputenv("GIT_CONFIG_GLOBAL", "/dev/null");
  }
  // Environment variables belong to the whole process and would reach later tests. The output sink
  // is cleared because it refers to a local variable of the test, which no longer exists once the
  // test body has ended.
  void TearDown() override {
    for (const char* v : {"GIT_AUTHOR_NAME", "GIT_COMMITTER_NAME", "GIT_AUTHOR_EMAIL", "GIT_COMMITTER_EMAIL",
                          "GIT_CONFIG_NOSYSTEM", "GIT_CONFIG_GLOBAL"})
      qunsetenv(v);
    SetGitOutputSink({});
    SaveSiteTest::TearDown();
  }
};

TEST_F(GitSaveTest, SavingCommitsEveryChangeOfTheSiteFolder) {
  auto site = NewSite("git");
  EXPECT_FALSE(site->IsGitEnabled());
  // Creating the repository is enough: the open site reports git as enabled without being opened
  // again.
  ASSERT_EQ(zvtest::RunTool("git", {"-C", site->DirRoot(), "init", "-q"}), 0);
  EXPECT_TRUE(site->IsGitEnabled());
  QStringList sink;
  SetGitOutputSink([&](const QStringList& lines) { sink << lines; });
  WriteBytes(site->DirData() + "notes.txt", "n");
  ASSERT_TRUE(site->Save());
  QString log;
  // The format prints just the subject of each commit, so the number of lines is the number of
  // commits.
  ASSERT_EQ(zvtest::RunTool("git", {"-C", site->DirRoot(), "log", "--format=%s"}, &log), 0) << log.toStdString();
  const QStringList subjects = log.trimmed().split('\n');
  ASSERT_EQ(subjects.size(), 1);
  // The subject starts with a time in UTC, for example "2025-03-09T14:05:00Z save website
  // changes".
  EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ save website changes$")
                  .match(subjects.first())
                  .hasMatch())
      << subjects.first().toStdString();
  QString files;
  zvtest::RunTool("git", {"-C", site->DirRoot(), "ls-files"}, &files);
  EXPECT_TRUE(files.contains("site14.xml"));
  EXPECT_TRUE(files.contains("Data/notes.txt"));
  EXPECT_FALSE(sink.isEmpty());
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty()) << HeadlessAppServices().Messages().join('\n').toStdString();

  // Nothing changed since: no commit, no error.
  QStringList out;
  // Git itself ends with an error code when there is nothing to commit; GitCommitAll has to report
  // that case as success.
  EXPECT_TRUE(GitCommitAll(site->DirRoot(), &out));
  zvtest::RunTool("git", {"-C", site->DirRoot(), "rev-list", "--count", "HEAD"}, &log);
  EXPECT_EQ(log.trimmed(), "1");
}

TEST_F(GitSaveTest, AFailingCommitIsReportedNotTakenAsSuccess) {
  auto site = NewSite("gitbroken");
  // A ".git" folder that holds no repository.
  QDir().mkpath(site->DirRoot() + ".git");
  ASSERT_TRUE(site->IsGitEnabled());
  QStringList out;
  EXPECT_FALSE(GitCommitAll(site->DirRoot(), &out));
  EXPECT_FALSE(out.isEmpty());
  HeadlessAppServices().Reset();
  // The site itself is saved; the user learns that the history was not written.
  EXPECT_TRUE(site->Save());
  EXPECT_FALSE(site->GetModified());
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().first().contains("version history"));
}

} // namespace test_uzvSiteSave
