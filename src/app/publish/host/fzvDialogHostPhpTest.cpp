// The hosting wizard's PHP capability test on step 4: the test script uploaded with the mail
// library, its answer, the mail confirmation, the texts of the test area and the rules for
// leaving step 4.
#include <memory>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include "fzvDialogHost.h"
#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvBackgroundWait.h"
#include "uzvEmailAccounts.h"
#include "uzvFolders.h"
#include "uzvHostKey.h"
#include "uzvHostPhpTest.h"
#include "uzvHostPresets.h"
#include "uzvSite.h"
#include "uzvTransferRun.h"
#include "uzvTransferScript.h"

namespace {

// How long the request of the test script may take.
constexpr int kScriptTimeoutMs = 30000;

// Only the first occurrence of what is touched; with no match the text comes back unchanged, so
// callers can apply it to translations that may lack the piece. Leaving by at its default deletes
// the match.
QString RemoveFirst(QString text, const QString& what, const QString& by = QString()) {
  const qsizetype p = text.indexOf(what);
  if (p >= 0) text.replace(p, what.size(), by);
  return text;
}

QString MailConfirmText() {
  return ZvTr("If you do not receive this email please contact your host provider for further information.");
}

// The busy cursor of the test, ended early by the clean-up.
class TTestCursor {
 public:
  // The wait cursor is ended once per object: End clears FOn, so the destructor does nothing after
  // an explicit End but still restores the cursor when the scope is left without one.
  TTestCursor() { AppServices().BeginWaitCursor(); }
  ~TTestCursor() { End(); }
  void End() {
    if (FOn) AppServices().EndWaitCursor();
    FOn = false;
  }

 private:
  bool FOn = true;
};

} // namespace

// Fills the message members that the other methods here join into labels and questions, so it has
// to run before they do. MSG_NOPHPMAIL2 ends with a line break because MSG_NOPHPMAIL is appended
// straight after it.
void TZvDialogHost::PreparePHPTestMessages() {
  // The English text holds no "()"; the removal covers a translation that writes the function name
  // with them.
  MSG_NOPHPMAIL = RemoveFirst(ZvTr("Since the mail function seems to be unavailable on your host space, some i-Services "
                                   "like the mailing-list or web forms won't be available on your website."),
                              QStringLiteral("()"));
  MSG_NOPHPMAIL2 = ZvTr("<b>Your web hosting partially fits the PHP requirements for i-Services.</b><br>");
  MSG_PHPMAIL_KO = ZvTr("Please contact your hosting customer service for information about the php \"mail\" function on "
                        "your account.");
  MSG_PHPMAIL_KO.remove(QLatin1Char('"'));
  MSG_PHPMAIL_KO = RemoveFirst(MSG_PHPMAIL_KO, QStringLiteral("()"));
  MSG_PHPMAIL_OK = ZvTr("<b>Your web hosting supports PHP scripting.</b><br>You can use all the i-Services of Zarvo "
                        "without restrictions.");
  MSG_NO_ISERV = ZvTr("i-Services features (such as polls, orders, mailing list, ...) may not work correctly on your "
                      "website.");
  MSG_NOACTIVE_ISERV = ZvTr("i-Services are not activated and some features of Zarvo may not work on your website.");
  MSG_RUNTEST = ZvTr("Please run a test before to continue.");
  MSG_NOACTIVE_ISERV_CONFIRM =
      ZvTr("Do you want to continue and publish your website on a web space that may not support PHP scripts?");
  MSG_UNDEF_ISERV = ZvTr("You have changed your configuration and the i-Services on your website may have been impacted.");
  MSG_NOEMAILTITLE = ZvTr("PHP test partially passed");
}

void TZvDialogHost::SetIServStatusText(const QString& markup) { dvlIServStatus->SetMarkup(markup); }

void TZvDialogHost::SetPHPTestAreaVisible(bool visible) {
  lblPHPTest->setVisible(visible);
  pnlPHPTest->setVisible(visible);
}

// isHidden reports the panel's own hide flag. isVisible would also be false while a parent, such
// as a wizard page that is not showing, is hidden.
bool TZvDialogHost::PHPTestAreaVisible() const { return !pnlPHPTest->isHidden(); }

// True only when the preset option is chosen, a provider is selected and the site records
// "phpmail" as supported for it. CheckPHPTestStep then lets the user go on without a test.
bool TZvDialogHost::PresetDeclaresPhpMail() const {
  if (!FSite || !rbtHostPreset->isChecked() || SelectedProvider().isEmpty()) return false;
  return FSite->GetHostIServCap(SelectedProvider(), QStringLiteral("phpmail")) == iscSupported;
}

