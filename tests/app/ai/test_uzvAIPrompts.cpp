/*
 * Exercises the prompt lists behind the AI query dialog: reading them from the settings file and
 * from the maker's ini file, saving, deleting and choosing a prompt, and replacing the maker's
 * file from a zip archive. A prompt travels as one row of the form origin|name|text, which
 * SplitPromptRow takes apart again. Tests write ini values or files into the fixture's temporary
 * folder, call the prompt functions, then compare both the returned rows and the raw stored keys.
 * The dialog tests work on a real TZvDialogAIQuery, so they also tie its list rows to those stored
 * keys.
 */
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "fzvDialogAIQuery.h"
#include "sDVZipUnzip.h"
#include "uzvAIPrompts.h"
#include "zvAIQueryFixture.h"

namespace test_uzvAIPrompts {

namespace {

// Section names for the two prompt kinds. User prompts sit in the settings file under the bare
// name with keys 1, 2, 3 and so on; the maker's file adds a language suffix, as in
// [AIDefaultPrompts-EN].
const QString kText = QStringLiteral("AIDefaultPrompts");
const QString kPicture = QStringLiteral("AIDefaultImgPrompts");

class AIPrompts : public zvtest::AIQueryFixture {
protected:
  // The user's prompts of the text kind, as the settings file holds them.
  QStringList UserKeys(int count) const {
    QStringList values;
    for (int key = 1; key <= count; ++key) values << SettingsIni().ReadString(kText, QString::number(key), "<none>");
    return values;
  }
  // Archives of the given entries (name -> content), written by Python's zipfile in one run.
  using TEntries = QList<std::pair<QString, QByteArray>>;
  // Contents are passed as hex, so quotes and CR LF need no escaping in the script. Archive and
  // entry names are pasted between single quotes as they are, so they must not contain a quote or
  // a backslash.
  void Archives(const QList<std::pair<QString, TEntries>>& archives) {
    QString script = "import zipfile\n";
    for (const auto& [name, entries] : archives) {
      const QString file = PathOf(name);
      // An archive name may include a folder, as in www/ai-prompts.zip, and ZipFile does not
      // create it.
      QDir().mkpath(QFileInfo(file).absolutePath());
      script += "z=zipfile.ZipFile('" + file + "','w')\n";
      for (const auto& [entry, content] : entries)
        script += "z.writestr('" + entry + "',bytes.fromhex('" + QString::fromLatin1(content.toHex()) + "'))\n";
      script += "z.close()\n";
    }
    // A failing script prints Python's output but does not stop the test, as this is an EXPECT.
    QString out;
    EXPECT_EQ(zvtest::RunTool("python3", {"-c", script}, &out), 0) << out.toStdString();
  }
};

// Key 2 has no bar: it is left out of the rows but does not end the list. Key 4 is missing and
// does end it, so key 5 is not read. The next free key is therefore 4, not 2 and not 6.
TEST_F(AIPrompts, UserListsEndAtTheFirstGapAndSkipValuesWithoutBar) {
  SettingsIni().WriteString(kText, "1", "One|first");
  SettingsIni().WriteString(kText, "2", "no bar here");
  SettingsIni().WriteString(kText, "3", "Three|third");
  SettingsIni().WriteString(kText, "5", "Five|after the gap");
  SettingsIni().WriteString(kPicture, "1", "Pic|a red fox");
  EXPECT_EQ(LoadUserPrompts(TZvAIPromptKind::Text), QStringList({"user|One|first", "user|Three|third"}));
  EXPECT_EQ(LoadUserPrompts(TZvAIPromptKind::Picture), QStringList({"user|Pic|a red fox"}));
  EXPECT_EQ(NextFreeUserPromptKey(TZvAIPromptKind::Text), 4);
}

TEST_F(AIPrompts, MakerPromptsPerLanguageReadAsText) {
  WriteFile("user/ai-prompts.ini", "[AIDefaultPrompts-EN]\r\n1=Shorter|Make it shorter{CRLF}please\r\n2=Keep \"quotes\"|a \"b\" c\r\n"
                                   "[AIDefaultImgPrompts-EN]\r\n1=Logo|A logo\r\n"
                                   "[AIDefaultPrompts-FR]\r\n1=Court|Plus court\r\n");
  // The language is passed in lower case and matched to the upper-case suffix. The {CRLF} mark is
  // still unchanged in the loaded row; only splitting the row turns it into a line break.
  EXPECT_EQ(LoadMakerPrompts(TZvAIPromptKind::Text, "en"),
            QStringList({"zarvo|Shorter|Make it shorter{CRLF}please", "zarvo|Keep \"quotes\"|a \"b\" c"}));
  EXPECT_EQ(LoadMakerPrompts(TZvAIPromptKind::Picture, "en"), QStringList({"zarvo|Logo|A logo"}));
  EXPECT_EQ(LoadMakerPrompts(TZvAIPromptKind::Text, "fr"), QStringList({"zarvo|Court|Plus court"}));
  EXPECT_TRUE(LoadMakerPrompts(TZvAIPromptKind::Text, "de").isEmpty());
  // Only the first two bars separate fields, so the third one stays in the text. The blank at the
  // end is trimmed, and an origin other than "user" makes IsUser false.
  const TZvAIPromptRow row = SplitPromptRow("zarvo|Shorter|Make it shorter{CRLF}please | with a bar ");
  EXPECT_EQ(row.Origin, "zarvo");
  EXPECT_FALSE(row.IsUser());
  EXPECT_EQ(row.Name, "Shorter");
  EXPECT_EQ(row.Text, "Make it shorter\nplease | with a bar");
}

TEST_F(AIPrompts, SavedPromptComesBackUnchanged) {
  const QStringList queries = {"Rewrite \"this\"\nwith C:\\path\\ and a|bar", "\"Quoted whole\"", "Tab\there"};
  // All three prompts get the same name and still end up as three rows, so a name is no key and
  // saving does not overwrite.
  for (const QString& q : queries) ASSERT_TRUE(SaveUserPrompt(TZvAIPromptKind::Text, "\"Name", q));
  const QStringList rows = LoadUserPrompts(TZvAIPromptKind::Text);
  // Must be an ASSERT: the lines below index rows 0 to 2.
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(SplitPromptRow(rows[0]).Text, queries[0]);
  EXPECT_EQ(SplitPromptRow(rows[0]).Name, "\"Name");
  EXPECT_EQ(SplitPromptRow(rows[1]).Text, queries[1]);
  // A tab is the one character here that does not survive: it comes back as a space.
  EXPECT_EQ(SplitPromptRow(rows[2]).Text, "Tab here");
  // Stored on one line.
  EXPECT_EQ(SettingsIni().ReadString(kText, "1", ""), "\"Name|Rewrite \"this\"{CRLF}with C:\\path\\ and a|bar");
}

TEST_F(AIPrompts, DeletingMovesTheLaterPromptsDown) {
  for (const char* name : {"A", "B", "C"}) SaveUserPrompt(TZvAIPromptKind::Text, name, QString("query of ") + name);
  // Deleting key 2 moves C from key 3 to key 2 and leaves key 3 empty. An empty value counts as
  // free, so the next key is 3 and D lands there without a gap, which would otherwise hide later
  // prompts.
  ASSERT_TRUE(DeleteUserPrompt(TZvAIPromptKind::Text, 2));
  EXPECT_EQ(UserKeys(3), QStringList({"A|query of A", "C|query of C", ""}));
  EXPECT_EQ(NextFreeUserPromptKey(TZvAIPromptKind::Text), 3);
  SaveUserPrompt(TZvAIPromptKind::Text, "D", "query of D");
  EXPECT_EQ(UserKeys(3), QStringList({"A|query of A", "C|query of C", "D|query of D"}));
}

TEST_F(AIPrompts, ChooserListsMakerThenUserPrompts) {
  WriteFile("user/ai-prompts.ini", "[AIDefaultPrompts-EN]\r\n1=Shorter|Make it shorter{CRLF}please\r\n");
  for (const char* name : {"A", "B", "C"}) SaveUserPrompt(TZvAIPromptKind::Text, name, QString("query of ") + name);
  TZvDialogAIQuery d(nullptr, true, "Hello", "", false);
  d.rbtAIText->setChecked(true);
  d.btnUseDefaultQueriesClick(false);
  // One maker prompt plus three user prompts. The first user row equals the number of maker rows,
  // so a row's key is row - 1 + 1 here: row 2 stands for key 2, prompt B.
  ASSERT_EQ(d.lbxDefaultQueries->count(), 4);
  EXPECT_EQ(d.FFirstUserDefautQueryIndex, 1);
  EXPECT_EQ(d.lbxDefaultQueries->item(0)->text(), "✧ Shorter");
  EXPECT_EQ(d.lbxDefaultQueries->item(1)->text(), "✦ A");
  EXPECT_FALSE(d.btnUseDefaultQueries->isHidden());

  d.btnUseDefaultQueries->click();
  EXPECT_TRUE(d.pnlDefaultQueries->isVisibleTo(&d));
  EXPECT_FALSE(d.pnlMain->isVisibleTo(&d));
  EXPECT_EQ(d.lbxDefaultQueries->currentRow(), 0);
  EXPECT_EQ(d.lblDefaultQueryContent->text(), "Make it shorter\nplease");
  // A maker prompt has no menu, a user prompt has one.
  d.show();
  QCoreApplication::processEvents();
  // visualItemRect needs a finished layout; without it the points computed below could miss their
  // rows.
  d.lbxDefaultQueries->doItemsLayout();
  // The handler takes a position instead of a row, so each row is hit at the middle of its
  // rectangle in viewport coordinates.
  const auto center = [&](int row) { return d.lbxDefaultQueries->visualItemRect(d.lbxDefaultQueries->item(row)).center(); };
  EXPECT_FALSE(d.lbxDefaultQueriesContextPopup(center(0)));
  EXPECT_TRUE(d.lbxDefaultQueriesContextPopup(center(2)));
  d.popMenuItem->hide();
  // Opening the menu also moved the selection from row 0 to row 2, and the removal below works on
  // the selected row.
  EXPECT_EQ(d.lbxDefaultQueries->currentRow(), 2);
  // Deleting the second user prompt: the third takes its key and its row.
  d.tvItemRemoveClick();
  EXPECT_EQ(UserKeys(3), QStringList({"A|query of A", "C|query of C", ""}));
  ASSERT_EQ(d.lbxDefaultQueries->count(), 3);
  EXPECT_EQ(d.lbxDefaultQueries->currentRow(), 2);
  EXPECT_EQ(d.lblDefaultQueryContent->text(), "query of C");
  // The last row deleted: the first row is selected.
  d.tvItemRemoveClick();
  EXPECT_EQ(d.lbxDefaultQueries->currentRow(), 0);
  // A maker prompt cannot be deleted.
  d.tvItemRemoveClick();
  // The two rows are the maker prompt and A, as the second deletion left them, so this last call
  // removed nothing.
  EXPECT_EQ(d.lbxDefaultQueries->count(), 2);
  // Chosen: the query box takes the text and the chooser closes.
  d.SelectQueryClick();
  EXPECT_EQ(d.mmoQuery->toPlainText(), "Make it shorter\nplease");
  EXPECT_TRUE(d.pnlMain->isVisibleTo(&d));
  EXPECT_TRUE(d.btnOK->isEnabled());
  // Picture prompts are their own list; without any, the button hides.
  d.rbtAIPic->setChecked(true);
  // Switching the radio button is enough to reload the list; no handler is called by hand. Nothing
  // was stored for pictures, so it is empty.
  EXPECT_EQ(d.lbxDefaultQueries->count(), 0);
  EXPECT_TRUE(d.btnUseDefaultQueries->isHidden());
}

TEST_F(AIPrompts, SavingFromOK) {
  // The service has to start before UseScenario, which builds the endpoint addresses from FPort.
  // The call in the fixture's SetUp ran with port 0 and so pointed at port 1.
  StartService();
  UseScenario("cancel");
  TZvDialogAIQuery d(nullptr, false, "", "Write | a = poem", false);
  d.chkSavePrompt->setChecked(true);
  EXPECT_TRUE(d.edtPromptName->isEnabled());
  // Without a name nothing is sent or saved.
  d.btnOKClick();
  EXPECT_FALSE(d.IsRequestRunning());
  EXPECT_TRUE(LoadUserPrompts(TZvAIPromptKind::Text).isEmpty());
  d.edtPromptName->setText(" My|best=one ");
  d.btnOKClick();
  EXPECT_TRUE(d.IsRequestRunning());
  // The name is trimmed, its bar becomes "_" and its equals sign "-", because a bar in the name
  // would shift the split and an equals sign belongs to the ini syntax. The query keeps both
  // characters.
  EXPECT_EQ(LoadUserPrompts(TZvAIPromptKind::Text), QStringList({"user|My_best-one|Write | a = poem"}));
  // Closes the dialog while its request is still running; the fixture's TearDown stops the service
  // and waits for the request pools.
  d.reject();
}

TEST_F(AIPrompts, ArchiveRefreshTakesOnlyThePromptsFile) {
  WriteFile("user/ai-prompts.ini", "[AIDefaultPrompts-EN]\r\n1=Old|old\r\n");
  const QByteArray fresh = "[AIDefaultPrompts-EN]\r\n1=New|new\r\n";
  // Both bad archives put the valid prompts file first, so the old content survives only if the
  // refusal comes before that entry is put in place. The second one hides behind the right file
  // name with a leading "../".
  Archives({{"bad-x.zip", {{"ai-prompts.ini", fresh}, {"../x", "evil"}}},
            {"bad-ai-prompts.ini.zip", {{"ai-prompts.ini", fresh}, {"../ai-prompts.ini", "evil"}}},
            {"none.zip", {{"other.txt", "x"}}},
            {"www/ai-prompts.zip", {{"ai-prompts.ini", fresh}, {"other.txt", "x"}}}});
  // An entry that would land outside the folder: the whole archive is refused.
  for (const char* bad : {"x", "ai-prompts.ini"}) {
    // The result is an error text, so an empty string means success.
    EXPECT_FALSE(InstallAIPromptsArchive(PathOf(QStringLiteral("bad-%1.zip").arg(bad))).isEmpty()) << bad;
    EXPECT_EQ(ReadFile("user/ai-prompts.ini"), "[AIDefaultPrompts-EN]\r\n1=Old|old\r\n") << bad;
    EXPECT_FALSE(QFileInfo::exists(PathOf("user/x")));
  }
  // An archive without the file changes nothing.
  EXPECT_FALSE(InstallAIPromptsArchive(PathOf("none.zip")).isEmpty());
  EXPECT_EQ(ReadFile("user/ai-prompts.ini"), "[AIDefaultPrompts-EN]\r\n1=Old|old\r\n");

  // Downloaded from [Services] AIPromptsUrl.
  QProcess server;
  const int port = zvtest::FreePort();
  ASSERT_TRUE(zvtest::StartStaticWebServer(server, PathOf("www"), port));
  // An empty address is no error: the refresh returns an empty text and leaves the file as it is.
  SettingsIni().WriteString("Services", "AIPromptsUrl", "");
  EXPECT_EQ(RefreshAIPromptsFile(), "");
  EXPECT_EQ(ReadFile("user/ai-prompts.ini"), "[AIDefaultPrompts-EN]\r\n1=Old|old\r\n"); // none asked
  SettingsIni().WriteString("Services", "AIPromptsUrl", QStringLiteral("http://127.0.0.1:%1/missing.zip").arg(port));
  EXPECT_FALSE(RefreshAIPromptsFile().isEmpty());
  // The log prefix is compared letter for letter, so any change to its wording has to be made here
  // too.
  EXPECT_TRUE(HeadlessAppServices().LogLines().last().startsWith("AI prompts file donwload error: "));
  SettingsIni().WriteString("Services", "AIPromptsUrl", QStringLiteral("http://127.0.0.1:%1/ai-prompts.zip").arg(port));
  EXPECT_EQ(RefreshAIPromptsFile(), "");
  // The server is no longer needed once the refresh has returned. Waiting for its end keeps the
  // QProcess from being destroyed while still running.
  server.kill();
  server.waitForFinished();
  EXPECT_EQ(ReadFile("user/ai-prompts.ini"), fresh);
  EXPECT_FALSE(QFileInfo::exists(PathOf("user/other.txt")));
  // The pattern would also match a downloaded archive or a temporary copy left next to the file,
  // so this proves that only the ini file remains.
  EXPECT_EQ(QDir(PathOf("user")).entryList({"ai-prompts*"}, QDir::AllEntries), QStringList({"ai-prompts.ini"}));
  // Loading again after the refresh gives the new prompt, so no earlier content is kept in memory.
  EXPECT_EQ(LoadMakerPrompts(TZvAIPromptKind::Text, "en"), QStringList({"zarvo|New|new"}));
}

} // namespace

} // namespace test_uzvAIPrompts
