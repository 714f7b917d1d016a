/*
 * Leads the user through the site's host setup, page by page: host, login, remote folder, web
 * address and a final summary, with an error page beside them. FormCreate fills the controls from
 * the site, or from the last host used, before the first page appears. btnNextClick runs the
 * current page's check and moves on, and btnPrevClick goes back. The host, login and address edits
 * depend on templates that are expanded again as the identifier changes; FUpdating keeps the
 * program's own changes from being taken for typing. On Finish, btnOKClick collects the controls
 * into one entry and writes it to the site.
 */
#include "fzvDialogHost.h"
#include "uzvViewerLaunch.h"
#include "uzvSiteSettingsBase.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>

#include "fzvDataModule.h"
#include "fzvDialogSupport.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvHostKey.h"
#include "uzvHostPresets.h"
#include "uzvMenuAdvice.h"
#include "uzvServiceLinks.h"
#include "uzvServicesData.h"
#include "uzvFormTargets.h"
#include "uzvPublication.h"
#include "uzvSite.h"
#include "uzvSiteSettingsServices.h"

namespace {


} // namespace

TZvDialogHost::TZvDialogHost(QWidget* owner) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("TZvDialogHost"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Host Configuration")));
  setModal(true);
  setMinimumSize(640, 460);
  // Set before the pages are built and filled, since FormCreate and LoadFromSite read it. It may
  // be null; the methods that use the site test for that.
  FSite = AppServices().CurrentSite();
  FShellOpen = [](const QString& address) {
    return OpenWebAddressWatched(address);
  };
  FOpenSupport = [this](const QString& text) {
    ShowSupportDialog(this, {}, 4, text);
  };
  BuildPages();
  // The handlers are connected before the controls are loaded, so loading fires them. This is why
  // LoadFromSite works with its updating flags set.
  ConnectHandlers();
  FormCreated();
  FormCreate();
}