// Leaves neither answer chosen, which CheckPHPTestStep reads as "not confirmed yet". FUpdating
// makes rbtNoMailReceivedClick return at once, and its former value is put back so that a call
// made during another update does not end that update's protection.
void TZvDialogHost::ClearMailRadios() {
  const bool old = FUpdating;
  FUpdating = true;
  for (QRadioButton* r : {rbtNoMailReceived, rbtMailReceived}) {
    // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity is
    // lifted around setChecked(false).
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
  }
  FUpdating = old;
}

// Swaps the start panel for the progress label. Passing false also wipes the previous progress
// text and mail answer, so that a new run needs a new confirmation; passing true leaves the radio
// buttons alone.
void TZvDialogHost::ShowTestStartPanel(bool panel) {
  pnlStartTest->setVisible(panel);
  lblRun->setVisible(!panel);
  if (!panel) {
    lblRun->clear();
    ClearMailRadios();
  }
}

// Brings the start tab in line with FIServStatus. One translated text feeds two labels: what
// stands before its first tag explains the test, and what follows that tag asks for the address.
// The status then sets the headline and may replace the explanation.
void TZvDialogHost::UpdateTestPanelTexts() {
  const QString info = ZvTr(
      "In order to verify if the PHP functions are available on your host server (including the mail function), this "
      "test will send an email from your website.<br>Please enter below an email address where to receive this test "
      "result.");
  // In the English text the cut falls at the "<br>" after "from your website.", so the first label
  // ends there and the second starts at "Please enter below". If a translation has no tag, both
  // labels get the whole text.
  const qsizetype lt = info.indexOf(QLatin1Char('<'));
  dvlStartTestInfo->SetMarkup(lt < 0 ? info : info.left(lt));
  const qsizetype gt = info.indexOf(QLatin1Char('>'));
  QString testEmail = gt < 0 ? info : info.mid(gt + 1);
  // The first full stop of the second part goes, which in English is the one after "test result".
  // Any further "<br>" is removed next, as this label is a single prompt.
  testEmail = RemoveFirst(testEmail, QStringLiteral("."));
  testEmail.remove(QStringLiteral("<br>"));
  dvlTestEmail->SetMarkup(testEmail.trimmed());
  const QString again = ZvTr(
      "If you want to verify again that all PHP functions are still working on your web space, then please enter an "
      "email address where to receive this test result and click the test button.");
  // The two activated states replace the explanation with the "verify again" wording; the
  // never-activated and undefined states keep the first-time text. Only the unsupported state
  // changes the tab, to show the advice about other hosts instead of the test form.
  switch (FIServStatus) {
    case issNotSupported:
      SetIServStatusText(QStringLiteral("<b><fc:#FF0000>") +
                         ZvTr("PHP scripts are NOT supported by your host provider.") +
                         QStringLiteral("</fc></b><br><b>") + MSG_NO_ISERV + QStringLiteral("</b>"));
      dvlOK->SetMarkup(
          ZvTr("We strongly recommend you to <b>use another host provider that supports PHP scripts</b>. Please see "
               "our online help for more advice about host providers."));
      pgcIservCap->setCurrentWidget(tabOK);
      break;
    case issNeverActivated:
      SetIServStatusText(QStringLiteral("<b>") + ZvTr("PHP tests NOT performed yet") + QStringLiteral("</b> : ") +
                         MSG_NOACTIVE_ISERV);
      break;
    case issActivated:
      SetIServStatusText(QStringLiteral("<br><fc:#22B14C><b>") +
                         ZvTr("PHP scripts are supported and the i-Services are activated.") +
                         QStringLiteral("</b></fc>"));
      dvlStartTestInfo->SetMarkup(again);
      break;
    case issActivatedWithNoMail:
      SetIServStatusText(MSG_NOPHPMAIL2 + MSG_NOPHPMAIL);
      dvlStartTestInfo->SetMarkup(again);
      break;
    case issUndefined:
      SetIServStatusText(QStringLiteral("<b>") + MSG_UNDEF_ISERV + QStringLiteral("</b> ") +
                         ZvTr("It is strongly recommended to perform another test now to make sure your i-Services "
                              "will still continue to work correctly."));
      break;
  }
}

