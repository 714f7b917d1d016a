// The theme's folders through its life: which files move at opening, closing, loading,
// saving and generating, the modified state, pictures, flags and the clean-up of pictures.
#include "zvQtPrinters.h"
#include "sDVFiles.h"
#include "sDVIniFile.h"
#include "zvThemeTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace test_uzvTheme {

using zvtest::ReadBytes;
using zvtest::WriteBytes;

// Lists files and folders, sorted by name, so a test can compare a folder with one fixed list and
// both a stray and a missing entry show up. Hidden entries are left out, and a folder that does
// not exist gives an empty list.
QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

bool Exists(const QString& path) { return QFileInfo::exists(path); }

// Compared byte for byte with the html.ini of a new site, so the order of the keys and the CR LF
// line ends count too.
const char* const kDefaultLayout =
    "[Layout]\r\nsite=page\r\npage=pagehead|pagecontent|pagefoot\r\npagehead=toolbar1|toolbar2\r\n"
    "toolbar1=toolbar1_l|toolbar1_r\r\ntoolbar1_l=logo\r\ntoolbar1_r=sharebox\r\ntoolbar2=toolbar2_l|toolbar2_r\r\n"
    "toolbar2_l=menu|langselect\r\ntoolbar2_r=button-cart|button-login|searchbox\r\npagecontent=slider|topic\r\n"
    "pagefoot=toolbar3|footerfat|footersmall\r\ntoolbar3=toolbar3_l|toolbar3_r\r\n";

// Most tests here follow the same files through three folders: the saved theme, its work copy and
// the output folder. A test that needs a saved theme calls SavedTheme before OpenSite, because the
// work copy is made when the site opens.
class ThemeFilesTest : public zvtest::ThemeTest {
protected:
  // A saved theme in the folder of site "s": settings, two pictures and a sub-folder.
  QString SavedTheme() {
    // The path keeps its last slash, so callers add a file name to it directly.
    const QString dir = PathOf("sites/s/Data/_frame/");
    // Each settings file names one of the two pictures: css.ini the logo, html.ini the footer
    // picture.
    WriteBytes(dir + "css.ini", "[#logo]\r\nbackground=transparent url(logo.png) no-repeat left top\r\n");
    WriteBytes(dir + "html.ini", "[Layout]\r\nsite=page|button-login\r\n[footer]\r\npic=foot.jpg\r\n");
    WriteBytes(dir + "logo.png", "png");
    WriteBytes(dir + "foot.jpg", "jpg");
    WriteBytes(dir + "fonts/x.woff", "font");
    return dir;
  }
  void Png(const QString& file, int w = 8, int h = 6) {
    // QImage::save does not create folders, so the folder has to be there first.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QImage img(w, h, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    img.fill(Qt::red);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(img.save(file, "PNG"));
  }
};

TEST_F(ThemeFilesTest, OpeningANewSiteWritesTheDefaultLayout) {
  TZvTheme& theme = OpenSite();
  EXPECT_TRUE(theme.IsOpen());
  EXPECT_EQ(theme.WorkDir(), WorkDir());
  EXPECT_EQ(ReadBytes(WorkDir() + "html.ini"), kDefaultLayout);
  EXPECT_EQ(theme.HtmlIni()->ReadString("Layout", "toolbar2_r", ""), "button-cart|button-login|searchbox");
  // Writing the default layout does not count as a change by the user.
  EXPECT_FALSE(theme.Modified());
  EXPECT_TRUE(QFileInfo(OutDir()).isDir());
  EXPECT_FALSE(Exists(WorkDir() + "style.css")); // dropped as stale when the state was cleared
  EXPECT_EQ(theme.GetLocalThemesDir(), FSite->DirData() + "_themes/");
}

