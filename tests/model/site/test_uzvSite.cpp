/*
 * Runs TZvSite against real files: opening with its upgrades and refusals, saving, password
 * handling, script copying, modes and locking. Most tests lay out a site folder, construct a site
 * on it, and then compare both the parsed document and the files on disk. The constructor's second
 * argument decides how much opening does: with false only the document pass and a few folder
 * repairs are seen here, with true also the version record, the themes and the scripts. Where
 * stored results matter, a second site object is constructed on the same file, so the check reads
 * the disk and not memory. Messages, the current site, the settings file and the secret key file
 * are shared state outside the site object, and tests that replace the last two set them back.
 */
#include "zvSiteTestSupport.h"

#include <sys/stat.h>

#include <vector>

#include "sDVCypher.h"
#include "sDVSealedSecret.h"
#include "sDVXML.h"

namespace test_uzvSite {

using zvtest::SiteTest;

// A file that cannot be opened gives the same empty string as an empty one, so comparing with a
// non-empty text also proves that the file exists. Bytes that are not UTF-8 are replaced while
// decoding; checks of exact bytes use ReadFile instead.
QString ReadText(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Creates the parent folders, so a test can name a deep path at once, and writes the bytes without
// any line-end translation. The assertion needs a void function and leaves only this helper: the
// calling test is marked as failed but goes on.
void WriteText(const QString& file, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
  f.write(bytes);
}

// --- opening ---

TEST_F(SiteTest, OpensANewLayoutSite) {
  // The returned folder name ends in a slash, since file names are appended to it directly, and
  // DirRoot has to give back exactly this string.
  const QString dir = CopySite("new");
  TZvSite site(dir + "site14.xml", true);
  EXPECT_EQ(site.DirRoot(), dir);
  EXPECT_EQ(site.DirData(), dir + "Data/");
  EXPECT_EQ(site.DirShopcart(), dir + "Data/_shopcart/");
  EXPECT_EQ(site.DirPayments(), dir + "Data/_shopcart/payments/");
  EXPECT_EQ(site.DirShipments(), dir + "Data/_shopcart/shipments/");
  EXPECT_EQ(site.DirIServ(), dir + "Data/_iserv/");
  // The site starts in design mode, as the last checks of this test show, and DirOutput names the
  // design folder then.
  EXPECT_EQ(site.DirOutput(), dir + "Design/");
  EXPECT_EQ(site.DirOutputPreview(), dir + "Preview/");
  EXPECT_EQ(site.DirOutputPublish(), dir + "Publish/");
  for (const char* sub : {"Data/_shopcart/payments", "Data/_shopcart/shipments", "Data/_iserv", "Data/_temp",
                          "Design/_scripts"})
    EXPECT_TRUE(QFileInfo(dir + sub).isDir()) << sub;
  EXPECT_EQ(ReadText(dir + "Design/index.html"), "design page\n");
  // Opening registers the object itself as the current site, so the address of this local variable
  // is expected and not that of a copy.
  EXPECT_EQ(AppServices().CurrentSite(), &site);
  EXPECT_EQ(site.XMLData()->ReadString("site.general.title"), "Mon site");
  // Version 14.2 is past the icon upgrade: the stored text stays as it was.
  EXPECT_EQ(site.XMLData()->ReadString("site.general.intro"), "<i class=\"icon-star icon-large\"></i>");
  // The date is looked up by its element only, because its value depends on the fixture or on the
  // day of the run.
  EXPECT_TRUE(site.XMLData()->FindTag("site.general.creationdate"));
  // The check records the running version, so the site is saved right after opening.
  EXPECT_EQ(site.XMLData()->ReadString("site.general.zvversion"), ZvVersionString());
  EXPECT_TRUE(site.GetModified());
  // The language state is the site's main language.
  EXPECT_EQ(site.FML_LangISO639, "fr");
  EXPECT_TRUE(site.FML_IsMainLang);
  EXPECT_EQ(site.FGP_mode, "design");
  EXPECT_TRUE(site.FGP_Design);
}

TEST_F(SiteTest, AnOldOutputFolderBecomesTheDesignFolder) {
  const QString dir = CopySite("old-output");
  TZvSite site(dir + "site13.xml", true);
  EXPECT_EQ(site.DirOutputDesign(), dir + "Design/");
  // Gone, and its page found under the new name: together the two checks show a move, not a copy
  // beside the old folder.
  EXPECT_FALSE(QFileInfo::exists(dir + "Output"));
  EXPECT_EQ(ReadText(dir + "Design/index.html"), "old output\n");
}

TEST_F(SiteTest, ARefusedRenameKeepsTheOutputFolder) {
  const QString dir = CopySite("old-output");
  // A plain file takes the name, so Output cannot be renamed to Design. The opening has to carry
  // on with the old folder instead of failing or pointing at a folder that does not exist.
  WriteText(dir + "Design", "a file where the folder should go");
  TZvSite site(dir + "site13.xml", false);
  EXPECT_EQ(site.DirOutputDesign(), dir + "Output/");
  EXPECT_EQ(site.DirOutput(), dir + "Output/");
  EXPECT_EQ(ReadText(dir + "Output/index.html"), "old output\n");
}

TEST_F(SiteTest, ReadOnlyDataFilesBecomeWritable) {
  const QString dir = CopySite("new");
  const QString file = dir + "Data/_locales/LCSiteMessages-de.txt";
  const QString deep = dir + "Data/_fields/deep/field.txt";
  const QString top = dir + "Data/top.txt";
  // The folder of temporary files is the program's own: not walked.
  const QString temp = dir + "Data/_temp/previous-Publish/page.html";
  // All contents are written before any permission is taken away, because a file without the write
  // right could not be opened for writing afterwards.
  for (const QString& f : {deep, top, temp}) WriteText(f, "x");
  for (const QString& f : {file, deep, top, temp}) QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  // Opened without data, so the change of rights belongs to the part of opening that runs in both
  // cases. It has to reach files directly in Data as well as those several folders down.
  TZvSite site(dir + "site14.xml", false);
  for (const QString& f : {file, deep, top}) EXPECT_TRUE(QFile::permissions(f) & QFileDevice::WriteOwner) << f.toStdString();
  EXPECT_FALSE(QFile::permissions(temp) & QFileDevice::WriteOwner);
}

TEST_F(SiteTest, OldIconClassesAreReplacedBelowTheirVersion) {
  struct Case {
    const char* version; // empty: no zvversion element
    bool replaced;
  } cases[] = {{"12.1.4.972", true}, {"12.1.4.973", false}, {"12.2", false}, {"", true}, {"11.9.9.9999", true}};
  int n = 0;
  for (const auto& c : cases) {
    const QString dir = PathOf(QString("icons%1").arg(n++));
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site>\r\n\t<general>\r\n";
    if (*c.version) xml += QByteArray("\t\t<zvversion>") + c.version + "</zvversion>\r\n";
    // The icon markup is escaped here, so it is the text of the element and not a child element.
    // Reading it back removes the escapes, which is why the expected values hold plain quotes and
    // brackets.
    xml += "\t\t<intro>&lt;i class=&quot;icon-star icon-large&quot;&gt;</intro>\r\n\t</general>\r\n</site>\r\n";
    WriteText(dir + "/site14.xml", xml);
    TZvSite site(dir + "/site14.xml", false);
    EXPECT_EQ(site.XMLData()->ReadString("site.general.intro"),
              c.replaced ? "<i class=\"fa fa-star fa-lg\">" : "<i class=\"icon-star icon-large\">")
        << c.version;
  }
}

TEST_F(SiteTest, AUtf8SiteFileReadsAsItsTextWouldWithItsTextPasses) {
  // Files with a byte-order mark are read from their bytes when no text pass applies; those
  // that need a pass, or are not well-formed UTF-8, go through their text: the same result.
  const QByteArray head = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<site>\n\t<general>\n";
  const QByteArray intro = "\t\t<intro>&lt;i class=&quot;icon-star icon-large&quot;&gt;</intro>\n";
  const QString oldIcons = "<i class=\"icon-star icon-large\">";
  const QString newIcons = "<i class=\"fa fa-star fa-lg\">";
  // 1,048,576 plus 100 bytes, so everything written after the padding lies beyond the first
  // megabyte, however short the head of the file is.
  const QByteArray pad((1 << 20) + 100, 'p');
  // The rows fix how the version is found: a space before the closing bracket of the tag does not
  // hide it, blanks and line ends around the number are ignored, an empty element counts as no
  // version, and a filled element after an empty one is the one that counts. The text row shows
  // that a lone line feed and a lone carriage return both read as the pair of the two. The byte
  // FF, invalid in UTF-8, must read as whatever fromUtf8 makes of it.
  struct Case {
    QByteArray general;
    const char* path;
    QString value;
  } cases[] = {
      {"\t\t<zvversion>12.1.4.972</zvversion>\n" + intro, "site.general.intro", newIcons},
      {"\t\t<zvversion>12.1.4.973</zvversion>\n" + intro, "site.general.intro", oldIcons},
      {"\t\t<zvversion >12.1.4.972</zvversion>\n" + intro, "site.general.intro", newIcons},
      {"\t\t<zvversion/>" + intro + "<zvversion>14.0</zvversion>", "site.general.intro", oldIcons},
      {"\t\t<zvversion/>" + intro, "site.general.intro", newIcons},
      {"\t\t<zvversion>\n 14.0 \r</zvversion>\n" + intro, "site.general.intro", oldIcons},
      {"\t\t<zvversion>14.0</zvversion>\n\t\t<description>Nunc sit amet tortor sit amet lacus sagittis "
       "posuere cursus vitae nunc. More</description>\n",
       "site.general.description", ""},
      {"\t\t<zvversion>14.0</zvversion>\n\t\t<title>caf\xC3\xA9\nline\rend &amp; \xF0\x9F\x98\x80</title>\n",
       "site.general.title", QString::fromUtf8("caf\xC3\xA9\r\nline\r\nend & \xF0\x9F\x98\x80")},
      {"\t\t<zvversion>14.0</zvversion>\n\t\t<title>bad \xFF byte</title>\n", "site.general.title",
       QString::fromUtf8("bad \xFF byte")},
      // the same past the first megabyte of the file, which is read a piece at a time
      {"\t\t<pad>" + pad + "</pad>\n\t\t<zvversion>12.1.4.972</zvversion>\n" + intro, "site.general.intro", newIcons},
      {"\t\t<zvversion>14.0</zvversion>\n\t\t<pad>" + pad + "</pad>\n" + intro, "site.general.intro", oldIcons},
      {"\t\t<zvversion>14.0</zvversion>\n\t\t<pad>" + pad + "</pad>\n\t\t<description>Nunc sit amet tortor sit amet lacus "
       "sagittis posuere cursus vitae nunc. More</description>\n",
       "site.general.description", ""},
      {"\t\t<zvversion>14.0</zvversion>\n\t\t<pad>" + pad + "</pad>\n\t\t<title>bad \xFF byte</title>\n",
       "site.general.title", QString::fromUtf8("bad \xFF byte")},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString dir = PathOf(QString("utf8-%1").arg(n++));
    WriteText(dir + "/site14.xml", head + c.general + "\t</general>\n</site>\n");
    TZvSite site(dir + "/site14.xml", false);
    const TXMLTag* tag = site.XMLData()->FindTag(c.path);
    // Some rows expect an empty value, so the element has to be shown to exist before its text is
    // compared; the assertion also keeps a null pointer from being used. The number was already
    // moved on for the folder name, so the one printed is the row index plus one.
    ASSERT_TRUE(tag) << n;
    EXPECT_EQ(tag->AsString(), c.value) << n;
  }
  // A damaged file is reported and left as it was, whichever way it is read.
  for (const QByteArray& damaged : {QByteArray(head + "\t\t<title>x"), QByteArray("\xEF\xBB\xBF<other/>"), QByteArray("\xEF\xBB\xBF")}) {
    // The counter goes on from the rows above, so each damaged file gets a folder that no earlier
    // case has used. The three contents are a document cut off inside an element, a wrong root
    // element and a lone byte-order mark.
    const QString file = PathOf(QString("utf8-%1/site14.xml").arg(n++));
    WriteText(file, damaged);
    EXPECT_THROW(TZvSite(file, false), EZvSiteError) << damaged.constData();
    // The bytes are compared, since a file rewritten with the same meaning would still count as
    // touched.
    EXPECT_EQ(ReadFile(file), damaged);
  }
}

TEST_F(SiteTest, IconClassReplacementsRunInOrder) {
  // The order matters because one step's result can be another step's input. An old fa-check
  // becomes fa-check-square-o, while an old fa-ok becomes fa-check; were the fa-ok step first, its
  // result could be taken for an old fa-check and end as a check box. Anyone adding a pair has to
  // look at the steps after it.
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {
      {"class=&quot;icon-star icon-large&quot;", "class=&quot;fa fa-star fa-lg&quot;"},
      {" fa-bell-alt ", " fa-bell-o "},      // two steps: bell-alt to bell, bell to bell-o
      {" fa-ok-sign x", " fa-check-circle x"},
      {" fa-ok<", " fa-check<"},             // replaced after the check-box steps ran
      {" fa-check x", " fa-check-square-o x"},
      {" fa-lemon x", " fa-lemon-o x"},
      {" fa-lemon-o-o-o-o x", " fa-lemon-o x"},  // suffixes piled up by earlier runs
      {" fa-download-alt", " fa-arrow-circle-o-down"},
      {" fa-resize-full", " fa-expand"},      // not turned on into the caret icon
      {" fa-check-sign-square-o-square-o", " fa-check-square"},
      {" fa-zoom-in fa-zoom-out", " fa-search-plus fa-search-minus"},
      {"no icons here", "no icons here"},
  };
  // The function is called directly, without a site. The first row has its quotes still escaped,
  // as they stand in a site file, so the replacement has to work on the raw text before it is
  // parsed.
  for (const auto& c : cases) EXPECT_EQ(ReplaceOldIconClasses(c.before), QString(c.after)) << c.before;
}

TEST_F(SiteTest, AnOldOutputSiteGetsItsOlderTextsUpgraded) {
  // The fixture holds its document under an older file name, site13.xml, and the text passes have
  // to apply to it just as they do to site14.xml.
  const QString dir = CopySite("old-output");
  TZvSite site(dir + "site13.xml", true);
  EXPECT_EQ(site.XMLData()->ReadString("site.general.intro"),
            "<i class=\"fa fa-star fa-lg\"></i> <i class=\"fa fa-bell-o\"></i> <i class=\"fa fa-check\"></i>");
  // The placeholder description of old templates is emptied.
  const TXMLTag* description = site.XMLData()->FindTag("site.general.description");
  // The element itself must survive: only its text is emptied. Stopping here also keeps the next
  // line from using a null pointer.
  ASSERT_TRUE(description);
  EXPECT_EQ(description->AsString(), "");
}

TEST_F(SiteTest, AVersionFourSiteImportsItsTopicFilesAndDropsOldFolders) {
  const QString dir = CopySite("old4");
  TZvSite site(dir + "site4.xml", true);
  const TXMLTags topics = site.XMLData()->FindTag("site.topics", true)->FindTags("topic");
  ASSERT_EQ(topics.size(), 2);
  // The two topics are told apart by position, one by its identifier and the other by its title,
  // so the order of the import is checked along with the contents.
  EXPECT_EQ(topics[0]->GetAttr("uid"), "AAAA1111");
  EXPECT_EQ(topics[1]->ReadString("general.title"), "Second page");
  // Dropping goes by name and not simply by the leading underscore: the file in _frame is deleted
  // while the one in _keep stays. Ordinary folders such as page1 go once their topics are in the
  // document.
  EXPECT_FALSE(QFileInfo::exists(dir + "Design/old.html"));
  EXPECT_FALSE(QFileInfo::exists(dir + "Data/_frame/old.css"));
  EXPECT_FALSE(QFileInfo::exists(dir + "Data/page1"));
  EXPECT_FALSE(QFileInfo::exists(dir + "Data/nodata"));
  EXPECT_TRUE(QFileInfo::exists(dir + "Data/_keep/keep.txt"));
  // The imported topics are only in memory at this point and their folders are gone, so the site
  // has to be marked for saving.
  EXPECT_TRUE(site.GetModified());
}

TEST_F(SiteTest, ADamagedSiteFileIsReportedAndLeftAsItWas) {
  const QString dir = CopySite("damaged");
  const QByteArray before = ReadFile(dir + "site14.xml");
  // Caught by hand instead of with EXPECT_THROW, so that the message can be checked for the name
  // of the file.
  bool threw = false;
  try {
    TZvSite site(dir + "site14.xml", true);
  } catch (const EZvSiteError& e) {
    threw = true;
    EXPECT_TRUE(e.Message().contains("site14.xml"));
  }
  EXPECT_TRUE(threw);
  // The user is told exactly once, apart from the exception. This has to stop the test when it
  // fails, because the next line takes the first element of the list.
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().first().contains("damaged"));
  // No site was open before, so none may be current now. The next test covers a failed opening
  // while another site is open.
  EXPECT_EQ(AppServices().CurrentSite(), nullptr);
  EXPECT_EQ(ReadFile(dir + "site14.xml"), before);
}

TEST_F(SiteTest, AMissingOrEmptySiteFileIsAnErrorThatTouchesNothing) {
  struct Case {
    const char* Name;
    const char* Content;  // nullptr: no site file
  };
  // None of these has a root element, which is the common reason for the refusal; a file with
  // nothing but its root does open, as a later test shows. A null content and an empty one differ:
  // the first leaves no file at all, the second makes one of zero bytes.
  const Case cases[] = {{"missing", nullptr},
                        {"empty", ""},
                        {"blanks", "\xEF\xBB\xBF \r\n"},
                        {"declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"}};
  // Stands for the site the user has open. It is created outside the loop so that the pointer
  // registered in each round stays valid.
  auto previous = NewSite("previous");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Clears what the round before reported, so that the count of one message below belongs to
    // this case alone. The open site is registered again after it.
    HeadlessAppServices().Reset();
    HeadlessAppServices().SetCurrentSite(previous.get());
    const QString dir = PathOf(QStringLiteral("sites/") + c.Name) + "/";
    // These files lie in places where the upgrade of a version 4 site deletes things, the design
    // folder and a topic folder in Data. If a file without content were taken for an old site,
    // they would be lost.
    WriteText(dir + "Design/index.html", "page");
    WriteText(dir + "Data/news/topic.xml", "<topic/>");
    WriteText(dir + "Data/_downloads/manual.pdf", "pdf");
    if (c.Content) WriteText(dir + "site14.xml", c.Content);
    EXPECT_THROW(TZvSite(dir + "site14.xml", true), EZvSiteError);
    ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
    EXPECT_TRUE(HeadlessAppServices().Messages().first().contains("site14.xml"));
    EXPECT_EQ(AppServices().CurrentSite(), previous.get()) << "the open site stays current";
    for (const char* kept : {"Design/index.html", "Data/news/topic.xml", "Data/_downloads/manual.pdf"})
      EXPECT_TRUE(QFileInfo::exists(dir + kept)) << kept;
    // A site file that was not there must not be created either, so its existence is compared with
    // what the case wrote.
    EXPECT_EQ(QFileInfo::exists(dir + "site14.xml"), c.Content != nullptr);
    if (c.Content) {
      EXPECT_EQ(ReadFile(dir + "site14.xml"), QByteArray(c.Content));
    }
    // A successful opening makes this folder, so its absence shows that the refusal came before
    // the site folder was changed.
    EXPECT_FALSE(QFileInfo::exists(dir + "Data/_shopcart"));
  }
}