void TZvDialogHost::ConnectHandlers() {
  connect(btnNext, &QPushButton::clicked, this, &TZvDialogHost::btnNextClick);
  connect(btnPrev, &QPushButton::clicked, this, &TZvDialogHost::btnPrevClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnOK, &QPushButton::clicked, this, &TZvDialogHost::btnOKClick);
  connect(btnHelp, &QPushButton::clicked, this, &TZvDialogHost::btnHelpClick);
  connect(dvlPublishHelp, &TDVLabel::clicked, this, &TZvDialogHost::btnHelpClick);
  connect(dvlSupport, &TDVLabel::clicked, this, &TZvDialogHost::dvlSupportClick);
  connect(dvlSSLHelp, &TDVLabel::clicked, this, &TZvDialogHost::btnSSLHelpClick);
  connect(dvlCausesAndSolutions, &TDVLabel::clicked, this, &TZvDialogHost::dvlCausesAndSolutionsClick);
  connect(dvlViewServerResponse, &TDVLabel::clicked, this, &TZvDialogHost::dvlViewServerResponseClick);
  connect(btnErrBack, &QPushButton::clicked, this, &TZvDialogHost::btnErrBackClick);
  connect(chkHidePassword, &QCheckBox::toggled, this, &TZvDialogHost::chkHidePasswordClick);
  connect(edtFTPServer, &QLineEdit::textChanged, this, &TZvDialogHost::edtFTPServerChange);
  connect(edtID, &QLineEdit::textChanged, this, &TZvDialogHost::OnIdOrPasswordChange);
  connect(edtPassword, &QLineEdit::textChanged, this, &TZvDialogHost::OnIdOrPasswordChange);
  connect(cbxWebHost, &QComboBox::currentIndexChanged, this, &TZvDialogHost::cbxWebHostChange);
  connect(dvlUpdateHosts, &TDVLabel::clicked, this, &TZvDialogHost::btnUpdateHostsClick);
  connect(dvlHostAccount, &TDVLabel::clicked, this, &TZvDialogHost::btnHostAccountClick);
  connect(btnHostAccount, &QPushButton::clicked, this, &TZvDialogHost::btnHostAccountClick);
  connect(edtWebspaceName, &QLineEdit::textChanged, this, &TZvDialogHost::edtWebspaceNameChange);
  connect(edtRemoteSite, &QLineEdit::textChanged, this, &TZvDialogHost::edtRemoteSiteChange);
  // activated comes from a choice by the user, not from filling the list or setting its index by
  // program. The provider list above uses currentIndexChanged, which comes in both cases.
  connect(cbxEmailAccount, &QComboBox::activated, this, &TZvDialogHost::cbxEmailAccountChange);
  // Add and edit share one handler, which tells them apart by the button passed to it.
  for (QPushButton* b : {btnAddEmailAccount, btnEditEmailAccount})
    connect(b, &QPushButton::clicked, this, [this, b] {
      btnEditEmailAccountClick(b);
    });
  connect(btnDeleteEmailAccount, &QPushButton::clicked, this, &TZvDialogHost::btnDeleteEmailAccountClick);
  connect(btnPHPTest, &QPushButton::clicked, this, &TZvDialogHost::btnPHPTestClick);
  connect(btnTestErrRetry, &QPushButton::clicked, this, &TZvDialogHost::btnTestErrRetryClick);
  // clicked is not fired by setChecked, so the program can set these buttons without running the
  // handler.
  for (QRadioButton* r : {rbtNoMailReceived, rbtMailReceived})
    connect(r, &QRadioButton::clicked, this, [this, r] {
      rbtNoMailReceivedClick(r);
    });
  // Addresses are typed in lower case.
  connect(edtEMail, &QLineEdit::textEdited, this, [this](const QString& text) {
    // textEdited is fired by typing and not by setText, so the correction does not call this
    // again. The cursor is put back because setText moves it to the end.
    if (text == text.toLower()) return;
    const int cursor = edtEMail->cursorPosition();
    edtEMail->setText(text.toLower());
    edtEMail->setCursorPosition(cursor);
  });
  for (TDVLabel* link : {dvlUrl1, dvlUrl2})
    connect(link, &TDVLabel::clicked, this, [this, link] {
      dvlUrlClick(link);
    });
  for (QRadioButton* r : {rbtHostPreset, rbtHostManual})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      // Changing the choice fires toggled twice, once for the button going off and once for the
      // one going on. Acting on the second alone runs the handler once per change.
      if (on) rbtHostClick();
    });
  for (QRadioButton* r : {rbtFTP, rbtFTPS, rbtSFTP})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) UpdateUsernameLabel();
    });
  for (QRadioButton* r : {rbtRemoteDefault, rbtRemoteManual})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) rbtRemoteClick();
    });
}

void TZvDialogHost::FormCreate() {
  // Ctrl and Shift held at the opening reset the stored host.
  const Qt::KeyboardModifiers keys = AppServices().KeyboardModifiers();
  // Has to happen before LoadFromSite, which would otherwise read the stored host into the
  // controls. Both keys are required, so holding just one resets nothing.
  if (FSite && keys.testFlag(Qt::ControlModifier) && keys.testFlag(Qt::ShiftModifier)) {
    FSite->XMLData()->DeleteTag(kSiteHost);
    FSite->SetModified(true);
  }
  // The memory of the last Finish stays: the presets offer it again.
  FHostsCustomFileName = HostsCustomFileName();
  PreparePHPTestMessages();
  pgcMain->setCurrentWidget(tabHost);
  // The list must be filled before LoadFromSite, which looks the stored provider up in it and
  // treats a name it does not find as a host set up by hand.
  FillProviderList();
  FillEmailAccounts();
  LoadFromSite();
  PageControlChange();

  if (FSite) {
    // Tells whether a host was known before the wizard opened. The program's settings stand in
    // where the site has no value. A custom name says nothing about that, so the server's address
    // decides instead. btnNextClick uses the result to choose whether the PHP test may be left
    // out.
    QString name = FSite->ReadStrSetting(
        kSiteHost, QStringLiteral("host_name"),
        SettingsIni().ReadString(QStringLiteral("WebHost"), QStringLiteral("HostName"), ZvTr("<Customize>")));
    if (IsCustomHostName(name))
      name =
          FSite->ReadStrSetting(kSiteHost, QStringLiteral("ftp_server"),
                                SettingsIni().ReadString(QStringLiteral("WebHost"), QStringLiteral("Host"), QString()));
    FHostAlreadydefined = !name.isEmpty();
  }
  FUpdatingEmailAccount = false;
}