TEST_F(ThemeFilesTest, OpeningCopiesTheSavedFilesOnly) {
  const QString saved = SavedTheme();
  WriteBytes(saved + "_work/left-over.txt", "from a run that ended badly");
  TZvTheme& theme = OpenSite("s");
  // Only the files at the top of the saved folder are copied: "fonts" is missing here, and so is
  // the left-over of the former run, since the work folder starts out empty.
  EXPECT_EQ(Entries(WorkDir()), (QStringList{"css.ini", "foot.jpg", "html.ini", "logo.png"}));
  EXPECT_EQ(theme.GetStyle("#logo", "background", ""), "transparent url(logo.png) no-repeat left top");
  // The output folder gets the pictures but not the settings files.
  EXPECT_EQ(Entries(OutDir()), (QStringList{"foot.jpg", "logo.png"}));

  // The same site again: nothing happens.
  WriteBytes(WorkDir() + "marker.txt", "x");
  // Had the work folder been made anew, the marker would be gone, just as the left-over file was
  // above.
  theme.Open(*FSite);
  EXPECT_TRUE(Exists(WorkDir() + "marker.txt"));

  // Closed, the work folder goes; the site stays recorded, so opening it again does nothing.
  EXPECT_TRUE(theme.Close(true));
  EXPECT_FALSE(theme.IsOpen());
  EXPECT_FALSE(Exists(WorkDir()));
  // The settings object goes with the theme, so a pointer taken from CssIni() must not be used
  // after Close.
  EXPECT_EQ(theme.CssIni(), nullptr);
  theme.Open(*FSite);
  EXPECT_FALSE(theme.IsOpen());
}

TEST_F(ThemeFilesTest, RevertReopensFromTheSavedThemeAndReloadsThePreview) {
  SavedTheme();
  TZvTheme& theme = OpenSite("s");
  zvtest::RecordingView view;
  theme.BindView(&view);
  // This change is what makes the theme modified; the picture written next goes into the folder
  // behind the theme's back, and Revert has to drop both.
  theme.SetStyle("#logo", "color", "red", false);
  WriteBytes(WorkDir() + "new.png", "x");
  ASSERT_TRUE(theme.Modified());
  theme.Revert();
  EXPECT_TRUE(theme.IsOpen());
  EXPECT_FALSE(theme.Modified());
  // The default "-" tells a property that is absent from one that is empty.
  EXPECT_EQ(theme.GetStyle("#logo", "color", "-"), "-");
  EXPECT_FALSE(Exists(WorkDir() + "new.png"));
  EXPECT_EQ(view.Reloads, 1);
}

