#include <gtest/gtest.h>

#include <QtCore/QDirIterator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include "fzvDialogCreateDirectory.h"
#include "fzvMainForm.h"
#include "fzvMainFrameStart.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLocale.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvStepToolbar.h"
#include "uzvWorkFrames.h"
#include "zvModalDriver.h"
#include "zvTestSupport.h"

namespace test_fzvMainFrameStart {

// One OnActivate call as a RecordingFrame saw it: the frame's number, whether it was switched on,
// and the tag passed along.
struct Activation {
  int id;
  bool on;
  int tag;
};
// Global because the frames are built by a factory without access to the fixture. Tests clear it
// just before the action they measure, so back() belongs to that action.
std::vector<Activation> GActivations;

// Stands in for the pages listed in WorkFrameTable(), so navigation can be followed without
// building the real pages. The base class still does its own activation work before the call is
// logged.
class RecordingFrame : public TZvCustomMainForm {
public:
  using TZvCustomMainForm::TZvCustomMainForm;
  void OnActivate(bool bActivate, int Tag) override {
    TZvCustomMainForm::OnActivate(bActivate, Tag);
    GActivations.push_back({FFrameID, bActivate, Tag});
  }
};

// What a modal window gets: the folder dialog or a message box (by its answer button).
struct Answer {
  // Called only when the window is a TZvDialogCreateDirectory, and it must itself press a button
  // there. It may stay empty for a message box; an empty function reaching the folder dialog would
  // throw std::bad_function_call.
  std::function<void(TZvDialogCreateDirectory*)> dialog;
  // Object name of the button to click in a message box. In these tests btn1 answers Yes and btn2
  // No, while a default Answer clicks btn4.
  const char* button = "btn4";
};

class StartFrameTest : public zvtest::TempDirTest {
protected:
  void SetUp() override {
    FSaved = ZvFolders();
    // Starting from a copy of the saved folders leaves the fields not set here at their former
    // values.
    TZvFolders f = FSaved;
    f.DataDir = PathOf("user");
    f.SitesDir = PathOf("sites") + u'/';
    SetZvFolders(f);
    QDir().mkpath(PathOf("user/temp"));
    QDir().mkpath(PathOf("sites"));
    WriteFile("user/dovran14.ini", "[General]\r\nlocal=1\r\n");
    SetSettingsIni(nullptr);
    SetMainFormArguments({});
    ClearWorkFrameClasses();
    for (const TZvWorkFrameRow& row : WorkFrameTable())
      RegisterWorkFrameClass(QString::fromLatin1(row.ClassName),
                             [](QWidget* owner) -> TZvCustomMainForm* { return new RecordingFrame(owner); });
    RegisterStartFrame();
    HeadlessAppServices().Reset();
    GActivations.clear();
  }
  void TearDown() override {
    // The form goes first, while the temporary folders and the frame classes are still in place,
    // since closing the site may need them. FForm is null when a test never called Form().
    if (FForm) {
      FForm->CloseSite(true);
      FForm.reset();
    }
    ClearWorkFrameClasses();
    // Drops the site pointer held by the application services, so the next test cannot meet a site
    // of this one.
    AppServices().SetCurrentSite(nullptr);
    HeadlessAppServices().Reset();
    SetSettingsIni(nullptr);
    SetZvFolders(FSaved);
  }
  TZvMainForm& Form() {
    // Built on first use rather than in SetUp, so a test can put sites on disk before the form
    // looks for one to open.
    if (!FForm) FForm = std::make_unique<TZvMainForm>();
    return *FForm;
  }
  // Builds the form if needed. The cast gives null when frame 10 does not exist or is of another
  // class, so tests check it before use.
  TZvMainFrameStart* Start() { return dynamic_cast<TZvMainFrameStart*>(Form().FramePtrFromFrameID(10)); }
  QString DefaultSite() const { return PathOf("sites/defaultV14/site14.xml"); }
  // A site of this version with a title and, optionally, topics and languages.
  QString MakeSite(const QString& folder, const QByteArray& title, const QByteArray& more = {}) {
    // The running program's version is stamped in, so the file counts as a current site and not as
    // a former one to convert. Without topics in "more", the site is treated as empty.
    return WriteFile("sites/" + folder + "/site14.xml",
                     "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site><general><title>" + title +
                         "</title><zvversion>" + ZvVersionString().toUtf8() + "</zvversion></general>" + more +
                         "</site>\r\n");
  }
  void CopyFixture(const QString& name, const QString& to) {
    const QString src = zvtest::Fixture("sites/" + name);
    // Walks files only, so an empty folder of the fixture is not copied.
    QDirIterator it(src, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      // mid(src.size()) keeps the leading slash: ".../former7/Data/home/topic.xml" becomes
      // "/Data/home/topic.xml" and is appended to the target. Hence "to" must not end with a
      // slash.
      zvtest::WriteBytes(PathOf(to) + file.mid(src.size()), zvtest::ReadBytes(file));
    }
  }
  // Runs fn while the modal windows get the answers in order; the texts of the message
  // boxes are returned.
  template <class Fn>
  QStringList Answering(std::vector<Answer> answers, Fn fn) {
    QStringList texts;
    std::vector<zvtest::ModalDriver::Step> steps;
    // Builds one step per expected window, so the answers must match the windows in number and
    // order. The answer is captured by copy, but texts by reference, which is fine as the steps
    // run before this method returns.
    for (const Answer& a : answers)
      steps.push_back([&texts, a](QWidget* w) {
        // The folder dialog adds nothing to texts. Two answers can therefore yield one text, as
        // when a message box is followed by the dialog.
        if (auto* d = qobject_cast<TZvDialogCreateDirectory*>(w)) {
          a.dialog(d);
          return;
        }
        // qt_msgbox_label is the object name QMessageBox gives its text label.
        if (auto* label = w->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) texts << label->text();
        if (auto* b = zvtest::Child<QAbstractButton>(w, a.button)) b->click();
      });
    // Must exist before fn runs: a modal window blocks fn until something closes it, and that is
    // the driver's job.
    zvtest::ModalDriver driver(steps, 10000);
    fn();
    EXPECT_FALSE(driver.TimedOut());
    return texts;
  }
  static QStringList Items(QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
  }
  // Exact match on the shown text; -1 when there is no such row, which setCurrentRow would take as
  // "no selection".
  static int RowOf(QListWidget* l, const QString& text) {
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->text() == text) return i;
    return -1;
  }
  TZvFolders FSaved;
  std::unique_ptr<TZvMainForm> FForm;
};

