// The hosting wizard's connection and folder checks, the detection display of step 3, the
// site address rules of step 4 and the error page.
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QApplication>

#include <memory>

#include "fzvDialogHost.h"
#include "sDVUtils.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvBackgroundWait.h"
#include "uzvHostKey.h"
#include "uzvRemoteSession.h"
#include "uzvSite.h"
#include "uzvTransferRun.h"
#include "uzvTransferScript.h"

namespace {

// The dialog cannot be used while a check runs; it comes back in every case.
class TCheckGuard {
 public:
  // Nested guards are not counted: the destructor enables the dialog even while an outer guard
  // still lives. AcceptHostKey therefore ends its guard in a block of its own before
  // RunCheckSession creates another.
  explicit TCheckGuard(QWidget* dialog) : FDialog(dialog) { FDialog->setEnabled(false); }
  ~TCheckGuard() { FDialog->setEnabled(true); }
  TCheckGuard(const TCheckGuard&) = delete;
  TCheckGuard& operator=(const TCheckGuard&) = delete;

 private:
  // As a member it is built before the constructor body and destroyed after the destructor body,
  // so the wait cursor covers the whole time the dialog is disabled.
  TDVWaitCursor FCursor;
  QWidget* FDialog;
};

// True when the host shows one of the keys already trusted.
bool KeyKnown(const QString& shown, const QString& trusted) {
  // One common entry is enough, so a host with several keys stays known when only some of them
  // changed. Known-host entries are compared only with known-host entries and certificate
  // fingerprints only with fingerprints; when either side has no entries the answer is false and
  // the user is asked.
  const TZvPinnedKeys a = ParseHostKeyPin(shown), b = ParseHostKeyPin(trusted);
  for (const QString& k : a.KnownHosts)
    if (b.KnownHosts.contains(k)) return true;
  for (const QString& k : a.CertFingerprints)
    if (b.CertFingerprints.contains(k)) return true;
  return false;
}

} // namespace

QString TZvDialogHost::GetSchemePrefix() const { return SchemePrefixOfMode(ServerMode()); }

void TZvDialogHost::edtFTPServerChange() {
  // FUpdating marks a change made by the program. SplitServerFolder sets it while it writes this
  // field, so that FHost and edtHost are not derived a second time from the shortened text.
  if (FUpdating) return;
  FHost = StripServerScheme(edtFTPServer->text());
  edtHost->setText(FHost);
  // Tests the trimmed text, so a field holding nothing but spaces keeps Next disabled.
  btnNext->setEnabled(!edtFTPServer->text().trimmed().isEmpty());
}

// Moves a folder typed behind the server name into the folder box and leaves the bare server in
// both server fields. Without a folder in the text, the folder box keeps its value unless
// clearFolder is set.
void TZvDialogHost::SplitServerFolder(bool clearFolder) {
  QString server, folder;
  bool hasFolder = false;
  SplitServerText(edtHost->text(), server, folder, hasFolder);
  if (hasFolder) {
    cbxRemoteDir->setEditText(folder);
    edtHost->setText(server);
    // The old value is put back instead of false, because a caller may already be in the middle of
    // its own update.
    const bool old = FUpdating;
    FUpdating = true;
    edtFTPServer->setText(server);
    FUpdating = old;
  } else if (clearFolder) {
    cbxRemoteDir->setEditText(QString());
  }
}

QString TZvDialogHost::GetServerWithFolder(bool dropPort) const {
  return ServerWithFolder(edtHost->text(), cbxRemoteDir->currentText(), dropPort);
}

// Built anew from the controls at each call. RunCheckSession connects with this address and
// SetErrorReport uses it to find the secret in the answer, so both must keep using the same form.
QString TZvDialogHost::TransferAddressOfChecks() const {
  // Login and password are always percent-encoded: "Encode password" is kept in the site
  // but an unencoded "@" or ":" would change the address the tool reads.
  return TransferAddress(GetSchemePrefix(), edtLogin->text(), edtPassword->text(), edtHost->text());
}