// Copies the stored entry into the controls. The provider comes first, because its HTTPS and
// protocol values take the place of the stored ones further down.
void TZvDialogHost::LoadFromSite() {
  if (!FSite) return;
  // Setting the edits fires the same signals as typing. The two flags keep the identifier from
  // rewriting the host, login and webspace name while only half of the entry is loaded; both are
  // cleared at the end.
  FUpdating = true;
  FUpdatingAutoComplete = true;
  nbPHPTests = 0;
  // Neutral values for a host without a preset, so nothing is left over from an earlier load when
  // the protocol and HTTPS are chosen below.
  FHostPresetSSL = false;
  FHostPresetFTPMode = 0;
  const TZvHostEntry e = ReadHostEntry(*FSite);

  // Without a provider of that name in the list, the host is one set up by hand.
  const bool preset = !IsCustomHostName(e.HostName) && !e.HostName.isEmpty() && cbxWebHost->findData(e.HostName) >= 0;
  if (preset) {
    cbxWebHost->setCurrentIndex(cbxWebHost->findData(e.HostName));
    rbtHostPreset->setChecked(true);
    LoadPreset();
    UpdateProviderDisplay(false);
  } else {
    rbtHostManual->setChecked(true);
  }
  SetBoldChoice(preset ? rbtHostPreset : rbtHostManual, {rbtHostPreset, rbtHostManual, rbtHostDovran});
  cbxWebHost->setEnabled(preset);
  edtFTPServer->setEnabled(!preset);

  FIServStatus = StatusFromCapabilities(*FSite, issNeverActivated);
  FLogin = QStringLiteral("[ID]");
  edtEMail->setText(SettingsIni().ReadString(QStringLiteral("DlgIServCap"), QStringLiteral("EMail"),
                                             GetDefaultUserEmail(*FSite)));

  edtHost->setText(e.FtpServer);
  if (!preset) edtFTPServer->setText(e.FtpServer);
  // The typed server as the server edit would give it, so that a later change of the
  // identifier splits the same folder off again.
  if (!preset) FHost = StripServerScheme(e.FtpServer);
  SplitServerFolder(true);

  edtRemoteSite->setText(e.RemoteSite);
  // A preset decides on HTTPS itself, whatever the entry says; the stored value counts for a host
  // set up by hand.
  const bool https = preset ? FHostPresetSSL : e.SslEnabled;
  cbxSSL->setCurrentIndex(https ? 1 : 0);

  edtID->setText(e.Id);
  edtPassword->setText(e.Password);
  // An entry without a login of its own uses the identifier: an identifier "bob " with an empty
  // login gives "bob".
  edtLogin->setText(e.Login.isEmpty() ? e.Id.trimmed() : e.Login);

  // 1 is FTPS and 2 is SFTP; 0 and whatever else may be stored select FTP.
  const int mode = preset ? FHostPresetFTPMode : e.ServerMode;
  (mode == 1 ? rbtFTPS : mode == 2 ? rbtSFTP : rbtFTP)->setChecked(true);

  mmoXFiles->setPlainText(e.XFiles);
  chkPassiveFTP->setChecked(true);
  chkHidePassword->setChecked(e.HidePassword);
  chkHidePasswordClick(); // writes the stored value back, as a click does
  chkEncodePassword->setChecked(e.EncodePassword);
  // A new site is offered the host of the last Finish.
  if (!preset && e.FtpServer.isEmpty()) {
    // Runs after the empty server and identifier have been put into the edits, since the expansion
    // reads them and would otherwise be overwritten.
    LoadPreset();
    ExpandHostAndLogin();
  }
  UpdateUsernameLabel();
  FUpdatingAutoComplete = false;
  FUpdating = false;
}

void TZvDialogHost::SetBoldChoice(QRadioButton* chosen, std::initializer_list<QRadioButton*> group) {
  // Buttons of the group that are not chosen lose the bold font, so the whole group has to be
  // passed and not just the two that change.
  for (QRadioButton* r : group) {
    QFont f = r->font();
    f.setBold(r == chosen);
    r->setFont(f);
  }
}

