/*
 * Lets the user switch a site's server-side services on and off and shows whether the web host can
 * run them. The constructor makes the fixed controls and the service icons; the first Fill builds
 * a full row around each icon, and later fills only set the state of those rows. A click on a
 * row's box goes through OnISCheck, which writes the site, refreshes the page and then has the
 * service files generated. The free functions hold what differs from row to row, keyed by the row
 * index that the controls also carry as their Tag. Backup and restore are callbacks of the host
 * frame, run while the window's own controls are disabled.
 */
#include "fzvSettingsServicesPage.h"

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvServiceDialogs.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"

namespace {

const QString kIServ = QStringLiteral("site.iserv");
// Fill reads this key with a default of true and chkISAutoBackupClick writes it, so a site that
// never stored it shows the box ticked.
const QString kAutoBackup = QStringLiteral("autobackup");
// The link of the PHP support text and of the row links: they run the page's own actions.
const QString kPHPTestLink = QStringLiteral("zv-php-test");
// Side of the warning mark in pixels. The label's size, its offset from the icon's corner and the
// requested picture all use it, so they change together.
constexpr int kMarkSize = 10;

// The captions of the rows (English sources).
const char* const kRowCaptions[] = {
    ZvTrNoop("User comments : visitors can post comments"),
    ZvTrNoop("Form : receive form data by email"),
    ZvTrNoop("Mailing list : visitors can add/remove their email to your contact list"),
    ZvTrNoop("Poll : visitors can vote in your polls"),
};

QString RowCaption(int row) {
  // The downloads row has to be caught before the table is indexed: kRowCaptions holds entries 0
  // to 3 and this row is number 4. Its caption is joined from two separately translated parts. No
  // range check follows, so callers must pass a real row, as the loop in Fill does.
  if (row == TZvSettingsServicesPage::rowDownloads)
    return ZvTr("Downloads") + QStringLiteral(" : ") + ZvTr("download counters on your site's files");
  return ZvTr(kRowCaptions[row]);
}

// A link label whose link runs action; shown as plain text while disabled.
void SetRowLink(TDVHtmlLabel* label, const QString& caption, bool enabled) {
  label->setEnabled(enabled);
  // A disabled row gets the bare caption without link markup, and the focus policy below takes it
  // out of the Tab order, so it can be reached neither by mouse nor by keyboard.
  label->SetMarkup(enabled ? QStringLiteral("<a:zv-row>") + caption + QStringLiteral("</a>") : caption);
  label->setFocusPolicy(enabled ? Qt::TabFocus : Qt::NoFocus);
}

} // namespace

bool ServiceRowEnabled(const TZvSite& site, int row) {
  switch (row) {
  case TZvSettingsServicesPage::rowBlog: return site.GetUseISBlog();
  case TZvSettingsServicesPage::rowForm2mail: return site.GetUseISForm2mail();
  case TZvSettingsServicesPage::rowMailingList: return site.GetUseISMailingList();
  case TZvSettingsServicesPage::rowPoll: return site.GetUseISPoll();
  case TZvSettingsServicesPage::rowDownloads: return site.GetUseISDownloadFiles();
  default: return false;
  }
}

// Changes the site's switch and nothing else. Generating the service files is left to OnISCheck,
// which does it after this call; a number that is no row changes nothing.
void SetServiceRowEnabled(TZvSite& site, int row, bool on) {
  switch (row) {
  case TZvSettingsServicesPage::rowBlog: site.SetUseISBlog(on); break;
  case TZvSettingsServicesPage::rowForm2mail: site.SetUseISForm2mail(on); break;
  case TZvSettingsServicesPage::rowMailingList: site.SetUseISMailingList(on); break;
  case TZvSettingsServicesPage::rowPoll: site.SetUseISPoll(on); break;
  case TZvSettingsServicesPage::rowDownloads: site.SetUseISDownloadFiles(on); break;
  default: break;
  }
}