TEST_F(StartFrameTest, TheLoneEmptyDefaultSiteGoesOnAsANewSite) {
  TZvMainForm& w = Form();
  // With an empty sites folder the form makes a default site by itself and sets this flag.
  ASSERT_TRUE(w.FNewDefaultSite);
  EXPECT_TRUE(w.IsSiteEmpty());
  EXPECT_TRUE(w.IsSiteEmpty(DefaultSite()));
  EXPECT_EQ(w.GetLastOpenSite(), DefaultSite());
  // Forgets the activations from building the form, so the log below starts with GotoFrame.
  GActivations.clear();
  w.GotoFrame(10, 0);
  TZvMainFrameStart* s = Start();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->lbxMRU->count(), 1);
  EXPECT_TRUE(s->rbtConvertOldSite->isHidden()) << "no former sites: no choice";
  EXPECT_FALSE(s->dvlBack->isHidden()) << "tag 1 shows Cancel";
  ASSERT_FALSE(GActivations.empty());
  EXPECT_EQ(GActivations.back().id, 20) << "went on to the new-site page";
  EXPECT_EQ(w.GetActiveFrame()->FFrameID, 20);
}

TEST_F(StartFrameTest, ListsOpensAndRefusesLockedSites) {
  // The topic makes Alpha a site with content, while Beta, made without one, counts as empty. Both
  // marks are checked below.
  const QString alpha = MakeSite("alpha", "Alpha", "<topics><topic uid=\"a1\" type=\"page\"/></topics>");
  const QString beta = MakeSite("beta", "Beta & Co");
  TZvMainForm& w = Form();
  // The first start takes the first site of the sites folder.
  ASSERT_EQ(w.CurrentSite()->SiteFileName(), alpha);
  w.GotoFrame(10, 99);
  TZvMainFrameStart* s = Start();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->dvlBack->isHidden());
  EXPECT_EQ(Items(s->lbxMRU), (QStringList{"Alpha", "Beta & Co"}));
  EXPECT_EQ(s->CardPanelSitesList->currentWidget(), s->cpnlMRU);
  // The open site is selected and drawn bold; empty sites are marked.
  const TZvSiteMeta* selected = s->SelectedMeta(s->lbxMRU);
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->sitefile, alpha);
  EXPECT_TRUE(s->ItemLook(*selected).bold);
  EXPECT_FALSE(s->ItemLook(*selected).empty);
  const int betaRow = RowOf(s->lbxMRU, "Beta & Co");
  ASSERT_GE(betaRow, 0);
  EXPECT_TRUE(s->ItemLook(*s->MetaOf(s->lbxMRU, betaRow)).empty) << "a site without topics";
  // A site below the sites folder is shown relative to it, without the file name. One elsewhere
  // keeps its full path, with "&" doubled because a Qt label reads a single one as a shortcut
  // mark.
  EXPECT_EQ(TZvMainFrameStart::FolderLine(beta, SitesDir()), "Zarvo Sites/beta/");
  EXPECT_EQ(TZvMainFrameStart::FolderLine(PathOf("x&y/site7.xml"), SitesDir()), PathOf("x&&y/"));
  s->grab();  // paints every row once through the delegate

  // Open a recent site: it becomes the open site, the overview shows its general page.
  s->lbxMRU->setCurrentRow(betaRow);
  GActivations.clear();
  s->dvlSiteOpen->click();
  ASSERT_NE(w.CurrentSite(), nullptr);
  EXPECT_EQ(w.CurrentSite()->SiteFileName(), beta);
  EXPECT_EQ(w.GetActiveFrame()->FFrameID, 20);
  ASSERT_FALSE(GActivations.empty());
  // Tag 3 follows a site that was really opened; choosing the site already open gives tag 0
  // further down.
  EXPECT_EQ(GActivations.back().tag, 3);
  EXPECT_EQ(w.GetLastOpenSite(), beta) << "recorded first in the recent list";

  // The open site again: the frame only moves on.
  w.GotoFrame(10, 0);
  // The row is looked up again by title, since opening Beta moved it in the recent list and an old
  // index could point to another site.
  s->lbxMRU->setCurrentRow(RowOf(s->lbxMRU, "Beta & Co"));
  GActivations.clear();
  s->dvlSiteOpen->click();
  EXPECT_EQ(w.CurrentSite()->SiteFileName(), beta);
  ASSERT_FALSE(GActivations.empty());
  EXPECT_EQ(GActivations.back().id, 20);
  EXPECT_EQ(GActivations.back().tag, 0);

  // A site held by another window is refused, for opening and for deleting.
  w.GotoFrame(10, 0);
  {
    // A second lock object on the same file plays the other window. It is held for this block
    // only.
    TZvSiteLock other(alpha);
    ASSERT_TRUE(other.TryLock());
    s->lbxMRU->setCurrentRow(RowOf(s->lbxMRU, "Alpha"));
    EXPECT_TRUE(s->ItemLook(*s->SelectedMeta(s->lbxMRU)).locked);
    // The doubled braces make a list of one default answer, so exactly one message box is
    // expected. A single empty pair would mean no window at all.
    QStringList shown = Answering({{}}, [&] { s->dvlSiteOpen->click(); });
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains("Alpha is already opened in another Zarvo window"));
    EXPECT_EQ(w.CurrentSite()->SiteFileName(), beta);
    // The slot is called directly and works on the selected row. The file must survive the
    // refusal.
    shown = Answering({{}}, [&] { s->OnSiteDelete(nullptr); });
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(alpha));
    other.Unlock();
  }

  // Deleting the open site is refused.
  s->lbxMRU->setCurrentRow(RowOf(s->lbxMRU, "Beta & Co"));
  QStringList shown = Answering({{}}, [&] { s->OnSiteDelete(nullptr); });
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown.first().contains("can't be deleted"));
}

