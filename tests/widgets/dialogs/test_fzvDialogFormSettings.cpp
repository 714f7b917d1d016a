// The form settings dialog offscreen: the methods a site offers (form service, the web host's
// script from the host presets, mail program, own script), what each writes, and the checks.
#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include "../model/zvTopicTestSupport.h"
#include "zvFrameControls.h"
#include "fzvDialogFormSettings.h"
#include "uzvDirectories.h"
#include "uzvSiteSettingsPage.h"
#include "uzvSiteSettingsServices.h"

namespace test_fzvDialogFormSettings {

namespace {

// Fixture that gives each test a fresh site and an empty "form" element. The three topics feed the
// dialog's list of return pages: one whose title differs from its name, one whose title differs
// only in case, and one under construction. A test first sets site flags and stored values, then
// calls Open, works the controls by their object names and reads the element back.
class FormSettings : public zvtest::TopicTest {
 protected:
  void SetUp() override {
    TopicTest::SetUp();
    FSite = OpenSiteWithTopics(QStringLiteral(
        R"(<topic type="page" uid="home"><general><name>Home</name><title>Welcome</title></general></topic>)"
        R"(<topic type="page" uid="thanks"><general><name>Thanks</name><title>thanks</title></general></topic>)"
        R"(<topic type="page" uid="draft"><general><name>Draft</name><underconstruction>1</underconstruction></general></topic>)"));
    ASSERT_TRUE(FSite);
    HeadlessAppServices().SetCurrentSite(FSite.get());
    // Each test turns on what it needs of the form service.
    FSite->SetUseISForm2mail(false);
    FSite->SetUseISForm2mailForTopics(false);
    // A plain pointer to a child of FRoot, so TearDown does not delete it.
    FForm = FRoot.AddChild(QStringLiteral("form"));
  }
  void TearDown() override {
    // The services hold a raw pointer to the site, so it is taken back before the site is
    // destroyed.
    HeadlessAppServices().SetCurrentSite(nullptr);
    FSite.reset();
    TopicTest::TearDown();
    // The presets are read again once the base class has cleaned up, so that the hosts UseHost
    // loaded are not carried into the next test.
    ReloadHostsIni();
  }
  // The web host "myhost" with a form script of its own.
  void UseHost(const QString& formScript, const QString& formResult) {
    // QFile::open creates a missing file but not a missing directory.
    QDir().mkpath(::DataDir());
    QFile f(::DataDir() + QStringLiteral("hosts14.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The two-argument form of arg replaces both markers in one pass, so a percent sign in the
    // script text, as in %EMAIL%, is not taken for a marker of the second value.
    f.write(QStringLiteral("[myhost]\r\nFORMSCRIPT=%1\r\nFORMRESULT=%2\r\n[other]\r\nNAME=x\r\n")
                .arg(formScript, formResult)
                .toUtf8());
    // Closing flushes the text to disk; the reload on the next line must find the whole file.
    f.close();
    ReloadHostsIni();
    // The host name stored in the site selects the ini section, here [myhost] and not [other].
    FSite->XMLData()->FindTag(QStringLiteral("site.host.host_name"), true)->SetAsString(QStringLiteral("myhost"));
  }
  // Loads the dialog without showing it. Site flags, host presets and stored form values have to
  // be in place before the call, because Load works from what it finds then.
  std::unique_ptr<TZvDialogFormSettings> Open() {
    auto d = std::make_unique<TZvDialogFormSettings>(nullptr, FSite->GetTopicFromUID(QStringLiteral("home")));
    d->Load(FForm);
    return d;
  }
  static QStringList Methods(const TZvDialogFormSettings& d) {
    QStringList names;
    const auto* list = zvtest::Ctl<QListWidget>(d, "lbxScripts");
    // An item keeps its data as one string with fields split by "|", and the method's name is the
    // first field. A string without "|" is returned whole.
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->data(Qt::UserRole).toString().section(u'|', 0, 0);
    return names;
  }
  // Walks the element depth first and returns the dotted paths of its leaves in stored order:
  // "submit" with a child "action" gives "submit.action". An element without children counts as a
  // leaf, and an empty start element gives an empty list.
  static QStringList Keys(const TXMLTag* tag, const QString& prefix = QString()) {
    QStringList keys;
    for (const TXMLTag* c : tag->Children()) {
      if (c->Count() > 0)
        keys << Keys(c, prefix + c->Name() + u'.');
      else
        keys << prefix + c->Name();
    }
    return keys;
  }

  std::unique_ptr<TZvSite> FSite;
  TXMLTag FRoot;
  TXMLTag* FForm = nullptr;
};

// SetUp has switched the form service off and no host is chosen, which leaves the two methods that
// need neither.
TEST_F(FormSettings, WithoutTheFormService) {
  FForm->WriteString("submit.action", "custom");
  FForm->WriteString("submit.userscript.url", "https://example.com/mail.php");
  auto d = Open();
  EXPECT_EQ(Methods(*d), QStringList({"mailto", "custom"}));
  // A stored own script reopens as what the site can do: the mail program.
  EXPECT_EQ(d->ChosenEntry().value(0), "mailto");
  EXPECT_TRUE(zvtest::Ctl<QListWidget>(*d, "lbxScripts")->isEnabled());
  EXPECT_TRUE(zvtest::Ctl<QLineEdit>(*d, "edtEmail")->isEnabled());
  EXPECT_TRUE(zvtest::Ctl<QLineEdit>(*d, "edtSubject")->isEnabled());
  // The dialog is not shown here, so isVisible would be false for each control. isVisibleTo tells
  // whether the control would appear if the dialog did.
  EXPECT_FALSE(zvtest::Ctl<QComboBox>(*d, "cbxLinkPages")->isVisibleTo(d.get()));
  EXPECT_FALSE(zvtest::Ctl<QLineEdit>(*d, "edtOkMsg")->isVisibleTo(d.get()));
  // No address is stored, so the box starts with the default one.
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(*d, "edtEmail")->text(), "user@provider.com");
  // Pages under construction are not offered; a title that only differs in case is not repeated.
  QStringList pages;
  // The combo box is filled even while the chosen method hides it, so its entries can be read
  // here.
  const auto* linkPages = zvtest::Ctl<QComboBox>(*d, "cbxLinkPages");
  for (int i = 0; i < linkPages->count(); ++i) pages << linkPages->itemText(i);
  EXPECT_EQ(pages, QStringList({"Home (Welcome)", "Thanks"}));

  // The captcha is not in use: the box is disabled and "0" is written.
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(*d, "chkNoCaptcha")->isEnabled());
  // The blanks around the address are deliberate: the check accepts them, and Save writes the
  // address trimmed.
  zvtest::Ctl<QLineEdit>(*d, "edtEmail")->setText(" me@example.com ");
  zvtest::Ctl<QLineEdit>(*d, "edtSubject")->setText("Contact");
  zvtest::Ctl<QPushButton>(*d, "btnOK")->click();
  ASSERT_EQ(d->result(), QDialog::Accepted);
  // What Save writes: into the emptied element.
  TXMLTag* saved = FForm;
  // The script url stored at the start could otherwise still turn up among the keys compared
  // below.
  saved->Clear();
  d->Save();
  // The comparison covers the order as well as the names, so changing the sequence of writes in
  // Save fails here.
  EXPECT_EQ(Keys(saved), QStringList({"submit.action", "submit.nocaptcha", "submit.emailaddress", "submit.subject",
                                      "submitbtntitle", "showresetbutton", "resetbtntitle"}));
  EXPECT_EQ(saved->ReadString("submit.action"), "mailto");
  EXPECT_EQ(saved->ReadString("submit.nocaptcha"), "0");
  EXPECT_EQ(saved->ReadString("submit.emailaddress"), "me@example.com");
  EXPECT_EQ(saved->ReadString("submitbtntitle"), "Send");
  EXPECT_EQ(saved->ReadString("resetbtntitle"), "Reset");
}

TEST_F(FormSettings, WithTheFormServiceAndAHostScript) {
  FSite->SetUseISForm2mail(true);
  FSite->SetEnableCaptcha(true);
  UseHost(QStringLiteral(
              "<form action=\"/cgi-bin/mail.cgi\" method=\"post\"><input type=hidden name=to value=\"%EMAIL%\">"),
          QStringLiteral("ok.html"));
  // The return page is stored as a topic's uid, while the combo box shows the topic's name,
  // "Thanks".
  FForm->WriteString("submit.returnurl", "thanks");
  FForm->WriteString("submit.nocaptcha", "1");
  auto d = Open();
  // This order also fixes the row numbers: row 0, selected further down, is the form service.
  EXPECT_EQ(Methods(*d), QStringList({"i-service", "myhost", "mailto", "custom"}));
  EXPECT_EQ(zvtest::Ctl<QListWidget>(*d, "lbxScripts")->item(1)->text(),
            "Use the script of your host provider (myhost)");
  // Nothing stored: the host's script is the site's choice.
  EXPECT_EQ(d->ChosenEntry().value(0), "myhost");
  // The host's script carries %EMAIL% and no marker for a subject; the address box is on and the
  // subject box off.
  EXPECT_TRUE(zvtest::Ctl<QLineEdit>(*d, "edtEmail")->isEnabled());
  EXPECT_FALSE(zvtest::Ctl<QLineEdit>(*d, "edtSubject")->isEnabled());
  EXPECT_FALSE(zvtest::Ctl<QComboBox>(*d, "cbxLinkPages")->isVisibleTo(d.get()));
  // With the host's script a confirmation text takes the place of the return page, and it starts
  // with a default because none is stored.
  EXPECT_TRUE(zvtest::Ctl<QLineEdit>(*d, "edtOkMsg")->isVisibleTo(d.get()));
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(*d, "edtOkMsg")->text(), "Thanks for your submission.");
  // The box is enabled because the site uses the captcha, and ticked because "1" is stored.
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(*d, "chkNoCaptcha")->isEnabled());
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(*d, "chkNoCaptcha")->isChecked());
  d->Save();
  EXPECT_EQ(FForm->ReadString("submit.action"), "myhost");
  EXPECT_EQ(FForm->ReadString("submit.okmsg"), "Thanks for your submission.");
  // The subject box is disabled for this method, and no key is created for it.
  EXPECT_FALSE(FForm->FindTag("submit.subject"));

  // The form service offers the address, the subject and the return page.
  zvtest::Ctl<QListWidget>(*d, "lbxScripts")->setCurrentRow(0);
  EXPECT_TRUE(zvtest::Ctl<QLineEdit>(*d, "edtSubject")->isEnabled());
  EXPECT_TRUE(zvtest::Ctl<QComboBox>(*d, "cbxLinkPages")->isVisibleTo(d.get()));
  EXPECT_FALSE(zvtest::Ctl<QLineEdit>(*d, "edtOkMsg")->isVisibleTo(d.get()));
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*d, "cbxLinkPages")->currentText(), "Thanks");
  // Blanks alone count as an empty subject, so OK reports it and the dialog is not accepted.
  zvtest::Ctl<QLineEdit>(*d, "edtSubject")->setText("  ");
  zvtest::Ctl<QPushButton>(*d, "btnOK")->click();
  EXPECT_NE(d->result(), QDialog::Accepted);
  EXPECT_EQ(HeadlessAppServices().Messages().last(), "Please enter an Email title");
  // Index 0 is "Home (Welcome)", and Save writes that topic's uid, "home".
  zvtest::Ctl<QComboBox>(*d, "cbxLinkPages")->setCurrentIndex(0);
  zvtest::Ctl<QLineEdit>(*d, "edtSubject")->setText("Hello");
  d->Save();
  EXPECT_EQ(FForm->ReadString("submit.returnurl"), "home");
  EXPECT_EQ(FForm->ReadString("submit.subject"), "Hello");
}

