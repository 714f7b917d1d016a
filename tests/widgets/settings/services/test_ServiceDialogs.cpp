// The services' option dialogs: the administrator login with its checks, the back-office links
// of the downloads and form-to-mail dialogs, the form-to-mail choices, the blog comment options
// and the poll dialog's working copy, each storing only on OK.
#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include "fzvDialogISAdminLogin.h"
#include "fzvDialogISPollConfig.h"
#include "fzvDialogIServBlogConfig.h"
#include "fzvDialogIServDownloadFiles.h"
#include "fzvDialogIServFormConfig.h"
#include "sDVColorBox.h"
#include "sDVHTMLUtils.h"
#include "sDVLabel.h"
#include "../zvSettingsFrameFixture.h"

namespace test_ServiceDialogs {

using zvtest::SettingsFrameTest;

class ServiceDialogTest : public SettingsFrameTest {
protected:
  TXMLTag* IServ() const { return FSite->SettingsArea(QStringLiteral("site.iserv")); }
  QString Stored(const QString& path) const {
    const TXMLTag* tag = IServ()->FindTag(path);
    return tag ? tag->AsString() : QStringLiteral("<none>");
  }
  // Both parts go into the host settings, from which the back-office links are made. The SSL flag
  // decides the scheme of those links, whatever the address itself says.
  void SetAddress(const QString& address, bool ssl) {
    FSite->SettingsArea(QStringLiteral("site.host"))->WriteString(QStringLiteral("remote_site"), address);
    FSite->SettingsArea(QStringLiteral("site.host"))->WriteBool(QStringLiteral("ssl_enabled"), ssl);
  }
  QString LastMessage() const {
    return HeadlessAppServices().Messages().isEmpty() ? QString() : HeadlessAppServices().Messages().last();
  }
};

// --- administrator login ---

class ISAdminLoginDialog : public ServiceDialogTest {};

// Each row names the one message expected, which fixes the order of the checks. An empty login
// with the password "x" reports the login, not the short password.
TEST_F(ISAdminLoginDialog, ChecksInOrderAndStoresOnlyAcceptedValues) {
  const QString empty = "The admin login is empty, please enter a valid admin login.";
  const QString characters = "The admin login and password can only contain these characters : _ a-z A-Z 0-9";
  const QString length = "For security purpose, the password must be at least 6 characters long, please enter a longer password.";
  // The login is tested for emptiness without its blanks, but "admin " is refused for its
  // characters and not trimmed. The password "  abc12  " counts as five characters and gets the
  // length message, so length comes before its characters. "abc12!" has six, passes the length and
  // fails on the "!".
  const struct {
    const char* login;
    const char* password;
    QString refusal;
  } refused[] = {
      {"", "abc123", empty},          {"  ", "x", empty},       {"admin ", "abc123", characters},
      {"ad-min", "abc123", characters}, {"admin", "abc12", length}, {"admin", "  abc12  ", length},
      {"admin", "abc12!", characters}, {"admin", "abc 123", characters},
  };
  FSite->SetISAdminLogin("webmaster");
  FSite->SetISAdminPassword("former1");
  // The raw stored text is kept for the comparison, so a password written again in another form
  // would be noticed as well.
  const QString storedPassword = Stored("admin.passwd");
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.login) + "/" + c.password);
    // Without this a message left by the previous row could satisfy the check, since neighbouring
    // rows expect the same text.
    HeadlessAppServices().Reset();
    TZvDialogISAdminLogin dialog(nullptr, 27, *FSite);
    // Each row builds a new dialog, so these two lines also show that the refused row before it
    // left the site unchanged.
    EXPECT_EQ(dialog.edtAdminLogin->text(), "webmaster");
    EXPECT_EQ(dialog.edtAdminPasswd->text(), "former1");
    dialog.edtAdminLogin->setText(c.login);
    dialog.edtAdminPasswd->setText(c.password);
    dialog.btnOK->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(LastMessage(), c.refusal);
    EXPECT_EQ(FSite->GetISAdminLogin(), "webmaster");
    EXPECT_EQ(Stored("admin.passwd"), storedPassword);
  }

  // The accepted values sit at the edge of the rules: a password of exactly six characters and a
  // login with an underscore, capitals and a digit.
  TZvDialogISAdminLogin dialog(nullptr, 27, *FSite);
  dialog.edtAdminLogin->setText("Site_Admin9");
  dialog.edtAdminPasswd->setText("abc123");
  dialog.btnOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(FSite->GetISAdminLogin(), "Site_Admin9");
  EXPECT_EQ(FSite->GetISAdminPassword(), "abc123");
  // Kept enciphered in the site file.
  EXPECT_FALSE(Stored("admin.passwd").contains("abc123"));
  // Looks through the whole site text, in case the plain password was written under some other
  // tag.
  EXPECT_FALSE(SiteXml().contains("abc123"));
}

