// Theme packages, local themes, the blank theme, web themes and style packages: what the
// commands write, what they refuse, and that a failure leaves the theme as it was.
#include "zvQtPrinters.h"
#include "sDVFiles.h"
#include "sDVIniFile.h"
#include "sDVZipUnzip.h"
#include "uzvFolders.h"
#include "uzvServiceLinks.h"
#include "uzvThemePackages.h"
#include "uzvThemeWidgetPackages.h"
#include "uzvTopic.h"
#include "zvThemeTestSupport.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QSet>

#include <gtest/gtest.h>

namespace test_uzvThemePackages {

using zvtest::PyZip;
using zvtest::ReadBytes;
using zvtest::WriteBytes;

// True for files and folders alike, which the checks on Tmp() need. A symbolic link whose target
// is missing counts as absent.
bool Exists(const QString& path) { return QFileInfo::exists(path); }

// Every file below folder (relative name) with the SHA-256 of its content.
QMap<QString, QByteArray> Hashes(const QString& folder) {
  // The map is sorted by name, so two results compare equal whatever order the file system lists
  // the files in.
  QMap<QString, QByteArray> out;
  // Hidden files are included so that a stray one shows up as a difference. Folders are not
  // listed, so an empty folder goes unnoticed.
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    // Cutting off the length of folder gives a relative name only if folder ends with a slash:
    // "/w/" and "/w/pics/a.png" give "pics/a.png".
    out.insert(file.mid(folder.size()), QCryptographicHash::hash(ReadBytes(file), QCryptographicHash::Sha256).toHex());
  }
  return out;
}