// Runs Close(false) once for each answer. "No" closes and drops the change, "Cancel" leaves the
// theme open with nothing written, "Yes" saves and then closes.
TEST_F(ThemeFilesTest, CloseAsksAboutUnsavedChanges) {
  const QString saved = SavedTheme();
  struct Case {
    int answer;
    bool closed;
    bool saved;
  } cases[] = {{mbNo, true, false}, {mbCancel, false, false}, {mbYes, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    TZvTheme& theme = OpenSite("s");
    theme.SetStyle("#logo", "color", "red", false);
    // The answer has to be queued before Close, which asks the question while it runs.
    HeadlessAppServices().QueueButton(c.answer);
    EXPECT_EQ(theme.Close(false), c.closed);
    EXPECT_EQ(theme.IsOpen(), !c.closed);
    EXPECT_EQ(QString::fromLatin1(ReadBytes(saved + "css.ini")).contains("color=red"), c.saved);
    EXPECT_EQ(HeadlessAppServices().Messages().last(), "Do you want to save the changes made to the current theme?");
    // The cases share one saved folder. The site is dropped and css.ini put back, so that a case
    // placed after the "Yes" one would not find color=red already saved.
    FSite.reset();
    WriteBytes(saved + "css.ini", "[#logo]\r\nbackground=transparent url(logo.png) no-repeat left top\r\n");
  }
}

// Save returns true only when it has written the theme into another folder. A plain save returns
// false even when it succeeds, so the tests look at Modified() and at the files to learn how it
// went.
TEST_F(ThemeFilesTest, SaveWritesTheWorkCopyBack) {
  const QString saved = SavedTheme();
  TZvTheme& theme = OpenSite("s");
  // This file exists in the saved folder only. It was added after the site opened, so the work
  // copy lacks it and the save has to remove it.
  WriteBytes(saved + "only-saved.txt", "old");

  // Unmodified: the work files are written, nothing reaches the saved folder.
  WriteBytes(WorkDir() + "extra.txt", "new");
  EXPECT_FALSE(theme.Save(QString()));
  EXPECT_TRUE(Exists(WorkDir() + "style.css"));
  EXPECT_FALSE(Exists(saved + "extra.txt"));

  theme.SetStyle("#logo", "color", "hsl(0,100%,50%)", false);
  EXPECT_FALSE(theme.Save(saved)); // the saved folder itself counts as no target
  EXPECT_FALSE(theme.Modified());
  // The top-level files are now those of the work copy: extra.txt has come, only-saved.txt has
  // gone. The folders "_work" and "fonts" are kept.
  EXPECT_EQ(Entries(saved), (QStringList{"_work", "css.ini", "extra.txt", "fonts", "foot.jpg", "html.ini",
                                         "logo.png", "style.css"}));
  EXPECT_TRUE(QString::fromLatin1(ReadBytes(saved + "css.ini")).contains("color=hsl(0,100%,50%)"));
  EXPECT_EQ(ReadBytes(saved + "fonts/x.woff"), "font");
  EXPECT_EQ(ReadBytes(OutDir() + "style.css"), ReadBytes(saved + "style.css"));
  EXPECT_TRUE(QString::fromLatin1(ReadBytes(OutDir() + "style.css")).contains("#logo{"));
  // The second sheet is written for right-to-left sites only.
  EXPECT_FALSE(Exists(OutDir() + "style-rtl.css"));
}

// The new copy is made aside first; when that fails the saved theme stays whole.
TEST_F(ThemeFilesTest, AFailedSaveKeepsTheSavedTheme) {
  const QString saved = SavedTheme();
  TZvTheme& theme = OpenSite("s");
  theme.SetStyle("#logo", "color", "red", false);
  // A folder cannot be created where a file of the same name exists, so the copy fails before a
  // saved file is touched.
  WriteBytes(saved + "_saving", "a file where the copy would be made");
  // Taken after the obstacle is written, so the list includes "_saving" and can be compared as it
  // is.
  const QStringList before = Entries(saved);
  const QByteArray css = ReadBytes(saved + "css.ini");
  EXPECT_FALSE(theme.Save(QString()));
  EXPECT_EQ(Entries(saved), before);
  EXPECT_EQ(ReadBytes(saved + "css.ini"), css);
  // The theme stays modified, so the change is still there to be saved later.
  EXPECT_TRUE(theme.Modified());
  EXPECT_TRUE(HeadlessAppServices().Messages().join('\n').contains("could not be saved"));
  // The same obstacle stops a save into another folder, and that folder is not created either.
  EXPECT_FALSE(theme.Save(PathOf("elsewhere")));
  EXPECT_FALSE(Exists(PathOf("elsewhere")));
}

// The new copy replaces the saved one by renames; when one of them fails, the renames made
// are undone: the saved theme is the former one, whole, and the site's save fails with it.
TEST_F(ThemeFilesTest, ASwapThatFailsHalfwayPutsTheFormerThemeBack) {
  const QString saved = SavedTheme();
  TZvTheme& theme = OpenSite("s");
  // The work copy holds a file whose name the saved theme has as a folder: the files before
  // it in the swap are moved in, then its own rename fails.
  WriteBytes(WorkDir() + "notes.txt", "new notes");
  // The folder is not empty and bears the name of a file in the work copy, so the file cannot be
  // renamed over it.
  WriteBytes(saved + "notes.txt/inner.txt", "in the way");
  WriteBytes(saved + "only-saved.txt", "old");
  theme.SetStyle("#logo", "color", "red", false);
  // Gives each saved file as "path=content" with the path relative to the saved folder, for
  // example "only-saved.txt=old". Names alone would not show a file whose content had been
  // swapped. The work folder is left out because a save may write its sheet there.
  const auto snapshot = [&] {
    QStringList files;
    ListFilesRecursive(saved + "*.*", files, true, false);
    QStringList out;
    for (const QString& f : files)
      if (!f.contains("/_work/")) out << f.mid(saved.size()) + "=" + QString::fromLatin1(ReadBytes(f));
    // Sorted so that the comparison does not depend on the order in which the files are found.
    out.sort();
    return out;
  };
  const QStringList before = snapshot();
  // Guards the comparison below: two empty snapshots would also be equal.
  ASSERT_TRUE(before.contains("only-saved.txt=old"));

  EXPECT_FALSE(theme.Save(QString()));
  EXPECT_EQ(snapshot(), before);
  // Neither "_saving" nor "_replaced" is left behind, and the new style.css has been taken out
  // again.
  EXPECT_EQ(Entries(saved), (QStringList{"_work", "css.ini", "fonts", "foot.jpg", "html.ini", "logo.png", "notes.txt",
                                         "only-saved.txt"}));
  EXPECT_TRUE(theme.Modified());
  EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("could not be saved"));

  // The site's save reports it and keeps its own file as it was.
  const QByteArray siteFile = ReadBytes(FSite->SiteFileName());
  FSite->SetModified(true);
  // The site's save includes its theme. When the theme fails, the site file is not rewritten and
  // the site stays modified.
  EXPECT_FALSE(FSite->Save());
  EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("could not be saved completely"));
  EXPECT_EQ(ReadBytes(FSite->SiteFileName()), siteFile);
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(snapshot(), before);

  // With the obstacle gone both saves succeed and the saved theme is the new one, whole.
  ASSERT_TRUE(QDir(saved + "notes.txt").removeRecursively());
  // No new change is made before this call. The colour set at the start was kept through both
  // failed saves and is written now.
  EXPECT_TRUE(FSite->Save());
  EXPECT_FALSE(theme.Modified());
  EXPECT_EQ(ReadBytes(saved + "notes.txt"), "new notes");
  // Top-level files that the work copy lacks are removed by a save that succeeds.
  EXPECT_FALSE(Exists(saved + "only-saved.txt"));
  EXPECT_TRUE(QString::fromLatin1(ReadBytes(saved + "css.ini")).contains("color=red"));
  EXPECT_EQ(ReadBytes(saved + "fonts/x.woff"), "font");
  EXPECT_EQ(Entries(saved), (QStringList{"_work", "css.ini", "fonts", "foot.jpg", "html.ini", "logo.png", "notes.txt",
                                         "style.css"}));
}

