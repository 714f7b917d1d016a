/*
 * Covers the contact list of the notification page, from text lines to the site's store. The first
 * tests check parsing, writing and decoding of contact lines without any window. The others open
 * the page with NotifyPage, act through its handlers and compare Rows(), the list sorted by name,
 * with Store(), the contacts in the order they were added. Answers are queued with QueueButton and
 * dialog steps given to a ModalDriver before the handler that needs them goes on, because it does
 * not return until they are used. The last test follows an added contact up to the question asked
 * on closing.
 */
#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtCore/QFileInfo>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include "fzvDialogContact.h"
#include "zvFrameControls.h"
#include "fzvDialogExportContacts.h"
#include "uzvContactLines.h"
#include "zvNotifyFixture.h"

namespace test_ContactList {

using zvtest::ModalDriver;

TEST(ContactListLines, ImportLinesAreParsedAndChecked) {
  struct TCase {
    const char* line;
    bool accepted;
    const char* name;
    const char* email;
  };
  const TCase cases[] = {
      {"\"Jean\" <JEAN@EXAMPLE.ORG>", true, "Jean", "jean@example.org"},
      {"  \" Marie Curie \"   <marie@lab.example.fr>  ", true, "Marie Curie", "marie@lab.example.fr"},
      {"paul.durand@example.com", true, "paul.durand", "paul.durand@example.com"},
      {"<Anne@Example.com>", true, "anne", "anne@example.com"},
      {"a@b.c", false, "", ""},                                     // five characters: too short
      {"someone@example.abcdefghijklmnopqrstu", false, "", ""},     // a last label of 21 letters
      {"someone@example.abcdefghijklmnopqrst", true, "someone", "someone@example.abcdefghijklmnopqrst"},
      {"someone@example.123", false, "", ""},                       // digits in the last label
      {"not an address at all", false, "", ""},
      {"\"Only a name\"", false, "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.line);
    TZvContactLine contact;
    // A wrong verdict ends the test here, and SCOPED_TRACE names the line being read.
    ASSERT_EQ(ParseContactLine(QString::fromUtf8(c.line), contact), c.accepted);
    if (!c.accepted) continue;
    EXPECT_EQ(contact.Name, QString::fromUtf8(c.name));
    EXPECT_EQ(contact.Email, QString::fromUtf8(c.email));
  }
}

// Names with double quotes, backslashes and line breaks are written so that the import reads
// each contact back from its one line, the names as they were (line breaks as blanks).
TEST(ContactListLines, NamesWithQuotesAndBackslashesComeBackWhole) {
  const QList<TZvContactLine> contacts = {{"Ann \"Nan\" Lee", "ann@example.org"},
                                          {"C:\\temp\\", "c@example.org"},
                                          {"\"", "q@example.org"},
                                          {"Two\r\nlines", "two@example.org"},
                                          {"Plain", "plain@example.org"}};
  const QString text = ContactLinesText(contacts, false);
  EXPECT_EQ(text.split("\r\n")[0], "\"Ann \\\"Nan\\\" Lee\" <ann@example.org>");
  // The doubled last backslash matters most: a single one before the closing quote would read as
  // an escaped quote, and the name would run on into the address.
  EXPECT_EQ(text.split("\r\n")[1], "\"C:\\\\temp\\\\\" <c@example.org>");
  const QStringList lines = text.split("\r\n");
  // Five contacts must give five lines. A line break kept from the name "Two\r\nlines", or one
  // written after the last contact, would make a sixth.
  ASSERT_EQ(lines.size(), contacts.size());
  for (qsizetype i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i].toStdString());
    TZvContactLine back;
    ASSERT_TRUE(ParseContactLine(lines[i], back));
    // A CR LF pair comes back as one blank, so that name reads "Two lines"; the other names must
    // match character for character.
    EXPECT_EQ(back.Name, QString(contacts[i].Name).replace("\r\n", " "));
    EXPECT_EQ(back.Email, contacts[i].Email);
  }
  // A backslash before another character stays in the name, as older files wrote it.
  TZvContactLine old;
  ASSERT_TRUE(ParseContactLine("\"D:\\x\" <d@example.org>", old));
  EXPECT_EQ(old.Name, "D:\\x");
  // An address longer than any address may be is skipped.
  EXPECT_FALSE(ParseContactLine(QString(250, u'a') + "@example.org", old));
}

