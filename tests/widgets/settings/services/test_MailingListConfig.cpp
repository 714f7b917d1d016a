// The mailing-list options: what OK stores and what it leaves alone, the hosted list's address
// (pasted, checked, refused), the sender check and one-line subjects, the consent message of
// the edited language and the switch between the own service and the hosted list.
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include "fzvDialogIServMLConfig.h"
#include "sDVXML.h"
#include "uzvServiceDialogs.h"
#include "uzvServiceLinks.h"
#include "zvModalDriver.h"
#include "../zvSettingsFrameFixture.h"

namespace test_MailingListConfig {

using zvtest::SettingsFrameTest;

class MailingListConfig : public SettingsFrameTest {
protected:
  // The base set-up comes first because FSite is used below. The message file must be written
  // before it is loaded, or the default consent text would have no source.
  void SetUp() override {
    SettingsFrameTest::SetUp();
    // The site messages, for the consent text a new site starts with.
    zvtest::WriteBytes(LocaleDir() + "LCSiteMessages-en.default.txt",
                       zvtest::ReadBytes(zvtest::DataDir() + "/locale/LCSiteMessages-en.default.txt"));
    FSite->FML_LoadLCFiles();
  }
  // Stored() uses the result without a null test, so this lookup has to give a tag even on a site
  // whose list was not configured yet.
  TXMLTag* Config() const { return FSite->XMLData()->FindTag("site.iserv.mailinglist.config", true); }
  QString Stored(const QString& key) const {
    const TXMLTag* tag = Config()->FindTag(key);
    return tag ? tag->AsString() : QStringLiteral("<none>");
  }
  static QString SubscribeUrl() { return QuiplyBaseUrl() + "/campaign/subscribe?list=42"; }
  // Gives an empty string while nothing was shown, since last() must not be called on an empty
  // list.
  QString LastMessage() const {
    return HeadlessAppServices().Messages().isEmpty() ? QString() : HeadlessAppServices().Messages().last();
  }
};

// setText works on a disabled field as well, so the typed "Changed" is really there when OK is
// clicked. What keeps it out of the site is the consent switch, not a missing edit.
TEST_F(MailingListConfig, WithoutConsentOkLeavesTheConsentSettingsAlone) {
  FSite->SetComplyToGDPR(false);
  FSite->SetModified(false);
  TZvDialogIServMLConfig dialog(nullptr, *FSite);
  EXPECT_FALSE(dialog.chkUseGDPR->isEnabled());
  EXPECT_FALSE(dialog.edtSubscribeMsg->isEnabled());
  dialog.edtSubscribeMsg->setText("Changed");
  dialog.btnOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  for (const char* key : {"privacyused", "mailmsg", "privacylink", "userconf"}) EXPECT_EQ(Stored(key), "<none>") << key;
  // The rest is stored, and the site is marked.
  EXPECT_EQ(Stored("layout"), "auto");
  EXPECT_EQ(Stored("fieldsize"), "auto");
  // The value is the index of the label/placeholder choice: 0 for the first entry here, 1 in the
  // display switch test below.
  EXPECT_EQ(Stored("mailplaceholder"), "0");
  // The flag was cleared before the dialog was built, so it has been raised since then.
  EXPECT_TRUE(FSite->GetModified());
}

// The first dialog lives in its own block and is gone before the second is built. That way the
// second can only show what the site holds.
TEST_F(MailingListConfig, ConsentMessageOfTheEditedLanguageDefaultsToTheAdviceText) {
  FSite->SetComplyToGDPR(true);
  {
    TZvDialogIServMLConfig dialog(nullptr, *FSite);
    EXPECT_TRUE(dialog.chkUseGDPR->isEnabled());
    EXPECT_TRUE(dialog.chkUseGDPR->isChecked());
    const QString advice = dialog.edtSubscribeMsg->text();
    EXPECT_FALSE(advice.isEmpty());
    // An empty message leaves nothing to confirm.
    dialog.edtSubscribeMsg->clear();
    // The text change signal is delivered at once, so the box has already followed the field when
    // it is checked here.
    EXPECT_FALSE(dialog.chkUserConfirmation->isEnabled());
    // Putting the default text back enables the box again, and it gives the comparison below a
    // known message.
    dialog.edtSubscribeMsg->setText(advice);
    EXPECT_TRUE(dialog.chkUserConfirmation->isEnabled());
    dialog.chkUserConfirmation->setChecked(true);
    dialog.btnOK->click();
    EXPECT_EQ(Stored("mailmsg" + FSite->FML_LangISO639Ext), advice);
    EXPECT_EQ(Stored("userconf"), "1");
    EXPECT_EQ(Stored("privacyused"), "1");
  }
  // Shown again as stored.
  Config()->WriteString("mailmsg" + FSite->FML_LangISO639Ext, "Stored consent");
  TZvDialogIServMLConfig dialog(nullptr, *FSite);
  EXPECT_EQ(dialog.edtSubscribeMsg->text(), "Stored consent");
}

// Follows one address from the clipboard through the field into the site. A single dialog serves
// all rows, so the field carries its text from one paste to the next.
TEST_F(MailingListConfig, PastedHostedListAddressIsCleanedAndChecked) {
  TZvDialogIServMLConfig dialog(nullptr, *FSite);
  EXPECT_TRUE(dialog.rbtZarvoMailing->isChecked());
  EXPECT_FALSE(dialog.edtQuiplyURL->isEnabled());
  dialog.rbtQuiplyMailing->setChecked(true);
  EXPECT_TRUE(dialog.edtQuiplyURL->isEnabled());
  // The e-mail tabs belong to the own service.
  EXPECT_FALSE(dialog.pgcMLConfig->isTabVisible(dialog.pgcMLConfig->indexOf(dialog.TabSheet2)));
  EXPECT_FALSE(dialog.pgcMLConfig->isTabVisible(dialog.pgcMLConfig->indexOf(dialog.TabSheet3)));

  // The first row has to succeed, because the last two expect its address to still be in the
  // field. Blanks, tabs and line breaks around an address are dropped; another host or an empty
  // clipboard is refused and changes nothing.
  const struct {
    QString clipboard;
    QString kept;
  } cases[] = {
      {SubscribeUrl() + "\r\n", SubscribeUrl()},
      {"\t " + SubscribeUrl() + " \n", SubscribeUrl()},
      {"https://example.com/campaign/subscribe?list=1", SubscribeUrl()},
      {"", SubscribeUrl()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clipboard.toStdString());
    // Emptying the log for each row makes an empty LastMessage() mean that this very paste raised
    // no message.
    HeadlessAppServices().Reset();
    QGuiApplication::clipboard()->setText(c.clipboard);
    dialog.sbtPasteQuiplyURL->click();
    EXPECT_EQ(dialog.edtQuiplyURL->text(), c.kept);
    // The second row trims to the address and counts as valid. The example.com row keeps its other
    // host after trimming and must raise the message.
    const bool valid = c.clipboard.trimmed() == SubscribeUrl();
    EXPECT_EQ(LastMessage(), valid ? QString() : QString("Please copy/paste a valid Quiply URL"));
  }
  // The last paste was refused, yet OK is accepted, because the field still holds the address of
  // the earlier rows.
  dialog.btnOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(FSite->GetIsQuiplyUsed());
  EXPECT_EQ(Stored("quiply.url" + FSite->FML_LangISO639Ext), SubscribeUrl());
  // The hosted list replaces the own service.
  EXPECT_EQ(FSite->XMLData()->ReadString("site.iserv.mailinglist.enabled", ""), "0");
}

// One snapshot is taken before four dialogs are refused and compared after the last, so a value
// stored by any of them would show.
TEST_F(MailingListConfig, RefusedValuesKeepTheDialogOpenAndStoreNothing) {
  const std::string before = SiteValues();
  {
    // A hosted list without a valid address.
    TZvDialogIServMLConfig dialog(nullptr, *FSite);
    dialog.rbtQuiplyMailing->setChecked(true);
    dialog.btnOK->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(LastMessage(), "Please copy/paste a valid Quiply URL");
  }
  // One address has no dot in its domain, one carries a line break with a Bcc line that a mail
  // header would read as a further field, and one has a blank in its name.
  for (const char* sender : {"owner@example", "a@b.org\r\nBcc: x@y.org", "two words@example.org"}) {
    SCOPED_TRACE(sender);
    TZvDialogIServMLConfig dialog(nullptr, *FSite);
    dialog.edtSenderEMail->setText(sender);
    dialog.btnOK->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // A refusal also brings up the tab with the field at fault, so the user sees what to correct.
    EXPECT_EQ(dialog.pgcMLConfig->currentWidget(), dialog.TabSheet2);
    EXPECT_TRUE(LastMessage().startsWith("The sender email address you entered is invalid")) << LastMessage().toStdString();
  }
  EXPECT_EQ(SiteValues(), before);
  EXPECT_FALSE(FSite->GetIsQuiplyUsed());
}

// Starts from the hosted list and goes back to the own service, so both flags have to turn round
// on OK.
TEST_F(MailingListConfig, OkStoresTheFormTheMailsAndOneLineSubjects) {
  FSite->SetIsQuiplyUsed(true);
  FSite->SetUseISMailingList(false);
  TZvDialogIServMLConfig dialog(nullptr, *FSite);
  EXPECT_TRUE(dialog.rbtQuiplyMailing->isChecked());
  dialog.rbtZarvoMailing->setChecked(true);
  EXPECT_TRUE(dialog.pgcMLConfig->isTabVisible(dialog.pgcMLConfig->indexOf(dialog.TabSheet2)));
  // Nothing is stored for these texts yet, so the fields show their defaults. The prompt is left
  // untouched and is still written on OK.
  EXPECT_EQ(dialog.edtMailPrompt->text(), "EMail:");
  EXPECT_EQ(dialog.edtSubConfirmSubject->text(), "Subscription confirmation");
  EXPECT_EQ(dialog.edtUnsubSign->text(), "Click here to unsubscribe from this mailing list: ");
  dialog.cbxLayout->setCurrentIndex(2);
  dialog.cbxFieldSize->setCurrentIndex(dialog.cbxFieldSize->findData("custom"));
  // The dialog is not shown, so isVisible() would be false in either case; isHidden() tells
  // whether the field itself was hidden.
  EXPECT_FALSE(dialog.edtFieldWidth->isHidden());
  dialog.edtFieldWidth->setText("12em");
  dialog.cbxSubscribeButtonStyle->setCurrentIndex(dialog.cbxSubscribeButtonStyle->findText("btn btn-danger"));
  dialog.edtSenderEMail->setText(" list@example.org ");
  // The two subjects cover a CR LF pair, a line feed at the end and a lone carriage return.
  dialog.edtSubConfirmSubject->setText("Please\r\nconfirm\n");
  dialog.edtUnsubConfirmSubject->setText("Bye\rnow");
  dialog.mmoSubConfirmText->setPlainText("Line one\nLine two");
  dialog.btnOK->click();
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(FSite->GetIsQuiplyUsed());
  EXPECT_TRUE(FSite->GetUseISMailingList());
  const QString x = FSite->FML_LangISO639Ext;
  EXPECT_EQ(Stored("quiply.url" + x), "");
  EXPECT_EQ(Stored("layout"), "vertical");
  EXPECT_EQ(Stored("fieldsize"), "custom");
  EXPECT_EQ(Stored("fieldwidth"), "12em");
  EXPECT_EQ(Stored("subbtnstyle"), "btn btn-danger");
  EXPECT_EQ(Stored("fromemail"), "list@example.org");
  // The beginnings are compared too, so a subject that was merely emptied would not pass.
  for (const QString& subject : {Stored("subconfirmsubject" + x), Stored("unsubconfirmsubject" + x)}) {
    EXPECT_FALSE(subject.contains('\r') || subject.contains('\n')) << subject.toStdString();
    EXPECT_TRUE(subject.startsWith("Please") || subject.startsWith("Bye")) << subject.toStdString();
  }
  // The text box gives a bare line feed between the lines; the stored text has CR LF.
  // ReadLocString gets the key without the language suffix.
  EXPECT_EQ(FSite->ReadLocString(Config(), "subconfirmtext", ""), "Line one\r\nLine two");
  EXPECT_EQ(Stored("mailprompt" + x), "EMail:");

  // Shown again as stored.
  TZvDialogIServMLConfig again(nullptr, *FSite);
  EXPECT_EQ(again.cbxLayout->currentIndex(), 2);
  EXPECT_EQ(again.cbxFieldSize->currentData().toString(), "custom");
  EXPECT_EQ(again.edtFieldWidth->text(), "12em");
  EXPECT_EQ(again.cbxSubscribeButtonStyle->currentText(), "btn btn-danger");
}

// The prompt beside the field and the text inside it are two stored values, mailprompt and
// mailtext, that share one edit box. Switching reloads the box from the site.
TEST_F(MailingListConfig, DisplaySwitchShowsTheStoredTextOfTheOtherPlace) {
  FSite->WriteLocString(Config(), "mailtext", "Your address here");
  TZvDialogIServMLConfig dialog(nullptr, *FSite);
  dialog.edtMailPrompt->setText("Typed");
  dialog.cbxLabelPlaceholder->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which stands for a choice made by the user, so the
  // test emits it itself.
  Q_EMIT dialog.cbxLabelPlaceholder->activated(1);
  EXPECT_EQ(dialog.edtMailPrompt->text(), "Your address here");
  dialog.edtMailPrompt->setText("Typed again");
  dialog.cbxLabelPlaceholder->setCurrentIndex(0);
  Q_EMIT dialog.cbxLabelPlaceholder->activated(0);
  // "Typed" is not kept across the switches: the prompt was not stored, so its default comes back.
  EXPECT_EQ(dialog.edtMailPrompt->text(), "EMail:");
  dialog.cbxLabelPlaceholder->setCurrentIndex(1);
  Q_EMIT dialog.cbxLabelPlaceholder->activated(1);
  dialog.edtMailPrompt->setText("Inside text");
  dialog.btnOK->click();
  EXPECT_EQ(Stored("mailplaceholder"), "1");
  EXPECT_EQ(Stored("mailtext" + FSite->FML_LangISO639Ext), "Inside text");
  // OK writes the text of the chosen place alone. The other key stays missing, even though its
  // default was on show in between.
  EXPECT_EQ(Stored("mailprompt" + FSite->FML_LangISO639Ext), "<none>");
}

TEST_F(MailingListConfig, CancelStoresNothingAndTheEditorSeamOpensTheDialog) {
  const std::string before = SiteValues();
  bool seen = false;
  // The driver has to exist before the dialog is opened, because the call below returns only after
  // the dialog has closed. The typed text gives Cancel something to drop.
  zvtest::ModalDriver driver({[&seen](QWidget* w) {
    auto* dialog = qobject_cast<TZvDialogIServMLConfig*>(w);
    seen = dialog != nullptr;
    if (dialog) {
      dialog->edtSubBtnText->setText("Join");
      dialog->btnCancel->click();
    }
  }});
  const std::optional<bool> answer = ShowServiceDialog(nullptr, *FSite, "IServMLConfig");
  // Reading an empty optional is undefined, so the test stops here if there is no answer. An
  // answer of false stands for a dialog that was not accepted.
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(*answer);
  EXPECT_TRUE(seen);
  EXPECT_EQ(SiteValues(), before);
}

// A run of CR and LF in any mix gives a single blank, so "a\n\n\rb" becomes "a b". The result is
// not trimmed: "end\n" keeps its blank at the end.
TEST(MailingListSubject, LineBreaksBecomeOneBlank) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{"Welcome", "Welcome"}, {"Please\r\nconfirm", "Please confirm"}, {"a\n\n\rb", "a b"}, {"end\n", "end "}};
  for (const auto& c : cases) EXPECT_EQ(OneLineSubject(c.typed), c.stored) << c.typed;
}

} // namespace test_MailingListConfig