TEST_F(StartFrameTest, OpeningInANewWindowStartsTheProgramWithTheLaunchToken) {
  const QString alpha = MakeSite("alpha", "Alpha");
  const QString beta = MakeSite("beta", "Beta");
  TZvMainForm& w = Form();
  ASSERT_EQ(w.CurrentSite()->SiteFileName(), alpha);
  w.GotoFrame(10, 0);
  TZvMainFrameStart* s = Start();
  const QString record = PathOf("args.txt");
  // The fake program writes its arguments one per line to a ".part" file and then renames it. The
  // record thus appears only when complete, and waiting for its existence is enough.
  s->FProgramPath = WriteFile("fake.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + record.toUtf8() + ".part\"\nmv \"" +
                                             record.toUtf8() + ".part\" \"" + record.toUtf8() + "\"\n");
  // The script needs the execute right to be started and the read right so that the shell can load
  // it.
  QFile::setPermissions(s->FProgramPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  s->lbxMRU->setCurrentRow(RowOf(s->lbxMRU, "Beta"));
  // Ctrl held on Open: another instance, nothing opened here.
  HeadlessAppServices().SetModifiers(Qt::ControlModifier);
  // The modifier state is read during the click, so it is set just before and cleared right after,
  // or the later clicks would count as Ctrl clicks too.
  s->dvlSiteOpen->click();
  HeadlessAppServices().SetModifiers(Qt::NoModifier);
  ASSERT_TRUE(zvtest::WaitFor([&] { return QFileInfo::exists(record); }));
  // The last argument also ends with a newline, which would otherwise add an empty entry and break
  // the comparison.
  const QStringList args = QString::fromUtf8(zvtest::ReadBytes(record)).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(args, TZvMainForm::BuildParamList(beta));
  EXPECT_TRUE(TZvMainForm::CheckParamStr(args));
  EXPECT_EQ(w.CurrentSite()->SiteFileName(), alpha);
  // While publishing only the new-window command is served.
  QFile::remove(record);
  w.FPublishing = true;
  // Open is expected to leave the current site alone while FPublishing is set; the old record was
  // removed first, so the one awaited below is a new start.
  s->dvlSiteOpen->click();
  s->sbtSiteOpenInNewWindow->click();
  ASSERT_TRUE(zvtest::WaitFor([&] { return QFileInfo::exists(record); }));
  EXPECT_EQ(w.CurrentSite()->SiteFileName(), alpha);
  w.FPublishing = false;
}

TEST_F(StartFrameTest, DeletingAsksAndPutsTheOpenSiteBack) {
  const QString alpha = MakeSite("alpha", "Alpha", "<topics><topic uid=\"a1\" type=\"page\"/></topics>");
  const QString beta = MakeSite("beta", "Beta");
  TZvMainForm& w = Form();
  // Kept to compare by address later: the same object must still be open after the deletion, not a
  // reopened copy of the site.
  TZvSite* open = w.CurrentSite();
  w.GotoFrame(10, 0);
  TZvMainFrameStart* s = Start();
  s->lbxMRU->setCurrentRow(RowOf(s->lbxMRU, "Beta"));
  // No: nothing happens.
  QStringList shown = Answering({{{}, "btn2"}}, [&] { s->OnSiteDelete(nullptr); });
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown.first().contains("permanently delete all the data of the website \"Beta\""));
  EXPECT_TRUE(QFileInfo::exists(beta));
  // Yes: the folder goes, the open site stays the current one.
  shown = Answering({{{}, "btn1"}, {}}, [&] { s->OnSiteDelete(nullptr); });
  EXPECT_FALSE(QFileInfo::exists(PathOf("sites/beta")));
  // The other sites of the folder stay.
  EXPECT_TRUE(QFileInfo::exists(alpha));
  EXPECT_TRUE(QFileInfo::exists(PathOf("sites")));
  EXPECT_EQ(w.CurrentSite(), open);
  EXPECT_EQ(AppServices().CurrentSite(), open);
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown.last(), "website successfully deleted.");
  EXPECT_EQ(RowOf(s->lbxMRU, "Beta"), -1);
  // Some row must stay selected after the deleted one has gone, so the page's commands still have
  // a site to act on.
  EXPECT_GE(s->lbxMRU->currentRow(), 0);
}