// A site without a password gets one when it is first read, so merely opening the dialog changes
// the site.
TEST_F(ISAdminLoginDialog, HidesThePasswordOffersToCopyItAndGivesANewSiteOne) {
  IServ()->DeleteTag("admin.passwd");
  // Cleared after the tag is deleted, so the flag tested at the end comes from the new password
  // and not from the deletion.
  FSite->SetModified(false);
  {
    TZvDialogISAdminLogin dialog(nullptr, 50, *FSite);
    EXPECT_EQ(dialog.edtAdminLogin->text(), "admin");
    // text() returns the real characters although the field shows them masked, so the password can
    // be compared with the clipboard.
    const QString password = dialog.edtAdminPasswd->text();
    EXPECT_GE(password.size(), 12);
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9]+$").match(password).hasMatch()) << password.toStdString();
    EXPECT_EQ(dialog.edtAdminPasswd->echoMode(), QLineEdit::Password);
    dialog.btnCopyPassword->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), password);
    // "More..." leads to the help page given.
    EXPECT_TRUE(dialog.HTMLabel2->Markup().contains("<a:")) << dialog.HTMLabel2->Markup().toStdString();
    dialog.btnCancel->click();
    // The new password was stored when it was read.
    EXPECT_TRUE(FSite->GetModified());
    // Cancel does not take the password back, and reading it again gives the same one instead of
    // making another.
    EXPECT_EQ(FSite->GetISAdminPassword(), password);
  }
}

// --- back-office links ---

class AdminAddressLinks : public ServiceDialogTest {};

// The login and password are unusual words, so finding either in a link text can only mean that it
// was put there.
TEST_F(AdminAddressLinks, DownloadsAndFormsDialogsLinkToTheirViewWithoutCredentials) {
  FSite->SetISAdminLogin("webmaster");
  FSite->SetISAdminPassword("s3cretPass");
  // The address has the http scheme and a closing slash while SSL is on. The links expected below
  // begin with https and have one slash before _iserv.
  SetAddress("http://example.com/", true);
  TZvDialogIServDownloadFiles downloads(nullptr, *FSite);
  EXPECT_TRUE(downloads.HTMLabel3->Markup().contains("<a:https://example.com/_iserv/common/admin.php?view=dlfiles>"))
      << downloads.HTMLabel3->Markup().toStdString();
  FSite->SetUseISForm2mail(true);
  TZvDialogIServFormConfig forms(nullptr, *FSite);
  EXPECT_TRUE(forms.HTMLabel3->Markup().contains("<a:https://example.com/_iserv/common/admin.php?view=form2mail>"))
      << forms.HTMLabel3->Markup().toStdString();
  for (const QString& markup : {downloads.HTMLabel3->Markup(), forms.HTMLabel3->Markup()})
    for (const char* secret : {"webmaster", "s3cretPass", "dpwd", "dlogin"}) EXPECT_FALSE(markup.contains(secret)) << secret;

  // Without a site address there is no link, and the text says what is missing.
  SetAddress("", false);
  TZvDialogIServDownloadFiles bare(nullptr, *FSite);
  // The opening "<a" is enough to look for, since links in this markup begin with "<a:".
  EXPECT_FALSE(bare.HTMLabel3->Markup().contains("<a")) << bare.HTMLabel3->Markup().toStdString();
  EXPECT_TRUE(bare.HTMLabel3->Markup().contains("The address of your website is not set yet"));
  // OK and Cancel store nothing.
  const QByteArray before = SiteXml();
  // The snapshot was taken after the dialog was built, so the comparison is about the click alone.
  bare.btnOK->click();
  EXPECT_EQ(SiteXml(), before);
}

// --- form-to-mail ---

class FormConfigDialog : public ServiceDialogTest {};