// Fills the three tabs of the error page but does not switch to it; that is left to the caller,
// who sees a false result from the check.
void TZvDialogHost::SetErrorReport(const QString& title, const QString& causes, const QString& response,
                                   bool accountLink) {
  // Whatever the server answered, the password is not shown, sent or kept.
  const QString clean = RedactAddressSecret(response, TransferAddressOfChecks());
  lblErrTitle->setText(title);
  // The cause texts carry a doubled ampersand, as a caption needs. lblCauses shows plain text, so
  // "causes && solutions" is reduced to "causes & solutions" here.
  QString shownCauses = causes;
  shownCauses.replace(QStringLiteral("&&"), QStringLiteral("&"));
  lblCauses->setText(shownCauses);
  FServerResponse = clean;
  mmoFTPReport->setPlainText(clean);
  // Set in both directions, so a link shown for an earlier error does not stay for the next one.
  dvlHostAccount->setVisible(accountLink);
}

// Returns true when the key is known, was accepted just now, or when the protocol has no host key
// to check. On false the error page has already been filled, so CheckLogin adds no report of its
// own.
bool TZvDialogHost::AcceptHostKey() {
  const QString protocol = HostKeyProtocolOfMode(ServerMode());
  if (protocol.isEmpty() || !FSite) return true;
  const QString server = edtHost->text().trimmed();
  TZvHostFingerprint probe;
  {
    // The block ends before the question below is asked, so the dialog is enabled again by then.
    TCheckGuard guard(this);
    // The host may be slow to show its key: the window goes on meanwhile, and Stop ends the
    // wait (the probe ends on its own behind).
    auto shown = std::make_shared<TZvHostFingerprint>();
    TZvWaitOptions options;
    options.Shown = &FWaitDialog;
    // The task holds its own reference to the result and copies of the texts, since it can outlive
    // this call after Stop. The result is read only when the wait ended normally; otherwise probe
    // keeps its empty Pin and takes the error path below with the stop message as its response.
    if (ZvRunWithoutBlocking(
            this, ZvTr("Checking user identification..."),
            [shown, protocol, server] { *shown = ProbeHostFingerprint(protocol, server); }, options))
      probe = *shown;
    else
      probe.Error = ZvTr("Stopped by the user");
  }
  const QString causes = ZvTr(
      "Here are some possible causes && solutions:\r\n\r\n- a typo when entering the server "
      "address or its port\r\n- a server that does not offer this protocol: check the protocol "
      "with your hosting customer service\r\n- the key of the server was refused: accept it "
      "only when your hosting customer service confirms it\r\n");
  // An empty Pin is the sign of failure here; Fault only selects a more exact title.
  if (probe.Pin.isEmpty()) {
    QString title = ZvTr("ERROR : The key of the server \"%s\" could not be read");
    QString shown = server;
    if (probe.Fault == TZvHostProbeFault::NameNotFound) {
      title = ZvTr("ERROR : The host name \"%s\" was not found");
      // A name that was not found is shown without its port: "ftp.example.com:21" becomes
      // "ftp.example.com". An address in brackets is left whole, because cutting at the first
      // colon would break an IPv6 address.
      shown = ServerWithoutRootDot(server);
      if (!shown.startsWith(QLatin1Char('['))) shown = shown.section(QLatin1Char(':'), 0, 0);
    } else if (probe.Fault == TZvHostProbeFault::NoAnswer) {
      title = ZvTr("ERROR : The server \"%s\" did not answer");
    }
    SetErrorReport(FormatPercentS(title, {shown}), causes, probe.Error, false);
    return false;
  }
  // A key accepted during this run of the wizard goes before the one stored in the site, because
  // accepting it does not write to the site here.
  const QString trusted = FAcceptedHostKey.isEmpty() ? GetSiteHostKey(*FSite) : FAcceptedHostKey;
  if (KeyKnown(probe.Pin, trusted)) return true;
  // No trusted key means a first contact and a neutral question; a trusted key that did not match
  // gives the warning instead.
  QString question = trusted.isEmpty()
                         ? ZvTr("The server %s identifies itself with this key:")
                         : ZvTr(
                               "WARNING: the key of the server %s is not the one accepted before. It now identifies "
                               "itself with this key:");
  question = FormatPercentS(question, {server}) + QStringLiteral("\r\n\r\n") + probe.Fingerprint.trimmed() +
             QStringLiteral("\r\n\r\n") +
             ZvTr("Accept this key only if your hosting customer service confirms it. Do you accept it?");
  // Cancel is the default button, so pressing Enter by habit does not accept the key. The full pin
  // is kept, not just the fingerprint on display, because KeyKnown and TestSession work with the
  // pin.
  if (AppServices().MessageBox(question, TZvMsgKind::Confirmation, mbOK | mbCancel, mbCancel) == mbOK) {
    FAcceptedHostKey = probe.Pin;
    return true;
  }
  // The refused fingerprint goes into the server response tab, where the user can still read it
  // when asking the hosting service.
  SetErrorReport(FormatPercentS(ZvTr("ERROR : The key of the server \"%s\" was not accepted"), {server}), causes,
                 probe.Fingerprint, false);
  return false;
}