TEST(ContactListLines, ImportFilesAreDecodedByMarkThenUtf8ThenWindows1252) {
  // The mark EF BB BF selects UTF-8 and does not show up in the text.
  EXPECT_EQ(DecodeContactsFile("\xEF\xBB\xBF\"Ren\xC3\xA9\" <r@example.org>"), QString::fromUtf8("\"Ren\u00e9\" <r@example.org>"));
  EXPECT_EQ(DecodeContactsFile("\"Ren\xC3\xA9\" <r@example.org>"), QString::fromUtf8("\"Ren\u00e9\" <r@example.org>"));
  // In UTF-8, E9 must be followed by continuation bytes and a blank is none, so the whole file
  // falls back to Windows-1252, where E9 is é and 80 is the euro sign.
  EXPECT_EQ(DecodeContactsFile("\"Ren\xE9 \x80\" <r@example.org>"), QString::fromUtf8("\"Ren\u00e9 \u20ac\" <r@example.org>"));
  // FF FE marks UTF-16 with the low byte first. The lengths are given because the text holds zero
  // bytes, at which a plain C string would end.
  EXPECT_EQ(DecodeContactsFile(QByteArray("\xFF\xFE", 2) + QByteArray("a\0b\0", 4)), QStringLiteral("ab"));
}

// Adds nothing to the fixture; it names the group of tests, including the one in the reopened
// namespace below.
class ContactListTest : public zvtest::NotifyFixture {};

TEST_F(ContactListTest, TotalShowsFromTwoContactsAndFollowsTheStore) {
  TZvMainFrameEnd* f = NotifyPage({{"Zoe", "zoe@example.org"}});
  EXPECT_EQ(Rows(), QStringList{"Zoe <zoe@example.org>"});
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "lblTotalContacts")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<QPushButton>(*f, "dvlDeleteAllContacts")->isEnabled());
  // Editing needs a selected row, and the page opens without one.
  EXPECT_FALSE(zvtest::Ctl<QToolButton>(*f, "sbtEditContact")->isEnabled());
  Site().ImportContact("adam", "adam@example.org");
  // The contact went straight into the store, so the page is opened again to show it.
  f = NotifyPage();
  // Sorted by name without regard to case.
  EXPECT_EQ(Rows(), (QStringList{"adam <adam@example.org>", "Zoe <zoe@example.org>"}));
  EXPECT_FALSE(zvtest::Ctl<QLabel>(*f, "lblTotalContacts")->isHidden());
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblTotalContacts")->text(), "Contacts: 2");
  zvtest::Ctl<QTreeWidget>(*f, "lvwContacts")
      ->setCurrentItem(zvtest::Ctl<QTreeWidget>(*f, "lvwContacts")->topLevelItem(1));
  EXPECT_TRUE(zvtest::Ctl<QToolButton>(*f, "sbtEditContact")->isEnabled());
  EXPECT_TRUE(zvtest::Ctl<QToolButton>(*f, "sbtDeleteContact")->isEnabled());
}

TEST_F(ContactListTest, ImportTwiceAddsOnceAndCountsZeroTheSecondTime) {
  TZvMainFrameEnd* f = NotifyPage();
  // Two of the five lines count: the third repeats Jean's address, which differs from the first
  // only in case, the fourth has a last label of 21 letters and the fifth is a five-character
  // address. The line ends are mixed, CR LF and LF.
  const QString file = WriteFile("list.txt", "\"Jean\" <JEAN@EXAMPLE.ORG>\r\nbob@example.net\n\"Jean Bis\" <jean@example.org>\r\n"
                                             "bad@example.abcdefghijklmnopqrstu\r\nx@y.z\r\n");
  f->SetOpenTextFile([file](const QString&, const QString&) { return file; });
  HeadlessAppServices().QueueButton(mbYes);
  f->dvlImportContactClick();
  EXPECT_EQ(Messages().last(), "2 new email(s) imported");
  // The page sorts by name, so bob comes before Jean, while the store below keeps the order of the
  // file. The name from the first of the two Jean lines wins.
  EXPECT_EQ(Rows(), (QStringList{"bob <bob@example.net>", "Jean <jean@example.org>"}));
  EXPECT_EQ(Store(), (QStringList{"Jean <jean@example.org>", "bob <bob@example.net>"}));
  EXPECT_TRUE(Site().GetModified());

  HeadlessAppServices().QueueButton(mbYes);
  f->dvlImportContactClick();
  EXPECT_EQ(Messages().last(), "0 new email(s) imported");
  EXPECT_EQ(Store().size(), 2);

  // Not confirmed: nothing is read.
  const qsizetype before = Messages().size();
  HeadlessAppServices().QueueButton(mbNo);
  f->dvlImportContactClick();
  // The one new message is the question itself; an import that ran would add its result as well.
  EXPECT_EQ(Messages().size(), before + 1);
}