// Changing the tab by itself leaves the title, icon and buttons of the former page. Code that
// calls setCurrentWidget directly has to call PageControlChange afterwards, as btnPrevClick does.
void TZvDialogHost::GoToPage(QWidget* page) {
  pgcMain->setCurrentWidget(page);
  PageControlChange();
}

// Brings the frame around the pages in line with the current one. Caption, help and icon name are
// properties of the page itself, kept untranslated and translated here.
void TZvDialogHost::PageControlChange() {
  QWidget* page = pgcMain->currentWidget();
  lblStepTitle->setText(ZvTr(page->property("zvCaption").toString()));
  lblStepHelp->setText(ZvTr(page->property("zvHelp").toString()));
  if (DataModule1) imgStep->setPixmap(DataModule1->Icon(page->property("zvIcon").toString(), 48).pixmap(48, 48));
  btnPrev->setVisible(page != tabHost);
  btnNext->setVisible(page != tabError);
  btnNext->setText(page == tabFullFTP ? ZvTr("Finish") : ZvTr("Next >"));
  // The login page allows Next only with usable entries. The other pages must enable it again, or
  // it would stay disabled after a step back from an incomplete login.
  if (page == tabLogin) {
    UpdateLoginNext();
  } else {
    btnNext->setEnabled(true);
  }
  if (page == tabError) {
    // The error page has pages of its own; a new error starts on the report even if another of
    // them was left open.
    pgcError->setCurrentWidget(tabErrReport);
    AppServices().ProcessMessages();
  }
}

void TZvDialogHost::UpdateLoginNext() {
  const QString id = edtID->text().trimmed();
  const QString lower = id.toLower();
  btnNext->setEnabled(!id.isEmpty() && !edtPassword->text().trimmed().isEmpty() &&
                      !lower.startsWith(QLatin1String("http://")) && !lower.startsWith(QLatin1String("https://")));
}

void TZvDialogHost::SetStatusText(const QString& text) {
  lblStatus->setText(text);
  lblStatus->setVisible(!text.isEmpty());
  // The checks that follow block the event loop, so the text is painted at once. An empty text
  // hides the label again.
  AppServices().ProcessMessages();
}

QString TZvDialogHost::ProtocolName() const {
  static const char* const names[] = {"FTP", "FTPS", "SFTP"};
  const int mode = ServerMode();
  // A mode outside 0 to 2 is shown as FTP, so a stored value can never index past the table.
  return QString::fromLatin1(names[mode >= 0 && mode <= 2 ? mode : 0]);
}

int TZvDialogHost::ServerMode() const {
  // The three protocol buttons count only for a host set up by hand; otherwise the provider's mode
  // applies, whatever the buttons show.
  if (!rbtHostManual->isChecked()) return FHostPresetFTPMode;
  return rbtFTPS->isChecked() ? 1 : rbtSFTP->isChecked() ? 2 : 0;
}

// Switches between a provider from the list and a host set up by hand: exactly one of the two
// inputs is enabled, and the protocol can be chosen only by hand.
void TZvDialogHost::rbtHostClick() {
  QRadioButton* chosen = rbtHostPreset->isChecked() ? rbtHostPreset : rbtHostManual;
  SetBoldChoice(chosen, {rbtHostPreset, rbtHostManual, rbtHostDovran});
  const bool custom = chosen == rbtHostManual;
  cbxWebHost->setEnabled(!custom);
  edtFTPServer->setEnabled(custom);
  for (QRadioButton* r : {rbtFTP, rbtFTPS, rbtSFTP}) r->setEnabled(custom);
  UpdateUsernameLabel();
  // Without a provider to choose, the host is set up by hand.
  if (!custom && cbxWebHost->currentIndex() < 0 && cbxWebHost->count() == 0) {
    // Ticking the other button fires toggled, which runs this method again for the manual choice.
    // The return keeps the outer run from going on with a provider that does not exist.
    rbtHostManual->setChecked(true);
    return;
  }
  cbxWebHostChange();
}