TEST_F(SiteTest, ASiteFileWithOnlyItsRootGetsACreationDate) {
  auto site = NewSite();
  EXPECT_TRUE(site->XMLData()->FindTag("site.general.creationdate"));
  // Only the day is compared, since the test does not know the exact time of opening.
  EXPECT_EQ(site->XMLData()->ReadDateTime("site.general.creationdate").date(), QDate::currentDate());
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
}

// A site file without a byte-order mark, as other tools and the gallery's templates write
// them: a mark or the declaration decides; else the file is UTF-8 when its bytes are, and in
// the ANSI code page when they are not. Whatever was read is what a save keeps.
TEST_F(SiteTest, SiteFilesAreReadInTheEncodingTheirMarkOrDeclarationOrBytesTell) {
  // An accented letter, a curly apostrophe and the line separator U+2028. The last has no place in
  // Windows-1252, so the text for the ANSI rows leaves it out.
  const QString text = QString::fromUtf8("Caf\xC3\xA9\xE2\x80\x99s \xE2\x80\xA8 line");
  const QByteArray utf8 = text.toUtf8();
  const QString ansiText = QString::fromUtf8("Caf\xC3\xA9\xE2\x80\x99s");
  // E9 is the accented letter and 92 the curly apostrophe. In strict ISO-8859-1 the byte 92 would
  // be a control character, yet the row with that declaration expects the apostrophe too: the
  // label has to be read as Windows-1252.
  const QByteArray ansi = "Caf\xE9\x92s"; // Windows-1252
  const QByteArray bom = "\xEF\xBB\xBF";
  // Puts the title past the first megabyte. A decision made from the start of the file alone would
  // see only plain ASCII there and could not tell the two encodings apart.
  const QByteArray pad = "\t\t<pad>" + QByteArray((1 << 20) + 100, 'p') + "</pad>\n";
  const struct {
    QByteArray mark, declaration, title;
    QString read;
    bool padded = false;
  } cases[] = {
      {bom, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", utf8, text},
      {bom, "", utf8, text},
      {bom, "<?xml version=\"1.0\" encoding=\"windows-1252\"?>", utf8, text}, // the mark decides
      {"", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", utf8, text},
      {"", "<?xml version=\"1.0\" encoding='utf-8' ?>", utf8, text},
      {"", "<?xml version=\"1.0\"?>", utf8, text},
      {"", "", utf8, text},
      {"", "", utf8, text, true},
      {"", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>", ansi, ansiText},
      {"", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", ansi, ansiText},
      // Not UTF-8, whatever the declaration says: nothing of it is lost.
      {"", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", ansi, ansiText},
      {"", "", ansi, ansiText},
      {"", "", ansi, ansiText, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("case %1: %2").arg(n).arg(QString::fromLatin1(c.declaration)).toStdString());
    const QString file = PathOf(QString("enc-%1/site14.xml").arg(n++));
    WriteText(file, c.mark + c.declaration + "\r\n<site>\r\n\t<general>\r\n\t\t<zvversion>14.0</zvversion>\r\n" +
                        (c.padded ? pad : QByteArray()) + "\t\t<title>" + c.title +
                        "</title>\r\n\t</general>\r\n</site>");
    {
      TZvSite site(file, true);
      EXPECT_EQ(site.XMLData()->ReadString("site.general.title"), c.read);
      site.SetModified(true);
      ASSERT_TRUE(site.Save());
    }
    // Read after the inner block has ended, so the first site object is gone and only what it
    // stored is looked at.
    const QByteArray saved = ReadFile(file);
    EXPECT_TRUE(saved.startsWith(bom));
    EXPECT_TRUE(saved.contains(QByteArray(QByteArray("<title>") + c.read.toUtf8() + "</title>")));
    // The stored file now starts with a mark whatever the source had, and a mark outweighs the
    // declaration, so this second reading no longer depends on guessing.
    TZvSite again(file, true);
    EXPECT_EQ(again.XMLData()->ReadString("site.general.title"), c.read);
  }
}

TEST_F(SiteTest, SaveWritesUtf8WithAByteOrderMarkAndClearsTheModifiedState) {
  const QString dir = CopySite("new");
  {
    TZvSite site(dir + "site14.xml", true);
    // The euro sign takes three bytes in UTF-8 and the accented letter two, so a save in a
    // one-byte code page would show up when the file is read again.
    site.XMLData()->WriteString("site.general.title", QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"));
    site.SetModified(true);
    ASSERT_TRUE(site.Save());
    EXPECT_FALSE(site.GetModified());
  }
  const QByteArray bytes = ReadFile(dir + "site14.xml");
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  TZvSite again(dir + "site14.xml", true);
  EXPECT_EQ(again.XMLData()->ReadString("site.general.title"), QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"));
  EXPECT_TRUE(again.XMLData()->FindTag("site.general.lastmodificationdate"));
  // The title in another language was not touched; changing one element must leave its neighbours
  // as they were.
  EXPECT_EQ(again.XMLData()->ReadString("site.general.title-de"), "Meine Seite");
}

// Answers cached over a whole site hold while its change number stays: every marking moves
// it, and a site opened after another one was closed never shows a number the closed one had,
// even where it lies in the closed one's place in memory.
TEST_F(SiteTest, EveryMarkingAndEverySiteGetsANewChangeNumber) {
  QSet<quint64> seen;
  // Each site is destroyed at the end of its round, so the next may be given the same address.
  // Marking a site as modified twice in a row must still give two numbers, and clearing the mark
  // gives a third: with the number after opening that is four per site and twelve different ones
  // in all.
  for (int i = 0; i < 3; ++i) {
    auto site = NewSite();
    EXPECT_FALSE(seen.contains(site->FModifiedCount));
    seen.insert(site->FModifiedCount);
    for (bool value : {true, true, false}) {
      site->SetModified(value);
      EXPECT_FALSE(seen.contains(site->FModifiedCount));
      seen.insert(site->FModifiedCount);
    }
  }
}

TEST_F(SiteTest, SaveOfOnlyTheDocumentLeavesTheSiteModified) {
  auto site = NewSite();
  site->SetModified(true);
  // With true only the document is written. Changes to the companion files may still be waiting,
  // so the modified state has to stay, unlike after a full save.
  ASSERT_TRUE(site->Save(true));
  EXPECT_TRUE(site->GetModified());
  EXPECT_TRUE(QFileInfo::exists(site->SiteFileName()));
}

TEST_F(SiteTest, AFailedSaveIsReported) {
  auto site = NewSite();
  // The file has to go first, since a folder cannot be created under a name that is taken. With
  // the folder in its place the write must fail, and Save answers with false and one message
  // instead of an exception.
  QFile::remove(site->SiteFileName());
  QDir(site->DirRoot()).mkpath("site14.xml"); // a folder where the file should go
  EXPECT_FALSE(site->Save());
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 1);
}

// The site file (host, mail and notification passwords), its undo copies, the site users'
// file and the program settings file are readable by their owner only, whatever the umask,
// also where an earlier version left them open to others.
TEST_F(SiteTest, FilesHoldingPasswordsAreKeptForTheirOwner) {
  // Sets the mask while the member is initialised and keeps the old one; the destructor restores
  // it even when an assertion leaves the test early. With 022 a file created the usual way gets
  // 0666 less 022, which is 0644, so a result of 0600 must come from the program.
  struct TUmask {
    mode_t before = ::umask(022);
    ~TUmask() { ::umask(before); }
  } umask022;
  // Keeps the permission bits, including the special ones, and drops the file type. A file that
  // does not exist gives -1, which matches no expected mode.
  const auto mode = [](const QString& file) {
    struct stat st;
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
  };
  // Puts a file in the state to be repaired: readable by everyone.
  const auto open = [](const QString& file) {
    ::chmod(QFile::encodeName(file).constData(), 0644);
  };

  auto site = NewSite();
  site->XMLData()->WriteString("site.host.publish_chk_sum", "x-secret");
  site->FUsers = QStringList{"anna=pass"};
  site->FUsersModified = true;
  site->SetModified(true);
  ASSERT_TRUE(site->Save());
  const QString users = site->DirData() + "useraccounts.ini";
  EXPECT_EQ(mode(site->SiteFileName()), 0600);
  EXPECT_EQ(mode(users), 0600);
  // Files an earlier version wrote open to all are closed by the next save, a document-only
  // save too.
  for (const QString& file : {site->SiteFileName(), users}) open(file);
  // The list is changed and flagged again so that this save has a reason to write the users' file
  // as well as the document.
  site->FUsers = QStringList{"anna=pass", "bob=word"};
  site->FUsersModified = true;
  site->SetModified(true);
  ASSERT_TRUE(site->Save());
  EXPECT_EQ(mode(site->SiteFileName()), 0600);
  EXPECT_EQ(mode(users), 0600);
  open(site->SiteFileName());
  ASSERT_TRUE(site->Save(true));
  EXPECT_EQ(mode(site->SiteFileName()), 0600);
  // An undo copy of the site file is no more open than the file.
  site->GCSnapshotFile(site->SiteFileName());
  // The name of a copy ends in that of the site file but may have something before it, hence the
  // wildcard. There must be exactly one, or the check below could look at the wrong copy.
  const QStringList copies = QDir(site->GCSnapshotDir()).entryList({"*site14.xml"}, QDir::Files);
  ASSERT_EQ(copies.size(), 1);
  EXPECT_EQ(mode(site->GCSnapshotDir() + copies.first()), 0600);

  // The program settings file, new and then one left open.
  const QString ini = Path() + "/Zarvo.ini";
  // Ownership passes to the program-wide settings, which until the call with nullptr below work on
  // a file in the test's own folder.
  SetSettingsIni(std::make_unique<TDVIniFile>(ini));
  ASSERT_TRUE(SettingsIni().WriteString("WebHost", "PublishChkSum", "x-secret"));
  EXPECT_EQ(mode(ini), 0600);
  open(ini);
  // This value is no password: the file is closed to others because of what it is, not because of
  // what is being written.
  ASSERT_TRUE(SettingsIni().WriteString("WebHost", "ID", "anna"));
  EXPECT_EQ(mode(ini), 0600);
  SetSettingsIni(nullptr);
  // Other settings files keep the usual rights.
  TDVIniFile other(Path() + "/other.ini");
  ASSERT_TRUE(other.WriteString("General", "Key", "1"));
  // The counterpart to the checks above: 0644 is just what the mask leaves, so the narrow rights
  // are not applied to every settings file.
  EXPECT_EQ(mode(Path() + "/other.ini"), 0644);
}

// The transfer and mail passwords of a site file, stored by an earlier version under the key
// every copy of the program shares (or in clear), are sealed under the user's own key by the
// next save: the file read with the program but without that key gives none of them.
TEST_F(SiteTest, SavingSealsThePasswordsOfTheSiteFile) {
  // Two fixed keys are in use in stored sites, one for the transfer password and one for the mail
  // passwords, and each value below has to be encoded with the one that belongs to it.
  const quint16 hostKey = CypherSettings().HostPasswordKey, fieldKey = CypherSettings().FieldPasswordKey;
  // Has to be set before the first save, which seals with this key. The test writes no key file
  // itself, and the path lies in its own folder, so no key of the real user is involved.
  SetSecretKeyFile(Path() + "/user/secret.key");
  auto site = NewSite();
  TXMLParser* x = site->XMLData();
  x->WriteString("site.host.publish_chk_sum", EncodeFieldText("ftp-pass-1", hostKey));
  x->WriteString("site.general.notifyemail.sendparams.smtppassword", EncodeFieldText("notify-pass-2", fieldKey));
  // The first account is in the encoded form, with the flag that says so; the second has plain
  // values and no flag. A save has to tell them apart, or it would decode a clear password or seal
  // an encoded one as if it were the password.
  TXMLTag* stored = x->FindTag("site.smtp_config.accounts", true)->AddChild("account");
  stored->WriteString("username", "me@example.org");
  stored->WriteString("password", EncodeFieldText("smtp-pass-3", fieldKey));
  stored->WriteString("pwdcrypted", "1");
  TXMLTag* clear = x->FindTag("site.smtp_config.accounts")->AddChild("account");
  clear->WriteString("username", "old@example.org");
  clear->WriteString("password", "clear-pass-4");
  clear->WriteString("refreshtoken", "clear-token-5");
  site->SetModified(true);
  ASSERT_TRUE(site->Save());

  // This search alone proves little, since a value encoded with a shared key would pass it too.
  // The checks on the reopened site show that the values are really sealed.
  const QString text = ReadText(site->SiteFileName());
  for (const char* secret : {"ftp-pass-1", "notify-pass-2", "smtp-pass-3", "clear-pass-4", "clear-token-5"})
    EXPECT_FALSE(text.contains(QString::fromLatin1(secret))) << secret;
  struct TStoredSecret {
    QString path;
    quint16 key;
    QString value;
  };
  // The last path fits both accounts; the value expected is that of the first one. The second
  // account is checked through the list of accounts instead.
  const std::vector<TStoredSecret> secrets = {
      {"site.host.publish_chk_sum", hostKey, "ftp-pass-1"},
      {"site.general.notifyemail.sendparams.smtppassword", fieldKey, "notify-pass-2"},
      {"site.smtp_config.accounts.account.password", fieldKey, "smtp-pass-3"},
  };
  {
    TZvSite again(site->SiteFileName(), true);
    TXMLTags accounts = again.XMLData()->FindTag("site.smtp_config.accounts")->FindTags("account");
    // The count must hold before the second account is used by its index.
    ASSERT_EQ(accounts.size(), 2);
    for (const TStoredSecret& s : secrets) {
      const QString value = again.XMLData()->ReadString(s.path);
      EXPECT_TRUE(IsSealedSecret(value)) << s.path.toStdString();
      EXPECT_EQ(OpenSecret(value, s.key), s.value);
      // Decoding with the shared key, which worked on the value stored before, must no longer give
      // the password.
      EXPECT_NE(DecodeFieldText(value, s.key), s.value);
    }
    // The account stored in clear is marked as holding stored secrets now.
    EXPECT_EQ(accounts[1]->ReadString("pwdcrypted"), "1");
    EXPECT_EQ(accounts[1]->ReadString("refreshtokencrypted"), "1");
    EXPECT_EQ(OpenSecret(accounts[1]->ReadString("password"), fieldKey), "clear-pass-4");
    EXPECT_EQ(OpenSecret(accounts[1]->ReadString("refreshtoken"), fieldKey), "clear-token-5");
    // A sealed password stays as it is at the next save.
    const QString before = again.XMLData()->ReadString("site.host.publish_chk_sum");
    again.SetModified(true);
    ASSERT_TRUE(again.Save());
    // Sealing what is already sealed would change the string and wrap the password twice, so an
    // equal string shows that it was left alone.
    EXPECT_EQ(again.XMLData()->ReadString("site.host.publish_chk_sum"), before);
  }
  // Someone else with the program and the file: another key, or none.
  SetSecretKeyFile(Path() + "/other/secret.key");
  TZvSite copy(site->SiteFileName(), true);
  // With another key the result is an empty string and not an exception, so a site received from
  // someone else still opens and only lacks its passwords.
  for (const TStoredSecret& s : secrets) EXPECT_EQ(OpenSecret(copy.XMLData()->ReadString(s.path), s.key), QString());
  // The key file is a setting of the whole process, so it is put back for the tests that run
  // afterwards.
  SetSecretKeyFile(QString());
}

TEST_F(SiteTest, AnInterruptedWebPConversionIsUndoneAtOpening) {
  const QString dir = CopySite("new");
  {
    TZvSite site(dir + "site14.xml", true);
    site.XMLData()->WriteBool("site.general.usewebp", true);
    // The switch has to be on in the stored file, or finding it off after the next opening would
    // prove nothing.
    ASSERT_TRUE(site.Save());
  }
  // Written after the first site object is gone, as a conversion that stopped halfway would leave
  // it behind for the next opening to find.
  WriteText(dir + "webp-in-process.txt", "1");
  TZvSite site(dir + "site14.xml", true);
  EXPECT_FALSE(site.GetUseWebP());
  // The switch is stored as off, not just removed or ignored in memory.
  EXPECT_EQ(site.XMLData()->ReadString("site.general.usewebp"), "0");
  // The marker goes once the undoing is done, so that a later opening does not switch WebP off
  // again.
  EXPECT_FALSE(QFileInfo::exists(dir + "webp-in-process.txt"));
}

TEST_F(SiteTest, OpeningWithoutDataReadsOnlyTheDocument) {
  const QString dir = CopySite("new");
  TZvSite site(dir + "site14.xml", false);
  EXPECT_EQ(site.NewTheme(), nullptr);
  EXPECT_EQ(site.MediaLib(), nullptr);
  EXPECT_FALSE(site.GetModified());
  // The version of the fixture stays, where an opening with data would record the running one.
  // That is also why the site is not marked as modified.
  EXPECT_EQ(site.XMLData()->ReadString("site.general.zvversion"), "14.2.0.5");
}

// --- scripts folder ---

class ScriptsFolderTest : public SiteTest {
protected:
  // The base set-up has to run first, since the folders used here come from it. Two ordinary files
  // are to be copied; the two named scripts and the _design folder are the exceptions that must
  // not reach a site's output.
  void SetUp() override {
    SiteTest::SetUp();
    const QString s = ScriptsDir();
    WriteText(s + "a.js", "source a");
    WriteText(s + "sub/b.css", "source b");
    WriteText(s + "capchk.js", "captcha");
    WriteText(s + "Search.js", "search");
    WriteText(s + "_design/d.js", "design only");
    FDir = CopySite("new");
    FOut = FDir + "Design/_scripts/";
  }
  // A positive number of seconds puts the file's time into the future, a negative one into the
  // past. Opened for reading and writing because opening for writing alone would empty the file.
  void Age(const QString& file, int seconds) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addSecs(seconds), QFileDevice::FileModificationTime);
  }
  QString FDir, FOut;
};

TEST_F(ScriptsFolderTest, AnOutdatedFolderIsRefreshedAndMarked) {
  WriteText(FOut + "a.js", "local newer copy");
  // One hour newer than the source and still replaced below: with an outdated marker the times of
  // the files do not count.
  Age(FOut + "a.js", 3600);
  WriteText(FOut + "zvscripts.ver", "13.0.0.1");
  // These three are leftovers of old script sets and have to be deleted. The file mine.js is not
  // among the sources either, but it is unknown to the program and so must stay.
  WriteText(FOut + "jquery/moment.min.js", "old");
  WriteText(FOut + "colorbox/images/ie6/x.png", "old");
  WriteText(FOut + "colorbox/images/overlay.png", "old");
  WriteText(FOut + "mine.js", "kept");
  TZvSite site(FDir + "site14.xml", true);
  EXPECT_EQ(ReadText(FOut + "a.js"), "source a");
  EXPECT_EQ(ReadText(FOut + "sub/b.css"), "source b");
  EXPECT_EQ(QFileInfo(FOut + "sub/b.css").lastModified(), QFileInfo(ScriptsDir() + "sub/b.css").lastModified());
  EXPECT_FALSE(QFileInfo::exists(FOut + "capchk.js"));
  EXPECT_FALSE(QFileInfo::exists(FOut + "Search.js"));
  EXPECT_FALSE(QFileInfo::exists(FOut + "_design/d.js"));
  // Exactly the version, with no line end after it.
  EXPECT_EQ(ReadFile(FOut + "zvscripts.ver"), ZvVersionString().toLatin1());
  EXPECT_FALSE(QFileInfo::exists(FOut + "jquery/moment.min.js"));
  EXPECT_FALSE(QFileInfo::exists(FOut + "colorbox/images/ie6"));
  EXPECT_FALSE(QFileInfo::exists(FOut + "colorbox/images/overlay.png"));
  EXPECT_EQ(ReadText(FOut + "mine.js"), "kept");
}

TEST_F(ScriptsFolderTest, AnUpToDateFolderOnlyGetsMissingOrOlderFiles) {
  // The line end after the version must not make the marker look outdated. It is also checked
  // later to be still there, which shows that an up-to-date marker is not rewritten.
  WriteText(FOut + "zvscripts.ver", ZvVersionString().toLatin1() + "\r\n");
  WriteText(FOut + "a.js", "local newer copy");
  Age(FOut + "a.js", 3600);
  WriteText(FOut + "sub/b.css", "local older copy");
  Age(FOut + "sub/b.css", -3600);
  // The inode tells whether a file was replaced by a new one even when content and time are equal.
  // Zero stands for a file that could not be found.
  const auto inode = [](const QString& file) {
    struct stat st;
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : ino_t(0);
  };
  {
    TZvSite site(FDir + "site14.xml", true);
    EXPECT_EQ(ReadText(FOut + "a.js"), "local newer copy");
    EXPECT_EQ(ReadText(FOut + "sub/b.css"), "source b");
    EXPECT_EQ(ReadFile(FOut + "zvscripts.ver"), ZvVersionString().toLatin1() + "\r\n");
  }
  // The copy keeps its source's time: the next opening copies nothing.
  const ino_t copied = inode(FOut + "sub/b.css");
  // Without this, two failed lookups would compare as equal and the last check would pass for
  // nothing.
  ASSERT_NE(copied, ino_t(0));
  TZvSite again(FDir + "site14.xml", true);
  EXPECT_EQ(inode(FOut + "sub/b.css"), copied);
}

TEST_F(ScriptsFolderTest, AnIncompleteCopyLeavesTheMarkerOld) {
  WriteText(FOut + "zvscripts.ver", "13.0.0.1");
  // The file blocks the folder of the same name, so one of the sources cannot be copied while the
  // others can.
  WriteText(FOut + "sub", "a file where a folder should go");
  TZvSite site(FDir + "site14.xml", true);
  EXPECT_FALSE(QFileInfo::exists(FOut + "sub/b.css"));
  // Since the marker still holds the old version, the next opening counts the folder as outdated
  // and tries the full refresh again.
  EXPECT_EQ(ReadFile(FOut + "zvscripts.ver"), "13.0.0.1");
  EXPECT_EQ(ReadText(FOut + "a.js"), "source a");
}

// --- mode, versions, lock ---

TEST_F(SiteTest, SetModeSetsTheFlagsAndTheScheme) {
  auto site = NewSite();
  // The secure scheme needs both publish mode and the setting; preview and design use plain http
  // even with the setting on. The last row shows that names are compared with their letter case:
  // Publish is stored as given but sets none of the three flags.
  struct Case {
    const char* mode;
    bool ssl;
    bool design, preview, publish;
    const char* scheme;
  } cases[] = {
      {"publish", false, false, false, true, "http://"}, {"publish", true, false, false, true, "https://"},
      {"preview", true, false, true, false, "http://"},  {"design", true, true, false, false, "http://"},
      {"Publish", true, false, false, false, "http://"},
  };
  for (const auto& c : cases) {
    site->XMLData()->WriteBool("site.host.ssl_enabled", c.ssl);
    site->SetMode(c.mode);
    EXPECT_EQ(site->FGP_mode, c.mode);
    EXPECT_EQ(site->FGP_Design, c.design) << c.mode;
    EXPECT_EQ(site->FGP_Preview, c.preview) << c.mode;
    EXPECT_EQ(site->FGP_Publish, c.publish) << c.mode;
    EXPECT_EQ(site->FGP_HTTP_S, c.scheme) << c.mode << c.ssl;
  }
  site->XMLData()->WriteBool("site.host.ssl_enabled", false);
  // The export of a template overrides the setting: publish gives https although SSL was switched
  // off just above.
  site->FGP_ExportTemplate = true;
  site->SetMode("publish");
  EXPECT_EQ(site->FGP_HTTP_S, "https://");
}

TEST_F(SiteTest, ConsoleLogFollowsTheProgramSettingOutsideDesignMode) {
  // Written before the site is created, so that the setting is there whenever it is looked up.
  WriteText(DataDir() + "Zarvo.ini", "[General]\r\nx=1\r\n[DEBUG]\r\nConsoleLog=1\r\n");
  auto site = NewSite();
  // The site starts in design mode, so the log is off although the setting is on.
  EXPECT_FALSE(site->FGP_ConsoleLog);
  site->SetMode("preview");
  EXPECT_TRUE(site->FGP_ConsoleLog);
  site->SetMode("design");
  EXPECT_FALSE(site->FGP_ConsoleLog);
}

TEST_F(SiteTest, VersionGetters) {
  auto site = NewSite();
  struct Case {
    const char* version;
    int major, minor, build;
  } cases[] = {
      {"12.1.4.973", 12, 14, 973}, {"12.0.5.100", 12, 5, 100}, {"11.2.12.7", 11, 12, 7},
      {"14.0.3.1", 14, 3, 1},      {"14.2.3.1", 14, 23, 1},     {"14", 0, 0, 0},
      {"", 0, 0, 0},               {"x.1.2.y", 0, 12, 0},       {"14.2.3", 14, 20, 3},
  };
  for (const auto& c : cases) {
    site->XMLData()->WriteString("site.general.zvversion", c.version);
    EXPECT_EQ(site->GetSiteMajorVersion(), c.major) << c.version;
    EXPECT_EQ(site->GetSiteMinorVersion(), c.minor) << c.version;
    EXPECT_EQ(site->GetSiteBuildVersion(), c.build) << c.version;
  }
}

TEST_F(SiteTest, SiteFileNamesByFormatVersion) {
  // Format 3 is the one whose file name carries no number. The last check ties the format constant
  // to a literal name, so raising the constant means changing this line too.
  EXPECT_EQ(SiteFileNameOfVersion(3), "site.xml");
  EXPECT_EQ(SiteFileNameOfVersion(4), "site4.xml");
  EXPECT_EQ(SiteFileNameOfVersion(ZvSiteFormatVersion), "site14.xml");
}

TEST_F(SiteTest, TheSiteLockAdmitsOneHolder) {
  const QString file = PathOf("sites/locked/site14.xml");
  // The lock works from the path alone: neither the folders nor the site files are created here.
  // Two objects for the same path share one lock file, and the object for another site must not be
  // held up by them.
  TZvSiteLock first(file), second(file), other(PathOf("sites/other/site14.xml"));
  EXPECT_EQ(first.LockFileName(), second.LockFileName());
  ASSERT_TRUE(first.TryLock());
  EXPECT_TRUE(other.TryLock());
  // The second object is refused although it belongs to the same process, so a site already open
  // in the program is protected as well.
  EXPECT_FALSE(second.TryLock());
  first.Unlock();
  // The refused attempt must leave nothing behind that would hinder a later one once the holder
  // has let go.
  EXPECT_TRUE(second.TryLock());
}

} // namespace test_uzvSite
