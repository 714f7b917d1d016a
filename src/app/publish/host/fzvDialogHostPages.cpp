// The hosting wizard's controls: header, the six pages and the bottom row.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogEmailAccount.h"
#include "uzvNamedWidget.h"
#include "fzvDialogHost.h"
#include "sDVGettext.h"
#include "sDVLabel.h"

namespace {

// Texts arrive as English UTF-8 literals, and labels filled later start empty. Wrapping lets a
// longer translation grow in height instead of widening the dialog.
QLabel* WrapLabel(QWidget* parent, const char* name, const char* text = "") {
  auto* l = Named(new QLabel(QString::fromUtf8(text), parent), name);
  l->setWordWrap(true);
  return l;
}

// Only the look of a link is set here; what a click does has to be connected elsewhere.
TDVLabel* Link(QWidget* parent, const char* name, const char* text) {
  auto* l = Named(new TDVLabel(parent), name);
  l->setText(QString::fromUtf8(text));
  l->SetHyperLink(true);
  return l;
}

// A page of the wizard with its step title, help line and icon (English; shown translated).
QWidget* Page(const char* name, const char* caption, const char* help, const char* icon) {
  // Created without a parent; pgcMain takes ownership when BuildPages adds the page.
  auto* page = Named(new QWidget, name);
  // The header texts travel with the page as dynamic properties. They are looked up by these exact
  // names, and a misspelt name gives an empty value without any compiler error.
  page->setProperty("zvCaption", QString::fromUtf8(caption));
  page->setProperty("zvHelp", QString::fromUtf8(help));
  page->setProperty("zvIcon", QString::fromLatin1(icon));
  return page;
}

} // namespace

// Must run once, before any other method touches the controls, since the member pointers get their
// widgets here and in the page builders. A second call would find the dialog's layout already in
// place.
void TZvDialogHost::BuildPages() {
  auto* main = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  imgStep = Named(new QLabel(this), "imgStep");
  // The fixed size keeps the titles in place whatever icon is shown, and also while there is none.
  imgStep->setFixedSize(48, 48);
  auto* titles = new QVBoxLayout;
  lblStepTitle = WrapLabel(this, "lblStepTitle");
  QFont bold = lblStepTitle->font();
  bold.setBold(true);
  // Scaled from the current font instead of a fixed size: 10 points become 12, and a larger system
  // font grows with it.
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  lblStepTitle->setFont(bold);
  // Taken from the palette, so the title follows the colours of the desktop theme.
  lblStepTitle->setStyleSheet(QStringLiteral("color: palette(highlight);"));
  lblStepHelp = WrapLabel(this, "lblStepHelp");
  titles->addWidget(lblStepTitle);
  titles->addWidget(lblStepHelp);
  header->addWidget(imgStep, 0, Qt::AlignTop);
  header->addLayout(titles, 1);
  main->addLayout(header);

  pgcMain = Named(new QStackedWidget(this), "pgcMain");
  // Each builder returns a page and sets the members for the controls on it, so none of those
  // members may be used before its builder has run.
  tabHost = BuildHostPage();
  tabLogin = BuildLoginPage();
  tabRemoteDir = BuildRemoteDirPage();
  tabWebURL = BuildWebUrlPage();
  tabFullFTP = BuildSummaryPage();
  tabError = BuildErrorPage();
  // The order here gives the stack indexes, from 0 for tabHost to 5 for tabError. Code that goes
  // by index depends on it, so a new page in the middle shifts those behind it.
  for (QWidget* page : {tabHost, tabLogin, tabRemoteDir, tabWebURL, tabFullFTP, tabError}) pgcMain->addWidget(page);
  main->addWidget(pgcMain, 1);

  // Placed below the stack and not on a page, so a message stays visible when the page changes.
  lblStatus = WrapLabel(this, "lblStatus");
  lblStatus->setStyleSheet(QStringLiteral("color: red;"));
  lblStatus->hide();
  main->addWidget(lblStatus);

  // The values carried between the pages, never shown.
  edtHost = Named(new QLineEdit(this), "edtHost");
  edtLogin = Named(new QLineEdit(this), "edtLogin");
  chkPassiveFTP = Named(new QCheckBox(this), "chkPassiveFTP");
  // They are children of the dialog but in no layout, so without hide() they would appear in its
  // top left corner. edtHost takes the server from edtFTPServerChange and the checks read it from
  // there. The list type is spelled out because the pointers differ in type.
  for (QWidget* w : std::initializer_list<QWidget*>{edtHost, edtLogin, chkPassiveFTP}) w->hide();

  auto* links = new QHBoxLayout;
  dvlUrl1 = Link(this, "dvlUrl1", "");
  dvlUrl2 = Link(this, "dvlUrl2", "");
  // Both links start hidden and without text; the stretch between them keeps one at each side once
  // they are shown.
  dvlUrl1->hide();
  dvlUrl2->hide();
  links->addWidget(dvlUrl1);
  links->addStretch(1);
  links->addWidget(dvlUrl2);
  main->addLayout(links);

  auto* buttons = new QHBoxLayout;
  btnHelp = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Help")), this), "btnHelp");
  btnPrev = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("< Back")), this), "btnPrev");
  btnNext = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Next >")), this), "btnNext");
  btnCancel = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Cancel")), this), "btnCancel");
  btnOK = Named(new QPushButton(QStringLiteral("OK"), this), "btnOK");
  // Not added to the button row below, so showing it would also need a place in the layout.
  btnOK->hide();
  btnNext->setDefault(true);
  // A push button in a dialog is auto-default from the start and would react to Enter while it has
  // the focus. Turned off here, Enter goes on to Next, the default button, even with the focus on
  // Back or Cancel.
  for (QPushButton* b : {btnHelp, btnPrev, btnCancel}) b->setAutoDefault(false);
  buttons->addWidget(btnHelp);
  buttons->addStretch(1);
  buttons->addWidget(btnPrev);
  buttons->addWidget(btnNext);
  buttons->addWidget(btnCancel);
  main->addLayout(buttons);
}