// Builds host, address and login from the templates and the current identifier. It starts from the
// templates at each call, not from the text in the edits, so an identifier typed letter by letter
// does not pile up in the result.
void TZvDialogHost::ExpandHostAndLogin() {
  const QString id = edtID->text();
  if (!FHost.isEmpty()) {
    const QString host = ExpandIdTemplate(FHost, id);
    edtHost->setText(host);
    if (rbtHostManual->isChecked()) {
      // The server edit is visible and has a change handler of its own; the flag marks this change
      // as the program's. The former value is put back because the method is also called while
      // loading.
      const bool old = FUpdating;
      FUpdating = true;
      edtFTPServer->setText(host);
      FUpdating = old;
    }
  }
  // Needs the expanded host, so it follows the step above.
  SplitServerFolder(true);
  if (!FRemoteSite.isEmpty()) ExpandRemoteSite();
  chkPassiveFTP->setChecked(FPassiveFTP);
  edtLogin->setText(ExpandLoginTemplate(FLogin, id));
}

void TZvDialogHost::OnIdOrPasswordChange() {
  // On the first page the identifier has not been asked for yet, and while FUpdating is set the
  // text comes from the program.
  if (FUpdating || pgcMain->currentWidget() == tabHost) return;
  // While this is set, the webspace name follows the identifier. The second flag tells the change
  // made here from one typed by the user.
  if (FAutoCompleteWebspaceName) {
    const bool old = FUpdatingAutoComplete;
    FUpdatingAutoComplete = true;
    edtWebspaceName->setText(TextBeforeAt(edtID->text()));
    FUpdatingAutoComplete = old;
  } else if (edtWebspaceName->text() == edtID->text()) {
    // A name that again equals the identifier is taken as not chosen separately, so it follows
    // from the next change on.
    FAutoCompleteWebspaceName = true;
  }
  ExpandHostAndLogin();
  UpdateProviderDisplay(false);
  UpdateLoginNext();
}

// Each page has its own check, and a check that asks the user to correct something returns without
// leaving the page. Results of the server checks go to the error page instead.
void TZvDialogHost::btnNextClick() {
  QWidget* page = pgcMain->currentWidget();
  if (page == tabHost) {
    if (rbtHostManual->isChecked()) SplitServerFolder(false);
    SetStatusText(ZvTr("Checking server response..."));
    SetStatusText(QString());
    UpdateUsernameLabel();
    GoToPage(tabLogin);
  } else if (page == tabLogin) {
    // The webspace name is required only where the field is in use. A name with "@" is refused,
    // since it would be an email address and not a name.
    if (!edtWebspaceName->isHidden()) {
      const QString name = edtWebspaceName->text().trimmed();
      if (name.isEmpty() || name.contains(QLatin1Char('@'))) {
        AppServices().MessageBox(ZvTr("Please enter your webspace name."), TZvMsgKind::Warning, mbOK, mbOK);
        edtWebspaceName->setFocus();
        return;
      }
    }
    // The login check may fill in edits of later pages. With the flag set, OnIdOrPasswordChange
    // does not expand the templates over what was found.
    FUpdating = true;
    SetStatusText(ZvTr("Checking user identification..."));
    const bool ok = CheckLogin(pgcMain->indexOf(tabLogin));
    SetStatusText(QString());
    if (ok) {
      GoToPage(tabRemoteDir);
      ShowDetectionResult();
    } else {
      GoToPage(tabError);
    }
    FUpdating = false;
  } else if (page == tabRemoteDir) {
    SetStatusText(ZvTr("Checking publishing directory..."));
    const bool ok = CheckRemoteFolder(pgcMain->indexOf(tabRemoteDir));
    SetStatusText(QString());
    RefreshEmailAccounts();
    // Without a host before, a provider that declares PHP and its mail function needs no test.
    const QString provider = SelectedProvider();
    // The test area is hidden only if all of this holds: no host was known before, a provider from
    // the list is chosen and it declares both PHP and its mail function as supported. A host set
    // up by hand keeps the test.
    SetPHPTestAreaVisible(!(FSite && !FHostAlreadydefined && rbtHostPreset->isChecked() && !provider.isEmpty() &&
                            FSite->GetHostIServCap(provider, QStringLiteral("php")) == iscSupported &&
                            FSite->GetHostIServCap(provider, QStringLiteral("phpmail")) == iscSupported));
    if (!ok) {
      GoToPage(tabError);
      return;
    }
    // Asked only when there is a warning, the folder comes down to "/" and no protected files are
    // listed. A listed path or a folder of its own lets the step go on without the question.
    if (!FFTPRemoteWarning.isEmpty() &&
        NormaliseRemoteFolder(cbxRemoteDir->currentText(), true) == QLatin1String("/") &&
        mmoXFiles->toPlainText().trimmed().isEmpty()) {
      // Files of the host's root may be deleted by the publication: OK must be chosen.
      if (AppServices().MessageBox(FFTPRemoteWarning, TZvMsgKind::Warning, mbOK | mbCancel, mbCancel) != mbOK) return;
    }
    // The test starts over each time the page is reached from here, because the host or folder may
    // have changed since the last one.
    pgcIservCap->setCurrentWidget(tabStartTest);
    ShowTestStartPanel(true);
    UpdateTestPanelTexts();
    GoToPage(tabWebURL);
  } else if (page == tabWebURL) {
    if (!CheckSiteAddressStep()) return;
    // Holding Ctrl or Shift while pressing Next passes over the PHP test. The address check above
    // is not affected by the keys.
    const Qt::KeyboardModifiers keys = AppServices().KeyboardModifiers();
    if (PHPTestAreaVisible() && !keys.testFlag(Qt::ControlModifier) && !keys.testFlag(Qt::ShiftModifier) &&
        !CheckPHPTestStep())
      return;
    lblSettingsTitle->setText(ZvTr("Your %s settings").replace(QLatin1String("%s"), ProtocolName()));
    // Built on the way to the last page, so it shows what the edits hold at that moment.
    dvlResume->SetMarkup(BuildSummary());
    GoToPage(tabFullFTP);
  } else if (page == tabFullFTP) {
    btnOKClick();
  }
}

