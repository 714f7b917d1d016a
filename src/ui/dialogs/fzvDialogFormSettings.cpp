/*
 * Lets the user choose how a form is submitted and edits the settings that go with that choice.
 * FormScriptEntries describes each submit method as one string with fields separated by "|"; the
 * constructor puts these strings in the list, and the handlers split the selected one again to
 * decide which boxes apply. Load fills the controls from a form element and keeps its pointer,
 * btnOKClick only validates and closes, and Save writes back to that same element. Load therefore
 * has to run before Save. The enabled and visible states set by lbxScriptsClick are shared state:
 * both the OK check and Save read them to know which values count.
 */
#include "fzvDialogFormSettings.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "sDVEmailAddress.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVXML.h"
#include "uzvControlHelpers.h"
#include "uzvDirectories.h"
#include "uzvFormTargets.h"
#include "uzvNamedWidget.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

QString Latin(const char* s) { return QString::fromLatin1(s); }

// These names are the first field of an entry and are also what Save stores in "submit.action".
// Changing one would make Load miss the row for forms already stored and fall back to the first
// row.
const QString kService = QStringLiteral("i-service");
const QString kMailto = QStringLiteral("mailto");
const QString kCustom = QStringLiteral("custom");

// The lines are joined with a literal "{CRLF}" mark, so the tag stays on one line inside its
// entry. The placeholders also act as switches: lbxScriptsClick looks for %EMAIL%, %SUBJECT% and
// %RETURN_URL% to decide which boxes to offer. The text must not contain "|", which separates the
// fields of an entry.
QString ServiceFormTag() {
  return QStringList{
      Latin("<form name=\"%FORM_ID%\" id=\"%FORM_ID%\" method=\"POST\" action=\"_iserv/form2mail/form2mail.php\" "
            "target=\"_top\" enctype=\"multipart/form-data\">"),
      Latin("<input type=\"hidden\" name=\"f2mlang\" value=\"%UILANG%\">"),
      Latin("<input type=\"hidden\" name=\"f2msitelang\" value=\"%SITELANG%\">"),
      Latin("<input type=\"hidden\" name=\"f2memail\" value=\"%EMAIL%\">"),
      Latin("<input type=\"hidden\" name=\"f2memail_exp\" value=\"\">"),
      Latin("<input type=\"hidden\" name=\"f2msubj\" data-id=\"%SUBJECT%\" value=\"%SUBJECT%\">"),
      Latin("<input type=\"hidden\" name=\"f2murl\" value=\"%RETURN_URL%\">")}
      .join(Latin("{CRLF}"));
}

// Has %EMAIL% but no %SUBJECT%, which is why lbxScriptsClick enables the subject box for this
// method by its name.
QString MailtoFormTag() { return Latin("<form name=\"%FORM_ID%\" methode=\"POST\" action=\"mailto:%EMAIL%\">"); }

// The focus argument is an objectName looked up among the dialog's children; an empty or unknown
// name leaves the focus alone. The focus moves after the message box has closed, so the box cannot
// take it back.
void Refuse(QWidget* dialog, const QString& message, const QString& focus) {
  QApplication::beep();
  AppServices().MessageBox(message, TZvMsgKind::Information, mbOK, mbOK);
  if (QWidget* w = focus.isEmpty() ? nullptr : dialog->findChild<QWidget*>(focus)) w->setFocus();
}

} // namespace

// An entry reads name|kind|form tag|result, with kind 2 for the i-service, 1 for the host's script
// and 0 for the other two. The order matters, since it is the row order and Load falls back to the
// first row: the i-service if the site uses it, else the host's script, else mailto.
QStringList FormScriptEntries(const TZvSite& site) {
  QStringList entries;
  if (site.GetUseISForm2mail()) entries << kService + Latin("|2|") + ServiceFormTag();
  const QString host = GetSiteHostName(site);
  if (!host.isEmpty()) {
    const QString script = HostsIni().ReadString(host, Latin("FORMSCRIPT"), QString());
    if (!script.isEmpty()) {
      QString entry = host + Latin("|1|") + script;
      const QString result = HostsIni().ReadString(host, Latin("FORMRESULT"), QString());
      // The fourth field exists only when the host defines a result, so "host|1|script" splits
      // into three parts and "host|1|script|result" into four. Readers have to test the size
      // first.
      if (!result.isEmpty()) entry += u'|' + result;
      entries << entry;
    }
  }
  entries << kMailto + Latin("|0|") + MailtoFormTag();
  // The trailing "|" gives an empty form tag, so no placeholder is found and the mail boxes end up
  // disabled.
  entries << kCustom + Latin("|0|");
  return entries;
}

