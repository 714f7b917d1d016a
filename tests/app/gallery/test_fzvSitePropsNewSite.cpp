/*
 * Drives the site properties frame from picking a gallery template to a finished site on disk,
 * with real folders and a real zip archive instead of a server. The fixture packs the archive,
 * turns the frame's message, folder, beep and shell hooks into recorders, and passes template
 * descriptors to the frame the way the gallery browser does. A test then sets the parent folder
 * and the name, clicks a start button, and compares the recorded messages, the folders under
 * "sites" and the current site with what it expects. Props() has to run before such a click, since
 * it installs the recorders.
 */
#include <gtest/gtest.h>

#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtCore/QUrl>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "fzvDialogSME.h"
#include "fzvMainForm.h"
#include "fzvMainFrameSiteProps.h"
#include "fzvMainFrameStart.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvSiteAuditHooks.h"
#include "uzvTemplateGallery.h"
#include "uzvTopic.h"
#include "uzvWorkFrames.h"
#include "zvModalDriver.h"
#include "zvSitePropsFixture.h"
#include "zvTestSupport.h"

namespace test_fzvSitePropsNewSite {

namespace {

// Begins with the UTF-8 byte order mark and stops inside the open title element, so whoever
// appends to it must add the title and then close title, general and site.
const QByteArray kSiteHead = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general><title>";

// googletest builds a new object for each test, so the recorded messages, queued folders and beep
// count start empty every time. The hooks set by Props() capture this object and write into those
// fields.
class NewSiteCreationTest : public zvtest::SitePropsFixture {
protected:
  // The gallery: a folder of this test, named by the links file.
  QByteArray MoreOptions() const override {
    // The slash at the end marks the address as a folder, so that a template's own path, such as
    // bakery/bakery.zva, can follow it directly.
    return "SitesTemplates=" + QUrl::fromLocalFile(PathOf("gallery") + "/").toString().toUtf8() + "\r\n";
  }
  // The name is lower case and the title is capitalised, so a check can tell whether a text came
  // from the descriptor or from inside the archive.
  void WriteFixtureFiles() override { MakeTemplate("bakery", "Bakery"); }
  // A template's site archive in the test gallery: two languages, a template.ini.
  void MakeTemplate(const QString& name, const QByteArray& title) {
    // The loose files stay outside the gallery folder, which receives nothing but the packed
    // archive.
    const QString dir = "tplsrc/" + name;
    // The title goes into the site title, the unique ID (TPL-Bakery) and the home page titles of
    // both languages. The creation test later expects other values in the site, so a place that
    // was not rewritten shows up there. The version is the running program's own and needs no
    // upkeep here.
    WriteFile(dir + "/site14.xml",
              kSiteHead + title + "</title><uniqueid>TPL-" + title + "</uniqueid><zvversion>" +
                  ZvVersionString().toUtf8() +
                  "</zvversion></general><multilingual><enabled>1</enabled><languages><fr><disabled>0</disabled>"
                  "</fr></languages></multilingual><topics><topic uid=\"t0\" type=\"page\"><general><name>Home"
                  "</name><name-fr>Accueil</name-fr><title>" +
                  title + "</title><title-fr>" + title + "</title-fr></general></topic></topics></site>\r\n");
    WriteFile(dir + "/template.ini", "[Template]\r\nName=" + name.toUtf8() + "\r\n");
    WriteFile(dir + "/Data/_frame/css.ini", "[css]\r\n");
    // zip does not create missing folders for its output file, so the template's gallery folder
    // has to exist first.
    QDir().mkpath(PathOf("gallery/" + name));
    zvtest::NeedPeer("zip");
    QProcess zip;
    // Packing "." from within the source folder keeps the entries relative: site14.xml lies at the
    // root of the archive, not under tplsrc/bakery.
    zip.setWorkingDirectory(PathOf(dir));
    zip.start("zip", {"-q", "-r", "-X", PathOf("gallery/" + name + "/" + name + ".zva"), "."});
    // False covers both a zip that never started and one still running after two minutes. A failed
    // ASSERT leaves only this helper, not the code that called it.
    ASSERT_TRUE(zip.waitForFinished(120000));
    ASSERT_EQ(zip.exitCode(), 0);
  }
  // Fetches the frame by its ID and replaces everything that would wait for a user or leave the
  // program. The message hook answers mrOk, so the code under test goes on as after a click on OK.
  TZvMainFrameSiteProps* Props() {
    auto* p = dynamic_cast<TZvMainFrameSiteProps*>(Form().FramePtrFromFrameID(20));
    p->FMessageDlg = [this](const QString& text, int, int) {
      FMessages << text;
      return int(mrOk);
    };
    // Folders are handed out in the order queued. The empty check is needed because takeFirst()
    // must not be called on an empty list.
    p->FBrowseFolder = [this](const QString&, const QString&) {
      return FFolders.isEmpty() ? QString() : FFolders.takeFirst();
    };
    p->FBeep = [this] { ++FBeeps; };
    p->FShellOpen = [this](const QString& url) {
      FOpened << url;
      return true;
    };
    return p;
  }
  // Without the topic the topics element stays empty, and the program then counts the site as
  // empty, which decides whether a template replaces it or gets a folder of its own. Returns the
  // result of WriteFile.
  QString MakeSite(const QString& folder, const QByteArray& title, bool withTopic = true) {
    return WriteFile("sites/" + folder + "/site14.xml",
                     kSiteHead + title + "</title><uniqueid>ID-" + title + "</uniqueid><zvversion>" +
                         ZvVersionString().toUtf8() + "</zvversion></general><topics>" +
                         (withTopic ? QByteArray("<topic uid=\"t0\" type=\"page\"/>") : QByteArray()) +
                         "</topics></site>\r\n");
  }
  // Opens a site of the sites folder as a later run would (no default site made at start).
  void Open(const QString& folder) {
    ASSERT_TRUE(Form().OpenSite(PathOf("sites/" + folder + "/site14.xml"), false, false, false));
    // Cleared after the opening, so that the value left by the program start cannot influence the
    // test.
    Form().FNewDefaultSite = false;
  }
  // QDir sorts by name unless told otherwise, so two listings are equal exactly when the same
  // folders exist.
  QStringList SiteFolders() const { return QDir(PathOf("sites")).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
  // The temporary archives of downloads ("_dv..."), not the site locks.
  QStringList TempFiles() const { return QDir(PathOf("user/temp")).entryList({"_dv*"}, QDir::Files); }
  // The gallery's template message, as the gallery browser hands it over.
  void ChooseTemplate(TZvMainFrameSiteProps* p, const QString& descriptor) {
    // The handler takes no argument and reads the waiting descriptor, so this has to be filled
    // first. Calling the handler directly means the choice has been handled when this method
    // returns.
    TZvMainFrameSiteProps::PendingGalleryMessage() = descriptor;
    p->WMCrmJsDialog();
  }

  // The header's two logo texts as the page frame reads them ("left|right").
  static QString Header(TZvSite& site) {
    // A left text "My Bakery" with an empty right text gives "My Bakery|". The bar keeps the
    // halves apart, so a name that landed in the wrong half would be noticed.
    TXMLTag* root = site.XMLData()->FindTag("site", true);
    return site.ReadLocString(root, "themedata.logo.lefttext", "Web") + "|" +
           site.ReadLocString(root, "themedata.logo.righttext", "Site");
  }

  // Tests compare the whole message list, so one that checks several steps has to clear it in
  // between.
  QStringList FMessages, FFolders, FOpened;
  int FBeeps = 0;
};

// Covers the folder shown while typing, the refusals on starting, and the choice of a parent
// folder. The steps build on each other: the my-shop folder made for the display also causes the
// first refusal.
TEST_F(NewSiteCreationTest, NamesAndFoldersAreCheckedBeforeAnythingIsMade) {
  MakeSite("alpha", "Alpha");
  zvtest::ModalDriver guard({}, 20000);
  TZvMainForm& w = Form();
  TZvMainFrameSiteProps* p = Props();
  Open("alpha");
  w.GotoFrame(20, 4);
  ASSERT_EQ(p->FramePageControl->currentWidget(), p->tabChooseTemplate);
  EXPECT_TRUE(p->FGalleryAddress.endsWith("&alertonclick"));
  w.FNewSiteRootPath = PathOf("sites");

  // The folder display: web file name, made unique.
  p->edtNewSiteDirname->setText("My Shop");
  EXPECT_EQ(p->edtNewSiteRootPath->text(), QDir::toNativeSeparators(PathOf("sites/my-shop/")));
  QDir().mkpath(PathOf("sites/my-shop"));
  // The folder appeared on disk while the text stayed the same, so no change signal is due and the
  // handler is called by hand to work out the name again.
  p->edtNewSiteDirnameChange();
  EXPECT_EQ(p->edtNewSiteRootPath->text(), QDir::toNativeSeparators(PathOf("sites/my-shop-2/")));

  // "Start with this template" before a template was chosen.
  p->dvlStartMyWebSite->setEnabled(true);
  // The button was enabled by hand because click() does nothing on a disabled button, and the
  // check for a missing template would never be reached.
  p->dvlStartMyWebSite->click();
  EXPECT_EQ(FMessages, QStringList{"Please select a template in the list before to start your website."});

  ChooseTemplate(p, "tpl(bakery) minver(14.0.0.1) langs(en)");
  // "My Shop" is refused because my-shop now exists, although the display offers my-shop-2. "***"
  // counts as no name at all. "DefaultV14 copy" shows that the reserved beginning is matched
  // without regard to case. The last two rows have a good name and differ only in the parent
  // folder: none given, or one that does not exist.
  const struct {
    QString name, root, message;
    bool focus;
  } refusals[] = {
      {"My Shop", PathOf("sites"), "A directory already exists with this name. Please enter another website name.", true},
      {"***", PathOf("sites"), "Please enter a name for your web site", true},
      {"DefaultV14 copy", PathOf("sites"), "Names starting with \"defaultv\" are reserved, please choose a different name",
       true},
      {"Fresh", "", "Please select a location where to save your web site data", false},
      {"Fresh", PathOf("gone"),
       "Directory \"" + QDir::toNativeSeparators(PathOf("gone") + "/") +
           "\" is not accessible. Please check your drive and reselected a directory.",
       false},
  };
  // Taken after my-shop was made, so that folder belongs to the expected state.
  const QStringList before = SiteFolders();
  for (const auto& r : refusals) {
    FMessages.clear();
    FBeeps = 0;
    // The parent is set before the name because the name's change handler builds the displayed
    // folder from it.
    w.FNewSiteRootPath = r.root;
    p->edtNewSiteDirname->setText(r.name);
    p->dvlStartMyWebSite->click();
    EXPECT_EQ(FMessages, QStringList{r.message}) << r.name.toStdString();
    EXPECT_EQ(FBeeps, 1) << r.name.toStdString();
    EXPECT_EQ(SiteFolders(), before) << r.name.toStdString();
    EXPECT_EQ(QFileInfo(w.CurrentSite()->SiteFileName()).dir().dirName(), "alpha");
    // A name still pending after a refusal could be taken up by a later restore, so it has to be
    // gone.
    EXPECT_TRUE(w.FNewSiteName.isEmpty());
  }
  // An unreachable parent folder gives way to the sites folder.
  EXPECT_EQ(w.FNewSiteRootPath, SitesDir());

  // The parent folder selection refuses folders of former versions' sites until another is picked.
  WriteFile("old/site1/site7.xml", "<site/>");
  // Versions 14 and 8 are both accepted, while the site7.xml under "old" is not: 8 is the first
  // version that no longer counts as former.
  WriteFile("new/site1/site14.xml", "<site/>");
  WriteFile("new/site2/site8.xml", "<site/>");
  FMessages.clear();
  // The first answer is refused with a message and the selection asks again; the second ends it.
  // One call to the handler therefore uses up both entries.
  FFolders = {PathOf("old"), PathOf("new")};
  p->btnBrowseSiteFolderClick();
  ASSERT_EQ(FMessages.size(), 1);
  EXPECT_EQ(FMessages[0], "The folder " + QDir::toNativeSeparators(PathOf("old")) +
                              " contains websites created with a previous version of Zarvo. Please select another folder.");
  EXPECT_EQ(w.FNewSiteRootPath, PathOf("new") + "/");
  EXPECT_FALSE(guard.TimedOut());
}

// "Use this template" in a template's demonstration answers at once: the template is chosen,
// the start button is marked as the next step and takes the focus (Enter starts the site), and
// going back to the list takes the mark away.
TEST_F(NewSiteCreationTest, UseThisTemplateInTheDemonstrationMarksTheStartButton) {
  MakeSite("alpha", "Alpha");
  Open("alpha");
  TZvMainForm& w = Form();
  TZvMainFrameSiteProps* p = Props();
  w.show();
  QApplication::setActiveWindow(&w);
  // A widget can only hold the keyboard focus while its window is active, so the focus check
  // further down depends on this wait.
  ASSERT_TRUE(zvtest::WaitFor([&] { return QApplication::activeWindow() == &w; }, 60000));
  p->dvlNewSiteClick(nullptr);
  ASSERT_EQ(p->FramePageControl->currentWidget(), p->tabChooseTemplate);
  EXPECT_FALSE(p->dvlStartMyWebSite->isEnabled());
  // Kind 0 is an alert. Returning true reports the dialog as dealt with, so the page's script is
  // not held up by a message box.
  EXPECT_TRUE(p->crmTplPreviewJsdialog(QUrl(TemplateGalleryBase() + "bakery/html/index.html"), 0,
                                       "tpl(bakery) minver(14.0.0.1) langs(en)"));
  EXPECT_EQ(p->lblStartWebsiteTitle->text(), "Preview of the BAKERY template");
  EXPECT_TRUE(p->dvlStartMyWebSite->isEnabled());
  EXPECT_EQ(p->dvlStartMyWebSite->property("Tag").toInt(), 0);
  EXPECT_TRUE(p->dvlStartMyWebSite->isDefault());
  EXPECT_FALSE(p->dvlStartMyWebSite->styleSheet().isEmpty());
  // Polled instead of checked once, since the focus may only arrive after further events have been
  // processed.
  EXPECT_TRUE(zvtest::WaitFor([&] { return p->dvlStartMyWebSite->hasFocus(); }, 60000));
  p->backToSitesTplList();
  EXPECT_FALSE(p->dvlStartMyWebSite->isDefault());
  EXPECT_TRUE(p->dvlStartMyWebSite->styleSheet().isEmpty());
  EXPECT_FALSE(p->dvlStartMyWebSite->isEnabled());
}

// Follows one successful creation to the end: folder, names, languages, home page, saved file,
// cleaned temporary folder and the frame shown afterwards.
TEST_F(NewSiteCreationTest, ATemplateBecomesANewSiteInItsOwnFolder) {
  MakeSite("alpha", "Alpha");
  SettingsIni().WriteString("DlgIServCap", "EMail", "Anna+Shop@Example.com");
  zvtest::ModalDriver guard({}, 30000);
  TZvMainForm& w = Form();
  TZvMainFrameSiteProps* p = Props();
  // The default site was made at start, then another site was opened: that one is never
  // replaced.
  ASSERT_TRUE(w.OpenSite(PathOf("sites/alpha/site14.xml"), false, false, false));
  w.FNewDefaultSite = true;
  w.GotoFrame(20, 4);
  w.FNewSiteRootPath = PathOf("sites");
  // Kept as raw bytes, so that even a mere re-save of the former site with other formatting would
  // be noticed at the end.
  const QByteArray alpha = ReadFile("sites/alpha/site14.xml");

  ChooseTemplate(p, "tpl(bakery) minver(14.0.0.1) langs(en)");
  EXPECT_EQ(p->edtNewSiteDirname->text(), "bakery");
  EXPECT_EQ(p->lblStartWebsiteTitle->text(), "Preview of the BAKERY template");
  EXPECT_EQ(p->dvlStartMyWebSite->property("Tag").toInt(), 0);
  // Replaces the suggested "bakery". The folder becomes my-bakery, while the site keeps the
  // capitals and the space.
  p->edtNewSiteDirname->setText("My Bakery");
  p->dvlStartMyWebSite->click();

  EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(" | ").toStdString();
  TZvSite* site = w.CurrentSite();
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(QFileInfo(site->SiteFileName()).absoluteFilePath(),
            QFileInfo(PathOf("sites/my-bakery/site14.xml")).absoluteFilePath());
  EXPECT_EQ(site->GetName(), "My Bakery");
  // The ID stored in the archive must not be carried over, or all sites made from one template
  // would share it.
  EXPECT_NE(site->GetUniqueID(), "TPL-Bakery");
  EXPECT_FALSE(QFileInfo::exists(PathOf("sites/my-bakery/template.ini")));
  // The archive has multilingual switched on with French as a second language, so this only holds
  // if the restore removes it.
  EXPECT_FALSE(site->GetSiteIsMultilingual()) << "only the main language stays";
  EXPECT_EQ(site->GetOrganizationName(), "My Bakery");
  // The pages' header shows the name typed, not the template's title.
  EXPECT_EQ(Header(*site), "My Bakery|");
  // So does the home page's title, which held the template's name.
  ASSERT_NE(site->GetHomePage(), nullptr);
  EXPECT_EQ(site->GetHomePage()->GetTopicTitle(), "My Bakery");
  EXPECT_EQ(site->GetHomePage()->GetMETATitle(), "My Bakery");
  EXPECT_TRUE(site->GetUseSEButton());
  EXPECT_EQ(p->edtNewSiteEmail->text(), "Anna+Shop@Example.com") << "capitals and \"+\" are valid in an address";
  // Read from disk, since the checks above would also pass if the changes existed only in memory.
  EXPECT_TRUE(ReadFile("sites/my-bakery/site14.xml").contains("My Bakery")) << "the defaults are saved";
  EXPECT_TRUE(w.FNewSiteName.isEmpty());
  EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(",").toStdString();
  EXPECT_TRUE(QFileInfo::exists(PathOf("gallery/bakery/bakery.zva"))) << "only the downloaded copy goes";
  EXPECT_EQ(ReadFile("sites/alpha/site14.xml"), alpha) << "the former site is left as it was";
  EXPECT_EQ(w.GetActiveFrame(), w.FramePtrFromFrameID(40));
  EXPECT_FALSE(w.FNewDefaultSite);

  // A later restore into a new site asks for its own name.
  int asked = 0;
  // Returning false declines the restore. The count shows that the question was put at all, which
  // a name left over from the first creation could have prevented.
  p->FAskNewSiteFolder = [&](QString&, QString&) {
    ++asked;
    return false;
  };
  p->RestoreBackup(PathOf("gallery/bakery/bakery.zva"), false, false, false, false);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(guard.TimedOut());
}

// Here the open site is empty too, but it is the default site made at start. Unlike an empty site
// the user opened, it is not replaced in its folder: the template gets a new one.
TEST_F(NewSiteCreationTest, AtTheFirstStartTheNameTypedNamesTheFolder) {
  zvtest::ModalDriver guard({}, 30000);
  TZvMainForm& w = Form();
  TZvMainFrameSiteProps* p = Props();
  ASSERT_TRUE(w.FNewDefaultSite);
  // Copied now, because the current site is a different one after the click.
  const QString defaultSite = w.CurrentSite()->SiteFileName();
  ASSERT_TRUE(w.IsSiteEmpty());
  w.GotoFrame(20, 4);
  w.FNewSiteRootPath = PathOf("sites");
  ChooseTemplate(p, "tpl(bakery) minver(14.0.0.1) langs(en)");
  p->edtNewSiteDirname->setText("My Bakery");
  // The folder shown is the one the site gets.
  EXPECT_EQ(p->edtNewSiteRootPath->text(), QDir::toNativeSeparators(PathOf("sites/my-bakery/")));
  p->dvlStartMyWebSite->click();
  EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(" | ").toStdString();
  ASSERT_NE(w.CurrentSite(), nullptr);
  EXPECT_EQ(QFileInfo(w.CurrentSite()->SiteFileName()).absoluteFilePath(),
            QFileInfo(PathOf("sites/my-bakery/site14.xml")).absoluteFilePath());
  EXPECT_EQ(w.CurrentSite()->GetName(), "My Bakery");
  EXPECT_TRUE(QFileInfo::exists(defaultSite)) << "the program's default site is left where it was";
  EXPECT_FALSE(w.FNewDefaultSite);
  EXPECT_FALSE(guard.TimedOut());
}

// Both halves must leave alpha open and add no folder: first the archive is missing, then the
// archive is there but the template's minimum version is too high.
TEST_F(NewSiteCreationTest, AFailedDownloadLeavesTheOpenSiteAndNoTemporaryFile) {
  MakeSite("alpha", "Alpha");
  zvtest::ModalDriver guard({}, 20000);
  TZvMainForm& w = Form();
  TZvMainFrameSiteProps* p = Props();
  Open("alpha");
  w.GotoFrame(20, 4);
  w.FNewSiteRootPath = PathOf("sites");
  const QStringList before = SiteFolders();
  // The descriptor is well formed, but the gallery holds no archive of that name, so the failure
  // comes from the download and not from the checks before it.
  ChooseTemplate(p, "tpl(vanished) minver(14.0.0.1)");
  p->edtNewSiteDirname->setText("Lost");
  p->dvlStartMyWebSite->click();
  EXPECT_EQ(FMessages, QStringList{"Unable to download the template VANISHED."});
  EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(",").toStdString();
  EXPECT_EQ(SiteFolders(), before);
  EXPECT_EQ(QFileInfo(w.CurrentSite()->SiteFileName()).dir().dirName(), "alpha");
  EXPECT_TRUE(w.FNewSiteName.isEmpty());
  // The start button and the way back to the list are available again, so the user can retry or
  // choose another template.
  EXPECT_TRUE(p->dvlStartMyWebSite->isEnabled());
  EXPECT_FALSE(p->dvlBackToSitesTplList->isHidden());
  EXPECT_TRUE(p->dvlStartBlankTheme->isHidden());

  // A template that needs a newer program stops before anything is fetched.
  FMessages.clear();
  // The bakery archive exists and can be fetched, so the required version is the only thing that
  // can stop this start.
  ChooseTemplate(p, "tpl(bakery) minver(15.0.0.001)");
  p->edtNewSiteDirname->setText("Later");
  p->dvlStartMyWebSite->click();
  EXPECT_EQ(SiteFolders(), before);
  EXPECT_TRUE(w.FNewSiteName.isEmpty());
  EXPECT_FALSE(guard.TimedOut());
}

// Runs both outcomes in a row: the empty site gives its folder to the template, and the site made
// that way is no longer empty, so the blank theme gets a new folder.
TEST_F(NewSiteCreationTest, AnEmptySiteIsReplacedInItsFolderAndTheBlankThemeWorks) {
  MakeSite("empty", "Empty", false);
  zvtest::ModalDriver guard({}, 30000);
  TZvMainForm& w = Form();
  TZvMainFrameSiteProps* p = Props();
  Open("empty");
  ASSERT_TRUE(w.IsSiteEmpty());
  const QStringList before = SiteFolders();
  w.GotoFrame(20, 4);
  ASSERT_EQ(p->FramePageControl->currentWidget(), p->tabChooseTemplate);
  w.FNewSiteRootPath = PathOf("sites");
  ChooseTemplate(p, "tpl(bakery) minver(14.0.0.1) langs(en)");
  p->edtNewSiteDirname->setText("Sweet");
  p->dvlStartMyWebSite->click();
  EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(" | ").toStdString();
  EXPECT_EQ(SiteFolders(), before) << "the template took the empty site's place";
  ASSERT_NE(w.CurrentSite(), nullptr);
  // The folder keeps the name "empty" although "Sweet" was typed; the typed name only reaches the
  // site's own texts.
  EXPECT_EQ(QFileInfo(w.CurrentSite()->SiteFileName()).dir().dirName(), "empty");
  EXPECT_FALSE(QFileInfo::exists(PathOf("sites/empty/template.ini")));
  // The one topic is the template's home page, as the replaced site had none.
  EXPECT_EQ(w.CurrentSite()->TopicList()->Count(), 1);
  EXPECT_TRUE(w.FNewSiteName.isEmpty());
  // The name typed reaches the site and its header here too.
  EXPECT_EQ(w.CurrentSite()->GetName(), "Sweet");
  EXPECT_EQ(Header(*w.CurrentSite()), "Sweet|");

  // The blank theme: the program's own default site archive.
  if (!QFileInfo::exists(TemplatesDir() + "themes/defaultV14.zva")) ZV_PEER_MISSING() << "no staged data folder";
  w.GotoFrame(20, 4);
  p->dvlNewSiteClick(p->dvlNewSite);
  p->edtNewSiteDirname->setText("Plain Site");
  p->dvlStartBlankTheme->click();
  EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(" | ").toStdString();
  ASSERT_NE(w.CurrentSite(), nullptr);
  // The folder name comes from the typed "Plain Site" and not from the site that was open, which
  // shows that nothing was replaced this time.
  EXPECT_EQ(QFileInfo(w.CurrentSite()->SiteFileName()).dir().dirName(), "plain-site");
  EXPECT_EQ(w.CurrentSite()->GetName(), "Plain Site");
  EXPECT_TRUE(QFileInfo::exists(TemplatesDir() + "themes/defaultV14.zva")) << "the blank theme's archive stays";
  EXPECT_FALSE(guard.TimedOut());
}

}  // namespace

} // namespace test_fzvSitePropsNewSite
