// The services page of the settings frame: the five service rows and what a user's switch
// does (site, remembered message, service files), the host capability marks and text, the
// rows that follow the pop-up and the downloads switch, the service options reached from a
// row, and the backup and restore that run with the window's controls disabled.
#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include "fzvDialogIServBlogConfig.h"
#include "fzvSettingsServicesPage.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvServiceFiles.h"
#include "uzvSiteServices.h"
#include "zvModalDriver.h"
#include "../zvSettingsFrameFixture.h"

namespace test_ServicesPage {

using zvtest::SettingsFrameTest;

namespace {

using Page = TZvSettingsServicesPage;

// Runs the page inside a real settings frame on the fixture's site. A test prepares the site and
// the settings file, builds the frame with Filled, then clicks, emits links or changes the site
// and calls Refill, and reads both the widgets and the stored values. Filled clears the modified
// flag first, so a flag found later was raised after that point. Refill works on the frame Filled
// made, so row pointers taken before it can be compared with those after it. Callbacks for backup,
// restore and the PHP test enter through the host structure given to Filled.
class ServicesPage : public SettingsFrameTest {
protected:
  void TearDown() override {
    // The file-writing test registers the address of a generator that is local to its body and
    // gone by now. It is taken out before the base class tears down the rest.
    SetSiteServiceFiles(nullptr);
    SettingsFrameTest::TearDown();
  }
  // The returned page belongs to the frame made here, so use the reference from the latest call.
  // The host is taken by value and moved on; callbacks in it that capture by reference still see
  // the test's variables.
  Page& Filled(TZvSettingsFrameHost host = {}) {
    FSite->SetModified(false);
    TZvMainFrameSettings& f = MakeFrame(std::move(host));
    f.OnActivate(true, 2);
    return *f.tabiServ;
  }
  // The frame's next fill, as after a change elsewhere.
  void Refill() {
    // The flag tells the frame to skip an activation. Left set, the call below could leave the
    // widgets as they were, and a test would read stale rows.
    FFrame->FSkipOnActivate = false;
    FFrame->OnActivate(true, 2);
  }
  // The states come in row order, so one comparison with a list checks both the number of rows and
  // each state.
  static QList<bool> Checked(const Page& p) {
    QList<bool> states;
    for (const Page::TRow& r : p.FchkIServices) states << r.Check->isChecked();
    return states;
  }
  // The mark is read from a dynamic property. A property that was never set reads as false, the
  // same as an unmarked row.
  static QList<bool> Marks(const Page& p) {
    QList<bool> marks;
    for (const Page::TRow& r : p.FchkIServices) marks << r.Mark->property("zvMarked").toBool();
    return marks;
  }
  // Stores the user's wish not to see a message again, for example in section SME_BlogActivation.
  // It must be written before the click that would bring up that message, or the click waits in a
  // box nobody answers.
  static void NotAgain(const char* id) { SettingsIni().WriteBool(QStringLiteral("SME_") + id, "NotAgain", true); }
  void SetCap(const char* name, const char* value) {
    FSite->XMLData()->WriteString(QStringLiteral("site.iserv.capabilities.") + name, value);
  }
};

TEST_F(ServicesPage, NewSiteShowsFiveCheckedMarkedRowsAndWritesNothing) {
  // Taken before the frame exists, so building it is covered as well as filling it. The text
  // comparison also catches a write that does not raise the modified flag.
  const std::string before = SiteValues();
  Page& p = Filled();
  // An assertion that ends the test, because the fixed row indexes below need all the rows.
  ASSERT_EQ(p.FchkIServices.size(), Page::kRowCount);
  EXPECT_EQ(Checked(p), QList<bool>(5, true));
  EXPECT_EQ(Marks(p), QList<bool>(5, true));
  EXPECT_TRUE(p.lblISerCapPHP->Markup().startsWith("NO HOST SERVER CONFIGURED YET")) << p.lblISerCapPHP->Markup().toStdString();
  // Without a hosting wizard the text carries no link.
  EXPECT_FALSE(p.lblISerCapPHP->Markup().contains("<a"));
  EXPECT_EQ(p.FchkIServices.at(4).Check->text(), "Downloads : download counters on your site's files");
  for (const Page::TRow& r : p.FchkIServices) {
    EXPECT_TRUE(r.Configure->isEnabled());
    EXPECT_TRUE(r.Configure->Markup().contains("<a:"));
  }
  EXPECT_EQ(SiteValues(), before);
  EXPECT_FALSE(FSite->GetModified());
  // A later fill keeps the rows and only sets them.
  const QCheckBox* first = p.FchkIServices.at(0).Check;
  FSite->SetUseISBlog(false);
  Refill();
  EXPECT_EQ(p.FchkIServices.size(), Page::kRowCount);
  // Comparing the address shows that the check box is the same object and was not rebuilt by the
  // second fill.
  EXPECT_EQ(p.FchkIServices.at(0).Check, first);
  EXPECT_FALSE(first->isChecked());
  EXPECT_FALSE(p.FchkIServices.at(0).Configure->isEnabled());
  EXPECT_FALSE(p.FchkIServices.at(0).Configure->Markup().contains("<a"));
}

// A true mark stands for a service the host cannot be shown to run. With PHP but no mail, only the
// second and third rows are marked; with no PHP answer to rely on, all five are.
TEST_F(ServicesPage, HostCapabilitiesGiveTheMarksAndTheText) {
  // Two known hosts that differ only in mail support, so the cases without a stored answer can
  // tell that the list was read.
  zvtest::WriteBytes(HostsIniFileName(), "[Known Host]\r\nISERVCAP=php+ phpmail+\r\n[No Mail Host]\r\nISERVCAP=php+ phpmail-\r\n");
  // A stored answer outranks the hosts list: Known Host has php+ there, yet a stored "no" marks
  // every row. The same "no" without a host name reads as a test not yet done. A phpmail value of
  // "maybe" counts like "no". The last field holds words of a neighbouring text, so a page showing
  // both would fail.
  const struct {
    const char* host;
    const char* php;     // stored answer, nullptr for none
    const char* phpmail;
    QList<bool> marks;
    const char* text;
    const char* notText;
  } cases[] = {
      {"", "yes", "no", {false, true, true, false, false}, "supports PHP scripting but not the mail function", "()"},
      {"", "yes", "yes", {false, false, false, false, false}, "supports all the i-Services.", "NO HOST"},
      {"", "yes", "maybe", {false, true, true, false, false}, "but not the mail function", "()"},
      {"", "no", nullptr, {true, true, true, true, true}, "No PHP test has been performed yet.", "doesn't seem"},
      {"Known Host", "no", nullptr, {true, true, true, true, true}, "doesn't seem to support PHP scripts.", "No PHP test"},
      {"", "maybe", nullptr, {true, true, true, true, true}, "NO HOST SERVER CONFIGURED YET", "supports"},
      // Without a stored answer the hosts list decides.
      {"No Mail Host", nullptr, nullptr, {false, true, true, false, false}, "but not the mail function", "NO HOST"},
      {"Known Host", nullptr, nullptr, {false, false, false, false, false}, "supports all", "NO HOST"},
  };
  for (const auto& c : cases) {
    // Null answers are shown as "-", because a null pointer cannot be appended to a std::string.
    SCOPED_TRACE(std::string(c.host) + "/" + (c.php ? c.php : "-") + "/" + (c.phpmail ? c.phpmail : "-"));
    // Removes the answers of the case before. Otherwise the seventh case, which has none of its
    // own, would still find the "maybe" of the sixth.
    FSite->XMLData()->DeleteTag("site.iserv.capabilities");
    FSite->XMLData()->WriteString("site.host.host_name", c.host);
    // Nothing is written for a null answer, so the page meets a missing value and not an empty
    // one.
    if (c.php) SetCap("php", c.php);
    if (c.phpmail) SetCap("phpmail", c.phpmail);
    // Each case gets a fresh frame, so no mark or text can be left over from the previous one.
    Page& p = Filled();
    EXPECT_EQ(Marks(p), c.marks);
    const QString text = p.lblISerCapPHP->Markup();
    EXPECT_TRUE(text.contains(c.text)) << text.toStdString();
    EXPECT_FALSE(text.contains(c.notText)) << text.toStdString();
  }
}

// What a row shows can differ from what is stored: the mailing list shows on while its stored
// switch is "0", as long as the pop-up needs the site's own list.
TEST_F(ServicesPage, RowsFollowTheDownloadsSwitchAndThePopup) {
  FSite->XMLData()->WriteString("site.iserv.dlfiles.enabled", "1");
  // The two download switches disagree on purpose. One of them being on is enough for the row, and
  // the second fill must not undo that.
  FSite->XMLData()->WriteString("site.iserv.bizdlfiles.enabled", "0");
  Page& p = Filled();
  EXPECT_TRUE(p.FchkIServices.at(Page::rowDownloads).Check->isChecked());
  Refill();
  EXPECT_TRUE(p.FchkIServices.at(Page::rowDownloads).Check->isChecked());

  // The pop-up collects subscribers on the own service: the row shows on again.
  FSite->SetUseSubscribePopup(true);
  // The other half of the condition: only with the own service does the pop-up hold the row on.
  FSite->SetIsQuiplyUsed(false);
  Refill();
  QCheckBox* list = p.FchkIServices.at(Page::rowMailingList).Check;
  list->click();
  EXPECT_FALSE(list->isChecked());
  // The click is written although the pop-up overrules it at the next fill. The value matters
  // again once the hosted list is in use, at the end of this test.
  EXPECT_EQ(FSite->XMLData()->ReadString("site.iserv.mailinglist.enabled", ""), "0");
  Refill();
  EXPECT_TRUE(list->isChecked());
  // With the hosted list the switch is what is stored.
  FSite->SetIsQuiplyUsed(true);
  Refill();
  EXPECT_FALSE(list->isChecked());
}

// Needs a site that is ready to publish. Templates, icons and messages are put in place first,
// then the output folder and mode are set, and only then is the page filled and clicked, since
// each click remakes files from all of these.
TEST_F(ServicesPage, SwitchingARowWritesItRemembersTheMessageAndRemakesTheServiceFiles) {
  // The services' files as a publication writes them.
  TZvServiceFiles generator;
  SetSiteServiceFiles(&generator);
  zvtest::InstallDataTree(QStringLiteral("templates/iserv"), IServDir());
  // QFile::copy does not create folders, so the target has to exist before the icons are copied.
  QDir().mkpath(IconsDir());
  for (const char* icon : {"blog02.svg", "blog43.svg"})
    QFile::copy(zvtest::DataDir() + QStringLiteral("/templates/icons/") + QLatin1String(icon), IconsDir() + QLatin1String(icon));
  zvtest::WriteBytes(LocaleDir() + QStringLiteral("LCSiteMessages-en.default.txt"),
                     zvtest::ReadBytes(zvtest::DataDir() + QStringLiteral("/locale/LCSiteMessages-en.default.txt")));
  // Has to follow the writing of the message file above, since loading reads what is on disk at
  // that moment.
  FSite->FML_LoadLCFiles();
  FSite->StoreStrSetting("site.general", "uniqueid", "0123456789abcdef0123456789abcdef", TZvSetterKind::NoMark);
  FSite->StoreStrSetting("site.host", "remote_site", "www.example.com", TZvSetterKind::NoMark);
  FSite->SetISAdminLogin("admin");
  FSite->SetISAdminPassword("secret99");
  // Points the output at the publish folder, the same place where the checks below look for
  // _iserv.
  FSite->FDirOutput = FSite->DirOutputPublish();
  FSite->SetMode("publish");
  // PollActivation is left out of this list on purpose: its message has to appear when the poll is
  // switched on again.
  for (const char* id : {"BlogActivation", "iFormActivation", "MLActivation", "DFilesActivation"}) NotAgain(id);

  Page& p = Filled();
  // Lists the disk anew at each call. The pattern matches whole names, so other folders under
  // _iserv do not disturb the checks, and a missing folder gives an empty list.
  const auto serviceFolders = [this] {
    QStringList folders = QDir(FSite->DirOutputPublish() + "_iserv").entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return folders.filter(QRegularExpression("^(blog|form2mail|mailinglist|poll|dlfiles)$"));
  };
  QCheckBox* poll = p.FchkIServices.at(Page::rowPoll).Check;
  poll->click();
  EXPECT_FALSE(FSite->GetUseISPoll());
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_FALSE(p.FchkIServices.at(Page::rowPoll).Help->isEnabled());
  EXPECT_FALSE(serviceFolders().contains("poll"));
  // The services still on must be there too. Without this, an output folder with nothing in it
  // would pass as the poll having been removed.
  EXPECT_TRUE(serviceFolders().contains("form2mail"));
  EXPECT_TRUE(serviceFolders().contains("mailinglist"));
  p.FchkIServices.at(Page::rowForm2mail).Check->click();
  EXPECT_FALSE(serviceFolders().contains("form2mail"));
  // Files are remade for the current state of all rows: the second switch removes form2mail and
  // leaves the mailing list in place.
  EXPECT_TRUE(serviceFolders().contains("mailinglist"));

  // On again: the message, unless the user asked not to see it again, and the files.
  QString shown;
  bool answered = false;
  {
    // The driver must exist before the click, because the click does not return until the message
    // box is closed.
    zvtest::ModalDriver driver({zvtest::ReadAndCancelBox(shown, answered)});
    poll->click();
  }
  EXPECT_TRUE(answered);
  EXPECT_TRUE(shown.contains("The poll service is now active.")) << shown.toStdString();
  // The box was cancelled and the service is on all the same: its answer does not take the switch
  // back.
  EXPECT_TRUE(FSite->GetUseISPoll());
  EXPECT_TRUE(p.FchkIServices.at(Page::rowPoll).Help->isEnabled());
  EXPECT_TRUE(serviceFolders().contains("poll"));
  EXPECT_FALSE(serviceFolders().contains("form2mail"));

  // The PHP of the services switched here (the shared library is checked with the builder).
  QStringList php;
  QDirIterator it(FSite->DirOutputPublish() + "_iserv", {"*.php"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) php << it.next();
  // The form2mail pattern finds nothing here, since that service is still off; it stays in the
  // filter for when the row is on.
  php = php.filter(QRegularExpression("/_iserv/(poll|mailinglist|form2mail)/"));
  // These two checks keep the loop below from passing with no file to look at.
  EXPECT_FALSE(php.filter("/poll/").isEmpty());
  EXPECT_FALSE(php.filter("/mailinglist/").isEmpty());
  // Only the loop needs the php tool, so it is asked for after the checks that can do without it.
  zvtest::NeedPeer("php");
  for (const QString& file : php) {
    QString output;
    // With -l, php parses the file without running it and returns 0 when the syntax is right. The
    // tool's own message is added to a failure.
    EXPECT_EQ(zvtest::RunTool("php", {"-l", file}, &output), 0) << file.toStdString() << output.toStdString();
  }
}

TEST_F(ServicesPage, AFillNeverSwitchesAService) {
  NotAgain("PollActivation");
  Page& p = Filled();
  FSite->SetUseISPoll(false);
  // The setter above counts as a change, so the flag is cleared again and shows only what the
  // fills do.
  FSite->SetModified(false);
  Refill();
  EXPECT_FALSE(p.FchkIServices.at(Page::rowPoll).Check->isChecked());
  // The shop switched form-to-mail off: opening the page follows it without writing.
  FSite->SetUseISForm2mail(false);
  FSite->SetModified(false);
  // Goes in through the menu as a user would. Unlike Refill, the test does not clear
  // FSkipOnActivate here, so the page has to catch up without that help.
  FFrame->OnSubMenuClick(FFrame->MenuButton("dvliServ"));
  EXPECT_FALSE(p.FchkIServices.at(Page::rowForm2mail).Check->isChecked());
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_FALSE(FSite->GetUseISPoll());
  // A check box set by the fill must not run the handler of a user's click, which would also
  // announce itself here.
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
}

TEST_F(ServicesPage, IconsAndConfigureLinksOpenTheOptionsOfAServiceThatIsOn) {
  Page& p = Filled();
  FSite->SetUseISBlog(false);
  Refill();
  {
    // Off: neither the icon nor the link opens anything.
    zvtest::ModalDriver nothing({[](QWidget* w) {
      ADD_FAILURE() << "opened " << w->objectName().toStdString();
      // Closes an unexpected dialog after recording the failure, so the test goes on instead of
      // waiting in it.
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    }});
    p.imgISBlog->click();
    // The signal is sent directly, which also works on a disabled label. It shows that the handler
    // itself looks at the service's state and does not rely on the link being gone.
    Q_EMIT p.FchkIServices.at(Page::rowBlog).Configure->linkActivated("zv-row");
    EXPECT_EQ(nothing.StepsRun(), 0u);
  }

  FSite->SetUseISBlog(true);
  Refill();
  QString opened;
  zvtest::ModalDriver driver({[&opened](QWidget* w) {
    // The class name is kept while the dialog is alive; after the click returns, it may be
    // destroyed.
    opened = w->metaObject()->className();
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  }});
  p.imgISBlog->click();
  EXPECT_EQ(opened, "TZvDialogIServBlogConfig");
}

TEST_F(ServicesPage, BackupAndRestoreRunWithTheWindowControlsDisabled) {
  // The callbacks have to be in the host before the page exists. They capture this pointer by
  // reference, so they find the page assigned after Filled.
  Page* page = nullptr;
  int runs = 0;
  const auto check = [&](TZvSite& site) {
    EXPECT_EQ(&site, FSite.get());
    EXPECT_FALSE(page->isEnabled());
    EXPECT_FALSE(page->btnIServRestoreData->isEnabled());
    EXPECT_FALSE(FFrame->pnlSidebar->isEnabled());
    // A window of its own (the progress window, a message) stays usable.
    QDialog progress(FFrame.get());
    EXPECT_TRUE(progress.isEnabled());
    // Counts the calls, because a callback that never ran would leave the checks inside it unmade
    // and the test green.
    ++runs;
    return true;
  };
  TZvSettingsFrameHost host;
  host.BackupServicesData = check;
  host.RestoreServicesData = check;
  Page& p = Filled(host);
  page = &p;
  p.btnIServBackupData->click();
  // Checked after each run, so the second click starts from controls that were given back.
  EXPECT_TRUE(p.isEnabled());
  p.btnIServRestoreData->click();
  EXPECT_TRUE(p.isEnabled());
  EXPECT_TRUE(FFrame->pnlSidebar->isEnabled());
  EXPECT_EQ(runs, 2);

  // The automatic backup option is written at once.
  p.chkISAutoBackup->click();
  // One click gives "0", so a new site starts with the automatic backup on.
  EXPECT_EQ(FSite->XMLData()->ReadString("site.iserv.autobackup", ""), "0");
  EXPECT_TRUE(FSite->GetModified());
}

TEST_F(ServicesPage, ThePHPTestOfTheHostingWizardRefreshesMarksAndText) {
  bool ok = false;
  TZvSettingsFrameHost host;
  // The answers are stored whatever the result, and only the returned value changes. With false,
  // the site already says "yes" twice while the page must keep its old marks, so the refresh
  // depends on the return value.
  host.RunPHPTest = [&] {
    SetCap("php", "yes");
    SetCap("phpmail", "yes");
    return ok;
  };
  Page& p = Filled(host);
  // The link appears because this host brings a RunPHPTest callback; the new-site test has none
  // and sees no link.
  EXPECT_TRUE(p.lblISerCapPHP->Markup().contains("<a:zv-php-test>"));
  // Cancel: the page shows what it showed.
  Q_EMIT p.lblISerCapPHP->linkActivated("zv-php-test");
  EXPECT_EQ(Marks(p), QList<bool>(5, true));
  ok = true;
  Q_EMIT p.lblISerCapPHP->linkActivated("zv-php-test");
  EXPECT_EQ(Marks(p), QList<bool>(5, false));
  EXPECT_TRUE(p.lblISerCapPHP->Markup().contains("supports all the i-Services"));
}

} // namespace

} // namespace test_ServicesPage