// Falls back to the bare name, which is then looked up through the search path.
QString Python() { return QFileInfo::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3"); }

// A site whose home page is a plain page shown without the site frame.
const char* const kSiteWithHomePage =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general><zvversion>%1</zvversion>"
    "<lcid>1033</lcid></general><topics><topic type = \"page\" uid = \"home0001\"><general><noframe>1</noframe>"
    "<nonav>1</nonav></general><data><items/></data></topic></topics></site>";

// Opens a site together with the package commands under test. The commands ask for files, folders
// and choices through replaceable functions, so each test sets the ones its command will call;
// messages and queued answers go through the headless services.
class ThemePackagesTest : public zvtest::ThemeTest {
protected:
  TZvTheme& Open() {
    // The site file has to be in place before OpenSite(), so that the home page starts with
    // noframe and nonav set. The %1 in it becomes the running program's version.
    WriteBytes(PathOf("sites/blank/site14.xml"), QString::fromUtf8(kSiteWithHomePage).arg(ZvVersionString()).toUtf8());
    TZvTheme& theme = OpenSite();
    // Made only after OpenSite(), since it takes a reference to the object FSite points to.
    FCommands = std::make_unique<TZvThemePackageCommands>(*FSite, theme);
    // Counts the loads reported by the commands. A direct theme.Load() in a test does not pass
    // through here, so it leaves the count alone.
    FCommands->FThemeLoaded = [this] { ++FLoadedCalls; };
    return theme;
  }
  // A theme folder with its settings, a picture the style store names and another file.
  QString ThemeFolder(const QString& dir, const QString& colour) {
    // The file names are appended directly, so dir must end with a slash.
    WriteBytes(dir + "css.ini", ("[#site]\r\ncolor=" + colour + "\r\nbackground=url(bg.png)\r\n").toUtf8());
    WriteBytes(dir + "html.ini", "[Layout]\r\nsite=page\r\n");
    WriteBytes(dir + "bg.png", "png");
    // A name beyond ASCII (files other than pictures stay with the theme).
    WriteBytes(dir + QString::fromUtf8("légende.txt"), "caption");
    return dir;
  }
  TZvTopic* Home() const { return FSite->GetHomePage(); }
  // True when a message or prompt shown began with prefix.
  static bool Shown(const QString& prefix) {
    for (const QString& m : HeadlessAppServices().Messages())
      if (m.startsWith(prefix)) return true;
    return false;
  }
  // A std::string, because it is streamed into the failure messages of the assertions.
  static std::string Log() { return HeadlessAppServices().LogLines().join("\n").toStdString(); }
  QString Tmp() const { return Theme().GetLocalThemesDir() + kThemePackageTmpFolder + "/"; }

  std::unique_ptr<TZvThemePackageCommands> FCommands;
  int FLoadedCalls = 0;
};

TEST_F(ThemePackagesTest, NamesOfThemesAndPackageFiles) {
  struct {
    const char* name;
    bool valid;
  } names[] = {{"Blue", true},      {"my theme 2", true}, {"v1.2", true},   {"", false},     {"   ", false},
               {".", false},        {"..", false},        {"ends.", false}, {"ends ", false}, {"a/b", false},
               {"a\\b", false},     {"c:", false},        {"a*", false},    {"a?", false},    {"a\"b", false},
               {"<a>", false},      {"a|b", false},       {"_tmp-theme-to-zip", false}, {"_TMP-Theme-To-Zip", false}};
  // Beyond empty names and forbidden characters, a name ending in a dot or a space is refused,
  // while a dot inside, as in "v1.2", is fine. The name "_tmp-theme-to-zip" is reserved, and the
  // upper-case spelling shows that letter case makes no difference.
  for (const auto& c : names) EXPECT_EQ(IsValidThemeName(QString::fromUtf8(c.name)), c.valid) << c.name;

  struct {
    const char* chosen;
    const char* file;
  } files[] = {{"/t/blue", "/t/blue.zvd"},         {"/t/blue.zvd", "/t/blue.zvd"}, {"/t/blue.ZVD", "/t/blue.ZVD"},
               {"/t/blue.zip", "/t/blue.zip.zvd"}, {"/t/v1.2", "/t/v1.2.zvd"},     {"/t/blue.", "/t/blue..zvd"}};
  // The extension is added unless the name already ends with it in any letter case. Another
  // extension is kept and not replaced, so "blue.zip" becomes "blue.zip.zvd" and "blue." becomes
  // "blue..zvd".
  for (const auto& c : files) EXPECT_EQ(ThemePackageFileName(c.chosen), c.file) << c.chosen;

  // Only the name inside tpl(...) counts here; minver and langs do not enter the reference. The
  // name becomes part of a path, so one that is empty, starts with a dot or holds a slash gives an
  // empty reference.
  EXPECT_EQ(WebThemeReference("tpl(bakery) minver(14.0.0.1) langs(en)"), "http:bakery");
  for (const char* bad : {"tpl(..) x", "tpl(a/b)", "tpl()", "no descriptor", "tpl(.hidden)"})
    EXPECT_EQ(WebThemeReference(bad), "") << bad;
}

TEST_F(ThemePackagesTest, ExportThenImportGivesTheSameThemeFiles) {
  TZvTheme& theme = Open();
  ThemeFolder(PathOf("src/"), "#123456");
  ASSERT_TRUE(theme.Load(PathOf("src/")));
  QDir().mkpath(PathOf("out"));
  // Chosen without an extension, so that the export has to add ".zvd" itself.
  const QString package = PathOf("out/blue");
  FCommands->FSaveFile = [&](const QString& caption, const QString&, const QString& filter) {
    EXPECT_EQ(caption, "Export (Theme)");
    EXPECT_EQ(filter, "Zarvo Theme (*.zvd)");
    return package;
  };
  ASSERT_TRUE(FCommands->ExportPackage()) << Log();
  const QString file = package + ".zvd";
  ASSERT_TRUE(Exists(file));
  EXPECT_FALSE(Exists(Tmp()));
  // Taken now, because the working folder is about to be filled with another theme.
  const auto exported = Hashes(theme.WorkDir());

  // Info-ZIP sees every file, the comment and no Zip64; the names carry no Unicode flag and
  // are written in the Windows code page.
  QString out;
  ASSERT_EQ(zvtest::RunTool("unzip", {"-t", file}, &out), 0) << out.toStdString();
  ASSERT_EQ(zvtest::RunTool("zipinfo", {"-v", file}, &out), 0);
  EXPECT_TRUE(out.contains("zipfile comment begins ==========================\n" + ZvVersionString()))
      << out.toStdString();
  // In the zip format 4.5 is the version needed to extract Zip64 entries, so its absence from the
  // listing shows that no entry uses them.
  EXPECT_FALSE(out.contains("4.5")) << "Zip64 only when needed";
  // Bit 0x800 marks an entry name as UTF-8. Without it Python decodes the name as cp437, so
  // encoding it back to cp437 recovers the raw bytes, which are then read as cp1252. The "é" is
  // stored as the byte E9, which cp437 would show as a Greek letter.
  ASSERT_EQ(zvtest::RunTool(Python(),
                            {"-c",
                             "import sys,zipfile\n"
                             "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
                             "  print(i.flag_bits & 0x800, i.filename.encode('cp437').decode('cp1252'))\n",
                             file},
                            &out),
            0);
  EXPECT_TRUE(out.contains("bg.png")) << out.toStdString();
  EXPECT_TRUE(out.contains(QString::fromUtf8("légende.txt"))) << out.toStdString();
  // Each line starts with the masked flag, so "0 " means the bit is clear for that entry.
  for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) EXPECT_TRUE(line.startsWith("0 ")) << line.toStdString();

  // Another theme, then the package again: the same files.
  ThemeFolder(PathOf("other/"), "#ff0000");
  // Without another theme in between, the hashes would match even if the import did nothing.
  ASSERT_TRUE(theme.Load(PathOf("other/")));
  FCommands->FOpenFile = [&](const QString& caption, const QString&, const QString& filter) {
    EXPECT_EQ(caption, "Browse for a file");
    EXPECT_EQ(filter, "Zarvo Theme (*.zvd)");
    return file;
  };
  // Set by hand so that the cleared option further down can only come from the import.
  Home()->SetNoFrame(true);
  ASSERT_TRUE(FCommands->ImportPackage());
  EXPECT_EQ(Hashes(theme.WorkDir()), exported);
  EXPECT_EQ(theme.GetStyle("#site", "color", ""), "#123456");
  EXPECT_FALSE(Exists(Tmp()));
  EXPECT_TRUE(theme.Modified());
  // The two direct loads above are not counted; only the import reports through FThemeLoaded.
  EXPECT_EQ(FLoadedCalls, 1);
  // The new theme's frame shows on the home page again.
  EXPECT_FALSE(Home()->GetNoFrame());
  EXPECT_FALSE(Home()->GetNoNavStruct());
}