// The first failed test decides the refusal, the email before the subject. A disabled box is not
// tested, and for the custom script only the URL is looked at.
TZvFormSettingsCheck CheckFormSettingsEntry(const TZvFormSettingsEntry& e) {
  TZvFormSettingsCheck check;
  if (e.Action != kCustom) {
    // Trimmed in the same way as in Save, so the text tested is the text stored.
    if (e.EmailEnabled && !IsValidEmailAddress(e.Email.trimmed()))
      return {true, ZvTr("The email address where to send the form data is not valid."), Latin("edtEmail"), {}};
    if (e.SubjectEnabled && e.Subject.trimmed().isEmpty())
      return {true, ZvTr("Please enter an Email title"), Latin("edtSubject"), {}};
    return check;
  }
  const QString url = e.ScriptUrl.trimmed();
  if (url.size() < 10)
    return {true, ZvTr("Please enter a script url where to send the form data"), Latin("edtScriptURL"), {}};
  // A plain http address is allowed (the user's own server), but the visitors' data then
  // travel unencrypted.
  if (url.startsWith(Latin("http://"), Qt::CaseInsensitive))
    check.Warning = ZvTr("This address does not use https: the form data will travel unencrypted over the internet.");
  return check;
}

// Builds the controls first, then fills the lists from the current site, and connects the handlers
// last. The topic may be null. Without a current site the script list stays empty, and Load and
// Save then change nothing.
TZvDialogFormSettings::TZvDialogFormSettings(QWidget* owner, TZvTopic* topic) : TZvCustomForm(owner), FTopic(topic) {
  setObjectName(Latin("TZvDialogFormSettings"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Form Settings")));
  auto* root = new QVBoxLayout(this);
  lblScripts =
      Named(new QLabel(QString::fromUtf8(ZvTrNoop("Post method or script to submit this form")), this), "lblScripts");
  lblScripts->setWordWrap(true);
  root->addWidget(lblScripts);
  lbxScripts = Named(new QListWidget(this), "lbxScripts");
  lblScripts->setBuddy(lbxScripts);
  lbxScripts->setMaximumHeight(lbxScripts->fontMetrics().height() * 6);
  root->addWidget(lbxScripts);

  // This panel and pnlScript are alternatives: lbxScriptsClick shows one and hides the other
  // according to the chosen method.
  pnlInfo = Named(new QWidget(this), "pnlSubmitInfo");
  {
    auto* l = new QFormLayout(pnlInfo);
    l->setContentsMargins(0, 0, 0, 0);
    lblEmail = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Your email address")), pnlInfo), "lblEmail");
    edtEmail = Named(new QLineEdit(pnlInfo), "edtEmail");
    lblEmail->setBuddy(edtEmail);
    l->addRow(lblEmail, edtEmail);
    auto* warning = new QHBoxLayout;
    imgEmailWarning = Named(new QLabel(pnlInfo), "imgEmailWarning");
    // Without the data module the label simply stays without an icon.
    if (DataModule1) imgEmailWarning->setPixmap(DataModule1->Icon(Latin("alert-outline"), 20).pixmap(20, 20));
    lblEmailWarning = Named(
        new QLabel(
            QString::fromUtf8(ZvTrNoop("Please verify your email address. You'll never receive any form data or error "
                                       "message if your email address is incorrect.")),
            pnlInfo),
        "lblEmailWarning");
    lblEmailWarning->setWordWrap(true);
    warning->addWidget(imgEmailWarning);
    warning->addWidget(lblEmailWarning, 1);
    l->addRow(warning);
    lblSubject = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Email subject")), pnlInfo), "lblSubject");
    edtSubject = Named(new QLineEdit(pnlInfo), "edtSubject");
    lblSubject->setBuddy(edtSubject);
    l->addRow(lblSubject, edtSubject);
    lblLinkPages =
        Named(new QLabel(QString::fromUtf8(ZvTrNoop("Return page after the form is posted")), pnlInfo), "lblLinkPages");
    cbxLinkPages = Named(new QComboBox(pnlInfo), "cbxLinkPages");
    lblLinkPages->setBuddy(cbxLinkPages);
    l->addRow(lblLinkPages, cbxLinkPages);
    lblOkMsg = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Message to your visitor after the form is sent")), pnlInfo),
                     "lblOkMsg");
    edtOkMsg = Named(new QLineEdit(pnlInfo), "edtOkMsg");
    lblOkMsg->setBuddy(edtOkMsg);
    l->addRow(lblOkMsg, edtOkMsg);
  }
  root->addWidget(pnlInfo);
  pnlScript = Named(new QWidget(this), "pnlScript");
  {
    auto* l = new QFormLayout(pnlScript);
    l->setContentsMargins(0, 0, 0, 0);
    edtScriptURL = Named(new QLineEdit(pnlScript), "edtScriptURL");
    auto* lbl = new QLabel(QString::fromUtf8(ZvTrNoop("Script URL")), pnlScript);
    lbl->setBuddy(edtScriptURL);
    l->addRow(lbl, edtScriptURL);
    auto* info =
        new QLabel(QString::fromUtf8(ZvTrNoop(
                       "If you have a script able to email a form content or if your host provider is providing "
                       "one to you then enter the http address of this script above.")),
                   pnlScript);
    info->setWordWrap(true);
    l->addRow(info);
  }
  root->addWidget(pnlScript);
  chkNoCaptcha = Named(
      new QCheckBox(QString::fromUtf8(
                        ZvTrNoop("Disable the captcha security code on this form (see \"Options > Security\" step)")),
                    this),
      "chkNoCaptcha");
  root->addWidget(chkNoCaptcha);
  auto* buttons = new QFormLayout;
  lblSubmitBtnTitle = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Submit button title")), this), "lblSubmitBtnTitle");
  edtSubmitBtnTitle = Named(new QLineEdit(this), "edtSubmitBtnTitle");
  lblSubmitBtnTitle->setBuddy(edtSubmitBtnTitle);
  buttons->addRow(lblSubmitBtnTitle, edtSubmitBtnTitle);
  chkFormAddResetBtn =
      Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Add a \"reset form\" button")), this), "chkFormAddResetBtn");
  buttons->addRow(chkFormAddResetBtn);
  lblResetBtnTitle = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Reset button title")), this), "lblResetBtnTitle");
  edtResetBtnTitle = Named(new QLineEdit(this), "edtResetBtnTitle");
  lblResetBtnTitle->setBuddy(edtResetBtnTitle);
  buttons->addRow(lblResetBtnTitle, edtResetBtnTitle);
  root->addLayout(buttons);
  // OK runs btnOKClick instead of accepting directly, so a refused entry keeps the dialog open.
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  FormCreated();

  // Methods.
  TZvSite* site = CurrentSite();
  if (site) {
    for (const QString& entry : FormScriptEntries(*site)) {
      const QStringList f = entry.split(u'|');
      QString text;
      // The kind is tested before the name because a host entry carries the host's own name, which
      // is put into the text.
      if (f.at(1) == QLatin1String("2"))
        text = ZvTr("Use the Form i-service");
      else if (f.at(1) == QLatin1String("1"))
        text = ZvTr("Use the script of your host provider (%s)").replace(Latin("%s"), f.at(0));
      else if (f.at(0) == kMailto)
        text = ZvTr("Send the form data using the mailing software of the visitor");
      else if (f.at(0) == kCustom)
        text = ZvTr("Send the form data to your own script or to another URL");
      else
        text = f.at(0);
      auto* item = new QListWidgetItem(text, lbxScripts);
      // The whole entry travels with the row, so ChosenEntry can split it again without going back
      // to the site or the hosts file.
      item->setData(Qt::UserRole, entry);
    }
    // Disabling the list only stops the user from changing the row. Load still selects one from
    // code, and Save still stores it.
    if (site->GetUseISForm2mail() && site->GetUseISForm2mailForTopics()) {
      lbxScripts->setEnabled(false);
      lblScripts->setText(
          ZvTr("The Form i-Service is configured as the post method to use (see \"Options > i-Service > "
               "Form > Configure\")"));
    }
    // Return pages: a page under construction only for a form that is itself under construction.
    const bool topicUnderConstruction = FTopic && FTopic->GetUnderConstruction();
    for (TZvTopic* t : *site->TopicList()) {
      if (!topicUnderConstruction && t->GetUnderConstruction()) continue;
      QString text = t->GetTopicName();
      const QString title = t->GetTopicTextTitle();
      // The title is added only when it differs from the name by more than case: "contact" titled
      // "Contact" stays "contact", while the title "Write to us" gives "contact (Write to us)".
      if (!title.isEmpty() && title.compare(text, Qt::CaseInsensitive) != 0) text += Latin(" (") + title + u')';
      cbxLinkPages->addItem(text);
      // FPages runs parallel to the combo box: index i in one is index i in the other. A skipped
      // page must be left out of both, and the topics have to stay alive while the dialog uses
      // these pointers.
      FPages << t;
    }
  }
  connect(lbxScripts, &QListWidget::currentRowChanged, this, [this] { lbxScriptsClick(); });
  connect(chkFormAddResetBtn, &QCheckBox::toggled, this, [this] { chkFormAddResetBtnClick(); });
}