QString ServiceActivationMessage(int row) {
  switch (row) {
  case TZvSettingsServicesPage::rowBlog:
    return ZvTr("The user comments i-service is now active but needs to be configured for each topics of your website "
                "by using the option called <b>allow visitors to post comments on this topic</b> located under each "
                "<b>topic settings</b>.");
  case TZvSettingsServicesPage::rowForm2mail: return ZvTr("The form service is now active by default for all forms of your website.");
  case TZvSettingsServicesPage::rowMailingList:
    return ZvTr("The mailing list service allows your visitors to automatically add (or remove) their email to the "
                "contact list managed in the <b>Publish step</b> of Zarvo under the <b>Notify your contacts</b> "
                "menu.<br><br>To add a mailing list into a topic, you need to create or select a <b>paragraph</b> "
                "and select the <b>Mailing List</b> in the paragraph <b>Object</b> list.");
  case TZvSettingsServicesPage::rowPoll:
    return ZvTr("The poll service is now active. You can create and manage polls using the <b>Configure</b> link and "
                "add them anywhere as an additional element inside any paragraph of your topics.");
  case TZvSettingsServicesPage::rowDownloads: {
    // Only the first sentence, without its period.
    const QString text = ZvTr("The download files service is now active. You can <b>Configure</b> it and add files "
                              "for sale to your catalogs.");
    // The English text has its first period at index 40, so left(40) gives "The download files
    // service is now active". A translation without this character is returned whole.
    const qsizetype dot = text.indexOf(u'.');
    return dot >= 0 ? text.left(dot) : text;
  }
  default: return QString();
  }
}

QString ServiceActivationMessageId(int row) {
  static const char* const ids[] = {"BlogActivation", "iFormActivation", "MLActivation", "PollActivation",
                                    "DFilesActivation"};
  // The bound is kRowCount, not the length of the table, so a new row needs its own entry in the
  // same position here, in the links table below and in the requests table of OnISConfigure.
  // Otherwise the index would run past the end.
  return row >= 0 && row < TZvSettingsServicesPage::kRowCount ? QString::fromLatin1(ids[row]) : QString();
}

int ServiceHelpLink(int row) {
  static const int links[] = {26, 27, 28, 46, 50};
  // The -1 for an unknown row is what OnISHelp tests before it asks for an address.
  return row >= 0 && row < TZvSettingsServicesPage::kRowCount ? links[row] : -1;
}

// Anything but a clear "supported" for PHP marks every row, an unknown answer included. With PHP
// supported, only the two rows that send mail also depend on "phpmail". For example, with PHP
// supported and phpmail not, rows 1 and 2 are marked while 0, 3 and 4 are not.
bool ServiceRowMarked(const TZvSite& site, int row) {
  if (site.GetIServCap(QStringLiteral("php")) != iscSupported) return true;
  if (row != TZvSettingsServicesPage::rowForm2mail && row != TZvSettingsServicesPage::rowMailingList) return false;
  return site.GetIServCap(QStringLiteral("phpmail")) != iscSupported;
}