// The radio buttons for the kind of host share the page as parent, which makes them exclude each
// other. None of them is checked here, so the choice has to be set when the dialog is filled.
QWidget* TZvDialogHost::BuildHostPage() {
  QWidget* page = Page("tabHost", ZvTrNoop("Step 1/5 - Host selection"),
                       ZvTrNoop("Check if your hosting service is in the pre-configured list. If not, enter the server "
                                "address given by your web hosting service. If you don't know your address, contact "
                                "your hosting customer service."),
                       "cloud-upload-outline");
  auto* l = new QVBoxLayout(page);
  rbtHostPreset =
      Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("Pre-configured hosting services")), page), "rbtHostPreset");
  cbxWebHost = Named(new QComboBox(page), "cbxWebHost");
  // A longer list scrolls instead of covering the screen.
  cbxWebHost->setMaxVisibleItems(13);
  dvlUpdateHosts = Link(page, "dvlUpdateHosts", ZvTrNoop("Update the list"));
  auto* presetRow = new QHBoxLayout;
  presetRow->addSpacing(20);
  presetRow->addWidget(cbxWebHost, 1);
  presetRow->addWidget(dvlUpdateHosts);
  // What the chosen provider declares of PHP, with the PHP mark when it supports it.
  imgIServ = Named(new QLabel(page), "imgIServ");
  imgIServ->hide();
  lblIServ = WrapLabel(page, "lblIServ");
  auto* iservRow = new QHBoxLayout;
  iservRow->addSpacing(20);
  iservRow->addWidget(imgIServ);
  iservRow->addWidget(lblIServ, 1);
  rbtHostManual = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("Custom configuration")), page), "rbtHostManual");
  // Has no caption yet and starts hidden, but it belongs to the same group: checking it unchecks
  // the preset and the custom choice.
  rbtHostDovran = Named(new QRadioButton(page), "rbtHostDovran");
  rbtHostDovran->hide();
  edtFTPServer = Named(new QLineEdit(page), "edtFTPServer");
  edtFTPServer->setPlaceholderText(QStringLiteral("ftp.example.com:21"));
  lblFTPServerExample = Named(new QLabel(QStringLiteral("ftp.example.com"), page), "lblFTPServerExample");
  // Disabled only to make the example look grey; a label takes no input anyway.
  lblFTPServerExample->setEnabled(false);
  auto* serverRow = new QHBoxLayout;
  serverRow->addSpacing(20);
  serverRow->addWidget(edtFTPServer, 1);
  serverRow->addWidget(lblFTPServerExample);
  rbtFTP = Named(new QRadioButton(QStringLiteral("FTP"), page), "rbtFTP");
  rbtFTPS = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("FTPS (FTP over SSL)")), page), "rbtFTPS");
  rbtSFTP = Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("SFTP (SSH File Transfer Protocol)")), page), "rbtSFTP");
  auto* protocols = new QWidget(page); // an exclusive group of its own
  auto* protocolRow = new QHBoxLayout(protocols);
  // The left margin of 20 matches the spacing of the rows above, so the protocols line up under
  // the server field.
  protocolRow->setContentsMargins(20, 0, 0, 0);
  for (QRadioButton* r : {rbtFTP, rbtFTPS, rbtSFTP}) {
    // Radio buttons exclude each other among children of the same parent. Left on the page,
    // choosing FTPS would uncheck "Custom configuration"; moved to this widget, the protocol and
    // the kind of host are chosen independently.
    r->setParent(protocols);
    protocolRow->addWidget(r);
  }
  protocolRow->addStretch(1);
  // Gives the protocol group a value from the start, so a mode can be read before the user has
  // chosen one.
  rbtFTP->setChecked(true);
  // The layout alone decides the order on screen. The default tab order follows the order in which
  // the controls were created, so a control moved here may need its creation moved as well.
  l->addWidget(rbtHostPreset);
  l->addLayout(presetRow);
  l->addLayout(iservRow);
  l->addSpacing(12);
  l->addWidget(rbtHostManual);
  l->addLayout(serverRow);
  l->addWidget(protocols);
  l->addWidget(rbtHostDovran);
  l->addStretch(1);
  return page;
}