// The setting for topic forms outranks the stored method: "mailto" is in the element, yet the form
// service is chosen and the disabled list prevents a change.
TEST_F(FormSettings, ServiceForTopicFormsLocksTheList) {
  FSite->SetUseISForm2mailForTopics(true);
  FSite->SetUseISForm2mail(true);
  FForm->WriteString("submit.action", "mailto");
  // No topic has this uid, which is how a link to a deleted page looks.
  FForm->WriteString("submit.returnurl", "gone");
  auto d = Open();
  EXPECT_FALSE(zvtest::Ctl<QListWidget>(*d, "lbxScripts")->isEnabled());
  EXPECT_EQ(d->ChosenEntry().value(0), "i-service");
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*d, "lblScripts")->text().startsWith("The Form i-Service is configured"));
  // A deleted return page: none chosen, the stored one is kept.
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*d, "cbxLinkPages")->currentIndex(), -1);
  d->Save();
  EXPECT_EQ(FForm->ReadString("submit.returnurl"), "gone");
}

TEST_F(FormSettings, OwnScript) {
  FForm->WriteString("submit.emailaddress", "kept@example.com");
  auto d = Open();
  // Without the form service and a host the list is mailto, custom, so row 1 is the own script.
  zvtest::Ctl<QListWidget>(*d, "lbxScripts")->setCurrentRow(1);
  EXPECT_TRUE(zvtest::Ctl<QWidget>(*d, "pnlScript")->isVisibleTo(d.get()));
  EXPECT_FALSE(zvtest::Ctl<QWidget>(*d, "pnlSubmitInfo")->isVisibleTo(d.get()));
  // The box is prefilled with the bare scheme. OK treats that as no url at all, as the message
  // below shows.
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(*d, "edtScriptURL")->text(), "http://");
  // The dialog must be on screen here, since the test that a refused OK leaves it open relies on
  // isVisible.
  d->show();
  zvtest::Ctl<QPushButton>(*d, "btnOK")->click();
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(HeadlessAppServices().Messages().last(), "Please enter a script url where to send the form data");

  // http is accepted after a warning; https without one.
  zvtest::Ctl<QLineEdit>(*d, "edtScriptURL")->setText(" http://example.com/f.php ");
  zvtest::Ctl<QPushButton>(*d, "btnOK")->click();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("unencrypted"));
  // The message count is taken before the direct calls. It must not change, because
  // CheckFormSettingsEntry hands back its findings and leaves showing them to the dialog.
  const qsizetype shown = HeadlessAppServices().Messages().size();
  EXPECT_FALSE(CheckFormSettingsEntry({"custom", false, false, {}, {}, "https://example.com/f.php"}).Refused);
  EXPECT_TRUE(CheckFormSettingsEntry({"custom", false, false, {}, {}, "https://example.com/f.php"}).Warning.isEmpty());
  EXPECT_EQ(HeadlessAppServices().Messages().size(), shown);

  zvtest::Ctl<QCheckBox>(*d, "chkFormAddResetBtn")->setChecked(false);
  EXPECT_FALSE(zvtest::Ctl<QLineEdit>(*d, "edtResetBtnTitle")->isEnabled());
  // Disabling a box blocks the user's input but not setText, so the title can still be changed
  // here.
  zvtest::Ctl<QLineEdit>(*d, "edtResetBtnTitle")->setText("Clear");
  d->Save();
  EXPECT_EQ(FForm->ReadString("submit.action"), "custom");
  EXPECT_EQ(FForm->ReadString("submit.userscript.url"), "http://example.com/f.php");
  // The other method's keys stay as stored; the reset title is saved even without the button.
  EXPECT_EQ(FForm->ReadString("submit.emailaddress"), "kept@example.com");
  EXPECT_FALSE(FForm->FindTag("submit.subject"));
  EXPECT_EQ(FForm->ReadString("resetbtntitle"), "Clear");
}

// Runs the check without a dialog. Blanks around the address, capitals and a long ending pass; a
// domain without a dot, a blank inside the address and an empty address are refused.
TEST_F(FormSettings, AddressChecks) {
  const struct {
    const char* address;
    bool refused;
  } cases[] = {
      {"me@example.com", false}, {" Me.Name@Example.org ", false}, {"a@b.museum", false},
      {"me@localhost", true},    {"me example@x.com", true},       {"", true},
  };
  for (const auto& c : cases) {
    // The first flag says whether the address box is enabled and so whether the address is checked
    // at all.
    const TZvFormSettingsCheck r =
        CheckFormSettingsEntry({"mailto", true, false, QString::fromLatin1(c.address), {}, {}});
    EXPECT_EQ(r.Refused, c.refused) << c.address;
    if (r.Refused) {
      // A refusal names the control to return to by its object name.
      EXPECT_EQ(r.Focus, "edtEmail");
    }
  }
  // A disabled address box is not checked.
  EXPECT_FALSE(CheckFormSettingsEntry({"myhost", false, false, "bad", {}, {}}).Refused);
}

} // namespace

} // namespace test_fzvDialogFormSettings