// Goes back one page without checks. The page is changed first and PageControlChange is called
// once at the end; the two early returns leave the wizard page as it is and need no update.
void TZvDialogHost::btnPrevClick() {
  QWidget* page = pgcMain->currentWidget();
  if (page == tabHost) return;
  if (page == tabLogin)
    pgcMain->setCurrentWidget(tabHost);
  else if (page == tabRemoteDir)
    pgcMain->setCurrentWidget(tabLogin);
  else if (page == tabWebURL) {
    // The test pages return to their start page first.
    if (pgcIservCap->currentWidget() != tabStartTest) {
      pgcIservCap->setCurrentWidget(tabStartTest);
      return;
    }
    pgcMain->setCurrentWidget(tabRemoteDir);
  }
  else if (page == tabFullFTP)
    pgcMain->setCurrentWidget(tabWebURL);
  else if (page == tabError)
    pgcMain->setCurrentIndex(FErrorReturnPage < 0 ? 0 : FErrorReturnPage);
  PageControlChange();
}

QString TZvDialogHost::BuildSummary() const {
  const auto value = [](const QString& s) {
    // The summary is shown as markup, so text from the user is escaped: a "<" in a folder name
    // must not start a tag.
    return s.toHtmlEscaped();
  };
  // The protocol's name where the lines name one ("SFTP Server : ").
  const auto named = [this](const char* text) {
    return ZvTr(text).replace(QLatin1String("%s"), ProtocolName());
  };
  QStringList lines;
  lines << named(ZvTrNoop("%s Server : ")) + value(edtHost->text());
  lines << ZvTr("Remote directory : ") + value(SummaryFolderText(cbxRemoteDir->currentText()));
  lines << named(ZvTrNoop("%s Login : ")) + value(edtLogin->text());
  // A fixed row of stars, which does not give away the length of the password.
  lines << named(ZvTrNoop("%s Password : ")) + QStringLiteral("********");
  // Passive and active are modes of FTP and FTPS only: SFTP has none.
  if (ServerMode() != 2) lines << (chkPassiveFTP->isChecked() ? ZvTr("FTP Mode : PASSIVE") : ZvTr("FTP Mode : ACTIVE"));
  lines << ZvTr("Website URL : ") + value(edtRemoteSite->text());
  QString status = dvlIServStatus->Markup();
  const qsizetype br = status.indexOf(QLatin1String("<br>"));
  // The four characters of the first line break are cut out, which keeps the status on the line of
  // its title.
  if (br >= 0) status.remove(br, 4);
  lines << QString(ZvTr("i-Services : ") + QStringLiteral("  ") + status).trimmed();
  // The account that sends the site's emails; without one, PHP mail() sends them, and the
  // address shown is the one the test email went to (not a sender).
  if (cbxEmailAccount->currentIndex() > 0) {
    QString sender = ZvTr("Sender email address (\"from\" field of the verification emails)");
    // Uses an existing translated text up to its bracket, giving "Sender email address: ". A
    // translation without a bracket gives -1, for which left returns the whole text.
    sender = sender.left(sender.indexOf(QLatin1Char('('))).trimmed() + QStringLiteral(": ");
    lines << sender + QStringLiteral("<b>") + value(cbxEmailAccount->currentText()) + QStringLiteral("</b> (SMTP)");
  } else {
    lines << ZvTr("Emails sent with PHP mail(), test email sent to %s")
                 .replace(QLatin1String("%s"),
                          QStringLiteral("<b>") + value(edtEMail->text()) + QStringLiteral("</b>"));
  }
  return lines.join(QStringLiteral("<br>"));
}

