/*
 * Drives the export page of the publish frame against a recording build, and checks the messages
 * shown, the builds run and the files left on disk. SetUp replaces the site build with a lambda
 * that notes its mode and folder in FExports and fills the folder. The tests open the page through
 * Page(), queue the answers the dialogs will need, and then call btnDoExportClick. Answers have to
 * be queued before the click, because the questions are asked while it runs. FExports grows until
 * a test clears it, so its size counts the builds since the last clear.
 */
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include "uzvGenerateSite.h"
#include "zvPublicationFixture.h"
#include "zvFrameControls.h"

namespace test_fzvMainFrameEndExport {

using zvtest::ReadBytes;

// %1 takes the folder. The text is compared whole with the first message shown, so the line ends
// and the space before the colon count too.
const QString kConfirm = QStringLiteral(
    "You are about to generate all your website files into the following folder :\r\n%1\r\nDo you confirm this "
    "action?");

// The publish frame's export page, with a build that writes a page and the export marker into
// the folder it is given.
class ExportPageTest : public zvtest::PublicationFixture {
protected:
  // The build lambda captures this and appends to FExports, so it must not be called once the
  // fixture is gone.
  void SetUp() override {
    PublicationFixture::SetUp();
    SiteBuildStandIn() = [this](TZvSite&, const QString& mode, const QString& folder) {
      // One string holds both facts: a preview build into /tmp/out is noted as "preview:/tmp/out",
      // so a single comparison checks mode and destination.
      FExports << mode + ':' + folder;
      zvtest::WriteBytes(QDir(folder).filePath("index.html"), "<html>exported</html>");
      zvtest::WriteBytes(QDir(folder).filePath(ZvExportMarkerName), "");
      return true;
    };
  }
  // The site (opened at the first call) on the export page with the folder shown on its button.
  TZvMainFrameEnd* Page(const QString& folder) {
    // The site is opened once per test. Later calls in a loop reuse the same site and frame, so
    // settings written by one case are still there for the next.
    if (!FSiteOpen) OpenSite();
    FSiteOpen = true;
    TZvMainFrameEnd* f = Frame();
    f->OnSubMenuClick(zvtest::Ctl<QToolButton>(*f, "dvlLocalCopy"));
    // Only the button's text changes here, without the picker or the stored folder, so the export
    // has to take its destination from that text.
    zvtest::Ctl<QToolButton>(*f, "btnBrowseExportPath")->setText(folder);
    // With the flag cleared last, a later GetModified() tells only of changes made after the page
    // was set up.
    Site().SetModified(false);
    return f;
  }
  QStringList FExports;
  // Starts false for each test, as the test framework builds a new fixture object for every one.
  bool FSiteOpen = false;
};

TEST_F(ExportPageTest, OnlyAnEmptyOrEarlierExportFolderIsWrittenInto) {
  QDir().mkpath(PathOf("empty"));
  // Known content, compared again after the loop to show that a refused folder was left alone.
  WriteFile("mine/notes.txt", QByteArray(50, 'n'));
  WriteFile("earlier/.zarvo-export", "");
  WriteFile("earlier/old.html", "old");
  // A home folder of the test's own, inside a folder that even holds an export marker.
  const QByteArray oldHome = qgetenv("HOME");
  // The markers make both folders look like earlier exports, so their refusal can only come from
  // the home folder check and not from a missing marker.
  WriteFile("home/.zarvo-export", "");
  WriteFile("home/user/.zarvo-export", "");
  qputenv("HOME", PathOf("home/user").toLocal8Bit());
  // Restores HOME from a destructor because a failing ASSERT returns from the test at once, and
  // later tests in the process would otherwise keep the changed home.
  struct TRestoreHome {
    QByteArray value;
    ~TRestoreHome() { qputenv("HOME", value); }
  } restoreHome{oldHome};
  const QString home = QDir::homePath();
  // Stops the test if Qt does not follow the changed variable; the cases below would otherwise be
  // run with the user's real home folder.
  ASSERT_EQ(home, PathOf("home/user"));
  const QString ownFiles = QStringLiteral("\r\nholds your own files (your home folder or the folder of this site) and "
                                          "cannot receive an export. Please choose an empty folder.");
  struct TCase {
    const char* name;
    QString folder;
    QString message;  // the first message shown; empty: none
    bool exported;
  };
  // "Browse..." is the caption of a button without a folder and counts as nothing chosen. Only the
  // last row reaches the build.
  const TCase cases[] = {
      {"nothing chosen", "Browse...",
       "Please use the \"Browse\" button to select a destination where to export your website files.", false},
      {"missing folder", PathOf("missing"),
       "The directory \"" + PathOf("missing") +
           "\" does not exist, please verify this location or browse for another destination.",
       false},
      {"a file of the user's", PathOf("mine"),
       "The folder " + PathOf("mine") +
           " is not empty and does not hold an earlier export of a site: choose an empty folder.",
       false},
      {"the home folder", home, "The folder\r\n" + home + ownFiles, false},
      {"a folder holding the home folder", PathOf("home"), "The folder\r\n" + PathOf("home") + ownFiles, false},
      {"an empty folder", PathOf("empty"), kConfirm.arg(PathOf("empty")), true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    FExports.clear();
    TZvMainFrameEnd* f = Page(c.folder);
    // The message list keeps what earlier cases showed, so each case looks only at the entries
    // from this index on.
    const qsizetype before = Messages().size();
    // A Yes is queued even for folders that must be refused: a question asked by mistake would
    // then be accepted and show up as a build in FExports.
    HeadlessAppServices().QueueButton(mbYes);
    f->btnDoExportClick();
    const QStringList shown = Messages().mid(before);
    // first() and last() need a list that is not empty, hence ASSERT and not EXPECT.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), c.message);
    EXPECT_EQ(FExports.size(), c.exported ? 1 : 0);
    if (c.exported) {
      EXPECT_EQ(FExports.first(), "publish:" + c.folder);
      EXPECT_EQ(shown.last(),
                "Your website files have been successfully exported to your folder : \"" + c.folder + "\".");
    }
  }
  EXPECT_EQ(ReadBytes(PathOf("mine/notes.txt")), QByteArray(50, 'n'));
  // Hidden entries are included so that a marker, whose name starts with a dot, would be counted.
  // One entry means that only notes.txt is there.
  EXPECT_EQ(QDir(PathOf("mine")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);

  // The site's own folder, and a folder holding it, even with an export marker.
  for (const QString& folder : {Site().DirRoot(), PathOf("sites")}) {
    SCOPED_TRACE(folder.toStdString());
    zvtest::WriteBytes(QDir(folder).filePath(ZvExportMarkerName), "");
    FExports.clear();
    TZvMainFrameEnd* f = Page(folder);
    const qsizetype before = Messages().size();
    HeadlessAppServices().QueueButton(mbYes);
    f->btnDoExportClick();
    // value() gives an empty string when no message came, so the check below fails instead of
    // reading past the end of the list.
    const QString shown = Messages().value(before);
    EXPECT_TRUE(shown.contains("cannot receive an export")) << shown.toStdString();
    EXPECT_TRUE(FExports.isEmpty());
  }

  // An earlier export: the folder is emptied only after the question.
  for (const int answer : {mbNo, mbYes}) {
    FExports.clear();
    TZvMainFrameEnd* f = Page(PathOf("earlier"));
    const qsizetype before = Messages().size();
    // The first answer is for the deletion question. The Yes behind it serves whatever is asked
    // next, so the first answer alone decides between no build and one.
    HeadlessAppServices().QueueButton(answer);
    HeadlessAppServices().QueueButton(mbYes);
    f->btnDoExportClick();
    EXPECT_EQ(Messages().value(before),
              "The folder\r\n" + PathOf("earlier") +
                  "\r\nis not empty and the export will DELETE ALL FILES in there. Do you want to "
                  "continue?");
    EXPECT_EQ(FExports.size(), answer == mbYes ? 1 : 0);
  }
}

TEST_F(ExportPageTest, TheAddressIsAskedAndKeptAndAnEmptyOneEndsTheExport) {
  QDir().mkpath(PathOf("out"));
  TZvMainFrameEnd* f = Page(PathOf("out"));
  HeadlessAppServices().QueueButton(mbYes);
  // Three spaces: an address of blanks only is treated like an empty one and ends the export
  // before the build.
  HeadlessAppServices().QueueInput("   ");
  f->btnDoExportClick();
  EXPECT_TRUE(FExports.isEmpty());
  EXPECT_EQ(Site().ReadStrSetting("site.host", "remote_site", ""), "www.example.net");

  HeadlessAppServices().QueueButton(mbYes);
  HeadlessAppServices().QueueInput("https://shop.example.org");
  f->btnDoExportClick();
  EXPECT_EQ(FExports.size(), 1);
  EXPECT_EQ(Site().ReadStrSetting("site.host", "remote_site", ""), "shop.example.org");
  EXPECT_TRUE(Form().isEnabled());
}

TEST_F(ExportPageTest, TheVersionIsStoredWithoutModifyingTheSiteAndTheFolderIsRemembered) {
  TZvMainFrameEnd* f = Page("Browse...");
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(*f, "rbtExportPublishVersion")->isChecked());
  zvtest::Ctl<QRadioButton>(*f, "rbtExportPreviewVersion")->setChecked(true);
  EXPECT_EQ(Site().ReadStrSetting("site.general.export", "type", ""), "preview");
  EXPECT_FALSE(Site().GetModified());
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(*f, "rbtExportPreviewVersion")->font().bold());
  EXPECT_FALSE(zvtest::Ctl<QRadioButton>(*f, "rbtExportPublishVersion")->font().bold());

  // The picker: a cancel changes nothing, a folder is shown, stored and marks the site.
  QString picked;
  // picked is captured by reference, so one hook serves both outcomes: empty it stands for a
  // cancel, filled it is the folder chosen.
  f->SetBrowseFolder([&](const QString& caption, const QString&) {
    EXPECT_EQ(caption, "Select a folder where to export your website");
    return picked;
  });
  f->btnBrowseExportPathClick();
  EXPECT_EQ(zvtest::Ctl<QToolButton>(*f, "btnBrowseExportPath")->text(), "Browse...");
  EXPECT_FALSE(Site().GetModified());
  // The folder does not exist yet. The picker stores it all the same; it has to exist only when
  // the export starts.
  picked = PathOf("out");
  f->btnBrowseExportPathClick();
  EXPECT_EQ(zvtest::Ctl<QToolButton>(*f, "btnBrowseExportPath")->text(), PathOf("out"));
  EXPECT_EQ(Site().ReadStrSetting("site.general.export", "folder", ""), PathOf("out"));
  EXPECT_TRUE(Site().GetModified());

  // The next activation shows both again; any type but "preview" is the ready-to-publish one.
  const struct {
    const char* type;
    bool preview;
  } cases[] = {{"preview", true}, {"publish", false}, {"other", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Wipes the caption so that finding the folder there afterwards proves that the activation
    // read it from the site.
    zvtest::Ctl<QToolButton>(*f, "btnBrowseExportPath")->setText("Browse...");
    // Written straight into the site's data, past the radio buttons, so their handlers play no
    // part in what is stored.
    Site().XMLData()->FindTag("site.general.export", true)->WriteString("type", c.type);
    Form().GotoFrame(20, 0);
    // Cleared between leaving the page and coming back, so that the return runs the activation
    // which refills the controls.
    f->FSkipOnActivate = false;
    Form().GotoFrame(50, 2);
    EXPECT_EQ(zvtest::Ctl<QToolButton>(*f, "btnBrowseExportPath")->text(), PathOf("out"));
    EXPECT_EQ(zvtest::Ctl<QRadioButton>(*f, "rbtExportPreviewVersion")->isChecked(), c.preview);
    // With "other" the publish button is shown as chosen while the stored word stays "other".
    EXPECT_EQ(Site().ReadStrSetting("site.general.export", "type", ""), c.type) << "activation writes nothing";
  }

  // The preview version is built as such.
  QDir().mkpath(PathOf("out"));
  // The last case left the publish version chosen, so this is a real change and stores "preview"
  // again.
  zvtest::Ctl<QRadioButton>(*f, "rbtExportPreviewVersion")->setChecked(true);
  HeadlessAppServices().QueueButton(mbYes);
  f->btnDoExportClick();
  EXPECT_EQ(FExports, QStringList{"preview:" + PathOf("out")});
}

} // namespace test_fzvMainFrameEndExport
