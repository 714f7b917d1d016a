/*
 * Exercises the list that holds a site's field values as name=value entries, first on its own and
 * then filled from a real site folder. The list tests store values through a setter or an adder,
 * and compare the escaped form with what the getter returns. The site tests put a fields element
 * in the site's XML and write files under `_fields/` before LoadSiteFields runs, because that call
 * reads both. Afterwards they compare the places that must agree: the text and script lists, the
 * XML and the files on disk. The later tests cover names that could leave the folder, attachments
 * of older sites and the removal of files that no field uses.
 */
#include "uzvSiteFields.h"
#include "zvTopicTestSupport.h"
#include "zvTestSupport.h"

namespace test_uzvSiteFields {

using zvtest::TopicTest;

using zvtest::ReadBytes;
using zvtest::WriteBytes;

// An empty kind leaves out the kind tag altogether, which is a different case from an empty tag.
// All three arguments go in as they are, so callers must pass XML that is already encoded. The
// three-string arg() fills every marker in one pass, so a percent marker inside a name is not
// filled again.
QString Field(const QString& name, const QString& kind, const QString& more = QString()) {
  return QString("<field><name>%1</name>%2%3</field>")
      .arg(name, kind.isEmpty() ? QString() : QString("<kind>%1</kind>").arg(kind), more);
}

// --- the list ---

TEST(SiteFieldList, ValuesAreStoredEscapedAndReadBackUnchanged) {
  // Commas, blanks, equals signs, both quotes and a CR LF pair are each stored as a word in
  // braces, so "a, b" becomes a{COMSEP}{SPASEP}b. A lone LF or CR has no such word and stays raw.
  struct Case {
    QString value;
    QString stored;
  } cases[] = {
      {"a, b = 'c'\r\n", "a{COMSEP}{SPASEP}b{SPASEP}{EQUSEP}{SPASEP}{QTSEP}c{QTSEP}{CRLF}"},
      {"say \"hi\"", "say{SPASEP}{DQTSEP}hi{DQTSEP}"},
      {"<b class=\"x\">x</b>", "<b{SPASEP}class{EQUSEP}{DQTSEP}x{DQTSEP}>x</b>"},
      {"line\nonly\rbreaks", "line\nonly\rbreaks"},
      {"plain", "plain"},
      {"été €", "été{SPASEP}€"},
  };
  for (const Case& c : cases) {
    TZvSiteFieldList list;
    list.SetSiteFieldValue("f", c.value);
    EXPECT_EQ(list.Values("f"), c.stored) << c.stored.toStdString();
    // The value was set under "f" and is read under "F", so the lookup must ignore letter case.
    EXPECT_EQ(list.GetSiteFieldValue("F"), c.value) << c.stored.toStdString();

    TZvSiteFieldList added;
    added.AddSiteFieldValue("f", c.value);
    EXPECT_EQ(added.Values("f"), c.stored);
    // The stored form survives the one-line form of the list.
    TZvSiteFieldList copy;
    copy.Reset(added.CommaText());
    EXPECT_EQ(copy.GetSiteFieldValue("f"), c.value);
  }
}

TEST(SiteFieldList, TabsAndEscapeWords) {
  TZvSiteFieldList list;
  // Both values are read by the same getter, so the difference arises on storing: the adder turns
  // the tab into a blank and the setter keeps it.
  list.AddSiteFieldValue("added", "a\tb");
  list.SetSiteFieldValue("set", "a\tb");
  EXPECT_EQ(list.GetSiteFieldValue("added"), "a b");
  EXPECT_EQ(list.GetSiteFieldValue("set"), "a\tb");
  // A value holding an escape word reads back as the escaped character.
  list.SetSiteFieldValue("word", "x{COMSEP}y");
  EXPECT_EQ(list.GetSiteFieldValue("word"), "x,y");
}

TEST(SiteFieldList, NamesSettingAndRemoving) {
  TZvSiteFieldList list;
  list.SetSiteFieldValue("Logo", "one");
  list.SetSiteFieldValue("other", "two");
  // Setting a name that differs only in case replaces the entry in its old position, but the entry
  // takes the new spelling. That is why index 0 now reads "LOGO=three" and the count stays at 2.
  list.SetSiteFieldValue("LOGO", "three");
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Strings(0), "LOGO=three");
  EXPECT_EQ(list.GetSiteFieldValue("logo"), "three");
  EXPECT_EQ(list.GetSiteFieldValue("absent"), "");
  // An empty value means removal: the count drops from 2 to 1. For a name that is not in the list
  // the same call must add nothing.
  list.SetSiteFieldValue("logo", "");
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetSiteFieldValue("Logo"), "");
  list.SetSiteFieldValue("absent", "");
  EXPECT_EQ(list.Count(), 1);

  // Adding keeps an existing entry of the name: the first one answers.
  list.AddSiteFieldValue("other", "again");
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetSiteFieldValue("other"), "two");
  // A name with a blank does not survive the one-line form.
  list.AddSiteFieldValue("two words", "v");
  // Blanks in a value are escaped but those in a name are not, so "two words=v" splits at its
  // blank into the entries "two" and "words=v".
  EXPECT_EQ(list.Lines(), QStringList({"other=two", "other=again", "two", "words=v"}));
}