// Chooses the text in three steps: PHP supported (with or without mail), PHP reported as not
// supported, and any other answer, which is treated as no host configured. The links are left as a
// bare "<a>", which UpdatePHPSupportText must turn into a real link or remove before the text is
// shown.
QString PHPSupportText(const TZvSite& site) {
  const QString wizard =
      ZvTr("You may run a PHP support test from step 4 of the <a>hosting configuration wizard</a>.");
  const int php = site.GetIServCap(QStringLiteral("php"));
  if (php == iscSupported) {
    if (site.GetIServCap(QStringLiteral("phpmail")) == iscSupported)
      return ZvTr("Zarvo has detected that your web hosting supports all the i-Services. ") + u' ' + wizard;
    QString text = ZvTr("Zarvo has detected that your web hosting supports PHP scripting but not the mail() function "
                        "required by some i-services like form and orders submission.");
    // Drops the first pair of empty brackets, so "the mail() function" reads "the mail function".
    // The search is repeated on the translated text, which may have the pair elsewhere or not at
    // all.
    const qsizetype brackets = text.indexOf(QStringLiteral("()"));
    if (brackets >= 0) text.remove(brackets, 2);
    return text + u' ' + wizard;
  }
  if (php == iscNotSupported) {
    // A host taken from the hosts list that is known to run PHP's mail function: the test
    // answer is believed. Otherwise no real test was made yet.
    const QString host = site.ReadStrSetting(QStringLiteral("site.host"), QStringLiteral("host_name"),
                                             SettingsIni().ReadString(QStringLiteral("WebHost"), QStringLiteral("HostName"), QString()));
    // The site's own host_name is looked up, with the program's WebHost entry passed as the
    // default. This asks about the named host, while the GetIServCap calls above ask about the
    // site, so the two can disagree; that disagreement selects the first message.
    if (site.GetHostIServCap(host, QStringLiteral("phpmail")) == iscSupported)
      return ZvTr("Your web hosting doesn't seem to support PHP scripts.") + QStringLiteral("<br>") +
             ZvTr("The i-Services will probably not work correctly on your website. You may <a>choose another host "
                  "provider and/or try to run a new PHP test</a>.");
    return ZvTr("No PHP test has been performed yet. To make sure all i-services will work correctly on your web space "
                "it's highly recommended to <a>try to run a new PHP test and/or choose another host provider</a>.");
  }
  // Reached for every value that is neither iscSupported nor iscNotSupported.
  return ZvTr("NO HOST SERVER CONFIGURED YET") + QStringLiteral("<br>") +
         ZvTr("Please contact your host provider to make sure your web space will support PHP before to <a>configure "
              "your host and run a PHP test</a>.");
}

// --- the page ---