// With files in use but neither way of delivery set, the dialog falls back to uploading. OK then
// writes that choice out, turning the stored 0 into 1.
TEST_F(FormConfigDialog, AttachedFileChoiceFollowsTheStoredFlagsAndOKStoresThem) {
  FSite->SetUseISForm2mail(true);
  IServ()->WriteString("form2mail.formfiles_used", "1");
  IServ()->WriteString("form2mail.formfilesbyemail", "0");
  IServ()->WriteString("form2mail.formfilesuploaded", "0");
  {
    TZvDialogIServFormConfig dialog(nullptr, *FSite);
    EXPECT_TRUE(dialog.rbtAttachedFileUploaded->isChecked());
    EXPECT_TRUE(dialog.btnOK->isEnabled());
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(Stored("form2mail.formfilesuploaded"), "1");
  EXPECT_EQ(Stored("form2mail.formfilesbyemail"), "0");

  // The rows hold pointers to members, so the same button can be picked in every new dialog. Each
  // choice stands for three flags, and switching files off clears both ways of delivery.
  const struct {
    QRadioButton* TZvDialogIServFormConfig::*choice;
    bool files, byEmail, uploaded;
  } cases[] = {
      {&TZvDialogIServFormConfig::rbtAttachedFileByEmail, true, true, false},
      {&TZvDialogIServFormConfig::rbtAttachedFileUploaded, true, false, true},
      {&TZvDialogIServFormConfig::rbtAttachedFileDisabled, false, false, false},
  };
  // The rows work on one site, so each starts from the flags the row before stored. The last one
  // has to clear the upload flag set by the second.
  for (const auto& c : cases) {
    TZvDialogIServFormConfig dialog(nullptr, *FSite);
    (dialog.*c.choice)->setChecked(true);
    dialog.rbtCustomTopicForms->setChecked(true);
    dialog.chkUseEmailReceipt->setChecked(true);
    dialog.btnOK->click();
    EXPECT_EQ(FSite->GetUseISFormFiles(), c.files);
    EXPECT_EQ(FSite->GetUseISFormFilesByEmail(), c.byEmail);
    EXPECT_EQ(FSite->GetUseISFormFilesUploaded(), c.uploaded);
    EXPECT_FALSE(FSite->GetUseISForm2mailForTopics());
    EXPECT_TRUE(FSite->GetUseISFormReceipt());
    TZvDialogIServFormConfig again(nullptr, *FSite);
    // A second dialog reads the flags back, which shows that the three of them lead to the same
    // button again.
    EXPECT_TRUE((again.*c.choice)->isChecked());
  }
}

// The stored flags would select delivery by e-mail. With the service off they are passed over, and
// the buttons show the defaults instead.
TEST_F(FormConfigDialog, ServiceOffShowsTheDefaultsAndOnlyCancelCloses) {
  FSite->SetUseISForm2mail(false);
  IServ()->WriteString("form2mail.formfiles_used", "1");
  IServ()->WriteString("form2mail.formfilesbyemail", "1");
  TZvDialogIServFormConfig dialog(nullptr, *FSite);
  const QByteArray before = SiteXml();
  EXPECT_TRUE(dialog.rbtAllTopicForms->isChecked());
  EXPECT_TRUE(dialog.rbtAttachedFileDisabled->isChecked());
  EXPECT_FALSE(dialog.btnOK->isEnabled());
  EXPECT_FALSE(dialog.rbtCustomTopicForms->isEnabled());
  // Changes a choice first, so that Cancel has something to discard.
  dialog.rbtAttachedFileByEmail->setChecked(true);
  dialog.btnCancel->click();
  EXPECT_EQ(SiteXml(), before);
}

// --- blog comments ---

class BlogConfigDialog : public ServiceDialogTest {
protected:
  // The icons must be there before a dialog is built, since its two icon lists are filled from
  // this folder.
  void SetUp() override {
    ServiceDialogTest::SetUp();
    // Saving an image does not create missing folders.
    QDir().mkpath(IconsDir());
    for (const char* name : {"blog02.png", "blog07.png", "blog43.png"}) {
      QImage icon(16, 16, QImage::Format_ARGB32);
      icon.fill(Qt::darkCyan);
      // A failed ASSERT in SetUp keeps the test body from running, so no test goes on with an
      // incomplete icon folder.
      ASSERT_TRUE(icon.save(IconsDir() + QLatin1String(name)));
    }
    // A fourth file in the folder that the lists must leave out; the default test counts three
    // entries.
    zvtest::WriteBytes(IconsDir() + "other.png", "not offered");
  }
  TXMLTag* Config() const { return IServ()->FindTag("blog.config", true); }
};

// Nothing is stored for the blog yet, so each value here is a default of the dialog.
TEST_F(BlogConfigDialog, ShowsTheDefaultsAndTheProgramsIcons) {
  TZvDialogIServBlogConfig dialog(nullptr, *FSite);
  EXPECT_EQ(dialog.edtMaxComLen->text(), "2000");
  EXPECT_EQ(dialog.updPostDelay->value(), 3);
  EXPECT_EQ(dialog.updPostDelay->maximum(), 1440);
  EXPECT_TRUE(dialog.rbtCollapsed->isChecked());
  EXPECT_FALSE(dialog.chkRaty->isChecked());
  // The colour belongs to the rating and the mail address to the notification; with those boxes
  // unticked, both fields are off.
  EXPECT_FALSE(dialog.dvcStarsColor->isEnabled());
  EXPECT_EQ(ColorToHex(dialog.dvcStarsColor->Selected(), true, false), "#FD9317");
  EXPECT_FALSE(dialog.chkMailNotify->isChecked());
  EXPECT_FALSE(dialog.edtMailNotifyAddr->isEnabled());
  EXPECT_EQ(dialog.edtMailNotifySubject->text(), "A comment has been posted on your website");
  EXPECT_EQ(dialog.cbxShowComIcon->count(), 3);
  EXPECT_EQ(dialog.cbxShowComIcon->currentText(), "blog02.png");
  EXPECT_EQ(dialog.cbxAddComIcon->currentText(), "blog43.png");
  // The program ships the two default icons.
  for (const char* name : {"blog02.png", "blog43.png"})
    EXPECT_FALSE(QImage(zvtest::DataDir() + "/templates/icons/" + name).isNull()) << name;
}

// All rows use the same site, so later dialogs open with what earlier accepted rows stored. Every
// field under test is therefore set anew.
TEST_F(BlogConfigDialog, ChecksTheNotificationAndStoresTrimmedAddresses) {
  // Address and subject are checked only while the notification is on, so "not an address" is
  // stored when it is off. The comment length is checked in both cases, and "12a" is refused.
  // Blanks around an address are dropped, and its capitals stay.
  const struct {
    bool notify;
    const char* address;
    const char* subject;
    const char* length;
    const char* refusal; // empty: accepted
    const char* stored;
  } cases[] = {
      {true, "Me@x.com", "New comment", "500", "", "Me@x.com"},
      {true, "me@x", "New comment", "500", "The notification mail address you entered is invalid, please enter a valid email address.", ""},
      {true, "me@x.com", "  ", "500", "The notification subject you entered is empty, please enter a valid mail subject.", ""},
      {false, " me@x.com ", "", "500", "", "me@x.com"},
      {false, "not an address", "", "500", "", "not an address"},
      {false, "me@x.com", "", "12a", "The maximum comment length you entered is invalid, please enter a number.", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    HeadlessAppServices().Reset();
    FSite->SetModified(false);
    TZvDialogIServBlogConfig dialog(nullptr, *FSite);
    // Taken once the dialog is built, so a refusal is measured by what OK itself would change.
    const QByteArray before = SiteXml();
    dialog.chkMailNotify->setChecked(c.notify);
    dialog.edtMailNotifyAddr->setText(c.address);
    dialog.edtMailNotifySubject->setText(c.subject);
    dialog.edtMaxComLen->setText(c.length);
    dialog.btnOK->click();
    // Tests the first character, which is the closing zero for an empty text; such a row expects
    // to be accepted.
    if (*c.refusal) {
      EXPECT_NE(dialog.result(), QDialog::Accepted);
      EXPECT_EQ(LastMessage(), c.refusal);
      EXPECT_EQ(SiteXml(), before);
    } else {
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      EXPECT_EQ(Config()->ReadString("mailnotifyaddr"), c.stored);
      EXPECT_EQ(Config()->ReadBool("mailnotify"), c.notify);
      EXPECT_EQ(Config()->ReadInteger("maxcomlen"), 500);
      EXPECT_TRUE(FSite->GetModified());
    }
  }
}

// Combines stored values the dialog cannot offer for change with ones it can. The first must
// survive OK untouched, the second must be written.
TEST_F(BlogConfigDialog, OKStoresTheOptionsKeepsAnUnprotectedSitesCaptchaAndDropsTheMadeIcons) {
  FSite->SetEnableCaptcha(false);
  Config()->WriteBool("nocaptcha", true);
  // No such file was made in SetUp, so the list has no entry for it and shows nothing selected.
  Config()->WriteString("iconaddcom", "gone.png");
  const QString blog = FSite->DirOutputPublish() + "_iserv/blog/";
  // Three icon files in the site's output that OK has to remove. The script written next to them
  // shows that the rest of the folder is left alone.
  for (const char* made : {"blog1.gif", "blog-comments.svg", "blog-addcomment.svg"}) zvtest::WriteBytes(blog + made, "old");
  zvtest::WriteBytes(blog + "blog.js", "kept");
  TZvDialogIServBlogConfig dialog(nullptr, *FSite);
  EXPECT_FALSE(dialog.chkNoCaptcha->isEnabled());
  EXPECT_TRUE(dialog.chkNoCaptcha->isChecked());
  EXPECT_EQ(dialog.cbxAddComIcon->currentIndex(), -1);
  // Unticks the box in code although it is disabled. The stored value must still be "1"
  // afterwards, since a disabled box does not count.
  dialog.chkNoCaptcha->setChecked(false);
  dialog.chkLastFirst->setChecked(true);
  dialog.rbtExpanded->setChecked(true);
  dialog.chkRaty->setChecked(true);
  dialog.dvcStarsColor->SetSelected(HexToColor("#112233"));
  dialog.updPostDelay->setValue(10);
  dialog.cbxShowComIcon->setCurrentText("blog07.png");
  dialog.btnOK->click();
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Config()->ReadString("nocaptcha"), "1");
  EXPECT_EQ(Config()->ReadString("lastfirst"), "1");
  EXPECT_EQ(Config()->ReadString("expanded"), "1");
  EXPECT_EQ(Config()->ReadString("rating"), "1");
  EXPECT_EQ(Config()->ReadString("ratycolor"), "#112233");
  EXPECT_EQ(Config()->ReadInteger("postdelay"), 10);
  EXPECT_EQ(Config()->ReadString("iconshowcom"), "blog07.png");
  // An icon the program does not have stays as stored.
  EXPECT_EQ(Config()->ReadString("iconaddcom"), "gone.png");
  for (const char* made : {"blog1.gif", "blog-comments.svg", "blog-addcomment.svg"})
    EXPECT_FALSE(QFileInfo::exists(blog + made)) << made;
  EXPECT_TRUE(QFileInfo::exists(blog + "blog.js"));

  // With protected forms the box is the user's.
  FSite->SetEnableCaptcha(true);
  // A new dialog is needed, because the box is enabled or disabled from the captcha setting when
  // the dialog is built. This time unticking it counts, and the stored "1" becomes "0".
  TZvDialogIServBlogConfig protectedSite(nullptr, *FSite);
  EXPECT_TRUE(protectedSite.chkNoCaptcha->isEnabled());
  protectedSite.chkNoCaptcha->setChecked(false);
  protectedSite.btnOK->click();
  EXPECT_EQ(Config()->ReadString("nocaptcha"), "0");
}

// --- polls ---

class PollConfigDialog : public ServiceDialogTest {
protected:
  // Goes through the new-poll page as a user would. The page is opened first, and then each of its
  // fields is replaced. A true multiple ticks CheckBox1, which ends up in the site as savevote
  // switched off. The poll is in the dialog's list afterwards but not yet in the site.
  void Create(TZvDialogISPollConfig& dialog, const QString& name, const QString& choices, bool multiple = false) {
    dialog.imgAddPollClick();
    dialog.edtNewPollName->setText(name);
    dialog.edtNewPollIntro->setText(name + " ?");
    dialog.mmoNewPollChoices->setPlainText(choices);
    dialog.CheckBox1->setChecked(multiple);
    dialog.btnAddNewPoll->click();
  }
  // Reads the polls of the site and not the dialog's copy, so the two can be compared while a
  // dialog is open.
  TXMLTags SitePolls() const { return IServ()->FindTag("polls", true)->FindTags("poll"); }
};

// With no poll in the list there is nothing to store, so OK is off, and there is no list to go
// back to, so that button is hidden.
TEST_F(PollConfigDialog, ASiteWithoutPollsOpensOnAPrefilledNewPoll) {
  TZvDialogISPollConfig dialog(nullptr, -1, *FSite);
  EXPECT_EQ(dialog.pgcPolls->currentWidget(), dialog.tabNewPoll);
  EXPECT_EQ(dialog.edtNewPollName->text(), "Frequency of your visit?");
  EXPECT_EQ(dialog.mmoNewPollChoices->toPlainText(), "Daily\nWeekly\nMonthly\nYearly");
  EXPECT_FALSE(dialog.btnOK->isEnabled());
  // isVisibleTo tells whether the button would appear if the dialog were shown; isVisible would be
  // false for every widget here.
  EXPECT_FALSE(dialog.btnBack->isVisibleTo(&dialog));
  EXPECT_FALSE(dialog.pgcPollsConfig->isTabVisible(1));
}

// The next free number is written to the site as soon as a poll is created, not on OK. "First"
// takes 1 and is cancelled, so the next two polls get 2 and 3, and a number once given does not
// come back.
TEST_F(PollConfigDialog, CreatedPollsTakeConsecutiveIdsThatCancelDoesNotGiveBack) {
  {
    TZvDialogISPollConfig dialog(nullptr, -1, *FSite);
    Create(dialog, "First", "Yes\nNo");
    dialog.btnCancel->click();
  }
  EXPECT_TRUE(SitePolls().isEmpty());
  EXPECT_EQ(IServ()->ReadInteger("poll.nextuid"), 2);

  TZvDialogISPollConfig dialog(nullptr, -1, *FSite);
  // The line break at the end adds no empty choice, whereas a blank line between two choices is
  // refused.
  Create(dialog, "Colour", "Yes\nNo\n");
  Create(dialog, "Size", "S\nM\nL", true);
  ASSERT_EQ(dialog.lvwPolls->count(), 2);
  // The poll created last becomes the selected one.
  EXPECT_EQ(dialog.lvwPolls->currentRow(), 1);
  EXPECT_TRUE(dialog.btnOK->isEnabled());
  dialog.btnOK->click();
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  const TXMLTags polls = SitePolls();
  ASSERT_EQ(polls.size(), 2);
  EXPECT_EQ(polls[0]->GetAttr("id"), "2");
  EXPECT_EQ(polls[1]->GetAttr("id"), "3");
  EXPECT_EQ(polls[0]->GetAttr("used"), "yes");
  // Each choice is stored as its number between double # signs, its text and the literal word
  // {CRLF}. Numbering starts at 1 in the order typed.
  EXPECT_EQ(polls[0]->FindTag("choices")->AsString(), "##1##Yes{CRLF}##2##No{CRLF}");
  EXPECT_EQ(polls[0]->ReadString("intro"), "Colour ?");
  // The new-poll page's box is the new poll's.
  EXPECT_TRUE(polls[0]->ReadBool("savevote", false));
  // The fallback given to ReadBool is the opposite of what is expected, here and in the line
  // before, so a missing tag would fail the test.
  EXPECT_FALSE(polls[1]->ReadBool("savevote", true));
}

// One dialog takes all the rows. Each row expects a different message, so one left from the row
// before cannot pass for the right one.
TEST_F(PollConfigDialog, NewPollRefusals) {
  TZvDialogISPollConfig dialog(nullptr, -1, *FSite);
  const struct {
    const char* name;
    const char* choices;
    const char* refusal;
  } cases[] = {
      {"  ", "Yes\nNo", "Please enter the name of your poll"},
      {"Poll", "Yes", "Please enter at least 2 choices to your poll"},
      {"Poll", "Yes\n \nNo", "Your list of choices contains one or several empty choices. Please remove blank lines."},
  };
  for (const auto& c : cases) {
    dialog.edtNewPollName->setText(c.name);
    dialog.mmoNewPollChoices->setPlainText(c.choices);
    dialog.btnAddNewPoll->click();
    EXPECT_EQ(LastMessage(), c.refusal);
    EXPECT_EQ(dialog.lvwPolls->count(), 0);
  }
  // A refused poll uses up no number: the counter is still missing or at 1.
  EXPECT_EQ(IServ()->ReadInteger("poll.nextuid", 1), 1);
}

// A choice keeps the number it was created with when it is moved or renamed, so the number and not
// the position identifies it.
TEST_F(PollConfigDialog, ChoicesMoveAndEditKeepingTheirNumbers) {
  {
    TZvDialogISPollConfig dialog(nullptr, -1, *FSite);
    Create(dialog, "Answer", "Yes\nNo");
    dialog.btnOK->click();
  }
  TZvDialogISPollConfig dialog(nullptr, 0, *FSite);
  ASSERT_EQ(dialog.lbxPollChoices->count(), 2);
  EXPECT_EQ(dialog.lbxPollChoices->item(1)->text(), "No");
  // Nothing chosen: the user is told.
  dialog.lbxPollChoices->setCurrentRow(-1);
  dialog.imgPollChoiceMoveUp->click();
  EXPECT_EQ(LastMessage(), "Please select a choice among the list");
  dialog.lbxPollChoices->setCurrentRow(1);
  dialog.imgPollChoiceMoveUp->click();
  // The first stays first.
  dialog.imgPollChoiceMoveUp->click();
  EXPECT_EQ(dialog.lbxPollChoices->item(0)->text(), "No");
  // The # signs are taken out, as they separate number and text in the stored form, and the blank
  // left at the end goes too: "May##be# #" becomes "Maybe".
  HeadlessAppServices().QueueInput("May##be# #");
  // After the move "Yes" is in row 1, so this is the choice with number 1 that gets renamed.
  dialog.lbxPollChoices->setCurrentRow(1);
  dialog.imgEditPollChoice->click();
  EXPECT_EQ(dialog.lbxPollChoices->item(1)->text(), "Maybe");
  // An empty text is refused.
  HeadlessAppServices().QueueInput("   ");
  dialog.imgEditPollChoice->click();
  EXPECT_EQ(LastMessage(), "A choice can not be empty");
  dialog.btnOK->click();
  // "No" was second and still has 2, "Maybe" took over the 1 of "Yes", and the refused empty text
  // left no trace.
  EXPECT_EQ(SitePolls()[0]->FindTag("choices")->AsString(), "##2##No{CRLF}##1##Maybe{CRLF}");
}

// The move on its own, without a rename: the order changes and the numbers stay with their texts.
TEST_F(PollConfigDialog, MovingNoUpStoresItFirst) {
  {
    TZvDialogISPollConfig dialog(nullptr, -1, *FSite);
    Create(dialog, "Answer", "Yes\nNo");
    dialog.btnOK->click();
  }
  TZvDialogISPollConfig dialog(nullptr, 0, *FSite);
  dialog.lbxPollChoices->setCurrentRow(1);
  dialog.imgPollChoiceMoveUp->click();
  dialog.btnOK->click();
  EXPECT_EQ(SitePolls()[0]->FindTag("choices")->AsString(), "##2##No{CRLF}##1##Yes{CRLF}");
}

// Runs through the edits of a selected poll. They are collected in the dialog's copy and reach the
// site together on OK.
TEST_F(PollConfigDialog, SelectedPollEditsRenameDeleteAndTheVotesPage) {
  {
    TZvDialogISPollConfig dialog(nullptr, -1, *FSite);
    Create(dialog, "One", "A\nB");
    Create(dialog, "Two", "C\nD");
    dialog.btnOK->click();
  }
  SetAddress("example.com", true);
  // The second argument is the row to open on, so 1 selects "Two", the poll with the id 2.
  TZvDialogISPollConfig dialog(nullptr, 1, *FSite);
  ASSERT_EQ(dialog.lvwPolls->currentRow(), 1);
  EXPECT_EQ(dialog.edtPollName->text(), "Two");
  dialog.chkNoSavedVote->setChecked(true);
  dialog.chkDisplayPollName->setChecked(true);
  dialog.edtPollIntro->setText("Which one?");
  // An emptied name comes back.
  dialog.edtPollName->setText(" ");
  // Called directly, because setting the text in code moves no focus and would not trigger the
  // check made on leaving the field.
  dialog.edtPollNameExit();
  EXPECT_EQ(dialog.edtPollName->text(), "Two");
  dialog.edtPollName->setText("Second ");
  dialog.edtPollNameExit();
  QStringList opened;
  // Takes the place of opening the address, so the test can record it and no browser is started.
  dialog.FOpenAddress = [&](const QString& a) { opened << a; };
  dialog.dvlResetVotesClick();
  // The address ends in the id of the selected poll, 2, and not in its row, which is 1.
  EXPECT_EQ(opened, QStringList{"https://example.com/_iserv/common/admin.php?view=polls#poll-2"});
  // Deleting asks; No keeps the poll.
  HeadlessAppServices().QueueButton(mbNo);
  dialog.imgDeletePollClick();
  EXPECT_EQ(dialog.lvwPolls->count(), 2);
  // Leaves the edited poll for the other one, so the values checked at the end also show that its
  // edits survive a change of selection.
  dialog.lvwPolls->setCurrentRow(0);
  HeadlessAppServices().QueueButton(mbYes);
  dialog.imgDeletePollClick();
  EXPECT_TRUE(LastMessage().contains("Delete the poll \"One\" from your website?")) << LastMessage().toStdString();
  ASSERT_EQ(dialog.lvwPolls->count(), 1);
  // The site keeps both until OK.
  EXPECT_EQ(SitePolls().size(), 2);
  dialog.btnOK->click();
  const TXMLTags polls = SitePolls();
  ASSERT_EQ(polls.size(), 1);
  EXPECT_EQ(polls[0]->ReadString("name"), "Second");
  EXPECT_EQ(polls[0]->ReadString("intro"), "Which one?");
  // The box is worded the other way round: ticking chkNoSavedVote stores savevote as off.
  EXPECT_FALSE(polls[0]->ReadBool("savevote", true));
  EXPECT_TRUE(polls[0]->ReadBool("showpollname", false));
}

// An empty list can be stored, but only after a question, since that removes every poll from the
// site.
TEST_F(PollConfigDialog, DeletingTheLastPollAllowsOKAfterConfirmingAnEmptyList) {
  {
    TZvDialogISPollConfig dialog(nullptr, -1, *FSite);
    Create(dialog, "Only", "A\nB");
    dialog.btnOK->click();
  }
  // Opened with -1 as on a site without polls, yet there is one to delete, so the dialog selects
  // it by itself.
  TZvDialogISPollConfig dialog(nullptr, -1, *FSite);
  HeadlessAppServices().QueueButton(mbYes);
  dialog.imgDeletePollClick();
  EXPECT_EQ(dialog.pgcPolls->currentWidget(), dialog.tabNewPoll);
  // OK is on here, unlike on a site that had no polls to begin with: the deletion is a change that
  // can be stored.
  EXPECT_TRUE(dialog.btnOK->isEnabled());
  // The empty list is asked about: No stays.
  HeadlessAppServices().QueueButton(mbNo);
  dialog.btnOK->click();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  // No leaves both the dialog open and the site's poll in place; the second click asks again.
  EXPECT_EQ(SitePolls().size(), 1);
  HeadlessAppServices().QueueButton(mbYes);
  dialog.btnOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(SitePolls().isEmpty());
}

// The settings for the look of polls are apart from the polls themselves but are stored by the
// same OK.
TEST_F(PollConfigDialog, PresentationSettingsLoadAndStore) {
  FSite->SetISPollFading("medium");
  FSite->SetISPollVoteLinkStyle("btn btn-custom");
  FSite->SetISPollResultLinkStyle("");
  FSite->SetUseISPollResultLink(false);
  {
    TZvDialogISPollConfig dialog(nullptr, -1, *FSite);
    EXPECT_EQ(dialog.cbxPollFading->currentIndex(), 1);
    // The stored style is not among the entries, so nothing is selected. It must still be there
    // after OK, as no other style was chosen.
    EXPECT_EQ(dialog.cbxVoteLinkStyle->currentIndex(), -1);
    // An empty style is an entry of its own, the first one, and is not the same as a style the
    // list does not know.
    EXPECT_EQ(dialog.cbxResultLinkStyle->currentIndex(), 0);
    EXPECT_FALSE(dialog.pnlResultButton->isEnabled());
    dialog.chkPollResultLink->setChecked(true);
    EXPECT_TRUE(dialog.pnlResultButton->isEnabled());
    dialog.cbxResultLinkStyle->setCurrentIndex(2);
    dialog.cbxPollFading->setCurrentIndex(0);
    dialog.clbGraphbar->SetSelected(HexToColor("#102030"));
    // OK is off while the site has no poll, so one is created to be able to store the settings.
    Create(dialog, "P", "A\nB");
    dialog.btnOK->click();
  }
  EXPECT_EQ(FSite->GetISPollFading(), "fast");
  EXPECT_EQ(FSite->GetISPollVoteLinkStyle(), "btn btn-custom");
  // The style follows the chosen entry, the third in the list, and the fading name likewise
  // follows index 0.
  EXPECT_EQ(FSite->GetISPollResultLinkStyle(), "btn btn-primary");
  EXPECT_TRUE(FSite->GetUseISPollResultLink());
  EXPECT_EQ(ColorToHex(FSite->GetISPollGraphBarColor(), true, false), "#102030");
}

} // namespace test_ServiceDialogs