TEST(SiteFieldList, CommaTextQuotesWhatItMust) {
  TZvSiteFieldList list;
  // Blanks outside the quotes only separate entries and are dropped, while a doubled quote inside
  // a quoted entry stands for one quote. Writing the list back quotes just the entries with a
  // blank or a quote, so a=1 and d= stay bare.
  list.Reset(R"(a=1, "b=x y","c=say ""hi""" ,d=)");
  EXPECT_EQ(list.Lines(), QStringList({"a=1", "b=x y", "c=say \"hi\"", "d="}));
  EXPECT_EQ(list.CommaText(), R"(a=1,"b=x y","c=say ""hi""",d=)");
  // A trailing comma announces one more, empty entry, whereas empty text gives no entry at all. A
  // single empty entry is therefore written as two quotes, so that it can be told from an empty
  // list.
  list.Reset("a=1,");
  EXPECT_EQ(list.Lines(), QStringList({"a=1", ""}));
  list.Reset("");
  EXPECT_EQ(list.Count(), 0);
  list.Add("");
  EXPECT_EQ(list.CommaText(), "\"\"");
}

TEST(SiteFieldList, IsFieldFindsNamesNotValues) {
  TZvSiteFieldList list;
  // A name counts only at the start of an entry, also after an opening quote. In other=first=x the
  // second "first=" belongs to a value. Unlike GetSiteFieldValue, this check is sensitive to
  // letter case.
  list.Reset(R"(first=1,"quoted=a b",other=first=x)");
  EXPECT_TRUE(list.IsField("first"));
  EXPECT_TRUE(list.IsField("quoted"));
  EXPECT_TRUE(list.IsField("other"));
  EXPECT_FALSE(list.IsField("First"));
  EXPECT_FALSE(list.IsField("x"));
  list.Reset("a=first=1");
  EXPECT_FALSE(list.IsField("first"));
}