TZvSettingsServicesPage::TZvSettingsServicesPage(QWidget* parent, const bool& updating, const TZvSettingsFrameHost& host)
    : TZvSettingsPage(parent, updating, host) {
  setObjectName(QStringLiteral("tabiServ"));
  auto* page = new QVBoxLayout(this);

  // Fixed captions are given as English sources marked with ZvTrNoop, while texts that are wrapped
  // in markup go through ZvTr here, because only the finished string reaches the label.
  Label16 = new QLabel(ZvTrNoop("i-Services allows you to add dynamic content and interactive capabilities to your "
                                "website, but requires PHP scripting. Please contact your hosting customer service if "
                                "you don't know if PHP is supported on your hosting plan."),
                       this);
  Label16->setObjectName(QStringLiteral("Label16"));
  Label16->setWordWrap(true);
  page->addWidget(Label16);
  // Stays without text until the first Fill, because its wording depends on the site's
  // capabilities.
  lblISerCapPHP = new TDVHtmlLabel(this);
  lblISerCapPHP->setObjectName(QStringLiteral("lblISerCapPHP"));
  SetLinkAction(lblISerCapPHP, [this] { lblISerCapPHPLinkClick(); });
  page->addWidget(lblISerCapPHP);

  DVLabel20 = Heading("DVLabel20", QString::fromUtf8(ZvTrNoop("Services to use on your website")));
  page->addWidget(DVLabel20);
  sbxIServices = new QWidget(this);
  sbxIServices->setObjectName(QStringLiteral("sbxIServices"));
  auto* rows = new QGridLayout(sbxIServices);
  // Columns 0 to 3 hold icon, switch, Configure and Help. The empty column 4 takes the spare
  // width, which keeps the rows packed to the left.
  rows->setColumnStretch(4, 1);
  // ServiceIcon parents its buttons to sbxIServices, so that widget must exist by now. The buttons
  // enter the grid only when AddServiceRow places them during the first fill.
  imgISBlog = ServiceIcon("imgISBlog", "comment-quote", rowBlog);
  imgISForm = ServiceIcon("imgISForm", "card-account-mail", rowForm2mail);
  imgISML = ServiceIcon("imgISML", "at", rowMailingList);
  imgISPoll = ServiceIcon("imgISPoll", "chart-box", rowPoll);
  imgISDFiles = ServiceIcon("imgISDFiles", "download-box", rowDownloads);
  page->addWidget(sbxIServices);

  btnEditIServLoginPwd = new TDVHtmlLabel(this);
  btnEditIServLoginPwd->setObjectName(QStringLiteral("btnEditIServLoginPwd"));
  btnEditIServLoginPwd->SetMarkup(QStringLiteral("<a:zv-admin-login>") +
                                  ZvTr("View or modify the i-Service login & password") + QStringLiteral("</a>"));
  SetLinkAction(btnEditIServLoginPwd, [this] { btnEditIServLoginPwdAnchorClick(); });
  page->addWidget(btnEditIServLoginPwd);

  DVLabel10 = Heading("DVLabel10", QString::fromUtf8(ZvTrNoop("Backup & restore i-Services data")));
  page->addWidget(DVLabel10);
  Label17 = new QLabel(ZvTrNoop("The i-Services data like visitor comments are stored on your web hosting. It is "
                                "important to backup these data to your computer from time to time to prevent the loss "
                                "of your remote data or in the case where you would like to change your hosting "
                                "configuration."),
                       this);
  Label17->setObjectName(QStringLiteral("Label17"));
  Label17->setWordWrap(true);
  page->addWidget(Label17);
  chkISAutoBackup = new QCheckBox(
      ZvTrNoop("Backup i-Services data when making a standard website backup from the \"File\" step"), this);
  chkISAutoBackup->setObjectName(QStringLiteral("chkISAutoBackup"));
  // Agrees with the default that Fill uses. The toggled signal is not connected yet, so this
  // writes nothing to a site.
  chkISAutoBackup->setChecked(true);
  page->addWidget(chkISAutoBackup);
  auto* buttons = new QHBoxLayout;
  btnIServBackupData = new QPushButton(ZvTrNoop("Backup my i-Services data"), this);
  btnIServBackupData->setObjectName(QStringLiteral("btnIServBackupData"));
  btnIServRestoreData = new QPushButton(ZvTrNoop("Restore my i-Services data"), this);
  btnIServRestoreData->setObjectName(QStringLiteral("btnIServRestoreData"));
  // The icons come from the shared data module, which may be absent; the buttons then show their
  // text alone.
  if (DataModule1) {
    btnIServBackupData->setIcon(DataModule1->Icon(QStringLiteral("cloud-upload"), 20));
    btnIServRestoreData->setIcon(DataModule1->Icon(QStringLiteral("history"), 20));
  }
  buttons->addWidget(btnIServBackupData);
  buttons->addWidget(btnIServRestoreData);
  buttons->addStretch(1);
  page->addLayout(buttons);
  page->addStretch(1);

  // toggled also fires when Fill sets the box, so the handler depends on FUpdating to tell filling
  // from a user's click. The row switches avoid this by connecting clicked instead.
  connect(chkISAutoBackup, &QCheckBox::toggled, this, [this] { chkISAutoBackupClick(); });
  connect(btnIServBackupData, &QPushButton::clicked, this, [this] { btnIServBackupDataClick(); });
  connect(btnIServRestoreData, &QPushButton::clicked, this, [this] { btnIServRestoreDataClick(); });
}

// Makes one row's icon button. The row number is captured by the click handler, so it must match
// the position the icon later takes in Fill's list. A click before the first fill does nothing,
// since OnISConfigure finds no such row.
QToolButton* TZvSettingsServicesPage::ServiceIcon(const char* name, const char* icon, int row) {
  auto* b = new QToolButton(sbxIServices);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoRaise(true);
  b->setCursor(Qt::PointingHandCursor);
  b->setToolTip(ZvTrNoop("Help"));
  b->setIconSize(QSize(32, 32));
  if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 32));
  b->setProperty("Tag", row);
  connect(b, &QToolButton::clicked, this, [this, row] { OnISConfigure(row); });
  return b;
}