// Gathers the controls into the entry that goes to both the site and the host memory. Login,
// identifier and password are trimmed here, so blanks around them are not stored.
TZvHostEntry TZvDialogHost::EntryFromControls() const {
  TZvHostEntry e;
  const bool custom = rbtHostManual->isChecked();
  // The custom name is the translated text; btnOKClick compares with the same translation to
  // recognise it.
  e.HostName = custom ? ZvTr("<Customize>") : SelectedProvider();
  e.FtpServer = GetServerWithFolder(false);
  e.RemoteSite = edtRemoteSite->text();
  e.SslEnabled = cbxSSL->currentText() == QLatin1String("https://");
  e.RemotePwd = FFTPRemotePwd;
  e.PassiveFtp = chkPassiveFTP->isChecked();
  e.Login = edtLogin->text().trimmed();
  e.Id = edtID->text().trimmed();
  e.Password = edtPassword->text().trimmed();
  e.HidePassword = chkHidePassword->isChecked();
  e.EncodePassword = chkEncodePassword->isChecked();
  e.XFiles = mmoXFiles->toPlainText();
  e.ServerMode = ServerMode();
  // The webspace name belongs to a provider that asks for it. Otherwise it is stored empty, even
  // if the hidden edit still holds a text.
  e.Subdomain = !custom && !edtWebspaceName->isHidden() ? edtWebspaceName->text() : QString();
  return e;
}

// Writes the setup to the site and closes the dialog; false when there is no site or the user
// cancels. The last page's Finish and the OK button both end here.
bool TZvDialogHost::btnOKClick() {
  if (!FSite) return false;
  TZvSite& site = *FSite;
  // Must run before WriteHostEntry, as it compares the controls with the host still stored in the
  // site. The capabilities belong to the former host; WriteStatusCapabilities stores the new
  // status further down.
  if (HostTargetChanged(site, GetServerWithFolder(false), edtLogin->text())) {
    site.XMLData()->DeleteTag(QStringLiteral("site.iserv.capabilities"));
    if (site.GetUseIServiceData() &&
        site.ReadBoolSetting(QStringLiteral("site.general"), QStringLiteral("lastpublicationuseiserv"), false)) {
      QApplication::beep();
      const int answer = AppServices().MessageBox(
          ZvTr("Considering the changes made to your host configuration, the i-Services data located on your current "
               "host space could be lost.\r\n\r\nIt is HIGHLY RECOMMENDED to backup your i-Services data now in order "
               "to "
               "be able to restore them later on the new host space.\r\n\r\nDo you want to backup your i-Services data "
               "now?"),
          TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbYes);
      if (answer == mbCancel) return false;
      if (answer == mbYes) {
        // The data to save is on the former host, so the backup has to come before the new entry
        // replaces that host in the site. The flag after it records that a restore is to be
        // offered.
        IS_BackupData(site, true, true);
        site.XMLData()->WriteBool(QStringLiteral("site.iserv.ask_for_is_data_restore"), true);
      }
    }
  }
  // EntryFromControls reads the paths from this edit, so they are put into their normal form
  // first.
  mmoXFiles->setPlainText(NormaliseProtectedPaths(mmoXFiles->toPlainText()));
  const TZvHostEntry entry = EntryFromControls();
  WriteHostEntry(site, entry);
  // Without a newly accepted key, the one stored in the site is left alone.
  if (!FAcceptedHostKey.isEmpty()) SetSiteHostKey(site, FAcceptedHostKey);
  WriteStatusCapabilities(site, FIServStatus);
  // A mail test made here, whose failure the user chose to go on with, is not asked for
  // again by the next publication to this host.
  if (nbPHPTests > 0 && FIServStatus == issActivatedWithNoMail) PhpMailQuestionDeclined(site);
  // The memory only serves to propose this host for another site, so a failure is logged and does
  // not hold up the Finish.
  if (!WriteHostMemory(entry, entry.HostName == ZvTr("<Customize>")))
    AppServices().Log(QStringLiteral("The host memory file could not be written: ") + FHostsCustomFileName);
  site.SetModified(true);
  accept();
  return true;
}