TEST_F(ThemePackagesTest, AFailedExportIsShownAndLeavesNoTemporaryFolder) {
  TZvTheme& theme = Open();
  (void)theme;
  // No folder can be made below a regular file, so the export fails when it writes its package,
  // whatever rights the user has.
  WriteBytes(PathOf("blocker"), "a file where a folder should be");
  FCommands->FSaveFile = [&](const QString&, const QString&, const QString&) { return PathOf("blocker/sub/x.zvd"); };
  EXPECT_FALSE(FCommands->ExportPackage());
  EXPECT_FALSE(Exists(Tmp()));
  EXPECT_FALSE(Exists(PathOf("blocker/sub/x.zvd")));
  // Exactly one message, so the failure is neither silent nor reported twice.
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages()[0].startsWith("Error: ")) << HeadlessAppServices().Messages()[0].toStdString();
  // A cancelled dialog does nothing at all.
  FCommands->FSaveFile = [](const QString&, const QString&, const QString&) { return QString(); };
  EXPECT_FALSE(FCommands->ExportPackage());
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 1);
}

// Each package starts with a valid css.ini followed by one bad entry. If entries were taken one by
// one until the bad one, the new css.ini would already be in the theme and the hashes would
// differ.
TEST_F(ThemePackagesTest, HostilePackagesAreRefusedWholeAndChangeNothing) {
  TZvTheme& theme = Open();
  // Set before the hashes are taken and then looked up after each refusal, so both the files on
  // disk and the style store in memory are covered.
  theme.SetStyle("#mine", "color", "green", false);
  Home()->SetNoFrame(true);
  const auto before = Hashes(theme.WorkDir());
  struct {
    const char* name;
    QStringList entries;
  } cases[] = {
      {"parent", {"css.ini=[h1]\r\ncolor=red\r\n", "../../escaped.txt=x"}},
      {"absolute", {"css.ini=[h1]\r\ncolor=red\r\n", "/tmp/zv-absolute-escape.txt=x"}},
      {"link", {"css.ini=[h1]\r\ncolor=red\r\n", "link:pics=/etc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = PathOf(QString("pkgs/") + c.name + ".zvd");
    // An entry is written as name=content; the prefix "link:" makes it a symbolic link, with the
    // part behind the equals sign as its target.
    PyZip(file, c.entries);
    FCommands->FOpenFile = [&](const QString&, const QString&, const QString&) { return file; };
    EXPECT_FALSE(FCommands->ImportPackage());
    EXPECT_EQ(Hashes(theme.WorkDir()), before);
    EXPECT_EQ(theme.GetStyle("#mine", "color", ""), "green");
    EXPECT_FALSE(Exists(Tmp()));
    EXPECT_TRUE(Home()->GetNoFrame()) << "frame options change only after a load";
  }
  // The entry "../../escaped.txt" climbs two folders, so both the data folder and the themes
  // folder below it are searched for it.
  EXPECT_FALSE(Exists(FSite->DirData() + "escaped.txt"));
  EXPECT_FALSE(Exists(FSite->DirData() + "_themes/escaped.txt"));
  EXPECT_FALSE(Exists("/tmp/zv-absolute-escape.txt"));
  // One message for each of the three refused packages. The junk file below raises the count to
  // four.
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 3);
  EXPECT_EQ(FLoadedCalls, 0);

  // Not an archive at all: reported the same way.
  WriteBytes(PathOf("pkgs/junk.zvd"), "junk");
  FCommands->FOpenFile = [&](const QString&, const QString&, const QString&) { return PathOf("pkgs/junk.zvd"); };
  EXPECT_FALSE(FCommands->ImportPackage());
  EXPECT_EQ(Hashes(theme.WorkDir()), before);
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 4);
}