void TZvSettingsServicesPage::Fill(const TZvSite& site) {
  // A changed state fires toggled at once, so FUpdating must be set by the caller during a fill;
  // otherwise the value just read would be written back and the site marked as modified.
  chkISAutoBackup->setChecked(site.ReadBoolSetting(kIServ, kAutoBackup, true));
  // An empty list means the rows were never built. Building them again on a later fill would add a
  // second set of controls to the same grid cells.
  if (FchkIServices.isEmpty()) {
    // Listed in row order, because each icon is picked by its row index.
    const QList<QToolButton*> icons = {imgISBlog, imgISForm, imgISML, imgISPoll, imgISDFiles};
    for (int row = 0; row < kRowCount; ++row) AddServiceRow(RowCaption(row), ServiceRowEnabled(site, row), row, icons.at(row));
  } else {
    for (int row = 0; row < kRowCount; ++row) SetServiceRowState(row, ServiceRowEnabled(site, row));
  }
  // This and the next call take the site from Site(), not from the parameter. Without a current
  // site the rows are set, but marks and text keep what they showed before.
  UpdateServiceMarks();
  UpdatePHPSupportText();
}

// Rows must be added in ascending order from 0: the new entry is appended to FchkIServices, while
// all other methods find a row by using its number as the index.
void TZvSettingsServicesPage::AddServiceRow(const QString& caption, bool enabled, int row, QToolButton* icon) {
  // The cast relies on the constructor having given sbxIServices a QGridLayout.
  auto* grid = static_cast<QGridLayout*>(sbxIServices->layout());
  TRow r;
  r.Icon = icon;
  grid->addWidget(icon, row, 0);
  // The mark covers the lower right corner of the icon.
  r.Mark = new QLabel(icon);
  r.Mark->setObjectName(QStringLiteral("imgISMark%1").arg(row));
  r.Mark->setProperty("Tag", row);
  r.Mark->setFixedSize(kMarkSize, kMarkSize);
  r.Mark->setScaledContents(true);
  // Leaves 2 pixels free at the right and bottom. With a size hint of 40 by 40 the mark starts at
  // 28, 28 and ends at 38. The hint already counts the 32 pixel icon size set in ServiceIcon.
  r.Mark->move(icon->sizeHint().width() - kMarkSize - 2, icon->sizeHint().height() - kMarkSize - 2);
  r.Check = new QCheckBox(caption, sbxIServices);
  r.Check->setObjectName(QStringLiteral("chkIService%1").arg(row));
  r.Check->setProperty("Tag", row);
  grid->addWidget(r.Check, row, 1);
  // Only a user's click switches a service; a state set by the page never does.
  connect(r.Check, &QCheckBox::clicked, this, [this, row](bool on) { OnISCheck(row, on); });
  r.Configure = new TDVHtmlLabel(sbxIServices);
  r.Configure->setObjectName(QStringLiteral("dvlISConfigure%1").arg(row));
  r.Configure->setWordWrap(false);
  r.Configure->setProperty("Tag", row);
  SetLinkAction(r.Configure, [this, row] { OnISConfigure(row); });
  grid->addWidget(r.Configure, row, 2);
  r.Help = new TDVHtmlLabel(sbxIServices);
  r.Help->setObjectName(QStringLiteral("dvlISHelp%1").arg(row));
  r.Help->setWordWrap(false);
  r.Help->setProperty("Tag", row);
  SetLinkAction(r.Help, [this, row] { OnISHelp(row); });
  grid->addWidget(r.Help, row, 3);
  // Appended before the state is set, because SetServiceRowState ignores a row that is not in the
  // list yet and the links would stay without text.
  FchkIServices.append(r);
  SetServiceRowState(row, enabled);
}