// A file with a line longer than a contact's, or larger than a contact list, is refused with
// a message naming it and adds nothing.
TEST_F(ContactListTest, OversizedFilesAreRefusedNamingThem) {
  TZvMainFrameEnd* f = NotifyPage();
  // The first line is a valid contact, so the empty store checked below shows that lines before
  // the refused one are not kept either.
  const QString longLine =
      WriteFile("long.txt", "bob@example.net\r\n\"" + QByteArray(3000, 'n') + "\" <ann@example.org>\r\n");
  const QString large = PathOf("large.txt");
  {
    // The file is closed at the end of this block, so its whole content is written before the
    // import reads it.
    QFile out(large);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    const QByteArray line = "someone@example.org\r\n";
    // 17 << 20 is 17,825,792; divided by the 21 bytes of a line it gives 848,847 lines, or
    // 17,825,787 bytes, about a megabyte past the 16 MB limit.
    for (int i = 0; i < (17 << 20) / line.size(); ++i) out.write(line);
  }
  const struct {
    QString file;
    QString reason;
  } cases[] = {{longLine, "Line 2 of the contacts file is longer than 2000 characters."},
               {large, "The contacts file is larger than 16 MB."}};
  for (const auto& c : cases) {
    f->SetOpenTextFile([&c](const QString&, const QString&) { return c.file; });
    HeadlessAppServices().QueueButton(mbYes);
    f->dvlImportContactClick();
    const QStringList messages = Messages();
    // The entry before the last is read below, so there must be at least two.
    ASSERT_GE(messages.size(), 2);
    EXPECT_EQ(messages.last(), "0 new email(s) imported");
    // The refusal comes first, with the path on a line of its own, and the count of zero still
    // follows it.
    EXPECT_EQ(messages[messages.size() - 2], c.reason + "\n" + c.file);
    EXPECT_TRUE(Store().isEmpty());
  }
}

TEST_F(ContactListTest, ExportWithNamesThenImportIntoAnEmptySiteGivesTheSameList) {
  TZvMainFrameEnd* f = NotifyPage({{"Ren\u00e9 \u0141ukasz", "rene@example.org"}, {"Anna", "anna@example.com"}});
  QDir().mkpath(PathOf("out"));
  f->SetBrowseFolder([this](const QString&, const QString&) { return PathOf("out"); });
  // The driver must exist before the export starts, because the handler does not return until the
  // dialog has been closed.
  ModalDriver driver({[](QWidget* w) {
    auto* dlg = qobject_cast<TZvDialogExportContacts*>(w);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->rbtEmailsWithNames->isChecked());
    dlg->btnBrowseExportPath->click();
    dlg->btnOK->click();
  }});
  f->dvlExportContactClick();
  ASSERT_FALSE(driver.TimedOut());
  EXPECT_EQ(Messages().last(), "your \"contacts.txt\" file has been fully exported to folder: " + PathOf("out") + "/");
  // Sorted by name and joined with CR LF, with nothing after the last line and no mark at the
  // start. Comparing bytes also fixes the encoding as UTF-8.
  EXPECT_EQ(ReadFile("out/contacts.txt"),
            QString("\"Anna\" <anna@example.com>\r\n\"Ren\u00e9 \u0141ukasz\" <rene@example.org>").toUtf8());
  EXPECT_EQ(Site().ReadStrSetting("site.general.export", "folder", ""), PathOf("out"));
  // Kept as the reference for the list after the import.
  const QStringList exported = Rows();

  // Delete all, then import the file back.
  HeadlessAppServices().QueueButton(mbYes);
  f->dvlDeleteAllContactsClick();
  EXPECT_TRUE(Rows().isEmpty());
  EXPECT_TRUE(Store().isEmpty());
  EXPECT_FALSE(zvtest::Ctl<QPushButton>(*f, "dvlDeleteAllContacts")->isEnabled());
  const QString file = PathOf("out/contacts.txt");
  f->SetOpenTextFile([file](const QString&, const QString&) { return file; });
  HeadlessAppServices().QueueButton(mbYes);
  f->dvlImportContactClick();
  EXPECT_EQ(Rows(), exported);

  // Addresses only, over the existing file once its replacement is confirmed.
  ModalDriver again({[](QWidget* w) {
    auto* dlg = qobject_cast<TZvDialogExportContacts*>(w);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->edtExportPath->text(), dlg->FExportPath);
    dlg->rbtEmailsOnly->setChecked(true);
    // Queued inside the step, since the question about replacing the file comes up once OK is
    // clicked.
    HeadlessAppServices().QueueButton(mbYes);
    dlg->btnOK->click();
  }});
  f->dvlExportContactClick();
  EXPECT_EQ(ReadFile("out/contacts.txt"), "anna@example.com\r\nrene@example.org");
}