TEST_F(ThemePackagesTest, LocalThemesAreSavedUnderCheckedNamesAndLoaded) {
  TZvTheme& theme = Open();
  const QString root = theme.GetLocalThemesDir();
  auto& app = HeadlessAppServices();

  // None yet: the message and nothing else.
  int picks = 0;
  // Returns an empty folder, as a cancelled picker does, and counts its calls. The count must stay
  // at zero, because with no local theme the picker is not opened at all.
  FCommands->FPickFolder = [&](const QString&, const QString&, const QString&) {
    ++picks;
    return QString();
  };
  EXPECT_FALSE(FCommands->LoadLocalTheme());
  EXPECT_EQ(app.Messages(), QStringList{"No local theme"});
  EXPECT_EQ(picks, 0);

  // An invalid name is refused and asked again; then saved.
  theme.SetStyle("#site", "color", "#00aa00", false);
  // Queued answers are used up in the order they are queued, so the bad name answers the first
  // prompt and "Green" the one that follows the refusal.
  app.QueueInput("bad/name");
  app.QueueInput("Green");
  ASSERT_TRUE(FCommands->SaveLocalTheme());
  EXPECT_TRUE(Shown("Theme name cannot contain any of the following characters:\n\n     \\ / : * ? \" < > |"))
      << app.Messages().join(" | ").toStdString();
  EXPECT_TRUE(Exists(root + "Green/css.ini"));

  // An existing name: No asks again, Cancel ends without saving, Yes replaces.
  theme.SetStyle("#site", "color", "#0000aa", false);
  // The order of the queue is the course of the dialog: "Green" and No lead back to the name
  // prompt, then "Green" and Cancel end the command. A missing entry would shift all later
  // answers.
  app.QueueInput("Green");
  app.QueueButton(mbNo);
  app.QueueInput("Green");
  app.QueueButton(mbCancel);
  EXPECT_FALSE(FCommands->SaveLocalTheme());
  // The first colour is still there, so neither No nor Cancel touched the saved theme.
  EXPECT_TRUE(ReadBytes(root + "Green/css.ini").contains("#00aa00"));
  EXPECT_TRUE(app.Messages().last().contains("\"Green\" already exists.\n\nDo you want to overwrite it?"));
  app.QueueInput("Green");
  app.QueueButton(mbYes);
  ASSERT_TRUE(FCommands->SaveLocalTheme());
  EXPECT_TRUE(ReadBytes(root + "Green/css.ini").contains("#0000aa"));
  // The copy saved nothing of the site: its next save still writes the change.
  EXPECT_TRUE(theme.Modified());
  // Saving a local theme leaves the modified flag set. If it were cleared, this save could skip
  // the theme and the site would lose the new colour.
  FSite->Save(false);
  EXPECT_TRUE(ReadBytes(FSite->DirData() + "_frame/css.ini").contains("#0000aa"));

  // A folder that holds no theme is never emptied by a save.
  WriteBytes(root + "Papers/letter.txt", "mine");
  app.QueueInput("Papers");
  // After the refusal the name is asked for again, and this cancel ends the command.
  app.QueueInputCancel();
  EXPECT_FALSE(FCommands->SaveLocalTheme());
  EXPECT_EQ(ReadBytes(root + "Papers/letter.txt"), "mine");
  EXPECT_FALSE(Exists(root + "Papers/css.ini"));

  // Loading: the picker starts at the first theme; the folder itself does nothing.
  QString start;
  FCommands->FPickFolder = [&](const QString& caption, const QString& r, const QString& s) {
    EXPECT_EQ(caption, "Select a Local Theme to open");
    EXPECT_EQ(r, root);
    start = s;
    // Choosing the root of the local themes names no theme, so the command returns false and
    // reports no load.
    return root;
  };
  EXPECT_FALSE(FCommands->LoadLocalTheme());
  EXPECT_EQ(start, root + "Green");
  EXPECT_EQ(FLoadedCalls, 0);
  // Changes the colour so that the load is visible. "#0000aa" is the colour saved when the
  // overwrite question was answered with Yes.
  theme.SetStyle("#site", "color", "#ffffff", false);
  FCommands->FPickFolder = [&](const QString&, const QString&, const QString&) -> QString {
    return root + "Green";
  };
  ASSERT_TRUE(FCommands->LoadLocalTheme());
  EXPECT_EQ(theme.GetStyle("#site", "color", ""), "#0000aa");
  EXPECT_TRUE(Exists(root + "Green/css.ini")) << "a local theme is not temporary";
  EXPECT_EQ(FLoadedCalls, 1);
  // A folder outside the local themes folder is not taken.
  FCommands->FPickFolder = [&](const QString&, const QString&, const QString&) { return PathOf("sites"); };
  EXPECT_FALSE(FCommands->LoadLocalTheme());
}