// Gives an empty list when no row is selected, so callers check the size before taking a field.
QStringList TZvDialogFormSettings::ChosenEntry() const {
  const QListWidgetItem* item = lbxScripts->currentItem();
  return item ? item->data(Qt::UserRole).toString().split(u'|') : QStringList();
}

// Adapts the dialog to the chosen entry. For the i-service the tag holds all three placeholders,
// so the email, subject and return page are offered and the visitor message is hidden. For mailto
// only the email and the subject are.
void TZvDialogFormSettings::lbxScriptsClick() {
  const QStringList f = ChosenEntry();
  if (f.size() < 2) return;
  const QString name = f.at(0);
  const QString tag = f.size() > 2 ? f.at(2) : QString();
  pnlScript->setVisible(name == kCustom);
  pnlInfo->setVisible(name != kCustom);
  const bool returnPage = tag.contains(Latin("%RETURN_URL%"));
  lblLinkPages->setVisible(returnPage);
  cbxLinkPages->setVisible(returnPage);
  // The email and subject boxes are disabled rather than hidden, and keep their text. btnOKClick
  // and Save test isEnabled, so a disabled box is neither checked nor written.
  const bool email = tag.contains(Latin("%EMAIL%"));
  for (QWidget* w : std::initializer_list<QWidget*>{lblEmail, edtEmail, lblEmailWarning, imgEmailWarning})
    w->setEnabled(email);
  const bool subject = tag.contains(Latin("%SUBJECT%")) || name == kMailto;
  lblSubject->setEnabled(subject);
  edtSubject->setEnabled(subject);
  // The visitor message needs a result field in the entry, and gives way to a return page when the
  // form tag supports one.
  const bool okMsg = f.size() > 3 && !f.at(3).isEmpty() && !returnPage;
  lblOkMsg->setVisible(okMsg);
  edtOkMsg->setVisible(okMsg);
}