QWidget* TZvDialogHost::BuildLoginPage() {
  QWidget* page = Page("tabLogin", ZvTrNoop("Step 2/5 - User identification"),
                       ZvTrNoop("Username and password are case sensitive. If you don't know your username and "
                                "password, please contact your web hosting customer service."),
                       "account-circle-outline");
  auto* form = new QFormLayout(page);
  // Its caption names the provider or the protocol (UpdateUsernameLabel).
  lblID = Named(new QLabel(page), "lblID");
  edtID = Named(new QLineEdit(page), "edtID");
  lblExpandedID = WrapLabel(page, "lblExpandedID");
  // Hidden until there is a text to show; its row has an empty caption, which puts it under the
  // login field.
  lblExpandedID->hide();
  edtPassword = Named(new QLineEdit(page), "edtPassword");
  chkHidePassword = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Hide")), page), "chkHidePassword");
  chkEncodePassword = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Encode password")), page), "chkEncodePassword");
  auto* passwordRow = new QHBoxLayout;
  passwordRow->addWidget(edtPassword, 1);
  passwordRow->addWidget(chkHidePassword);
  dvlWebspaceName = Named(new QLabel(QString::fromUtf8(ZvTrNoop("Enter your webspace name")), page), "dvlWebspaceName");
  edtWebspaceName = Named(new QLineEdit(page), "edtWebspaceName");
  // Caption and field are hidden separately, so they must also be shown together or the row
  // appears half filled.
  dvlWebspaceName->hide();
  edtWebspaceName->hide();
  form->addRow(lblID, edtID);
  form->addRow(QString(), lblExpandedID);
  // The password field and its Hide box share one row; the layout gives the field the remaining
  // width.
  form->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("Password")), page), passwordRow);
  form->addRow(QString(), chkEncodePassword);
  form->addRow(dvlWebspaceName, edtWebspaceName);
  // The provider's activation of the web space, for providers that need one.
  pnlSupport = Named(new QWidget(page), "pnlSupport");
  auto* support = new QVBoxLayout(pnlSupport);
  auto* important = new QLabel(QString::fromUtf8(ZvTrNoop("Important")), pnlSupport);
  QFont bold = important->font();
  bold.setBold(true);
  important->setFont(bold);
  lblSupport = WrapLabel(pnlSupport, "lblSupport");
  // The text is read as HTML, so any plain value put into it has to be escaped first.
  lblSupport->setTextFormat(Qt::RichText);
  btnHostAccount =
      Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Your web hosting account...")), pnlSupport), "btnHostAccount");
  btnHostAccount->setAutoDefault(false);
  support->addWidget(important);
  support->addWidget(lblSupport);
  support->addWidget(btnHostAccount, 0, Qt::AlignLeft);
  // Hiding the panel hides the title, the text and the button in one step; they are not hidden one
  // by one, so showing the panel is enough to bring them back.
  pnlSupport->hide();
  // A row with a single widget spans both columns, which gives the support text the full width of
  // the form.
  form->addRow(pnlSupport);
  return page;
}