// Runs transfer commands in the site's remote folder and hands back the lines they produced, with
// a non-empty error as the last line. FSite must be set. The log is replaced, not extended: a
// caller who wants to keep earlier lines must pass another list.
void TZvDialogHost::RunTestTransfer(const QString& commands, QStringList& log) {
  QString folder = NormaliseRemoteFolder(cbxRemoteDir->currentText(), false);
  // One leading slash is dropped, so "/www" is passed on as "www".
  if (folder.startsWith(QLatin1Char('/'))) folder.remove(0, 1);
  QStringList lines;
  const QString error =
      ExecFTPScriptOnHost(TransferAddressOfChecks(), FSite->DirData() + QStringLiteral("_temp/"), folder, commands,
                          [&lines](const QString& line) {
                            lines << line;
                          },
                          FAcceptedHostKey.isEmpty() ? GetSiteHostKey(*FSite) : FAcceptedHostKey);
  if (!error.trimmed().isEmpty()) lines << error.trimmed();
  log = lines;
}

// Runs the whole test: checks the address, settles the sending account, uploads the library and
// the filled script, fetches the script's answer, cleans the host, then shows the result. The
// answer is kept in memory and judged twice, first for a failure of the test itself and, after the
// clean-up, for what PHP and mail could do. The clean-up therefore runs for bad results as well as
// good ones.
void TZvDialogHost::btnPHPTestClick() {
  if (!FSite) return;
  // Reset first, so that each exit before a usable result leaves the state at "never activated".
  // Only the two last branches of this method, or the user's later mail confirmation, raise it
  // again.
  FIServStatus = issNeverActivated;
  const QString address = edtEMail->text().toLower().trimmed();

  // The hidden configuration command stores a capability at once.
  QString capability;
  bool supported = false;
  // A recognised command ends here: it stores the capability in the site, marks the site modified
  // and neither runs nor counts a test.
  if (ParsePhpConfigCommand(address, capability, supported)) {
    FSite->SetIServCap(capability, supported ? iscSupported : iscNotSupported);
    FSite->SetModified(true);
    AppServices().MessageBox(ZvTr("Parameter successfully registered."), TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  if (!IsValidTestAddress(address)) {
    QApplication::beep();
    AppServices().MessageBox(ZvTr("Please enter a valid email address"), TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  // Counted as soon as the address is valid, so a run that is given up or fails counts too.
  // CheckPHPTestStep uses the number to decide between refusing to go on and merely asking.
  ++nbPHPTests;
  SettingsIni().WriteString(QStringLiteral("DlgIServCap"), QStringLiteral("EMail"), address);
  // The code is drawn from 0 to 9999, as the upper bound is exclusive; FRandomCode replaces the
  // generator when it is set. The same code goes into the script and into the question of
  // rbtNoMailReceivedClick, so it must stay unchanged between the two.
  FMailCheckCode = MailCheckCodeText(FRandomCode ? FRandomCode(10000)
                                                 : int(QRandomGenerator::global()->bounded(10000)));

  // The sender: an ISP's personal pages send from the ISP's mail domain, else the chosen account.
  const QString ispDomain = PersonalPagesMailDomain(edtRemoteSite->text());
  // The first entry of the list, or no selection at all (index -1), stands for sending by PHP
  // mail().
  const bool phpMail = cbxEmailAccount->currentIndex() <= 0;
  QString localPart, domain = ispDomain;
  if (!ispDomain.isEmpty()) localPart = TextBeforeAt(edtID->text().trimmed());
  QString accountName;
  QString account;
  // A chosen account is exported only when the site is not on an ISP's personal pages. Otherwise
  // account stays empty and the next test replaces it.
  if (ispDomain.isEmpty() && !phpMail) {
    accountName = cbxEmailAccount->currentText();
    account = TZvEmailAccount(accountName).ExportAsArray(false);
  }
  // Three cases end with the PHP mail account built from the test address: PHP mail was chosen, an
  // ISP domain left account empty, or the chosen account exported as an empty array.
  if (phpMail || account.isEmpty() || account == QLatin1String("[]")) account = PhpMailAccountArray(address);

  const QString cleaned = CleanTestSiteAddress(edtRemoteSite->text());
  if (cleaned != edtRemoteSite->text()) {
    const bool old = FUpdating;
    FUpdating = true;
    edtRemoteSite->setText(cleaned);
    FUpdating = old;
  }
  if (phpMail) {
    // localPart and domain serve only the question below, as an example of a fitting sender. The
    // script gets its sender from account, so the "xxxxxx" placeholder is shown but not used for
    // sending.
    if (localPart.isEmpty()) localPart = QStringLiteral("xxxxxx");
    if (cleaned.section(QLatin1Char('/'), 0, 0).isEmpty()) return;
    if (domain.isEmpty()) domain = PhpMailSenderDomain(cleaned);
    // A site on an address by number has no mail domain to compare with: nothing to ask.
    if (!domain.isEmpty() && !address.contains(QLatin1Char('@') + domain)) {
      const QString question = FormatPercentS(
          ZvTr("Your website is <b>%s</b> and emails can generally only be sent by php mail() using an address like "
               "<b>%s</b>.<br><br>The test message will be sent from and to <b>%s</b>, the address that receives it, "
               "which is not an address of your website. Are you sure you want to use it?"),
          {cleaned.toHtmlEscaped(), QString(localPart + QLatin1Char('@') + domain).toHtmlEscaped(),
           address.toHtmlEscaped()});
      if (AppServices().MessageBox(question, TZvMsgKind::Confirmation, mbYes | mbNo, mbNo) != mbYes) return;
    }
  }

  QStringList log;
  TTestCursor cursor;
  // From here to the re-enabling of the window there must be no early return: the window would
  // stay disabled, the start panel hidden and the test files on the host. Problems are recorded in
  // failure instead and reported after the clean-up.
  ShowTestStartPanel(false);
  // The wizard waits for the test: no page change while the host is being used.
  setEnabled(false);
  const bool secure = cbxSSL->currentText() == QLatin1String("https://");
  // The trailing slash lets the file names below be appended directly.
  const QString siteUrl = EnsureSuffix(EnsureUrlScheme(edtRemoteSite->text(), secure), QStringLiteral("/"));
  // The local copy from an earlier test goes now, so that it cannot pass for the result of this
  // one if no new information arrives.
  QFile::remove(FSite->DirData() + QStringLiteral("phpinfo.log"));
  // Repaints and handles pending events at once, so that the text is on screen before the next
  // step keeps the program busy.
  const auto show = [this](const QString& text) {
    lblRun->setText(text);
    lblRun->repaint();
    AppServices().ProcessMessages();
  };

  // An empty failure means that the test itself worked so far, whatever it found. scriptSent
  // records that the upload was tried; a transfer error shows up only in log, and whether the
  // script really ran is judged from its answer.
  QString failure, answer;
  bool scriptSent = false;
  show(ZvTr("Connecting..."));
  show(ZvTr("Uploading the PHP test script, please wait..."));
  const QString lib = LftpPathArg(IServDir() + QStringLiteral("sendmail/sendmail.lib"));
  // Copies an earlier test may have left go first: a host that refuses to rename a file over
  // another would refuse the new ones.
  RunTestTransfer(
      QStringLiteral("rm -f ") + PhpTestHostFiles().join(QLatin1Char(' ')) + kCrLf + QStringLiteral("put ") + lib, log);
  const QString templ = DecryptProtectedFile(IServDir() + QStringLiteral("sendmail/php-check.php"),
                                             CypherSettings().ProtectedFilePassPhrase, true, false);
  // A one-time token: the script answers nobody else.
  const QString token = QString::number(QRandomGenerator::system()->generate64(), 16) +
                        QString::number(QRandomGenerator::system()->generate64(), 16);
  if (templ.isEmpty()) {
    failure = ZvTr("The test script is missing from the program's files");
  } else {
    const TZvPhpCheckValues values{account, address, FMailCheckCode, token};
    // The filled script holds the account's secrets: it lives in a private folder until sent.
    QDir().mkpath(TempDir());
    // QTemporaryDir deletes the folder and the script in it when this block ends, so the upload
    // has to be finished within the block.
    QTemporaryDir temp(TempDir() + QStringLiteral("zvphp-XXXXXX"));
    const QString script = temp.path() + QStringLiteral("/php-check.php");
    if (!temp.isValid() || !SaveTextFile(script, FillPhpCheckScript(templ, values), TDVEncoding::UTF8, false)) {
      failure = ZvTr("The test script could not be written");
    } else {
      QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      RunTestTransfer(QStringLiteral("put ") + LftpPathArg(script), log);
      scriptSent = true;
      show(ZvTr("Running script..."));
      // The host may take long to answer: the window goes on meanwhile, and Stop ends the wait.
      const auto fetched = std::make_shared<QString>();
      const QString url = siteUrl + QStringLiteral("php-check.php?t=") + token;
      // The string is shared and the lambda captures by value, so a request that is still running
      // after Stop writes into a live string, not into this method's locals. A stopped wait leaves
      // answer empty and sets failure.
      if (ZvRunWithoutBlocking(this, ZvTr("Running script..."),
                               [fetched, url] { *fetched = HttpGetText(url, kScriptTimeoutMs, {}, false, true); }))
        answer = *fetched;
      else
        failure = ZvTr("Stopped by the user");
    }
  }

  bool sufficient = false;
  QString version;
  if (failure.isEmpty()) {
    version = PhpVersionOfAnswer(answer);
    // "?" stands for a version that could not be read and is not accepted as sufficient.
    sufficient = version != QLatin1String("?") && IsPHPVersionSufficient(version);
    FSite->SetPHPVersion(version);
    // The version is stored in the site before this check, which asks the site whether it has at
    // least PHP 8. The explanation is added only to the local text: "7.4" would be displayed as
    // "7.4 and PHP 8 or greater is required for using SMTP OAUTH2", while the site keeps "7.4".
    if (sufficient && !PhpVersionSuitsAccount(version, account, FSite->isPHPVersionAtLeast(QStringLiteral("8")))) {
      sufficient = false;
      version += QLatin1Char(' ') + ZvTr("and") + QStringLiteral(" PHP 8 ") +
                 ZvTr("or greater is required for using SMTP OAUTH2");
    }
    // Line breaks are taken out of a copy, so that a title marker split over two lines is still
    // found. Without the marker the page is taken for something other than the test script, for
    // example an error page of the host.
    QString flat = answer;
    flat.remove(kCrLf);
    if (!flat.contains(PhpTestPageTitleMarker()))
      failure =
          FormatPercentS(ZvTr("Zarvo was unable to run the test script, your website url %s is probably invalid"),
                         {siteUrl}) +
          QStringLiteral(" (") + answer + QLatin1Char(')');
  }
  if (failure.isEmpty()) {
    SaveTextFileUTF8(DataDir() + QStringLiteral("iservcap.log"), answer, false);
    show(ZvTr("Cleaning..."));
  }

  // Clean-up, whatever the outcome.
  cursor.End();
  QString secondary;
  QString logLine;
  const bool fatal = answer.toLower().contains(QLatin1String("fatal error"));
  const bool scriptErrors = ReadScriptErrors(answer, logLine);
  if (scriptErrors) AppServices().Log(logLine);
  // Prepared once for two uses: an OAuth2 library exception in a fatal error, and a refused login
  // reported in the answer. The account name appears only if an account was exported.
  const QString oauthFailure =
      QStringLiteral("<br><b>") + ZvTr("Could not authenticate") + QStringLiteral("</b><br>") +
      ZvTr("Please check and correct the SMTP OAuth2 information you entered for your email account") +
      (accountName.isEmpty() ? QString()
                            : QString(QStringLiteral(" ( ") + accountName.toHtmlEscaped() + QStringLiteral(" )<br>")));
  if (fatal && account.contains(OAuth2AccountMark()) &&
      answer.contains(QLatin1String("GuzzleHttp\\Exception")))
    secondary = oauthFailure;
  // The PHP information is read before the script and it leave the host.
  const bool passed = failure.isEmpty() && !answer.contains(QLatin1String("<?php")) &&
                      !answer.contains(QLatin1String("MAILFAILED"));
  QString phpInfo;
  if (passed) {
    const auto fetched = std::make_shared<QString>();
    const QString url = siteUrl + QStringLiteral("_iserv/phpinfo.log");
    // If the wait is stopped, phpInfo stays empty. The test still counts as passed; the
    // information box is just hidden and no local copy is written.
    if (ZvRunWithoutBlocking(this, ZvTr("Cleaning..."),
                             [fetched, url] { *fetched = HttpGetText(url, kScriptTimeoutMs); }))
      phpInfo = *fetched;
  }
  // What the host's PHP wrote (the PHP information and its folder), PHP removes: it may run
  // under another account than the login, which could then neither remove them nor write into
  // the folder at the next publication.
  QStringList left;
  // This request must come before the transfer that deletes the files, since the script has to be
  // on the host to answer it. It needs the same token as the first request.
  if (scriptSent) {
    const auto cleaned = std::make_shared<QString>();
    const QString url = siteUrl + QStringLiteral("php-check.php?t=") + token + QStringLiteral("&done=1");
    if (ZvRunWithoutBlocking(this, ZvTr("Cleaning..."),
                             [cleaned, url] { *cleaned = HttpGetText(url, kScriptTimeoutMs, {}, true, true); }))
      left = PhpTestFilesLeft(*cleaned);
  }
  {
    // Everything the test put on the host goes: the script, the mail library, the PHP
    // information, any temporary copy of an upload, and the folder the script made for it
    // (when nothing else is in it).
    QStringList removal;
    // Runs even when the script was not sent, because the mail library was uploaded before that.
    // The output goes into a list of its own, so that log keeps the upload lines written to disk
    // further down. With -f, files that are already gone raise no complaint.
    RunTestTransfer(QStringLiteral("rm -f ") + PhpTestHostFiles().join(QLatin1Char(' ')) + kCrLf +
                        QStringLiteral("rmdir -f _iserv"),
                    removal);
  }
  // Whatever is still readable on the host is told, with what to do.
  if (scriptSent) {
    // An outside check of the clean-up: only an answer with status 200 and a body counts as still
    // readable, so a 404 or no answer adds nothing. The file is not listed twice if the script has
    // already named it.
    const auto still = std::make_shared<TDVHttpAnswer>();
    const QString url = siteUrl + QStringLiteral("_iserv/phpinfo.log");
    if (ZvRunWithoutBlocking(this, ZvTr("Cleaning..."),
                             [still, url] { *still = HttpGetAnswer(url, kScriptTimeoutMs, kScriptTimeoutMs); }) &&
        still->answered && still->status == 200 && !still->body.isEmpty() &&
        !left.contains(QStringLiteral("_iserv/phpinfo.log")))
      left.prepend(QStringLiteral("_iserv/phpinfo.log"));
  }
  if (!left.isEmpty()) {
    const QString text = PhpTestLeftWarning(left);
    AppServices().Log(QStringLiteral("The PHP test left files on the host: ") + left.join(QStringLiteral(", ")));
    AppServices().MessageBox(text, TZvMsgKind::Warning, mbOK, mbOK);
  }
  setEnabled(true);

  if (!failure.isEmpty()) {
    // Added before the log is saved, so the saved file ends with the reason for the failure.
    log << QStringLiteral("ERROR: ") + failure;
    QApplication::beep();
    SetIServStatusText(QStringLiteral("<br><b>") +
                       ZvTr("An error has occurred while testing the PHP capabilities of your host space.") +
                       QStringLiteral("</b>"));
    // The failure may quote the host's whole answer, so it is escaped; otherwise tags in that page
    // would be taken as markup of the label.
    dvlError->SetMarkup(QStringLiteral("<fc:#FF0000>") +
                        RemoveFirst(failure, QStringLiteral("phpcap.php")).toHtmlEscaped() +
                        QStringLiteral(".</fc> ") +
                        ZvTr("Please verify this point as well as your Internet connection and your firewall settings "
                             "before retrying. If the problem persists, contact the technical support service of your "
                             "host provider."));
    pgcIservCap->setCurrentWidget(tabKO);
  }
  ShowTestStartPanel(true);
  if (!log.isEmpty())
    SaveTextFileUTF8(DataDir() + QStringLiteral("ftplogis.txt"),
                     RedactAddressSecret(log.join(kCrLf), TransferAddressOfChecks()), false);
  // The log is saved and the window restored by now. The status remains "never activated" but
  // nbPHPTests is at least 1, so CheckPHPTestStep asks the user instead of refusing.
  if (!failure.isEmpty()) return;

  // An opening PHP tag in the answer means that the host sent the script's source instead of
  // running it. The status stays "never activated".
  if (answer.contains(QLatin1String("<?php"))) {
    SetIServStatusText(QStringLiteral("<br><b>") + ZvTr("PHP test failed") + QStringLiteral("</b>"));
    QApplication::beep();
    dvlError->SetMarkup(ZvTr("<b>Sorry</b> : PHP content does not appear to be supported on your host space. Please "
                             "contact your host provider for further information."));
    pgcIservCap->setCurrentWidget(tabKO);
  } else if (answer.contains(QLatin1String("MAILFAILED"))) {
    // The script ran, so PHP itself works and only sending failed.
    FIServStatus = issActivatedWithNoMail;
    SetIServStatusText(QStringLiteral("<b><fc:#FF0000>") + MSG_NOEMAILTITLE + QStringLiteral("</fc></b>"));
    QApplication::beep();
    dvlError->SetMarkup(MSG_NOPHPMAIL2 + MSG_NOPHPMAIL + (phpMail ? QString(QLatin1Char(' ') + MSG_PHPMAIL_KO) : QString()));
    pgcIservCap->setCurrentWidget(tabKO);
    // Remembers where the reason comes from: the OAuth2 text set earlier is finished advice, while
    // a reason read from the answer still has to be escaped here and wrapped in an explanation
    // below.
    const bool hostReason = secondary.isEmpty();
    if (hostReason) secondary = MailFailureOfAnswer(answer, MailConfirmText()).toHtmlEscaped();
    if (!secondary.isEmpty()) {
      secondary = RemoveFirst(secondary, QStringLiteral("SendPhpMail()"));
      // Done after the escaping, so that these line breaks work as tags: "Error - detail" is shown
      // on two lines.
      secondary.replace(QStringLiteral(" - "), QStringLiteral("<br>"));
      // A refused SMTP login has its own advice; any other reason is explained, then given.
      if (secondary.contains(QLatin1String("Could not authenticate")))
        secondary = oauthFailure;
      else if (hostReason)
        secondary = MailFailureWarning(secondary);
      // The shared advice speaks of OAuth2. For an account without it, "the SMTP OAuth2
      // information" becomes "the SMTP information".
      if (!account.contains(OAuth2AccountMark()))
        secondary = RemoveFirst(secondary, QStringLiteral("SMTP OAuth2"), QStringLiteral("SMTP"));
      AppServices().MessageBox(secondary, TZvMsgKind::Warning, mbOK, mbOK);
    }
  } else {
    // Provisional until the user confirms the mail: CheckPHPTestStep does not let the step be left
    // while the mail tab shows and neither radio button is checked.
    FIServStatus = issActivated;
    QString note;
    // A sufficient version such as 8.1 gives " (Version 8.1)", an insufficient 5.2 gives "
    // (Warning: version 5.2 !!!)". An unreadable one adds no note, yet the headline below is still
    // red because sufficient is false.
    if (version == QLatin1String("?"))
      note.clear();
    else if (sufficient)
      note = QStringLiteral(" (") + ZvTr("Version") + QLatin1Char(' ') + version.toHtmlEscaped() + QLatin1Char(')');
    else
      note = QStringLiteral(" (") + ZvTr("Warning") + QStringLiteral(": ") + LowerFirstChar(ZvTr("Version")) +
             QLatin1Char(' ') + version.toHtmlEscaped() + QStringLiteral(" !!!)");
    SetIServStatusText((sufficient ? QStringLiteral("<br><b><fc:#22B14C>") : QStringLiteral("<br><b><fc:#FF0000>")) +
                       ZvTr("PHP test passed") + note + QStringLiteral("</fc></b>"));
    mmoPhpInfo->setVisible(!phpInfo.isEmpty());
    if (!phpInfo.isEmpty()) {
      if (!SaveTextFileUTF8(FSite->DirData() + QStringLiteral("phpinfo.log"), phpInfo, false))
        AppServices().Log(QStringLiteral("The PHP information could not be written: ") + FSite->DirData() +
                          QStringLiteral("phpinfo.log"));
      mmoPhpInfo->setPlainText(phpInfo);
    }
    dvlCheckMail->SetMarkup(FormatPercentS(
        RemoveFirst(ZvTr("In order to verify if the PHP <i>mail()</i> function is correctly working on your host "
                         "server, a test message has been sent to <b>%s</b>. Please <b>check your mailbox now</b> "
                         "and select the corresponding result below."),
                    QStringLiteral("()")),
        {edtEMail->text().toHtmlEscaped()}));
    pgcIservCap->setCurrentWidget(tabCheckMail);
  }
}

// The start tab is selected first because the test does not do so itself: its progress is shown
// there, and an early exit leaves the user at the address field.
void TZvDialogHost::btnTestErrRetryClick() {
  pgcIservCap->setCurrentWidget(tabStartTest);
  btnPHPTestClick();
}

// The reply to the question decides, not the radio button: choosing "not received" and then
// answering Yes, after a look in the junk folder, still gives issActivated. No is the default and
// leads to the state without mail and the error tab.
void TZvDialogHost::rbtNoMailReceivedClick(QRadioButton* sender) {
  if (FUpdating) return;
  QString question = FormatPercentS(ZvTr("Have you received a test email titled \"Zarvo PHP support test\" and "
                                         "containing the verification code %s?"),
                                    {FMailCheckCode});
  if (sender == rbtNoMailReceived)
    question = ZvTr("Before validating this choice, check your spam filter junk folder.") + QStringLiteral("\r\n\r\n") +
               question;
  if (AppServices().MessageBox(question, TZvMsgKind::Warning, mbYes | mbNo, mbNo) == mbYes) {
    FIServStatus = issActivated;
    dvlOK->SetMarkup(MSG_PHPMAIL_OK);
    pgcIservCap->setCurrentWidget(tabOK);
  } else {
    FIServStatus = issActivatedWithNoMail;
    SetIServStatusText(QStringLiteral("<br><b><fc:#FF0000>") + MSG_NOEMAILTITLE + QStringLiteral("</fc></b>"));
    const bool phpMail = cbxEmailAccount->currentIndex() <= 0;
    dvlError->SetMarkup(MSG_NOPHPMAIL2 + MSG_NOPHPMAIL + (phpMail ? QString(QLatin1Char(' ') + MSG_PHPMAIL_KO) : QString()));
    pgcIservCap->setCurrentWidget(tabKO);
  }
}

// Returns true when step 4 may be left. Each state either passes, is refused with a message, or is
// left to the user to decide; the number of tests run so far turns some refusals into questions.
bool TZvDialogHost::CheckPHPTestStep() {
  // Returns false always, so that a refusal can be written as a single return statement.
  const auto warn = [](const QString& text) {
    AppServices().MessageBox(text, TZvMsgKind::Warning, mbOK, mbOK);
    return false;
  };
  const auto ask = [](const QString& text) {
    return AppServices().MessageBox(text, TZvMsgKind::Confirmation, mbYes | mbNo, mbNo) == mbYes;
  };
  const QString twoLines = QStringLiteral("\r\n\r\n");
  switch (FIServStatus) {
    case issNotSupported:
      // Refusing to go on without PHP takes the user back to the host page, where another host can
      // be chosen.
      if (AppServices().MessageBox(MSG_NO_ISERV + twoLines + MSG_NOACTIVE_ISERV_CONFIRM, TZvMsgKind::Warning,
                                   mbYes | mbNo, mbNo) == mbYes)
        return true;
      GoToPage(tabHost);
      return false;
    case issNeverActivated:
      if (PresetDeclaresPhpMail()) return true;
      // With no test run yet the step is refused. After one attempt, even a failed one, the user
      // may go on knowingly, so a host that cannot be tested does not block the wizard.
      if (nbPHPTests == 0) return warn(MSG_NOACTIVE_ISERV + QLatin1Char(' ') + MSG_RUNTEST);
      return ask(MSG_NO_ISERV + twoLines + MSG_NOACTIVE_ISERV_CONFIRM);
    case issActivated:
    case issActivatedWithNoMail:
      // The mail tab is in front and neither answer is chosen, so the result is still open and the
      // step is refused before the status is looked at.
      if (pgcIservCap->currentWidget() == tabCheckMail && !rbtNoMailReceived->isChecked() &&
          !rbtMailReceived->isChecked())
        return warn(ZvTr("Please verify and confirm if you received or not the test email"));
      // The English question becomes "Do you want to continue without the mail function?"; a
      // translation lacking the exact piece "PHP mail()" is shown as it is.
      if (FIServStatus == issActivatedWithNoMail)
        return ask(MSG_NOPHPMAIL + twoLines +
                   RemoveFirst(ZvTr("Do you want to continue without the PHP mail() function?"),
                               QStringLiteral("PHP mail()"), QStringLiteral("mail")));
      return true;
    case issUndefined:
      // The free FTP host passes without a test, whatever the letter case or surrounding spaces of
      // FHost.
      if (FHost.trimmed().compare(FreeFtpHostName(), Qt::CaseInsensitive) == 0) return true;
      if (PresetDeclaresPhpMail()) return true;
      // After a change of configuration the step is refused while 0, 1 or 2 tests have been
      // counted; from the third on the user is asked.
      if (nbPHPTests <= 2) return warn(MSG_UNDEF_ISERV + QLatin1Char(' ') + MSG_RUNTEST);
      return ask(MSG_UNDEF_ISERV + twoLines + MSG_NOACTIVE_ISERV_CONFIRM);
  }
  // Reached only by a status outside the cases above, which does not hold the user back.
  return true;
}