void TZvDialogHost::GoToPHPTestStep() {
  if (!FSite || !FSite->HostConfigured()) return;
  // Three presses lead from the host page over login and remote folder to the web address page
  // with the test. A failed check ends the loop early, because the error page hides Next.
  for (int presses = 0; presses < 3 && !btnNext->isHidden(); ++presses) btnNextClick();
}

bool TZvDialogHost::Execute() { return exec() == QDialog::Accepted; }

void TZvDialogHost::btnHelpClick() {
  OpenAddressOrTell(FShellOpen, GetOnlineURL(OnlineLinkNumber(QStringLiteral("PublishHelp"))));
}

void TZvDialogHost::dvlSupportClick() {
  // Works on a copy, so the stored response keeps its blank lines: a line, an empty line and
  // another line become two lines in the support text.
  QString response = FServerResponse;
  response.replace(QStringLiteral("\r\n\r\n"), QStringLiteral("\r\n"));
  if (FOpenSupport) FOpenSupport(QStringLiteral("\r\n----\r\n") + response);
}

void TZvDialogHost::btnSSLHelpClick() {
  QString text = ZvTr(
      "Only use the SSL option if a certificate is installed on your hosting (you have to contact your web "
      "host for this)");
  // The first "SSL" in the translated text is replaced, so "Only use the SSL option" reads "Only
  // use the HTTPS option". A translation without the word stays as it is.
  const qsizetype at = text.indexOf(QLatin1String("SSL"));
  if (at >= 0) text.replace(at, 3, QStringLiteral("HTTPS"));
  if (AppServices().MessageBox(text, TZvMsgKind::Information, mbOK | mbHelp, mbOK) == mbHelp)
    OpenAddressOrTell(FShellOpen, GetOnlineURL(OnlineLinkNumber(QStringLiteral("SecureSiteHlp"))));
}

// LoadFromSite also calls this directly, because setChecked fires no signal when the box already
// has that value.
void TZvDialogHost::chkHidePasswordClick() {
  const bool old = FUpdating;
  FUpdating = true;
  edtPassword->setEchoMode(chkHidePassword->isChecked() ? QLineEdit::Password : QLineEdit::Normal);
  // Stored at once and not at Finish, so the choice stays even if the wizard is cancelled. NoMark
  // is passed and SetModified is not called, as this is a matter of display.
  if (FSite)
    FSite->StoreBoolSetting(kSiteHost, QStringLiteral("hide_password"), chkHidePassword->isChecked(),
                            TZvSetterKind::NoMark);
  FUpdating = old;
}

void RegisterHostWizard() {
  // Other code gets the wizard through this factory and the IZvHostWizard interface, without
  // knowing this class. The caller owns the result and must be ready for null, which is returned
  // when there is no current site. The function has to be called before the factory is first used.
  HostWizardFactory() = [](QWidget* owner) -> std::unique_ptr<IZvHostWizard> {
    if (!AppServices().CurrentSite()) return nullptr;
    return std::make_unique<TZvDialogHost>(owner);
  };
}