// Neither radio button is checked here. ShowDetectionResult selects one after the login check, and
// rbtRemoteClick then shows either the detected text or the folder box.
QWidget* TZvDialogHost::BuildRemoteDirPage() {
  QWidget* page = Page("tabRemoteDir", ZvTrNoop("Step 3/5 - Publishing directory"),
                       ZvTrNoop("Depending on your hosting service, your website may need to be published in a special "
                                "directory of your server, like /www or /public_html. Zarvo will try to detect this, "
                                "but it is recommended to contact your hosting customer service to verify the name of "
                                "this directory."),
                       "folder-outline");
  auto* l = new QVBoxLayout(page);
  rbtRemoteDefault =
      Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("Let Zarvo detect the publishing directory")), page),
            "rbtRemoteDefault");
  lblRemoteDetected = Named(new TDVHtmlLabel(page), "lblRemoteDetected");
  // Its text is set with SetMarkup, which uses the label's own tags; ShowDetectionResult converts
  // HTML font tags for that reason.
  lblRemoteDetected->setWordWrap(true);
  lblRemoteDetected->setContentsMargins(20, 0, 0, 0);
  rbtRemoteManual =
      Named(new QRadioButton(QString::fromUtf8(ZvTrNoop("Enter the publishing directory manually")), page),
            "rbtRemoteManual");
  cbxRemoteDir = Named(new QComboBox(page), "cbxRemoteDir");
  // Editable, because the folder wanted may not be among those the server listed, or the list may
  // be empty.
  cbxRemoteDir->setEditable(true);
  // Without this, Enter would add the typed text to the list and mix it with the folders
  // CheckLogin read from the server.
  cbxRemoteDir->setInsertPolicy(QComboBox::NoInsert);
  auto* dirRow = new QHBoxLayout;
  dirRow->addSpacing(20);
  dirRow->addWidget(cbxRemoteDir, 1);
  mmoXFiles = Named(new QPlainTextEdit(page), "mmoXFiles");
  // A hidden widget takes no room in the layout, so the page looks as if it were not there.
  mmoXFiles->hide();
  l->addWidget(rbtRemoteDefault);
  l->addWidget(lblRemoteDetected);
  l->addSpacing(12);
  l->addWidget(rbtRemoteManual);
  l->addLayout(dirRow);
  l->addWidget(mmoXFiles);
  l->addStretch(1);
  return page;
}

QWidget* TZvDialogHost::BuildWebUrlPage() {
  QWidget* page =
      Page("tabWebURL", ZvTrNoop("Step 4/5 - Website configuration"),
           ZvTrNoop("Zarvo needs to know the URL of your website once published. If you don't know this URL, "
                    "contact your hosting customer service."),
           "web");
  auto* l = new QVBoxLayout(page);
  l->addWidget(new QLabel(QString::fromUtf8(ZvTrNoop("URL of your website")), page));
  auto* row = new QHBoxLayout;
  cbxSSL = Named(new QComboBox(page), "cbxSSL");
  cbxSSL->addItems({QStringLiteral("http://"), QStringLiteral("https://")});
  cbxSSL->setCurrentIndex(1);
  edtRemoteSite = Named(new QLineEdit(page), "edtRemoteSite");
  dvlSSLHelp = Link(page, "dvlSSLHelp", ZvTrNoop("Secure site"));
  row->addWidget(cbxSSL);
  row->addWidget(edtRemoteSite, 1);
  row->addWidget(dvlSSLHelp);
  l->addLayout(row);

  lblPHPTest = Named(new QLabel(QString::fromUtf8(ZvTrNoop("PHP support test")), page), "lblPHPTest");
  QFont bold = lblPHPTest->font();
  bold.setBold(true);
  lblPHPTest->setFont(bold);
  l->addSpacing(12);
  l->addWidget(lblPHPTest);
  // The stretch gives the test area the height left over on the page, since its pages differ in
  // size.
  l->addWidget(BuildPhpTestPages(page), 1);
  return page;
}