// A sub-folder of the work copy joins the saved one of the same name.
TEST_F(ThemeFilesTest, SavedSubFoldersKeepWhatTheWorkCopyLacks) {
  // Opening does not copy sub-folders, so the work copy never had fonts/x.woff. If a save replaced
  // whole folders, that font would be lost; this is why folders are merged while top-level files
  // are replaced.
  const QString saved = SavedTheme();
  TZvTheme& theme = OpenSite("s");
  WriteBytes(WorkDir() + "fonts/y.woff", "new font");
  WriteBytes(WorkDir() + "widgets/w.js", "widget");
  theme.SetStyle("#logo", "color", "red", false);
  EXPECT_FALSE(theme.Save(QString()));
  EXPECT_FALSE(theme.Modified());
  EXPECT_EQ(Entries(saved + "fonts"), (QStringList{"x.woff", "y.woff"}));
  EXPECT_EQ(ReadBytes(saved + "widgets/w.js"), "widget");
  // Both helper folders of the swap have to be gone after a save that succeeds.
  EXPECT_FALSE(Exists(saved + "_saving"));
  EXPECT_FALSE(Exists(saved + "_replaced"));
}

TEST_F(ThemeFilesTest, SaveOfARightToLeftSiteCopiesBothSheets) {
  TZvTheme& theme = OpenSite();
  // 1025 is 0x0401, the Arabic locale. It is written straight into the site's data, and the next
  // line makes sure that the site takes it as right-to-left.
  FSite->XMLData()->WriteInteger("site.general.lcid", 1025);
  ASSERT_TRUE(FSite->IsRTLUsed());
  theme.SetStyle(".x", "float", "left", true);
  theme.Save(QString());
  EXPECT_TRUE(Exists(FrameDir() + "style-rtl.css"));
  EXPECT_EQ(ReadBytes(OutDir() + "style-rtl.css"), ReadBytes(FrameDir() + "style-rtl.css"));
}

TEST_F(ThemeFilesTest, SaveIntoAnotherFolder) {
  const QString saved = SavedTheme();
  TZvTheme& theme = OpenSite("s");
  const QString target = FSite->DirData() + "_themes/mine/";
  WriteBytes(target + "stale.txt", "x");
  theme.SetStyle("#logo", "color", "red", false);
  FSite->SetModified(false);
  // Marks the site, cleared just before, once more through the theme. After the save the two
  // states must differ: the theme's is cleared, the site's is not.
  theme.SetModified(true);
  // The target is passed without its last slash, and has to be accepted in that form.
  ASSERT_TRUE(theme.Save(target.chopped(1)));
  EXPECT_FALSE(theme.Modified());
  EXPECT_TRUE(FSite->GetModified()); // the site's own state is left alone
  // The target becomes an exact copy of the work files: stale.txt is gone, and the site's own
  // "fonts" folder does not come along.
  EXPECT_EQ(Entries(target), (QStringList{"css.ini", "foot.jpg", "html.ini", "logo.png", "style.css"}));
  EXPECT_FALSE(QString::fromLatin1(ReadBytes(saved + "css.ini")).contains("color=red"));
  // The theme is unmodified by now, yet a save into another folder still writes everything, unlike
  // a plain save. Missing parent folders are created.
  EXPECT_TRUE(theme.Save(PathOf("fresh/folder")));
  EXPECT_TRUE(Exists(PathOf("fresh/folder/html.ini")));
}