// Sets the box and makes both links live or plain. The warning mark is not touched: it depends on
// the host, not on the switch, and is the work of UpdateServiceMarks.
void TZvSettingsServicesPage::SetServiceRowState(int row, bool enabled) {
  if (row < 0 || row >= FchkIServices.size()) return;
  const TRow& r = FchkIServices.at(row);
  r.Check->setChecked(enabled);
  SetRowLink(r.Configure, ZvTr("Configure"), enabled);
  SetRowLink(r.Help, ZvTr("Help"), enabled);
}

bool TZvSettingsServicesPage::RowChecked(int row) const {
  return row >= 0 && row < FchkIServices.size() && FchkIServices.at(row).Check->isChecked();
}

void TZvSettingsServicesPage::RefreshForm2mailRow(const TZvSite& site) {
  // Before the first fill there are no rows to refresh; Fill will read the current value anyway.
  if (FchkIServices.size() <= rowForm2mail) return;
  if (RowChecked(rowForm2mail) != site.GetUseISForm2mail()) SetServiceRowState(rowForm2mail, site.GetUseISForm2mail());
}

void TZvSettingsServicesPage::UpdateServiceMarks() {
  const TZvSite* site = Site();
  if (!site) return;
  for (int row = 0; row < FchkIServices.size(); ++row) {
    QLabel* mark = FchkIServices.at(row).Mark;
    const bool marked = ServiceRowMarked(*site, row);
    // Keeps the result on the label as a property, so it is there even when no data module
    // supplies a picture.
    mark->setProperty("zvMarked", marked);
    if (marked && DataModule1)
      mark->setPixmap(DataModule1->Icon(QStringLiteral("alert"), kMarkSize).pixmap(kMarkSize, kMarkSize));
    else
      mark->clear();
    mark->setToolTip(marked ? ZvTr("Your web hosting may not support what this service needs.") : QString());
  }
}

void TZvSettingsServicesPage::UpdatePHPSupportText() {
  const TZvSite* site = Site();
  if (!site) return;
  // Only when PHP is supported do the backup controls follow the site's GetUseIServiceData. With
  // any other answer they keep the state they had.
  if (site->GetIServCap(QStringLiteral("php")) == iscSupported) {
    const bool data = site->GetUseIServiceData();
    chkISAutoBackup->setEnabled(data);
    btnIServBackupData->setEnabled(data);
    btnIServRestoreData->setEnabled(data);
  }
  QString text = PHPSupportText(*site);
  if (FHost.RunPHPTest) {
    // Gives the link its target, so "<a>" becomes "<a:zv-php-test>". The closing "</a>" does not
    // match the pattern and stays as it is.
    text.replace(QLatin1String("<a>"), QStringLiteral("<a:") + kPHPTestLink + u'>');
  } else {
    // Without the hosting wizard the sentences stay, without their link.
    text.remove(QLatin1String("<a>"));
    text.remove(QLatin1String("</a>"));
  }
  lblISerCapPHP->SetMarkup(text);
  sbxIServices->update();
}

// Handles a user's click on a row's switch. The site is written first because the later steps read
// it: the PHP text update asks whether service data is in use, and the file generation at the end
// works from the new set of services.
void TZvSettingsServicesPage::OnISCheck(int row, bool on) {
  if (FUpdating) return;
  TZvSite* site = Site();
  if (!site || row < 0 || row >= kRowCount) return;
  SetServiceRowEnabled(*site, row, on);
  // Shown only when a service is switched on; the row's id goes along with smeNotAgain so that
  // each service's message can be turned off separately.
  if (on) SMEConfirm(ServiceActivationMessage(row), smeNotAgain, ServiceActivationMessageId(row));
  // The click has already changed the box, so the visible effect here is on the Configure and Help
  // links.
  SetServiceRowState(row, on);
  UpdateServiceMarks();
  UpdatePHPSupportText();
  site->GenerateISFiles(false);
}