TEST_F(ContactListTest, AnEmptyListIsNotExportedNorCopied) {
  TZvMainFrameEnd* f = NotifyPage();
  // A known text, so that an unwanted copy would show as a change of the clipboard.
  QGuiApplication::clipboard()->setText("kept");
  f->btnExportContactsToQuiplyClick();
  EXPECT_EQ(Messages().last(), "Your current list of Zarvo contacts is empty.");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
  // The direct call checks the return value and that no empty file is left behind.
  EXPECT_FALSE(f->ExportContactsToFile(PathOf("contacts.txt"), true));
  EXPECT_FALSE(QFile::exists(PathOf("contacts.txt")));

  Site().ImportContact("Jean", "jean@example.org");
  Site().ImportContact("Anna", "anna@example.com");
  f = NotifyPage();
  f->btnExportContactsToQuiplyClick();
  // The addresses follow the order of the page: Anna is first although Jean was added before.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "anna@example.com\r\njean@example.org");
  EXPECT_TRUE(Messages().last().startsWith("The emails of your contacts have been copied to your clipboard."));
  // The button sits in the Quiply page's button row, after its first button.
  EXPECT_TRUE(
      zvtest::Ctl<QWidget>(*f, "tabQuiply")->isAncestorOf(zvtest::Ctl<QPushButton>(*f, "btnExportContactsToQuiply")));
  EXPECT_EQ(zvtest::Ctl<QWidget>(*f, "pnlQuiplyButtons")
                ->layout()
                ->indexOf(zvtest::Ctl<QPushButton>(*f, "btnExportContactsToQuiply")),
            1);
}

TEST_F(ContactListTest, AddEditAndDeleteGoThroughTheStore) {
  TZvMainFrameEnd* f = NotifyPage({{"Jean", "jean@example.org"}});
  ModalDriver add({[](QWidget* w) {
    auto* dlg = qobject_cast<TZvDialogContact*>(w);
    ASSERT_NE(dlg, nullptr);
    // OK is off while the fields are empty. click() does nothing on a disabled button, so the
    // click below also shows that a name and an address turn it on.
    EXPECT_FALSE(zvtest::Ctl<QPushButton>(*dlg, "btnOK")->isEnabled());
    zvtest::Ctl<QLineEdit>(*dlg, "edtContactName")->setText("Paul");
    zvtest::Ctl<QLineEdit>(*dlg, "edtContactEmail")->setText("paul@example.net");
    zvtest::Ctl<QPushButton>(*dlg, "btnOK")->click();
  }});
  f->dvlAddContactClick();
  EXPECT_EQ(Store(), (QStringList{"Jean <jean@example.org>", "Paul <paul@example.net>"}));
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblTotalContacts")->text(), "Contacts: 2");

  // A new address replaces the old one in the store.
  zvtest::Ctl<QTreeWidget>(*f, "lvwContacts")
      ->setCurrentItem(zvtest::Ctl<QTreeWidget>(*f, "lvwContacts")->topLevelItem(0));
  ModalDriver edit({[](QWidget* w) {
    auto* dlg = qobject_cast<TZvDialogContact*>(w);
    ASSERT_NE(dlg, nullptr);
    // Row 0 is Jean because the page sorts by name; the dialog must come up filled from that row.
    EXPECT_EQ(zvtest::Ctl<QLineEdit>(*dlg, "edtContactEmail")->text(), "jean@example.org");
    zvtest::Ctl<QLineEdit>(*dlg, "edtContactEmail")->setText("jean.d@example.org");
    zvtest::Ctl<QPushButton>(*dlg, "btnOK")->click();
  }});
  f->dvlEditContactClick();
  // Changing the address removes the old contact and adds the new one at the end, so Paul is now
  // first in the store.
  EXPECT_EQ(Store(), (QStringList{"Paul <paul@example.net>", "Jean <jean.d@example.org>"}));

  // Row 0 on the page is still Jean, although the store now holds that contact last.
  zvtest::Ctl<QTreeWidget>(*f, "lvwContacts")
      ->setCurrentItem(zvtest::Ctl<QTreeWidget>(*f, "lvwContacts")->topLevelItem(0));
  HeadlessAppServices().QueueButton(mbNo);
  f->dvlDeleteContactClick();
  EXPECT_EQ(Store().size(), 2);
  HeadlessAppServices().QueueButton(mbYes);
  f->dvlDeleteContactClick();
  // The question is still the last message, so the deletion is not followed by a message of its
  // own.
  EXPECT_TRUE(Messages().last().startsWith("Do you want to delete the contact \"Jean\""));
  EXPECT_EQ(Store(), QStringList{"Paul <paul@example.net>"});
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "lblTotalContacts")->isHidden());
}

} // namespace test_ContactList