TEST_F(ThemeFilesTest, ModifiedStateDropsStaleSheetsAndMarksTheSiteOnce) {
  TZvTheme& theme = OpenSite();
  // Generating writes the sheet into both folders, so the checks below can show that a change
  // removes both.
  theme.GenerateTheme("design");
  ASSERT_TRUE(Exists(WorkDir() + "style.css"));
  ASSERT_TRUE(Exists(OutDir() + "style.css"));
  FSite->SetModified(false);
  int notices = 0;
  FSite->FOnSiteModified = [&](TZvSite*) { ++notices; };
  theme.SetModified(true);
  EXPECT_FALSE(Exists(WorkDir() + "style.css"));
  EXPECT_FALSE(Exists(OutDir() + "style.css"));
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(notices, 1);
  theme.SetModified(true); // the same value again does not mark the site
  EXPECT_EQ(notices, 1);
  theme.SetModified(false);
  EXPECT_FALSE(theme.Modified());
  EXPECT_TRUE(FSite->GetModified()); // false never clears the site
  FSite->SetModified(false);
  EXPECT_FALSE(FSite->GetModified());
  // The callback refers to the local counter, which ends with this test while the site lives on,
  // so it has to be removed here.
  FSite->FOnSiteModified = {};
}

TEST_F(ThemeFilesTest, LayoutSettingsAndPreviewRefresh) {
  TZvTheme& theme = OpenSite();
  zvtest::RecordingView view;
  theme.RefreshPreview(); // no view: nothing
  EXPECT_FALSE(Exists(WorkDir() + "style.css"));
  theme.BindView(&view);
  theme.SetStyle("#site", "color", "red", false);
  theme.RefreshPreview();
  EXPECT_TRUE(QString::fromLatin1(ReadBytes(WorkDir() + "style.css")).contains("#site{color:red;}"));
  // A sheet from an unsaved change is for the preview and must not reach the output folder.
  EXPECT_FALSE(Exists(OutDir() + "style.css")); // the work folder only
  EXPECT_EQ(view.Reloads, 1);

  FSite->SetModified(false);
  EXPECT_EQ(theme.GetHtmlPropValue("footer", "text", "none"), "none");
  theme.SetHtmlPropValue("footer", "text", "Hello");
  // Section and key are found whatever their case.
  EXPECT_EQ(theme.GetHtmlPropValue("FOOTER", "TEXT", "none"), "Hello");
  EXPECT_TRUE(theme.Modified());
  EXPECT_TRUE(FSite->GetModified());
  theme.Save(QString());
  EXPECT_TRUE(QString::fromUtf8(ReadBytes(FrameDir() + "html.ini")).contains("[footer]\r\ntext=Hello\r\n"));
}

TEST_F(ThemeFilesTest, GenerateTakesTheSavedPicturesForPublishing) {
  const QString saved = SavedTheme();
  TZvTheme& theme = OpenSite("s");
  // Sets up one file of each kind: a picture only the work copy has, a folder with a picture's
  // name, an old picture in the output and an output file that is no picture.
  WriteBytes(WorkDir() + "added.svg", "<svg/>");
  WriteBytes(WorkDir() + "pics.png/inner.txt", "a folder named like a picture");
  WriteBytes(OutDir() + "old.gif", "x");
  WriteBytes(OutDir() + "keep.txt", "x");
  theme.GenerateTheme("publish");
  // Publishing uses the saved theme, so the unsaved added.svg is missing. Old pictures such as
  // old.gif are cleared from the output first, other files such as keep.txt stay.
  EXPECT_EQ(Entries(OutDir()), (QStringList{"foot.jpg", "keep.txt", "logo.png", "style.css"}));
  theme.GenerateTheme("design");
  // The design pass uses the work copy instead: added.svg appears, and the folder pics.png is
  // copied with its content.
  EXPECT_EQ(Entries(OutDir()), (QStringList{"added.svg", "foot.jpg", "keep.txt", "logo.png", "pics.png", "style.css"}));
  EXPECT_EQ(ReadBytes(OutDir() + "pics.png/inner.txt"), "a folder named like a picture");
  (void)saved;
}