TEST_F(StartFrameTest, FormerSiteImportedIntoTheEmptyDefaultSite) {
  TZvMainForm& w = Form();
  ASSERT_TRUE(w.FNewDefaultSite);
  // Copied after the form was built, so the form found an empty folder and made its default site.
  // The lists pick the former site up at GotoFrame.
  CopyFixture("former7", "sites/bakery");
  // The bytes are kept to prove that an import works on a copy and leaves its source unchanged.
  const QByteArray original = ReadFile("sites/bakery/site7.xml");
  w.GotoFrame(10, 0);
  TZvMainFrameStart* s = Start();
  // The former site is offered, the recent list stays the first choice.
  ASSERT_EQ(s->lbxSiteList->count(), 1);
  EXPECT_FALSE(s->rbtConvertOldSite->isHidden());
  s->rbtConvertOldSite->click();
  EXPECT_EQ(s->CardPanelSitesList->currentWidget(), s->cpnlSiteList);
  EXPECT_EQ(s->dvlSiteOpen->text(), "Import");
  s->lbxSiteList->setCurrentRow(0);
  // No dialog: the empty default site is replaced in its own folder.
  const QStringList shown = Answering({}, [&] { s->dvlSiteOpen->click(); });
  EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
  ASSERT_NE(w.CurrentSite(), nullptr);
  EXPECT_EQ(w.CurrentSite()->SiteFileName(), DefaultSite());
  EXPECT_EQ(w.CurrentSite()->GetName(), "Old bakery");
  EXPECT_TRUE(QFileInfo::exists(PathOf("sites/defaultV14/Data/home/topic.xml")));
  EXPECT_TRUE(QFileInfo::exists(PathOf("sites/defaultV14/Design/_media/bread.jpg.txt")));
  // The old main file must not remain beside site14.xml in the target, though the data and design
  // files are carried over.
  EXPECT_FALSE(QFileInfo::exists(PathOf("sites/defaultV14/site7.xml")));
  EXPECT_FALSE(QString::fromUtf8(ReadFile("sites/defaultV14/site14.xml")).contains("lastpublicationdate"));
  // The original is as it was.
  EXPECT_EQ(ReadFile("sites/bakery/site7.xml"), original);
  EXPECT_TRUE(QFileInfo::exists(PathOf("sites/bakery/Data/home/topic.xml")));
}