// FSite must not be null; both callers test it first. The old report is cleared before the test,
// and the key is chosen by the same rule as in AcceptHostKey, so the session is held to the key
// that was just checked.
TZvSessionCheckStatus TZvDialogHost::RunCheckSession(const QString& folder) {
  mmoFTPReport->clear();
  FServerResponse.clear();
  TCheckGuard guard(this);
  return TestSession(TransferAddressOfChecks(), FSite->DirData() + QStringLiteral("_temp/"), folder, {},
                     FAcceptedHostKey.isEmpty() ? GetSiteHostKey(*FSite) : FAcceptedHostKey);
}

// Checks the key first, then the login with an empty folder, and keeps what the session found for
// step 3. The return page is set before anything can fail, since AcceptHostKey may fill the error
// page too.
bool TZvDialogHost::CheckLogin(int returnPage) {
  FErrorReturnPage = returnPage;
  const QString login = edtLogin->text().trimmed();
  if (!FSite || !AcceptHostKey()) return false;
  const TZvSessionCheckStatus s = RunCheckSession(QString());
  FFTPRemotePwd = s.pwd;
  FFTPRemoteHint = s.docroot;
  // Clearing and refilling an editable combo box replaces its edit text, so the user's folder is
  // saved here and put back after the list is filled.
  const QString folder = cbxRemoteDir->currentText();
  cbxRemoteDir->clear();
  cbxRemoteDir->addItems(s.rootdirs.split(kCrLf, Qt::SkipEmptyParts));
  cbxRemoteDir->setEditText(folder);
  // Only prepared here, not shown. It stays empty when the session reports an empty hosting root;
  // otherwise the folder list ends the text.
  FFTPRemoteWarning =
      s.empty
          ? QString()
          : ZvTr(
                "Zarvo has detected that your hosting root directory contain files or folders that may be erased "
                "the next time you will publish your website. If you don't know whether your website should be "
                "published to a special directory or to the root directory on your server, press the Cancel "
                "button and contact your hosting customer service. Otherwise press OK to confirm the publication to "
                "the default directory which may result in the deletion of the following files and folders:\r\n\r\n") +
                kCrLf + s.rootdirs;
  if (!s.success) {
    SetErrorReport(
        FormatPercentS(ZvTr("ERROR : User \"%s\" rejected by your server"), {login}),
        ZvTr("Here are some possible causes && solutions:\r\n\r\n- a bad username / password: contact your host or ISP "
             "customer service\r\n- a typo when entering the username or password: username and passwords are case "
             "sensitive\r\n- Zarvo internet access blocked by a firewall: check your Firewall configuration\r\n- an "
             "inactive account: is there a delay before the activation of your host space?\r\n"),
        FormatPercentS(ZvTr("User \"%s\" rejected, the server returned this error :\r\n\r\n%s"), {login, s.log}),
        false);
  }
  return s.success;
}

// Does not ask about the host key: one accepted in CheckLogin is still in FAcceptedHostKey and is
// used by RunCheckSession.
bool TZvDialogHost::CheckRemoteFolder(int returnPage) {
  FErrorReturnPage = returnPage;
  if (!FSite) return false;
  QString folder = NormaliseRemoteFolder(cbxRemoteDir->currentText(), false);
  // Only one leading slash is dropped, so "/www" is tested as "www". The box keeps the text as
  // typed, and the error report quotes that text.
  if (folder.startsWith(QLatin1Char('/'))) folder.remove(0, 1);
  const TZvSessionCheckStatus s = RunCheckSession(folder);
  if (!s.success) {
    const QString shown = cbxRemoteDir->currentText();
    SetErrorReport(
        FormatPercentS(ZvTr("ERROR : Remote directory \"%s\" not found"), {shown}),
        ZvTr(
            "Here are some possible causes && solutions:\r\n\r\n- a non existing directory: use the Browse button\r\n- "
            "a restricted directory: have you the permission to publish in this directory?\r\n- a connection "
            "problem: retry in a few minutes\r\n- a typo when entering the directory: a directory name is case "
            "sensitive\r\n"),
        FormatPercentS(ZvTr("Remote directory \"%s\" rejected, the server returned this error :\r\n\r\n%s"),
                       {shown, s.log}),
        false);
  }
  return s.success;
}