TEST_F(ThemeFilesTest, LoadFromAFolderOrTheSavedTheme) {
  const QString saved = SavedTheme();
  TZvTheme& theme = OpenSite("s");
  const QString other = PathOf("other/");
  WriteBytes(other + "css.ini", "[h1]\r\ncolor=blue\r\n");
  WriteBytes(other + "bg.jpg", "x");
  WriteBytes(other + "sub/ignored.txt", "x");
  FSite->SetModified(false);
  ASSERT_TRUE(theme.Load(other.chopped(1)));
  EXPECT_TRUE(theme.Modified());
  EXPECT_TRUE(FSite->GetModified());
  // Loading empties the work folder first, so nothing of the former theme remains. The sub-folder
  // of the source is not copied, and a sheet is generated at once.
  EXPECT_EQ(Entries(WorkDir()), (QStringList{"bg.jpg", "css.ini", "style.css"}));
  EXPECT_EQ(theme.CssIni()->ReadSections(), QStringList{"h1, .h1-spacer"}); // checked after loading
  EXPECT_TRUE(theme.HtmlIni()->ReadSections().isEmpty()); // no default layout for a loaded theme
  EXPECT_TRUE(Exists(OutDir() + "bg.jpg"));
  EXPECT_FALSE(Exists(OutDir() + "logo.png"));

  // An empty name loads the site's own saved theme again. Unlike after opening, the work folder
  // then has a style.css.
  ASSERT_TRUE(theme.Load(QString()));
  EXPECT_EQ(Entries(WorkDir()), (QStringList{"css.ini", "foot.jpg", "html.ini", "logo.png", "style.css"}));
  (void)saved;
}