// Builds the status line with a stack of four pages below it: start, mail question, success and
// failure. The status line lies outside the stack and so stays in view while the test moves from
// one page to the next.
QWidget* TZvDialogHost::BuildPhpTestPages(QWidget* page) {
  auto* area = pnlPHPTest = Named(new QWidget(page), "pnlPHPTest");
  auto* l = new QVBoxLayout(area);
  // The nested layouts have their margins removed, here and below; otherwise they would add up and
  // shift the contents away from the rest of step 4.
  l->setContentsMargins(0, 0, 0, 0);
  dvlIServStatus = Named(new TDVHtmlLabel(area), "dvlIServStatus");
  dvlIServStatus->setWordWrap(true);
  l->addWidget(dvlIServStatus);
  pgcIservCap = Named(new QStackedWidget(area), "pgcIservCap");
  l->addWidget(pgcIservCap, 1);

  // The start page: the information, the sending account, the test address and the button.
  tabStartTest = Named(new QWidget, "tabStartTest");
  auto* start = new QVBoxLayout(tabStartTest);
  start->setContentsMargins(0, 0, 0, 0);
  pnlStartTest = Named(new QWidget(tabStartTest), "pnlStartTest");
  auto* panel = new QVBoxLayout(pnlStartTest);
  panel->setContentsMargins(0, 0, 0, 0);
  dvlStartTestInfo = Named(new TDVHtmlLabel(pnlStartTest), "dvlStartTestInfo");
  dvlStartTestInfo->setWordWrap(true);
  panel->addWidget(dvlStartTestInfo);
  QWidget* owner = pnlStartTest;
  // The account controls have a panel of their own, so caption, list and buttons can be shown or
  // hidden as one.
  pnlEmailAccount = Named(new QWidget(owner), "pnlEmailAccount");
  auto* accounts = new QVBoxLayout(pnlEmailAccount);
  accounts->setContentsMargins(0, 0, 0, 0);
  accounts->addWidget(new QLabel(QString::fromUtf8(ZvTrNoop("Email account to use to send the test email")), pnlEmailAccount));
  auto* accountRow = new QHBoxLayout;
  // Left empty here and filled by FillEmailAccounts. Index 0 does not stand for an SMTP account:
  // cbxEmailAccountChange enables Edit and Delete only above it and stores an empty default name
  // for it.
  cbxEmailAccount = Named(new QComboBox(pnlEmailAccount), "cbxEmailAccount");
  accountRow->addWidget(cbxEmailAccount, 1);
  // Add and Edit lead to the same handler, which compares its sender with btnAddEmailAccount to
  // tell them apart, so this member must be the button that is really clicked.
  btnAddEmailAccount =
      NewIconButton(pnlEmailAccount, "btnAddEmailAccount", "plus-circle", ZvTrNoop("Add an email account"));
  btnEditEmailAccount =
      NewIconButton(pnlEmailAccount, "btnEditEmailAccount", "pencil-outline", ZvTrNoop("Edit the email account"));
  btnDeleteEmailAccount = NewIconButton(pnlEmailAccount, "btnDeleteEmailAccount", "trash-can-outline",
                                        ZvTrNoop("Delete the email account"));
  for (QPushButton* b : {btnAddEmailAccount, btnEditEmailAccount, btnDeleteEmailAccount}) accountRow->addWidget(b);
  accounts->addLayout(accountRow);
  panel->addWidget(pnlEmailAccount);
  dvlTestEmail = Named(new TDVHtmlLabel(pnlStartTest), "dvlTestEmail");
  dvlTestEmail->setWordWrap(true);
  panel->addWidget(dvlTestEmail);
  auto* testRow = new QHBoxLayout;
  edtEMail = Named(new QLineEdit(pnlStartTest), "edtEMail");
  edtEMail->setPlaceholderText(QStringLiteral("name@example.com"));
  btnPHPTest = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Start PHP test")), pnlStartTest), "btnPHPTest");
  // With the focus on this button, Enter goes to Next instead of starting a test; a click or the
  // space bar still starts it.
  btnPHPTest->setAutoDefault(false);
  // Set only now because edtEMail has to exist first; a shortcut in the label's text moves the
  // focus to the field.
  dvlTestEmail->setBuddy(edtEMail);
  testRow->addWidget(edtEMail, 1);
  testRow->addWidget(btnPHPTest);
  panel->addLayout(testRow);
  start->addWidget(pnlStartTest);
  // Placed beside pnlStartTest and not inside it, so the panel can be hidden while this text is
  // shown.
  lblRun = WrapLabel(tabStartTest, "lblRun");
  lblRun->hide();
  start->addWidget(lblRun);
  start->addStretch(1);

  tabCheckMail = Named(new QWidget, "tabCheckMail");
  auto* check = new QVBoxLayout(tabCheckMail);
  check->setContentsMargins(0, 0, 0, 0);
  dvlCheckMail = Named(new TDVHtmlLabel(tabCheckMail), "dvlCheckMail");
  dvlCheckMail->setWordWrap(true);
  // Neither answer is preselected here. Both buttons have this page as parent, so they exclude
  // each other without touching the radio buttons of other pages.
  rbtNoMailReceived = Named(
      new QRadioButton(QString::fromUtf8(ZvTrNoop("NO, I haven't received the test message")), tabCheckMail),
      "rbtNoMailReceived");
  rbtMailReceived = Named(
      new QRadioButton(QString::fromUtf8(ZvTrNoop("YES, I have received the test message")), tabCheckMail),
      "rbtMailReceived");
  check->addWidget(dvlCheckMail);
  check->addWidget(rbtNoMailReceived, 0, Qt::AlignLeft);
  check->addWidget(rbtMailReceived, 0, Qt::AlignLeft);
  check->addStretch(1);

  tabOK = Named(new QWidget, "tabOK");
  auto* ok = new QVBoxLayout(tabOK);
  ok->setContentsMargins(0, 0, 0, 0);
  dvlOK = Named(new TDVHtmlLabel(tabOK), "dvlOK");
  dvlOK->setWordWrap(true);
  ok->addWidget(dvlOK);
  ok->addStretch(1);

  tabKO = Named(new QWidget, "tabKO");
  auto* ko = new QVBoxLayout(tabKO);
  ko->setContentsMargins(0, 0, 0, 0);
  dvlError = Named(new TDVHtmlLabel(tabKO), "dvlError");
  dvlError->setWordWrap(true);
  // The button is on the failure page itself, so a test can be repeated without leaving step 4.
  btnTestErrRetry =
      Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Try again PHP test")), tabKO), "btnTestErrRetry");
  btnTestErrRetry->setAutoDefault(false);
  ko->addWidget(dvlError);
  ko->addWidget(btnTestErrRetry, 0, Qt::AlignLeft);
  ko->addStretch(1);

  // Adding a page makes the stack its owner. The first one added, tabStartTest, is the one shown
  // until another is selected.
  for (QWidget* w : {tabStartTest, tabCheckMail, tabOK, tabKO}) pgcIservCap->addWidget(w);
  return area;
}