// Relies on FFTPRemoteHint from the last CheckLogin, so it belongs after a login check.
void TZvDialogHost::ShowDetectionResult() {
  if (!FFTPRemoteHint.isEmpty()) {
    lblRemoteDetected->SetMarkup(FormatPercentS(
        ZvTr("Zarvo has detected that your website should be published to the <b>%s</b> directory of your server"),
        {FFTPRemoteHint.toHtmlEscaped()}));
    // A folder already entered is not replaced by the detected one.
    if (cbxRemoteDir->currentText().trimmed().isEmpty()) cbxRemoteDir->setEditText(FFTPRemoteHint);
  } else {
    QString text = ZvTr(
        "<font color=\"red\">Zarvo hasn't detected any standard publishing directory, it will publish "
        "your website to the default directory of your server.</font>");
    // The font tags are turned into the label's own colour markup after translation, so the
    // English text still matches its entry in the translations.
    text.replace(QStringLiteral("<font color=\"red\">"), QStringLiteral("<fc:#FF0000>"));
    text.replace(QStringLiteral("</font>"), QStringLiteral("</fc>"));
    lblRemoteDetected->SetMarkup(text);
  }
  // With no hint and no folder both sides are empty and the automatic choice is checked, meaning
  // the default directory. With the hint "www" and "test" in the box, the manual choice is
  // checked.
  const bool detected = cbxRemoteDir->currentText().trimmed() == FFTPRemoteHint;
  (detected ? rbtRemoteDefault : rbtRemoteManual)->setChecked(true);
  // Called directly because setChecked signals nothing when the button was already checked, and
  // the display must still be refreshed.
  rbtRemoteClick();
}

void TZvDialogHost::rbtRemoteClick() {
  // A passed PHP test holds for the folder it was made with, so a choice made by the user discards
  // it.
  if (!FUpdating && (FIServStatus == issActivated || FIServStatus == issActivatedWithNoMail))
    FIServStatus = issUndefined;
  const bool detected = rbtRemoteDefault->isChecked();
  SetBoldChoice(detected ? rbtRemoteDefault : rbtRemoteManual, {rbtRemoteDefault, rbtRemoteManual});
  // Going back to the automatic choice overwrites a folder typed by hand; an empty hint clears it.
  if (detected) cbxRemoteDir->setEditText(FFTPRemoteHint);
  lblRemoteDetected->setVisible(detected);
  cbxRemoteDir->setVisible(!detected);
}

bool TZvDialogHost::CheckSiteAddressStep() {
  QString address = edtRemoteSite->text();
  const TZvSiteAddressFault fault = CheckSiteAddress(address);
  // CheckSiteAddress can correct the text in place. It is written back only when it differs, as
  // setText would move the cursor, and the correction stays even if a fault is reported next.
  if (address != edtRemoteSite->text()) edtRemoteSite->setText(address);
  // Just the two faults handled here stop the step; any other value lets it pass.
  if (fault == TZvSiteAddressFault::HasAt) {
    QApplication::beep();
    AppServices().MessageBox(ZvTr("The URL of your website can't contain the @ character, please enter a valid URL or "
                                  "contact your host provider if you don't know what your URL is"),
                             TZvMsgKind::Warning, mbOK, mbOK);
    return false;
  }
  if (fault == TZvSiteAddressFault::HasPageName) {
    QApplication::beep();
    AppServices().MessageBox(ZvTr("Please enter the main URL of your website without any .html page name."),
                             TZvMsgKind::Information, mbOK, mbOK);
    return false;
  }
  return true;
}

// Tabs are selected by widget, not by index, so these links do not depend on the tab order.
void TZvDialogHost::dvlViewServerResponseClick() { pgcError->setCurrentWidget(tabServerResponse); }
void TZvDialogHost::dvlCausesAndSolutionsClick() { pgcError->setCurrentWidget(tabCausesAndSolutions); }
void TZvDialogHost::btnErrBackClick() { pgcError->setCurrentWidget(tabErrReport); }