TEST_F(ThemePackagesTest, TheBlankThemeAndWebThemesComeThroughTheChooser) {
  TZvTheme& theme = Open();
  // The default site archive with its theme part and a site file that must not be taken.
  const QString site = PathOf("tpl/");
  // Inside a site archive the theme lies in Data/_frame/, so the blank theme has to be picked out
  // of that subfolder.
  ThemeFolder(site + "Data/_frame/", "#0a0a0a");
  WriteBytes(site + "site14.xml", "<site/>");
  QDir().mkpath(TemplatesDir() + "themes");
  // ZipFolder() returns an error text; an empty one means success.
  ASSERT_EQ(ZipFolder(TemplatesDir() + "themes/defaultV14.zva", site, "*.*", QString()), "");
  // A web theme in the program's data folder.
  PyZip(ProgramDataDir() + "gallery/blue/blue.thm", {"css.ini=[#site]\r\ncolor=#0000ff\r\n", "html.ini=[Layout]\r\nsite=page\r\n"});
  // With these options a web theme is read from the program's data folder: "tpl(blue)" leads to
  // gallery/blue/blue.thm there.
  WriteBytes(MakerOptionsFile(), "[General]\r\nlocal=1\r\nSitesTemplates=zarvo-data:gallery/\r\n");

  TZvThemeChoice choice;
  // The lambda captures choice by reference, so changing its fields later changes the answer of
  // the next call without setting the function again.
  FCommands->FChooseTheme = [&] { return choice; };
  theme.SetStyle("#site", "color", "#abcdef", false);
  // Cancelled: nothing.
  EXPECT_FALSE(FCommands->LoadWebOrBlankTheme());
  EXPECT_EQ(theme.GetStyle("#site", "color", ""), "#abcdef");

  choice.Accepted = true;
  choice.UseBlankTheme = true;
  Home()->SetNoFrame(true);
  ASSERT_TRUE(FCommands->LoadWebOrBlankTheme()) << Log();
  EXPECT_EQ(theme.GetStyle("#site", "color", ""), "#0a0a0a");
  // The site file of the archive must stay out of the theme: only the content of Data/_frame/ is
  // taken.
  EXPECT_FALSE(Exists(theme.WorkDir() + "site14.xml"));
  EXPECT_FALSE(Exists(FSite->DirData() + "_temp/blanktheme"));
  EXPECT_FALSE(Home()->GetNoFrame());

  choice.UseBlankTheme = false;
  choice.Descriptor = "tpl(blue) minver(1.0.0.0) langs(en)";
  ASSERT_TRUE(FCommands->LoadWebOrBlankTheme()) << Log();
  EXPECT_EQ(theme.GetStyle("#site", "color", ""), "#0000ff");

  // A theme asking for a newer program, a missing one, a name that is no folder: unchanged.
  for (const char* descriptor : {"tpl(blue) minver(99.99.99.999)", "tpl(missing)", "tpl(../blue)"}) {
    SCOPED_TRACE(descriptor);
    choice.Descriptor = descriptor;
    // Set again for each descriptor, because the earlier successful loads clear this option. It
    // must survive a refusal.
    Home()->SetNoFrame(true);
    EXPECT_FALSE(FCommands->LoadWebOrBlankTheme());
    EXPECT_EQ(theme.GetStyle("#site", "color", ""), "#0000ff");
    EXPECT_TRUE(Home()->GetNoFrame());
  }
  // One load of the blank theme and one of the web theme; the cancelled and the refused ones do
  // not count.
  EXPECT_EQ(FLoadedCalls, 2);

  // A default archive with an entry leading out: refused whole.
  PyZip(TemplatesDir() + "themes/defaultV14.zva", {"Data/_frame/css.ini=[h1]\r\ncolor=red\r\n", "Data/_frame/../../../x.txt=x"});
  choice.UseBlankTheme = true;
  // The bad entry climbs three folders from a depth of two, so "Data/_frame/../../../x.txt" ends
  // one level above the root of the archive. The valid css.ini beside it must not be taken either.
  EXPECT_FALSE(FCommands->LoadWebOrBlankTheme());
  EXPECT_EQ(theme.GetStyle("#site", "color", ""), "#0000ff");
  EXPECT_FALSE(Exists(FSite->DirData() + "x.txt"));
  EXPECT_FALSE(Exists(FSite->DirData() + "_temp/blanktheme"));
}