QWidget* TZvDialogHost::BuildSummaryPage() {
  QWidget* page =
      Page("tabFullFTP", ZvTrNoop("Configuration completed successfully!"),
           ZvTrNoop("Zarvo is now ready to publish your website. Since most of these settings have been "
                    "verified by Zarvo, you should be able to publish your website to your host space. If you "
                    "encounter some problems, please contact our technical support. Click the Finish button "
                    "to save these settings."),
           "check-bold");
  auto* l = new QVBoxLayout(page);
  // Its caption names the protocol, set with the summary.
  auto* heading = lblSettingsTitle = Named(new QLabel(page), "lblSettingsTitle");
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  dvlResume = Named(new TDVHtmlLabel(page), "dvlResume");
  dvlResume->setWordWrap(true);
  // Lets the user mark the settings with the mouse and copy them.
  dvlResume->setTextInteractionFlags(Qt::TextSelectableByMouse);
  mmoPhpInfo = Named(new QPlainTextEdit(page), "mmoPhpInfo");
  mmoPhpInfo->setReadOnly(true);
  // Hidden at first; the layout gives it no room until it is shown.
  mmoPhpInfo->hide();
  l->addWidget(heading);
  l->addWidget(dvlResume);
  l->addWidget(mmoPhpInfo, 1);
  // While the memo is hidden this stretch takes the spare height and keeps the summary at the top.
  l->addStretch(1);
  return page;
}