void TZvDialogFormSettings::chkFormAddResetBtnClick() {
  lblResetBtnTitle->setEnabled(chkFormAddResetBtn->isChecked());
  edtResetBtnTitle->setEnabled(chkFormAddResetBtn->isChecked());
}

// Keeps the pointer for Save, so the element must outlive the dialog's use of it. With a null form
// or no current site the controls stay as constructed.
void TZvDialogFormSettings::Load(TXMLTag* form) {
  FForm = form;
  TZvSite* site = CurrentSite();
  if (!FForm || !site) return;
  const QString action = GetFormScriptAction(*site, FForm);
  int chosen = lbxScripts->count() > 0 ? 0 : -1;
  for (int i = 0; i < lbxScripts->count(); ++i)
    if (lbxScripts->item(i)->data(Qt::UserRole).toString().section(u'|', 0, 0) == action) chosen = i;
  lbxScripts->setCurrentRow(chosen);
  // setCurrentRow signals only when the row really changes, so the direct call makes sure the
  // panels match the selection.
  lbxScriptsClick();
  chkNoCaptcha->setEnabled(site->GetEnableCaptcha());
  // On a site without captcha the box is disabled and unchecked whatever the form holds, and Save
  // then stores false.
  chkNoCaptcha->setChecked(chkNoCaptcha->isEnabled() && FForm->ReadBool(Latin("submit.nocaptcha"), false));
  const QString returnUrl = FForm->ReadString(Latin("submit.returnurl"));
  // A form with no stored return page starts on the first page. A stored page that is not in the
  // list leaves the selection at -1, and Save then keeps the stored value.
  int page = returnUrl.isEmpty() && !FPages.isEmpty() ? 0 : -1;
  if (!returnUrl.isEmpty())
    for (int i = 0; i < FPages.size(); ++i)
      if (FPages.at(i)->GetTopicUID() == returnUrl) {
        page = i;
        break;
      }
  cbxLinkPages->setCurrentIndex(page);
  const QString url = FForm->ReadString(Latin("submit.userscript.url"));
  edtScriptURL->setText(url.isEmpty() ? Latin("http://") : url);
  edtEmail->setText(FForm->ReadString(Latin("submit.emailaddress"), GetDefaultUserEmail(*site)));
  edtSubject->setText(FForm->ReadString(Latin("submit.subject")));
  edtOkMsg->setText(
      ReadSiteLocString(FForm->FindTag(Latin("submit"), true), Latin("okmsg"), ZvTr("Thanks for your submission.")));
  edtSubmitBtnTitle->setText(ReadSiteLocString(FForm, Latin("submitbtntitle"), ZvTr("Send")));
  chkFormAddResetBtn->setChecked(FForm->ReadBool(Latin("showresetbutton"), false));
  edtResetBtnTitle->setText(ReadSiteLocString(FForm, Latin("resetbtntitle"), ZvTr("Reset")));
  // An unchecked box that stays unchecked emits no toggled signal. Without this call the reset
  // title would remain enabled for a form that has no reset button.
  chkFormAddResetBtnClick();
}