TEST_F(StartFrameTest, FormerSiteImportedIntoANamedFolder) {
  const QString alpha = MakeSite("alpha", "Alpha");
  CopyFixture("former7", "old/bakery");
  const QByteArray original = ReadFile("old/bakery/site7.xml");
  TZvMainForm& w = Form();
  // Makes Alpha the open site, so the checks for a cancelled and a completed import have a known
  // starting point.
  ASSERT_TRUE(w.OpenSite(alpha, false, false, false));
  // Alpha has no topic: the user is asked before it is replaced; No leads to the dialog.
  Answer no{{}, "btn2"};
  Answer cancel{[](TZvDialogCreateDirectory* d) { d->btnCancel->click(); }};
  // Both windows are answered, but only the question returns a text, hence the size of 1 below.
  QStringList shown = Answering({no, cancel}, [&] {
    EXPECT_FALSE(w.OpenSite(PathOf("old/bakery/site7.xml"), false, false, false));
  });
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown.first().contains("no page yet"));
  EXPECT_EQ(w.CurrentSite()->SiteFileName(), alpha) << "cancelled: the open site stays";

  QString title;
  Answer name{[&title](TZvDialogCreateDirectory* d) {
    title = d->edtDirname->text();
    // The typed name serves twice: as the site's title unchanged, and as the folder name in the
    // form "bakery-copy".
    d->edtDirname->setText("Bakery copy");
    d->btnOK->click();
  }};
  shown = Answering({no, name}, [&] { EXPECT_TRUE(w.OpenSite(PathOf("old/bakery/site7.xml"), false, false, false)); });
  EXPECT_EQ(title, "Old bakery") << "the dialog proposes the former title";
  ASSERT_NE(w.CurrentSite(), nullptr);
  EXPECT_EQ(w.CurrentSite()->SiteFileName(), PathOf("sites/bakery-copy/site14.xml"));
  EXPECT_EQ(w.CurrentSite()->GetName(), "Bakery copy");
  EXPECT_TRUE(QFileInfo::exists(alpha)) << "the open site was only closed";
  EXPECT_EQ(ReadFile("old/bakery/site7.xml"), original);
  EXPECT_FALSE(QFileInfo::exists(PathOf("old/bakery/site14.xml")));
  // A folder with ".import" in its name would be an unfinished import left among the sites.
  QStringList leftovers = QDir(PathOf("sites")).entryList({"*.import*"}, QDir::Dirs);
  EXPECT_TRUE(leftovers.isEmpty());
}