namespace test_ContactList {

// The title's mark of unsaved changes and the close question go together: a contact just added
// is asked about when the site closes, and nothing is written before the answer.
TEST_F(ContactListTest, ClosingRightAfterAddingAContactAsksToSave) {
  TZvMainFrameEnd* f = NotifyPage();
  const QString siteFile = Site().SiteFileName();
  const QString contacts = Site().DirData() + "contacts.xml";
  // Read before the change, to be compared byte for byte after both ways of closing.
  const QByteArray before = zvtest::ReadBytes(siteFile);
  ModalDriver add({[](QWidget* w) {
    auto* dlg = qobject_cast<TZvDialogContact*>(w);
    ASSERT_NE(dlg, nullptr);
    zvtest::Ctl<QLineEdit>(*dlg, "edtContactName")->setText("Owner");
    zvtest::Ctl<QLineEdit>(*dlg, "edtContactEmail")->setText("owner@sunrise.example");
    zvtest::Ctl<QPushButton>(*dlg, "btnOK")->click();
  }});
  f->dvlAddContactClick();
  ASSERT_EQ(Store(), QStringList{"Owner <owner@sunrise.example>"});
  ASSERT_TRUE(Form().windowTitle().startsWith('*')) << Form().windowTitle().toStdString();

  // Cancel: the site stays open and nothing is written.
  QStringList asked;
  {
    ModalDriver driver({[&](QWidget* m) {
      // qt_msgbox_label is the object name Qt gives the text label of a QMessageBox.
      asked << m->findChild<QLabel*>("qt_msgbox_label")->text();
      zvtest::Child<QAbstractButton>(m, "btn8")->click();
    }});
    // False means the close was called off. The driver ends with this block, so the next dialog
    // meets a fresh one.
    EXPECT_FALSE(Form().CloseSite(false));
  }
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked.first().contains("Do you want to save the changes made to")) << asked.first().toStdString();
  EXPECT_NE(Form().CurrentSite(), nullptr);
  EXPECT_EQ(zvtest::ReadBytes(siteFile), before);
  EXPECT_FALSE(QFileInfo::exists(contacts));

  // No, when the window closes: closed without writing anything.
  {
    ModalDriver driver({[&](QWidget* m) {
      zvtest::Child<QAbstractButton>(m, "btn2")->click();
    }});
    // close() returns true once the window has accepted the close, here after the answer No.
    EXPECT_TRUE(Form().close());
    EXPECT_EQ(driver.StepsRun(), 1u);
  }
  EXPECT_EQ(Form().CurrentSite(), nullptr);
  EXPECT_EQ(zvtest::ReadBytes(siteFile), before);
  EXPECT_FALSE(QFileInfo::exists(contacts));
  // The site was closed along with the window, so the fixture's flag is brought in line with that.
  FSiteOpen = false;
}

} // namespace test_ContactList