// Gathers the controls into a plain entry so the rules can run without the dialog. Nothing is
// written to the form here; that is left to Save.
void TZvDialogFormSettings::btnOKClick() {
  const QStringList f = ChosenEntry();
  TZvFormSettingsEntry e;
  e.Action = f.isEmpty() ? QString() : f.at(0);
  e.EmailEnabled = edtEmail->isEnabled();
  e.SubjectEnabled = edtSubject->isEnabled();
  e.Email = edtEmail->text();
  e.Subject = edtSubject->text();
  e.ScriptUrl = edtScriptURL->text();
  const TZvFormSettingsCheck check = CheckFormSettingsEntry(e);
  if (check.Refused) return Refuse(this, check.Message, check.Focus);
  // A warning only informs: the dialog is accepted once the message is closed.
  if (!check.Warning.isEmpty()) AppServices().MessageBox(check.Warning, TZvMsgKind::Warning, mbOK, mbOK);
  done(QDialog::Accepted);
}

// Writes only the values the chosen method uses; the others keep what the form already stored.
// Switching to a custom script thus leaves the stored email and subject in place for a later
// switch back.
void TZvDialogFormSettings::Save() {
  const QStringList f = ChosenEntry();
  if (!FForm || f.isEmpty()) return;
  const QString name = f.at(0);
  FForm->WriteString(Latin("submit.action"), name);
  FForm->WriteBool(Latin("submit.nocaptcha"), chkNoCaptcha->isChecked());
  if (name != kCustom) {
    if (edtEmail->isEnabled()) FForm->WriteString(Latin("submit.emailaddress"), edtEmail->text().trimmed());
    if (edtSubject->isEnabled()) FForm->WriteString(Latin("submit.subject"), edtSubject->text().trimmed());
    // isVisibleTo(this) tells whether the box would show if the dialog did. Plain isVisible is
    // false for every control once the dialog has closed, and the message would then be skipped.
    if (edtOkMsg->isVisibleTo(this))
      WriteSiteLocString(FForm->FindTag(Latin("submit"), true), Latin("okmsg"), edtOkMsg->text());
    const int page = cbxLinkPages->currentIndex();
    if (cbxLinkPages->isEnabled() && cbxLinkPages->isVisibleTo(this) && page >= 0 && page < FPages.size())
      FForm->WriteString(Latin("submit.returnurl"), FPages.at(page)->GetTopicUID());
  } else {
    FForm->WriteString(Latin("submit.userscript.url"), edtScriptURL->text().trimmed());
  }
  WriteSiteLocString(FForm, Latin("submitbtntitle"), edtSubmitBtnTitle->text());
  FForm->WriteBool(Latin("showresetbutton"), chkFormAddResetBtn->isChecked());
  // The reset title is stored even when the button is off, so the text is there again when the
  // button is turned back on.
  WriteSiteLocString(FForm, Latin("resetbtntitle"), edtResetBtnTitle->text());
}