void TZvSettingsServicesPage::OnISConfigure(int row) {
  if (row < 0 || row >= FchkIServices.size()) return;
  const TRow& r = FchkIServices.at(row);
  // The icon button leads here too and stays clickable while the service is off, unlike the
  // Configure link, so the switch has to be tested again.
  if (!r.Check->isEnabled() || !r.Check->isChecked()) return;
  TZvSite* site = Site();
  if (!site) return;
  static const char* const requests[] = {"IServBlogConfig", "IServFormConfig", "IServMLConfig", "ISPollConfig:-1",
                                         "IServDownloadFiles"};
  ShowServiceDialog(this, *site, QString::fromLatin1(requests[row]));
}

void TZvSettingsServicesPage::OnISHelp(int row) {
  const int link = ServiceHelpLink(row);
  // The two short messages tell the failures apart: "error 1" means the row has no link number,
  // "error 2" that no address was found for the number.
  if (link < 0) {
    AppServices().MessageBox(QStringLiteral("error 1"), TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  const QString address = GetOnlineURL(link);
  if (address.isEmpty()) {
    AppServices().MessageBox(QStringLiteral("error 2"), TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  // Opening the address is an optional callback of the host frame; without one the click ends here
  // silently.
  if (FHost.OpenWebAddress) FHost.OpenWebAddress(address);
}

// Blocks the window during a transfer and gives it back afterwards. Only direct children are
// disabled, because Qt disables their descendants with them and, on enabling, leaves those alone
// that were disabled explicitly. The states inside each panel therefore survive.
void TZvSettingsServicesPage::RunWithWindowDisabled(const std::function<bool(TZvSite&)>& routine) {
  TZvSite* site = Site();
  // Calling an empty std::function would throw, so a missing callback ends here, before anything
  // is disabled.
  if (!site || !routine) return;
  // The window's own controls wait while the transfer runs; its progress window and messages,
  // windows of their own, stay usable.
  QList<QPointer<QWidget>> disabled;
  for (QWidget* w : window()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!w->isWindow() && w->isEnabled()) {
      // Only widgets that were enabled are recorded, so one that was already disabled stays so
      // after the transfer.
      w->setEnabled(false);
      disabled << w;
    }
  // With no enabled child to switch off, the window itself is disabled instead, so that input is
  // blocked in this case too.
  if (disabled.isEmpty() && window()->isEnabled()) {
    window()->setEnabled(false);
    disabled << window();
  }
  // Restoring in a destructor covers an exception from the routine as well as a normal return. The
  // QPointer entries turn null if a widget is deleted while the transfer runs, and such entries
  // are skipped.
  struct TRestore {
    QList<QPointer<QWidget>>& widgets;
    ~TRestore() {
      for (const QPointer<QWidget>& w : widgets)
        if (w) w->setEnabled(true);
    }
  } restore{disabled};
  routine(*site);
}

void TZvSettingsServicesPage::btnIServBackupDataClick() { RunWithWindowDisabled(FHost.BackupServicesData); }

void TZvSettingsServicesPage::btnIServRestoreDataClick() { RunWithWindowDisabled(FHost.RestoreServicesData); }

void TZvSettingsServicesPage::chkISAutoBackupClick() {
  if (FUpdating) return;
  TZvSite* site = Site();
  if (!site) return;
  site->SettingsArea(kIServ)->WriteBool(kAutoBackup, chkISAutoBackup->isChecked());
  // The value goes straight into the settings area, so the site is marked as modified in a
  // separate step.
  site->SetModified(true);
}

void TZvSettingsServicesPage::btnEditIServLoginPwdAnchorClick() {
  if (TZvSite* site = Site()) ShowAdminLoginDialog(this, *site, 27);
}

void TZvSettingsServicesPage::lblISerCapPHPLinkClick() {
  // A missing callback or a false result leaves the page as it is. After a true result the host's
  // capabilities may differ, so the marks and the text are both worked out again.
  if (!FHost.RunPHPTest || !FHost.RunPHPTest()) return;
  UpdateServiceMarks();
  UpdatePHPSupportText();
}