TEST_F(StartFrameTest, FailingImportLeavesNothingBehind) {
  TZvMainForm& w = Form();
  CopyFixture("former7", "old/bakery");
  // Turns off the route in which a fresh default site is replaced without the folder dialog; this
  // test needs the dialog to reach the bad parent folder.
  w.FNewDefaultSite = false;
  // A parent folder where nothing can be made.
  w.FNewSiteRootPath = "/proc/";
  Answer no{{}, "btn2"};
  Answer ok{[](TZvDialogCreateDirectory* d) { d->btnOK->click(); }};
  // The question about replacing the open site comes only when that site is empty, so the answer
  // list is built to match. One answer too many or too few would upset the order.
  const bool asked = w.IsSiteEmpty();
  std::vector<Answer> answers;
  if (asked) answers.push_back(no);
  answers.push_back(ok);
  Answering(answers, [&] { EXPECT_FALSE(w.OpenSite(PathOf("old/bakery/site7.xml"), false, false, false)); });
  // The failure is reported through the application services and not in a message box, so it is
  // read here and not from Answering.
  const QStringList told = HeadlessAppServices().Messages();
  ASSERT_FALSE(told.isEmpty());
  EXPECT_TRUE(told.last().contains("An error occurred while converting your website"));
  EXPECT_TRUE(QFileInfo::exists(PathOf("old/bakery/site7.xml")));
  EXPECT_FALSE(QFileInfo::exists(PathOf("old/bakery/site14.xml")));
  // The title "Old bakery" would have given the folder "old-bakery".
  EXPECT_FALSE(QFileInfo::exists("/proc/old-bakery"));
}