// The system's Python starts quickest; a version manager's wrapper takes seconds.
QString Python() { return QFileInfo::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3"); }

// Runs a small web server on the local machine and points the settings at it, so that loading by
// "http:" name goes through a real download. Each test puts its packages below FRoot, the folder
// being served.
class ThemePackageTest : public ThemeFilesTest {
protected:
  void SetUp() override {
    ThemeFilesTest::SetUp();
    zvtest::NeedPeer(Python());
    FPort = zvtest::FreePort();
    FRoot = PathOf("server/");
    QDir().mkpath(FRoot + "themes");
    FServer.start(Python(), {"-m", "http.server", QString::number(FPort), "--bind", "127.0.0.1", "--directory", FRoot});
    // The process has started before it listens on its port, so the port is tried every 50 ms,
    // 1200 times at most, which is about a minute.
    for (int i = 0; i < 1200 && !zvtest::Accepts(FPort); ++i) QThread::msleep(50);
    ASSERT_TRUE(zvtest::Accepts(FPort));
    const QString host = QStringLiteral("http://127.0.0.1:%1/").arg(FPort);
    SettingsIni().WriteString("General", "MakerHomePage", host);
    QDir().mkpath(DataDir());
    // With this setting the theme "blue" is asked for as themes/blue/blue.thm on the local server,
    // the place where Package puts it.
    WriteIniString(DataDir() + "dovran14.ini", "General", "SitesTemplates", host + "$NOP$themes/");
  }
  void TearDown() override {
    // GoogleTest calls TearDown even when SetUp has failed, so the server may not be running here.
    if (FServer.state() != QProcess::NotRunning) {
      FServer.kill();
      FServer.waitForFinished(zvtest::kWaitMs);
    }
    ThemeFilesTest::TearDown();
  }
  // A package of the server made by Python's zipfile: entries name -> content.
  void Package(const QString& name, const QStringList& entries) {
    // An entry is split at its first "=" only, so the content may hold more of them, as
    // "css.ini=[h1]\r\ncolor=blue" does. Names are stored as given, which lets a test make an
    // entry with "../" in it.
    QStringList args{"-c",
                     "import sys,zipfile\n"
                     "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                     "for e in sys.argv[2:]:\n"
                     "  n,c=e.split('=',1); z.writestr(n,c)\n"
                     "z.close()\n",
                     FRoot + "themes/" + name + "/" + name + ".thm"};
    // Python's zipfile creates the archive but not the folder it goes into.
    QDir().mkpath(FRoot + "themes/" + name);
    ASSERT_EQ(zvtest::RunTool(Python(), args + entries), 0);
  }

  int FPort = 0;
  QString FRoot;
  QProcess FServer;
};

TEST_F(ThemePackageTest, LoadsAPackageOfTheThemeServer) {
  Package("blue", {"css.ini=[h1]\r\ncolor=blue\r\n", "html.ini=[Layout]\r\nsite=page\r\n", "bg.png=x"});
  TZvTheme& theme = OpenSite();
  ASSERT_TRUE(theme.Load("http:blue"));
  EXPECT_EQ(Entries(WorkDir()), (QStringList{"bg.png", "css.ini", "html.ini", "style.css"}));
  // The section was "h1" in the package; loading has turned it into the selector the theme uses.
  EXPECT_EQ(theme.GetStyle("h1, .h1-spacer", "color", ""), "blue");
  EXPECT_TRUE(theme.Modified());
  EXPECT_TRUE(Exists(OutDir() + "bg.png"));
  // The downloaded package has been deleted from the temporary folder.
  EXPECT_TRUE(QDir(TempDir()).entryList(QDir::Files).isEmpty());
}

TEST_F(ThemePackageTest, AFailedDownloadOrPackageLeavesTheWorkCopy) {
  // The second entry leads out of the folder being unpacked. The whole package is refused for it,
  // so its harmless css.ini is not used either.
  Package("evil", {"css.ini=[h1]\r\ncolor=red\r\n", "../../escaped.txt=x"});
  WriteBytes(FRoot + "themes/junk/junk.thm", "not an archive");
  TZvTheme& theme = OpenSite();
  theme.SetStyle("#mine", "color", "green", false);
  // Saved first, so that the theme is unmodified and a failed Load that marked it would be
  // noticed.
  theme.Save(QString());
  const QStringList before = Entries(WorkDir());
  for (const char* name : {"http:missing", "http:evil", "http:junk"}) {
    SCOPED_TRACE(name);
    FSite->SetModified(false);
    EXPECT_FALSE(theme.Load(name));
    EXPECT_EQ(Entries(WorkDir()), before);
    EXPECT_EQ(theme.GetStyle("#mine", "color", ""), "green");
    EXPECT_FALSE(theme.Modified());
  }
  EXPECT_FALSE(Exists(FSite->DirData() + "escaped.txt"));
  EXPECT_FALSE(Exists(FrameDir() + "escaped.txt"));
  // The folder used for unpacking is removed after a failure too.
  EXPECT_FALSE(Exists(FrameDir() + "_package"));

  // With the server gone the connection itself fails, unlike "http:missing", where the server
  // answers. The log line has to name the full address that was tried.
  FServer.kill();
  FServer.waitForFinished(zvtest::kWaitMs);
  EXPECT_FALSE(theme.Load("http:blue"));
  EXPECT_TRUE(HeadlessAppServices().LogLines().contains(
      QStringLiteral("Error when downloading theme (http://127.0.0.1:%1/themes/blue/blue.thm)").arg(FPort)));
}

TEST_F(ThemeFilesTest, AddImageNamesAndCopies) {
  TZvTheme& theme = OpenSite();
  const QString source = PathOf("in/My Pic.PNG");
  Png(source);
  WriteBytes(WorkDir() + "my-pic.png", "x");
  WriteBytes(WorkDir() + "my-pic-2.png", "x");
  // The name is lower-cased and its space becomes a dash. As my-pic.png and my-pic-2.png are
  // taken, the first free one is my-pic-3.png. A width of -1 means no cropping, so the file is
  // copied byte for byte.
  EXPECT_EQ(theme.AddImage(source, -1, 100), "my-pic-3.png");
  EXPECT_EQ(ReadBytes(WorkDir() + "my-pic-3.png"), ReadBytes(source));
  EXPECT_EQ(ReadBytes(OutDir() + "my-pic-3.png"), ReadBytes(source));

  // Cropped through the picture editor; cancelling adds nothing.
  QStringList calls;
  bool confirm = false;
  // Stands in for the picture editor: it records what it is asked for and writes the target file
  // only when the test lets it confirm.
  SetThemePictureCropper([&](const QString& src, const QString& dst, int cx, int cy) {
    calls << QStringLiteral("%1 %2 %3x%4").arg(QFileInfo(src).fileName(), QFileInfo(dst).fileName()).arg(cx).arg(cy);
    if (confirm) zvtest::WriteBytes(dst, "cropped");
    return confirm;
  });
  // With both sizes given the cropper is called. When it returns false the result is an empty
  // name, and my-pic-4.png stays free for the next call.
  EXPECT_EQ(theme.AddImage(source, 1200, 400), "");
  EXPECT_FALSE(Exists(WorkDir() + "my-pic-4.png"));
  confirm = true;
  FSite->SetUseWebP(true);
  EXPECT_EQ(theme.AddImage(source, 1200, 400), "my-pic-4.png");
  EXPECT_EQ(calls, (QStringList{"My Pic.PNG my-pic-4.png 1200x400", "My Pic.PNG my-pic-4.png 1200x400"}));
  EXPECT_EQ(ReadBytes(OutDir() + "my-pic-4.png"), "cropped");
  // The WebP copy of a picture that is not one is left out, and logged.
  EXPECT_FALSE(Exists(WorkDir() + "my-pic-4.webp"));
  // The source is a real PNG this time, so the WebP copy can be made and goes into both folders.
  EXPECT_EQ(theme.AddImage(source, -1, -1), "my-pic-5.png");
  EXPECT_TRUE(Exists(WorkDir() + "my-pic-5.webp"));
  EXPECT_TRUE(Exists(OutDir() + "my-pic-5.webp"));
}

TEST_F(ThemeFilesTest, GarbageCollectKeepsWhatSettingsName) {
  TZvTheme& theme = OpenSite();
  for (const char* name : {"a.png", "b.jpg", "c.svg", "d.jpg", "d.webp", "thumb.jpg", "zv-share-rss@2x.png",
                           "zv-share-myspace.png", "orphan.webp", "notes.txt", "E.GIF"}) {
    WriteBytes(WorkDir() + name, "x");
    WriteBytes(OutDir() + name, "x");
  }
  // The three pictures to keep are named in three ways: in a plain url(), in a quoted url() and as
  // a layout value.
  theme.SetStyle("#logo", "background", "transparent url(a.png) no-repeat left top", false);
  theme.SetStyle("#site", "background-image", "url(\"b.jpg\")", false);
  theme.SetHtmlPropValue("footer", "picture", "c.svg");
  theme.GarbageCollect();
  // There is no css.ini yet, so a.png and b.jpg are kept because of the settings in memory. The
  // thumbnail and the rss icon stay although no setting names them, but the myspace icon goes, and
  // E.GIF shows that the case of the extension does not matter.
  EXPECT_EQ(Entries(WorkDir()), (QStringList{"a.png", "b.jpg", "c.svg", "html.ini", "notes.txt",
                                             "thumb.jpg", "zv-share-rss@2x.png"}));
  for (const char* gone : {"d.jpg", "d.webp", "zv-share-myspace.png", "E.GIF"}) EXPECT_FALSE(Exists(OutDir() + gone)) << gone;
  // In the output folder a WebP file goes together with its picture, as d.webp does with d.jpg.
  // One without a picture stays there, though it was removed from the work folder.
  EXPECT_TRUE(Exists(OutDir() + "orphan.webp"));

  // With WebP pictures on, WebP files stay.
  WriteBytes(WorkDir() + "orphan.webp", "x");
  FSite->SetUseWebP(true);
  theme.GarbageCollect();
  EXPECT_TRUE(Exists(WorkDir() + "orphan.webp"));
}

TEST_F(ThemeFilesTest, LanguageFlags) {
  TZvTheme& theme = OpenSite();
  WriteBytes(TemplatesDir() + "images/flags/fr.svg", "<svg>fr</svg>");
  theme.AddLangFlag("fr");
  // There is no flag file for this code, so nothing is written.
  theme.AddLangFlag("xx");
  theme.AddLangFlag("../flags/fr");
  EXPECT_EQ(ReadBytes(OutDir() + "fr.svg"), "<svg>fr</svg>");
  EXPECT_FALSE(Exists(OutDir() + "xx.svg"));
  WriteBytes(OutDir() + "fr.png", "x");
  WriteBytes(OutDir() + "fr.webp", "x");
  WriteBytes(FSite->DirOutput() + "fr.svg", "outside the theme folder");
  // A code with a path in it must not reach the file of that name outside the theme's output
  // folder.
  theme.DeleteLangFlag("../fr");
  EXPECT_TRUE(Exists(FSite->DirOutput() + "fr.svg"));
  // Removes the PNG and WebP forms of the flag along with the SVG.
  theme.DeleteLangFlag("fr");
  EXPECT_FALSE(Exists(OutDir() + "fr.svg"));
  EXPECT_FALSE(Exists(OutDir() + "fr.png"));
  EXPECT_FALSE(Exists(OutDir() + "fr.webp"));
}

TEST_F(ThemeFilesTest, AThemeFolderThatCannotBeMadeLeavesTheSiteClosed) {
  // A file takes the place of the theme's folder, so the folder cannot be created and opening the
  // site has to fail.
  WriteBytes(PathOf("sites/bad/Data/_frame"), "a file where the folder should be");
  EXPECT_THROW(NewSite("bad"), EZvSiteError);
  EXPECT_TRUE(HeadlessAppServices().LogLines().join('\n').contains("cannot be created"));
  // The site that failed to open must not remain registered as the current one.
  EXPECT_EQ(AppServices().CurrentSite(), nullptr);
}

} // namespace test_uzvTheme