// A slash, backslash or colon in the name gives an empty result, meaning that there is no usable
// file name. The name ".." is accepted because the suffix turns it into ".._text.txt", an ordinary
// file name inside the folder.
TEST(SiteFieldList, FileNamesStayPlainNames) {
  struct Case {
    const char* name;
    const char* file;
  } cases[] = {
      {"logo", "logo_text.txt"},   {"Mon champ", "Mon champ_text.txt"}, {"", "_text.txt"},
      {"../evil", ""},             {"..\\evil", ""},                    {"a/b", ""},
      {"/etc/passwd", ""},         {"c:x", ""},                         {"..", ".._text.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(SiteFieldFileName(c.name, "text"), c.file) << c.name;
}

// --- the site's fields ---

TEST_F(TopicTest, LoadingMovesInlineContentsIntoFiles) {
  auto site = OpenSiteWithTopics(QString(), QString());
  TXMLTag* fields = site->XMLData()->FindTag("site.fields", true);
  // The five fields cover the possible sources: inline text, a text file, no content, an inline
  // script and a script file. A field without a kind is handled as text, and kind "js" ends up in
  // the script list like "script".
  fields->ParseXML("<fields>" + Field("news", "", "<text>Hello{CRLF}world</text>") + Field("stored", "text") +
                   Field("missing", "text") + Field("tracker", "script", "<script>&lt;b&gt;1&lt;/b&gt;</script>") +
                   Field("plain", "js") + "</fields>");
  const QString dir = site->DirData() + "_fields/";
  // The literal is split because a hex escape takes in every hex digit after it, and the "caf" of
  // the word would become part of \xBF. This file starts with a byte order mark and the next one
  // has none; loading must accept both and keep the mark out of the value.
  WriteBytes(dir + "stored_text.txt", "\xEF\xBB\xBF" "caf\xC3\xA9");
  WriteBytes(dir + "plain_script.txt", "alert(1);");
  site->FSiteFieldModified = true;
  site->LoadSiteFields();

  EXPECT_FALSE(site->FSiteFieldModified);
  EXPECT_EQ(ReadBytes(dir + "news_text.txt"), "\xEF\xBB\xBFHello\r\nworld");
  // Once the content is in its file the inline tag is gone from the XML, so the file becomes the
  // one stored copy.
  EXPECT_FALSE(fields->Child(0)->FindTag("text"));
  EXPECT_EQ(ReadBytes(dir + "tracker_script.txt"), "\xEF\xBB\xBF<b>1</b>");
  EXPECT_FALSE(fields->Child(3)->FindTag("script"));
  EXPECT_FALSE(QFileInfo::exists(dir + "missing_text.txt"));

  EXPECT_EQ(site->FSiteFieldTexts->GetSiteFieldValue("news"), "Hello\r\nworld");
  EXPECT_EQ(site->FSiteFieldTexts->GetSiteFieldValue("stored"), QString::fromUtf8("caf\xC3\xA9"));
  // A field without content still gets an entry with an empty value, which IsField can tell from
  // an unknown field. Loading creates no file for it; the save below does.
  EXPECT_TRUE(site->FSiteFieldTexts->IsField("missing"));
  EXPECT_EQ(site->FSiteFieldTexts->GetSiteFieldValue("missing"), "");
  EXPECT_EQ(site->FSiteFieldScripts->GetSiteFieldValue("tracker"), "<b>1</b>");
  EXPECT_EQ(site->FSiteFieldScripts->GetSiteFieldValue("plain"), "alert(1);");
  EXPECT_FALSE(site->FSiteFieldScripts->IsField("news"));
  EXPECT_EQ(site->FSiteFieldTexts->FCurrentSite, site.get());

  // Saving writes both files of every field.
  site->FSiteFieldTexts->SetSiteFieldValue("news", "Changed");
  site->FSiteFieldModified = true;
  site->SaveSiteFields();
  EXPECT_FALSE(site->FSiteFieldModified);
  EXPECT_EQ(ReadBytes(dir + "news_text.txt"), "\xEF\xBB\xBF" "Changed");
  EXPECT_EQ(ReadBytes(dir + "news_script.txt"), "\xEF\xBB\xBF");
  EXPECT_EQ(ReadBytes(dir + "plain_script.txt"), "\xEF\xBB\xBF" "alert(1);");
  EXPECT_EQ(ReadBytes(dir + "missing_text.txt"), "\xEF\xBB\xBF");
}

TEST_F(TopicTest, FieldNamesThatLeaveTheFieldsFolderAreNotUsedAsFileNames) {
  auto site = OpenSiteWithTopics(QString());
  TXMLTag* fields = site->XMLData()->FindTag("site.fields", true);
  fields->ParseXML("<fields>" + Field("../../outside", "text", "<text>secret</text>") +
                   Field("../escape", "script", "<script>x</script>") + "</fields>");
  // Both calls could create a file: loading moves inline contents out, and saving writes a text
  // and a script file per field. Seen from `_fields/`, "../escape" leads to the data folder and
  // "../../outside" to the folder above it.
  site->LoadSiteFields();
  site->SaveSiteFields();
  EXPECT_FALSE(QFileInfo::exists(site->DirRoot() + "outside_text.txt"));
  EXPECT_FALSE(QFileInfo::exists(site->DirData() + "outside_text.txt"));
  EXPECT_FALSE(QFileInfo::exists(site->DirData() + "escape_script.txt"));
  // The content stays where it was and still serves the pages.
  EXPECT_EQ(fields->Child(0)->ReadString("text"), "secret");
  EXPECT_EQ(site->FSiteFieldTexts->GetSiteFieldValue("../../outside"), "secret");
  EXPECT_EQ(site->FSiteFieldScripts->GetSiteFieldValue("../escape"), "x");
  EXPECT_EQ(QDir(site->DirData() + "_fields").entryList(QDir::Files), QStringList());
}

TEST_F(TopicTest, ScriptsOfOldVersionsPointToTheirPublishedAttachments) {
  struct Case {
    const char* version;
    bool inlineScript;
    bool migrated;
  } cases[] = {{"4.2.0.1", false, true}, {"5.0.0.1", false, false}, {"12.0.0.1", true, true}};
  int n = 0;
  for (const Case& c : cases) {
    auto site = OpenSiteWithTopics(QString(), QString(), QString("s%1").arg(n++));
    const QString inside = site->DirRoot() + "files/Logo.PNG";
    const QString outside = PathOf(QString("elsewhere%1/secret.js").arg(n));
    WriteBytes(inside, "png");
    WriteBytes(outside, "secret");
    // A link inside the site to a file outside it counts as outside.
    const QString link = site->DirRoot() + "files/linked.js";
    ASSERT_TRUE(QFile::link(outside, link));
    // The script names logo.png while the attachment is Logo.PNG, so the match ignores case and
    // the result takes the attachment's spelling. Single quotes around a replaced address become
    // double quotes.
    const QString script = R"(<img src='logo.png'><script src="secret.js"></script><a href="logo.png"><i src="linked.js">)";
    site->XMLData()->WriteString("site.general.zvversion", c.version);
    TXMLTag* fields = site->XMLData()->FindTag("site.fields", true);
    // The attachment list separates its paths with the {CRLF} word. The first path uses
    // backslashes to show that both separators work, and the last names a file that does not
    // exist.
    const QString files = QString(inside).replace('/', '\\') + "{CRLF}" + outside + "{CRLF}" + link + "{CRLF}" +
                          PathOf("nothere.css");
    fields->ParseXML("<fields>" +
                     Field("widget", "script",
                           "<files>" + TXMLTag::EncodeXMLEntities(files) + "</files>" +
                               (c.inlineScript ? QString("<script>" + TXMLTag::EncodeXMLEntities(script) + "</script>") : QString())) +
                     "</fields>");
    const QString scriptFile = site->DirData() + "_fields/widget_script.txt";
    if (!c.inlineScript) WriteBytes(scriptFile, script.toUtf8());
    site->LoadSiteFields();

    const QString expected =
        c.migrated ? R"(<img src="_fields/Logo.PNG"><script src="secret.js"></script><a href="_fields/Logo.PNG"><i src="linked.js">)"
                   : script;
    EXPECT_EQ(site->FSiteFieldScripts->GetSiteFieldValue("widget"), expected) << c.version;
    // The rewritten script must also reach the file, or the next load would start from the old
    // addresses. The mark is removed before comparing because the file written by this test has
    // none.
    EXPECT_EQ(QString::fromUtf8(ReadBytes(scriptFile)).remove(QChar(0xFEFF)), expected) << c.version;
    EXPECT_EQ(QFileInfo::exists(site->DirOutput() + "_fields/Logo.PNG"), c.migrated) << c.version;
    // A file outside the site folder is never published.
    EXPECT_FALSE(QFileInfo::exists(site->DirOutput() + "_fields/secret.js")) << c.version;
    EXPECT_FALSE(QFileInfo::exists(site->DirOutput() + "_fields/linked.js")) << c.version;
  }
}

TEST_F(TopicTest, GarbageCollectionKeepsTheFilesOfDefinedFields) {
  auto site = OpenSiteWithTopics(QString());
  const QString data = site->DirData() + "_fields/";
  const QString out = site->DirOutput() + "_fields/";
  for (const char* f : {"news_text.txt", "NEWS_script.txt", "gone_text.txt", "gone_script.txt", "notes.txt", "keep.dat"})
    WriteBytes(data + f, "x");
  for (const char* f : {"logo.png", "old.png", "README"}) WriteBytes(out + f, "x");
  TXMLTag* fields = site->XMLData()->FindTag("site.fields", true);
  fields->ParseXML("<fields>" + Field("news", "text", "<files>C:\\Sites\\a\\LOGO.png{CRLF}C:\\x\\missing.js</files>") +
                   "</fields>");
  TZvSiteFieldList unbound;
  // A list without a site has no folders to clean, so this call must leave the disk alone.
  // LoadSiteFields below is what ties the lists to their site.
  unbound.GarbageCollect();
  EXPECT_TRUE(QFileInfo::exists(data + "gone_text.txt"));

  site->LoadSiteFields();
  site->FSiteFieldScripts->GarbageCollect();
  // One call on the script list also cleans the text files. NEWS_script.txt stays because field
  // names match in any case, notes.txt goes because no field owns it, and keep.dat stays as it is
  // no .txt file. Sorting without IgnoreCase puts capitals first.
  EXPECT_EQ(QDir(data).entryList(QDir::Files, QDir::Name), QStringList({"NEWS_script.txt", "keep.dat", "news_text.txt"}));
  // In the output folder a file stays only if its name matches an attachment of some field. Only
  // the last part of C:\Sites\a\LOGO.png is compared, without regard to case, so logo.png remains
  // and README goes.
  EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name), QStringList({"logo.png"}));
}

} // namespace test_uzvSiteFields