TEST_F(ThemePackagesTest, StylesAreExportedUnderCheckedNamesAndImported) {
  TZvTheme& theme = Open();
  auto& app = HeadlessAppServices();
  const int logo = TZvTheme::GetElementIdx("logo");
  // Selector, export and import all depend on this index, so the test stops here if the element is
  // not found.
  ASSERT_GT(logo, 0);
  theme.SetStyle(TZvTheme::GetElementSelector(logo), "color", "#112233", false);
  app.QueueInput("bad:name");
  app.QueueInput("mylogo");
  ASSERT_TRUE(FCommands->ExportStyle(logo));
  EXPECT_TRUE(Shown("A style name cannot contain any of the following characters:\n\n     \\ / : * ? \" < > |"));
  EXPECT_EQ(app.Messages().last(), "Style exported successfully.");
  // A style package is a folder of its own, named after the style.
  EXPECT_TRUE(QFileInfo(UserWidgetsDir() + "mylogo").isDir());
  // Existing: Cancel ends.
  app.QueueInput("mylogo");
  app.QueueButton(mbCancel);
  EXPECT_FALSE(FCommands->ExportStyle(logo));
  EXPECT_TRUE(app.Messages().last().startsWith("A style mylogo already exists."));

  // Gives the import something to undo: "#112233" can now come only from the package.
  theme.SetStyle(TZvTheme::GetElementSelector(logo), "color", "#999999", false);
  FCommands->FPickFolder = [&](const QString& caption, const QString&, const QString&) -> QString {
    EXPECT_EQ(caption, "Select style to import");
    return UserWidgetsDir() + "mylogo";
  };
  ASSERT_TRUE(FCommands->ImportStyle(logo));
  EXPECT_EQ(theme.GetStyle(TZvTheme::GetElementSelector(logo), "color", ""), "#112233");
  // A folder that is no package of the widgets folders names no style.
  FCommands->FPickFolder = [&](const QString&, const QString&, const QString&) { return PathOf("elsewhere/x"); };
  // The folder is outside the widgets folders, so no style name can be drawn from it.
  EXPECT_FALSE(FCommands->ImportStyle(logo));
}

