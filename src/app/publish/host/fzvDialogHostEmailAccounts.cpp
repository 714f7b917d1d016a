// The hosting wizard's sending accounts on step 4: the choice between the host's PHP mail()
// function and the site's SMTP accounts, which becomes the site's default at once, and the
// buttons that add, edit and delete accounts through the SMTP account dialog.
#include <memory>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "fzvDialogEmailAccount.h"
#include "fzvDialogHost.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvBackgroundWait.h"
#include "uzvDirectories.h"
#include "uzvEmailAccountEntries.h"
#include "uzvEmailAccounts.h"
#include "uzvModelControls.h"
#include "uzvSite.h"

namespace {

// How long the check for the token script on the host may take.
constexpr int kScriptCheckTimeoutMs = 10000;

// The presets file's text; empty when it is missing or cannot be read.
QString PresetsText() {
  try {
    return LoadTextFileAuto(HostsIni().FileName());
  } catch (const EDVFileError&) {
    return QString();
  }
}

} // namespace

void TZvDialogHost::FillEmailAccounts() {
  FUpdatingEmailAccount = true;
  FillComboBoxWithAccounts(cbxEmailAccount, true);
  cbxEmailAccountChange();
}

void TZvDialogHost::cbxEmailAccountChange() {
  if (cbxEmailAccount->currentIndex() < 0) cbxEmailAccount->setCurrentIndex(0);
  const bool smtp = TZvEmailAccount::IsSMTPSupported(edtRemoteSite->text());
  cbxEmailAccount->setEnabled(smtp);
  if (!smtp) cbxEmailAccount->setCurrentIndex(0);
  btnEditEmailAccount->setEnabled(smtp && cbxEmailAccount->currentIndex() > 0);
  btnDeleteEmailAccount->setEnabled(btnEditEmailAccount->isEnabled());
  if (!FUpdatingEmailAccount)
    TZvEmailAccount::SetDefaultUserName(cbxEmailAccount->currentIndex() > 0 ? cbxEmailAccount->currentText()
                                                                            : QString());
}

void TZvDialogHost::RefreshEmailAccounts() {
  const bool old = FUpdatingEmailAccount;
  FUpdatingEmailAccount = true;
  cbxEmailAccountChange();
  FUpdatingEmailAccount = old;
}

void TZvDialogHost::edtRemoteSiteChange() {
  if (FUpdating) return;
  // A result of the PHP test holds for the address it was made with.
  if (FIServStatus == issActivated || FIServStatus == issActivatedWithNoMail) FIServStatus = issUndefined;
  UpdateTestPanelTexts();
  RefreshEmailAccounts();
}

void TZvDialogHost::btnDeleteEmailAccountClick() {
  if (cbxEmailAccount->currentIndex() <= 0) return;
  const QString name = cbxEmailAccount->currentText();
  if (AppServices().MessageBox(ZvTr("Remove \"%s\"?").replace(QLatin1String("%s"), name), TZvMsgKind::Confirmation,
                               mbYes | mbNo, mbNo) != mbYes)
    return;
  TZvEmailAccount::Delete(name);
  FillComboBoxWithAccounts(cbxEmailAccount, true);
  cbxEmailAccountChange();
}