// SetErrorReport fills one control on each of the three tabs: the title, the causes and the
// server's answer. The links on the first tab lead to the other two through the click handlers, so
// the user need not notice the tab bar.
QWidget* TZvDialogHost::BuildErrorPage() {
  QWidget* page =
      Page("tabError", ZvTrNoop("An error has occurred..."),
           ZvTrNoop("Zarvo encountered some errors while testing some parameters of your connection. Read below "
                    "for a detailed report, possible causes and solutions."),
           "alert-outline");
  auto* l = new QVBoxLayout(page);
  pgcError = Named(new QTabWidget(page), "pgcError");
  l->addWidget(pgcError);

  tabErrReport = Named(new QWidget, "tabErrReport");
  auto* report = new QVBoxLayout(tabErrReport);
  lblErrTitle = WrapLabel(tabErrReport, "lblErrTitle");
  QFont bold = lblErrTitle->font();
  bold.setBold(true);
  lblErrTitle->setFont(bold);
  lblErrTitle->setStyleSheet(QStringLiteral("color: red;"));
  report->addWidget(lblErrTitle);
  report->addWidget(
      WrapLabel(tabErrReport, "lblErrAdvice",
                ZvTrNoop("Before contacting us, please read CAREFULLY the advice available from these links :")));
  dvlPublishHelp = Link(tabErrReport, "dvlPublishHelp", ZvTrNoop("Open the online help about publication problems"));
  // A single ampersand is used in the link, while the tab title of the same name below needs it
  // doubled, since a tab title reads a single one as a shortcut mark.
  dvlCausesAndSolutions = Link(tabErrReport, "dvlCausesAndSolutions", ZvTrNoop("View the possible causes & solutions"));
  dvlViewServerResponse = Link(tabErrReport, "dvlViewServerResponse", ZvTrNoop("View the server response"));
  for (QWidget* w : std::initializer_list<QWidget*>{dvlPublishHelp, dvlCausesAndSolutions, dvlViewServerResponse}) {
    // Indents the links under the advice text, by the same 20 as the rows of the other pages.
    w->setContentsMargins(20, 0, 0, 0);
    report->addWidget(w);
  }
  report->addWidget(WrapLabel(tabErrReport, "lblErrPersist",
                              ZvTrNoop("And if the problem persists after having checked everything, then :")));
  dvlSupport = Link(tabErrReport, "dvlSupport", ZvTrNoop("Send a message to the technical support"));
  dvlSupport->setContentsMargins(20, 0, 0, 0);
  report->addWidget(dvlSupport);
  report->addStretch(1);
  // A doubled "&" is shown as one in tab titles.
  pgcError->addTab(tabErrReport, QString::fromUtf8(ZvTrNoop("Error report")));

  tabCausesAndSolutions = Named(new QWidget, "tabCausesAndSolutions");
  auto* causes = new QVBoxLayout(tabCausesAndSolutions);
  lblCauses = WrapLabel(tabCausesAndSolutions, "lblCauses");
  // Plain text keeps the line breaks of the cause lists and shows a character such as "<" as it
  // stands, instead of leaving the label to guess the format.
  lblCauses->setTextFormat(Qt::PlainText);
  dvlHostAccount =
      Link(tabCausesAndSolutions, "dvlHostAccount", ZvTrNoop("Verify your parameters from your host client account"));
  // SetErrorReport decides for each error, by its accountLink argument, whether this link is
  // shown.
  dvlHostAccount->hide();
  // Leads back to the error report tab, not to the wizard page where the check was started; that
  // page is kept in FErrorReturnPage.
  btnErrBack = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Back")), tabCausesAndSolutions), "btnErrBack");
  btnErrBack->setAutoDefault(false);
  causes->addWidget(lblCauses);
  causes->addWidget(dvlHostAccount);
  causes->addStretch(1);
  causes->addWidget(btnErrBack, 0, Qt::AlignRight);
  pgcError->addTab(tabCausesAndSolutions, QString::fromUtf8(ZvTrNoop("Possible causes && solutions")));

  tabServerResponse = Named(new QWidget, "tabServerResponse");
  auto* response = new QVBoxLayout(tabServerResponse);
  mmoFTPReport = Named(new QPlainTextEdit(tabServerResponse), "mmoFTPReport");
  // Holds the answer after SetErrorReport has removed the password. RunCheckSession clears it
  // before a new check, so an old answer is not taken for the new one.
  mmoFTPReport->setReadOnly(true);
  response->addWidget(mmoFTPReport);
  pgcError->addTab(tabServerResponse, QString::fromUtf8(ZvTrNoop("Server response")));
  return page;
}