TEST_F(ThemePackagesTest, TheShippedCatalogueThemesLoad) {
  const QString shipped = zvtest::DataDir() + "/gallery/";
  if (!QFileInfo::exists(shipped + "bakery/bakery.thm")) ZV_PEER_MISSING() << "no staged data folder";
  TZvFolders f = ZvFolders();
  f.ProgramDataDir = zvtest::DataDir();
  // The folders are switched before the site opens and before the options are written, so that the
  // web themes come from the staged data folder.
  SetZvFolders(f);
  TZvTheme& theme = Open();
  WriteBytes(MakerOptionsFile(), "[General]\r\nlocal=1\r\nSitesTemplates=zarvo-data:gallery/\r\n");
  QSet<QByteArray> styles;
  // The folder names double as the theme names, so a theme added to the gallery is tested without
  // a change here.
  for (const QString& name : QDir(shipped).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_TRUE(theme.Load("http:" + name)) << Log();
    EXPECT_TRUE(QFileInfo(theme.WorkDir() + "css.ini").isFile());
    EXPECT_TRUE(QFileInfo(theme.WorkDir() + "html.ini").isFile());
    EXPECT_FALSE(QFileInfo::exists(theme.WorkDir() + "site14.xml"));
    // The set holds whole files, so two themes with identical style stores count once, and the
    // size check after the loop then fails.
    styles.insert(ReadBytes(theme.WorkDir() + "css.ini"));
  }
  // Each theme has its own look.
  EXPECT_EQ(styles.size(), QDir(shipped).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace test_uzvThemePackages