void TZvDialogHost::btnEditEmailAccountClick(QPushButton* sender) {
  const bool add = sender == btnAddEmailAccount;
  if (!add && cbxEmailAccount->currentIndex() <= 0) return;
  if (IsPresetLikeHost(rbtHostPreset->isChecked(), PresetsText(), edtFTPServer->text())) {
    AppServices().MessageBox(SmtpNotCompatibleMessage(), TZvMsgKind::Warning, mbOK, mbOK);
    return;
  }
  FUpdating = false;
  TZvDialogEmailAccount dialog(this);
  const bool secure = cbxSSL->currentText() == QLatin1String("https://");
  {
    // The web space may take long to answer: the window goes on meanwhile, and Stop ends the
    // wait (the hint is then shown, as for a page that is not there). After Stop the request
    // goes on behind and writes its answer when it ends: that answer is not read.
    const auto fetched = std::make_shared<QString>();
    const QString url = SiteOAuth2ScriptUrl(edtRemoteSite->text(), secure);
    TZvWaitOptions options;
    options.Shown = &FWaitDialog;
    const bool answered = ZvRunWithoutBlocking(
        this, QStringLiteral("get_oauth_token.php..."),
        [fetched, url] { *fetched = HttpGetText(url, kScriptCheckTimeoutMs, {}, false, true); }, options);
    // OAuth2 works once the published mail sender can log in by XOAUTH2 (a host that Finish
    // stores, the form to e-mail service, PHP 8) and the token script answers on the web space.
    TZvOAuth2SiteState state;
    const TZvHostEntry host = EntryFromControls();
    state.HostConfigured = !(IsCustomHostName(host.HostName) ? host.FtpServer : host.HostName).trimmed().isEmpty();
    state.Form2Mail = FSite && FSite->GetUseISForm2mail();
    state.PHPVersion = FSite ? FSite->GetPHPVersion() : QString();
    state.Php8 = FSite && FSite->isPHPVersionAtLeast(QStringLiteral("8"));
    state.ScriptPresent = answered && IsOAuth2ScriptPage(*fetched);
    dialog.SetOAuth2Hint(OAuth2BoxHint(state));
  }

  TZvEmailAccount account(add ? QString() : cbxEmailAccount->currentText());
  // The OAuth2 entries go first: the client id and secret propose the provider's server and
  // encryption again, which must not replace the stored ones.
  dialog.edtEmail->setText(account.FUserName);
  if (account.FAuthType == QLatin1String("XOAUTH2")) {
    dialog.SetOAuth2Checked(true);
    dialog.edtClientID->setText(account.FClientID);
    dialog.edtClientSecret->setText(account.FClientSecret);
    dialog.edtRefreshToken->setText(account.FRefreshToken);
  }
  dialog.edtServer->setText(account.FSMTPServer);
  dialog.edtPort->setText(account.FSMTPPort);
  dialog.edtPassword->setText(account.FPassword);
  const int encryption = dialog.cbxEncrypt->findText(account.FEncryption);
  dialog.cbxEncrypt->setCurrentIndex(encryption < 0 ? 0 : encryption);
  if (!add) dialog.edtEmail->setEnabled(false);

  const QString site = edtRemoteSite->text().trimmed();
  if (!site.isEmpty()) dialog.SetSiteURL(EnsureUrlScheme(EnsureSuffix(site, QStringLiteral("/")), secure));
  dialog.FHostDir = GetServerWithFolder(false);

  const int result = FShowEmailAccountDialog ? FShowEmailAccountDialog(dialog) : dialog.exec();
  if (result != QDialog::Accepted) return;
  account.FUserName = dialog.edtEmail->text();
  account.FSMTPServer = dialog.edtServer->text();
  account.FSMTPPort = dialog.edtPort->text();
  account.FPassword = dialog.edtPassword->text();
  if (dialog.cbxEncrypt->currentIndex() < 0) dialog.cbxEncrypt->setCurrentIndex(0);
  account.FEncryption = dialog.cbxEncrypt->currentIndex() > 0 ? dialog.cbxEncrypt->currentText() : QString();
  const bool oauth2 = dialog.chkOAuth2->isChecked();
  account.FAuthType = oauth2 ? QStringLiteral("XOAUTH2") : QString();
  account.FClientID = oauth2 ? dialog.edtClientID->text() : QString();
  account.FClientSecret = oauth2 ? dialog.edtClientSecret->text() : QString();
  account.FRefreshToken = oauth2 ? dialog.edtRefreshToken->text() : QString();
  if (!account.Save(true)) AppServices().Log(QStringLiteral("The e-mail account could not be stored: ") + account.FUserName);
  if (add) {
    FillComboBoxWithAccounts(cbxEmailAccount, true);
    cbxEmailAccountChange();
  }
}