TEST_F(StartFrameTest, RestoredFormerSiteIsConvertedInPlace) {
  TZvMainForm& w = Form();
  CopyFixture("former7", "sites/restored");
  // The third argument is true here, unlike in the other OpenSite calls. It converts the site in
  // its own folder without asking, so site7.xml is replaced by site14.xml instead of being kept.
  const QStringList shown =
      Answering({}, [&] { EXPECT_TRUE(w.OpenSite(PathOf("sites/restored/site7.xml"), false, true, false)); });
  EXPECT_TRUE(shown.isEmpty());
  ASSERT_NE(w.CurrentSite(), nullptr);
  EXPECT_EQ(w.CurrentSite()->SiteFileName(), PathOf("sites/restored/site14.xml"));
  EXPECT_FALSE(QFileInfo::exists(PathOf("sites/restored/site7.xml")));
  EXPECT_EQ(w.CurrentSite()->GetName(), "Old bakery") << "the name is not changed";
  EXPECT_FALSE(QString::fromUtf8(ReadFile("sites/restored/site14.xml")).contains("lastpublicationdate"));
}

TEST_F(StartFrameTest, SiteLanguagesAndTheInterfaceLanguage) {
  const QString multi = MakeSite("multi", "Multi",
                                 "<multilingual><enabled>1</enabled><languages><en/><de/></languages></multilingual>");
  QString text = QString::fromUtf8(ReadFile("sites/multi/site14.xml"));
  // MakeSite has no parameter for the main language, so it is patched into the text before the
  // form reads the file.
  text.replace("<general>", "<general><lcid>1036</lcid>");
  WriteFile("sites/multi/site14.xml", text.toUtf8());
  MakeSite("single", "Single");
  TZvMainForm& w = Form();
  QComboBox* langs = w.pnlToolbar->cbxLangs;
  ASSERT_TRUE(w.OpenSite(PathOf("sites/single/site14.xml"), false, false, false));
  EXPECT_FALSE(langs->isEnabled()) << "a site of one language";
  EXPECT_EQ(langs->count(), 0);
  ASSERT_TRUE(w.OpenSite(multi, false, false, false));
  // The main language comes first and the listed ones follow: lcid 1036 gives "fr" at 0, then "en"
  // at 1 and "de" at 2.
  ASSERT_EQ(langs->count(), 3);
  EXPECT_TRUE(langs->itemText(0).endsWith("=fr"));
  EXPECT_TRUE(langs->itemText(1).endsWith("=en"));
  EXPECT_EQ(langs->itemText(2), LanguageNameFromCode("de") + "=de");
  EXPECT_EQ(w.GetLangIndex("de"), 2);
  // The lookup is case-sensitive and gives -1 for an unknown code.
  EXPECT_EQ(w.GetLangIndex("DE"), -1);
  // The choice becomes the language being edited and survives a refill.
  langs->setCurrentIndex(1);
  w.cbxLangsChange(langs);
  EXPECT_EQ(w.CurrentSite()->FML_LangISO639, "en");
  // Refilling rebuilds the entries, so the selection has to be found again from the language being
  // edited: "en" is index 1.
  w.FillLangList();
  EXPECT_EQ(langs->currentIndex(), 1);

  // The interface language: stored, and switched at once only when asked.
  BindZvTextDomain(zvtest::DataDir() + "/locale");
  w.GotoFrame(10, 0);
  TZvMainFrameStart* s = Start();
  // Read before any switch, as the reference for both the unchanged label and the return to
  // English.
  const QString english = s->Label10->text();
  w.SetLanguage("de", false);
  EXPECT_EQ(SettingsIni().ReadString("General", "Language", ""), "de");
  EXPECT_EQ(s->Label10->text(), english);
  w.SetLanguage("fr", true);
  EXPECT_EQ(s->Label10->text(), "Ouvrir ou importer un site web");
  // ZvTr runs after the switch, so the expected text is the French one; the label must have been
  // translated again, not just stored in the settings.
  EXPECT_EQ(s->lblImportHint->text(), ZvTr("Websites are copied before import so they remain editable with the former "
                                           "version of Zarvo used to design them."));
  // Switches back, which shows that the change works in both directions and leaves English set at
  // the end.
  w.SetLanguage("en", true);
  EXPECT_EQ(s->Label10->text(), english);
}

} // namespace test_fzvMainFrameStart
